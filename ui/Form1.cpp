#include "ui/Form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/messages.h"
#include "core/paths.h"
#include "editor/backup_list.h"
#include "editor/backup_store.h"
#include "editor/load.h"
#include "editor/restore.h"
#include "editor/save.h"
#include "editor/unsaved.h"
#include "rules/rules.h"
#include "ui/accessibility.h"
#include "ui/backup_dialog.h"
#include "ui/colours.h"
#include "ui/events.h"
#include "ui/file_browser.h"
#include "ui/fonts.h"
#include "ui/frmAbout.h"
#include "ui/help_panel.h"
#include "ui/language.h"
#include "ui/layout.h"
#include "ui/texts.h"
#include "ui/typing_limit.h"
#include "ui/widgets.h"

namespace pelko {
namespace {

using ui_text::Tr;

// The same in every language: the program's name, version and author. "[*]" is where Qt
// puts the asterisk of unsaved edits, as desktop programs show them, and nothing otherwise.
const QString kCaption = QStringLiteral("Pelko " PELKO_VERSION " by Tobrin[*]");
constexpr int kTimerInterval = 30000;

// The first local file among what is dragged; empty when there is none. Folders are not
// savegames; anything else is the loader's to judge, as with a double-click.
QString DraggedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) {
        return {};
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && !QFileInfo(url.toLocalFile()).isDir()) {
            return url.toLocalFile();
        }
    }
    return {};
}

}  // namespace

Form1::Form1() : scale_(logicalDpiX()) {
    InstallAccessibility();
    ReplaceMissingPlatformFaces();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kCaption);
    setWindowIcon(QIcon(QStringLiteral(":/pelko.ico")));
    SetColours(*this, QPalette::Window, Rgb(255, 192, 128), QPalette::WindowText, Rgb(0, 0, 255));
    setFont(WindowFont(8.25, true));
    client_ = new QWidget(this);
    setCentralWidget(client_);

    createMenus();
    createGoodsGrid();
    createCapacity();
    createButtons();
    createLabels();
    createBrowser();
    createPathField();
    createPicture();
    createHelpPanel();
    createTimer();
    createWatcher();
    setTabOrder();
    placeRestored();
    takeDrops();
    Form_Load();
}

Form1::~Form1() = default;

void Form1::createMenus() {
    // The menus are the system's, not the window's: its own colours and font, set as a whole
    // so that nothing of the window's shows through.
    QPalette systemPalette = QApplication::palette();
    systemPalette.setResolveMask(~QPalette::ResolveMask{0});
    menuBar()->setPalette(systemPalette);
    QFont systemFont = QApplication::font();
    systemFont.setResolveMask(QFont::AllPropertiesResolved);
    menuBar()->setFont(systemFont);
    const auto addMenu = [this](const char* name, const QString& caption) {
        QMenu* menu = menuBar()->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    const auto addItem = [this](QMenu* menu, const char* name, const QString& caption,
                                void (Form1::*handler)(), const QKeySequence& keys = {}) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        item->setShortcut(keys);
        connect(item, &QAction::triggered, this, handler);
    };
    QMenu* datei = addMenu("datei", Tr(ui_text::kFileMenu));
    addItem(datei, "laden", Tr(ui_text::kLoad), &Form1::laden_Click,
            QKeySequence(Qt::CTRL | Qt::Key_O));
    addItem(datei, "neuladen", Tr(ui_text::kReload), &Form1::neuladen_Click,
            QKeySequence(Qt::Key_F5));
    addItem(datei, "speichern", Tr(ui_text::kSave), &Form1::speichern_Click,
            QKeySequence(Qt::CTRL | Qt::Key_S));
    addItem(datei, "zurueckholen", Tr(ui_text::kRestore), &Form1::zurueckholen_Click);
    addItem(datei, "enden", Tr(ui_text::kExit), &Form1::enden_Click);
    QMenu* info = addMenu("info", Tr(ui_text::kInfoMenu));
    addItem(info, "help", Tr(ui_text::kHelp), &Form1::help_Click, QKeySequence(Qt::Key_F1));
    addItem(info, "about", Tr(ui_text::kAbout), &Form1::about_Click);
}

