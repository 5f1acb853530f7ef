// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceEditorSession.h"

#include "common/ActionRegistry.h"
#include "common/Amounts.h"
#include "common/CrmInquiryDocument.h"
#include "common/CrmRoutines.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentEditorActions.h"
#include "common/DocumentEditorParts.h"
#include "common/DocumentLinePanel.h"
#include "common/ExchangeRates.h"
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
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/TParagraphForm.h"
#include "common/TTallozForm.h"
#include "common/TTallozSzallitoForm.h"
#include "common/TUzenetForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "common/productfee/TfrmSzamlaKTOsszetevok.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/editor/TUgyfelSzerkesztesForm.h"
#include "customers/links/TfrmHiperlink.h"
#include "invoicing/dialogs/TAfaValtas.h"
#include "invoicing/dialogs/TGyorsszamlaForm.h"
#include "invoicing/dialogs/TReszlMunkSzamForm.h"
#include "invoicing/dialogs/TSzamlaElolegekForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesTetelMegjegyzesForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesVevocimForm.h"
#include "invoicing/dialogs/TSzamlaszamForm.h"
#include "invoicing/dialogs/TfrmRaktarkeszlet_receptura.h"
#include "invoicing/editor/InvoiceDataSets.h"
#include "invoicing/editor/InvoiceEditorSettings.h"
#include "invoicing/editor/InvoiceFromList.h"
#include "invoicing/editor/InvoiceHeaderRules.h"
#include "invoicing/editor/InvoiceKind.h"
#include "invoicing/editor/InvoiceNumbering.h"
#include "invoicing/editor/InvoicePrices.h"
#include "invoicing/editor/InvoicePrintItems.h"
#include "invoicing/editor/InvoiceStockCache.h"
#include "invoicing/editor/InvoiceTotals.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "invoicing/sources/DeliveryNoteEditorSource.h"
#include "invoicing/sources/DeliveryNoteWithInvoice.h"
#include "invoicing/sources/ReceiptEditorSource.h"
#include "platform/BuildConstants.h"
#include "platform/DbQuery.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>
#include <utility>

