// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/list/TSzamlalekerdform.h"

#include "invoicelists/InvoiceListHelpers.h"
#include "invoicelists/InvoiceListMessages.h"
#include "invoicelists/actions/InvoiceDocumentChecks.h"
#include "invoicelists/actions/InvoiceVoiding.h"
#include "invoicelists/filter/Tszamlaszuresform.h"
#include "invoicelists/links/InvoiceListLinks.h"
#include "invoicelists/list/DunningHandOver.h"
#include "invoicelists/list/FormsHandOver.h"
#include "invoicelists/list/TKotegeltNyomtatasForm.h"
#include "invoicelists/receivables/TfrmKesedelmes.h"
#include "invoicelists/settlement/InvoicePayments.h"
#include "invoicelists/settlement/TKiegyenlitesForm.h"
#include "invoicelists/storno/InvoiceStornoActions.h"
#include "invoicelists/view/TSzamlakivetitForm.h"
#include "modules/formprint/INyomtatvanyClass.h"

#include "common/ActionRegistry.h"
#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentRoutines.h"
#include "common/ExchangeRates.h"
#include "common/GridFooter.h"
#include "common/GridHelpers.h"
#include "common/IUtanvetKitoltoClass.h"
#include "common/Language.h"
#include "common/ListFilters.h"
#include "common/ListPrintRequest.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/NetworkFailure.h"
#include "common/NotificationHub.h"
#include "common/OfficialFormActions.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/TGyorskeresesForm.h"
#include "common/TProgressBarForm.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "invoiceprint/TDMSzamlaNyomt.h"
#include "platform/BuildConstants.h"
#include "platform/DbDeferred.h"
#include "platform/ExceptionLog.h"
#include "platform/MessageService.h"
#include "products/labels/TAruEtikettForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// The sort orders: the action, its caption (a message, or the window's own caption for the name and
// customer-group orders), the key, and the modes that offer it.
struct SortOrder {
    const char* action;
    const MessageConstant* caption; // null: NevOszlopCim or Csoport1Cim..3
    // An ORDER BY fragment. Its first word, compared without regard to case, also has to be the
    // grid column's field name, because title clicks and the sort arrow match on it; csopkod is
    // the exception and is handled apart.
    const char* key;
    bool outgoing;
    bool incoming;
};
// SortActions is filled in the order of this table, and entry i there belongs to row i here. Fixed
// positions are used elsewhere: 2 is the name, 10 and 11 the discounts, 12 to 14 the customer
// groups. A row inserted in the middle shifts these and the tests in buildMenus, InitForm and
// FormShow.
const SortOrder kOrders[] = {
    {"RendezettsegIktato", &Msg::rvIktatoszam, "kod", false, true},
    {"RendezettsegSzamlaszamra", &Msg::rvSzamlaszam, "szamlaszam", true, true},
    {"RendezettsegNevre", nullptr, "NEV", true, true},
    {"RendezettsegKelte", &Msg::rvKelte, "kelt", true, true},
    {"RendezettsegTeljesites", &Msg::rvTeljesites, "teljesites", true, true},
    {"RendezettsegEsedekesseg", &Msg::rvEsedekesseg, "esedekesseg", true, true},
    {"RendezettsegKifizetes", &Msg::rvKifizetes, "kifizetes", true, true},
    {"RendezettsegNetto", &Msg::rvNetto, "netto DESC", true, true},
    {"RendezettsegBrutto", &Msg::rvBrutto, "brutto DESC", true, true},
    {"RendezettsegSzlaCsop", &Msg::rvCsop, "csopkod", true, true},
    {"RendezettsegNettoKedvezmenyre", &Msg::rvNettoKedvezmeny, "nettokedvezmeny", true, false},
    {"RendezettsegBruttoKedvezmenyre", &Msg::rvBruttoKedvezmeny, "bruttokedvezmeny", true, false},
    {"RendezettsegCsoport1", nullptr, "csoport1", true, false},
    {"RendezettsegCsoport2", nullptr, "csoport2", true, false},
    {"RendezettsegCsoport3", nullptr, "csoport3", true, false},
};
constexpr int kOrderCount = int(sizeof(kOrders) / sizeof(kOrders[0]));

const QString kFurtherSetting = QStringLiteral("Számlalista további oszlopok");
// The columns the further-columns switch shows: the customer's code, groups, contact and town, and
// the discounts.
const char* const kFurtherColumns[] = {"ugyfeltermekkod", "csoport1", "csoport2",        "csoport3",
                                       "ugyintezo",       "varos",    "nettokedvezmeny", "bruttokedvezmeny"};

// Colours are stored as decimal numbers in text form. The fallback is handed to the settings
// reader for a missing value and used again here when the stored text does not parse.
QColor settingColor(const char* name, const char* fallback) {
    const QString text = ReadRegistryString(QStringLiteral("Beállítások\\"), QString::fromUtf8(name),
                                            QString::fromLatin1(fallback));
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    // A value that is not a number keeps the default colour.
    return WindowsColor(ok ? value : QString::fromLatin1(fallback).toLongLong());
}

// A field the dataset does not have counts as false, so the row style can ask for outgoing and
// incoming columns alike.
bool flagOf(const DataSet& ds, int row, const char* field) {
    const Field* f = ds.findField(QString::fromLatin1(field));
    return f && ds.valueAt(row, *f).toInt() != 0;
}

// Trims the value and gives an empty string for a missing field, so callers treat "no such column"
// and "blank" the same way.
QString textOf(const DataSet& ds, int row, const char* field) {
    const Field* f = ds.findField(QString::fromLatin1(field));
    return f ? ds.valueAt(row, *f).toString().trimmed() : QString();
}

} // namespace

// The values are positional: background then text for voided, storno and unpaid rows. The sequence
// has to stay in step with the struct's members, as all six have the same type and a swap would
// compile.
InvoiceRowColors InvoiceRowColors::Read() {
    return {settingColor("RontottHáttérColor", "8421631"),   settingColor("RontottFontColor", "0"),
            settingColor("StornoHáttérColor", "10329591"),   settingColor("StornoFontColor", "179"),
            settingColor("KintlevoHáttérColor", "14331347"), settingColor("KintlevoFontColor", "5383763")};
}

// m_voiding is built from *m_checks, and members are initialised in declaration order, so m_checks
// has to be declared ahead of it. The rest of the body builds the grid and footer first, then the
// actions, then the menus that hold those actions, and last the mode, which touches nearly
// everything made before it.
TSzamlalekerdform::TSzamlalekerdform(TCegesDM& dm, QWidget* parent)
    : QWidget(parent)
    , m_dm(dm)
    , m_checks(std::make_unique<InvoiceDocumentChecks>(dm.ADOConnection1))
    , m_voiding(std::make_unique<InvoiceVoiding>(*m_checks)) {
    setObjectName(QStringLiteral("Szamlalekerdform"));
    m_voiding->RefreshIfChanged = [this] { return RefreshIfChanged(); };
    setWindowTitle(QStringLiteral("Számlák lekérdezése"));
    DeclareTextKind(this, TextKind::Caption);
    // Both datasets belong to the data module. One that already has a connection keeps it.
    for (SqlDataSet* q : {&m_dm.SzamlaLekQuery, &m_dm.BejovoSzamlaLekQuery})
        if (!q->connection())
            q->setConnection(&m_dm.ADOConnection1);

    // The columns follow the mode (FormShow).
    QVBoxLayout* layout = ListFrame(this, &m_dm.SzamlaLekQueryds, QStringLiteral("wwDBGrid1"), {}, MainMenu1,
                                    ToolBar1, wwDBGrid1);
    // Later tests override earlier ones: an unpaid row gets the unpaid colours, a storno or
    // corrective link replaces them, and voiding replaces both. An unpaid invoice that has been
    // both cancelled and voided therefore shows the voided colours. A row without an invoice
    // number keeps the grid's own colours.
    wwDBGrid1->gridModel()->setRowStyle([this](const DataSet& ds, int row) -> RowColors {
        if (textOf(ds, row, "szamlaszam").isEmpty())
            return {};
        RowColors c;
        if (textOf(ds, row, "kifizetes").isEmpty())
            c = {Colors.unpaidBack, Colors.unpaidText};
        // Four fields are checked because both sides of a pair are to be coloured: the flags mark
        // the storno or corrective invoice itself, the numbers mark the invoice that refers to
        // another one.
        if (!m_incoming && (flagOf(ds, row, "storno") || !textOf(ds, row, "stornoszam").isEmpty() ||
                            flagOf(ds, row, "helyesbito") || !textOf(ds, row, "helyesbitoszam").isEmpty()))
            c = {Colors.stornoBack, Colors.stornoText};
        if (flagOf(ds, row, "rontott"))
            c = {Colors.voidedBack, Colors.voidedText};
        return c;
    });
    wwDBGrid1->onKeyPress = [this](QKeyEvent* e) { return gridKeyPress(e); };
    // The totals of the whole list in the grid's footer, each under its column: the base currency's,
    // and the one currency's the filter chose.
    Footer = new GridFooter(wwDBGrid1, this);
    layout->addWidget(Footer);
    const auto total = [this](const char* field, const char* name) {
        return Footer->cell(QString::fromLatin1(field), QString::fromLatin1(name));
    };
    // The first argument ties the label to a grid column by field name, so a renamed field has to
    // be changed here as well as in DesignedColumns.
    NettoOsszesen = total("netto", "NettoOsszesen");
    AfaOsszesen = total("CalcAfaertek", "AfaOsszesen");
    SzallitoiAfaOsszesen = total("CalcSzAfaertek", "SzallitoiAfaOsszesen");
    BruttoOsszesen = total("brutto", "BruttoOsszesen");
    FizetendoOsszesen = total("fizetendo", "FizetendoOsszesen");
    FennmaradoOsszesen = total("CalcFennmarado", "FennmaradoOsszesen");
    ArresOsszesen = total("arres", "ArresOsszesen");
    KesedelemOsszesen = total("KESEDELEM", "KesedelemOsszesen");
    KamatOsszesen = total("KAMAT", "KamatOsszesen");
    NettoKedvezmenyOsszesen = total("nettokedvezmeny", "NettoKedvezmenyOsszesen");
    BruttoKedvezmenyOsszesen = total("bruttokedvezmeny", "BruttoKedvezmenyOsszesen");
    ValutaNettoOsszesen = total("valutanetto", "ValutaNettoOsszesen");
    ValutaAfaOsszesen = total("CalcValutaafaertek", "ValutaAfaOsszesen");
    ValutaOsszesen = total("valutabrutto", "ValutaOsszesen");
    ValutaFennmaradoOsszesen = total("valutasfennmarado", "ValutaFennmaradoOsszesen");
    ElolegFennmaradoOsszesen = total("elolegfennmarado", "ElolegFennmaradoOsszesen");

    buildActions();
    buildMenus();
    Szures = new Tszamlaszuresform(this);
    Kivetit = new TSzamlakivetitForm(m_dm, this);
    Kivetit->List = this;
    Kesedelmes = new TfrmKesedelmes(this);
    // Has to come after the actions, the menus, Szures and Kivetit exist, since it uses them
    // without a null test.
    SetIncomingMode(false);
    // A saved invoice shows in the list at once.
    Notifications().subscribe<note::DocumentSaved>(this, [this](const note::DocumentSaved& saved) {
        // In incoming mode a saved document of whatever kind runs the list again; in outgoing mode
        // just kind "S" does. A hidden or closed list is left alone, because FormShow queries
        // afresh when it is shown.
        if (isVisible() && List().isActive() && (saved.kind == QLatin1String("S") || m_incoming))
            Refresh();
    });
}

// Withdraws a totals request still on its way before the members it would report to are destroyed.
TSzamlalekerdform::~TSzamlalekerdform() {
    cancelTotals();
}

