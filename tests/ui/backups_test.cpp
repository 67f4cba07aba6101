// Putting a backup back from the window: the menu item, its list of backups, the question
// before the savegame is replaced, and the message boxes when there is nothing to put back.

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <memory>

#include "core/native_file_layer.h"
#include "editor/backup_store.h"
#include "support/files.h"
#include "ui/Form1.h"
#include "window.h"

namespace pelko::testing {
namespace {

QTreeWidget& BackupList(QWidget& dialog) {
    return Control<QTreeWidget>(dialog, QStringLiteral("Sicherungen"));
}

void Accept(QWidget& dialog) {
    QTest::mouseClick(
        Control<QDialogButtonBox>(dialog, QStringLiteral("Knoepfe")).button(QDialogButtonBox::Ok),
        Qt::LeftButton);
}

void Answer(QWidget& modal, QMessageBox::StandardButton button) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Sicherung zurückholen");
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), "&Ja");
    EXPECT_EQ(box->button(QMessageBox::No)->text(), "&Nein");
    QTest::mouseClick(box->button(button), Qt::LeftButton);
}

class RestoreFromWindow : public SampleWindowTest {
protected:
    void SetUp() override {
        SampleWindowTest::SetUp();
        form->show();
    }

    QLabel& status() { return Control<QLabel>(*form, QStringLiteral("Label3")); }

    void typeAndSave(int index, const QString& value) {
        TypeInto(Quantity(*form, index), value);
        Choose(*form, "speichern");
        ASSERT_EQ(status().text(), "Spielstand wurde gespeichert.");
    }

    std::vector<Sicherung> backups() {
        return SicherungenVon(files, SicherungsOrdner(), savegame).value();
    }

    NativeFileLayer files;
};

TEST_F(RestoreFromWindow, ItemSitsBetweenSaveAndQuitAndKeepsTheSaveMnemonic) {
    const auto items = Control<QMenu>(*form, QStringLiteral("datei")).actions();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[2]->objectName(), "speichern");
    EXPECT_EQ(items[3]->objectName(), "zurueckholen");
    EXPECT_EQ(items[3]->text(), "Sicherung &zurückholen...");
    EXPECT_EQ(items[4]->objectName(), "enden");

    // Alt+D, S: the keys a player uses to save.
    ASSERT_NO_FATAL_FAILURE(load());
    TypeInto(Quantity(*form, 3), QStringLiteral("7"));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Through the window system, as typed keys come: only there do mnemonics work.
    QTest::keyClick(form->windowHandle(), Qt::Key_D, Qt::AltModifier);
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "Alt+D opened no menu";
    QTest::keyClick(menu->windowHandle(), Qt::Key_S);
    EXPECT_EQ(status().text(), "Spielstand wurde gespeichert.");
}

TEST_F(RestoreFromWindow, SaysSoWhenNothingIsLoadedOrNothingIsBackedUp) {
    const ModalSeen nothingLoaded = CloseModalOpenedBy([&] { Choose(*form, "zurueckholen"); });
    EXPECT_EQ(nothingLoaded.text,
              "Keine Datei geöffnet\n"
              "Zuerst einen Spielstand in der Dateiliste auswählen (Datei > Laden).");
    EXPECT_EQ(nothingLoaded.title, "Achtung");
    EXPECT_EQ(nothingLoaded.icon, QMessageBox::Critical);

    ASSERT_NO_FATAL_FAILURE(load());
    const ModalSeen noBackup = CloseModalOpenedBy([&] { Choose(*form, "zurueckholen"); });
    // Nothing went wrong: there is only nothing to put back yet.
    EXPECT_EQ(noBackup.text, "Keine Sicherung vorhanden");
    EXPECT_EQ(noBackup.title, "Sicherung zurückholen");
    EXPECT_EQ(noBackup.icon, QMessageBox::Information);
    EXPECT_EQ(noBackup.parent, form.get());
}

