// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/sheet/Tcrm_ugyfelszerk.h"

#include "crm/shared/CrmGridParts.h"

#include "common/Amounts.h"
#include "common/CrmRoutines.h"
#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/GridFooter.h"
#include "common/LanguageFormats.h"
#include "common/LedgerAccounts.h"
#include "common/ListWindowHelpers.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/TAblakParamRoutines.h"
#include "common/TUzenetForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "crm/shared/CrmGridParts.h"
#include "crm/shared/TCRM_CEGESDM.h"
#include "crm/sheet/SheetFieldBinder.h"
#include "crm/sheet/TfrmUgyfelKapcs.h"
#include "customers/CustomerWidgets.h"
#include "customers/editor/TFRMugyfelkedvezmeny.h"
#include "customers/editor/TUgyfelTovabbiCimSzerkForm.h"
#include "customers/links/TfrmHiperlink.h"
#include "customers/list/CustomerRoutines.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cv {

namespace {

// Registry key that SaveGridLayouts writes and LoadGridLayouts reads. Under it each saved grid has
// one string value named after its objectName, so renaming this key or a grid leaves the layouts
// already stored for it unread.
const QString kGridKey = QStringLiteral("Ablak\\CRMUgyfelSzerkeszto");
constexpr qint64 kAlternateRow = 15724527;

// Object names are read as Latin-1 because they are plain ASCII identifiers, while captions go
// through fromUtf8, since they hold accented letters that fromLatin1 would turn into two wrong
// characters each. The same split applies to the buttons below.
QLabel* label(const char* name, const char* caption, QWidget* parent) {
    return NewCaptionLabel(QString::fromLatin1(name), QString::fromUtf8(caption), parent);
}

QPushButton* button(const char* name, const char* caption, QWidget* parent) {
    return NewButton(QString::fromLatin1(name), QString::fromUtf8(caption), parent);
}

QLineEdit* edit(const char* name, int maxLength, QWidget* parent) {
    return NewEdit(QString::fromLatin1(name), maxLength, parent);
}

QComboBox* combo(const char* name, QWidget* parent) {
    return NewCombo(QString::fromLatin1(name), parent);
}

// Makes a read-only grid; its columns come later from setGridTitles. The tag is kept as a dynamic
// property and decides whether the column layout is remembered: SaveGridLayouts and
// LoadGridLayouts skip a grid whose tag is below 101, so a new grid that should keep its widths
// needs a tag of 101 or more.
DataGrid* grid(const char* name, int tag, DataSource* source, QWidget* parent) {
    auto* g = new DataGrid(QString::fromLatin1(name), parent);
    g->setUseFields(false);
    g->setGridReadOnly(true);
    g->setDataSource(source);
    g->setProperty("tag", tag);
    return g;
}

// A grid of working rows: marked rows red, the shared alternate shading.
void markDeletedRows(DataGrid* g) {
    // The style is asked for by row number, so it reads the flag with valueAt and leaves the
    // current record where it is. A data set without a TOROLT field gives a null f, the && stops
    // there, and the row keeps its default colours.
    g->gridModel()->setRowStyle([](const DataSet& ds, int row) {
        RowColors c;
        if (const Field* f = ds.findField(QStringLiteral("TOROLT")); f && ds.valueAt(row, *f).toBool()) {
            c.background = QColor(Qt::red);
            // The text colour is set together with the red background, so a marked row takes the
            // ordinary window text colour from the application's palette.
            c.foreground = QApplication::palette().color(QPalette::WindowText);
        }
        return c;
    });
    g->gridModel()->setAlternateColor(WindowsColor(kAlternateRow));
}

// One button under a working list: where the form keeps it, its objectName and what it does.
struct ListButton {
    // A reference to the form's own pointer member, not a copy: workingListPage stores the button
    // it creates through it, so the member is valid as soon as the page is built. The form must
    // therefore outlive this struct, which lives just for the call.
    QPushButton*& button;
    const char* name;
    std::function<void()> onClick;
};

// The page of a working list: its grid, deleted rows marked, over the New, Modify, Delete and Restore
// buttons (given in that order); a double click on the grid does what Modify does.
DataGrid* workingListPage(QWidget* p, const char* gridName, int tag, DataSource* source, QObject* context,
                          const std::array<ListButton, 4>& buttons) {
    // Matched with the buttons by index, so captions and entries must stay in the order New,
    // Modify, Delete, Restore. Swapping two entries in a caller would put the wrong caption over
    // an action and would also change what a double click does.
    static const char* const captions[] = {"Ú&j", "Mó&dosít", "&Töröl", "Vi&sszaállít"};
    auto* l = new QVBoxLayout(p);
    DataGrid* g = grid(gridName, tag, source, p);
    markDeletedRows(g);
    QList<QWidget*> row;
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i].button = button(buttons[i].name, captions[i], p);
        // The form is the context object of the connection, so the handler, which captures the
        // form, is disconnected when the form is destroyed.
        QObject::connect(buttons[i].button, &QPushButton::clicked, context, buttons[i].onClick);
        row << buttons[i].button;
    }
    // Index 1 is the Modify entry; the double click reuses its handler, so both ways of opening a
    // row stay the same.
    QObject::connect(g, &QAbstractItemView::doubleClicked, context, buttons[1].onClick);
    l->addWidget(g, 1);
    l->addLayout(ButtonRow(row));
    return g;
}

} // namespace

// The editor is a function-local static: it is created at the first call and shared by all
// instances of the form. It is handed out by reference, so what a caller assigns to it is what
// later callers get. ContractEditor works the same way for contracts.
CrmRecordEditor& Tcrm_ugyfelszerk::InquiryEditor() {
    static CrmRecordEditor editor;
    return editor;
}

CrmRecordEditor& Tcrm_ugyfelszerk::ContractEditor() {
    static CrmRecordEditor editor;
    return editor;
}

