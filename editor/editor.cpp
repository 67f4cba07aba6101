#include "editor/editor.h"

#include "editor/backup_store.h"
#include "rules/rules.h"

namespace pelko {

Editor::Editor(EditorView& editorView, FileLayer& fileLayer) : EditorCore(editorView, fileLayer) {
    view.setQuantityChangeHandler([this](int index) { Text1_Change(*this, index); });
}

std::string Editor::backupFolder() const {
    return backups.folder.empty() ? BackupFolder() : backups.folder;
}

std::int64_t Editor::backupTime() const {
    return backups.clock ? backups.clock() : NowMs();
}

}  // namespace pelko
