// SPDX-License-Identifier: LicenseRef-Corvantis
// The first-company dialog of the first run: the name of the company the installation starts with.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cv {

class TCegekElsoCegForm : public QDialog {
    Q_OBJECT
public:
    explicit TCegekElsoCegForm(QWidget* owner = nullptr);

    QString CompanyName() const;

    void FormShow();
    // Closes with OK only for a name that is not empty after trimming.
    void OKBtnClick();

    QLabel* imgPicture;
    QLabel* Label2;
    QLabel* Label1;
    QLineEdit* CegnevEdit;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace cv
