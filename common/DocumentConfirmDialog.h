// SPDX-License-Identifier: LicenseRef-Corvantis
// The confirmation a document editor shows before it saves: the document's title line in bold, its
// net, VAT and gross totals, whether to print it at once (CheckBox1, with the editor's caption) and
// in how many copies (EditPeldszam, up to three digits), and whether to make a PDF ("PDF készítése",
// CheckBox2); "O&K" and "Mégse". The widgets keep the names that the translation table and the
// editors use. They stand in rows 0 to 5 of Grid; a window adds its own rows after them and then the
// buttons (AddButtonRow).
#pragma once

#include <QDialog>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cv {

// A total's value on a confirmation (the net, VAT or gross), right-aligned beside its caption.
QLabel* NewTotalValueLabel(const QString& name, QWidget* parent);

class DocumentConfirmDialog : public QDialog {
public:
    DocumentConfirmDialog(const QString& objectName, const QString& title, const QString& printCaption,
                          QWidget* parent);

    QLabel* CimLabel;
    QLabel* Label2;
    QLabel* NettoLabel;
    QLabel* Label3;
    QLabel* AfaLabel;
    QLabel* Label4;
    QLabel* BruttoLabel;
    QCheckBox* CheckBox1;
    QLineEdit* EditPeldszam;
    QLabel* Label5;
    QCheckBox* CheckBox2;
    QPushButton* OkBtn;
    QPushButton* btnCancel;

protected:
    // The first free row is 6.
    QGridLayout* Grid;
    // OK and "Mégse" at the right of the row.
    void AddButtonRow(int row);
};

} // namespace cv
