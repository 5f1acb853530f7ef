// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/inquiries/TfrmMegkeresesConfirm.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cv {

// Adapts the shared confirmation dialog to inquiries. The constructor hides the three labels that
// have no use here, each showing resets the copies and the check box, and the event filter drops
// unwanted keys in the copies field. What the overrides do not handle themselves goes on to the
// base class.
TfrmMegkeresesConfirm::TfrmMegkeresesConfirm(QWidget* parent)
    : CrmConfirmDialog(QStringLiteral("frmMegkeresesConfirm"), QStringLiteral("Megkeresés"),
                       QStringLiteral("Megkeresés &nyomtatása"), parent) {
    for (QWidget* w :
         {static_cast<QWidget*>(CimLabel), static_cast<QWidget*>(Label2), static_cast<QWidget*>(NettoLabel)})
        w->setVisible(false);
    btnPrintPreview->setToolTip(QStringLiteral("Nyomtatási kép"));
}

void TfrmMegkeresesConfirm::showEvent(QShowEvent* event) {
    // Each showing starts from one copy, nothing printed.
    EditPeldszam->setText(QStringLiteral("1"));
    CheckBox1->setChecked(false);
    // Unchecking a box that is already unchecked sends no toggled signal, so the field is disabled
    // explicitly.
    EditPeldszam->setEnabled(false);
    CrmConfirmDialog::showEvent(event);
}

bool TfrmMegkeresesConfirm::eventFilter(QObject* watched, QEvent* event) {
    // Only digits are typed into the copies; editing and moving keys pass.
    if (watched == EditPeldszam && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Arrow keys carry no text and Backspace carries an unprintable one, so both pass; a typed
        // "a" is swallowed.
        if (!text.isEmpty() && text.at(0).isPrint() && !text.at(0).isDigit())
            return true;
    }
    return CrmConfirmDialog::eventFilter(watched, event);
}

} // namespace cv
