// Summary statistics of the arena: mean, median, and the 95 % confidence
// interval of a mean paired difference (Student's t), so that two players'
// results on the same games are compared game by game.
#pragma once

#include <vector>

double Mean(const std::vector<double>& values);
// The middle value, or the mean of the two middle values; 0 for no values.
double Median(std::vector<double> values);

// The value that share (0 to 1) of the values do not exceed (nearest rank);
// 0 for no values.
double Percentile(std::vector<double> values, double share);

// The two-sided 97.5 % point of Student's t with df degrees of freedom (df >= 1).
double StudentT975(int df);

struct Interval {
    bool valid = false;  // false with fewer than two pairs
    double low = 0;
    double high = 0;
};

// The interval of mean(a[i] - b[i]); a and b are of the same length.
Interval PairedCi95(const std::vector<double>& a, const std::vector<double>& b);
