// Fault injection: a load, an edit and a save, with the k-th file operation failing, for every
// k. Whatever fails, nothing crashes, no byte outside the record changes, the record holds
// either the old or the new bytes unless the failure was reported, the player is never told
// that the savegame was saved when it was not, and once the fault is gone saving works.
// The save makes a backup first, into a folder that already holds twenty: a failing copy,
// sync, rename or pruning writes nothing into the savegame and loses no backup. Putting a
// backup back, with any of its operations failing, leaves the savegame either as it was or
// exactly as the backup.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/codec.h"
#include "core/goods.h"
#include "core/messages.h"
#include "editor/backup_store.h"
#include "editor/restore.h"
#include "support/common.h"

namespace pelko {
namespace {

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
        seedBackups();
    }

    // Twenty backups of the savegame, each of another state of it, so that the next backup
    // prunes the oldest.
    void seedBackups() {
        for (int i = 0; i < kKeptBackups; ++i) {
            // Another state each time: a state backed up already is not backed up again.
            Bytes state = game_.bytes;
            state[static_cast<std::size_t>(game_.recordOffset + 2 + 2 * SlotOfDisplay(kStein))] =
                static_cast<Byte>(200 + i);
            WriteBytes(path_, state);
            Session s;
            s.editor.backups.folder = Utf8(seeds_.path());
            ASSERT_TRUE(s.load(path_));
            s.view.setQuantity(kStein, std::to_string(i));
            ASSERT_TRUE(s.save());
        }
        const auto backups = SicherungenVon(native_, Utf8(seeds_.path()), path_).value();
        for (const auto& backup : backups) {
            seeded_.push_back(ReadBytes(backup.path));
        }
        ASSERT_EQ(seeded_.size(), static_cast<std::size_t>(kKeptBackups));
    }

    // A session whose backup folder holds the twenty seeded backups.
    std::unique_ptr<Session> seededSession() {
        auto s = std::make_unique<Session>();
        for (const auto& entry : std::filesystem::directory_iterator(seeds_.path())) {
            std::filesystem::copy_file(entry.path(), s->backupDir.path() / entry.path().filename());
        }
        return s;
    }

    // What the session's backup folder holds, newest first: every backup complete and
    // either one of the seeded or of a state in `states`; none of the seeded lost but the
    // second oldest (the oldest always stays), and that only when a backup of a state in
    // `states` came after it.
    std::vector<Bytes> checkBackups(Session& s, const std::vector<Bytes>& states,
                                    bool allowTemporaries) {
        const auto backups = SicherungenVon(native_, Utf8(s.backupDir.path()), path_).value();
        std::vector<Bytes> held;
        int added = 0;
        for (const auto& backup : backups) {
            held.push_back(ReadBytes(backup.path));
            EXPECT_EQ(static_cast<std::int64_t>(held.back().size()), backup.size);
            const bool isSeeded =
                std::find(seeded_.begin(), seeded_.end(), held.back()) != seeded_.end();
            const bool isNew = std::find(states.begin(), states.end(), held.back()) != states.end();
            EXPECT_TRUE(isSeeded || isNew) << backup.path << " holds an unknown state";
            added += isNew && !isSeeded ? 1 : 0;
        }
        for (std::size_t i = 0; i < seeded_.size(); ++i) {
            const bool kept = std::find(held.begin(), held.end(), seeded_[i]) != held.end();
            const bool secondOldest = i + 2 == seeded_.size();
            EXPECT_TRUE(kept || (secondOldest && added > 0)) << "seeded backup " << i << " lost";
        }
        if (!allowTemporaries) {
            for (const auto& entry : std::filesystem::directory_iterator(s.backupDir.path())) {
                EXPECT_FALSE(entry.path().extension() == ".pelko-tmp") << entry.path();
            }
        }
        return held;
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
    TempDir seeds_;
    NativeFileLayer native_;
    std::vector<Bytes> seeded_;  // newest first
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
        const auto session = seededSession();
        Session& s = *session;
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
        checkBackups(s, {game_.bytes}, GetParam().keepFailing);
        if (saved) {
            const auto backups = SicherungenVon(native_, Utf8(s.backupDir.path()), path_).value();
            ASSERT_FALSE(backups.empty());
            EXPECT_EQ(ReadBytes(backups.front().path), game_.bytes) << "saved without a backup";
        }
        // Pruning runs once the record is on the disk: when it fails, an old backup stays and
        // the save stands. A lock that was not had at the first try is tried again; the
        // savegame's own, where none can be had (a file system without locks), is done without.
        if (failedInSave && !flushedBeforeFailure && log.at(k - 1) != "tryLock" &&
            log.at(k - 1) != "tryLockSavegame") {
            EXPECT_FALSE(saved);
            EXPECT_NE(s.view.status, text::kSaved);
        }
        if (saved) {
            EXPECT_EQ(s.view.status, text::kSaved);
            EXPECT_EQ(onDisk, newRecord_);
        } else if (onDisk != oldRecord_ && onDisk != newRecord_) {
            // A torn record must be reported, with the backup that holds the state before.
            const auto backups = SicherungenVon(native_, Utf8(s.backupDir.path()), path_).value();
            ASSERT_FALSE(backups.empty());
            EXPECT_EQ(s.view.status,
                      text::Filled(text::kWritePartly, {GermanMoment(backups.front().timeMs)}));
        }

        // Once the fault is gone, saving again writes the new record: nobody else touched the
        // file, so it must not be refused as changed on disk.
        s.files.failAt = 0;
        EXPECT_TRUE(s.save()) << s.view.status;
        EXPECT_EQ(s.view.status, text::kSaved);
        const Bytes after = ReadBytes(path_);
        EXPECT_EQ(changedOutsideRecord(after), 0);
        EXPECT_EQ(record(after), newRecord_);
        // Every save backs up the savegame as it finds it: the second one, what the first left.
        checkBackups(s, {game_.bytes, now}, GetParam().keepFailing);
    }
}

