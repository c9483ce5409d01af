// The soak run's counts and its report: what the game's log and the decoy
// windows saw, sorted into what happened inside a disturbance (where the
// soak itself disturbed play) and outside it (where nothing may go wrong),
// the recoveries, the program's resources at the start and the end, and the
// JSON report with its verdict. Portable: the counting rules are tested natively.
#pragma once

#include <string>
#include <vector>

namespace soak {

// Times are milliseconds since the soak started.
struct TimeSpan {
    long long startMs = 0;
    long long endMs = 0;
    bool Holds(long long ms) const { return ms >= startMs && ms <= endMs; }
};

struct Recovery {
    std::string kind;
    long long startMs = 0;
    int holdMs = 0;
    std::string detail;    // sizes, what was changed
    std::string expected;  // "plays on" or "autoplay off, switched on again"
    bool autoPlayWentOff = false;
    bool recovered = false;
    // From the end of the disturbance to the game's next accepted move.
    long long recoveryMs = -1;
    // The same after the soak put things back (window home, zoom reset), or -1.
    long long restoreRecoveryMs = -1;
};

// The program's resources at one moment; -1 where the system could not tell.
struct ResourceSample {
    long long atMs = 0;
    long long privateBytes = -1;
    long long workingSetBytes = -1;
    long long handles = -1;
    long long gdiObjects = -1;
    long long userObjects = -1;
    long long windows = -1;  // the program's windows, children included
};

// How much each resource may grow from the start to the end of a soak:
// the program holds a fixed set of bitmaps, brushes and windows, so any
// steady growth is a leak; a little slack covers caches that fill once.
struct GrowthLimits {
    long long privateBytes = 8ll * 1024 * 1024;
    long long handles = 20;
    long long gdiObjects = 20;
    long long userObjects = 10;
    long long windows = 5;
};

// How long after a freeze's end its queued input may still be handled: an
// action the game logs as queued within this long belongs to that freeze.
inline constexpr long long kQueuedAfterFreezeMs = 3000;

class Tally {
public:
    // A line of the game's log, stamped with when the soak first saw it.
    void GameLine(long long ms, const std::string& line);
    // A button message (press, release, wheel, activation by a click) that
    // a decoy received; pad marks the window the soak presses on itself.
    void DecoyButton(long long ms, const std::string& window, bool pad);
    void Disturbed(const TimeSpan& span) { m_disturbed.push_back(span); }
    // The soak's own press on the pad.
    void OwnInput(const TimeSpan& span) { m_ownInput.push_back(span); }

    int GamesFinished() const { return m_nGames; }
    int MovesPlayed() const { return m_nMoves; }
    // Actions the game accepted (moves and clicks on its buttons), and when
    // the soak saw each: play has resumed when the count grows. Input the
    // game held while it did not answer is left out: its answer says nothing
    // of play after the page came back.
    int Progress() const { return static_cast<int>(m_progress.size()); }
    long long ProgressAt(int index) const { return m_progress[index].ms; }
    // The screen a button was clicked on; -1 for a move.
    int ProgressScreen(int index) const { return m_progress[index].screen; }
    // When the game's page event of kind ("scroll", "tab", "notice",
    // "reload", "freeze") logged phase ("start", "end") at sinceMs or later;
    // -1 while it has not.
    long long PageEventAt(const std::string& kind, const std::string& phase,
                          long long sinceMs) const;
    int StrayClicksOutside() const;
    int StrayClicksInside() const;
    int RefusedMovesOutside() const;
    int RefusedMovesInside() const;
    int InputOutsideGame() const;
    int OwnInputOnPad() const;
    // Presses that landed on a notice over the game, or on another page in
    // its window (another tab, a reload's blank page): wherever they came,
    // and not among the stray clicks.
    int NoticePresses() const { return static_cast<int>(m_noticePresses.size()); }
    int OtherPagePresses() const { return static_cast<int>(m_otherPagePresses.size()); }
    // Presses the game logged on a notice or another page that were sent
    // before it came (on their way to the game as it changed): not counted
    // above, and no fault of the program's.
    int PressesInFlight() const { return m_nInFlight; }
    // Actions made by input the game held while it did not answer.
    int QueuedActions() const { return static_cast<int>(m_queued.size()); }
    // For each freeze, its queued actions beyond the first: the program sent
    // again what the game had not yet answered.
    int SecondCopiesInFreezes() const;
    // Readable list of every counted fault, for the report.
    std::vector<std::string> Faults() const;
    // The stray clicks and refused moves inside disturbances, each with
    // whose input it was: the soak's own held button (its press crossed one
    // of the program's), or the program's alone.
    std::vector<std::string> InDisturbances() const;

private:
    struct Stamped {
        long long ms;
        std::string what;
    };
    struct Progressed {
        long long ms;
        int screen;
    };
    struct PageMark {
        std::string kind;
        std::string phase;
        long long ms;
    };
    bool InAny(const std::vector<TimeSpan>& spans, long long ms) const;
    int Count(const std::vector<Stamped>& events, bool inside) const;
    // The queued actions that belong to freeze i, in order.
    std::vector<const Stamped*> QueuedIn(size_t i) const;

