// The figures the start-up benches report over their runs: a median, and the middle half of the
// runs as its noise.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace dbb::bench {

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline std::pair<double, double> Quartiles(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values[values.size() / 4], values[(values.size() * 3) / 4]};
}

}  // namespace dbb::bench
