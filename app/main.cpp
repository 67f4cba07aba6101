// Pelko: shows the main window maximized; the program ends when the window is closed.

#include <QApplication>

#include "ui/Form1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    pelko::Form1 window;
    window.showMaximized();
    return QApplication::exec();
}
