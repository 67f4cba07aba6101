#include <cstdio>

#include "app/platform.h"

namespace pelko::app {

void Print(const char* text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
}

void PrintError(const char* text) {
    std::fputs(text, stderr);
    std::fflush(stderr);
}

void ChooseQtPlatform() {}

}  // namespace pelko::app
