// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/company/TSEgyeb.h"

#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TUzenetForm.h"
#include "core/datamodule/TCegesDM.h"
#include "settings/frame/SettingsChoices.h"
#include "settings/frame/SettingsModel.h"
#include "settings/frame/SettingsTexts.h"
#include "settings/frame/TBeallitform.h"
#include "settings/workstation/TSPenztargep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace cv {

namespace {

// Builds the page for stock, offered defaults, serial numbers, weight and decimals, and ties most
// controls to company settings through Bindings. Two things are handled by hand: the price-offer
// list, which is refilled whenever the valuation method changes, and the default warehouse, which
// is loaded and saved outside Bindings. Warehouse names and codes sit in two combos that share one
// index. LoadPage must run first, because it keeps the context from which the warehouses are read.
const QString kValuationKey = QStringLiteral("Keszletertek szamitasa");
const QString kWarehouseKey = QStringLiteral("Raktar felajanlas");
// The bindings of the decimals store the item's text, not its index: choosing the third item
// stores "4", not "2". Items may thus be added without changing the meaning of stored values.
const QStringList kPriceDecimals = {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("4"),
                                    QStringLiteral("6")};

// The combo shows display texts, so the shown one is turned back into its stored form before it is
// compared; "FIFO" is a stored text.
bool valuationCountsPurchasePrice(const QString& shown) {
    const QString stored = GetValuationMethodStoredText(shown);
    return stored == QLatin1String("FIFO") || stored == QLatin1String("Mérlegelt átlagár");
}

} // namespace

