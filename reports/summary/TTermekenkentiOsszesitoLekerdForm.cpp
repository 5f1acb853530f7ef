// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/summary/TTermekenkentiOsszesitoLekerdForm.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DisplayFormat.h"
#include "common/ListPrintRequest.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "reports/common/ReportWindowParts.h"
#include "reports/summary/ProductSummaryReport.h"
#include "reports/summary/TTermekenkentiOsszesitoSzuresForm.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// Shows the per-product summary as a sortable list with four value totals and starts its three
// prints. RunQuery is the centre: it builds the session's table from the criteria in Szures, opens
// the list over it in the order held by Rendezes, then refreshes totals, caption and actions. The
// sort menu, the combo, the grid titles and the grid keys all end in SetSortOrder, which stores
// the field and runs the query again. InitList prepares decimals, filter and sort without a query
// and belongs before the first show, because firstShow runs one. closeEvent drops the table.
enum class Format { None, Price, Value, Quantity };

// One grid column: where its data comes from, how its title is found and which number format
// setFormats gives it.
struct Column {
    const char* field;
    // Looked up first for the title; the Hungarian text beside it is the fallback, see setColumns.
    const char* key;
    // Holds UTF-8, so it must be decoded with fromUtf8; the field and the key are read as Latin-1
    // and have to stay plain ASCII.
    const char* hungarian;
    int width;
    Format format;
};

// The order here is the order of the grid's columns. A field name must match the list query's
// column, since setFormats skips a name it can't find and the column then keeps its unformatted
// numbers.
const Column kColumns[] = {{"arukod", "msgGDLArusorszam", "Árusorszám", 10, Format::None},
                           {"termekkod", "msgGDLTermekkod", "Termékkód", 14, Format::None},
                           {"arumegnevezes", "msgGDLArumegnevezes", "Árumegnevezés", 35, Format::None},
                           {"vtsz", "msgGDLVtsz", "VTSZ/SZJ", 10, Format::None},
                           {"mee", "msgGDLMee", "Mennyiségi egység", 5, Format::None},
                           {"bfok", "msgGDLBfok", "BFOK szám", 10, Format::None},
                           {"kfok", "msgGDLKfok", "KFOK szám", 10, Format::None},
                           {"beszerzesiar", "msgGDLBeszerzesiar", "Utolsó beszerzési ár", 10, Format::Price},
                           {"eladasiar", "msgGDLEladasiar", "Eladási ár", 10, Format::Price},
                           {"munkaszam", "msgGDLMunkaszam", "Munkaszám", 15, Format::None},
                           {"reszlegszam", "msgGDLReszlegszam", "Részlegszám", 15, Format::None},
                           {"nyito", "msgGDLNyito", "Nyitó mennyiség", 10, Format::Quantity},
                           {"nyitoertek", "msgGDLNyitoertek", "Nyitó érték", 10, Format::Value},
                           {"novekedes", "msgGDLNovekedes", "Növekedés", 10, Format::Quantity},
                           {"novekedesertek", "msgGDLNovekedesertek", "Növekedés értéke", 10, Format::Value},
                           {"csokkenes", "msgGDLCsokkenes", "Csökkenés", 10, Format::Quantity},
                           {"csokkenesertek", "msgGDLCsokkenesertek", "Csökkenés értéke", 10, Format::Value},
                           {"zaro", "msgGDLZaro", "Záró mennyiség", 10, Format::Quantity},
                           {"zaroertek", "msgGDLZaroertek", "Záró érték", 10, Format::Value}};

// One way to sort the list: the object name of its action, its default caption and the field
// handed to ProductSummaryQuery::ListSql.
struct SortEntry {
    const char* action;
    const char* caption;
    const char* field;
};

// Runs parallel to SortActions and to the items of RendezettsegCombo: index i means the same entry
// in all three, so entries may be added or moved here but not skipped when the actions are made.
// The first entry must stay "arukod", because InitList stores that field and ticks index 0. The
// quantity and value columns have no entry, so their titles don't sort.
const SortEntry kSorts[] = {{"RendezettsegArusorszam", "Árusorszám", "arukod"},
                            {"RendezettsegTermekkod", "Termékkód", "termekkod"},
                            {"RendezettsegArumegnevezes", "Árumegnevezés", "arumegnevezes"},
                            {"RendezettsegVtsz", "VTSZ/SZJ", "vtsz"},
                            {"RendezettsegMee", "Mennyiségi egység", "mee"},
                            {"RendezettsegBfok", "BFOK szám", "bfok"},
                            {"RendezettsegKfok", "KFOK szám", "kfok"},
                            {"RendezettsegBeszerzesiar", "Beszerzési ár", "beszerzesiar"},
                            {"RendezettsegEladasiar", "Eladási ár", "eladasiar"},
                            {"RendezettsegMunkaszam", "Munkaszám", "munkaszam"},
                            {"RendezettsegReszlegszam", "Részlegszám", "reszlegszam"}};

