// Stacks the object's children from the top, each below the last: lists of messages, buttons and rows.
#pragma once

#include <vector>

#include "platform/ui/alignment.h"
#include "platform/ui/layout.h"

namespace velmora::ui {

struct VerticalLayoutOptions {
    Padding padding;
    float spacing = 0;
    Alignment childAlignment = Alignment::kUpperLeft;
    // Controlled sizes come from the children's wishes; the others are left as the children have them.
    bool controlChildWidth = true;
    bool controlChildHeight = true;
    // Children take the whole width, and share out the height left over.
    bool expandChildWidth = true;
    bool expandChildHeight = false;
};

class VerticalLayout : public LayoutController, public LayoutSource {
public:
    const VerticalLayoutOptions& Options() const { return _options; }
    void SetOptions(const VerticalLayoutOptions& options);

    void PlaceChildren() override;
    float PreferredWidth() const override;
    float PreferredHeight(float width) const override;

private:
    struct Slot {
        engine::Object* child;
        float width;
        float height;
        float flexible;
    };
    std::vector<Slot> Measure(float width) const;

    VerticalLayoutOptions _options;
};

}  // namespace velmora::ui
