#pragma once
// The list of a savegame's backups, newest first, with date, time, title, why each was made and
// what differs from the savegame now, and the folder they are kept in: the player picks the
// one to put back. The dialog only chooses; putting it back is the core's job.

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "editor/backup_list.h"

class QTreeWidget;

namespace pelko {

class BackupDialog : public QDialog {
    Q_OBJECT
public:
    // `rows`: Sicherungsliste's, in its order.
    BackupDialog(std::vector<Sicherungszeile> rows, const std::string& folder, QWidget* owner);

    // Shows the list modally; the row chosen, nothing when the player cancelled.
    std::optional<Sicherungszeile> choose();

private:
    std::vector<Sicherungszeile> rows_;
    QTreeWidget* list_ = nullptr;
};

}  // namespace pelko
