// The game saves the savegame the window shows: in place, or by renaming a new file over it.
// The status label says so without a key pressed, F5 loads it again with the player's edits on
// top, and Ctrl+S then writes the game's values with the player's.

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/messages.h"
#include "support/files.h"
#include "support/session.h"
#include "window.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace pelko::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kHolz = 9;

const QString kNotice = QStringLiteral(
    "Das Spiel hat den Spielstand gespeichert. F5 lädt ihn neu, Ihre Änderungen bleiben.");

enum class How { InPlace, ByRename };

// The game writes its savegame in place, opening it as games do on Windows: for writing, sharing
// only reading. That must work while the window shows the savegame and watches it.
void WriteInPlace(const std::string& path, const Bytes& bytes) {
#ifdef _WIN32
    const HANDLE game = ::CreateFileW(Utf8Path(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(game, INVALID_HANDLE_VALUE) << "the game cannot open it: error " << ::GetLastError();
    DWORD written = 0;
    EXPECT_TRUE(
        ::WriteFile(game, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    EXPECT_TRUE(::SetEndOfFile(game));
    ::CloseHandle(game);
#else
    {
        std::fstream file(Utf8Path(path), std::ios::in | std::ios::out | std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    fs::resize_file(Utf8Path(path), bytes.size());
#endif
}

class GameSaves : public SampleWindowTest {
protected:
    void SetUp() override {
        SampleWindowTest::SetUp();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ASSERT_NO_FATAL_FAILURE(load());
        const Bytes bytes = ReadBytes(savegame);
        const char marker[] = "cots";
        record_ = static_cast<std::size_t>(
                      std::search(bytes.begin(), bytes.end(), marker, marker + 4) - bytes.begin()) +
                  36;
        ASSERT_LT(record_ + 56, bytes.size());
        looks_ = std::make_unique<QSignalSpy>(&Control<QTimer>(*form, QStringLiteral("lookDelay")),
                                              &QTimer::timeout);
    }

    // Makes the window look at the savegame once more, as any change in its folder does, and
    // waits until it has: whatever the watch would say after the steps before, it has said by
    // then. So that nothing happening is seen, not waited for.
    void lookAgain() {
        const qsizetype before = looks_->count();
        const fs::path other = fs::path(Utf8Path(savegame)).parent_path() / "anderes.txt";
        WriteBytes(Utf8(other), {});
        fs::remove(other);
        ASSERT_TRUE(QTest::qWaitFor([&] { return looks_->count() > before; }, 10000))
            << "the window did not look at the savegame";
    }

    QString status() { return Control<QLabel>(*form, QStringLiteral("Label3")).text(); }
    QString shown(int index) { return Quantity(*form, index).text(); }

    // Keys as the player types them, through the window system, where shortcuts work.
    void press(QKeyCombination keys) {
        QTest::keyClick(form->windowHandle(), keys.key(), keys.keyboardModifiers());
    }

    bool waitForStatus(const QString& text) {
        return QTest::qWaitFor([&] { return status() == text; }, 10000);
    }

    // The game saves: the savegame as it is with Holz (slot 1) set to `holz`, or `bytes`.
    Bytes gameSaves(std::uint16_t holz, How how) {
        Bytes bytes = ReadBytes(savegame);
        bytes[record_ + 4] = static_cast<std::uint8_t>(holz & 0xFF);
        bytes[record_ + 5] = static_cast<std::uint8_t>(holz >> 8);
        gameSaves(bytes, how);
        return bytes;
    }
    void gameSaves(const Bytes& bytes, How how) {
        if (how == How::InPlace) {
            WriteInPlace(savegame, bytes);
        } else {
            WriteBytes(savegame + ".neu", bytes);
            fs::rename(Utf8Path(savegame + ".neu"), Utf8Path(savegame));
        }
    }

    // What the file holds once the player's Stein (slot 0) is saved into `games`.
    Bytes withStein(Bytes games, std::uint16_t stein) {
        games[record_ + 2] = static_cast<std::uint8_t>(stein & 0xFF);
        games[record_ + 3] = static_cast<std::uint8_t>(stein >> 8);
        return games;
    }

    std::size_t record_ = 0;
    std::unique_ptr<QSignalSpy> looks_;  // the window's looks at the savegame
};

class ReloadTest : public GameSaves, public ::testing::WithParamInterface<How> {};

TEST_P(ReloadTest, TellsAtOnceThenKeepsTheEditsOnTheGamesSave) {
#ifdef _WIN32
    if (GetParam() == How::ByRename) {
        GTEST_SKIP() << "Windows renames nothing over a file that is held open, however it is "
                        "shared: the game cannot save this way while Pelko shows the savegame";
    }
#endif
    TypeInto(Quantity(*form, kStein), QStringLiteral("5"));
    gameSaves(320, GetParam());
    EXPECT_TRUE(waitForStatus(kNotice)) << status().toStdString();
    EXPECT_EQ(shown(kStein), " 5") << "the edit stays until F5";

    // The player goes on editing, and the game saves again, into the file it put there: told
    // again.
    TypeInto(Quantity(*form, kStein), QStringLiteral("6"));
    ASSERT_EQ(status(), "Noch nicht gespeichert!");
    const Bytes games = gameSaves(321, How::InPlace);
    EXPECT_TRUE(waitForStatus(kNotice)) << status().toStdString();

    press(Qt::Key_F5);
    EXPECT_EQ(status(), "Behalten: Stein 6. Noch nicht gespeichert!");
    EXPECT_EQ(shown(kHolz), " 321");
    EXPECT_EQ(shown(kStein), " 6");

    press(Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(status(), "Spielstand wurde gespeichert.");
    EXPECT_EQ(ReadBytes(savegame), withStein(games, 6));

    // Still watched after Pelko's own save: the game's next save is told as well.
    gameSaves(322, GetParam());
    EXPECT_TRUE(waitForStatus(kNotice)) << status().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Game, ReloadTest, ::testing::Values(How::InPlace, How::ByRename),
                         [](const auto& param) {
                             return param.param == How::InPlace ? "in_place" : "by_rename";
                         });

class WatchTest : public GameSaves {};

// Pelko's own save is no save of the game's.
TEST_F(WatchTest, OwnSaveIsNoNotice) {
    TypeInto(Quantity(*form, kStein), QStringLiteral("5"));
    press(Qt::CTRL | Qt::Key_S);
    ASSERT_EQ(status(), "Spielstand wurde gespeichert.");
    ASSERT_NO_FATAL_FAILURE(lookAgain());
    EXPECT_EQ(status(), "Spielstand wurde gespeichert.");
}

// The game removes the savegame and writes it anew a while later: nothing is said while there is
// none, and the new one is told, though it is another file.
TEST_F(WatchTest, ASavegameRemovedAndWrittenAnewIsTold) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps a removed file's name until the last handle on it is closed";
#endif
    TypeInto(Quantity(*form, kStein), QStringLiteral("5"));
    Bytes games = ReadBytes(savegame);
    fs::remove(Utf8Path(savegame));
    ASSERT_NO_FATAL_FAILURE(lookAgain());
    EXPECT_EQ(status(), "Noch nicht gespeichert!");

    games[record_ + 4] = 0x41;  // Holz 321
    games[record_ + 5] = 0x01;
    WriteBytes(savegame, games);
    EXPECT_TRUE(waitForStatus(kNotice)) << status().toStdString();
    press(Qt::Key_F5);
    EXPECT_EQ(shown(kHolz), " 321");
    EXPECT_EQ(shown(kStein), " 5");
}

// Ctrl+S before the notice came: refused as always, with the way out; the notice does not then
// cover the refusal.
TEST_F(WatchTest, SavingIntoTheGamesSaveIsRefusedWithTheWayOut) {
    TypeInto(Quantity(*form, kStein), QStringLiteral("5"));
    const Bytes games = gameSaves(321, How::InPlace);
    press(Qt::CTRL | Qt::Key_S);
    const QString refused = QStringLiteral(
        "Spielstand wurde inzwischen verändert. Nicht gespeichert, bitte neu "
        "laden! F5 lädt neu, Ihre Änderungen bleiben.");
    EXPECT_EQ(status(), refused);
    // Three lines: all of them shown.
    QLabel& label = Control<QLabel>(*form, QStringLiteral("Label3"));
    EXPECT_GE(label.height(), label.heightForWidth(label.width()));
    ASSERT_NO_FATAL_FAILURE(lookAgain());
    EXPECT_EQ(status(), refused);

    press(Qt::Key_F5);
    press(Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(ReadBytes(savegame), withStein(games, 5));
}

// The game's save does not load (its storehouse is gone): refused as any load is, the edits
// stay on screen, and the notice is not repeated for it; the game's next save is told, and F5
// then keeps the edits.
TEST_F(WatchTest, AReloadThatIsRefusedKeepsTheEditsOnScreen) {
    TypeInto(Quantity(*form, kStein), QStringLiteral("5"));
    auto broken = savegen::SampleOptions();
    broken.stockSections = 0;
    const Bytes before = ReadBytes(savegame);
    gameSaves(savegen::Make(broken).bytes, How::InPlace);
    ASSERT_TRUE(waitForStatus(kNotice)) << status().toStdString();

    press(Qt::Key_F5);
    EXPECT_EQ(status(), "Kein Hauptlager gefunden. Nichts geladen.");
    EXPECT_EQ(shown(kStein), " 5");
    EXPECT_EQ(Control<QLineEdit>(*form, QStringLiteral("Text3")).text().toStdString(),
              fs::path(savegame).make_preferred().string());
    ASSERT_NO_FATAL_FAILURE(lookAgain());
    EXPECT_EQ(status(), "Kein Hauptlager gefunden. Nichts geladen.");

    gameSaves(before, How::InPlace);
    ASSERT_TRUE(waitForStatus(kNotice)) << status().toStdString();
    press(Qt::Key_F5);
    EXPECT_EQ(status(), "Behalten: Stein 5. Noch nicht gespeichert!");
}

class EnglishReloadTest : public GameSaves {
    InLanguage english_{"en"};
};

TEST_F(EnglishReloadTest, SaysItInEnglish) {
    TypeInto(Quantity(*form, kStein), QStringLiteral("5"));
    TypeInto(Control<QLineEdit>(*form, QStringLiteral("Text2")), QStringLiteral("450"));
    gameSaves(321, How::InPlace);
    EXPECT_TRUE(waitForStatus(
        QStringLiteral("The game has just saved this savegame. F5 reloads it and keeps your "
                       "changes.")))
        << status().toStdString();
    press(Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(status(),
              "The savegame has changed in the meantime. Not saved, please load it again! F5 "
              "reloads it and keeps your changes.");
    press(Qt::Key_F5);
    EXPECT_EQ(status(), "Your changes were kept: Capacity 450, Stone 5. Not saved yet!");
}

}  // namespace
}  // namespace pelko::testing
