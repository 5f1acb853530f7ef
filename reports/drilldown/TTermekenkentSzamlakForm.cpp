// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/drilldown/TTermekenkentSzamlakForm.h"

#include "common/Amounts.h"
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
#include "core/datamodule/TCegesDM.h"
#include "invoicelists/list/TSzamlalekerdform.h"
#include "invoicelists/view/TSzamlakivetitForm.h"
#include "platform/MessageService.h"
#include "reports/common/ReportSql.h"
#include "reports/common/ReportWindowParts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// Lists the outgoing or incoming invoices behind a row of another report, and lets the user view,
// print or re-sort them. A Run...Query method sets Incoming, ExtraColumns and the key, builds a
// statement and passes it to open, which loads the grid, columns, totals and title. Incoming
// decides through List which of the two queries of the data module is used, so it has to be right
// before anything touches the list. Rerun picks the same query method again from Mode and
// Incoming, after a re-sort or after an invoice was viewed. The queries belong to the data module,
// not to the window, and are closed when the window closes.
QString textOf(const DataSet& ds, int row, const char* field) {
    const Field* f = ds.findField(QString::fromLatin1(field));
    return f ? ds.valueAt(row, *f).toString().trimmed() : QString();
}

// A missing column, a null and text that is not a number all count as false; any nonzero number
// counts as true.
bool flagOf(const DataSet& ds, int row, const char* field) {
    const Field* f = ds.findField(QString::fromLatin1(field));
    return f && ds.valueAt(row, *f).toInt() != 0;
}

} // namespace

