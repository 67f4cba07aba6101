#include "core/language.h"

#include <algorithm>
#include <optional>

#include "core/ascii.h"
#include "core/messages.h"

namespace pelko {

// Built from po/*.po: every language but German, with its catalogue.
extern const std::span<const Language> kTranslatedLanguages;

namespace {

constexpr Language kGerman{"de", {}};
// For a player whose languages Pelko does not speak.
constexpr std::string_view kFallback = "en";

// "de" of "de_DE.UTF-8", "de-DE" and "de@euro"; empty for "C" and "POSIX", which name none.
std::string LanguageOf(std::string_view name) {
    const std::string code = AsciiLower(name.substr(0, name.find_first_of("_-.@")));
    return code == "c" || code == "posix" ? std::string() : code;
}

// Where the German pieces of `pattern` ("Sicherung vom %1 zurückgeholt.") leave room for
// values in `text`: the values by their number, or nothing when `text` is not made from it.
std::optional<std::vector<std::string_view>> Match(std::string_view pattern,
                                                   std::string_view text) {
    std::vector<std::string_view> values;
    std::size_t at = 0;  // in text
    std::size_t piece = 0;
    std::optional<std::size_t> open;  // a placeholder's number waiting for its end
    while (piece <= pattern.size()) {
        std::size_t next = pattern.find('%', piece);
        while (next != std::string_view::npos &&
               (next + 1 >= pattern.size() || pattern[next + 1] < '1' || pattern[next + 1] > '9')) {
            next = pattern.find('%', next + 1);
        }
        const std::string_view literal = pattern.substr(
            piece, next == std::string_view::npos ? std::string_view::npos : next - piece);
        std::size_t found = at;
        if (!open) {
            if (text.substr(at, literal.size()) != literal) {
                return std::nullopt;
            }
        } else if (next == std::string_view::npos) {
            // The last piece ends the text, so a value may hold anything before it.
            if (text.size() - at < literal.size() || !text.ends_with(literal)) {
                return std::nullopt;
            }
            found = text.size() - literal.size();
        } else {
            found = literal.empty() ? at : text.find(literal, at);
            if (found == std::string_view::npos) {
                return std::nullopt;
            }
        }
        if (open) {
            values.resize(std::max(values.size(), *open + 1));
            values[*open] = text.substr(at, found - at);
        }
        at = found + literal.size();
        if (next == std::string_view::npos) {
            return at == text.size() ? std::optional(values) : std::nullopt;
        }
        open = static_cast<std::size_t>(pattern[next + 1] - '1');
        piece = next + 2;
    }
    return std::nullopt;
}

// A text of the core is told by its words: one of values and signs alone ("%3.%2.%1 %4:%5:%6",
// the form of a date) is a form for values, and matching it would take any value for it.
bool HasWords(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            ++i;
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::span<const Language> Languages() {
    static const std::vector<Language> languages = [] {
        std::vector<Language> all{kGerman};
        all.insert(all.end(), kTranslatedLanguages.begin(), kTranslatedLanguages.end());
        return all;
    }();
    return languages;
}

const Language& German() {
    return Languages().front();
}

const Language* LanguageNamed(std::string_view code) {
    for (const Language& language : Languages()) {
        if (language.code == code) {
            return &language;
        }
    }
    return nullptr;
}

const Language& ChooseLanguage(const std::vector<std::string>& systemLanguages) {
    bool namesOne = false;
    for (const std::string& name : systemLanguages) {
        const std::string code = LanguageOf(name);
        if (const Language* language = LanguageNamed(code)) {
            return *language;
        }
        namesOne = namesOne || !code.empty();
    }
    const Language* fallback = LanguageNamed(kFallback);
    return namesOne && fallback != nullptr ? *fallback : German();
}

Translator::Translator(const Language& language)
    : language_(&language), catalogue_(language.mo), texts_(catalogue_.texts()) {
    if (catalogue_.empty()) {
        // German: the originals of any other catalogue are the core's texts, each its own
        // translation, so that shown() finds the values in them as in every language.
        for (const Language& other : kTranslatedLanguages) {
            const Catalogue originals(other.mo);
            for (const auto& [german, translation] : originals.texts()) {
                texts_.emplace(german, german);
            }
            if (!originals.empty()) {
                break;
            }
        }
    }
    for (const auto& [german, translated] : texts_) {
        if (german.find("%1") != std::string_view::npos && HasWords(german)) {
            patterns_.emplace_back(german, translated);
        }
    }
    // The longest first, so that a text is matched by the pattern that says most of it.
    std::sort(patterns_.begin(), patterns_.end(), [](const auto& a, const auto& b) {
        return a.first.size() != b.first.size() ? a.first.size() > b.first.size()
                                                : a.first < b.first;
    });
}

std::string_view Translator::operator()(std::string_view german) const {
    return catalogue_.find(german).value_or(german);
}

std::string Translator::shown(std::string_view text) const {
    return shown(text, {});
}

std::string Translator::shown(std::string_view text, const ValueShown& value) const {
    if (auto translation = translated(text, value)) {
        return *std::move(translation);
    }
    return std::string(text);
}

std::optional<std::string> Translator::translated(std::string_view text,
                                                  const ValueShown& value) const {
    if (const auto found = texts_.find(text); found != texts_.end()) {
        return std::string(found->second);
    }
    for (const auto& [german, translation] : patterns_) {
        if (const auto values = Match(german, text)) {
            std::vector<std::string> shownValues;
            for (const std::string_view filled : *values) {
                // A value may itself be a text of the core: why a restored savegame does not
                // load. Shorter each time, so that this ends whatever the patterns.
                std::optional<std::string> own =
                    filled.size() < text.size() ? translated(filled, value) : std::nullopt;
                if (!own) {
                    own = value ? value(filled) : std::string(filled);
                }
                shownValues.push_back(*std::move(own));
            }
            std::vector<std::string_view> views(shownValues.begin(), shownValues.end());
            return text::Filled(translation, views);
        }
    }
    return std::nullopt;
}

std::array<int, kGoodsCount> Translator::goodsOrder() const {
    std::array<int, kGoodsCount> order{};
    for (int i = 0; i < kGoodsCount; ++i) {
        order[static_cast<std::size_t>(i)] = i;
    }
    if (catalogue_.empty()) {
        return order;  // the goods table is in German order
    }
    const auto key = [this](int good) {
        return AsciiLower((*this)(kGoods[static_cast<std::size_t>(good)].name));
    };
    std::stable_sort(order.begin(), order.end(), [&key](int a, int b) { return key(a) < key(b); });
    return order;
}

}  // namespace pelko
