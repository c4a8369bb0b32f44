/*
 * Runs a measured program through drive::ChildProcess and turns its output into a ChildResult. The
 * child writes marked lines with ReportFigure; the parent's RunChild stores them as figures and
 * sends other lines to standard error. It waits for the child after the last line, and takes the
 * peak memory and success from that wait.
 */
#include "measured_child.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "child_process.h"

namespace velmora::bench {
namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

void ReportFigure(const std::string& name, double value) {
    std::printf("%.*s%s %.4g\n", static_cast<int>(kFigureMark.size()), kFigureMark.data(), name.c_str(), value);
    std::fflush(stdout);
}

std::string OwnProgram() {
    // With an error code, a failed read gives an empty path and does not throw.
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

ChildResult RunChild(const std::vector<std::string>& arguments, const std::string& awaited) {
    ChildResult result;
    const auto start = std::chrono::steady_clock::now();
    auto child = drive::ChildProcess::Start(arguments, drive::ChildOutput::kPiped);
    if (!child) return result;
    while (const auto line = child->ReadLine()) {
        const std::string& text = *line;
        // The first matching line sets the time; later ones leave it.
        if (!awaited.empty() && !result.awaitedSeconds && text.starts_with(awaited))
            result.awaitedSeconds = SecondsSince(start);
        // In "figure:idle_cpu 0.02" the space is at 15, so the name is the 8 characters from 7 on.
        const std::size_t space = text.find(' ');
        if (text.starts_with(kFigureMark) && space != std::string::npos)
            result.figures[text.substr(kFigureMark.size(), space - kFigureMark.size())] = text.substr(space + 1);
        else
            std::fprintf(stderr, "%s\n", text.c_str());
    }
    const drive::ChildEnd end = child->Wait();
    result.seconds = SecondsSince(start);
    result.peakMegabytes = static_cast<double>(end.peakKilobytes) / 1024;
    result.succeeded = end.succeeded;
    return result;
}

}  // namespace velmora::bench