// Members are initialised in the order the class declares them, whatever the order written here.
// The binder needs m_model, and the documents and inquiries helpers are given m_texts, so the
// declarations of m_texts and m_model have to come before those of their users. The body then
// creates the pages, the side bar, the actions and the menus, and connects the signals that depend
// on them last.
Tcrm_ugyfelszerk::Tcrm_ugyfelszerk(QWidget* parent)
    : QDialog(parent)
    , m_texts(
          this,
          {{"msgNemTortent", "<Nem történt>"},
           {"msgHibaMentesKozben",
            "Az ügyféladatok mentése közben hiba lépett fel, az eredeti hibaüzenet a következő volt:"},
           {"msgHianyzoMezok", "A következő mező(k) megadása kötelező:"},
           {"msgHibaRekordpoziocioBeallit",
            "Hiba történt a rekordpozíciók beállítása közben! Eredeti hibaüzenet:"},
           {"msgTorliAMegkeresest", "A megkeresés törlése nem vonható vissza!\r\nBiztos benne, hogy törli a "
                                    "kiválasztott megkeresést?"},
           {"msgSzerzMod", "Szerződés módosítása"},
           {"msgSzerzRogz", "Szerződés rögzítése"},
           {"msgSzamlaszam", "Számlaszám:"},
           {"msgNincs", "<nincs>"},
           {"msgHianyzoAdatok", "Az alábbiakban felsorolt adat(ok) kitöltése kötelező!"},
           {"msgHibasEmail", "(hibás email címet tartalmaz)"},
           {"msgCsak1900nalNagyobb", "(csak 1900-nál nagyobb értéket vehet fel)"},
           {"msgHibasKitoltes", "Az alábbiakban felsorolt adat(ok) kitöltése nem megfelelő!"},
           {"msgPGepNyugtaKiallitas",
            "Az ügyféladatok mentése pillanatnyilag nem lehetséges, mert folyamatban van egy pénztárgépes "
            "nyugta kiállítása az ügyfél részére. \r\nVárjon a nyugta lezárásáig, majd kísérelje meg "
            "ismételten a mentést!"},
           {"msgMegjegyzes", "Megjegyzés:"},
           {"msgBizMinden", "Minden bizonylat"},
           {"msgBizArajanlat", "Árajánlat"},
           {"msgBizDunning", "Fizetési felszólítás"},
           {"msgBizKiegy", "Kiegyenlítés"},
           {"msgBizKimeno", "Kimenő számla"},
           {"msgBizVisszaig", "Visszaigazolás"},
           {"msgBizSzallitolevel", "Szállítólevél"},
           {"msgBizMegrendeles", "Szállítói megrendelés"},
           {"msgVisszaigLezarasa", "Visszaigazolás lezárása..."},
           {"msgAdjaMegASzamlaszamot", "Adja meg a számlaszámot:"},
           {"msgVisszaigMarLezart", "A visszaigazolás már le lett zárva!"},
           {"msgGDLAlapert", "Alapért."},
           {"msgGDLTelefon", "Telefon"},
           {"msgGDLTeleFax", "Telefax"},
           {"msgGDLMobilTelefon", "Mobiltelefon"},
           {"msgGDLEmail", "Email"},
           {"msgGDLSzuletesnap", "Születésnap"},
           {"msgGDLCimTipus", "Címtípus"},
           {"msgGDLNev1", "Név 1."},
           {"msgGDLNev2", "Név 2."},
           {"msgGDLArfolyam", "Árfolyam"},
           {"msgGDLKapcsolat", "Kapcsolat"},
           {"msgGDLKapcsTipus", "Kapcsolat típusa"},
           {"msgKategoria", "Kategória"}})
    , m_model(new CustomerSheetModel(TCRM_CEGESDM::Instance(), this))
    , m_binder(new SheetFieldBinder(m_model->MemoUgyfel, this))
    , m_documents(TCRM_CEGESDM::Instance(), m_texts)
    , m_inquiries(TCegesDM::Instance().ADOConnection1, m_texts)
    , m_contracts(TCegesDM::Instance().ADOConnection1) {
    setObjectName(QStringLiteral("crm_ugyfelszerk"));
    setWindowTitle(QStringLiteral("Ügyfél adatlap"));
    DeclareTextKind(this, TextKind::None);
    setSizeGripEnabled(true);
    setMinimumSize(761, 483);
    m_texts.Load();
    // The two query data sets are members held by value inside the helpers, yet become children of
    // the form. That is sound because members are destroyed before the QObject base deletes its
    // children, and a destroyed child removes itself from its parent, so neither is deleted twice.
    m_inquiries.qryMegkereses.setParent(this);
    m_contracts.qrySzerzFejlec.setParent(this);

    PageCtrl = new QTabWidget(this);
    PageCtrl->setObjectName(QStringLiteral("PageCtrl"));
    // The tab bar is hidden and the tabs get empty titles: the user changes pages with the labels
    // of the side bar and the Previous and Next buttons.
    PageCtrl->tabBar()->hide();
    PageCtrl->setDocumentMode(true);
    // This array, pageSlots below and the side bar captions further down are parallel: entry i of
    // each belongs to the same page. A new page has to be put at the same position in all three,
    // because the loops run to the size of this one. The order is also that of the tabs and of the
    // side bar.
    const char* const pages[] = {"TSTorzsadatokTS",    "TSUgyintezokTS",        "TSTovabbiCimekTS",
                                 "TSFizetesiAdatokTS", "TSEgyediEngedmenyekTS", "TSIntegracioTS",
                                 "TSMegjegyzesekTS",   "TSEsemenyekTS",         "TSMegkeresesekTS",
                                 "TSSzerzodesekTS",    "TSKapcsCegekTS",        "TSHiperlinkekTS"};
    QWidget** pageSlots[] = {&TSTorzsadatokTS,       &TSUgyintezokTS,  &TSTovabbiCimekTS, &TSFizetesiAdatokTS,
                             &TSEgyediEngedmenyekTS, &TSIntegracioTS,  &TSMegjegyzesekTS, &TSEsemenyekTS,
                             &TSMegkeresesekTS,      &TSSzerzodesekTS, &TSKapcsCegekTS,   &TSHiperlinkekTS};
    // The empty pages are all created before the build methods run, since each of those puts its
    // controls on a page that must already exist. The objectName matters beyond styling: page()
    // finds the page by it, and the side bar label's name is made from it.
    for (size_t i = 0; i < std::size(pages); ++i) {
        *pageSlots[i] = new QWidget;
        (*pageSlots[i])->setObjectName(QString::fromLatin1(pages[i]));
        PageCtrl->addTab(*pageSlots[i], QString());
    }
    buildMasterPage();
    buildContactsPage();
    buildAddressesPage();
    buildPaymentPage();
    buildDiscountsPage();
    buildIntegrationPage();
    buildNotesPage();
    buildDocumentsPage();
    buildInquiriesPage();
    buildContractsPage();
    buildRelationsPage();
    // The links page gets just an empty layout here. PageCtrlChange creates its content at the
    // first visit and adds it through layout(), which would be null without this line.
    new QVBoxLayout(TSHiperlinkekTS);

    OkBtn = button("OkBtn", "OK", this);
    // OK is the default button at the start; PageCtrlChange moves the default to the Modify button
    // on some list pages and back again.
    OkBtn->setDefault(true);
    MegseBtn = button("MegseBtn", "Mégse", this);
    PriorBtn = button("PriorBtn", "<< &Előző", this);
    NextBtn = button("NextBtn", "&Következő >>", this);
    auto* right = new QVBoxLayout;
    right->addWidget(PageCtrl, 1);
    right->addLayout(ButtonRow({PriorBtn, NextBtn}, {OkBtn, MegseBtn}));
    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("panSideBar"));
    side->setAutoFillBackground(true);
    auto* sideLayout = new QVBoxLayout(side);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(side);
    layout->addLayout(right, 1);
    const char* const captions[] = {"Ügyfél törzsadatok", "Ügyintézők",         "További címek",
                                    "Fizetési adatok",    "Egyedi engedmények", "Integrációs modul",
                                    "Megjegyzések",       "Események",          "Megkeresések",
                                    "Szerződések",        "Kapcsolt cégek",     "Hiperlinkek"};
    // Each label is named after its page without the final "TS", so the page can be found from the
    // label and the label from the page: "TSUgyintezokTS" gives "TSUgyintezok". The page of linked
    // companies is the exception, its label being "btnKapcsCegek"; TSTorzsadatokClick and
    // PageCtrlChange both know this special name and must be changed along with it.
    for (size_t i = 0; i < std::size(pages); ++i) {
        QString name = QString::fromLatin1(pages[i]);
        name.chop(2);
        if (name == QLatin1String("TSKapcsCegek"))
            name = QStringLiteral("btnKapcsCegek");
        QLabel* l = NewCaptionLabel(name, QString::fromUtf8(captions[i]), side);
        l->setCursor(Qt::PointingHandCursor);
        // QLabel has no clicked signal, so the mouse release is caught in eventFilter, which
        // recognises these labels by their presence in SideBar.
        l->installEventFilter(this);
        sideLayout->addWidget(l);
        SideBar << l;
    }
    sideLayout->addStretch(1);

    // The actions of the documents page and of the list keys.
    const struct {
        DocumentAction action;
        const char* name;
        const char* caption;
        QKeySequence key;
    } actions[] = {
        {DocumentAction::View, "ActBizonylatMegtekintes", "Bizonylat megtekintése", {}},
        {DocumentAction::Modify, "ActBizonylatModositas", "Módosítás", QKeySequence(Qt::CTRL | Qt::Key_M)},
        {DocumentAction::Void, "ActBizonylatRontas", "Rontás", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {DocumentAction::Corrective, "ActSzamlaHelyesbites", "Helyesbítő számla kiállítása",
         QKeySequence(Qt::CTRL | Qt::Key_H)},
        {DocumentAction::Storno, "ActBizonylatStorno", "Stornózás", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {DocumentAction::NewFromData, "ActSzamlaSzamlabol", "Új számla az adatok alapján", {}},
        {DocumentAction::ConfirmationFromOffer, "ActVisszaig", "Visszaigazolás készítése árajánlatból", {}},
        {DocumentAction::InvoiceFromConfirmation, "ActSzamla", "Számla készítése visszaigazolásból", {}},
        {DocumentAction::InvoiceFromDeliveryNote,
         "ActSzallitobolSzamla",
         "Számla készítése szállítólevélből",
         {}},
        {DocumentAction::IncomingInvoiceFromOrder,
         "ActMegrendelesbolBejovoSzamla",
         "Bejövő számla készítése szállítói megrendelésből",
         {}},
        {DocumentAction::Print, "ActBizonylatNyomt", "Nyomtatás",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)}};
    // Makes the actions from the table. Each is added to the form itself, because a QAction's
    // shortcut works just when the action belongs to a widget; being in a popup menu that is not
    // open would not do. An empty key means no shortcut.
    for (const auto& a : actions) {
        QAction* act = NewAction(QString::fromLatin1(a.name), QString::fromUtf8(a.caption), this);
        act->setShortcut(a.key);
        act->setShortcutContext(Qt::WindowShortcut);
        addAction(act);
        // Stored under the numeric value of its enumerator, not under its place in the table, so
        // the rows may be reordered freely while the menus below still find the right action.
        DocumentActionItems[size_t(a.action)] = act;
        // A copy is taken for the lambda: a refers to the local table, which is gone when the
        // constructor returns, while the action may be triggered long after.
        const DocumentAction which = a.action;
        // View and Print have handlers of their own; the rest pass their enumerator on to
        // RunDocumentAction. View looks at the current page when it is triggered, because the same
        // action serves documents, inquiries and contracts, and it does nothing on other pages.
        if (which == DocumentAction::View)
            connect(act, &QAction::triggered, this, [this] {
                if (PageCtrl->currentWidget() == TSEsemenyekTS)
                    dbgEsemenyekDblClick();
                else if (PageCtrl->currentWidget() == TSMegkeresesekTS)
                    dbgMegkeresesDblClick();
                else if (PageCtrl->currentWidget() == TSSzerzodesekTS)
                    dbgSzerzodesDblClick();
            });
        else if (which == DocumentAction::Print)
            connect(act, &QAction::triggered, this, [this] { ActBizonylatNyomtExecute(); });
        else
            connect(act, &QAction::triggered, this, [this, which] { RunDocumentAction(which); });
    }
    ActVisszaigLezaras = NewAction(QStringLiteral("ActVisszaigLezaras"), QStringLiteral("Lezárás"), this);
    ActVisszaigLezaras->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    addAction(ActVisszaigLezaras);
    connect(ActVisszaigLezaras, &QAction::triggered, this, [this] { ActVisszaigLezarasExecute(); });
    ActUjTorzsItem = NewAction(QStringLiteral("ActUjTorzsItem"), QString(), this);
    ActUjTorzsItem->setShortcut(QKeySequence(Qt::Key_Insert));
    DeclareTextKind(ActUjTorzsItem, TextKind::None);
    addAction(ActUjTorzsItem);
    connect(ActUjTorzsItem, &QAction::triggered, this, [this] { ActUjTorzsItemExecute(); });
    ActDelTorzsitem = NewAction(QStringLiteral("ActDelTorzsitem"), QString(), this);
    ActDelTorzsitem->setShortcut(QKeySequence(Qt::Key_Delete));
    DeclareTextKind(ActDelTorzsitem, TextKind::None);
    // The Delete key would otherwise be taken by this shortcut anywhere in the window. It starts
    // disabled and PageCtrlChange enables it on the pages with a list, so on the master data page
    // the key still reaches the edits and the group boxes, whose emptying in eventFilter relies on
    // it.
    ActDelTorzsitem->setEnabled(false);
    addAction(ActDelTorzsitem);
    connect(ActDelTorzsitem, &QAction::triggered, this, [this] { ActDelTorzsitemExecute(); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // The menu of the documents grid. The menus share the same QAction objects, so the order here
    // is purely visual, and enabling or disabling an action in one menu shows in the others too.
    for (DocumentAction a : {DocumentAction::View, DocumentAction::Modify, DocumentAction::Void,
                             DocumentAction::Corrective, DocumentAction::Storno})
        PopupMenu2->addAction(DocumentActionItems[size_t(a)]);
    PopupMenu2->addAction(ActVisszaigLezaras);
    for (DocumentAction a : {DocumentAction::NewFromData, DocumentAction::ConfirmationFromOffer,
                             DocumentAction::InvoiceFromConfirmation, DocumentAction::InvoiceFromDeliveryNote,
                             DocumentAction::IncomingInvoiceFromOrder})
        PopupMenu2->addAction(DocumentActionItems[size_t(a)]);
    PopupMenu2->addSeparator();
    PopupMenu2->addAction(DocumentActionItems[size_t(DocumentAction::Print)]);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    menPopMegkereses = new QMenu(this);
    menPopMegkereses->setObjectName(QStringLiteral("menPopMegkereses"));
    for (QMenu* m : {PopupMenu1, menPopMegkereses}) {
        m->addAction(DocumentActionItems[size_t(DocumentAction::View)]);
        m->addSeparator();
        m->addAction(DocumentActionItems[size_t(DocumentAction::Print)]);
    }
    connect(PopupMenu2, &QMenu::aboutToShow, this, [this] { PopupMenu2Popup(); });
    // One handler serves the menus of contracts and inquiries, and the current page tells which
    // list to test. View and Print are enabled when that list is open and has a row; isActive is
    // asked first, so that a query not yet opened counts as empty. Both actions also stand in
    // PopupMenu2, so its handler has to set its own state when it opens.
    for (QMenu* m : {PopupMenu1, menPopMegkereses})
        connect(m, &QMenu::aboutToShow, this, [this] {
            const bool rows =
                PageCtrl->currentWidget() == TSMegkeresesekTS
                    ? m_inquiries.qryMegkereses.isActive() && !m_inquiries.qryMegkereses.isEmpty()
                    : m_contracts.qrySzerzFejlec.isActive() && !m_contracts.qrySzerzFejlec.isEmpty();
            DocumentActionItems[size_t(DocumentAction::View)]->setEnabled(rows);
            DocumentActionItems[size_t(DocumentAction::Print)]->setEnabled(rows);
        });

    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(MegseBtn, &QPushButton::clicked, this, [this] { MegseBtnClick(); });
    connect(PriorBtn, &QPushButton::clicked, this, [this] { PriorBtnClick(); });
    connect(NextBtn, &QPushButton::clicked, this, [this] { NextBtnClick(); });
    // Connected after the pages are built. QTabWidget announces a change when its first tab is
    // added, and at that moment the buttons and side bar labels that PageCtrlChange uses do not
    // exist yet.
    connect(PageCtrl, &QTabWidget::currentChanged, this, [this] { PageCtrlChange(); });
    InstallHelp(this, QStringLiteral("lapok_crmugyfelmodositas.htm"));
    resize(900, 600);
    CenterOnScreen(this);
}

Tcrm_ugyfelszerk::~Tcrm_ugyfelszerk() = default;

// Null until the links page has been opened for the first time, since PageCtrlChange creates the
// list then. Callers have to check it; null also means that the user cannot have changed a link in
// this window.
TfrmHiperlink* Tcrm_ugyfelszerk::Links() const {
    return m_links;
}

Tcrm_ugyfelszerk& CustomerDataSheet() {
    return SharedWindow<Tcrm_ugyfelszerk>();
}

// ---------------------------------------------------------------------------------------------
// Pages

void Tcrm_ugyfelszerk::buildMasterPage() {
    // Creates the controls first, then lays them out, numbers the ones that can be mandatory,
    // binds them to the columns of MemoUgyfel and finally installs the event filters. The number
    // given to edit is the longest text it accepts, so it has to fit the column the edit is bound
    // to.
    QWidget* p = TSTorzsadatokTS;
    auto* g = new QGridLayout(p);
    EditKod = edit("EditKod", 30, p);
    CegnevEdit = edit("CegnevEdit", 45, p);
    EditGLN = edit("EditGLN", 20, p);
    IrszamEdit = edit("IrszamEdit", 16, p);
    VarosEdit = edit("VarosEdit", 30, p);
    UtcaEdit = edit("UtcaEdit", 45, p);
    OrszagEdit = edit("OrszagEdit", 30, p);
    OrszagISOEdit = edit("OrszagISOEdit", 2, p);
    TelefonEdit = edit("TelefonEdit", 30, p);
    FaxEdit = edit("FaxEdit", 50, p);
    TelefonOrszagEdit = edit("TelefonOrszagEdit", 4, p);
    TelefonKorzetEdit = edit("TelefonKorzetEdit", 4, p);
    TelefonSzamEdit = edit("TelefonSzamEdit", 10, p);
    TelefonMellekEdit = edit("TelefonMellekEdit", 6, p);
    FaxOrszagEdit = edit("FaxOrszagEdit", 4, p);
    FaxKorzetEdit = edit("FaxKorzetEdit", 4, p);
    FaxSzamEdit = edit("FaxSzamEdit", 10, p);
    FaxMellekEdit = edit("FaxMellekEdit", 6, p);
    WebEdit = edit("WebEdit", 40, p);
    EmailEdit = edit("EmailEdit", 100, p);
    DBEdit1 = edit("DBEdit1", 45, p);
    HirlevelCB = NewCheckBox(QStringLiteral("HirlevelCB"), QStringLiteral("Hírlevelet fogad"), p);
    RxDBLookupCombo1 = combo("RxDBLookupCombo1", p);
    RxDBLookupCombo2 = combo("RxDBLookupCombo2", p);
    RxDBLookupCombo3 = combo("RxDBLookupCombo3", p);
    ForrasCombo = combo("ForrasCombo", p);
    TevKorCombo = combo("TevKorCombo", p);
    CegFormaCombo = combo("CegFormaCombo", p);
    ElegedettsegCombo = combo("ElegedettsegCombo", p);
    UgyintezoCombo = combo("UgyintezoCombo", p);
    BeiktatasPicker = NewDateEdit(QStringLiteral("BeiktatasPicker"), p);
    btnUjUgyintezo = button("btnUjUgyintezo", "Új", p);
    UgrasTovabbiUgyintezok = button("UgrasTovabbiUgyintezok", "Ugrás az ügyintézőkhöz", p);
    btnUgrasTovabbiCim = label("btnUgrasTovabbiCim", "Ugrás a további címekhez", p);
    btnUgrasTovabbiCim->setCursor(Qt::PointingHandCursor);
    // This link is a label and not a button, so its click too arrives through eventFilter.
    btnUgrasTovabbiCim->installEventFilter(this);
    LabelUtolsoVasarlas = label("LabelUtolsoVasarlas", "", p);
    Labelutolsomodositas = label("Labelutolsomodositas", "", p);
    DeclareTextKind(LabelUtolsoVasarlas, TextKind::None);
    DeclareTextKind(Labelutolsomodositas, TextKind::None);
    lblUgyfelKod = label("lblUgyfelKod", "Kód:", p);
    lblUgyfelNev = label("lblUgyfelNev", "Cégnév:", p);
    lblUgyfelIrSzam = label("lblUgyfelIrSzam", "Irányítószám:", p);
    lblUgyfelVaros = label("lblUgyfelVaros", "Város:", p);
    lblUgyfelUtca = label("lblUgyfelUtca", "Utca:", p);
    lblUgyfelOrszag = label("lblUgyfelOrszag", "Ország:", p);
    lblUgyfelOrszagISO = label("lblUgyfelOrszagISO", "Ország ISO kód:", p);
    lblUgyfelWebhely = label("lblUgyfelWebhely", "Webhely:", p);
    lblUgyfelKozpontiTel = label("lblUgyfelKozpontiTel", "Központi telefon:", p);
    lblUgyfelKozpontiFax = label("lblUgyfelKozpontiFax", "Központi fax:", p);
    lblUgyfelKozpontiEmail = label("lblUgyfelKozpontiEmail", "Központi e-mail:", p);
    lblUgyfelTevKor = label("lblUgyfelTevKor", "Tevékenységi kör:", p);
    lblUgyfelCegforma = label("lblUgyfelCegforma", "Cégforma:", p);
    lblUgyfelAlapertKapcs = label("lblUgyfelAlapertKapcs", "Alapértelmezett kapcsolattartó:", p);
    lblUgyfelElegedettseg = label("lblUgyfelElegedettseg", "Elégedettség:", p);
    lblUgyfelKapcsolatForras = label("lblUgyfelKapcsolatForras", "Kapcsolat forrása:", p);
    lblUgyfelCsoport1 = label("lblUgyfelCsoport1", "1. csoport:", p);
    lblUgyfelCsoport2 = label("lblUgyfelCsoport2", "2. csoport:", p);
    lblUgyfelCsoport3 = label("lblUgyfelCsoport3", "3. csoport:", p);
    // The captions written above are placeholders: fillLookups replaces them with the group names
    // from CustomerGroupCaption.
    for (QLabel* l : {lblUgyfelCsoport1, lblUgyfelCsoport2, lblUgyfelCsoport3})
        DeclareTextKind(l, TextKind::None);
    // Puts the four parts of a phone or fax number on one line behind a plus sign. The third one,
    // the number itself, has no width limit and takes the stretch, so it gets the room the three
    // narrow parts leave.
    auto parts = [&](QLineEdit* a, QLineEdit* b, QLineEdit* c, QLineEdit* d) {
        auto* w = new QWidget(p);
        auto* row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        a->setMaximumWidth(60);
        b->setMaximumWidth(50);
        d->setMaximumWidth(60);
        row->addWidget(new QLabel(QStringLiteral("+"), w));
        for (QLineEdit* e : {a, b, c, d}) {
            AcceptOnly(e, QString());
            row->addWidget(e, e == c ? 1 : 0);
        }
        return w;
    };
    int r = 0;
    // The grid has two label and control pairs per row. A call without a column fills the left
    // pair and stays on the row; a call with 2 fills the right pair and moves on. The first two
    // calls put the code at row 0, columns 0 and 1, and the GLN at row 0, columns 2 and 3, after
    // which r is 1. Calls must therefore come in left and right pairs, or the next left pair lands
    // on top of the last one.
    auto row = [&](QLabel* l, QWidget* w, int column = 0) {
        // A longer caption of another language wraps instead of being cut on a narrow screen.
        l->setWordWrap(true);
        g->addWidget(l, r, column);
        g->addWidget(w, r, column + 1);
        if (column == 2)
            ++r;
    };
    row(lblUgyfelKod, EditKod);
    row(label("lblGLN", "GLN:", p), EditGLN, 2);
    row(lblUgyfelNev, CegnevEdit);
    row(lblUgyfelOrszagISO, OrszagISOEdit, 2);
    row(lblUgyfelIrSzam, IrszamEdit);
    row(lblUgyfelVaros, VarosEdit, 2);
    row(lblUgyfelUtca, UtcaEdit);
    row(lblUgyfelOrszag, OrszagEdit, 2);
    row(lblUgyfelKozpontiTel,
        parts(TelefonOrszagEdit, TelefonKorzetEdit, TelefonSzamEdit, TelefonMellekEdit));
    row(lblUgyfelKozpontiFax, parts(FaxOrszagEdit, FaxKorzetEdit, FaxSzamEdit, FaxMellekEdit), 2);
    row(label("lblTelefon", "Telefon:", p), TelefonEdit);
    row(label("lblFax", "Fax:", p), FaxEdit, 2);
    row(lblUgyfelWebhely, WebEdit);
    row(lblUgyfelKozpontiEmail, EmailEdit, 2);
    row(lblUgyfelTevKor, TevKorCombo);
    row(lblUgyfelCegforma, CegFormaCombo, 2);
    row(lblUgyfelKapcsolatForras, ForrasCombo);
    row(lblUgyfelElegedettseg, ElegedettsegCombo, 2);
    auto* clerk = new QWidget(p);
    auto* clerkRow = new QHBoxLayout(clerk);
    clerkRow->setContentsMargins(0, 0, 0, 0);
    clerkRow->addWidget(UgyintezoCombo, 1);
    row(lblUgyfelAlapertKapcs, clerk);
    auto* contact = new QWidget(p);
    auto* contactRow = new QHBoxLayout(contact);
    contactRow->setContentsMargins(0, 0, 0, 0);
    contactRow->addWidget(DBEdit1, 1);
    contactRow->addWidget(btnUjUgyintezo);
    row(label("lblUgyintezo", "Ügyintéző:", p), contact, 2);
    row(lblUgyfelCsoport1, RxDBLookupCombo1);
    row(lblUgyfelCsoport2, RxDBLookupCombo2, 2);
    row(lblUgyfelCsoport3, RxDBLookupCombo3);
    row(label("lblBeiktatas", "Felvitel dátuma:", p), BeiktatasPicker, 2);
    row(label("lblUtolsoVasarlas", "Utolsó vásárlás:", p), LabelUtolsoVasarlas);
    row(label("lblUtolsoModositas", "Utolsó módosítás:", p), Labelutolsomodositas, 2);
    // The last pair was a right one, so r already stands on a free row; the check box and the two
    // jump controls are placed by hand from there.
    g->addWidget(HirlevelCB, r, 1);
    ++r;
    g->addWidget(UgrasTovabbiUgyintezok, r, 1, Qt::AlignLeft);
    g->addWidget(btnUgrasTovabbiCim, r, 3);
    g->setRowStretch(r + 1, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // The check of the mandatory data finds each item's label and control by its number + 100.
    QWidget* const tagged[][2] = {{lblUgyfelKod, EditKod},
                                  {lblUgyfelNev, CegnevEdit},
                                  {lblUgyfelIrSzam, IrszamEdit},
                                  {lblUgyfelVaros, VarosEdit},
                                  {lblUgyfelUtca, UtcaEdit},
                                  {lblUgyfelOrszag, OrszagEdit},
                                  {lblUgyfelOrszagISO, OrszagISOEdit},
                                  {lblUgyfelWebhely, WebEdit},
                                  {lblUgyfelKozpontiTel, TelefonEdit},
                                  {lblUgyfelKozpontiFax, FaxEdit},
                                  {lblUgyfelKozpontiEmail, EmailEdit},
                                  {lblUgyfelTevKor, TevKorCombo},
                                  {lblUgyfelCegforma, CegFormaCombo}};
    // Label and control get the same number, counted from 101: the code has 101, the name 102 and
    // so on to 113 for the company form. The position in the table is therefore the key, and
    // inserting a pair in the middle would renumber all that follow. These numbers overlap the
    // grids' tags without harm, because the layout methods look at DataGrid objects alone.
    for (int i = 0; i < int(std::size(tagged)); ++i)
        for (QWidget* w : tagged[i])
            w->setProperty("tag", i + 101);
    const std::pair<QWidget*, QWidget*> later[] = {
        {lblUgyfelAlapertKapcs, UgyintezoCombo}, {lblUgyfelElegedettseg, ElegedettsegCombo},
        {lblUgyfelKapcsolatForras, ForrasCombo}, {lblUgyfelCsoport1, RxDBLookupCombo1},
        {lblUgyfelCsoport2, RxDBLookupCombo2},   {lblUgyfelCsoport3, RxDBLookupCombo3}};
    // The second group starts at 117 and not at 114, so it cannot simply be appended to the table
    // above. It runs from the default clerk at 117 to the third customer group at 122.
    int tag = 117;
    for (const auto& [l, w] : later) {
        l->setProperty("tag", tag);
        w->setProperty("tag", tag);
        ++tag;
    }

    // Pairs each edit with its column in MemoUgyfel. The whole phone and fax texts, TELEFON and
    // FAX, are columns of their own beside the four parts of each number.
    const std::pair<QLineEdit*, const char*> texts[] = {{EditKod, "UGYFELTERMEKKOD"},
                                                        {CegnevEdit, "NEV"},
                                                        {EditGLN, "GLN"},
                                                        {IrszamEdit, "IRSZAM"},
                                                        {VarosEdit, "VAROS"},
                                                        {UtcaEdit, "UTCA"},
                                                        {OrszagEdit, "ORSZAG"},
                                                        {OrszagISOEdit, "ISOKOD"},
                                                        {TelefonEdit, "TELEFON"},
                                                        {FaxEdit, "FAX"},
                                                        {TelefonOrszagEdit, "TELEFON_ORSZAG"},
                                                        {TelefonKorzetEdit, "TELEFON_KORZET"},
                                                        {TelefonSzamEdit, "TELEFON_SZAM"},
                                                        {TelefonMellekEdit, "TELEFON_MELLEK"},
                                                        {FaxOrszagEdit, "FAX_ORSZAG"},
                                                        {FaxKorzetEdit, "FAX_KORZET"},
                                                        {FaxSzamEdit, "FAX_SZAM"},
                                                        {FaxMellekEdit, "FAX_MELLEK"},
                                                        {WebEdit, "WEB"},
                                                        {EmailEdit, "EMAIL"},
                                                        {DBEdit1, "UGYINTEZO"}};
    for (const auto& [e, f] : texts)
        m_binder->bind(e, QString::fromLatin1(f));
    m_binder->bind(HirlevelCB, QStringLiteral("HIRLEVEL"));
    m_binder->bind(RxDBLookupCombo1, QStringLiteral("UCSOP1"), true);
    m_binder->bind(RxDBLookupCombo2, QStringLiteral("UCSOP2"), true);
    m_binder->bind(RxDBLookupCombo3, QStringLiteral("UCSOP3"), true);
    m_binder->bind(ForrasCombo, QStringLiteral("FORRAS"), true);
    m_binder->bind(TevKorCombo, QStringLiteral("TEVEKENYSEGIKOR"), true);
    m_binder->bind(CegFormaCombo, QStringLiteral("CEGFORMA"), true);
    m_binder->bind(ElegedettsegCombo, QStringLiteral("ELEGEDETTSEG"), true);
    m_binder->bind(UgyintezoCombo, QStringLiteral("ALAP_KAPCSOLATTARTO"), true);
    m_binder->bind(BeiktatasPicker, QStringLiteral("FELVITELDATUMA"));
    // The contact's name is chosen through the contact dialog, never typed.
    DBEdit1->setReadOnly(true);
    // What the filter does differs by control: postal code, city, country and date are handled
    // when they lose the focus, the contact name and the three group boxes when a key is pressed.
    // The casts give the list a single element type.
    for (QWidget* w : {static_cast<QWidget*>(IrszamEdit), static_cast<QWidget*>(VarosEdit),
                       static_cast<QWidget*>(OrszagEdit), static_cast<QWidget*>(BeiktatasPicker),
                       static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(RxDBLookupCombo1),
                       static_cast<QWidget*>(RxDBLookupCombo2), static_cast<QWidget*>(RxDBLookupCombo3)})
        w->installEventFilter(this);
    // Installed on the parts of the phone and fax numbers for Ctrl+C, which copies the number as
    // one text and not just the part with the focus.
    for (QLineEdit* e : {TelefonOrszagEdit, TelefonKorzetEdit, TelefonSzamEdit, TelefonMellekEdit,
                         FaxOrszagEdit, FaxKorzetEdit, FaxSzamEdit, FaxMellekEdit})
        e->installEventFilter(this);
    connect(btnUjUgyintezo, &QPushButton::clicked, this, [this] { NewKapcstartClick(true); });
    connect(UgrasTovabbiUgyintezok, &QPushButton::clicked, this, [this] { ShowPage(TSUgyintezokTS); });
}

// The contacts shown are the rows of the shared data module, not a copy owned by the form. The
// four entries must be in the order New, Modify, Delete, Restore, which workingListPage relies on
// for captions and double click.
void Tcrm_ugyfelszerk::buildContactsPage() {
    dbgKapcsolattartok = workingListPage(
        TSUgyintezokTS, "dbgKapcsolattartok", 104, &TCRM_CEGESDM::Instance().DSMemoKapcsolattarto, this,
        {{{btnUjKapcstart, "btnUjKapcstart", [this] { NewKapcstartClick(false); }},
          {btnModositKapcstart, "btnModositKapcstart", [this] { dbgKapcsolattartokDblClick(); }},
          {DelTorzsItemButton, "DelTorzsItemButton", [this] { DelTorzsItemButtonClick(); }},
          {fcShapeBtn19, "fcShapeBtn19", [this] { fcShapeBtn19Click(); }}}});
    connect(dbgKapcsolattartok, &DataGrid::titleButtonClick, this,
            [this](const QString& field) { TCRM_CEGESDM::Instance().MemoKapcsolattarto.setSort(field); });
    dbgKapcsolattartok->onKeyPress = [this](QKeyEvent* e) {
        // The typed character is compared and not the key code, so the minus of the main keyboard
        // and that of the numeric pad both start a new contact. Other keys return false and keep
        // their usual effect in the grid.
        if (e->text() == QLatin1String("-")) {
            NewKapcstartClick(false);
            return true;
        }
        return false;
    };
}

// Built like the contacts page, on the address rows of the shared data module. The tag 107 is
// above the limit of the layout methods, so the widths of this grid are remembered.
void Tcrm_ugyfelszerk::buildAddressesPage() {
    dbgTovabbiCimek = workingListPage(
        TSTovabbiCimekTS, "dbgTovabbiCimek", 107, &TCRM_CEGESDM::Instance().DSMemoUgyfel3, this,
        {{{btnUjTovabbiCim, "btnUjTovabbiCim", [this] { btnUjTovabbiCimClick(); }},
          {btnModositTovabbiCim, "btnModositTovabbiCim", [this] { dbgTovabbiCimekDblClick(); }},
          {btnTorolTovabbiCim, "btnTorolTovabbiCim", [this] { btnTorolTovabbiCimClick(); }},
          {btnVisszaallitTovabbiCim, "btnVisszaallitTovabbiCim",
           [this] { btnVisszaallitTovabbiCimClick(); }}}});
}

void Tcrm_ugyfelszerk::buildPaymentPage() {
    QWidget* p = TSFizetesiAdatokTS;
    auto* g = new QGridLayout(p);
    wwDBLookupCombo5 = combo("wwDBLookupCombo5", p);
    wwDBEdit13 = edit("wwDBEdit13", 3, p);
    AcceptOnly(wwDBEdit13, QString());
    wwDBEdit14 = edit("wwDBEdit14", 6, p);
    // Besides the characters AcceptOnly lets through by itself, a comma, a point and a minus are
    // allowed here, so a percentage can be typed with either decimal sign and can be negative. The
    // due days above get no such extras.
    AcceptOnly(wwDBEdit14, QStringLiteral(",.-"));
    KFizetesiModCb =
        NewCheckBox(QStringLiteral("KFizetesiModCb"), QStringLiteral("Kötelező fizetési mód"), p);
    wwDBEdit11 = edit("wwDBEdit11", 13, p);
    wwEuAdoszam = edit("wwEuAdoszam", 20, p);
    CbBizonylatokon =
        NewCheckBox(QStringLiteral("CbBizonylatokon"), QStringLiteral("Számlán megjelenítésre kerül"), p);
    wwDBEdit15 = edit("wwDBEdit15", 30, p);
    HasznalandoArCombo = combo("HasznalandoArCombo", p);
    HasznalandoArCombo2 = combo("HasznalandoArCombo2", p);
    int r = 0;
    // The label uses r before the control's line raises it, so both land on the same row. The
    // check boxes have no label and are placed directly in column 1, raising r themselves.
    auto row = [&](const char* name, const char* caption, QWidget* w) {
        g->addWidget(label(name, caption, p), r, 0);
        g->addWidget(w, r++, 1);
    };
    row("lblFizetesiMod", "Fizetési mód:", wwDBLookupCombo5);
    g->addWidget(KFizetesiModCb, r++, 1);
    row("lblEsedekesseg", "Fizetési határidő (nap):", wwDBEdit13);
    row("lblArengedmeny", "Engedmény / felár (%):", wwDBEdit14);
    row("lblElsodlegesAr", "Elsődleges ár:", HasznalandoArCombo);
    row("lblMasodlagosAr", "Másodlagos ár:", HasznalandoArCombo2);
    row("lblAdoszam", "Adószám:", wwDBEdit11);
    row("lblEuAdoszam", "EU adószám:", wwEuAdoszam);
    g->addWidget(CbBizonylatokon, r++, 1);
    row("lblBankszamla", "Bankszámla:", wwDBEdit15);
    g->setRowStretch(r, 1);
    g->setColumnStretch(1, 1);
    // The discount edit and the two price boxes are left out of these bindings. The discount goes
    // through SetDiscountPercent when the edit loses the focus, the price boxes store their index
    // in the model, and showPriceKinds brings all three back to the screen.
    m_binder->bind(wwDBLookupCombo5, QStringLiteral("FIZETESIMOD"));
    m_binder->bind(wwDBEdit13, QStringLiteral("FIZETESESEDEKESSEG"));
    m_binder->bind(KFizetesiModCb, QStringLiteral("KFIZETESIMOD"));
    m_binder->bind(wwDBEdit11, QStringLiteral("ADOSZAM"));
    m_binder->bind(wwEuAdoszam, QStringLiteral("EUADOSZAM"));
    m_binder->bind(CbBizonylatokon, QStringLiteral("EUNYOMTATHAT"));
    m_binder->bind(wwDBEdit15, QStringLiteral("BANKSZAMLA"));
    // activated is sent when the user picks an item, not when code sets the index. Showing a
    // customer's stored payment mode therefore does not run PaymentModeChosen; with
    // currentIndexChanged it would.
    connect(wwDBLookupCombo5, &QComboBox::activated, this, [this] { wwDBLookupCombo5Change(); });
    connect(HasznalandoArCombo, &QComboBox::activated, this,
            [this](int i) { m_model->PrimaryPriceIndex = i; });
    connect(HasznalandoArCombo2, &QComboBox::activated, this,
            [this](int i) { m_model->SecondaryPriceIndex = i; });
    for (QLineEdit* e : {wwDBEdit13, wwDBEdit14})
        e->installEventFilter(this);
}

void Tcrm_ugyfelszerk::buildDiscountsPage() {
    // The tag is 0, so SaveGridLayouts and LoadGridLayouts pass over this grid and it always
    // starts with the columns from setGridTitles.
    dbgEgyediEngedmeny = workingListPage(
        TSEgyediEngedmenyekTS, "dbgEgyediEngedmeny", 0, &TCRM_CEGESDM::Instance().DSMemoEgyediEngedmenyek,
        this,
        {{{btnUjEgyediEng, "btnUjEgyediEng", [this] { btnUjEgyediEngClick(); }},
          {btnModositEgyediEng, "btnModositEgyediEng", [this] { btnModositEgyediEngClick(); }},
          {btnTorolEgyediEng, "btnTorolEgyediEng", [this] { btnTorolEgyediEngClick(); }},
          {btnVisszaallitEgyediEng, "btnVisszaallitEgyediEng", [this] { btnVisszaallitEgyediEngClick(); }}}});
    connect(dbgEgyediEngedmeny, &DataGrid::titleButtonClick, this, [](const QString& field) {
        // The shown names are computed and do not sort.
        if (field.compare(QLatin1String("Termeknev"), Qt::CaseInsensitive) != 0 &&
            field.compare(QLatin1String("CSOPORTNEV"), Qt::CaseInsensitive) != 0 &&
            field.compare(QLatin1String("ALCSOPORT"), Qt::CaseInsensitive) != 0)
            TCRM_CEGESDM::Instance().MemoEgyediEngedmenyek.setSort(field);
    });
}

void Tcrm_ugyfelszerk::buildIntegrationPage() {
    QWidget* p = TSIntegracioTS;
    auto* g = new QGridLayout(p);
    RxDBLookupCombo5 = combo("RxDBLookupCombo5", p);
    RxDBLookupCombo6 = combo("RxDBLookupCombo6", p);
    // Left empty here; UpdateClassificationLabel writes the domestic or foreign text into it
    // whenever the country has been judged again.
    lbINTM_Besorolas = label("lbINTM_Besorolas", "", p);
    DeclareTextKind(lbINTM_Besorolas, TextKind::None);
    btnINTM_FokszamBetolt = button("btnINTM_FokszamBetolt", "Alap&helyzet", p);
    btnFokUgyfelParTorlese = button("btnFokUgyfelParTorlese", "Ügyfél párosítás törlése", p);
    g->addWidget(label("lblBesorolas", "Besorolás:", p), 0, 0);
    g->addWidget(lbINTM_Besorolas, 0, 1);
    g->addWidget(label("lblVevoiSzamla", "Vevői számlaszám:", p), 1, 0);
    g->addWidget(RxDBLookupCombo5, 1, 1);
    g->addWidget(label("lblSzallitoiSzamla", "Szállítói számlaszám:", p), 2, 0);
    g->addWidget(RxDBLookupCombo6, 2, 1);
    g->addLayout(ButtonRow({btnINTM_FokszamBetolt, btnFokUgyfelParTorlese}), 3, 1);
    g->setRowStretch(4, 1);
    g->setColumnStretch(1, 1);
    m_binder->bind(RxDBLookupCombo5, QStringLiteral("FOKSZAMVEVO"));
    m_binder->bind(RxDBLookupCombo6, QStringLiteral("FOKSZAMSZALLITO"));
    // The filter gives Backspace in these two boxes a meaning of its own: it returns to the first
    // entry of the account list.
    for (QComboBox* c : {RxDBLookupCombo5, RxDBLookupCombo6})
        c->installEventFilter(this);
    connect(btnINTM_FokszamBetolt, &QPushButton::clicked, this, [this] { btnINTM_FokszamBetoltClick(); });
    connect(btnFokUgyfelParTorlese, &QPushButton::clicked, this, [this] { btnFokUgyfelParTorleseClick(); });
}

void Tcrm_ugyfelszerk::buildNotesPage() {
    memMegjegyzesek = new QPlainTextEdit(TSMegjegyzesekTS);
    memMegjegyzesek->setObjectName(QStringLiteral("memMegjegyzesek"));
    (new QVBoxLayout(TSMegjegyzesekTS))->addWidget(memMegjegyzesek);
    m_binder->bind(memMegjegyzesek, QStringLiteral("MEGJEGYZES"));
}

void Tcrm_ugyfelszerk::buildDocumentsPage() {
    QWidget* p = TSEsemenyekTS;
    auto* l = new QVBoxLayout(p);
    BizonylatCombo = combo("BizonylatCombo", p);
    // The box keeps a width for about 15 characters however long the document type names are, so a
    // long name in some language cannot squeeze the date group out of the filter row.
    BizonylatCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    BizonylatCombo->setMinimumContentsLength(15);
    SetHint(BizonylatCombo, QStringLiteral("Válassza ki, hogy milyen bizonylatra szeretne szűrni!"));
    QGroupBox* dates = NewGroupBox(QStringLiteral("gbKelte"), QStringLiteral("Bizonylat ke&lte:"), p);
    KeltetolPicker =
        NewDateEdit(QStringLiteral("KeltetolPicker"), dates, QDate(1980, 1, 1), QDate(2079, 6, 6));
    KelteigPicker = NewDateEdit(QStringLiteral("KelteigPicker"), dates, QDate(1980, 1, 1), QDate(2079, 6, 6));
    SpeedButton1 = button("SpeedButton1", "...", dates);
    DeclareTextKind(SpeedButton1, TextKind::None);
    // A small button beside the dates, so that the group keeps room for its title and both dates.
    SpeedButton1->setMaximumWidth(SpeedButton1->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 20);
    auto* dateRow = new QHBoxLayout(dates);
    dateRow->addWidget(KeltetolPicker);
    dateRow->addWidget(label("lblTol", "-tól", dates));
    dateRow->addWidget(KelteigPicker);
    dateRow->addWidget(label("lblIg", "-ig", dates));
    dateRow->addWidget(SpeedButton1);
    // The small button works on both pickers, so it can be attached only after they exist.
    AttachPeriodButton(SpeedButton1, KeltetolPicker, KelteigPicker);
    SzuresButton = button("SzuresButton", "&Szűrés", p);
    auto* filter = new QHBoxLayout;
    filter->addWidget(NewFieldLabel(QStringLiteral("lblBizonylatCombo"), QStringLiteral("Bizonylatt&ípus:"),
                                    BizonylatCombo));
    filter->addWidget(BizonylatCombo, 1);
    filter->addWidget(dates);
    filter->addWidget(SzuresButton);
    l->addLayout(filter);
    dbgEsemenyek = grid("dbgEsemenyek", 101, &TCRM_CEGESDM::Instance().DSMemoEsemenyek, p);
    dbgEsemenyek->setContextMenuPolicy(Qt::CustomContextMenu);
    l->addWidget(dbgEsemenyek, 1);
    lblEsemenyekOsszesen = label("lblEsemenyekOsszesen", "", p);
    DeclareTextKind(lblEsemenyekOsszesen, TextKind::None);
    lblEsemenyekOsszesen->setAutoFillBackground(true);
    lblEsemenyekOsszesen->setMinimumHeight(20);
    l->addWidget(lblEsemenyekOsszesen);
    // The style captures the form and reads m_colors each time a row is drawn, so a later change
    // of the colours takes effect at the next repaint without setting the style again.
    dbgEsemenyek->gridModel()->setRowStyle(
        [this](const DataSet& ds, int row) { return CustomerDocuments::RowColorsOf(ds, row, m_colors); });
    dbgEsemenyek->gridModel()->setAlternateColor(WindowsColor(kAlternateRow));
    connect(SzuresButton, &QPushButton::clicked, this, [this] { SzuresButtonClick(); });
    // Choosing a type filters at once. Setting the index from code does not send activated, so
    // preparing the box does not start a query.
    connect(BizonylatCombo, &QComboBox::activated, this, [this] { SzuresButtonClick(); });
    // A new end date filters at once, but not while the window is hidden, so that setting up the
    // dates before showing does not query for each change. A new start date is picked up by the
    // next filtering, whichever control starts it.
    connect(KelteigPicker, &QDateEdit::dateChanged, this, [this] {
        if (isVisible())
            SzuresButtonClick();
    });
    connect(dbgEsemenyek, &QAbstractItemView::doubleClicked, this, [this] { dbgEsemenyekDblClick(); });
    connect(dbgEsemenyek, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(dbgEsemenyek->viewport()->mapToGlobal(at)); });
    // Enter opens the current document. The key has to be used up here: OK is the default button
    // on this page, and an Enter that reached the dialog would press it.
    dbgEsemenyek->onKeyPress = [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            dbgEsemenyekDblClick();
            return true;
        }
        return false;
    };
    connect(dbgEsemenyek, &DataGrid::titleButtonClick, this, [](const QString& field) {
        // Column names come in mixed case, such as CalcMegjegyzes, so they are upper-cased before
        // the comparisons. That column is computed and does not sort, hence the early return.
        const QString f = field.toUpper();
        MemDataSet& rows = TCRM_CEGESDM::Instance().MemoEsemenyek;
        if (f == QLatin1String("CALCMEGJEGYZES"))
            return;
        // These two columns show a text, but the sort goes by the column whose name lacks the last
        // two letters: "RESZLEGSZAMLU" has 13 characters, left(11) gives "RESZLEGSZAM".
        if (f == QLatin1String("RESZLEGSZAMLU") || f == QLatin1String("MUNKASZAMLU"))
            rows.setSort(f.left(f.size() - 2));
        else if (QStringList{QStringLiteral("NETTO"), QStringLiteral("BRUTTO"), QStringLiteral("AFAERTEK"),
                             QStringLiteral("VALUTANETTO"), QStringLiteral("VALUTABRUTTO"),
                             QStringLiteral("VALUTAAFAERTEK"), QStringLiteral("ARFOLYAM")}
                     .contains(f))
            rows.setSort(f + QStringLiteral(" DESC"));
        else
            rows.setSort(f);
    });
}

void Tcrm_ugyfelszerk::buildInquiriesPage() {
    QWidget* p = TSMegkeresesekTS;
    auto* l = new QVBoxLayout(p);
    MegkeresesRendezettsegCombo = combo("MegkeresesRendezettsegCombo", p);
    SetHint(MegkeresesRendezettsegCombo, QStringLiteral("Lista rendezettsége"));
    auto* top = new QHBoxLayout;
    top->addWidget(NewFieldLabel(QStringLiteral("lblRendezettseg"), QStringLiteral("&Rendezettség:"),
                                 MegkeresesRendezettsegCombo));
    top->addWidget(MegkeresesRendezettsegCombo, 1);
    l->addLayout(top);
    // The grid shows the query held inside m_inquiries directly. The objects are joined once here;
    // RefreshInquiries later brings new rows without touching this link.
    dsMegkereses = new DataSource(QStringLiteral("dsMegkereses"), this);
    dsMegkereses->setDataSet(&m_inquiries.qryMegkereses);
    dbgMegkereses = grid("dbgMegkereses", 102, dsMegkereses, p);
    dbgMegkereses->setContextMenuPolicy(Qt::CustomContextMenu);
    markDeletedRows(dbgMegkereses);
    btnUjMegkereses = button("btnUjMegkereses", "Ú&j", p);
    btnModositMegkereses = button("btnModositMegkereses", "Mó&dosít", p);
    btnTorolMegkereses = button("btnTorolMegkereses", "&Töröl", p);
    SetHint(btnUjMegkereses, QStringLiteral("Új megkeresés létrehozása"));
    SetHint(btnModositMegkereses, QStringLiteral("Kijelölt megkeresés módosítása"));
    SetHint(btnTorolMegkereses, QStringLiteral("Kijelölt megkeresés törlése"));
    l->addWidget(dbgMegkereses, 1);
    l->addLayout(ButtonRow({btnUjMegkereses, btnModositMegkereses, btnTorolMegkereses}));
    connect(btnUjMegkereses, &QPushButton::clicked, this, [this] { NewInquiry(); });
    connect(btnModositMegkereses, &QPushButton::clicked, this, [this] { dbgMegkeresesDblClick(); });
    connect(dbgMegkereses, &QAbstractItemView::doubleClicked, this, [this] { dbgMegkeresesDblClick(); });
    connect(btnTorolMegkereses, &QPushButton::clicked, this, [this] { btnTorolMegkeresesClick(); });
    connect(MegkeresesRendezettsegCombo, &QComboBox::activated, this, [this] { RefreshInquiries(); });
    connect(dbgMegkereses, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        menPopMegkereses->popup(dbgMegkereses->viewport()->mapToGlobal(at));
    });
    connect(dbgMegkereses, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        // With nothing selected the index is -1. QList::value then returns the given default
        // instead of failing, so the click is judged as if the list were sorted by KOD descending.
        const int current = MegkeresesRendezettsegCombo->currentIndex();
        const InquirySortChoice now = m_sortChoices.value(
            current, InquirySortChoice{QString(), QStringLiteral("KOD"), QStringLiteral("DESC")});
        MegkeresesRendezettsegCombo->setCurrentIndex(
            CustomerInquiries::ChoiceAfterTitleClick(m_sortChoices, now, field));
        // Needed although the box has a refresh of its own: that one hangs on activated, which
        // setCurrentIndex in the line before does not send.
        RefreshInquiries();
    });
    // The remark of the inquiry under the mouse is its hint.
    dbgMegkereses->viewport()->setMouseTracking(true);
    // Mouse moves over a scrolling view go to its viewport, so the filter must sit there, and
    // eventFilter compares with the viewport too. Tracking is needed to get moves while no mouse
    // button is held down.
    dbgMegkereses->viewport()->installEventFilter(this);
}