// Keeps a reference to the data module, which must therefore outlive the window. No query runs
// here; the grid starts without columns and dataset until open supplies them.
TTermekenkentSzamlakForm::TTermekenkentSzamlakForm(TCegesDM& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm) {
    setObjectName(QStringLiteral("TermekenkentSzamlakForm"));
    setWindowTitle(QStringLiteral("Számlák"));
    DeclareTextKind(this, TextKind::Caption);
    resize(760, 420);
    // The two queries are shared through the data module, so a connection that is already set is
    // left alone.
    for (SqlDataSet* q : {&m_dm.SzamlaLekQuery, &m_dm.BejovoSzamlaLekQuery})
        if (!q->connection())
            q->setConnection(&m_dm.ADOConnection1);
    auto* layout = new QVBoxLayout(this);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    layout->addWidget(ToolBar1);
    m_source = new DataSource(QStringLiteral("DataSource1"), this);
    wwDBGrid1 = ListGrid(this, QStringLiteral("wwDBGrid1"), m_source, {});
    layout->addWidget(wwDBGrid1);
    const InvoiceRowColors colors = InvoiceRowColors::Read();
    // The later tests override the earlier ones: voided wins over storno, storno over unpaid. An
    // unpaid invoice with a stornoszam first gets the unpaid colours and then the storno ones; if
    // rontott is set too, it ends in the voided ones. The colours are captured by value because
    // the local variable is gone when the grid paints.
    wwDBGrid1->gridModel()->setRowStyle([this, colors](const DataSet& ds, int row) -> RowColors {
        // A row without an invoice number keeps the default look; otherwise its empty payment date
        // would colour it as unpaid.
        if (textOf(ds, row, "szamlaszam").isEmpty())
            return {};
        RowColors c;
        if (textOf(ds, row, "kifizetes").isEmpty())
            c = {colors.unpaidBack, colors.unpaidText};
        const bool storno = flagOf(ds, row, "storno") || !textOf(ds, row, "stornoszam").isEmpty();
        const bool corrective = flagOf(ds, row, "helyesbito") || !textOf(ds, row, "helyesbitoszam").isEmpty();
        // Corrective invoices share the storno colours on the outgoing list only; an incoming one
        // keeps its unpaid or default colours.
        if (storno || (!Incoming && corrective))
            c = {colors.stornoBack, colors.stornoText};
        if (flagOf(ds, row, "rontott"))
            c = {colors.voidedBack, colors.voidedText};
        return c;
    });
    const QList<QLabel*> totals = AddListTotals(
        this, layout,
        {{"LabelNetto", QStringLiteral("Nettó:"), "NettoOsszesen"},
         {"LabelAfa", QStringLiteral("Áfa:"), "AfaOsszesen"},
         {"LabelBrutto", QStringLiteral("Bruttó:"), "BruttoOsszesen"},
         {"LabelFennmarado", QStringLiteral("Fennmaradó:"), "FennmaradoOsszesen"},
         {"LabelNettoKedvezmeny", QStringLiteral("Nettó kedvezmény:"), "NettoKedvezmenyOsszesen"},
         {"LabelBruttoKedvezmeny", QStringLiteral("Bruttó kedvezmény:"), "BruttoKedvezmenyOsszesen"}},
        12);
    // The labels come back in the order of the list above, so a total added or moved there shifts
    // these indexes.
    NettoOsszesen = totals[0];
    AfaOsszesen = totals[1];
    BruttoOsszesen = totals[2];
    FennmaradoOsszesen = totals[3];
    NettoKedvezmenyOsszesen = totals[4];
    BruttoKedvezmenyOsszesen = totals[5];
    m_footer = totals;
    // The discount captions are looked up by name because open hides them together with their
    // amounts when the further columns are off.
    m_discountCaptions[0] = findChild<QLabel*>(QStringLiteral("LabelNettoKedvezmeny"));
    m_discountCaptions[1] = findChild<QLabel*>(QStringLiteral("LabelBruttoKedvezmeny"));

    Kivetites = ListAction(this, "Kivetites", QStringLiteral("&Kivetítés"));
    Kivetites->setToolTip(QStringLiteral("Számla megtekintése\n<ENTER>"));
    ActUNyomt =
        ListAction(this, "ActUNyomt", QStringLiteral("&Számla nyomtatása"), QStringLiteral("Ctrl+Shift+P"));
    ActLNyomt = ListAction(this, "ActLNyomt", QStringLiteral("&Lista nyomtatása"), QStringLiteral("Ctrl+P"));
    ToolBar1->addAction(Kivetites);
    // The button itself prints the list; its arrow opens the menu that also offers the print of
    // the single invoice.
    auto* printButton = new QToolButton(ToolBar1);
    printButton->setObjectName(QStringLiteral("ToolButton2"));
    printButton->setDefaultAction(ActLNyomt);
    auto* printMenu = new QMenu(printButton);
    printMenu->setObjectName(QStringLiteral("NyomtatasPopup"));
    printMenu->addActions({ActLNyomt, ActUNyomt});
    printButton->setMenu(printMenu);
    printButton->setPopupMode(QToolButton::MenuButtonPopup);
    ToolBar1->addWidget(printButton);
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    popup->addActions({Kivetites, ActLNyomt, ActUNyomt});
    ConnectListPopup(wwDBGrid1, popup);
    connect(Kivetites, &QAction::triggered, this, [this] { KivetitesExecute(); });
    connect(ActUNyomt, &QAction::triggered, this, [this] { ActUNyomtExecute(); });
    connect(ActLNyomt, &QAction::triggered, this, [this] { ActLNyomtExecute(); });
    connect(wwDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { KivetitesExecute(); });
    // Enter opens the current invoice like a double click does. True is returned for a key that
    // was handled here, including a cell copy, and false for the rest.
    wwDBGrid1->onKeyPress = [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            KivetitesExecute();
            return true;
        }
        if (CopyCurrentCell(e, wwDBGrid1))
            return true;
        return false;
    };
    // Sorting is offered on three columns, matched with exact case. The new order comes from
    // running the query again, since the grid may hold only a part of the paged rows.
    connect(wwDBGrid1, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        if (field == QLatin1String("szamlaszam") || field == QLatin1String("kelt") ||
            field == QLatin1String("NEV")) {
            SortField = field;
            Rerun();
        }
    });
    // Both queries are connected because Incoming can change after construction. The handler
    // ignores which one scrolled and looks at the current List.
    for (SqlDataSet* q : {&m_dm.SzamlaLekQuery, &m_dm.BejovoSzamlaLekQuery})
        connect(q, &DataSet::afterScroll, this, [this] { updateActions(); });
}