void Form1::createGoodsGrid() {
    const QFont regular = WindowFont(8.25, false);
    const Translator& tr = CoreTexts();
    // Each good keeps its index; its place in the grid is its name's in the language's order.
    const std::array<int, kGoodsCount> order = tr.goodsOrder();
    for (int place = 0; place < kGoodsCount; ++place) {
        const int i = order[static_cast<std::size_t>(place)];
        const layout::GoodsRow& row = layout::kGoodsGrid[static_cast<std::size_t>(place)];

        Label1[i] = new QLabel(FromUtf8(tr(kGoods[i].name)), client_);
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Label1[i]->setGeometry(scale_.rect(
            {row.labelLeft, row.labelTop, layout::kGoodsLabelWidth, layout::kGoodsLabelHeight}));
        Label1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SetTextColour(*Label1[i], Rgb(0, 0, 255));

        Text1[i] = new ValueEdit(QStringLiteral("Text1"), client_);
        Text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        Text1[i]->setGeometry(scale_.rect(
            {row.fieldLeft, row.fieldTop, layout::kQuantityWidth, layout::kQuantityHeight}));
        Text1[i]->setFont(regular);
        SetColours(*Text1[i], QPalette::Base, Rgb(255, 224, 192), QPalette::Text, Rgb(0, 0, 255));
        Text1[i]->setAccessibleName(Label1[i]->text());
        Label1[i]->setBuddy(Text1[i]);
        Text1Limit[i] = new TypingLimit(*Text1[i]);
        QuietUnlessFocused(*Text1[i]);
        quantityText_[i] = Text1[i]->text();
        connect(Text1[i], &QLineEdit::textChanged, this,
                [this, i](const QString& text) { quantityTextChanged(i, text); });
    }
}

void Form1::createCapacity() {
    Label2 = new QLabel(FromUtf8(CoreTexts()(text::kCapacity)), client_);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(scale_.rect(layout::kLabel2));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setAutoFillBackground(true);
    QPalette grey = Label2->palette();
    grey.setColor(QPalette::Window, Rgb(224, 224, 224));
    Label2->setPalette(grey);

    Text2 = new ValueEdit(client_);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(scale_.rect(layout::kText2));
    Text2->setAccessibleName(Label2->text());
    Label2->setBuddy(Text2);
    Text2Limit = new TypingLimit(*Text2);
    QuietUnlessFocused(*Text2);
    Text2Limit->setLimit(kTypingLimit);
    // The capacity runs no rules when it changes, but a save would write it. (Rewritten by the
    // rules, it is counted when their change handling ends.)
    connect(Text2, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text == capacityText_) {
            return;
        }
        capacityText_ = text;
        if (changeDepth_ == 0) {
            showUnsaved();
        }
    });
}

void Form1::createButtons() {
    const QFont regular = WindowFont(8.25, false);
    Command2 = new QPushButton(Tr(ui_text::kFillToCapacity), client_);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(scale_.rect(layout::kCommand2));
    Command2->setFont(regular);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);

    Command1 = new QPushButton(Tr(ui_text::kExit), client_);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(scale_.rect(layout::kCommand1));
    Command1->setFont(regular);
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
}

void Form1::createBrowser() {
    browser_ = new FileBrowser(*client_);
    browser_->File1->setGeometry(scale_.rect(layout::kFile1));
    browser_->Dir1->setGeometry(scale_.rect(layout::kDir1));
    browser_->Drive1->setGeometry(scale_.rect(layout::kDrive1));
    connect(browser_->File1, &QListWidget::itemDoubleClicked, this, &Form1::File1_dblClick);
    connect(browser_->File1, &FileList::enterPressed, this, &Form1::File1_dblClick);
    connect(browser_, &FileBrowser::unreadable, this, &Form1::reportUnreadable);
}

void Form1::rememberFolder() {
    const EditorState& s = editor_.state;
    if (s.Geladen) {
        browser_->rememberFolderOf(FromUtf8(s.SavDatei));
    }
}

void Form1::openSavegame(const QString& file) {
    if (!mayLoseChanges()) {
        return;
    }
    const QFileInfo info(QDir::cleanPath(QFileInfo(file).absoluteFilePath()));
    browser_->showSavegame(info.absolutePath(), info.fileName());
    pelko::OeffneSpielstand(editor_,
                            QDir::toNativeSeparators(info.absoluteFilePath()).toStdString());
    showResult();
    rememberFolder();
    showUnsaved();
    watchSavegame();
}

