// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/itemised/TfrmTetelesBizLekerd.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DisplayFormat.h"
#include "common/DocumentRoutines.h"
#include "common/ListPrintRequest.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "core/datamodule/TCegesDM.h"
#include "reports/common/ReportWindowParts.h"
#include "reports/itemised/TfrmTetelesBizSzures.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// Shows the item rows of the documents in a paged grid with net, VAT and gross totals, and keeps
// the sort controls in step with it. The filter dialog holds the criteria; RunQuery composes one
// statement from them and the sort field and uses it for the rows and the totals, and the print
// takes its description from there. One static column table feeds the grid, the sort box and the
// sort menu, so setColumns can rebuild all three. A new order goes through SetOrderBy, which
// checks the field before it queries. InitList fills the dialog's lists, so it has to run before
// the dialog is shown.
struct Column {
    const char* field;
    const char* hungarian;
    int width;
    bool shown;
};

// The columns in their first order; the titles are the shared list-column texts.
const QList<Column>& columns() {
    // Keep sorszam first and shown: setColumns falls back to index 0 of the sort box. A column
    // that is not shown gets no grid column and no sort box entry, and its menu action is hidden.
    static const QList<Column> list{{"sorszam", "Sorszám", 7, true},
                                    {"bizonylatszam", "Bizonylat száma", 12, true},
                                    {"datum", "Dátum", 10, true},
                                    {"ugyfelkod", "Ügyfélkód", 10, true},
                                    {"ugyfel", "Ügyfél", 30, true},
                                    {"arukod", "Termék sorszáma", 10, false},
                                    {"termekkod", "Termékkód", 11, true},
                                    {"arumegnevezes", "Megnevezés", 30, true},
                                    {"mozgaskod", "Mozgásnem", 1, false},
                                    {"forras", "Forrás", 10, false},
                                    {"cel", "Cél", 10, false},
                                    {"mennyiseg", "Mennyiség", 10, true},
                                    {"mee", "Mennyiségi egység", 4, true},
                                    {"tipus", "Típus", 20, true},
                                    {"reszkod", "Részlegkód", 10, false},
                                    {"resznev", "Részlegszám", 20, true},
                                    {"munkod", "Munkaszámkód", 10, false},
                                    {"munmegnev", "Munkaszám", 20, true},
                                    {"acsop1", "1. csoport", 10, false},
                                    {"acsop2", "2. csoport", 10, false},
                                    {"acsop3", "3. csoport", 10, false},
                                    {"megjegyzes", "Megjegyzés", 20, true},
                                    {"gyariszam", "Gyáriszám", 20, true},
                                    {"egysegar", "Egységár", 12, true},
                                    {"afa", "Áfa", 15, true},
                                    {"netto", "Nettó", 12, true},
                                    {"afaertek", "Áfaérték", 12, true},
                                    {"brutto", "Bruttó", 12, true},
                                    {"rontott", "Rontott", 7, true}};
    return list;
}

// A group column takes its caption by the digit at its end: "acsop2" asks for group 2. The others
// use the key "col_" plus the field, so "netto" looks up "col_netto", with the Hungarian title
// passed along.
QString title(const Column& c) {
    const QString field = QString::fromLatin1(c.field);
    if (field.startsWith(QLatin1String("acsop")))
        return ReportGroupCaption(QStringLiteral("Aru"), field.right(1).toInt());
    return ReportText(QStringLiteral("frmTetelesBizLekerd"), QStringLiteral("col_") + field,
                      QString::fromUtf8(c.hungarian));
}

} // namespace

