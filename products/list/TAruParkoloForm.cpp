// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/list/TAruParkoloForm.h"

#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/GridHelpers.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/TGyorskeresesForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/MessageService.h"
#include "products/ProductCommon.h"
#include "products/ProductWidgets.h"
#include "products/list/ListColumns.h"
#include "products/list/RecycleBin.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace cv::products {

namespace {

// Lists the products whose ARU1 row has HELY = 'B' and puts the chosen one back through
// RestoreProduct. Showing the dialog runs FormShow, which settles the sort column, reads the list
// and then lays out the grid. Refreshing, sorting and restoring go through RunQuery, which
// rebuilds the statement, the columns, the action states and the caption, and tries to stay on a
// given product. The dataset belongs to the data module, so done() closes it when the dialog ends.
// This table holds column, SQL expression and menu caption of the sorts; its order is also the
// order of SortActions.
const char* const kSorts[][3] = {{"Kod", "A3.KOD", "&Sorszám"},
                                 {"Megnevezes", "A3.MEGNEVEZES", "&Megnevezés"},
                                 {"Arukod", "A1.ARUKOD", "Termék&kód"},
                                 {"Cikkszam", "A3.CIKKSZAM", "&Cikkszám"}};

} // namespace

TAruParkoloForm::TAruParkoloForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AruParkoloForm"));
    setWindowTitle(QStringLiteral("Termék lomtár"));
    DeclareTextKind(this, TextKind::Caption);
    // Borrowed from the data module: the dialog opens and closes this dataset but does not own it.
    AruPLekQuery = &TCegesDM::Instance().AruPLekQuery;
    auto* layout = new QVBoxLayout(this);
    MainMenu = NewMainMenu(this, layout);
    QMenu* operations =
        NamedMenu(MainMenu->addMenu(QStringLiteral("Műveletek")), QStringLiteral("mnuMuveletek"));
    ActHelyreallit = operations->addAction(QStringLiteral("Termék &helyreállítása"));
    ActHelyreallit->setObjectName(QStringLiteral("ActHelyreallit"));
    ActHelyreallit->setShortcut(Qt::Key_Delete);
    ActHelyreallit->setToolTip(
        QStringLiteral("Visszahelyezi az árut a lomtárból a még nem törölt áruk közé"));
    Kereses = operations->addAction(QStringLiteral("K&eresés..."));
    Kereses->setObjectName(QStringLiteral("Kereses"));
    Kereses->setShortcut(Qt::Key_F3);
    Frissites = operations->addAction(QStringLiteral("&Frissítés"));
    Frissites->setObjectName(QStringLiteral("Frissites"));
    Frissites->setShortcut(Qt::Key_F5);
    QMenu* sort = NamedMenu(MainMenu->addMenu(QStringLiteral("Sorrend")), QStringLiteral("mnuSorrend"));
    for (const auto& [column, expression, caption] : kSorts) {
        QAction* a = sort->addAction(QString::fromUtf8(caption));
        a->setObjectName(QStringLiteral("Rendezettseg") + QLatin1String(column));
        a->setCheckable(true);
        // The lambda outlives the loop pass, so it captures its own QString copy of the column
        // name.
        const QString c = QLatin1String(column);
        connect(a, &QAction::triggered, this, [this, c] { SetSortOrder(c); });
        SortActions << a;
    }
    // Runs after the menus are filled, because findChildren finds just the actions that exist by
    // now.
    for (QAction* a : MainMenu->findChildren<QAction*>())
        DeclareTextKind(a, TextKind::Caption);
    dsAruP = new DataSource(QStringLiteral("dsAruP"), this);
    dsAruP->setDataSet(AruPLekQuery);
    dbgAruP = new DataGrid(QStringLiteral("dbgAruP"), this);
    dbgAruP->setUseFields(false); // the list sets its columns itself, as wide as their titles
    dbgAruP->setDataSource(dsAruP);
    dbgAruP->setGridReadOnly(true);
    dbgAruP->onKeyPress = [this](QKeyEvent* e) { return gridKeyPress(e); };
    layout->addWidget(dbgAruP);
    resize(760, 420);
    // The colours are read once here and captured by value in the row style, so a changed setting
    // shows when the dialog is next constructed.
    const QColor serviceBack = WindowsColor(SettingColor(QStringLiteral("ÁruSzolgColor"), 14351579));
    const QColor serviceText = WindowsColor(SettingColor(QStringLiteral("ÁruSzolgFontColor"), 32512));
    const QColor goodsBack = WindowsColor(SettingColor(QStringLiteral("ÁruTermékColor"), 16777215));
    const QColor goodsText = WindowsColor(SettingColor(QStringLiteral("ÁruTermékFontColor"), 0));
    // A row counts as a service when szolgaltatas is not 0; a missing field or a NULL gives the
    // goods colours.
    dbgAruP->gridModel()->setRowStyle([=](const DataSet& ds, int row) {
        const Field* f = ds.findField(QStringLiteral("szolgaltatas"));
        const bool service = f && ds.valueAt(row, *f).toInt() != 0;
        return RowColors{service ? serviceBack : goodsBack, service ? serviceText : goodsText};
    });
    PaintAlternateGridRow(dbgAruP, WindowsColor(16185078));
    connect(ActHelyreallit, &QAction::triggered, this, [this] { RestoreTermekExecute(); });
    connect(Frissites, &QAction::triggered, this, [this] {
        // Hands over the current product's kod so the refreshed list returns to it; with no open
        // list or no row it passes 0, which means the first row.
        RunQuery(AruPLekQuery->isActive() && !AruPLekQuery->isEmpty()
                     ? AruPLekQuery->fieldValue(QStringLiteral("kod")).toInt()
                     : 0);
    });
    connect(Kereses, &QAction::triggered, this, [this] {
        GyorskeresesForm().Bind(dsAruP, dbgAruP->selectedField(), QString());
        modalRunner().runModal(GyorskeresesForm());
    });
    // The comparison ignores case because the grid's fields are named in lower case ("arukod") and
    // the table's in mixed case ("Arukod"). A title without an entry in kSorts, such as vtsz, does
    // nothing.
    connect(dbgAruP, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        for (const auto& [column, expression, caption] : kSorts)
            if (field.compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
                SetSortOrder(QLatin1String(column));
    });
    InstallHelp(this, QStringLiteral("lapok_arutorlese.htm"));
}

