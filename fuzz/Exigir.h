#pragma once
// What a fuzzer holds a reader to. A broken promise aborts, and libFuzzer
// keeps the input that broke it, as it does for a crash.
#include <cstdio>
#include <cstdlib>

#define EXIGIR(cond)                                                                  \
    do {                                                                              \
        if (!(cond)) {                                                                \
            std::fprintf(stderr, "%s:%d: broken promise: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                             \
        }                                                                             \
    } while (0)
