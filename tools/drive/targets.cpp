/*
 * Finds labels and objects on screen by walking the engine's graphics and keeping those that match
 * and can be seen. FindTarget chooses between FindText and FindObject by the first character; both
 * gather Candidates and leave the choice to Best. Tappable then asks the input whether a tap would
 * land, while TextOf and TextsOnScreen make the same walk to read labels. Nothing is kept between
 * calls, so an answer holds only for the moment it was asked.
 */
#include "targets.h"

#include <algorithm>

#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/stage.h"

namespace velmora::drive {
namespace {

constexpr engine::Rect kCanvas{0, 0, 1080, 1920};

struct Candidate {
    Found found;
    int order = 0;
    bool exact = false;
};

// Any visible part is enough: the rectangle, the canvas and the clip, if there is one, must have
// some area in common. What is drawn on top plays no part.
bool OnScreen(const engine::Rect& rect, const engine::DrawState& state) {
    engine::Rect visible = rect.Intersect(kCanvas);
    if (state.clip) visible = visible.Intersect(*state.clip);
    return !visible.IsEmpty();
}

float DistanceToCentre(const engine::Rect& rect) {
    return (rect.Center() - engine::Vec2{540, 960}).Length();
}

std::optional<Found> Best(std::vector<Candidate>& candidates) {
    if (candidates.empty()) return std::nullopt;
    const bool anyExact = std::any_of(candidates.begin(), candidates.end(), [](auto& c) { return c.exact; });
    // Exact matches push out the others before the order is looked at: a label "Play" at order 3
    // beats "Play again" at order 9.
    if (anyExact) std::erase_if(candidates, [](auto& c) { return !c.exact; });
    const auto best = std::max_element(candidates.begin(), candidates.end(), [](auto& a, auto& b) {
        if (a.order != b.order) return a.order < b.order;
        return DistanceToCentre(a.found.rect) > DistanceToCentre(b.found.rect);
    });
    return best->found;
}

std::optional<Found> FindText(const std::string& text) {
    std::vector<Candidate> candidates;
    int order = 0;
    engine::ForEachGraphic([&](engine::Graphic& graphic, const engine::DrawState& state) {
        ++order;
        const std::string_view shown = graphic.ShownText();
        if (shown.empty() || shown.find(text) == std::string_view::npos) return;
        const engine::Rect rect = graphic.CanvasRect();
        const float alpha = state.alpha * graphic.Opacity();
        if (alpha <= 0 || !OnScreen(rect, state)) return;
        candidates.push_back({{rect, alpha}, order, shown == text});
    });
    return Best(candidates);
}

// The alpha of an object: that of its first graphic as drawn, or 1 for an object without one.
std::optional<Found> FindObject(const std::string& name) {
    std::vector<Candidate> candidates;
    int order = 0;
    std::vector<engine::Object*> seen;
    engine::ForEachGraphic([&](engine::Graphic& graphic, const engine::DrawState& state) {
        ++order;
        engine::Object& object = graphic.Owner();
        // The first graphic speaks for its object, even if it is then passed over as transparent
        // or off screen. Two objects with the same name make two candidates.
        if (object.Name() != name || std::find(seen.begin(), seen.end(), &object) != seen.end()) return;
        seen.push_back(&object);
        const engine::Rect rect = graphic.CanvasRect();
        const float alpha = state.alpha * graphic.Opacity();
        if (alpha <= 0 || !OnScreen(rect, state)) return;
        candidates.push_back({{rect, alpha}, order, true});
    });
    if (candidates.empty()) {
        // An object without a graphic of its own, such as a group: its rectangle, if it is active.
        engine::Object* object = engine::Stage::Get().Find(name);
        // Found holds canvas units, so an object in the world is left out.
        if (object && object->IsActive() && !object->IsInWorld())
            candidates.push_back({{object->Transform().WorldRect(), 1}, 0, true});
    }
    return Best(candidates);
}

}  // namespace

// A bare word is taken as a text, so Play and "Play mean the same. The quote is needed for a text
// that begins with @, which would otherwise be looked up as an object.
std::optional<Found> FindTarget(const std::string& target) {
    if (target.starts_with("@")) return FindObject(target.substr(1));
    if (target.starts_with("\"")) return FindText(target.substr(1));
    return FindText(target);
}

std::optional<std::string> TextOf(const std::string& target) {
    // The @ is optional here: @title and title name the same object.
    const std::string name = target.starts_with("@") ? target.substr(1) : target;
    std::optional<std::string> shown;
    engine::ForEachGraphic([&](engine::Graphic& graphic, const engine::DrawState& state) {
        if (graphic.Owner().Name() != name || graphic.ShownText().empty()) return;
        if (state.alpha * graphic.Opacity() <= 0 || !OnScreen(graphic.CanvasRect(), state)) return;
        // A later graphic overwrites an earlier one, so among several labels under one name the
        // last one walked is returned.
        shown = std::string(graphic.ShownText());
    });
    return shown;
}

std::vector<std::string> TextsOnScreen() {
    std::vector<std::pair<float, std::string>> texts;
    engine::ForEachGraphic([&](engine::Graphic& graphic, const engine::DrawState& state) {
        const std::string_view shown = graphic.ShownText();
        if (shown.empty() || state.alpha * graphic.Opacity() <= 0 || !OnScreen(graphic.CanvasRect(), state)) return;
        texts.emplace_back(graphic.CanvasRect().Top(), std::string(shown));
    });
    // With y running up, the larger top comes first: tops of 300, 1800 and 1800 give the two at
    // 1800 in the order walked, then the one at 300.
    std::stable_sort(texts.begin(), texts.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::vector<std::string> result;
    for (auto& [top, text] : texts) result.push_back(std::move(text));
    return result;
}

// Only the centre is tried, so a target with its middle covered counts as not tappable even if an
// edge is free.
std::optional<engine::Vec2> Tappable(std::string_view target) {
    const auto found = FindTarget(std::string(target));
    if (!found || !engine::input::WouldTap(found->Center())) return std::nullopt;
    return found->Center();
}

}  // namespace velmora::drive
