// The main window's look in each language: where each control stands, its caption and whether
// it fits, the menus, the tab order, what a screen reader names each field, and the colours in
// a grabbed picture of the whole window.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <vector>

#include "core/goods.h"
#include "core/messages.h"
#include "support/english_goods.h"
#include "ui/Form1.h"
#include "ui/file_browser.h"
#include "ui/fonts.h"
#include "ui/language.h"
#include "window.h"

namespace pelko::testing {
namespace {

QString Name(const char* name) {
    return QString::fromLatin1(name);
}

class LayoutTest : public ::testing::TestWithParam<std::string_view> {
protected:
    void SetUp() override { ASSERT_EQ(form.logicalDpiX(), 96) << "the pixels below are at 96 dpi"; }

    bool english() const { return GetParam() == "en"; }
    // A status as the core sets it; the window shows it once the handling that set it returns
    // to the event loop.
    void showStatus(const Message& message) {
        form.setStatus(message);
        QCoreApplication::processEvents();
    }
    // The good at a place of the grid: the places follow the goods' names in the language.
    int goodAt(int place) const { return english() ? GoodAtEnglishPlace(place) : place; }
    // A control by name; "Label1(n)" and "Text1(n)" name the label and field at place n.
    QString placed(const char* name) const {
        const QString text = Name(name);
        for (const QString& array : {QStringLiteral("Label1("), QStringLiteral("Text1(")}) {
            if (text.startsWith(array)) {
                const int place = text.mid(array.size()).chopped(1).toInt();
                return array + QString::number(goodAt(place)) + QLatin1Char(')');
            }
        }
        return text;
    }
    QWidget& control(const char* name) { return Control<QWidget>(form, placed(name)); }

