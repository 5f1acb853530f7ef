// SPDX-License-Identifier: LicenseRef-Corvantis
#include "receipts/list/TpblokklekerdezForm.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/ListPrintRequest.h"
#include "common/ListWindowHelpers.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/NotificationHub.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowFit.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "receipts/ReceiptWindowTexts.h"
#include "receipts/list/TPblokkkivetitForm.h"
#include "receipts/list/TPblokkszuresform.h"
#include "receipts/save/ReceiptVoiding.h"
#include "stock/StockWindowHelpers.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// Lists the till receipts in a paged grid and starts the work on them: filtering, viewing,
// voiding, invoicing and printing. The filter dialog's Criteria is the window's only copy of the
// filter, and RunQuery turns it, with the order in FRendezes, into rows, description, totals,
// caption and enabled actions. InitList resets the criteria and closes the query, so the next show
// runs it. Sorting, a new filter, a voided receipt, a finished invoice and a receipt saved
// elsewhere all lead back to RunQuery.
const QString kLayoutKey = QStringLiteral("Pénztárgépes nyugták");

DbConnection& company() {
    return DataModule().CompanyConnection();
}

} // namespace

// One entry shared by all list windows, returned by reference so that other code can assign it. It
// stays empty until then, and calling an empty std::function throws, so callers test it first. Its
// arguments are the receipt numbers and a function to run afterwards.
std::function<void(const QList<int>&, std::function<void()>)>& TpblokklekerdezForm::InvoiceFromReceipts() {
    static std::function<void(const QList<int>&, std::function<void()>)> entry;
    return entry;
}

