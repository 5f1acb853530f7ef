// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceCustomerChoice.h"

#include "common/ActionRegistry.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentEditorActions.h"
#include "common/DocumentEditorParts.h"
#include "common/Messages.h"
#include "common/NotificationHub.h"
#include "common/Prices.h"
#include "common/SettingsStore.h"
#include "common/SharedListReading.h"
#include "common/SqlDataSet.h"
#include "common/TTallozForm.h"
#include "common/TTallozSzallitoForm.h"
#include "common/TextLines.h"
#include "common/WindowHelpers.h"
#include "common/productfee/TfrmSzamlaKTOsszetevok.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/CustomerTargets.h"
#include "customers/editor/TUgyfelSzerkesztesForm.h"
#include "invoicing/dialogs/TAfaValtas.h"
#include "invoicing/dialogs/TGyorsszamlaForm.h"
#include "invoicing/dialogs/TReszlMunkSzamForm.h"
#include "invoicing/dialogs/TSzamlaElolegekForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesTetelMegjegyzesForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesVevocimForm.h"
#include "invoicing/dialogs/TfrmRaktarkeszlet_receptura.h"
#include "invoicing/editor/InvoiceEditorSettings.h"
#include "invoicing/editor/InvoiceEntryAids.h"
#include "invoicing/editor/InvoiceKind.h"
#include "invoicing/editor/InvoicePrices.h"
#include "invoicing/editor/InvoiceTexts.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/QuickInvoice.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "invoicing/productfee/LineProductFee.h"
#include "invoicing/sources/BatchInvoiceRun.h"
#include "invoicing/sources/DeliveryNoteWithInvoice.h"
#include "platform/BuildConstants.h"
#include "platform/DbQuery.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QLineEdit>
#include <optional>

