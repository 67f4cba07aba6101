// pelko-cli end to end on real files: output, exit status, and the bytes it leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <tuple>

#include "cli/cli.h"
#include "core/goods.h"
#include "core/language.h"
#include "core/messages.h"
#include "core/native_file_layer.h"
#include "editor/backup_store.h"
#include "places/places.h"
#include "support/common.h"

namespace pelko {
namespace {

using testing::PatternBytes;

// set and fill back up every savegame they write: into a folder of the tests' own.
class SicherungsOrdner : public ::testing::Environment {
public:
    void SetUp() override {
#ifdef _WIN32
        _putenv_s("PELKO_BACKUP_DIR", Utf8(dir_.path()).c_str());
#else
        setenv("PELKO_BACKUP_DIR", Utf8(dir_.path()).c_str(), 1);
#endif
    }
    static const std::filesystem::path& path() {
        return dir_.path();
    }

private:
    static inline TempDir dir_;
};
const auto* const kBackupFolder = ::testing::AddGlobalTestEnvironment(new SicherungsOrdner);

struct Result {
    int status;
    std::string out;
    std::string err;
    nlohmann::json json() const { return nlohmann::json::parse(out); }
};

Result RunCli(std::vector<std::string> args, const Translator& tr = Translator()) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::Run(args, out, err, tr);
    return {status, out.str(), err.str()};
}

struct Game {
    TempDir dir;
    savegen::Savegame game;
    std::string path;
    explicit Game(const savegen::Options& options = DistinctSlots())
        : game(savegen::Make(options)), path(dir.file("spiel.sav")) {
        WriteBytes(path, game.bytes);
    }
    // Offsets within the record whose bytes differ from the original file.
    std::vector<int> changed() const {
        const Bytes now = ReadBytes(path);
        EXPECT_EQ(now.size(), game.bytes.size());
        std::vector<int> offsets;
        for (std::size_t i = 0; i < now.size() && i < game.bytes.size(); ++i) {
            if (now[i] != game.bytes[i]) {
                offsets.push_back(static_cast<int>(i - game.recordOffset));
            }
        }
        return offsets;
    }
};

TEST(Cli, ShowJsonDescribesTheSavegame) {
    Game g;
    const auto r = RunCli({"show", "--json", g.path});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto json = nlohmann::ordered_json::parse(r.out);  // in the order printed
    EXPECT_EQ(json["file"], g.path);
    EXPECT_EQ(json["title"], "Grüne Insel");
    EXPECT_EQ(json["record_offset"], g.game.recordOffset);
    // The values as whole numbers, the fields' texts beside them; the goods in the window's order.
    const auto& storehouse = json["storehouse"];
    EXPECT_TRUE(storehouse["capacity"].is_number_integer());
    EXPECT_EQ(storehouse["capacity"], 400);
    EXPECT_EQ(json["texts"]["capacity"], " 400");
    ASSERT_EQ(storehouse["goods"].size(), 27u);
    ASSERT_EQ(json["texts"]["goods"].size(), 27u);
    int i = 0;
    for (const auto& [name, value] : storehouse["goods"].items()) {
        SCOPED_TRACE(name);
        ASSERT_LT(i, kGoodsCount);
        const auto& goods = kGoods[static_cast<std::size_t>(i++)];
        EXPECT_EQ(name, goods.name);
        EXPECT_TRUE(value.is_number_integer()) << value;
        EXPECT_EQ(value, 10 + goods.slot);
        EXPECT_EQ(json["texts"]["goods"][name], " " + std::to_string(10 + goods.slot));
    }
    EXPECT_EQ(json["beeps"], 0);
    EXPECT_EQ(json["status"],
              " " + std::to_string(g.game.bytes.size()) + " Bytes gelesen ( Ich habe fertig!)");
    EXPECT_TRUE(g.changed().empty());
}

TEST(Cli, ShowPrintsAGermanTable) {
    Game g;
    const auto r = RunCli({"show", g.path});
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Titel          Grüne Insel\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Kapazität       400\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Öl              35\n"), std::string::npos) << r.out;
}

TEST(Cli, SetChangesExactlyTheBytesOfTheNamedValues) {
    Game g(DistinctSlots(400));
    const auto r = RunCli({"set", "--as-typed", "--json", g.path, "Kapazitaet=65535", "Stein=400",
                           "oel=7", "MOEBELSTUECK=1e3", "Lederrüstung=-4"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Capacity 0-1, Stein slot 0 at 2-3, Öl slot 25 at 52, Möbelstück slot 17 at 36-37,
    // Lederrüstung slot 14 at 30 (it was 24).
    EXPECT_EQ(g.changed(), (std::vector<int>{0, 1, 2, 3, 30, 36, 37, 52}));
    const auto json = r.json();
    EXPECT_EQ(json["texts"]["capacity"], "65535") << "a capacity within range stays as typed";
    EXPECT_EQ(json["storehouse"]["capacity"], 65535);
    for (const auto& [name, text, value] : {std::tuple{"Stein", " 400", 400},
                                            {"Möbelstück", " 1000", 1000},
                                            {"Lederrüstung", " 0", 0},
                                            {"Öl", " 7", 7}}) {
        EXPECT_EQ(json["texts"]["goods"][name], text) << name;
        EXPECT_EQ(json["storehouse"]["goods"][name], value) << name;
    }
    EXPECT_EQ(json["beeps"], 1) << "the negative value is corrected with one beep";
    EXPECT_EQ(json["status"], "Spielstand wurde gespeichert.");
}

TEST(Cli, SetAppliesTheRulesInTheOrderGiven) {
    Game g(DistinctSlots(400));
    // The capacity raises no event: Stein is checked against 400, then the save would cut it
    // (and the other goods above 50) to 50, which nobody can agree to here.
    const auto r = RunCli({"set", "--as-typed", "--json", g.path, "Stein=300", "Kapazität=50"});
    EXPECT_EQ(r.status, 65);
    EXPECT_EQ(r.err, "pelko-cli: " + g.path +
                         ": Die Kapazität 50 kürzt 1 Ware. Trotzdem speichern? Nein: nichts "
                         "gespeichert.\n");
    EXPECT_TRUE(g.changed().empty());

    const auto within =
        RunCli({"set", "--as-typed", "--json", g.path, "Stein=300", "Kapazität=290"});
    ASSERT_EQ(within.status, 65) << "300 was taken against 400 and would be cut";
    // "1.000" reads as 1, and Holz typed after it makes the rules cut every good on screen:
    // the savegame still holds them, so the save is refused all the same.
    const auto thousand =
        RunCli({"set", "--as-typed", "--json", g.path, "Kapazität=1.000", "Holz=250"});
    EXPECT_EQ(thousand.status, 65);
    EXPECT_NE(thousand.err.find("Die Kapazität 1 kürzt 27 Waren."), std::string::npos)
        << thousand.err;
    EXPECT_TRUE(g.changed().empty());

    const auto fits = RunCli({"set", "--as-typed", "--json", g.path, "Kapazität=100", "Stein=300"});
    ASSERT_EQ(fits.status, 0) << fits.err;
    EXPECT_EQ(fits.json()["texts"]["goods"]["Stein"], " 100") << "cut by the rules as it was typed";
    EXPECT_EQ(fits.json()["storehouse"]["goods"]["Stein"], 100);
}

// --yes answers the cut question as a player who clicks "Ja": the lower capacity is saved, every
// good above it cut, and the error output says what was agreed to. Strict values never cut.
// fill on a savegame that holds goods above its own capacity asks the window's question: a
// script answers it with --yes, as the player does with "Ja" after the fill button.
TEST(Cli, FillAboveTheCapacityAsksAndYesAnswers) {
    auto above = DistinctSlots(20);  // slots 11 to 26 hold 21 to 36
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "--yes" : "no answer");
        Game g(above);
        std::vector<std::string> call = {"fill", g.path};
        if (yes) {
            call.insert(call.begin() + 1, "--yes");
        }
        const auto r = RunCli(call);
        const std::string question = "Die Kapazität 20 kürzt 16 Waren. Trotzdem speichern?";
        if (!yes) {
            EXPECT_EQ(r.status, 65);
            EXPECT_EQ(r.err,
                      "pelko-cli: " + g.path + ": " + question + " Nein: nichts gespeichert.\n");
            EXPECT_TRUE(g.changed().empty());
            continue;
        }
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "pelko-cli: " + g.path + ": " + question + " Ja.\n");
        const Bytes now = ReadBytes(g.path);
        for (int slot = 0; slot < kGoodsCount; ++slot) {
            EXPECT_EQ(now[g.game.recordOffset + 2 + 2 * slot], 20) << slot;
        }
    }
}

