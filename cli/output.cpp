#include "cli/output.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "cli/arguments.h"
#include "cli/messages.h"
#include "core/codec.h"
#include "core/goods.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/record.h"
#include "core/utf8.h"
#include "editor/backup_record.h"

namespace pelko::cli {
namespace {

// A moment of the core's messages in the form the player's language writes it, which no reader
// takes for another day: "13.12.2026 05:12:37" in German, "2026-12-13 05:12:37" in English.
std::string MomentText(const Translator& tr, std::int64_t timeMs) {
    const LocalTime t = LocalTimeOf(timeMs);
    char parts[6][8];
    std::snprintf(parts[0], sizeof parts[0], "%04d", t.year);
    const int rest[] = {t.month, t.day, t.hour, t.minute, t.second};
    for (std::size_t i = 0; i < std::size(rest); ++i) {
        std::snprintf(parts[i + 1], sizeof parts[i + 1], "%02d", rest[i] % 100);
    }
    return pelko::text::Filled(tr(text::kDateTime),
                               {parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]});
}

// A storehouse in the JSON of every command, as cli/storehouse.schema.json describes it: the
// capacity and the goods by their German names, in the window's order, each given by `value`.
template <typename Value>
nlohmann::ordered_json StorehouseJson(const Value& value) {
    nlohmann::ordered_json goods = nlohmann::ordered_json::object();
    for (int i = 0; i < kGoodsCount; ++i) {
        goods[std::string(kGoods[static_cast<std::size_t>(i)].name)] = value(i);
    }
    return {{"capacity", value(kCapacityField)}, {"goods", goods}};
}

// The values a savegame holds, whole numbers; nothing when it has no storehouse.
nlohmann::ordered_json StorehouseJson(const std::optional<Werte>& werte) {
    if (!werte) {
        return nullptr;
    }
    return StorehouseJson([&werte](int field) {
        return field == kCapacityField ? werte->kapazitaet
                                       : werte->waren[static_cast<std::size_t>(field)];
    });
}

std::string Dumped(const nlohmann::ordered_json& json) {
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::size_t Characters(std::string_view text) {
    std::size_t characters = 0;
    for (const char c : text) {
        characters += !IsUtf8Continuation(c);
    }
    return characters;
}

std::string PadRight(std::string_view text, std::size_t width) {
    const std::size_t characters = Characters(text);
    std::string padded(text);
    padded.append(width > characters ? width - characters : 0, ' ');
    return padded;
}

std::string Shown(const Translator& tr, const Message& message) {
    return tr.text(message, {[&tr](std::int64_t timeMs) { return MomentText(tr, timeMs); }, {}});
}

std::string Said(const Translator& tr, std::string_view text,
                 std::initializer_list<std::string_view> values) {
    return "pelko-cli: " + pelko::text::Filled(tr(text), values) + '\n';
}

void PrintUsage(std::ostream& out, const Translator& tr) {
    const std::string_view lead = tr(text::kUsageLead);
    std::string_view before = lead;
    const std::string indent(Characters(lead), ' ');
    for (const auto& command : Commands()) {
        out << before << "pelko-cli " << command.name << ' ' << command.options
            << (command.operands.empty() ? "" : " ") << tr(command.operands) << '\n';
        before = indent;
    }
    out << before << "pelko-cli " << kHelp << " | " << kVersion << '\n'
        << pelko::text::Filled(tr(text::kFieldNote), {std::to_string(kMaxValue)});
}

void PrintHelp(std::ostream& out, const Translator& tr) {
    out << tr(text::kAbout) << "\n\n";
    PrintUsage(out, tr);
    out << '\n' << tr(text::kCommandsHeading) << '\n';
    for (const auto& command : Commands()) {
        out << "  " << command.name << std::string(12 - command.name.size(), ' ')
            << tr(command.what) << '\n';
    }
    out << '\n' << tr(text::kOptionsHeading) << '\n';
    for (const auto& option : Options()) {
        out << "  " << option.name << std::string(12 - option.name.size(), ' ') << tr(option.what)
            << '\n';
    }
    out << '\n' << tr(text::kExitNote);
}

void PrintVersion(std::ostream& out, const Translator& tr) {
    out << "pelko-cli " << PELKO_VERSION << '\n' << tr(pelko::text::kLicence) << '\n';
}

void PrintTable(std::ostream& out, const HeadlessView& view, const Translator& tr) {
    constexpr std::size_t kWidth = 15;
    // A path and a savegame's title are the player's words, never translated; only what stands
    // in their place when there is none.
    const auto own = [&tr](const std::string& words, std::string_view none) {
        return words == none ? std::string(tr(none)) : words;
    };
    out << PadRight(tr(text::kFileRow), kWidth) << own(view.path(), pelko::text::kNoFile) << '\n'
        << PadRight(tr(text::kTitleRow), kWidth) << own(view.title, pelko::text::kUnknownTitle)
        << '\n'
        << PadRight(tr(pelko::text::kCapacity), kWidth) << view.capacity() << '\n';
    for (const int i : tr.goodsOrder()) {
        out << PadRight(tr(kGoods[static_cast<std::size_t>(i)].name), kWidth) << view.quantity(i)
            << '\n';
    }
    out << PadRight(tr(text::kStatusRow), kWidth) << Shown(tr, view.statusMessage) << '\n';
}

// The savegame's storehouse as the record loaded or saved last holds it, and beside it the
// fields' texts as the window would show them: after --as-typed they may hold what the record
// cannot ("12.5", saved as 12), and a script that checks what a player would see reads them.
void PrintJson(std::ostream& out, const HeadlessView& view, const EditorState& state) {
    const auto record = state.WerteString.size() == static_cast<std::size_t>(kRecordSize)
                            ? std::optional(WerteAusSatz(state.WerteString))
                            : std::nullopt;
    const nlohmann::ordered_json result = {
        {"file", view.path()},
        {"title", view.title},
        {"record_offset", state.nPos - 1},
        {"storehouse", StorehouseJson(record)},
        {"texts", StorehouseJson([&view](int field) {
             return field == kCapacityField ? view.capacity() : view.quantity(field);
         })},
        {"beeps", view.beeps},
        {"status", view.status},
    };
    out << Dumped(result) << '\n';
}

void PrintBackups(std::ostream& out, const std::vector<Sicherungszeile>& rows, bool json,
                  const Translator& tr) {
    if (json) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& row : rows) {
            const Sicherung& backup = row.sicherung;
            list.push_back({{"path", backup.path},
                            {"time", SicherungsIsoZeit(backup)},
                            {"size", backup.size},
                            {"title", backup.title},
                            {"reason", AnlassSchluessel(backup.anlass)},
                            {"copied", backup.kopiert},
                            {"damaged", backup.beschaedigt},
                            {"storehouse", StorehouseJson(row.werte)}});
        }
        out << Dumped(list) << '\n';
        return;
    }
    if (rows.empty()) {
        out << tr(pelko::text::kNoBackup) << '\n';
    }
    for (const auto& row : rows) {
        const Sicherung& backup = row.sicherung;
        out << MomentText(tr, row.sicherung.timeMs) << "  "
            << pelko::text::Filled(tr(text::kBytes), {std::to_string(backup.size)}) << "  "
            << backup.title << "  " << AnlassBeschreibung(backup, tr) << "  " << row.unterschied
            << "  " << backup.path << '\n';
    }
}

void PrintPlaces(std::ostream& out, const std::vector<places::Place>& places, bool json,
                 const Translator& tr) {
    if (json) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& place : places) {
            list.push_back({{"label", place.label}, {"path", places::Utf8Of(place.path)}});
        }
        out << Dumped(list) << '\n';
        return;
    }
    std::size_t width = 0;
    for (const auto& place : places) {
        width = std::max(width, Characters(tr.text(places::LabelOf(place))));
    }
    for (const auto& place : places) {
        out << PadRight(tr.text(places::LabelOf(place)), width + 2) << places::Utf8Of(place.path)
            << '\n';
    }
}

int Finish(std::ostream& out, std::ostream& err, const Translator& tr, int status) {
    out.flush();
    if (!out) {
        err << Said(tr, text::kOutputFailed);
        return kOutputFailed;
    }
    return status;
}

}  // namespace pelko::cli