int TAruParkoloForm::Run() {
    return modalRunner().runModal(*this);
}

void TAruParkoloForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// The order matters: RunQuery needs SortColumn, and the saved layout and the selected field need
// the columns that RunQuery creates.
void TAruParkoloForm::FormShow() {
    TranslateComponent(this);
    Restored = false;
    RestoredProductId = 0;
    // The offered column comes from the registry. A value other than the three accepted here,
    // "Kod" included, falls back to Arukod.
    const QString offered = ReadRegistryString(
        QStringLiteral("Beállítások\\"), QStringLiteral("Áru oszlop felajánlás"), QStringLiteral("Arukod"));
    SortColumn =
        QStringList{QStringLiteral("Arukod"), QStringLiteral("Megnevezes"), QStringLiteral("Cikkszam")}
                .contains(offered)
            ? offered
            : QStringLiteral("Arukod");
    TCegesDM& dm = TCegesDM::Instance();
    // Closing first makes open() read the three group datasets afresh at each show.
    for (SqlDataSet* groups : {&dm.AruCsop1Q, &dm.AruCsop2Q, &dm.AruCsop3Q}) {
        groups->close();
        groups->open();
    }
    RunQuery();
    AblakParamRoutines().ApplyLayout(QStringLiteral("ÁruParkoló"), this, dbgAruP);
    dbgAruP->setSelectedField(SortColumn);
}

// Rereads the list in the new order and stays on the current product. The name is not checked
// here: one that kSorts lacks makes RunQuery sort by A1.ARUKOD.
void TAruParkoloForm::SetSortOrder(const QString& column) {
    SortColumn = column;
    RunQuery(AruPLekQuery->isActive() && !AruPLekQuery->isEmpty()
                 ? AruPLekQuery->fieldValue(QStringLiteral("kod")).toInt()
                 : 0);
}

