// Rectangles sized by what they hold. A layout source tells how big its object would like to be (a label by its text,
// a layout by its children); a layout controller sizes its own object or places its children from those wishes.
//
// Controllers run as their object is about to be drawn or hit-tested, parents before children, so that a screen is
// laid out before it shows. Code that reads the rectangles at once calls `layout::RebuildNow`.
#pragma once

#include "platform/engine/graphic.h"
#include "platform/engine/object.h"

namespace velmora::ui {

class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    virtual float PreferredWidth() const = 0;
    // The height wanted at the given width: text that wraps grows as it narrows.
    virtual float PreferredHeight(float width) const = 0;
};

class LayoutController : public engine::Graphic {
public:
    void Enter(engine::DrawState& state) override;

    // First every controller of an object fits the object itself, then every one places its children.
    virtual void FitSelf() {}
    virtual void PlaceChildren() {}
    // The height that this controller will give its object at that width; `current` when it does not decide it.
    virtual float FittedHeight(float /*width*/, float current) const { return current; }
};

namespace layout {

// What the object's layout element says, else the largest wish of its sources; 0 when nothing says.
float PreferredWidth(engine::Object& object);
float PreferredHeight(engine::Object& object, float width);
float MinWidth(engine::Object& object);
float MinHeight(engine::Object& object);
// A share of the space left over; 0 takes none.
float FlexibleWidth(engine::Object& object);
float FlexibleHeight(engine::Object& object);
// Active children that a parent's layout places.
bool TakesPart(engine::Object& object);
// The height the object will have at that width once its own controllers have run.
float FittedHeight(engine::Object& object, float width);

// Runs the object's controllers and then those of its subtree, parents first.
void RebuildNow(engine::Object& object);

}  // namespace layout
}  // namespace velmora::ui
