// Saving: the record written back in place, and nothing else; refusals and failures.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/codec.h"
#include "core/goods.h"
#include "core/headless_view.h"
#include "core/messages.h"
#include "editor/backup_store.h"
#include "editor/save.h"
#include "editor/unsaved.h"
#include "rules/rules.h"
#include "support/common.h"

namespace pelko {
namespace {

struct Saved {
    TempDir dir;
    savegen::Savegame game;
    std::string path;
    Session session;

    explicit Saved(const savegen::Options& options = DistinctSlots())
        : game(savegen::Make(options)), path(dir.file("game.sav")) {
        WriteBytes(path, game.bytes);
        EXPECT_TRUE(session.load(path));
        session.view.beeps = 0;
    }

    // The file's bytes compared with the original: offsets (relative to the record) that differ.
    std::vector<std::int64_t> changedRecordOffsets() const {
        const Bytes now = ReadBytes(path);
        EXPECT_EQ(now.size(), game.bytes.size());
        std::vector<std::int64_t> changed;
        for (std::size_t i = 0; i < std::min(now.size(), game.bytes.size()); ++i) {
            if (now[i] != game.bytes[i]) {
                changed.push_back(static_cast<std::int64_t>(i) - game.recordOffset);
            }
        }
        return changed;
    }

