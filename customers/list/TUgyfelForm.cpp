// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/list/TUgyfelForm.h"

#include "common/ActionRegistry.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/GridHelpers.h"
#include "common/Language.h"
#include "common/ListPrintRequest.h"
#include "common/ListWindowHelpers.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/TAblakParamRoutines.h"
#include "common/TGyorskeresesForm.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/CustomerWidgets.h"
#include "customers/editor/TFRMugyfelkedvezmeny.h"
#include "customers/editor/TUgyfelSzerkesztesForm.h"
#include "customers/labels/TEtikettForm.h"
#include "customers/list/CustomerDeletion.h"
#include "customers/list/CustomerListQuery.h"
#include "customers/list/CustomerRoutines.h"
#include "customers/list/TUgyfelSzuresForm.h"
#include "customers/mail/TPostmanesForm.h"
#include "platform/MessageService.h"
#include "printing/labels/TDymoEtikettForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// Runs the customer list window: it composes the query, shows it in the grid and starts the
// editing, deletion, printing, mailing and discount tasks. The rows live in the shared dataset
// TCegesDM.Ugyfel1, so other windows can see and change the same list. A filter or a refresh goes
// through BuildFilteredQuery and then RunQuery; the full list applies its own query and then calls
// RunQuery, and a new sort only reopens the query. Criteria, Filtered, SortColumn and
// RememberedCode carry the state between these steps. Busy is set while a query is rebuilt and
// blocks closing until RunQuery or the caller clears it.
const QString kLayoutKey = QStringLiteral("Ügyfél");

// The link marker column draws the link picture where the row's customer has links.
class LinkMarkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        // The text is cleared so that the style draws the background and the selection but not the
        // marker value; the icon then goes on top, one pixel inside the cell on each side.
        o.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &o, painter);
        if (index.data(Qt::DisplayRole).toString() == QLatin1String("56"))
            QApplication::style()
                ->standardIcon(QStyle::SP_DriveNetIcon)
                .paint(painter, option.rect.adjusted(1, 1, -1, -1));
    }
};

// Parallel to CustomerListQuery::SortFields: entry i captions the sort field i and stands for
// SortColumn i + 1. Both must keep the same fourteen entries in the same order. Pointers are
// stored, so the text is read in the current language each time the choices are rebuilt.
const MessageConstant* const kSortCaptions[] = {&Msg::rvSorszam,
                                                &Msg::rvUgyfelKod,
                                                &Msg::rvNev,
                                                &Msg::msgGDLIrszRovid,
                                                &Msg::rvVaros,
                                                &Msg::rvUtca,
                                                &Msg::msgGDLTelOrszKorzet,
                                                &Msg::msgGDLTelKorzet,
                                                &Msg::msgGDLTel,
                                                &Msg::msgGDLTelMellek,
                                                &Msg::msgGDLFaxOrszKorzet,
                                                &Msg::msgGDLFaxKorzet,
                                                &Msg::msgGDLFax,
                                                &Msg::msgGDLFaxMellek};

} // namespace

// One function object for the whole program, returned by reference so that another module can
// install the data sheet. It is empty until then, and the callers here test it before calling it.
CustomerSheetFunction& TUgyfelForm::CustomerDataSheet() {
    static CustomerSheetFunction sheet;
    return sheet;
}

// Builds the widgets and connections but runs no query; FormShow does that. The menu bar, the
// toolbar and the grid must exist before buildActions, which fills them.
TUgyfelForm::TUgyfelForm(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("UgyfelForm"));
    setWindowTitle(QStringLiteral("Ügyfelek"));
    // The caption tells the rows listed (RunQuery).
    DeclareTextKind(this, TextKind::None);
    DeclareTranslatesItself(this);
    SzuresForm = new TUgyfelSzuresForm(Criteria, this);
    SzuresForm->setWindowFlag(Qt::Dialog);
    Ugyfel1ds = new DataSource(QStringLiteral("Ugyfel1ds"), this);
    Ugyfel1ds->setDataSet(&List());
    auto* layout = new QVBoxLayout(this);
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    layout->setMenuBar(MainMenu);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    layout->addWidget(ToolBar1);
    wwDBGrid1 = new DataGrid(QStringLiteral("wwDBGrid1"), this);
    wwDBGrid1->setUseFields(false); // the window sets its columns
    wwDBGrid1->setDataSource(Ugyfel1ds);
    wwDBGrid1->setGridReadOnly(true);
    // Bound to column 0, so "hiperlink" has to stay the first column in applyColumns.
    wwDBGrid1->setItemDelegateForColumn(0, new LinkMarkDelegate(wwDBGrid1));
    layout->addWidget(wwDBGrid1, 1);
    buildActions();
    // The colours are read from the members when a row is styled, not when this is set up, so the
    // values that FormShow loads later take effect.
    wwDBGrid1->gridModel()->setRowStyle([this](const DataSet& ds, int row) {
        RowColors c;
        if (const Field* f = ds.findField(QStringLiteral("TOROLT")); f && ds.valueAt(row, *f).toInt() == 1) {
            c.background = WindowsColor(InactiveBackground);
            c.foreground = WindowsColor(InactiveFont);
        }
        return c;
    });
    wwDBGrid1->gridModel()->setAlternateColor(WindowsColor(16185078));
    wwDBGrid1->onKeyPress = [this](QKeyEvent* e) { return gridKeyPress(e); };
    connect(wwDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { UgyfelModositasExecute(); });
    // A click on a title sorts only where the column is a sort field. The lookup is in upper case,
    // and the 0-based index becomes the 1-based SortColumn: the third field gives 3.
    connect(wwDBGrid1, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        const int i = int(CustomerListQuery::SortFields().indexOf(field.toUpper()));
        if (i >= 0)
            SetSortColumn(i + 1);
    });
    // The dataset belongs to the data module, not to this window. With this window as the context
    // object, Qt drops the connection when the window is destroyed.
    connect(&List(), &DataSet::afterScroll, this, [this] { UpdateDeleteCaption(); });
    InstallHelp(this, QStringLiteral("lapok_ugyfeleknyilvantartasa.htm"));
}

