// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/TLeltarmodul_LeltarivekListaForm.h"

#include "stock/StockWindowHelpers.h"
#include "stock/inventory/CountSheetClosing.h"
#include "stock/inventory/CountSheetListQuery.h"
#include "stock/inventory/InventoryWindowHelpers.h"
#include "stock/inventory/TLeltarmodul_LeltarivForm.h"
#include "stock/inventory/TLeltarmodul_LeltarivLezarasForm.h"
#include "stock/inventory/TLeltarmodul_LeltarivOszlopValasztForm.h"
#include "stock/inventory/TLeltarmodul_LeltarivekListaSzuresForm.h"
#include "stock/inventory/TLeltarmodul_NyomtatasForm.h"
#include "stock/inventory/TLeltarmodul_OsszesitoivForm.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// Shows the inventory count sheets as a sortable, filterable list and starts the work on them:
// editing, copying, closing, voiding, printing and summarising. The constructor builds the paged
// dataset, the grid and the actions; showEvent translates the window, sets up the columns and
// loads the rows. A filter or sort chosen by the user ends in RunQuery, which builds the SQL from
// Szures->SzuroAdatok, SortField and Descending, then updates the filter flag and the actions.
// Commands on one sheet take its number and year from the current row through CurrentSheet, and
// those that may change the list run the query again.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

// The first value repeats a field name of addFejlecek. The heading comes either from a Msg member
// or from a translation key with its Hungarian fallback, and the side not used is null. Voiding is
// shown through rontottszoveg, while the code tests the integer rontott.
const InventoryListColumn kColumns[] = {{"calcsorszam", 10, &Msg::rvSorszam, nullptr, nullptr},
                                        {"kelt", 12, &Msg::rvKelte, nullptr, nullptr},
                                        {"fordulonap", 12, nullptr, "msgGDLFordulonap", "Fordulónap"},
                                        {"lezarva", 12, nullptr, "msgGDLLezarva", "Lezárva"},
                                        {"raktarnev", 18, &Msg::rvRaktar, nullptr, nullptr},
                                        {"rontottszoveg", 6, &Msg::rvRontott, nullptr, nullptr},
                                        {"megjegyzes", 50, &Msg::rvMegjegyzes, nullptr, nullptr},
                                        {"lfreszlegszam", 15, &Msg::rvReszlegszam, nullptr, nullptr},
                                        {"lfmunkaszam", 15, &Msg::rvMunkaszam, nullptr, nullptr}};

// Tells the user when the right is missing, so callers can simply leave. Callers put it first in
// their conditions: && and || stop there, and a user without the right is asked nothing further.
bool requireRight(const char* right) {
    if (StockHasRight(QString::fromLatin1(right)))
        return true;
    ShowNoRightMessage();
    return false;
}

} // namespace

