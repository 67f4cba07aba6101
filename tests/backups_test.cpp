// Backups on real files: one before every save, kept apart per savegame, the newest 20 and the
// oldest kept, found whatever the savegame is called and however it is named, and
// putting one back.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <tuple>

#include "core/messages.h"
#include "core/native_file_layer.h"
#include "core/paths.h"
#include "editor/backup_list.h"
#include "editor/backup_store.h"
#include "editor/load.h"
#include "editor/restore.h"
#include "support/common.h"

namespace pelko {
namespace {

class Backups : public ::testing::Test {
protected:
    void SetUp() override { WriteBytes(path, savegen::Make(DistinctSlots(400)).bytes); }

    std::vector<Sicherung> backupsOf(const std::string& savegame) {
        return SicherungenVon(native, folder, savegame).value();
    }

    RestoreOutcome restore(Session& s, const Sicherung& backup) {
        return HoleSicherungZurueck(s.editor, path, backup);
    }

    // The backup folder's files but the savegames' locks, which stay.
    static std::ptrdiff_t backupFiles(const std::string& folder) {
        std::ptrdiff_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            files += entry.path().extension() == ".pelko-sperre" ? 0 : 1;
        }
        return files;
    }

    // Files that a restore left beside the savegame.
    int leftBeside() const {
        int left = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            left += entry.path().extension() == ".pelko-neu" ? 1 : 0;
        }
        return left;
    }

    // A Pelko with the fixture's backup folder that has loaded the savegame.
    std::unique_ptr<Session> loaded() {
        auto s = std::make_unique<Session>();
        s->editor.backups.folder = folder;
        EXPECT_TRUE(s->load(path)) << s->view.status;
        return s;
    }

    // A load of `savegame`, "Stein" set to `stein`, and `saves` saves: as the player does it.
    void editAndSave(const std::string& savegame, int stein, int saves = 1) {
        Session s;
        s.editor.backups.folder = folder;
        ASSERT_TRUE(s.load(savegame));
        s.view.setQuantity(kStein, std::to_string(stein));
        for (int i = 0; i < saves; ++i) {
            ASSERT_TRUE(s.save()) << s.view.status;
        }
    }

    TempDir dir;
    const std::string path = dir.file("spiel.sav");
    const std::string folder = dir.file("daten/pelko/Sicherungen");  // made when first needed
    NativeFileLayer native;
};

TEST_F(Backups, OneBackupPerSaveHoldingTheSavegameAsItWasBeforeIt) {
    const Bytes original = ReadBytes(path);
    // Two saves of one load: each can be undone on its own.
    Session s;
    s.editor.backups.folder = folder;
    ASSERT_TRUE(s.load(path));
    s.view.setQuantity(kStein, "7");
    ASSERT_TRUE(s.save());
    const Bytes first = ReadBytes(path);
    s.view.setQuantity(kStein, "8");
    ASSERT_TRUE(s.save());
    const auto twice = backupsOf(path);
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_EQ(ReadBytes(twice[0].path), first) << "newest first";
    EXPECT_EQ(ReadBytes(twice[1].path), original);
    s.editor.savegame.closeAll();
    const Bytes second = ReadBytes(path);
    std::filesystem::remove_all(folder);

    ASSERT_NO_FATAL_FAILURE(editAndSave(path, 7));
    const auto backups = backupsOf(path);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(ReadBytes(backups[0].path), second);
    EXPECT_EQ(backups[0].size, static_cast<std::int64_t>(second.size()));
    EXPECT_EQ(backups[0].savegame, Utf8(std::filesystem::canonical(path)));
    EXPECT_EQ(backups[0].title, "Grüne Insel");
    const std::string name = std::filesystem::path(backups[0].path).filename().string();
    EXPECT_TRUE(name.starts_with("spiel_")) << name;
    EXPECT_TRUE(name.ends_with(".sav")) << name;

    // The next load makes the next backup, of the savegame as the first load saved it.
    const Bytes saved = ReadBytes(path);
    ASSERT_NO_FATAL_FAILURE(editAndSave(path, 8));
    const auto later = backupsOf(path);
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(ReadBytes(later[0].path), saved) << "newest first";
    EXPECT_GT(later[0].timeMs, later[1].timeMs);
}