TUgyfelForm::~TUgyfelForm() = default;

SqlDataSet& TUgyfelForm::List() const {
    return TCegesDM::Instance().Ugyfel1;
}

const QString& TUgyfelForm::SortField() const {
    // SortColumn counts from 1 and the field list from 0: 3 gives the field at index 2. The bound
    // keeps an out-of-range value from reading past the list.
    return CustomerListQuery::SortFields()[qBound(1, SortColumn, 14) - 1];
}

bool TUgyfelForm::hasRight(const char* right) const {
    // Without an installed HasRight check each right counts as missing.
    return Session().HasRight && Session().HasRight(QString::fromLatin1(right));
}

void TUgyfelForm::buildActions() {
    mnUgyfel = MainMenu->addMenu(QStringLiteral("Ügyf&él"));
    mnUgyfel->setObjectName(QStringLiteral("mnUgyfel"));
    mnLista = MainMenu->addMenu(QStringLiteral("&Lista"));
    mnLista->setObjectName(QStringLiteral("mnLista"));
    for (QMenu* m : {mnUgyfel, mnLista})
        DeclareTextKind(m, TextKind::Caption);
    // Creates an action, stores it in the member passed by reference and connects its handler. The
    // shortcut works only while the focus is in this window or its children, and the action must
    // be added to the window itself for Qt to consider it.
    auto action = [&](QAction*& a, const char* name, const char* caption, const QKeySequence& key,
                      auto handler) {
        a = NewAction(QString::fromLatin1(name), QString::fromUtf8(caption), this);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        addAction(a);
        connect(a, &QAction::triggered, this, handler);
    };
    action(UjUgyfel, "UjUgyfel", "&Új ügyfél...", QKeySequence(Qt::Key_Insert),
           [this] { UjUgyfelExecute(); });
    action(UgyfelModositas, "UgyfelModositas", "Adatok &módosítása...", QKeySequence(),
           [this] { UgyfelModositasExecute(); });
    action(UgyfelTorles, "UgyfelTorles", "&Törlés", QKeySequence(Qt::Key_Delete),
           [this] { UgyfelTorlesExecute(); });
    action(Kereses, "Kereses", "Ke&resés...", QKeySequence(Qt::Key_F3), [this] { KeresesExecute(); });
    action(Postmanes, "Postmanes", "E-mail küldése", QKeySequence(), [this] { PostmanesExecute(); });
    action(ActCsoportEngedmeny, "ActCsoportEngedmeny", "Időszaki engedmény kiosztása", QKeySequence(),
           [this] { ActCsoportEngedmenyExecute(); });
    action(KotegeltSzamla, "KotegeltSzamla", "Kötegelt számla kiállítás", QKeySequence(), [this] {
        // The work is done by the main window's action of that name; with no services registered
        // the click does nothing.
        if (IMainWindowServices* services = MainWindowServices())
            services->ExecuteAction(QStringLiteral("ActKotegeltSzamlaKiallitas"), this);
    });
    // Makes a handler that passes a main window action on by name. It keeps only the pointer, so
    // the name must outlive the action; the string literals passed below do.
    const auto mainAction = [this](const char* name) {
        return [this, name] {
            if (IMainWindowServices* services = MainWindowServices())
                services->ExecuteAction(QString::fromLatin1(name), this);
        };
    };
    action(Licenszlekerdezes, "Licenszlekerdezes", "Licenszek lekérdezése", QKeySequence(),
           mainAction("Actlicenszlekerd"));
    action(SzupportElhatarolas, "SzupportElhatarolas", "Szupport elhatárolás", QKeySequence(),
           mainAction("actSzupportElhatarolas"));
    action(EgyszerusitettUgyfellista, "EgyszerusitettUgyfellista", "Egyszerűsített ügyféllista",
           QKeySequence(), mainAction("actEgyszerusitettUgyfellista"));
    action(Szures, "Szures", "&Szűrés...", QKeySequence(Qt::Key_F4), [this] { SzuresExecute(); });
    // Filtered stays as it is. On the full list the criteria have been reset, so composing from
    // them gives the unfiltered customers again, and the cursor returns to the remembered
    // customer.
    action(Frissites, "Frissites", "&Frissítés", QKeySequence(Qt::Key_F5), [this] {
        BuildFilteredQuery();
        RunQuery();
    });
    action(TeljesLista, "TeljesLista", "T&eljes lista", QKeySequence(Qt::CTRL | Qt::Key_T),
           [this] { ShowFullList(); });
    action(NyomtatasLista, "NyomtatasLista", "&Lista nyomtatása", QKeySequence(Qt::CTRL | Qt::Key_P),
           [this] { NyomtatasListaExecute(); });
    action(NyomtatasEtikett, "NyomtatasEtikett", "&Etikett nyomtatása", QKeySequence(),
           [this] { NyomtatasEtikettExecute(); });
    action(ActDymo, "ActDymo", "Dymo etikett nyomtatás", QKeySequence(), [this] { ActDymoExecute(); });
    action(ActDymoList, "ActDymoList", "Dymo Etikett nyomtatás a listából", QKeySequence(),
           [this] { ActDymoListExecute(); });
    action(Bezaras, "Bezaras", "Be&zárás", QKeySequence(Qt::Key_Escape), [this] { close(); });
    // Created without the helper because it is checkable and has no shortcut. Its handler runs
    // after Qt has toggled it, so TovabbiCbClick reads the new state.
    TovabbiCb = NewAction(QStringLiteral("TovabbiCb"), QStringLiteral("További oszlopok"), this);
    TovabbiCb->setCheckable(true);
    connect(TovabbiCb, &QAction::triggered, this, [this] { TovabbiCbClick(true); });
    for (QAction* a :
         {UjUgyfel, UgyfelModositas, UgyfelTorles, Kereses, Postmanes, ActCsoportEngedmeny, KotegeltSzamla})
        mnUgyfel->addAction(a);
    mnUgyfel->addSeparator();
    for (QAction* a : {Licenszlekerdezes, SzupportElhatarolas, EgyszerusitettUgyfellista})
        mnUgyfel->addAction(a);
    mnUgyfel->addSeparator();
    mnUgyfel->addAction(Bezaras);
    mnRendezes = new QMenu(QStringLiteral("Rendezés"), this);
    mnRendezes->setObjectName(QStringLiteral("mnRendezes"));
    DeclareTextKind(mnRendezes, TextKind::Caption);
    for (QAction* a :
         {Szures, Frissites, TeljesLista, NyomtatasLista, NyomtatasEtikett, ActDymo, ActDymoList})
        mnLista->addAction(a);
    mnLista->addAction(TovabbiCb);
    mnLista->addMenu(mnRendezes);
    mnPopup = new QMenu(this);
    mnPopup->setObjectName(QStringLiteral("mnPopup"));
    for (QAction* a : {UjUgyfel, UgyfelModositas, UgyfelTorles, Szures, Frissites, TeljesLista, Kereses})
        mnPopup->addAction(a);
    mnPopupRendezes = mnPopup->addMenu(QStringLiteral("Rendezés"));
    mnPopupRendezes->setObjectName(QStringLiteral("mnPopupRendezes"));
    DeclareTextKind(mnPopupRendezes, TextKind::Caption);
    wwDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(wwDBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The caption depends on the current row, so it is brought up to date just before the menu
        // appears.
        UpdateDeleteCaption();
        mnPopup->popup(wwDBGrid1->viewport()->mapToGlobal(p));
    });
    connect(mnUgyfel, &QMenu::aboutToShow, this, [this] { UpdateDeleteCaption(); });
    for (QAction* a : {UjUgyfel, UgyfelModositas, UgyfelTorles, TeljesLista, Szures, NyomtatasLista, Kereses,
                       Frissites, Postmanes})
        ToolBar1->addAction(a);
    RendezettsegCombo = NewCombo(QStringLiteral("RendezettsegCombo"), this);
    RendezettsegCombo->setToolTip(QStringLiteral("Lista rendezettsége"));
    ToolBar1->addWidget(RendezettsegCombo);
    // The activated signal comes only from the user's choice. setCurrentIndex in
    // rebuildSortChoices therefore does not start another sort.
    connect(RendezettsegCombo, &QComboBox::activated, this, [this](int i) { SetSortColumn(i + 1); });
}

