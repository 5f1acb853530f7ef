// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/ledger/TKeszletLekerdSzuresForm.h"

#include "stock/StockWindowHelpers.h"

#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentRoutines.h"
#include "common/Language.h"
#include "common/MessageConstant.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/TTallozForm.h"
#include "common/TextHelpers.h"
#include "common/Translation.h"
#include "core/companies/CompanyWindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/DbQuery.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// Run saves the window layout under this key and showEvent restores it from the same one, so a
// changed value drops the layouts stored so far.
const QString kLayoutKey = QStringLiteral("KészletkönyvelésSzűrés");
const QString kHelpPage = QStringLiteral("lapok_konyveleslekerdezese.htm");

// The value of each box is its index in kKindCaptions, kKindTable, KindBoxes and Criteria.Kinds,
// so a new kind needs a row in both tables at the same position. The order also decides the
// grouping: the constructor puts everything before KeziSzamla under "Készletmozgással" and the
// rest under "Készletmozgás nélkül". KindCount has to stay last.
enum KindBox {
    Szamla,
    SzallitoLezart,
    SzallitoNyitott,
    Konyveles,
    Blokk,
    BlokkVisszavet,
    SzallitoVisszavet,
    KeziSzamla,
    Bejovo,
    Arajanlat,
    Visszaig,
    Megrendeles,
    SzamlaMelleSzallito,
    KindCount
};

// Object name and Hungarian caption of one box; the caption is UTF-8 and has to go through
// fromUtf8.
struct KindCaption {
    const char* name;
    const char* caption;
};
// One row per KindBox value, in the same order; a swapped row would put a caption on a box that
// kKindTable switches by another kind's rule.
const KindCaption kKindCaptions[KindCount] = {
    {"CSzamla", "Számla"},
    {"CSzallitoLezart", "Szállítólevél lezárt"},
    {"CSzallitoNyitott", "Szállítólevél nyitott"},
    {"CKonyveles", "Könyvelés"},
    {"CBlokk", "Pénztárgép"},
    {"CBlokkVisszavet", "Nyugta visszavét"},
    {"CSzallitoVisszavet", "Szallítólevél visszavét"},
    {"CBKeziSzamla", "Kézi számla"},
    {"CBBejovo", "Bejövő számla"},
    {"CBArajanlat", "Árajánlat"},
    {"CBVisszaig", "Visszaigazolás"},
    {"CBMegrendeles", "Megrendelés"},
    {"CBSzamlaMelleSzallito", "Szállítólevél számla mellé"},
};

// What a movement kind does with a document-kind box.
enum class Set { On, Off, Kept };
// Rows: the boxes; columns: Összes, Bevét, Kivet, Átadas. Könyvelés is checked for a transfer.
const Set kKindTable[KindCount][4] = {
    {Set::Kept, Set::On, Set::Kept, Set::Off},  // Számla
    {Set::On, Set::Off, Set::On, Set::Off},     // Szállítólevél lezárt
    {Set::On, Set::Off, Set::On, Set::Off},     // Szállítólevél nyitott
    {Set::Kept, Set::Kept, Set::Kept, Set::On}, // Könyvelés
    {Set::On, Set::Off, Set::On, Set::Off},     // Pénztárgép
    {Set::On, Set::On, Set::Off, Set::Off},     // Nyugta visszavét
    {Set::On, Set::On, Set::Off, Set::Off},     // Szállítólevél visszavét
    {Set::On, Set::Off, Set::On, Set::Off},     // Kézi számla
    {Set::On, Set::On, Set::Off, Set::Off},     // Bejövő számla
    {Set::On, Set::Off, Set::On, Set::Off},     // Árajánlat
    {Set::On, Set::Off, Set::On, Set::Off},     // Visszaigazolás
    {Set::On, Set::On, Set::Off, Set::Off},     // Megrendelés
    {Set::On, Set::Off, Set::On, Set::Off},     // Szállítólevél számla mellé
};

// The letter stored for each index of MozgasCombo. StoreCriteria reads it by index, while
// LoadCriteria turns the letter back into an index with its own chain of comparisons, so a change
// here has to be made there too.
const QChar kMovements[4] = {QLatin1Char('O'), QLatin1Char('B'), QLatin1Char('K'), QLatin1Char('A')};