    Bytes record() const {
        const Bytes now = ReadBytes(path);
        return {now.begin() + game.recordOffset, now.begin() + game.recordOffset + 56};
    }
};

TEST(Save, NothingLoadedShowsTheMessageBoxAndWritesNothing) {
    Session s;
    s.view.browserVisible = true;
    s.view.status = "vorher";
    s.files.log.clear();
    EXPECT_FALSE(s.save());
    ASSERT_EQ(s.view.messageBoxes.size(), 1u);
    EXPECT_EQ(s.view.messageBoxes[0].text, "Keine Datei geöffnet");
    EXPECT_EQ(s.view.messageBoxes[0].title, "Achtung");
    EXPECT_EQ(s.view.messageBoxes[0].style, 16);
    EXPECT_FALSE(s.view.browserVisible);
    EXPECT_EQ(s.view.status, "vorher");
    EXPECT_TRUE(s.files.log.empty());
}

TEST(Save, LoadThenSaveLeavesTheFileByteForByte) {
    auto tight = DistinctSlots(1);
    for (std::size_t slot = 0; slot < tight.slots.size(); ++slot) {
        tight.slots[slot] = slot % 2;
    }
    for (const auto& options : {savegen::SampleOptions(), DistinctSlots(65535), tight}) {
        Saved saved(options);
        ASSERT_TRUE(saved.session.save());
        EXPECT_TRUE(saved.changedRecordOffsets().empty());
        EXPECT_EQ(saved.session.view.status, "Spielstand wurde gespeichert.");
        EXPECT_EQ(saved.session.view.statusColour, kRed);
    }
}

TEST(Save, WritesOneRecordInPlaceAndFlushes) {
    Saved saved;
    saved.session.files.log.clear();
    ASSERT_TRUE(saved.session.save());
    const auto& log = saved.session.files.log;
    EXPECT_EQ(saved.session.files.count("write"), 1);
    const auto write = std::find(log.begin(), log.end(), "write 56");
    ASSERT_NE(write, log.end());
    ASSERT_NE(write, log.begin());
    EXPECT_EQ(*(write - 1), "seek " + std::to_string(saved.game.recordOffset + 1));
    ASSERT_NE(write + 1, log.end());
    EXPECT_EQ(*(write + 1), "flush");
}

// Every field goes to its own slot: distinct values through the whole grid come back in place.
TEST(Save, EveryFieldGoesToItsSlot) {
    Saved saved(DistinctSlots(65535));
    auto& view = saved.session.view;
    for (int i = 0; i < kGoodsCount; ++i) {
        view.setQuantity(i, std::to_string(1000 + i));
    }
    ASSERT_TRUE(saved.session.save());
    const Bytes record = saved.record();
    for (int i = 0; i < kGoodsCount; ++i) {
        const int at = 2 + 2 * SlotOfDisplay(i);
        EXPECT_EQ(record[at] + 256 * record[at + 1], 1000 + i) << kGoods[i].name;
    }
}

TEST(Save, ChangesOnlyTheBytesOfTheChangedValues) {
    Saved saved(DistinctSlots(65535));
    saved.session.view.setQuantity(kStein, "400");
    ASSERT_TRUE(saved.session.save());
    EXPECT_EQ(saved.changedRecordOffsets(), (std::vector<std::int64_t>{2, 3}));
    const Bytes record = saved.record();
    EXPECT_EQ(record[2], 0x90);
    EXPECT_EQ(record[3], 0x01);
}

// A capacity that lowers goods would cut them when the save runs the rules: "1.000", a
// thousand as Germans write it, reads as 1 and would cut all 27. The player is asked first,
// also when the rules have already cut the goods on screen (any goods field touched after the
// capacity): the question counts what the savegame holds, not only what the screen shows.
// "&Nein" writes nothing, leaves every field as it is and says so in the status.
TEST(Save, AsksBeforeTheCapacityCutsGoods) {
    const savegen::Options overfull = DistinctSlots(20);  // 16 goods above its own capacity
    const struct {
        const char* name;
        savegen::Options savegame;  // slots hold 10 to 36
        const char* capacity;       // nullptr: as loaded
        const char* touched;        // typed into "Bier" (slot 26, 36) afterwards; nullptr: none
        const char* question;       // nullptr: none asked
    } kCases[] = {
        {"german_thousands", DistinctSlots(400), "1.000", nullptr,
         "Die Kapazität 1 kürzt 27 Waren. Trotzdem speichern?"},
        {"german_thousands_cut_on_screen", DistinctSlots(400), "1.000", "36",
         "Die Kapazität 1 kürzt 27 Waren. Trotzdem speichern?"},
        {"below_some_goods", DistinctSlots(400), "20", nullptr,
         "Die Kapazität 20 kürzt 16 Waren. Trotzdem speichern?"},
        {"below_some_goods_cut_on_screen", DistinctSlots(400), "20", "36",
         "Die Kapazität 20 kürzt 16 Waren. Trotzdem speichern?"},
        // Bier lowered by the player below the capacity is his own edit, not the capacity's.
        {"one_good_lowered_by_hand", DistinctSlots(400), "30", "5",
         "Die Kapazität 30 kürzt 5 Waren. Trotzdem speichern?"},
        {"zero", DistinctSlots(400), "0", nullptr,
         "Die Kapazität 0 kürzt 27 Waren. Trotzdem speichern?"},
        {"zero_cut_on_screen", DistinctSlots(400), "0", "1",
         "Die Kapazität 0 kürzt 27 Waren. Trotzdem speichern?"},
        {"loaded_above_its_capacity", overfull, nullptr, nullptr,
         "Die Kapazität 20 kürzt 16 Waren. Trotzdem speichern?"},
        {"one_good", DistinctSlots(400), "35", nullptr,
         "Die Kapazität 35 kürzt 1 Ware. Trotzdem speichern?"},
        {"above_every_good", DistinctSlots(400), "36", nullptr, nullptr},
        {"above_every_good_touched", DistinctSlots(400), "36", "36", nullptr},
        {"above_the_largest_value", DistinctSlots(400), "70000", nullptr, nullptr},
    };
    for (const auto& c : kCases) {
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (yes ? " ja" : " nein"));
            Saved saved(c.savegame);
            HeadlessView& view = saved.session.view;
            if (c.capacity != nullptr) {
                view.setCapacity(c.capacity);
            }
            if (c.touched != nullptr) {
                view.setQuantity(0, c.touched);
            }
            view.answer = yes;
            const std::string capacity = view.capacity();
            const auto fields = view.quantities;
            const int beeps = view.beeps;
            const bool done = saved.session.save();
            if (c.question == nullptr) {
                EXPECT_TRUE(view.questions.empty());
                EXPECT_TRUE(done);
                continue;
            }
            ASSERT_EQ(view.questions.size(), 1u);
            EXPECT_EQ(view.questions[0], c.question);
            EXPECT_EQ(done, yes);
            if (yes) {
                EXPECT_EQ(view.status, text::kSaved);
                EXPECT_FALSE(saved.changedRecordOffsets().empty());
                // The savegame now holds what was written: saving again asks nothing.
                ASSERT_TRUE(saved.session.save());
                EXPECT_EQ(view.questions.size(), 1u);
            } else {
                EXPECT_TRUE(saved.changedRecordOffsets().empty()) << "nothing written";
                EXPECT_EQ(view.capacity(), capacity);
                EXPECT_EQ(view.quantities, fields);
                EXPECT_EQ(view.beeps, beeps);
                EXPECT_EQ(view.status, "Nicht gespeichert.") << "says that nothing was saved";
            }
        }
    }
}