void Tcrm_ugyfelszerk::buildContractsPage() {
    QWidget* p = TSSzerzodesekTS;
    auto* l = new QVBoxLayout(p);
    // Like the inquiries, the contracts grid reads the query inside m_contracts directly, so the
    // grid and the actions on the current contract share one current record.
    dsSzerzodes = new DataSource(QStringLiteral("dsSzerzodes"), this);
    dsSzerzodes->setDataSet(&m_contracts.qrySzerzFejlec);
    dbgSzerzodes = grid("dbgSzerzodes", 103, dsSzerzodes, p);
    dbgSzerzodes->setContextMenuPolicy(Qt::CustomContextMenu);
    dbgSzerzodes->setMinimumWidth(640);
    dbgSzerzodes->gridModel()->setAlternateColor(WindowsColor(kAlternateRow));
    btnUjSzerzodes = button("btnUjSzerzodes", "Ú&j", p);
    btnModositSzerzodes = button("btnModositSzerzodes", "Mó&dosít", p);
    btnTorolSzerzodes = button("btnTorolSzerzodes", "&Töröl", p);
    SetHint(btnUjSzerzodes, QStringLiteral("Új szerződés létrehozása"));
    SetHint(btnModositSzerzodes, QStringLiteral("Kijelölt szerződés módosítása"));
    SetHint(btnTorolSzerzodes, QStringLiteral("Kijelölt szerződés törlése"));
    l->addWidget(dbgSzerzodes, 1);
    // The total of the listed contracts in the grid's footer, under their value.
    lblSzerzodesOsszesen =
        AddGridFooter(l, dbgSzerzodes, {{"ERTEK", "lblSzerzodesOsszesen"}}, &SzerzodesFooter).value(0);
    DeclareTextKind(lblSzerzodesOsszesen, TextKind::None);
    l->addLayout(ButtonRow({btnUjSzerzodes, btnModositSzerzodes, btnTorolSzerzodes}));
    connect(btnUjSzerzodes, &QPushButton::clicked, this, [this] { NewContract(); });
    connect(btnModositSzerzodes, &QPushButton::clicked, this, [this] { dbgSzerzodesDblClick(); });
    connect(dbgSzerzodes, &QAbstractItemView::doubleClicked, this, [this] { dbgSzerzodesDblClick(); });
    connect(btnTorolSzerzodes, &QPushButton::clicked, this, [this] { btnTorolSzerzodesClick(); });
    connect(dbgSzerzodes, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(dbgSzerzodes->viewport()->mapToGlobal(at)); });
    // Over the current contract the hint names its products.
    ConnectCurrentRowHint(dbgSzerzodes, [this] { return m_contracts.ProductsHint(); });
}