QString TSzamlalekerdform::formText(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

// The single place that picks the dataset for the mode. Code that goes through it works for both
// lists, and the reference it gives changes as soon as m_incoming does, so do not hold on to it
// across a mode change.
SqlDataSet& TSzamlalekerdform::List() const {
    return m_incoming ? m_dm.BejovoSzamlaLekQuery : m_dm.SzamlaLekQuery;
}

void TSzamlalekerdform::buildActions() {
    ActNyomt =
        InvoiceListAction(this, "ActNyomt", QStringLiteral("Lista nyomtatása"), QStringLiteral("Ctrl+P"));
    ActFrissit = InvoiceListAction(this, "ActFrissit", QStringLiteral("&Frissítés"), QStringLiteral("F5"));
    ActKeres = InvoiceListAction(this, "ActKeres", QStringLiteral("&Keresés"), QStringLiteral("F3"));
    ActSzures = InvoiceListAction(this, "ActSzures", QStringLiteral("&Szűrés"), QStringLiteral("F4"));
    TeljesLista =
        InvoiceListAction(this, "TeljesLista", QStringLiteral("&Teljes lista"), QStringLiteral("Ctrl+T"));
    Ablakbezarasa =
        InvoiceListAction(this, "Ablakbezarasa", QStringLiteral("Bezárás"), QStringLiteral("Esc"));
    Rontott = InvoiceListAction(this, "Rontott", QStringLiteral("&Rontás"), QStringLiteral("Ctrl+R"));
    Rontott->setToolTip(QStringLiteral("Számla rontása"));
    TeljesLista->setToolTip(QStringLiteral("Összes számla mutatása"));
    ActSzures->setToolTip(QStringLiteral("Lista szűrése"));
    ActFrissit->setToolTip(QStringLiteral("Lista frissítése"));
    Storno = InvoiceListAction(this, "Storno", QStringLiteral("Stornózás"), QStringLiteral("Ctrl+S"));
    ActNyomt2 = InvoiceListAction(this, "ActNyomt2", QStringLiteral("Számla nyomtatása"),
                                  QStringLiteral("Ctrl+Shift+P"));
    Kiegyenlites = InvoiceListAction(this, "Kiegyenlites", QStringLiteral("Kiegyenlítés"));
    Kiegyenlitesek = InvoiceListAction(this, "Kiegyenlitesek", QStringLiteral("Kiegyenlítések kezelése"),
                                       QStringLiteral("Ctrl+K"));
    SzamlaMegtekintes = InvoiceListAction(this, "SzamlaMegtekintes", QStringLiteral("Számla megtekintése"));
    BizonylatKeszit =
        InvoiceListAction(this, "BizonylatKeszit", QStringLiteral("Bizonylat készítése számlából"));
    ActionKotegeltNyomtatas =
        InvoiceListAction(this, "ActionKotegeltNyomtatas", QStringLiteral("Kötegelt nyomtatás"));
    Helyesbito = InvoiceListAction(this, "Helyesbito", QStringLiteral("Helyesbítő számla kiállítása"),
                                   QStringLiteral("Ctrl+H"));
    EtikettAction = InvoiceListAction(this, "EtikettAction", QStringLiteral("Etikett nyomtatása"));
    actDunning = InvoiceListAction(this, "actDunning", QStringLiteral("Fizetési felszólítás"));
    ActFeladojegyzek = InvoiceListAction(this, "ActFeladojegyzek", QStringLiteral("Feladójegyzék nyomtatás"));
    actKintlevoseg = InvoiceListAction(this, "actKintlevoseg", QStringLiteral("Kintlévőség kimutatás"));
    ActUj = InvoiceListAction(this, "ActUj", QStringLiteral("Új számla"));
    ActTermekEtikett = InvoiceListAction(this, "ActTermekEtikett", QStringLiteral("Termékcímkék"));
    actEdiimport = InvoiceListAction(this, "actEdiimport", QStringLiteral("Számla exportálása XML-be"));
    actEdiKotegelt = InvoiceListAction(this, "actEdiKotegelt", QStringLiteral("Kötegelt XML exportálás"));
    TovabbiCb = InvoiceListAction(this, "TovabbiCb", QStringLiteral("További adatok (ügyfél és kedvezmény)"));
    TovabbiCb->setCheckable(true);
    // Creates one checkable action per table row, in table order, which is what lets
    // SortActions[i] and kOrders[i] be used together.
    for (int i = 0; i < kOrderCount; ++i) {
        QAction* a = InvoiceListAction(this, kOrders[i].action,
                                       kOrders[i].caption ? kOrders[i].caption->text() : QString());
        a->setCheckable(true);
        // The caption is read when the action fires, not when it is connected, because FormShow
        // replaces the texts with those of the current language and the company's group names.
        connect(a, &QAction::triggered, this, [this, a] { SetOrderBy(a->text()); });
        SortActions << a;
    }

    connect(ActFrissit, &QAction::triggered, this, [this] { Refresh(); });
    connect(ActSzures, &QAction::triggered, this, [this] { ActSzuresExecute(); });
    connect(TeljesLista, &QAction::triggered, this, [this] { TeljesListaExecute(); });
    connect(Ablakbezarasa, &QAction::triggered, this, [this] { close(); });
    connect(ActKeres, &QAction::triggered, this, [this] {
        if (!HasRows())
            return;
        TGyorskeresesForm& search = GyorskeresesForm();
        // Binds to the data source rather than to a dataset; SetIncomingMode points that source at
        // the list of the current mode, so the search serves both.
        search.Bind(&m_dm.SzamlaLekQueryds, wwDBGrid1->selectedField(), QString());
        modalRunner().runModal(search);
    });
    connect(SzamlaMegtekintes, &QAction::triggered, this, [this] { SzamlaMegtekintesExecute(); });
    connect(Rontott, &QAction::triggered, this, [this] { DoRontasMeghiv(); });
    connect(ActNyomt2, &QAction::triggered, this, [this] { ActNyomt2Execute(); });
    connect(ActionKotegeltNyomtatas, &QAction::triggered, this, [this] { ActionKotegeltNyomtatasExecute(); });
    connect(ActUj, &QAction::triggered, this, [this] { ActUjExecute(); });
    connect(EtikettAction, &QAction::triggered, this, [this] { EtikettActionExecute(); });
    connect(ActTermekEtikett, &QAction::triggered, this, [this] { ActTermekEtikettExecute(); });
    connect(ActFeladojegyzek, &QAction::triggered, this, [this] { ActFeladojegyzekExecute(); });
    connect(actKintlevoseg, &QAction::triggered, this, [this] { actKintlevosegExecute(); });
    connect(actDunning, &QAction::triggered, this, [this] { actDunningExecute(); });
    connect(actEdiimport, &QAction::triggered, this, [this] { actEdiimportExecute(); });
    connect(actEdiKotegelt, &QAction::triggered, this, [this] { actEdiKotegeltExecute(); });
    connect(Storno, &QAction::triggered, this, [this] { StornoExecute(); });
    connect(Helyesbito, &QAction::triggered, this, [this] { BizonylatKeszitExecute(true); });
    connect(BizonylatKeszit, &QAction::triggered, this, [this] { BizonylatKeszitExecute(false); });
    connect(Kiegyenlites, &QAction::triggered, this, [this] { DoKiegyenlites(); });
    connect(Kiegyenlitesek, &QAction::triggered, this, [this] { DoKiegyenlitesek(); });
    connect(TovabbiCb, &QAction::triggered, this, [this] { TovabbiCbClick(true); });
    // A double click does not pass through the action, so its enabled state gives no protection
    // here. SzamlaMegtekintesExecute tests the rows and the right itself for this reason.
    connect(wwDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { SzamlaMegtekintesExecute(); });
    // Turns a clicked column into a sort order by comparing the first word of the key in lower
    // case: "netto DESC" becomes "netto" and matches the netto column. Orders hidden in the
    // current mode are passed over, and a column without an order does nothing.
    connect(wwDBGrid1, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        const QString f = field.toLower();
        for (int i = 0; i < kOrderCount; ++i) {
            const QString key = QString::fromLatin1(kOrders[i].key).section(QLatin1Char(' '), 0, 0).toLower();
            if (key == f && SortActions[i]->isVisible())
                SetOrderBy(SortActions[i]->text());
        }
        // The group column shows a looked-up name while its order uses the key csopkod, so the
        // loop above cannot match the two.
        if (f == QLatin1String("csoport"))
            SetOrderBy(Msg::rvCsop.text());
    });
    // activated fires for the user's choice and not for setCurrentIndex, so SetOrderBy can move
    // the box to the new order without calling itself again.
    connect(RendezettsegCombo = new QComboBox(this), &QComboBox::activated, this,
            [this](int i) { SetOrderBy(RendezettsegCombo->itemText(i)); });
    RendezettsegCombo->setObjectName(QStringLiteral("RendezettsegCombo"));
    RendezettsegCombo->setToolTip(QStringLiteral("Lista rendezettsége"));
    // Both datasets are connected once for the life of the window. The comparison with List()
    // drops scroll signals from the one not on show.
    for (SqlDataSet* q : {&m_dm.SzamlaLekQuery, &m_dm.BejovoSzamlaLekQuery})
        connect(q, &DataSet::afterScroll, this, [this, q] {
            if (q == &List())
                PopupMenu1Popup();
        });

    // The list printer is installed by the program; until then the action names it.
    connect(ActNyomt, &QAction::triggered, this, [this] {
        if (!HasRows() || !HasListPrinter())
            return;
        ListPrintRequest r;
        r.owner = this;
        // The printed dataset is found by owner and name, and the list's datasets live in the data
        // module, not in this window.
        r.dataOwner = &m_dm;
        r.centralData = true;
        r.dataSetName = List().objectName();
        r.caption = windowTitle();
        r.filterDescription = SzuresLeiras;
        r.filtered = Szurt;
        r.layoutFile = ResolveIniFileForLanguage(m_incoming ? QStringLiteral("\\Bszamlalek.ini")
                                                            : QStringLiteral("\\szamlalek.ini"));
        r.registryKey =
            m_incoming ? QStringLiteral("Nyomtatás\\Bejövő_Számla") : QStringLiteral("Nyomtatás\\Számla");
        r.helpPage = m_incoming ? QStringLiteral("lapok_szamlabejovlista.htm")
                                : QStringLiteral("lapok_szamlalista.htm");
        List().disableControls();
        PrintList(r);
        List().enableControls();
    });
}

