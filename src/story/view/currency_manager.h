// The panel beside a paid or stat-gated choice that shows the player's feathers and the stats that the choice's
// options ask for. It holds one entry for the feathers and one for each stat of the story, all hidden; the choice
// buttons ask for theirs, and the message window shows and hides the panel with the choice's message.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/tween.h"

namespace velmora {

class Currency_Manager : public engine::Component {
public:
    // Builds the look of one entry under `parent`, as the entry expects it (see CurrencyObject).
    using EntryTemplate = std::function<engine::Object&(engine::Object& parent)>;
    // The panel holds the entries and nothing else, with a canvas group whose alpha is faded.
    Currency_Manager(engine::Object& panel, EntryTemplate entryTemplate)
        : _parent(&panel), _currencyObjectTemplate(std::move(entryTemplate)) {}

    static constexpr float TIME_ANIMATION = 0.1f;
    static constexpr float kPanelWidth = 300;

    void CreateObjects();
    void ObjectActive(std::string_view currencyObjectName);
    void PanelVisible(bool isLeftPosition);
    void PanelHide();
    void ObjectsDeActive();

    const std::map<std::string, int, std::less<>>& Entries() const { return _objectsDictionary; }
    float EntryHeight() const { return _heightObject; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    engine::Object* _parent;
    EntryTemplate _currencyObjectTemplate;
    float _heightObject = 0;
    float _widthObject = 0;
    std::map<std::string, int, std::less<>> _objectsDictionary;
    engine::Tween _fade;
};

}  // namespace velmora
