// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/productfee/TfrmKTKimutatas.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/DisplayFormat.h"
#include "common/ListPrintRequest.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "core/datamodule/KerekitRounding.h"
#include "core/datamodule/TCegesDM.h"
#include "reports/ReportLinks.h"
#include "reports/common/ReportWindowParts.h"
#include "reports/drilldown/TTermekenkentSzamlakForm.h"
#include "reports/productfee/TfrmKTKimutatasSzures.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// Shows the product-fee statement as a sortable list with totals, and opens the invoices behind a
// row. The sort controls all end in SetOrderBy(), which stores the field in Rendezes and calls
// RunQuery(). RunQuery() composes the statement from the criteria held by the filter dialog, opens
// the list, and refreshes columns, footer, caption and actions. The drill-down reads the current
// row back from the list and turns it into an invoice selection under the same criteria. One
// column table drives the grid, the sort combo box and the popup menu, so these three stay in
// step.
const ReportListActionNames kNames{"actSzures", "actTeljesLista", "actFrissit",
                                   "actKeres",  "actNyomt",       "actAblakBezarasa"};

} // namespace

// Each entry holds the field of the outer SELECT, the text key, the Hungarian text, the width and
// whether the column can be sorted. A sortable field must also be accepted by IsSortField(), or
// SetOrderBy() would fall back to ktkod. calc_kgdb is calculated for display and is not among the
// sort fields, so it is marked false.
const QList<TfrmKTKimutatas::Column>& TfrmKTKimutatas::columns() {
    static const QList<Column> list{
        {"ktkod", "rvKTKod", "KT-kód", 11, true},
        {"megnevezes", "rvMegnevezes", "Megnevezés", 50, true},
        {"tipus", "rvTipus", "Típus", 5, true},
        {"csktmennyiseg_ho4", "msgGDLMennyiseg_Osszesen", "Mennyiség (Összesen)", 20, true},
        {"visszaigeny", "msgGDLMennyisegVissza", "Mennyiség (Visszaigényelhető)", 30, true},
        {"calc_kgdb", "rvMee", "Mennyiségi egység", 4, false},
        {"csktdijtetel_h", "msgGDLDijtetel_H", "H díjtétel", 12, true},
        {"csktdijtetel_u", "msgGDLDijtetel_U", "Ú díjtétel", 12, true},
        {"csktdijtetel_k", "msgGDLDijtetel_K", "k díjtétel", 12, true},
        {"csktdijtetel_egyeb", "msgGDLDijtetel_Egyeb", "Egyéb díjtétel", 12, true},
        {"fizetendo_dij", "msgGDLFizetendo", "Fizetendő", 10, true}};
    return list;
}

