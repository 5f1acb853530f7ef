// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/orderlist/TMegrendeleslekerdform.h"

#include "invoicing/sources/InvoiceFromOrders.h"
#include "orders/orderlist/DeliveryNoteFromOrders.h"

#include "orders/OrderFormsHandOver.h"
#include "orders/OrderItemLabels.h"
#include "orders/editor/TAjanlatKeszitesForm.h"
#include "orders/offers/OrderEdiImport.h"
#include "orders/offers/TDMAjanlatNyomt.h"
#include "orders/orderlist/OrderEditing.h"
#include "orders/orderlist/OrderListActions.h"
#include "orders/orderlist/TAktivalasDateForm.h"
#include "orders/orderlist/TMegrendelesKivetitForm.h"
#include "orders/orderlist/TMegrendelesSzuresForm.h"
#include "stock/StockWindowHelpers.h"
#include "stock/documents/Tkeszletkonyvelesform.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/FormDocumentText.h"
#include "common/GridHelpers.h"
#include "common/ListPrintRequest.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/OfficialFormActions.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/TGyorskeresesForm.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "modules/formprint/INyomtatvanyClass.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

using Sort = OrderListQuery::Sort;

QAction* action(QWidget* w, const char* name, const QString& caption, const QString& shortcut = {}) {
    return StockAction(w, name, caption, shortcut);
}

// The grid columns: field, width and the Hungarian title.
struct Column {
    // Name of the dataset field behind the column. applyColumnTitles and sortOfField look columns
    // up by the same spelling, so renaming one here means changing those tables as well.
    const char* field;
    int width;
    const char* title;
    // Type and size matter only when the constructor has to create the field itself; a field the
    // dataset already has keeps its own definition.
    FieldType type;
    int size;
};
// The order of the entries is the order of the grid's columns. Both modes share this table:
// applyModeTexts leaves out the column that has no meaning in the mode, and applyColumnTitles then
// replaces the Hungarian titles, for instance "Szállító" above UGYFEL when confirmations are
// listed.
const Column kColumns[] = {
    {"KOD", 10, "Iktatószám", FieldType::Integer, 0},
    {"AZONOSITO", 20, "Azonosító", FieldType::String, 14},
    {"KKELT", 13, "Kiállítás kelte", FieldType::Date, 0},
    {"BKELT", 24, "Megrendelés beérkezés kelte", FieldType::Date, 0},
    {"SZALLITAS", 14, "Szállítási határidő", FieldType::Date, 0},
    {"AKTIVALAS", 14, "Aktiválás dátuma", FieldType::Date, 0},
    {"UGYFEL", 50, "Szállító", FieldType::String, 200},
    {"NETTO", 10, "Nettó", FieldType::Float, 0},
    {"AFAERTEK", 10, "Áfaérték", FieldType::Float, 0},
    {"BRUTTO", 10, "Bruttó", FieldType::Float, 0},
    {"CSOPORT", 30, "Csoport neve", FieldType::String, 30},
    {"SZAMLASZAM", 14, "Számla száma", FieldType::String, 14},
    {"BIZONYLATSZAM", 10, "Szállítólevél száma", FieldType::Integer, 0},
    {"RAKTAR", 30, "Raktár", FieldType::String, 30},
    {"CalcMegjegyzes", 30, "Megjegyzés", FieldType::String, 100},
    {"VALUTANETTO", 10, "Valutás nettó érték", FieldType::Float, 0},
    {"VALUTAAFAERTEK", 10, "Valutás áfaérték", FieldType::Float, 0},
    {"VALUTABRUTTO", 10, "Valutás bruttó érték", FieldType::Float, 0},
    {"ReszlegszamLU", 20, "Részlegszám", FieldType::String, 30},
    {"MunkaszamLU", 20, "Munkaszám", FieldType::String, 30},
};

// The sort of a column's title button.
bool sortOfField(const QString& field, Sort& sort) {
    // Eight of the twenty grid columns have no sort: AKTIVALAS, RAKTAR, CalcMegjegyzes, the three
    // currency amounts and the two lookup columns. For these the function returns false and leaves
    // the caller's variable as it was, so the caller must not read it then.
    static const QHash<QString, Sort> sorts{{QStringLiteral("KOD"), Sort::Code},
                                            {QStringLiteral("AZONOSITO"), Sort::Identifier},
                                            {QStringLiteral("UGYFEL"), Sort::Partner},
                                            {QStringLiteral("KKELT"), Sort::IssueDate},
                                            {QStringLiteral("BKELT"), Sort::ReceivedDate},
                                            {QStringLiteral("SZALLITAS"), Sort::Deadline},
                                            {QStringLiteral("NETTO"), Sort::Net},
                                            {QStringLiteral("AFAERTEK"), Sort::Vat},
                                            {QStringLiteral("BRUTTO"), Sort::Gross},
                                            {QStringLiteral("CSOPORT"), Sort::GroupName},
                                            {QStringLiteral("SZAMLASZAM"), Sort::InvoiceNumber},
                                            {QStringLiteral("BIZONYLATSZAM"), Sort::DocumentNumber}};
    // The keys are upper case, so the name is raised before the lookup: "kkelt" finds KKELT and
    // gives Sort::IssueDate.
    const auto it = sorts.constFind(field.toUpper());
    if (it == sorts.constEnd())
        return false;
    sort = *it;
    return true;
}

QColor settingColor(const char* name, const char* fallback) {
    // The colour is kept as decimal text, and toLongLong gives 0 for text that is not a number.
    // The setting's name is converted from UTF-8 because several names contain accented letters;
    // the fallback is plain digits.
    return WindowsColor(ReadRegistryString(QStringLiteral("Beállítások\\"), QString::fromUtf8(name),
                                           QString::fromLatin1(fallback))
                            .toLongLong());
}

} // namespace

