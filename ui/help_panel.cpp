/*
 * Builds the short help from a fixed table of German paragraphs and puts it into a text panel.
 * QT_TRANSLATE_NOOP only marks the strings for lupdate. HelpText translates each one when it is
 * called, through QCoreApplication::translate, under the same "Pelko" context. If the context in a
 * mark and in its call differ, the lookup finds nothing and the German text shows. ShowHelp places
 * the panel from the layout table, fills it and shows it.
 */
#include "ui/help_panel.h"

#include <QCoreApplication>
#include <array>
#include <string_view>

#include "ui/layout.h"

namespace pelko {
namespace {

// Every break is CR LF on every platform, as HelpText promises its callers.
constexpr std::string_view kBreak = "\r\n";

// A paragraph and the line breaks after it. Its pieces run straight into each other, blanks
// and all, as the help has always read.
struct Paragraph {
    // This German text is also the translation key, so changing one character of it loses its
    // translation in every language file.
    const char* text;
    // This is how many kBreak follow the paragraph: 2 leave an empty line, and 1 only starts a new
    // line. That is why entries 4 and 5, one sentence split in two, have 1 after the first half.
    int breaks;
};

// The size must equal the number of entries, since a missing one would be value-initialised with a
// null text and 0 breaks.
constexpr std::array<Paragraph, 8> kParagraphs{{
    {QT_TRANSLATE_NOOP("Pelko",
                       "Danke, dass du meinen Savegame-Editor für das Aufbauspiel Cultures     "
                       "-(C) 2000 Funatics Dev. GmbH- einsetzt."),
     2},
    {QT_TRANSLATE_NOOP("Pelko",
                       "Zunächst musst du ein gespeichertes Spiel laden. Du findest die "
                       "Spielstände  in deinem Save-Verzeichnis von Cultures. Das Programm "
                       "analysiert jetzt das gespeicherte Spiel. Dieser Vorgang benötigt je nach "
                       "Spielstandsgröße ca. 5 - 30 Sekunden."),
     1},
    {QT_TRANSLATE_NOOP("Pelko",
                       "In das Feld Kapazität deines Hauptlagers kannst du maximal einen Wert von "
                       "65535 eintragen. Die übrigen Werte dürfen maximal so groß sein wie der "
                       "Kapazitätswert deines Hauptlagers."),
     2},
    {QT_TRANSLATE_NOOP(
         "Pelko", "Immer wenn du einen Lagertwert änderst, prüft das Programm, ob du dich an "),
     1},
    {QT_TRANSLATE_NOOP("Pelko",
                       "die oben genannten Regeln gehalten hast. Wenn du ungültige Werte eingibst, "
                       "ändert das  Programm automatisch einen ungültigen Wert auf eine gültige "
                       "Größe."),
     2},
    {QT_TRANSLATE_NOOP("Pelko",
                       "Es gibt in Cultures einen Bonuslevel, in dem die Entwickler des Programmes "
                       "vorkommen. In diesem Level gibt es kein Hauptlager, was von meinem "
                       "Programm nicht erkannt wird. Ändert man jetzt die Werte, kann es zu einem "
                       "Programmabsturz beim Spielen von Cultures kommen. Sicherheitshalber "
                       "solltest du dir immer vor dem Ändern eines Spielstandes eine "
                       "Sicherheitskopie deines Spielstandes anlegen."),
     2},
    {QT_TRANSLATE_NOOP("Pelko",
                       "Dieses Hilfefenster kannst du auch aufrufen, indem du auf den Baum "
                       "klickst."),
     2},
    {QT_TRANSLATE_NOOP("Pelko", "Viel Spaß beim Schummeln wünscht dir - Tobrin -."), 2},
}};
// The last line says how to close the help, with no break after it.
constexpr const char* kClosing = QT_TRANSLATE_NOOP(
    "Pelko",
    "Zum Schließen dieser Kurzhilfe, bitte mit der Maustaste in dieses Hilfefenster klicken.");

}  // namespace

// The text is built in table order: first paragraph, "\r\n\r\n", second paragraph, "\r\n", and so
// on, ending with the closing line. toStdString yields UTF-8.
std::string HelpText() {
    std::string text;
    for (const Paragraph& paragraph : kParagraphs) {
        text += QCoreApplication::translate("Pelko", paragraph.text).toStdString();
        for (int i = 0; i < paragraph.breaks; ++i) {
            text += kBreak;
        }
    }
    // The closing line is appended after the loop, so the text ends without a break.
    return text + QCoreApplication::translate("Pelko", kClosing).toStdString();
}

// The text is rebuilt at every call, so a language chosen since the last opening shows the next
// time.
void ShowHelp(QPlainTextEdit& panel, const TwipScale& scale) {
    panel.setGeometry(scale.rect(layout::kHelpPanel));
    panel.setPlainText(QString::fromStdString(HelpText()));
    panel.setVisible(true);
}

}  // namespace pelko
