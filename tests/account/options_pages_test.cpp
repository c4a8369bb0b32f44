/*
 * Drives the settings, document and account pages on a real stage with built-in resources made for
 * the test. The fixture sets global services and settings, then writes the events it hears into
 * one list, so tests check both which events were raised and their order. Objects are built first,
 * Frame() wires them, and only then are sliders moved or buttons clicked. The stage is emptied
 * before and after each test because it is shared.
 */
#include <gmock/gmock.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "account/accaunt_menu_control.h"
#include "account/delete_account.h"
#include "account/document_manager.h"
#include "account/options_game.h"
#include "account/options_menu_control.h"
#include "account/slide_handle_change.h"
#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/game_parameters.h"
#include "core/game_services.h"
#include "platform/engine/stage.h"
#include "platform/media/bundle_writer.h"
#include "platform/media/qoi_codec.h"
#include "platform/media/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Every channel byte is 0xff, which makes opaque white; at four bytes a pixel, a 4 by 2 picture
// takes 32 bytes.
media::Picture SolidPicture(int width, int height) {
    media::Picture picture;
    picture.info = {width, height, {0, 0, width, height}};
    picture.alpha = media::Alpha::kStraight;
    picture.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0xff);
    return picture;
}

// The built-in resources that the pages read: one document and the two handles, told apart by their widths.
std::shared_ptr<const media::Bundle> BuiltIns() {
    // The process id keeps test processes that run at once from overwriting each other's file.
    const auto file = std::filesystem::temp_directory_path() / ("velmora-options-" + std::to_string(getpid()));
    media::BundleWriter writer(file);
    writer.Add({"User", "User.txt", media::AssetKind::kText}, "Условия", true);
    // Equal heights leave the width as the mark: 4 means the on handle was loaded, 2 the off
    // handle.
    for (const auto& [name, width] : {std::pair{"Sprites/Buttons/Handle_On", 4}, {"Sprites/Buttons/Handle_Off", 2}}) {
        media::Asset asset{name, std::string(name) + ".qoi", media::AssetKind::kPicture};
        const media::Picture picture = SolidPicture(width, 2);
        asset.picture = picture.info;
        writer.Add(std::move(asset), *media::EncodeQoi(picture), false);
    }
    // A value returned by Finish would be an error, so false is the success case.
    EXPECT_FALSE(writer.Finish("resources", 1));
    auto bundle = media::Bundle::OpenFile(file);
    // The path is no longer needed once the bundle is open, so nothing is left behind in the
    // temporary directory.
    std::filesystem::remove(file);
    return bundle ? *bundle : nullptr;
}

// Shared setup for the pages. Music and push start on and sound starts off, so both slider states
// are covered from the first frame.
class OptionsPages : public testing::Test {
protected:
    void SetUp() override {
        engine::Stage::Get().Clear();
        Services().resources = &_resources;
        Services().settings.supportEmail = "help@velmora.test";
        Data_Main::UID = "u42";
        GameParameters::Music = true;
        GameParameters::Sound = false;
        GameParameters::Push = true;
        // Recorded as text with name and value, in the same list as the plain events, so that one
        // comparison covers the order between them.
        _listening.push_back(Events_Manager::SaveGameParameter.Subscribe([this](std::string_view name, int value) {
            _raised.push_back("Save " + std::string(name) + "=" + std::to_string(value));
        }));
        _listening.push_back(Events_Manager::UpdateMusicState.Subscribe([this] { _raised.push_back("Music"); }));
        _listening.push_back(Events_Manager::UpdateSoundState.Subscribe([this] { _raised.push_back("Sound"); }));
        _listening.push_back(Events_Manager::SendNotificationsEnabled.Subscribe(
            [this](bool on) { _raised.push_back(on ? "Push on" : "Push off"); }));
        _listening.push_back(Events_Manager::AuthApple.Subscribe(
            [this](bool isDelete) { _raised.push_back(isDelete ? "AuthApple(true)" : "AuthApple(false)"); }));
        _listening.push_back(Events_Manager::DeleteAccount.Subscribe([this] { _raised.push_back("DeleteAccount"); }));
    }
    void TearDown() override {
        // Pages go before the resources pointer is cleared, so none outlives what it reads; the
        // pointer must be cleared because _resources ends with the fixture.
        engine::Stage::Get().Clear();
        Services().resources = nullptr;
        Data_Main::UID.clear();
    }

