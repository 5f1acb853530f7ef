// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/shared/CrmConfirmDialog.h"

#include "common/NumberEntry.h"
#include "common/Translation.h"
#include "invoicing/editor/InvoiceWidgets.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cv {

// Adapts the shared document confirmation for CRM editors by hiding four inherited widgets and
// adding a preview button that leaves the dialog open. The caller sets Preview beforehand if it
// wants one, and after OK reads the choices through PrintChosen, PdfChosen and Copies, which take
// them straight from the widgets.
CrmConfirmDialog::CrmConfirmDialog(const QString& objectName, const QString& title,
                                   const QString& printCaption, QWidget* parent)
    : DocumentConfirmDialog(objectName, title, printCaption, parent) {
    for (QWidget* w : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(AfaLabel),
                       static_cast<QWidget*>(Label4), static_cast<QWidget*>(BruttoLabel)})
        w->setVisible(false);
    btnPrintPreview =
        NewCaptionButton(QStringLiteral("btnPrintPreview"), QStringLiteral("Nyomtatási kép"), this);
    btnPrintPreview->setAutoDefault(false);
    btnPrintPreview->setToolTip(QStringLiteral("Nyomtatási kép"));
    Grid->addWidget(btnPrintPreview, 6, 0, 1, 2, Qt::AlignLeft);
    AddButtonRow(7);
    EditPeldszam->setText(QStringLiteral("1"));
    // toggled fires only on a change, so the starting state is set by hand; from then on the field
    // follows CheckBox1.
    EditPeldszam->setEnabled(false);
    EditPeldszam->installEventFilter(this);
    connect(CheckBox1, &QCheckBox::toggled, EditPeldszam, &QLineEdit::setEnabled);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPrintPreview, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function would throw, so without a handler the button does
        // nothing.
        if (Preview)
            Preview(PdfChosen(), Copies());
    });
}

bool CrmConfirmDialog::PrintChosen() const {
    return CheckBox1->isChecked();
}

bool CrmConfirmDialog::PdfChosen() const {
    return CheckBox2->isChecked();
}

// Does not look at CheckBox1: a count comes back even while the field is disabled, so PrintChosen
// has to be asked separately. A typed 3 gives 3, a typed 0 gives 1.
int CrmConfirmDialog::Copies() const {
    const int n = TypedWholeNumber(EditPeldszam->text(), 1);
    return n >= 1 ? n : 1;
}

void CrmConfirmDialog::showEvent(QShowEvent* event) {
    TranslateComponent(this);
    DocumentConfirmDialog::showEvent(event);
}

// On leaving the field its text is replaced by the number Copies() really yields, so a typed 0
// turns into 1 before the user's eyes. The event is still passed on, since the line edit needs its
// own focus handling.
bool CrmConfirmDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditPeldszam && event->type() == QEvent::FocusOut)
        EditPeldszam->setText(QString::number(Copies()));
    return DocumentConfirmDialog::eventFilter(watched, event);
}

} // namespace cv
