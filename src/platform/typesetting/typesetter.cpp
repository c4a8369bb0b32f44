/*
 * Puts a cache in front of Typeset: Lay builds a key from everything the result depends on, and
 * KeyHash spreads those keys. Draw passes a finished layout on with the same fonts that the
 * measurer works from.
 */
#include "platform/typesetting/typesetter.h"

#include "platform/typesetting/typeset.h"

namespace velmora::typesetting {

Typesetter::Typesetter(const std::filesystem::path& fontFolder) : _fonts(fontFolder) {}

// Equal keys must hash alike, so this may only read what Key compares; a field added to Style
// still works unhashed, but makes more collisions.
std::size_t Typesetter::KeyHash::operator()(const Key& key) const {
    const Style& style = key.style;
    std::size_t seed = std::hash<std::string>{}(key.text);
    for (const float value : {style.size, style.color.r, style.color.g, style.color.b, style.color.a, style.lineSpacing,
                              key.box.width, key.box.height}) {
        CombineHash(seed, value);
    }
    // The last value packs four flags into bits 0 to 3: bold and wrap alone give 1 + 4 = 5.
    for (const int value : {static_cast<int>(style.family), static_cast<int>(style.horizontal),
                            static_cast<int>(style.vertical), static_cast<int>(style.overflow),
                            static_cast<int>(style.bold) | static_cast<int>(style.italic) << 1 |
                                static_cast<int>(style.wrap) << 2 | static_cast<int>(style.richText) << 3}) {
        CombineHash(seed, value);
    }
    CombineHash(seed, static_cast<std::uint32_t>(style.mask));
    if (style.autoSize) {
        CombineHash(seed, style.autoSize->minimum);
        CombineHash(seed, style.autoSize->maximum);
    }
    return seed;
}

std::shared_ptr<const Layout> Typesetter::Lay(std::string_view text, const Style& style, Box box) {
    // The key owns a copy of the text, so the caller's view need not outlive the call.
    return _layouts.Get({std::string(text), style, box},
                        [&] { return std::make_shared<const Layout>(Typeset(_measurer, text, style, box)); });
}

Pixels Typesetter::Draw(const Layout& layout, float scale, float alpha) {
    return typesetting::Draw(_fonts, layout, scale, alpha);
}

}  // namespace velmora::typesetting
