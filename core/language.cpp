#include "core/language.h"

#include <algorithm>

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

Translator::Translator(const Language& language) : language_(&language), catalogue_(language.mo) {}

std::string_view Translator::operator()(std::string_view german) const {
    return catalogue_.find(german).value_or(german);
}

std::string Translator::text(const Message& message, const ValueStyle& style) const {
    return Filled((*this)(message.text), message, [&](const Argument& value) -> std::string {
        switch (value.kind) {
            case Argument::Kind::Number:
                return std::to_string(value.number);
            case Argument::Kind::Moment:
                return style.moment ? style.moment(value.number) : GermanMoment(value.number);
            case Argument::Kind::Path:
                return style.path ? style.path(value.text) : value.text;
            case Argument::Kind::Word:
                return std::string((*this)(value.text));
            case Argument::Kind::Nested:
                return value.nested ? text(*value.nested, style) : std::string();
            case Argument::Kind::Verbatim:
                break;
        }
        return value.text;
    });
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
