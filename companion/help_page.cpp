// File addresses for the help page.
#include "companion/help_page.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// ASCII characters a URL path cannot hold as they are.
bool NeedsEscape(unsigned char c) {
    if (c < 0x20 || c == 0x7F) {
        return true;
    }
    switch (c) {
        case ' ':
        case '"':
        case '#':
        case '%':
        case '<':
        case '>':
        case '?':
        case '[':
        case ']':
        case '^':
        case '`':
        case '{':
        case '|':
        case '}':
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string FileUrl(const std::string& windowsPath, const std::string& fragment) {
    const std::string& path = windowsPath;
    std::string url;
    if (path.size() >= 2 && (path[0] == '\\' || path[0] == '/') &&
        (path[1] == '\\' || path[1] == '/')) {
        // A share: its server becomes the address's host.
        url = "file:";
    } else {
        url = "file:///";
    }
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\') {
            url += '/';
        } else if (NeedsEscape(c)) {
            url += '%';
            url += kHexDigits[c >> 4];
            url += kHexDigits[c & 0x0F];
        } else {
            url += ch;
        }
    }
    if (!fragment.empty()) {
        url += '#';
        url += fragment;
    }
    return url;
}