// Fills the combo and both sort menus anew, with the tick on the current SortColumn. It also
// serves after a language change, since the captions are read again.
void TUgyfelForm::rebuildSortChoices() {
    RendezettsegCombo->clear();
    mnRendezes->clear();
    mnPopupRendezes->clear();
    for (int i = 0; i < 14; ++i) {
        const QString caption = kSortCaptions[i]->text();
        if (i < 6)
            RendezettsegCombo->addItem(caption);
        for (QMenu* m : {mnRendezes, mnPopupRendezes}) {
            QAction* a = m->addAction(caption, this, [this, i] { SetSortColumn(i + 1); });
            a->setCheckable(true);
            a->setChecked(i + 1 == SortColumn);
            // Sort fields 7 to 14 have menu entries that stay hidden; they can still become the
            // sort through SetSortColumn.
            a->setVisible(i < 6);
        }
    }
    // SortColumn 3 selects combo index 2. SortColumn 9 has no entry in the combo, so -1 leaves
    // nothing selected.
    RendezettsegCombo->setCurrentIndex(SortColumn <= 6 ? SortColumn - 1 : -1);
}

// The title comes from the company's setting for the current language, such as "Ugyfel 2.csoport"
// for level 2. When that is empty, a general caption with the level number takes its place.
QString TUgyfelForm::groupTitle(int level) const {
    const QString title =
        ReadCompanyLanguageSetting(QStringLiteral("Ugyfel %1.csoport").arg(level), QString());
    return title.isEmpty() ? Msg::rsXCsoport.format(QString::number(level)) : title;
}