TfrmTetelesBizLekerd::TfrmTetelesBizLekerd(TCegesDM& dm, QWidget* parent)
    : ReportListWindow(dm, dm.qryTetelesBizLekerd, "frmTetelesBizLekerd", parent) {
    setWindowTitle(QStringLiteral("Bizonylatok tételes lekérdezése"));
    SqlDataSet& list = List();
    list.setKeepAllColumns(true);
    // The data set is the data module's and can still carry the field from an earlier window, so
    // it is added only when absent.
    if (!list.findField(QStringLiteral("tipus")))
        list.addCalcField(QStringLiteral("tipus"), FieldType::String, 100);
    // The type is worked out per row from the movement code, so mozgaskod has to stay in the
    // select list even though its column is hidden; without it the type is empty.
    list.onCalcFields = [](DataSet& ds) {
        const Field* code = ds.findField(QStringLiteral("mozgaskod"));
        ds.fieldByName(QStringLiteral("tipus"))
            .setValue(code ? ItemisedListQuery::TypeText(code->value().toString()) : QString());
    };
    const QList<QLabel*> totals = AddListTotals(this, frameLayout(),
                                                {{"lblNettoCim", QStringLiteral("Nettó:"), "lblNetto"},
                                                 {"lblAfaCim", QStringLiteral("Áfaérték:"), "lblAfa"},
                                                 {"lblBruttoCim", QStringLiteral("Bruttó:"), "lblBrutto"}},
                                                12);
    footerValues = totals;
    // The labels are taken by position, so the order of the three entries above must stay net,
    // VAT, gross.
    lblNetto = totals[0];
    lblAfa = totals[1];
    lblBrutto = totals[2];
    ActNyomt->setText(QStringLiteral("Nyomtatás"));
    cmbRendezes = new QComboBox(this);
    cmbRendezes->setObjectName(QStringLiteral("cmbRendezes"));
    cmbRendezes->setToolTip(QStringLiteral("Lista rendezettsége"));
    QMenu* order = ListMenu(listMenu(), "mitSorrend", QStringLiteral("Sorrend"));
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("pmGrid"));
    for (const Column& c : columns()) {
        // The actions start without a text; setColumns finds them by this name, "actSort" plus the
        // field, to set title, visibility and tick.
        QAction* a = ListAction(this, ("actSort" + QByteArray(c.field)).constData(), QString());
        a->setCheckable(true);
        order->addAction(a);
        connect(a, &QAction::triggered, this,
                [this, field = QString::fromLatin1(c.field)] { SetOrderBy(field); });
    }
    finishBars();
    ToolBar1->addWidget(cmbRendezes);
    popup->addActions({TeljesLista, ActSzures, ActKeres, ActFrissit, ActNyomt});
    popup->addMenu(order);
    ConnectListPopup(wwDBGrid1, popup);
    Szures = new TfrmTetelesBizSzures(this);
    connect(ActNyomt, &QAction::triggered, this, [this] {
        // The description is read when the action fires, so it is that of the latest RunQuery.
        printList(Statement.description, QStringLiteral("\\tetelesbizonylatlekerd.ini"),
                  QStringLiteral("Nyomtatás\\TételesBizonylatLekérd"),
                  QStringLiteral("lapok_bizonylatokteteleslek.htm"));
    });
    // activated comes only from the user's choice, so the index changes made in setColumns do not
    // start another query.
    connect(cmbRendezes, &QComboBox::activated, this, [this](int index) {
        const QString field = cmbRendezes->itemData(index).toString();
        if (field != Rendezes)
            SetOrderBy(field);
    });
    // The field names in the column table are lower case, hence the comparison without case and
    // the lowering before the field is stored.
    connect(wwDBGrid1, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        if (field.compare(Rendezes, Qt::CaseInsensitive) != 0)
            SetOrderBy(field.toLower());
    });
    handleGridKeys([] {},
                   [this](const QString& typed) {
                       const QString field = typed.toLower();
                       if (field != Rendezes)
                           SetOrderBy(field);
                       return true;
                   });
    // Comes last because it needs the sort box and the sort actions created above.
    setColumns();
}

TfrmTetelesBizLekerd::~TfrmTetelesBizLekerd() {
    // The data set is not owned by the window, so the handler set in the constructor is taken off
    // by hand.
    List().onCalcFields = nullptr;
}

// Rebuilds the grid columns, the sort box and the sort actions from the column table and Rendezes.
// It runs no query, so a language change can use it alone.
void TfrmTetelesBizLekerd::setColumns() {
    QList<GridColumn> grid;
    cmbRendezes->clear();
    for (const Column& c : columns()) {
        const QString field = QString::fromLatin1(c.field);
        if (c.shown) {
            grid << GridColumn{field, c.width, title(c)};
            cmbRendezes->addItem(title(c), field);
        }
        if (QAction* a = findChild<QAction*>(QStringLiteral("actSort") + field)) {
            a->setText(title(c));
            a->setVisible(c.shown);
            a->setChecked(field == Rendezes);
        }
    }
    wwDBGrid1->setColumns(grid);
    // findData gives -1 when the sort field is not among the shown columns; the box then stands on
    // its first entry while Rendezes keeps its value.
    cmbRendezes->setCurrentIndex(std::max(0, cmbRendezes->findData(Rendezes)));
}

// The reset comes first, so Prepare loads the product groups into criteria that are already
// cleared.
void TfrmTetelesBizLekerd::InitList() {
    ResetFilter();
    Szures->Prepare();
}

