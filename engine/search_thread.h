// Starting the search worker: one detached thread per search, which nobody
// waits for; it ends by itself after clearing the busy flag.
#pragma once

class Engine;

// Runs SearchThreadProc(engine) on a new thread with the default stack size.
// Returns false when no thread could be made.
bool StartSearchThread(Engine* engine);
