// The backups as the player's history: a save or restore that cannot write leaves no backup
// behind, the same state is backed up once, the clock orders nothing, two Pelkos never write
// over each other, and what a Pelko ended in the middle left behind is cleared away.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <random>
#include <set>

#include "core/codec.h"
#include "core/messages.h"
#include "core/native_file_layer.h"
#include "core/paths.h"
#include "editor/backup_store.h"
#include "editor/load.h"
#include "editor/restore.h"
#include "editor/save.h"
#include "support/common.h"
#include "support/memory_files.h"

namespace pelko {
namespace {

constexpr std::int64_t kYearMs = 365LL * 24 * 60 * 60 * 1000;

class History : public ::testing::Test {
protected:
    void SetUp() override { WriteBytes(path, savegen::Make(DistinctSlots(400)).bytes); }

    std::unique_ptr<Session> session() {
        auto s = std::make_unique<Session>();
        s->editor.backups.folder = folder;
        s->editor.backups.lockWaitMs = 200;
        return s;
    }

    std::vector<Sicherung> backups() { return SicherungenVon(native, folder, path).value(); }

    std::vector<std::string> backupPaths() {
        std::vector<std::string> paths;
        for (const auto& backup : backups()) {
            paths.push_back(backup.path);
        }
        return paths;
    }

    // Loads, sets "Stein" and saves; the savegame as it was before.
    Bytes save(int stein, std::int64_t clockMs = 0) {
        const Bytes before = ReadBytes(path);
        auto s = session();
        if (clockMs != 0) {
            s->editor.backups.clock = [clockMs] { return clockMs; };
        }
        EXPECT_TRUE(s->load(path));
        s->view.setQuantity(kStein, std::to_string(stein));
        EXPECT_TRUE(s->save()) << s->view.status;
        return before;
    }

    TempDir dir;
    const std::string path = dir.file("spiel.sav");
    const std::string folder = dir.file("Sicherungen");
    NativeFileLayer native;
};

// Another machine's backups of a savegame at the same path, copied in beside this machine's:
// listed, marked, after this history's; they push none of this history out, nor number its
// backups, nor are put back unless named.
TEST_F(History, BackupsCopiedInFromAnotherHistoryStayApart) {
    for (const int stein : {1, 2, 3}) {
        save(stein);
    }
    const auto ours = backupPaths();
    const TempDir otherMachine;
    const std::string theirs = otherMachine.file("Sicherungen");
    for (int stein = 100; stein < 100 + kKeptBackups + 5; ++stein) {
        auto s = session();
        s->editor.backups.folder = theirs;
        ASSERT_TRUE(s->load(path));
        s->view.setQuantity(kStein, std::to_string(stein));
        ASSERT_TRUE(s->save()) << s->view.status;
    }
    const auto copied = SicherungenVon(native, theirs, path).value();
    ASSERT_EQ(copied.size(), kKeptBackups + 1u);
    for (const auto& entry : std::filesystem::directory_iterator(theirs)) {
        // As a player copies a folder in, keeping what is there already (the lock file).
        const auto target = std::filesystem::path(folder) / entry.path().filename();
        if (!std::filesystem::exists(target)) {
            std::filesystem::copy_file(entry.path(), target);
        }
    }

    const Bytes beforeSave = save(4);
    const auto listed = backups();
    ASSERT_EQ(listed.size(), ours.size() + 1 + copied.size());
    EXPECT_EQ(ReadBytes(listed.front().path), beforeSave);
    EXPECT_EQ(listed.front().nummer, 4) << "numbered after this history's own";
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].kopiert, i > ours.size()) << i;
    }
    for (std::size_t i = 0; i < ours.size(); ++i) {
        EXPECT_EQ(listed[i + 1].path, ours[i]) << "this history's backups all stay";
    }
    const auto chosen = WaehleSicherung(listed, "");
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->path, listed.front().path);
    const auto named = WaehleSicherung(listed, listed.back().path);
    ASSERT_TRUE(named.has_value());
    EXPECT_TRUE(named->kopiert);
    EXPECT_EQ(AnlassBeschreibung(*named, Translator()),
              "vor dem Speichern, aus einem anderen Verlauf");
}

