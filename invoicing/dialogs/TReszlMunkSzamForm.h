// SPDX-License-Identifier: LicenseRef-Corvantis
// "Részleg- és munkaszám...": the department and job number of a document header, chosen from the
// company's departments (RESZLEG) and jobs (MUNKASZAM), names in the current language. OK writes
// both into the header; Cancel and Esc leave it.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace cv {

class DataSet;

class TReszlMunkSzamForm : public QDialog {
    Q_OBJECT
public:
    explicit TReszlMunkSzamForm(QWidget* parent = nullptr);

    // Edits RESZLEGSZAM and MUNKASZAM of the header; 1 on OK.
    int Run(DataSet& header, const QString& helpPage);

    QLabel* lblReszleg;
    QComboBox* ReszlegCombo;
    QLabel* lblMunkaszam;
    QComboBox* MunkaszamCombo;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void FormActivate();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    DataSet* m_header = nullptr;
    QString m_helpPage;
};

} // namespace cv
