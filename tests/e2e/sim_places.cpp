// The simulated game's places on the screen.
#include "tests/e2e/sim_places.h"

#include "sim/layout.h"
#include "tests/e2e/e2e_fixture.h"

RECT GameButtonOnScreen(int screenCode) {
    ksim::WindowGeometry geometry;
    geometry.windowWidth = kGameRect.right - kGameRect.left;
    geometry.windowHeight = kGameRect.bottom - kGameRect.top;
    const ksim::Rect hit = geometry.StageToWindow(ksim::LayoutOf(screenCode).buttons.front().hit);
    return {kGameRect.left + hit.left, kGameRect.top + hit.top, kGameRect.left + hit.right + 1,
            kGameRect.top + hit.bottom + 1};
}
