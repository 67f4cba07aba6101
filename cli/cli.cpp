#include "cli/cli.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string_view>

#include "cli/messages.h"
#include "core/goods.h"
#include "core/headless_view.h"
#include "core/language.h"
#include "core/messages.h"
#include "core/native_file_layer.h"
#include "core/number_text.h"
#include "core/paths.h"
#include "core/platform.h"
#include "core/record.h"
#include "editor/backup_store.h"
#include "editor/editor.h"
#include "editor/load.h"
#include "editor/restore.h"
#include "editor/save.h"
#include "places/places.h"
#include "rules/rules.h"

namespace pelko::cli {
namespace {

struct Request;
// A command's work once its arguments are read: prints what it prints, returns the exit status.
using Handler = int (*)(const Request& request, std::ostream& out, std::ostream& err);
int Show(const Request& request, std::ostream& out, std::ostream& err);
int Set(const Request& request, std::ostream& out, std::ostream& err);
int Fill(const Request& request, std::ostream& out, std::ostream& err);
int Backups(const Request& request, std::ostream& out, std::ostream& err);
int Restore(const Request& request, std::ostream& out, std::ostream& err);
int Places(const Request& request, std::ostream& out, std::ostream& err);

// What a command takes after its name.
enum class Operands { kNone, kFile, kFileAndBackup, kFileAndFields };
// The options beside --json that only some commands take.
enum Takes : unsigned { kTakesNoBackup = 1, kTakesAsTyped = 2, kTakesYes = 4 };

// The commands, in one place: --help and a usage error print them from this table, the parser
// reads each command's operands and options by its row, and Run calls its handler. A new
// command is one more row.
// `options` and `operands` are what the usage shows after the name.
struct Command {
    std::string_view name;
    std::string_view options;
    std::string_view operands;
    std::string_view what;
    Operands takes;
    unsigned optionsTaken;
    Handler run;
};
constexpr Command kCommands[] = {
    {"show", "[--json]", text::kFileOperand, text::kShowWhat, Operands::kFile, 0, Show},
    {"set", "[--json] [--no-backup] [--as-typed [--yes]]", text::kFieldsOperand, text::kSetWhat,
     Operands::kFileAndFields, kTakesNoBackup | kTakesAsTyped | kTakesYes, Set},
    {"fill", "[--json] [--no-backup]", text::kFileOperand, text::kFillWhat, Operands::kFile,
     kTakesNoBackup, Fill},
    {"backups", "[--json]", text::kFileOperand, text::kBackupsWhat, Operands::kFile, 0, Backups},
    {"restore", "[--json]", text::kBackupOperand, text::kRestoreWhat, Operands::kFileAndBackup, 0,
     Restore},
    {"places", "[--json]", "", text::kPlacesWhat, Operands::kNone, 0, Places},
};

struct OptionHelp {
    std::string_view name;
    std::string_view what;
};
constexpr std::string_view kJson = "--json";
constexpr std::string_view kHelp = "--help";
constexpr std::string_view kVersion = "--version";
constexpr std::string_view kNoBackup = "--no-backup";
constexpr std::string_view kAsTyped = "--as-typed";
constexpr std::string_view kYes = "--yes";
constexpr OptionHelp kOptions[] = {
    {kJson, text::kJsonWhat}, {kNoBackup, text::kNoBackupWhat}, {kAsTyped, text::kAsTypedWhat},
    {kYes, text::kYesWhat},   {kHelp, text::kHelpWhat},         {kVersion, text::kVersionWhat},
};

// How many characters, not bytes: umlauts take one column.
std::size_t Characters(std::string_view text) {
    std::size_t characters = 0;
    for (const char c : text) {
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return characters;
}

// Pads by characters, not bytes, so that umlauts keep the columns straight.
std::string PadRight(std::string_view text, std::size_t width) {
    const std::size_t characters = Characters(text);
    std::string padded(text);
    padded.append(width > characters ? width - characters : 0, ' ');
    return padded;
}

// A date and time as the core writes them into its texts ("13.12.2026 05:12:37", BackupDate
// and BackupTime); nothing for any other text.
std::optional<LocalTime> CoreDateTime(std::string_view text) {
    LocalTime t{};
    char end = 0;
    const std::string copy(text);
    if (text.size() != 19 || text[2] != '.' || text[5] != '.' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':' ||
        text.find_first_not_of("0123456789.: ") != std::string_view::npos ||
        std::sscanf(copy.c_str(), "%2d.%2d.%4d %2d:%2d:%2d%c", &t.day, &t.month, &t.year, &t.hour,
                    &t.minute, &t.second, &end) != 6) {
        return std::nullopt;
    }
    return t;
}

// A date and time in the form the player's language writes them, which no reader takes for
// another day: "13.12.2026 05:12:37" in German, "2026-12-13 05:12:37" in English.
std::string DateTimeText(const LocalTime& t, const Translator& tr) {
    char parts[6][8];
    std::snprintf(parts[0], sizeof parts[0], "%04d", t.year);
    const int rest[] = {t.month, t.day, t.hour, t.minute, t.second};
    for (std::size_t i = 0; i < std::size(rest); ++i) {
        std::snprintf(parts[i + 1], sizeof parts[i + 1], "%02d", rest[i] % 100);
    }
    return pelko::text::Filled(tr(text::kDateTime),
                               {parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]});
}

// A text of the core as the player reads it, with its dates in his language's form.
std::string Shown(const Translator& tr, std::string_view text) {
    return tr.shown(text, [&tr](std::string_view value) {
        const auto when = CoreDateTime(value);
        return when ? DateTimeText(*when, tr) : std::string(value);
    });
}

// What pelko-cli says goes out as "pelko-cli: " and the text in the player's language.
std::string Said(const Translator& tr, std::string_view text,
                 std::initializer_list<std::string_view> values = {}) {
    return "pelko-cli: " + pelko::text::Filled(tr(text), values) + '\n';
}

void PrintUsage(std::ostream& out, const Translator& tr) {
    const std::string_view lead = tr(text::kUsageLead);
    std::string_view before = lead;
    const std::string indent(Characters(lead), ' ');
    for (const auto& command : kCommands) {
        out << before << "pelko-cli " << command.name << ' ' << command.options
            << (command.operands.empty() ? "" : " ") << tr(command.operands) << '\n';
        before = indent;
    }
    out << before << "pelko-cli " << kHelp << " | " << kVersion << '\n' << tr(text::kFieldNote);
}

void PrintHelp(std::ostream& out, const Translator& tr) {
    out << tr(text::kAbout) << "\n\n";
    PrintUsage(out, tr);
    out << '\n' << tr(text::kCommandsHeading) << '\n';
    for (const auto& command : kCommands) {
        out << "  " << command.name << std::string(12 - command.name.size(), ' ')
            << tr(command.what) << '\n';
    }
    out << '\n' << tr(text::kOptionsHeading) << '\n';
    for (const auto& option : kOptions) {
        out << "  " << option.name << std::string(12 - option.name.size(), ' ') << tr(option.what)
            << '\n';
    }
    out << '\n' << tr(text::kExitNote);
}

void PrintVersion(std::ostream& out, const Translator& tr) {
    out << "pelko-cli " << PELKO_VERSION << '\n' << tr(text::kLicence) << '\n';
}

constexpr int kCapacityField = -1;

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
        folded.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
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

// The names of the commands that take an option: "set und fill".
std::string CommandsTaking(Takes flag, const Translator& tr) {
    std::vector<std::string_view> names;
    for (const auto& command : kCommands) {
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

// Reads the arguments; says what is wrong on `err` and gives nothing for a usage error.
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
    const auto* command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                       [&name](const Command& c) { return c.name == name; });
    if (command == std::end(kCommands)) {
        err << Said(tr, text::kUnknownCommand, {name});
        return std::nullopt;
    }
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
    if (request.yes && !request.asTyped) {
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

// A whole number from 0 to 65535 in decimal digits, blanks around it allowed.
std::optional<int> StrictNumber(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view digits = text.substr(first, last - first + 1);
    if (digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const int value = std::stoi(std::string(digits));
    return value <= 65535 ? std::optional(value) : std::nullopt;
}

std::string_view FieldName(int field, const Translator& tr) {
    return tr(field == kCapacityField ? pelko::text::kCapacity
                                      : kGoods[static_cast<std::size_t>(field)].name);
}

// Puts the request's values into the fields. Strictly: every text a whole number, the capacity
// first, whatever the order given, and no quantity above it; otherwise nothing is set and the
// field and what is wrong go to `err`. With --as-typed, each text in the order given, exactly
// as the window reads what a player types.
bool Apply(const Request& request, HeadlessView& view, std::ostream& err) {
    if (request.asTyped) {
        for (const auto& assignment : request.assignments) {
            if (assignment.field == kCapacityField) {
                view.setCapacity(assignment.text);
            } else {
                view.setQuantity(assignment.field, assignment.text);
            }
        }
        return true;
    }
    std::optional<int> capacity;
    for (const auto& assignment : request.assignments) {
        const auto value = StrictNumber(assignment.text);
        if (!value) {
            err << Said(request.tr, text::kNotANumber,
                        {FieldName(assignment.field, request.tr), assignment.text});
            return false;
        }
        if (assignment.field == kCapacityField) {
            capacity = *value;
        }
    }
    const double limit = capacity ? *capacity : TextValue(view.capacity());
    for (const auto& assignment : request.assignments) {
        const int value = *StrictNumber(assignment.text);
        if (assignment.field != kCapacityField && value > limit) {
            err << Said(request.tr, text::kAboveCapacity,
                        {FieldName(assignment.field, request.tr), std::to_string(value),
                         NumberText(limit)});
            return false;
        }
    }
    if (capacity) {
        view.setCapacity(NumberText(*capacity));
    }
    for (const auto& assignment : request.assignments) {
        if (assignment.field != kCapacityField) {
            view.setQuantity(assignment.field, NumberText(*StrictNumber(assignment.text)));
        }
    }
    return true;
}

void PrintTable(std::ostream& out, const HeadlessView& view, const Translator& tr) {
    constexpr std::size_t kWidth = 15;
    // A path and a savegame's title are the player's words, never translated; only what stands
    // in their place when there is none.
    const auto own = [&tr](const std::string& words, std::string_view none) {
        return words == none ? std::string(tr(none)) : words;
    };
    out << PadRight(tr(text::kFileRow), kWidth) << own(view.path(), pelko::text::kNoFile) << '\n'
        << PadRight(tr(text::kTitleRow), kWidth) << own(view.title, pelko::text::kUnknownTitle)
        << '\n'
        << PadRight(tr(pelko::text::kCapacity), kWidth) << view.capacity() << '\n';
    for (const int i : tr.goodsOrder()) {
        out << PadRight(tr(kGoods[static_cast<std::size_t>(i)].name), kWidth) << view.quantity(i)
            << '\n';
    }
    out << PadRight(tr(text::kStatusRow), kWidth) << Shown(tr, view.status) << '\n';
}

// A storehouse in the JSON of every command, as cli/storehouse.schema.json describes it: the
// capacity and the goods by their German names, in the window's order, each given by `value`.
template <typename Value>
nlohmann::ordered_json StorehouseJson(const Value& value) {
    nlohmann::ordered_json goods = nlohmann::ordered_json::object();
    for (int i = 0; i < kGoodsCount; ++i) {
        goods[std::string(kGoods[static_cast<std::size_t>(i)].name)] = value(i);
    }
    return {{"capacity", value(kCapacityField)}, {"goods", goods}};
}

// The values a savegame holds, whole numbers; nothing when it has no storehouse.
nlohmann::ordered_json StorehouseJson(const std::optional<Werte>& werte) {
    if (!werte) {
        return nullptr;
    }
    return StorehouseJson([&werte](int field) {
        return field == kCapacityField ? werte->kapazitaet
                                       : werte->waren[static_cast<std::size_t>(field)];
    });
}

// The savegame's storehouse as the record loaded or saved last holds it, and beside it the
// fields' texts as the window would show them: after --as-typed they may hold what the record
// cannot ("12.5", saved as 12), and a script that checks what a player would see reads them.
void PrintJson(std::ostream& out, const HeadlessView& view, const EditorState& state) {
    const auto record = state.WerteString.size() == static_cast<std::size_t>(kRecordSize)
                            ? std::optional(WerteAusSatz(state.WerteString))
                            : std::nullopt;
    const nlohmann::ordered_json result = {
        {"file", view.path()},
        {"title", view.title},
        {"record_offset", state.nPos - 1},
        {"storehouse", StorehouseJson(record)},
        {"texts", StorehouseJson([&view](int field) {
             return field == kCapacityField ? view.capacity() : view.quantity(field);
         })},
        {"beeps", view.beeps},
        {"status", view.status},
    };
    out << result.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

// The backups of FILE, newest first; nothing, with the reason on `err`, when the folder
// cannot be read.
std::optional<std::vector<Sicherung>> BackupsOf(FileLayer& files, const Request& request,
                                                std::ostream& err) {
    const std::string folder = BackupFolder();
    auto backups = SicherungenVon(files, folder, request.file);
    if (!backups) {
        err << "pelko-cli: " << request.file << ": "
            << pelko::text::Filled(request.tr(pelko::text::kBackupsUnreadable), {folder}) << '\n';
    }
    return backups;
}

int ListBackups(const Request& request, std::ostream& out, std::ostream& err) {
    NativeFileLayer files;
    const auto backups = BackupsOf(files, request, err);
    if (!backups) {
        return kFileUnusable;
    }
    const auto now = WerteVon(files, request.file);
    if (request.json) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& backup : *backups) {
            list.push_back({{"path", backup.path},
                            {"time", BackupIsoTime(backup)},
                            {"size", backup.size},
                            {"title", backup.title},
                            {"reason", AnlassKey(backup.anlass)},
                            {"storehouse", StorehouseJson(WerteVon(files, backup.path))}});
        }
        out << list.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        return kOk;
    }
    if (backups->empty()) {
        out << request.tr(pelko::text::kNoBackup) << '\n';
    }
    const Translator& tr = request.tr;
    for (const auto& backup : *backups) {
        out << DateTimeText(LocalTimeOf(backup.timeMs), tr) << "  "
            << pelko::text::Filled(tr(text::kBytes), {std::to_string(backup.size)}) << "  "
            << backup.title << "  " << tr(AnlassText(backup.anlass)) << "  "
            << Unterschied(WerteVon(files, backup.path), now, tr) << "  " << backup.path << '\n';
    }
    return kOk;
}

// The drive list's entries, from the function the window takes them from.
int ListPlaces(const Request& request, std::ostream& out) {
    const Translator& tr = request.tr;
    const std::vector<sysinfo::Place> places = sysinfo::ListPlaces();
    if (request.json) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& place : places) {
            list.push_back({{"label", place.label}, {"path", sysinfo::Utf8Of(place.path)}});
        }
        out << list.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        return kOk;
    }
    std::size_t width = 0;
    for (const auto& place : places) {
        width = std::max(width, Characters(tr.shown(place.label)));
    }
    for (const auto& place : places) {
        out << PadRight(tr.shown(place.label), width + 2) << sysinfo::Utf8Of(place.path) << '\n';
    }
    return kOk;
}

// Puts the backup back that the request names; the exit status.
int PutBack(Editor& editor, const HeadlessView& view, const Request& request, std::ostream& err) {
    const auto backups = BackupsOf(editor.files, request, err);
    if (!backups) {
        return kFileUnusable;
    }
    const auto backup = WaehleSicherung(*backups, request.backupFile);
    if (!backup) {
        const Translator& tr = request.tr;
        err << "pelko-cli: " << request.file << ": "
            << (request.backupFile.empty()
                    ? std::string(tr(pelko::text::kNoBackup))
                    : pelko::text::Filled(tr(pelko::text::kBackupNotFound), {request.backupFile}))
            << '\n';
        return kFileUnusable;
    }
    switch (HoleSicherungZurueck(editor, request.file, *backup)) {
        case RestoreOutcome::Loaded:
            return kOk;
        case RestoreOutcome::NotLoadable:
        case RestoreOutcome::NotConfirmed:
            err << "pelko-cli: " << request.file << ": " << Shown(request.tr, view.status) << '\n';
            return kReplacedButUnusable;
        case RestoreOutcome::Unchanged:
            break;
    }
    err << "pelko-cli: " << request.file << ": " << Shown(request.tr, view.status) << '\n';
    return kFileUnusable;
}

// Output that did not arrive (a full disk, a closed pipe) is a failure, never "done".
int Finish(std::ostream& out, std::ostream& err, const Translator& tr, int status = kOk) {
    out.flush();
    if (!out) {
        err << Said(tr, text::kOutputFailed);
        return kOutputFailed;
    }
    return status;
}

// The editor on a headless view with FILE loaded as a double-click would load it: where every
// command on a savegame starts.
struct Session {
    explicit Session(const Request& request) {
        editor.backups.enabled = request.backup;
        Form_Load(editor);
        loaded = OeffneSpielstand(editor, request.file);
    }

