// The file layer on the operating system's own calls, with real files: raw bytes both ways,
// paths as UTF-8, refusals, and stamps that tell files apart. Built and run on every platform.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/native_file_layer.h"
#include "support/common.h"

namespace pelko {
namespace {

using testing::PatternBytes;
using testing::Utf8Path;

// Holds 3000 bytes and reads them in one piece. A read at the end returns an empty view, not a
// failure. A write is refused until openForWriting.
TEST(NativeFileLayer, ReadsEveryByteAndWritesInPlace) {
    TempDir dir;
    const std::string path = dir.file("a.sav");
    const Bytes bytes = PatternBytes(3000);
    WriteBytes(path, bytes);

    NativeFileLayer files;
    EXPECT_EQ(files.length(path), 3000);
    ASSERT_TRUE(files.open(path));
    const auto all = files.read(3000);
    ASSERT_TRUE(all);
    EXPECT_EQ(Bytes(all->begin(), all->end()), bytes);
    // The read at the end of the file succeeds but returns no bytes.
    const auto atEnd = files.read(10);
    ASSERT_TRUE(atEnd);
    EXPECT_TRUE(atEnd->empty());

    // The patch contains CR, LF, ^Z, NUL and 0xFF, so any text translation in either direction
    // would show up.
    const Bytes patch = {0x0D, 0x0A, 0x1A, 0x00, 0xFF};
    // Positions are 1-based: seek(1001) puts the patch at indexes 1000 to 1004.
    ASSERT_TRUE(files.seek(1001));
    EXPECT_FALSE(files.write(patch)) << "held for reading only";
    ASSERT_EQ(files.openForWriting(), WriteAccess::Granted);
    ASSERT_TRUE(files.write(patch));
    ASSERT_TRUE(files.flush());
    // Closing the writing side keeps the file open for reading, so the seek and read that follow
    // still work.
    files.closeWriting();
    ASSERT_TRUE(files.seek(1000));
    // Seven bytes from index 999 show the patch together with one untouched neighbour on each
    // side.
    const auto around = files.read(7);
    ASSERT_TRUE(around);
    EXPECT_EQ(Bytes(around->begin(), around->end()),
              (Bytes{bytes[999], 0x0D, 0x0A, 0x1A, 0x00, 0xFF, bytes[1005]}));
    files.closeAll();

    Bytes expected = bytes;
    std::copy(patch.begin(), patch.end(), expected.begin() + 1000);
    EXPECT_EQ(ReadBytes(path), expected) << "only the written bytes change, the length stays";
}

// Positions are 1-based and belong to the file open now: a file opened after another starts at
// its first byte, wherever the other was left, also after a refused seek.
TEST(NativeFileLayer, EachOpenStartsAtTheFirstByteAndSeeksFromOne) {
    // Each file is opened after the other one. Seek 51 means index 50, while 0 and -1 are refused
    // without moving the position. The second open starts at byte 1, and after closeAll seek and
    // read fail.
    TempDir dir;
    const std::string first = dir.file("eins.sav");
    const std::string second = dir.file("zwei.sav");
    WriteBytes(first, PatternBytes(100));
    WriteBytes(second, Bytes{7, 8, 9});

    NativeFileLayer files;
    EXPECT_FALSE(files.seek(1)) << "no file open";
    ASSERT_TRUE(files.open(first));
    ASSERT_TRUE(files.seek(51));
    const struct {
        const char* name;
        std::int64_t position;
    } refused[] = {{"zero", 0}, {"negative", -1}};
    for (const auto& c : refused) {
        EXPECT_FALSE(files.seek(c.position)) << c.name;
    }
    const auto fromMiddle = files.read(1);
    ASSERT_TRUE(fromMiddle);
    EXPECT_EQ(Bytes(fromMiddle->begin(), fromMiddle->end()), Bytes{PatternBytes(100)[50]})
        << "a refused seek leaves the position";

    ASSERT_TRUE(files.open(second));
    const auto whole = files.read(3);
    ASSERT_TRUE(whole);
    EXPECT_EQ(Bytes(whole->begin(), whole->end()), (Bytes{7, 8, 9}));
    files.closeAll();
    EXPECT_FALSE(files.seek(1)) << "closed";
    EXPECT_FALSE(files.read(1));
}

// Paths are UTF-8 with umlauts in both the folder and the file name. The stamp taken by path must
// match the stamp of the open file.
TEST(NativeFileLayer, OpensPathsWithUmlauts) {
    TempDir dir;
    ASSERT_TRUE(std::filesystem::create_directory(Utf8Path(dir.file("Spielstände"))));
    const std::string path = dir.file("Spielstände/Grüne Insel.sav");
    WriteBytes(path, {1, 2, 3});

    NativeFileLayer files;
    EXPECT_EQ(files.length(path), 3);
    ASSERT_TRUE(files.open(path));
    const auto content = files.read(3);
    ASSERT_TRUE(content);
    EXPECT_EQ(Bytes(content->begin(), content->end()), (Bytes{1, 2, 3}));
    const auto atPath = files.stamp(path);
    ASSERT_TRUE(atPath);
    EXPECT_TRUE(atPath->sameFile(*files.openStamp()));
}

// Nothing is open afterwards, also when a good file was open before.
TEST(NativeFileLayer, RefusesWhatIsNoSavegame) {
    // Each round first opens a good file and then tries a bad path. Every later call failing shows
    // that the failed open also dropped the file held before. Off Windows, "NUL" is just another
    // missing file.
    TempDir dir;
    const std::string good = dir.file("gut.sav");
    WriteBytes(good, {1, 2, 3});
    ASSERT_TRUE(std::filesystem::create_directory(Utf8Path(dir.file("Ordner"))));
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing", dir.file("fehlt.sav")},
        {"directory", dir.file("Ordner")},
        {"empty_path", ""},
        {"device_name_on_windows", dir.file("NUL")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NativeFileLayer files;
        ASSERT_TRUE(files.open(good));
        EXPECT_FALSE(files.open(c.path));
        EXPECT_FALSE(files.read(1));
        EXPECT_FALSE(files.seek(1));
        EXPECT_FALSE(files.write(Bytes{1}));
        EXPECT_FALSE(files.flush());
        EXPECT_FALSE(files.openStamp());
    }
    NativeFileLayer files;
    // length gives an empty result, not 0, for a missing file and for a folder.
    EXPECT_FALSE(files.length(dir.file("fehlt.sav")));
    EXPECT_FALSE(files.length(dir.file("Ordner")));
    EXPECT_EQ(ReadBytes(good), (Bytes{1, 2, 3}));
}

// Stamps compare file identity, not content: two files with equal bytes are told apart.
TEST(NativeFileLayer, StampsTellFilesApart) {
    TempDir dir;
    WriteBytes(dir.file("a.sav"), {1, 2, 3});
    WriteBytes(dir.file("b.sav"), {1, 2, 3});
    NativeFileLayer files;
    const auto a = files.stamp(dir.file("a.sav"));
    const auto b = files.stamp(dir.file("b.sav"));
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a->sameFile(*b)) << "same content, another file";
    EXPECT_EQ(a->size, 3);

