// SPDX-License-Identifier: LicenseRef-Corvantis
#include "deliverynotes/list/TSzallitolevellekerdform.h"

#include "deliverynotes/actions/DeliveryNoteActions.h"
#include "deliverynotes/actions/DifferenceDeliveryNote.h"
#include "deliverynotes/list/TSzallitolevelkivetitform.h"
#include "deliverynotes/list/TSzallitolevelszuresform.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/GridHelpers.h"
#include "common/ListFilters.h"
#include "common/ListPrintRequest.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/TGyorskeresesForm.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "invoicing/save/SaveParams.h"
#include "invoicing/sources/DeliveryNoteSource.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "printing/deliverynote/TDMSzallitoLevelNyomt.h"
#include "products/labels/TAruEtikettForm.h"
#include "stock/StockWindowHelpers.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// Passed to ApplyLayout on showing and to CloseListWindow on closing, so both must get the same
// value. It is a fixed key and not a caption, and is therefore not translated.
const QString kLayoutKey = QStringLiteral("Szállítólevél lekérdezés");

DbConnection& company() {
    return DataModule().CompanyConnection();
}

// The caption is a pointer so that its text is looked up at the moment of use, in the language
// then in force. The column is both the key given to OrderExpression and the name compared with a
// clicked grid field.
struct Order {
    const MessageConstant* caption;
    const char* column;
    const char* action;
};
// An entry's index is also its index in Rendezettseg and in RendezettsegCombo, both filled in this
// order. A new entry appears in the menu, the combo and the title clicks by itself, but its column
// must also be known to OrderExpression, or the list sorts by serial.
const Order kOrders[] = {
    {&Msg::rvSorszam, "SORSZAM", "RendezettsegSorszam"},
    {&Msg::rvAzonosito, "AZONOSITO", "RendezettsegAzonosito"},
    {&Msg::rvDatum, "DATUM", "RendezettsegDatum"},
    {&Msg::rvAtvetel, "ATVET", "RendezettsegAtvet"},
    {&Msg::rvUgyfel, "NEV", "RendezettsegUgyfel"},
    {&Msg::rvNetto, "NETTO", "RendezettsegNetto"},
    {&Msg::rvBrutto, "BRUTTO", "RendezettsegBrutto"},
    {&Msg::rvSzamlaszam, "SZAMLA", "RendezettsegSzamla"},
};
constexpr int kOrderCount = int(sizeof(kOrders) / sizeof(kOrders[0]));

} // namespace

