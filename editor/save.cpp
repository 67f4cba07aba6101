#include "editor/save.h"

#include "core/codec.h"
#include "core/content_hash.h"
#include "core/goods.h"
#include "core/headless_view.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/platform.h"
#include "core/record.h"
#include "core/title.h"
#include "editor/backup_store.h"
#include "editor/on_disk.h"
#include "rules/rules.h"

namespace pelko {
inline namespace editor {
namespace {

// After a failed write the record on disk may hold anything of the old and the new bytes:
// remember what it holds now, so that saving again is possible once the cause is gone. What
// cannot be read again stays unknown; the identity and size of the file, which our own write
// in place never changes, are still checked.
void RememberDisk(Editor& editor) {
    EditorState& s = editor.state;
    SavegameFile& savegame = editor.savegame;
    const auto open = savegame.openStamp();
    s.diskTimeUnknown = !open;
    if (open) {
        s.diskStamp = *open;
    }
    const auto onDisk = savegame.seek(s.nPos) ? savegame.read(kRecordSize) : std::nullopt;
    s.diskRecordUnknown = !onDisk;
    if (onDisk) {
        s.diskRecord = AsChars(*onDisk);
    }
    const auto inhalt = open ? HashOfOpen(savegame, open->size) : std::nullopt;
    s.diskHashUnknown = !inhalt;
    if (inhalt) {
        s.diskHash = *inhalt;
    }
}

// The open file read whole: whether it holds what was loaded or last saved, and if so the hash
// it will have once the record is written.
struct Content {
    OnDisk disk = OnDisk::Unreadable;
    ContentHash written;
};

Content CheckContent(Editor& editor) {
    const EditorState& s = editor.state;
    const auto hashes =
        HashesOfOpen(editor.savegame, s.diskStamp.size, s.nPos - 1, AsBytes(s.WerteString));
    if (!hashes) {
        return {};
    }
    if (hashes->now != s.diskHash) {
        return {OnDisk::Changed, {}};
    }
    return {OnDisk::Unchanged, hashes->replaced};
}

}  // namespace

bool speichern_Click(Editor& editor) {
    return Speichern(editor) == SaveOutcome::Saved;
}

std::string SatzMitFeldern(std::string record, const EditorView& view) {
    Feldwerte werte;
    werte.kapazitaet = TextValue(view.capacity());
    for (int i = 0; i < kGoodsCount; ++i) {
        werte.waren[static_cast<std::size_t>(i)] = TextValue(view.quantity(i));
    }
    WerteInSatz(record, werte);
    return record;
}

namespace {

// One save under way: what its steps share, and how each kind of refusal ends it.
struct Speichervorgang {
    Editor& editor;
    std::string folder;
    std::string full;
    Sperre sperre;
    std::optional<Gesichert> made;

    // Refused: the savegame stays as it is, and so do the fields on screen.
    SaveOutcome refuse(const Message& reason) const {
        ShowStatus(editor.view, reason, kRed);
        return SaveOutcome::Refused;
    }
    // The game has saved since: the player is to load it again.
    SaveOutcome refuseChanged() const {
        ShowStatus(editor.view, text::kChangedOnDisk, kRed);
        return SaveOutcome::Changed;
    }
    SaveOutcome refuseFor(OnDisk disk) const {
        return disk == OnDisk::Unreadable ? refuse(text::kWriteFailed) : refuseChanged();
    }
    // Nothing is written after all: the backup made for this save goes again, so that refused
    // saves leave no copies behind.
    SaveOutcome refuseUnwritten(const Message& reason, SaveOutcome outcome) const {
        editor.savegame.closeWriting();
        if (made && made->neu) {
            EntferneSicherung(editor.files, made->sicherung);
        }
        ShowStatus(editor.view, reason, kRed);
        return outcome;
    }
    SaveOutcome refuseUnwritten(OnDisk disk) const {
        return disk == OnDisk::Unreadable
                   ? refuseUnwritten(text::kWriteFailed, SaveOutcome::Refused)
                   : refuseUnwritten(text::kChangedOnDisk, SaveOutcome::Changed);
    }
};

// Ask: a capacity that cuts goods ("1.000", a thousand as Germans write it, reads as 1) is said
// first, also when the rules have cut them on screen already, since the savegame still holds
// them. "&Nein" leaves the fields as they are, and the status says that nothing was saved.
bool FrageNachKuerzung(Editor& editor) {
    const EditorState& s = editor.state;
    const std::string_view held = s.diskRecordUnknown ? std::string_view() : s.diskRecord;
    const Kuerzung cut = WasGekuerztWuerde(editor.view, held);
    if (cut.waren == 0) {
        return true;
    }
    const Message question(
        cut.waren == 1 ? text::kCutOne : text::kCut,
        {Verbatim(NumberText(cut.kapazitaet).substr(1)), NumberArgument(cut.waren)});
    if (editor.view.ask(question, text::kCutTitle)) {
        return true;
    }
    ShowStatus(editor.view, text::kCutDeclined, kRed);
    return false;
}

// Check and lock: whether the file may be written at all comes first, since that is the reason
// the player can act on, and no backup is made for a save that cannot happen (twenty refused
// saves must not push the history out). Then no other Pelko, of any user, writes into this
// savegame until this save is done (no lock keeps the game from it meanwhile), and the savegame
// is still what was loaded or last saved. Nothing when the save may go on.
std::optional<SaveOutcome> PruefeUndSperre(Speichervorgang& save) {
    Editor& editor = save.editor;
    EditorState& s = editor.state;
    FolderLayer& files = editor.files;
    // (A savegame that is gone is no read-only one: the checks below say that it changed.)
    if (!files.writable(s.SavDatei) && files.length(s.SavDatei)) {
        return save.refuse(text::kReadOnly);
    }
    if (save.folder.empty() && editor.backups.enabled) {
        return save.refuse(Message(text::kNoDataFolderNotSaved, {Verbatim(ProgramDataVariable())}));
    }
    // Without a backup, a save needs nothing of the backup folder but the lock, and goes on
    // without it where none can be had there.
    if (auto refusal =
            SperreOderGrund(save.sperre, files, save.folder, save.full, editor.backups.lockWaitMs,
                            editor.backups.enabled, text::kBusyNotSaved, text::kNoBackupNotSaved)) {
        return save.refuse(*refusal);
    }
    if (const OnDisk disk = PruefeSpielstand(editor, false); disk != OnDisk::Unchanged) {
        return save.refuseFor(disk);
    }
    if (s.diskHashUnknown) {
        // A write failed before and the file could not be read whole since: take it as it is.
        const auto inhalt = HashOfOpen(editor.savegame, s.diskStamp.size);
        if (!inhalt) {
            return save.refuse(text::kWriteFailed);
        }
        s.diskHash = *inhalt;
        s.diskHashUnknown = false;
    }
    return std::nullopt;
}

// Back up: the savegame as it is on disk, copied before every write through the very file that
// was just checked, so that each save can be undone. A state the newest backup holds already
// is not copied again. Without backups, a backup that is the savegame's own file (left by a
// restore that was ended before it replaced the savegame) still gets a copy of its own first.
bool SichereVorDemSchreiben(Speichervorgang& save) {
    Editor& editor = save.editor;
    const EditorState& s = editor.state;
    FolderLayer& files = editor.files;
    if (!editor.backups.enabled) {
        if (!save.sperre.inFolder || files.replaceable(save.full)) {
            return true;  // one name: no backup shares the savegame's file
        }
        const auto backups = SicherungenVon(files, save.folder, save.full);
        const auto stamp = editor.savegame.openStamp();
        return !backups || !stamp || TrenneVomSpielstand(files, *backups, *stamp);
    }
    save.made = SichereOffenenSpielstand(
        editor.savegame, files, save.folder, s.SavDatei, TitleText(s.cTitel), Anlass::Speichern,
        s.diskHash, s.diskRecordUnknown ? std::nullopt : std::optional(s.diskRecord),
        editor.backupTime());
    return save.made.has_value();
}

// Write: the game may have saved while the backup was made, over the file or in place of it, so
// the savegame is looked at again with the file open for writing, right before the write: at
// its content too, which a save within the same second of the same size leaves the stamp
// unchanged. Then the 56 bytes; a write that failed may have put part of them in.
SaveOutcome Schreibe(Speichervorgang& save, ContentHash& written) {
    Editor& editor = save.editor;
    EditorState& s = editor.state;
    SavegameFile& savegame = editor.savegame;
    switch (savegame.openForWriting()) {
        case WriteAccess::Granted:
            break;
        case WriteAccess::OtherFile:
            return save.refuseUnwritten(OnDisk::Changed);
        case WriteAccess::ReadOnly:
            return save.refuseUnwritten(text::kReadOnly, SaveOutcome::Refused);
        case WriteAccess::Failed:
            return save.refuseUnwritten(OnDisk::Unreadable);
    }
    if (const OnDisk disk = PruefeSpielstand(editor, false); disk != OnDisk::Unchanged) {
        return save.refuseUnwritten(disk);
    }
    const Content content = CheckContent(editor);
    if (content.disk != OnDisk::Unchanged) {
        return save.refuseUnwritten(content.disk);
    }
    if (!savegame.seek(s.nPos)) {
        savegame.closeWriting();
        return save.refuse(text::kWriteFailed);
    }
    if (!savegame.write(AsBytes(s.WerteString))) {
        // Part of the record may be written: the backup holds the state before, and stays.
        savegame.closeWriting();
        RememberDisk(editor);
        ShowStatus(editor.view,
                   save.made
                       ? Message(text::kWritePartly, {MomentArgument(save.made->sicherung.timeMs)})
                       : Message(text::kWritePartlyNoBackup),
                   kRed);
        return SaveOutcome::PartlyWritten;
    }
    written = content.written;
    return SaveOutcome::Saved;
}

// Confirm: the flush, and what the savegame holds now, so that the next save and the window's
// watch know it; the file replaced while it was written means the record went into a file that
// the game has put aside. Saved or NotConfirmed when the record stays in the savegame.
SaveOutcome Bestaetige(Speichervorgang& save, const ContentHash& inhalt) {
    Editor& editor = save.editor;
    EditorState& s = editor.state;
    SavegameFile& savegame = editor.savegame;
    const bool confirmed = savegame.flush();
    savegame.closeWriting();
    // The write changed the file's time. Should it not be readable now, the next save still
    // knows the file by its identity, its size and the record just written.
    const auto written = savegame.openStamp();
    s.diskTimeUnknown = !written;
    if (written) {
        s.diskStamp = *written;
    }
    s.diskRecord = s.WerteString;
    s.diskRecordUnknown = false;
    s.diskHash = inhalt;
    s.diskHashUnknown = false;
    const auto atPath = editor.files.stamp(s.SavDatei);
    if (!atPath || (written && !atPath->sameFile(*written))) {
        return save.refuseChanged();
    }
    // What the savegame holds now: edits from here on are the ones a reload keeps.
    s.geladeneFelder = FelderVon(editor.view);
    return confirmed ? SaveOutcome::Saved : SaveOutcome::NotConfirmed;
}

}  // namespace

SaveOutcome Speichern(Editor& editor) {
    EditorState& s = editor.state;
    EditorView& view = editor.view;
    view.setBrowserVisible(false);
    if (!s.Geladen) {
        view.messageBox(text::kNoFile, text::kAttention, kCritical);
        return SaveOutcome::Refused;
    }
    if (!FrageNachKuerzung(editor)) {
        return SaveOutcome::Refused;
    }
    PruefeWerte(editor);
    s.WerteString = SatzMitFeldern(s.WerteString, view);

    const auto full = editor.files.fullPath(s.SavDatei);
    Speichervorgang save{editor, editor.backupFolder(), full.value_or(""), {}, {}};
    if (!full) {
        return save.refuse(text::kWriteFailed);
    }
    if (const auto refused = PruefeUndSperre(save)) {
        return *refused;
    }
    if (!SichereVorDemSchreiben(save)) {
        return save.refuse(Message(text::kNoBackupNotSaved, {PathArgument(save.folder)}));
    }
    ContentHash inhalt;
    if (const SaveOutcome written = Schreibe(save, inhalt); written != SaveOutcome::Saved) {
        return written;
    }
    const SaveOutcome outcome = Bestaetige(save, inhalt);
    if (outcome == SaveOutcome::Changed) {
        return outcome;
    }
    // Prune, and clear what a Pelko ended in the middle of a save or restore of this savegame
    // left behind.
    if (save.made) {
        Ausduennen(editor.files, save.folder, s.SavDatei, {save.made->sicherung.path});
    }
    RaeumeAuf(editor.files, save.folder, s.SavDatei);
    // Tell: the file holds the new values; whether they stay, the disk may not have said.
    ShowStatus(view, outcome == SaveOutcome::Saved ? text::kSaved : text::kSavedNotConfirmed, kRed);
    return outcome;
}

}  // namespace editor
}  // namespace pelko
