// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/TSzamlaKeszitesForm.h"

#include "common/CompanySettingsSnapshot.h"

#include "common/ActionRegistry.h"
#include "common/ActivityLog.h"
#include "common/Amounts.h"
#include "common/CrmRoutines.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentChecks.h"
#include "common/DocumentEditorActions.h"
#include "common/DocumentNumbering.h"
#include "common/ExchangeRates.h"
#include "common/Language.h"
#include "common/LanguageFormats.h"
#include "common/Lookups.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/NetworkFailure.h"
#include "common/NotificationHub.h"
#include "common/NumberEntry.h"
#include "common/Prices.h"
#include "common/ProductFee.h"
#include "common/SerialNumbers.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/Stock.h"
#include "common/TAblakParamRoutines.h"
#include "common/TParagraphForm.h"
#include "common/TTallozForm.h"
#include "common/TTallozSzallitoForm.h"
#include "common/TUzenetForm.h"
#include "common/TextLines.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "common/productfee/TfrmSzamlaKTOsszetevok.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/CustomerTargets.h"
#include "customers/editor/TUgyfelSzerkesztesForm.h"
#include "customers/links/TfrmHiperlink.h"
#include "invoicing/advances/AdvanceDeduction.h"
#include "invoicing/dialogs/TAfaValtas.h"
#include "invoicing/dialogs/TGyorsszamlaForm.h"
#include "invoicing/dialogs/TReszlMunkSzamForm.h"
#include "invoicing/dialogs/TSzamlaElolegekForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesTetelMegjegyzesForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesVevocimForm.h"
#include "invoicing/dialogs/TfrmRaktarkeszlet_receptura.h"
#include "invoicing/editor/InvoiceBaseTexts.h"
#include "invoicing/editor/InvoiceDataSets.h"
#include "invoicing/editor/InvoiceEditorPrint.h"
#include "invoicing/editor/InvoiceEntryAids.h"
#include "invoicing/editor/InvoiceFromList.h"
#include "invoicing/editor/InvoicePrices.h"
#include "invoicing/editor/InvoicePrintItems.h"
#include "invoicing/editor/InvoiceStockCache.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/QuickInvoice.h"
#include "invoicing/productfee/LineProductFee.h"
#include "invoicing/save/IncomingInvoiceSave.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "invoicing/serials/SerialSplit.h"
#include "invoicing/sources/BatchInvoiceRun.h"
#include "invoicing/sources/DeliveryNoteEditorSource.h"
#include "invoicing/sources/DeliveryNoteWithInvoice.h"
#include "invoicing/sources/ReceiptEditorSource.h"
#include "invoicing/xml/Txmlform.h"
#include "platform/BuildConstants.h"
#include "platform/DbQuery.h"
#include "platform/MessageService.h"
#include "platform/TextFormat.h"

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
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStringListModel>
#include <QTabWidget>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <optional>
#include <utility>

namespace cv {

namespace {

QPointer<TSzamlaKeszitesForm> g_existing;

const QString kSettings = QStringLiteral("Beállítások");
// The VAT code of every line of an invoice without VAT (exempt).
const QString kWithoutVatCode = QStringLiteral("4");

DbConnection& company() {
    return DataModule().CompanyConnection();
}

QString registry(const QString& name, const QString& defaultValue) {
    return ReadRegistryString(kSettings, name, defaultValue);
}

QDateEdit* newDateEdit(const QString& name, QWidget* parent) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    SetDateEditFormat(d);
    return d;
}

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

QString formatStem(int decimals) {
    return decimals > 0 ? QStringLiteral("###,###0.") + QString(decimals, QLatin1Char('0'))
                        : QStringLiteral("###,###0.");
}

// The grid columns an invoice without VAT does without.
void dropVatColumns(DataGrid& grid) {
    QList<GridColumn> columns = grid.columns();
    columns.removeIf([](const GridColumn& c) {
        return c.fieldName == QLatin1String("Brutto") || c.fieldName == QLatin1String("Afanev") ||
               c.fieldName == QLatin1String("Afaertek");
    });
    grid.setColumns(columns);
}

} // namespace

TSzamlaKeszitesForm* TSzamlaKeszitesForm::Existing() {
    return g_existing;
}

TSzamlaKeszitesForm::TSzamlaKeszitesForm(TCegesDM& dm, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_dm(dm) {
    g_existing = this;
    m_noteWithInvoice = std::make_shared<DeliveryNoteWithInvoiceResult>();
    setObjectName(QStringLiteral("SzamlaKeszitesForm"));
    setWindowTitle(QStringLiteral("Számla"));
    setAttribute(Qt::WA_DeleteOnClose);
    DeclareTextKind(this, TextKind::Caption);
    FormCreate();
}

TSzamlaKeszitesForm::~TSzamlaKeszitesForm() = default;

// ---------------------------------------------------------------------------------------------------
// Creation

void TSzamlaKeszitesForm::FormCreate() {
    m_serialQuantities = ReadCompanySettingBool(QStringLiteral("Gyari szam egynel nagyobb mennyiseggel is"),
                                                QStringLiteral("0"));
    Fejlec = new MemDataSet(QStringLiteral("Fejlec"), this);
    DefineInvoiceHeaderFields(*Fejlec);
    Tetelek = new MemDataSet(QStringLiteral("Tetelek"), this);
    DefineInvoiceItemFields(*Tetelek);
    SegedRakkesz = new MemDataSet(QStringLiteral("SegedRakkesz"), this);
    DefineWorkingStockFields(*SegedRakkesz);
    memBizKapcs = new MemDataSet(QStringLiteral("memBizKapcs"), this);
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
    szoalap = new SqlDataSet(QStringLiteral("szoalap"), &company(), this);
    szoalap->setSql(QStringLiteral("select * from szoalap where kod > 0 and nyelvkod=:paramnyelvkod order by "
                                   "alapertelmezett desc,kod asc"));
    FejlecDs = new DataSource(QStringLiteral("FejlecDs"), this);
    FejlecDs->setDataSet(Fejlec);
    Tetelekds = new DataSource(QStringLiteral("Tetelekds"), this);
    Tetelekds->setDataSet(Tetelek);
    m_stock = std::make_unique<InvoiceStockCache>(*SegedRakkesz);
    m_lookups = LineLookups::FromDatabase();

    Tetelek->beforePost = [this](DataSet&) { TetelekBeforePost(); };
    Tetelek->beforeEdit = [this](DataSet&) { TetelekBeforeEdit(); };
    Tetelek->beforeInsert = [this](DataSet&) { TetelekBeforeInsert(); };
    connect(Tetelek, &DataSet::afterInsert, this, [this] { TetelekAfterInsert(); });
    connect(Tetelek, &DataSet::afterScroll, this, [this] { TetelekAfterScroll(); });
    Tetelek->beforeCancel = [this](DataSet& items) {
        m_cancellingNewLine = items.state() == DataSetState::Insert;
    };
    connect(Tetelek, &DataSet::afterCancel, this, [this] {
        if (std::exchange(m_cancellingNewLine, false) && !Clearing)
            NumberLinesInOrder();
        refreshItemControls();
    });
    connect(Tetelek, &DataSet::afterDelete, this, [this] { refreshItemControls(); });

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
    lblElotag = new QLabel(QStringLiteral("F_"), this);
    lblElotag->setObjectName(QStringLiteral("lblElotag"));
    KeziSzamlaSzam = newEdit(QStringLiteral("KeziSzamlaSzam"), this, 12);
    // Quotes, apostrophes and question marks are swallowed as they are typed.
    KeziSzamlaSzam->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"'?]*")), KeziSzamlaSzam));
    DiszCaption1 = new QLabel(this);
    DiszCaption1->setObjectName(QStringLiteral("DiszCaption1"));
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
    buildHeader(TabSheet1);
    buildComments(TabSheet2);
    // The links panel docks into its page when the page is first shown.
    auto* links = new QVBoxLayout(TabSheet3);
    links->setContentsMargins(0, 0, 0, 0);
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

    buildActions();
    connectHandlers();
    resize(1100, 760);
    CenterOnScreen(this);
    SetManualInvoice(false);
    SetIncomingInvoice(false);
}

void TSzamlaKeszitesForm::buildHeader(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    HeaderPanel = new QFrame(page);
    HeaderPanel->setObjectName(QStringLiteral("HeaderPanel"));
    auto* h = new QGridLayout(HeaderPanel);
    auto label = [this](const char* name, const QString& text) {
        return NewCaptionLabel(QLatin1String(name), text, HeaderPanel);
    };
    lblVevo = label("lblVevo", QStringLiteral("&Vevő:"));
    // A free name typed on manual and incoming invoices becomes the customer's UGYFEL1.NEV.
    VevoCombo = newEdit(QStringLiteral("VevoCombo"), HeaderPanel, 45);
    VevoCombo->installEventFilter(this);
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
    h->setColumnStretch(1, 2);
    h->setColumnStretch(3, 1);
    layout->addWidget(HeaderPanel);
    buildItems(page);
}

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
    HasznalandoArCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lblHasznalandoAr->setBuddy(HasznalandoArCombo);
    HasznalandoArButton =
        NewToolButton(QStringLiteral("HasznalandoArButton"), QStringLiteral("R"), ItemPanel);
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
        if (Tetelek->isActive() && Tetelek->fieldByName(QStringLiteral("Elolegszam")).asInteger() != 0)
            return std::nullopt;
        return RefuseDiscount(percent);
    });

    // The amounts keep room for their figures when the window is narrow.
    for (QWidget* amount : {static_cast<QWidget*>(MennyisegEdit), static_cast<QWidget*>(EgysegarEdit)})
        amount->setMinimumWidth(100);

    auto row = [](std::initializer_list<QWidget*> widgets, int stretchFirst = 1) {
        auto* l = new QHBoxLayout;
        bool first = true;
        for (QWidget* w : widgets) {
            l->addWidget(w, first ? stretchFirst : 0);
            first = false;
        }
        return l;
    };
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
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 1);

    TetelekGrid = new DataGrid(QStringLiteral("TetelekGrid"), page);
    TetelekGrid->setDataSource(Tetelekds);
    TetelekGrid->setGridReadOnly(true);
    TetelekGrid->setUseFields(false);
    TetelekGrid->setColumns({{QStringLiteral("Tetelsorszam"), 4, QStringLiteral("Sorszám")},
                             {QStringLiteral("AruMegnevezes"), 30, QStringLiteral("Megnevezés")},
                             {QStringLiteral("Mennyiseg"), 9, QStringLiteral("Mennyiség")},
                             {QStringLiteral("Mee"), 5, QStringLiteral("Mee")},
                             {QStringLiteral("LRaktar"), 16, QStringLiteral("Raktár")},
                             {QStringLiteral("EgysegAr"), 11, QStringLiteral("Egységár")},
                             {QStringLiteral("Netto"), 11, QStringLiteral("Nettó")},
                             {QStringLiteral("Afaertek"), 10, QStringLiteral("Áfaérték")},
                             {QStringLiteral("Brutto"), 11, QStringLiteral("Bruttó")},
                             {QStringLiteral("Afanev"), 12, QStringLiteral("ÁFA kulcs")},
                             {QStringLiteral("AruArukod"), 10, QStringLiteral("Termékkód")},
                             {QStringLiteral("Gyariszam"), 10, QStringLiteral("Gyári szám")},
                             {QStringLiteral("OrderItemID"), 10, QStringLiteral("Visszaigazolás száma")}});
    TetelekGrid->gridModel()->setAlternateColor(QColor(0xEF, 0xEF, 0xEF), AlternateRule::EvenRows);
    TetelekGrid->gridModel()->setRowStyle([this](const DataSet& ds, int index) {
        RowColors colors;
        auto at = [&ds, index](const char* field) {
            return ds.valueAt(index, ds.fieldByName(QLatin1String(field)));
        };
        if (!Kind.IsIncomingInvoice() &&
            m_stock->IsShortLine(at("Raktar").toInt(), at("Arukod").toInt(), at("Szolgaltatas").toBool()))
            colors.foreground = Qt::red;
        return colors;
    });

    auto* footer = new QHBoxLayout;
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

    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    layout->addWidget(ItemPanel);
    layout->addWidget(TetelekGrid, 1);
    layout->addLayout(footer);
}

void TSzamlaKeszitesForm::buildComments(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    auto* tools = new QToolBar(page);
    tools->setObjectName(QStringLiteral("ToolBar1"));
    FontCombo = newCombo(QStringLiteral("FontCombo"), page);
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
    auto isRow = [this, is](int row, const char* labelName, const QString& text, const char* editName,
                            int length) {
        is->addWidget(NewCaptionLabel(QLatin1String(labelName), text, IntrastatGroup), row, 0);
        QLineEdit* e = newEdit(QLatin1String(editName), IntrastatGroup, length);
        is->addWidget(e, row, 1);
        return e;
    };
    IsSzallmodEdit = isRow(0, "lblIsSzallmod", QStringLiteral("SZM:"), "IsSzallmodEdit", 3);
    IsSzallfeltEdit = isRow(1, "lblIsSzallfelt", QStringLiteral("SZF:"), "IsSzallfeltEdit", 10);
    IsUgyletkodEdit = isRow(2, "lblIsUgyletkod", QStringLiteral("ÜK:"), "IsUgyletkodEdit", 3);
    IsOrszagEdit = isRow(3, "lblIsOrszag", QStringLiteral("EUCO.:"), "IsOrszagEdit", 3);
    IsNeuOrszagEdit = isRow(4, "lblIsNeuOrszag", QStringLiteral("nEUCO.:"), "IsNeuOrszagEdit", 3);
    v->addWidget(IntrastatGroup);
    lblInyelv = NewCaptionLabel(QStringLiteral("lblInyelv"), QStringLiteral("Számlanyelv"), SidePanel);
    Inyelvcombo = newCombo(QStringLiteral("Inyelvcombo"), SidePanel);
    v->addWidget(lblInyelv);
    v->addWidget(Inyelvcombo);
    v->addStretch();
}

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

void TSzamlaKeszitesForm::connectHandlers() {
    auto amount = [this](AmountEdit* edit, const char* field, std::function<void()> enter,
                         std::function<void()> exit) {
        connect(edit, &AmountEdit::entered, this, [enter] { enter(); });
        connect(edit, &AmountEdit::left, this, [this, edit, field, exit] {
            if (!Tetelek->isActive() || Loading)
                return;
            EnsureItemEditing();
            Field& f = Tetelek->fieldByName(QLatin1String(field));
            if (f.asFloat() != edit->value())
                f.setValue(edit->value());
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
    amount(
        SorengedmenyEdit, "EngedmenySzazalek", [] {}, [this] { SorengedmenyEditExit(); });
    amount(
        EgyebKoltsegEdit, "EgyebKoltseg", [] {},
        [this] {
            ShowTotals(Tetelek->fieldByName(QStringLiteral("EgyebKoltseg")).asFloat(),
                       Tetelek->fieldByName(QStringLiteral("KedvezmenyesAfaErtek")).asFloat(),
                       Tetelek->fieldByName(QStringLiteral("KedvezmenyesBrutto")).asFloat(),
                       Tetelek->fieldByName(QStringLiteral("KedvezmenyesNetto")).asFloat());
            m_lineOtherCost = Tetelek->fieldByName(QStringLiteral("EgyebKoltseg")).asFloat();
        });
    amount(
        EgysegSulyEdit, "EgysegSuly", [] {}, [this] { UpdateWeightFields(); });
    connect(OsszEgyebKoltseg, &AmountEdit::entered, this, [this] { OsszEgyebKoltsegEnter(); });
    connect(OsszEgyebKoltseg, &AmountEdit::left, this, [this] { OsszEgyebKoltsegExit(); });
    auto text = [this](QLineEdit* edit, const char* field) {
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, field] {
            if (!Tetelek->isActive() || Loading)
                return;
            Field& f = Tetelek->fieldByName(QLatin1String(field));
            if (f.asString() == edit->text())
                return;
            EnsureItemEditing();
            f.setValue(edit->text());
        });
    };
    text(TermekCombo, "AruMegnevezes");
    connect(TermekkodEdit, &QLineEdit::editingFinished, this, [this] { DBTermekKodExit(); });
    text(MeeEdit, "Mee");
    text(VtszEdit, "Vtsz");
    text(MegjegyzesEdit, "Megjegyzes");
    connect(MegjegyzesEdit, &QLineEdit::editingFinished, this, [this] { MegjegyzesEditExit(); });
    MegjegyzesEdit->installEventFilter(this);
    text(GyariszamEdit, "Gyariszam");
    GyariszamEdit->installEventFilter(this);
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
        writeHeaderField("FIZETESIMOD", FizmodCombo->currentData());
        FizmodComboChange(FizmodCombo);
    });
    connect(CsoportCombo, &QComboBox::activated, this,
            [this] { writeHeaderField("CSOPKOD", CsoportCombo->currentData()); });
    connect(Inyelvcombo, &QComboBox::activated, this, [this] { INyelvcomboChange(); });
    for (QDateEdit* d : {KelteDt, EsedekessegDt, TeljesitesDt, KezhezvetelDt}) {
        connect(d, &QDateEdit::editingFinished, this, [this, d] { DateDtExit(d); });
        d->installEventFilter(this);
    }
    connect(IsSzallmodEdit, &QLineEdit::editingFinished, this, [this] {
        writeHeaderField("IS_SZALLMOD", IsSzallmodEdit->text().isEmpty()
                                            ? QVariant()
                                            : QVariant(IsSzallmodEdit->text().toInt()));
    });
    connect(IsSzallfeltEdit, &QLineEdit::editingFinished, this,
            [this] { writeHeaderField("IS_SZALLFELT", IsSzallfeltEdit->text()); });
    connect(IsUgyletkodEdit, &QLineEdit::editingFinished, this, [this] {
        writeHeaderField("IS_UGYLETKOD", IsUgyletkodEdit->text().isEmpty()
                                             ? QVariant()
                                             : QVariant(IsUgyletkodEdit->text().toInt()));
        IsNeuOrszagEdit->setEnabled(
            InvoiceEntryAids::NonEuCountryApplies(Kind.IsIncomingInvoice(), IsUgyletkodEdit->text()));
        if (!IsNeuOrszagEdit->isEnabled() && !IsNeuOrszagEdit->text().isEmpty()) {
            IsNeuOrszagEdit->clear();
            writeHeaderField("IS_NEUORSZAG", QString());
        }
    });
    connect(IsOrszagEdit, &QLineEdit::editingFinished, this,
            [this] { writeHeaderField("IS_ORSZAG", IsOrszagEdit->text()); });
    connect(IsNeuOrszagEdit, &QLineEdit::editingFinished, this,
            [this] { writeHeaderField("IS_NEUORSZAG", IsNeuOrszagEdit->text()); });
    connect(cbKivetelez, &QCheckBox::clicked, this, [this] {
        NegativeStockAllowed =
            !cbKivetelez->isChecked() ||
            ReadCompanySettingBool(QStringLiteral("Raktarkeszlet mehet minuszba"), QStringLiteral("0"));
        m_stock->rules.negativeStockAllowed = NegativeStockAllowed;
    });
    connect(VevoComboButton, &QToolButton::clicked, this, [this] { VevoComboButtonClick(); });
    connect(VevoAdatokButton, &QToolButton::clicked, this, [this] { VevoBtnClick(); });
    connect(UgyfelTermekkodEdit, &QLineEdit::editingFinished, this, [this] { DBVevokodExit(); });
    connect(TermekComboButton, &QToolButton::clicked, this, [this] { TermekComboButtonClick(); });
    connect(actElolegek, &QAction::triggered, this, [this] { actElolegekExecute(); });
    connect(TermekdijButton, &QToolButton::clicked, this, [this] { btnTetelesKTermekdijClick(); });
    connect(actGyariSzam, &QAction::triggered, this, [this] { actGyariSzamExecute(); });
    connect(GyariszamButton, &QToolButton::clicked, actGyariSzam, &QAction::trigger);
    connect(ElolegButton, &QToolButton::clicked, actElolegek, &QAction::trigger);
    connect(IMegnevezesButton, &QToolButton::clicked, ActIMegnevezes, &QAction::trigger);
    connect(HasznalandoArButton, &QToolButton::clicked, this, [this] { ActHasznalandoArbuttonExecute(); });
    connect(ReszlMunkSzamBtn, &QPushButton::clicked, this, [this] { ReszlMunkSzamClick(); });
    connect(SzallitoiprofilActlabel, &QPushButton::clicked, ActSzProfil, &QAction::trigger);
    connect(NewBtn, &QPushButton::clicked, this, [this] { NewBtnClick(false); });
    connect(InsertBtn, &QPushButton::clicked, this, [this] { NewBtnClick(true); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { DelBtnClick(); });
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
    connect(ActKilep, &QAction::triggered, this, [this] { CancelBtnClick(); });
    connect(ActHasznalandoArbutton, &QAction::triggered, this, [this] {
        HasznalandoArButton->toggle();
        ActHasznalandoArbuttonExecute();
    });
    connect(ActHosszuMegjegyzes, &QAction::triggered, this, [this] { ActHosszuMegjegyzesExecute(); });
    connect(ActSzamlaszamValt, &QAction::triggered, this, [this] { ActSzamlaszamValtExecute(); });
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
            QTextBlockFormat block;
            block.setIndent(0);
            list->remove(c.block());
            c.mergeBlockFormat(block);
        }
    });
    connect(ActParagraph, &QAction::triggered, this, [current] {
        QTextCursor c = current()->textCursor();
        QTextBlockFormat block = c.blockFormat();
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
        f.setFontPointSize(ok && points > 0 ? points : 10);
        current()->mergeCurrentCharFormat(f);
    });
    for (QTextEdit* e : {Editor1, Editor2}) {
        connect(e, &QTextEdit::cursorPositionChanged, this, [this, e] {
            const QTextCursor c = e->textCursor();
            const QTextCharFormat f = c.charFormat();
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
    lblTermek->setText(on ? windowText(QStringLiteral("msg_Megnevezes"), QStringLiteral("&Megnevezés:"))
                          : windowText(QStringLiteral("msgTermek"), QStringLiteral("Ter&mék:")));
}

// An advance is entered by its gross: gross, VAT rate and net head the right-hand column, and Tab
// goes from the product code to the gross and on to the VAT rate.
void TSzamlaKeszitesForm::moveAdvanceAmountsFirst() {
    auto* g = qobject_cast<QGridLayout*>(ItemPanel->layout());
    if (!g)
        return;
    // The right-hand column's rows (caption in column 2, editor in column 3), top to bottom.
    QList<QPair<QLayoutItem*, QLayoutItem*>> rows;
    for (int r = 0; r < g->rowCount(); ++r) {
        QLayoutItem* caption = g->itemAtPosition(r, 2);
        QLayoutItem* editor = g->itemAtPosition(r, 3);
        if (caption || editor)
            rows.append(qMakePair(caption, editor));
    }
    QList<QPair<QLayoutItem*, QLayoutItem*>> ordered;
    for (QWidget* first : {static_cast<QWidget*>(BruttoEdit), static_cast<QWidget*>(AFACombo),
                           static_cast<QWidget*>(NettoEdit)}) {
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].second && rows[i].second->widget() == first) {
                ordered.append(rows.takeAt(i));
                break;
            }
        }
    }
    ordered.append(rows);
    for (const auto& [caption, editor] : std::as_const(ordered)) {
        for (QLayoutItem* item : {caption, editor})
            if (item)
                g->takeAt(g->indexOf(item));
    }
    for (int r = 0; r < ordered.size(); ++r) {
        if (ordered[r].first)
            g->addItem(ordered[r].first, r, 2);
        if (ordered[r].second)
            g->addItem(ordered[r].second, r, 3);
    }
    setTabOrder(TermekkodEdit, BruttoEdit);
    setTabOrder(BruttoEdit, AFACombo);
    setTabOrder(AFACombo, NettoEdit);
}

