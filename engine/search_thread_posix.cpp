// The search worker where the engine runs natively: a detached std::thread.
#include <system_error>
#include <thread>

#include "engine/engine.h"
#include "engine/search_thread.h"

bool StartSearchThread(Engine* engine) {
    try {
        std::thread(SearchThreadProc, engine).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}