TEST_P(FaultInjection, EveryOperationOfRestoringMayFail) {
    int total = 0;
    for (int k = 1; k == 1 || k <= total; ++k) {
        WriteBytes(path_, game_.bytes);
        const auto session = seededSession();
        Session& s = *session;
        ASSERT_TRUE(s.load(path_));
        s.view.setQuantity(kStein, "77");
        ASSERT_TRUE(s.save());
        const Bytes edited = ReadBytes(path_);
        const auto chosen = SicherungenVon(native_, Utf8(s.backupDir.path()), path_).value().at(3);
        const Bytes restored = ReadBytes(chosen.path);
        ASSERT_NE(restored, edited);

        const int before = s.files.operations;
        s.files.failAt = k == 1 && total == 0 ? 0 : before + k;
        s.files.keepFailing = GetParam().keepFailing;
        s.files.tornWrites = GetParam().tornWrites;
        const RestoreOutcome outcome = HoleSicherungZurueck(s.editor, path_, chosen);
        const bool done = outcome != RestoreOutcome::Unchanged;
        if (s.files.failAt == 0) {
            // The clean run, to count the operations; then every one of them fails in turn.
            ASSERT_TRUE(done);
            total = s.files.operations - before;
            k = 0;
            continue;
        }
        SCOPED_TRACE("operation " + std::to_string(k) + " of the restore failed: " +
                     s.files.log.at(static_cast<std::size_t>(before + k - 1)));
        const Bytes now = ReadBytes(path_);
        EXPECT_TRUE(now == edited || now == restored) << "a mix of two savegames";
        if (done) {
            EXPECT_EQ(now, restored);
            // Loading it again may fail in turn, or the disk may not confirm the new name; the
            // status says so, and never that all went well.
            EXPECT_TRUE(s.view.status.starts_with("Sicherung vom ")) << s.view.status;
            EXPECT_EQ(outcome == RestoreOutcome::Loaded, s.view.status.ends_with(" zurückgeholt."))
                << s.view.status;
            if (s.files.log.at(static_cast<std::size_t>(before + k - 1)) == "syncFolderOf" &&
                std::count(s.files.log.begin() + before, s.files.log.begin() + before + k,
                           "replaceFile") == 3) {
                // The rename of the savegame went through, its folder's sync did not.
                EXPECT_EQ(outcome, RestoreOutcome::NotConfirmed);
            }
        } else {
            EXPECT_EQ(now, edited);
            EXPECT_FALSE(s.view.status.starts_with("Sicherung vom ")) << s.view.status;
        }
        const auto held = checkBackups(s, {game_.bytes, edited}, GetParam().keepFailing);
        if (done) {
            EXPECT_NE(std::find(held.begin(), held.end(), edited), held.end())
                << "put back without keeping what it replaced";
        }
        if (!GetParam().keepFailing) {
            for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
                EXPECT_NE(entry.path().extension(), ".pelko-neu") << "left beside the savegame";
            }
        }
    }
    EXPECT_GT(total, 10);
}

INSTANTIATE_TEST_SUITE_P(Files, FaultInjection,
                         ::testing::Values(Mode{"one_operation_fails", false, false},
                                           Mode{"every_operation_fails_from_then_on", true, false},
                                           Mode{"one_write_cut_short", false, true},
                                           Mode{"writes_cut_short_from_then_on", true, true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace pelko