void TSzamlaKeszitesForm::SetManualInvoice(bool on) {
    if (on && Kind.AdvanceInvoice)
        SetAdvanceInvoice(false);
    Kind.ManualInvoice = on;
    lblElotag->setVisible(on || Kind.IncomingInvoice);
    KeziSzamlaSzam->setVisible(on || Kind.IncomingInvoice);
    KeziSzamlaSzam->setMaxLength(Kind.IncomingInvoice ? 30 : 12);
    cbKivetelez->setVisible(on || Kind.IncomingInvoice);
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
    for (QWidget* w :
         QList<QWidget*>{lblOsszAfa, OsszAfa, lblOsszBrutto, OsszBrutto, lblAfaErtek, AfaErtekEdit})
        w->setVisible(!on && (Kind.IncomingInvoice || (w != lblAfaErtek && w != AfaErtekEdit)));
    // Without VAT the line has no gross and no rate to choose: every line is VAT exempt.
    for (QWidget* w : QList<QWidget*>{lblBrutto, BruttoEdit, lblAfakulcs, AFACombo})
        w->setVisible(!on);
    if (on)
        dropVatColumns(*TetelekGrid);
}

void TSzamlaKeszitesForm::SetBatchMode(bool on) {
    Kind.BatchMode = on;
}

void TSzamlaKeszitesForm::SetDeliveryNoteSource(const DeliveryNoteChoice& choice) {
    Kind.FromDeliveryNotes = true;
    Kind.FromDeliveryNoteList = choice.fromList;
    m_deliveryNotes = std::make_unique<DeliveryNoteEditorSource>(choice);
}

void TSzamlaKeszitesForm::SetReceiptSource(const ReceiptChoice& choice) {
    Kind.FromReceipts = true;
    m_receipts = std::make_unique<ReceiptEditorSource>(choice);
}

bool TSzamlaKeszitesForm::DeliveryNoteIssued() const {
    return DeliveryNoteGoesWithInvoice(Kind);
}

DataSet* TSzamlaKeszitesForm::linksFollowingMergedLines() {
    return IsOrdinaryOutgoingInvoice() && !Kind.FromOrders ? memBizKapcs : nullptr;
}

void TSzamlaKeszitesForm::FollowRenumberedLines(const QHash<int, int>& renumbered) {
    if (!memBizKapcs->isActive())
        return;
    for (memBizKapcs->first(); !memBizKapcs->eof();) {
        Field& line = memBizKapcs->fieldByName(QStringLiteral("D_SORSZAM"));
        const auto it = renumbered.constFind(line.asInteger());
        if (it == renumbered.constEnd()) {
            memBizKapcs->deleteRecord();
            continue;
        }
        memBizKapcs->edit();
        line.setValue(it.value());
        memBizKapcs->post();
        memBizKapcs->next();
    }
}

void TSzamlaKeszitesForm::NumberLinesInOrder(int roomAt) {
    if (!Tetelek->isActive() || Tetelek->isEditing())
        return;
    const Field& number = Tetelek->fieldByName(QStringLiteral("Tetelsorszam"));
    auto wanted = [roomAt](int row) { return row + 1 + (roomAt > 0 && row + 1 >= roomAt ? 1 : 0); };
    QHash<int, int> renumbered;
    bool changed = false;
    for (int row = 0; row < Tetelek->recordCount(); ++row) {
        const int old = Tetelek->valueAt(row, number).toInt();
        renumbered.insert(old, wanted(row));
        changed = changed || old != wanted(row);
    }
    // The links of a line no longer there go even when no number changes (the last line deleted).
    FollowRenumberedLines(renumbered);
    if (!changed)
        return;
    const QScopedValueRollback loading(Loading, true), clearing(Clearing, true);
    const Bookmark here = Tetelek->bookmark();
    for (Tetelek->first(); !Tetelek->eof(); Tetelek->next()) {
        Tetelek->edit();
        Tetelek->fieldByName(QStringLiteral("Tetelsorszam")).setValue(wanted(Tetelek->recNo() - 1));
        Tetelek->post();
    }
    Tetelek->gotoBookmark(here);
}

QString TSzamlaKeszitesForm::windowText(const QString& key, const QString& hungarian) const {
    return GetComponentFormTextOr(key, this, hungarian);
}

QString TSzamlaKeszitesForm::layoutKey() const {
    return IsAdvanceInvoice() ? QStringLiteral("ElőlegszámlaKészítés") : QStringLiteral("SzámlaKészítés");
}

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

