/*
 * Plays an episode's script from the stored line on. The first frame loads the script out of the
 * story's bundle and calls GetNewString, which carries out commands in a loop until a row starts a
 * routine. When that routine is over, a NewAction event moves on and calls GetNewString again.
 * They share _currentScriptLine, counted from 1; a jump, an event or the stored story can set it,
 * so it is checked against the script before a row is read. A malformed scene or plain row is
 * logged and skipped, while _isStopped ends the advance.
 */
#include "story/engine/script_reader.h"

#include <algorithm>

#include "content/load_resources.h"
#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/history_data.h"
#include "platform/engine/stage.h"
#include "platform/media/bundle.h"
#include "platform/system/log.h"
#include "platform/text/strings.h"
#include "story/engine/conditions.h"
#include "story/engine/data_seria.h"
#include "story/engine/episode_facts.h"

namespace velmora {

ScriptReader::ScriptReader(engine::Object& testInfoWindow, engine::Object& touchController, engine::Object& endScreen)
    : _testInfoWindow(testInfoWindow.Weak()), _touchController(touchController.Weak()), _endScreen(endScreen.Weak()) {}

void ScriptReader::OnCreate() {
    if (engine::Object* holder = engine::Stage::Get().Find("Data_Seria"))
        if (Data_Seria* data = holder->Get<Data_Seria>()) _data = data->WeakAs<Data_Seria>();
    Subscribe(Events_Manager::OperationComplete, &ScriptReader::OperationComplete);
    Subscribe(Events_Manager::NewAction, &ScriptReader::NewAction);
    Subscribe(Events_Manager::SetNewScriptLineNumber, &ScriptReader::SetNewScriptLineNumber);
    Subscribe(Events_Manager::EndWindowVisible, &ScriptReader::EndWindowVisible);
    Subscribe(Events_Manager::RunLocalWardrobe, &ScriptReader::Run_Wardrobe);
}

void ScriptReader::OnFirstFrame() {
    _firstLine = true;
    SetTouchZone(false);
    if (_testInfoWindow) _testInfoWindow->SetActive(Data_Main::TEST_MODE);
    if (Data_Main::IsWardrobeRun) {
        // The wardrobe alone needs no script: this path loads nothing and does not set _isLoaded,
        // without which NewAction takes no action.
        StartLine(IRun_Wardrobe());
        return;
    }
    // The commands use _data without a test, so the script must not start when it is empty.
    if (!_data) {
        log::Error("The episode has no data holder; no line runs.");
        return;
    }
    const Data_Main::HistoryLocalData& story = Data_Main::CurrentHistory();
    _currentScriptLine = story.CurrentScenarioLine;
    _season = story.CurrentSeason;
    _seria = story.CurrentSeria;
    // The story's record carries the descriptor's id too, for a build whose descriptor cannot be read.
    const auto descriptor = HistoryData::Load(Data_Main::CurrentStorySelect);
    _historyID = text::Lower(descriptor ? descriptor->HistoryID() : story.ID);
    // For the id "Rose", season 1 and seria 2 the key is "rose_1_2".
    _bundleKey = _historyID + "_" + std::to_string(_season) + "_" + std::to_string(_seria);

    const auto bundle = LoadResources::BundleDict.find(_bundleKey);
    if (bundle == LoadResources::BundleDict.end() || !bundle->second) {
        log::Error("Бандл {} не найден. Проверьте, все ли бандлы загружены.", _bundleKey);
        return;
    }
    const media::Asset* asset = bundle->second->FindByFileName("Script.csv");
    const auto text = asset ? bundle->second->Read(*asset) : media::Result<std::string>(media::Error{"none"});
    if (!text) {
        log::Error("Script.csv не найден в бандле {}", _bundleKey);
        return;
    }
    _scriptLines = Script::Parse(*text);
    // Needs the parsed rows. _isLoaded comes after both steps because it opens the way for
    // NewAction.
    FindOptionRows();
    _isLoaded = true;
    GetNewString();
}

void ScriptReader::OperationComplete() {
    _isOperationComplete = true;
}

// Goes on after a finished line: true moves to the next row, false raises the wardrobe event and
// runs the present row again. An action that comes too early is dropped, not kept for later.
void ScriptReader::NewAction(bool isNextString) {
    if (!_isLoaded || _isStopped) return;
    if (IsLineRunning()) {
        log::Warning("{}: an action arrived while the line still runs; it is not taken", Place());
        return;
    }
    SetTouchZone(false);
    _isChoice = false;
    if (isNextString)
        ++_currentScriptLine;
    else
        Events_Manager::OnButtonWardrobeChangeStatus();
    GetNewString();
}

void ScriptReader::SetNewScriptLineNumber(int number) {
    _currentScriptLine = number;
}

void ScriptReader::EndWindowVisible() {
    if (_endScreen) _endScreen->SetActive(true);
}

void ScriptReader::Run_Wardrobe() {
    // The in-story menu's wardrobe acts only while the story waits for a tap on the scene: during a choice or a
    // running line it would run an option row as a plain line and save it.
    if (IsLineRunning() || _isStopped || !_touchController || !_touchController->IsActiveSelf()) {
        log::Warning("The wardrobe opens only while the story waits for a tap");
        Events_Manager::OnButtonWardrobeChangeStatus();
        return;
    }
    // Started as a line, so NewAction is refused until the wardrobe routine ends.
    StartLine(IRun_Wardrobe());
}

// In the switch, continue goes on to another row at once and return hands over to a routine, after
// which NewAction has to call here again.
void ScriptReader::GetNewString() {
    // Far more command steps than any script takes between two shown lines, loops that count included: past that,
    // the commands run in a ring and nothing will ever show.
    const int limit = std::max(100000, 100 * _scriptLines.LineCount());
    // A script of 300 rows gets the limit 100000, one of 2000 rows 200000.
    for (int steps = 0;; ++steps) {
        if (steps > limit) return Stop("commands run in a ring and show nothing");
        if (Data_Main::TEST_MODE) Events_Manager::OnUpdateTestModeInfo(_currentScriptLine);
        if (!_scriptLines.Contains(_currentScriptLine))
            return Stop("line " + std::to_string(_currentScriptLine) + " lies outside the script");
        const ScriptLine& line = _scriptLines.Line(_currentScriptLine);
        log::Info("{} {}", line.Field(0), _currentScriptLine);
        switch (line.Kind()) {
            case LineKind::kGo:
                // Command_Go sets the position itself, so no step follows it.
                Command_Go(line);
                continue;
            case LineKind::kSave:
                Command_Save(line);
                // The step comes after the command because error messages take their place from
                // the current line.
                ++_currentScriptLine;
                continue;
            case LineKind::kLoad:
                Command_Load(line);
                ++_currentScriptLine;
                continue;
            case LineKind::kNotification:
                Events_Manager::OnSetNotification(line.Field(1), line.Field(8));
                ++_currentScriptLine;
                continue;
            case LineKind::kSet:
            case LineKind::kAdd:
            case LineKind::kDel:
            case LineKind::kTakeoff:
                Command_Set_Add_Del_TakeOff(line);
                ++_currentScriptLine;
                continue;
            case LineKind::kScene: {
                // Checked before the events, so a malformed scene saves no art and sets no scene.
                if (const auto error = PlainLineError(line)) {
                    ScriptError(*error);
                    ++_currentScriptLine;
                    continue;
                }
                const std::string art = line.FieldTrimmed(2);
                // The art is saved under the part before the first "_": "forest_2" gives "forest",
                // and a name without one stays whole.
                Events_Manager::OnSaveArt(std::string_view(art).substr(0, art.find('_')));
                Events_Manager::OnSetScene();
                return StartLine(IRun_StandartLine(line));
            }
            case LineKind::kGet:
                return StartLine(IRun_QuestionMessage(line));
            case LineKind::kChoice: {
                // Field 1 selects the form. "text" and "image_3" both run as text choices, the
                // latter with a flag set first, and "image_3,5" runs as an image choice. Anything
                // else is read as "player" or a character id for a wardrobe choice.
                const std::string form = text::Lower(text::Piece(line.Field(1), '_', 0));
                if (form == "text") return StartLine(IRun_TextChoice(line));
                if (form == "image") {
                    const std::string_view field = line.Field(1);
                    const std::string_view numbers = field.substr(std::min(field.size(), field.find('_') + 1));
                    if (text::Split(numbers, ',').size() > 1) return StartLine(IRun_ImageChoice(line));
                    _isChoiceImage = true;
                    return StartLine(IRun_TextChoice(line));
                }
                _isWardrobeChoice = true;
                std::string speaker = "1";
                if (text::Lower(line.Field(1)) != "player") {
                    const int number = GetCharacterNumber(line.FieldTrimmed(1));
                    // Speakers count from 1 and character indexes from 0, so index 2 speaks as
                    // "3".
                    speaker = std::to_string(number + 1);
                }
                return StartLine(IRun_WardrobeChoice(line, std::move(speaker)));
            }
            case LineKind::kEnd:
                return StartLine(IRun_EndScreen());
            case LineKind::kPlain:
                if (const auto error = PlainLineError(line)) {
                    ScriptError(*error);
                    ++_currentScriptLine;
                    continue;
                }
                return StartLine(IRun_StandartLine(line));
        }
    }
}

void ScriptReader::StartLine(engine::Routine routine) {
    _lineRoutine = Start(std::move(routine));
}

bool ScriptReader::IsLineRunning() const {
    return _lineRoutine && IsRunning(_lineRoutine);
}

// Ends the advance, unlike ScriptError: while _isStopped is set, NewAction and Run_Wardrobe both
// turn away.
void ScriptReader::Stop(std::string_view reason) {
    log::Error("{}: {}; the story stops here", Place(), reason);
    _isStopped = true;
    SetTouchZone(false);
}

// Just logs. The position stays, so moving past the bad row is up to the caller.
void ScriptReader::ScriptError(std::string_view reason) const {
    log::Error("{}: {}", Place(), reason);
}

std::string ScriptReader::Place() const {
    return Place(_currentScriptLine);
}

std::string ScriptReader::Place(int line) const {
    return _bundleKey + "/Script.csv:" + std::to_string(line);
}

EpisodeFacts ScriptReader::Facts() const {
    return Facts(_currentScriptLine);
}

EpisodeFacts ScriptReader::Facts(int line) const {
    return EpisodeFacts(*_data, Place(line));
}

void ScriptReader::SetTouchZone(bool active) {
    if (_touchController) _touchController->SetActive(active);
}

// Gives the first error found, or nothing for a usable row. A scene row skips the speaker test,
// since its first field is the command. With 3 characters the speakers 1 to 3 pass, as do "0" and
// an empty speaker.
std::optional<std::string> ScriptReader::PlainLineError(const ScriptLine& line) const {
    if (!line.HasFields(ScriptLine::kPlainFields)) return "a plain line needs nine fields";
    if (line.Kind() == LineKind::kPlain && line.ShowsMessage() && !line.IsNarration()) {
        const auto number = line.SpeakerNumber();
        if (!number) return "the speaker \"" + std::string(line.Speaker()) + "\" is no number";
        if (!_data || *number > static_cast<int>(_data->Characters.size()))
            return "the episode has no character " + std::to_string(*number);
    }
    // These fields may be blank, as ScriptLine then supplies 1 for the emotion and -1 for the
    // sounds. Text that is no number would get the same defaults unnoticed, so it is refused here.
    for (const std::size_t field : {1, 4, 5, 6})
        if (!text::IsBlank(line.Field(field)) && !line.IntegerField(field))
            return "field " + std::to_string(field) + " \"" + std::string(line.Field(field)) + "\" is no number";
    return std::nullopt;
}

std::string ScriptReader::BackgroundName(const ScriptLine& line) const {
    const std::string field = line.FieldTrimmed(2);
    const std::string resolved = text::Trim(GetValueWithChoice(field, Facts()));
    // A result of "-1" means that the field is used as written.
    return resolved == "-1" ? field : resolved;
}

void ScriptReader::SaveLineIfMoved() {
    // A resumed story starts on the stored line, which needs no second save.
    if (_currentScriptLine != Data_Main::CurrentHistory().CurrentScenarioLine) SaveLine(_currentScriptLine);
}

void ScriptReader::SaveLine(int line) {
    _isAddedSinceSave = false;
    Events_Manager::OnSaveScenarioLine(line);
}

// Fills buttons with the numbers of the options on offer, counted from 1, and returns a reason
// when the choice cannot be shown. The list has to come in empty, since entries are appended and
// the last test looks at the whole list.
std::optional<std::string> ScriptReader::TextChoiceError(int line, bool isImage, std::vector<int>& buttons) const {
    const ScriptLine& choice = _scriptLines.Line(line);
    const auto count = choice.IntegerField(2);
    if (!count || *count < 1) return "a choice without any option";
    if (!isImage) {
        // The prompt shows the buttons when its bubble has shown; a prompt that shows nothing would hold them back.
        if (!_scriptLines.Contains(line + 1)) return "the choice has no prompt";
        const ScriptLine& prompt = _scriptLines.Line(line + 1);
        if (prompt.Kind() != LineKind::kPlain || PlainLineError(prompt) || !prompt.ShowsMessage() ||
            text::IsBlank(prompt.Text()))
            return "the prompt of the choice shows no message";
    }
    // For a text choice in row 50 with 3 options the prompt is row 51 and the options are rows 52
    // to 54; an image choice has no prompt and uses rows 51 to 53.
    const int first = isImage ? line + 1 : line + 2;
    if (!_scriptLines.Contains(first + *count - 1)) return "the options of the choice run past the end of the script";
    for (int option = 1; option <= *count; ++option) {
        const int row = first + option - 1;
        const ScriptLine& optionLine = _scriptLines.Line(row);
        // A false condition hides the option without a message. The others keep their numbers:
        // with option 2 of 3 hidden, the list is 1, 3.
        if (!IsCheckCondition(optionLine.Field(2), Facts(row))) continue;
        if (!optionLine.IntegerField(0)) {
            log::Error("{}: option {} has no target line", Place(row), option);
            continue;
        }
        buttons.push_back(option);
    }
    if (buttons.empty()) return "the choice offers no option";
    return std::nullopt;
}

// Collects the rows that belong to a choice as its options. The layout must match TextChoiceError,
// and the test for several images must match GetNewString, or wrong rows are marked.
void ScriptReader::FindOptionRows() {
    _optionRows.clear();
    for (int number = 1; number <= _scriptLines.LineCount(); ++number) {
        const ScriptLine& line = _scriptLines.Line(number);
        if (line.Kind() != LineKind::kChoice) continue;
        const std::string form = text::Lower(text::Piece(line.Field(1), '_', 0));
        const std::string_view field = line.Field(1);
        const bool isGallery = form == "image" && text::Split(field.substr(field.find('_') + 1), ',').size() > 1;
        if ((form != "text" && form != "image") || isGallery) continue;
        // A count that is blank, no number, zero or negative marks no rows.
        const int count = line.IntegerField(2).value_or(0);
        const int first = form == "text" ? number + 2 : number + 1;
        for (int row = first; row < first + count; ++row) _optionRows.insert(row);
    }
}

}  // namespace velmora