TSEgyeb::TSEgyeb(QWidget* parent)
    : TSettingsPage(QStringLiteral("TSEgyeb"), SettingsSection::Company, parent) {
    QFormLayout* stock = AddGroup(QStringLiteral("gbKeszlet"), QStringLiteral("Készletkezelés"));
    SzamitCombo = AddCombo(stock, QStringLiteral("SzamitCombo"), QStringLiteral("Készletérték számítása:"));
    ArAjanlCombo =
        AddCombo(stock, QStringLiteral("ArAjanlCombo"), QStringLiteral("Bevételezésnél ár felajánlása:"));
    CBKonyvArNelkul =
        AddCheck(stock, QStringLiteral("CBKonyvArNelkul"), QStringLiteral("Készletkönyvelés ár nélkül"));
    CBMehetminuszba =
        AddCheck(stock, QStringLiteral("CBMehetminuszba"), QStringLiteral("Raktárkészlet mehet mínuszba"));

    QFormLayout* offers = AddGroup(QStringLiteral("gbFelajanlas"), QStringLiteral("Felajánlások"));
    KelteAjanlCombo =
        AddCombo(offers, QStringLiteral("KelteAjanlCombo"), QStringLiteral("Dátum felajánlás:"));
    BejovoKelteAjanlCombo =
        AddCombo(offers, QStringLiteral("BejovoKelteAjanlCombo"), QStringLiteral("Bejövő dátum felajánlás:"));
    ArukAjanlCombo =
        AddCombo(offers, QStringLiteral("ArukAjanlCombo"), QStringLiteral("Áruk felajánlása kimenő irány:"));
    ArukAjanlComboBejovo = AddCombo(offers, QStringLiteral("ArukAjanlComboBejovo"),
                                    QStringLiteral("Áruk felajánlása bejövő irány:"));
    ComboRaktarAjanlo =
        AddCombo(offers, QStringLiteral("ComboRaktarAjanlo"), QStringLiteral("Alapértelmezett raktár:"));
    // Lets eventFilter see the focus arriving, which is when the warehouse list is read again.
    ComboRaktarAjanlo->installEventFilter(this);
    // Never shown: row by row it holds the codes of the warehouses whose names stand in
    // ComboRaktarAjanlo. Both must be filled and cleared together.
    ComboRaktarAjanloKod = new QComboBox(this);
    ComboRaktarAjanloKod->setObjectName(QStringLiteral("ComboRaktarAjanloKod"));
    ComboRaktarAjanloKod->hide();
    KesleltetettSzures = AddCheck(offers, QStringLiteral("KesleltetettSzures"),
                                  QStringLiteral("Nagy terméktörzs esetén késleltetett szűrés"));
    cbTelefonszam =
        AddCheck(offers, QStringLiteral("cbTelefonszam"),
                 QStringLiteral("Számlán és szállítólevélen az ügyfél telefonszámának megjelenítése"));

    QFormLayout* serial = AddGroup(QStringLiteral("gbGyariszam"), QStringLiteral("Gyári szám és súly"));
    CBGyariszam = AddCheck(serial, QStringLiteral("CBGyariszam"), QStringLiteral("Gyári szám kezelése"));
    CBGyariszam2 = AddCheck(serial, QStringLiteral("CBGyariszam2"),
                            QStringLiteral("egynél nagyobb mennyiség esetén is megadható"));
    cbGyariszam3 = AddCheck(serial, QStringLiteral("cbGyariszam3"),
                            QStringLiteral("nyomtatása akkor is, ha a súly kezelése aktív"));
    CBGyariszam4 = AddCheck(serial, QStringLiteral("CBGyariszam4"),
                            QStringLiteral("figyelmeztetés mennyiségi probléma esetén"));
    for (QCheckBox* b : {CBGyariszam2, cbGyariszam3, CBGyariszam4})
        b->setContentsMargins(20, 0, 0, 0);
    CBSuly = AddCheck(serial, QStringLiteral("CBSuly"), QStringLiteral("Súly kezelése"));
    EditSulyMee = AddEdit(serial, QStringLiteral("EditSulyMee"), QStringLiteral("Mértékegység:"), 3);
    STizedCombo =
        AddCombo(serial, QStringLiteral("STizedCombo"), QStringLiteral("Súly kerekítés:"), kPriceDecimals);

    QFormLayout* decimals =
        AddGroup(QStringLiteral("gbTizedesjegyek"), QStringLiteral("Tizedesjegyek beállítása (alapvaluta)"));
    ETizedCombo =
        AddCombo(decimals, QStringLiteral("ETizedCombo"), QStringLiteral("Egységárnál:"), kPriceDecimals);
    NTizedCombo =
        AddCombo(decimals, QStringLiteral("NTizedCombo"), QStringLiteral("Nettó és bruttó értéknél:"),
                 {QStringLiteral("0"), QStringLiteral("2")});
    MTizedCombo = AddCombo(decimals, QStringLiteral("MTizedCombo"), QStringLiteral("Mennyiségnél:"),
                           {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("4")});
    BEtizedCombo =
        AddCombo(decimals, QStringLiteral("BEtizedCombo"),
                 SettingsDefaultText(QStringLiteral("msgCapBSzlaTizedesAlapvalutaNemFt")), kPriceDecimals);
    BMTizedCombo =
        AddCombo(decimals, QStringLiteral("BMTizedCombo"), QStringLiteral("Bejövő számla mennyiségénél:"),
                 {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("4")});
    m_body->addStretch();

    // Fires for changes made by code as well as by the user, so showing another stored method also
    // refills the price offers.
    connect(SzamitCombo, &QComboBox::currentIndexChanged, this, [this] { SzamitComboChange(); });
    // CBGyariszam2 is in this list because it follows CBGyariszam and itself governs CBGyariszam4.
    // The other two followers govern nothing and need no connection.
    for (QCheckBox* b : {CBGyariszam, CBSuly, CBGyariszam2})
        connect(b, &QCheckBox::toggled, this, [this] { FollowSerialNumberBoxes(); });

    using E = SettingEncoding;
    const QString zero = QStringLiteral("0");
    SettingBinding price = CompanyChoice(QStringLiteral("Ar felajanlas"), ArAjanlCombo,
                                         QStringLiteral("Utolsó beszerzési ár"), choices::CostBasis());
    // The number of offers depends on the valuation method, so ArAjanlComboFeltolt fills this
    // combo instead of the general choice filling.
    price.pageFillsItems = true;
    // The valuation must stay second in this list, since LoadPage and ShowPage fetch it with
    // Bindings.at(1). New entries belong after it.
    Bindings = {
        CompanySetting(QStringLiteral("Kesleltetett szures"), KesleltetettSzures, zero, E::Flag),
        CompanyChoice(kValuationKey, SzamitCombo, QStringLiteral("Nem számol"), choices::Valuation()),
        price,
        CompanyChoice(QStringLiteral("Datum felajanlas"), KelteAjanlCombo, QStringLiteral("Számla kelte"),
                      choices::DateBasis()),
        CompanyChoice(QStringLiteral("Bejovo Datum felajanlas"), BejovoKelteAjanlCombo,
                      QStringLiteral("Számla kelte"), choices::DateBasis()),
        CompanyChoice(QStringLiteral("Aru talloz felajanlas"), ArukAjanlCombo, QStringLiteral("Összes áru"),
                      choices::StockScope()),
        CompanyChoice(QStringLiteral("Aru talloz felajanlas bejovo"), ArukAjanlComboBejovo,
                      QStringLiteral("Összes áru"), choices::StockScope()),
        CompanySetting(QStringLiteral("Keszletkonyveles arnelkul"), CBKonyvArNelkul, zero, E::Flag),
        CompanySetting(QStringLiteral("Raktarkeszlet mehet minuszba"), CBMehetminuszba, zero, E::Flag),
        CompanySetting(QStringLiteral("Gyari szam kezelese"), CBGyariszam, zero, E::Flag),
        CompanySetting(QStringLiteral("Gyari szam egynel nagyobb mennyiseggel is"), CBGyariszam2, zero,
                       E::Flag),
        CompanySetting(QStringLiteral("Gyari szam nyomtatasa a suly helyett"), cbGyariszam3, zero, E::Flag),
        CompanySetting(QStringLiteral("Gyari szam figyelmeztetes"), CBGyariszam4, zero, E::Flag),
        CompanySetting(QStringLiteral("Suly"), CBSuly, zero, E::Flag),
        CompanySetting(QStringLiteral("SulyMee"), EditSulyMee, QStringLiteral("kg"), E::Text),
        CompanySetting(QStringLiteral("Sulynal tizedesek"), STizedCombo, zero, E::ItemText),
        CompanySetting(QStringLiteral("Szamlan es szalleven telefonszam"), cbTelefonszam, zero, E::Flag),
        CompanySetting(QStringLiteral("Egysegarnal tizedesek"), ETizedCombo, zero, E::ItemText),
        CompanySetting(QStringLiteral("Netto erteknel tizedesek"), NTizedCombo, zero, E::ItemText),
        CompanySetting(QStringLiteral("Mennyisegnel tizedesek"), MTizedCombo, zero, E::ItemText),
        CompanySetting(QStringLiteral("Bejovo egysegarnal tizedesek"), BEtizedCombo, zero, E::ItemText),
        CompanySetting(QStringLiteral("Bejovo mennyisegnel tizedesek"), BMTizedCombo, zero, E::ItemText),
    };
}