TfrmKTKimutatas::TfrmKTKimutatas(TCegesDM& dm, QWidget* parent)
    : ReportListWindow(dm, dm.qryKTKimutatas, "frmKTKimutatas", parent, kNames) {
    setWindowTitle(QStringLiteral("Környezetvédelmi termékdíj lekérdezés"));
    List().setKeepAllColumns(true);
    const QList<QLabel*> totals =
        AddListTotals(this, frameLayout(),
                      {{"lblMennyisegCim", QStringLiteral("Mennyiség:"), "lblMennyiseg"},
                       {"lblVisszaigenyCim", QStringLiteral("Visszaigényelhető:"), "lblVisszaigeny"},
                       {"lblFizetendoCim", QStringLiteral("Fizetendő:"), "lblFizetendo"}},
                      12);
    // The labels come back in the order of the list above, and the three members below are
    // assigned by that position.
    footerValues = totals;
    lblMennyiseg = totals[0];
    lblVisszaigeny = totals[1];
    lblFizetendo = totals[2];
    actSzamlaLista = ListAction(this, "actSzamlaLista", QStringLiteral("Számlák..."));
    cmbRendezes = new QComboBox(this);
    cmbRendezes->setObjectName(QStringLiteral("cmbRendezes"));
    cmbRendezes->setToolTip(QStringLiteral("Lista rendezettsége"));
    finishBars();
    ToolBar1->addWidget(cmbRendezes);
    QMenu* other = ListMenu(MainMenu1, "mitEgyeb", QStringLiteral("Egyéb"));
    other->addAction(actSzamlaLista);
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("pmGrid"));
    QMenu* order = ListMenu(popup, "mitPopSorrend", QStringLiteral("S&orrend"));
    for (const Column& c : columns()) {
        if (!c.sortable)
            continue;
        // The action is created without a caption, because setColumns() finds it again by the name
        // "actSort" plus the field and gives it the current column title. The two places have to
        // use the same name.
        QAction* a = ListAction(this, ("actSort" + QByteArray(c.field)).constData(), QString());
        a->setCheckable(true);
        order->addAction(a);
        // The field name is copied into the lambda, so the action does not depend on the loop
        // variable.
        connect(a, &QAction::triggered, this,
                [this, field = QString::fromLatin1(c.field)] { SetOrderBy(field); });
    }
    popup->addSeparator();
    popup->addActions({TeljesLista, ActSzures, ActKeres, ActFrissit, ActNyomt, actSzamlaLista});
    ConnectListPopup(wwDBGrid1, popup);
    // The dialog also holds the criteria, so it has to exist before the first ResetFilter() or
    // RunQuery(). As a child of the window it is deleted with it.
    Szures = new TfrmKTKimutatasSzures(this);
    connect(ActNyomt, &QAction::triggered, this, [this] {
        printList(Statement.description, QStringLiteral("\\KTKimutatasLekerd.ini"),
                  QStringLiteral("Nyomtatás\\KTKimutatasLekerd"), QStringLiteral("lapok_ktkimutatas.htm"));
    });
    connect(actSzamlaLista, &QAction::triggered, this, [this] { actSzamlaListaExecute(); });
    // activated is emitted only when the user chooses an entry. setColumns() clears and refills
    // this box, and with a signal for every index change that would start further queries.
    // Choosing the order already in use does nothing.
    connect(cmbRendezes, &QComboBox::activated, this, [this](int index) {
        const QString field = cmbRendezes->itemData(index).toString();
        if (field.compare(Rendezes, Qt::CaseInsensitive) != 0)
            SetOrderBy(field);
    });
    connect(wwDBGrid1, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        // Titles of columns that cannot be sorted, such as calc_kgdb, are ignored. The name is
        // stored in lower case because setColumns() compares Rendezes with the column table
        // case-sensitively.
        if (ProductFeeStatementQuery::IsSortField(field) && field.compare(Rendezes, Qt::CaseInsensitive) != 0)
            SetOrderBy(field.toLower());
    });
    ConnectOpenRow(wwDBGrid1, this, [this] { actSzamlaListaExecute(); });
    // The second function returns false for a text that is not a sort field. For a sort field it
    // returns true even if the list is already in that order, in which case no query is run.
    handleGridKeys([this] { actSzamlaListaExecute(); },
                   [this](const QString& typed) {
                       const QString field = typed.toLower();
                       if (!ProductFeeStatementQuery::IsSortField(field))
                           return false;
                       if (field != Rendezes)
                           SetOrderBy(field);
                       return true;
                   });
    // Fills the headings, the combo box and the sort captions before there is any data.
    setColumns();
}

TfrmKTKimutatas::~TfrmKTKimutatas() = default;

// Four columns take their title from common messages. For the others the Hungarian text of the
// column table is handed over as the default; it is read as UTF-8 because of its accented letters.
QString TfrmKTKimutatas::title(const Column& c) const {
    // The shared list-column texts, then the window's own.
    const QString key = QString::fromLatin1(c.key);
    if (key == QLatin1String("rvKTKod"))
        return Msg::rvKTKod.text();
    if (key == QLatin1String("rvMegnevezes"))
        return Msg::rvMegnevezes.text();
    if (key == QLatin1String("rvTipus"))
        return Msg::rvTipus.text();
    if (key == QLatin1String("rvMee"))
        return Msg::rvMee.text();
    return GetComponentFormTextOr(key, this, QString::fromUtf8(c.hungarian));
}

