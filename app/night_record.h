// The night's record: a CSV file beside the program with one line per game
// and one per switch of automatic play, for a player who left it playing to
// look at in the morning (a spreadsheet opens it; the report page is drawn
// from it). Lines are written whole and flushed, so a crash loses at most the
// line being written; the file keeps to a bounded size, the oldest lines
// going first. Reading skips any line that is not one of ours. Portable.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

inline constexpr const char* kRecordFileName = "Tallowin-record.csv";
inline constexpr const char* kRecordHeader =
    "kind,start,end,moves,forecast,waited_s,wait_cause,area_lost,not_in_front,refused,cause";
// About ten thousand lines: weeks of nights.
constexpr std::uint64_t kRecordMaxBytes = 1024 * 1024;

struct RecordLine {
    // "game", or "on" / "off" for a switch of automatic play.
    std::string kind;
    std::time_t start = 0;
    std::time_t end = 0;  // a switch: the same as start
    int moves = 0;
    // The engine's forecast of the points the moves played earn.
    long long forecast = 0;
    // Time spent waiting (stretches of 10 s and more without an action) and
    // the cause of most of it.
    int waitedS = 0;
    std::string waitCause;
    // What the program met: the game area lost, the game brought back to
    // the front, presses the fence or the press check refused.
    int areaLost = 0;
    int notInFront = 0;
    int refused = 0;
    // A switch's cause; for a game, "automatic" or "watched".
    std::string cause;
};

bool operator==(const RecordLine& a, const RecordLine& b);

// The local calendar time of t, on any platform.
std::tm LocalTime(std::time_t t);
// Local time as "YYYY-MM-DD HH:MM:SS", which spreadsheets read as a time.
std::string RecordTime(std::time_t t);
// The line without its end of line.
std::string FormatRecordLine(const RecordLine& line);
// False for a line that is not one of ours (the header, a cut line, a line
// of another program).
bool ParseRecordLine(const std::string& text, RecordLine& line);
// Every line of ours in the text, in order.
std::vector<RecordLine> ParseRecord(const std::string& text);

class NightRecord {
public:
    explicit NightRecord(std::string path, std::uint64_t maxBytes = kRecordMaxBytes)
        : m_strPath(std::move(path)), m_nMaxBytes(maxBytes) {}

    // Appends the line (the header first in a new file); the oldest lines go
    // when the file would pass its bound. False when it cannot be written.
    bool Append(const RecordLine& line);
    // The lines of the file; none when there is none.
    std::vector<RecordLine> Read() const;
    const std::string& Path() const { return m_strPath; }

private:
    // Keeps the newest lines within three quarters of the bound.
    bool Trim(const std::string& text);

    std::string m_strPath;
    std::uint64_t m_nMaxBytes;
};
