// The parts shared by the menu's options page and the episode's options panel: an on/off switch with its caption,
// and the document panel that shows the built-in documents.
#pragma once

#include <string>
#include <string_view>

namespace velmora::engine {
class Object;
}
namespace velmora::ui {
class Slider;
}

namespace velmora::scenes {

// A row `y` units below the top of `parent`: the caption on the left, the switch on the right, whose handle shows
// its state.
ui::Slider& AddSettingSwitch(engine::Object& parent, std::string name, std::string_view caption, float y);
// The document panel over `parent`, hidden until a document is asked for.
void AddDocumentPanel(engine::Object& parent);

}  // namespace velmora::scenes
