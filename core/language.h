#pragma once
// The languages Pelko speaks, the choice among them, and the translation of what the core
// says. The core's texts are written in German (core/messages.h, the goods table) and stay
// German inside it: a view translates what it shows, so that scripts reading pelko-cli's JSON
// get the same bytes in every language.

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/catalogue.h"
#include "core/goods.h"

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
    // A text the core showed: a text of its own, or one with values filled in ("Sicherung vom
    // 12.12.2026 15:30:05 zurückgeholt."), translated with the values kept.
    std::string shown(std::string_view text) const { return shown(text, nullptr); }
    // The same, each value that is not itself a text of the core written as `value` writes it:
    // a date in the form the player reads.
    using ValueShown = std::function<std::string(std::string_view value)>;
    std::string shown(std::string_view text, const ValueShown& value) const;
    // The goods' display indices in the order this language lists them: alphabetical by
    // their names in it.
    std::array<int, kGoodsCount> goodsOrder() const;

private:
    const Language* language_;
    Catalogue catalogue_;
    // The catalogue's texts with "%1" in them, which shown() matches against filled texts.
    std::vector<std::pair<std::string_view, std::string_view>> patterns_;
};

}  // namespace pelko
