/*
 * Shows desktop notifications through libnotify; Register has to come first, since Show does
 * nothing until the library is initialised.
 */
#include "platform/system/desktop_notifications.h"

#include <libnotify/notify.h>

#include <string>

namespace velmora::desktop_notifications {

void Register(std::string_view appName) {
    if (!notify_is_initted()) notify_init(std::string(appName).c_str());
}

void Show(std::string_view title, std::string_view text) {
    if (!notify_is_initted()) return;
    NotifyNotification* notification =
        notify_notification_new(std::string(title).c_str(), std::string(text).c_str(), nullptr);
    if (!notification) return;
    // GLib needs this to be null before the call; an error set by it is ours to free.
    GError* error = nullptr;
    notify_notification_show(notification, &error);
    if (error) g_error_free(error);
    g_object_unref(G_OBJECT(notification));
}

}  // namespace velmora::desktop_notifications