// A backup folder whose id its file system gives anew when it is mounted (FAT on Linux): its
// backups stay this folder's history, and the next backup continues it.
TEST_F(History, AHistoryWhoseFolderGotAnotherIdStaysThisFolders) {
    for (const int stein : {1, 2, 3}) {
        save(stein);
    }
    for (const Sicherung& backup : backups()) {
        Sicherung moved = backup;
        moved.verlauf = *backup.verlauf + 1000;
        const std::string record = Begleittext(moved);
        WriteBytes(backup.path + ".txt", Bytes(record.begin(), record.end()));
    }
    const Bytes beforeSave = save(4);
    const auto listed = backups();
    ASSERT_EQ(listed.size(), 4u);
    for (const Sicherung& backup : listed) {
        EXPECT_FALSE(backup.kopiert) << backup.path;
        EXPECT_EQ(backup.verlauf, listed.back().verlauf) << backup.path;
    }
    EXPECT_EQ(listed.front().nummer, 4);
    EXPECT_EQ(ReadBytes(listed.front().path), beforeSave);
    EXPECT_EQ(WaehleSicherung(listed, "").value().path, listed.front().path);
}

// Twenty refused saves, then one that works: every state saved before is still backed up.
TEST_F(History, RefusedSavesAndRestoresLeaveNoBackupBehind) {
    std::vector<Bytes> states;
    for (int i = 0; i < kKeptBackups + 2; ++i) {
        states.push_back(save(100 + i));
    }
    const auto kept = backupPaths();
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(kKeptBackups + 1));

    const struct {
        const char* name;
        std::string failing;  // the operation that says no
        std::string_view status;
    } kSaves[] = {
        {"read_only", "writable", text::kReadOnly},
        {"cannot_open_for_writing", "openForWriting", text::kWriteFailed},
    };
    for (const auto& c : kSaves) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < kKeptBackups; ++i) {
            auto s = session();
            ASSERT_TRUE(s->load(path));
            s->view.setQuantity(kStein, "7");
            s->files.failing = {c.failing};
            EXPECT_FALSE(s->save());
            EXPECT_EQ(s->view.status, c.status);
        }
        EXPECT_EQ(backupPaths(), kept);
    }

    // Restores that are refused: the savegame is read-only, or the game saves meanwhile.
    const auto chosen = backups().back();
    const struct {
        const char* name;
        std::function<void(Session&)> stage;
        std::string_view status;
    } kRestores[] = {
        {"read_only", [](Session& s) { s.files.failing = {"writable"}; },
         text::kReadOnlyNotRestored},
        {"game_saves_meanwhile",
         [this](Session& s) {
             // Once the safety copy is complete, before the last look at the savegame.
             s.files.before = [this](const std::string& operation) {
                 if (operation == "syncFolderOf") {
                     Bytes game = ReadBytes(path);
                     game[40] ^= 1;
                     WriteBytes(path, game);
                 }
             };
         },
         text::kChangedNotRestored},
    };
    for (const auto& c : kRestores) {
        SCOPED_TRACE(c.name);
        const Bytes before = ReadBytes(path);
        auto s = session();
        c.stage(*s);
        EXPECT_EQ(HoleSicherungZurueck(s->editor, path, chosen), RestoreOutcome::Unchanged);
        EXPECT_EQ(s->view.status, c.status);
        s->files.before = nullptr;
        EXPECT_EQ(backupPaths(), kept);
        WriteBytes(path, before);
    }

    const Bytes last = save(7);
    const auto after = backups();
    ASSERT_EQ(after.size(), static_cast<std::size_t>(kKeptBackups + 1));
    EXPECT_EQ(ReadBytes(after.front().path), last);
    EXPECT_EQ(ReadBytes(after.back().path), states.front()) << "the first backup is gone";
    for (std::size_t i = 1; i + 1 < after.size(); ++i) {
        EXPECT_EQ(ReadBytes(after[i].path), states[states.size() - i]) << i;
    }
}