// Builds the controls in the order in which they depend on each other: dataset fields before the
// grid, actions before the menus that hold them, dialogs before the mode is set. The list is not
// queried here; the rows arrive with the RunQuery of showEvent.
TMegrendeleslekerdform::TMegrendeleslekerdform(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Megrendeleslekerdform"));
    setWindowTitle(QStringLiteral("Megrendelések lekérdezése"));
    DeclareTextKind(this, TextKind::Caption);
    // The dataset belongs to the company data module, not to this window. The window borrows it,
    // which is why the destructor closes it instead of deleting it and first asks whether the
    // module still exists.
    MEgrendelesLekerd = &TCegesDM::Instance().MEgrendelesLekerd;
    MEgrendelesLekerd->setPaged(100, QStringLiteral("m.kod"));
    // The grid's columns are fields before the list first opens, so that a stored layout finds them.
    MEgrendelesLekerd->close();
    // The dataset can outlive this window, so a later window may find the fields already there.
    // Only missing ones are added, which keeps a second opening from adding them twice.
    for (const Column& col : kColumns)
        if (!MEgrendelesLekerd->findField(QString::fromLatin1(col.field)))
            MEgrendelesLekerd->addField(QString::fromLatin1(col.field), col.type, col.size).displayLabel =
                QString::fromUtf8(col.title);
    wwDataSource1 = new DataSource(QStringLiteral("wwDataSource1"), this);
    wwDataSource1->setDataSet(MEgrendelesLekerd);

    // The columns follow the mode (applyModeTexts).
    QVBoxLayout* layout =
        ListFrame(this, wwDataSource1, QStringLiteral("wwDBGrid1"), {}, MainMenu, ToolBar1, wwDBGrid1);
    // The colours are worked out per row from the dataset and the Colors member, which showEvent
    // fills. Colours changed in the settings therefore take effect at the next showing.
    wwDBGrid1->gridModel()->setRowStyle([this](const DataSet& ds, int row) { return RowColorsOf(ds, row); });
    wwDBGrid1->onKeyPress = [this](QKeyEvent* e) { return gridKeyPress(e); };
    // The labels come back in the order of this list, and the three assignments below rely on it:
    // index 0 is net, 1 is VAT, 2 is gross.
    const QList<QLabel*> totals =
        AddListTotals(this, layout,
                      {{"LabelNettoOsszesen", QStringLiteral("Nettó:"), "NettoOsszesen"},
                       {"LabelAfaOsszesen", QStringLiteral("Áfaérték:"), "AfaOsszesen"},
                       {"LabelBruttoOsszesen", QStringLiteral("Bruttó:"), "BruttoOsszesen"}});
    NettoOsszesen = totals[0];
    AfaOsszesen = totals[1];
    BruttoOsszesen = totals[2];

    ActFrissit = action(this, "ActFrissit", QStringLiteral("&Frissítés"), QStringLiteral("F5"));
    ActSzures = action(this, "ActSzures", QStringLiteral("&Szűrés"), QStringLiteral("F4"));
    ActTeljesLista =
        action(this, "ActTeljesLista", QStringLiteral("&Teljes lista"), QStringLiteral("Ctrl+T"));
    ActBezar = action(this, "ActBezar", QStringLiteral("Be&zárás"), QStringLiteral("Esc"));
    ActUj = action(this, "ActUj", QStringLiteral("Ú&j"));
    ActKivetit = action(this, "ActKivetit", QStringLiteral("Megtekintés"));
    ActKEres = action(this, "ActKEres", QStringLiteral("&Keresés"), QStringLiteral("F3"));
    ActListNyomt =
        action(this, "ActListNyomt", QStringLiteral("&Lista nyomtatása"), QStringLiteral("Ctrl+P"));
    ActNyomt = action(this, "ActNyomt", QStringLiteral("&Visszaigazolás nyomtatása"),
                      QStringLiteral("Ctrl+Shift+P"));
    ActTermekEtikett = action(this, "ActTermekEtikett", QStringLiteral("Termékcímkék"));
    ActRont = action(this, "ActRont", QStringLiteral("&Rontás"), QStringLiteral("Ctrl+R"));
    ActModositas = action(this, "ActModositas", QStringLiteral("Módosítás"));
    ActMasolas = action(this, "ActMasolas", QStringLiteral("Új visszaigazolás az adatok alapján"));
    ActVisszaigLezaras =
        action(this, "ActVisszaigLezaras", QStringLiteral("Lezárás"), QStringLiteral("Ctrl+L"));
    ActSzamlazas = action(this, "ActSzamlazas", QStringLiteral("&Számla készítése visszaigazolásból"));
    ActListabolSzamla = action(this, "ActListabolSzamla", QStringLiteral("Számla készítése a listából"));
    ActSzallitozas =
        action(this, "ActSzallitozas", QStringLiteral("S&zállítólevél készítése visszaigazolásból"));
    ActkotegeltSzallito =
        action(this, "ActkotegeltSzallito", QStringLiteral("Szállítólevél készítése a listából"));
    ActVisszaigbolMEgrendeles =
        action(this, "ActVisszaigbolMEgrendeles",
               QStringLiteral("Szállítói &megrendelés készítése a visszaigazolásból"));
    ActListabolMegrendeles =
        action(this, "ActListabolMegrendeles", QStringLiteral("Szállítói megrendelés készítése a &listából"));
    ActLezar = action(this, "ActLezar", QStringLiteral("Szállítói megrendelés lezárása"));
    ActAktivalas = action(this, "ActAktivalas", QStringLiteral("Akti&válás"));
    ActAktivalas->setToolTip(QStringLiteral("Megrendelés aktiválása"));
    ActBizonylat = action(this, "ActBizonylat",
                          QStringLiteral("&Bevételezési bizonylat készítése szállítói megrendelésből"));
    ActListabolBizonylat =
        action(this, "ActListabolBizonylat", QStringLiteral("Bevételezési bizonylat készítése a listából"));
    ActBejovoszamla =
        action(this, "ActBejovoszamla", QStringLiteral("Bejövő számla készítése szállítói megrendelésből"));
    ActListabolBejovoSzamla =
        action(this, "ActListabolBejovoSzamla", QStringLiteral("Bejövő számla készítése a listából"));
    actEdiimport = action(this, "actEdiimport", QStringLiteral("EDI import"));
    actEdiKotegelt = action(this, "actEdiKotegelt", QStringLiteral("EDI kötegelt import"));

    QMenu* other = ListMenu(MainMenu, "Egyeb1", QStringLiteral("Egyéb"));
    other->addActions({ActUj,
                       ActKivetit,
                       ActModositas,
                       ActRont,
                       ActMasolas,
                       ActVisszaigLezaras,
                       ActVisszaigbolMEgrendeles,
                       ActListabolMegrendeles,
                       ActSzamlazas,
                       ActListabolSzamla,
                       ActSzallitozas,
                       ActkotegeltSzallito,
                       ActBejovoszamla,
                       ActListabolBejovoSzamla,
                       ActBizonylat,
                       ActListabolBizonylat,
                       ActAktivalas,
                       ActLezar,
                       actEdiimport,
                       actEdiKotegelt});
    // The states are computed again just before the menu opens, so the entries match the current
    // row even if something changed it without a scroll signal.
    connect(other, &QMenu::aboutToShow, this, [this] { UpdateActions(); });
    QMenu* list = ListMenu(MainMenu, "Lista1", QStringLiteral("&Lista"));
    list->addActions({ActSzures, ActTeljesLista, ActKEres});
    SortMenu = ListMenu(list, "Sorrend1", QStringLiteral("S&orrend"));
    // The submenu stays hidden in the main menu, yet fillSortChoices and SetOrderBy go on filling
    // and checking it together with the popup's submenu.
    SortMenu->menuAction()->setVisible(false);
    list->addAction(ActFrissit);
    QMenu* print = ListMenu(list, "Nyomtatas1", QStringLiteral("&Nyomtatás"));
    print->addActions({ActListNyomt, ActNyomt, ActTermekEtikett});
    list->addAction(ActBezar);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(ActKivetit);
    PopupSortMenu = ListMenu(PopupMenu1, "Sorrend2", QStringLiteral("Sorrend"));
    PopupMenu1->addActions({ActTeljesLista,
                            ActSzures,
                            ActKEres,
                            ActFrissit,
                            ActVisszaigLezaras,
                            ActModositas,
                            ActRont,
                            ActMasolas,
                            ActVisszaigbolMEgrendeles,
                            ActListabolMegrendeles,
                            ActSzamlazas,
                            ActListabolSzamla,
                            ActSzallitozas,
                            ActkotegeltSzallito,
                            ActBejovoszamla,
                            ActListabolBejovoSzamla,
                            ActBizonylat,
                            ActListabolBizonylat,
                            ActAktivalas,
                            ActLezar});
    // The popup shares the print submenu with the main menu instead of having a copy. The official
    // form entries that BuildOfficialFormActions adds to "Nyomtatas1" therefore appear in both
    // places.
    PopupMenu1->addMenu(print);
    // The entries that work on the current order; the order view repeats them as links.
    for (QAction* a : {ActVisszaigLezaras, ActModositas, ActRont, ActMasolas, ActVisszaigbolMEgrendeles,
                       ActSzamlazas, ActSzallitozas, ActBejovoszamla, ActBizonylat, ActAktivalas, ActLezar})
        a->setProperty("cvSingleOrder", true);
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { UpdateActions(); });
    ConnectListPopup(wwDBGrid1, PopupMenu1);
    ToolBar1->addActions({ActTeljesLista, ActSzures, ActListNyomt, ActKEres, ActFrissit, ActRont});
    RendezettsegCombo = new QComboBox(this);
    RendezettsegCombo->setObjectName(QStringLiteral("RendezettsegCombo"));
    ToolBar1->addWidget(RendezettsegCombo);

    connect(ActFrissit, &QAction::triggered, this, [this] { RunQuery(); });
    connect(ActSzures, &QAction::triggered, this, [this] { ActSzuresExecute(); });
    connect(ActTeljesLista, &QAction::triggered, this, [this] { ActTeljesListaExecute(); });
    connect(ActBezar, &QAction::triggered, this, [this] { close(); });
    connect(ActUj, &QAction::triggered, this, [this] {
        // Without main window services the action does nothing. The mode is read when the action
        // is triggered, so the same action opens the customer or the supplier order after a mode
        // change.
        if (IMainWindowServices* services = MainWindowServices())
            services->ExecuteAction(ConfirmationMode ? QStringLiteral("VevoiMegrendelesMeghiv")
                                                     : QStringLiteral("SzallitoiMegrendelesMeghiv"),
                                    this);
    });
    ConnectQuickSearch(ActKEres, wwDataSource1, wwDBGrid1);
    connect(ActRont, &QAction::triggered, this, [this] { ActRontExecute(); });
    // The action passes itself as the sender, so ActAktivalasExecute asks its plain question.
    // ActLezar, ActBizonylat and ActBejovoszamla are passed when activation is only a step before
    // their own work.
    connect(ActAktivalas, &QAction::triggered, this, [this] { ActAktivalasExecute(ActAktivalas); });
    connect(ActLezar, &QAction::triggered, this, [this] { ActLezarExecute(); });
    connect(ActVisszaigLezaras, &QAction::triggered, this, [this] { ActVisszaigLezarasExecute(); });
    connect(ActBizonylat, &QAction::triggered, this, [this] { ActBizonylatExecute(); });
    connect(ActListabolBizonylat, &QAction::triggered, this, [this] { ActListabolBizonylatExecute(); });
    connect(ActSzamlazas, &QAction::triggered, this, [this] { ActSzamlazasExecute(false); });
    connect(ActListabolSzamla, &QAction::triggered, this, [this] { ActSzamlazasExecute(true); });
    connect(ActSzallitozas, &QAction::triggered, this, [this] { ActSzallitozasExecute(false); });
    connect(ActkotegeltSzallito, &QAction::triggered, this, [this] { ActSzallitozasExecute(true); });
    connect(ActBejovoszamla, &QAction::triggered, this, [this] { ActBejovoszamlaExecute(false); });
    connect(ActListabolBejovoSzamla, &QAction::triggered, this, [this] { ActBejovoszamlaExecute(true); });
    // The activated signal comes from a choice of the user, not from setCurrentIndex. That lets
    // fillSortChoices and SetOrderBy move the combo without starting another query; with
    // currentIndexChanged, SetOrderBy would call itself through the combo.
    connect(RendezettsegCombo, &QComboBox::activated, this,
            [this](int i) { SetOrderBy(RendezettsegCombo->itemText(i)); });
    // A title click takes the same route as the combo and the menus: field to sort, sort to
    // caption, caption to SetOrderBy. Titles without a sort are ignored.
    connect(wwDBGrid1, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        Sort sort;
        if (sortOfField(field, sort))
            SetOrderBy(OrderListQuery::SortCaption(Mode(), sort));
    });
    // Each move of the cursor can change what is allowed, since the action states depend on the
    // current order. The window is the receiver, so the connection ends with it although the
    // shared dataset lives on.
    connect(MEgrendelesLekerd, &DataSet::afterScroll, this, [this] { UpdateActions(); });
    // The list printer with the mode's layout file and settings key and the filter's description.
    if (HasListPrinter())
        connect(ActListNyomt, &QAction::triggered, this, [this] {
            // The enabled state follows the right to print lists, and a zero key means there is no
            // current order. Both are checked again because the trigger itself does not compare
            // the key.
            if (!ActListNyomt->isEnabled() || CurrentCode() == 0)
                return;
            // The request is filled at the moment of printing, so it carries the title, the filter
            // flag and the filter description left by the last RunQuery.
            ListPrintRequest r;
            r.owner = this;
            r.dataOwner = &TCegesDM::Instance();
            r.centralData = true;
            r.dataSetName = MEgrendelesLekerd->objectName();
            r.title = windowTitle();
            r.caption = windowTitle();
            r.filterDescription = FilterDescription;
            r.filtered = Filtered;
            // Each mode has its own layout file and settings key, so a print layout set up for
            // confirmations does not change the one for supplier orders.
            r.layoutFile =
                ResolveIniFileForLanguage(ConfirmationMode ? QStringLiteral("\\visszaigazolaslek.ini")
                                                           : QStringLiteral("\\megrendeleslek.ini"));
            r.registryKey = ConfirmationMode ? QStringLiteral("Nyomtatás\\Visszaigazolás")
                                             : QStringLiteral("Nyomtatás\\Megrendelés");
            r.helpPage = QStringLiteral("lapok_egyezosegek.htm");
            PrintList(r);
        });
    else
        MarkUnavailable(ActListNyomt, QStringLiteral("TUgyfelListaNyomtForm"));
    resize(1000, 600);
    // The dialogs are made once and reused, with the window as their parent. The filter dialog is
    // more than a dialog: its Criteria member is the list's current filter, read by RunQuery and
    // by the actions that work on the whole list. It must exist before SetConfirmationMode, which
    // writes its Mode.
    Szures = new TMegrendelesSzuresForm(this);
    AktivalasDate = new TAktivalasDateForm(this);
    Kivetit = new TMegrendelesKivetitForm(this);
    connect(ActKivetit, &QAction::triggered, this, [this] { ActKivetitExecute(); });
    connect(ActNyomt, &QAction::triggered, this, [this] { ActNyomtExecute(); });
    connect(ActTermekEtikett, &QAction::triggered, this, [this] { ActTermekEtikettExecute(); });
    connect(actEdiimport, &QAction::triggered, this, [this] { OrderEdiImport::actEdiimportExecute(this); });
    connect(actEdiKotegelt, &QAction::triggered, this,
            [this] { OrderEdiImport::actEdiKotegeltExecute(this); });
    connect(ActModositas, &QAction::triggered, this, [this] { ActModositasExecute(); });
    connect(ActMasolas, &QAction::triggered, this, [this] { ActMasolasExecute(); });
    connect(ActVisszaigbolMEgrendeles, &QAction::triggered, this,
            [this] { ActVisszaigbolMEgrendelesExecute(false); });
    connect(ActListabolMegrendeles, &QAction::triggered, this,
            [this] { ActVisszaigbolMEgrendelesExecute(true); });
    // A double click reaches the method without passing through the action, so ActKivetitExecute
    // tests the action's enabled state itself.
    connect(wwDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { ActKivetitExecute(); });
    // This comes last because setting the mode touches the filter dialog, the actions, the grid,
    // the combo and both sort menus, all of which must be there by now.
    SetConfirmationMode(true);
}

