// The diagnostics trace that `--trace FILE` asks for: one JSON object per
// line with the milliseconds since the trace began, in a file that grows
// within a bound. Nothing is written, and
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

// A trace grows to this size, then moves to FILE.1 (replacing the one there)
// and starts again: at most twice this on the disk. Days of automatic play.
constexpr std::uint64_t kTraceRotateBytes = 64ull * 1024 * 1024;

// The start of a file (its first line, or more) is one of a trace's lines:
// {"t": N, "event": ... An empty file counts as one.
bool LooksLikeTrace(const std::string& head);

class Trace {
public:
    explicit Trace(std::uint64_t rotateBytes = kTraceRotateBytes) : m_nRotateBytes(rotateBytes) {}
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    using Clock = std::chrono::steady_clock;

    // Starts the trace in the file, emptied. False, with the trace off, when
    // the file holds anything but a trace (it is left as it is: a mistyped
    // --trace must not cost a file) or cannot be written.
    bool Open(const std::string& path);
    bool IsOn() const { return m_pFile != nullptr; }
    // Writes the line with "t" (whole milliseconds since Open) first; flushed
    // at once so that a reader sees every line while the program runs.
    void Write(const JsonLine& line);
    // A moment as milliseconds on the trace's time line.
    double SinceMs(Clock::time_point when) const;

private:
    // The file moves to FILE.1 and a new one starts; off when it cannot.
    void Rotate();

    std::FILE* m_pFile = nullptr;
    std::string m_strPath;
    std::uint64_t m_nRotateBytes;
    std::uint64_t m_nBytes = 0;  // written to the file now open
    Clock::time_point m_start;
};

