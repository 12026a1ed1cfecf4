#pragma once

// A process's memory figures as the kernel reports them. Plain C++ without Qt, so that the
// X11-only start-up probe reads them the same way as the Qt tools.

#include <cstdlib>
#include <fstream>
#include <string>

namespace tools {

// A field of /proc/<process>/status in kB ("VmRSS", "VmHWM"), or -1 when it cannot be
// read. process is a pid or "self".
inline long StatusKb(const std::string& process, const char* field)
{
    std::ifstream status("/proc/" + process + "/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    }
    return -1;
}

}  // namespace tools
