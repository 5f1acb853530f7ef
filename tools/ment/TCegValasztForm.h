// SPDX-License-Identifier: LicenseRef-Corvantis
// The target-company window of a restore: a backed-up company the installation does not know goes
// into one of the installation's companies of the same year. The company whose name begins most
// like the backed-up one is offered first.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace cv::ment {

class TCegValasztForm : public QDialog {
    Q_OBJECT
public:
    TCegValasztForm(const QString& company, int year, const QStringList& companies,
                    QWidget* parent = nullptr);

    void FormShow();
    // The index of the company chosen (valid after OK).
    int Chosen() const;
    // The company of the list whose name shares the longest beginning with the text; the first of
    // equals.
    static int LongestCommonBeginning(const QString& text, const QStringList& companies);

    QLabel* Label1;
    QLabel* CegLabel;
    QComboBox* CegCombo;
    QPushButton* KivalasztBtn;
    QPushButton* MegseBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QStringList m_companies;
};

} // namespace cv::ment