TEST(Cli, SetAsTypedWithYesSavesACapacityThatCuts) {
    Game g(DistinctSlots(400));
    const auto r =
        RunCli({"set", "--as-typed", "--yes", "--json", g.path, "Stein=300", "Kapazität=20"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "pelko-cli: " + g.path +
                         ": Die Kapazität 20 kürzt 17 Waren. Trotzdem speichern? Ja.\n");
    const Bytes now = ReadBytes(g.path);
    EXPECT_EQ(now[g.game.recordOffset], 20);
    for (int slot = 0; slot < kGoodsCount; ++slot) {
        SCOPED_TRACE(slot);
        // Stein, slot 0, was typed as 300 before the capacity.
        EXPECT_EQ(now[g.game.recordOffset + 2 + 2 * slot],
                  slot == 0 ? 20 : std::min(10 + slot, 20));
        EXPECT_EQ(now[g.game.recordOffset + 3 + 2 * slot], 0);
    }
    const auto json = r.json();
    EXPECT_EQ(json["storehouse"]["goods"]["Stein"], 20);
    EXPECT_EQ(json["status"], "Spielstand wurde gespeichert.");

    // Nothing to cut: nothing asked, nothing said.
    Game fits(DistinctSlots(400));
    const auto quiet = RunCli({"set", "--as-typed", "--yes", fits.path, "Kapazität=500"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_TRUE(quiet.err.empty()) << quiet.err;
}

// set takes whole numbers from 0 to 65535 and nothing else, the capacity before the goods
// whatever the order given; a value it cannot take writes nothing, exit status 65.
TEST(Cli, SetTakesWholeNumbersOnlyAndTheCapacityFirst) {
    const struct {
        const char* name;
        std::vector<std::string> fields;
        int status;
        std::string says;
    } kCases[] = {
        {"letters", {"Holz=abc"}, 65, "Holz: \"abc\" ist keine ganze Zahl von 0 bis 65535"},
        {"letter_o_for_zero", {"Stein=1O0"}, 65, "Stein: \"1O0\" ist keine ganze Zahl"},
        {"negative_capacity", {"Kapazitaet=-1"}, 65, "Kapazität: \"-1\" ist keine ganze Zahl"},
        {"too_large", {"Holz=65536"}, 65, "Holz: \"65536\" ist keine"},
        {"german_thousands", {"Holz=1.000"}, 65, "Holz: \"1.000\" ist keine"},
        {"empty", {"Holz="}, 65, "Holz: \"\" ist keine"},
        {"above_the_capacity", {"Stein=500"}, 65, "Stein: 500 liegt über der Kapazität 400"},
        {"capacity_that_cuts",
         {"Kapazität=20"},
         65,
         "Die Kapazität 20 kürzt 16 Waren. Trotzdem speichern? Nein: nichts gespeichert."},
        {"blanks_around", {"Holz= 7 "}, 0, ""},
        {"capacity_after", {"Stein=500", "Kapazität=1000"}, 0, ""},
        {"capacity_before", {"Kapazität=1000", "Stein=500"}, 0, ""},
    };
    std::map<std::string, Bytes> results;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Game g(DistinctSlots(400));
        std::vector<std::string> call = {"set", g.path};
        call.insert(call.end(), c.fields.begin(), c.fields.end());
        const auto r = RunCli(call);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status != 0) {
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
            EXPECT_TRUE(g.changed().empty());
            EXPECT_TRUE(r.out.empty());
        }
        results[c.name] = ReadBytes(g.path);
    }
    EXPECT_EQ(results["capacity_after"], results["capacity_before"]);
}

TEST(Cli, OutputThatCannotBeWrittenIsAFailure) {
    Game g;
    struct Full : std::streambuf {
        int overflow(int) override { return traits_type::eof(); }
    } full;
    std::ostream out(&full);
    std::ostringstream err;
    EXPECT_EQ(cli::Run({"show", g.path}, out, err), 74);
    EXPECT_EQ(err.str(), "pelko-cli: die Ausgabe ließ sich nicht schreiben\n");
}

TEST(Cli, FillSetsEveryQuantityToTheCapacity) {
    Game g(DistinctSlots(250));
    const auto r = RunCli({"fill", "--json", g.path});
    ASSERT_EQ(r.status, 0) << r.err;
    const Bytes now = ReadBytes(g.path);
    for (int slot = 0; slot < kGoodsCount; ++slot) {
        EXPECT_EQ(now[g.game.recordOffset + 2 + 2 * slot], 250);
    }
    EXPECT_EQ(r.json()["beeps"], 0);
}

TEST(Cli, UnusableFilesExitWithTwoAndStayUnchanged) {
    auto noStorehouse = DistinctSlots();
    noStorehouse.stockSections = 0;
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"show"}, {"set", "Stein=5"}, {"fill"}}) {
        SCOPED_TRACE(args.front());
        Game g(noStorehouse);
        auto call = args;
        call.insert(call.begin() + 1, g.path);
        const auto r = RunCli(call);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("Kein Hauptlager gefunden"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
        EXPECT_TRUE(g.changed().empty());

        const auto missing = RunCli({args.front(), g.dir.file("fehlt.sav")});
        EXPECT_EQ(missing.status, args.front() == "set" ? 64 : 2);
    }
    TempDir dir;
    EXPECT_EQ(RunCli({"set", dir.file("fehlt.sav"), "Stein=5"}).status, 2);
}

