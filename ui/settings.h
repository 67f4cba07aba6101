#pragma once
// The one setting the program keeps between runs: the folder of the savegame loaded last,
// where the file browser starts in the next run.

#include <QSettings>
#include <QString>

namespace pelko {

inline const QString kLastFolder = QStringLiteral("LetzterOrdner");

inline QSettings Settings() {
    return QSettings(QStringLiteral("pelko"), QStringLiteral("pelko"));
}

}  // namespace pelko
