// SPDX-License-Identifier: LicenseRef-Corvantis
// "Megjegyzés": the multi-line note of an invoice item (HosszuMegjegyzes). OK keeps the text in the
// item; Cancel, or Esc in the memo, leaves it as it was.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace cv {

class DataSet;

class TSzamlaKeszitesTetelMegjegyzesForm : public QDialog {
    Q_OBJECT
public:
    explicit TSzamlaKeszitesTetelMegjegyzesForm(QWidget* parent = nullptr);

    // Edits the current item's note; 1 on OK, 2 on cancel.
    int Run(DataSet& items);

    QLabel* Label1;
    QPlainTextEdit* DBMemo1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DataSet* m_items = nullptr;
};

} // namespace cv
