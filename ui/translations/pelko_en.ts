<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Pelko</name>
    <message>
        <source>Danke, dass du meinen Savegame-Editor für das Aufbauspiel Cultures     -(C) 2000 Funatics Dev. GmbH- einsetzt.</source>
        <translation>Thank you for using my savegame editor for the building game Cultures (© 2000 Funatics Development GmbH).</translation>
    </message>
    <message>
        <source>Zunächst musst du ein gespeichertes Spiel laden. Du findest die Spielstände  in deinem Save-Verzeichnis von Cultures. Das Programm analysiert jetzt das gespeicherte Spiel. Dieser Vorgang benötigt je nach Spielstandsgröße ca. 5 - 30 Sekunden.</source>
        <translation>First load a saved game. You will find your savegames in the Save folder of Cultures. The program then analyses the saved game, which takes about 5 to 30 seconds, depending on its size.</translation>
    </message>
    <message>
        <source>In das Feld Kapazität deines Hauptlagers kannst du maximal einen Wert von 65535 eintragen. Die übrigen Werte dürfen maximal so groß sein wie der Kapazitätswert deines Hauptlagers.</source>
        <translation>You can enter a value of up to 65535 in the capacity field of your main storehouse. None of the other values may be larger than the capacity of your main storehouse.</translation>
    </message>
    <message>
        <source>Immer wenn du einen Lagertwert änderst, prüft das Programm, ob du dich an </source>
        <translation>Whenever you change a stock value, the program checks it against the rules above.</translation>
    </message>
    <message>
        <source>die oben genannten Regeln gehalten hast. Wenn du ungültige Werte eingibst, ändert das  Programm automatisch einen ungültigen Wert auf eine gültige Größe.</source>
        <translation>If you enter a value that breaks them, the program changes it to a valid one automatically.</translation>
    </message>
    <message>
        <source>Es gibt in Cultures einen Bonuslevel, in dem die Entwickler des Programmes vorkommen. In diesem Level gibt es kein Hauptlager, was von meinem Programm nicht erkannt wird. Ändert man jetzt die Werte, kann es zu einem Programmabsturz beim Spielen von Cultures kommen. Sicherheitshalber solltest du dir immer vor dem Ändern eines Spielstandes eine Sicherheitskopie deines Spielstandes anlegen.</source>
        <translation>Cultures has a bonus level in which the game&apos;s developers appear. That level has no main storehouse, but my program cannot tell. If you change the values there, Cultures may crash while you play. To be on the safe side, always make a copy of a savegame before you change it.</translation>
    </message>
    <message>
        <source>Dieses Hilfefenster kannst du auch aufrufen, indem du auf den Baum klickst.</source>
        <translation>You can also open this help by clicking the tree.</translation>
    </message>
    <message>
        <source>Viel Spaß beim Schummeln wünscht dir - Tobrin -.</source>
        <translation>Happy cheating! - Tobrin -</translation>
    </message>
    <message>
        <source>Zum Schließen dieser Kurzhilfe, bitte mit der Maustaste in dieses Hilfefenster klicken.</source>
        <translation>To close this short help, press Escape or click into this window.</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Laden</source>
        <translation>&amp;Load</translation>
    </message>
    <message>
        <source>&amp;Speichern</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Sicherung &amp;zurückholen...</source>
        <translation>&amp;Restore backup...</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Bestand auf Kapazität setzen</source>
        <translation>Set stock to capacity</translation>
    </message>
    <message>
        <source>Änderungen speichern?</source>
        <translation>Save changes?</translation>
    </message>
    <message>
        <source>Geöffneter Spielstand</source>
        <translation>Current savegame</translation>
    </message>
    <message>
        <source>Laufwerk</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>Ordner</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Spielstände</source>
        <translation>Savegames</translation>
    </message>
    <message>
        <source>Kurzhilfe</source>
        <translation>Short help</translation>
    </message>
    <message>
        <source>Baum: zeigt die Kurzhilfe</source>
        <translation>Tree: shows the short help</translation>
    </message>
    <message>
        <source>Ebene %1</source>
        <translation>Level %1</translation>
    </message>
    <message>
        <source>Titel des Spielstands: %1</source>
        <translation>Savegame title: %1</translation>
    </message>
    <message>
        <source>Bild: zwei Palmen auf einer Insel</source>
        <translation>Picture: two palm trees on an island</translation>
    </message>
    <message>
        <source>Laufwerk nicht bereit: %1</source>
        <translation>Drive not ready: %1</translation>
    </message>
    <message>
        <source>Verzeichnis lässt sich nicht öffnen: %1</source>
        <translation>Cannot open the folder: %1</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Titel</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Anlass</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Unterschied (Sicherung → jetzt)</source>
        <translation>Difference (backup → now)</translation>
    </message>
    <message>
        <source>1 Wert anders</source>
        <translation>1 value differs</translation>
    </message>
    <message>
        <source>%1 Werte anders</source>
        <translation>%1 values differ</translation>
    </message>
    <message>
        <source>Ordner: %1</source>
        <translation>Folder: %1</translation>
    </message>
    <message>
        <source>&amp;Zurückholen</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>About Pelko</source>
        <translation>About Pelko</translation>
    </message>
    <message>
        <source>Pelko - Savegame-Editor, 2000 von Tobrin</source>
        <translation>Pelko - savegame editor by Tobrin, 2000</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>&amp;Systeminfo...</source>
        <translation>&amp;System Info...</translation>
    </message>
    <message>
        <source>Zuerst einen Spielstand in der Dateiliste auswählen (Datei &gt; Laden).</source>
        <translation>First select a savegame in the file list (File &gt; Load).</translation>
    </message>
    <message>
        <source>&amp;Neu laden</source>
        <translation>R&amp;eload</translation>
    </message>
    <message>
        <source>Das Spiel hat den Spielstand gespeichert. F5 lädt ihn neu, Ihre Änderungen bleiben.</source>
        <translation>The game has just saved this savegame. F5 reloads it and keeps your changes.</translation>
    </message>
    <message>
        <source>F5 lädt neu, Ihre Änderungen bleiben.</source>
        <translation>F5 reloads it and keeps your changes.</translation>
    </message>
    <message>
        <source>Behalten: %1. Noch nicht gespeichert!</source>
        <translation>Your changes were kept: %1. Not saved yet!</translation>
    </message>
</context>
</TS>
