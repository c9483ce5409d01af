// The simulated game's places on the screen.
#include "tests/e2e/sim_places.h"

#include "sim/layout.h"
#include "sim/rules.h"

RECT GameButtonOnScreen(const RECT& gameRect, int screenCode) {
    ksim::WindowGeometry geometry;
    geometry.windowWidth = gameRect.right - gameRect.left;
    geometry.windowHeight = gameRect.bottom - gameRect.top;
    const ksim::Rect hit = geometry.StageToWindow(ksim::LayoutOf(screenCode).buttons.front().hit);
    return {gameRect.left + hit.left, gameRect.top + hit.top, gameRect.left + hit.right + 1,
            gameRect.top + hit.bottom + 1};
}

int GameCellAt(const RECT& gameRect, POINT inWindow) {
    ksim::WindowGeometry geometry;
    geometry.windowWidth = gameRect.right - gameRect.left;
    geometry.windowHeight = gameRect.bottom - gameRect.top;
    const ksim::Point stage = geometry.StageToWindow(ksim::Point{0, 0});
    for (int cell = 0; cell < ksim::kCells; ++cell) {
        if (ksim::CellBox(cell).Contains(inWindow.x - stage.x, inWindow.y - stage.y)) {
            return cell;
        }
    }
    return -1;
}
