#include "core/catalogue.h"

#include <utility>

namespace pelko {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;

std::uint32_t Swapped(std::uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xff00) | ((v << 8) & 0xff0000) | (v << 24);
}

}  // namespace

Catalogue::Catalogue(std::span<const unsigned char> mo) {
    const auto word = [&mo](std::size_t at) -> std::optional<std::uint32_t> {
        if (at > mo.size() || mo.size() - at < 4) {
            return std::nullopt;
        }
        return std::uint32_t{mo[at]} | std::uint32_t{mo[at + 1]} << 8 |
               std::uint32_t{mo[at + 2]} << 16 | std::uint32_t{mo[at + 3]} << 24;
    };
    const auto magic = word(0);
    if (!magic || (*magic != kMagic && *magic != kSwappedMagic)) {
        return;
    }
    const bool swapped = *magic == kSwappedMagic;
    const auto read = [&](std::size_t at) -> std::optional<std::uint32_t> {
        const auto value = word(at);
        return value && swapped ? Swapped(*value) : value;
    };
    // A string is a length and an offset; msgfmt ends each with a zero byte it does not count.
    const auto text = [&](std::size_t entry) -> std::optional<std::string_view> {
        const auto length = read(entry);
        const auto offset = read(entry + 4);
        if (!length || !offset || *offset > mo.size() || mo.size() - *offset <= *length) {
            return std::nullopt;
        }
        return std::string_view(reinterpret_cast<const char*>(mo.data()) + *offset, *length);
    };
    const auto count = read(8);
    const auto originals = read(12);
    const auto translations = read(16);
    if (!count || !originals || !translations || *count > mo.size() / 8) {
        return;
    }
    std::unordered_map<std::string_view, std::string_view> texts;
    for (std::size_t i = 0; i < *count; ++i) {
        const auto german = text(std::size_t{*originals} + 8 * i);
        const auto translated = text(std::size_t{*translations} + 8 * i);
        if (!german || !translated) {
            return;
        }
        // The entry without text is the catalogue's header, not a translation.
        if (!german->empty()) {
            texts.emplace(*german, *translated);
        }
    }
    texts_ = std::move(texts);
}

std::optional<std::string_view> Catalogue::find(std::string_view german) const {
    const auto found = texts_.find(german);
    if (found == texts_.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace pelko