TTermekenkentSzamlakForm::~TTermekenkentSzamlakForm() = default;

// The one place that maps Incoming to a query. Changing Incoming without running a query makes
// this point to a list that the grid does not show.
SqlDataSet& TTermekenkentSzamlakForm::List() const {
    return Incoming ? m_dm.BejovoSzamlaLekQuery : m_dm.SzamlaLekQuery;
}

bool TTermekenkentSzamlakForm::HasRows() const {
    return List().isActive() && !List().isEmpty();
}

// Builds the columns from scratch on each call, so it can be repeated after the direction, the
// settings or the opened fields change.
void TTermekenkentSzamlakForm::setColumns() {
    const auto t = [this](const char* key, const QString& hungarian) {
        return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
    };
    QList<GridColumn> columns{
        {QStringLiteral("szamlaszam"), 10, Msg::rvSzamlaszam.text()},
        {QStringLiteral("NEV"), 31,
         Incoming ? t("msgGDLSzallitoNeve", QStringLiteral("Szállító neve")) : Msg::rvVevoNev.text()},
        {QStringLiteral("kelt"), 11, Msg::rvSzamlaKelte.text()},
        {QStringLiteral("brutto"), 12, Msg::rvBrutto.text()},
        {QStringLiteral("netto"), 12, Msg::rvNetto.text()},
        {QStringLiteral("CalcAfaertek"), 10, Msg::rvAfa.text()},
        {QStringLiteral("esedekesseg"), 11, Msg::rvEsedekesseg.text()},
        {QStringLiteral("teljesites"), 11, Msg::rvTeljesites.text()},
        {QStringLiteral("kifizetes"), 11, Msg::rvKifizetes.text()},
        {QStringLiteral("FizetesiModSzoveg"), 10, t("msgGDLFizMod", QStringLiteral("Fizetési mód"))},
        {QStringLiteral("CalcFennmarado"), 12, t("msgGDLFennmarado", QStringLiteral("Fennmaradó"))},
        {QStringLiteral("Csoport"), 20, Msg::rvCsoport.text()}};
    // These columns are appended before the further ones are inserted, so they raise the column
    // count that limits the positions below.
    if (FlagTextToBool(ReadCompanySetting(QStringLiteral("Garancialis visszatartas"), QStringLiteral("0"))))
        columns << GridColumn{QStringLiteral("joteljesites"), 10,
                              t("msgGDLJoteljGar", QStringLiteral("Jóteljesítési garancia"))}
                << GridColumn{QStringLiteral("garancialis"), 10,
                              t("msgGDLGarVisszatart", QStringLiteral("Garanciális visszatartás"))}
                << GridColumn{QStringLiteral("garancialis_hatarido"), 18,
                              t("msgGDLGarHatIdo", QStringLiteral("Garanciális időszak vége"))};
    if (ExtraColumns) {
        // Each at its place, or at the end when the grid has fewer columns.
        const struct {
            const char* field;
            int at;
            QString title;
        } extra[] = {{"ugyfeltermekkod", 1, Msg::rvUgyfelKod.text()},
                     {"varos", 3, Msg::rvVaros.text()},
                     {"csoport1", 4, ReportGroupCaption(QStringLiteral("Ugyfel"), 1)},
                     {"csoport2", 5, ReportGroupCaption(QStringLiteral("Ugyfel"), 2)},
                     {"csoport3", 6, ReportGroupCaption(QStringLiteral("Ugyfel"), 3)},
                     {"ugyintezo", 21, Msg::rvUGYFELKAPCSTARTO.text()},
                     {"nettokedvezmeny", 22, Msg::rvNettoKedvezmeny.text()},
                     {"bruttokedvezmeny", 23, Msg::rvBruttoKedvezmeny.text()}};
        // The positions count the columns inserted before, so the entries must stay in ascending
        // order. With the 12 basic columns, the first five inserts make 17; position 21 is then
        // cut to 17, and 22 and 23 to 18 and 19, which puts these three at the end. With the three
        // guarantee columns the cut gives 20, 21 and 22.
        for (const auto& e : extra) {
            const QString field = QString::fromLatin1(e.field);
            const Field* f = List().findField(field);
            // The width comes from the field of the opened list; 12 is used when the field is
            // missing or has no width.
            const GridColumn column{field, f && f->displayWidth > 0 ? f->displayWidth : 12, e.title};
            columns.insert(std::min(e.at, int(columns.size())), column);
        }
    }
    wwDBGrid1->setColumns(columns);
}