TLeltarmodul_LeltarivekListaForm::TLeltarmodul_LeltarivekListaForm(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Leltarmodul_LeltarivekListaForm"));
    setWindowTitle(QStringLiteral("Leltári ívek"));
    DeclareTextKind(this, TextKind::Caption);
    addFejlecek = new SqlDataSet(QStringLiteral("addFejlecek"), &company(), this);
    addFejlecek->setPaged(100, QStringLiteral("fejlec.evszam, fejlec.sorszam"));
    const auto field = [this](const char* name, FieldType type, int size = 0) -> Field& {
        return addFejlecek->addField(QString::fromLatin1(name), type, size);
    };
    field("calcsorszam", FieldType::String, 24);
    field("kelt", FieldType::Date);
    field("fordulonap", FieldType::Date);
    field("lezarva", FieldType::Date);
    field("raktarnev", FieldType::String, 30);
    field("rontott", FieldType::Integer);
    field("rontottszoveg", FieldType::String, 10);
    field("megjegyzes", FieldType::String, 300);
    field("lfreszlegszam", FieldType::String, 30);
    field("lfmunkaszam", FieldType::String, 30);
    for (const char* hidden : {"sorszam", "evszam", "raktarkod", "reszlegszam", "munkaszam"})
        field(hidden, FieldType::Integer);
    dsFejlecek = new DataSource(QStringLiteral("dsFejlecek"), this);
    dsFejlecek->setDataSet(addFejlecek);

    // Provides MainMenu, ToolBar1 and Grid, which the menus, toolbar and connections below use, so
    // it has to run before them, as do the calls that create the actions.
    StockListFrame(this, dsFejlecek, QStringLiteral("Grid"), InventoryGridColumns(kColumns), MainMenu,
                   ToolBar1, Grid);

    const InventoryListActions shared{actTeljeslista, actSzures,  actKeres,     actFrissit,
                                      actRontas,      actNyomtat, actModositas, actBezar};
    CreateInventoryListActions(this, shared);
    actNyomtat1 = StockAction(this, "actNyomtat1", QStringLiteral("Leltári ív nyomtatása"),
                              QStringLiteral("Ctrl+Shift+P"));
    actNyomtatKulonbseg = StockAction(this, "actNyomtatKulonbseg", QStringLiteral("Leltár különbség"));
    ActMasolas = StockAction(this, "ActMasolas", QStringLiteral("Új leltári ív az adatok alapján"),
                             QStringLiteral("Ctrl+J"));
    actLezaras = StockAction(this, "actLezaras", QStringLiteral("Lezárás"));
    actOsszesito1 = StockAction(this, "actOsszesito1", QStringLiteral("Összesítő ív készítése"));
    actOsszesitoSok =
        StockAction(this, "actOsszesitoSok", QStringLiteral("Összesítő ív készítése a listából"));
    ActUjLeltar = StockAction(this, "ActUjLeltar", QStringLiteral("Új leltár"));
    QMenu* other = ListMenu(MainMenu, "Egyeb1", QStringLiteral("Egyéb"));
    other->addActions({ActUjLeltar, actModositas, ActMasolas, actLezaras, actRontas});
    other->addSeparator();
    other->addActions({actNyomtat1, actNyomtatKulonbseg, actOsszesito1, actOsszesitoSok});
    ListMenu(MainMenu, "Lista1", QStringLiteral("&Lista"))
        ->addActions({actSzures, actTeljeslista, actKeres, actFrissit, actNyomtat, actBezar});
    ToolBar1->addActions(
        {actTeljeslista, actSzures, actKeres, actFrissit, actNyomtat, actModositas, actLezaras, actRontas});

    connect(actTeljeslista, &QAction::triggered, this, [this] {
        Szures->SzuroAdatok.Reset();
        RunQuery();
    });
    connect(actSzures, &QAction::triggered, this, [this] { SzuresExecute(); });
    ConnectInventoryList(
        this, dsFejlecek, Grid, shared, [this] { RunQuery(); }, [this](const QString& f) { SortBy(f); },
        [this] { ModositasExecute(false); });
    connect(ActMasolas, &QAction::triggered, this, [this] {
        if (requireRight("LELTAR_KIALLITAS"))
            ModositasExecute(true);
    });
    connect(actNyomtat1, &QAction::triggered, this, [this] {
        int number = 0, year = 0;
        if (!CurrentSheet(number, year))
            return;
        TLeltarmodul_LeltarivOszlopValasztForm chooser(this);
        // A null closing date means an open sheet. The flag is set before Prepare, so it is in
        // place whenever the dialog sets up its controls.
        chooser.SheetClosed = !addFejlecek->fieldValue(QStringLiteral("lezarva")).isNull();
        chooser.Prepare();
        if (modalRunner().runModal(chooser) == mrOk)
            TLeltarmodul_NyomtatasForm().PreviewSheet(number, year, chooser.Options());
    });
    connect(actNyomtatKulonbseg, &QAction::triggered, this, [this] {
        int number = 0, year = 0;
        if (!CurrentSheet(number, year))
            return;
        TLeltarmodul_LeltarKulonbsegOszlopValasztForm chooser(this);
        chooser.Prepare();
        if (modalRunner().runModal(chooser) == mrOk)
            TLeltarmodul_NyomtatasForm().PreviewDifferences(number, year, chooser.Kind(), chooser.Options());
    });
    connect(actOsszesito1, &QAction::triggered, this, [this] {
        int number = 0, year = 0;
        if (requireRight("LELTAR_KIALLITAS") && CurrentSheet(number, year))
            SummaryExecute({{number, year}});
    });
    connect(actOsszesitoSok, &QAction::triggered, this, [this] {
        if (requireRight("LELTAR_KIALLITAS"))
            SummaryExecute(ListedSheets());
    });
    connect(actLezaras, &QAction::triggered, this, [this] { LezarasExecute(); });
    connect(actRontas, &QAction::triggered, this, [this] { RontasExecute(); });
    connect(ActUjLeltar, &QAction::triggered, this, [this] {
        if (IMainWindowServices* services = MainWindowServices())
            services->ExecuteAction(QStringLiteral("ActUjLeltar"), this);
        RunQuery();
    });
    // The filter flag, criteria lines and title are passed as lambdas, so they give the values of
    // the moment they are called, not those of the constructor, where no query has run yet.
    ConnectListPrint(
        actNyomtat, this, addFejlecek, [this] { return Filtered; }, QStringLiteral("leltarivek.ini"),
        QStringLiteral("Leltári ívek"), {}, [this] { return CriteriaLines; },
        [this] {
            return GetComponentFormTextOr(QStringLiteral("msgLeltarIvekNyomt"), this,
                                          QStringLiteral("Leltári ívek listájának nyomtatása"));
        });
    // The lambdas above use Szures, but they run on user actions, by which time it exists. As a
    // child of this widget it is deleted by Qt, and its criteria live as long as the list.
    Szures = new TLeltarmodul_LeltarivekListaSzuresForm(this);
}

