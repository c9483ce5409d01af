// Drawing the simulated game's pictures.
#include "tools/artgen/game_art.h"

#include <algorithm>
#include <cmath>

#include "sim/rules.h"
#include "tools/artgen/boxed_button.h"

namespace artgen {

using ksim::FillEllipse;
using ksim::FillPolygon;
using ksim::FillRoundRect;
using ksim::Image;
using ksim::MakeRgb;
using ksim::Mask;
using ksim::PointF;
using ksim::Rgb;
using ksim::Shade;
using ksim::Sprite;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A gem: dark outline, four shaded facets and a flat table in the reference
// colour. Its right edge decides which outline strip of the cell it darkens.
Sprite Crystal(Rgb ref, int size) {
    const int w = 86, h = 73;
    const double cx = 43, cy = 36;
    const double rx[] = {0, 14, 26, 37};
    const double ry[] = {0, 13, 24, 33};
    Sprite s;
    s.image = Image(w, h, ref);
    s.mask = Mask(w, h);
    s.hasMask = true;
    double a = rx[size], b = ry[size];
    // Octagon whose right side is vertical at cx + a.
    std::vector<PointF> outer = {{cx - a * 0.42, cy - b}, {cx + a * 0.42, cy - b},
                                 {cx + a, cy - b * 0.42}, {cx + a, cy + b * 0.42},
                                 {cx + a * 0.42, cy + b}, {cx - a * 0.42, cy + b},
                                 {cx - a, cy + b * 0.42}, {cx - a, cy - b * 0.42}};
    ksim::MaskPolygon(s.mask, outer);
    const Rgb outline = MakeRgb(16, 12, 24);
    FillPolygon(s.image, outer, outline);
    std::vector<PointF> body = Scaled(outer, cx, cy, (a - 2.2) / a);
    FillPolygon(s.image, body, Shade(ref, -28));
    // Facets between the body and the table: lighter above and left, darker below.
    std::vector<PointF> table = Scaled(outer, cx, cy, 0.55);
    auto facet = [&](int i, int delta) {
        int j = (i + 1) % 8;
        FillPolygon(s.image, {body[i], body[j], table[j], table[i]}, Shade(ref, delta));
    };
    const int deltas[] = {-20, -45, -45, -60, -60, -20, 30, 45};
    for (int i = 0; i < 8; ++i) {
        facet(i, deltas[(i + 2) % 8]);
    }
    FillPolygon(s.image, table, ref);
    // A glint on the upper-left facet.
    FillEllipse(s.image, cx - a * 0.45, cy - b * 0.5, std::max(1.5, a * 0.10),
                std::max(1.2, b * 0.07), MakeRgb(255, 255, 255), 230);
    return s;
}

// A round badge with veins: the screen's emblem.
Sprite VeinedBadge(Rgb base, Rgb vein, uint32_t salt) {
    const int d = 44;
    Sprite s;
    s.image = Image(d, d, base);
    s.mask = Mask(d, d);
    s.hasMask = true;
    ksim::MaskEllipse(s.mask, 22, 22, 21.5, 21.5);
    FillEllipse(s.image, 22, 22, 21.5, 21.5, Shade(vein, -20));
    FillEllipse(s.image, 22, 22, 19, 19, base);
    ksim::Rng rng(salt);
    for (int i = 0; i < 14; ++i) {
        double x0 = 4 + rng.Below(36), y0 = 4 + rng.Below(36);
        double ang = rng.Below(360) * kPi / 180;
        double len = 8 + rng.Below(14);
        double x1 = x0 + len * std::cos(ang), y1 = y0 + len * std::sin(ang);
        double mx = (x0 + x1) / 2 + rng.Below(7) - 3, my = (y0 + y1) / 2 + rng.Below(7) - 3;
        ksim::DrawLine(s.image, {x0, y0}, {mx, my}, 1.6, vein);
        ksim::DrawLine(s.image, {mx, my}, {x1, y1}, 1.3, vein);
    }
    Mask inner(d, d);
    ksim::MaskEllipse(inner, 22, 22, 18.5, 18.5);
    Grain(s.image, &inner, 24, salt);
    FillEllipse(s.image, 15, 13, 6, 3.5, MakeRgb(255, 255, 255), 90);
    return s;
}

Sprite NoticeBadge() {
    const int d = 40;
    Sprite s;
    s.image = Image(d, d, MakeRgb(58, 58, 62));
    s.mask = Mask(d, d);
    s.hasMask = true;
    ksim::MaskRoundRect(s.mask, 0, 0, d, d, 8);
    Mask inner(d, d, 255);
    Grain(s.image, &inner, 20, 985);
    const Rgb white = MakeRgb(255, 255, 255);
    FillRoundRect(s.image, 17, 7, 23, 27, 2.5, white);
    FillEllipse(s.image, 20, 32, 3.2, 3.2, white);
    return s;
}

Sprite GemBadge() {
    const int d = 30;
    Sprite s;
    s.image = Image(d, d, MakeRgb(18, 26, 44));
    s.mask = Mask(d, d);
    s.hasMask = true;
    ksim::MaskRoundRect(s.mask, 0, 0, d, d, 7);
    std::vector<PointF> gem = {{15, 5}, {24, 12}, {15, 25}, {6, 12}};
    FillPolygon(s.image, gem, MakeRgb(0, 200, 220));
    FillPolygon(s.image, {{15, 5}, {24, 12}, {15, 13}}, MakeRgb(120, 250, 255));
    FillPolygon(s.image, {{6, 12}, {15, 13}, {15, 25}}, MakeRgb(0, 130, 160));
    Mask inner(d, d);
    ksim::MaskPolygon(inner, gem);
    Grain(s.image, &inner, 38, 989);
    return s;
}

Sprite HomeIcon() {
    const int d = 31;
    Sprite s;
    s.image = Image(d, d, MakeRgb(62, 62, 66));
    s.mask = Mask(d, d);
    s.hasMask = true;
    ksim::MaskRoundRect(s.mask, 0, 0, d, d, 6);
    Mask all(d, d, 255);
    Grain(s.image, &all, 24, 988);
    const Rgb white = MakeRgb(255, 255, 255);
    FillPolygon(s.image, {{15.5, 6}, {26, 15}, {5, 15}}, white);
    ksim::FillRect(s.image, 8, 15, 23, 25, white);
    ksim::FillRect(s.image, 13, 18, 18, 25, MakeRgb(62, 62, 66));
    return s;
}

// The board screen's side panel: a wooden frame on green felt.
Sprite SidePanel(const Fonts& f) {
    const int w = 262, h = 410, frame = 8;
    Sprite s;
    s.image = Image(w, h, MakeRgb(124, 74, 38));
    Mask all(w, h, 255);
    Grain(s.image, &all, 20, 191);
    Image felt(w - 2 * frame, h - 2 * frame, MakeRgb(42, 112, 62));
    Mask feltAll(felt.width, felt.height, 255);
    Grain(felt, &feltAll, 20, 192);
    ksim::Blit(s.image, frame, frame, felt);
    // Bevel lines on the frame.
    ksim::FillRect(s.image, 0, 0, w, 1, MakeRgb(176, 120, 70));
    ksim::FillRect(s.image, 0, 0, 1, h, MakeRgb(176, 120, 70));
    const Rgb label = MakeRgb(250, 240, 210);
    const Rgb well = MakeRgb(24, 60, 36);
    DrawTextCentred(s.image, f.bold, 18, w / 2, 70, "SCORE", label);
    FillRoundRect(s.image, 36, 84, w - 36, 130, 10, well);
    DrawTextCentred(s.image, f.bold, 18, w / 2, 180, "MOVES LEFT", label);
    FillRoundRect(s.image, 66, 194, w - 66, 240, 10, well);
    DrawTextCentred(s.image, f.sans, 13, w / 2, 350, "Merge three alike to grow them.", label);
    DrawTextCentred(s.image, f.sans, 13, w / 2, 368, "Large runs explode!", label);
    return s;
}

Sprite BonusBox(const Fonts& f) {
    const int w = 200, h = 104;
    Sprite s = Panel(w, h, MakeRgb(34, 52, 120), MakeRgb(20, 28, 70), MakeRgb(236, 190, 60));
    DrawTextCentred(s.image, f.bold, 17, w / 2, 34, "Bonus crystals!", MakeRgb(255, 236, 160));
    DrawTextCentred(s.image, f.sans, 12, w / 2, 54, "Three free refills today",
                    MakeRgb(220, 230, 255));
    DrawBonusPlate(s.image, f);
    return s;
}

Sprite Stars() {
    const int w = 230, h = 80;
    Sprite s;
    s.image = Image(w, h, MakeRgb(255, 210, 60));
    s.mask = Mask(w, h);
    s.hasMask = true;
    for (int k = 0; k < 3; ++k) {
        double cx = 38 + 77 * k, cy = k == 1 ? 36 : 44, r = k == 1 ? 34 : 27;
        std::vector<PointF> star;
        for (int i = 0; i < 10; ++i) {
            double a = -kPi / 2 + i * kPi / 5;
            double rr = i % 2 ? r * 0.45 : r;
            star.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
        }
        ksim::MaskPolygon(s.mask, star);
        FillPolygon(s.image, star, MakeRgb(150, 96, 10));
        FillPolygon(s.image, Scaled(star, cx, cy, 0.82), MakeRgb(255, 206, 54));
        FillPolygon(s.image, Scaled(star, cx, cy - r * 0.15, 0.35), MakeRgb(255, 240, 170));
    }
    return s;
}

Sprite Chest() {
    const int w = 130, h = 100;
    Sprite s;
    s.image = Image(w, h, MakeRgb(120, 70, 30));
    s.mask = Mask(w, h);
    s.hasMask = true;
    ksim::MaskRoundRect(s.mask, 0, 0, w, h, 12);
    FillRoundRect(s.image, 0, 0, w, 44, 12, MakeRgb(150, 88, 36));
    ksim::FillRect(s.image, 0, 40, w, 44, MakeRgb(70, 40, 16));
    ksim::FillRect(s.image, 16, 0, 26, h, MakeRgb(236, 190, 60));
    ksim::FillRect(s.image, w - 26, 0, w - 16, h, MakeRgb(236, 190, 60));
    FillRoundRect(s.image, w / 2 - 12, 32, w / 2 + 12, 60, 4, MakeRgb(236, 190, 60));
    FillEllipse(s.image, w / 2, 46, 4, 5, MakeRgb(60, 30, 10));
    return s;
}

Sprite LevelBadge(const Fonts& f) {
    const int d = 150;
    Sprite s;
    s.image = Image(d, d, MakeRgb(112, 50, 170));
    s.mask = Mask(d, d);
    s.hasMask = true;
    ksim::MaskEllipse(s.mask, d / 2.0, d / 2.0, d / 2.0 - 1, d / 2.0 - 1);
    FillEllipse(s.image, d / 2.0, d / 2.0, d / 2.0 - 8, d / 2.0 - 8, MakeRgb(200, 172, 240));
    DrawTextCentred(s.image, f.bold, 80, d / 2, 104, "2", MakeRgb(70, 20, 120));
    return s;
}

}  // namespace

