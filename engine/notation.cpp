// Reading and writing the board notation.
#include "engine/notation.h"

#include <cctype>

namespace {

struct ColorChar {
    char ch;
    int color;
};

constexpr ColorChar kColorChars[] = {
    {'.', kColorNone}, {'G', kColorGreen},   {'Y', kColorYellow},
    {'B', kColorBlue}, {'V', kColorVacated},
};

char ColorToChar(int color) {
    for (const ColorChar& c : kColorChars) {
        if (c.color == color) {
            return c.ch;
        }
    }
    return '?';
}

}  // namespace

std::string FormatCell(const crystals& cell) {
    std::string token;
    token += ColorToChar(cell.color);
    token += (cell.size >= 0 && cell.size <= 9) ? static_cast<char>('0' + cell.size) : '?';
    if (cell.exploding) {
        token += 'x';
    }
    if (cell.refill) {
        token += 'r';
    }
    if (cell.marked) {
        token += 'm';
    }
    return token;
}

std::string FormatBoard(const Board& board) {
    std::string text;
    for (const crystals& cell : board) {
        if (!text.empty()) {
            text += ' ';
        }
        text += FormatCell(cell);
    }
    return text;
}

bool ParseCell(std::string_view token, crystals& cell, std::string& error) {
    cell = crystals{};
    const std::string quoted = "'" + std::string(token) + "'";
    if (token.size() < 2) {
        error = "cell token " + quoted + " is too short: expected a colour and a size, e.g. G1";
        return false;
    }
    bool known = false;
    for (const ColorChar& c : kColorChars) {
        if (c.ch == token[0]) {
            cell.color = c.color;
            known = true;
        }
    }
    if (!known) {
        error = "cell token " + quoted + " has an unknown colour: use one of . G Y B V";
        return false;
    }
    if (token[1] < '0' || token[1] > '3') {
        error = "cell token " + quoted + " has a bad size: use a digit 0 to 3";
        return false;
    }
    cell.size = token[1] - '0';
    // Flags are optional but, when present, come in the order x r m, each once.
    static constexpr char kFlags[] = {'x', 'r', 'm'};
    size_t pos = 2;
    for (char flag : kFlags) {
        if (pos < token.size() && token[pos] == flag) {
            if (flag == 'x') {
                cell.exploding = true;
            } else if (flag == 'r') {
                cell.refill = true;
            } else {
                cell.marked = true;
            }
            ++pos;
        }
    }
    if (pos != token.size()) {
        error = "cell token " + quoted + " has bad flags: use x, r, m in that order";
        return false;
    }
    return true;
}

bool ParseBoard(const std::vector<std::string>& tokens, Board& board, std::string& error) {
    if (tokens.size() != static_cast<size_t>(kCellCount)) {
        error = "a board needs 25 cell tokens, got " + std::to_string(tokens.size());
        return false;
    }
    for (int i = 0; i < kCellCount; ++i) {
        if (!ParseCell(tokens[i], board[i], error)) {
            error = "cell " + std::to_string(i) + ": " + error;
            return false;
        }
    }
    return true;
}

bool ParseBoard(std::string_view text, Board& board, std::string& error) {
    std::vector<std::string> tokens;
    std::string current;
    for (char ch : text) {
        if (std::isspace(static_cast<unsigned char>(ch))) {
            if (!current.empty()) {
                tokens.push_back(current);
                current.clear();
            }
        } else {
            current += ch;
        }
    }
    if (!current.empty()) {
        tokens.push_back(current);
    }
    return ParseBoard(tokens, board, error);
}
