/*
 * Turns one option of a choice, or a question's done button, into a pressable button and carries
 * out its press. Setup reads the cost text, which decides the price or stat gate, the look of the
 * cost panel and whether the button can be pressed. A press must first win the pick object shared
 * by the buttons of the box; an option then plays its punch, and only at its end is the choice
 * recorded, paid for and saved and the script line moved. A done button skips the punch and raises
 * the event for its kind of question. Creation has to come before setup, since it finds the parts
 * that setup fills.
 */
#include "story/view/choice_button.h"

#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/record.h"
#include "platform/engine/stage.h"
#include "platform/services/snapshot.h"
#include "platform/system/log.h"
#include "platform/text/strings.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "story/engine/data_seria.h"
#include "story/engine/search_functions.h"
#include "story/view/choice_buttons_manager.h"
#include "story/view/choice_cost.h"
#include "story/view/choice_pick.h"
#include "story/view/choice_record.h"
#include "story/view/question_rules.h"
#include "story/view/story_sprites.h"

namespace velmora {
namespace {

// The cost panel is drawn for a button of this width, at twice its size.
constexpr float kCostPanelDesignWidth = 980;
constexpr std::string_view kFeatherIcon = "Sprites/Items/Item_Feather";

// Gives null when the object has too few children or the child has no such component, so a
// template lacking a part leaves a null pointer that users of the part test.
template <class T>
T* ChildPart(const engine::Object& object, std::size_t index) {
    return index < object.Children().size() ? object.Children()[index]->Get<T>() : nullptr;
}

void ScaleSize(engine::Object* object, float scale) {
    if (object) object->Transform().SetSizeDelta(object->Transform().SizeDelta() * scale);
}

// Without a sprite the icon's object is switched off, so the template's own picture does not show
// in its place.
void SetIcon(ui::Image* icon, const std::shared_ptr<const ui::Sprite>& sprite) {
    if (!icon) return;
    if (sprite) icon->SetSprite(*sprite);
    icon->Owner().SetActive(sprite != nullptr);
}

}  // namespace

void ChoiceButton::OnCreate() {
    // The episode data is held weakly and may be gone by the time of a press, so each use tests
    // the reference first.
    if (engine::Object* holder = engine::Stage::Get().Find("Data_Seria"))
        if (Data_Seria* data = holder->Get<Data_Seria>()) _data = data->WeakAs<Data_Seria>();
    _buttonImage = Get<ui::Image>();
    _button = Get<ui::Button>();
    // The press shows itself by its own punch, and a button that cannot be pressed keeps its picture whole.
    if (_button) _button->SetFeedback(ui::Button::Feedback::kNone);
    _buttonText = ChildPart<ui::Label>(Owner(), 0);
    if (Owner().Children().size() > 1) {
        _costPanel = Owner().Children()[1].get();
        _costImage = ChildPart<ui::Image>(*_costPanel, 0);
        _costText = ChildPart<ui::Label>(*_costPanel, 1);
    }
    // Each button hears every delete event and compares the number with its own.
    Subscribe(Events_Manager::DeleteButtonForChoice, &ChoiceButton::DeleteButton);
    // The kind of button is looked up at the press, not here, because Init sets it after creation.
    if (_button) Subscribe(_button->Clicked, [this] { _isDoneButton ? ButtonClick_Question() : ButtonClick(); });
}

// Fills the button from the script's values. No case of the switch returns early, so the closing
// OperationComplete is raised even for a cost that cannot be read.
void ChoiceButton::Init(std::string_view number, std::string_view text, int scriptLine, std::string_view cost) {
    _number = number;
    _scriptLine = scriptLine;
    _isDoneButton = IsDoneButtonId(number);
    const float width = Transform().Size().x;
    SetCostLayout(width);

    const ChoiceCost parsed = ParseChoiceCost(cost, _isDoneButton);
    const OptionId id = SplitOptionId(number);
    switch (parsed.kind) {
        case ChoiceCost::Kind::kFree:
            if (parsed.error) log::Error("Option {}: the price \"{}\" is no number; the option is free", number, cost);
            if (_costPanel) _costPanel->SetActive(false);
            break;
        case ChoiceCost::Kind::kFeathers: {
            _isBuy = true;
            _price = parsed.price;
            if (_data) {
                // An option bought before is offered again at price 0 and no longer counts as a
                // purchase, so a second pick spends nothing.
                const auto bought = _data->BuyningChoices.find(id.choice);
                if (bought != _data->BuyningChoices.end() && IsBoughtOption(bought->second, id.option)) {
                    _isBuy = false;
                    _price = 0;
                }
            }
            // With a price of 20, 15 feathers leave the button unpressable and 20 are enough. A
            // bought option passes through its price of 0.
            _isPressable = _price <= 0 || Data_Main::Feather_Count >= _price;
            if (_costText) _costText->SetText(std::to_string(_price));
            SetIcon(_costImage, BuiltInSprite(kFeatherIcon));
            Events_Manager::OnCurrencyObjectActive("feather");
            break;
        }
        case ChoiceCost::Kind::kStatGate: {
            if (_costText) _costText->SetText(parsed.minimumText);
            const int stat = SearchFunctions::GetStatNumber(parsed.statId);
            if (stat < 0) {
                log::Error("Option {}: no stat named \"{}\"; the option cannot be pressed", number, parsed.statId);
                _isPressable = false;
                SetIcon(_costImage, nullptr);
                break;
            }
            if (!parsed.minimum)
                log::Error("Option {}: the minimum in \"{}\" is no number; it counts as 0", number, cost);
            // Reaching the minimum is enough: a stat of 5 passes a minimum of 5.
            _isPressable = Data_Main::CurrentHistory().StatsData[static_cast<std::size_t>(stat)].Count >=
                           parsed.minimum.value_or(0);
            // Stat indexes start at 0 but their pictures and currency keys at 1, so stat 0 uses
            // "1".
            const std::string key = std::to_string(stat + 1);
            SetIcon(_costImage,
                    BuiltInSprite("Story_" + std::to_string(Data_Main::CurrentStorySelect) + "/Stats/" + key));
            Events_Manager::OnCurrencyObjectActive("stat_" + key);
            break;
        }
        // The button stays pressable by its default. The cost panel remains with an empty label,
        // and the text below is still laid out as for a priced option.
        case ChoiceCost::Kind::kUnknown:
            log::Error("Option {}: the cost \"{}\" names no stat; the option is free", number, cost);
            if (_costText) _costText->SetText("");
            break;
    }

    if (_buttonText) {
        // A priced option's text moves left by the room that its price takes.
        const float textWidth = OptionTextWidth(width, parsed.kind != ChoiceCost::Kind::kFree);
        _buttonText->Transform().SetWidth(textWidth);
        // The shift is half the difference of the two widths. Were they 700 with a price and 900
        // without, the label would move by (700 - 900) / 2 = -100, which keeps its left edge where
        // the wider label has it.
        _buttonText->Transform().SetAnchoredPosition(
            {(textWidth - OptionTextWidth(width, false)) / 2, _buttonText->Transform().AnchoredPosition().y});
        _buttonText->SetText(_data ? SearchFunctions::ChangeNamesCharactersInMessage(text, *_data) : std::string(text));
    }
    // For a done button the cost text carries the type of question instead of a price.
    if (_isDoneButton) _questionType = text::Keyword(cost);
    if (_button) _button->SetInteractable(_isPressable);
    Events_Manager::OnOperationComplete();
}

void ChoiceButton::SetCostLayout(float buttonWidth) {
    if (!_costPanel) return;
    // A button 784 wide gives 784 * 0.5 / 980 = 0.4. The panel, icon and label are scaled by the
    // same factor, so they keep their proportions. The factor multiplies their present sizes, so
    // this must run once per button.
    const float scale = buttonWidth * 0.5f / kCostPanelDesignWidth;
    ScaleSize(_costPanel, scale);
    if (_costImage) ScaleSize(&_costImage->Owner(), scale);
    if (_costText) ScaleSize(&_costText->Owner(), scale);
}

// Free, gated and already bought options pass. The feathers are counted at the time of the call,
// so a balance changed since Init is taken into account.
bool ChoiceButton::CanPay() const {
    return !_isBuy || _price <= Data_Main::Feather_Count;
}

// The countdown calls this directly, so the pressable flag is not looked at here; only the price
// can refuse the press.
void ChoiceButton::ButtonClick() {
    if (_isClicked) return;
    if (!CanPay()) {
        log::Warning("Option {} costs {} feathers and the player has {}; it is not taken", _number, _price,
                     static_cast<int>(Data_Main::Feather_Count));
        return;
    }
    // The price is checked before this, since an option that cannot be paid must not use up the
    // single pick of the whole box.
    if (!_pick || !_pick->Take()) return;
    _isClicked = true;
    // The timer is stopped before the punch, not after it, so the countdown cannot run out while
    // the button is still moving.
    Events_Manager::OnKillChoiceTimer();

    engine::RectTransform* rect = &Transform();
    auto scaleTo = [rect](float scale) {
        return engine::tween::Vector([rect] { return rect->Scale(); }, [rect](engine::Vec2 s) { rect->SetScale(s); },
                                     {scale, scale}, kPressSeconds);
    };
    // The scale goes to 0.95 and back to 1 in 0.1 seconds each, so the pick is recorded about 0.2
    // seconds after the press.
    engine::Sequence press;
    press.Append(scaleTo(kPressScale));
    press.Append(scaleTo(1));
    press.AsTween().OnComplete([this] { Pick(); });
    _press = Own(press.AsTween());
}

void ChoiceButton::Pick() {
    // A script line of -1 marks an option without a target: nothing is recorded, paid or saved,
    // and the story just moves on.
    if (_scriptLine != -1 && _data) {
        const Data_Main::HistoryLocalData& story = Data_Main::CurrentHistory();
        const OptionId id = SplitOptionId(_number);
        const std::string name = ChoiceRecordName(story.CurrentSeason, story.CurrentSeria, id.choice);
        std::vector<episode::Choice>& choices = _data->ChoiceSelected;
        auto record = std::find_if(choices.begin(), choices.end(), [&](const auto& c) { return c.name == name; });
        if (record != choices.end()) {
            record->value = JoinPicks(record->value, id.option);
        } else {
            // The stored record is read only when this session holds none for the choice, so picks
            // saved earlier are joined with the new one rather than replaced.
            const services::Snapshot stored = record::Read(
                record::Episode(record::Slot(story) / "Choices", story.CurrentSeason, story.CurrentSeria) / id.choice);
            choices.push_back(
                {name, stored.Exists() ? JoinPicks(StoredPicks(stored.RawJson()), id.option) : id.option});
            // Adding to the vector may move its elements and invalidate iterators, so the record
            // is found again from the end.
            record = std::prev(choices.end());
        }
        // Payment and the note of the purchase go together; the note is what makes Init offer this
        // option for nothing the next time.
        if (_isBuy) {
            Data_Main::Feather_Count = Data_Main::Feather_Count - _price;
            std::string& bought = _data->BuyningChoices[id.choice];
            bought = JoinPicks(bought, id.option);
        }
        // Saving comes after the record and the balance have changed. The record is named by its
        // index in the list, and the flag tells whether feathers were spent.
        Events_Manager::OnSaveChoice(static_cast<int>(record - choices.begin()), _isBuy);
        // A target line of 40 sets 39. This must precede NewAction, which moves the story on from
        // the line set here.
        Events_Manager::OnSetNewScriptLineNumber(_scriptLine - 1);
    }
    Events_Manager::OnNewAction(true);
    // Cleared last, so a press arriving while the events above are handled is still ignored.
    _isClicked = false;
}

// The clicked flag is not cleared afterwards, so a done button works once. Name and answer
// questions leave the next step to the handlers of their events; an unknown type raises NewAction
// itself so that the story does not stall.
void ChoiceButton::ButtonClick_Question() {
    if (_isClicked || !_isPressable) return;
    if (!_pick || !_pick->Take()) return;
    _isClicked = true;
    switch (QuestionKindOf(_questionType)) {
        case QuestionKind::kName:
            Events_Manager::OnSetNewName();
            break;
        case QuestionKind::kAnswer:
            Events_Manager::OnGetAnswerOfQuestion();
            break;
        case QuestionKind::kUnknown:
            log::Error("Question {}: the type \"{}\" asks for neither a name nor an answer; nothing is kept", _number,
                       _questionType);
            Events_Manager::OnNewAction(true);
            break;
    }
}

void ChoiceButton::DeleteButton(std::string_view number) {
    if (number == _number) Owner().Destroy();
}

}  // namespace velmora