void TSzamlalekerdform::buildMenus() {
    QMenu* other = ListMenu(MainMenu1, "Egyeb1", QStringLiteral("Egyéb"));
    other->addActions({ActUj, SzamlaMegtekintes, Rontott, BizonylatKeszit, Storno, Helyesbito, actDunning,
                       Kiegyenlites, Kiegyenlitesek, actEdiimport, actEdiKotegelt});
    QMenu* list = ListMenu(MainMenu1, "Lista1", QStringLiteral("&Lista"));
    list->addActions({ActSzures, TeljesLista, ActKeres});
    QMenu* order = ListMenu(list, "Sorrend1", QStringLiteral("S&orrend"));
    order->addActions(SortActions);
    // The orders are chosen in the sort box, the pop-up menu and the column titles.
    order->menuAction()->setVisible(false);
    list->addActions({ActFrissit, TovabbiCb});
    list->addSeparator();
    QMenu* print = ListMenu(list, "Nyomtatas1", QStringLiteral("Nyomtatás"));
    print->addActions({ActNyomt, ActNyomt2, ActionKotegeltNyomtatas, EtikettAction, ActFeladojegyzek,
                       actKintlevoseg, ActTermekEtikett});
    list->addSeparator();
    list->addAction(Ablakbezarasa);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(SzamlaMegtekintes);
    PopupMenu1->setDefaultAction(SzamlaMegtekintes);
    QMenu* popupOrder = ListMenu(PopupMenu1, "Sorrend2", QStringLiteral("S&orrend"));
    // Leaves out the orders by filing number (0) and by net and gross discount (10 and 11). The
    // customer groups at 12 to 14 stay in, although the sort box drops them.
    for (int i = 0; i < kOrderCount; ++i)
        if (i != 0 && i != 10 && i != 11)
            popupOrder->addAction(SortActions[i]);
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({TeljesLista, ActSzures, ActKeres, ActFrissit, Rontott});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({BizonylatKeszit, Helyesbito, Storno, Kiegyenlites, Kiegyenlitesek});
    PopupMenu1->addSeparator();
    QMenu* popupPrint = ListMenu(PopupMenu1, "Nyomtatas2", QStringLiteral("&Nyomtatás"));
    popupPrint->addActions({ActNyomt, ActNyomt2, ActionKotegeltNyomtatas, EtikettAction, ActTermekEtikett});
    wwDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(wwDBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The states are worked out again just before the menu opens, so they fit the row and
        // rights of that moment.
        PopupMenu1Popup();
        PopupMenu1->popup(wwDBGrid1->viewport()->mapToGlobal(p));
    });
    ToolBar1->addActions({TeljesLista, ActSzures, ActNyomt, ActKeres, ActFrissit, Rontott});
    ToolBar1->addWidget(RendezettsegCombo);
    // The print button drops down the print actions (and the official forms once they are read).
    if (auto* printButton = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(ActNyomt))) {
        auto* printDrop = new QMenu(printButton);
        // BuildOfficialFormActions looks this menu up by its object name, along with "Nyomtatas1"
        // and "Nyomtatas2", to add the official forms.
        printDrop->setObjectName(QStringLiteral("PopupMenu2"));
        printDrop->addActions(
            {ActNyomt, ActNyomt2, ActionKotegeltNyomtatas, EtikettAction, ActFeladojegyzek});
        printDrop->setDefaultAction(ActNyomt);
        printButton->setMenu(printDrop);
        printButton->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

// Switches the whole window between outgoing and incoming invoices: visible actions, offered
// orders, name column, data source, checks, filter and viewer. It runs no query, so the caller has
// to see to a Refresh or a fresh show.
void TSzamlalekerdform::SetIncomingMode(bool incoming) {
    IMainWindowServices* services = MainWindowServices();
    actDunning->setVisible(!incoming && services && services->DunningAvailable());
    // Set before List() is used further down, because List() chooses by this flag; setting it
    // later would bind the grid to the dataset of the old mode.
    m_incoming = incoming;
    m_checks->SetIncomingMode(incoming);
    Storno->setVisible(!incoming);
    Helyesbito->setVisible(!incoming);
    actKintlevoseg->setVisible(!incoming);
    ActFeladojegyzek->setVisible(!incoming && services && services->UtanvetKitolto());
    // The cash-on-delivery action is null until AddCashOnDeliveryAction has created it, which the
    // first call from the constructor precedes.
    if (actEgyediUtanvet)
        actEgyediUtanvet->setVisible(!incoming);
    actEdiimport->setVisible(!incoming);
    actEdiKotegelt->setVisible(!incoming);
    ActionKotegeltNyomtatas->setVisible(!incoming);
    TovabbiCb->setVisible(!incoming);
    for (int i = 0; i < kOrderCount; ++i)
        SortActions[i]->setVisible(incoming ? kOrders[i].incoming : kOrders[i].outgoing);
    NevOszlopCim = incoming ? Msg::msgGDLSzallitoNeve.text() : Msg::msgGDLVevoNeve.text();
    SortActions[2]->setText(NevOszlopCim);
    m_dm.SzamlaLekQueryds.setDataSet(&List());
    Szures->SetIncomingMode(incoming);
    Kivetit->SetIncomingMode(incoming);
}

// Prepares the precisions and the filter for the current mode and leaves the list unfiltered. It
// does not query, and the mode has to be set first, since the precisions depend on it.
void TSzamlalekerdform::InitList() {
    LoadRoundingPrecisions(m_incoming, Session().BaseCurrencyCode);
    Szures->PrepareFilterForm();
    ResetFilter();
}

void TSzamlalekerdform::ResetFilter() {
    AktualisKulcs.clear();
    Szures->Szuro.Reset();
    SetFiltered(false);
}

// Keeps the flag and the full-list action together: the action is of use while a filter is on. The
// flag also reaches the window caption and the list print.
void TSzamlalekerdform::SetFiltered(bool filtered) {
    Szurt = filtered;
    TeljesLista->setEnabled(filtered);
}

bool TSzamlalekerdform::HasRows() const {
    SqlDataSet& list = List();
    return list.isActive() && !list.isEmpty();
}

// The identity of the current row as text: the filing number kod for incoming invoices, the
// invoice number for outgoing ones. Callers that need the number turn it back with toInt. An empty
// string means there is no current row.
QString TSzamlalekerdform::CurrentKey() const {
    if (!HasRows())
        return {};
    return List().fieldValue(m_incoming ? QStringLiteral("kod") : QStringLiteral("szamlaszam")).toString();
}

// One matching right is enough; an empty list of rights gives false.
bool TSzamlalekerdform::RightAny(const QStringList& rights) const {
    for (const QString& r : rights)
        if (InvoiceListHasRight(r))
            return true;
    return false;
}

// Orders are chosen by their visible caption, since the box, the actions and the title clicks all
// have that text at hand. The action texts must therefore be set before this is called. Checking
// is exclusive by hand: every action is unchecked, then the chosen one is checked.
void TSzamlalekerdform::SetOrderBy(const QString& caption) {
    int chosen = -1;
    for (int i = 0; i < kOrderCount; ++i) {
        const bool offered = m_incoming ? kOrders[i].incoming : kOrders[i].outgoing;
        SortActions[i]->setChecked(false);
        if (chosen < 0 && offered && SortActions[i]->text() == caption)
            chosen = i;
    }
    // A caption that matches no order of the current mode leaves Rendezes as it was and runs no
    // query.
    if (chosen < 0)
        return;
    SortActions[chosen]->setChecked(true);
    QString key = QString::fromLatin1(kOrders[chosen].key);
    // Many invoices share an issue date, so the date order gets a second field: the serial number
    // for outgoing invoices, the supplier's invoice number for incoming ones. Code comparing
    // orders has to cut Rendezes at the comma, as gridKeyPress does.
    if (key == QLatin1String("kelt"))
        key = m_incoming ? QStringLiteral("kelt, szamlaszam") : QStringLiteral("kelt, szamlasorszam");
    Rendezes = key;
    // The customer-group orders are not in the box, so findText gives -1 for them and the box
    // keeps its earlier text.
    const int box = RendezettsegCombo->findText(caption);
    if (box >= 0)
        RendezettsegCombo->setCurrentIndex(box);
    // The order is the server's: the list runs again, and the current invoice stays current.
    Refresh();
}

// Rebuilds the statement from the present filter and order and runs it. The query methods keep the
// current invoice and update totals and actions; the column mark comes last, when the grid shows
// the new dataset.
void TSzamlalekerdform::Refresh() {
    if (m_incoming)
        RunIncomingQuery();
    else
        RunOutgoingQuery(true);
    m_dm.SzamlaLekQueryds.setDataSet(&List());
    MarkSortedColumn();
}

// Cuts Rendezes down to a column name: "kelt, szamlasorszam" gives "kelt" and "netto DESC" gives
// "netto".
QString TSzamlalekerdform::SortedField() const {
    // The first field of the order, without its direction; the group's name sorts by the group's code.
    QString field = Rendezes.section(QLatin1Char(','), 0, 0).trimmed().section(QLatin1Char(' '), 0, 0);
    if (field.compare(QLatin1String("csopkod"), Qt::CaseInsensitive) == 0)
        field = QStringLiteral("Csoport");
    return field;
}

void TSzamlalekerdform::MarkSortedColumn() {
    DataSetTableModel* model = wwDBGrid1->gridModel();
    model->clearHeaderMarks();
    const QString field = SortedField();
    if (field.isEmpty())
        return;
    // Looks at the first sort field alone. The space in " DESC" keeps a field whose own name ends
    // in those letters from passing as descending.
    const bool descending = Rendezes.section(QLatin1Char(','), 0, 0)
                                .trimmed()
                                .endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive);
    // Case has to be ignored here, because the name order has the key "NEV" while the column is
    // called "nev".
    for (const GridColumn& c : model->columns())
        if (c.fieldName.compare(field, Qt::CaseInsensitive) == 0)
            model->setHeaderMark(
                c.fieldName, style()->standardIcon(descending ? QStyle::SP_ArrowDown : QStyle::SP_ArrowUp));
}

// Builds, binds and, when open is true, runs the outgoing statement. With open false the dataset
// is left closed but ready, with the descriptions set, and neither totals nor actions are touched.
void TSzamlalekerdform::RunOutgoingQuery(bool open) {
    SqlDataSet& q = m_dm.SzamlaLekQuery;
    WaitCursor wait;
    q.disableControls();
    // Read before close(), after which the current row is gone. afterQuery uses it to return to
    // the same invoice; an empty or closed list gives an empty key and so the first row.
    AktualisKulcs =
        q.isActive() && !q.isEmpty() ? q.fieldValue(QStringLiteral("szamlaszam")).toString() : QString();
    q.close();
    const InvoiceListStatement st = InvoiceListQuery::Outgoing(m_dm.ADOConnection1, Szures->Szuro, Rendezes,
                                                               m_further, QDate::currentDate());
    q.sql = st.sql;
    prepareLookups(q);
    // The statement wraps the headers as "m"; the pages break ties by the invoice number.
    q.setPaged(100, QStringLiteral("m.szamlaszam"));
    // The set of parameters varies with the filter, so those of the previous statement are cleared
    // before the new ones are set.
    q.clearParams();
    for (auto it = st.params.cbegin(); it != st.params.cend(); ++it)
        q.setParam(it.key(), it.value());
    SzuresLeiras = st.description;
    KeltLeiras = st.issueDateDescription;
    if (open) {
        try {
            q.open();
        } catch (...) {
            // On failure the controls are released to balance disableControls, and afterQuery then
            // finds the dataset inactive, empties the totals and turns off the row actions. The
            // exception goes on to the caller.
            q.enableControls();
            afterQuery();
            throw;
        }
    }
    q.enableControls();
    if (open)
        afterQuery();
}

// The counterpart of RunOutgoingQuery for incoming invoices. It opens unconditionally, pages by
// the filing number and does not depend on the further-columns switch.
void TSzamlalekerdform::RunIncomingQuery() {
    SqlDataSet& q = m_dm.BejovoSzamlaLekQuery;
    WaitCursor wait;
    q.disableControls();
    AktualisKulcs = q.isActive() && !q.isEmpty() ? q.fieldValue(QStringLiteral("kod")).toString() : QString();
    q.close();
    const InvoiceListStatement st =
        InvoiceListQuery::Incoming(m_dm.ADOConnection1, Szures->Szuro, Rendezes, QDate::currentDate());
    q.sql = st.sql;
    prepareLookups(q);
    q.setPaged(100, QStringLiteral("a.kod"));
    q.clearParams();
    for (auto it = st.params.cbegin(); it != st.params.cend(); ++it)
        q.setParam(it.key(), it.value());
    SzuresLeiras = st.description;
    // The issue-date text heads the post list, which exists for outgoing invoices alone, so none
    // is kept here.
    KeltLeiras.clear();
    try {
        q.open();
    } catch (...) {
        q.enableControls();
        afterQuery();
        throw;
    }
    q.enableControls();
    afterQuery();
}

// The names of the department, the job and the invoice group in the current language, read afresh
// for each query.
void TSzamlalekerdform::prepareLookups(SqlDataSet& q) {
    const int n = CurrentLanguageNumber();
    // Language 1 uses the plain column and higher numbers are appended to it: for language 2,
    // MEGNEVEZES becomes MEGNEVEZES2 and RESZNEV becomes RESZNEV2.
    const auto named = [n](const char* column) {
        return n <= 1 ? QString::fromLatin1(column) : QString::fromLatin1(column) + QString::number(n);
    };
    const struct {
        const char* field;
        const char* column;
        SqlDataSet* lookup;
    } lookups[] = {{"ReszlegszamLU", "RESZNEV", &m_dm.ReszlegszamLekQ},
                   {"MunkaszamLU", "MUNMEGNEV", &m_dm.MunkaszamLekQ},
                   {"Csoport", "MEGNEVEZES", &q == &m_dm.SzamlaLekQuery ? &m_dm.VudCsop : &m_dm.BszCsop}};
    for (const auto& l : lookups) {
        if (Field* f = q.findField(QString::fromLatin1(l.field)))
            f->lookupResultField = named(l.column);
        // Closing and opening again forces a fresh read, so names edited since the last query show
        // up.
        l.lookup->close();
        l.lookup->open();
    }
}

