// GameScreen: the Win32 side of the game window and game area search and of
// the screen read.
#include "screen/game_screen.h"

#include <cstdint>
#include <iterator>

#include "screen/mouse_input_win.h"
#include "screen/press_check.h"
#include "screen/resource_templates_win.h"
#include "screen/window_rules.h"
#include "screen/window_utils_win.h"
#include "win/page_window.h"

namespace {

PixelRect ToPixelRect(const RECT& rc) {
    return {rc.left, rc.top, rc.right, rc.bottom};
}

std::string ClassNameOf(HWND wnd) {
    char name[kMaxClassNameLength] = {};
    GetClassNameA(wnd, name, kMaxClassNameLength);
    return name;
}

WindowFacts FactsOf(HWND wnd) {
    WindowFacts facts;
    facts.visible = IsWindowVisible(wnd) != FALSE;
    facts.minimized = (GetWindowLongA(wnd, GWL_STYLE) & WS_MINIMIZE) != 0;
    char title[kMaxTitleLength + 1] = {};
    GetWindowTextA(wnd, title, kMaxTitleLength);
    facts.title = title;
    facts.className = ClassNameOf(wnd);
    RECT rc = {};
    GetWindowRect(wnd, &rc);
    facts.outer = ToPixelRect(rc);
    return facts;
}

BOOL CALLBACK CollectCandidate(HWND wnd, LPARAM param) {
    if (IsCandidateWindow(FactsOf(wnd))) {
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(wnd);
    }
    return TRUE;
}

INPUT KeyEvent(WORD key, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = 0;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    input.ki.time = 0;
    input.ki.dwExtraInfo = 0;
    return input;
}

constexpr WORD kKeyZero = 0x30;
// Every virtual key and mouse button code.
constexpr int kFirstKey = 0x01;
constexpr int kLastKey = 0xFE;

// Ctrl+0: the browsers' zoom reset. One call: the system puts no other input,
// the player's or another program's, between its four events.
void SendZoomReset() {
    INPUT keys[] = {KeyEvent(VK_CONTROL, false), KeyEvent(kKeyZero, false),
                    KeyEvent(kKeyZero, true), KeyEvent(VK_CONTROL, true)};
    SendInput(static_cast<UINT>(std::size(keys)), keys, sizeof(INPUT));
}

bool AnyKeyOrButtonDown() {
    for (int key = kFirstKey; key <= kLastKey; ++key) {
        if ((GetAsyncKeyState(key) & 0x8000) != 0) {
            return true;
        }
    }
    return false;
}

// The player's input as the zoom reset weighs it. The last input is read
// before the clock, so that it is never later than now.
void AddInputFacts(ZoomResetFacts& facts) {
    LASTINPUTINFO last = {};
    last.cbSize = sizeof last;
    facts.lastInputTick = GetLastInputInfo(&last) ? last.dwTime : GetTickCount();
    facts.now = GetTickCount();
    facts.inputHeld = AnyKeyOrButtonDown();
}

std::uintptr_t WindowKey(HWND wnd) {
    return reinterpret_cast<std::uintptr_t>(wnd);
}

}  // namespace

int ListCandidateWindows(std::vector<HWND>& list) {
    list.clear();
    EnumWindows(CollectCandidate, reinterpret_cast<LPARAM>(&list));
    return static_cast<int>(list.size());
}

GameScreen::GameScreen()
    : m_ownTemplates(std::make_unique<ResourceTemplates>()),
      m_templates(*m_ownTemplates),
      m_reader(m_templates) {}

GameScreen::GameScreen(TemplateSource& templates) : m_templates(templates), m_reader(templates) {}

GameScreen::~GameScreen() = default;

bool GameScreen::IsGameAreaKnown() const {
    return m_hGameWnd != nullptr && m_reader.Area().x != 0 && m_reader.Area().y != 0;
}

bool GameScreen::IsGameForeground() const {
    return IsGameAreaKnown() && GetForegroundWindow() == m_hGameWnd;
}

bool GameScreen::IsGameAnswering() const {
    if (m_hGameWnd == nullptr || !IsWindow(m_hGameWnd)) {
        return false;
    }
    // A null message comes back as soon as the game's thread looks at its
    // queue again. Blocking: nothing of ours runs in between.
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(m_hGameWnd, WM_NULL, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG,
                               kGameAnswerMs, &result) != 0;
}

bool GameScreen::ActivateGameWindow() {
    return SetForegroundWindow(m_hGameWnd) != FALSE;
}