TEST_F(Backups, SavegamesOfTheSameNameInDifferentFoldersKeepApart) {
    const std::string other = dir.file("100% anders/spiel.sav");
    std::filesystem::create_directories(std::filesystem::path(other).parent_path());
    WriteBytes(other, savegen::Make(DistinctSlots(900)).bytes);
    const Bytes otherOriginal = ReadBytes(other);
    ASSERT_NO_FATAL_FAILURE(editAndSave(path, 7));
    ASSERT_NO_FATAL_FAILURE(editAndSave(other, 8));
    ASSERT_NO_FATAL_FAILURE(editAndSave(other, 9));

    ASSERT_EQ(backupsOf(path).size(), 1u);
    const auto others = backupsOf(other);
    ASSERT_EQ(others.size(), 2u);
    EXPECT_EQ(ReadBytes(others[1].path), otherOriginal);
    EXPECT_NE(backupsOf(path)[0].path, others[1].path);
    for (const auto& backup : others) {
        EXPECT_EQ(backup.savegame, Utf8(std::filesystem::canonical(other)));
    }
}

// 25 saves (pelko-cli makes one per call): the 20 newest stay, and the oldest, the savegame as
// the game left it before Pelko first wrote into it.
TEST_F(Backups, KeepsTheTwentyNewestAndTheOldestOfEachSavegame) {
    std::vector<Bytes> before;  // the savegame before each save
    for (int i = 0; i < kKeptBackups + 5; ++i) {
        before.push_back(ReadBytes(path));
        ASSERT_NO_FATAL_FAILURE(editAndSave(path, 100 + i));
    }
    const auto backups = backupsOf(path);
    ASSERT_EQ(backups.size(), static_cast<std::size_t>(kKeptBackups + 1));
    for (int i = 0; i < kKeptBackups; ++i) {
        EXPECT_EQ(ReadBytes(backups[static_cast<std::size_t>(i)].path),
                  before[before.size() - 1 - static_cast<std::size_t>(i)])
            << i;
    }
    EXPECT_EQ(ReadBytes(backups.back().path), before.front()) << "the first backup is gone";
    // Two files per backup, nothing else left behind.
    EXPECT_EQ(backupFiles(folder), 2 * (kKeptBackups + 1));
}

TEST_F(Backups, NoBackupWhenTurnedOff) {
    Session s;
    s.editor.backups.folder = folder;
    s.editor.backups.enabled = false;
    ASSERT_TRUE(s.load(path));
    s.view.setQuantity(kStein, "7");
    EXPECT_TRUE(s.save());
    EXPECT_TRUE(backupsOf(path).empty());
}

TEST_F(Backups, WithoutABackupNothingIsWritten) {
    // The backup folder cannot be made: a file stands in its place.
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path());
    WriteBytes(folder, {1, 2, 3});
    const Bytes original = ReadBytes(path);
    Session s;
    s.editor.backups.folder = folder;
    ASSERT_TRUE(s.load(path));
    s.view.setQuantity(kStein, "7");
    EXPECT_FALSE(s.save());
    EXPECT_EQ(s.view.status, "Keine Sicherung möglich in " + folder + "! Nicht gespeichert.");
    EXPECT_EQ(ReadBytes(path), original);

    // Once the folder can be made, the same load saves, with its backup.
    std::filesystem::remove(folder);
    EXPECT_TRUE(s.save());
    ASSERT_EQ(backupsOf(path).size(), 1u);
    EXPECT_EQ(ReadBytes(backupsOf(path)[0].path), original);
}

TEST_F(Backups, ListingSkipsWhatIsNotACompleteBackup) {
    ASSERT_NO_FATAL_FAILURE(editAndSave(path, 7));
    const auto backup = backupsOf(path).at(0);
    const std::string info = backup.path + ".txt";
    const struct {
        const char* name;
        std::string file;
        Bytes content;
    } kLeftovers[] = {
        {"copy_without_record", backup.path + "x.sav", {1}},
        {"temporary_copy", backup.path + ".tmp", {1}},
        {"record_of_another_savegame", info, {}},
    };
    for (const auto& leftover : kLeftovers) {
        SCOPED_TRACE(leftover.name);
        const Bytes infoBefore = ReadBytes(info);
        if (leftover.file == info) {
            std::string text(infoBefore.begin(), infoBefore.end());
            text.replace(text.find("spiel.sav"), 9, "other.sav");
            WriteBytes(info, Bytes(text.begin(), text.end()));
            EXPECT_TRUE(backupsOf(path).empty());
            WriteBytes(info, infoBefore);
        } else {
            WriteBytes(leftover.file, leftover.content);
            EXPECT_EQ(backupsOf(path).size(), 1u);
            std::filesystem::remove(leftover.file);
        }
    }
}

