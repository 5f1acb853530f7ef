// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/contracts/TCRM_Szerzodesrogzites.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentEditorActions.h"
#include "common/DocumentEditorParts.h"
#include "common/ListWindowHelpers.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/TRichEditPanel.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "crm/contracts/CrmPrintTemplateStore.h"
#include "crm/contracts/TfrmSzerzNyomt.h"
#include "crm/contracts/TfrmSzerzodesConfirm.h"
#include "crm/shared/CrmLinkList.h"
#include "customers/CustomerTargets.h"
#include "invoicing/dialogs/TSzamlaKeszitesTetelMegjegyzesForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesVevocimForm.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

namespace {

const QString kLayoutKey = QStringLiteral("Szerződésrögzítés");

DbConnection& company() {
    return DataModule().CompanyConnection();
}

constexpr FieldType S = FieldType::String, I = FieldType::Integer, F = FieldType::Float;

// The list starts with the texts of ContractSave because the window and m_save share one text
// store, m_texts. A text used by either of them has to be declared here under its key.
QList<CrmFormText> editorTexts() {
    QList<CrmFormText> texts = ContractSave::FormTexts();
    texts << CrmFormText{"msgSzerzRogz", "Szerződés rögzítése"}
          << CrmFormText{"msgSzerzMod", "Szerződés módosítása"} << CrmFormText{"msgUj", "Új szerződés"}
          << CrmFormText{"msgModositas", "Szerződés módosítása"}
          << CrmFormText{"msgFelsoSzoveg", "A szerződés szövege a tételek előtt"}
          << CrmFormText{"msgAlsoSzoveg", "A szerződés szövege a tételek után"}
          << CrmFormText{"msgHiperLinkHianyzik", "A hiperlink nem nyitható meg, mert a fájlt törölték!"}
          << CrmFormText{"msgUgyfelhezBeallitottHasznArNemErv",
                         "A megadott használandó ár rögzítése: az ügyfélhez beállított prioritásokat nem "
                         "érvényesíti a rendszer"}
          << CrmFormText{"msgUgyfelhezBeallitottHasznArErv",
                         "Az ügyfélhez beállított használandó ár prioritásokat érvényesíti a rendszer"}
          << CrmFormText{"msgNincsTermek", "Nincs ilyen termékkód!"};
    return texts;
}

// Puts `widget` into the box layout that holds `anchor`, right after it.
// The stored address text: the customer's name line, then the address's postcode, city and street.
QString addressText(const QString& name, const QString& postcode, const QString& city,
                    const QString& street) {
    // Blank parts are left out, so no stray commas appear. Postcode "1011", city " Budapest " and
    // an empty street under the name "Kft" give "Kft\r\n1011, Budapest". The CR LF after the name
    // is written even when no part follows; other methods split the text at that place to separate
    // name and address.
    QStringList parts;
    for (const QString& p : {postcode, city, street})
        if (!p.trimmed().isEmpty())
            parts << p.trimmed();
    return name + QStringLiteral("\r\n") + parts.join(QStringLiteral(", "));
}

} // namespace

// One window is built on first use and kept for the rest of the program, without a parent. Fields
// therefore survive from one run to the next, and it is the show event that reloads the contract
// and clears m_saved.
TCRM_Szerzodesrogzites& ContractEditorWindow() {
    static TCRM_Szerzodesrogzites* editor = nullptr;
    if (!editor)
        editor = new TCRM_Szerzodesrogzites(nullptr);
    return *editor;
}

