/*
 * Shows, changes and hides the speaker's portrait in answer to bus events. A show request settles
 * the character, emotion and side and asks for a composed picture; when that picture arrives it
 * either replaces the one on screen or slides in. The visible flag chooses between these paths,
 * and it changes when a slide's fade ends, not when the slide starts. Show and hide requests are
 * answered with OperationComplete, at once when nothing has to move, otherwise after the picture
 * or the animation. Wardrobe paging edits the character's record first and then asks for a picture
 * by the same route.
 */
#include "story/view/character_main.h"

#include "core/events_manager.h"
#include "platform/engine/texture.h"
#include "platform/system/log.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "platform/ui/alpha_tween.h"
#include "platform/ui/raw_image.h"
#include "story/engine/data_seria.h"
#include "story/view/portrait_placement.h"

namespace velmora {
namespace {

constexpr std::string_view kTypesLayer = "Types";
constexpr std::string_view kNothingWorn = "Ничего";

int EmotionOf(std::string_view emotion, std::string_view speaker) {
    if (const std::optional<int> number = ParseEmotion(emotion)) return *number;
    log::Error("Portrait \"{}\": no emotion \"{}\"; emotion 1 is shown", speaker, emotion);
    return 1;
}

}  // namespace

void Character_Main::OnCreate() {
    Subscribe(Events_Manager::SetCharacter, &Character_Main::SetCharacter);
    Subscribe(Events_Manager::SetTextureToCharacter, &Character_Main::SetTextureToCharacter);
    Subscribe(Events_Manager::DestroyCharacter, &Character_Main::DestroyCharacter);
    Subscribe(Events_Manager::SwipePositionWardrobeUpdate, &Character_Main::SwipePositionUpdate);
    _leftImage->Transform().SetScale({kPortraitScale, kPortraitScale});
    _rightImage->Transform().SetScale({kPortraitScale, kPortraitScale});
}

// Three outcomes are possible: nothing to draw, which is answered at once; a new emotion for the
// portrait on screen; or a new speaker, whose picture slides in once it is composed. In the last
// two the answer is left to SetTextureToCharacter.
void Character_Main::SetCharacter(std::string_view character, std::string_view emotion) {
    const PortraitRequest request = ParsePortraitRequest(character);
    // An empty optional does not equal 0, so a request without a readable number passes this test
    // and is reported further down, while an explicit 0 ends here silently.
    if (request.character == 0) {
        Events_Manager::OnOperationComplete();
        return;
    }
    if (_characterVisible) {
        // The interpreter hides any other speaker first, so this is the portrait on screen; its side stays.
        episode::Character* shown = Find(_currentCharacter, character);
        const int next = EmotionOf(emotion, character);
        // An unchanged emotion needs no new picture, and as no texture would then arrive to give
        // the answer, it is given here.
        if (shown && next != shown->currentEmotion) {
            shown->currentEmotion = next;
            Events_Manager::OnCreateCharacterImage(_currentCharacter);
        } else {
            Events_Manager::OnOperationComplete();
        }
        return;
    }
    if (!request.character) log::Error("Portrait \"{}\": no character number", character);
    episode::Character* speaker = request.character ? Find(*request.character, character) : nullptr;
    if (!speaker) {
        Events_Manager::OnOperationComplete();
        return;
    }
    // The current character and side are replaced only after the lookup has succeeded, so a failed
    // request leaves the previous ones in place.
    _currentCharacter = *request.character;
    speaker->currentEmotion = EmotionOf(emotion, character);
    currentPosition = request.position;
    _isSwipeMode = request.swipe;
    _alphaVisible = request.invisible ? 0 : 1;
    // The wardrobe window's first page draws the swipe portrait.
    if (_isSwipeMode) speaker->currentEmotion = 1;
    // No picture is requested in these two cases and the visible flag stays false. A swipe
    // portrait gets its picture later, when the wardrobe pages to an item, and then slides in from
    // the side stored above.
    if (_isSwipeMode || _alphaVisible == 0) {
        Events_Manager::OnOperationComplete();
        return;
    }
    Events_Manager::OnCreateCharacterImage(_currentCharacter);
}

// Takes over the composed picture. With a portrait already visible only the texture changes,
// without movement; otherwise the image starts transparent at its hidden place and slides in.
void Character_Main::SetTextureToCharacter(std::shared_ptr<engine::RenderTexture> texture) {
    // This has to come before the visible flag is read. A slide-in still under way is brought to
    // its end and sets the flag, so the new picture is swapped in place instead of sliding in
    // again.
    FinishSlide();
    ui::RawImage& image = ImageAt(currentPosition);
    image.SetTexture(std::move(texture));
    if (_characterVisible) {
        Events_Manager::OnOperationComplete();
        return;
    }
    const episode::Character* speaker = Find(_currentCharacter, "composed picture");
    image.SetAlpha(0);
    // The height is set before the slide because the slide moves x alone. It depends on the
    // speaker's own offset, or on 0 when the speaker cannot be found.
    image.Transform().SetAnchoredPosition(
        {PortraitHiddenX(currentPosition), PortraitY(speaker ? speaker->position_Down : 0)});
    Slide(image, PortraitShownX(currentPosition), _alphaVisible, true);
}

// A portrait that is not visible, or that belongs to the next speaker, needs no animation, so the
// answer is immediate. Otherwise it comes at the end of the slide-out, which also clears the
// visible flag.
void Character_Main::DestroyCharacter(int next) {
    if (!_characterVisible || next == _currentCharacter) {
        Events_Manager::OnOperationComplete();
        return;
    }
    FinishSlide();
    Slide(ImageAt(currentPosition), PortraitHiddenX(currentPosition), 0, false);
}

// Writes the chosen item into the character's record, sends its caption and whether it costs
// something, and then requests a picture drawn from the changed record. An unreadable item number
// or a character without layers ends the call before any of these events is raised.
void Character_Main::SwipePositionUpdate(std::string_view layerName, std::string_view number) {
    episode::Character* character = Find(_currentCharacter, "wardrobe");
    if (!character) return;
    const std::optional<int> item = text::ToInt(text::Trim(number));
    if (!item) {
        log::Error("Wardrobe of \"{}\": no item \"{}\" of {}", character->id, number, layerName);
        return;
    }
    bool isPaid = false;
    if (layerName == kTypesLayer) {
        character->currentType = *item;
        // Items count from 1 and rows from 0. Item 0 gives -1, which wraps to a huge unsigned
        // value, so the range test below fails and the caption is empty.
        const auto row = static_cast<std::size_t>(*item - 1);
        // Only the player has a table of body types; another character's types have no caption.
        if (!character->typesNames.empty() && (*item < 1 || row >= character->typesNames.size()))
            log::Error("Wardrobe of \"{}\": no type {}", character->id, *item);
        Events_Manager::OnSetTextObjectSwipe(
            row < character->typesNames.size() ? text::Piece(character->typesNames[row], ';', 1) : "");
    } else {
        episode::Layer* layer = character->FindLayer(layerName);
        // An unknown layer name falls back on the character's first layer, so the change still
        // lands somewhere.
        if (!layer && !character->layer.empty()) layer = &character->layer.front();
        if (!layer) {
            log::Error("Wardrobe of \"{}\": no layer {}", character->id, layerName);
            return;
        }
        layer->current = *item;
        if (number == "0") {
            Events_Manager::OnSetTextObjectSwipe(kNothingWorn);
        } else if (layer->content && *item >= 1 && static_cast<std::size_t>(*item) <= layer->content->size()) {
            // The condition above keeps the item between 1 and the table's size, so item 1 reads
            // entry 0 and the last item reads the last entry.
            const episode::Content& content = (*layer->content)[static_cast<std::size_t>(*item - 1)];
            isPaid = content.cost > 0;
            Events_Manager::OnSetTextObjectSwipe(content.name);
        } else {
            // Only the player's layers have item tables; another character's items have no caption.
            if (layer->content) log::Error("Wardrobe of \"{}\": no item {} of {}", character->id, *item, layer->name);
            Events_Manager::OnSetTextObjectSwipe("");
        }
    }
    // Both branches meet here. Body types, an empty choice and items without a table entry count
    // as unpaid.
    Events_Manager::OnChangeImageButtonChoice(isPaid);
    Events_Manager::OnCreateCharacterImage(_currentCharacter);
}

ui::RawImage& Character_Main::ImageAt(std::string_view position) const {
    return UsesLeftImage(position) ? *_leftImage : *_rightImage;
}

// Character numbers count from 1, so number 3 is entry 2 of the cast. The pointer leads into the
// episode's vector and would dangle if that vector grew, so callers look it up afresh rather than
// keep it.
episode::Character* Character_Main::Find(int number, std::string_view context) const {
    if (!Data_Seria::Instance) {
        log::Error("Portrait \"{}\": no episode data", context);
        return nullptr;
    }
    std::vector<episode::Character>& cast = Data_Seria::Instance->Characters;
    if (number < 1 || static_cast<std::size_t>(number) > cast.size()) {
        log::Error("Portrait \"{}\": no character {} among {}", context, number, cast.size());
        return nullptr;
    }
    return &cast[static_cast<std::size_t>(number - 1)];
}

// Moves and fades one image with two tweens of equal length. The completion hangs on the fade
// alone, so a slide gives one answer, and the visible flag is set before it so that whoever
// handles the answer sees the new state.
void Character_Main::Slide(ui::RawImage& image, float x, float alpha, bool visibleAfter) {
    ui::RawImage* target = &image;
    _slide = engine::tween::Float([target] { return target->Transform().AnchoredPosition().x; },
                                  [target](float value) {
                                      // The height is read at each step and written back, so the
                                      // tween changes nothing but x.
                                      const engine::Vec2 at = target->Transform().AnchoredPosition();
                                      target->Transform().SetAnchoredPosition({value, at.y});
                                  },
                                  x, kAnimationSeconds);
    _fade = ui::AlphaTween(target, alpha, kAnimationSeconds);
    _fade.OnComplete([this, visibleAfter] {
        _characterVisible = visibleAfter;
        Events_Manager::OnOperationComplete();
    });
    Own(_slide);
    Own(_fade);
}

void Character_Main::FinishSlide() {
    // The movement is ended first, so the image already stands at its final x when the end of the
    // fade sets the flag and sends the answer.
    _slide.Kill(true);
    _fade.Kill(true);
}

}  // namespace velmora
