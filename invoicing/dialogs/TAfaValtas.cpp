// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/dialogs/TAfaValtas.h"

#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "platform/MessageService.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

// Asks how the items offered on an invoice should follow a changed VAT rate and leaves the answer
// in NoChange, KeepNet or KeepGross. The caller sets the question with SetMode or
// SetDeliveryNoteMode, calls Run and then reads the flags. Each button goes through answer, which
// sets the flags and ends the dialog; Esc does not end it, and a request to close the window is
// refused until there is an answer.
TAfaValtas::TAfaValtas(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AfaValtas"));
    setWindowTitle(QStringLiteral("Figyelem"));
    DeclareTextKind(this, TextKind::Caption);
    SetDialogFrameWithoutButtons(this);
    lblCim = NewCaptionLabel(QStringLiteral("lblCim"), QStringLiteral("Áfakulcs változás történt"), this);
    QFont bold = lblCim->font();
    bold.setBold(true);
    lblCim->setFont(bold);
    lblMagyarazat =
        NewCaptionLabel(QStringLiteral("lblMagyarazat"),
                        QStringLiteral("Kérem adja meg, hogy az elkészülő számlán felajánlott értékek "
                                       "milyen szempont szerint változzanak meg!"),
                        this);
    lblMagyarazat->setWordWrap(true);
    // Has no text until SetMode or SetDeliveryNoteMode is called with true.
    lblKerdes = new QLabel(this);
    lblKerdes->setObjectName(QStringLiteral("lblKerdes"));
    lblKerdes->setWordWrap(true);
    btnNemKerek =
        NewCaptionButton(QStringLiteral("btnNemKerek"), QStringLiteral("Nem kérek módosítást"), this);
    btnNetto = NewCaptionButton(QStringLiteral("btnNetto"),
                                QStringLiteral("A nettó érték maradjon változatlan"), this);
    btnBrutto = NewCaptionButton(QStringLiteral("btnBrutto"),
                                 QStringLiteral("A bruttó érték maradjon változatlan"), this);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : {static_cast<QWidget*>(lblCim), static_cast<QWidget*>(lblKerdes),
                       static_cast<QWidget*>(lblMagyarazat), static_cast<QWidget*>(btnNemKerek),
                       static_cast<QWidget*>(btnNetto), static_cast<QWidget*>(btnBrutto)})
        layout->addWidget(w);
    resize(420, sizeHint().height());
    // The arguments stand for none, net and gross in that order, and each button sets exactly one
    // of them.
    connect(btnNemKerek, &QPushButton::clicked, this, [this] { answer(true, false, false); });
    connect(btnNetto, &QPushButton::clicked, this, [this] { answer(false, true, false); });
    connect(btnBrutto, &QPushButton::clicked, this, [this] { answer(false, false, true); });
}

// With false only the flag changes and the question text stays, so such a call does not wipe a
// text set by SetDeliveryNoteMode.
void TAfaValtas::SetMode(bool orderConfirmation) {
    OrderConfirmationMode = orderConfirmation;
    if (orderConfirmation)
        lblKerdes->setText(GetComponentFormTextOr(
            QStringLiteral("msgVisszaigAfakulcsMod"), this,
            QStringLiteral("A számlán felajánlott teljesítési dátum a kiválasztott visszaigazolás tételeinek "
                           "áfakulcs-változása utáni. Kívánja módosítani a tételek áfakulcsát?")));
}

// Shares lblKerdes with SetMode; if both are called with true, the later call decides the text.
void TAfaValtas::SetDeliveryNoteMode(bool deliveryNote) {
    DeliveryNoteMode = deliveryNote;
    if (deliveryNote)
        lblKerdes->setText(GetComponentFormTextOr(
            QStringLiteral("msgSzallitoAfakulcsMod"), this,
            QStringLiteral("A számlán felajánlott teljesítési dátum a kiválasztott szállítólevél tételeinek "
                           "áfakulcs-változása utáni. Kívánja módosítani a tételek áfakulcsát?")));
}

// Clears the previous answer so that the same dialog can ask again. The result only tells that the
// dialog ended; the choice is in the flags.
int TAfaValtas::Run() {
    NoChange = KeepNet = KeepGross = false;
    m_answered = false;
    return modalRunner().runModal(*this);
}

void TAfaValtas::answer(bool none, bool net, bool gross) {
    NoChange = none;
    KeepNet = net;
    KeepGross = gross;
    // Set before done, so that a close event from here on is no longer refused.
    m_answered = true;
    done(mrOk);
}

void TAfaValtas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
}

// QDialog calls reject for Esc, so the empty body blocks it. The buttons end the dialog through
// done and do not pass here.
void TAfaValtas::reject() {
    // Esc does not close the question.
}

// The base class is not called, and once there is an answer the event keeps its default accepted
// state.
void TAfaValtas::closeEvent(QCloseEvent* event) {
    if (!m_answered)
        event->ignore();
}

} // namespace cv