// Builds and connects everything but opens no query; that waits for showEvent. Menu, toolbar and
// grid come out of StockListFrame, so whatever uses them has to follow that call.
TpblokklekerdezForm::TpblokklekerdezForm(QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("pblokklekerdezForm"));
    setWindowTitle(QStringLiteral("Pénztárgépes nyugták listája"));
    DeclareTextKind(this, TextKind::Caption);
    PblokkQuery = new SqlDataSet(QStringLiteral("PblokkQuery"), &company(), this);
    // Only a few columns are declared as fields below, while the grid, the receipt view and
    // updateActions also read others, such as CelSzoveg, kasszanev and Szamlaszam.
    PblokkQuery->setKeepAllColumns(true);
    // With pages of 100 the rows read so far can't give the sums or the count, so RunQuery gets
    // those from ReadTotals. The key uses the alias b from the statement in ReceiptListQuery::Sql,
    // and the two must agree.
    PblokkQuery->setPaged(100, QStringLiteral("b.sorszam"));
    // The columns carry their titles (TitleReceiptColumns); the fields keep their names.
    PblokkQuery->addField(QStringLiteral("Sorszam"), FieldType::Integer);
    PblokkQuery->addField(QStringLiteral("Datum"), FieldType::DateTime);
    PblokkQuery->addField(QStringLiteral("Netto"), FieldType::Float);
    PblokkQuery->addField(QStringLiteral("Brutto"), FieldType::Float);
    // Hidden, but still needed: the text column, the row colours and the void action depend on it.
    PblokkQuery->addField(QStringLiteral("Rontott"), FieldType::Integer).visible = false;
    PblokkQuery->addCalcField(QStringLiteral("RontottSzoveg"), FieldType::String, 10);
    PblokkQuery->onCalcFields = [](DataSet& ds) {
        ds.fieldByName(QStringLiteral("RontottSzoveg"))
            .setValue(ds.fieldByName(QStringLiteral("Rontott")).asInteger() ? Msg::rsRontott.text()
                                                                            : QString());
    };
    PblokkDS = new DataSource(QStringLiteral("PblokkDS"), this);
    PblokkDS->setDataSet(PblokkQuery);
    // The warehouse, till, cashier and remark of a receipt are in its view. The customer's column
    // widens to the names the list shows (FitCustomerColumn).
    QVBoxLayout* layout =
        StockListFrame(this, PblokkDS, QStringLiteral("wwDBGrid1"),
                       {{QStringLiteral("Sorszam"), 7, QStringLiteral("Sorszám")},
                        {QStringLiteral("Datum"), 18, QStringLiteral("Dátum")},
                        {QStringLiteral("Netto"), 10, QStringLiteral("Nettó")},
                        {QStringLiteral("Brutto"), 10, QStringLiteral("Bruttó")},
                        {QStringLiteral("CelSzoveg"), 18, QStringLiteral("Vevő")},
                        {QStringLiteral("Szamlaszam"), 12, QStringLiteral("Számlaszám")},
                        {QStringLiteral("fizmodszoveg"), 11, QStringLiteral("Fizetési mód")},
                        {QStringLiteral("RontottSzoveg"), 8, QStringLiteral("Rontott?")}},
                       MainMenu, ToolBar1, wwDBGrid1);
    // Whole rows have to be selected, because ChosenReceipts asks for selectedRows, which reports
    // only rows selected in every column. The extended mode lets several receipts go into one
    // invoice.
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwDBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The colours are looked up at each call, so those read later in showEvent take effect without
    // setting the style again.
    wwDBGrid1->gridModel()->setRowStyle(
        [this](const DataSet& ds, int row) { return m_voided.of(ds, row, QStringLiteral("Rontott")); });
    AddNetGrossTotals(this, layout, NettoOsszesen, BruttoOsszesen);

    ActSzures = ListAction(this, "ActSzures", QStringLiteral("&Szűrés"), QStringLiteral("F4"));
    TeljesLista = ListAction(this, "TeljesLista", QStringLiteral("&Teljes lista"), QStringLiteral("Ctrl+T"));
    ActFrissit = ListAction(this, "ActFrissit", QStringLiteral("&Frissítés"), QStringLiteral("F5"));
    ActMegtekintes = ListAction(this, "ActMegtekintes", QStringLiteral("Nyugta &megtekintése"));
    BizonylatSzamlaz = ListAction(this, "BizonylatSzamlaz", QStringLiteral("&Számla készítése a nyugtákból"));
    ActUjNyugta = ListAction(this, "ActUjNyugta", QStringLiteral("Ú&j nyugta"));
    Rontott = ListAction(this, "Rontott", QStringLiteral("Nyugta &rontása"), QStringLiteral("Ctrl+R"));
    ActNyomt = ListAction(this, "ActNyomt", QStringLiteral("&Lista nyomtatása"), QStringLiteral("Ctrl+P"));
    Ablakbezarasa = ListAction(this, "Ablakbezarasa", QStringLiteral("Bezárás"), QStringLiteral("Esc"));
    ListMenu(MainMenu, "Lista1", QStringLiteral("&Lista"))
        ->addActions({ActSzures, TeljesLista, ActFrissit, ActNyomt, Ablakbezarasa});
    ListMenu(MainMenu, "Nyugta1", QStringLiteral("&Nyugta"))
        ->addActions({ActMegtekintes, ActUjNyugta, Rontott, BizonylatSzamlaz});
    ToolBar1->addActions(
        {TeljesLista, ActSzures, ActFrissit, ActMegtekintes, Rontott, BizonylatSzamlaz, ActNyomt});

    connect(ActSzures, &QAction::triggered, this, [this] { ActSzuresExecute(); });
    connect(TeljesLista, &QAction::triggered, this, [this] { TeljesListaExecute(); });
    connect(ActFrissit, &QAction::triggered, this, [this] { RunQuery(); });
    connect(ActMegtekintes, &QAction::triggered, this, [this] { ActMegtekintesExecute(); });
    connect(BizonylatSzamlaz, &QAction::triggered, this, [this] { BizonylatSzamlazExecute(); });
    connect(Rontott, &QAction::triggered, this, [this] { RontottExecute(); });
    connect(ActUjNyugta, &QAction::triggered, this, [this] {
        if (IMainWindowServices* services = MainWindowServices())
            services->ExecuteAction(QStringLiteral("PenztargepMeghiv"), this);
    });
    connect(Ablakbezarasa, &QAction::triggered, this, [this] { close(); });
    // A double click calls the method directly and not through the action, so the method has to
    // check for itself whether viewing is enabled.
    connect(wwDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { ActMegtekintesExecute(); });
    connect(wwDBGrid1, &DataGrid::titleButtonClick, this,
            [this](const QString& field) { SetOrderBy(field); });
    // Whether a receipt can be voided depends on the current row, so the actions are set again
    // after each move.
    connect(PblokkQuery, &DataSet::afterScroll, this, [this] { updateActions(); });
    // The filter state is passed as a function, so it can be read when it is needed and not as it
    // stood in the constructor.
    ConnectListPrint(
        ActNyomt, this, PblokkQuery, [this] { return FSzurt; }, QStringLiteral("pblokklek.ini"),
        QStringLiteral("Pénztárgépes blokk lekérdezés"));
    // A receipt saved elsewhere shows in an open list.
    Notifications().subscribe<note::DocumentSaved>(this, [this](const note::DocumentSaved& saved) {
        // A closed list can ignore the message, because showEvent runs the query anyway.
        if (saved.kind == QLatin1String("P") && PblokkQuery->isActive())
            RunQuery();
    });
    // Both dialogs live as long as the window, and that is how the filter is kept from one use to
    // the next.
    Szures = new TPblokkszuresform(this);
    Kivetit = new TPblokkkivetitForm(this);
    Kivetit->SetSource(PblokkDS, 0);
    resize(780, 520);
}

