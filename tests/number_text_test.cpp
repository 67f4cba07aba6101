// Reading a field's text as a number, and writing numbers as field text.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "core/number_text.h"

namespace pelko {
namespace {

// Tests reading a field's text as a number and writing numbers back as text. TextValue returns the
// leading number, and ReadsWhole tells whether nothing but blanks was left unread. NumberText
// writes a blank or a minus followed by digits, and WholeNumber accepts plain digits up to a given
// largest value. Tables pin each rule, including overflow to kMax, the largest double. Two sweeps
// check that every value from 0 to 65535 prints plainly and that random doubles read back
// unchanged.
constexpr double kMax = std::numeric_limits<double>::max();

// whole has a default, so only the cases that leave text unread need to set it.
struct ValueCase {
    const char* name;
    std::string text;
    double value;
    bool whole = true;  // every character but the blanks is read: the rules drop nothing
};

class TextValueCases : public ::testing::TestWithParam<ValueCase> {};

TEST_P(TextValueCases, ReadsTheLeadingNumber) {
    // Doubles are compared exactly, so "1.2" must read as the very double the literal 1.2 gives,
    // with no other rounding.
    EXPECT_EQ(TextValue(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
    EXPECT_EQ(ReadsWhole(GetParam().text), GetParam().whole) << '"' << GetParam().text << '"';
}

// From the cases: blanks, tabs and line feeds are skipped anywhere, so "1 2" reads 12, but a
// carriage return stops reading. D works as an exponent like E. &H and &O start hex and octal.
// Overflow, even through long digit strings or long hex, reads as plus or minus kMax, and
// underflow reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Reader, TextValueCases,
    ::testing::Values(
        ValueCase{"empty", "", 0}, ValueCase{"letters", "abc", 0, false},
        ValueCase{"trailing_letters", "12abc", 12, false}, ValueCase{"inner_blank", "1 2", 12},
        ValueCase{"blanks_tabs_line_feeds", " \t4\n0 0", 400},
        ValueCase{"carriage_return_is_no_blank", "\r5", 0, false},
        ValueCase{"leading_zeros", "007", 7}, ValueCase{"number_text", " 65535", 65535},
        ValueCase{"negative", "-5", -5}, ValueCase{"plus", "+5", 5},
        ValueCase{"lone_minus", "-", 0, false}, ValueCase{"double_minus", "--5", 0, false},
        ValueCase{"fraction", "12.5", 12.5}, ValueCase{"leading_point", ".5", 0.5},
        ValueCase{"trailing_point", "5.", 5}, ValueCase{"second_point_ends", "1.2.3", 1.2, false},
        ValueCase{"comma_is_no_point", "12,5", 12, false}, ValueCase{"exponent", "1e3", 1000},
        ValueCase{"exponent_upper", "1E3", 1000}, ValueCase{"exponent_d", "1d3", 1000},
        ValueCase{"exponent_signed", "25D-1", 2.5},
        ValueCase{"exponent_without_digits", "1e", 1, false},
        ValueCase{"exponent_sign_only", "1e+", 1, false}, ValueCase{"hex", "&HFF", 255},
        ValueCase{"hex_lower", "&hffff", 65535}, ValueCase{"hex_stops", "&H1G", 1, false},
        ValueCase{"hex_empty", "&H", 0, false}, ValueCase{"octal", "&O17", 15},
        ValueCase{"octal_stops", "&O19", 1, false}, ValueCase{"other_prefix", "&X12", 0, false},
        ValueCase{"overflow", "1e999", kMax}, ValueCase{"negative_overflow", "-1e999", -kMax},
        ValueCase{"long_digits_overflow", "1" + std::string(400, '0'), kMax},
        ValueCase{"underflow", "1e-999", 0},
        ValueCase{"huge_exponent", "1e99999999999999999", kMax},
        ValueCase{"long_hex", "&H" + std::string(300, 'F'), kMax}),
    [](const auto& test) { return std::string(test.param.name); });

struct TextCase {
    const char* name;
    double value;
    std::string text;
};

class NumberTextCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberTextCases, WritesBlankOrMinusThenDigits) {
    EXPECT_EQ(NumberText(GetParam().value), GetParam().text);
}

// Up to fifteen digits are written plainly, while 1e15 and tiny values take an E form with a sign
// and two exponent digits. Infinity is written as kMax's digits and NaN as 0.
INSTANTIATE_TEST_SUITE_P(
    Writer, NumberTextCases,
    ::testing::Values(TextCase{"zero", 0, " 0"}, TextCase{"negative_zero", -0.0, " 0"},
                      TextCase{"seven", 7, " 7"}, TextCase{"largest_value", 65535, " 65535"},
                      TextCase{"negative", -5, "-5"}, TextCase{"fraction", 12.5, " 12.5"},
                      TextCase{"below_one", 0.5, " 0.5"},
                      TextCase{"large_integer", 123456789012345.0, " 123456789012345"},
                      TextCase{"beyond_fifteen_digits", 1e15, " 1E+15"},
                      TextCase{"tiny", 1e-7, " 1E-07"},
                      TextCase{"infinite", INFINITY, " 1.7976931348623157E+308"},
                      TextCase{"not_a_number", std::nan(""), " 0"}),
    [](const auto& test) { return std::string(test.param.name); });

// What scripts and records write: digits alone, up to a largest value; nothing else is a number.
TEST(WholeNumber, IsDigitsAloneUpToTheLargest) {
    // With kAny as the limit only uint64's own range bounds the value, so "18446744073709551616",
    // one past the largest, must fail by overflow.
    constexpr std::uint64_t kAny = std::numeric_limits<std::uint64_t>::max();
    const struct {
        const char* text;
        std::uint64_t max;
        std::optional<std::uint64_t> value;
    } kCases[] = {
        {"0", 65535, 0},
        {"007", 65535, 7},
        {"65535", 65535, 65535},
        {"65536", 65535, std::nullopt},
        {"18446744073709551615", kAny, kAny},
        {"18446744073709551616", kAny, std::nullopt},
        {"", kAny, std::nullopt},
        {"-1", kAny, std::nullopt},
        {"+1", kAny, std::nullopt},
        {" 1", kAny, std::nullopt},
        {"1 ", kAny, std::nullopt},
        {"1a", kAny, std::nullopt},
        {"1.0", kAny, std::nullopt},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(WholeNumber(c.text, c.max), c.value) << '"' << c.text << '"';
    }
}

TEST(NumberText, EveryStorableValueIsBlankAndDigits) {
    // The loop runs 0 through 65535 inclusive, 65536 values, the range the fields store.
    for (int value = 0; value <= 65535; ++value) {
        ASSERT_EQ(NumberText(value), " " + std::to_string(value));
    }
}

// The rules rewrite a field with the number text of its value and stop only when that text
// reads back as the same value; so must every finite double.
TEST(NumberText, ReadsBackExactly) {
    // The fixed seed makes every run draw the same values, so a failure can be repeated.
    std::mt19937_64 random(42);
    for (int i = 0; i < 200000; ++i) {
        // Random bits taken as a double reach every exponent, subnormals included; NaN and the
        // infinities are skipped because they cannot read back as themselves.
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) {
            continue;
        }
        ASSERT_EQ(TextValue(NumberText(value)), value) << NumberText(value);
        // Multiples of 1/16 from -60000 to 64999.9375; for example, bits % 2000000 == 960008 gives
        // 60000.5 - 60000 = 0.5.
        const double small = static_cast<double>(bits % 2000000) / 16 - 60000;
        ASSERT_EQ(TextValue(NumberText(small)), small) << NumberText(small);
    }
}

}  // namespace
}  // namespace pelko
