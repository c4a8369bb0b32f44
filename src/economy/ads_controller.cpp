/*
 * Keeps a button in step with the remaining ration and with whether an ad is loaded. Events call
 * AdsCountUpdate and AdsLoadStatus, and ApplyStates runs both on the first frame and on resume.
 * The canvas group's pointer is the id of its tweens, so one KillById ends whatever moves its
 * alpha.
 */
#include "economy/ads_controller.h"

#include "core/data_main.h"
#include "core/events_manager.h"
#include "economy/rewarded_ads_manager.h"
#include "platform/ui/alpha_tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"

namespace velmora {
namespace {

constexpr float kFadeInSeconds = 0.2f;

}  // namespace

void ADS_Controller::OnCreate() {
    Subscribe(Events_Manager::AdsCountUpdate, &ADS_Controller::AdsCountUpdate);
    Subscribe(Events_Manager::AdsLoadStatus, &ADS_Controller::AdsLoadStatus);
}

void ADS_Controller::OnFirstFrame() {
    _canvasGroup = &_adsButton->Owner().GetOrAdd<ui::CanvasGroup>();
    ApplyStates();
}

void ADS_Controller::OnPause(bool paused) {
    // A resume before the first frame is skipped; OnFirstFrame applies the states itself.
    if (!paused && _canvasGroup) ApplyStates();
}

void ADS_Controller::OnDestroyed() {
    if (_canvasGroup) engine::tween::KillById(_canvasGroup);
    _clickAction = {};
    _hasClickAction = false;
}

void ADS_Controller::ApplyStates() {
    AdsCountUpdate();
    AdsLoadStatus();
}

void ADS_Controller::AdsCountUpdate() {
    const int available = Data_Main::AdsForWatch;
    // The badge needs exactly 2; at 1 the button works without it, and at 0 it is disabled.
    _ads2Image->SetActive(available == 2);
    _adsButton->SetInteractable(available > 0);
}

void ADS_Controller::AdsLoadStatus() {
    // A notice may arrive between OnCreate and the first frame; ApplyStates catches up on it then.
    if (!_canvasGroup) return;
    if (RewardedAdsManager::AdsIsLoad) {
        // One click action, however many loaded notices come in a row.
        if (!_hasClickAction) {
            _clickAction = _adsButton->Clicked.Subscribe([] { Events_Manager::OnShowRewardAds(false); });
            _hasClickAction = true;
        }
        StopAndFadeIn();
    } else {
        // Dropping the subscription makes a tap do nothing, even while the ration keeps the button
        // interactable.
        _clickAction = {};
        _hasClickAction = false;
        StopPulse();
        StartPulse();
    }
}

// The pulse and the fade in never run together: each ends whatever moves the group's alpha.
void ADS_Controller::StartPulse() {
    engine::tween::KillById(_canvasGroup);
    // Starts at 0.7 and swings to 0.5 and back, half a second each way, until killed.
    _canvasGroup->SetAlpha(_maxAlpha);
    _currentPulseTween = Own(ui::AlphaTween(_canvasGroup, _minAlpha, _pulseDuration)
                                 .SetEase(_pulseEase)
                                 .SetLoops(-1, engine::LoopType::Yoyo)
                                 .SetId(_canvasGroup));
}

void ADS_Controller::StopPulse() {
    if (_currentPulseTween && _currentPulseTween->IsActive()) _currentPulseTween->Kill();
    _currentPulseTween.reset();
}

void ADS_Controller::StopAndFadeIn() {
    StopPulse();
    engine::tween::KillById(_canvasGroup);
    // This tween is not kept in a member; its id is what lets StartPulse and OnDestroyed end it.
    Own(ui::AlphaTween(_canvasGroup, 1, kFadeInSeconds).SetEase(engine::Ease::OutCubic).SetId(_canvasGroup));
}

}  // namespace velmora