const ReportListActionNames kNames{"ActSzures", "TeljesLista",       "ActFrissit",
                                   "ActKeres",  "ActListaNyomtatas", "ActBezaras"};

// The list reads the session's summary table; the window owns it.
SqlDataSet& newList(TCegesDM& dm) {
    // Made without a parent because it is an argument of the base class constructor, when the
    // window can't yet own anything; the constructor's first statement hands it over.
    return *new SqlDataSet(QStringLiteral("OsszesitoQuery"), &dm.ADOConnection1);
}

} // namespace

// The order of the steps matters: the sort actions must exist before finishBars, the popup and
// setColumns use them, and the filter window before a query can read its criteria.
TTermekenkentiOsszesitoLekerdForm::TTermekenkentiOsszesitoLekerdForm(TCegesDM& dm, QWidget* parent)
    : ReportListWindow(dm, newList(dm), "TermekenkentiOsszesitoLekerdForm", parent, kNames) {
    // From here on Qt deletes the dataset together with the window.
    List().setParent(this);
    setWindowTitle(QStringLiteral("Termékenkénti összesítő lekérdezés"));
    const QList<QLabel*> totals =
        AddListTotals(this, frameLayout(),
                      {{"LabelNyitoErtek", QStringLiteral("Nyitó érték:"), "lblNyitoErtek"},
                       {"LabelNovekedesErtek", QStringLiteral("Növekedés értéke:"), "lblNovekedesErtek"},
                       {"LabelCsokkenesErtek", QStringLiteral("Csökkenés értéke:"), "lblCsokkenesErtek"},
                       {"LabelZaroErtek", QStringLiteral("Záró érték:"), "lblZaroErtek"}},
                      14);
    footerValues = totals;
    // The indexes follow the order of the labels listed in the call above; moving a line there
    // means moving it here.
    lblNyitoErtek = totals[0];
    lblNovekedesErtek = totals[1];
    lblCsokkenesErtek = totals[2];
    lblZaroErtek = totals[3];
    Ablakbezarasa->setText(QStringLiteral("Bezárás"));
    ActTermekenkentNyomtat =
        ListAction(this, "ActTermekenkentNyomtat", QStringLiteral("Termékenkénti összesítő"));
    ActFokszamonkentNyomtat =
        ListAction(this, "ActFokszamonkentNyomtat",
                   QStringLiteral("Főkönyvi összesítő részleg és munkaszám szerint göngyölve"));
    RendezettsegCombo = new QComboBox(this);
    RendezettsegCombo->setObjectName(QStringLiteral("RendezettsegCombo"));
    RendezettsegCombo->setToolTip(QStringLiteral("Lista rendezettsége"));
    RendezettsegCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    QMenu* order = ListMenu(MainMenu1, "Sorrend1", QStringLiteral("Sorrend"));
    for (const SortEntry& e : kSorts) {
        QAction* a = ListAction(this, e.action, QString::fromUtf8(e.caption));
        a->setCheckable(true);
        order->addAction(a);
        SortActions << a;
        // The action's text is read at the click, not captured now, so a caption that has been
        // translated since still finds its entry.
        connect(a, &QAction::triggered, this, [this, a] { SetSortOrder(a->text()); });
    }
    finishBars({ActTermekenkentNyomtat, ActFokszamonkentNyomtat});
    // Added after finishBars, so the combo stands behind whatever the toolbar holds by then.
    ToolBar1->addWidget(RendezettsegCombo);
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    popup->addActions({ActSzures, TeljesLista, ActFrissit, ActKeres});
    popup->addSeparator();
    popup->addActions({ActNyomt, ActTermekenkentNyomtat, ActFokszamonkentNyomtat});
    popup->addSeparator();
    // This is the same menu object as in the main menu, so the tick on the current order shows in
    // both places without extra work.
    popup->addMenu(order);
    ConnectListPopup(wwDBGrid1, popup);

    // Lives as long as the list window, so the criteria in its Szuro survive from one run of the
    // filter to the next.
    Szures = new TTermekenkentiOsszesitoSzuresForm(this);
    connect(ActNyomt, &QAction::triggered, this, [this] { ActListaNyomtatasExecute(); });
    connect(ActTermekenkentNyomtat, &QAction::triggered, this, [this] { ActTermekenkentNyomtatExecute(); });
    connect(ActFokszamonkentNyomtat, &QAction::triggered, this, [this] { ActFokszamonkentNyomtatExecute(); });
    // QComboBox emits activated for a choice of the user but not for clear or setCurrentIndex, so
    // the refill in setColumns doesn't start another query.
    connect(RendezettsegCombo, &QComboBox::activated, this,
            [this](int) { SetSortOrder(RendezettsegCombo->currentText()); });
    // The grid reports a field while SetSortOrder takes a caption, hence the translation. A title
    // without a sort entry, such as "zaroertek", gives an empty caption and is ignored.
    connect(wwDBGrid1, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        const QString caption = captionOfField(field);
        if (!caption.isEmpty())
            SetSortOrder(caption);
    });
    handleGridKeys([] {},
                   [this](const QString& field) {
                       const QString caption = captionOfField(field);
                       if (caption.isEmpty())
                           return false;
                       // Already sorted by this field: the key counts as handled, but the query is
                       // not run again. A click on the title has no such test and does run it.
                       if (field.compare(Rendezes, Qt::CaseInsensitive) != 0)
                           SetSortOrder(caption);
                       return true;
                   });
    // Needs the combo and the sort actions made above, since it fills the one from the other.
    setColumns();
    updateActions();
}

