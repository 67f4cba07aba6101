/*
 * Builds each kind of Argument and fills a message's text. Filled walks the pattern and puts, for
 * each "%N", what a caller's writer makes of the Nth value. German supplies that writer: numbers
 * in digits, moments as local date and time, nested messages by recursing, and every other kind as
 * its text.
 */
#include "core/message.h"

#include <cstdio>

#include "core/platform.h"

namespace pelko {

Argument Verbatim(std::string_view text) {
    return {Argument::Kind::Verbatim, std::string(text), 0, nullptr};
}

Argument PathArgument(std::string_view path) {
    return {Argument::Kind::Path, std::string(path), 0, nullptr};
}

Argument NumberArgument(std::int64_t number) {
    return {Argument::Kind::Number, {}, number, nullptr};
}

Argument MomentArgument(std::int64_t timeMs) {
    return {Argument::Kind::Moment, {}, timeMs, nullptr};
}

Argument Word(std::string_view german) {
    return {Argument::Kind::Word, std::string(german), 0, nullptr};
}

Argument Nested(const Message& message) {
    return {Argument::Kind::Nested, {}, 0, std::make_shared<const Message>(message)};
}

std::string Filled(std::string_view pattern, const Message& message, const ValueWriter& write) {
    std::string filled;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The character after the '%', counted from 0: '1' gives 0 and '2' gives 1. A character
        // below '1' wraps to a huge number, so the '%' stays as it is, as it does when the digit
        // names no value. Only one digit is read: "%12" is value 0 followed by "2".
        const std::size_t n =
            i + 1 < pattern.size() ? static_cast<std::size_t>(pattern[i + 1] - '1') : 0;
        if (pattern[i] == '%' && i + 1 < pattern.size() && n < message.values.size()) {
            filled += write(message.values[n]);
            ++i;
        } else {
            filled += pattern[i];
        }
    }
    return filled;
}

std::string GermanMoment(std::int64_t timeMs) {
    const LocalTime local = LocalTimeOf(timeMs);
    char text[64];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", local.day, local.month,
                  local.year, local.hour, local.minute, local.second);
    return text;
}

std::string German(const Message& message) {
    return Filled(message.text, message, [](const Argument& value) -> std::string {
        switch (value.kind) {
            case Argument::Kind::Number:
                return std::to_string(value.number);
            case Argument::Kind::Moment:
                return GermanMoment(value.number);
            case Argument::Kind::Nested:
                // A Nested argument that holds no message writes nothing.
                return value.nested ? German(*value.nested) : std::string();
            case Argument::Kind::Verbatim:
            case Argument::Kind::Path:
            case Argument::Kind::Word:
                break;
        }
        return value.text;
    });
}

}  // namespace pelko