    // Builds what was added, then runs the first frames, where the buttons and sliders are wired.
    static void Frame() {
        engine::Stage::Get().Settle();
        engine::Stage::Get().Update();
        engine::Stage::Get().Settle();
    }
    ui::Slider& AddSlider(engine::Object& parent, const char* name) {
        engine::Object& object = parent.AddChild(name);
        auto& slider = object.Add<ui::Slider>();
        slider.SetWholeNumbers(true);
        object.Add<SlideHandleChange>(object.AddChild("Handle"));
        return slider;
    }
    ui::Button& AddButton(engine::Object& parent, const char* name) { return parent.AddChild(name).Add<ui::Button>(); }
    float HandleWidth(ui::Slider& slider) {
        return slider.Owner().Find("Handle")->Get<ui::Image>()->CurrentSprite().Size().x;
    }

    // The main menu's page, shown after its sliders were built.
    void OpenOptionsPage() {
        engine::Object& page = engine::Stage::Get().Create("pageOptions");
        _music = &AddSlider(page, "Music");
        _sound = &AddSlider(page, "Sound");
        _push = &AddSlider(page, "Push");
        page.Add<OptionsMenuControl>(OptionsMenuControl::Parts{
            .musicSlider = _music,
            .soundSlider = _sound,
            .pushSlider = _push,
            .buttonPolicy = &AddButton(page, "Policy"),
            .buttonAgreement = &AddButton(page, "Agreement"),
            .buttonSupport = &AddButton(page, "Support"),
            .buttonPromocode = &AddButton(page, "Promocode"),
            .windowCode = nullptr,
        });
        Frame();
    }

    // Must outlive the pages, as Services() holds only its address.
    media::Resources _resources{BuiltIns()};
    std::vector<Subscription> _listening;
    std::vector<std::string> _raised;
    ui::Slider* _music = nullptr;
    ui::Slider* _sound = nullptr;
    ui::Slider* _push = nullptr;
};

TEST_F(OptionsPages, ThePageShowsTheSettingsAndEachSliderStoresAndAppliesItsOwn) {
    OpenOptionsPage();
    EXPECT_EQ(_music->Value(), 1);
    EXPECT_EQ(_sound->Value(), 0);
    EXPECT_EQ(_push->Value(), 1);
    // Filling the sliders from the settings must not look like a user's change, so no save or
    // apply event is raised on opening.
    EXPECT_THAT(_raised, IsEmpty());

    _sound->SetValue(1);
    _music->SetValue(0);
    _push->SetValue(0);
    EXPECT_TRUE(GameParameters::Sound);
    EXPECT_FALSE(GameParameters::Music);
    EXPECT_FALSE(GameParameters::Push);
    // Music and sound are saved before they are applied, while push raises its switch event first
    // and its save second; the list fixes that order.
    EXPECT_THAT(_raised, ElementsAre("Save Sound=1", "Sound", "Save Music=0", "Music", "Push off", "Save Push=0"));
}

TEST_F(OptionsPages, AnUnknownSliderNameChangesNothing) {
    OpenOptionsPage();
    // Calls the handler directly, since no slider of the page has this name.
    engine::Stage::Get().Find("pageOptions")->Get<OptionsMenuControl>()->ChangeSlider("Volume");
    EXPECT_THAT(_raised, IsEmpty());
    EXPECT_TRUE(GameParameters::Music);
}

TEST_F(OptionsPages, ThePromoCodeButtonStaysHiddenWithoutItsWindow) {
    OpenOptionsPage();
    // The button was built and handed over; the null windowCode in the page's parts is what hides
    // it.
    EXPECT_FALSE(engine::Stage::Get().Find("pageOptions")->Find("Promocode")->IsActiveSelf());
}

TEST_F(OptionsPages, TheSupportMailCarriesTheUserIdAsItsSubject) {
    EXPECT_EQ(OptionsMenuControl::SupportMailAddress(), "mailto:help@velmora.test?subject=u42");
}