// Defaulted here rather than in the header because deleting m_report needs the full
// ProductSummaryReport type, which the header only declares.
TTermekenkentiOsszesitoLekerdForm::~TTermekenkentiOsszesitoLekerdForm() = default;

// Goes by the field and not by the column title, as the two texts can differ: "beszerzesiar" is
// titled "Utolsó beszerzési ár" in the grid but "Beszerzési ár" among the sorts. Empty means the
// field can't be sorted by.
QString TTermekenkentiOsszesitoLekerdForm::captionOfField(const QString& field) const {
    for (int i = 0; i < int(std::size(kSorts)); ++i)
        if (field.compare(QLatin1String(kSorts[i].field), Qt::CaseInsensitive) == 0)
            return SortActions[i]->text();
    return {};
}

// Gives the current texts in the order of kSorts; each of them is a valid argument for
// SetSortOrder.
QStringList TTermekenkentiOsszesitoLekerdForm::SortCaptions() const {
    QStringList out;
    for (const QAction* a : SortActions)
        out << a->text();
    return out;
}

// Rebuilds the grid's titles and the sort combo from the current texts and selects the item of
// Rendezes. It runs no query, so it also serves a change of language.
void TTermekenkentiOsszesitoLekerdForm::setColumns() {
    QList<GridColumn> grid;
    for (const Column& c : kColumns)
        grid << GridColumn{
            QString::fromLatin1(c.field), c.width,
            GetComponentFormTextOr(QString::fromLatin1(c.key), this, QString::fromUtf8(c.hungarian))};
    wwDBGrid1->setColumns(grid);
    RendezettsegCombo->clear();
    // Stays on the first item if Rendezes matches no entry.
    int current = 0;
    for (int i = 0; i < SortActions.size(); ++i) {
        RendezettsegCombo->addItem(SortActions[i]->text());
        if (Rendezes == QLatin1String(kSorts[i].field))
            current = i;
    }
    RendezettsegCombo->setCurrentIndex(current);
}

// Prepares the window for a company's data; the list itself stays as it is until RunQuery.
void TTermekenkentiOsszesitoLekerdForm::InitList() {
    // Comes before the decimals are copied from the session below, so that the copies are taken
    // after the load.
    LoadDecimalPlaces(false, Session().BaseCurrencyCode);
    Decimals.quantity = Session().QuantityDecimals;
    Decimals.net = Session().NetDecimals;
    Szures->LoadGroups();
    // LoadGroups has already reset the criteria; this call also takes back the window's filtered
    // mark.
    ResetFilter();
    Rendezes = QStringLiteral("arukod");
    // Ticks the first entry directly, because SetSortOrder would run the query.
    for (int i = 0; i < SortActions.size(); ++i)
        SortActions[i]->setChecked(i == 0);
    setColumns();
}

// Clears the criteria and the mark but leaves the rows on screen; they change at the next
// RunQuery.
void TTermekenkentiOsszesitoLekerdForm::ResetFilter() {
    Szures->ResetFilter();
    SetFiltered(false);
}

