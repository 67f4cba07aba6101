// The choice of the player's language, the catalogues, and the translation of what the core
// shows: its own texts, texts with values filled in, and the goods in each language's order.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "core/catalogue.h"
#include "core/language.h"
#include "core/messages.h"
#include "core/platform.h"
#include "support/english_goods.h"

namespace pelko {
namespace {

const Language& English() {
    const Language* english = LanguageNamed("en");
    EXPECT_NE(english, nullptr) << "no English catalogue";
    return english != nullptr ? *english : German();
}

TEST(Language, IsTheFirstOfTheSystemsThatPelkoSpeaks) {
    const struct {
        const char* name;
        std::vector<std::string> system;
        std::string_view chosen;
    } kCases[] = {
        {"nothing set", {}, "de"},
        {"C", {"C"}, "de"},
        {"C.UTF-8", {"C.UTF-8"}, "de"},
        {"POSIX", {"POSIX"}, "de"},
        {"German", {"de_DE.UTF-8"}, "de"},
        {"Austrian with modifier", {"de_AT@euro"}, "de"},
        {"German on Windows", {"de-DE"}, "de"},
        {"English", {"en_US.UTF-8"}, "en"},
        {"British on Windows", {"en-GB"}, "en"},
        {"French", {"fr_FR.UTF-8"}, "en"},
        {"Polish", {"pl"}, "en"},
        {"French, then German", {"fr", "de_DE.UTF-8"}, "de"},
        {"English before German", {"en", "de"}, "en"},
        {"C, then French", {"C", "fr_FR"}, "en"},
        {"upper case", {"DE_de"}, "de"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseLanguage(c.system).code, c.chosen);
    }
}

#ifndef _WIN32
// The environment as Qt reads it for the window: LANGUAGE's list, then the first locale set.
TEST(Language, SystemLanguagesReadTheEnvironmentInItsOrder) {
    const char* const kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::string> saved;
    for (const char* name : kNames) {
        if (const char* value = std::getenv(name)) {
            saved[name] = value;
        }
    }
    const struct {
        const char* name;
        std::map<std::string, std::string> environment;
        std::vector<std::string> languages;
    } kCases[] = {
        {"nothing", {}, {}},
        {"LANG", {{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}},
        {"LC_MESSAGES over LANG", {{"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}}, {"fr_FR"}},
        {"LC_ALL over both", {{"LC_ALL", "C"}, {"LC_MESSAGES", "fr"}, {"LANG", "de"}}, {"C"}},
        {"LANGUAGE first", {{"LANGUAGE", "fr:en::de"}, {"LANG", "C"}}, {"fr", "en", "de", "C"}},
        {"empty values count as unset", {{"LC_ALL", ""}, {"LANG", "en_GB"}}, {"en_GB"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        for (const char* name : kNames) {
            const auto value = c.environment.find(name);
            if (value == c.environment.end()) {
                unsetenv(name);
            } else {
                setenv(name, value->second.c_str(), 1);
            }
        }
        EXPECT_EQ(SystemLanguages(), c.languages);
    }
    for (const char* name : kNames) {
        const auto value = saved.find(name);
        if (value == saved.end()) {
            unsetenv(name);
        } else {
            setenv(name, value->second.c_str(), 1);
        }
    }
}
#endif

// German is the text itself, a moment written as the core's texts write it, in local time.
TEST(Translator, GermanIsTheTextItself) {
    const Translator german;
    EXPECT_EQ(german(text::kNotFound), text::kNotFound);
    const std::int64_t noon = 1797163200000;  // 2026-12-13 12:00:00 UTC
    const Message restored(text::kRestored, {MomentArgument(noon)});
    const LocalTime local = LocalTimeOf(noon);
    char when[32];
    std::snprintf(when, sizeof when, "%02d.%02d.%04d %02d:%02d:%02d", local.day, local.month,
                  local.year, local.hour, local.minute, local.second);
    EXPECT_EQ(GermanMoment(noon), when);
    EXPECT_EQ(german.text(restored), "Sicherung vom " + std::string(when) + " zurückgeholt.");
    EXPECT_EQ(German(restored), german.text(restored));
}

// Each good by its English name, and listed in the order of those names.
TEST(Translator, NamesAndListsTheGoodsInEnglish) {
    const Translator english(English());
    const std::array<int, kGoodsCount> order = english.goodsOrder();
    for (std::size_t place = 0; place < testing::kEnglishGoods.size(); ++place) {
        const testing::EnglishGood& good = testing::kEnglishGoods[place];
        SCOPED_TRACE(good.english);
        EXPECT_EQ(english(good.german), good.english);
        EXPECT_EQ(kGoods[static_cast<std::size_t>(order[place])].name, good.german);
    }
    // German keeps the goods table's own order, Öl last.
    const std::array<int, kGoodsCount> german = Translator().goodsOrder();
    for (int i = 0; i < kGoodsCount; ++i) {
        EXPECT_EQ(german[static_cast<std::size_t>(i)], i);
    }
}

// A value is shown as its kind says, never by what it reads like: a name or a path of the
// player's stays as it is in every language, also one that equals a text of the core ("Holz",
// "Beenden", "Kapazität", a whole sentence of the core, "%1"); a word of the core (a good) is
// translated; a reason within the message is said in the message's language.
TEST(Translator, ShowsEachValueAsItsKindSays) {
    const Translator german;
    const Translator english(English());
    const std::string_view kLikeCoreTexts[] = {"Holz", "Beenden", "Kapazität", text::kNoStorehouse,
                                               "%1",   ""};
    for (const std::string_view value : kLikeCoreTexts) {
        SCOPED_TRACE(std::string(value));
        const Message game(text::kGameFolder, {Verbatim("Heroic"), Verbatim(value)});
        EXPECT_EQ(english.text(game), "Game folder (Heroic: " + std::string(value) + ")");
        EXPECT_EQ(german.text(game), "Spielordner (Heroic: " + std::string(value) + ")");
        const Message folder(text::kNoBackupNotSaved,
                             {PathArgument("/home/" + std::string(value))});
        EXPECT_EQ(english.text(folder),
                  "Cannot make a backup in /home/" + std::string(value) + "! Not saved.");
        const Message damaged(text::kBackupDamaged, {Verbatim(value)});
        EXPECT_EQ(english.text(damaged), text::Filled(english(text::kBackupDamaged), {value}));
    }
    const Message cut(text::kAtMost, {Word("Holz"), Verbatim("400")});
    EXPECT_EQ(german.text(cut), "Holz: höchstens 400 (Kapazität)");
    EXPECT_EQ(english.text(cut), "Wood: at most 400 (capacity)");
    const Message notLoadable(text::kRestoredButNotLoadable,
                              {MomentArgument(0), Nested(text::kNoStorehouse)});
    const auto marked = [](std::int64_t timeMs) { return "<" + std::to_string(timeMs) + ">"; };
    EXPECT_EQ(english.text(notLoadable, {marked, {}}),
              "Backup from <0> restored, but the savegame does not load: No main storehouse "
              "found. Nothing loaded.");
    EXPECT_EQ(german.text(notLoadable, {marked, {}}),
              "Sicherung vom <0> zurückgeholt, lädt aber nicht: Kein Hauptlager gefunden. "
              "Nichts geladen.");
    const Message stock(text::kGoodsAtMost, {NumberArgument(3), Verbatim("400")});
    EXPECT_EQ(english.text(stock), "3 goods: at most 400 (capacity)");
    EXPECT_EQ(German(stock), "3 Waren: höchstens 400 (Kapazität)");
}

// A path is fitted as the one who shows it wants, in every language; nothing else is.
TEST(Translator, FitsOnlyThePaths) {
    const auto shortened = [](std::string_view path) { return "…" + std::string(path.substr(5)); };
    const Message noBackup(text::kNoBackupNotSaved, {PathArgument("/home/anna/Sicherungen")});
    EXPECT_EQ(Translator().text(noBackup, {{}, shortened}),
              "Keine Sicherung möglich in …/anna/Sicherungen! Nicht gespeichert.");
    EXPECT_EQ(Translator(English()).text(noBackup, {{}, shortened}),
              "Cannot make a backup in …/anna/Sicherungen! Not saved.");
    const Message named(text::kBackupDamaged, {Verbatim("/home/anna/x.sav")});
    EXPECT_EQ(Translator().text(named, {{}, shortened}), German(named));
}

// After "Nein" to the cut question: nothing was saved, in the words of the other refusals.
TEST(Translator, SaysNothingWasSavedAfterNo) {
    EXPECT_EQ(text::kCutDeclined, "Nicht gespeichert.");
    EXPECT_EQ(Translator(English())(text::kCutDeclined), "Not saved.");
}

TEST(Catalogue, TakesOnlyAWholeWellFormedFile) {
    // Two entries, the header and "Holz" → "Wood", as msgfmt lays them out on either kind of
    // machine.
    const auto mo = [](bool bigEndian) {
        std::vector<unsigned char> bytes;
        const auto word = [&bytes, bigEndian](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) {
                bytes.push_back(static_cast<unsigned char>(v >> (bigEndian ? 24 - 8 * i : 8 * i)));
            }
        };
        // magic, revision, count, originals, translations, hash size and place
        for (const std::uint32_t v : {0x950412deu, 0u, 2u, 28u, 44u, 0u, 60u}) {
            word(v);
        }
        // length and offset of each text: "", "Holz"; then "", "Wood"
        for (const std::uint32_t v : {0u, 60u, 4u, 61u, 0u, 66u, 4u, 67u}) {
            word(v);
        }
        for (const char c : std::string_view("\0Holz\0\0Wood\0", 12)) {
            bytes.push_back(static_cast<unsigned char>(c));
        }
        return bytes;
    };
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const auto bytes = mo(bigEndian);
        const Catalogue catalogue(bytes);
        EXPECT_EQ(catalogue.find("Holz"), "Wood");
        EXPECT_EQ(catalogue.find("Stein"), std::nullopt);
        EXPECT_EQ(catalogue.find(""), std::nullopt);  // the header is no translation
    }
    const auto good = mo(false);
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
    } kBroken[] = {
        {"empty", {}},
        {"no magic", std::vector<unsigned char>(good.size(), 0)},
        {"cut inside a text", {good.begin(), good.end() - 3}},
        {"cut inside the tables", {good.begin(), good.begin() + 40}},
        {"a count beyond the file",
         [&good] {
             auto b = good;
             b[8] = 0xff;
             return b;
         }()},
        {"an offset beyond the file",
         [&good] {
             auto b = good;
             b[48] = 0xf0;
             return b;
         }()},
    };
    for (const auto& c : kBroken) {
        SCOPED_TRACE(c.name);
        const Catalogue catalogue(c.bytes);
        EXPECT_TRUE(catalogue.empty());
        EXPECT_EQ(catalogue.find("Holz"), std::nullopt);
    }
}

}  // namespace
}  // namespace pelko