POINT GameScreen::GetGameAreaOrigin() const {
    return {m_reader.Area().x, m_reader.Area().y};
}

RECT GameScreen::GetElementRect(int element) const {
    const PixelRect& rc = m_reader.Elements()[element];
    return {rc.left, rc.top, rc.right, rc.bottom};
}

void GameScreen::LayoutElements() {
    RECT rc = {};
    GetWindowRect(m_hGameWnd, &rc);
    m_reader.LayoutElements(rc.right - rc.left, rc.bottom - rc.top);
}

bool GameScreen::FindGameWindow() {
    m_hGameWnd = nullptr;
    const HWND desktop = GetDesktopWindow();
    if (IsWindow(m_hConfirmedWnd) && IsWindowVisible(m_hConfirmedWnd) && !IsIconic(m_hConfirmedWnd) &&
        m_hConfirmedWnd != desktop) {
        m_hGameWnd = m_hConfirmedWnd;
        return true;
    }
    const PixelPoint area = m_reader.Area();
    const bool areaKnown = !(area.x == 0 && area.y == 0);
    std::vector<HWND> candidates;
    ListCandidateWindows(candidates);
    for (HWND w : candidates) {
        if (w == m_hProgramWnd || w == desktop || m_hGameWnd != nullptr) {
            continue;
        }
        m_hGameWnd = w;
        if (areaKnown && m_hConfirmedWnd == nullptr) {
            // Confirmed when the old game area is visible on this window, not covered.
            const POINT point = WindowToScreen(w, area.x, area.y);
            if (GetTopLevelWindow(WindowFromPoint(point)) == w) {
                m_hConfirmedWnd = w;
            }
        }
        if (areaKnown && m_hConfirmedWnd != m_hGameWnd) {
            m_hConfirmedWnd = nullptr;
            m_hGameWnd = nullptr;
            return false;
        }
    }
    return m_hGameWnd != nullptr;
}

bool GameScreen::FindGameArea(const ReadOptions& options) {
    // The user is busy with the mouse: look at nothing now.
    if (IsMouseButtonDown(false)) {
        return m_reader.IsAreaLocked();
    }
    if (!FindGameWindow()) {
        m_reader.LoseArea();
        return false;
    }
    RECT rcWindow = {};
    GetWindowRect(m_hGameWnd, &rcWindow);
    if (WindowSizeChanged(ToPixelRect(rcWindow), ToPixelRect(m_rcPrevWindow))) {
        m_reader.ClearLock();
    }
    m_rcPrevWindow = rcWindow;
    if (m_hGameWnd != m_hPrevGameWnd) {
        m_reader.ClearLock();
        if (m_hGameWnd != nullptr) {
            // A window that comes back has had its reset.
            m_bZoomResetPending = !m_zoomResets.Has(WindowKey(m_hGameWnd));
            m_dwWindowTick = GetTickCount();
        }
    }

    ZoomResetFacts zoom;
    zoom.pending = m_bZoomResetPending;
    zoom.windowTick = m_dwWindowTick;
    zoom.autoPlay = options.autoPlay;
    if (zoom.pending) {
        zoom.gameInFront = GetForegroundWindow() == m_hGameWnd;
        AddInputFacts(zoom);
    }
    if (IsZoomResetDue(zoom)) {
        m_bZoomResetPending = false;
        m_zoomResets.Add(WindowKey(m_hGameWnd));
        if (IsZoomResetBrowser(ClassNameOf(m_hGameWnd))) {
            SendZoomReset();
        }
    } else if (m_reader.HomeIconSeen() && m_hGameWnd != nullptr && IsWindow(m_hGameWnd) &&
               !options.autoPlay && IsChromeWindow(ClassNameOf(m_hGameWnd))) {
        const HWND page = FindVisibleChildByClass(m_hGameWnd, kChromePageClass);
        if (page != nullptr) {
            RECT rcPage = {};
            RECT rcWnd = {};
            GetWindowRect(page, &rcPage);
            GetWindowRect(m_hGameWnd, &rcWnd);
            int cx = 0;
            int cy = 0;
            if (ChromeResizeSize(rcPage.right - rcPage.left, rcPage.bottom - rcPage.top,
                                 rcWnd.right - rcWnd.left, rcWnd.bottom - rcWnd.top, cx, cy)) {
                SetWindowPos(m_hGameWnd, nullptr, 0, 0, cx, cy,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER);
            }
        }
    }
    m_hPrevGameWnd = m_hGameWnd;

    // The snapshot, the search in it and the element layout all take the
    // window as it is now: a Chrome resize above has changed its size since
    // rcWindow was read, and only the next search clears the lock for that.
    RECT rcNow = {};
    GetWindowRect(m_hGameWnd, &rcNow);
    const int width = rcNow.right - rcNow.left;
    const int height = rcNow.bottom - rcNow.top;
    // Under the lock only what the search reads is copied from the screen.
    const std::vector<PixelRect> regions = m_reader.SearchRegions(width, height);
    m_bPartialSnapshot = !regions.empty();
    if (m_bPartialSnapshot) {
        m_capture.CaptureRegions(m_hGameWnd, regions);
    } else {
        m_capture.CaptureWindow(m_hGameWnd);
    }
    return m_reader.SearchGameArea(m_capture.Current(), width, height);
}

