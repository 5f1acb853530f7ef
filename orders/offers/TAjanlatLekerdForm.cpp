// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/offers/TAjanlatLekerdForm.h"

#include "orders/OrderFormsHandOver.h"
#include "orders/OrderItemLabels.h"
#include "orders/editor/TAjanlatKeszitesForm.h"
#include "orders/offers/OfferEditorStart.h"
#include "orders/offers/OfferSourceChecks.h"
#include "orders/offers/OfferVoiding.h"
#include "orders/offers/TAjanlatKivetitForm.h"
#include "orders/offers/TAjanlatSzuresForm.h"
#include "orders/offers/TDMAjanlatNyomt.h"
#include "stock/StockWindowHelpers.h"

#include "common/ActionRegistry.h"
#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/Field.h"
#include "common/FormDocumentText.h"
#include "common/GridHelpers.h"
#include "common/Language.h"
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
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// FormShow hands this key to ApplyLayout and closeEvent hands it to CloseListWindow. Both calls
// must keep using the same text, or the layout would be looked up under another name than the one
// used on closing.
const QString kLayoutKey = QStringLiteral("Árajánlatlekérd");

DbConnection& company() {
    return DataModule().CompanyConnection();
}

// The position in this array is the sort's identity: index i is cast to OfferSort(i) and is also
// the item index in RendezettsegCombo. The loops over it count to a literal 10, so a new order
// means changing the enum, this array and those bounds together. Pointers are stored so that
// text() is called at the moment of use.
const MessageConstant* const kSortNames[] = {
    &Msg::rvIktatoszam, &Msg::rvAzonosito, &Msg::rvKelte, &Msg::rvErvenyesseg, &Msg::rvAktivalas,
    &Msg::rvUgyfelNev,  &Msg::rvNetto,     &Msg::rvAfa,   &Msg::rvBrutto,      &Msg::rvCsoport};

// The fallback goes in as the default text and is used again when the stored text does not parse.
// A stored " 255 " is trimmed and gives 255, while "red" or an empty text leaves ok false and
// gives the fallback.
QColor settingColor(const char* name, qint64 fallback) {
    bool ok = false;
    const qint64 v = ReadRegistryString(QStringLiteral("Beállítások"), QString::fromLatin1(name),
                                        QString::number(fallback))
                         .trimmed()
                         .toLongLong(&ok);
    return WindowsColor(ok ? v : fallback);
}

} // namespace

