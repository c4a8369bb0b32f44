// The story window: the animated cover, the season and episode, the share played, the stats, the description of the
// current episode, and the buttons to play, open the wardrobe, restart and close.
#pragma once

#include <functional>

#include "platform/engine/component.h"

namespace velmora {

namespace engine {
class VideoPlayer;
}
namespace ui {
class Button;
class Label;
class RawImage;
}  // namespace ui

class HistoryOpenObject : public engine::Component {
public:
    struct Parts {
        ui::RawImage* rawImage;
        ui::Label* descriptionText;
        ui::Label* seriaText;
        ui::Label* seasonText;
        engine::Object* statsPanel;
        std::function<engine::Object&(engine::Object& parent)> statTemplate;
        engine::Object* restartGameWindow;
        engine::Object* clockObject;
        ui::Button* buttonWardrobe;
        ui::Button* buttonPlay;
        ui::Button* buttonRestart;
        ui::Button* buttonClose;
        engine::Object* constructObject;
        ui::Label* constructText;
        ui::Label* textPercent;
    };
    explicit HistoryOpenObject(Parts parts);

    void Initialization(int id);
    void LoadCover();
    void LoadButtonStart();
    void CreateStatsInfo();
    void SetPercent();
    void LoadSeriaTextInfo();
    void LoadDescripton();
    void VideoPrepareComplete(engine::VideoPlayer& player);

    void Run_Click();
    void Wardrobe_Click();
    void Restart_Click();
    void Close_Click();

protected:
    void OnCreate() override;

private:
    ui::RawImage* _rawImage;
    ui::Label* _descriptionText;
    ui::Label* _seriaText;
    ui::Label* _seasonText;
    engine::Object* _statsPanel;
    std::function<engine::Object&(engine::Object& parent)> _statTemplate;
    engine::Object* _restartGameWindow;
    engine::Object* _clockObject;
    ui::Button* _buttonWardrobe;
    ui::Button* _buttonPlay;
    ui::Button* _buttonRestart;
    ui::Button* _buttonClose;
    engine::Object* _constructObject;
    ui::Label* _constructText;
    ui::Label* _textPercent;
    engine::VideoPlayer* _videoPlayer = nullptr;
    int _ID = 0;
};

// One stat row of the story window: its icon and its total.
class StatMenuObject : public engine::Component {
public:
    StatMenuObject(ui::RawImage& sprite, ui::Label& valueText) : _sprite(&sprite), _valueText(&valueText) {}
    void Init(int numStory, int statPosition);

private:
    ui::RawImage* _sprite;
    ui::Label* _valueText;
};

}  // namespace velmora
