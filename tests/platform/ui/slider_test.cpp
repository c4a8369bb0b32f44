/*
 * Checks how a slider turns a pointer position into a value and shows it through its fill and
 * handle. The bar is 600 wide from x 240, so a value is (x - 240) / 600 of the range. Each change
 * that the slider reports is appended to a list, which tells reported changes from silent ones.
 */
#include "platform/ui/slider.h"

#include <vector>

#include "platform/ui/image.h"
#include "ui_fixture.h"

namespace velmora::ui {
namespace {

// A bar from x 240 to 840 whose handle area is the bar itself.
class SliderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Object& bar = Box("slider", {540, 960}, {600, 60});
        bar.Add<Image>();
        slider = &bar.Add<Slider>();
        fill = &bar.AddChild("fill");
        fill->Transform().Stretch();
        handle = &bar.AddChild("handle");
        handle->Transform().SetSizeDelta({40, 0});
        slider->SetFillRect(*fill);
        slider->SetHandleRect(*handle);
        slider->SetRange(0, 100);
        // Subscribed after the range is set, so the list begins with what the test itself does.
        heard = slider->ValueChanged.Subscribe([this](float value) { values.push_back(value); });
    }

    Slider* slider = nullptr;
    engine::Object* fill = nullptr;
    engine::Object* handle = nullptr;
    std::vector<float> values;
    Subscription heard;
};

TEST_F(SliderTest, ATapSetsTheValueAndADragFollowsThePointer) {
    Tap({390, 960});
    // (390 - 240) / 600 = 0.25 of the range 0 to 100, and 0.25 * 600 = 150 for the fill.
    EXPECT_FLOAT_EQ(slider->Value(), 25);
    EXPECT_FLOAT_EQ(fill->Transform().WorldRect().width, 150);
    EXPECT_FLOAT_EQ(handle->Transform().WorldRect().Center().x, 390);

    Drag({390, 960}, {690, 970});
    EXPECT_FLOAT_EQ(slider->Value(), 75);
    Drag({690, 960}, {2000, 960});
    // The pointer ends far beyond the bar, and the value stops at the maximum.
    EXPECT_FLOAT_EQ(slider->Value(), 100);
    EXPECT_FLOAT_EQ(values.front(), 25);
    EXPECT_FLOAT_EQ(values.back(), 100);
}

TEST_F(SliderTest, WholeNumbersRoundAndSettingWithoutNotifyRaisesNothing) {
    slider->SetRange(0, 1);
    slider->SetWholeNumbers(true);
    // Drops whatever the two settings above may have reported.
    values.clear();
    Tap({560, 960});
    // (560 - 240) / 600 = 0.53 rounds to 1; the tap at 520 gives 0.47 and rounds to 0.
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    Tap({520, 960});
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    slider->SetValueWithoutNotify(1);
    EXPECT_THAT(values, testing::ElementsAre(1, 0));

    slider->SetInteractable(false);
    Tap({300, 960});
    // A tap at 300 would give 0.1 and so 0; the value stays 1 because the slider takes no input.
    EXPECT_FLOAT_EQ(slider->Value(), 1);
}

}  // namespace
}  // namespace velmora::ui
