// The look that every scene shares: colours, faces, sizes and the interface's pictures. Scene code names these,
// never bare values.
#pragma once

#include <string_view>

#include "platform/engine/geometry.h"
#include "platform/engine/renderer.h"
#include "platform/typesetting/style.h"

namespace velmora::scenes::theme {

// Channels are fractions from 0 to 1, and the fourth is opacity: 1 is solid.
inline constexpr engine::Color kInk{0.96f, 0.93f, 0.88f, 1};  // text on dark pictures
inline constexpr engine::Color kInkMuted{0.80f, 0.76f, 0.72f, 1};
inline constexpr engine::Color kInkDark{0.13f, 0.11f, 0.22f, 1};  // text on the light cards
// Besides the muted text styles, this tints the pictures of AddIconButton.
inline constexpr engine::Color kInkDarkMuted{0.38f, 0.35f, 0.48f, 1};
// Shared by text and shapes: the Subtitle and Percent styles, the primary button and the fill of
// the progress bar all change with it.
inline constexpr engine::Color kAccent{0.93f, 0.72f, 0.38f, 1};  // gold of the lighthouse
inline constexpr engine::Color kPanel{0.97f, 0.95f, 1.0f, 1};
// AddScrim draws this colour without a sprite, so its opacity alone decides how much stays
// visible: 0.45 lets 55 percent of what lies below show through.
inline constexpr engine::Color kScrim{0.02f, 0.02f, 0.08f, 0.45f};

inline constexpr float kTitleSize = 150;
inline constexpr float kSubtitleSize = 44;
inline constexpr float kCaptionSize = 40;
inline constexpr float kHeadingSize = 64;
// Also the upper end of the auto-size ranges of CardDescription, from 28, and FieldPlaceholder,
// from 26, so it must not fall below 28.
inline constexpr float kBodySize = 40;
// Also the upper end of the range in ButtonCaption, which starts at 28.
inline constexpr float kButtonSize = 46;
inline constexpr float kButtonHeight = 140;

// These names are lookup keys: InterfaceSprite passes them to BuiltInPicture and to SliceBorders.
// They view string literals, so they stay valid for the whole run and may be kept.
inline constexpr std::string_view kPanelSprite = "Interface/Panel";
inline constexpr std::string_view kButtonPrimarySprite = "Interface/ButtonPrimary";
inline constexpr std::string_view kButtonSecondarySprite = "Interface/ButtonSecondary";
inline constexpr std::string_view kFieldSprite = "Interface/Field";
inline constexpr std::string_view kEyeOpenSprite = "Interface/EyeOpen";
inline constexpr std::string_view kEyeClosedSprite = "Interface/EyeClosed";
inline constexpr std::string_view kCloseSprite = "Interface/Close";
inline constexpr std::string_view kCardSprite = "Interface/CardFrame";
inline constexpr std::string_view kMenuBarSprite = "Interface/MenuBar";
// Serves the progress bar too, as both track and fill, there with its borders scaled down.
inline constexpr std::string_view kHeaderPillSprite = "Interface/HeaderPill";
inline constexpr std::string_view kMenuBackdrop = "StartScene/Background";
inline constexpr std::string_view kMenuStoriesIcon = "Interface/MenuStories";
inline constexpr std::string_view kMenuLibraryIcon = "Interface/MenuLibrary";
inline constexpr std::string_view kMenuStoreIcon = "Interface/MenuStore";
inline constexpr std::string_view kMenuAccountIcon = "Interface/MenuAccount";
inline constexpr std::string_view kMenuOptionsIcon = "Interface/MenuOptions";
inline constexpr std::string_view kClockIcon = "Interface/IconClock";
inline constexpr std::string_view kStoryMenuIcon = "Interface/StoryMenu";
inline constexpr std::string_view kFeatherIcon = "Sprites/Items/Item_Feather";
inline constexpr engine::Color kCard{0.10f, 0.10f, 0.22f, 0.92f};
inline constexpr engine::Color kMenuBar{0.07f, 0.07f, 0.17f, 0.96f};
inline constexpr engine::Color kMenuIcon{0.93f, 0.86f, 0.74f, 1};
inline constexpr engine::Color kHeaderPill{0.05f, 0.05f, 0.14f, 0.70f};
inline constexpr engine::Color kMenuShade{0.03f, 0.03f, 0.10f, 0.55f};
inline constexpr std::string_view kShadeSprite = "Interface/Shade";
// White at a quarter opacity, so the unfilled part of a progress bar takes on the colour behind
// it.
inline constexpr engine::Color kTrack{1, 1, 1, 0.25f};
inline constexpr engine::Rect kStoryWindowCoverBand{0, 0.03f, 1, 0.5625f};
// Tints the ground of an input field, on which FieldText writes in dark ink.
inline constexpr engine::Color kField{0.93f, 0.91f, 0.97f, 1};
inline constexpr engine::Color kError{0.78f, 0.20f, 0.25f, 1};
inline constexpr float kFieldHeight = 120;

// The borders of the sliced pictures, in their pixels; zero for the others.
engine::Borders SliceBorders(std::string_view sprite);

// The style functions return by value, so a caller can adjust its copy, for example through
// WithLineHeight, without changing what others get.
typesetting::Style Title();
typesetting::Style Subtitle();
typesetting::Style Caption();
typesetting::Style Heading();
typesetting::Style Body();
typesetting::Style ButtonCaption();
typesetting::Style FieldText();
typesetting::Style FieldPlaceholder();
typesetting::Style ErrorText();
typesetting::Style PageHeading();
typesetting::Style CardDescription();
typesetting::Style Logo();
// AddProgressBar uses this style for its percentage text.
typesetting::Style Counter();
typesetting::Style MenuCaption();
typesetting::Style StatValue();
// Larger than Counter, serif and in the accent colour; AddProgressBar does not use it.
typesetting::Style Percent();
typesetting::Style Description();

}  // namespace velmora::scenes::theme