// Rebuilds everything that shows a column title or the current order, so it is called both after a
// change of order and after a change of language. It only reads Rendezes and runs no query.
void TfrmKTKimutatas::setColumns() {
    QList<GridColumn> grid;
    const QString current = Rendezes;
    cmbRendezes->clear();
    for (const Column& c : columns()) {
        grid << GridColumn{QString::fromLatin1(c.field), c.width, title(c)};
        if (!c.sortable)
            continue;
        cmbRendezes->addItem(title(c), QString::fromLatin1(c.field));
        if (QAction* a = findChild<QAction*>(QStringLiteral("actSort") + QString::fromLatin1(c.field))) {
            a->setText(title(c));
            a->setChecked(current == QLatin1String(c.field));
        }
    }
    wwDBGrid1->setColumns(grid);
    // Clearing the box lost its selection, so it is restored from Rendezes. findData() gives -1
    // for a field without an entry, and this is raised to 0, the first entry.
    cmbRendezes->setCurrentIndex(std::max(0, cmbRendezes->findData(current)));
}

void TfrmKTKimutatas::InitList() {
    ResetFilter();
}

// Puts the criteria back to their defaults: outgoing invoices of both types, all four states, no
// period and no customer. The dialog's controls are not touched; they take over the criteria the
// next time it is shown.
void TfrmKTKimutatas::ResetFilter() {
    Szures->Szuro.Reset();
    SetFiltered(false);
}

// Returns 1, 5 or 2, the only results that Run() lets through.
int TfrmKTKimutatas::runFilter() {
    return Szures->Run();
}

// The new order is shown first and the query follows. A field that is not a sort field becomes
// ktkod, so Rendezes always holds a usable name afterwards.
void TfrmKTKimutatas::SetOrderBy(const QString& field) {
    Rendezes = ProductFeeStatementQuery::IsSortField(field) ? field : QStringLiteral("ktkod");
    setColumns();
    RunQuery();
}

// Collects the values that the list is grouped by, which together identify one row. NULL fields
// become an empty text or 0, matching the coalesce in RowSelection(). With no rows the result is a
// default row, whose empty ktkod tells RunQuery() that there is no position to restore.
KTKimutatasRow TfrmKTKimutatas::CurrentRow() const {
    KTKimutatasRow row;
    if (!HasRows())
        return row;
    const SqlDataSet& l = List();
    row.ktkod = l.fieldValue(QStringLiteral("ktkod")).toString();
    row.megnevezes = l.fieldValue(QStringLiteral("megnevezes")).toString();
    row.tipus = l.fieldValue(QStringLiteral("tipus")).toString();
    row.kgdb = l.fieldValue(QStringLiteral("kgdb")).toInt();
    row.h = l.fieldValue(QStringLiteral("csktdijtetel_h")).toDouble();
    row.u = l.fieldValue(QStringLiteral("csktdijtetel_u")).toDouble();
    row.k = l.fieldValue(QStringLiteral("csktdijtetel_k")).toDouble();
    row.egyeb = l.fieldValue(QStringLiteral("csktdijtetel_egyeb")).toDouble();
    return row;
}

void TfrmKTKimutatas::RunQuery() {
    WaitCursor wait;
    // The position has to be read before the list is opened again, since its rows are replaced
    // then.
    const KTKimutatasRow remembered = CurrentRow();
    const QString unit = ReadCompanySetting(QStringLiteral("SulyMee"), QStringLiteral("kg"));
    // Kept as a member because printing and the drill-down use its description later, and that has
    // to describe the rows on screen.
    Statement = ProductFeeStatementQuery::Compose(Szures->Szuro, Rendezes, unit);
    SqlDataSet& list = List();
    OpenReportList(list, Statement);
    const QString home = Session().BaseCurrencyName;
    // Rates are amounts of money and show the base currency; the quantities below get the same
    // number format without a unit, which has its own column.
    for (const char* rate : {"csktdijtetel_h", "csktdijtetel_u", "csktdijtetel_k", "csktdijtetel_egyeb"})
        if (Field* f = list.findField(QString::fromLatin1(rate)))
            f->displayFormat = QStringLiteral("###,###0.00 ") + home;
    for (const char* quantity : {"csktmennyiseg_ho4", "visszaigeny"})
        if (Field* f = list.findField(QString::fromLatin1(quantity)))
            f->displayFormat = QStringLiteral("###,###0.00");
    // The fee is shown with the net decimals, the same precision to which updateFooter() rounds
    // each row before adding.
    if (Field* f = list.findField(QStringLiteral("fizetendo_dij")))
        f->displayFormat = DecimalDisplayFormat(Session().NetDecimals) + QLatin1Char(' ') + home;
    // The row is looked up by code and name only; the rates are not part of the search.
    if (!remembered.ktkod.isEmpty())
        list.locate(QStringLiteral("ktkod;megnevezes"), {remembered.ktkod, remembered.megnevezes});
    setColumns();
    updateFooter();
    // The caption takes the number of rows and a text that depends on Szurt. If that text is
    // empty, a space would remain at the end, which trimmed() takes off.
    setWindowTitle(
        ListCaption(GetComponentFormTextOr(
                        QStringLiteral("msgCaption"), this,
                        QStringLiteral("Környezetvédelmi termékdíj lekérdezés - %d tétel listázva %s")),
                    list.recordCount(), Szurt)
            .trimmed());
    EnableWithRows({ActKeres, ActNyomt, actSzamlaLista}, HasRows());
    // This comes after EnableWithRows(), which handles the print action by rows alone; printing
    // needs a list printer as well.
    ActNyomt->setEnabled(HasRows() && HasListPrinter());
    TeljesLista->setEnabled(Szurt);
}