// Backups dated ahead of the clock (it was wrong when they were made and has been put right):
// by their times the new backup is the oldest. The clock decides nothing: the new backup is the
// newest, and the first backup (the savegame before Pelko ever wrote) stays.
TEST_F(Backups, TheClockDecidesNothing) {
    const Bytes first = ReadBytes(path);
    for (int i = 0; i < kKeptBackups; ++i) {
        ASSERT_NO_FATAL_FAILURE(editAndSave(path, 100 + i));
    }
    for (const auto& backup : backupsOf(path)) {
        const std::string info = backup.path + ".txt";
        const Bytes before = ReadBytes(info);
        std::string text(before.begin(), before.end());
        const auto year = text.find("Zeit=") + 5;
        text.replace(year, 4, "2099");
        WriteBytes(info, Bytes(text.begin(), text.end()));
    }
    const Bytes now = ReadBytes(path);
    ASSERT_NO_FATAL_FAILURE(editAndSave(path, 7));
    const auto backups = backupsOf(path);
    ASSERT_EQ(backups.size(), static_cast<std::size_t>(kKeptBackups + 1));
    EXPECT_EQ(ReadBytes(backups.front().path), now) << "the backup of this save is not the newest";
    EXPECT_EQ(ReadBytes(backups.back().path), first) << "the first backup is gone";
}

// However the savegame is called and however it is named, its backups are found: also once it
// is gone, which is when they are needed most.
TEST_F(Backups, FoundWhateverTheSavegameIsCalledAndHoweverItIsNamed) {
    const std::string real = dir.file("echt");
    const std::string link = dir.file("verweis");
    std::filesystem::create_directories(testing::Utf8Path(real));
    std::error_code noLinks;
    std::filesystem::create_directory_symlink(testing::Utf8Path(real), testing::Utf8Path(link),
                                              noLinks);
    const struct {
        const char* name;
        std::string savedAs;  // the name it is saved under
        std::string askedAs;  // the name its backups are asked for by, once it is gone
        bool needsLinks;
    } kCases[] = {
        {"named_txt", dir.file("notizen.txt"), dir.file("notizen.txt"), false},
        {"named_tmp", dir.file("spiel.tmp"), dir.file("spiel.tmp"), false},
        {"named_like_a_backup_record", dir.file("a.sav.txt"), dir.file("a.sav.txt"), false},
        {"relative_with_dot", "./relativ.sav", "./relativ.sav", false},
        {"through_a_linked_folder", link + "/dorf.sav", link + "/dorf.sav", true},
        {"linked_folder_asked_by_its_real_name", link + "/burg.sav", real + "/burg.sav", true},
    };
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        if (c.needsLinks && noLinks) {
            continue;  // a system without links (Windows without the right to make them)
        }
        WriteBytes(c.savedAs, savegen::Make(DistinctSlots(400)).bytes);
        const Bytes original = ReadBytes(c.savedAs);
        ASSERT_NO_FATAL_FAILURE(editAndSave(c.savedAs, 7));
        ASSERT_EQ(backupsOf(c.savedAs).size(), 1u);
        std::filesystem::remove(testing::Utf8Path(c.savedAs));
        const auto backups = backupsOf(c.askedAs);
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_EQ(ReadBytes(backups[0].path), original);
    }
    std::filesystem::current_path(here);
    EXPECT_EQ(backupFiles(folder),
              2 * static_cast<std::ptrdiff_t>(std::size(kCases)) - (noLinks ? 4 : 0));
}

TEST_F(Backups, AFolderThatCannotBeReadIsNotAnEmptyOne) {
    EXPECT_TRUE(SicherungenVon(native, folder, path).value().empty()) << "not there yet";
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path());
    WriteBytes(folder, {1});  // something that is no folder stands in its place
    EXPECT_FALSE(SicherungenVon(native, folder, path).has_value());
}

