/*
 * Passes each line, under one mutex, either to the redirected sink or to an spdlog logger on
 * standard error.
 */
#include "platform/system/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <mutex>

namespace velmora::log {
namespace {

struct Output {
    Output() { standardError.set_pattern("%H:%M:%S.%e %l: %v"); }

    std::mutex mutex;
    spdlog::logger standardError{"velmora", std::make_shared<spdlog::sinks::stderr_sink_st>()};
    std::function<void(Level, std::string_view)> redirected;
};

// Never destroyed, so that other statics can still log while the process ends.
Output& TheOutput() {
    static Output& output = *new Output;
    return output;
}

}  // namespace

void Write(Level level, std::string_view line) {
    // Indexed by the value of Level, so both must keep the same order: kWarning is 1 and picks
    // warn.
    constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    Output& output = TheOutput();
    const std::lock_guard lock(output.mutex);
    // The sink runs with the mutex held, which keeps its calls one at a time; it must not log or
    // call Redirect() itself, as the mutex is not recursive.
    if (output.redirected) return output.redirected(level, line);
    output.standardError.log(kLevels[static_cast<int>(level)], line);
}

void Redirect(std::function<void(Level, std::string_view)> sink) {
    const std::lock_guard lock(TheOutput().mutex);
    TheOutput().redirected = std::move(sink);
}

}  // namespace velmora::log