std::string GameScreen::ReadBoard(const ReadOptions& options) {
    if (!FindGameArea(options)) {
        return EmptyBoardText();
    }
    if (!m_reader.HasLastText()) {
        m_reader.StartLastText(EmptyBoardText());
    }
    if (IsMouseButtonDown(false)) {
        return m_reader.LastText();
    }
    // The search found the screen: add what its classifier and pictures read.
    if (m_bPartialSnapshot &&
        !m_capture.AddRegions(m_hGameWnd, m_reader.ClassifyRegions(options.completeGames))) {
        m_capture.CaptureWindow(m_hGameWnd);
    }
    m_bPartialSnapshot = false;
    ReadEffects effects;
    const std::string text =
        m_reader.ClassifyScreen(m_capture.Current(), m_board, effects, options.completeGames);
    for (int i = 0; i < kElementCount; ++i) {
        if (effects.dropPicture[i]) {
            m_images.m_bmpElements[i].DeleteObject();
        }
    }
    if (effects.boardScreen) {
        const PixelRect rc = m_reader.BoardRect();
        CaptureBoard({rc.left, rc.top, rc.right, rc.bottom});
    }
    CaptureElementImages(text);
    return text;
}

void GameScreen::ReadCells() {
    m_reader.ReadCells(m_capture.Current(), m_board);
}

void GameScreen::CaptureBoard(const RECT& rc) {
    m_images.m_rcBoard = rc;
    HBITMAP bitmap = nullptr;
    m_capture.CutRegion(rc, bitmap);
    m_images.m_bmpBoard.DeleteObject();
    m_images.m_bmpBoard.Attach(bitmap);
}

HWND GameScreen::PageWindow() const {
    if (m_hGameWnd == nullptr) {
        return nullptr;
    }
    const HWND page = FindChildWindowByClass(m_hGameWnd, kChromePageClass);
    return page != nullptr ? page : m_hGameWnd;
}

bool GameScreen::SeeWindow(bool completeGames, ScreenExplanation& seen, ImageBuffer& picture) {
    if (m_hGameWnd == nullptr || !IsWindow(m_hGameWnd)) {
        return false;
    }
    WindowCapture capture;
    if (!capture.CaptureWindow(m_hGameWnd)) {
        return false;
    }
    seen = ExplainScreen(capture.Current(), m_templates, completeGames);
    // The reading above takes the whole window, as play does. The capture
    // takes the rectangle as inclusive; the picture is the window's own size,
    // as the report's game.bmp, and like it black but for the page.
    RECT rc = {};
    GetWindowRect(m_hGameWnd, &rc);
    const RECT page = PageRectOnScreen(PageWindow());
    picture = KeepOnlyRegion(
        CutRegion(capture.Current().Image(), {0, 0, rc.right - rc.left - 1, rc.bottom - rc.top - 1}),
        {page.left - rc.left, page.top - rc.top, page.right - rc.left - 1, page.bottom - rc.top - 1});
    return true;
}

void GameScreen::CaptureElementImages(const std::string& text) {
    for (int i = 0; i < kElementCount && i < static_cast<int>(text.size()); ++i) {
        if (text[i] != kElementShown || m_images.m_bmpElements[i].HasBitmap()) {
            continue;
        }
        const RECT rc = GetElementRect(i);
        HBITMAP bitmap = nullptr;
        if (m_capture.CutRegion(rc, bitmap)) {
            m_images.m_bmpElements[i].Attach(bitmap);
        }
    }
}

