// The diagnostics trace that `--trace FILE` asks for: one JSON object per
// line with the milliseconds since the trace began. Nothing is written, and
// nothing is built, unless a file was opened.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// One JSON object, built field by field; strings are escaped.
class JsonLine {
public:
    explicit JsonLine(const char* event);
    JsonLine& Str(const char* key, const std::string& value);
    JsonLine& Int(const char* key, long long value);
    JsonLine& Bool(const char* key, bool value);
    // value must already be JSON.
    JsonLine& Raw(const char* key, const std::string& value);
    const std::string& Text() const { return m_strText; }

private:
    std::string m_strText;
};

std::string JsonEscape(const std::string& text);

class Trace {
public:
    Trace() = default;
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // False when the file cannot be written; the trace then stays off.
    bool Open(const std::string& path, std::uint32_t startTick);
    bool IsOn() const { return m_pFile != nullptr; }
    // Writes the line with "t" (milliseconds since Open) first; flushed at once
    // so that a reader sees every line while the program runs.
    void Write(const JsonLine& line, std::uint32_t tick);
    // A tick count as the trace's "t" shows it.
    std::uint32_t Since(std::uint32_t tick) const { return tick - m_dwStart; }

private:
    std::FILE* m_pFile = nullptr;
    std::uint32_t m_dwStart = 0;
};

// The process's trace; off unless the command line asked for it.
Trace& AppTrace();
