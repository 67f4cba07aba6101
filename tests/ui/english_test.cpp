// The window for a player who reads English: what the core says, the questions and their
// buttons (Qt's own), the help, the About dialog and the list of backups; the savegame's own
// words (its path, its title) as they are.

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "core/messages.h"
#include "core/native_file_layer.h"
#include "core/platform.h"
#include "editor/backup_store.h"
#include "ui/backup_dialog.h"
#include "ui/dates.h"
#include "ui/frmAbout.h"
#include "ui/help_panel.h"
#include "window.h"

namespace pelko::testing {
namespace {

// Fixture whose InLanguage member is built from "en" with the fixture object, so it exists before
// gtest calls SetUp and stays for the whole test.
class EnglishWindow : public SampleWindowTest {
protected:
    // Reads the text of the form's label with the given object name, as a short way to check what
    // the window shows.
    QString shown(const char* name) { return Control<QLabel>(*form, Name(name)).text(); }
    // Turns a plain Latin-1 literal into a QString object name, so the tests can pass ordinary C
    // strings.
    static QString Name(const char* name) { return QString::fromLatin1(name); }

    InLanguage english{"en"};
};

// The system's locale as Qt reports it, for as long as it lives; what it was before afterwards.
class InLocale {
public:
    // Sets Qt's default locale, which is what the window's date formatting sees as the system's.
    // before_ has already been default-constructed from the previous default by the time this body
    // runs, so it holds the locale to restore.
    explicit InLocale(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    // Not copyable, so only one guard restores the locale and the destructor does so exactly once.
    InLocale(const InLocale&) = delete;
    InLocale& operator=(const InLocale&) = delete;
    // Puts back the default locale that was in force when this guard was built, so one case's
    // locale never leaks into the next.
    ~InLocale() { QLocale::setDefault(before_); }

private:
    // A default-constructed QLocale is a copy of the default locale, here the one in force before
    // setDefault.
    QLocale before_;
};

// A date and a time as a German and an American write them, by hand.
QString GermanDate(const LocalTime& t) {
    // Day, month and year zero-padded to two, two and four digits: day 2 of month 1 gives "02.01."
    // followed by the four-digit year.
    return QString::asprintf("%02d.%02d.%04d", t.day, t.month, t.year);
}
QString GermanTime(const LocalTime& t) {
    // Twenty-four-hour clock, every field two digits: 17, 5, 9 gives "17:05:09".
    return QString::asprintf("%02d:%02d:%02d", t.hour, t.minute, t.second);
}
QString AmericanDate(const LocalTime& t) {
    // Month first, with day and month unpadded, so month 1 and day 2 give "1/2/" and then the
    // year.
    return QString::asprintf("%d/%d/%04d", t.month, t.day, t.year);
}
QString AmericanTime(const LocalTime& t) {
    // Twelve-hour clock, with hour 0 and hour 12 both shown as 12: 17 gives "5:… PM", 0 gives
    // "12:… AM" and 12 gives "12:… PM", since 12 is not below 12.
    return QString::asprintf("%d:%02d:%02d %s", t.hour % 12 == 0 ? 12 : t.hour % 12, t.minute,
                             t.second, t.hour < 12 ? "AM" : "PM");
}

// Dates in the window as the player's locale writes them, with the year in full and the
// seconds; German as the core writes them. A system that names no locale, or one of another
// language than the window's, gets the dates of the window's language, as the text around them.
TEST(Dates, AsThePlayersLocaleWritesThem) {
    // Each row gives the window's language, the system locale, a time and the date and clock
    // expected. The de/en_US and en/fr_FR rows show that a locale of another language falls back
    // to the window language's format, while en_GB keeps its day-first, 24-hour form.
    const struct {
        const char* language;
        const char* locale;
        LocalTime time;
        const char* date;
        const char* clock;
    } kCases[] = {
        {"de", "de_DE", {2026, 12, 13, 5, 12, 37}, "13.12.2026", "05:12:37"},
        {"de", "C", {2026, 12, 13, 5, 12, 37}, "13.12.2026", "05:12:37"},
        {"de", "de_AT", {2026, 1, 2, 17, 5, 9}, "02.01.2026", "17:05:09"},
        {"de", "en_US", {2026, 12, 13, 5, 12, 37}, "13.12.2026", "05:12:37"},
        {"en", "en_US", {2026, 12, 13, 5, 12, 37}, "12/13/2026", "5:12:37 AM"},
        {"en", "en_US", {2026, 1, 2, 17, 5, 9}, "1/2/2026", "5:05:09 PM"},
        {"en", "en_US", {2026, 1, 2, 0, 0, 0}, "1/2/2026", "12:00:00 AM"},
        {"en", "en_GB", {2026, 12, 13, 5, 12, 37}, "13/12/2026", "05:12:37"},
        {"en", "fr_FR", {2026, 12, 13, 5, 12, 37}, "12/13/2026", "5:12:37 AM"},
        {"en", "C", {2026, 12, 13, 5, 12, 37}, "12/13/2026", "5:12:37 AM"},
    };
    // Both guards live only inside one iteration, so each case starts again from the previous
    // language and locale.
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.locale);
        // The language is set before the locale and, being declared first, is undone after it.
        const InLanguage language(c.language);
        const InLocale locale(c.locale);
        EXPECT_EQ(ShownDate(c.time), QString::fromUtf8(c.date));
        EXPECT_EQ(ShownTime(c.time), QString::fromUtf8(c.clock));
    }
}

// One locale case for the window test: the formatters that write the expected date and time by
// hand, and the question and status templates they are put into.
struct DatesCase {
    const char* language;
    const char* locale;
    QString (*date)(const LocalTime&);
    QString (*time)(const LocalTime&);
    const char* question;  // %1: the date and time
    const char* restored;
};

// A backup put back from the window: its date in the list, in the question and in the status,
// each as the player's locale writes it, in American English as in German.
class DatesInTheWindow : public SampleWindowTest, public ::testing::WithParamInterface<DatesCase> {
protected:
    // Both guards are built from the test parameter when the fixture is constructed, so the window
    // made in SetUp already sees that language and locale.
    InLanguage language{GetParam().language};
    InLocale locale{GetParam().locale};
};

// The locale string names each instantiation; "de_DE" and "en_US" hold only letters and
// underscores, as gtest parameter names require.
INSTANTIATE_TEST_SUITE_P(
    Locales, DatesInTheWindow,
    ::testing::Values(
        DatesCase{"de", "de_DE", GermanDate, GermanTime,
                  "Die Sicherung vom %1 zurückholen? Der Spielstand wird durch sie ersetzt.",
                  "Sicherung vom %1 zurückgeholt."},
        DatesCase{"en", "en_US", AmericanDate, AmericanTime,
                  "Restore the backup from %1? It will replace the savegame.",
                  "Backup from %1 restored."}),
    [](const auto& test) { return std::string(test.param.locale); });

// Loads the sample, changes one quantity and saves, so that exactly one backup exists for the
// dialog to list.
TEST_P(DatesInTheWindow, InTheListTheQuestionAndTheStatus) {
    const DatesCase& c = GetParam();
    load();
    TypeInto(Quantity(*form, 3), QStringLiteral("7"));
    Choose(*form, "speichern");
    NativeFileLayer files;
    // The backup's own timestamp is read from disk, so the expected strings match whatever second
    // the save happened in.
    const auto backups = SicherungenVon(files, SicherungsOrdner(), savegame);
    ASSERT_TRUE(backups.has_value());
    ASSERT_EQ(backups->size(), 1u);
    const LocalTime made = LocalTimeOf(backups->front().timeMs);
    // Date and time are joined with a single space, the form the question and the status are both
    // expected to use.
    const QString when = c.date(made) + u' ' + c.time(made);

    QString question;
    // The first handler answers the backup list and the second answers the question that follows
    // it; the returned count shows both appeared.
    const int answered = AnswerModalsOf(
        [&] { Choose(*form, "zurueckholen"); },
        {[&](QWidget& dialog) {
             auto& list = Control<QTreeWidget>(dialog, QStringLiteral("Sicherungen"));
             ASSERT_EQ(list.topLevelItemCount(), 1);
             // The list shows date and time in separate columns, each in the locale's own format.
             EXPECT_EQ(list.topLevelItem(0)->text(0), c.date(made));
             EXPECT_EQ(list.topLevelItem(0)->text(1), c.time(made));
             QTest::mouseClick(Control<QDialogButtonBox>(dialog, QStringLiteral("Knoepfe"))
                                   .button(QDialogButtonBox::Ok),
                               Qt::LeftButton);
         },
         [&](QWidget& modal) {
             auto& box = dynamic_cast<QMessageBox&>(modal);
             question = box.text();
             QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
         }});
    EXPECT_EQ(answered, 2);
    // The date and time replace %1 in the case's template, so the whole sentence must match and
    // not only the date.
    EXPECT_EQ(question, QString::fromUtf8(c.question).arg(when));
    EXPECT_EQ(Control<QLabel>(*form, QStringLiteral("Label3")).text(),
              QString::fromUtf8(c.restored).arg(when));
}

TEST_F(EnglishWindow, SaysWhatTheCoreSaysInEnglishAndKeepsTheSavegamesWords) {
    // Label4 shows the savegame title and Text3 its path; before any load both hold the core's
    // English placeholders.
    EXPECT_EQ(shown("Label4"), "Unknown");
    EXPECT_EQ(Control<QLineEdit>(*form, Name("Text3")).text(), "No file open");
    load();  // the title stays the savegame's: "Grüne Insel"
    EXPECT_TRUE(shown("Label3").endsWith(" bytes read. Done!")) << shown("Label3").toStdString();
    // make_preferred gives the platform's own separators, so the field is expected to show the
    // path as the system writes it.
    EXPECT_EQ(Control<QLineEdit>(*form, Name("Text3")).text().toStdString(),
              std::filesystem::path(savegame).make_preferred().string());
}

// Each question and message in English, with Qt's English buttons.
TEST_F(EnglishWindow, AsksAndTellsInEnglish) {
    // loaded says whether the sample is loaded first, open does what raises the box, buttons lists
    // the expected button texts in order, and answer names the one clicked. An empty status skips
    // the check of Label3.
    const struct {
        const char* name;
        bool loaded;
        std::function<void(Form1&)> open;
        QString title;
        QString text;
        int icon;
        QStringList buttons;
        QString answer;
        QString status;  // afterwards
    } kCases[] = {
        {"save with nothing open",
         false,
         [](Form1& f) { Choose(f, "speichern"); },
         "Warning",
         "No file open",
         QMessageBox::Critical,
         {"OK"},
         "OK",
         ""},
        {"a capacity that cuts goods",
         true,
         [](Form1& f) {
             // Text2 holds the capacity; a low value cuts many goods at once, and 299 cuts a
             // single one, which the message words in the singular.
             TypeInto(Control<QLineEdit>(f, QStringLiteral("Text2")), QStringLiteral("5"));
             Choose(f, "speichern");
         },
         "Pelko",
         "A capacity of 5 will reduce 21 goods to 5. Save anyway?",
         QMessageBox::Question,
         {"&Yes", "&No"},
         "&No",
         "Not saved."},
        {"a capacity that cuts one good",
         true,
         [](Form1& f) {
             // With 299 only one good is above the capacity, so the sentence reads "1 good" and
             // not "1 goods".
             TypeInto(Control<QLineEdit>(f, QStringLiteral("Text2")), QStringLiteral("299"));
             Choose(f, "speichern");
         },
         "Pelko",
         "A capacity of 299 will reduce 1 good to 299. Save anyway?",
         QMessageBox::Question,
         {"&Yes", "&No"},
         "&No",
         "Not saved."},
        {"edits that would be lost",
         true,
         [](Form1& f) {
             // An edited quantity makes quitting ask whether to save; Cancel is clicked so the
             // window stays open for the next case.
             TypeInto(Quantity(f, 0), QStringLiteral("7"));
             Choose(f, "enden");
         },
         "Pelko",
         "Save changes?",
         QMessageBox::Question,
         {"&Yes", "&No", "Cancel"},
         "Cancel",
         ""},
        {"restore with nothing open",
         false,
         [](Form1& f) { Choose(f, "zurueckholen"); },
         "Warning",
         "No file open\nFirst select a savegame in the file list (File > Load).",
         QMessageBox::Critical,
         {"OK"},
         "OK",
         ""},
        // Nothing went wrong: there is only nothing to put back yet.
        {"no backup",
         true,
         [](Form1& f) { Choose(f, "zurueckholen"); },
         "Restore backup",
         "There is no backup of this savegame yet.",
         QMessageBox::Information,
         {"OK"},
         "OK",
         ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // A fresh form for every case, so edits and the loaded file from one case cannot change
        // the boxes of the next.
        form = std::make_unique<Form1>();
        if (c.loaded) {
            load();
        }
        // Records the box's title, text, icon and buttons, then clicks the button whose text
        // matches the case's answer.
        const ModalSeen seen = AnswerBoxOpenedBy([&] { c.open(*form); }, Click(c.answer));
        EXPECT_TRUE(seen.seen);
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.text, c.text);
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons, c.buttons);
        // Only the capacity cases leave a status to check: "Not saved." after answering No.
        if (!c.status.isEmpty()) {
            EXPECT_EQ(shown("Label3"), c.status);
        }
    }
}

