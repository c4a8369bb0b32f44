// The build's other programs, as the driver finds and runs them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::drive {

// The build's own programs stand beside the driver.
std::filesystem::path ProgramPath(const std::string& name);

// Runs the program with its arguments (the first is the program) and waits; true when it exited with status 0.
bool RunProgram(const std::vector<std::string>& arguments);

}  // namespace velmora::drive
