#include "editor/editor.h"

#include "core/goods.h"
#include "editor/backup_store.h"
#include "rules/rules.h"

namespace pelko {

Editor::Editor(EditorView& editorView, SavegameFile& savegameFile, FolderLayer& folderLayer)
    : EditorCore(editorView, savegameFile, folderLayer) {
    connectRules();
}

void Editor::connectRules() {
    view.setQuantityChangeHandler([this](int index) { Text1_Change(*this, index); });
}

void Editor::zeigeFelder(const Felder& felder) {
    view.setQuantityChangeHandler({});
    view.setCapacity(felder.kapazitaet);
    for (int i = 0; i < kGoodsCount; ++i) {
        view.setQuantity(i, felder.mengen[static_cast<std::size_t>(i)]);
    }
    connectRules();
}

std::string Editor::backupFolder() const {
    return backups.folder.empty() ? SicherungsOrdner() : backups.folder;
}

std::int64_t Editor::backupTime() const {
    return backups.clock ? backups.clock() : JetztMs();
}

}  // namespace pelko
