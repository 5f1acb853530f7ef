// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/drilldown/TTermekenkentBlokkokForm.h"

#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/ListPrintRequest.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "receipts/list/TPblokkkivetitForm.h"
#include "reports/common/ReportSql.h"
#include "reports/common/ReportWindowParts.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// Fills a modal grid window with the cash-register receipts of one product or one customer, totals
// them, and leads on to the single receipt or to a print of the list. A caller sets the public
// criteria fields, calls ShowForProduct or ShowForCustomer, and then Run, which loads nothing
// itself. Both entry points build a statement and hand it to open, which fills the grid, reads the
// totals and sets the title and the print action. They also keep the mode and the key, so that a
// click on a sortable column title can repeat the query with a new SortField.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

} // namespace

TTermekenkentBlokkokForm::TTermekenkentBlokkokForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TermekenkentBlokkokForm"));
    setWindowTitle(QStringLiteral("Pénztárgépes nyugták"));
    DeclareTextKind(this, TextKind::Caption);
    resize(760, 400);
    BizQuery = new SqlDataSet(QStringLiteral("BizQuery"), &company(), this);
    BizQuery->setKeepAllColumns(true);
    BizSource = new DataSource(QStringLiteral("BizSource"), this);
    BizSource->setDataSet(BizQuery);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    layout->addWidget(bar);
    const auto t = [this](const char* key, const char* hungarian) {
        return GetComponentFormTextOr(QString::fromLatin1(key), this, QString::fromUtf8(hungarian));
    };
    wwDBGrid1 = ListGrid(this, QStringLiteral("wwDBGrid1"), BizSource,
                         {{QStringLiteral("Sorszam"), 6, Msg::rvSorszam.text()},
                          {QStringLiteral("Datum"), 12, t("msgColDatum", "Dátum")},
                          {QStringLiteral("Netto"), 15, Msg::rvNetto.text()},
                          {QStringLiteral("Brutto"), 15, Msg::rvBrutto.text()},
                          {QStringLiteral("Megjegyzes"), 50, t("msgColMegjegyzes", "Megjegyzés")},
                          {QStringLiteral("ForrasSzoveg"), 25, t("msgColRaktar", "Raktár")},
                          {QStringLiteral("CelSzoveg"), 32, t("msgColVevo", "Vevő")},
                          {QStringLiteral("Szamlaszam"), 32, Msg::rvSzamlaszam.text()},
                          {QStringLiteral("fizmodszoveg"), 25, t("msgColFizmod", "Fizetési mód")},
                          {QStringLiteral("kasszanev"), 25, t("msgColKassza", "Kassza")},
                          {QStringLiteral("penztarosnev"), 25, t("msgColPenztaros", "Pénztáros")},
                          {QStringLiteral("ReszlegszamSzoveg"), 30, t("msgColReszlegszam", "Részlegszám")},
                          {QStringLiteral("MunkaszamSzoveg"), 30, t("msgColMunkaszam", "Munkaszám")}});
    layout->addWidget(wwDBGrid1);
    AddNetGrossTotals(this, layout, NettoOsszesen, BruttoOsszesen);
    ActLNyomt = ListAction(this, "ActLNyomt", QStringLiteral("&Lista nyomtatása"), QStringLiteral("Ctrl+P"));
    bar->addAction(ActLNyomt);
    connect(ActLNyomt, &QAction::triggered, this, [this] { ActLNyomtExecute(); });
    ConnectOpenRow(wwDBGrid1, this, [this] { OpenReceipt(); });
    // Four columns can be sorted. The clicked name is matched without regard to case, but the
    // spelling of this list goes into SortField, so "netto" is stored as "Netto". A click on
    // another column leaves the list as it is.
    connect(wwDBGrid1, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        for (const char* f : {"Sorszam", "Datum", "Netto", "Brutto"})
            if (field.compare(QLatin1String(f), Qt::CaseInsensitive) == 0) {
                SortField = QString::fromLatin1(f);
                rerun();
            }
    });
}

// False before the first query as well as on an empty result, so opening a receipt and printing
// can both use it as their guard.
bool TTermekenkentBlokkokForm::HasRows() const {
    return BizQuery->isActive() && !BizQuery->isEmpty();
}

