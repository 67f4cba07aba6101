#include "cli/arguments.h"

#include <algorithm>
#include <ostream>

#include "cli/messages.h"
#include "cli/output.h"
#include "core/ascii.h"
#include "core/goods.h"
#include "core/messages.h"

namespace pelko::cli {
namespace {

// Lower case, with umlauts written out, so that "Öl", "öl" and "OEL" name the same goods.
std::string FoldName(std::string_view name) {
    std::string folded;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '\xC3' && i + 1 < name.size()) {
            switch (name[i + 1]) {
                case '\xA4':  // ä
                case '\x84':  // Ä
                    folded += "ae";
                    ++i;
                    continue;
                case '\xB6':  // ö
                case '\x96':  // Ö
                    folded += "oe";
                    ++i;
                    continue;
                case '\xBC':  // ü
                case '\x9C':  // Ü
                    folded += "ue";
                    ++i;
                    continue;
                case '\x9F':  // ß
                    folded += "ss";
                    ++i;
                    continue;
                default:
                    break;
            }
        }
        folded.push_back(AsciiLower(c));
    }
    return folded;
}

// Display index of the goods named `name`, kCapacityField for the capacity: in any language
// Pelko speaks, whatever the player's, so that a script works on every machine.
std::optional<int> FieldOf(std::string_view name) {
    static const std::vector<Translator> kEveryLanguage(Languages().begin(), Languages().end());
    const std::string folded = FoldName(name);
    for (const Translator& tr : kEveryLanguage) {
        if (folded == FoldName(tr(pelko::text::kCapacity))) {
            return kCapacityField;
        }
        for (int i = 0; i < kGoodsCount; ++i) {
            if (FoldName(tr(kGoods[i].name)) == folded) {
                return i;
            }
        }
    }
    return std::nullopt;
}

// The names set takes, in the player's language: the capacity, then the goods in its order.
std::string FieldNames(const Translator& tr) {
    std::string names(tr(pelko::text::kCapacity));
    for (const int i : tr.goodsOrder()) {
        names += ", ";
        names += tr(kGoods[static_cast<std::size_t>(i)].name);
    }
    return names;
}

// The names of the commands that take an option: "set und fill".
std::string CommandsTaking(Takes flag, const Translator& tr) {
    std::vector<std::string_view> names;
    for (const auto& command : Commands()) {
        if ((command.optionsTaken & flag) != 0) {
            names.push_back(command.name);
        }
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += i == 0 ? "" : i + 1 == names.size() ? tr(text::kAnd) : ", ";
        text += names[i];
    }
    return text;
}

}  // namespace

