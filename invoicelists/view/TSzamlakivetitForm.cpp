// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/view/TSzamlakivetitForm.h"

#include "common/LanguageFormats.h"
#include "common/TextLines.h"
#include "invoicelists/InvoiceListHelpers.h"
#include "invoicelists/list/TSzamlalekerdform.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/ExchangeRates.h"
#include "common/GuardedComboBox.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/ProductFee.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/TRichEditPanel.h"
#include "common/Translation.h"
#include "common/WindowFit.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/links/TfrmHiperlink.h"
#include "platform/BuildConstants.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace cv {

namespace {

// Creates an empty label owned by its parent, with selectable text so that a user can copy an
// invoice value. Names are passed as Latin-1, so they must stay plain identifiers.
QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// A null value, or one that is no date, turns into an invalid QDate here; DateText then decides
// what is shown for it, so callers can pass list and header values without checking them first.
QString dateText(const QVariant& v) {
    const QDate d = v.toDate();
    return DateText(d);
}

} // namespace

// Builds the widget tree once and reads no invoice. The data sets get their connection here, but
// their SQL is set and opened in LoadInvoice, which refills these same widgets for each invoice
// stepped to.
TSzamlakivetitForm::TSzamlakivetitForm(TCegesDM& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm) {
    // LoadInvoice passes this object name to GetNameText when it looks up the caption of the
    // product-fee page, so renaming the form also changes where that caption is looked up.
    setObjectName(QStringLiteral("SzamlakivetitForm"));
    setWindowTitle(QStringLiteral("Számla megtekintése"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* header = new QFormLayout;
    SorszamText = valueLabel(this, "SorszamText");
    KeltText = valueLabel(this, "DBText3");
    TeljesitesText = valueLabel(this, "DBText5");
    EsedekessegText = valueLabel(this, "DBText6");
    KifizetesText = valueLabel(this, "DBText7");
    FizmodText = valueLabel(this, "DBText1");
    MegjegyzesText = valueLabel(this, "DBText12");
    header->addRow(InvoiceListLabel(this, "Label1", QStringLiteral("Számlaszám:")), SorszamText);
    // The registration number of an incoming invoice.
    DBText2 = valueLabel(this, "DBText2");
    Label4 = InvoiceListLabel(this, "Label4", QStringLiteral("Iktatószám:"));
    header->addRow(Label4, DBText2);
    header->addRow(InvoiceListLabel(this, "Label3", QStringLiteral("Kelt:")), KeltText);
    header->addRow(InvoiceListLabel(this, "Label5", QStringLiteral("Teljesítés:")), TeljesitesText);
    header->addRow(InvoiceListLabel(this, "Label6", QStringLiteral("Esedékesség:")), EsedekessegText);
    header->addRow(InvoiceListLabel(this, "Label7", QStringLiteral("Kifizetés:")), KifizetesText);
    header->addRow(InvoiceListLabel(this, "Label2", QStringLiteral("Fizetési mód:")), FizmodText);
    szlacsopcombo = new QComboBox(this);
    szlacsopcombo->setObjectName(QStringLiteral("szlacsopcombo"));
    // Routes the box's key presses through eventFilter, where Enter stores the group at once
    // instead of waiting for the question asked on leaving the invoice.
    szlacsopcombo->installEventFilter(this);
    // The department and job lists check their right again each time they open.
    for (QComboBox** box : {&cbReszlegszam, &cbMunkaszam}) {
        auto* guarded = new GuardedComboBox(this);
        guarded->beforePopup = [this] { return DepartmentChangeAllowed(); };
        *box = guarded;
    }
    cbReszlegszam->setObjectName(QStringLiteral("cbReszlegszam"));
    cbMunkaszam->setObjectName(QStringLiteral("cbMunkaszam"));
    header->addRow(InvoiceListLabel(this, "Label8", QStringLiteral("Számlacsoport:")), szlacsopcombo);
    header->addRow(InvoiceListLabel(this, "Label9", QStringLiteral("Részlegszám:")), cbReszlegszam);
    header->addRow(InvoiceListLabel(this, "Label10", QStringLiteral("Munkaszám:")), cbMunkaszam);
    // The parent matters beyond layout: eventFilter recognises an Intrastat box by its parent
    // being this panel. A box created under another widget would lose the Backspace and Delete
    // handling.
    IntraPanel = new QWidget(this);
    IntraPanel->setObjectName(QStringLiteral("IntraPanel"));
    auto* intra = new QGridLayout(IntraPanel);
    intra->setContentsMargins(0, 0, 0, 0);
    // Builds one caption and box pair in the grid. Each logical column takes two grid cells, so
    // column 1 puts its caption in cell 2 and its box in cell 3. The pair is returned so that
    // std::tie can fill both members.
    const auto intraRow = [this, intra](const char* labelName, const QString& caption, const char* comboName,
                                        int row, int column) {
        QLabel* l = InvoiceListLabel(IntraPanel, labelName, caption);
        auto* box = new QComboBox(IntraPanel);
        box->setObjectName(QString::fromLatin1(comboName));
        box->setMinimumContentsLength(14);
        box->installEventFilter(this);
        l->setBuddy(box);
        intra->addWidget(l, row, column * 2);
        intra->addWidget(box, row, column * 2 + 1);
        return std::pair{l, box};
    };
    std::tie(Label15, wwDBLookupCombo1) =
        intraRow("Label15", QStringLiteral("SZM:"), "wwDBLookupCombo1", 0, 0);
    std::tie(Label16, wwDBLookupCombo2) =
        intraRow("Label16", QStringLiteral("SZF:"), "wwDBLookupCombo2", 1, 0);
    std::tie(Label18, wwDBLookupCombo3) =
        intraRow("Label18", QStringLiteral("ÜK:"), "wwDBLookupCombo3", 2, 0);
    std::tie(Label17, wwDBLookupCombo4) =
        intraRow("Label17", QStringLiteral("EUCO:"), "wwDBLookupCombo4", 0, 1);
    std::tie(Label20, wwDBLookupCombo5) =
        intraRow("Label20", QStringLiteral("nEUCO:"), "wwDBLookupCombo5", 1, 1);
    // The activated signal comes from a choice by the user, not from setCurrentIndex. Filling or
    // restoring the box therefore does not run this handler, and code that changes the index
    // itself has to update the dependent country box too.
    connect(wwDBLookupCombo3, &QComboBox::activated, this, [this] { TransactionCodeChanged(); });
    header->addRow(IntraPanel);
    header->addRow(MegjegyzesText);
    auto* notes = new QHBoxLayout;
    SzallitoCaption = InvoiceListLabel(this, "SzallitoCaption", QStringLiteral("Szállítólevél:"));
    DeclareTextKind(SzallitoCaption, TextKind::None);
    SzallitoText = valueLabel(this, "SzallitoText");
    Button1 = new QPushButton(QStringLiteral(">>"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    DeclareTextKind(Button1, TextKind::None);
    notes->addWidget(SzallitoCaption);
    notes->addWidget(SzallitoText, 1);
    notes->addWidget(Button1);
    header->addRow(notes);
    EngedmenyCaption = InvoiceListLabel(this, "Label11", QStringLiteral("Engedmény:"));
    EngedmenyText = valueLabel(this, "DBText8");
    header->addRow(EngedmenyCaption, EngedmenyText);
    PanelGarancialis = new QWidget(this);
    PanelGarancialis->setObjectName(QStringLiteral("PanelGarancialis"));
    auto* guarantees = new QFormLayout(PanelGarancialis);
    guarantees->setContentsMargins(0, 0, 0, 0);
    JoteljesitesText = valueLabel(PanelGarancialis, "DBText14");
    GaranciaText = valueLabel(PanelGarancialis, "DBText15");
    GaranciaHataridoText = valueLabel(PanelGarancialis, "DBText16");
    guarantees->addRow(
        InvoiceListLabel(PanelGarancialis, "Label12", QStringLiteral("Jóteljesítési garancia:")),
        JoteljesitesText);
    guarantees->addRow(
        InvoiceListLabel(PanelGarancialis, "Label13", QStringLiteral("Garanciális visszatartás:")),
        GaranciaText);
    guarantees->addRow(InvoiceListLabel(PanelGarancialis, "Label14", QStringLiteral("Garanciális határidő:")),
                       GaranciaHataridoText);
    header->addRow(PanelGarancialis);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    top->addLayout(header);
    // The partner's address block under its caption, "Vevő:" or "Szállító:".
    auto* partner = new QVBoxLayout;
    LabelForras = InvoiceListLabel(this, "LabelForras", QStringLiteral("Vevő:"));
    DeclareTextKind(LabelForras, TextKind::None);
    partner->addWidget(LabelForras);
    VevoRich = new QTextEdit(this);
    VevoRich->setObjectName(QStringLiteral("VevoRich"));
    VevoRich->setReadOnly(true);
    VevoRich->setMaximumHeight(110);
    partner->addWidget(VevoRich);
    partner->addStretch();
    top->addLayout(partner, 1);
    layout->addLayout(top);
    HiperlinkPanel = new QWidget(this);
    HiperlinkPanel->setObjectName(QStringLiteral("HiperlinkPanel"));
    // BuildActionLinks casts this panel's layout to QHBoxLayout without a check, so the layout
    // type here and the cast there must be changed together.
    new QHBoxLayout(HiperlinkPanel);
    HiperlinkPanel->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(HiperlinkPanel);

    wwKonyvQuery = new SqlDataSet(QStringLiteral("wwKonyvQuery"), &m_dm.ADOConnection1, this);
    wwKonyvQuery->setKeepAllColumns(true);
    TetelekSource = new DataSource(QStringLiteral("TetelekSource"), this);
    TetelekSource->setDataSet(wwKonyvQuery);
    TetelekGrid = new DataGrid(QStringLiteral("TetelekGrid"), this);
    TetelekGrid->setDataSource(TetelekSource);
    TetelekGrid->setGridReadOnly(true);
    TetelekGrid->setUseFields(false);
    // A voided item in the voided colours of the user's settings.
    TetelekGrid->gridModel()->setRowStyle([this](const DataSet& ds, int row) -> RowColors {
        const Field* voided = ds.findField(QStringLiteral("rontott"));
        if (voided && ds.valueAt(row, *voided).toInt() != 0)
            return {m_voidedBack, m_voidedText};
        return {};
    });
    // Ctrl+C puts the current cell's text on the clipboard.
    TetelekGrid->onKeyPress = [this](QKeyEvent* e) {
        if (!e->matches(QKeySequence::Copy))
            return false;
        const QModelIndex index = TetelekGrid->currentIndex();
        if (index.isValid())
            QApplication::clipboard()->setText(index.data().toString());
        return true;
    };
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Creates a page with its own vertical layout and adds it as the last tab, so the order of the
    // calls below is the order of the tabs. LoadInvoice relies on the product-fee page belonging
    // at index 1.
    const auto page = [this](const char* name, const QString& caption) {
        auto* w = new QWidget(PageControl1);
        w->setObjectName(QString::fromLatin1(name));
        DeclareTextKind(w, TextKind::Caption);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(2, 2, 2, 2);
        PageControl1->addTab(w, caption);
        return w;
    };
    shtFejlec = page("shtFejlec", QStringLiteral("Fejléc és tételek"));
    shtFejlec->layout()->addWidget(TetelekGrid);
    shtKTInfo = page("shtKTInfo", QStringLiteral("Környezetvédelmi termékdíj"));
    qryKTInfo = new SqlDataSet(QStringLiteral("qryKTInfo"), &m_dm.ADOConnection1, this);
    qryKTInfo->setKeepAllColumns(true);
    KTInfoSource = new DataSource(QStringLiteral("KTInfoSource"), this);
    KTInfoSource->setDataSet(qryKTInfo);
    dbgKTInfo = new DataGrid(QStringLiteral("dbgKTInfo"), shtKTInfo);
    dbgKTInfo->setDataSource(KTInfoSource);
    dbgKTInfo->setGridReadOnly(true);
    dbgKTInfo->setUseFields(false);
    shtKTInfo->layout()->addWidget(dbgKTInfo);
    // The invoice's texts above and below its items (an incoming invoice's remark above).
    shtMegjegyzes = page("shtMegjegyzes", QStringLiteral("Megjegyzések"));
    const auto remark = [this](const char* labelName, const QString& caption, const char* name) {
        QLabel* label = InvoiceListLabel(shtMegjegyzes, labelName, caption);
        auto* text = new QTextEdit(shtMegjegyzes);
        text->setObjectName(QString::fromLatin1(name));
        text->setReadOnly(true);
        shtMegjegyzes->layout()->addWidget(label);
        shtMegjegyzes->layout()->addWidget(text);
        return std::pair{label, text};
    };
    std::tie(FelsoSzovegLabel, DBRichEdit1) =
        remark("FelsoSzovegLabel", QStringLiteral("Felső szöveg:"), "DBRichEdit1");
    std::tie(AlsoSzovegLabel, DBRichEdit2) =
        remark("AlsoSzovegLabel", QStringLiteral("Alsó szöveg:"), "DBRichEdit2");
    // This page stays empty until it is first opened with an invoice loaded; PageControl1Change
    // then creates the link panel in it.
    tsHiperlink = page("tsHiperlink", QStringLiteral("Hivatkozások"));
    // Connected after the pages were added, so building the tabs does not call the handler. Later
    // the signal also comes from changes made by code, such as removing the current page, and the
    // handler has to cope with those.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    layout->addWidget(PageControl1, 1);

    auto* totals = new QHBoxLayout;
    OsszsulyLabel = valueLabel(this, "OsszsulyLabel");
    totals->addWidget(OsszsulyLabel);
    NettoText = valueLabel(this, "NettoText");
    AfaText = valueLabel(this, "AfaText");
    BruttoText = valueLabel(this, "BruttoText");
    totals->addStretch();
    totals->addWidget(InvoiceListLabel(this, "LabelNetto", QStringLiteral("Nettó:")));
    totals->addWidget(NettoText);
    totals->addWidget(InvoiceListLabel(this, "LabelAfa", QStringLiteral("ÁFA:")));
    totals->addWidget(AfaText);
    totals->addWidget(InvoiceListLabel(this, "LabelBrutto", QStringLiteral("Bruttó:")));
    totals->addWidget(BruttoText);
    layout->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("< &Előző"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Kö&vetkező >"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(QStringLiteral("&Mégse"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        DeclareTextKind(b, TextKind::Caption);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    buttons->addWidget(BitBtn3);
    layout->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Previous(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Next(); });
    // This button just ends the dialog. Unsaved choices are dealt with in Run after the modal loop
    // returns, so closing the window in another way leads to the same question.
    connect(BitBtn3, &QPushButton::clicked, this, [this] { accept(); });
    resize(900, 560);
    GrowToScreenShare(this);
}

TSzamlakivetitForm::~TSzamlakivetitForm() = default;

// Sets the direction without reloading anything. Call it before Run: LoadInvoice uses the flag to
// choose the tables, the key, the item SQL, the captions and the visible fields.
void TSzamlakivetitForm::SetIncomingMode(bool incoming) {
    m_incoming = incoming;
}

// Shows the current row of the list. The order of the steps matters: the mode flags and the key
// come first, then the stored header values, the item query, the decimals taken from its first
// row, and finally the columns, totals and links that use these. With no list or no rows it
// returns before changing anything, so the key keeps its former value.
void TSzamlakivetitForm::LoadInvoice() {
    if (!List || !List->HasRows())
        return;
    // This is a reference to the list's own data set, not a copy. Previous and Next move its
    // cursor, and this method reads whatever row the cursor stands on.
    SqlDataSet& row = List->List();
    // Looks the field up first because the list need not have every column asked for. A missing
    // one gives an empty QVariant, which reads as an empty text, a zero or an invalid date below.
    const auto value = [&row](const char* field) {
        const Field* f = row.findField(QString::fromLatin1(field));
        return f ? row.fieldValue(f->fieldName()) : QVariant();
    };
    LoadRoundingPrecisions(m_incoming, Session().BaseCurrencyCode);
    SorszamText->setText(value("szamlaszam").toString());
    KeltText->setText(dateText(value("kelt")));
    TeljesitesText->setText(dateText(value("teljesites")));
    EsedekessegText->setText(dateText(value("esedekesseg")));
    KifizetesText->setText(dateText(value("kifizetes")));
    FizmodText->setText(value("fizetesimodszoveg").toString());
    MegjegyzesText->setText(value("CalcMegjegyzes").toString());
    // An incoming invoice is identified by its kod and an outgoing one by its number. The same key
    // selects the header, the items, the fee lines and the links, so it has to be set before any
    // of them is loaded.
    m_key = m_incoming ? value("kod").toString() : value("szamlaszam").toString();
    // Type 4 counts as an advance invoice only on the outgoing side. The flag later selects the
    // amount formulas, the remaining-amount column, the way VAT is totalled and whether the
    // Intrastat fields appear.
    m_advance = !m_incoming && value("tipus").toString().trimmed() == QLatin1String("4");
    m_manual = !m_incoming && value("szamlasorszam").toInt() == 0;
    // These values are the baseline for detecting changes: SavePendingChanges compares them with
    // Chosen(). They must be read before the boxes are filled, because each box selects its entry
    // from them.
    m_stored = InvoiceHeaderChange::Read(m_dm.ADOConnection1, m_incoming, m_key);
    // Fills a box with "code. name" entries that carry the code as data, after an empty entry with
    // code 0. A stored code the table lacks is added as a bare number: with 7 stored and no row 7,
    // the box gets an entry "7" holding 7. Otherwise the empty entry would be selected, and an
    // untouched invoice would look changed.
    const auto fill = [this](QComboBox* box, const QString& sql, int current) {
        box->clear();
        box->addItem(QString(), 0);
        QSqlQuery q = m_dm.ADOConnection1.exec(sql);
        while (q.next())
            box->addItem(q.value(0).toString() + QStringLiteral(". ") + q.value(1).toString(),
                         q.value(0).toInt());
        const int index = box->findData(current);
        if (index < 0 && current != 0)
            box->addItem(QString::number(current), current);
        box->setCurrentIndex(std::max(0, box->findData(current)));
    };
    const int language = CurrentLanguageNumber();
    // Gives the column expression for the current language, falling back to the base column when
    // the translation is null or empty. For language 2, megnevezes becomes
    // coalesce(nullif(megnevezes2, ''), megnevezes); language 1 or lower uses the plain column.
    const auto named = [language](const char* column) {
        return language <= 1 ? QString::fromLatin1(column)
                             : QStringLiteral("coalesce(nullif(%1%2, ''), %1)")
                                   .arg(QString::fromLatin1(column))
                                   .arg(language);
    };
    fill(szlacsopcombo,
         QStringLiteral("SELECT kod, %1 FROM %2 ORDER BY kod")
             .arg(named("megnevezes"), m_incoming ? QStringLiteral("bszcsop") : QStringLiteral("kszcsop")),
         m_stored.group);
    fill(cbReszlegszam,
         QStringLiteral("SELECT reszkod, %1 FROM reszleg ORDER BY reszkod").arg(named("resznev")),
         m_stored.department);
    fill(cbMunkaszam,
         QStringLiteral("SELECT munkod, %1 FROM munkaszam ORDER BY munkod").arg(named("munmegnev")),
         m_stored.job);
    // With no HasRight callback set, the right counts as missing and both boxes are disabled. The
    // same right is asked for again by DepartmentChangeAllowed, so the two names must match.
    const bool departments =
        Session().HasRight && Session().HasRight(QStringLiteral("RESZLEGSZAM_MUNKASZAM"));
    // Each invoice opens with nothing stored yet.
    BitBtn3->setText(QLatin1Char('&') + Msg::rsMegse.text());
    cbReszlegszam->setEnabled(departments);
    cbMunkaszam->setEnabled(departments);
    DbConnection& db = m_dm.ADOConnection1;
    // Both statements return eleven columns in the same order, because the code below reads them
    // by position. The incoming one fills the gaps with constants: 0 for simplified, 0 for the
    // discount amount, 100 for the remaining percent and an empty lower text. A new column belongs
    // at the end of both, or every position after it shifts.
    QSqlQuery header = db.exec(
        m_incoming
            ? QStringLiteral("SELECT egyedicim, joteljesites, garancialis, garancialis_hatarido, kegysegar, "
                             "0 AS egyszerusitett, 0 AS engedmenyar, 100 AS engedmenyszazalek, valutanem, "
                             "megjegyzes, '' AS alsoszoveg FROM bejovo WHERE kod = ?")
            : QStringLiteral("SELECT egyedicim, joteljesites, garancialis, garancialis_hatarido, kegysegar, "
                             "egyszerusitett, engedmenyar, engedmenyszazalek, valutanem, felsoszoveg, "
                             "alsoszoveg FROM kimeno WHERE szamlaszam = ?"),
        {m_key});
    // Moves to the one expected row. If none was found, the values below are null and the
    // fallbacks apply, such as the session's unit-price decimals and a remaining percent of 100.
    header.next();
    VevoRich->setPlainText(NormalizeLineEnds(header.value(0).toString()));
    LabelForras->setText(m_incoming ? Msg::rsSzallito.text() : Msg::rsVevo.text());
    Label4->setVisible(m_incoming);
    DBText2->setVisible(m_incoming);
    DBText2->setText(m_incoming ? value("kod").toString() : QString());
    // The texts: an ordinary outgoing invoice has both, a manual or an incoming one the upper alone.
    TRichEditPanel::LoadStored(DBRichEdit1, header.value(9).toString());
    TRichEditPanel::LoadStored(DBRichEdit2, header.value(10).toString());
    const QString kind = value("tipus").toString().trimmed();
    // Types 2 and 3 have no lower text, and neither has an incoming invoice. GroupChangeAllowed
    // treats the same two types as manual, so a new manual type has to be added in both places.
    const bool lower = !m_incoming && kind != QLatin1String("2") && kind != QLatin1String("3");
    AlsoSzovegLabel->setVisible(lower);
    DBRichEdit2->setVisible(lower);
    const int invoiceCurrency = value("valutakod").toInt();
    const SessionState& s = Session();
    // Currency code 0 means the base currency here, as it does in the item SQL and in
    // OsszesenCalc. The three tests have to agree, or the item columns and the totals would use
    // different currencies.
    m_foreign = invoiceCurrency != 0 && invoiceCurrency != s.BaseCurrencyCode;
    m_currencyName = header.value(8).toString().trimmed();
    // A base-currency invoice takes the session's currency name, whatever the header holds. A
    // foreign one uses the name in the header and, if that is empty, the one in the list row.
    if (m_currencyName.isEmpty() || !m_foreign)
        m_currencyName = m_foreign ? value("valutanem").toString().trimmed() : s.BaseCurrencyName;
    // The items with their names in one statement; hidden item rows are not shown.
    const auto localized = [language](const QString& column) {
        return language <= 1 ? column
                             : QStringLiteral("coalesce(nullif(%1%2, ''), %1)").arg(column).arg(language);
    };
    // The statement is rebuilt for each invoice, since its columns, joins and conditions depend on
    // the direction, the currency, the advance flag and the language. Those must be settled before
    // this point.
    wwKonyvQuery->close();
    // The list holds the select columns, the computed currency amounts, the joins, the condition
    // and the order. The orig columns and afaertek and brutto are base-currency amounts, while
    // egysegar and netto are in the item's currency. For a foreign incoming item the other cost is
    // taken out of the base unit price: price 110, quantity 10 and other cost 100 show 110 - 100 /
    // 10 = 100. A zero quantity skips the division.
    wwKonyvQuery->sql = {
        QStringLiteral(
            "SELECT a1.arukod AS termekkod, CASE a1.hely WHEN 'A' THEN a3.cikkszam WHEN 'B' THEN "
            "a3p.cikkszam "
            "END AS cikkszam, %1 AS arumegnevezes, k.mennyiseg, k.mee, k2.vtsz, k2.gyariszam, "
            "%2 AS origegysegar, k.netto AS orignetto, k.afakulcs, %3 AS afaszoveg, k.afaertek, k.brutto, "
            "CASE WHEN coalesce(k.arfolyam, 0) = 0 THEN 0 ELSE CAST(round(CAST(k.arres / k.arfolyam AS "
            "numeric), "
            "k.knetto) AS double precision) END AS arres, %4 AS raktarszoveg, "
            "coalesce(k.suly, 0) AS suly, coalesce(k.egyebkoltseg, 0) AS egyebkoltseg, k2.fennmarado, "
            "k2.megjegyzes, k2.engedmenyszazalek, "
            "CASE WHEN k.mozgaskod IN ('E', 'D') THEN CAST(:nelkul AS text) ELSE CAST(:vel AS text) END "
            "AS keszletki, k.arfolyam, k.afaarfolyam, k.valutakod, k.rontott, "
            // An item in the base currency shows its base amounts as its own.
            "CASE WHEN coalesce(k.valutakod, 0) IN (0, :alap) THEN k.egysegar ELSE k.valutaegysegar END AS "
            "egysegar, CASE WHEN coalesce(k.valutakod, 0) IN (0, :alap) THEN k.netto ELSE k.valutaertek END "
            "AS "
            "netto, k.kegysegar, k.knetto, k.kafa, k.kbrutto")
            // An item keeps one name beside its own for the other languages.
            .arg(language <= 1 ? QStringLiteral("k2.arumegnevezes")
                               : QStringLiteral("coalesce(nullif(k2.arumegnevezes2, ''), k2.arumegnevezes)"),
                 // An incoming item in a foreign currency shows its unit price without its share of the
                 // other cost, which has a column of its own there.
                 m_incoming && m_foreign
                     ? QStringLiteral("k.egysegar - CASE WHEN k.mennyiseg <> 0 THEN "
                                      "coalesce(k.egyebkoltseg, 0) / k.mennyiseg ELSE 0 END")
                     : QStringLiteral("k.egysegar"),
                 localized(QStringLiteral("aa.megnevezes")), localized(QStringLiteral("r.megnevezes"))),
        InvoiceCurrencyAmounts(m_incoming, m_advance),
        QStringLiteral(
            "FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam LEFT JOIN aru1 a1 ON a1.kod = "
            "k.arukod LEFT JOIN aru3 a3 ON a3.kod = k.arukod LEFT JOIN aru3p a3p ON a3p.kod = k.arukod "
            "LEFT JOIN afakulcs aa ON aa.kod = k.afakod LEFT JOIN raktar r ON r.kod = %1")
            .arg(m_incoming ? QStringLiteral("k.cel") : QStringLiteral("k.forras")),
        m_incoming ? QStringLiteral(
                         "WHERE k.bizonylatszam = CAST(:szamla AS varchar(20)) AND k.mozgaskod IN ('Q', 'D') "
                         "AND coalesce(k2.rejtett, 0) = 0")
                   : QStringLiteral("WHERE k.bizonylatszam = :szamla AND k.mozgaskod IN ('S', 'E') AND "
                                    "coalesce(k2.rejtett, 0) = 0"),
        QStringLiteral("ORDER BY k.sorszam")};
    // Parameters of the previous invoice are dropped before the new ones are set. The alap
    // parameter appears twice in the statement and needs just one value.
    wwKonyvQuery->clearParams();
    wwKonyvQuery->setParam(QStringLiteral("szamla"), m_key);
    wwKonyvQuery->setParam(QStringLiteral("alap"), s.BaseCurrencyCode);
    wwKonyvQuery->setParam(QStringLiteral("nelkul"),
                           viewText("msgKeszletMozgNelkul", "Készletmozgás nélkül"));
    wwKonyvQuery->setParam(QStringLiteral("vel"), viewText("msgKeszletMozgassal", "Készletmozgással"));
    wwKonyvQuery->open();
    // The invoice's decimals: its unit price's stored with it, the others stored with its first item; a
    // simplified invoice has none. The base currency's come from its own record.
    const auto first = [this](const char* field, int fallback) {
        const Field* f = wwKonyvQuery->findField(QString::fromLatin1(field));
        return f && wwKonyvQuery->recordCount() > 0 && !wwKonyvQuery->valueAt(0, *f).isNull()
                   ? wwKonyvQuery->valueAt(0, *f).toInt()
                   : fallback;
    };
    const bool simplified = header.value(5).toInt() != 0;
    // The order is unit price, net, VAT, gross. A simplified invoice gets 0 for all four, even
    // when the header or the items hold other counts.
    m_decimals = {simplified ? 0 : (header.value(4).isNull() ? s.UnitPriceDecimals : header.value(4).toInt()),
                  simplified ? 0 : first("knetto", s.NetDecimals),
                  simplified ? 0 : first("kafa", s.VatDecimals),
                  simplified ? 0 : first("kbrutto", s.GrossDecimals)};
    // Has to follow the assignment of m_decimals, since a base-currency invoice uses the same
    // counts for both sets.
    m_baseDecimals = m_foreign ? ViewDecimals{s.BaseUnitPriceDecimals, s.BaseNetDecimals, s.BaseVatDecimals,
                                              s.BaseGrossDecimals}
                               : m_decimals;
    // The total weight: each item's weight to the weight decimals.
    QList<double> weights;
    // Collects the weights first so that one call can round the whole list. Summing rounded values
    // can differ from rounding the sum: with two decimals, three items of 0.333 give 0.33 + 0.33 +
    // 0.33 = 0.99, not 1.00.
    for (bool more = wwKonyvQuery->first(); more && !wwKonyvQuery->eof(); more = wwKonyvQuery->next())
        weights << wwKonyvQuery->fieldValue(QStringLiteral("suly")).toDouble();
    double weight = 0;
    for (double w : RoundAllOnServer(db, s.WeightDecimals, weights))
        weight += w;
    // The loop left the cursor past the last item; this puts it back so that the grid starts on
    // the first one.
    wwKonyvQuery->first();
    OsszsulyLabel->setText(viewText("msgOsszSuly", "Összes súly: %s")
                               .replace(QStringLiteral("%s"), FormatAmount(s.WeightDecimals, weight)));
    setWindowTitle((m_incoming ? viewText("msgBejovoSzamlaMegtekint", "Bejövő számla megtekintése - %s")
                               : viewText("msgSzamlaMegtekint", "Számla megtekintése - %s"))
                       .replace(QStringLiteral("%s"), value("szamlaszam").toString()));
    for (QWidget* w :
         QList<QWidget*>{SzallitoCaption, SzallitoText, Button1, EngedmenyCaption, EngedmenyText})
        w->setVisible(!m_incoming);
    if (!m_incoming)
        loadDeliveryNotes(value("szamlaszam").toString(), value("szallito").toString());
    // The discount of an outgoing invoice: an amount when one was given, else the percent (stored as the
    // share of the price that remains).
    const double discountAmount = header.value(6).toDouble();
    // The stored percent is what remains of the price, so 90 is shown as 100 - 90 = 10.00%. A null
    // counts as 100 and gives 0.00%. An amount above zero takes precedence over the percent.
    EngedmenyText->setText(
        discountAmount > 0
            ? FormatAmount(m_decimals.unitPrice, discountAmount) + QLatin1Char(' ') + m_currencyName
            : FormatAmount(2, 100 - (header.value(7).isNull() ? 100 : header.value(7).toDouble())) +
                  QLatin1Char('%'));
    // The guarantees kept back from the invoice's amount, when it has any.
    PanelGarancialis->setVisible(!header.value(1).isNull() || !header.value(2).isNull());
    // A null stays an empty text, so when one guarantee is given the other does not appear as a
    // zero amount.
    const auto amount = [this](const QVariant& v) {
        return v.isNull() ? QString()
                          : FormatAmount(m_decimals.gross, v.toDouble()) + QLatin1Char(' ') + m_currencyName;
    };
    JoteljesitesText->setText(amount(header.value(1)));
    GaranciaText->setText(amount(header.value(2)));
    GaranciaHataridoText->setText(dateText(header.value(3)));
    // Needs the open item query, because columns are kept only if the result has their field and
    // formats are set on the field objects. The totals follow, calculated first and then written
    // out.
    ApplyCurrencyColumns();
    OsszesenCalc();
    OsszesenFormat();
    loadIntrastat();
    // The product-fee lines of the items, numbered by the items' places.
    const bool fees = HasProductFeeInfo(m_incoming, m_key);
    // The index is -1 while the page is out of the tabs, and the two branches below use that to
    // insert or remove it just when the state changes.
    const int feePage = PageControl1->indexOf(shtKTInfo);
    if (fees && feePage < 0) {
        // The page is out of the tabs while an invoice has no fee lines; it comes back with its caption.
        QString caption = GetNameText(objectName(), QStringLiteral("shtKTInfo"));
        PageControl1->insertTab(1, shtKTInfo,
                                caption.isEmpty() ? QStringLiteral("Környezetvédelmi termékdíj") : caption);
    } else if (!fees && feePage >= 0)
        PageControl1->removeTab(feePage);
    // Closed even when the new invoice has no fees, so rows of the previous invoice do not stay in
    // the data set.
    qryKTInfo->close();
    if (fees) {
        QStringList lines;
        // The call fills the statement into lines and returns the values of its parameters, so
        // both results have to be passed on to the query together.
        const QVariantMap params = BuildProductFeeItemSql(true, m_incoming, true, m_key, lines);
        qryKTInfo->sql = lines;
        qryKTInfo->clearParams();
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            qryKTInfo->setParam(it.key(), it.value());
        qryKTInfo->open();
        QList<GridColumn> columns{{QStringLiteral("sorszam"), 10, Msg::rvSorszam.text()},
                                  {QStringLiteral("ktkod"), 11, Msg::rvKTKod.text()},
                                  {QStringLiteral("megnevezes"), 50, Msg::rvMegnevezes.text()}};
        // The titles and the fields are parallel arrays of twelve, matched by index in the loop
        // below. Index 4, for example, pairs msgGDLHMennyiseg with mennyiseg_h. An insertion in
        // one array needs the same position in the other and a new loop limit.
        const MessageConstant* titles[] = {
            &Msg::msgGDLHDijtetel,  &Msg::msgGDLUDijtetel,  &Msg::msgGDLKDijtetel,  &Msg::msgGDLEDijtetel,
            &Msg::msgGDLHMennyiseg, &Msg::msgGDLUMennyiseg, &Msg::msgGDLKMennyiseg, &Msg::msgGDLEMennyiseg,
            &Msg::msgGDLHFizetendo, &Msg::msgGDLUFizetendo, &Msg::msgGDLKFizetendo, &Msg::msgGDLEFizetendo};
        const char* fields[] = {"dijtetel_h",      "dijtetel_u",      "dijtetel_k",
                                "dijtetel_egyeb",  "mennyiseg_h",     "mennyiseg_u",
                                "mennyiseg_k",     "mennyiseg_egyeb", "fizetendo_dij_h",
                                "fizetendo_dij_u", "fizetendo_dij_k", "fizetendo_dij_egyeb"};
        for (int i = 0; i < 12; ++i)
            columns << GridColumn{QString::fromLatin1(fields[i]), 10, titles[i]->text()};
        dbgKTInfo->setColumns(columns);
    }
    // The links panel follows the shown invoice.
    if (Hiperlink) {
        Hiperlink->LinkKind = LinkKind();
        Hiperlink->OwnerId = m_key;
        Hiperlink->LoadLinks();
    }
    // Rebuilt for each invoice, because which actions are offered and enabled is read again for
    // the list's current row.
    BuildActionLinks();
    // One row: neither; the first: no previous one; the last: no next one (a paged list knows a row
    // after the current one when it has read it or one beyond).
    BitBtn1->setEnabled(row.recNo() > 1);
    // With 50 rows read and the cursor on row 50 the button is off, while a known count of 51
    // leaves it on.
    BitBtn2->setEnabled(row.recNo() < row.knownRecordCount());
}

// Returns two more select columns, VAT and gross in the invoice's currency, as text that starts
// with a comma because it continues the select list in LoadInvoice. It uses the aliases k.* of
// that statement, so it cannot stand alone.
QString TSzamlakivetitForm::InvoiceCurrencyAmounts(bool incoming, bool advance) {
    // Rounded by the server to the decimals stored with each item. An incoming item's VAT and gross
    // come back from the base amounts through its rate, so does an advance item's gross (its VAT is
    // the part of that gross the rate holds); an ordinary outgoing item's VAT is its rate of the net.
    const QString gross = QStringLiteral(
        "CASE WHEN k.arfolyam = 0 THEN 0 ELSE round(CAST(k.brutto / k.arfolyam AS numeric), k.kbrutto) END");
    if (incoming)
        return QStringLiteral(
                   ", CAST(CASE WHEN k.arfolyam = 0 THEN 0 ELSE round(CAST(k.afaertek / k.arfolyam "
                   "AS numeric), k.kafa) END AS double precision) AS valutaafaertek, CAST(%1 AS "
                   "double precision) AS valutabrutto")
            .arg(gross);
    // The VAT is cut out of the gross. At a rate of 27 and a gross of 127 it is 127 - 127 * 100 /
    // 127 = 27. A null rate counts as 0 and leaves no VAT.
    if (advance)
        return QStringLiteral(
                   ", CAST(%1 - %1 * 100 / (100 + coalesce(k.afakulcs, 0)) AS double precision) AS "
                   "valutaafaertek, CAST(%1 AS double precision) AS valutabrutto")
            .arg(gross);
    // Here VAT is added to the net. A net of 1000 at 27 percent gives a VAT of 270 and a gross of
    // 1270. The rounded VAT goes into the gross, so the two columns agree with the net.
    const QString vat =
        QStringLiteral("round(CAST(coalesce(k.afakulcs, 0) * k.valutaertek / 100 AS numeric), k.kafa)");
    return QStringLiteral(", CAST(%1 AS double precision) AS valutaafaertek, CAST(k.valutaertek + %1 AS "
                          "double precision) AS "
                          "valutabrutto")
        .arg(vat);
}

// Sets the formats on the fields of the open item query, so it must run after each opening and
// after both sets of decimals are known. It changes how amounts are displayed, not their values.
void TSzamlakivetitForm::ApplyCurrencyFormats() {
    // The base amounts in the base currency's decimals and name, the invoice's in its own decimals and
    // its currency's name.
    SqlDataSet& items = *wwKonyvQuery;
    // With 2 decimals and the unit EUR this gives "###,###0.00 EUR"; with 0 decimals the point is
    // left out and the result is "###,###0 EUR".
    const auto format = [](int decimals, const QString& unit) {
        return QStringLiteral("###,###0") +
               (decimals > 0 ? QStringLiteral(".") + QString(decimals, QLatin1Char('0')) : QString()) +
               QLatin1Char(' ') + unit;
    };
    const SessionState& s = Session();
    const QString& base = s.BaseCurrencyName;
    const QString rate = GetRateDisplayFormat() + QLatin1Char(' ') + base;
    // Each amount needs the decimals and the currency name of the same side. Mixing them would
    // show an amount in one currency under the name of the other. The margin is the entry that
    // changes sides with the direction.
    const struct {
        const char* field;
        QString format;
    } formats[] = {
        {"origegysegar", format(m_baseDecimals.unitPrice, base)},
        {"orignetto", format(m_baseDecimals.net, base)},
        {"afaertek", format(m_baseDecimals.vat, base)},
        {"brutto", format(m_baseDecimals.gross, base)},
        {"egysegar", format(m_decimals.unitPrice, m_currencyName)},
        {"arres",
         m_incoming ? format(m_baseDecimals.unitPrice, base) : format(m_decimals.unitPrice, m_currencyName)},
        {"netto", format(m_decimals.net, m_currencyName)},
        {"valutaafaertek", format(m_decimals.vat, m_currencyName)},
        {"valutabrutto", format(m_decimals.gross, m_currencyName)},
        {"fennmarado", format(m_decimals.gross, m_currencyName)},
        {"egyebkoltseg", format(m_baseDecimals.net, base)},
        {"engedmenyszazalek", QStringLiteral("###,###0.00%")},
        // The rates in the rate's decimals, in the base currency; the weight in its unit.
        {"arfolyam", rate},
        {"afaarfolyam", rate},
        {"suly",
         format(s.WeightDecimals, ReadCompanySetting(QStringLiteral("SulyMee"), QStringLiteral("kg")))},
    };
    // A field the query does not return is skipped, so the table may name more columns than a
    // given statement has.
    for (const auto& f : formats)
        if (Field* field = items.findField(QString::fromLatin1(f.field)))
            field->displayFormat = f.format;
}

// Gives four separate layouts, by direction and currency; a foreign incoming invoice uses
// "SzámlakivetítBejövőValuta". The text is the key of stored settings, so changing it would leave
// existing layouts unfound. It depends on the shown invoice's flags, so a layout has to be saved
// before another invoice is loaded.
QString TSzamlakivetitForm::GridLayoutKey() const {
    return QStringLiteral("Számlakivetít") +
           (m_incoming ? QStringLiteral("Bejövő") : QStringLiteral("Kimenő")) +
           (m_foreign ? QStringLiteral("Valuta") : QStringLiteral("Alap"));
}

// The columns the shown invoice may have: the rates, the base amounts beside the invoice's and the
// other cost belong to a foreign-currency invoice (the other cost to an incoming one), the remaining
// amount to an advance invoice, the warehouse to the Hungarian build, the item remark and the serial
// number of goods to the company's settings.
QList<GridColumn> TSzamlakivetitForm::AllowedColumns(const QList<GridColumn>& columns) const {
    // Collects the names to leave out and then filters the given list, which keeps its order. It
    // is applied to the designed columns and again to the user's stored ones, because a stored
    // layout may name columns that this invoice or the present settings do not allow.
    QStringList dropped;
    if (!m_foreign)
        dropped << QStringLiteral("arfolyam") << QStringLiteral("afaarfolyam") << QStringLiteral("orignetto")
                << QStringLiteral("origegysegar") << QStringLiteral("valutaafaertek")
                << QStringLiteral("valutabrutto");
    if (!m_foreign || !m_incoming)
        dropped << QStringLiteral("egyebkoltseg");
    if (!m_advance)
        dropped << QStringLiteral("fennmarado");
    if (!build::IsHungarianBuild())
        dropped << QStringLiteral("raktarszoveg");
    // This setting and the serial-number one default to "0", so the two columns stay hidden until
    // the company turns them on.
    if (!ReadCompanySettingBool(QStringLiteral("Szamlamegjegyzes"), QStringLiteral("0")))
        dropped << QStringLiteral("megjegyzes");
    if (!ReadCompanySettingBool(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0")))
        dropped << QStringLiteral("gyariszam");
    QList<GridColumn> allowed;
    // Names are compared without regard to case. A column also has to exist in the open query, so
    // nothing is kept if this runs before the query is opened.
    for (const GridColumn& c : columns)
        if (!dropped.contains(c.fieldName, Qt::CaseInsensitive) && wwKonyvQuery->findField(c.fieldName))
            allowed << c;
    return allowed;
}

// Sets up the item grid in layers: formats, designed columns, the user's stored layout if there is
// one, and the titles. Each setColumns call replaces the previous list, so the later layers must
// come last.
void TSzamlakivetitForm::ApplyCurrencyColumns() {
    ApplyCurrencyFormats();
    // The designed columns in their order and widths (characters).
    static const std::pair<const char*, int> designed[] = {
        {"termekkod", 10}, {"cikkszam", 14},     {"arumegnevezes", 30}, {"mennyiseg", 12},
        {"mee", 4},        {"vtsz", 14},         {"gyariszam", 16},     {"afaarfolyam", 15},
        {"arfolyam", 15},  {"origegysegar", 10}, {"egysegar", 12},      {"orignetto", 10},
        {"netto", 14},     {"afaszoveg", 18},    {"afaertek", 14},      {"valutaafaertek", 10},
        {"brutto", 14},    {"valutabrutto", 10}, {"arres", 12},         {"raktarszoveg", 20},
        {"keszletki", 40}, {"egyebkoltseg", 10}, {"megjegyzes", 30},    {"engedmenyszazalek", 10},
        {"suly", 10},      {"fennmarado", 10}};
    QList<GridColumn> columns;
    // The title is left empty here, since SetColumnTitles fills it in at the end.
    for (const auto& [field, width] : designed)
        columns << GridColumn{QString::fromLatin1(field), width, QString(), true};
    TetelekGrid->setUseFields(false);
    TetelekGrid->setColumns(AllowedColumns(columns));
    // The user's layout of this kind and currency, kept to the columns the invoice may have; a
    // foreign-currency invoice keeps its VAT rate before its rate.
    TAblakParamSettings stored;
    // Without a stored layout for this key the designed columns stay as they were just set.
    if (AblakParamRoutines().GetSettings(GridLayoutKey(), stored)) {
        TAblakParamRoutines::ApplyWwGridColumns(stored, TetelekGrid);
        QList<GridColumn> shown = AllowedColumns(TetelekGrid->columns());
        // Searches the list as it is at the time of the call and returns -1 when the field is not
        // shown.
        const auto index = [&shown](const QString& field) {
            for (int i = 0; i < shown.size(); ++i)
                if (shown[i].fieldName.compare(field, Qt::CaseInsensitive) == 0)
                    return i;
            return -1;
        };
        const int rate = index(QStringLiteral("arfolyam"));
        // Inserting at the position of the rate moves the rate one place right: with arfolyam at
        // 5, afaarfolyam takes 5 and arfolyam becomes 6. If the user has hidden arfolyam, nothing
        // is added.
        if (m_foreign && index(QStringLiteral("afaarfolyam")) < 0 && rate >= 0)
            shown.insert(rate, GridColumn{QStringLiteral("afaarfolyam"), 15, QString(), true});
        TetelekGrid->setColumns(shown);
    }
    // Done last so that stored layouts also get their titles in the present language and from the
    // present settings.
    SetColumnTitles();
}

void TSzamlakivetitForm::SetColumnTitles() {
    // The company can give this heading itself. If the setting gives an empty text, the table
    // below uses the rvVTSZ title instead.
    const QString vtsz = ReadCompanySetting(QStringLiteral("VTSZ fejlec"), Msg::rsVTSZ_SZJ.text());
    // The base amount and the invoice amount share a title, as with orignetto and netto. What
    // tells them apart is the currency name in the display format set by ApplyCurrencyFormats.
    const struct {
        const char* field;
        QString title;
    } titles[] = {
        {"termekkod", Msg::rvTermekkod.text()},
        {"cikkszam", Msg::rvCikkszam.text()},
        {"arumegnevezes", Msg::rvAruMegnevezes.text()},
        {"mennyiseg", Msg::rvMennyiseg.text()},
        {"mee", Msg::rvMee.text()},
        {"vtsz", vtsz.isEmpty() ? Msg::rvVTSZ.text() : vtsz},
        {"gyariszam", Msg::rvGyariszam.text()},
        {"arfolyam", Msg::rvArfolyam.text()},
        {"egysegar", Msg::rvEgysegAr.text()},
        {"origegysegar", Msg::rvEgysegAr.text()},
        {"netto", Msg::rvNetto.text()},
        {"orignetto", Msg::rvNetto.text()},
        {"afaszoveg", Msg::rvAfafelirat.text()},
        {"afaertek", Msg::rvAfa.text()},
        {"valutaafaertek", Msg::rvAfa.text()},
        {"brutto", Msg::rvBrutto.text()},
        {"valutabrutto", Msg::rvBrutto.text()},
        {"arres", Msg::rvArres.text()},
        {"raktarszoveg", Msg::rvRaktar.text()},
        {"keszletki", viewText("msgGDLKeszletMozg", "Készletmozgás")},
        {"egyebkoltseg", viewText("msgGDLEgyebKoltsg", "Egyéb költség")},
        {"megjegyzes", Msg::rvMegjegyzes.text()},
        {"engedmenyszazalek", Msg::rvEngedmeny.text()},
        {"suly", viewText("msgGDLSuly", "Súly")},
        {"fennmarado", viewText("msgGDLFennmaradoOsszeg", "Fennmaradó összeg")},
        {"afaarfolyam", Msg::rvAfafelirat.text() + Msg::rvArfolyam.text()},
    };
    // Works on a copy of the grid's columns, which has to be set back at the end to take effect. A
    // column the table does not name keeps its title.
    QList<GridColumn> columns = TetelekGrid->columns();
    for (GridColumn& c : columns)
        for (const auto& t : titles)
            if (c.fieldName.compare(QLatin1String(t.field), Qt::CaseInsensitive) == 0)
                c.title = t.title;
    TetelekGrid->setColumns(columns);
}

// Stores the form's bounds and the item columns under the key of the shown invoice's kind. It has
// to run before LoadInvoice changes the direction and currency flags. With no invoice loaded or no
// columns it does nothing, so an existing layout is not replaced by an empty one.
void TSzamlakivetitForm::SaveGridLayout() {
    if (m_key.isEmpty() || TetelekGrid->columns().isEmpty())
        return;
    TAblakParamSettings settings;
    TAblakParamRoutines::ReadFormBounds(this, settings);
    TAblakParamRoutines::ReadWwGridColumns(TetelekGrid, settings);
    AblakParamRoutines().PutSettings(GridLayoutKey(), settings);
}

// The items' totals in the invoice's currency: an item in the base currency adds its gross (an
// incoming one its VAT too); an incoming or advance item in another currency adds its gross and VAT
// brought back through its rate, any other its net and the VAT of that net, each rounded to the
// decimals stored with the item.
void TSzamlakivetitForm::OsszesenCalc() {
    // The sums are members that are kept between invoices, so each run starts them from zero.
    NettoOsszesen = BruttoOsszesen = AfaOsszesen = 0;
    const int base = Session().BaseCurrencyCode;
    for (bool more = wwKonyvQuery->first(); more && !wwKonyvQuery->eof(); more = wwKonyvQuery->next()) {
        const auto value = [this](const char* field) {
            return wwKonyvQuery->fieldValue(QString::fromLatin1(field)).toDouble();
        };
        const int currency = wwKonyvQuery->fieldValue(QStringLiteral("valutakod")).toInt();
        // The same rule as IN (0, :alap) in the item SQL: code 0 is an item in the base currency.
        // One invoice may have items of both kinds, so the test is made for each row.
        const bool baseRow = currency == 0 || currency == base;
        const double net = value("netto");
        NettoOsszesen += net;
        if (baseRow) {
            BruttoOsszesen += value("brutto");
            AfaOsszesen += value("afaertek");
        } else if (m_incoming || m_advance) {
            BruttoOsszesen += value("valutabrutto");
            AfaOsszesen += value("valutaafaertek");
        } else {
            // For a net of 100 and a VAT of 27 this adds 127 to the gross and 27 to the VAT total.
            BruttoOsszesen += net + value("valutaafaertek");
            AfaOsszesen += value("valutaafaertek");
        }
    }
    // Puts the cursor back on the first item, since the loop ran through the data set that the
    // grid shows.
    wwKonyvQuery->first();
}

// Writes out the sums of OsszesenCalc, which must have run for the same invoice. Where VAT is
// taken as a difference, the three figures are tied together: a net of 100 and a gross of 127 show
// a VAT of 27, even if the sum of the items' VAT differs by a rounding.
void TSzamlakivetitForm::OsszesenFormat() {
    const QString unit = QLatin1Char(' ') + m_currencyName;
    NettoText->setText(FormatAmount(m_decimals.net, NettoOsszesen) + unit);
    BruttoText->setText(FormatAmount(m_decimals.gross, BruttoOsszesen) + unit);
    // The VAT of an incoming or advance invoice in another currency is the sum of its items' VAT, any
    // other the difference of the two totals.
    if (m_foreign && (m_incoming || m_advance))
        AfaText->setText(FormatAmount(m_decimals.vat, AfaOsszesen) + unit);
    else
        AfaText->setText(
            FormatAmount(m_incoming ? m_baseDecimals.vat : m_decimals.vat, BruttoOsszesen - NettoOsszesen) +
            unit);
}

// Replaces the links of the previous invoice with one for each visible action of the list. The
// links hold no logic of their own; a click triggers the list's action.
void TSzamlakivetitForm::BuildActionLinks() {
    auto* links = static_cast<QHBoxLayout*>(HiperlinkPanel->layout());
    // An item taken from the layout belongs to the caller, and deleting it does not delete its
    // widget, so both are deleted. The stretch at the end has no widget, and deleting a null
    // pointer does nothing.
    while (QLayoutItem* item = links->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!List)
        return;
    // Runs the list's own menu preparation before the visible and enabled states are read below,
    // so that the links follow the same rules as the popup menu.
    List->PopupMenu1Popup();
    for (QAction* action : {List->BizonylatKeszit, List->Helyesbito, List->Storno, List->Kiegyenlites,
                            List->Kiegyenlitesek, List->ActNyomt2}) {
        if (!action->isVisible())
            continue;
        auto* link = new QLabel(HiperlinkPanel);
        link->setObjectName(action->objectName() + QStringLiteral("Label"));
        // The ampersand marks a menu shortcut and would show up in a link. The text is escaped
        // because the label reads it as HTML. The href is a placeholder that the click handler
        // ignores.
        link->setText(QStringLiteral("<a href=\"run\">%1</a>")
                          .arg(action->text().remove(QLatin1Char('&')).toHtmlEscaped()));
        link->setToolTip(action->toolTip());
        link->setEnabled(action->isEnabled());
        // The action is the context object, so the connection ends if the action is destroyed. Its
        // state is checked again at the click, because the label shows the state from when the
        // links were built.
        connect(link, &QLabel::linkActivated, action, [action] {
            if (action->isEnabled())
                action->trigger();
        });
        links->addWidget(link);
    }
    links->addStretch();
}

// Collects what the boxes show, in the form in which the stored values are kept, so that the two
// can be compared directly. An empty choice is 0 for number codes and an empty text for the
// others, as set up by the fill functions.
InvoiceHeaderValues TSzamlakivetitForm::Chosen() const {
    InvoiceHeaderValues v{szlacsopcombo->currentData().toInt(), cbReszlegszam->currentData().toInt(),
                          cbMunkaszam->currentData().toInt()};
    v.transportMode = wwDBLookupCombo1->currentData().toInt();
    v.deliveryTerms = wwDBLookupCombo2->currentData().toString();
    v.transactionCode = wwDBLookupCombo3->currentData().toInt();
    v.country = wwDBLookupCombo4->currentData().toString();
    v.nonEuCountry = wwDBLookupCombo5->currentData().toString();
    return v;
}

// Incoming is tested first, then manual. The name and m_key together tell the link panel whose
// links to show, so both are set before each LoadLinks.
QString TSzamlakivetitForm::LinkKind() const {
    return m_incoming ? QStringLiteral("BSzamla")
           : m_manual ? QStringLiteral("KeziSzamla")
                      : QStringLiteral("Szamla");
}

// Creates the link panel the first time its page is opened for a loaded invoice. If it already
// exists there is nothing to do, because LoadInvoice keeps it on the shown invoice. The kind and
// the owner must be set before the links are loaded.
void TSzamlakivetitForm::PageControl1Change() {
    if (PageControl1->currentWidget() != tsHiperlink || Hiperlink || m_key.isEmpty())
        return;
    Hiperlink = new TfrmHiperlink(m_dm.ADOConnection1, tsHiperlink);
    Hiperlink->LinkKind = LinkKind();
    Hiperlink->OwnerId = m_key;
    Hiperlink->LoadLinks();
    tsHiperlink->layout()->addWidget(Hiperlink);
    Hiperlink->show();
}

// On an outgoing invoice the non-EU country goes with transaction code 91; any other code clears
// and disables that box. An incoming invoice keeps it enabled. loadIntrastat and
// setChosenIntrastat apply the same rule, so a change to the code has to be made in all three.
void TSzamlakivetitForm::TransactionCodeChanged() {
    if (m_incoming)
        return;
    const bool indirect = wwDBLookupCombo3->currentData().toInt() == 91;
    wwDBLookupCombo5->setEnabled(indirect);
    // Index 0 is the empty entry, so a country chosen earlier is not stored with a code that does
    // not use it.
    if (!indirect)
        wwDBLookupCombo5->setCurrentIndex(0);
}

// Backspace and Delete empty an Intrastat box; Enter in the group box stores the group.
bool TSzamlakivetitForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both Enter keys are accepted, the main one and the one on the number pad. The event ends
        // here; otherwise it could reach the dialog, where Enter presses the default button.
        if (watched == szlacsopcombo && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            SaveSzamlaCsoport();
            return true;
        }
        auto* box = qobject_cast<QComboBox*>(watched);
        // The group box is watched by this filter too, but its parent is the form, so these keys
        // do not clear it.
        if (box && box->parent() == IntraPanel && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
            box->setCurrentIndex(0);
            // Setting the index by code does not emit activated, so the country box has to be
            // updated by hand here.
            if (box == wwDBLookupCombo3)
                TransactionCodeChanged();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Fills the five Intrastat boxes from m_stored, which LoadInvoice must have read already. The
// boxes are filled even when they are not shown, so Chosen() still returns their stored values and
// a hidden field never counts as a change.
void TSzamlakivetitForm::loadIntrastat() {
    IntraPanel->setVisible(ReadCompanySettingBool(QStringLiteral("Intrastat megadasa"), QStringLiteral("0")));
    const int n = CurrentLanguageNumber();
    const auto named = [n](const char* column) {
        return n <= 1
                   ? QString::fromLatin1(column)
                   : QStringLiteral("coalesce(nullif(%1%2, ''), %1)").arg(QString::fromLatin1(column)).arg(n);
    };
    // Each list with an empty entry first; a stored code the list lacks is shown as it is.
    const auto fill = [this](QComboBox* box, const QString& sql, const QVariant& current, bool number) {
        box->clear();
        box->addItem(QString(), number ? QVariant(0) : QVariant(QString()));
        QSqlQuery q = m_dm.ADOConnection1.exec(sql);
        while (q.next()) {
            const QVariant code =
                number ? QVariant(q.value(0).toInt()) : QVariant(q.value(0).toString().trimmed());
            box->addItem(code.toString() + QStringLiteral(" ") + q.value(1).toString(), code);
        }
        if (box->findData(current) < 0)
            box->addItem(current.toString(), current);
        box->setCurrentIndex(std::max(0, box->findData(current)));
    };
    fill(wwDBLookupCombo1,
         QStringLiteral("SELECT kod, %1 FROM intrastat_szallmod ORDER BY kod").arg(named("leiras")),
         m_stored.transportMode, true);
    fill(wwDBLookupCombo2,
         QStringLiteral("SELECT kod, %1 FROM intrastat_szallfelt ORDER BY kod").arg(named("leiras")),
         m_stored.deliveryTerms, false);
    fill(wwDBLookupCombo3,
         QStringLiteral("SELECT kod, %1 FROM intrastat_ugyletkod ORDER BY kod").arg(named("leiras")),
         m_stored.transactionCode, true);
    fill(wwDBLookupCombo4,
         QStringLiteral("SELECT kod, megnevezes FROM intrastat_orszag WHERE eu = 1 ORDER BY megnevezes"),
         m_stored.country, false);
    // An outgoing invoice can choose from countries outside the EU, without the two collective
    // codes. An incoming one gets the full list, and the captions and tooltips below change with
    // it.
    fill(wwDBLookupCombo5,
         m_incoming
             ? QStringLiteral("SELECT kod, megnevezes FROM intrastat_orszag ORDER BY megnevezes")
             : QStringLiteral("SELECT kod, megnevezes FROM intrastat_orszag WHERE eu = 0 AND kod NOT IN "
                              "('EU', 'XX') ORDER BY megnevezes"),
         m_stored.nonEuCountry, false);
    Label20->setText(m_incoming ? Msg::msgSzarmOrszag.text() : Msg::msgNEUCO.text());
    wwDBLookupCombo5->setToolTip(m_incoming ? Msg::msgSzarmOrszagKotelezo.text()
                                            : Msg::msgEUnKivuliCelorszag.text());
    Label17->setText(m_incoming ? Msg::msgFeladoTagallam.text() : Msg::msgEUCO.text());
    wwDBLookupCombo4->setToolTip(m_incoming ? Msg::msgHianyzoFeladoTagallamEseten.text()
                                            : Msg::msgHianyzoCelorszagEseten.text());
    // Advance invoices carry no Intrastat data; outside the Hungarian build there is none either.
    const bool shown = !m_advance && build::IsHungarianBuild();
    for (QWidget* w : std::initializer_list<QWidget*>{Label15, Label16, Label18, Label17, Label20,
                                                      wwDBLookupCombo1, wwDBLookupCombo2, wwDBLookupCombo3,
                                                      wwDBLookupCombo4, wwDBLookupCombo5})
        w->setVisible(shown);
    wwDBLookupCombo5->setEnabled(m_incoming || m_stored.transactionCode == 91);
}

// Puts given values into the boxes; a code that is not found falls back to the empty entry at
// index 0. Since setCurrentIndex does not run the handler for the transaction code, the country
// box's state is set here as well.
void TSzamlakivetitForm::setChosenIntrastat(const InvoiceHeaderValues& v) {
    wwDBLookupCombo1->setCurrentIndex(std::max(0, wwDBLookupCombo1->findData(v.transportMode)));
    wwDBLookupCombo2->setCurrentIndex(std::max(0, wwDBLookupCombo2->findData(v.deliveryTerms)));
    wwDBLookupCombo3->setCurrentIndex(std::max(0, wwDBLookupCombo3->findData(v.transactionCode)));
    wwDBLookupCombo4->setCurrentIndex(std::max(0, wwDBLookupCombo4->findData(v.country)));
    wwDBLookupCombo5->setCurrentIndex(std::max(0, wwDBLookupCombo5->findData(v.nonEuCountry)));
    wwDBLookupCombo5->setEnabled(m_incoming || v.transactionCode == 91);
}

// Asks about unsaved changes and stores them. It must run while the key, the stored values and the
// list's cursor still belong to the shown invoice, so Previous and Next call it before moving and
// Run calls it before clearing the key.
void TSzamlakivetitForm::SavePendingChanges() {
    if (m_key.isEmpty())
        return;
    InvoiceHeaderValues chosen = Chosen();
    const bool linksChanged = Hiperlink && Hiperlink->Changed;
    if (chosen == m_stored && !linksChanged)
        return;
    // Puts the stored values back into the boxes and reloads the links, so that the form no longer
    // shows what was turned down.
    const auto restore = [this] {
        szlacsopcombo->setCurrentIndex(std::max(0, szlacsopcombo->findData(m_stored.group)));
        cbReszlegszam->setCurrentIndex(std::max(0, cbReszlegszam->findData(m_stored.department)));
        cbMunkaszam->setCurrentIndex(std::max(0, cbMunkaszam->findData(m_stored.job)));
        setChosenIntrastat(m_stored);
        if (Hiperlink)
            Hiperlink->LoadLinks();
    };
    // Any answer other than yes, including closing the question, discards the changes.
    if (AskQuestionWithCaption(Msg::MSG_MENTI_A_VALTOZASOKAT, Msg::MSG_KERDES.text()) != mrYes) {
        restore();
        return;
    }
    // A refused right drops just its own change. If the group and the job were both changed and
    // only the job right is held, the job is still stored. GroupChangeAllowed resets the group box
    // itself.
    if (chosen.group != m_stored.group && !GroupChangeAllowed())
        chosen.group = m_stored.group;
    // A department or job chosen from the keyboard never opened its list: its right is checked here.
    if ((chosen.department != m_stored.department || chosen.job != m_stored.job) &&
        !DepartmentChangeAllowed()) {
        chosen.department = m_stored.department;
        chosen.job = m_stored.job;
        cbReszlegszam->setCurrentIndex(std::max(0, cbReszlegszam->findData(m_stored.department)));
        cbMunkaszam->setCurrentIndex(std::max(0, cbMunkaszam->findData(m_stored.job)));
    }
    // The refusals above may have left nothing to store, so the comparison is repeated before
    // writing.
    if (chosen == m_stored && !linksChanged)
        return;
    // The links are stored in the transaction of the header.
    std::function<void()> links;
    if (linksChanged)
        links = [this] {
            Hiperlink->OwnerId = m_key;
            Hiperlink->SaveLinks();
        };
    storeHeader(chosen, links);
}

// Shared by the two boxes before they open and by SavePendingChanges. It shows the warning itself,
// so callers just act on the result. A missing HasRight callback counts as a refusal.
bool TSzamlakivetitForm::DepartmentChangeAllowed() {
    if (Session().HasRight && Session().HasRight(QStringLiteral("RESZLEGSZAM_MUNKASZAM")))
        return true;
    ShowWarningWithCaption(Msg::MSG_MUVELETHEZ_NINCS_ENGEDELY, Msg::MSG_HOZZAFERES_MEGTAGADVA.text());
    return false;
}

// The group right of the shown invoice's kind; refused, it says so and the combo shows the stored group.
bool TSzamlakivetitForm::GroupChangeAllowed() {
    // The type comes from the list's current row, so the cursor must still be on the shown
    // invoice. Without a list the type is empty, and the invoice does not count as manual.
    const QString kind = List ? List->List().fieldValue(QStringLiteral("tipus")).toString() : QString();
    const bool manual = kind.trimmed() == QLatin1String("2") || kind.trimmed() == QLatin1String("3");
    const QString right = InvoiceHeaderChange::GroupRight(m_incoming, kind, manual);
    if (Session().HasRight && Session().HasRight(right))
        return true;
    ShowWarningWithCaption(Msg::MSG_MUVELETHEZ_NINCS_ENGEDELY, Msg::MSG_HOZZAFERES_MEGTAGADVA.text());
    szlacsopcombo->setCurrentIndex(std::max(0, szlacsopcombo->findData(m_stored.group)));
    return false;
}

// Stores a new group straight from the group box, without the question that SavePendingChanges
// asks. Choosing the stored group again does nothing.
void TSzamlakivetitForm::SaveSzamlaCsoport() {
    if (m_key.isEmpty() || m_savingGroup)
        return;
    const int group = szlacsopcombo->currentData().toInt();
    if (group == m_stored.group)
        return;
    // A warning box runs its own event loop, so another key press could lead back here before the
    // first call ends. The flag makes such a call return at once. It is cleared at the end, so an
    // early return added in between must clear it as well.
    m_savingGroup = true;
    if (GroupChangeAllowed()) {
        // Starts from the stored values, not from Chosen(), so other changed boxes are not written
        // along with the group. They remain pending and are asked about on leaving the invoice.
        InvoiceHeaderValues chosen = m_stored;
        chosen.group = group;
        storeHeader(chosen, {});
    }
    m_savingGroup = false;
}

// Writes the changed header values in one transaction; a new group is recorded (event 11004) and the
// list shows the stored values and stays on the invoice.
void TSzamlakivetitForm::storeHeader(const InvoiceHeaderValues& chosen, const std::function<void()>& links) {
    // Gets both the old and the new values, with the callback that saves the links. m_stored must
    // still hold the old ones here and in the comparisons below.
    InvoiceHeaderChange::Write(m_dm.ADOConnection1, m_incoming, m_key, m_stored, chosen, links);
    if (chosen.group != m_stored.group && Session().LogEvent)
        Session().LogEvent(11004, 0, QString(),
                           m_incoming ? List->List().fieldValue(QStringLiteral("szamlaszam")).toString()
                                      : m_key);
    // What is stored stays stored: the cancel button only closes now. A changed department, job or
    // Intrastat field is stored after the group, so its caption is the last.
    InvoiceHeaderValues others = chosen;
    // With the group made equal, the comparison tells whether anything else changed. If the group
    // and the job both changed, the caption is set to rsBezaras first and ends as rsKilepes.
    others.group = m_stored.group;
    if (chosen.group != m_stored.group)
        BitBtn3->setText(Msg::rsBezaras.text());
    if (!(others == m_stored))
        BitBtn3->setText(Msg::rsKilepes.text());
    // From here on the new values are the baseline, so leaving the invoice does not ask about them
    // again.
    m_stored = chosen;
    if (List)
        List->Refresh();
}

// Saves the changes and then the layout while the old invoice is still current, and only then
// moves the list and loads the new row. Moving first would write the choices against another
// invoice's row.
void TSzamlakivetitForm::Previous() {
    if (!List || !List->HasRows())
        return;
    SavePendingChanges();
    SaveGridLayout();
    List->List().prior();
    LoadInvoice();
}

void TSzamlakivetitForm::Next() {
    if (!List || !List->HasRows())
        return;
    SavePendingChanges();
    SaveGridLayout();
    SqlDataSet& row = List->List();
    row.next();
    // Stepping past the end leaves no current row, so the cursor goes back to the last one and
    // that invoice is loaded again.
    if (row.eof())
        row.last();
    LoadInvoice();
}

// Shows the form modally for the list's current row and returns once it is closed and its changes
// are handled. List and the direction have to be set beforehand.
void TSzamlakivetitForm::Run() {
    // Translated before the invoice is loaded, so the captions that LoadInvoice sets for the
    // invoice, such as the window title, are not overwritten.
    TranslateComponent(this);
    const InvoiceRowColors colors = InvoiceRowColors::Read();
    m_voidedBack = colors.voidedBack;
    m_voidedText = colors.voidedText;
    // The key is still empty at this point, so the page change cannot create a link panel.
    PageControl1->setCurrentWidget(shtFejlec);
    LoadInvoice();
    // Records the viewing, with a separate event number for each direction, and only if there was
    // a row to show. Stepping to other invoices inside the form is not recorded here.
    if (Session().LogEvent && List && List->HasRows())
        Session().LogEvent(m_incoming ? 13004 : 13002, 0, QString(), List->CurrentKey());
    modalRunner().runModal(*this);
    // Runs after the modal loop however the form was closed. Both calls need the key, so it is
    // cleared after them.
    SavePendingChanges();
    SaveGridLayout();
    delete Hiperlink;
    // An empty key marks the form as having no invoice: saving, storing the layout and creating
    // the link panel all return early on it.
    m_key.clear();
    wwKonyvQuery->close();
}

// Looks a text up by key for this form and passes the Hungarian one as the fallback. The literal
// is decoded as UTF-8 because these texts contain accented letters.
QString TSzamlakivetitForm::viewText(const char* key, const char* hungarian) const {
    return GetComponentFormTextOr(QLatin1String(key), this, QString::fromUtf8(hungarian));
}

// The delivery note issued with the invoice, or the notes the invoice was made from (by its number
// without the suffix of delivery-note invoices).
void TSzamlakivetitForm::loadDeliveryNotes(const QString& invoiceNumber, const QString& deliveryNote) {
    DbConnection& db = m_dm.ADOConnection1;
    QString notes;
    // A delivery note in the list row means the note was issued with the invoice, so it is looked
    // up by that number. Without one, the notes that refer to the invoice's number are searched
    // for.
    if (!deliveryNote.trimmed().isEmpty()) {
        // The column is cast to text because the list gives the number as text. If no note
        // matches, the result is empty and the caption is still set.
        notes =
            db.scalar(QStringLiteral("SELECT azonosito FROM kszallito WHERE CAST(sorszam AS varchar) = ?"),
                      {deliveryNote.trimmed()})
                .toString();
        SzallitoCaption->setText(viewText("msgSzallitolevellel", "Szállítólevéllel:"));
    } else {
        QString number = invoiceNumber;
        const QString suffix = ReadCompanySetting(QStringLiteral("Szamlaszam utotag"), QStringLiteral("/V"));
        // Cuts at the last occurrence of the suffix: with "/V", "2024/15/V" becomes "2024/15". A
        // number without the suffix is used whole.
        if (!suffix.isEmpty() && number.contains(suffix))
            number = number.left(number.lastIndexOf(suffix));
        QStringList found;
        // Several notes can belong to one invoice. They are listed in their numbering order,
        // separated by commas, and the caption depends on whether any was found.
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT azonosito FROM kszallito WHERE szamla = ? ORDER BY sorszam"), {number});
        while (q.next())
            found << q.value(0).toString();
        notes = found.join(QStringLiteral(", "));
        SzallitoCaption->setText(notes.isEmpty() ? viewText("msgSzallitolevel", "Szállítólevél:")
                                                 : viewText("msgSzallitolevelbol", "Szállítólevélből:"));
    }
    SzallitoText->setText(notes);
}

// Shows the note identifiers that loadDeliveryNotes put into the label, so the label's text is the
// source here. With no notes the button does nothing.
void TSzamlakivetitForm::Button1Click() {
    if (SzallitoText->text().isEmpty())
        return;
    ShowInformation(MessageText(viewText("msgSzamlahozSzallevek",
                                         "A számlához a következő azonosítóval rendelkező szállítólevel(ek) "
                                         "kapcsolódik/nak:") +
                                QStringLiteral("\r\n\r\n") + SzallitoText->text()));
}

} // namespace cv
