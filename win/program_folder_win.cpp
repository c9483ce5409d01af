// The program's folder from its module file name.
#include "win/program_folder_win.h"

#include <windows.h>

#include <vector>

namespace {
// Long enough for any module path Windows can give.
constexpr DWORD kMaxModulePath = 32768;
}  // namespace

std::string ProgramFolder() {
    std::vector<char> buf(MAX_PATH);
    DWORD n = 0;
    for (;;) {
        n = GetModuleFileNameA(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n < buf.size() || buf.size() >= kMaxModulePath) {
            break;
        }
        buf.resize(buf.size() * 2);
    }
    const std::string path(buf.data(), n);
    // Stepped by character: a double-byte character's second byte may look
    // like a backslash.
    size_t lastSlash = std::string::npos;
    for (const char* p = path.c_str(); *p != '\0'; p = CharNextA(p)) {
        if (*p == '\\') {
            lastSlash = static_cast<size_t>(p - path.c_str());
        }
    }
    return lastSlash == std::string::npos ? std::string() : path.substr(0, lastSlash);
}
