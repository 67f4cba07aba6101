// Backups and restores against what a Linux file system does: times kept to the second, other
// users, long names and the rights of the folders Pelko makes.

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "core/messages.h"
#include "core/native_file_layer.h"
#include "editor/backup_store.h"
#include "editor/restore.h"
#include "support/common.h"

namespace pelko {
namespace {

// The game saves in place: another byte, the same size, and (as on a file system that keeps
// times to the second or two) the same modification time as before.
void GameSavesWithinTheSameSecond(const std::string& path, unsigned char changed) {
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, &changed, 1, 40), 1);
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::futimens(fd, times), 0);
    ::close(fd);
}

class HistoryPosix : public ::testing::Test {
protected:
    void SetUp() override { WriteBytes(path, savegen::Make(DistinctSlots(400)).bytes); }

    std::unique_ptr<Session> session() {
        auto s = std::make_unique<Session>();
        s->editor.backups.folder = folder;
        return s;
    }

    std::vector<Sicherung> backups() { return SicherungenVon(native, folder, path).value(); }

    // A Pelko with the fixture's backup folder that has loaded the savegame.
    std::unique_ptr<Session> loaded() {
        auto s = session();
        EXPECT_TRUE(s->load(path)) << s->view.status;
        return s;
    }

    static constexpr uid_t kOther = 1002;
    static constexpr gid_t kGroup = 1500;

    // The savegame in a folder that its group may write, owned by `owner` and the group (0660),
    // and a folder of the other user's own for his backups (`theirs`).
    void stageTwoUsers(uid_t owner) {
        const std::string games = dir.file("spiele");
        std::filesystem::create_directories(games);
        path = games + "/spiel.sav";
        WriteBytes(path, savegen::Make(DistinctSlots(400)).bytes);
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        ASSERT_EQ(::chown(games.c_str(), owner, kGroup), 0);
        ASSERT_EQ(::chmod(games.c_str(), 0770), 0);
        ASSERT_EQ(::chown(path.c_str(), owner, kGroup), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
        theirs = dir.file("andere");
        std::filesystem::create_directories(theirs);
        ASSERT_EQ(::chown(theirs.c_str(), kOther, kOther), 0);
    }

    // The other user's Pelko, with his own backups, loads the savegame and types 77 for Stein.
    bool theirEdit(Session& s) const {
        s.editor.backups.folder = theirs + "/Sicherungen";
        if (!s.load(path)) {
            return false;
        }
        s.view.setQuantity(kStein, "77");
        return true;
    }

    // `act` as the other user, a member of the group, in a process of its own: its exit status;
    // 10 when the process could not become him.
    static int asTheOtherUser(const std::function<int()>& act) {
        const pid_t child = ::fork();
        if (child == 0) {
            const gid_t groups[] = {kGroup};
            if (::setgroups(1, groups) != 0 || ::setresgid(kOther, kOther, kOther) != 0 ||
                ::setresuid(kOther, kOther, kOther) != 0) {
                ::_exit(10);
            }
            ::_exit(act());
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
            return -1;
        }
        return WEXITSTATUS(status);
    }

    TempDir dir;
    std::string path = dir.file("spiel.sav");
    const std::string folder = dir.file("daten/pelko/Sicherungen");
    std::string theirs;
    NativeFileLayer native;
};

// Same size, same time: only the content tells the game's save from the state loaded.
TEST_F(HistoryPosix, AGameSaveWithinTheSameSecondIsNeverWrittenOver) {
    auto s = session();
    ASSERT_TRUE(s->load(path));
    ASSERT_TRUE(s->save());  // one backup to put back
    s->view.setQuantity(kStein, "77");
    s->files.before = [this](const std::string& operation) {
        if (operation == "openForWriting") {
            GameSavesWithinTheSameSecond(path, 0xA5);
        }
    };
    const std::size_t before = backups().size();
    EXPECT_FALSE(s->save());
    EXPECT_EQ(s->view.status, text::kChangedOnDisk);
    EXPECT_EQ(ReadBytes(path)[40], 0xA5) << "the game's save is gone";
    EXPECT_EQ(backups().size(), before) << "the backup of a save that wrote nothing stays";

    // The same during a restore, once its safety copy is complete.
    auto r = session();
    r->files.before = [this](const std::string& operation) {
        if (operation == "syncFolderOf") {
            GameSavesWithinTheSameSecond(path, 0x5A);
        }
    };
    EXPECT_EQ(HoleSicherungZurueck(r->editor, path, backups().back()), RestoreOutcome::Unchanged);
    EXPECT_EQ(r->view.status, text::kChangedNotRestored);
    EXPECT_EQ(ReadBytes(path)[40], 0x5A) << "the game's save is gone";
    EXPECT_EQ(backups().size(), before);
}

// Where the file system allows, the replaced savegame itself is the restore's safety backup, under
// a second name: nothing is copied. A restore ended while that backup is still the savegame's file
// leaves it so; the next save, with its backup or without, gives it a copy of its own before it
// writes, so that the backup keeps the state it holds.
TEST_F(HistoryPosix, TheReplacedFileIsTheSafetyBackupAndNeverTheSavegame) {
    const auto fileOf = [](const std::string& at) {
        struct stat info {};
        EXPECT_EQ(::stat(at.c_str(), &info), 0) << at;
        return std::pair(info.st_ino, info.st_nlink);
    };
    const auto s = loaded();
    s->view.setQuantity(kStein, "77");
    ASSERT_TRUE(s->save());
    const Bytes edited = ReadBytes(path);
    const auto replaced = fileOf(path).first;
    const Sicherung first = backups().back();
    ASSERT_EQ(HoleSicherungZurueck(s->editor, path, first), RestoreOutcome::Loaded)
        << s->view.status;
    const Sicherung safety = backups().front();
    EXPECT_EQ(fileOf(safety.path), std::pair(replaced, nlink_t{1}))
        << "the replaced file was copied instead of kept";
    EXPECT_EQ(ReadBytes(safety.path), edited);
    EXPECT_EQ(fileOf(path).second, nlink_t{1});

    for (const bool withBackup : {true, false}) {
        SCOPED_TRACE(withBackup ? "the next save has its backup" : "the next save has none");
        const auto r = loaded();
        r->view.setQuantity(kStein, withBackup ? "60" : "61");
        ASSERT_TRUE(r->save());
        const Bytes before = ReadBytes(path);
        // Ended once the safety backup is complete, before the last look at the savegame.
        bool complete = false;
        r->files.before = [&](const std::string& operation) {
            complete = complete || operation == "syncFolderOf";
            if (complete && operation == "stamp") {
                throw std::runtime_error("ended");
            }
        };
        EXPECT_THROW(HoleSicherungZurueck(r->editor, path, first), std::runtime_error);
        const Sicherung linked = backups().front();
        ASSERT_EQ(fileOf(linked.path).first, fileOf(path).first) << "the savegame's own file";

        const auto next = loaded();
        next->editor.backups.enabled = withBackup;
        next->view.setQuantity(kStein, "5");
        ASSERT_TRUE(next->save()) << next->view.status;
        EXPECT_EQ(ReadBytes(linked.path), before) << "the write changed the backup";
        EXPECT_EQ(fileOf(path).second, nlink_t{1});
    }
}

// A name as long as file systems allow, less the ending: saved, backed up and put back.
TEST_F(HistoryPosix, ALongNameCanBeRestored) {
    path = dir.file(std::string(232, 'x') + ".sav");  // 236 bytes
    WriteBytes(path, savegen::Make(DistinctSlots(400)).bytes);
    const Bytes original = ReadBytes(path);
    auto s = session();
    ASSERT_TRUE(s->load(path));
    s->view.setQuantity(kStein, "77");
    ASSERT_TRUE(s->save()) << s->view.status;
    EXPECT_EQ(HoleSicherungZurueck(s->editor, path, backups().back()), RestoreOutcome::Loaded)
        << s->view.status;
    EXPECT_EQ(ReadBytes(path), original);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
        EXPECT_LE(entry.path().filename().string().size(), 255u);
    }
}

