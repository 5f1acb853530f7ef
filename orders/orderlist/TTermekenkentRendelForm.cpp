// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/orderlist/TTermekenkentRendelForm.h"

#include "orders/orderlist/ProductOrderQuery.h"
#include "orders/orderlist/TMegrendelesKivetitForm.h"
#include "orders/orderlist/TTermekenkentRendelSzuresForm.h"
#include "stock/StockWindowHelpers.h"

#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentActions.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"

#include <QAction>
#include <QCloseEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <optional>

namespace cv {

namespace {

// The item rows of one kind; an invoice shows its number alone, an order its identifier and year.
SqlDataSet* itemQuery(QWidget* owner, const char* name, bool invoices = false) {
    // The owner is the Qt parent, so the data set goes when the window goes. It has no SQL yet:
    // RunQuery assigns the text and opens it.
    auto* q = new SqlDataSet(QString::fromLatin1(name), &DataModule().CompanyConnection(), owner);
    q->setKeepAllColumns(true);
    // Paging relies on k.sorszam, so the SQL that RunQuery assigns has to offer the alias k with
    // that column, for the invoices as well as for the two order kinds.
    q->setPaged(100, QStringLiteral("k.sorszam"));
    q->addField(QStringLiteral("TERMEKKOD"), FieldType::String, 30).displayLabel =
        QStringLiteral("Termékkód");
    q->addField(QStringLiteral("ARUMEGNEVEZES"), FieldType::String, 140).displayLabel =
        QStringLiteral("Megnevezés");
    q->addField(QStringLiteral("KOD"), FieldType::Integer).displayLabel = QStringLiteral("Iktatószám");
    Field& identifier = q->addField(QStringLiteral("AZONOSITO"), FieldType::String, 14);
    identifier.displayLabel = invoices ? QStringLiteral("Számlaszám") : QStringLiteral("Azonosító");
    // Hidden, yet it has to stay a field: the display text of AZONOSITO reads it from the same
    // row. An identifier "125 " with the year 2024 shows as "125/2024". The stored value of
    // AZONOSITO keeps its own form, because only the displayed text is composed.
    q->addField(QStringLiteral("EVSZAM"), FieldType::Integer).visible = false;
    // The identifier with its year, as the order list shows it.
    if (!invoices)
        identifier.onGetText = [](const Field& f, const QVariant& v) {
            return v.toString().trimmed() + QLatin1Char('/') +
                   f.dataSet().fieldValue(QStringLiteral("EVSZAM")).toString();
        };
    q->addField(QStringLiteral("KKELT"), FieldType::Date).displayLabel = QStringLiteral("Kelte");
    // One column serves two meanings: the fulfilment date on an invoice row, the delivery deadline
    // on an order row. Only the label differs, so the SQL of the three queries can use the same
    // column names.
    q->addField(QStringLiteral("SZALLITAS"), FieldType::Date).displayLabel =
        invoices ? QStringLiteral("Teljesítés") : QStringLiteral("Szállítási határidő");
    q->addField(QStringLiteral("UGYFEL"), FieldType::String, 200).displayLabel = QStringLiteral("Partner");
    q->addField(QStringLiteral("MENNYISEG"), FieldType::Float).displayLabel = QStringLiteral("Mennyiség");
    q->addField(QStringLiteral("MEE"), FieldType::String, 10).displayLabel = QStringLiteral("Mee.");
    q->addField(QStringLiteral("NETTO"), FieldType::Float).displayLabel = QStringLiteral("Nettó");
    return q;
}

// Builds a read-only grid over one of the three queries. The column list is given here instead of
// being taken from the fields, so a field added in itemQuery appears on screen only when a column
// is added here too.
DataGrid* itemGrid(QWidget* owner, const char* name, DataSource* source, bool invoices = false) {
    auto* g = new DataGrid(QString::fromLatin1(name), owner);
    g->setDataSource(source);
    g->setGridReadOnly(true);
    g->setUseFields(false);
    QList<GridColumn> columns{{QStringLiteral("TERMEKKOD"), 14, Msg::rvTermekkod.text()},
                              {QStringLiteral("ARUMEGNEVEZES"), 36, Msg::rvMegnevezes.text()}};
    // The two kinds differ in the middle columns only: an invoice row leaves out KOD and shows its
    // number, while an order row shows KOD and the identifier with its year. The product columns
    // before and the partner, quantity and value columns after are common.
    if (invoices)
        columns << GridColumn{QStringLiteral("AZONOSITO"), 17, Msg::rvSzamlaszam.text()}
                << GridColumn{QStringLiteral("KKELT"), 13, Msg::rvKelte.text()}
                << GridColumn{QStringLiteral("SZALLITAS"), 15, Msg::rvTeljesites.text()};
    else
        columns << GridColumn{QStringLiteral("KOD"), 16, Msg::rvIktatoszam.text()}
                << GridColumn{QStringLiteral("AZONOSITO"), 16, Msg::rvAzonosito.text()}
                << GridColumn{QStringLiteral("KKELT"), 13, Msg::rvKelte.text()}
                << GridColumn{QStringLiteral("SZALLITAS"), 16,
                              OrderListText("msgGDLSzallHatIdo", QStringLiteral("Szállítási határidő"))};
    columns << GridColumn{QStringLiteral("UGYFEL"), 36,
                          OrderListText("msgPartner", QStringLiteral("Partner"))}
            << GridColumn{QStringLiteral("MENNYISEG"), 10, Msg::rvMennyiseg.text()}
            << GridColumn{QStringLiteral("MEE"), 6, Msg::rvMee.text()}
            << GridColumn{QStringLiteral("NETTO"), 12, Msg::rvNetto.text()};
    g->setColumns(columns);
    return g;
}

} // namespace

// Builds from the data outwards: queries, then the data sources on them, then the grids on the
// sources, then the pages. No query is opened here; the first rows are read when the window is
// shown.
TTermekenkentRendelForm::TTermekenkentRendelForm(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("TermekenkentRendelForm"));
    setWindowTitle(QStringLiteral("Termékenkénti megrendelések és visszaigazolások"));
    DeclareTextKind(this, TextKind::Caption);
    TermekenkentVisszaigQuery = itemQuery(this, "TermekenkentVisszaigQuery");
    TermekenkentMegrendelQuery = itemQuery(this, "TermekenkentMegrendelQuery");
    TermekenkentSzamlaQuery = itemQuery(this, "TermekenkentSzamlaQuery", true);
    VisszaigDS = new DataSource(QStringLiteral("VisszaigDS"), this);
    VisszaigDS->setDataSet(TermekenkentVisszaigQuery);
    MegrendelDS = new DataSource(QStringLiteral("MegrendelDS"), this);
    MegrendelDS->setDataSet(TermekenkentMegrendelQuery);
    SzamlaDS = new DataSource(QStringLiteral("SzamlaDS"), this);
    SzamlaDS->setDataSet(TermekenkentSzamlaQuery);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    layout->addWidget(ToolBar1);
    Lapok = new QTabWidget(this);
    Lapok->setObjectName(QStringLiteral("Lapok"));
    VisszaigGrid = itemGrid(this, "VisszaigGrid", VisszaigDS);
    MegrendelGrid = itemGrid(this, "MegrendelGrid", MegrendelDS);
    SzamlaGrid = itemGrid(this, "SzamlaGrid", SzamlaDS, true);
    // Wraps a grid in a named page of Lapok. The layout makes the page the grid's parent, although
    // the grid was created with the window as its owner.
    const auto page = [this](const char* name, const QString& caption, DataGrid* grid) {
        auto* p = new QWidget(Lapok);
        p->setObjectName(QString::fromLatin1(name));
        DeclareTextKind(p, TextKind::Caption);
        auto* l = new QVBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(grid);
        Lapok->addTab(p, caption);
    };
    // The order of these three calls fixes the page indexes 0, 1 and 2, which RunQuery,
    // PrepareForProduct and ActKivetitExecute use as plain numbers. A page inserted between them
    // would have to be followed there.
    page("VisszaigLap", QStringLiteral("Visszaigazolások"), VisszaigGrid);
    page("MegrendelLap", QStringLiteral("Szállítói megrendelések"), MegrendelGrid);
    page("SzamlaLap", QStringLiteral("Számlák"), SzamlaGrid);
    layout->addWidget(Lapok, 1);
    ActTeljesLista =
        StockAction(this, "ActTeljesLista", QStringLiteral("&Teljes lista"), QStringLiteral("Ctrl+T"));
    ActSzures = StockAction(this, "ActSzures", QStringLiteral("&Szűrés"), QStringLiteral("F4"));
    ActFrissit = StockAction(this, "ActFrissit", QStringLiteral("&Frissítés"), QStringLiteral("F5"));
    ActKivetit = StockAction(this, "ActKivetit", QStringLiteral("Megtekintés"));
    ActBezar = StockAction(this, "ActBezar", QStringLiteral("Be&zárás"), QStringLiteral("Esc"));
    ToolBar1->addActions({ActTeljesLista, ActSzures, ActFrissit, ActKivetit, ActBezar});
    connect(ActSzures, &QAction::triggered, this, [this] { ActSzuresExecute(); });
    connect(ActTeljesLista, &QAction::triggered, this, [this] {
        // The criteria are cleared before the query runs, because RunQuery builds its SQL from
        // them; Filtered only drives the title and the state of this action.
        Szures->ResetCriteria();
        Filtered = false;
        RunQuery();
    });
    connect(ActFrissit, &QAction::triggered, this, [this] { RunQuery(); });
    connect(ActKivetit, &QAction::triggered, this, [this] { ActKivetitExecute(); });
    connect(ActBezar, &QAction::triggered, this, [this] { close(); });
    // A double click takes the same path as the toolbar action, and ActKivetitExecute finds the
    // row from the current page, so the handler need not know which grid was clicked.
    for (DataGrid* g : {VisszaigGrid, MegrendelGrid, SzamlaGrid})
        connect(g, &QAbstractItemView::doubleClicked, this, [this] { ActKivetitExecute(); });
    Szures = new TTermekenkentRendelSzuresForm(this);
    Kivetit = new TMegrendelesKivetitForm(this);
    resize(1000, 600);
}

