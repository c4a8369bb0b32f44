/*
 * Checks how typefaces are loaded from a folder, what replaces the missing ones, and that measured
 * widths agree with drawn ones. The first two tests build a registry over a temporary folder
 * holding one typeface or none; the last uses the default registry.
 */
#include "platform/typesetting/fonts.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/system/log.h"

namespace velmora::typesetting {
namespace {

// The process id keeps test programs running side by side apart. Within one process the path is
// the same each time, so one folder must be gone before the next is made.
class TemporaryFolder {
public:
    TemporaryFolder()
        : _path(std::filesystem::temp_directory_path() / ("velmora-fonts-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_path);
    }
    ~TemporaryFolder() { std::filesystem::remove_all(_path); }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// The log handler holds a pointer to this object, so it has to be taken away before the lines are
// destroyed.
class LogCapture {
public:
    LogCapture() {
        log::Redirect([this](log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { log::Redirect({}); }
    std::vector<std::string> lines;
};

TEST(Fonts, MissingFacesAreLoggedOnceAndStandedInFor) {
    TemporaryFolder folder;
    std::filesystem::copy_file(std::filesystem::path(kSystemFontFolder) / "PTS75F.ttf", folder.Path() / "PTS75F.ttf");
    LogCapture log;
    FontRegistry fonts(folder.Path());
    // One line for each face but the one copied, written while the registry is built.
    EXPECT_EQ(log.lines.size(), kFaceCount - 1);
    EXPECT_THAT(log.lines, testing::Contains(testing::HasSubstr("PTF56F.ttf is missing; PTS75F.ttf stands in")));
    const Face bold{Family::kSans, true, false};
    // Equal widths show that the missing serif italic is measured with the bold sans file.
    EXPECT_EQ(fonts.Width({Family::kSerif, false, true}, "текст"), fonts.Width(bold, "текст"));
    EXPECT_GT(fonts.Width(bold, "текст"), 0);
    log.lines.clear();
    fonts.Width(Face{}, "снова");
    EXPECT_TRUE(log.lines.empty());
}

TEST(Fonts, AFolderWithoutTypefacesIsAnError) {
    TemporaryFolder folder;
    EXPECT_THROW(FontRegistry{folder.Path()}, std::runtime_error);
}

TEST(Fonts, WidthsScaleWithTheSizeTheyAreDrawnAt) {
    FontRegistry fonts;
    const Face face{Family::kSerif};
    const float width = fonts.Width(face, "Съешь же ещё этих мягких французских булок");
    for (const float pixels : {11.0f, 17.5f, 40.0f}) {
        const Coverage coverage = fonts.Rasterise(face, pixels, "Съешь же ещё этих мягких французских булок");
        // Width is given for a size of one: a width of 20 there means 350 at 17.5 pixels.
        EXPECT_NEAR(coverage.width, width * pixels, 2) << pixels;
        // One value for each pixel, with no padding between rows.
        EXPECT_EQ(coverage.alpha.size(), static_cast<std::size_t>(coverage.width * coverage.height));
    }
}

}  // namespace
}  // namespace velmora::typesetting
