#include "ui/frmAbout.h"

namespace pelko {

frmAbout::frmAbout(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("About Pelko"));
    setModal(true);
}

}  // namespace pelko
