#include "command_line.h"

#include <algorithm>

namespace pelko::command_line {

std::optional<std::string> Parse(const std::vector<std::string>& args,
                                 std::span<const Option> options, const OperandTaker& operand) {
    bool optionsEnd = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnd || arg.empty() || arg[0] != '-') {
            if (auto wrong = operand(arg)) {
                return wrong;
            }
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&arg](const Option& o) { return o.name == arg; });
        if (option == options.end()) {
            return "unknown option " + arg;
        }
        std::string_view value;
        if (option->takesValue) {
            if (i + 1 >= args.size()) {
                return "missing value of " + arg;
            }
            value = args[++i];
        }
        if (!option->take(value)) {
            return "bad value of " + arg + ": " + std::string(value);
        }
        if (option->last) {
            break;
        }
    }
    return std::nullopt;
}

std::optional<Labelled> SplitLabelled(std::string_view operand) {
    const auto equals = operand.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return Labelled{std::string(operand.substr(0, equals)),
                    std::string(operand.substr(equals + 1))};
}

}  // namespace pelko::command_line