TpblokklekerdezForm::~TpblokklekerdezForm() = default;

QString TpblokklekerdezForm::formText(const char* key, const QString& hungarian) const {
    return ReceiptWindowText(this, key, hungarian);
}

// Sets the starting state: today's receipts that aren't invoiced yet. The precisions are loaded
// before the session's decimals are read for the two amount formats.
void TpblokklekerdezForm::InitList() {
    LoadRoundingPrecisions(false, Session().BaseCurrencyCode);
    SetListAmountFormat(*PblokkQuery, QStringLiteral("Netto"), Session().NetDecimals);
    SetListAmountFormat(*PblokkQuery, QStringLiteral("Brutto"), Session().GrossDecimals);
    PblokkQuery->close();
    Szures->Criteria = ReceiptListCriteria{};
    // The same day at both ends covers the whole of today, since the query reads up to the start
    // of the day after.
    Szures->Criteria.from = Szures->Criteria.until = QDate::currentDate();
    Szures->Criteria.notInvoicedOnly = true;
    FSzurt = true;
}

// The order matters: titles are set before the grid is fitted to them, and a stored layout comes
// after the first fit so that its widths aren't overwritten by it.
void TpblokklekerdezForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    TranslateComponent(this);
    TitleReceiptColumns(wwDBGrid1, this,
                        {{QStringLiteral("Sorszam"), QStringLiteral("Sorszám")},
                         {QStringLiteral("Datum"), QStringLiteral("Dátum")},
                         {QStringLiteral("Netto"), QStringLiteral("Nettó")},
                         {QStringLiteral("Brutto"), QStringLiteral("Bruttó")},
                         {QStringLiteral("CelSzoveg"), QStringLiteral("Vevő")},
                         {QStringLiteral("Szamlaszam"), QStringLiteral("Számlaszám")},
                         {QStringLiteral("fizmodszoveg"), QStringLiteral("Fizetési mód")},
                         {QStringLiteral("RontottSzoveg"), QStringLiteral("Rontott?")}});
    FitReceiptGrid(wwDBGrid1, this);
    m_voided = VoidedRowColors::Read();
    m_storedLayout = AblakParamRoutines().ApplyLayout(kLayoutKey, this, wwDBGrid1);
    // A layout stored in a language of shorter titles grows to show the columns of this one.
    if (m_storedLayout)
        FitReceiptGrid(wwDBGrid1, this);
    // RunQuery ends with fitting the customer column, so only a list that is already open needs
    // the separate call. Such a list keeps its rows when shown again.
    if (!PblokkQuery->isActive())
        RunQuery();
    else
        FitCustomerColumn();
}

int TpblokklekerdezForm::CurrentNumber() const {
    return CurrentListKey(*PblokkQuery, QStringLiteral("Sorszam"));
}

// Clicking a title outside these names, such as Szamlaszam, changes nothing. The names must match
// those in ReceiptListQuery::Sql: one added only here would sort by number. The order is always
// ascending, so a second click on the same title doesn't reverse it.
void TpblokklekerdezForm::SetOrderBy(const QString& column) {
    static const QStringList orders{QStringLiteral("Sorszam"),   QStringLiteral("Datum"),
                                    QStringLiteral("Netto"),     QStringLiteral("Brutto"),
                                    QStringLiteral("CelSzoveg"), QStringLiteral("ForrasSzoveg")};
    if (!orders.contains(column))
        return;
    FRendezes = column;
    RunQuery();
}

