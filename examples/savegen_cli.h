#pragma once
// The command line of pelko-savegen, apart from main() so that the tests can run it.

#include <ostream>
#include <string>
#include <vector>

namespace pelko::savegen {

// Runs pelko-savegen with the arguments behind the program name; returns the exit status:
// 0 done (or usage asked for), 64 a wrong command line, 1 the file could not be written.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pelko::savegen