namespace {

// The options among `args` into `request`, the command's name into `name` and the other words
// into `operands`; after "--" every argument is a word, so that a savegame whose name begins with
// "--" can be named. False, said on `err`, for an option pelko-cli does not know.
bool SortArguments(const std::vector<std::string>& args, Request& request, std::string& name,
                   std::vector<std::string>& operands, std::ostream& err) {
    bool words = false;
    for (const auto& arg : args) {
        if (!words && arg == kEndOfOptions) {
            words = true;
        } else if (!words && arg == kJson) {
            request.json = true;
        } else if (!words && arg == kNoBackup) {
            request.backup = false;
        } else if (!words && arg == kAsTyped) {
            request.asTyped = true;
        } else if (!words && arg == kYes) {
            request.yes = true;
        } else if (!words && arg.starts_with("--")) {
            err << Said(request.tr, text::kUnknownOption, {arg});
            return false;
        } else if (name.empty()) {
            name = arg;
        } else {
            operands.push_back(arg);
        }
    }
    return true;
}

// Whether each option given belongs to `command`; what does not is said on `err`.
bool OptionsFit(const Request& request, const Command& command, std::ostream& err) {
    const Translator& tr = request.tr;
    const struct {
        Takes flag;
        bool given;
        std::string_view option;
    } kOptionsGiven[] = {{kTakesNoBackup, !request.backup, kNoBackup},
                         {kTakesAsTyped, request.asTyped, kAsTyped},
                         {kTakesYes, request.yes, kYes}};
    for (const auto& option : kOptionsGiven) {
        if (option.given && (command.optionsTaken & option.flag) == 0) {
            err << Said(tr, text::kOnlyFor,
                        {command.name, option.option, CommandsTaking(option.flag, tr)});
            return false;
        }
    }
    // Strict values never cut; only the window's way of reading them may lower a capacity.
    if (request.yes && !request.asTyped && (command.optionsTaken & kTakesAsTyped) != 0) {
        err << Said(tr, text::kOnlyWith, {command.name, kYes, kAsTyped});
        return false;
    }
    return true;
}

// Whether `command` has words, a file where it takes one and none where it takes none; what is
// wrong is said on `err`.
bool HasItsFile(const Command& command, const std::vector<std::string>& operands,
                const Translator& tr, std::ostream& err) {
    if (command.takes == Operands::kNone && !operands.empty()) {
        err << Said(tr, text::kTooMany, {command.name, operands.front()});
        return false;
    }
    if (command.takes != Operands::kNone && operands.empty()) {
        err << Said(tr, text::kNoFile, {command.name});
        return false;
    }
    return true;
}

// The command's words into `request` once it has its file (HasItsFile): the file, the backup
// named, the fields and their values. False, said on `err`, for too few or too many, or a field
// pelko-cli does not know.
bool TakeOperands(Request& request, const Command& command,
                  const std::vector<std::string>& operands, std::ostream& err) {
    const Translator& tr = request.tr;
    const auto tooMany = [&](std::size_t first) {
        err << Said(tr, text::kTooMany, {command.name, operands[first]});
        return false;
    };
    if (command.takes == Operands::kNone) {
        return true;
    }
    request.file = operands.front();
    switch (command.takes) {
        case Operands::kNone:
        case Operands::kFile:
            return operands.size() == 1 || tooMany(1);
        case Operands::kFileAndBackup:
            request.backupFile = operands.size() == 2 ? operands[1] : "";
            return operands.size() <= 2 || tooMany(2);
        case Operands::kFileAndFields:
            break;
    }
    if (operands.size() < 2) {
        err << Said(tr, text::kNoFields, {command.name});
        return false;
    }
    for (std::size_t i = 1; i < operands.size(); ++i) {
        const auto& operand = operands[i];
        const auto equals = operand.find('=');
        const auto field =
            equals == std::string::npos ? std::nullopt : FieldOf(operand.substr(0, equals));
        if (!field) {
            err << Said(tr, text::kUnknownField, {operand})
                << pelko::text::Filled(tr(text::kFieldsTaken), {FieldNames(tr)}) << '\n';
            return false;
        }
        request.assignments.push_back({*field, operand.substr(equals + 1)});
    }
    return true;
}

}  // namespace

std::optional<Request> Parse(const std::vector<std::string>& args, const Translator& tr,
                             std::ostream& err) {
    Request request(tr);
    // Options come before "--", words after it.
    const auto options = std::find(args.begin(), args.end(), kEndOfOptions);
    const auto has = [&](std::string_view option) {
        return std::find(args.begin(), options, option) != options;
    };
    // "-h" and "help", as people type them from habit.
    if (has(kHelp) || has("-h") || (!args.empty() && args.front() == "help")) {
        request.kind = Request::Kind::kShowHelp;
        return request;
    }
    if (has(kVersion)) {
        request.kind = Request::Kind::kShowVersion;
        return request;
    }
    std::vector<std::string> operands;
    std::string name;
    if (!SortArguments(args, request, name, operands, err)) {
        return std::nullopt;
    }
    if (name.empty()) {
        err << Said(tr, text::kNoCommand);
        return std::nullopt;
    }
    const auto commands = Commands();
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [&name](const Command& c) { return c.name == name; });
    if (found == commands.end()) {
        err << Said(tr, text::kUnknownCommand, {name});
        return std::nullopt;
    }
    request.command = &*found;
    if (!HasItsFile(*found, operands, tr, err) || !OptionsFit(request, *found, err) ||
        !TakeOperands(request, *found, operands, err)) {
        return std::nullopt;
    }
    return request;
}

}  // namespace pelko::cli
