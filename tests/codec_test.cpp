// The two-byte value codec, the goods table and finding the record.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/codec.h"
#include "core/goods.h"
#include "core/record.h"

namespace pelko {
namespace {

std::string Two(int low, int high) {
    return {static_cast<char>(low), static_cast<char>(high)};
}

struct DezAscCase {
    const char* name;
    double value;
    std::string stored;  // low byte, high byte
};

class DezAscCases : public ::testing::TestWithParam<DezAscCase> {};

TEST_P(DezAscCases, StoresLowByteFirstClampedAndRoundedHalfToEven) {
    EXPECT_EQ(DezAsc(GetParam().value), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Codec, DezAscCases,
    ::testing::Values(DezAscCase{"zero", 0, Two(0x00, 0x00)},
                      DezAscCase{"four_hundred", 400, Two(0x90, 0x01)},
                      DezAscCase{"two_fifty_six", 256, Two(0x00, 0x01)},
                      DezAscCase{"largest", 65535, Two(0xFF, 0xFF)},
                      DezAscCase{"above_largest", 70000, Two(0xFF, 0xFF)},
                      DezAscCase{"negative", -1, Two(0x00, 0x00)},
                      DezAscCase{"not_a_number", std::nan(""), Two(0x00, 0x00)},
                      DezAscCase{"fraction_down", 12.4, Two(0x0C, 0x00)},
                      DezAscCase{"half_to_even_down", 12.5, Two(0x0C, 0x00)},
                      DezAscCase{"half_to_even_up", 13.5, Two(0x0E, 0x00)},
                      DezAscCase{"half_to_zero", 0.5, Two(0x00, 0x00)},
                      DezAscCase{"half_below_largest", 65534.5, Two(0xFE, 0xFF)},
                      DezAscCase{"just_above_half", 12.500001, Two(0x0D, 0x00)}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(AscDez, ReadsLowByteFirst) {
    EXPECT_EQ(AscDez(Two(0x90, 0x01)), 400);
    EXPECT_EQ(AscDez(Two(0xFF, 0xFF)), 65535);
    EXPECT_EQ(AscDez(Two(0x00, 0x00)), 0);
    EXPECT_EQ(AscDez(std::string(1, '\x02')), 514) << "one character is both low and high byte";
}

TEST(Codec, EveryValueAndEveryBytePairRoundTrips) {
    for (int value = 0; value <= 65535; ++value) {
        ASSERT_EQ(AscDez(DezAsc(value)), value);
    }
    for (int low = 0; low < 256; ++low) {
        for (int high = 0; high < 256; ++high) {
            ASSERT_EQ(DezAsc(AscDez(Two(low, high))), Two(low, high));
        }
    }
}

TEST(GoodsTable, MapsDisplayIndicesAndSlotsOneToOne) {
    std::set<int> slots;
    for (int i = 0; i < kGoodsCount; ++i) {
        slots.insert(SlotOfDisplay(i));
        EXPECT_EQ(DisplayOfSlot(SlotOfDisplay(i)), i) << kGoods[i].name;
    }
    EXPECT_EQ(slots.size(), 27u);
    EXPECT_EQ(*slots.begin(), 0);
    EXPECT_EQ(*slots.rbegin(), 26);
    // The ends of the record and of the list, as the game and the window have them.
    EXPECT_EQ(kGoods[DisplayOfSlot(0)].name, "Stein");
    EXPECT_EQ(kGoods[DisplayOfSlot(26)].name, "Bier");
    EXPECT_EQ(kGoods[26].name, "Öl");
}

TEST(FindMarker, FirstExactMatchCounts) {
    const auto find = [](std::string_view text) { return FindMarker(AsBytes(text)); };
    EXPECT_EQ(find("cots"), 1);
    EXPECT_EQ(find("xxcotsyycots"), 3);
    EXPECT_EQ(find("ccots"), 2);
    EXPECT_EQ(find("cotcots"), 4);
    EXPECT_EQ(find("COTS Cots cOts"), 0);
    EXPECT_EQ(find("cot"), 0);
    EXPECT_EQ(find(""), 0);
    EXPECT_EQ(find(std::string_view("\0cots", 5)), 2);
}

// The storehouse decoder: the values of the record behind the first marker, in display order,
// and none where no whole record is.
TEST(WerteIn, ReadsTheWholeRecordBehindTheFirstMarkerOnly) {
    // A marker at offset 3, its record at offsets 39 to 94: capacity 400, slot k holding 1000 + k.
    std::string savegame = "abc" + std::string(kMarker) + std::string(kRecordDistance - 4, 'x');
    std::string record = DezAsc(400);
    for (int slot = 0; slot < kGoodsCount; ++slot) {
        record += DezAsc(1000 + slot);
    }
    savegame += record;
    const auto werte = WerteIn(AsBytes(savegame));
    ASSERT_TRUE(werte.has_value());
    EXPECT_EQ(werte->kapazitaet, 400);
    for (int i = 0; i < kGoodsCount; ++i) {
        EXPECT_EQ(werte->waren[static_cast<std::size_t>(i)], 1000 + SlotOfDisplay(i))
            << kGoods[i].name;
    }
    EXPECT_EQ(WerteAusSatz(record), *werte);
    EXPECT_EQ(WerteIn(AsBytes(savegame + "cots and more")), werte) << "bytes after it";

    std::string otherMarker = savegame;
    otherMarker[3] = 'C';
    const struct {
        const char* what;
        std::string savegame;
    } kNone[] = {
        {"one byte short", savegame.substr(0, savegame.size() - 1)},
        {"no marker", otherMarker},
        {"a marker at the end", "abc" + std::string(kMarker)},
        {"nothing", ""},
    };
    for (const auto& c : kNone) {
        EXPECT_FALSE(WerteIn(AsBytes(c.savegame)).has_value()) << c.what;
    }
}

// Fed a file in pieces of any size, the finder finds what searching it whole finds: markers and
// records across the pieces' borders, the first marker only, nothing without a whole record.
TEST(RecordFinder, FindsInPiecesWhatTheWholeHolds) {
    std::string record;
    for (int value = 0; value <= kGoodsCount; ++value) {
        record += DezAsc(300 + value);
    }
    const std::string gap(kRecordDistance - 4, 'x');
    const std::string whole = "abc" + std::string(kMarker) + gap + record;
    const std::string texts[] = {
        whole,
        "co" + whole,                                    // a marker's start, then the marker
        "cotcot" + std::string(kMarker) + gap + record,  // false starts just before it
        whole + "cots" + gap + std::string(record.rbegin(), record.rend()),  // a second record
        whole.substr(0, whole.size() - 1),                                   // one byte short
        "abc" + std::string(kMarker),                                        // a marker at the end
        "no marker at all",
        "",
    };
    for (const std::string& text : texts) {
        const std::int64_t marker = FindMarker(AsBytes(text));
        const std::int64_t position = RecordPosition(marker);
        const std::optional<std::string> expected =
            marker != 0 && HoldsRecord(position, static_cast<std::int64_t>(text.size()))
                ? std::optional(text.substr(static_cast<std::size_t>(position - 1),
                                            static_cast<std::size_t>(kRecordSize)))
                : std::nullopt;
        for (const std::size_t piece : {1, 2, 3, 4, 5, 7, 36, 39, 40, 41, 56, 1000}) {
            RecordFinder finder;
            for (std::size_t at = 0; at < text.size(); at += piece) {
                finder.feed(AsBytes(std::string_view(text).substr(at, piece)));
            }
            EXPECT_EQ(finder.record(), expected) << text.size() << " bytes in " << piece;
        }
    }
}

}  // namespace
}  // namespace pelko
