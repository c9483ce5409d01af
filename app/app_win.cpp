// The program's entry: CBaseTemplateApp runs the main window modally and the
// program ends when it closes. A second start hands over to the first.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/main_dlg_win.h"
#include "app/single_instance_win.h"
#include "app/trace.h"
#include "win/system_library.h"

class CBaseTemplateApp {
public:
    explicit CBaseTemplateApp(Trace& trace) : m_trace(trace) {}
    // False: the program ends after the main window, with no message loop of its own.
    BOOL InitInstance();

private:
    Trace& m_trace;
};

BOOL CBaseTemplateApp::InitInstance() {
    CBaseTemplateDlg dlg(m_trace);
    dlg.DoModal();
    return FALSE;
}

namespace {

// How long a second start looks for the first one's window, which may still
// be opening.
constexpr DWORD kFindRunningMs = 3000;

std::vector<std::string> Arguments() {
    std::vector<std::string> args;
    for (int i = 1; i < __argc; ++i) {
        args.emplace_back(__argv[i] != nullptr ? __argv[i] : "");
    }
    return args;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Before anything loads a library: none from the program's folder or the
    // current one, where a file of a system library's name could lie.
    LoadLibrariesFromSystemFolderOnly();
    const CommandLine line = ParseCommandLine(Arguments());
    // Before the trace is opened: a second start given the same file would
    // otherwise empty the running program's trace.
    const CSingleInstance instance;
    if (!instance.IsFirst()) {
        BringRunningInstanceForward(kFindRunningMs);
        return 0;
    }
    Trace trace;
    if (!line.tracePath.empty()) {
        trace.Open(line.tracePath);
    }
    // A tray tool started from a shortcut shows no message about its command
    // line; what it did not understand goes to the trace, if there is one.
    for (const std::string& arg : line.ignored) {
        if (trace.IsOn()) {
            trace.Write(JsonLine("ignored argument").Str("argument", arg));
        }
    }
    CBaseTemplateApp app(trace);
    app.InitInstance();
    if (trace.IsOn()) {
        trace.Write(JsonLine("exit"));
    }
    return 0;
}