// Sets the grid's columns from a fixed list, with the further columns appended only while
// TovabbiCb is checked. The titles are read at each call, so calling it again is enough after a
// language change.
void TUgyfelForm::applyColumns() {
    struct Col {
        const char* field;
        int width;
        QString title;
    };
    QList<Col> cols = {{"hiperlink", 2, QString()},
                       {"KOD", 10, Msg::rvSorszam.text()},
                       {"UGYFELTERMEKKOD", 10, Msg::rvUgyfelKod.text()},
                       {"NEV", 35, Msg::rvNev.text()},
                       {"IRSZAM", 16, Msg::msgGDLIrszRovid.text()},
                       {"VAROS", 15, Msg::rvVaros.text()},
                       {"UTCA", 30, Msg::rvUtca.text()},
                       {"cimtipus", 7, Msg::msgGDLCimTipusa.text()}};
    if (TovabbiCb->isChecked())
        cols << Col{"CSOPORT1", 15, groupTitle(1)} << Col{"CSOPORT2", 15, groupTitle(2)}
             << Col{"CSOPORT3", 15, groupTitle(3)} << Col{"ugyintezo", 20, Msg::rvUGYFELKAPCSTARTO.text()}
             << Col{"ARENGEDMENY", 10, Msg::msgGDLEngedmenyFelar.text()}
             << Col{"MEGJEGYZES", 30, Msg::rvMegjegyzes.text()}
             << Col{"alapugyint", 20, Msg::msgGDLAlapertKapcsTarto.text()}
             << Col{"felviteldatuma", 12, Msg::msgGDLBeiktDatuma.text()};
    QList<GridColumn> columns;
    for (const Col& c : cols)
        columns << GridColumn{QString::fromLatin1(c.field), ColumnWidthFor(c.width, c.title), c.title, true};
    wwDBGrid1->setColumns(columns);
    // The field may be missing while the list has no fields yet, so the format is set again on
    // each call; RunQuery calls this through setTitles after opening the list.
    if (Field* f = List().findField(QStringLiteral("ARENGEDMENY")))
        f->displayFormat = QStringLiteral("###,###0.00 %");
}

void TUgyfelForm::setTitles() {
    applyColumns();
    QIcon mark = style()->standardIcon(QStyle::SP_ArrowDown);
    // The old marks go first, so that only the current sort column carries the arrow.
    wwDBGrid1->gridModel()->clearHeaderMarks();
    wwDBGrid1->gridModel()->setHeaderMark(SortField(), mark);
}

void TUgyfelForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown again after a language switch: its menus, sort choices and column titles in the new one.
    if (ListTextsInAnotherLanguage(this)) {
        TranslateComponent(this);
        rebuildSortChoices();
        setTitles();
        UpdateDeleteCaption();
    }
    // The first show can come before FormShow has finished. m_opened holds the stored layout back
    // until the columns and the list are there.
    if (m_opened)
        AblakParamRoutines().ApplyLayout(kLayoutKey, this, wwDBGrid1);
}

// Prepares the window for work and loads the first list. The colours, the sort column and the
// state of TovabbiCb must be read before ShowFullList, because the query and the grid are built
// from them.
void TUgyfelForm::FormShow() {
    TranslateComponent(this);
    Busy = false;
    InactiveBackground = ReadRegistryString(QStringLiteral("Beállítások\\"),
                                            QStringLiteral("RontottHáttérColor"), QStringLiteral("8421631"))
                             .toLongLong();
    InactiveFont = ReadRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("RontottFontColor"),
                                      QStringLiteral("0"))
                       .toLongLong();
    const QString offered =
        ReadRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("Ügyfél oszlop felajánlás"),
                           QStringLiteral("Nev"))
            .toUpper();
    // A missing setting gives "Nev" and so column 3. A stored value other than the three known
    // fields falls back to column 1.
    SortColumn = offered == QLatin1String("KOD")               ? 1
                 : offered == QLatin1String("UGYFELTERMEKKOD") ? 2
                 : offered == QLatin1String("NEV")             ? 3
                                                               : 1;
    rebuildSortChoices();
    SzuresForm->LoadCriteriaLists();
    Filtered = false;
    // Runs before the first query, so that customers added elsewhere have their CRM row by the
    // time the list is read.
    EnsureCrmCustomerRows(TCegesDM::Instance().ADOConnection1);
    TovabbiCb->setChecked(FlagTextToBool(ReadRegistryString(QStringLiteral("Beállítások\\"),
                                                            QStringLiteral("Ügyféllista további oszlopok"),
                                                            QStringLiteral("0"))));
    // With false it only stores the flag and sets the titles; the query follows once, in
    // ShowFullList.
    TovabbiCbClick(false);
    ShowFullList();
    wwDBGrid1->setSelectedField(SortField());
    wwDBGrid1->setFocus();
    m_opened = true;
    if (Session().LogEvent)
        Session().LogEvent(16001, 0, QString(), QString());
}

