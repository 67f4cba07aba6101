#pragma once
// The About dialog: the program's name, version, year, author and web address, a picture,
// and a button that starts the system information program (sysinfo/launcher.h). Modal over its
// owner; built afresh at every opening, and discarded when it closes.

#include <QDialog>

#include "ui/twips.h"

class QLabel;
class QPushButton;

namespace pelko {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner);

    // Starts the system information program, or shows that it is not available.
    void StartSysInfo();

    // Esc and the close box close the dialog as cmdOK does.
    void reject() override;

protected:
    // Draws the separator Line1.
    void paintEvent(QPaintEvent* event) override;

private:
    void createButtons();
    void createPicture();
    void createLabels();

    void cmdOK_Click();
    void cmdSysInfo_Click();

    TwipScale scale_;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDisclaimer = nullptr;
};

}  // namespace pelko
