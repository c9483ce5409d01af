// The answer to a second start: the running window comes forward.
#include <gtest/gtest.h>

#include "app/second_start.h"

namespace {

TEST(SecondStart, TheRunningWindowComesForwardAsItStands) {
    struct Case {
        const char* name;
        MainWindowState state;
        BringForwardPlan plan;  // restore, removeTrayIcon, activateDialog
    };
    const Case cases[] = {
        {"shown", {false, false, false}, {false, false, false}},
        {"in the tray", {true, false, false}, {true, true, false}},
        {"minimised", {false, true, false}, {true, false, false}},
        {"dialog open", {false, false, true}, {false, false, true}},
        {"dialog open from the tray", {true, false, true}, {true, true, true}},
        {"minimised with a dialog", {false, true, true}, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BringForwardPlan plan = PlanBringForward(c.state);
        EXPECT_EQ(plan.restore, c.plan.restore);
        EXPECT_EQ(plan.removeTrayIcon, c.plan.removeTrayIcon);
        EXPECT_EQ(plan.activateDialog, c.plan.activateDialog);
    }
}

}  // namespace
