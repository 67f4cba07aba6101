// The About dialog driven offscreen: its layout and picture, Enter, Esc and Tab, modality over
// the main window, a fresh dialog at every opening, and its launcher button.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/files.h"
#ifndef _WIN32
#include "support/stand_in_program.h"
#endif
#include "ui/Form1.h"
#include "ui/frmAbout.h"
#include "window.h"

namespace pelko::testing {
namespace {

namespace fs = std::filesystem;

// The exact text that the launcher's message box must show in the AboutKeys cases.
const QString kNotAvailable =
    QStringLiteral("Systeminformationsprogramm zur Zeit nicht verfügbar.");

// Runs `open`, which must open a modal window, and hands that window to `inside` while it is
// up; `inside` must close it. Returns whether a modal window came up at all.
bool WhileModal(const std::function<void()>& open, const std::function<void(QWidget&)>& inside) {
    bool seen = false;
    QTimer watch;
    // The timer is started before open() so that its polling runs inside the event loop of the
    // modal window while open() blocks in it. If open() returns without running events, the timer
    // never fires and `seen` stays false.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopping the timer first means `inside` runs once, even when it opens windows of its
            // own or takes longer than one tick.
            watch.stop();
            seen = true;
            inside(*modal);
        }
    });
    watch.start(10);
    open();
    return seen;
}

// On Linux, points the launcher at a Wine prefix of our own (empty unless a test writes
// system.reg into it) and at a search path that holds a stand-in `wine`; restores both
// afterwards. (On Windows the launcher reads the real registry: registry_test covers it.)
class AboutTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef _WIN32
        fs::create_directory(prefix_);
        fs::create_directory(bin_);
        wine_ = std::make_unique<StandInProgram>(bin_, "wine");
        for (const char* name : {"WINEPREFIX", "PATH"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        ::setenv("WINEPREFIX", prefix_.c_str(), 1);
        ::setenv("PATH", bin_.c_str(), 1);
#endif
        dialog_ = std::make_unique<frmAbout>(nullptr);
        // Every expected geometry is twips divided by 15, which holds only at 96 dpi.
        ASSERT_EQ(dialog_->logicalDpiX(), 96) << "the pixels below are at 96 dpi";
    }
    void TearDown() override {
        // The dialog is destroyed before the environment is restored.
        dialog_.reset();
#ifndef _WIN32
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
#endif
    }

    template <typename T>
    T& control(const char* name) {
        return Control<T>(*dialog_, QString::fromLatin1(name));
    }
    // The dialog is made active and the test waits for it, so that focus checks and key presses
    // reach the dialog instead of another window.
    void showDialog() {
        dialog_->show();
        QApplication::setActiveWindow(dialog_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
    }

#ifndef _WIN32
    // Declared before prefix_ and bin_, which are initialised from it in declaration order.
    TempDir dir_;
    fs::path prefix_ = dir_.path() / "prefix";
    fs::path bin_ = dir_.path() / "bin";
    // Built in SetUp, because the FIFO can only be made once bin_ exists.
    std::unique_ptr<StandInProgram> wine_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
#endif
    std::unique_ptr<frmAbout> dialog_;
};

TEST_F(AboutTest, FixedDialogFrameAroundTheClientArea) {
    EXPECT_EQ(dialog_->windowTitle(), "About Pelko");
    // Worked example: 5655 / 15 = 377 and 3630 / 15 = 242.
    EXPECT_EQ(dialog_->size(), QSize(377, 242));  // 5655 x 3630 twips at 96 dpi
    EXPECT_EQ(dialog_->minimumSize(), dialog_->maximumSize()) << "the frame is not resizable";
    const Qt::WindowFlags flags = dialog_->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_TRUE(dialog_->isModal());
    const QImage icon = dialog_->windowIcon().pixmap(16, 16).toImage();
    ASSERT_FALSE(icon.isNull());
    // Every pixel of the 16 x 16 icon must be fully transparent.
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            ASSERT_EQ(icon.pixelColor(x, y).alpha(), 0) << "the dialog shows no icon";
        }
    }
}

