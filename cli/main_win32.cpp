// pelko-cli on Windows. The arguments arrive as UTF-16 and the editor works in UTF-8, so they
// are converted here rather than taken in the system's code page, which cannot hold every
// name; a console is switched to UTF-8 while the command prints.

#include <windows.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "core/platform.h"
#include "core/wide_win32.h"

namespace {

// Output to a file or a pipe stays plain UTF-8 bytes; only a console needs to be told.
class Utf8Console {
public:
    Utf8Console() : previous_(::GetConsoleOutputCP()) {
        DWORD mode = 0;
        switched_ = ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) &&
                    ::SetConsoleOutputCP(CP_UTF8);
    }
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;
    ~Utf8Console() {
        if (switched_) {
            std::cout.flush();
            std::cerr.flush();
            ::SetConsoleOutputCP(previous_);
        }
    }

private:
    UINT previous_;
    bool switched_ = false;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.push_back(pelko::Utf8FromWide(argv[i]));
    }
    const Utf8Console console;
    const pelko::Translator tr(pelko::ChooseLanguage(pelko::SystemLanguages()));
    return pelko::cli::Run(args, std::cout, std::cerr, tr);
}