TSzallitolevellekerdform::TSzallitolevellekerdform(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Szallitolevellekerdform"));
    setWindowTitle(QStringLiteral("Szállítólevelek lekérdezése"));
    DeclareTextKind(this, TextKind::Caption);
    // The dataset belongs to the data module and not to this window; the note viewer reads its
    // current row from the same one.
    SzallitoLekQuery = &TCegesDM::Instance().SzallitoLekQuery;
    wwDataSource1 = new DataSource(QStringLiteral("wwDataSource1"), this);
    wwDataSource1->setDataSet(SzallitoLekQuery);
    const QList<GridColumn> columns{{QStringLiteral("sorszam"), 7, QStringLiteral("Sorszám")},
                                    {QStringLiteral("azonosito"), 14, QStringLiteral("Azonosító")},
                                    {QStringLiteral("datum"), 16, QStringLiteral("Dátum")},
                                    {QStringLiteral("atvet"), 16, QStringLiteral("Átvétel")},
                                    {QStringLiteral("nev"), 32, QStringLiteral("Ügyfél")},
                                    {QStringLiteral("netto"), 14, QStringLiteral("Nettó")},
                                    {QStringLiteral("brutto"), 14, QStringLiteral("Bruttó")},
                                    {QStringLiteral("szamla"), 14, QStringLiteral("Számlaszám")},
                                    {QStringLiteral("CalcMegjegyzes"), 30, QStringLiteral("Megjegyzés")}};
    QVBoxLayout* layout = StockListFrame(this, wwDataSource1, QStringLiteral("wwDBGrid1"), columns, MainMenu,
                                         ToolBar1, wwDBGrid1);
    // The lambda reads m_voided each time a row is styled, so the colours that showEvent loads
    // later take effect without setting the style again.
    wwDBGrid1->gridModel()->setRowStyle(
        [this](const DataSet& ds, int row) { return m_voided.of(ds, row, QStringLiteral("rontott")); });
    AddNetGrossTotals(this, layout, NettoOsszesen, BruttoOsszesen);

    TeljesLista = StockAction(this, "TeljesLista", QStringLiteral("&Teljes lista"), QStringLiteral("Ctrl+T"));
    ActSzures = StockAction(this, "ActSzures", QStringLiteral("&Szűrés"), QStringLiteral("F4"));
    ActKeres = StockAction(this, "ActKeres", QStringLiteral("&Keresés"), QStringLiteral("F3"));
    ActFrissit = StockAction(this, "ActFrissit", QStringLiteral("&Frissítés"), QStringLiteral("F5"));
    // The index is captured by value, and the caption is resolved only when the action fires.
    // SetOrderBy compares with the current texts, so a caption fixed here would no longer match
    // after a change of language.
    for (int i = 0; i < kOrderCount; ++i) {
        QAction* a = StockAction(this, kOrders[i].action, kOrders[i].caption->defaultText());
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { SetOrderBy(kOrders[i].caption->text()); });
        Rendezettseg << a;
    }
    ActMegtekintes = StockAction(this, "ActMegtekintes", QStringLiteral("Szállítólevél megtekintése"));
    ActUj = StockAction(this, "ActUj", QStringLiteral("Új szállítólevél"));
    Rontott = StockAction(this, "Rontott", QStringLiteral("Szállítólevél rontása"), QStringLiteral("Ctrl+R"));
    SzallitobolSzamla = StockAction(this, "SzallitobolSzamla", QStringLiteral("Számlázás"));
    SzallitobolSzamlaLista =
        StockAction(this, "SzallitobolSzamlaLista", QStringLiteral("Számlázás a listából"));
    ActNyomt = StockAction(this, "ActNyomt", QStringLiteral("&Lista nyomtatása"), QStringLiteral("Ctrl+P"));
    ActNyomt2 = StockAction(this, "ActNyomt2", QStringLiteral("&Szállítólevél nyomtatása"),
                            QStringLiteral("Shift+Ctrl+P"));
    ActTermekEtikett = StockAction(this, "ActTermekEtikett", QStringLiteral("Termékcímkék"));
    Ablakbezarasa = StockAction(this, "Ablakbezarasa", QStringLiteral("Bezárás"), QStringLiteral("Esc"));
    ListMenu(MainMenu, "Egyeb1", QStringLiteral("Egyéb"))
        ->addActions({ActMegtekintes, ActUj, Rontott, SzallitobolSzamla, SzallitobolSzamlaLista});
    QMenu* list = ListMenu(MainMenu, "Lista1", QStringLiteral("&Lista"));
    list->addActions({ActSzures, TeljesLista, ActKeres, ActFrissit});
    QMenu* print = ListMenu(list, "Nyomtatas1", QStringLiteral("Nyomtatás"));
    print->addActions({ActNyomt, ActNyomt2, ActTermekEtikett});
    list->addAction(Ablakbezarasa);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(ActMegtekintes);
    ListMenu(PopupMenu1, "Sorrend1", QStringLiteral("Sorrend"))->addActions(Rendezettseg);
    PopupMenu1->addActions({TeljesLista, ActSzures, ActKeres, ActFrissit, Rontott, SzallitobolSzamla});
    PopupMenu1->addMenu(print);
    ConnectListPopup(wwDBGrid1, PopupMenu1);
    ToolBar1->addActions(
        {TeljesLista, ActSzures, ActNyomt, ActKeres, ActFrissit, Rontott, SzallitobolSzamla});
    RendezettsegCombo = new QComboBox(this);
    RendezettsegCombo->setObjectName(QStringLiteral("RendezettsegCombo"));
    ToolBar1->addWidget(RendezettsegCombo);

    connect(TeljesLista, &QAction::triggered, this, [this] { TeljesListaExecute(); });
    connect(ActSzures, &QAction::triggered, this, [this] { ActSzuresExecute(); });
    connect(ActFrissit, &QAction::triggered, this, [this] { ActFrissitExecute(); });
    ConnectQuickSearch(ActKeres, wwDataSource1, wwDBGrid1);
    connect(ActMegtekintes, &QAction::triggered, this, [this] { ActMegtekintesExecute(); });
    connect(Rontott, &QAction::triggered, this, [this] { RontottExecute(); });
    connect(SzallitobolSzamla, &QAction::triggered, this, [this] { SzallitobolSzamlaExecute(false); });
    connect(SzallitobolSzamlaLista, &QAction::triggered, this, [this] { SzallitobolSzamlaExecute(true); });
    connect(ActNyomt2, &QAction::triggered, this, [this] { ActNyomt2Execute(); });
    connect(ActTermekEtikett, &QAction::triggered, this, [this] { ActTermekEtikettExecute(); });
    connect(Ablakbezarasa, &QAction::triggered, this, [this] { close(); });
    // New notes are opened by the main window's action; without main window services the command
    // does nothing.
    connect(ActUj, &QAction::triggered, this, [this] {
        if (IMainWindowServices* services = MainWindowServices())
            services->ExecuteAction(QStringLiteral("SzallitolevelMeghiv"), this);
    });
    // activated is emitted only for a choice by the user. SetOrderBy sets the combo's index
    // itself, and with currentIndexChanged that would start a second query.
    connect(RendezettsegCombo, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < kOrderCount)
            SetOrderBy(kOrders[i].caption->text());
    });
    // The grid's field names are in lower case and the table's in upper case, so "nev" has to
    // match "NEV". The remark column has no entry, and clicking its title changes nothing.
    connect(wwDBGrid1, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        for (const Order& o : kOrders)
            if (field.compare(QLatin1String(o.column), Qt::CaseInsensitive) == 0)
                SetOrderBy(o.caption->text());
    });
    // A double click does not pass through the action's enabled state, so ActMegtekintesExecute
    // tests it itself.
    connect(wwDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { ActMegtekintesExecute(); });
    // Whether a note may be voided or invoiced depends on the current row, so the actions are set
    // again on each move.
    connect(SzallitoLekQuery, &DataSet::afterScroll, this, [this] { updateActions(); });
    // The filter state is passed as a function, so it is read when it is needed and not fixed at
    // construction.
    ConnectListPrint(
        ActNyomt, this, SzallitoLekQuery, [this] { return FSzurt; }, QStringLiteral("szallek.ini"),
        QStringLiteral("Szállítólevél lekérdezés"));
    // Szures holds the criteria that ResetFilter and RunQuery use, so it must exist before either
    // is called. As a child of this window it keeps the criteria when the window is closed and
    // shown again.
    Szures = new TSzallitolevelszuresform(this);
    Kivetit = new TSzallitolevelkivetitform(this);
}

