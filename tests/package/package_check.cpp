// The release's zip as a user unpacks it: Tallowin.exe, started where it
// stands, finds the simulated game and plays a move in it. Run by
// check-zip.sh with the unpacked folder in TALLOWIN_PACKAGE_DIR; ctest does
// not list this program's test by itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "tests/e2e/e2e_fixture.h"
#include "tests/support/json_lines.h"
#include "ui/skin_dialog.h"

namespace {

using PackageTest = E2eTest;

TEST_F(PackageTest, UnpackedProgramFindsAndPlaysTheGame) {
    const char* folder = std::getenv("TALLOWIN_PACKAGE_DIR");
    ASSERT_NE(folder, nullptr) << "run by tests/package/check-zip.sh";
    StartDecoy();
    StartGame("--start 13 --seed 9 --moves 50");
    m_pApp = std::make_unique<TallowinApp>(TestSettings(), WindowsPath(folder));
    ASSERT_TRUE(m_pApp->Start()) << "Tallowin.exe from " << folder << " did not open its window";
    WaitUntilMonitoring();
    ParkCursor();
    m_pApp->ClickButton(kIdPlayHint);
    EXPECT_TRUE(WaitForGameLog(
        [](const std::vector<std::string>& log) {
            return CountEvents(log, "move", "accepted", "true") == 1;
        },
        kStepWaitMs))
        << Diagnostics();
    ExpectNoInputOutsideTheGame();
}

}  // namespace