// Loading comes first: ResetCriteria keeps the group lists it finds in the criteria and clears
// their ticks, so the window starts with fresh groups and none of them chosen.
void TTermekenkentRendelForm::InitList() {
    Szures->LoadGroups();
    Szures->ResetCriteria();
    Filtered = false;
}

// Sets criteria and page only; the rows are read by showEvent, so this has to be called before the
// window is shown. InitList first removes what an earlier use left in the criteria.
void TTermekenkentRendelForm::PrepareForProduct(int product, bool supplierOrders) {
    InitList();
    ProductOrderCriteria& c = Szures->Criteria;
    c.ProductKod = product;
    // The key counts as a product picked from the browser, not as typed text; the text criteria
    // stay as ResetCriteria left them.
    c.ProductChosen = true;
    c.IncludeConfirmations = !supplierOrders;
    c.IncludeSupplierOrders = supplierOrders;
    c.IncludeInvoices = false;
    Filtered = true;
    // Matches the page to the one kind included above, so RunQuery then hides the other two pages
    // and leaves this one current.
    Lapok->setCurrentIndex(supplierOrders ? 1 : 0);
}

// Rereads the lists from the filter's current criteria. Filter, full list, refresh and showing the
// window all end here, so the title and the state of ActTeljesLista are brought up to date in one
// place.
void TTermekenkentRendelForm::RunQuery() {
    WaitCursor wait;
    const ProductOrderCriteria& c = Szures->Criteria;
    const struct {
        SqlDataSet* query;
        std::optional<OrderListMode> mode; // none: the invoices
        bool shown;
        int page;
    } lists[] = {{TermekenkentVisszaigQuery, OrderListMode::Confirmations, c.IncludeConfirmations, 0},
                 {TermekenkentMegrendelQuery, OrderListMode::SupplierOrders, c.IncludeSupplierOrders, 1},
                 {TermekenkentSzamlaQuery, std::nullopt, c.IncludeInvoices, 2}};
    for (const auto& l : lists) {
        // Closed before the check below, so a kind that is switched off keeps no old rows behind
        // its hidden page. Hiding a tab does not renumber the others: the invoices stay at index 2
        // even when page 1 is hidden.
        l.query->close();
        Lapok->setTabVisible(l.page, l.shown);
        if (!l.shown)
            continue;
        // A new map for each list, since the SQL builder fills in the parameters its own text
        // needs. clearParams below removes those of the previous run, which may have had other
        // criteria.
        QVariantMap params;
        l.query->sql =
            l.mode ? ProductOrderQuery::Sql(*l.mode, c, params) : ProductOrderQuery::InvoiceSql(c, params);
        l.query->clearParams();
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            l.query->setParam(it.key(), it.value());
        l.query->open();
    }
    setWindowTitle(GetComponentFormTextOr(QStringLiteral("msgCapTermekenkentRendel"), this,
                                          QStringLiteral("Termékenkénti megrendelések és visszaigazolások")) +
                   (Filtered ? QLatin1Char(' ') + Msg::rsSzurtLista.text() : QString()));
    ActTeljesLista->setEnabled(Filtered);
}

