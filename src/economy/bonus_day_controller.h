// The daily bonus window: it draws today's feathers, rolls changing numbers until they settle on the amount, and lets
// the player claim it once. Whether the window opens at all is the start-up's and the menu's business.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/tween.h"

namespace velmora {

namespace ui {
class Button;
class Label;
}  // namespace ui

namespace economy {

inline constexpr int kBonusMin = 1;
inline constexpr int kBonusMax = 10;

// Today's feathers: 1, 2, 9 or 10 three times in ten, otherwise 3 to 8, each of a group equally likely.
int DailyBonusAmount();
// Seconds between two numbers of the roll at `progress` (0 to 1): quick at the start, slow as it settles.
float RollInterval(float progress);
// The next number of the roll: any at all early on, then only the amount or a neighbour of it.
int RollNumber(float progress, int amount);

}  // namespace economy

class BonusDayController : public engine::Component {
public:
    // The scene makes `buttonGet` not interactable; the roll's end makes it so.
    BonusDayController(ui::Label& featherCount, ui::Button& buttonGet)
        : _featherCount(&featherCount), _buttonGet(&buttonGet) {}

    int GetDailyBonusNumber();
    void StartBonusAnimation();
    void ButtonGetClick();

    // Seconds of the roll.
    void SetDuration(float seconds) { _duration = seconds; }
    int Bonus() const { return _bonus; }

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    struct Roll {
        int target = 0;
        float progress = 0;
        float lastChange = 0;  // seconds into the roll
        int shown = 0;
    };

    void Show(int number);
    void RollTo(float progress);
    void Settle();

    ui::Label* _featherCount;
    ui::Button* _buttonGet;
    float _duration = 5;
    int _bonus = 0;
    Roll _roll;
    engine::Tween _rollTween;
    engine::Tween _punch;
    engine::Tween _flash;
};

}  // namespace velmora
