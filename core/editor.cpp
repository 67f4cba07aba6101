#include "core/editor.h"

#include "core/backups.h"
#include "core/goods.h"
#include "rules/rules.h"

namespace pelko {

Editor::Editor(EditorView& view, FileLayer& files) : view(view), files(files) {
    view.setQuantityChangeHandler([this](int index) { Text1_Change(*this, index); });
}

std::string Editor::backupFolder() const {
    return backups.folder.empty() ? BackupFolder() : backups.folder;
}

void ShowStatus(EditorView& view, std::string_view text, std::uint32_t colour) {
    view.setStatus(text);
    view.setStatusColour(colour);
    view.repaintStatus();
}

void Form_Load(Editor& editor) {
    for (int i = 0; i < kGoodsCount; ++i) {
        editor.view.setQuantity(i, "");
        editor.view.setQuantityMaxLength(i, 6);
    }
    EditorState& s = editor.state;
    s.Geladen = false;
    s.SavDatei.clear();
    s.DateiLen = 0;
    s.Pos1 = 0;
    s.First = true;
}

void laden_Click(Editor& editor) {
    editor.view.setBrowserVisible(true);
    editor.state.First = true;
}

void Timer1_Timer(Editor& editor) {
    ShowStatus(editor.view, "", kRed);
}

}  // namespace pelko