TSzallitolevellekerdform::~TSzallitolevellekerdform() = default;

QString TSzallitolevellekerdform::formText(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

void TSzallitolevellekerdform::InitList() {
    // Precisions are loaded before the two amount formats below take the session's decimals.
    LoadRoundingPrecisions(false, Session().BaseCurrencyCode);
    SetListAmountFormat(*SzallitoLekQuery, QStringLiteral("netto"), Session().NetDecimals);
    SetListAmountFormat(*SzallitoLekQuery, QStringLiteral("brutto"), Session().GrossDecimals);
    // No query runs here. The dataset stays closed until showEvent, through InitForm and
    // SetOrderBy, runs the first one.
    SzallitoLekQuery->close();
    ResetFilter();
}

void TSzallitolevellekerdform::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    TranslateComponent(this);
    // Titles and fields are parallel lists matched by index, so a change in one needs the same
    // change in the other. The titles are set after TranslateComponent and at each showing, to
    // follow the current language.
    const QStringList titles{Msg::rvSorszam.text(), Msg::rvAzonosito.text(),  Msg::rvDatum.text(),
                             Msg::rvAtvetel.text(), Msg::rvUgyfel.text(),     Msg::rvNetto.text(),
                             Msg::rvBrutto.text(),  Msg::rvSzamlaszam.text(), Msg::rvMegjegyzes.text()};
    const QStringList fields{
        QStringLiteral("sorszam"), QStringLiteral("azonosito"), QStringLiteral("datum"),
        QStringLiteral("atvet"),   QStringLiteral("nev"),       QStringLiteral("netto"),
        QStringLiteral("brutto"),  QStringLiteral("szamla"),    QStringLiteral("CalcMegjegyzes")};
    for (int i = 0; i < fields.size(); ++i)
        SetGridColumnTitle(wwDBGrid1, fields[i], titles[i]);
    for (int i = 0; i < kOrderCount; ++i)
        Rendezettseg[i]->setText(kOrders[i].caption->text());
    // Read before InitForm runs the query, so the first rows already get their colours.
    m_voided = VoidedRowColors::Read();
    AblakParamRoutines().ApplyLayout(kLayoutKey, this, wwDBGrid1);
    InitForm();
    if (Session().LogEvent)
        Session().LogEvent(13005, 0, QString(), QString());
}

