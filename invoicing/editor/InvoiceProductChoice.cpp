// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceProductChoice.h"

#include "common/ActionRegistry.h"
#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentEditorActions.h"
#include "common/DocumentEditorParts.h"
#include "common/Lookups.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/NetworkFailure.h"
#include "common/NotificationHub.h"
#include "common/NumberEntry.h"
#include "common/Prices.h"
#include "common/ProductFee.h"
#include "common/SerialNumbers.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SharedListReading.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/TTallozForm.h"
#include "common/TTallozSzallitoForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "common/productfee/TfrmSzamlaKTOsszetevok.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/editor/TUgyfelSzerkesztesForm.h"
#include "invoicing/dialogs/TAfaValtas.h"
#include "invoicing/dialogs/TGyorsszamlaForm.h"
#include "invoicing/dialogs/TReszlMunkSzamForm.h"
#include "invoicing/dialogs/TSzamlaElolegekForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesTetelMegjegyzesForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesVevocimForm.h"
#include "invoicing/dialogs/TfrmRaktarkeszlet_receptura.h"
#include "invoicing/editor/InvoiceEditorSettings.h"
#include "invoicing/editor/InvoiceKind.h"
#include "invoicing/editor/InvoicePrintItems.h"
#include "invoicing/editor/InvoiceStockCache.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/QuickInvoice.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "invoicing/productfee/LineProductFee.h"
#include "invoicing/serials/SerialSplit.h"
#include "invoicing/sources/BatchInvoiceRun.h"
#include "platform/DbQuery.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <optional>