void TSzamlaKeszitesForm::FormShow() {
    TranslateComponent(this);
    // The grid's titles and the labels that follow the kind.
    const QList<std::pair<QString, QString>> titles = {
        {QStringLiteral("Tetelsorszam"), Msg::rvSorszam.text()},
        {QStringLiteral("AruMegnevezes"), Msg::rvMegnevezes.text()},
        {QStringLiteral("Mennyiseg"), Msg::rvMennyiseg.text()},
        {QStringLiteral("Mee"), Msg::rvMee.text()},
        {QStringLiteral("LRaktar"), Msg::rvRaktar.text()},
        {QStringLiteral("EgysegAr"), Msg::rvEgysegAr.text()},
        {QStringLiteral("Netto"), Msg::rvNetto.text()},
        {QStringLiteral("Afaertek"), Msg::rvAfa.text()},
        {QStringLiteral("Brutto"), Msg::rvBrutto.text()},
        {QStringLiteral("Afanev"), Msg::rvAfaKulcs.text()},
        {QStringLiteral("AruArukod"), Msg::rvTermekkod.text()},
        {QStringLiteral("Gyariszam"), Msg::rvGyariszam.text()},
        {QStringLiteral("OrderItemID"),
         Kind.FromDeliveryNotes
             ? windowText(QStringLiteral("msgGDLSzallevSorszama"), QStringLiteral("Szállítólevél sorszáma"))
         : IsIncomingInvoice()
             ? windowText(QStringLiteral("msgGDLMegrendSzama"), QStringLiteral("Megrendelés száma"))
             : windowText(QStringLiteral("msgGDLVisszaigSzama"), QStringLiteral("Visszaigazolás száma"))}};
    QList<GridColumn> columns = TetelekGrid->columns();
    for (GridColumn& c : columns)
        for (const auto& [field, title] : titles)
            if (c.fieldName == field && !title.isEmpty())
                c.title = title;
    TetelekGrid->setColumns(columns);
    lblVtsz->setText(ReadCompanySetting(QStringLiteral("VTSZ fejlec"), Msg::rsVTSZ_SZJ.text()) +
                     QLatin1Char(':'));
    lblVevo->setText(IsIncomingInvoice()
                         ? windowText(QStringLiteral("msgS_zallito"), QStringLiteral("S&zállító:"))
                         : windowText(QStringLiteral("msg_Vevo"), QStringLiteral("&Vevő:")));
    lblVevokod->setText(IsIncomingInvoice()
                            ? windowText(QStringLiteral("msgSzallitokod"), QStringLiteral("Szállítókód:"))
                            : windowText(QStringLiteral("msgVevokod"), QStringLiteral("Vevőkód:")));
    if (IsIncomingInvoice())
        cbKivetelez->setText(Msg::MSG_KESZLETBEVET.text());
    else if (IsManualInvoice())
        cbKivetelez->setText(Msg::MSG_KESZLETKIVET.text());
    if (IsAdvanceInvoice())
        lblTermek->setText(windowText(QStringLiteral("msg_Megnevezes"), QStringLiteral("&Megnevezés:")));
    KindPicture->setText(kindCaption());
    SetIntrastatCaptions();

    // Settings of the workstation and the company.
    lblIdoszak->setVisible(false);
    DatumtolDt->setVisible(false);
    DatumigDt->setVisible(false);
    HasznalandoArButton->setChecked(registry(QStringLiteral("HasználandóÁrGomb"), QStringLiteral("0")) ==
                                    QLatin1String("1"));
    // The batch entry of serial numbers makes sense only where a line may hold several units.
    GyariszamButton->setVisible(m_serialQuantities);
    IntrastatGroup->setVisible(
        ReadCompanySettingBool(QStringLiteral("Intrastat megadasa"), QStringLiteral("0")));
    m_weightUnit = ReadCompanySetting(QStringLiteral("SulyMee"), QStringLiteral("kg"));
    KelteDt->setFocusPolicy(IsOrdinaryOutgoingInvoice() ? Qt::NoFocus : Qt::StrongFocus);
    m_foreignNames = ReadCompanySettingBool(QStringLiteral("Tobbnyelvtermeknev"), QStringLiteral("0"));
    IMegnevezesButton->setVisible(m_foreignNames);
    ActIMegnevezes->setEnabled(m_foreignNames);
    ActIMee->setEnabled(m_foreignNames);
    for (QAction* a : {ActNettobol, ActEgysegarbol, ActAfabol})
        a->setEnabled(IsIncomingInvoice());

    // The currency of the document.
    const SessionState& s = Session();
    if (CurrencyCode == 0)
        CurrencyCode = s.BaseCurrencyCode;
    m_baseCurrency = CurrencyCode == s.BaseCurrencyCode;
    m_currencyName = m_baseCurrency ? s.BaseCurrencyName : GetCurrencyName(CurrencyCode);
    if (m_baseCurrency) {
        DocumentRate = 1;
    } else {
        const int precision = ExchangeRatePrecision();
        ValutaLabel->setText(m_currencyName + QStringLiteral(" / ") +
                             QString::number(DocumentRate, 'f', precision));
        AfaArfolyamLabel->setText(QString::number(VatRate, 'f', precision));
    }
    if (VatCurrencyName.isEmpty())
        VatCurrencyName = s.BaseCurrencyName;
    ValutaPanel->setVisible(!m_baseCurrency);

    m_defaultWarehouse = ReadCompanySettingInt(QStringLiteral("Raktar felajanlas"), QStringLiteral("1"));
    LoadRoundingPrecisions(IsIncomingInvoice(), CurrencyCode);
    NegativeStockAllowed =
        ReadCompanySettingBool(QStringLiteral("Raktarkeszlet mehet minuszba"), QStringLiteral("0"));
    SerialNumbersHandled = ReadCompanySettingBool(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0"));
    lblGyariszam->setVisible(SerialNumbersHandled && !IsAdvanceInvoice());
    GyariszamEdit->setVisible(SerialNumbersHandled && !IsAdvanceInvoice());
    m_weights = ReadCompanySettingBool(QStringLiteral("Suly"), QStringLiteral("0"));
    m_productFees =
        ReadCompanySettingBool(QStringLiteral("KornyVedelmiTermekdij nyomtatas"), QStringLiteral("0"));
    for (QWidget* w : QList<QWidget*>{lblSuly, SulyEdit, lblEgysegSuly, EgysegSulyEdit})
        w->setVisible(m_weights && !IsAdvanceInvoice());

    openDataSets();
    fillCombos();
    HideDiscountCombo();
    Editor1->setCurrentFont(QFont(QStringLiteral("Times New Roman"), 11));
    Editor2->setCurrentFont(QFont(QStringLiteral("Times New Roman"), 11));
    FillPriceLevelList();

    ResetForNewInvoice();
    if (Kind.FromDeliveryNotes && m_deliveryNotes)
        m_deliveryNotes->Load(*this);
    if (Kind.FromReceipts && m_receipts)
        m_receipts->Load(*this);

    Inyelvcombo->setVisible((IsOrdinaryOutgoingInvoice() || IsAdvanceInvoice()) && build::IsHungarianBuild());
    lblInyelv->setVisible(Inyelvcombo->isVisibleTo(this));
    lblEgyebBeallitasok->setVisible(Inyelvcombo->isVisibleTo(this) || IntrastatGroup->isVisibleTo(this) ||
                                    cbKivetelez->isVisibleTo(this));
    TetelekAfterScroll();
    VevoCombo->setReadOnly(!(IsManualInvoice() || IsIncomingInvoice()));
    const bool foreignIncoming = IsIncomingInvoice() && !m_baseCurrency;
    for (QWidget* w :
         QList<QWidget*>{lblEgyebKoltseg, EgyebKoltsegEdit, lblOsszEgyebKoltseg, OsszEgyebKoltseg})
        w->setVisible(foreignIncoming);
    ShowItemStock();
    AblakParamRoutines().ApplyLayout(layoutKey(), this, TetelekGrid);
    if (IsWithoutVat())
        dropVatColumns(*TetelekGrid);
}

void TSzamlaKeszitesForm::openDataSets() {
    for (MemDataSet* ds : {Fejlec, Tetelek, memBizKapcs, memKTOsszetevok})
        if (!ds->isActive())
            ds->open();
    if (!Kind.FromInvoiceList && !SegedRakkesz->isActive())
        SegedRakkesz->open();
    StockCacheRules& r = m_stock->rules;
    r.negativeStockAllowed = NegativeStockAllowed;
    r.incoming = IsIncomingInvoice();
    r.fromOrders = Kind.FromOrders;
    r.fromDeliveryNotes = Kind.FromDeliveryNotes;
    r.fromReceipts = Kind.FromReceipts;
    r.freeStockShown =
        ReadCompanySettingBool(QStringLiteral("Szabad keszlet megjelenitese"), QStringLiteral("0"));
}

void TSzamlaKeszitesForm::fillCombos() {
    const QString text = CurrentTextColumn();
    FizmodCombo->clear();
    QSqlQuery fizmod = company().exec(
        QStringLiteral("SELECT kod, coalesce(%1, szoveg1) FROM fizmod ORDER BY kod").arg(text));
    while (fizmod.next())
        FizmodCombo->addItem(fizmod.value(1).toString(), fizmod.value(0));
    const QString name = CurrentLanguageColumn(QStringLiteral("megnevezes"));
    CsoportCombo->clear();
    CsoportCombo->addItem(QString(), QVariant());
    QSqlQuery groups = company().exec(
        QStringLiteral("SELECT kod, coalesce(%1, megnevezes) FROM %2 ORDER BY kod")
            .arg(name, IsIncomingInvoice() ? QStringLiteral("bszcsop") : QStringLiteral("kszcsop")));
    while (groups.next())
        CsoportCombo->addItem(groups.value(1).toString(), groups.value(0));
    RaktarCombo->clear();
    QSqlQuery warehouses = company().exec(WarehouseBrowseSql().join(QLatin1Char('\n')));
    while (warehouses.next())
        RaktarCombo->addItem(warehouses.value(1).toString(), warehouses.value(0));
    // The current promotions, by their remark; the item data is the promotion's code.
    wwAktualisKedvezmenyCombo->clear();
    SqlDataSet& promotions = m_dm.AktualisKedvezmenyek;
    promotions.close();
    promotions.open();
    for (promotions.first(); !promotions.eof(); promotions.next())
        wwAktualisKedvezmenyCombo->addItem(
            promotions.fieldByName(QStringLiteral("megjegyzes")).asString(),
            promotions.fieldByName(QStringLiteral("kedvezmenykod")).asString());
    wwAktualisKedvezmenyCombo->setCurrentIndex(-1);
    AFACombo->clear();
    QSqlQuery vat = company().exec(
        QStringLiteral(
            "SELECT kod, coalesce(%1, megnevezes), kulcs FROM afakulcs WHERE rejtett = 0 ORDER BY sorszam")
            .arg(name));
    while (vat.next()) {
        AFACombo->addItem(vat.value(1).toString(), vat.value(0));
        AFACombo->setItemData(AFACombo->count() - 1, vat.value(2), Qt::UserRole + 1);
    }
    // The invoice languages: an empty entry (the base language), then languages 1 to 5 in lower case,
    // each after "Magyar/" under Hungarian residence; an entry's place is the language's number.
    Inyelvcombo->clear();
    Inyelvcombo->addItem(QString());
    const QString residence =
        ReadCompanySettingBool(QStringLiteral("Magyar illetoseg"), QStringLiteral("1"))
            ? windowText(QStringLiteral("msgMagyar"), QStringLiteral("Magyar")) + QLatin1Char('/')
            : QString();
    for (int n = 1; n <= 5; ++n)
        Inyelvcombo->addItem(residence + CompanyLanguageName(n + 1).toLower());
}

void TSzamlaKeszitesForm::ResetForNewInvoice() {
    if (LinksPanel) {
        LinksPanel->OwnerId.clear();
        LinksPanel->ReopenLinks();
    }
    m_settled.Reset();
    m_settledSwitch = false;
    if (IMainWindowServices* main = MainWindowServices())
        main->ReadPettyCashFlags();
    lblHasznalandoAr->setText(windowText(QStringLiteral("msgHaszAr"), QStringLiteral("&Használandó ár:")));
    updateCustomerFieldColours(false);
    m_dueFromPerformance =
        ReadCompanySetting(QStringLiteral("Esedekesseg szamitasa"), QStringLiteral("Teljesítéshez")) ==
        QStringLiteral("Teljesítéshez");
    if (HasznalandoArCombo->count() > 0)
        HasznalandoArCombo->setCurrentIndex(0);
    LineDiscountDefault = 0;
    CustomerPriceLevel = CustomerPriceLevel2 = -1;
    GyariszamEdit->setEnabled(true);
    lblGyariszam->setEnabled(true);
    Loading = false;
    for (QPushButton* b : {NewBtn, InsertBtn, DelBtn})
        b->setVisible(!IsAdvanceInvoice());
    VevoCombo->setToolTip(QString());
    PageControl1->setCurrentWidget(TabSheet1);
    {
        Clearing = true;
        if (Tetelek->isEditing())
            Tetelek->cancel();
        if (Fejlec->isEditing())
            Fejlec->cancel();
        Fejlec->emptyTable();
        Tetelek->emptyTable();
        memKTOsszetevok->emptyTable();
        if (SegedRakkesz->isActive())
            SegedRakkesz->emptyTable();
        Clearing = false;
    }
    ApplyNumberFormats();
    ResetHeader();
    if (!Kind.FromInvoiceList) {
        ApplyLanguageTexts(VevoCombo);
        if (FizmodCombo->count() > 0) {
            writeHeaderField("FIZETESIMOD", FizmodCombo->itemData(0));
            selectPaymentMode(FizmodCombo->itemData(0).toInt());
        }
        writeHeaderField("ALSOSZOVEG", QString());
        Editor2->clear();
        UpdateCashRoundingFlag();
    }
    ApplySettledOnIssue(nullptr);
    FizmodCombo->setEnabled(!Kind.FromInvoiceList || FizmodCombo->isEnabled());

    // The number.
    if (ProposeInvoiceNumber(true)) {
        OKBtn->setEnabled(true);
        SetInvoiceCaption(IsAdvanceInvoice() ? Msg::rsElolegSzamlaCaption.text()
                                             : Msg::rsSzamlaCaption.text());
    } else if (IsOrdinaryOutgoingInvoice() || IsAdvanceInvoice()) {
        OKBtn->setEnabled(false);
        setWindowTitle(Msg::MSG_SZAMLA_ROSSZ_DATUM.text());
        DiszCaption1->clear();
    }
    KelteLabel->setText(DateText(QDate::currentDate()));
    Totals.Reset();
    ShowTotals(0, 0, 0, 0);
    RakkeszLabel->clear();
    if (!Kind.FromInvoiceList) {
        VevoCombo->clear();
        UgyfelTermekkodEdit->clear();
    }
    if (VevoCombo->isVisible())
        VevoCombo->setFocus();
    if (!Kind.FromInvoiceList)
        EnsureItemEditing();
    Editor2->setVisible(IsOrdinaryOutgoingInvoice() || IsAdvanceInvoice());
    if (IsManualInvoice() || IsIncomingInvoice()) {
        if (!Kind.FromInvoiceList)
            KeziSzamlaSzam->clear();
        cbKivetelez->setChecked(
            ReadCompanySettingBool(QStringLiteral("BEVETKIVETAJANL"), QStringLiteral("0")));
        NegativeStockAllowed =
            !cbKivetelez->isChecked() ||
            ReadCompanySettingBool(QStringLiteral("Raktarkeszlet mehet minuszba"), QStringLiteral("0"));
        m_stock->rules.negativeStockAllowed = NegativeStockAllowed;
        if (IsManualInvoice())
            setWindowTitle(Msg::MSG_KEZISZAMLA_FEJLEC.text());
        // Beside the supplier's number: the registration number the invoice is likely to take (the
        // save takes it under its lock).
        lblElotag->setText(
            IsIncomingInvoice()
                ? company().scalar(QStringLiteral("SELECT coalesce(max(kod), 0) + 1 FROM bejovo")).toString()
                : QStringLiteral("F_"));
        KeziSzamlaSzam->setFocus();
    }
    IsNeuOrszagEdit->setEnabled(IsIncomingInvoice() ||
                                IsUgyletkodEdit->text().trimmed() == QLatin1String("91"));
    VevoAdatokButton->setEnabled(!IsBatchMode());
    const bool quick = IsOrdinaryOutgoingInvoice() && !IsBatchMode() && !Kind.fromSourceDocuments();
    btnGyors->setVisible(quick);
    actGyorsszamla->setEnabled(quick);
    TakenAdvanceItems.clear();
    UpdateAdvanceAction();
    for (QTextEdit* e : {Editor1, Editor2})
        e->setReadOnly(IsBatchMode());
    SetupLanguageCombos();
    const bool notes = ReadCompanySettingBool(QStringLiteral("Szamlamegjegyzes"), QStringLiteral("0"));
    lblMegjegyzes->setVisible(notes);
    MegjegyzesEdit->setVisible(notes);
    ActHosszuMegjegyzes->setEnabled(notes);
    m_firstResetDone = true;
    refreshHeaderControls();
    refreshItemControls();
    if (Kind.FromInvoiceList)
        InvoiceFromList::Fill(*this, SourceInvoiceNumber);
}

void TSzamlaKeszitesForm::ResetHeader() {
    if (Fejlec->isEditing())
        Fejlec->cancel();
    Fejlec->emptyTable();
    Fejlec->append();
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    const SessionState& s = Session();
    auto set = [this](const char* field, const QVariant& value) {
        Fejlec->fieldByName(QLatin1String(field)).setValue(value);
    };
    for (const char* f : {"TELJESITES", "KELT", "ESEDEKESSEG", "KIFIZETES"})
        set(f, today);
    set("KEZHEZVETEL", today.date());
    set("FIZETESIMOD", FizmodCombo->count() > 0 ? FizmodCombo->itemData(0) : QVariant());
    set("CSOPKOD", CsoportCombo->count() > 1 ? CsoportCombo->itemData(1) : QVariant());
    for (const char* f : {"RONTOTT", "STORNO", "HELYESBITO", "FOKONYV", "NAPLOFOKONYV"})
        set(f, false);
    set("VALUTANEM", m_currencyName);
    set("AFAVALUTANEM", VatCurrencyName);
    for (const char* f : {"NETTO", "BRUTTO", "KIEGYENLITVE", "FENNMARADOVALUTA", "ENGEDMENYAR",
                          "ENGEDMENYSZAZALEK", "ARRES", "JOTELJESITES", "GARANCIALIS"})
        set(f, 0.0);
    set("ARFOLYAM", DocumentRate);
    set("AFAARFOLYAM", VatRate);
    set("KT_INFO",
        ReadCompanySettingBool(QStringLiteral("KornyVedelmiTermekdij nyomtatas"), QStringLiteral("0")));
    set("KT_INFO_TETELES", ReadCompanySettingBool(QStringLiteral("KT teteles"), QStringLiteral("0")));
    set("SZALLITOKOD", ReadCompanySettingInt(QStringLiteral("Alapprofil"), QStringLiteral("1")));
    set("TIPUS", IsAdvanceInvoice()  ? QStringLiteral("4")
                 : IsManualInvoice() ? (cbKivetelez->isChecked() ? QStringLiteral("2") : QStringLiteral("3"))
                                     : QStringLiteral("1"));
    set("STORNOSZAM", QString());
    set("HELYESBITOSZAM", QString());
    set("NYELV", QStringLiteral("0"));
    set("AFANELKUL", IsWithoutVat());
    set("PELDANYSZAM", ReadCompanySettingInt(IsIncomingInvoice() ? QStringLiteral("Bizonylat peldany")
                                                                 : QStringLiteral("Szamla peldany"),
                                             QStringLiteral("1")));
    set("KEGYSEGAR", int(s.UnitPriceDecimals));
    set("KMENNYISEG", int(s.QuantityDecimals));
    set("KNETTO", int(s.NetDecimals));
    Fejlec->post();
    FillSupplierBlock();
}

void TSzamlaKeszitesForm::ApplyNumberFormats() {
    const SessionState& s = Session();
    auto fmt = [this](const char* field, int decimals, const QString& unit) {
        Field& f = Tetelek->fieldByName(QLatin1String(field));
        f.displayFormat = formatStem(decimals) + QLatin1Char(' ') + unit;
        f.editFormat = QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
    };
    fmt("Mennyiseg", s.QuantityDecimals, QString());
    fmt("NettoSuly", s.WeightDecimals, m_weightUnit);
    fmt("EgysegSuly", s.WeightDecimals, m_weightUnit);
    fmt("EgysegAr", s.UnitPriceDecimals, m_currencyName);
    fmt("KedvezmenyesEgysegar", s.UnitPriceDecimals, m_currencyName);
    fmt("Netto", s.NetDecimals, m_currencyName);
    fmt("Brutto", s.GrossDecimals, m_currencyName);
    fmt("Afaertek", s.VatDecimals, m_currencyName);
    fmt("EgyebKoltseg", s.BaseNetDecimals, s.BaseCurrencyName);
    Field& discount = Tetelek->fieldByName(QStringLiteral("EngedmenySzazalek"));
    discount.displayFormat = QStringLiteral("###,###0.00 %");
    discount.editFormat = QStringLiteral("0.00");
    MennyisegEdit->setFormat(s.QuantityDecimals);
    EgysegarEdit->setFormat(s.UnitPriceDecimals, m_currencyName);
    NettoEdit->setFormat(s.NetDecimals, m_currencyName);
    BruttoEdit->setFormat(s.GrossDecimals, m_currencyName);
    AfaErtekEdit->setFormat(s.VatDecimals, m_currencyName);
    EgyebKoltsegEdit->setFormat(s.BaseNetDecimals, s.BaseCurrencyName);
    OsszEgyebKoltseg->setFormat(s.NetDecimals, s.BaseCurrencyName);
    SulyEdit->setFormat(s.WeightDecimals, m_weightUnit);
    EgysegSulyEdit->setFormat(s.WeightDecimals, m_weightUnit);
}

bool TSzamlaKeszitesForm::ProposeInvoiceNumber(bool showMessages) {
    if (IsManualInvoice() || IsIncomingInvoice())
        return true;
    const InvoiceNumberParts parts = InvoiceNumberParts::Read(!m_baseCurrency);
    InvoiceNumberProposal proposal;
    if (!InvoiceNumbering::Propose(showMessages, IsOrdinaryOutgoingInvoice() || IsAdvanceInvoice(), false,
                                   parts, QDate::currentDate(), proposal))
        return false;
    Proposal = proposal;
    writeHeaderField("SZAMLAEV", proposal.year);
    writeHeaderField("SZAMLASORSZAM", proposal.serial);
    writeHeaderField("SZAMLASZAM", proposal.number);
    return true;
}

void TSzamlaKeszitesForm::SetInvoiceCaption(const QString& pattern) {
    UpdateNumberDisplay(pattern);
}

void TSzamlaKeszitesForm::UpdateCashRoundingFlag() {
    writeHeaderField("KEREKIT05",
                     NeedsCashRounding(Fejlec->fieldByName(QStringLiteral("VALUTANEM")).asString(),
                                       paymentMode(), Fejlec->fieldByName(QStringLiteral("KELT")).asDate()));
}

bool TSzamlaKeszitesForm::FormCloseQuery() {
    if (Kind.closesWithoutQuestion() || !LastSaveError.isEmpty())
        return !Saving;
    if (registry(QStringLiteral("Megerősítés számla kilépéskor"), QStringLiteral("1")) ==
            QLatin1String("1") &&
        AskQuestion(Msg::MSG_SZAMLA_ABLAK_BEZARAS) != mrYes)
        return false;
    return !Saving;
}

void TSzamlaKeszitesForm::FormClose() {
    WriteRegistryString(kSettings, QStringLiteral("HasználandóÁrGomb"),
                        HasznalandoArButton->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    Clearing = true;
    if (Tetelek->isEditing())
        Tetelek->cancel();
    Tetelek->emptyTable();
    if (SegedRakkesz->isActive())
        SegedRakkesz->emptyTable();
    if (Fejlec->isEditing())
        Fejlec->cancel();
    Fejlec->emptyTable();
    Clearing = false;
    AblakParamRoutines().PutLayout(layoutKey(), this, TetelekGrid);
    for (MemDataSet* ds : {SegedRakkesz, Tetelek, memKTOsszetevok, memBizKapcs, Fejlec})
        ds->close();
    szoalap->close();
    // Without a source the main window was the caller; its decimals go back to the company's.
    SessionState& s = Session();
    s.UnitPriceDecimals =
        quint8(ReadCompanySettingInt(QStringLiteral("Egysegarnal tizedesek"), QStringLiteral("0")));
    s.QuantityDecimals =
        quint8(ReadCompanySettingInt(QStringLiteral("Mennyisegnel tizedesek"), QStringLiteral("0")));
    s.NetDecimals =
        quint8(ReadCompanySettingInt(QStringLiteral("Netto erteknel tizedesek"), QStringLiteral("0")));
    s.WeightDecimals = quint8(
        ReadCompanySettingInt(QStringLiteral("Sulynal tizedesek"), QString::number(s.QuantityDecimals)));
    s.VatDecimals = 0;
    s.GrossDecimals = s.NetDecimals;
    Kind = InvoiceKind();
    m_deliveryNotes.reset();
    if (IMainWindowServices* main = MainWindowServices())
        main->SetBusy(false);
}

void TSzamlaKeszitesForm::CancelBtnClick() {
    close();
}

void TSzamlaKeszitesForm::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TSzamlaKeszitesForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TSzamlaKeszitesForm::PageControl1Change() {
    if (PageControl1->currentWidget() == TabSheet3 && !LinksPanel) {
        LinksPanel = new TfrmHiperlink(company(), TabSheet3);
        LinksPanel->LinkKind = IsIncomingInvoice() ? QStringLiteral("BSzamla")
                               : IsManualInvoice() ? QStringLiteral("KeziSzamla")
                                                   : QStringLiteral("Szamla");
        LinksPanel->ReopenLinks();
        TabSheet3->layout()->addWidget(LinksPanel);
        LinksPanel->show();
    }
    const bool comments = PageControl1->currentWidget() == TabSheet2;
    for (QPushButton* b : {NewBtn, InsertBtn, DelBtn})
        b->setVisible(!comments && !IsAdvanceInvoice());
    if (comments)
        Editor1->setFocus();
}

// ---------------------------------------------------------------------------------------------------
// The current line

LineEntryContext TSzamlaKeszitesForm::lineContext() const {
    LineEntryContext ctx;
    ctx.incoming = IsIncomingInvoice();
    ctx.advance = IsAdvanceInvoice();
    ctx.withoutVat = IsWithoutVat();
    ctx.vatAmountEditShown = AfaErtekEdit->isVisibleTo(this);
    ctx.vatRateComboShown = AFACombo->isVisibleTo(this);
    ctx.grossEditShown = BruttoEdit->isVisibleTo(this);
    ctx.documentRate = DocumentRate;
    ctx.productFeePerLine = m_productFees;
    return ctx;
}

TotalsContext TSzamlaKeszitesForm::totalsContext() const {
    TotalsContext ctx;
    ctx.incoming = IsIncomingInvoice();
    ctx.advance = IsAdvanceInvoice();
    ctx.corrective = Kind.Corrective;
    ctx.vatRateFieldShown = AFACombo->isVisibleTo(this);
    ctx.baseCurrency = m_baseCurrency;
    ctx.documentRate = DocumentRate;
    return ctx;
}

void TSzamlaKeszitesForm::EnsureItemEditing() {
    if (Tetelek->isActive() && !Tetelek->isEditing())
        Tetelek->edit();
}

void TSzamlaKeszitesForm::recalculate(QWidget* edit, const std::function<void(InvoiceLine&)>& step) {
    if (!Tetelek->isActive())
        return;
    EnsureItemEditing();
    InvoiceLine line = ReadInvoiceLine(*Tetelek);
    try {
        step(line);
        InvoiceLineMath::RecalculateItemLine(line, lineContext(), m_lookups);
        WriteInvoiceLine(*Tetelek, line);
        afterRecalculation();
    } catch (const EAmountLimit& e) {
        ShowWarning(e.messageText());
        if (edit)
            edit->setFocus();
        ValueOnEntry += 1;
    } catch (const std::exception&) {
        ShowWarning(Msg::MSG_TUL_NAGY_SZAM);
        if (edit)
            edit->setFocus();
        ValueOnEntry += 1;
    }
    refreshItemControls();
}

void TSzamlaKeszitesForm::afterRecalculation() {
    const InvoiceLine line = ReadInvoiceLine(*Tetelek);
    ShowTotals(line.EgyebKoltseg, line.KedvezmenyesAfaErtek, line.KedvezmenyesBrutto, line.KedvezmenyesNetto);
}

void TSzamlaKeszitesForm::RecalculateItemLine() {
    if (!Tetelek->isActive())
        return;
    EnsureItemEditing();
    InvoiceLine line = ReadInvoiceLine(*Tetelek);
    InvoiceLineMath::RecalculateItemLine(line, lineContext(), m_lookups);
    WriteInvoiceLine(*Tetelek, line);
}

void TSzamlaKeszitesForm::MennyisegEditEnter() {
    ValueOnEntry = Tetelek->fieldByName(QStringLiteral("Mennyiseg")).asFloat();
}

void TSzamlaKeszitesForm::NettoEditEnter() {
    ValueOnEntry = Tetelek->fieldByName(QStringLiteral("Netto")).asFloat();
}

void TSzamlaKeszitesForm::BruttoEditEnter() {
    ValueOnEntry = Tetelek->fieldByName(QStringLiteral("Brutto")).asFloat();
}

void TSzamlaKeszitesForm::EgysegarEditEnter() {
    ValueOnEntry = Tetelek->fieldByName(QStringLiteral("EgysegAr")).asFloat();
}

void TSzamlaKeszitesForm::AfaErtekEditEnter() {
    ValueOnEntry = Tetelek->fieldByName(QStringLiteral("Afaertek")).asFloat();
}

void TSzamlaKeszitesForm::MennyisegEditExit() {
    if (!Tetelek->isActive())
        return;
    const double quantity = Tetelek->fieldByName(QStringLiteral("Mennyiseg")).asFloat();
    if (quantity != ValueOnEntry) {
        if (!Loading)
            UpdateWeightFields();
        if (m_productFees)
            ComputeLineFee();
        recalculate(MennyisegEdit,
                    [this](InvoiceLine& l) { InvoiceLineMath::QuantityLeft(l, lineContext()); });
    }
    const bool serial =
        IsSerialItemQuantityValid(Tetelek->fieldByName(QStringLiteral("Mennyiseg")).asFloat());
    GyariszamEdit->setEnabled(serial);
    if (!serial && !Tetelek->fieldByName(QStringLiteral("Gyariszam")).asString().isEmpty()) {
        EnsureItemEditing();
        Tetelek->fieldByName(QStringLiteral("Gyariszam")).setValue(QString());
    }
    if (!Kind.Corrective) {
        lblGyariszam->setEnabled(GyariszamEdit->isEnabled());
        const bool discount =
            IsIncomingInvoice() ||
            !IsPriceFixedForUser(Tetelek->fieldByName(QStringLiteral("Arukod")).asInteger());
        SorengedmenyEdit->setEnabled(discount);
        for (QWidget* w : QList<QWidget*>{EgysegarEdit, NettoEdit, BruttoEdit})
            w->setEnabled(discount);
    }
    refreshItemControls();
}

void TSzamlaKeszitesForm::NettoEditExit() {
    if (!Tetelek->isActive())
        return;
    const bool changed = Tetelek->fieldByName(QStringLiteral("Netto")).asFloat() != ValueOnEntry;
    recalculate(NettoEdit, [this, changed](InvoiceLine& l) {
        InvoiceLineMath::NetLeft(l, lineContext(), changed);
        if (changed)
            ValueOnEntry = l.Netto;
    });
}

void TSzamlaKeszitesForm::BruttoEditExit() {
    if (!Tetelek->isActive())
        return;
    const bool changed = Tetelek->fieldByName(QStringLiteral("Brutto")).asFloat() != ValueOnEntry;
    bool irreproducible = false;
    recalculate(BruttoEdit, [this, changed, &irreproducible](InvoiceLine& l) {
        irreproducible = InvoiceLineMath::GrossLeft(l, lineContext(), changed);
    });
    if (irreproducible)
        UzenetForm().ShowInfo(Msg::msgRosszBrutto, Msg::MSG_FIGYELMEZTETES.text(),
                              Msg::rsUzenetNeJelenjenMegFigyelmeztetes.text(),
                              QStringLiteral("NeJelenjenMegRosszBrutto"), 0);
}

void TSzamlaKeszitesForm::EgysegarEditExit() {
    if (!Tetelek->isActive())
        return;
    const double typed = Tetelek->fieldByName(QStringLiteral("EgysegAr")).asFloat();
    if (typed != ValueOnEntry)
        recalculate(EgysegarEdit, [this, typed](InvoiceLine& l) {
            InvoiceLineMath::UnitPriceLeft(l, lineContext(), typed);
        });
    const bool serial =
        IsSerialItemQuantityValid(Tetelek->fieldByName(QStringLiteral("Mennyiseg")).asFloat());
    GyariszamEdit->setEnabled(serial);
    lblGyariszam->setEnabled(serial);
}

void TSzamlaKeszitesForm::AfaErtekEditExit() {
    if (!Tetelek->isActive())
        return;
    if (Tetelek->fieldByName(QStringLiteral("Afaertek")).asFloat() != ValueOnEntry)
        recalculate(AfaErtekEdit,
                    [this](InvoiceLine& l) { InvoiceLineMath::VatAmountLeft(l, lineContext()); });
}

void TSzamlaKeszitesForm::SorengedmenyEditExit() {
    recalculate(SorengedmenyEdit, [](InvoiceLine& l) {
        l.EngedmenySzazalek = InvoiceEntryAids::BoundedDiscount(l.EngedmenySzazalek, l.Elolegszam > 0);
    });
}

void TSzamlaKeszitesForm::AFAComboChange() {
    if (!Tetelek->isActive() || Loading || AFACombo->currentIndex() < 0)
        return;
    EnsureItemEditing();
    const QString code = AFACombo->currentData().toString();
    const double rate = AFACombo->currentData(Qt::UserRole + 1).toDouble();
    Tetelek->fieldByName(QStringLiteral("Afakod")).setValue(code);
    recalculate(AFACombo, [this, rate](InvoiceLine& l) {
        if (IsAdvanceInvoice())
            ValueOnEntry = 0;
        InvoiceLineMath::VatRateChanged(l, lineContext(), rate);
    });
    UpdateVatExemptionRemark();
}

void TSzamlaKeszitesForm::EnsureLineTotalsConsistent() {
    recalculate(BruttoEdit, [](InvoiceLine& l) { InvoiceLineMath::EnsureLineTotalsConsistent(l); });
}

bool TSzamlaKeszitesForm::IsCurrentItemLineEmpty() const {
    if (!Tetelek->isActive() || Tetelek->isEmpty())
        return false;
    const InvoiceLine l = ReadInvoiceLine(*Tetelek);
    return l.AruMegnevezes.trimmed().isEmpty() && TermekCombo->text().trimmed().isEmpty() &&
           l.Mennyiseg == 0 && l.Gyariszam.isEmpty() && l.EgysegAr == 0 && l.Netto == 0 && l.Brutto == 0;
}

void TSzamlaKeszitesForm::UpdateWeightFields() {
    if (Saving || (Loading && m_weights) || !Tetelek->isActive())
        return;
    const int product = Tetelek->fieldByName(QStringLiteral("Arukod")).asInteger();
    const bool shown =
        m_weights && product > 0 && (!IsServiceProduct(product) || IsAssembledProduct(product));
    for (QWidget* w : QList<QWidget*>{lblSuly, SulyEdit, lblEgysegSuly, EgysegSulyEdit})
        w->setVisible(shown && !IsAdvanceInvoice());
    if (shown) {
        if (Tetelek->isEditing()) {
            const double unitWeight = Tetelek->fieldByName(QStringLiteral("EgysegSuly")).asFloat();
            Tetelek->fieldByName(QStringLiteral("NettoSuly"))
                .setValue(
                    RoundOnServer(Session().WeightDecimals,
                                  Tetelek->fieldByName(QStringLiteral("Mennyiseg")).asFloat() * unitWeight));
        }
    } else if (Tetelek->isEditing() && !Tetelek->fieldByName(QStringLiteral("NettoSuly")).isNull()) {
        Tetelek->fieldByName(QStringLiteral("NettoSuly")).clear();
    }
}

void TSzamlaKeszitesForm::ActHasznalandoArbuttonExecute() {
    HasznalandoArButton->setToolTip(
        HasznalandoArButton->isChecked()
            ? windowText(
                  QStringLiteral("msgHasznalandoArRogzitve"),
                  QStringLiteral("A használandó ár rögzítve: az ügyfélhez beállított prioritásokat nem "
                                 "érvényesíti a rendszer"))
            : windowText(
                  QStringLiteral("msgHasznalandoArNincsRogzitve"),
                  QStringLiteral("A megadott használandó ár rögzítése: az ügyfélhez beállított prioritásokat "
                                 "nem érvényesíti a rendszer")));
}

void TSzamlaKeszitesForm::ActHosszuMegjegyzesExecute() {
    if (!Tetelek->isActive())
        return;
    EnsureItemEditing();
    Field& longNote = Tetelek->fieldByName(QStringLiteral("HosszuMegjegyzes"));
    const QString before = longNote.asString();
    if (before.isEmpty())
        longNote.setValue(Tetelek->fieldByName(QStringLiteral("Megjegyzes")).asString());
    if (TetelMegjegyzesForm->Run(*Tetelek) != mrOk) {
        longNote.setValue(before);
        return;
    }
    ApplyLongRemark();
    refreshItemControls();
}

// ---------------------------------------------------------------------------------------------------
// Price levels

void TSzamlaKeszitesForm::FillPriceLevelList() {
    HasznalandoArCombo->clear();
    PriceLevelCodes.clear();
    const int fixed = ReadCompanySettingInt(QStringLiteral("Fixaras"), QStringLiteral("0"));
    const bool computeFixed =
        ReadCompanySettingInt(QStringLiteral("FixarSzamitas"), QStringLiteral("0")) != 0;
    QStringList captions;
    if (fixed != 0 && (!m_baseCurrency || (!Kind.FromOrders && (fixed != 1 || computeFixed)))) {
        const QString defaults[] = {Msg::rsValutasEladAr1.text(), Msg::rsValutasEladAr2.text(),
                                    Msg::rsValutasEladAr3.text(), Msg::rsValutasEladAr4.text()};
        for (int i = 1; i <= 4; ++i)
            captions << ReadCompanySetting(QStringLiteral("Valutas eladasi ar %1").arg(i), defaults[i - 1]);
    } else {
        const QString column = LanguageColumnFor(QStringLiteral("nev"), CurrentLanguageNumber());
        QSqlQuery q = company().exec(QStringLiteral("SELECT coalesce(%1, nev) FROM arszorzo").arg(column));
        while (q.next())
            captions << q.value(0).toString();
    }
    captions << Msg::rsArFelajanlUtBeszerzAr.text();
    QList<int> codes;
    FillPriceColumnNames(captions, codes);
    for (int i = 0; i < captions.size(); ++i) {
        HasznalandoArCombo->addItem(captions[i], codes.value(i, i));
        PriceLevelCodes << QString::number(codes.value(i, i));
    }
    // Never narrower than its longest price name ("Letzter Einkaufspreis"), in every language.
    HasznalandoArCombo->setMinimumWidth(HasznalandoArCombo->sizeHint().width());
    if (HasznalandoArCombo->count() > 0)
        HasznalandoArCombo->setCurrentIndex(0);
}

void TSzamlaKeszitesForm::HasznalandoArComboChange(QObject* sender) {
    if (Loading || HasznalandoArCombo->count() == 0 || !Tetelek->isActive())
        return;
    if (sender != HasznalandoArCombo && sender != this)
        return;
    const bool fromCombo = sender == HasznalandoArCombo;
    if (fromCombo)
        m_priceLevelChanging = true;
    ValueOnEntry = Tetelek->fieldByName(QStringLiteral("EgysegAr")).asFloat() - 1;
    const int product = Tetelek->fieldByName(QStringLiteral("Arukod")).asInteger();
    if (product > 0) {
        EnsureItemEditing();
        ApplyPriceLevel(*Tetelek, sender);
        EgysegarEditExit();
    }
    EnsureItemEditing();
    Tetelek->fieldByName(QStringLiteral("HasznalandoAr")).setValue(HasznalandoArCombo->currentIndex());
    m_priceLevelChanging = false;
    refreshItemControls();
}

void TSzamlaKeszitesForm::ApplyPriceLevel(const DataSet& row, QObject* sender) {
    const int product = row.fieldByName(QStringLiteral("Arukod")).asInteger();
    if (DocumentRate == 0 && m_baseCurrency)
        DocumentRate = VatRate = 1;
    const int index = qMax(0, HasznalandoArCombo->currentIndex());
    const int code = HasznalandoArCombo->itemData(index).toInt();
    const bool lastEntry = index == HasznalandoArCombo->count() - 1 && code <= 10;
    PriceLevelInput in;
    in.levelCode = code;
    in.levelIndex = index;
    in.incoming = IsIncomingInvoice();
    in.purchasePriceSetting =
        ReadCompanySetting(QStringLiteral("Ar felajanlas"), Msg::rsArFelajanlUtBeszerzAr.text());
    in.lastPurchase =
        in.incoming ? in.purchasePriceSetting == Msg::rsArFelajanlUtBeszerzAr.text() : lastEntry;
    in.fixedCurrencyPrices = ReadCompanySettingInt(QStringLiteral("Fixaras"), QStringLiteral("0")) != 0;
    in.computeFixedPrices = ReadCompanySettingInt(QStringLiteral("FixarSzamitas"), QStringLiteral("0")) != 0;
    in.documentCurrency = CurrencyCode;
    in.baseCurrency = m_baseCurrency;
    in.documentRate = DocumentRate;
    in.referenceDate = IsOrdinaryOutgoingInvoice()
                           ? QDate::currentDate()
                           : Fejlec->fieldByName(QStringLiteral("TELJESITES")).asDate();
    in.warehouse = row.fieldByName(QStringLiteral("Raktar")).asInteger();
    in.fifoValuation = ReadCompanySetting(QStringLiteral("Keszletertek szamitasa"),
                                          QStringLiteral("Nem számol")) == QLatin1String("FIFO");
    double price = 0;
    if (EgysegarEdit->isVisibleTo(this) || IsAdvanceInvoice()) {
        const PriceLevelPrice p = PriceOfLevel(ProductPrices::Read(product), in);
        if (!p.missingRateCurrency.isEmpty())
            ShowWarning(Msg::MSG_TERMEK_ARFOLYAM.arg(p.missingRateCurrency));
        price = p.unitPrice;
        if (in.lastPurchase && !in.incoming)
            price = LastPurchaseUnitPrice(product, CurrencyCode, DocumentRate);
    }
    Tetelek->fieldByName(QStringLiteral("EgysegAr")).setValue(price);
    if (HasznalandoArButton->isChecked()) {
        Tetelek->fieldByName(QStringLiteral("HasznalandoAr")).setValue(index);
        return;
    }
    // A product without a price at this level takes the customer's second level.
    if (price == 0 && sender != HasznalandoArCombo && !Loading && CustomerPriceLevel2 != -1 &&
        HasznalandoArCombo->currentData().toInt() != CustomerPriceLevel2 && !m_priceLevelChanging) {
        const int second = HasznalandoArCombo->findData(CustomerPriceLevel2);
        HasznalandoArCombo->setCurrentIndex(qMax(0, second));
        Tetelek->fieldByName(QStringLiteral("HasznalandoAr")).setValue(HasznalandoArCombo->currentIndex());
        m_priceLevelChanging = true;
        ApplyPriceLevel(row, this);
        m_priceLevelChanging = false;
    }
}

// ---------------------------------------------------------------------------------------------------
// Product and customer choice

SqlDataSet* TSzamlaKeszitesForm::openProductBrowseList(QString& key) {
    SqlDataSet* list = nullptr;
    key = QStringLiteral("ÁruTallóz");
    const QString offer =
        ReadCompanySetting(IsIncomingInvoice() ? QStringLiteral("Aru talloz felajanlas bejovo")
                                               : QStringLiteral("Aru talloz felajanlas"),
                           QStringLiteral("Összes áru"));
    if (IsAdvanceInvoice()) {
        list = &m_dm.TallozSzolg;
    } else if (offer == QStringLiteral("Összes áru")) {
        m_dm.SetProductServiceBrowseSql(true);
        list = &m_dm.TallozAruSzolg;
    } else {
        m_dm.SetWarehouseProductServiceBrowseSql(false);
        list = &m_dm.TallozAruCalcSzolg;
        list->setParam(QStringLiteral("rakkod"),
                       qMax(0, Tetelek->fieldByName(QStringLiteral("Raktar")).asInteger()));
        key = QStringLiteral("ÁruCalcTallóz");
    }
    TTallozForm& browser = TallozForm();
    const bool noKits =
        (IsAdvanceInvoice() || IsIncomingInvoice() || Kind.FromOrders) && browser.HasFinishedProducts();
    list->close();
    list->onFilterRecord = noKits ? std::function<bool(DataSet&)>([](DataSet& ds) {
        return ds.fieldByName(QStringLiteral("kesztermek")).asInteger() == 0;
    })
                                  : std::function<bool(DataSet&)>();
    list->setFiltered(noKits && !list->isPaged());
    list->open();
    return list;
}

void TSzamlaKeszitesForm::TermekComboButtonClick() {
    if (!Tetelek->isActive())
        return;
    QString key;
    SqlDataSet* list = openProductBrowseList(key);
    TTallozForm& browser = TallozForm();
    browser.wwDataSource1->setDataSet(list);
    browser.BrowseKey = key;
    browser.IncomingDocument = IsIncomingInvoice();
    if (browser.Run() == 1 && !list->isEmpty()) {
        takeChosenProduct(*list);
        return;
    }
    UpdateWeightFields();
    refreshItemControls();
}

// A product number typed into the product-number field: the same number again changes nothing; an
// unknown one, a product on an advance invoice or a kit where kits are not allowed is refused and the
// line keeps its product; otherwise the product is taken as if chosen in the browser.
void TSzamlaKeszitesForm::DBTermekKodExit() {
    if (!Tetelek->isActive() || Loading)
        return;
    const QString before = Tetelek->fieldByName(QStringLiteral("AruArukod")).asString();
    const QString typed = TermekkodEdit->text().trimmed();
    if (typed == before || typed.isEmpty()) {
        TermekkodEdit->setText(before);
        return;
    }
    QSqlQuery q = company().exec(
        QStringLiteral("SELECT a1.kod, coalesce(a2.szolgaltatas, 0), coalesce(a2.kesztermek, 0) FROM aru1 a1 "
                       "JOIN aru2 a2 ON a2.kod = a1.kod JOIN aru3 a3 ON a3.kod = a1.kod WHERE a1.arukod = ?"),
        {typed.left(14)});
    const bool found = q.next();
    auto refuse = [this, &before](const MessageText& message) {
        TermekkodEdit->setText(before);
        TermekkodEdit->setFocus();
        ShowWarning(message);
    };
    if (IsAdvanceInvoice() && (!found || q.value(1).toInt() == 0)) {
        refuse(Msg::MSG_SZOLGALTATAS_KERES_NINCS);
        return;
    }
    if (!found) {
        refuse(Msg::MSG_TERMEK_KERES_NINCS);
        return;
    }
    if (q.value(2).toInt() != 0 && (IsAdvanceInvoice() || IsIncomingInvoice() || Kind.FromOrders)) {
        refuse(Kind.FromOrders       ? Msg::MSG_VISSZAIGAZOLASBOLSZAMLA_KESZTERMEK
               : IsIncomingInvoice() ? Msg::MSG_BEJOVOSZAMLA_KESZTERMEK
                                     : Msg::MSG_ELOLEGSZAMLA_TERMEK);
        return;
    }
    QString key;
    SqlDataSet* list = openProductBrowseList(key);
    if (!list->locate(QStringLiteral("kod"), {q.value(0).toInt()})) {
        refuse(Msg::MSG_TERMEK_KERES_NINCS);
        return;
    }
    takeChosenProduct(*list);
}

// The product at the browse list's current row becomes the current line's product.
void TSzamlaKeszitesForm::takeChosenProduct(SqlDataSet& chosenList) {
    SqlDataSet* list = &chosenList;
    EnsureItemEditing();
    ReleaseAdvanceItem();
    InvoiceLine l = ReadInvoiceLine(*Tetelek);
    const int product = list->fieldByName(QStringLiteral("kod")).asInteger();
    if (!HasznalandoArButton->isChecked() && CustomerPriceLevel >= 0) {
        const int index = HasznalandoArCombo->findData(CustomerPriceLevel);
        if (index >= 0)
            HasznalandoArCombo->setCurrentIndex(index);
    }
    l.KTID = -1;
    l.Elolegszam = 0;
    l.AruMegnevezes = list->fieldByName(QStringLiteral("megnevezes")).asString();
    l.EgysegSuly =
        IsAdvanceInvoice() ? 0 : RoundOnServer(Session().WeightDecimals, GetProductWeight(product));
    l.Arukod = product;
    const int language = Fejlec->fieldByName(QStringLiteral("NYELV")).asInteger();
    l.Megnevezes2 = GetProductNameInLanguage(product, language);
    l.MEE2 = GetProductUnitInLanguage(product, language);
    l.AruArukod = list->fieldByName(QStringLiteral("arukod")).asString();
    l.Vtsz = list->fieldByName(QStringLiteral("vtsz")).asString();
    l.Szolgaltatas = list->fieldByName(QStringLiteral("szolgaltatas")).asInteger() != 0;
    l.Gyariszam.clear();
    l.Afakod = IsWithoutVat()                ? kWithoutVatCode
               : AFACombo->isVisibleTo(this) ? list->fieldByName(QStringLiteral("afakod")).asString()
                                             : QStringLiteral("0");
    l.Mee = list->fieldByName(QStringLiteral("mee")).asString();
    l.EBEVET = GetProductReceiptPriceColumn(product);
    l.EKIVET = GetProductIssuePriceColumn(product);
    WriteInvoiceLine(*Tetelek, l);
    LoadLineFeeComponents();
    if (IsAdvanceInvoice()) {
        Tetelek->fieldByName(QStringLiteral("EgysegAr")).setValue(0.0);
        Tetelek->fieldByName(QStringLiteral("Mennyiseg")).setValue(1.0);
        ValueOnEntry = 0;
        MennyisegEditExit();
    } else {
        ApplyPriceLevel(*Tetelek, TermekCombo);
        for (const char* f : {"Mennyiseg", "Netto", "Brutto"})
            Tetelek->fieldByName(QLatin1String(f)).setValue(0.0);
    }
    CheckComponentStock(Tetelek->fieldByName(QStringLiteral("Raktar")).asInteger(), product);
    // The discount the customer's terms give the product.
    if (!IsAdvanceInvoice()) {
        ProductDiscountInput in;
        in.currentDiscount = Tetelek->fieldByName(QStringLiteral("EngedmenySzazalek")).asFloat();
        const int customer = Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger();
        in.hasCustomer = customer > 0;
        if (in.hasCustomer) {
            const QVariant ratio =
                company().scalar(QStringLiteral("SELECT arszazalek FROM ugyfel2 WHERE kod = ?"), {customer});
            if (ratio.isValid() && !ratio.isNull())
                in.priceRatio = ratio.toDouble();
            in.specialDiscount = GetCustomerSpecialDiscount(
                customer, product, Fejlec->fieldByName(QStringLiteral("KELT")).asDate());
        }
        in.lineDiscountDefault = LineDiscountDefault;
        in.outgoing = !IsIncomingInvoice();
        in.fixedPriceForUser = IsPriceFixedForUser(product);
        in.individualPrice = HasIndividualPrice(product);
        in.shortNote = Tetelek->fieldByName(QStringLiteral("Megjegyzes")).asString();
        in.longNote = Tetelek->fieldByName(QStringLiteral("HosszuMegjegyzes")).asString();
        in.fixedPriceNote = GetBaseLanguageMessageText(QStringLiteral("rsFixAras"));
        if (in.fixedPriceNote.isEmpty())
            in.fixedPriceNote = Msg::rsFixAras.defaultText();
        in.individualPriceNote = GetBaseLanguageFormText(objectName(), QStringLiteral("msgEgyediTermek"));
        if (in.individualPriceNote.isEmpty())
            in.individualPriceNote = QStringLiteral("Egyedi termék");
        const ProductDiscount out = ApplyProductDiscount(in);
        Tetelek->fieldByName(QStringLiteral("EngedmenySzazalek")).setValue(out.discount);
        Tetelek->fieldByName(QStringLiteral("Megjegyzes")).setValue(out.shortNote.left(30));
        Tetelek->fieldByName(QStringLiteral("HosszuMegjegyzes")).setValue(out.longNote);
        SorengedmenyEditExit();
    }
    UpdateVatExemptionRemark();
    UpdateAdvanceAction();
    ShowItemStock();
    LoadSerialNumberList();
    (MennyisegEdit->isVisible() ? static_cast<QWidget*>(MennyisegEdit) : BruttoEdit)->setFocus();
    UpdateWeightFields();
    refreshItemControls();
}

void TSzamlaKeszitesForm::VevoComboButtonClick() {
    writeHeaderField("UGYFELKOD", Fejlec->fieldValue(QStringLiteral("UGYFELKOD")));
    SqlDataSet& list = m_dm.TallozUgyfel;
    if (!list.isActive())
        list.open();
    TTallozForm& browser = TallozForm();
    browser.wwDataSource1->setDataSet(&list);
    browser.BrowseKey = QStringLiteral("ÜgyfélTallóz");
    browser.IncomingDocument = IsIncomingInvoice();
    VevoKivalasztEsemeny(browser.Run() == 1 && !list.isEmpty());
}

void TSzamlaKeszitesForm::DBVevokodExit() {
    if (!Fejlec->isActive() || Fejlec->isEmpty() || Loading)
        return;
    const QString typed = UgyfelTermekkodEdit->text().trimmed();
    if (typed.isEmpty() ||
        typed == Fejlec->fieldByName(QStringLiteral("UGYFELTERMEKKOD")).asString().trimmed())
        return;
    if (const std::optional<int> customer = InvoiceEntryAids::CustomerByCode(typed)) {
        SqlDataSet& list = m_dm.TallozUgyfel;
        if (!list.isActive())
            list.open();
        if (list.locate(QStringLiteral("kod"), {*customer})) {
            VevoKivalasztEsemeny(true);
            return;
        }
    }
    ShowWarning(Msg::msgHianyzoUgyfelkod);
    const int chosen = Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger();
    if (chosen > 0) {
        UgyfelTermekkodEdit->setText(InvoiceEntryAids::CustomerCode(chosen));
        UgyfelTermekkodEdit->selectAll();
    } else {
        UgyfelTermekkodEdit->clear();
    }
    UgyfelTermekkodEdit->setFocus();
}

// Another folder's action from the open invoice: the main window is busy with this window and would
// refuse it, so the right is checked here, the target runs, and the main window stays busy.
// A new customer recorded from the invoice becomes its customer.
void TSzamlaKeszitesForm::ActUjUgyfelExecute() {
    const ActionTarget* target = ActionTargets().target(QStringLiteral("ActUjUgyfel"));
    if (!target)
        return;
    TUgyfelSzerkesztesForm& editor = CustomerEditor();
    const int before = editor.LastSavedCode;
    RunActionForDocument(this, QStringLiteral("ActUjUgyfel"), QStringLiteral("UGYFEL_FELVITEL"));
    const int saved = editor.LastSavedCode;
    if (saved <= 0 || saved == before)
        return;
    SqlDataSet& list = m_dm.TallozUgyfel;
    list.close();
    list.open();
    VevoKivalasztEsemeny(list.locate(QStringLiteral("kod"), {saved}));
}

// A new product recorded from the invoice becomes the product of the current, still empty line. On
// an outgoing invoice a product without opening stock is taken only when it is a service or when the
// line may go below the stock with every product offered; a product with components is refused
// where the kind takes none.
void TSzamlaKeszitesForm::ActUjTermekExecute() {
    if (!Tetelek->isActive())
        return;
    const std::optional<note::ProductCreated> created = NewProductForDocument(this);
    if (!created || !TermekCombo->text().trimmed().isEmpty() || !TermekCombo->isEnabled())
        return;
    if (!IsIncomingInvoice() && created->openingQuantity == 0 && !created->service &&
        !(NegativeStockAllowed &&
          ReadCompanySetting(QStringLiteral("Aru talloz felajanlas"), QStringLiteral("Összes áru")) ==
              QStringLiteral("Összes áru")))
        return;
    if (created->components && (IsAdvanceInvoice() || IsIncomingInvoice() || Kind.FromOrders)) {
        ShowWarning(Kind.FromOrders       ? Msg::MSG_VISSZAIGAZOLASBOLSZAMLA_KESZTERMEK
                    : IsIncomingInvoice() ? Msg::MSG_BEJOVOSZAMLA_KESZTERMEK
                                          : Msg::MSG_ELOLEGSZAMLA_TERMEK);
        return;
    }
    QWidget* page = PageControl1->currentWidget();
    PageControl1->setCurrentWidget(TabSheet1);
    QString key;
    SqlDataSet* list = openProductBrowseList(key);
    if (list->locate(QStringLiteral("kod"), {created->id}))
        takeChosenProduct(*list);
    if (page != TabSheet1)
        PageControl1->setCurrentWidget(page);
}

void TSzamlaKeszitesForm::VevoKivalasztEsemeny(bool chosen) {
    if (!chosen)
        return;
    SqlDataSet& row = m_dm.TallozUgyfel;
    const int customer = row.fieldByName(QStringLiteral("kod")).asInteger();
    VevoCombo->setText(row.fieldByName(QStringLiteral("nev")).asString());
    const QVariant level = row.fieldByName(QStringLiteral("hasznalandoar")).value();
    CustomerPriceLevel = level.isNull() ? -1 : level.toInt();
    const QVariant level2 = row.fieldByName(QStringLiteral("hasznalandoar2")).value();
    CustomerPriceLevel2 = level2.isNull() ? -1 : level2.toInt();
    writeHeaderField("UGYFELKOD", customer);
    writeHeaderField("UGYFELTERMEKKOD", row.fieldByName(QStringLiteral("ugyfeltermekkod")).asString());
    UgyfelTermekkodEdit->setText(row.fieldByName(QStringLiteral("ugyfeltermekkod")).asString());
    const QVariant address = company().scalar(
        QStringLiteral("SELECT sorszam FROM ugyfel3 WHERE kod = ? AND cimkod = ? ORDER BY sorszam LIMIT 1"),
        {customer, IsIncomingInvoice() ? 2 : 1});
    writeHeaderField("UGYFELCIMKOD", address.isValid() ? address : QVariant());
    if (address.isValid())
        BuildCustomerBlock(address.toInt());
    else
        ApplyChosenCustomer();
    updateCustomerFieldColours(CustomerHasOverdueInvoices(customer));

    // The customer's terms: payment mode and due days.
    QSqlQuery terms =
        company().exec(QStringLiteral("SELECT fizetesimod, fizetesesedekesseg, arszazalek, kfizetesimod "
                                      "FROM ugyfel2 WHERE kod = ?"),
                       {customer});
    const bool hasTerms = terms.next();
    const int days = hasTerms ? terms.value(1).toInt() : 0;
    if (hasTerms && !terms.value(0).isNull() && !Kind.FromReceipts) {
        writeHeaderField("FIZETESIMOD", terms.value(0).toInt());
        selectPaymentMode(terms.value(0).toInt());
        FizmodComboChange(VevoCombo);
        if (days != 0) {
            const QDateTime base = IsIncomingInvoice() || IsManualInvoice() || IsAdvanceInvoice()
                                       ? Fejlec->fieldByName(QStringLiteral("KELT")).asDateTime()
                                       : dueDateBase();
            writeHeaderField("ESEDEKESSEG", QDateTime(DueDate(base, days), QTime(0, 0)));
        }
        UpdateCashRoundingFlag();
    }
    const bool hasLines = Tetelek->recordCount() > 0 && !IsCurrentItemLineEmpty();
    const bool quiet = Loading || Kind.FromOrders || IsAdvanceInvoice() || Kind.FromReceipts || !hasLines;
    // The price levels of the lines.
    const bool priceLevels =
        quiet || AskQuestion(MessageText::keyedText(
                     QStringLiteral("msgUgyfelHasznalandoAr"),
                     windowText(QStringLiteral("msgUgyfelHasznalandoAr"),
                                QStringLiteral("Kívánja az ügyfélhez beállított használandó "
                                               "árakat érvényesíteni?")))) == mrYes;
    const int wanted = CustomerPriceLevel >= 0 ? CustomerPriceLevel : CustomerPriceLevel2;
    if (priceLevels && HasznalandoArCombo->count() > 0) {
        const int index = qMax(0, HasznalandoArCombo->findData(wanted));
        if (hasLines && HasznalandoArCombo->isVisibleTo(this)) {
            if (Tetelek->isEditing() && IsCurrentItemLineEmpty())
                Tetelek->cancel();
            changeEveryLineQuietly([this, index] {
                HasznalandoArCombo->setCurrentIndex(index);
                Tetelek->fieldByName(QStringLiteral("HasznalandoAr")).setValue(index);
                if (!Kind.FromReceipts) {
                    ApplyPriceLevel(*Tetelek, this);
                    ValueOnEntry = Tetelek->fieldByName(QStringLiteral("EgysegAr")).asFloat() - 1;
                    EgysegarEditExit();
                }
                return true;
            });
        } else {
            HasznalandoArCombo->setCurrentIndex(index);
        }
    }
    // The discounts of the lines.
    const bool discounts = quiet || AskQuestion(Msg::MSG_ENGEDMENY_VALTOZAS_KERDES) == mrYes;
    if (discounts && hasLines && !quiet) {
        const double ratio = hasTerms && !terms.value(2).isNull() ? terms.value(2).toDouble() : 100;
        changeEveryLineQuietly([this, ratio, customer] {
            const InvoiceLine l = ReadInvoiceLine(*Tetelek);
            if (l.isAdvanceDeduction())
                return false;
            double discount = DiscountFromPriceRatio(ratio);
            LineDiscountDefault = discount;
            const double special = GetCustomerSpecialDiscount(
                customer, l.Arukod, Fejlec->fieldByName(QStringLiteral("KELT")).asDate());
            if (special != 0)
                discount = special;
            Tetelek->fieldByName(QStringLiteral("EngedmenySzazalek")).setValue(discount);
            RecalculateItemLine();
            return true;
        });
        RecalculateTotals();
    }
    if (!Kind.FromReceipts)
        writeHeaderField("KIFIZETES",
                         days != 0 ? QVariant() : QVariant(QDateTime(QDate::currentDate(), QTime(0, 0))));
    FizmodComboChange(VevoCombo);
    FizmodCombo->setEnabled(
        !(hasTerms && terms.value(3).toInt() != 0 && !IsIncomingInvoice() && !IsManualInvoice()));
    if (!Loading) {
        if (IsAdvanceInvoice())
            BruttoEdit->setFocus();
        else
            FocusPreferredField();
    }
    UpdateAdvanceAction();
    refreshHeaderControls();
    refreshItemControls();
}

void TSzamlaKeszitesForm::FocusPreferredField() {
    const QString field =
        registry(QStringLiteral("Számlamezőfelajánlás"), QStringLiteral("Termékmegnevezés"));
    QWidget* target = field == QStringLiteral("Termékmegnevezés") ? static_cast<QWidget*>(TermekCombo)
                      : field == QStringLiteral("Termékkód")      ? static_cast<QWidget*>(TermekkodEdit)
                      : field == QStringLiteral("Fizetési mód")   ? static_cast<QWidget*>(FizmodCombo)
                                                                  : nullptr;
    if (target && target->isVisibleTo(this) && target->isEnabled() && target->focusPolicy() != Qt::NoFocus)
        target->setFocus();
}

void TSzamlaKeszitesForm::updateCustomerFieldColours(bool overdue) {
    if (!overdue) {
        VevoCombo->setStyleSheet(QString());
        return;
    }
    const QColor background = WindowsColor(
        registry(QStringLiteral("KintlevoHáttérColor"), QStringLiteral("14331347")).toLongLong());
    const QColor font =
        WindowsColor(registry(QStringLiteral("KintlevoFontColor"), QStringLiteral("5383763")).toLongLong());
    VevoCombo->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: %2; }").arg(background.name(), font.name()));
}

void TSzamlaKeszitesForm::BuildCustomerBlock(int addressRow) {
    QSqlQuery q = company().exec(
        QStringLiteral(
            "SELECT nev1, nev2, irszam, varos, utca, orszag, ugyintezo FROM ugyfel3 WHERE sorszam = ?"),
        {addressRow});
    CustomerAddress a;
    if (q.next())
        a = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
             q.value(4).toString(), q.value(5).toString(), q.value(6).toString()};
    const CustomerData customer =
        CustomerData::Read(Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger());
    const CustomerBlock block = cv::BuildCustomerBlock(
        a, customer, CustomerBlockSettings::Read(Fejlec->fieldByName(QStringLiteral("NYELV")).asInteger()));
    m_domesticCustomer = block.domestic;
    if (Loading && !Fejlec->fieldByName(QStringLiteral("EGYEDICIM")).asString().trimmed().isEmpty())
        return;
    writeHeaderField("EGYEDICIM", block.text);
    VevoCombo->setToolTip(block.hint);
    VevoCombo->setText(a.NEV1);
}