TEST_F(AboutTest, ControlsStandWhereTheLayoutPutsThemWithTheirTexts) {
    struct Case {
        const char* name;
        QString text;
        QRect place;  // at 96 dpi: twips / 15
    };
    const Case cases[] = {
        {"cmdOK", "OK", QRect(283, 175, 84, 23)},
        {"cmdSysInfo", "&Systeminfo...", QRect(284, 205, 83, 23)},
        {"lblTitle", "Pelko - Savegame-Editor, 2000 von Tobrin", QRect(70, 16, 259, 32)},
        {"lblVersion", "Version " PELKO_VERSION, QRect(70, 52, 259, 15)},
        {"lblDescription", "", QRect(70, 75, 259, 78)},
        {"lblDisclaimer", "http://www.tobrin.example/", QRect(17, 176, 258, 55)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget& widget = control<QWidget>(c.name);
        EXPECT_EQ(widget.geometry(), c.place);
        // Buttons are checked for their text. Every other control is expected to be a QLabel,
        // because the cast below is not checked for null.
        if (auto* button = qobject_cast<QPushButton*>(&widget)) {
            EXPECT_EQ(button->text(), c.text);
        } else {
            EXPECT_EQ(qobject_cast<QLabel*>(&widget)->text(), c.text);
            EXPECT_EQ(widget.focusPolicy(), Qt::NoFocus) << "labels never take the focus";
        }
    }
}

TEST_F(AboutTest, LabelsInBlackAndTheStandardFontTheAddressUnderlined) {
    for (const char* name : {"lblTitle", "lblDescription", "lblDisclaimer"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(TextColour(control<QLabel>(name)), QColor(Qt::black));
    }
    for (const char* name : {"lblTitle", "lblVersion", "lblDisclaimer", "cmdOK"}) {
        SCOPED_TRACE(name);
        const QFont font = control<QWidget>(name).font();
        EXPECT_DOUBLE_EQ(font.pointSizeF(), 8.25);
        EXPECT_EQ(font.weight(), QFont::Normal);
        // Only the disclaimer is expected to be underlined.
        EXPECT_EQ(font.underline(), std::string(name) == "lblDisclaimer");
    }
    const QLabel& title = control<QLabel>("lblTitle");
    EXPECT_LE(QFontMetrics(title.font()).horizontalAdvance(title.text()), title.width())
        << "the title fits on one line";
}

TEST_F(AboutTest, PictureOf32By33PixelsIn24BitColourSizesItsBox) {
    QFile file(QStringLiteral(":/palmen.bmp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bmp = file.readAll();
    // At least 30 bytes, so that the two-byte bits-per-pixel field at offset 28 of the BMP header
    // is present. Only its low byte is compared.
    ASSERT_GE(bmp.size(), 30);
    EXPECT_EQ(bmp.mid(0, 2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(bmp[28]), 24) << "bits per pixel";

    const QLabel& picIcon = control<QLabel>("picIcon");
    const QPixmap picture = picIcon.pixmap();
    ASSERT_EQ(picture.size(), QSize(32, 33));
    // At 240, 240 twips, the picture plus a two-pixel frame on each side: 540 x 555 twips.
    EXPECT_EQ(picIcon.geometry(), QRect(16, 16, 36, 37));
    const QImage image = picture.toImage();
    const QColor sky = image.pixelColor(1, 1);
    EXPECT_TRUE(sky.red() < 100 && sky.green() > 180 && sky.blue() > 200) << "a cyan sky";
    const QColor sand = image.pixelColor(16, 28);
    EXPECT_TRUE(sand.red() > 180 && sand.green() > 150 && sand.blue() < 150) << "sand";
}

TEST_F(AboutTest, SeparatorIsAGreyLineAboveATwoPixelWhiteOne) {
    showDialog();
    const QImage image = dialog_->grab().toImage();
    // Saved to the artifact folder so that a failing run can be looked at.
    image.save(QStringLiteral(PELKO_ARTIFACT_DIR "/about.png"));
    // At 96 dpi: the grey line at 2430 twips, the white one at 2445, from 225 to 5450 twips.
    const int grey = 162;
    const int white = 163;
    const int left = 15;
    const int middle = 200;
    const int right = 363;
    for (const int x : {left, middle, right}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(image.pixelColor(x, grey), QColor(0x80, 0x80, 0x80));
    }
    // The white line is checked from one pixel right of the grey one's start, and over two rows:
    // 163 and 164.
    for (const int x : {left + 1, middle, right}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(image.pixelColor(x, white), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(x, white + 1), QColor(Qt::white));
    }
    const QColor background = dialog_->palette().color(QPalette::Window);
    EXPECT_EQ(image.pixelColor(left - 1, grey), background) << "left end";
    EXPECT_EQ(image.pixelColor(right + 1, white), background) << "right end";
    EXPECT_EQ(image.pixelColor(middle, grey - 1), background);
    EXPECT_EQ(image.pixelColor(middle, white + 2), background);
}

TEST_F(AboutTest, TabVisitsOkThenSysInfoThenThePicture) {
    showDialog();
    EXPECT_EQ(QApplication::focusWidget(), &control<QWidget>("cmdOK")) << "at opening";
    // The third Tab returns to cmdOK, so the order wraps around.
    for (const char* next : {"cmdSysInfo", "picIcon", "cmdOK"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), &control<QWidget>(next)) << next;
    }
    // A Tab stop a screen reader names by what it shows.
    QAccessibleInterface* picture =
        QAccessible::queryAccessibleInterface(&control<QWidget>("picIcon"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->text(QAccessible::Name), "Bild: zwei Palmen auf einer Insel");
}

struct KeyCase {
    const char* name;
    const char* focus;
    Qt::Key key;
    bool closes;
    // Here, launching means a modal message box came up.
    bool launches;  // the launcher runs; with no Wine prefix it shows its message
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class AboutKeys : public AboutTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AboutKeys, EnterPressesTheFocusedButtonOrOkAndEscClosesAlways) {
    const KeyCase& c = GetParam();
#ifdef _WIN32
    // Only the launching cases are skipped. The keys that close the dialog are still tested on
    // Windows.
    if (c.launches) {
        GTEST_SKIP() << "on Windows the launcher starts real programs: registry_test covers it";
    }
#endif
    showDialog();
    QWidget& focus = control<QWidget>(c.focus);
    focus.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &focus);
    QString message;
    QWidget* messageOwner = nullptr;
    // Keys that do not launch open no modal window, so WhileModal returns false for them. The box
    // is closed inside, so that keyClick can return.
    const bool launched =
        WhileModal([&] { QTest::keyClick(&focus, c.key); },
                   [&](QWidget& modal) {
                       auto* box = qobject_cast<QMessageBox*>(&modal);
                       ASSERT_NE(box, nullptr);
                       message = box->text();
                       messageOwner = box->parentWidget();
                       EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
                       EXPECT_EQ(box->windowTitle(), QApplication::applicationDisplayName());
                       EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
                       box->close();
                   });
    EXPECT_EQ(launched, c.launches);
    if (c.launches) {
        EXPECT_EQ(message, kNotAvailable);
        EXPECT_EQ(messageOwner, dialog_.get());
    }
    // The dialog is visible afterwards exactly when the key is not one that closes it.
    EXPECT_EQ(dialog_->isVisible(), !c.closes);
}

INSTANTIATE_TEST_SUITE_P(
    About, AboutKeys,
    ::testing::Values(KeyCase{"enter_on_ok", "cmdOK", Qt::Key_Return, true, false},
                      KeyCase{"keypad_enter_on_ok", "cmdOK", Qt::Key_Enter, true, false},
                      KeyCase{"enter_on_picture", "picIcon", Qt::Key_Return, true, false},
                      KeyCase{"enter_on_sysinfo", "cmdSysInfo", Qt::Key_Return, false, true},
                      KeyCase{"space_on_sysinfo", "cmdSysInfo", Qt::Key_Space, false, true},
                      KeyCase{"esc_on_ok", "cmdOK", Qt::Key_Escape, true, false},
                      KeyCase{"esc_on_sysinfo", "cmdSysInfo", Qt::Key_Escape, true, false},
                      KeyCase{"esc_on_picture", "picIcon", Qt::Key_Escape, true, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(AboutTest, CloseBoxClosesLikeOk) {
    showDialog();
    EXPECT_TRUE(dialog_->close());
    EXPECT_FALSE(dialog_->isVisible());
}

#ifndef _WIN32
TEST_F(AboutTest, SysInfoStartsThePathFromTheRegistryThroughWineAndStaysOpen) {
    std::ofstream(prefix_ / "system.reg")
        << "WINE REGISTRY Version 2\n\n[Software\\\\Microsoft\\\\Shared Tools\\\\MSInfo] 1\n"
        << "\"PATH\"=\"C:\\\\windows\\\\system32\\\\msinfo32.exe\"\n";
    showDialog();
    const bool message =
        WhileModal([&] { QTest::mouseClick(&control<QWidget>("cmdSysInfo"), Qt::LeftButton); },
                   [](QWidget& modal) { modal.close(); });
    EXPECT_FALSE(message);
    EXPECT_EQ(wine_->record(),
              (std::vector<std::string>{prefix_.string(), "C:\\windows\\system32\\msinfo32.exe"}));
    EXPECT_TRUE(dialog_->isVisible());
}
#endif

TEST(AboutFromTheMainWindow, OpensModallyOverItAndIsBuiltAfreshAtEveryOpening) {
    Form1 form;
    form.show();
    // Two openings: the second one must find an empty description again, even though the first
    // changed it, which shows a new dialog was built.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        QPointer<QWidget> opened;
        const bool seen = WhileModal(
            [&] { Choose(form, "about"); },
            [&](QWidget& modal) {
                opened = &modal;
                EXPECT_NE(qobject_cast<frmAbout*>(&modal), nullptr);
                EXPECT_EQ(modal.parentWidget(), &form);
                EXPECT_EQ(modal.windowModality(), Qt::ApplicationModal);
                auto& description = Control<QLabel>(modal, QStringLiteral("lblDescription"));
                EXPECT_EQ(description.text(), "") << "left over from an earlier opening";
                description.setText(QStringLiteral("changed while open"));
                QTest::mouseClick(&Control<QPushButton>(modal, QStringLiteral("cmdOK")),
                                  Qt::LeftButton);
            });
        ASSERT_TRUE(seen);
        // A null QPointer means the dialog closed with OK was deleted, not just hidden.
        EXPECT_TRUE(opened.isNull()) << "the closed dialog is discarded";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

}  // namespace
}  // namespace pelko::testing
