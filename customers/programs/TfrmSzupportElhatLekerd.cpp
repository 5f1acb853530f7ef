// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/programs/TfrmSzupportElhatLekerd.h"

#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DisplayFormat.h"
#include "common/ListPrintRequest.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/CustomerWidgets.h"
#include "customers/programs/TfrmSzupportElhatSzures.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// Lists support-fee accrual rows in a modal window and totals four of their amount columns in a
// label below the grid. Execute prepares the filter, runs the filter dialog and then loads the
// list through SetOrder. RunQuery is the one path that loads data: it composes the SQL from Filter
// and OrderField, reopens the data module's query, and rebuilds columns, title, action states and
// totals. Refresh, filtering, the full list and a new order all end there. The filter dialog
// shares the Filter member, so it has to be up to date before RunQuery is called.
struct Column {
    // Lower-case name used both to find the field in the query and as the item data of the order
    // combo.
    const char* field;
    // Held by reference, so text() is asked for at each use and not when the table is built.
    const MessageConstant& title;
    int width;
    // applyColumns tests this only for 2, which gives the field the amount format.
    int kind; // 0 date, 1 integer, 2 amount, 3 text
};

// The order of the rows here is the order of the grid columns and also of the entries in
// cbRendezes.
const Column kColumns[] = {{"kelt", Msg::rvKelte, 12, 0},
                           {"esedekesseg", Msg::rvEsedekesseg, 12, 0},
                           {"teljesites", Msg::rvTeljesites, 12, 0},
                           {"idoszaktol", Msg::msgGDLSupportStart, 16, 0},
                           {"idoszakig", Msg::msgGDLSupportEnd, 16, 0},
                           {"bizonylatszam", Msg::rvBizonylatszam, 15, 3},
                           {"ugyfel", Msg::rvUgyfel, 50, 3},
                           {"arumegnevezes", Msg::rvTermekMegnevezes, 50, 3},
                           {"szolg_idoszak", Msg::msgGDLSzolgIdoszak, 17, 1},
                           {"napok_forduloig", Msg::msgGDLNapokFordulonapig, 17, 1},
                           {"napi", Msg::msgGDLNapi, 13, 2},
                           {"netto", Msg::rvNetto, 13, 2},
                           {"idoszak1", Msg::msgGDLIdoszak1, 13, 2},
                           {"idoszak2", Msg::msgGDLIdoszak2, 13, 2}};

// The data set belongs to the data module and outlives this window, so its SQL, parameters and
// open state are shared. That is why RunQuery replaces all of them and Execute closes the set at
// the end.
SqlDataSet& query() {
    return TCegesDM::Instance().qrySupportElhat;
}

} // namespace

