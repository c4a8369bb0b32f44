// The phone's tap area, laid over the whole overlay: a tap on it moves the story on, while a drag or the wheel still
// scrolls the chat beneath it.
#pragma once

#include "platform/engine/life.h"
#include "platform/ui/button.h"

namespace velmora::ui {
class ScrollView;
}

namespace velmora {

class PhoneTapZone : public ui::Button {
public:
    explicit PhoneTapZone(ui::ScrollView& chat);

    bool WantsDrag() const override { return static_cast<bool>(_chat); }
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;
    bool WantsScroll() const override { return static_cast<bool>(_chat); }
    void OnScroll(const engine::PointerEvent& event) override;

private:
    engine::Ref<ui::ScrollView> _chat;
};

}  // namespace velmora
