// A program that the tools start and watch: run without a shell between, so that no path or value is read as shell
// syntax, and with its standard output on a pipe when the caller reads what it prints.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::drive {

enum class ChildOutput { kInherited, kPiped };

struct ChildEnd {
    bool succeeded = false;
    // The largest resident set it had.
    long peakKilobytes = 0;
};

class ChildProcess {
public:
    // Starts the program (the first argument) with the rest as its arguments; nothing when no process can be made.
    // A program that cannot be run says why on standard error and exits with 127.
    static std::optional<ChildProcess> Start(const std::vector<std::string>& arguments, ChildOutput output);
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    // One still running is killed with SIGKILL, so that none outlives its owner unseen.
    ~ChildProcess();

    // The next line that it printed, without its line end; nothing once its output has ended or was closed.
    std::optional<std::string> ReadLine();
    // Leaves the rest of its output unread.
    void CloseOutput();
    // Waits for it to end by itself.
    ChildEnd Wait();
    // Sends the signal and waits for it to end; nothing when it has already ended.
    void Stop(int signal);

private:
    ChildProcess(int pid, FILE* output);

    struct CloseFile {
        void operator()(FILE* file) const { std::fclose(file); }
    };

    int _pid = -1;
    std::unique_ptr<FILE, CloseFile> _output;
};

}  // namespace velmora::drive
