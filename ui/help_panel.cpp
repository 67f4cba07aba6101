#include "ui/help_panel.h"

#include <array>
#include <string_view>

#include "ui/layout.h"

namespace pelko {
namespace {

constexpr std::string_view kBreak = "\r\n";

struct Fragment {
    std::string_view text;
    int breaks;  // line breaks after it
};

// Fragments that end without a blank run straight into the next one.
constexpr std::array<Fragment, 18> kFragments{{
    {"Danke, dass du meinen Savegame-Editor für das Aufbauspiel Cultures     -(C) 2000 "
     "Funatics Dev. GmbH- einsetzt.",
     2},
    {"Zunächst musst du ein gespeichertes Spiel laden. Du findest die Spielstände ", 0},
    {" in deinem Save-Verzeichnis von Cultures. Das Programm analysiert jetzt ", 0},
    {"das gespeicherte Spiel. Dieser Vorgang benötigt je nach Spielstandsgröße ca. 5 - 30 "
     "Sekunden.",
     1},
    {"In das Feld Kapazität deines Hauptlagers kannst du maximal einen Wert von 65535 "
     "eintragen. ",
     0},
    {"Die übrigen Werte dürfen maximal so groß sein wie der Kapazitätswert deines ", 0},
    {"Hauptlagers.", 2},
    {"Immer wenn du einen Lagertwert änderst, prüft das Programm, ob du dich an ", 1},
    {"die oben genannten Regeln gehalten hast. Wenn du ungültige Werte eingibst, ändert das ", 0},
    {" Programm automatisch einen ungültigen Wert auf eine gültige Größe.", 2},
    {"Es gibt in Cultures einen Bonuslevel, in dem die Entwickler des Programmes vorkommen.", 0},
    {" In diesem Level gibt es kein Hauptlager, was von meinem Programm nicht erkannt wird.", 0},
    {" Ändert man jetzt die Werte, kann es zu einem Programmabsturz beim Spielen von ", 0},
    {"Cultures kommen. Sicherheitshalber solltest du dir immer vor dem Ändern eines "
     "Spielstandes",
     0},
    {" eine Sicherheitskopie deines Spielstandes anlegen.", 2},
    {"Dieses Hilfefenster kannst du auch aufrufen, indem du auf den Baum klickst.", 2},
    {"Viel Spaß beim Schummeln wünscht dir - Tobrin -.", 2},
    {"Zum Schließen dieser Kurzhilfe, bitte mit der Maustaste in dieses Hilfefenster klicken.", 0},
}};

}  // namespace

std::string HelpText() {
    std::string text;
    for (const Fragment& fragment : kFragments) {
        text += fragment.text;
        for (int i = 0; i < fragment.breaks; ++i) {
            text += kBreak;
        }
    }
    return text;
}

void ShowHelp(QPlainTextEdit& panel, const TwipScale& scale) {
    panel.setGeometry(scale.rect(layout::kHelpPanel));
    panel.setPlainText(QString::fromStdString(HelpText()));
    panel.setVisible(true);
}

}  // namespace pelko