TCRM_Szerzodesrogzites::TCRM_Szerzodesrogzites(QWidget* parent)
    : QDialog(parent)
    , ChooseFile(ChooseLinkFile)
    , m_texts(this, editorTexts())
    , m_save(m_texts) {
    setObjectName(QStringLiteral("CRM_Szerzodesrogzites"));
    setWindowTitle(QStringLiteral("Szerződés"));
    DSTetelek =
        NewMemDataSetWithSource(Tetelek, QStringLiteral("Tetelek"), QStringLiteral("DSTetelek"), this);
    // These are the columns the item list displays. Remarks, tariff number and product id are not
    // among them; the code reads those from m_contract.items at the same row, so the two must stay
    // in the same order.
    AddHeaderFields(*Tetelek, {{"TETELSORSZAM", I, 0},
                               {"TERMEKKOD", S, 20},
                               {"ARUMEGNEVEZES", S, 140},
                               {"MENNYISEG", F, 0},
                               {"MEE", S, 5},
                               {"EGYSEGAR", F, 0},
                               {"NETTO", F, 0},
                               {"ENGEDMENYSZAZALEK", F, 0},
                               {"KEDVEZMENYESNETTO", F, 0}});

    auto label = [this](const char* name, const QString& text) {
        return NewCaptionLabel(QLatin1String(name), text, this);
    };
    auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    AzonositoLabel = new QLabel(this);
    AzonositoLabel->setObjectName(QStringLiteral("AzonositoLabel"));
    // The contract's number in large green type at the right of the head strip.
    QFont big = AzonositoLabel->font();
    big.setPixelSize(24);
    big.setBold(true);
    AzonositoLabel->setFont(big);
    AzonositoLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette green = AzonositoLabel->palette();
    green.setColor(QPalette::WindowText, QColor(0, 128, 0));
    AzonositoLabel->setPalette(green);
    ModeLabel = new QLabel(this);
    ModeLabel->setObjectName(QStringLiteral("ModeLabel"));
    NewCustomerField(this, lblVevo, VevoCombo, VevoComboButton);
    lblVevo->setText(QStringLiteral("Ügy&fél:"));
    lblVevo->setBuddy(VevoComboButton);
    VevoBtn = NewToolButton(QStringLiteral("VevoBtn"), QStringLiteral("Címek"), this);
    VevoBtn->setToolTip(QStringLiteral("Ügyfél adatai"));
    VevoBtn->setEnabled(false);
    lblCim = label("lblCim", QStringLiteral("Ügyfélcím:"));
    CimCombo = combo("CimCombo");
    CimCombo->setMinimumWidth(320);
    lblTipus = label("lblTipus", QStringLiteral("Csoport:"));
    TipusCombo = combo("TipusCombo");
    lblKelt = label("lblKelt", QStringLiteral("Kelt:"));
    KeltDt = NewCalendarDateEdit(QStringLiteral("KeltDt"), this);
    lblLejarat = label("lblLejarat", QStringLiteral("Lejárat:"));
    LejaratDt = NewCalendarDateEdit(QStringLiteral("LejaratDt"), this);
    lblSablon = label("lblSablon", QStringLiteral("Sabl&on:"));
    cbxNyomtatasiSablon = combo("cbxNyomtatasiSablon");
    lblSablon->setBuddy(cbxNyomtatasiSablon);
    lblHasznalandoAr = label("lblHasznalandoAr", QStringLiteral("Használandó ár:"));
    HasznalandoArCombo = combo("HasznalandoArCombo");
    // The price levels come after the window is made: the box grows to the longest of them.
    HasznalandoArCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // A field with its button beside it, and an action of the whole window with its shortcut.
    const auto withButton = [this](const char* name, QWidget* field, QToolButton*& button,
                                   const char* buttonName, const QString& text) {
        auto* panel = new QWidget(this);
        panel->setObjectName(QLatin1String(name));
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        button = new QToolButton(panel);
        button->setObjectName(QLatin1String(buttonName));
        button->setText(text);
        row->addWidget(field, 1);
        row->addWidget(button);
        return panel;
    };
    // The action is added to the window itself, since a QAction that belongs to no widget never
    // reacts to its shortcut. The shortcut then works from whichever control of the window has the
    // focus.
    const auto windowAction = [this](const char* name, const QString& text, const QKeySequence& key) {
        auto* action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        return action;
    };
    // The price level with its switch: held down, the chosen level stays whatever the customer's.
    QWidget* level = withButton("pnlHasznalandoAr", HasznalandoArCombo, HasznalandoArButton,
                                "HasznalandoArButton", QStringLiteral("Rögzít"));
    DeclareTextKind(HasznalandoArButton, TextKind::Caption);
    HasznalandoArButton->setCheckable(true);
    ActHasznalandoArButton =
        windowAction("ActHasznalandoArButton", QString(), QKeySequence(Qt::CTRL | Qt::Key_H));
    // The shortcut only toggles the button; the work hangs on the button's toggled signal, so
    // mouse and keyboard take the same path.
    connect(ActHasznalandoArButton, &QAction::triggered, HasznalandoArButton, &QToolButton::toggle);
    // The state is written to the settings at every toggle and read back by loadTexts, so the hold
    // outlives the window and the program run.
    connect(HasznalandoArButton, &QToolButton::toggled, this, [this](bool down) {
        showPriceLevelHold();
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("HasználandóÁrGomb"),
                            BoolToFlagText(down));
    });
    NewProductField(this);
    // The name field stands for the product's name label of the line panel.
    TermekLabel->hide();
    lblTermek = label("lblTermek", QStringLiteral("Ter&mék:"));
    TermekCombo = new QLineEdit(this);
    TermekCombo->setObjectName(QStringLiteral("TermekCombo"));
    TermekCombo->setMaxLength(140);
    TermekCombo->setMinimumWidth(180);
    // The name can be typed over only once a product is chosen; setEntryProduct lifts and restores
    // the lock.
    TermekCombo->setReadOnly(true);
    lblTermek->setBuddy(TermekCombo);
    lblMee = label("lblMee", QStringLiteral("Mee:"));
    MeeEdit = new QLineEdit(this);
    MeeEdit->setObjectName(QStringLiteral("MeeEdit"));
    MeeEdit->setMaxLength(5);
    MeeEdit->setMaximumWidth(60);
    lblVtsz = label("lblVtsz", QStringLiteral("VTSZ:"));
    // Its caption is the company's name of the tariff number.
    DeclareTextKind(lblVtsz, TextKind::None);
    VtszEdit = new QLineEdit(this);
    VtszEdit->setObjectName(QStringLiteral("VtszEdit"));
    VtszEdit->setMaxLength(15);
    VtszEdit->setMaximumWidth(120);
    lblNetto = label("lblNetto", QStringLiteral("&Nettó:"));
    NettoEdit = new AmountEdit(QStringLiteral("NettoEdit"), this);
    lblNetto->setBuddy(NettoEdit);
    lblMennyiseg = label("lblMennyiseg", QStringLiteral("Mennyiség:"));
    MennyisegEdit = new AmountEdit(QStringLiteral("MennyisegEdit"), this);
    lblEgysegar = label("lblEgysegar", QStringLiteral("Egységár:"));
    EgysegarEdit = new AmountEdit(QStringLiteral("EgysegarEdit"), this);
    lblEngedmeny = label("lblEngedmeny", QStringLiteral("Engedmény (%):"));
    EngedmenyEdit = new AmountEdit(QStringLiteral("EngedmenyEdit"), this);
    lblMegjegyzes = label("lblMegjegyzes", QStringLiteral("Megjegyzés:"));
    MegjegyzesEdit = new QLineEdit(this);
    MegjegyzesEdit->setObjectName(QStringLiteral("MegjegyzesEdit"));
    MegjegyzesEdit->setMaxLength(100);
    // The event filter needs this to catch key presses while a long remark is held, as the field
    // can show only its first line.
    MegjegyzesEdit->installEventFilter(this);
    // Delete and Backspace leave a date as it is.
    KeltDt->installEventFilter(this);
    LejaratDt->installEventFilter(this);
    // The remark field with the button of the multi-line remark beside it.
    QWidget* remark = withButton("pnlMegjegyzes", MegjegyzesEdit, MegjegyzesButton, "MegjegyzesButton",
                                 QStringLiteral("..."));
    actHosszuMegj = windowAction("actHosszuMegj", QStringLiteral("Több soros megjegyzés megadása"),
                                 QKeySequence(Qt::CTRL | Qt::Key_M));
    DeclareTextKind(actHosszuMegj, TextKind::Caption);
    MegjegyzesButton->setToolTip(actHosszuMegj->text());
    // Shortcut and button both open the remark window. The connection goes through a lambda so
    // that the signal's checked argument is dropped.
    connect(actHosszuMegj, &QAction::triggered, this, [this] { EditLongRemark(); });
    connect(MegjegyzesButton, &QToolButton::clicked, this, [this] { EditLongRemark(); });
    NewLineList(this, DSTetelek);
    SetTotalsVisible(false, false);
    BeszurBtn = NewCaptionButton(QStringLiteral("BeszurBtn"), QStringLiteral("Besz&úr"), this);
    BeszurBtn->setAutoDefault(false);
    BeszurBtn->setToolTip(QStringLiteral("Új tétel a kijelölt tétel elé"));

    Szovegek = new TRichEditPanel(2, this);
    Szovegek->setObjectName(QStringLiteral("Szovegek"));
    // The bodies' own tool bar: the language and the base text they are filled from.
    SpecialBar = new QToolBar(this);
    SpecialBar->setObjectName(QStringLiteral("SpecialBar"));
    NYelvCombo = combo("NYelvCombo");
    NYelvCombo->setMinimumWidth(116);
    NYelvCombo->setToolTip(QStringLiteral("A szerződés szövegének nyelve"));
    AlapSzovegCombo = combo("AlapSzovegCombo");
    AlapSzovegCombo->setMinimumWidth(172);
    AlapSzovegCombo->setToolTip(QStringLiteral("A szerződés alapszövege"));
    SpecialBar->addWidget(NYelvCombo);
    SpecialBar->addWidget(AlapSzovegCombo);
    Hiperlinkek = new QListWidget(this);
    Hiperlinkek->setObjectName(QStringLiteral("Hiperlinkek"));
    Hiperlinkek->setWordWrap(true);
    btnUjHiperlink = NewCaptionButton(QStringLiteral("btnUjHiperlink"), QStringLiteral("Új"), this);
    btnModositHiperlink =
        NewCaptionButton(QStringLiteral("btnModositHiperlink"), QStringLiteral("Módosít"), this);
    btnTorolHiperlink = NewCaptionButton(QStringLiteral("btnTorolHiperlink"), QStringLiteral("Töröl"), this);
    btnMegnyitHiperlink =
        NewCaptionButton(QStringLiteral("btnMegnyitHiperlink"), QStringLiteral("Megnyit"), this);
    NyomtBtn = NewCaptionButton(QStringLiteral("NyomtBtn"), QStringLiteral("Nyomtatási előkép"), this);
    btnUjTermek = NewCaptionButton(QStringLiteral("btnUjTermek"), QStringLiteral("Új termék"), this);
    for (QPushButton* b : {NyomtBtn, btnUjTermek})
        b->setFlat(true);
    lblEszkozok = label("lblEszkozok", QStringLiteral("Eszközök:"));
    OKBtn = NewCaptionButton(QStringLiteral("OKBtn"), QStringLiteral("O&K"), this);
    CancelBtn = NewCaptionButton(QStringLiteral("CancelBtn"), QStringLiteral("Mégse"), this);
    for (QPushButton* b : {btnUjHiperlink, btnModositHiperlink, btnTorolHiperlink, btnMegnyitHiperlink,
                           NyomtBtn, btnUjTermek, OKBtn, CancelBtn}) {
        // QPushButton in a dialog is an auto-default button unless told otherwise, and Enter in a
        // field would then press one. With both flags off, Enter just finishes the field, for
        // example a product code that is then looked up.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    actNyomtatasiElokep =
        windowAction("actNyomtatasiElokep", QStringLiteral("Nyomtatási előkép"), QKeySequence(Qt::Key_F9));
    connect(actNyomtatasiElokep, &QAction::triggered, this, [this] { PrintPreview(); });
    connect(NyomtBtn, &QPushButton::clicked, this, [this] { PrintPreview(); });
    UjUgyfel = windowAction("UjUgyfel", QStringLiteral("Új ügyfél"), QKeySequence(Qt::Key_F6));
    UjAru = windowAction("UjAru", QStringLiteral("Új termék"), QKeySequence(Qt::Key_F7));
    for (QAction* a : {UjUgyfel, UjAru})
        DeclareTextKind(a, TextKind::Caption);
    connect(UjUgyfel, &QAction::triggered, this, [this] { NewCustomer(); });
    connect(UjAru, &QAction::triggered, this, [this] { NewProduct(); });
    connect(btnUjTermek, &QPushButton::clicked, UjAru, &QAction::trigger);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(ModeLabel);
    top->addStretch();
    top->addWidget(AzonositoLabel);
    layout->addLayout(top);
    auto* head = new QGridLayout;
    head->addWidget(lblVevo, 0, 0);
    auto* customer = new QHBoxLayout;
    customer->addWidget(VevoCombo, 1);
    customer->addWidget(VevoComboButton);
    customer->addWidget(VevoBtn);
    head->addLayout(customer, 0, 1, 1, 3);
    head->addWidget(lblCim, 1, 0);
    head->addWidget(CimCombo, 1, 1, 1, 3);
    head->addWidget(lblTipus, 2, 0);
    head->addWidget(TipusCombo, 2, 1);
    head->addWidget(lblSablon, 2, 2);
    head->addWidget(cbxNyomtatasiSablon, 2, 3);
    head->addWidget(lblKelt, 3, 0);
    head->addWidget(KeltDt, 3, 1);
    head->addWidget(lblLejarat, 3, 2);
    head->addWidget(LejaratDt, 3, 3);
    layout->addLayout(head);

    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    auto* itemsPage = new QWidget(Pages);
    itemsPage->setObjectName(QStringLiteral("tsTetelek"));
    auto* items = new QVBoxLayout(itemsPage);
    AddLinePanel(items, {lblTermek, TermekCombo, lblHasznalandoAr, level},
                 {lblMennyiseg, MennyisegEdit, lblMee, MeeEdit, lblEgysegar, EgysegarEdit, lblNetto,
                  NettoEdit, lblEngedmeny, EngedmenyEdit},
                 {lblVtsz, VtszEdit, lblMegjegyzes, remark}, {BeszurBtn});
    Pages->addTab(itemsPage, QStringLiteral("&Tételek"));
    auto* textsPage = new QWidget(Pages);
    textsPage->setObjectName(QStringLiteral("tsSzovegek"));
    auto* texts = new QVBoxLayout(textsPage);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->addWidget(SpecialBar);
    texts->addWidget(Szovegek, 1);
    Pages->addTab(textsPage, QStringLiteral("&Szövegek"));
    auto* linksPage = new QWidget(Pages);
    linksPage->setObjectName(QStringLiteral("tsHiperlinkek"));
    auto* links = new QVBoxLayout(linksPage);
    links->addWidget(Hiperlinkek, 1);
    auto* linkButtons = new QHBoxLayout;
    for (QPushButton* b : {btnUjHiperlink, btnModositHiperlink, btnTorolHiperlink, btnMegnyitHiperlink})
        linkButtons->addWidget(b);
    linkButtons->addStretch();
    links->addLayout(linkButtons);
    Pages->addTab(linksPage, QStringLiteral("Hiperlinkek"));
    // The pages' captions are their tabs' texts, in the window's language.
    for (QWidget* page : {itemsPage, textsPage, linksPage})
        DeclareTextKind(page, TextKind::Caption);
    // The tools panel at the right of the pages: the picture of the mode (a new contract or a
    // stored one changed), the caption and the two tools.
    pnlEszkozok = new QFrame(this);
    pnlEszkozok->setObjectName(QStringLiteral("pnlEszkozok"));
    pnlEszkozok->setAutoFillBackground(true);
    QPalette white = pnlEszkozok->palette();
    white.setColor(QPalette::Window, Qt::white);
    pnlEszkozok->setPalette(white);
    imgMod = new QLabel(pnlEszkozok);
    imgMod->setObjectName(QStringLiteral("imgMod"));
    imgMod->setFixedSize(128, 128);
    imgMod->setAlignment(Qt::AlignCenter);
    auto* tools = new QVBoxLayout(pnlEszkozok);
    tools->addWidget(imgMod, 0, Qt::AlignHCenter);
    tools->addWidget(lblEszkozok);
    tools->addWidget(btnUjTermek);
    tools->addWidget(NyomtBtn);
    tools->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(Pages, 1);
    body->addWidget(pnlEszkozok);
    layout->addLayout(body, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    connect(VevoComboButton, &QToolButton::clicked, this, [this] {
        TCegesDM& dm = TCegesDM::Instance();
        // The customer list differs for a stored contract, or when the customer may not be chosen,
        // from the one used for a new contract. BrowseCustomer's result of 0 counts as nothing
        // chosen and leaves the contract as it is.
        SqlDataSet& list = !CustomerSelectable || m_contract.modifyMode ? dm.TallozTUgyfel : dm.TallozUgyfel;
        if (const int chosen = BrowseCustomer(list, false))
            SetCustomer(chosen);
    });
    // QComboBox::activated comes only from a choice by the user, not from setCurrentIndex. The
    // code that fills and positions these boxes can thus run without triggering the handlers
    // connected here and below.
    connect(CimCombo, &QComboBox::activated, this, [this] {
        // The row's data is the whole address block including the name line, while the visible
        // text leaves the name out. The header has to get the data, not the text.
        m_contract.header.egyedicim = CimCombo->currentData().toString();
        m_contract.header.egyedicimNull = false;
    });
    connect(TipusCombo, &QComboBox::activated, this,
            [this] { SetContractType(TipusCombo->currentData().toInt()); });
    connect(cbxNyomtatasiSablon, &QComboBox::activated, this,
            [this] { SetTemplate(cbxNyomtatasiSablon->currentData().toInt()); });
    connect(HasznalandoArCombo, &QComboBox::activated, this, [this](int index) { ApplyPriceLevel(index); });
    connect(TermekComboButton, &QToolButton::clicked, this, [this] {
        TCegesDM& dm = TCegesDM::Instance();
        dm.SetProductServiceBrowseSql(false);
        if (BrowseProduct(dm.TallozAruSzolg, false))
            productChosen(dm.TallozAruSzolg.fieldValue(QStringLiteral("KOD")).toInt());
    });
    // The signal comes both on Enter and when the field loses the focus, so a typed code is
    // resolved before the user gets to the next field.
    connect(TermekkodEdit, &QLineEdit::editingFinished, this, [this] { lookUpProductCode(); });
    connect(NewBtn, &QPushButton::clicked, this, [this] { AddItem(); });
    connect(ModBtn, &QPushButton::clicked, this, [this] { ModifyItem(); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { DeleteItem(); });
    // Moving in the list copies the item of that row into the entry fields, ready to be changed or
    // used as a pattern. The fields are filled from m_contract.items, not from the data set,
    // because the data set lacks the tariff number and the remarks.
    connect(Tetelek, &DataSet::afterScroll, this, [this] {
        const int row = Tetelek->recNo() - 1;
        // recNo counts from 1, the item list from 0. While the data set is being rebuilt its rows
        // do not yet match a position the user chose, so m_loading silences the handler; an empty
        // list gives a row outside the range and is ignored too.
        if (m_loading || row < 0 || row >= m_contract.items.size())
            return;
        const ContractItem& i = m_contract.items.at(row);
        // This also takes away the red of the code field. Setting the name afterwards does not
        // bring it back, since textEdited is sent for typing only and not for setText.
        setEntryProduct(i.arukod);
        TermekkodEdit->setText(i.termekkod);
        TermekCombo->setText(i.arumegnevezes);
        MeeEdit->setText(i.mee);
        VtszEdit->setText(i.vtsz);
        MennyisegEdit->setValue(i.mennyiseg);
        EgysegarEdit->setValue(i.egysegar);
        NettoEdit->setValue(i.netto);
        EngedmenyEdit->setValue(i.engedmenyszazalek);
        MegjegyzesEdit->setText(i.megjegyzes);
        m_longRemark = i.hosszumegjegyzes;
    });
    // The link helper gets m_contract.links itself, and a pointer to ChooseFile. LoadContract
    // assigns a new value to m_contract instead of replacing the object, so both stay valid for
    // the life of the window.
    ConnectCrmLinks(
        this, {Hiperlinkek, btnUjHiperlink, btnModositHiperlink, btnTorolHiperlink, btnMegnyitHiperlink},
        m_contract.links, &ChooseFile, [this] { return m_texts.message("msgHiperLinkHianyzik"); });
    connect(VevoBtn, &QToolButton::clicked, this, [this] { CustomerDetails(); });
    // A name typed over the product's shows its code red: the item is no longer named as its product.
    connect(TermekCombo, &QLineEdit::textEdited, this,
            [this] { TermekkodEdit->setStyleSheet(QStringLiteral("color: red;")); });
    // Leaving the quantity or the unit price recomputes the net value; the net field works the
    // other way round and gives the unit price.
    connect(MennyisegEdit, &AmountEdit::left, this, [this] { showNetOfEntry(); });
    connect(EgysegarEdit, &AmountEdit::left, this, [this] { showNetOfEntry(); });
    // A net value typed gives the unit price of the quantity.
    connect(NettoEdit, &AmountEdit::entered, this, [this] { m_netOnEnter = NettoEdit->value(); });
    connect(NettoEdit, &AmountEdit::left, this, [this] {
        if (NettoEdit->value() != m_netOnEnter)
            EgysegarEdit->setValue(CalcUnitPrice(NettoEdit->value(), MennyisegEdit->value()));
    });
    connect(BeszurBtn, &QPushButton::clicked, this, [this] { InsertItem(); });
    connect(NYelvCombo, &QComboBox::activated, this, [this](int index) { ChooseLanguage(index); });
    connect(AlapSzovegCombo, &QComboBox::activated, this,
            [this] { ChooseBaseText(AlapSzovegCombo->currentData().toInt()); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
    // Opened wide enough that the items page shows its captions whole beside the tools panel in
    // every language.
    setMinimumSize(780, 500);
    resize(1040, 680);
}

TCRM_Szerzodesrogzites::~TCRM_Szerzodesrogzites() = default;

// The window loads ContractCode when it is shown, so the caller has to set the code and the other
// public fields before this call. After it, ContractCode holds the saved contract's code, or the
// two "elsewhere" flags tell why the window closed.
int TCRM_Szerzodesrogzites::Run() {
    return modalRunner().runModal(*this);
}

// Loads the texts itself, so a caller can ask for the caption before the window has ever been
// shown.
QString TCRM_Szerzodesrogzites::DefaultCaption(bool modify) {
    m_texts.Load();
    return m_texts.text(modify ? "msgSzerzMod" : "msgSzerzRogz");
}

// Runs at each showing, so a change of language, company setting or user right since the last time
// is picked up.
void TCRM_Szerzodesrogzites::loadTexts() {
    TranslateComponent(this);
    m_texts.Load();
    {
        // Restoring the stored state must not count as a toggle, which would write the setting
        // straight back. As the blocked signal also skips the tooltip, showPriceLevelHold is
        // called by hand after this block.
        const QSignalBlocker quiet(HasznalandoArButton);
        HasznalandoArButton->setChecked(FlagTextToBool(ReadRegistryString(
            QStringLiteral("Beállítások"), QStringLiteral("HasználandóÁrGomb"), QStringLiteral("0"))));
    }
    showPriceLevelHold();
    Szovegek->SetEditorCaption(0, m_texts.text("msgFelsoSzoveg"));
    Szovegek->SetEditorCaption(1, m_texts.text("msgAlsoSzoveg"));
    TetelekGrid->setColumns({{QStringLiteral("TETELSORSZAM"), 6, Msg::rvSorszam.text(), true},
                             {QStringLiteral("ARUMEGNEVEZES"), 30, Msg::rvMegnevezes.text(), true},
                             {QStringLiteral("MENNYISEG"), 10, Msg::rvMennyiseg.text(), true},
                             {QStringLiteral("MEE"), 8, Msg::rvMee.text(), true},
                             {QStringLiteral("EGYSEGAR"), 12, Msg::rvEgysegAr.text(), true},
                             {QStringLiteral("NETTO"), 13, Msg::rvNetto.text(), true}});
    // The caption comes from the company's setting, with a default text when none is stored. The
    // label was declared with no text kind so that translation leaves it alone.
    lblVtsz->setText(ReadCompanySetting(QStringLiteral("VTSZ fejlec"), Msg::rsVTSZ_SZJ.text()) +
                     QLatin1Char(':'));
    // A new customer or product only with its right, and the product only where its editor is.
    UjUgyfel->setEnabled(ListHasRight(QStringLiteral("UGYFEL_FELVITEL")));
    UjAru->setEnabled(NewProductAvailable() && ListHasRight(QStringLiteral("ARU_FELVITEL")));
    btnUjTermek->setEnabled(UjAru->isEnabled());
}

// The order matters: texts and columns first, then the contract, then the stored layout, which
// needs the grid's columns in place to apply to them.
void TCRM_Szerzodesrogzites::showEvent(QShowEvent* event) {
    loadTexts();
    // While the window is closing, m_closing keeps a further show event from loading the contract
    // again over the one just handled.
    if (!m_closing)
        LoadContract(ContractCode);
    AblakParamRoutines().ApplyLayout(kLayoutKey, this, TetelekGrid);
    QDialog::showEvent(event);
    // The focus goes to the first thing left to do: picking the customer, or entering a product
    // when the customer is fixed.
    if (VevoCombo->isEnabled() && CustomerSelectable)
        VevoComboButton->setFocus();
    else
        TermekkodEdit->setFocus();
}

// Refills the boxes from the database at each load. m_languages and m_levels are kept in the same
// order as their boxes' rows, and other methods use a box's index directly as an index into these
// lists. Sorting a box or adding an empty row to it would break that.
void TCRM_Szerzodesrogzites::fillChoices() {
    // A column name cannot be a bound parameter, so it is put into the statement's text. A type
    // with no name in the current language shows its base name, by the nullif and coalesce pair.
    const QString name = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES")).toLower();
    TipusCombo->clear();
    // The empty first row carries 0, the code for "none chosen". It is also the row on which code
    // that finds no match lands, through qMax(0, -1) = 0.
    TipusCombo->addItem(QString(), 0);
    for (QSqlQuery q = company().exec(
             QStringLiteral(
                 "SELECT kod, coalesce(nullif(%1, ''), megnevezes) FROM crm_szerzodestipus ORDER BY 2")
                 .arg(name));
         q.next();)
        TipusCombo->addItem(q.value(1).toString(), q.value(0).toInt());
    // Each template with its language: "name \\ language".
    cbxNyomtatasiSablon->clear();
    cbxNyomtatasiSablon->addItem(QString(), 0);
    for (const CrmTemplateChoice& t :
         CrmPrintTemplateStore(company()).Choices(*CrmPrintTemplateStore::Kind(1)))
        cbxNyomtatasiSablon->addItem(t.caption, t.number);
    m_languages = ContractBaseTexts::Languages(company());
    NYelvCombo->clear();
    for (const ContractBaseLanguage& l : m_languages)
        NYelvCombo->addItem(l.name, l.code);
    m_levels = ContractPricing::PriceLevels();
    HasznalandoArCombo->clear();
    for (const PriceLevelEntry& l : m_levels)
        HasznalandoArCombo->addItem(l.caption, l.value);
    // The levels are read whole, whatever the name field beside them would take.
    HasznalandoArCombo->setMinimumWidth(HasznalandoArCombo->sizeHint().width());
}

// Code 0 starts a new contract, another code loads the stored one, as a copy if CopyMode is set.
// The boxes are filled first because the later steps look codes up in them and in m_languages and
// m_levels.
void TCRM_Szerzodesrogzites::LoadContract(int code) {
    m_saved = false;
    // Held until everything is shown, so that building the item list does not fill the entry
    // fields from its rows.
    m_loading = true;
    LoadDecimalPlaces(false, Session().BaseCurrencyCode);
    fillChoices();
    m_contract = code == 0 ? m_save.NewContract(company(), 0) : m_save.Load(company(), code, CopyMode);
    // A new contract that comes with a template gets that template's language, base text and
    // bodies. A stored contract is left out on purpose: SetTemplate would overwrite the bodies
    // saved with it.
    if (m_contract.header.sablonkod != 0 && code == 0)
        SetTemplate(m_contract.header.sablonkod);
    // A customer given by the caller replaces the one in the contract. The address follows only on
    // a new contract; a stored one keeps its own address text.
    if (PresetCustomerCode != 0) {
        m_contract.header.ugyfelkod = PresetCustomerCode;
        if (code == 0) {
            m_contract.header.egyedicim = ContractSave::DefaultAddress(PresetCustomerCode);
            m_contract.header.egyedicimNull = false;
        }
    }
    showContract();
    // Only positions the language and base text boxes. Going through ChooseBaseText instead would
    // replace the bodies that showContract has just shown.
    showBaseTextOfHeader();
    m_loading = false;
    VevoCombo->setEnabled(CustomerSelectable);
    VevoComboButton->setEnabled(CustomerSelectable);
    // loadTexts enables this by the user's right alone; here the further condition joins it, that
    // the customer may be changed at all.
    UjUgyfel->setEnabled(CustomerSelectable && ListHasRight(QStringLiteral("UGYFEL_FELVITEL")));
}

// Writes m_contract into the controls. The boxes must already be filled, and the customer's price
// level needs m_levels.
void TCRM_Szerzodesrogzites::showContract() {
    const ContractHeader& h = m_contract.header;
    AzonositoLabel->setText(h.azonosito);
    ModeLabel->setText(m_contract.modifyMode ? m_texts.text("msgModositas") : m_texts.text("msgUj"));
    imgMod->setPixmap(ModePicture(m_contract.modifyMode));
    VevoCombo->setText(h.ugyfelkod != 0 ? GetCustomerName(h.ugyfelkod) : QString());
    VevoBtn->setEnabled(h.ugyfelkod != 0);
    fillAddresses(h.ugyfelkod);
    // findData gives -1 for a code that is no longer in the box, and qMax turns that into row 0,
    // the empty choice.
    TipusCombo->setCurrentIndex(qMax(0, TipusCombo->findData(h.tipus)));
    cbxNyomtatasiSablon->setCurrentIndex(qMax(0, cbxNyomtatasiSablon->findData(h.sablonkod)));
    KeltDt->setDate(h.kelt.date());
    LejaratDt->setDate(h.lejarat.date());
    Szovegek->SetText(0, h.felsoszoveg);
    Szovegek->SetText(1, h.alsoszoveg);
    Hiperlinkek->clear();
    for (const ContractLink& l : m_contract.links)
        Hiperlinkek->addItem(l.hiperlink);
    // With the hold button down, the level in the box is not replaced by the customer's.
    if (!HasznalandoArButton->isChecked())
        HasznalandoArCombo->setCurrentIndex(ContractPricing::CustomerLevelIndex(m_levels, h.ugyfelkod));
    clearEntry();
    // Comes after clearEntry, which leaves the discount field untouched. Product 0 asks for the
    // customer's discount with no particular product.
    EngedmenyEdit->setValue(ContractPricing::CustomerDiscount(h.ugyfelkod, 0, h.kelt.date()));
    showItems();
}

// Recomputes the items and rebuilds the displayed rows from them. Item numbers are given out
// afresh from 1 each time, so after the second of three items is deleted the third one shows as 2.
// The list does not keep its position; callers that need one set it afterwards.
void TCRM_Szerzodesrogzites::showItems() {
    ContractPricing::ComputeItems(company(), m_contract.items);
    // The former value is put back rather than false, because LoadContract calls this method while
    // its own loading is still going on.
    const bool loading = m_loading;
    m_loading = true;
    Tetelek->close();
    Tetelek->open();
    int n = 0;
    for (const ContractItem& i : m_contract.items) {
        Tetelek->append();
        Tetelek->fieldByName(QStringLiteral("TETELSORSZAM")).setValue(++n);
        Tetelek->fieldByName(QStringLiteral("TERMEKKOD")).setValue(i.termekkod);
        Tetelek->fieldByName(QStringLiteral("ARUMEGNEVEZES")).setValue(i.arumegnevezes);
        Tetelek->fieldByName(QStringLiteral("MENNYISEG")).setValue(i.mennyiseg);
        Tetelek->fieldByName(QStringLiteral("MEE")).setValue(i.mee);
        Tetelek->fieldByName(QStringLiteral("EGYSEGAR")).setValue(i.egysegar);
        Tetelek->fieldByName(QStringLiteral("NETTO")).setValue(i.netto);
        Tetelek->fieldByName(QStringLiteral("ENGEDMENYSZAZALEK")).setValue(i.engedmenyszazalek);
        Tetelek->fieldByName(QStringLiteral("KEDVEZMENYESNETTO")).setValue(i.kedvezmenyesNetto);
        Tetelek->post();
    }
    m_loading = loading;
    refreshTotal();
}

// The total is taken from the items, never from the displayed rows, and is stored in the header as
// the contract's value. Both totals of the display get the same amount.
void TCRM_Szerzodesrogzites::refreshTotal() {
    m_contract.header.ertek = ContractPricing::ContractValue(company(), m_contract.items);
    ShowTotals(m_contract.header.ertek, m_contract.header.ertek, Session().BaseCurrencyName);
}

void TCRM_Szerzodesrogzites::fillAddresses(int customer) {
    CimCombo->clear();
    // There is a choice only for a customer with further addresses.
    CimCombo->setEnabled(false);
    if (customer <= 0)
        return;
    // One statement lists the main address, numbered 0, and the further addresses by their own
    // numbers, so ordering by the first column puts the main one on top. A further address without
    // a name of its own takes the customer's name.
    QSqlQuery q = company().exec(
        QStringLiteral(
            "SELECT 0, nev, irszam, varos, utca FROM ugyfel1 WHERE kod = ? UNION ALL SELECT sorszam, "
            "coalesce(nullif(nev1, ''), (SELECT nev FROM ugyfel1 WHERE kod = ?)), irszam, varos, utca "
            "FROM ugyfel3 WHERE kod = ? ORDER BY 1"),
        {customer, customer, customer});
    while (q.next()) {
        const QString text = addressText(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                         q.value(4).toString());
        // The row shows what follows the name line and carries the whole block as data:
        // "Kft\r\n1011, Budapest" appears as "1011, Budapest".
        CimCombo->addItem(text.section(QStringLiteral("\r\n"), 1), text);
        if (q.value(0).toInt() != 0)
            CimCombo->setEnabled(true);
    }
    // The contract stores the address as text, so it is found by comparing the whole block. If the
    // customer's data has changed since, or the address was written by hand, nothing matches and
    // the stored text is added as the first row; otherwise the box would show an address that the
    // contract does not hold.
    const int stored = CimCombo->findData(m_contract.header.egyedicim);
    if (stored >= 0)
        CimCombo->setCurrentIndex(stored);
    else if (!m_contract.header.egyedicim.isEmpty()) {
        CimCombo->insertItem(0, m_contract.header.egyedicim.section(QStringLiteral("\r\n"), 1),
                             m_contract.header.egyedicim);
        CimCombo->setCurrentIndex(0);
    }
}

// Changes the contract's customer with what depends on it: address, price level and discounts.
// Returns false, with nothing changed, if the customer is not in the database.
bool TCRM_Szerzodesrogzites::SetCustomer(int customerCode) {
    // Choosing the same customer again must not reset an address or discounts that were altered by
    // hand.
    if (customerCode == m_contract.header.ugyfelkod)
        return true;
    if (!company().scalar(QStringLiteral("SELECT 1 FROM ugyfel1 WHERE kod = ?"), {customerCode}).isValid()) {
        ShowWarning(Msg::MSG_KIVALASZTOTT_UGYFEL_NEM_TALALHATO);
        return false;
    }
    // A single item without a name counts as no item, so the user is not asked about discounts on
    // a list that is still blank.
    const bool hasItems = m_contract.items.size() >= 2 ||
                          (m_contract.items.size() == 1 && !m_contract.items.first().arumegnevezes.isEmpty());
    m_contract.header.ugyfelkod = customerCode;
    m_contract.header.egyedicim = ContractSave::DefaultAddress(customerCode);
    m_contract.header.egyedicimNull = false;
    VevoCombo->setText(GetCustomerName(customerCode));
    VevoBtn->setEnabled(true);
    fillAddresses(customerCode);
    if (!HasznalandoArButton->isChecked())
        HasznalandoArCombo->setCurrentIndex(ContractPricing::CustomerLevelIndex(m_levels, customerCode));
    // Answering no keeps the items' discounts, but the customer has been changed by then. With no
    // items worth asking about, the question is skipped and the loop simply runs.
    if (!hasItems || AskQuestion(Msg::MSG_ENGEDMENY_VALTOZAS_KERDES) == mrYes) {
        const QDate kelt = KeltDt->date();
        for (ContractItem& i : m_contract.items)
            i.engedmenyszazalek = ContractPricing::CustomerDiscount(customerCode, i.arukod, kelt);
        showItems();
    }
    // The entry line is not an item yet, so its discount is set separately, for the product in the
    // fields if there is one.
    EngedmenyEdit->setValue(ContractPricing::CustomerDiscount(customerCode, m_productId, KeltDt->date()));
    return true;
}

void TCRM_Szerzodesrogzites::SetContractType(int typeCode) {
    m_contract.header.tipus = typeCode;
    const QVariant days = company().scalar(
        QStringLiteral("SELECT intervallum FROM crm_szerzodestipus WHERE kod = ?"), {typeCode});
    // The expiry moves only if the type exists and has a length in days. A contract dated 15
    // January with a type of 30 days expires on 14 February. The date goes to the control alone;
    // the header gets it from readHeaderFromControls.
    if (days.isValid() && !days.isNull())
        LejaratDt->setDate(KeltDt->date().addDays(days.toInt()));
    TipusCombo->setCurrentIndex(qMax(0, TipusCombo->findData(typeCode)));
}

// Sets the template and lets its base text replace both bodies, including anything typed there.
// For code 0 or a template not in the list, the loop finds nothing and the bodies stay.
void TCRM_Szerzodesrogzites::SetTemplate(int templateCode) {
    m_contract.header.sablonkod = templateCode;
    cbxNyomtatasiSablon->setCurrentIndex(qMax(0, cbxNyomtatasiSablon->findData(templateCode)));
    for (const CrmTemplateChoice& t :
         CrmPrintTemplateStore(company()).Choices(*CrmPrintTemplateStore::Kind(1)))
        if (t.number == templateCode) {
            // The template's language and base text fill the bodies.
            fillBaseTexts(ContractBaseTexts::IndexOf(m_languages, t.language));
            ChooseBaseText(t.baseTextCode);
            return;
        }
}

// Loads the base texts of the language at this index of m_languages. A negative index, meaning the
// language was not found, clears the language box and leaves just the empty base text row.
void TCRM_Szerzodesrogzites::fillBaseTexts(int languageIndex) {
    NYelvCombo->setCurrentIndex(languageIndex);
    m_baseTexts = languageIndex >= 0
                      ? ContractBaseTexts::OfLanguage(company(), m_languages.at(languageIndex).code)
                      : QList<ContractBaseText>();
    AlapSzovegCombo->clear();
    AlapSzovegCombo->addItem(QString(), 0);
    for (const ContractBaseText& t : m_baseTexts)
        AlapSzovegCombo->addItem(t.name, t.kod);
}

// The base texts of the contract's template's language, else of the company currency's language,
// the box standing on the contract's base text; the bodies stay as they are.
void TCRM_Szerzodesrogzites::showBaseTextOfHeader() {
    int language = ContractBaseTexts::CurrencyLanguage(company());
    for (const CrmTemplateChoice& t :
         CrmPrintTemplateStore(company()).Choices(*CrmPrintTemplateStore::Kind(1)))
        if (t.number == m_contract.header.sablonkod && m_contract.header.sablonkod != 0)
            language = t.language;
    // fillBaseTexts leaves the header alone, so the contract's own base text code is still there
    // for the next step to look up.
    fillBaseTexts(ContractBaseTexts::IndexOf(m_languages, language));
    AlapSzovegCombo->setCurrentIndex(qMax(0, AlapSzovegCombo->findData(m_contract.header.alapszovegkod)));
}

// Changing the language also chooses its first base text and so replaces both bodies. A language
// without base texts chooses 0, which empties them.
void TCRM_Szerzodesrogzites::ChooseLanguage(int index) {
    if (index < 0 || index >= m_languages.size())
        return;
    fillBaseTexts(index);
    ChooseBaseText(m_baseTexts.isEmpty() ? 0 : m_baseTexts.first().kod);
}

// Both bodies are emptied first and filled only if the code is among the loaded base texts. Code
// 0, the empty row, therefore clears them in the header and in the editors alike.
void TCRM_Szerzodesrogzites::ChooseBaseText(int code) {
    ContractHeader& h = m_contract.header;
    h.alapszovegkod = code;
    h.felsoszoveg.clear();
    h.alsoszoveg.clear();
    for (const ContractBaseText& t : m_baseTexts)
        if (t.kod == code) {
            h.felsoszoveg = t.felso;
            h.alsoszoveg = t.also;
        }
    AlapSzovegCombo->setCurrentIndex(qMax(0, AlapSzovegCombo->findData(code)));
    Szovegek->SetText(0, h.felsoszoveg);
    Szovegek->SetText(1, h.alsoszoveg);
}

// Sets which product the entry line stands for, 0 meaning none. The red of a typed-over name
// belongs to the former product, so the code field returns to its normal colour.
void TCRM_Szerzodesrogzites::setEntryProduct(int productId) {
    m_productId = productId;
    TermekCombo->setReadOnly(productId <= 0);
    TermekkodEdit->setStyleSheet(QString());
}

// The discount is deliberately not among the fields emptied: it stays for the next line until a
// chosen product or customer sets its own.
void TCRM_Szerzodesrogzites::clearEntry() {
    setEntryProduct(0);
    TermekkodEdit->clear();
    TermekCombo->clear();
    MeeEdit->clear();
    VtszEdit->clear();
    MennyisegEdit->setValue(0);
    EgysegarEdit->setValue(0);
    NettoEdit->setValue(0);
    MegjegyzesEdit->clear();
    m_longRemark.clear();
}

void TCRM_Szerzodesrogzites::showNetOfEntry() {
    NettoEdit->setValue(CalcNetValue(EgysegarEdit->value(), MennyisegEdit->value()));
}

// Fills the entry line from the product and moves on to the quantity. The product has to have its
// row in each of the three joined tables; if not, the method returns and the line stays as it was.
void TCRM_Szerzodesrogzites::productChosen(int productId) {
    QSqlQuery q = company().exec(
        QStringLiteral("SELECT a1.arukod, a3.megnevezes, a2.mee, a2.vtsz FROM aru1 a1 JOIN aru2 a2 ON "
                       "a2.kod = a1.kod JOIN aru3 a3 ON a3.kod = a1.kod WHERE a1.kod = ?"),
        {productId});
    if (!q.next())
        return;
    setEntryProduct(productId);
    TermekkodEdit->setText(q.value(0).toString());
    TermekCombo->setText(q.value(1).toString());
    MeeEdit->setText(q.value(2).toString().isEmpty() ? Msg::rsDb.defaultText() : q.value(2).toString());
    VtszEdit->setText(q.value(3).toString());
    // This sets the unit price, which the next call multiplies by the quantity, so the two cannot
    // be swapped. The quantity already in the field is kept.
    ApplyPriceLevel(HasznalandoArCombo->currentIndex());
    showNetOfEntry();
    EngedmenyEdit->setValue(
        ContractPricing::CustomerDiscount(m_contract.header.ugyfelkod, productId, KeltDt->date()));
    MennyisegEdit->setFocus();
}

// Turns the typed code into a product. Returns true if the entry line holds that product
// afterwards; an empty code gives false without a message, an unknown one gives a warning and the
// focus back.
bool TCRM_Szerzodesrogzites::lookUpProductCode() {
    const QString code = TermekkodEdit->text().trimmed();
    if (code.isEmpty())
        return false;
    const QVariant id = company().scalar(QStringLiteral("SELECT kod FROM aru1 WHERE arukod = ?"), {code});
    if (!id.isValid()) {
        ShowWarning(m_texts.message("msgNincsTermek"));
        TermekkodEdit->setFocus();
        return false;
    }
    // The same product is not filled in again, because that would wipe a name, price or discount
    // the user has typed over.
    if (id.toInt() != m_productId)
        productChosen(id.toInt());
    return true;
}

// Sets the unit price of the product in the entry line by the price level at this index. Without a
// product or a valid index there is nothing to price, and the field is left alone.
void TCRM_Szerzodesrogzites::ApplyPriceLevel(int index) {
    if (m_productId <= 0 || index < 0 || index >= m_levels.size())
        return;
    const LevelPrice price = ContractPricing::UnitPrice(m_levels.at(index), index, m_productId);
    // A missing exchange rate is only reported, with the currency's name; the price that came back
    // is used all the same.
    if (!price.missingRateCurrency.isEmpty())
        ShowWarning(Msg::MSG_TERMEK_ARFOLYAM.arg(price.missingRateCurrency));
    EgysegarEdit->setValue(price.unitPrice);
    // The pricing may name another level in place of the chosen one, and it is told whether the
    // hold button is down. A negative or unchanged index means the chosen level stays. Otherwise
    // the box moves to the other level and its price is taken, with no further search from there.
    const int fallback = ContractPricing::FallbackLevelIndex(
        m_levels, index, m_contract.header.ugyfelkod, price.unitPrice, HasznalandoArButton->isChecked());
    if (fallback >= 0 && fallback != index) {
        HasznalandoArCombo->setCurrentIndex(fallback);
        EgysegarEdit->setValue(
            ContractPricing::UnitPrice(m_levels.at(fallback), fallback, m_productId).unitPrice);
    }
}

// Builds an item from the entry fields for AddItem, InsertItem and ModifyItem, and returns false
// after a warning or when no product is given. The argument may be partly filled by then, which is
// why the callers pass an item of their own and touch m_contract only on success.
bool TCRM_Szerzodesrogzites::itemFromEntry(ContractItem& item) {
    // A code typed but not yet resolved is looked up now. That fills in the product's name, unit,
    // price and discount, so the fields read further down are already the product's.
    if (m_productId <= 0 && !lookUpProductCode())
        return false;
    // The item's code comes from the database by the product's id and not from the code field. The
    // same query serves as a check that the product still exists.
    QSqlQuery q =
        company().exec(QStringLiteral("SELECT a1.arukod, a3.megnevezes, a2.mee FROM aru1 a1 JOIN "
                                      "aru2 a2 ON a2.kod = a1.kod JOIN aru3 a3 ON a3.kod = a1.kod WHERE "
                                      "a1.kod = ?"),
                       {m_productId});
    if (!q.next()) {
        ShowWarning(m_texts.message("msgNincsTermek"));
        return false;
    }
    item.arukod = m_productId;
    item.termekkod = q.value(0).toString();
    // The name, unit and tariff number as the fields hold them; an emptied name or unit is the
    // product's again.
    const QString name = TermekCombo->text().trimmed();
    item.arumegnevezes = name.isEmpty() ? q.value(1).toString() : TermekCombo->text();
    const QString unit = MeeEdit->text().trimmed();
    // Three sources in order: the unit in the field, the product's own unit, then the default unit
    // text. An emptied field for a product with unit "kg" gives "kg" again.
    item.mee = !unit.isEmpty()                   ? unit
               : q.value(2).toString().isEmpty() ? Msg::rsDb.defaultText()
                                                 : q.value(2).toString();
    item.vtsz = VtszEdit->text().trimmed();
    item.mennyiseg = MennyisegEdit->value();
    item.egysegar = EgysegarEdit->value();
    // The field accepts free input, so the discount is brought into the permitted range here,
    // before it can reach an item.
    item.engedmenyszazalek = ContractPricing::ClampDiscount(EngedmenyEdit->value());
    item.megjegyzes = MegjegyzesEdit->text();
    // A remark of several lines is kept whole; a one-line remark is the field's text.
    item.hosszumegjegyzes = m_longRemark.contains(QLatin1Char('\n')) ? m_longRemark : item.megjegyzes;
    // The product's remark stands where "[ARUMJ]" is written.
    if (item.megjegyzes.contains(QStringLiteral("[ARUMJ]")) ||
        item.hosszumegjegyzes.contains(QStringLiteral("[ARUMJ]"))) {
        // The remark is read only when the marker occurs, and is put into the item, not into the
        // entry field. The contract then holds the text as it was at this moment.
        const QString remark = GetProductRemark(m_productId);
        item.megjegyzes.replace(QStringLiteral("[ARUMJ]"), remark);
        item.hosszumegjegyzes.replace(QStringLiteral("[ARUMJ]"), remark);
    }
    // Zero is refused, while a negative quantity passes.
    if (item.mennyiseg == 0) {
        ShowWarning(Msg::MSG_HIANYZO_MEZO.arg(Msg::rsMennyiseg.text().trimmed()));
        MennyisegEdit->setFocus();
        return false;
    }
    // The check uses the absolute value so that large negative amounts are caught as well: -3
    // pieces at 200 count as 600 against the limit.
    if (std::abs(item.mennyiseg * item.egysegar) > ContractPricing::kMaxNet) {
        ShowWarning(Msg::MSG_TUL_NAGY_SZAM2);
        MennyisegEdit->setFocus();
        return false;
    }
    return true;
}

bool TCRM_Szerzodesrogzites::AddItem() {
    ContractItem item;
    if (!itemFromEntry(item))
        return false;
    // The list is rebuilt from the items, then moved to the new row. The entry is cleared last,
    // because moving in the list copies an item into the same fields.
    m_contract.items.append(item);
    showItems();
    Tetelek->last();
    clearEntry();
    TermekkodEdit->setFocus();
    return true;
}

// Puts the new item before the selected one. With the third row selected, recNo 3 gives index 2,
// the item goes in at index 2 and row 3 is selected again, now the new item. Without a selected
// row the item is appended.
bool TCRM_Szerzodesrogzites::InsertItem() {
    const int row = Tetelek->recNo() - 1;
    if (row < 0 || row >= m_contract.items.size())
        return AddItem();
    ContractItem item;
    if (!itemFromEntry(item))
        return false;
    m_contract.items.insert(row, item);
    showItems();
    Tetelek->setRecNo(row + 1);
    clearEntry();
    TermekkodEdit->setFocus();
    return true;
}

// Opens the address window on the contract's customer and takes the result back only if it is
// accepted; without a customer it does nothing.
void TCRM_Szerzodesrogzites::CustomerDetails() {
    ContractHeader& h = m_contract.header;
    if (h.ugyfelkod <= 0)
        return;
    // The address window is made at the first use and kept as a child of this one for later calls.
    if (!m_details)
        m_details = new TSzamlaKeszitesVevocimForm(this);
    // The address window edits a header row of its own: the contract's customer, address and block.
    MemDataSet header(QStringLiteral("Fejlec"), this);
    header.addField(QStringLiteral("UGYFELKOD"), FieldType::Integer);
    header.addField(QStringLiteral("UGYFELCIMKOD"), FieldType::Integer);
    header.addField(QStringLiteral("EGYEDICIM"), FieldType::Memo);
    header.open();
    header.append();
    header.fieldByName(QStringLiteral("UGYFELKOD")).setValue(h.ugyfelkod);
    header.fieldByName(QStringLiteral("UGYFELCIMKOD")).setValue(h.ugyfelcimkod);
    header.fieldByName(QStringLiteral("EGYEDICIM")).setValue(h.egyedicim);
    header.post();
    AddressChoiceCaller caller;
    caller.header = &header;
    caller.customerField = VevoCombo;
    caller.helpPage = QStringLiteral("lapok_szerzodeskiallitas.htm");
    m_details->SetCaller(3, caller);
    if (m_details->Run() != mrOk)
        return;
    // Address code and address text are taken over together, since they describe the same choice.
    h.ugyfelcimkod = header.fieldValue(QStringLiteral("UGYFELCIMKOD")).toInt();
    h.egyedicim = header.fieldValue(QStringLiteral("EGYEDICIM")).toString();
    h.egyedicimNull = false;
    // The first line of the block is the name, which may differ from the customer's stored name
    // after the address was edited. The customer box shows the name that the contract carries.
    VevoCombo->setText(h.egyedicim.section(QStringLiteral("\r\n"), 0, 0));
    fillAddresses(h.ugyfelkod);
}

// Both conditions are checked again here, although the action is disabled when they fail. A new
// customer goes through SetCustomer, so address, price level and discounts follow as for one
// picked from the list.
void TCRM_Szerzodesrogzites::NewCustomer() {
    if (!CustomerSelectable)
        return;
    if (!ListHasRight(QStringLiteral("UGYFEL_FELVITEL"))) {
        ShowNoRightMessage();
        return;
    }
    int code = 0;
    QString name;
    if (NewCustomerForDocument(code, name) && code > 0)
        SetCustomer(code);
}

void TCRM_Szerzodesrogzites::NewProduct() {
    const std::optional<note::ProductCreated> created = NewProductForDocument(this);
    // The created product is taken into the entry line only if that line has no product or no
    // code. A line being filled in for another product is not overwritten.
    if (created && (m_productId <= 0 || TermekkodEdit->text().trimmed().isEmpty()))
        productChosen(created->id);
}

void TCRM_Szerzodesrogzites::showPriceLevelHold() {
    HasznalandoArButton->setToolTip(m_texts.text(HasznalandoArButton->isChecked()
                                                     ? "msgUgyfelhezBeallitottHasznArNemErv"
                                                     : "msgUgyfelhezBeallitottHasznArErv"));
}

// Edits the remark in a one-row data set in memory. It starts from the long remark, or from the
// field if there is none, and is split again afterwards: the field gets the first line,
// m_longRemark the whole text if it has several lines.
void TCRM_Szerzodesrogzites::EditLongRemark() {
    MemDataSet note(QStringLiteral("HosszuMegjegyzes"), this);
    note.addField(QStringLiteral("HosszuMegjegyzes"), FieldType::Memo);
    note.open();
    note.append();
    note.fieldByName(QStringLiteral("HosszuMegjegyzes"))
        .setValue(m_longRemark.isEmpty() ? MegjegyzesEdit->text() : m_longRemark);
    note.post();
    TSzamlaKeszitesTetelMegjegyzesForm form(this);
    if (form.Run(note) != mrOk)
        return;
    // A change still open in the row has to be posted before the value is read.
    if (note.isEditing())
        note.post();
    // Lines end in CR LF whatever the text had; leading line breaks are dropped.
    QString text = note.fieldByName(QStringLiteral("HosszuMegjegyzes")).asString();
    // CR LF is replaced before a lone CR, or each pair would turn into two line breaks. "\r\nA\rB"
    // becomes "\nA\nB" and, without its leading break, "A\nB"; the field then shows "A" and
    // m_longRemark holds "A\r\nB".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    while (text.startsWith(QLatin1Char('\n')))
        text.remove(0, 1);
    // setText is not bound to be harmless with longer text, so the line is cut to the field's own
    // limit here.
    MegjegyzesEdit->setText(text.section(QLatin1Char('\n'), 0, 0).left(MegjegyzesEdit->maxLength()));
    m_longRemark = text.contains(QLatin1Char('\n')) ? text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"))
                                                    : QString();
}

// The icon is drawn at 128 by 128, the fixed size of the label that shows it.
QPixmap TCRM_Szerzodesrogzites::ModePicture(bool modify) const {
    return style()
        ->standardIcon(modify ? QStyle::SP_FileDialogDetailedView : QStyle::SP_FileDialogNewFolder)
        .pixmap(128, 128);
}

bool TCRM_Szerzodesrogzites::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == KeltDt || watched == LejaratDt) && event->type() == QEvent::KeyPress) {
        // Returning true swallows the key, so the date control never sees it.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace)
            return true;
    }
    // While the remark has several lines the field is not typed into: a key opens the remark window.
    if (watched == MegjegyzesEdit && event->type() == QEvent::KeyPress && !m_longRemark.isEmpty()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Keys that leave the field or act on the dialog are passed on; otherwise the user could
        // not get out of the field by keyboard.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape || key == Qt::Key_Return ||
            key == Qt::Key_Enter)
            return QDialog::eventFilter(watched, event);
        // Shift arrives as a key press of its own before Shift+Tab does. Opening the window on it
        // would make it impossible to step backwards, so it is swallowed without effect.
        if (key != Qt::Key_Shift)
            EditLongRemark();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Starts from a copy of the selected item, so whatever the entry fields do not cover is kept. The
// copy replaces the item only after itemFromEntry has accepted it; a refused entry leaves the list
// as it was.
bool TCRM_Szerzodesrogzites::ModifyItem() {
    const int row = Tetelek->recNo() - 1;
    if (row < 0 || row >= m_contract.items.size())
        return false;
    ContractItem item = m_contract.items.at(row);
    if (!itemFromEntry(item))
        return false;
    m_contract.items[row] = item;
    showItems();
    // showItems rebuilds the rows and loses the position, so the changed item is selected again.
    Tetelek->setRecNo(row + 1);
    return true;
}

void TCRM_Szerzodesrogzites::DeleteItem() {
    const int row = Tetelek->recNo() - 1;
    if (row < 0 || row >= m_contract.items.size())
        return;
    m_contract.items.removeAt(row);
    showItems();
}

// Copies the controls that are not written to the header as they change. Customer, address and
// base text are missing here because their handlers store them at once. Dates are kept as the
// start of the day, without a time.
void TCRM_Szerzodesrogzites::readHeaderFromControls() {
    ContractHeader& h = m_contract.header;
    h.kelt = KeltDt->date().startOfDay();
    h.lejarat = LejaratDt->date().startOfDay();
    h.tipus = TipusCombo->currentData().toInt();
    h.sablonkod = cbxNyomtatasiSablon->currentData().toInt();
    h.felsoszoveg = Szovegek->Text(0);
    h.alsoszoveg = Szovegek->Text(1);
}

void TCRM_Szerzodesrogzites::OKBtnClick() {
    // Moving the focus makes the field being edited finish, so its handlers run before anything is
    // read. Without this, a value just typed could be missed when OK is triggered from the
    // keyboard.
    OKBtn->setFocus();
    readHeaderFromControls();
    const ContractSave::Result pre = m_save.Precheck(company(), m_contract);
    // Here "Saved" means that nothing stands in the way of saving. With another outcome the window
    // reports it and closes, and one of the two flags tells the caller whether the customer is
    // gone or the contract is the cause.
    if (pre.outcome != ContractSave::Outcome::Saved) {
        ContractSave::Show(pre);
        ContractChangedElsewhere = pre.outcome != ContractSave::Outcome::CustomerDeleted;
        CustomerDeletedElsewhere = pre.outcome == ContractSave::Outcome::CustomerDeleted;
        m_closing = true;
        // The base class is called by name to get past this class's own reject, which would ask
        // about unsaved changes although the window has to close in any case.
        QDialog::reject();
        m_closing = false;
        return;
    }
    ContractSave::Focus focus;
    // On failure the window stays open and the focus goes to the field at fault, with the item
    // selected first where one is named. Item numbers count from 0 and rows from 1, so item 2 is
    // row 3.
    if (!m_save.Validate(m_contract, focus)) {
        switch (focus.field) {
        case ContractSave::Field::Customer:
            VevoComboButton->setFocus();
            break;
        case ContractSave::Field::Expiry:
            LejaratDt->setFocus();
            break;
        case ContractSave::Field::Quantity:
        case ContractSave::Field::Net:
            if (focus.item >= 0)
                Tetelek->setRecNo(focus.item + 1);
            MennyisegEdit->setFocus();
            break;
        default:
            TermekkodEdit->setFocus();
            break;
        }
        return;
    }
    // The amounts shown for confirmation and those saved should come from the same computation, so
    // the items are computed once more right before both.
    ContractPricing::ComputeItems(company(), m_contract.items);
    const double value = ContractPricing::ContractValue(company(), m_contract.items);
    TfrmSzerzodesConfirm confirm(this);
    confirm.CimLabel->setText(m_contract.header.azonosito + QStringLiteral(" - ") + VevoCombo->text());
    confirm.NettoLabel->setText(FormatAmount(Session().NetDecimals, value) + QLatin1Char(' ') +
                                Session().BaseCurrencyName);
    // The preview prints the contract as it stands in the editor, through EditorContract, since
    // nothing has been saved yet. Capturing the confirmation window by reference works because the
    // function outlives the modal run that may call this.
    confirm.Preview = [this, &confirm](bool pdf, int copies) {
        TfrmSzerzNyomt report(company(), &confirm);
        report.EditorContract = &m_contract;
        report.HelpPage = QStringLiteral("lapok_szerzodeskiallitas.htm");
        if (report.PrepareContract(QString(), true, pdf, true))
            report.OutputContract(false, copies);
    };
    if (modalRunner().runModal(confirm) != QDialog::Accepted)
        return;
    const bool print = confirm.GetPrintContract();
    const bool pdf = confirm.GetPrintAsPdf();
    const int copies = confirm.GetCopies();
    // The choices of the confirmation window have been read out before this point. The same
    // m_contract that was validated and computed above is handed over.
    const ContractSave::Result r = m_save.Save(company(), m_contract);
    ContractSave::Show(r);
    switch (r.outcome) {
    case ContractSave::Outcome::Saved:
        m_saved = true;
        // The caller reads the code of the saved contract from here; for a new contract it had
        // passed in 0.
        ContractCode = m_contract.header.kod;
        if (print || pdf)
            PrintContract(print, false, copies, pdf);
        m_closing = true;
        QDialog::accept();
        m_closing = false;
        return;
    // The window stays open with everything the user entered, so saving can be tried again.
    case ContractSave::Outcome::Failed:
        return;
    default:
        ContractChangedElsewhere = r.outcome != ContractSave::Outcome::CustomerDeleted;
        CustomerDeletedElsewhere = r.outcome == ContractSave::Outcome::CustomerDeleted;
        m_closing = true;
        QDialog::reject();
        m_closing = false;
        return;
    }
}

// Prints from the contract held in the editor, not from the database. Output follows only if the
// preparation succeeds.
void TCRM_Szerzodesrogzites::PrintContract(bool print, bool preview, int copies, bool pdf) {
    TfrmSzerzNyomt report(company(), this);
    report.EditorContract = &m_contract;
    report.HelpPage = QStringLiteral("lapok_szerzodeskiallitas.htm");
    if (report.PrepareContract(QString(), preview, pdf, true))
        report.OutputContract(print, copies);
}

// Shows the contract as it would print with the present entries, without saving. It takes the same
// steps as OK before printing: end the current field, read the controls, validate, compute the
// items.
void TCRM_Szerzodesrogzites::PrintPreview() {
    OKBtn->setFocus();
    readHeaderFromControls();
    ContractSave::Focus focus;
    if (!m_save.Validate(m_contract, focus))
        return;
    ContractPricing::ComputeItems(company(), m_contract.items);
    // The preview offers the printer, the print and the PDF, as the contract list's preview does.
    PrintContract(true, true, 1, false);
}

// Prints the stored state by its code, so changes in the editor do not appear. A contract not in
// modify mode has no stored state, gives code 0 and prints nothing.
void TCRM_Szerzodesrogzites::PrintLoadedContract() {
    TfrmSzerzNyomt report(company(), this);
    report.HelpPage = QStringLiteral("lapok_szerzodeskiallitas.htm");
    const int code = m_contract.modifyMode ? m_contract.header.kod : 0;
    if (code != 0 && report.PrepareContract(QString::number(code), true, false, false))
        report.OutputContract(true, 1);
}

// Decides whether the window may close, asking the user if changes would be lost. It compares
// m_contract, so the controls are read into it first; text in the entry line that was never added
// as an item does not count as a change.
bool TCRM_Szerzodesrogzites::closeAllowed() {
    if (m_saved)
        return true;
    readHeaderFromControls();
    // The question can be switched off by a setting; without a stored value it is on.
    if (!FlagTextToBool(ReadRegistryString(QStringLiteral("Beállítások"),
                                           QStringLiteral("CRM Megerősítés szereződés kilépéskor"),
                                           QStringLiteral("1"))))
        return true;
    if (!m_save.DiffersFromStored(company(), m_contract))
        return true;
    return AskQuestion(Msg::MSG_SZERZODES_ABLAK_BEZARAS) == mrYes;
}

// Accepting and rejecting both end here, so the layout is stored whichever way the dialog
// finishes.
void TCRM_Szerzodesrogzites::done(int result) {
    AblakParamRoutines().PutLayout(kLayoutKey, this, TetelekGrid);
    QDialog::done(result);
}

// Serves the Cancel button and the Escape key. Code that has to close without a question calls
// QDialog::reject directly.
void TCRM_Szerzodesrogzites::reject() {
    if (!closeAllowed())
        return;
    m_closing = true;
    QDialog::reject();
    m_closing = false;
}

void TCRM_Szerzodesrogzites::closeEvent(QCloseEvent* event) {
    if (!closeAllowed()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace cv
