// The page a player opens in the morning: the night's record drawn as
// charts (games and moves per hour, time playing against time waiting by
// cause, the forecast points of each game) and the stops of automatic play
// with their causes. One HTML file with the charting library inside it, so
// that it opens with no network. Portable.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "app/night_record.h"

inline constexpr const char* kReportFileName = "Tallowin-night.html";

// What the charts show, worked out from the record.
struct NightSummary {
    struct Hour {
        std::string label;  // "2026-12-17 03:00", local time
        int games = 0;
        int moves = 0;
    };
    std::vector<Hour> hours;  // every hour from the first game's to the last's
    long long playingS = 0;   // automatic games' time less their waiting
    std::vector<std::pair<std::string, long long>> waitingS;  // by main cause
    std::vector<long long> forecast;                          // each game's
    std::vector<std::pair<std::time_t, std::string>> stops;   // off lines
    int games = 0;
    int moves = 0;
};

// At most this many hours are drawn (the newest): two weeks.
constexpr int kReportMaxHours = 14 * 24;

NightSummary SummariseNight(const std::vector<RecordLine>& lines);

// The page; chartLibrary is the charting library's script, put in whole.
std::string NightReportHtml(const std::vector<RecordLine>& lines, const std::string& chartLibrary,
                            std::time_t made);
