/*
 * Caches a weak reference to the label on its own object and rewrites it at each update event;
 * without a label, updates do nothing.
 */
#include "story/view/test_info_controllert.h"

#include <string>

#include "core/events_manager.h"
#include "platform/ui/label.h"

namespace velmora {

void TestInfoControllert::OnCreate() {
    if (auto* label = Get<ui::Label>()) _lineText = label->WeakAs<ui::Label>();
    Subscribe(Events_Manager::UpdateTestModeInfo, &TestInfoControllert::InfoUpdate);
}

void TestInfoControllert::InfoUpdate(int line) {
    if (_lineText) _lineText->SetText(std::to_string(line));
}

}  // namespace velmora
