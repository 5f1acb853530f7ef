// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/TSzamlaKeszitesForm.h"

#include "common/ActionRegistry.h"
#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentChecks.h"
#include "common/DocumentEditorActions.h"
#include "common/DocumentNumbering.h"
#include "common/ExchangeRates.h"
#include "common/LanguageFormats.h"
#include "common/ListWindowHelpers.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/NetworkFailure.h"
#include "common/NotificationHub.h"
#include "common/NumberEntry.h"
#include "common/Prices.h"
#include "common/ProductFee.h"
#include "common/SerialNumbers.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/Stock.h"
#include "common/TAblakParamRoutines.h"
#include "common/TParagraphForm.h"
#include "common/TTallozForm.h"
#include "common/TTallozSzallitoForm.h"
#include "common/TUzenetForm.h"
#include "common/Translation.h"
#include "common/WindowFit.h"
#include "common/WindowHelpers.h"
#include "common/productfee/TfrmSzamlaKTOsszetevok.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/editor/TUgyfelSzerkesztesForm.h"
#include "customers/links/TfrmHiperlink.h"
#include "invoicing/dialogs/TAfaValtas.h"
#include "invoicing/dialogs/TGyorsszamlaForm.h"
#include "invoicing/dialogs/TReszlMunkSzamForm.h"
#include "invoicing/dialogs/TSzamlaElolegekForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesTetelMegjegyzesForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesVevocimForm.h"
#include "invoicing/dialogs/TfrmRaktarkeszlet_receptura.h"
#include "invoicing/editor/InvoiceDataSets.h"
#include "invoicing/editor/InvoiceEditorSettings.h"
#include "invoicing/editor/InvoiceEntryAids.h"
#include "invoicing/editor/InvoiceFromList.h"
#include "invoicing/editor/InvoicePrintItems.h"
#include "invoicing/editor/InvoiceStockCache.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/QuickInvoice.h"
#include "invoicing/productfee/LineProductFee.h"
#include "invoicing/save/InvoiceDocument.h"
#include "invoicing/serials/SerialSplit.h"
#include "invoicing/sources/BatchInvoiceRun.h"
#include "invoicing/sources/DeliveryNoteEditorSource.h"
#include "invoicing/sources/DeliveryNoteWithInvoice.h"
#include "invoicing/sources/ReceiptEditorSource.h"
#include "invoicing/xml/Txmlform.h"
#include "platform/DbQuery.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QFontDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStringListModel>
#include <QTabWidget>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>
#include <utility>

namespace cv {

namespace {

// Builds the invoice window in code and ties its controls to in-memory datasets for the header and
// the lines. FormCreate makes the datasets first, then the pages, the side panel, the actions and
// last the connections, because the later steps use what the earlier ones made. A typed value goes
// from its edit into the current line of Tetelek, and the exit handler of that field then takes
// over. The Set methods record what sort of invoice it is in Kind and show or hide controls to
// match; captions, help page and link kind are read from Kind later. The pointer here remembers
// the window made last.
QPointer<TSzamlaKeszitesForm> g_existing;

// The format comes from SetDateEditFormat, so the window's date fields made here look alike. The
// edit belongs to its parent and is deleted with it.
QDateEdit* newDateEdit(const QString& name, QWidget* parent) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    SetDateEditFormat(d);
    return d;
}

// A maxLength of 0, the default, leaves Qt's own limit in place; a positive one stops typing at
// that many characters.
QLineEdit* newEdit(const QString& name, QWidget* parent, int maxLength = 0) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QComboBox* newCombo(const QString& name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

} // namespace

// Null when no window was made or the last one is gone: a QPointer clears itself when its object
// is destroyed. Callers have to test the answer before using it.
TSzamlaKeszitesForm* TSzamlaKeszitesForm::Existing() {
    return g_existing;
}

// The window registers itself before FormCreate runs, so code called during creation can already
// reach it through Existing, though its controls may not be there yet.
TSzamlaKeszitesForm::TSzamlaKeszitesForm(TCegesDM& dm, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_dm(dm) {
    g_existing = this;
    m_noteWithInvoice = std::make_shared<DeliveryNoteWithInvoiceResult>();
    setObjectName(QStringLiteral("SzamlaKeszitesForm"));
    setWindowTitle(QStringLiteral("Számla"));
    // Closing the window also deletes it, and with it the datasets and dialogs it is parent of. A
    // plain pointer to the form must not be used after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    DeclareTextKind(this, TextKind::Caption);
    FormCreate();
}

// Defined here and not in the class, since the objects held by unique_ptr need their complete
// types at the point where they are deleted, and the includes above supply them.
TSzamlaKeszitesForm::~TSzamlaKeszitesForm() = default;

// ---------------------------------------------------------------------------------------------------
// Creation

void TSzamlaKeszitesForm::FormCreate() {
    m_serialQuantities = ReadCompanySettingBool(QStringLiteral("Gyari szam egynel nagyobb mennyiseggel is"),
                                                QStringLiteral("0"));
    // The datasets have the window as parent, so they live as long as it does. Each gets its
    // fields at once, before a data source, the stock cache or the grid is given the dataset.
    Fejlec = new MemDataSet(QStringLiteral("Fejlec"), this);
    DefineInvoiceHeaderFields(*Fejlec);
    Tetelek = new MemDataSet(QStringLiteral("Tetelek"), this);
    DefineInvoiceItemFields(*Tetelek);
    SegedRakkesz = new MemDataSet(QStringLiteral("SegedRakkesz"), this);
    DefineWorkingStockFields(*SegedRakkesz);
    memBizKapcs = new MemDataSet(QStringLiteral("memBizKapcs"), this);
    // The text and number columns come in pairs, one with S_ and one with D_, so one row joins a
    // line of one document to a line of another. linksFollowingMergedLines hands this table out.
    for (const char* f : {"S_BIZONYLATSZAM", "D_BIZONYLATSZAM", "S_MOZGASKOD", "D_MOZGASKOD"})
        memBizKapcs->addField(QLatin1String(f), FieldType::String, 20);
    for (const char* f : {"S_SORSZAM", "D_SORSZAM"})
        memBizKapcs->addField(QLatin1String(f), FieldType::Integer);
    for (const char* f : {"HELYESBITETT", "STORNOZOTT", "D_SorszamModositva"})
        memBizKapcs->addField(QLatin1String(f), FieldType::Boolean);
    memKTOsszetevok = new MemDataSet(QStringLiteral("memKTOsszetevok"), this);
    AddProductFeeLineFields(*memKTOsszetevok);
    NyomtKepTetelek = new MemDataSet(QStringLiteral("NyomtKepTetelek"), this);
    DefinePrintItemFields(*NyomtKepTetelek);
    szoalap = new SqlDataSet(QStringLiteral("szoalap"), &InvoiceEditorCompany(), this);
    // The query is only prepared here: its language parameter has no value yet. The order puts the
    // rows with the highest alapertelmezett first, and equal ones by ascending code.
    szoalap->setSql(QStringLiteral("select * from szoalap where kod > 0 and nyelvkod=:paramnyelvkod order by "
                                   "alapertelmezett desc,kod asc"));
    FejlecDs = new DataSource(QStringLiteral("FejlecDs"), this);
    FejlecDs->setDataSet(Fejlec);
    Tetelekds = new DataSource(QStringLiteral("Tetelekds"), this);
    Tetelekds->setDataSet(Tetelek);
    // The cache keeps working on SegedRakkesz, so it is made once that dataset has its fields and
    // before the grid, whose row colours ask it about short stock.
    m_stock = std::make_unique<InvoiceStockCache>(*SegedRakkesz);
    m_lookups = LineLookups::FromDatabase();

    // The before hooks are assigned, one function to each, so assigning another would replace the
    // one set here. The after events are signals, to which further listeners can be connected.
    Tetelek->beforePost = [this](DataSet&) { TetelekBeforePost(); };
    Tetelek->beforeEdit = [this](DataSet&) { TetelekBeforeEdit(); };
    Tetelek->beforeInsert = [this](DataSet&) { TetelekBeforeInsert(); };
    connect(Tetelek, &DataSet::afterInsert, this, [this] { TetelekAfterInsert(); });
    connect(Tetelek, &DataSet::afterScroll, this, [this] { TetelekAfterScroll(); });
    Tetelek->beforeCancel = [this](DataSet& items) {
        // Whether the line was a new one has to be noted before the cancel, because the dataset
        // has left the insert state by the time afterCancel is emitted.
        m_cancellingNewLine = items.state() == DataSetState::Insert;
        TetelekBeforeCancel();
    };
    connect(Tetelek, &DataSet::afterCancel, this, [this] {
        // Taking the flag also resets it, so it counts for this cancel alone. Dropping a new line
        // leaves a gap in the numbering, which is closed here, except while the lines are being
        // cleared as a whole.
        if (std::exchange(m_cancellingNewLine, false) && !Clearing)
            NumberLinesInOrder();
        refreshItemControls();
    });
    connect(Tetelek, &DataSet::afterDelete, this, [this] { refreshItemControls(); });

    // The dialogs are made once and kept for the life of the window, so what was set in one stays
    // there until it is set again. QuickInvoice::Run resets PresetProduct before each run for that
    // reason.
    ConfirmForm = new TSzamlaKeszitesConfirmForm(this);
    TetelMegjegyzesForm = new TSzamlaKeszitesTetelMegjegyzesForm(this);
    ReszlMunkSzamForm = new TReszlMunkSzamForm(this);
    AfaValtasForm = new TAfaValtas(this);
    GyorsszamlaForm = new TGyorsszamlaForm(this);

    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    ValutaPanel = new QFrame(this);
    ValutaPanel->setObjectName(QStringLiteral("ValutaPanel"));
    auto* valuta = new QHBoxLayout(ValutaPanel);
    valuta->setContentsMargins(0, 0, 0, 0);
    lblValuta = NewCaptionLabel(QStringLiteral("lblValuta"), QStringLiteral("Valuta:"), ValutaPanel);
    ValutaLabel = new QLabel(ValutaPanel);
    ValutaLabel->setObjectName(QStringLiteral("ValutaLabel"));
    lblAfaArfolyam =
        NewCaptionLabel(QStringLiteral("lblAfaArfolyam"), QStringLiteral("ÁFA Árfolyam:"), ValutaPanel);
    AfaArfolyamLabel = new QLabel(ValutaPanel);
    AfaArfolyamLabel->setObjectName(QStringLiteral("AfaArfolyamLabel"));
    for (QWidget* w : {static_cast<QWidget*>(lblValuta), static_cast<QWidget*>(ValutaLabel),
                       static_cast<QWidget*>(lblAfaArfolyam), static_cast<QWidget*>(AfaArfolyamLabel)})
        valuta->addWidget(w);
    top->addWidget(ValutaPanel);
    top->addStretch();
    // The prefix, the typed number and the number caption share this corner; which of them shows
    // is decided by SetManualInvoice and SetIncomingInvoice.
    lblElotag = new QLabel(QStringLiteral("F_"), this);
    lblElotag->setObjectName(QStringLiteral("lblElotag"));
    KeziSzamlaSzam = newEdit(QStringLiteral("KeziSzamlaSzam"), this, 12);
    // Quotes, apostrophes and question marks are swallowed as they are typed.
    KeziSzamlaSzam->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"'?]*")), KeziSzamlaSzam));
    DiszCaption1 = new QLabel(this);
    DiszCaption1->setObjectName(QStringLiteral("DiszCaption1"));
    // The label's own font is copied and enlarged by 3 points, so the number keeps its proportion
    // to whatever font the program runs with: 9 points become 12.
    QFont big = DiszCaption1->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    DiszCaption1->setFont(big);
    top->addWidget(lblElotag);
    top->addWidget(KeziSzamlaSzam);
    top->addWidget(DiszCaption1);
    outer->addLayout(top);

    auto* body = new QHBoxLayout;
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    TabSheet3 = new QWidget(PageControl1);
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Fejléc és tételek"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Megjegyzések"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Hivatkozások"));
    for (QWidget* page : {TabSheet1, TabSheet2, TabSheet3})
        DeclareTextKind(page, TextKind::Caption);
    body->addWidget(PageControl1, 1);
    // buildHeader also fills the lower part of the page, as it calls buildItems at its end.
    buildHeader(TabSheet1);
    buildComments(TabSheet2);
    // The links panel docks into its page when the page is first shown.
    auto* links = new QVBoxLayout(TabSheet3);
    // The page needs its layout now, although it is empty: PageControl1Change adds the links panel
    // through TabSheet3's layout and makes none itself.
    links->setContentsMargins(0, 0, 0, 0);
    // SidePanel is created inside this call, so it has to run before the panel is added to the
    // body.
    buildSidePanel();
    body->addWidget(SidePanel);
    outer->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    NewBtn = NewCaptionButton(QStringLiteral("NewBtn"), QStringLiteral("Ú&j"), this);
    InsertBtn = NewCaptionButton(QStringLiteral("InsertBtn"), QStringLiteral("Besz&úr"), this);
    DelBtn = NewCaptionButton(QStringLiteral("DelBtn"), QStringLiteral("&Töröl"), this);
    btnGyors = NewCaptionButton(QStringLiteral("btnGyors"), QStringLiteral("Gyorsszámla"), this);
    OKBtn = NewCaptionButton(QStringLiteral("OKBtn"), QStringLiteral("O&K"), this);
    CancelBtn = NewCaptionButton(QStringLiteral("CancelBtn"), QStringLiteral("Mégse"), this);
    for (QPushButton* b : {NewBtn, InsertBtn, DelBtn, btnGyors})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    outer->addLayout(buttons);

    // The actions come after the pages and the side panel: they are added to the comments page and
    // its toolbar, and some of them disable a button of the item panel or the side panel. The
    // handlers follow, because they connect to these actions.
    buildActions();
    connectHandlers();
    // The size is settled before the window is centred, otherwise it would be centred by a size it
    // no longer has.
    resize(1100, 760);
    GrowToScreenShare(this);
    CenterOnScreen(this);
    // The window starts as an ordinary outgoing invoice. Both calls are needed, since each of them
    // hides controls that the other leaves alone: the print preview is handled by the first, the
    // VAT amount and the receipt date by the second.
    SetManualInvoice(false);
    SetIncomingInvoice(false);
}

