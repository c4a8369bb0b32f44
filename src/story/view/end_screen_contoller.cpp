/*
 * Sets up the end window in one pass and then runs its two buttons. The video button appears when
 * a video is ready and hides again on each press. The menu button starts the save, and the event
 * for a full bar then leaves the story. Two flags, set in the order saving then leaving and not
 * reset here, let each of these steps happen once.
 */
#include "story/view/end_screen_contoller.h"

#include "core/data_main.h"
#include "core/events_manager.h"
#include "economy/rewarded_ads_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "story/view/end_screen_rows.h"
#include "story/view/stat_end_object.h"
#include "story/view/story_sprites.h"

namespace velmora {
namespace {

constexpr std::string_view kMainMenuButtonPicture = "ButtonChoice1.png";

}  // namespace

bool RewardedVideoIsLoaded() {
    return RewardedAdsManager::AdsIsLoad;
}

EndScreenContoller::EndScreenContoller(Parts parts)
    : _buttonMainMenu(parts.buttonMainMenu),
      _parentForStats(parts.parentForStats),
      _statObjectTemplate(std::move(parts.statObjectTemplate)),
      _sliderSave(parts.sliderSave),
      _buttonADS(parts.buttonADS),
      _isVideoLoaded(std::move(parts.isVideoLoaded)) {}

void EndScreenContoller::OnCreate() {
    Subscribe(Events_Manager::SliderIsFull, &EndScreenContoller::SaveSeriaIsEnd);
    Subscribe(Events_Manager::AdsLoadStatus, &EndScreenContoller::AdsLoadStatus);
    Subscribe(_buttonMainMenu->Clicked, [this] { ExitToMainMenu(); });
    if (auto* image = _buttonMainMenu->Owner().Get<ui::Image>())
        if (auto sprite = MainBundleSprite(kMainMenuButtonPicture)) image->SetSprite(*sprite);
    Subscribe(_buttonADS->Clicked, [this] { AdsClick(); });
    // Hidden before the AdsLoadStatus call below, which may show it at once when a video is
    // already loaded.
    _buttonADS->Owner().SetActive(false);
    _sliderSave->SetActive(false);

    AddStatObjects();
    AdsLoadStatus();
}

void EndScreenContoller::AddStatObjects() {
    const auto& stats = Data_Main::CurrentHistory().StatsData;
    // Sized for the stats plus the feather row.
    _parentForStats->Transform().SetSizeDelta({0, StatsListHeight(static_cast<int>(stats.size()))});
    // Runs from the last stat to the first and puts each new row on top, so stat 0 ends up first.
    // The signed index lets an empty list start at -1 and skip the loop.
    for (int index = static_cast<int>(stats.size()) - 1; index >= 0; --index) {
        StatEndObject& row = _statObjectTemplate(*_parentForStats);
        row.Init(false, index);
        row.Owner().SetAsFirstSibling();
        row.Transform().SetScale({1, 1});
    }
    AddFeatherObject();
}

void EndScreenContoller::AddFeatherObject() {
    StatEndObject& row = _statObjectTemplate(*_parentForStats);
    row.Init(true, 0);
    // Keeps the feathers below the stats.
    row.Owner().SetAsLastSibling();
    row.Transform().SetScale({1, 1});
    _moneyObject = &row;
}

void EndScreenContoller::AdsLoadStatus() {
    // Offered again whenever a video is ready: one closed early, or one that failed, may be tried again.
    if (_isSaving || !_isVideoLoaded() || Data_Main::CurrentHistory().IsEndAdsWatch) return;
    _buttonADS->Owner().SetActive(true);
}

void EndScreenContoller::AdsClick() {
    // A press that arrives after the button was hidden asks for no second video.
    if (!_buttonADS->Owner().IsActiveSelf()) return;
    _buttonADS->Owner().SetActive(false);
    Events_Manager::OnShowRewardAds(true);
}

void EndScreenContoller::ExitToMainMenu() {
    if (_isSaving) return;
    // Set before anything else, so a repeated press returns early and AdsLoadStatus no longer
    // brings the video button back.
    _isSaving = true;
    _sliderSave->SetActive(true);
    _buttonMainMenu->Owner().SetActive(false);
    // A video can no longer be watched for this episode once its save has begun.
    _buttonADS->Owner().SetActive(false);
    // Null until the feather row has been built.
    if (_moneyObject) _moneyObject->Freeze();
    // Raised last: a bar that fills during this call already finds _isSaving set and can leave.
    Events_Manager::OnSaveEndSeria();
}

void EndScreenContoller::SaveSeriaIsEnd() {
    // A full bar counts only after the save was started here, and only the first time.
    if (!_isSaving || _isLeaving) return;
    _isLeaving = true;
    Events_Manager::OnExitGameToMainMenu();
}

}  // namespace velmora
