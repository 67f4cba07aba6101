// The POSIX file layer: long reads come from a mapping of the file, short ones are copied;
// both must return exactly the file's bytes, and a file that shrinks under a mapping must
// neither crash the program nor pass for unchanged.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "core/messages.h"
#include "core/native_file_layer.h"
#include "editor/load.h"
#include "support/common.h"
#include "support/forwarding_savegame.h"

namespace pelko {
namespace {

using testing::PatternBytes;

Bytes Slice(const Bytes& bytes, std::int64_t from, std::int64_t count) {
    const auto first = std::min<std::size_t>(static_cast<std::size_t>(from), bytes.size());
    const auto last = std::min<std::size_t>(first + static_cast<std::size_t>(count), bytes.size());
    return {bytes.begin() + static_cast<std::ptrdiff_t>(first),
            bytes.begin() + static_cast<std::ptrdiff_t>(last)};
}

Bytes Copy(ByteView view) {
    return {view.begin(), view.end()};
}

// Sizes on both sides of the length from which reads are mapped, and page edges.
TEST(NativeFileLayer, ReadsReturnTheFileBytesFromTheCurrentPosition) {
    const struct {
        std::size_t fileSize;
        std::int64_t position;  // 1-based, as seek takes it
        std::int64_t count;
    } cases[] = {
        {0, 1, 10},
        {100, 1, 100},
        {100, 51, 100},
        {64 * 1024 - 1, 1, 64 * 1024 - 1},
        {64 * 1024, 1, 64 * 1024},
        {64 * 1024 + 1, 1, 1 << 20},
        {1 << 20, 4097, 1 << 20},
        {1 << 20, 5000, 200 * 1024},
        {1 << 20, (1 << 20) - 55, 56},
        {1 << 20, (1 << 20) + 10, 1 << 20},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.fileSize) + " at " + std::to_string(c.position) +
                     " count " + std::to_string(c.count));
        const Bytes bytes = PatternBytes(c.fileSize);
        WriteBytes(dir.file("f"), bytes);
        NativeFileLayer files;
        ASSERT_TRUE(files.open(dir.file("f")));
        ASSERT_TRUE(files.seek(c.position));
        const auto first = files.read(c.count);
        ASSERT_TRUE(first);
        EXPECT_EQ(Copy(*first), Slice(bytes, c.position - 1, c.count));
        // The next read carries on where this one stopped.
        const auto next = files.read(c.count);
        ASSERT_TRUE(next);
        EXPECT_EQ(Copy(*next), Slice(bytes, c.position - 1 + c.count, c.count));
        const auto stamp = files.openStamp();
        ASSERT_TRUE(stamp);
        EXPECT_EQ(stamp->size, static_cast<std::int64_t>(c.fileSize));
    }
}

TEST(NativeFileLayer, WritesGoWhereTheSeekSaysAndAMappedViewSeesThem) {
    TempDir dir;
    const Bytes bytes = PatternBytes(1 << 20);
    WriteBytes(dir.file("f"), bytes);
    NativeFileLayer files;
    ASSERT_TRUE(files.open(dir.file("f")));
    const auto whole = files.read(1 << 20);
    ASSERT_TRUE(whole);
    const Bytes record(56, 0xAB);
    ASSERT_TRUE(files.seek(700001));
    ASSERT_EQ(files.openForWriting(), WriteAccess::Granted);
    ASSERT_TRUE(files.write(record));
    ASSERT_TRUE(files.flush());
    EXPECT_EQ(whole->data()[700000], 0xAB) << "the mapping shares the file's pages";
    ASSERT_TRUE(files.seek(700001));
    const auto back = files.read(56);
    ASSERT_TRUE(back);
    EXPECT_EQ(Copy(*back), record);
    files.closeAll();

    Bytes expected = bytes;
    std::copy(record.begin(), record.end(), expected.begin() + 700000);
    EXPECT_EQ(ReadBytes(dir.file("f")), expected);
}

// Another program cuts the file while its mapped view is being read: the cut part reads as
// zeros, and the size the layer reports shows the change.
TEST(NativeFileLayer, FileShrinkingUnderAMappedViewReadsAsZeros) {
    TempDir dir;
    const std::size_t size = 1 << 20;
    const std::size_t kept = 100 * 1000;
    const Bytes bytes = PatternBytes(size);
    WriteBytes(dir.file("f"), bytes);
    NativeFileLayer files;
    ASSERT_TRUE(files.open(dir.file("f")));
    const auto view = files.read(size);
    ASSERT_TRUE(view);
    ASSERT_EQ(view->size(), size);
    std::filesystem::resize_file(dir.file("f"), kept);

    EXPECT_EQ(Copy(view->first(kept)), Slice(bytes, 0, kept));
    std::size_t nonZero = 0;
    for (std::size_t i = kept; i < size; ++i) {
        nonZero += (*view)[i] != 0 ? 1 : 0;
    }
    EXPECT_EQ(nonZero, 0u) << "every page behind the cut reads as zeros";
    const auto stamp = files.openStamp();
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->size, static_cast<std::int64_t>(kept));

    // Grown back to its old size, the file no longer tells by its size that the view holds
    // zeros where the file has bytes: the layer must not vouch for it.
    std::filesystem::resize_file(dir.file("f"), size);
    EXPECT_FALSE(files.openStamp());
    ASSERT_TRUE(files.seek(1));
    ASSERT_TRUE(files.read(56));
    EXPECT_TRUE(files.openStamp()) << "a new read starts afresh";
}