// The newest backup holds the savegame as it is: no second copy of it pushes an older state out.
TEST_F(History, AStateIsBackedUpOnce) {
    const Bytes original = save(7);
    ASSERT_EQ(backups().size(), 1u);
    WriteBytes(path, original);  // the game goes back to the state the backup holds
    save(8);
    const auto held = backups();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(ReadBytes(held.front().path), original);
    EXPECT_EQ(held.front().inhalt, HashOf(original));
}

// Saves back and forth between two values push out none of the states before them: a repeated
// state goes before any other.
TEST_F(History, RepeatedStatesGoFirst) {
    std::vector<Bytes> states;
    for (int stein = 11; stein <= 15; ++stein) {
        states.push_back(save(stein));
    }
    for (int round = 0; round < 10; ++round) {
        states.push_back(save(1));
        states.push_back(save(2));
    }
    const auto held = backups();
    EXPECT_LE(held.size(), static_cast<std::size_t>(kKeptBackups + 1));
    std::vector<Bytes> heldStates;
    for (const auto& backup : held) {
        heldStates.push_back(ReadBytes(backup.path));
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        EXPECT_NE(std::find(heldStates.begin(), heldStates.end(), states[i]), heldStates.end())
            << "the state before save " << i << " is gone";
    }
    EXPECT_EQ(heldStates.back(), states.front()) << "the first backup is gone";
    EXPECT_EQ(heldStates.front(), states.back()) << "the newest is not the last";
}

// Numbers order the backups; the clock, years off either way, only shows in the list.
TEST_F(History, TheClockOrdersNothing) {
    const std::int64_t now = JetztMs();
    const struct {
        const char* name;
        std::vector<std::int64_t> clocks;  // one save each
    } kCases[] = {
        {"dead_battery_then_right",
         {now, now + 1000, now + 2000, now - 25 * kYearMs, now + 3000, now + 4000}},
        {"a_year_ahead_then_right",
         {now + kYearMs, now + kYearMs + 1, now + kYearMs + 2, now, now + 1}},
        {"twenty_one_saves_then_behind", std::vector<std::int64_t>(kKeptBackups + 1, now)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(testing::Utf8Path(folder));
        WriteBytes(path, savegen::Make(DistinctSlots(400)).bytes);
        std::vector<Bytes> states;
        int stein = 10;
        for (const std::int64_t clock : c.clocks) {
            states.push_back(save(++stein, clock));
        }
        states.push_back(save(++stein, now - 25 * kYearMs));
        const auto held = backups();
        EXPECT_EQ(ReadBytes(held.front().path), states.back()) << "the newest is not the last";
        EXPECT_EQ(ReadBytes(held.back().path), states.front()) << "the first backup is gone";
        EXPECT_EQ(held.size(), std::min<std::size_t>(states.size(), kKeptBackups + 1));

        // Without a name, restore undoes the last save.
        auto s = session();
        const auto chosen = WaehleSicherung(held, "");
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(HoleSicherungZurueck(s->editor, path, *chosen), RestoreOutcome::Loaded);
        EXPECT_EQ(ReadBytes(path), states.back());
    }
}

// Backups made before they were numbered count as older than every numbered one.
TEST_F(History, UnnumberedBackupsAreTheOldest) {
    Sicherung old;
    old.timeMs = JetztMs() + kYearMs;
    Sicherung numbered;
    numbered.timeMs = JetztMs();
    numbered.nummer = 1;
    EXPECT_TRUE(NeuerAls(numbered, old));
    EXPECT_FALSE(NeuerAls(old, numbered));
    const auto parsed =
        LiesBegleittext("Spielstand=/a.sav\nGroesse=1\nZeit=2026-12-12T14:30:05.123Z\n");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->nummer, 0);
    EXPECT_FALSE(parsed->inhalt.has_value());
    EXPECT_FALSE(parsed->satz.has_value());
    numbered.savegame = "/a.sav";
    numbered.inhalt = HashOf(AsBytes("x"));
    numbered.satz = std::string(kRecordSize, '\xff');
    numbered.satz->front() = '\n';  // any byte, a line's end too
    const auto back = LiesBegleittext(Begleittext(numbered));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->nummer, 1);
    EXPECT_EQ(back->inhalt, numbered.inhalt);
    EXPECT_EQ(back->satz, numbered.satz);
    // A record of another length is no record.
    const std::string text = Begleittext(numbered);
    const auto cut = LiesBegleittext(text.substr(0, text.size() - 3) + "\n");
    ASSERT_TRUE(cut.has_value());
    EXPECT_FALSE(cut->satz.has_value());
}

