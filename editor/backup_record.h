#pragma once
// One backup as it is named and described, without touching a file: the name of its copy, the
// short hash that keeps the copies of same-named savegames apart, its times, and the text
// record beside the copy, one "key=value" line each:
//
//     spiel_2026-12-12_14-30-05-123_3fa2c1d0.sav        the copy
//     spiel_2026-12-12_14-30-05-123_3fa2c1d0.sav.txt    Spielstand=/home/anna/spiel.sav
//                                                       Groesse=184320
//                                                       Titel=Grüne Insel
//                                                       Zeit=2026-12-12T14:30:05.123Z
//                                                       Anlass=speichern
//
// The time in the name is UTC. The record's full path is what ties a backup to its savegame.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/bytes.h"
#include "core/goods.h"
#include "core/language.h"

namespace pelko {

// Why a backup was made: before a save wrote into the savegame, or before a restore replaced
// it (a safety copy, so that the restore can be undone).
enum class Anlass { Speichern, Zurueckholen };

struct Sicherung {
    std::string path;      // the copy
    std::string savegame;  // full path of the savegame it was taken from
    std::int64_t size = 0;
    std::string title;        // as the player reads it, UTF-8
    std::int64_t timeMs = 0;  // when it was taken: milliseconds since 1970, UTC
    Anlass anlass = Anlass::Speichern;
};

// The values of a storehouse record: the capacity and the 27 quantities in display order.
struct Werte {
    int kapazitaet = 0;
    std::array<int, kGoodsCount> waren{};
    bool operator==(const Werte&) const = default;
};

// The values of the main storehouse in a savegame's bytes; nothing when it has none.
std::optional<Werte> WerteIn(ByteView savegame);

// What differs between a backup's values and the savegame's now, as the player reads it:
// "Holz 400 → 250, Stein 5 → 120" (the backup's value first, in the order `tr` lists the
// goods), "wie jetzt" when nothing does,
// empty when either is not known.
std::string Unterschied(const std::optional<Werte>& backup, const std::optional<Werte>& now,
                        const Translator& tr = Translator());

// The copy's file name for a savegame whose full path in comparable form is `key`.
std::string BackupName(std::string_view savegame, std::string_view key, std::int64_t timeMs);

// The text record beside the copy, and back. Records written before the reason was recorded
// read as made before a save.
std::string InfoText(const Sicherung& backup);
std::optional<Sicherung> ParseInfo(std::string_view text);

// "vor dem Speichern", "vor dem Zurückholen"; and the word for scripts: "save", "restore".
std::string_view AnlassText(Anlass anlass);
std::string_view AnlassKey(Anlass anlass);

// The date and time of a backup in the player's time zone: "12.12.2026" and "15:30:05".
std::string BackupDate(const Sicherung& backup);
std::string BackupTime(const Sicherung& backup);
// ISO 8601 in UTC: "2026-12-12T14:30:05.123Z".
std::string BackupIsoTime(const Sicherung& backup);

}  // namespace pelko
