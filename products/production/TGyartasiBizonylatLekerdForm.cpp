// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/production/TGyartasiBizonylatLekerdForm.h"

#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/DisplayFormat.h"
#include "common/DocumentRoutines.h"
#include "common/Field.h"
#include "common/GridFooter.h"
#include "common/GridHelpers.h"
#include "common/ListPrintRequest.h"
#include "common/ListWindowHelpers.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/TGyorskeresesForm.h"
#include "common/Translation.h"
#include "common/VoidedRowColors.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "products/ProductCommon.h"
#include "products/ProductWidgets.h"
#include "products/labels/TAruEtikettForm.h"
#include "products/list/ListColumns.h"
#include "products/production/ProductionListQuery.h"
#include "products/production/ProductionPrint.h"
#include "products/production/ProductionSpoil.h"
#include "products/production/ProductionTexts.h"
#include "products/production/TGyartasiBizoForm.h"
#include "products/production/TGyartasiBizonylatSzuresForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QVBoxLayout>

namespace cv::products {

namespace {

// Shows stored production or dismantling documents in a sortable grid and runs the actions on the
// current one. Filter and sort changes end in LoadList, which builds m_statement from the shared
// kept filter and m_sortKey, then fetches the rows and the footer sums by it; the label counts and
// the list print read that same statement. The filter dialog writes the kept filter, so a reload
// is what makes its changes visible. Captions, grid fields, combo entries and ProductionSortKeys()
// are matched by position, so they must change together.
const char* const kSortCaptions[] = {"Bizonylat száma", "Mennyiség",  "Záródátum",         "Célraktár",
                                     "Termékkód",       "Megnevezés", "Bizonylat csoport", "Részlegszám",
                                     "Munkaszám",       "Önköltség"};
// The grid's field of each sort key, in the order of ProductionSortKeys().
const char* const kSortFields[] = {"bizonylatszam", "mennyiseg",  "zarodatum", "raktarnev", "arukod",
                                   "arunev",        "csoportnev", "resznev",   "munmegnev", "onkoltseg"};

} // namespace

// Creates the dataset without SQL, so there are no rows until LoadList runs. CurrentId() and
// updateActions() therefore test isActive() first.
TGyartasiBizonylatLekerdForm::TGyartasiBizonylatLekerdForm(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QString::fromLatin1(kProductionListName));
    setWindowTitle(QStringLiteral("Gyártási-bizonylatok lekérdezése"));
    DeclareTextKind(this, TextKind::Caption);
    // InitList and showEvent translate the window themselves through TranslateComponent.
    DeclareTranslatesItself(this);
    auto* layout = new QVBoxLayout(this);
    MainMenu = NewMainMenu(this, layout);
    QMenu* document =
        NamedMenu(MainMenu->addMenu(QStringLiteral("Bizonylat")), QStringLiteral("mnuBizonylat"));
    MegtekintAct = action(document, QStringLiteral("MegtekintAct"), QStringLiteral("Bizonylat megtekintése"),
                          Qt::Key_Return);
    ActUjGyartas = action(document, QStringLiteral("ActUjGyartas"), QStringLiteral("Új gyártás"));
    ActUjSzetszereles =
        action(document, QStringLiteral("ActUjSzetszereles"), QStringLiteral("Új szétszerelés"));
    Rontott = action(document, QStringLiteral("Rontott"), QStringLiteral("Bizonylat rontása"),
                     Qt::CTRL | Qt::Key_R);
    ActNyomt2 = action(document, QStringLiteral("ActNyomt2"), QStringLiteral("Bizonylat nyomtatása"),
                       Qt::SHIFT | Qt::CTRL | Qt::Key_P);
    ActTermekEtikett = action(document, QStringLiteral("ActTermekEtikett"), QStringLiteral("Termék etikett"));
    QMenu* list = NamedMenu(MainMenu->addMenu(QStringLiteral("&Lista")), QStringLiteral("mnuLista"));
    ActSzures = action(list, QStringLiteral("ActSzures"), QStringLiteral("&Szűrés"), Qt::Key_F4);
    TeljesLista =
        action(list, QStringLiteral("TeljesLista"), QStringLiteral("&Teljes lista"), Qt::CTRL | Qt::Key_T);
    ActKeres = action(list, QStringLiteral("ActKeres"), QStringLiteral("&Keresés"), Qt::Key_F3);
    ActFrissit = action(list, QStringLiteral("ActFrissit"), QStringLiteral("&Frissítés"), Qt::Key_F5);
    ActNyomt =
        action(list, QStringLiteral("ActNyomt"), QStringLiteral("Lista nyomtatása"), Qt::CTRL | Qt::Key_P);
    ActBezaras = action(list, QStringLiteral("ActBezaras"), QStringLiteral("Be&zárás"), Qt::Key_Escape);
    QMenu* sort = NamedMenu(MainMenu->addMenu(QStringLiteral("S&orrend")), QStringLiteral("mnuSorrend"));
    const QStringList keys = ProductionSortKeys();
    // kSortCaptions and kSortFields hold ten entries, so ProductionSortKeys() must not return more
    // than ten keys.
    for (int i = 0; i < keys.size(); ++i) {
        QAction* a = action(sort, QStringLiteral("Sort") + keys[i], QString::fromUtf8(kSortCaptions[i]));
        a->setCheckable(true);
        // A local copy lets the lambda hold its own key after the loop has moved on.
        const QString key = keys[i];
        connect(a, &QAction::triggered, this, [this, key] { SetRendezettsegMezo(key); });
        // Appended in key order, because SetRendezettsegMezo pairs SortActions[k] with keys[k].
        SortActions << a;
    }
    // The document print waits for the report engine's window.
    if (!ProductionDocumentPrinter())
        WaitingFor(ActNyomt2, QStringLiteral("TGyartasiBizoForm.ppReport1"));
    // The counts come from m_statement, so the labels cover the documents of the last load and not
    // just the selected row.
    connect(ActTermekEtikett, &QAction::triggered, this, [this] {
        if (!GyartasiBizonylatokQ->isActive() || GyartasiBizonylatokQ->isEmpty())
            return;
        // The finished products and components of the listed documents, their whole units each.
        MemDataSet labels(QStringLiteral("EtikettQuery"));
        labels.addField(QStringLiteral("KOD"), FieldType::Integer);
        labels.addField(QStringLiteral("Etikettpeldanyszam"), FieldType::Integer);
        labels.open();
        for (const LabelCount& c : ProductionLabelCounts(m_statement)) {
            labels.append();
            labels.fieldByName(QStringLiteral("KOD")).setValue(c.product);
            labels.fieldByName(QStringLiteral("Etikettpeldanyszam")).setValue(c.count);
            labels.post();
        }
        // The label set lives on this handler's stack, so the pointer is good only until
        // OpenProductLabels returns.
        OpenProductLabels(&labels);
    });

