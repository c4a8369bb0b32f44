// The main menu: the menu bar switches its pages, a story card opens the story window, and the daily-bonus page opens
// while today's bonus has not been taken.
#pragma once

#include <string_view>

#include "platform/engine/component.h"

namespace velmora {

class Controller_MainMenu : public engine::Component {
public:
    struct Pages {
        engine::Object* windowHistory;
        engine::Object* pageMain;
        engine::Object* pageOptions;
        engine::Object* pageAccount;
        engine::Object* pageWolf;
        engine::Object* pageStore;
        engine::Object* pageBonusDay;
        engine::Object* pageReconstruct;
    };
    explicit Controller_MainMenu(Pages pages);

    void Button_Click(std::string_view button);
    void HistoryOpen(int history);

protected:
    void OnFirstFrame() override;

private:
    engine::Object* _windowHistory;
    engine::Object* _pageMain;
    engine::Object* _pageOptions;
    engine::Object* _pageAccount;
    engine::Object* _pageWolf;
    engine::Object* _pageStore;
    engine::Object* _pageBonusDay;
    engine::Object* _pageReconstruct;
    engine::Object* _selectedPage = nullptr;
};

}  // namespace velmora