// Creates the page's vertical layout, which buildItems later fetches from the page, so buildItems
// cannot be called before it. The grid has two pairs of columns, customer data on the left and
// dates on the right.
void TSzamlaKeszitesForm::buildHeader(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    HeaderPanel = new QFrame(page);
    HeaderPanel->setObjectName(QStringLiteral("HeaderPanel"));
    auto* h = new QGridLayout(HeaderPanel);
    // Captions get their object name and their text together, and HeaderPanel as parent, so the
    // rows below only have to place them.
    auto label = [this](const char* name, const QString& text) {
        return NewCaptionLabel(QLatin1String(name), text, HeaderPanel);
    };
    lblVevo = label("lblVevo", QStringLiteral("&Vevő:"));
    // A free name typed on manual and incoming invoices becomes the customer's UGYFEL1.NEV.
    VevoCombo = newEdit(QStringLiteral("VevoCombo"), HeaderPanel, 45);
    // The filter gives the field its Alt+Down and, while it is read-only, opens the customer
    // browser on a typed letter.
    VevoCombo->installEventFilter(this);
    // The buddy makes the marked letter of the caption work: Alt with that letter moves the focus
    // to the edit. The same holds for the other captions with a buddy.
    lblVevo->setBuddy(VevoCombo);
    VevoComboButton = NewToolButton(QStringLiteral("VevoComboButton"), QStringLiteral("..."), HeaderPanel);
    VevoAdatokButton =
        NewToolButton(QStringLiteral("VevoAdatokButton"), QStringLiteral("Adatok"), HeaderPanel);
    lblVevokod = label("lblVevokod", QStringLiteral("Vevőkód:"));
    UgyfelTermekkodEdit = newEdit(QStringLiteral("UgyfelTermekkodEdit"), HeaderPanel, 30);
    lblFizmod = label("lblFizmod", QStringLiteral("&Fizetési mód:"));
    FizmodCombo = newCombo(QStringLiteral("FizmodCombo"), HeaderPanel);
    lblFizmod->setBuddy(FizmodCombo);
    lblCsoport = label("lblCsoport", QStringLiteral("Csoport:"));
    CsoportCombo = newCombo(QStringLiteral("CsoportCombo"), HeaderPanel);
    lblReszleg = label("lblReszleg", QStringLiteral("Részlegszám"));
    ReszlegLabel = new QLabel(HeaderPanel);
    ReszlegLabel->setObjectName(QStringLiteral("ReszlegLabel"));
    lblMunkaszam = label("lblMunkaszam", QStringLiteral("Munkaszám"));
    MunkaszamLabel = new QLabel(HeaderPanel);
    MunkaszamLabel->setObjectName(QStringLiteral("MunkaszamLabel"));
    ReszlMunkSzamBtn =
        NewCaptionButton(QStringLiteral("ReszlMunkSzamBtn"), QStringLiteral("R/M s&zámok..."), HeaderPanel);
    ReszlMunkSzamBtn->setToolTip(QStringLiteral("Részleg- és munkaszámok rögzítése"));
    lblOsszEgyebKoltseg = label("lblOsszEgyebKoltseg", QStringLiteral("Egyéb költség:"));
    OsszEgyebKoltseg = new AmountEdit(QStringLiteral("OsszEgyebKoltseg"), HeaderPanel);
    lblKelt = label("lblKelt", QStringLiteral("Kelt:"));
    KelteLabel = new QLabel(HeaderPanel);
    KelteLabel->setObjectName(QStringLiteral("KelteLabel"));
    KelteDt = newDateEdit(QStringLiteral("KelteDt"), HeaderPanel);
    lblEsedekesseg = label("lblEsedekesseg", QStringLiteral("Esedékesség:"));
    EsedekessegDt = newDateEdit(QStringLiteral("EsedekessegDt"), HeaderPanel);
    lblTeljesites = label("lblTeljesites", QStringLiteral("Teljesítés:"));
    TeljesitesDt = newDateEdit(QStringLiteral("TeljesitesDt"), HeaderPanel);
    lblKezhezvetel = label("lblKezhezvetel", QStringLiteral("Kézhezvétel:"));
    KezhezvetelDt = newDateEdit(QStringLiteral("KezhezvetelDt"), HeaderPanel);
    auto* customer = new QHBoxLayout;
    customer->addWidget(VevoCombo, 1);
    customer->addWidget(VevoComboButton);
    customer->addWidget(VevoAdatokButton);
    h->addWidget(lblVevo, 0, 0);
    h->addLayout(customer, 0, 1);
    h->addWidget(lblVevokod, 1, 0);
    h->addWidget(UgyfelTermekkodEdit, 1, 1);
    h->addWidget(lblFizmod, 2, 0);
    h->addWidget(FizmodCombo, 2, 1);
    h->addWidget(lblCsoport, 3, 0);
    h->addWidget(CsoportCombo, 3, 1);
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(lblReszleg);
    numbers->addWidget(ReszlegLabel);
    numbers->addWidget(lblMunkaszam);
    numbers->addWidget(MunkaszamLabel);
    numbers->addWidget(ReszlMunkSzamBtn);
    numbers->addStretch();
    h->addLayout(numbers, 4, 0, 1, 2);
    h->addWidget(lblOsszEgyebKoltseg, 5, 0);
    h->addWidget(OsszEgyebKoltseg, 5, 1);
    // The label and the date edit for the issue date share one cell, so that either can stand
    // there without moving the other rows.
    auto* kelt = new QHBoxLayout;
    kelt->addWidget(KelteLabel);
    kelt->addWidget(KelteDt);
    h->addWidget(lblKelt, 0, 2);
    h->addLayout(kelt, 0, 3);
    h->addWidget(lblEsedekesseg, 1, 2);
    h->addWidget(EsedekessegDt, 1, 3);
    h->addWidget(lblTeljesites, 2, 2);
    h->addWidget(TeljesitesDt, 2, 3);
    h->addWidget(lblKezhezvetel, 3, 2);
    h->addWidget(KezhezvetelDt, 3, 3);
    // Spare width goes to the customer side and to the dates in the proportion 2 to 1; the caption
    // columns keep the width they need.
    h->setColumnStretch(1, 2);
    h->setColumnStretch(3, 1);
    layout->addWidget(HeaderPanel);
    buildItems(page);
}

