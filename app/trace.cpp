// The diagnostics trace.
#include "app/trace.h"

JsonLine::JsonLine(const char* event) : m_strText("\"event\": \"") {
    m_strText += JsonEscape(event);
    m_strText += '"';
}

JsonLine& JsonLine::Raw(const char* key, const std::string& value) {
    m_strText += ", \"";
    m_strText += JsonEscape(key);
    m_strText += "\": ";
    m_strText += value;
    return *this;
}

JsonLine& JsonLine::Str(const char* key, const std::string& value) {
    return Raw(key, "\"" + JsonEscape(value) + "\"");
}

JsonLine& JsonLine::Int(const char* key, long long value) {
    return Raw(key, std::to_string(value));
}

JsonLine& JsonLine::Bool(const char* key, bool value) {
    return Raw(key, value ? "true" : "false");
}

JsonLine& JsonLine::Ms(const char* key, double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", ms);
    return Raw(key, text);
}

namespace {

// The length of the well-formed UTF-8 sequence at text[i] (2 to 4), or 0.
size_t Utf8SequenceAt(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string JsonEscape(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c >= 0x80) {
                    // The program's texts are UTF-8 (its code page): a letter
                    // of a folder's name goes through as it is. A byte that
                    // starts no well-formed sequence (a system that kept
                    // another code page) becomes \u00XX, so that every line
                    // stays valid JSON.
                    if (const size_t n = Utf8SequenceAt(text, i); n != 0) {
                        out.append(text, i, n);
                        i += n - 1;
                        break;
                    }
                }
                if (c < 0x20 || c >= 0x80) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    return out;
}

Trace::~Trace() {
    if (m_pFile != nullptr) {
        std::fclose(m_pFile);
    }
}

bool LooksLikeTrace(const std::string& head) {
    if (head.empty()) {
        return true;
    }
    const std::string start = "{\"t\": ";
    if (head.compare(0, start.size(), start) != 0) {
        return false;
    }
    size_t i = start.size();
    const size_t digits = i;
    while (i < head.size() && head[i] >= '0' && head[i] <= '9') {
        ++i;
    }
    const std::string event = ", \"event\": \"";
    return i > digits && head.compare(i, event.size(), event) == 0;
}

namespace {

// Enough of a file's start to tell a trace line.
constexpr size_t kHeadBytes = 64;

// The first bytes of the file; empty when it is empty or not there.
std::string FileHead(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::string();
    }
    char buf[kHeadBytes];
    const size_t n = std::fread(buf, 1, sizeof buf, file);
    std::fclose(file);
    return std::string(buf, n);
}

}  // namespace

bool Trace::Open(const std::string& path) {
    if (m_pFile != nullptr) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
    if (path.empty()) {
        return false;
    }
    // A trace line is far shorter than the head read, so a head cut short
    // inside the first line still shows its start.
    if (!LooksLikeTrace(FileHead(path))) {
        return false;
    }
    m_pFile = std::fopen(path.c_str(), "wb");
    m_strPath = path;
    m_nBytes = 0;
    m_start = Clock::now();
    return m_pFile != nullptr;
}

void Trace::Rotate() {
    std::fclose(m_pFile);
    const std::string older = m_strPath + ".1";
    // Windows renames onto no existing file.
    std::remove(older.c_str());
    std::rename(m_strPath.c_str(), older.c_str());
    m_pFile = std::fopen(m_strPath.c_str(), "wb");
    m_nBytes = 0;
}

double Trace::SinceMs(Clock::time_point when) const {
    return std::chrono::duration<double, std::milli>(when - m_start).count();
}

void Trace::Write(const JsonLine& line) {
    if (m_pFile == nullptr) {
        return;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_start);
    const std::string text =
        "{\"t\": " + std::to_string(ms.count()) + ", " + line.Text() + "}\n";
    if (m_nBytes > 0 && m_nBytes + text.size() > m_nRotateBytes) {
        Rotate();
        if (m_pFile == nullptr) {
            return;
        }
    }
    m_nBytes += std::fwrite(text.data(), 1, text.size(), m_pFile);
    std::fflush(m_pFile);
}

