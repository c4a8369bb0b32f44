/*
 * Passes the drags and wheel turns that land on the tap zone to the chat's scroll view, through a
 * weak reference that is tested before each call.
 */
#include "story/view/phone_tap_zone.h"

#include "platform/ui/scroll_view.h"

namespace velmora {

PhoneTapZone::PhoneTapZone(ui::ScrollView& chat) : _chat(chat.WeakAs<ui::ScrollView>()) {}

void PhoneTapZone::OnBeginDrag(const engine::PointerEvent& event) {
    if (_chat) _chat->OnBeginDrag(event);
}

void PhoneTapZone::OnDrag(const engine::PointerEvent& event) {
    if (_chat) _chat->OnDrag(event);
}

void PhoneTapZone::OnEndDrag(const engine::PointerEvent& event) {
    if (_chat) _chat->OnEndDrag(event);
}

void PhoneTapZone::OnScroll(const engine::PointerEvent& event) {
    if (_chat) _chat->OnScroll(event);
}

}  // namespace velmora
