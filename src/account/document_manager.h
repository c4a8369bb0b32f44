// The document panel: shows a built-in text document, the terms of use or the privacy policy, when one is asked for.
#pragma once

#include <string_view>

#include "platform/engine/component.h"

namespace velmora {

namespace ui {
class Button;
class Label;
}  // namespace ui

class Document_Manager : public engine::Component {
public:
    // The component stands on an object that is always active; `documentPanel` is the panel that it shows.
    Document_Manager(ui::Label& documentText, engine::Object& documentPanel, ui::Button& buttonClose);

    // A missing document still opens the panel, with the text shown last.
    void ShowDocument(std::string_view document);
    void HidePolicy();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    ui::Label* _documentText;
    engine::Object* _documentPanel;
    ui::Button* _buttonClose;
};

}  // namespace velmora
