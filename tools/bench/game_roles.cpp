/*
 * Plays the game itself for the bench: one role prepares a new player, one launches to the main
 * menu, and one plays episodes while frame times, idle load and memory are measured. Each role
 * begins with Launch, which fixes the random seed and starts the virtual clock of the shared home
 * folder, then opens a Game and moves it on by frames or driver commands. Results leave the
 * process as printed lines and as the exit status that the role returns.
 */
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "core/controller_scene.h"
#include "driver.h"
#include "launch_setup.h"
#include "measured_child.h"
#include "platform/engine/stage.h"
#include "platform/engine/window.h"
#include "platform/system/chance.h"
#include "platform/system/clock.h"
#include "play_out.h"
#include "roles.h"
#include "scenes/game.h"
#include "targets.h"
#include "virtual_clock.h"

namespace velmora::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kIdleSeconds = 3;
// The quick run measures this many frames of the first episode, which hold its first loads, portraits and fades.
constexpr std::size_t kQuickFrames = 1200;

// Ends the quick run's play from within a frame, once that frame is over.
struct EnoughFrames {};
constexpr double kFrameSeconds = 1.0 / 60;

// The device's clock is the home's virtual one, as in the driver; while the bench lets the game idle on the real
// clock, real time is added to it.
std::atomic<bool> idling = false;
Clock::time_point idleStart;

// The replacement reads the clock anew on each call. With the virtual clock at 5000 ms and 1.5 s
// of idling so far, the game sees 6.5 s.
void StartClock(const std::filesystem::path& home) {
    drive::virtual_clock::Start(home);
    device_clock::Replace([] {
        double seconds = static_cast<double>(drive::virtual_clock::NowMilliseconds()) / 1000;
        if (idling) seconds += std::chrono::duration<double>(Clock::now() - idleStart).count();
        return device_clock::TimePoint(
            std::chrono::duration_cast<device_clock::TimePoint::duration>(std::chrono::duration<double>(seconds)));
    });
}

// The fixed seed gives each run the same sequence of chance, so that runs can be compared. The
// seed and the clock are set before the launch options are made and the game opens.
scenes::LaunchOptions Launch(const RoleOptions& options) {
    chance::Seed(1);
    StartClock(options.home);
    return drive::LaunchAt(options.home, options.server, options.server);
}

drive::Driver MakeDriver(const RoleOptions& options) {
    return drive::Driver(options.home, {options.server, options.database}, 0, options.home / "ledger.json");
}

// User and system time of the whole process, its threads included, so a share worked out from it
// can exceed 1 on several cores.
double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Reads the file word by word; the number after "VmRSS:" is in kilobytes. Without that entry the
// result is 0.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmRSS:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024;
        }
    return 0;
}

bool WaitsForTap() {
    return drive::Tappable("@touchController") || drive::Tappable("@phoneTapZone");
}

// The share of one core that the game takes while it waits for the player, on the real frame loop.
double IdleShare() {
    // idleStart has to be set before idling turns true, because the clock's function reads it as
    // soon as it sees the flag.
    idleStart = Clock::now();
    idling = true;
    const double processor = ProcessorSeconds();
    engine::window::Run(kIdleSeconds);
    const double spent = ProcessorSeconds() - processor;
    const double wall = std::chrono::duration<double>(Clock::now() - idleStart).count();
    idling = false;
    // The clock's function has just stopped adding the idle time. Moving the virtual clock on by
    // the same amount keeps the game's time from jumping back about three seconds.
    drive::virtual_clock::Advance(wall);
    return spent / wall;
}

// Takes the nearest rank, with no interpolation: for 1200 values and a share of 0.99, 0.99 × 1199
// + 0.5 is 1187.51, so index 1187 of the sorted values. The values are a copy, so the caller's
// order stays.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

}  // namespace

// The status stays 1 unless the game opens and each of the four commands goes through; a command
// that fails throws and ends the sequence.
int SetupRole(const RoleOptions& options) {
    const scenes::LaunchOptions launch = Launch(options);
    int status = 1;
    {
        scenes::Game game;
        if (game.Open(launch)) {
            drive::Driver driver = MakeDriver(options);
            driver.Frames(1);
            try {
                // Feathers enough for every priced option, and clocks for fifty episodes and their restarts.
                for (const char* line :
                     {"tap @buttonSignInGuest", "tap @buttonGet", "cloud-set Feather 5000", "cloud-set Currency 200"})
                    driver.Do(line);
                status = 0;
            } catch (const std::exception& failure) {
                std::fprintf(stderr, "velmora-bench: the new player's start failed: %s\n", failure.what());
            }
        }
        drive::virtual_clock::Save();
    }
    return status;
}