// What the restore dialog and pelko-cli's backups show: each backup, newest first, with its
// date as the core writes it and what differs from the savegame now.
TEST_F(Backups, TheListSaysOfEachBackupWhenAndWhatDiffers) {
    const auto original = WerteIn(ReadBytes(path));
    ASSERT_TRUE(original.has_value());
    ASSERT_NO_FATAL_FAILURE(editAndSave(path, 7));
    ASSERT_NO_FATAL_FAILURE(editAndSave(path, 8));
    const auto backups = backupsOf(path);
    const auto rows = Sicherungsliste(native, native, folder, path, Translator());
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 2u);
    for (std::size_t i = 0; i < rows->size(); ++i) {
        EXPECT_EQ((*rows)[i].sicherung.path, backups[i].path);
    }
    const int stein = original->waren[kStein];
    EXPECT_EQ((*rows)[0].unterschied, "Stein 7 → 8");
    EXPECT_EQ((*rows)[1].unterschied, "Stein " + std::to_string(stein) + " → 8");
    ASSERT_TRUE((*rows)[1].werte.has_value());
    EXPECT_EQ(*(*rows)[1].werte, *original);

    // The values come from the records, whatever the copies hold: no copy is read (this one
    // holds nothing of a savegame any more; a restore's content check refuses it).
    WriteBytes(backups[0].path, {1, 2, 3});
    const auto fromRecords = Sicherungsliste(native, native, folder, path, Translator()).value();
    ASSERT_EQ(fromRecords.size(), 2u);
    EXPECT_EQ(fromRecords[0].unterschied, (*rows)[0].unterschied);
    EXPECT_EQ(fromRecords[0].werte, (*rows)[0].werte);

    // A record written before records held the values: its copy is read, and one that holds no
    // storehouse is listed without values or differences.
    const std::string info = backups[0].path + ".txt";
    const Bytes withValues = ReadBytes(info);
    std::string older(withValues.begin(), withValues.end());
    const auto line = older.find("\nLager=");
    ASSERT_NE(line, std::string::npos);
    older.erase(line + 1, older.find('\n', line + 1) - line);
    WriteBytes(info, Bytes(older.begin(), older.end()));
    const auto damaged = Sicherungsliste(native, native, folder, path, Translator()).value();
    ASSERT_EQ(damaged.size(), 2u);
    EXPECT_FALSE(damaged[0].werte.has_value());
    EXPECT_EQ(damaged[0].unterschied, "");
    EXPECT_EQ(damaged[1].unterschied, (*rows)[1].unterschied);

    std::filesystem::remove_all(folder);
    WriteBytes(folder, {1});  // no folder in its place
    EXPECT_FALSE(Sicherungsliste(native, native, folder, path, Translator()).has_value());
}

// The savegame a backup is put back for: the window passes the file browser's pick, pelko-cli
// its FILE.
TEST(RestoreTarget, TheLoadedThenThePickedThenTheOneRefusedLast) {
    const struct {
        const char* what;
        std::string loaded;  // empty: none
        std::string picked;
        std::string lastPath;
        std::string refusal;
        std::optional<std::string> target;
    } kCases[] = {
        {"loaded before picked", "/a.sav", "/b.sav", "/a.sav", "", "/a.sav"},
        {"picked before refused", "", "/b.sav", "/c.sav", "Datei nicht gefunden", "/b.sav"},
        {"refused last", "", "", "/c.sav", "Datei nicht gefunden", "/c.sav"},
        {"tried but not refused", "", "", "/c.sav", "", std::nullopt},
        {"refused without a path", "", "", "", "Datei nicht gefunden", std::nullopt},
        {"nothing", "", "", "", "", std::nullopt},
    };
    for (const auto& c : kCases) {
        Session s;
        s.editor.state.Geladen = !c.loaded.empty();
        s.editor.state.SavDatei = c.loaded;
        s.editor.lastPath = c.lastPath;
        s.editor.refusal = Message(c.refusal);
        EXPECT_EQ(SpielstandZumZurueckholen(s.editor, c.picked), c.target) << c.what;
    }
}

TEST_F(Backups, RestoringPutsTheOriginalBackAndKeepsWhatItReplaced) {
    const Bytes original = ReadBytes(path);
    Session s;
    s.editor.backups.folder = folder;
    ASSERT_TRUE(s.load(path));
    const std::string shown = s.view.quantity(kStein);
    s.view.setQuantity(kStein, "77");
    ASSERT_TRUE(s.save());
    s.view.setQuantity(kStein, "78");
    ASSERT_TRUE(s.save());
    const Bytes edited = ReadBytes(path);

    const auto backups = backupsOf(path);
    ASSERT_EQ(backups.size(), 2u);
    const Sicherung& first = backups[1];
    ASSERT_EQ(restore(s, first), RestoreOutcome::Loaded);
    EXPECT_EQ(ReadBytes(path), original);
    EXPECT_EQ(s.view.quantity(kStein), shown) << "loaded again";
    EXPECT_EQ(s.view.status, "Sicherung vom " + GermanMoment(first.timeMs) + " zurückgeholt.");
    const auto after = backupsOf(path);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(ReadBytes(after[0].path), edited);
    EXPECT_EQ(leftBeside(), 0);
    // Each record holds its copy's storehouse, learnt as the save and the restore read it.
    for (const Sicherung& backup : after) {
        ASSERT_TRUE(backup.satz.has_value()) << backup.path;
        EXPECT_EQ(WerteAusSatz(*backup.satz), WerteIn(ReadBytes(backup.path))) << backup.path;
    }

    // And saving after the restore works on the restored file.
    s.view.setQuantity(kStein, "5");
    EXPECT_TRUE(s.save());
}

