// The game saving while Pelko saves or puts a backup back: in place (same size, its storehouse
// somewhere else now) or by writing a new file and renaming it over the savegame. At whichever
// of Pelko's steps it happens, the game's save stays exactly as the game wrote it, Pelko says
// that it did not save or restore, and no backup holds a mix of two states.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/messages.h"
#include "editor/backup_store.h"
#include "editor/restore.h"
#include "support/common.h"

namespace pelko {
namespace {

enum class How { InPlace, ByRename };

// The game writes `bytes` over the file at `path` where they are, as the same file. Its time
// shows the save even where the file system counts time coarser than these steps take.
void WriteInPlace(const std::string& path, const Bytes& bytes) {
    std::filesystem::resize_file(testing::Utf8Path(path), 0);
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    const auto at = testing::Utf8Path(path);
    std::filesystem::last_write_time(
        at, std::filesystem::last_write_time(at) + std::chrono::seconds(2));
}

struct Case {
    const char* name;
    const char* during;  // the file operation before which the game saves
    How how;
    bool heldOpen;             // Pelko holds the savegame open at that moment
    const char* after = "";    // an operation that comes first, where `during` comes earlier too
    const char* failing = "";  // an operation that fails: the way Pelko would take otherwise
};

// Pelko's steps: the backup's copy of the savegame, opening it for writing, the write itself
// (the game renames its file over the savegame before Pelko closes the file it wrote).
constexpr Case kSaveCases[] = {
    {"in_place_during_the_backup", "copyOpenTo", How::InPlace, true},
    {"by_rename_during_the_backup", "copyOpenTo", How::ByRename, true},
    {"in_place_before_opening_for_writing", "openForWriting", How::InPlace, true},
    {"by_rename_before_opening_for_writing", "openForWriting", How::ByRename, true},
    {"by_rename_after_the_write", "closeWriting", How::ByRename, true},
};

// Restoring: while the savegame is backed up for safety (linked where the file system allows,
// copied where not), and between that and the last look before the replacement.
constexpr Case kRestoreCases[] = {
    {"in_place_during_the_safety_link", "linkFile", How::InPlace, true},
    {"by_rename_during_the_safety_link", "linkFile", How::ByRename, true},
    {"in_place_during_the_safety_copy", "copyOpenTo", How::InPlace, true, "", "linkFile"},
    {"by_rename_during_the_safety_copy", "copyOpenTo", How::ByRename, true, "", "linkFile"},
    {"in_place_before_the_replacement", "stamp", How::InPlace, false, "syncFolderOf"},
    {"by_rename_before_the_replacement", "stamp", How::ByRename, false, "syncFolderOf"},
};

class GameSavesMeanwhile : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
#ifdef _WIN32
        if (GetParam().how == How::ByRename && GetParam().heldOpen) {
            GTEST_SKIP() << "Windows renames nothing over a file that is held open, however it is "
                            "shared: the game cannot save this way while Pelko shows the savegame";
        }
#endif
        const auto game = savegen::Make(DistinctSlots(400));
        original_ = game.bytes;
        // The game's next save: as long, everything from its storehouse on 100 bytes earlier,
        // so that other data stands where the record stood.
        gamesSave_ = original_;
        const auto from = static_cast<std::ptrdiff_t>(game.recordOffset - 36);
        std::copy(original_.begin() + from, original_.end(), gamesSave_.begin() + from - 100);
        std::fill(gamesSave_.end() - 100, gamesSave_.end(), Byte{0xAB});
        WriteBytes(path_, original_);
    }

    // The game saves once, the first time Pelko comes to `operation` after `from` operations
    // and, where the case names one, after its `after` operation.
    void gameSavesBefore(Session& s, const std::string& operation, int from) {
        s.files.before =
            [this, &s, operation, from, saved = false,
             ready = std::string(GetParam().after).empty()](const std::string& op) mutable {
                if (s.files.operations < from) {
                    return;
                }
                ready = ready || op == GetParam().after;
                if (saved || !ready || op != operation) {
                    return;
                }
                saved = true;
                if (GetParam().how == How::InPlace) {
                    WriteInPlace(path_, gamesSave_);
                } else {
                    WriteBytes(path_ + ".neu", gamesSave_);
                    std::filesystem::rename(testing::Utf8Path(path_ + ".neu"),
                                            testing::Utf8Path(path_));
                }
            };
    }

