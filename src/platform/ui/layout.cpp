/*
 * Turns the wishes and limits of an object's components into sizes, and runs its controllers. The
 * size queries look for an enabled LayoutElement first and fall back on the live sources;
 * controllers call them while fitting and placing. Work starts either in Enter, for one object, or
 * in RebuildNow, for a whole subtree, and both go through Apply. Nothing is cached here, so each
 * query reads the components as they are at that moment.
 */
#include "platform/ui/layout.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/ui/layout_element.h"

namespace velmora::ui {
namespace {

// The search starts from 0, so a negative wish counts as none: wishes of -1, 40 and 25 give 40.
template <class Read>
float LargestWish(engine::Object& object, Read read) {
    float wish = 0;
    for (const auto& component : object.Components())
        if (const auto* source = dynamic_cast<const LayoutSource*>(component.get()); source && component->IsLive())
            wish = std::max(wish, read(*source));
    return wish;
}

// A disabled element is treated as if it were absent, so its object falls back on its sources and
// on zero minimums.
const LayoutElement* ElementOf(engine::Object& object) {
    const LayoutElement* element = object.Get<LayoutElement>();
    return element && element->IsEnabled() ? element : nullptr;
}

// Two full passes, because children are placed within the size that fitting has settled. A
// controller that placed children before a later one had resized the object would use the old
// rectangle.
void Apply(engine::Object& object) {
    std::vector<LayoutController*> controllers;
    for (const auto& component : object.Components())
        if (auto* controller = dynamic_cast<LayoutController*>(component.get()); controller && controller->IsLive())
            controllers.push_back(controller);
    for (LayoutController* controller : controllers) controller->FitSelf();
    for (LayoutController* controller : controllers) controller->PlaceChildren();
}

}  // namespace

void LayoutController::Enter(engine::DrawState& /*state*/) {
    // The first controller of an object runs them all, in their order.
    for (const auto& component : Owner().Components()) {
        // The loop ends at the first live controller whichever one was entered, so the object is
        // laid out once rather than once per controller. If the first is disabled, the next live
        // one takes over.
        auto* controller = dynamic_cast<LayoutController*>(component.get());
        if (!controller || !controller->IsLive()) continue;
        if (controller == this) Apply(Owner());
        return;
    }
}

namespace layout {

float PreferredWidth(engine::Object& object) {
    const float minimum = MinWidth(object);
    // Zero is a valid preferred size; only a negative one falls through to the sources. The
    // minimum wins over a smaller wish: a minimum of 80 with a preferred 50 gives 80.
    if (const LayoutElement* element = ElementOf(object); element && element->PreferredWidth() >= 0)
        return std::max(minimum, element->PreferredWidth());
    return std::max(minimum, LargestWish(object, [](const LayoutSource& source) { return source.PreferredWidth(); }));
}

float PreferredHeight(engine::Object& object, float width) {
    const float minimum = MinHeight(object);
    if (const LayoutElement* element = ElementOf(object); element && element->PreferredHeight() >= 0)
        return std::max(minimum, element->PreferredHeight());
    return std::max(minimum,
                    LargestWish(object, [width](const LayoutSource& source) { return source.PreferredHeight(width); }));
}

float MinWidth(engine::Object& object) {
    const LayoutElement* element = ElementOf(object);
    return element ? std::max(0.0f, element->MinWidth()) : 0;
}
float MinHeight(engine::Object& object) {
    const LayoutElement* element = ElementOf(object);
    return element ? std::max(0.0f, element->MinHeight()) : 0;
}
float FlexibleWidth(engine::Object& object) {
    const LayoutElement* element = ElementOf(object);
    return element ? std::max(0.0f, element->FlexibleWidth()) : 0;
}
float FlexibleHeight(engine::Object& object) {
    const LayoutElement* element = ElementOf(object);
    return element ? std::max(0.0f, element->FlexibleHeight()) : 0;
}

bool TakesPart(engine::Object& object) {
    if (!object.IsActiveSelf() || object.IsDestroying()) return false;
    const LayoutElement* element = ElementOf(object);
    return !element || !element->IgnoresLayout();
}

// Each live controller receives the height left by the one before it, starting from the present
// height, so the last one that decides has its way.
float FittedHeight(engine::Object& object, float width) {
    float height = object.Transform().Size().y;
    for (const auto& component : object.Components())
        if (const auto* controller = dynamic_cast<const LayoutController*>(component.get());
            controller && controller->IsLive())
            height = controller->FittedHeight(width, height);
    return height;
}

void RebuildNow(engine::Object& object) {
    if (!object.IsActiveSelf() || object.IsDestroying()) return;
    Apply(object);
    // The parent has been laid out by now, so children work from their new rectangles. The index
    // and the size are read afresh on each pass, which keeps the loop valid if the list of
    // children changes during a rebuild.
    for (std::size_t i = 0; i < object.Children().size(); ++i) RebuildNow(*object.Children()[i]);
}

}  // namespace layout
}  // namespace velmora::ui
