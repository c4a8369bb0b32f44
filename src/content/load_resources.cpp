/*
 * Prepares an episode's download as a chain of routines that wait on their requests without
 * blocking the game. After the fade, `StartLoading` awaits the choice of server and then the
 * preparation, which starts `LoadBundle` as a routine of its own. The steps pass their results on
 * through members: the server pair that `GetUrl` reads, the season and episode, the lower-case
 * story id and the token list in `_seriesLoad`. A step of the preparation that cannot go on calls
 * `Fail` and returns, so `LoadBundle` is not started.
 */
#include "content/load_resources.h"

#include <limits>

#include "content/bundle_catalogue.h"
#include "content/bundle_list.h"
#include "core/data_main.h"
#include "core/game_services.h"
#include "core/history_data.h"
#include "core/keep_one.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"
#include "platform/services/http.h"
#include "platform/system/log.h"
#include "platform/text/strings.h"
#include "platform/ui/image.h"

namespace velmora {
namespace {

constexpr float kFadeSeconds = 1;
constexpr double kProbeTimeoutSeconds = 5;
constexpr double kCatalogueTimeoutSeconds = 10;
// Game time, as the bundles' watchdogs count.
constexpr double kBundleListTimeoutSeconds = 10;
constexpr int kCatalogueAttempts = 2;
constexpr float kRetryPauseSeconds = 1;
// Larger than any time a probe can measure, so a server that answered beats one that did not.
constexpr float kUnreachable = std::numeric_limits<float>::max();
constexpr std::string_view kPlatformFolder = "Android";

}  // namespace

LoadResources::LoadResources(engine::Object& windowConnectionError, ui::Image& blackScreen, bool testingMode)
    : _windowConnectionError(windowConnectionError.Weak()),
      SERVER_NAME_RUS(Services().settings.contentServerRus),
      SERVER_NAME_EU(Services().settings.contentServerEu),
      _blackScreen(blackScreen.WeakAs<ui::Image>()),
      _testingMode(testingMode) {}

void LoadResources::OnCreate() {
    // Where `KeepOne` returns false, neither the fade nor the download starts.
    if (!KeepOne(*this, Instance)) return;
    const engine::Ref<ui::Image> cover = _blackScreen;
    if (!cover) {
        Start(StartLoading());
        return;
    }
    // The image may be destroyed during the fade, so both functions test the reference each time
    // they run.
    engine::Tween fade = engine::tween::Float([cover] { return cover ? cover->Alpha() : 0; },
                                              [cover](float alpha) {
                                                  if (cover) cover->SetAlpha(alpha);
                                              },
                                              0, kFadeSeconds);
    // Loading waits for the end of the fade; without a cover it starts at once, above.
    Own(fade).OnComplete([this] { Start(StartLoading()); });
}

void LoadResources::OnDestroyed() {
    ReleaseOne(*this, Instance);
}

engine::Routine LoadResources::StartLoading() {
    // The order matters: `GetUrl` builds on `_currentServer`, which is empty until a server has
    // been chosen.
    co_await SelectBestServer();
    co_await IPrepareDataToLoad();
}

engine::Routine LoadResources::SelectBestServer() {
    const std::string& preferred = Data_Main::_isRussianUser ? SERVER_NAME_RUS : SERVER_NAME_EU;
    const std::string& second = Data_Main::_isRussianUser ? SERVER_NAME_EU : SERVER_NAME_RUS;
    float preferredTime = kUnreachable;
    // Both times start as unreachable. The callbacks write to these locals by reference, which
    // holds because each probe is awaited before this routine goes on.
    float secondTime = kUnreachable;
    // One after the other, so that neither probe slows the other down.
    co_await CheckServer(preferred, [&](float seconds) { preferredTime = seconds; });
    co_await CheckServer(second, [&](float seconds) { secondTime = seconds; });
    // A tie goes to the preferred server, and so does the case where neither answered, since both
    // times are then the largest float. With 0.4 s for the preferred and 0.3 s for the second, the
    // second becomes current and the preferred the backup.
    _currentServer = preferredTime <= secondTime ? preferred : second;
    _backupServer = preferredTime <= secondTime ? second : preferred;
}

// Times a download of the catalogue itself, so a server counts as reachable only if it can deliver
// a content file. `server` is taken by value, which keeps it alive in the routine across the wait.
// The callback is called once, whatever the outcome.
engine::Routine LoadResources::CheckServer(std::string server, std::function<void(float)> callback) {
    const std::string url = server + "/" + std::string(ContentFolder()) + "/" + std::string(kPlatformFolder) + "/" +
                            std::string(content::kCatalogueFile);
    // Real time rather than game time, so the measurement does not depend on how the game clock
    // runs.
    const double started = engine::time::RealNow();
    std::shared_ptr<services::HttpCall> request = services::Send({.url = url, .timeoutSeconds = kProbeTimeoutSeconds});
    co_await engine::Until([&] { return request->IsDone(); });
    if (request->Response().result == services::HttpResult::kSuccess) {
        callback(static_cast<float>(engine::time::RealNow() - started));
    } else {
        log::Warning("{} unavailable", server);
        callback(kUnreachable);
    }
}

engine::Routine LoadResources::IPrepareDataToLoad() {
    const int story = Data_Main::CurrentStorySelect;
    // Stories count from 1 and records from 0: with three records, 1 to 3 pass and story 3 reads
    // index 2. Testing for less than 1 first keeps a negative number from turning into a huge
    // index in the cast.
    if (story < 1 || static_cast<std::size_t>(story) > Data_Main::HistoriesLocalData.size()) {
        Fail(fmt::format("Story {} has no local record", story));
        co_return;
    }
    const Data_Main::HistoryLocalData& record = Data_Main::HistoriesLocalData[static_cast<std::size_t>(story) - 1];
    // Copied into members before the wait below, so the later steps do not depend on the record
    // staying in place.
    _season = record.CurrentSeason;
    _seria = record.CurrentSeria;
    const std::optional<HistoryData> descriptor = HistoryData::Load(story);
    if (!descriptor) {
        Fail(fmt::format("Story {} has no descriptor", story));
        co_return;
    }
    _historyID = text::Lower(descriptor->HistoryID());

    // These runs take a fixed token list and skip the request for the story's list altogether.
    if (content::NeedsNoBundleList(_season, _seria, Data_Main::IsWardrobeRun)) {
        _seriesLoad = content::kFirstEpisodeTokens;
        Start(LoadBundle());
        co_return;
    }

    const std::string listName = std::string(content::kBundleListPrefix) + std::to_string(story);
    std::shared_ptr<services::HttpCall> request = services::Send({.url = GetUrl(listName)});
    const double deadline = engine::time::Now() + kBundleListTimeoutSeconds;
    // The wait ends on an answer or at the deadline, whichever comes first, so `IsDone` has to be
    // asked again before the response is read.
    co_await engine::Until([&] { return request->IsDone() || engine::time::Now() >= deadline; });
    if (!request->IsDone()) {
        Fail(fmt::format("{} failed: no answer within {} s", listName, kBundleListTimeoutSeconds));
        co_return;
    }
    const services::HttpResponse& response = request->Response();
    if (response.result != services::HttpResult::kSuccess) {
        Fail(fmt::format("{} failed: {}", listName, response.error));
        co_return;
    }
    const auto line = content::BundleListLine(descriptor->SeriesReady(), _season, _seria);
    // A missing line number and a line absent from the body both leave `entry` empty and end in
    // the same failure.
    const auto entry = line ? content::BundleListEntry(response.body, *line) : std::nullopt;
    if (!entry) {
        Fail(fmt::format("{} has no line for season {}, episode {}", listName, _season, _seria));
        co_return;
    }
    // Every token is checked before the list is stored, so a single bad one stops the episode
    // before `LoadBundle` starts.
    for (const std::string& token : text::Split(*entry, ',')) {
        if (const auto fault = content::TokenFault(token)) {
            Fail(fmt::format("{}: the bundle token \"{}\" {}", listName, token, *fault));
            co_return;
        }
    }
    _seriesLoad = *entry;
    // `response` refers into the request, so nothing may read it after this; the entry has been
    // stored by now.
    request.reset();
    Start(LoadBundle());
}

// Tries twice, with the server pair swapped after each failure, so the second attempt goes to the
// other server. After two failures the pair is back in its first order. The callback is called
// once, with the lines or with nothing.
engine::Routine LoadResources::LoadBundlesInfo(std::function<void(std::optional<std::vector<std::string>>)> callback) {
    for (int attempt = 1;; ++attempt) {
        std::shared_ptr<services::HttpCall> request =
            services::Send({.url = GetUrl(content::kCatalogueFile), .timeoutSeconds = kCatalogueTimeoutSeconds});
        co_await engine::Until([&] { return request->IsDone(); });
        if (request->Response().result == services::HttpResult::kSuccess) {
            callback(text::Split(request->Response().body, '\n'));
            co_return;
        }
        log::Warning("BundlesInfo failed: {}", request->Response().error);
        // Released only after its error has been logged, and not held through the pause.
        request.reset();
        std::swap(_currentServer, _backupServer);
        co_await engine::Seconds(kRetryPauseSeconds);
        // Tested after the swap and the pause, so the last failure goes through both as well.
        if (attempt >= kCatalogueAttempts) break;
    }
    log::Error("Cannot load BundlesInfo.txt");
    callback(std::nullopt);
}

// Joins server, content folder, platform and file, as in `<server>/Work/Android/<fileName>`. The
// result follows `_currentServer`, so an address built before a swap still names the old server.
std::string LoadResources::GetUrl(std::string_view fileName) const {
    return _currentServer + "/" + std::string(ContentFolder()) + "/" + std::string(kPlatformFolder) + "/" +
           std::string(fileName);
}

std::string_view LoadResources::ContentFolder() const {
    return _testingMode ? "Test" : "Work";
}

// Only exchanges the two names, so a second call brings the first server back.
void LoadResources::SwitchServer() {
    std::swap(_currentServer, _backupServer);
    log::Error("SERVER CHANGED TO {}", _currentServer);
}

// Does not stop the calling routine: the caller has to return by itself afterwards.
void LoadResources::Fail(std::string_view reason) {
    log::Error("{}", reason);
    ShowConnectionError();
}

void LoadResources::ShowConnectionError() {
    // The window is held by a weak reference; if it is gone, the log line is all that remains of
    // the failure.
    if (engine::Object* window = _windowConnectionError.Get()) window->SetActive(true);
}

}  // namespace velmora
