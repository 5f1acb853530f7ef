// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/orderlist/TAktivalasDateForm.h"

#include "common/LanguageFormats.h"
#include "stock/StockWindowHelpers.h"

#include "common/Translation.h"
#include "platform/MessageService.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

// Builds the widgets only. The range and the proposed date are set by InitDateRange at each Run,
// and the prompt at each show, since both depend on the company setting.
TAktivalasDateForm::TAktivalasDateForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AktivalasDateForm"));
    setWindowTitle(QStringLiteral("Aktiválás"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setMinimumWidth(320);
    AktivalasPicker = new QDateEdit(this);
    AktivalasPicker->setObjectName(QStringLiteral("AktivalasPicker"));
    AktivalasPicker->setCalendarPopup(true);
    SetDateEditFormat(AktivalasPicker);
    OKBtn = StockButton(this, "OKBtn", QStringLiteral("O&K"));
    OKBtn->setDefault(true);
    CancelBtn = StockButton(this, "CancelBtn", QStringLiteral("Mégse"));
    layout->addWidget(Label1);
    layout->addWidget(AktivalasPicker);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TAktivalasDateForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    // Set after TranslateComponent, so that the wording chosen here is the one that stays.
    Label1->setText(
        OrderStateChanges::ActivationDateFree()
            ? GetComponentFormTextOr(QStringLiteral("msgAktDatumKeres"), this,
                                     QStringLiteral("Adja meg az aktiválás dátumát!"))
            : GetComponentFormTextOr(QStringLiteral("msgAktDatumKeresEsNagyobbBizDate"), this,
                                     QStringLiteral("Adja meg az aktiválás dátumát, amely nem előzheti "
                                                    "meg a bizonylat rögzítésének napját!")));
    // The prompt may wrap onto more lines in another language.
    adjustSize();
    AktivalasPicker->setFocus();
}

// Clears the old bounds first: the dialog can be run again, and the picker would otherwise force
// today's date into the range of the previous order.
void TAktivalasDateForm::InitDateRange() {
    AktivalasPicker->clearMinimumDate();
    AktivalasPicker->clearMaximumDate();
    const QDate today = QDate::currentDate();
    AktivalasPicker->setDate(today);
    if (OrderStateChanges::ActivationDateFree())
        return;
    QDate minimum, maximum;
    if (BatchMode) {
        // The batch proposes its earliest allowed day. With a latest issue date of 5 March and an
        // earliest deadline of 20 March the picker offers 5 to 20 March and starts on the 5th.
        AktivalasPicker->setDate(BatchFirstDate.isValid() ? BatchFirstDate : today);
        minimum = BatchFirstDate;
        maximum = BatchLastDate;
    } else {
        const OrderStateChanges::DateChoice choice = OrderStateChanges::ActivationDateChoice(Order, today);
        AktivalasPicker->setDate(choice.proposed);
        minimum = choice.minimum;
        maximum = choice.maximum;
    }
    // A null date means no bound on that side. A proposal outside the range is moved to the
    // nearest bound by the picker itself.
    if (minimum.isValid())
        AktivalasPicker->setMinimumDate(minimum);
    // A deadline before the issue date is not applied, because Qt would pull the minimum down to
    // it: with an issue date of 10 May and a deadline of 3 May the range stays open from 10 May
    // on.
    if (maximum.isValid() && (!minimum.isValid() || maximum >= minimum))
        AktivalasPicker->setMaximumDate(maximum);
}

// The caller sets BatchMode with its two dates, or Order, before each call. The flag is dropped
// afterwards, so the next run is for a single order unless it is set again.
QDate TAktivalasDateForm::Run() {
    InitDateRange();
    const int result = modalRunner().runModal(*this);
    BatchMode = false;
    // A null date means the dialog was cancelled. SetActivation reads a null date as inactivating,
    // so a caller has to tell the two apart before passing the result on.
    return result == QDialog::Accepted || result == mrOk ? AktivalasPicker->date() : QDate();
}

} // namespace cv
