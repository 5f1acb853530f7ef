// SPDX-License-Identifier: LicenseRef-Corvantis
// The about box of the programs: the program and version labels that the opener fills, the program's
// picture (when given) and the maker's support addresses. A click on an address opens it; Ctrl+Shift+V (or a
// click on the version label) shows the module-information window when that module exists.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QPushButton;

namespace cv {

class TNevjegyForm : public QDialog {
    Q_OBJECT
public:
    explicit TNevjegyForm(QWidget* owner = nullptr, const QPixmap& picture = {});

    // The maker's support addresses: machine settings "Támogatás e-mail" and "Támogatás honlap" of
    // the installation.
    static QString SupportEmail();
    static QString SupportWeb();

    // Icv_systeminfo.ShowModulWindow of the module-information module; empty while it does not exist.
    std::function<void(QWidget* owner)> ShowModuleWindow;

    void FormShow();
    void lblEmailClick();
    void lblWebClick();
    void actModulVerExecute();

    QLabel* imgPicture;
    QLabel* lblProgram;
    QLabel* lblVerzio;
    QGroupBox* gbTermektamogatas;
    QLabel* Label1;
    QLabel* lblEmail;
    QLabel* Label2;
    QLabel* lblWeb;
    QLabel* lblTelefon;
    QPushButton* btnOK;
    QAction* actModulVer;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace cv
