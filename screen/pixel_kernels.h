// Inner loops of the template search, one per instruction set. Each finds the
// first candidate (top row first, then leftmost) whose disagreeing pixels do
// not exceed the budget. Internal to the screen reader.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/pixels.h"

struct KernelMatch {
    int x = 0;  // template's top-left corner in region coordinates
    int y = 0;
};

// The lane-parallel kernels keep one byte-wide counter per candidate.
constexpr int kMaxVectorBudget = 254;

// How the lane-parallel kernels walk a template. Each step tests one template
// pixel in one colour channel only: a pixel out of range in one channel
// disagrees, so the count of such steps is a lower bound of a candidate's
// disagreeing pixels, and a candidate over budget on it is out for certain.
// The few candidates that stay within budget are checked in full. Pass or fail
// does not depend on the order of the pixels, so the steps come in the order
// most likely to rule candidates out early, learnt from a sample of the region.
constexpr int kWalkSplat = 32;
const SearchTemplate::Walk& PlanWalk(const PlanarRegion& region, const SearchTemplate& tmpl,
                                     int tolerance);
// The full test of one candidate: its disagreeing pixels are within budget.
bool CandidatePasses(const PlanarRegion& region, const SearchTemplate& tmpl, int tolerance,
                     int budget, int x, int y);

bool SearchScalar(const PlanarRegion& region, const SearchTemplate& tmpl, int tolerance, int budget,
                  KernelMatch& match);
bool SearchSse2(const PlanarRegion& region, const SearchTemplate& tmpl, int tolerance, int budget,
                KernelMatch& match);
bool SearchAvx2(const PlanarRegion& region, const SearchTemplate& tmpl, int tolerance, int budget,
                KernelMatch& match);
bool CpuHasAvx2();
bool CpuHasSse2();
