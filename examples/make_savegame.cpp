// pelko-savegen: writes a savegame of our own, by default the sample in this folder.

#include <iostream>
#include <string>
#include <vector>

#include "savegen_cli.h"

int main(int argc, char** argv) {
    return pelko::savegen::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc),
                                          std::cout, std::cerr);
}
