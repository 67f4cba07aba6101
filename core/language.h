#pragma once
// The languages Pelko speaks, the choice among them, and the translation of what the core
// says. The core's texts are written in German (core/messages.h, the goods table) and stay
// German inside it: a view translates what it shows, so that scripts reading pelko-cli's JSON
// get the same bytes in every language.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue.h"
#include "core/goods.h"
#include "core/message.h"

namespace pelko {

struct Language {
    std::string_view code;              // "de", "en": as in po/<code>.po
    std::span<const unsigned char> mo;  // empty for German, the language the texts are written in
};

// German first, then those with a catalogue.
std::span<const Language> Languages();
const Language& German();
// The language of `code` ("en"); nothing when Pelko does not speak it.
const Language* LanguageNamed(std::string_view code);

// The first of the system's languages, most wanted first ("de_DE.UTF-8", "en-US", "fr"), that
// Pelko speaks. German when they name no language at all ("C", "POSIX", nothing); English
// when they name only languages Pelko does not speak, since more players read it than German.
const Language& ChooseLanguage(const std::vector<std::string>& systemLanguages);

class Translator {
public:
    explicit Translator(const Language& language);
    Translator() : Translator(German()) {}

    const Language& language() const { return *language_; }
    // A text as core/messages.h or the goods table has it, translated; itself when the
    // catalogue lacks it.
    std::string_view operator()(std::string_view german) const;
    // How a window or pelko-cli writes a message's values: a moment as its locale writes date and
    // time, a path fitted to its room. Unset: as German writes them.
    struct ValueStyle {
        std::function<std::string(std::int64_t timeMs)> moment;
        std::function<std::string(std::string_view path)> path;
    };
    // `message` in this language: its text translated, a word of the core in it translated, a
    // name or path of the player's never.
    std::string text(const Message& message, const ValueStyle& style = {}) const;
    // The goods' display indices in the order this language lists them: alphabetical by
    // their names in it.
    std::array<int, kGoodsCount> goodsOrder() const;

private:
    const Language* language_;
    Catalogue catalogue_;
};

}  // namespace pelko
