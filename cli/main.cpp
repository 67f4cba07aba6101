#include <csignal>
#include <iostream>

#include "cli/cli.h"

int main(int argc, char** argv) {
    // A closed pipe is a failed write with its own exit status, not the end of the program.
    std::signal(SIGPIPE, SIG_IGN);
    return pelko::cli::Run({argv + 1, argv + argc}, std::cout, std::cerr);
}
