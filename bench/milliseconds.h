#pragma once
// The benchmarks' clock and how they print a span of it.

#include <chrono>

namespace Bench {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// How long `work` takes.
template <typename Work>
double MillisecondsOf(const Work& work)
{
    const Clock::time_point begin = Clock::now();
    work();
    return Milliseconds(Clock::now() - begin);
}

} // namespace Bench
