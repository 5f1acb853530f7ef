// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceHeaderEntry.h"

#include "common/ActionRegistry.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentEditorActions.h"
#include "common/LanguageFormats.h"
#include "common/Lookups.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/NetworkFailure.h"
#include "common/NotificationHub.h"
#include "common/SerialNumbers.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/TAblakParamRoutines.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "common/productfee/TfrmSzamlaKTOsszetevok.h"
#include "customers/editor/TUgyfelSzerkesztesForm.h"
#include "invoicing/dialogs/TAfaValtas.h"
#include "invoicing/dialogs/TGyorsszamlaForm.h"
#include "invoicing/dialogs/TReszlMunkSzamForm.h"
#include "invoicing/dialogs/TSzamlaElolegekForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesTetelMegjegyzesForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesVevocimForm.h"
#include "invoicing/dialogs/TfrmRaktarkeszlet_receptura.h"
#include "invoicing/editor/IntrastatLists.h"
#include "invoicing/editor/InvoiceBaseTexts.h"
#include "invoicing/editor/InvoiceEditorSettings.h"
#include "invoicing/editor/InvoiceEntryAids.h"
#include "invoicing/editor/InvoiceHeaderRules.h"
#include "invoicing/editor/InvoiceKind.h"
#include "invoicing/editor/InvoiceTotals.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/QuickInvoice.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "invoicing/sources/BatchInvoiceRun.h"
#include "platform/BuildConstants.h"
#include "platform/DbQuery.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextEdit>
#include <utility>

