// The game saves the savegame Pelko shows: whether the file is still what was loaded, and loading
// it again with the player's edits put back on top of the game's values.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/codec.h"
#include "core/goods.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "editor/backup_store.h"
#include "editor/load.h"
#include "editor/on_disk.h"
#include "editor/reload.h"
#include "editor/restore.h"
#include "editor/save.h"
#include "editor/unsaved.h"
#include "rules/rules.h"
#include "support/common.h"
#include "support/memory_files.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using testing::Utf8Path;

constexpr int kHolz = 9;
static_assert(kGoods[kHolz].name == "Holz");

}  // namespace

void PrintTo(const Behalten& kept, std::ostream* out) {
    *out << kept.feld << " \"" << kept.text << '"';
}

namespace {

// Writes `bytes` over the file at `path` as the same file, keeping its time when asked: as a
// save within the same second on a file system with coarse times.
void WriteInPlace(const std::string& path, const Bytes& bytes, bool sameTime = false) {
    const auto at = Utf8Path(path);
    const auto time = fs::last_write_time(at);
    {
        std::fstream file(at, std::ios::in | std::ios::out | std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    fs::resize_file(at, bytes.size());
    fs::last_write_time(at, sameTime ? time : time + std::chrono::seconds(2));
}

// A savegame on disk, loaded, and the game's saves of it.
class Shown : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBytes(path, game.bytes);
        // A whole second, which every way of setting it back keeps exactly.
        const auto at = Utf8Path(path);
        fs::last_write_time(at, std::chrono::floor<std::chrono::seconds>(fs::last_write_time(at)));
        ASSERT_TRUE(s.load(path));
    }

    // The game's save: the loaded savegame with other values in slots.
    Bytes gamesSave(std::initializer_list<std::pair<int, std::uint16_t>> values,
                    std::uint16_t capacity = 400) {
        auto options = DistinctSlots(capacity);
        for (const auto& [display, value] : values) {
            options.slots[static_cast<std::size_t>(SlotOfDisplay(display))] = value;
        }
        return savegen::Make(options).bytes;
    }

    TempDir dir;
    const std::string path = dir.file("spiel.sav");
    const savegen::Savegame game = savegen::Make(DistinctSlots(400));
    Session s;
};

// What the game did to the savegame, and what the look at it finds, with and without its
// content.
struct Change {
    const char* name;
    std::function<void(const std::string& path, const Bytes& loaded)> change;
    OnDisk stampAndRecord;
    OnDisk content;
};

Bytes Flipped(Bytes bytes, std::size_t offset) {
    bytes[offset] ^= 0xFF;
    return bytes;
}

const Change kChanges[] = {
    {"nothing", [](const std::string&, const Bytes&) {}, OnDisk::Unchanged, OnDisk::Unchanged},
    {"written_in_place",
     [](const std::string& path, const Bytes& loaded) { WriteInPlace(path, Flipped(loaded, 100)); },
     OnDisk::Changed, OnDisk::Changed},
    // Only the content tells: same size, same time, the record as it was.
    {"written_in_place_within_the_same_second",
     [](const std::string& path, const Bytes& loaded) {
         WriteInPlace(path, Flipped(loaded, 100), true);
     },
     OnDisk::Unchanged, OnDisk::Changed},
    {"written_shorter",
     [](const std::string& path, const Bytes& loaded) {
         WriteInPlace(path, {loaded.begin(), loaded.end() - 1});
     },
     OnDisk::Changed, OnDisk::Changed},
#ifndef _WIN32
    // Windows renames nothing over a file that is held open.
    {"replaced_by_rename",
     [](const std::string& path, const Bytes& loaded) {
         WriteBytes(path + ".neu", loaded);
         fs::rename(Utf8Path(path + ".neu"), Utf8Path(path));
     },
     OnDisk::Changed, OnDisk::Changed},
#endif
    {"moved_away",
     [](const std::string& path, const Bytes&) {
         fs::rename(Utf8Path(path), Utf8Path(path + ".alt"));
     },
     OnDisk::Gone, OnDisk::Gone},
};

void PrintTo(const Change& c, std::ostream* out) {
    *out << c.name;
}

class Check : public Shown, public ::testing::WithParamInterface<Change> {};

TEST_P(Check, TellsWhatTheGameDid) {
    GetParam().change(path, game.bytes);
    EXPECT_EQ(PruefeSpielstand(s.editor, false), GetParam().stampAndRecord);
    EXPECT_EQ(PruefeSpielstand(s.editor, true), GetParam().content);
}

const auto kName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Game, Check, ::testing::ValuesIn(kChanges), kName);

