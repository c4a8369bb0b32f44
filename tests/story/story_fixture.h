// What the story tests share: frames run by hand, bundles built in memory with texts and solid pictures, and a
// current story record to play in.
#pragma once

#include <gmock/gmock.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "content/load_resources.h"
#include "core/data_main.h"
#include "platform/engine/input.h"
#include "platform/engine/stage.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"
#include "platform/media/bundle.h"
#include "platform/media/bundle_writer.h"
#include "platform/media/qoi_codec.h"
#include "platform/system/main_thread.h"

namespace velmora::story_test {

constexpr float kFrameSeconds = 1.0f / 60;

// Moves the clock first, so that updates and tweens see the new time. Posted main-thread work runs
// last, so an update sees its effects only in the next frame.
inline void RunFrames(int frames = 1, float seconds = kFrameSeconds) {
    for (int i = 0; i < frames; ++i) {
        engine::time::AdvanceFrame(seconds, seconds);
        engine::Stage::Get().Update();
        engine::tween::UpdateAll(seconds);
        engine::Stage::Get().Settle();
        main_thread::RunPosted();
    }
}

// Frames until `done`, or false once `gameSeconds` have passed.
template <class Done>
bool RunUntil(Done done, double gameSeconds = 30) {
    // The limit is game time, which moves as RunFrames runs: 30 seconds are about 1800 frames,
    // however fast the machine is. The condition is tested before the limit, so one that already
    // holds costs no frame and one met in the last frame still counts.
    const double end = engine::time::Now() + gameSeconds;
    while (!done()) {
        if (engine::time::Now() >= end) return false;
        RunFrames();
    }
    return true;
}

// A bundle assembled in memory: `Text` and `Picture` add assets by their full path.
class TestBundle {
public:
    // The process id keeps parallel test programs apart, and the counter keeps bundles of the same
    // name apart within one program.
    explicit TestBundle(std::string name)
        : _name(std::move(name)),
          _file(std::filesystem::temp_directory_path() /
                ("velmora-" + _name + "-" + std::to_string(getpid()) + "-" + std::to_string(Counter()++))),
          _writer(_file) {}

    TestBundle& Text(const std::string& path, std::string text) {
        _writer.Add({path, path, media::AssetKind::kText}, std::move(text), true);
        return *this;
    }
    TestBundle& Data(const std::string& path, std::string bytes, media::AssetKind kind = media::AssetKind::kData) {
        _writer.Add({path, path, kind}, std::move(bytes), false);
        return *this;
    }
    // A picture of one colour, straight RGBA.
    TestBundle& Picture(const std::string& path, int width, int height, std::uint32_t rgba = 0xffffffff) {
        media::Picture picture;
        picture.info = {width, height, {0, 0, width, height}};
        picture.alpha = media::Alpha::kStraight;
        picture.pixels.resize(static_cast<std::size_t>(width) * height * 4);
        // Red is the top byte of rgba: 0xff000080 gives ff 00 00 80, a half-transparent red.
        // Shifting keeps this order whatever the byte order of the machine.
        for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
            picture.pixels[i] = static_cast<std::uint8_t>(rgba >> 24);
            picture.pixels[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
            picture.pixels[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
            picture.pixels[i + 3] = static_cast<std::uint8_t>(rgba);
        }
        auto qoi = media::EncodeQoi(picture);
        EXPECT_TRUE(qoi) << qoi.ErrorMessage();
        media::Asset asset{path, path + ".qoi", media::AssetKind::kPicture};
        asset.picture = picture.info;
        _writer.Add(std::move(asset), std::move(*qoi), false);
        return *this;
    }

    // Call it once, after the last asset. The temporary file is removed as soon as it has been
    // opened; under POSIX its data stays readable for as long as it is held open or mapped. A
    // bundle that cannot be opened fails the test and gives null.
    std::shared_ptr<const media::Bundle> Finish() {
        EXPECT_FALSE(_writer.Finish(_name, 1));
        auto bundle = media::Bundle::OpenFile(_file);
        EXPECT_TRUE(bundle) << bundle.ErrorMessage();
        std::filesystem::remove(_file);
        return bundle ? *bundle : nullptr;
    }

private:
    static int& Counter() {
        static int counter = 0;
        return counter;
    }

    // The order of these members matters: they are initialised as declared, _file is built from
    // _name and _writer from _file.
    std::string _name;
    std::filesystem::path _file;
    media::BundleWriter _writer;
};

// One story, "Maris", selected and standing at season 1, episode 1, slot 1.
inline Data_Main::HistoryLocalData& SelectStory() {
    // Replaces every record, so that nothing of an earlier test remains; references taken before
    // are no longer valid.
    Data_Main::HistoriesLocalData.assign(1, {});
    Data_Main::HistoryLocalData& story = Data_Main::HistoriesLocalData[0];
    story.ID = "Maris";
    story.CurrentSlot = 1;
    story.CurrentSeason = 1;
    story.CurrentSeria = 1;
    story.CountSeries = {2};
    story.CurrentScenarioLine = 1;
    // The selection counts from 1, so 1 means HistoriesLocalData[0].
    Data_Main::CurrentStorySelect = 1;
    return story;
}

// Clears the stage, the tweens and the downloaded bundles around each test.
class StoryTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Stage::Get().Clear();
        SelectStory();
    }
    // Focus and tweens go first, as they may refer to objects that clearing the stage destroys.
    // The rest are globals that would carry over into the next test.
    void TearDown() override {
        engine::input::Focus(nullptr);
        engine::tween::KillAll();
        engine::Stage::Get().Clear();
        LoadResources::BundleResources.clear();
        LoadResources::BundleDict.clear();
        Data_Main::DBSnapshot.reset();
    }
};

}  // namespace velmora::story_test
