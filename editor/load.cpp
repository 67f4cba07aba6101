#include "editor/load.h"

#include "core/goods.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/paths.h"
#include "core/record.h"
#include "core/title.h"
#include "editor/backup_store.h"

namespace pelko {
inline namespace editor {
namespace {

std::string_view Characters(ByteView text, std::int64_t position, std::int64_t count) {
    const auto size = static_cast<std::int64_t>(text.size());
    const std::int64_t first = std::min(position - 1, size);
    return AsChars(text.subspan(static_cast<std::size_t>(first),
                                static_cast<std::size_t>(std::min(count, size - first))));
}

// Back to the start state with no savegame open, and the reason in the status label.
bool Refuse(Editor& editor, const Message& reason) {
    editor.savegame.closeAll();
    EditorState& s = editor.state;
    const bool first = s.First;
    s = EditorState{};
    s.First = first;
    EditorView& view = editor.view;
    view.setPath(text::kNoFile);
    view.setTitle(text::kUnknownTitle);
    // With nothing loaded the rules turn the emptied fields into " 0" silently.
    view.setCapacity("");
    for (int i = 0; i < kGoodsCount; ++i) {
        view.setQuantity(i, "");
    }
    ShowStatus(view, reason, kRed);
    editor.refusal = reason;
    return false;
}

// A restore that wrote into this savegame itself and was ended before it was done left its mark:
// the savegame may be a mix of two states, which the player is told, with the backups that hold
// them. Done after all (the savegame holds the backup's content): the mark goes.
void PruefeZurueckholmarke(Editor& editor) {
    const std::string folder = editor.backupFolder();
    const auto full = folder.empty() ? std::nullopt : editor.files.fullPath(editor.state.SavDatei);
    const auto marke = full ? LiesZurueckholmarke(editor.files, folder, *full) : std::nullopt;
    if (!marke) {
        return;
    }
    if (marke->inhalt == editor.state.diskHash) {
        EntferneZurueckholmarke(editor.files, folder, *full);
        return;
    }
    // Each backup by its date, as the list shows it; by its file name when it is not listed.
    const auto backups = SicherungenVon(editor.files, folder, *full);
    const auto when = [&backups](const std::string& name) {
        if (backups) {
            for (const Sicherung& backup : *backups) {
                if (FileNameOf(backup.path) == name) {
                    return MomentArgument(backup.timeMs);
                }
            }
        }
        return Verbatim(name);
    };
    editor.interruptedRestore =
        Message(text::kRestoreInterrupted, {when(marke->vorher), when(marke->sicherung)});
    ShowStatus(editor.view, editor.interruptedRestore, kRed);
}

}  // namespace

Message BytesRead(std::int64_t bytes) {
    return {text::kBytesRead, {Verbatim(NumberText(static_cast<double>(bytes)))}};
}

void File1_dblClick(Editor& editor) {
    OeffneSpielstand(editor,
                     JoinPath(editor.view.browserDirectory(), editor.view.browserFileName()));
}

bool OeffneSpielstand(Editor& editor, std::string_view path) {
    editor.savegame.closeAll();
    editor.view.setPath(path);
    ShowStatus(editor.view, text::kLoading, kRed);
    return LadeSpielstand(editor);
}

namespace {

// Reads the open savegame whole and copies its title and record out, with what the next save
// checks against; the reason when it is no savegame Pelko can edit.
std::optional<Message> Durchsuche(Editor& editor) {
    EditorState& s = editor.state;
    SavegameFile& savegame = editor.savegame;
    // The file as it was before it was searched: should the game write while the search runs,
    // the record's position could come from a mix of two states.
    const auto before = savegame.openStamp();
    const auto content = before ? savegame.read(s.DateiLen) : std::nullopt;
    if (!content) {
        return text::kCannotRead;
    }
    // The whole savegame, only while it is searched: the title and the record are copied out.
    const ByteView DateiInhalt = *content;
    s.DateiLen = static_cast<std::int64_t>(DateiInhalt.size());
    ShowStatus(editor.view, BytesRead(s.DateiLen), kRed);

    const std::int64_t marker = FindMarker(DateiInhalt);
    const std::int64_t recordPosition = RecordPosition(marker);
    s.cTitel = Characters(DateiInhalt, kTitlePosition, kTitleLength);
    s.WerteString = Characters(DateiInhalt, recordPosition, kRecordSize);
    const ContentHash inhalt = HashOf(DateiInhalt);
    // The content may be the file itself, mapped: only now, with the title and the record
    // copied out, can the file tell whether it stayed as it was while it was searched. The
    // content is not looked at again.
    const auto stamp = savegame.openStamp();
    if (!stamp) {
        return text::kCannotRead;
    }
    if (stamp->size != s.DateiLen || *stamp != *before) {
        return text::kChangedWhileReading;
    }
    if (marker == 0) {
        return text::kNoStorehouse;
    }
    if (!HoldsRecord(recordPosition, s.DateiLen)) {
        return text::kTooShort;
    }
    s.nPos = recordPosition;
    s.diskRecord = s.WerteString;
    s.diskStamp = *stamp;
    s.diskTimeUnknown = false;
    s.diskRecordUnknown = false;
    s.diskHash = inhalt;
    s.diskHashUnknown = false;
    return std::nullopt;
}

// The record's values into the fields, in the record's order, as the game keeps the goods.
void ZeigeWerte(Editor& editor) {
    EditorView& view = editor.view;
    const Werte werte = WerteAusSatz(editor.state.WerteString);
    view.setCapacity(NumberText(werte.kapazitaet));
    for (int slot = 0; slot < kGoodsCount; ++slot) {
        const int display = DisplayOfSlot(slot);
        // Plain digits without the leading blank, so every write is a change that runs the rules.
        view.setQuantity(display,
                         NumberText(werte.waren[static_cast<std::size_t>(display)]).substr(1));
    }
}

}  // namespace

bool LadeSpielstand(Editor& editor) {
    editor.interruptedRestore = {};
    EditorState& s = editor.state;
    EditorView& view = editor.view;
    FolderLayer& files = editor.files;

    s.SavDatei = view.path();
    editor.lastPath = s.SavDatei;
    editor.refusal = {};
    const auto length = files.length(s.SavDatei);
    if (!length) {
        // A folder named where a savegame was meant is there, just not a savegame.
        return Refuse(editor, files.listFolder(s.SavDatei) ? text::kIsFolder : text::kNotFound);
    }
    s.DateiLen = *length;
    view.setBrowserVisible(false);
    if (!editor.savegame.open(s.SavDatei)) {
        return Refuse(editor, text::kCannotOpen);
    }
    if (const auto refusal = Durchsuche(editor)) {
        return Refuse(editor, *refusal);
    }
    view.setTitle(TitleText(s.cTitel));
    ZeigeWerte(editor);
    s.geladeneFelder = FelderVon(view);
    view.setStatusColour(kButtonText);
    view.repaintStatus();
    s.Geladen = true;
    PruefeZurueckholmarke(editor);
    return true;
}

}  // namespace editor
}  // namespace pelko