void Form1::dragEnterEvent(QDragEnterEvent* event) {
    if (!DraggedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void Form1::dropEvent(QDropEvent* event) {
    const QString file = DraggedFile(event->mimeData());
    if (file.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    openSavegame(file);
}

void Form1::createLabels() {
    Label3 = new StatusLabel(client_);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(scale_.rect(layout::kLabel3));
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label3->setWordWrap(true);
    SetTextColour(*Label3, Rgb(255, 0, 0));

    Label4 = new QLabel(client_);
    setTitle(text::kUnknownTitle);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(scale_.rect(layout::kLabel4));
    Label4->setAlignment(Qt::AlignCenter);
    SetTextColour(*Label4, Rgb(0, 0, 192));
}

void Form1::createPathField() {
    Text3 = new ValueEdit(client_);
    setPath(text::kNoFile);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setAccessibleName(Tr(ui_text::kPathName));
    Text3->setGeometry(scale_.rect(layout::kText3));
    // Greyed as a disabled field, but read-only: a screen reader reaches and reads it.
    Text3->setReadOnly(true);
    QuietUnlessFocused(*Text3);
    QPalette greyed = Text3->palette();
    for (const auto role : {QPalette::Text, QPalette::Base, QPalette::Window}) {
        const QColor disabled = greyed.color(QPalette::Disabled, role);
        greyed.setColor(QPalette::Active, role, disabled);
        greyed.setColor(QPalette::Inactive, role, disabled);
    }
    Text3->setPalette(greyed);
}

void Form1::createPicture() {
    QPixmap tree(QStringLiteral(":/baum.gif"));
    // Grown with the resolution like everything else, pixel for pixel at 96 dpi.
    const QSize shown = scale_.size(tree.size());
    if (shown != tree.size()) {
        tree = tree.scaled(shown, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    const int frame = layout::kPicture1Frame;
    Picture1 = new QLabel(client_);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setLineWidth(frame);
    Picture1->setPixmap(tree);
    Picture1->setGeometry(scale_.pixels(layout::kPicture1Left), scale_.pixels(layout::kPicture1Top),
                          tree.width() + 2 * frame, tree.height() + 2 * frame);
    Picture1->setFocusPolicy(Qt::TabFocus);
    Picture1->setAccessibleName(Tr(ui_text::kPictureName));
    OnClick(*Picture1, [this] { Picture1_Click(); });
    OnKeyClick(*Picture1, [this] { Picture1_Click(); });
}

void Form1::createHelpPanel() {
    Text4 = new QPlainTextEdit(QStringLiteral("Text4"), client_);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setAccessibleName(Tr(ui_text::kHelpName));
    Text4->setGeometry(scale_.rect(layout::kText4));
    Text4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text4->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text4->setFont(WindowFont(9.75, true));
    SetColours(*Text4, QPalette::Base, Rgb(192, 255, 192), QPalette::Text, Rgb(0, 0, 64));
    // Read, not written: the caret moves through the text for a screen reader, and Tab leaves.
    Text4->setReadOnly(true);
    Text4->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text4->setTabChangesFocus(true);
    // Filled as it is shown: heard as a whole when it gets the focus.
    QuietUnlessFocused(*Text4);
    Text4->setVisible(false);
    Text4->raise();
    OnClick(*Text4->viewport(), [this] { Text4_Click(); });
    // Shown, the panel covers the status label's start: the status moves right of it.
    OnShowOrHide(*Text4, [this] { fitStatus(false); });
    // Escape closes what lies on top: the help panel, else the file browser, which has no
    // button of its own to close it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (!Text4->isHidden()) {
            hideHelp();
        } else if (!browser_->File1->isHidden()) {
            setBrowserVisible(false);
        }
    });
}

void Form1::createTimer() {
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
}

void Form1::setTabOrder() {
    std::vector<std::pair<int, QWidget*>> order{
        {layout::kCommand1Tab, Command1},     {layout::kCommand2Tab, Command2},
        {layout::kText2Tab, Text2},           {layout::kDrive1Tab, browser_->Drive1},
        {layout::kFile1Tab, browser_->File1}, {layout::kDir1Tab, browser_->Dir1},
        {layout::kPicture1Tab, Picture1},     {layout::kText4Tab, Text4},
        {layout::kText3Tab, Text3},
    };
    // The fields in the grid's order, whichever good each place holds.
    const std::array<int, kGoodsCount> goods = CoreTexts().goodsOrder();
    for (std::size_t place = 0; place < goods.size(); ++place) {
        order.emplace_back(layout::kGoodsGrid[place].tabIndex, Text1[goods[place]]);
    }
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1].second, order[i].second);
    }
}