    InLanguage language{GetParam()};
    Form1 form;
};

INSTANTIATE_TEST_SUITE_P(Languages, LayoutTest, ::testing::Values("de", "en"),
                         [](const auto& test) { return std::string(test.param); });

struct Place {
    const char* name;
    QRect pixels;  // at 96 dpi: twips / 15
};

// Worked out by hand from the twips of the layout. Label1(n) and Text1(n): at place n.
const Place kPlaces[] = {
    {"Label1(0)", {24, 32, 97, 17}},    {"Text1(0)", {152, 32, 57, 19}},
    {"Label1(8)", {24, 240, 97, 17}},   {"Text1(8)", {152, 238, 57, 19}},
    {"Label1(13)", {24, 368, 97, 17}},  {"Text1(13)", {152, 368, 57, 19}},
    {"Label1(14)", {264, 24, 97, 17}},  {"Text1(14)", {392, 24, 57, 19}},
    {"Label1(26)", {264, 376, 97, 17}}, {"Text1(26)", {392, 368, 57, 19}},
    {"Label2", {24, 408, 97, 17}},      {"Text2", {152, 408, 81, 19}},
    {"Command2", {296, 416, 193, 33}},  {"Command1", {296, 456, 193, 33}},
    {"File1", {496, 16, 225, 58}},      {"Dir1", {496, 80, 225, 111}},
    {"Drive1", {496, 200, 81, 21}},     {"Label3", {496, 232, 289, 33}},
    {"Text4", {504, 272, 81, 57}},      {"Label4", {576, 352, 161, 17}},
    {"Picture1", {576, 368, 164, 124}}, {"Text3", {16, 512, 473, 19}},
};

TEST_P(LayoutTest, ControlsStandWhereTheyBelong) {
    for (const Place& place : kPlaces) {
        EXPECT_EQ(control(place.name).geometry(), place.pixels) << place.name;
    }
}

// Each good's label at its place in the language's order, and its own field beside it: typing
// beside "Wood" changes the wood.
TEST_P(LayoutTest, EachLabelStandsBesideItsGoodsField) {
    for (int place = 0; place < kGoodsCount; ++place) {
        const int good = goodAt(place);
        const std::string_view name = english()
                                          ? kEnglishGoods[static_cast<std::size_t>(place)].english
                                          : kGoods[static_cast<std::size_t>(place)].name;
        SCOPED_TRACE(std::string(name));
        auto& label = Control<QLabel>(form, QStringLiteral("Label1(%1)").arg(good));
        QLineEdit& field = Quantity(form, good);
        EXPECT_EQ(label.text(),
                  QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        EXPECT_EQ(label.buddy(), &field);
        // Beside it: right of the label, in the same row.
        EXPECT_GT(field.geometry().left(), label.geometry().right());
        EXPECT_LE(std::abs(field.geometry().center().y() - label.geometry().center().y()), 8);
    }
}

// What a screen reader says for each field and list: its caption, or what it is.
TEST_P(LayoutTest, EveryFieldHasTheNameAScreenReaderSays) {
    const auto spoken = [](QWidget& widget) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
        return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
    };
    for (int i = 0; i < kGoodsCount; ++i) {
        auto& label = Control<QLabel>(form, QStringLiteral("Label1(%1)").arg(i));
        EXPECT_EQ(spoken(Quantity(form, i)), label.text()) << i;
    }
    const struct {
        const char* control;
        const char* german;
        const char* english;
    } kNames[] = {
        {"Text2", "Kapazität", "Capacity"},
        {"Text3", "Geöffneter Spielstand", "Current savegame"},
        {"File1", "Spielstände", "Savegames"},
        {"Dir1", "Ordner", "Folder"},
        {"Drive1", "Laufwerk", "Drive"},
        {"Drive1Label", "Laufwerk", "Drive"},
        {"Text4", "Kurzhilfe", "Short help"},
    };
    for (const auto& name : kNames) {
        EXPECT_EQ(spoken(control(name.control)),
                  QString::fromUtf8(english() ? name.english : name.german))
            << name.control;
    }
}

TEST_P(LayoutTest, RestoredClientAreaLiesBelowTheMenuBar) {
    form.show();
    QWidget& client = *form.centralWidget();
    EXPECT_EQ(client.size(), QSize(495, 430));
    EXPECT_EQ(client.mapTo(&form, QPoint(0, 0)).y(), form.menuBar()->height());
    EXPECT_EQ(form.geometry().topLeft() + client.pos(), QPoint(95, 117));
}

TEST_P(LayoutTest, MaximizingMovesNothing) {
    std::vector<QRect> before;
    for (const Place& place : kPlaces) {
        before.push_back(control(place.name).geometry());
    }
    form.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(form.isMaximized());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(control(kPlaces[i].name).geometry(), before[i]) << kPlaces[i].name;
    }
}

TEST_P(LayoutTest, EveryCaptionFitsItsControl) {
    for (int i = 0; i < kGoodsCount; ++i) {
        auto& label = Control<QLabel>(form, QStringLiteral("Label1(%1)").arg(i));
        EXPECT_LE(label.sizeHint().width(), label.width()) << label.text().toStdString();
    }
    for (const char* name : {"Label2", "Label4"}) {
        auto& label = Control<QLabel>(form, Name(name));
        EXPECT_LE(label.sizeHint().width(), label.width()) << name;
    }
    for (const char* name : {"Command1", "Command2"}) {
        auto& button = Control<QPushButton>(form, Name(name));
        EXPECT_LE(button.sizeHint().width(), button.width()) << name;
    }
    auto& path = Control<QLineEdit>(form, Name("Text3"));
    for (const QString& text : {QString::fromUtf8(CoreTexts()(text::kNoFile)),
                                QStringLiteral("/home/spieler/.wine/drive_c/Program Files/"
                                               "Cultures/Save/Spielstand 12.sav")}) {
        path.setText(text);
        const int room = path.contentsRect().width() - path.textMargins().left() -
                         path.textMargins().right() - 4;  // the frame's inner padding
        EXPECT_LE(path.fontMetrics().horizontalAdvance(text), room) << text.toStdString();
    }
}

// Nothing of a text stands outside its label: no word wider than the label's room, no line
// below its height.
void ExpectWhole(const QLabel& label) {
    const QRect room = label.contentsRect();
    const QRect needed = label.fontMetrics().boundingRect(room, Qt::TextWordWrap, label.text());
    EXPECT_LE(needed.width(), room.width()) << label.text().toStdString();
    EXPECT_LE(label.heightForWidth(label.width()), label.height()) << label.text().toStdString();
}

// The help is read whole in its panel, which has no scroll bars; the closed drive list shows
// its entry whole or the part that tells it apart.
TEST_P(LayoutTest, TheHelpAndTheDriveListShowNoCutText) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Choose(form, "help");
    auto& help = Control<QPlainTextEdit>(form, Name("Text4"));
    QApplication::processEvents();
    EXPECT_EQ(help.verticalScrollBar()->maximum(), 0) << "the help runs below its panel";
    Choose(form, "laden");
    auto& drives = Control<DriveList>(form, Name("Drive1"));
    ASSERT_GE(drives.currentIndex(), 0);
    EXPECT_LE(drives.fontMetrics().horizontalAdvance(drives.closedText()), drives.labelRoom())
        << drives.closedText().toStdString();
}

