/*
 * Names and describes one backup without touching any file. It builds the copy's file name from
 * the savegame's name, a UTC time and a short path hash, and writes and reads the key=value text
 * record that sits beside the copy. It also gives the player the backup's reason and how its
 * values differ from the savegame's now. Begleittext writes each line through Escape,
 * SicherungsIsoZeit, HashText or HexText, and LiesBegleittext reverses each with Unescape,
 * ParseIso, ParseHash or ParseHex, so a change to one line's format must be made on both sides.
 * UtcOf serves both the file name and the record's time, so the two show the same moment.
 */
#include "editor/backup_record.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/paths.h"
#include "core/platform.h"
#include "core/record.h"
#include "core/utf8.h"

namespace pelko {
namespace {

// Long savegame names are cut so that the backup's name stays within what systems allow.
constexpr std::size_t kLongestStem = 120;
// Endings longer than this are dropped. Worked bound with a four-digit year: a 120-byte stem, "_",
// the 23-character time, "_", 8 hash digits and a 16-byte ending make 169 bytes, within
// kLongestName.
constexpr std::size_t kLongestExtension = 16;

// A moment split into calendar fields, all in UTC.
struct Civil {
    int year, month, day, hour, minute, second, millisecond;
};

// floor<days> rounds toward the past, so a time before 1970 still gives a time of day from
// 00:00:00.000 upward. Example: timeMs 1500 gives 1970-01-01, 00:00:01, millisecond 500.
Civil UtcOf(std::int64_t timeMs) {
    using namespace std::chrono;
    const sys_time<milliseconds> time{milliseconds(timeMs)};
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count()),
            static_cast<int>(clock.subseconds().count())};
}

std::optional<std::int64_t> ParseIso(const std::string& text) {
    Civil c{};
    char zone = 0;
    // All eight fields must be read and the last one must be 'Z'. Anything after the Z is ignored,
    // and any other text yields nothing.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%c", &c.year, &c.month, &c.day,
                    &c.hour, &c.minute, &c.second, &c.millisecond, &zone) != 8 ||
        zone != 'Z') {
        return std::nullopt;
    }
    using namespace std::chrono;
    const year_month_day date{year(c.year), month(static_cast<unsigned>(c.month)),
                              day(static_cast<unsigned>(c.day))};
    // Rejects calendar dates that cannot exist, such as 2026-02-30.
    if (!date.ok()) {
        return std::nullopt;
    }
    const auto time = sys_days(date) + hours(c.hour) + minutes(c.minute) + seconds(c.second) +
                      milliseconds(c.millisecond);
    return duration_cast<milliseconds>(time.time_since_epoch()).count();
}

// Values stay on their line whatever they hold.
std::string Escape(std::string_view value) {
    std::string escaped;
    for (const char c : value) {
        switch (c) {
            case '%':
                escaped += "%25";
                break;
            case '\n':
                escaped += "%0A";
                break;
            case '\r':
                escaped += "%0D";
                break;
            default:
                escaped.push_back(c);
        }
    }
    return escaped;
}

std::string Unescape(std::string_view value) {
    std::string plain;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A '%' needs two more characters to be a code. Any other code, such as "%41", or a '%'
        // too near the end, is kept as it stands.
        if (value[i] == '%' && i + 2 < value.size()) {
            const std::string_view code = value.substr(i + 1, 2);
            const char c = code == "25" ? '%' : code == "0A" ? '\n' : code == "0D" ? '\r' : 0;
            if (c != 0) {
                plain.push_back(c);
                i += 2;
                continue;
            }
        }
        plain.push_back(value[i]);
    }
    return plain;
}

// Indexed by Anlass's numeric value, so the order must follow the enum: Speichern 0, Zurueckholen
// 1.
constexpr std::string_view kAnlassKeys[] = {"speichern", "zurueckholen"};

// Two lower-case hexadecimal digits a byte, and back: nothing unless `text` holds `bytes`.
std::string HexText(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // High nibble first. Example: byte 0x3f gives "3f".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

std::optional<std::string> ParseHex(std::string_view text, std::size_t bytes) {
    const auto digit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    // The length must be exactly two digits per byte. Only lower-case digits count, so "3F" is
    // refused.
    if (text.size() != 2 * bytes) {
        return std::nullopt;
    }
    std::string value;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = digit(text[i]);
        const int low = digit(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        value += static_cast<char>(high << 4 | low);
    }
    return value;
}

}  // namespace

