// The in-story toasts: text toasts that the script sends and stat toasts that report a change of a story stat. One
// toast shows at a time, fading in, holding and fading out; the others wait in one queue, oldest first, whatever
// their kind. Nothing here is answered: the story goes on while toasts play.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/tween.h"

namespace velmora::ui {
class Image;
class Label;
}  // namespace velmora::ui

namespace velmora {

class Notifications : public engine::Component {
public:
    // The toast's parts, made by the scene, transparent at first.
    struct Parts {
        ui::Label* notificationText;
        ui::Label* bufferText;  // never shown: the text is measured here, at the text's width
        ui::Image* notificationImage;
        ui::Image* typeImage;
        ui::Label* statText;
        ui::Image* statWindow;
        ui::Image* statImage;
    };
    explicit Notifications(const Parts& parts);

    static constexpr float NOTIFICATION_ANIMATION_SPEED = 0.6f;
    static constexpr float NOTIFICATION_VISIBLE_TIME = 3;

    void SetNotification(std::string_view type, std::string_view notification);
    // `number` is the stat's 1-based place in the story's stat list, `value` the change.
    void SetStatNotification(int number, int value);

    bool IsNotificationVisible() const { return _isNotificationVisible; }
    std::size_t QueuedCount() const { return _notificationsQueue.size(); }

protected:
    void OnCreate() override;

private:
    // A waiting toast. Its kind says which of the two it is, so that a text toast of any type stays a text toast.
    struct Notification {
        bool isStat = false;
        std::string type;
        std::string text;
        int number = 0;
        int value = 0;
    };

    void ShowTextNotification(std::string kind, std::string text);
    void ShowStatNotification(int number, int value);
    engine::Routine ICreateNotificationWindow(std::string text);
    void NextNotification();
    bool ShowsTypeIcon() const;

    ui::Label* _notificationText;
    ui::Label* _bufferText;
    ui::Image* _notificationImage;
    ui::Image* _typeImage;
    ui::Label* _statText;
    ui::Image* _statWindow;
    ui::Image* _statImage;

    int _notificationLinesCount = 0;
    float _notificationWidth = 0;
    float _notificationHeight = 0;
    std::deque<Notification> _notificationsQueue;
    bool _isNotificationVisible = false;
    std::string _typeNotification;
    engine::Tween _sequence;
};

}  // namespace velmora
