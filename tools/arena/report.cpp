// Summaries, the text table and the JSON document.
#include "tools/arena/report.h"

#include <cstdio>

namespace {

constexpr int kPointDecimals = 3;
constexpr int kTimeDecimals = 4;
constexpr double kTimePercentile = 0.99;
constexpr int kP99Decimals = 2;

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.*f", decimals, value);
    std::string s = text;
    // A tiny negative value must not print as "-0.000".
    if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') {
        s.erase(0, 1);
    }
    return s;
}

std::string Signed(double value, int decimals) {
    std::string s = Fixed(value, decimals);
    return s[0] == '-' ? s : "+" + s;
}

std::string Pad(const std::string& s, size_t width, bool left = false) {
    if (s.size() >= width) {
        return s;
    }
    const std::string fill(width - s.size(), ' ');
    return left ? s + fill : fill + s;
}

const PlayerRecord* FindEngine(const ArenaResult& result) {
    for (const PlayerRecord& record : result.players) {
        if (record.name == "engine") {
            return &record;
        }
    }
    return nullptr;
}

std::vector<double> AsDoubles(const std::vector<int>& values) {
    return std::vector<double>(values.begin(), values.end());
}

// The forecast's counts over every player's moves.
PlayerRecord TotalModel(const ArenaResult& result) {
    PlayerRecord t;
    for (const PlayerRecord& r : result.players) {
        t.moves += r.moves;
        t.refillFreeMoves += r.refillFreeMoves;
        t.pointsDiffer += r.pointsDiffer;
        t.boardDiffers += r.boardDiffers;
        t.mismatches += r.mismatches;
        t.blankExplosionMismatches += r.blankExplosionMismatches;
        t.otherMismatches += r.otherMismatches;
        t.refusedMoves += r.refusedMoves;
    }
    return t;
}

// One row of the forecast table: the name, then the counts right-aligned
// under the headings.
std::string ForecastRow(const std::string& name, const std::vector<std::string>& cells) {
    static constexpr size_t kWidths[] = {11, 13, 13, 10, 15, 5};
    std::string row = Pad(name, 12, true);
    for (size_t i = 0; i < cells.size(); ++i) {
        row += "  " + Pad(cells[i], kWidths[i]);
    }
    return row + "\n";
}

std::string ForecastRow(const PlayerRecord& r) {
    return ForecastRow(r.name,
                       {std::to_string(r.refillFreeMoves), std::to_string(r.pointsDiffer),
                        std::to_string(r.boardDiffers), std::to_string(r.mismatches),
                        std::to_string(r.blankExplosionMismatches),
                        std::to_string(r.otherMismatches)});
}

}  // namespace

PlayerSummary Summarise(const PlayerRecord& record, const ArenaResult& result) {
    PlayerSummary s;
    s.name = record.name;
    const std::vector<double> points = AsDoubles(record.points);
    s.mean = Mean(points);
    s.median = Median(points);
    const size_t games = record.points.size();
    s.movesPerGame = games > 0 ? static_cast<double>(record.moves) / games : 0;
    s.fives = record.fives;
    s.msPerMove = record.moves > 0 ? record.thinkSeconds * 1000 / record.moves : 0;
    s.msPerMoveP99 = Percentile(std::vector<double>(record.moveMs.begin(), record.moveMs.end()),
                                kTimePercentile);
    const std::vector<double> cpu(record.moveCpuMs.begin(), record.moveCpuMs.end());
    s.cpuMsPerMove = cpu.empty() ? 0 : Mean(cpu);
    s.cpuMsPerMoveP99 = Percentile(cpu, kTimePercentile);
    if (const PlayerRecord* engine = FindEngine(result)) {
        const std::vector<double> reference = AsDoubles(engine->points);
        s.meanGain = s.mean - Mean(reference);
        s.gainCi95 = PairedCi95(points, reference);
    }
    return s;
}

