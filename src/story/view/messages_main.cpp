/*
 * Shows and hides the story's message window in answer to events. SetMessage settles the speaker,
 * the plate and the size and place of the bubble, then MessageVisible plays the fade-in;
 * DestroyMessage leads to MessageHide, which plays the reverse. The choice events only set flags
 * that these steps read later, so they have to arrive before the SetMessage they belong to. The
 * completion handlers of the two tweens flip _messageVisibleState and tell the script or the
 * choice buttons to go on.
 */
#include "story/view/messages_main.h"

#include "core/data_main.h"
#include "core/events_manager.h"
#include "platform/engine/stage.h"
#include "platform/system/log.h"
#include "platform/text/strings.h"
#include "platform/ui/alpha_tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/sprite.h"
#include "story/engine/data_seria.h"
#include "story/engine/script_line.h"
#include "story/engine/search_functions.h"
#include "story/view/bubble_rules.h"
#include "story/view/character_main.h"
#include "story/view/message_options.h"
#include "story/view/nearest_sprite.h"
#include "story/view/story_sprites.h"

namespace velmora {
namespace {

constexpr std::string_view kNarration = "0";
constexpr std::string_view kImageMessage = "-1";

// The plates are laid out on the screen less a margin, which the plate pictures' places are given against.
constexpr float kScreenMargin = 100;
constexpr float kPlateLayoutWidth = 980;
constexpr float kLeftPlateX = -400;
constexpr float kRightPlateX = 190;
constexpr float kNameLabelHeight = 80;
constexpr float kCallIconSize = 100;
// How far the plates stand below the bubble's top, in pixels of the plate picture.
constexpr float kPlateDrop = 105;
// A character's text sits a little low, under the plate.
constexpr float kSpeakerTextY = -15;
// A character's bubble stands by the portrait: its dialogue height above the portrait's own offset, at the
// portrait's scale, from a base below the middle of the screen.
constexpr float kPortraitScale = 1.2f;
constexpr float kDialogBase = 1250;
// A bubble without a picture of its size is stretched to its text with this margin.
constexpr float kBubbleMargin = 70;
constexpr float kChoiceBottomMargin = 30;
constexpr float kShowRise = 50;
constexpr float kHideDrop = 60;

// Keeps the picture's proportions: a 960 by 480 picture shown 480 wide is 240 high. A picture
// without width gives 0 instead of a division by zero.
float HeightFor(float width, const ui::Sprite& sprite) {
    return sprite.width > 0 ? width * static_cast<float>(sprite.height) / static_cast<float>(sprite.width) : 0;
}

bool IsShown(const ui::Image* image) {
    return image && image->Owner().IsActiveSelf();
}

void Show(engine::Component* component, bool shown) {
    if (component) component->Owner().SetActive(shown);
}

template <class Faded>
engine::Tween Fade(Faded* target, float alpha) {
    return ui::AlphaTween(target, alpha, Messages_Main::DIALOG_ANIMATION_SPEED);
}

}  // namespace

Messages_Main::Messages_Main(const Parts& parts)
    : _messageText(parts.messageText),
      _bufferText(parts.bufferText),
      _messageImage(parts.messageImage),
      _nameImage_Left(parts.nameImageLeft),
      _nameText_Left(parts.nameTextLeft),
      _nameImage_Right(parts.nameImageRight),
      _nameText_Right(parts.nameTextRight),
      _nameImage_Center(parts.nameImageCenter),
      _nameText_Center(parts.nameTextCenter),
      _namePosition(parts.namePosition),
      _inputField(parts.inputField),
      _screen(parts.screen),
      _timerImage(parts.timerImage),
      _timerText(parts.timerText),
      _choiceImage(parts.choiceImage),
      _typeMessageL(parts.typeMessageL),
      _typeMessageR(parts.typeMessageR),
      _choicePanel(parts.choicePanel) {
    // The one optional part here: without it SpeakerSide answers "l" for everyone.
    if (parts.characterMain) _characterMain = parts.characterMain->WeakAs<Character_Main>();
}

// The window's parts must exist by now, since they are used here without a test. The episode data
// is looked up by object name; without it Speaker finds nobody, and numbered speakers are shown as
// narration.
void Messages_Main::OnCreate() {
    Subscribe(Events_Manager::SetMessage, &Messages_Main::SetMessage);
    Subscribe(Events_Manager::DestroyMessage, &Messages_Main::DestroyMessage);
    Subscribe(Events_Manager::SetChoiceMessage, &Messages_Main::SetChoiceMessage);
    Subscribe(Events_Manager::SetParametersForChoice, &Messages_Main::SetParametersForChoice);
    Subscribe(Events_Manager::SetQuestionMessage, &Messages_Main::SetQuestionMessage);
    Subscribe(Events_Manager::SetNewName, &Messages_Main::SetNewName);
    Subscribe(Events_Manager::GetAnswerOfQuestion, &Messages_Main::GetAnswerOfQuestion);
    _answerFade = &_inputField->Owner().GetOrAdd<ui::CanvasGroup>();
    if (engine::Object* holder = engine::Stage::Get().Find("Data_Seria"))
        if (Data_Seria* data = holder->Get<Data_Seria>()) _data = data->WeakAs<Data_Seria>();

    const Data_Main::HistoryLocalData& story = Data_Main::CurrentHistory();
    _messageText->SetTextColor(story.FontColor);
    const engine::Vec2 labelSize{static_cast<float>(story.NameTextWidth), kNameLabelHeight};
    const float labelX = story.NameTextPosition.x, labelY = story.NameTextPosition.y;
    // The left label mirrors the right one: the story gives one x for both, and its sign is turned
    // for the left.
    _nameText_Left->Transform().SetAnchoredPosition({-labelX, labelY});
    _nameText_Right->Transform().SetAnchoredPosition({labelX, labelY});
    _nameText_Center->Transform().SetAnchoredPosition({labelX, labelY});
    for (ui::Label* label : {_nameText_Left, _nameText_Right, _nameText_Center})
        label->Transform().SetSizeDelta(labelSize);
    if (auto sprite = MainBundleSprite("TimerWindow.png")) _timerImage->SetSprite(*sprite);

    // The pictures come from bundles published before the scene opened, so they are at hand already.
    SetSizeNamesImage();
    SetSizeTypeImages();

    // Alpha 0 hides the bubble, its text and the timer's text, which stay active; the parts in the
    // list below are switched off as well, and IsShown later relies on that switch to tell which
    // of them are in use.
    SetAllAlpha(0);
    for (engine::Component* part : std::initializer_list<engine::Component*>{
             _nameImage_Left, _nameText_Left, _nameImage_Right, _nameText_Right, _nameImage_Center, _nameText_Center,
             _typeMessageL, _typeMessageR, _timerImage, _choiceImage, _inputField})
        Show(part, false);
}

// Sizes the plates by the screen's width, so their places scale with it. On a screen 1080 wide the
// layout is 980 and the plates stand at x -400 and 190; on one 1440 wide it is 1340, and they
// stand at about -547 and 260. The centre plate shares the left picture and keeps its own x. A
// plate whose picture is not found keeps its present size.
void Messages_Main::SetSizeNamesImage() {
    const float layoutWidth = _screen->Transform().Size().x - kScreenMargin;
    const float width = layoutWidth * Data_Main::CurrentHistory().NameImageScale;
    const std::pair<ui::Image*, const char*> plates[] = {
        {_nameImage_Left, "NameL.png"}, {_nameImage_Right, "NameR.png"}, {_nameImage_Center, "NameL.png"}};
    for (const auto& [plate, fileName] : plates) {
        const auto sprite = MainBundleSprite(fileName);
        if (!sprite) continue;
        plate->SetSprite(*sprite);
        plate->Transform().SetSizeDelta({width, HeightFor(width, *sprite)});
    }
    auto placeX = [](ui::Image* plate, float x) {
        plate->Transform().SetAnchoredPosition({x, plate->Transform().AnchoredPosition().y});
    };
    placeX(_nameImage_Left, layoutWidth * kLeftPlateX / kPlateLayoutWidth);
    placeX(_nameImage_Right, layoutWidth * kRightPlateX / kPlateLayoutWidth);
}

void Messages_Main::SetSizeTypeImages() {
    const float width = Data_Main::CurrentHistory().TypeMessageImageScale * kCallIconSize;
    const auto sprite = MainBundleSprite("Item_Call.png");
    if (!sprite) return;
    for (ui::Image* icon : {_typeMessageL, _typeMessageR}) {
        icon->SetSprite(*sprite);
        icon->Transform().SetSizeDelta({width, HeightFor(width, *sprite)});
    }
}

// Speaker numbers count from 1, so "1" is the first entry of Characters. Text that gives no
// number, or a number past the end of the cast, gives null, which callers must expect.
const episode::Character* Messages_Main::Speaker() const {
    if (!_data) return nullptr;
    const std::optional<int> number = CharacterNumber(_speaker);
    if (!number || *number > static_cast<int>(_data->Characters.size())) return nullptr;
    return &_data->Characters[static_cast<std::size_t>(*number - 1)];
}

std::string Messages_Main::SpeakerSide() const {
    return _characterMain ? _characterMain->currentPosition : std::string("l");
}

// A line with no speaker or no text is answered with OnOperationComplete at once, or the script
// would wait for a window that never opens. This test comes before the image branch, so an image
// choice needs some text too, although it is not drawn.
void Messages_Main::SetMessage(std::string_view speaker, std::string_view message) {
    _offsetMessageY = 0;
    _isPhoneMessage = false;
    Show(_typeMessageL, false);
    Show(_typeMessageR, false);

    const SpeakerField field(speaker);
    _speaker = field.Speaker();
    if (_speaker.empty() || message.empty()) {
        Events_Manager::OnOperationComplete();
        return;
    }
    if (_speaker != kNarration && _speaker != kImageMessage && !Speaker()) {
        log::Error("Speaker \"{}\" names no character of the episode; the line is shown as narration", _speaker);
        _speaker = kNarration;
    }
    SetMessageParameters(speaker, field);

    // The plate has to be settled before the window is built: CreateMessageWindow swaps the
    // pictures of the plates that are shown, and JoinFades fades only those.
    if (!_messageVisibleState) SetName();
    if (_isChoiceImage)
        CreateImageMessageWindow();
    else
        CreateMessageWindow(message);
}

// Reads the options written along with the speaker. It needs _speaker already settled, because
// narration and image messages get no call icon, though the phone flag still picks their phone
// pictures.
void Messages_Main::SetMessageParameters(std::string_view written, const SpeakerField& field) {
    if (const std::optional<SpeakerField::Offset> position = field.TextPosition()) {
        if (position->dy)
            _offsetMessageY = *position->dy;
        else
            log::Error("Speaker field \"{}\": no offset in \"{}\"", written, position->option);
    }
    if (!field.IsPhoneCall()) return;
    _isPhoneMessage = true;
    // The icon goes on the side away from the speaker: a speaker on "l" gets the right one.
    if (_speaker != kNarration && _speaker != kImageMessage)
        Show(SpeakerSide() == "l" ? _typeMessageR : _typeMessageL, true);
}

// Narration and image messages have no character and so end with every plate hidden.
void Messages_Main::SetName() {
    for (engine::Component* part : std::initializer_list<engine::Component*>{
             _nameImage_Left, _nameText_Left, _nameImage_Right, _nameText_Right, _nameImage_Center, _nameText_Center})
        Show(part, false);
    const episode::Character* character = Speaker();
    if (!character) return;
    const bool left = SpeakerSide() == "l";
    ui::Image* plate = left ? _nameImage_Left : _nameImage_Right;
    ui::Label* label = left ? _nameText_Left : _nameText_Right;
    // currentName counts from 1. A value outside the list leaves the label empty, but the plate is
    // still shown.
    const int name = character->currentName - 1;
    label->SetText(name >= 0 && name < static_cast<int>(character->names.size()) ? character->names[name] : "");
    Show(plate, true);
    Show(label, true);
}

// Lays the text out in the hidden buffer label first, since the bubble's picture and height depend
// on the measured text. The width stays as it is and only the height follows. The visible label
// gets the text later, in MessageVisible.
void Messages_Main::CreateMessageWindow(std::string_view message) {
    const Data_Main::HistoryLocalData& story = Data_Main::CurrentHistory();
    const std::string resolved =
        _data ? SearchFunctions::ChangeNamesCharactersInMessage(message, *_data) : std::string(message);
    _bufferText->SetText(CleanUpMessage(resolved));
    const float textHeight = _bufferText->PreferredHeight();
    _messageLinesCount = _bufferText->LineCount();
    _messageWidth = _messageImage->Transform().Size().x;
    // From here on the count is the number of the bubble picture, which can differ from the lines
    // counted in the label; LinesCount returns this value.
    _messageLinesCount = BubbleLineNumber(_messageLinesCount, textHeight, _messageWidth);

    const bool narration = _speaker == kNarration;
    // An empty side stands for stories whose bubbles look the same on both sides; otherwise the
    // picture is chosen by "C" for narration or by "L" or "R".
    const std::string side = !story.AsymmetricalMessages ? "" : narration ? "C" : text::Upper(SpeakerSide());
    const NumberedSprite bubble =
        NearestMainBundleSprite(_messageLinesCount, [&](int k) { return BubbleSpriteName(side, k, _isPhoneMessage); });
    if (bubble.sprite) _messageImage->SetSprite(*bubble.sprite);
    if (IsShown(_nameImage_Left))
        if (auto sprite = MainBundleSprite(PlateSpriteName('L', _isPhoneMessage))) _nameImage_Left->SetSprite(*sprite);
    if (IsShown(_nameImage_Right))
        if (auto sprite = MainBundleSprite(PlateSpriteName('R', _isPhoneMessage))) _nameImage_Right->SetSprite(*sprite);

    _messageHeight = bubble.sprite ? HeightFor(_messageWidth, *bubble.sprite) : 0;
    // The picture chosen by the rule, or the nearest there is, still holds the whole text: a long line can measure
    // more than the rule's picture was drawn for.
    _messageHeight = std::max(_messageHeight, textHeight + kBubbleMargin);
    _messageImage->Transform().SetHeight(_messageHeight);

    const float bubblePixels = bubble.sprite ? static_cast<float>(bubble.sprite->height) : 0;
    const float platePixels = static_cast<float>(_nameImage_Left->CurrentSprite().height);
    const float plateHeight = _nameImage_Left->Transform().Size().y;
    // NamePositionY and kPlateDrop are given in picture pixels, so each is scaled by shown height
    // over picture height. With a NamePositionY of 40, a 200 pixel bubble shown 300 high adds 60.
    // A missing picture adds nothing, which also avoids dividing by zero.
    const float drop =
        (bubblePixels > 0 ? _messageHeight * static_cast<float>(story.NamePositionY) / bubblePixels : 0) +
        (platePixels > 0 ? plateHeight * kPlateDrop / platePixels : 0);
    _namePosition->Transform().SetAnchoredPosition({0, -drop});
    _messageText->Transform().SetAnchoredPosition({0, narration ? 0 : kSpeakerTextY});

    // Narration is placed at half its own height, so a bubble 300 high gets y 150. For a character
    // with position_Dialog 1500 and position_Down 200, y is 1300 * 1.2 - 1250 = 310. The offset
    // from the speaker field is added to either.
    float y = _messageHeight * 0.5f;
    if (const episode::Character* character = Speaker(); character && !narration)
        y = static_cast<float>(character->position_Dialog - character->position_Down) * kPortraitScale - kDialogBase;
    y += static_cast<float>(_offsetMessageY);
    Transform().SetAnchoredPosition({0, y});
    _postionMessageY = y;
    // Must follow the placing above, because it measures where the choice box really stands.
    AdjustChoiceMessagePosition();

    if (!_messageVisibleState) MessageVisible();
}

// Raises the window when the choice box would reach below the screen's bottom margin. Both edges
// are taken into the parent's space, where the window's own y is counted. With the screen's bottom
// at -960 the lowest allowed edge is -930, so a box ending at -1000 lifts the window by 70.
void Messages_Main::AdjustChoiceMessagePosition() {
    if (!_isChoiceMessage || !_choicePanel || !_choicePanel->IsActive()) return;
    // The layout is rebuilt first, or the box could still be measured at its old size.
    ui::layout::RebuildNow(*_choicePanel);
    const engine::Object* parent = Owner().Parent();
    const engine::Placement space = parent ? parent->Transform().WorldPlacement() : engine::Placement{};
    const float boxBottom = space.Unapply({0, _choicePanel->Transform().WorldRect().y}).y;
    const float screenBottom = space.Unapply({0, _screen->Transform().WorldRect().y}).y;
    const float lowest = screenBottom + kChoiceBottomMargin;
    if (boxBottom >= lowest) return;
    // The stored y moves too, because the show and hide tweens both start from it and would
    // otherwise undo the lift.
    _postionMessageY += lowest - boxBottom;
    Transform().SetAnchoredPosition({0, _postionMessageY});
}

// Image number "2" is looked up as "/Images/2.png". A picture that is not found is logged, and the
// window still opens, so the choice can go on.
void Messages_Main::CreateImageMessageWindow() {
    const std::string path = "/Images/" + _choiceImageNumber + ".png";
    if (auto sprite = Events_Manager::OnSearchSpriteInBundle(path))
        _choiceImage->SetSprite(*sprite);
    else
        log::Error("The image choice has no picture {}", path);
    Show(_choiceImage, true);
    if (!_messageVisibleState) MessageVisible();
}

// Joins the fades to the slide that the caller has just appended, so that they run together. It
// picks the elements by the current flags, which therefore must not be cleared before the hide has
// been built.
void Messages_Main::JoinFades(engine::Sequence& group, float alpha) const {
    for (auto [plate, label] :
         {std::pair{_nameImage_Left, _nameText_Left}, std::pair{_nameImage_Right, _nameText_Right},
          std::pair{_nameImage_Center, _nameText_Center}}) {
        if (!IsShown(plate)) continue;
        group.Join(Fade(plate, alpha));
        group.Join(Fade(label, alpha));
    }
    if (_isTimerChoice) {
        group.Join(Fade(_timerImage, alpha));
        group.Join(Fade(_timerText, alpha));
    }
    if (_isPhoneMessage)
        for (ui::Image* icon : {_typeMessageL, _typeMessageR})
            if (IsShown(icon)) group.Join(Fade(icon, alpha));
    if (_isQuestionMessage) {
        // A question fades its answer field in place of the body text; an image choice fades
        // neither and has its picture in place of the bubble.
        group.Join(Fade(_answerFade, alpha));
    } else if (!_isChoiceImage) {
        group.Join(Fade(_messageText, alpha));
    }
    group.Join(Fade(_isChoiceImage ? _choiceImage : _messageImage, alpha));
}

// Starts the window 50 above its place and lets it sink there while it fades in. The shuffle comes
// first, while the buttons have yet to be called for, and its flag is cleared so that it serves
// one choice only.
void Messages_Main::MessageVisible() {
    _showSequence.Kill();
    if (_isCurrencyPanelActive) Events_Manager::OnCurrencyPanelVisible(IsShown(_nameImage_Right));
    if (_isRandomChoiceButtons) {
        _isRandomChoiceButtons = false;
        Events_Manager::OnShuffleChoiceButtons();
    }
    _messageText->SetText(_bufferText->Text());
    _messageText->SetAlignment(_bufferText->TextStyle().horizontal, _bufferText->TextStyle().vertical);
    Transform().SetAnchoredPosition({0, _postionMessageY + kShowRise});
    SetAllAlpha(0);
    if (_isTimerChoice) {
        Show(_timerImage, true);
        Show(_timerText, true);
    }

    engine::Sequence group;
    engine::RectTransform* window = &Transform();
    group.Append(engine::tween::Vector([window] { return window->AnchoredPosition(); },
                                       [window](engine::Vec2 at) { window->SetAnchoredPosition(at); },
                                       {0, _postionMessageY}, DIALOG_ANIMATION_SPEED)
                     .SetEase(engine::Ease::OutCubic));
    JoinFades(group, 1);
    // An ordinary line is complete once it is fully shown. A choice is not: the buttons are called
    // instead, and the timer starts only now, so the fade takes nothing from the player's time.
    group.AsTween().OnComplete([this] {
        _messageVisibleState = true;
        if (!_isChoiceMessage) {
            Events_Manager::OnOperationComplete();
            return;
        }
        Events_Manager::OnChoiceButtonsVisible();
        if (_isQuestionMessage) _inputField->Activate();
        if (_isTimerChoice) Events_Manager::OnStartChoiceTimer(_timeForChoice);
    });
    _showSequence = Own(group.AsTween());
}

// With no message up there is nothing to fade, so the operation is completed at once. For a choice
// the buttons are told to go as the window starts to hide.
void Messages_Main::DestroyMessage() {
    if (!_messageVisibleState) {
        Events_Manager::OnOperationComplete();
        return;
    }
    if (_isChoiceMessage) Events_Manager::OnChoiceButtonsHide();
    MessageHide();
}

void Messages_Main::MessageHide() {
    _hideSequence.Kill();
    engine::Sequence group;
    engine::RectTransform* window = &Transform();
    group.Append(engine::tween::Vector([window] { return window->AnchoredPosition(); },
                                       [window](engine::Vec2 at) { window->SetAnchoredPosition(at); },
                                       {0, _postionMessageY - kHideDrop}, DIALOG_ANIMATION_SPEED)
                     .SetEase(engine::Ease::InCubic));
    JoinFades(group, 0);
    // The flags are cleared only after the fade, since the hide and its handler still need them.
    // _isChoiceMessage goes last because it decides the answer: OnOperationComplete for a line,
    // OnEndMessageHide for a choice.
    group.AsTween().OnComplete([this] {
        if (_isCurrencyPanelActive) {
            Events_Manager::OnCurrencyPanelHide();
            _isCurrencyPanelActive = false;
        }
        _isChoiceImage = false;
        _messageVisibleState = false;
        _isTimerChoice = false;
        for (engine::Component* part : std::initializer_list<engine::Component*>{_choiceImage, _timerImage, _timerText})
            Show(part, false);
        if (_isQuestionMessage) {
            _inputField->Deactivate();
            Show(_inputField, false);
            _isQuestionMessage = false;
        }
        if (!_isChoiceMessage) {
            Events_Manager::OnOperationComplete();
            return;
        }
        _isChoiceMessage = false;
        Events_Manager::OnEndMessageHide();
    });
    _hideSequence = Own(group.AsTween());
}

// Sets the tints outright, without a tween. The body text keeps the story's font colour and
// changes only in alpha, while the other labels turn white.
void Messages_Main::SetAllAlpha(float alpha) {
    const engine::Color white = engine::kWhite.WithAlpha(alpha);
    for (ui::Image* image : {_nameImage_Left, _nameImage_Right, _nameImage_Center, _timerImage, _typeMessageL,
                             _typeMessageR, _messageImage, _choiceImage})
        image->SetTint(white);
    for (ui::Label* label : {_nameText_Left, _nameText_Right, _nameText_Center, _timerText}) label->SetTextColor(white);
    _messageText->SetTextColor(Data_Main::CurrentHistory().FontColor.WithAlpha(alpha));
    if (_isQuestionMessage) _answerFade->SetAlpha(alpha);
}

void Messages_Main::SetChoiceMessage() {
    _isChoiceMessage = true;
}

// Only ever switches options on, so several calls for one choice add up. MessageVisible clears the
// shuffle, and the end of MessageHide clears the timer, image and currency flags. A time that does
// not read is logged, and the choice gets no timer from it.
void Messages_Main::SetParametersForChoice(std::string_view parameters) {
    const ChoiceParameters parsed = ParseChoiceParameters(parameters);
    if (parsed.badTime) log::Error("Choice parameters \"{}\": no seconds in \"{}\"", parameters, *parsed.badTime);
    if (parsed.timeForChoice) {
        _timeForChoice = *parsed.timeForChoice;
        _isTimerChoice = true;
    }
    if (parsed.isRandom) _isRandomChoiceButtons = true;
    if (parsed.imageNumber) {
        _isChoiceImage = true;
        _choiceImageNumber = *parsed.imageNumber;
    }
    if (parsed.isCurrency) _isCurrencyPanelActive = true;
}

}  // namespace velmora
