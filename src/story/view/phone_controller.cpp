/*
 * Turns the script's phone messages into bubbles in a chat overlay and tells the story when the
 * player has tapped on. A message is resolved to a chat, the list is refilled if the chat changed,
 * the line is recorded and its bubble added, and then the overlay opens and scrolls as needed.
 * Taps, choices, fades and bubbles each set their own flag, and WaitsForTap combines them.
 * Whatever changes one of those flags calls UpdateTapZone afterwards, which keeps the zone in
 * step.
 */
#include "story/view/phone_controller.h"

#include <stdexcept>
#include <vector>

#include "core/events_manager.h"
#include "platform/engine/stage.h"
#include "platform/system/log.h"
#include "platform/ui/alpha_tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_view.h"
#include "story/engine/data_seria.h"
#include "story/engine/search_functions.h"
#include "story/view/phone_message.h"
#include "story/view/phone_rules.h"

namespace velmora {

PhoneController::PhoneController(Parts parts)
    : _scrollRect(parts.scrollRect),
      _phoneCanvasGroup(parts.phoneCanvasGroup),
      _content(parts.content),
      _messageTemplate(std::move(parts.messageTemplate)),
      _names(parts.names),
      _tapZone(parts.tapZone) {}

void PhoneController::OnCreate() {
    // Subscribed at once rather than on the first frame, so that no message can come before the phone listens.
    Subscribe(Events_Manager::SmsAddMessage, &PhoneController::NewPhoneMessage);
    Subscribe(Events_Manager::HidePhone, &PhoneController::HidePhone);
    Subscribe(Events_Manager::SetChoiceMessage, &PhoneController::ChoiceShown);
    Subscribe(Events_Manager::NewAction, &PhoneController::ActionTaken);
    Subscribe(_scrollRect->ValueChanged, [this](engine::Vec2 position) { OnScrollValueChanged(position); });
    Subscribe(_tapZone->Clicked, [this] { OnPointerClick(); });
    // The episode's data is held weakly. If the holder is not found, the reference stays empty,
    // and a message then logs an error but still opens the phone and waits for its tap.
    if (engine::Object* holder = engine::Stage::Get().Find("Data_Seria"))
        if (Data_Seria* data = holder->Get<Data_Seria>()) _data = data->WeakAs<Data_Seria>();
    // Starts unseen and lets taps through to what lies beneath until Open.
    _phoneCanvasGroup->SetAlpha(0);
    _phoneCanvasGroup->SetBlocksRaycasts(false);
    _phoneCanvasGroup->SetInteractable(false);
    UpdateTapZone();
}

bool PhoneController::WaitsForTap() const {
    return _isOpen && _awaitsTap && !_isOpening && !_isBubbleAppearing && !_isChoiceShowing;
}

void PhoneController::UpdateTapZone() {
    const bool waits = WaitsForTap();
    // The zone is switched only when its state differs, so repeated calls cost nothing.
    if (_tapZone->Owner().IsActiveSelf() != waits) _tapZone->Owner().SetActive(waits);
}

void PhoneController::NewPhoneMessage(std::string_view parameters, std::string_view message, int lineNumber) {
    // Read before Open changes `_isOpen`; the title, the opening and the scroll below all depend
    // on how the phone stood when the message came.
    const bool wasClosed = !_isOpen;
    // Set before anything can fail. A message that cannot be resolved shows no bubble, yet the
    // player can still tap past it and the story does not stall.
    _awaitsTap = true;
    std::optional<std::string> title;
    if (!_data) {
        log::Error("Phone message on line {}: the episode has no data holder", lineNumber);
    } else {
        Data_Seria& data = *_data;
        const PhoneChatResolution resolved = ResolvePhoneChat(
            parameters, data.Characters, [&data](std::string_view id) { return data.GetPhoneGroupName(id); });
        if (!resolved.target) {
            log::Error("Phone message on line {} (\"{}\"): {}", lineNumber, parameters, resolved.error);
        } else {
            const PhoneChatTarget& target = *resolved.target;
            // Chat and group flag must be stored before LoadMessages, which reads both to pick the
            // history and decide on sender names.
            _chat = target.chat;
            _speaker = target.speaker;
            _isGroup = target.isGroup;
            // `titleCharacter` counts from 1, so 3 names the character at index 2. A group takes
            // its own name and leaves that number unread.
            title = _isGroup ? data.GetPhoneGroupName(_chat)
                             : CurrentName(data.Characters[static_cast<std::size_t>(target.titleCharacter - 1)]);
            // The history is loaded before the new line is recorded below; the other way round,
            // the line would come in with the history and again as a new bubble.
            if (_chat != _lastChat) {
                _lastChat = _chat;
                LoadMessages();
                // An open phone that turns to another chat names that chat, not the one it opened on.
                if (!wasClosed) _names->SetText(*title);
            }
            // When this returns false, the line is neither saved nor given a bubble, but the phone
            // still opens and waits for a tap.
            if (data.AddPhoneLine(_chat, _speaker, lineNumber, target.isPlayer)) {
                Events_Manager::OnSaveNewSms(target.sender, _chat, lineNumber);
                const std::string text = SearchFunctions::ChangeNamesCharactersInMessage(message, data);
                PhoneMessage& bubble =
                    AddMessage(text, target.isPlayer, _isGroup ? SenderName(_speaker, data.Characters) : "");
                _isBubbleAppearing = true;
                _appear.Kill();
                _appear = bubble.Appear(kBubbleSeconds);
                Own(_appear).OnComplete([this] {
                    _isBubbleAppearing = false;
                    UpdateTapZone();
                });
            }
        }
    }
    if (wasClosed) Open(title);
    // A phone that was closed goes to the newest message in any case. An open one stays put while
    // the player is reading further up.
    if (wasClosed || !_isPlayerScrollingUp) ScrollToBottom(true);
    UpdateTapZone();
}

void PhoneController::Open(const std::optional<std::string>& title) {
    _isOpen = true;
    _isOpening = true;
    // A choice may already be showing when the phone opens, and its buttons must keep getting the
    // taps.
    _phoneCanvasGroup->SetBlocksRaycasts(!_isChoiceShowing);
    _phoneCanvasGroup->SetInteractable(true);
    if (title) _names->SetText(*title);
    // Stops a closing fade that is still running; its end would switch off the input of the phone
    // just opened.
    _fade.Kill();
    _fade = ui::AlphaTween(_phoneCanvasGroup, 1, kOpenSeconds);
    Own(_fade).SetEase(engine::Ease::OutCubic).OnComplete([this] {
        _isOpening = false;
        UpdateTapZone();
    });
}

// The flags drop at once, so the tap zone closes before the fade begins, while the story hears of
// the end only after it. `_lastChat` is kept, so the next message in the same chat finds its
// bubbles still in the list.
void PhoneController::HidePhone() {
    _isOpen = false;
    _isOpening = false;
    _awaitsTap = false;
    UpdateTapZone();
    _fade.Kill();
    _fade = ui::AlphaTween(_phoneCanvasGroup, 0, kOpenSeconds);
    Own(_fade).SetEase(engine::Ease::InCubic).OnComplete([this] {
        _phoneCanvasGroup->SetBlocksRaycasts(false);
        _phoneCanvasGroup->SetInteractable(false);
        Events_Manager::OnOperationComplete();
    });
}

void PhoneController::OnPointerClick() {
    if (!WaitsForTap()) return;
    // The tap counts as taken before the event goes out, so nothing the event sets off finds the
    // phone still waiting for it.
    _awaitsTap = false;
    UpdateTapZone();
    Events_Manager::OnNewAction(true);
}

void PhoneController::ChoiceShown() {
    // Kept even while the phone is closed, because Open reads it.
    _isChoiceShowing = true;
    _phoneCanvasGroup->SetBlocksRaycasts(false);
    UpdateTapZone();
}

void PhoneController::ActionTaken(bool /*isNextString*/) {
    // Whoever moved the story on, the message on screen has had its tap.
    _awaitsTap = false;
    if (_isChoiceShowing) {
        _isChoiceShowing = false;
        // A closed phone must not start catching taps just because a choice has ended.
        if (_isOpen) _phoneCanvasGroup->SetBlocksRaycasts(true);
    }
    UpdateTapZone();
}

void PhoneController::LoadMessages() {
    for (const auto& child : _content->Children()) {
        // Out of the list at once; gone between frames.
        child->SetActive(false);
        child->Destroy();
    }
    // The old bubbles are gone by now, so without data or history the chat simply starts empty.
    if (!_data) return;
    const episode::PhoneChat* chat = _data->GetPhoneHistory(_chat);
    if (!chat) return;
    // Walks a copy, so a change to the chat's own list while bubbles are built cannot upset the
    // loop.
    const std::vector<episode::PhoneLine> lines = chat->lines;
    for (const episode::PhoneLine& line : lines) {
        // Names are filled in on each load, so older lines show the characters' present names.
        const std::string text = SearchFunctions::ChangeNamesCharactersInMessage(_data->GetPhoneMessage(line), *_data);
        AddMessage(text, line.isPlayer, _isGroup ? SenderName(line.senderId, _data->Characters) : "");
    }
    ScrollToBottom(false);
}

PhoneMessage& PhoneController::AddMessage(std::string_view text, bool isMine, std::string_view senderName) {
    engine::Object& copy = _messageTemplate(*_content);
    copy.SetAsLastSibling();
    PhoneMessage* message = copy.Get<PhoneMessage>();
    if (!message) throw std::logic_error("the phone's message template makes no PhoneMessage");
    const engine::Object* viewport = _scrollRect->Viewport();
    // The bubble's width is worked out from the visible area; without a viewport, the scroll view
    // itself stands in.
    message->Initialize(text, isMine, viewport ? *viewport : _scrollRect->Owner(), senderName);
    // The list takes the bubble's height now, so that where it stands is never read from a list one bubble short.
    ui::layout::RebuildNow(*_content);
    return *message;
}

void PhoneController::ScrollToBottom(bool animate) {
    // Position 0 is the bottom of the list as last laid out, so the layout must be current before
    // scrolling there.
    ui::layout::RebuildNow(_scrollRect->Owner());
    _scroll.Kill();
    _isPlayerScrollingUp = false;
    if (!animate) {
        // A killed scroll may have left this set, and OnScrollValueChanged would then go on
        // ignoring the player.
        _isAutoScrolling = false;
        _scrollRect->SetVerticalNormalizedPosition(0);
        return;
    }
    // The list moves under our own hand here, which says nothing about where the player wants it.
    _isAutoScrolling = true;
    ui::ScrollView* view = _scrollRect;
    _scroll = engine::tween::Float([view] { return view->VerticalNormalizedPosition(); },
                                   [view](float position) { view->SetVerticalNormalizedPosition(position); }, 0,
                                   kScrollSeconds);
    Own(_scroll).SetEase(engine::Ease::OutCubic).OnComplete([this] {
        _isAutoScrolling = false;
        _isPlayerScrollingUp = false;
    });
}

void PhoneController::OnScrollValueChanged(engine::Vec2 position) {
    if (_isAutoScrolling) return;
    // Position 0.04 still counts as the bottom, 0.2 as scrolled up. Without the check above, an
    // automatic scroll passing 0.2 on its way down would be taken for the player's.
    _isPlayerScrollingUp = position.y > kScrolledUpShare;
}

}  // namespace velmora