TEST_F(OptionsPages, OnlyAHandleAtExactlyOneShowsOn) {
    EXPECT_EQ(SlideHandleChange::HandleSprite(1), "Sprites/Buttons/Handle_On");
    EXPECT_EQ(SlideHandleChange::HandleSprite(0), "Sprites/Buttons/Handle_Off");
    // A whole-number slider does not stop at a half, so the rule is asked directly: 0.5 counts as
    // off.
    EXPECT_EQ(SlideHandleChange::HandleSprite(0.5f), "Sprites/Buttons/Handle_Off");

    OpenOptionsPage();
    EXPECT_EQ(HandleWidth(*_music), 4);
    EXPECT_EQ(HandleWidth(*_sound), 2);
    // The picture follows the value within the call; no frame runs between.
    _music->SetValue(0);
    EXPECT_EQ(HandleWidth(*_music), 2);
}

TEST_F(OptionsPages, TheEpisodePanelFollowsTheSettingsEachTimeItOpensAndCloses) {
    engine::Object& panel = engine::Stage::Get().Create("windowOptions");
    ui::Slider& music = AddSlider(panel, "Music");
    ui::Slider& sound = AddSlider(panel, "Sound");
    ui::Button& close = AddButton(panel, "Close");
    panel.Add<OptionsGame>(music, sound, close);
    Frame();
    EXPECT_EQ(music.Value(), 1);

    sound.SetValue(1);
    EXPECT_THAT(_raised, ElementsAre("Save Sound=1", "Sound"));
    close.Clicked();
    Frame();
    EXPECT_FALSE(panel.IsActiveSelf());

    // Changed while the panel is hidden and without any event, so a 0 afterwards can only come
    // from reading the setting on opening.
    GameParameters::Music = false;
    panel.SetActive(true);
    Frame();
    EXPECT_EQ(music.Value(), 0);
}

TEST_F(OptionsPages, ADocumentOpensThePanelAndAMissingOneKeepsTheTextShownLast) {
    engine::Object& holder = engine::Stage::Get().Create("Documents");
    engine::Object& panel = holder.AddChild("documentPanel");
    panel.SetActive(false);
    auto& text = panel.AddChild("Text").Add<ui::Label>();
    ui::Button& close = AddButton(panel, "Close");
    holder.Add<Document_Manager>(text, panel, close);
    Frame();

    Events_Manager::OnShowDocument("User");
    EXPECT_EQ(text.Text(), "Условия");
    EXPECT_TRUE(panel.IsActiveSelf());
    close.Clicked();
    // Closed here so that the next request has to open the panel itself.
    EXPECT_FALSE(panel.IsActiveSelf());

    Events_Manager::OnShowDocument("Missing");
    EXPECT_EQ(text.Text(), "Условия");
    EXPECT_TRUE(panel.IsActiveSelf());
}

// Refusing closes the window and raises nothing; agreeing raises the sign-in event with its delete
// flag before the deletion event.
TEST_F(OptionsPages, TheAccountPanelShowsTheIdAndYesDeletesTheAccountWithBothButtonsLocked) {
    engine::Object& page = engine::Stage::Get().Create("pageAccount");
    auto& uid = page.AddChild("UID").Add<ui::Label>();
    ui::Button& copy = AddButton(page, "Copy");
    ui::Button& remove = AddButton(page, "Delete");
    engine::Object& window = page.AddChild("windowDeleteAccount");
    window.SetActive(false);
    ui::Button& yes = AddButton(window, "Yes");
    ui::Button& no = AddButton(window, "No");
    window.Add<DeleteAccount>(yes, no);
    page.Add<AccauntMenuControl>(uid, copy, remove, window);
    Frame();
    EXPECT_EQ(uid.Text(), "UID: u42");

    remove.Clicked();
    Frame();
    ASSERT_TRUE(window.IsActiveSelf());
    no.Clicked();
    Frame();
    EXPECT_FALSE(window.IsActiveSelf());
    EXPECT_THAT(_raised, IsEmpty());

    remove.Clicked();
    Frame();
    yes.Clicked();
    // Checked with no frame in between: the lock happens within the click, so a second tap cannot
    // ask for deletion twice. The window itself stays open after the click.
    EXPECT_FALSE(yes.IsInteractable());
    EXPECT_FALSE(no.IsInteractable());
    EXPECT_TRUE(window.IsActiveSelf());
    EXPECT_THAT(_raised, ElementsAre("AuthApple(true)", "DeleteAccount"));
}

}  // namespace
}  // namespace velmora
