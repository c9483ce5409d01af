// The fuzz targets' assertion: a broken property prints what broke and aborts,
// which libFuzzer reports as a crash with its input, and the replay test as a
// failed run. Independent of NDEBUG, so release builds check too.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)