    HeadlessView view;
    NativeFileLayer files;
    Editor editor{view, files};
    bool loaded = false;
};

int Unusable(const Request& request, const Session& session, std::ostream& err) {
    err << "pelko-cli: " << request.file << ": " << Shown(request.tr, session.view.status) << '\n';
    return kFileUnusable;
}

// FILE as show prints it.
int Print(const Request& request, Session& session, std::ostream& out, std::ostream& err) {
    session.files.closeAll();
    if (request.json) {
        PrintJson(out, session.view, session.editor.state);
    } else {
        PrintTable(out, session.view, request.tr);
    }
    return Finish(out, err, request.tr);
}

// "&Speichern"; the exit status.
int Save(const Request& request, Session& session, std::ostream& err) {
    switch (Speichern(session.editor)) {
        case SaveOutcome::Saved:
            return kOk;
        case SaveOutcome::NotConfirmed:
            err << "pelko-cli: " << request.file << ": " << Shown(request.tr, session.view.status)
                << '\n';
            return kReplacedButUnusable;
        case SaveOutcome::Changed:
        case SaveOutcome::Refused:
            break;
    }
    if (!session.view.questions.empty() && !session.view.answer) {
        // The save would cut goods to the capacity; without --yes nobody here says yes to that.
        err << "pelko-cli: " << request.file << ": "
            << pelko::text::Filled(request.tr(text::kAnsweredNo),
                                   {Shown(request.tr, session.view.questions.back())})
            << '\n';
        return kBadValue;
    }
    return Unusable(request, session, err);
}

int Show(const Request& request, std::ostream& out, std::ostream& err) {
    Session session(request);
    return session.loaded ? Print(request, session, out, err) : Unusable(request, session, err);
}

int Set(const Request& request, std::ostream& out, std::ostream& err) {
    Session session(request);
    if (!session.loaded) {
        return Unusable(request, session, err);
    }
    if (!Apply(request, session.view, err)) {
        return kBadValue;
    }
    session.view.answer = request.yes;
    const int saved = Save(request, session, err);
    if (saved == kOk && !session.view.questions.empty()) {
        // Goods were cut: a script's log keeps what it agreed to.
        err << "pelko-cli: " << request.file << ": "
            << pelko::text::Filled(request.tr(text::kAnsweredYes),
                                   {Shown(request.tr, session.view.questions.back())})
            << '\n';
    }
    return saved == kOk ? Print(request, session, out, err) : saved;
}

int Fill(const Request& request, std::ostream& out, std::ostream& err) {
    Session session(request);
    if (!session.loaded) {
        return Unusable(request, session, err);
    }
    Command2_Click(session.editor);
    const int saved = Save(request, session, err);
    return saved == kOk ? Print(request, session, out, err) : saved;
}

int Restore(const Request& request, std::ostream& out, std::ostream& err) {
    // Also for a savegame that no longer loads: that is what backups are for.
    Session session(request);
    const int status = PutBack(session.editor, session.view, request, err);
    return status == kOk ? Print(request, session, out, err) : status;
}

int Backups(const Request& request, std::ostream& out, std::ostream& err) {
    return Finish(out, err, request.tr, ListBackups(request, out, err));
}

int Places(const Request& request, std::ostream& out, std::ostream& err) {
    return Finish(out, err, request.tr, ListPlaces(request, out));
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const Translator& tr) {
    const auto request = Parse(args, tr, err);
    if (!request) {
        PrintUsage(err, tr);
        return kUsage;
    }
    if (request->kind == Request::Kind::kShowHelp) {
        PrintHelp(out, tr);
        return Finish(out, err, tr);
    }
    if (request->kind == Request::Kind::kShowVersion) {
        PrintVersion(out, tr);
        return Finish(out, err, tr);
    }
    return request->command->run(*request, out, err);
}

}  // namespace pelko::cli
