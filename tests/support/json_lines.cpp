// Field lookup in flat JSON lines.
#include "tests/support/json_lines.h"

#include <cstdlib>

std::vector<std::string> CompleteLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

std::string JsonField(const std::string& line, const std::string& key) {
    const std::string tag = "\"" + key + "\": ";
    size_t at = line.find(tag);
    if (at == std::string::npos) {
        return "";
    }
    at += tag.size();
    if (at >= line.size()) {
        return "";
    }
    if (line[at] == '"') {
        std::string value;
        for (size_t i = at + 1; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                value += line[i];
                value += line[++i];
            } else if (line[i] == '"') {
                return value;
            } else {
                value += line[i];
            }
        }
        return value;
    }
    if (line[at] == '[' || line[at] == '{') {
        int depth = 0;
        for (size_t i = at; i < line.size(); ++i) {
            depth += (line[i] == '[' || line[i] == '{')   ? 1
                     : (line[i] == ']' || line[i] == '}') ? -1
                                                          : 0;
            if (depth == 0) {
                return line.substr(at, i - at + 1);
            }
        }
        return line.substr(at);
    }
    const size_t end = line.find_first_of(",}", at);
    return line.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

long long JsonInt(const std::string& line, const std::string& key, long long fallback) {
    const std::string value = JsonField(line, key);
    if (value.empty()) {
        return fallback;
    }
    char* end = nullptr;
    const long long n = std::strtoll(value.c_str(), &end, 10);
    return end != nullptr && *end == '\0' ? n : fallback;
}

std::vector<std::string> EventLines(const std::vector<std::string>& lines, const std::string& event,
                                    const std::string& key, const std::string& value) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        if (JsonField(line, "event") == event && (key.empty() || JsonField(line, key) == value)) {
            out.push_back(line);
        }
    }
    return out;
}

int CountEvents(const std::vector<std::string>& lines, const std::string& event,
                const std::string& key, const std::string& value) {
    return static_cast<int>(EventLines(lines, event, key, value).size());
}
