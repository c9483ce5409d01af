// The places of the simulated game's pictures and buttons.
#include "sim/layout.h"

#include <map>

namespace ksim {

namespace {

// Where the pictures of the buttons of screens 1 and 2 begin: their bars stick
// out of the boxes to the left (and the Continue bar above it).
constexpr Point kContinuePos = {397, 528};
constexpr Point kPlayPos = {204, 144};

// Each screen: a dialog panel in the middle of the stage, the badge the
// program recognises the screen by, a heading, and the buttons.
const std::map<int, ScreenLayout>& Layouts() {
    static const std::map<int, ScreenLayout> s_layouts = {
        {1,
         {1,
          "badge_notice",
          {620, 40},
          "panel_wide",
          {232, 20},
          {{"txt_welcome", {300, 110}},
           {"txt_welcome_body", {300, 180}},
           {"crystal_b3", {380, 300}},
           {"crystal_g3", {470, 300}},
           {"crystal_y3", {560, 300}}},
          {{1, "btn_continue", kContinuePos, ContinueBox(kContinueBar)}}}},
        {2,
         {2,
          "badge_gem",
          {700, 60},
          "panel_wide",
          {180, 20},
          {{"txt_lobby", {260, 220}},
           {"txt_lobby_body", {260, 290}},
           {"crystal_y2", {300, 380}},
           {"crystal_b3", {400, 380}},
           {"crystal_g2", {500, 380}}},
          {{4, "btn_play", kPlayPos, PlayBox(kPlayBar)}}}},
        {3,
         {3,
          "badge_exit",
          {500, 100},
          "panel_small",
          {300, 40},
          {{"txt_left", {360, 170}}, {"txt_left_body", {360, 240}}},
          {{5, "btn_ok", {545, 503}, {545, 503, 626, 560}}}}},
        {8,
         {8,
          "badge_level",
          {300, 80},
          "panel_small",
          {250, 40},
          {{"txt_level", {360, 150}}, {"txt_level_body", {360, 220}}, {"deco_level", {410, 290}}},
          {{9, "btn_next", {676, 513}, {676, 513, 739, 556}}}}},
        {9,
         {9,
          "badge_final",
          {520, 90},
          "panel_small",
          {300, 40},
          {{"txt_final", {380, 160}}, {"deco_stars", {400, 230}}},
          {{21, "btn_again", {410, 478}, {410, 478, 561, 533}}}}},
        {10,
         {10,
          "badge_reward",
          {450, 100},
          "panel_small",
          {270, 40},
          {{"txt_reward", {340, 160}}, {"txt_reward_body", {340, 230}}, {"deco_chest", {450, 300}}},
          {{2, "btn_collect", {430, 458}, {430, 458, 539, 535}},
           {15, "btn_share", {500, 488}, {500, 488, 649, 543}}}}},
        {12,
         {12,
          "badge_daily",
          {350, 150},
          "panel_daily",
          {300, 110},
          {{"txt_daily", {390, 220}}, {"txt_daily_body", {390, 290}}},
          {{19, "btn_close", {771, 205}, {771, 205, 806, 240}}}}},
        {13, {13, "", {kBoardOriginX, kBoardOriginY}, "", {0, 0}, {}, {}}},
    };
    return s_layouts;
}

}  // namespace

const ButtonPlace kExitButton = {3, "btn_exit", {656, 22}, {656, 22, 693, 59}};
const ButtonPlace kBonusBox = {17, "bonus", {821, 62}, {821, 62, 1020, 165}};

bool IsScreenCode(int code) {
    for (int c : kScreenCodes) {
        if (c == code) {
            return true;
        }
    }
    return false;
}

const ScreenLayout& LayoutOf(int code) {
    auto it = Layouts().find(code);
    return it != Layouts().end() ? it->second : Layouts().at(kBoardScreen);
}

const std::vector<TemplateCut>& TemplateCuts() {
    // id, w, h, screen, hover, popup, centre, tolerance, percent, anchor
    static const std::vector<TemplateCut> s_cuts = {
        {985, 19, 19, 1, 0, false, {620, 40}, 35, 15, true},
        {989, 15, 15, 2, 0, false, {700, 60}, 70, 10, true},
        {990, 17, 17, 2, 0, false, {700, 60}, 70, 15, true},
        {982, 19, 19, 2, 0, false, {700, 60}, 70, 10, true},
        {983, 17, 17, 2, 0, false, {700, 60}, 70, 10, true},
        {222, 19, 19, 3, 0, false, {500, 100}, 45, 0, true},
        {204, 19, 19, 8, 0, false, {300, 80}, 45, 10, true},
        {199, 19, 19, 9, 0, false, {520, 90}, 45, 0, true},
        {188, 19, 19, 10, 0, false, {450, 100}, 45, 0, true},
        {176, 19, 19, 12, 0, false, {350, 150}, 45, 0, true},
        {191, 19, 19, 13, 0, false, {kBoardOriginX, kBoardOriginY}, 35, 10, true},
        {987, 83, 17, 1, 0, false, kContinueBar, 55, 20, false},
        {986, 83, 17, 1, 1, false, kContinueBar, 55, 20, false},
        {228, 80, 15, 10, 0, false, {485, 497}, 25, 10, false},
        {229, 80, 15, 10, 2, false, {485, 497}, 25, 10, false},
        {226, 19, 19, 13, 0, false, {675, 41}, 25, 10, false},
        {227, 19, 19, 13, 3, false, {675, 41}, 25, 10, false},
        {991, 123, 8, 2, 0, false, kPlayBar, 55, 15, false},
        {992, 120, 7, 2, 4, false, kPlayBar, 55, 15, false},
        {981, 372, 9, 2, 0, false, kPlayBar, 55, 15, false},
        {224, 60, 12, 3, 0, false, {586, 531}, 25, 10, false},
        {225, 60, 12, 3, 5, false, {586, 531}, 25, 10, false},
        {205, 49, 9, 8, 0, false, {708, 535}, 45, 10, false},
        {206, 49, 9, 8, 9, false, {708, 535}, 45, 10, false},
        {200, 123, 13, 9, 0, false, {486, 505}, 25, 10, false},
        {201, 123, 13, 9, 21, false, {486, 505}, 25, 10, false},
        {189, 24, 43, 10, 0, false, {560, 515}, 25, 10, false},
        {190, 24, 43, 10, 15, false, {560, 515}, 25, 10, false},
        {181, 98, 12, 13, 0, true, {920, 140}, 25, 0, false},
        {177, 13, 13, 12, 0, false, {789, 213}, 25, 10, false},
        {178, 13, 13, 12, 19, false, {789, 213}, 25, 10, false},
    };
    return s_cuts;
}

std::vector<ElementTruth> ElementRects(int screen, Point o, const WindowGeometry& g,
                                       bool bonusShown) {
    std::vector<ElementTruth> out;
    int ax = o.x, ay = o.y;
    switch (screen) {
        case 1:
            out.push_back({1, ContinueBox(g.StageToWindow(kContinueBar))});
            break;
        case 2:
            out.push_back({4, PlayBox(g.StageToWindow(kPlayBar))});
            break;
        case 3:
            out.push_back({5, {ax + 49, ay + 406, ax + 123, ay + 458}});
            break;
        case 8:
            out.push_back({9, {ax + 379, ay + 436, ax + 436, ay + 474}});
            break;
        case 9:
            out.push_back({21, {ax - 107, ay + 390, ax + 38, ay + 441}});
            break;
        case 10:
            out.push_back({2, {ax - 18, ay + 360, ax + 88, ay + 433}});
            out.push_back({15, {ax + 53, ay + 390, ax + 197, ay + 441}});
            break;
        case 12:
            out.push_back({19, {ax + 424, ay + 56, ax + 453, ay + 84}});
            break;
        case 13:
            out.push_back({3, {ax + 118, ay - 126, ax + 152, ay - 93}});
            if (bonusShown) {
                out.push_back({17, {ax + 285, ay - 84, ax + 476, ay + 12}});
            }
            break;
        default:
            break;
    }
    return out;
}

}  // namespace ksim