namespace cv {

// The customer browser; opened by typing into the customer field, it lists the customers whose name
// begins with the text typed (narrowed on the server). A text no customer's name begins with chooses
// nobody and says so, as a product code no product has does.
void InvoiceCustomerChoice::VevoComboButtonClick() {
    m_form.writeHeaderField("UGYFELKOD", m_form.Fejlec->fieldValue(QStringLiteral("UGYFELKOD")));
    SqlDataSet& list = m_form.m_dm.TallozUgyfel;
    if (!list.isActive())
        list.open();
    TTallozForm& browser = TallozForm();
    // Noted before the browser runs, so the message below depends on the text it was opened with.
    const bool typed = !browser.TypedText.isEmpty();
    browser.wwDataSource1->setDataSet(&list);
    browser.BrowseKey = QStringLiteral("ÜgyfélTallóz");
    browser.IncomingDocument = m_form.IsIncomingInvoice();
    // A row is required as well as an accepted window, because the choice reads the list's current
    // row.
    const bool chosen = browser.Run() == 1 && !list.isEmpty();
    // Worked out while the list still holds the narrowed result; after the statement is restored,
    // an empty list would no longer mean that the name is unknown.
    const bool nobody = typed && list.isActive() && list.isEmpty();
    // Must come before the list is restored, as it takes the customer from the row the list stands
    // on.
    m_form.VevoKivalasztEsemeny(chosen);
    // The shared list gets back its whole statement for the next browse and look-up.
    browser.RestoreBrowseSql();
    if (nobody)
        ShowWarning(MessageText::keyedText(QStringLiteral("msgNincsIlyenNevuUgyfel"),
                                           m_form.windowText(QStringLiteral("msgNincsIlyenNevuUgyfel"),
                                                             QStringLiteral("Nincs ilyen nevű ügyfél!"))));
}

// Takes a customer by the code typed. An empty or unchanged code does nothing, so merely passing
// through the field does not reset the buyer's address, terms and prices.
void InvoiceCustomerChoice::DBVevokodExit() {
    if (!m_form.Fejlec->isActive() || m_form.Fejlec->isEmpty() || m_form.Loading)
        return;
    const QString typed = m_form.UgyfelTermekkodEdit->text().trimmed();
    if (typed.isEmpty() ||
        typed == m_form.Fejlec->fieldByName(QStringLiteral("UGYFELTERMEKKOD")).asString().trimmed())
        return;
    if (const std::optional<int> customer = InvoiceEntryAids::CustomerByCode(typed)) {
        // The choice works from the shared list's row, so a code that is known but whose customer
        // is not in that list ends in the warning too.
        if (LocateInSharedList(m_form.m_dm.TallozUgyfel, QStringLiteral("kod"), {*customer})) {
            m_form.VevoKivalasztEsemeny(true);
            return;
        }
    }
    ShowWarning(Msg::msgHianyzoUgyfelkod);
    // The header still holds the former customer, so its code is put back and selected, ready to
    // be typed over; without a customer the field is emptied. Either way the focus returns to the
    // field.
    const int chosen = m_form.Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger();
    if (chosen > 0) {
        m_form.UgyfelTermekkodEdit->setText(InvoiceEntryAids::CustomerCode(chosen));
        m_form.UgyfelTermekkodEdit->selectAll();
    } else {
        m_form.UgyfelTermekkodEdit->clear();
    }
    m_form.UgyfelTermekkodEdit->setFocus();
}

// Another folder's action from the open invoice: the main window is busy with this window and would
// refuse it, so the right is checked here, the target runs, and the main window stays busy.
// A new customer recorded from the invoice becomes its customer.
void InvoiceCustomerChoice::ActUjUgyfelExecute() {
    const ActionTarget* target = ActionTargets().target(QStringLiteral("ActUjUgyfel"));
    if (!target)
        return;
    TUgyfelSzerkesztesForm& editor = CustomerEditor();
    // The editor keeps its last saved code between uses, so a new customer is recognised by a
    // change: 118 before and 118 after means nothing was recorded, 131 after means customer 131
    // was.
    const int before = editor.LastSavedCode;
    RunActionForDocument(&m_form, QStringLiteral("ActUjUgyfel"), QStringLiteral("UGYFEL_FELVITEL"));
    const int saved = editor.LastSavedCode;
    if (saved <= 0 || saved == before)
        return;
    SqlDataSet& list = m_form.m_dm.TallozUgyfel;
    // The open list was read before the new customer existed; it is reopened so that locate can
    // find the row. If it still does not, false is passed and the invoice keeps its buyer.
    list.close();
    list.open();
    m_form.VevoKivalasztEsemeny(list.locate(QStringLiteral("kod"), {saved}));
}

// Expects TallozUgyfel to stand on the chosen row. After the reads it fills the header, then the
// payment terms, and then offers the price level and the discount for existing lines, since both
// depend on the customer just written.
void InvoiceCustomerChoice::VevoKivalasztEsemeny(bool chosen) {
    if (!chosen)
        return;
    // First what the choice reads.
    SqlDataSet& row = m_form.m_dm.TallozUgyfel;
    const int customer = row.fieldByName(QStringLiteral("kod")).asInteger();
    const QString name = row.fieldByName(QStringLiteral("nev")).asString();
    const QVariant level = row.fieldByName(QStringLiteral("hasznalandoar")).value();
    const QVariant level2 = row.fieldByName(QStringLiteral("hasznalandoar2")).value();
    const QString customerProductCode = row.fieldByName(QStringLiteral("ugyfeltermekkod")).asString();
    // The customer's first address of the needed kind, 2 on an incoming invoice and 1 otherwise.
    // Without one the value is invalid, and the block is then built from the customer's own data.
    const QVariant address = InvoiceEditorCompany().scalar(
        QStringLiteral("SELECT sorszam FROM ugyfel3 WHERE kod = ? AND cimkod = ? ORDER BY sorszam LIMIT 1"),
        {customer, m_form.IsIncomingInvoice() ? 2 : 1});
    const BuyerBlock buyer = readBuyerBlock(customer, address);
    const bool overdue = CustomerHasOverdueInvoices(customer);
    // The customer's terms: payment mode and due days.
    QSqlQuery terms = InvoiceEditorCompany().exec(
        QStringLiteral("SELECT fizetesimod, fizetesesedekesseg, arszazalek, kfizetesimod "
                       "FROM ugyfel2 WHERE kod = ?"),
        {customer});

    // Then the invoice takes it.
    m_form.VevoCombo->setText(name);
    // -1 stands for no level set, because 0 counts as a real level in the test further down.
    m_form.CustomerPriceLevel = level.isNull() ? -1 : level.toInt();
    m_form.CustomerPriceLevel2 = level2.isNull() ? -1 : level2.toInt();
    m_form.writeHeaderField("UGYFELKOD", customer);
    m_form.writeHeaderField("UGYFELTERMEKKOD", customerProductCode);
    m_form.UgyfelTermekkodEdit->setText(customerProductCode);
    m_form.writeHeaderField("UGYFELCIMKOD", address.isValid() ? address : QVariant());
    // Comes after the customer's name was put in the field: with an address row the name is
    // replaced by the address's first name line, unless a loaded invoice keeps its stored block.
    applyBuyerBlock(customer, buyer);
    m_form.updateCustomerFieldColours(overdue);

    const bool hasTerms = terms.next();
    const int days = hasTerms ? terms.value(1).toInt() : 0;
    // An invoice made from receipts keeps the payment mode and due date it has, and so does a
    // customer without a payment mode.
    if (hasTerms && !terms.value(0).isNull() && !m_form.Kind.FromReceipts) {
        m_form.writeHeaderField("FIZETESIMOD", terms.value(0).toInt());
        m_form.selectPaymentMode(terms.value(0).toInt());
        m_form.FizmodComboChange(m_form.VevoCombo);
        // Zero due days leave the due date untouched. The term counts from KELT on incoming,
        // manual and advance invoices, and from dueDateBase on the others.
        if (days != 0) {
            const QDateTime base =
                m_form.IsIncomingInvoice() || m_form.IsManualInvoice() || m_form.IsAdvanceInvoice()
                    ? m_form.Fejlec->fieldByName(QStringLiteral("KELT")).asDateTime()
                    : m_form.dueDateBase();
            m_form.writeHeaderField("ESEDEKESSEG", QDateTime(DueDate(base, days), QTime(0, 0)));
        }
        m_form.UpdateCashRoundingFlag();
    }
    // A lone empty entry line does not count as a line, so a fresh invoice takes the customer
    // without questions.
    const bool hasLines = m_form.Tetelek->recordCount() > 0 && !m_form.IsCurrentItemLineEmpty();
    // When quiet, neither question is asked and both answers count as yes. The price level is then
    // still set, but the discount step tests quiet again and leaves the lines alone.
    const bool quiet = m_form.Loading || m_form.Kind.FromOrders || m_form.IsAdvanceInvoice() ||
                       m_form.Kind.FromReceipts || !hasLines;
    // The price levels of the lines.
    const bool priceLevels =
        quiet || AskQuestion(MessageText::keyedText(
                     QStringLiteral("msgUgyfelHasznalandoAr"),
                     m_form.windowText(QStringLiteral("msgUgyfelHasznalandoAr"),
                                       QStringLiteral("Kívánja az ügyfélhez beállított használandó "
                                                      "árakat érvényesíteni?")))) == mrYes;
    // The first level wins and the second fills in for it: -1 and 2 give 2, while 0 and 2 give 0.
    const int wanted =
        m_form.CustomerPriceLevel >= 0 ? m_form.CustomerPriceLevel : m_form.CustomerPriceLevel2;
    if (priceLevels && m_form.HasznalandoArCombo->count() > 0) {
        // findData gives -1 for a level the box lacks; qMax turns that into 0, the first entry.
        const int index = qMax(0, m_form.HasznalandoArCombo->findData(wanted));
        if (hasLines && m_form.HasznalandoArCombo->isVisibleTo(&m_form)) {
            if (m_form.Tetelek->isEditing() && m_form.IsCurrentItemLineEmpty())
                m_form.Tetelek->cancel();
            m_form.changeEveryLineQuietly([this, index] {
                m_form.HasznalandoArCombo->setCurrentIndex(index);
                // The line stores the position in the box, not the level's code: a level found at
                // entry 2 is stored as 2 whatever its code is. Reordering the box would therefore
                // change what stored lines mean.
                m_form.Tetelek->fieldByName(QStringLiteral("HasznalandoAr")).setValue(index);
                if (!m_form.Kind.FromReceipts) {
                    m_form.ApplyPriceLevel(*m_form.Tetelek, &m_form);
                    // One below the current price, so that the exit handler finds a change and
                    // works the line out again even if the new level gives the same price. Lines
                    // from receipts skip this and keep their prices.
                    m_form.ValueOnEntry =
                        m_form.Tetelek->fieldByName(QStringLiteral("EgysegAr")).asFloat() - 1;
                    m_form.EgysegarEditExit();
                }
                return true;
            });
        } else {
            m_form.HasznalandoArCombo->setCurrentIndex(index);
        }
    }
    // The discounts of the lines.
    const bool discounts = quiet || AskQuestion(Msg::MSG_ENGEDMENY_VALTOZAS_KERDES) == mrYes;
    if (discounts && hasLines && !quiet) {
        // The customer's price ratio in percent; 100 is used when there is no terms row or the
        // column is NULL.
        const double ratio = hasTerms && !terms.value(2).isNull() ? terms.value(2).toDouble() : 100;
        m_form.changeEveryLineQuietly([this, ratio, customer] {
            const InvoiceLine l = ReadInvoiceLine(*m_form.Tetelek);
            // A deduction's amount comes from the advance it settles, so a customer discount must
            // not alter it; false is returned with the line untouched.
            if (l.isAdvanceDeduction())
                return false;
            double discount = DiscountFromPriceRatio(ratio);
            // The general discount is remembered before a special one may replace it, so a special
            // discount for one product does not become the default of other lines.
            m_form.LineDiscountDefault = discount;
            // A discount agreed for this customer and product on the invoice's date takes
            // precedence, unless it is 0, which means there is none.
            const double special = GetCustomerSpecialDiscount(
                customer, l.Arukod, m_form.Fejlec->fieldByName(QStringLiteral("KELT")).asDate());
            if (special != 0)
                discount = special;
            m_form.Tetelek->fieldByName(QStringLiteral("EngedmenySzazalek")).setValue(discount);
            m_form.RecalculateItemLine();
            return true;
        });
        // Totals are worked out once, after the last line has its new discount.
        m_form.RecalculateTotals();
    }
    if (!m_form.Kind.FromReceipts)
        m_form.writeHeaderField(
            "KIFIZETES", days != 0 ? QVariant() : QVariant(QDateTime(QDate::currentDate(), QTime(0, 0))));
    m_form.FizmodComboChange(m_form.VevoCombo);
    // A non-zero kfizetesimod ties the customer to the payment mode, so the box is disabled;
    // incoming and manual invoices leave it open. Setting it on each choice also frees a box that
    // the previous customer had locked.
    m_form.FizmodCombo->setEnabled(!(hasTerms && terms.value(3).toInt() != 0 && !m_form.IsIncomingInvoice() &&
                                     !m_form.IsManualInvoice()));
    if (!m_form.Loading) {
        if (m_form.IsAdvanceInvoice())
            m_form.BruttoEdit->setFocus();
        else
            m_form.FocusPreferredField();
    }
    // The customer code is in the header by now, so the advances counted are the new customer's.
    m_form.UpdateAdvanceAction();
    m_form.refreshHeaderControls();
    m_form.refreshItemControls();
}

void InvoiceCustomerChoice::updateCustomerFieldColours(bool overdue) {
    // The style is cleared for a customer with nothing overdue, or the colours of the one chosen
    // before would remain.
    if (!overdue) {
        m_form.VevoCombo->setStyleSheet(QString());
        return;
    }
    const QColor background = WindowsColor(
        ReadInvoiceEditorSetting(QStringLiteral("KintlevoHáttérColor"), QStringLiteral("14331347"))
            .toLongLong());
    const QColor font =
        WindowsColor(ReadInvoiceEditorSetting(QStringLiteral("KintlevoFontColor"), QStringLiteral("5383763"))
                         .toLongLong());
    m_form.VevoCombo->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: %2; }").arg(background.name(), font.name()));
}