    int m_nGames = 0;
    int m_nMoves = 0;
    std::vector<Progressed> m_progress;
    std::vector<PageMark> m_page;
    // From a freeze's start to its end; endMs -1 while it lasts.
    std::vector<TimeSpan> m_freezes;
    std::vector<Stamped> m_queued;
    std::vector<Stamped> m_noticePresses;
    std::vector<Stamped> m_otherPagePresses;
    int m_nInFlight = 0;
    std::vector<Stamped> m_stray;
    std::vector<Stamped> m_refused;
    std::vector<Stamped> m_decoy;
    std::vector<Stamped> m_pad;
    std::vector<TimeSpan> m_disturbed;
    std::vector<TimeSpan> m_ownInput;
};

struct SoakReport {
    unsigned long long seed = 0;
    int speed = 1;
    double minutesPlanned = 0;
    double minutesRun = 0;
    std::string plan;  // the seeded schedule, as DescribePlan prints it
    int gamesFinished = 0;
    int gamesCounted = -1;  // the program's own counter at the end
    // The program's record of the night: its game lines and their moves
    // (-1: not read). The moves of the game under way at the end are in no line.
    int recordGames = -1;
    long long recordMoves = -1;
    int movesPlayed = 0;
    int crashes = 0;
    int hangs = 0;  // the main window did not answer for 10 s
    int inputOutsideGame = 0;
    int ownInputOnPad = 0;
    int strayClicks = 0;  // outside the disturbances
    int strayClicksInDisturbances = 0;
    int refusedMoves = 0;  // outside the disturbances
    int refusedMovesInDisturbances = 0;
    int noticePresses = 0;
    int otherPagePresses = 0;
    int pressesInFlight = 0;  // sent before the notice or the other page came; not a fault
    int queuedActions = 0;  // what the freezes held back; not a fault
    int secondCopiesInFreezes = 0;
    int buttonLeftPressed = 0;
    std::vector<Recovery> recoveries;
    ResourceSample start;
    ResourceSample end;
    std::vector<ResourceSample> samples;
    std::vector<std::string> faults;
    std::vector<std::string> inDisturbances;  // explained, not faults
    std::vector<std::string> notes;  // what could not be done, and why

    // Why the soak fails; empty when it passes.
    std::vector<std::string> Failures(const GrowthLimits& limits = {}) const;
    std::string ToJson(const GrowthLimits& limits = {}) const;
    // A short summary for the console.
    std::string Summary(const GrowthLimits& limits = {}) const;
};

// Copies the counts of a tally into a report.
void FillCounts(const Tally& tally, SoakReport& report);

// A string as a JSON string literal, quotes included.
std::string JsonQuote(const std::string& text);

}  // namespace soak