// Lays the line's editors out in two pairs of columns, captions in 0 and 2 and editors in 1 and 3,
// with the grid of lines and the totals below. moveAdvanceAmountsFirst depends on these column
// numbers and on gross, VAT rate and net standing in column 3 as plain widgets, not inside a row
// layout.
void TSzamlaKeszitesForm::buildItems(QWidget* page) {
    ItemPanel = new QFrame(page);
    ItemPanel->setObjectName(QStringLiteral("ItemPanel"));
    ItemPanel->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(ItemPanel);
    auto label = [this](const char* name, const QString& text) {
        return NewCaptionLabel(QLatin1String(name), text, ItemPanel);
    };
    lblRaktar = label("lblRaktar", QStringLiteral("&Raktár:"));
    RaktarCombo = newCombo(QStringLiteral("RaktarCombo"), ItemPanel);
    lblRaktar->setBuddy(RaktarCombo);
    RaktarComboButton = NewToolButton(QStringLiteral("RaktarComboButton"), QStringLiteral("..."), ItemPanel);
    lblTermek = label("lblTermek", QStringLiteral("Ter&mék:"));
    TermekCombo = newEdit(QStringLiteral("TermekCombo"), ItemPanel, 140);
    // Through the filter Alt+Down in this field opens the product browser.
    TermekCombo->installEventFilter(this);
    lblTermek->setBuddy(TermekCombo);
    ElolegButton = NewToolButton(QStringLiteral("ElolegButton"), QStringLiteral("Előleg"), ItemPanel);
    TermekComboButton = NewToolButton(QStringLiteral("TermekComboButton"), QStringLiteral("..."), ItemPanel);
    IMegnevezesButton =
        NewToolButton(QStringLiteral("IMegnevezesButton"), QStringLiteral("Idegen"), ItemPanel);
    TermekdijButton = NewToolButton(QStringLiteral("TermekdijButton"), QStringLiteral("KT"), ItemPanel);
    lblTermekkod = label("lblTermekkod", QStringLiteral("Termékkó&d:"));
    TermekkodEdit = newEdit(QStringLiteral("TermekkodEdit"), ItemPanel, 15);
    lblTermekkod->setBuddy(TermekkodEdit);
    lblRakkesz = label("lblRakkesz", QStringLiteral("Raktárkészlet:"));
    RakkeszLabel = new QLabel(ItemPanel);
    RakkeszLabel->setObjectName(QStringLiteral("RakkeszLabel"));
    OsszetevokButton =
        NewToolButton(QStringLiteral("OsszetevokButton"), QStringLiteral("Összetevők"), ItemPanel);
    lblMennyiseg = label("lblMennyiseg", QStringLiteral("M&ennyiség:"));
    MennyisegEdit = new AmountEdit(QStringLiteral("MennyisegEdit"), ItemPanel);
    lblMennyiseg->setBuddy(MennyisegEdit);
    lblMee = label("lblMee", QStringLiteral("Mee:"));
    MeeEdit = newEdit(QStringLiteral("MeeEdit"), ItemPanel, 5);
    lblEgysegar = label("lblEgysegar", QStringLiteral("Egy&ségár:"));
    EgysegarEdit = new AmountEdit(QStringLiteral("EgysegarEdit"), ItemPanel);
    lblEgysegar->setBuddy(EgysegarEdit);
    lblVtsz = label("lblVtsz", QStringLiteral("VTSZ:"));
    VtszEdit = newEdit(QStringLiteral("VtszEdit"), ItemPanel, 15);
    lblSuly = label("lblSuly", QStringLiteral("Összsúly:"));
    SulyEdit = new AmountEdit(QStringLiteral("SulyEdit"), ItemPanel);
    // The total weight cannot be typed. The weight of one unit beside it can, and leaving that
    // field runs UpdateWeightFields.
    SulyEdit->setReadOnly(true);
    lblEgysegSuly = label("lblEgysegSuly", QStringLiteral("Egységre:"));
    EgysegSulyEdit = new AmountEdit(QStringLiteral("EgysegSulyEdit"), ItemPanel);
    lblMegjegyzes = label("lblMegjegyzes", QStringLiteral("Me&gjegyzés:"));
    MegjegyzesEdit = newEdit(QStringLiteral("MegjegyzesEdit"), ItemPanel, 30);
    lblMegjegyzes->setBuddy(MegjegyzesEdit);
    lblIdoszak = label("lblIdoszak", QStringLiteral("Időszak:"));
    DatumtolDt = newDateEdit(QStringLiteral("DatumtolDt"), ItemPanel);
    DatumigDt = newDateEdit(QStringLiteral("DatumigDt"), ItemPanel);
    lblHasznalandoAr = label("lblHasznalandoAr", QStringLiteral("&Használandó ár:"));
    HasznalandoArCombo = newCombo(QStringLiteral("HasznalandoArCombo"), ItemPanel);
    // The box is as wide as its longest entry, so the names of the prices are not cut off.
    HasznalandoArCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lblHasznalandoAr->setBuddy(HasznalandoArCombo);
    HasznalandoArButton =
        NewToolButton(QStringLiteral("HasznalandoArButton"), QStringLiteral("R"), ItemPanel);
    // The button stays pressed while the price is fixed. A click switches it by itself, but the
    // shortcut has to toggle it in code, as connectHandlers does.
    HasznalandoArButton->setCheckable(true);
    wwAktualisKedvezmenyCombo = newCombo(QStringLiteral("wwAktualisKedvezmenyCombo"), ItemPanel);
    HasznalandoArButton->setToolTip(
        QStringLiteral("A megadott használandó ár rögzítése: az ügyfélhez beállított "
                       "prioritásokat nem érvényesíti a rendszer"));
    lblGyariszam = label("lblGyariszam", QStringLiteral("Gyár&i szám:"));
    GyariszamEdit = newEdit(QStringLiteral("GyariszamEdit"), ItemPanel, 20);
    lblGyariszam->setBuddy(GyariszamEdit);
    GyariszamButton = NewToolButton(QStringLiteral("GyariszamButton"), QStringLiteral("..."), ItemPanel);
    // The serial numbers in stock are offered while typing; any other number may still be typed.
    m_serialList = new QStringListModel(this);
    auto* serials = new QCompleter(m_serialList, GyariszamEdit);
    serials->setCaseSensitivity(Qt::CaseInsensitive);
    // The popup shows the whole list whatever has been typed, so a number that begins differently
    // can still be picked.
    serials->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    GyariszamEdit->setCompleter(serials);
    lblNetto = label("lblNetto", QStringLiteral("&Nettó:"));
    NettoEdit = new AmountEdit(QStringLiteral("NettoEdit"), ItemPanel);
    lblNetto->setBuddy(NettoEdit);
    lblAfakulcs = label("lblAfakulcs", QStringLiteral("ÁFA k&ulcs:"));
    AFACombo = newCombo(QStringLiteral("AFACombo"), ItemPanel);
    lblAfakulcs->setBuddy(AFACombo);
    lblBrutto = label("lblBrutto", QStringLiteral("&Bruttó:"));
    BruttoEdit = new AmountEdit(QStringLiteral("BruttoEdit"), ItemPanel);
    lblBrutto->setBuddy(BruttoEdit);
    lblEgyebKoltseg = label("lblEgyebKoltseg", QStringLiteral("Egyéb költség:"));
    EgyebKoltsegEdit = new AmountEdit(QStringLiteral("EgyebKoltsegEdit"), ItemPanel);
    lblAfaErtek = label("lblAfaErtek", QStringLiteral("Áfaért&ék:"));
    AfaErtekEdit = new AmountEdit(QStringLiteral("AfaErtekEdit"), ItemPanel);
    lblAfaErtek->setBuddy(AfaErtekEdit);
    lblEngedmeny = label("lblEngedmeny", QStringLiteral("Engedmény/felár:"));
    SorengedmenyEdit = new AmountEdit(QStringLiteral("SorengedmenyEdit"), ItemPanel);
    SorengedmenyEdit->setFormat(2, QStringLiteral("%"));
    // A discount beyond 100 % is refused at the field (an advance line takes none at all).
    SorengedmenyEdit->setLimit([this](double percent) -> std::optional<MessageText> {
        // For a line that carries an advance number the limit is not applied here. The active test
        // comes first, so no field is read from a closed dataset.
        if (Tetelek->isActive() && Tetelek->fieldByName(QStringLiteral("Elolegszam")).asInteger() != 0)
            return std::nullopt;
        return RefuseDiscount(percent);
    });

    // The amounts keep room for their figures when the window is narrow.
    for (QWidget* amount : {static_cast<QWidget*>(MennyisegEdit), static_cast<QWidget*>(EgysegarEdit)})
        amount->setMinimumWidth(100);

    // Puts several controls into one grid cell. Only the first takes the spare width, so an edit
    // grows while the small buttons and captions after it keep their size.
    auto row = [](std::initializer_list<QWidget*> widgets, int stretchFirst = 1) {
        auto* l = new QHBoxLayout;
        bool first = true;
        for (QWidget* w : widgets) {
            l->addWidget(w, first ? stretchFirst : 0);
            first = false;
        }
        return l;
    };
    // One counter serves caption and editor of a row: the caption uses r as it is, and the
    // editor's call uses it and then steps on. A new row has to keep this pattern or caption and
    // editor drift apart.
    int r = 0;
    g->addWidget(lblRaktar, r, 0);
    g->addLayout(row({RaktarCombo, RaktarComboButton}), r++, 1);
    g->addWidget(lblTermek, r, 0);
    g->addLayout(row({TermekCombo, ElolegButton, TermekComboButton, IMegnevezesButton, TermekdijButton}), r++,
                 1);
    g->addWidget(lblTermekkod, r, 0);
    g->addWidget(TermekkodEdit, r++, 1);
    g->addWidget(lblRakkesz, r, 0);
    g->addLayout(row({RakkeszLabel, OsszetevokButton}), r++, 1);
    g->addWidget(lblMennyiseg, r, 0);
    g->addLayout(row({MennyisegEdit, lblMee, MeeEdit}), r++, 1);
    g->addWidget(lblEgysegar, r, 0);
    g->addLayout(row({EgysegarEdit, lblVtsz, VtszEdit}), r++, 1);
    g->addWidget(lblSuly, r, 0);
    g->addLayout(row({SulyEdit, lblEgysegSuly, EgysegSulyEdit}), r++, 1);
    g->addWidget(lblMegjegyzes, r, 0);
    g->addWidget(MegjegyzesEdit, r++, 1);
    g->addWidget(lblIdoszak, r, 0);
    g->addLayout(row({DatumtolDt, DatumigDt}), r++, 1);
    // Back to the top for the right-hand pair of columns, which fills the same grid rows beside
    // the left one.
    r = 0;
    g->addWidget(lblHasznalandoAr, r, 2);
    g->addLayout(row({HasznalandoArCombo, HasznalandoArButton, wwAktualisKedvezmenyCombo}), r++, 3);
    g->addWidget(lblGyariszam, r, 2);
    g->addLayout(row({GyariszamEdit, GyariszamButton}), r++, 3);
    g->addWidget(lblNetto, r, 2);
    g->addWidget(NettoEdit, r++, 3);
    g->addWidget(lblAfakulcs, r, 2);
    g->addWidget(AFACombo, r++, 3);
    g->addWidget(lblBrutto, r, 2);
    g->addWidget(BruttoEdit, r++, 3);
    g->addWidget(lblEgyebKoltseg, r, 2);
    g->addWidget(EgyebKoltsegEdit, r++, 3);
    g->addWidget(lblAfaErtek, r, 2);
    g->addWidget(AfaErtekEdit, r++, 3);
    g->addWidget(lblEngedmeny, r, 2);
    g->addWidget(SorengedmenyEdit, r++, 3);
    KedvezmenyesSorLabel = new QLabel(ItemPanel);
    KedvezmenyesSorLabel->setObjectName(QStringLiteral("KedvezmenyesSorLabel"));
    // The figures after the discount take the discount's caption column too, and wrap on a window too
    // narrow even for that, so that the sentence shows whole in every language.
    KedvezmenyesSorLabel->setWordWrap(true);
    // Spanning columns 2 and 3 makes this the one row whose caption cell and editor cell hold the
    // same item; moveAdvanceAmountsFirst recognises it by that.
    g->addWidget(KedvezmenyesSorLabel, r++, 2, 1, 2);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 1);

    TetelekGrid = new DataGrid(QStringLiteral("TetelekGrid"), page);
    TetelekGrid->setDataSource(Tetelekds);
    // Lines are not typed into the grid. It shows Tetelek, and changes go through the panel above
    // it, where the handlers can calculate the dependent amounts.
    TetelekGrid->setGridReadOnly(true);
    TetelekGrid->setUseFields(false);
    TetelekGrid->setColumns({{QStringLiteral("Tetelsorszam"), 4, QStringLiteral("Sorszám")},
                             {QStringLiteral("AruMegnevezes"), 30, QStringLiteral("Megnevezés")},
                             {QStringLiteral("Mennyiseg"), 9, QStringLiteral("Mennyiség")},
                             {QStringLiteral("Mee"), 5, QStringLiteral("Mee")},
                             {QStringLiteral("LRaktar"), 16, QStringLiteral("Raktár")},
                             {QStringLiteral("EgysegAr"), 11, QStringLiteral("Egységár")},
                             // The line's figures after its discount, as the totals add them.
                             {QStringLiteral("KedvezmenyesNetto"), 11, QStringLiteral("Nettó")},
                             {QStringLiteral("KedvezmenyesAfaErtek"), 10, QStringLiteral("Áfaérték")},
                             {QStringLiteral("KedvezmenyesBrutto"), 11, QStringLiteral("Bruttó")},
                             {QStringLiteral("Afanev"), 12, QStringLiteral("ÁFA kulcs")},
                             {QStringLiteral("AruArukod"), 10, QStringLiteral("Termékkód")},
                             {QStringLiteral("Gyariszam"), 10, QStringLiteral("Gyári szám")},
                             {QStringLiteral("OrderItemID"), 10, QStringLiteral("Visszaigazolás száma")}});
    TetelekGrid->gridModel()->setAlternateColor(QColor(0xEF, 0xEF, 0xEF), AlternateRule::EvenRows);
    // The function is asked for the colours of a row by its index, so it reads through valueAt and
    // leaves the dataset on the line being edited.
    TetelekGrid->gridModel()->setRowStyle([this](const DataSet& ds, int index) {
        RowColors colors;
        auto at = [&ds, index](const char* field) {
            return ds.valueAt(index, ds.fieldByName(QLatin1String(field)));
        };
        // A line short of stock is shown in red, except on an incoming invoice. The cache is given
        // warehouse, product and the service mark of the row.
        if (!Kind.IsIncomingInvoice() &&
            m_stock->IsShortLine(at("Raktar").toInt(), at("Arukod").toInt(), at("Szolgaltatas").toBool()))
            colors.foreground = Qt::red;
        return colors;
    });

    auto* footer = new QHBoxLayout;
    // The three sums look alike: bold and aligned to the right, each with its own object name.
    auto total = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    lblOsszesen = NewCaptionLabel(QStringLiteral("lblOsszesen"), QStringLiteral("Összesen:"), this);
    lblOsszNetto = NewCaptionLabel(QStringLiteral("lblOsszNetto"), QStringLiteral("Nettó:"), this);
    OsszNetto = total("OsszNetto");
    lblOsszAfa = NewCaptionLabel(QStringLiteral("lblOsszAfa"), QStringLiteral("ÁFA:"), this);
    OsszAfa = total("OsszAfa");
    lblOsszBrutto = NewCaptionLabel(QStringLiteral("lblOsszBrutto"), QStringLiteral("Bruttó:"), this);
    OsszBrutto = total("OsszBrutto");
    footer->addWidget(lblOsszesen);
    footer->addStretch();
    for (QWidget* w : {static_cast<QWidget*>(lblOsszNetto), static_cast<QWidget*>(OsszNetto),
                       static_cast<QWidget*>(lblOsszAfa), static_cast<QWidget*>(OsszAfa),
                       static_cast<QWidget*>(lblOsszBrutto), static_cast<QWidget*>(OsszBrutto)})
        footer->addWidget(w);

    // The cast relies on buildHeader having given the page a QVBoxLayout; with another kind of
    // layout the calls below would be invalid.
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    layout->addWidget(ItemPanel);
    // The grid alone has a stretch, so a taller window shows more lines and the panel and the
    // totals keep their height.
    layout->addWidget(TetelekGrid, 1);
    layout->addLayout(footer);
}

