// SPDX-License-Identifier: LicenseRef-Corvantis
#include "receipts/editor/TpblokkesziteskonfirmForm.h"

#include "common/Amounts.h"
#include "common/Dialogs.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/NumberEntry.h"
#include "common/SessionState.h"
#include "common/Translation.h"
#include "platform/MessageService.h"
#include "stock/StockWindowHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cv {

// Asks for the amount handed over for a receipt and works out the change. Run stores the amount to
// pay and the decimals, the show event fills the labels and clears the entry, and each edit
// recalculates the change. OK closes the dialog only with a readable amount that covers the sum,
// and puts it in Paid. Both the live change and the OK check read the entry through paidTyped, so
// they treat an empty field alike.
TpblokkesziteskonfirmForm::TpblokkesziteskonfirmForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("pblokkkesziteskonfirmForm"));
    setWindowTitle(QStringLiteral("Nyugta kiállítása"));
    DeclareTextKind(this, TextKind::Caption);
    lblFizetendo = ListLabel(this, "lblFizetendo", QStringLiteral("Fizetendő:"));
    FizetendoOsszeg = new QLabel(this);
    FizetendoOsszeg->setObjectName(QStringLiteral("FizetendoOsszeg"));
    lblBefizetett = ListLabel(this, "lblBefizetett", QStringLiteral("&Befizetett összeg:"));
    edtBefizetett = AmountEdit(this, "edtBefizetett");
    lblBefizetett->setBuddy(edtBefizetett);
    lblVisszajaro = ListLabel(this, "lblVisszajaro", QStringLiteral("Visszajáró:"));
    VisszajaroOsszeg = new QLabel(this);
    VisszajaroOsszeg->setObjectName(QStringLiteral("VisszajaroOsszeg"));
    OKBtn = ListButton(this, "OKBtn", QStringLiteral("&OK"));
    OKBtn->setDefault(true);
    CancelBtn = ListButton(this, "CancelBtn", QStringLiteral("Mé&gsem"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(lblFizetendo, 0, 0);
    layout->addWidget(FizetendoOsszeg, 0, 1);
    layout->addWidget(lblBefizetett, 1, 0);
    layout->addWidget(edtBefizetett, 1, 1);
    layout->addWidget(lblVisszajaro, 2, 0);
    layout->addWidget(VisszajaroOsszeg, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons, 3, 0, 1, 2);
    connect(edtBefizetett, &QLineEdit::textChanged, this, [this] { edtBefizetettChange(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

int TpblokkesziteskonfirmForm::Run(double gross, int decimals) {
    // Set before the dialog runs, because FormShow reads both members during the show event.
    m_gross = gross;
    m_decimals = decimals;
    // Paid holds the exact amount until OK replaces it, also after a cancel, so the caller has to
    // look at the result first.
    Paid = gross;
    return modalRunner().runModal(*this);
}

void TpblokkesziteskonfirmForm::FormShow() {
    TranslateComponent(this);
    const QString currency = QLatin1Char(' ') + Session().BaseCurrencyName;
    FizetendoOsszeg->setText(FormatAmount(m_decimals, m_gross) + currency);
    edtBefizetett->clear();
    // clear() sends no change signal when the field was already empty, so the change is worked out
    // explicitly. The empty field counts as the exact amount and gives a change of 0.
    edtBefizetettChange();
    edtBefizetett->setFocus();
}

bool TpblokkesziteskonfirmForm::paidTyped(double& paid) const {
    if (edtBefizetett->text().trimmed().isEmpty()) {
        paid = m_gross;
        return true;
    }
    return ParseAmount(edtBefizetett->text(), paid);
}

void TpblokkesziteskonfirmForm::edtBefizetettChange() {
    double paid = 0;
    const QString currency = QLatin1Char(' ') + Session().BaseCurrencyName;
    // With 1850 to pay, 2000 shows 150. An amount of 1000 or unreadable text shows nothing, so no
    // negative change appears while the user is still typing.
    VisszajaroOsszeg->setText(
        paidTyped(paid) && paid >= m_gross ? FormatAmount(m_decimals, paid - m_gross) + currency : QString());
}

void TpblokkesziteskonfirmForm::OKBtnClick() {
    double paid = 0;
    // An empty field is not handed to TakeTypedNumber, as it stands for the exact amount. When a
    // typed number is not accepted, the dialog stays open.
    if (!edtBefizetett->text().trimmed().isEmpty() && !TakeTypedNumber(edtBefizetett, paid))
        return;
    // Reads the field again to cover the empty case too, where `paid` becomes the amount to pay
    // and the comparison passes.
    if (!paidTyped(paid) || paid < m_gross) {
        ShowWarning(Msg::MSG_NYUGTA_KEVES_BEFIZETES);
        edtBefizetett->setFocus();
        return;
    }
    Paid = paid;
    done(mrOk);
}

void TpblokkesziteskonfirmForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs at each show, so the amount typed for the previous receipt is gone when the dialog is
    // used again.
    FormShow();
}

} // namespace cv
