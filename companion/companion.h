/* companion.dll: help, feedback and the bug report, a library of its own that
 * Tallowin.exe imports by name. Every function returns when it is done and
 * reports nothing back; each is meant for the program's user-interface thread.
 * Plain C names and types only, so that the library and the program need not
 * share a C++ runtime. */
#pragma once

#include <windows.h>

#ifdef COMPANION_BUILD
#define COMPANION_API __declspec(dllexport)
#else
#define COMPANION_API __declspec(dllimport)
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Opens the program's instructions, the help page beside the program, in the
 * user's browser. */
COMPANION_API void HelpFile(void);
/* Opens the help page at its section on sending feedback. */
COMPANION_API void Forum(void);
/* Opens the help page at its section on asking for a feature. */
COMPANION_API void RequestAFeature(void);

/* Shows the modal "Send Bug Report" dialog (window class "libBRDlg", owned by
 * the calling thread's active window, if any), which lists what the report
 * will hold, and returns when it closes. Send saves
 * reports\<yyyymmdd-hhmmss>\ beside the program: report.txt with the user's
 * description, the text given here, the status line and the settings file,
 * the program's and the user's folders written as "<program folder>" and
 * "<user folder>"; and, when a page is given, its window's title and game.bmp:
 * the outer rectangle of the page's top-level window as the screen showed it
 * when the call began, black everywhere but the page (a child window's
 * rectangle, or a top-level window's client area). page is NULL when no game
 * was found: the report says so and holds no picture of any window. Nothing
 * is sent over the network. text may be NULL. */
COMPANION_API void BugReport(const char* text, HWND page);

/* The main window's status line as the next bug report is to record it (the
 * program joins its panes with " | " and calls this right before BugReport).
 * The text is copied; NULL clears it. Any thread. */
COMPANION_API void CompanionSetStatusLine(const char* statusLine);

/* What the program saw in the game window as the next bug report is to record
 * it: seen.json (the JSON text) and seen.png (the PNG file's bytes), saved
 * beside game.bmp. Both are copied; NULL or a size of 0 leaves that file out.
 * Taken by the next BugReport, which clears it. */
COMPANION_API void CompanionSetSeen(const char* json, const unsigned char* png, int pngSize);

/* Told of every address the library is about to open in the browser, with
 * the context given here. When it returns non-zero the library opens nothing
 * (tests); zero lets it open. The library opens pages on its own, so the
 * program's own opener does not see these addresses unless it is set here
 * too. NULL removes it. */
typedef int (*CompanionOpenObserver)(void* context, const char* address);
COMPANION_API void CompanionSetOpenObserver(CompanionOpenObserver observer, void* context);

#ifdef __cplusplus
}
#endif