// The amounts of the base currency in the decimals of the mode with the currency's name; the
// exchange rate in the rate's decimals.
void TSzamlalekerdform::applyFormats(SqlDataSet& q) {
    const SessionState& s = Session();
    // Four of the fields below change their precision with this flag: gross, remaining and settled
    // amounts use the net decimals in the outgoing list and the gross decimals in the incoming
    // one. showTotals follows the same rule for gross and remaining, so change both together.
    const bool out = !m_incoming;
    const struct {
        const char* field;
        int decimals;
    } formats[] = {{"netto", s.NetDecimals},
                   {"CalcAfaertek", s.NetDecimals},
                   {"brutto", out ? s.NetDecimals : s.GrossDecimals},
                   {"CalcFennmarado", out ? s.NetDecimals : s.GrossDecimals},
                   {"kiegyenlitve", out ? s.NetDecimals : s.GrossDecimals},
                   {"arres", s.NetDecimals},
                   {"fizetendo", s.GrossDecimals},
                   {"KAMAT", s.NetDecimals},
                   {"nettokedvezmeny", s.NetDecimals},
                   {"bruttokedvezmeny", s.GrossDecimals},
                   {"CalcSzAfaertek", s.VatDecimals},
                   {"egyebkoltseg", 0}};
    for (const auto& f : formats)
        SetListAmountFormat(q, QString::fromLatin1(f.field), f.decimals);
    if (Field* rate = q.findField(QStringLiteral("arfolyam")))
        rate->displayFormat = GetRateDisplayFormat() + QLatin1Char(' ') + s.BaseCurrencyName;
}

// The common end of each query, successful or not: formats, totals, position, caption and the
// enabled state of the actions. It expects AktualisKulcs to hold the key to return to.
void TSzamlalekerdform::afterQuery() {
    SqlDataSet& q = List();
    if (q.isActive()) {
        applyFormats(q);
        CalcOsszesen();
        // When the former invoice is not in the new result, for instance because the filter now
        // leaves it out, the list goes to its first row.
        if (AktualisKulcs.isEmpty() ||
            !q.locate(m_incoming ? QStringLiteral("kod") : QStringLiteral("szamlaszam"), {AktualisKulcs}))
            q.first();
        // While the totals are on their way the caption can already use the row count if the list
        // knows it. Totals read at once have set the caption in showTotals.
        if (m_pendingTotals)
            showCaption();
    } else {
        // Without an open list a late answer must not fill the footer, and Totals goes back to
        // zero so the caption counts no rows.
        cancelTotals();
        Totals = {};
        showCaption();
    }
    const bool rows = HasRows();
    const auto any = [this](std::initializer_list<const char*> rights) {
        QStringList names;
        for (const char* r : rights)
            names << QString::fromLatin1(r);
        return RightAny(names);
    };
    ActKeres->setEnabled(rows);
    if (m_incoming) {
        Rontott->setEnabled(rows && any({"BSZAMLA_RONTAS"}));
        ActNyomt->setEnabled(rows && any({"BSZAMLA_LISTANYOMTATAS"}));
        Kiegyenlites->setEnabled(rows && any({"BSZAMLA_KIEGYENLITES"}));
        Kiegyenlitesek->setEnabled(rows && any({"BSZAMLA_KIEGYENLITESKEZELES"}));
        SzamlaMegtekintes->setEnabled(rows && any({"BSZAMLA_KIVETIT"}));
    } else {
        // Holding the right for one kind of invoice is enough to enable the action, because this
        // state is set per query and not per row.
        Rontott->setEnabled(rows && any({"SZAMLA_RONTAS", "KSZAMLA_RONTAS", "ELOLEGSZAMLA_RONTAS"}));
        ActNyomt->setEnabled(rows && any({"SZAMLA_LISTANYOMTATAS"}));
        actDunning->setEnabled(rows && MainWindowServices() && MainWindowServices()->DunningAvailable());
        // The kinds of invoice have separate rights. settleAllowed asks for the one that fits the
        // current row when the action runs.
        Kiegyenlites->setEnabled(
            rows && any({"SZAMLA_KIEGYENLITES", "KSZAMLA_KIEGYENLITES", "ELOLEGSZAMLA_KIEGYENLITES"}));
        Kiegyenlitesek->setEnabled(rows && any({"SZAMLA_KIEGYENLITESKEZELES", "KSZAMLA_KIEGYENLITESKEZELES",
                                                "ELOLEGSZAMLA_KIEGYENLITESKEZELES"}));
        SzamlaMegtekintes->setEnabled(rows && any({"SZAMLA_KIVETIT"}));
    }
    EtikettAction->setEnabled(rows);
    if (!ActionTargets().hasTarget(QStringLiteral("EtikettAction")))
        WaitsForWindow(EtikettAction, QStringLiteral("TEtikettForm"));
    ActTermekEtikett->setEnabled(rows);
    actKintlevoseg->setEnabled(rows && !m_incoming);
    actEdiimport->setEnabled(rows && !m_incoming && any({"VISSZAIGAZOLAS_KIALLITAS"}));
    // Copies the state just worked out, so the single and the batch export are offered under the
    // same conditions.
    actEdiKotegelt->setEnabled(actEdiimport->isEnabled());
    // The post list covers the filter's issue dates, whatever the list shows.
    ActFeladojegyzek->setEnabled(!m_incoming);
    // Comes after the setEnabled calls on purpose: without a list printer the two actions wait for
    // its window, whatever the rows and rights allow.
    if (!HasListPrinter())
        WaitsForWindow(ActFeladojegyzek, QStringLiteral("TUgyfelListaNyomtForm"));
    if (!HasListPrinter())
        WaitsForWindow(ActNyomt, QStringLiteral("TUgyfelListaNyomtForm"));
    EnableOfficialFormActions();
    PopupMenu1Popup();
}

// An action whose handler belongs to a window of a later part: its state by the rows and the rights
// is kept in "cvOffered", and the action stays disabled naming the window.
void TSzamlalekerdform::offer(QAction* action, bool state, const char* windowName) {
    action->setProperty("cvOffered", state);
    WaitsForWindow(action, QString::fromLatin1(windowName));
}

// Sets the states that depend on the current row. It runs on each scroll of the shown list, before
// the pop-up menu opens and after the totals arrive, so it should stay cheap and free of queries
// of its own.
void TSzamlalekerdform::PopupMenu1Popup() {
    const bool rows = HasRows();
    InvoiceStornoActions::Update(*this);
    if (!m_incoming) {
        // A manual invoice cannot be printed from the list.
        const QString kind =
            rows ? List().fieldValue(QStringLiteral("tipus")).toString().trimmed() : QString();
        // Kinds "2" and "3" are the manual invoices. TKotegeltNyomtatasForm::Run tests for the
        // same two values, so the single and the batch print have to be changed together.
        ActNyomt2->setEnabled(rows && kind != QLatin1String("2") && kind != QLatin1String("3") &&
                              RightAny({QStringLiteral("SZAMLA_NYOMTATAS")}));
        // The batch needs more than one row and starts from no manual invoice.
        // Until the totals come, the rows the list knows tell whether there is more than one.
        const int listed = m_pendingTotals ? List().knownRecordCount() : Totals.count;
        ActionKotegeltNyomtatas->setEnabled(rows && listed > 1 && kind != QLatin1String("2") &&
                                            kind != QLatin1String("3") &&
                                            RightAny({QStringLiteral("SZAMLA_NYOMTATAS")}));
    } else {
        ActNyomt2->setEnabled(rows && RightAny({QStringLiteral("BSZAMLA_NYOMTATAS")}));
    }
}

// Derives the totals from the statement and parameters the list was opened with, so they cover the
// whole filtered result and not just the pages read so far. They are asked for in the background
// on a second connection when there is one, and otherwise read at once on the list's connection,
// which holds up the window.
void TSzamlalekerdform::CalcOsszesen() {
    // An answer to the previous statement must not land under the new list. This also leaves
    // m_pendingTotals null, so a failed send below is not mistaken for a request on its way.
    cancelTotals();
    InvoiceListStatement st;
    st.sql = List().sql;
    st.params = List().params();
    const InvoiceListTotalsStatement totals =
        InvoiceListQuery::TotalsStatement(m_dm.ADOConnection1, st, m_incoming, m_dm.DailyInterestRate);
    if (DbConnection* own = totalsConnection()) {
        try {
            m_pendingTotals = own->sendDeferredNamed(totals.sql, totals.params);
            // The callback is stored in the request itself, so it holds the request weakly; a
            // shared pointer would keep the two alive through each other. The QPointer covers a
            // window destroyed in the meantime, and comparing the pointers drops an answer that a
            // newer request has replaced.
            m_pendingTotals->onReady = [self = QPointer<TSzamlalekerdform>(this),
                                        sent = std::weak_ptr<DbDeferred>(m_pendingTotals)] {
                if (self && self->m_pendingTotals && self->m_pendingTotals == sent.lock())
                    self->takeTotals();
            };
            return;
        } catch (const EDbError& e) {
            // The connection of the totals went away: the totals are read on the list's own.
            WriteExceptionLogFile(e);
            m_totalsConnection.reset();
        }
    }
    QSqlQuery q = m_dm.ADOConnection1.execNamed(totals.sql, totals.params);
    // Stays empty when the statement gives no row, and TotalsOf receives the empty list.
    QVariantList row;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
    Totals = InvoiceListQuery::TotalsOf(row);
    showTotals();
}

// A connection of the company's login beside the list's, opened when the totals first need it.
DbConnection* TSzamlalekerdform::totalsConnection() {
    const QString company = m_dm.ADOConnection1.connectionString();
    // A connection that has closed, or that was opened for another company than the list's present
    // one, is dropped. Keeping it after a company change would show totals from the wrong
    // database.
    if (m_totalsConnection &&
        (!m_totalsConnection->isOpen() || m_totalsConnection->connectionString() != company))
        m_totalsConnection.reset();
    if (!m_totalsConnection) {
        auto own = std::make_unique<DbConnection>(QStringLiteral("SzamlaLekerdOsszesen"));
        own->setParams(m_dm.ADOConnection1.params());
        try {
            own->open();
        } catch (const EConnectError& e) {
            WriteExceptionLogFile(e);
            return nullptr;
        }
        // Stored after open() has succeeded, so a failed attempt leaves the member empty and the
        // next call tries again.
        m_totalsConnection = std::move(own);
    }
    return m_totalsConnection.get();
}

// The member is emptied before cancel() is called. Should the request report back during the
// cancel, its callback finds no pending request and does nothing.
void TSzamlalekerdform::cancelTotals() {
    if (const std::shared_ptr<DbDeferred> pending = std::exchange(m_pendingTotals, nullptr))
        pending->cancel();
}

void TSzamlalekerdform::takeTotals() {
    // Takes the request out of the member first, because showTotals, showCaption and
    // PopupMenu1Popup read a set m_pendingTotals as "totals still missing" and would ignore the
    // count just received.
    const std::shared_ptr<DbDeferred> pending = std::exchange(m_pendingTotals, nullptr);
    try {
        const QVariantList row = pending->row();
        // Tested after row(), so a request cancelled by the time its result is fetched does not
        // overwrite Totals.
        if (pending->isCancelled())
            return;
        Totals = InvoiceListQuery::TotalsOf(row);
    } catch (const EDbError& e) {
        // The list stands without its totals; the server's words go to the exception log.
        WriteExceptionLogFile(e);
        return;
    }
    showTotals();
}

// A total of the modes and columns that have it; the footer shows it under its column.
void TSzamlalekerdform::showTotal(QLabel* value, bool shown, const QString& text) {
    value->setText(shown ? text : QString());
}

