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

TEST(Translator, GermanIsTheTextItself) {
    const Translator german;
    EXPECT_EQ(german(text::kNotFound), text::kNotFound);
    const std::string restored = text::Filled(text::kRestored, {"12.12.2026 15:30:05"});
    EXPECT_EQ(german.shown(restored), restored);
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

// Whatever values a text of the core carries, the English text carries the same.
TEST(Translator, TranslatesFilledTextsWithTheirValuesKept) {
    const Translator english(English());
    const std::string_view kValues[] = {
        "12.12.2026 15:30:05",
        "",
        "C:\\Spiele\\Sicherungen! Nicht gespeichert. x",  // holds a piece of its own text
        "/home/spieler/.local/share/pelko/Sicherungen",
        "%1",
    };
    const std::string_view kTexts[] = {text::kBytesRead,        text::kCut,
                                       text::kNoBackupNotSaved, text::kNoBackupNotRestored,
                                       text::kRestored,         text::kRestoredNotConfirmed,
                                       text::kBackupNotFound,   text::kBackupsUnreadable,
                                       text::kRestoreQuestion,  text::kGameFolder};
    for (const std::string_view german : kTexts) {
        for (const std::string_view value : kValues) {
            SCOPED_TRACE(std::string(german) + " / " + std::string(value));
            const std::string shown = text::Filled(german, {value, "7"});
            EXPECT_EQ(english.shown(shown), text::Filled(english(german), {value, "7"}));
            EXPECT_NE(english(german), german);
        }
    }
    // A value that is a text of the core is shown in English too.
    EXPECT_EQ(english.shown(text::Filled(text::kRestoredButNotLoadable,
                                         {"12.12.2026 15:30:05", text::kNoStorehouse})),
              "Backup from 12.12.2026 15:30:05 restored, but the savegame does not load: No main "
              "storehouse found. Nothing loaded.");
    // What no text of the core made stays as it is, also a value alone (a date, which the
    // catalogue's form for dates must not take for one of its texts).
    EXPECT_EQ(english.shown("12.12.2026 15:30:05"), "12.12.2026 15:30:05");
    EXPECT_EQ(english.shown("Grüne Insel"), "Grüne Insel");
    EXPECT_EQ(english.shown("Sicherung vom 1.1.2000"), "Sicherung vom 1.1.2000");
}

// The values that are no text of the core, as the one who shows the text wants them: a date in
// the player's way, a folder shortened. In German as in English; a text of the core among the
// values is translated, not handed over.
TEST(Translator, ShowsTheValuesAsTheViewWants) {
    const auto marked = [](std::string_view value) { return "<" + std::string(value) + ">"; };
    const std::string restored = text::Filled(text::kRestored, {"12.12.2026 15:30:05"});
    const std::string notLoadable =
        text::Filled(text::kRestoredButNotLoadable, {"12.12.2026 15:30:05", text::kNoStorehouse});
    const std::string noBackup = text::Filled(text::kNoBackupNotSaved, {"/home/anna/Sicherungen"});
    const struct {
        const char* name;
        const Language& language;
        std::string text;
        std::string shown;
    } kCases[] = {
        {"German date", German(), restored, "Sicherung vom <12.12.2026 15:30:05> zurückgeholt."},
        {"English date", English(), restored, "Backup from <12.12.2026 15:30:05> restored."},
        {"German text among the values", German(), notLoadable,
         "Sicherung vom <12.12.2026 15:30:05> zurückgeholt, lädt aber nicht: Kein Hauptlager "
         "gefunden. Nichts geladen."},
        {"English text among the values", English(), notLoadable,
         "Backup from <12.12.2026 15:30:05> restored, but the savegame does not load: No main "
         "storehouse found. Nothing loaded."},
        {"German folder", German(), noBackup,
         "Keine Sicherung möglich in </home/anna/Sicherungen>! Nicht gespeichert."},
        {"English folder", English(), noBackup,
         "Cannot make a backup in </home/anna/Sicherungen>! Not saved."},
        {"a text without values", German(), std::string(text::kSaved), std::string(text::kSaved)},
        {"no text of the core", English(), "Grüne Insel", "Grüne Insel"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Translator tr(c.language);
        EXPECT_EQ(tr.shown(c.text, marked), c.shown);
        // Without, the values stay as they are.
        EXPECT_EQ(tr.shown(c.text, {}), tr.shown(c.text));
    }
    EXPECT_EQ(Translator().shown(noBackup), noBackup);
}

// After "Nein" to the cut question: nothing was saved, in the words of the other refusals.
TEST(Translator, SaysNothingWasSavedAfterNo) {
    EXPECT_EQ(text::kCutDeclined, "Nicht gespeichert.");
    EXPECT_EQ(Translator(English()).shown(text::kCutDeclined), "Not saved.");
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