void TpblokklekerdezForm::RunQuery() {
    WaitCursor wait;
    // The row is noted before the list is reopened, since reopening loses it. If the query is
    // closed, the number remembered earlier stays in use.
    if (PblokkQuery->isActive())
        m_remembered = CurrentNumber();
    ReopenList(*PblokkQuery, [this](QVariantMap& params) {
        return ReceiptListQuery::Sql(Szures->Criteria, FRendezes, params);
    });
    FilterLines = ReceiptListQuery::Description(
        Szures->Criteria, formText("msgCsakSzamlazatlan", QStringLiteral("csak a számlázatlan nyugták")));
    // Taken with the same criteria as the rows but over the whole result: with 250 matches and 100
    // rows read, the caption says 250. Voided receipts are in that count but not in the two sums.
    Totals = ReceiptListQuery::ReadTotals(company(), Szures->Criteria);
    ShowListTotal(NettoOsszesen, Session().NetDecimals, Totals.net);
    ShowListTotal(BruttoOsszesen, Session().GrossDecimals, Totals.gross);
    ShowRememberedRow(*PblokkQuery, QStringLiteral("Sorszam"), m_remembered);
    setWindowTitle(ListCaption(
        formText("msgCapPGepNyugtakListazva", QStringLiteral("Pénztárgépes nyugták - %d tétel listázva")),
        Totals.count, false));
    // Comes after the remembered row is looked up, because the actions depend on the current row.
    updateActions();
    FitCustomerColumn();
}

// A company's full name ("Minta Vevő Kereskedelmi Kft.") is read whole: the customer's column widens
// to the longest name the list shows and the window grows to show the columns, as far as the screen
// lets it. A layout the user stored keeps its widths.
void TpblokklekerdezForm::FitCustomerColumn() {
    const int column = wwDBGrid1->gridModel()->columnOf(QStringLiteral("CelSzoveg"));
    // Leaves the width alone if the user stored a layout, the window isn't visible, or the column
    // is absent or hidden.
    if (m_storedLayout || !isVisible() || column < 0 || wwDBGrid1->isColumnHidden(column))
        return;
    const QAbstractItemModel& model = *wwDBGrid1->model();
    const QFontMetrics metrics(wwDBGrid1->font());
    // The text with the cell's margins on both sides.
    const int margins = 2 * wwDBGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
    // Starting from the present width means the column can only grow: at 120 pixels, a longest
    // name needing 188 widens it to 188, and one needing 90 leaves it at 120.
    int needs = wwDBGrid1->columnWidthPixels(column);
    // Only rows the model holds at this moment are measured, so a longer name on a page read later
    // doesn't count yet.
    for (int row = 0; row < model.rowCount(); ++row)
        needs =
            std::max(needs, metrics.horizontalAdvance(model.index(row, column).data().toString()) + margins);
    if (needs == wwDBGrid1->columnWidthPixels(column))
        return;
    wwDBGrid1->setColumnWidthPixels(column, needs);
    WidenToShowColumns(this, wwDBGrid1, wwDBGrid1->horizontalHeader());
}

// Sets each action from the current row and the user's rights. It runs after every query and every
// move in the list. A new receipt needs only the right, not a row.
void TpblokklekerdezForm::updateActions() {
    const bool rows = PblokkQuery->isActive() && !PblokkQuery->isEmpty();
    ActMegtekintes->setEnabled(rows);
    if (HasListPrinter())
        ActNyomt->setEnabled(rows && ListHasRight(QStringLiteral("PBLOKK_LISTANYOMTATAS")));
    if (!InvoiceFromReceipts())
        MarkUnavailable(BizonylatSzamlaz, QStringLiteral("TSzamlaKeszitesForm"));
    else
        BizonylatSzamlaz->setEnabled(rows && ListHasRight(QStringLiteral("PBLOKK_SZAMLAZAS")));
    ActUjNyugta->setEnabled(ListHasRight(QStringLiteral("PBLOKK_BLOKKKIALLIT")));
    // rows is tested first, so no field is read from a closed or empty list. An invoice number
    // made up of blanks counts as none.
    const bool voided = rows && PblokkQuery->fieldValue(QStringLiteral("Rontott")).toInt() != 0;
    const bool invoiced =
        rows && !PblokkQuery->fieldValue(QStringLiteral("Szamlaszam")).toString().trimmed().isEmpty();
    // Voiding needs all four: a row, not voided yet, not invoiced, and the right to do it.
    Rontott->setEnabled(rows && !voided && !invoiced && ListHasRight(QStringLiteral("PBLOKK_RONTAS")));
}

