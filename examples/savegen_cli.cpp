#include "savegen_cli.h"

#include <charconv>
#include <exception>
#include <limits>
#include <optional>
#include <string_view>

#include "savegen.h"

namespace pelko::savegen {
namespace {

constexpr int kUsageError = 64;

constexpr std::string_view kUsage =
    "usage: pelko-savegen [OPTIONS] [--] OUT\n"
    "Writes a savegame of our own to OUT; without options the sample savegame.\n"
    "  --size BYTES      the file's size in bytes (default 98304)\n"
    "  --seed N          another map and other storehouses (default 1)\n"
    "  --capacity N      the main storehouse's capacity, 0 to 65535 (default 400)\n"
    "  --title TEXT      the savegame's title, at most 21 characters of Latin-1\n"
    "  --no-storehouse   a savegame without a storehouse\n"
    "  -h, --help        shows this and exits\n";

// A whole decimal number up to `max`, nothing else (no sign, no trailing characters).
std::optional<std::uint64_t> Number(std::string_view text, std::uint64_t max) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > max) {
        return std::nullopt;
    }
    return value;
}

// The title as the game stores it: one byte per character. UTF-8 from the command line,
// limited to the characters that Latin-1 and Windows-1252 share one byte for.
std::optional<std::string> Title(std::string_view utf8) {
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            bytes += static_cast<char>(lead);
            continue;
        }
        if ((lead & 0xE0) != 0xC0 || i + 1 >= utf8.size()) {
            return std::nullopt;
        }
        const auto next = static_cast<unsigned char>(utf8[++i]);
        const unsigned code = ((lead & 0x1Fu) << 6) | (next & 0x3Fu);
        if ((next & 0xC0) != 0x80 || code < 0xA0) {
            return std::nullopt;  // overlong, or a control character of the C1 range
        }
        bytes += static_cast<char>(code);
    }
    if (bytes.size() > 21) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options = SampleOptions();
    std::string file;
    const auto wrong = [&err](std::string_view why) {
        err << "pelko-savegen: " << why << '\n' << kUsage;
        return kUsageError;
    };
    bool optionsEnd = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnd || arg.empty() || arg[0] != '-') {
            if (!file.empty()) {
                return wrong("more than one file: " + std::string(arg));
            }
            file = arg;
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        if (arg == "-h" || arg == "--help") {
            out << kUsage;
            return 0;
        }
        if (arg == "--no-storehouse") {
            options.stockSections = 0;
            continue;
        }
        if (arg != "--size" && arg != "--seed" && arg != "--capacity" && arg != "--title") {
            return wrong("unknown option " + std::string(arg));
        }
        if (i + 1 >= args.size()) {
            return wrong("missing value of " + std::string(arg));
        }
        const std::string_view value = args[++i];
        const auto bad = [&] {
            return wrong("bad value of " + std::string(arg) + ": " + std::string(value));
        };
        if (arg == "--title") {
            const auto title = Title(value);
            if (!title) {
                return bad();
            }
            options.title = *title;
        } else if (arg == "--size") {
            const auto size = Number(value, std::numeric_limits<std::uint64_t>::max());
            if (!size) {
                return bad();
            }
            options.size = *size;
        } else if (arg == "--seed") {
            const auto seed = Number(value, std::numeric_limits<std::uint32_t>::max());
            if (!seed) {
                return bad();
            }
            options.seed = static_cast<std::uint32_t>(*seed);
        } else {
            const auto capacity = Number(value, std::numeric_limits<std::uint16_t>::max());
            if (!capacity) {
                return bad();
            }
            options.capacity = static_cast<std::uint16_t>(*capacity);
        }
    }
    if (file.empty()) {
        return wrong("no file to write");
    }
    Savegame game;
    try {
        game = Make(options);
    } catch (const std::invalid_argument& error) {
        return wrong(error.what());
    }
    try {
        WriteFile(file, game.bytes);
    } catch (const std::exception& error) {
        err << "pelko-savegen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace pelko::savegen
