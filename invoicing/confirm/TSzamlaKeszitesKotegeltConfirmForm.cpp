// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/confirm/TSzamlaKeszitesKotegeltConfirmForm.h"

#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/sources/BatchInvoicing.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// Turns the ordinary confirmation into the one for a batch by rearranging the widgets the base
// constructor made and adding the group of switches. FormShow, OsszesenFrissites and OKBtnClick
// are not virtual in the base, so the versions here only hide the base ones, and the constructor
// reconnects the signals to reach them. A showing runs the base showEvent, then FormShow, which
// loads the switches, hides the rows without a use in a batch and ends in OsszesenFrissites.
// Editor, DeliveryAddressSwitch and Customers must be set before that.
bool switchSetting(const char* name) {
    return FlagTextToBool(
        ReadRegistryString(QStringLiteral("Beállítások"), QString::fromUtf8(name), QStringLiteral("0")));
}

} // namespace

TSzamlaKeszitesKotegeltConfirmForm::TSzamlaKeszitesKotegeltConfirmForm(QWidget* parent)
    : TSzamlaKeszitesConfirmForm(parent) {
    setObjectName(QStringLiteral("SzamlaKeszitesKotegeltConfirmForm"));
    // The cast is unchecked: it relies on the base constructor having installed a QGridLayout as
    // the dialog's layout.
    auto* grid = static_cast<QGridLayout*>(layout());
    // The totals under their heading.
    Label3 = NewCaptionLabel(QStringLiteral("Label3"), Msg::rsSzamlavegosszesenK1.text(), this);
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);
    auto* totals = new QGridLayout;
    totals->addWidget(Label3, 0, 0, 1, 2);
    int row = 1;
    // Each label leaves the base grid before it enters the new one, since a widget belongs to one
    // layout at a time. The row advances only with the value, so net, VAT and gross land in rows
    // 1, 2 and 3 under the heading in row 0.
    for (auto [caption, value] :
         {std::pair<QLabel*, QLabel*>{lblNetto, NettoLabel}, {lblAfa, AFALabel}, {lblBrutto, BruttoLabel}}) {
        grid->removeWidget(caption);
        grid->removeWidget(value);
        totals->addWidget(caption, row, 0);
        totals->addWidget(value, row++, 1);
    }
    grid->addLayout(totals, 0, 0, 3, 3);

    gbKotegeles = new QGroupBox(QStringLiteral("Kötegelési beállítások"), this);
    gbKotegeles->setObjectName(QStringLiteral("gbKotegeles"));
    DeclareTextKind(gbKotegeles, TextKind::Caption);
    auto* v = new QVBoxLayout(gbKotegeles);
    lblKotegelesInfo = NewCaptionLabel(
        QStringLiteral("lblKotegelesInfo"),
        QStringLiteral("Minden számlán automatikusan érvényre jutnak az adott ügyfélhez külön hozzárendelt "
                       "adatok, feltéve, hogy itt megjelöli a megfelelő kapcsolóval."),
        gbKotegeles);
    lblKotegelesInfo->setWordWrap(true);
    cbFizmod = NewCaptionCheckBox(QStringLiteral("cbFizmod"), QStringLiteral("&Fizetési mód"), gbKotegeles);
    cbEngedmeny =
        NewCaptionCheckBox(QStringLiteral("cbEngedmeny"), QStringLiteral("&Engedmény / felár"), gbKotegeles);
    cbAr = NewCaptionCheckBox(QStringLiteral("cbAr"), QStringLiteral("&Használandó ár"), gbKotegeles);
    for (QWidget* w : QList<QWidget*>{lblKotegelesInfo, cbFizmod, cbEngedmeny, cbAr})
        v->addWidget(w);
    // In the place of the delivery address, which a batch does not offer.
    grid->addWidget(gbKotegeles, 8, 0, 1, 3);

    // The discount-mode question comes every time the discount box is left, changed or not.
    m_discountDialogOnEveryExit = true;
    // editingFinished would fire for Enter and for focus loss alike. With its connections to this
    // dialog gone, Enter comes through returnPressed and leaving the box through eventFilter,
    // which can tell why the focus went.
    disconnect(DBEdit1, &QLineEdit::editingFinished, this, nullptr);
    connect(DBEdit1, &QLineEdit::returnPressed, this, [this] { DBEditExit(); });
    DBEdit1->installEventFilter(this);

    // Only these two switches can change the amounts and thereby the heading; cbFizmod needs no
    // refresh.
    for (QCheckBox* box : {cbEngedmeny, cbAr})
        connect(box, &QCheckBox::toggled, this, [this] { OsszesenFrissites(); });
    // The batch's own OK: the payment-mode warning comes first.
    disconnect(OKBtn, &QPushButton::clicked, this, nullptr);
    // The name inside the lambda resolves to this class's OKBtnClick. Without the disconnect
    // above, a base connection would still accept the dialog beside the warning.
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
}

