// Mean, median and the paired-difference interval.
#include "tools/arena/stats.h"

#include <algorithm>
#include <cmath>

namespace {

// Student's t, two-sided 95 %, for 1 to 30 degrees of freedom.
constexpr double kT975[] = {
    12.7062, 4.3027, 3.1824, 2.7764, 2.5706, 2.4469, 2.3646, 2.3060, 2.2622, 2.2281,
    2.2010,  2.1788, 2.1604, 2.1448, 2.1314, 2.1199, 2.1098, 2.1009, 2.0930, 2.0860,
    2.0796,  2.0739, 2.0687, 2.0639, 2.0595, 2.0555, 2.0518, 2.0484, 2.0452, 2.0423,
};
constexpr int kTableDf = static_cast<int>(sizeof(kT975) / sizeof(kT975[0]));
constexpr double kNormal975 = 1.959963984540054;

}  // namespace

double Mean(const std::vector<double>& values) {
    if (values.empty()) {
        return 0;
    }
    double sum = 0;
    for (double v : values) {
        sum += v;
    }
    return sum / static_cast<double>(values.size());
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    const size_t half = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + half, values.end());
    const double upper = values[half];
    if (values.size() % 2 == 1) {
        return upper;
    }
    const double lower = *std::max_element(values.begin(), values.begin() + half);
    return (lower + upper) / 2;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0;
    }
    const double rank = std::ceil(share * static_cast<double>(values.size()));
    const size_t index = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(values.size()))) - 1;
    std::nth_element(values.begin(), values.begin() + index, values.end());
    return values[index];
}

double StudentT975(int df) {
    if (df <= kTableDf) {
        return kT975[std::max(df, 1) - 1];
    }
    // Beyond the table, the Cornish-Fisher expansion around the normal point;
    // at 31 degrees of freedom it is off by less than 1e-4.
    const double z = kNormal975;
    const double z3 = z * z * z;
    const double z5 = z3 * z * z;
    const double n = df;
    return z + (z3 + z) / (4 * n) + (5 * z5 + 16 * z3 + 3 * z) / (96 * n * n);
}

Interval PairedCi95(const std::vector<double>& a, const std::vector<double>& b) {
    Interval ci;
    const size_t n = std::min(a.size(), b.size());
    if (n < 2) {
        return ci;
    }
    std::vector<double> d(n);
    for (size_t i = 0; i < n; ++i) {
        d[i] = a[i] - b[i];
    }
    const double mean = Mean(d);
    double squares = 0;
    for (double v : d) {
        squares += (v - mean) * (v - mean);
    }
    const double sd = std::sqrt(squares / static_cast<double>(n - 1));
    const double half =
        StudentT975(static_cast<int>(n - 1)) * sd / std::sqrt(static_cast<double>(n));
    ci.valid = true;
    ci.low = mean - half;
    ci.high = mean + half;
    return ci;
}
