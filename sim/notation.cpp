// Board notation for the simulator.
#include "sim/notation.h"

#include <vector>

namespace ksim {

bool ParseGrid(std::string_view text, Grid& grid, std::string& error) {
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' ||
                                   text[i] == '\r' || text[i] == ',')) {
            ++i;
        }
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\n' &&
               text[i] != '\r' && text[i] != ',') {
            ++i;
        }
        if (i > start) {
            tokens.push_back(text.substr(start, i - start));
        }
    }
    if (tokens.size() != static_cast<size_t>(kCells)) {
        error = "a board needs 25 tokens, got " + std::to_string(tokens.size());
        return false;
    }
    for (int c = 0; c < kCells; ++c) {
        std::string_view t = tokens[c];
        Cell cell;
        char col = t[0];
        if (col != '.' && col != 'G' && col != 'Y' && col != 'B') {
            error = "token " + std::to_string(c + 1) + " '" + std::string(t) +
                    "': colour must be . G Y or B";
            return false;
        }
        if (t.size() < 2 || t[1] < '0' || t[1] > '3') {
            error =
                "token " + std::to_string(c + 1) + " '" + std::string(t) + "': size must be 0 to 3";
            return false;
        }
        cell.color = col;
        cell.size = t[1] - '0';
        const char kOrder[] = {'x', 'r', 'm'};
        size_t next = 0;
        for (size_t k = 2; k < t.size(); ++k) {
            while (next < 3 && kOrder[next] != t[k]) {
                ++next;
            }
            if (next == 3) {
                error = "token " + std::to_string(c + 1) + " '" + std::string(t) +
                        "': flags are x r m, in this order";
                return false;
            }
            if (t[k] == 'x') {
                cell.exploding = true;
            }
            ++next;
        }
        if (cell.color == '.') {
            cell.size = 0;
        }
        grid[c] = cell;
    }
    return true;
}

std::string FormatGrid(const Grid& grid) {
    std::string out;
    for (int c = 0; c < kCells; ++c) {
        if (c > 0) {
            out += ' ';
        }
        const Cell& cell = grid[c];
        out += cell.HasCrystal() ? cell.color : '.';
        out += static_cast<char>('0' + (cell.HasCrystal() ? cell.size : 0));
    }
    return out;
}

}  // namespace ksim