void TSEgyeb::LoadPage(SettingsContext& c) {
    // The pointer is used again each time the warehouse combo gets the focus, so the context must
    // live as long as the page is in use.
    m_context = &c;
    // The valuation is shown before the price offer is filled, because the offer depends on it.
    const SettingBinding& valuation = Bindings.at(1);
    FillChoiceCombo(valuation);
    ShowStoredText(valuation, StoredTextOf(valuation, c.model));
    // Needs the method shown just above; the base load that follows can then find the stored offer
    // among the items, including the fourth one.
    ArAjanlComboFeltolt();
    TSettingsPage::LoadPage(c);
    // Called explicitly because toggled is not emitted when loading leaves a box in the state it
    // already had, and the dependent boxes would then keep their initial state.
    FollowSerialNumberBoxes();
    // Kept apart from the combo so that a stored warehouse missing from the list is not lost.
    // Without a stored value it is 1.
    m_storedWarehouse = c.model.Company(kWarehouseKey, QStringLiteral("1")).trimmed().toInt();
    fillWarehouses(m_storedWarehouse);
    // The unit-price and quantity decimals show the stored values and are written back unchanged.
    for (QComboBox* combo : {ETizedCombo, MTizedCombo}) {
        combo->setEnabled(false);
        LabelOf(combo)->setEnabled(false);
    }
    // Currency code 1 stands for the forint. With it the net and gross decimals are hidden
    // together with their label; the binding stays in place.
    const bool baseIsForint =
        c.model.Company(QStringLiteral("Alapertelmezett valuta"), QStringLiteral("1")).trimmed() ==
        QLatin1String("1");
    NTizedCombo->setVisible(!baseIsForint);
    LabelOf(NTizedCombo)->setVisible(!baseIsForint);
}

