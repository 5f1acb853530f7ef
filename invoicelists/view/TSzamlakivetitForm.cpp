// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/view/TSzamlakivetitForm.h"

#include "common/LanguageFormats.h"
#include "common/TextLines.h"
#include "invoicelists/InvoiceListHelpers.h"
#include "invoicelists/list/TSzamlalekerdform.h"

#include <QAction>

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/ProductFee.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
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

QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QString dateText(const QVariant& v) {
    const QDate d = v.toDate();
    return DateText(d);
}

} // namespace

TSzamlakivetitForm::TSzamlakivetitForm(TCegesDM& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm) {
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
    header->addRow(InvoiceListLabel(this, "Label3", QStringLiteral("Kelt:")), KeltText);
    header->addRow(InvoiceListLabel(this, "Label5", QStringLiteral("Teljesítés:")), TeljesitesText);
    header->addRow(InvoiceListLabel(this, "Label6", QStringLiteral("Esedékesség:")), EsedekessegText);
    header->addRow(InvoiceListLabel(this, "Label7", QStringLiteral("Kifizetés:")), KifizetesText);
    header->addRow(InvoiceListLabel(this, "Label2", QStringLiteral("Fizetési mód:")), FizmodText);
    szlacsopcombo = new QComboBox(this);
    szlacsopcombo->setObjectName(QStringLiteral("szlacsopcombo"));
    cbReszlegszam = new QComboBox(this);
    cbReszlegszam->setObjectName(QStringLiteral("cbReszlegszam"));
    cbMunkaszam = new QComboBox(this);
    cbMunkaszam->setObjectName(QStringLiteral("cbMunkaszam"));
    header->addRow(InvoiceListLabel(this, "Label8", QStringLiteral("Csoport:")), szlacsopcombo);
    header->addRow(InvoiceListLabel(this, "Label9", QStringLiteral("Részlegszám:")), cbReszlegszam);
    header->addRow(InvoiceListLabel(this, "Label10", QStringLiteral("Munkaszám:")), cbMunkaszam);
    IntraPanel = new QWidget(this);
    IntraPanel->setObjectName(QStringLiteral("IntraPanel"));
    auto* intra = new QGridLayout(IntraPanel);
    intra->setContentsMargins(0, 0, 0, 0);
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
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    top->addLayout(header);
    VevoRich = new QTextEdit(this);
    VevoRich->setObjectName(QStringLiteral("VevoRich"));
    VevoRich->setReadOnly(true);
    VevoRich->setMaximumHeight(110);
    top->addWidget(VevoRich, 1);
    layout->addLayout(top);
    HiperlinkPanel = new QWidget(this);
    HiperlinkPanel->setObjectName(QStringLiteral("HiperlinkPanel"));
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
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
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
    tsHiperlink = page("tsHiperlink", QStringLiteral("Hivatkozások"));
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
    totals->addWidget(InvoiceListLabel(this, "LabelAfa", QStringLiteral("Áfa:")));
    totals->addWidget(AfaText);
    totals->addWidget(InvoiceListLabel(this, "LabelBrutto", QStringLiteral("Bruttó:")));
    totals->addWidget(BruttoText);
    layout->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    ElozoBtn = new QPushButton(QStringLiteral("< &Előző"), this);
    ElozoBtn->setObjectName(QStringLiteral("ElozoBtn"));
    KovetkezoBtn = new QPushButton(QStringLiteral("&Következő >"), this);
    KovetkezoBtn->setObjectName(QStringLiteral("KovetkezoBtn"));
    BezarBtn = new QPushButton(QStringLiteral("&Bezárás"), this);
    BezarBtn->setObjectName(QStringLiteral("BezarBtn"));
    for (QPushButton* b : {ElozoBtn, KovetkezoBtn, BezarBtn})
        DeclareTextKind(b, TextKind::Caption);
    buttons->addWidget(ElozoBtn);
    buttons->addWidget(KovetkezoBtn);
    buttons->addStretch();
    buttons->addWidget(BezarBtn);
    layout->addLayout(buttons);
    connect(ElozoBtn, &QPushButton::clicked, this, [this] { Previous(); });
    connect(KovetkezoBtn, &QPushButton::clicked, this, [this] { Next(); });
    connect(BezarBtn, &QPushButton::clicked, this, [this] { accept(); });
    resize(900, 560);
}

TSzamlakivetitForm::~TSzamlakivetitForm() = default;

