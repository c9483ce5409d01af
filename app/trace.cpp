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

std::string JsonEscape(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // Control bytes, and bytes of the Windows code page that are not
                // UTF-8, as \u00XX so that every line stays valid JSON.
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

bool Trace::Open(const std::string& path) {
    if (m_pFile != nullptr) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
    if (path.empty()) {
        return false;
    }
    m_pFile = std::fopen(path.c_str(), "wb");
    m_start = Clock::now();
    return m_pFile != nullptr;
}

double Trace::SinceMs(Clock::time_point when) const {
    return std::chrono::duration<double, std::milli>(when - m_start).count();
}

void Trace::Write(const JsonLine& line) {
    if (m_pFile == nullptr) {
        return;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_start);
    std::fprintf(m_pFile, "{\"t\": %lld, %s}\n", static_cast<long long>(ms.count()),
                 line.Text().c_str());
    std::fflush(m_pFile);
}

Trace& AppTrace() {
    static Trace s_trace;
    return s_trace;
}