TEST(Save, RunsTheRulesFirst) {
    {
        SCOPED_TRACE("capacity typed above the largest value");
        Saved saved;
        saved.session.view.setCapacity("70000");
        ASSERT_TRUE(saved.session.save());
        EXPECT_EQ(saved.session.view.beeps, 1);
        EXPECT_EQ(saved.session.view.capacity(), " 65535");
        EXPECT_EQ(saved.record()[0], 0xFF);
        EXPECT_EQ(saved.record()[1], 0xFF);
    }
    {
        SCOPED_TRACE("capacity lowered below quantities");
        Saved saved(DistinctSlots(400));  // slots hold 10 to 36
        saved.session.view.setCapacity("20");
        saved.session.view.answer = true;  // to "Die Kapazität 20 kürzt 16 Waren. ..."
        ASSERT_TRUE(saved.session.save());
        EXPECT_EQ(saved.session.view.beeps, 16) << "slots 11 to 26 hold 21 to 36";
        const Bytes record = saved.record();
        for (int slot = 0; slot < kGoodsCount; ++slot) {
            EXPECT_EQ(record[2 + 2 * slot], std::min(10 + slot, 20)) << "slot " << slot;
        }
    }
}

TEST(Save, FractionIsStoredRoundedAndShownAsTyped) {
    Saved saved;
    saved.session.view.setQuantity(kStein, "12.5");
    ASSERT_TRUE(saved.session.save());
    EXPECT_EQ(saved.session.view.quantity(kStein), " 12.5");
    EXPECT_EQ(saved.record()[2], 0x0C);
    EXPECT_EQ(saved.record()[3], 0x00);
}

TEST(Save, SavingTwiceWritesTheSameBytesAndTheNoticeReturns) {
    Saved saved;
    saved.session.view.setQuantity(kStein, "99");
    ASSERT_TRUE(saved.session.save());
    const Bytes first = ReadBytes(saved.path);
    ASSERT_TRUE(saved.session.save());
    EXPECT_EQ(ReadBytes(saved.path), first);
    EXPECT_EQ(first.size(), saved.game.bytes.size());
    saved.session.view.setQuantity(kStein, "98");
    EXPECT_EQ(saved.session.view.status, "Noch nicht gespeichert!");
}

// Another program (the game) touched the savegame after it was loaded: saving refuses and
// leaves that program's file alone.
// What the game may do to the savegame while the editor holds it.
struct Change {
    const char* name;
    void (*change)(const std::string& path, const savegen::Savegame& game);
    bool onlyTheTimeTells;  // the same file, size and record
};

