#include "editor/unsaved.h"

#include "core/goods.h"
#include "core/headless_view.h"
#include "editor/save.h"
#include "rules/rules.h"

namespace pelko {
inline namespace editor {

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
    return SatzMitFeldern(s.diskRecord, copy) != s.diskRecord;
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
