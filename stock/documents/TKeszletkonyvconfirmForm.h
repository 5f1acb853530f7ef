// SPDX-License-Identifier: LicenseRef-Corvantis
// "Bizonylat": the confirmation of a stock document before its posting. It shows the totals, takes
// the remark printed on the document (typed, or a stored base text of BIZONYLATALAP), and asks
// whether the document is printed at once, in how many copies (1 to 99), and whether a PDF is made.
// OK posts, "Mégse" leaves the editor as it was.
#pragma once

#include "stock/documents/StockDocumentKind.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace cv {

class TKeszletkonyvconfirmForm : public QDialog {
    Q_OBJECT
public:
    explicit TKeszletkonyvconfirmForm(QWidget* parent = nullptr);

    // Set by the editor before it shows the dialog.
    StockKind Kind = StockKind::Receipt;
    bool FromOrders = false;
    bool Priceless = false;

    QGroupBox* GroupBox1; // "Könyvelés végösszesen"
    QLabel* NettoLabel;
    QLabel* AFALabel;
    QLabel* BruttoLabel;
    QLabel* Label4;
    QComboBox* wwDBLookupCombo1;
    QPlainTextEdit* EditBMegjegyzes;
    QCheckBox* CheckBox1;
    QLineEdit* EditPeldszam;
    QLabel* Label5;
    QCheckBox* CheckBox2;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    int Run();
    void SetTotals(const QStringList& netVatGross);
    // The copies the print makes (1 when the box is empty).
    int Copies() const;
    QString Remark() const;

    void FormShow();
    void wwDBLookupCombo1Change();
    void CheckBox1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_netCaption;
    QLabel* m_vatCaption;
    QLabel* m_grossCaption;
};

} // namespace cv