void TUgyfelForm::closeEvent(QCloseEvent* event) {
    // While a query is being rebuilt, pending events may be processed and could bring a close
    // request; it is refused so that the list is not closed in the middle of the work.
    if (Busy) {
        event->ignore();
        return;
    }
    CloseCustomerQuery();
    // The layout is stored under the same key that showEvent reads, so the next opening finds it.
    AblakParamRoutines().PutLayout(kLayoutKey, this, wwDBGrid1);
    TCegesDM::Instance().SetCustomerDatasetsActive(false);
    if (IMainWindowServices* services = MainWindowServices())
        services->SetBusy(false);
    QWidget::closeEvent(event);
}

void TUgyfelForm::CloseCustomerQuery() {
    List().close();
}

void TUgyfelForm::ResetFilterCriteria() {
    Criteria.Reset();
}

// Replaces whatever the list holds with the active customers. The criteria are reset as well,
// otherwise the next refresh would compose the old filter again while the window says the list is
// full.
void TUgyfelForm::ShowFullList() {
    CloseCustomerQuery();
    CustomerListQuery::Apply(List(), CustomerListQuery::FullList(TovabbiCb->isChecked(), SortField()));
    Filtered = false;
    FilterDescription.clear();
    TeljesLista->setEnabled(false);
    ResetFilterCriteria();
    RunQuery();
}

void TUgyfelForm::ApplyFilter() {
    // Set before RunQuery, which reads it for the window title.
    Filtered = true;
    TeljesLista->setEnabled(true);
    BuildFilteredQuery();
    RunQuery();
}

// Leaves the list closed with the new SQL in it and Busy set; a call of RunQuery has to follow to
// open the list and clear Busy.
bool TUgyfelForm::BuildFilteredQuery() {
    Busy = true;
    SqlDataSet& list = List();
    // Read before the list is closed, since the current row is gone afterwards. The value 0 stands
    // for no row to return to.
    RememberedCode = list.isActive() && !list.isEmpty() ? list.fieldValue(QStringLiteral("KOD")).toInt() : 0;
    CloseCustomerQuery();
    const ComposedQuery q = CustomerListQuery::Compose(Criteria, TovabbiCb->isChecked(),
                                                       TCegesDM::Instance().ADOConnection1, SortField());
    CustomerListQuery::Apply(list, q);
    FilterDescription = q.description;
    return true;
}

// Opens whatever query the list holds and brings the window in line with it: titles, row count,
// sort choices, actions and cursor. It does not compose the query, so a changed sort can reuse the
// current filter.
void TUgyfelForm::RunQuery() {
    TCegesDM& dm = TCegesDM::Instance();
    SqlDataSet& list = List();
    // The order is written while the list is still closed, so the rows arrive from the server in
    // the chosen order.
    CustomerListQuery::SetOrder(list, SortField());
    dm.SetCustomerDatasetsActive(true);
    // Activating the customer datasets may already have opened the list, so it is opened here only
    // if still closed.
    if (!list.isActive())
        list.open();
    setTitles();
    const int rows = list.recordCount();
    setWindowTitle(Msg::rsAlapCaptionUgyfel.format(rows, Filtered ? Msg::rsSzurtLista.text() : QString()));
    rebuildSortChoices();
    updateActions();
    // Searches by customer code alone, which is enough after a refresh or a filter. If the
    // customer is no longer in the list, there is no row to return to.
    if (RememberedCode > 0)
        list.locate(QStringLiteral("KOD"), {RememberedCode});
    Busy = false;
}

// Sets what can be used from the rows, the user's rights and the available windows. Adding a
// customer depends on the right alone, so it works on an empty list too.
void TUgyfelForm::updateActions() {
    const bool rows = List().isActive() && !List().isEmpty();
    UgyfelModositas->setEnabled(rows);
    Kereses->setEnabled(rows);
    Postmanes->setEnabled(rows);
    ActCsoportEngedmeny->setEnabled(rows);
    UjUgyfel->setEnabled(hasRight("UGYFEL_FELVITEL"));
    UgyfelTorles->setEnabled(rows && hasRight("UGYFEL_TORLES"));
    // The list printer and the batch invoicing come with their own windows.
    NyomtatasLista->setEnabled(rows && hasRight("UGYFEL_LISTANYOMTATAS") && HasListPrinter());
    NyomtatasLista->setToolTip(
        HasListPrinter() ? QString()
                         : Msg::MSG_FUNKCIO_NEM_ELERHETO.format(QStringLiteral("TUgyfelListaNyomtForm")));
    NyomtatasEtikett->setEnabled(rows && hasRight("UGYFEL_LISTAETIKETT"));
    ActDymo->setEnabled(rows && hasRight("UGYFEL_LISTAETIKETT"));
    ActDymoList->setEnabled(rows && hasRight("UGYFEL_LISTAETIKETT"));
    const bool batch = ActionTargets().hasTarget(QStringLiteral("ActKotegeltSzamlaKiallitas"));
    KotegeltSzamla->setEnabled(rows && batch);
    KotegeltSzamla->setToolTip(
        batch ? QString() : Msg::MSG_FUNKCIO_NEM_ELERHETO.format(QStringLiteral("TSzamlaKeszitesForm")));
    const bool sheet = static_cast<bool>(CustomerDataSheet());
    if (hasRight("UGYFEL_MODOSITAS")) {
        UgyfelModositas->setText(Msg::rsAdatokModositasa.text());
        UgyfelModositas->setToolTip(Msg::rsAlapCaptionModositas.format(Msg::rsUgyfelTovabbiNelkul.text()));
    } else {
        UgyfelModositas->setText(Msg::rsAdatokMegtekintese.text());
        UgyfelModositas->setToolTip(Msg::rsAlapCaptionMegtekintes.format(Msg::rsUgyfelTovabbiNelkul.text()));
    }
    // Existing customers open in the CRM customer data sheet.
    if (!sheet) {
        // Comes after the general enabling above, because without the data sheet the action must
        // stay off even when there are rows.
        UgyfelModositas->setEnabled(false);
        UgyfelModositas->setToolTip(Msg::MSG_FUNKCIO_NEM_ELERHETO.format(QStringLiteral("Tcrm_ugyfelszerk")));
    }
    UpdateDeleteCaption();
}