void TSzamlaKeszitesForm::ApplyChosenCustomer() {
    if (Loading && !Fejlec->fieldByName(QStringLiteral("EGYEDICIM")).asString().trimmed().isEmpty())
        return;
    const int customer = Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger();
    writeHeaderField("UGYFELCIMKOD", QVariant());
    if (customer <= 0) {
        VevoCombo->setToolTip(QString());
        m_domesticCustomer = true;
        return;
    }
    const CustomerData data = CustomerData::Read(customer);
    const CustomerBlock block = BuildCustomerBlockFromLookup(
        data, CustomerBlockSettings::Read(Fejlec->fieldByName(QStringLiteral("NYELV")).asInteger()));
    m_domesticCustomer = block.domestic;
    writeHeaderField("EGYEDICIM", block.text);
    if (!block.hint.isEmpty())
        VevoCombo->setToolTip(block.hint);
}

// The address window: the customer's invoicing (incoming: its supplier) addresses; the customer
// field shows the block's first line afterwards.
void TSzamlaKeszitesForm::VevoBtnClick() {
    if (!VevocimForm)
        VevocimForm = new TSzamlaKeszitesVevocimForm(this);
    AddressChoiceCaller caller;
    caller.header = Fejlec;
    caller.customerField = VevoCombo;
    caller.addressKind = IsIncomingInvoice() ? 2 : 1;
    caller.invoiceLanguage = invoiceLanguage();
    caller.incomingInvoice = IsIncomingInvoice();
    caller.resetBuyerAddress = [this] { ResetBuyerAddress(); };
    caller.helpPage = helpPage();
    VevocimForm->SetCaller(1, caller);
    VevocimForm->move(VevoCombo->mapToGlobal(QPoint(0, VevoCombo->height())));
    VevocimForm->Run();
    showCustomerNameFromAddress();
}

