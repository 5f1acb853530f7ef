// SPDX-License-Identifier: LicenseRef-Corvantis
#include "receipts/list/TPblokkszuresform.h"

#include "common/Dialogs.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/Translation.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace cv {

// Edits one ReceiptListCriteria in a modal dialog. Criteria is input and output at once: FormShow
// copies it into the controls at each show, and OKBtnClick copies the controls back after checking
// the dates. The full-list button resets it without reading the controls, and Cancel leaves it
// alone. The caller tells these ways out apart by the result of Run.
TPblokkszuresform::TPblokkszuresform(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Pblokkszuresform"));
    setWindowTitle(QStringLiteral("Nyugták szűrése"));
    DeclareTextKind(this, TextKind::Caption);
    lblDatumTol = ListLabel(this, "lblDatumTol", QStringLiteral("Dátumtól:"));
    DatumTol = ListDateEdit(this, "DatumTol");
    lblDatumTol->setBuddy(DatumTol);
    lblDatumIg = ListLabel(this, "lblDatumIg", QStringLiteral("Dátumig:"));
    DatumIg = ListDateEdit(this, "DatumIg");
    lblDatumIg->setBuddy(DatumIg);
    cbSzamlazatlan = ListCheckBox(this, "cbSzamlazatlan", QStringLiteral("Csak a számlázatlan nyugták"));
    OKBtn = ListButton(this, "OKBtn", QStringLiteral("&OK"));
    OKBtn->setDefault(true);
    btnTeljesLista = ListButton(this, "btnTeljesLista", QStringLiteral("&Teljes lista"));
    CancelBtn = ListButton(this, "CancelBtn", QStringLiteral("Mé&gsem"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(lblDatumTol, 0, 0);
    layout->addWidget(DatumTol, 0, 1);
    layout->addWidget(lblDatumIg, 1, 0);
    layout->addWidget(DatumIg, 1, 1);
    layout->addWidget(cbSzamlazatlan, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(btnTeljesLista);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons, 3, 0, 1, 2);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(btnTeljesLista, &QPushButton::clicked, this, [this] {
        // A fresh criteria object has no dates but still asks for uninvoiced receipts only, so
        // that flag has to be cleared separately.
        Criteria = ReceiptListCriteria{};
        Criteria.notInvoicedOnly = false;
        done(mrIgnore);
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

int TPblokkszuresform::Run() {
    return modalRunner().runModal(*this);
}

// Overwrites whatever an earlier, cancelled use left in the controls.
void TPblokkszuresform::FormShow() {
    TranslateComponent(this);
    SetListDate(DatumTol, Criteria.from);
    SetListDate(DatumIg, Criteria.until);
    cbSzamlazatlan->setChecked(Criteria.notInvoicedOnly);
}

void TPblokkszuresform::OKBtnClick() {
    const QDate from = ListDateOf(DatumTol);
    const QDate until = ListDateOf(DatumIg);
    // Equal dates pass and mean that one day. The order is checked only when both dates are set,
    // so either end may stay open. A refusal returns before Criteria is touched and leaves the
    // dialog open.
    if (from.isValid() && until.isValid() && from > until) {
        ShowWarning(Msg::msgKezdoNagyobbZaronal);
        DatumTol->setFocus();
        return;
    }
    Criteria.from = from;
    Criteria.until = until;
    Criteria.notInvoicedOnly = cbSzamlazatlan->isChecked();
    done(mrOk);
}

void TPblokkszuresform::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

} // namespace cv
