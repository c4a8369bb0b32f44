/*
 * Draws the amount first and then plays a roll that ends on it. The tween's progress drives the
 * changing numbers, its completion starts a punch and a flash, and the end of the flash unlocks
 * the button. The click locks the button again, adds the feathers to the shared counter, raises
 * the save event and hides the window.
 */
#include "economy/bonus_day_controller.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/data_main.h"
#include "core/events_manager.h"
#include "platform/system/chance.h"
#include "platform/text/numbers.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace velmora {
namespace economy {
namespace {

constexpr float kRareShare = 0.3f;
constexpr std::array kRareAmounts{1, 2, 9, 10};
constexpr int kCommonFirst = 3;
constexpr int kCommonLast = 8;

constexpr float kFirstInterval = 0.04f;
constexpr float kIntervalGrowth = 0.16f;
// From here on the roll shows only the amount and its neighbours.
constexpr float kSettlingProgress = 0.8f;

}  // namespace

int DailyBonusAmount() {
    // Two draws: the first picks the group, the second a member of it. Each rare amount therefore
    // comes up 0.3 / 4 = 7.5% of the time, and each common one 0.7 / 6, about 11.7%.
    if (chance::Fraction() < kRareShare)
        return kRareAmounts[static_cast<std::size_t>(chance::Between(0, static_cast<int>(kRareAmounts.size()) - 1))];
    return chance::Between(kCommonFirst, kCommonLast);
}

float RollInterval(float progress) {
    // Grows in a straight line from 0.04 to 0.2 seconds; halfway it is 0.12.
    return kFirstInterval + kIntervalGrowth * std::clamp(progress, 0.0f, 1.0f);
}

int RollNumber(float progress, int amount) {
    if (progress < kSettlingProgress) return chance::Between(kBonusMin, kBonusMax);
    // The clamp keeps the neighbours inside the bonus range: for an amount of 10 the draws 9, 10
    // and 11 show as 9, 10 and 10.
    return std::clamp(amount + chance::Between(-1, 1), kBonusMin, kBonusMax);
}

}  // namespace economy

namespace {

constexpr engine::Vec2 kPunchScale{0.3f, 0.3f};
constexpr float kPunchSeconds = 0.3f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1;
constexpr engine::Color kFlashColour{1, 0.92156863f, 0.015686275f, 1};
constexpr float kFlashSeconds = 0.2f;

}  // namespace

void BonusDayController::OnFirstFrame() {
    Subscribe(_buttonGet->Clicked, &BonusDayController::ButtonGetClick);
    _bonus = GetDailyBonusNumber();
    StartBonusAnimation();
}

void BonusDayController::OnDestroyed() {
    UnsubscribeAll();
}

int BonusDayController::GetDailyBonusNumber() {
    return economy::DailyBonusAmount();
}

void BonusDayController::StartBonusAnimation() {
    // A fresh Roll also clears lastChange; a value left from an earlier roll would hold back the
    // numbers until the new one had passed it.
    _roll = Roll{.target = _bonus};
    Show(chance::Between(economy::kBonusMin, economy::kBonusMax));
    _rollTween = engine::MakeTween(_duration, nullptr, [this](float progress) { RollTo(progress); })
                     .SetEase(engine::Ease::OutCubic)
                     .OnComplete([this] { Settle(); });
    Own(_rollTween);
}

void BonusDayController::RollTo(float progress) {
    _roll.progress = progress;
    // Time here is progress times duration, not a clock reading: at progress 0.5 of a 5-second
    // roll t is 2.5, and a new number needs 0.12 since the last change.
    const float t = _duration * progress;
    if (t - _roll.lastChange < economy::RollInterval(progress)) return;
    _roll.lastChange = t;
    Show(economy::RollNumber(progress, _roll.target));
}

// The number lands with a jolt and a flash of gold; only then can it be claimed.
void BonusDayController::Settle() {
    // The last rolled number may be a neighbour of the amount, so the exact one is written here.
    Show(_roll.target);
    engine::RectTransform& transform = _featherCount->Owner().Transform();
    _punch = engine::tween::Punch([&transform] { return transform.Scale(); },
                                  [&transform](engine::Vec2 scale) { transform.SetScale(scale); }, kPunchScale,
                                  kPunchSeconds, kPunchVibrato, kPunchElasticity);
    Own(_punch);
    _flash = engine::tween::Colour([this] { return _featherCount->TextColor(); },
                                   [this](engine::Color colour) { _featherCount->SetTextColor(colour); }, kFlashColour,
                                   kFlashSeconds)
                 .SetLoops(2, engine::LoopType::Yoyo)
                 .OnComplete([this] { _buttonGet->SetInteractable(true); });
    Own(_flash);
}

void BonusDayController::ButtonGetClick() {
    // A tap that reaches the button before the roll has settled, or after the claim, takes nothing.
    if (!_buttonGet->IsInteractable()) return;
    // Locked before anything is credited, so a click that arrives while the save event is being
    // handled adds nothing.
    _buttonGet->SetInteractable(false);
    Data_Main::IsGetBonus = true;
    Data_Main::Feather_Count = text::SaturatingAdd(Data_Main::Feather_Count, _bonus);
    Events_Manager::OnSaveGetBonusDay();
    Owner().SetActive(false);
}

void BonusDayController::Show(int number) {
    _roll.shown = number;
    _featherCount->SetText(std::to_string(number));
}

}  // namespace velmora
