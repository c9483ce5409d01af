// Libraries the program loads itself, from where they belong: a system
// library only from the system folder, never from the program's folder or
// the current one, where a file of the same name could have been put.
#pragma once

#include <windows.h>

// Limits every later load of the process to the system folder (and to the
// folders a load names itself). Called first thing at start-up.
void LoadLibrariesFromSystemFolderOnly();

// A library of the system folder (name without a path), or null. It stays
// loaded: what it started (a sound playing) may go on after the call.
HMODULE LoadSystemLibrary(const char* name);

// A library by its full path, with its own dependencies looked for beside it
// and in the system folder; null when it is not there.
HMODULE LoadLibraryByFullPath(const char* path);

// A function of a loaded library by name, as its type; null when it lacks it.
template <typename Fn>
Fn LibraryFunction(HMODULE module, const char* name) {
    if (module == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}