void TSzamlaKeszitesForm::ResetBuyerAddress() {
    const bool loading = Loading;
    Loading = false;
    ApplyChosenCustomer();
    Loading = loading;
    writeHeaderField("UGYFELCIMKOD", 0);
    // The main address's block is the buyer's data block the address window builds too.
    if (Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger() > 0) {
        QString block;
        BuildBuyerDataBlock(block);
        writeHeaderField("EGYEDICIM", block);
    }
    showCustomerNameFromAddress();
}

void TSzamlaKeszitesForm::showCustomerNameFromAddress() {
    // The first line of the address block, whatever line ends it was stored with.
    VevoCombo->setText(SplitLines(Fejlec->fieldByName(QStringLiteral("EGYEDICIM")).asString()).value(0));
}

// ---------------------------------------------------------------------------------------------------
// Working stock

void TSzamlaKeszitesForm::CheckComponentStock(int warehouse, int productId) {
    m_stock->CheckComponentStock(warehouse, productId);
}

bool TSzamlaKeszitesForm::CheckStockAvailable(int warehouse, int productId, bool withMessage, double delta) {
    StockCheckLine line;
    line.quantity = Tetelek->fieldByName(QStringLiteral("Mennyiseg")).asFloat();
    line.service = Tetelek->fieldByName(QStringLiteral("Szolgaltatas")).asBoolean();
    line.orderItemId = Tetelek->fieldByName(QStringLiteral("OrderItemID")).value();
    m_stock->rules.negativeStockAllowed = NegativeStockAllowed;
    m_stock->rules.batchCustomers = IsBatchMode() ? qMax(1, int(BatchCustomers.size())) : 1;
    const bool ok = m_stock->CheckStockAvailable(warehouse, productId, withMessage, delta, line);
    if (!ok && withMessage)
        MennyisegEdit->setFocus();
    return ok;
}

bool TSzamlaKeszitesForm::checkStockAvailable(int warehouse, int productId, double quantity) {
    return CheckStockAvailable(warehouse, productId, false, quantity);
}

// The component stock of the current line's assembled product for the line's quantity.
void TSzamlaKeszitesForm::OsszetevokButtonClick() {
    if (!Tetelek->isActive())
        return;
    const InvoiceLine l = ReadInvoiceLine(*Tetelek);
    if (l.Arukod <= 0)
        return;
    if (!RecepturaForm)
        RecepturaForm = new TfrmRaktarkeszlet_receptura(this);
    RecepturaForm->SetProduct(l.Arukod);
    RecepturaForm->SetQuantity(l.Mennyiseg);
    RecepturaForm->SetWarehouse(l.Raktar);
    RecepturaForm->Run();
}

void TSzamlaKeszitesForm::ShowItemStock() {
    if (Loading || !Tetelek->isActive())
        return;
    const InvoiceLine l = ReadInvoiceLine(*Tetelek);
    const bool assembled = l.Arukod > 0 && IsAssembledProduct(l.Arukod);
    OsszetevokButton->setVisible(assembled);
    if (!IsOrdinaryOutgoingInvoice() && !cbKivetelez->isChecked()) {
        RakkeszLabel->clear();
        return;
    }
    RakkeszLabel->setText(l.Arukod > 0 ? m_stock->ItemStockText(l.Raktar, l.Arukod, l.Szolgaltatas, l.Mee)
                                       : QStringLiteral("0 ") + l.Mee);
}

// The warehouses in use, with their names in the current language; the browser gives its list its
// full form back when it closes.
void TSzamlaKeszitesForm::RaktarComboPropertiesButtonClick() {
    if (!Tetelek->isActive() || Loading)
        return;
    SqlDataSet& list = m_dm.RaktarT;
    list.close();
    list.sql = WarehouseBrowseSql();
    list.open();
    TTallozForm& browser = TallozForm();
    browser.IncomingDocument = IsIncomingInvoice();
    browser.wwDataSource1->setDataSet(&list);
    browser.BrowseKey = QStringLiteral("RaktárTallóz");
    if (browser.Run() == 1 && !list.isEmpty())
        ChooseLineWarehouse(list.fieldByName(QStringLiteral("KOD")).asInteger());
    ApplyNumberFormats();
    RecalculateItemLine();
}

// The warehouse becomes the line's and the one the next lines start with; a line with a product
// checks its components' stock there and shows that warehouse's stock and serial numbers.
void TSzamlaKeszitesForm::ChooseLineWarehouse(int warehouse) {
    if (!Tetelek->isActive() || warehouse <= 0)
        return;
    EnsureItemEditing();
    {
        const QSignalBlocker block(RaktarCombo);
        RaktarCombo->setCurrentIndex(RaktarCombo->findData(warehouse));
    }
    Tetelek->fieldByName(QStringLiteral("Raktar")).setValue(warehouse);
    Tetelek->fieldByName(QStringLiteral("LRaktar")).setValue(RaktarCombo->currentText());
    m_defaultWarehouse = warehouse;
    const int product = Tetelek->fieldByName(QStringLiteral("Arukod")).asInteger();
    if (product > 0) {
        CheckComponentStock(warehouse, product);
        ShowItemStock();
        LoadSerialNumberList();
        TetelekGrid->viewport()->update();
    }
    FocusPreferredField();
}

void TSzamlaKeszitesForm::LoadSerialNumberList() {
    if (!Tetelek->isActive())
        return;
    m_serialList->setStringList(
        InvoiceEntryAids::SerialNumbersInStock(Tetelek->fieldByName(QStringLiteral("Arukod")).asInteger(),
                                               Tetelek->fieldByName(QStringLiteral("Raktar")).asInteger()));
}

QStringList TSzamlaKeszitesForm::OfferedSerialNumbers() const {
    return m_serialList->stringList();
}

void TSzamlaKeszitesForm::HideDiscountCombo() {
    wwAktualisKedvezmenyCombo->hide();
}

// The hint names the chosen promotion: its code, its remark and its own hint.
void TSzamlaKeszitesForm::wwAktualisKedvezmenyComboChange() {
    SqlDataSet& promotions = m_dm.AktualisKedvezmenyek;
    const QVariant code = wwAktualisKedvezmenyCombo->currentData();
    if (code.isValid() && promotions.isActive() && promotions.locate(QStringLiteral("kedvezmenykod"), {code}))
        wwAktualisKedvezmenyCombo->setToolTip(
            QStringLiteral("%1 - %2:\n\n%3")
                .arg(promotions.fieldByName(QStringLiteral("kedvezmenykod")).asString(),
                     promotions.fieldByName(QStringLiteral("megjegyzes")).asString(),
                     promotions.fieldByName(QStringLiteral("hint")).asString()));
    else
        wwAktualisKedvezmenyCombo->setToolTip(QString());
    RecalculateItemLine();
}

// ---------------------------------------------------------------------------------------------------
// Totals

void TSzamlaKeszitesForm::SumItemTotals(bool all) {
    const int current = Tetelek->isEmpty() ? -1 : Tetelek->recNo() - 1;
    Totals.Sum(ReadInvoiceLines(*Tetelek), current, all, totalsContext());
    if (Fejlec->isActive() && !Fejlec->isEmpty())
        writeHeaderField("ENGEDMENYSZAZALEK", Totals.HeaderDiscountPercent);
}

void TSzamlaKeszitesForm::ShowTotals(double otherCost, double vat, double gross, double net) {
    const InvoiceTotals::Footer f = Totals.Show(otherCost, vat, gross, net, totalsContext(), m_lineOtherCost);
    const SessionState& s = Session();
    const QString currency = Fejlec->isActive() && !Fejlec->isEmpty()
                                 ? Fejlec->fieldByName(QStringLiteral("VALUTANEM")).asString()
                                 : m_currencyName;
    OsszNetto->setText(FormatAmountPlain(s.NetDecimals, f.net) + QLatin1Char(' ') + currency);
    OsszAfa->setText(FormatAmountPlain(s.VatDecimals, f.vat) + QLatin1Char(' ') + currency);
    OsszBrutto->setText(FormatAmountPlain(s.GrossDecimals, f.gross) + QLatin1Char(' ') + currency);
    if (IsIncomingInvoice()) {
        OsszEgyebKoltseg->setValue(f.otherCost);
        m_lineOtherCost = otherCost;
    }
}

void TSzamlaKeszitesForm::OsszEgyebKoltsegEnter() {
    if (Tetelek->isActive() && Tetelek->isEditing() && !TermekCombo->text().trimmed().isEmpty())
        Tetelek->post();
    m_otherCostOnEntry = OsszEgyebKoltseg->value();
}

void TSzamlaKeszitesForm::OsszEgyebKoltsegExit() {
    if (!IsIncomingInvoice() || Loading || !Tetelek->isActive() || Tetelek->isEmpty() ||
        IsCurrentItemLineEmpty())
        return;
    const double total = OsszEgyebKoltseg->value();
    if (!CompareRoundedValues(QStringLiteral("<>"), Session().NetDecimals, total, m_otherCostOnEntry))
        return;
    SumItemTotals(true);
    if (AskQuestion(Msg::MSG_EGYEBUJRASZAMOL) == mrYes)
        DistributeOtherCost(total);
}

void TSzamlaKeszitesForm::DistributeOtherCost(double total) {
    if (Tetelek->isEditing())
        Tetelek->post();
    const int current = Tetelek->recNo();
    {
        const QScopedValueRollback loading(Loading, true), clearing(Clearing, true);
        const double gross = Totals.TotalGross;
        auto restore = qScopeGuard([&] {
            if (current > 0)
                Tetelek->setRecNo(current);
        });
        for (bool more = Tetelek->first(); more && !Tetelek->eof(); more = Tetelek->next()) {
            const double share =
                gross > 0 ? Tetelek->fieldByName(QStringLiteral("Brutto")).asFloat() / gross * total : 0;
            Tetelek->edit();
            Tetelek->fieldByName(QStringLiteral("EgyebKoltseg")).setValue(share);
            Tetelek->post();
        }
    }
    // The total is the sum of the lines' costs; the current line's is the one now remembered.
    m_lineOtherCost = 0;
    RecalculateTotals();
    m_lineOtherCost = Tetelek->fieldByName(QStringLiteral("EgyebKoltseg")).asFloat();
    TetelekAfterScroll();
}

void TSzamlaKeszitesForm::RecalculateTotals() {
    SumItemTotals(true);
    ShowTotals(0, 0, 0, 0);
}

// ---------------------------------------------------------------------------------------------------
// The item dataset's events

void TSzamlaKeszitesForm::TetelekAfterInsert() {
    Loading = true;
    auto set = [this](const char* field, const QVariant& value) {
        Tetelek->fieldByName(QLatin1String(field)).setValue(value);
    };
    set("Mennyiseg", 0.0);
    set("Mee", Msg::rsDb.text());
    for (const char* f : {"Netto", "Brutto", "EgysegAr", "EgyebKoltseg", "EngedmenySzazalek"})
        set(f, 0.0);
    set("Szolgaltatas", false);
    set("AruMegnevezes", QString());
    set("Raktar", m_defaultWarehouse);
    set("LRaktar", m_lookups.warehouseName ? m_lookups.warehouseName(m_defaultWarehouse) : QString());
    set("ARFOLYAM", DocumentRate);
    set("AFAARFOLYAM", VatRate);
    set("KTID", -1);
    set("Afakod", IsWithoutVat()                 ? kWithoutVatCode
                  : !AFACombo->isVisibleTo(this) ? QStringLiteral("0")
                                                 : GetFirstVatCode());
    const int customer = Fejlec->isActive() && !Fejlec->isEmpty()
                             ? Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger()
                             : 0;
    if (customer > 0 && !IsAdvanceInvoice()) {
        const QVariant ratio =
            company().scalar(QStringLiteral("SELECT arszazalek FROM ugyfel2 WHERE kod = ?"), {customer});
        if (ratio.isValid() && !ratio.isNull())
            set("EngedmenySzazalek", DiscountFromPriceRatio(ratio.toDouble()));
        if (HasznalandoArCombo->isVisibleTo(this) && !HasznalandoArButton->isChecked() &&
            !m_priceLevelChanging) {
            const int wanted = CustomerPriceLevel >= 0 ? CustomerPriceLevel : CustomerPriceLevel2;
            HasznalandoArCombo->setCurrentIndex(qMax(0, HasznalandoArCombo->findData(wanted)));
        }
    }
    set("HasznalandoAr", qMax(0, HasznalandoArCombo->currentIndex()));
    if (IsIncomingInvoice())
        set("Afaertek", 0.0);
    if (IsAdvanceInvoice()) {
        set("Mennyiseg", 1.0);
        set("Mee", Msg::rsDb.text());
        set("Szolgaltatas", true);
        set("AruMegnevezes", windowText(QStringLiteral("msgEloleg"), QStringLiteral("Előleg")));
    }
    Loading = false;
    UpdateVatExemptionRemark();
    refreshItemControls();
    ShowItemStock();
}

