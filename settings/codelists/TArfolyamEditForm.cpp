// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/codelists/TArfolyamEditForm.h"

#include "common/Dialogs.h"
#include "common/ExchangeRates.h"
#include "common/LanguageFormats.h"
#include "common/Messages.h"
#include "common/Translation.h"
#include "common/TypedNumberSpinBox.h"
#include "common/WindowHelpers.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "settings/frame/DialogButtons.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace cv {

// Edits one exchange rate in a modal dialog and hands it to SaveExchangeRate. The constructor
// fills the controls from the caller's RateEntry; btnOKClick writes them back into that same entry
// and closes with mrOk only after a successful save. DbValutaBetukodEditExit turns away the
// default currency and refreshes the two description labels. Entry and context are held by
// reference, so both must outlive the dialog.
TArfolyamEditForm::TArfolyamEditForm(RateEntry& entry, CurrencyContext& context, QWidget* parent)
    : QDialog(parent)
    , m_entry(entry)
    , m_context(context) {
    setObjectName(QStringLiteral("ArfolyamEditForm"));
    setWindowTitle(QStringLiteral("Árfolyam"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    DbDateedit = new QDateEdit(this);
    DbDateedit->setObjectName(QStringLiteral("DbDateedit"));
    DbDateedit->setCalendarPopup(true);
    SetDateEditFormat(DbDateedit);
    DbDateedit->setDateRange(QDate(1900, 1, 1), QDate::currentDate());
    DbValutaBetukodEdit = new QComboBox(this);
    DbValutaBetukodEdit->setObjectName(QStringLiteral("DbValutaBetukodEdit"));
    DBArfolyamEdit = new TypedNumberSpinBox(this);
    DBArfolyamEdit->setObjectName(QStringLiteral("DBArfolyamEdit"));
    // Range and decimals have to be set before setValue below, because a spin box clamps and
    // rounds a value to the limits in force at that moment.
    DBArfolyamEdit->setRange(0, kMaxExchangeRate);
    DBArfolyamEdit->setDecimals(ExchangeRatePrecision());
    DBArfolyamEdit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    AlapLabel = new QLabel(this);
    AlapLabel->setObjectName(QStringLiteral("AlapLabel"));
    DBValutaleir = new QLabel(this);
    DBValutaleir->setObjectName(QStringLiteral("DBValutaleir"));
    form->addRow(NewCaptionLabel(QStringLiteral("lblDatum"), QStringLiteral("Dátum:"), this), DbDateedit);
    form->addRow(NewCaptionLabel(QStringLiteral("lblValuta"), QStringLiteral("Valutakód:"), this),
                 DbValutaBetukodEdit);
    form->addRow(NewCaptionLabel(QStringLiteral("lblArfolyam"), QStringLiteral("Árfolyam:"), this),
                 DBArfolyamEdit);
    auto* pair = new QVBoxLayout;
    pair->addWidget(AlapLabel);
    pair->addWidget(DBValutaleir);
    form->addRow(QString(), pair);
    layout->addLayout(form);
    AddOkCancelButtons(this, layout, btnOK, btnMegse);
    btnMegse->setText(QStringLiteral("Mégsem"));
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnMegse, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(DbValutaBetukodEdit, &QComboBox::activated, this, [this] { DbValutaBetukodEditExit(); });
    TranslateComponent(this);

    // The blank entry carries 0, which the rest of the form reads as no currency chosen.
    DbValutaBetukodEdit->addItem(QString(), 0);
    QSqlQuery q =
        context.db.exec(QStringLiteral("SELECT valutakod, valutanem, leiras FROM valuta ORDER BY valutakod"));
    while (q.next()) {
        DbValutaBetukodEdit->addItem(q.value(1).toString(), q.value(0));
        if (q.value(0).toInt() == context.defaultCurrency)
            m_defaultDescription = q.value(2).toString();
    }
    DbDateedit->setDate(entry.date.isValid() ? entry.date : QDate::currentDate());
    // An unknown currency gives -1 from findData, and max turns that into index 0, the blank
    // entry.
    DbValutaBetukodEdit->setCurrentIndex(std::max(0, DbValutaBetukodEdit->findData(entry.currency)));
    DBArfolyamEdit->setValue(entry.rate);
    DbDateedit->setEnabled(entry.isNew);
    DbValutaBetukodEdit->setEnabled(entry.isNew);
    // Setting the index in code does not emit activated, so the handler is called here to fill the
    // labels; it needs m_defaultDescription from the loop above.
    DbValutaBetukodEditExit();
    (entry.isNew ? static_cast<QWidget*>(DbValutaBetukodEdit) : DBArfolyamEdit)->setFocus();
}

int TArfolyamEditForm::Run() {
    return modalRunner().runModal(*this);
}

void TArfolyamEditForm::DbValutaBetukodEditExit() {
    const int currency = DbValutaBetukodEdit->currentData().toInt();
    if (currency != 0 && currency == m_context.defaultCurrency) {
        // This does not emit activated, so the handler is not entered again. The rate field stays
        // disabled until the user makes another choice.
        DbValutaBetukodEdit->setCurrentIndex(0);
        DBArfolyamEdit->setEnabled(false);
        ShowWarning(Msg::MSG_HIBA_ALAPARFOLYAM);
    } else {
        DBArfolyamEdit->setEnabled(true);
    }
    // Read again because the refusal above may have moved the index. With default currency 1,
    // choosing 1 gives 0 here and only the default description shows; choosing 2 shows both.
    const int chosen = DbValutaBetukodEdit->currentData().toInt();
    if (chosen) {
        DBValutaleir->setText(
            m_context.db.scalar(QStringLiteral("SELECT leiras FROM valuta WHERE valutakod = ?"), {chosen})
                .toString());
        DBValutaleir->show();
        AlapLabel->setText(m_defaultDescription + QStringLiteral(" /"));
    } else {
        DBValutaleir->hide();
        AlapLabel->setText(m_defaultDescription);
    }
}

void TArfolyamEditForm::btnOKClick() {
    if (!LeaveFocusedNumberEntry(this))
        return;
    // Taking the focus makes the field being edited finish its entry before the values are read.
    btnOK->setFocus();
    // The caller's entry takes the typed values before the save, so after a refusal and Cancel it
    // can hold values that were not stored.
    m_entry.date = DbDateedit->date();
    m_entry.currency = DbValutaBetukodEdit->currentData().toInt();
    m_entry.rate = DBArfolyamEdit->value();
    CodeListRefusal refusal;
    if (SaveExchangeRate(m_entry, m_context, &refusal) == CodeListSaveResult::Saved) {
        done(mrOk);
        return;
    }
    // The refused column picks the field to correct; another column, or none, leads to the rate.
    if (refusal.column == QLatin1String("DATUM"))
        DbDateedit->setFocus();
    else if (refusal.column == QLatin1String("VALUTAKOD"))
        DbValutaBetukodEdit->setFocus();
    else
        DBArfolyamEdit->setFocus();
}

} // namespace cv
