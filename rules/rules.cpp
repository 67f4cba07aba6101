#include "rules/rules.h"

#include <algorithm>
#include <set>

#include "core/codec.h"
#include "core/goods.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/record.h"

namespace pelko {
inline namespace rules {
namespace {

// Puts the capacity field under the capacity rule; returns what the rule said.
ErlaubteKapazitaet ClampCapacity(EditorView& view) {
    const ErlaubteKapazitaet erlaubt = Kapazitaetsregel(TextValue(view.capacity()));
    if (erlaubt.korrektur) {
        view.setCapacity(NumberText(erlaubt.wert));
    }
    return erlaubt;
}

}  // namespace

ErlaubteKapazitaet Kapazitaetsregel(double kapazitaet) {
    if (kapazitaet > kMaxValue) {
        return {kMaxValue, Korrektur::Art::KapazitaetHoechstens};
    }
    if (kapazitaet < 1) {
        return {0, Korrektur::Art::KapazitaetUnterEins};
    }
    return {kapazitaet, std::nullopt};
}

Kuerzung WasGekuerztWuerde(const EditorView& view, std::string_view gespeichert) {
    Kuerzung cut;
    const double limit = Kapazitaetsregel(TextValue(view.capacity())).wert;
    cut.kapazitaet = limit;
    // A savegame that ends inside its record holds no value in the slots beyond its end.
    std::string record(gespeichert.substr(0, static_cast<std::size_t>(kRecordSize)));
    record.resize(static_cast<std::size_t>(kRecordSize), '\0');
    const Werte held = WerteAusSatz(record);
    for (int i = 0; i < kGoodsCount; ++i) {
        const double shown = TextValue(view.quantity(i));
        // On screen at the limit, in the savegame above it: the rules cut it, not the player.
        const bool lowered =
            UeberKapazitaet(held.waren[static_cast<std::size_t>(i)], limit) && shown == limit;
        cut.waren += UeberKapazitaet(shown, limit) || lowered ? 1 : 0;
    }
    return cut;
}

void PruefeWerte(EditorCore& editor) {
    EditorView& view = editor.view;
    EditorState& s = editor.state;
    // Beeps, and notes why, while a savegame is loaded.
    const auto corrected = [&](Korrektur::Art art, int feld, double wert) {
        if (s.Geladen) {
            view.beep();
            s.Korrekturen.push_back({art, feld, wert});
        }
    };

    view.setBrowserVisible(false);
    if (const ErlaubteKapazitaet erlaubt = ClampCapacity(view); erlaubt.korrektur) {
        corrected(*erlaubt.korrektur, kCapacityField, erlaubt.wert);
    }
    const double limit = TextValue(view.capacity());

    for (int i = 0; i < kGoodsCount; ++i) {
        const std::string typed = view.quantity(i);
        view.setQuantity(i, NumberText(TextValue(typed)));
        // Dropping what is not part of the number sounds no beep, but the status says it.
        if (s.Geladen && !ReadsWhole(typed)) {
            s.Korrekturen.push_back({Korrektur::Art::NurZiffern, i, TextValue(typed)});
        }
        if (TextValue(view.quantity(i)) < 0) {
            view.setQuantity(i, NumberText(0));
            corrected(Korrektur::Art::Mindestens, i, 0);
        }
        if (UeberKapazitaet(TextValue(view.quantity(i)), limit)) {
            view.setQuantity(i, NumberText(limit));
            corrected(Korrektur::Art::Hoechstens, i, limit);
        }
    }
}

Message Erklaerung(const std::vector<Korrektur>& korrekturen) {
    const auto first = [&](Korrektur::Art art) {
        return std::find_if(korrekturen.begin(), korrekturen.end(),
                            [art](const Korrektur& k) { return k.art == art; });
    };
    const auto name = [](const Korrektur& k) {
        return kGoods[static_cast<std::size_t>(k.feld)].name;
    };
    if (first(Korrektur::Art::KapazitaetHoechstens) != korrekturen.end()) {
        return Message(text::kCapacityAtMost, {NumberArgument(kMaxValue)});
    }
    if (first(Korrektur::Art::KapazitaetUnterEins) != korrekturen.end()) {
        return text::kCapacityBelowOne;
    }
    if (const auto cut = first(Korrektur::Art::Hoechstens); cut != korrekturen.end()) {
        // The capacity as the field shows it, without the sign's blank (a typed "2.5" stays so).
        const auto limit = Verbatim(NumberText(cut->wert).substr(1));
        std::set<int> goods;
        for (const Korrektur& k : korrekturen) {
            if (k.art == Korrektur::Art::Hoechstens) {
                goods.insert(k.feld);
            }
        }
        return goods.size() == 1
                   ? Message(text::kAtMost, {Word(name(*cut)), limit})
                   : Message(text::kGoodsAtMost, {NumberArgument(std::ssize(goods)), limit});
    }
    if (const auto negative = first(Korrektur::Art::Mindestens); negative != korrekturen.end()) {
        return Message(text::kAtLeastZero, {Word(name(*negative))});
    }
    if (const auto dropped = first(Korrektur::Art::NurZiffern); dropped != korrekturen.end()) {
        return Message(text::kDigitsOnly, {Word(name(*dropped))});
    }
    return {};
}

void Text1_Change(EditorCore& editor, int /*index*/) {
    EditorState& s = editor.state;
    // The outermost change handling starts afresh; the nested ones add to its corrections.
    if (s.Verschachtelung == 0) {
        s.Korrekturen.clear();
    }
    ++s.Verschachtelung;
    editor.view.setBrowserVisible(false);
    PruefeWerte(editor);
    --s.Verschachtelung;
    const Message erklaert = Erklaerung(s.Korrekturen);
    if (s.Geladen && !s.First) {
        ShowStatus(editor.view, erklaert.empty() ? Message(text::kNotSaved) : erklaert, kRed);
    } else {
        s.First = false;
        if (!erklaert.empty()) {
            ShowStatus(editor.view, erklaert, kRed);
        }
    }
}

void Command2_Click(EditorCore& editor) {
    EditorView& view = editor.view;
    ClampCapacity(view);
    for (int i = 0; i < kGoodsCount; ++i) {
        view.setQuantity(i, NumberText(TextValue(view.capacity())));
    }
}

}  // namespace rules
}  // namespace pelko
