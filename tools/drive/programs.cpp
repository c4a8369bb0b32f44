/*
 * Builds paths into the tools folder and runs a program to its end, with a failed start counting
 * as false.
 */
#include "programs.h"

#include "child_process.h"

namespace velmora::drive {

std::filesystem::path ProgramPath(const std::string& name) {
    return std::filesystem::path(VELMORA_TOOLS_DIR) / name;
}

bool RunProgram(const std::vector<std::string>& arguments) {
    auto child = ChildProcess::Start(arguments, ChildOutput::kInherited);
    return child && child->Wait().succeeded;
}

}  // namespace velmora::drive
