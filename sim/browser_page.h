// What the browser does to the game's page over time, on command: the scroll
// offset and its smooth movement, another tab in front, a notice over the
// stage, a reload's blank page, and the stops of the page's thread as the
// window reports them. Each event logs its start and its end; the game under
// the page is the Session's.
#pragma once

#include <cstdint>
#include <deque>

#include "sim/event_log.h"
#include "sim/page_events.h"
#include "sim/page_view.h"

namespace ksim {

// A browser's smooth scroll takes about this long, in ms.
constexpr uint32_t kScrollMs = 200;
// How long a reload's blank page shows when the command leaves it open.
constexpr int kDefaultReloadMs = 800;

class BrowserPage {
public:
    const PageView& View() const { return m_view; }
    PageShown Shown() const;
    bool Reloading() const { return m_reload.on; }
    bool Scrolling() const { return m_scrolling; }
    bool NoticeShown() const { return m_notice.on; }
    Rect Notice() const { return NoticeBox(m_place); }
    // The notice catches a press on the game's page inside it.
    bool OnNotice(Point stage) const;
    // Input sent before what shows now over the game (the notice, or
    // another tab or the blank page) came: it was on its way to the game.
    bool SentBeforeItCame(bool notice, uint32_t sentMs) const;

    // A new viewport keeps the offset inside the document, as a browser does, silently.
    void Resize(int clientWidth, int clientHeight);
    void SetZoom(int zoom);

    // Each command that finds one of its kind running ends that one first.
    void Scroll(int by, uint32_t nowMs, EventLog& log);
    void ShowOtherTab(int ms, uint32_t nowMs, EventLog& log);
    void ShowNotice(int ms, NoticePlace place, uint32_t nowMs, EventLog& log);
    // Ends the other tab, the notice and the scroll: the page is gone.
    void BeginReload(int ms, int pointsLost, uint32_t nowMs, EventLog& log);
    // Time passes: the scroll moves on, what shows for a time ends. True when
    // a reload's blank page has just ended: the caller shows the first screen.
    bool Tick(uint32_t nowMs, EventLog& log);

    // The window stops the page's thread between these two; BeginFreeze
    // returns how long, in ms.
    uint32_t BeginFreeze(int ms, uint32_t nowMs, EventLog& log);
    void EndFreeze(uint32_t fromMs, uint32_t nowMs, EventLog& log);
    // Input sent (its message time) while the page stood still waited in the queue.
    bool SentWhileFrozen(uint32_t sentMs) const;

private:
    struct Timed {
        bool on = false;
        uint32_t start = 0;
        uint32_t ms = 0;
        bool Due(uint32_t nowMs) const { return on && nowMs - start >= ms; }
    };
    struct Span {
        uint32_t from, to;
    };

    void Start(Timed& t, PageEvent e, int ms, uint32_t nowMs, EventLog& log,
               const std::string& extra = "");
    void End(Timed& t, PageEvent e, uint32_t nowMs, EventLog& log);
    void MoveScroll(uint32_t nowMs);
    void EndScroll(uint32_t nowMs, EventLog& log);
    int MaxScroll() const { return m_reload.on ? 0 : m_view.MaxScroll(); }
    void KeepScrollInside();

    PageView m_view;
    bool m_scrolling = false;
    int m_scrollFrom = 0;
    int m_scrollTo = 0;
    uint32_t m_scrollStart = 0;
    Timed m_tab;
    Timed m_notice;
    Timed m_reload;
    NoticePlace m_place = NoticePlace::BottomRight;
    std::deque<Span> m_freezes;  // the last few
};

}  // namespace ksim
