// The board text: one character per recognisable element of the game's
// screens, "X" when it shows and "." when not. It does not describe crystals.
#pragma once

#include <string>

constexpr int kBoardTextLength = 30;
// Only positions below this are elements the engine answers with a click.
constexpr int kClickableElements = 22;
constexpr char kElementShown = 'X';
constexpr char kElementHidden = '.';

// Element positions with a meaning of their own.
constexpr int kElementExitButton = 3;
constexpr int kElementBoardControl = 17;
constexpr int kElementPlayAgain = 21;  // also the end-of-game mark

inline std::string EmptyBoardText() { return std::string(kBoardTextLength, kElementHidden); }