// Labels and tooltips of the two party boxes for one movement. Each text is a pair: the key of the
// translated text, then the Hungarian wording used when formText finds no translation.
struct PartyTexts {
    const char* sourceKey;
    const char* sourceText;
    const char* targetKey;
    const char* targetText;
    const char* sourceHintKey;
    const char* sourceHint;
    const char* targetHintKey;
    const char* targetHint;
};
// Indexed by MozgasCombo. Index 1 (Bevét), for example, makes the first box the supplier and the
// second the target warehouse; partyTyped and chooseParty decide between customer and warehouse by
// the same indexes and have to agree with these labels.
const PartyTexts kPartyTexts[4] = {
    {"msgSpecRaktar", "R&aktár:", "msgSpecUgyfel", "Üg&yfél:", "msgKeremIrjaBeARaktarNevKezdetet",
     "Írja be a szerepeltetni kívánt raktár nevének kezdetét!", "msgKeremIrjaBeAUgyfelNevKezdetet",
     "Írja be a szerepeltetni kívánt ügyfél nevének kezdetét!"},
    {"msgSpecSzallito", "Szállít&ó:", "msgSpecCelRaktar", "&Cél raktár:",
     "msgKeremIrjaBeASzallitoNevKezdetet", "Írja be a szerepeltetni kívánt szállító nevének kezdetét!",
     "msgKeremIrjaBeACelRakNevKezdetet", "Írja be a szerepeltetni kívánt cél raktár nevének kezdetét!"},
    {"msgSpecForrasRaktar", "&Forrás raktár:", "msgSpecVevo", "Vev&ő:", "msgKeremIrjaBeAForrasRakNevKezdetet",
     "Írja be a szerepeltetni kívánt forrás raktár nevének kezdetét!", "msgKeremIrjaBeAVevoNevKezdetet",
     "Írja be a szerepeltetni kívánt vevő nevének kezdetét!"},
    {"msgSpecForrasRaktar", "&Forrás raktár:", "msgSpecCelRaktar", "&Cél raktár:",
     "msgKeremIrjaBeAForrasNevKezdetet", "Írja be a szerepeltetni kívánt forrás nevének kezdetét!",
     "msgKeremIrjaBeACelNevKezdetet", "Írja be a szerepeltetni kívánt cél nevének kezdetét!"},
};

// Key and Hungarian text of each movement, in the index order of kMovements, kPartyTexts and the
// columns of kKindTable.
const char* const kMovementKeys[4][2] = {{"msgMozgasnemOsszes", "Összes"},
                                         {"msgMozgasnemBevet", "Bevét"},
                                         {"msgMozgasnemKivet", "Kivet"},
                                         {"msgMozgasnemAtadas", "Átadas"}};

DbConnection& company() {
    return DataModule().CompanyConnection();
}

// The limit holds for setText as well as for typing: Qt cuts a longer text, so a stored criterion
// beyond the length would come back shortened.
QLineEdit* limitedEdit(QWidget* parent, const char* name, int length) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(length);
    return e;
}

// The buddy gives the & letter of the caption its use: Alt with that letter moves the focus to the
// edit. The buddy must therefore exist before its label is made.
QLabel* buddyLabel(QWidget* parent, const char* name, const QString& caption, QWidget* buddy) {
    QLabel* l = StockLabel(parent, name, caption);
    l->setBuddy(buddy);
    return l;
}

} // namespace

