#include "rules/rules.h"

#include "core/codec.h"
#include "core/goods.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/record.h"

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

Kuerzung WasGekuerztWuerde(const EditorView& view, std::string_view gespeichert) {
    Kuerzung cut;
    const double capacity = TextValue(view.capacity());
    const double limit = capacity > kMaxCapacity ? kMaxCapacity : capacity < 1 ? 0 : capacity;
    cut.kapazitaet = limit;
    for (int i = 0; i < kGoodsCount; ++i) {
        const double shown = TextValue(view.quantity(i));
        // A savegame that ends inside its record holds no value in the slots beyond its end.
        const auto at = static_cast<std::size_t>(SlotCharacter(SlotOfDisplay(i)) - 1);
        const double held = at + 2 <= gespeichert.size() ? AscDez(gespeichert.substr(at, 2)) : 0;
        // On screen at the limit, in the savegame above it: the rules cut it, not the player.
        const bool lowered = held > limit && shown == limit;
        cut.waren += shown > limit || lowered ? 1 : 0;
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
