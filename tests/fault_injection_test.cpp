// Fault injection: a load, an edit and a save, with the k-th file operation failing, for every
// k. Whatever fails, nothing crashes, no byte outside the record changes, the record holds
// either the old or the new bytes unless the failure was reported, the player is never told
// that the savegame was saved when it was not, and once the fault is gone saving works.

#include <gtest/gtest.h>

#include "core/codec.h"
#include "core/goods.h"
#include "core/messages.h"
#include "support/files.h"
#include "support/session.h"

namespace pelko {
namespace {

using testing::Bytes;
using testing::DistinctSlots;
using testing::kStein;
using testing::ReadBytes;
using testing::Session;
using testing::TempDir;
using testing::WriteBytes;

struct Mode {
    const char* name;
    bool keepFailing;  // the disk is gone for good, not just for one operation
    bool tornWrites;
};

class FaultInjection : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override {
        game_ = savegen::Make(DistinctSlots(400));
        path_ = dir_.file("game.sav");
        oldRecord_ = record(game_.bytes);
        newRecord_ = oldRecord_;
        newRecord_.replace(2 + 2 * SlotOfDisplay(kStein), 2, DezAsc(77));
    }

    std::string record(const Bytes& bytes) const {
        return std::string(bytes.begin() + game_.recordOffset,
                           bytes.begin() + game_.recordOffset + 56);
    }

    // Bytes of the file outside the record that differ from the savegame as generated.
    int changedOutsideRecord(const Bytes& now) const {
        int changed = now.size() == game_.bytes.size() ? 0 : 1;
        for (std::size_t i = 0; i < std::min(now.size(), game_.bytes.size()); ++i) {
            const auto offset = static_cast<std::int64_t>(i);
            const bool inRecord = offset >= game_.recordOffset && offset < game_.recordOffset + 56;
            changed += !inRecord && now[i] != game_.bytes[i] ? 1 : 0;
        }
        return changed;
    }

    // Load, type 77 for "Stein", save: how many file operations that takes without a fault.
    int operationsOfACleanRun() {
        WriteBytes(path_, game_.bytes);
        Session s;
        EXPECT_TRUE(s.load(path_));
        s.view.setQuantity(kStein, "77");
        EXPECT_TRUE(s.save());
        EXPECT_EQ(record(ReadBytes(path_)), newRecord_);
        return s.files.operations;
    }

    TempDir dir_;
    savegen::Savegame game_;
    std::string path_;
    std::string oldRecord_;
    std::string newRecord_;
};

TEST_P(FaultInjection, EveryOperationOfLoadAndSaveMayFail) {
    const int total = operationsOfACleanRun();
    ASSERT_GT(total, 10);
    for (int k = 1; k <= total; ++k) {
        WriteBytes(path_, game_.bytes);
        Session s;
        s.files.failAt = k;
        s.files.keepFailing = GetParam().keepFailing;
        s.files.tornWrites = GetParam().tornWrites;
        const bool loaded = s.load(path_);
        const int loadOperations = s.files.operations;

        if (!loaded) {
            EXPECT_LE(k, loadOperations);
            EXPECT_NE(s.view.status, text::kSaved);
            EXPECT_EQ(s.view.capacity(), " 0") << "no value from a failed load is shown";
        } else {
            EXPECT_EQ(s.view.capacity(), " 400");
            EXPECT_EQ(s.view.quantity(kStein), " 10");
        }
        s.view.setQuantity(kStein, "77");
        const bool saved = s.save();
        const Bytes now = ReadBytes(path_);
        const std::string onDisk = record(now);
        const auto& log = s.files.log;
        SCOPED_TRACE("operation " + std::to_string(k) + " failed: " + log.at(k - 1));

        EXPECT_EQ(changedOutsideRecord(now), 0);
        if (!loaded) {
            EXPECT_FALSE(saved);
            EXPECT_EQ(onDisk, oldRecord_);
            continue;
        }
        // Whether the save failed before its bytes had reached the disk.
        const bool failedInSave = k > loadOperations;
        const bool flushedBeforeFailure =
            failedInSave && std::find(log.begin() + loadOperations, log.begin() + (k - 1),
                                      "flush") != log.begin() + (k - 1);
        if (failedInSave && !flushedBeforeFailure) {
            EXPECT_FALSE(saved);
            EXPECT_NE(s.view.status, text::kSaved);
        }
        if (saved) {
            EXPECT_EQ(s.view.status, text::kSaved);
            EXPECT_EQ(onDisk, newRecord_);
        } else if (onDisk != oldRecord_ && onDisk != newRecord_) {
            EXPECT_EQ(s.view.status, text::kWriteFailed) << "a torn record must be reported";
        }

        // Once the fault is gone, saving again writes the new record: nobody else touched the
        // file, so it must not be refused as changed on disk.
        s.files.failAt = 0;
        EXPECT_TRUE(s.save()) << s.view.status;
        EXPECT_EQ(s.view.status, text::kSaved);
        const Bytes after = ReadBytes(path_);
        EXPECT_EQ(changedOutsideRecord(after), 0);
        EXPECT_EQ(record(after), newRecord_);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FaultInjection,
                         ::testing::Values(Mode{"one_operation_fails", false, false},
                                           Mode{"every_operation_fails_from_then_on", true, false},
                                           Mode{"one_write_cut_short", false, true},
                                           Mode{"writes_cut_short_from_then_on", true, true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace pelko