// Builds the widgets and their connections without reading any data; the combos, the serial
// numbers and the criteria are filled in showEvent. The input widgets come first, because the
// labels further down take them as buddies.
TKeszletLekerdSzuresForm::TKeszletLekerdSzuresForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("KeszletLekerdSzuresForm"));
    setWindowTitle(QStringLiteral("Készletkönyvelés lekérdezése - szűrés"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QGridLayout(this);

    auto* left = new QGridLayout;
    DatumTolPicker = StockDateEdit(this, "DatumTolPicker");
    DatumigPicker = StockDateEdit(this, "DatumigPicker");
    IdoszakGomb = new QToolButton(this);
    IdoszakGomb->setObjectName(QStringLiteral("IdoszakGomb"));
    IdoszakGomb->setText(QStringLiteral("..."));
    IdoszakGomb->setToolTip(QStringLiteral("Időszak"));
    // Has to follow setText, which replaces a button's shortcut with the mnemonic of its text,
    // here none.
    IdoszakGomb->setShortcut(QKeySequence(QStringLiteral("Alt+1")));
    connect(IdoszakGomb, &QToolButton::clicked, this, [this] { ShowPeriodList(); });
    HonapokCOmbo = new QListWidget(this);
    HonapokCOmbo->setObjectName(QStringLiteral("HonapokCOmbo"));
    HonapokCOmbo->addItems(PeriodTexts());
    // As a popup the list is a window of its own that closes on a click outside it. That path
    // calls no method of this class, which is why eventFilter watches for the Hide event.
    HonapokCOmbo->setWindowFlags(Qt::Popup);
    HonapokCOmbo->installEventFilter(this);
    HonapokCOmbo->hide();
    // The row number itself is the period kind given to SetPeriodDateEdits, so the order of
    // PeriodTexts matters.
    connect(HonapokCOmbo, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ChoosePeriod(HonapokCOmbo->row(item)); });
    SorszamTolEdit = limitedEdit(this, "SorszamTolEdit", 9);
    SorszamIgEdit = limitedEdit(this, "SorszamIgEdit", 9);
    MozgasCombo = new QComboBox(this);
    MozgasCombo->setObjectName(QStringLiteral("MozgasCombo"));
    for (const auto& movement : kMovementKeys)
        MozgasCombo->addItem(QString::fromUtf8(movement[1]));
    // The activated signal comes from a choice by the user and not from setCurrentIndex.
    // LoadCriteria can therefore set the index without emptying the party boxes and then call
    // MozgasNemValtozas itself with clear off.
    connect(MozgasCombo, &QComboBox::activated, this, [this](int index) { MozgasNemValtozas(index, true); });
    ForrasCombo = StockButtonEdit(this, "ForrasCombo", [this] { chooseParty(true); });
    CelCombo = StockButtonEdit(this, "CelCombo", [this] { chooseParty(false); });
    ArukodCombo = StockButtonEdit(this, "ArukodCombo", [this] { ArukodComboButtonClick(false); });
    ArukodCombo->setMaxLength(14);
    MegnevezesCombo = StockButtonEdit(this, "MegnevezesCombo", [this] { ArukodComboButtonClick(true); });
    MegnevezesCombo->setMaxLength(140);
    GyariszamEdit = new QComboBox(this);
    GyariszamEdit->setObjectName(QStringLiteral("GyariszamEdit"));
    GyariszamEdit->setEditable(true);
    // Without this, Enter would add the typed serial number to the list, which is meant to hold
    // those found in the ledger.
    GyariszamEdit->setInsertPolicy(QComboBox::NoInsert);
    GyariszamEdit->lineEdit()->setMaxLength(20);
    MegjegyzesEdit = limitedEdit(this, "MegjegyzesEdit", 30);
    ReszlegszamCombo = new QComboBox(this);
    ReszlegszamCombo->setObjectName(QStringLiteral("ReszlegszamCombo"));
    MunkaszamCombo = new QComboBox(this);
    MunkaszamCombo->setObjectName(QStringLiteral("MunkaszamCombo"));
    // The filter gives these boxes their Alt+Down and Backspace keys. The casts are needed because
    // a braced list in a range-for must have one element type.
    for (QWidget* w : {static_cast<QWidget*>(ForrasCombo), static_cast<QWidget*>(CelCombo),
                       static_cast<QWidget*>(ArukodCombo), static_cast<QWidget*>(MegnevezesCombo),
                       static_cast<QWidget*>(ReszlegszamCombo), static_cast<QWidget*>(MunkaszamCombo)})
        w->installEventFilter(this);
    // textEdited reports typing and not setText or clear. The pickers can thus fill the boxes
    // without losing the "chosen" flags, and productTyped can clear the other box without the two
    // slots calling each other.
    connect(ForrasCombo, &QLineEdit::textEdited, this, [this] { partyTyped(true); });
    connect(CelCombo, &QLineEdit::textEdited, this, [this] { partyTyped(false); });
    connect(ArukodCombo, &QLineEdit::textEdited, this, [this] { productTyped(MegnevezesCombo); });
    connect(MegnevezesCombo, &QLineEdit::textEdited, this, [this] { productTyped(ArukodCombo); });
    // Runs on Enter and when the code box loses the focus, so a typed code gets its product name
    // without the picker.
    connect(ArukodCombo, &QLineEdit::editingFinished, this, [this] { ArukodComboExit(); });

    // Current grid row: the label is added at r, and the widget beside it moves r on, so a new
    // line has to keep this pairing.
    int r = 0;
    auto* dates = new QHBoxLayout;
    dates->addWidget(DatumTolPicker);
    dates->addWidget(StockLabel(this, "Label10", QStringLiteral("-")));
    dates->addWidget(DatumigPicker);
    dates->addWidget(IdoszakGomb);
    left->addWidget(buddyLabel(this, "Label1", QStringLiteral("&Dátum:"), DatumTolPicker), r, 0);
    left->addLayout(dates, r++, 1);
    auto* rows = new QHBoxLayout;
    rows->addWidget(SorszamTolEdit);
    rows->addWidget(StockLabel(this, "Label11", QStringLiteral("-")));
    rows->addWidget(SorszamIgEdit);
    left->addWidget(buddyLabel(this, "Label2", QStringLiteral("&Sorszám:"), SorszamTolEdit), r, 0);
    left->addLayout(rows, r++, 1);
    left->addWidget(buddyLabel(this, "Label5", QStringLiteral("&Mozgásnem:"), MozgasCombo), r, 0);
    left->addWidget(MozgasCombo, r++, 1);
    Label3 = buddyLabel(this, "Label3", QStringLiteral("R&aktár:"), ForrasCombo);
    left->addWidget(Label3, r, 0);
    left->addWidget(ForrasCombo, r++, 1);
    Label4 = buddyLabel(this, "Label4", QStringLiteral("Üg&yfél:"), CelCombo);
    left->addWidget(Label4, r, 0);
    left->addWidget(CelCombo, r++, 1);

    auto* product = new QGroupBox(QStringLiteral("&Termék"), this);
    product->setObjectName(QStringLiteral("GroupBox1"));
    DeclareTextKind(product, TextKind::Caption);
    auto* pl = new QGridLayout(product);
    pl->addWidget(buddyLabel(product, "Label6", QStringLiteral("Áru&kód:"), ArukodCombo), 0, 0);
    pl->addWidget(ArukodCombo, 0, 1);
    pl->addWidget(buddyLabel(product, "Label7", QStringLiteral("Megne&vezés:"), MegnevezesCombo), 1, 0);
    pl->addWidget(MegnevezesCombo, 1, 1);
    LabelGyariszam = buddyLabel(product, "LabelGyariszam", QStringLiteral("&Gyári szám:"), GyariszamEdit);
    pl->addWidget(LabelGyariszam, 2, 0);
    pl->addWidget(GyariszamEdit, 2, 1);
    pl->setRowStretch(3, 1);
    left->addWidget(product, r++, 0, 1, 2);
    left->addWidget(buddyLabel(this, "Label8", QStringLiteral("Megjegyzé&s:"), MegjegyzesEdit), r, 0);
    left->addWidget(MegjegyzesEdit, r++, 1);
    left->addWidget(buddyLabel(this, "Label9", QStringLiteral("&Részlegszám:"), ReszlegszamCombo), r, 0);
    left->addWidget(ReszlegszamCombo, r++, 1);
    left->addWidget(buddyLabel(this, "Label12", QStringLiteral("M&unkaszám:"), MunkaszamCombo), r, 0);
    left->addWidget(MunkaszamCombo, r++, 1);
    auto* state = new QHBoxLayout;
    CNormal = StockCheckBox(this, "CNormal", QStringLiteral("Normál"));
    CRontott = StockCheckBox(this, "CRontott", QStringLiteral("Rontott"));
    state->addWidget(CNormal);
    state->addWidget(CRontott);
    state->addStretch();
    left->addLayout(state, r++, 0, 1, 2);
    KeepOneTicked({CNormal, CRontott});

    auto* kinds = new QVBoxLayout;
    auto* withMovement = new QGroupBox(QStringLiteral("K&észletmozgással"), this);
    withMovement->setObjectName(QStringLiteral("GroupBox2"));
    auto* withoutMovement = new QGroupBox(QStringLiteral("Készletmozgás &nélkül"), this);
    withoutMovement->setObjectName(QStringLiteral("GroupBox3"));
    auto* wl = new QVBoxLayout(withMovement);
    auto* nl = new QVBoxLayout(withoutMovement);
    QList<QCheckBox*> all;
    for (int i = 0; i < KindCount; ++i) {
        // Seven boxes, Szamla to SzallitoVisszavet, fall into the first group and the remaining
        // six into the second.
        QGroupBox* owner = i < KeziSzamla ? withMovement : withoutMovement;
        KindBoxes[size_t(i)] =
            StockCheckBox(owner, kKindCaptions[i].name, QString::fromUtf8(kKindCaptions[i].caption));
        (i < KeziSzamla ? wl : nl)->addWidget(KindBoxes[size_t(i)]);
        all << KindBoxes[size_t(i)];
    }
    // Both groups are passed as one list, so they are treated together and not each for itself.
    KeepOneTicked(all);
    for (QGroupBox* g : {withMovement, withoutMovement}) {
        DeclareTextKind(g, TextKind::Caption);
        kinds->addWidget(g);
    }
    kinds->addStretch();

    auto* groups = new QHBoxLayout;
    // The captions set here are placeholders; showEvent replaces them with the company's own group
    // names or the translated default.
    for (int i = 0; i < 3; ++i) {
        auto* g = new QGroupBox(QStringLiteral("%1. csoport").arg(i + 1), this);
        g->setObjectName(QStringLiteral("CsoportGroup%1").arg(i + 1));
        auto* box = new QListWidget(g);
        box->setObjectName(QStringLiteral("Csoport%1Box").arg(i + 1));
        (new QVBoxLayout(g))->addWidget(box);
        GroupBoxes[size_t(i)] = g;
        GroupLists[size_t(i)] = box;
        groups->addWidget(g);
    }

    OKBtn = StockButton(this, "OKBtn", QStringLiteral("OK"));
    OKBtn->setDefault(true);
    CancelBtn = StockButton(this, "CancelBtn", QStringLiteral("Mégse"));
    Button1 = StockButton(this, "Button1", QStringLiteral("&Teljes lista"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(left, 0, 0);
    layout->addLayout(kinds, 0, 1);
    layout->addLayout(groups, 1, 0, 1, 2);
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    // The dialog closes with 1 only if StoreCriteria accepts the input; otherwise it stays open
    // with the faulty box emptied and focused.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // Takes the focus from the edit being typed in, so its editingFinished slot, such as the
        // name lookup of the product code, has run before the boxes are read.
        OKBtn->setFocus();
        if (StoreCriteria())
            done(1);
    });
    // Criteria is left as it was, and the next showEvent fills the boxes from it again, so edits
    // given up here do not come back.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
    // Stores nothing either: the caller tells this button by the result code and has to reset the
    // criteria itself, for example through ResetCriteria.
    connect(Button1, &QPushButton::clicked, this, [this] { done(kFullListResult); });
    InstallHelpPage(this, kHelpPage);
}

