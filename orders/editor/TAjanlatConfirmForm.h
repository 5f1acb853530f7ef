// SPDX-License-Identifier: LicenseRef-Corvantis
// The confirmation the offer and order editor shows before an interactive save: the document's
// totals, whether to print it at once and in how many copies, whether to make a PDF, and for a
// supplier order whether and from which date to activate it. OK lets the save go on, "Mégse" returns
// to the editor. The activation date stays between the order's issue date and its delivery deadline
// unless the company setting "Szallmegrend aktivalasa korlatozott datum" frees it.
#pragma once

#include "common/DocumentConfirmDialog.h"

#include <QDate>

class QCheckBox;
class QDateEdit;

namespace cv {

class TAjanlatKeszitesForm;

class TAjanlatConfirmForm : public DocumentConfirmDialog {
    Q_OBJECT
public:
    explicit TAjanlatConfirmForm(QWidget* parent = nullptr);

    // The editor whose save is in progress; set before the dialog is shown, cleared when the save ends.
    TAjanlatKeszitesForm* OwnerEditor = nullptr;

    void FormShow();
    void LoadTexts();
    void ArrangeCopiesRow();
    void CheckBox1Click();
    void EditPeldszamExit();
    void AktivPickerChange();
    void OkBtnClick();
    // The copies typed, at least 1.
    int Copies() const;
    // The activation date the bounds allow for the picked one.
    QDate BoundedActivationDate(const QDate& picked) const;

    QCheckBox* CbAutomataAkt;
    QDateEdit* AktivPicker;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_total;
    QString m_print;
    bool m_adjusting = false;
};

} // namespace cv