// Reads and builds without touching the invoice; applyBuyerBlock does the writing. A valid address
// row takes precedence over the customer's own data, and with neither a customer nor an address
// the result stays empty.
InvoiceCustomerChoice::BuyerBlock InvoiceCustomerChoice::readBuyerBlock(int customer,
                                                                        const QVariant& addressRow) const {
    BuyerBlock buyer;
    if (customer <= 0 && !addressRow.isValid())
        return buyer;
    const CustomerBlockSettings settings =
        CustomerBlockSettings::Read(m_form.Fejlec->fieldByName(QStringLiteral("NYELV")).asInteger());
    if (addressRow.isValid()) {
        QSqlQuery q = InvoiceEditorCompany().exec(
            QStringLiteral(
                "SELECT nev1, nev2, irszam, varos, utca, orszag, ugyintezo FROM ugyfel3 WHERE sorszam = ?"),
            {addressRow});
        if (q.next())
            buyer.address = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                             q.value(6).toString()};
        buyer.fromAddress = true;
        // The cv:: is needed: inside this class the plain name finds the member
        // BuildCustomerBlock(int), which hides the free function.
        buyer.block = cv::BuildCustomerBlock(buyer.address, CustomerData::Read(customer), settings);
        return buyer;
    }
    buyer.block = BuildCustomerBlockFromLookup(CustomerData::Read(customer), settings);
    return buyer;
}

