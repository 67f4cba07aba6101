#pragma once
// The one setting the program keeps between runs: the folder of the savegame loaded last,
// where the file browser starts in the next run.
//
// Where it is kept: the system's place for the player's settings (the registry under
// HKCU\Software\pelko on Windows, ~/.config/pelko/pelko.conf on Linux); but a copy of Pelko
// with a file "portable" or "pelko.ini" beside its program (the zip unpacked anywhere, a USB
// stick) keeps it in that pelko.ini, so that it shares no setting with an installed copy. (Its
// backups still go to the player's data folder, %LOCALAPPDATA%\Pelko\Sicherungen, as every
// copy's do.)

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QString>

namespace pelko {

inline const QString kLastFolder = QStringLiteral("LetzterOrdner");
inline const QString kPortableMarker = QStringLiteral("portable");
inline const QString kPortableSettings = QStringLiteral("pelko.ini");

// The settings of a Pelko whose program lies in `programFolder`.
inline QSettings SettingsBeside(const QString& programFolder) {
    const QDir folder(programFolder);
    if (folder.exists(kPortableMarker) || folder.exists(kPortableSettings)) {
        return QSettings(folder.filePath(kPortableSettings), QSettings::IniFormat);
    }
    return QSettings(QStringLiteral("pelko"), QStringLiteral("pelko"));
}

inline QSettings Settings() {
    return SettingsBeside(QCoreApplication::applicationDirPath());
}

}  // namespace pelko
