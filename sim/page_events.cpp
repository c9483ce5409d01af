// The page events' words and the --page-events schedule.
#include "sim/page_events.h"

#include <cctype>

namespace ksim {

namespace {

constexpr const char* kNames[kPageEventCount] = {"scroll", "tab", "notice", "reload", "freeze"};

// Far enough for any test or soak, small enough that no sum of them overflows.
constexpr long long kMaxAtMs = 24ll * 3600 * 1000;
constexpr long long kMaxAmount = 3600 * 1000;
constexpr int kLastPlace = static_cast<int>(NoticePlace::Board);

// Digits with an optional minus, nothing else: strtol would also take spaces and a plus.
bool Integer(const std::string& s, long long lo, long long hi, long long& out) {
    size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
    if (i == s.size() || s.size() - i > 10) {
        return false;
    }
    long long v = 0;
    for (size_t j = i; j < s.size(); ++j) {
        if (!std::isdigit(static_cast<unsigned char>(s[j]))) {
            return false;
        }
        v = v * 10 + (s[j] - '0');
    }
    v = i == 1 ? -v : v;
    if (v < lo || v > hi) {
        return false;
    }
    out = v;
    return true;
}

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = s.find(sep); at != std::string::npos; at = s.find(sep, start)) {
        parts.push_back(s.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(s.substr(start));
    return parts;
}

bool ParseOne(const std::string& item, ScheduledPageEvent& e, std::string& why) {
    const size_t at = item.find('@');
    if (at == std::string::npos) {
        why = "needs KIND@AT_MS:AMOUNT";
        return false;
    }
    const std::string kind = item.substr(0, at);
    bool known = false;
    for (unsigned k = 0; k < kPageEventCount; ++k) {
        if (kind == kNames[k]) {
            e.event = static_cast<PageEvent>(k);
            known = true;
        }
    }
    if (!known) {
        why = "has an unknown kind (scroll tab notice reload freeze)";
        return false;
    }
    const std::vector<std::string> numbers = Split(item.substr(at + 1), ':');
    const bool notice = e.event == PageEvent::Notice;
    const bool freeze = e.event == PageEvent::Freeze;
    if (numbers.size() < 2 || numbers.size() > (notice || freeze ? 3u : 2u)) {
        why = notice   ? "needs notice@AT_MS:MS[:PLACE]"
              : freeze ? "needs freeze@AT_MS:MS[:START]"
                       : "needs " + kind + "@AT_MS:AMOUNT";
        return false;
    }
    long long atMs = 0, amount = 0, place = 0;
    if (!Integer(numbers[0], 0, kMaxAtMs, atMs)) {
        why = "needs a time from 0 to " + std::to_string(kMaxAtMs) + " ms";
        return false;
    }
    // Only a scroll goes both ways; the others last a number of milliseconds.
    const long long least = e.event == PageEvent::Scroll ? -kMaxAmount : 0;
    if (!Integer(numbers[1], least, kMaxAmount, amount)) {
        why = "needs an amount from " + std::to_string(least) + " to " + std::to_string(kMaxAmount);
        return false;
    }
    const long long lastPlace = freeze ? static_cast<long long>(FreezeStart::AtNextPress)
                                       : kLastPlace;
    if (numbers.size() == 3 && !Integer(numbers[2], 0, lastPlace, place)) {
        why = (freeze ? "needs a start from 0 to " : "needs a place from 0 to ") +
              std::to_string(lastPlace);
        return false;
    }
    e.atMs = static_cast<uint32_t>(atMs);
    e.amount = static_cast<int>(amount);
    e.place = static_cast<int>(place);
    return true;
}

}  // namespace

const char* PageEventName(PageEvent e) {
    const unsigned k = static_cast<unsigned>(e);
    return k < kPageEventCount ? kNames[k] : "?";
}

bool ParsePageEvents(const std::string& text, std::vector<ScheduledPageEvent>& out,
                     std::string& error) {
    std::vector<ScheduledPageEvent> events;
    for (const std::string& item : Split(text, ',')) {
        ScheduledPageEvent e;
        std::string why;
        if (!ParseOne(item, e, why)) {
            error = "'" + item + "' " + why;
            return false;
        }
        events.push_back(e);
    }
    out = std::move(events);
    return true;
}

}  // namespace ksim
