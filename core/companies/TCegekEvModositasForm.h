// SPDX-License-Identifier: LicenseRef-Corvantis
// "Év módosítása": whether one business year is offered for choice. The only visible year of a
// company cannot be hidden here (its box is disabled).
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cv {

class TCegekEvModositasForm : public QDialog {
    Q_OBJECT
public:
    explicit TCegekEvModositasForm(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* DBEdit1;
    QCheckBox* DBCheckBox1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // The year as it was, and whether it is the only visible year of its company.
    void Edit(int year, bool visible, bool onlyVisibleYear);
    bool OldVisible = true;
    // Saves the visibility when the dialog closes with OK.
    std::function<void(bool visible)> Save;

    void FormShow();
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_onlyVisibleYear = false;
};

} // namespace cv
