// The window for a player who reads English: what the core says, the questions and their
// buttons (Qt's own), the help, the About dialog and the list of backups; the savegame's own
// words (its path, its title) as they are.

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "core/messages.h"
#include "ui/backup_dialog.h"
#include "ui/frmAbout.h"
#include "ui/help_panel.h"
#include "window.h"

namespace pelko::testing {
namespace {

class EnglishWindow : public SampleWindowTest {
protected:
    QString shown(const char* name) { return Control<QLabel>(*form, Name(name)).text(); }
    static QString Name(const char* name) { return QString::fromLatin1(name); }

    InLanguage english{"en"};
};

TEST_F(EnglishWindow, SaysWhatTheCoreSaysInEnglishAndKeepsTheSavegamesWords) {
    EXPECT_EQ(shown("Label4"), "unknown");
    EXPECT_EQ(Control<QLineEdit>(*form, Name("Text3")).text(), "No file open");
    load();  // the title stays the savegame's: "Grüne Insel"
    EXPECT_TRUE(shown("Label3").endsWith(" bytes read ( I have finished!)"))
        << shown("Label3").toStdString();
    EXPECT_EQ(Control<QLineEdit>(*form, Name("Text3")).text().toStdString(),
              std::filesystem::path(savegame).make_preferred().string());
}

// Each question and message in English, with Qt's English buttons.
TEST_F(EnglishWindow, AsksAndTellsInEnglish) {
    const struct {
        const char* name;
        bool loaded;
        std::function<void(Form1&)> open;
        QString title;
        QString text;
        QStringList buttons;
        QString answer;
    } kCases[] = {
        {"save with nothing open",
         false,
         [](Form1& f) { Choose(f, "speichern"); },
         "Attention",
         "No file open",
         {"OK"},
         "OK"},
        {"a capacity that cuts goods",
         true,
         [](Form1& f) {
             TypeInto(Control<QLineEdit>(f, QStringLiteral("Text2")), QStringLiteral("5"));
             Choose(f, "speichern");
         },
         "Pelko",
         "The capacity 5 cuts 21 goods. Save anyway?",
         {"&Yes", "&No"},
         "&No"},
        {"a capacity that cuts one good",
         true,
         [](Form1& f) {
             TypeInto(Control<QLineEdit>(f, QStringLiteral("Text2")), QStringLiteral("299"));
             Choose(f, "speichern");
         },
         "Pelko",
         "The capacity 299 cuts 1 good. Save anyway?",
         {"&Yes", "&No"},
         "&No"},
        {"edits that would be lost",
         true,
         [](Form1& f) {
             TypeInto(Quantity(f, 0), QStringLiteral("7"));
             Choose(f, "enden");
         },
         "Pelko",
         "Save changes?",
         {"&Yes", "&No", "Cancel"},
         "Cancel"},
        {"restore with nothing open",
         false,
         [](Form1& f) { Choose(f, "zurueckholen"); },
         "Attention",
         "No file open\nFirst pick a savegame in the file list (File > Load).",
         {"OK"},
         "OK"},
        {"no backup",
         true,
         [](Form1& f) { Choose(f, "zurueckholen"); },
         "Attention",
         "No backup there",
         {"OK"},
         "OK"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        form = std::make_unique<Form1>();
        if (c.loaded) {
            load();
        }
        const ModalSeen seen = AnswerBoxOpenedBy([&] { c.open(*form); }, Click(c.answer));
        EXPECT_TRUE(seen.seen);
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.text, c.text);
        EXPECT_EQ(seen.buttons, c.buttons);
    }
}

TEST_F(EnglishWindow, HelpAboutAndBackupsSpeakEnglish) {
    Choose(*form, "help");
    const QString help = Control<QPlainTextEdit>(*form, Name("Text4")).toPlainText();
    EXPECT_TRUE(help.startsWith("Thank you for using my savegame editor")) << help.toStdString();
    EXPECT_TRUE(help.endsWith("press Escape or click into this window.")) << help.toStdString();
    EXPECT_FALSE(help.contains("du ")) << "a German paragraph left in:\n" << help.toStdString();

    frmAbout about(form.get());
    EXPECT_EQ(about.windowTitle(), "About Pelko");
    EXPECT_EQ(Control<QLabel>(about, Name("lblTitle")).text(),
              "Pelko - savegame editor, 2000 by Tobrin");
    EXPECT_EQ(Control<QLabel>(about, Name("lblVersion")).text(), "Version " PELKO_VERSION);
    EXPECT_EQ(Control<QPushButton>(about, Name("cmdSysInfo")).text(), "&System Info...");

    Sicherung backup;
    backup.path = "/b/spiel_2026.sav";
    backup.title = "Grüne Insel";
    backup.anlass = Anlass::Zurueckholen;
    BackupDialog dialog({backup}, {"Wood 400 → 250"}, "/b", form.get());
    EXPECT_EQ(dialog.windowTitle(), "Restore backup");
    auto& list = Control<QTreeWidget>(dialog, QStringLiteral("Sicherungen"));
    QStringList headers;
    for (int i = 0; i < list.columnCount(); ++i) {
        headers << list.headerItem()->text(i);
    }
    EXPECT_EQ(headers,
              (QStringList{"Date", "Time", "Title", "Reason", "Difference (backup → now)"}));
    EXPECT_EQ(list.topLevelItem(0)->text(3), "before restoring");
    EXPECT_EQ(Control<QLabel>(dialog, QStringLiteral("Ordner")).text(), "Folder: /b");
    auto& buttons = Control<QDialogButtonBox>(dialog, QStringLiteral("Knoepfe"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), "&Restore");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), "Cancel");
}

}  // namespace
}  // namespace pelko::testing