const Change kChanges[] = {
#ifndef _WIN32
    // Windows refuses to replace a file that someone holds open.
    {"replaced_by_a_new_file",
     [](const std::string& path, const savegen::Savegame& game) {
         WriteBytes(path + ".new", game.bytes);
         std::filesystem::rename(path + ".new", path);
     },
     false},
#endif
    {"moved_aside_and_written_anew",
     [](const std::string& path, const savegen::Savegame& game) {
         std::filesystem::rename(path, path + ".alt");
         WriteBytes(path, game.bytes);
     },
     false},
    {"rewritten_shorter",
     [](const std::string& path, const savegen::Savegame& game) {
         WriteBytes(path, {game.bytes.begin(), game.bytes.end() - 1});
     },
     false},
    {"record_rewritten_in_place",
     [](const std::string& path, const savegen::Savegame& game) {
         std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(game.recordOffset + 2);
         file.put('\x07');
     },
     false},
    {"rewritten_in_place_outside_the_record",
     [](const std::string& path, const savegen::Savegame& game) {
         std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(game.recordOffset - 100);
         file.put(static_cast<char>(~game.bytes[game.recordOffset - 100]));
         file.close();
         const auto written = std::filesystem::last_write_time(path);
         std::filesystem::last_write_time(path, written + std::chrono::seconds(2));
     },
     true},
    {"grown",
     [](const std::string& path, const savegen::Savegame&) {
         std::ofstream(path, std::ios::app | std::ios::binary) << "more";
     },
     false},
    {"removed",
     [](const std::string& path, const savegen::Savegame&) { std::filesystem::remove(path); },
     false},
};

// Makes the change, types 77 and saves: the save must be refused and write nothing.
void ExpectRefused(Saved& saved, const Change& c) {
    c.change(saved.path, saved.game);
    const bool exists = std::filesystem::exists(saved.path);
    if (std::string_view(c.name) == "removed" && exists) {
        // Wine keeps a deleted file at its path until the last handle on it closes, so
        // there is nothing to notice.
        return;
    }
    const Bytes before = exists ? ReadBytes(saved.path) : Bytes{};
    saved.session.view.setQuantity(kStein, "77");
    saved.session.files.log.clear();
    EXPECT_FALSE(saved.session.save());
    EXPECT_EQ(saved.session.view.status, text::kChangedOnDisk);
    EXPECT_EQ(saved.session.files.count("write"), 0);
    if (exists) {
        EXPECT_EQ(ReadBytes(saved.path), before);
    }
}

TEST(Save, RefusesWhenTheFileChangedOnDisk) {
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.name);
        Saved saved;
        ExpectRefused(saved, c);
    }
}

// The write went through, but the file's identity could not be read afterwards: the save is
// done, the next one is not refused for nothing, and a change by the game is still noticed
// (except one that only the modification time would tell).
TEST(Save, AfterAWriteWhoseFileCouldNotBeReadAgain) {
    // Where in a save the file is looked at once more, after the flush.
    int lastOpenStamp = 0;
    {
        Saved clean;
        clean.session.files.log.clear();
        ASSERT_TRUE(clean.session.save());
        const auto& log = clean.session.files.log;
        const auto last = std::find(log.rbegin(), log.rend(), "openStamp");
        ASSERT_NE(last, log.rend());
        ASSERT_NE(std::find(log.begin(), last.base(), "flush"), last.base()) << "after the flush";
        lastOpenStamp = static_cast<int>(log.rend() - last);
    }
    const auto saveWithoutTheLastLook = [&](Saved& saved, const char* quantity) {
        saved.session.view.setQuantity(kStein, quantity);
        saved.session.files.failAt = saved.session.files.operations + lastOpenStamp;
        EXPECT_TRUE(saved.session.save());
        EXPECT_EQ(saved.session.view.status, text::kSaved);
        EXPECT_EQ(saved.session.files.injected, 1);
        saved.session.files.failAt = 0;
    };

    Saved saved;
    saveWithoutTheLastLook(saved, "60");
    saved.session.view.setQuantity(kStein, "61");
    EXPECT_TRUE(saved.session.save()) << saved.session.view.status;
    EXPECT_EQ(saved.record()[2], 61);

    for (const Change& c : kChanges) {
        if (c.onlyTheTimeTells) {
            continue;
        }
        SCOPED_TRACE(c.name);
        Saved changed;
        saveWithoutTheLastLook(changed, "60");
        ExpectRefused(changed, c);
    }
}

