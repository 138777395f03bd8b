#pragma once

// One row of the table scripts/bench prints: a figure, our value, the
// baseline's value measured in the same run, their ratio and the goal.
// Benchmarks print their own detail as they like; the rows are the lines
// that start with "ROW|".

#include <cstdio>
#include <string>

namespace bench {

/** `baseline` <= 0 means the figure has none (the ratio column shows "-"). */
inline void row(const std::string& figure, double ours, double baseline, const char* unit, const std::string& goal,
                int decimals = 1)
{
    if (baseline > 0)
        std::printf("ROW|%s|%.*f %s|%.*f %s|%.2f|%s\n", figure.c_str(), decimals, ours, unit, decimals, baseline, unit,
                    ours / baseline, goal.c_str());
    else
        std::printf("ROW|%s|%.*f %s|-|-|%s\n", figure.c_str(), decimals, ours, unit, goal.c_str());
    std::fflush(stdout);
}

} // namespace bench