void TSzallitolevellekerdform::InitForm() {
    // Refilled at each showing because the captions depend on the language. The entries must keep
    // the order of kOrders, since the chosen index is used directly on that table.
    RendezettsegCombo->clear();
    for (const Order& o : kOrders)
        RendezettsegCombo->addItem(o.caption->text());
    // If the filter window last gave the full list, the list starts unfiltered; otherwise the
    // earlier criteria stay in force.
    if (Szures->LastFullList)
        ResetFilter();
    // Also runs the query, so the list is filled here and starts in serial order at each showing.
    SetOrderBy(Msg::rvSorszam.text());
    wwDBGrid1->setSelectedField(QStringLiteral("sorszam"));
}

void TSzallitolevellekerdform::SetOrderBy(const QString& caption) {
    // The caption is compared with the current texts of all the entries, which also unchecks the
    // previous choice. A caption that matches none leaves every action unchecked and FRendezes as
    // it was, and the query runs all the same.
    for (int i = 0; i < kOrderCount; ++i) {
        const bool chosen = kOrders[i].caption->text() == caption;
        Rendezettseg[i]->setChecked(chosen);
        if (chosen) {
            FRendezes = QString::fromLatin1(kOrders[i].column);
            RendezettsegCombo->setCurrentIndex(i);
        }
    }
    RunQuery();
}

void TSzallitolevellekerdform::SetFiltered(bool filtered) {
    FSzurt = filtered;
    // The full list can be asked for only while a filter is on.
    TeljesLista->setEnabled(filtered);
}

void TSzallitolevellekerdform::SetBusy(bool busy) {
    // The flag is kept beside the disabled state because closeEvent and SzallitobolSzamlaExecute
    // test it; disabling the widgets alone would not stop a close from code.
    m_busy = busy;
    setEnabled(!busy);
}

void TSzallitolevellekerdform::ResetFilter() {
    // The zero counts only while the dataset is closed; when it is open, RunQuery takes the key
    // from the current row again.
    m_remembered = 0;
    // Default criteria let everything through, voided and invoiced notes included. The query is
    // left to the caller.
    Szures->Criteria = DeliveryNoteCriteria{};
    SetFiltered(false);
}

int TSzallitolevellekerdform::CurrentSerial() const {
    return CurrentListKey(*SzallitoLekQuery, QStringLiteral("sorszam"));
}

void TSzallitolevellekerdform::RunQuery() {
    WaitCursor wait;
    // The key has to be taken before the list is reopened, as the current row is lost then. With a
    // closed dataset m_remembered keeps its value, for example the one RestoreListState set.
    if (SzallitoLekQuery->isActive())
        m_remembered = CurrentSerial();
    // The callback supplies the statement and fills its parameters. FilterLines is cleared first
    // because Sql only adds to it, and the lines of the previous filter would otherwise remain.
    ReopenList(*SzallitoLekQuery, [this](QVariantMap& params) {
        FilterLines.clear();
        return DeliveryNoteListQuery::Sql(Szures->Criteria, FRendezes, params, &FilterLines);
    });
    FinishFilterDescription(FilterLines);
    // A separate aggregate over the same criteria, so the sums and the count hold for the whole
    // list however many rows the dataset has loaded.
    Totals = DeliveryNoteListQuery::ReadTotals(company(), Szures->Criteria);
    ShowListTotal(NettoOsszesen, Session().NetDecimals, Totals.net);
    ShowListTotal(BruttoOsszesen, Session().GrossDecimals, Totals.gross);
    ShowRememberedRow(*SzallitoLekQuery, QStringLiteral("sorszam"), m_remembered);
    // The count includes voided notes, although the two sums leave them out: three notes with one
    // voided show 3 in the caption and the sums of two.
    setWindowTitle(
        ListCaption(formText("msgCapSzallLekerd",
                             QStringLiteral("Szállítólevelek lekérdezése - %d szállítólevél listázva %s")),
                    Totals.count, FSzurt));
    // Called directly so that the actions are also right when the result is empty and there is no
    // row to move to.
    updateActions();
}

