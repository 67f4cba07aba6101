#pragma once
// A broken invariant ends the fuzz run with a message, so that libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>

#define PELKO_REQUIRE(condition)                                                         \
    do {                                                                                 \
        if (!(condition)) {                                                              \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                \
        }                                                                                \
    } while (false)
