// The search allocates nothing on the heap: a worst-case search of 1,640
// simulated moves must not call operator new once.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/engine.h"
#include "tests/unit/test_boards.h"

namespace {
std::atomic<long> s_nAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    s_nAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

TEST(SearchAllocations, NoneWhileSearching) {
    // Every move rotates a full line without ever forming a run: 40 x 40 moves.
    const Board board = BoardFrom(
        "G1 Y1 B1 G2 Y2  G2 Y2 B2 G3 Y3  G3 Y3 B3 G1 Y1  G1 Y1 B1 G2 Y2  G2 Y2 B2 G3 Y3");
    const long before = s_nAllocations.load();
    const SearchResult result = SearchBestPath(board, false);
    const long after = s_nAllocations.load();
    EXPECT_EQ(result.simulations, 40 + 40 * 40);
    EXPECT_EQ(after - before, 0);
    EXPECT_EQ(result.path.size(), 4);
}
