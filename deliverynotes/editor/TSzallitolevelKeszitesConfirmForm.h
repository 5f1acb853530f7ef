// SPDX-License-Identifier: LicenseRef-Corvantis
// The confirmation the delivery-note editor shows before it saves: the note's identifier and totals,
// whether to print it at once and in how many copies ("Szállítólevél &nyomtatása", EditPeldszam,
// default "1"), and whether to make a PDF ("PDF készítése"). OK lets the save go on, "Mégse" returns
// to the editor.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cv {

class TSzallitolevelKeszitesConfirmForm : public QDialog {
    Q_OBJECT
public:
    explicit TSzallitolevelKeszitesConfirmForm(QWidget* parent = nullptr);

    // Set by the editor before the dialog is shown: the caption line and the totals as shown.
    void ShowNote(const QString& caption, const QString& net, const QString& vat, const QString& gross,
                  bool priced);
    // True while the editor's save waits for this dialog.
    bool Open = false;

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
    void showEvent(QShowEvent* event) override;
};

} // namespace cv
