/*
 * Builds the modal list of backups and maps the player's choice back to one of the rows it was
 * given. The constructor adds one tree item per element of rows_, in rows_'s order, and wires OK,
 * Cancel and a double-click to accept or reject. choose() runs the dialog and uses the current
 * item's position as an index into rows_. That lookup depends on item positions matching rows_, so
 * items must stay in that order; the tree is not made sortable here.
 */
#include "ui/backup_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/messages.h"
#include "ui/dates.h"
#include "ui/language.h"
#include "ui/texts.h"
#include "ui/widgets.h"

namespace pelko {
namespace {

// The fifth header label (kDifference); setHeaderLabels' order and this 0-based index must stay in
// step.
constexpr int kDifferenceColumn = 4;

}  // namespace

BackupDialog::BackupDialog(std::vector<Sicherungszeile> rows, const std::string& folder,
                           QWidget* owner)
    : QDialog(owner), rows_(std::move(rows)) {
    using ui_text::Tr;
    const Translator& tr = CoreTexts();
    setWindowTitle(FromUtf8(tr(text::kRestoreTitle)));
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("Sicherungen"));
    list_->setRootIsDecorated(false);
    list_->setAccessibleName(FromUtf8(tr(text::kRestoreTitle)));
    list_->setHeaderLabels({Tr(ui_text::kDate), Tr(ui_text::kTime), Tr(ui_text::kTitle),
                            Tr(ui_text::kReason), Tr(ui_text::kDifference)});
    for (const Sicherungszeile& row : rows_) {
        // When it was made, in the locale's date and time columns.
        const LocalTime made = LocalTimeOf(row.sicherung.timeMs);
        auto* item = new QTreeWidgetItem(
            {ShownDate(made), ShownTime(made), FromUtf8(row.sicherung.title),
             FromUtf8(AnlassBeschreibung(row.sicherung, tr)), FromUtf8(row.unterschied)});
        // A screen reader says how many values differ, not all 28 of them at every arrow.
        if (row.unterschiede.value_or(0) > 0) {
            // Only reached when unterschiede holds a count above zero, so the dereference is
            // valid.
            const int count = *row.unterschiede;
            // Screen readers get the count instead of the cell's text: 1 gives kOneDifference, 3
            // gives kDifferences with 3 filled in. Rows with no count, or a count of 0, keep their
            // plain text.
            item->setData(
                kDifferenceColumn, Qt::AccessibleTextRole,
                count == 1 ? Tr(ui_text::kOneDifference) : Tr(ui_text::kDifferences).arg(count));
            // The full list of differences stays available as the description.
            item->setData(kDifferenceColumn, Qt::AccessibleDescriptionRole,
                          FromUtf8(row.unterschied));
        }
        list_->addTopLevelItem(item);
    }
    auto* where = new QLabel(Tr(ui_text::kFolder).arg(FromUtf8(folder)), this);
    where->setObjectName(QStringLiteral("Ordner"));
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Selects the first row, so OK works without moving first. With no rows, topLevelItem(0) is
    // null, no item becomes current, and choose() returns nothing.
    list_->setCurrentItem(list_->topLevelItem(0));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Knoepfe"));
    // Cancel keeps Qt's own caption in the player's language.
    buttons->button(QDialogButtonBox::Ok)->setText(Tr(ui_text::kRestoreButton));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // choose() reads the current item, not the item this signal passes.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(where);
    layout->addWidget(buttons);
    resize(720, 360);
}

std::optional<Sicherungszeile> BackupDialog::choose() {
    if (exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // Gives -1 when no item is current, as with an empty list.
    const int chosen = list_->indexOfTopLevelItem(list_->currentItem());
    if (chosen < 0) {
        return std::nullopt;
    }
    return rows_[static_cast<std::size_t>(chosen)];
}

}  // namespace pelko