void Tcrm_ugyfelszerk::buildRelationsPage() {
    QWidget* p = TSKapcsCegekTS;
    auto* l = new QVBoxLayout(p);
    dsKapcsCegek = new DataSource(QStringLiteral("dsKapcsCegek"), this);
    dsKapcsCegek->setDataSet(&m_model->memKapcsCegek);
    dbgKapcsCegek = grid("dbgKapcsCegek", 105, dsKapcsCegek, p);
    markDeletedRows(dbgKapcsCegek);
    btnUjUgyfelKapcs = button("btnUjUgyfelKapcs", "Új", p);
    btnModUgyfelKapcs = button("btnModUgyfelKapcs", "Mó&dosít", p);
    btnTorolUgyfelKapcs = button("btnTorolUgyfelKapcs", "Töröl", p);
    btnVisszaallitUgyfelKapcs = button("btnVisszaallitUgyfelKapcs", "Vi&sszaállít", p);
    SetHint(btnUjUgyfelKapcs, QStringLiteral("Új kapcsolat"));
    SetHint(btnModUgyfelKapcs, QStringLiteral("Kijelölt kapcsolat szerkesztése"));
    SetHint(btnTorolUgyfelKapcs, QStringLiteral("Kijelölt kapcsolat törlése"));
    SetHint(btnVisszaallitUgyfelKapcs, QStringLiteral("Törlés megszűntetése"));
    // No row has been selected yet; UpdateRelationButtons takes over as soon as the list moves to
    // a record.
    btnVisszaallitUgyfelKapcs->setEnabled(false);
    l->addWidget(dbgKapcsCegek, 1);
    l->addLayout(
        ButtonRow({btnUjUgyfelKapcs, btnModUgyfelKapcs, btnTorolUgyfelKapcs, btnVisszaallitUgyfelKapcs}));
    connect(btnUjUgyfelKapcs, &QPushButton::clicked, this, [this] { EditRelation(true); });
    connect(btnModUgyfelKapcs, &QPushButton::clicked, this, [this] { EditRelation(false); });
    connect(dbgKapcsCegek, &QAbstractItemView::doubleClicked, this,
            [this] { EditRelation(m_model->memKapcsCegek.isEmpty()); });
    // Delete and Restore call the same method without an argument, so that method has to tell from
    // the row itself which of the two is wanted.
    connect(btnTorolUgyfelKapcs, &QPushButton::clicked, this, [this] { btnTorolUgyfelKapcsClick(); });
    connect(btnVisszaallitUgyfelKapcs, &QPushButton::clicked, this, [this] { btnTorolUgyfelKapcsClick(); });
    connect(&m_model->memKapcsCegek, &DataSet::afterScroll, this, [this] { UpdateRelationButtons(); });
    // These lists belong to the shared data module and may outlive the form. Passing the form as
    // context ends the connections with it. The contacts, addresses and discounts pages are built
    // before this one, so their buttons exist when a move in a list first calls updateListButtons.
    for (DataSet* ds : {static_cast<DataSet*>(&TCRM_CEGESDM::Instance().MemoKapcsolattarto),
                        static_cast<DataSet*>(&TCRM_CEGESDM::Instance().MemoUgyfel3),
                        static_cast<DataSet*>(&TCRM_CEGESDM::Instance().MemoEgyediEngedmenyek)})
        connect(ds, &DataSet::afterScroll, this, [this] { updateListButtons(); });
}