void TfrmTetelesBizLekerd::ResetFilter() {
    Szures->Szuro.Reset();
    SetFiltered(false);
}

int TfrmTetelesBizLekerd::runFilter() {
    return Szures->Run();
}

// Starts from fresh criteria with a proposed date range. A cancel (2) returns false without a
// query; the full list (5) drops the proposed dates as well; OK (1) marks the list as filtered.
bool TfrmTetelesBizLekerd::RunActionFilter() {
    InitList();
    const QDate day = GetDefaultDocumentDate();
    // The range reaches one day past the default date: 31 January proposes 31 January to 1
    // February.
    Szures->Szuro.DatumTol = day;
    Szures->Szuro.DatumIg = day.addDays(1);
    const int result = Szures->Run();
    if (result == 2)
        return false;
    if (result == 5)
        ResetFilter();
    else
        SetFiltered(true);
    // A window not yet visible gets its rows from firstShow, so querying here too would read the
    // list twice.
    if (isVisible())
        RunQuery();
    return true;
}

void TfrmTetelesBizLekerd::SetOrderBy(const QString& field) {
    // "tipus" is calculated in the window, so it is let through beside the query's own sort
    // fields. Any other unknown name becomes sorszam, so Rendezes holds only accepted names.
    Rendezes = ItemisedListQuery::IsSortField(field) || field == QLatin1String("tipus")
                   ? field
                   : QStringLiteral("sorszam");
    setColumns();
    RunQuery();
}

void TfrmTetelesBizLekerd::RunQuery() {
    WaitCursor wait;
    // The item number of the current row is noted before the list closes, to return to it after
    // the reopening; 0 means there was no row.
    const int remembered = HasRows() ? List().fieldValue(QStringLiteral("sorszam")).toInt() : 0;
    // Comes before the formats and the footer, which use the session's decimals.
    LoadRoundingPrecisions(false, Session().BaseCurrencyCode);
    Statement = ItemisedListQuery::Compose(Szures->Szuro, Rendezes);
    SqlDataSet& list = List();
    list.close();
    // Rows are read 100 at a time, keyed by the item number.
    list.setPaged(100, QStringLiteral("m.sorszam"));
    OpenReportList(list, Statement.sql, Statement.params);
    const SessionState& s = Session();
    const QString currency = QLatin1Char(' ') + s.BaseCurrencyName;
    const auto format = [&list](const char* field, const QString& text) {
        // Runs after the opening, when the fields exist; a field missing from the result is
        // skipped.
        if (Field* f = list.findField(QString::fromLatin1(field)))
            f->displayFormat = text;
    };
    format("netto", DecimalDisplayFormat(s.NetDecimals) + currency);
    format("brutto", DecimalDisplayFormat(s.GrossDecimals) + currency);
    format("egysegar", DecimalDisplayFormat(s.UnitPriceDecimals) + currency);
    format("afaertek", DecimalDisplayFormat(s.VatDecimals) + currency);
    format("mennyiseg", DecimalDisplayFormat(s.QuantityDecimals));
    if (remembered)
        list.locate(QStringLiteral("sorszam"), {remembered});
    setColumns();
    // The totals come from the same statement, not from the grid, which may hold only the first
    // pages.
    Totals = ItemisedListQuery::Totals(m_dm.ADOConnection1, Statement);
    lblNetto->setText(ReportAmountText(Totals.net, s.NetDecimals, s.BaseCurrencyName));
    lblAfa->setText(ReportAmountText(Totals.vat, s.VatDecimals, s.BaseCurrencyName));
    lblBrutto->setText(ReportAmountText(Totals.gross, s.GrossDecimals, s.BaseCurrencyName));
    // The caption ends in " %s", so trimming removes the space left when that part is empty.
    setWindowTitle(
        ListCaption(ReportText(objectName(), QStringLiteral("msgTetelesBizLekerdCaption"),
                               QStringLiteral("Bizonylatok tételes lekérdezése - %d tétel listázva %s")),
                    Totals.count, Szurt)
            .trimmed());
    EnableWithRows({ActKeres, ActNyomt}, HasRows());
    // Has to follow the call above, which enables printing by the rows alone; here a list printer
    // is required too.
    ActNyomt->setEnabled(HasRows() && HasListPrinter());
    TeljesLista->setEnabled(Szurt);
}

// Going through SetOrderBy sets the order marks and runs the first query in one step.
void TfrmTetelesBizLekerd::firstShow() {
    SetOrderBy(QStringLiteral("sorszam"));
}

} // namespace cv