void TSzamlaKeszitesKotegeltConfirmForm::showEvent(QShowEvent* event) {
    // The base goes first, so that the visibility and captions set by FormShow here are the last
    // word.
    TSzamlaKeszitesConfirmForm::showEvent(event);
    FormShow();
}

bool TSzamlaKeszitesKotegeltConfirmForm::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the box, not the window losing its activation to another one (the question itself).
    if (watched == DBEdit1 && event->type() == QEvent::FocusOut && isVisible() && !m_leavingDiscount) {
        // Tab or a click on another control counts as leaving. A switch to another window or an
        // opening context menu does not, because the user comes back to the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // DBEditExit can open a question, which moves the focus again; the flag keeps that
            // from starting a second run inside the first.
            m_leavingDiscount = true;
            DBEditExit();
            m_leavingDiscount = false;
        }
    }
    // The event is passed on, so the edit still does its own focus handling.
    return TSzamlaKeszitesConfirmForm::eventFilter(watched, event);
}

void TSzamlaKeszitesKotegeltConfirmForm::FormShow() {
    cbFizmod->setChecked(switchSetting("Kötegelt számla ügyfelenkénti fizetési mód"));
    cbEngedmeny->setChecked(switchSetting("Kötegelt számla ügyfelenkénti engedmény"));
    cbAr->setChecked(switchSetting("Kötegelt számla ügyfelenkénti ár"));
    // A batch issues no guarantees, no PDF or XML copies and no delivery address of its own; the
    // delivery note's print is offered while a note goes with every invoice.
    for (QWidget* w : QList<QWidget*>{lblJoteljesites, JoteljesitesEdit, lblGarancia, Garancia_osszegcombo,
                                      lblGaranciaHatarido, Garancia_hataridocombo, CheckBox3, lblSzallevCim,
                                      cbxSzallecCim, CheckBox4})
        w->setVisible(false);
    for (QWidget* w : QList<QWidget*>{CheckBox2, lblSzallevPeldszam, EditSzallevPeldszam})
        w->setVisible(DeliveryAddressSwitch);
    // A hidden check box keeps its tick, and the output choices are read from the controls after
    // the commit, so hiding alone would not switch PDF and XML off.
    CheckBox3->setChecked(false);
    CheckBox4->setChecked(false);
    // isVisibleTo asks whether the box would show once the dialog does, so the answer does not
    // depend on the dialog being on screen already.
    lblEngedmenyFelar->setVisible(DBEdit1->isVisibleTo(this));
    // Without an editor the ordinary net caption is used. An invoice without VAT has its net as
    // the amount to pay, hence the other caption.
    const bool withoutVat = Editor && Editor->ConfirmKind().IsWithoutVat();
    lblNetto->setText(
        withoutVat ? GetComponentFormTextOr(QStringLiteral("msgCapFizetendoVegOssz"), this,
                                            QStringLiteral("Fizetendő végösszeg:")) +
                         QLatin1Char(' ')
                   : GetComponentFormTextOr(QStringLiteral("msgCapNetto"), this, QStringLiteral("Nettó:")));
    gbKotegeles->setVisible(true);
    OsszesenFrissites();
    // Comes last, when the visible rows and the caption texts are final.
    adjustSize();
}

void TSzamlaKeszitesKotegeltConfirmForm::OsszesenFrissites() {
    TSzamlaKeszitesConfirmForm::OsszesenFrissites();
    Label3->setText(cbEngedmeny->isChecked() || cbAr->isChecked() ? Msg::rsSzamlavegosszesenK2.text()
                                                                  : Msg::rsSzamlavegosszesenK1.text());
}

void TSzamlaKeszitesKotegeltConfirmForm::OKBtnClick() {
    // With cbFizmod ticked each customer's own payment mode is used, so there is nothing to warn
    // about.
    if (!cbFizmod->isChecked() && Editor) {
        const int mode = Editor->ConfirmHeader().fieldValue(QStringLiteral("FIZETESIMOD")).toInt();
        const int conflicts = BatchInvoicing::MandatoryPaymentModeConflicts(Customers, mode);
        // Zero conflicts skip the question. Any answer but OK returns before the base handler,
        // which leaves the dialog open with its choices.
        if (conflicts > 0 &&
            ShowWarningButtons(BatchInvoicing::MandatoryPaymentModeWarning(conflicts),
                               Msg::MSG_FIGYELMEZTETES.text(), MsgButton::OK | MsgButton::Cancel) != mrOk)
            return;
    }
    TSzamlaKeszitesConfirmForm::OKBtnClick();
}

} // namespace cv