// FNV-1a: enough to keep the file names of same-named savegames apart; the recorded path is
// what decides.
std::string PfadKennung(std::string_view key) {
    // 32-bit FNV-1a offset basis and prime. The result is always 8 lower-case hex digits, padded
    // with zeros.
    std::uint32_t hash = 2166136261u;
    for (const char c : key) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(hash));
    return text;
}

std::string_view GekuerzterName(std::string_view name, std::size_t bytes) {
    if (name.size() <= bytes) {
        return name;
    }
    std::size_t cut = bytes;
    // name[cut] is the first byte that would be dropped. If it continues a character, the cut
    // moves back to that character's lead byte, so the whole character goes. Example: "aé" is 61
    // C3 A9; with bytes = 2, name[2] is A9, so the cut moves to 1 and the result is "a".
    while (cut > 0 && IsUtf8Continuation(name[cut])) {
        --cut;  // not inside a UTF-8 character
    }
    return name.substr(0, cut);
}

bool NeuerAls(const Sicherung& a, const Sicherung& b) {
    // Unnumbered records (0) come below every numbered one. Equal numbers fall back to time, then
    // path, so no two distinct backups compare as equal.
    if (a.nummer != b.nummer) {
        return a.nummer > b.nummer;
    }
    return a.timeMs != b.timeMs ? a.timeMs > b.timeMs : a.path > b.path;
}

std::string Unterschied(const std::optional<Werte>& backup, const std::optional<Werte>& now,
                        const Translator& tr) {
    if (!backup || !now) {
        return "";
    }
    std::string text;
    // Only differing values are appended, joined by ", ".
    const auto add = [&text](std::string_view name, int then, int today) {
        if (then != today) {
            text += (text.empty() ? "" : ", ") + std::string(name) + " " + std::to_string(then) +
                    " → " + std::to_string(today);
        }
    };
    add(tr(text::kCapacity), backup->kapazitaet, now->kapazitaet);
    // tr decides the order of the goods; each index selects both the name in kGoods and the value
    // in waren.
    for (const int i : tr.goodsOrder()) {
        const auto good = static_cast<std::size_t>(i);
        add(tr(kGoods[good].name), backup->waren[good], now->waren[good]);
    }
    return text.empty() ? std::string(tr(text::kAsNow)) : text;
}

std::optional<int> Unterschiede(const std::optional<Werte>& backup,
                                const std::optional<Werte>& now) {
    if (!backup || !now) {
        return std::nullopt;
    }
    // Capacity counts as one value. The goods are counted in index order, which does not change
    // the total.
    int count = backup->kapazitaet != now->kapazitaet ? 1 : 0;
    for (std::size_t good = 0; good < backup->waren.size(); ++good) {
        count += backup->waren[good] != now->waren[good] ? 1 : 0;
    }
    return count;
}

std::string SicherungsName(std::string_view savegame, std::string_view key, std::int64_t timeMs) {
    std::string_view name = FileNameOf(savegame);
    const auto dot = name.find_last_of('.');
    const std::string_view stem = GekuerzterName(
        dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot), kLongestStem);
    std::string_view extension = dot == std::string_view::npos || dot == 0 ? "" : name.substr(dot);
    if (extension.size() > kLongestExtension) {
        extension = "";  // no ending of a savegame is that long; the record names the savegame
    }
    const Civil c = UtcOf(timeMs);
    char time[64];
    std::snprintf(time, sizeof time, "%04d-%02d-%02d_%02d-%02d-%02d-%03d", c.year, c.month, c.day,
                  c.hour, c.minute, c.second, c.millisecond);
    // The time must stay between the stem and the hash. IsCopyNameOf and FreierName in
    // backup_store.cpp compare names on both sides of it.
    return std::string(stem) + "_" + time + "_" + PfadKennung(key) + std::string(extension);
}

// Exposes the file-local Escape to other files; UnescapedValue below does the same for Unescape.
std::string EscapedValue(std::string_view value) {
    return Escape(value);
}

std::string UnescapedValue(std::string_view value) {
    return Unescape(value);
}