void TSzamlakivetitForm::SetIncomingMode(bool incoming) {
    m_incoming = incoming;
}

void TSzamlakivetitForm::LoadInvoice() {
    if (!List || !List->HasRows())
        return;
    SqlDataSet& row = List->List();
    const auto value = [&row](const char* field) {
        const Field* f = row.findField(QString::fromLatin1(field));
        return f ? row.fieldValue(f->fieldName()) : QVariant();
    };
    LoadRoundingPrecisions(m_incoming, Session().BaseCurrencyCode);
    SorszamText->setText(
        value("szamlaszam").toString() +
        (m_incoming ? QStringLiteral(" (") + value("kod").toString() + QLatin1Char(')') : QString()));
    KeltText->setText(dateText(value("kelt")));
    TeljesitesText->setText(dateText(value("teljesites")));
    EsedekessegText->setText(dateText(value("esedekesseg")));
    KifizetesText->setText(dateText(value("kifizetes")));
    FizmodText->setText(value("fizetesimodszoveg").toString());
    MegjegyzesText->setText(value("CalcMegjegyzes").toString());
    m_key = m_incoming ? value("kod").toString() : value("szamlaszam").toString();
    m_advance = !m_incoming && value("tipus").toString().trimmed() == QLatin1String("4");
    m_manual = !m_incoming && value("szamlasorszam").toInt() == 0;
    m_stored = InvoiceHeaderChange::Read(m_dm.ADOConnection1, m_incoming, m_key);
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
    const bool departments =
        Session().HasRight && Session().HasRight(QStringLiteral("RESZLEGSZAM_MUNKASZAM"));
    cbReszlegszam->setEnabled(departments);
    cbMunkaszam->setEnabled(departments);
    const QString currency = QLatin1Char(' ') + Session().BaseCurrencyName;
    NettoText->setText(FormatAmount(Session().NetDecimals, value("netto").toDouble()) + currency);
    AfaText->setText(FormatAmount(Session().VatDecimals, value("calcafaertek").toDouble()) + currency);
    BruttoText->setText(FormatAmount(Session().GrossDecimals, value("brutto").toDouble()) + currency);
    const QString address =
        m_dm.ADOConnection1
            .scalar(m_incoming ? QStringLiteral("SELECT egyedicim FROM bejovo WHERE kod = ?")
                               : QStringLiteral("SELECT egyedicim FROM kimeno WHERE szamlaszam = ?"),
                    {m_incoming ? value("kod") : value("szamlaszam")})
            .toString();
    VevoRich->setPlainText(NormalizeLineEnds(address));
    // The items with their names in one statement; hidden item rows are not shown.
    const int n = CurrentLanguageNumber();
    const QString name = n <= 1 ? QStringLiteral("k2.arumegnevezes")
                                : QStringLiteral("coalesce(nullif(k2.arumegnevezes2, ''), k2.arumegnevezes)");
    const int invoiceCurrency = value("valutakod").toInt();
    const bool foreign = invoiceCurrency != 0 && invoiceCurrency != Session().BaseCurrencyCode;
    wwKonyvQuery->close();
    wwKonyvQuery->sql = {
        QStringLiteral(
            "SELECT a1.arukod AS termekkod, %1 AS arumegnevezes, k.mennyiseg, k.mee, k2.gyariszam, "
            "%2 AS origegysegar, k.netto AS orignetto, k.afakulcs, k.afaertek, k.brutto, "
            "coalesce(k.suly, 0) AS suly, coalesce(k.egyebkoltseg, 0) AS egyebkoltseg, k2.fennmarado, "
            "CASE WHEN k.mozgaskod IN ('E', 'D') THEN CAST(:nelkul AS text) ELSE CAST(:vel AS text) END "
            "AS keszletki, k.arfolyam, k.afaarfolyam, k.valutaegysegar AS egysegar, k.valutaertek AS netto, "
            "k.kegysegar, k.knetto, k.kafa, k.kbrutto")
            .arg(name,
                 // An incoming item in a foreign currency shows its unit price without its share of the
                 // other cost, which has a column of its own there.
                 m_incoming && foreign
                     ? QStringLiteral("k.egysegar - CASE WHEN k.mennyiseg <> 0 THEN "
                                      "coalesce(k.egyebkoltseg, 0) / k.mennyiseg ELSE 0 END")
                     : QStringLiteral("k.egysegar")),
        InvoiceCurrencyAmounts(m_incoming, m_advance),
        QStringLiteral(
            "FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam LEFT JOIN aru1 a1 ON a1.kod = k.arukod"),
        m_incoming ? QStringLiteral(
                         "WHERE k.bizonylatszam = CAST(:szamla AS varchar(20)) AND k.mozgaskod IN ('Q', 'D') "
                         "AND coalesce(k2.rejtett, 0) = 0")
                   : QStringLiteral("WHERE k.bizonylatszam = :szamla AND k.mozgaskod IN ('S', 'E') AND "
                                    "coalesce(k2.rejtett, 0) = 0"),
        QStringLiteral("ORDER BY k.sorszam")};
    wwKonyvQuery->clearParams();
    wwKonyvQuery->setParam(QStringLiteral("szamla"),
                           m_incoming ? value("kod").toString() : value("szamlaszam").toString());
    wwKonyvQuery->setParam(QStringLiteral("nelkul"),
                           viewText("msgKeszletMozgNelkul", "Készletmozgás nélkül"));
    wwKonyvQuery->setParam(QStringLiteral("vel"), viewText("msgKeszletMozgassal", "Készletmozgással"));
    wwKonyvQuery->open();
    // The total weight: each item's weight to the weight decimals.
    QList<double> weights;
    for (bool more = wwKonyvQuery->first(); more && !wwKonyvQuery->eof(); more = wwKonyvQuery->next())
        weights << wwKonyvQuery->fieldValue(QStringLiteral("suly")).toDouble();
    double weight = 0;
    for (double w : RoundAllOnServer(m_dm.ADOConnection1, Session().WeightDecimals, weights))
        weight += w;
    wwKonyvQuery->first();
    OsszsulyLabel->setText(
        viewText("msgOsszSuly", "Összes súly: %s")
            .replace(QStringLiteral("%s"), FormatAmount(Session().WeightDecimals, weight)));
    setWindowTitle((m_incoming ? viewText("msgBejovoSzamlaMegtekint", "Bejövő számla megtekintése - %s")
                               : viewText("msgSzamlaMegtekint", "Számla megtekintése - %s"))
                       .replace(QStringLiteral("%s"), value("szamlaszam").toString()));
    for (QWidget* w : QList<QWidget*>{SzallitoCaption, SzallitoText, Button1})
        w->setVisible(!m_incoming);
    if (!m_incoming)
        loadDeliveryNotes(value("szamlaszam").toString(), value("szallito").toString());
    QList<GridColumn> itemColumns{{QStringLiteral("termekkod"), 10, Msg::rvTermekkod.text()},
                                  {QStringLiteral("arumegnevezes"), 30, Msg::rvMegnevezes.text()},
                                  {QStringLiteral("mennyiseg"), 10, Msg::rvMennyiseg.text()},
                                  {QStringLiteral("mee"), 12, Msg::rvMee.text()},
                                  {QStringLiteral("gyariszam"), 14, Msg::rvGyariszam.text()}};
    if (foreign) {
        // The rates, then each amount in the base currency beside the same amount in the invoice's.
        itemColumns << GridColumn{QStringLiteral("afaarfolyam"), 12,
                                  Msg::rvAfafelirat.text() + Msg::rvArfolyam.text()}
                    << GridColumn{QStringLiteral("arfolyam"), 12, Msg::rvArfolyam.text()}
                    << GridColumn{QStringLiteral("origegysegar"), 12, Msg::rvEgysegAr.text()}
                    << GridColumn{QStringLiteral("egysegar"), 12, Msg::rvEgysegAr.text()}
                    << GridColumn{QStringLiteral("orignetto"), 12, Msg::rvNetto.text()}
                    << GridColumn{QStringLiteral("netto"), 12, Msg::rvNetto.text()}
                    << GridColumn{QStringLiteral("afaertek"), 12, Msg::rvAfa.text()}
                    << GridColumn{QStringLiteral("valutaafaertek"), 12, Msg::rvAfa.text()}
                    << GridColumn{QStringLiteral("keszletki"), 18,
                                  viewText("msgGDLKeszletMozg", "Készletmozgás")}
                    << GridColumn{QStringLiteral("brutto"), 12, Msg::rvBrutto.text()}
                    << GridColumn{QStringLiteral("valutabrutto"), 12, Msg::rvBrutto.text()};
        ApplyCurrencyFormats(value("valutanem").toString());
    } else {
        itemColumns << GridColumn{QStringLiteral("origegysegar"), 12, Msg::rvEgysegAr.text()}
                    << GridColumn{QStringLiteral("orignetto"), 12, Msg::rvNetto.text()}
                    << GridColumn{QStringLiteral("afaertek"), 12, Msg::rvAfa.text()}
                    << GridColumn{QStringLiteral("keszletki"), 18,
                                  viewText("msgGDLKeszletMozg", "Készletmozgás")}
                    << GridColumn{QStringLiteral("brutto"), 12, Msg::rvBrutto.text()};
    }
    // The other cost of an incoming invoice in a foreign currency, then the weight and the remaining
    // amount of an advance item.
    if (m_incoming && foreign)
        itemColumns << GridColumn{QStringLiteral("egyebkoltseg"), 12,
                                  viewText("msgGDLEgyebKoltsg", "Egyéb költség")};
    itemColumns << GridColumn{QStringLiteral("suly"), 10, viewText("msgGDLSuly", "Súly")}
                << GridColumn{QStringLiteral("fennmarado"), 12,
                              viewText("msgGDLFennmaradoOsszeg", "Fennmaradó összeg")};
    TetelekGrid->setColumns(itemColumns);
    loadIntrastat();
    // The product-fee lines of the items, numbered by the items' places.
    const bool fees = HasProductFeeInfo(m_incoming, m_key);
    const int feePage = PageControl1->indexOf(shtKTInfo);
    if (fees && feePage < 0) {
        // The page is out of the tabs while an invoice has no fee lines; it comes back with its caption.
        QString caption = GetNameText(objectName(), QStringLiteral("shtKTInfo"));
        PageControl1->insertTab(1, shtKTInfo,
                                caption.isEmpty() ? QStringLiteral("Környezetvédelmi termékdíj") : caption);
    } else if (!fees && feePage >= 0)
        PageControl1->removeTab(feePage);
    qryKTInfo->close();
    if (fees) {
        QStringList lines;
        const QVariantMap params = BuildProductFeeItemSql(true, m_incoming, true, m_key, lines);
        qryKTInfo->sql = lines;
        qryKTInfo->clearParams();
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            qryKTInfo->setParam(it.key(), it.value());
        qryKTInfo->open();
        QList<GridColumn> columns{{QStringLiteral("sorszam"), 10, Msg::rvSorszam.text()},
                                  {QStringLiteral("ktkod"), 11, Msg::rvKTKod.text()},
                                  {QStringLiteral("megnevezes"), 50, Msg::rvMegnevezes.text()}};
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
    BuildActionLinks();
    ElozoBtn->setEnabled(!row.bof() && row.recNo() > 1);
    KovetkezoBtn->setEnabled(!row.eof());
}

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
    if (advance)
        return QStringLiteral(
                   ", CAST(%1 - %1 * 100 / (100 + coalesce(k.afakulcs, 0)) AS double precision) AS "
                   "valutaafaertek, CAST(%1 AS double precision) AS valutabrutto")
            .arg(gross);
    const QString vat =
        QStringLiteral("round(CAST(coalesce(k.afakulcs, 0) * k.valutaertek / 100 AS numeric), k.kafa)");
    return QStringLiteral(", CAST(%1 AS double precision) AS valutaafaertek, CAST(k.valutaertek + %1 AS "
                          "double precision) AS "
                          "valutabrutto")
        .arg(vat);
}

