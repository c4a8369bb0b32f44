// The game's reminders: notifications scheduled while the game is in the background, shown by the desktop when
// their time comes, all cancelled when the player comes back. A player who leaves gets a reminder a day later.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"

namespace velmora {

class Notifications_Manager : public engine::Component {
public:
    static inline Notifications_Manager* Instance = nullptr;

    static constexpr std::string_view androidChannelId = "game_channel";
    static constexpr std::string_view androidChannelName = "Уведомления игры";
    static constexpr std::string_view androidChannelDescription = "Важные уведомления";
    static constexpr std::string_view kReminderTitle = "Velmora";
    static constexpr std::string_view kReminderText = "Герои скучают по вам";

    void SetNotificationsEnabled(bool enabled);
    void SendNotification(std::string_view title, std::string_view text, int delayInSeconds);
    void CancelAllNotifications();

    bool NotificationsEnabled() const { return notificationsEnabled; }
    std::size_t ScheduledCount() const { return _scheduled.size(); }

protected:
    void OnCreate() override;
    void OnDestroyed() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPause(bool paused) override;

private:
    struct Scheduled {
        std::string title;
        std::string text;
        std::chrono::system_clock::time_point fireAt;
    };

    bool notificationsEnabled = true;
    bool _isInBackground = false;
    std::vector<Scheduled> _scheduled;
};

}  // namespace velmora
