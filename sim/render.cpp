// Drawing the simulated game's screens.
#include "sim/render.h"

#include <algorithm>
#include <cmath>

#include "sim/site_art.h"

namespace ksim {

namespace {

constexpr Rgb kStageTop = MakeRgb(46, 30, 78);
constexpr Rgb kStageBottom = MakeRgb(20, 14, 44);
constexpr Rgb kWhite = MakeRgb(255, 255, 255);
constexpr Rect kFeltRect = {10, 98, 487, 561};

// What a look colours its own way besides its pictures.
struct LookStyle {
    Rgb felt, feltEdge, tile, crossTile;  // the movable cross stands out
    double tileRadius;
    Rgb balance;  // screen 2's gem balance
    Rgb score;    // screen 9's score line
};

const LookStyle& StyleOf(int look) {
    static const LookStyle s_night = {.felt = MakeRgb(44, 72, 100),
                                      .feltEdge = MakeRgb(86, 120, 150),
                                      .tile = MakeRgb(60, 96, 128),
                                      .crossTile = MakeRgb(74, 112, 146),
                                      .tileRadius = 9,
                                      .balance = MakeRgb(200, 250, 255),
                                      .score = MakeRgb(255, 236, 160)};
    static const LookStyle s_day = {.felt = MakeRgb(222, 204, 166),
                                    .feltEdge = MakeRgb(166, 134, 92),
                                    .tile = MakeRgb(248, 242, 228),
                                    .crossTile = MakeRgb(234, 220, 188),
                                    .tileRadius = 14,
                                    .balance = MakeRgb(24, 86, 98),
                                    .score = MakeRgb(24, 86, 98)};
    return look == kFirstLook ? s_night : s_day;
}

// The first look's night sky with faint stars, over part of the stage.
void DrawNightSky(Image& stage, const Rect& r) {
    for (int y = std::max(0, r.top); y <= std::min(r.bottom, kStageHeight - 1); ++y) {
        const Rgb c = Mix(kStageTop, kStageBottom, y * 255 / (kStageHeight - 1));
        for (int x = std::max(0, r.left); x <= std::min(r.right, kStageWidth - 1); ++x) {
            stage.At(x, y) = PixelHash(x, y, 7) % 997 == 0 ? Shade(c, 70) : c;
        }
    }
}

// The second look's daylight: a warm sky, a low sun and a few clouds.
void DrawDaySky(Image& stage) {
    FillVerticalGradient(stage, 0, 0, kStageWidth, kStageHeight, MakeRgb(255, 222, 178),
                         MakeRgb(182, 220, 212));
    FillEllipse(stage, 96, 74, 70, 70, MakeRgb(255, 240, 200), 90);
    FillEllipse(stage, 96, 74, 44, 44, MakeRgb(255, 246, 214));
    const struct {
        double x, y, w;
    } clouds[] = {{300, 46, 60}, {880, 84, 80}, {960, 330, 54}, {120, 470, 70}, {760, 560, 90}};
    for (const auto& c : clouds) {
        FillEllipse(stage, c.x, c.y, c.w, c.w * 0.32, kWhite, 200);
        FillEllipse(stage, c.x - c.w * 0.35, c.y - c.w * 0.16, c.w * 0.42, c.w * 0.3, kWhite, 200);
        FillEllipse(stage, c.x + c.w * 0.3, c.y - c.w * 0.2, c.w * 0.34, c.w * 0.28, kWhite, 200);
    }
}

// Blits a sprite whose top-left is (x, y), only where it falls inside clip.
void DrawSprite(Image& dst, const Sprite& s, int x, int y, const Rect* clip = nullptr,
                int alpha = 255) {
    if (s.Empty()) {
        return;
    }
    for (int j = 0; j < s.image.height; ++j) {
        int dy = y + j;
        if (dy < 0 || dy >= dst.height || (clip && (dy < clip->top || dy > clip->bottom))) {
            continue;
        }
        for (int i = 0; i < s.image.width; ++i) {
            int dx = x + i;
            if (dx < 0 || dx >= dst.width || (clip && (dx < clip->left || dx > clip->right))) {
                continue;
            }
            int cov = (s.hasMask ? s.mask.At(i, j) : 255) * alpha / 255;
            if (cov >= 255) {
                dst.At(dx, dy) = s.image.At(i, j);
            } else if (cov > 0) {
                dst.At(dx, dy) = Mix(dst.At(dx, dy), s.image.At(i, j), cov);
            }
        }
    }
}

void DrawCentred(Image& dst, const Sprite& s, Point centre) {
    DrawSprite(dst, s, centre.x - s.image.width / 2, centre.y - s.image.height / 2);
}

void DrawButton(Image& stage, const ArtStore& art, const ButtonPlace& b, const SceneState& s) {
    // The bonus box is one picture; every other button has hover and pressed pictures.
    bool hot = s.hoverElement == b.element && b.element != kBonusBox.element;
    std::string name = b.sprite + (hot ? (s.pressed ? "_p" : "_h") : "_n");
    DrawSprite(stage, art.Get(LookArt(s.look, name)), b.pos.x, b.pos.y);
}

void DrawCell(Image& stage, const ArtStore& art, int look, const Cell& cell, int x, int y,
              const Rect& clip, int alpha = 255) {
    std::string name = CrystalArt(cell);
    if (!name.empty()) {
        DrawSprite(stage, art.Get(LookArt(look, name)), x, y, &clip, alpha);
    }
}

void DrawBoard(Image& stage, const ArtStore& art, const SceneState& s) {
    const LookStyle& look = StyleOf(s.look);
    FillRoundRect(stage, kFeltRect.left - 2, kFeltRect.top - 2, kFeltRect.right + 3,
                  kFeltRect.bottom + 3, 14, look.feltEdge);
    FillRoundRect(stage, kFeltRect.left, kFeltRect.top, kFeltRect.right + 1, kFeltRect.bottom + 1,
                  12, look.felt);
    for (int c = 0; c < kCells; ++c) {
        Rect box = CellBox(c);
        bool cross = c / kSide == kMiddle || c % kSide == kMiddle;
        FillRoundRect(stage, box.left - 2, box.top - 2, box.right + 3, box.bottom + 3,
                      look.tileRadius, cross ? look.crossTile : look.tile);
    }
    const Rect clip = kFeltRect;
    if (!s.step) {
        for (int c = 0; c < kCells; ++c) {
            Rect box = CellBox(c);
            DrawCell(stage, art, s.look, s.grid[c], box.left, box.top, clip);
        }
        return;
    }
    const Step& st = *s.step;
    double p = std::clamp(s.progress, 0.0, 1.0);
    switch (st.kind) {
        case Step::kRotate: {
            for (int c = 0; c < kCells; ++c) {
                Rect box = CellBox(c);
                bool moving = st.row ? c / kSide == st.line : c % kSide == st.line;
                if (!moving) {
                    DrawCell(stage, art, s.look, st.before[c], box.left, box.top, clip);
                    continue;
                }
                // Slide along the line; what leaves one end comes in at the other.
                Rect band = st.row ? Rect{kCellLeft0 - 3, box.top - 3,
                                          kCellLeft0 + 5 * kCellPitch - 5, box.bottom + 3}
                                   : Rect{box.left - 3, kCellTop0 - 3, box.right + 3,
                                          kCellTop0 + 5 * kCellPitch - 5};
                int offset = static_cast<int>(std::lround(st.shift * kCellPitch * p));
                for (int wrap = -1; wrap <= 1; ++wrap) {
                    int d = offset + wrap * kSide * kCellPitch;
                    int x = box.left + (st.row ? d : 0);
                    int y = box.top + (st.row ? 0 : d);
                    DrawCell(stage, art, s.look, st.before[c], x, y, band);
                }
            }
            break;
        }
        case Step::kMerge:
        case Step::kExplode: {
            for (int c = 0; c < kCells; ++c) {
                Rect box = CellBox(c);
                if (st.vanished[c]) {
                    int alpha = static_cast<int>(255 * (1.0 - p));
                    DrawCell(stage, art, s.look, st.before[c], box.left, box.top, clip, alpha);
                    double r = 20 + 30 * p;
                    FillEllipse(stage, box.left + 43, box.top + 36, r, r * 0.85, kWhite,
                                static_cast<int>(150 * (1.0 - p)));
                } else if (st.grown[c]) {
                    DrawCell(stage, art, s.look, p < 0.5 ? st.before[c] : st.after[c], box.left,
                             box.top, clip);
                } else {
                    DrawCell(stage, art, s.look, st.before[c], box.left, box.top, clip);
                }
            }
            break;
        }
        case Step::kFall: {
            double eased = p * p;  // falling speeds up
            for (int c = 0; c < kCells; ++c) {
                Rect box = CellBox(c);
                int lift = static_cast<int>(std::lround(st.fell[c] * kCellPitch * (1.0 - eased)));
                DrawCell(stage, art, s.look, st.after[c], box.left, box.top - lift, clip);
            }
            break;
        }
    }
}

void DrawSidePanel(Image& stage, const ArtStore& art, const SceneState& s) {
    const Sprite& panel = art.Get("panel_side");
    if (s.look != kFirstLook) {
        // The panel's frame corner is the board screen's badge, the night sky
        // beside it included: by day the panel hangs on a matte of that sky.
        constexpr int kMatte = 6;
        DrawNightSky(stage, {kSidePanelX - kMatte, kSidePanelY - kMatte,
                             kSidePanelX + panel.image.width - 1 + kMatte,
                             kSidePanelY + panel.image.height - 1 + kMatte});
    }
    DrawSprite(stage, panel, kSidePanelX, kSidePanelY);
    const Font& big = art.GetFont("font_big");
    const Font& ui = art.GetFont("font_ui");
    int cx = kSidePanelX + 131;
    std::string points = std::to_string(s.points);
    DrawText(stage, big, cx - TextWidth(big, points) / 2, kSidePanelY + 118, points,
             MakeRgb(255, 236, 160));
    std::string moves = std::to_string(std::max(0, s.movesLeft));
    DrawText(stage, big, cx - TextWidth(big, moves) / 2, kSidePanelY + 228, moves,
             MakeRgb(255, 236, 160));
    std::string games = "Game " + std::to_string(s.gamesPlayed + 1);
    DrawText(stage, ui, cx - TextWidth(ui, games) / 2, kSidePanelY + 300, games,
             MakeRgb(230, 240, 220));
}

}  // namespace

std::string CrystalArt(const Cell& cell) {
    if (!cell.HasCrystal()) {
        return "";
    }
    char c = cell.color == 'G' ? 'g' : (cell.color == 'Y' ? 'y' : 'b');
    return std::string("crystal_") + c + static_cast<char>('0' + std::min(cell.size, 3));
}

Image RenderStage(const ArtStore& art, const SceneState& s) {
    Image stage(kStageWidth, kStageHeight);
    if (s.look == kFirstLook) {
        DrawNightSky(stage, {0, 0, kStageWidth - 1, kStageHeight - 1});
    } else {
        DrawDaySky(stage);
    }
    if (s.screen == kBoardScreen) {
        DrawSprite(stage, art.Get(LookArt(s.look, "txt_logo")), 24, 16);
        DrawBoard(stage, art, s);
        DrawSidePanel(stage, art, s);
        DrawButton(stage, art, kExitButton, s);
        if (s.bonus) {
            DrawButton(stage, art, kBonusBox, s);
        }
        return stage;
    }
    const ScreenLayout& l = LayoutOf(s.screen);
    if (!l.panel.empty()) {
        DrawSprite(stage, art.Get(LookArt(s.look, l.panel)), l.panelPos.x, l.panelPos.y);
    }
    for (const TextPlace& t : l.texts) {
        DrawSprite(stage, art.Get(LookArt(s.look, t.sprite)), t.pos.x, t.pos.y);
    }
    DrawCentred(stage, art.Get(l.badge), l.origin);
    if (s.screen == 2) {
        // The player's gem balance beside the gem.
        const Font& big = art.GetFont("font_big");
        DrawText(stage, big, l.origin.x + 26, l.origin.y + 10, "1250", StyleOf(s.look).balance);
    }
    if (s.screen == 9) {
        const Font& big = art.GetFont("font_big");
        std::string line = "Your score: " + std::to_string(s.points);
        DrawText(stage, big, 512 - TextWidth(big, line) / 2, 380, line, StyleOf(s.look).score);
    }
    // Drawn last to first, so that the first button lies on top where two overlap.
    for (auto it = l.buttons.rbegin(); it != l.buttons.rend(); ++it) {
        DrawButton(stage, art, *it, s);
    }
    return stage;
}

Image RenderPage(const ArtStore& art, const SceneState& s, int pageWidth, int pageHeight) {
    if (s.shown == PageShown::OtherTab) {
        return RenderOtherTab(pageWidth, pageHeight);
    }
    Image page(std::max(1, pageWidth), std::max(1, pageHeight),
               s.shown == PageShown::Blank ? kWhite : SitePageColour(s.look));
    if (s.shown == PageShown::Blank) {
        return page;
    }
    PageView view;
    view.clientWidth = pageWidth;
    view.clientHeight = pageHeight;
    view.scroll = s.scroll;
    const Point o = view.StageOrigin();
    Blit(page, o.x, o.y, RenderStage(art, s));
    DrawSiteContent(page, o.x, o.y + kStageHeight + kStageMargin, s.look);
    if (s.notice) {
        const Rect& n = s.noticeBox;
        DrawNotice(page, {n.left + o.x, n.top + o.y, n.right + o.x, n.bottom + o.y});
    }
    // The site's home button floats at the window's edge and does not scroll.
    if (s.homeIcon) {
        Point c = HomeIconPageCentre(pageWidth);
        DrawCentred(page, art.Get("home_icon"), c);
    }
    return page;
}

Image RenderToolbar(const ArtStore& art, int width) {
    Image bar(std::max(1, width), kToolbarHeight);
    FillVerticalGradient(bar, 0, 0, bar.width, kToolbarHeight, MakeRgb(232, 234, 238),
                         MakeRgb(216, 219, 224));
    FillRect(bar, 0, kToolbarHeight - 1, bar.width, kToolbarHeight, MakeRgb(180, 184, 190));
    const Rgb icon = MakeRgb(90, 96, 104);
    // Back, forward, reload.
    FillPolygon(bar, {{14, 18}, {24, 10}, {24, 26}}, icon);
    FillPolygon(bar, {{50, 18}, {40, 10}, {40, 26}}, MakeRgb(160, 164, 170));
    FillEllipse(bar, 72, 18, 8, 8, icon);
    FillEllipse(bar, 72, 18, 5, 5, MakeRgb(224, 226, 230));
    FillPolygon(bar, {{74, 8}, {82, 12}, {75, 16}}, icon);
    int fieldRight = std::max(100, width - 44);
    FillRoundRect(bar, 92, 6, fieldRight, 30, 12, MakeRgb(255, 255, 255));
    const Font& ui = art.GetFont("font_ui");
    DrawText(bar, ui, 108, 23, kPageAddress, MakeRgb(60, 64, 70));
    for (int i = 0; i < 3; ++i) {
        FillEllipse(bar, width - 20, 11 + 7 * i, 2, 2, icon);
    }
    return bar;
}

Image RenderWindow(const ArtStore& art, const SceneState& s, const WindowGeometry& g) {
    Image win(g.windowWidth, g.windowHeight, MakeRgb(212, 208, 200));
    // Frame: a light inner and a dark outer line, as a plain window manager draws it.
    FillRect(win, 0, 0, win.width, 1, MakeRgb(64, 64, 64));
    FillRect(win, 0, win.height - 1, win.width, win.height, MakeRgb(64, 64, 64));
    FillRect(win, 0, 0, 1, win.height, MakeRgb(64, 64, 64));
    FillRect(win, win.width - 1, 0, win.width, win.height, MakeRgb(64, 64, 64));
    FillVerticalGradient(win, kFrameWidth, kFrameWidth, win.width - kFrameWidth,
                         kFrameWidth + kCaptionHeight, MakeRgb(10, 36, 106), MakeRgb(58, 110, 165));
    const Font& ui = art.GetFont("font_ui");
    DrawText(win, ui, kFrameWidth + 6, kFrameWidth + 14, kWindowTitle, kWhite);
    // Close, maximise and minimise boxes.
    for (int i = 0; i < 3; ++i) {
        int right = win.width - kFrameWidth - 3 - i * 18;
        FillRect(win, right - 15, kFrameWidth + 3, right, kFrameWidth + kCaptionHeight - 3,
                 MakeRgb(212, 208, 200));
    }
    Image bar = RenderToolbar(art, g.pageWidth());
    Blit(win, kFrameWidth, kFrameWidth + kCaptionHeight, bar);
    Image page = RenderPage(art, s, g.pageWidth(), g.pageHeight());
    Blit(win, g.pageLeft(), g.pageTop(), page);
    return win;
}

}  // namespace ksim
