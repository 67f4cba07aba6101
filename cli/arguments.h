#pragma once
// pelko-cli's arguments: the command table, which --help, the usage, the parser and Run all
// read, and the request the parser makes of the arguments for a command's handler.

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/language.h"

namespace pelko::cli {

struct Request;
// A command's work once its arguments are read: prints what it prints, returns the exit status.
using Handler = int (*)(const Request& request, std::ostream& out, std::ostream& err);

// What a command takes after its name.
enum class Operands { kNone, kFile, kFileAndBackup, kFileAndFields };
// The options beside --json that only some commands take.
enum Takes : unsigned { kTakesNoBackup = 1, kTakesAsTyped = 2, kTakesYes = 4 };

// One row of the command table. `options` and `operands` are what the usage shows after the
// name.
struct Command {
    std::string_view name;
    std::string_view options;
    std::string_view operands;
    std::string_view what;
    Operands takes;
    unsigned optionsTaken;
    Handler run;
};

// The commands, in one place (beside their handlers, cli/commands.cpp): --help and a usage
// error print them from this table, the parser reads each command's operands and options by
// its row, and Run calls its handler. A new command is one more row.
std::span<const Command> Commands();

inline constexpr std::string_view kJson = "--json";
inline constexpr std::string_view kHelp = "--help";
inline constexpr std::string_view kVersion = "--version";
inline constexpr std::string_view kNoBackup = "--no-backup";
inline constexpr std::string_view kAsTyped = "--as-typed";
inline constexpr std::string_view kYes = "--yes";
// After it, every argument is a word.
inline constexpr std::string_view kEndOfOptions = "--";

// The options as --help lists them.
struct OptionHelp {
    std::string_view name;
    std::string_view what;
};
std::span<const OptionHelp> Options();

struct Assignment {
    int field;
    std::string text;
};

struct Request {
    enum class Kind { kRun, kShowHelp, kShowVersion };
    explicit Request(const Translator& translator) : tr(translator) {}
    const Translator& tr;
    Kind kind = Kind::kRun;
    const Command* command = nullptr;
    bool json = false;
    bool backup = true;
    bool asTyped = false;
    bool yes = false;  // answers the cut question with "&Ja"
    std::string file;
    std::string backupFile;  // restore: which backup; empty for the newest
    std::vector<Assignment> assignments;
};

// Reads the arguments; says what is wrong on `err` and gives nothing for a usage error.
std::optional<Request> Parse(const std::vector<std::string>& args, const Translator& tr,
                             std::ostream& err);

}  // namespace pelko::cli