const std::vector<TextArt>& TextArts() {
    static const std::vector<TextArt> s_texts = {
        {"txt_logo", true, 46, "KORVANE"},
        {"txt_welcome", true, 34, "Welcome back!"},
        {"txt_welcome_body", false, 18, "New crystals arrived while you were away."},
        {"txt_lobby", true, 34, "Ready for a round?"},
        {"txt_lobby_body", false, 18, "25 moves. Merge crystals, score points."},
        {"txt_left", true, 32, "You left the game"},
        {"txt_left_body", false, 18, "Your points still count."},
        {"txt_level", true, 34, "Level up!"},
        {"txt_level_body", false, 18, "You reached a new level."},
        {"txt_final", true, 40, "Game over"},
        {"txt_reward", true, 34, "A reward!"},
        {"txt_reward_body", false, 18, "A chest of gems is yours."},
        {"txt_daily", true, 30, "Daily bonus"},
        {"txt_daily_body", false, 18, "Come back tomorrow for more."},
    };
    return s_texts;
}

GameArt DrawGameArt(const Fonts& f) {
    GameArt art;
    const struct {
        char letter;
        Rgb ref;
    } colours[] = {{'g', kRefGreen}, {'y', kRefYellow}, {'b', kRefBlue}};
    for (const auto& c : colours) {
        for (int size = 1; size <= 3; ++size) {
            art.sprites[std::string("crystal_") + c.letter + static_cast<char>('0' + size)] =
                Crystal(c.ref, size);
        }
    }

    // The buttons are their faces, but for those of screens 1 and 2, whose
    // bodies are the boxes the program clicks: a navy plaque under the band.
    const BodyStyle navy = {.outline = MakeRgb(10, 24, 70),
                            .top = MakeRgb(34, 62, 136),
                            .bottom = MakeRgb(20, 38, 96),
                            .label = MakeRgb(255, 255, 255),
                            .tail = MakeRgb(26, 70, 160),
                            .shadow = 0};
    for (const ButtonFace& face : ButtonFaces()) {
        for (char state : {'n', 'h', 'p'}) {
            const bool boxed = face.element == 1 || face.element == 4;
            art.sprites[std::string(face.name) + "_" + state] =
                boxed ? BoxedButton(f, face.element, state, navy) : DrawFace(f, face, state);
        }
    }
    for (char state : {'n', 'h', 'p'}) {
        art.sprites[std::string("btn_exit_") + state] = ExitButton(state == 'n' ? 'n' : 'h');
        art.sprites[std::string("btn_close_") + state] = CloseButton(state == 'n' ? 'n' : 'h');
    }
    Sprite bonus = BonusBox(f);
    art.sprites["bonus_n"] = bonus;

    art.sprites["badge_notice"] = NoticeBadge();
    art.sprites["badge_gem"] = GemBadge();
    art.sprites["badge_exit"] = VeinedBadge(MakeRgb(240, 140, 40), MakeRgb(92, 46, 16), 222);
    art.sprites["badge_level"] = VeinedBadge(MakeRgb(200, 172, 240), MakeRgb(112, 50, 170), 204);
    art.sprites["badge_final"] = VeinedBadge(MakeRgb(230, 60, 200), MakeRgb(100, 30, 120), 199);
    art.sprites["badge_reward"] = VeinedBadge(MakeRgb(70, 130, 240), MakeRgb(20, 40, 110), 188);
    art.sprites["badge_daily"] = VeinedBadge(MakeRgb(250, 220, 60), MakeRgb(120, 80, 20), 176);
    art.sprites["home_icon"] = HomeIcon();
    art.sprites["deco_stars"] = Stars();
    art.sprites["deco_chest"] = Chest();
    art.sprites["deco_level"] = LevelBadge(f);

    art.sprites["panel_wide"] =
        Panel(560, 560, MakeRgb(64, 48, 120), MakeRgb(36, 26, 76), MakeRgb(150, 120, 230));
    art.sprites["panel_small"] =
        Panel(500, 530, MakeRgb(64, 48, 120), MakeRgb(36, 26, 76), MakeRgb(150, 120, 230));
    art.sprites["panel_daily"] =
        Panel(500, 300, MakeRgb(64, 48, 120), MakeRgb(36, 26, 76), MakeRgb(236, 190, 60));
    art.sprites["panel_side"] = SidePanel(f);

    const Rgb gold = MakeRgb(255, 220, 110);
    const Rgb soft = MakeRgb(224, 220, 250);
    for (const TextArt& t : TextArts()) {
        art.sprites[t.name] =
            TextSprite(t.heading ? f.bold : f.sans, t.px, t.text, t.heading ? gold : soft);
    }

    Mask atlas;
    std::string metrics;
    f.sans.Atlas(12, atlas, metrics);
    art.sprites["font_ui"].image = ksim::MaskToImage(atlas);
    art.texts["font_ui.txt"] = metrics;
    f.bold.Atlas(28, atlas, metrics);
    art.sprites["font_big"].image = ksim::MaskToImage(atlas);
    art.texts["font_big.txt"] = metrics;
    AddLook2Art(f, art);
    return art;
}

}  // namespace artgen