void TSzamlaKeszitesForm::TetelekAfterScroll() {
    if (HasznalandoArCombo->count() > 0 && !m_priceLevelChanging && Tetelek->isActive() &&
        !Tetelek->isEmpty()) {
        const int level = Tetelek->fieldByName(QStringLiteral("HasznalandoAr")).asInteger();
        if (level >= 0 && level < HasznalandoArCombo->count())
            HasznalandoArCombo->setCurrentIndex(level);
    }
    if (Loading || Saving)
        return;
    bool editable = true;
    if (Kind.FromOrders)
        editable = Tetelek->fieldByName(QStringLiteral("OrderItemID")).isNull();
    if (Kind.Corrective)
        editable = Tetelek->fieldByName(QStringLiteral("Sablonszam")).asInteger() == 0;
    SetItemControlsEnabled(editable);
    if (Tetelek->isActive() && !Tetelek->isEmpty()) {
        const bool serial =
            IsSerialItemQuantityValid(Tetelek->fieldByName(QStringLiteral("Mennyiseg")).asFloat());
        GyariszamEdit->setEnabled(serial);
        const int product = Tetelek->fieldByName(QStringLiteral("Arukod")).asInteger();
        ActIMegnevezes->setEnabled(m_foreignNames && product > 0);
        ActIMee->setEnabled(m_foreignNames && product > 0);
        if (!Kind.Corrective) {
            const bool priced = IsIncomingInvoice() || !IsPriceFixedForUser(product);
            for (QWidget* w : QList<QWidget*>{SorengedmenyEdit, EgysegarEdit, NettoEdit, BruttoEdit})
                w->setEnabled(priced && w->isEnabled());
        }
        m_lineOtherCost = Tetelek->fieldByName(QStringLiteral("EgyebKoltseg")).asFloat();
    }
    ShowItemStock();
    UpdateFeeButton();
    refreshItemControls();
}

void TSzamlaKeszitesForm::TetelekBeforeEdit() {
    if (Loading || Saving || Tetelek->isEmpty())
        return;
    SumItemTotals(false);
    const InvoiceLine l = ReadInvoiceLine(*Tetelek);
    if (!l.Szolgaltatas && l.Arukod > 0)
        CheckStockAvailable(l.Raktar, l.Arukod, false, l.Mennyiseg);
}

void TSzamlaKeszitesForm::TetelekBeforeInsert() {
    if (!Loading)
        SumItemTotals(true);
}

void TSzamlaKeszitesForm::TetelekBeforePost() {
    if (Loading)
        return;
    InvoiceLine l = ReadInvoiceLine(*Tetelek);
    if (!Kind.fromSourceDocuments()) {
        CheckComponentStock(l.Raktar, l.Arukod);
        ShowItemStock();
    }
    if (Clearing)
        return;
    auto refuse = [this](const MessageText& message, QWidget* focus) {
        m_itemRefused = true;
        if (!message.text().isEmpty())
            ShowWarning(message);
        if (focus)
            focus->setFocus();
        Abort();
    };
    if (l.Arukod > 0 && l.Raktar <= 0)
        refuse(Msg::MSG_NEM_ADOTT_MEG_RAKTARNEVET, RaktarCombo);
    if (l.Mennyiseg == 0 && !l.AruMegnevezes.trimmed().isEmpty())
        refuse(Msg::MSG_HIANYZO_MEZO.arg(Msg::rsMennyiseg.text().trimmed()), MennyisegEdit);
    if (l.AruMegnevezes.trimmed().isEmpty())
        refuse(Msg::MSG_NEM_ADOTT_MEG_TERMEKNEVET, TermekCombo);
    if (l.Elolegszam > 0 && !CheckAdvanceWithinRemaining())
        refuse(Msg::MSG_ELOLEGTETEL_FENMMARADOHIBA, BruttoEdit);
    // Reservations of order confirmations on the product (or its components).
    if (l.Arukod > 0 && !Kind.FromOrders && (IsAssembledProduct(l.Arukod) || !l.Szolgaltatas)) {
        const bool limit = ReadCompanySettingBool(
            QStringLiteral("Szamla/szallitolevel foglalt keszlet korlatozas"), QStringLiteral("0"));
        const bool assembled = IsAssembledProduct(l.Arukod);
        QList<std::pair<int, double>> items;
        if (assembled) {
            QSqlQuery c = company().exec(
                QStringLiteral(
                    "SELECT al.alkatreszkod, al.mennyiseg, coalesce(a2.szolgaltatas, 0), a3.megnevezes FROM "
                    "alkatreszek al LEFT JOIN aru2 a2 ON a2.kod = al.alkatreszkod LEFT JOIN aru3 a3 ON "
                    "a3.kod = al.alkatreszkod WHERE al.kesztermekkod = ?"),
                {l.Arukod});
            while (c.next()) {
                if (c.value(2).toInt() != 0)
                    continue;
                const double quantity = l.Mennyiseg * c.value(1).toDouble();
                const double onHand = GetStockQuantity(c.value(0).toInt(), l.Raktar);
                if (onHand < quantity && !NegativeStockAllowed && !IsIncomingInvoice() && !Kind.Corrective)
                    refuse(Msg::msgNincsElegendoMenny.arg(c.value(3).toString()), MennyisegEdit);
                items.append({c.value(0).toInt(), quantity});
            }
        } else {
            items.append({l.Arukod, l.Mennyiseg});
        }
        const bool issued = !cbKivetelez->isVisibleTo(this) || cbKivetelez->isChecked();
        for (const auto& [product, quantity] : items) {
            const double reserved = GetReservedQuantity(product, l.Raktar);
            if (reserved == 0 || !issued || (IsIncomingInvoice() && quantity >= 0))
                continue;
            if (GetAvailableQuantity(product, l.Raktar, true, false) - quantity >= 0)
                continue;
            const MessageText text = assembled ? MessageText(Msg::MSG_SZAMLAZAS_VAN_VISSZAIG_RECEPTURA)
                                               : Msg::MSG_SZAMLAZAS_VAN_VISSZAIG.arg(
                                                     FormatAmountPlain(Session().QuantityDecimals, reserved));
            if (limit)
                refuse(text, MennyisegEdit);
            if (AskQuestion(MessageText::keyedText(text.key(), text.text() + QLatin1Char(' ') +
                                                                   Msg::MSG_VAN_VISSZAIG_KERDES.text())) !=
                mrYes)
                refuse(MessageText(), MennyisegEdit);
            break;
        }
    }
    if (!l.Szolgaltatas && !CheckStockAvailable(l.Raktar, l.Arukod, true, -l.Mennyiseg)) {
        m_itemRefused = true;
        Abort();
    }
    // From here on a refusal gives the quantity booked above back.
    auto giveBack = [this, &l] {
        if (!l.Szolgaltatas)
            CheckStockAvailable(l.Raktar, l.Arukod, false, l.Mennyiseg);
    };
    if (!IsIncomingInvoice() && !IsAdvanceInvoice()) {
        try {
            l.Mennyiseg = RoundOnServer(Session().QuantityDecimals, l.Mennyiseg);
            l.Netto = CalcNetValue(l.EgysegAr, l.Mennyiseg);
            l.Brutto = lineContext().vatAmountEditShown ? SumNetAndVat(l.Netto, l.Afaertek)
                                                        : CalcGrossFromNet(l.Netto, l.Afakulcs);
        } catch (const std::exception&) {
            giveBack();
            refuse(Msg::MSG_TUL_NAGY_SZAM, EgysegarEdit);
        }
    }
    if (!IsIncomingInvoice() && !l.Gyariszam.isEmpty() &&
        !ConfirmSerialNumberAvailability(l.Arukod, l.Raktar, l.Gyariszam, l.Mennyiseg)) {
        giveBack();
        ShowItemStock();
        Abort();
    }
    l.Tetelsorszam = qMax(1, Tetelek->recNo());
    l.ValutaKod = CurrencyCode;
    InvoiceLineMath::RecalculateItemLine(l, lineContext(), m_lookups);
    WriteInvoiceLine(*Tetelek, l);
}

// ---------------------------------------------------------------------------------------------------
// New, inserted and deleted lines

void TSzamlaKeszitesForm::NewBtnClick(bool insert) {
    if (Tetelek->isActive() && Tetelek->fieldByName(QStringLiteral("Brutto")).asFloat() > kMaxGross) {
        ShowWarning(Msg::MSG_TUL_NAGY_SZAM2);
        return;
    }
    // Leaving the edit runs its exit handler first; a refused number keeps the line where it is.
    if (!LeaveFocusedNumberEntry(this))
        return;
    // An untouched line is dropped rather than refused.
    if (Tetelek->isEditing()) {
        if (IsCurrentItemLineEmpty())
            Tetelek->cancel();
        else if (!Tetelek->post())
            return;
    }
    if (insert) {
        // The new line takes the number of the line at the cursor; that line and the ones after it
        // move one further, their links with them.
        NumberLinesInOrder(Tetelek->isEmpty() ? 0 : Tetelek->recNo());
        Tetelek->insert();
    } else {
        Tetelek->append();
    }
    FocusPreferredField();
}

void TSzamlaKeszitesForm::btnGyorsClick() {
    if (actGyorsszamla->isEnabled())
        QuickInvoice::Run(*this);
}

void TSzamlaKeszitesForm::DelBtnClick() {
    DeleteCurrentItem();
}

bool TSzamlaKeszitesForm::DeleteCurrentItem() {
    if (!Tetelek->isActive() || Tetelek->isEmpty())
        return false;
    const InvoiceLine l = ReadInvoiceLine(*Tetelek);
    if (Kind.AskBeforeDeletingOrderItems && !l.OrderItemID.isNull() &&
        AskQuestionWithCaption(Msg::MSG_VISSZAIG_ATVETT_TETEL_TORLES.arg(l.OrderItemID.toString()),
                               Msg::MSG_TORLES.text()) != mrYes)
        return false;
    if (Tetelek->state() == DataSetState::Browse && !l.Szolgaltatas && l.Arukod > 0)
        CheckStockAvailable(l.Raktar, l.Arukod, false, l.Mennyiseg);
    ReleaseAdvanceItem();
    Loading = true;
    // A new line not stored yet is only dropped: the line the cursor lands on then stays.
    const bool newLine = Tetelek->state() == DataSetState::Insert;
    if (Tetelek->isEditing())
        Tetelek->cancel();
    if (!newLine && !Tetelek->isEmpty())
        Tetelek->deleteRecord();
    // The lines are numbered again from 1; the links to their source lines follow them.
    NumberLinesInOrder();
    Loading = false;
    RecalculateTotals();
    UpdateAdvanceAction();
    refreshItemControls();
    return true;
}

// ---------------------------------------------------------------------------------------------------
// The header

void TSzamlaKeszitesForm::writeHeaderField(const char* field, const QVariant& value) {
    if (!Fejlec->isActive())
        return;
    if (Fejlec->isEmpty())
        Fejlec->append();
    else if (!Fejlec->isEditing())
        Fejlec->edit();
    Fejlec->fieldByName(QLatin1String(field)).setValue(value);
}

int TSzamlaKeszitesForm::paymentMode() const {
    return Fejlec->isActive() && !Fejlec->isEmpty()
               ? Fejlec->fieldByName(QStringLiteral("FIZETESIMOD")).asInteger()
               : 0;
}

void TSzamlaKeszitesForm::selectPaymentMode(int code) {
    const int index = FizmodCombo->findData(code);
    if (index >= 0)
        FizmodCombo->setCurrentIndex(index);
}

bool TSzamlaKeszitesForm::paymentSettledAtOnce(int code) const {
    return company()
               .scalar(QStringLiteral("SELECT coalesce(kiegyenlitheto, 0) FROM fizmod WHERE kod = ?"), {code})
               .toInt() != 0;
}

int TSzamlaKeszitesForm::paymentDays(int code) const {
    return company()
        .scalar(QStringLiteral("SELECT coalesce(esed, 0) FROM fizmod WHERE kod = ?"), {code})
        .toInt();
}

QDateTime TSzamlaKeszitesForm::dueDateBase() const {
    return Fejlec->fieldByName(m_dueFromPerformance ? QStringLiteral("TELJESITES") : QStringLiteral("KELT"))
        .asDateTime();
}

void TSzamlaKeszitesForm::FizmodComboChange(QObject* sender) {
    if (!(sender == VevoCombo || sender == FizmodCombo) || !Fejlec->isActive() || Fejlec->isEmpty())
        return;
    selectPaymentMode(paymentMode());
    const int mode = paymentMode();
    if (!Loading || Kind.FromDeliveryNotes || Kind.FromOrders ||
        (Kind.FromInvoiceList && !IsOrdinaryOutgoingInvoice())) {
        const QDateTime base =
            IsAdvanceInvoice() ? Fejlec->fieldByName(QStringLiteral("KELT")).asDateTime() : dueDateBase();
        writeHeaderField("ESEDEKESSEG", QDateTime(DueDate(base, paymentDays(mode)), QTime(0, 0)));
    }
    if (IsAdvanceInvoice())
        writeHeaderField("TELJESITES", Fejlec->fieldValue(QStringLiteral("ESEDEKESSEG")));
    writeHeaderField("FIZETESIMODSZOVEG", FizmodCombo->currentText().left(15));
    const int customer = Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger();
    QSqlQuery terms = company().exec(
        QStringLiteral(
            "SELECT fizetesimod, coalesce(fizetesesedekesseg, 0), kfizetesimod FROM ugyfel2 WHERE kod = ?"),
        {customer > 0 ? QVariant(customer) : QVariant(QMetaType(QMetaType::Int))});
    if (terms.next() && !terms.value(0).isNull()) {
        const int own = terms.value(0).toInt();
        const int term = terms.value(1).toInt();
        const bool obligatory = terms.value(2).toInt() != 0;
        // An invoice made from the list takes the customer's obligatory payment mode, and says so.
        if (own != mode && obligatory && Kind.FromInvoiceList && IsOrdinaryOutgoingInvoice()) {
            writeHeaderField("FIZETESIMOD", own);
            selectPaymentMode(own);
            writeHeaderField("FIZETESIMODSZOVEG", FizmodCombo->currentText().left(15));
            writeHeaderField(
                "ESEDEKESSEG",
                QDateTime(DueDate(Fejlec->fieldByName(QStringLiteral("TELJESITES")).asDateTime(), term),
                          QTime(0, 0)));
            ShowInformation(MessageText::keyedText(
                QStringLiteral("msgKotelezoFizetesiMod"),
                windowText(QStringLiteral("msgKotelezoFizetesiMod"),
                           QStringLiteral(
                               "A  fizetési mód, az ügyfélhez beállított kötelező fizetési mód szerinti."))));
        } else if (own == mode && term != 0 && !Loading) {
            const QDateTime base = IsIncomingInvoice() || IsManualInvoice() || IsAdvanceInvoice()
                                       ? Fejlec->fieldByName(QStringLiteral("KELT")).asDateTime()
                                       : dueDateBase();
            writeHeaderField("ESEDEKESSEG", QDateTime(DueDate(base, term), QTime(0, 0)));
            if (IsAdvanceInvoice())
                writeHeaderField("TELJESITES", Fejlec->fieldValue(QStringLiteral("ESEDEKESSEG")));
        }
        if (IsManualInvoice() && obligatory && own != mode)
            ShowInformation(Msg::MSG_KEZISZAMLA_KOTFIZMOD);
    }
    ApplySettledOnIssue(FizmodCombo);
    UpdateCashRoundingFlag();
    refreshHeaderControls();
}

void TSzamlaKeszitesForm::ApplySettledOnIssue(QWidget* trigger) {
    if (!Fejlec->isActive() || Fejlec->isEmpty())
        return;
    const QDate issued = Fejlec->fieldByName(QStringLiteral("KELT")).asDate();
    const QDate due = Fejlec->fieldByName(QStringLiteral("ESEDEKESSEG")).asDate();
    m_settledSwitch = m_settled.Apply(paymentSettledAtOnce(paymentMode()), issued, due,
                                      [] { return AskQuestion(Msg::MSG_BIZONYLAT_KIEGYENLITVE) == mrYes; });
    if (!Kind.FromInvoiceList && trigger != EsedekessegDt)
        ApplyLanguageTexts(nullptr);
    if (m_settledSwitch) {
        writeHeaderField("KIFIZETES", QDateTime(QDate::currentDate(), QTime(0, 0)));
        writeHeaderField("KIEGYENLITVE", Totals.TotalGross);
        writeHeaderField("FENNMARADOVALUTA", Totals.TotalGross);
    } else {
        writeHeaderField("KIFIZETES", QVariant());
        writeHeaderField("KIEGYENLITVE", 0.0);
        writeHeaderField("FENNMARADOVALUTA", 0.0);
    }
}

// The document language was chosen: the base text of the language, the lines' foreign names when
// the user wants them refreshed, and the labels of the customer block in the new language.
void TSzamlaKeszitesForm::INyelvcomboChange() {
    if (Inyelvcombo->count() == 0 || !Fejlec->isActive() || !Tetelek->isActive())
        return;
    const bool emptyLine = IsCurrentItemLineEmpty();
    if (Tetelek->isEditing()) {
        if (emptyLine)
            Tetelek->cancel();
        else if (!Tetelek->post())
            return;
    }
    const int oldLanguage = Fejlec->isEmpty() ? 0 : Fejlec->fieldByName(QStringLiteral("NYELV")).asInteger();
    const int newLanguage = qMax(0, Inyelvcombo->currentIndex());
    writeHeaderField("NYELV", QString::number(newLanguage));
    if (const int entry = int(BaseTextLanguageCodes.indexOf(newLanguage)); entry >= 0) {
        NYelvCombo->setCurrentIndex(entry);
        NYelvComboChange();
    }
    ApplyLanguageTexts(Inyelvcombo);
    if (m_foreignNames && !emptyLine && !Tetelek->isEmpty() &&
        AskQuestion(MessageText::keyedText(
            QStringLiteral("msgFrissitiAzIdegenMegneveket"),
            windowText(
                QStringLiteral("msgFrissitiAzIdegenMegneveket"),
                QStringLiteral("Kívánja az idegen nyelvű megnevezések frissítését a terméktörzsből?")))) ==
            mrYes) {
        Loading = true;
        for (int row = 1; row <= Tetelek->recordCount(); ++row) {
            Tetelek->setRecNo(row);
            const int product = Tetelek->fieldByName(QStringLiteral("Arukod")).asInteger();
            if (product <= 0)
                continue;
            Tetelek->edit();
            Tetelek->fieldByName(QStringLiteral("Megnevezes2"))
                .setValue(GetProductNameInLanguage(product, newLanguage));
            Tetelek->fieldByName(QStringLiteral("MEE2"))
                .setValue(GetProductUnitInLanguage(product, newLanguage));
            Tetelek->post();
        }
        Loading = false;
    }
    const bool residence = ReadCompanySettingBool(QStringLiteral("Magyar illetoseg"), QStringLiteral("1"));
    writeHeaderField("EGYEDICIM",
                     RelabelCustomerBlock(Fejlec->fieldByName(QStringLiteral("EGYEDICIM")).asString(),
                                          oldLanguage, newLanguage, residence));
    if (Tetelek->isEmpty())
        NewBtnClick(false);
}

void TSzamlaKeszitesForm::ApplyLanguageTexts(QWidget* focus) {
    if (!Fejlec->isActive() || Fejlec->isEmpty() || Fejlec->fieldByName(QStringLiteral("NYELV")).isNull())
        return;
    if (IsOrdinaryOutgoingInvoice() || IsAdvanceInvoice()) {
        QSqlQuery q =
            company().exec(QStringLiteral("SELECT felso, also FROM szoalap WHERE kod = 0 AND nyelvkod = ?"),
                           {Fejlec->fieldByName(QStringLiteral("NYELV")).asInteger()});
        if (q.next()) {
            const QString text = (m_settledSwitch ? q.value(0) : q.value(1)).toString();
            Editor2->setHtml(text);
            writeHeaderField("ALSOSZOVEG", text);
        }
    }
    if (focus && focus->isEnabled() && focus->isVisible() && !m_firstResetDone)
        focus->setFocus();
}

void TSzamlaKeszitesForm::SetItemControlsEnabled(bool e) {
    const bool advanceLine = Tetelek->isActive() && !Tetelek->isEmpty() &&
                             Tetelek->fieldByName(QStringLiteral("Elolegszam")).asInteger() != 0;
    if (e || Kind.FromOrders || Kind.Corrective) {
        VevoCombo->setEnabled(e && !IsBatchMode() && !Kind.Corrective);
        VevoComboButton->setEnabled(VevoCombo->isEnabled() && !Kind.FromOrders && !Kind.FromCrmInquiry);
        for (QWidget* w : QList<QWidget*>{RaktarCombo, RaktarComboButton, TermekCombo, TermekkodEdit, MeeEdit,
                                          VtszEdit, TermekComboButton})
            w->setEnabled(e);
        if (lblGyariszam->isEnabled())
            GyariszamEdit->setEnabled(e);
        AFACombo->setEnabled(!advanceLine && e);
        AfaErtekEdit->setEnabled(!advanceLine && e);
        if (Kind.Corrective) {
            for (QWidget* w : QList<QWidget*>{EgysegarEdit, HasznalandoArCombo, NettoEdit, BruttoEdit,
                                              MennyisegEdit, DelBtn, InsertBtn})
                w->setEnabled(e);
        } else {
            MennyisegEdit->setEnabled(advanceLine ? e : true);
        }
        SorengedmenyEdit->setEnabled(e && !Kind.FromOrders);
    } else {
        AFACombo->setEnabled(!advanceLine);
        AfaErtekEdit->setEnabled(!advanceLine);
    }
    EgysegSulyEdit->setEnabled(!advanceLine);
    MegjegyzesEdit->setEnabled(true);
}

