// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/confirm/TOsszesitettEngedmenyKonfirmForm.h"

#include "common/Amounts.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "platform/MessageService.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace cv {

// Asks in which of three ways a discount typed for the whole invoice is to change its lines. Run
// stores the percentage and the kind of invoice and opens the dialog modally; showEvent then calls
// FormShow, which uses the two values to fill the label and to enable and preselect the choices.
// The caller reads ChosenMode once Run has returned mrOk.
TOsszesitettEngedmenyKonfirmForm::TOsszesitettEngedmenyKonfirmForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("OsszesitettEngedmenyKonfirmForm"));
    setWindowTitle(QStringLiteral("Engedmény"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QGridLayout(this);
    lblSzazalek = NewCaptionLabel(QStringLiteral("lblSzazalek"), QStringLiteral("Engedmény mértéke:"), this);
    SzazalekLabel = new QLabel(this);
    SzazalekLabel->setObjectName(QStringLiteral("SzazalekLabel"));
    auto radio = [this](const char* name, const QString& text) {
        auto* r = new QRadioButton(text, this);
        r->setObjectName(QLatin1String(name));
        DeclareTextKind(r, TextKind::Caption);
        return r;
    };
    rbTovabbi = radio("rbTovabbi", QStringLiteral("&További engedményként"));
    rbOsszeadva = radio("rbOsszeadva", QStringLiteral("Össze&adva"));
    rbCserelve = radio("rbCserelve", QStringLiteral("&Cserélve"));
    layout->addWidget(lblSzazalek, 0, 0);
    layout->addWidget(SzazalekLabel, 0, 1);
    layout->addWidget(rbTovabbi, 1, 0, 1, 2);
    layout->addWidget(rbOsszeadva, 2, 0, 1, 2);
    layout->addWidget(rbCserelve, 3, 0, 1, 2);
    QHBoxLayout* buttons = NewOkCancelRow(this, OKBtn, CancelBtn);
    layout->addLayout(buttons, 4, 0, 1, 2);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Both members are set before runModal, because FormShow reads them while the window is being
// shown.
int TOsszesitettEngedmenyKonfirmForm::Run(double percent, bool incomingOrManual) {
    m_percent = percent;
    m_incomingOrManual = incomingOrManual;
    return modalRunner().runModal(*this);
}

void TOsszesitettEngedmenyKonfirmForm::FormShow() {
    TranslateComponent(this);
    SzazalekLabel->setText(FormatAmountPlain(2, m_percent) + QStringLiteral(" %"));
    // At 5 % on an outgoing invoice the three choices are open and rbTovabbi is preselected. At 0
    // %, or on an incoming or manual invoice, rbCserelve is preselected and the other two are
    // disabled. The preselection is made anew at every show, so the previous answer does not carry
    // over.
    const bool combined = m_percent != 0 && !m_incomingOrManual;
    rbTovabbi->setEnabled(combined);
    rbOsszeadva->setEnabled(combined);
    (combined ? rbTovabbi : rbCserelve)->setChecked(true);
}

TOsszesitettEngedmenyKonfirmForm::Mode TOsszesitettEngedmenyKonfirmForm::ChosenMode() const {
    if (rbTovabbi->isChecked())
        return FurtherDiscount;
    if (rbOsszeadva->isChecked())
        return Added;
    // Replaced also serves as the fallback when neither of the other two buttons is checked.
    return Replaced;
}

void TOsszesitettEngedmenyKonfirmForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

} // namespace cv
