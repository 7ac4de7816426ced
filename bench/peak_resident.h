#pragma once
// The process's peak resident memory (VmHWM), as the benchmarks of a pass
// over a hostile inbox print it.

#include <cstdlib>
#include <fstream>
#include <string>

namespace Bench {

// The peak so far, in kB; -1 where the system does not say.
inline long PeakResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

} // namespace Bench
