#include "savegen_cli.h"

#include <exception>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

#include "command_line.h"
#include "core/number_text.h"
#include "core/utf8.h"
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

// The title as the game stores it: one byte per character. UTF-8 from the command line,
// limited to the characters that Latin-1 and Windows-1252 share one byte for.
std::optional<std::string> Title(std::string_view utf8) {
    const auto units = Utf8ToUtf16(utf8);
    if (!units || units->size() > 21) {
        return std::nullopt;
    }
    std::string bytes;
    for (const char16_t unit : *units) {
        if (unit > 0xFF || (unit >= 0x80 && unit < 0xA0)) {
            return std::nullopt;  // beyond Latin-1, or a control character of the C1 range
        }
        bytes += static_cast<char>(unit);
    }
    return bytes;
}

}  // namespace

// The options' table and their checks in one place, as a reader of the tool's help looks for
// them; a developer's tool, not part of the program.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options = SampleOptions();
    std::string file;
    bool help = false;
    // Reads a number up to the largest value of the option it goes into.
    const auto number = [](auto& option) {
        using Value = std::remove_reference_t<decltype(option)>;
        return [target = &option](std::string_view value) {
            const auto parsed = WholeNumber(value, std::numeric_limits<Value>::max());
            if (parsed) {
                *target = static_cast<Value>(*parsed);
            }
            return parsed.has_value();
        };
    };
    const auto showHelp = [&help](std::string_view) { return help = true; };
    const command_line::Option table[] = {
        {"--size", true, number(options.size)},
        {"--seed", true, number(options.seed)},
        {"--capacity", true, number(options.capacity)},
        {"--title", true,
         [&options](std::string_view value) {
             const auto title = Title(value);
             if (title) {
                 options.title = *title;
             }
             return title.has_value();
         }},
        {"--no-storehouse", false,
         [&options](std::string_view) {
             options.stockSections = 0;
             return true;
         }},
        {"-h", false, showHelp, true},
        {"--help", false, showHelp, true},
    };
    const auto wrong = [&err](std::string_view why) {
        err << "pelko-savegen: " << why << '\n' << kUsage;
        return kUsageError;
    };
    const auto problem = command_line::Parse(
        args, table, [&file](std::string_view operand) -> std::optional<std::string> {
            if (!file.empty()) {
                return "more than one file: " + std::string(operand);
            }
            file = operand;
            return std::nullopt;
        });
    if (problem) {
        return wrong(*problem);
    }
    if (help) {
        out << kUsage;
        return 0;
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
