// The diagnostics trace that `--trace FILE` asks for: one JSON object per
// line with the milliseconds since the trace began. Nothing is written, and
// nothing is built, unless a file was opened. Its clock is the steady clock
// (the performance counter on Windows): the tick count moves in steps of
// several milliseconds under Wine, too coarse for a step's parts.
#pragma once

#include <chrono>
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
    // Milliseconds with a tenth.
    JsonLine& Ms(const char* key, double ms);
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

    using Clock = std::chrono::steady_clock;

    // False when the file cannot be written; the trace then stays off.
    bool Open(const std::string& path);
    bool IsOn() const { return m_pFile != nullptr; }
    // Writes the line with "t" (whole milliseconds since Open) first; flushed
    // at once so that a reader sees every line while the program runs.
    void Write(const JsonLine& line);
    // A moment as milliseconds on the trace's time line.
    double SinceMs(Clock::time_point when) const;

private:
    std::FILE* m_pFile = nullptr;
    Clock::time_point m_start;
};

