// pelko-cli set on a savegame that the game saves between set's load and its write: nothing is
// written and set exits with 2, as before any notice of the window's. The game saves while set
// waits for the savegame's lock, held here as another Pelko would hold it; inotify tells when set
// has come to the lock, with its load done.

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <sstream>

#include "cli/cli.h"
#include "core/messages.h"
#include "core/native_file_layer.h"
#include "editor/backup_store.h"
#include "support/files.h"

namespace pelko {
namespace {

using testing::Bytes;
using testing::ReadBytes;
using testing::TempDir;
using testing::Utf8;
using testing::WriteBytes;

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
    LockAttempt held = SperreSpielstand(other, folder, other.fullPath(path).value(), 0);
    ASSERT_NE(held.lock, nullptr);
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
    held.lock.reset();

    EXPECT_TRUE(waiting) << "set never came to the lock";
    EXPECT_EQ(set.get(), cli::kFileUnusable);
    EXPECT_EQ(err.str(), "pelko-cli: " + path + ": " + std::string(text::kChangedOnDisk) + "\n");
    EXPECT_EQ(ReadBytes(path), games);
}

}  // namespace
}  // namespace pelko