// A backup folder deep in the home folder: the status shortens the folder in the middle and
// keeps the message whole in its two lines; a folder that fits stays whole.
TEST_P(LayoutTest, TheStatusShortensAFolderNotTheMessage) {
    auto& status = Control<QLabel>(form, Name("Label3"));
    const QRect laidOut = status.geometry();
    const std::string deep =
        "/home/spieler-mit-langem-namen/.local/share/pelko/Sicherungen/noch/tiefer/im/Baum/"
        "der/Ordner/Sicherungen";
    showStatus(Message(text::kNoBackupNotSaved, {PathArgument(deep)}));
    const QString shown = status.text();
    EXPECT_TRUE(shown.startsWith(english() ? "Cannot make a backup in /home/"
                                           : "Keine Sicherung möglich in /home/"))
        << shown.toStdString();
    EXPECT_TRUE(
        shown.endsWith(english() ? "/Sicherungen! Not saved." : "/Sicherungen! Nicht gespeichert."))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_EQ(status.geometry(), laidOut) << "two lines, where the window places it";
    ExpectWhole(status);
    const QString suffix = english() ? QStringLiteral("-en") : QString();
    EXPECT_TRUE(
        status.grab().save(QStringLiteral(PELKO_ARTIFACT_DIR "/status-folder%1.png").arg(suffix)));

    showStatus(Message(text::kNoBackupNotSaved, {PathArgument("/tmp/b")}));
    EXPECT_EQ(status.text(), english() ? "Cannot make a backup in /tmp/b! Not saved."
                                       : "Keine Sicherung möglich in /tmp/b! Nicht gespeichert.");
    EXPECT_EQ(status.geometry(), laidOut);
}

// The open help panel covers the start of the status label, as the window places them: the
// status moves right of the panel while it is open and is read whole there, a folder in it
// shortened to the narrower room; closed, it is where the window places it.
TEST_P(LayoutTest, TheOpenHelpLeavesTheStatusReadable) {
    auto& status = Control<QLabel>(form, Name("Label3"));
    auto& help = Control<QPlainTextEdit>(form, Name("Text4"));
    const QRect laidOut = status.geometry();
    showStatus(text::kSaved);
    EXPECT_EQ(status.contentsRect().left(), 0);

    Choose(form, "help");
    ASSERT_TRUE(help.geometry().intersects(laidOut)) << "the help no longer covers the status";
    EXPECT_GT(status.x() + status.contentsRect().left(), help.geometry().right());
    EXPECT_EQ(status.geometry().topLeft(), laidOut.topLeft());
    EXPECT_EQ(status.width(), laidOut.width());
    ExpectWhole(status);
    showStatus(Message(text::kNoBackupNotSaved,
                       {PathArgument("/home/spieler/.local/share/pelko/Sicherungen")}));
    EXPECT_TRUE(status.text().endsWith(english() ? "! Not saved." : "! Nicht gespeichert."))
        << status.text().toStdString();
    EXPECT_GT(status.x() + status.contentsRect().left(), help.geometry().right());
    ExpectWhole(status);
    form.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QString suffix = english() ? QStringLiteral("-en") : QString();
    EXPECT_TRUE(form.grab().save(
        QStringLiteral(PELKO_ARTIFACT_DIR "/form1-help-status%1.png").arg(suffix)));

    QTest::mouseClick(&control("Picture1"), Qt::LeftButton);
    ASSERT_TRUE(help.isHidden());
    EXPECT_EQ(status.contentsRect().left(), 0);
    EXPECT_EQ(status.geometry(), laidOut);
    EXPECT_EQ(status.text(), english() ? "Cannot make a backup in "
                                         "/home/spieler/.local/share/pelko/Sicherungen! Not saved."
                                       : "Keine Sicherung möglich in "
                                         "/home/spieler/.local/share/pelko/Sicherungen! Nicht "
                                         "gespeichert.");
}

