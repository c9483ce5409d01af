// What happens to the game's page inside the browser, on command: the page
// scrolls, another tab shows in the same window, a notice lies over part of
// the game, the page reloads, or the page stops answering for a while.
// Another program (a test, the soak) posts one of these messages to the
// game's frame window; `--page-events` schedules the same from the command
// line. Portable: no window system here, so the message numbers are spelled
// out (WM_APP is 0x8000).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ksim {

enum class PageEvent {
    Scroll,    // amount: pixels, signed; > 0 scrolls down (the game moves up)
    OtherTab,  // amount: ms another page shows in the window
    Notice,    // amount: ms a notice lies over the game; place: NoticePlace
    Reload,    // amount: ms the blank page shows before the first screen; 0: the default
    Freeze,    // amount: ms the page handles no message (no painting, no input);
               // place: FreezeStart
};

// When a freeze begins.
enum class FreezeStart {
    Now = 0,
    AtNextPress = 1,  // as the next press on the page comes, before it is handled
};

// Where a notice lies, in stage coordinates.
enum class NoticePlace {
    BottomRight = 0,  // over the stage's bottom-right corner
    BottomLeft = 1,   // over the stage's bottom-left corner
    Board = 2,        // over part of the board
};

// wParam carries the amount (a signed int for a scroll), lParam the notice's
// place or the freeze's start.
constexpr unsigned kPageEventMessageBase = 0x8000 + 0x100;
constexpr unsigned PageEventMessage(PageEvent e) {
    return kPageEventMessageBase + static_cast<unsigned>(e);
}
constexpr unsigned kPageEventCount = 5;

// "scroll", "tab", "notice", "reload", "freeze": the log's and the schedule's word.
const char* PageEventName(PageEvent e);

// One scheduled event of --page-events: KIND@AT_MS:AMOUNT[:PLACE].
struct ScheduledPageEvent {
    PageEvent event = PageEvent::Scroll;
    uint32_t atMs = 0;  // after the game's start
    int amount = 0;
    int place = 0;
};

// "scroll@4000:120,notice@9000:4000:2"; false with a message on anything else.
bool ParsePageEvents(const std::string& text, std::vector<ScheduledPageEvent>& out,
                     std::string& error);

}  // namespace ksim