bool TUgyfelForm::IsAddressRow() const {
    const SqlDataSet& list = List();
    // sorszam is 0 on the customer's own row, so a greater value marks one of its further
    // addresses.
    return list.isActive() && !list.isEmpty() && list.fieldValue(QStringLiteral("sorszam")).toInt() > 0;
}

// Names what the delete action will do to the current row: activate an inactive customer,
// inactivate one with bookings, otherwise delete. TOROLT is tested first, which spares the booking
// lookup for inactive customers. It runs at every scroll of the list, so anything added here is
// paid for at each row change.
void TUgyfelForm::UpdateDeleteCaption() {
    SqlDataSet& list = List();
    if (!list.isActive() || list.isEmpty() || IsAddressRow()) {
        UgyfelTorles->setText(Msg::msgTorles.text());
        return;
    }
    const int code = list.fieldValue(QStringLiteral("KOD")).toInt();
    if (list.fieldValue(QStringLiteral("TOROLT")).toInt() == 1)
        UgyfelTorles->setText(Msg::msgAktivalas.text());
    else if (CustomerDeletion(TCegesDM::Instance().ADOConnection1).CustomerHasBookings(code))
        UgyfelTorles->setText(Msg::msgInAktivalas.text());
    else
        UgyfelTorles->setText(Msg::msgTorles.text());
}

void TUgyfelForm::SetSortColumn(int index) {
    // Values outside 1 to 14 are ignored and the present order stays.
    if (index < 1 || index > 14)
        return;
    SortColumn = index;
    ReopenKeepingPosition();
}

// Runs the same query again and returns to the same row. The customer code alone would not do, as
// a customer can fill several rows: code 120 with address 2 must not end on the row with address
// 0.
void TUgyfelForm::ReopenKeepingPosition() {
    Busy = true;
    SqlDataSet& list = List();
    const int code = list.isActive() && !list.isEmpty() ? list.fieldValue(QStringLiteral("KOD")).toInt() : 0;
    const int address =
        list.isActive() && !list.isEmpty() ? list.fieldValue(QStringLiteral("sorszam")).toInt() : 0;
    CloseCustomerQuery();
    // Cleared so that RunQuery does not move to a customer remembered by an earlier refresh; the
    // exact row is located below.
    RememberedCode = 0;
    RunQuery();
    if (code > 0)
        list.locate(QStringLiteral("KOD;sorszam"), {code, address});
    Busy = false;
}

void TUgyfelForm::TovabbiCbClick(bool fromMenu) {
    WriteRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("Ügyféllista további oszlopok"),
                        BoolToFlagText(TovabbiCb->isChecked()));
    // The further columns are filled only when the query is composed for them, so a switch needs a
    // new query and not just new grid columns. Filtered decides which one, so an active filter
    // survives the switch.
    if (fromMenu)
        Filtered ? ApplyFilter() : ShowFullList();
    setTitles();
    rebuildSortChoices();
}

// Handles copying, opening, refreshing and the quick search, and returns true for the keys it has
// dealt with. Copy is tested first, and it counts as handled even when there is nothing to copy.
bool TUgyfelForm::gridKeyPress(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        if (DataSet* ds = wwDBGrid1->dataSet(); ds && ds->isActive() && !ds->isEmpty())
            if (Field* f = ds->findField(wwDBGrid1->selectedField()))
                QApplication::clipboard()->setText(f->displayText());
        return true;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        UgyfelModositasExecute();
        return true;
    }
    if (event->key() == Qt::Key_F5) {
        Frissites->trigger();
        return true;
    }
    const QString text = event->text();
    // Only a single typed character starts the search; combinations with Ctrl or Alt are left to
    // the shortcuts.
    if (text.size() != 1 || !TGyorskeresesForm::IsQuickSearchChar(text.at(0)) ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QString field = wwDBGrid1->selectedField().toUpper();
    const int index = int(CustomerListQuery::SortFields().indexOf(field));
    if (index < 0)
        return false;
    // The quick search works on the column it searches, so the list is first sorted by it, unless
    // it already is.
    if (index + 1 != SortColumn)
        SetSortColumn(index + 1);
    TGyorskeresesForm& search = GyorskeresesForm();
    // The character that opened the search is handed over as its first text, so the keystroke is
    // not lost.
    search.Bind(Ugyfel1ds, field, text);
    search.move(mapToGlobal(QPoint(30, 50)));
    modalRunner().runModal(search);
    return true;
}