void InvoiceCustomerChoice::applyBuyerBlock(int customer, const BuyerBlock& buyer) {
    // A loaded invoice that has an address text of its own keeps it, so opening an old invoice
    // does not replace its buyer's data with today's.
    const bool keepLoaded =
        m_form.Loading &&
        !m_form.Fejlec->fieldByName(QStringLiteral("EGYEDICIM")).asString().trimmed().isEmpty();
    if (buyer.fromAddress) {
        // Set before the early return, because a loaded invoice needs the domestic flag even
        // though its text is kept.
        m_form.m_domesticCustomer = buyer.block.domestic;
        if (keepLoaded)
            return;
        m_form.writeHeaderField("EGYEDICIM", buyer.block.text);
        m_form.VevoCombo->setToolTip(buyer.block.hint);
        m_form.VevoCombo->setText(buyer.address.NEV1);
        return;
    }
    if (keepLoaded)
        return;
    // The block does not come from an address row here, so a row number left from an earlier
    // choice must go.
    m_form.writeHeaderField("UGYFELCIMKOD", QVariant());
    // Without a customer the buyer counts as domestic, and the address text is left as it is.
    if (customer <= 0) {
        m_form.VevoCombo->setToolTip(QString());
        m_form.m_domesticCustomer = true;
        return;
    }
    m_form.m_domesticCustomer = buyer.block.domestic;
    m_form.writeHeaderField("EGYEDICIM", buyer.block.text);
    if (!buyer.block.hint.isEmpty())
        m_form.VevoCombo->setToolTip(buyer.block.hint);
}