// ---------------------------------------------------------------------------------------------
// Showing, lookups and texts

int Tcrm_ugyfelszerk::Run() {
    return modalRunner().runModal(*this);
}

// FormShow runs at each showing and not once per object, so whatever it fills must first be
// emptied. The lookup and price methods below do so with clear().
void Tcrm_ugyfelszerk::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// HasRight is a callable that may be unset. Without it the answer is no, so a page that depends on
// a right stays hidden rather than being shown by default.
bool Tcrm_ugyfelszerk::hasRight(const char* right) const {
    return Session().HasRight && Session().HasRight(QString::fromLatin1(right));
}

// Returns null when no page has this name, which callers must check. The search goes through all
// descendants, so no control inside a page may carry a page's name.
QWidget* Tcrm_ugyfelszerk::page(const QString& name) const {
    return PageCtrl->findChild<QWidget*>(name);
}

// Refills the choice lists in the current language and for the current customer. It depends on
// IsNewCustomer, so the model must know the customer first. Refilling loses what was selected in a
// box, so the customer's stored values have to be shown after this call, not before it.
void Tcrm_ugyfelszerk::fillLookups() {
    DbConnection& db = TCegesDM::Instance().ADOConnection1;
    TCRM_CEGESDM& dm = TCRM_CEGESDM::Instance();
    const QString name = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"));
    auto fill = [&](QComboBox* c, SqlDataSet& list, const QString& shown, const QString& extra = {}) {
        // Clearing and filling changes the current index several times. With the signals blocked,
        // these changes are not announced as though someone had chosen another value for the
        // customer.
        const QSignalBlocker block(c);
        c->clear();
        // Closing before opening makes the list read its rows again, so entries changed since the
        // last showing appear.
        list.close();
        list.open();
        // When the list has no column for the current language, the plain MEGNEVEZES column is
        // shown. If that were missing too, f is null and the items have empty texts but still
        // carry their codes.
        const Field* f =
            list.findField(shown) ? list.findField(shown) : list.findField(QStringLiteral("MEGNEVEZES"));
        const Field* second = extra.isEmpty() ? nullptr : list.findField(extra);
        QList<std::pair<QString, QVariant>> items;
        for (int r = 0; r < list.recordCount(); ++r) {
            QString text = f ? list.valueAt(r, *f).toString() : QString();
            // The extra column is appended in brackets when the row has a value in it: the name
            // "Kereskedelem" with the extra value "47" becomes "Kereskedelem (47)", and with an
            // empty value it stays as it is.
            if (second && !list.valueAt(r, *second).toString().isEmpty())
                text += QStringLiteral(" (") + list.valueAt(r, *second).toString() + QLatin1Char(')');
            items.append({text, list.valueAt(r, list.fieldByName(QStringLiteral("KOD")))});
        }
        for (const auto& [text, code] : items)
            c->addItem(text, code);
    };
    fill(ForrasCombo, dm.CRM_FORRAS, name);
    fill(CegFormaCombo, dm.CRM_CEGFORMA, name);
    fill(ElegedettsegCombo, dm.CRM_ELEGEDETTSEG, name);
    fill(TevKorCombo, dm.CRM_TEVEKENYSEGIKOROK, name, QStringLiteral("TEAOR"));
    // Sorted by the shown text after filling. Each item moves together with its code, so the order
    // on screen does not affect what is stored. The three lists above keep the order in which they
    // were read.
    TevKorCombo->model()->sort(0);
    {
        // The clerks: active ones first; a new customer is offered active clerks only.
        const QSignalBlocker block(UgyintezoCombo);
        UgyintezoCombo->clear();
        // An existing customer also gets the inactive clerks, after the active ones, because the
        // stored clerk may have become inactive and still needs an item to be shown.
        QSqlQuery q =
            db.exec(QStringLiteral("SELECT kod, nev FROM crm_ugyintezo %1 ORDER BY aktiv DESC, nev")
                        .arg(m_model->IsNewCustomer() ? QStringLiteral("WHERE aktiv = 1") : QString()));
        while (q.next())
            UgyintezoCombo->addItem(q.value(1).toString(), q.value(0).toInt());
    }
    QComboBox* groups[] = {RxDBLookupCombo1, RxDBLookupCombo2, RxDBLookupCombo3};
    QLabel* labels[] = {lblUgyfelCsoport1, lblUgyfelCsoport2, lblUgyfelCsoport3};
    // Levels count from 1 and the arrays from 0. Each box gets the groups of its own level, so a
    // group of level 2 can be chosen in the second box alone.
    for (int level = 1; level <= 3; ++level) {
        QComboBox* c = groups[level - 1];
        const QSignalBlocker block(c);
        c->clear();
        // nullif turns an empty translation into NULL and coalesce then falls back to megnevezes,
        // so an untranslated group still has a name. The column name is inserted with arg because
        // a bound parameter can stand for a value but not for an identifier; the level is bound.
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT kod, coalesce(nullif(%1, ''), megnevezes) FROM ucsop WHERE csoport = ? "
                           "ORDER BY kod")
                .arg(name),
            {level});
        while (q.next())
            c->addItem(q.value(1).toString(), q.value(0).toInt());
        labels[level - 1]->setText(CustomerGroupCaption(level) + QLatin1Char(':'));
    }
    {
        const QSignalBlocker block(wwDBLookupCombo5);
        wwDBLookupCombo5->clear();
        // The same fallback for payment modes: an empty text in the current language gives way to
        // szoveg1.
        QSqlQuery q =
            db.exec(QStringLiteral("SELECT kod, coalesce(nullif(%1, ''), szoveg1) FROM fizmod ORDER BY kod")
                        .arg(CurrentTextColumn()));
        while (q.next())
            wwDBLookupCombo5->addItem(q.value(1).toString(), q.value(0).toInt());
    }
    {
        // Both boxes are filled in one call, so both have to be blocked before it.
        const QSignalBlocker a(RxDBLookupCombo5), b(RxDBLookupCombo6);
        FillLedgerAccountCombos(db, {RxDBLookupCombo5, RxDBLookupCombo6});
    }
}

