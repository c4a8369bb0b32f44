/*
 * Plans, without writing anything, the steps that copy the current values to the next episode's
 * place in the save. PlanCopies runs the planner's parts in the order of the progress bar, and
 * each appends to one list of steps: a write, a removal, a wait or a progress report. Values at
 * their default are mostly left out, and the slot is looked up to find old copies that must go.
 * NextEpisode and Share are the plain arithmetic for numbering episodes and for progress.
 */
#include "save/end_seria_plan.h"

#include <cstdint>

#include "platform/text/strings.h"

namespace velmora::end_seria {
namespace {

// The share of the progress bar that each part of the save fills, from where it starts.
constexpr int kStatsSpan = 15;
// Each part starts where the one before it ends: 0 + 15 = 15, 15 + 30 = 45, 45 + 25 = 70. The
// images end at 80.
constexpr int kCastStart = 15;
constexpr int kCastSpan = 30;
constexpr int kLayersStart = 45;
constexpr int kLayersSpan = 25;
constexpr int kImagesStart = 70;
constexpr int kImagesSpan = 10;

using Keys = std::vector<std::string>;

std::string Join(const Keys& keys) {
    std::string path;
    for (const std::string& key : keys) path += (path.empty() ? "" : "/") + key;
    return path;
}

// Collects the steps in the order in which its parts are called. It keeps a reference to the
// values, which must outlive it.
class Planner {
public:
    explicit Planner(const Values& values)
        : _values(values),
          _season("Season" + std::to_string(values.next.season)),
          _seria("Seria" + std::to_string(values.next.seria)) {}

    // `keys` with the copy segment put in at `at`.
    Keys Copy(Keys keys, std::size_t at) const {
        // `at` may not exceed the number of keys. For season 1, seria 4, {"Player", "NewName"}
        // with 1 gives Player/Season1/Seria4/NewName.
        keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(at), {_season, _seria});
        return keys;
    }
    // Looks in the slot as it was given, not at the steps planned so far.
    bool Holds(const Keys& keys) const { return _values.slot.HasChild(Join(keys)); }

    void Set(Keys keys, services::DatabaseValue value) { _steps.push_back({Write{std::move(keys), std::move(value)}}); }
    // A value left at its default is not copied, but a copy that an abandoned run left there goes.
    void SetOrForget(Keys keys, bool isSet, services::DatabaseValue value, bool waits = false) {
        // A set value is written; an unset one becomes a write of nothing if the slot holds a
        // copy, else an empty waiting step if `waits` is on, else no step at all.
        if (isSet)
            Set(std::move(keys), std::move(value));
        else if (Holds(keys))
            _steps.push_back({Write{std::move(keys), std::nullopt}});
        else if (waits)
            _steps.push_back({.waits = true});
    }
    // The report goes after the last step, or alone when the part wrote nothing.
    void Report(int value, std::size_t stepsBefore) {
        // `stepsBefore` must be taken before the part's first step, or the report could land on an
        // earlier part's step or add a needless one.
        if (_steps.size() > stepsBefore)
            _steps.back().report = value;
        else
            _steps.push_back({.report = value});
    }

    void Stats();
    void PlayerName();
    void Others();
    void PlayerLooks();
    void Images();