void TSzamlakivetitForm::ApplyCurrencyFormats(const QString& currencyName) {
    // The base amounts in the base currency's decimals and name, the invoice's in the decimals stored
    // with its items and its currency's name.
    SqlDataSet& items = *wwKonyvQuery;
    const auto stored = [&items](const char* field, int fallback) {
        const Field* f = items.findField(QString::fromLatin1(field));
        return f && items.recordCount() > 0 ? items.valueAt(0, *f).toInt() : fallback;
    };
    const auto format = [](int decimals, const QString& unit) {
        return QStringLiteral("###,###0") +
               (decimals > 0 ? QStringLiteral(".") + QString(decimals, QLatin1Char('0')) : QString()) +
               QLatin1Char(' ') + unit;
    };
    const SessionState& s = Session();
    const struct {
        const char* field;
        QString format;
    } formats[] = {
        {"origegysegar", format(s.BaseUnitPriceDecimals, s.BaseCurrencyName)},
        {"orignetto", format(s.BaseNetDecimals, s.BaseCurrencyName)},
        {"afaertek", format(s.BaseVatDecimals, s.BaseCurrencyName)},
        {"brutto", format(s.BaseGrossDecimals, s.BaseCurrencyName)},
        {"egysegar", format(stored("kegysegar", s.UnitPriceDecimals), currencyName)},
        {"netto", format(stored("knetto", s.NetDecimals), currencyName)},
        {"valutaafaertek", format(stored("kafa", s.VatDecimals), currencyName)},
        {"valutabrutto", format(stored("kbrutto", s.GrossDecimals), currencyName)},
        {"egyebkoltseg", format(s.BaseNetDecimals, s.BaseCurrencyName)},
    };
    for (const auto& f : formats)
        if (Field* field = items.findField(QString::fromLatin1(f.field)))
            field->displayFormat = f.format;
}

