#pragma once
// The languages Pelko speaks, the choice among them, and the translation of what the core
// says. The core's texts are written in German (core/messages.h, the goods table) and stay
// German inside it: a view translates what it shows, so that scripts reading pelko-cli's JSON
// get the same bytes in every language.

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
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
    std::string shown(std::string_view text) const;
    // The same, with each value that is no text of the core (a date, a folder, a number) as
    // `value` shows it: a date as the player's locale writes it, a folder shortened to fit. In
    // German too, whose texts are their own translations.
    using ValueShown = std::function<std::string(std::string_view value)>;
    std::string shown(std::string_view text, const ValueShown& value) const;
    // The goods' display indices in the order this language lists them: alphabetical by
    // their names in it.
    std::array<int, kGoodsCount> goodsOrder() const;

private:
    // The translation of a text of the core, its values shown by `value`; nothing when no text
    // of the core made it.
    std::optional<std::string> translated(std::string_view text, const ValueShown& value) const;

    const Language* language_;
    Catalogue catalogue_;
    // Every text of the core and its translation; in German each text is its own.
    std::unordered_map<std::string_view, std::string_view> texts_;
    // Those with "%1" in them, which shown() matches against filled texts.
    std::vector<std::pair<std::string_view, std::string_view>> patterns_;
};

}  // namespace pelko
