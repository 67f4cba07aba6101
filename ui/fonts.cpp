#include "ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace pelko {

QString SansSerifFace() {
    // Chosen once, among the installed families themselves: asking the font database about a
    // family resolves aliases through fontconfig, slow enough to show in the window's start-up,
    // and an alias (MS Sans Serif to DejaVu Sans) is just what must not count here.
    static const QString chosen = [] {
        const QStringList installed = QFontDatabase::families();
        // In order of closeness. Liberation Sans has Arial's widths, close enough to fit every
        // caption; DejaVu Sans, the usual default on Linux, is too wide for some of them.
        const QStringList candidates{"MS Sans Serif", "Microsoft Sans Serif",
                                     "Arial",         "Liberation Sans",
                                     "Arimo",         "Helvetica"};
        for (const QString& face : candidates) {
            if (installed.contains(face, Qt::CaseInsensitive)) {
                return face;
            }
        }
        return QFont().defaultFamily();
    }();
    return chosen;
}

QFont WindowFont(double points, bool bold) {
    QFont font(SansSerifFace());
    font.setPointSizeF(points);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace pelko
