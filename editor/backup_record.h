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
//                                                       Nummer=7
//                                                       Inhalt=<32 hex digits>
//                                                       Beschaedigt=1 (once found so)
//
// The time in the name is UTC. The record's full path is what ties a backup to its savegame.
// The number orders a savegame's backups, one more than the highest before it, whatever the
// clock said: a clock years off (a dead battery) must not make the newest state look oldest.
// Records written before numbers were kept have none and count as older than every numbered
// one, in the order of their times. "Inhalt" is the copy's content hash.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/bytes.h"
#include "core/content_hash.h"
#include "core/language.h"
#include "core/platform.h"
#include "core/record.h"

namespace pelko {

// Why a backup was made: before a save wrote into the savegame, or before a restore replaced
// it (a safety copy, so that the restore can be undone).
enum class Anlass { Speichern, Zurueckholen };

struct Sicherung {
    std::string path;      // the copy
    std::string savegame;  // full path of the savegame it was taken from
    std::int64_t size = 0;
    std::string title;        // as the player reads it, UTF-8
    std::int64_t timeMs = 0;  // when it was taken, as the clock said: milliseconds since 1970
    Anlass anlass = Anlass::Speichern;
    std::int64_t nummer = 0;  // its place among the savegame's backups; 0: made before numbers
    std::optional<ContentHash> inhalt;  // the copy's content; not known of old records
    // The copy's storehouse record (kRecordSize characters), so that listing the backups reads
    // no copy; not known of old records, nor of a copy without a storehouse.
    std::optional<std::string> satz;
    // The history it belongs to: the file id of the backup folder it was made in, which a copy
    // elsewhere does not keep. Not known of old records, which belong to any.
    std::optional<std::uint64_t> verlauf;
    // Made in another history and copied into this folder (SicherungenVon tells): listed, never
    // pruned nor numbered after, nor put back unless named.
    bool kopiert = false;
    // Its copy was found not to hold what the record says (a restore read it whole and refused
    // it): listed so from then on.
    bool beschaedigt = false;
};

// The largest number a record may hold; one beyond it reads as unnumbered.
inline constexpr std::int64_t kLargestNummer = std::int64_t{1} << 53;

// Whether `a` was made after `b`: by their numbers, an unnumbered one by its time.
bool NeuerAls(const Sicherung& a, const Sicherung& b);

// What differs between a backup's values and the savegame's now, as the player reads it:
// "Holz 400 → 250, Stein 5 → 120" (the backup's value first, in the order `tr` lists the
// goods), "wie jetzt" when nothing does,
// empty when either is not known.
std::string Unterschied(const std::optional<Werte>& backup, const std::optional<Werte>& now,
                        const Translator& tr = Translator());

// How many of the 28 values differ between the two; nothing when either is not known.
std::optional<int> Unterschiede(const std::optional<Werte>& backup,
                                const std::optional<Werte>& now);

// The longest name Pelko gives a file, in bytes: the file systems' limit of 255, less what a
// temporary name adds (a random part and a suffix) and what the record adds to its copy's name.
inline constexpr std::size_t kLongestName = 255 - 32;

// The copy's file name for a savegame whose full path in comparable form is `key`, at most
// kLongestName bytes whatever the savegame is called.
std::string SicherungsName(std::string_view savegame, std::string_view key, std::int64_t timeMs);

// The part of every name Pelko gives a file of the savegame `key` in the backup folder.
std::string PfadKennung(std::string_view key);

// `name` cut to at most `bytes` bytes, never inside a UTF-8 character.
std::string_view GekuerzterName(std::string_view name, std::size_t bytes);

// A value on a line of a record, whatever it holds, and back.
std::string EscapedValue(std::string_view value);
std::string UnescapedValue(std::string_view value);

// The text record beside the copy, and back. Records written before the reason was recorded
// read as made before a save.
std::string Begleittext(const Sicherung& backup);
std::optional<Sicherung> LiesBegleittext(std::string_view text);

// "vor dem Speichern", "vor dem Zurückholen"; and the word for scripts: "save", "restore".
std::string_view AnlassText(Anlass anlass);
// Why `backup` was made, in `tr`'s language, that it was copied in when it was, and that it is
// damaged when it was found so.
std::string AnlassBeschreibung(const Sicherung& backup, const Translator& tr);
std::string_view AnlassSchluessel(Anlass anlass);

// ISO 8601 in UTC: "2026-12-12T14:30:05.123Z".
std::string SicherungsIsoZeit(const Sicherung& backup);

}  // namespace pelko