// A savegame may be hundreds of megabytes: the look reads the whole of it only when asked to
// and when nothing cheaper has shown a change already.
TEST_F(Shown, CheckReadsTheWholeFileOnlyWhenNothingElseTells) {
    const std::string whole = "read " + std::to_string(game.bytes.size());
    s.files.log.clear();
    EXPECT_EQ(PruefeSpielstand(s.editor, false), OnDisk::Unchanged);
    EXPECT_EQ(s.files.count(whole), 0);
    EXPECT_EQ(s.files.count("read 56"), 1);

    EXPECT_EQ(PruefeSpielstand(s.editor, true), OnDisk::Unchanged);
    EXPECT_EQ(s.files.count(whole), 1);

    WriteInPlace(path, Flipped(game.bytes, 100));
    s.files.log.clear();
    EXPECT_EQ(PruefeSpielstand(s.editor, true), OnDisk::Changed);
    EXPECT_EQ(s.files.count("read"), 0) << "the time alone shows the change";
}

// Pelko's own save and restore leave a savegame that is what Pelko loaded or wrote: nothing to
// tell the player.
TEST_F(Shown, OwnSaveAndRestoreAreNoChange) {
    s.view.setQuantity(kStein, "5");
    ASSERT_TRUE(s.save());
    EXPECT_EQ(PruefeSpielstand(s.editor, true), OnDisk::Unchanged);

    const auto backups = SicherungenVon(s.native, s.editor.backupFolder(), path).value();
    ASSERT_EQ(HoleSicherungZurueck(s.editor, path, backups.at(0)), RestoreOutcome::Loaded);
    EXPECT_EQ(PruefeSpielstand(s.editor, true), OnDisk::Unchanged);
}

// The game saved meanwhile: saving says so, as a change and not as a failure, so that the
// window can offer to reload.
TEST_F(Shown, SavingAChangedSavegameIsRefusedAsChanged) {
    WriteInPlace(path, gamesSave({{kHolz, 77}}));
    s.view.setQuantity(kStein, "5");
    EXPECT_EQ(Speichern(s.editor), SaveOutcome::Changed);
    EXPECT_EQ(s.view.status, text::kChangedOnDisk);
}

TEST_F(Shown, ReloadPutsTheEditsOnTopOfTheGamesSave) {
    s.view.setQuantity(kStein, "5");
    const Bytes games = gamesSave({{kHolz, 400}});
    WriteInPlace(path, games);

    const NeuGeladen reloaded = NeuLaden(s.editor);
    EXPECT_TRUE(reloaded.geladen);
    EXPECT_EQ(reloaded.behalten, (std::vector<Behalten>{{kStein, " 5"}}));
    EXPECT_EQ(s.view.quantity(kHolz), " 400") << "the game's";
    EXPECT_EQ(s.view.quantity(kStein), " 5") << "the player's";
    EXPECT_EQ(s.view.status, text::kNotSaved);

    ASSERT_TRUE(s.save()) << s.view.status;
    Bytes expected = games;
    expected[static_cast<std::size_t>(game.recordOffset) + 2] = 5;  // slot 0: Stein
    expected[static_cast<std::size_t>(game.recordOffset) + 3] = 0;
    EXPECT_EQ(ReadBytes(path), expected);
}