// Writes the footer from Totals. Base-currency sums carry the base currency's name; currency sums
// appear under the condition below and carry that currency's name.
void TSzamlalekerdform::showTotals() {
    const SessionState& s = Session();
    const bool out = !m_incoming;
    const QString base = QLatin1Char(' ') + s.BaseCurrencyName;
    const auto amount = [&base](int decimals, double value) { return FormatAmount(decimals, value) + base; };
    // The outgoing list writes its gross and VAT with the net decimals, the incoming list with the
    // gross and VAT decimals.
    showTotal(NettoOsszesen, true, amount(s.NetDecimals, Totals.net));
    showTotal(AfaOsszesen, true, amount(out ? s.NetDecimals : s.VatDecimals, Totals.vat));
    showTotal(SzallitoiAfaOsszesen, !out, amount(s.VatDecimals, Totals.supplierVat));
    showTotal(BruttoOsszesen, true, amount(out ? s.NetDecimals : s.GrossDecimals, Totals.gross));
    showTotal(FizetendoOsszesen, true, amount(0, Totals.payable));
    showTotal(FennmaradoOsszesen, true, amount(out ? s.NetDecimals : s.GrossDecimals, Totals.remaining));
    showTotal(ArresOsszesen, out, amount(s.NetDecimals, Totals.margin));
    showTotal(KesedelemOsszesen, out,
              FormatAmount(0, double(Totals.delay)) + QLatin1Char(' ') + Msg::msgNap.text());
    showTotal(KamatOsszesen, out, amount(s.NetDecimals, Totals.interest));
    // The discounts are read with the further columns only.
    showTotal(NettoKedvezmenyOsszesen, out && m_further, amount(s.NetDecimals, Totals.netDiscount));
    showTotal(BruttoKedvezmenyOsszesen, out && m_further, amount(s.NetDecimals, Totals.grossDiscount));
    // The currency totals only mean something for one currency other than the base currency, in its
    // own decimals.
    const TSzamlaSzuroAdatok& f = Szures->Szuro;
    const QString name = f.Valutanem.trimmed();
    // Sums over several currencies would add unlike amounts, so the filter must have chosen
    // exactly one. With the base currency chosen, the columns would just repeat the base totals.
    const bool oneCurrency = f.ValutaDb == 1 && !name.isEmpty() && name != s.BaseCurrencyName.trimmed();
    // The base currency's decimals stand in when the valuta table has no row for the name. Should
    // several rows share the name, the one with the lowest valutakod decides.
    int net = s.NetDecimals, vat = s.VatDecimals, gross = s.GrossDecimals;
    if (oneCurrency) {
        QSqlQuery q = m_dm.ADOConnection1.exec(
            QStringLiteral(
                "SELECT knetto, kafa, kvbrutto FROM valuta WHERE valutanem = ? ORDER BY valutakod"),
            {name});
        if (q.next()) {
            net = q.value(0).toInt();
            vat = q.value(1).toInt();
            gross = q.value(2).toInt();
        }
    }
    const QString unit = QLatin1Char(' ') + name;
    showTotal(ValutaNettoOsszesen, oneCurrency, FormatAmount(net, Totals.currencyNet) + unit);
    showTotal(ValutaAfaOsszesen, oneCurrency, FormatAmount(vat, Totals.currencyVat) + unit);
    showTotal(ValutaOsszesen, oneCurrency, FormatAmount(gross, Totals.currencyGross) + unit);
    showTotal(ValutaFennmaradoOsszesen, oneCurrency, FormatAmount(gross, Totals.currencyRemaining) + unit);
    showTotal(ElolegFennmaradoOsszesen, oneCurrency && out,
              FormatAmount(gross, Totals.advanceRemaining) + unit);
    // Refreshed once after all the labels have their text. The caption follows because its count
    // comes from the same totals.
    Footer->refresh();
    showCaption();
    // The batch print needs more than one listed invoice.
    PopupMenu1Popup();
}

// The number of listed invoices: the totals' count, or while they are on the way the list's own when
// it knows it (a list of one page); otherwise the caption waits for the totals.
void TSzamlalekerdform::showCaption() {
    int listed = Totals.count;
    if (m_pendingTotals) {
        const SqlDataSet& q = List();
        // Leaves the old title in place for now; takeTotals sets it through showTotals once the
        // count is there.
        if (!q.isActive() || !q.recordCountKnown())
            return;
        listed = q.recordCount();
    }
    const MessageConstant& caption = m_incoming ? Msg::msgCapBejovoSzamalkLekerd : Msg::msgCapSzamlaLekerd;
    // The pattern has %d for the count and %s for the "filtered" remark. Without a filter %s
    // becomes empty, and trimming removes a space left at the end.
    setWindowTitle(QString(caption.text())
                       .replace(QStringLiteral("%d"), QString::number(listed))
                       .replace(QStringLiteral("%s"), Szurt ? Msg::rsSzurtLista.text() : QString())
                       .trimmed());
}

// Switches the customer and discount columns of the outgoing list. With rerun false it records the
// choice and leaves layout, columns and data as they are.
void TSzamlalekerdform::TovabbiCbClick(bool rerun) {
    if (m_incoming)
        return;
    // Saves the column layout before m_further changes, because layoutKey() depends on that flag.
    // Saved afterwards, the layout without the further columns would overwrite the one with them,
    // or the other way round.
    if (!m_initialising && rerun)
        AblakParamRoutines().PutLayout(layoutKey(), this, wwDBGrid1);
    m_further = TovabbiCb->isChecked();
    // Written for the next show of the window: InitForm reads this setting back and compares it
    // with "1".
    WriteRegistryString(QStringLiteral("Beállítások\\"), kFurtherSetting,
                        m_further ? QStringLiteral("1") : QStringLiteral("0"));
    if (rerun) {
        // layoutKey() now names the other layout. The new query follows because the further
        // columns are part of the outgoing statement, not just of the grid.
        AblakParamRoutines().ApplyLayout(layoutKey(), this, wwDBGrid1);
        arrangeColumns();
        Refresh();
    }
}