void TSzallitolevellekerdform::ActFrissitExecute() {
    RunQuery();
}

void TSzallitolevellekerdform::SaveListState() {
    // There is one saved state, and a second call overwrites the first.
    m_saved = SavedState{true, Szures->Criteria, FSzurt, FRendezes, CurrentSerial()};
}

void TSzallitolevellekerdform::RestoreListState() {
    // Without an earlier SaveListState nothing is changed and no query runs.
    if (!m_saved.valid)
        return;
    Szures->Criteria = m_saved.criteria;
    SetFiltered(m_saved.filtered);
    FRendezes = m_saved.order;
    m_remembered = m_saved.serial;
    // The saved order is a column key while SetOrderBy takes a caption, so the entry is looked up
    // first. That call also runs the query, which is why the criteria and the filter state are
    // restored before it.
    for (int i = 0; i < kOrderCount; ++i)
        if (FRendezes == QLatin1String(kOrders[i].column))
            SetOrderBy(kOrders[i].caption->text());
    // Needed besides m_remembered: if the dataset was open, RunQuery replaced the remembered key
    // with the row that was current just before the restore.
    if (m_saved.serial)
        SzallitoLekQuery->locate(QStringLiteral("sorszam"), {m_saved.serial});
}

void TSzallitolevellekerdform::updateActions() {
    // Guards the field reads below, which make sense only with a current row.
    const bool rows = SzallitoLekQuery->isActive() && !SzallitoLekQuery->isEmpty();
    const bool voided = rows && SzallitoLekQuery->fieldValue(QStringLiteral("rontott")).toInt() != 0;
    const bool invoiced =
        rows && !SzallitoLekQuery->fieldValue(QStringLiteral("szamla")).toString().trimmed().isEmpty();
    ActKeres->setEnabled(rows);
    ActMegtekintes->setEnabled(rows && StockHasRight(QStringLiteral("SZALLITO_KIVETIT")));
    // Without a list printer the state of this action is left alone.
    if (HasListPrinter())
        ActNyomt->setEnabled(rows && StockHasRight(QStringLiteral("SZALLITO_LISTANYOMTATAS")));
    ActNyomt2->setEnabled(rows && StockHasRight(QStringLiteral("SZALLITO_NYOMTATAS")));
    ActTermekEtikett->setEnabled(rows && StockHasRight(QStringLiteral("SZALLITO_LISTANYOMTATAS")));
    // Voiding and invoicing a single note need one that is neither voided nor invoiced.
    Rontott->setEnabled(rows && !voided && !invoiced && StockHasRight(QStringLiteral("SZALLITO_RONTAS")));
    SzallitobolSzamla->setEnabled(rows && !voided && !invoiced &&
                                  StockHasRight(QStringLiteral("SZALLITO_SZAMLAZAS")));
    // Works on the whole list, so the state of the current row does not count, only that there are
    // rows.
    SzallitobolSzamlaLista->setEnabled(rows && StockHasRight(QStringLiteral("SZALLITO_SZAMLAZAS")));
    // The one action here that does not depend on the list: a new note can be started from an
    // empty one.
    ActUj->setEnabled(StockHasRight(QStringLiteral("SZALLITO_KIALLITAS")));
}

void TSzallitolevellekerdform::ActSzuresExecute() {
    const int result = Szures->Run();
    // Any other result, such as a cancelled dialog, leaves the list and its filter state as they
    // were.
    if (result == 1) {
        SetFiltered(true);
        RunQuery();
    } else if (result == TSzallitolevelszuresform::kFullListResult) {
        TeljesListaExecute();
    }
}

void TSzallitolevellekerdform::TeljesListaExecute() {
    ResetFilter();
    RunQuery();
}

void TSzallitolevellekerdform::ActMegtekintesExecute() {
    if (!ActMegtekintes->isEnabled())
        return;
    Kivetit->Run();
}