// Returns the code given to done: 1 for OK, 2 for Mégse, kFullListResult for the full list.
// Criteria holds new values only after 1. The layout is saved whatever the result.
int TKeszletLekerdSzuresForm::Run() {
    const int result = modalRunner().runModal(*this);
    HidePeriodList();
    AblakParamRoutines().PutLayout(kLayoutKey, this);
    return result;
}

// Sets the criteria back to their defaults but keeps the product group entries, which come from
// the database, and just unticks them. The widgets are not touched; they follow at the next
// showEvent.
void TKeszletLekerdSzuresForm::ResetCriteria() {
    // A copy, because the assignment of a fresh StockLedgerCriteria below would drop the loaded
    // groups; it goes back once its ticks are removed.
    TSzuresCsoportArray groups = Criteria.Csoportok;
    for (TSzuresCsoportList& level : groups)
        for (TSzuresCsoport& item : level)
            item.Kijelolt = false;
    Criteria = StockLedgerCriteria();
    Criteria.Csoportok = groups;
}

// Starting filter: all movements and one single day, the default document date being both ends of
// the range. ResetCriteria has to come first, as it would overwrite the values set after it.
void TKeszletLekerdSzuresForm::SetOpeningValues() {
    ResetCriteria();
    Criteria.Mozgasnem = QLatin1Char('O');
    Criteria.TermekValasztva = false;
    Criteria.DatumTol = GetDefaultDocumentDate();
    Criteria.DatumIg = Criteria.DatumTol;
    Criteria.Rontott = false;
}

