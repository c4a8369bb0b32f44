// A story card: the cover, the story's description and the button that opens the story window.
#pragma once

#include <functional>

#include "platform/engine/component.h"

namespace velmora {

namespace ui {
class Button;
class Label;
class RawImage;
}  // namespace ui

class HistoryObject : public engine::Component {
public:
    HistoryObject(ui::RawImage& rawImage, ui::Label& descriptionText, ui::Button& buttonOpen)
        : _rawImage(&rawImage), _descriptionText(&descriptionText), _buttonOpen(&buttonOpen) {}

    void Initialization(int id, bool isShortStyle);
    void Click_History();

protected:
    void OnCreate() override;

private:
    ui::RawImage* _rawImage;
    ui::Label* _descriptionText;
    ui::Button* _buttonOpen;
    int _ID = 0;
};

// What a card template is here: a function that builds one card under a parent and returns its object.
using CardTemplate = std::function<engine::Object&(engine::Object& parent)>;

// The short list of stories: a card of each, cover only.
class Histories_Content : public engine::Component {
public:
    explicit Histories_Content(CardTemplate historyTemplate) : _historyTemplate(std::move(historyTemplate)) {}

protected:
    void OnFirstFrame() override;

private:
    CardTemplate _historyTemplate;
};

// The story's description: field 1 of line `line` of "Story_" + story + "/Descriptions".
std::string StoryDescription(int story, int line);

}  // namespace velmora
