// What the game and velmora-webview say to each other over the view's standard input and output: one JSON object a
// line. A command names itself in "command", an event in "event"; their fields are given beside each name. Both
// programs spell the protocol from here, and the view links nothing else of the game.
#pragma once

namespace velmora::web_view::protocol {

inline constexpr char kCommand[] = "command";
inline constexpr char kLoad[] = "load";    // "url"
inline constexpr char kPlace[] = "place";  // "x", "y", "width", "height": pixels of the display
inline constexpr char kShow[] = "show";
inline constexpr char kHide[] = "hide";
inline constexpr char kClearCookies[] = "clear-cookies";
inline constexpr char kQuit[] = "quit";

inline constexpr char kEvent[] = "event";
inline constexpr char kMessage[] = "message";  // "text": what the page posted
inline constexpr char kError[] = "error";      // "text": names a page by its path alone
inline constexpr char kClosed[] = "closed";    // the player closed the view's window
inline constexpr char kCookiesCleared[] = "cookies-cleared";

inline constexpr char kUrl[] = "url";
inline constexpr char kText[] = "text";
inline constexpr char kX[] = "x";
inline constexpr char kY[] = "y";
inline constexpr char kWidth[] = "width";
inline constexpr char kHeight[] = "height";

inline constexpr char kProgram[] = "velmora-webview";
// The view's website data, below the game's XDG data folder; the cookies are the one file named here.
inline constexpr char kDataFolder[] = "webview";
inline constexpr char kCookieFile[] = "cookies.sqlite";

}  // namespace velmora::web_view::protocol