    // The same file by another spelling of its path.
    const std::string dotted = dir.file("./a.sav");
    ASSERT_TRUE(files.stamp(dotted));
    EXPECT_TRUE(files.stamp(dotted)->sameFile(*a));
    ASSERT_TRUE(files.open(dotted));
    // The open file's stamp equals the stamp taken by path before, here through another spelling
    // of the path.
    EXPECT_EQ(files.openStamp(), a);
    EXPECT_FALSE(files.stamp(dir.file("c.sav")));
}

// Between load and save the savegame is held for reading; it is opened for writing only while
// its record is written, and only when its name still leads to the file that was read.
TEST(NativeFileLayer, OpensForWritingOnlyTheFileItHolds) {
    // Each case opens the file, changes it in place, replaces or removes it by name, or marks it
    // read-only, then asks for write access. Writing in place keeps the same file, while a
    // replaced or removed file counts as another file. Cases marked false are skipped on Windows.
    const struct {
        const char* name;
        std::function<void(const std::string& path)> meanwhile;
        WriteAccess access;
        bool whileHeldOnWindows;  // Windows neither renames over nor removes a file held open
    } kCases[] = {
        {"unchanged", [](const std::string&) {}, WriteAccess::Granted, true},
        {"written_in_place",
         [](const std::string& path) {
             WriteBytes(path, {9, 9, 9});
         },
         WriteAccess::Granted, true},
        {"replaced_by_rename",
         [](const std::string& path) {
             WriteBytes(path + ".neu", {4, 5, 6});
             std::filesystem::rename(Utf8Path(path + ".neu"), Utf8Path(path));
         },
         WriteAccess::OtherFile, false},
        {"removed", [](const std::string& path) { std::filesystem::remove(Utf8Path(path)); },
         WriteAccess::OtherFile, false},
        {"marked_read_only",
         [](const std::string& path) {
             std::filesystem::permissions(Utf8Path(path),
                                          std::filesystem::perms::owner_write |
                                              std::filesystem::perms::group_write |
                                              std::filesystem::perms::others_write,
                                          std::filesystem::perm_options::remove);
         },
         WriteAccess::ReadOnly, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
#ifdef _WIN32
        if (!c.whileHeldOnWindows) {
            continue;
        }
#endif
        TempDir dir;
        const std::string path = dir.file("a.sav");
        WriteBytes(path, {1, 2, 3});
        NativeFileLayer files;
        ASSERT_TRUE(files.open(path));
        c.meanwhile(path);
        EXPECT_EQ(files.openForWriting(), c.access);
        if (c.access == WriteAccess::Granted) {
            // Seek 2 is index 1, which the read-back checks.
            ASSERT_TRUE(files.seek(2));
            EXPECT_TRUE(files.write(Bytes{7}));
            EXPECT_TRUE(files.flush());
            files.closeWriting();
            EXPECT_FALSE(files.write(Bytes{8})) << "writing ends with closeWriting";
            EXPECT_EQ(ReadBytes(path).at(1), 7);
        } else {
            EXPECT_FALSE(files.write(Bytes{7}));
        }
        files.closeAll();
        // Owner write permission is given back, so the read-only case leaves no unwritable file
        // behind.
        if (std::filesystem::exists(Utf8Path(path))) {
            std::filesystem::permissions(Utf8Path(path), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add);
        }
    }
}

// Every file the layer makes is new: whatever stands at its name already stays as it is.
TEST(NativeFileLayer, MakesNoFileWhereOneIsThereAlready) {
    // copyOpenTo, copyFile and writeFile all refuse an existing target and leave it as it was. The
    // copy to a new name is made.
    TempDir dir;
    const std::string source = dir.file("a.sav");
    const std::string taken = dir.file("taken");
    WriteBytes(source, {1, 2, 3});
    WriteBytes(taken, {4});
    NativeFileLayer files;
    ASSERT_TRUE(files.open(source));
    EXPECT_FALSE(files.copyOpenTo(taken));
    EXPECT_FALSE(files.copyFile(source, taken));
    EXPECT_FALSE(files.writeFile(taken, Bytes{5}));
    EXPECT_EQ(ReadBytes(taken), Bytes{4});

    EXPECT_TRUE(files.copyOpenTo(dir.file("copy")));
    EXPECT_EQ(ReadBytes(dir.file("copy")), (Bytes{1, 2, 3}));
}

}  // namespace
}  // namespace pelko
