/*
 * Turns text into numbers and numbers into text. Read is the one parser: it drops blanks, then
 * reads either an &H or &O prefixed value or a signed decimal with an optional point and exponent.
 * It returns the value and whether all of the text was consumed, and TextValue and ReadsWhole each
 * run it for one of those answers. NumberText formats a double with a leading space or minus.
 * WholeNumber accepts only plain unsigned digits up to a given maximum.
 */
#include "core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace pelko {
namespace {

// Infinities and overflows are clamped to this value, so callers never get an infinite result.
constexpr double kLargest = std::numeric_limits<double>::max();

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int DigitValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // 99 is not a digit in radix 8 or 16, so RadixValue stops here and AllDigitsOf rejects the
    // text.
    return 99;
}

// Reads up to the first character that is not a digit of the radix. For "1G" in radix 16 the
// result is 1. A value too large for a double becomes kLargest.
double RadixValue(std::string_view digits, int radix) {
    double value = 0;
    for (const char c : digits) {
        const int digit = DigitValue(c);
        if (digit >= radix) {
            break;
        }
        value = value * radix + digit;
    }
    return std::isinf(value) ? kLargest : value;
}

// `number` is [-]digits[.digits][e[+-]digits], as collected by TextValue, and out of the range
// of a double: decide whether it overflowed or underflowed from its decimal magnitude.
double OutOfRange(std::string_view number) {
    const bool negative = !number.empty() && number.front() == '-';
    const auto exponentAt = number.find('e');
    const std::string_view mantissa = number.substr(0, exponentAt);
    std::int64_t exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view digits = number.substr(exponentAt + 1);
        const bool exponentNegative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
            digits.remove_prefix(1);
        }
        for (const char c : digits) {
            // The cap keeps exponent * 10 from overflowing; any exponent this large already
            // decides the outcome.
            exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), 1'000'000'000);
        }
        if (exponentNegative) {
            exponent = -exponent;
        }
    }
    // Position of the first significant digit relative to the point.
    std::int64_t magnitude = 0;
    bool seenPoint = false;
    bool seenSignificant = false;
    // Counts the digits before the point once a nonzero digit has appeared, or the zeros after the
    // point before one appears. For "0.05e-400" the magnitude is -1 and the total is -401, giving
    // 0. For "12e400" it is 2 + 400, giving kLargest.
    for (const char c : mantissa) {
        if (c == '.') {
            seenPoint = true;
        } else if (IsDigit(c)) {
            if (c != '0') {
                seenSignificant = true;
            }
            if (!seenPoint && seenSignificant) {
                ++magnitude;
            } else if (seenPoint && !seenSignificant) {
                --magnitude;
            }
        }
        if (seenPoint && seenSignificant) {
            break;
        }
    }
    const double value = magnitude + exponent > 0 ? kLargest : 0.0;
    return negative ? -value : value;
}

// Whether every one of `digits` is a digit of `radix`, and there is one at least.
bool AllDigitsOf(std::string_view digits, int radix) {
    return !digits.empty() && std::all_of(digits.begin(), digits.end(),
                                          [radix](char c) { return DigitValue(c) < radix; });
}

struct Reading {
    double value;
    bool whole;  // every character but the blanks was read
};

// The old Val() read left to right in one pass (blanks, sign, radix prefix, digits, point,
// exponent): kept whole, since each step depends on what the ones before it took.
Reading Read(std::string_view text) {
    // Blanks are dropped anywhere in the text, not only at its ends, so "1 2" reads as 12.
    std::string s;
    s.reserve(text.size());
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') {
            s.push_back(c);
        }
    }
    // A lone "&H" has no digits, so it reads as 0 and is not whole. Any other letter after "&"
    // gives 0.
    if (s.size() >= 2 && s[0] == '&') {
        const char prefix = s[1];
        const std::string_view digits = std::string_view(s).substr(2);
        if (prefix == 'H' || prefix == 'h') {
            return {RadixValue(digits, 16), AllDigitsOf(digits, 16)};
        }
        if (prefix == 'O' || prefix == 'o') {
            return {RadixValue(digits, 8), AllDigitsOf(digits, 8)};
        }
        return {0, false};
    }

    std::string number;
    std::size_t i = 0;
    // Only '-' is copied into number, because std::from_chars rejects a leading '+'.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') {
            number.push_back('-');
        }
        ++i;
    }
    bool digits = false;
    bool point = false;
    // A second point ends the number: "1.2.3" reads as 1.2 and is not whole.
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            digits = true;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number.push_back(s[i]);
    }
    if (!digits) {
        // Empty or all-blank text counts as a whole 0. A lone "-" or "." reads as 0 but is not
        // whole.
        return {0, s.empty()};
    }
    // An exponent marked by d or D is written as e. It is used only if digits follow, so "5e"
    // reads as 5 and is not whole.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::string exponent = "e";
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            exponent.push_back(s[j++]);
        }
        bool exponentDigits = false;
        for (; j < s.size() && IsDigit(s[j]); ++j) {
            exponent.push_back(s[j]);
            exponentDigits = true;
        }
        if (exponentDigits) {
            number += exponent;
            i = j;
        }
    }
    const bool whole = i == s.size();

    double value = 0;
    const char* first = number.data();
    const char* last = first + number.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars reports numbers too large or too small for a double here, and OutOfRange resolves
    // them to plus or minus kLargest or 0.
    if (error == std::errc::result_out_of_range) {
        return {OutOfRange(number), whole};
    }
    if (error != std::errc() || end != last) {
        return {0, false};
    }
    return {value, whole};
}

}  // namespace

double TextValue(std::string_view text) {
    return Read(text).value;
}

bool ReadsWhole(std::string_view text) {
    return Read(text).whole;
}

std::string NumberText(double value) {
    if (std::isnan(value)) {
        value = 0;
    } else if (std::isinf(value)) {
        value = value > 0 ? kLargest : -kLargest;
    }
    // Values that are not negative start with a space; -0.0 also gets a space.
    std::string text(1, value < 0 ? '-' : ' ');
    const double magnitude = std::fabs(value);
    char buffer[64];
    std::to_chars_result written{};
    // Whole numbers below 1e15 are printed in full, so 42 becomes " 42". Others use the shorter of
    // plain or exponent form, so 1e20 becomes " 1E+20".
    if (magnitude < 1e15 && magnitude == std::floor(magnitude)) {
        written =
            std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed);
    } else {
        // Shortest text that reads back exactly, plain or with exponent, whichever is shorter.
        written = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    }
    for (const char* p = buffer; p != written.ptr; ++p) {
        text.push_back(*p == 'e' ? 'E' : *p);
    }
    return text;
}

std::optional<std::uint64_t> WholeNumber(std::string_view text, std::uint64_t max) {
    std::uint64_t value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    // Trailing characters, an overflow of uint64 or a value above max all fail. For example, "300"
    // with max 255 gives nothing.
    if (text.empty() || text.front() == '-' || error != std::errc() || end != last || value > max) {
        return std::nullopt;
    }
    return value;
}

}  // namespace pelko
