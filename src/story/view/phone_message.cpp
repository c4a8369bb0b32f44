/*
 * Sizes and places one chat bubble around its text and plays its entrance. Initialize picks the
 * side and look, sets the texts, measures them, and passes the resulting height on to the layout
 * so that the list makes room. Appear is separate, so bubbles of a loaded history can stand there
 * at once while a new one pops up.
 */
#include "story/view/phone_message.h"

#include <optional>

#include "platform/text/strings.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/layout_element.h"
#include "story/view/phone_rules.h"

namespace velmora {
namespace {

constexpr float kAppearScale = 0.5f;
// The margin figure covers both sides together, so the text starts half of it in from the left.
constexpr float kTextInset = PhoneBubbleMetrics::kSideMargins / 2;

// Hangs a label from the bubble's top left corner.
void PlaceLabel(ui::Label& label, float top, float width, float height) {
    engine::RectTransform& rect = label.Transform();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    // Heights run upwards from the anchor, so a distance of 10 below the top edge becomes -10.
    rect.SetAnchoredPosition({kTextInset, -top});
    rect.SetSizeDelta({width, height});
}

}  // namespace

PhoneMessage::PhoneMessage(Parts parts)
    : _senderName(parts.senderName),
      _bubble(parts.bubble),
      _bubbleImage(parts.bubbleImage),
      _text(parts.text),
      _leftBubble(std::move(parts.leftBubble)),
      _rightBubble(std::move(parts.rightBubble)) {}

void PhoneMessage::Initialize(std::string_view message, bool isMine, const engine::Object& viewport,
                              std::string_view senderName) {
    _isMine = isMine;
    engine::RectTransform& bubble = _bubble->Transform();
    // One corner serves as both anchors and pivot, so whatever width is set later, the player's
    // bubble stays against the right edge and the others against the left.
    const engine::Vec2 corner = isMine ? engine::Vec2{1, 1} : engine::Vec2{0, 1};
    bubble.SetAnchors(corner, corner);
    bubble.SetPivot(corner);
    bubble.SetAnchoredPosition({0, 0});
    _bubbleImage->SetSprite(isMine ? _rightBubble : _leftBubble);
    _text->SetTextColor(isMine ? rightText : leftText);

    // Both texts must be set before measuring, which follows a fixed order: natural widths, then
    // the shared text width, then the heights at that width, because wrapping decides how tall a
    // text becomes.
    _text->SetText(message);
    // A blank name hides the label and leaves its width and height empty, so it takes no room in
    // the bubble.
    const bool named = !text::IsBlank(senderName);
    _senderName->Owner().SetActive(named);
    if (named) _senderName->SetText(senderName);

    const std::optional<float> nameWidth = named ? std::optional(_senderName->PreferredWidth()) : std::nullopt;
    const float textWidth =
        PhoneTextWidth(viewport.Transform().Size().x, maxWidthPercent, _text->PreferredWidth(), nameWidth);
    const float width = PhoneBubbleWidth(textWidth);
    const std::optional<float> nameHeight =
        named ? std::optional(_senderName->PreferredHeight(textWidth)) : std::nullopt;
    const float textHeight = _text->PreferredHeight(textWidth);
    const float height = PhoneBubbleHeight(textHeight, nameHeight);
    bubble.SetSizeDelta({width, height});

    // `top` runs down the bubble: with a name 20 high, the text starts at the top padding plus 20
    // plus the name gap; without one, right at the padding.
    float top = PhoneBubbleMetrics::kTopPadding;
    if (nameHeight) {
        PlaceLabel(*_senderName, top, textWidth, *nameHeight);
        top += *nameHeight + PhoneBubbleMetrics::kNameGap;
    }
    PlaceLabel(*_text, top, textWidth, textHeight);

    // The bubble asks for both width and height, but the root only for a height, since the bubble
    // sits at one side of its row.
    if (auto* layout = _bubble->Get<ui::LayoutElement>()) layout->SetPreferredSize(width, height);
    if (auto* layout = Get<ui::LayoutElement>()) layout->SetPreferredHeight(height);
    Transform().SetHeight(height);
    ui::layout::RebuildNow(Owner());
}

float PhoneMessage::BubbleWidth() const {
    return _bubble->Transform().Size().x;
}

float PhoneMessage::BubbleHeight() const {
    return _bubble->Transform().Size().y;
}

engine::Tween PhoneMessage::Appear(float seconds) {
    // The tween holds both objects weakly, because PhoneController may clear the list while a
    // bubble is still appearing. The getters then answer with the end value 1 and the setters do
    // nothing.
    auto group = Owner().GetOrAdd<ui::CanvasGroup>().WeakAs<ui::CanvasGroup>();
    auto bubble = _bubble->Weak();
    // Set here rather than left to the tween's first step, so the bubble is not seen at full size
    // before it pops up.
    group->SetAlpha(0);
    _bubble->Transform().SetScale({kAppearScale, kAppearScale});
    engine::Sequence sequence;
    // OutBack carries the scale from one half slightly past 1 before it settles, while the alpha
    // rises over the same time.
    sequence.Append(engine::tween::Vector(
                        [bubble] {
                            return bubble ? bubble->Transform().Scale() : engine::Vec2{1, 1};
                        },
                        [bubble](engine::Vec2 scale) {
                            if (bubble) bubble->Transform().SetScale(scale);
                        },
                        {1, 1}, seconds)
                        .SetEase(engine::Ease::OutBack));
    sequence.Join(engine::tween::Float([group] { return group ? group->Alpha() : 1.0f; },
                                       [group](float alpha) {
                                           if (group) group->SetAlpha(alpha);
                                       },
                                       1, seconds));
    // Handed back for the caller to own; PhoneController hangs the end of its wait on it.
    return sequence.AsTween();
}

}  // namespace velmora