TEST(Save, OwnSavesDoNotCountAsChanges) {
    Saved saved;
    for (int round = 0; round < 3; ++round) {
        saved.session.view.setQuantity(kStein, std::to_string(50 + round));
        ASSERT_TRUE(saved.session.save()) << "round " << round;
    }
    EXPECT_EQ(saved.record()[2], 52);
}

TEST(Save, FailureIsReportedAndSavingAgainWorksOnceTheCauseIsGone) {
    const struct {
        const char* operation;
        SaveOutcome outcome;
        std::string_view status;  // %1: when the newest backup was made
    } kCases[] = {
        {"openStamp", SaveOutcome::Refused, text::kWriteFailed},
        {"seek", SaveOutcome::Refused, text::kWriteFailed},
        {"read", SaveOutcome::Refused, text::kWriteFailed},
        // Part of the record may be in the file: never "not saved", which means unchanged.
        {"write", SaveOutcome::PartlyWritten, text::kWritePartly},
        // The bytes are in the file, but the disk did not say they will stay (a failing
        // stick): never "not saved" for a savegame that holds the new values.
        {"flush", SaveOutcome::NotConfirmed, text::kSavedNotConfirmed},
    };
    for (const auto& [operation, outcome, status] : kCases) {
        SCOPED_TRACE(operation);
        Saved saved;
        saved.session.view.setQuantity(kStein, "77");
        saved.session.files.failing = {operation};
        EXPECT_EQ(Speichern(saved.session.editor), outcome);
        const auto backups =
            SicherungenVon(saved.session.native, Utf8(saved.session.backupDir.path()), saved.path);
        ASSERT_TRUE(backups.has_value());
        EXPECT_EQ(saved.session.view.status,
                  text::Filled(status, {backups->empty() ? std::string()
                                                         : GermanMoment(backups->front().timeMs)}));
        saved.session.files.failing.clear();
        EXPECT_TRUE(saved.session.save());
        EXPECT_EQ(saved.record()[2], 77);
        EXPECT_EQ(saved.changedRecordOffsets(), (std::vector<std::int64_t>{2}));
    }
}

TEST(Save, FillToCapacityThenSave) {
    Saved saved(DistinctSlots(250));
    Command2_Click(saved.session.editor);
    ASSERT_TRUE(saved.session.save());
    const Bytes record = saved.record();
    for (int slot = 0; slot < kGoodsCount; ++slot) {
        EXPECT_EQ(record[2 + 2 * slot], 250);
        EXPECT_EQ(record[3 + 2 * slot], 0);
    }
}

// Unsaved changes: what the fields would save, compared with what the file holds. Slot k of
// DistinctSlots() holds 10 + k under a capacity of 400; "Stein" is slot 0 and holds 10.
struct UnsavedCase {
    const char* name;
    std::function<void(Session&)> edit;
    bool unsaved;
};

