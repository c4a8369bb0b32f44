/*
 * Keeps one page of the menu current through _selectedPage and opens the other windows over it.
 * Button_Click turns a button's name into a page, and HistoryOpen passes a story id on to the
 * window that shows it.
 */
#include "menu/controller_main_menu.h"

#include "content/load_resources.h"
#include "core/data_main.h"
#include "core/events_manager.h"
#include "menu/history_open_object.h"

namespace velmora {

Controller_MainMenu::Controller_MainMenu(Pages pages)
    : _windowHistory(pages.windowHistory),
      _pageMain(pages.pageMain),
      _pageOptions(pages.pageOptions),
      _pageAccount(pages.pageAccount),
      _pageWolf(pages.pageWolf),
      _pageStore(pages.pageStore),
      _pageBonusDay(pages.pageBonusDay),
      _pageReconstruct(pages.pageReconstruct) {}

void Controller_MainMenu::OnFirstFrame() {
    Subscribe(Events_Manager::OpenWindowHistory, &Controller_MainMenu::HistoryOpen);
    // The last episode's bundles are let go here, once the player is back in the menu.
    LoadResources::BundleResources.clear();
    LoadResources::BundleDict.clear();
    // The bonus page opens without becoming _selectedPage, so switching pages does not hide it.
    if (!Data_Main::IsGetBonus && _pageBonusDay) _pageBonusDay->SetActive(true);
    _selectedPage = _pageMain;
}

void Controller_MainMenu::Button_Click(std::string_view button) {
    // Hiding comes before the lookup, so pressing the current page's own button just turns it off
    // and on again.
    if (_selectedPage) _selectedPage->SetActive(false);
    engine::Object* page = button == "Wolf"      ? _pageWolf
                           : button == "Account" ? _pageAccount
                           : button == "Rose"    ? _pageMain
                           : button == "Options" ? _pageOptions
                           : button == "Store"   ? _pageStore
                                                 : nullptr;
    if (page) {
        page->SetActive(true);
        _selectedPage = page;
        return;
    }
    // An unknown name, or a page given as null, lands here: the notice opens and the page hidden
    // above comes back.
    if (_pageReconstruct) _pageReconstruct->SetActive(true);
    if (_selectedPage) _selectedPage->SetActive(true);
}

void Controller_MainMenu::HistoryOpen(int history) {
    _windowHistory->SetActive(true);
    if (_windowHistory->Children().empty()) return;
    // Initialization uses the video player that HistoryOpenObject::OnCreate stores, so the window
    // must have been created by now.
    if (auto* window = _windowHistory->Children().front()->Get<HistoryOpenObject>()) window->Initialization(history);
}

}  // namespace velmora
