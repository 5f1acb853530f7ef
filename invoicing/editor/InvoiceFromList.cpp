// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceFromList.h"

#include "invoicing/productfee/LineProductFee.h"

#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/DocumentNumbering.h"
#include "common/DocumentRoutines.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/TUzenetForm.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlRecord>

namespace cv {

// Fills the invoice window from a stored invoice and asks about a changed payment mode. Fill
// copies header and lines while Loading is set, puts back the proposed number, then sets dates,
// rates and product fees. Only after that does it restore Loading, run the payment mode handler
// and recalculate the totals, because those steps work on the finished header and lines. The
// payment mode check compares the header with the stored outgoing invoice and shows the notice
// only when the two differ.
bool ShowStornoPaymentModeNotice() {
    IMainWindowServices* services = MainWindowServices();
    if (!services || !services->LedgerLinkActive())
        return true;
    const bool other = ReadCompanySettingBool(QStringLiteral("Feladas pandornek"), QStringLiteral("0"));
    TUzenetForm notice;
    return notice.ShowInfo(other ? Msg::MSG_STORNOFIZMOD_PANDOR : Msg::MSG_STORNOFIZMOD,
                           Msg::MSG_FIGYELMEZTETES.text(), Msg::rsUzenetNeJelenjenMegFigyelmeztetes.text(),
                           QStringLiteral("StornoFizmod"), 1) == mrOk;
}

bool InvoiceFromList::PaymentModeChangeAgreed(const TSzamlaKeszitesForm& editor) {
    if (!editor.Kind.FromInvoiceList || !editor.Kind.Corrective)
        return true;
    const QVariant corrected = DataModule().CompanyConnection().scalar(
        QStringLiteral("SELECT fizetesimod FROM kimeno WHERE szamlaszam = ?"), {editor.SourceInvoiceNumber});
    // A corrected invoice that is not found in KIMENO counts as agreed, so no notice appears.
    if (!corrected.isValid() ||
        corrected.toInt() == editor.Fejlec->fieldByName(QStringLiteral("FIZETESIMOD")).asInteger())
        return true;
    return ShowStornoPaymentModeNotice();
}

void InvoiceFromList::Fill(TSzamlaKeszitesForm& editor, const QString& invoiceNumber) {
    DbConnection& db = DataModule().CompanyConnection();
    const bool incoming = editor.IsIncomingInvoice();
    // An incoming invoice is found by its integer KOD, so invoiceNumber holds that key as text; an
    // outgoing one is found by the invoice number itself.
    QSqlQuery q = incoming
                      ? db.exec(QStringLiteral("SELECT * FROM bejovo WHERE kod = ?"), {invoiceNumber.toInt()})
                      : db.exec(QStringLiteral("SELECT * FROM kimeno WHERE szamlaszam = ?"), {invoiceNumber});
    if (!q.next())
        return;
    const QSqlRecord source = q.record();
    DataSet& header = *editor.Fejlec;
    DataSet& items = *editor.Tetelek;
    // The number the window proposed stays the document's.
    const QVariant number = header.fieldByName(QStringLiteral("SZAMLASZAM")).value();
    // Read before the copy and written back after it, so whatever the copy puts into the number
    // fields does not last.
    const QVariant year = header.fieldByName(QStringLiteral("SZAMLAEV")).value();
    const QVariant serial = header.fieldByName(QStringLiteral("SZAMLASORSZAM")).value();
    // The former value is kept instead of assuming false, so a caller that is already loading
    // stays in that state.
    const bool wasLoading = editor.Loading;
    editor.Loading = true;
    CopyInvoiceToEditor(incoming, source, editor);

    const QDate today = QDate::currentDate();
    // Read after the copy, so the days belong to the payment mode the filled header now carries. A
    // mode without a FIZMOD row gives 0 days, which makes the due date today.
    const int mode = header.fieldByName(QStringLiteral("FIZETESIMOD")).asInteger();
    const int days =
        db.scalar(QStringLiteral("SELECT coalesce(esed, 0) FROM fizmod WHERE kod = ?"), {mode}).toInt();
    const QDateTime issued(today, QTime(0, 0));
    const QDateTime due = issued.addDays(days);
    header.first();
    header.edit();
    // Fields the header dataset does not have are skipped silently.
    auto set = [&header](const char* field, const QVariant& value) {
        if (Field* f = header.findField(QLatin1String(field)))
            f->setValue(value);
    };
    set("SZAMLASZAM", number);
    set("SZAMLAEV", year);
    set("SZAMLASORSZAM", serial);
    if (incoming)
        // The stock box as the invoice was stored; the supplier's number is typed anew.
        editor.cbKivetelez->setChecked(source.value(QStringLiteral("tipus")).toString().trimmed() ==
                                       QLatin1String("1"));
    // A manual invoice gets none of the dates set in the other branch; its number box takes the
    // source number after StripFPrefix.
    if (editor.IsManualInvoice()) {
        editor.KeziSzamlaSzam->setText(StripFPrefix(invoiceNumber, true));
        editor.cbKivetelez->setChecked(source.value(QStringLiteral("tipus")).toString().trimmed() ==
                                       QLatin1String("2"));
    } else {
        set("KELT", issued);
        set("ESEDEKESSEG", due);
        // With 30 days and an issue date of 1 March the due date is 31 March: an advance invoice
        // is then fulfilled on 31 March, another copy on 1 March, and a corrective one on the
        // source's date.
        if (editor.Kind.Corrective)
            set("TELJESITES", source.value(QStringLiteral("teljesites")));
        else
            set("TELJESITES", editor.IsAdvanceInvoice() ? due : issued);
    }
    // The rates handed over by the list win over the stored ones.
    const bool rateChanged = source.value(QStringLiteral("arfolyam")).toDouble() != editor.DocumentRate ||
                             source.value(QStringLiteral("afaarfolyam")).toDouble() != editor.VatRate;
    if (rateChanged) {
        set("ARFOLYAM", editor.DocumentRate);
        set("AFAARFOLYAM", editor.VatRate);
    }
    header.post();
    // The lines carry the rates too, so they are rewritten along with the header. Record numbers
    // run from 1.
    if (rateChanged) {
        for (int row = 1; row <= items.recordCount(); ++row) {
            items.setRecNo(row);
            items.edit();
            if (Field* f = items.findField(QStringLiteral("ARFOLYAM")))
                f->setValue(editor.DocumentRate);
            if (Field* f = items.findField(QStringLiteral("AFAARFOLYAM")))
                f->setValue(editor.VatRate);
            items.post();
        }
    }
    // Each copied line takes the product-fee components of its stored line.
    editor.memKTOsszetevok->emptyTable();
    for (int row = 1; row <= items.recordCount(); ++row) {
        items.setRecNo(row);
        InvoiceLine line = ReadInvoiceLine(items);
        // Without both a source line and a product there are no stored components to look up, so
        // the line keeps the fee data it was copied with.
        if (line.Sablonszam <= 0 || line.Arukod <= 0)
            continue;
        // The components must be in memKTOsszetevok before ApplyLineFee, which works the line's
        // fee out from that table.
        line.KTID = LoadFeeComponentsFromSavedLine(*editor.memKTOsszetevok, line.Sablonszam, line.Arukod,
                                                   editor.Kind.Corrective);
        ApplyLineFee(line, *editor.memKTOsszetevok);
        items.edit();
        WriteInvoiceLine(items, line);
        items.post();
    }
    const int paymentIndex = editor.FizmodCombo->findData(mode);
    if (paymentIndex >= 0)
        editor.FizmodCombo->setCurrentIndex(paymentIndex);
    // Loading goes back before the payment mode handler runs, because the handler reads it to
    // decide whether the due date is recalculated.
    editor.Loading = wasLoading;
    editor.FizmodComboChange(editor.FizmodCombo);
    if (!items.isEmpty())
        items.first();
    // Comes last, since the rates and the product fees have changed the lines by now.
    editor.RecalculateTotals();
}

} // namespace cv