// Loading through a layer that shrinks the file at a chosen moment, as if the game saved over
// it then: right after handing out the mapped view, or right after vouching for the file.
class ShrinkingFiles final : public testing::ForwardingSavegame {
public:
    enum class When { AfterRead, AfterStamp };

    ShrinkingFiles(SavegameFile& inner, std::string path, When when, std::uintmax_t size)
        : ForwardingSavegame(inner), path_(std::move(path)), when_(when), size_(size) {}

    std::optional<ByteView> read(std::int64_t count) override {
        const auto view = inner_.read(count);
        read_ = true;
        shrinkIf(When::AfterRead);
        return view;
    }
    // The load looks at the file before and after it reads: the look that vouches for what was
    // read is the one after.
    std::optional<FileStamp> openStamp() override {
        const auto stamp = inner_.openStamp();
        if (read_) {
            shrinkIf(When::AfterStamp);
        }
        return stamp;
    }

private:
    void shrinkIf(When when) {
        if (when == when_) {
            std::filesystem::resize_file(path_, size_);
        }
    }

    std::string path_;
    When when_;
    bool read_ = false;
    std::uintmax_t size_;
};

TEST(NativeFileLayer, LoadNeverShowsWhatACutLeftOfTheFile) {
    using When = ShrinkingFiles::When;
    TempDir dir;
    auto options = savegen::SampleOptions();
    options.size = 4 << 20;
    const auto game = savegen::Make(options);
    const auto justBeforeRecord = static_cast<std::uintmax_t>(game.recordOffset);
    const struct {
        const char* name;
        When when;
        std::uintmax_t kept;
        bool loads;  // otherwise refused as changed while reading
    } cases[] = {
        {"emptied_while_searched", When::AfterRead, 0, false},
        {"cut_early_while_searched", When::AfterRead, 5000, false},
        {"cut_before_the_record_while_searched", When::AfterRead, justBeforeRecord, false},
        // The title and the record were copied out before the layer was asked: what is shown
        // is what the file held.
        {"cut_after_the_check", When::AfterStamp, justBeforeRecord, true},
    };
    const std::string path = dir.file("game.sav");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, game.bytes);
        HeadlessView view;
        NativeFileLayer native;
        ShrinkingFiles files(native, path, c.when, c.kept);
        Editor editor(view, files, native);
        Form_Load(editor);
        view.setPath(path);
        EXPECT_EQ(LadeSpielstand(editor), c.loads);
        EXPECT_EQ(editor.state.Geladen, c.loads);
        if (c.loads) {
            EXPECT_EQ(view.capacity(), " 400");
            EXPECT_EQ(view.title, "Grüne Insel");
        } else {
            EXPECT_EQ(view.status, text::kChangedWhileReading);
        }
    }
}

// The same from another thread, aimed at the middle of a load: the load either saw the whole
// file or is refused; it never crashes and never shows values from the wrong place. The rounds
// go on until cuts have come while a load was reading, so that the race is known to have
// happened, not hoped for.
TEST(NativeFileLayer, FileCutFromAnotherThreadDuringLoadsNeverCrashes) {
    TempDir dir;
    auto options = savegen::SampleOptions();
    options.size = 16 << 20;
    const auto game = savegen::Make(options);
    const std::string path = dir.file("game.sav");
    // How long one load takes here (a sanitizer build is slower), so that the cuts fall into it.
    WriteBytes(path, game.bytes);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(Session().load(path));
    const auto loadTime = std::chrono::steady_clock::now() - started;

    int during = 0;  // loads refused because the file changed while they read it
    for (int round = 0; round < 300 && during < 3; ++round) {
        WriteBytes(path, game.bytes);
        Session s;
        std::atomic<bool> go{false};
        const auto delay = loadTime * (round % 10) / 10;
        std::thread cutter([&] {
            while (!go.load()) {
            }
            std::this_thread::sleep_for(delay);
            std::filesystem::resize_file(path, 4096);
        });
        go.store(true);
        if (s.load(path)) {
            EXPECT_EQ(s.view.capacity(), " 400");
        } else {
            EXPECT_TRUE(s.view.status == text::kChangedWhileReading ||
                        s.view.status == text::kNoStorehouse)
                << s.view.status;
            during += s.view.status == text::kChangedWhileReading ? 1 : 0;
        }
        cutter.join();
    }
    EXPECT_GE(during, 1) << "no cut came while a load was reading: the race was never tried";
}

}  // namespace
}  // namespace pelko