TEST_F(RestoreFromWindow, SavedTwiceThenRestoredTheSavegameIsAsBeforeTheFirstSave) {
    const Bytes original = ReadBytes(savegame);
    ASSERT_NO_FATAL_FAILURE(load());
    const QString shownAtLoad = Quantity(*form, 3).text();
    const QString fifthAtLoad = Quantity(*form, 5).text().trimmed();
    ASSERT_NO_FATAL_FAILURE(typeAndSave(3, QStringLiteral("7")));
    ASSERT_NO_FATAL_FAILURE(typeAndSave(5, QStringLiteral("9")));
    ASSERT_EQ(backups().size(), 2u) << "one backup per save";
    const Bytes edited = ReadBytes(savegame);
    ASSERT_NE(edited, original);

    const int answered = AnswerModalsOf(
        [&] { Choose(*form, "zurueckholen"); },
        {[&](QWidget& dialog) {
             QTreeWidget& list = BackupList(dialog);
             ASSERT_EQ(list.topLevelItemCount(), 2);
             EXPECT_EQ(list.topLevelItem(1)->text(2), "Grüne Insel");
             EXPECT_EQ(list.topLevelItem(1)->text(3), "vor dem Speichern");
             // What each backup holds beside the savegame now: the second save changed one
             // good, the first another.
             EXPECT_EQ(list.topLevelItem(0)->text(4), "Eisenwerkzeug " + fifthAtLoad + " → 9");
             EXPECT_EQ(list.topLevelItem(1)->text(4), "Eisenerz " + shownAtLoad.trimmed() +
                                                          " → 7, Eisenwerkzeug " + fifthAtLoad +
                                                          " → 9");
             // A screen reader hears how many values differ, the differences as the
             // description.
             for (const auto& [row, spoken] :
                  {std::pair{0, "1 Wert anders"}, std::pair{1, "2 Werte anders"}}) {
                 const QTreeWidgetItem& item = *list.topLevelItem(row);
                 EXPECT_EQ(item.data(4, Qt::AccessibleTextRole).toString(), spoken);
                 EXPECT_EQ(item.data(4, Qt::AccessibleDescriptionRole).toString(), item.text(4));
             }
             EXPECT_TRUE(Control<QLabel>(dialog, QStringLiteral("Ordner"))
                             .text()
                             .endsWith(QString::fromStdString(SicherungsOrdner())));
             list.setCurrentItem(list.topLevelItem(1));
             Accept(dialog);
         },
         [](QWidget& box) { Answer(box, QMessageBox::Yes); }});
    EXPECT_EQ(answered, 2);

    EXPECT_EQ(ReadBytes(savegame), original);
    EXPECT_TRUE(status().text().startsWith("Sicherung vom ")) << status().text().toStdString();
    EXPECT_TRUE(status().text().endsWith(" zurückgeholt."));
    EXPECT_EQ(Quantity(*form, 3).text(), shownAtLoad);
    const auto after = backups();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(ReadBytes(after.front().path), edited) << "the newest holds what was put away";
    EXPECT_EQ(ReadBytes(after.back().path), original);
    EXPECT_EQ(OpenHandles(savegame), 1) << "loaded again, as a double-click would";
}

TEST_F(RestoreFromWindow, ListsNewestFirstAndChangesNothingWhenThePlayerSaysNo) {
    const Bytes original = ReadBytes(savegame);
    for (const char* value : {"7", "8", "9"}) {
        ASSERT_NO_FATAL_FAILURE(load());
        ASSERT_NO_FATAL_FAILURE(typeAndSave(3, QString::fromLatin1(value)));
    }
    ASSERT_EQ(backups().size(), 3u);
    const Bytes saved = ReadBytes(savegame);

    // Declined: nothing changes, no backup is made.
    AnswerModalsOf([&] { Choose(*form, "zurueckholen"); },
                   {[](QWidget& dialog) { Accept(dialog); },
                    [](QWidget& box) { Answer(box, QMessageBox::No); }});
    EXPECT_EQ(ReadBytes(savegame), saved);
    EXPECT_EQ(backups().size(), 3u);

    // The last row is the oldest backup: the savegame before the first of the three saves.
    AnswerModalsOf([&] { Choose(*form, "zurueckholen"); },
                   {[&](QWidget& dialog) {
                        QTreeWidget& list = BackupList(dialog);
                        QStringList headers;
                        for (int c = 0; c < list.columnCount(); ++c) {
                            headers << list.headerItem()->text(c);
                        }
                        EXPECT_EQ(headers, QStringList({"Datum", "Zeit", "Titel", "Anlass",
                                                        "Unterschied (Sicherung → jetzt)"}));
                        ASSERT_EQ(list.topLevelItemCount(), 3);
                        list.setCurrentItem(list.topLevelItem(2));
                        Accept(dialog);
                    },
                    [](QWidget& box) { Answer(box, QMessageBox::Yes); }});
    EXPECT_EQ(ReadBytes(savegame), original);
    EXPECT_EQ(backups().size(), 4u);
}

