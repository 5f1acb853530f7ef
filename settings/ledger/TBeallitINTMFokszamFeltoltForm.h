// SPDX-License-Identifier: LicenseRef-Corvantis
// "Főkönyvi számlaszámok feltöltése": writes the default ledger accounts into the customers and the
// products, all of them or only those without accounts. The ledger page's defaults are stored first,
// then the fill runs in one transaction with a progress bar and its own "Mégse"; an abort rolls back.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace cv {

class DbConnection;

class TBeallitINTMFokszamFeltoltForm : public QDialog {
    Q_OBJECT
public:
    explicit TBeallitINTMFokszamFeltoltForm(DbConnection& company, QWidget* parent = nullptr);

    // Stores the ledger page's defaults before the fill; the right check of the logged-in user.
    std::function<void()> SaveDefaults;
    std::function<bool(const QString& rightName)> HasRight;

    int Run();
    void FormShow();
    void btnOKClick();
    void btnAbortClick();
    void SetRunning(bool running);
    void StepProgress(int done);
    bool Running() const { return m_running; }

    QLabel* lblCim;
    QLabel* lblMagyarazat1;
    QLabel* lblMagyarazat2;
    QCheckBox* cbFelulir;
    QGroupBox* gbFeltoltes;
    QCheckBox* cbUgyfelek;
    QCheckBox* cbTermekek;
    QPushButton* btnIndit;
    QPushButton* btnMegse;
    QWidget* pnlProgress;
    QProgressBar* ProgressBar1;
    QPushButton* btnAbort;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    DbConnection& m_company;
    bool m_running = false;
    bool m_abort = false;
};

} // namespace cv