// Measures no time itself: the parent takes the time from the process's start to the "menu" line.
int LaunchRole(const RoleOptions& options) {
    const scenes::LaunchOptions launch = Launch(options);
    scenes::Game game;
    if (!game.Open(launch)) return 1;
    // The real frame loop's pace, until the story carousel of the main menu has been drawn.
    bool menuShown = false;
    for (auto last = Clock::now(); !engine::window::IsQuitting();) {
        const auto now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - last).count();
        last = now;
        // The count is taken before the frame, so that the loop ends on a frame that was really
        // drawn after the menu was found ready, not on one that changed nothing.
        const long drawn = engine::window::DrawnFrames();
        // The game's step is capped at 0.1 s while the virtual clock gets the full time: after a
        // load of 0.4 s the game moves by 0.1 s and the clock by 0.4 s.
        engine::window::Frame(static_cast<float>(std::min(seconds, 0.1)), true, true);
        drive::virtual_clock::Advance(seconds);
        if (menuShown && engine::window::DrawnFrames() > drawn) break;
        if (engine::Stage::Get().ActiveScene() == static_cast<int>(SceneIndex::MainMenu)) {
            // The button must have faded in, so the fade counts towards the launch time. The limit
            // is just under 1 to allow for float rounding.
            const auto found = drive::FindTarget("\"Читать");
            menuShown = found && found->alpha >= 0.999f;
        }
        // Sleeps for what is left of the frame: after 5 ms of work, about 11.7 ms.
        const double spent = std::chrono::duration<double>(Clock::now() - now).count();
        if (spent < kFrameSeconds) std::this_thread::sleep_for(std::chrono::duration<double>(kFrameSeconds - spent));
    }
    std::printf("menu\n");
    // Output to a pipe is held back until the buffer fills or the process exits; without the flush
    // the parent would see the word too late and time the exit as well.
    std::fflush(stdout);
    drive::virtual_clock::Save();
    return 0;
}

int EpisodeRole(const RoleOptions& options) {
    const scenes::LaunchOptions launch = Launch(options);
    int status = 1;
    {
        scenes::Game game;
        if (!game.Open(launch)) return 1;
        drive::Driver driver = MakeDriver(options);
        driver.Frames(1);
        engine::window::DrawEveryChange(true);
        std::vector<double> frames;
        bool recording = false;
        // Zero episodes means the quick run. The loop below still starts one episode, which
        // EnoughFrames cuts short.
        const bool quick = options.episodes == 0;
        // Declared after the variables that it captures by reference, so it is destroyed before
        // them.
        const Subscription timed = engine::window::FrameTimed().Subscribe([&](double seconds) {
            if (!recording) return;
            frames.push_back(seconds * 1000);
            // EnoughFrames does not derive from std::exception, so a handler for ordinary failures
            // on the way up does not take it for one.
            if (quick && frames.size() >= kQuickFrames) throw EnoughFrames{};
        });
        double afterFirst = 0;
        try {
            for (int episode = 1; episode <= std::max(options.episodes, 1); ++episode) {
                driver.Do("tap \"Читать\"");
                recording = true;
                // A story read to its last released episode starts its season again, which opens the episode.
                if (drive::Tappable("\"Играть")) {
                    driver.Do("tap \"Играть\"");
                } else {
                    driver.Do("tap @buttonRestart");
                    driver.Do("tap @seasonButton");
                }
                if (episode == 1) {
                    if (!driver.WaitFor(WaitsForTap)) throw std::runtime_error("the story never waits for a tap");
                    // The idle frames stay out of the frame times, since they would dilute the
                    // percentile with frames in which little happens.
                    recording = false;
                    ReportFigure("idle_cpu", IdleShare());
                    recording = true;
                }
                drive::PlayOut(driver, options.home / "ledger.json", {"Шторм", "1234", "1911", "Маркиз", "0000"})
                    .ToTheEnd();
                recording = false;
                driver.Do("tap @ButtonMainMenu");
                driver.Frames(60);
                // Growth counts from the end of the first episode, so what the game loads once and
                // keeps is not taken for growth. Each reading comes 60 frames after the tap that
                // leaves the episode.
                if (episode == 1) afterFirst = ResidentMegabytes();
                std::fprintf(stderr, "velmora-bench: episode %d played, %.0f MB resident\n", episode,
                             ResidentMegabytes());
            }
            status = 0;
        } catch (const EnoughFrames&) {
            recording = false;
            status = 0;
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "velmora-bench: the episode could not be played: %s\n", failure.what());
        }
        // The figures are reported after a failure too, from the frames gathered until then; the
        // status tells the parent that the play failed.
        ReportFigure("frame_p99_ms", Percentile(frames, 0.99));
        // For an empty vector max_element returns the end, which must not be read.
        ReportFigure("frame_worst_ms", frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end()));
        ReportFigure("frames", static_cast<double>(frames.size()));
        if (options.episodes > 1) ReportFigure("growth_mb", ResidentMegabytes() - afterFirst);
        drive::virtual_clock::Save();
    }
    return status;
}

}  // namespace velmora::bench