void TSzamlaKeszitesForm::TallozSzallitoClick() {
    TTallozSzallitoForm picker(this);
    m_dm.Tallozszallito.close();
    m_dm.Tallozszallito.open();
    picker.SetProfiles(&m_dm.Tallozszallito);
    const int chosen = picker.Choose(Fejlec->fieldByName(QStringLiteral("SZALLITOKOD")).asInteger());
    if (chosen > 0) {
        writeHeaderField("SZALLITOKOD", chosen);
        FillSupplierBlock();
    }
    m_dm.Tallozszallito.close();
}

void TSzamlaKeszitesForm::FillSupplierBlock() {
    const QVariant text =
        company().scalar(QStringLiteral("SELECT leiras FROM szallitotorzs WHERE sorszam = ?"),
                         {Fejlec->fieldByName(QStringLiteral("SZALLITOKOD")).asInteger()});
    writeHeaderField("SZALLITOCIM", text.isValid() ? text.toString() : QString());
}

void TSzamlaKeszitesForm::DateDtExit(QWidget* editor) {
    if (!Fejlec->isActive() || Fejlec->isEmpty())
        return;
    auto date = [](QWidget* w) { return static_cast<QDateEdit*>(w)->date(); };
    const QDate today = QDate::currentDate();
    auto write = [this](const char* field, const QDate& d) {
        writeHeaderField(field, d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant());
    };
    if (editor == KelteDt) {
        QDate issued = date(KelteDt);
        if (!issued.isValid() || issued > today)
            issued = today;
        write("KELT", issued);
        if (IsIncomingInvoice() || IsManualInvoice()) {
            write("TELJESITES", issued);
            const int customer = Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger();
            int days = paymentDays(paymentMode());
            const QVariant own =
                company().scalar(QStringLiteral("SELECT fizetesimod FROM ugyfel2 WHERE kod = ?"), {customer});
            if (customer > 0 && own.isValid() && own.toInt() == paymentMode())
                days = company()
                           .scalar(QStringLiteral(
                                       "SELECT coalesce(fizetesesedekesseg, 0) FROM ugyfel2 WHERE kod = ?"),
                                   {customer})
                           .toInt();
            write("ESEDEKESSEG", DueDate(dueDateBase(), days));
        }
    } else if (editor == EsedekessegDt) {
        const QDate due = date(EsedekessegDt);
        write("ESEDEKESSEG", due.isValid() ? due : Fejlec->fieldByName(QStringLiteral("KELT")).asDate());
    } else if (editor == TeljesitesDt) {
        const QDate performed = date(TeljesitesDt);
        write("TELJESITES",
              performed.isValid() ? performed : Fejlec->fieldByName(QStringLiteral("KELT")).asDate());
        if (performed != m_performanceOnExit && m_dueFromPerformance)
            write("ESEDEKESSEG", DueDate(dueDateBase(), paymentDays(paymentMode())));
        m_performanceOnExit = performed;
        FejlecTELJESITESChange();
    } else if (editor == KezhezvetelDt) {
        writeHeaderField("KEZHEZVETEL", date(KezhezvetelDt));
    }
    if (editor == EsedekessegDt && date(EsedekessegDt) != m_dueDateOnEntry)
        ApplySettledOnIssue(EsedekessegDt);
    UpdateCashRoundingFlag();
    refreshHeaderControls();
}

// The base texts are offered in their own language: the one of the document's currency when it has
// base texts, else the first; the default text of that language fills the upper comment.
void TSzamlaKeszitesForm::SetupLanguageCombos() {
    const bool offered = IsOrdinaryOutgoingInvoice() || IsAdvanceInvoice();
    NYelvCombo->setVisible(offered);
    NYelvCombo->clear();
    BaseTextLanguageCodes = InvoiceBaseTexts::Languages();
    for (int code : std::as_const(BaseTextLanguageCodes))
        NYelvCombo->addItem(CompanyLanguageName(code + 1).toLower(), code);
    const int currencyLanguage =
        company()
            .scalar(QStringLiteral("SELECT coalesce(nyelv, 0) FROM valuta WHERE valutakod = ?"),
                    {CurrencyCode > 0 ? CurrencyCode : Session().BaseCurrencyCode})
            .toInt();
    NYelvCombo->setCurrentIndex(InvoiceBaseTexts::EntryFor(BaseTextLanguageCodes, currencyLanguage));
    NYelvComboChange();
    if (Kind.FromInvoiceList || IsIncomingInvoice() || !offered)
        return;
    Editor1->clear();
    const QList<InvoiceBaseText> texts = InvoiceBaseTexts::OfLanguage(NYelvCombo->currentData().toInt());
    if (!texts.isEmpty() && texts.first().isDefault) {
        Editor1->setHtml(texts.first().upper);
        writeHeaderField("FELSOSZOVEG", texts.first().upper);
    }
}

void TSzamlaKeszitesForm::NYelvComboChange() {
    AlapSzovegCombo->clear();
    if (NYelvCombo->currentIndex() < 0)
        return;
    for (const InvoiceBaseText& t : InvoiceBaseTexts::OfLanguage(NYelvCombo->currentData().toInt()))
        AlapSzovegCombo->addItem(t.name, t.code);
    AlapSzovegCombo->setCurrentIndex(-1);
}

void TSzamlaKeszitesForm::AlapSzovegComboChange() {
    if (AlapSzovegCombo->currentIndex() < 0)
        return;
    const QVariant code = AlapSzovegCombo->currentData();
    if (code.isNull())
        return;
    const int language = NYelvCombo->currentIndex() >= 0
                             ? NYelvCombo->currentData().toInt()
                             : Fejlec->fieldByName(QStringLiteral("NYELV")).asInteger();
    QSqlQuery q = company().exec(
        QStringLiteral("SELECT felso, also FROM szoalap WHERE kod = ? AND nyelvkod = ?"), {code, language});
    if (!q.next())
        return;
    writeHeaderField("ALAPSZOVEGKOD", code);
    Editor1->setHtml(q.value(0).toString());
    Editor2->setHtml(q.value(1).toString());
}

void TSzamlaKeszitesForm::ReszlMunkSzamClick() {
    if (ReszlMunkSzamForm->Run(*Fejlec, helpPage()) == mrOk)
        refreshHeaderControls();
}

void TSzamlaKeszitesForm::refreshHeaderControls() {
    if (!Fejlec->isActive() || Fejlec->isEmpty())
        return;
    auto date = [this](const char* field) { return Fejlec->fieldByName(QLatin1String(field)).asDate(); };
    const QSignalBlocker b1(KelteDt), b2(EsedekessegDt), b3(TeljesitesDt), b4(KezhezvetelDt);
    KelteDt->setDate(date("KELT"));
    EsedekessegDt->setDate(date("ESEDEKESSEG"));
    TeljesitesDt->setDate(date("TELJESITES"));
    KezhezvetelDt->setDate(date("KEZHEZVETEL"));
    KelteLabel->setText(DateText(date("KELT")));
    KelteLabel->setVisible(IsOrdinaryOutgoingInvoice());
    KelteDt->setVisible(!IsOrdinaryOutgoingInvoice());
    selectPaymentMode(paymentMode());
    const int group = CsoportCombo->findData(Fejlec->fieldByName(QStringLiteral("CSOPKOD")).value());
    CsoportCombo->setCurrentIndex(qMax(0, group));
    ReszlegLabel->setText(Fejlec->fieldByName(QStringLiteral("RESZLEGSZAM")).asString());
    MunkaszamLabel->setText(Fejlec->fieldByName(QStringLiteral("MUNKASZAM")).asString());
}

void TSzamlaKeszitesForm::refreshItemControls() {
    if (!Tetelek->isActive())
        return;
    const InvoiceLine l = ReadInvoiceLine(*Tetelek);
    const QSignalBlocker b1(RaktarCombo), b2(AFACombo), b3(HasznalandoArCombo);
    RaktarCombo->setCurrentIndex(RaktarCombo->findData(l.Raktar));
    TermekCombo->setText(l.AruMegnevezes);
    TermekkodEdit->setText(l.AruArukod);
    MennyisegEdit->setValue(l.Mennyiseg);
    MeeEdit->setText(l.Mee);
    EgysegarEdit->setValue(l.EgysegAr);
    VtszEdit->setText(l.Vtsz);
    SulyEdit->setValue(l.NettoSuly);
    EgysegSulyEdit->setValue(l.EgysegSuly);
    MegjegyzesEdit->setText(l.Megjegyzes);
    GyariszamEdit->setText(l.Gyariszam);
    NettoEdit->setValue(l.Netto);
    AFACombo->setCurrentIndex(AFACombo->findData(l.Afakod));
    BruttoEdit->setValue(l.Brutto);
    EgyebKoltsegEdit->setValue(l.EgyebKoltseg);
    AfaErtekEdit->setValue(l.Afaertek);
    SorengedmenyEdit->setValue(l.EngedmenySzazalek);
    if (l.HasznalandoAr >= 0 && l.HasznalandoAr < HasznalandoArCombo->count())
        HasznalandoArCombo->setCurrentIndex(l.HasznalandoAr);
}

// ---------------------------------------------------------------------------------------------------
// IInvoiceEditor and IInvoiceConfirmEditor

DataSet& TSzamlaKeszitesForm::header() {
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

void TSzamlaKeszitesForm::headerCopied() {
    selectPaymentMode(paymentMode());
    if (SegedRakkesz->isActive())
        SegedRakkesz->emptyTable();
    else
        SegedRakkesz->open();
    refreshHeaderControls();
}

bool TSzamlaKeszitesForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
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
            const int step = key->modifiers() & Qt::ShiftModifier ? count - 1 : 1;
            PageControl1->setCurrentIndex((PageControl1->currentIndex() + step) % count);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && watched == MegjegyzesEdit &&
        MegjegyzesEditKeyDown(static_cast<QKeyEvent*>(event)->key()))
        return true;
    if (event->type() == QEvent::MouseButtonRelease && watched == DiszCaption1 && m_numberSwitchOffered) {
        ActSzamlaszamValt->trigger();
        return true;
    }
    if (event->type() == QEvent::FocusIn && watched == GyariszamEdit)
        LoadSerialNumberList();
    if (event->type() == QEvent::FocusIn && watched == EsedekessegDt)
        m_dueDateOnEntry = EsedekessegDt->date();
    if (event->type() == QEvent::FocusIn && watched == Editor1)
        Editor1->setProperty("current", true);
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------
// Advance deductions

namespace {

// The advance items the invoice can still settle: the customer's, in the invoice's currency, less
// those taken into it already.
AdvanceQueryInput advanceInput(const TSzamlaKeszitesForm& form) {
    AdvanceQueryInput input;
    input.customer = form.Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger();
    input.currencyCode = form.CurrencyCode > 0 ? form.CurrencyCode : Session().BaseCurrencyCode;
    input.corrective = form.Kind.Corrective;
    input.correctedNumber = form.Fejlec->fieldByName(QStringLiteral("HELYESBITOSZAM")).asString();
    for (const QString& item : form.TakenAdvanceItems)
        input.settledItems << item.toInt();
    return input;
}

} // namespace

void TSzamlaKeszitesForm::UpdateAdvanceAction() {
    const bool visible = IsOrdinaryOutgoingInvoice() || IsManualInvoice();
    bool enabled = false;
    if (visible && Fejlec->isActive() && !Fejlec->isEmpty()) {
        const AdvanceQueryInput input = advanceInput(*this);
        enabled = input.customer > 0 && CountAdvances(input) > 0;
    }
    actElolegek->setVisible(visible);
    actElolegek->setEnabled(enabled);
    ElolegButton->setVisible(visible);
    ElolegButton->setEnabled(enabled);
}

void TSzamlaKeszitesForm::ReleaseAdvanceItem() {
    if (!Tetelek->isActive() || Tetelek->isEmpty())
        return;
    const int item = Tetelek->fieldByName(QStringLiteral("Elolegszam")).asInteger();
    if (item > 0)
        TakenAdvanceItems.removeOne(QString::number(item));
    if (item > 0 && Tetelek->isEditing()) {
        Tetelek->fieldByName(QStringLiteral("Elolegszam")).setValue(0);
        Tetelek->fieldByName(QStringLiteral("Megjegyzes")).setValue(QString());
    }
}

void TSzamlaKeszitesForm::actElolegekExecute() {
    if (!Fejlec->isActive() || !Tetelek->isActive())
        return;
    const AdvanceQueryInput input = advanceInput(*this);
    const std::optional<AdvanceItem> chosen = PickAdvance(input, this);
    if (!chosen)
        return;
    if (Tetelek->isEmpty() && !Tetelek->isEditing())
        Tetelek->append();
    EnsureItemEditing();
    ReleaseAdvanceItem();
    AdvanceDeductionContext ctx;
    ctx.baseCurrencyName = Session().BaseCurrencyName;
    ctx.invoiceCurrencyName = Fejlec->fieldByName(QStringLiteral("VALUTANEM")).asString();
    ctx.rateDecimals = AdvanceDeductionContext::ReadRateDecimals();
    InvoiceLine line = ReadInvoiceLine(*Tetelek);
    MakeAdvanceDeductionLine(line, *chosen, ctx, GetProductCode(chosen->product),
                             GetVatRate(chosen->vatCode));
    WriteInvoiceLine(*Tetelek, line);
    UpdateVatExemptionRemark();
    if (!Loading)
        TakenAdvanceItems << QString::number(chosen->itemRow);
    UpdateAdvanceAction();
    // The gross goes through the gross field's own rules: a final invoice derives the net and the
    // unit price from it and the gross again from the net, which rounding may change.
    SulyEdit->setEnabled(false);
    ValueOnEntry = line.Brutto + 1;
    BruttoEditExit();
    const double gross = Tetelek->fieldByName(QStringLiteral("Brutto")).asFloat();
    const QList<double> r = RoundEachOnServer(
        company(), {{Session().GrossDecimals, gross}, {Session().GrossDecimals, -chosen->remainder}});
    if (r.value(0) != r.value(1))
        ShowWarning(Msg::MSG_KIVALASZTOTTELOLEG_BRUTTO_ELTER);
    refreshItemControls();
    SetItemControlsEnabled(true);
    if (BruttoEdit->isVisibleTo(this) && BruttoEdit->isEnabled())
        BruttoEdit->setFocus();
    else
        NettoEdit->setFocus();
}

bool TSzamlaKeszitesForm::CheckAdvanceWithinRemaining() {
    return AdvanceChecks::WithinRemaining(ReadInvoiceLine(*Tetelek), Kind.Corrective,
                                          Fejlec->fieldByName(QStringLiteral("HELYESBITOSZAM")).asString());
}

bool TSzamlaKeszitesForm::AdvanceHasNoStorno() {
    return AdvanceChecks::HasNoStorno(ReadInvoiceLine(*Tetelek), Kind.Corrective);
}

void TSzamlaKeszitesForm::UpdateVatExemptionRemark() {
    if (!Tetelek->isActive() || Tetelek->isEmpty() || IsWithoutVat() ||
        !(IsOrdinaryOutgoingInvoice() || IsAdvanceInvoice()))
        return;
    const QString before = Tetelek->fieldByName(QStringLiteral("HosszuMegjegyzes")).asString();
    const QString after =
        WithVatExemptionSentence(before, Tetelek->fieldByName(QStringLiteral("Afakod")).asString());
    if (after == before)
        return;
    EnsureItemEditing();
    Tetelek->fieldByName(QStringLiteral("HosszuMegjegyzes")).setValue(after);
    // The short remark is the first line of the long one.
    Tetelek->fieldByName(QStringLiteral("Megjegyzes"))
        .setValue(after.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).left(30));
}

void TSzamlaKeszitesForm::UpdateAllVatExemptionRemarks() {
    forEveryLine([this] { UpdateVatExemptionRemark(); });
}

// Runs `step` on every line in turn with the per-line reactions of editing off, posting each line,
// and returns to the line that was current.
void TSzamlaKeszitesForm::forEveryLine(const std::function<void()>& step) {
    if (!Tetelek->isActive() || Tetelek->isEmpty() || !Tetelek->checkBrowseMode())
        return;
    const Bookmark current = Tetelek->bookmark();
    const bool clearing = Clearing;
    Clearing = true;
    for (Tetelek->first(); !Tetelek->eof(); Tetelek->next()) {
        step();
        if (Tetelek->isEditing())
            Tetelek->post();
    }
    Clearing = clearing;
    if (Tetelek->bookmarkValid(current))
        Tetelek->gotoBookmark(current);
    else
        Tetelek->first();
}

// Each line changed in turn without the item events (the line's own checks ran when it was
// written); the grid redraws once and the current line stays current. A change that gives false
// leaves its line as it was.
void TSzamlaKeszitesForm::changeEveryLineQuietly(const std::function<bool()>& change) {
    const bool clearing = Clearing;
    Clearing = true;
    Tetelek->disableControls();
    const Bookmark here = Tetelek->bookmark();
    for (Tetelek->first(); !Tetelek->eof(); Tetelek->next()) {
        Loading = true;
        Tetelek->edit();
        Loading = false;
        const bool changed = change();
        Loading = true;
        if (changed)
            Tetelek->post();
        else
            Tetelek->cancel();
        Loading = false;
    }
    Tetelek->gotoBookmark(here);
    Tetelek->enableControls();
    Clearing = clearing;
}

// ---------------------------------------------------------------------------------------------------
// Product fees

void TSzamlaKeszitesForm::RefreshAllFeeComponents() {
    forEveryLine([this] {
        LoadLineFeeComponents();
        // The net with fee follows the reloaded fee.
        RecalculateItemLine();
    });
    UpdateFeeButton();
}

void TSzamlaKeszitesForm::LoadLineFeeComponents() {
    if (!Tetelek->isActive() || !memKTOsszetevok->isActive())
        return;
    EnsureItemEditing();
    // The product's new group replaces the line's old one.
    const int old = Tetelek->fieldByName(QStringLiteral("KTID")).asInteger();
    if (old > 0) {
        for (memKTOsszetevok->first(); !memKTOsszetevok->eof();) {
            if (memKTOsszetevok->fieldByName(QStringLiteral("KTID")).asInteger() == old)
                memKTOsszetevok->deleteRecord();
            else
                memKTOsszetevok->next();
        }
    }
    ProductFeeComponents components;
    DbQuery query(QStringLiteral("KTOsszetevok"), &company());
    LoadProductFeeComponents(components, query,
                             QString::number(Tetelek->fieldByName(QStringLiteral("Arukod")).asInteger()));
    Tetelek->fieldByName(QStringLiteral("KTID"))
        .setValue(AppendProductFeeComponentRows(*memKTOsszetevok, components));
    ComputeLineFee();
    UpdateFeeButton();
}

void TSzamlaKeszitesForm::ComputeLineFee() {
    if (!Tetelek->isActive() || (Tetelek->isEmpty() && !Tetelek->isEditing()))
        return;
    EnsureItemEditing();
    const LineFeeTotals fee =
        cv::ComputeLineFee(*memKTOsszetevok, Tetelek->fieldByName(QStringLiteral("KTID")).asInteger(),
                           Tetelek->fieldByName(QStringLiteral("Mennyiseg")).asFloat());
    Tetelek->fieldByName(QStringLiteral("CSKTERTEK")).setValue(fee.line);
    Tetelek->fieldByName(QStringLiteral("CSKTEgysegnyiERTEK")).setValue(fee.unit);
}

void TSzamlaKeszitesForm::UpdateFeeButton() {
    TermekdijButton->setVisible(Tetelek->isActive() &&
                                Tetelek->fieldByName(QStringLiteral("KTID")).asInteger() > 0);
}

void TSzamlaKeszitesForm::btnTetelesKTermekdijClick() {
    if (WarnIfProductFeeCodesIncomplete())
        return;
    if (Tetelek->isEditing() && !Tetelek->post())
        return;
    ShowFeeComponentDialog();
}

void TSzamlaKeszitesForm::ShowFeeComponentDialog() {
    {
        TfrmSzamlaKTOsszetevok dialog(this);
        dialog.ItemKtid = Tetelek->fieldByName(QStringLiteral("KTID")).asInteger();
        dialog.SetItems(*memKTOsszetevok);
        dialog.CorrectiveInvoice = Kind.Corrective;
        dialog.ProcessAll();
        dialog.Run();
    }
    ComputeLineFee();
    RecalculateItemLine();
    if (Tetelek->isEditing())
        Tetelek->post();
    RecalculateTotals();
}

// ---------------------------------------------------------------------------------------------------
// Serial numbers

