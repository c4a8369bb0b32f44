// The message window of the play scene. It shows one line at a time as a bubble sized by the number of text lines,
// with the speaker's name on a plate on the speaker's side, and it is the hub of every choice: it keeps the choice's
// parameters and tells the choice buttons when to appear and go. Each `SetMessage` and `DestroyMessage` is answered
// by one `OperationComplete`, from here or, for a choice's message, by the buttons.
//
// A question is another mode of the same window: the prompt on the centre plate, the answer field in the bubble, and
// the choice box's one done button; a name left empty keeps the character's name. The field keeps
// its text from one question to the next, as far as the next question's rules allow it.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/tween.h"

namespace velmora {

class Character_Main;
class Data_Seria;
class SpeakerField;
namespace episode {
struct Character;
}
namespace ui {
class CanvasGroup;
class Image;
class InputField;
class Label;
}  // namespace ui

class Messages_Main : public engine::Component {
public:
    // The window's parts, made by the scene; the component sits on the window itself.
    struct Parts {
        ui::Label* messageText;
        ui::Label* bufferText;  // never shown: text is laid out here first
        ui::Image* messageImage;
        ui::Image* nameImageLeft;
        ui::Label* nameTextLeft;
        ui::Image* nameImageRight;
        ui::Label* nameTextRight;
        ui::Image* nameImageCenter;
        ui::Label* nameTextCenter;
        engine::Object* namePosition;  // carries the plates
        Character_Main* characterMain;
        ui::InputField* inputField;
        engine::Object* screen;  // the whole canvas
        ui::Image* timerImage;
        ui::Label* timerText;
        ui::Image* choiceImage;
        ui::Image* typeMessageL;
        ui::Image* typeMessageR;
        engine::Object* choicePanel;
    };
    explicit Messages_Main(const Parts& parts);

    static constexpr float DIALOG_ANIMATION_SPEED = 0.2f;

    void SetMessage(std::string_view speaker, std::string_view message);
    void DestroyMessage();
    void SetChoiceMessage();
    void SetParametersForChoice(std::string_view parameters);
    // `character` is a 0-based index into the cast; `type` and `message` are the question line's fields.
    void SetQuestionMessage(std::string_view character, std::string_view type, std::string_view message);
    // Each takes the field's text once per question, and only text that the question's rules accept.
    void SetNewName();
    void GetAnswerOfQuestion();

    bool IsMessageVisible() const { return _messageVisibleState; }
    bool IsQuestionMessage() const { return _isQuestionMessage; }
    int LinesCount() const { return _messageLinesCount; }
    float PositionY() const { return _postionMessageY; }

protected:
    void OnCreate() override;

private:
    void SetMessageParameters(std::string_view written, const SpeakerField& field);
    void SetName();
    void CreateMessageWindow(std::string_view message);
    void CreateImageMessageWindow();
    void AdjustChoiceMessagePosition();
    void MessageVisible();
    void MessageHide();
    void SetAllAlpha(float alpha);
    void SetSizeNamesImage();
    void SetSizeTypeImages();
    // The speaker's character, or none for narration and an image message.
    const episode::Character* Speaker() const;
    std::string SpeakerSide() const;
    // The tweens that make up a show or a hide: the same elements fade either way.
    void JoinFades(engine::Sequence& group, float alpha) const;
    episode::Character* QuestionCharacter() const;
    // The text that the done button would take now; empty while there is none.
    std::string TakenAnswer() const;

    engine::Ref<Data_Seria> _data;
    engine::Ref<Character_Main> _characterMain;
    ui::Label* _messageText;
    ui::Label* _bufferText;
    ui::Image* _messageImage;
    ui::Image* _nameImage_Left;
    ui::Label* _nameText_Left;
    ui::Image* _nameImage_Right;
    ui::Label* _nameText_Right;
    ui::Image* _nameImage_Center;
    ui::Label* _nameText_Center;
    engine::Object* _namePosition;
    ui::InputField* _inputField;
    // Fades the whole field, its picture and its text, where a line fades its body text.
    ui::CanvasGroup* _answerFade = nullptr;
    engine::Object* _screen;
    ui::Image* _timerImage;
    ui::Label* _timerText;
    ui::Image* _choiceImage;
    ui::Image* _typeMessageL;
    ui::Image* _typeMessageR;
    engine::Object* _choicePanel;

    int _messageLinesCount = 0;
    bool _messageVisibleState = false;
    std::string _speaker;
    float _postionMessageY = 0;
    float _messageWidth = 0;
    float _messageHeight = 0;
    bool _isChoiceMessage = false;
    bool _isQuestionMessage = false;
    // The question has taken its answer: a second confirmation does nothing.
    bool _isQuestionAnswered = false;
    std::string _questionType;
    std::string _questionCharacter;
    int _timeForChoice = 0;
    bool _isTimerChoice = false;
    bool _isRandomChoiceButtons = false;
    bool _isChoiceImage = false;
    bool _isCurrencyPanelActive = false;
    std::string _choiceImageNumber;
    bool _isPhoneMessage = false;
    int _offsetMessageY = 0;
    engine::Tween _showSequence;
    engine::Tween _hideSequence;
};

}  // namespace velmora
