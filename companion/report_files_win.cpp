// A bug report's folder and files.
#include "companion/report_files_win.h"

#include <windows.h>

#include <fstream>

namespace {

// Reports saved within one second get numbered folders; this many at most.
constexpr int kMaxFolderAttempts = 100;
// More than any settings file the program writes; a larger file is cut.
constexpr std::streamsize kMaxSettingsBytes = 64 * 1024;
constexpr int kMessageChars = 512;

// The system's words for an error, without the trailing line end and full stop.
std::string SystemMessage(DWORD error) {
    char buf[kMessageChars] = "";
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, error, 0, buf, kMessageChars, nullptr);
    std::string text(buf, n);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == '.' ||
                             text.back() == ' ')) {
        text.pop_back();
    }
    if (text.empty()) {
        text = "error " + std::to_string(error);
    }
    return text;
}

ReportTime LocalNow() {
    SYSTEMTIME st = {};
    GetLocalTime(&st);
    ReportTime t;
    t.nYear = st.wYear;
    t.nMonth = st.wMonth;
    t.nDay = st.wDay;
    t.nHour = st.wHour;
    t.nMinute = st.wMinute;
    t.nSecond = st.wSecond;
    return t;
}

SaveResult Failure(const std::string& why) {
    SaveResult result;
    result.strError = why;
    return result;
}

}  // namespace

bool ReadSettingsFile(const std::string& path, std::string& contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    contents.assign(static_cast<size_t>(kMaxSettingsBytes), '\0');
    in.read(contents.data(), kMaxSettingsBytes);
    contents.resize(static_cast<size_t>(in.gcount()));
    if (in.peek() != std::ifstream::traits_type::eof()) {
        contents += "\r\n(cut: the file is longer)";
    }
    return true;
}

SaveResult SaveReport(const std::string& programFolder, ReportContents contents,
                      const WindowPicture& picture) {
    const std::string root = programFolder + "\\" + kReportsFolder;
    const DWORD attributes = GetFileAttributesA(root.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (!CreateDirectoryA(root.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
            return Failure("the folder \"" + root + "\" could not be made (" +
                           SystemMessage(GetLastError()) + ").");
        }
    } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return Failure("\"" + root +
                       "\" is a file, not a folder. Rename or remove it, then press Send again.");
    }

    contents.time = LocalNow();
    std::string folder;
    for (int attempt = 0; attempt < kMaxFolderAttempts && folder.empty(); ++attempt) {
        const std::string candidate = root + "\\" + ReportFolderName(contents.time, attempt);
        if (CreateDirectoryA(candidate.c_str(), nullptr)) {
            folder = candidate;
        } else if (GetLastError() != ERROR_ALREADY_EXISTS) {
            return Failure("the folder \"" + candidate + "\" could not be made (" +
                           SystemMessage(GetLastError()) + ").");
        }
    }
    if (folder.empty()) {
        return Failure("every report folder for this second is taken in \"" + root +
                       "\". Press Send again.");
    }

    if (picture.bitmap.Get() != nullptr) {
        const std::string path = folder + "\\" + kPictureFile;
        if (!WriteBitmapFile(path, picture.bitmap.Get())) {
            return Failure("\"" + path + "\" could not be written (" +
                           SystemMessage(GetLastError()) + ").");
        }
        contents.strGameWindow += "; picture " + std::string(kPictureFile);
    }
    // What the program saw in that picture, as the program told it.
    const struct {
        const char* name;
        const void* data;
        size_t size;
    } seen[] = {{kSeenJsonFile, picture.strSeenJson.data(), picture.strSeenJson.size()},
                {kSeenPictureFile, picture.seenPng.data(), picture.seenPng.size()}};
    for (const auto& file : seen) {
        if (file.size == 0) {
            continue;
        }
        const std::string path = folder + "\\" + file.name;
        if (!WriteWholeFile(path, file.data, file.size)) {
            return Failure("\"" + path + "\" could not be written (" +
                           SystemMessage(GetLastError()) + ").");
        }
        contents.strGameWindow += "; what Tallowin saw " + std::string(file.name);
    }
    const std::string text = BuildReportText(contents);
    const std::string path = folder + "\\" + kReportFile;
    if (!WriteWholeFile(path, text.data(), text.size())) {
        return Failure("\"" + path + "\" could not be written (" + SystemMessage(GetLastError()) +
                       ").");
    }
    SaveResult result;
    result.bSaved = true;
    result.strFolder = folder;
    return result;
}
