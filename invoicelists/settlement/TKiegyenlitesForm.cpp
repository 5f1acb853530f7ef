// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/settlement/TKiegyenlitesForm.h"

#include "common/LanguageFormats.h"
#include "invoicelists/settlement/SettlementPettyCash.h"
#include "invoicelists/settlement/TReszKiegyenlitesForm.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/DateFormat.h"
#include "common/Dialogs.h"
#include "common/DisplayFormat.h"
#include "common/GridHelpers.h"
#include "common/Messages.h"
#include "common/NetworkFailure.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// Another workstation holds the rows: a deadlock, a serialization failure or a lock not granted.
bool lockedByOther(const EDbError& e) {
    return e.isDeadlock() || e.isSerializationFailure() || e.sqlState() == QLatin1String("55P03");
}

} // namespace

// The public constructor always builds the outgoing window; the incoming one goes through the
// protected constructor from TBejovoKiegyenlitesForm.
TKiegyenlitesForm::TKiegyenlitesForm(DbConnection& db, QWidget* parent)
    : TKiegyenlitesForm(db, false, parent) {}

// m_incoming is fixed here for the window's lifetime. It selects the payment table and its key,
// the date range, the layout key and several texts, so one class serves both directions.
TKiegyenlitesForm::TKiegyenlitesForm(DbConnection& db, bool incoming, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_incoming(incoming) {
    // SettlementPettyCash looks up its texts under these same two form names, so a rename has to
    // be made in both places.
    setObjectName(incoming ? QStringLiteral("BejovoKiegyenlitesForm") : QStringLiteral("KiegyenlitesForm"));
    setWindowTitle(QStringLiteral("Kiegyenlítés"));
    DeclareTextKind(this, TextKind::Caption);
    build();
}

// Creates the widgets for both layouts at once, and FormShow later shows or hides what the chosen
// layout needs. Every object gets this window or a child of it as its parent, so Qt deletes them
// with the window.
void TKiegyenlitesForm::build() {
    const auto value = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    Label1 = NewCaptionLabel(QStringLiteral("Label1"), QStringLiteral("Összesen:"), this);
    OsszesenLabel = value("OsszesenLabel");
    Label2 = NewCaptionLabel(QStringLiteral("Label2"), QStringLiteral("Fennmaradó összeg:"), this);
    FennmaradoLabel = value("FennmaradoLabel");
    Label3 = NewCaptionLabel(QStringLiteral("Label3"), QStringLiteral("Kelte:"), this);
    KeltLabel = value("KeltLabel");
    Label4 = NewCaptionLabel(QStringLiteral("Label4"), QStringLiteral("Esedékesség:"), this);
    EsedekessegLabel = value("EsedekessegLabel");
    GroupBox2 = new QGroupBox(QStringLiteral("Kiegyenlítés dátuma"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    DeclareTextKind(GroupBox2, TextKind::Caption);
    // A child of GroupBox2, so hiding the box in the part-payment layout hides the date too.
    KiegyenlitDate = new QDateEdit(GroupBox2);
    KiegyenlitDate->setObjectName(QStringLiteral("KiegyenlitDate"));
    KiegyenlitDate->setCalendarPopup(true);
    SetDateEditFormat(KiegyenlitDate);
    KiegyenlitDate->setDateRange(m_incoming ? QDate(1990, 1, 1) : QDate(1980, 1, 1),
                                 m_incoming ? QDate(2055, 12, 31) : QDate(2079, 6, 6));
    auto* dateLayout = new QHBoxLayout(GroupBox2);
    dateLayout->addWidget(KiegyenlitDate);
    KKiegyQ = new SqlDataSet(QStringLiteral("KKiegyQ"), &m_db, this);
    // The grid shows only DATUM and BRUTTO, but deleting a part also reads haziid and the row's id
    // from this dataset.
    KKiegyQ->setKeepAllColumns(true);
    KKiegyDS = new DataSource(QStringLiteral("KKiegyDS"), this);
    KKiegyDS->setDataSet(KKiegyQ);
    wwDBGrid1 = new DataGrid(QStringLiteral("wwDBGrid1"), this);
    wwDBGrid1->setDataSource(KKiegyDS);
    wwDBGrid1->setGridReadOnly(true);
    wwDBGrid1->setUseFields(false);
    PaintAlternateGridRow(wwDBGrid1, WindowsColor(0xEFEFEF));
    KiegyenlitEgyosszegben =
        NewCaptionButton(QStringLiteral("KiegyenlitEgyosszegben"), QStringLiteral("&Kiegyenlít"), this);
    PluszPenz = NewCaptionButton(QStringLiteral("PluszPenz"),
                                 m_incoming ? QStringLiteral("Hozzáad") : QStringLiteral("&Hozzáad"), this);
    ReszletTorles = NewCaptionButton(QStringLiteral("ReszletTorles"), QStringLiteral("&Törlés"), this);
    Megsem = NewCaptionButton(QStringLiteral("Megsem"), QStringLiteral("&Vissza"), this);
    // One part dialog is kept and reused for each part added; its inputs are set again before
    // every run in PluszPenzClick.
    Reszlet = new TReszKiegyenlitesForm(this);

    auto* figures = new QGridLayout;
    figures->addWidget(Label3, 0, 0);
    figures->addWidget(KeltLabel, 0, 1);
    figures->addWidget(Label4, 1, 0);
    figures->addWidget(EsedekessegLabel, 1, 1);
    figures->addWidget(Label1, 2, 0);
    figures->addWidget(OsszesenLabel, 2, 1);
    figures->addWidget(Label2, 3, 0);
    figures->addWidget(FennmaradoLabel, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {KiegyenlitEgyosszegben, PluszPenz, ReszletTorles, Megsem})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(figures);
    layout->addWidget(GroupBox2);
    layout->addWidget(wwDBGrid1, 1);
    layout->addLayout(buttons);
    resize(420, 300);

    connect(KiegyenlitEgyosszegben, &QPushButton::clicked, this, [this] { KiegyenlitEgyosszegbenClick(); });
    connect(PluszPenz, &QPushButton::clicked, this, [this] { PluszPenzClick(); });
    connect(ReszletTorles, &QPushButton::clicked, this, [this] { ReszletTorlesClick(); });
    // Leaves with mrCancel even when parts were added or deleted before, so a caller has to read
    // Changed and not rely on the result code.
    connect(Megsem, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

QString TKiegyenlitesForm::text(const char* key, const char* hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, QString::fromUtf8(hungarian));
}

// ApplyLayout and PutLayout must get the same key, or the layout put away on closing would not be
// the one applied on the next opening. The two directions keep separate layouts.
QString TKiegyenlitesForm::layoutKey() const {
    return m_incoming ? QStringLiteral("BejovoKiegyenlítés") : QStringLiteral("Kiegyenlítés");
}

// The invoice is copied, so later changes to Invoice do not reach the caller's object. All three
// values must be set before runModal, because showing the window triggers FormShow, which reads
// them.
int TKiegyenlitesForm::Run(const SettlementInvoice& invoice, bool partialMode, const QString& caption) {
    Invoice = invoice;
    PartialMode = partialMode;
    m_caption = caption;
    return modalRunner().runModal(*this);
}

// Computed anew on each call, as of today and not as of the date chosen in KiegyenlitDate.
double TKiegyenlitesForm::Total() const {
    return InvoicePayments::Total(Invoice, QDate::currentDate());
}

double TKiegyenlitesForm::Remaining() const {
    // Signed: a total of 1000 with 300 paid leaves 700, and a total of -1000 with -300 paid leaves
    // -700. m_paid must therefore be renewed after every change of the payments.
    return Total() - m_paid;
}

QString TKiegyenlitesForm::amountText(double value) const {
    // Uses the session's decimals, which FormShow has set to those of the invoice.
    return FormatAmount(Session().NetDecimals, value) + QLatin1Char(' ') + Invoice.currencyName;
}

void TKiegyenlitesForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TKiegyenlitesForm::hideEvent(QHideEvent* event) {
    // The flag is cleared before FormClose runs, since FormClose may open a question; another hide
    // event arriving meanwhile does not start the closing work again.
    if (m_shown) {
        m_shown = false;
        FormClose();
    }
    QDialog::hideEvent(event);
}

// Prepares the window anew on every showing. The order matters: the decimals and the paid amount
// come first, then the payments are read, and the buttons and labels are worked out from both.
void TKiegyenlitesForm::FormShow() {
    m_shown = true;
    TranslateComponent(this);
    // The caption names the invoice; the translation gives only the window's own word.
    if (!m_caption.isEmpty())
        setWindowTitle(m_caption);
    IsCurrencyInvoice = Invoice.isCurrency;
    InvoiceRate = Invoice.invoiceRate();
    // Reset here, so a second Run of the same window does not report the writes of the first.
    Changed = false;
    m_paid = Invoice.paid();
    // The lower limit keeps a negative value from wrapping in the cast, where -1 would become 255.
    // This changes session-wide state, which FormClose deals with, and it must precede
    // refreshPayments, whose formats use it.
    Session().NetDecimals = quint8(qMax(0, Invoice.netDecimals));
    refreshPayments();
    wwDBGrid1->setColumns({GridColumn{QStringLiteral("DATUM"), 10, Msg::rvDatum.text()},
                           GridColumn{QStringLiteral("BRUTTO"), 14, Msg::rvBrutto.text()}});
    AblakParamRoutines().ApplyLayout(layoutKey(), this, wwDBGrid1);
    // Set once more after ApplyLayout, so the titles in the current language have the last word.
    SetGridColumnTitle(wwDBGrid1, QStringLiteral("DATUM"), Msg::rvDatum.text());
    SetGridColumnTitle(wwDBGrid1, QStringLiteral("BRUTTO"), Msg::rvBrutto.text());
    KeltLabel->setText(DateText(Invoice.issued));
    EsedekessegLabel->setText(Invoice.due.isValid() ? DateText(Invoice.due) : QString());
    // The two layouts exclude each other: either the date box and the full-settlement button are
    // visible, or the grid with the add and delete buttons.
    GroupBox2->setVisible(!PartialMode);
    KiegyenlitEgyosszegben->setVisible(!PartialMode);
    wwDBGrid1->setVisible(PartialMode);
    PluszPenz->setVisible(PartialMode);
    ReszletTorles->setVisible(PartialMode);
    // Needed in the part-payment layout too, although the box is hidden there: PluszPenzClick
    // compares the payment date with this one to see whether the invoice was paid up today.
    KiegyenlitDate->setDate(QDate::currentDate());
    if (!PartialMode) {
        KiegyenlitDate->setFocus();
    } else {
        updatePartButtons();
        PluszPenz->setFocus();
    }
    refreshLabels();
}

// Reads the payments again after each change. Incoming payments are found by the registration
// number in BKIEGY, outgoing ones by the invoice number in KKIEGY. The id as second sort key gives
// payments of the same day a fixed order.
void TKiegyenlitesForm::refreshPayments() {
    KKiegyQ->close();
    if (m_incoming)
        KKiegyQ->setSql(
            QStringLiteral("select * from BKIEGY where SzamlaKod=:SzamlakodParam\norder by DATUM, BKIEGYID"));
    else
        KKiegyQ->setSql(QStringLiteral(
            "select * from KKIEGY where Szamlaszam=:SzamlaszamParam\norder by DATUM, KKIEGYID"));
    KKiegyQ->clearParams();
    KKiegyQ->setParam(m_incoming ? QStringLiteral("SzamlakodParam") : QStringLiteral("SzamlaszamParam"),
                      m_incoming ? QVariant(Invoice.registration) : QVariant(Invoice.number));
    KKiegyQ->open();
    if (Field* f = KKiegyQ->findField(QStringLiteral("BRUTTO"))) {
        // With 2 decimals and the currency name EUR, the display format becomes "###,###0.00 EUR"
        // and the edit format "0.00". The formats are set after open, on the fields of the newly
        // opened dataset.
        const QString zeros(qMax(0, int(Session().NetDecimals)), QLatin1Char('0'));
        f->displayFormat = QStringLiteral("###,###0.") + zeros + QLatin1Char(' ') + Invoice.currencyName;
        f->editFormat = QStringLiteral("0.") + zeros;
    }
    if (Field* f = KKiegyQ->findField(QStringLiteral("DATUM")))
        f->displayFormat = DateDisplayFormat();
}

// One rule wherever the payments change: a part can be added while something is left to pay (a
// negative invoice counts down to zero, an invoice of zero always takes one) and an incoming invoice
// has no payment date yet; a part can be deleted while there is one.
void TKiegyenlitesForm::updatePartButtons() {
    const int d = Invoice.compareDecimals();
    // With a total of 100 and 100 paid, the remainder is zero and adding is disabled. With a total
    // of 0 the second comparison fails, so adding stays enabled. An overpayment, 120 paid on 100,
    // leaves -20, which is not zero either, so a correcting part can still be entered.
    const bool nothingLeft = CompareRoundedValues(QStringLiteral("="), d, Remaining(), 0) &&
                             !CompareRoundedValues(QStringLiteral("="), d, Total(), 0);
    PluszPenz->setEnabled(!nothingLeft && !(m_incoming && Invoice.paymentDate.isValid()));
    ReszletTorles->setEnabled(!KKiegyQ->isEmpty());
}

void TKiegyenlitesForm::refreshLabels() {
    OsszesenLabel->setText(amountText(Total()));
    FennmaradoLabel->setText(amountText(Remaining()));
}

// Settles the whole remainder and closes the window whatever the outcome; a failure is shown first
// and then gives mrCancel.
void TKiegyenlitesForm::KiegyenlitEgyosszegbenClick() {
    // Takes the focus off the date edit, so a date still being typed there is finished before it
    // is read below.
    KiegyenlitEgyosszegben->setFocus();
    try {
        // Taken before the settlement, as this is the amount the petty cash gets: with a total of
        // 1000 and 400 already paid, 600.
        const double remaining = Remaining();
        InvoicePayments::SettleInFull(m_db, Invoice, KiegyenlitDate->date(), QDate::currentDate());
        // Set as soon as the write has succeeded, so an error in the steps after it still ends
        // with mrOk.
        Changed = true;
        // An incoming invoice paid in full goes to the petty cash too (an outgoing one only in parts).
        if (m_incoming)
            SettlementPettyCash::Record(this, Invoice, remaining, KiegyenlitDate->date(),
                                        Invoice.invoiceRate(), true);
        ShowInformation(Msg::MSG_SIKERES_KIEGYENLITES);
    } catch (const ESettlementChanged&) {
        ShowWarning(Msg::MSG_TETEL_ADAT_VALTOZOTT);
    } catch (const EDbError& e) {
        if (!HandleLostConnection(e)) {
            if (lockedByOther(e))
                ShowWarning(Msg::MSG_DEADLOCK1);
            else
                ShowWarning(MessageText(Msg::MSG_SIKERTELEN_KIEGYENLITES.text() + LoggedUserMessageText(e)));
        }
    }
    done(Changed ? mrOk : mrCancel);
}

// Asks for a part, writes it through InvoicePayments and then passes it to the petty cash. An
// error while writing closes the window, since the figures it shows may no longer match the
// database.
void TKiegyenlitesForm::PluszPenzClick() {
    const QDate today = QDate::currentDate();
    // The dialog rounds the entered amount to these decimals, so they affect the result and not
    // only the display.
    Reszlet->Decimals = Session().NetDecimals;
    Reszlet->CurrencyName = Invoice.currencyName;
    if (m_incoming) {
        Reszlet->GivenAmount = Remaining();
        Reszlet->UseGivenAmount = true;
    } else {
        Reszlet->ProposedAmount = Remaining();
    }
    const int result = modalRunner().runModal(*Reszlet);
    // A part of zero is treated like a cancelled dialog: nothing is written, and the window is
    // merely refreshed.
    if (result == mrOk && Reszlet->Amount != 0) {
        try {
            const SettlementPartResult r =
                InvoicePayments::AddPart(m_db, Invoice, Reszlet->Amount, Reszlet->Date(), today);
            // The new paid sum and payment date are taken from the result and not added up here.
            // Both are needed at once: m_paid for the test below and for Remaining, the payment
            // date for updatePartButtons.
            m_paid = r.paid;
            Invoice.paymentDate = r.paymentDate;
            Changed = true;
            // With a total of 500 and 300 paid before, a part of 200 makes m_paid 500, and the
            // invoice is paid up. The rounded comparison keeps tiny floating-point differences
            // from hiding that.
            const bool paidUp =
                CompareRoundedValues(QStringLiteral("="), Invoice.compareDecimals(), Total(), m_paid);
            // Runs after AddPart, and its result is ignored: a refusal by the petty cash does not
            // take the part back.
            SettlementPettyCash::Record(this, Invoice, Reszlet->Amount, Reszlet->Date(), 1.0, paidUp);
            if (paidUp && (!m_incoming || !Invoice.isCurrency))
                ShowInformation(Msg::MSG_SIKERES_KIEGYENLITES);
            // An incoming invoice paid up today has nothing left to manage.
            if (m_incoming && r.completed && r.paymentDate == KiegyenlitDate->date()) {
                done(mrOk);
                return;
            }
        } catch (const ESettlementChanged&) {
            ShowWarning(Msg::MSG_ADATOK_MAS);
            done(mrCancel);
            return;
        } catch (const EDbError& e) {
            if (!HandleLostConnection(e))
                ShowWarning(lockedByOther(e) ? Msg::MSG_DEADLOCK1 : Msg::MSG_ADATOK_MAS);
            done(mrCancel);
            return;
        }
    }
    refreshPayments();
    refreshLabels();
    updatePartButtons();
}

// Asks only when the row has a non-zero haziid; without one the deletion goes on with no second
// question.
bool TKiegyenlitesForm::ConfirmPettyCashRowDelete() {
    const int pettyCash = KKiegyQ->fieldValue(QStringLiteral("haziid")).toInt();
    return pettyCash == 0 || AskQuestion(Msg::MSG_HAZIFELAD_KIEGYTOROL) == mrYes;
}

void TKiegyenlitesForm::ReszletTorlesClick() {
    if (!KKiegyQ->isActive() || KKiegyQ->isEmpty())
        return;
    // The general question comes first; the petty-cash question follows only after a yes, and a no
    // to either leaves the row alone.
    if (AskQuestionWithCaption(Msg::KERDES_CONFIRMDELETE, Msg::MSG_KERDES.text()) != mrYes ||
        !ConfirmPettyCashRowDelete())
        return;
    // The id is that of the grid's current row, so it must be read before refreshPayments reopens
    // the dataset.
    const int id =
        KKiegyQ->fieldValue(m_incoming ? QStringLiteral("bkiegyid") : QStringLiteral("kkiegyid")).toInt();
    try {
        const SettlementPartResult r = InvoicePayments::DeletePart(m_db, Invoice, id, QDate::currentDate());
        m_paid = r.paid;
        Invoice.paymentDate = r.paymentDate;
        Changed = true;
    } catch (const EDbError& e) {
        // Unlike a failed addition, a failed deletion keeps the window open; the refresh below
        // then shows what the table really holds.
        if (!HandleLostConnection(e))
            ShowWarning(lockedByOther(e) ? Msg::MSG_DEADLOCK1 : Msg::MSG_KIEGYENLITES_TETEL_TORLES_HIBA);
    } catch (const ESettlementChanged&) {
        ShowWarning(Msg::MSG_KIEGYENLITES_TETEL_TORLES_HIBA);
    }
    refreshPayments();
    refreshLabels();
    updatePartButtons();
}

// Called from hideEvent, so it runs however the window is closed, including after done has been
// called with a result. A yes here sets Changed, which is one more reason to read Changed after
// Run.
void TKiegyenlitesForm::FormClose() {
    try {
        // The full-settlement layout stops at PartialMode, so there neither the check nor the
        // question happens.
        if (PartialMode && InvoicePayments::AsksToCountAsSettled(m_db, Invoice) &&
            AskQuestionWithCaption(MessageText(text("msgKiegyenlitettnekVeszi",
                                                    m_incoming ? "Kiegyenlítettnek veszi a számlát ?"
                                                               : "Kiegyenlítettnek veszi a számlát?")),
                                   Msg::MSG_KERDES.text()) == mrYes) {
            InvoicePayments::CountAsSettled(m_db, Invoice, QDate::currentDate());
            Changed = true;
        }
    } catch (const ESettlementChanged&) {
        ShowWarning(Msg::MSG_TETEL_ADAT_VALTOZOTT);
    } catch (const EDbError& e) {
        if (!HandleLostConnection(e))
            ShowWarning(lockedByOther(e) ? Msg::MSG_DEADLOCK1 : Msg::MSG_ADATOK_MAS);
    }
    // These steps stand outside the try block, so they also run after a database error that was
    // caught above.
    KKiegyQ->close();
    // FormShow replaced the session's decimals with those of the invoice; the base currency's are
    // loaded again for the windows used next.
    LoadDecimalPlaces(false, Session().BaseCurrencyCode);
    AblakParamRoutines().PutLayout(layoutKey(), this, wwDBGrid1);
}

} // namespace cv
