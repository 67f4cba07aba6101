// What the file layer makes on Linux: new files only, never through a link planted at their
// name, with no wider permissions than the savegame's; and a backup put back with the
// savegame's own permissions and owner.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "core/messages.h"
#include "core/native_file_layer.h"
#include "editor/backup_store.h"
#include "editor/restore.h"
#include "support/common.h"

namespace pelko {
namespace {

// Checks on Linux how the native file layer makes new files and puts a backup back. Three ways of
// making a file are run as parameters through two tests: one plants a symbolic link at the target
// name, and one varies the source's mode. Further tests check copyPermissions alone and a restore
// through a loaded session. ModeOf reads the bits with lstat, so a link is judged as itself and
// not by what it points to, and it masks them with 07777 to drop the file type.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// One way of making a file at target. takesTheSourcesMode tells whether the result must carry the
// source's permission bits, as the copies do, or the fixed 0600 that a written file gets.
struct Making {
    const char* name;
    std::function<bool(NativeFileLayer&, const std::string& source, const std::string& target)>
        make;
    bool takesTheSourcesMode;
};

const Making kMakings[] = {
    {"copy_of_the_open_file",
     [](NativeFileLayer& files, const std::string& source, const std::string& target) {
         // The source must be opened before copyOpenTo; the && skips the copy when open fails, and
         // that counts as a failed making.
         return files.open(source) && files.copyOpenTo(target);
     },
     true},
    {"copy_by_name",
     [](NativeFileLayer& files, const std::string& source, const std::string& target) {
         return files.copyFile(source, target);
     },
     true},
    {"written_file",
     [](NativeFileLayer& files, const std::string&, const std::string& target) {
         // The source is ignored: a written file has no savegame to take its permissions from.
         return files.writeFile(target, Bytes{1, 2});
     },
     false},
};

class NewFiles : public ::testing::TestWithParam<Making> {
protected:
    // A umask of 022 by itself would let group and others read, so any narrower mode seen later
    // comes from the layer; the umask is process-wide and is set before each test.
    void SetUp() override { ::umask(022); }
    TempDir dir;
    NativeFileLayer files;
};

TEST_P(NewFiles, FollowNoLinkPlantedAtTheirName) {
    const std::string source = dir.file("spiel.sav");
    const std::string victim = dir.file("victim");
    const std::string target = dir.file("new");
    WriteBytes(source, {7, 7, 7});
    WriteBytes(victim, {1});
    // target is now a link to victim; making a file there must fail and leave both victim's bytes
    // and the link itself as they were.
    std::filesystem::create_symlink(victim, target);
    EXPECT_FALSE(GetParam().make(files, source, target));
    EXPECT_EQ(ReadBytes(victim), Bytes{1});
    EXPECT_TRUE(std::filesystem::is_symlink(target));

    // A link to nowhere is no way to make a file either.
    std::filesystem::remove(victim);
    EXPECT_FALSE(GetParam().make(files, source, target));
    EXPECT_FALSE(std::filesystem::exists(victim));
}

TEST_P(NewFiles, HaveNoWiderPermissionsThanTheSavegame) {
    // Owner only, group-readable, and read-only for everyone; each round removes both files, so
    // the next one makes target under a fresh name.
    for (const mode_t mode : {0600, 0640, 0444}) {
        SCOPED_TRACE(mode);
        const std::string source = dir.file("spiel.sav");
        const std::string target = dir.file("new");
        WriteBytes(source, {7});
        ASSERT_EQ(::chmod(source.c_str(), mode), 0);
        ASSERT_TRUE(GetParam().make(files, source, target));
        // For example, a source at 0640 expects 0640 for both copies and 0600 for the written
        // file.
        EXPECT_EQ(ModeOf(target), GetParam().takesTheSourcesMode ? mode : 0600);
        // Releases the file that copy_of_the_open_file opened before both files are removed.
        files.closeAll();
        std::filesystem::remove(source);
        std::filesystem::remove(target);
    }
}

INSTANTIATE_TEST_SUITE_P(NativeFileLayer, NewFiles, ::testing::ValuesIn(kMakings),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(NativeFileLayer, CopiesPermissionsAndWhereAllowedTheOwner) {
    TempDir dir;
    NativeFileLayer files;
    const std::string model = dir.file("model");
    const std::string target = dir.file("target");
    WriteBytes(model, {1});
    WriteBytes(target, {2});
    ASSERT_EQ(::chmod(model.c_str(), 0604), 0);
    // Only root may give a file to another owner; otherwise the owner stays the test's own user
    // and only the mode is compared.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(model.c_str(), 12345, 54321), 0);
    }
    ASSERT_TRUE(files.copyPermissions(model, target));
    EXPECT_EQ(ModeOf(target), 0604u);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, root ? 12345u : ::geteuid());
}

// Writes a generated savegame, narrows it to 0600, loads it, changes one quantity and saves so
// that a backup exists. original holds the bytes before the save, saved the bytes after it, and
// backup the first entry listed; at(0) throws if none is listed, which fails SetUp.
class RestoredSavegame : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBytes(path, savegen::Make(DistinctSlots(400)).bytes);
        ASSERT_EQ(::chmod(path.c_str(), 0600), 0);  // a savegame for its owner's eyes only
        original = ReadBytes(path);
        ASSERT_TRUE(s.load(path));
        s.view.setQuantity(kStein, "77");
        ASSERT_TRUE(s.save());
        saved = ReadBytes(path);
        backup = SicherungenVon(s.files, Utf8(s.backupDir.path()), path).value().at(0);
    }

    TempDir dir;
    const std::string path = dir.file("spiel.sav");
    Session s;
    Bytes original;
    Bytes saved;
    Sicherung backup;
};

TEST_F(RestoredSavegame, KeepsTheSavegamesPermissionsAndTheBackupsAreNoWider) {
    ASSERT_EQ(HoleSicherungZurueck(s.editor, path, backup), RestoreOutcome::Loaded)
        << s.view.status;
    EXPECT_EQ(ReadBytes(path), original);
    EXPECT_EQ(ModeOf(path), 0600u);
    const auto backups = SicherungenVon(s.files, Utf8(s.backupDir.path()), path).value();
    for (const auto& made : backups) {
        // Masking with 077 requires all group and other bits to be clear, both on each backup and
        // on the .txt beside it.
        EXPECT_EQ(ModeOf(made.path) & 077, 0u) << made.path;
        EXPECT_EQ(ModeOf(made.path + ".txt") & 077, 0u) << made.path;
    }
}

TEST_F(RestoredSavegame, ReadOnlyIsNotRestoredOver) {
    // A read-only savegame must be left alone: Unchanged is reported, the saved bytes stay and so
    // does 0444.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(HoleSicherungZurueck(s.editor, path, backup), RestoreOutcome::Unchanged);
    EXPECT_EQ(s.view.status, text::kReadOnlyNotRestored);
    EXPECT_EQ(ReadBytes(path), saved);
    EXPECT_EQ(ModeOf(path), 0444u);
    // Nor written by a save, even by root; but it loads, as one copied from a CD would.
    s.view.setQuantity(kStein, "78");
    EXPECT_FALSE(s.save());
    EXPECT_EQ(s.view.status, text::kReadOnly);
    EXPECT_EQ(ReadBytes(path), saved);
    ASSERT_TRUE(s.load(path)) << s.view.status;
    s.view.setQuantity(kStein, "79");
    EXPECT_FALSE(s.save());
    EXPECT_EQ(s.view.status, text::kReadOnly);
    EXPECT_EQ(ReadBytes(path), saved);
}

}  // namespace
}  // namespace pelko
