// pelko-cli set on a savegame that the game saves between set's load and its write: nothing is
// written and set exits with 2, as before any notice of the window's. The game saves while set
// waits for the savegame's lock, held here as another Pelko would hold it; inotify tells when set
// has come to the lock, with its load done.

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <vector>

#include "cli/cli.h"
#include "core/messages.h"
#include "core/native_file_layer.h"
#include "editor/backup_store.h"
#include "support/common.h"
#include "support/environment.h"

namespace pelko {
namespace {

using testing::ScopedVariable;
using testing::ScopedWorkingDirectory;

// Waits until a file in the watched folder whose name ends in `ending` is opened.
bool OpenedIn(int watch, std::string_view ending) {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        pollfd ready{watch, POLLIN, 0};
        if (::poll(&ready, 1, 10000) != 1) {
            return false;
        }
        const ssize_t got = ::read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && std::string_view(event->name).ends_with(ending)) {
                return true;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

TEST(CliWhileTheGameSaves, SetWritesNothingAndExitsWithTwo) {
    TempDir backups;
    const std::string folder = Utf8(backups.path());
    ASSERT_EQ(::setenv("PELKO_BACKUP_DIR", folder.c_str(), 1), 0);
    TempDir dir;
    const std::string path = dir.file("spiel.sav");
    const auto game = savegen::Make(testing::DistinctSlots());
    WriteBytes(path, game.bytes);

    NativeFileLayer other;
    Sperre held = SperreSpielstand(other, folder, other.fullPath(path).value(), 0);
    ASSERT_NE(held.held, nullptr);
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, folder.c_str(), IN_OPEN), 0);

    std::ostringstream out;
    std::ostringstream err;
    auto set = std::async(std::launch::async, [&] {
        return cli::Run({"set", path, "Stein=5"}, out, err);
    });
    const bool waiting = OpenedIn(watch, ".pelko-sperre");
    ::close(watch);
    // The game's save: Holz (slot 1) is 300 now; the same size, in place.
    Bytes games = game.bytes;
    games[static_cast<std::size_t>(game.recordOffset) + 4] = 0x2C;
    games[static_cast<std::size_t>(game.recordOffset) + 5] = 0x01;
    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(game.recordOffset + 4);
        file.write(reinterpret_cast<const char*>(&games[game.recordOffset + 4]), 2);
    }
    held.held.reset();

    EXPECT_TRUE(waiting) << "set never came to the lock";
    EXPECT_EQ(set.get(), cli::kFileUnusable);
    EXPECT_EQ(err.str(), "pelko-cli: " + path + ": " + std::string(text::kChangedOnDisk) + "\n");
    EXPECT_EQ(ReadBytes(path), games);
}

struct Ran {
    int status;
    std::string err;
};

Ran Cli(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::Run(args, out, err);
    return {status, err.str()};
}

// Without HOME there is no folder for backups: a save that wants one is refused with the way out
// (PELKO_BACKUP_DIR), one without a backup goes on, and nothing is ever made under the working
// directory, which would give each directory a history and a lock of its own.
TEST(CliWithoutAHome, RefusesBackupsNamesTheWayOutAndMakesNothingHere) {
    TempDir here;
    TempDir games;
    const std::string path = games.file("spiel.sav");
    WriteBytes(path, savegen::Make(testing::DistinctSlots()).bytes);
    const Bytes before = ReadBytes(path);
    const ScopedWorkingDirectory inHere(here.path());
    const ScopedVariable home("HOME", std::nullopt);
    const ScopedVariable data("XDG_DATA_HOME", std::nullopt);
    const ScopedVariable backups("PELKO_BACKUP_DIR", std::nullopt);

    const std::string noFolder =
        "Kein Ordner für Sicherungen: HOME fehlt, PELKO_BACKUP_DIR kann einen nennen.";
    const Ran refused = Cli({"set", path, "Stein=5"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "pelko-cli: " + path + ": " + noFolder + " Nicht gespeichert.\n");
    EXPECT_EQ(ReadBytes(path), before);
    const Ran listed = Cli({"backups", path});
    EXPECT_EQ(listed.status, 2);
    EXPECT_EQ(listed.err, "pelko-cli: " + path + ": " + noFolder + "\n");
    EXPECT_EQ(Cli({"restore", path}).status, 2);

    const Ran saved = Cli({"set", "--no-backup", path, "Stein=5"});
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_NE(ReadBytes(path), before);
    EXPECT_TRUE(std::filesystem::is_empty(here.path())) << "made under the working directory";
}

// --no-backup needs no backup folder that can be made; a read-only savegame is told as such
// first, whatever the backup folder.
TEST(CliWithoutABackupFolder, SavesWithoutABackupAndTellsReadOnlyFirst) {
    TempDir dir;
    WriteBytes(dir.file("eine-datei"), Bytes{1});
    // A folder below a file: nobody, root neither, can make it.
    const ScopedVariable backups("PELKO_BACKUP_DIR", dir.file("eine-datei/Sicherungen"));
    const std::string path = dir.file("spiel.sav");
    WriteBytes(path, savegen::Make(testing::DistinctSlots()).bytes);

    const Ran refused = Cli({"set", path, "Stein=5"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("Keine Sicherung möglich in"), std::string::npos) << refused.err;
    const Ran saved = Cli({"set", "--no-backup", path, "Stein=6"});
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(ReadBytes(path)[static_cast<std::size_t>(
                  savegen::Make(testing::DistinctSlots()).recordOffset + 2)],
              6);

    std::filesystem::permissions(testing::Utf8Path(path), std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::group_read |
                                                              std::filesystem::perms::others_read);
    for (const char* backup : {"--no-backup", ""}) {
        std::vector<std::string> call = {"set", path, "Stein=7"};
        if (*backup != '\0') {
            call.insert(call.begin() + 1, backup);
        }
        const Ran readOnly = Cli(call);
        EXPECT_EQ(readOnly.status, 2);
        EXPECT_EQ(readOnly.err,
                  "pelko-cli: " + path + ": Spielstand ist schreibgeschützt! Nicht gespeichert.\n");
    }
}

}  // namespace
}  // namespace pelko
