// Points, sizes, rectangles and colours of the canvas and the world.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace velmora::engine {

// A point or a size, by context. Comparison is exact, with no tolerance for rounding, so computed
// values that look alike may differ.
struct Vec2 {
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
    // Multiplies component by component, as for a scale with separate x and y factors; it is not a
    // dot product.
    friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend Vec2 operator/(Vec2 a, float k) { return {a.x / k, a.y / k}; }
    Vec2& operator+=(Vec2 b) { return *this = *this + b; }
    friend bool operator==(Vec2, Vec2) = default;
    float Length() const { return std::hypot(x, y); }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend bool operator==(Vec3, Vec3) = default;
    // Drops z.
    Vec2 XY() const { return {x, y}; }
};

// An axis-aligned rectangle; y grows upwards, so `y` is the bottom edge.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float Right() const { return x + width; }
    float Top() const { return y + height; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    Vec2 Size() const { return {width, height}; }
    // All four edges count as inside, so a point on the border shared by two rectangles is in
    // both.
    bool Contains(Vec2 point) const { return point.x >= x && point.x <= Right() && point.y >= y && point.y <= Top(); }
    // A negative size counts as empty too.
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // Rectangles that do not overlap give a width or height of 0, never a negative one. For x
    // ranges 0 to 10 and 15 to 20, left is 15, right is 10 and the width becomes 0.
    Rect Intersect(const Rect& other) const {
        const float left = std::max(x, other.x), bottom = std::max(y, other.y);
        const float right = std::min(Right(), other.Right()), top = std::min(Top(), other.Top());
        return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Straight (not premultiplied) RGBA, each channel from 0 to 1.
struct Color {
    // The defaults make opaque white, which leaves another colour unchanged when multiplied with
    // it.
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    // "#RRGGBB" or "#RRGGBBAA"; nothing for any other text.
    static std::optional<Color> FromHex(std::string_view text);

    // Replaces the alpha; to fade a colour that is already translucent, multiply instead.
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Tints channel by channel, alpha included: two alphas of 0.5 give 0.25.
    friend Color operator*(Color c, Color d) { return {c.r * d.r, c.g * d.g, c.b * d.b, c.a * d.a}; }
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

// The share is not clamped: from 10 to 20, a share of 1.1 gives 21. Easing curves that overshoot
// depend on this to go past the target.
inline float Lerp(float from, float to, float share) {
    return from + (to - from) * share;
}
inline Vec2 Lerp(Vec2 from, Vec2 to, float share) {
    return {Lerp(from.x, to.x, share), Lerp(from.y, to.y, share)};
}
// Mixes the straight channels, so a fade from kClear to a colour also passes through darker tones,
// since kClear is black with no alpha.
inline Color Lerp(Color from, Color to, float share) {
    return {Lerp(from.r, to.r, share), Lerp(from.g, to.g, share), Lerp(from.b, to.b, share), Lerp(from.a, to.a, share)};
}

}  // namespace velmora::engine
