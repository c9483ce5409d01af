// The odds of a crystal that falls into the board, as the game draws them:
// any colour alike, then small, medium or large by shares of a hundred. The
// deeper search samples refills with them; the arena's players do too.
#pragma once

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
