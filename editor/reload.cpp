#include "editor/reload.h"

#include "core/messages.h"
#include "core/number_text.h"
#include "core/title.h"
#include "editor/load.h"

namespace pelko {
inline namespace editor {
namespace {

// The capacity first, then the quantities, each only where it differs from `alt`: writing a
// quantity runs the rules, as typing it would.
template <typename Write>
void ForEachEdit(const Felder& jetzt, const Felder& alt, Write write) {
    if (jetzt.kapazitaet != alt.kapazitaet) {
        write(kCapacityField, jetzt.kapazitaet);
    }
    for (int i = 0; i < kGoodsCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (jetzt.mengen[at] != alt.mengen[at]) {
            write(i, jetzt.mengen[at]);
        }
    }
}

void Write(EditorView& view, int feld, const std::string& text) {
    if (feld == kCapacityField) {
        view.setCapacity(text);
    } else {
        view.setQuantity(feld, text);
    }
}

const std::string& Text(const Felder& felder, int feld) {
    return feld == kCapacityField ? felder.kapazitaet
                                  : felder.mengen[static_cast<std::size_t>(feld)];
}

}  // namespace

NeuGeladen NeuLaden(Editor& editor) {
    EditorState& s = editor.state;
    EditorView& view = editor.view;
    if (!s.Geladen) {
        if (editor.lastPath.empty()) {
            view.setBrowserVisible(false);
            view.messageBox(text::kNoFile, text::kAttention, kCritical);
            return {};
        }
        const std::string path = editor.lastPath;
        return {OeffneSpielstand(editor, path), {}};
    }

    const EditorState before = s;
    const Felder shown = FelderVon(view);
    const std::string path = s.SavDatei;
    if (!OeffneSpielstand(editor, path)) {
        // As it was: the savegame loaded before, its path and title, and the fields exactly as
        // the player left them.
        const Message reason = editor.refusal;
        s = before;
        view.setPath(path);
        view.setTitle(TitleText(s.cTitel));
        editor.zeigeFelder(shown);
        // Open again for saving, whatever the file holds now: saving finds that it is no longer
        // what was loaded, and says so.
        editor.savegame.open(path);
        ShowStatus(view, reason, kRed);
        editor.refusal = reason;
        return {};
    }

    NeuGeladen result{true, {}};
    ForEachEdit(shown, before.geladeneFelder,
                [&view](int feld, const std::string& text) { Write(view, feld, text); });
    const Felder now = FelderVon(view);
    ForEachEdit(now, s.geladeneFelder, [&](int feld, const std::string& text) {
        // Only what the player changed: the rules may have cut a value the game wrote.
        if (Text(shown, feld) != Text(before.geladeneFelder, feld)) {
            result.behalten.push_back({feld, text});
        }
    });
    if (result.behalten.empty() && now == s.geladeneFelder) {
        // Nothing of the player's on top: the load's own message, not the notice that the
        // filling of a later load leaves ("Noch nicht gespeichert!"), which nothing here is.
        ShowStatus(view, BytesRead(s.DateiLen), kButtonText);
    }
    return result;
}

}  // namespace editor
}  // namespace pelko