// A backup whose bytes are not what its record's hash says is refused by name, leaves no safety
// copy behind and is listed as damaged from then on; a number at the limit never makes the next
// backup the oldest.
TEST_F(History, DamagedBackupsAndRecordsNeverPutBackAWrongState) {
    save(7);
    const Bytes beforeSecond = save(8);
    const Bytes now = ReadBytes(path);
    auto held = backups();
    ASSERT_EQ(held.size(), 2u);
    Bytes flipped = ReadBytes(held.front().path);
    flipped[flipped.size() / 2] ^= 0x20;
    WriteBytes(held.front().path, flipped);

    auto s = session();
    EXPECT_EQ(HoleSicherungZurueck(s->editor, path, held.front()), RestoreOutcome::Unchanged);
    EXPECT_EQ(s->view.status,
              text::Filled(text::kBackupDamaged, {std::string(FileNameOf(held.front().path))}));
    EXPECT_EQ(ReadBytes(path), now);
    EXPECT_EQ(backupPaths().size(), 2u) << "a safety copy was left behind";
    const auto listed = backups();
    EXPECT_TRUE(listed.front().beschaedigt);
    EXPECT_FALSE(listed.back().beschaedigt);
    EXPECT_EQ(AnlassBeschreibung(listed.front(), Translator()), "vor dem Speichern, beschädigt");
    EXPECT_EQ(AnlassBeschreibung(listed.front(), Translator(*LanguageNamed("en"))),
              "before saving, damaged");

    // A record edited to the largest number there is: read as unnumbered, the next backup is
    // the newest, and restore without a name puts back the state before the last save.
    WriteBytes(held.front().path, beforeSecond);
    Sicherung edited = held.front();
    edited.nummer = std::numeric_limits<std::int64_t>::max();
    const std::string record = Begleittext(edited);
    WriteBytes(edited.path + ".txt", Bytes(record.begin(), record.end()));
    const Bytes beforeThird = save(9);
    const auto chosen = WaehleSicherung(backups(), "");
    ASSERT_TRUE(chosen.has_value());
    EXPECT_GT(chosen->nummer, 0);
    EXPECT_EQ(ReadBytes(chosen->path), beforeThird);
}

