// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/currency/TValutaValasztForm.h"

#include "common/LanguageFormats.h"
#include "common/TypedNumberSpinBox.h"
#include "invoicing/currency/CurrencyChoice.h"
#include "invoicing/currency/TUjArfolyamForm.h"

#include "common/Dialogs.h"
#include "common/ExchangeRates.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <cmath>

namespace cv {

namespace {

// Runs the currency dialog around one lookup: ValutaComboClick finds the rate for the selected
// currency and BookingDate, fills the rate fields and may ask for a missing rate. FormShow, a
// choice in the combo box and a changed date in KonyvelDatumExit all lead to it. Focus events
// reach the Enter and Exit methods through eventFilter, and OKBtnClick runs both Exit methods
// itself before closing. With FixedCurrency the caller has to call SetCurrency before the show,
// because FormShow then does not load the list.
QWidget* panel(const char* name, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QDoubleSpinBox* rateEdit(const char* name, QWidget* parent) {
    // Typed in the program's notation ("400,25"); a text that is no number is told on leaving.
    auto* e = new TypedNumberSpinBox(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setRange(0, 100000);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// Scales, rounds halves away from zero and scales back: 400.256 with 2 decimals becomes 40025.6,
// then 40026, then 400.26.
double rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

} // namespace

TValutaValasztForm::TValutaValasztForm(DbConnection& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db) {
    setObjectName(QStringLiteral("ValutaValasztForm"));
    setWindowTitle(QStringLiteral("Valutanem kiválasztása"));
    DeclareTextKind(this, TextKind::Caption);
    Panel1 = panel("Panel1", this);
    ValutaCombo = new QComboBox(Panel1);
    ValutaCombo->setObjectName(QStringLiteral("ValutaCombo"));
    ValutaCombo->setEditable(false);

    KonyvelPanel = panel("KonyvelPanel", Panel1);
    KonyvelLabel =
        NewCaptionLabel(QStringLiteral("KonyvelLabel"), QStringLiteral("Árfolyam dátuma:"), KonyvelPanel);
    KonyvelDatum = new QDateEdit(KonyvelPanel);
    KonyvelDatum->setObjectName(QStringLiteral("KonyvelDatum"));
    KonyvelDatum->setCalendarPopup(true);
    SetDateEditFormat(KonyvelDatum);
    KonyvelDatum->setDateRange(QDate(1980, 1, 1), QDate(2079, 6, 6));
    KonyvelLabel->setBuddy(KonyvelDatum);
    auto* konyvel = new QHBoxLayout(KonyvelPanel);
    konyvel->setContentsMargins(0, 0, 0, 0);
    konyvel->addWidget(KonyvelLabel);
    konyvel->addWidget(KonyvelDatum, 1);

    ArfolyamPanel = panel("ArfolyamPanel", Panel1);
    DatumLabel = NewCaptionLabel(QStringLiteral("DatumLabel"), QStringLiteral("Dátum:"), ArfolyamPanel);
    ValutaDatum = new QLineEdit(ArfolyamPanel);
    ValutaDatum->setObjectName(QStringLiteral("ValutaDatum"));
    ValutaDatum->setReadOnly(true);
    ArfolyamLabel =
        NewCaptionLabel(QStringLiteral("ArfolyamLabel"), QStringLiteral("Utolsó árfolyam:"), ArfolyamPanel);
    ceArfolyam = rateEdit("ceArfolyam", ArfolyamPanel);
    ArfolyamLabel->setBuddy(ceArfolyam);
    auto* rate = new QGridLayout(ArfolyamPanel);
    rate->setContentsMargins(0, 0, 0, 0);
    rate->addWidget(DatumLabel, 0, 0);
    rate->addWidget(ValutaDatum, 0, 1);
    rate->addWidget(ArfolyamLabel, 1, 0);
    rate->addWidget(ceArfolyam, 1, 1);

    panAFAArfolyam = panel("panAFAArfolyam", Panel1);
    AfaArfolyamLabel =
        NewCaptionLabel(QStringLiteral("AfaArfolyamLabel"), QStringLiteral("ÁFA árfolyam:"), panAFAArfolyam);
    ceAFAArfolyam = rateEdit("ceAFAArfolyam", panAFAArfolyam);
    AfaArfolyamLabel->setBuddy(ceAFAArfolyam);
    auto* vat = new QHBoxLayout(panAFAArfolyam);
    vat->setContentsMargins(0, 0, 0, 0);
    vat->addWidget(AfaArfolyamLabel);
    vat->addWidget(ceAFAArfolyam, 1);

    cbAfanelkul = NewCaptionCheckBox(QStringLiteral("cbAfanelkul"),
                                     QStringLiteral("Ehhez a valutanemhez nem tartozik ÁFA"), Panel1);

    auto* inner = new QVBoxLayout(Panel1);
    inner->setContentsMargins(2, 2, 2, 2);
    inner->addWidget(ValutaCombo);
    inner->addWidget(KonyvelPanel);
    inner->addWidget(ArfolyamPanel);
    inner->addWidget(panAFAArfolyam);
    inner->addWidget(cbAfanelkul);

    QHBoxLayout* buttons = NewOkCancelRow(this, OKBtn, CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addLayout(buttons);
    // The window follows the layout's size hint as panels are shown and hidden, and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    UjArfolyam = new TUjArfolyamForm(this);

    // Entering and leaving are taken from focus events, since editingFinished would also fire on
    // the Return key while the field keeps the focus.
    ceArfolyam->installEventFilter(this);
    KonyvelDatum->installEventFilter(this);
    // activated fires for the user's choice only. A setCurrentIndex in code starts no lookup,
    // which is why FormShow calls ValutaComboClick itself.
    connect(ValutaCombo, &QComboBox::activated, this, [this] { ValutaComboClick(); });
    connect(ceArfolyam, &QDoubleSpinBox::valueChanged, this, [this] { ceArfolyamChange(); });
    connect(cbAfanelkul, &QCheckBox::clicked, this, [this] { ceArfolyamChange(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrAbort); });
    BookingDate = QDate::currentDate();
}

void TValutaValasztForm::loadCurrencies() {
    // The selection is read before clear() drops it; -1 means that nothing was selected, as on the
    // first load.
    const int current = ValutaCombo->currentData().isValid() ? ValutaCombo->currentData().toInt() : -1;
    ValutaCombo->clear();
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT valutakod, valutanem FROM valuta ORDER BY valutakod"));
    while (q.next())
        ValutaCombo->addItem(q.value(1).toString().trimmed(), q.value(0).toInt());
    // A code that is no longer in the table gives -1 from findData, which qMax turns into the
    // first row.
    if (current >= 0)
        ValutaCombo->setCurrentIndex(qMax(0, ValutaCombo->findData(current)));
}

// The list is loaded first so that the code can be found in it; a code that is not there selects
// the first currency.
void TValutaValasztForm::SetCurrency(int currencyCode) {
    loadCurrencies();
    ValutaCombo->setCurrentIndex(qMax(0, ValutaCombo->findData(currencyCode)));
}

// With nothing selected the item data is invalid and the result is 0.
int TValutaValasztForm::CurrencyCode() const {
    return ValutaCombo->currentData().toInt();
}

QString TValutaValasztForm::CurrencyName() const {
    return ValutaCombo->currentText();
}

// The base currency gives exactly 1 whatever the field holds; for other currencies the field is
// the only source, so a typed rate counts even if the user chose not to store it.
double TValutaValasztForm::Rate() const {
    return isBase() ? 1.0 : ceArfolyam->value();
}

double TValutaValasztForm::VatRate() const {
    return isBase() ? 1.0 : ceAFAArfolyam->value();
}

bool TValutaValasztForm::VatFree() const {
    return cbAfanelkul->isChecked();
}

bool TValutaValasztForm::isBase() const {
    return CurrencyCode() == Session().BaseCurrencyCode;
}

// m_rateDate is the day a typed rate is stored for in ceArfolyamExit, while the text is only for
// display. An invalid date clears both.
void TValutaValasztForm::showRateDate(const QDate& date) {
    m_rateDate = date;
    ValutaDatum->setText(date.isValid() ? CurrencyChoice::DateText(date) : QString());
}

void TValutaValasztForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Starts from today as the booking day, then takes either the caller's fixed currency or the base
// currency. The question about a missing rate can already appear from here, through
// ValutaComboClick.
void TValutaValasztForm::FormShow() {
    TranslateComponent(this);
    SetRateEditFormat(ceArfolyam);
    SetRateEditFormat(ceAFAArfolyam);
    // An edit left open by an earlier show must not be finished by the next ceArfolyamExit.
    m_inRate = false;
    // The booking day starts as today before the rate of the currency is looked up for it.
    KonyvelDatum->setDate(QDate::currentDate());
    BookingDate = QDate::currentDate();
    if (FixedCurrency) {
        ArfolyamPanel->show();
        panAFAArfolyam->setVisible(ShowVatRate);
        // Runs after the panels are shown because it hides them again when the fixed currency is
        // the base currency.
        ValutaComboClick();
        ValutaCombo->setEnabled(false);
        cbAfanelkul->setEnabled(false);
    } else {
        ValutaCombo->setEnabled(true);
        cbAfanelkul->setEnabled(true);
        ArfolyamPanel->hide();
        panAFAArfolyam->hide();
        loadCurrencies();
        // loadCurrencies brings back the previous choice, so the base currency is selected after
        // it.
        ValutaCombo->setCurrentIndex(qMax(0, ValutaCombo->findData(Session().BaseCurrencyCode)));
        ValutaComboClick();
        ValutaCombo->setFocus();
    }
    KonyvelPanel->setVisible(!isBase());
    OKBtn->setEnabled(ceArfolyam->value() > 0 || isBase());
    if (!FixedCurrency)
        cbAfanelkul->setChecked(
            m_db.scalar(QStringLiteral("SELECT afanelkul FROM valuta WHERE valutakod = ?"), {CurrencyCode()})
                .toInt() != 0);
    AblakDesignAllito();
}

// Brings the panels, the VAT box and both rates in line with the currency and BookingDate. Both
// rate fields are overwritten, so a typed rate has to pass through ceArfolyamExit before this
// runs.
void TValutaValasztForm::ValutaComboClick() {
    const bool forint = isBase();
    cbAfanelkul->setVisible(!forint);
    if (forint)
        cbAfanelkul->setChecked(false);
    if (isBase()) {
        // The hidden fields get 1 as well, so that tests for a rate above 0 hold for the base
        // currency too.
        ceArfolyam->setValue(1);
        ceAFAArfolyam->setValue(1);
        ArfolyamPanel->hide();
        panAFAArfolyam->hide();
        KonyvelPanel->hide();
        showRateDate(BookingDate);
    } else {
        KonyvelPanel->show();
        ArfolyamPanel->show();
        panAFAArfolyam->setVisible(ShowVatRate);
        // In a fixed foreign currency the box keeps the state the caller gave it; the currency's
        // own setting is read only for a currency chosen here.
        if (!FixedCurrency)
            cbAfanelkul->setChecked(
                m_db.scalar(QStringLiteral("SELECT afanelkul FROM valuta WHERE valutakod = ?"),
                            {CurrencyCode()})
                    .toInt() != 0);
        showRateDate({});
        const CurrencyRate found =
            CurrencyChoice::RateFor(CurrencyCode(), BookingDate, Session().BaseCurrencyCode);
        ceArfolyam->setValue(found.rate);
        // The VAT rate starts equal to the document rate. ceArfolyamExit relies on this to tell a
        // VAT rate that still follows from one the user has set apart.
        ceAFAArfolyam->setValue(found.rate);
        showRateDate(found.date);
        // Answering anything but Yes keeps the found rate and its date. If that rate is 0, the OK
        // button is disabled below until a rate is typed.
        if (CurrencyChoice::AsksForNewRate(found, BookingDate) &&
            AskQuestion(Msg::MSG_ARFOLYAM_ROGZITES.arg(CurrencyChoice::DateText(BookingDate))) == mrYes) {
            if (modalRunner().runModal(*UjArfolyam) == mrOk) {
                // The closed dialog still holds the number, since its field is reset only when it
                // is shown again.
                const double rate = UjArfolyam->ceArfolyam->value();
                CurrencyChoice::RecordNewRate(m_db, CurrencyCode(), BookingDate, rate, QDate::currentDate());
                ceArfolyam->setValue(rate);
                ceAFAArfolyam->setValue(rate);
            }
            showRateDate(BookingDate);
            // When the focus arrives here, the fields are already filled, so ceArfolyamEnter takes
            // the present rate as its starting value and leaving the field untouched counts as no
            // change.
            ceArfolyam->setFocus();
        }
    }
    OKBtn->setEnabled(ceArfolyam->value() != 0 || isBase());
    AblakDesignAllito();
}

// Keeps the rate from before the edit. ceArfolyamExit compares with it to decide whether the VAT
// rate follows and whether there is anything to store.
void TValutaValasztForm::ceArfolyamEnter() {
    m_inRate = true;
    m_rateOnEnter = ceArfolyam->value();
}

// Finishes one edit of the rate. Entering at 400 with a VAT rate of 400 and typing 405 moves the
// VAT rate to 405 as well, while a VAT rate of 398 stays. m_inRate lets this run once per entry,
// although both the focus event and OKBtnClick call it.
void TValutaValasztForm::ceArfolyamExit() {
    if (!m_inRate)
        return;
    // Cleared before the message windows below, because they take the focus and could bring
    // another FocusOut here.
    m_inRate = false;
    const int precision = ExchangeRatePrecision();
    const double typed = ceArfolyam->value();
    // A VAT rate that followed the old rate follows the new one.
    if (rounded(ceAFAArfolyam->value(), precision) == rounded(m_rateOnEnter, 8))
        ceAFAArfolyam->setValue(typed);
    if (!CurrencyChoice::RateChanged(m_rateOnEnter, typed, precision))
        return;
    // Without a date from the lookup, the typed rate belongs to the day in the date field.
    if (!m_rateDate.isValid())
        showRateDate(KonyvelDatum->date());
    // A rate that rounds to 0 is never offered for storing; with a precision of 2, 0.004 counts as
    // 0.
    if (rounded(typed, precision) == 0) {
        ShowWarning(MessageText(GetComponentFormTextOr(QStringLiteral("msgArfolyamNulla"), this,
                                                       QStringLiteral("Az árfolyam nem lehet 0!"))));
        return;
    }
    // The rate is stored for m_rateDate, which can be earlier than BookingDate when the lookup
    // found an older rate. Without a Yes the typed rate still applies to this document.
    if (AskQuestionWithCaption(Msg::MSG_ROGZITARFOLYAM, Msg::MSG_KERDES.text()) == mrYes)
        CurrencyChoice::StoreTypedRate(m_db, CurrencyCode(), CurrencyName(), m_rateDate, m_rateOnEnter,
                                       typed);
}

void TValutaValasztForm::ceArfolyamChange() {
    OKBtn->setEnabled(ceArfolyam->value() > 0 || isBase());
}

void TValutaValasztForm::KonyvelDatumExit() {
    if (!KonyvelDatum->date().isValid())
        KonyvelDatum->setDate(QDate::currentDate());
    // Leaving the field with the same day must not start a new lookup, which would replace a typed
    // rate.
    if (BookingDate == KonyvelDatum->date())
        return;
    // Set before the call, since ValutaComboClick looks up the rate for BookingDate and not for
    // the field.
    BookingDate = KonyvelDatum->date();
    ValutaComboClick();
}

void TValutaValasztForm::OKBtnClick() {
    if (!LeaveFocusedNumberEntry(this))
        return;
    // What the rate and date fields still hold is taken first, as leaving them would.
    ceArfolyamExit();
    // Follows the rate field's exit because a changed day loads a new rate over the typed one.
    KonyvelDatumExit();
    // Tested after both exits, since a changed day may have brought a rate of 0; the dialog then
    // stays open with the focus on the rate.
    if (OKBtn->isEnabled() && (ceArfolyam->value() > 0 || isBase()))
        done(mrOk);
    else
        ceArfolyam->setFocus();
}

// Only watches the events: they go on to the base class, so the fields still handle their own
// focus changes.
bool TValutaValasztForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ceArfolyam && event->type() == QEvent::FocusIn)
        ceArfolyamEnter();
    else if (watched == ceArfolyam && event->type() == QEvent::FocusOut)
        ceArfolyamExit();
    else if (watched == KonyvelDatum && event->type() == QEvent::FocusOut)
        KonyvelDatumExit();
    return QDialog::eventFilter(watched, event);
}

// The panels stack in their order and the window fits what is visible.
void TValutaValasztForm::AblakDesignAllito() {
    adjustSize();
}

} // namespace cv