void TUgyfelForm::SzuresExecute() {
    const int result = SzuresForm->Run();
    // Lets pending events, such as the repainting after the dialog has closed, run before the
    // query takes over the thread.
    QApplication::processEvents();
    // On a result other than these two the list stays as it was.
    if (result == mrOk)
        ApplyFilter();
    else if (result == TUgyfelSzuresForm::mrTeljesLista)
        ShowFullList();
}

void TUgyfelForm::KeresesExecute() {
    SqlDataSet& list = List();
    if (!list.isActive() || list.isEmpty())
        return;
    QString text;
    // Searches the selected column, or the name when no column is selected.
    const QString field =
        wwDBGrid1->selectedField().isEmpty() ? QStringLiteral("NEV") : wwDBGrid1->selectedField();
    if (!ShowInputQuery(Msg::rsKereses.text(),
                        wwDBGrid1->gridModel()
                            ->headerData(wwDBGrid1->currentIndex().column(), Qt::Horizontal, Qt::DisplayRole)
                            .toString(),
                        text, true, 100) ||
        text.isEmpty())
        return;
    LocateOptions options;
    // Letter case is ignored and part of the value is enough, so "kov" can find "Kovács".
    options.caseInsensitive = true;
    options.partialKey = true;
    list.locate(field, {text}, options);
}

void TUgyfelForm::UjUgyfelExecute() {
    // Code 0 stands for a new customer; LocateCustomer accepts it without a query.
    EditCustomer(0);
}

void TUgyfelForm::UgyfelModositasExecute() {
    SqlDataSet& list = List();
    if (!list.isActive() || list.isEmpty())
        return;
    if (IsAddressRow()) {
        ShowInformation(Msg::msgTovabbiCimekSorNemMod);
        return;
    }
    // Tested here too, because double click and Enter call this method directly and pass by the
    // disabled action.
    if (!CustomerDataSheet()) {
        ShowInformation(Msg::MSG_FUNKCIO_NEM_ELERHETO.arg(QStringLiteral("Tcrm_ugyfelszerk")));
        return;
    }
    EditCustomer(list.fieldValue(QStringLiteral("KOD")).toInt());
}

// Opens one customer, or a new one for code 0, and rebuilds the list only if something was saved.
// LocateCustomer first catches a customer that someone deleted after the list was read.
void TUgyfelForm::EditCustomer(int code) {
    DbConnection& db = TCegesDM::Instance().ADOConnection1;
    if (!LocateCustomer(db, code))
        return;
    const int rows = List().isActive() ? List().recordCount() : 0;
    bool saved = false;
    int newCode = 0;
    if (CustomerDataSheet()) {
        const CustomerSheetResult result = CustomerDataSheet()({code, false});
        saved = result.listChanged;
        newCode = result.savedCode;
    } else if (code == 0) {
        // Until the CRM data sheet comes, a new customer is recorded in the customer editor.
        auto& editor = SharedWindow<TUgyfelSzerkesztesForm>();
        editor.CustomerCode = 0;
        editor.ResetListOnShow = false;
        // The editor window is shared and keeps its last saved code from earlier runs. Only a
        // change counts as a save: 512 before and 513 after means that 513 was recorded, 512 both
        // times means nothing was.
        const int before = editor.LastSavedCode;
        editor.Run();
        saved = editor.LastSavedCode != before;
        newCode = editor.LastSavedCode;
    }
    if (!saved)
        return;
    // A newly recorded customer has no CRM row yet, so it is added before the list is read again.
    EnsureCrmCustomerRows(db);
    Busy = true;
    {
        WaitCursor wait;
        if (rows > 3000)
            QApplication::processEvents();
        try {
            BuildFilteredQuery();
            RunQuery();
        } catch (const std::exception&) {
            // The list keeps what it showed.
        }
    }
    // RunQuery clears the flag only when it gets to its end. After an exception it would stay set,
    // and closeEvent would refuse to close the window.
    Busy = false;
    // The rebuild has returned to the row that was current before; a new customer takes over the
    // cursor, provided the present filter lets it into the list.
    if (code == 0 && newCode > 0 && List().isActive())
        List().locate(QStringLiteral("KOD"), {newCode});
}

void TUgyfelForm::UgyfelTorlesExecute() {
    SqlDataSet& list = List();
    if (!list.isActive() || list.isEmpty() || !hasRight("UGYFEL_TORLES"))
        return;
    // The Delete shortcut also works while a child of the window has the focus, so pressing it in
    // the sort combo would otherwise delete a customer.
    if (RendezettsegCombo->hasFocus())
        return;
    if (IsAddressRow()) {
        ShowInformation(Msg::msgTovabbiCimekSorNemTorolheto);
        return;
    }
    const int code = list.fieldValue(QStringLiteral("KOD")).toInt();
    const QString name = list.fieldValue(QStringLiteral("NEV")).toString();
    // The neighbouring row: the next one, at the end of the list the previous one.
    int neighbour = code;
    const int at = list.recNo();
    if (list.recordCount() > 1) {
        // In a list of ten, row 5 takes its neighbour from row 6 and row 10 from row 9. The cursor
        // is put back afterwards, so the deletion starts on the customer that was chosen.
        list.setRecNo(at < list.recordCount() ? at + 1 : at - 1);
        neighbour = list.fieldValue(QStringLiteral("KOD")).toInt();
        list.setRecNo(at);
    }
    CustomerDeletion deletion(TCegesDM::Instance().ADOConnection1);
    const bool changed = deletion.Run(code, name);
    // No change and no error leaves the list untouched. After an error the list is read again,
    // just as after a change.
    if (!changed && deletion.lastError().isEmpty())
        return;
    ReopenKeepingPosition();
    // Reopening tries to return to the processed customer; this moves on to the neighbour noted
    // before.
    list.locate(QStringLiteral("KOD"), {neighbour});
}

