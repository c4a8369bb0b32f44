/*
 * Shows one story at a time, the one in _ID, and hands the player's choice to the next scene
 * through Data_Main. Initialization reloads the content when the id changes and works out the
 * buttons again at every opening. The click handlers set CurrentStorySelect before they open a
 * scene or the restart window, because what follows reads the story from there.
 */
#include "menu/history_open_object.h"

#include <string>

#include "core/built_in.h"
#include "core/controller_scene.h"
#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/game_services.h"
#include "menu/history_object.h"
#include "menu/story_progress.h"
#include "platform/engine/video_player.h"
#include "platform/media/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/sprite.h"

namespace velmora {
namespace {

// Ids count from 1 and entries from 0, so story 1 is entry 0. Id 0, the value of _ID before the
// first Initialization, has no entry.
Data_Main::HistoryLocalData& Story(int id) {
    return Data_Main::HistoriesLocalData.at(static_cast<std::size_t>(id - 1));
}

std::shared_ptr<const engine::Texture> BuiltInTexture(const std::string& name) {
    const auto picture = BuiltInPicture(name);
    return picture ? ui::Sprite::FromPicture(*picture).texture : nullptr;
}

}  // namespace

HistoryOpenObject::HistoryOpenObject(Parts parts)
    : _rawImage(parts.rawImage),
      _descriptionText(parts.descriptionText),
      _seriaText(parts.seriaText),
      _seasonText(parts.seasonText),
      _statsPanel(parts.statsPanel),
      _statTemplate(std::move(parts.statTemplate)),
      _restartGameWindow(parts.restartGameWindow),
      _clockObject(parts.clockObject),
      _buttonWardrobe(parts.buttonWardrobe),
      _buttonPlay(parts.buttonPlay),
      _buttonRestart(parts.buttonRestart),
      _buttonClose(parts.buttonClose),
      _constructObject(parts.constructObject),
      _constructText(parts.constructText),
      _textPercent(parts.textPercent) {}

void HistoryOpenObject::OnCreate() {
    // Wardrobe_Click sets this flag and Run_Click leaves it alone, so without the reset an earlier
    // wardrobe visit would still mark a later play.
    Data_Main::IsWardrobeRun = false;
    _videoPlayer = &Owner().GetOrAdd<engine::VideoPlayer>();
    _videoPlayer->SetLooping(true);
    Subscribe(_videoPlayer->Prepared, &HistoryOpenObject::VideoPrepareComplete);
    Subscribe(_buttonWardrobe->Clicked, &HistoryOpenObject::Wardrobe_Click);
    Subscribe(_buttonPlay->Clicked, &HistoryOpenObject::Run_Click);
    Subscribe(_buttonRestart->Clicked, &HistoryOpenObject::Restart_Click);
    Subscribe(_buttonClose->Clicked, &HistoryOpenObject::Close_Click);
}

void HistoryOpenObject::Initialization(int id) {
    // The same story only resumes its video, since Close_Click stops the player but keeps _ID. The
    // first opening takes the other branch, because _ID starts at 0.
    if (id == _ID) {
        _videoPlayer->Play();
    } else {
        _videoPlayer->Stop();
        // The loaders below read _ID and take no argument, so it has to be set before them.
        _ID = id;
        LoadCover();
        LoadButtonStart();
        CreateStatsInfo();
        SetPercent();
        LoadSeriaTextInfo();
    }
    const Data_Main::HistoryLocalData& story = Story(_ID);
    // An episode already opened can be played with no clocks left. The branch below may still
    // switch the button off, so this line must come first.
    _buttonPlay->SetInteractable(Data_Main::Currency_Count != 0 || story.OpenSeria);
    if (!story_progress::IsReleased(story)) {
        // A finished story has nothing left to play; an unreleased episode is on its way.
        _constructText->SetText(story_progress::IsFinished(story)
                                    ? "История пройдена до конца. Спасибо, что были с нами!"
                                    : "Новая серия скоро выйдет");
        _constructObject->SetActive(true);
        _buttonPlay->SetInteractable(false);
    } else {
        LoadDescripton();
        _constructObject->SetActive(false);
    }
    _buttonWardrobe->SetInteractable(story.IsOpenMainWardrobe);
    // RestartHistoryMenu::Restart takes its price without looking at the count, so an empty count
    // is held back here.
    _buttonRestart->SetInteractable(Data_Main::Currency_Count > 0);
}

void HistoryOpenObject::LoadCover() {
    const std::string name = "Story_" + std::to_string(_ID) + "/Cover/1";
    // The still cover fills the wait until VideoPrepareComplete swaps in the video's texture.
    _rawImage->SetTexture(BuiltInTexture(name));
    _videoPlayer->SetClip(name, Services().resources->Video(name).value_or(""));
    _videoPlayer->Prepare();
}

void HistoryOpenObject::VideoPrepareComplete(engine::VideoPlayer& player) {
    // The target is created here because it takes its size from the prepared video, and each newly
    // prepared clip gets its own.
    player.SetTargetTexture(engine::RenderTexture::Create(player.Width(), player.Height()));
    player.Play();
    // The video shows where the still picture was, once its first picture has arrived.
    _rawImage->SetTexture(player.TargetTexture());
}

void HistoryOpenObject::LoadButtonStart() {
    // The clock mark shows that playing will cost a clock, which holds until the episode is
    // opened.
    _clockObject->SetActive(!Story(_ID).OpenSeria);
}

void HistoryOpenObject::CreateStatsInfo() {
    for (const auto& child : _statsPanel->Children()) child->Destroy();
    const int count = static_cast<int>(Story(_ID).StatsData.size());
    // Rows are built from the last stat to the first: three stats give positions 2, 1, 0. The
    // count is an int so that p can reach -1 and end the loop.
    for (int p = count - 1; p >= 0; --p) {
        engine::Object& row = _statTemplate(*_statsPanel);
        if (auto* stat = row.Get<StatMenuObject>()) stat->Init(_ID, p);
    }
}

void HistoryOpenObject::SetPercent() {
    _textPercent->SetText(std::to_string(story_progress::Percent(Story(_ID))) + " %");
}

void HistoryOpenObject::LoadSeriaTextInfo() {
    _seriaText->SetText(story_progress::SeriaCaption(Story(_ID)));
    _seasonText->SetText(story_progress::SeasonCaption(Story(_ID)));
}

void HistoryOpenObject::LoadDescripton() {
    _descriptionText->SetText(StoryDescription(_ID, story_progress::DescriptionLine(Story(_ID))));
    // The height is measured from the new text at the label's present width, so the text must be
    // set first.
    _descriptionText->Transform().SetHeight(_descriptionText->PreferredHeight(_descriptionText->Transform().Size().x));
}

void HistoryOpenObject::Run_Click() {
    Data_Main::CurrentStorySelect = _ID;
    Data_Main::HistoryLocalData& story = Story(_ID);
    // An episode is paid for once. With 2 clocks and a closed episode, the first click leaves 1
    // and sets OpenSeria, and later clicks go straight to the scene while it stays set.
    if (!story.OpenSeria) {
        if (Data_Main::Currency_Count <= 0) return;
        Data_Main::Currency_Count = Data_Main::Currency_Count - 1;
        story.OpenSeria = true;
        Events_Manager::OnSaveStatusSeria();
    }
    Events_Manager::OnScene_Change(static_cast<int>(SceneIndex::EpisodeLoading));
}

void HistoryOpenObject::Wardrobe_Click() {
    // Playing and the wardrobe open the same scene, and this flag tells them apart. No clock is
    // taken here.
    Data_Main::IsWardrobeRun = true;
    Data_Main::CurrentStorySelect = _ID;
    Events_Manager::OnScene_Change(static_cast<int>(SceneIndex::EpisodeLoading));
}

void HistoryOpenObject::Restart_Click() {
    // RestartHistoryMenu reads the selected story as soon as it is shown, so the choice is stored
    // before the window opens.
    Data_Main::CurrentStorySelect = _ID;
    if (_restartGameWindow) _restartGameWindow->SetActive(true);
}

void HistoryOpenObject::Close_Click() {
    _videoPlayer->Stop();
    // The parent is the container that Controller_MainMenu::HistoryOpen activates, so hiding it
    // lets the next opening show everything again.
    if (engine::Object* parent = Owner().Parent()) parent->SetActive(false);
}

void StatMenuObject::Init(int numStory, int statPosition) {
    const auto& stats = Story(numStory).StatsData;
    _valueText->SetText(std::to_string(stats.at(static_cast<std::size_t>(statPosition)).Count));
    // Icon names count from 1 while positions count from 0, so position 0 of story 2 uses
    // "Story_2/Stats/1".
    _sprite->SetTexture(
        BuiltInTexture("Story_" + std::to_string(numStory) + "/Stats/" + std::to_string(statPosition + 1)));
}

}  // namespace velmora