// Passes on the filter window's result: 1 for new criteria, 5 for the full list, 2 for no change.
int TTermekenkentiOsszesitoLekerdForm::runFilter() {
    return Szures->Run();
}

// Turns the caption into a field, then brings ticks, combo and list into line with it. With the
// caption "Termékkód", for example, Rendezes becomes "termekkod" and the second entry is ticked.
// An unknown caption leaves the field alone, yet the query still runs.
void TTermekenkentiOsszesitoLekerdForm::SetSortOrder(const QString& caption) {
    for (int i = 0; i < SortActions.size(); ++i)
        if (SortActions[i]->text() == caption)
            Rendezes = QString::fromLatin1(kSorts[i].field);
    // Sets every tick anew: the actions are in no exclusive group, so a click toggles just its
    // own, and clicking the current order would otherwise untick it.
    for (int i = 0; i < SortActions.size(); ++i)
        SortActions[i]->setChecked(Rendezes == QLatin1String(kSorts[i].field));
    setColumns();
    RunQuery();
}

// Called after the list has been opened, since it writes to the fields of the open dataset. Prices
// and values carry the base currency's name, quantities stand alone; the unit price takes its
// decimals straight from the session, the other two from Decimals.
void TTermekenkentiOsszesitoLekerdForm::setFormats() {
    const SessionState& s = Session();
    SqlDataSet& list = List();
    for (const Column& c : kColumns) {
        Field* f = list.findField(QString::fromLatin1(c.field));
        if (!f)
            continue;
        switch (c.format) {
        case Format::Price:
            f->displayFormat =
                DecimalDisplayFormat(s.UnitPriceDecimals) + QLatin1Char(' ') + s.BaseCurrencyName;
            break;
        case Format::Value:
            f->displayFormat = DecimalDisplayFormat(Decimals.net) + QLatin1Char(' ') + s.BaseCurrencyName;
            break;
        case Format::Quantity:
            f->displayFormat = DecimalDisplayFormat(Decimals.quantity);
            break;
        case Format::None:
            break;
        }
    }
}

// Rebuilds the summary table from the criteria and shows it, returning to the row the user was on
// where it still exists.
void TTermekenkentiOsszesitoLekerdForm::RunQuery() {
    WaitCursor wait;
    SqlDataSet& list = List();
    const bool had = HasRows();
    // Read before the close below, which takes the current row away. Product, job number and
    // department together identify a line, as one product can have several.
    const QVariantList remembered = had ? QVariantList{list.fieldValue(QStringLiteral("arukod")),
                                                       list.fieldValue(QStringLiteral("munkaszamkod")),
                                                       list.fieldValue(QStringLiteral("reszlegszamkod"))}
                                        : QVariantList{};
    list.close();
    DbConnection& db = m_dm.ADOConnection1;
    try {
        // Must come first: the list and the totals on the next lines both read what this step
        // builds. The description it returns goes to the prints and decides below whether the list
        // counts as filtered.
        SzuresLeiras = ProductSummaryQuery::Build(db, Szures->Szuro, Decimals);
        OpenReportList(list, {ProductSummaryQuery::ListSql(Rendezes)}, {});
        Totals = ProductSummaryQuery::Totals(db, Decimals.net);
    } catch (...) {
        // The list is already closed at this point, so the old sums and the enabled prints would
        // describe rows that are gone. The error then goes on to the caller.
        Totals = {};
        updateActions();
        throw;
    }
    setFormats();
    if (had)
        list.locate(QStringLiteral("arukod;munkaszamkod;reszlegszamkod"), remembered);
    const QString currency = Session().BaseCurrencyName;
    lblNyitoErtek->setText(ReportAmountText(Totals.opening, Decimals.net, currency));
    lblNovekedesErtek->setText(ReportAmountText(Totals.increase, Decimals.net, currency));
    lblCsokkenesErtek->setText(ReportAmountText(Totals.decrease, Decimals.net, currency));
    lblZaroErtek->setText(ReportAmountText(Totals.closing, Decimals.net, currency));
    // An empty description means an unfiltered list. This has to precede the caption and
    // updateActions, which both read Szurt.
    SetFiltered(!SzuresLeiras.isEmpty());
    setWindowTitle(
        ListCaption(GetComponentFormTextOr(QStringLiteral("msgCaption"), this,
                                           QStringLiteral("Termékenkénti összesítő lekérdezése - %d "
                                                          "tétel listázva %s")),
                    list.recordCount(), Szurt)
            .trimmed());
    updateActions();
}

