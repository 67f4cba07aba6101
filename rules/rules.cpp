#include "rules/rules.h"

#include "core/goods.h"
#include "core/messages.h"
#include "core/number_text.h"

namespace pelko {
inline namespace rules {
namespace {

constexpr double kMaxCapacity = 65535;

// Clamps the capacity field; returns whether it was corrected.
bool ClampCapacityAbove(EditorView& view) {
    if (TextValue(view.capacity()) > kMaxCapacity) {
        view.setCapacity(NumberText(kMaxCapacity));
        return true;
    }
    return false;
}

bool ClampCapacityBelow(EditorView& view) {
    if (TextValue(view.capacity()) < 1) {
        view.setCapacity(NumberText(0));
        return true;
    }
    return false;
}

}  // namespace

Kuerzung WasGekuerztWuerde(const EditorView& view) {
    Kuerzung cut;
    const double capacity = TextValue(view.capacity());
    cut.kapazitaet = capacity > kMaxCapacity ? kMaxCapacity : capacity < 1 ? 0 : capacity;
    for (int i = 0; i < kGoodsCount; ++i) {
        cut.waren += TextValue(view.quantity(i)) > cut.kapazitaet ? 1 : 0;
    }
    return cut;
}

void PruefeWerte(EditorCore& editor) {
    EditorView& view = editor.view;
    const auto beepIfLoaded = [&] {
        if (editor.state.Geladen) {
            view.beep();
        }
    };

    view.setBrowserVisible(false);
    if (ClampCapacityAbove(view)) {
        beepIfLoaded();
    }
    if (ClampCapacityBelow(view)) {
        beepIfLoaded();
    }
    const double limit = TextValue(view.capacity());

    for (int i = 0; i < kGoodsCount; ++i) {
        view.setQuantity(i, NumberText(TextValue(view.quantity(i))));
        if (TextValue(view.quantity(i)) < 0) {
            view.setQuantity(i, NumberText(0));
            beepIfLoaded();
        }
        if (TextValue(view.quantity(i)) > limit) {
            view.setQuantity(i, NumberText(limit));
            beepIfLoaded();
        }
    }
}

void Text1_Change(EditorCore& editor, int /*index*/) {
    editor.view.setBrowserVisible(false);
    PruefeWerte(editor);
    EditorState& s = editor.state;
    if (s.Geladen && !s.First) {
        ShowStatus(editor.view, text::kNotSaved, kRed);
    } else {
        s.First = false;
    }
}

void Command2_Click(EditorCore& editor) {
    EditorView& view = editor.view;
    ClampCapacityAbove(view);
    ClampCapacityBelow(view);
    for (int i = 0; i < kGoodsCount; ++i) {
        view.setQuantity(i, NumberText(TextValue(view.capacity())));
    }
}

}  // namespace rules
}  // namespace pelko