// Reads Incoming and Mode, so both must be set before the call. The registry setting is consulted
// only for outgoing lists in the two modes named here.
bool TTermekenkentSzamlakForm::furtherColumns() const {
    return !Incoming && (Mode == DrillDownMode::ProductList || Mode == DrillDownMode::ProductFeeOutgoing) &&
           FlagTextToBool(ReadRegistryString(QStringLiteral("Beállítások\\"),
                                             QStringLiteral("Számlalista további oszlopok"),
                                             QStringLiteral("0")));
}

void TTermekenkentSzamlakForm::open(const InvoiceListStatement& st) {
    WaitCursor wait;
    Statement = st;
    SqlDataSet& list = List();
    // The shared query may still be open with an earlier statement, so it is closed before paging
    // and the new statement are set.
    list.close();
    // Pages of 100 rows need a key to page by, and the alias differs between the two statements:
    // a.kod for incoming, m.szamlaszam for outgoing.
    list.setPaged(100, Incoming ? QStringLiteral("a.kod") : QStringLiteral("m.szamlaszam"));
    OpenReportList(list, st.sql, st.params);
    m_source->setDataSet(&list);
    if (!Incoming)
        m_dm.SzamlaLekQueryds.setDataSet(&list);
    // Has to follow the opening, because the widths of the further columns are taken from the
    // list's fields.
    setColumns();
    // The totals are read by a query of their own and not summed from the grid, whose rows are
    // paged.
    Totals = InvoiceListQuery::ReadTotals(m_dm.ADOConnection1, st, Incoming);
    const QString pattern = Incoming
                                ? GetComponentFormTextOr(QStringLiteral("msgBejovoSzamlakListazva"), this,
                                                         QStringLiteral("Bejövő számlák - %d tétel listázva"))
                                : GetComponentFormTextOr(QStringLiteral("msgSzamlakListazva"), this,
                                                         QStringLiteral("Számlák - %d tétel listázva"));
    // The pattern is copied because replace changes the string in place. With 7 invoices the
    // outgoing title becomes "Számlák - 7 tétel listázva".
    setWindowTitle(QString(pattern).replace(QStringLiteral("%d"), QString::number(Totals.count)));
    ShowListTotal(NettoOsszesen, Session().NetDecimals, Totals.net);
    ShowListTotal(AfaOsszesen, Session().VatDecimals, Totals.vat);
    ShowListTotal(BruttoOsszesen, Session().GrossDecimals, Totals.gross);
    ShowListTotal(FennmaradoOsszesen, Session().GrossDecimals, Totals.remaining);
    // The discount query is spared when the further columns are off; empty totals then reset what
    // an earlier run left, and the labels are hidden below.
    Discounts = ExtraColumns ? InvoiceDrillDownQuery::Discounts(
                                   m_dm.ADOConnection1, st, Session().NetDecimals, Session().GrossDecimals)
                             : InvoiceDiscountTotals{};
    ShowListTotal(NettoKedvezmenyOsszesen, Session().NetDecimals, Discounts.net);
    ShowListTotal(BruttoKedvezmenyOsszesen, Session().GrossDecimals, Discounts.gross);
    for (QLabel* l :
         {NettoKedvezmenyOsszesen, BruttoKedvezmenyOsszesen, m_discountCaptions[0], m_discountCaptions[1]})
        if (l)
            l->setVisible(ExtraColumns);
    SetListAmountFormat(list, QStringLiteral("nettokedvezmeny"), Session().NetDecimals);
    SetListAmountFormat(list, QStringLiteral("bruttokedvezmeny"), Session().GrossDecimals);
    // The first letter picks the decimals: "netto" takes the net ones, "brutto" and
    // "CalcFennmarado" the gross ones.
    for (const char* f : {"netto", "brutto", "CalcFennmarado"})
        SetListAmountFormat(list, QString::fromLatin1(f),
                            f[0] == 'n' ? Session().NetDecimals : Session().GrossDecimals);
    SetListAmountFormat(list, QStringLiteral("CalcAfaertek"), Session().VatDecimals);
    updateActions();
}