// Builds the page of the two rich-text comments. The toolbar receives only its font and size boxes
// here; the formatting buttons are added by buildActions, which finds the toolbar in
// m_toolbarHost.
void TSzamlaKeszitesForm::buildComments(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    auto* tools = new QToolBar(page);
    tools->setObjectName(QStringLiteral("ToolBar1"));
    FontCombo = newCombo(QStringLiteral("FontCombo"), page);
    // Both boxes can be typed into, so a font or a size outside the list can be given too.
    // connectHandlers decides what a size that is no number becomes.
    FontCombo->setEditable(true);
    FontCombo->addItems({QStringLiteral("Times New Roman"), QStringLiteral("Arial"),
                         QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans"),
                         QStringLiteral("DejaVu Serif")});
    FontSizeCombo = newCombo(QStringLiteral("FontSizeCombo"), page);
    FontSizeCombo->setEditable(true);
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36})
        FontSizeCombo->addItem(QString::number(size));
    tools->addWidget(FontCombo);
    tools->addWidget(FontSizeCombo);
    layout->addWidget(tools);
    lblAlapSzoveg = NewCaptionLabel(QStringLiteral("lblAlapSzoveg"), QStringLiteral("Alapszöveg:"), page);
    AlapSzovegCombo = newCombo(QStringLiteral("AlapSzovegCombo"), page);
    NYelvCombo = newCombo(QStringLiteral("NYelvCombo"), page);
    auto* base = new QHBoxLayout;
    base->addWidget(lblAlapSzoveg);
    base->addWidget(NYelvCombo);
    base->addWidget(AlapSzovegCombo, 1);
    layout->addLayout(base);
    Editor1 = new QTextEdit(page);
    Editor1->setObjectName(QStringLiteral("Editor1"));
    Editor2 = new QTextEdit(page);
    Editor2->setObjectName(QStringLiteral("Editor2"));
    for (QTextEdit* e : {Editor1, Editor2}) {
        // Formatting pasted from elsewhere is kept, and the filter serves the page switching by
        // Ctrl+Tab.
        e->setAcceptRichText(true);
        e->document()->setDocumentMargin(6);
        e->installEventFilter(this);
    }
    layout->addWidget(Editor1, 1);
    layout->addWidget(Editor2, 1);
    StatusBar1 = new QLabel(page);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(StatusBar1);
    m_toolbarHost = tools;
}

void TSzamlaKeszitesForm::buildSidePanel() {
    SidePanel = new QFrame(this);
    SidePanel->setObjectName(QStringLiteral("SidePanel"));
    // The fixed width leaves the growth of the window to the pages. Texts longer than it have to
    // wrap or be cut, hence the word wrap of KindPicture and the narrow boxes further down.
    SidePanel->setFixedWidth(190);
    auto* v = new QVBoxLayout(SidePanel);
    KindPicture = new QLabel(SidePanel);
    KindPicture->setObjectName(QStringLiteral("KindPicture"));
    KindPicture->setAlignment(Qt::AlignCenter);
    QFont kindFont = KindPicture->font();
    kindFont.setBold(true);
    KindPicture->setFont(kindFont);
    KindPicture->setWordWrap(true);
    v->addWidget(KindPicture);
    lblEszkozok = NewCaptionLabel(QStringLiteral("lblEszkozok"), QStringLiteral("Eszközök:"), SidePanel);
    v->addWidget(lblEszkozok);
    // Makes a button that looks like a link: flat and with its text on the left. It gets its work
    // from connectHandlers, mostly by triggering the action that has the same task.
    auto link = [this, v](const char* name, const QString& text) {
        QPushButton* b = NewCaptionButton(QLatin1String(name), text, SidePanel);
        b->setFlat(true);
        b->setStyleSheet(QStringLiteral("text-align: left"));
        v->addWidget(b);
        return b;
    };
    NyomtKepActLabel = link("NyomtKepActLabel", QStringLiteral("Nyomtatási előkép"));
    SzallitoiprofilActlabel = link("SzallitoiprofilActlabel", QStringLiteral("Szállítói profil"));
    UjTermekActLabel = link("UjTermekActLabel", QStringLiteral("Új termék"));
    UjUgyfelActLabel = link("UjUgyfelActLabel", QStringLiteral("Új ügyfél"));
    lblEgyebBeallitasok = NewCaptionLabel(QStringLiteral("lblEgyebBeallitasok"),
                                          QStringLiteral("Egyéb beállítások:"), SidePanel);
    v->addWidget(lblEgyebBeallitasok);
    cbKivetelez =
        NewCaptionCheckBox(QStringLiteral("cbKivetelez"), QStringLiteral("Készlet kivételezése"), SidePanel);
    v->addWidget(cbKivetelez);
    IntrastatGroup = new QGroupBox(QStringLiteral("&Intrastat"), SidePanel);
    IntrastatGroup->setObjectName(QStringLiteral("IntrastatGroup"));
    DeclareTextKind(IntrastatGroup, TextKind::Caption);
    auto* is = new QGridLayout(IntrastatGroup);
    // Builds one row of the Intrastat group. The box must have IntrastatGroup itself as parent,
    // because eventFilter recognises these boxes by their parent and passes their keys to
    // cbxKeyDown.
    auto isRow = [this, is](int row, const char* labelName, const QString& text, const char* boxName) {
        QLabel* label = NewCaptionLabel(QLatin1String(labelName), text, IntrastatGroup);
        QComboBox* box = newCombo(QLatin1String(boxName), IntrastatGroup);
        // The width follows three characters instead of the longest entry, which would push the
        // group beyond the fixed panel.
        box->setMinimumContentsLength(3);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->installEventFilter(this);
        label->setBuddy(box);
        is->addWidget(label, row, 0);
        is->addWidget(box, row, 1);
        return box;
    };
    wwDBLookupCombo1 = isRow(0, "lblIsSzallmod", QStringLiteral("SZM:"), "wwDBLookupCombo1");
    wwDBLookupCombo2 = isRow(1, "lblIsSzallfelt", QStringLiteral("SZF:"), "wwDBLookupCombo2");
    wwDBLookupCombo3 = isRow(2, "lblIsUgyletkod", QStringLiteral("ÜK:"), "wwDBLookupCombo3");
    wwDBLookupCombo3->setToolTip(QStringLiteral("Adja meg az ügyletkódot!"));
    wwDBLookupCombo4 = isRow(3, "lblIsOrszag", QStringLiteral("EUCO.:"), "wwDBLookupCombo4");
    wwDBLookupCombo5 = isRow(4, "lblIsNeuOrszag", QStringLiteral("nEUCO.:"), "wwDBLookupCombo5");
    v->addWidget(IntrastatGroup);
    lblInyelv = NewCaptionLabel(QStringLiteral("lblInyelv"), QStringLiteral("Számlanyelv"), SidePanel);
    Inyelvcombo = newCombo(QStringLiteral("Inyelvcombo"), SidePanel);
    v->addWidget(lblInyelv);
    v->addWidget(Inyelvcombo);
    v->addStretch();
}

