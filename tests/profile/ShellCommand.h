#pragma once
// Running a shell command and reading what it prints, for the checks against the .NET
// runtime (a test and the codec benchmark).
#include <stdio.h>
#include <stdlib.h>

#include <string>

namespace game::testing {

inline bool HasTool(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Everything the command writes to its standard output; its exit status in `status`.
inline std::string RunShellCommand(const std::string& command, int* status) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        *status = -1;
        return out;
    }
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    *status = ::pclose(pipe);
    return out;
}

}  // namespace game::testing
