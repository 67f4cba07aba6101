#pragma once
// What the core tells the player, as a value: one text of core/messages.h and the values that go
// where its "%1", "%2" ... stand, each of its kind. Whoever shows it makes the sentence in the
// player's language (Translator::text) and writes each value in the player's way: a moment as
// the locale writes date and time, a folder shortened to fit, a word of the core (a good's name)
// translated, a name or a path of the player's never. The headless view and pelko-cli's tables
// see it in German, the language the texts are written in.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelko {

struct Message;

struct Argument {
    enum class Kind {
        Verbatim,  // a name of the player's or of the system: shown as it is
        Path,      // a file or folder: as it is, shortened only where room is short
        Number,    // a whole number
        Moment,    // a point in time: `number` milliseconds since 1970
        Word,      // a text of the core (a good's name): translated
        Nested,    // a message within the message (a reason)
    };
    Kind kind = Kind::Verbatim;
    std::string text;  // Verbatim, Path; the German original of a Word
    std::int64_t number = 0;
    std::shared_ptr<const Message> nested;
};

struct Message {
    std::string_view text;  // a text of core/messages.h, which lives as long as the program
    std::vector<Argument> values;

    Message() = default;
    // A text without values, which is a message of its own.
    Message(std::string_view pattern) : text(pattern) {}  // NOLINT(google-explicit-constructor)
    Message(const char* pattern) : text(pattern) {}       // NOLINT(google-explicit-constructor)
    Message(std::string_view pattern, std::vector<Argument> filled)
        : text(pattern), values(std::move(filled)) {}

    bool empty() const { return text.empty(); }
};

Argument Verbatim(std::string_view text);
Argument PathArgument(std::string_view path);
Argument NumberArgument(std::int64_t number);
Argument MomentArgument(std::int64_t timeMs);
Argument Word(std::string_view german);
Argument Nested(const Message& message);

// The text of a message that is its one value alone (a drive's label, the same in every language).
inline constexpr std::string_view kValueAlone = "%1";
// Two sentences, one after the other.
inline constexpr std::string_view kOneAfterTheOther = "%1 %2";

// `pattern` (the message's text or its translation) with each "%N" replaced by the message's
// Nth value as `write` writes it.
using ValueWriter = std::function<std::string(const Argument&)>;
std::string Filled(std::string_view pattern, const Message& message, const ValueWriter& write);

// The message in German, the language its texts are written in: a moment as "12.12.2026
// 15:30:05" in the local time zone, a number in digits, every other value as it is.
std::string German(const Message& message);
std::string GermanMoment(std::int64_t timeMs);

}  // namespace pelko