// Creates the window's shortcuts. NewCaptionAction adds each action to the window with a
// window-wide shortcut, so a key works from any field of it; the formatting actions are narrowed
// to their page further down. Two actions with the same key in the same reach would make Qt treat
// the key as ambiguous, so a new shortcut has to be checked against this list.
void TSzamlaKeszitesForm::buildActions() {
    auto action = [this](const char* name, const QString& text, const QKeySequence& key) {
        return NewCaptionAction(QLatin1String(name), text, key, this);
    };
    ActFejlecTetelek =
        action("ActFejlecTetelek", QStringLiteral("Fejléc és tételek"), QKeySequence(Qt::Key_F11));
    ActMegjegyzesek = action("ActMegjegyzesek", QStringLiteral("Megjegyzések"), QKeySequence(Qt::Key_F12));
    ActUjUgyfel = action("ActUjUgyfel", QStringLiteral("Új ügyfél"), QKeySequence(Qt::Key_F6));
    ActUjTermek = action("ActUjTermek", QStringLiteral("Új áru"), QKeySequence(Qt::Key_F7));
    NyomtKepAction = action("NyomtKepAction", QStringLiteral("Nyomtatási kép"), QKeySequence(Qt::Key_F9));
    ActSzProfil =
        action("ActSzProfil", QStringLiteral("Szállítói profil megváltoztatása"), QKeySequence(Qt::Key_F5));
    actElolegek = action("actElolegek", QStringLiteral("Előlegszámla beszámítása"), QKeySequence(Qt::Key_F4));
    actGyorsszamla = action("actGyorsszamla", QStringLiteral("Gyorsszámla"), QKeySequence(Qt::Key_F3));
    ActKilep = action("ActKilep", QStringLiteral("Kilép"), QKeySequence(Qt::Key_Escape));
    ActNettobol = action("ActNettobol", QStringLiteral("Adatok számítása a nettó összegből"),
                         QKeySequence(Qt::CTRL | Qt::Key_N));
    ActEgysegarbol = action("ActEgysegarbol", QStringLiteral("Adatok számítása az egységárból"),
                            QKeySequence(Qt::CTRL | Qt::Key_S));
    ActAfabol = action("ActAfabol", QStringLiteral("Adatok számítása az áfa összegéből"),
                       QKeySequence(Qt::CTRL | Qt::Key_T));
    ActSzamlaszamValt = action("ActSzamlaszamValt", QStringLiteral("Számlaszám váltása"),
                               QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    ActHasznalandoArbutton = action("ActHasznalandoArbutton", QStringLiteral("Használandó ár rögzítése"),
                                    QKeySequence(Qt::CTRL | Qt::Key_H));
    actGyariSzam = action("actGyariSzam", QStringLiteral("Gyáriszámok kötegelt megadása"),
                          QKeySequence(Qt::CTRL | Qt::Key_G));
    ActIMegnevezes = action("ActIMegnevezes", QStringLiteral("Idegen nyelvű megnevezés"),
                            QKeySequence(Qt::CTRL | Qt::Key_I));
    ActIMee = action("ActIMee", QStringLiteral("Idegen nyelvű mennyiségi egység"),
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    ActHosszuMegjegyzes = action("ActHosszuMegjegyzes", QStringLiteral("Több soros megjegyzés megadása"),
                                 QKeySequence(Qt::CTRL | Qt::Key_M));
    // The rich-text tools of the comments page act on the current editor.
    ActBold = action("ActBold", QStringLiteral("Félkövér"), QKeySequence(Qt::CTRL | Qt::Key_F));
    ActItalic = action("ActItalic", QStringLiteral("Dőlt"), QKeySequence(Qt::CTRL | Qt::Key_D));
    ActUnderline = action("ActUnderline", QStringLiteral("Aláhúzott"), QKeySequence(Qt::CTRL | Qt::Key_A));
    // An empty key sequence means no shortcut; such an action is reached by its toolbar button.
    ActSuperscript = action("ActSuperscript", QStringLiteral("Felső index"), QKeySequence());
    ActSubscript = action("ActSubscript", QStringLiteral("Alsó index"), QKeySequence());
    ActLeft = action("ActLeft", QStringLiteral("Balra igazítás"), QKeySequence(Qt::CTRL | Qt::Key_L));
    ActCenter = action("ActCenter", QStringLiteral("Középre igazítás"), QKeySequence(Qt::CTRL | Qt::Key_E));
    ActRight = action("ActRight", QStringLiteral("Jobbra igazítás"), QKeySequence(Qt::CTRL | Qt::Key_R));
    ActBullets = action("ActBullets", QStringLiteral("Jelek"), QKeySequence());
    ActParagraph = action("ActParagraph", QStringLiteral("Bekezdés formátuma..."), QKeySequence());
    ActFont = action("ActFont", QStringLiteral("Betűtípus..."), QKeySequence());
    ActColor = action("ActColor", QStringLiteral("Betűszín..."), QKeySequence());
    ActSelectAll = action("ActSelectAll", QStringLiteral("Mindet kijelöli"),
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    EditUndo = action("EditUndo", QStringLiteral("Visszavonás"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EditRedo = action("EditRedo", QStringLiteral("Visszaállítás"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    for (QAction* a : {ActBold, ActItalic, ActUnderline, ActSuperscript, ActSubscript, ActLeft, ActCenter,
                       ActRight, ActBullets, ActParagraph, ActFont, ActColor, EditUndo, EditRedo}) {
        // A shortcut of this context works only while the focus is in a widget the action belongs
        // to. The action is therefore taken off the window and given to the comments page,
        // otherwise Ctrl+A or Ctrl+L would still act from the header and the lines.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        removeAction(a);
        TabSheet2->addAction(a);
        m_toolbarHost->addAction(a);
    }
    for (QAction* a : {ActBold, ActItalic, ActUnderline, ActSuperscript, ActSubscript, ActLeft, ActCenter,
                       ActRight, ActBullets})
        a->setCheckable(true);
    // The windows of other folders, each with its action and its link: a new customer and a new
    // product go through the customers' and the products' actions, where they are registered, the
    // serial numbers through the stock folder's dialog. Until one is installed its controls wait.
    auto waitFor = [](bool installed, QAction* waiting, QWidget* control, const QString& window) {
        if (installed)
            return;
        DisableForLater(waiting, window);
        DisableForLater(control, window);
    };
    waitFor(ActionTargets().target(QStringLiteral("ActUjUgyfel")) != nullptr, ActUjUgyfel, UjUgyfelActLabel,
            QStringLiteral("TUgyfelSzerkesztesForm"));
    waitFor(NewProductAvailable(), ActUjTermek, UjTermekActLabel, QStringLiteral("TAruSzerkesztesForm"));
    waitFor(SerialNumberDialogInstalled(), actGyariSzam, GyariszamButton, QStringLiteral("TfrmProdCode"));
}

// Connects controls, actions and datasets, once for each window. The local helpers cover the two
// common cases, amount for the number edits and text for the plain ones, and the rest is connected
// singly. The window is the context object of the connections, so they end with it.
void TSzamlaKeszitesForm::connectHandlers() {
    // Ties a number edit to a field of the line. The two functions are copied into the
    // connections, since they are called long after this helper has gone.
    auto amount = [this](AmountEdit* edit, const char* field, std::function<void()> enter,
                         std::function<void()> exit) {
        connect(edit, &AmountEdit::entered, this, [enter] { enter(); });
        connect(edit, &AmountEdit::left, this, [this, edit, field, exit] {
            // While a line is being loaded into the controls, or with no lines open, leaving an
            // edit must not write back.
            if (!Tetelek->isActive() || Loading)
                return;
            EnsureItemEditing();
            Field& f = Tetelek->fieldByName(QLatin1String(field));
            // An untouched edit keeps its full value, not the shown one: 1234.567 shown with 2
            // decimals as 1234.57 still gives 1234.567, so the field is not rewritten with the
            // rounded number.
            if (f.asFloat() != edit->value())
                f.setValue(edit->value());
            // The exit handler runs even when the number did not change, and after the field has
            // been written, so it finds the new value in the dataset. AmountEdit refreshes its
            // text after this signal, which shows a value that the handler sets on the edit.
            exit();
        });
    };
    amount(
        MennyisegEdit, "Mennyiseg", [this] { MennyisegEditEnter(); }, [this] { MennyisegEditExit(); });
    amount(
        NettoEdit, "Netto", [this] { NettoEditEnter(); }, [this] { NettoEditExit(); });
    amount(
        BruttoEdit, "Brutto", [this] { BruttoEditEnter(); }, [this] { BruttoEditExit(); });
    amount(
        EgysegarEdit, "EgysegAr", [this] { EgysegarEditEnter(); }, [this] { EgysegarEditExit(); });
    amount(
        AfaErtekEdit, "Afaertek", [this] { AfaErtekEditEnter(); }, [this] { AfaErtekEditExit(); });
    // There is nothing to remember on entering the discount, so the enter function is empty.
    amount(
        SorengedmenyEdit, "EngedmenySzazalek", [] {}, [this] { SorengedmenyEditExit(); });
    amount(
        EgyebKoltsegEdit, "EgyebKoltseg", [] {},
        [this] {
            // ShowTotals takes other cost, VAT, gross and net in this order, the last three after
            // the discount. It runs before m_lineOtherCost is replaced, so during the call the
            // member still holds the cost from before the change.
            ShowTotals(Tetelek->fieldByName(QStringLiteral("EgyebKoltseg")).asFloat(),
                       Tetelek->fieldByName(QStringLiteral("KedvezmenyesAfaErtek")).asFloat(),
                       Tetelek->fieldByName(QStringLiteral("KedvezmenyesBrutto")).asFloat(),
                       Tetelek->fieldByName(QStringLiteral("KedvezmenyesNetto")).asFloat());
            m_lineOtherCost = Tetelek->fieldByName(QStringLiteral("EgyebKoltseg")).asFloat();
        });
    amount(
        EgysegSulyEdit, "EgysegSuly", [] {}, [this] { UpdateWeightFields(); });
    // This cost belongs to the whole invoice and not to a line, so it does not go through the
    // helper that writes into Tetelek.
    connect(OsszEgyebKoltseg, &AmountEdit::entered, this, [this] { OsszEgyebKoltsegEnter(); });
    connect(OsszEgyebKoltseg, &AmountEdit::left, this, [this] { OsszEgyebKoltsegExit(); });
    // The plain text counterpart of amount: no enter function, and the field is written when
    // editing finishes.
    auto text = [this](QLineEdit* edit, const char* field) {
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, field] {
            if (!Tetelek->isActive() || Loading)
                return;
            Field& f = Tetelek->fieldByName(QLatin1String(field));
            // The comparison comes before EnsureItemEditing, so passing through a field without
            // changing it does not put the line into editing.
            if (f.asString() == edit->text())
                return;
            EnsureItemEditing();
            f.setValue(edit->text());
        });
    };
    text(TermekCombo, "AruMegnevezes");
    // The product code is not simply stored: its handler decides what the typed code means, so the
    // common helper is left out.
    connect(TermekkodEdit, &QLineEdit::editingFinished, this, [this] { DBTermekKodExit(); });
    text(MeeEdit, "Mee");
    text(VtszEdit, "Vtsz");
    text(MegjegyzesEdit, "Megjegyzes");
    // Qt calls slots in the order of their connection, so the remark is already in the field when
    // this handler runs.
    connect(MegjegyzesEdit, &QLineEdit::editingFinished, this, [this] { MegjegyzesEditExit(); });
    MegjegyzesEdit->installEventFilter(this);
    text(GyariszamEdit, "Gyariszam");
    GyariszamEdit->installEventFilter(this);
    // The boxes are connected by activated, which is emitted for a user's choice only. Filling a
    // box or setting its index from code starts no handler.
    connect(RaktarCombo, &QComboBox::activated, this, [this] {
        if (Tetelek->isActive() && !Loading)
            ChooseLineWarehouse(RaktarCombo->currentData().toInt());
    });
    connect(RaktarComboButton, &QToolButton::clicked, this, [this] { RaktarComboPropertiesButtonClick(); });
    connect(wwAktualisKedvezmenyCombo, &QComboBox::activated, this,
            [this] { wwAktualisKedvezmenyComboChange(); });
    connect(AFACombo, &QComboBox::activated, this, [this] { AFAComboChange(); });
    connect(HasznalandoArCombo, &QComboBox::activated, this,
            [this] { HasznalandoArComboChange(HasznalandoArCombo); });
    connect(FizmodCombo, &QComboBox::activated, this, [this] {
        // The header gets the payment method before the handler is called, which can then read the
        // new value from it.
        writeHeaderField("FIZETESIMOD", FizmodCombo->currentData());
        FizmodComboChange(FizmodCombo);
    });
    connect(CsoportCombo, &QComboBox::activated, this,
            [this] { writeHeaderField("CSOPKOD", CsoportCombo->currentData()); });
    connect(Inyelvcombo, &QComboBox::activated, this, [this] { INyelvcomboChange(); });
    for (QDateEdit* d : {KelteDt, EsedekessegDt, TeljesitesDt, KezhezvetelDt}) {
        connect(d, &QDateEdit::editingFinished, this, [this, d] { DateDtExit(d); });
        // The filter notes the due date when that field is entered; for the other dates it changes
        // nothing.
        d->installEventFilter(this);
    }
    for (QComboBox* box :
         {wwDBLookupCombo1, wwDBLookupCombo2, wwDBLookupCombo3, wwDBLookupCombo4, wwDBLookupCombo5})
        connect(box, &QComboBox::activated, this, [this, box] { IntrastatComboChange(box); });
    connect(cbKivetelez, &QCheckBox::clicked, this, [this] {
        // Negative stock is forbidden only when stock is to be issued and the company setting does
        // not allow it. Unticked gives true; ticked gives true with the setting on and false with
        // it off.
        NegativeStockAllowed =
            !cbKivetelez->isChecked() ||
            ReadCompanySettingBool(QStringLiteral("Raktarkeszlet mehet minuszba"), QStringLiteral("0"));
        // The stock cache has its own copy of the rule, so it is told as well; otherwise it would
        // go on judging by the old one.
        m_stock->rules.negativeStockAllowed = NegativeStockAllowed;
    });
    connect(VevoComboButton, &QToolButton::clicked, this, [this] { VevoComboButtonClick(); });
    connect(VevoAdatokButton, &QToolButton::clicked, this, [this] { VevoBtnClick(); });
    connect(UgyfelTermekkodEdit, &QLineEdit::editingFinished, this, [this] { DBVevokodExit(); });
    connect(TermekComboButton, &QToolButton::clicked, this, [this] { TermekComboButtonClick(); });
    connect(actElolegek, &QAction::triggered, this, [this] { actElolegekExecute(); });
    connect(TermekdijButton, &QToolButton::clicked, this, [this] { btnTetelesKTermekdijClick(); });
    connect(actGyariSzam, &QAction::triggered, this, [this] { actGyariSzamExecute(); });
    // The button triggers the action instead of calling the method, so button and shortcut take
    // one path.
    connect(GyariszamButton, &QToolButton::clicked, actGyariSzam, &QAction::trigger);
    connect(ElolegButton, &QToolButton::clicked, actElolegek, &QAction::trigger);
    connect(IMegnevezesButton, &QToolButton::clicked, ActIMegnevezes, &QAction::trigger);
    connect(HasznalandoArButton, &QToolButton::clicked, this, [this] { ActHasznalandoArbuttonExecute(); });
    connect(ReszlMunkSzamBtn, &QPushButton::clicked, this, [this] { ReszlMunkSzamClick(); });
    connect(SzallitoiprofilActlabel, &QPushButton::clicked, ActSzProfil, &QAction::trigger);
    // New and insert share one method; the argument says whether the line is to be inserted.
    connect(NewBtn, &QPushButton::clicked, this, [this] { NewBtnClick(false); });
    connect(InsertBtn, &QPushButton::clicked, this, [this] { NewBtnClick(true); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { DelBtnClick(); });
    // Button and F3 both call the method directly, which is why btnGyorsClick asks for itself
    // whether the action is enabled.
    connect(btnGyors, &QPushButton::clicked, this, [this] { btnGyorsClick(); });
    connect(actGyorsszamla, &QAction::triggered, this, [this] { btnGyorsClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connect(ActFejlecTetelek, &QAction::triggered, this,
            [this] { PageControl1->setCurrentWidget(TabSheet1); });
    connect(ActMegjegyzesek, &QAction::triggered, this,
            [this] { PageControl1->setCurrentWidget(TabSheet2); });
    connect(ActSzProfil, &QAction::triggered, this, [this] { TallozSzallitoClick(); });
    connect(NyomtKepActLabel, &QPushButton::clicked, NyomtKepAction, &QAction::trigger);
    connect(NyomtKepAction, &QAction::triggered, this, [this] { NyomtKepActionExecute(); });
    connect(OsszetevokButton, &QToolButton::clicked, this, [this] { OsszetevokButtonClick(); });
    connect(UjTermekActLabel, &QPushButton::clicked, ActUjTermek, &QAction::trigger);
    connect(ActUjTermek, &QAction::triggered, this, [this] { ActUjTermekExecute(); });
    connect(UjUgyfelActLabel, &QPushButton::clicked, ActUjUgyfel, &QAction::trigger);
    connect(ActUjUgyfel, &QAction::triggered, this, [this] { ActUjUgyfelExecute(); });
    // Escape takes the same way as the cancel button, so the question on closing is asked there
    // too.
    connect(ActKilep, &QAction::triggered, this, [this] { CancelBtnClick(); });
    connect(ActHasznalandoArbutton, &QAction::triggered, this, [this] {
        // A mouse click has already switched the checkable button when its handler runs; the
        // shortcut has to do that first. toggle does not emit clicked, so the handler is called
        // explicitly and runs once.
        HasznalandoArButton->toggle();
        ActHasznalandoArbuttonExecute();
    });
    connect(ActHosszuMegjegyzes, &QAction::triggered, this, [this] { ActHosszuMegjegyzesExecute(); });
    connect(ActSzamlaszamValt, &QAction::triggered, this, [this] { ActSzamlaszamValtExecute(); });
    // A QLabel has no signal for a click, so the click on the invoice number is caught in
    // eventFilter.
    DiszCaption1->installEventFilter(this);
    // The line's name or unit in the foreign language, asked in an input box.
    auto foreignText = [this](const char* field, int length, const QString& caption, const QString& prompt) {
        if (!Tetelek->isActive())
            return;
        QString value = Tetelek->fieldByName(QLatin1String(field)).asString();
        if (ShowInputQuery(caption, prompt, value, true, length)) {
            EnsureItemEditing();
            Tetelek->fieldByName(QLatin1String(field)).setValue(value.left(length));
        }
    };
    connect(ActIMegnevezes, &QAction::triggered, this, [this, foreignText] {
        foreignText("Megnevezes2", 140,
                    windowText(QStringLiteral("msgTermeknev"), QStringLiteral("Terméknév")),
                    windowText(QStringLiteral("msgKeramAzIdegenMegnevezest"),
                               QStringLiteral("Kérem, adja meg az idegen nyelvű megnevezést!")));
    });
    connect(ActIMee, &QAction::triggered, this, [this, foreignText] {
        foreignText("MEE2", 5, Msg::rvMee.text(),
                    windowText(QStringLiteral("msgKeremAzIdegenMeet"),
                               QStringLiteral("Kérem, adja meg az idegen nyelvű mennyiségi egységet!")));
    });
    // The three recalculations differ in the edit they start from and in the InvoiceEntryAids
    // function that works the line out from that amount.
    connect(ActNettobol, &QAction::triggered, this,
            [this] { recalculate(NettoEdit, [](InvoiceLine& l) { InvoiceEntryAids::FromNet(l); }); });
    connect(ActEgysegarbol, &QAction::triggered, this, [this] {
        recalculate(EgysegarEdit, [](InvoiceLine& l) { InvoiceEntryAids::FromUnitPrice(l); });
    });
    connect(ActAfabol, &QAction::triggered, this, [this] {
        recalculate(AfaErtekEdit, [](InvoiceLine& l) { InvoiceEntryAids::FromVatAmount(l); });
    });
    // The rich-text tools.
    auto current = [this]() -> QTextEdit* { return Editor2->hasFocus() ? Editor2 : Editor1; };
    // The format starts empty and receives one property, so merging it changes that property alone
    // and keeps font, size and colour of the text.
    auto format = [current](const std::function<void(QTextCharFormat&)>& change) {
        QTextCharFormat f;
        change(f);
        current()->mergeCurrentCharFormat(f);
    };
    connect(ActBold, &QAction::triggered, this, [format](bool on) {
        format([on](QTextCharFormat& f) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
    });
    connect(ActItalic, &QAction::triggered, this,
            [format](bool on) { format([on](QTextCharFormat& f) { f.setFontItalic(on); }); });
    connect(ActUnderline, &QAction::triggered, this,
            [format](bool on) { format([on](QTextCharFormat& f) { f.setFontUnderline(on); }); });
    connect(ActSuperscript, &QAction::triggered, this, [format](bool on) {
        format([on](QTextCharFormat& f) {
            // Superscript and subscript are values of one property, so switching one on replaces
            // the other.
            f.setVerticalAlignment(on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
        });
    });
    connect(ActSubscript, &QAction::triggered, this, [format](bool on) {
        format([on](QTextCharFormat& f) {
            f.setVerticalAlignment(on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal);
        });
    });
    connect(ActLeft, &QAction::triggered, this, [current] { current()->setAlignment(Qt::AlignLeft); });
    connect(ActCenter, &QAction::triggered, this, [current] { current()->setAlignment(Qt::AlignHCenter); });
    connect(ActRight, &QAction::triggered, this, [current] { current()->setAlignment(Qt::AlignRight); });
    connect(ActBullets, &QAction::triggered, this, [current](bool on) {
        QTextCursor c = current()->textCursor();
        if (on) {
            c.createList(QTextListFormat::ListDisc);
        } else if (QTextList* list = c.currentList()) {
            // A block taken out of a list keeps an indent from the list, so its indent is set back
            // to 0 afterwards; without that the text would stay pushed in. Outside a list,
            // switching off does nothing.
            QTextBlockFormat block;
            block.setIndent(0);
            list->remove(c.block());
            c.mergeBlockFormat(block);
        }
    });
    connect(ActParagraph, &QAction::triggered, this, [current] {
        QTextCursor c = current()->textCursor();
        QTextBlockFormat block = c.blockFormat();
        // The paragraph is changed only when the dialog was accepted; the format read from the
        // cursor is what the dialog starts with.
        if (EditParagraphAttributes(block))
            c.setBlockFormat(block);
    });
    connect(ActFont, &QAction::triggered, this, [this, current] {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, current()->currentFont(), this);
        if (ok)
            current()->setCurrentFont(font);
    });
    connect(ActColor, &QAction::triggered, this, [this, current] {
        const QColor color = QColorDialog::getColor(current()->textColor(), this);
        // A cancelled colour dialog returns an invalid colour, which must not reach the text.
        if (color.isValid())
            current()->setTextColor(color);
    });
    connect(ActSelectAll, &QAction::triggered, this, [current] { current()->selectAll(); });
    connect(EditUndo, &QAction::triggered, this, [current] { current()->undo(); });
    connect(EditRedo, &QAction::triggered, this, [current] { current()->redo(); });
    connect(FontCombo, &QComboBox::textActivated, this, [current](const QString& family) {
        QTextCharFormat f;
        f.setFontFamilies({family});
        current()->mergeCurrentCharFormat(f);
    });
    connect(FontSizeCombo, &QComboBox::textActivated, this, [current](const QString& size) {
        bool ok = false;
        const int points = size.toInt(&ok);
        QTextCharFormat f;
        // A size that is no positive whole number falls back to 10: "14" gives 14 points, "abc"
        // and "0" give 10.
        f.setFontPointSize(ok && points > 0 ? points : 10);
        current()->mergeCurrentCharFormat(f);
    });
    for (QTextEdit* e : {Editor1, Editor2}) {
        // Brings the buttons into line with the text at the cursor. setChecked emits toggled but
        // not triggered, and the tools are connected to triggered, so showing a state does not
        // format the text.
        connect(e, &QTextEdit::cursorPositionChanged, this, [this, e] {
            const QTextCursor c = e->textCursor();
            const QTextCharFormat f = c.charFormat();
            // Weights heavier than bold count as bold as well.
            ActBold->setChecked(f.fontWeight() >= QFont::Bold);
            ActItalic->setChecked(f.fontItalic());
            ActUnderline->setChecked(f.fontUnderline());
            ActSuperscript->setChecked(f.verticalAlignment() == QTextCharFormat::AlignSuperScript);
            ActSubscript->setChecked(f.verticalAlignment() == QTextCharFormat::AlignSubScript);
            ActBullets->setChecked(c.currentList() != nullptr);
            const Qt::Alignment a = e->alignment();
            ActLeft->setChecked(a & Qt::AlignLeft);
            ActCenter->setChecked(a & Qt::AlignHCenter);
            ActRight->setChecked(a & Qt::AlignRight);
            // Qt counts blocks and positions from 0, the status line from 1: the very first
            // position is shown as 1 and 1.
            StatusBar1->setText(Msg::rsSorOszlop.format(c.blockNumber() + 1, c.positionInBlock() + 1));
        });
        connect(e, &QTextEdit::undoAvailable, EditUndo, &QAction::setEnabled);
        connect(e, &QTextEdit::redoAvailable, EditRedo, &QAction::setEnabled);
    }
    connect(AlapSzovegCombo, &QComboBox::activated, this, [this] { AlapSzovegComboChange(); });
    connect(NYelvCombo, &QComboBox::activated, this, [this] { NYelvComboChange(); });
}

// ---------------------------------------------------------------------------------------------------
// Kinds

void TSzamlaKeszitesForm::SetAdvanceInvoice(bool on) {
    // The flag is set first, so that what runs below already sees the new kind. The controls
    // hidden here are those that describe a quantity, a price or a warehouse, and the buttons for
    // further lines.
    Kind.AdvanceInvoice = on;
    for (QWidget* w : QList<QWidget*>{lblRaktar,
                                      RaktarCombo,
                                      RaktarComboButton,
                                      lblMennyiseg,
                                      MennyisegEdit,
                                      lblMee,
                                      MeeEdit,
                                      lblEgysegar,
                                      EgysegarEdit,
                                      lblVtsz,
                                      VtszEdit,
                                      lblHasznalandoAr,
                                      HasznalandoArCombo,
                                      HasznalandoArButton,
                                      lblGyariszam,
                                      GyariszamEdit,
                                      GyariszamButton,
                                      lblEngedmeny,
                                      SorengedmenyEdit,
                                      lblSuly,
                                      SulyEdit,
                                      lblEgysegSuly,
                                      EgysegSulyEdit,
                                      NewBtn,
                                      InsertBtn,
                                      DelBtn})
        w->setVisible(!on);
    if (on) {
        // An advance invoice is one amount: OK takes Enter, and the grid drops what has no meaning.
        OKBtn->setDefault(true);
        // The columns are changed on a copy and given back in one step, so the grid rebuilds once
        // and the remaining columns keep their order.
        QList<GridColumn> columns = TetelekGrid->columns();
        columns.removeIf([](const GridColumn& c) {
            return QStringList{QStringLiteral("LRaktar"),   QStringLiteral("OrderItemID"),
                               QStringLiteral("Mennyiseg"), QStringLiteral("Mee"),
                               QStringLiteral("EgysegAr"),  QStringLiteral("Gyariszam")}
                .contains(c.fieldName);
        });
        TetelekGrid->setColumns(columns);
        moveAdvanceAmountsFirst();
    }
    // An advance has no product, so the caption of the same field asks for a description instead.
    lblTermek->setText(on ? windowText(QStringLiteral("msg_Megnevezes"), QStringLiteral("&Megnevezés:"))
                          : windowText(QStringLiteral("msgTermek"), QStringLiteral("Ter&mék:")));
}

// An advance is entered by its gross: gross, VAT rate and net head the right-hand column, and Tab
// goes from the product code to the gross and on to the VAT rate.
void TSzamlaKeszitesForm::moveAdvanceAmountsFirst() {
    // The work is done on the grid layout that buildItems made; with any other layout the order is
    // left as it is.
    auto* g = qobject_cast<QGridLayout*>(ItemPanel->layout());
    if (!g)
        return;
    // The right-hand column's rows (caption in column 2, editor in column 3), top to bottom.
    QList<QPair<QLayoutItem*, QLayoutItem*>> rows;
    // Caption and editor are collected as a pair, so they stay together however the rows are
    // moved. An empty cell gives null, and a row empty on both sides is passed over.
    for (int r = 0; r < g->rowCount(); ++r) {
        QLayoutItem* caption = g->itemAtPosition(r, 2);
        QLayoutItem* editor = g->itemAtPosition(r, 3);
        // A line across both columns (the figures after the discount) keeps its place below.
        if (caption && caption == editor)
            continue;
        if (caption || editor)
            rows.append(qMakePair(caption, editor));
    }
    QList<QPair<QLayoutItem*, QLayoutItem*>> ordered;
    for (QWidget* first : {static_cast<QWidget*>(BruttoEdit), static_cast<QWidget*>(AFACombo),
                           static_cast<QWidget*>(NettoEdit)}) {
        // A taken row leaves the list, so it cannot appear twice. An editor cell that holds a row
        // layout has no widget and is never matched. Net, VAT rate, gross at rows 2, 3 and 4 thus
        // become gross, VAT rate, net.
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].second && rows[i].second->widget() == first) {
                ordered.append(rows.takeAt(i));
                break;
            }
        }
    }
    // The remaining rows follow in their old order: price to use, serial number, other cost, VAT
    // amount and discount.
    ordered.append(rows);
    // All items are taken out before the first is put back, otherwise two would share a cell for a
    // time. takeAt hands the item over without deleting it, and addItem gives it to the grid
    // again.
    for (const auto& [caption, editor] : std::as_const(ordered)) {
        for (QLayoutItem* item : {caption, editor})
            if (item)
                g->takeAt(g->indexOf(item));
    }
    // The eight pairs fill rows 0 to 7 again, so the spanning line in row 8 is not overlaid.
    for (int r = 0; r < ordered.size(); ++r) {
        if (ordered[r].first)
            g->addItem(ordered[r].first, r, 2);
        if (ordered[r].second)
            g->addItem(ordered[r].second, r, 3);
    }
    // The tab order is a chain in which each call puts the second widget after the first, so the
    // calls have to run from the product code onward.
    setTabOrder(TermekkodEdit, BruttoEdit);
    setTabOrder(BruttoEdit, AFACombo);
    setTabOrder(AFACombo, NettoEdit);
}

// Shows the typed number in place of the program's own and removes the print preview. Controls
// shared with incoming invoices are shown when either kind is on, so switching this one off does
// not hide them from the other.
void TSzamlaKeszitesForm::SetManualInvoice(bool on) {
    // An invoice cannot be manual and an advance at once; switching the advance off brings back
    // the controls it had hidden.
    if (on && Kind.AdvanceInvoice)
        SetAdvanceInvoice(false);
    Kind.ManualInvoice = on;
    lblElotag->setVisible(on || Kind.IncomingInvoice);
    KeziSzamlaSzam->setVisible(on || Kind.IncomingInvoice);
    // A supplier's number may have 30 characters, one of the company's own manual invoices 12.
    KeziSzamlaSzam->setMaxLength(Kind.IncomingInvoice ? 30 : 12);
    cbKivetelez->setVisible(on || Kind.IncomingInvoice);
    // The company setting only proposes the tick, and only for a manual invoice; otherwise the box
    // is cleared.
    cbKivetelez->setChecked(on &&
                            ReadCompanySettingBool(QStringLiteral("BEVETKIVETAJANL"), QStringLiteral("0")));
    if (on)
        lblElotag->setText(QStringLiteral("F_"));
    // A manual invoice has its own number and no preview of its print.
    DiszCaption1->setVisible(!on && !Kind.IncomingInvoice);
    NyomtKepAction->setEnabled(!on);
    NyomtKepAction->setVisible(!on);
    NyomtKepActLabel->setVisible(!on);
    // A typed-in or supplier's invoice has no supplier profile of this company to change.
    const bool ownInvoice = !on && !Kind.IncomingInvoice;
    SzallitoiprofilActlabel->setVisible(ownInvoice);
    ActSzProfil->setEnabled(ownInvoice);
}

// The counterpart of SetManualInvoice: it reads that kind's flag for the shared controls in the
// same way. The VAT amount and the date of receipt exist only on an incoming invoice and follow
// its flag alone.
void TSzamlaKeszitesForm::SetIncomingInvoice(bool on) {
    Kind.IncomingInvoice = on;
    SzallitoiprofilActlabel->setVisible(!on && !Kind.ManualInvoice);
    ActSzProfil->setEnabled(!on && !Kind.ManualInvoice);
    lblElotag->setVisible(on || Kind.ManualInvoice);
    KeziSzamlaSzam->setVisible(on || Kind.ManualInvoice);
    KeziSzamlaSzam->setMaxLength(on ? 30 : 12);
    cbKivetelez->setVisible(on || Kind.ManualInvoice);
    lblAfaErtek->setVisible(on);
    AfaErtekEdit->setVisible(on);
    lblKezhezvetel->setVisible(on);
    KezhezvetelDt->setVisible(on);
}

void TSzamlaKeszitesForm::SetWithoutVat(bool on) {
    Kind.WithoutVat = on;
    // Two conditions meet here: without VAT everything in the list is hidden, and with VAT the
    // editable VAT amount and its caption still show only on an incoming invoice. For an outgoing
    // one with VAT the VAT total is visible and the amount edit stays hidden, as
    // SetIncomingInvoice left it.
    for (QWidget* w :
         QList<QWidget*>{lblOsszAfa, OsszAfa, lblOsszBrutto, OsszBrutto, lblAfaErtek, AfaErtekEdit})
        w->setVisible(!on && (Kind.IncomingInvoice || (w != lblAfaErtek && w != AfaErtekEdit)));
    // Without VAT the line has no gross and no rate to choose: every line is VAT exempt.
    for (QWidget* w : QList<QWidget*>{lblBrutto, BruttoEdit, lblAfakulcs, AFACombo})
        w->setVisible(!on);
    if (on)
        dropVatColumns();
}

void TSzamlaKeszitesForm::SetBatchMode(bool on) {
    Kind.BatchMode = on;
}

// Marks the invoice as made from delivery notes and makes the source object that holds the choice.
// A second call replaces the earlier source; whether the notes came from the list is kept in Kind
// as well.
void TSzamlaKeszitesForm::SetDeliveryNoteSource(const DeliveryNoteChoice& choice) {
    Kind.FromDeliveryNotes = true;
    Kind.FromDeliveryNoteList = choice.fromList;
    m_deliveryNotes = std::make_unique<DeliveryNoteEditorSource>(choice);
}

// Works like the delivery note source, for receipts: the flag tells the other methods, the object
// keeps the choice.
void TSzamlaKeszitesForm::SetReceiptSource(const ReceiptChoice& choice) {
    Kind.FromReceipts = true;
    m_receipts = std::make_unique<ReceiptEditorSource>(choice);
}

// The rule is kept in DeliveryNoteGoesWithInvoice, which decides from Kind alone, so the answer
// can change whenever one of the Set methods is called.
bool TSzamlaKeszitesForm::DeliveryNoteIssued() const {
    return DeliveryNoteGoesWithInvoice(Kind);
}

// Gives the link table only for an ordinary outgoing invoice that does not come from orders, and
// null otherwise. The caller has to take null as no links to carry along.
DataSet* TSzamlaKeszitesForm::linksFollowingMergedLines() {
    return IsOrdinaryOutgoingInvoice() && !Kind.FromOrders ? memBizKapcs : nullptr;
}

InvoiceDocument TSzamlaKeszitesForm::document() const {
    return m_save.document();
}

// Looks the text up for this window by its key; the Hungarian text is the one to use when the key
// has no translation.
QString TSzamlaKeszitesForm::windowText(const QString& key, const QString& hungarian) const {
    return GetComponentFormTextOr(key, this, hungarian);
}

// Removes gross, VAT rate and VAT amount and leaves the net as the only sum of a line. A second
// call finds nothing left to remove.
void TSzamlaKeszitesForm::dropVatColumns() {
    QList<GridColumn> columns = TetelekGrid->columns();
    columns.removeIf([](const GridColumn& c) {
        return c.fieldName == QLatin1String("KedvezmenyesBrutto") || c.fieldName == QLatin1String("Afanev") ||
               c.fieldName == QLatin1String("KedvezmenyesAfaErtek");
    });
    TetelekGrid->setColumns(columns);
}

// An advance invoice has its own key because its grid has fewer columns; the other kinds share
// one.
QString TSzamlaKeszitesForm::layoutKey() const {
    return IsAdvanceInvoice() ? QStringLiteral("ElőlegszámlaKészítés") : QStringLiteral("SzámlaKészítés");
}

// Kinds can hold together, so the order of the questions decides: a batch of advance invoices gets
// the batch page, and a corrective incoming invoice the page for incoming ones. The last page
// serves whatever no question has caught.
QString TSzamlaKeszitesForm::helpPage() const {
    if (IsBatchMode())
        return QStringLiteral("lapok_kotegelt.htm");
    if (IsIncomingInvoice())
        return QStringLiteral("lapok_szamlabejovrogz.htm");
    if (Kind.Corrective)
        return QStringLiteral("lapok_szamlahelyesb.htm");
    if (IsAdvanceInvoice())
        return QStringLiteral("lapok_elolegszamlakiallitas.htm");
    if (IsManualInvoice())
        return QStringLiteral("lapok_szamlarogzit.htm");
    return QStringLiteral("lapok_szamlakiallitas.htm");
}

void TSzamlaKeszitesForm::FormHelp() {
    ShowHelpPage(helpPage());
}

// Asked in the order incoming, advance, manual. A corrective invoice has no caption of its own
// here and takes that of the kind it belongs to, for an ordinary one "Számla".
QString TSzamlaKeszitesForm::kindCaption() const {
    if (IsIncomingInvoice())
        return Msg::MSG_BEJOVOSZAMLA_LABEL.text();
    if (IsAdvanceInvoice())
        return Msg::MSG_ELOLEGSZAMLA_LABEL.text();
    if (IsManualInvoice())
        return Msg::MSG_KEZISZAMLA_LABEL.text();
    return windowText(QStringLiteral("msgSzamla"), QStringLiteral("Számla"));
}

// ---------------------------------------------------------------------------------------------------
// Showing, the reset for a new document, closing

void TSzamlaKeszitesForm::CancelBtnClick() {
    // close leads to closeEvent, so the cancel button, Escape and the window's own close button
    // pass through the same question.
    close();
}

void TSzamlaKeszitesForm::closeEvent(QCloseEvent* event) {
    // A refusal leaves the window open with its data untouched by FormClose. That method runs only
    // after consent and before the event is accepted, while the controls and datasets still exist.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TSzamlaKeszitesForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. FormShow must not run for it, or it would start over on an invoice that is being
    // written.
    if (!event->spontaneous())
        FormShow();
}

void TSzamlaKeszitesForm::PageControl1Change() {
    // The links panel is made at the first visit to its page and kept from then on.
    if (PageControl1->currentWidget() == TabSheet3 && !LinksPanel) {
        LinksPanel = new TfrmHiperlink(InvoiceEditorCompany(), TabSheet3);
        // The link kind is taken from the invoice kind at this moment and has to be set before
        // ReopenLinks, which loads by it. The kind of the window must therefore be settled before
        // the page is opened.
        LinksPanel->LinkKind = IsIncomingInvoice() ? QStringLiteral("BSzamla")
                               : IsManualInvoice() ? QStringLiteral("KeziSzamla")
                                                   : QStringLiteral("Szamla");
        LinksPanel->ReopenLinks();
        TabSheet3->layout()->addWidget(LinksPanel);
        LinksPanel->show();
    }
    const bool comments = PageControl1->currentWidget() == TabSheet2;
    // The line buttons make no sense beside the comments. The advance test is repeated here
    // because a change of page would otherwise bring back the buttons that SetAdvanceInvoice hid.
    for (QPushButton* b : {NewBtn, InsertBtn, DelBtn})
        b->setVisible(!comments && !IsAdvanceInvoice());
    if (comments)
        Editor1->setFocus();
}

// ---------------------------------------------------------------------------------------------------
// New, inserted and deleted lines

void TSzamlaKeszitesForm::btnGyorsClick() {
    // The button is not switched off with the action, so the state of the action is asked here for
    // both ways in.
    if (actGyorsszamla->isEnabled())
        QuickInvoice::Run(*this);
}

// ---------------------------------------------------------------------------------------------------
// IInvoiceEditor and IInvoiceConfirmEditor

DataSet& TSzamlaKeszitesForm::header() {
    // The accessors of both interfaces return the window's own datasets and not copies: what a
    // dialog changes through them is changed in the invoice itself. The references are good only
    // as long as the window lives.
    return *Fejlec;
}

DataSet& TSzamlaKeszitesForm::items() {
    return *Tetelek;
}

DataSet& TSzamlaKeszitesForm::ConfirmHeader() {
    return *Fejlec;
}

DataSet& TSzamlaKeszitesForm::ConfirmItems() {
    return *Tetelek;
}

// Receives the events of the controls that installed it, before the controls do. Returning true
// ends the event there; the focus cases near the end only take notes and let the event go on.
bool TSzamlaKeszitesForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A letter typed into the chosen customer's name opens the customer browser searching the
        // names for it, as typing on the browser's list does.
        if (watched == VevoCombo && VevoCombo->isReadOnly() && VevoComboButton->isEnabled() &&
            IsQuickSearchKey(key)) {
            // The browser is told what to search for before the button's method opens it, so that
            // the letter typed here is its first search text.
            TTallozForm& browser = TallozForm();
            browser.TypedField = QStringLiteral("nev");
            browser.TypedText = key->text();
            VevoComboButtonClick();
            return true;
        }
        // Alt+Down opens the browser of the customer and the product field.
        if (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier) {
            if (watched == VevoCombo) {
                VevoComboButtonClick();
                return true;
            }
            if (watched == TermekCombo) {
                TermekComboButtonClick();
                return true;
            }
        }
        if ((watched == Editor1 || watched == Editor2) && key->key() == Qt::Key_Tab &&
            key->modifiers() & Qt::ControlModifier) {
            const int count = PageControl1->count();
            // A step of count - 1 is one page back once the remainder is taken. With 3 pages a
            // step of 1 from the last page gives (2 + 1) % 3 = 0, the first page.
            const int step = key->modifiers() & Qt::ShiftModifier ? count - 1 : 1;
            PageControl1->setCurrentIndex((PageControl1->currentIndex() + step) % count);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        // The cast gives null for anything but a combo box, and the parent test leaves out the
        // boxes outside the Intrastat group. A key that cbxKeyDown does not handle goes on to the
        // box.
        auto* box = qobject_cast<QComboBox*>(watched);
        if (box && box->parentWidget() == IntrastatGroup &&
            cbxKeyDown(box, static_cast<QKeyEvent*>(event)->key()))
            return true;
    }
    if (event->type() == QEvent::KeyPress && watched == MegjegyzesEdit &&
        MegjegyzesEditKeyDown(static_cast<QKeyEvent*>(event)->key()))
        return true;
    // The click counts only while a change of number is offered; otherwise the caption behaves
    // like a plain label.
    if (event->type() == QEvent::MouseButtonRelease && watched == DiszCaption1 && m_numberSwitchOffered) {
        ActSzamlaszamValt->trigger();
        return true;
    }
    // The numbers are loaded on entering the field, so they belong to the line, product and
    // warehouse chosen at that time.
    if (event->type() == QEvent::FocusIn && watched == GyariszamEdit)
        LoadSerialNumberList();
    // The date is noted before it can be edited, so that leaving the field can be compared with
    // it.
    if (event->type() == QEvent::FocusIn && watched == EsedekessegDt)
        m_dueDateOnEntry = EsedekessegDt->date();
    if (event->type() == QEvent::FocusIn && watched == Editor1)
        Editor1->setProperty("current", true);
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------
// Printing

DataSet& TSzamlaKeszitesForm::items(bool printImage) {
    // The print image has its own set of lines, so what is prepared for printing does not alter
    // the lines being edited.
    return printImage ? static_cast<DataSet&>(*NyomtKepTetelek) : static_cast<DataSet&>(*Tetelek);
}

// With the header closed the answer is 0, without touching its fields.
int TSzamlaKeszitesForm::invoiceLanguage() const {
    return Fejlec->isActive() ? Fejlec->fieldByName(QStringLiteral("NYELV")).asInteger() : 0;
}

// The number box serves manual invoices too, so its text counts as a supplier's number only on an
// incoming invoice; for the others the answer is empty.
QString TSzamlaKeszitesForm::supplierInvoiceNumber() const {
    return IsIncomingInvoice() ? KeziSzamlaSzam->text().trimmed() : QString();
}

QString TSzamlaKeszitesForm::copiesText() const {
    // The number of copies is passed on as the text that stands in the confirmation dialog;
    // nothing is checked or converted here.
    return ConfirmForm->EditPeldszam->text();
}

InvoicePrintDecimals TSzamlaKeszitesForm::decimals() const {
    // The decimals are those of the session and do not depend on this invoice or its currency
    // label.
    return SessionPrintDecimals();
}

} // namespace cv