const UnsavedCase kUnsavedCases[] = {
    {"nothing_edited", [](Session&) {}, false},
    {"quantity", [](Session& s) { s.view.setQuantity(kStein, "11"); }, true},
    // The capacity field raises no change handling, so no notice shows this edit.
    {"capacity_alone", [](Session& s) { s.view.setCapacity("401"); }, true},
    {"capacity_over_the_limit_is_saved_as_65535", [](Session& s) { s.view.setCapacity("70000"); },
     true},
    {"same_value_in_other_words", [](Session& s) { s.view.setCapacity("400abc"); }, false},
    {"fraction_stored_as_the_same_value", [](Session& s) { s.view.setQuantity(kStein, "10.4"); },
     false},
    {"edited_and_put_back",
     [](Session& s) {
         s.view.setQuantity(kStein, "99");
         s.view.setQuantity(kStein, "10");
     },
     false},
    {"saved",
     [](Session& s) {
         s.view.setQuantity(kStein, "99");
         ASSERT_TRUE(s.save());
     },
     false},
    // A failed save has encoded the fields into the record text, but not into the file.
    {"save_failed",
     [](Session& s) {
         s.view.setQuantity(kStein, "99");
         s.files.failing = {"write"};
         ASSERT_FALSE(s.save());
         s.files.failing.clear();
     },
     true},
};

void PrintTo(const UnsavedCase& c, std::ostream* out) {
    *out << c.name;
}

class Unsaved : public ::testing::TestWithParam<UnsavedCase> {};

TEST_P(Unsaved, ComparesWhatWouldBeSavedWithTheFile) {
    Saved saved;
    Session& s = saved.session;
    ASSERT_NO_FATAL_FAILURE(GetParam().edit(s));
    s.view.beeps = 0;
    const HeadlessView before = s.view;
    s.files.log.clear();

    EXPECT_EQ(UngespeicherteAenderungen(s.editor), GetParam().unsaved);

    // Asking changes nothing: no field, no beep, no notice, and the file is left alone.
    EXPECT_EQ(s.view.capacityText, before.capacityText);
    EXPECT_EQ(s.view.quantities, before.quantities);
    EXPECT_EQ(s.view.status, before.status);
    EXPECT_EQ(s.view.beeps, 0);
    EXPECT_EQ(s.files.log, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Save, Unsaved, ::testing::ValuesIn(kUnsavedCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Save, NothingLoadedHasNothingUnsaved) {
    Session s;
    s.view.setCapacity("500");
    s.view.setQuantity(kStein, "7");
    EXPECT_FALSE(UngespeicherteAenderungen(s.editor));
    bool asked = false;
    EXPECT_TRUE(AenderungenSichern(s.editor, [&] {
        asked = true;
        return Antwort::Abbrechen;
    }));
    EXPECT_FALSE(asked);
}

struct AnswerCase {
    const char* name;
    bool edited;
    Antwort answer;
    bool writeFails;
    bool asked;
    bool goesOn;
    std::uint8_t steinOnDisk;
};

const AnswerCase kAnswerCases[] = {
    {"unedited_asks_nothing", false, Antwort::Abbrechen, false, false, true, 10},
    {"ja_saves", true, Antwort::Ja, false, true, true, 99},
    {"ja_with_a_failing_save_stays", true, Antwort::Ja, true, true, false, 10},
    {"nein_goes_on_unsaved", true, Antwort::Nein, false, true, true, 10},
    {"abbrechen_stays", true, Antwort::Abbrechen, false, true, false, 10},
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << c.name;
}

class Answers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(Answers, DecideWhetherToGoOn) {
    const AnswerCase& c = GetParam();
    Saved saved;
    Session& s = saved.session;
    if (c.edited) {
        s.view.setQuantity(kStein, "99");
    }
    if (c.writeFails) {
        s.files.failing = {"write"};
    }
    int asked = 0;
    EXPECT_EQ(AenderungenSichern(s.editor,
                                 [&] {
                                     ++asked;
                                     return c.answer;
                                 }),
              c.goesOn);
    EXPECT_EQ(asked, c.asked ? 1 : 0);
    EXPECT_EQ(saved.record()[2], c.steinOnDisk);
    EXPECT_EQ(s.view.quantity(kStein), c.edited ? " 99" : " 10");
}

INSTANTIATE_TEST_SUITE_P(Save, Answers, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace pelko