void GameScreen::PlayMoves(const MoveCodes& moves, const PlayState& play,
                           const MovePoints& points) {
    if (!IsGameAreaKnown() || IsMouseButtonDown(false) || moves.empty()) {
        return;
    }
    // The engine answers with one code at most.
    const std::int32_t code = moves.front();
    MoveContext ctx;
    ctx.autoPlay = play.autoPlay;
    ctx.alwaysPlayAgain = play.alwaysPlayAgain;
    ctx.playHintMode = play.playHintMode;
    ctx.gameForeground = IsGameForeground();
    RECT rc = {};
    GetWindowRect(m_hGameWnd, &rc);
    ctx.windowWidth = rc.right - rc.left;
    ctx.windowHeight = rc.bottom - rc.top;
    ctx.movePoints[0] = points.Get(0);
    ctx.movePoints[1] = points.Get(1);
    ctx.elements = m_reader.Elements().data();
    ctx.elementCount = static_cast<int>(m_reader.Elements().size());
    ctx.cells = &m_board;

    const MoveAction action = PlanMoveCode(code, ctx);
    if (action.kind == MoveActionKind::Stop) {
        return;
    }
    SentAction sent;
    sent.start = std::chrono::steady_clock::now();
    sent.code = code;
    sent.kind = action.kind;
    sent.count = action.count;
    // The press points must still show what this read saw, a press on a
    // cell the crystal read there, and a click on a button its picture.
    const PressCheck stillShows = [this](POINT pt, bool cursorThere) {
        RECT window = {};
        GetWindowRect(m_hGameWnd, &window);
        const PixelPoint point = {pt.x - window.left, pt.y - window.top};
        const ImageBuffer now = WindowCapture::CopyNow(m_hGameWnd, PressPatch(point));
        const ImageBuffer& seen = m_capture.Current().Image();
        if (cursorThere) {
            return StillShowsUnderCursor(seen, m_capture.Held(), now, point);
        }
        return StillShows(seen, m_capture.Held(), now, point) &&
               LandsOnItsCrystal(seen, m_board, point) &&
               m_reader.PressOnFoundPicture(seen, point);
    };
    InputOutcome outcome = InputOutcome::NoTarget;
    if (action.kind == MoveActionKind::Drag) {
        sent.targets[0] = action.targets[0];
        sent.targets[1] = action.targets[1];
        outcome = DragBetweenRects(m_hGameWnd, action.targets[0], action.targets[1],
                                   kButtonPrimary, DragOptions{.restoreCursor = true},
                                   action.timings[0], &sent.pressed, m_onFence, stillShows);
        if (outcome == InputOutcome::Sent || outcome == InputOutcome::Abandoned) {
            ++m_nPressesSent;
        }
    } else if (action.kind == MoveActionKind::Click && IsElementCode(code)) {
        // A button is clicked in its rectangle where the picture the read
        // found of it shows.
        const TargetRect& box = action.targets[0];
        sent.targets[0] = box;
        PixelPoint point;
        const std::uint32_t random = (static_cast<std::uint32_t>(MouseRnd()) << 15) |
                                     static_cast<std::uint32_t>(MouseRnd());
        if (m_reader.PickPressPoint(code, m_capture.Current().Image(), random, point)) {
            outcome = ClickAt(m_hGameWnd, point, kButtonPrimary, ClickOptions{.restoreCursor = true},
                              action.timings[0], &sent.pressed[0], m_onFence, stillShows);
        } else {
            outcome = InputOutcome::Fenced;
            if (m_onFence) {
                FenceEvent event;
                event.verdict = FenceVerdict::ButtonNotShown;
                event.point = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
                ClientPointToScreen(m_hGameWnd, event.point);
                event.found = WindowFromPoint(event.point);
                m_onFence(event);
            }
        }
        if (outcome == InputOutcome::Sent) {
            ++m_nPressesSent;
        } else {
            sent.count = 0;
        }
    } else if (action.kind == MoveActionKind::Click) {
        for (int k = 0; k < action.count && k < 2; ++k) {
            const TargetRect& t = action.targets[k];
            sent.targets[k] = t;
            outcome = ClickInRect(m_hGameWnd, t, kButtonPrimary, ClickOptions{.restoreCursor = true},
                                  action.timings[k], &sent.pressed[k], m_onFence, stillShows);
            if (outcome == InputOutcome::Sent) {
                ++m_nPressesSent;
            }
            if (outcome == InputOutcome::Fenced) {
                // Only the clicks before it were sent.
                sent.count = k;
                break;
            }
        }
    }
    const bool refused = outcome == InputOutcome::Fenced || outcome == InputOutcome::Abandoned;
    // A refused drag was no move; of two clicks the first may have been sent.
    const bool report = action.kind == MoveActionKind::Drag ? !refused : sent.count > 0;
    if (m_onSentAction && report) {
        m_onSentAction(sent);
    }
}
