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

void Encode(std::string& record, int character, double value) {
    record.replace(static_cast<std::size_t>(character - 1), 2, DezAsc(value));
}

// The capacity first, then the quantities in display order, each into its slot.
void EncodeFields(const EditorView& view, std::string& record) {
    double Wert = TextValue(view.capacity());
    Encode(record, kCapacityCharacter, Wert);
    for (int i = 0; i < kGoodsCount; ++i) {
        Wert = TextValue(view.quantity(i));
        Encode(record, SlotCharacter(SlotOfDisplay(i)), Wert);
    }
}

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

SaveOutcome Speichern(Editor& editor) {
    EditorState& s = editor.state;
    EditorView& view = editor.view;
    SavegameFile& savegame = editor.savegame;
    FolderLayer& files = editor.files;

    view.setBrowserVisible(false);
    if (!s.Geladen) {
        view.messageBox(text::kNoFile, text::kAttention, kCritical);
        return SaveOutcome::Refused;
    }
    // A capacity that cuts goods ("1.000", a thousand as Germans write it, reads as 1): the
    // player says so first, also when the rules have cut them on screen already, since the
    // savegame still holds them. "&Nein" leaves the fields as they are, and the status says that
    // nothing was saved.
    const std::string_view held = s.diskRecordUnknown ? std::string_view() : s.diskRecord;
    if (const Kuerzung cut = WasGekuerztWuerde(view, held); cut.waren > 0) {
        const Message question(
            cut.waren == 1 ? text::kCutOne : text::kCut,
            {Verbatim(NumberText(cut.kapazitaet).substr(1)), NumberArgument(cut.waren)});
        if (!view.ask(question, text::kCutTitle)) {
            ShowStatus(view, text::kCutDeclined, kRed);
            return SaveOutcome::Refused;
        }
    }
    PruefeWerte(editor);

    EncodeFields(view, s.WerteString);

    // Refused: the savegame stays as it is, and so do the fields on screen.
    const auto refuse = [&](const Message& reason) {
        ShowStatus(view, reason, kRed);
        return SaveOutcome::Refused;
    };
    // The game has saved since: the player is to load it again.
    const auto refuseChanged = [&] {
        ShowStatus(view, text::kChangedOnDisk, kRed);
        return SaveOutcome::Changed;
    };
    const auto refuseFor = [&](OnDisk disk) {
        return disk == OnDisk::Unreadable ? refuse(text::kWriteFailed) : refuseChanged();
    };
    // No other Pelko, of any user, writes into this savegame until this save is done; no lock
    // keeps the game from it meanwhile.
    const std::string folder = editor.backupFolder();
    const auto full = files.fullPath(s.SavDatei);
    if (!full) {
        return refuse(text::kWriteFailed);
    }
    // Whether the file may be written at all, first: that is the reason the player can act on,
    // and no backup is made for a save that cannot happen (twenty refused saves must not push
    // the history out).
    // (A savegame that is gone is no read-only one: the checks below say that it changed.)
    if (!files.writable(s.SavDatei) && files.length(s.SavDatei)) {
        return refuse(text::kReadOnly);
    }
    if (folder.empty() && editor.backups.enabled) {
        return refuse(Message(text::kNoDataFolderNotSaved, {Verbatim(ProgramDataVariable())}));
    }
    const Sperre lock = SperreSpielstand(files, folder, *full, editor.backups.lockWaitMs);
    if (lock.busy) {
        return refuse(text::kBusyNotSaved);
    }
    // Without a backup, a save needs nothing of the backup folder but the lock, and goes on
    // without it where none can be had there.
    if (!lock.inFolder && editor.backups.enabled) {
        return refuse(Message(text::kNoBackupNotSaved, {PathArgument(folder)}));
    }
    if (const OnDisk disk = PruefeSpielstand(editor, false); disk != OnDisk::Unchanged) {
        return refuseFor(disk);
    }
    if (s.diskHashUnknown) {
        // A write failed before and the file could not be read whole since: take it as it is.
        const auto inhalt = HashOfOpen(savegame, s.diskStamp.size);
        if (!inhalt) {
            return refuse(text::kWriteFailed);
        }
        s.diskHash = *inhalt;
        s.diskHashUnknown = false;
    }
    // The savegame as it is on disk, copied before every write, so that each save can be
    // undone; through the very file that was just checked. A state the newest backup holds
    // already is not copied again.
    std::optional<Gesichert> made;
    if (!editor.backups.enabled && lock.inFolder && !files.replaceable(*full)) {
        // A restore ended before it replaced the savegame may have left a backup that is the
        // savegame's own file: the write must not change that backup too. (One name, no such
        // backup: the check costs a save without backups nothing.)
        const auto backups = SicherungenVon(files, folder, *full);
        const auto stamp = savegame.openStamp();
        if (backups && stamp && !TrenneVomSpielstand(files, *backups, *stamp)) {
            return refuse(Message(text::kNoBackupNotSaved, {PathArgument(folder)}));
        }
    }
    if (editor.backups.enabled) {
        made = SichereOffenenSpielstand(
            savegame, files, folder, s.SavDatei, TitleText(s.cTitel), Anlass::Speichern, s.diskHash,
            s.diskRecordUnknown ? std::nullopt : std::optional(s.diskRecord), editor.backupTime());
        if (!made) {
            return refuse(Message(text::kNoBackupNotSaved, {PathArgument(folder)}));
        }
    }
    // Nothing is written after all: the backup made for this save goes again, so that refused
    // saves leave no copies behind.
    const auto refuseUnwritten = [&](OnDisk disk) {
        savegame.closeWriting();
        if (made && made->neu) {
            EntferneSicherung(files, made->sicherung);
        }
        return refuseFor(disk);
    };
    // The game may have saved while the backup was made, over the file or in place of it:
    // look again, with the file now open for writing, right before writing: at the content
    // too, which a save within the same second of the same size leaves the stamp unchanged.
    switch (savegame.openForWriting()) {
        case WriteAccess::Granted:
            break;
        case WriteAccess::OtherFile:
            return refuseUnwritten(OnDisk::Changed);
        case WriteAccess::ReadOnly:
            savegame.closeWriting();
            if (made && made->neu) {
                EntferneSicherung(files, made->sicherung);
            }
            return refuse(text::kReadOnly);
        case WriteAccess::Failed:
            return refuseUnwritten(OnDisk::Unreadable);
    }
    if (const OnDisk disk = PruefeSpielstand(editor, false); disk != OnDisk::Unchanged) {
        return refuseUnwritten(disk);
    }
    const Content content = CheckContent(editor);
    if (content.disk != OnDisk::Unchanged) {
        return refuseUnwritten(content.disk);
    }
    if (!savegame.seek(s.nPos)) {
        savegame.closeWriting();
        return refuse(text::kWriteFailed);
    }
    if (!savegame.write(AsBytes(s.WerteString))) {
        // Part of the record may be written: the backup holds the state before, and stays.
        savegame.closeWriting();
        RememberDisk(editor);
        ShowStatus(view,
                   made ? Message(text::kWritePartly, {MomentArgument(made->sicherung.timeMs)})
                        : Message(text::kWritePartlyNoBackup),
                   kRed);
        return SaveOutcome::PartlyWritten;
    }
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
    s.diskHash = content.written;
    s.diskHashUnknown = false;
    // Replaced while it was written: the record went into a file that the game has put aside.
    const auto atPath = files.stamp(s.SavDatei);
    if (!atPath || (written && !atPath->sameFile(*written))) {
        return refuseChanged();
    }
    // What the savegame holds now: edits from here on are the ones a reload keeps.
    s.geladeneFelder = FelderVon(view);
    if (made) {
        Ausduennen(files, folder, s.SavDatei, {made->sicherung.path});
    }
    // What a Pelko ended in the middle of a save or restore of this savegame left behind.
    RaeumeAuf(files, folder, s.SavDatei);
    // The file holds the new values; whether they stay, the disk did not say.
    if (!confirmed) {
        ShowStatus(view, text::kSavedNotConfirmed, kRed);
        return SaveOutcome::NotConfirmed;
    }
    ShowStatus(view, text::kSaved, kRed);
    return SaveOutcome::Saved;
}

bool UngespeicherteAenderungen(const Editor& editor) {
    const EditorState& s = editor.state;
    if (!s.Geladen) {
        return false;
    }
    // The rules run on a copy of the fields, as they would run before a save. Nothing is
    // loaded in the copy's editor, so they beep at nothing; they never touch its files.
    HeadlessView copy;
    copy.capacityText = editor.view.capacity();
    for (int i = 0; i < kGoodsCount; ++i) {
        copy.quantities[static_cast<std::size_t>(i)] = editor.view.quantity(i);
    }
    Editor check(copy, editor.savegame, editor.files);
    PruefeWerte(check);

    // `WerteString` is no guide: a save that failed has already encoded the fields into it.
    std::string record = s.diskRecord;
    EncodeFields(copy, record);
    return record != s.diskRecord;
}

bool AenderungenSichern(Editor& editor, const std::function<Antwort()>& frage) {
    if (!UngespeicherteAenderungen(editor)) {
        return true;
    }
    switch (frage()) {
        case Antwort::Ja:
            return speichern_Click(editor);
        case Antwort::Nein:
            return true;
        case Antwort::Abbrechen:
            break;
    }
    return false;
}

}  // namespace editor
}  // namespace pelko
