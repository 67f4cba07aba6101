// The value rules: normalising, clamping, beeps, the not-saved notice and the First flag.

#include <gtest/gtest.h>

#include <optional>

#include "core/goods.h"
#include "rules/rules.h"
#include "support/common.h"

namespace pelko {
namespace {

// An editor after start-up; "loaded" pretends a savegame was loaded and First consumed, which
// is all the rules look at.
struct Rules : Session {
    explicit Rules(bool loaded, const std::string& capacity = " 400") {
        editor.state.Geladen = loaded;
        editor.state.First = false;
        view.setCapacity(capacity);
        view.beeps = 0;
        view.status.clear();
    }
};

struct TypingCase {
    const char* name;
    std::string capacity;  // the capacity field's text before typing
    std::string typed;     // the whole new text of "Stein", in one assignment
    std::string field;     // "Stein" afterwards
    std::string capacityAfter;
    int beepsLoaded;  // beeps while a savegame is loaded; none without one
    // The status while a savegame is loaded, none without one: what the rules corrected and
    // why, else the not-saved notice.
    std::string statusLoaded = "Noch nicht gespeichert!";
};

class Typing : public ::testing::TestWithParam<TypingCase> {};

TEST_P(Typing, EndsInNumberTextWithinTheCapacity) {
    const auto& c = GetParam();
    for (const bool loaded : {true, false}) {
        SCOPED_TRACE(loaded ? "loaded" : "nothing loaded");
        Rules r(loaded, c.capacity);
        r.view.setQuantity(kStein, c.typed);
        EXPECT_EQ(r.view.quantity(kStein), c.field);
        EXPECT_EQ(r.view.capacity(), c.capacityAfter);
        EXPECT_EQ(r.view.beeps, loaded ? c.beepsLoaded : 0);
        EXPECT_EQ(r.view.status, loaded ? c.statusLoaded : "");
        for (int i = 0; i < kGoodsCount; ++i) {
            if (i != kStein) {
                EXPECT_EQ(r.view.quantity(i), " 0") << kGoods[i].name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, Typing,
    ::testing::Values(
        TypingCase{"emptied", " 400", "", " 0", " 400", 0},
        TypingCase{"letters", " 400", "abc", " 0", " 400", 0, "Stein: nur Ziffern"},
        TypingCase{"leading_zeros", " 400", "007", " 7", " 400", 0},
        TypingCase{"trailing_letters", " 400", "12abc", " 12", " 400", 0, "Stein: nur Ziffern"},
        TypingCase{"german_decimal_comma", " 400", "1,5", " 1", " 400", 0, "Stein: nur Ziffern"},
        TypingCase{"exponent", " 65535", "1e3", " 1000", " 65535", 0},
        TypingCase{"lone_minus_is_zero_not_negative", " 400", "-", " 0", " 400", 0,
                   "Stein: nur Ziffern"},
        TypingCase{"negative", " 400", "-5", " 0", " 400", 1, "Stein: mindestens 0"},
        TypingCase{"above_capacity", " 100", "150", " 100", " 100", 1,
                   "Stein: höchstens 100 (Kapazität)"},
        TypingCase{"capacity_text_kept_as_typed", "100abc", "150", " 100", "100abc", 1,
                   "Stein: höchstens 100 (Kapazität)"},
        // The capacity's correction comes before the nested change handlings of the field;
        // the outermost one still says it.
        TypingCase{"capacity_above_largest", "70000", "5", " 5", " 65535", 1,
                   "Kapazität: höchstens 65535"},
        // Three check runs beep for the capacity of 0, one correction beeps for the field.
        TypingCase{"capacity_zero", " 0", " 05", " 0", " 0", 4, "Kapazität: unter 1 wird 0"},
        TypingCase{"capacity_below_one", "0.5", "", " 0", " 0", 2, "Kapazität: unter 1 wird 0"},
        TypingCase{"emptied_capacity", "", "7", " 0", " 0", 4, "Kapazität: unter 1 wird 0"},
        TypingCase{"fraction_kept", " 400", "12.5", " 12.5", " 400", 0},
        TypingCase{"hex", " 65535", "&HFF", " 255", " 65535", 0}),
    [](const auto& test) { return std::string(test.param.name); });

// The capacity rule at its edges, as the check run, the cut question and pelko-cli's strict
// values all take it.
TEST(Rules, CapacityRuleAtItsEdges) {
    using Art = Korrektur::Art;
    const struct {
        double kapazitaet;
        double wert;
        std::optional<Art> korrektur;
    } kCases[] = {
        {65536, 65535, Art::KapazitaetHoechstens},
        {65535.5, 65535, Art::KapazitaetHoechstens},
        {65535, 65535, std::nullopt},
        {400, 400, std::nullopt},
        {1, 1, std::nullopt},
        {0.999, 0, Art::KapazitaetUnterEins},
        {0, 0, Art::KapazitaetUnterEins},
        {-3, 0, Art::KapazitaetUnterEins},
    };
    for (const auto& c : kCases) {
        const ErlaubteKapazitaet erlaubt = Kapazitaetsregel(c.kapazitaet);
        EXPECT_EQ(erlaubt.wert, c.wert) << c.kapazitaet;
        EXPECT_EQ(erlaubt.korrektur, c.korrektur) << c.kapazitaet;
    }
}

TEST(Rules, LoweredCapacityCutsOnlyAtTheNextChange) {
    Rules r(true);
    r.view.setQuantity(0, "300");
    r.view.setQuantity(1, "200");
    r.view.beeps = 0;
    r.view.setCapacity("50");
    EXPECT_EQ(r.view.quantity(0), " 300") << "typing the capacity sets off nothing";
    r.view.setQuantity(2, "10");
    EXPECT_EQ(r.view.quantity(0), " 50");
    EXPECT_EQ(r.view.quantity(1), " 50");
    EXPECT_EQ(r.view.quantity(2), " 10");
    EXPECT_EQ(r.view.beeps, 2);
    EXPECT_EQ(r.view.status, "2 Waren: höchstens 50 (Kapazität)");
    // The next change corrects nothing: the notice again.
    r.view.setQuantity(2, "11");
    EXPECT_EQ(r.view.status, "Noch nicht gespeichert!");
}

TEST(Rules, AnyChangeRechecksAllFieldsAndHidesTheBrowser) {
    Rules r(false);
    r.view.quantities[5] = "77x";  // as if a field had been left unchecked
    r.view.browserVisible = true;
    r.view.setQuantity(20, "3");
    EXPECT_EQ(r.view.quantity(5), " 77");
    EXPECT_FALSE(r.view.browserVisible);
}

// First: the change handling that finishes first (the innermost) takes it and shows nothing.
TEST(Rules, FirstExemptsExactlyOneChangeHandling) {
    {
        SCOPED_TRACE("deleting a digit: no nested change, the one handling takes First");
        Rules r(true);
        r.view.setQuantity(kStein, "12");
        r.editor.state.First = true;
        r.view.status.clear();
        r.view.setQuantity(kStein, " 1");
        EXPECT_EQ(r.view.status, "");
        EXPECT_FALSE(r.editor.state.First);
        r.view.setQuantity(kStein, " 12");
        EXPECT_EQ(r.view.status, "Noch nicht gespeichert!");
        EXPECT_EQ(r.view.statusColour, kRed);
    }
    {
        SCOPED_TRACE("typing over the whole text: the nested rewrite takes First");
        Rules r(true);
        r.editor.state.First = true;
        r.view.setQuantity(kStein, "5");
        EXPECT_EQ(r.view.quantity(kStein), " 5");
        EXPECT_EQ(r.view.status, "Noch nicht gespeichert!");
        EXPECT_FALSE(r.editor.state.First);
    }
    {
        SCOPED_TRACE("a correction is said also when First holds the notice back");
        Rules r(true);
        r.editor.state.First = true;
        r.view.setQuantity(kStein, "abc");
        EXPECT_EQ(r.view.status, "Stein: nur Ziffern");
        EXPECT_FALSE(r.editor.state.First);
    }
    {
        SCOPED_TRACE("nothing loaded: no notice, First cleared");
        Rules r(false);
        r.editor.state.First = true;
        r.view.setQuantity(kStein, " 3");
        EXPECT_EQ(r.view.status, "");
        EXPECT_FALSE(r.editor.state.First);
    }
}

TEST(Rules, LadenSetsFirstAgainAndShowsTheBrowser) {
    Rules r(true);
    laden_Click(r.editor);
    EXPECT_TRUE(r.editor.state.First);
    EXPECT_TRUE(r.view.browserVisible);
    laden_Click(r.editor);
    EXPECT_TRUE(r.view.browserVisible);
}

TEST(FillToCapacity, WritesTheCapacityIntoEveryFieldWithoutBeeping) {
    const struct {
        const char* name;
        std::string capacity;
        std::string filled;
    } cases[] = {{"capacity", " 250", " 250"},
                 {"unnormalised_capacity", "250abc", " 250"},
                 {"above_largest", "70000", " 65535"},
                 {"below_one", "0.5", " 0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rules r(true, c.capacity);
        Command2_Click(r.editor);
        for (int i = 0; i < kGoodsCount; ++i) {
            EXPECT_EQ(r.view.quantity(i), c.filled) << kGoods[i].name;
        }
        EXPECT_EQ(r.view.beeps, 0);
        // Filling with 0 changes no field of the start state, so no notice.
        EXPECT_EQ(r.view.status, c.filled == " 0" ? "" : "Noch nicht gespeichert!");
    }
}

TEST(FillToCapacity, ChangesNothingWhenEveryFieldHoldsTheCapacity) {
    Rules r(true, " 250");
    Command2_Click(r.editor);
    r.view.status.clear();
    r.view.browserVisible = true;
    const int events = r.view.changeEvents;
    Command2_Click(r.editor);
    EXPECT_EQ(r.view.changeEvents, events);
    EXPECT_EQ(r.view.status, "");
    EXPECT_TRUE(r.view.browserVisible);
}

TEST(StartUp, LeavesEveryValueFieldAtZeroSilently) {
    Session s;
    EXPECT_EQ(s.view.capacity(), " 0");
    for (int i = 0; i < kGoodsCount; ++i) {
        EXPECT_EQ(s.view.quantity(i), " 0");
        EXPECT_EQ(s.view.maxLengths[i], 6);
    }
    EXPECT_EQ(s.view.beeps, 0);
    EXPECT_EQ(s.view.status, "");
    EXPECT_FALSE(s.editor.state.Geladen);
    EXPECT_TRUE(s.editor.state.First);
    EXPECT_EQ(s.view.path(), "Keine Datei geöffnet");
    EXPECT_EQ(s.view.title, "unbekannt");
}

TEST(Timer, BlanksTheStatusInRed) {
    Session s;
    s.view.status = "Spielstand wurde gespeichert.";
    s.view.statusColour = kButtonText;
    Timer1_Timer(s.editor);
    EXPECT_EQ(s.view.status, "");
    EXPECT_EQ(s.view.statusColour, kRed);
}

}  // namespace
}  // namespace pelko
