/*
 * Checks how a speaker field becomes a portrait request, where the portrait stands, and which
 * pictures it is stacked from. Placement is tested through the parsed request and the x and y
 * positions for a side. Layers are tested through the ordered list PortraitLayers returns: body
 * first, then face, then what is worn. That order is the drawing order, so the tests compare whole
 * lists and also reach for single entries by index.
 */
#include <gmock/gmock.h>

#include "story/engine/episode_records.h"
#include "story/view/portrait_layers.h"
#include "story/view/portrait_placement.h"

namespace velmora {
namespace {

TEST(PortraitPlacement, TheSpeakerFieldGivesTheCharacterAndItsOptions) {
    // With no side given, character 1 stands left and the others right, while a swipe moves to the
    // centre. Character 0 has no position even when a side is named, as "0,l" shows. Text that is
    // no number gives no character at all, which is not the same as 0. Unknown options such as
    // "bold" are passed over.
    const struct {
        const char* speaker;
        std::optional<int> character;
        const char* position;
        bool swipe;
        bool invisible;
    } cases[] = {
        {"", 0, "", false, false},        {"0", 0, "", false, false},           {"0,l", 0, "", false, false},
        {"1", 1, "l", false, false},      {"2", 2, "r", false, false},          {" 3 ", 3, "r", false, false},
        {"2, L ", 2, "l", false, false},  {"1,c", 1, "c", false, false},        {"1,r,bold", 1, "r", false, false},
        {"1,Swipe", 1, "c", true, false}, {"2,invisible", 2, "r", false, true}, {"x", std::nullopt, "r", false, false},
    };
    for (const auto& c : cases) {
        const PortraitRequest request = ParsePortraitRequest(c.speaker);
        EXPECT_EQ(request.character, c.character) << c.speaker;
        EXPECT_EQ(request.position, c.position) << c.speaker;
        EXPECT_EQ(request.swipe, c.swipe) << c.speaker;
        EXPECT_EQ(request.invisible, c.invisible) << c.speaker;
    }
    // A missing emotion means the first one, while text that is no number is reported as no value,
    // so a caller can tell the two apart.
    EXPECT_EQ(ParseEmotion(""), 1);
    EXPECT_EQ(ParseEmotion(" 4 "), 4);
    EXPECT_EQ(ParseEmotion("sad"), std::nullopt);
}

// Each hidden place is 100 units from the shown one. The centre comes in from the left, from -100
// to 0, and shares the left image.
TEST(PortraitPlacement, SidesSlideInFromOutsideAndStandOnTheBottomEdge) {
    EXPECT_EQ(PortraitHiddenX("l"), -340);
    EXPECT_EQ(PortraitShownX("l"), -240);
    EXPECT_EQ(PortraitHiddenX("c"), -100);
    EXPECT_EQ(PortraitShownX("c"), 0);
    EXPECT_EQ(PortraitHiddenX("r"), 340);
    EXPECT_EQ(PortraitShownX("r"), 240);
    EXPECT_TRUE(UsesLeftImage("l"));
    EXPECT_TRUE(UsesLeftImage("c"));
    EXPECT_FALSE(UsesLeftImage("r"));
    EXPECT_FLOAT_EQ(PortraitY(0), 192);
    EXPECT_FLOAT_EQ(PortraitY(100), 72);
}

// Empty paths are kept, so the lists below also check the places held by layers that have no file
// of their own.
std::vector<std::string> Paths(const std::vector<PortraitLayer>& layers) {
    std::vector<std::string> paths;
    for (const PortraitLayer& layer : layers) paths.push_back(layer.path);
    return paths;
}

TEST(PortraitLayers, BodyFaceThenClothesWithTheMakeUpFolderAndTypeDependentItems) {
    episode::Character ilya;
    ilya.id = "Ilya";
    ilya.currentType = 1;
    ilya.currentEmotion = 5;
    EXPECT_THAT(Paths(PortraitLayers(ilya, false, "Maris")),
                testing::ElementsAre("/Characters/Ilya/Types/1.png", "/Characters/Ilya/Emotions/1/5.png"));

    // Worn make-up adds its number as a folder in the face path, here Emotions/1/2/5.png. The
    // coat's last flag makes its picture depend on the body type, so type 1 and item 3 give
    // coat/1/3.png.
    ilya.layer = {{"makeup", 2}, {"coat", 3, false, true}, {"hat", 0}};
    // Another character's make-up is drawn like any layer; a layer with nothing worn asks for picture 0.
    EXPECT_THAT(Paths(PortraitLayers(ilya, false, "Maris")),
                testing::ElementsAre("/Characters/Ilya/Types/1.png", "/Characters/Ilya/Emotions/1/2/5.png",
                                     "/Characters/Ilya/makeup/2.png", "/Characters/Ilya/coat/1/3.png",
                                     "/Characters/Ilya/hat/0.png"));
    // With make-up taken off, the folder goes away altogether: the face part is "1/5" and not
    // "1/0/5".
    ilya.layer[0].current = 0;
    EXPECT_EQ(PortraitLayers(ilya, false, "Maris")[1].part, "1/5");

    episode::Character player;
    player.currentType = 2;
    player.currentEmotion = 4;
    // The make-up layer is found whatever its letter case. For the player it only picks the face
    // folder: its own path is empty, but it keeps its place in the list and its catalogue name, so
    // hair stays at index 3.
    player.layer = {{"MakeUp", 1}, {"hair", 3, false, true}};
    const std::vector<PortraitLayer> layers = PortraitLayers(player, true, "Maris");
    EXPECT_THAT(Paths(layers), testing::ElementsAre("Assets/Resources/Maris/Main/Player/Types/2.png",
                                                    "Assets/Resources/Maris/Main/Player/Emotions/2/1/4.png", "",
                                                    "Assets/Resources/Maris/Main/Player/hair/2/3.png"));
    EXPECT_EQ(layers[2].catalogueName, "MakeUp");
}

TEST(PortraitLayers, AFaceMarked666IsTheWholePicture) {
    // The body entry stays as an empty path, so the face is still at index 1, and the coat is left
    // out.
    episode::Character ilya;
    ilya.id = "Ilya";
    ilya.currentEmotion = 666;
    ilya.layer = {{"coat", 1}};
    EXPECT_THAT(Paths(PortraitLayers(ilya, false, "Maris")),
                testing::ElementsAre("", "/Characters/Ilya/Emotions/1/666.png"));
    // The digits 666 count anywhere in the number. Were 16660 an ordinary face, the coat would
    // make this list three long.
    ilya.currentEmotion = 16660;
    EXPECT_EQ(PortraitLayers(ilya, false, "Maris").size(), 2u);
}

}  // namespace
}  // namespace velmora