// The capacity goes back before the quantities: a quantity above the game's capacity but within
// the player's stays.
TEST_F(Shown, ReloadPutsTheCapacityBackFirst) {
    s.view.setCapacity("1000");
    s.view.setQuantity(kStein, "900");
    WriteInPlace(path, gamesSave({{kHolz, 30}}, 400));

    const NeuGeladen reloaded = NeuLaden(s.editor);
    EXPECT_EQ(s.view.capacity(), "1000");
    EXPECT_EQ(s.view.quantity(kStein), " 900");
    EXPECT_EQ(s.view.quantity(kHolz), " 30");
    EXPECT_EQ(reloaded.behalten,
              (std::vector<Behalten>{{kCapacityField, "1000"}, {kStein, " 900"}}));
}

// A lower capacity of the player's cuts the game's new quantities, as typing it would.
TEST_F(Shown, ReloadRunsTheRulesOverTheGamesValues) {
    s.view.setCapacity("50");
    s.view.setQuantity(kStein, "40");
    WriteInPlace(path, gamesSave({{kHolz, 300}}));
    s.view.beeps = 0;

    const NeuGeladen reloaded = NeuLaden(s.editor);
    EXPECT_EQ(s.view.quantity(kHolz), " 50");
    EXPECT_GT(s.view.beeps, 0) << "a correction beeps";
    // The rules cut Holz: the game's value, not the player's.
    EXPECT_EQ(reloaded.behalten, (std::vector<Behalten>{{kCapacityField, "50"}, {kStein, " 40"}}));
}

// An edit is what changed since the last load or save: a saved edit is the savegame's, and an
// edit typed back to the value loaded is none.
TEST_F(Shown, OnlyEditsSinceTheLastLoadOrSaveAreKept) {
    s.view.setQuantity(kStein, "5");
    ASSERT_TRUE(s.save());
    s.view.setQuantity(kHolz, "7");
    s.view.setQuantity(kHolz, "11");  // as loaded: slot 1 holds 11
    s.view.setQuantity(2, "3");
    WriteInPlace(path, gamesSave({{kStein, 99}, {kHolz, 98}, {2, 97}}));

    const NeuGeladen reloaded = NeuLaden(s.editor);
    EXPECT_EQ(s.view.quantity(kStein), " 99");
    EXPECT_EQ(s.view.quantity(kHolz), " 98");
    EXPECT_EQ(s.view.quantity(2), " 3");
    EXPECT_EQ(reloaded.behalten, (std::vector<Behalten>{{2, " 3"}}));
}

// An edit the game happens to have made too is not listed: nothing of it is left unsaved.
TEST_F(Shown, AnEditTheGameMadeTooIsNotListed) {
    s.view.setQuantity(kStein, "5");
    WriteInPlace(path, gamesSave({{kStein, 5}}));
    const NeuGeladen reloaded = NeuLaden(s.editor);
    EXPECT_EQ(s.view.quantity(kStein), " 5");
    EXPECT_TRUE(reloaded.behalten.empty());
}

// Without edits, a reload is a load: the same fields, status and beeps as a double-click on
// the game's save after the same load before it.
TEST_F(Shown, WithoutEditsAReloadIsALoad) {
    const Bytes games = gamesSave({{kHolz, 500}}, 450);
    TempDir other;
    const std::string twinPath = other.file("spiel.sav");
    WriteBytes(twinPath, game.bytes);
    Session twin;
    ASSERT_TRUE(twin.load(twinPath));
    WriteInPlace(path, games);
    WriteInPlace(twinPath, games);

    s.view.beeps = 0;
    twin.view.beeps = 0;
    const NeuGeladen reloaded = NeuLaden(s.editor);
    ASSERT_TRUE(OeffneSpielstand(twin.editor, twinPath));

    EXPECT_TRUE(reloaded.geladen);
    EXPECT_TRUE(reloaded.behalten.empty());
    EXPECT_EQ(s.view.quantity(kHolz), " 450");
    EXPECT_EQ(FelderVon(s.view), FelderVon(twin.view));
    EXPECT_EQ(s.view.beeps, twin.view.beeps);
    // The status says what was read, not the notice that a later load's filling leaves behind:
    // nothing is unsaved.
    EXPECT_EQ(twin.view.status, text::kNotSaved);
    EXPECT_EQ(s.view.status,
              text::Filled(text::kBytesRead, {NumberText(static_cast<double>(games.size()))}));
    EXPECT_EQ(s.view.statusColour, kButtonText);
}

