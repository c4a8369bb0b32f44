// One typesetter for every test of a program: opening the typefaces is the slow part.
#pragma once

#include <gmock/gmock.h>

#include <string>

#include "platform/typesetting/typesetter.h"

namespace velmora::typesetting {

inline Typesetter& SharedTypesetter() {
    static Typesetter typesetter;
    return typesetter;
}

inline std::string LineText(const Line& line) {
    std::string shown;
    for (const auto& run : line.runs) shown += run.text;
    return shown;
}

inline std::vector<std::string> LineTexts(const Layout& layout) {
    std::vector<std::string> texts;
    for (const auto& line : layout.lines) texts.push_back(LineText(line));
    return texts;
}

inline constexpr float kTall = 10000;

}  // namespace velmora::typesetting
