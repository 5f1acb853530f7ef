// SPDX-License-Identifier: LicenseRef-Corvantis
// "Kötegelt nyomtatás": prints every machine-numbered invoice of the outgoing list, in list order,
// straight to the printer, with a progress bar and the stop button "&Leállít" (the invoice being
// printed finishes first). While it prints the list window is disabled and the window cannot be
// closed; afterwards the list stands on the invoice it stood on before.
#pragma once

#include <QDialog>

class QProgressBar;
class QPushButton;

namespace cv {

class TSzamlalekerdform;

class TKotegeltNyomtatasForm : public QDialog {
    Q_OBJECT
public:
    explicit TKotegeltNyomtatasForm(TSzamlalekerdform& list, QWidget* parent = nullptr);

    QProgressBar* ProgressBar1;
    QPushButton* Button3;

    // The invoice the list stood on when the run started.
    QString KezdoSor;
    bool Leallitas = false;
    bool Folyamatban = false;
    // Shows the window, prints and closes it.
    void Run();
    void Button3Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void FormShow();
    void FormClose();

    TSzamlalekerdform& m_list;
    QStringList m_keys;
};

} // namespace cv
