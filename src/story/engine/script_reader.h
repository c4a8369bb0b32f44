// The episode's interpreter. It runs the script one line at a time and turns each line into requests on the bus,
// which the story views serve and acknowledge with `OperationComplete`; it draws nothing itself and holds no view.
// The story moves on only when the player acts: a tap on the scene, a choice, a typed answer or a closed window.
//
// One player action moves the story once: a line's steps run in one routine, and an action that arrives while a
// routine runs is refused rather than starting a second one beside it. A request that nobody ever answers (the end
// picture, the swipe window) is the last step of its routine, so the routine ends there.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "story/engine/script_line.h"

namespace velmora {

class Data_Seria;
class EpisodeFacts;

class ScriptReader : public engine::Component {
public:
    ScriptReader(engine::Object& testInfoWindow, engine::Object& touchController, engine::Object& endScreen);

    void OperationComplete();
    void NewAction(bool isNextString);
    void SetNewScriptLineNumber(int number);
    void EndWindowVisible();
    void Run_Wardrobe();

    int CurrentLine() const { return _currentScriptLine; }
    // Set once the story cannot go on: a line outside the script, commands that run in a ring, a choice without
    // options. The position saved stays where it was.
    bool IsStopped() const { return _isStopped; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    // Runs the current line, and every command after it, until a line starts a routine.
    void GetNewString();
    void StartLine(engine::Routine routine);
    bool IsLineRunning() const;
    void Stop(std::string_view reason);
    void ScriptError(std::string_view reason) const;
    // The script's place for log lines: the current line, or another one being read.
    std::string Place() const;
    std::string Place(int line) const;
    EpisodeFacts Facts() const;
    EpisodeFacts Facts(int line) const;
    void SetTouchZone(bool active);

    // Commands; each moves the current line on (or to its target), or stops the story.
    void Command_Go(const ScriptLine& line);
    void Command_Set_Add_Del_TakeOff(const ScriptLine& line);
    void Command_Save(const ScriptLine& line);
    void Command_Load(const ScriptLine& line);
    int GetCharacterNumber(std::string_view id) const;
    int GetLayerNumber(int character, std::string_view name) const;

    // Line routines. Each takes the line it runs by value, so that it never reads a line that has changed since.
    engine::Routine IRun_StandartLine(ScriptLine line);
    engine::Routine IRun_TextChoice(ScriptLine line);
    engine::Routine IRun_ImageChoice(ScriptLine line);
    engine::Routine IRun_WardrobeChoice(ScriptLine line, std::string speaker);
    // A gallery or a wardrobe choice in the swipe window; `portrait` is the speaker field of the character dressed,
    // empty for a gallery.
    engine::Routine ISwipeChoice(ScriptLine line, std::string portrait);
    // What a line that opens a window of its own does first: the phone and a phone choice's buttons go, and a story
    // resumed on it shows the scene it stands in.
    engine::Routine IPrepareWindowLine();
    engine::Routine IRun_QuestionMessage(ScriptLine line);
    engine::Routine IRun_EndScreen();
    engine::Routine IRun_Wardrobe();
    // The background and music of the nearest plain line above the current one, for a story resumed on a line that
    // shows neither.
    engine::Routine SearchLastString();
    // Waits at least one frame, then until the request last raised is answered.
    engine::Routine Answer();
    // Closes an open phone, for a line that shows something the phone would cover or take the taps of.
    engine::Routine HideOpenPhone();
    // Takes away the buttons of a choice whose prompt came by phone: no bubble was shown whose hiding would take
    // them with it.
    engine::Routine HidePhoneChoiceButtons();

    // A plain line's reason for being skipped, or nothing when it can run.
    std::optional<std::string> PlainLineError(const ScriptLine& line) const;
    // Why a text choice at `line` cannot be offered, or nothing; `buttons` gets the options that pass their
    // conditions, as their option numbers.
    std::optional<std::string> TextChoiceError(int line, bool isImage, std::vector<int>& buttons) const;
    // The background field resolved through its value-by-condition list.
    std::string BackgroundName(const ScriptLine& line) const;
    // Saves the current line unless it is the one saved.
    void SaveLineIfMoved();
    void SaveLine(int line);
    // The rows that are options of a choice, which look like plain lines but never are.
    void FindOptionRows();

    engine::Ref<engine::Object> _testInfoWindow;
    engine::Ref<engine::Object> _touchController;
    engine::Ref<engine::Object> _endScreen;
    engine::Ref<Data_Seria> _data;
    int _currentScriptLine = 1;
    Script _scriptLines;
    bool _isOperationComplete = false;
    bool _isChoice = false;
    bool _firstLine = false;
    bool _isWardrobeChoice = false;
    bool _isChoiceImage = false;
    std::string _historyID;
    int _season = 0;
    int _seria = 0;
    bool _isPhoneOpen = false;
    // The buttons on screen belong to a choice whose prompt is a phone message.
    bool _isPhoneChoice = false;

    std::string _bundleKey;
    bool _isLoaded = false;
    bool _isStopped = false;
    // A stat or relation was added to since the line last saved: a choice or question then saves its own line, so
    // that a resume does not add it again.
    bool _isAddedSinceSave = false;
    std::set<int> _optionRows;
    engine::Ref<engine::Routine> _lineRoutine;
};

}  // namespace velmora