namespace cv {

namespace {

// Prepares the invoice window for work, resets it between documents and puts it away again.
// Opening sets the captions, reads the settings, settles the currency, opens the in-memory
// datasets, fills the combos and resets to an empty invoice, after which a delivery note or
// receipt source loads its data. The same reset leads from a saved invoice to the next one, so it
// has to clear what belongs to a single document. The state lives in the form, the session's
// decimals and the stock cache's rules, and the steps call one another through the form.
QString formatStem(int decimals) {
    // Two decimals give "###,###0.00"; none gives "###,###0." with the point kept.
    return decimals > 0 ? QStringLiteral("###,###0.") + QString(decimals, QLatin1Char('0'))
                        : QStringLiteral("###,###0.");
}

} // namespace

// The order of the steps matters. The currency is settled before the header is filled, because
// ResetHeader stores its name and rate, and the stock settings are read before openDataSets copies
// them into the stock cache.
void InvoiceEditorSession::FormShow() {
    TranslateComponent(&m_form);
    // The grid's titles and the labels that follow the kind.
    const QList<std::pair<QString, QString>> titles = {
        {QStringLiteral("Tetelsorszam"), Msg::rvSorszam.text()},
        {QStringLiteral("AruMegnevezes"), Msg::rvMegnevezes.text()},
        {QStringLiteral("Mennyiseg"), Msg::rvMennyiseg.text()},
        {QStringLiteral("Mee"), Msg::rvMee.text()},
        {QStringLiteral("LRaktar"), Msg::rvRaktar.text()},
        {QStringLiteral("EgysegAr"), Msg::rvEgysegAr.text()},
        {QStringLiteral("KedvezmenyesNetto"), Msg::rvNetto.text()},
        {QStringLiteral("KedvezmenyesAfaErtek"), Msg::rvAfa.text()},
        {QStringLiteral("KedvezmenyesBrutto"), Msg::rvBrutto.text()},
        {QStringLiteral("Afanev"), Msg::rvAfaKulcs.text()},
        {QStringLiteral("AruArukod"), Msg::rvTermekkod.text()},
        {QStringLiteral("Gyariszam"), Msg::rvGyariszam.text()},
        {QStringLiteral("OrderItemID"),
         m_form.Kind.FromDeliveryNotes ? m_form.windowText(QStringLiteral("msgGDLSzallevSorszama"),
                                                           QStringLiteral("Szállítólevél sorszáma"))
         : m_form.IsIncomingInvoice()
             ? m_form.windowText(QStringLiteral("msgGDLMegrendSzama"), QStringLiteral("Megrendelés száma"))
             : m_form.windowText(QStringLiteral("msgGDLVisszaigSzama"),
                                 QStringLiteral("Visszaigazolás száma"))}};
    // The titles are changed in a local list and reach the grid only through setColumns. A column
    // is matched by its field name; one that has no entry above, or whose text is empty, keeps the
    // title it has.
    QList<GridColumn> columns = m_form.TetelekGrid->columns();
    for (GridColumn& c : columns)
        for (const auto& [field, title] : titles)
            if (c.fieldName == field && !title.isEmpty())
                c.title = title;
    m_form.TetelekGrid->setColumns(columns);
    m_form.lblVtsz->setText(ReadCompanySetting(QStringLiteral("VTSZ fejlec"), Msg::rsVTSZ_SZJ.text()) +
                            QLatin1Char(':'));
    m_form.lblVevo->setText(
        m_form.IsIncomingInvoice()
            ? m_form.windowText(QStringLiteral("msgS_zallito"), QStringLiteral("S&zállító:"))
            : m_form.windowText(QStringLiteral("msg_Vevo"), QStringLiteral("&Vevő:")));
    m_form.lblVevokod->setText(
        m_form.IsIncomingInvoice()
            ? m_form.windowText(QStringLiteral("msgSzallitokod"), QStringLiteral("Szállítókód:"))
            : m_form.windowText(QStringLiteral("msgVevokod"), QStringLiteral("Vevőkód:")));
    // One checkbox covers both directions of the stock movement, so its caption has to follow the
    // kind. For the other kinds the caption is left as it is.
    if (m_form.IsIncomingInvoice())
        m_form.cbKivetelez->setText(Msg::MSG_KESZLETBEVET.text());
    else if (m_form.IsManualInvoice())
        m_form.cbKivetelez->setText(Msg::MSG_KESZLETKIVET.text());
    if (m_form.IsAdvanceInvoice())
        m_form.lblTermek->setText(
            m_form.windowText(QStringLiteral("msg_Megnevezes"), QStringLiteral("&Megnevezés:")));
    m_form.KindPicture->setText(m_form.kindCaption());
    m_form.SetIntrastatCaptions();

    // Settings of the workstation and the company.
    m_form.lblIdoszak->setVisible(false);
    m_form.DatumtolDt->setVisible(false);
    m_form.DatumigDt->setVisible(false);
    // FormClose writes this setting back as 1 or 0, so the button comes up as the user left it.
    m_form.HasznalandoArButton->setChecked(
        ReadInvoiceEditorSetting(QStringLiteral("HasználandóÁrGomb"), QStringLiteral("0")) ==
        QLatin1String("1"));
    // The batch entry of serial numbers makes sense only where a line may hold several units.
    m_form.GyariszamButton->setVisible(m_form.m_serialQuantities);
    m_form.IntrastatGroup->setVisible(
        ReadCompanySettingBool(QStringLiteral("Intrastat megadasa"), QStringLiteral("0")));
    m_form.LoadIntrastatLists();
    m_form.m_weightUnit = ReadCompanySetting(QStringLiteral("SulyMee"), QStringLiteral("kg"));
    // On an ordinary outgoing invoice this date field takes no focus, so Tab and mouse click pass
    // it by.
    m_form.KelteDt->setFocusPolicy(m_form.IsOrdinaryOutgoingInvoice() ? Qt::NoFocus : Qt::StrongFocus);
    m_form.m_foreignNames = ReadCompanySettingBool(QStringLiteral("Tobbnyelvtermeknev"), QStringLiteral("0"));
    m_form.IMegnevezesButton->setVisible(m_form.m_foreignNames);
    m_form.ActIMegnevezes->setEnabled(m_form.m_foreignNames);
    m_form.ActIMee->setEnabled(m_form.m_foreignNames);
    for (QAction* a : {m_form.ActNettobol, m_form.ActEgysegarbol, m_form.ActAfabol})
        a->setEnabled(m_form.IsIncomingInvoice());

    // The currency of the document.
    const SessionState& s = Session();
    // Code 0 means that no currency was chosen for the document, which then falls back to the
    // session's base currency. In that case the rate is set to 1 below, whatever it held before.
    if (m_form.CurrencyCode == 0)
        m_form.CurrencyCode = s.BaseCurrencyCode;
    m_form.m_baseCurrency = m_form.CurrencyCode == s.BaseCurrencyCode;
    m_form.m_currencyName = m_form.m_baseCurrency ? s.BaseCurrencyName : GetCurrencyName(m_form.CurrencyCode);
    if (m_form.m_baseCurrency) {
        m_form.DocumentRate = 1;
    } else {
        // A document in a foreign currency must arrive here with DocumentRate and VatRate already
        // filled, as they are only displayed. With a precision of 4 a rate of 395.5 is shown as
        // 395.5000.
        const int precision = ExchangeRatePrecision();
        m_form.ValutaLabel->setText(m_form.m_currencyName + QStringLiteral(" / ") +
                                    QString::number(m_form.DocumentRate, 'f', precision));
        m_form.AfaArfolyamLabel->setText(QString::number(m_form.VatRate, 'f', precision));
    }
    if (m_form.VatCurrencyName.isEmpty())
        m_form.VatCurrencyName = s.BaseCurrencyName;
    m_form.ValutaPanel->setVisible(!m_form.m_baseCurrency);

    m_form.m_defaultWarehouse =
        ReadCompanySettingInt(QStringLiteral("Raktar felajanlas"), QStringLiteral("1"));
    // Takes the currency code settled above; moved before that block it could be called with 0.
    LoadRoundingPrecisions(m_form.IsIncomingInvoice(), m_form.CurrencyCode);
    // Has to be read before openDataSets, which copies it into the stock cache's rules. For manual
    // and incoming invoices ResetForNewInvoice works it out again from the stock checkbox.
    m_form.NegativeStockAllowed =
        ReadCompanySettingBool(QStringLiteral("Raktarkeszlet mehet minuszba"), QStringLiteral("0"));
    m_form.SerialNumbersHandled =
        ReadCompanySettingBool(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0"));
    m_form.lblGyariszam->setVisible(m_form.SerialNumbersHandled && !m_form.IsAdvanceInvoice());
    m_form.GyariszamEdit->setVisible(m_form.SerialNumbersHandled && !m_form.IsAdvanceInvoice());
    m_form.m_weights = ReadCompanySettingBool(QStringLiteral("Suly"), QStringLiteral("0"));
    m_form.m_productFees =
        ReadCompanySettingBool(QStringLiteral("KornyVedelmiTermekdij nyomtatas"), QStringLiteral("0"));
    for (QWidget* w :
         QList<QWidget*>{m_form.lblSuly, m_form.SulyEdit, m_form.lblEgysegSuly, m_form.EgysegSulyEdit})
        w->setVisible(m_form.m_weights && !m_form.IsAdvanceInvoice());

    // The datasets are opened before anything writes to them, and the combos are filled before the
    // reset, which picks the default payment mode and group from their entries.
    m_form.openDataSets();
    m_form.fillCombos();
    m_form.HideDiscountCombo();
    m_form.Editor1->setCurrentFont(QFont(QStringLiteral("Times New Roman"), 11));
    m_form.Editor2->setCurrentFont(QFont(QStringLiteral("Times New Roman"), 11));
    m_form.FillPriceLevelList();

    // The reset empties the header and the items, so the delivery note and receipt sources can
    // load only after it; the other way round their lines would be lost.
    m_form.ResetForNewInvoice();
    if (m_form.Kind.FromDeliveryNotes && m_form.m_deliveryNotes)
        m_form.m_deliveryNotes->Load(m_form);
    if (m_form.Kind.FromReceipts && m_form.m_receipts)
        m_form.m_receipts->Load(m_form);

    m_form.Inyelvcombo->setVisible((m_form.IsOrdinaryOutgoingInvoice() || m_form.IsAdvanceInvoice()) &&
                                   build::IsHungarianBuild());
    // isVisibleTo tells whether the widget will show once the form does. isVisible would say false
    // for as long as the form itself is hidden.
    m_form.lblInyelv->setVisible(m_form.Inyelvcombo->isVisibleTo(&m_form));
    m_form.lblEgyebBeallitasok->setVisible(m_form.Inyelvcombo->isVisibleTo(&m_form) ||
                                           m_form.IntrastatGroup->isVisibleTo(&m_form) ||
                                           m_form.cbKivetelez->isVisibleTo(&m_form));
    m_form.TetelekAfterScroll();
    // The customer's name can be typed freely only on manual and incoming invoices; elsewhere the
    // field is read-only.
    m_form.VevoCombo->setReadOnly(!(m_form.IsManualInvoice() || m_form.IsIncomingInvoice()));
    // The extra cost fields appear only for an incoming invoice in a foreign currency; their
    // amounts are formatted with the base currency's name.
    const bool foreignIncoming = m_form.IsIncomingInvoice() && !m_form.m_baseCurrency;
    for (QWidget* w : QList<QWidget*>{m_form.lblEgyebKoltseg, m_form.EgyebKoltsegEdit,
                                      m_form.lblOsszEgyebKoltseg, m_form.OsszEgyebKoltseg})
        w->setVisible(foreignIncoming);
    m_form.ShowItemStock();
    AblakParamRoutines().ApplyLayout(m_form.layoutKey(), &m_form, m_form.TetelekGrid);
    // The VAT columns are dropped after the stored layout has been applied, so the layout has no
    // later chance to change them.
    if (m_form.IsWithoutVat())
        m_form.dropVatColumns();
}

// Opens only what is not open yet, so calling it with active datasets does no harm to their rows.
// It then hands the kind and the stock settings to the stock cache.
void InvoiceEditorSession::openDataSets() {
    for (MemDataSet* ds : {m_form.Fejlec, m_form.Tetelek, m_form.memBizKapcs, m_form.memKTOsszetevok})
        if (!ds->isActive())
            ds->open();
    // A document taken from the invoice list gets no working stock here. The reset, the close and
    // ValidateItemsForSave therefore ask isActive() before they touch SegedRakkesz; the last one
    // skips its stock check when it is closed.
    if (!m_form.Kind.FromInvoiceList && !m_form.SegedRakkesz->isActive())
        m_form.SegedRakkesz->open();
    // The reference makes the assignments act on the cache's own rules. The values are copies, so
    // a later change of the form's NegativeStockAllowed has to be copied again, as
    // ResetForNewInvoice does.
    StockCacheRules& r = m_form.m_stock->rules;
    r.negativeStockAllowed = m_form.NegativeStockAllowed;
    r.incoming = m_form.IsIncomingInvoice();
    r.fromOrders = m_form.Kind.FromOrders;
    r.fromDeliveryNotes = m_form.Kind.FromDeliveryNotes;
    r.fromReceipts = m_form.Kind.FromReceipts;
    r.freeStockShown =
        ReadCompanySettingBool(QStringLiteral("Szabad keszlet megjelenitese"), QStringLiteral("0"));
}

// Each list is cleared before it is filled, so a second call does not double the entries. The
// entries carry their database code as item data, and readers should go by that code; the
// exception is the language list, where the position itself is the value.
void InvoiceEditorSession::fillCombos() {
    const QString text = CurrentTextColumn();
    m_form.FizmodCombo->clear();
    // A translation that is NULL falls back to szoveg1, while an empty string counts as a text and
    // is shown. The column name goes in through arg() because SQL cannot bind a column name as a
    // parameter. The order by kod decides which mode the reset offers: the one with the lowest
    // code.
    QSqlQuery fizmod = InvoiceEditorCompany().exec(
        QStringLiteral("SELECT kod, coalesce(%1, szoveg1) FROM fizmod ORDER BY kod").arg(text));
    while (fizmod.next())
        m_form.FizmodCombo->addItem(fizmod.value(1).toString(), fizmod.value(0));
    const QString name = CurrentLanguageColumn(QStringLiteral("megnevezes"));
    m_form.CsoportCombo->clear();
    // The empty entry with null data stands for no group. It takes position 0, so ResetHeader
    // offers position 1, the first real group, and leaves CSOPKOD null when the table has no rows.
    m_form.CsoportCombo->addItem(QString(), QVariant());
    QSqlQuery groups = InvoiceEditorCompany().exec(
        QStringLiteral("SELECT kod, coalesce(%1, megnevezes) FROM %2 ORDER BY kod")
            .arg(name, m_form.IsIncomingInvoice() ? QStringLiteral("bszcsop") : QStringLiteral("kszcsop")));
    while (groups.next())
        m_form.CsoportCombo->addItem(groups.value(1).toString(), groups.value(0));
    m_form.RaktarCombo->clear();
    QSqlQuery warehouses = InvoiceEditorCompany().exec(WarehouseBrowseSql().join(QLatin1Char('\n')));
    while (warehouses.next())
        m_form.RaktarCombo->addItem(warehouses.value(1).toString(), warehouses.value(0));
    // The current promotions, by their remark; the item data is the promotion's code.
    m_form.wwAktualisKedvezmenyCombo->clear();
    // The dataset may still be open from an earlier use; closing it first makes open() fetch the
    // promotions afresh.
    SqlDataSet& promotions = m_form.m_dm.AktualisKedvezmenyek;
    promotions.close();
    promotions.open();
    for (promotions.first(); !promotions.eof(); promotions.next())
        m_form.wwAktualisKedvezmenyCombo->addItem(
            promotions.fieldByName(QStringLiteral("megjegyzes")).asString(),
            promotions.fieldByName(QStringLiteral("kedvezmenykod")).asString());
    // A combo selects its first entry by itself when it is filled from empty, so the selection is
    // removed to leave no promotion chosen.
    m_form.wwAktualisKedvezmenyCombo->setCurrentIndex(-1);
    m_form.AFACombo->clear();
    QSqlQuery vat = InvoiceEditorCompany().exec(
        QStringLiteral(
            "SELECT kod, coalesce(%1, megnevezes), kulcs FROM afakulcs WHERE rejtett = 0 ORDER BY sorszam")
            .arg(name));
    while (vat.next()) {
        m_form.AFACombo->addItem(vat.value(1).toString(), vat.value(0));
        // A VAT entry carries two values: the code in the default user role and kulcs in the role
        // after it, so both can be read from the selected entry without another query. The index
        // is count() - 1 because the entry has just been appended.
        m_form.AFACombo->setItemData(m_form.AFACombo->count() - 1, vat.value(2), Qt::UserRole + 1);
    }
    // The invoice languages: an empty entry (the base language), then languages 1 to 5 in lower case,
    // each after "Magyar/" under Hungarian residence; an entry's place is the language's number.
    m_form.Inyelvcombo->clear();
    m_form.Inyelvcombo->addItem(QString());
    const QString residence =
        ReadCompanySettingBool(QStringLiteral("Magyar illetoseg"), QStringLiteral("1"))
            ? m_form.windowText(QStringLiteral("msgMagyar"), QStringLiteral("Magyar")) + QLatin1Char('/')
            : QString();
    // The argument runs one ahead of the list position: entry 1 asks for name 2 and entry 5 for
    // name 6. A name "Deutsch" becomes "Magyar/deutsch" under Hungarian residence and "deutsch"
    // otherwise.
    for (int n = 1; n <= 5; ++n)
        m_form.Inyelvcombo->addItem(residence + CompanyLanguageName(n + 1).toLower());
}

// Brings the form to an empty new document. It runs when the window opens and again from
// finishSave for the kinds whose window stays open. The datasets are emptied first, then come the
// formats, the header, the defaults taken from the combos, the number and the totals, and last the
// controls that depend on them.
void InvoiceEditorSession::ResetForNewInvoice() {
    // finishSave leaves the form open for the next invoice, so the owner number is emptied and the
    // links are read again; otherwise the panel would still belong to the previous document.
    if (m_form.LinksPanel) {
        m_form.LinksPanel->OwnerId.clear();
        m_form.LinksPanel->ReopenLinks();
    }
    m_form.m_settled.Reset();
    m_form.m_settledSwitch = false;
    if (IMainWindowServices* main = MainWindowServices())
        main->ReadPettyCashFlags();
    m_form.lblHasznalandoAr->setText(
        m_form.windowText(QStringLiteral("msgHaszAr"), QStringLiteral("&Használandó ár:")));
    m_form.updateCustomerFieldColours(false);
    m_form.m_dueFromPerformance =
        ReadCompanySetting(QStringLiteral("Esedekesseg szamitasa"), QStringLiteral("Teljesítéshez")) ==
        QStringLiteral("Teljesítéshez");
    if (m_form.HasznalandoArCombo->count() > 0)
        m_form.HasznalandoArCombo->setCurrentIndex(0);
    m_form.LineDiscountDefault = 0;
    m_form.CustomerPriceLevel = m_form.CustomerPriceLevel2 = -1;
    m_form.GyariszamEdit->setEnabled(true);
    m_form.lblGyariszam->setEnabled(true);
    m_form.Loading = false;
    for (QPushButton* b : {m_form.NewBtn, m_form.InsertBtn, m_form.DelBtn})
        b->setVisible(!m_form.IsAdvanceInvoice());
    m_form.VevoCombo->setToolTip(QString());
    m_form.PageControl1->setCurrentWidget(m_form.TabSheet1);
    {
        // Clearing stays set while the tables are emptied, as in FormClose. An open edit is
        // cancelled before its table is emptied, so a half-typed line or header is dropped and not
        // posted.
        m_form.Clearing = true;
        if (m_form.Tetelek->isEditing())
            m_form.Tetelek->cancel();
        if (m_form.Fejlec->isEditing())
            m_form.Fejlec->cancel();
        m_form.Fejlec->emptyTable();
        m_form.Tetelek->emptyTable();
        m_form.memKTOsszetevok->emptyTable();
        if (m_form.SegedRakkesz->isActive())
            m_form.SegedRakkesz->emptyTable();
        m_form.Clearing = false;
    }
    m_form.ApplyNumberFormats();
    m_form.ResetHeader();
    // A document taken from the invoice list skips these defaults, as it does the clearing of the
    // customer further down; InvoiceFromList::Fill runs for it at the end.
    if (!m_form.Kind.FromInvoiceList) {
        m_form.ApplyLanguageTexts(m_form.VevoCombo);
        if (m_form.FizmodCombo->count() > 0) {
            m_form.writeHeaderField("FIZETESIMOD", m_form.FizmodCombo->itemData(0));
            m_form.selectPaymentMode(m_form.FizmodCombo->itemData(0).toInt());
        }
        m_form.writeHeaderField("ALSOSZOVEG", QString());
        m_form.Editor2->clear();
        // Reads the payment mode selected above and the currency and date stored by ResetHeader,
        // so it has to follow both.
        m_form.UpdateCashRoundingFlag();
    }
    m_form.ApplySettledOnIssue(nullptr);
    // For a document from the invoice list the combo keeps the state it has; for all other kinds
    // it is enabled.
    m_form.FizmodCombo->setEnabled(!m_form.Kind.FromInvoiceList || m_form.FizmodCombo->isEnabled());

    // The number.
    if (m_form.ProposeInvoiceNumber(true)) {
        m_form.OKBtn->setEnabled(true);
        m_form.SetInvoiceCaption(m_form.IsAdvanceInvoice() ? Msg::rsElolegSzamlaCaption.text()
                                                           : Msg::rsSzamlaCaption.text());
    } else if (m_form.IsOrdinaryOutgoingInvoice() || m_form.IsAdvanceInvoice()) {
        // Without a number the invoice cannot be saved, so OK is switched off and the window title
        // carries the message. Manual and incoming invoices do not come here, because
        // ProposeInvoiceNumber returns true for them at once.
        m_form.OKBtn->setEnabled(false);
        m_form.setWindowTitle(Msg::MSG_SZAMLA_ROSSZ_DATUM.text());
        m_form.DiszCaption1->clear();
    }
    m_form.KelteLabel->setText(DateText(QDate::currentDate()));
    m_form.Totals.Reset();
    m_form.ShowTotals(0, 0, 0, 0);
    m_form.RakkeszLabel->clear();
    if (!m_form.Kind.FromInvoiceList) {
        m_form.VevoCombo->clear();
        m_form.UgyfelTermekkodEdit->clear();
    }
    if (m_form.VevoCombo->isVisible())
        m_form.VevoCombo->setFocus();
    if (!m_form.Kind.FromInvoiceList)
        m_form.EnsureItemEditing();
    m_form.Editor2->setVisible(m_form.IsOrdinaryOutgoingInvoice() || m_form.IsAdvanceInvoice());
    if (m_form.IsManualInvoice() || m_form.IsIncomingInvoice()) {
        if (!m_form.Kind.FromInvoiceList)
            m_form.KeziSzamlaSzam->clear();
        m_form.cbKivetelez->setChecked(
            ReadCompanySettingBool(QStringLiteral("BEVETKIVETAJANL"), QStringLiteral("0")));
        // With the box unticked the invoice moves no stock, so a shortage does not matter and the
        // company setting is not asked. With the box ticked the setting decides: 0 gives false,
        // and a line that would take the stock below zero is refused. The stock cache holds its
        // own copy, which is renewed right after.
        m_form.NegativeStockAllowed =
            !m_form.cbKivetelez->isChecked() ||
            ReadCompanySettingBool(QStringLiteral("Raktarkeszlet mehet minuszba"), QStringLiteral("0"));
        m_form.m_stock->rules.negativeStockAllowed = m_form.NegativeStockAllowed;
        if (m_form.IsManualInvoice())
            m_form.setWindowTitle(Msg::MSG_KEZISZAMLA_FEJLEC.text());
        // Beside the supplier's number: the registration number the invoice is likely to take (the
        // save takes it under its lock).
        m_form.lblElotag->setText(
            m_form.IsIncomingInvoice()
                ? InvoiceEditorCompany()
                      .scalar(QStringLiteral("SELECT coalesce(max(kod), 0) + 1 FROM bejovo"))
                      .toString()
                : QStringLiteral("F_"));
        // Comes after the customer field has been given the focus above, so on these kinds the
        // user starts in the number field.
        m_form.KeziSzamlaSzam->setFocus();
    }
    m_form.VevoAdatokButton->setEnabled(!m_form.IsBatchMode());
    // Quick entry is offered only for an ordinary outgoing invoice that is neither part of a batch
    // nor built from source documents.
    const bool quick =
        m_form.IsOrdinaryOutgoingInvoice() && !m_form.IsBatchMode() && !m_form.Kind.fromSourceDocuments();
    m_form.btnGyors->setVisible(quick);
    m_form.actGyorsszamla->setEnabled(quick);
    // The advances taken and the promotion warnings given belong to one document and must not
    // carry over into the next.
    m_form.TakenAdvanceItems.clear();
    m_form.m_promotionPeriodWarned.clear();
    m_form.UpdateAdvanceAction();
    for (QTextEdit* e : {m_form.Editor1, m_form.Editor2})
        e->setReadOnly(m_form.IsBatchMode());
    m_form.SetupLanguageCombos();
    const bool notes = ReadCompanySettingBool(QStringLiteral("Szamlamegjegyzes"), QStringLiteral("0"));
    m_form.lblMegjegyzes->setVisible(notes);
    m_form.MegjegyzesEdit->setVisible(notes);
    m_form.ActHosszuMegjegyzes->setEnabled(notes);
    m_form.m_firstResetDone = true;
    m_form.refreshHeaderControls();
    m_form.refreshItemControls();
    // Runs last, so that none of the defaults set by the reset overwrites what it puts into the
    // form.
    if (m_form.Kind.FromInvoiceList)
        InvoiceFromList::Fill(m_form, m_form.SourceInvoiceNumber);
}

// Leaves exactly one posted header row with its defaults. The payment and group combos must be
// filled and the currency and rates settled before the call. TIPUS follows the kind: 4 for an
// advance invoice, 2 or 3 for a manual one with the stock box ticked or unticked, 1 for the rest.
// The language read from the currency is held between 0 and 5, so a stored 7 becomes 5 and a NULL
// becomes 0.
void InvoiceEditorSession::ResetHeader() {
    if (m_form.Fejlec->isEditing())
        m_form.Fejlec->cancel();
    m_form.Fejlec->emptyTable();
    m_form.Fejlec->append();
    // Midnight, so that the date defaults below carry no time of day.
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    const SessionState& s = Session();
    auto set = [this](const char* field, const QVariant& value) {
        m_form.Fejlec->fieldByName(QLatin1String(field)).setValue(value);
    };
    for (const char* f : {"TELJESITES", "KELT", "ESEDEKESSEG", "KIFIZETES"})
        set(f, today);
    set("KEZHEZVETEL", today.date());
    set("FIZETESIMOD", m_form.FizmodCombo->count() > 0 ? m_form.FizmodCombo->itemData(0) : QVariant());
    set("CSOPKOD", m_form.CsoportCombo->count() > 1 ? m_form.CsoportCombo->itemData(1) : QVariant());
    for (const char* f : {"RONTOTT", "STORNO", "HELYESBITO", "FOKONYV", "NAPLOFOKONYV"})
        set(f, false);
    set("VALUTANEM", m_form.m_currencyName);
    set("AFAVALUTANEM", m_form.VatCurrencyName);
    // The amounts start at 0 and not at null, which is what a freshly appended row would otherwise
    // hold for them.
    for (const char* f : {"NETTO", "BRUTTO", "KIEGYENLITVE", "FENNMARADOVALUTA", "ENGEDMENYAR",
                          "ENGEDMENYSZAZALEK", "ARRES", "JOTELJESITES", "GARANCIALIS"})
        set(f, 0.0);
    set("ARFOLYAM", m_form.DocumentRate);
    set("AFAARFOLYAM", m_form.VatRate);
    set("KT_INFO",
        ReadCompanySettingBool(QStringLiteral("KornyVedelmiTermekdij nyomtatas"), QStringLiteral("0")));
    set("KT_INFO_TETELES", ReadCompanySettingBool(QStringLiteral("KT teteles"), QStringLiteral("0")));
    set("SZALLITOKOD", ReadCompanySettingInt(QStringLiteral("Alapprofil"), QStringLiteral("1")));
    set("TIPUS", m_form.IsAdvanceInvoice() ? QStringLiteral("4")
                 : m_form.IsManualInvoice()
                     ? (m_form.cbKivetelez->isChecked() ? QStringLiteral("2") : QStringLiteral("3"))
                     : QStringLiteral("1"));
    set("STORNOSZAM", QString());
    set("HELYESBITOSZAM", QString());
    // The document's language is its currency's (VALUTA.NYELV, 0 the base language).
    const int language =
        InvoiceEditorCompany()
            .scalar(QStringLiteral("SELECT coalesce(nyelv, 0) FROM valuta WHERE valutakod = ?"),
                    {m_form.CurrencyCode > 0 ? m_form.CurrencyCode : s.BaseCurrencyCode})
            .toInt();
    set("NYELV", QString::number(qBound(0, language, 5)));
    set("AFANELKUL", m_form.IsWithoutVat());
    set("PELDANYSZAM", ReadCompanySettingInt(m_form.IsIncomingInvoice() ? QStringLiteral("Bizonylat peldany")
                                                                        : QStringLiteral("Szamla peldany"),
                                             QStringLiteral("1")));
    set("KEGYSEGAR", int(s.UnitPriceDecimals));
    set("KMENNYISEG", int(s.QuantityDecimals));
    set("KNETTO", int(s.NetDecimals));
    // Has to run before the post: it sets fields of the open row directly and neither starts an
    // edit nor posts one.
    fillClerkDepartmentAndJob();
    m_form.Fejlec->post();
    m_form.FillSupplierBlock();
}

// The department and job numbers of the clerk who writes the invoice: the CRM inquiry's clerk for an
// invoice made from an inquiry, else the logged-in user's CRM clerk; nothing for a user who is none.
void InvoiceEditorSession::fillClerkDepartmentAndJob() {
    QString clerk;
    if (m_form.Kind.FromCrmInquiry)
        if (ICrmInquiryDocumentTarget* inquiry = CrmInquiryDocumentTarget())
            clerk = inquiry->GetClerkCode();
    // An inquiry without a clerk code is treated like no inquiry: the code of the logged-in user
    // is tried next.
    if (clerk.isEmpty() && HasDataModule())
        clerk = ReadCrmClerkCodeByLogin(DataModule().LoginUserName());
    QString department, job;
    // When nothing is found both fields stay null in the new row.
    if (!ReadClerkDepartmentAndJob(clerk, department, job))
        return;
    // Only a whole number other than zero is stored: " 12 " becomes 12, while "0", "A3" and an
    // empty text give null.
    auto number = [](const QString& text) {
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        return ok && n != 0 ? QVariant(n) : QVariant();
    };
    m_form.Fejlec->fieldByName(QStringLiteral("RESZLEGSZAM")).setValue(number(department));
    m_form.Fejlec->fieldByName(QStringLiteral("MUNKASZAM")).setValue(number(job));
}

// Gives the item fields, which the grid shows, and the entry boxes the same decimals and units.
// The formats are fixed texts made from the session's decimals, the currency name and the weight
// unit, so a change of any of these shows only after another call; the reset makes one each time.
void InvoiceEditorSession::ApplyNumberFormats() {
    const SessionState& s = Session();
    auto fmt = [this](const char* field, int decimals, const QString& unit) {
        Field& f = m_form.Tetelek->fieldByName(QLatin1String(field));
        // With 2 decimals and the unit EUR the field displays as "###,###0.00 EUR" and is edited
        // as "0.00". The unit is left out of the edit format, so the user types a bare number.
        f.displayFormat = formatStem(decimals) + QLatin1Char(' ') + unit;
        f.editFormat = QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
    };
    fmt("Mennyiseg", s.QuantityDecimals, QString());
    fmt("NettoSuly", s.WeightDecimals, m_form.m_weightUnit);
    fmt("EgysegSuly", s.WeightDecimals, m_form.m_weightUnit);
    fmt("EgysegAr", s.UnitPriceDecimals, m_form.m_currencyName);
    fmt("KedvezmenyesEgysegar", s.UnitPriceDecimals, m_form.m_currencyName);
    fmt("Netto", s.NetDecimals, m_form.m_currencyName);
    fmt("Brutto", s.GrossDecimals, m_form.m_currencyName);
    fmt("Afaertek", s.VatDecimals, m_form.m_currencyName);
    fmt("KedvezmenyesNetto", s.NetDecimals, m_form.m_currencyName);
    fmt("KedvezmenyesBrutto", s.GrossDecimals, m_form.m_currencyName);
    fmt("KedvezmenyesAfaErtek", s.VatDecimals, m_form.m_currencyName);
    // This cost is shown in the base currency with the base decimals, whatever the currency of the
    // document.
    fmt("EgyebKoltseg", s.BaseNetDecimals, s.BaseCurrencyName);
    Field& discount = m_form.Tetelek->fieldByName(QStringLiteral("EngedmenySzazalek"));
    discount.displayFormat = QStringLiteral("###,###0.00 %");
    discount.editFormat = QStringLiteral("0.00");
    m_form.MennyisegEdit->setFormat(s.QuantityDecimals);
    m_form.EgysegarEdit->setFormat(s.UnitPriceDecimals, m_form.m_currencyName);
    m_form.NettoEdit->setFormat(s.NetDecimals, m_form.m_currencyName);
    m_form.BruttoEdit->setFormat(s.GrossDecimals, m_form.m_currencyName);
    m_form.AfaErtekEdit->setFormat(s.VatDecimals, m_form.m_currencyName);
    m_form.EgyebKoltsegEdit->setFormat(s.BaseNetDecimals, s.BaseCurrencyName);
    m_form.OsszEgyebKoltseg->setFormat(s.NetDecimals, s.BaseCurrencyName);
    m_form.SulyEdit->setFormat(s.WeightDecimals, m_form.m_weightUnit);
    m_form.EgysegSulyEdit->setFormat(s.WeightDecimals, m_form.m_weightUnit);
}

// Asks the numbering for a number as of today and puts it into Proposal and the header. Manual and
// incoming invoices bring their own number, so for them it returns true without writing anything.
// The result is not final: the save may store another number, and finishSave then tells the user.
bool InvoiceEditorSession::ProposeInvoiceNumber(bool showMessages) {
    if (m_form.IsManualInvoice() || m_form.IsIncomingInvoice())
        return true;
    const InvoiceNumberParts parts = InvoiceNumberParts::Read(!m_form.m_baseCurrency);
    // The proposal is built in a local variable, so when none can be made the form's Proposal and
    // the header keep their values.
    InvoiceNumberProposal proposal;
    if (!InvoiceNumbering::Propose(showMessages,
                                   m_form.IsOrdinaryOutgoingInvoice() || m_form.IsAdvanceInvoice(), false,
                                   parts, QDate::currentDate(), proposal))
        return false;
    m_form.Proposal = proposal;
    m_form.writeHeaderField("SZAMLAEV", proposal.year);
    m_form.writeHeaderField("SZAMLASORSZAM", proposal.serial);
    m_form.writeHeaderField("SZAMLASZAM", proposal.number);
    return true;
}

void InvoiceEditorSession::SetInvoiceCaption(const QString& pattern) {
    m_form.UpdateNumberDisplay(pattern);
}

// KEREKIT05 is a stored result and does not follow its inputs by itself: after a change of the
// currency, the payment mode or KELT this has to be called again.
void InvoiceEditorSession::UpdateCashRoundingFlag() {
    m_form.writeHeaderField(
        "KEREKIT05",
        NeedsCashRounding(m_form.Fejlec->fieldByName(QStringLiteral("VALUTANEM")).asString(),
                          m_form.paymentMode(), m_form.Fejlec->fieldByName(QStringLiteral("KELT")).asDate()));
}

// True lets the window close. While a save is running the answer is false on each path, with or
// without the question, which is why finishSave clears Saving before it calls close().
bool InvoiceEditorSession::FormCloseQuery() {
    // LastSaveError is set to "!" when the confirmed save begins and holds the error text after a
    // failure; a successful save empties it. After a failed save the window therefore closes
    // without asking.
    if (m_form.Kind.closesWithoutQuestion() || !m_form.LastSaveError.isEmpty())
        return !m_form.Saving;
    // The setting is tested first, so the question appears only when it is 1, which is also the
    // default. Any answer other than yes keeps the window open.
    if (ReadInvoiceEditorSetting(QStringLiteral("Megerősítés számla kilépéskor"), QStringLiteral("1")) ==
            QLatin1String("1") &&
        AskQuestion(Msg::MSG_SZAMLA_ABLAK_BEZARAS) != mrYes)
        return false;
    return !m_form.Saving;
}

// Stores the user's choices, empties and closes the datasets and returns the session and the form
// to their resting state. The layout is stored before the datasets are closed and before Kind goes
// back to its default.
void InvoiceEditorSession::FormClose() {
    WriteRegistryString(kInvoiceEditorSettings, QStringLiteral("HasználandóÁrGomb"),
                        m_form.HasznalandoArButton->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    m_form.Clearing = true;
    if (m_form.Tetelek->isEditing())
        m_form.Tetelek->cancel();
    m_form.Tetelek->emptyTable();
    if (m_form.SegedRakkesz->isActive())
        m_form.SegedRakkesz->emptyTable();
    if (m_form.Fejlec->isEditing())
        m_form.Fejlec->cancel();
    m_form.Fejlec->emptyTable();
    m_form.Clearing = false;
    AblakParamRoutines().PutLayout(m_form.layoutKey(), &m_form, m_form.TetelekGrid);
    for (MemDataSet* ds :
         {m_form.SegedRakkesz, m_form.Tetelek, m_form.memKTOsszetevok, m_form.memBizKapcs, m_form.Fejlec})
        ds->close();
    m_form.szoalap->close();
    // Without a source the main window was the caller; its decimals go back to the company's.
    SessionState& s = Session();
    // These decimals are shared through the session, so other windows would go on rounding and
    // displaying by the values of this invoice if they were left as they are.
    s.UnitPriceDecimals =
        quint8(ReadCompanySettingInt(QStringLiteral("Egysegarnal tizedesek"), QStringLiteral("0")));
    s.QuantityDecimals =
        quint8(ReadCompanySettingInt(QStringLiteral("Mennyisegnel tizedesek"), QStringLiteral("0")));
    s.NetDecimals =
        quint8(ReadCompanySettingInt(QStringLiteral("Netto erteknel tizedesek"), QStringLiteral("0")));
    // Without a setting of its own the weight takes the quantity decimals, so this must stay after
    // the line that restores them.
    s.WeightDecimals = quint8(
        ReadCompanySettingInt(QStringLiteral("Sulynal tizedesek"), QString::number(s.QuantityDecimals)));
    s.VatDecimals = 0;
    // Gross follows net, so the net decimals have to be restored first.
    s.GrossDecimals = s.NetDecimals;
    m_form.Kind = InvoiceKind();
    // Lets go of the delivery note source. FormShow loads one only when Kind asks for it and the
    // pointer is set, so a later opening from delivery notes has to supply both again.
    m_form.m_deliveryNotes.reset();
    if (IMainWindowServices* main = MainWindowServices())
        main->SetBusy(false);
}

} // namespace cv