// The game's save does not load: refused as any load is, and everything stays as it was, the
// edits too; saving is refused as changed; once the game has saved a good one, reloading works
// and keeps the edits.
TEST_F(Shown, AReloadThatIsRefusedKeepsEverything) {
    s.view.setQuantity(kStein, "5");
    s.view.setCapacity("390");  // typed, no rule has run over it yet
    const Felder shown = FelderVon(s.view);
    const std::string title = s.view.title;
    auto broken = DistinctSlots();
    broken.stockSections = 0;
    WriteInPlace(path, savegen::Make(broken).bytes);

    const NeuGeladen reloaded = NeuLaden(s.editor);
    EXPECT_FALSE(reloaded.geladen);
    EXPECT_EQ(s.view.status, text::kNoStorehouse);
    EXPECT_EQ(FelderVon(s.view), shown);
    EXPECT_EQ(s.view.path(), path);
    EXPECT_EQ(s.view.title, title);
    EXPECT_TRUE(s.editor.state.Geladen);
    EXPECT_TRUE(UngespeicherteAenderungen(s.editor)) << "quitting still asks";

    EXPECT_EQ(Speichern(s.editor), SaveOutcome::Changed);
    EXPECT_EQ(ReadBytes(path), savegen::Make(broken).bytes);

    WriteInPlace(path, gamesSave({{kHolz, 300}}));
    const NeuGeladen again = NeuLaden(s.editor);
    EXPECT_TRUE(again.geladen);
    EXPECT_EQ(s.view.quantity(kHolz), " 300");
    EXPECT_EQ(s.view.quantity(kStein), " 5");
    EXPECT_EQ(s.view.capacity(), "390");
}

TEST(Reload, WithNothingShownLoadsTheSavegameTriedLastOrSaysThereIsNone) {
    Session s;
    NeuLaden(s.editor);
    ASSERT_EQ(s.view.messageBoxes.size(), 1u);
    EXPECT_EQ(s.view.messageBoxes[0].text, text::kNoFile);

    TempDir dir;
    const std::string path = dir.file("spiel.sav");
    EXPECT_FALSE(s.load(path));
    WriteBytes(path, savegen::Make(DistinctSlots()).bytes);
    EXPECT_TRUE(NeuLaden(s.editor).geladen);
    EXPECT_EQ(s.view.quantity(kHolz), " 11");
    EXPECT_EQ(s.view.messageBoxes.size(), 1u);
}

// Random loaded values, random edits, random saves of the game: after a reload, every field the
// player edited holds his value and every other one the game's, as the value rules leave them;
// saving then writes exactly that, and no other byte than the game's.
class RandomReload {
public:
    explicit RandomReload(std::uint32_t seed) : random_(seed) {
        const auto loaded = options();
        files_.put(kPath, savegen::Make(loaded).bytes);
        view_.answer = true;  // saving may cut goods to the capacity: the player agrees
        editor_.backups.folder = "/sicherungen";
        Form_Load(editor_);
        laden_Click(editor_);
        EXPECT_TRUE(OeffneSpielstand(editor_, kPath)) << view_.status;
    }

