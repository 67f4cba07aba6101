#include "editor/on_disk.h"

#include "core/content_hash.h"
#include "core/record.h"

namespace pelko {
inline namespace editor {

OnDisk PruefeSpielstand(Editor& editor, bool inhalt) {
    const EditorState& s = editor.state;
    SavegameFile& savegame = editor.savegame;
    const auto atPath = editor.files.stamp(s.SavDatei);
    const auto open = savegame.openStamp();
    if (!open) {
        return OnDisk::Unreadable;
    }
    if (!atPath) {
        return OnDisk::Gone;
    }
    // Another file at its path now: the game has replaced it.
    if (!atPath->sameFile(*open) || !open->sameFile(s.diskStamp) ||
        open->size != s.diskStamp.size) {
        return OnDisk::Changed;
    }
    if (!s.diskTimeUnknown && open->modifiedNs != s.diskStamp.modifiedNs) {
        return OnDisk::Changed;
    }
    if (!savegame.seek(s.nPos)) {
        return OnDisk::Unreadable;
    }
    const auto onDisk = savegame.read(kRecordSize);
    if (!onDisk) {
        return OnDisk::Unreadable;
    }
    if (!s.diskRecordUnknown && AsChars(*onDisk) != s.diskRecord) {
        return OnDisk::Changed;
    }
    if (!inhalt || s.diskHashUnknown) {
        return OnDisk::Unchanged;
    }
    const auto hash = HashOfOpen(savegame, s.diskStamp.size);
    if (!hash) {
        return OnDisk::Unreadable;
    }
    return *hash == s.diskHash ? OnDisk::Unchanged : OnDisk::Changed;
}

}  // namespace editor
}  // namespace pelko
