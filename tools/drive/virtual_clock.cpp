/*
 * Keeps the run's time in now, in seconds, and makes the device clock read it. Start has to come
 * before Save, which does nothing without a file; after Start, only Advance moves the time.
 */
#include "virtual_clock.h"

#include <fstream>

#include "platform/system/clock.h"
#include "platform/system/data_folders.h"
#include "platform/text/numbers.h"

namespace velmora::drive::virtual_clock {
namespace {

constexpr double kNewHome = 1768478400;  // 2026-01-15 12:00:00 UTC

double now = kNewHome;
std::filesystem::path file;

}  // namespace

void Start(const std::filesystem::path& home) {
    file = home / "clock.txt";
    std::ifstream in(file);
    std::string text;
    // The file holds milliseconds: 1768478400500 gives 1768478400.5 s. If no number can be read,
    // now stays as it was.
    if (std::getline(in, text))
        if (const auto saved = text::ToInt64(text)) now = static_cast<double>(*saved) / 1000;
    device_clock::Replace([] {
        return device_clock::TimePoint(
            std::chrono::duration_cast<device_clock::TimePoint::duration>(std::chrono::duration<double>(now)));
    });
}

void Advance(double seconds) {
    now += seconds;
}

void Save() {
    if (!file.empty())
        data_folders::ReplaceFile(file, std::to_string(static_cast<long long>(now * 1000)) + "\n",
                                  data_folders::Access::kOwnerAndOthers);
}

long long NowMilliseconds() {
    return static_cast<long long>(now * 1000);
}

}  // namespace velmora::drive::virtual_clock
