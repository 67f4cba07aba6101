// Random sessions (fixed seed, bounded): typed quantities and capacities, fill commands, saves
// and reloads through the rules. After every step each quantity is in number-text form and
// within 0 to the capacity, the nested change handling has come to an end, and every save
// wrote exactly the encoding of the fields into the record and nothing else.

#include <gtest/gtest.h>

#include <random>

#include "core/codec.h"
#include "core/goods.h"
#include "core/headless_view.h"
#include "core/number_text.h"
#include "core/paths.h"
#include "editor/load.h"
#include "editor/save.h"
#include "rules/rules.h"
#include "support/files.h"
#include "support/memory_files.h"

namespace pelko {
namespace {

using testing::MemoryFiles;

// Built as loading builds it, with the platform's separator.
const std::string kPath = JoinPath("/spiele", "a.sav");
constexpr int kDeepest = 64;  // far beyond what the rules need; deeper means no end

bool IsNumberText(const std::string& text) {
    return text == NumberText(TextValue(text));
}

class RandomSession {
public:
    explicit RandomSession(std::uint32_t seed) : random_(seed) {
        auto options = testing::DistinctSlots(static_cast<std::uint16_t>(pick(0, 65535)));
        for (auto& slot : options.slots) {
            slot = static_cast<std::uint16_t>(pick(0, 70000) % 65536);
        }
        game_ = savegen::Make(options);
        files_.put(kPath, game_.bytes);
        view_.setQuantityChangeHandler([this](int index) { handle(index); });
        view_.answer = true;  // saving may cut goods to the capacity: the player agrees
        Form_Load(editor_);
        reload();
    }

    // One random step; returns its name for the trace.
    std::string step() {
        switch (pick(0, 9)) {
            case 0:
            case 1:
            case 2:
            case 3: {
                const int field = pick(0, kGoodsCount - 1);
                const std::string typed = text(6);
                view_.setQuantity(field, typed);
                return "type \"" + typed + "\" into quantity " + std::to_string(field);
            }
            case 4:
            case 5: {
                const std::string typed = text(8);
                view_.setCapacity(typed);
                capacityTyped_ = true;
                return "type \"" + typed + "\" as capacity";
            }
            case 6:
                Command2_Click(editor_);
                capacityTyped_ = false;
                return "fill to capacity";
            case 7:
            case 8:
                EXPECT_TRUE(speichern_Click(editor_));
                capacityTyped_ = false;
                expectSavedRecordIsTheFields();
                return "save";
            default:
                reload();
                return "reload";
        }
    }

    void expectFieldsWithinTheRules() const {
        const double capacity = TextValue(view_.capacity());
        for (int i = 0; i < kGoodsCount; ++i) {
            const std::string text = view_.quantity(i);
            EXPECT_TRUE(IsNumberText(text)) << "quantity " << i << " \"" << text << "\"";
            const double value = TextValue(text);
            EXPECT_GE(value, 0) << "quantity " << i;
            EXPECT_LE(value, 65535) << "quantity " << i;
            // A capacity typed since the last check run takes effect at the next one.
            if (!capacityTyped_) {
                EXPECT_LE(value, capacity) << "quantity " << i;
            }
        }
        if (!capacityTyped_) {
            EXPECT_TRUE(capacity == 0 || (capacity >= 1 && capacity <= 65535)) << capacity;
        }
        EXPECT_LE(deepest_, kDeepest) << "the nesting of change handlings did not end";
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

    // What a player may type or paste: digits mostly, and the characters the reader treats
    // specially.
    std::string text(int longest) {
        static constexpr const char* kPieces[] = {"0", "1", "5",  "9",  "7", "-",  "+", ".",
                                                  "e", "D", "&H", "&o", " ", "\t", "a", "F"};
        std::string typed;
        const int length = pick(0, longest);
        while (static_cast<int>(typed.size()) < length) {
            typed += pick(0, 2) == 0 ? kPieces[pick(0, 15)] : std::to_string(pick(0, 9));
        }
        return typed.substr(0, static_cast<std::size_t>(length));
    }

    // Runs the change handling, unless the nesting has run away: then every further one is
    // dropped, so that the test fails instead of recursing without end.
    void handle(int index) {
        ++depth_;
        deepest_ = std::max(deepest_, depth_);
        if (deepest_ <= kDeepest) {
            Text1_Change(editor_, index);
            capacityTyped_ = false;
        }
        --depth_;
    }

    void reload() {
        laden_Click(editor_);
        EXPECT_TRUE(OeffneSpielstand(editor_, kPath)) << view_.status;
        capacityTyped_ = false;
    }

    void expectSavedRecordIsTheFields() const {
        std::string expected(56, '\0');
        expected.replace(0, 2, DezAsc(TextValue(view_.capacity())));
        for (int i = 0; i < kGoodsCount; ++i) {
            expected.replace(static_cast<std::size_t>(2 + 2 * SlotOfDisplay(i)), 2,
                             DezAsc(TextValue(view_.quantity(i))));
        }
        const auto& now = files_.at(kPath);
        ASSERT_EQ(now.size(), game_.bytes.size());
        const auto record = now.begin() + game_.recordOffset;
        EXPECT_EQ(std::string(record, record + 56), expected);
        EXPECT_TRUE(std::equal(now.begin(), record, game_.bytes.begin()));
        EXPECT_TRUE(
            std::equal(record + 56, now.end(), game_.bytes.begin() + (record - now.begin()) + 56));
    }

    std::mt19937 random_;
    savegen::Savegame game_;
    MemoryFiles files_;
    HeadlessView view_;
    Editor editor_{view_, files_, files_};
    int depth_ = 0;
    int deepest_ = 0;
    bool capacityTyped_ = false;
};

TEST(RandomSessions, KeepEveryQuantityWithinTheRulesAndSaveExactlyTheFields) {
    for (std::uint32_t seed = 1; seed <= 150; ++seed) {
        RandomSession session(seed);
        for (int i = 0; i < 40; ++i) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(i));
            const std::string step = session.step();
            SCOPED_TRACE(step);
            session.expectFieldsWithinTheRules();
            if (::testing::Test::HasFailure()) {
                return;
            }
        }
    }
}

}  // namespace
}  // namespace pelko
