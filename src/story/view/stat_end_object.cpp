/*
 * Fills one row of the end screen, either once from a stat or repeatedly from the feather count.
 * Init picks the kind of row; a feathers row also subscribes to two events, and both lead back to
 * FeatherUpdate until Freeze stops it.
 */
#include "story/view/stat_end_object.h"

#include <string>

#include "core/data_main.h"
#include "core/events_manager.h"
#include "platform/system/log.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "story/view/end_screen_rows.h"
#include "story/view/story_sprites.h"

namespace velmora {
namespace {

constexpr std::string_view kRowPicture = "stat.png";
constexpr std::string_view kFeatherIcon = "Sprites/Items/Item_Feather";

void SetPicture(ui::Image* image, const std::shared_ptr<const ui::Sprite>& sprite) {
    // A missing picture leaves the image as it was.
    if (image && sprite) image->SetSprite(*sprite);
}

}  // namespace

void StatEndObject::Init(bool isFeatherPanel, int statPosition) {
    _isFeatherPanel = isFeatherPanel;
    SetPicture(Get<ui::Image>(), MainBundleSprite(kRowPicture));
    if (_isFeatherPanel) {
        Subscribe(Events_Manager::SaveEndAdsStatus, &StatEndObject::FeatherUpdate);
        // The video's own feathers arrive just after its flag.
        Subscribe(Events_Manager::FeatherUpdate, &StatEndObject::FeatherUpdate);
        // Fills the row at once, without waiting for the first event.
        FeatherUpdate();
        SetPicture(_sprite, BuiltInSprite(kFeatherIcon));
        _name->SetText("Перья");
        return;
    }
    const auto& stats = Data_Main::CurrentHistory().StatsData;
    // A bad position is logged and leaves the row's icon, name and value untouched.
    if (statPosition < 0 || statPosition >= static_cast<int>(stats.size())) {
        log::Error("The end screen has no stat {} of {}", statPosition + 1, stats.size());
        return;
    }
    const Data_Main::StatData& stat = stats[static_cast<std::size_t>(statPosition)];
    _valueAll = stat.Count;
    _valueSeria = stat.CountSeria;
    _name->SetText(stat.Name);
    // Positions count from 0 and picture names from 1: position 1 in story 1 is "Story_1/Stats/2".
    SetPicture(_sprite, BuiltInSprite("Story_" + std::to_string(Data_Main::CurrentStorySelect) + "/Stats/" +
                                      std::to_string(statPosition + 1)));
    _valueText->SetText(StatValueText(_valueAll, _valueSeria));
}

void StatEndObject::FeatherUpdate() {
    // Both events may still arrive after Freeze, so the test belongs here and not at the
    // subscriptions.
    if (_isFrozen) return;
    // The flag is read afresh each time, because either event can be the one that brings the
    // change.
    const bool watched = Data_Main::CurrentHistory().IsEndAdsWatch;
    _currentCountMoneyAdd = EndFeathersToCome(watched);
    _valueAll = Data_Main::Feather_Count + kEpisodeReward;
    _valueText->SetText(FeatherValueText(Data_Main::Feather_Count, watched));
}

}  // namespace velmora
