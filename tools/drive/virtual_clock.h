// The device's clock during a run: virtual, kept in the home folder so that a relaunch goes on from where the last
// run ended. A new home starts at 2026-01-15 12:00 UTC.
#pragma once

#include <filesystem>

namespace velmora::drive::virtual_clock {

void Start(const std::filesystem::path& home);
void Advance(double seconds);
long long NowMilliseconds();
void Save();

}  // namespace velmora::drive::virtual_clock
