// The search worker on Windows: a plain Win32 thread whose handle is closed at
// once. (Detached std::thread workers of the MinGW runtime were seen to never
// finish now and then under Wine; the Win32 thread has no such trouble.)
#include <windows.h>

#include "engine/engine.h"
#include "engine/search_thread.h"

namespace {

DWORD WINAPI SearchThreadEntry(LPVOID parameter) {
    return SearchThreadProc(static_cast<Engine*>(parameter));
}

}  // namespace

bool StartSearchThread(Engine* engine) {
    HANDLE thread = CreateThread(nullptr, 0, SearchThreadEntry, engine, 0, nullptr);
    if (thread == nullptr) {
        return false;
    }
    CloseHandle(thread);
    return true;
}
