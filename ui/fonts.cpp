#include "ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace pelko {

QString SansSerifFace() {
    // In order of closeness. Liberation Sans has Arial's widths, close enough to fit every
    // caption; DejaVu Sans, the usual default on Linux, is too wide for some of them.
    static const QStringList candidates{
        "MS Sans Serif", "Microsoft Sans Serif", "Arial", "Liberation Sans", "Arimo", "Helvetica"};
    for (const QString& face : candidates) {
        if (QFontDatabase::hasFamily(face)) {
            return face;
        }
    }
    return QFont().defaultFamily();
}

QFont WindowFont(double points, bool bold) {
    QFont font(SansSerifFace());
    font.setPointSizeF(points);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace pelko
