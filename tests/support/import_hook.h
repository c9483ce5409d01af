// Test support: puts a function of our own in place of one that this
// executable imports (its slot in the import address table), for the life of
// the object, so that a test sees the program's own calls to a system
// function as they happen. The replacement calls the original on, so the
// system still does the work.
#pragma once

#include <windows.h>

class ImportHook {
public:
    ImportHook(const char* dll, const char* function, void* replacement);
    ~ImportHook();
    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;

    // False when the executable does not import that function by name.
    bool IsActive() const { return m_pSlot != nullptr; }
    void* Original() const { return m_pOriginal; }

private:
    void** m_pSlot = nullptr;
    void* m_pOriginal = nullptr;
};
