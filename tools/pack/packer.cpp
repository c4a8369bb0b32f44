/*
 * Plans every story first, then builds, then commits. Pack turns the numbered folders into
 * StoryPlans, checks them for clashing names, and makes one Job per bundle plus one for the
 * built-in resources. Worker threads fill in the jobs, whose versions then go into the catalogue.
 * All new files pass through one Output, so an exception before its Commit leaves the earlier
 * files in place. The digest memory is saved last.
 */
#include "pack/packer.h"

#include "pack/conversion.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

#include "pack/bundle_build.h"
#include "pack/output.h"
#include "pack/pack_error.h"
#include "pack/source_digests.h"
#include "pack/story.h"
#include "platform/media/resources.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace velmora::pack {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPlatformFolder = "Work/Android";
constexpr std::string_view kCatalogue = "BundlesInfo.txt";
constexpr std::string_view kBundleList = "HistoryData_";
constexpr std::string_view kResourcesName = "resources";
constexpr std::string_view kDigestMemory = ".pack-sources.json";

std::vector<int> StoryNumbers(const SourceTree& stories) {
    std::vector<int> numbers;
    for (const std::string& folder : stories.Folders("")) {
        const auto number = text::ToInt(folder);
        // The round trip accepts just the plain spelling of a number: a folder "01" does not equal
        // "1" and is passed over, so no number can occur twice.
        if (number && *number > 0 && std::to_string(*number) == folder) numbers.push_back(*number);
    }
    // Folder names arrive in text order, "1", "10", "2"; sorting the numbers gives 1, 2, 10, which
    // is also the order of the catalogue.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Paths that differ in case alone would be one asset to the game, and names without extension one resource.
void CheckDistinct(const BundlePlan& plan, bool withoutExtension) {
    // Keeps the first asset seen under each key, so that the message can name both sources.
    std::map<std::string, const PlannedAsset*> seen;
    for (const PlannedAsset& asset : plan.assets) {
        // "UI/Logo.png" and "ui/logo.png" share the key "ui/logo.png" and are refused. Without
        // extensions the key is "ui/logo", a line break and the number of the kind.
        std::string key = text::Lower(asset.path);
        // A picture and a video may share a name, as a cover's still and its motion do.
        if (withoutExtension)
            key = text::Lower(fs::path(asset.path).replace_extension().generic_string()) + "\n" +
                  std::to_string(static_cast<int>(KindOf(asset.path)));
        const auto [known, added] = seen.emplace(key, &asset);
        if (!added) {
            throw PackError(fmt::format("{} and {} would have the same name in {}", known->second->source.string(),
                                        asset.source.string(), plan.name));
        }
    }
}

BundlePlan ResourcesPlan(const Options& options, const std::vector<StoryPlan>& stories) {
    BundlePlan plan{std::string(kResourcesName), {}};
    for (const auto& [relative, source] : SourceTree(options.assets).Files(""))
        plan.assets.push_back({relative, source});
    for (const StoryPlan& story : stories)
        plan.assets.insert(plan.assets.end(), story.builtIn.begin(), story.builtIn.end());
    // The app's files and the stories' parts come from separate lists; one sort by path makes the
    // order independent of which list a file came from.
    std::sort(plan.assets.begin(), plan.assets.end(),
              [](const PlannedAsset& a, const PlannedAsset& b) { return a.path < b.path; });
    CheckDistinct(plan, true);
    return plan;
}

struct Job {
    // Points into the plans that Pack holds, which must outlive the job and not move.
    const BundlePlan* plan = nullptr;
    fs::path target;
    // Content bundles are; the built-in resources ship with the app.
    bool inCatalogue = true;
    BuiltBundle built;
};

// Bundles are independent, so they are made side by side; the first failure is the one reported.
void BuildAll(std::vector<Job>& jobs, SourceDigests& digests, Output& output) {
    for (Job& job : jobs) job.target = job.target.lexically_normal();
    std::vector<fs::path> staging;
    // All staging happens before the threads start, because Output has no lock of its own.
    // staging[i] belongs to jobs[i].
    for (const Job& job : jobs) staging.push_back(output.Stage(job.target));

    std::atomic<std::size_t> next = 0;
    std::mutex failureMutex;
    std::exception_ptr failure;
    const auto work = [&] {
        // Each fetch of the counter claims one index, so no two workers write to the same job.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i].built = BuildBundle(*jobs[i].plan, digests, jobs[i].target, staging[i]);
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (!failure) failure = std::current_exception();
                // Moves the counter to the end so that no further jobs are taken; those already
                // under way still finish.
                next = jobs.size();
            }
        }
    };
    {
        // The jthreads join when this block closes. After that the results and the failure can be
        // read without a lock.
        std::vector<std::jthread> workers;
        // hardware_concurrency may return 0 when the number is unknown; the clamp turns that into
        // one worker.
        const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
        for (unsigned i = 0; i < std::min<std::size_t>(count, jobs.size()); ++i) workers.emplace_back(work);
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace

Summary Pack(const Options& options) {
    const SourceTree stories(options.stories, options.overlay);
    const std::vector<int> numbers = StoryNumbers(stories);
    if (numbers.empty()) throw PackError(options.stories.string() + ": no story folders");

    std::vector<StoryPlan> plans;
    std::map<std::string, int> owners;
    for (const int number : numbers) {
        plans.push_back(PlanStory(stories, number));
        for (const BundlePlan& bundle : plans.back().bundles) {
            CheckDistinct(bundle, false);
            // Bundle names are in lower case, so stories with the ids "Rose" and "rose" would both
            // make "rose_main" and are refused here.
            const auto [owner, added] = owners.emplace(bundle.name, number);
            if (!added) {
                throw PackError(
                    fmt::format("stories {} and {} both make the bundle {}", owner->second, number, bundle.name));
            }
        }
    }
    const BundlePlan resources = ResourcesPlan(options, plans);

    const fs::path platformFolder = options.output / kPlatformFolder;
    // The first change on disk; a fault found while planning has already thrown by now.
    fs::create_directories(platformFolder);
    SourceDigests digests(options.output / kDigestMemory);
    Output output;

    // The jobs keep addresses of elements of `plans` and of `resources`, so neither may be changed
    // from here on.
    std::vector<Job> jobs;
    for (const StoryPlan& story : plans) {
        for (const BundlePlan& bundle : story.bundles) jobs.push_back({&bundle, platformFolder / bundle.name});
    }
    jobs.push_back({&resources, options.output / media::Resources::kFileName, false});
    BuildAll(jobs, digests, output);

    std::string catalogue;
    for (const Job& job : jobs) {
        if (job.inCatalogue) catalogue += fmt::format("{}!{}\n", job.plan->name, job.built.version);
    }
    for (const StoryPlan& story : plans) {
        output.StageText(platformFolder / (std::string(kBundleList) + std::to_string(story.number)), story.bundleList);
    }
    output.StageText(platformFolder / kCatalogue, catalogue);

    // The bundle count includes the built-in resources. Commit must follow the last StageText,
    // since it deletes files in the platform folder that were not registered.
    Summary summary{static_cast<int>(jobs.size()), output.Commit(platformFolder)};
    // Reached after a successful Commit; a run that throws earlier leaves the digest memory as it
    // was.
    digests.Save();
    return summary;
}

}  // namespace velmora::pack
