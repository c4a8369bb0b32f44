/*
 * Checks how a decode pool hands its results back: a task completes when the main thread runs its
 * posted work, even if a worker has finished long before. The fixture writes a bundle with one
 * good picture and one whose bytes are no picture, and both tests queue decodes from it, wait for
 * pending work and then run what was posted. One test keeps the pool alive until then; the other
 * destroys it right after queueing.
 */
#include <gmock/gmock.h>

#include "platform/media/bundle_writer.h"
#include "platform/media/decode_pool.h"
#include "platform/media/qoi_codec.h"
#include "platform/system/main_thread.h"
#include "sample_pictures.h"
#include "temporary_folder.h"

namespace velmora::media {
namespace {

using namespace std::chrono_literals;

class DecodePoolTest : public testing::Test {
protected:
    void SetUp() override {
        const auto file = _folder / "abc_1_1";
        BundleWriter writer(file);
        // The picture is decoded with straight alpha because EncodeQoi refuses premultiplied
        // pixels.
        const std::string qoi = *EncodeQoi(*DecodePicture(samples::kMarginsPng, Alpha::kStraight));
        writer.Add({"Room.png", "Room.qoi", AssetKind::kPicture, {8, 8, {1, 1, 6, 5}}, ""}, qoi, true);
        writer.Add({"Broken.png", "Broken.qoi", AssetKind::kPicture, {8, 8, {0, 0, 8, 8}}, ""}, "garbage", true);
        ASSERT_EQ(writer.Finish("abc_1_1", 1), std::nullopt);
        _bundle = *Bundle::OpenFile(file);
    }

    const Asset& Room() const { return *_bundle->Find("Room.png"); }

    testing_support::TemporaryFolder _folder;
    std::shared_ptr<const Bundle> _bundle;
};

TEST_F(DecodePoolTest, ResultsArriveOnTheMainThreadBetweenFrames) {
    DecodePool pool(2);
    std::vector<Task<Picture>> tasks;
    for (int i = 0; i < 6; ++i) tasks.push_back(pool.Decode(_bundle, Room()));
    const Task<Picture> broken = pool.Decode(_bundle, *_bundle->Find("Broken.png"));

    ASSERT_TRUE(main_thread::WaitForPendingWork(10s));
    for (const auto& task : tasks) EXPECT_FALSE(task.IsCompleted());
    main_thread::RunPosted();

    for (const auto& task : tasks) {
        ASSERT_TRUE(task.Succeeded());
        EXPECT_EQ(task.Result().info, (PictureInfo{8, 8, {1, 1, 6, 5}}));
        EXPECT_EQ(task.Result().Pixel(3, 2)[3], 255);
    }
    ASSERT_TRUE(broken.IsCompleted());
    EXPECT_FALSE(broken.Succeeded());
    EXPECT_THAT(broken.Error().message, testing::HasSubstr("Broken.png"));
}

TEST_F(DecodePoolTest, APoolThatGoesAwayEndsEveryTaskAndKeepsTheBundleOpenMeanwhile) {
    std::vector<Task<Picture>> tasks;
    {
        DecodePool pool(1);
        for (int i = 0; i < 50; ++i) tasks.push_back(pool.Decode(_bundle, Room()));
        // Callers that are gone leave their tasks unread.
        for (int i = 0; i < 10; ++i) pool.Decode(_bundle, Room());
        // Decodes may still be queued here, so the pool's own hold on the bundle must keep it
        // open. Room() reads through this pointer and can't be called after this line.
        _bundle.reset();
    }
    ASSERT_TRUE(main_thread::WaitForPendingWork(10s));
    main_thread::RunPosted();
    for (const auto& task : tasks) {
        ASSERT_TRUE(task.IsCompleted());
        // How many decodes finish before the pool goes depends on timing, so success and
        // cancellation both pass; a task left incomplete does not.
        if (!task.Succeeded()) {
            EXPECT_EQ(task.Error().message, "decoding was cancelled");
        }
    }
}

}  // namespace
}  // namespace velmora::media