    // Every backup holds one whole state of the savegame, never a mix.
    void expectWholeBackups(Session& s, const std::vector<Bytes>& states) {
        const auto backups = SicherungenVon(native_, Utf8(s.backupDir.path()), path_).value();
        for (const auto& backup : backups) {
            const Bytes held = ReadBytes(backup.path);
            EXPECT_NE(std::find(states.begin(), states.end(), held), states.end()) << backup.path;
        }
    }

    TempDir dir_;
    const std::string path_ = dir_.file("spiel.sav");
    NativeFileLayer native_;
    Bytes original_;
    Bytes gamesSave_;
};

class SaveWhileTheGameSaves : public GameSavesMeanwhile {};
class RestoreWhileTheGameSaves : public GameSavesMeanwhile {};

TEST_P(SaveWhileTheGameSaves, KeepsTheGamesSaveAndSaysSo) {
    Session s;
    ASSERT_TRUE(s.load(path_));
    s.view.setQuantity(kStein, "77");
    gameSavesBefore(s, GetParam().during, s.files.operations);

    EXPECT_FALSE(s.save());
    EXPECT_EQ(s.view.status, text::kChangedOnDisk);
    EXPECT_EQ(ReadBytes(path_), gamesSave_) << "Pelko wrote into the game's save";
    EXPECT_EQ(s.view.quantity(kStein), " 77") << "the edit stays on screen";
    expectWholeBackups(s, {original_});

    // Loaded again, the game's save is what Pelko saves into.
    ASSERT_TRUE(s.load(path_));
    s.view.setQuantity(kStein, "78");
    EXPECT_TRUE(s.save()) << s.view.status;
}

TEST_P(RestoreWhileTheGameSaves, KeepsTheGamesSaveAndSaysSo) {
    Session s;
    ASSERT_TRUE(s.load(path_));
    s.view.setQuantity(kStein, "77");
    ASSERT_TRUE(s.save());
    const Bytes saved = ReadBytes(path_);
    const auto backup = SicherungenVon(native_, Utf8(s.backupDir.path()), path_).value().at(0);
    ASSERT_EQ(ReadBytes(backup.path), original_);
    if (*GetParam().failing != '\0') {
        s.files.failing = {GetParam().failing};
    }
    gameSavesBefore(s, GetParam().during, s.files.operations);

    EXPECT_EQ(HoleSicherungZurueck(s.editor, path_, backup), RestoreOutcome::Unchanged);
    EXPECT_EQ(s.view.status, text::kChangedNotRestored);
    EXPECT_EQ(ReadBytes(path_), gamesSave_) << "the game's save was replaced unseen";
    expectWholeBackups(s, {original_, saved, gamesSave_});
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
        EXPECT_NE(entry.path().extension(), ".pelko-neu") << "left beside the savegame";
    }
}

// The game saves the same number of bytes while the savegame is searched: the record's place
// could come from a mix of two states, so the load is refused.
TEST(LoadWhileTheGameSaves, IsRefused) {
    TempDir dir;
    const std::string path = dir.file("spiel.sav");
    const auto game = savegen::Make(DistinctSlots(400));
    WriteBytes(path, game.bytes);
    Session s;
    bool saved = false;
    s.files.before = [&](const std::string& operation) {
        if (operation == "read" && !saved) {
            saved = true;
            Bytes other = game.bytes;
            other.front() ^= 1;
            WriteInPlace(path, other);
        }
    };
    EXPECT_FALSE(s.load(path));
    EXPECT_EQ(s.view.status, text::kChangedWhileReading);
    EXPECT_EQ(s.view.capacity(), " 0") << "nothing read from the file is shown";
}

const auto kName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Game, SaveWhileTheGameSaves, ::testing::ValuesIn(kSaveCases), kName);
INSTANTIATE_TEST_SUITE_P(Game, RestoreWhileTheGameSaves, ::testing::ValuesIn(kRestoreCases), kName);

}  // namespace
}  // namespace pelko