TLeltarmodul_LeltarivekListaForm::~TLeltarmodul_LeltarivekListaForm() = default;

QString TLeltarmodul_LeltarivekListaForm::formText(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

// Puts the order and the criteria back to their starting values without running a query; the rows
// change at the next RunQuery, for example the one in showEvent.
void TLeltarmodul_LeltarivekListaForm::InitList() {
    SortField = QStringLiteral("calcsorszam");
    Descending = false;
    SetFiltered(false);
    Szures->SzuroAdatok.Reset();
}

void TLeltarmodul_LeltarivekListaForm::SetFiltered(bool on) {
    Filtered = on;
    actTeljeslista->setEnabled(on);
}

// Each show reads the data again, so coming back to the tab gives fresh rows, also after
// closeEvent has closed the dataset. The columns are set up before the query fills them.
void TLeltarmodul_LeltarivekListaForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    TranslateComponent(this);
    LoadRoundingPrecisions(false, Session().BaseCurrencyCode);
    ShowInventoryListColumns(this, addFejlecek, Grid, kColumns);
    RunQuery();
}

void TLeltarmodul_LeltarivekListaForm::RunQuery() {
    const CountSheetListStatement st =
        CountSheetListQuery::Build(Szures->SzuroAdatok, SortField, Descending, this);
    CriteriaLines = st.criteriaLines;
    SetFiltered(st.filtered);
    RunInventoryList(this, addFejlecek, st,
                     formText("msgCapLeltarivek", QStringLiteral("Leltári ívek - %s tétel listázva")));
    // Has to follow RunInventoryList, because it asks the dataset whether there are rows.
    UpdateActions();
}

// Filtering, refreshing, starting a new inventory and closing the window are not in this list,
// since they make sense without rows. actTeljeslista follows the filter instead: when a filter
// finds nothing, the user still needs the way back to the full list.
void TLeltarmodul_LeltarivekListaForm::UpdateActions() {
    EnableWithRows({actNyomtat, actNyomtat1, actNyomtatKulonbseg, actKeres, actModositas, ActMasolas,
                    actLezaras, actOsszesito1, actOsszesitoSok, actRontas},
                   addFejlecek->isActive() && !addFejlecek->isEmpty());
    actTeljeslista->setEnabled(Filtered);
}

bool TLeltarmodul_LeltarivekListaForm::CurrentSheet(int& number, int& year) const {
    return CurrentInventorySheet(addFejlecek, number, year);
}

// The new order goes into the SQL, so it covers the whole result and not just the pages loaded so
// far.
void TLeltarmodul_LeltarivekListaForm::SortBy(const QString& field) {
    ToggleInventorySort(SortField, Descending, field);
    RunQuery();
}

// For kFullListResult the dialog has already reset the criteria, so both results need just the
// query. On cancel the criteria are untouched and the list stays as it is.
void TLeltarmodul_LeltarivekListaForm::SzuresExecute() {
    const int result = Szures->Run();
    if (result == mrOk || result == TLeltarmodul_LeltarivekListaSzuresForm::kFullListResult)
        RunQuery();
}

// The column works the other way round from its name: 0 is an active warehouse, anything else a
// hidden one. With 0 the method returns true at once, and so it does for a NULL, which toInt()
// turns into 0. With 1 it asks: yes writes 0 and returns true, any other answer returns false and
// the caller stops. The change is written before the caller goes on, and no caller here undoes it
// when its window is cancelled.
bool TLeltarmodul_LeltarivekListaForm::EnsureWarehouseActive() {
    const int warehouse = addFejlecek->fieldValue(QStringLiteral("raktarkod")).toInt();
    if (company().scalar(QStringLiteral("SELECT aktiv FROM raktar WHERE kod = ?"), {warehouse}).toInt() == 0)
        return true;
    if (AskQuestion(Msg::MSG_REJTETT_RAKTARAT_AKTIVALNI) != mrYes)
        return false;
    company().exec(QStringLiteral("UPDATE raktar SET aktiv = 0 WHERE kod = ?"), {warehouse});
    return true;
}

