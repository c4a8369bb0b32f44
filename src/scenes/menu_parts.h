// The parts of the main menu that stand around its pages: the backdrop, the header, the menu bar, the notice and the
// story window.
#pragma once

namespace velmora {
class Controller_MainMenu;
}
namespace velmora::engine {
class Object;
}

namespace velmora::scenes {

void MenuBackdrop(engine::Object& canvas);
void Header(engine::Object& canvas, float height);
// The buttons pass their names to the menu, which holds their subscriptions.
void MenuBar(engine::Object& canvas, float height, Controller_MainMenu& menu);
// The contents of the options page and of the account page under their headings.
void OptionsPage(engine::Object& page);
// The profile page; `windowLinkEmail` is the e-mail window through which a guest links an address.
void AccountPage(engine::Object& page, engine::Object& windowLinkEmail);
engine::Object& ReconstructNotice(engine::Object& canvas);
// The story window's frame, whose first child holds the window itself.
engine::Object& StoryWindow(engine::Object& canvas);

}  // namespace velmora::scenes