// Without the company right the valuation is left as it was loaded. If the stored method differs
// from the shown one, the change of index also rebuilds the price offers.
void TSEgyeb::ShowPage(SettingsContext& c, const QString&) {
    // Runs before the test below, which reads whether SzamitCombo is still enabled.
    c.form.SzamlaSorszamAtirasCheck();
    // Once the method can no longer change, it shows what is stored (another workstation may have
    // recorded the first item row meanwhile).
    if (!SzamitCombo->isEnabled() && c.companyRight)
        ShowStoredText(Bindings.at(1), StoredTextOf(Bindings.at(1), c.model));
    const bool baseIsForint = c.form.DefaultCurrencyCode() == 1;
    LabelOf(BEtizedCombo)
        ->setText(SettingsText(baseIsForint ? QStringLiteral("msgCapBSzlaTizedesAlapvalutaFt")
                                            : QStringLiteral("msgCapBSzlaTizedesAlapvalutaNemFt")));
}

// Rebuilds the price offers for the method now shown and keeps the user's selection where the new
// list still has it. The selection is carried over by its text, as the list may get shorter.
void TSEgyeb::ArAjanlComboFeltolt() {
    const QString before = ArAjanlCombo->currentText();
    const ChoiceSet set = choices::CostBasis();
    // Clearing and filling would otherwise send index changes that nobody chose; signals come back
    // on once the final index is set.
    ArAjanlCombo->blockSignals(true);
    ArAjanlCombo->clear();
    // The first three offers are there for every method. The choice set must hold at least four
    // stored texts, the fourth being the one added below.
    for (int i = 0; i < 3; ++i)
        ArAjanlCombo->addItem(set.display(set.stored.at(i)));
    if (valuationCountsPurchasePrice(SzamitCombo->currentText()))
        ArAjanlCombo->addItem(set.display(set.stored.at(3)));
    // If the fourth offer was selected under FIFO and the new method has only three, the text is
    // not found and the third offer, index 2, is selected. If nothing was selected before, as on
    // the first load, nothing is selected now and the load supplies the stored value.
    const int again = before.isEmpty() ? -1 : ArAjanlCombo->findText(before);
    if (again >= 0)
        ArAjanlCombo->setCurrentIndex(again);
    else if (!before.isEmpty())
        ArAjanlCombo->setCurrentIndex(ArAjanlCombo->count() < 3 ? 0 : 2);
    else
        ArAjanlCombo->setCurrentIndex(-1);
    ArAjanlCombo->blockSignals(false);
}

void TSEgyeb::SzamitComboChange() {
    ArAjanlComboFeltolt();
}

// The order matters: the last line asks whether CBGyariszam2 is enabled, which the first line has
// just decided. With CBGyariszam off, CBGyariszam4 is off too, even if CBGyariszam2 should still
// be ticked. Printing beside the weight needs both serial numbers and weight switched on.
void TSEgyeb::FollowSerialNumberBoxes() {
    ApplyMaster(this, CBGyariszam2, CBGyariszam->isChecked());
    ApplyMaster(this, cbGyariszam3, CBGyariszam->isChecked() && CBSuly->isChecked());
    ApplyMaster(this, CBGyariszam4, CBGyariszam2->isEnabled() && CBGyariszam2->isChecked());
}

