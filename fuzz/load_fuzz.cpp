// Loads arbitrary bytes as a savegame, the whole way a double-click takes, on the recording
// view and an in-memory file layer. A loaded savegame is saved and loaded again: the save may
// change only the record, and the second load must show what the first one showed.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/codec.h"
#include "core/goods.h"
#include "core/headless_view.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "editor/load.h"
#include "editor/save.h"
#include "fuzz/require.h"
#include "support/memory_files.h"

namespace {

using pelko::kGoodsCount;
using pelko::TextValue;

constexpr const char* kPath = "/spiele/a.sav";

bool IsNumberText(const std::string& text) {
    return text == pelko::NumberText(TextValue(text));
}

void RequireFieldsWithinTheRules(const pelko::HeadlessView& view) {
    const double capacity = TextValue(view.capacity());
    PELKO_REQUIRE(IsNumberText(view.capacity()));
    PELKO_REQUIRE(capacity >= 0 && capacity <= 65535);
    for (int i = 0; i < kGoodsCount; ++i) {
        const std::string text = view.quantity(i);
        PELKO_REQUIRE(IsNumberText(text));
        PELKO_REQUIRE(TextValue(text) >= 0 && TextValue(text) <= capacity);
    }
}

// Whether the record at `record` holds goods above its own capacity (below 1 counting as 0):
// loading cut them on screen, and saving asks before it lowers them in the savegame.
bool HoldsGoodsAboveItsCapacity(const pelko::testing::MemoryFiles::Bytes& bytes,
                                std::size_t record) {
    const auto value = [&](int at) {
        const std::size_t low = record + static_cast<std::size_t>(at);
        return bytes[low] + 256 * bytes[low + 1];
    };
    for (int slot = 0; slot < kGoodsCount; ++slot) {
        if (value(2 + 2 * slot) > value(0)) {
            return true;
        }
    }
    return false;
}

// "Laden", then the savegame opened as a double-click on it would.
void Open(pelko::Editor& editor) {
    pelko::laden_Click(editor);
    pelko::OeffneSpielstand(editor, kPath);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const pelko::testing::MemoryFiles::Bytes original(data, data + size);
    pelko::testing::MemoryFiles files;
    files.put(kPath, original);
    pelko::HeadlessView view;
    pelko::Editor editor(view, files, files);
    pelko::Form_Load(editor);
    Open(editor);

    if (!editor.state.Geladen) {
        PELKO_REQUIRE(view.status != pelko::text::kSaved);
        PELKO_REQUIRE(view.capacity() == " 0");
        PELKO_REQUIRE(view.beeps == 0);
        PELKO_REQUIRE(files.at(kPath) == original);
        return 0;
    }
    RequireFieldsWithinTheRules(view);
    const std::int64_t record = editor.state.nPos - 1;
    PELKO_REQUIRE(record >= 0 && record + 56 <= static_cast<std::int64_t>(size));

    view.answer = true;
    PELKO_REQUIRE(pelko::speichern_Click(editor));
    PELKO_REQUIRE(
        view.questions.size() ==
        (HoldsGoodsAboveItsCapacity(original, static_cast<std::size_t>(record)) ? 1u : 0u));
    const auto& saved = files.at(kPath);
    PELKO_REQUIRE(saved.size() == original.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const auto offset = static_cast<std::int64_t>(i);
        PELKO_REQUIRE(saved[i] == original[i] || (offset >= record && offset < record + 56));
    }
    std::string expected = pelko::DezAsc(TextValue(view.capacity()));
    expected.resize(56);
    for (int i = 0; i < kGoodsCount; ++i) {
        const std::string value = pelko::DezAsc(TextValue(view.quantity(i)));
        expected.replace(static_cast<std::size_t>(2 + 2 * pelko::SlotOfDisplay(i)), 2, value);
    }
    PELKO_REQUIRE(std::string(saved.begin() + record, saved.begin() + record + 56) == expected);

    // Only whole numbers reach the fields from a savegame, so a reload shows the same texts.
    std::string before = view.capacity();
    for (int i = 0; i < kGoodsCount; ++i) {
        before += "|" + view.quantity(i);
    }
    Open(editor);
    PELKO_REQUIRE(editor.state.Geladen);
    std::string after = view.capacity();
    for (int i = 0; i < kGoodsCount; ++i) {
        after += "|" + view.quantity(i);
    }
    PELKO_REQUIRE(after == before);
    RequireFieldsWithinTheRules(view);
    return 0;
}
