#include "app/night_report.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "app/trace.h"

namespace {

constexpr std::time_t kHourS = 3600;

std::time_t HourStart(std::time_t t) {
    std::tm tm = LocalTime(t);
    tm.tm_min = 0;
    tm.tm_sec = 0;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

std::string Quoted(const std::string& text) {
    return "\"" + JsonEscape(text) + "\"";
}

// A script put inside the page: nothing in it may end the script element.
std::string InsideScript(const std::string& script) {
    std::string out;
    out.reserve(script.size());
    for (size_t i = 0; i < script.size(); ++i) {
        if (script[i] == '<' && i + 1 < script.size() && script[i + 1] == '/') {
            out += "<\\/";
            ++i;
        } else {
            out += script[i];
        }
    }
    return out;
}

std::string HtmlText(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string Duration(long long seconds) {
    std::ostringstream out;
    out << seconds / 3600 << " h " << (seconds / 60) % 60 << " min";
    return out.str();
}

}  // namespace

NightSummary SummariseNight(const std::vector<RecordLine>& lines) {
    NightSummary night;
    std::map<std::time_t, NightSummary::Hour> hours;
    std::map<std::string, long long> waiting;
    for (const RecordLine& line : lines) {
        if (line.kind == "off") {
            night.stops.emplace_back(line.start, line.cause);
            continue;
        }
        if (line.kind != "game") {
            continue;
        }
        ++night.games;
        night.moves += line.moves;
        night.forecast.push_back(line.forecast);
        NightSummary::Hour& hour = hours[HourStart(line.end)];
        ++hour.games;
        hour.moves += line.moves;
        if (line.cause == "automatic" && line.end >= line.start) {
            const long long span = static_cast<long long>(line.end - line.start);
            night.playingS += std::max(0LL, span - line.waitedS);
            if (line.waitedS > 0) {
                waiting[line.waitCause.empty() ? "other" : line.waitCause] += line.waitedS;
            }
        }
    }
    if (!hours.empty()) {
        // Every hour between, the empty ones too, the newest kReportMaxHours.
        const std::time_t last = hours.rbegin()->first;
        std::time_t first = hours.begin()->first;
        first = std::max(first, last - (kReportMaxHours - 1) * kHourS);
        for (std::time_t t = first; t <= last; t = HourStart(t + kHourS + 60)) {
            NightSummary::Hour hour = hours.count(t) ? hours[t] : NightSummary::Hour{};
            hour.label = RecordTime(t).substr(0, 16);
            night.hours.push_back(hour);
        }
    }
    night.waitingS.assign(waiting.begin(), waiting.end());
    return night;
}

std::string NightReportHtml(const std::vector<RecordLine>& lines, const std::string& chartLibrary,
                            std::time_t made) {
    const NightSummary night = SummariseNight(lines);
    long long waitedS = 0;
    for (const auto& cause : night.waitingS) {
        waitedS += cause.second;
    }
    // The data, as JSON for the charts.
    std::ostringstream data;
    data << "{\"hours\":[";
    for (size_t i = 0; i < night.hours.size(); ++i) {
        data << (i ? "," : "") << Quoted(night.hours[i].label);
    }
    data << "],\"games\":[";
    for (size_t i = 0; i < night.hours.size(); ++i) {
        data << (i ? "," : "") << night.hours[i].games;
    }
    data << "],\"moves\":[";
    for (size_t i = 0; i < night.hours.size(); ++i) {
        data << (i ? "," : "") << night.hours[i].moves;
    }
    data << "],\"time\":[[\"playing\"," << night.playingS << "]";
    for (const auto& cause : night.waitingS) {
        data << ",[" << Quoted("waiting: " + cause.first) << "," << cause.second << "]";
    }
    data << "],\"forecast\":[";
    for (size_t i = 0; i < night.forecast.size(); ++i) {
        data << (i ? "," : "") << night.forecast[i];
    }
    std::map<std::string, int> stopCauses;
    for (const auto& stop : night.stops) {
        ++stopCauses[stop.second];
    }
    data << "],\"stops\":[";
    bool firstCause = true;
    for (const auto& cause : stopCauses) {
        data << (firstCause ? "" : ",") << "[" << Quoted(cause.first) << "," << cause.second << "]";
        firstCause = false;
    }
    data << "]}";

    std::ostringstream page;
    page << R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Tallowin: the night's play</title>
<style>
body { font-family: Segoe UI, Tahoma, sans-serif; margin: 2em auto; max-width: 60em; color: #222; }
h1 { font-size: 1.6em; } h2 { font-size: 1.2em; margin-top: 2em; }
.chart { position: relative; height: 18em; }
table { border-collapse: collapse; } td, th { padding: 0.2em 1em; border-bottom: 1px solid #ddd; text-align: left; }
#check { display: none; }
</style>
<script>
window.reportErrors = [];
window.addEventListener("error", function (e) { window.reportErrors.push(String(e.message)); });
</script>
</head>
<body>
<h1>The night's play</h1>
)";
    if (night.games == 0) {
        page << "<p>No game has been recorded yet. The record fills as Tallowin plays.</p>\n";
    } else {
        page << "<p>" << night.games << " games, " << night.moves << " moves. Automatic play played for "
             << Duration(night.playingS) << " and waited for " << Duration(waitedS)
             << ". Made " << RecordTime(made) << " from <code>" << kRecordFileName
             << "</code>.</p>\n";
    }
    page << R"(<h2>Games and moves per hour</h2>
<div class="chart"><canvas id="perHour"></canvas></div>
<h2>Time playing and time waiting, by cause</h2>
<div class="chart"><canvas id="time"></canvas></div>
<h2>Points per game, as the engine forecast them</h2>
<div class="chart"><canvas id="points"></canvas></div>
<h2>Stops of automatic play</h2>
<div class="chart"><canvas id="stops"></canvas></div>
<table><tr><th>When</th><th>Why</th></tr>
)";
    for (const auto& stop : night.stops) {
        page << "<tr><td>" << RecordTime(stop.first) << "</td><td>" << HtmlText(stop.second)
             << "</td></tr>\n";
    }
    page << "</table>\n<pre id=\"check\"></pre>\n<script>\n"
         << InsideScript(chartLibrary) << "\n</script>\n<script>\nconst night = "
         << InsideScript(data.str()) << ";\n"
         << R"(Chart.defaults.animation = false;
Chart.defaults.maintainAspectRatio = false;
const charts = [
  new Chart(document.getElementById("perHour"), { type: "bar", data: { labels: night.hours,
    datasets: [ { label: "games", data: night.games, backgroundColor: "#3a7bd5", yAxisID: "games" },
                { label: "moves", data: night.moves, backgroundColor: "#9bc53d", yAxisID: "moves" } ] },
    options: { scales: { games: { position: "left", beginAtZero: true },
                         moves: { position: "right", beginAtZero: true, grid: { drawOnChartArea: false } } } } }),
  new Chart(document.getElementById("time"), { type: "bar", data: {
    labels: night.time.map(t => t[0]),
    datasets: [ { label: "minutes", data: night.time.map(t => Math.round(t[1] / 6) / 10),
                  backgroundColor: night.time.map((t, i) => i === 0 ? "#3a7bd5" : "#e4572e") } ] },
    options: { indexAxis: "y", maxBarThickness: 60, plugins: { legend: { display: false } },
               scales: { x: { beginAtZero: true, title: { display: true, text: "minutes" } } } } }),
  new Chart(document.getElementById("points"), { type: "line", data: {
    labels: night.forecast.map((p, i) => i + 1),
    datasets: [ { label: "forecast points", data: night.forecast, borderColor: "#3a7bd5", pointRadius: 2 } ] },
    options: { scales: { x: { title: { display: true, text: "game" } } } } }),
  new Chart(document.getElementById("stops"), { type: "bar", data: {
    labels: night.stops.map(s => s[0]),
    datasets: [ { label: "stops", data: night.stops.map(s => s[1]), backgroundColor: "#e4572e",
                  maxBarThickness: 60 } ] },
    options: { plugins: { legend: { display: false } }, scales: { y: { beginAtZero: true, ticks: { precision: 0 } } } } }),
];
// Opened with #check (the tests' headless browser): says whether every chart drew.
if (location.hash === "#check") {
  const drawn = charts.map(c => {
    const canvas = c.canvas;
    const pixels = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let inked = 0;
    for (let i = 3; i < pixels.length; i += 4) { if (pixels[i] !== 0) { ++inked; } }
    const elements = c.data.datasets.reduce((n, d, i) => n + c.getDatasetMeta(i).data.length, 0);
    return { id: canvas.id, width: canvas.width, height: canvas.height, inked: inked,
             elements: elements };
  });
  document.getElementById("check").textContent =
      JSON.stringify({ errors: window.reportErrors, charts: drawn });
}
</script>
</body>
</html>
)";
    return page.str();
}
