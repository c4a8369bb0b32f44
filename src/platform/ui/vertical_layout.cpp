/*
 * Sizes and stacks an object's children from the top down. Measure gives each child that takes
 * part a width, a height and a weight for spare height; PlaceChildren turns these into positions,
 * and PreferredHeight adds up the same heights, so the wished height and the placing agree.
 */
#include "platform/ui/vertical_layout.h"

#include <algorithm>

#include "platform/engine/stage.h"

namespace velmora::ui {
namespace {

// Anchored at the parent's top left, so that a child stays put when its parent grows downwards.
void Put(engine::Object& child, float left, float top, float width, float height) {
    engine::RectTransform& rect = child.Transform();
    constexpr engine::Vec2 kTopLeft{0, 1};
    if (rect.AnchorMin() != kTopLeft || rect.AnchorMax() != kTopLeft) rect.SetAnchors(kTopLeft, kTopLeft);
    rect.SetSizeDelta({width, height});
    const engine::Vec2 pivot = rect.Pivot();
    // The anchored position is that of the pivot, with y growing upwards. A child of 100 by 40 at
    // left 10, top 20 with a centred pivot goes to 60, -40.
    rect.SetAnchoredPosition({left + width * pivot.x, -(top + height * (1 - pivot.y))});
}

}  // namespace

void VerticalLayout::SetOptions(const VerticalLayoutOptions& options) {
    _options = options;
    engine::Stage::Get().MarkChanged();
}

std::vector<VerticalLayout::Slot> VerticalLayout::Measure(float width) const {
    const float inner = width - _options.padding.left - _options.padding.right;
    std::vector<Slot> slots;
    for (const auto& owned : Owner().Children()) {
        engine::Object& child = *owned;
        if (!layout::TakesPart(child)) continue;
        float childWidth = child.Transform().Size().x;
        if (_options.controlChildWidth) {
            const float minimum = layout::MinWidth(child);
            const bool fills = _options.expandChildWidth || layout::FlexibleWidth(child) > 0;
            // The minimum wins over the room there is. With 300 inside, a child that prefers 400
            // gets 300, but one with a minimum of 350 gets 350 and sticks out.
            childWidth = std::max(minimum, fills ? inner : std::min(inner, layout::PreferredWidth(child)));
        }
        float height = 0;
        float flexible = _options.expandChildHeight ? 1 : 0;
        if (_options.controlChildHeight) {
            // The height depends on the width, so the width has to be settled first.
            height = layout::PreferredHeight(child, childWidth);
            flexible = std::max(flexible, layout::FlexibleHeight(child));
        } else {
            height = layout::FittedHeight(child, childWidth);
        }
        slots.push_back({&child, childWidth, height, flexible});
    }
    return slots;
}

void VerticalLayout::PlaceChildren() {
    const engine::Vec2 size = Transform().Size();
    const std::vector<Slot> slots = Measure(size.x);
    // Also guards the count of gaps below, which would wrap round for an empty list.
    if (slots.empty()) return;
    const Padding& padding = _options.padding;
    const engine::Vec2 share = AlignmentShare(_options.childAlignment);
    const float inner = size.x - padding.left - padding.right;
    float used = _options.spacing * static_cast<float>(slots.size() - 1);
    float flexible = 0;
    for (const Slot& slot : slots) {
        used += slot.height;
        flexible += slot.flexible;
    }
    // Negative when the children need more height than there is; they are not shrunk.
    const float surplus = size.y - padding.top - padding.bottom - used;
    const bool shares = surplus > 0 && flexible > 0;
    // Alignment moves the stack only when no child takes the surplus. A surplus of -40 with a
    // share of 0.5 starts the stack 20 higher, so it sticks out equally at both ends.
    float top = padding.top + (shares ? 0 : surplus * share.y);
    for (const Slot& slot : slots) {
        // A surplus of 100 over weights 1 and 3 adds 25 and 75.
        const float room = slot.height + (shares ? surplus * slot.flexible / flexible : 0);
        const float left = padding.left + (inner - slot.width) * share.x;
        if (_options.controlChildHeight) {
            Put(*slot.child, left, top, slot.width, room);
        } else {
            // A child that keeps its own height is aligned within its room instead of stretched.
            Put(*slot.child, left, top + (room - slot.height) * share.y, slot.width, slot.height);
        }
        top += room + _options.spacing;
    }
}

float VerticalLayout::PreferredWidth() const {
    float widest = 0;
    for (const auto& owned : Owner().Children()) {
        engine::Object& child = *owned;
        if (!layout::TakesPart(child)) continue;
        widest =
            std::max(widest, _options.controlChildWidth ? layout::PreferredWidth(child) : child.Transform().Size().x);
    }
    return widest + _options.padding.left + _options.padding.right;
}

// Leaves the weights out, as they only share spare height. Three children of 40 with spacing 10
// and padding of 5 above and below make 120 + 20 + 10 = 150; with no children the padding alone
// remains.
float VerticalLayout::PreferredHeight(float width) const {
    const std::vector<Slot> slots = Measure(width);
    float height = _options.padding.top + _options.padding.bottom;
    for (const Slot& slot : slots) height += slot.height;
    if (!slots.empty()) height += _options.spacing * static_cast<float>(slots.size() - 1);
    return height;
}

}  // namespace velmora::ui