TfrmSzupportElhatLekerd::TfrmSzupportElhatLekerd(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmSzupportElhatLekerd"));
    DeclareTextKind(this, TextKind::None);
    dsSupport = new DataSource(QStringLiteral("dsSupport"), this);
    // Bound once; later runs reopen this same data set, so the grid needs no new binding.
    dsSupport->setDataSet(&query());
    auto* layout = new QVBoxLayout(this);
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    layout->setMenuBar(MainMenu);
    auto* order = new QHBoxLayout;
    cbRendezes = NewCombo(QStringLiteral("cbRendezes"), this);
    cbRendezes->setToolTip(QStringLiteral("Lista rendezettsége"));
    order->addStretch();
    order->addWidget(cbRendezes);
    layout->addLayout(order);
    wwDBGrid1 = new DataGrid(QStringLiteral("wwDBGrid1"), this);
    wwDBGrid1->setUseFields(false); // the window sets its columns
    wwDBGrid1->setDataSource(dsSupport);
    wwDBGrid1->setGridReadOnly(true);
    layout->addWidget(wwDBGrid1, 1);
    lblOsszesen = new QLabel(this);
    lblOsszesen->setObjectName(QStringLiteral("lblOsszesen"));
    lblOsszesen->setAlignment(Qt::AlignRight);
    layout->addWidget(lblOsszesen);
    resize(1000, 560);
    QMenu* list = MainMenu->addMenu(QStringLiteral("&Lista"));
    list->setObjectName(QStringLiteral("mnLista"));
    DeclareTextKind(list, TextKind::Caption);
    Nyomtatas = AddMenuAction(list, this, "Nyomtatas", "Nyomtatás", QKeySequence(Qt::CTRL | Qt::Key_P));
    Frissites = AddMenuAction(list, this, "Frissites", "&Frissítés", QKeySequence(Qt::Key_F5));
    Kereses = AddMenuAction(list, this, "Kereses", "&Keresés", QKeySequence(Qt::Key_F3));
    Szures = AddMenuAction(list, this, "Szures", "&Szűrés", QKeySequence(Qt::Key_F4));
    TeljesLista =
        AddMenuAction(list, this, "TeljesLista", "&Teljes lista", QKeySequence(Qt::CTRL | Qt::Key_T));
    Bezaras = AddMenuAction(list, this, "Bezaras", "Bezárás", QKeySequence(Qt::Key_Escape));
    // The dialog keeps a reference to Filter, so what it stores on OK is what the next RunQuery
    // reads.
    SzuresForm = new TfrmSzupportElhatSzures(Filter, this);
    connect(Frissites, &QAction::triggered, this, [this] {
        // The position is read before RunQuery, because that closes the set and ends on the first
        // row. Refreshing on row 7 therefore loads the list, lands on row 1 and is then moved back
        // to 7. With no open set the target is row 1.
        const int row = query().isActive() ? query().recNo() : 1;
        RunQuery();
        query().setRecNo(row);
    });
    connect(Szures, &QAction::triggered, this, [this] {
        // OK means the dialog has stored its criteria and they only need to be marked as active;
        // Ignore asks for the full list. Any other result returns before RunQuery, so the rows on
        // screen stay as they are.
        const int result = SzuresForm->Run();
        if (result == mrOk)
            SetFiltered(true);
        else if (result == mrIgnore)
            ResetFilter();
        else
            return;
        RunQuery();
    });
    connect(TeljesLista, &QAction::triggered, this, [this] {
        ResetFilter();
        RunQuery();
    });
    connect(Kereses, &QAction::triggered, this, [this] {
        QString text;
        // Cancelling or entering nothing leaves the cursor where it is. The search runs in the
        // grid's selected column, or in the customer column when none is selected.
        if (ShowInputQuery(Msg::rsKereses.text(), QString(), text, true, 100) && !text.isEmpty())
            query().locate(wwDBGrid1->selectedField().isEmpty() ? QStringLiteral("ugyfel")
                                                                : wwDBGrid1->selectedField(),
                           {text}, LocateOptions{true, true});
    });
    connect(Nyomtatas, &QAction::triggered, this, [this] {
        if (query().isEmpty())
            return;
        ListPrintRequest r;
        r.owner = this;
        r.dataOwner = &TCegesDM::Instance();
        r.centralData = true;
        // The request names the data set and its owner instead of carrying rows. FilterDescription
        // comes from the last RunQuery, so it describes the rows now listed.
        r.dataSetName = query().objectName();
        r.filterDescription = FilterDescription;
        r.caption = windowTitle();
        r.filtered = Filter.Filtered;
        r.layoutFile = ResolveIniFileForLanguage(QStringLiteral("\\SzupportElhatLekerd.ini"));
        r.registryKey = QStringLiteral("Nyomtatás\\SzupportElhatLekerd");
        PrintList(r);
    });
    connect(Bezaras, &QAction::triggered, this, &QDialog::reject);
    connect(wwDBGrid1, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        // Clicking the title of the current order column does nothing, so there is no switch to
        // descending order. The name is lowered because SetOrder looks it up in the combo with
        // findData, which is case-sensitive by default.
        if (field.compare(OrderField, Qt::CaseInsensitive) != 0 && AccrualColumns().contains(field.toLower()))
            SetOrder(field.toLower());
    });
    // activated fires only on a choice by the user. currentIndexChanged would also fire when
    // SetOrder sets the index, and would call SetOrder again from inside itself.
    connect(cbRendezes, &QComboBox::activated, this,
            [this](int i) { SetOrder(cbRendezes->itemData(i).toString()); });
}

// The filter is reset before the check lists are filled, since FillLists works on lists held in
// that same filter.
void TfrmSzupportElhatLekerd::InitList() {
    ResetFilter();
    SzuresForm->FillLists();
}

void TfrmSzupportElhatLekerd::ResetFilter() {
    Filter.Reset();
}

// Prepares the filter, asks for the criteria and shows the list until it is closed. Cancelling the
// dialog returns before the query is opened or any layout is applied.
void TfrmSzupportElhatLekerd::Execute() {
    InitList();
    // Set after InitList, which resets the filter, and before Run, because the dialog loads its
    // edits from the filter when shown. Opened on 10 May, it offers 9 May to 10 May.
    Filter.InvoiceFrom = QDate::currentDate().addDays(-1);
    Filter.InvoiceTo = QDate::currentDate();
    const int result = SzuresForm->Run();
    if (result == mrIgnore)
        ResetFilter();
    else if (result == mrOk)
        SetFiltered(true);
    else
        return;
    TranslateComponent(this);
    // Refilled on every call so that the titles follow the current language. This has to come
    // before SetOrder, which selects an entry by its item data.
    cbRendezes->clear();
    for (const Column& c : kColumns)
        cbRendezes->addItem(c.title.text(), QString::fromLatin1(c.field));
    // This is also the first load of the list, since SetOrder ends in RunQuery. Each Execute
    // starts from this order, whatever was chosen the last time.
    SetOrder(QStringLiteral("kelt"));
    AblakParamRoutines().ApplyLayout(QStringLiteral("SzupportElhatLekerd"), this, nullptr);
    modalRunner().runModal(*this);
    // Runs once the modal loop has ended and must use the same name as ApplyLayout, or the stored
    // layout would not be found again.
    AblakParamRoutines().PutLayout(QStringLiteral("SzupportElhatLekerd"), this, nullptr);
    query().close();
}

