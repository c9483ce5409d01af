// Inner loops of the template search, one per instruction set. Each finds the
// first candidate (top row first, then leftmost) whose disagreeing pixels do
// not exceed the budget. Internal to the screen reader.
#pragma once

#include "screen/pixels.h"

struct KernelMatch {
    int x = 0;  // template's top-left corner in region coordinates
    int y = 0;
};

// The lane-parallel kernels keep one byte-wide counter per candidate.
constexpr int kMaxVectorBudget = 254;

bool SearchScalar(const PlanarRegion& region, const SearchTemplate& tmpl, int tolerance,
                  int budget, KernelMatch& match);
bool SearchSse2(const PlanarRegion& region, const SearchTemplate& tmpl, int tolerance, int budget,
                KernelMatch& match);
bool SearchAvx2(const PlanarRegion& region, const SearchTemplate& tmpl, int tolerance, int budget,
                KernelMatch& match);
bool CpuHasAvx2();
bool CpuHasSse2();
