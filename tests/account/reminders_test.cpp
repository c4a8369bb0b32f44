/*
 * Checks the pure delay calculation against a table, then the manager on a stage: leaving the app
 * is played by Pause(true), coming back by Pause(false), and the count of scheduled notifications
 * is the only thing read.
 */
#include <gmock/gmock.h>

#include <ctime>

#include "account/notifications_manager.h"
#include "account/reminder_time.h"
#include "core/events_manager.h"
#include "platform/engine/stage.h"

namespace velmora {
namespace {

std::tm At(int hour, int minute) {
    std::tm time{};
    // Years count from 1900 and months from 0; the -1 below leaves open whether daylight saving
    // applies.
    time.tm_year = 2026 - 1900;
    time.tm_mon = 4;
    time.tm_mday = 12;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_isdst = -1;
    return time;
}

struct Departure {
    int hour;
    int minute;
    long delay;
};

// A reminder that would fall in the night moves on to 07:00. Leaving at 23:15 gives 23:15 the next
// day, plus 7 h 45 min, so 31 h 45 min in all; leaving at 6:59 waits one extra minute.
TEST(Reminders, FireADayLaterOutsideTheNight) {
    for (const Departure& left :
         {Departure{10, 0, 86400}, Departure{22, 59, 86400}, Departure{23, 15, 31 * 3600 + 45 * 60},
          Departure{3, 0, 28 * 3600}, Departure{6, 59, 86400 + 60}})
        EXPECT_EQ(ReminderDelaySeconds(At(left.hour, left.minute)), left.delay) << left.hour << ":" << left.minute;
}

class RemindersManager : public testing::Test {
protected:
    void SetUp() override {
        engine::Stage::Get().Clear();
        manager = &engine::Stage::Get().Create("Notifications_Manager").Add<Notifications_Manager>();
        engine::Stage::Get().Update();
    }
    void TearDown() override { engine::Stage::Get().Clear(); }

    Notifications_Manager* manager = nullptr;
};

TEST_F(RemindersManager, LeavingSchedulesTheReminderAndComingBackCancelsEverything) {
    Events_Manager::OnSendNotification("Velmora", "Часы восстановлены", 600);
    engine::Stage::Get().Pause(true);
    // One from the request above, one added by leaving.
    EXPECT_EQ(manager->ScheduledCount(), 2u);
    engine::Stage::Get().Pause(false);
    EXPECT_EQ(manager->ScheduledCount(), 0u);
}

TEST_F(RemindersManager, TheSettingSwitchedOffCancelsAndSchedulesNothing) {
    Events_Manager::OnSendNotification("Velmora", "Часы восстановлены", 600);
    Events_Manager::OnSendNotificationsEnabled(true);
    EXPECT_EQ(manager->ScheduledCount(), 1u) << "the value it already has changes nothing";
    Events_Manager::OnSendNotificationsEnabled(false);
    EXPECT_EQ(manager->ScheduledCount(), 0u);
    engine::Stage::Get().Pause(true);
    // Leaving would add one, were the setting still on.
    EXPECT_EQ(manager->ScheduledCount(), 0u);
    engine::Stage::Get().Pause(false);
}

}  // namespace
}  // namespace velmora