TEST_P(LayoutTest, CaptionsAndFonts) {
    struct Caption {
        const char* name;
        const char* text;
        bool bold;
    };
    const std::vector<Caption> captions =
        english() ? std::vector<Caption>{{"Command1", "E&xit", false},
                                         {"Command2", "Set stock to capacity", false},
                                         {"Label2", "Capacity", true},
                                         {"Label1(0)", "Beer", true},
                                         {"Label1(15)", "Mushrooms", true},
                                         {"Label1(26)", "Wool", true}}
                  : std::vector<Caption>{{"Command1", "&Beenden", false},
                                         {"Command2", "Bestand auf Kapazität setzen", false},
                                         {"Label2", "Kapazität", true},
                                         {"Label1(0)", "Bier", true},
                                         {"Label1(15)", "Möbelstück", true},
                                         {"Label1(26)", "Öl", true}};
    // The caption stays the program's name, version and author in every language, as the
    // window system shows it.
    form.show();
    EXPECT_EQ(form.windowHandle()->title(), QStringLiteral("Pelko " PELKO_VERSION " by Tobrin"));
    for (const Caption& caption : captions) {
        QWidget& widget = control(caption.name);
        const QString text = qobject_cast<QLabel*>(&widget)
                                 ? qobject_cast<QLabel*>(&widget)->text()
                                 : qobject_cast<QAbstractButton*>(&widget)->text();
        EXPECT_EQ(text, QString::fromUtf8(caption.text)) << caption.name;
        EXPECT_EQ(widget.font().bold(), caption.bold) << caption.name;
        EXPECT_DOUBLE_EQ(widget.font().pointSizeF(), 8.25) << caption.name;
        // What is drawn, not only what was asked for: a face without a bold style draws the
        // bold captions regular.
        const QFontInfo drawn(widget.font());
        EXPECT_EQ(drawn.family(), SansSerifFace()) << caption.name;
        EXPECT_EQ(drawn.bold(), caption.bold) << caption.name;
    }
    EXPECT_FALSE(Quantity(form, 0).font().bold());
    EXPECT_DOUBLE_EQ(control("Text4").font().pointSizeF(), 9.75);
    EXPECT_TRUE(control("Text4").font().bold());
}

#ifdef _WIN32
// Under Wine the platform names an alias for the menus' font, which would be drawn with
// whatever face comes first, a serif one here.
TEST_P(LayoutTest, PlatformFontsAreDrawnInTheFaceTheyName) {
    for (const QWidget* widget : {static_cast<QWidget*>(form.menuBar()),
                                  static_cast<QWidget*>(form.menuBar()->actions()[0]->menu())}) {
        EXPECT_EQ(QFontInfo(widget->font()).family(), widget->font().family())
            << widget->metaObject()->className();
    }
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QApplication::font().family());
    EXPECT_EQ(QFontInfo(QApplication::font("QMessageBox")).family(),
              QApplication::font("QMessageBox").family());
}
#endif

