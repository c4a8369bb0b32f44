// The bench's measured programs run as child processes, so that each is timed from its start and has a peak memory
// of its own.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::bench {

// A child reports a figure as a line of this mark, the name, a space and the value.
inline constexpr std::string_view kFigureMark = "figure:";

// Prints a figure of a child for its parent.
void ReportFigure(const std::string& name, double value);

struct ChildResult {
    bool succeeded = false;
    // From the start to the exit, and to the first output line that begins with the awaited word.
    double seconds = 0;
    std::optional<double> awaitedSeconds;
    double peakMegabytes = 0;
    // The "name value" lines that it printed.
    std::map<std::string, std::string> figures;
};

// Runs the program (the first argument) and waits for it; its other output goes to standard error.
ChildResult RunChild(const std::vector<std::string>& arguments, const std::string& awaited = "");

// The program that runs this bench, so that it can start itself in another role.
std::string OwnProgram();

}  // namespace velmora::bench
