/*
 * The constructor makes a FIFO and, beside it, a shell script that writes its WINEPREFIX (empty
 * when unset) and then each argument, one per line, into that FIFO. record() reads what one run
 * wrote. Opening a FIFO blocks until the other end is opened too, so record() waits for the script
 * without polling.
 */
#include "support/stand_in_program.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pelko::testing {

StandInProgram::StandInProgram(const std::filesystem::path& folder, const std::string& name)
    : path_(folder / name), fifo_(folder / (name + ".record")) {
    if (::mkfifo(fifo_.c_str(), 0600) != 0) {
        throw std::runtime_error("cannot make the FIFO " + fifo_.string());
    }
    std::ofstream(path_) << "#!/bin/sh\n"
                         << "{ printf '%s\\n' \"${WINEPREFIX-}\"\n"
                         << "  for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done\n"
                         << "} > '" << fifo_.string() << "'\n";
    // Replaces the mode the stream gave the file, so that the owner can execute the script.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
}

std::vector<std::string> StandInProgram::record() const {
    int fd = -1;
    do {
        fd = ::open(fifo_.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        throw std::runtime_error("cannot open the FIFO " + fifo_.string());
    }
    std::string text;
    char chunk[256];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // A read of 0 is end of file, after the script's brace group closes its output; any other
        // error also ends the loop and keeps what has arrived.
        if (got <= 0) {
            break;
        }
        text.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace pelko::testing