std::string FormatTable(const ArenaResult& result) {
    const ArenaConfig& c = result.config;
    std::string out = "arena: " + std::to_string(c.games) + " games, seed " +
                      std::to_string(c.seed) + ", " + std::to_string(c.moves) +
                      " moves per game\n\n";
    out +=
        "player       points/game  median   vs engine (95% CI)          moves  five-in-row"
        "   ms/move  p99 ms  cpu ms  cpu p99\n";
    for (const PlayerRecord& record : result.players) {
        const PlayerSummary s = Summarise(record, result);
        std::string versus = Signed(s.meanGain, 1);
        if (s.gainCi95.valid) {
            versus += " [" + Signed(s.gainCi95.low, 1) + ", " + Signed(s.gainCi95.high, 1) + "]";
        }
        out += Pad(s.name, 12, true) + " " + Pad(Fixed(s.mean, 1), 11) + " " +
               Pad(Fixed(s.median, 1), 7) + "   " + Pad(versus, 26, true) + " " +
               Pad(Fixed(s.movesPerGame, 1), 5) + " " + Pad(std::to_string(s.fives), 12) + " " +
               Pad(Fixed(s.msPerMove, kTimeDecimals), 9) + " " +
               Pad(Fixed(s.msPerMoveP99, kP99Decimals), 7) + " " +
               Pad(Fixed(s.cpuMsPerMove, kP99Decimals), 7) + " " +
               Pad(Fixed(s.cpuMsPerMoveP99, kP99Decimals), 8) + "\n";
    }
    out +=
        "\nthe engine's forecast against the game, on moves whose cascade used no crystal\n"
        "from above; mismatches by cause: an explosion that grew nothing (the engine\n"
        "ends the cascade there), anything else\n";
    out +=
        "player       refill-free  points differ  board differs  mismatches  "
        "blank explosion  other\n";
    for (const PlayerRecord& r : result.players) {
        out += ForecastRow(r);
    }
    PlayerRecord t = TotalModel(result);
    t.name = "all";
    out += ForecastRow(t);
    out += "model mismatches: " + std::to_string(t.mismatches) + " of " +
           std::to_string(t.refillFreeMoves) + " refill-free moves (" + std::to_string(t.moves) +
           " moves played)";
    if (t.refusedMoves > 0) {
        out += "; moves the game refused: " + std::to_string(t.refusedMoves);
    }
    return out + "\n";
}

std::string FormatJson(const ArenaResult& result) {
    const ArenaConfig& c = result.config;
    std::string out = "{\"games\": " + std::to_string(c.games) +
                      ", \"seed\": " + std::to_string(c.seed) +
                      ", \"moves_per_game\": " + std::to_string(c.moves) + ", \"players\": {";
    bool first = true;
    for (const PlayerRecord& record : result.players) {
        const PlayerSummary s = Summarise(record, result);
        out += first ? "" : ", ";
        first = false;
        // Player names are from the arena's own table: no character needs escaping.
        out += "\"" + s.name + "\": {\"mean\": " + Fixed(s.mean, kPointDecimals) +
               ", \"median\": " + Fixed(s.median, kPointDecimals) + ", \"ci95\": ";
        out += s.gainCi95.valid ? "[" + Fixed(s.gainCi95.low, kPointDecimals) + ", " +
                                      Fixed(s.gainCi95.high, kPointDecimals) + "]"
                                : std::string("null");
        out += ", \"moves\": " + Fixed(s.movesPerGame, kPointDecimals) +
               ", \"five_in_a_row\": " + std::to_string(s.fives) +
               ", \"ms_per_move\": " + Fixed(s.msPerMove, kTimeDecimals) +
               ", \"ms_per_move_p99\": " + Fixed(s.msPerMoveP99, kTimeDecimals) +
               ", \"cpu_ms_per_move\": " + Fixed(s.cpuMsPerMove, kTimeDecimals) +
               ", \"cpu_ms_per_move_p99\": " + Fixed(s.cpuMsPerMoveP99, kTimeDecimals) +
               ", \"refill_free_moves\": " + std::to_string(record.refillFreeMoves) +
               ", \"model_mismatches\": " + std::to_string(record.mismatches) + "}";
    }
    const PlayerRecord t = TotalModel(result);
    out += "}, \"model_mismatches\": " + std::to_string(t.mismatches) +
           ", \"model\": {\"moves\": " + std::to_string(t.moves) +
           ", \"refill_free_moves\": " + std::to_string(t.refillFreeMoves) +
           ", \"points_differ\": " + std::to_string(t.pointsDiffer) +
           ", \"board_differs\": " + std::to_string(t.boardDiffers) +
           ", \"blank_explosion\": " + std::to_string(t.blankExplosionMismatches) +
           ", \"other\": " + std::to_string(t.otherMismatches) +
           ", \"refused_moves\": " + std::to_string(t.refusedMoves) + "}}\n";
    return out;
}

std::string FormatPoints(const ArenaResult& result) {
    std::string out;
    for (const PlayerRecord& record : result.players) {
        out += record.name;
        for (int points : record.points) {
            out += ' ';
            out += std::to_string(points);
        }
        out += '\n';
        out += record.name;
        out += "-ms";
        for (float ms : record.moveCpuMs) {
            out += ' ';
            out += Fixed(ms, kPointDecimals);
        }
        out += '\n';
    }
    return out;
}
