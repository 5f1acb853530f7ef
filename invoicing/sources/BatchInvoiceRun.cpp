// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/sources/BatchInvoiceRun.h"

#include "invoicing/confirm/TSzamlaKeszitesKotegeltConfirmForm.h"
#include "invoicing/editor/InvoiceLine.h"
#include "invoicing/editor/InvoiceTexts.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "invoicing/sources/BatchInvoicing.h"

#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/NotificationHub.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/TKotegelesProgress.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>

namespace cv {

namespace {

// The document's side of a line's price at a price level, as the window's price-level list prices it.
PriceLevelInput priceInput(const TSzamlaKeszitesForm& editor) {
    // Holds what is the same for every line and customer. The level's index and code, the
    // warehouse and the last-purchase flag are left out here, because BatchPriceLevels::PriceAt
    // sets them on its own copy for each price.
    PriceLevelInput in;
    in.purchasePriceSetting =
        ReadCompanySetting(QStringLiteral("Ar felajanlas"), Msg::rsArFelajanlUtBeszerzAr.text());
    in.fixedCurrencyPrices = ReadCompanySettingInt(QStringLiteral("Fixaras"), QStringLiteral("0")) != 0;
    in.computeFixedPrices = ReadCompanySettingInt(QStringLiteral("FixarSzamitas"), QStringLiteral("0")) != 0;
    in.documentCurrency = editor.CurrencyCode;
    in.baseCurrency = editor.CurrencyCode == Session().BaseCurrencyCode;
    in.documentRate = editor.DocumentRate;
    in.referenceDate = QDate::currentDate();
    in.fifoValuation = ReadCompanySetting(QStringLiteral("Keszletertek szamitasa"),
                                          QStringLiteral("Nem számol")) == QLatin1String("FIFO");
    return in;
}

QString customerName(int customer) {
    return DataModule()
        .CompanyConnection()
        .scalar(QStringLiteral("SELECT nev FROM ugyfel1 WHERE kod = ?"), {customer})
        .toString();
}

// The customer's invoice in the window's datasets, as the print reads them.
void showInEditor(TSzamlaKeszitesForm& editor, const InvoiceDocument& doc, const InvoiceSaveResult& saved) {
    // Loading stays raised while the header and the lines are rewritten, and is lowered once the
    // last line is posted.
    DataSet& h = *editor.Fejlec;
    editor.Loading = true;
    if (!h.isEditing())
        h.edit();
    // The document's header may hold keys the dataset has no field for; those are passed over.
    for (auto it = doc.header.cbegin(); it != doc.header.cend(); ++it)
        if (h.findField(it.key()))
            h.fieldByName(it.key()).setValue(it.value());
    // Number and serial come from the save result, because BatchInvoicing::Save works on its own
    // copy of the document and the caller's doc does not receive them.
    h.fieldByName(QStringLiteral("SZAMLASZAM")).setValue(saved.number);
    h.fieldByName(QStringLiteral("SZAMLASORSZAM")).setValue(saved.serial);
    h.post();
    DataSet& items = *editor.Tetelek;
    // Record numbers start at 1 and list indexes at 0. The loop ends at the shorter side, so three
    // document lines against two records write two.
    for (int i = 0; i < doc.lines.size() && i < items.recordCount(); ++i) {
        items.setRecNo(i + 1);
        items.edit();
        WriteInvoiceLine(items, doc.lines[i]);
        items.post();
    }
    editor.Loading = false;
}

} // namespace

// The dialog is created with the editor as its parent, which lets findChild return the same one on
// the next call and makes Qt delete it together with the editor.
TSzamlaKeszitesKotegeltConfirmForm& BatchInvoiceRun::ConfirmWindow(TSzamlaKeszitesForm& editor) {
    auto* dialog = editor.findChild<TSzamlaKeszitesKotegeltConfirmForm*>();
    if (!dialog)
        dialog = new TSzamlaKeszitesKotegeltConfirmForm(&editor);
    return *dialog;
}

void BatchInvoiceRun::Run(TSzamlaKeszitesForm& editor) {
    TSzamlaKeszitesKotegeltConfirmForm& confirm = ConfirmWindow(editor);
    const QList<int> customers = editor.BatchCustomers;
    // The dialog outlives this call, so its pointer to the editor is cleared by a destructor,
    // which covers the early returns and exceptions as well as the normal end.
    struct Forget {
        TSzamlaKeszitesKotegeltConfirmForm& confirm;
        ~Forget() { confirm.Editor = nullptr; }
    } forget{confirm};
    confirm.Editor = &editor;
    confirm.Customers = customers;
    // The delivery note's print is offered while a note goes with every invoice.
    confirm.DeliveryAddressSwitch = editor.DeliveryNoteIssued();
    if (!editor.Fejlec->isEditing())
        editor.Fejlec->edit();
    if (confirm.Run() != mrOk) {
        editor.setEnabled(true);
        return;
    }
    // The header is posted before document() is called below, so the template is built from the
    // finished record and not from one still being edited.
    if (editor.Fejlec->isEditing())
        editor.Fejlec->post();

    // Each customer's invoice starts as a copy of this one template, so what is set here reaches
    // all of them.
    InvoiceDocument batchTemplate = editor.document();
    batchTemplate.header.insert(QStringLiteral("PELDANYSZAM"), 0);
    // Checked for the whole list before the first save, so a shortage ends the run with nothing
    // issued.
    if (const std::optional<MessageText> refused =
            BatchInvoicing::StockRefusal(batchTemplate, int(customers.size()))) {
        editor.setEnabled(true);
        ShowWarning(*refused);
        return;
    }
    BatchOptions options;
    options.paymentMode = confirm.cbFizmod->isChecked();
    options.discount = confirm.cbEngedmeny->isChecked();
    options.priceLevel = confirm.cbAr->isChecked();
    // The codes keep the order of the window's list, because a price level is later addressed by
    // its position in it.
    for (const QString& code : editor.PriceLevelCodes)
        options.levels.codes << code.toInt();
    options.levels.base = priceInput(editor);
    if (editor.DeliveryNoteIssued())
        options.deliveryNote = DeliveryNoteWithInvoiceSettings::Read();
    const bool print = confirm.CheckBox1->isChecked();
    // The text is trimmed before the comparison, so a copy count of 0 with spaces around it also
    // turns the note's print off; an empty field does not.
    const bool printNote = options.deliveryNote && confirm.CheckBox2->isChecked() &&
                           confirm.EditSzallevPeldszam->text().trimmed() != QLatin1String("0");

    TKotegelesProgress progress(&editor);
    progress.SetMax(int(customers.size()));
    progress.SetPosition(0);
    progress.show();
    int issued = 0;
    for (int customer : customers) {
        progress.SetStatus(customerName(customer));
        // The loop blocks the event loop, so pending events are handled here to let the progress
        // window repaint with the new name.
        QCoreApplication::processEvents();
        // Declared outside the try block because the printing further down needs both after the
        // save.
        InvoiceDocument doc;
        BatchInvoiceSaved saved;
        try {
            // The amount in words is made after this call, since it needs the customer's own
            // totals. With neither discounts nor price levels chosen, the template's words stay as
            // they are.
            doc = BatchInvoicing::ForCustomer(batchTemplate, customer, options);
            // Per-customer discounts and prices change the amount the words name.
            if (options.discount || options.priceLevel)
                doc.header.insert(
                    QStringLiteral("SZOVEGESEN"),
                    AmountInWordsText(
                        AmountForWords(doc.value("VALUTABRUTTO").toDouble(),
                                       doc.value("JOTELJESITES").toDouble(),
                                       doc.value("GARANCIALIS").toDouble(), Session().GrandTotalDecimals,
                                       doc.value("KEREKIT05").toBool()),
                        doc.value("NYELV").toInt(),
                        ReadCompanySettingBool(QStringLiteral("Magyar illetoseg"), QStringLiteral("1")))
                        .left(200));
            saved = BatchInvoicing::Save(doc, options);
        } catch (const std::exception& e) {
            // A failed save ends the loop. If the third of five customers fails, issued stays at 2
            // and those two invoices remain saved.
            progress.hide();
            editor.saveFailed(e);
            break;
        }
        ++issued;
        progress.SetPosition(issued);
        // Published after Save has returned, so listeners hear of an invoice that is already
        // stored.
        Notifications().publish(note::DocumentSaved{QStringLiteral("S"), saved.number});
        if (saved.deliveryNote.dropped)
            ShowWarning(Msg::MSG_SZAMLASZALLITO_NULLA_SOR);
        // A second try block, because the invoice is already stored at this point: a printing
        // error is shown and the run goes on with the next customer.
        try {
            if (print) {
                // The print reads the window's datasets, so they are overwritten with this
                // customer's invoice first.
                showInEditor(editor, doc, saved);
                if (!editor.printInvoice(TSzamlaKeszitesForm::PrintOutput::Printer))
                    ShowWarning(Msg::MSG_NINCS_NYOMTATO);
            }
            // The delivery-note print module shows its own messages.
            if (printNote && saved.deliveryNote.serial > 0)
                PrintDeliveryNoteOfInvoice(saved.deliveryNote.serial, confirm.EditSzallevPeldszam->text());
        } catch (const std::exception& e) {
            ShowError(UserMessage(e));
        }
    }
    progress.hide();
    editor.setEnabled(true);
    // Shown when the run stopped early, for example 2 of 5; a complete run closes without this
    // message.
    if (issued < customers.size())
        ShowInformation(Msg::MSG_KOTEGELT_KIALLITVA.arg(issued, int(customers.size())));
    // With nothing issued the window stays open and enabled, so the user can change the invoice
    // and start again.
    if (issued == 0)
        return;
    // The batch is over: the window and the customer list it came from let go.
    editor.Saving = false;
    editor.close();
}

} // namespace cv