TEST_P(LayoutTest, MenusHoldTheirItemsInOrder) {
    const QList<QAction*> menus = form.menuBar()->actions();
    ASSERT_EQ(menus.size(), 2);
    // Each item with the keys shown beside it, named as the player's keyboard names them.
    const std::vector<std::pair<QString, QStringList>> expected =
        english()
            ? std::vector<std::pair<QString, QStringList>>{{"&File",
                                                            {"&Load Ctrl+O", "R&eload F5",
                                                             "&Save Ctrl+S", "&Restore backup... ",
                                                             "E&xit "}},
                                                           {"&Info", {"&Help F1", "&About "}}}
            : std::vector<std::pair<QString, QStringList>>{
                  {"&Datei",
                   {"&Laden Strg+O", "&Neu laden F5", "&Speichern Strg+S",
                    "Sicherung &zurückholen... ", "&Beenden "}},
                  {"&Info", {"&Help F1", "&About "}}};
    for (std::size_t m = 0; m < expected.size(); ++m) {
        EXPECT_EQ(menus[static_cast<qsizetype>(m)]->text(), expected[m].first);
        QStringList items;
        for (const QAction* item : menus[static_cast<qsizetype>(m)]->menu()->actions()) {
            items << item->text() + " " + item->shortcut().toString(QKeySequence::NativeText);
            EXPECT_FALSE(item->isCheckable());
        }
        EXPECT_EQ(items, expected[m].second);
    }
}

// The names Tab visits, starting on "&Beenden", until it comes back there.
QStringList TabRound(Form1& form) {
    QStringList visited;
    QWidget* start = QApplication::focusWidget();
    QWidget* now = start;
    do {
        visited << (now ? now->objectName() : QStringLiteral("<none>"));
        QTest::keyClick(now, Qt::Key_Tab);
        now = QApplication::focusWidget();
    } while (now != start && visited.size() < 100 && now && form.isAncestorOf(now));
    return visited;
}

TEST_P(LayoutTest, TabVisitsTheControlsInTheirOrder) {
    // The fields at the places `from` to `to` of the grid.
    const auto Fields = [this](int from, int to) {
        QStringList names;
        for (int place = from; place <= to; ++place) {
            names << QuantityName(goodAt(place));
        }
        return names;
    };
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_EQ(QApplication::focusWidget(), &control("Command1"));

    const QStringList grid = QStringList{"Command1"} + Fields(0, 12) + Fields(14, 26) +
                             QStringList{"Command2"} + Fields(13, 13) + QStringList{"Text2"};
    EXPECT_EQ(TabRound(form), (grid + QStringList{"Picture1", "Text3"}));
    Choose(form, "laden");
    control("Command1").setFocus();
    EXPECT_EQ(TabRound(form), (grid + QStringList{"Drive1", "File1", "Dir1", "Picture1", "Text3"}));
}

// The colour of one pixel of a grabbed picture, at a control's point.
QColor PixelAt(const QImage& shot, QWidget& form, QWidget& control, QPoint point) {
    return shot.pixelColor(control.mapTo(&form, point));
}

TEST_P(LayoutTest, GrabbedWindowShowsTheColours) {
    form.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QImage shot = form.grab().toImage();
    const QString suffix = english() ? QStringLiteral("-en") : QString();
    ASSERT_TRUE(shot.save(QStringLiteral(PELKO_ARTIFACT_DIR "/form1%1.png").arg(suffix)));

    QWidget& client = *form.centralWidget();
    QLineEdit& field = Quantity(form, 0);
    EXPECT_EQ(PixelAt(shot, form, client, {4, 4}), QColor(255, 192, 128));
    EXPECT_EQ(PixelAt(shot, form, field, {field.width() - 6, field.height() / 2}),
              QColor(255, 224, 192));
    QWidget& capacityLabel = control("Label2");
    EXPECT_EQ(PixelAt(shot, form, capacityLabel, {2, 2}), QColor(224, 224, 224));
    // The tree picture's sky, inside its frame.
    QWidget& tree = control("Picture1");
    EXPECT_NE(PixelAt(shot, form, tree, {10, 4}), QColor(255, 192, 128));

    Choose(form, "help");
    const QImage help = form.grab().toImage();
    ASSERT_TRUE(help.save(QStringLiteral(PELKO_ARTIFACT_DIR "/form1-help%1.png").arg(suffix)));
    QWidget& panel = control("Text4");
    EXPECT_EQ(PixelAt(help, form, panel, {panel.width() - 6, panel.height() - 6}),
              QColor(192, 255, 192));
}

}  // namespace
}  // namespace pelko::testing
