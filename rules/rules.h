#pragma once
// The value rules: the capacity is at most 65535 and below 1 it becomes 0; every quantity lies
// between 0 and the capacity and is shown as the number text of its value. Corrections beep
// and a changed quantity raises the not-saved notice, both only while a savegame is loaded.
//
// The rules keep no state: they read the fields afresh before every test. Their runs nest,
// because every field they rewrite raises its change handling inside the write; the nesting
// ends because a field already in its final form is never written again.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor_state.h"

namespace pelko {
// Also reachable as pelko::rules::, which the window uses beside its handlers of the same names.
inline namespace rules {

// The capacity rule, the one place that says what a capacity may be: at most kMaxValue
// (core/codec.h), and below 1 it becomes 0. `wert` is what the capacity `kapazitaet` becomes,
// and so the limit of every quantity; `korrektur` says which correction that is, none when
// the capacity stands as it is.
struct ErlaubteKapazitaet {
    double wert = 0;
    std::optional<Korrektur::Art> korrektur;
};
ErlaubteKapazitaet Kapazitaetsregel(double kapazitaet);

// The check run: normalises and clamps the capacity and all 27 quantities.
void PruefeWerte(EditorCore& editor);

// Change handling of quantity field `index` (every change re-checks all 27 fields). While a
// savegame is loaded, its status says what the rules corrected (Erklaerung), else "Noch nicht
// gespeichert!" as long as `First` does not hold it back.
void Text1_Change(EditorCore& editor, int index);

// One short line for the status on what the rules corrected and why: the capacity first (its
// correction is why the goods follow), then goods cut to the capacity ("Holz: höchstens 400
// (Kapazität)", or how many when several were), a negative one, one whose text held more than
// a number. Empty when nothing was corrected.
Message Erklaerung(const std::vector<Korrektur>& korrekturen);

// The rule every quantity keeps: no stock above the capacity (`limit`, after the capacity rule).
// Only says whether `menge` breaks it; the check run and pelko-cli act on that each in its way.
constexpr bool UeberKapazitaet(double menge, double limit) {
    return menge > limit;
}

// What a save now would cut because of the capacity: the capacity limit the check run would
// take (after its clamps) and how many goods it lowers, either on screen (a quantity above the
// limit) or in the savegame: a good that `gespeichert` (the record as the savegame holds it,
// as loaded or last saved; empty when unknown) holds above the limit and that would be
// written as the limit. The second catches goods the rules have already cut on screen, which
// the player may not have noticed. Changes nothing.
struct Kuerzung {
    double kapazitaet = 0;
    int waren = 0;
};
Kuerzung WasGekuerztWuerde(const EditorView& view, std::string_view gespeichert);

// "Bestand auf Kapazität setzen": every quantity becomes the capacity.
void Command2_Click(EditorCore& editor);

}  // namespace rules
}  // namespace pelko