void Form1::takeDrops() {
    // A file dropped onto a text field would otherwise land there as its path, typed.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setAcceptDrops(false);
    }
    setAcceptDrops(true);
}

void Form1::placeRestored() {
    // The client area lies below the menu bar, which Qt counts as part of the window.
    const int menu = menuBar()->sizeHint().height();
    const QRect client = scale_.rect(layout::kClientArea);
    setGeometry(client.left(), client.top() - menu, client.width(), client.height() + menu);
}

// The handlers.

void Form1::Form_Load() {
    core::Form_Load(editor_);
    showResult();
    Timer1->setInterval(kTimerInterval);
    Timer1->start();
    Command1->setFocus();
}

void Form1::laden_Click() {
    // What the game wrote since the lists were read shows at the next "&Laden".
    browser_->refresh();
    core::laden_Click(editor_);
    showResult();
    // The keyboard goes where the player picks, on the savegame loaded last.
    const EditorState& s = editor_.state;
    browser_->focusFile(s.Geladen ? FromUtf8(s.SavDatei) : QString());
}

void Form1::speichern_Click() {
    const SaveOutcome outcome = editor::Speichern(editor_);
    if (outcome == SaveOutcome::Changed) {
        // The core's refusal, as pelko-cli says it too, and what only the window offers.
        ShowStatus(
            *this,
            Message(kOneAfterTheOther, {Nested(text::kChangedOnDisk),
                                        Nested(WindowMessage(Tr(ui_text::kReloadKeepsEdits)))}),
            kRed);
    }
    showResult();
    watchSavegame(outcome == SaveOutcome::Changed);
    showUnsaved();
}

// The savegame a backup would be put back for, with the one selected in the file browser, while
// it shows, as the player's pick.
std::optional<std::string> Form1::restoreTarget() const {
    const bool picked = browser_->Drive1->isVisible() && !browser_->fileName().isEmpty();
    return SpielstandZumZurueckholen(
        editor_, picked ? JoinPath(browserDirectory(), browserFileName()) : std::string());
}

void Form1::zurueckholen_Click() {
    const auto target = restoreTarget();
    if (!target) {
        // The box "Keine Datei geöffnet" of the core, and below it where a savegame is picked.
        const Translator& tr = CoreTexts();
        QMessageBox box(QMessageBox::Critical, FromUtf8(tr(text::kAttention)),
                        FromUtf8(tr(text::kNoFile)) + u'\n' + Tr(ui_text::kPickSavegameFirst),
                        QMessageBox::Ok, this);
        box.exec();
        return;
    }
    // The edits on screen are lost once the restored savegame is shown. Saved (or not) before
    // the list is shown, so that the list shows what exists and no backup the player then picks
    // is pruned by that save.
    if (!mayLoseChanges()) {
        return;
    }
    const std::string folder = editor_.backupFolder();
    NativeFileLayer reader;  // the editor's own keeps the savegame shown open
    auto rows = Sicherungsliste(reader, files_, folder, *target, CoreTexts());
    if (!rows) {
        messageBox(OrdnerFehlt(folder), text::kAttention, kCritical);
        return;
    }
    if (rows->empty()) {
        // Nothing went wrong: there is only nothing to put back yet.
        messageBox(text::kNoBackup, text::kRestoreTitle, kInformation);
        return;
    }
    BackupDialog dialog(std::move(*rows), folder, this);
    const auto chosen = dialog.choose();
    if (!chosen) {
        return;
    }
    if (ask(Message(text::kRestoreQuestion, {MomentArgument(chosen->sicherung.timeMs)}),
            text::kRestoreTitle)) {
        HoleSicherungZurueck(editor_, *target, chosen->sicherung);
        showResult();
        showUnsaved();
        watchSavegame();
    }
}

void Form1::enden_Click() {
    close();
}

void Form1::closeEvent(QCloseEvent* event) {
    if (!mayLoseChanges()) {
        event->ignore();
        return;
    }
    editor_.savegame.closeAll();
    event->accept();
}

bool Form1::mayLoseChanges() {
    const bool goOn = AenderungenSichern(editor_, [this] { return askToSave(); });
    showResult();
    showUnsaved();  // saved under "&Ja"
    return goOn;
}

