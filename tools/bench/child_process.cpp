/*
 * Starts a measured program as a child process, reads its output through a pipe and returns its
 * times, peak memory and figures. A child prints marked lines with ReportFigure, and RunChild in
 * the parent splits them back into name and value. The pipe is read to its end before the child is
 * waited for, so a child with much output cannot block on a full pipe.
 */
#include "child_process.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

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
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

ChildResult RunChild(const std::vector<std::string>& arguments, const std::string& awaited) {
    ChildResult result;
    int output[2];
    if (arguments.empty() || pipe(output) != 0) return result;
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::fflush(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return result;
    if (pid == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        execv(argv[0], argv.data());
        std::perror(argv[0]);
        // Reached when execv failed. The status 127 makes succeeded false, and _exit leaves the
        // parent's copied buffers and exit handlers alone.
        _exit(127);
    }
    // While the parent held this write end, fgets would never see the end of the output.
    close(output[1]);
    FILE* lines = fdopen(output[0], "r");
    char line[4096];
    while (lines && std::fgets(line, sizeof line, lines)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (!awaited.empty() && !result.awaitedSeconds && text.starts_with(awaited))
            result.awaitedSeconds = SecondsSince(start);
        // "figure:frames 1200" has its space at 13, so the name is the 6 characters from 7 on.
        const std::size_t space = text.find(' ');
        if (text.starts_with(kFigureMark) && space != std::string::npos)
            result.figures[text.substr(kFigureMark.size(), space - kFigureMark.size())] = text.substr(space + 1);
        else
            std::fprintf(stderr, "%s\n", text.c_str());
    }
    if (lines) std::fclose(lines);
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this child, not the maximum over earlier ones.
    wait4(pid, &status, 0, &usage);
    result.seconds = SecondsSince(start);
    // Linux gives the peak resident set in kilobytes.
    result.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024;
    result.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

}  // namespace velmora::bench