void TLeltarmodul_LeltarivekListaForm::ModositasExecute(bool asCopy) {
    int number = 0, year = 0;
    if (!CurrentSheet(number, year) || !EnsureWarehouseActive())
        return;
    TLeltarmodul_LeltarivForm editor(this);
    editor.LoadSheet(number, year, asCopy);
    if (modalRunner().runModal(editor) == mrOk)
        RunQuery();
}

void TLeltarmodul_LeltarivekListaForm::LezarasExecute() {
    int number = 0, year = 0;
    if (!requireRight("LELTAR_LEZARAS") || !CurrentSheet(number, year) || !EnsureWarehouseActive())
        return;
    TLeltarmodul_LeltarivLezarasForm closing(this);
    // Prepare gives no reason when it returns false, so the reason is worked out from the list
    // row. The closing date is tested first: a row both closed and voided is reported as closed,
    // and a row showing neither gets the general message.
    if (!closing.Prepare(number, year)) {
        if (addFejlecek->fieldValue(QStringLiteral("lezarva")).isValid() &&
            !addFejlecek->fieldValue(QStringLiteral("lezarva")).isNull())
            ShowWarning(Msg::MSG_LELTARMODUL_IVMARLEZARVA);
        else if (addFejlecek->fieldValue(QStringLiteral("rontott")).toInt() != 0)
            ShowWarning(Msg::MSG_LELTARMODUL_RONTOTTIVLEZARAS);
        else
            ShowWarning(Msg::MSG_LELTARMODUL_IVNEMLEZARHATO);
        return;
    }
    if (modalRunner().runModal(closing) == mrOk)
        RunQuery();
}

void TLeltarmodul_LeltarivekListaForm::RontasExecute() {
    int number = 0, year = 0;
    if (!requireRight("LELTAR_RONTAS") || !CurrentSheet(number, year))
        return;
    if (addFejlecek->fieldValue(QStringLiteral("rontott")).toInt() != 0) {
        ShowWarning(MessageText::keyedText(
            QStringLiteral("msgLeltarivMarRontott"),
            GetComponentFormTextOr(QStringLiteral("msgLeltarivMarRontott"), this,
                                   QStringLiteral("A kijelölt leltári ív már rontott!"))));
        return;
    }
    // The confirmation comes before the warehouse check, so no warehouse is activated for a
    // voiding the user then declines.
    if (AskQuestion(Msg::MSG_RONTJA_AZ_IVET) != mrYes || !EnsureWarehouseActive())
        return;
    // The wait object is destroyed before the handler runs, so it is gone when the warning
    // appears. The handler does not return, so the list is read again after such a failure too.
    try {
        WaitCursor wait;
        CountSheetClosing::Void(company(), number, year);
    } catch (const ECorvantis& e) {
        ShowWarning(e.messageText());
    }
    RunQuery();
}

QList<QPair<int, int>> TLeltarmodul_LeltarivekListaForm::ListedSheets() const {
    // Every sheet the criteria list, not only the page read so far.
    const CountSheetListStatement st =
        CountSheetListQuery::Build(Szures->SzuroAdatok, SortField, Descending, this);
    // A query of its own leaves the grid's dataset and current row alone. With 250 matching sheets
    // and 100 of them loaded, it returns 250 pairs, in the list's order.
    QSqlQuery q = company().execNamed(st.sql, st.params);
    QList<QPair<int, int>> sheets;
    while (q.next())
        sheets.append(
            {q.value(QStringLiteral("sorszam")).toInt(), q.value(QStringLiteral("evszam")).toInt()});
    return sheets;
}

// Takes one sheet or the whole list alike. When BuildFromSheets returns false no window opens; the
// dialog's result is not used, and the list is not read again.
void TLeltarmodul_LeltarivekListaForm::SummaryExecute(const QList<QPair<int, int>>& sheets) {
    TLeltarmodul_OsszesitoivForm summary(this);
    if (summary.BuildFromSheets(sheets))
        modalRunner().runModal(summary);
}

void TLeltarmodul_LeltarivekListaForm::closeEvent(QCloseEvent* event) {
    addFejlecek->close();
    QWidget::closeEvent(event);
}

} // namespace cv