// In CustomerMode the turnover criteria are left out even if TurnoverFilter is set, so the
// statement gets only the customer, the sort field and the day.
void TTermekenkentSzamlakForm::RunQuery(int customerCode) {
    Incoming = false;
    ExtraColumns = false;
    m_code = customerCode;
    open(InvoiceDrillDownQuery::Customer(m_dm.ADOConnection1, customerCode, false,
                                         CustomerMode ? nullptr : TurnoverFilter, SortField, ReportToday()));
}

void TTermekenkentSzamlakForm::RunIncomingQuery(int supplierCode) {
    Incoming = true;
    ExtraColumns = false;
    m_code = supplierCode;
    open(InvoiceDrillDownQuery::Customer(m_dm.ADOConnection1, supplierCode, true,
                                         CustomerMode ? nullptr : TurnoverFilter, SortField, ReportToday()));
}

// Incoming and the key are set before furtherColumns and open are called, since both depend on the
// direction. UnitOfMeasure must already hold the unit of the calling row.
void TTermekenkentSzamlakForm::RunProductQuery(int productCode, const QString& itemText) {
    Incoming = false;
    m_code = productCode;
    m_text = itemText;
    ExtraColumns = furtherColumns();
    // Default criteria for a caller without a ProductFilter. A given filter is read again at each
    // Rerun, so it must stay alive while the window is in use.
    const TSzallitoSzuroAdatok none;
    open(InvoiceDrillDownQuery::Product(m_dm.ADOConnection1, productCode, itemText, UnitOfMeasure, false,
                                        ProductFilter ? *ProductFilter : none, SortField, ReportToday(),
                                        ExtraColumns));
}

void TTermekenkentSzamlakForm::RunIncomingProductQuery(int productCode, const QString& itemText) {
    Incoming = true;
    ExtraColumns = false;
    m_code = productCode;
    m_text = itemText;
    const TSzallitoSzuroAdatok none;
    open(InvoiceDrillDownQuery::Product(m_dm.ADOConnection1, productCode, itemText, UnitOfMeasure, true,
                                        ProductFilter ? *ProductFilter : none, SortField, ReportToday(),
                                        false));
}

// Unlike the other query methods this one does not set Incoming; the caller sets it along with
// Mode, SelectionSql and SelectionParams.
void TTermekenkentSzamlakForm::RunSelectionQuery() {
    ExtraColumns = Mode == DrillDownMode::ProductFeeOutgoing && furtherColumns();
    open(InvoiceDrillDownQuery::Selection(m_dm.ADOConnection1, Incoming, SelectionSql, SelectionParams,
                                          SortField, ReportToday(), ExtraColumns));
}