std::string Begleittext(const Sicherung& backup) {
    // Optional lines appear only when their value is present, and Beschaedigt only when set. Every
    // line ends with '\n', and only Spielstand and Titel are escaped.
    return "Spielstand=" + Escape(backup.savegame) + "\nGroesse=" + std::to_string(backup.size) +
           "\nTitel=" + Escape(backup.title) + "\nZeit=" + SicherungsIsoZeit(backup) +
           "\nAnlass=" + std::string(kAnlassKeys[static_cast<int>(backup.anlass)]) +
           "\nNummer=" + std::to_string(backup.nummer) +
           (backup.inhalt ? "\nInhalt=" + HashText(*backup.inhalt) : std::string()) +
           (backup.satz ? "\nLager=" + HexText(*backup.satz) : std::string()) +
           (backup.verlauf ? "\nVerlauf=" + std::to_string(*backup.verlauf) : std::string()) +
           (backup.beschaedigt ? "\nBeschaedigt=1" : "") + "\n";
}

std::optional<Sicherung> LiesBegleittext(std::string_view text) {
    Sicherung backup;
    bool haveSavegame = false, haveSize = false, haveTime = false;
    // Lines without '=' and unknown keys are skipped. A key given twice keeps its last value, and
    // every value is unescaped before use.
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = line.substr(0, equals);
        const std::string value = Unescape(line.substr(equals + 1));
        if (key == "Spielstand") {
            backup.savegame = value;
            haveSavegame = true;
        } else if (key == "Groesse") {
            const auto size = WholeNumber(value, INT64_MAX);
            backup.size = static_cast<std::int64_t>(size.value_or(0));
            // A size that does not parse leaves size 0 and, through haveSize, rejects the whole
            // record.
            haveSize = size.has_value();
        } else if (key == "Titel") {
            backup.title = value;
        } else if (key == "Zeit") {
            const auto time = ParseIso(value);
            haveTime = time.has_value();
            backup.timeMs = time.value_or(0);
        } else if (key == "Anlass") {
            // Any value other than "zurueckholen", including an empty one, reads as a backup made
            // before saving.
            backup.anlass = value == kAnlassKeys[1] ? Anlass::Zurueckholen : Anlass::Speichern;
        } else if (key == "Nummer") {
            // Beyond the largest a history reaches (a save a second for 285 million years) the
            // record is damaged: read as unnumbered, so that the next number never wraps.
            const auto number = WholeNumber(value, kLargestNummer);
            backup.nummer = static_cast<std::int64_t>(number.value_or(0));
        } else if (key == "Inhalt") {
            backup.inhalt = ParseHash(value);
        } else if (key == "Verlauf") {
            backup.verlauf = WholeNumber(value);
        } else if (key == "Beschaedigt") {
            backup.beschaedigt = value == "1";
        } else if (key == "Lager") {
            backup.satz = ParseHex(value, static_cast<std::size_t>(kRecordSize));
        }
    }
    // Only Spielstand, Groesse and Zeit are required. Every other field keeps Sicherung's default
    // when its line is missing.
    if (!haveSavegame || !haveSize || !haveTime) {
        return std::nullopt;
    }
    return backup;
}

std::string AnlassBeschreibung(const Sicherung& backup, const Translator& tr) {
    std::string reason(tr(AnlassText(backup.anlass)));
    if (backup.kopiert) {
        // The copied-in text wraps the reason, and the damaged text wraps the result in turn, so
        // both can show at once.
        reason = text::Filled(tr(text::kCopiedIn), {reason});
    }
    return backup.beschaedigt ? text::Filled(tr(text::kDamagedBackup), {reason}) : reason;
}

std::string_view AnlassText(Anlass anlass) {
    return anlass == Anlass::Zurueckholen ? text::kBeforeRestoring : text::kBeforeSaving;
}

std::string_view AnlassSchluessel(Anlass anlass) {
    // Fixed words for scripts, independent of the player's language.
    return anlass == Anlass::Zurueckholen ? "restore" : "save";
}

std::string SicherungsIsoZeit(const Sicherung& backup) {
    const Civil c = UtcOf(backup.timeMs);
    char text[64];
    // The same format ParseIso reads, so the time survives a write and a read to the millisecond.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", c.year, c.month, c.day,
                  c.hour, c.minute, c.second, c.millisecond);
    return text;
}

}  // namespace pelko