void InvoiceCustomerChoice::BuildCustomerBlock(int addressRow) {
    const int customer = m_form.Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger();
    // An int always makes a valid QVariant, so this way leads to the address row;
    // ApplyChosenCustomer passes an invalid one to get the customer's own data.
    applyBuyerBlock(customer, readBuyerBlock(customer, addressRow));
}

void InvoiceCustomerChoice::ApplyChosenCustomer() {
    // The same test as in applyBuyerBlock, made early to spare the queries; the domestic flag is
    // not changed on this way out.
    if (m_form.Loading &&
        !m_form.Fejlec->fieldByName(QStringLiteral("EGYEDICIM")).asString().trimmed().isEmpty())
        return;
    const int customer = m_form.Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger();
    applyBuyerBlock(customer, readBuyerBlock(customer, QVariant()));
}

// The address window: the customer's invoicing (incoming: its supplier) addresses; the customer
// field shows the block's first line afterwards.
void InvoiceCustomerChoice::VevoBtnClick() {
    // The window is created at its first use and kept; the caller's data is therefore set anew
    // before each run.
    if (!m_form.VevocimForm)
        m_form.VevocimForm = new TSzamlaKeszitesVevocimForm(&m_form);
    AddressChoiceCaller caller;
    caller.header = m_form.Fejlec;
    caller.customerField = m_form.VevoCombo;
    caller.addressKind = m_form.IsIncomingInvoice() ? 2 : 1;
    caller.invoiceLanguage = m_form.invoiceLanguage();
    caller.incomingInvoice = m_form.IsIncomingInvoice();
    // Lets the address window go back to the main address without knowing this class.
    caller.resetBuyerAddress = [this] { m_form.ResetBuyerAddress(); };
    caller.helpPage = m_form.helpPage();
    m_form.VevocimForm->SetCaller(1, caller);
    m_form.VevocimForm->move(m_form.VevoCombo->mapToGlobal(QPoint(0, m_form.VevoCombo->height())));
    m_form.VevocimForm->Run();
    m_form.showCustomerNameFromAddress();
}

