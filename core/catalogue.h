#pragma once
// A translation catalogue as GNU gettext's msgfmt writes it (a .mo file): the German texts and
// their translations. The build turns each po/<language>.po into one and builds it in, so that
// the programs stay single files.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>

namespace pelko {

class Catalogue {
public:
    // Empty when `mo` is not a whole, well-formed catalogue: every text is then its own
    // translation. The bytes must outlive the catalogue.
    explicit Catalogue(std::span<const unsigned char> mo);
    Catalogue() = default;

    bool empty() const { return texts_.empty(); }
    // The translation of `german`; nothing when the catalogue has none.
    std::optional<std::string_view> find(std::string_view german) const;
    const std::unordered_map<std::string_view, std::string_view>& texts() const { return texts_; }

private:
    std::unordered_map<std::string_view, std::string_view> texts_;
};

}  // namespace pelko