void TSzamlakivetitForm::BuildActionLinks() {
    auto* links = static_cast<QHBoxLayout*>(HiperlinkPanel->layout());
    while (QLayoutItem* item = links->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!List)
        return;
    List->PopupMenu1Popup();
    for (QAction* action : {List->BizonylatKeszit, List->Helyesbito, List->Storno, List->Kiegyenlites,
                            List->Kiegyenlitesek, List->ActNyomt2}) {
        if (!action->isVisible())
            continue;
        auto* link = new QLabel(HiperlinkPanel);
        link->setObjectName(action->objectName() + QStringLiteral("Label"));
        link->setText(QStringLiteral("<a href=\"run\">%1</a>")
                          .arg(action->text().remove(QLatin1Char('&')).toHtmlEscaped()));
        link->setToolTip(action->toolTip());
        link->setEnabled(action->isEnabled());
        connect(link, &QLabel::linkActivated, action, [action] {
            if (action->isEnabled())
                action->trigger();
        });
        links->addWidget(link);
    }
    links->addStretch();
}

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

QString TSzamlakivetitForm::LinkKind() const {
    return m_incoming ? QStringLiteral("BSzamla")
           : m_manual ? QStringLiteral("KeziSzamla")
                      : QStringLiteral("Szamla");
}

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

