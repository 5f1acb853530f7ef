// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/currency/TUjArfolyamForm.h"

#include "common/ExchangeRates.h"
#include "common/Translation.h"
#include "common/TypedNumberSpinBox.h"
#include "common/WindowHelpers.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "platform/MessageService.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

// Prompts for a single exchange rate in a small modal dialog; the caller reads the number from
// ceArfolyam once the dialog ends with mrOk. FormShow sets the field back to 0 on showing, so a
// rate typed for an earlier day is not offered again. The OK button follows the field through
// valueChanged, and its click handler tests the value once more before closing.
TUjArfolyamForm::TUjArfolyamForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("UjArfolyamForm"));
    setWindowTitle(QStringLiteral("Új árfolyam"));
    DeclareTextKind(this, TextKind::Caption);
    Label1 = NewCaptionLabel(QStringLiteral("Label1"), QStringLiteral("Árfolyam:"), this);
    ceArfolyam = new TypedNumberSpinBox(this);
    ceArfolyam->setObjectName(QStringLiteral("ceArfolyam"));
    ceArfolyam->setRange(0, 100000);
    ceArfolyam->setButtonSymbols(QAbstractSpinBox::NoButtons);
    Label1->setBuddy(ceArfolyam);
    QHBoxLayout* buttons = NewOkCancelRow(this, OKBtn, CancelBtn);
    auto* row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addWidget(ceArfolyam, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    connect(ceArfolyam, &QDoubleSpinBox::valueChanged, this, [this] { ceArfolyamChange(); });
    // The dialog stays open when LeaveFocusedNumberEntry returns false, or when the value is 0
    // after the entry was left.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (LeaveFocusedNumberEntry(this) && ceArfolyam->value() > 0)
            done(mrOk);
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrAbort); });
}

void TUjArfolyamForm::FormShow() {
    TranslateComponent(this);
    SetRateEditFormat(ceArfolyam);
    ceArfolyam->setValue(0);
    // setValue(0) sends no valueChanged when the field already holds 0, as on the first show, so
    // the button state is set directly.
    ceArfolyamChange();
    ceArfolyam->setFocus();
    ceArfolyam->selectAll();
}

void TUjArfolyamForm::ceArfolyamChange() {
    OKBtn->setEnabled(ceArfolyam->value() > 0);
}

void TUjArfolyamForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

} // namespace cv
