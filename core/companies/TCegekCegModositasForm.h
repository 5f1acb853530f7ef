// SPDX-License-Identifier: LicenseRef-Corvantis
// "Cég módosítása": the name of the company and whether it is offered for choice. The companies
// window saves; a refused save keeps the dialog open with what the user typed.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cv {

class TCegekCegModositasForm : public QDialog {
    Q_OBJECT
public:
    explicit TCegekCegModositasForm(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* DBEdit1;
    QCheckBox* DBCheckBox1;
    QLabel* Label2;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // The row being changed, as it was.
    QString OldName;
    bool OldVisible = true;
    // Saves the typed name and visibility; false keeps the dialog open.
    std::function<bool(const QString& name, bool visible)> Save;

    void Edit(const QString& name, bool visible);
    void FormShow();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace cv