    std::vector<Step> Finish() && { return std::move(_steps); }

private:
    const Values& _values;
    std::string _season;
    std::string _seria;
    std::vector<Step> _steps;
};

void Planner::Stats() {
    const int count = static_cast<int>(_values.stats.size());
    for (int k = 0; k < count; ++k) {
        const Data_Main::StatData& stat = _values.stats[static_cast<std::size_t>(k)];
        const std::size_t before = _steps.size();
        const std::string key = text::Trim(stat.Id);
        // No copy for a total below 1: a restart reads a missing copy as 0.
        SetOrForget(Copy({"Stats", key}, 2), stat.Count >= 1, stat.Count);
        // Stands beside the copies, not inside one, so the key has no season or seria. It is reset
        // only for totals that are copied.
        if (stat.Count >= 1) Set({"Stats", key, "CountSeria"}, 0);
        // Counts from 0, so three stats report 0, 5 and 10, and the 15 is left to the next part.
        Report(Share(k, count, kStatsSpan), before);
    }
}

void Planner::PlayerName() {
    if (_values.cast.empty()) return;
    const episode::Character& player = _values.cast.front();
    const bool typed = player.isNewName && !player.names.empty();
    // The value is worked out even when it is not used, so the check here keeps front() off an
    // empty list.
    SetOrForget(Copy({"Player", "NewName"}, 1), typed, typed ? player.names.front() : std::string());
}

void Planner::Others() {
    // The first of the cast is the player, handled apart. An empty cast gives -1, and the loop
    // does not run.
    const int others = static_cast<int>(_values.cast.size()) - 1;
    for (int c = 1; c <= others; ++c) {
        const episode::Character& member = _values.cast[static_cast<std::size_t>(c)];
        const std::size_t before = _steps.size();
        SetOrForget(Copy({"Relations", member.id, "Friend"}, 2), member.friend_ >= 1, member.friend_);
        SetOrForget(Copy({"Relations", member.id, "Romance"}, 2), member.romance >= 1, member.romance);
        // The copy segment goes right after the member's id: Characters, id, season, seria, then
        // the keys passed to `below`.
        const Keys node{"Characters", member.id};
        auto below = [&](Keys keys) {
            keys.insert(keys.begin(), node.begin(), node.end());
            return Copy(std::move(keys), node.size());
        };
        // Types and names count as set from 2, while the relations and layers count from 1.
        SetOrForget(below({"Types", "Current"}), member.currentType >= 2, member.currentType);
        // Every layer takes one write's time, written or not.
        for (const episode::Layer& layer : member.layer)
            SetOrForget(below({layer.name, "Current"}), layer.current >= 1, layer.current, true);
        SetOrForget(below({"CurrentName"}), member.currentName >= 2, member.currentName);
        const bool typed = member.isNewName && !member.names.empty();
        SetOrForget(below({"NewName"}), typed, typed ? member.names.front() : std::string());
        // Counts from 1, so two members report 30 and 45, the full span.
        Report(Share(c, others, kCastSpan) + kCastStart, before);
    }
}

void Planner::PlayerLooks() {
    if (_values.cast.empty()) return;
    const episode::Character& player = _values.cast.front();
    // Written even at its default, unlike the types of the others; so are the player's layers
    // below.
    Set(Copy({"Player", "Types", "Current"}, 1), player.currentType);
    const int count = static_cast<int>(player.layer.size());
    for (int j = 0; j < count; ++j) {
        const episode::Layer& layer = player.layer[static_cast<std::size_t>(j)];
        const std::size_t before = _steps.size();
        Set(Copy({"Player", layer.name, "Current"}, 1), layer.current);
        if (layer.content) {
            for (const episode::Content& item : *layer.content) {
                Keys keys = Copy({"Player", layer.name}, 1);
                // Pictures drawn per body type file their items under the type worn now.
                if (layer.isTypeDependency) keys.push_back(std::to_string(player.currentType));
                keys.push_back(text::Trim(item.id));
                // An item that is not available gets a 0 only over an existing copy; without one
                // it is left out.
                if (item.available || Holds(keys)) Set(std::move(keys), item.available ? 1 : 0);
            }
        }
        // Four layers report 45, 51, 57 and 64: the shares 6.25, 12.5 and 18.75 round to 6, 12 and
        // 19.
        Report(Share(j, count, kLayersSpan) + kLayersStart, before);
    }
}

void Planner::Images() {
    if (_values.cast.empty() || !_values.cast.front().images) return;
    const std::vector<episode::Content>& images = *_values.cast.front().images;
    const int count = static_cast<int>(images.size());
    for (int m = 0; m < count; ++m) {
        const std::size_t before = _steps.size();
        // A restart takes any copy for an image that was there, whatever it holds.
        SetOrForget(Copy({"Images", text::Trim(images[static_cast<std::size_t>(m)].id)}, 1),
                    images[static_cast<std::size_t>(m)].available, 1);
        // Dividing by one less than the count brings the last image to the full span: three report
        // 70, 75 and 80. A single image divides by zero, which Share answers with 0, so it reports
        // 70.
        Report(Share(m, count - 1, kImagesSpan) + kImagesStart, before);
    }
}

}  // namespace

// With series counts of 10 and 12, season 1 seria 10 leads to season 2 seria 1, and seria 4 to
// seria 5. A season outside the list just goes on to the next seria.
Episode NextEpisode(Episode current, const std::vector<int>& countSeries) {
    // For a season below 1 this wraps to a huge index, so the season is checked before the index
    // is used.
    const std::size_t index = static_cast<std::size_t>(current.season - 1);
    const bool isLast = current.season >= 1 && index < countSeries.size() && current.seria == countSeries[index];
    if (isLast) return {current.season + 1, 1};
    return {current.season, current.seria + 1};
}

// Rounds part * span / whole to the nearest whole number, and halves to the even one: 1 of 2 over
// a span of 15 is 7.5 and gives 8, over 5 it is 2.5 and gives 2.
int Share(int part, int whole, int span) {
    if (whole <= 0) return 0;
    // Widened first, so that the product cannot overflow an int.
    const std::int64_t numerator = static_cast<std::int64_t>(part) * span;
    std::int64_t quotient = numerator / whole;
    // Twice the remainder against the whole compares with a half without leaving integers.
    const std::int64_t twice = 2 * (numerator % whole);
    if (twice > whole || (twice == whole && quotient % 2 != 0)) ++quotient;
    return static_cast<int>(quotient);
}

std::vector<Step> PlanCopies(const Values& values) {
    Planner planner(values);
    planner.Stats();
    planner.PlayerName();
    planner.Others();
    planner.PlayerLooks();
    planner.Images();
    // One key such as "1_5" names the episode here, without the copy segment. It follows all the
    // copies and carries no report.
    planner.Set({"WardrobeActiveSave", std::to_string(values.next.season) + "_" + std::to_string(values.next.seria)},
                values.wardrobeActive);
    // Finish can only be called on a planner given up for good, since it moves the steps out.
    return std::move(planner).Finish();
}

}  // namespace velmora::end_seria