TEST_F(HistoryPosix, BackupFoldersAreTheirOwnersAlone) {
    auto s = session();
    ASSERT_TRUE(s->load(path));
    ASSERT_TRUE(s->save());
    for (const char* made : {"daten", "daten/pelko", "daten/pelko/Sicherungen"}) {
        struct stat info {};
        ASSERT_EQ(::stat(dir.file(made).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0700u) << made;
    }
}

// A savegame of user 1001, group 1500, 0660, in a folder the group may write: restored by
// another member of the group, it stays its owner's, with its rights.
TEST_F(HistoryPosix, ARestoreByAnotherUserKeepsOwnerGroupAndRights) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to stage two users";
    }
    constexpr uid_t kOwner = 1001;
    ASSERT_NO_FATAL_FAILURE(stageTwoUsers(kOwner));
    const Bytes original = ReadBytes(path);

    // The other user saves (which writes in place) and then puts the first state back.
    const int status = asTheOtherUser([this] {
        Session s;
        if (!theirEdit(s)) {
            return 11;
        }
        if (!s.save()) {
            return 12;
        }
        NativeFileLayer files;
        const auto held = SicherungenVon(files, s.editor.backups.folder, path);
        if (!held || held->empty()) {
            return 13;
        }
        const auto outcome = HoleSicherungZurueck(s.editor, path, held->back());
        return outcome == RestoreOutcome::Loaded ? 0 : 14;
    });
    EXPECT_EQ(status, 0);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, kOwner);
    EXPECT_EQ(info.st_gid, kGroup);
    EXPECT_EQ(info.st_mode & 07777, 0660u);
    EXPECT_EQ(ReadBytes(path), original);
}

// Two players of one group, one folder of savegames, each with his own backups: while one saves,
// the other's save waits and then writes nothing, and says so.
TEST_F(HistoryPosix, AnotherUsersPelkoWaitsForTheSave) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to stage two users";
    }
    ASSERT_NO_FATAL_FAILURE(stageTwoUsers(0));
    const Bytes before = ReadBytes(path);

    // This player's save is between its last check and the end of its write.
    Sperre held = SperreSpielstand(native, folder, native.fullPath(path).value(), 0);
    ASSERT_NE(held.held, nullptr);
    const int status = asTheOtherUser([this] {
        Session s;
        if (!theirEdit(s)) {
            return 11;
        }
        const bool saved = s.save();
        return saved ? 12 : s.view.status == text::kBusyNotSaved ? 0 : 13;
    });
    EXPECT_EQ(status, 0) << "10: no such user; 12: saved; 13: another reason";
    EXPECT_EQ(ReadBytes(path), before);
}

}  // namespace
}  // namespace pelko