// Sets the designed columns of the grids with titles in the current language. It replaces whatever
// columns a grid had, so it must run before LoadGridLayouts, which takes its titles from these
// columns and then puts the user's widths on top.
void Tcrm_ugyfelszerk::setGridTitles() {
    struct Column {
        const char* field;
        int width;
        QString title;
    };
    // The width in the tables is a wish: ColumnWidthFor gets the title as well, so a translated
    // heading counts when the final width is worked out. That final width is what SaveGridLayouts
    // later stores.
    auto columns = [](DataGrid* g, const QList<Column>& list) {
        QList<GridColumn> out;
        for (const Column& c : list)
            out << GridColumn{QString::fromLatin1(c.field), ColumnWidthFor(c.width, c.title), c.title, true};
        g->setColumns(out);
    };
    const auto t = [this](const char* key) { return m_texts.text(key); };
    columns(dbgKapcsolattartok, {{"ALAPERTELMEZETT", 8, t("msgGDLAlapert")},
                                 {"TIPUS", 15, Msg::rvTipus.text()},
                                 {"NEV", 25, Msg::rvNev.text()},
                                 {"TELEFON", 15, t("msgGDLTelefon")},
                                 {"FAX", 15, t("msgGDLTeleFax")},
                                 {"MOBILTELEFON", 15, t("msgGDLMobilTelefon")},
                                 {"EMAIL", 20, t("msgGDLEmail")},
                                 {"SZULETESNAP", 12, t("msgGDLSzuletesnap")}});
    columns(dbgTovabbiCimek, {{"SORSZAM", 8, Msg::rvSorszam.text()},
                              {"Cimtipus", 15, t("msgGDLCimTipus")},
                              {"NEV1", 20, t("msgGDLNev1")},
                              {"NEV2", 20, t("msgGDLNev2")},
                              {"UGYINTEZO", 15, Msg::msgGDLUgyintezo.text()},
                              {"IRSZAM", 8, Msg::rsIrsz.text()},
                              {"VAROS", 15, Msg::rvVaros.text()},
                              {"UTCA", 20, Msg::rvUtca.text()},
                              {"ORSZAG", 12, Msg::msgGDLOrszag.text()}});
    columns(dbgEgyediEngedmeny, {{"IDOPONTTOL", 11, Msg::msgGDLKezdete.text()},
                                 {"IDOPONTIG", 11, Msg::msgGDLVege.text()},
                                 {"KEDVEZMENY", 10, Msg::msgGDLKedvezmeny.text()},
                                 {"Termeknev", 30, Msg::msgGDLTermeknev.text()},
                                 {"CSOPORTNEV", 15, t("msgKategoria")},
                                 {"ALCSOPORT", 20, Msg::msgGDLCsoport.text()}});
    columns(dbgKapcsCegek, {{"KAPCSUGYFEL", 40, t("msgGDLKapcsolat")},
                            {"KAPCSTIPUS", 40, t("msgGDLKapcsTipus")},
                            {"MEGJEGYZES", 50, Msg::rvMegjegyzes.text()}});
    // Most titles of the documents grid are the display labels of its fields, so the labels have
    // to be in the right language by now. fieldByName expects the field to exist; a renamed column
    // must be changed here as well.
    MemDataSet& e = TCRM_CEGESDM::Instance().MemoEsemenyek;
    QList<Column> documents = {
        {"BIZONYLATTIPUS", 20, e.fieldByName(QStringLiteral("BIZONYLATTIPUS")).displayLabel},
        {"AZONOSITO", 25, e.fieldByName(QStringLiteral("AZONOSITO")).displayLabel},
        {"KELT", 12, e.fieldByName(QStringLiteral("KELT")).displayLabel},
        {"NETTO", 15, e.fieldByName(QStringLiteral("NETTO")).displayLabel},
        {"BRUTTO", 15, e.fieldByName(QStringLiteral("BRUTTO")).displayLabel},
        {"AFAERTEK", 15, e.fieldByName(QStringLiteral("AFAERTEK")).displayLabel},
        {"ARFOLYAM", 10, t("msgGDLArfolyam")},
        {"VALUTANETTO", 15, e.fieldByName(QStringLiteral("VALUTANETTO")).displayLabel},
        {"VALUTABRUTTO", 15, e.fieldByName(QStringLiteral("VALUTABRUTTO")).displayLabel},
        {"VALUTAAFAERTEK", 15, e.fieldByName(QStringLiteral("VALUTAAFAERTEK")).displayLabel},
        {"CalcMegjegyzes", 40, e.fieldByName(QStringLiteral("CalcMegjegyzes")).displayLabel},
        {"RESZLEGSZAMLU", 25, e.fieldByName(QStringLiteral("RESZLEGSZAMLU")).displayLabel},
        {"MUNKASZAMLU", 25, e.fieldByName(QStringLiteral("MUNKASZAMLU")).displayLabel}};
    columns(dbgEsemenyek, documents);
    QList<Column> inquiries;
    const std::pair<const char*, int> shown[] = {
        {"KOD", 10},         {"STATUSZNEV", 15},  {"IRANYNEV", 10},      {"KAPCSTARTONEV", 10},
        {"KOZEGNEV", 10},    {"TARGY", 20},       {"TERMEK", 36},        {"KEZDOIDOPONT", 10},
        {"ZAROIDOPONT", 10}, {"EREDMENYNEV", 10}, {"BIZONYLATSZAM", 20}, {"BIZONYLATTIPUSNEV", 5},
        {"PROJEKTNEV", 10},  {"TIPUSNEV", 10},    {"UGYINTEZONEV", 20}};
    for (const auto& [f, w] : shown)
        inquiries << Column{f, w, m_inquiries.qryMegkereses.fieldByName(QString::fromLatin1(f)).displayLabel};
    columns(dbgMegkereses, inquiries);
    QList<Column> contracts;
    for (const auto& [f, w] : {std::pair<const char*, int>{"CSOPORTNEV", 20},
                               {"KOD", 10},
                               {"AZONOSITO", 25},
                               {"KELT", 18},
                               {"LEJARAT", 18},
                               {"ERTEK", 16}})
        contracts << Column{f, w,
                            m_contracts.qrySzerzFejlec.fieldByName(QString::fromLatin1(f)).displayLabel};
    columns(dbgSzerzodes, contracts);
}

