#pragma once
// The texts `pelko --help` and `--version` print, in German; po/<language>.po translates them.

#include <string_view>

namespace pelko::app_text {

inline constexpr std::string_view kUsage =
    "Aufruf: pelko [Qt-Optionen] [DATEI]\n"
    "        pelko --help | --version\n"
    "Zeigt Kapazität und Bestand des Hauptlagers eines Spielstands von Cultures zum Bearbeiten.\n"
    "\n"
    "  DATEI        ein Spielstand, der beim Start geladen wird wie mit einem Doppelklick\n"
    "  Qt-Optionen  die üblichen Optionen von Qt (-platform NAME, -style NAME, ...), vor DATEI\n"
    "  --help       zeigt diese Hilfe\n"
    "  --version    zeigt die Version\n";
// Before the usage, for an option neither Qt nor Pelko knows.
inline constexpr std::string_view kUnknownOption = "pelko: unbekannte Option \"%1\"";

}  // namespace pelko::app_text