// A restore that writes into the savegame itself (one it may not replace, as another user's) and
// is ended while it writes: the next Pelko to load the savegame says that it may be a mix, with
// the backups that hold the two states, until a restore is done. One that was ended only after
// the savegame held the backup is done: nothing is said.
TEST_F(Backups, ARestoreEndedWhileItWritesInPlaceIsToldByTheNextLoad) {
    const Bytes original = ReadBytes(path);
    const auto s = loaded();
    s->view.setQuantity(kStein, "77");
    ASSERT_TRUE(s->save());
    const Bytes edited = ReadBytes(path);
    const Sicherung first = backupsOf(path).back();
    s->files.failing = {"replaceable"};
    s->files.before = [&](const std::string& operation) {
        if (operation == "overwrite") {
            // Half of the backup written over the savegame, then the end of the program.
            Bytes mix = edited;
            std::copy(original.begin(), original.begin() + std::ssize(original) / 2, mix.begin());
            WriteBytes(path, mix);
            throw std::runtime_error("ended");
        }
    };
    EXPECT_THROW(restore(*s, first), std::runtime_error);
    s->files.before = nullptr;
    const Sicherung safety = backupsOf(path).front();
    ASSERT_EQ(ReadBytes(safety.path), edited);

    const std::string told = text::Filled(
        text::kRestoreInterrupted, {GermanMoment(safety.timeMs), GermanMoment(first.timeMs)});
    for (int load = 0; load < 2; ++load) {
        const auto next = loaded();
        EXPECT_EQ(next->view.status, told) << load;
        EXPECT_EQ(German(next->editor.interruptedRestore), told) << load;
    }
    const auto next = loaded();
    next->files.failing = {"replaceable", "removeFile"};  // ended before the mark was removed
    ASSERT_EQ(restore(*next, first), RestoreOutcome::Loaded);
    EXPECT_EQ(ReadBytes(path), original);
    for (int load = 0; load < 2; ++load) {
        const auto after = loaded();
        EXPECT_TRUE(after->editor.interruptedRestore.empty()) << load;
        EXPECT_NE(after->view.status, told) << load;
    }
}

TEST_F(Backups, RestoringTheOldestOfTwentyAndASavegameThatIsGone) {
    const Bytes original = ReadBytes(path);
    for (int i = 0; i < kKeptBackups; ++i) {
        ASSERT_NO_FATAL_FAILURE(editAndSave(path, 100 + i));
    }
    Session s;
    s.editor.backups.folder = folder;
    ASSERT_TRUE(s.load(path));
    // The oldest: pruning after the backup of the current state must not take it first.
    ASSERT_EQ(restore(s, backupsOf(path).back()), RestoreOutcome::Loaded);
    EXPECT_EQ(ReadBytes(path), original);
    // The first and the twenty newest, the safety copy among them.
    EXPECT_EQ(backupsOf(path).size(), static_cast<std::size_t>(kKeptBackups + 1));

    // Windows keeps a file that is still open in its folder until it is closed.
    s.editor.savegame.closeAll();
    std::filesystem::remove(path);
    const auto newest = backupsOf(path).front();
    Session t;
    t.editor.backups.folder = folder;
    ASSERT_EQ(restore(t, newest), RestoreOutcome::Loaded) << t.view.status;
    EXPECT_TRUE(t.editor.state.Geladen);
    EXPECT_EQ(ReadBytes(path), ReadBytes(newest.path));
    EXPECT_EQ(backupsOf(path).size(), static_cast<std::size_t>(kKeptBackups + 1));
}

TEST_F(Backups, ABackupCutShortIsNotPutBack) {
    ASSERT_NO_FATAL_FAILURE(editAndSave(path, 7));
    const Bytes saved = ReadBytes(path);
    const auto backup = backupsOf(path).at(0);
    std::filesystem::resize_file(backup.path, 1000);
    Session s;
    s.editor.backups.folder = folder;
    ASSERT_TRUE(s.load(path));
    EXPECT_EQ(restore(s, backup), RestoreOutcome::Unchanged);
    // Its content is not what its record says: named as damaged.
    EXPECT_EQ(s.view.status,
              text::Filled(text::kBackupDamaged, {std::string(FileNameOf(backup.path))}));
    EXPECT_EQ(ReadBytes(path), saved);
    EXPECT_EQ(leftBeside(), 0);
}

}  // namespace
}  // namespace pelko
