// The running program's answer to a second start.
#include "app/second_start.h"

BringForwardPlan PlanBringForward(const MainWindowState& state) {
    BringForwardPlan plan;
    plan.restore = state.inTray || state.minimised;
    plan.removeTrayIcon = state.inTray;
    // The main window is disabled under a modal dialog; the user wants to
    // reach the dialog that holds it.
    plan.activateDialog = state.dialogOpen;
    return plan;
}
