// The bundle loop of LoadResources: each bundle of the episode in list order, through the bundle cache, with the
// watchdogs and the retries.
#include "content/bundle_catalogue.h"
#include "content/download_watchdog.h"
#include "content/load_resources.h"
#include "core/data_main.h"
#include "core/events_manager.h"
#include "platform/engine/time.h"
#include "platform/media/bundle.h"
#include "platform/services/bundle_cache.h"
#include "platform/system/log.h"
#include "platform/text/strings.h"

namespace velmora {
namespace {

// The first try is included, so a bundle gets two retries.
constexpr int kBundleAttempts = 3;
constexpr float kRetryPauseSeconds = 1;
// The share of the loading bar that the downloads fill; the episode data loader goes on from there.
constexpr float kDownloadPercent = 60;

}  // namespace

// Loads the bundles strictly one after another. Any failure ends the routine before the closing
// event, so the loading never goes on with part of the set.
engine::Routine LoadResources::LoadBundle() {
    std::optional<std::vector<std::string>> catalogue;
    // The callback writes to a local of this coroutine, which is kept in its frame across the
    // wait. An empty result is treated as a failed load.
    co_await LoadBundlesInfo([&](std::optional<std::vector<std::string>> lines) { catalogue = std::move(lines); });
    if (!catalogue) {
        Fail("Can't load bundles information");
        co_return;
    }

    // Emptied so that a second run does not add to the bundles of the first.
    BundleResources.clear();
    BundleDict.clear();
    services::BundleCache& cache = services::BundleCache::Default();
    const std::vector<std::string> tokens = text::Split(_seriesLoad, ',');
    const auto count = static_cast<float>(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        _currentBundleName = _historyID + "_" + tokens[i];
        const std::optional<std::uint32_t> versionBundle = content::CatalogueVersion(*catalogue, _currentBundleName);
        // A bundle that no line names has version 0, which passes here; only a line with an
        // unreadable version stops the loading.
        if (!versionBundle) {
            Fail(fmt::format("{} gives {} no valid version", content::kCatalogueFile, _currentBundleName));
            co_return;
        }
        // Each bundle gets an equal share of the bar. With three bundles the share is 20, so the
        // second starts at 20 and shows 0.5 * 60 / 3 + 20 = 30 when half loaded.
        const float done = kDownloadPercent / count * static_cast<float>(i);
        int attempt = 0;
        bool bundleLoaded = false;
        while (!bundleLoaded) {
            if (attempt >= kBundleAttempts) {
                log::Error("Could not load bundle {0} after {1} attempts. Stopping.", _currentBundleName,
                           kBundleAttempts);
                ShowConnectionError();
                co_return;
            }
            // Built anew for each attempt, so that a switch of server after a failure can take
            // effect.
            const std::string url = GetUrl(_currentBundleName);
            ++attempt;
            if (attempt > 1) {
                // Also drops the copy behind a request that succeeded but yielded no bundle, which
                // the failure branch below does not see.
                cache.ClearCachedVersions(_currentBundleName);
                log::Warning("Retrying bundle {0}, attempt {1}", _currentBundleName, attempt);
            }

            std::unique_ptr<services::BundleRequest> request = cache.Get(url, *versionBundle);
            // Each attempt needs a new watchdog, since its byte counts and timers belong to a
            // single request.
            content::DownloadWatchdog watchdog(engine::time::Now());
            bool switched = false;
            while (!request->IsDone()) {
                Events_Manager::OnController_Loading_Change(
                    request->DownloadProgress() * kDownloadPercent / count + done, false);
                const auto verdict =
                    watchdog.Check(request->DownloadedBytes(), engine::time::Now(), engine::time::DeltaTime());
                if (verdict != content::DownloadWatchdog::Verdict::kGoOn) {
                    request->Abort();
                    SwitchServer();
                    // Tells the failure branch that the server has been changed already; a second
                    // switch would undo the first where there are two servers.
                    switched = true;
                    break;
                }
                // Hands the frame back to the game, so the watchdog is asked once a frame and
                // DeltaTime covers the time since its last check.
                co_await engine::NextFrame();
            }

            if (request->Result() != services::HttpResult::kSuccess) {
                log::Error("FAILED BUNDLE\nName: {}\nURL: {}\nError: {}\nResponseCode: {}\nDownloaded: {} bytes",
                           _currentBundleName, url, request->Error(), request->ResponseCode(),
                           request->DownloadedBytes());
                // Released first, so that an aborted transfer has ended before its bundle's folder goes.
                request.reset();
                cache.ClearCachedVersions(_currentBundleName);
                // Every failed attempt moves to the other server exactly once.
                if (!switched) SwitchServer();
            } else if (BundlePointer bundle = request->Bundle()) {
                // The list keeps the loading order, while the dictionary finds the same bundle by
                // its name.
                BundleResources.push_back(bundle);
                BundleDict[_currentBundleName] = bundle;
                Events_Manager::OnController_Loading_Change(kDownloadPercent / count + done, true);
                bundleLoaded = true;
            }
            request.reset();
            // There is no pause after the last attempt: the loop goes straight to the connection
            // error.
            if (!bundleLoaded && attempt < kBundleAttempts) co_await engine::Seconds(kRetryPauseSeconds);
        }
    }

    // Reached only when each bundle has loaded, since the failures above return. A story marked
    // for a reset raises the reset event in place of the character load.
    if (Data_Main::CurrentHistory().IsResetStory) {
        Events_Manager::OnResetGame();
    } else {
        Events_Manager::OnLoadCharactersData(static_cast<int>(kDownloadPercent));
    }
}

}  // namespace velmora