// Adds up the rows of the opened list instead of running another query. If one of the three fields
// is missing, the loop does not start and all totals show zero.
void TfrmKTKimutatas::updateFooter() {
    const SqlDataSet& list = List();
    OsszMennyiseg = OsszVisszaigeny = OsszFizetendo = 0;
    const int decimals = Session().NetDecimals;
    const Field* quantity = list.findField(QStringLiteral("csktmennyiseg_ho4"));
    const Field* refundable = list.findField(QStringLiteral("visszaigeny"));
    const Field* fee = list.findField(QStringLiteral("fizetendo_dij"));
    for (int i = 0; quantity && refundable && fee && i < list.recordCount(); ++i) {
        OsszMennyiseg += list.valueAt(i, *quantity).toDouble();
        OsszVisszaigeny += list.valueAt(i, *refundable).toDouble();
        // Each row's fee as it shows, rounded to the net decimals.
        OsszFizetendo += RoundLikeKerekit(decimals, list.valueAt(i, *fee).toDouble());
    }
    lblMennyiseg->setText(FormatFloat(QStringLiteral("###,###0.00"), OsszMennyiseg));
    lblVisszaigeny->setText(FormatFloat(QStringLiteral("###,###0.00"), OsszVisszaigeny));
    lblFizetendo->setText(ReportAmountText(OsszFizetendo, decimals, Session().BaseCurrencyName));
}

// Does nothing on an empty list, since there would be no row to select invoices for.
void TfrmKTKimutatas::actSzamlaListaExecute() {
    if (!HasRows())
        return;
    KeptInvoiceList kept;
    // The invoice window is created at the first use and then kept, so every property below is set
    // again on each call; otherwise values of the previous row would remain.
    if (!Szamlak)
        Szamlak = new TTermekenkentSzamlakForm(m_dm, this);
    const KTKimutatasSzuro& f = Szures->Szuro;
    // The criteria have to be the ones the list was made with, because the row's values are
    // searched for in the same inner query.
    const ReportStatement sel = ProductFeeStatementQuery::RowSelection(f, CurrentRow());
    Szamlak->Mode = f.Bejovo ? DrillDownMode::ProductFeeIncoming : DrillDownMode::ProductFeeOutgoing;
    Szamlak->Incoming = f.Bejovo;
    Szamlak->CustomerMode = false;
    Szamlak->SelectionSql = sel.text();
    Szamlak->SelectionParams = sel.params;
    Szamlak->CallerDescription = Statement.description;
    Szamlak->SortField = QStringLiteral("szamlaszam");
    {
        // The inner block ends the wait cursor before the invoice window is run.
        WaitCursor wait;
        Szamlak->RunSelectionQuery();
    }
    Szamlak->Run();
}

// Setting the order also runs the first query, so the list is filled when the window first
// appears.
void TfrmKTKimutatas::firstShow() {
    SetOrderBy(QStringLiteral("ktkod"));
}

// Only titles and captions change with the language, so the rows are not queried again.
void TfrmKTKimutatas::retranslate() {
    setColumns();
}

} // namespace cv
