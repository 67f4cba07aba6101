#include <QApplication>
#include <QFontInfo>
#include <utility>
#include <vector>

#include "ui/fonts.h"

namespace pelko {

void ReplaceMissingPlatformFaces() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // Asking the font database is not enough: it lists the alias, and draws it with any face.
    const auto mended = [](QFont font) {
        if (QFontInfo(font).family().compare(font.family(), Qt::CaseInsensitive) != 0) {
            font.setFamily(SansSerifFace());
        }
        return font;
    };
    // The classes Qt gives platform fonts of their own. Setting the general font forgets
    // them, so they are read before and set again after it.
    std::vector<std::pair<const char*, QFont>> byClass;
    for (const char* name :
         {"QMenu",           "QMenuBar",    "QMenuItem",   "QMessageBox",  "QLabel",
          "QTipLabel",       "QPushButton", "QCheckBox",   "QRadioButton", "QToolButton",
          "QItemView",       "QListView",   "QHeaderView", "QComboBox",    "QComboMenuItem",
          "QTabBar",         "QGroupBox",   "QLineEdit",   "QTextEdit",    "QPlainTextEdit",
          "QAbstractSpinBox"}) {
        byClass.emplace_back(name, mended(QApplication::font(name)));
    }
    QApplication::setFont(mended(QApplication::font()));
    for (const auto& [name, font] : byClass) {
        QApplication::setFont(font, name);
    }
}

}  // namespace pelko
