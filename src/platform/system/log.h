// The game's log: plain lines on standard error. Safe to use from any thread.
#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

namespace velmora::log {

enum class Level { kInfo, kWarning, kError };

void Write(Level level, std::string_view line);

// Sends the lines to `sink` instead, one call at a time; an empty sink brings standard error back.
void Redirect(std::function<void(Level, std::string_view)> sink);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::kInfo, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::kWarning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::kError, fmt::format(format, std::forward<Args>(args)...));
}

// Runs `call`; an exception that leaves it is logged and goes no further.
template <class Call>
void Guarded(Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Error("Exception: {}", error.what());
    }
}

}  // namespace velmora::log