// When the window was opened from a document, the pages of documents, inquiries, contracts and
// integration are not offered. Inquiries and contracts need a right besides. Just the side bar
// label is hidden: the page stays in PageCtrl, so code that steps through pages has to take the
// hidden ones into account.
void Tcrm_ugyfelszerk::setPageVisibility() {
    const bool documents = !OpenedFromDocument;
    const std::pair<QWidget*, bool> pages[] = {
        {TSEsemenyekTS, documents},
        {TSMegkeresesekTS, documents && hasRight("MEGKER_LISTABELEPES")},
        {TSSzerzodesekTS, documents && hasRight("SZERZODES_LISTABELEPES")},
        {TSIntegracioTS, documents}};
    for (const auto& [p, shown] : pages) {
        // The page name without its last two letters is the label's name. This holds for the four
        // pages handled here; the linked companies page, whose label is named differently, is not
        // among them.
        QString name = p->objectName();
        name.chop(2);
        for (QLabel* l : SideBar)
            if (l->objectName() == name)
                l->setVisible(shown);
    }
}

void Tcrm_ugyfelszerk::loadLabels() {
    // A NULL in the database converts to an invalid QDateTime, and then the text for "did not
    // happen" is shown instead of a date. The modification time below is treated the same way.
    const QDateTime purchase =
        TCegesDM::Instance()
            .ADOConnection1
            .scalar(QStringLiteral("SELECT utolsovasarlas FROM crm_ugyfel WHERE kod = ?"), {CustomerCode})
            .toDateTime();
    LabelUtolsoVasarlas->setText(purchase.isValid() ? DateText(purchase.date())
                                                    : m_texts.text("msgNemTortent"));
    const QDateTime modified = ReadCrmCustomerLastModified(CustomerCode);
    Labelutolsomodositas->setText(modified.isValid() ? DateText(modified.date())
                                                     : m_texts.text("msgNemTortent"));
}

// Has to be called after each change of HomeCountry, since the label does not follow the model by
// itself; OrszagEditExit does so.
void Tcrm_ugyfelszerk::UpdateClassificationLabel() {
    lbINTM_Besorolas->setText(m_model->HomeCountry ? Msg::rsBelfoldiVevoSzallito.text()
                                                   : Msg::rsKulfoldiVevoSzallito.text());
}

// A jump makes sense when there is something to jump to, so both links follow the number of rows
// and have to be updated after contacts or addresses are loaded or changed.
void Tcrm_ugyfelszerk::UpdateJumpLinks() {
    btnUgrasTovabbiCim->setEnabled(!m_model->Addresses().isEmpty());
    UgrasTovabbiUgyintezok->setEnabled(!m_model->Contacts().isEmpty());
}

// Fills both boxes with the same captions and then selects the indexes kept in the model. The
// indexes are positions in PriceKindCaptions, so the captions must be in place before they are
// set. The discount is written here as well, because its edit is not bound to the record.
void Tcrm_ugyfelszerk::showPriceKinds() {
    for (QComboBox* c : {HasznalandoArCombo, HasznalandoArCombo2}) {
        const QSignalBlocker block(c);
        c->clear();
        c->addItems(m_model->PriceKindCaptions);
    }
    HasznalandoArCombo->setCurrentIndex(m_model->PrimaryPriceIndex);
    HasznalandoArCombo2->setCurrentIndex(m_model->SecondaryPriceIndex);
    wwDBEdit14->setText(
        NumberText(m_model->MemoUgyfel.fieldByName(QStringLiteral("ARENGEDMENY")).asFloat(), 2));
}

// ---------------------------------------------------------------------------------------------
// Saving and closing

void Tcrm_ugyfelszerk::done(int result) {
    // accept(), reject() and the Escape key all end in done(), so overriding it sends each way of
    // leaving through closeWithResult. Once m_closing is set, the call goes straight to
    // QDialog::done; otherwise a done() made during closing would come back to closeWithResult and
    // never end.
    if (m_closing) {
        QDialog::done(result);
        return;
    }
    closeWithResult(result);
}

// The event is refused so that Qt does not close the window by itself. Closing with the title bar
// counts as Cancel, and closeWithResult decides whether the window goes away.
void Tcrm_ugyfelszerk::closeEvent(QCloseEvent* event) {
    event->ignore();
    closeWithResult(QDialog::Rejected);
}

// ---------------------------------------------------------------------------------------------
// Previous, next, pages

void Tcrm_ugyfelszerk::TSTorzsadatokClick(QLabel* label) {
    // Turns the label's name back into the page's name by adding "TS": "TSUgyintezok" leads to
    // "TSUgyintezokTS". The linked companies label is translated by hand. An unknown name finds no
    // page, and the click is then ignored.
    const QString name = label->objectName() == QLatin1String("btnKapcsCegek")
                             ? QStringLiteral("TSKapcsCegekTS")
                             : label->objectName() + QStringLiteral("TS");
    if (QWidget* p = page(name))
        ShowPage(p);
}

// QTabWidget reports a change just when the page really differs, so asking for the page already
// shown does not run PageCtrlChange and does not reload its list.
void Tcrm_ugyfelszerk::ShowPage(QWidget* p) {
    PageCtrl->setCurrentWidget(p);
}

// Runs after each change of page, from the side bar, a jump link or code. Inquiries and contracts
// are read again at each visit, while the links list is created once and kept.
void Tcrm_ugyfelszerk::PageCtrlChange() {
    QWidget* current = PageCtrl->currentWidget();
    if (current == TSMegkeresesekTS)
        RefreshInquiries();
    else if (current == TSSzerzodesekTS)
        RefreshContracts();
    else if (current == TSHiperlinkekTS && !m_links) {
        m_links = new TfrmHiperlink(TCegesDM::Instance().ADOConnection1, TSHiperlinkekTS);
        TSHiperlinkekTS->layout()->addWidget(m_links);
        m_links->LinkKind = QStringLiteral("Ugyfel");
        // A new customer has no stored code to attach links to, so the owner stays empty and
        // nothing is loaded. Kind and owner must be set before LoadLinks, which has no arguments
        // and depends on them.
        m_links->OwnerId = m_model->IsNewCustomer() ? QString() : QString::number(CustomerCode);
        if (!m_model->IsNewCustomer())
            m_links->LoadLinks();
        // A widget created under a parent that is already visible stays hidden until it is shown.
        m_links->show();
    }
    // The modify button of a list page is its default button; elsewhere OK is.
    const std::pair<QWidget*, QPushButton*> lists[] = {{TSUgyintezokTS, btnModositKapcstart},
                                                       {TSTovabbiCimekTS, btnModositTovabbiCim},
                                                       {TSMegkeresesekTS, btnModositMegkereses},
                                                       {TSSzerzodesekTS, btnModositSzerzodes},
                                                       {TSEgyediEngedmenyekTS, btnModositEgyediEng}};
    bool listPage = false;
    for (const auto& [p, b] : lists) {
        // One pass sets the current page's button and clears the others, so at most one of the
        // five is the default. The documents and linked companies pages are not in the table:
        // there OK stays the default and the Delete key's action stays disabled.
        b->setDefault(p == current);
        listPage = listPage || p == current;
    }
    OkBtn->setDefault(!listPage);
    ActDelTorzsitem->setEnabled(listPage);
    QString currentName = current->objectName();
    currentName.chop(2);
    // Marks the current page in the side bar in red and the others in blue. The label's own
    // palette is copied and changed, so its other colours stay. The linked companies label needs a
    // test of its own because its name does not derive from the page.
    for (QLabel* l : SideBar) {
        const bool active = l->objectName() == currentName ||
                            (l->objectName() == QLatin1String("btnKapcsCegek") && current == TSKapcsCegekTS);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, active ? QColor(Qt::red) : QColor(Qt::blue));
        l->setPalette(pal);
    }
}

// ---------------------------------------------------------------------------------------------
// Contacts and further addresses

int Tcrm_ugyfelszerk::DefaultContactCode() const {
    return m_model->DefaultContactCode;
}

// Setting the code leaves the changed flag alone; a caller that really changes the default contact
// raises it with SetDefaultContactChanged.
void Tcrm_ugyfelszerk::SetDefaultContactCode(int code) {
    m_model->DefaultContactCode = code;
}

bool Tcrm_ugyfelszerk::DefaultContactChanged() const {
    return m_model->DefaultContactChanged;
}

void Tcrm_ugyfelszerk::SetDefaultContactChanged(bool changed) {
    m_model->DefaultContactChanged = changed;
}

