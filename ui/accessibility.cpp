/*
 * Gives screen readers a view of the window's own widgets and filters what Qt tells them.
 * Factories hand out interfaces: the status label with the Notification role, its invisible
 * StatusRecall twin with the StatusBar role, ValueEdit fields as editable text, and menu items
 * with their keys in the form AT-SPI clients read. FilterUpdates sits in front of any earlier
 * update handler: it drops focus events of item views the keyboard is not in and text events of
 * quiet or just-focused fields, and after a list's own focus event it sends its current item's.
 * InstallAccessibility installs all of this once; StatusLabel and QuietUnlessFocused call it
 * themselves.
 */
#include "ui/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>

#include "ui/events.h"

namespace pelko {
namespace {

// The status label as screen readers see it. A plain label's name is its text only while it
// has no accessible name of its own, and its role is one they read only when asked.
class StatusAccessible : public QAccessibleWidget {
public:
    // The Notification role is fixed here, whatever the label shows.
    explicit StatusAccessible(QWidget* label)
        : QAccessibleWidget(label, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            // Read at each query, so the name follows every setText at once. The cast holds
            // because StatusFactory builds this interface only for a StatusLabel, which is a
            // QLabel.
            return static_cast<const QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(kind);
    }
};

// The last message, for screen readers only: a status bar named after it, which paints nothing
// and takes no clicks.
class StatusRecall : public QWidget {
    Q_OBJECT
public:
    // Its parent is the label's parent, not the label; StatusLabel keeps it on the label's
    // geometry. Without focus the Tab key never lands on it.
    explicit StatusRecall(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
};

// Any key but the two class names gets null, so that other factories or Qt's own interfaces serve
// the object.
QAccessibleInterface* StatusFactory(const QString& key, QObject* object) {
    if (key == QLatin1String(StatusRecall::staticMetaObject.className()) &&
        object->isWidgetType()) {
        // A plain interface; its name is the accessible name StatusLabel::showMessage sets on the
        // widget.
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StatusBar);
    }
    if (key == QLatin1String(StatusLabel::staticMetaObject.className()) && object->isWidgetType()) {
        return new StatusAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

// A ValueEdit as screen readers see it: an editable text whose text is one run without
// attributes, from its first character to its last.
class ValueAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    // The field's textChanged signal is registered as a controlling signal of this interface.
    explicit ValueAccessible(QWidget* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    }

    // The cast holds because ValueFactory builds this interface only for ValueEdit, whose
    // focusInEvent passes on to QLineEdit.
    QLineEdit& edit() const { return *static_cast<QLineEdit*>(widget()); }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return edit().text();
        }
        return QAccessibleWidget::text(kind);
    }
    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind == QAccessible::Value) {
            // Through the widget's setText, so textChanged goes out and the field's handlers run.
            edit().setText(text);
        } else {
            QAccessibleWidget::setText(kind, text);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Editable is always set; a read-only field reports that through readOnly on top of it.
        state.editable = true;
        state.readOnly = edit().isReadOnly();
        state.selectableText = true;
        return state;
    }
    // The two text interfaces are this object itself; every other type goes to the base.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // The text interface.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        // Whatever offset is asked, the run reported is always 0 to the character count, and its
        // attribute string is empty.
        return {};
    }
    // Counted in UTF-16 units, as QString counts, the same units every offset here uses.
    int characterCount() const override { return static_cast<int>(edit().text().size()); }
    // mid stops at the text's end: for "400", text(1, 5) is "00"; a start after the end gives an
    // empty string.
    QString text(int startOffset, int endOffset) const override {
        return startOffset > endOffset ? QString()
                                       : edit().text().mid(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit().cursorPosition(); }
    void setCursorPosition(int position) override { edit().setCursorPosition(position); }
    // A line edit has at most one selection, so the count is 0 or 1.
    int selectionCount() const override { return edit().hasSelectedText() ? 1 : 0; }
    // Any index but 0, or no selection, reports 0 to 0.
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (index == 0 && edit().hasSelectedText()) {
            *startOffset = edit().selectionStart();
            *endOffset = edit().selectionEnd();
        }
    }
    // With only one selection possible, adding one replaces the one there is.
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void setSelection(int index, int startOffset, int endOffset) override {
        if (index == 0) {
            // QLineEdit takes a start and a length: (2, 5) selects from 2 for 3 characters.
            edit().setSelection(startOffset, endOffset - startOffset);
        }
    }
    void removeSelection(int index) override {
        if (index == 0) {
            edit().deselect();
        }
    }
    // The offsets -2 ask at the cursor.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        return QAccessibleTextInterface::textBeforeOffset(AtCursor(offset), boundary, startOffset,
                                                          endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return QAccessibleTextInterface::textAfterOffset(AtCursor(offset), boundary, startOffset,
                                                         endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return QAccessibleTextInterface::textAtOffset(AtCursor(offset), boundary, startOffset,
                                                      endOffset);
    }
    // No rectangle past the last character. For offset 2 of "400", x is the contents' left edge,
    // inside the text margins, plus the width of "40"; the rectangle is returned in screen
    // coordinates.
    QRect characterRect(int offset) const override {
        const QString character = text(offset, offset + 1);
        if (character.isEmpty()) {
            return {};
        }
        // Where the cursor would stand before the character, and the character's width.
        const QFontMetrics metrics(edit().font());
        const QRect inside = edit().contentsRect().marginsRemoved(edit().textMargins());
        const int x = inside.left() + metrics.horizontalAdvance(edit().text().left(offset));
        const QRect rect(x, inside.top(), metrics.horizontalAdvance(character), metrics.height());
        return QRect(edit().mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        // The point arrives in screen coordinates and is mapped into the field before the line
        // edit is asked.
        return edit().cursorPositionAt(edit().mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        // The end first, then the start: the line edit scrolls to the end and back, and the cursor
        // is left at the start.
        edit().setCursorPosition(endIndex);
        edit().setCursorPosition(startIndex);
    }

    // The editable text interface: as if typed, with the field's rules.
    void deleteText(int startOffset, int endOffset) override {
        // The whole new text goes through setText, so textChanged goes out once, with the result.
        edit().setText(edit().text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override {
        edit().setText(edit().text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        edit().setText(edit().text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    // Every other offset, -1 included, goes on as it came.
    int AtCursor(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

QAccessibleInterface* ValueFactory(const QString& key, QObject* object) {
    // Only the ValueEdit class name is served here; other keys get null.
    if (key == QLatin1String(ValueEdit::staticMetaObject.className()) && object->isWidgetType()) {
        return new ValueAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

// Marks a field whose text events only go out while it has the focus (QuietUnlessFocused).
constexpr const char* kQuiet = "pelkoQuietUnlessFocused";

// Changes of text, caret, selection or value: the only events FilterUpdates holds back for quiet
// fields and arriving focus.
bool IsTextEvent(QAccessible::Event type) {
    switch (type) {
        case QAccessible::TextInserted:
        case QAccessible::TextRemoved:
        case QAccessible::TextUpdated:
        case QAccessible::TextCaretMoved:
        case QAccessible::TextSelectionChanged:
        case QAccessible::TextAttributeChanged:
        case QAccessible::TextColumnChanged:
        case QAccessible::ValueChanged:
            return true;
        default:
            return false;
    }
}

// What installUpdateHandler returned when FilterUpdates went in; null when no handler was
// installed before it.
QAccessible::UpdateHandler passOn = nullptr;  // the handler before ours, if any

// The focus event of the view's current item, which its cell reports as focused.
void AnnounceCurrentItem(QAbstractItemView& view) {
    // Without a current index there is no item to announce.
    if (!view.currentIndex().isValid()) {
        return;
    }
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
    if (list == nullptr) {
        return;
    }
    // Only the first cell whose state says focused is announced, with its child index in the
    // event; a view whose cells are not table cells announces nothing.
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* cell = list->child(i);
        if (cell != nullptr && cell->tableCellInterface() != nullptr && cell->state().focused) {
            QAccessibleEvent focus(&view, QAccessible::Focus);
            focus.setChild(i);
            QAccessible::updateAccessibility(&focus);
            return;
        }
    }
}

// Whether the keys go to `view`, or to the combo box whose list it is.
bool KeysGoTo(const QAbstractItemView& view) {
    // The nearest combo box above the view decides alone; combo boxes further up are not asked.
    if (view.hasFocus()) {
        return true;
    }
    for (const QWidget* owner = view.parentWidget(); owner != nullptr;
         owner = owner->parentWidget()) {
        if (const auto* box = qobject_cast<const QComboBox*>(owner)) {
            return box->hasFocus();
        }
    }
    return false;
}

// Qt's item views tell their current item focused whenever it changes, also while the keyboard
// is elsewhere: arrowing the drive list, which moves the folder tree, Orca followed the tree.
bool FocusOfAnUnfocusedView(const QAccessibleEvent& event) {
    // Only focus events aimed at a child (child 0 or above) of an item view; the view's own focus
    // event, child -1, always passes.
    const auto* view = qobject_cast<const QAbstractItemView*>(event.object());
    return event.type() == QAccessible::Focus && event.child() >= 0 && view != nullptr &&
           !KeysGoTo(*view);
}

void FilterUpdates(QAccessibleEvent* event) {
    QObject* object = event->object();
    if (FocusOfAnUnfocusedView(*event)) {
        return;
    }
    if (object != nullptr && object->isWidgetType() && IsTextEvent(event->type())) {
        const auto* widget = static_cast<QWidget*>(object);
        const auto* value = qobject_cast<const ValueEdit*>(widget);
        // A quiet field's text events pass only while it has the focus; a ValueEdit's are dropped
        // for as long as its focusInEvent runs.
        if ((widget->property(kQuiet).toBool() && !widget->hasFocus()) ||
            (value != nullptr && value->focusArriving())) {
            return;
        }
    }
    if (passOn != nullptr) {
        passOn(event);
    } else {
        // No handler of anyone else's: the platform's bridge takes the event, as without ours.
        QAccessible::installUpdateHandler(nullptr);
        QAccessible::updateAccessibility(event);
        QAccessible::installUpdateHandler(FilterUpdates);
    }
    // A list or tree that gets the focus says its current item after itself: Qt tells the
    // item's focus first, and Orca, hearing the list's last, spoke only the list's name.
    if (event->type() == QAccessible::Focus && event->child() < 0) {
        if (auto* view = qobject_cast<QAbstractItemView*>(object)) {
            AnnounceCurrentItem(*view);
        }
    }
}

// The mnemonic of a caption ("&Laden": "l"), lower case; empty without one.
QString Mnemonic(const QString& caption) {
    // "&&" is a literal ampersand and is skipped, and a trailing "&" has no letter after it: "Save
    // && &Quit" gives "q".
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (caption[i + 1] != u'&') {
                return caption.mid(i + 1, 1).toLower();
            }
            ++i;
        }
    }
    return {};
}

// A key combination as GTK writes accelerators: "<Control>o", "F1".
QString GtkAccelerator(QKeyCombination keys) {
    // Modifiers come in the fixed order Control, Shift, Alt, Super; a one-character key is
    // lower-cased and a named one kept: Ctrl+O gives "<Control>o".
    QString text;
    const Qt::KeyboardModifiers modifiers = keys.keyboardModifiers();
    if (modifiers & Qt::ControlModifier) {
        text += QStringLiteral("<Control>");
    }
    if (modifiers & Qt::ShiftModifier) {
        text += QStringLiteral("<Shift>");
    }
    if (modifiers & Qt::AltModifier) {
        text += QStringLiteral("<Alt>");
    }
    if (modifiers & Qt::MetaModifier) {
        text += QStringLiteral("<Super>");
    }
    const QString key = QKeySequence(keys.key()).toString(QKeySequence::PortableText);
    return text + (key.size() == 1 ? key.toLower() : key);
}

// The menu or menu bar an item stands in.
QWidget* MenuOf(const QAction& item) {
    // An action standing in several menus reports the first menu or menu bar among its associated
    // objects.
    for (QObject* owner : item.associatedObjects()) {
        if (qobject_cast<QMenu*>(owner) || qobject_cast<QMenuBar*>(owner)) {
            return static_cast<QWidget*>(owner);
        }
    }
    return nullptr;
}

// "<Alt>d:l": the keys that reach the item from the menu bar; empty where one has none.
QString MnemonicPath(const QAction& item) {
    // Climbs through each menu's own menuAction up to the bar; one level without a mnemonic
    // empties the whole path. "&Laden" in "&Datei" gives "<Alt>d:l".
    const QString mnemonic = Mnemonic(item.text());
    QWidget* menu = MenuOf(item);
    if (mnemonic.isEmpty() || menu == nullptr) {
        return {};
    }
    if (qobject_cast<QMenuBar*>(menu)) {
        return QStringLiteral("<Alt>") + mnemonic;
    }
    const QString above = MnemonicPath(*static_cast<QMenu*>(menu)->menuAction());
    return above.isEmpty() ? QString() : above + u':' + mnemonic;
}

// A menu item as Qt presents it, but with its keys in the form AT-SPI clients read.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // Both are held as QPointers, so isValid turns false once the action or its menu is deleted.
    MenuItemAccessible(QAction& item, QWidget& menu) : item_(&item), menu_(&menu) {}

    bool isValid() const override { return item_ && menu_; }
    QObject* object() const override { return item_; }
    QWindow* window() const override { return menu_ ? menu_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(menu_);
    }
    // A submenu is the one child; any other item has none.
    int childCount() const override { return item_->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && item_->menu() ? QAccessible::queryAccessibleInterface(item_->menu())
                                           : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && item_->menu() && child->object() == item_->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* submenu = child(0);
        return submenu && submenu->rect().contains(x, y) ? submenu : nullptr;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation) const override {
        return {};
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            QString caption = item_->text();
            // Each single "&" goes first, then "&&" becomes "&": "A && B" reads "A & B", "&Laden"
            // reads "Laden".
            caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
            return caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
        }
        if (kind == QAccessible::Accelerator) {
            // The shortcut in the platform's own wording; the AT-SPI key form goes out through
            // keyBindingsForAction.
            return item_->shortcut().toString(QKeySequence::NativeText);
        }
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        QRect place;
        if (auto* bar = qobject_cast<QMenuBar*>(menu_)) {
            place = bar->actionGeometry(item_);
        } else if (auto* menu = qobject_cast<QMenu*>(menu_)) {
            place = menu->actionGeometry(item_);
        }
        // The menu gives the item's place in its own coordinates; it is moved to the screen.
        return place.translated(menu_->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override {
        return item_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        // Invisible when either the menu or the item is hidden.
        state.invisible = !menu_->isVisible() || !item_->isVisible();
        QAction* active = nullptr;
        if (auto* bar = qobject_cast<QMenuBar*>(menu_)) {
            active = bar->activeAction();
        } else if (auto* menu = qobject_cast<QMenu*>(menu_)) {
            active = menu->activeAction();
        }
        // Focused means the action the bar or menu has highlighted.
        state.focused = active == item_;
        state.focusable = true;
        state.hotTracked = menu_->style()->styleHint(QStyle::SH_Menu_MouseTracking) != 0;
        state.disabled = item_->isSeparator() || !item_->isEnabled();
        state.checkable = item_->isCheckable();
        state.checked = item_->isChecked();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // Only the action interface; no text interfaces are offered.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override {
        if (item_->isSeparator()) {
            return {};
        }
        // One action per item: showing the submenu for an item that has one, pressing for any
        // other; a separator has none.
        return {item_->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override {
        if (!item_->isEnabled()) {
            return;
        }
        if (name == pressAction()) {
            item_->trigger();
        } else if (name == showMenuAction()) {
            // Showing the menu works as a toggle: an open submenu is hidden, otherwise the item
            // becomes the active action of its bar or menu.
            if (item_->menu() && item_->menu()->isVisible()) {
                item_->menu()->hide();
            } else if (auto* bar = qobject_cast<QMenuBar*>(menu_)) {
                bar->setActiveAction(item_);
            } else if (auto* menu = qobject_cast<QMenu*>(menu_)) {
                menu->setActiveAction(item_);
            }
        }
    }
    QStringList keyBindingsForAction(const QString&) const override {
        const QString keys = MenuItemKeys(*item_);
        // MenuItemKeys gives ";;" when the item has no mnemonic, no path and no shortcut; then no
        // binding is reported.
        return keys == QStringLiteral(";;") ? QStringList() : QStringList{keys};
    }

private:
    QPointer<QAction> item_;
    QPointer<QWidget> menu_;
};

QAccessibleInterface* MenuItemFactory(const QString& key, QObject* object) {
    // Only QAction keys; an action in no menu or menu bar gets null and Qt's own handling.
    if (key != QLatin1String("QAction")) {
        return nullptr;
    }
    auto* item = static_cast<QAction*>(object);
    QWidget* menu = MenuOf(*item);
    return menu ? new MenuItemAccessible(*item, *menu) : nullptr;
}

}  // namespace

void InstallAccessibility() {
    // Before any interface is asked for: Qt keeps the first one it made for an object.
    static const bool installed = [] {
        QAccessible::installFactory(StatusFactory);
        QAccessible::installFactory(ValueFactory);
        // Installing only once keeps passOn on the handler before ours; a second install would
        // return FilterUpdates itself and make it call itself.
        passOn = QAccessible::installUpdateHandler(FilterUpdates);
        QAccessible::installFactory(MenuItemFactory);
        return true;
    }();
    (void)installed;
}

QString MenuItemKeys(const QAction& item) {
    // "mnemonic;path;accelerator", as in "l;<Alt>d:l;<Control>o"; of a sequence of several key
    // combinations only the first is given.
    const QKeySequence shortcut = item.shortcut();
    return Mnemonic(item.text()) + u';' + MnemonicPath(item) + u';' +
           (shortcut.isEmpty() ? QString() : GtkAccelerator(shortcut[0]));
}

// The recall widget is made a child of the label's parent, so it lies beside the label and not
// inside it.
StatusLabel::StatusLabel(QWidget* parent) : QLabel(parent), recall_(new StatusRecall(parent)) {
    InstallAccessibility();
    recall_->setObjectName(QStringLiteral("StatusRecall"));
}

void StatusLabel::moveEvent(QMoveEvent* event) {
    QLabel::moveEvent(event);
    // The recall follows the label on every move and resize, so both stand in the same place.
    recall_->setGeometry(geometry());
}

void StatusLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    recall_->setGeometry(geometry());
}

void StatusLabel::showMessage(const QString& text) {
    if (!text.isEmpty()) {
        // An empty text leaves the recall with the last message that had words.
        recall_->setAccessibleName(text);
    }
    setText(text);
    // NameChanged goes out on every call, an empty text included, so a reader asking the label's
    // name hears the new one.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    if (!text.isEmpty()) {
        // The same message again is news again: "Spielstand wurde gespeichert." after each save.
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

void ValueEdit::focusInEvent(QFocusEvent* event) {
    // True only while the base handler runs, so the text events it sends are dropped by
    // FilterUpdates.
    focusArriving_ = true;
    QLineEdit::focusInEvent(event);
    focusArriving_ = false;
}

void QuietUnlessFocused(QWidget& field) {
    InstallAccessibility();
    // The marker FilterUpdates reads; installing first makes sure the filter is in place to read
    // it.
    field.setProperty(kQuiet, true);
}

void OnKeyClick(QWidget& target, std::function<void()> clicked) {
    // Returns true only after calling clicked, for a plain press; every other event returns false.
    OnEvent(target, [clicked = std::move(clicked)](QEvent& event) {
        if (event.type() != QEvent::KeyPress) {
            return false;
        }
        const auto& key = static_cast<QKeyEvent&>(event);
        const bool press =
            key.key() == Qt::Key_Space || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
        // Any modifier, even Shift, or an auto-repeat from a held key gives no click.
        if (!press || key.modifiers() != Qt::NoModifier || key.isAutoRepeat()) {
            return false;
        }
        clicked();
        return true;
    });
}

}  // namespace pelko

#include "accessibility.moc"
