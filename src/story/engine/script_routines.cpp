// The routines of the lines that show something. Every step is a request on the bus followed by a wait for its
// answer, from the next frame on, so that each step takes at least one frame.
#include <string>
#include <vector>

#include "core/data_main.h"
#include "core/events_manager.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "story/engine/conditions.h"
#include "story/engine/data_seria.h"
#include "story/engine/episode_facts.h"
#include "story/engine/script_reader.h"
#include "story/engine/track_numbers.h"

namespace velmora {

// Callers lower `_isOperationComplete` before they raise a request, not after: `audio_manager`,
// for one, answers inside the call, and lowering the flag afterwards would wipe out that answer
// and leave this wait without an end.
engine::Routine ScriptReader::Answer() {
    co_await engine::NextFrame{};
    co_await engine::Until([this] { return _isOperationComplete; });
}

engine::Routine ScriptReader::HideOpenPhone() {
    if (!_isPhoneOpen) co_return;
    _isOperationComplete = false;
    Events_Manager::OnHidePhone();
    co_await Answer();
    _isPhoneOpen = false;
}

engine::Routine ScriptReader::HidePhoneChoiceButtons() {
    if (!_isPhoneChoice) co_return;
    _isPhoneChoice = false;
    _isOperationComplete = false;
    Events_Manager::OnChoiceButtonsHide();
    Events_Manager::OnEndMessageHide();
    co_await Answer();
}

// Clears what the last line left, then sets sound and background, and only then shows the speaker
// and text. As the prompt of a text choice it runs with `_isChoice` set by `IRun_TextChoice`,
// which has already taken away the old bubble. Saving is left out too, since a resume on the
// prompt's line would come after the choice line and miss its buttons.
engine::Routine ScriptReader::IRun_StandartLine(ScriptLine line) {
    co_await HidePhoneChoiceButtons();
    if (!_isChoice) {
        SaveLineIfMoved();
        if (!_isPhoneOpen) {
            _isOperationComplete = false;
            Events_Manager::OnDestroyMessage();
            co_await Answer();
        }
    }
    // `IRun_Wardrobe` leaves `_isWardrobeChoice` set, and the first line after it uses the flag
    // up. A plain line with speaker number 3 normally passes 3, but right after the wardrobe it
    // passes 0; the next such line passes 3 again.
    int next = 0;
    if (_isWardrobeChoice)
        _isWardrobeChoice = false;
    else if (line.Kind() == LineKind::kPlain)
        next = line.SpeakerNumber().value_or(0);
    _isOperationComplete = false;
    Events_Manager::OnDestroyCharacter(next);
    co_await Answer();
    // `audio_manager` answers as soon as it has started a change of track, so the line does not
    // wait out the fades, and asking for the episode track that already plays leaves it alone.
    _isOperationComplete = false;
    Events_Manager::OnSelectAudioSample(line.Music(), "Music");
    co_await Answer();
    _isOperationComplete = false;
    Events_Manager::OnSelectAudioSample(line.LoopSound(), "Sounds");
    co_await Answer();
    _isOperationComplete = false;
    Events_Manager::OnSelectSoundStandart(line.Sound());
    co_await Answer();
    const std::string background = BackgroundName(line);
    _isOperationComplete = false;
    Events_Manager::OnSetBackground(background, line.Position(), line.Effects());
    co_await Answer();

    if (line.Kind() == LineKind::kPlain && line.IsSms()) {
        // Nothing waits for the message itself. The flag keeps a following sms line from asking
        // for a bubble to be destroyed, and this routine from turning the touch zone on.
        _isPhoneOpen = true;
        Events_Manager::OnSmsAddMessage(line.Field(0), line.Field(8), _currentScriptLine);
        if (_isChoice) {
            // A choice asked by phone: its buttons show above the phone, without a bubble of their own.
            _isPhoneChoice = true;
            _isOperationComplete = false;
            Events_Manager::OnChoiceButtonsVisible();
            co_await Answer();
        }
    } else if (line.Kind() == LineKind::kPlain) {
        if (_isPhoneOpen) {
            _isOperationComplete = false;
            Events_Manager::OnHidePhone();
            co_await Answer();
            _isPhoneOpen = false;
        }
        _isOperationComplete = false;
        Events_Manager::OnSetCharacter(line.Field(0), line.Field(1));
        co_await Answer();
        _isOperationComplete = false;
        Events_Manager::OnSetMessage(line.Field(0), line.Field(8));
        co_await Answer();
    }
    _firstLine = false;
    if (!_isChoice && !_isPhoneOpen) SetTouchZone(true);
}

engine::Routine ScriptReader::IRun_TextChoice(ScriptLine line) {
    const int choiceLine = _currentScriptLine;
    const bool isImage = _isChoiceImage;
    const std::string_view field0 = line.Field(0);
    // Keeps what follows the first underscore: "choice_12" gives "12". Without an underscore `npos
    // + 1` wraps to 0 and the whole field is the id.
    const std::string id(field0.substr(std::min(field0.size(), field0.find('_') + 1)));
    // A choice that cannot be offered stops the story before anything is shown or saved.
    std::vector<int> options;
    if (const auto error = TextChoiceError(choiceLine, isImage, options)) {
        _isChoiceImage = false;
        Stop(*error);
        co_return;
    }
    co_await HidePhoneChoiceButtons();
    // An image choice shows no line of its own, so a story resumed on it first shows the scene it stands in. Its
    // picture would lie under an open phone; a text choice's buttons stand above it.
    if (isImage) co_await HideOpenPhone();
    if (isImage && _firstLine) co_await SearchLastString();
    if (_isAddedSinceSave) SaveLine(choiceLine);

    _isOperationComplete = false;
    Events_Manager::OnDestroyMessage();
    co_await Answer();
    _isChoice = true;
    Events_Manager::OnSetChoiceMessage();
    if (!isImage) {
        Events_Manager::OnSetParametersForChoice(line.Field(3));
    } else {
        const std::string_view field1 = line.Field(1);
        const std::string image = text::Trim(field1.substr(std::min(field1.size(), field1.find('_') + 1)));
        const std::string parameters =
            text::IsBlank(line.Field(3)) ? "image_" + image : line.FieldTrimmed(3) + ",image_" + image;
        Events_Manager::OnSetParametersForChoice(parameters);
        _isOperationComplete = false;
        Events_Manager::OnDestroyCharacter(-1);
        co_await Answer();
    }

    for (const int option : options) {
        const ScriptLine optionLine = _scriptLines.Line(isImage ? choiceLine + option : choiceLine + 1 + option);
        const std::string number = id + "_" + std::to_string(option);
        _isOperationComplete = false;
        Events_Manager::OnCreateChoiceButton(number, optionLine.Field(8), optionLine.Field(1),
                                             optionLine.IntegerField(0).value_or(0), true);
        co_await Answer();
    }

    if (!isImage) {
        // The prompt runs as the next line, in a routine of its own; this one ends with the hand-over.
        _currentScriptLine = choiceLine + 1;
        // This routine is still running here, so its reference is dropped before `GetNewString`
        // starts the prompt's. The line number must already be the prompt's, as `GetNewString`
        // runs the current line.
        _lineRoutine = {};
        GetNewString();
        co_return;
    }
    Events_Manager::OnSetMessage("-1", "image");
    _isChoiceImage = false;
}

// The arguments are locals of their own: GCC 12 mishandles temporaries that live across a co_await.
engine::Routine ScriptReader::IRun_ImageChoice(ScriptLine line) {
    const std::string none;
    co_await ISwipeChoice(std::move(line), none);
}

engine::Routine ScriptReader::IRun_WardrobeChoice(ScriptLine line, std::string speaker) {
    // A non-empty portrait is what makes `ISwipeChoice` show a character: speaker "3" becomes
    // "3,swipe".
    const std::string portrait = speaker + ",swipe";
    co_await ISwipeChoice(std::move(line), portrait);
}

engine::Routine ScriptReader::ISwipeChoice(ScriptLine line, std::string portrait) {
    co_await IPrepareWindowLine();
    SaveLineIfMoved();
    _isOperationComplete = false;
    Events_Manager::OnDestroyMessage();
    co_await Answer();
    _isOperationComplete = false;
    Events_Manager::OnDestroyCharacter(-1);
    co_await Answer();
    if (!portrait.empty()) {
        _isOperationComplete = false;
        Events_Manager::OnSetCharacter(portrait, "1");
        co_await Answer();
    }
    _isOperationComplete = false;
    Events_Manager::OnSetSwipeChoiceParameters(line.Fields());
    co_await Answer();
    // The swipe window carries the story on when it closes; it never answers.
    Events_Manager::OnSwipeChoiceVisible(true);
}

// The buttons go before the phone they stand above, and the scene is restored last, once the phone
// no longer covers it.
engine::Routine ScriptReader::IPrepareWindowLine() {
    co_await HidePhoneChoiceButtons();
    co_await HideOpenPhone();
    if (_firstLine) co_await SearchLastString();
}

engine::Routine ScriptReader::IRun_QuestionMessage(ScriptLine line) {
    co_await IPrepareWindowLine();
    if (_isAddedSinceSave) SaveLine(_currentScriptLine);
    _isOperationComplete = false;
    Events_Manager::OnDestroyMessage();
    co_await Answer();
    _isOperationComplete = false;
    Events_Manager::OnDestroyCharacter(0);
    co_await Answer();
    Events_Manager::OnSetChoiceMessage();
    const std::string id = line.FieldTrimmed(1);
    const std::string number = "get_" + std::string(line.Field(1));
    _isOperationComplete = false;
    Events_Manager::OnCreateChoiceButton(number, "Готово", line.Field(2), -1, true);
    co_await Answer();
    const std::string character = std::to_string(GetCharacterNumber(id));
    Events_Manager::OnSetQuestionMessage(character, line.Field(2), line.Field(8));
    // The done button's answer still stands, so this goes on at the next frame.
    co_await Answer();
    // The story now waits for the typed answer; a tap on the scene must not pass over the
    // question.
    SetTouchZone(false);
}

engine::Routine ScriptReader::IRun_EndScreen() {
    // Saved first, without asking whether the line moved, so that leaving during the steps below
    // still finds the episode at its end.
    SaveLine(_currentScriptLine);
    co_await HidePhoneChoiceButtons();
    co_await HideOpenPhone();
    _isOperationComplete = false;
    Events_Manager::OnDestroyMessage();
    co_await Answer();
    _isOperationComplete = false;
    Events_Manager::OnDestroyCharacter(0);
    co_await Answer();
    _isOperationComplete = false;
    Events_Manager::OnSelectAudioSample(kLoadingMusicTrack, "Music");
    co_await Answer();
    _isOperationComplete = false;
    // -1 fades out a looping sound and stops it; with none playing the request is still answered,
    // so the wait ends.
    Events_Manager::OnSelectAudioSample(-1, "Sounds");
    co_await Answer();
    // The end picture is never answered: the end screen takes over from the background view.
    Events_Manager::OnSetBackground("EndScreen", "c", "");
}

// Follows the steps of `ISwipeChoice` with fixed values instead of a line's fields, adds the
// wardrobe's own music and picture, and saves nothing, so the saved position stays where it was.
engine::Routine ScriptReader::IRun_Wardrobe() {
    co_await HidePhoneChoiceButtons();
    co_await HideOpenPhone();
    _isWardrobeChoice = true;
    SetTouchZone(false);
    _isOperationComplete = false;
    Events_Manager::OnDestroyMessage();
    co_await Answer();
    _isOperationComplete = false;
    Events_Manager::OnDestroyCharacter(-1);
    co_await Answer();
    _isOperationComplete = false;
    Events_Manager::OnSelectAudioSample(kWardrobeMusicTrack, "Music");
    co_await Answer();
    const std::string picture = Data_Main::CurrentHistory().WardrobeImageFileName;
    _isOperationComplete = false;
    Events_Manager::OnSetBackground(picture, "c", "");
    co_await Answer();
    _isOperationComplete = false;
    Events_Manager::OnSetCharacter("1,swipe", "1");
    co_await Answer();
    const std::vector<std::string> parameters{"wardrobe", ""};
    _isOperationComplete = false;
    Events_Manager::OnSetSwipeChoiceParameters(parameters);
    co_await Answer();
    Events_Manager::OnSwipeChoiceVisible(true);
}

engine::Routine ScriptReader::SearchLastString() {
    for (int number = _currentScriptLine; number >= 2; --number) {
        if (!_scriptLines.Contains(number) || _optionRows.contains(number)) continue;
        const ScriptLine& candidate = _scriptLines.Line(number);
        const std::string_view field0 = candidate.Field(0);
        if (!text::IsBlank(field0) && !text::ToInt(text::Piece(field0, ',', 0))) continue;
        // A copy, because the waits below span frames in which the script's own line might change.
        const ScriptLine line = candidate;
        const std::string background = BackgroundName(line);
        _isOperationComplete = false;
        Events_Manager::OnSetBackground(background, line.Position(), line.Effects());
        co_await Answer();
        _isOperationComplete = false;
        Events_Manager::OnSelectAudioSample(line.Music(), "Music");
        co_await Answer();
        break;
    }
    // Falls even when no line was found, so the search is not made again.
    _firstLine = false;
}

}  // namespace velmora
