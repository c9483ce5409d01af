// Counting what the soak saw, and its report.
#include "tests/soak/soak_tally.h"

#include <cstdio>

#include "tests/e2e/json_lines.h"

namespace soak {

void Tally::GameLine(long long ms, const std::string& line) {
    const std::string event = JsonField(line, "event");
    if (event == "game_end") {
        ++m_nGames;
    } else if (event == "button") {
        m_progress.push_back(ms);
    } else if (event == "stray_click") {
        m_stray.push_back({ms, line});
    } else if (event == "move") {
        if (JsonField(line, "accepted") == "true") {
            ++m_nMoves;
            m_progress.push_back(ms);
        } else {
            m_refused.push_back({ms, line});
        }
    }
}

void Tally::DecoyButton(long long ms, const std::string& window, bool pad) {
    (pad ? m_pad : m_decoy).push_back({ms, window});
}

bool Tally::InAny(const std::vector<TimeSpan>& spans, long long ms) const {
    for (const TimeSpan& span : spans) {
        if (span.Holds(ms)) {
            return true;
        }
    }
    return false;
}

int Tally::Count(const std::vector<Stamped>& events, bool inside) const {
    int n = 0;
    for (const Stamped& e : events) {
        n += InAny(m_disturbed, e.ms) == inside ? 1 : 0;
    }
    return n;
}

int Tally::StrayClicksOutside() const {
    return Count(m_stray, false);
}
int Tally::StrayClicksInside() const {
    return Count(m_stray, true);
}
int Tally::RefusedMovesOutside() const {
    return Count(m_refused, false);
}
int Tally::RefusedMovesInside() const {
    return Count(m_refused, true);
}

int Tally::InputOutsideGame() const {
    // A decoy is never the soak's own target; the pad is, while it presses there.
    int n = static_cast<int>(m_decoy.size());
    for (const Stamped& e : m_pad) {
        n += InAny(m_ownInput, e.ms) ? 0 : 1;
    }
    return n;
}

int Tally::OwnInputOnPad() const {
    int n = 0;
    for (const Stamped& e : m_pad) {
        n += InAny(m_ownInput, e.ms) ? 1 : 0;
    }
    return n;
}

std::vector<std::string> Tally::Faults() const {
    std::vector<std::string> out;
    for (const Stamped& e : m_decoy) {
        out.push_back("at " + std::to_string(e.ms) + " ms input on " + e.what);
    }
    for (const Stamped& e : m_pad) {
        if (!InAny(m_ownInput, e.ms)) {
            out.push_back("at " + std::to_string(e.ms) + " ms input on " + e.what);
        }
    }
    for (const std::vector<Stamped>* list : {&m_stray, &m_refused}) {
        for (const Stamped& e : *list) {
            if (!InAny(m_disturbed, e.ms)) {
                out.push_back("at " + std::to_string(e.ms) + " ms " + e.what);
            }
        }
    }
    return out;
}

void FillCounts(const Tally& tally, SoakReport& report) {
    report.gamesFinished = tally.GamesFinished();
    report.movesPlayed = tally.MovesPlayed();
    report.inputOutsideGame = tally.InputOutsideGame();
    report.ownInputOnPad = tally.OwnInputOnPad();
    report.strayClicks = tally.StrayClicksOutside();
    report.strayClicksInDisturbances = tally.StrayClicksInside();
    report.refusedMoves = tally.RefusedMovesOutside();
    report.refusedMovesInDisturbances = tally.RefusedMovesInside();
    report.faults = tally.Faults();
}

namespace {

// Growth from start to end, when both were measured.
bool Growth(long long start, long long end, long long& growth) {
    if (start < 0 || end < 0) {
        return false;
    }
    growth = end - start;
    return true;
}

struct ResourceField {
    const char* name;
    long long ResourceSample::*value;
    long long GrowthLimits::*limit;
};

constexpr ResourceField kResourceFields[] = {
    {"privateBytes", &ResourceSample::privateBytes, &GrowthLimits::privateBytes},
    {"workingSetBytes", &ResourceSample::workingSetBytes, nullptr},
    {"handles", &ResourceSample::handles, &GrowthLimits::handles},
    {"gdiObjects", &ResourceSample::gdiObjects, &GrowthLimits::gdiObjects},
    {"userObjects", &ResourceSample::userObjects, &GrowthLimits::userObjects},
    {"windows", &ResourceSample::windows, &GrowthLimits::windows},
};

std::string SampleJson(const ResourceSample& s) {
    std::string out = "{\"atMs\": " + std::to_string(s.atMs);
    for (const ResourceField& f : kResourceFields) {
        out += std::string(", \"") + f.name +
               "\": " + (s.*f.value < 0 ? "null" : std::to_string(s.*f.value));
    }
    return out + "}";
}

std::string Minutes(double minutes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", minutes);
    return text;
}

}  // namespace

std::string JsonQuote(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", static_cast<unsigned char>(c));
            out += esc;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::vector<std::string> SoakReport::Failures(const GrowthLimits& limits) const {
    std::vector<std::string> out;
    struct Zero {
        const char* name;
        int value;
    };
    const Zero zeros[] = {
        {"crashes", crashes},
        {"hangs", hangs},
        {"inputOutsideGame", inputOutsideGame},
        {"strayClicks", strayClicks},
        {"refusedMoves", refusedMoves},
        {"buttonLeftPressed", buttonLeftPressed},
    };
    for (const Zero& z : zeros) {
        if (z.value != 0) {
            out.push_back(std::string(z.name) + " is " + std::to_string(z.value));
        }
    }
    for (const Recovery& r : recoveries) {
        if (!r.recovered) {
            out.push_back("no recovery after \"" + r.kind + "\" at " + std::to_string(r.startMs) +
                          " ms");
        }
    }
    if (movesPlayed == 0) {
        out.push_back("no move was played");
    }
    for (const ResourceField& f : kResourceFields) {
        long long growth = 0;
        if (f.limit != nullptr && Growth(start.*f.value, end.*f.value, growth) &&
            growth > limits.*f.limit) {
            out.push_back(std::string(f.name) + " grew by " + std::to_string(growth) + " (limit " +
                          std::to_string(limits.*f.limit) + ")");
        }
    }
    return out;
}

std::string SoakReport::ToJson(const GrowthLimits& limits) const {
    std::string j = "{\n";
    auto num = [&](const char* key, long long v) {
        j += std::string("  \"") + key + "\": " + std::to_string(v) + ",\n";
    };
    j += "  \"seed\": " + std::to_string(seed) + ",\n";
    num("speed", speed);
    j += "  \"minutesPlanned\": " + Minutes(minutesPlanned) + ",\n";
    j += "  \"minutesRun\": " + Minutes(minutesRun) + ",\n";
    num("gamesFinished", gamesFinished);
    num("gamesCounted", gamesCounted);
    num("movesPlayed", movesPlayed);
    num("crashes", crashes);
    num("hangs", hangs);
    num("inputOutsideGame", inputOutsideGame);
    num("ownInputOnPad", ownInputOnPad);
    num("strayClicks", strayClicks);
    num("strayClicksInDisturbances", strayClicksInDisturbances);
    num("refusedMoves", refusedMoves);
    num("refusedMovesInDisturbances", refusedMovesInDisturbances);
    num("buttonLeftPressed", buttonLeftPressed);
    j += "  \"recoveries\": [";
    for (size_t i = 0; i < recoveries.size(); ++i) {
        const Recovery& r = recoveries[i];
        j += std::string(i ? "," : "") + "\n    {\"kind\": " + JsonQuote(r.kind) +
             ", \"startMs\": " + std::to_string(r.startMs) +
             ", \"holdMs\": " + std::to_string(r.holdMs) + ", \"detail\": " + JsonQuote(r.detail) +
             ", \"expected\": " + JsonQuote(r.expected) +
             ", \"autoPlayWentOff\": " + (r.autoPlayWentOff ? "true" : "false") +
             ", \"recovered\": " + (r.recovered ? "true" : "false") +
             ", \"recoveryMs\": " + std::to_string(r.recoveryMs) +
             ", \"restoreRecoveryMs\": " + std::to_string(r.restoreRecoveryMs) + "}";
    }
    j += recoveries.empty() ? "],\n" : "\n  ],\n";
    j += "  \"resources\": {\"start\": " + SampleJson(start) +
         ",\n    \"end\": " + SampleJson(end) + ",\n    \"growth\": {";
    bool first = true;
    for (const ResourceField& f : kResourceFields) {
        long long growth = 0;
        j += std::string(first ? "" : ", ") + "\"" + f.name + "\": " +
             (Growth(start.*f.value, end.*f.value, growth) ? std::to_string(growth) : "null");
        first = false;
    }
    j += "},\n    \"limits\": {";
    first = true;
    for (const ResourceField& f : kResourceFields) {
        if (f.limit != nullptr) {
            j += std::string(first ? "" : ", ") + "\"" + f.name +
                 "\": " + std::to_string(limits.*f.limit);
            first = false;
        }
    }
    j += "},\n    \"samples\": [";
    for (size_t i = 0; i < samples.size(); ++i) {
        j += std::string(i ? ",\n      " : "\n      ") + SampleJson(samples[i]);
    }
    j += samples.empty() ? "]},\n" : "\n    ]},\n";
    auto list = [&](const char* key, const std::vector<std::string>& items, bool last) {
        j += std::string("  \"") + key + "\": [";
        for (size_t i = 0; i < items.size(); ++i) {
            j += std::string(i ? ", " : "") + JsonQuote(items[i]);
        }
        j += std::string("]") + (last ? "\n" : ",\n");
    };
    list("faults", faults, false);
    list("notes", notes, false);
    j += "  \"plan\": " + JsonQuote(plan) + ",\n";
    const std::vector<std::string> failures = Failures(limits);
    list("failures", failures, false);
    j += std::string("  \"passed\": ") + (failures.empty() ? "true" : "false") + "\n}\n";
    return j;
}

std::string SoakReport::Summary(const GrowthLimits& limits) const {
    long long mem = 0;
    const bool memKnown = Growth(start.privateBytes, end.privateBytes, mem);
    std::string s = "soak: seed " + std::to_string(seed) + ", speed " + std::to_string(speed) +
                    ", " + Minutes(minutesRun) + " min\n";
    s += "  games finished " + std::to_string(gamesFinished) + ", moves played " +
         std::to_string(movesPlayed) + ", disturbances " + std::to_string(recoveries.size()) + "\n";
    s += "  crashes " + std::to_string(crashes) + ", hangs " + std::to_string(hangs) +
         ", input outside the game " + std::to_string(inputOutsideGame) + ", stray clicks " +
         std::to_string(strayClicks) + ", refused moves " + std::to_string(refusedMoves) +
         ", button left pressed " + std::to_string(buttonLeftPressed) + "\n";
    s += "  private bytes growth " + (memKnown ? std::to_string(mem) : std::string("unknown")) +
         "\n";
    const std::vector<std::string> failures = Failures(limits);
    for (const std::string& f : failures) {
        s += "  FAIL: " + f + "\n";
    }
    s += failures.empty() ? "  PASSED\n" : "  FAILED\n";
    return s;
}

}  // namespace soak
