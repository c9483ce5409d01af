// Counting what the soak saw, and its report.
#include "tests/soak/soak_tally.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "tests/e2e/json_lines.h"

namespace soak {

void Tally::GameLine(long long ms, const std::string& line) {
    const std::string event = JsonField(line, "event");
    const bool queued = JsonField(line, "queued") == "true";
    if (queued && (event == "move" || event == "button" || event == "stray_click")) {
        m_queued.push_back({ms, line});
    }
    if (event == "game_end") {
        ++m_nGames;
    } else if (event == "page") {
        const std::string kind = JsonField(line, "kind");
        const std::string phase = JsonField(line, "phase");
        m_page.push_back({kind, phase, ms});
        if (kind == "freeze" && phase == "start") {
            m_freezes.push_back({ms, -1});
        } else if (kind == "freeze" && phase == "end" && !m_freezes.empty() &&
                   m_freezes.back().endMs < 0) {
            m_freezes.back().endMs = ms;
        }
    } else if (event == "button") {
        if (!queued) {
            m_progress.push_back({ms, static_cast<int>(JsonInt(line, "screen"))});
        }
    } else if (event == "stray_click") {
        const std::string on = JsonField(line, "on");
        if (!on.empty() && JsonField(line, "in_flight") == "true") {
            ++m_nInFlight;
        } else if (on == "notice") {
            m_noticePresses.push_back({ms, line});
        } else if (on == "other page") {
            m_otherPagePresses.push_back({ms, line});
        } else {
            m_stray.push_back({ms, line});
        }
    } else if (event == "move") {
        if (JsonField(line, "accepted") == "true") {
            ++m_nMoves;
            if (!queued) {
                m_progress.push_back({ms, -1});
            }
        } else {
            m_refused.push_back({ms, line});
        }
    }
}

long long Tally::PageEventAt(const std::string& kind, const std::string& phase,
                             long long sinceMs) const {
    for (const PageMark& m : m_page) {
        if (m.ms >= sinceMs && m.kind == kind && m.phase == phase) {
            return m.ms;
        }
    }
    return -1;
}

std::vector<const Tally::Stamped*> Tally::QueuedIn(size_t i) const {
    const TimeSpan& f = m_freezes[i];
    // A freeze whose end never came (the game closed) holds until the next one.
    long long until = f.endMs < 0 ? LLONG_MAX : f.endMs + kQueuedAfterFreezeMs;
    if (i + 1 < m_freezes.size()) {
        until = std::min(until, m_freezes[i + 1].startMs - 1);
    }
    std::vector<const Stamped*> out;
    for (const Stamped& q : m_queued) {
        if (q.ms >= f.startMs && q.ms <= until) {
            out.push_back(&q);
        }
    }
    return out;
}

int Tally::SecondCopiesInFreezes() const {
    int n = 0;
    for (size_t i = 0; i < m_freezes.size(); ++i) {
        n += std::max(0, static_cast<int>(QueuedIn(i).size()) - 1);
    }
    return n;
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

std::vector<std::string> Tally::InDisturbances() const {
    std::vector<std::string> out;
    for (const std::vector<Stamped>* list : {&m_stray, &m_refused}) {
        for (const Stamped& e : *list) {
            if (!InAny(m_disturbed, e.ms)) {
                continue;
            }
            const char* whose = InAny(m_ownInput, e.ms)
                                    ? "the soak held the button: its press crossed the program's"
                                    : "the program's own input";
            out.push_back("at " + std::to_string(e.ms) + " ms " + e.what + " (" + whose + ")");
        }
    }
    return out;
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
    for (const std::vector<Stamped>* list : {&m_noticePresses, &m_otherPagePresses}) {
        for (const Stamped& e : *list) {
            out.push_back("at " + std::to_string(e.ms) + " ms " + e.what);
        }
    }
    for (size_t i = 0; i < m_freezes.size(); ++i) {
        const std::vector<const Stamped*> queued = QueuedIn(i);
        for (size_t k = 1; k < queued.size(); ++k) {
            out.push_back("at " + std::to_string(queued[k]->ms) +
                          " ms a second copy while the game did not answer: " + queued[k]->what);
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
    report.noticePresses = tally.NoticePresses();
    report.otherPagePresses = tally.OtherPagePresses();
    report.pressesInFlight = tally.PressesInFlight();
    report.queuedActions = tally.QueuedActions();
    report.secondCopiesInFreezes = tally.SecondCopiesInFreezes();
    report.faults = tally.Faults();
    report.inDisturbances = tally.InDisturbances();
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
        {"noticePresses", noticePresses},
        {"otherPagePresses", otherPagePresses},
        {"secondCopiesInFreezes", secondCopiesInFreezes},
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
    // The record against the game's log: a line for each game the program
    // counted, and the moves the game took, less those of the last game.
    constexpr long long kMovesOfAGameUnderWay = 30;
    if (recordGames >= 0 && recordGames != gamesCounted) {
        out.push_back("the record holds " + std::to_string(recordGames) +
                      " games, the program counted " + std::to_string(gamesCounted));
    }
    if (recordMoves >= 0 &&
        (recordMoves > movesPlayed || movesPlayed - recordMoves > kMovesOfAGameUnderWay)) {
        out.push_back("the record holds " + std::to_string(recordMoves) + " moves, the game took " +
                      std::to_string(movesPlayed));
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
    num("recordGames", recordGames);
    num("recordMoves", recordMoves);
    num("movesPlayed", movesPlayed);
    num("crashes", crashes);
    num("hangs", hangs);
    num("inputOutsideGame", inputOutsideGame);
    num("ownInputOnPad", ownInputOnPad);
    num("strayClicks", strayClicks);
    num("strayClicksInDisturbances", strayClicksInDisturbances);
    num("refusedMoves", refusedMoves);
    num("refusedMovesInDisturbances", refusedMovesInDisturbances);
    num("noticePresses", noticePresses);
    num("otherPagePresses", otherPagePresses);
    num("pressesInFlight", pressesInFlight);
    num("queuedActions", queuedActions);
    num("secondCopiesInFreezes", secondCopiesInFreezes);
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
    list("inDisturbances", inDisturbances, false);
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
    s += "  presses on a notice " + std::to_string(noticePresses) + ", on another page " +
         std::to_string(otherPagePresses) + " (" + std::to_string(pressesInFlight) +
         " sent before it came), second copies while the game did not answer " +
         std::to_string(secondCopiesInFreezes) + " (of " + std::to_string(queuedActions) +
         " actions it held)\n";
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