    auto* top = new QHBoxLayout;
    top->addWidget(NewLabel(this, QStringLiteral("lblRendezettseg"), QStringLiteral("Lista rendezettsége:")));
    RendezettsegCombo = NewCombo(this, QStringLiteral("RendezettsegCombo"));
    top->addWidget(RendezettsegCombo);
    top->addStretch();
    layout->addLayout(top);
    GyartasiBizonylatokQ = new SqlDataSet(QStringLiteral("GyartasiBizonylatokQ"), &CompanyDb(), this);
    // The id column given here is also what CurrentId() reads and LoadList() locates by, so the
    // statement has to select it.
    GyartasiBizonylatokQ->setPaged(100, QStringLiteral("id"));
    DataSource1 = new DataSource(QStringLiteral("DataSource1"), this);
    DataSource1->setDataSet(GyartasiBizonylatokQ);
    wwDBGrid1 = new DataGrid(QStringLiteral("wwDBGrid1"), this);
    wwDBGrid1->setUseFields(false);
    wwDBGrid1->setDataSource(DataSource1);
    wwDBGrid1->setGridReadOnly(true);
    layout->addWidget(wwDBGrid1, 1);
    // The sums of the quantities and of the costs in the grid's footer, each under its column.
    AddGridFooter(layout, wwDBGrid1,
                  {{"mennyiseg", "lblOsszMennyiseg", &lblOsszMennyiseg},
                   {"onkoltseg", "lblOsszOnkoltseg", &lblOsszOnkoltseg}},
                  &Footer);

