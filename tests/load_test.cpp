// Loading a savegame: what the fields, the status label and the editor state show afterwards,
// on the first load and on later ones, and how unusable files are refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "core/codec.h"
#include "core/goods.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/record.h"
#include "core/title.h"
#include "editor/load.h"
#include "editor/save.h"
#include "support/common.h"

namespace pelko {
namespace {

using testing::Utf8Path;

// Formats a number as the view shows it, with one leading space: 400 becomes " 400". The status
// line and every quantity field are compared in this form.
std::string Numbered(int value) {
    return " " + std::to_string(value);
}

#ifdef _WIN32
// Turns every backslash into a forward slash, so a Windows folder can be handed over in its
// slashed form.
std::string Slashed(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Lowers the drive letter only when an upper-case letter is followed by a colon: "C:\Spiele"
// becomes "c:\Spiele", and any other path comes back unchanged.
std::string LowerDrive(std::string path) {
    if (path.size() > 1 && path[1] == ':' && path[0] >= 'A' && path[0] <= 'Z') {
        path[0] = static_cast<char>(path[0] - 'A' + 'a');
    }
    return path;
}
#endif

// This is what a Session shows before any load and after a refused one: not loaded, placeholder
// path and title, and " 0" in the capacity and in each of the kGoodsCount quantity fields. The
// good's name is added to a failing check.
void ExpectStartState(const Session& s) {
    EXPECT_FALSE(s.editor.state.Geladen);
    EXPECT_EQ(s.view.path(), "Keine Datei geöffnet");
    EXPECT_EQ(s.view.title, "unbekannt");
    EXPECT_EQ(s.view.capacity(), " 0");
    for (int i = 0; i < kGoodsCount; ++i) {
        EXPECT_EQ(s.view.quantity(i), " 0") << kGoods[i].name;
    }
}

TEST(Load, FirstLoadShowsEveryValueInItsFieldSilently) {
    TempDir dir;
    // The expectations below take this savegame to have a capacity of 400 and slot n to hold 10 +
    // n, so each value is below the capacity and none is cut.
    const auto game = savegen::Make(DistinctSlots(400));
    WriteBytes(dir.file("insel.sav"), game.bytes);
    Session s;
    ASSERT_TRUE(s.load(dir.file("insel.sav")));

    EXPECT_EQ(s.view.path(), dir.file("insel.sav"));
    EXPECT_EQ(s.view.title, "Grüne Insel");
    EXPECT_EQ(s.view.capacity(), " 400");
    for (int slot = 0; slot < kGoodsCount; ++slot) {
        // Fields are addressed by display position, so each record slot is mapped through
        // DisplayOfSlot before its quantity is read.
        EXPECT_EQ(s.view.quantity(DisplayOfSlot(slot)), Numbered(10 + slot)) << "slot " << slot;
    }
    const EditorState& state = s.editor.state;
    // nPos is 1-based, one past the 0-based record offset, the same counting the file layer's seek
    // uses.
    EXPECT_EQ(state.nPos, game.recordOffset + 1);
    EXPECT_EQ(state.DateiLen, static_cast<std::int64_t>(game.bytes.size()));
    EXPECT_EQ(state.SavDatei, dir.file("insel.sav"));
    // The 56 bytes are the capacity and one value per good at two bytes each, as the 36 + 56 = 92
    // assertion in the tiny-file test shows.
    EXPECT_EQ(state.WerteString.size(), 56u);
    EXPECT_FALSE(state.First);
    // The status reports the file length in the leading-space form, followed by the fixed done
    // message.
    EXPECT_EQ(s.view.status,
              Numbered(static_cast<int>(game.bytes.size())) + " Bytes gelesen ( Ich habe fertig!)");
    EXPECT_EQ(s.view.statusColour, kButtonText);
    EXPECT_EQ(s.view.beeps, 0);
    EXPECT_FALSE(s.view.browserVisible);
    // The file stays open for saving; the file itself is untouched.
    EXPECT_EQ(ReadBytes(dir.file("insel.sav")), game.bytes);
}

// Capacity 100 with slot 0 at 300: the field shows the value cut to 100, while the file keeps 300.
TEST(Load, QuantityAboveCapacityIsCutInTheFieldOnly) {
    TempDir dir;
    auto options = DistinctSlots(100);
    options.slots[0] = 300;  // Stein
    const auto game = savegen::Make(options);
    WriteBytes(dir.file("a.sav"), game.bytes);
    Session s;
    ASSERT_TRUE(s.load(dir.file("a.sav")));
    EXPECT_EQ(s.view.quantity(DisplayOfSlot(0)), " 100");
    EXPECT_EQ(s.view.beeps, 0) << "nothing beeps before the first load has finished";
    EXPECT_EQ(ReadBytes(dir.file("a.sav")), game.bytes);
}

// On a later load Geladen is still true: the first change handling consumes First, the rest
// raise the notice, and every correction beeps, those of the previous savegame's values too.
TEST(Load, LaterLoadRaisesTheNoticeAndBeepsForCorrections) {
    TempDir dir;
    auto before = DistinctSlots(400);
    // Every old value is 300, well above the 100 capacity of the second savegame.
    before.slots.fill(300);
    WriteBytes(dir.file("before.sav"), savegen::Make(before).bytes);
    auto after = DistinctSlots(100);
    after.slots.fill(50);
    // Slot 5 gets 150, the one value of the second savegame that exceeds its own capacity of 100.
    after.slots[5] = 150;
    WriteBytes(dir.file("after.sav"), savegen::Make(after).bytes);

    Session s;
    ASSERT_TRUE(s.load(dir.file("before.sav")));
    // Beeps from the first load are reset, so only the second load's corrections are counted.
    s.view.beeps = 0;
    ASSERT_TRUE(s.load(dir.file("after.sav")));
    // "Stein" is written first; the check it starts cuts the other 26 old values of 300.
    EXPECT_EQ(s.view.beeps, 26 + 1);
    // On a later load the status shows the not-yet-saved notice instead of the bytes-read message.
    EXPECT_EQ(s.view.status, "Noch nicht gespeichert!");
    EXPECT_EQ(s.view.statusColour, kButtonText);
    // This is the "+ 1" in the beep count: 150 is cut to the new capacity of 100.
    EXPECT_EQ(s.view.quantity(DisplayOfSlot(5)), " 100");
    EXPECT_EQ(s.view.quantity(DisplayOfSlot(6)), " 50");
    EXPECT_TRUE(s.editor.state.Geladen);
    EXPECT_FALSE(s.editor.state.First);
}

TEST(Load, SecondLoadClosesTheFirstFileBeforeOpening) {
    TempDir dir;
    WriteBytes(dir.file("a.sav"), savegen::Make(DistinctSlots()).bytes);
    Session s;
    ASSERT_TRUE(s.load(dir.file("a.sav")));
    // The log is cleared so that only the second load's file calls are checked.
    s.files.log.clear();
    ASSERT_TRUE(s.load(dir.file("a.sav")));
    ASSERT_GE(s.files.log.size(), 2u);
    EXPECT_EQ(s.files.log.front(), "closeAll");
    EXPECT_EQ(s.files.count("open"), 1);
    EXPECT_EQ(s.files.count("read"), 1) << "the savegame is read in one piece";
}

// Marker "cots" at offset 0, padding up to 36, then the record: the capacity and 27 values of two
// bytes each. The record starts 36 bytes after the marker, so nPos is 37.
TEST(Load, MarkerAtTheVeryStartPutsTheRecordAtOffset36) {
    TempDir dir;
    Bytes bytes = {'c', 'o', 't', 's'};
    bytes.resize(36, 'x');
    const std::string capacity = DezAsc(400);
    bytes.insert(bytes.end(), capacity.begin(), capacity.end());
    for (int slot = 0; slot < kGoodsCount; ++slot) {
        const std::string value = DezAsc(slot);
        bytes.insert(bytes.end(), value.begin(), value.end());
    }
    ASSERT_EQ(bytes.size(), 92u);
    WriteBytes(dir.file("tiny.sav"), bytes);
    Session s;
    ASSERT_TRUE(s.load(dir.file("tiny.sav")));
    EXPECT_EQ(s.editor.state.nPos, 37);
    EXPECT_EQ(s.view.capacity(), " 400");
    EXPECT_EQ(s.view.quantity(DisplayOfSlot(26)), " 26");
    // The title bytes lie at offsets 51 to 71, 21 bytes in all, counted from the file start. In
    // this tiny file that range falls inside the record.
    const std::string title(bytes.begin() + 51, bytes.begin() + 72);
    EXPECT_EQ(s.editor.state.cTitel, title) << "offsets 51 to 71, here inside the record";
}

TEST(Load, FirstOfTwoMarkersCounts) {
    TempDir dir;
    auto options = DistinctSlots();
    // Two stock sections put two markers in the file; the record must be taken from the first one.
    options.stockSections = 2;
    const auto game = savegen::Make(options);
    WriteBytes(dir.file("two.sav"), game.bytes);
    Session s;
    ASSERT_TRUE(s.load(dir.file("two.sav")));
    EXPECT_EQ(s.editor.state.nPos, game.recordOffset + 1);
    EXPECT_EQ(s.view.capacity(), " 400");
}

// One refused load: name becomes the test name, bytes builds the file content, and message is the
// status expected.
struct RefusedCase {
    const char* name;
    std::function<Bytes()> bytes;  // nullptr: no file at all
    std::string_view message;
};

// Keeps the file up to recordOffset + keepAfterRecordStart bytes. 56 keeps the whole record and 55
// cuts its last byte. -32 ends right after the 4-byte marker, which starts 36 before the record. A
// negative value ends before the record.
Bytes Truncated(std::int64_t keepAfterRecordStart) {
    auto game = savegen::Make(DistinctSlots());
    game.bytes.resize(static_cast<std::size_t>(game.recordOffset + keepAfterRecordStart));
    return game.bytes;
}

// Overwrites the 4 marker bytes, which sit 36 bytes before the record. The capitalised cases show
// that only the exact lower-case spelling is found.
Bytes WithMarkerSpelled(const char* spelling) {
    auto game = savegen::Make(DistinctSlots());
    std::copy_n(spelling, 4, game.bytes.begin() + game.recordOffset - 36);
    return game.bytes;
}

class RefusedLoads : public ::testing::TestWithParam<RefusedCase> {};

// A refused load shows why, shows no value read from the wrong place, leaves nothing open and
// nothing to save into, also when a good savegame was loaded before.
TEST_P(RefusedLoads, LeaveTheStartStateAndNothingToSave) {
    TempDir dir;
    // A good savegame sits beside the bad file for the round that loads it first.
    WriteBytes(dir.file("good.sav"), savegen::Make(DistinctSlots()).bytes);
    const std::string path = dir.file("bad.sav");
    // A null generator writes nothing, so the load meets a missing file.
    if (GetParam().bytes) {
        WriteBytes(path, GetParam().bytes());
    }
    // Each case runs twice: as the first load and right after a good load. Whatever the good load
    // left behind must be gone.
    for (const bool loadedBefore : {false, true}) {
        SCOPED_TRACE(loadedBefore ? "after a good load" : "as the first load");
        Session s;
        if (loadedBefore) {
            ASSERT_TRUE(s.load(dir.file("good.sav")));
        }
        // Beeps are reset so a good load's corrections cannot hide a beep from the refused one.
        s.view.beeps = 0;
        EXPECT_FALSE(s.load(path));
        EXPECT_EQ(s.view.status, GetParam().message);
        EXPECT_EQ(s.view.statusColour, kRed);
        EXPECT_EQ(s.view.beeps, 0);
        ExpectStartState(s);

        // Saving after the refusal must only show the no-file message and must issue no write.
        s.files.log.clear();
        EXPECT_FALSE(s.save());
        ASSERT_EQ(s.view.messageBoxes.size(), 1u);
        EXPECT_EQ(s.view.messageBoxes[0].text, "Keine Datei geöffnet");
        EXPECT_EQ(s.files.count("write"), 0);
    }
    // The refused file is read back: a failed load leaves its bytes unchanged.
    if (GetParam().bytes) {
        EXPECT_EQ(ReadBytes(path), GetParam().bytes());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Load, RefusedLoads,
    ::testing::Values(
        RefusedCase{"missing_file", nullptr, text::kNotFound},
        RefusedCase{"empty_file", [] { return Bytes{}; }, text::kNoStorehouse},
        RefusedCase{"no_storehouse",
                    [] {
                        auto options = DistinctSlots();
                        options.stockSections = 0;
                        return savegen::Make(options).bytes;
                    },
                    text::kNoStorehouse},
        RefusedCase{"marker_in_capitals", [] { return WithMarkerSpelled("COTS"); },
                    text::kNoStorehouse},
        RefusedCase{"marker_capitalised", [] { return WithMarkerSpelled("Cots"); },
                    text::kNoStorehouse},
        RefusedCase{"ends_inside_the_record", [] { return Truncated(55); }, text::kTooShort},
        RefusedCase{"ends_before_the_record", [] { return Truncated(-10); }, text::kTooShort},
        RefusedCase{"ends_right_behind_the_marker", [] { return Truncated(-32); },
                    text::kTooShort}),
    [](const auto& test) { return std::string(test.param.name); });

// This is the boundary of the too-short cases: exactly 56 bytes after the record start are enough.
TEST(Load, RecordEndingExactlyAtTheEndOfFileIsAccepted) {
    TempDir dir;
    WriteBytes(dir.file("end.sav"), Truncated(56));
    Session s;
    EXPECT_TRUE(s.load(dir.file("end.sav")));
}

// Each case makes one file-layer operation fail through files.failing and checks the status it
// maps to. A failing length reads as not found, and a failing openStamp reads as a read failure.
TEST(Load, FileLayerFailuresAreRefused) {
    TempDir dir;
    WriteBytes(dir.file("a.sav"), savegen::Make(DistinctSlots()).bytes);
    const struct {
        const char* operation;
        std::string_view message;
    } cases[] = {{"length", text::kNotFound},
                 {"open", text::kCannotOpen},
                 {"read", text::kCannotRead},
                 {"openStamp", text::kCannotRead}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        Session s;
        // Only the named operation fails; the others run normally.
        s.files.failing = {c.operation};
        EXPECT_FALSE(s.load(dir.file("a.sav")));
        EXPECT_EQ(s.view.status, c.message);
        ExpectStartState(s);
    }
}

// A folder named where a savegame was meant (a script's mistake) is told apart from nothing.
TEST(Load, AFolderIsNoSavegame) {
    TempDir dir;
    Session s;
    // The temp directory itself is named, an existing folder rather than a missing file.
    EXPECT_FALSE(s.load(Utf8(dir.path())));
    EXPECT_EQ(s.view.status, text::kIsFolder);
    ExpectStartState(s);
}

// Double-clicks the file `name` in the browser showing `directory`.
bool LoadFromBrowser(Session& s, const std::string& directory, const std::string& name) {
    // laden_Click runs first, then the browser's directory and file name are set and the file is
    // double-clicked. Success is read from Geladen.
    laden_Click(s.editor);
    s.view.directory = directory;
    s.view.fileName = name;
    File1_dblClick(s.editor);
    return s.editor.state.Geladen;
}

// The browser hands over its directory as the platform writes it; every form loads, and the
// path field shows directory and name with one separator between them.
TEST(Load, DirectoryInEveryFormOfThePlatform) {
    TempDir dir;
    // The folder and file names carry umlauts and a space, so the UTF-8 path must survive the join
    // and the open.
    const std::string folder = dir.file("Spielstände");
    ASSERT_TRUE(std::filesystem::create_directory(Utf8Path(folder)));
    const std::string name = "Grüne Insel.sav";
    WriteBytes(JoinPath(folder, name), savegen::Make(DistinctSlots(400)).bytes);
    const struct {
        const char* form;
        std::string directory;
        std::string path;
    } cases[] = {
#ifdef _WIN32
        {"backslashes", folder, folder + "\\" + name},
        {"ending_in_a_backslash", folder + "\\", folder + "\\" + name},
        {"slashes", Slashed(folder), Slashed(folder) + "\\" + name},
        {"ending_in_a_slash", Slashed(folder) + "/", Slashed(folder) + "/" + name},
        {"drive_letter_in_lower_case", LowerDrive(folder), LowerDrive(folder) + "\\" + name},
#else
        {"plain", folder, folder + "/" + name},
        {"ending_in_a_slash", folder + "/", folder + "/" + name},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        Session s;
        EXPECT_TRUE(LoadFromBrowser(s, c.directory, name)) << s.view.status;
        EXPECT_EQ(s.view.path(), c.path);
        EXPECT_EQ(s.view.capacity(), " 400");
    }
}

#ifdef _WIN32
TEST(Load, FromTheTopOfADrive) {
    // The root of the temp directory's drive, for example "C:\", already ends in a separator.
    const std::string top = Utf8(std::filesystem::temp_directory_path().root_path());
    // A random number in the name keeps runs from meeting each other's files.
    const std::string name = "pelko-test-" + std::to_string(std::random_device{}()) + ".sav";
    try {
        WriteBytes(top + name, savegen::Make(DistinctSlots(400)).bytes);
    } catch (const std::runtime_error&) {
        // The test is skipped when the drive root cannot be written.
        GTEST_SKIP() << "cannot write to " << top;
    }
    Session s;
    EXPECT_TRUE(LoadFromBrowser(s, top, name)) << s.view.status;
    EXPECT_EQ(s.view.path(), top + name) << "one separator behind " << top;
    // The held file is closed before it is removed.
    s.files.closeAll();
    std::filesystem::remove(Utf8Path(top + name));
}
#endif

// FolderOf keeps the trailing separator. An empty directory joins to the bare name, whose folder
// is ".".
TEST(Paths, JoinWithExactlyOneSeparator) {
    const struct {
        const char* directory;
        const char* joined;  // with the name "a.sav"
        const char* folder;  // the folder that holds the joined path
    } cases[] = {
#ifdef _WIN32
        {"C:\\Spiele\\Save", "C:\\Spiele\\Save\\a.sav", "C:\\Spiele\\Save\\"},
        {"C:\\", "C:\\a.sav", "C:\\"},  // the top of a drive
        {"D:\\Spiele\\", "D:\\Spiele\\a.sav", "D:\\Spiele\\"},
        {"D:/Spiele/", "D:/Spiele/a.sav", "D:/Spiele/"},
        {"D:/Spiele", "D:/Spiele\\a.sav", "D:/Spiele\\"},
        {"\\\\server\\spiele", "\\\\server\\spiele\\a.sav", "\\\\server\\spiele\\"},
#else
        {"/home/spieler/save", "/home/spieler/save/a.sav", "/home/spieler/save/"},
        {"/", "/a.sav", "/"},
        {"/home/", "/home/a.sav", "/home/"},
        // a backslash is part of a name here
        {"/home/C:\\", "/home/C:\\/a.sav", "/home/C:\\/"},
#endif
        {"", "a.sav", "."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JoinPath(c.directory, "a.sav"), c.joined) << c.directory;
        EXPECT_EQ(FileNameOf(c.joined), "a.sav") << c.joined;
        EXPECT_EQ(FolderOf(c.joined), c.folder) << c.joined;
    }
#ifndef _WIN32
    // Off Windows a backslash is not a separator, so it stays in the file name.
    EXPECT_EQ(FileNameOf("/home/C:\\a.sav"), "C:\\a.sav");
#endif
    EXPECT_EQ(FileNameOf("a.sav"), "a.sav");
}

TEST(Title, ShowsWindows1252TextUpToTheFirstZeroByte) {
    // Bytes are decoded as Windows-1252 into UTF-8, and the trailing zero bytes end the text.
    EXPECT_EQ(TitleText("Gr\xFCne Insel\0\0\0"), "Grüne Insel");
    // The explicit length passes the bytes behind the zero, so the stop at the first zero byte is
    // really tested.
    EXPECT_EQ(TitleText(std::string_view("Ab\0cd", 5)), "Ab");
    EXPECT_EQ(TitleText("\x80 \x9F \xDF"), "€ Ÿ ß");
    // A tab, 0x7F and 0x81, which has no Windows-1252 character, each come out as a space.
    EXPECT_EQ(TitleText("a\tb\x7F"
                        "c\x81"),
              "a b c ");
    EXPECT_EQ(TitleText(""), "");
}

}  // namespace
}  // namespace pelko
