#pragma once

// What the benchmarks make of their repeated measurements.

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

/** The middle of the measurements (the upper one of an even count); 0 for
 *  none. */
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/** How long `work` takes, in milliseconds of the steady clock. */
template <class Work>
double milliseconds(Work work)
{
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace bench
