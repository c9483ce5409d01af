// The skin's text places, font size, button pictures and hover rules.
#include "ui/skin_layout.h"

#include "resources/resource_ids.h"

std::array<PixelRect, kStatusPanes> StatusTextRects(int w, int h) {
    return {{
        {9, h - 19, w - 75, h - 2},            // bottom bar, left: the state
        {w - 59, h - 19, w, h - 4},            // bottom bar, right: the elapsed time
        {w - 218, h - 136, w - 116, h - 123},  // first stats bar, left: the games
        {w - 115, h - 136, w - 5, h - 123},    // first stats bar, right
        {w - 218, h - 119, w - 5, h - 104},    // second stats bar
    }};
}

bool IsWhitePane(int index) {
    return index == 0 || index == 1;
}

int TextFontHeight(int points) {
    // MulDiv(points, 96, 72): the exact quotient rounded half away from zero.
    const long long num = static_cast<long long>(points) * 96;
    const long long q = (num >= 0 ? num + 36 : num - 36) / 72;
    return -static_cast<int>(q);
}

ButtonPicture ChooseButtonPicture(bool selected, bool hover, bool disabled) {
    if (selected) {
        return ButtonPicture::Pressed;
    }
    if (hover) {
        return ButtonPicture::Hover;
    }
    if (disabled) {
        return ButtonPicture::Disabled;
    }
    return ButtonPicture::Normal;
}

ButtonBitmaps SkinButtonBitmaps(SkinButton button, bool running, bool expanded) {
    switch (button) {
        case SkinButton::AutoPlay:
            if (running) {
                return {IDB_STOP, IDB_STOP_HOVER, IDB_STOP_PRESSED, IDB_STOP_DISABLED};
            }
            return {IDB_AUTOPLAY, IDB_AUTOPLAY_HOVER, IDB_AUTOPLAY_PRESSED, IDB_AUTOPLAY_DISABLED};
        case SkinButton::PlayHint:
            return {IDB_PLAYHINT, IDB_PLAYHINT_HOVER, IDB_PLAYHINT_PRESSED, IDB_PLAYHINT_DISABLED};
        case SkinButton::ShowHint:
            return {IDB_SHOWHINT, IDB_SHOWHINT_HOVER, IDB_SHOWHINT_PRESSED, IDB_SHOWHINT_DISABLED};
        case SkinButton::Collapse:
            if (expanded) {
                return {IDB_COLLAPSE, IDB_COLLAPSE_HOVER, IDB_COLLAPSE_PRESSED,
                        IDB_COLLAPSE_DISABLED};
            }
            return {IDB_EXPAND, IDB_EXPAND_HOVER, IDB_EXPAND_PRESSED, IDB_EXPAND_DISABLED};
    }
    return {0, 0, 0, 0};
}

bool IsShowHintEnabled(bool running, bool expanded) {
    return !running && expanded;
}

HoverResult OnButtonMouseMove(const HoverInput& in) {
    HoverResult out;
    out.hover = in.hover;
    // A drag that enters the button does not light it.
    if (in.leftDown && !in.hover) {
        return out;
    }
    if (!in.holdsCapture) {
        if (in.appActive && in.hasParent) {
            out.hover = true;
            out.takeCapture = true;
            out.redraw = true;
        }
        return out;
    }
    if (in.pointOverNothing || in.pointOverButton) {
        return out;
    }
    // The mouse has left the button.
    if (in.hover) {
        out.hover = false;
        out.redraw = true;
    }
    // Dragging out with the button down keeps the capture for the release.
    out.releaseCapture = !in.leftDown;
    return out;
}