// No other method here calls this, so the owner of the dialog has to; the group entries then
// survive ResetCriteria.
void TKeszletLekerdSzuresForm::LoadProductGroups() {
    DbQuery groups(QStringLiteral("Arucsop"), &company());
    groups.setSql(QStringLiteral("SELECT * FROM arucsop ORDER BY kod"));
    groups.open();
    LoadGroupCheckLists(groups, Criteria.Csoportok, GroupLists[0], GroupLists[1], GroupLists[2]);
    groups.close();
}

// Looks in the texts cached by LoadMessages first and asks the translation directly for a key not
// found there. For a cached key the Hungarian argument has no effect, since the fallback was
// settled when the text was fetched.
QString TKeszletLekerdSzuresForm::formText(const char* key, const QString& hungarian) const {
    const auto it = m_texts.constFind(QString::fromLatin1(key));
    return it != m_texts.cend() ? *it : GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

// Refills the cache at every show, so a changed language takes effect without building the dialog
// again. Some keys, such as msgSpecForrasRaktar, occur in two rows of kPartyTexts; the second
// insert overwrites the first with the same text.
void TKeszletLekerdSzuresForm::LoadMessages() {
    m_texts.clear();
    const auto fetch = [this](const char* key, const char* hungarian) {
        m_texts.insert(QString::fromLatin1(key),
                       GetComponentFormTextOr(QString::fromLatin1(key), this, QString::fromUtf8(hungarian)));
    };
    for (const PartyTexts& t : kPartyTexts) {
        fetch(t.sourceKey, t.sourceText);
        fetch(t.targetKey, t.targetText);
        fetch(t.sourceHintKey, t.sourceHint);
        fetch(t.targetHintKey, t.targetHint);
    }
    for (const auto& movement : kMovementKeys)
        fetch(movement[0], movement[1]);
    fetch("msgLezartSzallitolevelek", "Lezárt szállítólevelek megjelenítése a listában.");
    fetch("msgNyitottSzallitolevelek", "Nyitott szállítólevelek megjelenítése listában");
}

// The order counts: the messages are loaded before any formText call, and the combos are filled
// before LoadCriteria, which looks up the stored department and job among their entries.
// LoadCriteria also ends up setting the party labels through MozgasNemValtozas, so it must follow
// TranslateComponent.
void TKeszletLekerdSzuresForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    AblakParamRoutines().ApplyLayout(kLayoutKey, this);
    LoadMessages();
    // Only the texts change; the indexes the other tables rely on stay.
    for (int i = 0; i < 4; ++i)
        MozgasCombo->setItemText(i, formText(kMovementKeys[i][0], QString::fromUtf8(kMovementKeys[i][1])));
    // The fallback can be empty because LoadMessages has just cached this key together with its
    // Hungarian text.
    KindBoxes[SzallitoLezart]->setToolTip(formText("msgLezartSzallitolevelek", QString()));
    KindBoxes[SzallitoNyitott]->setToolTip(formText("msgNyitottSzallitolevelek", QString()));
    FillDepartmentAndJobCombos(ReszlegszamCombo, MunkaszamCombo, true);
    // Offers the serial numbers of all products; LoadCriteria then puts the stored one into the
    // edit.
    RefreshSerialList(false);
    LoadCriteria();
    // The key of an earlier pick must not be stored again by StoreCriteria when the criteria no
    // longer name a chosen product.
    if (!Criteria.TermekValasztva)
        m_pickedProduct = 0;
    for (int i = 0; i < 3; ++i) {
        // Removes the highlight of rows; the ticks are a separate state, written by LoadCriteria.
        GroupLists[size_t(i)]->clearSelection();
        // The settings are "Aru 1.csoport" to "Aru 3.csoport"; an empty one gives the translated
        // "1. csoport" and so on.
        const QString caption =
            ReadCompanyLanguageSetting(QStringLiteral("Aru %1.csoport").arg(i + 1), QString());
        GroupBoxes[size_t(i)]->setTitle(
            caption.isEmpty() ? TranslateBaseLanguageText(QStringLiteral("%1. csoport").arg(i + 1))
                              : caption);
    }
    // A company without the setting counts as "0", so the serial number line is hidden.
    const bool serials =
        FlagTextToBool(ReadCompanySetting(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0")));
    LabelGyariszam->setVisible(serials);
    GyariszamEdit->setVisible(serials);
    DatumTolPicker->setFocus();
    // The browser window is shared, so the dialog sets its own help page on it before one of the
    // pickers opens it.
    TallozForm().HelpPage = kHelpPage;
}

// Counterpart of StoreCriteria: a criterion added to one needs its line in the other, or it is
// lost between two openings of the dialog.
void TKeszletLekerdSzuresForm::LoadCriteria() {
    const StockLedgerCriteria& c = Criteria;
    // findData gives -1 for a code that is not in the list, for example a deleted department; qMax
    // turns that into entry 0, which StoreCriteria treats as no choice.
    ReszlegszamCombo->setCurrentIndex(qMax(0, ReszlegszamCombo->findData(c.Reszlegszam)));
    MunkaszamCombo->setCurrentIndex(qMax(0, MunkaszamCombo->findData(c.Munkaszam)));
    GyariszamEdit->setEditText(c.Gyariszam);
    SetStockDate(DatumTolPicker, c.DatumTol);
    SetStockDate(DatumigPicker, c.DatumIg);
    MegjegyzesEdit->setText(c.Megjegyzes);
    SorszamTolEdit->setText(c.SorszamTol);
    SorszamIgEdit->setText(c.SorszamIg);
    ForrasCombo->setText(c.Forras);
    CelCombo->setText(c.Cel);
    ArukodCombo->setText(c.Arukod);
    MegnevezesCombo->setText(c.Megnevezes);
    m_ugyfelValasztva = c.UgyfelValasztva;
    m_raktarValasztva = c.RaktarValasztva;
    m_termekValasztva = c.TermekValasztva;
    CNormal->setChecked(c.Normal);
    CRontott->setChecked(c.Rontott);
    // Inverse of kMovements; any other letter, also an unset one, falls to index 0, Összes.
    const int index = c.Mozgasnem == QLatin1Char('A')   ? 3
                      : c.Mozgasnem == QLatin1Char('B') ? 1
                      : c.Mozgasnem == QLatin1Char('K') ? 2
                                                        : 0;
    MozgasCombo->setCurrentIndex(index);
    // Sets labels and enabling for the stored movement; with clear off the party names loaded
    // above remain.
    MozgasNemValtozas(index, false);
    // The stored flags win over the movement's defaults; its enabling stays.
    for (int i = 0; i < KindCount; ++i)
        KindBoxes[size_t(i)]->setChecked(c.Kinds[size_t(i)]);
    WriteGroupCheckStates(c.Csoportok, GroupLists[0], GroupLists[1], GroupLists[2]);
}

// Checks both row numbers before writing anything, so a refusal leaves Criteria unchanged. An
// empty box is accepted. " 12 " is stored as "12", while "12a" is cleared, named in the warning
// and focused, and false keeps the dialog open.
bool TKeszletLekerdSzuresForm::StoreCriteria() {
    for (QLineEdit* edit : {SorszamTolEdit, SorszamIgEdit}) {
        const QString text = edit->text().trimmed();
        // The trimmed text goes back into the box because the criteria are read from there further
        // down.
        edit->setText(text);
        if (!text.isEmpty() && !IsIntegerText(text)) {
            edit->clear();
            ShowWarning(Msg::MSG_NEM_EGESZ_SZAM.arg(text));
            edit->setFocus();
            return false;
        }
    }
    StockLedgerCriteria& c = Criteria;
    c.Reszlegszam = ReszlegszamCombo->currentData().toString();
    // Entry 0 stands for no choice, so its caption is not kept as a department name.
    c.ReszlegszamNev = ReszlegszamCombo->currentIndex() > 0 ? ReszlegszamCombo->currentText() : QString();
    c.Munkaszam = MunkaszamCombo->currentData().toString();
    c.MunkaszamNev = MunkaszamCombo->currentIndex() > 0 ? MunkaszamCombo->currentText() : QString();
    c.DatumTol = StockDateOf(DatumTolPicker);
    c.DatumIg = StockDateOf(DatumigPicker);
    c.Megjegyzes = MegjegyzesEdit->text();
    c.Gyariszam = GyariszamEdit->currentText();
    c.SorszamTol = SorszamTolEdit->text();
    c.SorszamIg = SorszamIgEdit->text();
    c.Forras = ForrasCombo->text();
    c.Cel = CelCombo->text();
    c.Arukod = ArukodCombo->text();
    // Zero means nothing was picked in this dialog; the key already in Criteria then stays.
    if (m_pickedProduct != 0)
        c.TermekKod = m_pickedProduct;
    c.Megnevezes = MegnevezesCombo->text();
    c.UgyfelValasztva = m_ugyfelValasztva;
    c.RaktarValasztva = m_raktarValasztva;
    c.TermekValasztva = m_termekValasztva;
    c.Normal = CNormal->isChecked();
    c.Rontott = CRontott->isChecked();
    for (int i = 0; i < KindCount; ++i)
        c.Kinds[size_t(i)] = KindBoxes[size_t(i)]->isChecked();
    // The bound turns the -1 of a combo without selection into 0 and keeps the access to
    // kMovements inside its four entries.
    c.MozgasIndex = qBound(0, MozgasCombo->currentIndex(), 3);
    c.Mozgasnem = kMovements[c.MozgasIndex];
    ReadGroupCheckStates(c.Csoportok, GroupLists[0], GroupLists[1], GroupLists[2]);
    return true;
}

// Enabling and tick are set together, so a kind ruled out by the movement cannot stay ticked
// behind a disabled box.
void TKeszletLekerdSzuresForm::setKind(int box, bool enabled, bool checked) {
    KindBoxes[size_t(box)]->setEnabled(enabled);
    KindBoxes[size_t(box)]->setChecked(checked);
}

// Adapts the dialog to a movement: party labels and hints from kPartyTexts, then the kind boxes
// from kKindTable. With clear on, as after a choice by the user, the party names go too, since a
// warehouse name may now stand in a customer's box.
void TKeszletLekerdSzuresForm::MozgasNemValtozas(int index, bool clear) {
    index = qBound(0, index, 3);
    if (clear) {
        ForrasCombo->clear();
        CelCombo->clear();
    }
    const PartyTexts& t = kPartyTexts[index];
    Label3->setText(formText(t.sourceKey, QString::fromUtf8(t.sourceText)));
    Label4->setText(formText(t.targetKey, QString::fromUtf8(t.targetText)));
    ForrasCombo->setToolTip(formText(t.sourceHintKey, QString::fromUtf8(t.sourceHint)));
    CelCombo->setToolTip(formText(t.targetHintKey, QString::fromUtf8(t.targetHint)));
    // The previous movement is not stored but read from the boxes: Átadas is the one column that
    // disables both Számla and the closed delivery notes. Going from Átadas to Kivet, the table
    // says Kept for Számla, which would leave it disabled without the reset below. It has to be
    // read before the table is applied.
    const bool fromTransfer = !KindBoxes[Szamla]->isEnabled() && !KindBoxes[SzallitoLezart]->isEnabled();
    if (fromTransfer && index != 3)
        for (int box : {int(Szamla), int(SzallitoLezart), int(SzallitoNyitott)})
            setKind(box, true, true);
    // Kept leaves a box as it is. Átadas, for example, ticks Könyvelés and disables and unticks
    // the other twelve; going on to Összes ticks eleven and keeps Számla and Könyvelés as they
    // stand.
    for (int box = 0; box < KindCount; ++box) {
        const Set what = kKindTable[box][index];
        if (what == Set::On)
            setKind(box, true, true);
        else if (what == Set::Off)
            setKind(box, false, false);
    }
    // False for Átadas alone, as the table or the reset above enables Számla for the other
    // movements. The two invoice kinds without stock movement follow it: Kézi számla for Összes
    // and Kivet, Bejövő számla for Összes and Bevét.
    const bool invoices = KindBoxes[Szamla]->isEnabled();
    KindBoxes[KeziSzamla]->setEnabled(invoices && (index == 0 || index == 2));
    KindBoxes[Bejovo]->setEnabled(invoices && (index == 0 || index == 1));
    if (!KindBoxes[Bejovo]->isEnabled())
        KindBoxes[Bejovo]->setChecked(false);
}

// A typed name is no longer one picked from the list, so the flag of that party's kind is dropped.
// The box alone does not tell the kind: under Bevét the first box is the supplier and uses the
// customer flag, under Átadas both boxes are warehouses and share one flag.
void TKeszletLekerdSzuresForm::partyTyped(bool source) {
    const int index = MozgasCombo->currentIndex();
    if (source) {
        (index == 1 ? m_ugyfelValasztva : m_raktarValasztva) = false;
    } else {
        (index == 0 || index == 2 ? m_ugyfelValasztva : m_raktarValasztva) = false;
    }
}

// Code and name describe the same product, so typing in one empties the other and ends the picked
// state. Once both are empty, the serial numbers of all products are offered again.
void TKeszletLekerdSzuresForm::productTyped(QLineEdit* other) {
    other->clear();
    m_termekValasztva = false;
    if (ArukodCombo->text().isEmpty() && MegnevezesCombo->text().isEmpty())
        RefreshSerialList(false);
}

// Opens the shared browser on the customers or the warehouses, by the same index rule as
// partyTyped, and takes over the name of the chosen row. A cancelled browser or an empty list
// changes neither box nor flag.
void TKeszletLekerdSzuresForm::chooseParty(bool source) {
    const int index = MozgasCombo->currentIndex();
    const bool customers = source ? index == 1 : (index == 0 || index == 2);
    TCegesDM& dm = TCegesDM::Instance();
    SqlDataSet& data = customers ? dm.TallozTUgyfel : dm.RaktarT;
    TTallozForm& browser = TallozForm();
    // Closing first forces a fresh read if the shared data set was still open.
    data.close();
    data.open();
    browser.wwDataSource1->setDataSet(&data);
    browser.BrowseKey = customers ? QStringLiteral("ÜgyfélTTallóz") : QStringLiteral("RaktárTallóz");
    if (browser.Run() == 1 && !data.isEmpty()) {
        QLineEdit* box = source ? ForrasCombo : CelCombo;
        // setText does not emit textEdited, so partyTyped does not run and the flag set next
        // holds.
        box->setText(
            data.fieldValue(customers ? QStringLiteral("NEV") : QStringLiteral("MEGNEVEZES")).toString());
        (customers ? m_ugyfelValasztva : m_raktarValasztva) = true;
    }
    data.close();
    browser.RestoreBrowseSql();
}

// Serves both product boxes; byName tells which one asked. A choice fills both boxes, whichever
// opened the list.
void TKeszletLekerdSzuresForm::ArukodComboButtonClick(bool byName) {
    TCegesDM& dm = TCegesDM::Instance();
    SqlDataSet& products = dm.TallozAruSzolg;
    TTallozForm& browser = TallozForm();
    // Every product and service, not only those in stock: the ledger holds the others too. The
    // shared list gets its statement back afterwards.
    const QStringList saved = products.sql;
    dm.SetProductServiceBrowseSql(true);
    products.open();
    browser.wwDataSource1->setDataSet(&products);
    browser.BrowseKey = QStringLiteral("ÁruTallózSzolg");
    browser.PreferredColumn = byName ? 1 : 2;
    if (browser.Run() == 1 && !products.isEmpty()) {
        ArukodCombo->setText(products.fieldValue(QStringLiteral("ARUKOD")).toString());
        MegnevezesCombo->setText(products.fieldValue(QStringLiteral("MEGNEVEZES")).toString());
        // Has to be set before RefreshSerialList(true), which binds it in its query.
        m_pickedProduct = products.fieldValue(QStringLiteral("KOD")).toInt();
        // A product picked from the name box leaves the flag off; one picked from the code box
        // sets it.
        m_termekValasztva = !byName;
        RefreshSerialList(true);
    }
    browser.RestoreBrowseSql();
    products.close();
    products.sql = saved;
}

// Looks up the name for the exact code. An empty code returns at once, so a name typed for a
// search by name is not touched; an unknown code also leaves the name box as it is.
void TKeszletLekerdSzuresForm::ArukodComboExit() {
    const QString code = ArukodCombo->text();
    if (code.trimmed().isEmpty())
        return;
    QSqlQuery q = company().exec(QStringLiteral("SELECT a3.megnevezes FROM aru1 a1 JOIN aru3 a3 ON a3.kod = "
                                                "a1.kod WHERE a1.arukod = ?"),
                                 {code});
    if (q.next())
        MegnevezesCombo->setText(q.value(0).toString());
}

void TKeszletLekerdSzuresForm::RefreshSerialList(bool forProduct) {
    // Clearing an editable combo empties its edit, and the first item added becomes the current
    // text, so the typed text is saved here and put back at the end.
    const QString text = GyariszamEdit->currentText();
    GyariszamEdit->clear();
    QSqlQuery q = forProduct
                      ? company().exec(QStringLiteral("SELECT DISTINCT k2.gyariszam FROM konyv2 k2 JOIN "
                                                      "konyv k ON k.sorszam = k2.sorszam WHERE "
                                                      "k2.gyariszam IS NOT NULL AND k.arukod = ? "
                                                      "ORDER BY 1"),
                                       {m_pickedProduct})
                      : company().exec(QStringLiteral("SELECT DISTINCT k2.gyariszam FROM konyv2 k2 JOIN "
                                                      "konyv k ON k.sorszam = k2.sorszam WHERE "
                                                      "k2.gyariszam IS NOT NULL ORDER BY 1"));
    while (q.next())
        GyariszamEdit->addItem(q.value(0).toString());
    GyariszamEdit->setEditText(text);
}

// OK stops being the default button while the list is open, so that Enter belongs to the list; the
// Hide branch of eventFilter sets it back however the list closes.
void TKeszletLekerdSzuresForm::ShowPeriodList() {
    OKBtn->setDefault(false);
    // The month of the start date picks the row below, so an empty date is first set to today.
    if (!StockDateOf(DatumTolPicker).isValid())
        DatumTolPicker->setDate(QDate::currentDate());
    // A start date in March puts the cursor on row 3; the months thus have to stand at rows 1 to
    // 12 of PeriodTexts.
    HonapokCOmbo->setCurrentRow(DatumTolPicker->date().month());
    // A popup is placed in screen coordinates, hence the mapping of the button's lower left
    // corner.
    HonapokCOmbo->move(IdoszakGomb->mapToGlobal(QPoint(0, IdoszakGomb->height())));
    HonapokCOmbo->show();
    HonapokCOmbo->setFocus();
}

// Shared by the mouse click and the Enter key; kind is the row of the list.
void TKeszletLekerdSzuresForm::ChoosePeriod(int kind) {
    SetPeriodDateEdits(DatumTolPicker, DatumigPicker, kind);
    HidePeriodList();
}

// Hiding a list that is already hidden does nothing, so Run can call this after every dialog.
void TKeszletLekerdSzuresForm::HidePeriodList() {
    HonapokCOmbo->hide();
}

// Handles the period list and the keys of the six watched boxes. Returning true swallows the key,
// so the widget and the dialog do not act on it as well; Esc in the list, for instance, closes the
// list and not the dialog.
bool TKeszletLekerdSzuresForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == HonapokCOmbo) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ChoosePeriod(HonapokCOmbo->currentRow());
                return true;
            }
            if (key == Qt::Key_Escape) {
                HidePeriodList();
                return true;
            }
        } else if (event->type() == QEvent::Hide) {
            // Chosen, Esc, or a click outside the list: OK is the default button again.
            OKBtn->setDefault(true);
            // The focus goes on to the field after the dates instead of staying with the hidden
            // list.
            MozgasCombo->setFocus();
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool altDown = key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier;
    if (watched == ForrasCombo || watched == CelCombo) {
        if (altDown) {
            chooseParty(watched == ForrasCombo);
            return true;
        }
        // Under Összes one Backspace empties the whole party box; with the other movements it
        // deletes a character as usual. clear emits no textEdited, so partyTyped has to be called
        // by hand to drop the flag.
        if (key->key() == Qt::Key_Backspace && MozgasCombo->currentIndex() == 0) {
            static_cast<QLineEdit*>(watched)->clear();
            partyTyped(watched == ForrasCombo);
            return true;
        }
    } else if (watched == ArukodCombo || watched == MegnevezesCombo) {
        if (altDown) {
            ArukodComboButtonClick(watched == MegnevezesCombo);
            return true;
        }
    } else if (watched == ReszlegszamCombo || watched == MunkaszamCombo) {
        // A closed combo has no text to delete, so Backspace takes it back to entry 0, no choice.
        if (key->key() == Qt::Key_Backspace) {
            static_cast<QComboBox*>(watched)->setCurrentIndex(0);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cv