    // Read once and copied into the row style, unlike the footer colours, which showEvent reads
    // again on showing.
    const VoidedRowColors voided = VoidedRowColors::Read();
    wwDBGrid1->gridModel()->setRowStyle(
        [voided](const DataSet& ds, int row) { return voided.of(ds, row, QStringLiteral("rontott")); });
    PaintAlternateGridRow(wwDBGrid1, WindowsColor(16185078));
    wwDBGrid1->onKeyPress = [this](QKeyEvent* e) { return gridKeyPress(e); };

    connect(MegtekintAct, &QAction::triggered, this, [this] { MegtekintExecute(); });
    // A double click calls MegtekintExecute directly and not through the action, so it has to test
    // the enabled state, which carries the BIZONYLAT_KIVETIT right.
    connect(wwDBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        if (MegtekintAct->isEnabled())
            MegtekintExecute();
    });
    // The main window's own action does the work; its name begins with a small a, unlike
    // ActUjGyartas here. Without main window services the click does nothing.
    connect(ActUjGyartas, &QAction::triggered, this, [] {
        if (IMainWindowServices* s = MainWindowServices())
            s->ExecuteAction(QStringLiteral("actUjGyartas"), nullptr);
    });
    connect(ActUjSzetszereles, &QAction::triggered, this, [] {
        if (IMainWindowServices* s = MainWindowServices())
            s->ExecuteAction(QStringLiteral("actUjSzetszereles"), nullptr);
    });
    connect(Rontott, &QAction::triggered, this, [this] { RontottExecute(); });
    connect(ActNyomt2, &QAction::triggered, this, [this] {
        const int id = CurrentId();
        if (id == 0 || !ProductionDocumentPrinter())
            return;
        // The flag is read from gyartas_fejlec by id. A missing row or a NULL becomes 0 through
        // toInt(), which leaves serials false.
        const bool serials =
            GyartasiBizonylatokQ->isActive() &&
            CompanyDb()
                    .scalar(QStringLiteral("SELECT gyariszam_kezeles FROM gyartas_fejlec WHERE id = ?"), {id})
                    .toInt() != 0;
        ProductionDocumentPrinter()({id, true, true, 1, false, serials});
    });
    connect(ActSzures, &QAction::triggered, this, [this] { SzuresExecute(); });
    connect(TeljesLista, &QAction::triggered, this, [this] { TeljesListaExecute(); });
    connect(ActFrissit, &QAction::triggered, this, [this] { LoadList(); });
    // Starts on the selected column, or on bizonylatszam when none is selected. The empty last
    // argument means that nothing has been typed yet; gridKeyPress passes its character there.
    connect(ActKeres, &QAction::triggered, this, [this] {
        GyorskeresesForm().Bind(DataSource1,
                                wwDBGrid1->selectedField().isEmpty() ? QStringLiteral("bizonylatszam")
                                                                     : wwDBGrid1->selectedField(),
                                QString());
        modalRunner().runModal(GyorskeresesForm());
    });
    connect(ActNyomt, &QAction::triggered, this, [this] {
        ListPrintRequest r;
        r.owner = this;
        r.dataOwner = this;
        // This text must match the name given to the SqlDataSet above, since the request names the
        // dataset instead of pointing to it.
        r.dataSetName = QStringLiteral("GyartasiBizonylatokQ");
        // The description and the filtered flag come from the loaded statement, so the printout
        // describes the rows on screen.
        r.filterDescription = m_statement.description;
        r.caption = ListText("msgBizonylatokListaNyomtatasa", "Bizonylatok lista nyomtatása");
        r.filtered = m_statement.filtered;
        r.layoutFile = ResolveIniFileForLanguage(QStringLiteral("\\gyartas.ini"));
        r.registryKey = QStringLiteral("Nyomtatás\\GyBizonylista");
        r.helpPage = QStringLiteral("lapok_gyartas_lekerdezes.htm");
        PrintList(r);
    });
    connect(ActBezaras, &QAction::triggered, this, [this] { close(); });
    // The activated signal follows a user's choice and not setCurrentIndex, so the combo update
    // inside SetRendezettsegMezo does not start a second load.
    connect(RendezettsegCombo, &QComboBox::activated, this,
            [this](int index) { SetRendezettsegMezo(ProductionSortKeys().value(index)); });
    // The loop runs over the ten kSortFields. A title without a sort key, such as mee, matches
    // nothing and leaves the order as it is.
    connect(wwDBGrid1, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        for (int i = 0; i < 10; ++i)
            if (field.compare(QLatin1String(kSortFields[i]), Qt::CaseInsensitive) == 0)
                SetRendezettsegMezo(ProductionSortKeys()[i]);
    });
    connect(GyartasiBizonylatokQ, &DataSet::afterScroll, this, [this] { updateActions(); });
    InstallHelp(this, QStringLiteral("lapok_gyartas_lekerdezes.htm"));
}