    void run() {
        const Felder loaded = FelderVon(view_);
        edit();
        const Felder player = FelderVon(view_);
        const auto games = options();
        const auto game = savegen::Make(games);
        files_.put(kPath, game.bytes);

        const NeuGeladen reloaded = NeuLaden(editor_);
        ASSERT_TRUE(reloaded.geladen) << view_.status;

        // The model: the game's values as loading shows them, the player's where he edited.
        const auto edited = [&](int feld) {
            return feld == kCapacityField ? player.kapazitaet != loaded.kapazitaet
                                          : player.mengen[At(feld)] != loaded.mengen[At(feld)];
        };
        const double gameCapacity = games.capacity;
        double capacity = gameCapacity;
        if (edited(kCapacityField)) {
            capacity = std::clamp(TextValue(player.kapazitaet), 0.0, 65535.0);
            capacity = capacity < 1 ? 0 : capacity;
        }
        std::array<double, kGoodsCount> quantities{};
        for (int i = 0; i < kGoodsCount; ++i) {
            const double shown = std::min<double>(games.slots[At(SlotOfDisplay(i))], gameCapacity);
            quantities[At(i)] =
                std::clamp(edited(i) ? TextValue(player.mengen[At(i)]) : shown, 0.0, capacity);
        }

        // Listed: the edits that differ from what the reload loaded.
        std::vector<int> listed;
        for (const auto& kept : reloaded.behalten) {
            listed.push_back(kept.feld);
            EXPECT_TRUE(edited(kept.feld)) << "listed, but not edited: " << kept.feld;
        }
        const auto gameText = [&](int feld) {
            return feld == kCapacityField
                       ? NumberText(gameCapacity)
                       : NumberText(
                             std::min<double>(games.slots[At(SlotOfDisplay(feld))], gameCapacity));
        };
        for (int feld = kCapacityField; feld < kGoodsCount; ++feld) {
            const std::string now =
                feld == kCapacityField ? view_.capacity() : view_.quantity(feld);
            const bool differs = edited(feld) && now != gameText(feld);
            EXPECT_EQ(std::count(listed.begin(), listed.end(), feld), differs ? 1 : 0)
                << "field " << feld << " \"" << now << "\"";
        }

        ASSERT_TRUE(speichern_Click(editor_)) << view_.status;
        std::string record = DezAsc(capacity);
        record.resize(56);
        for (int i = 0; i < kGoodsCount; ++i) {
            record.replace(static_cast<std::size_t>(2 + 2 * SlotOfDisplay(i)), 2,
                           DezAsc(quantities[At(i)]));
        }
        const auto& now = files_.at(kPath);
        ASSERT_EQ(now.size(), game.bytes.size());
        const auto offset = static_cast<std::size_t>(game.recordOffset);
        EXPECT_EQ(std::string(now.begin() + static_cast<std::ptrdiff_t>(offset),
                              now.begin() + static_cast<std::ptrdiff_t>(offset + 56)),
                  record);
        Bytes rest = now;
        std::copy(game.bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                  game.bytes.begin() + static_cast<std::ptrdiff_t>(offset + 56),
                  rest.begin() + static_cast<std::ptrdiff_t>(offset));
        EXPECT_TRUE(rest == game.bytes) << "a byte outside the record is not the game's";
    }

private:
    static std::size_t At(int index) { return static_cast<std::size_t>(index); }
    int pick(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

    // A savegame of the same layout with random values, at times above the capacity.
    savegen::Options options() {
        auto options =
            DistinctSlots(static_cast<std::uint16_t>(pick(0, 3) == 0 ? 0 : pick(0, 2000)));
        for (auto& slot : options.slots) {
            slot = static_cast<std::uint16_t>(pick(0, 2200));
        }
        return options;
    }

    // What a player does: types quantities and capacities, fills, types back what was loaded.
    void edit() {
        const Felder loaded = FelderVon(view_);
        for (int n = pick(0, 6); n > 0; --n) {
            switch (pick(0, 5)) {
                case 0:
                    view_.setCapacity(std::to_string(pick(0, 70000)));
                    break;
                case 1:
                    Command2_Click(editor_);
                    break;
                case 2: {
                    const int i = pick(0, kGoodsCount - 1);
                    view_.setQuantity(i, loaded.mengen[At(i)]);
                    break;
                }
                default:
                    view_.setQuantity(pick(0, kGoodsCount - 1),
                                      pick(0, 4) == 0 ? "-" + std::to_string(pick(0, 9))
                                                      : std::to_string(pick(0, 3000)));
                    break;
            }
        }
    }

    static inline const std::string kPath = "/spiele/a.sav";
    std::mt19937 random_;
    testing::MemoryFiles files_;
    HeadlessView view_;
    Editor editor_{view_, files_, files_};
};

TEST(RandomReloads, KeepEveryEditAndTakeTheGameForTheRest) {
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomReload(seed).run();
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
}

}  // namespace
}  // namespace pelko