// Reads the warehouses afresh and selects the one with the given code. Before LoadPage there is no
// context, and both combos stay empty.
void TSEgyeb::fillWarehouses(int selectedCode) {
    ComboRaktarAjanlo->clear();
    ComboRaktarAjanloKod->clear();
    if (!m_context)
        return;
    SqlDataSet& warehouses = m_context->dm.Raktar;
    // The dataset belongs to the data module, so it is closed before its SQL is replaced and
    // closed again after the rows are copied.
    warehouses.close();
    warehouses.setSql(QStringLiteral("SELECT * FROM RAKTAR\nWHERE AKTIV = 0\nORDER BY KOD"));
    warehouses.open();
    const Field& code = warehouses.fieldByName(QStringLiteral("KOD"));
    // The name column of the current language may not exist in the result; MEGNEVEZES then takes
    // its place.
    const Field* name = warehouses.findField(CurrentLanguageColumn(QStringLiteral("MEGNEVEZES")));
    if (!name)
        name = &warehouses.fieldByName(QStringLiteral("MEGNEVEZES"));
    // One pass fills both combos, so the same index means the same warehouse in each.
    for (int row = 0; row < warehouses.recordCount(); ++row) {
        ComboRaktarAjanloKod->addItem(warehouses.valueAt(row, code).toString());
        ComboRaktarAjanlo->addItem(warehouses.valueAt(row, *name).toString());
    }
    warehouses.close();
    // The match is on the whole text, so code 1 does not select 11. A code that is not listed
    // gives -1, which leaves both combos without a selection.
    const int index = ComboRaktarAjanloKod->findText(QString::number(selectedCode));
    ComboRaktarAjanlo->setCurrentIndex(index);
    ComboRaktarAjanloKod->setCurrentIndex(index);
}

// The chosen code is worked out before fillWarehouses clears the combos, so the selection survives
// the refill if the warehouse is still listed.
void TSEgyeb::ComboRaktarAjanloEnter() {
    fillWarehouses(ChosenWarehouse());
}

// With no selection the code found at load is returned. If warehouse 3 was stored but is no longer
// listed, saving writes 3 back instead of an empty choice.
int TSEgyeb::ChosenWarehouse() const {
    const int index = ComboRaktarAjanlo->currentIndex();
    return index < 0 ? m_storedWarehouse : ComboRaktarAjanloKod->itemText(index).toInt();
}

// The notes come before anything is written and only inform: whatever the user does with them, the
// save goes on. At most one appears, since they need opposite states of CBMehetminuszba.
void TSEgyeb::SavePage(SettingsContext& c) {
    if (c.companyRight) {
        // The note on a register without negative stock is told at every OK while the two stand
        // together (its box silences it); the register counts as chosen in this same OK too, as the
        // register page writes its choice only after the company's commit.
        const TSPenztargep& registerPage = *c.form.pgPenztargep;
        if (registerPage.ChosenKind() != CashRegisterLinkKind::None && !CBMehetminuszba->isChecked())
            UzenetForm().ShowInfo(SettingsMessage(QStringLiteral("msgPenztargepMinuszRaktarkeszlet")),
                                  Msg::MSG_INFORMACIO.text(), Msg::rsUzenetNeJelenjenMegFigyelmeztetes.text(),
                                  QStringLiteral("PenztargepMinusz"), 0);
        // Tests the stored form of the method, so the note does not depend on the display
        // language.
        if (CBMehetminuszba->isChecked() &&
            GetValuationMethodStoredText(SzamitCombo->currentText()) == QLatin1String("FIFO"))
            UzenetForm().ShowInfo(SettingsMessage(QStringLiteral("msgFifoMinusz")),
                                  Msg::MSG_INFORMACIO.text(), Msg::rsUzenetNeJelenjenMegFigyelmeztetes.text(),
                                  QStringLiteral("FifoMinusz"), 0);
    }
    TSettingsPage::SavePage(c);
    // The warehouse has no binding and is written here. It is a company value, yet it depends on
    // the user right, unlike the notes above and the step below.
    if (c.userRight)
        c.model.SetCompany(kWarehouseKey, QString::number(ChosenWarehouse()));
    // Queued for after the commit, so the rule is not applied while the save can still fail. The
    // lambda holds a reference to the data module, which must still exist when it runs; the
    // context itself is not captured.
    if (c.companyRight)
        c.model.AddAfterCommit([&dm = c.dm] { dm.ApplyNegativeStockBrowseRule(); });
}

// Refills the list and then passes the event on to the base, so the combo still gets its focus as
// usual.
bool TSEgyeb::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ComboRaktarAjanlo && event->type() == QEvent::FocusIn)
        ComboRaktarAjanloEnter();
    return TSettingsPage::eventFilter(watched, event);
}

} // namespace cv