TEST_F(EnglishWindow, HelpAboutAndBackupsSpeakEnglish) {
    Choose(*form, "help");
    const QString help = Control<QPlainTextEdit>(*form, Name("Text4")).toPlainText();
    EXPECT_TRUE(help.startsWith("Thank you for using my savegame editor")) << help.toStdString();
    EXPECT_TRUE(help.endsWith("press Escape or click into this window.")) << help.toStdString();
    // "du " appears only in German prose, so finding it means part of the help was left
    // untranslated.
    EXPECT_FALSE(help.contains("du ")) << "a German paragraph left in:\n" << help.toStdString();

    // Built with the form as parent but never shown; only its texts are checked.
    frmAbout about(form.get());
    EXPECT_EQ(about.windowTitle(), "About Pelko");
    EXPECT_EQ(Control<QLabel>(about, Name("lblTitle")).text(),
              "Pelko - savegame editor by Tobrin, 2000");
    // PELKO_VERSION is joined to the literal at compile time, so the macro must expand to a string
    // literal.
    EXPECT_EQ(Control<QLabel>(about, Name("lblVersion")).text(), "Version " PELKO_VERSION);
    EXPECT_EQ(Control<QPushButton>(about, Name("cmdSysInfo")).text(), "&System Info...");

    // Two rows: a backup made before a restore with a difference of two values, and a copy made
    // before saving that comes from another history and has no difference count.
    Sicherung backup;
    backup.path = "/b/spiel_2026.sav";
    backup.title = "Grüne Insel";
    backup.anlass = Anlass::Zurueckholen;
    Sicherung copiedIn = backup;
    copiedIn.anlass = Anlass::Speichern;
    copiedIn.kopiert = true;
    BackupDialog dialog({{backup, std::nullopt, "Wood 400 → 250, Stone 5 → 9", 2},
                         {copiedIn, std::nullopt, "", std::nullopt}},
                        "/b", form.get());
    EXPECT_EQ(dialog.windowTitle(), "Restore backup");
    auto& list = Control<QTreeWidget>(dialog, QStringLiteral("Sicherungen"));
    QStringList headers;
    for (int i = 0; i < list.columnCount(); ++i) {
        headers << list.headerItem()->text(i);
    }
    EXPECT_EQ(headers,
              (QStringList{"Date", "Time", "Title", "Reason", "Difference (backup → now)"}));
    EXPECT_EQ(list.topLevelItem(0)->text(3), "before restoring");
    EXPECT_EQ(list.topLevelItem(1)->text(3), "before saving, from another history");
    // The count 2 from the first row becomes the spoken text, while the difference text itself is
    // left for the description.
    EXPECT_EQ(list.topLevelItem(0)->data(4, Qt::AccessibleTextRole).toString(), "2 values differ");
    EXPECT_EQ(Control<QLabel>(dialog, QStringLiteral("Ordner")).text(), "Folder: /b");
    auto& buttons = Control<QDialogButtonBox>(dialog, QStringLiteral("Knoepfe"));
    // The OK button is renamed to the action it performs, while Cancel keeps Qt's own English
    // text.
    EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), "&Restore");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), "Cancel");
}

}  // namespace
}  // namespace pelko::testing