// Sends no rows but a request: the print window finds the shared dataset through its owner and
// object name. The filter description goes along, and it is empty for the full list.
void TUgyfelForm::NyomtatasListaExecute() {
    if (List().isEmpty() || !hasRight("UGYFEL_LISTANYOMTATAS"))
        return;
    ListPrintRequest r;
    r.owner = this;
    r.dataOwner = &TCegesDM::Instance();
    r.centralData = true;
    r.dataSetName = List().objectName();
    r.filterDescription = FilterDescription;
    r.caption = Msg::msgUgyfelListNyomt.text();
    r.filtered = Filtered;
    r.layoutFile = ResolveIniFileForLanguage(QStringLiteral("\\ugyfellista.ini"));
    r.registryKey = QStringLiteral("Nyomtatás\\Ügyféllista");
    r.helpPage = QStringLiteral("lapok_ugyfeleknyomtatas.htm");
    PrintList(r);
}

void TUgyfelForm::NyomtatasEtikettExecute() {
    if (List().isEmpty())
        return;
    auto& labels = SharedWindow<TEtikettForm>();
    labels.IniFileName = ResolveIniFileForLanguage(QStringLiteral("\\etikett.ini"));
    // Passes on the current sort field, so the label window knows the order chosen here.
    labels.SortField = SortField();
    labels.SetDocumentName(Msg::msgUgyfEtikett.text());
    labels.Run();
}

// The current customer's label on the label printer with the stored defaults, no window shown.
void TUgyfelForm::ActDymoExecute() {
    const SqlDataSet& list = TCegesDM::Instance().Ugyfel1;
    if (!list.isActive() || list.isEmpty())
        return;
    TDymoEtikettForm::PrintCustomer(list.fieldValue(QStringLiteral("KOD")).toInt());
}

// The label-printer window for every customer of the list.
void TUgyfelForm::ActDymoListExecute() {
    TDymoEtikettForm form(this);
    // Each customer appears once and in the order of the list, even if its further addresses are
    // shown as rows of their own.
    form.Customers = ListedCustomerCodes(DataModule().CompanyConnection(), TCegesDM::Instance().Ugyfel1);
    if (form.Customers.isEmpty())
        return;
    modalRunner().runModal(form);
}

void TUgyfelForm::PostmanesExecute() {
    if (!hasRight("UGYFEL_EMAIL")) {
        ShowNoRightMessage();
        return;
    }
    auto& mail = SharedWindow<TPostmanesForm>();
    // The mail window gets this window before it is shown. show does not wait, so the list stays
    // disabled after this method has returned.
    mail.CustomerList = this;
    setEnabled(false);
    mail.show();
    mail.raise();
}

// Collects one discount in the shared dialog and gives it to the listed customers. The dialog
// edits a row of its own memory dataset, which serves only as a form here and is never posted by
// this method.
void TUgyfelForm::ActCsoportEngedmenyExecute() {
    if (!hasRight("UGYFEL_MODOSITAS")) {
        ShowNoRightMessage();
        return;
    }
    auto& dialog = SharedWindow<TFRMugyfelkedvezmeny>();
    MemDataSet& row = *dialog.CsoportosMemo;
    // Closing and opening the dataset first gives a fresh start; the row then begins as a product
    // discount valid from today, with its numbers at 0.
    row.close();
    row.open();
    row.append();
    row.fieldByName(QStringLiteral("CSOPORT")).setValue(false);
    row.fieldByName(QStringLiteral("IDOPONTTOL")).setValue(QDate::currentDate());
    for (const char* f : {"KEDVEZMENY", "ARUKOD", "FOCSOPORT", "CSOPORTKOD", "UGYFELKOD"})
        row.fieldByName(QString::fromLatin1(f)).setValue(0);
    dialog.DiscountList = &row;
    dialog.GroupMode = true;
    const int result = dialog.Run();
    // The values are read while the row is still being edited; cancel below then discards it.
    if (result == QDialog::Accepted && row.isEditing()) {
        DiscountRow d;
        d.group = row.fieldByName(QStringLiteral("CSOPORT")).asBoolean();
        d.from = row.fieldByName(QStringLiteral("IDOPONTTOL")).asDate();
        d.to = row.fieldByName(QStringLiteral("IDOPONTIG")).asDate();
        d.percent = row.fieldByName(QStringLiteral("KEDVEZMENY")).asFloat();
        d.productId = row.fieldByName(QStringLiteral("ARUKOD")).asInteger();
        d.level = row.fieldByName(QStringLiteral("FOCSOPORT")).asInteger();
        d.groupCode = row.fieldByName(QStringLiteral("CSOPORTKOD")).asInteger();
        GiveGroupDiscount(TCegesDM::Instance().ADOConnection1, List(), d);
    }
    if (row.isEditing())
        row.cancel();
    row.close();
    // The dialog is shared with other callers, so the group mode must not stay on for the next
    // one.
    dialog.GroupMode = false;
}

} // namespace cv
