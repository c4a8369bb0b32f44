/*
 * Fills story cards from built-in pictures and texts whose names are made from a story id counted
 * from 1. The carousel and Histories_Content build cards from a template and call Initialization,
 * which stores the id that a click later sends out.
 */
#include "menu/history_object.h"

#include <string>

#include "core/built_in.h"
#include "core/data_main.h"
#include "core/events_manager.h"
#include "platform/text/strings.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/sprite.h"

namespace velmora {

std::string StoryDescription(int story, int line) {
    const std::string name = "Story_" + std::to_string(story) + "/Descriptions";
    const auto text = BuiltInText(name);
    if (!text) return {};
    return std::string(text::Piece(text::Piece(*text, '\n', static_cast<std::size_t>(std::max(line, 0))), ';', 1));
}

void HistoryObject::OnCreate() {
    Subscribe(_buttonOpen->Clicked, &HistoryObject::Click_History);
}

void HistoryObject::Initialization(int id, bool isShortStyle) {
    _ID = id;
    if (isShortStyle) {
        _descriptionText->Owner().SetActive(false);
        _buttonOpen->Owner().SetActive(false);
    }
    const std::string cover = "Story_" + std::to_string(id) + "/Cover/1";
    // With no built-in cover, the card keeps the texture it already has.
    if (const auto picture = BuiltInPicture(cover)) _rawImage->SetTexture(ui::Sprite::FromPicture(*picture).texture);
    _descriptionText->SetText(StoryDescription(id, 0));
}

void HistoryObject::Click_History() {
    Events_Manager::OnOpenWindowHistory(_ID);
}

// Unlike the carousel, this sets no positions and leaves the cards where the template and parent
// put them.
void Histories_Content::OnFirstFrame() {
    for (int id = 1; id <= Data_Main::HistoriesCount; ++id) {
        engine::Object& card = _historyTemplate(Owner());
        if (auto* history = card.Get<HistoryObject>()) history->Initialization(id, true);
    }
}

}  // namespace velmora