// A savegame the game broke no longer loads: that is when its backup matters most, so the
// window offers the backups of the savegame whose load was just refused.
TEST_F(RestoreFromWindow, PutsBackTheBackupOfASavegameThatNoLongerLoads) {
    const Bytes original = ReadBytes(savegame);
    ASSERT_NO_FATAL_FAILURE(load());
    ASSERT_NO_FATAL_FAILURE(typeAndSave(3, QStringLiteral("7")));
    WriteBytes(savegame, PatternBytes(original.size()));
    Choose(*form, "laden");
    DoubleClick(Control<QListWidget>(*form, QStringLiteral("File1")),
                QStringLiteral("beispiel.sav"));
    ASSERT_EQ(status().text(), "Kein Hauptlager gefunden. Nichts geladen.");

    const int answered = AnswerModalsOf([&] { Choose(*form, "zurueckholen"); },
                                        {[](QWidget& dialog) { Accept(dialog); },
                                         [](QWidget& box) { Answer(box, QMessageBox::Yes); }});
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(ReadBytes(savegame), original);
    EXPECT_EQ(Control<QLabel>(*form, QStringLiteral("Label4")).text(), "Grüne Insel");
    EXPECT_TRUE(status().text().endsWith(" zurückgeholt.")) << status().text().toStdString();
}

// Edits on screen would be lost once the restored savegame is shown: the window asks first,
// as before every other way of replacing what it shows, and before it lists the backups, so
// that the list shows what that save leaves.
TEST_F(RestoreFromWindow, AsksBeforeEditsOnScreenAreLost) {
    const struct {
        const char* name;
        const char* answer;
        bool restores;
    } kCases[] = {{"nein", "&Nein", true}, {"abbrechen", "Abbrechen", false}};  // leaves edits
    const Bytes original = ReadBytes(savegame);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(load());
        const QString shownAtLoad = Quantity(*form, 3).text();
        ASSERT_NO_FATAL_FAILURE(typeAndSave(3, QStringLiteral("7")));
        const Bytes saved = ReadBytes(savegame);
        TypeInto(Quantity(*form, 3), QStringLiteral("8"));
        QString asked;
        std::vector<std::function<void(QWidget&)>> answers{[&](QWidget& box) {
            auto& question = dynamic_cast<QMessageBox&>(box);
            asked = question.text();
            Click(QString::fromUtf8(c.answer))(question);
        }};
        if (c.restores) {
            answers.push_back([](QWidget& dialog) {
                // The oldest backup: the sample as it came.
                QTreeWidget& list = BackupList(dialog);
                list.setCurrentItem(list.topLevelItem(list.topLevelItemCount() - 1));
                Accept(dialog);
            });
            answers.push_back([](QWidget& box) { Answer(box, QMessageBox::Yes); });
        }
        const int answered = AnswerModalsOf([&] { Choose(*form, "zurueckholen"); }, answers);
        EXPECT_EQ(answered, c.restores ? 3 : 1);
        EXPECT_EQ(asked, "Änderungen speichern?");
        EXPECT_EQ(ReadBytes(savegame), c.restores ? original : saved);
        EXPECT_EQ(Quantity(*form, 3).text(), c.restores ? shownAtLoad : QStringLiteral(" 8"));
        // The caption's asterisk of unsaved edits goes with the restore, or stays with them.
        EXPECT_EQ(form->windowHandle()->title().endsWith(u'*'), !c.restores);
        WriteBytes(savegame, original);
    }
}

// Twenty-one backups, edits on screen, and "Ja" to saving them: that save makes a backup and
// prunes. The backup the player then picks, the second oldest in the list, is put back whole.
TEST_F(RestoreFromWindow, SavingFirstPrunesNoBackupThePlayerPicks) {
    ASSERT_NO_FATAL_FAILURE(load());
    for (int i = 0; i < kKeptBackups + 1; ++i) {
        ASSERT_NO_FATAL_FAILURE(typeAndSave(3, QString::number(10 + i)));
    }
    ASSERT_EQ(backups().size(), static_cast<std::size_t>(kKeptBackups + 1));
    TypeInto(Quantity(*form, 3), QStringLiteral("99"));
    Bytes picked;
    const int answered = AnswerModalsOf(
        [&] { Choose(*form, "zurueckholen"); },
        {[](QWidget& box) { Click(QStringLiteral("&Ja"))(dynamic_cast<QMessageBox&>(box)); },
         [&](QWidget& dialog) {
             QTreeWidget& list = BackupList(dialog);
             const auto listed = backups();
             ASSERT_EQ(list.topLevelItemCount(), static_cast<int>(listed.size()));
             const int row = list.topLevelItemCount() - 2;
             picked = ReadBytes(listed[static_cast<std::size_t>(row)].path);
             list.setCurrentItem(list.topLevelItem(row));
             Accept(dialog);
         },
         [](QWidget& box) { Answer(box, QMessageBox::Yes); }});
    EXPECT_EQ(answered, 3);
    ASSERT_FALSE(picked.empty());
    EXPECT_EQ(ReadBytes(savegame), picked);
    EXPECT_TRUE(status().text().endsWith(" zurückgeholt.")) << status().text().toStdString();
}

}  // namespace
}  // namespace pelko::testing
