#pragma once
// The main window: the goods grid, the capacity field, the file browser, the status label,
// the help panel and the tree picture, two buttons, a timer and the menu bar. It owns the
// editor and is its view; every handler passes control to the core and the rules at once.

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <optional>
#include <string>

#include "core/goods.h"
#include "core/native_file_layer.h"
#include "editor/editor.h"
#include "editor/save.h"
#include "editor/unsaved.h"
#include "ui/twips.h"

class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace pelko {

class FileBrowser;
class StatusLabel;
class TypingLimit;

class Form1 : public QMainWindow, public EditorView {
    Q_OBJECT
public:
    Form1();
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;
    ~Form1() override;

    // Opens the savegame at `file` (absolute or relative to the current directory) as a
    // double-click on it in the file browser would, with the browser's lists moved to its
    // folder for the next "&Laden". For a file named on the command line or dropped onto
    // the window.
    void openSavegame(const QString& file);

    // The view the editor works through.
    std::string quantity(int index) const override;
    void setQuantity(int index, std::string_view text) override;
    void setQuantityMaxLength(int index, int length) override;
    std::string capacity() const override;
    void setCapacity(std::string_view text) override;
    std::string path() const override;
    void setPath(std::string_view text) override;
    void setStatus(const Message& message) override;
    void setStatusColour(std::uint32_t colour) override;
    void repaintStatus() override;
    void setTitle(std::string_view text) override;
    void setBrowserVisible(bool visible) override;
    std::string browserDirectory() const override;
    std::string browserFileName() const override;
    void beep() override;
    void messageBox(const Message& message, std::string_view title, int style) override;
    bool ask(const Message& question, std::string_view title) override;

    // Before something that would lose unsaved changes: asks "Änderungen speichern?" when
    // there are any. Returns whether to go on. Every way of loading another savegame asks this.
    bool mayLoseChanges();

protected:
    // The close box, "&Beenden" and the menu item all end here.
    void closeEvent(QCloseEvent* event) override;
    // A local file dropped onto the window is opened by openSavegame().
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Construction, step by step.
    void createMenus();
    void createGoodsGrid();
    void createCapacity();
    void createButtons();
    void createLabels();
    void createBrowser();
    void rememberFolder();
    Antwort askToSave();
    void createPathField();
    void createPicture();
    void createHelpPanel();
    void createTimer();
    void setTabOrder();
    void placeRestored();
    void takeDrops();
    void createWatcher();

    // Event handlers.
    void Form_Load();
    void laden_Click();
    void neuladen_Click();
    void speichern_Click();
    void zurueckholen_Click();
    std::optional<std::string> restoreTarget() const;
    void enden_Click();
    void Command1_Click();
    void Command2_Click();
    void help_Click();
    void about_Click();
    void Picture1_Click();
    void Text4_Click();
    // Hides the help panel; the keyboard focus, if it was in the panel, goes back to where it
    // was before the panel took it.
    void hideHelp();
    void File1_dblClick();
    void Timer1_Timer();
    void quantityTextChanged(int index, const QString& text);
    // Runs the change handling of quantity field `index`, whose text is new.
    void quantityChanged(int index);
    // Shows the action's result: writes into the widgets the field texts that differ from what
    // they show, and announces the status the action left, once. Called when an action's
    // handling has ended, and before anything that shows the player the window meanwhile (a
    // message, a question, the focus moving to a field).
    void showResult();
    // showResult once the running handler has returned to the event loop.
    void showResultLater();
    // The first quantity field in the player's order of the goods.
    QLineEdit& firstField() const;

    // Shows the status text the core set last (status_) in the room the label has; a new one
    // (`announce`) is also announced to screen readers.
    void fitStatus(bool announce);
    // A directory or drive that cannot be read, reported in the status label.
    void reportUnreadable(const QString& text);
    // The caption's asterisk: shown while saving now would write something else than the
    // savegame holds, the same edits that quitting asks about.
    void showUnsaved();

    // Watching the savegame shown, for the game's saves (Form1_watch.cpp). After every handler
    // that loaded, saved or put back a savegame: watches the one now shown. `changeSeen`: the
    // player has been told already that the savegame on disk changed, as it is now.
    void watchSavegame(bool changeSeen = false);
    // The watch on the file follows it when the game put another file in its place.
    void followSavegame();
    void savegameMayHaveChanged(bool itself);
    void lookAtSavegame();

    TwipScale scale_;
    NativeFileLayer files_;
    Editor editor_{*this, files_, files_};

    QWidget* client_ = nullptr;
    std::array<QLineEdit*, kGoodsCount> Text1{};
    std::array<QLabel*, kGoodsCount> Label1{};
    std::array<TypingLimit*, kGoodsCount> Text1Limit{};
    // The fields' texts as the editor reads and writes them. The rules rewrite the fields many
    // times in one action; the widgets show only the result, once, when the action's handling
    // has ended (showResult): each write of a widget is an event that a screen reader has to
    // work through, and a flood of them makes it drop what the player needs to hear.
    // The status likewise: a later load sets it once for each of the 27 fields.
    std::array<QString, kGoodsCount> quantityText_;
    QString capacityText_;
    bool resultPending_ = false;  // a showResult is on its way
    bool statusPending_ = false;  // the core set a status that showResult has not announced yet
    bool focusParked_ = false;    // the browser was hidden under the focus, which is nowhere now
    int changeDepth_ = 0;  // change handlings of quantity fields running, nested ones included
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;
    TypingLimit* Text2Limit = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    FileBrowser* browser_ = nullptr;  // Drive1, Dir1, File1
    StatusLabel* Label3 = nullptr;
    Message status_;  // as the core set it, made into a sentence when it is shown
    QLabel* Label4 = nullptr;
    QPlainTextEdit* Text4 = nullptr;
    QPointer<QWidget> beforeHelp_;  // where the keyboard focus was when the help took it
    QLabel* Picture1 = nullptr;
    QLineEdit* Text3 = nullptr;
    QTimer* Timer1 = nullptr;

    QFileSystemWatcher* watcher_ = nullptr;  // the savegame shown and its folder
    QTimer* lookDelay_ = nullptr;            // one look at the savegame per burst of changes
    FileStamp watchedFile_;                  // the file the watch on the savegame's path is on
    bool savegameTouched_ = false;           // the savegame itself changed, not only its folder
    bool ownChange_ = false;                 // the next look follows a load or save of ours
    std::optional<FileStamp> noticed_;       // the savegame on disk as the player was told of it
};

}  // namespace pelko