void TpblokklekerdezForm::RontottExecute() {
    if (!Rontott->isEnabled())
        return;
    // The right is asked for again at the moment of voiding, since the enabled state dates from
    // the last updateActions.
    if (!ListHasRight(QStringLiteral("PBLOKK_RONTAS"))) {
        ShowNoRightMessage();
        return;
    }
    // The list is read again only if the voiding is reported as done. The receipt then counts in
    // the caption but no longer in the sums.
    if (VoidReceiptAsked(CurrentNumber()))
        RunQuery();
}

void TpblokklekerdezForm::ActSzuresExecute() {
    const int result = Szures->Run();
    // After Cancel the criteria are unchanged, so the rows stay as they are. The full list comes
    // back as mrIgnore, which marks the list as unfiltered and turns the full-list action off.
    if (result == mrOk || result == mrIgnore) {
        FSzurt = result == mrOk;
        TeljesLista->setEnabled(FSzurt);
        RunQuery();
    }
}

void TpblokklekerdezForm::TeljesListaExecute() {
    // Writes into the filter dialog's criteria, so the dialog opens without limits next time. The
    // flag is cleared separately because a new criteria object has it set.
    Szures->Criteria = ReceiptListCriteria{};
    Szures->Criteria.notInvoicedOnly = false;
    FSzurt = false;
    TeljesLista->setEnabled(false);
    RunQuery();
}

void TpblokklekerdezForm::ActMegtekintesExecute() {
    if (!ActMegtekintes->isEnabled())
        return;
    if (!ListHasRight(QStringLiteral("PBLOKK_KIVETIT"))) {
        ShowNoRightMessage();
        return;
    }
    // The view gets the list's own data source, so stepping through receipts there also moves the
    // current row here.
    Kivetit->SetSource(PblokkDS, 0);
    Kivetit->Run();
}

// Gives the selected receipts in the order of the grid, or the current one if none is selected.
// The result is empty when there is neither.
QList<int> TpblokklekerdezForm::ChosenReceipts() const {
    QList<int> chosen;
    if (QItemSelectionModel* selection = wwDBGrid1->selectionModel()) {
        // Column 0 is Sorszam, the first column given to StockListFrame, and must stay first for
        // the numbers to be right. A selection may come in any order: rows picked as 5, 2, 9 are
        // sorted to 2, 5, 9.
        QModelIndexList rows = selection->selectedRows(0);
        std::sort(rows.begin(), rows.end());
        for (const QModelIndex& index : rows)
            chosen << wwDBGrid1->model()->data(index, Qt::EditRole).toInt();
    }
    // A value that isn't a number converts to 0, which is no receipt to invoice.
    chosen.removeAll(0);
    if (chosen.isEmpty() && CurrentNumber() > 0)
        chosen << CurrentNumber();
    return chosen;
}

void TpblokklekerdezForm::BizonylatSzamlazExecute() {
    if (!BizonylatSzamlaz->isEnabled() || !InvoiceFromReceipts())
        return;
    const QList<int> receipts = ChosenReceipts();
    if (receipts.isEmpty())
        return;
    // The invoice window's entry refuses voided and invoiced receipts with its sentence.
    // The list shows the receipts as invoiced once the invoice window is gone.
    QPointer<TpblokklekerdezForm> list(this);
    // The callback holds a QPointer because it may run after this window is destroyed, and then it
    // does nothing. With the uninvoiced filter on, receipts invoiced meanwhile drop out of the
    // list when it is read again.
    InvoiceFromReceipts()(receipts, [list] {
        if (list)
            list->RunQuery();
    });
}

void TpblokklekerdezForm::closeEvent(QCloseEvent* event) {
    // Passes the same layout key that showEvent uses, so the two must change together.
    CloseListWindow(this, kLayoutKey, wwDBGrid1, {PblokkQuery});
    QWidget::closeEvent(event);
}

} // namespace cv
