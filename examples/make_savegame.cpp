// pelko-savegen: writes a savegame of our own, by default the sample in this folder.

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "savegen.h"

namespace {

int Usage() {
    std::cerr << "usage: pelko-savegen [--size BYTES] [--seed N] [--capacity N] "
                 "[--no-storehouse] OUT\n";
    return 64;
}

}  // namespace

int main(int argc, char** argv) {
    pelko::savegen::Options options = pelko::savegen::SampleOptions();
    std::string out;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string_view arg = argv[i];
            const auto value = [&]() -> std::string {
                if (i + 1 >= argc) {
                    throw std::invalid_argument("missing value");
                }
                return argv[++i];
            };
            if (arg == "--size") {
                options.size = std::stoull(value());
            } else if (arg == "--seed") {
                options.seed = static_cast<std::uint32_t>(std::stoul(value()));
            } else if (arg == "--capacity") {
                options.capacity = static_cast<std::uint16_t>(std::stoul(value()));
            } else if (arg == "--no-storehouse") {
                options.stockSections = 0;
            } else if (out.empty() && !arg.starts_with("--")) {
                out = arg;
            } else {
                return Usage();
            }
        }
        if (out.empty()) {
            return Usage();
        }
        pelko::savegen::WriteFile(out, pelko::savegen::Make(options).bytes);
    } catch (const std::exception& error) {
        std::cerr << "pelko-savegen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
