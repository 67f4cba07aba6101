#pragma once
// The two-byte value codec of the storehouse record. A value is an unsigned 16-bit integer
// stored low byte first: 400 = 0x0190 is stored as the two characters 0x90 0x01.
// Both functions are pure. DezAsc clamps to what two bytes hold; every other limit (no stock
// above the capacity) is the value rules'.

#include <string>
#include <string_view>

namespace pelko {

// The largest value two bytes hold: the most a capacity or a quantity can be.
inline constexpr int kMaxValue = 65535;

// Reads the value whose low byte is the first and whose high byte is the last character of
// `chars` (two characters in practice; one character yields 257 times its code).
// `chars` must not be empty.
double AscDez(std::string_view chars);

// The two characters that store `value`: clamped to 0..kMaxValue (anything not >= 0, NaN
// included, becomes 0) and rounded to the nearest whole number, halves to even.
std::string DezAsc(double value);

}  // namespace pelko
