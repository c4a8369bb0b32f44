/*
 * Exercises what is stored directly below the player's node: the clock count with its timer, the
 * store purchases, and the removal of the whole account. A test changes a Data_Main counter or
 * raises an event, runs frames until the routines have settled, and reads the server back as JSON
 * text. Tests that need the server's time add a Data_Main component first; without one the refresh
 * goes unanswered.
 */
#include "core/game_services.h"
#include "platform/system/preferences.h"
#include "save_fixture.h"

namespace velmora {
namespace {

using save_test::SaveTest;

class SaveAccount : public SaveTest {
protected:
    // Data_Main answers the time refreshes.
    void AnswerTimeRefreshes() { engine::Stage::Get().Create("Data_Main").Add<Data_Main>(); }
};

// The count leaves at once, in the frame of the spending, so that it travels with what the clock paid for: a game
// killed during the wait for the server's time must not have opened an episode for nothing.
TEST_F(SaveAccount, SpendingTheThirdClockStoresTheCountAtOnceAndStartsTheTimerAtAFreshServerTime) {
    AnswerTimeRefreshes();
    // Starting from 0 makes the later check for a time above 0 prove that a refresh has arrived.
    Data_Main::CurrentTime = 0;
    Data_Main::Currency_Count = 2;
    EXPECT_TRUE(Data_Main::IsGetTimeRepeat);
    // The flag drops before the timer is stored, which gives a moment when the count is on the
    // server and the timer is not.
    ASSERT_TRUE(FramesUntil([] { return !Data_Main::IsGetTimeRepeat; }));
    EXPECT_EQ(StoredJson("Currency"), "2") << "the count does not wait for the refresh";
    EXPECT_EQ(StoredJson("ClockTimer"), "absent") << "the timer does";
    ASSERT_TRUE(Settle());

    ASSERT_GT(Data_Main::CurrentTime, 0u);
    EXPECT_EQ(Data_Main::ClockTime, Data_Main::CurrentTime);
    // CurrentTime counts seconds and the record keeps milliseconds, so 1700000000 would be stored
    // as 1700000000000.
    EXPECT_EQ(StoredJson("ClockTimer"), std::to_string(Data_Main::CurrentTime * 1000));
    EXPECT_EQ(StoredJson("Currency"), "2");
}

TEST_F(SaveAccount, AnotherClockCountIsStoredAtOnceWithoutATimer) {
    AnswerTimeRefreshes();
    Data_Main::Currency_Count = 3;
    EXPECT_FALSE(Data_Main::IsGetTimeRepeat);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StoredJson("Currency"), "3");
    EXPECT_EQ(StoredJson("ClockTimer"), "absent");
}

TEST_F(SaveAccount, TheClockCountIsStoredEvenWhenNobodyAnswersTheTimeRefresh) {
    // With no answer, the wait ends at its bound and the timer takes the time already known, so
    // this value is what the record must show.
    Data_Main::CurrentTime = 1700000000;
    Data_Main::Currency_Count = 2;
    // Half-second frames, so that the wait's bound of game time passes quickly.
    ASSERT_TRUE(FramesUntil([&] { return _writer->CountSaveProcessing() == 0; }, 0.5f));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StoredJson("Currency"), "2");
    EXPECT_EQ(StoredJson("ClockTimer"), "1700000000000");
}

TEST_F(SaveAccount, APurchaseCountsOnFromTheStartUpSnapshot) {
    const auto seeded = services::Database::Default().Root().Child(_user.uid + "/Store/feather_2").SetValue(4);
    ASSERT_TRUE(Complete(seeded));
    Data_Main::DBSnapshot = std::make_shared<const services::Snapshot>(Stored(""));
    Data_Main::CurrentTime = 1700000000;

    // feather_2 goes from the snapshot's 4 to 5, while clock_1 and start_box have no entry there
    // and begin at 1. month_box stores the time of the purchase in milliseconds instead of a
    // count.
    Events_Manager::OnSaveBuyningStore("feather_2");
    Events_Manager::OnSaveBuyningStore("clock_1");
    Events_Manager::OnSaveBuyningStore("start_box");
    Events_Manager::OnSaveBuyningStore("month_box");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StoredJson("Store"), R"({"clock_1":1,"feather_2":5,"month_box":1700000000000,"start_box":1})");
}

TEST_F(SaveAccount, DeletingTheAccountWithNobodySignedInDoesNothing) {
    Events_Manager::OnSaveGetBonusDay();
    ASSERT_TRUE(Settle());
    services::Authentication::Default().SignOut();
    int sceneChanges = 0;
    const Subscription listening = Events_Manager::Scene_Change.Subscribe([&](int) { ++sceneChanges; });
    Events_Manager::OnDeleteAccount();
    // Read before any frame runs, since a removal issued by the event would still be pending here.
    // The frames after it leave time for a late scene change.
    EXPECT_FALSE(services::Database::Default().HasPendingWrites()) << "no removal is issued";
    for (int frame = 0; frame < 10; ++frame) Frame();
    EXPECT_EQ(sceneChanges, 0);
}

TEST_F(SaveAccount, DeletingTheAccountRemovesItsRecordAndItsAccountAndStartsAgain) {
    Events_Manager::OnSaveGetBonusDay();
    ASSERT_TRUE(Settle());
    Preferences preferences(DeviceFolder());
    preferences.SetInt("HasLaunchedBefore", 1);
    Services().preferences = &preferences;
    int startScene = 0;
    const Subscription listening = Events_Manager::Scene_Change.Subscribe([&](int scene) { startScene += scene == 0; });

    Events_Manager::OnDeleteAccount();
    ASSERT_TRUE(FramesUntil([&] { return startScene > 0; }));
    // The services hold a plain pointer to a local object, so it is taken back before that object
    // goes out of scope.
    Services().preferences = nullptr;
    EXPECT_FALSE(preferences.HasKey("HasLaunchedBefore"));
    EXPECT_FALSE(services::Authentication::Default().CurrentUser());
    // Having no current user could also mean a mere sign-out; a refused sign-in with the right
    // password shows that the account itself no longer exists.
    const auto signIn = services::Authentication::Default().SignIn(_user.email, "secret-password");
    ASSERT_TRUE(Complete(signIn));
    EXPECT_FALSE(signIn.Succeeded()) << "the account is gone";
}

}  // namespace
}  // namespace velmora
