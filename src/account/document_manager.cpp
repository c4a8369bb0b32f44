#include "account/document_manager.h"

#include "core/built_in.h"
#include "core/events_manager.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace velmora {

Document_Manager::Document_Manager(ui::Label& documentText, engine::Object& documentPanel, ui::Button& buttonClose)
    : _documentText(&documentText), _documentPanel(&documentPanel), _buttonClose(&buttonClose) {}

void Document_Manager::OnCreate() {
    Subscribe(Events_Manager::ShowDocument, &Document_Manager::ShowDocument);
}

void Document_Manager::OnFirstFrame() {
    Subscribe(_buttonClose->Clicked, &Document_Manager::HidePolicy);
}

void Document_Manager::ShowDocument(std::string_view document) {
    if (const auto text = BuiltInText(document)) _documentText->SetText(*text);
    _documentPanel->SetActive(true);
}

void Document_Manager::HidePolicy() {
    _documentPanel->SetActive(false);
}

}  // namespace velmora