// Writes to the customer record and not to the control. DBEdit1 is bound to this column and
// read-only, so this is how a chosen contact's name gets there.
void Tcrm_ugyfelszerk::SetCustomerContactName(const QString& name) {
    m_model->MemoUgyfel.fieldByName(QStringLiteral("UGYINTEZO")).setValue(name);
}

// Returns the working rows themselves, so a change made by the caller is at once a change to the
// list shown on the page. AddressList does the same for the addresses.
DataSet& Tcrm_ugyfelszerk::ContactList() {
    return m_model->Contacts();
}

DataSet& Tcrm_ugyfelszerk::AddressList() {
    return m_model->Addresses();
}

// ---------------------------------------------------------------------------------------------
// Master data and payment

void Tcrm_ugyfelszerk::IrszamEditExit() {
    // The city is looked up from the postal code only while it is empty, so a city already entered
    // is never overwritten. VarosEditExit does the reverse under the same condition, and since
    // each fills just an empty column, the two cannot keep changing each other's result.
    DataSet& mu = m_model->MemoUgyfel;
    if (!IrszamEdit->text().isEmpty() && mu.fieldByName(QStringLiteral("VAROS")).asString().isEmpty())
        mu.fieldByName(QStringLiteral("VAROS"))
            .setValue(CityFromPostalCode(TCegesDM::Instance().ADOConnection1, IrszamEdit->text()));
}

void Tcrm_ugyfelszerk::VarosEditExit() {
    DataSet& mu = m_model->MemoUgyfel;
    if (mu.fieldByName(QStringLiteral("IRSZAM")).asString().isEmpty())
        mu.fieldByName(QStringLiteral("IRSZAM"))
            .setValue(PostalCodeFromCity(TCegesDM::Instance().ADOConnection1,
                                         mu.fieldByName(QStringLiteral("VAROS")).asString()));
}

// Judged from the text in the edit, so the classification follows the country as soon as the user
// leaves the field.
void Tcrm_ugyfelszerk::OrszagEditExit() {
    m_model->HomeCountry = IsHomeCountry(OrszagEdit->text());
    UpdateClassificationLabel();
}

// The entry date may not stay empty: leaving the picker without a valid date puts in today's.
void Tcrm_ugyfelszerk::wwDBDateTimePicker1Exit() {
    if (!DateOf(BeiktatasPicker).isValid())
        m_model->MemoUgyfel.fieldByName(QStringLiteral("FELVITELDATUMA")).setValue(QDate::currentDate());
}

// With index -1 there is no item, and currentData() would convert to 0 and be taken for a payment
// mode with that code.
void Tcrm_ugyfelszerk::wwDBLookupCombo5Change() {
    if (wwDBLookupCombo5->currentIndex() >= 0)
        m_model->PaymentModeChosen(wwDBLookupCombo5->currentData().toInt());
}

// An emptied due-days field is stored as 0 and not as no value. Spaces count as empty.
void Tcrm_ugyfelszerk::wwDBEdit13Exit() {
    if (wwDBEdit13->text().trimmed().isEmpty())
        m_model->MemoUgyfel.fieldByName(QStringLiteral("FIZETESESEDEKESSEG")).setValue(0);
}

// The text goes to the model and the stored number is written back, so the edit shows what was
// really kept, in the usual number format, and not what was typed.
void Tcrm_ugyfelszerk::wwDBEdit14Exit() {
    m_model->SetDiscountPercent(wwDBEdit14->text());
    wwDBEdit14->setText(
        NumberText(m_model->MemoUgyfel.fieldByName(QStringLiteral("ARENGEDMENY")).asFloat(), 2));
}

void Tcrm_ugyfelszerk::btnINTM_FokszamBetoltClick() {
    m_model->SetDefaultLedgerAccounts();
}

// Removes the pairing from the record in memory and disables the button, as nothing is left to
// remove.
void Tcrm_ugyfelszerk::btnFokUgyfelParTorleseClick() {
    m_model->MemoUgyfel.fieldByName(QStringLiteral("FOKUGYFELKOD")).clear();
    btnFokUgyfelParTorlese->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// Discounts

// ---------------------------------------------------------------------------------------------
// Relations

// ---------------------------------------------------------------------------------------------
// Documents

// ---------------------------------------------------------------------------------------------
// Inquiries and contracts

// ---------------------------------------------------------------------------------------------
// Grid layouts and events

void Tcrm_ugyfelszerk::SaveGridLayouts() {
    // Finds the grids at any depth below the form, so a new one needs no registration, just a tag.
    // A grid without the property reads as 0 and is skipped like the discounts grid.
    for (DataGrid* g : findChildren<DataGrid*>()) {
        if (g->property("tag").toInt() < 101)
            continue;
        QString text;
        // The layout is one text of name and width pairs in the current column order, for example
        // "NEV=180;TELEFON=110;". Order and width are both kept this way; titles are not, because
        // they depend on the language.
        for (const GridColumn& c : g->columns())
            text += c.fieldName + QLatin1Char('=') + QString::number(c.width) + QLatin1Char(';');
        WriteRegistryString(kGridKey, g->objectName(), text);
    }
}

// Has to run after setGridTitles, whose columns supply the titles. A grid with nothing stored
// keeps those columns unchanged.
void Tcrm_ugyfelszerk::LoadGridLayouts() {
    for (DataGrid* g : findChildren<DataGrid*>()) {
        if (g->property("tag").toInt() < 101)
            continue;
        const QString stored = ReadRegistryString(kGridKey, g->objectName(), QString());
        if (stored.isEmpty())
            continue;
        DataSet* ds = g->dataSource() ? g->dataSource()->dataSet() : nullptr;
        const QList<GridColumn> designed = g->columns();
        QList<GridColumn> columns;
        // Splits at semicolons and also at spaces. "NEV=180;TELEFON=110;" gives two items, and the
        // empty piece after the last semicolon is skipped.
        for (const QString& item :
             stored.split(QRegularExpression(QStringLiteral("[; ]")), Qt::SkipEmptyParts)) {
            const QString field = item.section(QLatin1Char('='), 0, 0);
            bool ok = false;
            const int width = item.section(QLatin1Char('='), 1, 1).toInt(&ok);
            const Field* f = ds ? ds->findField(field) : nullptr;
            // An item whose field is not in the data set or whose width is not a number is
            // dropped, so a text stored for other columns cannot bring in a column without data.
            // Without a data set all items are dropped.
            if (!f || !ok)
                continue;
            // The title comes from the designed column with the same name, compared without regard
            // to case; the field's display label stands in when the grid was not designed with
            // that column.
            QString title = f->displayLabel;
            for (const GridColumn& d : designed)
                if (d.fieldName.compare(field, Qt::CaseInsensitive) == 0)
                    title = d.title;
            columns << GridColumn{f->fieldName(), width, title, true};
        }
        // The stored columns replace the designed ones as a whole, so a designed column that the
        // stored text does not name is not shown. If no item was usable, the designed columns stay
        // and the grid is not left without any.
        if (!columns.isEmpty())
            g->setColumns(columns);
    }
}

// One filter serves all watched controls and sorts by event type first, then by object. Returning
// true uses the event up, so the control never sees it; anything not handled falls through to the
// base class at the end.
bool Tcrm_ugyfelszerk::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (auto* l = qobject_cast<QLabel*>(watched)) {
            if (l == btnUgrasTovabbiCim && l->isEnabled()) {
                ShowPage(TSTovabbiCimekTS);
                return true;
            }
            // SideBar is what tells a navigation label from other labels, so a label has to be in
            // that list for its click to change the page.
            if (SideBar.contains(l)) {
                TSTorzsadatokClick(l);
                return true;
            }
        }
    }
    // Replaces an exit event for these controls. There is no return, because the control still has
    // to handle losing the focus itself. A filter runs before its object, so the handler works at
    // a moment when the control has not yet reacted.
    if (event->type() == QEvent::FocusOut) {
        if (watched == IrszamEdit)
            IrszamEditExit();
        else if (watched == VarosEdit)
            VarosEditExit();
        else if (watched == OrszagEdit)
            OrszagEditExit();
        else if (watched == BeiktatasPicker)
            wwDBDateTimePicker1Exit();
        else if (watched == wwDBEdit13)
            wwDBEdit13Exit();
        else if (watched == wwDBEdit14)
            wwDBEdit14Exit();
    }
    if (event->type() == QEvent::MouseMove && watched == dbgMegkereses->viewport()) {
        const QModelIndex at = dbgMegkereses->indexAt(static_cast<QMouseEvent*>(event)->pos());
        SqlDataSet& list = m_inquiries.qryMegkereses;
        // The remark is read from the current record, so it may be shown just when the mouse is
        // over that record's row. Rows count from 0 and recNo from 1: row 0 fits record 1. Over
        // any other row the hint is cleared, since the text would belong to another inquiry.
        if (at.isValid() && list.isActive() && at.row() == list.recNo() - 1) {
            const QString remark = list.fieldValue(QStringLiteral("MEGJEGYZES")).toString();
            dbgMegkereses->setToolTip(m_texts.text("msgMegjegyzes") + QStringLiteral(" \n") +
                                      (remark.isEmpty() ? m_texts.text("msgNincs") : remark));
        } else {
            dbgMegkereses->setToolTip(QString());
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A key in the contact name opens a new contact; Ctrl with another key than V over a selection
        // is left alone (Ctrl+C copies).
        if (watched == DBEdit1) {
            if (key->modifiers() & Qt::ControlModifier && key->key() != Qt::Key_V &&
                DBEdit1->hasSelectedText())
                return false;
            // Tab and Shift+Tab must pass, or the keyboard could not leave the field without
            // opening a new contact.
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                return false;
            NewKapcstartClick(false);
            return true;
        }
        // Ctrl+C in a phone or fax part copies the number without the country code.
        const bool phone = watched == TelefonOrszagEdit || watched == TelefonKorzetEdit ||
                           watched == TelefonSzamEdit || watched == TelefonMellekEdit;
        const bool fax = watched == FaxOrszagEdit || watched == FaxKorzetEdit || watched == FaxSzamEdit ||
                         watched == FaxMellekEdit;
        // The modifiers must be exactly Ctrl; with Shift added, the key keeps its usual effect.
        // The copy does not depend on a selection.
        if ((phone || fax) && key->modifiers() == Qt::ControlModifier && key->key() == Qt::Key_C) {
            DataSet& mu = m_model->MemoUgyfel;
            // The prefix picks the set of columns, so phone and fax share the code. With area 1,
            // number 2345678 and extension 12 the text is "1-2345678/12"; an empty area or
            // extension drops out with its separator and leaves "2345678".
            const QString prefix = phone ? QStringLiteral("TELEFON_") : QStringLiteral("FAX_");
            const QString area = mu.fieldByName(prefix + QStringLiteral("KORZET")).asString();
            const QString extension = mu.fieldByName(prefix + QStringLiteral("MELLEK")).asString();
            QApplication::clipboard()->setText(
                (area.isEmpty() ? QString() : area + QLatin1Char('-')) +
                mu.fieldByName(prefix + QStringLiteral("SZAM")).asString() +
                (extension.isEmpty() ? QString() : QLatin1Char('/') + extension));
            // The key is used up, or the edit would go on to copy its own selection over the text
            // just placed on the clipboard.
            return true;
        }
        // Typing into a group box empties the group; Alt alone leaves the key alone.
        if ((watched == RxDBLookupCombo1 || watched == RxDBLookupCombo2 || watched == RxDBLookupCombo3) &&
            key->modifiers() != Qt::AltModifier) {
            const QString text = key->text().toUpper();
            // Arrow keys have no text, and Tab yields a control character that is not printable,
            // so moving in the list and leaving the box still work. A letter empties the box
            // instead of starting the search by first letter a combo box normally does.
            const bool printable = !text.isEmpty() && text.at(0).isPrint();
            if (printable || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
                key->key() == Qt::Key_Clear || key->key() == Qt::Key_Space) {
                static_cast<QComboBox*>(watched)->setCurrentIndex(-1);
                return true;
            }
        }
        // Unlike the group boxes, Backspace selects the first item here instead of leaving the box
        // with no selection; other keys keep their normal effect.
        if ((watched == RxDBLookupCombo5 || watched == RxDBLookupCombo6) && key->key() == Qt::Key_Backspace) {
            static_cast<QComboBox*>(watched)->setCurrentIndex(0);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cv
