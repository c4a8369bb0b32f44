#include "account/notifications_manager.h"

#include <algorithm>
#include <ctime>

#include "account/reminder_time.h"
#include "core/events_manager.h"
#include "core/keep_one.h"
#include "platform/system/desktop_notifications.h"

namespace velmora {

void Notifications_Manager::OnCreate() {
    if (!KeepOne(*this, Instance)) return;
    Subscribe(Events_Manager::SendNotificationsEnabled, &Notifications_Manager::SetNotificationsEnabled);
    Subscribe(Events_Manager::SendNotification, &Notifications_Manager::SendNotification);
    Subscribe(Events_Manager::CancelNotifications, &Notifications_Manager::CancelAllNotifications);
}

void Notifications_Manager::OnDestroyed() {
    ReleaseOne(*this, Instance);
}

// The desktop has no channels: the app registers under its title, once.
void Notifications_Manager::OnFirstFrame() {
    desktop_notifications::Register(kReminderTitle);
}

void Notifications_Manager::SendNotification(std::string_view title, std::string_view text, int delayInSeconds) {
    if (!notificationsEnabled) return;
    _scheduled.push_back({std::string(title), std::string(text),
                          std::chrono::system_clock::now() + std::chrono::seconds(delayInSeconds)});
}

void Notifications_Manager::SetNotificationsEnabled(bool enabled) {
    if (enabled == notificationsEnabled) return;
    notificationsEnabled = enabled;
    if (!enabled) CancelAllNotifications();
}

void Notifications_Manager::CancelAllNotifications() {
    _scheduled.clear();
}

// Frames go on in the background, so a notification due then is shown at its time; in the foreground none shows.
void Notifications_Manager::OnFrame() {
    if (_scheduled.empty()) return;
    const auto now = std::chrono::system_clock::now();
    const auto due = std::stable_partition(_scheduled.begin(), _scheduled.end(),
                                           [now](const Scheduled& notification) { return notification.fireAt > now; });
    if (_isInBackground)
        for (auto notification = due; notification != _scheduled.end(); ++notification)
            desktop_notifications::Show(notification->title, notification->text);
    _scheduled.erase(due, _scheduled.end());
}

void Notifications_Manager::OnPause(bool paused) {
    _isInBackground = paused;
    if (!paused) {
        CancelAllNotifications();
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    SendNotification(kReminderTitle, kReminderText, static_cast<int>(ReminderDelaySeconds(local)));
}

}  // namespace velmora
