/*
 * Fills one entry from its type text, whose part before "_" chooses between feathers and a stat.
 * Init sets the type and loads the icon and number; later value events refresh the number alone.
 * The parts are looked up on creation and may be missing, so each use checks for null.
 */
#include "story/view/currency_object.h"

#include "core/data_main.h"
#include "core/events_manager.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "story/view/story_sprites.h"

namespace velmora {
namespace {

constexpr std::string_view kFeatherIcon = "Sprites/Items/Item_Feather";

template <class T>
T* ChildPart(const engine::Object& object, std::size_t index) {
    // A missing child gives null instead of reading past the end.
    return index < object.Children().size() ? object.Children()[index]->Get<T>() : nullptr;
}

void KeepOnBaseline(engine::Component* part) {
    // Sets y to 0 and keeps x, so icon and number share one height.
    if (!part) return;
    engine::RectTransform& rect = part->Transform();
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, 0});
}

}  // namespace

void CurrencyObject::OnCreate() {
    _frame = Get<ui::Image>();
    _image = ChildPart<ui::Image>(Owner(), 0);
    _value = ChildPart<ui::Label>(Owner(), 1);
    Subscribe(Events_Manager::CurrencyValuesUpdate, &CurrencyObject::UpdateValue);
}

void CurrencyObject::Init(std::string_view type) {
    _type = type;
    // Done first, while the frame already has the sprite that its creator gave it.
    if (_frame) AlignPivotWithSprite(*_frame);
    UpdateValue(true);
    KeepOnBaseline(_image);
    KeepOnBaseline(_value);
}

void CurrencyObject::UpdateValue(bool isFirst) {
    const std::string kind(text::Piece(_type, '_', 0));
    if (kind == "feather") {
        if (isFirst && _image)
            if (auto icon = BuiltInSprite(kFeatherIcon)) _image->SetSprite(*icon);
        if (_value) _value->SetText(std::to_string(static_cast<int>(Data_Main::Feather_Count)));
    } else if (kind == "stat") {
        const std::string number(text::Piece(_type, '_', 1));
        const auto stat = text::ToInt(number);
        const auto& stats = Data_Main::CurrentHistory().StatsData;
        // Stat numbers are 1-based: with three stats 1 to 3 pass, and 0, 4 or text that is no
        // number leaves the entry as it was.
        if (!stat || *stat < 1 || *stat > static_cast<int>(stats.size())) return;
        if (isFirst && _image)
            if (auto icon =
                    BuiltInSprite("Story_" + std::to_string(Data_Main::CurrentStorySelect) + "/Stats/" + number))
                _image->SetSprite(*icon);
        // The number in the type is one above the index, so "stat_1" reads element 0.
        if (_value) _value->SetText(std::to_string(stats[static_cast<std::size_t>(*stat - 1)].Count));
    }
}

void CurrencyObject::AlignPivotWithSprite(ui::Image& image) {
    if (!image.HasSprite()) return;
    engine::RectTransform& rect = image.Transform();
    const engine::Vec2 size = rect.Size();
    // Read before SetPivot, since the shift below needs the old value.
    const engine::Vec2 before = rect.Pivot();
    const engine::Vec2 after = image.CurrentSprite().pivot;
    rect.SetPivot(after);
    // Moving the pivot alone would shift the picture. For a width of 100 and a pivot x going from
    // 0.5 to 0, the position moves by -50 and the left edge stays where it was.
    rect.SetAnchoredPosition(rect.AnchoredPosition() -
                             engine::Vec2{size.x * (before.x - after.x), size.y * (before.y - after.y)});
}

}  // namespace velmora