void TTermekenkentBlokkokForm::open(const ReportStatement& st) {
    WaitCursor wait;
    Statement = st;
    OpenReportList(*BizQuery, st.sql, st.params);
    // Text that is not a whole number becomes 0 in toInt, which shows the amounts without
    // decimals.
    const int decimals =
        ReadCompanySetting(QStringLiteral("Netto erteknel tizedesek"), QStringLiteral("0")).toInt();
    SetListAmountFormat(*BizQuery, QStringLiteral("Netto"), decimals);
    SetListAmountFormat(*BizQuery, QStringLiteral("Brutto"), decimals);
    // Takes the same statement as the grid, so the footer and the count in the title describe the
    // rows just listed.
    Totals = ReceiptDrillDownQuery::Totals(company(), st, decimals, decimals);
    ShowListTotal(NettoOsszesen, decimals, Totals.net);
    ShowListTotal(BruttoOsszesen, decimals, Totals.gross);
    // The %d is replaced as plain text, not by a format call: 12 rows give "Pénztárgépes nyugták -
    // 12 tétel listázva". A translation without %d shows no count.
    setWindowTitle(GetComponentFormTextOr(QStringLiteral("msgCapPGepNyugtakListazva"), this,
                                          QStringLiteral("Pénztárgépes nyugták - %d tétel listázva"))
                       .replace(QStringLiteral("%d"), QString::number(Totals.rows)));
    ActLNyomt->setEnabled(HasRows());
}

// Mee must be set before this call, because the unit goes into the statement. The arguments are
// stored first so that rerun can repeat the call.
void TTermekenkentBlokkokForm::ShowForProduct(int productCode, const QString& name) {
    m_productMode = true;
    m_code = productCode;
    m_name = name;
    // Stands in when the caller gave no ProductFilter. The filter is held by pointer and read
    // again at every re-sort, so the caller's object must live as long as the window is in use.
    const TSzallitoSzuroAdatok none;
    open(ReceiptDrillDownQuery::ForProduct(productCode, name, Mee, ProductFilter ? *ProductFilter : none,
                                           SortField, ReportToday()));
}

void TTermekenkentBlokkokForm::ShowForCustomer(int customerCode) {
    m_productMode = false;
    m_code = customerCode;
    const TVevoForgSzuroAdatok none;
    open(
        ReceiptDrillDownQuery::ForCustomer(customerCode, TurnoverFilter ? *TurnoverFilter : none, SortField));
}

// Goes through the public entry points, so the statement is built anew from the current SortField
// and filter instead of being patched.
void TTermekenkentBlokkokForm::rerun() {
    if (m_productMode)
        ShowForProduct(m_code, m_name);
    else
        ShowForCustomer(m_code);
}

int TTermekenkentBlokkokForm::Run() {
    return modalRunner().runModal(*this);
}

void TTermekenkentBlokkokForm::OpenReceipt() {
    if (!HasRows())
        return;
    // The right is asked for at each opening, after the row check, so an empty list gives no
    // message.
    if (!ListHasRight(QStringLiteral("PBLOKK_KIVETIT"))) {
        ShowNoRightMessage();
        return;
    }
    // Created at the first opening and reused afterwards; as a child of this window it is deleted
    // with it.
    if (!Kivetit)
        Kivetit = new TPblokkkivetitForm(this);
    Kivetit->SetSource(BizSource, 1);
    Kivetit->Run();
}

void TTermekenkentBlokkokForm::ActLNyomtExecute() {
    if (!HasRows())
        return;
    // Works on a copy of the caller's lines, so printing twice does not add the name line twice.
    QStringList lines = CallerDescription;
    lines << (m_productMode ? Msg::rsTermekNeve.text()
                            : GetComponentFormTextOr(QStringLiteral("msgUgyfelNeve"), this,
                                                     QStringLiteral("Ügyfél neve:"))) +
                 QLatin1Char(' ') + RowName;
    ListPrintRequest r;
    r.owner = this;
    r.dataOwner = this;
    // The request carries the dataset as owner plus object name, so the name given to BizQuery in
    // the constructor has to match what is sent here.
    r.dataSetName = BizQuery->objectName();
    r.caption = windowTitle();
    r.filterDescription = lines;
    r.filtered = true;
    r.layoutFile = ResolveIniFileForLanguage(QStringLiteral("\\pblokklek.ini"));
    r.registryKey = QStringLiteral("Nyomtatás\\Pénztárgépes blokk lekérdezés");
    r.helpPage = QStringLiteral("lapok_termekenkentieladasok.htm");
    PrintList(r);
}

void TTermekenkentBlokkokForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
}

} // namespace cv