// Has to run whenever the rows or the filtered mark change. A list printer is required for the
// list print alone; the other two prints go to the preview.
void TTermekenkentiOsszesitoLekerdForm::updateActions() {
    const bool rows = HasRows();
    ActKeres->setEnabled(rows);
    ActNyomt->setEnabled(rows && HasListPrinter());
    ActTermekenkentNyomtat->setEnabled(rows);
    ActFokszamonkentNyomtat->setEnabled(rows);
    TeljesLista->setEnabled(Szurt);
}

// Shared gate of the three prints, with one right for all of them. An empty list ends quietly, a
// missing right with a message.
bool TTermekenkentiOsszesitoLekerdForm::mayPrint() {
    if (!HasRows())
        return false;
    if (!ListHasRight(QStringLiteral("TERMEKENKENTOSSZESITO_LISTANYOMTATAS"))) {
        ShowNoRightMessage();
        return false;
    }
    return true;
}

void TTermekenkentiOsszesitoLekerdForm::ActListaNyomtatasExecute() {
    // The method is public and can be called without the action, so it asks for the enabled state
    // itself; that also covers the list printer, which mayPrint doesn't look at.
    if (!ActNyomt->isEnabled() || !mayPrint())
        return;
    printList(SzuresLeiras, QStringLiteral("\\termekenkentiosszesito.ini"),
              QStringLiteral("Nyomtatás\\Termékenkénti összesítő"),
              QStringLiteral("lapok_termossz_lista.htm"));
}

namespace {

// Collects what a print needs to know of the list as it stands, so that its description and
// decimals agree with the rows on screen.
ProductSummaryPrintData printData(const QStringList& description, bool filtered,
                                  const ProductSummaryDecimals& d) {
    ProductSummaryPrintData data;
    data.description = description;
    data.filtered = filtered;
    data.quantityDecimals = d.quantity;
    data.netDecimals = d.net;
    data.unitPriceDecimals = Session().UnitPriceDecimals;
    data.currency = Session().BaseCurrencyName;
    return data;
}

} // namespace

void TTermekenkentiOsszesitoLekerdForm::ActTermekenkentNyomtatExecute() {
    if (!mayPrint())
        return;
    // Replaces the previous print, which is destroyed here; the new one is kept after the preview
    // for LastReport.
    m_report = std::make_unique<ProductSummaryReport>();
    {
        // The inner block ends the wait cursor before the modal preview opens; without it the
        // cursor would last until the preview is closed.
        WaitCursor wait;
        m_report->BuildProductStatement(m_dm.ADOConnection1, printData(SzuresLeiras, Szurt, Decimals));
    }
    m_report->Preview();
}

void TTermekenkentiOsszesitoLekerdForm::ActFokszamonkentNyomtatExecute() {
    if (!mayPrint())
        return;
    // Asked before the wait cursor is set, as it waits for the user. An answer other than Yes
    // leaves out the lines without movement but still prints.
    const bool unchanged =
        AskQuestion(MessageText::keyedText(
            QStringLiteral("msgValtozasNelkuliTetelek"),
            GetComponentFormTextOr(
                QStringLiteral("msgValtozasNelkuliTetelek"), this,
                QStringLiteral("Kívánja-e az egyenleggel rendelkező, de a szűrt időszakon belül "
                               "változást nem mutató tételek nyomtatását?")))) == mrYes;
    m_report = std::make_unique<ProductSummaryReport>();
    {
        WaitCursor wait;
        m_report->BuildLedgerSummary(m_dm.ADOConnection1, unchanged,
                                     printData(SzuresLeiras, Szurt, Decimals));
    }
    m_report->Preview();
}

// Loads the list for the first time: SetSortOrder runs the query, here with the first sort entry.
void TTermekenkentiOsszesitoLekerdForm::firstShow() {
    SetSortOrder(SortActions.first()->text());
}

// Renews the grid titles and the combo items; the rows don't depend on the language of the titles,
// so no query is needed.
void TTermekenkentiOsszesitoLekerdForm::retranslate() {
    setColumns();
}

void TTermekenkentiOsszesitoLekerdForm::closeEvent(QCloseEvent* event) {
    ReportListWindow::closeEvent(event);
    // Frees the last print, so LastReport gives null until another one is built.
    m_report.reset();
    // The session's table goes with the list; the next opening builds it again.
    try {
        ProductSummaryQuery::Drop(m_dm.ADOConnection1);
    } catch (...) {
        // A connection that is gone took the table with it.
    }
}

} // namespace cv
