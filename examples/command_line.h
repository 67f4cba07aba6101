#pragma once
// The command line of our small tools (pelko-savegen, the benchmarks): options read against a
// table, each with or without a value ("--size 5000", "--help"), "--" to end them, and the
// operands in between. What the options mean and how a tool answers a wrong line stay the tool's.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelko::command_line {

struct Option {
    std::string_view name;  // as given, dashes included: "--size", "-h"
    bool takesValue = false;
    // Takes the option's value (empty for one without); false when the value is not one.
    std::function<bool(std::string_view value)> take;
    // Nothing after it is read, as after a request for help.
    bool last = false;
};

// Takes an operand; says what is wrong with it, or nothing.
using OperandTaker = std::function<std::optional<std::string>(std::string_view operand)>;

// Reads `args` (those behind the program's name) in order. An argument that starts with "-"
// (and does not follow "--") is an option of the table; every other one an operand.
// Returns what is wrong ("unknown option -x", "missing value of --size", "bad value of --size:
// 12abc", or the operand taker's own words), or nothing; it stops at the first wrong argument.
std::optional<std::string> Parse(const std::vector<std::string>& args,
                                 std::span<const Option> options, const OperandTaker& operand);

// An operand of the form LABEL=VALUE, split at its first "=". Nothing without one.
struct Labelled {
    std::string label;
    std::string value;
};
std::optional<Labelled> SplitLabelled(std::string_view operand);

}  // namespace pelko::command_line
