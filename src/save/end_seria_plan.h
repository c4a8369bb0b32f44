// What the end of an episode writes, decided from the values of that moment: under the next episode's keys, the
// values with which it will start, which a restart of it goes back to. The save routine issues these writes one
// after another; planning them first takes every value at once, so that nothing read later can change them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/data_main.h"
#include "platform/services/database.h"
#include "platform/services/snapshot.h"
#include "story/engine/episode_records.h"

namespace velmora::end_seria {

struct Episode {
    int season = 0;
    int seria = 0;
    bool operator==(const Episode&) const = default;
};

// The episode after `current`: the next one of its season, or the first of the next season after the season's last.
// There is no upper bound, so a finished story stands in the season after its last.
Episode NextEpisode(Episode current, const std::vector<int>& countSeries);

// `part` ÷ `whole` × `span`, rounded to the nearest integer, ties to the even one; 0 when `whole` is not above 0.
int Share(int part, int whole, int span);

// One write below the slot node, given by its keys; without a value it removes the key.
struct Write {
    std::vector<std::string> keys;
    std::optional<services::DatabaseValue> value;
};

// A write followed by a wait for it; then, maybe, a report of the progress. A step without a write waits only when
// `waits` is set.
struct Step {
    std::optional<Write> write;
    std::optional<int> report;
    bool waits = false;
};

struct Values {
    Episode next;
    std::vector<Data_Main::StatData> stats;
    std::vector<episode::Character> cast;
    bool wardrobeActive = false;
    // The slot node as the snapshot holds it: where it keeps a copy of an earlier run, the copy is overwritten or
    // removed, never left to come back in a restart.
    services::Snapshot slot;
};

// The copies of the stats, the cast, the player's looks, items and gallery and the wardrobe flag, with the progress
// from 0 to 80.
std::vector<Step> PlanCopies(const Values& values);

}  // namespace velmora::end_seria