QAction* TGyartasiBizonylatLekerdForm::action(QMenu* menu, const QString& name, const QString& caption,
                                              const QKeySequence& key) {
    return NewMenuAction(this, menu, name, caption, key);
}

// The combo's index becomes a sort key by position: index 2 is rvZarodatum, which is the zarodatum
// entry of kSortFields. The choices are filled again after a language switch.
void TGyartasiBizonylatLekerdForm::fillSortChoices() {
    FillSortChoices(RendezettsegCombo,
                    {&Msg::rvBizonylatszam, &Msg::rvMennyiseg, &Msg::rvZarodatum, &Msg::rvCelraktar,
                     &Msg::rvTermekkod, &Msg::rvMegnevezes, &Msg::rvBizCsoport, &Msg::rvReszlegszam,
                     &Msg::rvMunkaszam, &Msg::rvOnkoltseg});
}

void TGyartasiBizonylatLekerdForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The footer takes the user's footer colours each time the list shows.
    Footer->setColors(GridFooterColors::Read());
    // Shown again after a language switch: its menus, sort choices, column titles and caption in the
    // new one.
    if (!ListTextsInAnotherLanguage(this))
        return;
    TranslateComponent(this);
    fillSortChoices();
    // Column titles and the window caption are set inside LoadList, so an open list is loaded
    // again to change their language. A list that is not open picks up the new language at its
    // first load.
    if (GyartasiBizonylatokQ->isActive())
        LoadList();
}

// The order matters: the sort choices must exist before one is selected, and the filter is reset
// before its starting values are set. The last call also loads the list, so callers need no
// LoadList afterwards.
void TGyartasiBizonylatLekerdForm::InitList() {
    TranslateComponent(this);
    fillSortChoices();
    ResetFilter();
    ProductionFilter& f = KeptProductionFilter();
    f.spoiled = false;
    f.from = f.to = GetDefaultDocumentDate();
    // This key must equal the one in FormClose, or the layout kept there is not found at the next
    // opening.
    AblakParamRoutines().ApplyLayout(QStringLiteral("Gyártásibizonylatlekérd"), this, wwDBGrid1);
    SetRendezettsegMezo(QStringLiteral("rvBizonylatszam"));
}

// The kept filter is shared and outlives the window, so resetting it here stops a filter from
// carrying over into the next opening.
void TGyartasiBizonylatLekerdForm::FormClose() {
    CloseListWindow(this, QStringLiteral("Gyártásibizonylatlekérd"), wwDBGrid1, {GyartasiBizonylatokQ});
    ResetFilter();
}

// Closing is accepted unconditionally. ActBezaras arrives here too, through close(), so both ways
// out keep the layout and reset the filter.
void TGyartasiBizonylatLekerdForm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

