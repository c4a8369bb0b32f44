// Notifications of the desktop, shown by its notification service at once. Without a session that shows them, nothing
// is shown and nothing is reported: a reminder that cannot be shown is no fault of the game's.
#pragma once

#include <string_view>

namespace velmora::desktop_notifications {

// Names the app to the notification service; once, before the first notification.
void Register(std::string_view appName);
void Show(std::string_view title, std::string_view text);

}  // namespace velmora::desktop_notifications
