#pragma once
// Every text of pelko-cli's own, in German; po/<language>.po translates them. A value goes
// where "%1" (and "%2", "%3") stands. Names of commands and options are not translated.

#include <string_view>

namespace pelko::cli::text {

// The usage and --help.
inline constexpr std::string_view kUsageLead = "Aufruf: ";
inline constexpr std::string_view kAbout =
    "pelko-cli: der Spielstand-Editor Pelko ohne Fenster, für Skripte.";
inline constexpr std::string_view kCommandsHeading = "Befehle:";
inline constexpr std::string_view kOptionsHeading = "Optionen:";

inline constexpr std::string_view kFileOperand = "DATEI";
inline constexpr std::string_view kFieldsOperand = "DATEI FELD=ZAHL...";
inline constexpr std::string_view kBackupOperand = "DATEI [SICHERUNG]";

inline constexpr std::string_view kShowWhat = "zeigt Titel, Kapazität und die 27 Waren";
inline constexpr std::string_view kSetWhat = "setzt Felder auf ganze Zahlen und speichert";
inline constexpr std::string_view kFillWhat = "setzt jeden Bestand auf die Kapazität und speichert";
inline constexpr std::string_view kBackupsWhat =
    "zeigt die Sicherungen von DATEI, die neueste zuerst";
inline constexpr std::string_view kRestoreWhat =
    "holt die neueste Sicherung (oder SICHERUNG) zurück und zeigt DATEI";
inline constexpr std::string_view kPlacesWhat =
    "zeigt die Orte der Laufwerksliste im Fenster: Name und Ordner";

inline constexpr std::string_view kJsonWhat = "gibt das Ergebnis als JSON aus statt als Tabelle";
inline constexpr std::string_view kNoBackupWhat = "set und fill: speichert ohne Sicherung vorher";
inline constexpr std::string_view kAsTypedWhat =
    "set: liest jeden Text, wie das Fenster Getipptes liest, mit den Regeln";
inline constexpr std::string_view kYesWhat =
    "set mit --as-typed, fill: beantwortet die Frage, ob trotzdem gespeichert wird, mit Ja";
inline constexpr std::string_view kHelpWhat = "zeigt diese Hilfe";
inline constexpr std::string_view kVersionWhat = "zeigt die Version";
inline constexpr std::string_view kEndOfOptionsWhat =
    "jede Angabe danach ist DATEI, SICHERUNG oder FELD=ZAHL, auch eine mit -- vorn";

// %1: the largest value two bytes hold (kMaxValue).
inline constexpr std::string_view kFieldNote =
    "FELD ist \"Kapazität\" (oder \"Kapazitaet\") oder der Name einer Ware, etwa \"Stein\" "
    "oder \"Oel\",\nauch englisch (\"Capacity\", \"Stone\", \"Oil\").\nZAHL ist eine ganze Zahl "
    "von 0 bis %1; mit --as-typed ein Text, wie ihn "
    "das Fenster liest.\n";
inline constexpr std::string_view kExitNote =
    "Exit-Status: 0 erledigt; 2 DATEI ist nicht zu gebrauchen (der Grund steht auf der\n"
    "Fehlerausgabe, die Datei bleibt unverändert); 3 restore hat DATEI ersetzt, aber sie lädt\n"
    "nicht oder ist nicht bestätigt auf dem Datenträger, oder set oder fill hat gespeichert,\n"
    "aber der Datenträger hat es nicht bestätigt oder das Schreiben brach mittendrin ab;\n"
    "64 falscher Aufruf; 65 ein Wert passt nicht (nichts gespeichert); 74 die Ausgabe ließ\n"
    "sich nicht schreiben.\n";

// Usage errors: the option, the command, what was given.
inline constexpr std::string_view kUnknownOption = "unbekannte Option \"%1\"";
inline constexpr std::string_view kNoCommand = "kein Befehl angegeben";
inline constexpr std::string_view kUnknownCommand = "unbekannter Befehl \"%1\"";
inline constexpr std::string_view kTooMany = "%1: zu viele Angaben ab \"%2\"";
inline constexpr std::string_view kNoFile = "%1: DATEI fehlt";
// %3: the commands that take the option, "set und fill".
inline constexpr std::string_view kOnlyFor = "%1: %2 gilt nur für %3";
inline constexpr std::string_view kAnd = " und ";
// %3: the option it needs, "--as-typed".
inline constexpr std::string_view kOnlyWith = "%1: %2 gilt nur mit %3";
inline constexpr std::string_view kNoFields = "%1: kein FELD=ZAHL angegeben";
inline constexpr std::string_view kUnknownField = "unbekanntes Feld in \"%1\"";
// After an unknown field: the fields there are, in the player's language and order.
inline constexpr std::string_view kFieldsTaken = "Felder: %1";

// Values set cannot take: the field, the text or value, the capacity.
// %3: the largest value two bytes hold (kMaxValue).
inline constexpr std::string_view kNotANumber = "%1: \"%2\" ist keine ganze Zahl von 0 bis %3";
inline constexpr std::string_view kAboveCapacity = "%1: %2 liegt über der Kapazität%3";
// After the question a save would have asked.
inline constexpr std::string_view kAnsweredNo = "%1 Nein: nichts gespeichert.";
// The same question, answered by --yes.
inline constexpr std::string_view kAnsweredYes = "%1 Ja.";
inline constexpr std::string_view kOutputFailed = "die Ausgabe ließ sich nicht schreiben";

// The table.
inline constexpr std::string_view kFileRow = "Datei";
inline constexpr std::string_view kTitleRow = "Titel";
inline constexpr std::string_view kStatusRow = "Status";
inline constexpr std::string_view kBytes = "%1 Bytes";
// A date and time, in the order the language writes them: %1 the year, %2 the month, %3 the
// day, %4 the hour, %5 the minute, %6 the second, each with its leading zeros. One that cannot
// be misread in any country where the language is spoken: English "%1-%2-%3 %4:%5:%6".
inline constexpr std::string_view kDateTime = "%3.%2.%1 %4:%5:%6";

}  // namespace pelko::cli::text
