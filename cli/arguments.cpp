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

std::optional<Request> Parse(const std::vector<std::string>& args, const Translator& tr,
                             std::ostream& err) {
    Request request(tr);
    const auto has = [&args](std::string_view option) {
        return std::find(args.begin(), args.end(), option) != args.end();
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
    for (const auto& arg : args) {
        if (arg == kJson) {
            request.json = true;
        } else if (arg == kNoBackup) {
            request.backup = false;
        } else if (arg == kAsTyped) {
            request.asTyped = true;
        } else if (arg == kYes) {
            request.yes = true;
        } else if (arg.starts_with("--")) {
            err << Said(tr, text::kUnknownOption, {arg});
            return std::nullopt;
        } else if (name.empty()) {
            name = arg;
        } else {
            operands.push_back(arg);
        }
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
    const Command* command = &*found;
    request.command = command;
    const auto tooMany = [&](std::size_t first) {
        err << Said(tr, text::kTooMany, {name, operands[first]});
        return std::nullopt;
    };
    if (command->takes == Operands::kNone && !operands.empty()) {
        return tooMany(0);
    }
    if (command->takes != Operands::kNone && operands.empty()) {
        err << Said(tr, text::kNoFile, {name});
        return std::nullopt;
    }
    const struct {
        Takes flag;
        bool given;
        std::string_view option;
    } kOptionsGiven[] = {{kTakesNoBackup, !request.backup, kNoBackup},
                         {kTakesAsTyped, request.asTyped, kAsTyped},
                         {kTakesYes, request.yes, kYes}};
    for (const auto& option : kOptionsGiven) {
        if (option.given && (command->optionsTaken & option.flag) == 0) {
            err << Said(tr, text::kOnlyFor, {name, option.option, CommandsTaking(option.flag, tr)});
            return std::nullopt;
        }
    }
    // Strict values never cut; only the window's way of reading them may lower a capacity.
    if (request.yes && !request.asTyped && (command->optionsTaken & kTakesAsTyped) != 0) {
        err << Said(tr, text::kOnlyWith, {name, kYes, kAsTyped});
        return std::nullopt;
    }
    switch (command->takes) {
        case Operands::kNone:
            return request;
        case Operands::kFile:
            if (operands.size() > 1) {
                return tooMany(1);
            }
            break;
        case Operands::kFileAndBackup:
            if (operands.size() > 2) {
                return tooMany(2);
            }
            request.backupFile = operands.size() == 2 ? operands[1] : "";
            break;
        case Operands::kFileAndFields:
            if (operands.size() < 2) {
                err << Said(tr, text::kNoFields, {name});
                return std::nullopt;
            }
            for (std::size_t i = 1; i < operands.size(); ++i) {
                const auto& operand = operands[i];
                const auto equals = operand.find('=');
                const auto field =
                    equals == std::string::npos ? std::nullopt : FieldOf(operand.substr(0, equals));
                if (!field) {
                    err << Said(tr, text::kUnknownField, {operand})
                        << pelko::text::Filled(tr(text::kFieldsTaken), {FieldNames(tr)}) << '\n';
                    return std::nullopt;
                }
                request.assignments.push_back({*field, operand.substr(equals + 1)});
            }
            break;
    }
    request.file = operands.front();
    return request;
}

}  // namespace pelko::cli