// OK has already stored the criteria when Run returns, so only the flag is left to set. Any result
// other than 1 or the full list, such as Cancel's 2 or the 0 of Esc, leaves the criteria, the flag
// and the rows as they were.
void TTermekenkentRendelForm::ActSzuresExecute() {
    const int result = Szures->Run();
    if (result == TTermekenkentRendelSzuresForm::kFullListResult) {
        Szures->ResetCriteria();
        Filtered = false;
    } else if (result == 1) {
        // OK marks the list as filtered even when the criteria were left at their defaults.
        Filtered = true;
    } else {
        return;
    }
    RunQuery();
}

void TTermekenkentRendelForm::ActKivetitExecute() {
    if (Lapok->currentIndex() == 2) {
        showInvoice();
        return;
    }
    // Index 2 was handled above, so what is not page 0 is treated as the supplier orders.
    const bool confirmations = Lapok->currentIndex() == 0;
    SqlDataSet* q = confirmations ? TermekenkentVisszaigQuery : TermekenkentMegrendelQuery;
    if (!q->isActive() || q->isEmpty())
        return;
    if (!StockHasRight(confirmations ? QStringLiteral("VISSZAIGAZOLAS_KIVETIT")
                                     : QStringLiteral("MEGRENDELES_KIVETIT")))
        return;
    // The order view gets the list's own data set, not a copy, and so works on its current row.
    // The two mode flags are set as opposites, and all three values have to be in place before
    // Run.
    Kivetit->FejlecDS = q;
    Kivetit->ConfirmationMode = confirmations;
    Kivetit->SupplierOrderMode = !confirmations;
    Kivetit->Run();
}

