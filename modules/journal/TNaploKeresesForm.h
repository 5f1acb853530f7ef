// SPDX-License-Identifier: LicenseRef-Corvantis
// The search of the event-log list: finds the next row whose current column begins with the text,
// without regard to case.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cv {
class DataSet;
}

namespace journal {

class TNaploKeresesForm : public QDialog {
    Q_OBJECT
public:
    explicit TNaploKeresesForm(QWidget* parent = nullptr);

    // The list, the field searched and the starting text (the caret goes after it).
    void Bind(cv::DataSet* list, const QString& field, const QString& text);
    // From the current row (includingCurrent) or the row after it, to the end; moves the list there.
    bool Search(bool includingCurrent);
    void btnKovetkezoClick();

    QLabel* lblMit;
    QLineEdit* edtMit;
    QPushButton* btnKovetkezo;
    QPushButton* btnBezar;

private:
    cv::DataSet* m_list = nullptr;
    QString m_field;
};

} // namespace journal