// Builds the window without running a query; the list is first loaded when FormShow reaches
// SetOrderBy. The grid needs DataSource1, and the menus and the toolbar need the actions, so the
// blocks depend on the order they stand in.
TAjanlatLekerdForm::TAjanlatLekerdForm(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("AjanlatLekerdForm"));
    setWindowTitle(QStringLiteral("Árajánlatok lekérdezése"));
    DeclareTextKind(this, TextKind::Caption);
    // The form only points at this dataset, which is a member of the data module. Fields added to
    // it and its open state therefore do not belong to the form and are not undone when the form
    // is destroyed.
    List = &TCegesDM::Instance().AjanlatLekerd;
    List->setConnection(&company());
    List->setPaged(100, QStringLiteral("AA.KOD"));
    // The columns the grid shows, where the data module does not declare them itself.
    const struct {
        const char* name;
        FieldType type;
        int size;
        const char* label;
    } fields[] = {{"KOD", FieldType::Integer, 0, "Iktatószám"},
                  {"KELT", FieldType::Date, 0, "Kelte"},
                  {"UGYFEL", FieldType::String, 140, "Ügyfél"},
                  {"ERVENYES", FieldType::Date, 0, "Érvényes"},
                  {"AKTIVALAS", FieldType::Date, 0, "Aktiválás"},
                  {"NETTO", FieldType::Float, 0, "Nettó"},
                  {"BRUTTO", FieldType::Float, 0, "Bruttó"},
                  {"CSOPORT", FieldType::String, 30, "Csoport neve"},
                  {"ReszlegszamLU", FieldType::String, 30, "Részlegszám"},
                  {"MunkaszamLU", FieldType::String, 30, "Munkaszám"}};
    // Fields the data module already declares are skipped, as are those added by an earlier
    // instance of this form. Names are plain ASCII, but the labels carry accents, hence fromUtf8
    // for them.
    for (const auto& f : fields)
        if (!List->findField(QString::fromLatin1(f.name)))
            List->addField(QString::fromLatin1(f.name), f.type, f.size).displayLabel =
                QString::fromUtf8(f.label);
    DataSource1 = new DataSource(QStringLiteral("DataSource1"), this);
    DataSource1->setDataSet(List);
    resize(1000, 520);

    QVBoxLayout* layout =
        ListFrame(this, DataSource1, QStringLiteral("wwDBGrid1"),
                  {{QStringLiteral("KOD"), 12, QStringLiteral("Iktatószám")},
                   {QStringLiteral("AZONOSITO"), 14, QStringLiteral("Azonosító")},
                   {QStringLiteral("KELT"), 13, QStringLiteral("Kelte")},
                   {QStringLiteral("UGYFEL"), 31, QStringLiteral("Ügyfél")},
                   {QStringLiteral("ERVENYES"), 13, QStringLiteral("Érvényes")},
                   {QStringLiteral("AKTIVALAS"), 13, QStringLiteral("Aktiválás")},
                   {QStringLiteral("NETTO"), 12, QStringLiteral("Nettó")},
                   {QStringLiteral("AFAERTEK"), 12, QStringLiteral("Áfaérték")},
                   {QStringLiteral("BRUTTO"), 12, QStringLiteral("Bruttó")},
                   {QStringLiteral("CSOPORT"), 20, QStringLiteral("Csoport neve")},
                   {QStringLiteral("CalcMegjegyzes"), 50, QStringLiteral("Megjegyzés")},
                   {QStringLiteral("VALUTANETTO"), 10, QStringLiteral("Valutás nettó érték")},
                   {QStringLiteral("VALUTAAFAERTEK"), 10, QStringLiteral("Valutás áfaérték")},
                   {QStringLiteral("VALUTABRUTTO"), 10, QStringLiteral("Valutás bruttó érték")},
                   {QStringLiteral("ReszlegszamLU"), 20, QStringLiteral("Részlegszám")},
                   {QStringLiteral("MunkaszamLU"), 20, QStringLiteral("Munkaszám")}},
                  MainMenu, ToolBar1, wwDBGrid1);
    // Carried offers grey; voided ones and open ones in the user's colours; the rest striped.
    wwDBGrid1->gridModel()->setRowStyle([this](const DataSet& ds, int row) -> RowColors {
        // Reads the row being painted, not the dataset's current row. A missing column counts as
        // 0, so without MEGRENDELES a row that is neither carried nor voided would take the open
        // colours.
        auto value = [&](const char* name) {
            const Field* f = ds.findField(QString::fromLatin1(name));
            return f ? ds.valueAt(row, *f).toInt() : 0;
        };
        // The first match wins: a row with ATVEZETVE = 1 and RONTOTT = 1 is painted grey, not in
        // the voided colours. The tests must stay in this order.
        if (value("ATVEZETVE") != 0)
            return {QColor(), QColor(Qt::gray)};
        // The colours are members read through the captured this at paint time, so the values
        // FormShow loads later take effect without setting the row style again.
        if (value("RONTOTT") != 0)
            return {m_voidedBack, m_voidedText};
        if (value("MEGRENDELES") == 0)
            return {m_openBack, m_openText};
        return {};
    });
    wwDBGrid1->onKeyPress = [this](QKeyEvent* e) { return gridKeyPress(e); };
    const QList<QLabel*> totals =
        AddListTotals(this, layout,
                      {{"LabelNetto", QStringLiteral("Nettó:"), "NettoOsszesen"},
                       {"LabelAfa", QStringLiteral("Áfaérték:"), "AfaOsszesen"},
                       {"LabelBrutto", QStringLiteral("Bruttó:"), "BruttoOsszesen"}});
    // The labels are picked by position, so the three indexes must follow the order of the
    // descriptors passed to AddListTotals.
    NettoOsszesen = totals[0];
    AfaOsszesen = totals[1];
    BruttoOsszesen = totals[2];

    ActFrissit = StockAction(this, "ActFrissit", QStringLiteral("&Frissítés"), QStringLiteral("F5"));
    ActKeres = StockAction(this, "ActKeres", QStringLiteral("&Keresés"), QStringLiteral("F3"));
    ActSzures = StockAction(this, "ActSzures", QStringLiteral("&Szűrés"), QStringLiteral("F4"));
    TeljesLista = StockAction(this, "TeljesLista", QStringLiteral("&Teljes lista"), QStringLiteral("Ctrl+T"));
    Ablakbezarasa = StockAction(this, "Ablakbezarasa", QStringLiteral("Be&zárás"), QStringLiteral("Esc"));
    ActKivetit = StockAction(this, "ActKivetit", QStringLiteral("&Megtekintés"));
    ActRont = StockAction(this, "ActRont", QStringLiteral("&Rontás"), QStringLiteral("Ctrl+R"));
    ActMasolas = StockAction(this, "ActMasolas", QStringLiteral("Ú&j árajánlat az adatok alapján"),
                             QStringLiteral("Ctrl+J"));
    Actmodositas = StockAction(this, "Actmodositas", QStringLiteral("&Módosítás"), QStringLiteral("Ctrl+M"));
    ActArajanlatBolVevoiM = StockAction(this, "ActArajanlatBolVevoiM",
                                        QStringLiteral("&Visszaigazolás készítése az árajánlatból"));
    ActListabolVisszaig =
        StockAction(this, "ActListabolVisszaig", QStringLiteral("Visszaigazolás készítése a &listából"));
    ActSzamlazas = StockAction(this, "ActSzamlazas", QStringLiteral("&Számla készítése árajánlatból"));
    ActujArajanlat = StockAction(this, "ActujArajanlat", QStringLiteral("Új árajánlat"));
    ActListNyomt =
        StockAction(this, "ActListNyomt", QStringLiteral("&Lista nyomtatása"), QStringLiteral("Ctrl+P"));
    ActAjanlatnyomt = StockAction(this, "ActAjanlatnyomt", QStringLiteral("Árajánlat &utólagos nyomtatása"),
                                  QStringLiteral("Ctrl+Shift+P"));
    EtikettAction = StockAction(this, "EtikettAction", QStringLiteral("Etikett nyomtatása"));
    ActTermekEtikett = StockAction(this, "ActTermekEtikett", QStringLiteral("Termékcímkék"));
    ActSzamlazas->setVisible(false);
    ActSzamlazas->setEnabled(false);

    ListMenu(MainMenu, "Egyeb1", QStringLiteral("&Egyéb"))
        ->addActions({ActujArajanlat, ActKivetit, Actmodositas, ActRont, ActMasolas, ActArajanlatBolVevoiM,
                      ActListabolVisszaig, ActSzamlazas});
    QMenu* list = ListMenu(MainMenu, "Lista1", QStringLiteral("&Lista"));
    list->addActions({ActSzures, TeljesLista, ActKeres});
    Sorrend = ListMenu(list, "Sorrend1", QStringLiteral("S&orrend"));
    Sorrend->menuAction()->setVisible(false);
    // The lambda captures the constant, not its text, so SetOrderBy receives the text valid when
    // the item is chosen and compares it with the same constant's text.
    for (const MessageConstant* name : kSortNames) {
        QAction* a = Sorrend->addAction(name->text());
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, name] { SetOrderBy(name->text()); });
    }
    list->addAction(ActFrissit);
    QMenu* print = ListMenu(list, "Nyomtatas1", QStringLiteral("&Nyomtatás"));
    print->addActions({ActListNyomt, ActAjanlatnyomt, EtikettAction, ActTermekEtikett});
    list->addAction(Ablakbezarasa);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(ActKivetit);
    PopupMenu1->addActions({TeljesLista, ActSzures, ActKeres, ActFrissit, Actmodositas, ActRont, ActMasolas,
                            ActArajanlatBolVevoiM, ActListabolVisszaig, ActSzamlazas});
    // The same QMenu object also hangs in the Lista menu, so the official form actions that
    // BuildOfficialFormsMenu puts into it show up in both places.
    PopupMenu1->addMenu(print);
    ConnectListPopup(wwDBGrid1, PopupMenu1);
    ToolBar1->addActions({TeljesLista, ActSzures, ActListNyomt, ActKeres, ActFrissit, ActKivetit, ActRont});
    RendezettsegCombo = new QComboBox(this);
    RendezettsegCombo->setObjectName(QStringLiteral("RendezettsegCombo"));
    RendezettsegCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ToolBar1->addWidget(RendezettsegCombo);

    connect(ActFrissit, &QAction::triggered, this, [this] { ActFrissitExecute(); });
    connect(ActSzures, &QAction::triggered, this, [this] { ActSzuresExecute(); });
    connect(TeljesLista, &QAction::triggered, this, [this] { TeljesListaExecute(); });
    connect(Ablakbezarasa, &QAction::triggered, this, [this] { close(); });
    connect(ActKivetit, &QAction::triggered, this, [this] { ActKivetitExecute(); });
    connect(ActRont, &QAction::triggered, this, [this] { ActRontExecute(); });
    connect(ActAjanlatnyomt, &QAction::triggered, this, [this] { ActAjanlatnyomtExecute(); });
    ConnectQuickSearch(ActKeres, DataSource1, wwDBGrid1);
    connect(ActujArajanlat, &QAction::triggered, this, [this] {
        if (IMainWindowServices* services = MainWindowServices())
            services->ExecuteAction(QStringLiteral("AjanlatMeghiv"), this);
    });
    // The action is executed with the list dataset as its argument, unlike the new-offer action
    // above, which passes the form.
    connect(EtikettAction, &QAction::triggered, this, [this] {
        if (IMainWindowServices* services = MainWindowServices())
            services->ExecuteAction(QStringLiteral("EtikettAction"), List);
    });
    // QComboBox emits activated for a user's choice but not for setCurrentIndex, so SetOrderBy can
    // set the box without calling itself again through this handler.
    connect(RendezettsegCombo, &QComboBox::activated, this, [this](int i) {
        if (RendezettsegCombo->hasFocus() && i >= 0 && i < 10)
            SetOrderBy(kSortNames[i]->text());
    });
    // The clicked column is translated back to a sort order by comparing it with the column of
    // each order. A column that belongs to none of the ten leaves the list as it is.
    connect(wwDBGrid1, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        for (int i = 0; i < 10; ++i)
            if (field.compare(OfferListQuery::SortColumn(OfferSort(i)), Qt::CaseInsensitive) == 0)
                SetOrderBy(kSortNames[i]->text());
    });
    connect(wwDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { ActKivetitExecute(); });
    // Scrolling while the form is hidden is ignored. Nothing is lost by that, because both
    // FormShow and RunQuery call wwDBGrid1RowChanged themselves.
    connect(List, &DataSet::afterScroll, this, [this] {
        if (isVisible())
            wwDBGrid1RowChanged();
    });
    // The list printer prints the shared query with the filter's description; without an installed
    // list printer the action waits for it.
    if (HasListPrinter()) {
        // Whether the action is connected is decided once, here, so a list printer has to be
        // installed before this form is constructed.
        connect(ActListNyomt, &QAction::triggered, this, [this] {
            if (!ActListNyomt->isEnabled() || !List->isActive() || List->isEmpty())
                return;
            ListPrintRequest r;
            r.owner = this;
            r.dataOwner = List->parent();
            r.dataSetName = List->objectName();
            // These lines come from the last RunQuery, so the printed description belongs to the
            // rows now in the dataset.
            r.filterDescription = FilterLines;
            r.caption = windowTitle();
            r.filtered = Filtered;
            r.layoutFile = ResolveIniFileForLanguage(QStringLiteral("\\arajanlatlek.ini"));
            r.registryKey = QStringLiteral("Nyomtatás\\Árajánlat");
            r.helpPage = QStringLiteral("lapok_arajanlatlista.htm");
            List->disableControls();
            // Re-enables the controls in its destructor, so the grid comes back to life even if
            // PrintList throws.
            struct Enable {
                SqlDataSet* list;
                ~Enable() { list->enableControls(); }
            } enable{List};
            PrintList(r);
        });
    } else {
        MarkUnavailable(ActListNyomt, QStringLiteral("TUgyfelListaNyomtForm"));
    }
    connect(Actmodositas, &QAction::triggered, this, [this] { OpenEditor(OfferEditorUse::Modify); });
    connect(ActMasolas, &QAction::triggered, this, [this] { OpenEditor(OfferEditorUse::Copy); });
    connect(ActArajanlatBolVevoiM, &QAction::triggered, this,
            [this] { OpenEditor(OfferEditorUse::ConfirmationFromOffer); });
    connect(ActListabolVisszaig, &QAction::triggered, this,
            [this] { OpenEditor(OfferEditorUse::ConfirmationFromList); });
    connect(ActTermekEtikett, &QAction::triggered, this, &TAjanlatLekerdForm::ActTermekEtikettExecute);
    // Both dialogs are children of this form and are deleted with it. They must exist before the
    // form is shown or InitList is called, since those paths use Szures without a null check.
    Szures = new TAjanlatSzuresForm(this);
    Kivetit = new TAjanlatKivetitForm(this);
    // The view works on this form's list through this pointer, so it has to be set before the
    // first Run.
    Kivetit->List = this;
}

