/*
 * Builds the About dialog: a fixed-size modal dialog whose controls are placed from twip positions
 * in about_layout and turned into pixels by scale_. The constructor makes the buttons, then the
 * picture, then the labels, and only then links them in the Tab order OK, system info, picture.
 * paintEvent draws the separator lines over the dialog's normal background. OK, Escape and the
 * close box all end the dialog as accepted. The system info button starts sysinfo with a callback
 * that shows each of its texts in a message box.
 */
#include "ui/frmAbout.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <string_view>

#include "sysinfo/launcher.h"
#include "sysinfo/native_sysinfo.h"
#include "ui/about_layout.h"
#include "ui/colours.h"
#include "ui/fonts.h"
#include "ui/language.h"
#include "ui/texts.h"
#include "ui/widgets.h"

namespace pelko {
namespace {

using ui_text::Tr;
const QString kWebAddress = QStringLiteral("http://www.tobrin.example/");

// A fixed dialog frame: a title bar with the close box, no minimize or maximize box.
constexpr Qt::WindowFlags kFrame = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                   Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// The label is owned by the dialog through its Qt parent. Word wrap lets a long text flow onto
// further lines inside `place` instead of running past its right edge.
QLabel* MakeLabel(QWidget* dialog, const char* name, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, dialog);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

// Only WindowText is changed, in a copy of the label's palette, so every other role keeps what the
// label inherited.
void SetBlackText(QLabel& label) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
}

}  // namespace

// scale_ comes from the dialog's horizontal logical DPI, and every position below goes through it:
// at 96 dpi, 1440 twips become 96 pixels.
frmAbout::frmAbout(QWidget* owner) : QDialog(owner, kFrame), scale_(logicalDpiX()) {
    setWindowTitle(Tr(ui_text::kAboutCaption));
    setModal(true);
    // No icon of its own: an empty one keeps the application's icon off the title bar.
    QPixmap noIcon(16, 16);
    // A new QPixmap's content is undefined, so it is filled with transparent before it is used as
    // the icon.
    noIcon.fill(Qt::transparent);
    setWindowIcon(QIcon(noIcon));
    setFont(WindowFont(8.25, false));
    // Fixed to the client size from the layout, so together with the fixed-size frame hint the
    // player cannot resize the dialog.
    setFixedSize(scale_.pixels(about_layout::kClientWidth),
                 scale_.pixels(about_layout::kClientHeight));

    createButtons();
    createPicture();
    createLabels();
    // setTabOrder needs both widgets to exist, so this runs after every create step. The labels
    // take no focus and stay outside the chain.
    QWidget::setTabOrder(cmdOK, cmdSysInfo);
    QWidget::setTabOrder(cmdSysInfo, picIcon);
    // The dialog opens with OK focused, so Enter or Space closes it at once.
    cmdOK->setFocus();
}

void frmAbout::createButtons() {
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(scale_.rect(about_layout::kCmdOK));
    // As the default button, OK takes Enter anywhere in the dialog unless an auto-default button
    // has the focus.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    // While it has the focus, Enter presses it instead of cmdOK.
    cmdSysInfo = new QPushButton(Tr(ui_text::kSystemInfo), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setGeometry(scale_.rect(about_layout::kCmdSysInfo));
    cmdSysInfo->setAutoDefault(true);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

void frmAbout::createPicture() {
    // Loaded from the Qt resources. If it is missing, the pixmap is null with size 0, and the
    // label below gets only its frame.
    const QPixmap picture(QStringLiteral(":/palmen.bmp"));
    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picIcon->setLineWidth(about_layout::kPicIconFrame);
    picIcon->setPixmap(picture);
    picIcon->setFocusPolicy(Qt::StrongFocus);
    picIcon->setAccessibleName(Tr(ui_text::kPalmsName));  // a Tab stop says what it shows
    // The frame is counted on both sides. With a frame width of 2, a 32×32 picture gets a 36×36
    // label. The picture's own size is in pixels and is not scaled, unlike its corner.
    const int frame = 2 * about_layout::kPicIconFrame;
    picIcon->setGeometry(scale_.pixels(about_layout::kPicIconLeft),
                         scale_.pixels(about_layout::kPicIconTop), picture.width() + frame,
                         picture.height() + frame);
}

void frmAbout::createLabels() {
    lblTitle =
        MakeLabel(this, "lblTitle", Tr(ui_text::kAboutTitle), scale_.rect(about_layout::kLblTitle));
    SetBlackText(*lblTitle);
    lblVersion =
        MakeLabel(this, "lblVersion", Tr(ui_text::kVersion).arg(QStringLiteral(PELKO_VERSION)),
                  scale_.rect(about_layout::kLblVersion));
    lblDescription =
        MakeLabel(this, "lblDescription", QString(), scale_.rect(about_layout::kLblDescription));
    SetBlackText(*lblDescription);
    lblDisclaimer =
        MakeLabel(this, "lblDisclaimer", kWebAddress, scale_.rect(about_layout::kLblDisclaimer));
    SetBlackText(*lblDisclaimer);
    // This is the same window font the dialog uses, plus underline. Setting the label's own font
    // replaces the one it inherits.
    QFont underlined = WindowFont(8.25, false);
    underlined.setUnderline(true);
    lblDisclaimer->setFont(underlined);
}

// The default painting comes first, and the lines are drawn over it. The width right - left + 1
// counts both end points: x1 0 and x2 1440 at 96 dpi give 97 pixels. The thickness line.width is
// used as pixels, unscaled.
void frmAbout::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    for (const about_layout::Line& line : about_layout::kLine1) {
        const int left = scale_.pixels(line.x1);
        const int right = scale_.pixels(line.x2);
        painter.fillRect(left, scale_.pixels(line.y1), right - left + 1, line.width,
                         ColourOf(line.colour, palette()));
    }
}

void frmAbout::cmdOK_Click() {
    done(QDialog::Accepted);
}

// Escape and the close box come here, and they are routed through cmdOK_Click so the dialog always
// ends as Accepted.
void frmAbout::reject() {
    cmdOK_Click();
}

void frmAbout::cmdSysInfo_Click() {
    StartSysInfo();
}

// The callback looks the core's text up in the current catalogue, converts it from UTF-8 and shows
// it in a modal box parented to this dialog.
void frmAbout::StartSysInfo() {
    sysinfo::NativeSysInfo native;
    sysinfo::StartSysInfo(native.services([this](std::string_view text) {
        QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                        FromUtf8(CoreTexts()(text)), QMessageBox::Ok, this);
        box.exec();
    }));
}

}  // namespace pelko