// The columns after a stored layout: those of another mode, the further columns while they are off
// and the guarantees the company keeps none of go; the further columns and the guarantees the
// stored layout does not place stand beside the designed column before them; every column takes the
// list's title.
void TSzamlalekerdform::arrangeColumns() {
    TAblakParamSettings stored;
    QStringList placed;
    // Without a stored layout placed stays empty, so every optional column is taken out below and
    // put back at its designed place.
    if (AblakParamRoutines().GetSettings(layoutKey(), stored))
        for (const QString& field : std::as_const(stored.Fields))
            placed << field.toLower();
    const QList<GridColumn> designed = DesignedColumns();
    QStringList fields, optional;
    for (const GridColumn& c : designed)
        fields << c.fieldName.toLower();
    for (const char* field : kFurtherColumns)
        optional << QString::fromLatin1(field);
    // The guarantee columns are optional but not "further" ones: whether they may show depends on
    // DesignedColumns listing them, which follows a company setting, and not on the switch.
    optional << QStringLiteral("joteljesites") << QStringLiteral("garancialis")
             << QStringLiteral("garancialis_hatarido");
    // A column may show when the design for this mode has it and, if it is one of the further
    // columns, when the switch is on.
    const auto allowed = [&](const QString& field) {
        const QString f = field.toLower();
        if (!fields.contains(f))
            return false;
        for (const char* further : kFurtherColumns)
            if (f == QLatin1String(further))
                return m_further;
        return true;
    };
    QList<GridColumn> columns;
    // First pass: keeps the grid's own sequence and drops what is not allowed. Optional columns
    // stay if the stored layout names them, since their place is then the user's choice.
    for (const GridColumn& c : wwDBGrid1->columns()) {
        const QString f = c.fieldName.toLower();
        if (allowed(f) && (!optional.contains(f) || placed.contains(f)))
            columns << c;
    }
    const auto indexOf = [&columns](const QString& field) {
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].fieldName.compare(field, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    // Second pass: puts in the allowed optional columns still missing, each after the nearest
    // earlier designed column that is present. If the user moved szamlaszam to index 4,
    // ugyfeltermekkod, which follows it in the design, goes in at 5. Columns added before count
    // too, so csoport2 lands after csoport1. With no earlier column present the place is 0.
    for (int d = 0; d < designed.size(); ++d) {
        const GridColumn& c = designed[d];
        if (!optional.contains(c.fieldName.toLower()) || !allowed(c.fieldName) || indexOf(c.fieldName) >= 0)
            continue;
        int at = 0;
        for (int before = d - 1; before >= 0; --before)
            if (const int i = indexOf(designed[before].fieldName); i >= 0) {
                at = i + 1;
                break;
            }
        columns.insert(at, c);
    }
    // Titles from a stored layout may be in another language or hold an old group name, so the
    // ones FormShow collected in m_titles replace them.
    for (GridColumn& c : columns)
        c.title = m_titles.value(c.fieldName.toLower(), c.title);
    wwDBGrid1->setColumns(columns);
}

// There are three separate layouts: incoming, outgoing, and outgoing with the further columns. The
// result depends on m_incoming and m_further, so save a layout before changing either. The strings
// are storage keys, and altering one loses the users' saved columns.
QString TSzamlalekerdform::layoutKey() const {
    if (m_incoming)
        return QStringLiteral("BejovoSzámlalekérd");
    return m_further ? QStringLiteral("Számlalekérdtovábbi") : QStringLiteral("Számlalekérd");
}

// Every show event runs the complete FormShow, so code there has to stand being repeated on a
// window that is already built.
void TSzamlalekerdform::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

// Reads what may have changed since the last show (language, colours, group names, forms) and ends
// with the first query through InitForm. The captions come first, because both the columns and the
// order search are built from them.
void TSzamlalekerdform::FormShow() {
    TranslateComponent(this);
    Colors = InvoiceRowColors::Read();
    Footer->setColors(GridFooterColors::Read());
    Csoport1Cim = ReadCompanyLanguageSetting(QStringLiteral("Ugyfel 1.csoport"), Msg::rsCsoport1.text());
    Csoport2Cim = ReadCompanyLanguageSetting(QStringLiteral("Ugyfel 2.csoport"), Msg::rsCsoport2.text());
    Csoport3Cim = ReadCompanyLanguageSetting(QStringLiteral("Ugyfel 3.csoport"), Msg::rsCsoport3.text());
    // Entries without a fixed caption are skipped here and get theirs below: the name at 2, the
    // customer groups at 12 to 14.
    for (int i = 0; i < kOrderCount; ++i)
        if (kOrders[i].caption)
            SortActions[i]->setText(kOrders[i].caption->text());
    NevOszlopCim = m_incoming ? Msg::msgGDLSzallitoNeve.text() : Msg::msgGDLVevoNeve.text();
    SortActions[2]->setText(NevOszlopCim);
    SortActions[12]->setText(Csoport1Cim);
    SortActions[13]->setText(Csoport2Cim);
    SortActions[14]->setText(Csoport3Cim);
    // NevOszlopCim and the three group titles have to be set by now, as DesignedColumns copies
    // them into the column titles.
    const QList<GridColumn> columns = DesignedColumns();
    wwDBGrid1->setColumns(columns);
    // Filled before InitForm, whose arrangeColumns takes the titles from here.
    m_titles.clear();
    for (const GridColumn& c : columns)
        m_titles.insert(c.fieldName.toLower(), c.title);
    if (Session().LogEvent)
        Session().LogEvent(m_incoming ? 13003 : 13001, 0, QString(), QString());
    ActionKotegeltNyomtatas->setVisible(!m_incoming);
    BuildOfficialFormActions();
    AddCashOnDeliveryAction();
    InitForm();
    wwDBGrid1->setFocus();
    // After InitForm, since that replaces the columns and a selection made earlier could be lost.
    wwDBGrid1->setSelectedField(QStringLiteral("szamlaszam"));
}

// Gives the columns of the present mode in their designed sequence. That sequence is more than a
// default: arrangeColumns uses it to place optional columns, so moving a row here also moves where
// they appear in users' stored layouts.
QList<GridColumn> TSzamlalekerdform::DesignedColumns() const {
    const bool out = !m_incoming;
    const bool warranty =
        ReadCompanySettingBool(QStringLiteral("Garancialis visszatartas"), QStringLiteral("0"));
    const auto text = [this](const char* key, const char* hungarian) {
        return formText(key, QString::fromUtf8(hungarian));
    };
    struct Designed {
        // Decided per row by mode, or by the company's guarantee setting. A column left out here
        // is also removed from a stored layout by arrangeColumns.
        bool shown;
        const char* field;
        int width;
        QString title;
    };
    const Designed designed[] = {
        {!out, "kod", 8, Msg::rvIktatoszam.text()},
        {true, "szamlaszam", 14, Msg::rvSzamlaszam.text()},
        {out, "ugyfeltermekkod", 10, Msg::rvUgyfelKod.text()},
        {true, "nev", 30, NevOszlopCim},
        {true, "kelt", 11, Msg::rvSzamlaKelte.text()},
        {true, "netto", 14, Msg::rvNetto.text()},
        {true, "CalcAfaertek", 12, Msg::rvAfa.text()},
        {!out, "CalcSzAfaertek", 12, Msg::rvSzallitoiAfa.text()},
        {true, "brutto", 14, Msg::rvBrutto.text()},
        {true, "fizetendo", 14, Msg::rvFizetendo.text()},
        {true, "CalcFennmarado", 14, text("msgGDLFennmarado", "Fennmaradó")},
        {out, "arres", 12, Msg::rvArres.text()},
        {true, "esedekesseg", 11, Msg::rvEsedekesseg.text()},
        {true, "teljesites", 11, Msg::rvTeljesites.text()},
        {true, "kifizetes", 11, Msg::rvKifizetes.text()},
        {!out, "kezhezvetel", 11, Msg::rvKezhezvetel.text()},
        {out, "KESEDELEM", 10, Msg::rvKesedelem.text()},
        {out, "KAMAT", 12, text("msgBecsultKamat", "Becsült kamat")},
        {true, "fizetesimodszoveg", 14, Msg::rvFizetesiMod.text()},
        {true, "CalcMegjegyzes", 30, Msg::rvMegjegyzes.text()},
        {true, "Csoport", 14, Msg::rvCsop.text()},
        {out, "elolegfennmarado", 14, text("msgGDLFennmaradoEloleg", "Fennmaradó előleg")},
        {true, "arfolyam", 10, Msg::rvArfolyam.text()},
        // The currency's net is the widest of the currency columns (150 pixels in the outgoing list).
        {true, "valutanetto", out ? 22 : 16, Msg::rvValutaNetto.text()},
        {true, "CalcValutaafaertek", 16, Msg::rvValutaAfaert.text()},
        {true, "valutabrutto", 16, Msg::rvValutaBrutto.text()},
        {true, "valutasfennmarado", 16, text("msgGDLFennmaradoValuta", "Fennmaradó valuta")},
        {!out, "egyebkoltseg", 14, text("msgGDLEgyebKoltsg", "Egyéb költség")},
        {out, "csoport1", 14, Csoport1Cim},
        {out, "csoport2", 14, Csoport2Cim},
        {out, "csoport3", 14, Csoport3Cim},
        {out, "ugyintezo", 16, Msg::msgGDLUgyintezo.text()},
        {out, "varos", 16, Msg::rvVaros.text()},
        {warranty, "joteljesites", 14, text("msgGDLJotljGar", "Jóteljesítési garancia")},
        {warranty, "garancialis", 14, text("msgGDLGarVissza", "Garanciális visszatartás")},
        {warranty, "garancialis_hatarido", 14, text("msgGDLGarHatIdo", "Garanciális időszak vége")},
        {out, "nettokedvezmeny", 14, Msg::rvNettoKedvezmeny.text()},
        {out, "bruttokedvezmeny", 14, Msg::rvBruttoKedvezmeny.text()},
        {true, "ReszlegszamLU", 20, Msg::rvReszlegszam.text()},
        {true, "MunkaszamLU", 20, Msg::rvMunkaszam.text()},
    };
    QList<GridColumn> columns;
    for (const Designed& d : designed)
        if (d.shown)
            columns << GridColumn{QString::fromLatin1(d.field), d.width, d.title};
    return columns;
}

// Fills the sort box, restores the further-columns choice, applies the stored layout and then sets
// the default order, which runs the query. The layout comes first so that the column mark is set
// on the final columns.
void TSzamlalekerdform::InitForm() {
    m_initialising = true;
    RendezettsegCombo->clear();
    // Positions 12 to 14, the customer groups, are kept out of the box; they remain in the pop-up
    // menu and under the column titles.
    for (int i = 0; i < kOrderCount; ++i)
        if ((m_incoming ? kOrders[i].incoming : kOrders[i].outgoing) && i < 12)
            RendezettsegCombo->addItem(SortActions[i]->text());
    // The stored choice counts in outgoing mode alone. Reading it does not change it, so it
    // survives a visit to the incoming list.
    const bool further = !m_incoming && ReadRegistryString(QStringLiteral("Beállítások\\"), kFurtherSetting,
                                                           QStringLiteral("0")) == QLatin1String("1");
    // setChecked does not emit triggered, so TovabbiCbClick does not run and m_further has to be
    // set by hand on the next line.
    TovabbiCb->setChecked(further);
    m_further = further;
    AblakParamRoutines().ApplyLayout(layoutKey(), this, wwDBGrid1);
    arrangeColumns();
    m_initialising = false;
    // Starts each show in the default order: filing number for incoming, issue date for outgoing
    // invoices. SetOrderBy ends with Refresh, which is the query that fills the window.
    SetOrderBy(m_incoming ? Msg::rvIktatoszam.text() : Msg::rvKelte.text());
}

// The filter window has three outcomes: full list drops the filter, OK marks the list as filtered,
// cancel changes nothing and saves a query. A result outside these three just runs the list again.
void TSzamlalekerdform::ActSzuresExecute() {
    const int result = Szures->Run();
    if (result == Tszamlaszuresform::kFullListResult)
        ResetFilter();
    else if (result == Tszamlaszuresform::kOkResult)
        SetFiltered(true);
    if (result != Tszamlaszuresform::kCancelResult)
        Refresh();
}

void TSzamlalekerdform::TeljesListaExecute() {
    // Refresh picks the key up from the dataset while it is still open, so the invoice current
    // under the filter stays current in the full list.
    ResetFilter();
    Refresh();
}

void TSzamlalekerdform::SzamlaMegtekintesExecute() {
    if (!HasRows())
        return;
    const QString right = m_incoming ? QStringLiteral("BSZAMLA_KIVETIT") : QStringLiteral("SZAMLA_KIVETIT");
    if (!InvoiceListHasRight(right)) {
        ShowNoRightMessage();
        return;
    }
    Kivetit->Run();
}

// Prints the current invoice. The batch window moves the list to an invoice and then calls this
// with batch true, so everything here has to work from the current row.
void TSzamlalekerdform::ActNyomt2Execute(bool batch) {
    if (!HasRows())
        return;
    if (!InvoiceListHasRight(m_incoming ? QStringLiteral("BSZAMLA_NYOMTATAS")
                                        : QStringLiteral("SZAMLA_NYOMTATAS"))) {
        ShowNoRightMessage();
        return;
    }
    if (!m_incoming) {
        // A NULL in nyomtathato does not block printing; an explicit 0 does, and the user is told
        // why.
        const QVariant printable = m_dm.ADOConnection1.scalar(
            QStringLiteral("SELECT nyomtathato FROM kimeno WHERE szamlaszam = ?"), {CurrentKey()});
        if (!printable.isNull() && printable.toInt() == 0) {
            ShowWarning(MessageText(Msg::MSG_REGI_SZOLGALTATO_SZAMLA.text() + QLatin1Char('\n') +
                                    Msg::MSG_REGI_NYOMTATAS.text()));
            return;
        }
    }
    // The wait cursor is set for a single print and left out in a batch, where the progress window
    // with its stop button is on screen.
    std::optional<WaitCursor> wait;
    if (!batch)
        wait.emplace();
    m_dm.SzamlaLekQueryds.setDataSet(&List());
    TDMSzamlaNyomt& print = TDMSzamlaNyomt::Instance();
    // The print module is a shared instance that keeps its values between calls, so each switch is
    // set here rather than relying on what the last print left.
    print.PrintFromEditor = false;
    print.PrintFromList = true;
    print.IncomingInvoice = m_incoming;
    print.Source = nullptr;
    const bool printed = print.PrintInvoice(true);
    // Loads the precisions for this list's mode and the base currency again after the print, since
    // the session's decimals are used for the list's formats and totals.
    LoadRoundingPrecisions(m_incoming, Session().BaseCurrencyCode);
    if (!printed)
        ShowWarning(Msg::MSG_NINCS_NYOMTATO);
}

// Runs the full statement apart from the grid. The dataset is read in pages and may not hold the
// later rows yet, and walking it would move the current invoice. The keys come in the list's
// order, and a closed list gives none.
QStringList TSzamlalekerdform::ListedKeys() const {
    QStringList keys;
    if (!List().isActive())
        return keys;
    InvoiceListStatement st;
    st.sql = List().sql;
    st.params = List().params();
    // Works on the copy in st, so the dataset keeps the statement it was opened with.
    InvoiceListQuery::ResolvePostingLine(m_dm.ADOConnection1, st.sql, m_incoming);
    QSqlQuery q = m_dm.ADOConnection1.execNamed(st.sql.join(QLatin1Char('\n')), st.params);
    const QString column = m_incoming ? QStringLiteral("kod") : QStringLiteral("szamlaszam");
    const int index = q.record().indexOf(column);
    while (q.next())
        keys << q.value(index).toString();
    return keys;
}

// Moves the list to the invoice with this key and tells whether it was found. A closed list gives
// false, which lets callers use it without a test of their own.
bool TSzamlalekerdform::LocateInvoice(const QString& key) {
    return List().isActive() &&
           List().locate(m_incoming ? QStringLiteral("kod") : QStringLiteral("szamlaszam"), {key});
}

void TSzamlalekerdform::ActionKotegeltNyomtatasExecute() {
    if (!HasRows() || m_incoming)
        return;
    if (!InvoiceListHasRight(QStringLiteral("SZAMLA_NYOMTATAS"))) {
        ShowNoRightMessage();
        return;
    }
    // Asked before the window is built, so declining leaves no trace and writes no log entry.
    if (AskQuestion(Msg::MSG_KOTEGELTNYOMTATAS) != mrYes)
        return;
    {
        // The inner block ends the batch window before the list runs again. By then it has
        // returned the list to the starting invoice, and Refresh keeps that one current.
        TKotegeltNyomtatasForm batch(*this, this);
        if (Session().LogEvent)
            Session().LogEvent(15003, 0, QString(), QString());
        batch.Run();
    }
    Refresh();
}

// The list's statement in the form other queries can run or embed. It still contains named
// parameters, so it has to be used together with List().params().
QStringList TSzamlalekerdform::ListStatement() const {
    QStringList sql = List().sql;
    InvoiceListQuery::ResolvePostingLine(m_dm.ADOConnection1, sql, m_incoming);
    return sql;
}

void TSzamlalekerdform::EtikettActionExecute() {
    if (!HasRows())
        return;
    if (!InvoiceListHasRight(QStringLiteral("UGYFEL_LISTAETIKETT"))) {
        ShowNoRightMessage();
        return;
    }
    // The label window of the customers takes the customers of the list's statement.
    const ActionTarget* labels = ActionTargets().target(QStringLiteral("EtikettAction"));
    // Does nothing when no window has registered itself for the action; afterQuery shows the
    // action as waiting for that window in this case.
    if (!labels || !labels->run)
        return;
    ActionUse use;
    use.sender = &List();
    labels->run(use);
}

void TSzamlalekerdform::ActTermekEtikettExecute() {
    if (!HasRows())
        return;
    const QString key = CurrentKey();
    SqlDataSet labels(QStringLiteral("AruetikettQ"), &m_dm.ADOConnection1);
    // The list's statement becomes part of the label query, which is why the list's parameters are
    // bound to it below.
    labels.sql = InvoiceListLinks::ProductLabelSql(ListStatement(), m_incoming);
    const QVariantMap params = List().params();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        labels.setParam(it.key(), it.value());
    labels.open();
    // The dataset is local to this method, so the label window may use it during this call and not
    // beyond.
    OpenProductLabels(&labels);
    // Returns to the invoice noted at the start, whatever was scrolled in between.
    LocateInvoice(key);
}

void TSzamlalekerdform::ActFeladojegyzekExecute() {
    if (m_incoming || !HasListPrinter())
        return;
    // The dataset is made once, as a named child of this window, and found again on later calls.
    // Looking among direct children is enough, since it is created with this as its parent.
    auto* posts = findChild<SqlDataSet*>(QStringLiteral("FeladojegyzekQuery"), Qt::FindDirectChildrenOnly);
    if (!posts)
        posts = new SqlDataSet(QStringLiteral("FeladojegyzekQuery"), &m_dm.ADOConnection1, this);
    posts->close();
    posts->sql = InvoiceListLinks::PostListSql();
    posts->clearParams();
    // The filter's issue dates are the sole restriction taken over; its other conditions have no
    // effect on the post list.
    const QVariantMap params = InvoiceListLinks::PostListParams(Szures->Szuro.KeltTol, Szures->Szuro.KeltIg);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        posts->setParam(it.key(), it.value());
    posts->open();
    ListPrintRequest r;
    r.owner = this;
    // Unlike the list print, the dataset here is a child of this window, so this window is named
    // as the data owner.
    r.dataOwner = this;
    r.dataSetName = posts->objectName();
    r.caption = Msg::msgPostaiKuldFeladojegyz.text();
    r.filterDescription = KeltLeiras;
    r.filtered = false;
    r.layoutFile = ResolveIniFileForLanguage(QStringLiteral("\\feladojegyzek.ini"));
    r.registryKey = QStringLiteral("Nyomtatás\\Feladojegyzek");
    posts->disableControls();
    // Releases the controls on every way out, also when PrintList throws.
    struct Enable {
        SqlDataSet* q;
        ~Enable() { q->enableControls(); }
    } enable{posts};
    PrintList(r);
}

// The listed invoices go to the payment-reminder module's issue window, through its input table.
void TSzamlalekerdform::actDunningExecute() {
    IMainWindowServices* services = MainWindowServices();
    // The enabled state is tested too, because it holds more than the other conditions and the
    // method can be called without the action.
    if (m_incoming || !HasRows() || !services || !services->DunningAvailable() || !actDunning->isEnabled())
        return;
    if (!InvoiceListHasRight(QStringLiteral("FIZETESI_FELSZ_KIALLITAS"))) {
        ShowNoRightMessage();
        return;
    }
    // Reminders are meant for overdue invoices. If the list is not filtered to those, the user is
    // warned and may go on with OK or turn back.
    if (!(Szurt && Szures->Szuro.Kiegyenlites == SettlementOverdue) &&
        ShowInformationButtons(Msg::MSG_DUNNING_SZURES, Msg::MSG_INFORMACIO.text(),
                               MsgButton::OK | MsgButton::Cancel) != mrOk)
        return;
    const QString key = CurrentKey();
    try {
        const QString table = services->CreateDunningInputTable();
        if (table.isEmpty())
            return;
        DunningHandOver handed;
        {
            WaitCursor wait;
            handed = FillDunningInput(m_dm.ADOConnection1, table, ListStatement(), List().params());
        }
        // With nothing written there is nothing to issue, so the window is not opened. Otherwise
        // the invoices left out are listed first, and those written go on.
        if (handed.written == 0) {
            ShowInformation(Msg::MSG_DUNNING_NINCS_LEJART);
        } else {
            if (!handed.leftOut.isEmpty())
                ShowInformation(Msg::MSG_DUNNING_KIMARADT.arg(LeftOutInvoiceList(handed.leftOut)));
            services->OpenDunningIssue(this, table);
        }
    } catch (const std::exception& e) {
        // A lost connection has its own handling; other errors are shown as a message. Either way
        // the list is put back on its invoice afterwards.
        if (!HandleLostConnection(e))
            ShowError(UserMessage(e));
    }
    LocateInvoice(key);
}

// Runs on each show. The post list's visibility is set every time, while the cash-on-delivery
// action is created once and then kept, so repeated shows do not add it to the menu again.
void TSzamlalekerdform::AddCashOnDeliveryAction() {
    IMainWindowServices* services = MainWindowServices();
    const bool filler = services && services->UtanvetKitolto();
    ActFeladojegyzek->setVisible(filler && !m_incoming);
    if (!filler || actEgyediUtanvet)
        return;
    actEgyediUtanvet = InvoiceListAction(this, "actEgyediUtanvet",
                                         GetComponentFormTextOr(QStringLiteral("msgUtanvetNyomtatasa"), this,
                                                                QStringLiteral("Utánvét nyomtatása")));
    connect(actEgyediUtanvet, &QAction::triggered, this, [this] { actEgyediUtanvetExecute(); });
    if (QMenu* other = findChild<QMenu*>(QStringLiteral("Egyeb1")))
        other->addAction(actEgyediUtanvet);
    actEgyediUtanvet->setVisible(!m_incoming);
}

// The numbers of the listed invoices, in the list's order, go to the form filler as values.
void TSzamlalekerdform::actEgyediUtanvetExecute() {
    IMainWindowServices* services = MainWindowServices();
    IUtanvetKitoltoClass* filler = services ? services->UtanvetKitolto() : nullptr;
    if (!filler || m_incoming || !HasRows())
        return;
    const QString key = CurrentKey();
    try {
        QStringList numbers;
        {
            WaitCursor wait;
            // Runs the statement on its own to get the numbers of the complete result, which the
            // paged grid may not have read yet.
            QSqlQuery q =
                m_dm.ADOConnection1.execNamed(ListStatement().join(QLatin1Char('\n')), List().params());
            const int column = q.record().indexOf(QStringLiteral("szamlaszam"));
            while (q.next())
                numbers << q.value(column).toString();
        }
        if (!numbers.isEmpty())
            filler->FillCashOnDeliveryForms(this, m_dm.ADOConnection1, m_dm.ADOConnection1.params().database,
                                            build::ProgramIdentifier(), numbers);
    } catch (const std::exception& e) {
        if (!HandleLostConnection(e))
            ShowError(UserMessage(e));
    }
    LocateInvoice(key);
}

void TSzamlalekerdform::BuildOfficialFormActions() {
    QStringList names, ids;
    if (!formprint::ProgramFormNames(m_incoming, !m_incoming, false, names, ids))
        return;
    const QList<QMenu*> menus{findChild<QMenu*>(QStringLiteral("Nyomtatas1")),
                              findChild<QMenu*>(QStringLiteral("Nyomtatas2")),
                              findChild<QMenu*>(QStringLiteral("PopupMenu2"))};
    // The cv:: prefix is needed: inside the class the plain name means this method, which hides
    // the free function. A false result means there is nothing new to enable.
    if (!cv::BuildOfficialFormActions(this, menus, names, ids, NyomtatvanyAzonositok, m_formActions,
                                      [this](int i) { actNyomtatvanyExecute(i); }))
        return;
    EnableOfficialFormActions();
}

void TSzamlalekerdform::EnableOfficialFormActions() {
    if (m_formActions.isEmpty())
        return;
    // The forms depend on the right alone. Whether there are rows is tested in
    // actNyomtatvanyExecute when one is chosen.
    const bool right = RightAny({QStringLiteral("UGYFEL_LISTAETIKETT")});
    for (QAction* a : std::as_const(m_formActions))
        a->setEnabled(right);
}

// The listed invoices go to the forms module's window, through its document table.
void TSzamlalekerdform::actNyomtatvanyExecute(int index) {
    INyomtatvanyClass* forms = formprint::ProgramForms();
    // The index comes from the action and selects the form's identifier, so it is checked against
    // the list as it stands now.
    if (!forms || index < 0 || index >= NyomtatvanyAzonositok.size() || !HasRows())
        return;
    const QString key = CurrentKey();
    try {
        // The forms module supplies the table, FillFormDocuments fills it from the list's
        // statement, and the window then reads it, in that order.
        const QString table = forms->TempTableLetrehoz();
        {
            WaitCursor wait;
            FillFormDocuments(m_dm.ADOConnection1, table, ListStatement(), List().params(),
                              ReadFormsHandOverSettings(m_dm.ADOConnection1));
        }
        forms->KiallitAblak(this, table, NyomtatvanyAzonositok[index],
                            m_incoming ? QStringLiteral("CVZ/Bejövő számlalista")
                                       : QStringLiteral("CVZ/Kimenő számlalista"));
    } catch (const std::exception& e) {
        if (!HandleLostConnection(e))
            ShowError(UserMessage(e));
    }
    LocateInvoice(key);
}

void TSzamlalekerdform::actKintlevosegExecute() {
    if (m_incoming || !HasRows())
        return;
    // Read once and used for both the query and the window, so the two agree even if midnight
    // passes in between.
    const QDate today = QDate::currentDate();
    Kesedelmes->Show(ReceivablesQuery::Read(m_dm.ADOConnection1, ListStatement(), List().params(), today),
                     today);
}

// Gives an empty string when the user cancels or nothing is selected; callers take that as "do not
// export".
QString TSzamlalekerdform::chooseExportFolder() {
    QFileDialog dialog(this, Msg::MSG_EDI_KONYVTAR_VALASZTASA.text(), InvoiceListLinks::ExportFolder());
    dialog.setObjectName(QStringLiteral("EdiExportFolderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (modalRunner().runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void TSzamlalekerdform::actEdiimportExecute() {
    if (!actEdiimport->isEnabled() || !HasRows())
        return;
    const QString folder = chooseExportFolder();
    if (!folder.isEmpty())
        InvoiceListLinks::ExportInvoice(CurrentKey(), folder);
}

// Exports from the current invoice to the end of the list. The user can cancel between invoices,
// and a summary follows in either case.
void TSzamlalekerdform::actEdiKotegeltExecute() {
    if (!actEdiKotegelt->isEnabled() || !HasRows())
        return;
    const QString folder = chooseExportFolder();
    if (folder.isEmpty())
        return;
    InvoiceListLinks::StoreExportFolder(folder);
    // From the current invoice to the last one; the list stays on the current one.
    const QString start = CurrentKey();
    // Read afresh from the database. If the current invoice has dropped out of the result since,
    // indexOf gives -1 and nothing is exported.
    QStringList keys = ListedKeys();
    const int from = int(keys.indexOf(start));
    if (from < 0)
        return;
    // With keys A, B, C, D and C current, from is 2 and C, D are left.
    keys = keys.mid(from);
    TProgressBarForm& progress = ProgressBarForm();
    progress.setWindowTitle(Msg::MSG_EDI_EXPORTALAS.text());
    progress.SetMax(int(keys.size()));
    progress.SetPosition(0);
    // The progress window is not created here, so a cancel from an earlier use has to be cleared,
    // or the export would stop at once.
    progress.Cancelled = false;
    progress.KeepOpen = true;
    progress.show();
    struct Finish {
        TSzamlalekerdform* form;
        TProgressBarForm& progress;
        QString start;
        ~Finish() {
            progress.KeepOpen = false;
            progress.hide();
            form->LocateInvoice(start);
        }
    };
    InvoiceListLinks::BatchExport result;
    {
        // This block ends before the summary, so the progress window is gone and the list back in
        // place when the message opens, and also when the export throws.
        Finish finish{this, progress, start};
        result = InvoiceListLinks::ExportInvoices(
            keys, folder,
            [&progress] {
                // Handles waiting events first, so a click on cancel is noticed by the very next
                // line.
                QCoreApplication::processEvents();
                return progress.Cancelled;
            },
            [&progress](int done) { progress.SetPosition(done); });
    }
    ShowInformation(
        MessageText::keyedText(Msg::MSG_EDI_EXPORT_OSSZEGZES.key(), InvoiceListLinks::BatchSummary(result)));
}

void TSzamlalekerdform::StornoExecute() {
    InvoiceStornoActions::Storno(*this);
}

void TSzamlalekerdform::BizonylatKeszitExecute(bool corrective) {
    InvoiceStornoActions::MakeFromInvoice(*this, corrective);
}

void TSzamlalekerdform::DoKiegyenlites() {
    settleAllowed(false);
}

void TSzamlalekerdform::DoKiegyenlitesek() {
    settleAllowed(true);
}

// Checks the right for this invoice before settling it. For outgoing invoices the right depends on
// the kind and serial number of the row, which is finer than the test that enabled the action.
// Incoming invoices have neither, so an empty kind and 1 are passed.
void TSzamlalekerdform::settleAllowed(bool partial) {
    if (!HasRows())
        return;
    const QString kind = m_incoming ? QString() : List().fieldValue(QStringLiteral("tipus")).toString();
    const int serial = m_incoming ? 1 : List().fieldValue(QStringLiteral("szamlasorszam")).toInt();
    if (!InvoiceListHasRight(InvoicePayments::RightFor(m_incoming, partial, kind, serial))) {
        ShowNoRightMessage();
        return;
    }
    settle(partial);
}

void TSzamlalekerdform::ActKiegyenlitesExecute() {
    settle(false);
}

void TSzamlalekerdform::KiegyenlitesekExecute() {
    settle(true);
}

void TSzamlalekerdform::BejovoKiegyenlitesExecute() {
    settle(false);
}

void TSzamlalekerdform::BejovoKiegyenlitesekExecute() {
    settle(true);
}

// Opens the settlement window for the current invoice: the full settlement, or with partial true
// the management of its payments. It works from the stored invoice rather than the grid, which may
// be out of date.
void TSzamlalekerdform::settle(bool partial) {
    // m_settlementOpen keeps a second settlement from starting while the window is open, for
    // example through an event handled inside Run.
    if (!HasRows() || m_settlementOpen)
        return;
    InvoiceListActionGuard guard;
    if (!guard.active())
        return;
    const QString key = CurrentKey();
    // A row another workstation changed is shown again first; the user then starts over on what
    // is stored.
    if (!RefreshIfChanged() || CurrentKey() != key)
        return;
    // The window works from the invoice as stored.
    SettlementInvoice invoice;
    try {
        invoice = InvoicePayments::Load(m_dm.ADOConnection1, m_incoming, key, Session().BaseCurrencyCode);
    } catch (const ESettlementChanged&) {
        Refresh();
        return;
    }
    // A null pointer means there is no objection; otherwise it is the message to show. The two
    // uses of the window have different rules.
    const MessageConstant* refusal = partial ? InvoicePayments::PartManagementRefusal(invoice)
                                             : InvoicePayments::FullSettlementRefusal(invoice);
    if (refusal) {
        ShowWarning(*refusal);
        return;
    }
    TKiegyenlitesForm* window;
    if (m_incoming) {
        // Created at the first use and kept for later ones, with this window as parent.
        if (!BejovoKiegyenlitesForm)
            BejovoKiegyenlitesForm = new TBejovoKiegyenlitesForm(m_dm.ADOConnection1, this);
        window = BejovoKiegyenlitesForm;
    } else {
        if (!KiegyenlitesForm)
            KiegyenlitesForm = new TKiegyenlitesForm(m_dm.ADOConnection1, this);
        window = KiegyenlitesForm;
    }
    const QString caption =
        partial
            ? formText("msgKiegyenlitesekXSzamuSzamla", QStringLiteral("Kiegyenlítések  -  %s számú számla"))
            : formText("msgKiegyXSzamuSzamla", QStringLiteral("Kiegyenlítés  -  %s számú számla"));
    m_settlementOpen = true;
    window->Run(invoice, partial, QString(caption).replace(QStringLiteral("%s"), invoice.number));
    m_settlementOpen = false;
    // Every change of an outgoing invoice's settlement makes the payment reminders holding it invalid.
    if (window->Changed && !m_incoming)
        if (IMainWindowServices* services = MainWindowServices(); services && services->DunningAvailable())
            services->InvalidateDunning(this, invoice.number);
    // The settlement is stored by now whatever happens here. A list that is no longer visible is
    // not queried, as the next show does that.
    if (window->Changed && isVisible()) {
        AktualisKulcs = key;
        Refresh();
        LocateInvoice(key);
    }
}

void TSzamlalekerdform::ActUjExecute() {
    if (IMainWindowServices* services = MainWindowServices())
        services->ExecuteAction(
            m_incoming ? QStringLiteral("BejovoSzamlaMeghiv") : QStringLiteral("Szamlameghiv"), this);
}

// Keeps one state per mode, 0 for outgoing and 1 for incoming, so the two lists do not overwrite
// each other. The statement and its parameters are stored as they were run, along with the filter
// they came from.
void TSzamlalekerdform::SaveListState() {
    SavedState& s = m_saved[m_incoming ? 1 : 0];
    s.saved = true;
    s.filter = Szures->Szuro;
    s.description = SzuresLeiras;
    s.sql = List().sql;
    s.params = List().params();
    s.order = Rendezes;
    s.key = CurrentKey();
    s.filtered = Szurt;
}

// Puts the list back by running the stored statement again, not by building a new one from the
// filter. The data are current, but the conditions, including dates fixed in the parameters, are
// those of the time of saving. Without a saved state for this mode nothing changes.
void TSzamlalekerdform::RestoreListState() {
    SavedState& s = m_saved[m_incoming ? 1 : 0];
    if (!s.saved)
        return;
    Szures->PrepareFilterForm();
    Szures->Szuro = s.filter;
    SzuresLeiras = s.description;
    Rendezes = s.order;
    SetFiltered(s.filtered);
    SqlDataSet& q = List();
    q.close();
    q.sql = s.sql;
    // The paging keys have to be the ones RunOutgoingQuery and RunIncomingQuery use, since they
    // name the table aliases inside the stored statement.
    q.setPaged(100, m_incoming ? QStringLiteral("a.kod") : QStringLiteral("m.szamlaszam"));
    q.clearParams();
    for (auto it = s.params.cbegin(); it != s.params.cend(); ++it)
        q.setParam(it.key(), it.value());
    m_dm.SzamlaLekQueryds.setDataSet(&q);
    q.open();
    // Set before afterQuery, which looks the invoice up by it.
    AktualisKulcs = s.key;
    afterQuery();
}

// Gives true when the key was dealt with here, so the grid should not act on it as well.
bool TSzamlalekerdform::gridKeyPress(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        SzamlaMegtekintesExecute();
        return true;
    }
    // Copies the text of the current cell as displayed, not the whole row.
    if (e->matches(QKeySequence::Copy)) {
        const QModelIndex index = wwDBGrid1->currentIndex();
        if (index.isValid())
            QApplication::clipboard()->setText(index.data().toString());
        return true;
    }
    const QString field = wwDBGrid1->selectedField().toLower();
    static const QStringList searchable{QStringLiteral("szamlaszam"), QStringLiteral("nev"),
                                        QStringLiteral("kelt"),       QStringLiteral("brutto"),
                                        QStringLiteral("netto"),      QStringLiteral("kod")};
    if (!IsQuickSearchKey(e) || !searchable.contains(field))
        return false;
    const QString caption = field == QLatin1String("szamlaszam") ? Msg::rvSzamlaszam.text()
                            : field == QLatin1String("nev")      ? NevOszlopCim
                            : field == QLatin1String("kelt")     ? Msg::rvKelte.text()
                            : field == QLatin1String("brutto")   ? Msg::rvBrutto.text()
                            : field == QLatin1String("netto")    ? Msg::rvNetto.text()
                                                                 : QString();
    // The typed search goes together with the order of its column, so the list is first sorted by
    // that column if it is not already. The kod column gets no caption above and is searched in
    // whatever order is set.
    if (!caption.isEmpty()) {
        const QString before = Rendezes;
        const int i = int(std::find_if(SortActions.cbegin(), SortActions.cend(),
                                       [&](const QAction* a) { return a->text() == caption; }) -
                          SortActions.cbegin());
        // Compares up to the comma, so "kelt" equals "kelt, szamlasorszam" and the query does not
        // run again for an order already in force. If no action has the caption, i equals the
        // number of actions and the first test stops the table access.
        if (i < kOrderCount && QString::fromLatin1(kOrders[i].key).section(QLatin1Char(','), 0, 0) !=
                                   before.section(QLatin1Char(','), 0, 0))
            SetOrderBy(caption);
    }
    // The key just pressed is passed on as the beginning of the search text, so it is not lost.
    RunQuickSearch(this, &m_dm.SzamlaLekQueryds, wwDBGrid1->selectedField(), e->text());
    return true;
}

// The two modes use different keys: incoming invoices are voided by number, so the text key is
// converted back, and outgoing ones by their invoice number.
void TSzamlalekerdform::DoRontasMeghiv() {
    if (!HasRows())
        return;
    const QString key = CurrentKey();
    if (m_incoming)
        m_voiding->BejovoRontottExecute(key.toInt());
    else
        m_voiding->DoRontasMeghiv(key);
    PopupMenu1Popup();
}

// Compares the row as shown with what is stored. True means the caller may go on with the current
// row. m_voiding is given this method as a callback, and settle calls it directly. An empty list
// gives false.
bool TSzamlalekerdform::RefreshIfChanged() {
    if (!HasRows())
        return false;
    const QString key = CurrentKey();
    QSqlRecord row;
    // The fields whose change matters for voiding and settling: the state flags and the settled
    // amount. A change elsewhere on the invoice need not be covered by this row.
    const QStringList fields =
        m_incoming
            ? QStringList{QStringLiteral("kod"), QStringLiteral("rontott"), QStringLiteral("kiegyenlitve")}
            : QStringList{QStringLiteral("szamlaszam"), QStringLiteral("rontott"), QStringLiteral("storno"),
                          QStringLiteral("kiegyenlitve"), QStringLiteral("stornoszam")};
    for (const QString& name : fields) {
        const QVariant value = List().fieldValue(name);
        // Each field takes its type from the shown value, so the comparison receives typed values
        // and not text.
        QSqlField field(name, value.metaType());
        field.setValue(value);
        row.append(field);
    }
    const bool unchanged =
        m_incoming ? IsIncomingInvoiceUnchanged(row, key.toInt()) : IsInvoiceUnchanged(row, key);
    if (unchanged)
        return true;
    Refresh();
    const bool found = LocateInvoice(key);
    // After a change the outgoing list reports false even if the invoice is still there, so the
    // user has to start again on the new data. The incoming list lets the action continue if the
    // invoice was found.
    return m_incoming && found;
}

QString TSzamlalekerdform::GetInvoiceDeliveryNotes(const QString& invoiceNumber) {
    return m_checks->GetInvoiceDeliveryNotes(invoiceNumber);
}

int TSzamlalekerdform::GetInvoiceReceipt(const QString& invoiceNumber) {
    return m_checks->GetInvoiceReceipt(invoiceNumber);
}

QString TSzamlalekerdform::GetDeliveryNoteIdentifier(const QString& serial) {
    return m_checks->GetDeliveryNoteIdentifier(serial);
}

// This and the checks below that take no number work on the current row. With no rows CurrentKey()
// passes an empty string on.
bool TSzamlalekerdform::IsAttachedDeliveryNoteVoided() {
    return m_checks->IsAttachedDeliveryNoteVoided(CurrentKey());
}

int TSzamlalekerdform::GetInvoiceDeliveryNoteNo(const QString& invoiceNumber) {
    return m_checks->GetInvoiceDeliveryNoteNo(invoiceNumber);
}

bool TSzamlalekerdform::DeliveryNoteHasInvoiceRows(int serial) {
    return m_checks->DeliveryNoteHasInvoiceRows(serial);
}

void TSzamlalekerdform::SetDeliveryNoteVoided(int serial, bool voided) {
    m_checks->SetDeliveryNoteVoided(serial, voided);
}

bool TSzamlalekerdform::CheckStornoDeliveryNotesReused(bool isStorno, const QString& stornoNumber) {
    return m_checks->CheckStornoDeliveryNotesReused(isStorno, stornoNumber);
}

bool TSzamlalekerdform::CheckAdvanceInvoiceUnused() {
    return m_checks->CheckAdvanceInvoiceUnused(CurrentKey());
}

bool TSzamlalekerdform::HasDeletedProduct() {
    return m_checks->HasDeletedProduct(CurrentKey());
}

bool TSzamlalekerdform::CheckHiddenWarehouses() {
    return m_checks->CheckHiddenWarehouses(CurrentKey());
}

// Refused while a print is running. Otherwise it stores the layout, frees the connection and
// datasets and returns the window to outgoing mode.
void TSzamlalekerdform::closeEvent(QCloseEvent* event) {
    if (TDMSzamlaNyomt::Instance().Printing) {
        event->ignore();
        return;
    }
    // Has to come before SetIncomingMode(false), because the layout's key depends on the mode;
    // later, the incoming columns would be stored as the outgoing layout.
    AblakParamRoutines().PutLayout(layoutKey(), this, wwDBGrid1);
    // The pending request runs on the totals' connection, so it is withdrawn before that
    // connection is dropped.
    cancelTotals();
    m_totalsConnection.reset();
    m_dm.SzamlaLekQuery.close();
    m_dm.BejovoSzamlaLekQuery.close();
    SetIncomingMode(false);
    if (IMainWindowServices* services = MainWindowServices())
        services->SetBusy(false);
    QWidget::closeEvent(event);
}

} // namespace cv