// Works on the kept filter alone, through a static method, so no dialog is created. The kind goes
// back to Production.
void TGyartasiBizonylatLekerdForm::ResetFilter() {
    TGyartasiBizonylatSzuresForm::InitForm();
}

// Rebuilds the list and then tries to return to the document the cursor was on. Columns, sums,
// caption and actions are refreshed here as well, so a caller that has changed the filter or the
// sort key needs just this call.
void TGyartasiBizonylatLekerdForm::LoadList() {
    // Read before close(), since CurrentId() returns 0 for an inactive dataset and the position
    // would be lost.
    const int keep = CurrentId();
    // Keeps the bound grid still while the dataset is closed, reopened and given its columns; the
    // enableControls() below must stay paired with it.
    GyartasiBizonylatokQ->disableControls();
    GyartasiBizonylatokQ->close();
    m_statement = BuildProductionListStatement(KeptProductionFilter(), m_sortKey);
    GyartasiBizonylatokQ->sql = m_statement.sql;
    // The parameters may differ from one filter to the next, so those of the previous statement
    // must go before the new ones are set.
    GyartasiBizonylatokQ->clearParams();
    for (auto it = m_statement.params.cbegin(); it != m_statement.params.cend(); ++it)
        GyartasiBizonylatokQ->setParam(it.key(), it.value());
    GyartasiBizonylatokQ->open();
    const SessionState& s = Session();
    // One format serves both the onkoltseg column and its footer total, so the two show the same
    // decimals and currency.
    const QString money = DecimalDisplayFormat(s.NetDecimals) + QLatin1Char(' ') + s.BaseCurrencyName;
    if (Field* f = GyartasiBizonylatokQ->findField(QStringLiteral("mennyiseg")))
        f->displayFormat = DecimalDisplayFormat(s.QuantityDecimals);
    if (Field* f = GyartasiBizonylatokQ->findField(QStringLiteral("onkoltseg")))
        f->displayFormat = money;
    // The titles are taken as text in the language of the moment. The mee column is shown but has
    // no sort key.
    SetListColumns(wwDBGrid1, *GyartasiBizonylatokQ,
                   {{QStringLiteral("bizonylatszam"), 12, Msg::rvBizonylatszam.text()},
                    {QStringLiteral("mennyiseg"), 10, Msg::rvMennyiseg.text()},
                    {QStringLiteral("mee"), 5, Msg::rvMee.text()},
                    {QStringLiteral("zarodatum"), 11, Msg::rvZarodatum.text()},
                    {QStringLiteral("raktarnev"), 15, Msg::rvCelraktar.text()},
                    {QStringLiteral("arukod"), 14, Msg::rvTermekkod.text()},
                    {QStringLiteral("arunev"), 30, Msg::rvMegnevezes.text()},
                    {QStringLiteral("csoportnev"), 15, Msg::rvBizCsoport.text()},
                    {QStringLiteral("resznev"), 15, Msg::rvReszlegszam.text()},
                    {QStringLiteral("munmegnev"), 15, Msg::rvMunkaszam.text()},
                    {QStringLiteral("onkoltseg"), 14, Msg::rvOnkoltseg.text()}});
    // The titles are the shared column captions in the user's language; no row of this window names them.
    for (Field* f : GyartasiBizonylatokQ->fields())
        DeclareTextKind(f, TextKind::None);
    // The totals are worked out from the statement and not by walking the dataset, whose rows are
    // paged.
    m_sums = SumProductionList(m_statement);
    lblOsszMennyiseg->setText(FormatFloat(DecimalDisplayFormat(s.QuantityDecimals), m_sums.quantity));
    lblOsszOnkoltseg->setText(FormatFloat(money, m_sums.cost));
    Footer->refresh();
    GyartasiBizonylatokQ->enableControls();
    // If the former document has left the list, the cursor goes to the first row. For example,
    // spoiling document 57 while spoiled ones are filtered out reloads with keep = 57, locate
    // fails and first() runs.
    if (keep == 0 || !GyartasiBizonylatokQ->locate(QStringLiteral("id"), {keep}))
        GyartasiBizonylatokQ->first();
    const bool production = KeptProductionFilter().kind == ProductionKind::Production;
    const int rows = GyartasiBizonylatokQ->isEmpty() ? 0 : GyartasiBizonylatokQ->recordCount();
    // The row count replaces %s: 12 rows give "Gyártási bizonylatok lekérdezése - 12 bizonylat
    // listázva" in the built-in text. A translation has to keep %s for the number to appear.
    QString caption =
        (production
             ? ListText("msgCapGyartasiBiz", "Gyártási bizonylatok lekérdezése - %s bizonylat listázva")
             : ListText("msgCapSzetszerBiz",
                        "Szétszerelési bizonylatok lekérdezése - %s  bizonylat listázva"))
            .replace(QLatin1String("%s"), QString::number(rows));
    if (m_statement.filtered)
        caption += QLatin1Char(' ') + Msg::rsSzurtLista.text();
    setWindowTitle(caption);
    // Called here and not left to afterScroll, because TeljesLista follows m_statement.filtered,
    // which this load may have changed.
    updateActions();
}