void TSzamlakivetitForm::TransactionCodeChanged() {
    if (m_incoming)
        return;
    const bool indirect = wwDBLookupCombo3->currentData().toInt() == 91;
    wwDBLookupCombo5->setEnabled(indirect);
    if (!indirect)
        wwDBLookupCombo5->setCurrentIndex(0);
}

// Backspace and Delete empty an Intrastat box.
bool TSzamlakivetitForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* box = qobject_cast<QComboBox*>(watched);
        if (box && box->parent() == IntraPanel && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
            box->setCurrentIndex(0);
            if (box == wwDBLookupCombo3)
                TransactionCodeChanged();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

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

void TSzamlakivetitForm::setChosenIntrastat(const InvoiceHeaderValues& v) {
    wwDBLookupCombo1->setCurrentIndex(std::max(0, wwDBLookupCombo1->findData(v.transportMode)));
    wwDBLookupCombo2->setCurrentIndex(std::max(0, wwDBLookupCombo2->findData(v.deliveryTerms)));
    wwDBLookupCombo3->setCurrentIndex(std::max(0, wwDBLookupCombo3->findData(v.transactionCode)));
    wwDBLookupCombo4->setCurrentIndex(std::max(0, wwDBLookupCombo4->findData(v.country)));
    wwDBLookupCombo5->setCurrentIndex(std::max(0, wwDBLookupCombo5->findData(v.nonEuCountry)));
    wwDBLookupCombo5->setEnabled(m_incoming || v.transactionCode == 91);
}

void TSzamlakivetitForm::SavePendingChanges() {
    if (m_key.isEmpty())
        return;
    InvoiceHeaderValues chosen = Chosen();
    const bool linksChanged = Hiperlink && Hiperlink->Changed;
    if (chosen == m_stored && !linksChanged)
        return;
    const auto restore = [this] {
        szlacsopcombo->setCurrentIndex(std::max(0, szlacsopcombo->findData(m_stored.group)));
        cbReszlegszam->setCurrentIndex(std::max(0, cbReszlegszam->findData(m_stored.department)));
        cbMunkaszam->setCurrentIndex(std::max(0, cbMunkaszam->findData(m_stored.job)));
        setChosenIntrastat(m_stored);
        if (Hiperlink)
            Hiperlink->LoadLinks();
    };
    if (AskQuestionWithCaption(Msg::MSG_MENTI_A_VALTOZASOKAT, Msg::MSG_KERDES.text()) != mrYes) {
        restore();
        return;
    }
    const bool groupChanged = chosen.group != m_stored.group;
    if (groupChanged) {
        const QString kind = List ? List->List().fieldValue(QStringLiteral("tipus")).toString() : QString();
        const bool manual = kind.trimmed() == QLatin1String("2") || kind.trimmed() == QLatin1String("3");
        const QString right = InvoiceHeaderChange::GroupRight(m_incoming, kind, manual);
        if (!(Session().HasRight && Session().HasRight(right))) {
            ShowWarningWithCaption(Msg::MSG_MUVELETHEZ_NINCS_ENGEDELY, Msg::MSG_HOZZAFERES_MEGTAGADVA.text());
            chosen.group = m_stored.group;
            szlacsopcombo->setCurrentIndex(std::max(0, szlacsopcombo->findData(m_stored.group)));
        }
    }
    // The links are stored in the transaction of the header.
    std::function<void()> links;
    if (linksChanged)
        links = [this] {
            Hiperlink->OwnerId = m_key;
            Hiperlink->SaveLinks();
        };
    InvoiceHeaderChange::Write(m_dm.ADOConnection1, m_incoming, m_key, m_stored, chosen, links);
    if (chosen.group != m_stored.group && Session().LogEvent)
        Session().LogEvent(11004, 0, QString(),
                           m_incoming ? List->List().fieldValue(QStringLiteral("szamlaszam")).toString()
                                      : m_key);
    m_stored = chosen;
    // The list shows the stored values and stays on the invoice.
    if (List)
        List->Refresh();
}

void TSzamlakivetitForm::Previous() {
    if (!List || !List->HasRows())
        return;
    SavePendingChanges();
    List->List().prior();
    LoadInvoice();
}

void TSzamlakivetitForm::Next() {
    if (!List || !List->HasRows())
        return;
    SavePendingChanges();
    SqlDataSet& row = List->List();
    row.next();
    if (row.eof())
        row.last();
    LoadInvoice();
}

void TSzamlakivetitForm::Run() {
    TranslateComponent(this);
    PageControl1->setCurrentWidget(shtFejlec);
    LoadInvoice();
    if (Session().LogEvent && List && List->HasRows())
        Session().LogEvent(m_incoming ? 13004 : 13002, 0, QString(), List->CurrentKey());
    modalRunner().runModal(*this);
    SavePendingChanges();
    delete Hiperlink;
    m_key.clear();
    wwKonyvQuery->close();
}

QString TSzamlakivetitForm::viewText(const char* key, const char* hungarian) const {
    return GetComponentFormTextOr(QLatin1String(key), this, QString::fromUtf8(hungarian));
}

// The delivery note issued with the invoice, or the notes the invoice was made from (by its number
// without the suffix of delivery-note invoices).
void TSzamlakivetitForm::loadDeliveryNotes(const QString& invoiceNumber, const QString& deliveryNote) {
    DbConnection& db = m_dm.ADOConnection1;
    QString notes;
    if (!deliveryNote.trimmed().isEmpty()) {
        notes =
            db.scalar(QStringLiteral("SELECT azonosito FROM kszallito WHERE CAST(sorszam AS varchar) = ?"),
                      {deliveryNote.trimmed()})
                .toString();
        SzallitoCaption->setText(viewText("msgSzallitolevellel", "Szállítólevéllel:"));
    } else {
        QString number = invoiceNumber;
        const QString suffix = ReadCompanySetting(QStringLiteral("Szamlaszam utotag"), QStringLiteral("/V"));
        if (!suffix.isEmpty() && number.contains(suffix))
            number = number.left(number.lastIndexOf(suffix));
        QStringList found;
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

void TSzamlakivetitForm::Button1Click() {
    if (SzallitoText->text().isEmpty())
        return;
    ShowInformation(MessageText(viewText("msgSzamlahozSzallevek",
                                         "A számlához a következő azonosítóval rendelkező szállítólevel(ek) "
                                         "kapcsolódik/nak:") +
                                QStringLiteral("\r\n\r\n") + SzallitoText->text()));
}

} // namespace cv
