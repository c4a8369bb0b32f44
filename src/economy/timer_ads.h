// The restore of the menu's rewarded videos: the first video used starts a restore whose base is the server time of
// that moment, one video comes back for every full hour of server time since the base, a label counts down to the
// next one, and a notification tells the player when all are back.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"

namespace velmora {

namespace ui {
class Label;
}

class Timer_ADS : public engine::Component {
public:
    static constexpr int TIME_RESSURECT = 3600;
    static constexpr int MAX_FOR_RESSURECT = 2;
    // How long a check waits for a fresh server time before it goes on with the last one.
    static constexpr double kTimeRefreshLimitSeconds = 10;

    // `outputText` shows the countdown, and `countdown`, which holds it, is shown while videos are coming back.
    Timer_ADS(ui::Label& outputText, engine::Object& countdown) : _outputText(&outputText), _countdown(&countdown) {}

    void AdsTimerUpdate();
    engine::Routine IAdsTimerUpdate();
    engine::Routine ICheckData(bool isGetTime);

    double Timer() const { return _timer; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPause(bool paused) override;

private:
    void Announce(std::uint64_t fullAt);
    void SetCounter(int adsForWatch);
    void SetLabelVisible(bool visible);

    ui::Label* _outputText;
    engine::Object* _countdown;
    // Seconds to the next video, counted down by frame times; a float would drift by seconds over an hour of frames.
    double _timer = 0;
    bool _firstWatch = true;
    bool _addAds = false;
    // The server time at which the last announcement said the counter would be full; 0 for none.
    std::uint64_t _announcedFullAt = 0;
};

}  // namespace velmora
