// Starting the search worker: one detached thread per search, which nobody
// waits for; it ends by itself after clearing the busy flag.
#pragma once

#include <functional>

class Engine;

// Starts the worker for one search; false when no thread could be made.
using SearchThreadStarter = std::function<bool(Engine* engine)>;

// Runs SearchThreadProc(engine) on a new thread with the default stack size.
// Returns false when no thread could be made.
bool StartSearchThread(Engine* engine);
