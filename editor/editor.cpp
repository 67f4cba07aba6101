#include "editor/editor.h"

#include "editor/backups.h"
#include "rules/rules.h"

namespace pelko {

Editor::Editor(EditorView& view, FileLayer& files) : EditorCore(view, files) {
    view.setQuantityChangeHandler([this](int index) { Text1_Change(*this, index); });
}

std::string Editor::backupFolder() const {
    return backups.folder.empty() ? BackupFolder() : backups.folder;
}

}  // namespace pelko
