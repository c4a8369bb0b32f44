// The phone overlay of the play scene: a chat with its title and a scrolling list of bubbles. Each phone message of
// the script lands in its chat (the chat's saved history is shown first when the chat changes), is recorded and
// saved once, and pops up as a bubble; the overlay opens with the first one and closes on `HidePhone`, which it
// answers with `OperationComplete`.
//
// The phone takes one tap for each message: its tap zone is active only while the newest bubble has finished
// appearing, the overlay has opened, no choice shows and that message's tap has not been taken yet. While a choice
// shows, the overlay lets every tap through to the choice's buttons.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/geometry.h"
#include "platform/engine/tween.h"

namespace velmora::ui {
class Button;
class CanvasGroup;
class Label;
class ScrollView;
}  // namespace velmora::ui

namespace velmora {

class Data_Seria;
class PhoneMessage;

class PhoneController : public engine::Component {
public:
    // Builds one bubble under `parent`, with a PhoneMessage on its root.
    using MessageTemplate = std::function<engine::Object&(engine::Object& parent)>;
    struct Parts {
        ui::ScrollView* scrollRect;
        ui::CanvasGroup* phoneCanvasGroup;  // the whole overlay
        engine::Object* content;            // holds the bubbles, under the scroll view's viewport
        MessageTemplate messageTemplate;
        ui::Label* names;     // the chat's title
        ui::Button* tapZone;  // over the whole overlay, inactive at first
    };
    explicit PhoneController(Parts parts);

    static constexpr float kOpenSeconds = 0.3f;
    static constexpr float kBubbleSeconds = 0.2f;
    static constexpr float kScrollSeconds = 0.3f;
    // Scrolled further from the bottom than this share, the list is the player's to move.
    static constexpr float kScrolledUpShare = 0.05f;

    void NewPhoneMessage(std::string_view parameters, std::string_view message, int lineNumber);
    void HidePhone();
    void OnPointerClick();

    bool IsOpen() const { return _isOpen; }
    bool WaitsForTap() const;
    const std::string& CurrentChat() const { return _chat; }

protected:
    void OnCreate() override;

private:
    void LoadMessages();
    PhoneMessage& AddMessage(std::string_view text, bool isMine, std::string_view senderName);
    void Open(const std::optional<std::string>& title);
    void ScrollToBottom(bool animate);
    void OnScrollValueChanged(engine::Vec2 position);
    void ChoiceShown();
    void ActionTaken(bool isNextString);
    void UpdateTapZone();

    ui::ScrollView* _scrollRect;
    ui::CanvasGroup* _phoneCanvasGroup;
    engine::Object* _content;
    MessageTemplate _messageTemplate;
    ui::Label* _names;
    ui::Button* _tapZone;
    engine::Ref<Data_Seria> _data;

    bool _isPlayerScrollingUp = false;
    std::string _speaker;
    bool _isGroup = false;
    std::string _chat;
    std::string _lastChat;

    bool _isOpen = false;
    bool _isOpening = false;
    bool _isBubbleAppearing = false;
    bool _isAutoScrolling = false;
    bool _isChoiceShowing = false;
    bool _awaitsTap = false;
    engine::Tween _fade;
    engine::Tween _appear;
    engine::Tween _scroll;
};

}  // namespace velmora
