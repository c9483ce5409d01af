// The bug report's folder name and text.
#include "companion/report_text.h"

#include <cstdio>

namespace {

constexpr const char* kLineEnd = "\r\n";

std::string TwoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

}  // namespace

std::string ReportFolderName(const ReportTime& t, int nAttempt) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.nYear, t.nMonth, t.nDay, t.nHour,
                  t.nMinute, t.nSecond);
    std::string name = buf;
    if (nAttempt > 0) {
        name += "-" + std::to_string(nAttempt + 1);
    }
    return name;
}

std::string ToWindowsLineEnds(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += kLineEnd;
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else if (text[i] == '\n') {
            out += kLineEnd;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string BuildReportText(const ReportContents& c) {
    const ReportTime& t = c.time;
    std::string s;
    s += "Tallowin bug report";
    s += kLineEnd;
    s += "Saved: " + std::to_string(t.nYear) + "-" + TwoDigits(t.nMonth) + "-" + TwoDigits(t.nDay) +
         " " + TwoDigits(t.nHour) + ":" + TwoDigits(t.nMinute) + ":" + TwoDigits(t.nSecond);
    s += kLineEnd;
    s += kLineEnd;
    s += "Description:";
    s += kLineEnd;
    s += c.strDescription.empty() ? std::string("(none given)")
                                  : ToWindowsLineEnds(c.strDescription);
    s += kLineEnd;
    s += kLineEnd;
    s += "Caller's text: " + ToWindowsLineEnds(c.strCallerText);
    s += kLineEnd;
    s += "Status line: " + ToWindowsLineEnds(c.strStatusLine);
    s += kLineEnd;
    s += "Game window: " + c.strGameWindow;
    s += kLineEnd;
    s += kLineEnd;
    s += "Settings file " + c.strSettingsPath + ":";
    s += kLineEnd;
    if (!c.bSettingsFound) {
        s += "(not found: every setting has its default)";
        s += kLineEnd;
    } else {
        const std::string settings = ToWindowsLineEnds(c.strSettings);
        s += settings;
        if (settings.size() < 2 || settings.compare(settings.size() - 2, 2, kLineEnd) != 0) {
            s += kLineEnd;
        }
    }
    return s;
}
