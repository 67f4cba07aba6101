// What the file layer does on Windows alone: the savegame held while the player edits leaves the
// game free to open it as games do, and one savegame has one name for its backups, however the
// player spells it.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>

#include "core/native_file_layer.h"
#include "editor/backup_store.h"
#include "support/files.h"
#include "support/session.h"

namespace pelko {
namespace {

using testing::DistinctSlots;
using testing::kStein;
using testing::Session;
using testing::TempDir;
using testing::Utf8;
using testing::Utf8Path;
using testing::WriteBytes;

// Games often open their savegame sharing only reading: that must work while Pelko shows it.
TEST(NativeFileLayerWin32, TheGameOpensTheShownSavegameSharingOnlyReading) {
    TempDir dir;
    const std::string path = dir.file("spiel.sav");
    WriteBytes(path, savegen::Make(DistinctSlots(400)).bytes);
    Session s;
    ASSERT_TRUE(s.load(path));

    const HANDLE game =
        ::CreateFileW(Utf8Path(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(game, INVALID_HANDLE_VALUE) << "error " << ::GetLastError();
    ::CloseHandle(game);

    // And Pelko still saves once the game has let go of it.
    s.view.setQuantity(kStein, "77");
    EXPECT_TRUE(s.save()) << s.view.status;
}

// The savegame's lock, which every Pelko of every user takes before it writes, keeps another
// Pelko out and never the game: it opens, reads and writes the savegame meanwhile.
TEST(NativeFileLayerWin32, TheSavegamesLockKeepsOutPelkosNotTheGame) {
    TempDir dir;
    const std::string path = dir.file("spiel.sav");
    WriteBytes(path, savegen::Make(DistinctSlots(400)).bytes);
    NativeFileLayer first;
    NativeFileLayer second;
    LockAttempt held = first.tryLockSavegame(path);
    ASSERT_NE(held.lock, nullptr);
    const LockAttempt refused = second.tryLockSavegame(path);
    EXPECT_EQ(refused.lock, nullptr);
    EXPECT_TRUE(refused.busy);

    const HANDLE game =
        ::CreateFileW(Utf8Path(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(game, INVALID_HANDLE_VALUE) << "error " << ::GetLastError();
    char byte = 0;
    DWORD done = 0;
    EXPECT_TRUE(::ReadFile(game, &byte, 1, &done, nullptr) && done == 1) << ::GetLastError();
    EXPECT_TRUE(::WriteFile(game, &byte, 1, &done, nullptr) && done == 1) << ::GetLastError();
    ::CloseHandle(game);

    held.lock.reset();
    EXPECT_NE(second.tryLockSavegame(path).lock, nullptr);
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string ShortName(const std::string& path) {
    wchar_t buffer[MAX_PATH];
    const DWORD length = ::GetShortPathNameW(Utf8Path(path).c_str(), buffer, MAX_PATH);
    return length > 0 && length < MAX_PATH ? Utf8(std::wstring(buffer, length)) : path;
}

// C:\Spiele\a.sav, c:\spiele\A.SAV and the short name of either are one savegame, with one set
// of backups.
TEST(NativeFileLayerWin32, OneSavegameHasOneSetOfBackupsHoweverItIsSpelled) {
    TempDir dir;
    const std::string path = dir.file("Langer Spielstand Name.sav");
    WriteBytes(path, savegen::Make(DistinctSlots(400)).bytes);
    Session s;
    const std::string folder = s.editor.backupFolder();
    ASSERT_TRUE(s.load(path));
    s.view.setQuantity(kStein, "77");
    ASSERT_TRUE(s.save());

    const struct {
        const char* name;
        std::string spelled;
    } kSpellings[] = {
        {"as_saved", path},
        {"upper_case", Upper(path)},
        {"short_name", ShortName(path)},
    };
    std::size_t saves = 1;
    for (const auto& c : kSpellings) {
        SCOPED_TRACE(c.name + (": " + c.spelled));
        EXPECT_EQ(SicherungenVon(s.files, folder, c.spelled).value().size(), saves++);
        Session again;
        again.editor.backups.folder = folder;
        ASSERT_TRUE(again.load(c.spelled));
        // Another value each time: a state backed up already is not backed up again.
        again.view.setQuantity(kStein, std::to_string(77 + saves));
        ASSERT_TRUE(again.save());
    }
    EXPECT_EQ(SicherungenVon(s.files, folder, path).value().size(), saves);
}

}  // namespace
}  // namespace pelko
