#pragma once
// The About dialog, modal over its owner; built afresh at every opening.

#include <QDialog>

namespace pelko {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner);
};

}  // namespace pelko