namespace cv {

namespace {

// The VAT code of every line of an invoice without VAT (exempt).
const QString kWithoutVatCode = QStringLiteral("4");

} // namespace

// Puts products and warehouses on the current invoice line and checks stock and promotions for it.
// The browser, a typed product number and a newly recorded product all open the same browse list,
// position it on a row and pass it to takeChosenProduct, which fills the line, then its fee
// components, price and discount, and last the stock display and serial numbers. The browse lists
// belong to the shared data module, so their filter and parameters are set again at each opening.
// The line lives in the form's Tetelek data set, which has to be active and in edit mode before it
// is written.
SqlDataSet* InvoiceProductChoice::openProductBrowseList(QString& key) {
    SqlDataSet* list = nullptr;
    key = QStringLiteral("ÁruTallóz");
    // Incoming and outgoing invoices have separate settings for the offered list; without a stored
    // value the full list is offered. An advance invoice ignores the setting and lists from
    // TallozSzolg.
    const QString offer =
        ReadCompanySetting(m_form.IsIncomingInvoice() ? QStringLiteral("Aru talloz felajanlas bejovo")
                                                      : QStringLiteral("Aru talloz felajanlas"),
                           QStringLiteral("Összes áru"));
    if (m_form.IsAdvanceInvoice()) {
        list = &m_form.m_dm.TallozSzolg;
    } else if (offer == QStringLiteral("Összes áru")) {
        m_form.m_dm.SetProductServiceBrowseSql(true);
        list = &m_form.m_dm.TallozAruSzolg;
    } else {
        m_form.m_dm.SetWarehouseProductServiceBrowseSql(false);
        list = &m_form.m_dm.TallozAruCalcSzolg;
        // The list is opened for the warehouse of the current line; a negative code is passed as
        // 0.
        list->setParam(QStringLiteral("rakkod"),
                       qMax(0, m_form.Tetelek->fieldByName(QStringLiteral("Raktar")).asInteger()));
        key = QStringLiteral("ÁruCalcTallóz");
    }
    TTallozForm& browser = TallozForm();
    // Kits are held back on advance and incoming invoices and on invoices made from orders, and
    // only if the browser reports that finished products exist at all.
    const bool noKits = (m_form.IsAdvanceInvoice() || m_form.IsIncomingInvoice() || m_form.Kind.FromOrders) &&
                        browser.HasFinishedProducts();
    // The list is shared, so it is closed and its filter handler assigned in both cases. An empty
    // handler clears one left by an earlier opening, which would otherwise go on hiding kits where
    // they are allowed.
    list->close();
    list->onFilterRecord = noKits ? std::function<bool(DataSet&)>([](DataSet& ds) {
        return ds.fieldByName(QStringLiteral("kesztermek")).asInteger() == 0;
    })
                                  : std::function<bool(DataSet&)>();
    // A paged list gets the handler but is not switched to filtered, so kits can still be among
    // its rows.
    list->setFiltered(noKits && !list->isPaged());
    list->open();
    return list;
}

void InvoiceProductChoice::TermekComboButtonClick() {
    if (!m_form.Tetelek->isActive())
        return;
    QString key;
    SqlDataSet* list = m_form.openProductBrowseList(key);
    TTallozForm& browser = TallozForm();
    browser.wwDataSource1->setDataSet(list);
    browser.BrowseKey = key;
    browser.IncomingDocument = m_form.IsIncomingInvoice();
    // takeChosenProduct refreshes the weight fields and controls itself, hence the return. The two
    // calls below serve a cancelled browser or an empty list.
    if (browser.Run() == 1 && !list->isEmpty()) {
        m_form.takeChosenProduct(*list);
        return;
    }
    m_form.UpdateWeightFields();
    m_form.refreshItemControls();
}

// A product number typed into the product-number field: the same number again changes nothing; an
// unknown one, a product on an advance invoice or a kit where kits are not allowed is refused and the
// line keeps its product; otherwise the product is taken as if chosen in the browser.
void InvoiceProductChoice::DBTermekKodExit() {
    if (!m_form.Tetelek->isActive() || m_form.Loading)
        return;
    const QString before = m_form.Tetelek->fieldByName(QStringLiteral("AruArukod")).asString();
    const QString typed = m_form.TermekkodEdit->text().trimmed();
    // An emptied field is treated like an unchanged one: the stored number comes back and the line
    // keeps its product.
    if (typed == before || typed.isEmpty()) {
        m_form.TermekkodEdit->setText(before);
        return;
    }
    // The joins mean that a product lacking its row in aru2 or aru3 counts as unknown. Value 1
    // tells a service and value 2 a kit, with null read as 0. Only the first 14 characters typed
    // are searched for.
    QSqlQuery q = InvoiceEditorCompany().exec(
        QStringLiteral("SELECT a1.kod, coalesce(a2.szolgaltatas, 0), coalesce(a2.kesztermek, 0) FROM aru1 a1 "
                       "JOIN aru2 a2 ON a2.kod = a1.kod JOIN aru3 a3 ON a3.kod = a1.kod WHERE a1.arukod = ?"),
        {typed.left(14)});
    const bool found = q.next();
    // The old number is put back before the warning appears, so the field agrees with the line
    // again while the message is open.
    auto refuse = [this, &before](const MessageText& message) {
        m_form.TermekkodEdit->setText(before);
        m_form.TermekkodEdit->setFocus();
        ShowWarning(message);
    };
    // Comes before the general test for an unknown number, so on an advance invoice an unknown
    // number and a product that is no service give the same message.
    if (m_form.IsAdvanceInvoice() && (!found || q.value(1).toInt() == 0)) {
        refuse(Msg::MSG_SZOLGALTATAS_KERES_NINCS);
        return;
    }
    if (!found) {
        refuse(Msg::MSG_TERMEK_KERES_NINCS);
        return;
    }
    // The message follows the first kind that applies: made from orders, then incoming, then
    // advance. An invoice from orders thus gets the order message whatever else is true of it.
    if (q.value(2).toInt() != 0 &&
        (m_form.IsAdvanceInvoice() || m_form.IsIncomingInvoice() || m_form.Kind.FromOrders)) {
        refuse(m_form.Kind.FromOrders       ? Msg::MSG_VISSZAIGAZOLASBOLSZAMLA_KESZTERMEK
               : m_form.IsIncomingInvoice() ? Msg::MSG_BEJOVOSZAMLA_KESZTERMEK
                                            : Msg::MSG_ELOLEGSZAMLA_TERMEK);
        return;
    }
    QString key;
    SqlDataSet* list = m_form.openProductBrowseList(key);
    // The number exists, but the offered list can be narrower than the product table, for instance
    // when it is opened for one warehouse. A product outside the list is refused like an unknown
    // one.
    if (!LocateInSharedList(*list, QStringLiteral("kod"), {q.value(0).toInt()})) {
        refuse(Msg::MSG_TERMEK_KERES_NINCS);
        return;
    }
    m_form.takeChosenProduct(*list);
}

// The product at the browse list's current row becomes the current line's product.
void InvoiceProductChoice::takeChosenProduct(SqlDataSet& chosenList) {
    SqlDataSet* list = &chosenList;
    // The row has to be in edit mode before any field is set. The advance item is released before
    // the line is read, so that the copy in l already includes what the release changed and does
    // not write old values back.
    m_form.EnsureItemEditing();
    m_form.ReleaseAdvanceItem();
    InvoiceLine l = ReadInvoiceLine(*m_form.Tetelek);
    const int product = list->fieldByName(QStringLiteral("kod")).asInteger();
    // Unless HasznalandoArButton is checked, the customer's own price level is selected again for
    // each product. This has to happen before ApplyPriceLevel runs further down. A level that is
    // not in the combo leaves the selection as it was.
    if (!m_form.HasznalandoArButton->isChecked() && m_form.CustomerPriceLevel >= 0) {
        const int index = m_form.HasznalandoArCombo->findData(m_form.CustomerPriceLevel);
        if (index >= 0)
            m_form.HasznalandoArCombo->setCurrentIndex(index);
    }
    // The fee group and advance number of the line's previous product must not carry over to the
    // new one. The new product's fee components are loaded after the line is written.
    l.KTID = -1;
    l.Elolegszam = 0;
    l.AruMegnevezes = list->fieldByName(QStringLiteral("megnevezes")).asString();
    l.EgysegSuly =
        m_form.IsAdvanceInvoice() ? 0 : RoundOnServer(Session().WeightDecimals, GetProductWeight(product));
    l.Arukod = product;
    const int language = m_form.Fejlec->fieldByName(QStringLiteral("NYELV")).asInteger();
    l.Megnevezes2 = GetProductNameInLanguage(product, language);
    l.MEE2 = GetProductUnitInLanguage(product, language);
    l.AruArukod = list->fieldByName(QStringLiteral("arukod")).asString();
    l.Vtsz = list->fieldByName(QStringLiteral("vtsz")).asString();
    l.Szolgaltatas = list->fieldByName(QStringLiteral("szolgaltatas")).asInteger() != 0;
    l.Gyariszam.clear();
    // An invoice without VAT overrides the product's own code. Where the VAT combo is not offered
    // the code is "0". isVisibleTo asks whether the combo would show within the form, so the
    // answer does not depend on the window being on screen yet.
    l.Afakod = m_form.IsWithoutVat() ? kWithoutVatCode
               : m_form.AFACombo->isVisibleTo(&m_form)
                   ? list->fieldByName(QStringLiteral("afakod")).asString()
                   : QStringLiteral("0");
    l.Mee = list->fieldByName(QStringLiteral("mee")).asString();
    l.EBEVET = GetProductReceiptPriceColumn(product);
    l.EKIVET = GetProductIssuePriceColumn(product);
    // From here on the data set holds the line and l is not written again, so a value set in l
    // after this point would be lost.
    WriteInvoiceLine(*m_form.Tetelek, l);
    m_form.LoadLineFeeComponents();
    // An advance line starts as one piece at price 0, and the quantity field's exit handler is run
    // as if the user had left it. ValueOnEntry is set to 0 first, so it differs from the quantity
    // of 1 just written.
    if (m_form.IsAdvanceInvoice()) {
        m_form.Tetelek->fieldByName(QStringLiteral("EgysegAr")).setValue(0.0);
        m_form.Tetelek->fieldByName(QStringLiteral("Mennyiseg")).setValue(1.0);
        m_form.ValueOnEntry = 0;
        m_form.MennyisegEditExit();
    } else {
        // Other lines take their unit price from the price level and start with quantity, net and
        // gross at 0, so that amounts of the previous product do not remain.
        m_form.ApplyPriceLevel(*m_form.Tetelek, m_form.TermekCombo);
        for (const char* f : {"Mennyiseg", "Netto", "Brutto"})
            m_form.Tetelek->fieldByName(QLatin1String(f)).setValue(0.0);
    }
    m_form.CheckComponentStock(m_form.Tetelek->fieldByName(QStringLiteral("Raktar")).asInteger(), product);
    // The discount the customer's terms give the product.
    if (!m_form.IsAdvanceInvoice()) {
        ProductDiscountInput in;
        in.currentDiscount = m_form.Tetelek->fieldByName(QStringLiteral("EngedmenySzazalek")).asFloat();
        const int customer = m_form.Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger();
        in.hasCustomer = customer > 0;
        if (in.hasCustomer) {
            // A customer without a stored ratio, or with a null one, leaves priceRatio at its
            // default. Without a customer both this query and the special discount are skipped.
            const QVariant ratio = InvoiceEditorCompany().scalar(
                QStringLiteral("SELECT arszazalek FROM ugyfel2 WHERE kod = ?"), {customer});
            if (ratio.isValid() && !ratio.isNull())
                in.priceRatio = ratio.toDouble();
            // The special discount is asked for the invoice's KELT date, not for today.
            in.specialDiscount = GetCustomerSpecialDiscount(
                customer, product, m_form.Fejlec->fieldByName(QStringLiteral("KELT")).asDate());
        }
        in.lineDiscountDefault = m_form.LineDiscountDefault;
        in.outgoing = !m_form.IsIncomingInvoice();
        in.fixedPriceForUser = IsPriceFixedForUser(product);
        in.individualPrice = HasIndividualPrice(product);
        in.shortNote = m_form.Tetelek->fieldByName(QStringLiteral("Megjegyzes")).asString();
        in.longNote = m_form.Tetelek->fieldByName(QStringLiteral("HosszuMegjegyzes")).asString();
        // The note texts are taken in the base language, not in the language of the screen,
        // because they are stored with the line. An empty stored text falls back to the built-in
        // wording.
        in.fixedPriceNote = GetBaseLanguageMessageText(QStringLiteral("rsFixAras"));
        if (in.fixedPriceNote.isEmpty())
            in.fixedPriceNote = Msg::rsFixAras.defaultText();
        in.individualPriceNote =
            GetBaseLanguageFormText(m_form.objectName(), QStringLiteral("msgEgyediTermek"));
        if (in.individualPriceNote.isEmpty())
            in.individualPriceNote = QStringLiteral("Egyedi termék");
        const ProductDiscount out = ApplyProductDiscount(in);
        m_form.Tetelek->fieldByName(QStringLiteral("EngedmenySzazalek")).setValue(out.discount);
        // The short note is cut to 30 characters, while the long note is stored whole.
        m_form.Tetelek->fieldByName(QStringLiteral("Megjegyzes")).setValue(out.shortNote.left(30));
        m_form.Tetelek->fieldByName(QStringLiteral("HosszuMegjegyzes")).setValue(out.longNote);
        // Runs the exit handler of the line discount field, so a discount set here goes the same
        // way as one typed by the user.
        m_form.SorengedmenyEditExit();
    }
    m_form.UpdateVatExemptionRemark();
    m_form.UpdateAdvanceAction();
    m_form.ShowItemStock();
    CheckDiscountValidity();
    m_form.LoadSerialNumberList();
    (m_form.MennyisegEdit->isVisible() ? static_cast<QWidget*>(m_form.MennyisegEdit) : m_form.BruttoEdit)
        ->setFocus();
    m_form.UpdateWeightFields();
    m_form.refreshItemControls();
}

// A new product recorded from the invoice becomes the product of the current, still empty line. On
// an outgoing invoice a product without opening stock is taken only when it is a service or when the
// line may go below the stock with every product offered; a product with components is refused
// where the kind takes none.
void InvoiceProductChoice::ActUjTermekExecute() {
    if (!m_form.Tetelek->isActive())
        return;
    const std::optional<note::ProductCreated> created = NewProductForDocument(&m_form);
    // If the dialog gave no product, or the line already shows one, or the product field is
    // disabled, the line is left alone.
    if (!created || !m_form.TermekCombo->text().trimmed().isEmpty() || !m_form.TermekCombo->isEnabled())
        return;
    // Example: a product that is no service, with opening quantity 0, is taken when negative stock
    // is allowed and the setting is "Összes áru". With any other setting the method ends here
    // without a message. The test reads the outgoing setting, since incoming invoices skip it.
    if (!m_form.IsIncomingInvoice() && created->openingQuantity == 0 && !created->service &&
        !(m_form.NegativeStockAllowed &&
          ReadCompanySetting(QStringLiteral("Aru talloz felajanlas"), QStringLiteral("Összes áru")) ==
              QStringLiteral("Összes áru")))
        return;
    if (created->components &&
        (m_form.IsAdvanceInvoice() || m_form.IsIncomingInvoice() || m_form.Kind.FromOrders)) {
        ShowWarning(m_form.Kind.FromOrders       ? Msg::MSG_VISSZAIGAZOLASBOLSZAMLA_KESZTERMEK
                    : m_form.IsIncomingInvoice() ? Msg::MSG_BEJOVOSZAMLA_KESZTERMEK
                                                 : Msg::MSG_ELOLEGSZAMLA_TERMEK);
        return;
    }
    // takeChosenProduct asks isVisible to decide which field gets the focus, and Qt answers false
    // for a widget on a hidden tab page. TabSheet1 is therefore brought forward first, and the
    // user's page is put back at the end.
    QWidget* page = m_form.PageControl1->currentWidget();
    m_form.PageControl1->setCurrentWidget(m_form.TabSheet1);
    QString key;
    SqlDataSet* list = m_form.openProductBrowseList(key);
    // A new product that the offered list does not contain is not put on the line, and no message
    // is shown.
    if (LocateInSharedList(*list, QStringLiteral("kod"), {created->id}))
        m_form.takeChosenProduct(*list);
    if (page != m_form.TabSheet1)
        m_form.PageControl1->setCurrentWidget(page);
}

void InvoiceProductChoice::CheckComponentStock(int warehouse, int productId) {
    m_form.m_stock->CheckComponentStock(warehouse, productId);
}

bool InvoiceProductChoice::CheckStockAvailable(int warehouse, int productId, bool withMessage, double delta) {
    StockCheckLine line;
    line.quantity = m_form.Tetelek->fieldByName(QStringLiteral("Mennyiseg")).asFloat();
    line.service = m_form.Tetelek->fieldByName(QStringLiteral("Szolgaltatas")).asBoolean();
    line.orderItemId = m_form.Tetelek->fieldByName(QStringLiteral("OrderItemID")).value();
    // The rules are set again before each check, because the permission and the batch customers
    // can change while the window is open. Three batch customers give 3, an empty batch list still
    // gives 1, and outside batch mode the value is 1.
    m_form.m_stock->rules.negativeStockAllowed = m_form.NegativeStockAllowed;
    m_form.m_stock->rules.batchCustomers =
        m_form.IsBatchMode() ? qMax(1, int(m_form.BatchCustomers.size())) : 1;
    const bool ok = m_form.m_stock->CheckStockAvailable(warehouse, productId, withMessage, delta, line);
    // The focus moves to the quantity only when a message was asked for; a silent check leaves the
    // user's place alone.
    if (!ok && withMessage)
        m_form.MennyisegEdit->setFocus();
    return ok;
}

// Differs from CheckStockAvailable only in the case of its first letter. It checks silently and
// passes its quantity as the delta, while the line's own Mennyiseg is still read there as well.
bool InvoiceProductChoice::checkStockAvailable(int warehouse, int productId, double quantity) {
    return m_form.CheckStockAvailable(warehouse, productId, false, quantity);
}

// The component stock of the current line's assembled product for the line's quantity.
void InvoiceProductChoice::OsszetevokButtonClick() {
    if (!m_form.Tetelek->isActive())
        return;
    const InvoiceLine l = ReadInvoiceLine(*m_form.Tetelek);
    if (l.Arukod <= 0)
        return;
    // The window is created at the first click and used again later, so product, quantity and
    // warehouse are set anew each time before it runs.
    if (!m_form.RecepturaForm)
        m_form.RecepturaForm = new TfrmRaktarkeszlet_receptura(&m_form);
    m_form.RecepturaForm->SetProduct(l.Arukod);
    m_form.RecepturaForm->SetQuantity(l.Mennyiseg);
    m_form.RecepturaForm->SetWarehouse(l.Raktar);
    m_form.RecepturaForm->Run();
}

void InvoiceProductChoice::ShowItemStock() {
    if (m_form.Loading || !m_form.Tetelek->isActive())
        return;
    const InvoiceLine l = ReadInvoiceLine(*m_form.Tetelek);
    const bool assembled = l.Arukod > 0 && IsAssembledProduct(l.Arukod);
    // Set before the early return below, so that the components button follows the product even
    // where no stock text is shown.
    m_form.OsszetevokButton->setVisible(assembled);
    // Other kinds of invoice show stock only while cbKivetelez is checked.
    if (!m_form.IsOrdinaryOutgoingInvoice() && !m_form.cbKivetelez->isChecked()) {
        m_form.RakkeszLabel->clear();
        return;
    }
    // The pending quantity of the invoice's rows goes into the text together with the stored
    // stock. A line without a product shows "0 " and its unit.
    m_form.RakkeszLabel->setText(
        l.Arukod > 0 ? m_form.m_stock->ItemStockText(l.Raktar, l.Arukod, l.Szolgaltatas, l.Mee,
                                                     m_form.m_itemRows.PendingStockQuantity())
                     : QStringLiteral("0 ") + l.Mee);
}

// The warehouses in use, with their names in the current language; the browser gives its list its
// full form back when it closes.
void InvoiceProductChoice::RaktarComboPropertiesButtonClick() {
    if (!m_form.Tetelek->isActive() || m_form.Loading)
        return;
    SqlDataSet& list = m_form.m_dm.RaktarT;
    list.close();
    list.sql = WarehouseBrowseSql();
    list.open();
    TTallozForm& browser = TallozForm();
    browser.IncomingDocument = m_form.IsIncomingInvoice();
    browser.wwDataSource1->setDataSet(&list);
    browser.BrowseKey = QStringLiteral("RaktárTallóz");
    // Cancelling keeps the line's warehouse. The number formats and the line are renewed in either
    // case.
    if (browser.Run() == 1 && !list.isEmpty())
        m_form.ChooseLineWarehouse(list.fieldByName(QStringLiteral("KOD")).asInteger());
    m_form.ApplyNumberFormats();
    m_form.RecalculateItemLine();
}

// The warehouse becomes the line's and the one the next lines start with; a line with a product
// checks its components' stock there and shows that warehouse's stock and serial numbers.
void InvoiceProductChoice::ChooseLineWarehouse(int warehouse) {
    if (!m_form.Tetelek->isActive() || warehouse <= 0)
        return;
    m_form.EnsureItemEditing();
    {
        // Signals are held back because the code below does itself what follows from the change;
        // the combo's own change handling must not run in between.
        const QSignalBlocker block(m_form.RaktarCombo);
        m_form.RaktarCombo->setCurrentIndex(m_form.RaktarCombo->findData(warehouse));
    }
    m_form.Tetelek->fieldByName(QStringLiteral("Raktar")).setValue(warehouse);
    // The name is read from the combo, so the combo has to stand on the new warehouse before this
    // line.
    m_form.Tetelek->fieldByName(QStringLiteral("LRaktar")).setValue(m_form.RaktarCombo->currentText());
    m_form.m_defaultWarehouse = warehouse;
    const int product = m_form.Tetelek->fieldByName(QStringLiteral("Arukod")).asInteger();
    if (product > 0) {
        m_form.CheckComponentStock(warehouse, product);
        m_form.ShowItemStock();
        m_form.LoadSerialNumberList();
        m_form.TetelekGrid->viewport()->update();
    }
    m_form.FocusPreferredField();
}

void InvoiceProductChoice::HideDiscountCombo() {
    m_form.wwAktualisKedvezmenyCombo->hide();
}

// The hint names the chosen promotion: its code, its remark and its own hint.
void InvoiceProductChoice::wwAktualisKedvezmenyComboChange() {
    SqlDataSet& promotions = m_form.m_dm.AktualisKedvezmenyek;
    const QVariant code = m_form.wwAktualisKedvezmenyCombo->currentData();
    // locate moves the shared promotions list to the chosen row, and the texts are read from that
    // row. An empty choice, a closed list or an unknown code clears the hint.
    if (code.isValid() && promotions.isActive() && promotions.locate(QStringLiteral("kedvezmenykod"), {code}))
        m_form.wwAktualisKedvezmenyCombo->setToolTip(
            QStringLiteral("%1 - %2:\n\n%3")
                .arg(promotions.fieldByName(QStringLiteral("kedvezmenykod")).asString(),
                     promotions.fieldByName(QStringLiteral("megjegyzes")).asString(),
                     promotions.fieldByName(QStringLiteral("hint")).asString()));
    else
        m_form.wwAktualisKedvezmenyCombo->setToolTip(QString());
    CheckDiscountValidity();
    m_form.RecalculateItemLine();
}

// The chosen campaign holds from IDOPONTTOL to IDOPONTIG (either may stay open) on the invoice's day:
// the confirmation's day on an invoice made from orders, else today. Outside its period the user is
// told once for the campaign.
void InvoiceProductChoice::CheckDiscountValidity() {
    const QVariant code = m_form.wwAktualisKedvezmenyCombo->currentData();
    // Only the code of the last warning is remembered. After a warning for A, choosing A again
    // stays quiet; once B has been warned about, A can warn again.
    if (!code.isValid() || code.toString().trimmed().isEmpty() ||
        code.toString() == m_form.m_promotionPeriodWarned)
        return;
    SqlDataSet& promotions = m_form.m_dm.AktualisKedvezmenyek;
    if (!promotions.isActive() || !promotions.locate(QStringLiteral("kedvezmenykod"), {code}))
        return;
    const QDate day = m_form.Kind.FromOrders && m_form.PromotionReferenceDay.isValid()
                          ? m_form.PromotionReferenceDay
                          : QDate::currentDate();
    const QVariant from = promotions.fieldByName(QStringLiteral("idoponttol")).value();
    const QVariant until = promotions.fieldByName(QStringLiteral("idopontig")).value();
    // Both end days belong to the period. With a campaign from the 10th to the 20th, the 9th and
    // the 21st warn, while the 10th and the 20th do not. A null or invalid bound leaves that side
    // open.
    if (!from.isNull() && from.toDate().isValid() && day < from.toDate()) {
        m_form.m_promotionPeriodWarned = code.toString();
        ShowWarning(Msg::msgKedvIdoszakNemKezdodottEl);
    } else if (!until.isNull() && until.toDate().isValid() && day > until.toDate()) {
        m_form.m_promotionPeriodWarned = code.toString();
        ShowWarning(Msg::msgKedvIdoszakLejart);
    }
}

} // namespace cv
