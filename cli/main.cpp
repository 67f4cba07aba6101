#include <csignal>
#include <iostream>

#include "cli/cli.h"
#include "core/platform.h"

int main(int argc, char** argv) {
    // A closed pipe is a failed write with its own exit status, not the end of the program.
    std::signal(SIGPIPE, SIG_IGN);
    const pelko::Translator tr(pelko::ChooseLanguage(pelko::SystemLanguages()));
    return pelko::cli::Run({argv + 1, argv + argc}, std::cout, std::cerr, tr);
}
