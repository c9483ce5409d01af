// The odds of a crystal that falls into the board, as the game draws them:
// any colour alike, then small, medium or large by shares of a hundred. The
// deeper search samples refills with them; the arena's players do too.
#pragma once

#include <cstdint>

#include "engine/crystals.h"

constexpr int kRefillColors[] = {kColorGreen, kColorYellow, kColorBlue};
constexpr int kRefillColorCount = 3;
// A roll below 100 picks the size.
constexpr int kRefillShareWhole = 100;
constexpr int kRefillShareSmall = 70;
constexpr int kRefillShareSmallOrMedium = 93;

// The size a roll from 0 to 99 draws.
constexpr int RefillSize(int roll) {
    return roll < kRefillShareSmall ? kSizeSmall
                                    : (roll < kRefillShareSmallOrMedium ? kSizeMedium : kSizeLarge);
}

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

// A seeded stream of crystals at the game's odds (splitmix64): the same seed
// draws the same crystals on any machine and thread.
class RefillStream final : public RefillDraws {
public:
    explicit RefillStream(uint64_t seed) : m_state(seed) {}

    uint64_t Next() {
        m_state += 0x9E3779B97F4A7C15ull;
        uint64_t x = m_state;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        return x ^ (x >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

    void Draw(int& color, int& size) override {
        color = kRefillColors[Below(kRefillColorCount)];
        size = RefillSize(Below(kRefillShareWhole));
    }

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
        m_stream = RefillStream(m_seed + static_cast<uint64_t>(sample) * kSampleSpacing);
    }
    void Draw(int& color, int& size) override { m_stream.Draw(color, size); }
    // For the redraws of a refill that would complete a run.
    RefillStream& Stream() { return m_stream; }

private:
    // Far apart in splitmix64's sequence, so the streams never meet.
    static constexpr uint64_t kSampleSpacing = 0xD1B54A32D192ED03ull;

    uint64_t m_seed;
    int m_count;
    RefillStream m_stream;
};