// Brings the menu, the combo, the rows and the selected column to one sort key. A key that
// ProductionSortKeys() does not contain, such as the empty string from value(-1), falls back to
// the first key.
void TGyartasiBizonylatLekerdForm::SetRendezettsegMezo(const QString& sortKey) {
    const QStringList keys = ProductionSortKeys();
    const qsizetype i = keys.indexOf(sortKey);
    m_sortKey = i < 0 ? keys.first() : sortKey;
    // Clicking the ticked entry unticks it before triggered arrives, and this loop ticks it again.
    // setChecked does not emit triggered, so there is no recursion.
    for (int k = 0; k < SortActions.size(); ++k)
        SortActions[k]->setChecked(keys[k] == m_sortKey);
    RendezettsegCombo->setCurrentIndex(int(keys.indexOf(m_sortKey)));
    LoadList();
    // Selected after LoadList, which sets the grid's columns anew. The quick search then starts on
    // the sorted column.
    wwDBGrid1->setSelectedField(QLatin1String(kSortFields[keys.indexOf(m_sortKey)]));
}

void TGyartasiBizonylatLekerdForm::updateActions() {
    const bool rows = GyartasiBizonylatokQ->isActive() && !GyartasiBizonylatokQ->isEmpty();
    MegtekintAct->setEnabled(rows && HasProductRight(QStringLiteral("BIZONYLAT_KIVETIT")));
    // Without a printer the constructor has handed ActNyomt2 to WaitingFor, so its state is left
    // alone.
    if (ProductionDocumentPrinter())
        ActNyomt2->setEnabled(rows && HasProductRight(QStringLiteral("BIZONYLAT_NYOMTATAS")));
    Rontott->setEnabled(rows && HasProductRight(QStringLiteral("GYARTAS_RONTAS")));
    ActKeres->setEnabled(rows);
    ActTermekEtikett->setEnabled(rows && HasProductRight(QStringLiteral("BIZONYLAT_LISTANYOMTATAS")));
    OfferListPrint(ActNyomt, rows && HasProductRight(QStringLiteral("BIZONYLAT_LISTANYOMTATAS")));
    // Independent of the rows, so that a filter matching no document can still be lifted.
    TeljesLista->setEnabled(m_statement.filtered);
}

// Returns 0 when there is no current document; viewing, spoiling and printing stop on it.
int TGyartasiBizonylatLekerdForm::CurrentId() const {
    if (!GyartasiBizonylatokQ->isActive() || GyartasiBizonylatokQ->isEmpty())
        return 0;
    return GyartasiBizonylatokQ->fieldValue(QStringLiteral("id")).toInt();
}

// The tipus text is trimmed and converted, so " 2" gives 2. MegtekintExecute casts the number to
// ProductionKind, so the stored values must agree with that enum. Without a current row the result
// is 1.
int TGyartasiBizonylatLekerdForm::CurrentKind() const {
    if (!GyartasiBizonylatokQ->isActive() || GyartasiBizonylatokQ->isEmpty())
        return 1;
    return GyartasiBizonylatokQ->fieldValue(QStringLiteral("tipus")).toString().trimmed().toInt();
}

