#include <gmock/gmock.h>

#include "core/data_main.h"
#include "platform/engine/stage.h"
#include "platform/services/snapshot.h"

namespace velmora {
namespace {

// The stored feather count comes back to the listener after each of the game's own writes. Taking an older one
// back would write it again, and two quick writes would then alternate for ever.
TEST(FeatherListener, TheGamesOwnValuesComingBackAreNotTakenAgain) {
    engine::Stage::Get().Clear();
    Data_Main& main = engine::Stage::Get().Create("Data_Main").Add<Data_Main>();
    Data_Main::Feather_Count = 10;
    Data_Main::Feather_Count = 20;
    main.ChangeFeather(*services::Snapshot::Parse("10"));
    EXPECT_EQ(Data_Main::Feather_Count, 20);
    main.ChangeFeather(*services::Snapshot::Parse("35"));
    EXPECT_EQ(Data_Main::Feather_Count, 35);
    engine::Stage::Get().Clear();
}

}  // namespace
}  // namespace velmora
