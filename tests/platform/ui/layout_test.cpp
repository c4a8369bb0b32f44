/*
 * Builds small trees of boxes, runs the layout and compares the resulting rectangles with sums
 * done by hand. Most tests call RebuildNow, after which sizes and places can be read at once; one
 * leaves it to a hit test to bring the layout up to date. Rectangles are in canvas coordinates
 * with y going up and their origin at the lower left, so children stacked from the top have
 * falling y values.
 */
#include "platform/ui/layout.h"

#include "platform/ui/aspect_fitter.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/vertical_layout.h"
#include "ui_fixture.h"

namespace velmora::ui {
namespace {

class LayoutTest : public UiTest {
protected:
    // A child that only states the size it would like; what it gets is up to the layout of its
    // parent.
    engine::Object& Row(engine::Object& parent, float width, float height) {
        engine::Object& row = parent.AddChild("row");
        row.Add<LayoutElement>().SetPreferredSize(width, height);
        return row;
    }
    static engine::Rect RectOf(engine::Object& object) { return object.Transform().WorldRect(); }
};

TEST_F(LayoutTest, AVerticalLayoutStacksChildrenFromTheTopWithPaddingAndSpacing) {
    engine::Object& list = Box("list", {540, 960}, {600, 1000});  // top at 1460, left at 240
    auto& layout = list.Add<VerticalLayout>();
    layout.SetOptions({.padding = {.left = 10, .right = 20, .top = 30, .bottom = 0}, .spacing = 5});
    engine::Object& first = Row(list, 100, 100);
    engine::Object& second = Row(list, 100, 50);
    engine::Object& ignored = Row(list, 100, 70);
    // The ignored and the hidden row stand between the second and third, so any height or spacing
    // given to them would push the third one down.
    ignored.Get<LayoutElement>()->SetIgnoreLayout(true);
    engine::Object& hidden = Row(list, 100, 70);
    hidden.SetActive(false);
    engine::Object& third = Row(list, 100, 20);
    layout::RebuildNow(list);

    // The width is 600 less the padding of 10 and 20, not the 100 asked for, as children are
    // widened by default. The top is 1460 - 30 = 1430, less the height of 100 gives 1330; the
    // second row is then at 1330 - 5 - 50 = 1275.
    EXPECT_EQ(RectOf(first), (engine::Rect{250, 1330, 570, 100}));
    EXPECT_EQ(RectOf(second), (engine::Rect{250, 1275, 570, 50}));
    EXPECT_EQ(RectOf(third), (engine::Rect{250, 1250, 570, 20}));
    EXPECT_FLOAT_EQ(layout.PreferredHeight(600), 30 + 100 + 5 + 50 + 5 + 20);
}

TEST_F(LayoutTest, ChildAlignmentAndUncontrolledSizesAndSharedHeight) {
    engine::Object& list = Box("list", {540, 960}, {600, 1000});
    auto& layout = list.Add<VerticalLayout>();
    // With neither size controlled, the children keep the sizes they were given, and the layout
    // only places them.
    layout.SetOptions({.childAlignment = Alignment::kMiddleCenter,
                       .controlChildWidth = false,
                       .controlChildHeight = false,
                       .expandChildWidth = false});
    engine::Object& a = list.AddChild("a");
    a.Transform().SetSizeDelta({200, 100});
    engine::Object& b = list.AddChild("b");
    b.Transform().SetSizeDelta({300, 100});
    layout::RebuildNow(list);
    // 200 units of children in 1000: 400 free above and below, each centred across.
    EXPECT_EQ(RectOf(a), (engine::Rect{440, 960, 200, 100}));
    EXPECT_EQ(RectOf(b), (engine::Rect{390, 860, 300, 100}));

    // Expanded, the children share the height left over by their flexible shares.
    layout.SetOptions({.controlChildHeight = true, .expandChildHeight = true});
    // A size of -1 leaves that direction unset, so only the height is asked for.
    a.Add<LayoutElement>().SetPreferredSize(-1, 100);
    b.Add<LayoutElement>().SetPreferredSize(-1, 100);
    b.Get<LayoutElement>()->SetFlexible(-1, 3);
    layout::RebuildNow(list);
    // The preferred heights take 200 of 1000. The other 800 are split 1 to 3, since expanding
    // gives a, which asked for no share, one of its own: 300 and 700.
    EXPECT_FLOAT_EQ(RectOf(a).height, 100 + 800 * 1 / 4.0f);
    EXPECT_FLOAT_EQ(RectOf(b).height, 100 + 800 * 3 / 4.0f);
    EXPECT_FLOAT_EQ(RectOf(b).width, 600);
}

TEST_F(LayoutTest, AContentSizeFitterGrowsWithItsLayoutAndRunsBeforeAHitTestOrADraw) {
    engine::Object& content = Box("content", {540, 960}, {600, 10});
    // The pivot point stays at 960 and becomes the top edge, so any growth goes downwards.
    content.Transform().SetPivot({0.5f, 1});
    content.Add<ContentSizeFitter>();
    content.Add<VerticalLayout>().SetOptions({.spacing = 10});
    for (int i = 0; i < 4; ++i) Row(content, 100, 100);
    // Called for what it does on the way: pending layouts are run before the hit is looked for.
    // The answer itself does not matter here.
    engine::input::WouldTap({0, 0});
    // Four rows of 100 and three gaps of 10; the fifth row adds 100 and one more gap, which makes
    // 540.
    EXPECT_FLOAT_EQ(content.Transform().Size().y, 430);
    Row(content, 100, 100);
    engine::input::WouldTap({0, 0});
    EXPECT_FLOAT_EQ(content.Transform().Size().y, 540);
    EXPECT_FLOAT_EQ(RectOf(content).Top(), 960);  // grew downwards from its pivot
}

TEST_F(LayoutTest, AspectFitterModes) {
    engine::Object& frame = Box("frame", {540, 960}, {1000, 500});
    engine::Object& picture = frame.AddChild("picture");
    auto& fitter = picture.Add<AspectFitter>();
    fitter.SetRatio(2.0f / 3.0f);
    struct Case {
        AspectFitter::Mode mode;
        // In the first two cases the 10 is the side that the fitter has to work out, and the other
        // side is the one it must keep.
        engine::Vec2 sizeBefore;
        engine::Vec2 size;
    };
    // At a ratio of 2 to 3, a full width of 1000 needs a height of 1500. That is too tall for the
    // parent's 500, so fitting takes the height and gets 333.3 across, while enveloping takes the
    // width and overflows.
    const Case cases[] = {
        {AspectFitter::Mode::kHeightControlsWidth, {10, 300}, {200, 300}},
        {AspectFitter::Mode::kWidthControlsHeight, {200, 10}, {200, 300}},
        {AspectFitter::Mode::kFitInParent, {10, 10}, {1000 / 3.0f, 500}},
        {AspectFitter::Mode::kEnvelopeParent, {10, 10}, {1000, 1500}},
    };
    for (const Case& c : cases) {
        // Puts the picture back before each case, since the mode before it has changed its size.
        picture.Transform().Place({0.5f, 0.5f}, {0, 0}, c.sizeBefore);
        fitter.SetMode(c.mode);
        layout::RebuildNow(frame);
        EXPECT_NEAR(picture.Transform().Size().x, c.size.x, 0.01f) << static_cast<int>(c.mode);
        EXPECT_NEAR(picture.Transform().Size().y, c.size.y, 0.01f) << static_cast<int>(c.mode);
        EXPECT_EQ(RectOf(picture).Center(), RectOf(frame).Center());
    }
}

TEST_F(LayoutTest, ALabelWantsMoreHeightAsItWrapsAndALayoutFollowsIt) {
    engine::Object& list = Box("list", {540, 960}, {300, 1000});
    list.Add<VerticalLayout>();
    engine::Object& text = list.AddChild("text");
    auto& label = text.Add<Label>();
    label.SetFontSize(40);
    label.SetText("Съешь же ещё этих мягких французских булок да выпей чаю");
    // So wide that nothing wraps, which gives the height of a single line to measure the others
    // by.
    const float oneLine = label.PreferredHeight(10000);
    EXPECT_GT(oneLine, 40);
    EXPECT_LT(oneLine, 80);
    // More than twice the list's width of 300, so the text is sure to wrap there.
    EXPECT_GT(label.PreferredWidth(), 600);
    // Bounds and not exact heights, because these depend on the typeface and on where the words
    // break.
    EXPECT_GT(label.PreferredHeight(300), 3 * oneLine);
    EXPECT_GT(label.PreferredHeight(150), label.PreferredHeight(300));

    layout::RebuildNow(list);
    EXPECT_FLOAT_EQ(text.Transform().Size().x, 300);
    // The height follows from the width the list gave, and the label is not stretched to the
    // list's 1000.
    EXPECT_FLOAT_EQ(text.Transform().Size().y, label.PreferredHeight(300));
    EXPECT_EQ(label.LineCount(), label.CurrentLayout()->LineCount());
    EXPECT_GE(label.LineCount(), 4);
}

}  // namespace
}  // namespace velmora::ui