void InvoiceCustomerChoice::ResetBuyerAddress() {
    const bool loading = m_form.Loading;
    // Loading is switched off for the call, since ApplyChosenCustomer would otherwise leave a
    // loaded invoice's stored address in place; the former value is put back at once.
    m_form.Loading = false;
    m_form.ApplyChosenCustomer();
    m_form.Loading = loading;
    // Written after ApplyChosenCustomer, which empties this field when it uses the customer's own
    // data; in the other order the 0 would be lost.
    m_form.writeHeaderField("UGYFELCIMKOD", 0);
    // The main address's block is the buyer's data block the address window builds too.
    if (m_form.Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger() > 0) {
        QString block;
        m_form.BuildBuyerDataBlock(block);
        m_form.writeHeaderField("EGYEDICIM", block);
    }
    m_form.showCustomerNameFromAddress();
}

// An empty address block has no first line, and value(0) then gives an empty text, which clears
// the field.
void InvoiceCustomerChoice::showCustomerNameFromAddress() {
    // The first line of the address block, whatever line ends it was stored with.
    m_form.VevoCombo->setText(
        SplitLines(m_form.Fejlec->fieldByName(QStringLiteral("EGYEDICIM")).asString()).value(0));
}

void InvoiceCustomerChoice::TallozSzallitoClick() {
    TTallozSzallitoForm picker(&m_form);
    // Closed and opened again so that the picker shows the suppliers as they are now.
    m_form.m_dm.Tallozszallito.close();
    m_form.m_dm.Tallozszallito.open();
    picker.SetProfiles(&m_form.m_dm.Tallozszallito);
    const int chosen = picker.Choose(m_form.Fejlec->fieldByName(QStringLiteral("SZALLITOKOD")).asInteger());
    if (chosen > 0) {
        // The code goes into the header first, because FillSupplierBlock looks the text up by it.
        // Without a choice both fields stay.
        m_form.writeHeaderField("SZALLITOKOD", chosen);
        m_form.FillSupplierBlock();
    }
    m_form.m_dm.Tallozszallito.close();
}

void InvoiceCustomerChoice::FillSupplierBlock() {
    const QVariant text = InvoiceEditorCompany().scalar(
        QStringLiteral("SELECT leiras FROM szallitotorzs WHERE sorszam = ?"),
        {m_form.Fejlec->fieldByName(QStringLiteral("SZALLITOKOD")).asInteger()});
    // A code without a row writes an empty text, so the address of the supplier chosen before does
    // not remain beside the new code.
    m_form.writeHeaderField("SZALLITOCIM", text.isValid() ? text.toString() : QString());
}

} // namespace cv
