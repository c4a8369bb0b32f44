// The game's text: labels laid out in canvas units, so that layout does not depend on the window, and drawn at the
// window's real pixels, so that they are sharp. Layouts are kept, so that laying a label out again costs a lookup.
// Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/typesetting/bounded_cache.h"
#include "platform/typesetting/drawing.h"
#include "platform/typesetting/fonts.h"
#include "platform/typesetting/layout.h"
#include "platform/typesetting/measurer.h"
#include "platform/typesetting/style.h"

namespace velmora::typesetting {

class Typesetter {
public:
    explicit Typesetter(const std::filesystem::path& fontFolder = kSystemFontFolder);

    std::shared_ptr<const Layout> Lay(std::string_view text, const Style& style, Box box);
    Pixels Draw(const Layout& layout, float scale, float alpha = 1);

private:
    struct Key {
        std::string text;
        Style style;
        Box box;

        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    static constexpr std::size_t kLayoutLimit = 512;

    FontRegistry _fonts;
    Measurer _measurer{_fonts};
    BoundedCache<Key, std::shared_ptr<const Layout>, KeyHash> _layouts{kLayoutLimit};
};

}  // namespace velmora::typesetting