// Relies on the key and text stored by the last run. Modes not named here repeat the query by
// customer or supplier, so a new mode with another kind of query needs its own case.
void TTermekenkentSzamlakForm::Rerun() {
    switch (Mode) {
    case DrillDownMode::ProductList:
        Incoming ? RunIncomingProductQuery(m_code, m_text) : RunProductQuery(m_code, m_text);
        break;
    case DrillDownMode::IntrastatList:
    case DrillDownMode::ProductFeeIncoming:
    case DrillDownMode::ProductFeeOutgoing:
        RunSelectionQuery();
        break;
    default:
        Incoming ? RunIncomingQuery(m_code) : RunQuery(m_code);
        break;
    }
}

// Called after each load, on scrolling and on showing, because the invoice print depends on the
// current row. An outgoing invoice with tipus "2" or "3" disables it, while an incoming one is not
// tested for its kind.
void TTermekenkentSzamlakForm::updateActions() {
    const bool rows = HasRows();
    Kivetites->setEnabled(rows);
    ActLNyomt->setEnabled(rows);
    // Manual invoices are not printed by the program.
    const QString kind = rows ? List().fieldValue(QStringLiteral("tipus")).toString().trimmed() : QString();
    ActUNyomt->setEnabled(rows && (Incoming || (kind != QLatin1String("2") && kind != QLatin1String("3"))));
}

int TTermekenkentSzamlakForm::Run() {
    return modalRunner().runModal(*this);
}

TSzamlalekerdform& TTermekenkentSzamlakForm::viewer() {
    // The invoice list window is built once, as a hidden child, to borrow its view and print. The
    // direction is set at every call, since this window can switch between incoming and outgoing.
    if (!m_viewer) {
        m_viewer = new TSzamlalekerdform(m_dm, this);
        m_viewer->hide();
    }
    m_viewer->SetIncomingMode(Incoming);
    return *m_viewer;
}

void TTermekenkentSzamlakForm::KivetitesExecute() {
    if (!ListHasRight(Incoming ? QStringLiteral("BSZAMLA_KIVETIT") : QStringLiteral("SZAMLA_KIVETIT"))) {
        ShowNoRightMessage();
        return;
    }
    if (!HasRows())
        return;
    // The key is taken before the view opens, because the reload afterwards loses the current row.
    const QString key =
        List().fieldValue(Incoming ? QStringLiteral("kod") : QStringLiteral("szamlaszam")).toString();
    viewer().Kivetit->Run();
    // The view may have changed the invoice (settlement, voiding): the list is read again.
    SortField = QStringLiteral("szamlaszam");
    Rerun();
    // Goes back to the invoice that was viewed. The result is not used, so an invoice that no
    // longer meets the criteria is just not found.
    List().locate(Incoming ? QStringLiteral("kod") : QStringLiteral("szamlaszam"), {key});
}

void TTermekenkentSzamlakForm::ActUNyomtExecute() {
    if (!ListHasRight(Incoming ? QStringLiteral("BSZAMLA_NYOMTATAS") : QStringLiteral("SZAMLA_NYOMTATAS"))) {
        ShowNoRightMessage();
        return;
    }
    // The enabled state is tested again so that a direct call obeys the rule on the invoice kind
    // that updateActions applied.
    if (!HasRows() || !ActUNyomt->isEnabled())
        return;
    // The invoice list's print of the current invoice, with the invoice's own decimals; the window's
    // decimals are put back afterwards.
    const SessionState saved = Session();
    viewer().ActNyomt2Execute();
    Session().UnitPriceDecimals = saved.UnitPriceDecimals;
    Session().QuantityDecimals = saved.QuantityDecimals;
    Session().NetDecimals = saved.NetDecimals;
    Session().VatDecimals = saved.VatDecimals;
    Session().GrossDecimals = saved.GrossDecimals;
    Session().WeightDecimals = saved.WeightDecimals;
}

