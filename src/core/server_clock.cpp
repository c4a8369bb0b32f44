// The server clock of Data_Main: the database's own time, learned by writing its timestamp placeholder and reading
// it back.
#include "core/data_main.h"
#include "core/events_manager.h"
#include "platform/engine/time.h"
#include "platform/text/numbers.h"

namespace velmora {

void Data_Main::UpdateTime() {
    // With false the routine ends by clearing IsGetTimeRepeat, which releases the waiters, instead
    // of loading the stories.
    Start(IUpdateTime(false));
}

engine::Routine Data_Main::IUpdateTime(bool isStartUp) {
    const services::DatabaseReference clock = services::Database::Default().Root().Child(UID).Child("CurrentTime");
    _currentTask = clock.SetValue(services::ServerTimestamp{});
    co_await engine::Until([this] { return _currentTask.IsCompleted(); });

    const Task<services::Snapshot> read = clock.GetValue();
    // A new pending task replaces the finished write, so _currentTask stays incomplete until the
    // reading has been stored.
    _currentTask = Task<>();
    const Task<> stored = _currentTask;
    co_await engine::Completed(read);
    // A failed or unparsable read keeps the previous time, and the routine still goes on.
    if (read.Succeeded())
        if (const auto milliseconds = text::ToUInt64(read.Result().RawJson())) {
            // Whole seconds: 1700000000123 ms gives 1700000000.
            CurrentTime = *milliseconds / 1000;
            CurrentTimeReadAt = engine::time::RealNow();
            _currentDate = Moment(std::chrono::milliseconds(*milliseconds));
        }
    // Completed whatever the read gave, or the wait below would not end.
    stored.Succeed();
    co_await engine::Until([this] { return _currentTask.IsCompleted(); });

    if (isStartUp)
        GetHistoriesLocalData();
    else
        IsGetTimeRepeat = false;
}

}  // namespace velmora
