#pragma once
// The editor state that the main window owns for its whole life, and the small handlers of the
// window that only set it up. Loading, saving and the value rules work on it through its view
// and its file layer; they keep no state of their own. The Editor that connects the change
// handling of the quantity fields to the value rules is in editor/editor.h.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"
#include "core/content_hash.h"
#include "core/editor_view.h"
#include "core/file_layer.h"
#include "core/goods.h"

namespace pelko {

// A correction the value rules made while a savegame is loaded, so that the status can say
// what was changed and why, beside the beep.
struct Korrektur {
    enum class Art {
        KapazitaetHoechstens,  // the capacity above 65535 became 65535
        KapazitaetUnterEins,   // the capacity below 1 became 0
        Hoechstens,            // a quantity above the capacity became the capacity
        Mindestens,            // a negative quantity became 0
        NurZiffern,            // a quantity's text held more than a number ("abc", "12abc")
    };
    Art art;
    int feld = kCapacityField;  // display index of the quantity, or the capacity
    double wert = 0;            // what the value became
};

// The texts of the 28 value fields: the capacity field and the quantity fields by display index.
struct Felder {
    std::string kapazitaet;
    std::array<std::string, kGoodsCount> mengen;
    bool operator==(const Felder&) const = default;
};

Felder FelderVon(const EditorView& view);

struct EditorState {
    bool Geladen = false;  // a savegame is loaded and open for saving
    std::int64_t DateiLen = 0;
    std::string SavDatei;     // full path of the savegame
    std::string WerteString;  // the 56-byte record, as read and then as encoded by saving
    std::int64_t nPos = 0;    // 1-based position of the record in the savegame
    std::string cTitel;       // the title's raw bytes
    bool First = true;        // the next change handling shows no not-saved notice

    // What the file held when it was loaded or last saved. Saving writes only into that same,
    // unchanged file, so that a game state saved over it in the meantime is never damaged.
    FileStamp diskStamp;
    std::string diskRecord;
    // The whole content then: a game's save in the same second as the load, of the same size,
    // leaves the stamp as it was on file systems with coarse times, but not the content.
    ContentHash diskHash;
    bool diskHashUnknown = true;
    // Our own write changed the file, and its time or its record could not be read again
    // afterwards: the next save checks what is still known.
    bool diskTimeUnknown = false;
    bool diskRecordUnknown = false;

    // The corrections of the change handling that runs now, the nested ones it set off
    // included, and how deep change handlings are nested at the moment: the outermost one
    // says what they corrected.
    std::vector<Korrektur> Korrekturen;
    int Verschachtelung = 0;
    // The fields as the last load or save left them: a field whose text differs now holds an
    // edit of the player's, which reloading keeps.
    Felder geladeneFelder;
};

// The view, the file layer (the savegame held open, and files by their paths) and the state,
// without the change handling: what the value rules work on.
class EditorCore {
public:
    EditorCore(EditorView& editorView, SavegameFile& savegameFile, FolderLayer& folderLayer)
        : view(editorView), savegame(savegameFile), files(folderLayer) {}
    EditorCore(const EditorCore&) = delete;
    EditorCore& operator=(const EditorCore&) = delete;

    EditorView& view;
    SavegameFile& savegame;
    FolderLayer& files;
    EditorState state;
};

// The editor state's own handlers; pelko::core where the window has handlers of the same name.
inline namespace core {

// Sets the status label's caption and colour and draws it at once.
void ShowStatus(EditorView& view, const Message& message, std::uint32_t colour);

// Start values: empties the 27 quantity fields (the rules turn every value field into " 0"),
// sets their typing limit to 6 and resets the variables.
void Form_Load(EditorCore& editor);

// Shows the file browser; the next change handling shows no not-saved notice.
void laden_Click(EditorCore& editor);

// Blanks the status label.
void Timer1_Timer(EditorCore& editor);

}  // namespace core
}  // namespace pelko
