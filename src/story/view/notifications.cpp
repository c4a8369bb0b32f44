/*
 * Plays text and stat toasts one after another. Both setters show a toast at once or, while
 * `_isNotificationVisible` is set, put it in the shared queue. Showing a toast raises that flag
 * and builds a sequence of fade in, hold and fade out, whose end calls NextNotification; that
 * clears the flag and starts the next waiting toast. A text toast first spends a frame measuring
 * its text in the buffer label, and the flag covers that wait too.
 */
#include "story/view/notifications.h"

#include <string>

#include "core/data_main.h"
#include "core/events_manager.h"
#include "platform/system/log.h"
#include "platform/ui/alpha_tween.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "story/view/story_sprites.h"
#include "story/view/toast_rules.h"

namespace velmora {
namespace {

// Text and icon come in over half of the window's fade, 0.3 of 0.6 seconds; on the way out all
// parts take the full time.
constexpr float kTextFade = Notifications::NOTIFICATION_ANIMATION_SPEED / 2;
// A text too long for the largest window shrinks down to this size at most.
constexpr float kSmallestTextSize = 18;

}  // namespace

Notifications::Notifications(const Parts& parts)
    : _notificationText(parts.notificationText),
      _bufferText(parts.bufferText),
      _notificationImage(parts.notificationImage),
      _typeImage(parts.typeImage),
      _statText(parts.statText),
      _statWindow(parts.statWindow),
      _statImage(parts.statImage) {}

void Notifications::OnCreate() {
    Subscribe(Events_Manager::SetNotification, &Notifications::SetNotification);
    Subscribe(Events_Manager::SetStatNotification, &Notifications::SetStatNotification);
    _notificationWidth = _notificationImage->Transform().Size().x;
    const engine::Color ink = Data_Main::CurrentHistory().FontColor;
    // The labels take the story's ink with zero alpha; the tweens later move only the alpha, so
    // this colour has to be in place before the first toast.
    _notificationText->SetTextColor(ink.WithAlpha(0));
    _statText->SetTextColor(ink.WithAlpha(0));
    if (auto sprite = MainBundleSprite("Stat.png")) _statWindow->SetSprite(*sprite);
    for (ui::Image* image : {_notificationImage, _typeImage, _statWindow, _statImage}) image->SetAlpha(0);
}

void Notifications::SetNotification(std::string_view type, std::string_view notification) {
    // The kind is worked out before the queue check, so a waiting toast already holds its kind and
    // is not put through ToastKind a second time.
    std::string kind = ToastKind(type);
    if (_isNotificationVisible) {
        _notificationsQueue.push_back({false, std::move(kind), std::string(notification)});
        return;
    }
    ShowTextNotification(std::move(kind), std::string(notification));
}

void Notifications::SetStatNotification(int number, int value) {
    if (_isNotificationVisible) {
        // Type and text stay empty for a stat toast; NextNotification goes by `isStat` and then
        // reads only the number and the value.
        _notificationsQueue.push_back({true, "", "", number, value});
        return;
    }
    ShowStatNotification(number, value);
}

void Notifications::ShowTextNotification(std::string kind, std::string text) {
    _typeNotification = std::move(kind);
    // Raised before the routine starts, because the routine waits a frame before it shows
    // anything. A toast arriving in that frame must queue rather than start a second window over
    // this one.
    _isNotificationVisible = true;
    Start(ICreateNotificationWindow(std::move(text)));
}

bool Notifications::ShowsTypeIcon() const {
    // A kind without a picture of its own shows no icon rather than a bare square.
    return _typeNotification != kPlainToast && _typeImage->HasSprite();
}

engine::Routine Notifications::ICreateNotificationWindow(std::string text) {
    // Drops the size range that an earlier long text may have left on the label; it is set again
    // below only if this text needs it.
    _notificationText->SetAutoSize(std::nullopt);
    _bufferText->SetText(text);
    // The buffer label gets a frame to lay out its new text before the line count and height are
    // read from it.
    co_await engine::NextFrame{};

    _notificationWidth = _notificationImage->Transform().Size().x;
    const ToastWindow window =
        ToastWindowFor(_bufferText->LineCount(), _bufferText->PreferredHeight(), _notificationWidth);
    _notificationLinesCount = window.number;
    if (window.shrinkText)
        _notificationText->SetAutoSize(typesetting::SizeRange{kSmallestTextSize, _notificationText->TextStyle().size});
    if (auto sprite = MainBundleSprite(ToastWindowSprite(window.number))) {
        _notificationImage->SetSprite(*sprite);
        // Keeps the picture's proportions at the window's width: a 300 by 100 picture in a window
        // 600 wide gives a height of 200. A picture with no width gives 0 instead of a division by
        // zero.
        _notificationHeight =
            sprite->width > 0 ? _notificationWidth * static_cast<float>(sprite->height) / sprite->width : 0;
        _notificationImage->Transform().SetHeight(_notificationHeight);
    }
    // Has to come before ShowsTypeIcon is asked, since that looks for a sprite on the image.
    if (_typeNotification == kSmsToast)
        if (auto sprite = MainBundleSprite("N_SMS.png")) _typeImage->SetSprite(*sprite);

    _notificationText->SetText(_bufferText->Text());
    // Asked once, so that the fade in and the fade out agree on whether the icon takes part.
    const bool icon = ShowsTypeIcon();
    engine::Sequence sequence;
    sequence.Append(ui::AlphaTween(_notificationImage, 1, NOTIFICATION_ANIMATION_SPEED).SetEase(engine::Ease::InSine));
    sequence.Join(ui::AlphaTween(_notificationText, 1, kTextFade).SetEase(engine::Ease::InExpo));
    if (icon) sequence.Join(ui::AlphaTween(_typeImage, 1, kTextFade).SetEase(engine::Ease::InExpo));
    sequence.AppendInterval(NOTIFICATION_VISIBLE_TIME);
    sequence.Append(
        ui::AlphaTween(_notificationImage, 0, NOTIFICATION_ANIMATION_SPEED).SetEase(engine::Ease::InOutSine));
    sequence.Join(ui::AlphaTween(_notificationText, 0, NOTIFICATION_ANIMATION_SPEED).SetEase(engine::Ease::InOutSine));
    if (icon)
        sequence.Join(ui::AlphaTween(_typeImage, 0, NOTIFICATION_ANIMATION_SPEED).SetEase(engine::Ease::InOutSine));
    sequence.AsTween().OnComplete([this] { NextNotification(); });
    _sequence = Own(sequence.AsTween());
}

void Notifications::ShowStatNotification(int number, int value) {
    const auto& stats = Data_Main::CurrentHistory().StatsData;
    // With four stats, 1 to 4 pass and 0 or 5 is logged. The return leaves
    // `_isNotificationVisible` unset, which is how NextNotification learns that nothing was shown.
    if (number < 1 || number > static_cast<int>(stats.size())) {
        log::Error("Stat toast: the story has no stat {} (it has {})", number, stats.size());
        return;
    }
    _isNotificationVisible = true;
    const std::string icon =
        "Story_" + std::to_string(Data_Main::CurrentStorySelect) + "/Stats/" + std::to_string(number);
    if (auto sprite = BuiltInSprite(icon)) _statImage->SetSprite(*sprite);
    _statText->SetText(StatToastText(value, stats[static_cast<std::size_t>(number - 1)].Name));

    engine::Sequence sequence;
    sequence.Append(ui::AlphaTween(_statWindow, 1, NOTIFICATION_ANIMATION_SPEED));
    sequence.Join(ui::AlphaTween(_statText, 1, NOTIFICATION_ANIMATION_SPEED));
    sequence.Join(ui::AlphaTween(_statImage, 1, NOTIFICATION_ANIMATION_SPEED));
    sequence.AppendInterval(NOTIFICATION_VISIBLE_TIME);
    sequence.Append(ui::AlphaTween(_statWindow, 0, NOTIFICATION_ANIMATION_SPEED));
    sequence.Join(ui::AlphaTween(_statText, 0, NOTIFICATION_ANIMATION_SPEED));
    sequence.Join(ui::AlphaTween(_statImage, 0, NOTIFICATION_ANIMATION_SPEED));
    // This callback is what keeps the queue moving: without it the flag would stay set and later
    // toasts would only pile up.
    sequence.AsTween().OnComplete([this] { NextNotification(); });
    _sequence = Own(sequence.AsTween());
}

void Notifications::NextNotification() {
    // Cleared first, or the loop would not run. It ends once a toast has raised the flag again or
    // the queue is empty: with a bad stat number followed by a text, the first is logged and the
    // second shows in the same call.
    _isNotificationVisible = false;
    // A stat toast that cannot show lets the next one come at once.
    while (!_isNotificationVisible && !_notificationsQueue.empty()) {
        // Taken off the queue before it is shown, so that the queue holds only toasts still
        // waiting.
        Notification next = std::move(_notificationsQueue.front());
        _notificationsQueue.pop_front();
        if (next.isStat)
            ShowStatNotification(next.number, next.value);
        else
            ShowTextNotification(std::move(next.type), std::move(next.text));
    }
}

}  // namespace velmora
