// How a line of the story becomes a bubble: the text as shown, and which of the bubble pictures, one per number of
// text lines, carries it.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// A lone ellipsis or dash (any one character from U+2000 to U+2FFF) shows as three full stops; in any other text
// two apostrophes show as one double quote. The result is trimmed.
std::string CleanUpMessage(std::string_view text);

// The bubble number k for a text of `lineCount` lines whose measured height is `measuredHeight` in a bubble
// `bubbleWidth` wide. With v the height in hundredths of a bubble 1200 wide, k is the whole part of v plus one while
// the count stays below round(v) + 1 (a half to the even side), else round(v) + 1. Not bounded above: the caller
// falls back on the nearest picture there is.
int BubbleLineNumber(int lineCount, float measuredHeight, float bubbleWidth);

// "Message" + side + k + ("_phone") + ".png"; `side` is empty in stories whose bubbles have no side.
std::string BubbleSpriteName(std::string_view side, int k, bool isPhone);
// "Name" + side + ("_phone") + ".png", side "L" or "R".
std::string PlateSpriteName(char side, bool isPhone);

}  // namespace velmora
