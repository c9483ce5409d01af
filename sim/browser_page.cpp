// The page's events over time and their log lines.
#include "sim/browser_page.h"

#include <algorithm>
#include <cmath>

namespace ksim {

namespace {

// Enough for input that waited through one stop and then another.
constexpr size_t kFreezesKept = 8;

std::string Line(PageEvent e, const char* phase) {
    return std::string("\"event\": \"page\", \"kind\": \"") + PageEventName(e) +
           "\", \"phase\": \"" + phase + "\"";
}

}  // namespace

PageShown BrowserPage::Shown() const {
    if (m_tab.on) {
        return PageShown::OtherTab;
    }
    return m_reload.on ? PageShown::Blank : PageShown::Game;
}

bool BrowserPage::SentBeforeItCame(bool notice, uint32_t sentMs) const {
    const Timed& over = notice ? m_notice : (m_tab.on ? m_tab : m_reload);
    return over.on && static_cast<int32_t>(sentMs - over.start) < 0;
}

bool BrowserPage::OnNotice(Point stage) const {
    return m_notice.on && Shown() == PageShown::Game && Notice().Contains(stage.x, stage.y);
}

void BrowserPage::Resize(int clientWidth, int clientHeight) {
    m_view.clientWidth = clientWidth;
    m_view.clientHeight = clientHeight;
    KeepScrollInside();
}

void BrowserPage::SetZoom(int zoom) {
    m_view.zoom = zoom;
    KeepScrollInside();
}

void BrowserPage::KeepScrollInside() {
    const int most = MaxScroll();
    m_view.scroll = std::min(m_view.scroll, most);
    m_scrollFrom = std::min(m_scrollFrom, most);
    m_scrollTo = std::min(m_scrollTo, most);
}

void BrowserPage::Start(Timed& t, PageEvent e, int ms, uint32_t nowMs, EventLog& log,
                        const std::string& extra) {
    if (t.on) {
        End(t, e, nowMs, log);
    }
    t.on = true;
    t.start = nowMs;
    t.ms = static_cast<uint32_t>(std::max(0, ms));
    log.Add(nowMs, Line(e, "start") + ", \"ms\": " + std::to_string(t.ms) + extra);
}

void BrowserPage::End(Timed& t, PageEvent e, uint32_t nowMs, EventLog& log) {
    t.on = false;
    log.Add(nowMs, Line(e, "end"));
}

void BrowserPage::MoveScroll(uint32_t nowMs) {
    const double p = std::min(1.0, static_cast<double>(nowMs - m_scrollStart) / kScrollMs);
    // Fast at first, then settling, as browsers scroll.
    const double eased = 1.0 - std::pow(1.0 - p, 3);
    m_view.scroll =
        m_scrollFrom + static_cast<int>(std::lround((m_scrollTo - m_scrollFrom) * eased));
}

void BrowserPage::EndScroll(uint32_t nowMs, EventLog& log) {
    m_scrolling = false;
    log.Add(nowMs,
            Line(PageEvent::Scroll, "end") + ", \"offset\": " + std::to_string(m_view.scroll));
}

void BrowserPage::Scroll(int by, uint32_t nowMs, EventLog& log) {
    if (m_scrolling) {
        MoveScroll(nowMs);
        EndScroll(nowMs, log);
    }
    log.Add(nowMs, Line(PageEvent::Scroll, "start") + ", \"by\": " + std::to_string(by));
    const long long to = static_cast<long long>(m_view.scroll) + by;
    m_scrollFrom = m_view.scroll;
    m_scrollTo = static_cast<int>(std::clamp<long long>(to, 0, MaxScroll()));
    m_scrollStart = nowMs;
    m_scrolling = true;
}

void BrowserPage::ShowOtherTab(int ms, uint32_t nowMs, EventLog& log) {
    Start(m_tab, PageEvent::OtherTab, ms, nowMs, log);
}

void BrowserPage::ShowNotice(int ms, NoticePlace place, uint32_t nowMs, EventLog& log) {
    if (m_notice.on) {
        End(m_notice, PageEvent::Notice, nowMs, log);
    }
    m_place = place;
    Start(m_notice, PageEvent::Notice, ms, nowMs, log,
          ", \"place\": " + std::to_string(static_cast<int>(place)) +
              ", \"rect\": " + RectJson(m_view.StageToWindow(Notice())));
}

void BrowserPage::BeginReload(int ms, int pointsLost, uint32_t nowMs, EventLog& log) {
    if (m_reload.on) {
        End(m_reload, PageEvent::Reload, nowMs, log);
    }
    if (m_tab.on) {
        End(m_tab, PageEvent::OtherTab, nowMs, log);
    }
    if (m_notice.on) {
        End(m_notice, PageEvent::Notice, nowMs, log);
    }
    m_view.scroll = 0;
    if (m_scrolling) {
        EndScroll(nowMs, log);
    }
    Start(m_reload, PageEvent::Reload, ms > 0 ? ms : kDefaultReloadMs, nowMs, log,
          ", \"points_lost\": " + std::to_string(pointsLost));
}

bool BrowserPage::Tick(uint32_t nowMs, EventLog& log) {
    if (m_scrolling) {
        MoveScroll(nowMs);
        if (nowMs - m_scrollStart >= kScrollMs) {
            EndScroll(nowMs, log);
        }
    }
    if (m_tab.Due(nowMs)) {
        End(m_tab, PageEvent::OtherTab, nowMs, log);
    }
    if (m_notice.Due(nowMs)) {
        End(m_notice, PageEvent::Notice, nowMs, log);
    }
    if (m_reload.Due(nowMs)) {
        End(m_reload, PageEvent::Reload, nowMs, log);
        return true;
    }
    return false;
}

uint32_t BrowserPage::BeginFreeze(int ms, uint32_t nowMs, EventLog& log) {
    const uint32_t forMs = static_cast<uint32_t>(std::max(0, ms));
    log.Add(nowMs, Line(PageEvent::Freeze, "start") + ", \"ms\": " + std::to_string(forMs));
    return forMs;
}

void BrowserPage::EndFreeze(uint32_t fromMs, uint32_t nowMs, EventLog& log) {
    log.Add(nowMs, Line(PageEvent::Freeze, "end"));
    m_freezes.push_back({fromMs, nowMs});
    if (m_freezes.size() > kFreezesKept) {
        m_freezes.pop_front();
    }
}

bool BrowserPage::SentWhileFrozen(uint32_t sentMs) const {
    // Differences from the start, so that the tick count may wrap.
    return std::any_of(m_freezes.begin(), m_freezes.end(),
                       [&](const Span& s) { return sentMs - s.from <= s.to - s.from; });
}

}  // namespace ksim
