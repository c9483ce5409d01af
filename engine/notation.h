// Board notation for tools and tests: 25 white-space separated tokens in cell
// order, each a colour character (. G Y B V), a size digit 0-3 and optional
// flags in the order x (exploding), r (refill), m (marked). Example: "G1 Y2 .0 B3r".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/board.h"

std::string FormatCell(const crystals& cell);
std::string FormatBoard(const Board& board);

// Parses one token; on failure returns false and says why in error.
bool ParseCell(std::string_view token, crystals& cell, std::string& error);
// Parses exactly 25 tokens. Cell coordinates stay 0.
bool ParseBoard(const std::vector<std::string>& tokens, Board& board, std::string& error);
// Splits on white space, then parses.
bool ParseBoard(std::string_view text, Board& board, std::string& error);