Antwort Form1::askToSave() {
    // Qt's own buttons: their captions come in the player's language with Qt's translations.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Pelko"), Tr(ui_text::kUnsavedQuestion),
                    QMessageBox::NoButton, this);
    QPushButton* ja = box.addButton(QMessageBox::Yes);
    QPushButton* nein = box.addButton(QMessageBox::No);
    QPushButton* abbrechen = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(ja);
    box.setEscapeButton(abbrechen);
    box.exec();
    if (box.clickedButton() == ja) {
        return Antwort::Ja;
    }
    return box.clickedButton() == nein ? Antwort::Nein : Antwort::Abbrechen;
}

void Form1::Command1_Click() {
    enden_Click();
}

void Form1::Command2_Click() {
    rules::Command2_Click(editor_);
    showResult();
}

void Form1::help_Click() {
    QWidget* focus = QApplication::focusWidget();
    if (focus != Text4 && !Text4->isAncestorOf(focus)) {
        beforeHelp_ = focus;
    }
    ShowHelp(*Text4, scale_);
    Text4->setFocus(Qt::OtherFocusReason);
}

void Form1::about_Click() {
    frmAbout dialog(this);
    dialog.exec();
}

void Form1::Picture1_Click() {
    if (!Text4->isHidden()) {
        hideHelp();
        return;
    }
    help_Click();
}

void Form1::Text4_Click() {
    hideHelp();
}

void Form1::hideHelp() {
    QWidget* focus = QApplication::focusWidget();
    const bool hadFocus = focus == Text4 || Text4->isAncestorOf(focus);
    Text4->setVisible(false);
    if (hadFocus) {
        QWidget* back = beforeHelp_ && beforeHelp_->isVisible() ? beforeHelp_.data() : Picture1;
        back->setFocus(Qt::OtherFocusReason);
    }
}

void Form1::File1_dblClick() {
    if (!mayLoseChanges()) {
        return;
    }
    editor::File1_dblClick(editor_);
    showResult();  // before the focus moves: a screen reader reads the field as it gets it
    rememberFolder();
    showUnsaved();
    watchSavegame();
    // The values are what the player came for; the status says how the load went.
    firstField().setFocus(Qt::OtherFocusReason);
}

void Form1::Timer1_Timer() {
    core::Timer1_Timer(editor_);
    showResult();
}

// The player typed (or pasted, or cut) into a field.
void Form1::quantityTextChanged(int index, const QString& text) {
    // Qt may report a text it set back to what it was (a refused typed character), and our own
    // writes of what the editor already knows.
    if (text == quantityText_[index]) {
        return;
    }
    quantityText_[index] = text;
    quantityChanged(index);
    if (changeDepth_ == 0) {
        showResult();
    }
}

void Form1::quantityChanged(int index) {
    ++changeDepth_;
    raiseQuantityChange(index);
    --changeDepth_;
    // Once, when the change and all it set off have run.
    if (changeDepth_ == 0) {
        showUnsaved();
    }
}

void Form1::showResult() {
    resultPending_ = false;
    for (std::size_t i = 0; i < Text1.size(); ++i) {
        if (Text1[i]->text() != quantityText_[i]) {
            Text1Limit[i]->write(quantityText_[i]);
        }
    }
    if (Text2->text() != capacityText_) {
        Text2Limit->write(capacityText_);
    }
    if (statusPending_) {
        statusPending_ = false;
        fitStatus(true);
    }
    // The browser was hidden under the keyboard focus: it goes to the values, shown by now.
    if (focusParked_) {
        focusParked_ = false;
        if (QApplication::focusWidget() == nullptr && isActiveWindow()) {
            firstField().setFocus(Qt::OtherFocusReason);
        }
    }
}

QLineEdit& Form1::firstField() const {
    return *Text1[static_cast<std::size_t>(CoreTexts().goodsOrder().front())];
}

void Form1::showResultLater() {
    if (!resultPending_) {
        resultPending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (resultPending_) {
                    showResult();
                }
            },
            Qt::QueuedConnection);
    }
}

void Form1::reportUnreadable(const QString& text) {
    ShowStatus(*this, WindowMessage(text), kRed);
    showResult();
}

void Form1::showUnsaved() {
    setWindowModified(UngespeicherteAenderungen(editor_));
}

}  // namespace pelko
