// Reads arbitrary bytes as a translation catalogue: every text it takes lies within the bytes
// and is found again; a name within a message is never changed by any language.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/catalogue.h"
#include "core/language.h"
#include "core/messages.h"
#include "fuzz/require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const pelko::Catalogue catalogue(std::span(data, size));
    const auto within = [data, size](std::string_view text) {
        const auto* first = reinterpret_cast<const std::uint8_t*>(text.data());
        return text.empty() || (first >= data && first + text.size() <= data + size);
    };
    for (const auto& [german, translated] : catalogue.texts()) {
        PELKO_REQUIRE(within(german) && within(translated));
        PELKO_REQUIRE(catalogue.find(german) == translated);
    }
    // The same bytes as a name within a message: said as they are in every language.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const pelko::Message message(pelko::text::kBackupDamaged, {pelko::Verbatim(text)});
    for (const pelko::Language& language : pelko::Languages()) {
        const std::string shown = pelko::Translator(language).text(message);
        PELKO_REQUIRE(shown.find(text) != std::string::npos);
        if (language.mo.empty()) {
            PELKO_REQUIRE(shown == pelko::German(message));  // German is the text itself
        }
    }
    return 0;
}
