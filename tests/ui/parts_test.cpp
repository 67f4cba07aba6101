// The small parts the window is built from: twips to pixels, colour values, the typing limit,
// where the settings are kept.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "core/editor_view.h"
#include "ui/colours.h"
#include "ui/settings.h"
#include "ui/twips.h"
#include "ui/typing_limit.h"

namespace pelko::testing {
namespace {

TEST(TwipScaling, KeepsProportionsAtEveryResolution) {
    const struct {
        int dpi;
        int twips;
        int pixels;
    } cases[] = {
        {96, 15, 1},      {96, 1440, 96}, {96, 7425, 495}, {96, 3576, 238},
        {120, 1455, 121}, {144, 855, 86}, {192, 15, 2},    {192, 7425, 990},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TwipScale(c.dpi).pixels(c.twips), c.pixels) << c.dpi << " dpi, " << c.twips;
    }
    EXPECT_EQ(TwipScale(192).rect({360, 480, 1455, 255}), QRect(48, 64, 194, 34));
    EXPECT_EQ(TwipScale(96).size({160, 120}), QSize(160, 120));
    EXPECT_EQ(TwipScale(144).size({160, 120}), QSize(240, 180));
}

TEST(ColourValues, ReadsBgrValuesAndSystemColours) {
    QPalette system;
    system.setColor(QPalette::ButtonText, QColor(1, 2, 3));
    system.setColor(QPalette::Text, QColor(4, 5, 6));
    const struct {
        std::uint32_t value;
        QColor colour;
    } cases[] = {
        {kRed, QColor(255, 0, 0)},           {0x00FF0000, QColor(0, 0, 255)},
        {0x00C0FFC0, QColor(192, 255, 192)}, {0x00400000, QColor(0, 0, 64)},
        {0x0080C0FF, QColor(255, 192, 128)}, {kButtonText, QColor(1, 2, 3)},
        {0x80000008, QColor(4, 5, 6)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColourOf(c.value, system), c.colour) << std::hex << c.value;
    }
}

struct LimitCase {
    const char* name;
    QString before;
    std::function<void(QLineEdit&)> keys;
    QString after;
};

TEST(TypingLimits, LimitsTypingButNeverWhatTheProgramWrites) {
    const LimitCase cases[] = {
        {"typing stops at six", "",
         [](QLineEdit& e) { QTest::keyClicks(&e, QStringLiteral("1234567")); }, "123456"},
        {"typing in the middle of a full field", "123456",
         [](QLineEdit& e) {
             e.setCursorPosition(2);
             QTest::keyClicks(&e, QStringLiteral("9"));
         },
         "123456"},
        {"a paste is cut to fit", "123", [](QLineEdit& e) { e.insert(QStringLiteral("45678")); },
         "123456"},
        {"a long program text takes no more", " 1.5E+300",
         [](QLineEdit& e) { QTest::keyClicks(&e, QStringLiteral("1")); }, " 1.5E+300"},
        {"a long program text can be shortened", " 1.5E+300",
         [](QLineEdit& e) { QTest::keyClick(&e, Qt::Key_Backspace); }, " 1.5E+30"},
        {"replacing a selection", "123456",
         [](QLineEdit& e) {
             e.selectAll();
             QTest::keyClicks(&e, QStringLiteral("77"));
         },
         "77"},
    };
    for (const LimitCase& c : cases) {
        QLineEdit edit;
        TypingLimit& limit = *new TypingLimit(edit);
        limit.setLimit(6);
        limit.write(c.before);
        ASSERT_EQ(edit.text(), c.before) << c.name;
        c.keys(edit);
        EXPECT_EQ(edit.text(), c.after) << c.name;
    }
}

// A copy with "portable" or "pelko.ini" beside its program keeps its settings in that
// pelko.ini, and nothing in the system's place; any other copy keeps them in the system's.
// (The system's are only compared, never written: on Windows they are the registry's, which
// the window's tests running beside this one use.)
TEST(Settings, BesideAPortableProgramInPelkoIni) {
    const struct {
        const char* name;
        const char* marker;  // the file beside the program; nullptr: none
        bool portable;
    } kCases[] = {
        {"installed", nullptr, false},
        {"portable_marker", "portable", true},
        {"ini_file", "pelko.ini", true},
        {"something_else", "pelko.txt", false},
    };
    const QSettings system(QStringLiteral("pelko"), QStringLiteral("pelko"));
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir program;
        const QDir folder(program.path());
        if (c.marker != nullptr) {
            QFile marker(folder.filePath(QString::fromLatin1(c.marker)));
            ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        }
        QSettings settings = SettingsBeside(program.path());
        if (!c.portable) {
            EXPECT_EQ(settings.format(), QSettings::NativeFormat);
            EXPECT_EQ(settings.fileName(), system.fileName());
            continue;
        }
        EXPECT_EQ(settings.format(), QSettings::IniFormat);
        EXPECT_EQ(QFileInfo(settings.fileName()), QFileInfo(folder.filePath("pelko.ini")));
        const QString before = system.value(kLastFolder).toString();
        settings.setValue(kLastFolder, QStringLiteral("/spiele"));
        settings.sync();
        EXPECT_EQ(settings.status(), QSettings::NoError);
        const QSettings ini(folder.filePath(QStringLiteral("pelko.ini")), QSettings::IniFormat);
        EXPECT_EQ(ini.value(kLastFolder).toString(), "/spiele");
        EXPECT_EQ(SettingsBeside(program.path()).value(kLastFolder).toString(), "/spiele");
        EXPECT_EQ(system.value(kLastFolder).toString(), before) << "the system's untouched";
    }
}

}  // namespace
}  // namespace pelko::testing