// Picks the page of the report that opened the window; modes without a page of their own get the
// general invoice list pages.
QString TTermekenkentSzamlakForm::helpPage() const {
    switch (Mode) {
    case DrillDownMode::TurnoverList:
        return Incoming ? QStringLiteral("lapok_szallitoforgalom.htm")
                        : QStringLiteral("lapok_vevoforgalom.htm");
    case DrillDownMode::ProductList:
        return Incoming ? QStringLiteral("lapok_termekenkentivasarlasok.htm")
                        : QStringLiteral("lapok_termekenkentieladasok.htm");
    case DrillDownMode::IntrastatList:
        return QStringLiteral("lapok_intrastat.htm");
    default:
        return Incoming ? QStringLiteral("lapok_szamlabejovlista.htm")
                        : QStringLiteral("lapok_szamlalista.htm");
    }
}

void TTermekenkentSzamlakForm::ActLNyomtExecute() {
    if (!ListHasRight(QStringLiteral("SZAMLA_LISTANYOMTATAS"))) {
        ShowNoRightMessage();
        return;
    }
    if (!HasRows())
        return;
    QStringList lines;
    // The caller's criteria head the print in these three modes only; in the others the name line
    // stands alone.
    if (Mode == DrillDownMode::TurnoverList || Mode == DrillDownMode::ProductList ||
        Mode == DrillDownMode::IntrastatList)
        lines = CallerDescription;
    const QString row = List().fieldValue(QStringLiteral("NEV")).toString();
    // The name line depends on the mode: product lists print CallerName under the product caption,
    // incoming lists the supplier of the current row. Other outgoing lists print a customer, taken
    // from CallerName in InvoiceCustomer mode and from the current row otherwise.
    if (Mode == DrillDownMode::ProductList || Mode == DrillDownMode::ProductOrderList)
        lines << Msg::rsTermekNeve.text() + QLatin1Char(' ') + CallerName;
    else if (Incoming)
        lines << GetComponentFormTextOr(QStringLiteral("msgSzallitoNeve"), this,
                                        QStringLiteral("Szállító neve:")) +
                     QLatin1Char(' ') + row;
    else
        lines << Msg::rsVevoNeve.text() + QLatin1Char(' ') +
                     (Mode == DrillDownMode::InvoiceCustomer ? CallerName : row);
    ListPrintRequest r;
    r.owner = this;
    // The list is a query of the data module, so the module is given as data owner and not this
    // window.
    r.dataOwner = &m_dm;
    r.centralData = true;
    r.dataSetName = List().objectName();
    r.caption = windowTitle();
    r.filterDescription = lines;
    r.filtered = true;
    r.layoutFile = ResolveIniFileForLanguage(Incoming ? QStringLiteral("\\Bszamlalek.ini")
                                                      : QStringLiteral("\\szamlalek.ini"));
    r.registryKey =
        Incoming ? QStringLiteral("Nyomtatás\\Bejövő_Számla") : QStringLiteral("Nyomtatás\\Számla");
    r.helpPage = helpPage();
    List().disableControls();
    // The destructor turns the controls on again when the method ends, also when PrintList throws,
    // so the grid does not stay frozen.
    struct Enable {
        SqlDataSet& l;
        ~Enable() { l.enableControls(); }
    } enable{List()};
    PrintList(r);
}

// The columns are set again after the translation, so their titles are read anew for the shown
// window, even when the list was loaded before.
void TTermekenkentSzamlakForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    setColumns();
    PaintReportFooter(m_footer);
    updateActions();
}

// Closes both queries, whichever was shown, because they live on in the data module and would
// otherwise stay open after the window.
void TTermekenkentSzamlakForm::closeEvent(QCloseEvent* event) {
    m_dm.SzamlaLekQuery.close();
    m_dm.BejovoSzamlaLekQuery.close();
    QDialog::closeEvent(event);
}

} // namespace cv