// Another Pelko is at work on the same savegame: this one waits, then writes nothing; whether
// the other keeps its backups where this one does, elsewhere (another user, another HOME or
// PELKO_BACKUP_DIR) or nowhere (--no-backup without a backup folder).
TEST_F(History, TwoPelkosNeverWriteOverEachOther) {
    save(7);
    const TempDir otherData;
    const std::string elsewhere = otherData.file("Sicherungen");
    const auto names = [this] {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(FolderOf(path))) {
            found.insert(entry.path().filename().string());
        }
        return found;
    };
    for (const std::string& theirs : {folder, elsewhere, std::string()}) {
        SCOPED_TRACE("the other's backup folder: " + theirs);
        const auto before = backupPaths();
        const Bytes saved = ReadBytes(path);
        const auto beside = names();
        NativeFileLayer other;
        Sperre held = SperreSpielstand(other, theirs, native.fullPath(path).value(), 0);
        ASSERT_NE(held.held, nullptr);
        EXPECT_EQ(names(), beside) << "no file beside the savegame";

        auto s = session();
        ASSERT_TRUE(s->load(path));
        s->view.setQuantity(kStein, "8");
        EXPECT_FALSE(s->save());
        EXPECT_EQ(s->view.status, text::kBusyNotSaved);
        EXPECT_EQ(HoleSicherungZurueck(s->editor, path, backups().front()),
                  RestoreOutcome::Unchanged);
        EXPECT_EQ(s->view.status, text::kBusyNotRestored);
        EXPECT_EQ(ReadBytes(path), saved);
        EXPECT_EQ(backupPaths(), before);

        // Once the other Pelko is done, the save goes ahead.
        held.held.reset();
        s->view.setQuantity(kStein, "8");
        EXPECT_TRUE(s->save()) << s->view.status;
        s->view.setQuantity(kStein, "7");
        EXPECT_TRUE(s->save()) << s->view.status;
    }
}

// A Pelko ended in the middle of a save or restore left its temporary files: the next save or
// restore of that savegame clears them, and only them.
TEST_F(History, LeftoversOfAnEndedPelkoAreCleared) {
    save(7);
    const Sicherung made = backups().front();
    const std::string backup = made.path;
    const std::string otherBackup = JoinPath(folder, "anders_2026-12-12_14-30-05-123_00000000.sav");
    // Halves of backups of this savegame: a record whose copy is gone (a kill between the two
    // renames, or between a pruned backup's two removals) and a copy without a record.
    const std::string name(FileNameOf(backup));
    const std::string tag = name.substr(name.rfind('_'));  // "_3fa2c1d0.sav"
    const std::string orphan = JoinPath(folder, "spiel_2000-01-01_00-00-00-000" + tag);
    Sicherung record = made;
    record.path = orphan;
    const std::string recordText = Begleittext(record);
    const Bytes recordBytes(recordText.begin(), recordText.end());
    Sicherung others = made;
    others.savegame = dir.file("anders.sav");
    const std::string othersText = Begleittext(others);
    const struct {
        std::string path;
        bool ours;
        Bytes content = {1, 2, 3};
    } kFiles[] = {
        {backup + ".0123456789abcdef.pelko-tmp", true},
        {backup + ".txt.fedcba9876543210.pelko-tmp", true},
        {path + ".00000000deadbeef.pelko-neu", true},
        {orphan + ".txt", true, recordBytes},
        {JoinPath(folder, "spiel_2000-01-01_00-00-00-001" + tag), true},
        {otherBackup + ".0123456789abcdef.pelko-tmp", false},
        {otherBackup + ".txt", false, Bytes(othersText.begin(), othersText.end())},
        // Another savegame's record whose name has this one's short hash: its own.
        {JoinPath(folder, "anders_2000-01-01_00-00-00-002" + tag + ".txt"), false,
         Bytes(othersText.begin(), othersText.end())},
        {dir.file("anders.sav.00000000deadbeef.pelko-neu"), false},
        {path + ".kein-zufall.pelko-neu", false},
    };
    for (const auto& run : {"save", "restore"}) {
        SCOPED_TRACE(run);
        for (const auto& file : kFiles) {
            WriteBytes(file.path, file.content);
        }
        if (std::string(run) == "save") {
            save(8);
        } else {
            auto s = session();
            EXPECT_EQ(HoleSicherungZurueck(s->editor, path, backups().back()),
                      RestoreOutcome::Loaded);
        }
        for (const auto& file : kFiles) {
            EXPECT_EQ(std::filesystem::exists(testing::Utf8Path(file.path)), !file.ours)
                << file.path;
        }
    }
}