namespace cv {

// Keeps the invoice header record and the controls of the window in step. The handlers write a
// choice into Fejlec through writeHeaderField, derive the values that depend on it, and where the
// display is affected finish with refreshHeaderControls, which paints the controls back from the
// record. A change of payment mode runs through due date, settled switch, language text and cash
// rounding flag, in that order. The record, the Loading flag and the settled switch are shared
// through the form, and many of the calls between these methods go through it as well.
void InvoiceHeaderEntry::writeHeaderField(const char* field, const QVariant& value) {
    if (!m_form.Fejlec->isActive())
        return;
    // An empty header gets its first row here, and an existing row is put into edit state only if
    // it is not there yet. The row is not posted, so the value stays pending until someone else
    // does that.
    if (m_form.Fejlec->isEmpty())
        m_form.Fejlec->append();
    else if (!m_form.Fejlec->isEditing())
        m_form.Fejlec->edit();
    m_form.Fejlec->fieldByName(QLatin1String(field)).setValue(value);
}

int InvoiceHeaderEntry::paymentMode() const {
    // 0 stands for a header that is closed or empty, so callers need no check of their own.
    return m_form.Fejlec->isActive() && !m_form.Fejlec->isEmpty()
               ? m_form.Fejlec->fieldByName(QStringLiteral("FIZETESIMOD")).asInteger()
               : 0;
}

void InvoiceHeaderEntry::selectPaymentMode(int code) {
    // Entries are found by the code stored as their data; a code missing from the list leaves the
    // current selection as it is.
    const int index = m_form.FizmodCombo->findData(code);
    if (index >= 0)
        m_form.FizmodCombo->setCurrentIndex(index);
}

bool InvoiceHeaderEntry::paymentSettledAtOnce(int code) const {
    // A payment mode without a FIZMOD row counts as not settled at once.
    return InvoiceEditorCompany()
               .scalar(QStringLiteral("SELECT coalesce(kiegyenlitheto, 0) FROM fizmod WHERE kod = ?"), {code})
               .toInt() != 0;
}

int InvoiceHeaderEntry::paymentDays(int code) const {
    return InvoiceEditorCompany()
        .scalar(QStringLiteral("SELECT coalesce(esed, 0) FROM fizmod WHERE kod = ?"), {code})
        .toInt();
}

QDateTime InvoiceHeaderEntry::dueDateBase() const {
    // The switch m_dueFromPerformance decides whether payment days run from the fulfilment date or
    // from the issue date. The chosen field must be written before this is called.
    return m_form.Fejlec
        ->fieldByName(m_form.m_dueFromPerformance ? QStringLiteral("TELJESITES") : QStringLiteral("KELT"))
        .asDateTime();
}

void InvoiceHeaderEntry::FizmodComboChange(QObject* sender) {
    // Only the customer and payment mode boxes may start this chain; a call with another sender
    // does nothing.
    if (!(sender == m_form.VevoCombo || sender == m_form.FizmodCombo) || !m_form.Fejlec->isActive() ||
        m_form.Fejlec->isEmpty())
        return;
    // The header field is the source of the mode here and the box follows it, so a choice has to
    // be in FIZETESIMOD before this handler runs.
    m_form.selectPaymentMode(m_form.paymentMode());
    const int mode = m_form.paymentMode();
    // While loading, the due date is left as loaded, except for documents made from delivery notes
    // or orders, and for list documents that are not ordinary outgoing invoices. Those get a newly
    // counted one.
    if (!m_form.Loading || m_form.Kind.FromDeliveryNotes || m_form.Kind.FromOrders ||
        (m_form.Kind.FromInvoiceList && !m_form.IsOrdinaryOutgoingInvoice())) {
        // An advance invoice counts from its issue date whatever m_dueFromPerformance says,
        // because its fulfilment date is itself taken from the due date below.
        const QDateTime base = m_form.IsAdvanceInvoice()
                                   ? m_form.Fejlec->fieldByName(QStringLiteral("KELT")).asDateTime()
                                   : m_form.dueDateBase();
        m_form.writeHeaderField("ESEDEKESSEG",
                                QDateTime(DueDate(base, m_form.paymentDays(mode)), QTime(0, 0)));
    }
    if (m_form.IsAdvanceInvoice())
        m_form.writeHeaderField("TELJESITES", m_form.Fejlec->fieldValue(QStringLiteral("ESEDEKESSEG")));
    // The stored name of the payment mode is cut to 15 characters.
    m_form.writeHeaderField("FIZETESIMODSZOVEG", m_form.FizmodCombo->currentText().left(15));
    const int customer = m_form.Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger();
    // Without a customer a null is bound, which matches no row in SQL, so the customer's own terms
    // are skipped.
    QSqlQuery terms = InvoiceEditorCompany().exec(
        QStringLiteral(
            "SELECT fizetesimod, coalesce(fizetesesedekesseg, 0), kfizetesimod FROM ugyfel2 WHERE kod = ?"),
        {customer > 0 ? QVariant(customer) : QVariant(QMetaType(QMetaType::Int))});
    if (terms.next() && !terms.value(0).isNull()) {
        const int own = terms.value(0).toInt();
        const int term = terms.value(1).toInt();
        const bool obligatory = terms.value(2).toInt() != 0;
        // An invoice made from the list takes the customer's obligatory payment mode, and says so.
        if (own != mode && obligatory && m_form.Kind.FromInvoiceList && m_form.IsOrdinaryOutgoingInvoice()) {
            // Code, box, text and due date change together; leaving one out would mix the old mode
            // with the new. The due date written above is replaced by one counted from the
            // fulfilment date with the customer's term.
            m_form.writeHeaderField("FIZETESIMOD", own);
            m_form.selectPaymentMode(own);
            m_form.writeHeaderField("FIZETESIMODSZOVEG", m_form.FizmodCombo->currentText().left(15));
            m_form.writeHeaderField(
                "ESEDEKESSEG",
                QDateTime(
                    DueDate(m_form.Fejlec->fieldByName(QStringLiteral("TELJESITES")).asDateTime(), term),
                    QTime(0, 0)));
            ShowInformation(MessageText::keyedText(
                QStringLiteral("msgKotelezoFizetesiMod"),
                m_form.windowText(
                    QStringLiteral("msgKotelezoFizetesiMod"),
                    QStringLiteral(
                        "A  fizetési mód, az ügyfélhez beállított kötelező fizetési mód szerinti."))));
        } else if (own == mode && term != 0 && !m_form.Loading) {
            // The customer's own term takes the place of the payment mode's days: with 8 days on
            // the mode and 30 on the customer, 30 are counted. A term of 0 does not get here, so
            // the mode's days stay.
            const QDateTime base =
                m_form.IsIncomingInvoice() || m_form.IsManualInvoice() || m_form.IsAdvanceInvoice()
                    ? m_form.Fejlec->fieldByName(QStringLiteral("KELT")).asDateTime()
                    : m_form.dueDateBase();
            m_form.writeHeaderField("ESEDEKESSEG", QDateTime(DueDate(base, term), QTime(0, 0)));
            if (m_form.IsAdvanceInvoice())
                m_form.writeHeaderField("TELJESITES",
                                        m_form.Fejlec->fieldValue(QStringLiteral("ESEDEKESSEG")));
        }
        if (m_form.IsManualInvoice() && obligatory && own != mode)
            ShowInformation(Msg::MSG_KEZISZAMLA_KOTFIZMOD);
    }
    // Runs after every change of the due date above, since the settled decision is made from the
    // issue and due dates in the header.
    m_form.ApplySettledOnIssue(m_form.FizmodCombo);
    m_form.UpdateCashRoundingFlag();
    m_form.refreshHeaderControls();
}

void InvoiceHeaderEntry::ApplySettledOnIssue(QWidget* trigger) {
    if (!m_form.Fejlec->isActive() || m_form.Fejlec->isEmpty())
        return;
    const QDate issued = m_form.Fejlec->fieldByName(QStringLiteral("KELT")).asDate();
    const QDate due = m_form.Fejlec->fieldByName(QStringLiteral("ESEDEKESSEG")).asDate();
    // The question is handed over as a callback, so whether the user is asked at all is up to
    // Apply. The result is kept in the form because ApplyLanguageTexts chooses its text by it.
    m_form.m_settledSwitch =
        m_form.m_settled.Apply(m_form.paymentSettledAtOnce(m_form.paymentMode()), issued, due,
                               [] { return AskQuestion(Msg::MSG_BIZONYLAT_KIEGYENLITVE) == mrYes; });
    // Must follow the new switch value. An invoice made from the list keeps its texts, and so does
    // one where only the due date box was left; the null argument leaves the focus where it is.
    if (!m_form.Kind.FromInvoiceList && trigger != m_form.EsedekessegDt)
        m_form.ApplyLanguageTexts(nullptr);
    if (m_form.m_settledSwitch) {
        // The amounts are taken from the totals as they stand at this moment, and the payment date
        // is today, not the issue date.
        m_form.writeHeaderField("KIFIZETES", QDateTime(QDate::currentDate(), QTime(0, 0)));
        m_form.writeHeaderField("KIEGYENLITVE", m_form.Totals.TotalGross);
        m_form.writeHeaderField("FENNMARADOVALUTA", m_form.Totals.TotalGross);
    } else {
        // Clears what an earlier settled state wrote, so that switching back leaves no payment
        // date or amount behind.
        m_form.writeHeaderField("KIFIZETES", QVariant());
        m_form.writeHeaderField("KIEGYENLITVE", 0.0);
        m_form.writeHeaderField("FENNMARADOVALUTA", 0.0);
    }
}

// The document language was chosen: the base text of the language, the lines' foreign names when
// the user wants them refreshed, and the labels of the customer block in the new language.
void InvoiceHeaderEntry::INyelvcomboChange() {
    if (m_form.Inyelvcombo->count() == 0 || !m_form.Fejlec->isActive() || !m_form.Tetelek->isActive())
        return;
    // Asked before the cancel or post below, which can change the current row; the answer is
    // needed again for the foreign names.
    const bool emptyLine = m_form.IsCurrentItemLineEmpty();
    // An untouched line is dropped and a filled one is posted. If the post fails, the method ends
    // before the header's language has changed.
    if (m_form.Tetelek->isEditing()) {
        if (emptyLine)
            m_form.Tetelek->cancel();
        else if (!m_form.Tetelek->post())
            return;
    }
    // Must be read before NYELV is overwritten, because relabelling the customer block needs both
    // the old and the new language.
    const int oldLanguage =
        m_form.Fejlec->isEmpty() ? 0 : m_form.Fejlec->fieldByName(QStringLiteral("NYELV")).asInteger();
    // The position in the box is the language number itself, and no selection (-1) becomes 0.
    const int newLanguage = qMax(0, m_form.Inyelvcombo->currentIndex());
    m_form.writeHeaderField("NYELV", QString::number(newLanguage));
    // The list of base texts moves to the new language only if that language has base texts;
    // otherwise it keeps its present one.
    if (const int entry = int(m_form.BaseTextLanguageCodes.indexOf(newLanguage)); entry >= 0) {
        m_form.NYelvCombo->setCurrentIndex(entry);
        m_form.NYelvComboChange();
    }
    m_form.ApplyLanguageTexts(m_form.Inyelvcombo);
    if (m_form.m_foreignNames && !emptyLine && !m_form.Tetelek->isEmpty() &&
        AskQuestion(MessageText::keyedText(
            QStringLiteral("msgFrissitiAzIdegenMegneveket"),
            m_form.windowText(
                QStringLiteral("msgFrissitiAzIdegenMegneveket"),
                QStringLiteral("Kívánja az idegen nyelvű megnevezések frissítését a terméktörzsből?")))) ==
            mrYes) {
        // Loading is set for the whole pass, so code that checks it can tell these edits from the
        // user's typing.
        m_form.Loading = true;
        for (int row = 1; row <= m_form.Tetelek->recordCount(); ++row) {
            m_form.Tetelek->setRecNo(row);
            const int product = m_form.Tetelek->fieldByName(QStringLiteral("Arukod")).asInteger();
            // Lines without a product have nothing to fetch from the product master and keep their
            // typed names.
            if (product <= 0)
                continue;
            m_form.Tetelek->edit();
            m_form.Tetelek->fieldByName(QStringLiteral("Megnevezes2"))
                .setValue(GetProductNameInLanguage(product, newLanguage));
            m_form.Tetelek->fieldByName(QStringLiteral("MEE2"))
                .setValue(GetProductUnitInLanguage(product, newLanguage));
            m_form.Tetelek->post();
        }
        m_form.Loading = false;
    }
    const bool residence = ReadCompanySettingBool(QStringLiteral("Magyar illetoseg"), QStringLiteral("1"));
    m_form.writeHeaderField(
        "EGYEDICIM", RelabelCustomerBlock(m_form.Fejlec->fieldByName(QStringLiteral("EGYEDICIM")).asString(),
                                          oldLanguage, newLanguage, residence));
    // The cancel above may have removed the only line, so the grid gets a new one to type into.
    if (m_form.Tetelek->isEmpty())
        m_form.NewBtnClick(false);
}

void InvoiceHeaderEntry::ApplyLanguageTexts(QWidget* focus) {
    if (!m_form.Fejlec->isActive() || m_form.Fejlec->isEmpty() ||
        m_form.Fejlec->fieldByName(QStringLiteral("NYELV")).isNull())
        return;
    // Other kinds of invoice keep their lower text and only the focus step below applies to them.
    if (m_form.IsOrdinaryOutgoingInvoice() || m_form.IsAdvanceInvoice()) {
        QSqlQuery q = InvoiceEditorCompany().exec(
            QStringLiteral("SELECT felso, also FROM szoalap WHERE kod = 0 AND nyelvkod = ?"),
            {m_form.Fejlec->fieldByName(QStringLiteral("NYELV")).asInteger()});
        if (q.next()) {
            // Both columns lead to the lower text: a settled invoice takes FELSO and an unsettled
            // one ALSO. A language without a row of code 0 leaves the text unchanged.
            const QString text = (m_form.m_settledSwitch ? q.value(0) : q.value(1)).toString();
            m_form.Editor2->setHtml(text);
            m_form.writeHeaderField("ALSOSZOVEG", text);
        }
    }
    // The focus is moved only until the first reset is done, and only to a control that can take
    // it.
    if (focus && focus->isEnabled() && focus->isVisible() && !m_form.m_firstResetDone)
        focus->setFocus();
}

void InvoiceHeaderEntry::DateDtExit(QWidget* editor) {
    if (!m_form.Fejlec->isActive() || m_form.Fejlec->isEmpty())
        return;
    auto date = [](QWidget* w) { return static_cast<QDateEdit*>(w)->date(); };
    const QDate today = QDate::currentDate();
    // An invalid date is stored as an empty value, not as an invalid timestamp.
    auto write = [this](const char* field, const QDate& d) {
        m_form.writeHeaderField(field, d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant());
    };
    if (editor == m_form.KelteDt) {
        QDate issued = date(m_form.KelteDt);
        // An issue date cannot lie in the future: if 12 May is typed on 10 May, 10 May is written.
        if (!issued.isValid() || issued > today)
            issued = today;
        write("KELT", issued);
        if (m_form.IsIncomingInvoice() || m_form.IsManualInvoice()) {
            // Written before the due date is counted, so dueDateBase finds the same day whether it
            // reads the issue or the fulfilment date.
            write("TELJESITES", issued);
            const int customer = m_form.Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger();
            int days = m_form.paymentDays(m_form.paymentMode());
            const QVariant own = InvoiceEditorCompany().scalar(
                QStringLiteral("SELECT fizetesimod FROM ugyfel2 WHERE kod = ?"), {customer});
            // When the header carries the customer's own payment mode, the customer's term is used
            // in place of the mode's days.
            if (customer > 0 && own.isValid() && own.toInt() == m_form.paymentMode())
                days = InvoiceEditorCompany()
                           .scalar(QStringLiteral(
                                       "SELECT coalesce(fizetesesedekesseg, 0) FROM ugyfel2 WHERE kod = ?"),
                                   {customer})
                           .toInt();
            write("ESEDEKESSEG", DueDate(m_form.dueDateBase(), days));
        }
    } else if (editor == m_form.EsedekessegDt) {
        const QDate due = date(m_form.EsedekessegDt);
        // An emptied or invalid due date falls back to the issue date, as the fulfilment date does
        // below.
        write("ESEDEKESSEG",
              due.isValid() ? due : m_form.Fejlec->fieldByName(QStringLiteral("KELT")).asDate());
    } else if (editor == m_form.TeljesitesDt) {
        const QDate performed = date(m_form.TeljesitesDt);
        write("TELJESITES",
              performed.isValid() ? performed : m_form.Fejlec->fieldByName(QStringLiteral("KELT")).asDate());
        // The due date is counted again only if the fulfilment date differs from the one seen at
        // the last exit, so merely passing through the box does not undo a due date typed by hand.
        if (performed != m_form.m_performanceOnExit && m_form.m_dueFromPerformance)
            write("ESEDEKESSEG", DueDate(m_form.dueDateBase(), m_form.paymentDays(m_form.paymentMode())));
        m_form.m_performanceOnExit = performed;
        m_form.FejlecTELJESITESChange();
    } else if (editor == m_form.KezhezvetelDt) {
        m_form.writeHeaderField("KEZHEZVETEL", date(m_form.KezhezvetelDt));
    }
    // Compared with the value on entry, so the settled question cannot come up again just because
    // the box was left.
    if (editor == m_form.EsedekessegDt && date(m_form.EsedekessegDt) != m_form.m_dueDateOnEntry)
        m_form.ApplySettledOnIssue(m_form.EsedekessegDt);
    m_form.UpdateCashRoundingFlag();
    m_form.refreshHeaderControls();
}

// The base texts are offered in their own language: the one of the document's currency when it has
// base texts, else the first; the default text of that language fills the upper comment.
void InvoiceHeaderEntry::SetupLanguageCombos() {
    const bool offered = m_form.IsOrdinaryOutgoingInvoice() || m_form.IsAdvanceInvoice();
    m_form.NYelvCombo->setVisible(offered);
    m_form.NYelvCombo->clear();
    m_form.BaseTextLanguageCodes = InvoiceBaseTexts::Languages();
    // CompanyLanguageName counts languages from 1 and the base texts from 0, hence the added 1;
    // the entry's data keeps the original code.
    for (int code : std::as_const(m_form.BaseTextLanguageCodes))
        m_form.NYelvCombo->addItem(CompanyLanguageName(code + 1).toLower(), code);
    // Without a document currency the session's base currency decides the language.
    const int currencyLanguage =
        InvoiceEditorCompany()
            .scalar(QStringLiteral("SELECT coalesce(nyelv, 0) FROM valuta WHERE valutakod = ?"),
                    {m_form.CurrencyCode > 0 ? m_form.CurrencyCode : Session().BaseCurrencyCode})
            .toInt();
    m_form.NYelvCombo->setCurrentIndex(
        InvoiceBaseTexts::EntryFor(m_form.BaseTextLanguageCodes, currencyLanguage));
    m_form.NYelvComboChange();
    // Stops before the upper text is cleared, so an invoice made from the list does not lose its
    // own.
    if (m_form.Kind.FromInvoiceList || m_form.IsIncomingInvoice() || !offered)
        return;
    m_form.Editor1->clear();
    const QList<InvoiceBaseText> texts =
        InvoiceBaseTexts::OfLanguage(m_form.NYelvCombo->currentData().toInt());
    // Only the first text is examined, so a default text counts only when OfLanguage returns it at
    // the front.
    if (!texts.isEmpty() && texts.first().isDefault) {
        m_form.Editor1->setHtml(texts.first().upper);
        m_form.writeHeaderField("FELSOSZOVEG", texts.first().upper);
    }
}

void InvoiceHeaderEntry::NYelvComboChange() {
    m_form.AlapSzovegCombo->clear();
    if (m_form.NYelvCombo->currentIndex() < 0)
        return;
    for (const InvoiceBaseText& t : InvoiceBaseTexts::OfLanguage(m_form.NYelvCombo->currentData().toInt()))
        m_form.AlapSzovegCombo->addItem(t.name, t.code);
    // Qt selects the first entry added to an empty box; taking the selection away means no text
    // appears chosen until the user picks one.
    m_form.AlapSzovegCombo->setCurrentIndex(-1);
}

void InvoiceHeaderEntry::AlapSzovegComboChange() {
    if (m_form.AlapSzovegCombo->currentIndex() < 0)
        return;
    const QVariant code = m_form.AlapSzovegCombo->currentData();
    if (code.isNull())
        return;
    // The text is looked up in the language of the base text list, which may differ from the
    // document's; the latter is used only when that list has no selection.
    const int language = m_form.NYelvCombo->currentIndex() >= 0
                             ? m_form.NYelvCombo->currentData().toInt()
                             : m_form.Fejlec->fieldByName(QStringLiteral("NYELV")).asInteger();
    QSqlQuery q = InvoiceEditorCompany().exec(
        QStringLiteral("SELECT felso, also FROM szoalap WHERE kod = ? AND nyelvkod = ?"), {code, language});
    // A text with no row in this language changes neither the header code nor the editors.
    if (!q.next())
        return;
    m_form.writeHeaderField("ALAPSZOVEGKOD", code);
    m_form.Editor1->setHtml(q.value(0).toString());
    m_form.Editor2->setHtml(q.value(1).toString());
}

void InvoiceHeaderEntry::ReszlMunkSzamClick() {
    if (m_form.ReszlMunkSzamForm->Run(*m_form.Fejlec, m_form.helpPage()) == mrOk)
        m_form.refreshHeaderControls();
}

namespace {

// Each Intrastat box with the header field it edits.
QList<std::pair<QComboBox*, const char*>> intrastatFields(const TSzamlaKeszitesForm& form) {
    // Both painting the boxes and storing a choice go by this table, so a box and its field are
    // paired in one place.
    return {{form.wwDBLookupCombo1, "IS_SZALLMOD"},
            {form.wwDBLookupCombo2, "IS_SZALLFELT"},
            {form.wwDBLookupCombo3, "IS_UGYLETKOD"},
            {form.wwDBLookupCombo4, "IS_ORSZAG"},
            {form.wwDBLookupCombo5, "IS_NEUORSZAG"}};
}

} // namespace

void InvoiceHeaderEntry::refreshHeaderControls() {
    if (!m_form.Fejlec->isActive() || m_form.Fejlec->isEmpty())
        return;
    auto date = [this](const char* field) {
        return m_form.Fejlec->fieldByName(QLatin1String(field)).asDate();
    };
    // Setting the dates would otherwise emit change signals, and painting the record could be
    // taken for input by the user.
    const QSignalBlocker b1(m_form.KelteDt), b2(m_form.EsedekessegDt), b3(m_form.TeljesitesDt),
        b4(m_form.KezhezvetelDt);
    m_form.KelteDt->setDate(date("KELT"));
    m_form.EsedekessegDt->setDate(date("ESEDEKESSEG"));
    m_form.TeljesitesDt->setDate(date("TELJESITES"));
    m_form.KezhezvetelDt->setDate(date("KEZHEZVETEL"));
    m_form.KelteLabel->setText(DateText(date("KELT")));
    // An ordinary outgoing invoice shows its issue date as plain text, the other kinds in an
    // editable box.
    m_form.KelteLabel->setVisible(m_form.IsOrdinaryOutgoingInvoice());
    m_form.KelteDt->setVisible(!m_form.IsOrdinaryOutgoingInvoice());
    m_form.selectPaymentMode(m_form.paymentMode());
    const int group =
        m_form.CsoportCombo->findData(m_form.Fejlec->fieldByName(QStringLiteral("CSOPKOD")).value());
    // A group code that is not in the list shows the first entry; the header field itself is not
    // changed.
    m_form.CsoportCombo->setCurrentIndex(qMax(0, group));
    m_form.ReszlegLabel->setText(m_form.Fejlec->fieldByName(QStringLiteral("RESZLEGSZAM")).asString());
    m_form.MunkaszamLabel->setText(m_form.Fejlec->fieldByName(QStringLiteral("MUNKASZAM")).asString());
    for (const auto& [box, field] : intrastatFields(m_form))
        ShowIntrastatCode(box, m_form.Fejlec->fieldByName(QLatin1String(field)).value());
    // Needs the transaction code box already painted. It can also write: a country that does not
    // go with the code is emptied in the header as well.
    wwDBLookupCombo3Exit();
    // The document language's entry: its place is the language's number.
    const int language = m_form.Fejlec->fieldByName(QStringLiteral("NYELV")).asInteger();
    // A language number outside the list leaves the box as it is. The signals are blocked because
    // this is a repaint and not a new language choice.
    if (language >= 0 && language < m_form.Inyelvcombo->count()) {
        const QSignalBlocker quiet(m_form.Inyelvcombo);
        m_form.Inyelvcombo->setCurrentIndex(language);
    }
}

void InvoiceHeaderEntry::LoadIntrastatLists() {
    // The boxes are passed by position, so their order has to match what FillIntrastatBoxes
    // expects.
    FillIntrastatBoxes(InvoiceEditorCompany(),
                       {m_form.wwDBLookupCombo1, m_form.wwDBLookupCombo2, m_form.wwDBLookupCombo3,
                        m_form.wwDBLookupCombo4, m_form.wwDBLookupCombo5},
                       m_form.IsIncomingInvoice());
}

void InvoiceHeaderEntry::IntrastatComboChange(QComboBox* box) {
    for (const auto& [shown, field] : intrastatFields(m_form))
        if (shown == box)
            m_form.writeHeaderField(field, ChosenIntrastatCode(box));
    // The transaction code governs the country box, so its rule is applied at once and not only
    // when the box is left.
    if (box == m_form.wwDBLookupCombo3)
        wwDBLookupCombo3Exit();
}

// The non-EU country of an outgoing invoice belongs to transaction code 91 (indirect sale) alone:
// with another code it is emptied; on an incoming invoice it is the country of origin.
void InvoiceHeaderEntry::wwDBLookupCombo3Exit() {
    const bool applies = InvoiceEntryAids::NonEuCountryApplies(
        m_form.IsIncomingInvoice(), ChosenIntrastatCode(m_form.wwDBLookupCombo3).toString());
    m_form.wwDBLookupCombo5->setEnabled(applies);
    // Entry 0 is the empty choice and -1 no selection; in both cases there is nothing to clear.
    if (applies || m_form.wwDBLookupCombo5->currentIndex() <= 0)
        return;
    m_form.wwDBLookupCombo5->setCurrentIndex(0);
    // The check matters because writeHeaderField would append a row to an empty header just to
    // store an empty country.
    if (m_form.Fejlec->isActive() && !m_form.Fejlec->isEmpty())
        m_form.writeHeaderField("IS_NEUORSZAG", QString());
}

bool InvoiceHeaderEntry::cbxKeyDown(QComboBox* box, int key) {
    // The return value tells the caller whether the key was used up; other keys are left to the
    // box.
    if (key != Qt::Key_Backspace && key != Qt::Key_Delete)
        return false;
    box->setCurrentIndex(0);
    // Called directly so that the cleared code reaches the header, and for the transaction code
    // also the country box.
    IntrastatComboChange(box);
    return true;
}

void InvoiceHeaderEntry::headerCopied() {
    m_form.selectPaymentMode(m_form.paymentMode());
    // The helper table is open after this in either case; rows left from the earlier header are
    // removed if it was open already.
    if (m_form.SegedRakkesz->isActive())
        m_form.SegedRakkesz->emptyTable();
    else
        m_form.SegedRakkesz->open();
    m_form.refreshHeaderControls();
}

} // namespace cv
