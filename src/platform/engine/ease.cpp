/*
 * Computes the easing curves on the open interval between 0 and 1, with both ends pinned to exact
 * values. The In and Out forms are written out as formulas, while most InOut forms are built by
 * InOut from their In curve. The Back and Elastic curves leave the 0 to 1 range on the way, so
 * callers must accept shares below 0 and above 1.
 */
#include "platform/engine/ease.h"

#include <cmath>
#include <numbers>

namespace velmora::engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
// InOut halves its curve, which would halve the dip too. The larger constant makes up for it: both
// forms overshoot by about 10% of the way.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas joined where they reach 1, at t = 1/d, 2/d and 2.5/d. Between these the value
// falls back to 0.75, 0.9375 and 0.984375, so each bounce is a quarter as deep as the one before.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    // The comma operator first shifts t to the parabola's lowest point, then evaluates with the
    // shifted t.
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

float InOut(float (*in)(float), float t) {
    return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}

// A negative t is allowed because the exponent is whole; OutBack and OutCirc pass t - 1.
float Power(float t, int exponent) {
    return std::pow(t, static_cast<float>(exponent));
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The exponential formulas do not reach the ends themselves: InExpo would give 2^-10, about
    // 0.001, at t = 0. Pinning the ends makes a finished tween land exactly on its target.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return Power(t, 2);
        case Ease::OutQuad:
            return 1 - Power(1 - t, 2);
        case Ease::InOutQuad:
            return InOut([](float x) { return Power(x, 2); }, t);
        case Ease::InCubic:
            return Power(t, 3);
        case Ease::OutCubic:
            return 1 - Power(1 - t, 3);
        case Ease::InOutCubic:
            return InOut([](float x) { return Power(x, 3); }, t);
        case Ease::InQuart:
            return Power(t, 4);
        case Ease::OutQuart:
            return 1 - Power(1 - t, 4);
        case Ease::InOutQuart:
            return InOut([](float x) { return Power(x, 4); }, t);
        case Ease::InQuint:
            return Power(t, 5);
        case Ease::OutQuint:
            return 1 - Power(1 - t, 5);
        case Ease::InOutQuint:
            return InOut([](float x) { return Power(x, 5); }, t);
        case Ease::InExpo:
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return InOut([](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * x - 10); }, t);
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - Power(t - 1, 2));
        case Ease::InOutCirc:
            return InOut([](float x) { return 1 - std::sqrt(1 - x * x); }, t);
        case Ease::InBack:
            // Negative while t is below about 0.63: at 0.5 it is 0.338 - 0.425 = -0.088, a step
            // back before the advance.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1 + (kBack + 1) * Power(t - 1, 3) + kBack * Power(t - 1, 2);
        case Ease::InOutBack:
            return InOut([](float x) { return (kBackInOut + 1) * x * x * x - kBackInOut * x * x; }, t);
        case Ease::InElastic:
            // The sine repeats every 0.3 of the time while the power of two makes it grow. The
            // offset 10.75 puts the sine at -1 when t = 1, so the curve ends at 1.
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::InOutElastic:
            return InOut(
                [](float x) {
                    return x <= 0 ? 0.0f : -std::pow(2.0f, 10 * x - 10) * std::sin((x * 10 - 10.75f) * (2 * kPi / 3));
                },
                t);
        case Ease::InBounce:
            // The In form is the Out form turned round in both time and value.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut([](float x) { return 1 - OutBounce(1 - x); }, t);
    }
    // Reached only by a value that is not one of the enumerators; it runs linearly.
    return t;
}

}  // namespace velmora::engine