TMegrendeleslekerdform::~TMegrendeleslekerdform() {
    // At program end the data module may be destroyed before this window, and then
    // MEgrendelesLekerd points nowhere. Neither the dataset nor ListWindows may be touched in that
    // case.
    if (TCegesDM::Exists()) {
        MEgrendelesLekerd->close();
        TCegesDM::Instance().ListWindows.orderList = false;
    }
}

QString TMegrendeleslekerdform::text(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

OrderListMode TMegrendeleslekerdform::Mode() const {
    // Derived from the flag at each call and stored nowhere, so after a mode change all queries
    // and captions follow at once.
    return ConfirmationMode ? OrderListMode::Confirmations : OrderListMode::SupplierOrders;
}

QString TMegrendeleslekerdform::layoutKey() const {
    // The grid layout is kept separately for the two modes. showEvent loads and closeEvent passes
    // on the layout under this key, so the two strings must remain different from each other and
    // unchanged over time, or stored layouts are no longer found.
    return ConfirmationMode ? QStringLiteral("Visszaigazoláslekérd") : QStringLiteral("Megrendeléslekérd");
}

// Switches the window between confirmations and supplier orders. The two flags are set together
// and are always opposites. The rows are not reloaded here: after a change of mode the dataset
// still holds the old mode's orders until RunQuery runs.
void TMegrendeleslekerdform::SetConfirmationMode(bool on) {
    ConfirmationMode = on;
    SupplierOrderMode = !on;
    // Mode() reads ConfirmationMode, so this line has to follow the assignment above.
    Szures->Mode = Mode();
    // These actions exist for confirmations only and the next group for supplier orders only;
    // actions in neither group serve both modes. Visibility also decides what the order view
    // offers, because SingleOrderActions skips hidden entries.
    for (QAction* a :
         {ActSzamlazas, ActSzallitozas, ActkotegeltSzallito, ActVisszaigbolMEgrendeles,
          ActListabolMegrendeles, ActListabolSzamla, ActVisszaigLezaras, actEdiimport, actEdiKotegelt})
        a->setVisible(ConfirmationMode);
    for (QAction* a : {ActBizonylat, ActBejovoszamla, ActListabolBejovoSzamla, ActAktivalas,
                       ActListabolBizonylat, ActLezar})
        a->setVisible(SupplierOrderMode);
    applyModeTexts();
}

void TMegrendeleslekerdform::SetSupplierOrderMode(bool on) {
    // Passing the inverse through the other setter leaves one place that writes the two flags, so
    // they cannot come to agree with each other.
    SetConfirmationMode(!on);
}

// Rewrites all that is worded differently in the two modes and rebuilds the grid columns. It runs
// at each mode change and again in showEvent after the translation, so that the mode's own wording
// is what remains on the shared actions.
void TMegrendeleslekerdform::applyModeTexts() {
    const bool c = ConfirmationMode;
    setWindowTitle(c ? text("msgCapVisszaigLekerd", QStringLiteral("Visszaigazolások lekérdezése"))
                     : text("msgCapMegrendLekerd", QStringLiteral("Szállítói megrendelések lekérdezése")));
    ActKivetit->setText(
        c ? text("msgCapVisszaigKivetit", QStringLiteral("Visszaigazolás megtekintése"))
          : text("msgCapMegrendKivetit", QStringLiteral("Szállítói megrendelés megtekintése")));
    ActRont->setText(c ? text("msgCapVisszaigRont", QStringLiteral("Rontás"))
                       : text("msgCapMegrendRont", QStringLiteral("Rontás")));
    ActNyomt->setText(c ? text("msgCapVisszaigNyomt", QStringLiteral("Visszaigazolás nyomtatása"))
                        : text("msgCapMegrendNyomt", QStringLiteral("Szállítói megrendelés nyomtatása")));
    ActMasolas->setText(
        c ? text("msgCapVisszaigUjAdatokAlapjan", QStringLiteral("Új visszaigazolás az adatok alapján"))
          : text("msgCapMegrendUjAdatokAlapjan",
                 QStringLiteral("Új szállítói megrendelés az adatok alapján")));
    // Starts from the full table each time, so columns dropped for one mode come back for the
    // other. Each mode leaves out one of the twenty columns and shows nineteen.
    QList<GridColumn> columns;
    for (const Column& col : kColumns) {
        const QString field = QString::fromLatin1(col.field);
        // Confirmations have no activation, supplier orders no arrival date.
        if ((c && field == QLatin1String("AKTIVALAS")) || (!c && field == QLatin1String("BKELT")))
            continue;
        columns.append({field, col.width, QString::fromUtf8(col.title)});
    }
    // The columns have to be in the grid before their titles can be replaced, hence setColumns
    // first and applyColumnTitles second. A layout changed by the user is lost here, which is why
    // showEvent applies the stored layout after this method.
    wwDBGrid1->setColumns(columns);
    applyColumnTitles();
    fillSortChoices();
    // The windows of other parts of the program that these actions hand their work to.
    if (!DeliveryNoteFromOrdersWindowInstalled())
        for (QAction* a : {ActSzallitozas, ActkotegeltSzallito})
            MarkUnavailable(a, QStringLiteral("TSzallitolevelKeszitesForm"));
}

void TMegrendeleslekerdform::applyColumnTitles() {
    const bool c = ConfirmationMode;
    // The table names the columns of both modes, so BKELT and AKTIVALAS are both present although
    // the grid shows one of them. Two titles depend on the mode: UGYFEL is the orderer or the
    // supplier, and BIZONYLATSZAM is the delivery note number or the document number.
    const QHash<QString, QString> titles{
        {QStringLiteral("KOD"), Msg::rvIktatoszam.text()},
        {QStringLiteral("AZONOSITO"), Msg::rvAzonosito.text()},
        {QStringLiteral("KKELT"), text("msgGDLKiallitasKelte", QStringLiteral("Kiállítás kelte"))},
        {QStringLiteral("BKELT"),
         text("msgGDLMegrendBeerkKelt", QStringLiteral("Megrendelés beérkezés kelte"))},
        {QStringLiteral("SZALLITAS"), text("msgGDLSzallHatIdo", QStringLiteral("Szállítási határidő"))},
        {QStringLiteral("AKTIVALAS"), text("msgGDLAktivalasDatuma", QStringLiteral("Aktiválás dátuma"))},
        {QStringLiteral("UGYFEL"), c ? Msg::rvMegrendelo.text() : Msg::rvSzallito.text()},
        {QStringLiteral("NETTO"), Msg::rvNetto.text()},
        {QStringLiteral("AFAERTEK"), Msg::rvAfa.text()},
        {QStringLiteral("BRUTTO"), Msg::rvBrutto.text()},
        {QStringLiteral("CSOPORT"), Msg::rvCsoport.text()},
        {QStringLiteral("SZAMLASZAM"), text("msgGDLSzamlaszam", QStringLiteral("Számla száma"))},
        {QStringLiteral("BIZONYLATSZAM"),
         c ? text("msgGDLSzallSzam", QStringLiteral("Szállítólevél száma")) : Msg::rvBizonylatszam.text()},
        {QStringLiteral("RAKTAR"), Msg::rvRaktar.text()},
        {QStringLiteral("CalcMegjegyzes"), Msg::rvMegjegyzes.text()},
        {QStringLiteral("VALUTANETTO"), Msg::rvValutaNetto.text()},
        {QStringLiteral("VALUTAAFAERTEK"), Msg::rvValutaAfaert.text()},
        {QStringLiteral("VALUTABRUTTO"), Msg::rvValutaBrutto.text()},
        {QStringLiteral("ReszlegszamLU"), Msg::rvReszlegszam.text()},
        {QStringLiteral("MunkaszamLU"), Msg::rvMunkaszam.text()}};
    for (auto it = titles.cbegin(); it != titles.cend(); ++it)
        SetGridColumnTitle(wwDBGrid1, it.key(), it.value());
}

// Fills the combo and the two sort menus with the same captions in the same order. The caption is
// the key that all three hand to SetOrderBy, so the texts must be exactly those of
// OrderListQuery::SortCaption for the mode.
void TMegrendeleslekerdform::fillSortChoices() {
    RendezettsegCombo->clear();
    // QMenu::clear deletes the actions that the menu owns and no other widget shows, and their
    // connections go with them. Filling the menus again therefore leaves no old entry that could
    // still start a sort.
    SortMenu->clear();
    PopupSortMenu->clear();
    for (Sort sort : OrderListQuery::Sorts(Mode())) {
        const QString caption = OrderListQuery::SortCaption(Mode(), sort);
        RendezettsegCombo->addItem(caption);
        for (QMenu* menu : {SortMenu, PopupSortMenu}) {
            QAction* a = menu->addAction(caption);
            a->setCheckable(true);
            a->setChecked(sort == CurrentSort);
            // The caption is captured by value, because the loop variable is gone by the time the
            // entry is chosen.
            connect(a, &QAction::triggered, this, [this, caption] { SetOrderBy(caption); });
        }
        // The entry was appended a moment ago, so its index is the count less one: after the third
        // sort the count is 3 and the index 2.
        if (sort == CurrentSort)
            RendezettsegCombo->setCurrentIndex(RendezettsegCombo->count() - 1);
    }
}

// Puts the list into its starting state without querying: rounding, amount formats, an empty
// filter and the sort by code. It sets CurrentSort directly; the combo and menus catch up when
// showEvent calls applyModeTexts.
void TMegrendeleslekerdform::InitList() {
    LoadRoundingPrecisions(false, Session().BaseCurrencyCode);
    // Closing comes before ResetFilter on purpose of order: with an open dataset the next RunQuery
    // would remember the current row again and undo the reset of m_remembered.
    MEgrendelesLekerd->close();
    for (const char* field : {"NETTO", "AFAERTEK", "BRUTTO"})
        SetListAmountFormat(*MEgrendelesLekerd, QString::fromLatin1(field), Session().NetDecimals);
    ResetFilter();
    CurrentSort = Sort::Code;
}

void TMegrendeleslekerdform::ResetFilter() {
    // Zero stands for no remembered order. While the dataset is open RunQuery replaces it with the
    // current key, so after "&Teljes lista" the list still tries to return to the order that was
    // current; with a closed dataset the zero remains.
    m_remembered = 0;
    Szures->Criteria = TMegrendelesSzuroadatok{};
    SetFiltered(false);
}

// Keeps the flag and the full-list action in step, so the action is available just while a filter
// is on. The flag also goes to the window caption and the list printer; it does not itself
// restrict the query, which is the work of Criteria.
void TMegrendeleslekerdform::SetFiltered(bool on) {
    Filtered = on;
    ActTeljesLista->setEnabled(on);
}

int TMegrendeleslekerdform::CurrentCode() const {
    // Callers take 0 to mean that there is no current order and stop there.
    return CurrentListKey(*MEgrendelesLekerd, QStringLiteral("KOD"));
}

// The one place where the list is loaded. It rebuilds the SQL from the mode, Criteria and
// CurrentSort, reads the totals, and restores the selected column and the current order. Methods
// that change an order, the filter or the sort end here, so they need not repair the display
// themselves.
void TMegrendeleslekerdform::RunQuery() {
    WaitCursor wait;
    // The key must be read before the reopening, which loses the cursor. For a closed dataset
    // m_remembered is left alone, and so a key set by RestoreListState survives until the rows are
    // loaded.
    if (MEgrendelesLekerd->isActive())
        m_remembered = CurrentCode();
    const QString selected = wwDBGrid1->selectedField();
    ReopenList(*MEgrendelesLekerd, [this](QVariantMap& params) {
        // The flags of the data module tell that this list is in use and for which mode. The
        // destructor takes the first one back.
        TCegesDM::Instance().ListWindows.orderList = true;
        TCegesDM::Instance().ListWindows.supplierOrders = SupplierOrderMode;
        // Sql writes the description of the filter through the pointer it gets, so the text of the
        // previous query is emptied first.
        FilterDescription.clear();
        const QStringList sql =
            OrderListQuery::Sql(Mode(), Szures->Criteria, CurrentSort, params, &FilterDescription);
        OrderByExpression = OrderListQuery::SortExpression(Mode(), CurrentSort);
        FinishFilterDescription(FilterDescription);
        return sql;
    });
    // The totals come from a separate read with the same mode and criteria, not from adding up
    // rows in the grid. Both calls must get the same Criteria, or the footer and the caption would
    // disagree with the list.
    const OrderListQuery::Totals totals =
        OrderListQuery::ReadTotals(DataModule().CompanyConnection(), Mode(), Szures->Criteria);
    RowCount = totals.count;
    NetTotal = totals.net;
    VatTotal = totals.vat;
    GrossTotal = totals.gross;
    // The footer in the base currency, with its decimals.
    ShowListTotal(NettoOsszesen, Session().NetDecimals, NetTotal);
    ShowListTotal(AfaOsszesen, Session().NetDecimals, VatTotal);
    ShowListTotal(BruttoOsszesen, Session().NetDecimals, GrossTotal);
    if (!selected.isEmpty())
        wwDBGrid1->setSelectedField(selected);
    // Only now, with the new rows in place, can the cursor go back to the remembered order.
    ShowRememberedRow(*MEgrendelesLekerd, QStringLiteral("KOD"), m_remembered);
    // The text has a place for the row count and one for the filter mark. If the second is filled
    // with nothing, a blank is left at the end, and trimmed removes it.
    setWindowTitle(
        ListCaption(ConfirmationMode
                        ? text("msgVisszaigLekerdEredm",
                               QStringLiteral("Visszaigazolások lekérdezése - %d tétel listázva %s"))
                        : text("msgMegrendLekerdEredm",
                               QStringLiteral("Szállítói megrendelések lekérdezése - %d tétel "
                                              "listázva %s")),
                    RowCount, Filtered)
            .trimmed());
    // Called outright and not left to the scroll signal, so the actions are also right when the
    // new result is empty.
    UpdateActions();
}

// Accepts the caption from the combo, a menu entry or a title click and turns it back into a sort.
// A caption unknown in the current mode leaves CurrentSort as it is, but the list is still queried
// again.
void TMegrendeleslekerdform::SetOrderBy(const QString& caption) {
    // Captions may carry the mnemonic sign, which SortCaption's text is compared without: "&Kelt"
    // is looked up as "Kelt".
    const QString plain = QString(caption).remove(QLatin1Char('&'));
    for (Sort sort : OrderListQuery::Sorts(Mode()))
        if (OrderListQuery::SortCaption(Mode(), sort) == plain)
            CurrentSort = sort;
    const QString chosen = OrderListQuery::SortCaption(Mode(), CurrentSort);
    // findText gives -1 for a text that is not in the combo; qMax turns that into 0, so the first
    // entry is shown instead of an empty box.
    RendezettsegCombo->setCurrentIndex(qMax(0, RendezettsegCombo->findText(chosen)));
    // The entries are checked one by one by comparing texts, since they belong to no exclusive
    // action group. This also unchecks the entry of the previous sort in both menus.
    for (QMenu* menu : {SortMenu, PopupSortMenu})
        for (QAction* a : menu->actions())
            a->setChecked(a->text() == chosen);
    RunQuery();
}

TMegrendeleslekerdform::SavedState& TMegrendeleslekerdform::savedState() {
    // There is one stored state per mode, and the current mode picks it. Saving has to happen
    // before a mode change and restoring after it, or the two states get mixed up.
    return ConfirmationMode ? m_confirmationState : m_supplierState;
}

// Records the filter, its flag, the sort and the current order for the present mode. Criteria is
// copied, so later work in the filter dialog does not alter what was saved.
void TMegrendeleslekerdform::SaveListState() {
    SavedState& s = savedState();
    s.saved = true;
    s.criteria = Szures->Criteria;
    s.filtered = Filtered;
    s.sort = CurrentSort;
    s.current = CurrentCode();
}

void TMegrendeleslekerdform::RestoreListState() {
    const SavedState& s = savedState();
    // A mode that was never saved keeps the present filter and sort instead of getting empty ones.
    if (!s.saved)
        return;
    // Puts back the filter, sort and current order but does not query; the caller or showEvent has
    // to run RunQuery for the rows to follow.
    Szures->Criteria = s.criteria;
    SetFiltered(s.filtered);
    CurrentSort = s.sort;
    m_remembered = s.current;
    // Closing is what protects the restored key. With the dataset open on order 7 and a saved key
    // of 1250, RunQuery would overwrite 1250 with 7; closed, it skips that step and the list
    // returns to 1250.
    MEgrendelesLekerd->close();
    fillSortChoices();
}

bool TMegrendeleslekerdform::hasRight(const char* confirmationRight, const char* supplierRight) const {
    // The two modes have separate rights for the same action, so callers name both and the mode
    // selects one.
    return StockHasRight(QString::fromLatin1(ConfirmationMode ? confirmationRight : supplierRight));
}

// The preview of the current order through the offers' print module; "Nincs nyomtató telepítve!" has
// been said when it could not print.
void TMegrendeleslekerdform::ActNyomtExecute() {
    if (!MEgrendelesLekerd->isActive() || MEgrendelesLekerd->isEmpty())
        return;
    WaitCursor wait;
    PrintOrderDocument(ConfirmationMode ? OrderKind::Confirmation : OrderKind::SupplierOrder,
                       MEgrendelesLekerd->fieldValue(QStringLiteral("KOD")).toInt(),
                       OrderPrintTarget::Preview);
}

void TMegrendeleslekerdform::ActTermekEtikettExecute() {
    if (!MEgrendelesLekerd->isActive() || MEgrendelesLekerd->isEmpty())
        return;
    // The key is kept so that the cursor can be put back on the same order once the labels are
    // done.
    const int current = CurrentCode();
    QVariantMap params;
    // The query is built from the filter, not from the current row, so the labels are those of the
    // orders the criteria select.
    const QStringList sql = OrderListQuery::LabelSql(Mode(), Szures->Criteria, params);
    OpenOrderItemLabels(sql, params);
    MEgrendelesLekerd->locate(QStringLiteral("KOD"), {current});
}

// Adds an entry to the print menu for each official form that applies. It is called at each
// showing, and m_formActions is passed along to hold the entries, which UpdateActions then enables
// when there are rows.
void TMegrendeleslekerdform::BuildOfficialFormActions() {
    QStringList names, ids;
    // The qualified name is needed: inside the class the plain name finds this method, which hides
    // the function of the namespace.
    if (formprint::ProgramFormNames(false, false, true, names, ids))
        cv::BuildOfficialFormActions(this, {findChild<QMenu*>(QStringLiteral("Nyomtatas1"))}, names, ids,
                                     OfficialFormIds, m_formActions,
                                     [this](int i) { NyomtatvanyExecute(i); });
}

// The listed orders go to the forms module's window, through its document table.
void TMegrendeleslekerdform::NyomtatvanyExecute(int index) {
    INyomtatvanyClass* forms = formprint::ProgramForms();
    // The index comes from the menu entry and points into OfficialFormIds, so it is checked
    // against the list's present size before use.
    if (!forms || index < 0 || index >= OfficialFormIds.size() || !MEgrendelesLekerd->isActive() ||
        MEgrendelesLekerd->isEmpty())
        return;
    const int current = CurrentCode();
    DbConnection& company = DataModule().CompanyConnection();
    try {
        const QString table = forms->TempTableLetrehoz();
        {
            // The inner block ends the wait cursor before the forms window opens; otherwise the
            // user would work in that window with an hourglass.
            WaitCursor wait;
            // The dataset's own SQL and parameters are handed over, so the documents cover the
            // query behind the list as it was last run, whatever has since been entered in the
            // filter.
            FillOrderFormDocuments(company, table, MEgrendelesLekerd->sql, MEgrendelesLekerd->params(),
                                   OrderListFormSource(ConfirmationMode), ReadIssuerProfileText(company));
        }
        forms->KiallitAblak(this, table, OfficialFormIds[index], QStringLiteral("CVZ/Megrendelés"));
    } catch (const std::exception& e) {
        // A failure of the forms module is reported and goes no further, so the cursor is put back
        // below in either case.
        ShowError(UserMessage(e));
    }
    MEgrendelesLekerd->locate(QStringLiteral("KOD"), {current});
}

// Decides from the current row and the user's rights what can be started. It is the first barrier
// only: the methods behind the state changes check the rights and the order again, because this
// row may be older than the stored order.
void TMegrendeleslekerdform::UpdateActions() {
    const bool rows = MEgrendelesLekerd->isActive() && !MEgrendelesLekerd->isEmpty();
    const auto value = [this](const char* field) {
        return MEgrendelesLekerd->fieldValue(QString::fromLatin1(field));
    };
    // Each value is read after "rows &&", so the fields of a closed or empty dataset are never
    // asked for. With no rows all of these flags are false, live included.
    const bool voided = rows && value("RONTOTT").toInt() != 0;
    const bool carried = rows && value("ATVEZETVE").toInt() != 0;
    const bool closed = rows && value("LEZART").toInt() != 0;
    // Live means neither voided nor carried over. It does not mean open: a closed or invoiced
    // order is still live, so the conditions below add those tests where they matter.
    const bool live = rows && !voided && !carried;
    ActKEres->setEnabled(rows);
    ActKivetit->setEnabled(rows && hasRight("VISSZAIGAZOLAS_KIVETIT", "MEGRENDELES_KIVETIT"));
    // Without a list printer the constructor has marked the action unavailable, and setting its
    // state here would undo that. The delivery note actions below are guarded for the same reason.
    if (HasListPrinter())
        ActListNyomt->setEnabled(rows &&
                                 hasRight("VISSZAIGAZOLAS_LISTANYOMTATAS", "MEGRENDELES_LISTANYOMTATAS"));
    ActTermekEtikett->setEnabled(rows &&
                                 hasRight("VISSZAIGAZOLAS_LISTANYOMTATAS", "MEGRENDELES_LISTANYOMTATAS"));
    for (QAction* form : std::as_const(m_formActions))
        form->setEnabled(rows);
    ActRont->setEnabled(live && hasRight("VISSZAIGAZOLAS_RONTAS", "MEGRENDELES_RONTAS"));
    // A voided order does not block this action, unlike ActRont; ActModositasExecute leaves the
    // decision to OrderListActions::CanModify.
    ActModositas->setEnabled(rows && !carried &&
                             hasRight("VISSZAIGAZOLAS_KIALLITAS", "MEGRENDELES_KIALLITAS"));
    ActMasolas->setEnabled(rows && hasRight("VISSZAIGAZOLAS_KIALLITAS", "MEGRENDELES_KIALLITAS"));
    ActNyomt->setEnabled(rows && hasRight("VISSZAIGAZOLAS_NYOMTATAS", "MEGRENDELES_NYOMTATAS"));
    // The electronic orders become customer order confirmations.
    for (QAction* a : {actEdiimport, actEdiKotegelt})
        a->setEnabled(ConfirmationMode && StockHasRight(QStringLiteral("SZAMLA_KIALLITAS")));
    if (ConfirmationMode) {
        const bool invoiced = rows && !value("SZAMLASZAM").toString().trimmed().isEmpty();
        const bool invoicing = StockHasRight(QStringLiteral("VISSZAIGAZOLAS_SZAMLA_KIALLITAS"));
        // An invoice can be made from a live confirmation without an invoice number. The delivery
        // note also needs an empty document number: with BIZONYLATSZAM 52 and no SZAMLASZAM, the
        // invoice is offered and the delivery note is not.
        ActSzamlazas->setEnabled(live && !invoiced && invoicing);
        ActListabolSzamla->setEnabled(rows && invoicing);
        if (DeliveryNoteFromOrdersWindowInstalled()) {
            const bool delivered = rows && value("BIZONYLATSZAM").toInt() != 0;
            ActSzallitozas->setEnabled(live && !invoiced && !delivered &&
                                       StockHasRight(QStringLiteral("SZALLITO_KIALLITAS")));
            ActkotegeltSzallito->setEnabled(rows && StockHasRight(QStringLiteral("SZALLITO_KIALLITAS")));
        }
        // Available for any row, whatever its state. An order that cannot be closed is turned down
        // with a message by ActVisszaigLezarasExecute.
        ActVisszaigLezaras->setEnabled(rows);
        ActVisszaigbolMEgrendeles->setEnabled(live && value("MEGRENDELES").toInt() == 0 &&
                                              StockHasRight(QStringLiteral("VISSZAIGAZOLAS_MEGRENDELES")));
        // The list actions look at the current row just for being there and not carried over. The
        // other orders of the list are checked when the action runs.
        ActListabolMegrendeles->setEnabled(
            rows && !carried && StockHasRight(QStringLiteral("VISSZAIGAZOLAS_LISTAS_MEGRENDELES")));
    } else {
        ActLezar->setEnabled(live && !closed);
        ActAktivalas->setEnabled(live && !closed && StockHasRight(QStringLiteral("MEGRENDELES_AKTIVALAS")));
        const bool active = rows && value("AKTIVALAS").toDateTime().isValid();
        // One action does both jobs. A valid activation date in the row makes it "Inaktiválás",
        // otherwise "Aktiválás"; ActAktivalasExecute chooses by the date it reads freshly, not by
        // this text.
        ActAktivalas->setText(active ? text("msgInaktivalas", QStringLiteral("Inaktiválás"))
                                     : text("msgAktivalas", QStringLiteral("Aktiválás")));
        ActBizonylat->setEnabled(live && !closed && StockHasRight(QStringLiteral("MEGRENDELES_BEVETELEZES")));
        ActListabolBizonylat->setEnabled(rows && !carried &&
                                         StockHasRight(QStringLiteral("MEGRENDELES_BEVETELEZES")));
        const bool incoming = StockHasRight(QStringLiteral("MEGRENDELES_BEJOVOSZAMLA_KIALLITAS"));
        ActBejovoszamla->setEnabled(live && !closed && incoming);
        ActListabolBejovoSzamla->setEnabled(rows && !carried && incoming);
    }
}

// ---- colours

TMegrendeleslekerdform::StateColors TMegrendeleslekerdform::ReadColors() {
    // The braces fill StateColors by position, so the order here must follow its members: a back
    // colour and a font colour for each state. The second argument is used when the setting is
    // absent.
    return {settingColor("RontottHáttérColor", "8421631"),   settingColor("RontottFontColor", "0"),
            settingColor("KintlevoHáttérColor", "14331347"), settingColor("KintlevoFontColor", "5383763"),
            settingColor("ÁruSzolgColor", "14351579"),       settingColor("ÁruSzolgFontColor", "32512")};
}

// The first state that fits wins: carried over, voided, settled or closed, inactive, open. A
// voided order that also has an invoice number is therefore shown as voided, not as settled.
RowColors TMegrendeleslekerdform::RowColorsOf(const DataSet& ds, int row) const {
    // Values are taken from the row being painted, not from the cursor's row. A field missing from
    // the dataset gives an empty value, which counts as zero or empty text below.
    const auto value = [&](const char* name) {
        const Field* f = ds.findField(QString::fromLatin1(name));
        return f ? ds.valueAt(row, *f) : QVariant();
    };
    // An invalid QColor stands for no colour of its own, so a carried-over order gets grey text on
    // the usual background.
    if (value("ATVEZETVE").toInt() != 0)
        return {QColor(), QColor(Qt::gray)};
    if (value("RONTOTT").toInt() != 0)
        return {Colors.voidedBack, Colors.voidedFont};
    // An invoice number or a document number is enough to settle an order. For example an empty
    // SZAMLASZAM with BIZONYLATSZAM 52 is settled, and the row keeps the grid's normal colours.
    const bool settled =
        !value("SZAMLASZAM").toString().trimmed().isEmpty() || value("BIZONYLATSZAM").toInt() != 0;
    if (settled || value("LEZART").toInt() != 0)
        return {};
    // Open confirmations and active open supplier orders are on their way; inactive ones wait.
    if (SupplierOrderMode && !value("AKTIVALAS").toDateTime().isValid())
        return {Colors.outstandingBack, Colors.outstandingFont};
    return {Colors.openBack, Colors.openFont};
}

// ---- showing and closing

void TMegrendeleslekerdform::showEvent(QShowEvent* event) {
    // The steps that follow depend on their order: translation, then the mode's texts and columns,
    // then the stored layout over those columns, then the query.
    QWidget::showEvent(event);
    TranslateComponent(this);
    applyModeTexts();
    Colors = ReadColors();
    // When a stored layout has been applied, the titles are set again, so that the wording of the
    // current language and mode stands above the columns.
    if (AblakParamRoutines().ApplyLayout(layoutKey(), this, wwDBGrid1))
        applyColumnTitles();
    BuildOfficialFormActions();
    RunQuery();
    wwDBGrid1->setSelectedField(QStringLiteral("KOD"));
    // The logger is an optional callback and is called only if one is set. The event number
    // differs by mode.
    if (Session().LogEvent)
        Session().LogEvent(ConfirmationMode ? 13011 : 13013, 0, QString(), QString());
}

void TMegrendeleslekerdform::closeEvent(QCloseEvent* event) {
    // Uses the same layout key as showEvent, taken from the mode at the moment of closing.
    CloseListWindow(this, layoutKey(), wwDBGrid1, {MEgrendelesLekerd});
    QWidget::closeEvent(event);
}

// ---- filter

void TMegrendeleslekerdform::ActSzuresExecute() {
    // The dialog shows different boxes for the two modes, so it is told the mode before it runs.
    Szures->Mode = Mode();
    const int result = Szures->Run();
    // The dialog has four outcomes here. The full-list result clears the filter, 1 turns the
    // filter on with the criteria OK has stored, 2 leaves the list as it is, and anything else
    // queries again without changing the filter flag.
    if (result == TMegrendelesSzuresForm::kFullListResult) {
        ActTeljesListaExecute();
    } else if (result == 1) {
        SetFiltered(true);
        RunQuery();
    } else if (result != 2) {
        RunQuery();
    }
}

void TMegrendeleslekerdform::ActTeljesListaExecute() {
    // The reset must come first, since RunQuery reads Criteria and Filtered.
    ResetFilter();
    RunQuery();
}

// ---- the state changes

bool TMegrendeleslekerdform::ReactivateHiddenWarehouse() {
    // Works on the warehouse of the row under the cursor, so the order in question must still be
    // the current one. The callers give up their action when it returns false.
    return OrderListActions::ReactivateHiddenWarehouse(
        MEgrendelesLekerd->fieldValue(QStringLiteral("RAKTARKOD")).toInt());
}

// The right is checked here again, since the method does not look at the action's enabled state.
// The list is reloaded only if Void reports that the order was voided.
void TMegrendeleslekerdform::ActRontExecute() {
    const int kod = CurrentCode();
    if (kod == 0)
        return;
    if (!hasRight("VISSZAIGAZOLAS_RONTAS", "MEGRENDELES_RONTAS")) {
        ShowNoRightMessage();
        return;
    }
    if (OrderListActions::Void(Mode(), kod))
        RunQuery();
}

// Switches the activation of the current supplier order on or off. The sender changes nothing but
// the question, which then says for which step the activation is needed.
void TMegrendeleslekerdform::ActAktivalasExecute(QAction* sender) {
    const int kod = CurrentCode();
    if (kod == 0 || SupplierOrderMode == false)
        return;
    if (!StockHasRight(QStringLiteral("MEGRENDELES_AKTIVALAS"))) {
        ShowNoRightMessage();
        return;
    }
    // The order is read afresh from the database because the row in the list may be out of date,
    // for instance after a change at another workstation.
    OrderStateChanges changes(Mode());
    const OrderState order = changes.Read(kod);
    // The refusal is asked for twice: now with no date, so that an order that cannot be changed is
    // turned down before any question, and later with the date the user has chosen.
    QString refusal = changes.ActivationRefusal(order, {});
    if (refused(refusal))
        return;
    // A valid date means the order is active, so the action turns it off. The empty date passed to
    // SetActivation is what clears the activation.
    if (order.activation.isValid()) {
        if (AskQuestionWithCaption(Msg::MSG_INAKTIVALJA_MEGRENDELES.format(QString::number(kod)),
                                   Msg::MSG_FIGYELEM.text()) != mrYes)
            return;
        applied([&] { changes.SetActivation(kod, {}); });
        // Runs even if the change was refused, so the list shows the order as it is stored.
        RunQuery();
        return;
    }
    QString question = Msg::MSG_AKTIVALJA_MEGRENDELES.format(QString::number(kod));
    // The sentence is put in front of the normal question. From ActLezar the user reads that the
    // order must be activated before closing and is then asked about activating it; from
    // ActAktivalas the question stands alone.
    if (sender == ActBizonylat)
        question = text("msgBevetElottAktivalando",
                        QStringLiteral("A bevételezés előtt a megrendelést aktiválnia kell.")) +
                   QLatin1Char(' ') + question;
    else if (sender == ActBejovoszamla)
        question = text("msgBejovoSzElottAktivalando",
                        QStringLiteral("A bejövő számla rögzítése előtt a megrendelést aktiválnia kell.")) +
                   QLatin1Char(' ') + question;
    else if (sender == ActLezar)
        question = text("msgLezarasElottAktivalando",
                        QStringLiteral("A lezárás előtt a megrendelést aktiválnia kell.")) +
                   QLatin1Char(' ') + question;
    if (AskQuestionWithCaption(MessageText(question), Msg::MSG_FIGYELEM.text()) != mrYes)
        return;
    // The dialog is shared with ActListabolBizonylatExecute, which may have left it in batch mode,
    // so the mode is set explicitly before each run.
    AktivalasDate->BatchMode = false;
    AktivalasDate->Order = order;
    const QDate date = AktivalasDate->Run();
    // An invalid date means that no date was chosen, and the order stays inactive.
    if (!date.isValid())
        return;
    refusal = changes.ActivationRefusal(order, date);
    if (refused(refusal))
        return;
    applied([&] { changes.SetActivation(kod, date); });
    RunQuery();
}

// For actions that need an active order. The answer comes from reading the order again, not from
// how the activation went, so a cancelled question, a missing right and a refused change all give
// false. Call it for an inactive order only: on an active one it would offer to inactivate it.
bool TMegrendeleslekerdform::activatedFirst(int kod, QAction* sender) {
    ActAktivalasExecute(sender);
    return OrderStateChanges(Mode()).Read(kod).activation.isValid();
}

void TMegrendeleslekerdform::ActLezarExecute() {
    const int kod = CurrentCode();
    if (kod == 0 || !SupplierOrderMode)
        return;
    OrderStateChanges changes(Mode());
    const OrderState order = changes.Read(kod);
    // Refusals come first, then the right, the activation, the warehouse and finally the question.
    // Nothing has been closed before the last answer, but an activation made on the way stays even
    // if the user then says no.
    const QString refusal = changes.SupplierOrderClosingRefusal(order);
    if (refused(refusal))
        return;
    if (!StockHasRight(QStringLiteral("KONYVELES_BEVET"))) {
        ShowNoRightMessage();
        return;
    }
    // activatedFirst runs only for an inactive order, thanks to the short circuit.
    if (!order.activation.isValid() && !activatedFirst(kod, ActLezar))
        return;
    if (!ReactivateHiddenWarehouse())
        return;
    if (AskQuestionWithCaption(Msg::MSG_LEZARJA_MEGRENDELES.format(QString::number(kod)),
                               Msg::MSG_FIGYELEM.text()) != mrYes)
        return;
    applied([&] { changes.CloseSupplierOrder(kod); });
    RunQuery();
}

void TMegrendeleslekerdform::ActVisszaigLezarasExecute() {
    const int kod = CurrentCode();
    if (kod == 0 || !ConfirmationMode)
        return;
    OrderStateChanges changes(Mode());
    const OrderState order = changes.Read(kod);
    // The dash fills the place of the invoice number that is not known yet. It lets reasons lying
    // in the order itself come up before the user is asked to type a number; the number entered is
    // checked by the second call.
    QString refusal = changes.ConfirmationClosingRefusal(order, QStringLiteral("-"));
    if (!refusal.isEmpty()) {
        ShowInformation(MessageText(refusal));
        return;
    }
    QString number;
    // The 14 agrees with the size of SZAMLASZAM in kColumns, the field in which the list shows
    // invoice numbers.
    if (!ShowInputQuery(text("msgVisszaigLezarasa", QStringLiteral("Visszaigazolás lezárása...")),
                        text("msgAdjaMegASzamlaszamot", QStringLiteral("Adja meg a számlaszámot:")), number,
                        true, 14))
        return;
    refusal = changes.ConfirmationClosingRefusal(order, number);
    if (refused(refusal))
        return;
    applied([&] { changes.CloseConfirmation(kod, number); });
    RunQuery();
}

void TMegrendeleslekerdform::ActBizonylatExecute() {
    const int kod = CurrentCode();
    if (kod == 0 || !SupplierOrderMode)
        return;
    if (!StockHasRight(QStringLiteral("MEGRENDELES_BEVETELEZES"))) {
        ShowNoRightMessage();
        return;
    }
    OrderStateChanges changes(Mode());
    const OrderState order = changes.Read(kod);
    // Both refusals are settled before the activation is offered, so the user is not led through a
    // date dialog for an order that cannot be received anyway.
    if (refused(changes.ReceiptRefusal(order)))
        return;
    const QString refusal = changes.ActivationRefusal(order, {});
    if (refused(refusal))
        return;
    if (!order.activation.isValid() && !activatedFirst(kod, ActBizonylat))
        return;
    if (!ReactivateHiddenWarehouse())
        return;
    // The braces make a list with this single code, so the receipt is opened as one for a single
    // order.
    openReceipt({kod});
}

void TMegrendeleslekerdform::ActKivetitExecute() {
    // Return and double click arrive here as well as the action, so the enabled state, which
    // includes the right to view, is tested in this place.
    if (ActKivetit->isEnabled() && CurrentCode() != 0) {
        // The view is given the list's own dataset, so it works on the same current row and not on
        // a copy.
        Kivetit->FejlecDS = MEgrendelesLekerd;
        Kivetit->ConfirmationMode = ConfirmationMode;
        Kivetit->SupplierOrderMode = SupplierOrderMode;
        Kivetit->Opener = QStringLiteral("MegrendelesLekerdForm");
        // A callback instead of a finished list: the actions are collected when the view asks for
        // them, with the states of that moment.
        Kivetit->ActionLinks = [this] { return SingleOrderActions(); };
        Kivetit->Run();
    }
    // Outside the condition, so the list is refreshed even when no view was opened.
    RunQuery();
}

// ---- the offer and order editor

void TMegrendeleslekerdform::runEditor(const std::function<void(TAjanlatKeszitesForm&)>& prepare) {
    // Common path for modifying, copying and making a supplier order. It creates the editor, sets
    // neutral starting values, lets the caller adjust them, runs the editor modally and reloads
    // the list.
    auto* editor = new TAjanlatKeszitesForm(TCegesDM::Instance(), window());
    // The editor deletes itself when it closes, so the pointer must not be used after runModal.
    editor->setAttribute(Qt::WA_DeleteOnClose);
    // The editor takes its source data from the list's data source. The cursor therefore has to be
    // on the right order before this method is called.
    editor->SablonDS = wwDataSource1;
    editor->FromInquiry = false;
    editor->FromProductOrderList = false;
    // All sources are switched off first, so the caller's function only has to switch on the one
    // it needs.
    editor->StartFromSource = editor->FromOffer = editor->FromWholeList = false;
    editor->SelectCurrency(MEgrendelesLekerd->fieldValue(QStringLiteral("VALUTAKOD")).toInt());
    // The caller's settings must be complete before PrepareDocument, which starts the document
    // from them.
    prepare(*editor);
    editor->PrepareDocument(true);
    // The list is disabled while the editor is open. The isEnabled tests in the methods that start
    // documents rely on this to refuse a second start in the meantime.
    setEnabled(false);
    modalRunner().runModal(*editor);
    setEnabled(true);
    RunQuery();
}

// Modifying and copying take the same path; the difference made here is that the partner fields
// are locked when modifying and free in a copy.
void TMegrendeleslekerdform::editCurrent(bool modify) {
    const bool confirmation = ConfirmationMode;
    runEditor([confirmation, modify](TAjanlatKeszitesForm& editor) {
        editor.SetConfirmationMode(confirmation);
        editor.SetSupplierOrderMode(!confirmation);
        editor.StartFromSource = true;
        editor.LockPartnerFields(modify);
    });
}

void TMegrendeleslekerdform::ActModositasExecute() {
    const int kod = CurrentCode();
    if (kod == 0 || !isEnabled())
        return;
    if (!hasRight("VISSZAIGAZOLAS_KIALLITAS", "MEGRENDELES_KIALLITAS")) {
        ShowNoRightMessage();
        return;
    }
    // The decision is left to CanModify with the order's code, since UpdateActions lets voided
    // orders through to this point.
    if (!OrderListActions::CanModify(Mode(), kod))
        return;
    editCurrent(true);
}

void TMegrendeleslekerdform::ActMasolasExecute() {
    if (CurrentCode() == 0 || !isEnabled())
        return;
    if (!hasRight("VISSZAIGAZOLAS_KIALLITAS", "MEGRENDELES_KIALLITAS")) {
        ShowNoRightMessage();
        return;
    }
    // A copy is a new document, so a hidden warehouse has to be reactivated first. Modifying has
    // no such step.
    if (!ReactivateHiddenWarehouse())
        return;
    editCurrent(false);
}

// Two kinds of answer come back from the check: a refusal, which ends the action with a warning,
// and a question, which the user may accept. With neither of them the result is true at once.
bool TMegrendeleslekerdform::CheckConfirmationStillOpen() {
    const OrderStateChanges::StillOpenCheck check =
        OrderStateChanges(Mode()).ConfirmationStillOpen(OrderStateChanges(Mode()).Read(CurrentCode()));
    if (refused(check.refusal))
        return false;
    return check.question.isEmpty() ||
           AskQuestionWithCaption(MessageText(check.question), Msg::MSG_KERDES.text()) == mrYes;
}

// For a whole list the codes are checked together and the warehouse step is left out. For a single
// confirmation the codes and the deliveryNote flag are not used; the current row is checked
// together with its warehouse.
bool TMegrendeleslekerdform::confirmationsMayGoOn(bool wholeList, bool deliveryNote,
                                                  const QList<int>& codes) {
    if (wholeList)
        return !refused(OrderStateChanges(Mode()).ConfirmationListRefusal(codes, deliveryNote));
    return CheckConfirmationStillOpen() && ReactivateHiddenWarehouse();
}

void TMegrendeleslekerdform::ActSzamlazasExecute(bool wholeList) {
    if (!ConfirmationMode || CurrentCode() == 0 || !isEnabled())
        return;
    // The list's invoice is refused without a word, the one of a confirmation with the message.
    if (!StockHasRight(QStringLiteral("VISSZAIGAZOLAS_SZAMLA_KIALLITAS"))) {
        if (!wholeList)
            ShowNoRightMessage();
        return;
    }
    // For the whole list the codes are queried by the filter and not collected from the grid, so
    // the cursor does not have to move through the rows.
    const QList<int> codes =
        wholeList ? OrderListQuery::Codes(DataModule().CompanyConnection(), Mode(), Szures->Criteria)
                  : QList<int>{CurrentCode()};
    if (!confirmationsMayGoOn(wholeList, false, codes))
        return;
    // The callback may come when this window is already closed. The QPointer turns null with the
    // window's deletion, and the refresh is then skipped; a captured "this" would be a dangling
    // pointer.
    QPointer<TMegrendeleslekerdform> list(this);
    InvoiceFromOrders(codes, wholeList, this, [list] {
        if (list)
            list->RunQuery();
    });
}

void TMegrendeleslekerdform::ActSzallitozasExecute(bool wholeList) {
    // The call returns the function that opens the delivery note window. It is tested here as a
    // condition and called further down with the request, so an empty one must not get past this
    // line.
    if (!ConfirmationMode || CurrentCode() == 0 || !isEnabled() || !DeliveryNoteFromOrdersWindowInstalled())
        return;
    if (!StockHasRight(QStringLiteral("SZALLITO_KIALLITAS"))) {
        if (!wholeList)
            ShowNoRightMessage();
        return;
    }
    DeliveryNoteFromOrdersRequest request;
    request.codes = wholeList
                        ? OrderListQuery::Codes(DataModule().CompanyConnection(), Mode(), Szures->Criteria)
                        : QList<int>{CurrentCode()};
    if (!confirmationsMayGoOn(wholeList, true, request.codes))
        return;
    request.wholeList = wholeList;
    request.owner = this;
    // The window may be closed while the other one is open, so from here on the members are
    // reached only through the guarded pointer.
    QPointer<TMegrendeleslekerdform> list(this);
    DeliveryNoteFromOrdersWindowInstalled()(request);
    if (list)
        list->RunQuery();
}

void TMegrendeleslekerdform::ActBejovoszamlaExecute(bool wholeList) {
    const int kod = CurrentCode();
    if (!SupplierOrderMode || kod == 0 || !isEnabled())
        return;
    if (!StockHasRight(QStringLiteral("MEGRENDELES_BEJOVOSZAMLA_KIALLITAS"))) {
        ShowNoRightMessage();
        return;
    }
    // Braces are essential: they make a list holding the one code. With parentheses, kod 1250
    // would give a list of 1250 zeros.
    QList<int> codes{kod};
    // A single order that is still inactive goes through the activation first. For the whole list
    // this method does not offer it.
    if (wholeList) {
        codes = OrderListQuery::Codes(DataModule().CompanyConnection(), Mode(), Szures->Criteria);
    } else if (!OrderStateChanges(Mode()).Read(kod).activation.isValid() &&
               !activatedFirst(kod, ActBejovoszamla)) {
        return;
    }
    // Asked in both cases, and always about the warehouse of the current row.
    if (!ReactivateHiddenWarehouse())
        return;
    QPointer<TMegrendeleslekerdform> list(this);
    IncomingInvoiceFromSupplierOrders(codes, wholeList, [list] {
        if (list)
            list->RunQuery();
    });
}

void TMegrendeleslekerdform::ActVisszaigbolMEgrendelesExecute(bool wholeList) {
    if (!ConfirmationMode || CurrentCode() == 0 || !isEnabled())
        return;
    if (!StockHasRight(wholeList ? QStringLiteral("VISSZAIGAZOLAS_LISTAS_MEGRENDELES")
                                 : QStringLiteral("VISSZAIGAZOLAS_MEGRENDELES"))) {
        ShowNoRightMessage();
        return;
    }
    // The code is noted before the check, which gets the dataset itself and may move in it. The
    // comparison below stops the action if the cursor is no longer on the same order, as the
    // editor would otherwise start from another one.
    const int kod = CurrentCode();
    const SupplierOrderSources check = OrderEditing::CheckSupplierOrderSources(*MEgrendelesLekerd, wholeList);
    if (refused(check.refusal))
        return;
    if (!check.settledQuestion.isEmpty() &&
        AskQuestionWithCaption(MessageText(check.settledQuestion), Msg::MSG_FIGYELEM.text()) != mrYes)
        return;
    if (CurrentCode() != kod) {
        ShowWarning(MessageText(text("msgTetelNemTalalhato", QStringLiteral("A tétel nem található!"))));
        return;
    }
    if (!wholeList && !ReactivateHiddenWarehouse())
        return;
    // The editor is set for a supplier order although the list shows confirmations: the
    // confirmation is the source, marked by FromOffer, and the partner fields stay free because
    // the supplier is another partner.
    runEditor([wholeList](TAjanlatKeszitesForm& editor) {
        editor.SetSupplierOrderMode(true);
        editor.FromOffer = true;
        editor.FromWholeList = wholeList;
        editor.LockPartnerFields(false);
    });
}

// Supplies the links of the order view. The popup's order is kept, and the actions hidden by the
// mode are left out. Eleven entries carry the mark and SetConfirmationMode hides four of them in
// either mode, which leaves seven.
QList<QAction*> TMegrendeleslekerdform::SingleOrderActions() {
    UpdateActions();
    QList<QAction*> out;
    for (QAction* a : PopupMenu1->actions())
        if (a->property("cvSingleOrder").toBool() && a->isVisible())
            out << a;
    // Appended separately, because this action sits in the print submenu and not directly in the
    // popup.
    out << ActNyomt;
    return out;
}

// Lets a check and its message stand in one condition. True means that the user has been told the
// reason and the caller must stop; an empty text is consent.
bool TMegrendeleslekerdform::refused(const QString& refusal) {
    if (refusal.isEmpty())
        return false;
    ShowWarning(MessageText(refusal));
    return true;
}

bool TMegrendeleslekerdform::applied(const std::function<void()>& change) {
    // The state can change between the reading and the writing, so the change itself may still be
    // refused. That refusal is shown and reported as false; any other exception passes through to
    // the caller.
    try {
        change();
    } catch (const EOrderStateRefused& refusal) {
        ShowWarning(refusal.messageText());
        return false;
    }
    return true;
}

// The stock receipt of the orders' goods; the list waits while the editor is open.
void TMegrendeleslekerdform::openReceipt(const QList<int>& codes) {
    auto* editor = new Tkeszletkonyvelesform(window());
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->Tag = 1;
    editor->OpenedFromOrders = true;
    editor->Orders.Orders = SupplierOrderReceipt::ReadOrders(codes);
    // Tells the editor whether the receipt covers more than one order: two codes give true, one
    // gives false.
    editor->Orders.Several = codes.size() > 1;
    // Same pattern as in runEditor: disabled during the modal run, then enabled and reloaded. The
    // editor deletes itself on closing and must not be touched after runModal.
    setEnabled(false);
    modalRunner().runModal(*editor);
    setEnabled(true);
    RunQuery();
}

void TMegrendeleslekerdform::ActListabolBizonylatExecute() {
    // No current order is required here, because the work is on the codes the filter selects.
    if (!SupplierOrderMode || !isEnabled())
        return;
    if (!StockHasRight(QStringLiteral("KONYVELES_BEVET"))) {
        ShowNoRightMessage();
        return;
    }
    OrderStateChanges changes(Mode());
    const QList<int> codes =
        OrderListQuery::Codes(DataModule().CompanyConnection(), Mode(), Szures->Criteria);
    // Not const, since the check is repeated into the same variable after the activations.
    OrderStateChanges::ReceiptListCheck check = changes.CheckReceiptList(codes);
    if (refused(check.refusal))
        return;
    // A common date must lie between the latest issue and the earliest deadline of the inactive
    // orders. If the latest issue is on day 10 and the earliest deadline on day 20, days 10 to 20
    // suit them all; with a deadline on day 5 no day does, and each order needs its own. Without a
    // valid deadline there is no upper limit.
    if (!check.inactive.isEmpty()) {
        // One date suits every inactive order only when their ranges meet.
        const bool oneDatePossible = !check.earliestInactiveDeadline.isValid() ||
                                     check.latestInactiveIssue <= check.earliestInactiveDeadline;
        bool oneDate = false;
        if (!oneDatePossible) {
            if (ShowMsgDlgCaption(
                    MessageText(text("msgBevetElottAktivalasEgyenkent",
                                     QStringLiteral("A bevételezés előtt egyenként aktiválnia kell a "
                                                    "lista inaktív megrendeléseit. Biztosan folytatja?"))),
                    Msg::MSG_FIGYELEM.text(), DialogKind::Confirmation,
                    MsgButton::OK | MsgButton::Cancel) != mrOk)
                return;
        } else {
            // Yes means one date for all, No means a date for each order. Cancel ends the action
            // before anything has been activated.
            const int answer = ShowMsgDlgCaption(
                MessageText(
                    text("msgAktivalasAzonosDatummal",
                         QStringLiteral("A bevételezés előtt aktiválnia kell a lista inaktív megrendeléseit. "
                                        "Azonos dátummal szeretné a megrendeléseket aktiválni?"))),
                Msg::MSG_FIGYELEM.text(), DialogKind::Confirmation,
                MsgButton::Yes | MsgButton::No | MsgButton::Cancel);
            if (answer != mrYes && answer != mrNo)
                return;
            oneDate = answer == mrYes;
        }
        if (oneDate) {
            AktivalasDate->BatchMode = true;
            // The dialog gets the common range computed by the check, so BatchLastDate may be an
            // invalid date when no inactive order has a deadline.
            AktivalasDate->BatchFirstDate = check.latestInactiveIssue;
            AktivalasDate->BatchLastDate = check.earliestInactiveDeadline;
            const QDate date = AktivalasDate->Run();
            if (date.isValid())
                applied([&] { changes.ActivateAll(check.inactive, date); });
        } else {
            // Cancelling or a refused change ends the loop, but the orders activated before it
            // remain active. The list is read again below for that reason.
            for (int kod : check.inactive) {
                AktivalasDate->BatchMode = false;
                AktivalasDate->Order = changes.Read(kod);
                const QDate date = AktivalasDate->Run();
                if (!date.isValid())
                    break;
                if (!applied([&] { changes.SetActivation(kod, date); }))
                    break;
            }
        }
        RunQuery();
        // What counts is the state after the attempts, not how the dialogs ended. If two of three
        // orders were activated, one is still inactive and the receipt is not opened.
        check = changes.CheckReceiptList(codes);
        if (!check.inactive.isEmpty()) {
            ShowWarning(MessageText(text("msgListabanNemLehetInaktivMegrend",
                                         QStringLiteral("A lista nem tartalmazhat inaktív megrendelést!"))));
            return;
        }
    }
    // Tested after the activation part, so activations made above remain even when the list turns
    // out to hold no goods to receive.
    if (!check.goods) {
        ShowWarning(
            MessageText(text("msgListaAlapjanNincsAruABizonylaton",
                             QStringLiteral("A lista alapján nincs áru a kiállítandó bizonylaton!"))));
        return;
    }
    if (!ReactivateHiddenWarehouse())
        return;
    // For information only: the receipt is opened afterwards all the same, and the message names
    // the orders whose service items will not be on it.
    if (!check.serviceOrders.isEmpty())
        ShowInformation(
            MessageText(text("msgMegrendSzolgaltatasokatTartalmaznak",
                             QStringLiteral("A(z) %s azonosító számmal rendelkező megrendelés(ek) "
                                            "szolgáltatás-tételeket tartalmaz, ezek nem kerülhetnek fel a "
                                            "bizonylatra!"))
                            .replace(QStringLiteral("%s"), check.serviceOrders.join(QStringLiteral(", ")))));
    openReceipt(codes);
}

// Handles Return, copying and the start of a quick search. True tells that the key was dealt with
// here; for other keys false is returned.
bool TMegrendeleslekerdform::gridKeyPress(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        ActKivetitExecute();
        return true;
    }
    if (e->matches(QKeySequence::Copy)) {
        // Copies the selected cell as it is displayed, with its formatting, not the raw value. On
        // an empty list the clipboard receives an empty text.
        QApplication::clipboard()->setText(
            MEgrendelesLekerd->isActive() && !MEgrendelesLekerd->isEmpty()
                ? MEgrendelesLekerd->fieldByName(wwDBGrid1->selectedField()).displayText()
                : QString());
        return true;
    }
    const QString field = wwDBGrid1->selectedField();
    // These are the twelve sortable fields and AKTIVALAS. A search on that last one runs in the
    // present order, as sortOfField has no entry for it.
    static const QStringList searchable{
        QStringLiteral("KOD"),          QStringLiteral("AZONOSITO"), QStringLiteral("UGYFEL"),
        QStringLiteral("KKELT"),        QStringLiteral("BKELT"),     QStringLiteral("SZALLITAS"),
        QStringLiteral("AKTIVALAS"),    QStringLiteral("NETTO"),     QStringLiteral("AFAERTEK"),
        QStringLiteral("BRUTTO"),       QStringLiteral("CSOPORT"),   QStringLiteral("SZAMLASZAM"),
        QStringLiteral("BIZONYLATSZAM")};
    if (!IsQuickSearchKey(e) || !searchable.contains(field))
        return false;
    Sort sort;
    // The list is first sorted by the searched column if it is not already. The second comparison
    // is reached only when sortOfField has set the variable.
    if (sortOfField(field, sort) && sort != CurrentSort)
        SetOrderBy(OrderListQuery::SortCaption(Mode(), sort));
    // The character just typed is passed on, so it becomes the beginning of the searched text and
    // is not lost.
    RunQuickSearch(this, wwDataSource1, field, e->text());
    return true;
}

} // namespace cv
