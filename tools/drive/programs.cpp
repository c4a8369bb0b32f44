#include "programs.h"

#include <sys/wait.h>
#include <unistd.h>

namespace velmora::drive {

std::filesystem::path ProgramPath(const std::string& name) {
    return std::filesystem::path(VELMORA_TOOLS_DIR) / name;
}

bool RunProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace velmora::drive
