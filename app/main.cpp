// Pelko: shows the main window maximized; the program ends when the window is closed.

#include <QApplication>

#include "ui/Form1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Message boxes without a title of their own show the program's name. (A display name
    // would also be appended to every window title.)
    QApplication::setApplicationName(QStringLiteral("Pelko"));
    pelko::Form1 window;
    window.showMaximized();
    return QApplication::exec();
}