// Random saves, refused saves, restores, clock jumps, backups copied in from another history and
// backups damaged on the disk: the first backup and the last twenty states of this history are
// always there, restore without a name always undoes the last save or refuses a damaged backup
// by name, and every backup copied in stays, marked as such.
TEST(HistoryProperty, FirstAndLastTwentyStatesRemain) {
    const std::string savegame = JoinPath("/spiele", "a.sav");
    const std::string folder = JoinPath("/daten", "Sicherungen");
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const auto pick = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        testing::MemoryFiles files;
        files.put(savegame, savegen::Make(DistinctSlots(400)).bytes);
        std::vector<Bytes> saved;  // the savegame before each save that wrote
        struct Made {
            std::int64_t nummer;
            Bytes bytes;
            Anlass anlass;
        };
        std::vector<Made> everMade;         // every backup of this history made, newest first
        std::set<std::int64_t> damaged;     // numbers of this history's backups damaged
        std::vector<std::string> copiedIn;  // copies of another history's backups put here
        std::int64_t clock = JetztMs();
        for (int step = 0; step < 80; ++step) {
            HeadlessView view;
            Editor editor(view, files, files);
            editor.backups.folder = folder;
            editor.backups.clock = [&clock] { return clock; };
            Form_Load(editor);
            ASSERT_TRUE(OeffneSpielstand(editor, savegame));
            const auto ownOf = [](std::vector<Sicherung> all) {
                std::erase_if(all, [](const Sicherung& backup) { return backup.kopiert; });
                return all;
            };
            const int what = pick(0, 11);
            if (what < 6) {
                const Bytes before = files.at(savegame);
                const bool readOnly = what == 5;
                if (readOnly) {
                    files.readOnly.insert(savegame);
                }
                view.setQuantity(kStein, std::to_string(pick(0, 400)));
                const bool wrote = speichern_Click(editor);
                files.readOnly.erase(savegame);
                EXPECT_EQ(wrote, !readOnly);
                if (wrote) {
                    saved.push_back(before);
                }
            } else if (what < 8 && !saved.empty()) {
                const auto backups = SicherungenVon(files, folder, savegame).value();
                const auto chosen = WaehleSicherung(backups, "");
                ASSERT_TRUE(chosen.has_value());
                EXPECT_FALSE(chosen->kopiert) << "another history's backup put back unnamed";
                const Bytes now = files.at(savegame);
                if (damaged.contains(chosen->nummer)) {
                    EXPECT_EQ(HoleSicherungZurueck(editor, savegame, *chosen),
                              RestoreOutcome::Unchanged);
                    EXPECT_EQ(view.status, text::Filled(text::kBackupDamaged,
                                                        {std::string(FileNameOf(chosen->path))}));
                    EXPECT_EQ(files.at(savegame), now);
                    const auto marked = WaehleSicherung(
                        SicherungenVon(files, folder, savegame).value(), chosen->path);
                    ASSERT_TRUE(marked.has_value());
                    EXPECT_TRUE(marked->beschaedigt);
                } else {
                    const Bytes expected = files.at(chosen->path);
                    EXPECT_EQ(expected, saved.back()) << "restore does not undo the last save";
                    EXPECT_EQ(HoleSicherungZurueck(editor, savegame, *chosen),
                              RestoreOutcome::Loaded);
                    EXPECT_EQ(files.at(savegame), expected);
                    saved.clear();  // a new history of saves to undo begins
                    saved.push_back(expected);
                }
            } else if (what == 9 &&
                       !ownOf(SicherungenVon(files, folder, savegame).value()).empty()) {
                // Another machine's backup of a savegame at the same path, copied in beside this
                // history. (Into a folder with none, a copied history becomes the folder's own:
                // a player's backups brought to a new machine.)
                Bytes theirs = files.at(savegame);
                theirs[40] ^= static_cast<Byte>(step + 1);
                Sicherung copied;
                copied.timeMs = clock - pick(1, 1'000'000'000);
                copied.path = JoinPath(folder, SicherungsName(savegame, savegame, copied.timeMs));
                copied.savegame = savegame;
                copied.size = std::ssize(theirs);
                copied.nummer = pick(1, 500);
                copied.inhalt = HashOf(theirs);
                copied.verlauf = std::uint64_t{1} << 40;
                if (files.makeFolder(folder) && files.at(copied.path).empty()) {
                    const std::string record = Begleittext(copied);
                    files.put(copied.path, theirs);
                    files.put(copied.path + ".txt", Bytes(record.begin(), record.end()));
                    copiedIn.push_back(copied.path);
                }
            } else if (what == 10) {
                // A byte of one of this history's copies turns: as often as not the one that
                // restore without a name would put back.
                const auto own = ownOf(SicherungenVon(files, folder, savegame).value());
                const auto next = WaehleSicherung(own, "");
                if (!own.empty()) {
                    const auto& hit = next && pick(0, 1) == 0
                                          ? *next
                                          : own[static_cast<std::size_t>(
                                                pick(0, static_cast<int>(own.size()) - 1))];
                    Bytes bytes = files.at(hit.path);
                    // Another byte each time: hit twice, one byte would turn back.
                    bytes[bytes.size() / 2 + damaged.size()] ^= 0x20;
                    files.put(hit.path, bytes);
                    damaged.insert(hit.nummer);
                }
            } else {
                clock += static_cast<std::int64_t>(pick(-30, 30)) * kYearMs / 12;
            }
            const auto all = SicherungenVon(files, folder, savegame).value();
            for (const std::string& copy : copiedIn) {
                const auto listed = WaehleSicherung(all, copy);
                ASSERT_TRUE(listed.has_value()) << "a copied-in backup is gone: " << copy;
                EXPECT_TRUE(listed->kopiert);
            }
            const auto backups = ownOf(all);
            if (!backups.empty()) {
                EXPECT_EQ(backups.back().nummer, 1) << "the first backup is gone";
            }
            for (std::size_t i = 1; i < backups.size(); ++i) {
                EXPECT_GT(backups[i - 1].nummer, backups[i].nummer);
            }
            for (auto made = backups.rbegin(); made != backups.rend(); ++made) {
                if (made->nummer > (everMade.empty() ? 0 : everMade.front().nummer)) {
                    everMade.insert(everMade.begin(),
                                    {made->nummer, files.at(made->path), made->anlass});
                }
            }
            // The newest distinct states made: a backup holds each, whatever was pruned. (Up to
            // two more are kept beside them: the backup just made and the one put back.) A
            // damaged copy holds its state no more, but still takes its place among them.
            EXPECT_LE(backups.size(), static_cast<std::size_t>(kKeptBackups + 3));
            std::vector<const Made*> distinct;
            for (const Made& made : everMade) {
                if (made.nummer == 1) {
                    continue;  // the first, checked above
                }
                const bool seen = std::any_of(distinct.begin(), distinct.end(), [&](auto* other) {
                    return other->bytes == made.bytes && other->anlass == made.anlass;
                });
                if (!seen && distinct.size() < static_cast<std::size_t>(kKeptBackups - 2)) {
                    distinct.push_back(&made);
                }
            }
            for (const Made* state : distinct) {
                const bool held = std::any_of(backups.begin(), backups.end(), [&](const auto& b) {
                    return b.anlass == state->anlass && files.at(b.path) == state->bytes;
                });
                const bool lostToDamage = std::any_of(
                    everMade.begin(), everMade.end(),
                    [&](auto& m) { return damaged.contains(m.nummer) && m.bytes == state->bytes; });
                EXPECT_TRUE(held || lostToDamage)
                    << "the state of backup " << state->nummer << " is gone";
            }
        }
    }
}

}  // namespace
}  // namespace pelko
