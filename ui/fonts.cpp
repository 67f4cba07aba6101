#include "ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#ifdef PELKO_EMBEDDED_FACE
// The faces are a resource of pelko_ui's own (qt_add_resources' target form): linked as an object
// file into every program on pelko_ui, and registered as that program starts.
static QString LoadEmbeddedFace() {
    QString family;
    for (const char* style : {"Regular", "Bold"}) {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral(":/fonts/LiberationSans-%1.ttf").arg(QLatin1String(style)));
        if (id >= 0) {
            family = QFontDatabase::applicationFontFamilies(id).value(0, family);
        }
    }
    return family;
}
#endif

namespace pelko {

QString SansSerifFace() {
    static const QString chosen = [] {
#ifdef PELKO_EMBEDDED_FACE
        // What stands in for MS Sans Serif on Windows differs from machine to machine, and under
        // Wine it has no bold: the program carries the face its captions are known to fit in.
        const QString embedded = LoadEmbeddedFace();
        if (!embedded.isEmpty()) {
            return embedded;
        }
#endif
        // Chosen once, among the installed families themselves: asking the font database about
        // a family resolves aliases through fontconfig, slow enough to show in the window's
        // start-up, and an alias (MS Sans Serif to DejaVu Sans) is just what must not count here.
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