// Has to run after each open, because RunQuery removes the fields and with them their labels and
// formats. A column whose field is absent from the result still gets its place in the grid; only
// the field settings are skipped.
void TfrmSzupportElhatLekerd::applyColumns() {
    SqlDataSet& q = query();
    const QString amount = DecimalDisplayFormat(Session().NetDecimals);
    QList<GridColumn> columns;
    for (const Column& c : kColumns) {
        if (Field* f = q.findField(QString::fromLatin1(c.field))) {
            f->displayLabel = c.title.text();
            if (c.kind == 2)
                f->displayFormat = amount;
        }
        columns << GridColumn{QString::fromLatin1(c.field), ColumnWidthFor(c.width, c.title.text()),
                              c.title.text(), true};
    }
    wwDBGrid1->setColumns(columns);
}

void TfrmSzupportElhatLekerd::RunQuery() {
    WaitCursor wait;
    SqlDataSet& q = query();
    // The set is closed and stripped of its old fields before the new SQL goes in, so nothing from
    // the previous result shapes the next one.
    q.close();
    q.removeFields();
    const ComposedQuery composed = BuildAccrualQuery(Filter, OrderField);
    // Cleared first, so that a value bound for an earlier filter cannot remain when the new SQL
    // has no such parameter.
    q.clearParams();
    q.sql = composed.sql;
    for (auto it = composed.params.cbegin(); it != composed.params.cend(); ++it)
        q.setParam(it.key(), it.value());
    FilterDescription = composed.description;
    q.open();
    // Needs the opened set, as it looks up the fields of the new result.
    applyColumns();
    setWindowTitle(Msg::msgSzupportElhatCaption.format(
        q.recordCount(), Filter.Filtered ? Msg::rsSzurtLista.text() : QString()));
    wwDBGrid1->setFocus();
    // Printing needs both rows and a registered list printer; the tooltip explains only the
    // missing printer, not an empty list.
    Nyomtatas->setEnabled(!q.isEmpty() && HasListPrinter());
    Nyomtatas->setToolTip(
        HasListPrinter() ? QString()
                         : Msg::MSG_FUNKCIO_NEM_ELERHETO.format(QStringLiteral("TUgyfelListaNyomtForm")));
    Kereses->setEnabled(!q.isEmpty());
    TeljesLista->setEnabled(Filter.Filtered);
    UpdateFooterSums();
}

// The field is not checked here: callers pass a name from AccrualColumns or from the combo. A name
// the combo lacks gives index -1, which clears the selection, while the query still runs with it.
void TfrmSzupportElhatLekerd::SetOrder(const QString& field) {
    OrderField = field;
    cbRendezes->setCurrentIndex(cbRendezes->findData(field));
    RunQuery();
}

void TfrmSzupportElhatLekerd::UpdateFooterSums() {
    SqlDataSet& q = query();
    // Must keep the same order as titles below and as Totals, because one index serves all three.
    const char* fields[] = {"napi", "netto", "idoszak1", "idoszak2"};
    QStringList parts;
    const QString format = DecimalDisplayFormat(Session().NetDecimals);
    for (int i = 0; i < 4; ++i) {
        // Zeroed on every run, so a field missing from the result shows 0 and not the previous
        // sum. With netto values of 100 and 250, Totals[1] goes from 0 to 100 to 350.
        Totals[i] = 0;
        if (const Field* f = q.findField(QString::fromLatin1(fields[i])))
            for (int r = 0; r < q.recordCount(); ++r)
                Totals[i] += q.valueAt(r, *f).toDouble();
    }
    const MessageConstant* titles[] = {&Msg::msgGDLNapi, &Msg::rvNetto, &Msg::msgGDLIdoszak1,
                                       &Msg::msgGDLIdoszak2};
    for (int i = 0; i < 4; ++i)
        parts << titles[i]->text() + QStringLiteral(": ") + FormatFloat(format, Totals[i]);
    lblOsszesen->setText(parts.join(QStringLiteral("   ")));
    // Leaves the cursor on the first row after each load; the refresh action restores its own row
    // after this.
    if (!q.isEmpty())
        q.first();
}

} // namespace cv
