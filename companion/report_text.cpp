// The bug report's folder name and text.
#include "companion/report_text.h"

#include <cctype>
#include <cstdio>

namespace {

constexpr const char* kLineEnd = "\r\n";

std::string TwoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

bool SameLetters(const std::string& text, size_t at, const std::string& part) {
    if (at + part.size() > text.size()) {
        return false;
    }
    for (size_t i = 0; i < part.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[at + i])) !=
            std::tolower(static_cast<unsigned char>(part[i]))) {
            return false;
        }
    }
    return true;
}

// After a folder's name: a path goes on into it, or the text says no more of it.
bool EndsFolderName(const std::string& text, size_t at) {
    if (at == text.size()) {
        return true;
    }
    const char c = text[at];
    return c == '\\' || c == '/' || c == '"' || c == '\'' || c == '\r' || c == '\n';
}

std::string HideFolder(const std::string& text, const HiddenFolder& folder) {
    if (folder.strPath.empty()) {
        return text;
    }
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (SameLetters(text, i, folder.strPath) &&
            EndsFolderName(text, i + folder.strPath.size())) {
            out += folder.strLabel;
            i += folder.strPath.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace

std::string HideFolders(const std::string& text, const std::vector<HiddenFolder>& folders) {
    std::string out = text;
    for (const HiddenFolder& folder : folders) {
        out = HideFolder(out, folder);
    }
    return out;
}

std::string ReportFolderContents(const ReportFiles& files) {
    std::string s = "Send saves a new folder in \"reports\" beside the program. It will hold "
                    "report.txt: your description, the status line and your settings";
    if (files.bPicture) {
        s += "; game.bmp: a picture of the game's page (nothing else of the screen)";
    }
    if (files.bSeenPicture) {
        s += "; seen.png: the same picture with what Tallowin saw drawn over it";
    }
    if (files.bSeenJson) {
        s += "; seen.json: what Tallowin looked for and found, in words";
    }
    s += ".";
    if (!files.bPicture) {
        s += " No game was found, so no picture of any window is taken.";
    }
    s += " Nothing is sent over the network.";
    return s;
}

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

namespace {

std::string PlainReportText(const ReportContents& c) {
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

}  // namespace

std::string BuildReportText(const ReportContents& c) {
    return HideFolders(PlainReportText(c), c.hiddenFolders);
}
