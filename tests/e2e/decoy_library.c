/* A library that must never be loaded: as it is, it leaves decoy-loaded.txt
 * beside itself and ends the process with status 77, before the program it
 * was loaded into runs. It exports, doing nothing, the functions a program
 * might import from winmm.dll or companion.dll, so that a loader that takes it
 * for one of them gets as far as loading it. */
/* The build leaves the multimedia header out (WIN32_LEAN_AND_MEAN): this
 * file defines PlaySoundA itself. */
#include <windows.h>

#define DECOY_EXPORT __declspec(dllexport)

enum { kDecoyExitCode = 77 };

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH) {
        char path[MAX_PATH];
        DWORD n = GetModuleFileNameA(instance, path, MAX_PATH);
        while (n > 0 && path[n - 1] != '\\') {
            --n;
        }
        lstrcpynA(path + n, "decoy-loaded.txt", (int)(MAX_PATH - n));
        HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
        }
        ExitProcess(kDecoyExitCode);
    }
    return TRUE;
}

/* winmm.dll */
DECOY_EXPORT BOOL WINAPI PlaySoundA(LPCSTR s, HMODULE m, DWORD f) { (void)s; (void)m; (void)f; return FALSE; }
DECOY_EXPORT BOOL WINAPI sndPlaySoundA(LPCSTR s, UINT f) { (void)s; (void)f; return FALSE; }
/* companion.dll */
DECOY_EXPORT void HelpFile(void) {}
DECOY_EXPORT void Forum(void) {}
DECOY_EXPORT void RequestAFeature(void) {}
DECOY_EXPORT void BugReport(const char* text, HWND page) { (void)text; (void)page; }
DECOY_EXPORT void CompanionSetStatusLine(const char* line) { (void)line; }
DECOY_EXPORT void CompanionSetSeen(const char* j, const unsigned char* p, int n) { (void)j; (void)p; (void)n; }
DECOY_EXPORT void CompanionSetOpenObserver(void* o, void* c) { (void)o; (void)c; }
