#pragma once
// How the editor reads a field's text as a number and writes a number back as text.
//
// TextValue: blanks, tabs and line feeds anywhere are skipped; then an optional sign, digits
// with at most one point (always a point, whatever the locale) and an optional exponent
// (E or D) are read up to the first character that cannot continue the number. "&H" and "&O"
// introduce a hexadecimal or octal integer. Text that does not start with a number reads as 0:
// "12abc" is 12, "1 2" is 12, "007" is 7, "abc" is 0, "1e3" is 1000.
//
// NumberText: a blank (or a minus sign for negative numbers) followed by the digits:
// 7 becomes " 7", -5 becomes "-5", 12.5 becomes " 12.5". Every finite value reads back exactly:
// TextValue(NumberText(v)) == v.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelko {

// Never NaN or infinite: a number beyond the range of a double reads as the largest double of
// its sign, one too small to represent as 0.
double TextValue(std::string_view text);

// Whether TextValue reads every character of `text` but the blanks: "12abc", "abc", "1,5",
// a lone "-" and "1e" do not read whole; "12", " 1 2 ", "1.5", "1e3", "&H1F" and "" do.
bool ReadsWhole(std::string_view text);

std::string NumberText(double value);

// `text` as a whole number in decimal digits alone (no sign, no blanks), at most `max`; nothing
// for any other text. For what scripts and records write, which is never a field's text.
std::optional<std::uint64_t> WholeNumber(std::string_view text, std::uint64_t max = UINT64_MAX);

}  // namespace pelko
