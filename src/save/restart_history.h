// The story restart, in the episode-loading scene: once the episode's bundles are in, it rewinds the story's save to
// the state in which the restart episode began, takes a new snapshot of the player's node, puts back the wardrobe
// flag, the stats and the script line, and hands over to the episode data, which restores the cast from the copies.
#pragma once

#include "platform/engine/component.h"
#include "platform/services/database.h"
#include "platform/system/task.h"

namespace velmora {

class RestartHistory : public engine::Component {
public:
    // Pause before a failed read of the new snapshot is tried again.
    static constexpr float kReadRetrySeconds = 1;

    void RestartStory();

protected:
    void OnCreate() override;

private:
    engine::Routine IRestartStory();
    // Issues `task` as the operation of this step and waits, from the next frame on, until it has ended, however.
    engine::Routine IAwait(Task<> task);

    Task<> _task;
    services::DatabaseReference _dbReference;
};

}  // namespace velmora
