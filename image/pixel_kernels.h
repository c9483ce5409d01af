// Inner loops of the template search, one per instruction set. Each finds the
// first candidate (top row first, then leftmost) whose disagreeing pixels do
// not exceed the budget. Internal to the screen reader.
#pragma once

#include <cstdint>
#include <vector>

#include "image/pixels.h"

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

// A lane-parallel search in plain values, planned by code built for the base
// instruction set. The kernel files are built for wider sets and so call no
// inline function of ours or of the standard library: its out-of-line copy in
// their object could be the one the linker keeps for every caller.
struct LaneJob {
    const std::uint8_t* const* at;  // per step: the region byte it tests for candidate (0, 0)
    const std::uint8_t* low;        // per step: kWalkSplat copies of its channel's lowest value
    const std::uint8_t* high;       // and of its highest
    int steps;
    int stride;      // region bytes from one row to the next
    int candidates;  // candidates in one row
    int rows;        // rows of candidates
    int budget;
    // For the full check of the candidates that stay within budget.
    const PlanarRegion* region;
    const SearchTemplate* tmpl;
    int tolerance;
};
// at receives the step pointers the job refers to; keep it while the job runs.
LaneJob PlanLaneJob(const PlanarRegion& region, const SearchTemplate& tmpl, int tolerance,
                    int budget, std::vector<const std::uint8_t*>& at);
bool SearchSse2(const LaneJob& job, KernelMatch& match);
bool SearchAvx2(const LaneJob& job, KernelMatch& match);

// Built for the base instruction set: they run on every processor.
bool CpuHasAvx2();
bool CpuHasSse2();
