// pelko-cli's commands: the command table and each command's work on the editor, from the
// request that the arguments made to the exit status.

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/cli.h"
#include "cli/messages.h"
#include "cli/output.h"
#include "core/codec.h"
#include "core/goods.h"
#include "core/headless_view.h"
#include "core/messages.h"
#include "core/native_file_layer.h"
#include "core/number_text.h"
#include "editor/backup_list.h"
#include "editor/backup_store.h"
#include "editor/editor.h"
#include "editor/load.h"
#include "editor/restore.h"
#include "editor/save.h"
#include "places/places.h"
#include "rules/rules.h"

namespace pelko::cli {
namespace {

int Show(const Request& request, std::ostream& out, std::ostream& err);
int Set(const Request& request, std::ostream& out, std::ostream& err);
int Fill(const Request& request, std::ostream& out, std::ostream& err);
int Backups(const Request& request, std::ostream& out, std::ostream& err);
int Restore(const Request& request, std::ostream& out, std::ostream& err);
int Places(const Request& request, std::ostream& out, std::ostream& err);

// The command table (cli/arguments.h: Commands()); `options` and `operands` are what the usage
// shows after the name.
constexpr Command kCommands[] = {
    {"show", "[--json]", text::kFileOperand, text::kShowWhat, Operands::kFile, 0, Show},
    {"set", "[--json] [--no-backup] [--as-typed [--yes]]", text::kFieldsOperand, text::kSetWhat,
     Operands::kFileAndFields, kTakesNoBackup | kTakesAsTyped | kTakesYes, Set},
    {"fill", "[--json] [--no-backup] [--yes]", text::kFileOperand, text::kFillWhat, Operands::kFile,
     kTakesNoBackup | kTakesYes, Fill},
    {"backups", "[--json]", text::kFileOperand, text::kBackupsWhat, Operands::kFile, 0, Backups},
    {"restore", "[--json]", text::kBackupOperand, text::kRestoreWhat, Operands::kFileAndBackup, 0,
     Restore},
    {"places", "[--json]", "", text::kPlacesWhat, Operands::kNone, 0, Places},
};

constexpr OptionHelp kOptions[] = {
    {kJson, text::kJsonWhat},
    {kNoBackup, text::kNoBackupWhat},
    {kAsTyped, text::kAsTypedWhat},
    {kYes, text::kYesWhat},
    {kHelp, text::kHelpWhat},
    {kVersion, text::kVersionWhat},
    {kEndOfOptions, text::kEndOfOptionsWhat},
};

// Why FILE's backups cannot be listed: the folder that cannot be read.
void Unreadable(const Request& request, const std::string& folder, std::ostream& err) {
    err << "pelko-cli: " << request.file << ": " << Shown(request.tr, OrdnerFehlt(folder)) << '\n';
}

// The backups of `savegame`, newest first; nothing, with the reason on `err`, when the folder
// cannot be read.
std::optional<std::vector<Sicherung>> BackupsOf(FolderLayer& files, const std::string& savegame,
                                                const Request& request, std::ostream& err) {
    const std::string folder = SicherungsOrdner();
    auto backups = SicherungenVon(files, folder, savegame);
    if (!backups) {
        Unreadable(request, folder, err);
    }
    return backups;
}

// A whole number from 0 to kMaxValue in decimal digits, blanks around it allowed.
std::optional<int> StrictNumber(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const auto value = WholeNumber(text.substr(first, last - first + 1), kMaxValue);
    return value ? std::optional(static_cast<int>(*value)) : std::nullopt;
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
                        {FieldName(assignment.field, request.tr), assignment.text,
                         std::to_string(kMaxValue)});
            return false;
        }
        if (assignment.field == kCapacityField) {
            capacity = *value;
        }
    }
    const double limit = Kapazitaetsregel(capacity ? *capacity : TextValue(view.capacity())).wert;
    for (const auto& assignment : request.assignments) {
        const int value = *StrictNumber(assignment.text);
        if (assignment.field != kCapacityField && UeberKapazitaet(value, limit)) {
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

// Puts the backup back that the request names; the exit status.
int PutBack(Editor& editor, const HeadlessView& view, const Request& request, std::ostream& err) {
    // FILE is the player's pick, as the file browser's is in the window.
    const std::string target =
        SpielstandZumZurueckholen(editor, request.file).value_or(request.file);
    const auto backups = BackupsOf(editor.files, target, request, err);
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
    switch (HoleSicherungZurueck(editor, target, *backup)) {
        case RestoreOutcome::Loaded:
            return kOk;
        case RestoreOutcome::NotLoadable:
        case RestoreOutcome::NotConfirmed:
            err << "pelko-cli: " << request.file << ": " << Shown(request.tr, view.statusMessage)
                << '\n';
            return kReplacedButUnusable;
        case RestoreOutcome::Unchanged:
            break;
    }
    err << "pelko-cli: " << request.file << ": " << Shown(request.tr, view.statusMessage) << '\n';
    return kFileUnusable;
}

// The editor on a headless view with FILE loaded as a double-click would load it: where every
// command on a savegame starts.
struct Session {
    explicit Session(const Request& request, std::ostream& err) {
        editor.backups.enabled = request.backup;
        Form_Load(editor);
        loaded = OeffneSpielstand(editor, request.file);
        // Whatever the command does, the player hears that the savegame may be a mix.
        if (!editor.interruptedRestore.empty()) {
            err << "pelko-cli: " << request.file << ": "
                << Shown(request.tr, editor.interruptedRestore) << '\n';
        }
    }

    HeadlessView view;
    NativeFileLayer files;
    Editor editor{view, files, files};
    bool loaded = false;
};

int Unusable(const Request& request, const Session& session, std::ostream& err) {
    err << "pelko-cli: " << request.file << ": " << Shown(request.tr, session.view.statusMessage)
        << '\n';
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
        case SaveOutcome::PartlyWritten:
            err << "pelko-cli: " << request.file << ": "
                << Shown(request.tr, session.view.statusMessage) << '\n';
            return kReplacedButUnusable;
        case SaveOutcome::Changed:
        case SaveOutcome::Refused:
            break;
    }
    if (!session.view.questions.empty() && !session.view.answer) {
        // The save would cut goods to the capacity; without --yes nobody here says yes to that.
        err << "pelko-cli: " << request.file << ": "
            << pelko::text::Filled(request.tr(text::kAnsweredNo),
                                   {Shown(request.tr, session.view.questionMessages.back())})
            << '\n';
        return kBadValue;
    }
    return Unusable(request, session, err);
}

// Save(), with the question whether goods may be cut answered as --yes says.
int SaveAnswering(const Request& request, Session& session, std::ostream& err) {
    session.view.answer = request.yes;
    const int saved = Save(request, session, err);
    if (saved == kOk && !session.view.questions.empty()) {
        // Goods were cut: a script's log keeps what it agreed to.
        err << "pelko-cli: " << request.file << ": "
            << pelko::text::Filled(request.tr(text::kAnsweredYes),
                                   {Shown(request.tr, session.view.questionMessages.back())})
            << '\n';
    }
    return saved;
}

int Show(const Request& request, std::ostream& out, std::ostream& err) {
    Session session(request, err);
    return session.loaded ? Print(request, session, out, err) : Unusable(request, session, err);
}

int Set(const Request& request, std::ostream& out, std::ostream& err) {
    Session session(request, err);
    if (!session.loaded) {
        return Unusable(request, session, err);
    }
    if (!Apply(request, session.view, err)) {
        return kBadValue;
    }
    const int saved = SaveAnswering(request, session, err);
    return saved == kOk ? Print(request, session, out, err) : saved;
}

int Fill(const Request& request, std::ostream& out, std::ostream& err) {
    Session session(request, err);
    if (!session.loaded) {
        return Unusable(request, session, err);
    }
    Command2_Click(session.editor);
    const int saved = SaveAnswering(request, session, err);
    return saved == kOk ? Print(request, session, out, err) : saved;
}

int Restore(const Request& request, std::ostream& out, std::ostream& err) {
    // Also for a savegame that no longer loads: that is what backups are for.
    Session session(request, err);
    const int status = PutBack(session.editor, session.view, request, err);
    return status == kOk ? Print(request, session, out, err) : status;
}

int Backups(const Request& request, std::ostream& out, std::ostream& err) {
    NativeFileLayer files;
    const std::string folder = SicherungsOrdner();
    const auto rows = Sicherungsliste(files, files, folder, request.file, request.tr);
    if (!rows) {
        Unreadable(request, folder, err);
        return Finish(out, err, request.tr, kFileUnusable);
    }
    PrintBackups(out, *rows, request.json, request.tr);
    return Finish(out, err, request.tr);
}

int Places(const Request& request, std::ostream& out, std::ostream& err) {
    PrintPlaces(out, places::ListPlaces(), request.json, request.tr);
    return Finish(out, err, request.tr);
}

}  // namespace

std::span<const Command> Commands() {
    return kCommands;
}

std::span<const OptionHelp> Options() {
    return kOptions;
}

}  // namespace pelko::cli
