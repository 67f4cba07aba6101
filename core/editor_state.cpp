#include "core/editor_state.h"

#include "core/goods.h"

namespace pelko {

Felder FelderVon(const EditorView& view) {
    Felder felder;
    felder.kapazitaet = view.capacity();
    for (int i = 0; i < kGoodsCount; ++i) {
        felder.mengen[static_cast<std::size_t>(i)] = view.quantity(i);
    }
    return felder;
}

inline namespace core {

void ShowStatus(EditorView& view, const Message& message, std::uint32_t colour) {
    view.setStatus(message);
    view.setStatusColour(colour);
    view.repaintStatus();
}

void Form_Load(EditorCore& editor) {
    for (int i = 0; i < kGoodsCount; ++i) {
        editor.view.setQuantity(i, "");
        editor.view.setQuantityMaxLength(i, kTypingLimit);
    }
    EditorState& s = editor.state;
    s.Geladen = false;
    s.SavDatei.clear();
    s.DateiLen = 0;
    s.First = true;
}

void laden_Click(EditorCore& editor) {
    editor.view.setBrowserVisible(true);
    editor.state.First = true;
}

void Timer1_Timer(EditorCore& editor) {
    ShowStatus(editor.view, "", kRed);
}

}  // namespace core
}  // namespace pelko