void TSzallitolevellekerdform::RontottExecute() {
    if (!Rontott->isEnabled())
        return;
    // The right is asked for again at the moment of use, since the enabled state dates from the
    // last updateActions.
    if (!StockHasRight(QStringLiteral("SZALLITO_RONTAS"))) {
        ShowNoRightMessage();
        return;
    }
    VoidDeliveryNoteAsked(CurrentSerial(),
                          SzallitoLekQuery->fieldValue(QStringLiteral("azonosito")).toString());
    // Runs whatever the outcome of the question. RunQuery remembers the serial, so the same note
    // becomes current again if the filter still lets it through.
    RunQuery();
}

void TSzallitolevellekerdform::SzallitobolSzamlaExecute(bool fromList) {
    // Zero stands for no current note; the busy test prevents a second invoice from being started
    // while one is open.
    if (m_busy || CurrentSerial() == 0)
        return;
    if (!StockHasRight(QStringLiteral("SZALLITO_SZAMLAZAS"))) {
        ShowNoRightMessage();
        return;
    }
    // From the list, the serials are read from the server by the current criteria, so notes not
    // loaded into the grid are taken too.
    const QList<int> serials =
        fromList ? DeliveryNoteListQuery::Serials(company(), Szures->Criteria) : QList<int>{CurrentSerial()};
    // The callback can run long after this method has returned, when the window may be gone. The
    // QPointer is then null and the callback does nothing.
    QPointer<TSzallitolevellekerdform> list(this);
    // From here the window can be neither used nor closed. The callback releases it when the
    // invoice is done, or the branch below does so at once if none was opened.
    SetBusy(true);
    DeliveryNoteChoice chosen;
    const bool opened = OpenInvoiceFromDeliveryNotes(serials, fromList, &chosen, [list] {
        if (!list)
            return;
        list->SetBusy(false);
        list->ChosenSerials.clear();
        list->ChosenIdentifiers.clear();
        // Reads the notes again, so those just invoiced show their invoice number or leave a list
        // that hides invoiced notes.
        list->RunQuery();
    });
    if (!opened) {
        SetBusy(false);
        return;
    }
    // The choice is kept while the invoice is open; the callback empties both lists.
    ChosenSerials = chosen.ChosenSerials;
    ChosenIdentifiers = chosen.ChosenIdentifiers;
}

void TSzallitolevellekerdform::ActNyomt2Execute() {
    if (!ActNyomt2->isEnabled())
        return;
    // The print takes the note's own decimals; the session's stay as they are.
    PreviewDeliveryNote(CurrentSerial());
}

void TSzallitolevellekerdform::ActTermekEtikettExecute() {
    if (!ActTermekEtikett->isEnabled())
        return;
    // Taken before the labels are opened, so that the list can be put back on this note
    // afterwards.
    const int current = CurrentSerial();
    // This dataset is local and ends with the method, so it is usable only during the call to
    // OpenProductLabels.
    SqlDataSet labels(QStringLiteral("AruetikettQ"), &company());
    labels.sql = QStringList{DeliveryNoteListQuery::LabelSql()};
    // The labels cover every note that meets the filter and not just the current one. The
    // parameter must be set before open().
    labels.setParam(QStringLiteral("sorszamok"),
                    invoicesave::intArray(DeliveryNoteListQuery::Serials(company(), Szures->Criteria)));
    labels.open();
    OpenProductLabels(&labels);
    SzallitoLekQuery->locate(QStringLiteral("sorszam"), {current});
}

DifferenceDeliveryNoteQueue
TSzallitolevellekerdform::CreateDifferenceDeliveryNote(int noteSerial, const InvoicedQuantities& invoiced) {
    // Uses nothing of the window's state and does not read the list again; a caller that wants to
    // see the new note has to refresh.
    return MakeDifferenceDeliveryNote(noteSerial, invoiced);
}

void TSzallitolevellekerdform::closeEvent(QCloseEvent* event) {
    // The window refuses to close while a delivery note is printing or an invoice opened from here
    // is still in progress. This comes before CloseListWindow, so a refused close leaves the list
    // untouched.
    if (TDMSzallitoLevelNyomt::Instance().Busy || m_busy) {
        event->ignore();
        return;
    }
    CloseListWindow(this, kLayoutKey, wwDBGrid1, {SzallitoLekQuery});
    QWidget::closeEvent(event);
}

} // namespace cv