QList<LabelCount> TGyartasiBizonylatLekerdForm::LabelCounts() const {
    return ProductionLabelCounts(m_statement);
}

void TGyartasiBizonylatLekerdForm::MegtekintExecute() {
    const int id = CurrentId();
    if (id == 0)
        return;
    TGyartasiBizoForm editor(this);
    editor.ViewId = id;
    editor.Kind = ProductionKind(CurrentKind());
    SqlDataSet* list = GyartasiBizonylatokQ;
    // The record number counts from 1. With 5 records, step -1 is refused at record 1 (1 > 1 is
    // false) and step 1 at record 5 (5 < 5 is false).
    editor.Browse.canMove = [list](int step) {
        return step < 0 ? list->recNo() > 1 : list->recNo() < list->recordCount();
    };
    // Moves this list's own cursor and hands back the id and kind of the row reached. The LoadList
    // after the editor closes therefore keeps the last viewed document, not the one first opened.
    editor.Browse.move = [this, list](int step) {
        list->moveBy(step);
        return std::make_pair(CurrentId(), CurrentKind());
    };
    editor.Run();
    LoadList();
}

void TGyartasiBizonylatLekerdForm::RontottExecute() {
    const int id = CurrentId();
    if (id == 0)
        return;
    // With another outcome the reload is skipped, so the rows and the position stay as they are.
    if (SpoilProductionDocument(id) == SpoilOutcome::Spoiled)
        LoadList();
}

// The result of Run() is not needed: OK has stored the new filter, the full list button has reset
// it and Cancel has left it alone, so a reload suits the three cases.
void TGyartasiBizonylatLekerdForm::SzuresExecute() {
    TGyartasiBizonylatSzuresForm filter(this);
    filter.Run();
    LoadList();
}

// Lifts the filter but stays on the same kind of document; the kind is saved first because Reset()
// may change it. The sort order is untouched.
void TGyartasiBizonylatLekerdForm::TeljesListaExecute() {
    ProductionFilter& f = KeptProductionFilter();
    const ProductionKind kind = f.kind;
    f.Reset();
    f.kind = kind;
    LoadList();
}

// Returns true when the key has been dealt with here. Return and Enter count as handled even while
// viewing is disabled.
bool TGyartasiBizonylatLekerdForm::gridKeyPress(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (MegtekintAct->isEnabled())
            MegtekintExecute();
        return true;
    }
    const QString typed = event->text();
    // Keys without a single letter or digit, such as the arrows, are left to the grid; "a" or "7"
    // can start a search.
    if (typed.size() != 1 || !typed.at(0).isLetterOrNumber())
        return false;
    const QString field = wwDBGrid1->selectedField().toLower();
    // These are the kSortFields columns except onkoltseg; a character typed there or on mee is
    // left to the grid.
    const QStringList searchable{
        QStringLiteral("bizonylatszam"), QStringLiteral("mennyiseg"), QStringLiteral("zarodatum"),
        QStringLiteral("raktarnev"),     QStringLiteral("arukod"),    QStringLiteral("arunev"),
        QStringLiteral("csoportnev"),    QStringLiteral("resznev"),   QStringLiteral("munmegnev")};
    if (!searchable.contains(field))
        return false;
    // Sorts by the column about to be searched. The comparison with m_sortKey saves a reload when
    // the list is already in that order.
    for (int i = 0; i < 10; ++i)
        if (field == QLatin1String(kSortFields[i]) && ProductionSortKeys()[i] != m_sortKey)
            SetRendezettsegMezo(ProductionSortKeys()[i]);
    // The typed character is handed over as the start of the search text, so it is not lost when
    // the search window opens.
    GyorskeresesForm().Bind(DataSource1, field, typed);
    modalRunner().runModal(GyorskeresesForm());
    return true;
}

} // namespace cv::products
