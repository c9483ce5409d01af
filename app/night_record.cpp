#include "app/night_record.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

constexpr int kFields = 11;

std::vector<std::string> SplitFields(const std::string& text) {
    std::vector<std::string> fields;
    std::string field;
    for (char c : text) {
        if (c == ',') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(field);
    return fields;
}

// The record's own words only: no separator or line break can get in.
std::string Word(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += (c == ',' || c == '"' || c == '\n' || c == '\r') ? ' ' : c;
    }
    return out;
}

bool ParseNumber(const std::string& text, long long& value) {
    if (text.empty() || text.size() > 18) {
        return false;
    }
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 10);
    return end == text.c_str() + text.size();
}

bool ParseCount(const std::string& text, int& value) {
    long long v = 0;
    if (!ParseNumber(text, v) || v < 0 || v > 1000000000) {
        return false;
    }
    value = static_cast<int>(v);
    return true;
}

bool ParseTime(const std::string& text, std::time_t& t) {
    std::tm tm = {};
    char tail = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &tm.tm_year, &tm.tm_mon,
                    &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &tail) != 6) {
        return false;
    }
    if (tm.tm_year < 1970 || tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 ||
        tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59 || tm.tm_sec > 60) {
        return false;
    }
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    tm.tm_isdst = -1;
    t = std::mktime(&tm);
    return t != static_cast<std::time_t>(-1);
}

bool ReadFile(const std::string& path, std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    char buf[65536];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, file)) > 0) {
        text.append(buf, n);
    }
    std::fclose(file);
    return true;
}

}  // namespace

bool operator==(const RecordLine& a, const RecordLine& b) {
    return a.kind == b.kind && a.start == b.start && a.end == b.end && a.moves == b.moves &&
           a.forecast == b.forecast && a.waitedS == b.waitedS && a.waitCause == b.waitCause &&
           a.areaLost == b.areaLost && a.notInFront == b.notInFront && a.refused == b.refused &&
           a.cause == b.cause;
}

std::tm LocalTime(std::time_t t) {
    std::tm tm = {};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    return tm;
}

std::string RecordTime(std::time_t t) {
    const std::tm tm = LocalTime(t);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

std::string FormatRecordLine(const RecordLine& line) {
    std::ostringstream out;
    out << Word(line.kind) << ',' << RecordTime(line.start) << ',' << RecordTime(line.end) << ','
        << line.moves << ',' << line.forecast << ',' << line.waitedS << ','
        << Word(line.waitCause) << ',' << line.areaLost << ',' << line.notInFront << ','
        << line.refused << ',' << Word(line.cause);
    return out.str();
}

bool ParseRecordLine(const std::string& text, RecordLine& line) {
    std::string body = text;
    if (!body.empty() && body.back() == '\r') {
        body.pop_back();
    }
    const std::vector<std::string> f = SplitFields(body);
    if (f.size() != kFields) {
        return false;
    }
    RecordLine out;
    out.kind = f[0];
    if (out.kind != "game" && out.kind != "on" && out.kind != "off") {
        return false;
    }
    out.waitCause = f[6];
    out.cause = f[10];
    return ParseTime(f[1], out.start) && ParseTime(f[2], out.end) && ParseCount(f[3], out.moves) &&
           ParseNumber(f[4], out.forecast) && ParseCount(f[5], out.waitedS) &&
           ParseCount(f[7], out.areaLost) && ParseCount(f[8], out.notInFront) &&
           ParseCount(f[9], out.refused) && (line = out, true);
}

std::vector<RecordLine> ParseRecord(const std::string& text) {
    std::vector<RecordLine> lines;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        // A last line without its end is one a crash cut: not taken.
        if (end == std::string::npos) {
            break;
        }
        RecordLine line;
        if (ParseRecordLine(text.substr(from, end - from), line)) {
            lines.push_back(line);
        }
        from = end + 1;
    }
    return lines;
}

std::vector<RecordLine> NightRecord::Read() const {
    std::string text;
    ReadFile(m_strPath, text);
    return ParseRecord(text);
}

bool NightRecord::Append(const RecordLine& line) {
    std::string text;
    const bool exists = ReadFile(m_strPath, text);
    std::string add;
    if (!exists || text.empty()) {
        add = std::string(kRecordHeader) + "\n";
    } else if (text.back() != '\n') {
        add = "\n";  // after a line a crash cut, on a line of its own
    }
    add += FormatRecordLine(line) + "\n";
    if (text.size() + add.size() > m_nMaxBytes) {
        return Trim(text + add);
    }
    std::FILE* file = std::fopen(m_strPath.c_str(), "ab");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(add.data(), 1, add.size(), file) == add.size();
    return (std::fclose(file) == 0) && written;
}

bool NightRecord::Trim(const std::string& text) {
    const std::string header = std::string(kRecordHeader) + "\n";
    std::string body = text;
    if (body.compare(0, header.size(), header) == 0) {
        body.erase(0, header.size());
    }
    // The newest lines that fit in three quarters of the bound, whole.
    const size_t keep = static_cast<size_t>(m_nMaxBytes / 4 * 3);
    size_t from = 0;
    if (body.size() > keep) {
        const size_t next = body.find('\n', body.size() - keep - 1);
        from = next == std::string::npos ? body.size() : next + 1;
    }
    const std::string kept = header + body.substr(from);
    // Written beside, then put in its place: the record is never half written.
    const std::string temp = m_strPath + ".new";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(kept.data(), 1, kept.size(), file) == kept.size();
    if (std::fclose(file) != 0 || !written) {
        std::remove(temp.c_str());
        return false;
    }
    std::remove(m_strPath.c_str());  // Windows renames onto no existing file
    return std::rename(temp.c_str(), m_strPath.c_str()) == 0;
}