void TSzamlaKeszitesForm::actGyariSzamExecute() {
    if (!Tetelek->isActive())
        return;
    // The value being typed reaches the line first.
    if (!LeaveFocusedNumberEntry(this))
        return;
    const int product = Tetelek->fieldByName(QStringLiteral("Arukod")).asInteger();
    const double quantity = Tetelek->fieldByName(QStringLiteral("Mennyiseg")).asFloat();
    const bool negative = quantity < 0;
    const double units = std::fabs(quantity);
    if (product <= 0 || units == 0) {
        ShowWarning(product <= 0 && units == 0 ? Msg::MSG_NEM_ADOTT_MEG_MENNYISEGET_TERMEKNEVET
                    : product <= 0             ? Msg::MSG_NEM_ADOTT_MEG_TERMEKNEVET
                                               : Msg::MSG_NEM_ADOTT_MEG_MENNYISEGET);
        (product > 0 ? static_cast<QWidget*>(MennyisegEdit) : TermekCombo)->setFocus();
        return;
    }
    if (units <= 1 || units != std::floor(units))
        return;
    if (units > SerialSplit::kLargeQuantity &&
        AskQuestionWithCaption(Msg::MSG_GYARISZAM_NAGY_MENNYISEG, Msg::MSG_FIGYELMEZTETES.text()) != mrYes)
        return;
    const std::optional<QStringList> serials = AskSerialNumbers(this, product, int(units), negative);
    if (!serials)
        return;
    SplitLineBySerialNumbers(*serials, negative);
}

void TSzamlaKeszitesForm::SplitLineBySerialNumbers(const QStringList& serials, bool negative) {
    if (serials.isEmpty() || !Tetelek->isActive())
        return;
    QWidget* popup = ShowProgressPopup(this);
    auto progress = [popup](int percent) {
        SetProgressPopupPercent(
            popup, Msg::rsGyariszamokFelviteleFolyamatban.arg(QString::number(percent) + QStringLiteral(" %"))
                       .text());
    };
    TetelekGrid->setEnabled(false);
    try {
        EnsureItemEditing();
        InvoiceLine line = ReadInvoiceLine(*Tetelek);
        line.Tetelsorszam = Tetelek->isEmpty() ? 1 : qMax(1, Tetelek->recNo());
        if (negative && line.Mennyiseg > 0)
            line.Mennyiseg = -line.Mennyiseg;
        QList<InvoiceLine> lines = SerialSplit::Split(
            line, serials, AFACombo->isVisibleTo(this) || !AfaErtekEdit->isVisibleTo(this));
        if (m_productFees)
            SerialSplit::SplitFeeGroups(lines, *memKTOsszetevok);
        else
            for (int i = 1; i < lines.size(); ++i)
                lines[i].KTID = -1;
        for (int i = 0; i < lines.size(); ++i) {
            // A line the post refuses (its message shown) ends the split there.
            if (i > 0 && (!Tetelek->post() || !Tetelek->append()))
                break;
            InvoiceLineMath::RecalculateItemLine(lines[i], lineContext(), m_lookups);
            WriteInvoiceLine(*Tetelek, lines[i]);
            if (i > 0)
                progress(qRound(100.0 / serials.size() * i));
        }
        Tetelek->post();
        progress(100);
    } catch (...) {
        TetelekGrid->setEnabled(true);
        delete popup;
        throw;
    }
    TetelekGrid->setEnabled(true);
    delete popup;
    RecalculateTotals();
    refreshItemControls();
}

void TSzamlaKeszitesForm::CheckSerialStock() {
    if (IsIncomingInvoice() || !Tetelek->isActive())
        return;
    TetelekGrid->setEnabled(false);
    const std::optional<MessageText> warning = SerialSplit::ShortSerialWarning(ReadInvoiceLines(*Tetelek));
    TetelekGrid->setEnabled(true);
    if (warning)
        ShowWarning(*warning);
}

// ---------------------------------------------------------------------------------------------------
// Saving

void TSzamlaKeszitesForm::storeDocumentTexts() {
    auto html = [](QTextEdit* e) { return e->toPlainText().trimmed().isEmpty() ? QString() : e->toHtml(); };
    writeHeaderField("FELSOSZOVEG", html(Editor1));
    writeHeaderField("ALSOSZOVEG", html(Editor2));
}

bool TSzamlaKeszitesForm::ValidateItemsForSave() {
    if (Tetelek->isEmpty()) {
        ShowWarning(Msg::MSG_NINCS_TETEL);
        return false;
    }
    // The working stock is built again from the stored stock and every line in order.
    if (!SegedRakkesz->isActive())
        return true;
    SegedRakkesz->emptyTable();
    const QList<InvoiceLine> lines = ReadInvoiceLines(*Tetelek);
    for (const InvoiceLine& l : lines) {
        if (l.Szolgaltatas || l.Arukod <= 0)
            continue;
        m_stock->CheckComponentStock(l.Raktar, l.Arukod);
        m_stock->rules.negativeStockAllowed = NegativeStockAllowed;
        if (!m_stock->CheckStockAvailable(l.Raktar, l.Arukod, false, -l.Mennyiseg,
                                          {l.Mennyiseg, l.Szolgaltatas, l.OrderItemID})) {
            ShowWarning(Msg::MSG_SZAMLA_RAKTAR_MINUSZ);
            return false;
        }
    }
    return true;
}

bool TSzamlaKeszitesForm::CheckItemWarehousesUsable() {
    for (const InvoiceLine& l : ReadInvoiceLines(*Tetelek)) {
        if (l.Raktar <= 0)
            continue;
        const QVariant hidden =
            company().scalar(QStringLiteral("SELECT aktiv FROM raktar WHERE kod = ?"), {l.Raktar});
        if (hidden.isValid() && hidden.toInt() != 0) {
            ShowWarning(Msg::MSG_RAKTAR_INAKTIV);
            return false;
        }
    }
    return true;
}

InvoiceDocument TSzamlaKeszitesForm::document() const {
    InvoiceDocument doc = InvoiceDocument::FromDataSets(*Fejlec, *Tetelek);
    doc.kind = Kind;
    doc.stockIssue = cbKivetelez->isChecked();
    doc.manualNumber = KeziSzamlaSzam->text().trimmed();
    doc.proposedSerialYear = Proposal.serialYear;
    doc.currencyCode = CurrencyCode;
    doc.baseCurrency = m_baseCurrency;
    doc.baseCurrencyName = Session().BaseCurrencyName;
    doc.documentRate = DocumentRate;
    doc.vatRate = VatRate;
    doc.domesticCustomer = m_domesticCustomer;
    {
        // The settings of the save and of the number in one statement.
        const CompanySettingsSnapshot settings(InvoiceSaveSettings::Keys());
        doc.numberParts = InvoiceNumberParts::Read(!m_baseCurrency);
        doc.settings = InvoiceSaveSettings::Read();
    }
    doc.decimals = InvoiceDecimals::FromSession();
    doc.settings.negativeStockAllowed = NegativeStockAllowed;
    doc.sourceUpdates = SourceUpdates;
    if (SourceLocks)
        doc.lockSources.append([locks = SourceLocks](DbConnection&) { return locks(); });
    doc.feeComponents = FeeComponentsOfLines(*memKTOsszetevok, doc.lines);
    if (QPointer<TfrmHiperlink> links = LinksPanel)
        doc.queueLinks = [links](DbBatch& batch, const QString& number) {
            if (!links)
                return;
            links->OwnerId = number;
            links->QueueSaveLinks(batch);
        };
    if (Kind.FromDeliveryNotes && m_deliveryNotes)
        m_deliveryNotes->AttachToSave(*this, doc);
    if (Kind.FromReceipts && m_receipts)
        m_receipts->AttachToSave(*this, doc);
    if (DeliveryNoteIssued() && !IsBatchMode()) {
        *m_noteWithInvoice = DeliveryNoteWithInvoiceResult();
        AttachDeliveryNoteWithInvoice(doc, ConfirmForm->GetDeliveryAddressCode(),
                                      DeliveryNoteWithInvoiceSettings::Read(), m_noteWithInvoice);
    }
    return doc;
}

// The comments, the line being edited and the totals go into the header, as the save and the preview
// read it: the focused field's leave handler runs first, an untouched empty line is dropped. False
// when the line being edited was refused.
bool TSzamlaKeszitesForm::takeDocumentIntoHeader() {
    storeDocumentTexts();
    if (!LeaveFocusedNumberEntry(this))
        return false;
    OKBtn->setFocus();
    if (Tetelek->isEditing()) {
        if (IsCurrentItemLineEmpty())
            Tetelek->cancel();
        else if (!Tetelek->post())
            return false;
    }
    SumItemTotals(true);
    writeHeaderField("NETTO", Totals.TotalNet);
    writeHeaderField("AFA", Totals.TotalVat);
    writeHeaderField("BRUTTO", Totals.TotalGross);
    writeHeaderField("FIZETESIMODSZOVEG", FizmodCombo->currentText().left(15));
    return true;
}

void TSzamlaKeszitesForm::OKBtnClick() {
    // A lost connection anywhere on the way goes through the program's network-failure handling; the
    // document stays on the screen and can be saved again.
    SaveKeepingTheDocument(*this, [this] { saveClicked(); });
}

void TSzamlaKeszitesForm::saveClicked() {
    if (Saving)
        return;
    m_itemRefused = false;
    m_stockRefused = false;
    Saving = true;
    struct EndOfSave {
        TSzamlaKeszitesForm* form;
        ~EndOfSave() {
            form->Saving = false;
            form->setEnabled(true);
            form->ConfirmForm->Editor = nullptr;
            if (form->ConfirmForm->ProgressMode()) {
                form->ConfirmForm->SetProgressMode(false);
                form->ConfirmForm->hide();
            }
        }
    } end{this};

    if (!takeDocumentIntoHeader())
        return;
    // A figure or date beyond the document's limits (a gross above the limit among them) is refused
    // before anything is computed from it.
    if (const std::optional<MessageText> refused = InvoiceDocumentRefusal(document())) {
        ShowWarning(*refused);
        return;
    }
    FillAmountInWords();

    // The checks, then the confirmation; nothing is written before it.
    InvoiceDocument doc = document();
    if (const std::optional<EInvoiceSaveRefused> refused = OutgoingInvoiceSave::CheckBeforeSave(doc);
        refused && (refused->reason() == EInvoiceSaveRefused::AdvanceTotalZero ||
                    refused->reason() == EInvoiceSaveRefused::CustomerDeleted)) {
        ShowWarning(refused->messageText());
        return;
    }
    HeaderCheckInput input;
    input.kind = Kind;
    input.customerText = VevoCombo->text();
    input.manualNumber = KeziSzamlaSzam->text();
    if (const std::optional<HeaderCheckFailure> failure = FirstFailingHeaderCheck(input)) {
        ShowWarning(failure->message);
        if (auto* focus = findChild<QWidget*>(failure->focus))
            focus->setFocus();
        return;
    }
    if (!InvoiceFromList::PaymentModeChangeAgreed(*this))
        return;
    if (!ValidateItemsForSave() || !CheckItemWarehousesUsable())
        return;
    if (const std::optional<EInvoiceSaveRefused> refused = OutgoingInvoiceSave::CheckBeforeSave(doc)) {
        ShowWarning(refused->messageText());
        return;
    }
    if (IsBatchMode()) {
        // One invoice per customer, through the batch confirmation.
        BatchInvoiceRun::Run(*this);
        return;
    }
    ConfirmForm->Editor = this;
    ConfirmForm->DeliveryAddressSwitch = DeliveryNoteIssued() && !IsBatchMode();
    if (!Fejlec->isEditing())
        Fejlec->edit();
    if (ConfirmForm->Run() != mrOk || !ValidateItemsForSave()) {
        m_stockRefused = true;
        setEnabled(true);
        return;
    }
    LastSaveError = QStringLiteral("!");
    ResolveAddressPlaceholders();
    if (FlagTextToBool(registry(QStringLiteral("SzámlaMegerősítőLátható"), QStringLiteral("0")))) {
        ConfirmForm->SetProgressMode(true);
        ConfirmForm->show();
        raise();
    }
    // The header as it is stored.
    if (!Fejlec->fieldByName(QStringLiteral("EGYEDICIM")).asString().endsWith(QStringLiteral("\r\n")))
        writeHeaderField("EGYEDICIM", Fejlec->fieldByName(QStringLiteral("EGYEDICIM")).asString() +
                                          QStringLiteral("\r\n"));
    if (Fejlec->isEditing())
        Fejlec->post();
    doc = document();
    // The stored count of printed copies starts at 0: the print after the commit adds the copies
    // that went out, so an invoice whose print found no printer is not taken for printed.
    doc.header.insert(QStringLiteral("PELDANYSZAM"), 0);
    if (IsOrdinaryOutgoingInvoice() && !IsBatchMode())
        doc.header.insert(QStringLiteral("ENGEDMENYSZAZALEK"),
                          100 - doc.value("ENGEDMENYSZAZALEK").toDouble());
    InvoiceSaveResult saved;
    try {
        OutgoingInvoiceSave::PrepareHeaderTotals(doc);
        if (IsIncomingInvoice() && cbKivetelez->isChecked()) {
            // The repricing question is asked before the transaction opens.
            ResetApplyToAllChoice();
            for (const InvoiceLine& l : doc.lines)
                if (l.Arukod > 0 && ConfirmPricesFromMargin(MarginPriceSource::IncomingInvoice, l.Arukod,
                                                            l.AruMegnevezes, l.EgysegAr * DocumentRate))
                    doc.repricing.append({l.Arukod, l.EgysegAr * DocumentRate});
        }
        saved = IsIncomingInvoice() ? IncomingInvoiceSave::Save(doc) : OutgoingInvoiceSave::Save(doc);
    } catch (const std::exception& e) {
        RestoreHeaderTexts();
        saveFailed(e);
        return;
    }
    finishSave(saved);
}

// The customer's CRM record shows the date of its newest valid invoice. The invoice is stored by
// now: a failure here is logged and shown, and the invoice stands.
static void recordLastPurchase(int customer) {
    try {
        UpdateCrmCustomerLastPurchase(customer);
    } catch (const std::exception& e) {
        ShowError(UserMessage(e));
    }
}

bool TSzamlaKeszitesForm::saveFailed(const std::exception& error) {
    const ECorvantis* known = dynamic_cast<const ECorvantis*>(&error);
    LastSaveError = known ? known->message() : QString::fromLocal8Bit(error.what());
    setEnabled(true);
    // A lost connection goes through the program's network-failure handling; the document stays.
    if (HandleLostConnection(error))
        return true;
    if (const std::optional<MessageText> message = InvoiceSaveFailureMessage(error)) {
        ShowWarning(*message);
        return true;
    }
    // Anything else goes to the exception log and is shown; the editor keeps the document.
    if (HasDataModule())
        DataModule().WriteExceptionLog(error);
    ShowError(known ? known->messageText() : MessageText(LastSaveError));
    return false;
}

void TSzamlaKeszitesForm::finishSave(const InvoiceSaveResult& saved) {
    SavedNumber = saved.number;
    LastSaveError.clear();
    writeHeaderField("SZAMLASZAM", saved.number);
    writeHeaderField("SZAMLASORSZAM", saved.serial);
    for (int i = 0; i < saved.lineRows.size() && i < Tetelek->recordCount(); ++i) {
        Loading = true;
        Tetelek->setRecNo(i + 1);
        Tetelek->edit();
        Tetelek->fieldByName(QStringLiteral("KSORSZAM")).setValue(saved.lineRows[i]);
        Tetelek->post();
        Loading = false;
    }
    if (saved.numberChanged && (IsOrdinaryOutgoingInvoice() || IsAdvanceInvoice()) && !IsBatchMode()) {
        const InvoiceNumberParts parts = InvoiceNumberParts::Read(!m_baseCurrency);
        ShowInformation(
            Msg::MSG_SZAMLA_UJ_SORSZAM.arg(parts.prefix + Proposal.serialYear + parts.suffix, saved.number));
    }
    Notifications().publish(note::DocumentSaved{QStringLiteral("S"), saved.number});
    if (!IsIncomingInvoice())
        recordLastPurchase(Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger());
    if (m_noteWithInvoice->dropped)
        ShowWarning(Msg::MSG_SZAMLASZALLITO_NULLA_SOR);
    // The XML export comes first; when it fails, the output of this save ends there.
    const bool exported = !ConfirmForm->CheckBox4->isChecked() || IsBatchMode() || IsManualInvoice() ||
                          IsIncomingInvoice() || exportInvoiceXml(saved.number);
    // The print after the commit: the copies to the printer (the print module counts them in the
    // invoice's row), then the PDF copy. A failed print keeps the saved invoice.
    try {
        if (exported && ConfirmForm->CheckBox1->isChecked() && !printInvoice(PrintOutput::Printer))
            ShowWarning(Msg::MSG_NINCS_NYOMTATO);
        if (exported && ConfirmForm->CheckBox3->isChecked() && !IsBatchMode())
            printInvoice(PrintOutput::Pdf);
        // The delivery note issued with the invoice; the print module shows its own messages.
        if (exported && m_noteWithInvoice->serial > 0 && ConfirmForm->CheckBox2->isChecked() &&
            ConfirmForm->EditSzallevPeldszam->text().trimmed() != QLatin1String("0"))
            PrintDeliveryNoteOfInvoice(m_noteWithInvoice->serial, ConfirmForm->EditSzallevPeldszam->text());
    } catch (const std::exception& e) {
        ShowError(UserMessage(e));
    }
    RestoreHeaderTexts();
    if (Kind.FromCrmInquiry || Kind.FromDeliveryNotes || Kind.FromInvoiceList || Kind.FromOrders ||
        Kind.FromReceipts) {
        // The save is over: the close question lets the window go.
        Saving = false;
        close();
        return;
    }
    ResetForNewInvoice();
    VevoCombo->setFocus();
}

// ---------------------------------------------------------------------------------------------------
// Printing

DataSet& TSzamlaKeszitesForm::items(bool printImage) {
    return printImage ? static_cast<DataSet&>(*NyomtKepTetelek) : static_cast<DataSet&>(*Tetelek);
}

int TSzamlaKeszitesForm::invoiceLanguage() const {
    return Fejlec->isActive() ? Fejlec->fieldByName(QStringLiteral("NYELV")).asInteger() : 0;
}

QString TSzamlaKeszitesForm::supplierInvoiceNumber() const {
    return IsIncomingInvoice() ? KeziSzamlaSzam->text().trimmed() : QString();
}

QString TSzamlaKeszitesForm::copiesText() const {
    return ConfirmForm->EditPeldszam->text();
}

InvoicePrintDecimals TSzamlaKeszitesForm::decimals() const {
    return SessionPrintDecimals();
}

void TSzamlaKeszitesForm::BuildPrintItems() {
    PrintItemNaming naming;
    naming.multiLanguageNames = m_foreignNames;
    naming.hungarianResidence =
        ReadCompanySettingBool(QStringLiteral("Magyar illetoseg"), QStringLiteral("1"));
    naming.documentLanguage = invoiceLanguage();
    const int currency = CurrencyCode > 0 ? CurrencyCode : Session().BaseCurrencyCode;
    cv::BuildPrintItems(*Tetelek, *NyomtKepTetelek, currency, naming);
}

bool TSzamlaKeszitesForm::printInvoice(PrintOutput output, const QString& file) {
    if (InvoicePrintRunning())
        return true;
    BuildPrintItems();
    if (Fejlec->isEditing())
        Fejlec->post();
    EditorPrintRequest request;
    request.source = this;
    request.incoming = IsIncomingInvoice();
    request.stockIssue = cbKivetelez->isChecked();
    request.corrective = Kind.Corrective;
    request.output = output == PrintOutput::Printer      ? EditorPrintRequest::Output::Printer
                     : output == PrintOutput::Pdf        ? EditorPrintRequest::Output::Pdf
                     : output == PrintOutput::Electronic ? EditorPrintRequest::Output::Electronic
                                                         : EditorPrintRequest::Output::Preview;
    request.electronicFile = file;
    request.schemeName = ConfirmForm->ChosenPrinterScheme();
    return PrintEditedInvoice(request);
}

bool TSzamlaKeszitesForm::exportInvoiceXml(const QString& number) {
    Txmlform& xml = Txmlform::Instance();
    xml.PrintElectronicCopy = [this](const QString& pdf) { printInvoice(PrintOutput::Electronic, pdf); };
    try {
        xml.ExportInvoice(number);
        xml.PrintElectronicCopy = nullptr;
        return true;
    } catch (const std::exception& e) {
        xml.PrintElectronicCopy = nullptr;
        if (HasDataModule())
            DataModule().WriteExceptionLog(e);
        ShowError(UserMessage(e));
        return false;
    }
}

void TSzamlaKeszitesForm::NyomtKepActionExecute() {
    if (InvoicePrintRunning() || !Fejlec->isActive() || !Tetelek->isActive())
        return;
    if (!takeDocumentIntoHeader())
        return;
    // From the confirmation the words stay as the user left them there.
    if (!ConfirmForm->Editor)
        FillAmountInWords();
    ResolveAddressPlaceholders();
    const double discount = Totals.HeaderDiscountPercent;
    writeHeaderField("ENGEDMENYSZAZALEK", 100 - discount);
    // The header keeps the discount and the texts as the editor shows them once the preview is over.
    struct Restore {
        TSzamlaKeszitesForm* form;
        double discount;
        ~Restore() {
            form->RestoreHeaderTexts();
            form->writeHeaderField("ENGEDMENYSZAZALEK", discount);
            if (!form->Fejlec->isEditing())
                form->Fejlec->edit();
        }
    } restore{this, discount};
    if (Fejlec->isEditing())
        Fejlec->post();
    if (Tetelek->isEmpty()) {
        ShowWarning(Msg::MSG_NINCS_TETEL);
        return;
    }
    try {
        if (!printInvoice(PrintOutput::Preview))
            ShowWarning(Msg::MSG_NINCS_NYOMTATO);
    } catch (const std::exception& e) {
        ShowError(UserMessage(e));
    }
}

} // namespace cv
