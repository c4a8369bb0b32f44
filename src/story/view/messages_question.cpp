// The question mode of the message window: the prompt on the centre plate, the answer field in the bubble, and what
// the done button takes from the field.
#include <algorithm>

#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/record.h"
#include "platform/services/snapshot.h"
#include "platform/system/log.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "story/engine/data_seria.h"
#include "story/engine/search_functions.h"
#include "story/view/choice_button.h"
#include "story/view/choice_cost.h"
#include "story/view/choice_record.h"
#include "story/view/messages_main.h"
#include "story/view/question_rules.h"
#include "story/view/story_sprites.h"

namespace velmora {
namespace {

// A question's bubble is the three-line one, which holds the field with room around it.
constexpr std::string_view kQuestionBubble = "Message3.png";
constexpr std::string_view kAsymmetricQuestionBubble = "MessageC3.png";

// The prompt keeps clear of the plate's rounded ends.
constexpr float kPromptInset = 40;

void Show(engine::Component* component, bool shown) {
    if (component) component->Owner().SetActive(shown);
}

}  // namespace

void Messages_Main::SetQuestionMessage(std::string_view character, std::string_view type, std::string_view message) {
    _offsetMessageY = 0;
    _isPhoneMessage = false;
    Show(_typeMessageL, false);
    Show(_typeMessageR, false);

    _questionType = type;
    _isQuestionMessage = true;
    _isQuestionAnswered = false;
    _questionCharacter = text::Trim(character);

    for (engine::Component* part :
         std::initializer_list<engine::Component*>{_nameImage_Left, _nameText_Left, _nameImage_Right, _nameText_Right})
        Show(part, false);
    _nameText_Center->SetText(_data ? SearchFunctions::ChangeNamesCharactersInMessage(message, *_data)
                                    : std::string(message));
    // The prompt stands over the middle of the bubble, on a plate centred under it, whatever side the speakers' plates
    // hang from.
    engine::RectTransform& plate = _nameImage_Center->Transform();
    plate.SetPivot({0.5f, plate.Pivot().y});
    plate.SetAnchoredPosition({0, plate.AnchoredPosition().y});
    engine::RectTransform& prompt = _nameText_Center->Transform();
    prompt.SetAnchoredPosition({0, prompt.AnchoredPosition().y});
    prompt.SetSizeDelta({plate.Size().x - kPromptInset, prompt.SizeDelta().y});
    Show(_nameImage_Center, true);
    Show(_nameText_Center, true);

    const bool asymmetric = Data_Main::CurrentHistory().AsymmetricalMessages;
    if (auto bubble = MainBundleSprite(asymmetric ? kAsymmetricQuestionBubble : kQuestionBubble)) {
        _messageImage->SetSprite(*bubble);
        // The window keeps the previous line's place; the bubble takes its own picture's height, so as not to squeeze
        // the field into a one-line bubble.
        _messageWidth = _messageImage->Transform().Size().x;
        if (bubble->width > 0)
            _messageHeight = _messageWidth * static_cast<float>(bubble->height) / static_cast<float>(bubble->width);
        _messageImage->Transform().SetHeight(_messageHeight);
    }
    _bufferText->SetText("");

    const QuestionKind kind = QuestionKindOf(type);
    if (kind == QuestionKind::kUnknown)
        log::Error("Question \"{}\": the type asks for neither a name nor an answer", type);
    const TypingRules rules = TypingRulesFor(kind);
    std::string placeholder;
    if (kind == QuestionKind::kName) {
        const episode::Character* asked = QuestionCharacter();
        if (asked && !asked->names.empty()) placeholder = asked->names.front();
    }
    if (ui::Label* hint = _inputField->Placeholder()) hint->SetText(placeholder);
    _inputField->SetValidation(rules.validation);
    _inputField->SetCharacterLimit(rules.limit);
    _inputField->SetText(KeptText(_inputField->Text(), rules));

    Show(_inputField, true);
    if (!_messageVisibleState) MessageVisible();
}

episode::Character* Messages_Main::QuestionCharacter() const {
    if (!_data) return nullptr;
    const auto index = text::ToInt(_questionCharacter);
    if (!index || *index < 0 || *index >= static_cast<int>(_data->Characters.size())) return nullptr;
    return &_data->Characters[static_cast<std::size_t>(*index)];
}

std::string Messages_Main::TakenAnswer() const {
    return TakenText(_inputField->Text(), QuestionKindOf(_questionType));
}

void Messages_Main::SetNewName() {
    if (!_isQuestionMessage || _isQuestionAnswered) return;
    const std::string name = TakenAnswer();
    _isQuestionAnswered = true;
    _inputField->SetText(name);
    if (name.empty()) {
        // Nothing typed: the character keeps the name it has.
    } else if (episode::Character* character = QuestionCharacter()) {
        if (character->names.empty())
            character->names.push_back(name);
        else
            character->names.front() = name;
        character->isNewName = true;
        Events_Manager::OnSaveNewName(*text::ToInt(_questionCharacter));
    } else {
        log::Error("Question \"{}\": character {} is not in the cast; the name is not kept", _questionType,
                   _questionCharacter);
    }
    Events_Manager::OnNewAction(true);
}

void Messages_Main::GetAnswerOfQuestion() {
    if (!_isQuestionMessage || _isQuestionAnswered || !_data) return;
    const std::string answer = TakenAnswer();
    _isQuestionAnswered = true;
    _inputField->SetText(answer);

    const Data_Main::HistoryLocalData& story = Data_Main::CurrentHistory();
    const std::string id = QuestionId(_questionType);
    const std::string name = ChoiceRecordName(story.CurrentSeason, story.CurrentSeria, id);
    std::vector<episode::Choice>& answers = _data->QuestionSelected;
    auto record = std::find_if(answers.begin(), answers.end(), [&](const auto& a) { return a.name == name; });
    // An answer may be empty and still counts as one: the history always gains a "-" and the answer, so that its
    // parts count the answers given.
    if (record != answers.end()) {
        record->value += "-" + answer;
    } else {
        const services::Snapshot stored = record::Read(
            record::Episode(record::Slot(story) / "Questions", story.CurrentSeason, story.CurrentSeria) / id);
        answers.push_back({name, stored.Exists() ? StoredPicks(stored.RawJson()) + "-" + answer : answer});
        record = std::prev(answers.end());
    }
    Events_Manager::OnSaveQuestion(static_cast<int>(record - answers.begin()));
    Events_Manager::OnNewAction(true);
}

}  // namespace velmora