TEST(Cli, UsageErrorsSayWhatIsWrongExitWith64AndTouchNothing) {
    Game g;
    const struct {
        std::vector<std::string> call;
        const char* reason;
    } cases[] = {
        {{}, "pelko-cli: kein Befehl angegeben\n"},
        {{"--json"}, "pelko-cli: kein Befehl angegeben\n"},
        {{"show"}, "pelko-cli: show: DATEI fehlt\n"},
        {{"zeigen", g.path}, "pelko-cli: unbekannter Befehl \"zeigen\"\n"},
        {{"show", "--jsn", g.path}, "pelko-cli: unbekannte Option \"--jsn\"\n"},
        {{"show", g.path, "extra"}, "pelko-cli: show: zu viele Angaben ab \"extra\"\n"},
        {{"fill", g.path, "Stein=4"}, "pelko-cli: fill: zu viele Angaben ab \"Stein=4\"\n"},
        {{"set", g.path}, "pelko-cli: set: kein FELD=ZAHL angegeben\n"},
        {{"set", g.path, "Stein"},
         "pelko-cli: unbekanntes Feld in \"Stein\"\nFelder: Kapazität, Bier, Bogen, "},
        {{"set", g.path, "Gummibaum=5"}, "pelko-cli: unbekanntes Feld in \"Gummibaum=5\"\n"},
        {{"set", g.path, "Stein=5", "Kapazitat=5"},
         "pelko-cli: unbekanntes Feld in \"Kapazitat=5\"\n"},
        {{"backups"}, "pelko-cli: backups: DATEI fehlt\n"},
        {{"restore"}, "pelko-cli: restore: DATEI fehlt\n"},
        {{"restore", g.path, "a.sav", "b.sav"},
         "pelko-cli: restore: zu viele Angaben ab \"b.sav\"\n"},
        {{"show", "--no-backup", g.path},
         "pelko-cli: show: --no-backup gilt nur für set und fill\n"},
        {{"restore", "--no-backup", g.path},
         "pelko-cli: restore: --no-backup gilt nur für set und fill\n"},
        {{"places", g.path}, "pelko-cli: places: zu viele Angaben ab \""},
        {{"places", "--no-backup"}, "pelko-cli: places: --no-backup gilt nur für set und fill\n"},
        {{"set", "--yes", g.path, "Kapazität=5"},
         "pelko-cli: set: --yes gilt nur mit --as-typed\n"},
        {{"show", "--yes", g.path}, "pelko-cli: show: --yes gilt nur für set und fill\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.call));
        const auto r = RunCli(c.call);
        EXPECT_EQ(r.status, 64);
        EXPECT_TRUE(r.out.empty()) << r.out;
        // The reason first, then the usage with every command.
        EXPECT_TRUE(r.err.starts_with(c.reason)) << r.err;
        const auto usage = r.err.find("\nAufruf: pelko-cli show [--json] DATEI\n");
        EXPECT_NE(usage, std::string::npos) << r.err;
        for (const char* line : {"        pelko-cli set [--json] [--no-backup] [--as-typed "
                                 "[--yes]] DATEI FELD=ZAHL...\n",
                                 "        pelko-cli fill [--json] [--no-backup] [--yes] DATEI\n",
                                 "        pelko-cli backups [--json] DATEI\n",
                                 "        pelko-cli restore [--json] DATEI [SICHERUNG]\n",
                                 "        pelko-cli places [--json]\n"}) {
            EXPECT_NE(r.err.find(line, usage), std::string::npos) << line;
        }
    }
    EXPECT_TRUE(g.changed().empty());
}

// After "--" every argument is a word: a savegame whose name begins with "--" (or is "--help")
// can be named; before it, such a name is taken for an option.
TEST(Cli, AfterTwoDashesEveryArgumentIsAWord) {
    Game g;
    const auto started = std::filesystem::current_path();
    std::filesystem::current_path(g.dir.path());
    for (const char* name : {"--spiel.sav", "--help"}) {
        SCOPED_TRACE(name);
        std::filesystem::copy_file(testing::Utf8Path(g.path), name);
        const auto shown = RunCli({"show", "--json", "--", name});
        EXPECT_EQ(shown.status, 0) << shown.err;
        EXPECT_EQ(shown.json()["file"], name);
        EXPECT_EQ(RunCli({"show", name}).status, std::string_view(name) == "--help" ? 0 : 64);
    }
    std::filesystem::current_path(started);
}

const Translator& English() {
    static const Translator english(*LanguageNamed("en"));
    return english;
}

// For a player who reads English: the table, the messages and the usage in English, each good
// in the English order; the JSON the same bytes as in German, since scripts read it.
TEST(Cli, SpeaksEnglishToEnglishPlayersAndTheSameJsonToScripts) {
    const struct {
        const char* name;
        std::vector<std::string> call;  // FILE stands for the savegame
        int status;
        std::vector<const char*> english;  // on standard output, or on the error output
    } kCases[] = {
        {"show",
         {"show", "FILE"},
         0,
         {"File           ", "Title          Grüne Insel\n", "Capacity        400\n",
          "Beer            36\nBow             31\nClay            13\n",
          "Wood            11\nWooden tools    22\nWool            19\n", "Status         ",
          " bytes read. Done!\n"}},
        {"set",
         {"set", "FILE", "Wood=5"},
         0,
         {"Wood            5\n", "Status         Savegame saved.\n"}},
        {"not a number",
         {"set", "FILE", "Holz=x"},
         65,
         {"pelko-cli: Wood: \"x\" is not a whole number from 0 to 65535\n"}},
        {"above the capacity",
         {"set", "FILE", "Iron ore=500"},
         65,
         {"pelko-cli: Iron ore: 500 is above the capacity 400\n"}},
        {"a cut",
         {"set", "FILE", "Capacity=5"},
         65,
         {"A capacity of 5 will reduce 27 goods to 5. Save anyway? No: nothing saved.\n"}},
        {"a cut agreed to",
         {"set", "--as-typed", "--yes", "FILE", "Capacity=5"},
         0,
         {"pelko-cli: FILE: A capacity of 5 will reduce 27 goods to 5. Save anyway? Yes.\n",
          "Capacity       5\nBeer            5\n"}},
        {"yes without as typed",
         {"set", "--yes", "FILE", "Capacity=5"},
         64,
         {"pelko-cli: set: --yes works only with --as-typed\n"}},
        {"no file",
         {"show", "nothing-here.sav"},
         2,
         {"pelko-cli: nothing-here.sav: File not found. Nothing loaded.\n"}},
        {"no backup", {"restore", "FILE"}, 2, {": There is no backup of this savegame yet.\n"}},
        {"usage",
         {"shwo", "FILE"},
         64,
         {"pelko-cli: unknown command \"shwo\"\n", "Usage: pelko-cli show [--json] FILE\n",
          "       pelko-cli set [--json] [--no-backup] [--as-typed [--yes]] FILE "
          "FIELD=NUMBER...\n"}},
        {"option for others",
         {"show", "--no-backup", "FILE"},
         64,
         {"pelko-cli: show: --no-backup is only for set and fill\n"}},
        {"help",
         {"--help"},
         0,
         {"Commands:\n  show        shows title, capacity and the 27 goods\n", "Options:\n",
          "Exit status: 0 done;"}},
        {"version", {"--version"}, 0, {"Licence: GPL-3.0-or-later\n"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, Result> results;
        for (const bool english : {false, true}) {
            for (const bool json : {false, true}) {
                Game g(DistinctSlots(400));
                std::vector<std::string> call;
                for (const std::string& arg : c.call) {
                    call.push_back(arg == "FILE" ? g.path : arg);
                }
                if (json) {
                    call.insert(call.begin() + 1, "--json");
                }
                Result r = RunCli(call, english ? English() : Translator());
                EXPECT_EQ(r.status, c.status) << r.err;
                // Each run has a savegame of its own: its path, as printed or in JSON (where
                // Windows' backslashes are doubled), is not what is compared.
                const std::string quoted = nlohmann::json(g.path).dump();
                for (const std::string& path : {g.path, quoted.substr(1, quoted.size() - 2)}) {
                    for (std::string* text : {&r.out, &r.err}) {
                        for (auto at = text->find(path); at != std::string::npos;
                             at = text->find(path)) {
                            text->replace(at, path.size(), "FILE");
                        }
                    }
                }
                results[std::string(english ? "en" : "de") + (json ? " json" : "")] = r;
            }
        }
        const Result& english = results["en"];
        for (const char* text : c.english) {
            EXPECT_NE((english.out + english.err).find(text), std::string::npos)
                << text << " in\n"
                << english.out << english.err;
        }
        if (!c.call.front().starts_with("--")) {  // --help and --version are for people
            EXPECT_EQ(results["en json"].out, results["de json"].out);
        }
        EXPECT_NE(results["en"].out + results["en"].err, results["de"].out + results["de"].err);
    }
}

// Goods and the capacity by their names in either language, whatever the player's.
TEST(Cli, TakesNamesInEveryLanguageWhateverThePlayersIs) {
    const struct {
        const char* assignment;
        std::vector<int> changed;  // offsets in the record
    } kCases[] = {
        {"Wood=9", {4}},
        {"Holz=9", {4}},
        {"wood=9", {4}},
        {"Iron ore=9", {22}},
        {"IRON ORE=9", {22}},
        {"Eisenerz=9", {22}},
        {"Oil=9", {52}},
        {"Oel=9", {52}},
        {"Öl=9", {52}},
        {"Capacity=999", {0, 1}},
        {"Kapazitaet=999", {0, 1}},
        {"kapazität=999", {0, 1}},
    };
    for (const Translator* tr : {&English(), static_cast<const Translator*>(nullptr)}) {
        for (const auto& c : kCases) {
            SCOPED_TRACE(std::string(c.assignment) + (tr != nullptr ? " (English)" : " (German)"));
            Game g(DistinctSlots(400));
            const auto r = RunCli({"set", "--no-backup", g.path, c.assignment},
                                  tr != nullptr ? *tr : Translator());
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(g.changed(), c.changed);
        }
    }
}

// --help and --version answer on standard output wherever they stand, and nothing is run.
TEST(Cli, HelpAndVersionPrintToStandardOutputAndExitWithZero) {
    Game g;
    const struct {
        std::vector<std::string> call;
        std::vector<const char*> shows;
    } cases[] = {
        {{"--help"},
         {"Aufruf: pelko-cli show [--json] DATEI\n", "Befehle:\n  show ", "\n  set ", "\n  fill ",
          "Optionen:\n  --json ", "\n  --version ", "FELD ist \"Kapazität\"",
          "Exit-Status: 0 erledigt; 2 DATEI ist nicht zu gebrauchen", "64 falscher Aufruf;",
          "65 ein Wert passt nicht", "74 die Ausgabe"}},
        {{"set", g.path, "Stein=1", "--help"}, {"Aufruf: pelko-cli show"}},
        {{"--version"}, {"pelko-cli " PELKO_VERSION "\n"}},
        {{"fill", g.path, "--version"}, {"pelko-cli " PELKO_VERSION "\n"}},
        {{"--version", "--help"}, {"Aufruf: pelko-cli show"}},
        // As people type it from habit.
        {{"-h"}, {"Aufruf: pelko-cli show"}},
        {{"help"}, {"Aufruf: pelko-cli show"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.call));
        const auto r = RunCli(c.call);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.err.empty()) << r.err;
        for (const char* text : c.shows) {
            EXPECT_NE(r.out.find(text), std::string::npos) << text << " in\n" << r.out;
        }
    }
    EXPECT_TRUE(g.changed().empty());
}

// places prints what the window's drive list offers, label and folder, from the same function:
// in columns, or as JSON. The home folder holds a game whose name has an umlaut, so that the
// columns are counted in characters.
TEST(Cli, PlacesPrintsTheDriveListsEntries) {
    TempDir home;
    std::filesystem::create_directories(home.path() / "Games" / "Heroic" /
                                        testing::Utf8Path("Die V\xC3\xB6lker"));
#ifndef _WIN32
    const std::string oldHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    setenv("HOME", Utf8(home.path()).c_str(), 1);
#endif
    const auto json = RunCli({"places", "--json"});
    const auto text = RunCli({"places"});
    const std::vector<places::Place> places = places::ListPlaces();
#ifndef _WIN32
    setenv("HOME", oldHome.c_str(), 1);
    ASSERT_FALSE(places.empty());
    EXPECT_EQ(places.back().label, "Spielordner (Heroic: Die V\xC3\xB6lker)");
#endif
    ASSERT_EQ(json.status, 0);
    ASSERT_EQ(text.status, 0);
    EXPECT_TRUE(json.err.empty() && text.err.empty());

    nlohmann::json expected = nlohmann::json::array();
    std::size_t width = 0;
    const auto characters = [](const std::string& s) {
        return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    };
    for (const auto& place : places) {
        expected.push_back({{"label", place.label}, {"path", Utf8(place.path)}});
        width = std::max(width, characters(place.label));
    }
    EXPECT_EQ(json.json(), expected);
    std::string lines;
    for (const auto& place : places) {
        lines += place.label + std::string(width + 2 - characters(place.label), ' ') +
                 Utf8(place.path) + "\n";
    }
    EXPECT_EQ(text.out, lines);
}

#ifndef _WIN32
// A name is printed as it is in either language, also one that is a word of Pelko's own: games
// called "Holz", "Beenden" and "Kapazität" among the places, a backup folder called so in a
// refusal.
TEST(Cli, NamesThatAreWordsOfPelkoStayNames) {
    TempDir home;
    const char* const kNames[] = {"Holz", "Beenden", "Kapazit\xC3\xA4t"};
    for (const char* game : kNames) {
        std::filesystem::create_directories(home.path() / "Games" / "Heroic" / game);
    }
    const std::string oldHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    setenv("HOME", Utf8(home.path()).c_str(), 1);
    const struct {
        const char* language;
        const Translator& tr;
        const char* folder;   // the game folders' label without the name
        const char* refusal;  // with "%1" for the backup folder
    } kCases[] = {
        {"de", Translator(),
         "Spielordner (Heroic: ", "Keine Sicherung möglich in %1! Nicht gespeichert."},
        {"en", English(), "Game folder (Heroic: ", "Cannot make a backup in %1! Not saved."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.language);
        const auto listed = RunCli({"places"}, c.tr);
        for (const char* game : kNames) {
            EXPECT_NE(listed.out.find(std::string(c.folder) + game + ")"), std::string::npos)
                << game << " in\n"
                << listed.out;
        }
        for (const char* name : kNames) {
            Game g;
            // A file where the backup folder should be: no backup can be made there.
            const std::string folder = Utf8(home.path() / name);
            WriteBytes(folder, {});
            setenv("PELKO_BACKUP_DIR", folder.c_str(), 1);
            const auto r = RunCli({"set", g.path, "Stein=5"}, c.tr);
            setenv("PELKO_BACKUP_DIR", Utf8(SicherungsOrdner::path()).c_str(), 1);
            std::string expected = c.refusal;
            expected.replace(expected.find("%1"), 2, folder);
            EXPECT_NE(r.err.find(expected), std::string::npos) << r.err;
        }
    }
    setenv("HOME", oldHome.c_str(), 1);
}
#endif

TEST(Cli, SetBacksUpAndRestorePutsBackTheNewestOrTheOneNamed) {
    Game g;
    const Bytes original = ReadBytes(g.path);
    ASSERT_EQ(RunCli({"set", g.path, "Stein=5"}).status, 0);
    const Bytes first = ReadBytes(g.path);
    ASSERT_EQ(RunCli({"set", g.path, "Stein=6"}).status, 0);
    ASSERT_EQ(RunCli({"fill", "--no-backup", g.path}).status, 0);

    const auto listed = RunCli({"backups", "--json", g.path});
    ASSERT_EQ(listed.status, 0) << listed.err;
    const auto backups = listed.json();
    ASSERT_EQ(backups.size(), 2u) << "one per set, none for --no-backup";
    for (const auto& backup : backups) {
        EXPECT_EQ(backup["size"], original.size());
        EXPECT_EQ(backup["title"], "Grüne Insel");
        EXPECT_EQ(std::string(backup["time"]).size(), 24u) << backup["time"];  // ...T..:..:...mmmZ
    }
    EXPECT_GT(backups[0]["time"], backups[1]["time"]) << "newest first";
    EXPECT_EQ(ReadBytes(backups[0]["path"]), first);
    EXPECT_EQ(ReadBytes(backups[1]["path"]), original);

    const auto text = RunCli({"backups", g.path});
    // Each line: when, how big, the title, why it was made, what differs from the savegame now
    // (after the fill every good holds 400), the backup's path.
    EXPECT_NE(text.out.find("Bytes  Grüne Insel  vor dem Speichern  Bier 36 → 400, "),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find(", Stein 10 → 400, Waffenrock 25 → 400, Wasser 18 → 400, Weizen 16 → "
                            "400, Wolle 19 → 400, Öl 35 → 400  " +
                            std::string(backups[1]["path"]) + "\n"),
              std::string::npos)
        << text.out;
    EXPECT_EQ(backups[1]["reason"], "save");

    // The newest: the savegame after the first set.
    const auto newest = RunCli({"restore", g.path});
    ASSERT_EQ(newest.status, 0) << newest.err;
    EXPECT_EQ(ReadBytes(g.path), first);
    EXPECT_NE(newest.out.find("Sicherung vom "), std::string::npos) << newest.out;
    // The one named, by its file name: the original. The state it replaced is kept too.
    const std::string oldest = backups[1]["path"];
    ASSERT_EQ(RunCli({"restore", g.path, std::filesystem::path(oldest).filename().string()}).status,
              0);
    EXPECT_TRUE(g.changed().empty());
    EXPECT_EQ(RunCli({"backups", "--json", g.path}).json().size(), 4u);
}

// A savegame that a restore left half written (its mark still in the backup folder): every
// command says so on standard error, with the backups of the two states, and still does its work.
TEST(Cli, EveryCommandSaysThatARestoreWasEndedMidway) {
    Game g;
    ASSERT_EQ(RunCli({"set", g.path, "Stein=5"}).status, 0);
    NativeFileLayer files;
    const std::string folder = Utf8(SicherungsOrdner::path());
    const std::string full = files.fullPath(g.path).value();
    const auto backups = SicherungenVon(files, folder, full).value();
    ASSERT_EQ(backups.size(), 1u);
    const std::string name = std::filesystem::path(backups[0].path).filename().string();
    ASSERT_TRUE(SetzeZurueckholmarke(files, folder, full, {name, name, HashOf(AsBytes("mix"))}));

    const std::string said =
        "pelko-cli: " + g.path + ": " +
        text::Filled(text::kRestoreInterrupted,
                     {GermanMoment(backups[0].timeMs), GermanMoment(backups[0].timeMs)}) +
        "\n";
    const auto shown = RunCli({"show", g.path});
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.err, said);
    const auto set = RunCli({"set", g.path, "Stein=6"});
    EXPECT_EQ(set.status, 0);
    EXPECT_EQ(set.err, said);
    EntferneZurueckholmarke(files, folder, full);
    EXPECT_EQ(RunCli({"show", g.path}).err, "");
}

// A backup's date as the player reads it: "13.12.2026 05:12:37" in German, "2026-12-13 05:12:37"
// in English, where "12.01." is read as December; in the list and in what restore says. The JSON
// keeps its ISO 8601 time and the status as the core made it, in every language.
TEST(Cli, ShowsBackupDatesInThePlayersForm) {
    Game g;
    ASSERT_EQ(RunCli({"set", g.path, "Stein=5"}).status, 0);
    const auto de = RunCli({"backups", g.path});
    const auto en = RunCli({"backups", g.path}, English());
    std::smatch d;
    std::smatch e;
    ASSERT_TRUE(std::regex_search(
        de.out, d, std::regex(R"(^(\d\d)\.(\d\d)\.(\d{4}) (\d\d:\d\d:\d\d)  \d+ Bytes  )")))
        << de.out;
    ASSERT_TRUE(std::regex_search(
        en.out, e, std::regex(R"(^(\d{4})-(\d\d)-(\d\d) (\d\d:\d\d:\d\d)  \d+ bytes  )")))
        << en.out;
    EXPECT_EQ(e[1].str() + e[2].str() + e[3].str() + e[4].str(),
              d[3].str() + d[2].str() + d[1].str() + d[4].str())
        << "the same moment";
    const std::string german = d[1].str() + "." + d[2].str() + "." + d[3].str() + " " + d[4].str();
    const std::string english = e[1].str() + "-" + e[2].str() + "-" + e[3].str() + " " + e[4].str();

    const auto restoredEn = RunCli({"restore", g.path}, English());
    ASSERT_EQ(restoredEn.status, 0) << restoredEn.err;
    EXPECT_NE(restoredEn.out.find("Status         Backup from " + english + " restored.\n"),
              std::string::npos)
        << restoredEn.out;
    const auto restoredDe = RunCli({"restore", g.path});
    EXPECT_NE(restoredDe.out.find("Status         Sicherung vom " + german + " zurückgeholt.\n"),
              std::string::npos)
        << restoredDe.out;
    const auto json = RunCli({"restore", "--json", g.path}, English()).json();
    EXPECT_EQ(json["status"], "Sicherung vom " + german + " zurückgeholt.");
    const std::string time = RunCli({"backups", "--json", g.path}, English()).json()[0]["time"];
    EXPECT_TRUE(std::regex_match(time, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
        << time;
}

TEST(Cli, RestoreWithoutAMatchingBackupExitsWithTwo) {
    Game g;
    Game other;
    ASSERT_EQ(RunCli({"set", other.path, "Stein=5"}).status, 0);
    const std::string othersBackup = RunCli({"backups", "--json", other.path}).json()[0]["path"];
    const struct {
        std::vector<std::string> call;
        std::string says;
    } kCases[] = {
        {{"restore", g.path}, "Keine Sicherung vorhanden"},
        {{"restore", g.path, othersBackup}, "Sicherung nicht gefunden: " + othersBackup},
    };
    for (const auto& c : kCases) {
        const auto r = RunCli(c.call);
        EXPECT_EQ(r.status, 2) << ::testing::PrintToString(c.call);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    EXPECT_TRUE(g.changed().empty());
    EXPECT_EQ(RunCli({"backups", g.path}).out, "Keine Sicherung vorhanden\n");
}

// A backup folder that cannot be read is no empty one: backups and restore say so, exit 2.
TEST(Cli, ABackupFolderThatCannotBeReadIsAnError) {
    Game g;
    TempDir elsewhere;
    const std::string notAFolder = elsewhere.file("Sicherungen");
    WriteBytes(notAFolder, {1});
    const auto useFolder = [](const std::string& folder) {
#ifdef _WIN32
        _putenv_s("PELKO_BACKUP_DIR", folder.c_str());
#else
        setenv("PELKO_BACKUP_DIR", folder.c_str(), 1);
#endif
    };
    useFolder(notAFolder);
    for (const std::vector<std::string>& call : {std::vector<std::string>{"backups", g.path},
                                                 {"backups", "--json", g.path},
                                                 {"restore", g.path}}) {
        SCOPED_TRACE(::testing::PrintToString(call));
        const auto r = RunCli(call);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_EQ(r.err, "pelko-cli: " + g.path + ": Sicherungen lassen sich nicht lesen in " +
                             notAFolder + "\n");
    }
    useFolder(Utf8(SicherungsOrdner::path()));
    EXPECT_TRUE(g.changed().empty());
}

// The game broke the savegame after a good save: restore puts the good state back, and a script
// that retries gets the same good state again, not the broken one that the first restore kept
// as its safety copy. Named explicitly, that broken state comes back, with exit status 3.
TEST(Cli, RestoringTwiceAfterTheGameBrokeTheSavegameKeepsTheGoodState) {
    Game g;
    const Bytes original = ReadBytes(g.path);
    ASSERT_EQ(RunCli({"set", g.path, "Stein=5"}).status, 0);
    const Bytes broken = PatternBytes(original.size());  // no storehouse in it
    WriteBytes(g.path, broken);
    ASSERT_EQ(RunCli({"show", g.path}).status, 2);

    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const auto r = RunCli({"restore", g.path});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(ReadBytes(g.path), original);
    }
    const auto backups = RunCli({"backups", "--json", g.path}).json();
    ASSERT_EQ(backups.size(), 3u);
    EXPECT_EQ(backups[0]["reason"], "restore");
    EXPECT_EQ(ReadBytes(backups[0]["path"]), original) << "the second restore's safety copy";
    EXPECT_EQ(backups[1]["reason"], "restore");
    EXPECT_EQ(ReadBytes(backups[1]["path"]), broken);
    EXPECT_EQ(backups[2]["reason"], "save");

    const auto named = RunCli({"restore", g.path, backups[1]["path"]});
    EXPECT_EQ(named.status, 3);
    EXPECT_NE(named.err.find("zurückgeholt, lädt aber nicht: Kein Hauptlager gefunden."),
              std::string::npos)
        << named.err;
    EXPECT_EQ(ReadBytes(g.path), broken);
}

// The checked-in sample is what the generator makes, and it loads and saves unchanged.
TEST(Sample, IsTheGeneratorsOutputAndSurvivesASave) {
    const std::string sample = PELKO_SAMPLE_SAVEGAME;
    EXPECT_EQ(ReadBytes(sample), savegen::Make(savegen::SampleOptions()).bytes);
    TempDir dir;
    const std::string copy = dir.file("beispiel.sav");
    WriteBytes(copy, ReadBytes(sample));
    const auto r = RunCli({"set", copy, "Stein=120"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadBytes(copy), ReadBytes(sample));
}

}  // namespace
}  // namespace pelko
