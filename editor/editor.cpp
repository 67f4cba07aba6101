#include "editor/editor.h"

#include "rules/rules.h"

namespace pelko {

Editor::Editor(EditorView& editorView, FileLayer& fileLayer) : EditorCore(editorView, fileLayer) {
    view.setQuantityChangeHandler([this](int index) { Text1_Change(*this, index); });
}

}  // namespace pelko
