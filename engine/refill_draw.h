// Crystals drawn for the cells a move empties, at the game's odds, for the
// deeper search's samples. A board at rest holds no run, so no drawn crystal
// completes one.
#pragma once

#include <cstdint>

#include "engine/board.h"

// Where the crystals that fall in come from, one after another.
class RefillDraws {
public:
    virtual ~RefillDraws() = default;
    // The next crystal's colour code and size.
    virtual void Draw(int& color, int& size) = 0;

    // Puts the next crystal into cell (a crystals or a CompactCell): its
    // colour and size, every flag clear, its place on screen kept.
    template <typename Cell>
    void Fill(Cell& cell) {
        int color = kColorNone;
        int size = kSizeNone;
        Draw(color, size);
        cell.Reset();
        cell.refill = false;
        cell.color = static_cast<decltype(cell.color)>(color);
        cell.size = static_cast<decltype(cell.size)>(size);
    }
};

// splitmix64, one per sample: no two searches, and no two samples, share a
// stream; the same seed draws the same crystals on any machine and thread.
class DrawStream final : public RefillDraws {
public:
    explicit DrawStream(uint64_t seed) : m_state(seed) {}

    uint64_t Next() {
        m_state += 0x9E3779B97F4A7C15ull;
        uint64_t x = m_state;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        return x ^ (x >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

    void Draw(int& color, int& size) override;

private:
    uint64_t m_state;
};

// The refills a deeper search weighs its first moves over: a few streams of
// crystals, each started afresh for every first move, so that every first
// move meets the same crystals.
class RefillSamples : public RefillDraws {
public:
    virtual int Count() const = 0;
    // Restarts stream `sample` (0 to Count() - 1) from its beginning.
    virtual void Begin(int sample) = 0;
};

// Streams seeded from one number.
class SeededSamples final : public RefillSamples {
public:
    SeededSamples(uint64_t seed, int count) : m_seed(seed), m_count(count), m_stream(seed) {}

    int Count() const override { return m_count; }
    void Begin(int sample) override {
        m_stream = DrawStream(m_seed + static_cast<uint64_t>(sample) * kSampleSpacing);
    }
    void Draw(int& color, int& size) override { m_stream.Draw(color, size); }

private:
    // Far apart in splitmix64's sequence, so the streams never meet.
    static constexpr uint64_t kSampleSpacing = 0xD1B54A32D192ED03ull;

    uint64_t m_seed;
    int m_count;
    DrawStream m_stream;
};

// Whether the crystal in cell completes a run of three along its row or its
// column.
bool CompletesRun(const Board& board, int cell);
bool CompletesRun(const CompactBoard& board, int cell);

// Fills every cell the simulation left for a refill (and a crystal it marked
// as gone but left in place) with a drawn crystal, from the bottom up. A draw
// that would complete a run is drawn again a few times, then replaced by the
// first crystal, in a fixed order from it, that completes none.
void FillRefills(Board& board, RefillDraws& draws);
void FillRefills(CompactBoard& board, RefillDraws& draws);
