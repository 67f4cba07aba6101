#include "editor/editor.h"

#include "rules/rules.h"

namespace pelko {

Editor::Editor(EditorView& view, FileLayer& files) : EditorCore(view, files) {
    view.setQuantityChangeHandler([this](int index) { Text1_Change(*this, index); });
}

}  // namespace pelko