// Builds and opens the list, then stands on productId, or on the first row when it is 0 or not in
// the list. The actions, caption and sort ticks are set last, as they depend on the rows read.
void TAruParkoloForm::RunQuery(int productId) {
    QString order = QStringLiteral("A1.ARUKOD");
    // The ORDER BY text is taken from kSorts and not from SortColumn itself: "Megnevezes" gives
    // A3.MEGNEVEZES. The comparison is case-sensitive here.
    for (const auto& [column, expression, caption] : kSorts)
        if (SortColumn == QLatin1String(column))
            order = QLatin1String(expression);
    const QString group = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"));
    AruPLekQuery->close();
    // The inner joins leave out a product without a row in ARU2P or ARU3P. The group names come
    // from subselects instead, so a product whose group code has no match stays listed with an
    // empty name.
    AruPLekQuery->sql = QStringList{
        QStringLiteral("SELECT A1.KOD, A1.ARUKOD, A3.CIKKSZAM, A3.MEGNEVEZES, A2.MENNYISEG, A2.MEE, A2.VTSZ, "
                       "A2.SZOLGALTATAS, A2.ACSOP1, A2.ACSOP2, A2.ACSOP3, A2.KESZTERMEK,"),
        QStringLiteral(
            "  (SELECT c.%1 FROM arucsop c WHERE c.csoport = 1 AND c.kod = A2.ACSOP1) AS csoport1,")
            .arg(group),
        QStringLiteral(
            "  (SELECT c.%1 FROM arucsop c WHERE c.csoport = 2 AND c.kod = A2.ACSOP2) AS csoport2,")
            .arg(group),
        QStringLiteral("  (SELECT c.%1 FROM arucsop c WHERE c.csoport = 3 AND c.kod = A2.ACSOP3) AS csoport3")
            .arg(group),
        QStringLiteral("FROM ARU1 A1 JOIN ARU2P A2 ON A2.KOD = A1.KOD JOIN ARU3P A3 ON A3.KOD = A1.KOD"),
        QStringLiteral("WHERE A1.HELY = 'B'"),
        QStringLiteral("ORDER BY ") + order};
    AruPLekQuery->open();
    // Changes just the shown text: a tick for a non-zero value, nothing for 0 or NULL.
    if (Field* f = AruPLekQuery->findField(QStringLiteral("kesztermek")))
        f->onGetText = [](const Field&, const QVariant& v) {
            return v.toInt() != 0 ? QStringLiteral("✓") : QString();
        };
    QList<GridColumn> columns{{QStringLiteral("kod"), 8, Msg::rvSorszam.text()},
                              {QStringLiteral("arukod"), 14, Msg::rvTermekkod.text()},
                              {QStringLiteral("megnevezes"), 30, Msg::rvMegnevezes.text()},
                              {QStringLiteral("vtsz"), 10, TariffNumberTitle()},
                              {QStringLiteral("cikkszam"), 14, Msg::rvCikkszam.text()}};
    // The field names must match the aliases of the SELECT: g = 2 gives csoport2, the name of the
    // ACSOP2 group.
    for (int g = 1; g <= 3; ++g)
        columns << GridColumn{QStringLiteral("csoport%1").arg(g), 15, ProductGroupTitle(g)};
    columns << GridColumn{QStringLiteral("kesztermek"), 8, Msg::rvKesztermek.text()};
    SetListColumns(dbgAruP, *AruPLekQuery, columns);
    if (productId == 0 || !AruPLekQuery->locate(QStringLiteral("kod"), {productId}))
        AruPLekQuery->first();
    const bool rows = !AruPLekQuery->isEmpty();
    // Restoring needs a row to act on and the ARU_TORLES right; the search needs a row only.
    ActHelyreallit->setEnabled(rows && HasProductRight(QStringLiteral("ARU_TORLES")));
    Kereses->setEnabled(rows);
    setWindowTitle(Msg::rsAlapCaptionAruLomtar.format(AruPLekQuery->recordCount()));
    // Relies on SortActions having been filled in the order of kSorts, so index i means the same
    // sort in both.
    for (int i = 0; i < SortActions.size(); ++i)
        SortActions[i]->setChecked(QLatin1String(kSorts[i][0]) == SortColumn);
}

void TAruParkoloForm::RestoreTermekExecute() {
    if (!AruPLekQuery->isActive() || AruPLekQuery->isEmpty())
        return;
    Restored = false;
    const int id = AruPLekQuery->fieldValue(QStringLiteral("kod")).toInt();
    const QString code = AruPLekQuery->fieldValue(QStringLiteral("arukod")).toString();
    Restored = true;
    RestoredProductId = id;
    // The neighbour's key is taken while the list is still open on this product, because RunQuery
    // rebuilds the list. A null key becomes 0 and leads to the first row.
    const QVariant neighbour = GetAdjacentRecordKey(*AruPLekQuery, true, id);
    RestoreProduct(id, code);
    RunQuery(neighbour.toInt());
}

// Typing a character on a sortable column opens the quick search with that character already
// entered. Returns true when the search ran; keys without text, spaces, '~' and columns outside
// kSorts return false.
bool TAruParkoloForm::gridKeyPress(QKeyEvent* event) {
    if (event->text().size() != 1 || event->text().at(0).isSpace() || event->text().at(0) == QLatin1Char('~'))
        return false;
    const QString field = dbgAruP->selectedField();
    for (const auto& [column, expression, caption] : kSorts) {
        if (field.compare(QLatin1String(column), Qt::CaseInsensitive) != 0)
            continue;
        // The list is first sorted by the column to be searched; when it already is, the query is
        // not run again.
        if (SortColumn != QLatin1String(column))
            SetSortOrder(QLatin1String(column));
        TGyorskeresesForm& search = GyorskeresesForm();
        search.Bind(dsAruP, field, event->text());
        search.move(mapToGlobal(QPoint(30, 50)));
        modalRunner().runModal(search);
        return true;
    }
    return false;
}

// QDialog's accept, reject and window close end here, so the layout is saved and the dataset
// closed on these paths. The layout goes first, while the grid still has its open dataset.
void TAruParkoloForm::done(int result) {
    AblakParamRoutines().PutLayout(QStringLiteral("ÁruParkoló"), this, dbgAruP);
    AruPLekQuery->close();
    QDialog::done(result);
}

} // namespace cv::products
