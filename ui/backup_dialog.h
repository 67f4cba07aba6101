#pragma once
// The list of a savegame's backups, newest first, with date, time, title, why each was made and
// what differs from the savegame now, and the folder they are kept in: the player picks the
// one to put back. The dialog only chooses; putting it back is the core's job.

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "editor/backup_record.h"

class QTreeWidget;

namespace pelko {

class BackupDialog : public QDialog {
    Q_OBJECT
public:
    // `differences`: one text for each backup, in the same order.
    BackupDialog(std::vector<Sicherung> backups, const std::vector<std::string>& differences,
                 const std::string& folder, QWidget* owner);

    // Shows the list modally; the backup chosen, nothing when the player cancelled.
    std::optional<Sicherung> choose();

private:
    std::vector<Sicherung> backups_;
    QTreeWidget* list_ = nullptr;
};

}  // namespace pelko