// The invoice of the current row in the invoice view, through the invoice lists' document actions.
void TTermekenkentRendelForm::showInvoice() {
    SqlDataSet* q = TermekenkentSzamlaQuery;
    // Leaves without a message when there is no current row or when the document actions do not
    // offer the view for outgoing invoices; a missing right, checked next, is told to the user.
    if (!q->isActive() || q->isEmpty() ||
        !DocumentActions().Offers(DocumentKind::OutgoingInvoice, DocumentAction::View))
        return;
    if (!StockHasRight(QStringLiteral("SZAMLA_KIVETIT"))) {
        ShowNoRightMessage();
        return;
    }
    DocumentRow row;
    row.kind = DocumentKind::OutgoingInvoice;
    row.number = q->fieldValue(QStringLiteral("AZONOSITO")).toString().trimmed();
    // itemQuery declares no field for UGYFELKOD, so this value depends on the invoice SQL
    // selecting the column and on the data set keeping undeclared columns.
    row.customer = q->fieldValue(QStringLiteral("UGYFELKOD")).toInt();
    DocumentActionContext context;
    context.owner = this;
    context.customerCode = row.customer;
    DocumentActions().Run(DocumentAction::View, row, context);
}

// The query runs on each show, which is what lets PrepareForProduct merely set criteria. It
// follows the translation so that the title composed in RunQuery, with its mark for a filtered
// list, is the one that stays.
void TTermekenkentRendelForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    TranslateComponent(this);
    RunQuery();
}

// Closing releases the rows but does not touch the criteria or Filtered; showing the same window
// again reads the lists with them. The main window services may be absent, in which case there is
// no busy state to end.
void TTermekenkentRendelForm::closeEvent(QCloseEvent* event) {
    TermekenkentVisszaigQuery->close();
    TermekenkentMegrendelQuery->close();
    TermekenkentSzamlaQuery->close();
    if (IMainWindowServices* services = MainWindowServices())
        services->SetBusy(false);
    QWidget::closeEvent(event);
}

} // namespace cv