TAjanlatLekerdForm::~TAjanlatLekerdForm() {
    TDMAjanlatNyomt::Free();
}

QString TAjanlatLekerdForm::formText(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

bool TAjanlatLekerdForm::hasRight(const char* right) const {
    return StockHasRight(QString::fromLatin1(right));
}

// Each member is passed as its own fallback: the struct's default text stays wherever the form has
// no text under the key. The result goes to OfferListQuery::Sql, which uses it while filling
// FilterLines.
OfferListTexts TAjanlatLekerdForm::Texts() const {
    OfferListTexts t;
    t.issued = formText("msgAjanlatKelte", t.issued);
    t.valid = formText("msgAjanlatErvenyessege", t.valid);
    t.activated = formText("msgAjanlatAktivalasa", t.activated);
    t.number = formText("msgAjanlatIktatoszama", t.number);
    t.active = formText("msgAjanlatAktiv", t.active);
    t.expired = formText("msgAjanlatLejart", t.expired);
    t.voided = formText("msgAjanlatRontott", t.voided);
    t.normal = formText("msgAjanlatCsakElo", t.normal);
    t.closed = formText("msgAjanlatLezart", t.closed);
    t.open = formText("msgAjanlatNyitott", t.open);
    t.groups = formText("msgAjanlatCsoportok", t.groups);
    return t;
}

// Puts the form into its starting state: the decimals are loaded before the amount formats use
// them, then the list is closed and the filter cleared. No query runs here.
void TAjanlatLekerdForm::InitList() {
    LoadRoundingPrecisions(false, Session().BaseCurrencyCode);
    for (const char* f : {"NETTO", "BRUTTO"})
        SetListAmountFormat(*List, QString::fromLatin1(f), Session().NetDecimals);
    // Closing matters for the remembered row as well: RunQuery overwrites m_remembered with the
    // current offer whenever the list is still active, which would cancel the 0 that ResetFilter
    // sets.
    List->close();
    ResetFilter();
    Szures->LoadGroups();
}

// Clears the criteria and the filter flag but leaves the rows shown as they are; the caller has to
// run the query. If the list is open at that point, RunQuery remembers its current offer again, so
// going to the full list keeps the selection.
void TAjanlatLekerdForm::ResetFilter() {
    m_remembered = 0;
    Szures->Criteria.Reset();
    SetFiltered(false);
}

// Filtered and the enabled state of TeljesLista must agree, so the flag is changed through this
// method and not directly.
void TAjanlatLekerdForm::SetFiltered(bool filtered) {
    Filtered = filtered;
    TeljesLista->setEnabled(filtered);
}

// Qt sends a show event each time the window appears, not just the first time, so everything in
// FormShow has to bear repeating, including its query.
void TAjanlatLekerdForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TAjanlatLekerdForm::FormShow() {
    TranslateComponent(this);
    // The stored layout first: the titles are those of the current language.
    AblakParamRoutines().ApplyLayout(kLayoutKey, this, wwDBGrid1);
    // fields and titles are parallel lists of 15 entries: index 4, for example, pairs AKTIVALAS
    // with rvAktivalas. The loop runs to fields.size(), so a shorter titles list would be read
    // past its end. ERVENYES is set apart because its title is a form text, not a message
    // constant.
    const QStringList fields{QStringLiteral("KOD"),          QStringLiteral("AZONOSITO"),
                             QStringLiteral("KELT"),         QStringLiteral("UGYFEL"),
                             QStringLiteral("AKTIVALAS"),    QStringLiteral("NETTO"),
                             QStringLiteral("AFAERTEK"),     QStringLiteral("BRUTTO"),
                             QStringLiteral("CSOPORT"),      QStringLiteral("CalcMegjegyzes"),
                             QStringLiteral("VALUTANETTO"),  QStringLiteral("VALUTAAFAERTEK"),
                             QStringLiteral("VALUTABRUTTO"), QStringLiteral("ReszlegszamLU"),
                             QStringLiteral("MunkaszamLU")};
    const QList<const MessageConstant*> titles{
        &Msg::rvIktatoszam,   &Msg::rvAzonosito,   &Msg::rvKelte,       &Msg::rvUgyfel,
        &Msg::rvAktivalas,    &Msg::rvNetto,       &Msg::rvAfa,         &Msg::rvBrutto,
        &Msg::rvCsoport,      &Msg::rvMegjegyzes,  &Msg::rvValutaNetto, &Msg::rvValutaAfaert,
        &Msg::rvValutaBrutto, &Msg::rvReszlegszam, &Msg::rvMunkaszam};
    for (int i = 0; i < fields.size(); ++i)
        SetGridColumnTitle(wwDBGrid1, fields[i], titles[i]->text());
    SetGridColumnTitle(wwDBGrid1, QStringLiteral("ERVENYES"),
                       formText("msgGDLErvenyes", QStringLiteral("Érvényes")));
    // Read again on each show, and before the query below, so changed colour settings apply the
    // next time the window appears.
    m_voidedBack = settingColor("RontottHáttérColor", 8421631);
    m_voidedText = settingColor("RontottFontColor", 0);
    m_openBack = settingColor("KintlevoHáttérColor", 14331347);
    m_openText = settingColor("KintlevoFontColor", 5383763);
    PrepareSortChoices();
    BuildOfficialFormsMenu();
    wwDBGrid1->setSelectedField(QStringLiteral("KOD"));
    // The query started by PrepareSortChoices has already called this once, but before
    // BuildOfficialFormsMenu made its actions. The second call gives those actions the right
    // enabled state.
    wwDBGrid1RowChanged();
    if (Session().LogEvent)
        Session().LogEvent(13009, 0, QString(), QString());
}

void TAjanlatLekerdForm::BuildOfficialFormsMenu() {
    QStringList names, ids;
    // The menu is left alone when no form names are returned. The callback's index is an index
    // into NyomtatvanyAzonositok, which is handed over here together with the actions.
    if (formprint::ProgramFormNames(false, false, true, names, ids))
        BuildOfficialFormActions(this, {findChild<QMenu*>(QStringLiteral("Nyomtatas1"))}, names, ids,
                                 NyomtatvanyAzonositok, m_formActions,
                                 [this](int i) { NyomtatvanyExecute(i); });
}

// The listed offers go to the forms module's window, through its document table.
void TAjanlatLekerdForm::NyomtatvanyExecute(int index) {
    INyomtatvanyClass* forms = formprint::ProgramForms();
    if (!forms || index < 0 || index >= NyomtatvanyAzonositok.size() || !List->isActive() || List->isEmpty())
        return;
    // The offer is noted first, because handing the list over may move the dataset's position. The
    // locate at the end runs after an exception too, since the catch block does not return.
    const int current = CurrentKod();
    try {
        const QString table = forms->TempTableLetrehoz();
        {
            // The inner block ends the wait cursor before the forms window opens.
            WaitCursor wait;
            // The list's own statement and parameters are passed on, so the documents come from
            // the whole filtered list and not just from the selected offer.
            FillOrderFormDocuments(company(), table, List->sql, List->params(), OfferFormSource(),
                                   ReadIssuerProfileText(company()));
        }
        forms->KiallitAblak(this, table, NyomtatvanyAzonositok[index], QStringLiteral("CVZ/Megrendelés"));
    } catch (const std::exception& e) {
        ShowError(UserMessage(e));
    }
    List->locate(QStringLiteral("KOD"), {current});
}

void TAjanlatLekerdForm::PrepareSortChoices() {
    // After an accepted filter the criteria are kept and the list counts as filtered; with any
    // other last result, both are reset. Either way SetOrderBy at the end puts the order back to
    // the first one and loads the list.
    if (Szures->LastResult == 1)
        SetFiltered(true);
    else
        ResetFilter();
    RendezettsegCombo->clear();
    for (const MessageConstant* name : kSortNames)
        RendezettsegCombo->addItem(name->text());
    SetOrderBy(Msg::rvIktatoszam.text());
}

// The sort is found by its displayed text, with the menu's & marks removed. The text of rvKelte,
// at index 2, gives OfferSort(2) and combo item 2. A text that matches nothing keeps the old Sort,
// but the query still runs.
void TAjanlatLekerdForm::SetOrderBy(const QString& sortName) {
    const QString name = QString(sortName).remove(QLatin1Char('&'));
    for (int i = 0; i < 10; ++i)
        if (kSortNames[i]->text() == name) {
            Sort = OfferSort(i);
            RendezettsegCombo->setCurrentIndex(i);
        }
    // The actions are in no exclusive group, and a click toggles a checkable action by itself.
    // Setting every action here leaves just the chosen one checked, also when the current order is
    // chosen again.
    for (QAction* a : Sorrend->actions())
        a->setChecked(QString(a->text()).remove(QLatin1Char('&')) == name);
    RunQuery(true);
}

void TAjanlatLekerdForm::SaveListState() {
    // The values are assigned by position, so their order must match the members of the saved
    // state. The criteria are stored with the description lines made from them, which lets the two
    // be restored as a pair.
    m_saved = {true, Szures->Criteria, Filtered, FilterLines, Sort, CurrentKod()};
}

// Does nothing unless SaveListState ran before. It queries nothing itself and leaves the list
// closed, so the next RunQuery loads it with the restored criteria and order.
void TAjanlatLekerdForm::RestoreListState() {
    if (!m_saved.saved)
        return;
    Szures->LoadGroups();
    Szures->Criteria = m_saved.criteria;
    SetFiltered(m_saved.filtered);
    FilterLines = m_saved.filterLines;
    Sort = m_saved.sort;
    const int sort = int(m_saved.sort);
    RendezettsegCombo->setCurrentIndex(sort);
    const QString name = kSortNames[sort]->text();
    for (QAction* a : Sorrend->actions())
        a->setChecked(QString(a->text()).remove(QLatin1Char('&')) == name);
    m_remembered = m_saved.current;
    // With the list closed, RunQuery skips its step of remembering the current row, so the saved
    // offer in m_remembered survives and is the one selected after loading.
    List->close();
}

int TAjanlatLekerdForm::CurrentKod() const {
    return CurrentListKey(*List, QStringLiteral("KOD"));
}

// Every reload comes through here. It remembers the current offer, rebuilds the statement from the
// criteria and the order, and then brings the totals, selection, caption and actions in line with
// the new rows.
void TAjanlatLekerdForm::RunQuery(bool open) {
    WaitCursor wait;
    if (List->isActive())
        m_remembered = CurrentKod();
    ReopenList(
        *List,
        [this](QVariantMap& params) {
            // The description is rebuilt with each statement; clearing it first keeps lines of an
            // earlier filter from staying in it.
            FilterLines.clear();
            return OfferListQuery::Sql(Szures->Criteria, Sort, CurrentLanguageNumber(), QDate::currentDate(),
                                       params, &FilterLines, Texts());
        },
        open);
    // A list that is not open has no rows to describe, so the totals, caption and action states
    // keep their earlier values.
    if (!List->isActive())
        return;
    // The order counts: the caption needs Totals.count, and wwDBGrid1RowChanged needs both
    // ListConfirmationAllowed and the selected row.
    ComputeFooterSums();
    ListConfirmationAllowed = ListAllowsListConfirmation();
    ShowRememberedRow(*List, QStringLiteral("KOD"), m_remembered);
    setWindowTitle(ListCaption(
        formText("msgCapAjanlatLekerd", QStringLiteral("Árajánlatok lekérdezése - %d tétel listázva %s")),
        Totals.count, Filtered));
    wwDBGrid1RowChanged();
}

void TAjanlatLekerdForm::ComputeFooterSums() {
    // The totals come from their own database query with the same criteria. The list is paged, so
    // adding up the rows loaded so far could leave some out.
    Totals = OfferListQuery::ReadTotals(company(), Szures->Criteria, QDate::currentDate());
    ShowListTotal(NettoOsszesen, Session().NetDecimals, Totals.net);
    ShowListTotal(AfaOsszesen, Session().NetDecimals, Totals.vat);
    ShowListTotal(BruttoOsszesen, Session().NetDecimals, Totals.gross);
}

bool TAjanlatLekerdForm::ListAllowsListConfirmation() {
    // One statement over the whole list: one customer, nothing voided, nothing confirmed.
    QVariantMap params;
    // Order and language do not affect the answer, so fixed values are used for both.
    QStringList sql =
        OfferListQuery::Sql(Szures->Criteria, OfferSort::Number, 1, QDate::currentDate(), params);
    // Drops the statement's last line before it is wrapped as a subquery. OfferListQuery::Sql must
    // therefore keep ending in a line that can be removed without breaking the rest.
    sql.removeLast();
    // Offers of customers 7, 7 and 7 with one voided give 1 <= 1 but a false bool_and, so the
    // result is false; customers 7 and 9 fail at 2 <= 1. A null MEGRENDELES counts as not
    // confirmed. On an empty list bool_and is null and COALESCE turns it into true.
    const QString text =
        QStringLiteral("SELECT count(DISTINCT L.UGYFELKOD) <= 1 AND COALESCE(bool_and(L.RONTOTT = 0 "
                       "AND COALESCE(L.MEGRENDELES, 0) = 0), true) FROM (") +
        sql.join(QLatin1Char('\n')) + QStringLiteral(") L");
    QSqlQuery q = company().execNamed(text, params);
    // If no row comes back, the answer is no.
    return q.next() && q.value(0).toBool();
}

// Sets the actions for the current row. Every field read is guarded by rows, so an empty or closed
// list turns the row actions off without touching the dataset.
void TAjanlatLekerdForm::wwDBGrid1RowChanged() {
    const bool rows = List->isActive() && !List->isEmpty();
    const bool voided = rows && List->fieldValue(QStringLiteral("RONTOTT")).toInt() != 0;
    const bool carried = rows && List->fieldValue(QStringLiteral("ATVEZETVE")).toInt() != 0;
    ActKeres->setEnabled(rows);
    ActTermekEtikett->setEnabled(rows);
    for (QAction* form : std::as_const(m_formActions))
        form->setEnabled(rows);
    ActKivetit->setEnabled(rows && hasRight("ARAJANLAT_KIVETIT"));
    ActRont->setEnabled(rows && !voided && !carried && hasRight("ARAJANLAT_RONTAS"));
    ActAjanlatnyomt->setEnabled(rows && hasRight("ARAJANLAT_NYOMTATAS"));
    const bool confirmed = rows && List->fieldValue(QStringLiteral("MEGRENDELES")).toInt() != 0;
    // Copying asks only for a row and the right, while modifying is also barred for carried
    // offers. A row with RONTOTT = 1 and ATVEZETVE = 0 can thus be copied or modified, given the
    // right, but neither voided again nor confirmed.
    ActMasolas->setEnabled(rows && hasRight("ARAJANLAT_KIALLITAS"));
    Actmodositas->setEnabled(rows && !carried && hasRight("ARAJANLAT_KIALLITAS"));
    ActArajanlatBolVevoiM->setEnabled(rows && !confirmed && !voided && !carried &&
                                      hasRight("ARAJANLAT_VISSZAIGAZOLAS"));
    // Combines the answer for the whole list, computed once per query, with the carried flag of
    // the current row, so it can change while scrolling.
    ActListabolVisszaig->setEnabled(rows && ListConfirmationAllowed && !carried &&
                                    hasRight("ARAJANLAT_LISTAS_VISSZAIGAZOLAS"));
    EtikettAction->setEnabled(rows && ActionTargets().hasTarget(QStringLiteral("EtikettAction")));
    // Without a list printer the action keeps the state MarkUnavailable gave it in the
    // constructor.
    if (HasListPrinter())
        ActListNyomt->setEnabled(rows && hasRight("ARAJANLAT_LISTANYOMTATAS"));
}

void TAjanlatLekerdForm::ActTermekEtikettExecute() {
    if (!List->isActive() || List->isEmpty())
        return;
    QVariantMap params;
    // Labels are made for the items of all offers matching the filter, not just the selected one,
    // which is why a separate statement is built from the criteria.
    const QStringList sql = OfferListQuery::LabelSql(Szures->Criteria, QDate::currentDate(), params);
    OpenOrderItemLabels(sql, params);
}

void TAjanlatLekerdForm::ActFrissitExecute() {
    RunQuery(true);
    wwDBGrid1->viewport()->update();
}

void TAjanlatLekerdForm::ActSzuresExecute() {
    const int result = Szures->Run();
    // Any other result, such as a cancelled dialog, leaves the list and its filter flag unchanged.
    if (result == 1) {
        SetFiltered(true);
        RunQuery(true);
    } else if (result == TAjanlatSzuresForm::kFullListResult) {
        TeljesListaExecute();
    }
}

void TAjanlatLekerdForm::TeljesListaExecute() {
    ResetFilter();
    RunQuery(true);
}

void TAjanlatLekerdForm::ActKivetitExecute() {
    // Double-click and the Enter key call this method directly, past the action, so its enabled
    // state, which includes the user's right, is checked here.
    if (!ActKivetit->isEnabled())
        return;
    Kivetit->Run(CurrentKod());
    // The view can change the offer's data and step through the list. The reload shows the changes
    // and, as RunQuery remembers the current row, stays on the offer viewed last.
    ActFrissitExecute();
}

void TAjanlatLekerdForm::ActRontExecute() {
    if (!List->isActive() || List->isEmpty())
        return;
    OfferVoiding(company()).VoidOffer(CurrentRow());
    RunQuery(true);
}

// Copies the fields the checks and the voiding need out of the current row, so a later reload
// cannot change them. There must be a current row; both callers test for an empty list first. A
// null MEGRENDELES becomes 0, the same as no confirmation.
OfferRow TAjanlatLekerdForm::CurrentRow() const {
    OfferRow row;
    row.kod = CurrentKod();
    row.identifier = List->fieldByName(QStringLiteral("AZONOSITO")).displayText();
    row.voided = List->fieldValue(QStringLiteral("RONTOTT")).toInt() != 0;
    row.confirmation = List->fieldValue(QStringLiteral("MEGRENDELES")).toInt();
    row.warehouse = List->fieldValue(QStringLiteral("RAKTARKOD")).toInt();
    return row;
}

void TAjanlatLekerdForm::OpenEditor(OfferEditorUse use) {
    if (!List->isActive() || List->isEmpty())
        return;
    const OfferRow row = CurrentRow();
    OfferSourceChecks checks(company());
    // Modify and Copy share one check and differ in its second argument. The two confirmation uses
    // share the other, which also gets the criteria because a confirmation from the list covers
    // more than the selected offer.
    const bool allowed =
        use == OfferEditorUse::Modify || use == OfferEditorUse::Copy
            ? checks.CanEditFrom(row, use == OfferEditorUse::Modify,
                                 formText("msgMarKeszultVisszaig",
                                          QStringLiteral("Az árajánlatból már készült visszaigazolás. "
                                                         "Biztosan folytatja?")))
            : checks.CanMakeConfirmation(row, use == OfferEditorUse::ConfirmationFromList, Szures->Criteria,
                                         QDate::currentDate());
    if (!allowed)
        return;
    // A dataset without this column gives currency 0 instead of failing.
    const Field* currency = List->findField(QStringLiteral("VALUTAKOD"));
    TAjanlatKeszitesForm editor(TCegesDM::Instance(), this);
    // The editor is filled through DataSource1, so the list must still stand on the checked offer;
    // nothing may reload it between the check and this call.
    OfferEditorStart::Prepare(editor, use, DataSource1, currency ? currency->value().toInt() : 0);
    // The modal editor keeps the list (and the view it may be opened from) from input while it is open.
    modalRunner().runModal(editor);
    // The list is reloaded however the editor was closed.
    ActFrissitExecute();
}

void TAjanlatLekerdForm::ActAjanlatnyomtExecute() {
    if (!ActAjanlatnyomt->isEnabled())
        return;
    PrintOrderDocument(OrderKind::Offer, CurrentKod(), OrderPrintTarget::Preview);
}

// Returns true for keys used up here. Enter opens the view; a search key typed on a sortable
// column starts the quick search with that character.
bool TAjanlatLekerdForm::gridKeyPress(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        ActKivetitExecute();
        return true;
    }
    const QString field = wwDBGrid1->selectedField();
    int sort = -1;
    for (int i = 0; i < 10; ++i)
        if (field.compare(OfferListQuery::SortColumn(OfferSort(i)), Qt::CaseInsensitive) == 0)
            sort = i;
    if (!IsQuickSearchKey(e) || sort < 0)
        return false;
    // The list is put in the order of the searched column first. With Sort at 0 and a column of
    // order 2, SetOrderBy reloads the list before the search opens; with Sort already at 2, the
    // search opens at once.
    if (int(Sort) != sort)
        SetOrderBy(kSortNames[sort]->text());
    RunQuickSearch(this, DataSource1, field, e->text());
    return true;
}

void TAjanlatLekerdForm::closeEvent(QCloseEvent* event) {
    // Tested before anything else, so that a refused close leaves the layout and the dataset as
    // they were.
    if (TDMAjanlatNyomt::Running()) {
        event->ignore();
        return;
    }
    CloseListWindow(this, kLayoutKey, wwDBGrid1, {List});
    QWidget::closeEvent(event);
}

} // namespace cv
