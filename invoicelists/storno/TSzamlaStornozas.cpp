// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/storno/TSzamlaStornozas.h"

#include "common/DataModule.h"
#include "common/LanguageFormats.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "invoicelists/storno/InvoiceStorno.h"
#include "invoicing/editor/InvoiceFromList.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

namespace {

DbConnection& company() {
    return DataModule().CompanyConnection();
}

// The range also bounds dates set from code: QDateEdit pulls a value outside 1900-01-01 to
// 2079-01-01 to the nearer end, so a stored date beyond it is shown as that end.
QDateEdit* dateEdit(const QString& name, QWidget* parent) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    SetDateEditFormat(d);
    d->setDateRange(QDate(1900, 1, 1), QDate(2079, 1, 1));
    return d;
}

} // namespace

// Builds the widgets and connections but loads no data, so Prepare has to run before each Run. The
// payment mode box has no handler of its own: a newly picked mode reaches the due date at the next
// change of the fulfilment date.
TSzamlaStornozas::TSzamlaStornozas(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("SzamlaStornozas"));
    setWindowTitle(QStringLiteral("Stornírozás"));
    DeclareTextKind(this, TextKind::Caption);
    GroupBox1 = new QGroupBox(QStringLiteral("A készítendő számla fizetési módja:"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    DeclareTextKind(GroupBox1, TextKind::Caption);
    RxDBLookupCombo1 = new QComboBox(GroupBox1);
    RxDBLookupCombo1->setObjectName(QStringLiteral("RxDBLookupCombo1"));
    auto* group = new QVBoxLayout(GroupBox1);
    group->addWidget(RxDBLookupCombo1);
    Label1 = NewCaptionLabel(QStringLiteral("Label1"), QStringLiteral("Teljesítés dátuma:"), this);
    TeljesitesCombo = dateEdit(QStringLiteral("TeljesitesCombo"), this);
    Label2 = NewCaptionLabel(QStringLiteral("Label2"), QStringLiteral("Esedékesség dátuma:"), this);
    EsedekessegCombo = dateEdit(QStringLiteral("EsedekessegCombo"), this);
    Label3 = NewCaptionLabel(QStringLiteral("Label3"), QStringLiteral("Stornó számla száma:"), this);
    cbSzamlaszam = new QComboBox(this);
    cbSzamlaszam->setObjectName(QStringLiteral("cbSzamlaszam"));
    Button1 = NewCaptionButton(QStringLiteral("Button1"), QStringLiteral("Indítá&s"), this);
    Button1->setDefault(true);
    Button2 = NewCaptionButton(QStringLiteral("Button2"), QStringLiteral("Mégse"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(TeljesitesCombo, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(EsedekessegCombo, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(cbSzamlaszam, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // dateChanged is emitted for setDate calls in code as well as for the user's edits, which is
    // why Prepare blocks it while it loads the date.
    connect(TeljesitesCombo, &QDateEdit::dateChanged, this, [this] { TeljesitesComboChange(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
    // finished comes after accept, reject and closing the window alike, so the Chosen fields are
    // filled on a cancel too; the caller must go by the result of Run.
    connect(this, &QDialog::finished, this, [this] { keepChoices(); });
}

// The order matters: the payment modes are listed before the invoice's own is looked up, and the
// numbers before TeljesitesComboChange, which selects the last item of that box. Each list is
// cleared first, as the same dialog may be prepared again for another invoice.
void TSzamlaStornozas::Prepare(const QString& invoiceNumber, const QDate& today) {
    m_invoice = invoiceNumber;
    m_today = today;
    TranslateComponent(this);
    setWindowTitle(GetComponentFormTextOr(QStringLiteral("msgCapStornirozas"), this,
                                          QStringLiteral("Stornírozás  -  %s számú számla"))
                       .replace(QStringLiteral("%s"), invoiceNumber));
    RxDBLookupCombo1->clear();
    // The text column depends on the language and can't be a bound parameter, so its name is put
    // into the statement; where it is NULL, szoveg1 is shown.
    QSqlQuery modes =
        company().exec(QStringLiteral("SELECT kod, coalesce(%1, szoveg1) FROM fizmod ORDER BY kod")
                           .arg(CurrentTextColumn()));
    while (modes.next())
        RxDBLookupCombo1->addItem(modes.value(1).toString(), modes.value(0));
    QSqlQuery head = company().exec(
        QStringLiteral("SELECT fizetesimod, teljesites, esedekesseg FROM kimeno WHERE szamlaszam = ?"),
        {invoiceNumber});
    const bool found = head.next();
    // An invoice that isn't found counts as mode 0. A mode missing from the list selects the first
    // item instead, and Button1Click then compares that item's code with the value kept here.
    m_invoicePaymentMode = found ? head.value(0).toInt() : 0;
    RxDBLookupCombo1->setCurrentIndex(std::max(0, RxDBLookupCombo1->findData(m_invoicePaymentMode)));
    const StornoNumberChoice numbers = InvoiceStorno::ProposeNumbers(invoiceNumber, today);
    cbSzamlaszam->clear();
    // The order is fixed: index 0 is last year's number and index 1 this year's.
    // PreviousYearChosen relies on it.
    cbSzamlaszam->addItems({numbers.lastYearNumber, numbers.thisYearNumber});
    cbSzamlaszam->setCurrentIndex(numbers.previousYearPreselected ? 0 : 1);
    {
        // With the signal blocked, the handler runs once, by the direct call below, even when the
        // date equals the one already shown and no signal would come.
        QSignalBlocker block(TeljesitesCombo);
        TeljesitesCombo->setDate(found && head.value(1).toDate().isValid() ? head.value(1).toDate() : today);
    }
    TeljesitesComboChange();
    // Replaces the due date the handler has just proposed with the invoice's own; the proposal
    // takes effect from the first change of the fulfilment date.
    EsedekessegCombo->setDate(found && head.value(2).toDate().isValid() ? head.value(2).toDate() : today);
    // Set again because the handler may have moved the choice. When a reused dialog has the box
    // disabled and the new fulfilment date is in the previous year, enabling it selects index 1.
    cbSzamlaszam->setCurrentIndex(numbers.previousYearPreselected ? 0 : 1);
}

int TSzamlaStornozas::Run() {
    return modalRunner().runModal(*this);
}

bool TSzamlaStornozas::PreviousYearChosen() const {
    return cbSzamlaszam->currentIndex() == 0;
}

// The due date follows the fulfilment date with the days of the payment mode selected now; the number
// box is offered only while the fulfilment lies in the previous year.
void TSzamlaStornozas::TeljesitesComboChange() {
    const int mode = RxDBLookupCombo1->currentData().toInt();
    EsedekessegCombo->setDate(InvoiceStorno::ProposeDueDate(m_invoice, mode, TeljesitesCombo->date()));
    // With today in January 2024, a fulfilment date in 2023 enables the box; one in 2024 or in
    // 2022 disables it.
    const bool offered = m_today.year() == TeljesitesCombo->date().year() + 1;
    // The number is reset only when the box changes between enabled and disabled, or has no
    // selection. Moving the date from 20 to 28 December 2023 thus keeps the user's choice, while
    // moving it into 2024 selects the last item, this year's number.
    if (cbSzamlaszam->isEnabled() != offered || cbSzamlaszam->currentIndex() < 0) {
        cbSzamlaszam->setEnabled(offered);
        cbSzamlaszam->setCurrentIndex(cbSzamlaszam->count() - 1);
    }
}

void TSzamlaStornozas::Button1Click() {
    // A false answer to the notice leaves the dialog open with its values as they are.
    if (RxDBLookupCombo1->currentData().toInt() != m_invoicePaymentMode && !ShowStornoPaymentModeNotice())
        return;
    accept();
}

// The number isn't copied: PreviousYearChosen reads the box itself, which outlives the closing.
void TSzamlaStornozas::keepChoices() {
    ChosenPaymentMode = RxDBLookupCombo1->currentData().toInt();
    ChosenFulfilment = TeljesitesCombo->date();
    ChosenDueDate = EsedekessegCombo->date();
}

void TSzamlaStornozas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Button1->setFocus();
}

} // namespace cv
