/*
 * Builds the panel's entries once on the first frame, then reacts to three events: one turns a
 * named entry on, one fades the panel in and one fades it out. The map from key to child index
 * links a name to its entry, so the order of the panel's children must stay as built. Showing and
 * hiding share one fade, and the end of a hide turns the entries off again for the next choice.
 */
#include "story/view/currency_manager.h"

#include "core/data_main.h"
#include "core/events_manager.h"
#include "platform/ui/alpha_tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "story/view/currency_object.h"
#include "story/view/story_sprites.h"

namespace velmora {

void Currency_Manager::OnCreate() {
    Subscribe(Events_Manager::CurrencyObjectActive, &Currency_Manager::ObjectActive);
    Subscribe(Events_Manager::CurrencyPanelVisible, &Currency_Manager::PanelVisible);
    Subscribe(Events_Manager::CurrencyPanelHide, &Currency_Manager::PanelHide);
}

void Currency_Manager::OnFirstFrame() {
    CreateObjects();
}

void Currency_Manager::CreateObjects() {
    _objectsDictionary.clear();
    _widthObject = _parent->Transform().Size().x;
    const int stats = static_cast<int>(Data_Main::CurrentHistory().StatsData.size());
    const auto frame = BuiltInSprite("Story_" + std::to_string(Data_Main::CurrentStorySelect) + "/Images/StatCurrency");
    // The entries come to life, and hear the value updates, while the panel is active; it stays transparent.
    auto& group = _parent->GetOrAdd<ui::CanvasGroup>();
    group.SetAlpha(0);
    _parent->SetActive(true);
    // A frame of 200 by 100 in a panel 300 wide gives entries 150 high. Without a usable frame the
    // entry is square, which also avoids dividing by zero.
    _heightObject = frame && frame->width > 0
                        ? _widthObject * static_cast<float>(frame->height) / static_cast<float>(frame->width)
                        : _widthObject;
    // Index 0 is the feathers and the stats count from 1, so three stats make four entries and
    // "stat_3" is child 3.
    for (int i = 0; i <= stats; ++i) {
        engine::Object& entry = _currencyObjectTemplate(*_parent);
        if (auto* image = entry.Get<ui::Image>(); image && frame) image->SetSprite(*frame);
        entry.Transform().SetScale({1, 1});
        entry.Transform().SetSizeDelta({_widthObject, _heightObject});
        const std::string key = i == 0 ? std::string("feather") : "stat_" + std::to_string(i);
        entry.GetOrAdd<CurrencyObject>().Init(key);
        entry.SetActive(false);
        _objectsDictionary.emplace(key, i);
    }
    _parent->Transform().SetSizeDelta({kPanelWidth, _heightObject * static_cast<float>(stats + 1)});
    _parent->SetActive(false);
}

void Currency_Manager::ObjectActive(std::string_view currencyObjectName) {
    // Sent before the lookup, so it goes out even for a name that has no entry.
    Events_Manager::OnSetParametersForChoice("currency");
    const auto found = _objectsDictionary.find(currencyObjectName);
    if (found == _objectsDictionary.end()) return;
    const auto& entries = _parent->Children();
    if (found->second < static_cast<int>(entries.size()))
        entries[static_cast<std::size_t>(found->second)]->SetActive(true);
}

void Currency_Manager::PanelVisible(bool isLeftPosition) {
    // Anchors and pivot share this x, which lines the panel up with its parent's left edge at 0
    // and right edge at 1.
    const float x = isLeftPosition ? 0 : 1;
    _parent->Transform().SetAnchors({x, 1}, {x, 1});
    _parent->Transform().SetPivot({x, 0});
    // False refreshes the numbers only; the icons were loaded by Init.
    Events_Manager::OnCurrencyValuesUpdate(false);
    _parent->SetActive(true);
    auto* group = &_parent->GetOrAdd<ui::CanvasGroup>();
    // Both fades drive the same alpha, and a hide left running would switch the panel off at its
    // end.
    _fade.Kill();
    _fade = ui::AlphaTween(group, 1, TIME_ANIMATION);
    Own(_fade);
}

void Currency_Manager::PanelHide() {
    auto* group = &_parent->GetOrAdd<ui::CanvasGroup>();
    _fade.Kill();
    _fade = ui::AlphaTween(group, 0, TIME_ANIMATION);
    // Waits for the fade, so the entries stay in view until the panel is transparent.
    _fade.OnComplete([this] {
        ObjectsDeActive();
        _parent->SetActive(false);
    });
    Own(_fade);
}

void Currency_Manager::ObjectsDeActive() {
    for (const auto& child : _parent->Children()) child->SetActive(false);
}

}  // namespace velmora
