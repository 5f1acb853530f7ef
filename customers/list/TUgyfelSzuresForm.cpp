// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/list/TUgyfelSzuresForm.h"

#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SettingsStore.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/CustomerWidgets.h"
#include "customers/list/TUgyfelSzerzodesSzures.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cv {

namespace {

// Builds the customer filter dialog in code and moves values between its controls and a criteria
// object that the caller owns and passes by reference. The calling order matters:
// LoadCriteriaLists prepares the check lists and their criteria, then a show event runs FormShow,
// which fills the combos and calls LoadFromCriteria. Edits stay in the controls until OKBtnClick
// calls StoreToCriteria, so the other ways of closing leave the criteria as they were. The
// contract products are the exception: they are held in the shared TUgyfelSzerzodesSzures dialog
// between loading and storing, and this form shows just a product name for each of its two lists.
const QString kLayoutKey = QStringLiteral("ÜgyfélSzűrés");

// The parent owns the list widget and deletes it. The box starts empty; its rows come from
// FillCheckList in LoadCriteriaLists.
QListWidget* newCheckList(const QString& name, QWidget* parent) {
    auto* box = new QListWidget(parent);
    box->setObjectName(name);
    return box;
}

// Maps a stored number to a three-state check box. The grey value is tested first, and a number
// that matches neither argument ends up unchecked. With checkedValue 1 and greyedValue 2, as
// LoadFromCriteria passes them, 2 gives grey, 1 gives checked and 0 gives unchecked.
Qt::CheckState stateOf(int value, int checkedValue, int greyedValue) {
    return value == greyedValue ? Qt::PartiallyChecked
                                : (value == checkedValue ? Qt::Checked : Qt::Unchecked);
}

// Row 0 is treated as the blank "no choice" row, and an empty combo has index -1, so both give an
// empty string. Real choices must therefore start at row 1.
QString comboValue(const QComboBox* c) {
    return c->currentIndex() > 0 ? c->currentData().toString() : QString();
}

// Counterpart of comboValue. A code that is not in the combo makes findData return -1, and the
// blank row is selected instead. So if code "7" has been deleted from its table, the combo shows
// blank and the next OK stores an empty string for that criterion.
void selectValue(QComboBox* c, const QString& value) {
    const int i = c->findData(value);
    c->setCurrentIndex(i > 0 ? i : 0);
}

// Empty text, text that is not a whole number and values outside the int range all give 0, which
// the criteria use for "no limit entered". textOf turns that 0 back into an empty field, so a
// typed 0 comes back blank the next time: "1990" is stored as 1990 and shown again, "0" is stored
// as 0 and shown as nothing.
int numberOf(const QLineEdit* e) {
    bool ok = false;
    const int v = e->text().toInt(&ok);
    return ok ? v : 0;
}

QString textOf(int n) {
    return n == 0 ? QString() : QString::number(n);
}

} // namespace

// Creates the controls and connects them, but reads no criteria yet. The criteria are kept as a
// reference, so the caller's object must outlive the dialog. Most control pointers have no initial
// value in the class, so each must be assigned here before another method uses it.
TUgyfelSzuresForm::TUgyfelSzuresForm(CustomerFilterCriteria& criteria, QWidget* parent)
    : QDialog(parent)
    , m_criteria(criteria) {
    setObjectName(QStringLiteral("UgyfelSzuresForm"));
    setWindowTitle(QStringLiteral("Ügyfelek lekérdezése - szűrés"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    int row = 0;
    // The helpers below take the member pointer by reference and assign it, and they share the row
    // counter. Inside a helper the counter may rise only in the last addWidget of the row,
    // otherwise the label and its field land on different grid rows. The order of the calls is the
    // order on the screen. Captions go through fromUtf8 because they hold Hungarian letters; the
    // object names are plain ASCII.
    auto edit = [&](QLineEdit*& e, const char* name, const char* label, const char* caption, int length) {
        e = NewEdit(QString::fromLatin1(name), length, this);
        top->addWidget(NewFieldLabel(QString::fromLatin1(label), QString::fromUtf8(caption), e), row, 0);
        top->addWidget(e, row++, 1, 1, 3);
    };
    edit(NevEdit, "NevEdit", "lblNev", "Ügyfél &neve:", 50);
    edit(IrszamEdit, "IrszamEdit", "lblIrszam", "&Ir. szám:", 10);
    edit(VarosEdit, "VarosEdit", "lblVaros", "V&áros:", 40);
    edit(UgyintezoEdit, "UgyintezoEdit", "lblUgyintezo", "Ügyintéz&ő neve:", 50);
    edit(UtcaEdit, "UtcaEdit", "lblUtca", "&Utca, házszám:", 50);
    edit(EMailEdit, "EMailEdit", "lblEmail", "&E-Mail:", 40);
    edit(MegjegyzesEdit, "MegjegyzesEdit", "lblMegjegyzes", "&Megjegyzés:", 50);
    edit(UgyfelKodEdit, "UgyfelKodEdit", "lblUgyfelKod", "Kó&dja:", 30);
    // One row with a from date, a to date and a "..." button. Both pickers must exist before
    // AttachPeriodButton ties the button to them. The button is declared as having no text of its
    // own, since "..." is not a caption to translate.
    auto dates = [&](QDateEdit*& from, QDateEdit*& to, QPushButton*& button, const char* fromName,
                     const char* toName, const char* buttonName, const char* label, const char* caption) {
        from = NewDateEdit(QString::fromLatin1(fromName), this);
        to = NewDateEdit(QString::fromLatin1(toName), this);
        button = NewButton(QString::fromLatin1(buttonName), QStringLiteral("..."), this);
        DeclareTextKind(button, TextKind::None);
        AttachPeriodButton(button, from, to);
        top->addWidget(NewFieldLabel(QString::fromLatin1(label), QString::fromUtf8(caption), from), row, 0);
        top->addWidget(from, row, 1);
        top->addWidget(to, row, 2);
        top->addWidget(button, row++, 3);
    };
    dates(BeiktatastolPicker, BeiktatasigPicker, btnBeiktatasIdoszak, "BeiktatastolPicker",
          "BeiktatasigPicker", "btnBeiktatasIdoszak", "lblBeiktatas", "&Beiktatás dátuma:");
    dates(UmodositastolPicker, Umodositasigpicker, btnModositasIdoszak, "UmodositastolPicker",
          "Umodositasigpicker", "btnModositasIdoszak", "lblModositas", "Utols&ó módosítás:");
    // Both radio buttons have the dialog as parent, so Qt keeps them exclusive, and checking one
    // in LoadFromCriteria unchecks the other. This is why StoreToCriteria reads rbLastPurchase
    // alone. The date range in the row below is shared by both choices.
    rbLastPurchase =
        NewRadioButton(QStringLiteral("rbLastPurchase"), QStringLiteral("Utolsó vásárlás"), this);
    rbNoPurchase =
        NewRadioButton(QStringLiteral("rbNoPurchase"), QStringLiteral("Nem történt vásárlás"), this);
    auto* purchase = new QHBoxLayout;
    purchase->addWidget(rbLastPurchase);
    purchase->addWidget(rbNoPurchase);
    top->addLayout(purchase, row++, 1, 1, 3);
    dates(UVasarlastolPicker, UVasarlasigPicker, btnVasarlasIdoszak, "UVasarlastolPicker",
          "UVasarlasigPicker", "btnVasarlasIdoszak", "lblVasarlas", "Intervallum:");
    FizmodCombo = NewCombo(QStringLiteral("FizmodCombo"), this);
    top->addWidget(NewFieldLabel(QStringLiteral("lblFizmod"), QStringLiteral("&Fizetési mód:"), FizmodCombo),
                   row, 0);
    top->addWidget(FizmodCombo, row++, 1, 1, 3);
    HirlevelCB = NewCheckBox(QStringLiteral("HirlevelCB"), QStringLiteral("Hírlevelet fogad"), this);
    ToroltCb = NewCheckBox(QStringLiteral("ToroltCb"), QStringLiteral("Inaktív &ügyfelek"), this);
    KFizmodCb = NewCheckBox(QStringLiteral("KFizmodCb"), QStringLiteral("K&ötelező fizetési mód"), this);
    // With three states the user can click back to grey, which is stored as a value of its own: 2
    // for ToroltCb and KFizmodCb, but 0 for HirlevelCB.
    for (QCheckBox* c : {HirlevelCB, ToroltCb, KFizmodCb}) {
        c->setTristate(true);
        top->addWidget(c, row++, 1, 1, 3);
    }
    // Same pattern as the date rows, but for a pair of number fields under one caption. What is
    // typed here is turned into an int later, by numberOf in StoreToCriteria.
    auto numbers = [&](QLineEdit*& from, QLineEdit*& to, const char* fromName, const char* toName,
                       const char* label, const char* caption, int length) {
        from = NewEdit(QString::fromLatin1(fromName), length, this);
        to = NewEdit(QString::fromLatin1(toName), length, this);
        AcceptOnly(from, QStringLiteral("."));
        AcceptOnly(to, QStringLiteral("."));
        top->addWidget(NewCaptionLabel(QString::fromLatin1(label), QString::fromUtf8(caption), this), row, 0);
        top->addWidget(from, row, 1);
        top->addWidget(to, row++, 2);
    };
    numbers(AlapitasTolEdit, AlapitasIgEdit, "AlapitasTolEdit", "AlapitasIgEdit", "lblAlapitas",
            "Alapítás éve:", 4);
    numbers(BeveteltolEdit, BeveteligEdit, "BeveteltolEdit", "BeveteligEdit", "lblBevetel",
            "Éves bevétel:", 9);
    numbers(LetszamtolEdit, LetszamigEdit, "LetszamtolEdit", "LetszamigEdit", "lblLetszam", "Létszám:", 9);
    layout->addLayout(top);

    PageControl1 = new QTabWidget(this);
    PageControl1->setUsesScrollButtons(false); // every page's tab in sight, in every language
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The page is created without a parent because addTab hands it over to the tab widget, which
    // then owns it. Tabs appear in the order they are added, and FormShow returns to index 0
    // whenever the dialog is shown.
    auto page = [&](const char* name, const char* caption) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(name));
        DeclareTextKind(w, TextKind::Caption);
        PageControl1->addTab(w, QString::fromUtf8(caption));
        return w;
    };
    // The addresses of the three box members are passed so that the call can set them. The
    // "gbCsoport%1" name pattern has to stay the same as the one in FormShow, where
    // ShowGroupTitles uses it to put the current group captions on these boxes.
    AddGroupPage(PageControl1, QStringLiteral("tsUgyfelcsoport"), QStringLiteral("Ügyfélc&soport"),
                 QStringLiteral("gbCsoport%1"), QStringLiteral("Csoport%1Box"),
                 {&Csoport1Box, &Csoport2Box, &Csoport3Box});
    QWidget* addressPage = page("tsCimek", "&Címek");
    auto* addresses = new QVBoxLayout(addressPage);
    CBSzallcim = NewCheckBox(QStringLiteral("CBSzallcim"), QStringLiteral("Szállítási cím"), addressPage);
    CBSzlaCim = NewCheckBox(QStringLiteral("CBSzlaCim"), QStringLiteral("Számlázási cím"), addressPage);
    CBPostaCim = NewCheckBox(QStringLiteral("CBPostaCim"), QStringLiteral("Postázási cím"), addressPage);
    CBAlapcimNegal = NewCheckBox(QStringLiteral("CBAlapcimNegal"),
                                 QStringLiteral("Az alapcímet ne jelenítse meg"), addressPage);
    for (QCheckBox* c : {CBSzallcim, CBSzlaCim, CBPostaCim, CBAlapcimNegal})
        addresses->addWidget(c);
    QWidget* accountsPage = page("tsFokonyv", "Főkön&yvi számok");
    auto* accounts = new QGridLayout(accountsPage);
    // These four combos stay empty until FormShow passes them to FillLedgerAccountCombos, so
    // LoadFromCriteria has nothing to select in them before that.
    cbVevofokszamTol = NewCombo(QStringLiteral("cbVevofokszamTol"), accountsPage);
    cbVevofokszamIg = NewCombo(QStringLiteral("cbVevofokszamIg"), accountsPage);
    cbSzallfokszamTol = NewCombo(QStringLiteral("cbSzallfokszamTol"), accountsPage);
    cbSzallfokszamIg = NewCombo(QStringLiteral("cbSzallfokszamIg"), accountsPage);
    accounts->addWidget(
        NewCaptionLabel(QStringLiteral("lblVevofokszam"), QStringLiteral("Vevői számlaszám:"), accountsPage),
        0, 0);
    accounts->addWidget(cbVevofokszamTol, 0, 1);
    accounts->addWidget(cbVevofokszamIg, 0, 2);
    accounts->addWidget(NewCaptionLabel(QStringLiteral("lblSzallfokszam"),
                                        QStringLiteral("Száll. számlaszám:"), accountsPage),
                        1, 0);
    accounts->addWidget(cbSzallfokszamTol, 1, 1);
    accounts->addWidget(cbSzallfokszamIg, 1, 2);
    QWidget* crmPage = page("tsCrm", "CRM cs&oportok");
    auto* crm = new QHBoxLayout(crmPage);
    TevkorokBox = newCheckList(QStringLiteral("TevkorokBox"), crmPage);
    CegformaBox = newCheckList(QStringLiteral("CegformaBox"), crmPage);
    ELEGEDETTSEGBox = newCheckList(QStringLiteral("ELEGEDETTSEGBox"), crmPage);
    for (QListWidget* b : {TevkorokBox, CegformaBox, ELEGEDETTSEGBox})
        crm->addWidget(b);
    QWidget* otherPage = page("tsEgyeb", "E&gyéb");
    auto* other = new QHBoxLayout(otherPage);
    FORRASBox = newCheckList(QStringLiteral("FORRASBox"), otherPage);
    other->addWidget(FORRASBox);
    QWidget* contactPage = page("tsKapcsolattarto", "Alap&ért. kapcsolattartó");
    auto* contact = new QGridLayout(contactPage);
    KapcsolattartoReszlegBox = newCheckList(QStringLiteral("KapcsolattartoReszlegBox"), contactPage);
    KapcsolattartoBox = newCheckList(QStringLiteral("KapcsolattartoBox"), contactPage);
    contact->addWidget(NewCaptionLabel(QStringLiteral("lblReszleg"), QStringLiteral("Részleg"), contactPage),
                       0, 0);
    contact->addWidget(
        NewCaptionLabel(QStringLiteral("lblKapcsolattarto"), QStringLiteral("Név"), contactPage), 0, 1);
    contact->addWidget(KapcsolattartoReszlegBox, 1, 0);
    contact->addWidget(KapcsolattartoBox, 1, 1);
    PageControl1->setMinimumHeight(144);
    layout->addWidget(PageControl1);

    // The products with and without contract are chosen in the CRM's contract product dialog.
    auto* contracts = new QGridLayout;
    // Despite their names, these two are line edits. They are read-only because their text is
    // derived: showContractProducts writes it from the contract product dialog, and
    // StoreToCriteria never reads it back.
    HozzaadMegnevezesCombo = NewEdit(QStringLiteral("HozzaadMegnevezesCombo"), 0, this);
    KivonMegnevezesCombo = NewEdit(QStringLiteral("KivonMegnevezesCombo"), 0, this);
    HozzaadBtn = NewButton(QStringLiteral("HozzaadBtn"), QStringLiteral("..."), this);
    KivonBtn = NewButton(QStringLiteral("KivonBtn"), QStringLiteral("..."), this);
    for (QLineEdit* e : {HozzaadMegnevezesCombo, KivonMegnevezesCombo})
        e->setReadOnly(true);
    contracts->addWidget(NewFieldLabel(QStringLiteral("lblHozzaad"),
                                       QStringLiteral("S&zerződéssel rendelkezik:"), HozzaadMegnevezesCombo),
                         0, 0);
    auto* with = new QHBoxLayout;
    with->addWidget(HozzaadMegnevezesCombo);
    with->addWidget(HozzaadBtn);
    contracts->addLayout(with, 0, 1);
    contracts->addWidget(NewFieldLabel(QStringLiteral("lblKivon"),
                                       QStringLiteral("Szerződéssel nem rende&lkezik:"),
                                       KivonMegnevezesCombo),
                         1, 0);
    auto* without = new QHBoxLayout;
    without->addWidget(KivonMegnevezesCombo);
    without->addWidget(KivonBtn);
    contracts->addLayout(without, 1, 1);
    // Both buttons open the same shared dialog; the flag picks which of its two product lists is
    // edited.
    connect(HozzaadBtn, &QPushButton::clicked, this, [this] { ChooseContractProducts(true); });
    connect(KivonBtn, &QPushButton::clicked, this, [this] { ChooseContractProducts(false); });
    SzerzodesLejarattolPicker = NewDateEdit(QStringLiteral("SzerzodesLejarattolPicker"), this);
    SzerzodesLejaratigPicker = NewDateEdit(QStringLiteral("SzerzodesLejaratigPicker"), this);
    contracts->addWidget(NewFieldLabel(QStringLiteral("lblLejarat"), QStringLiteral("Le&járat dátuma:"),
                                       SzerzodesLejarattolPicker),
                         2, 0);
    auto* expiry = new QHBoxLayout;
    expiry->addWidget(SzerzodesLejarattolPicker);
    expiry->addWidget(SzerzodesLejaratigPicker);
    contracts->addLayout(expiry, 2, 1);
    layout->addLayout(contracts);

    OKBtn = NewButton(QStringLiteral("OKBtn"), QStringLiteral("O&K"), this);
    CancelBtn = NewButton(QStringLiteral("CancelBtn"), QStringLiteral("Mégse"), this);
    TeljesListaBtn = NewButton(QStringLiteral("TeljesListaBtn"), QStringLiteral("&Teljes lista"), this);
    // Makes Enter in a field act as OK. The focus stays in that field when this happens, which
    // OKBtnClick allows for.
    OKBtn->setDefault(true);
    layout->addLayout(ButtonRow({}, {OKBtn, CancelBtn, TeljesListaBtn}));
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Ends with its own result and without StoreToCriteria, so the criteria keep their earlier
    // values and the caller has to recognise this case by the result 4.
    connect(TeljesListaBtn, &QPushButton::clicked, this, [this] { QDialog::done(mrTeljesLista); });
    InstallHelp(this, QStringLiteral("lapok_ugyfelekszurese.htm"));
}

// The result tells the caller what happened: mrOk means the criteria have just been rewritten,
// mrTeljesLista asks for the full list, and a cancelled dialog has changed no criteria.
int TUgyfelSzuresForm::Run() {
    return modalRunner().runModal(*this);
}

// Has to run before the dialog is first shown, because LoadFromCriteria and StoreToCriteria pair
// each of these criteria with the box that is filled from it here. The queries are sorted by code,
// so the rows come in the same order as long as the table does not change.
void TUgyfelSzuresForm::LoadCriteriaLists() {
    DbConnection& db = TCegesDM::Instance().ADOConnection1;
    const QString name = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"));
    FillGroupCheckLists(db, QStringLiteral("ucsop"), m_criteria.Groups,
                        {Csoport1Box, Csoport2Box, Csoport3Box});
    FillCheckList(db,
                  QStringLiteral("SELECT reszkod, %1 FROM reszleg ORDER BY reszkod")
                      .arg(CurrentLanguageColumn(QStringLiteral("RESZNEV"))),
                  m_criteria.Departments, KapcsolattartoReszlegBox);
    // Contact names are read from the plain nev column, whereas the other queries here choose
    // their name column by the current language.
    FillCheckList(db, QStringLiteral("SELECT kod, nev FROM crm_ugyintezo ORDER BY kod"), m_criteria.Contacts,
                  KapcsolattartoBox);
    FillCheckList(db, QStringLiteral("SELECT kod, %1 FROM crm_tevekenysegikorok ORDER BY kod").arg(name),
                  m_criteria.ActivityAreas, TevkorokBox);
    FillCheckList(db, QStringLiteral("SELECT kod, %1 FROM crm_cegforma ORDER BY kod").arg(name),
                  m_criteria.CompanyForms, CegformaBox);
    FillCheckList(db, QStringLiteral("SELECT kod, %1 FROM crm_elegedettseg ORDER BY kod").arg(name),
                  m_criteria.Satisfaction, ELEGEDETTSEGBox);
    FillCheckList(db, QStringLiteral("SELECT kod, %1 FROM crm_forras ORDER BY kod").arg(name),
                  m_criteria.Sources, FORRASBox);
    // The contract products have no check list to fill, so their key lists are simply emptied.
    // Calling this method again on criteria already in use therefore drops the products chosen so
    // far.
    m_criteria.WithContract.clear();
    m_criteria.WithoutContract.clear();
}

// The base class handles the event first, then the controls are refreshed. Each show event reloads
// them from the criteria, so edits that were not stored do not survive to the next showing.
void TUgyfelSzuresForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// The order matters. The payment and ledger combos must be filled before LoadFromCriteria, since
// selectValue can only select rows that exist; otherwise saved choices would turn blank and be
// lost on OK. Centring comes before ApplyLayout so that it cannot override what the layout sets.
void TUgyfelSzuresForm::FormShow() {
    TranslateComponent(this);
    DbConnection& db = TCegesDM::Instance().ADOConnection1;
    // The dialog can be shown repeatedly, so old rows are removed first. The blank item added next
    // must stay at index 0, because comboValue and selectValue take that row as "no payment mode".
    // If the query fails, the blank row is all that remains.
    FizmodCombo->clear();
    FizmodCombo->addItem(QString(), QString());
    QSqlQuery modes =
        db.exec(QStringLiteral("SELECT kod, %1 FROM fizmod ORDER BY kod").arg(CurrentTextColumn()));
    // The name is the visible text and the code is the item data. The code is kept as a string
    // because selectValue looks it up as a QString.
    while (modes.next())
        FizmodCombo->addItem(modes.value(1).toString(), modes.value(0).toString());
    // Lets the drop-down show its whole list without scrolling: with 12 payment modes and the
    // blank row, 13 rows are visible.
    FizmodCombo->setMaxVisibleItems(qMax(1, FizmodCombo->count()));
    FillLedgerAccountCombos(db, {cbVevofokszamTol, cbVevofokszamIg, cbSzallfokszamTol, cbSzallfokszamIg});
    LoadFromCriteria();
    ShowGroupTitles(this, QStringLiteral("gbCsoport%1"), CustomerGroupCaption);
    PageControl1->setCurrentIndex(0);
    CenterOnScreen(this);
    AblakParamRoutines().ApplyLayout(kLayoutKey, this, nullptr);
    NevEdit->setFocus();
}

// Mirror image of StoreToCriteria. A criterion added to one of them must be added to the other
// with the same coding, or its value changes each time the dialog is opened and confirmed.
void TUgyfelSzuresForm::LoadFromCriteria() {
    const CustomerFilterCriteria& c = m_criteria;
    NevEdit->setText(c.Name);
    IrszamEdit->setText(c.PostalCode);
    VarosEdit->setText(c.City);
    UgyintezoEdit->setText(c.Contact);
    UtcaEdit->setText(c.Street);
    EMailEdit->setText(c.Email);
    MegjegyzesEdit->setText(c.Remark);
    UgyfelKodEdit->setText(c.CustomerCode);
    ToroltCb->setCheckState(stateOf(c.Activity, 1, 2));
    KFizmodCb->setCheckState(stateOf(c.MandatoryPayment, 1, 2));
    // The newsletter criterion has a different coding from the two above: 0 is grey, 1 is checked
    // and anything else is unchecked. stateOf(c.Newsletter, 1, 0) would give the same result.
    HirlevelCB->setCheckState(c.Newsletter == 0 ? Qt::PartiallyChecked
                                                : (c.Newsletter == 1 ? Qt::Checked : Qt::Unchecked));
    selectValue(FizmodCombo, c.PaymentMode);
    selectValue(cbVevofokszamTol, c.BuyerAccountFrom);
    selectValue(cbVevofokszamIg, c.BuyerAccountTo);
    selectValue(cbSzallfokszamTol, c.SupplierAccountFrom);
    selectValue(cbSzallfokszamIg, c.SupplierAccountTo);
    WriteGroupCheckStates(c.Groups, Csoport1Box, Csoport2Box, Csoport3Box);
    WriteCheckListStates(c.ActivityAreas, TevkorokBox);
    WriteCheckListStates(c.CompanyForms, CegformaBox);
    WriteCheckListStates(c.Satisfaction, ELEGEDETTSEGBox);
    WriteCheckListStates(c.Sources, FORRASBox);
    WriteCheckListStates(c.Departments, KapcsolattartoReszlegBox);
    WriteCheckListStates(c.Contacts, KapcsolattartoBox);
    CBSzallcim->setChecked(c.ShowDelivery);
    CBSzlaCim->setChecked(c.ShowBilling);
    CBPostaCim->setChecked(c.ShowPostal);
    CBAlapcimNegal->setChecked(c.HideBase);
    SetDate(BeiktatastolPicker, c.RegisteredFrom);
    SetDate(BeiktatasigPicker, c.RegisteredTo);
    SetDate(UmodositastolPicker, c.ModifiedFrom);
    SetDate(Umodositasigpicker, c.ModifiedTo);
    SetDate(UVasarlastolPicker, c.PurchaseFrom);
    SetDate(UVasarlasigPicker, c.PurchaseTo);
    // The criteria hold product keys alone, so the names are read again from the database.
    // Overwriting both lists and both all/any flags also removes whatever an earlier, cancelled
    // use of this form left in the shared dialog. Keys that ReadProducts no longer finds drop out
    // here, and the next OK removes them from the criteria too. showContractProducts has to
    // follow, as it reads these lists.
    TUgyfelSzerzodesSzures& products = UgyfelSzerzodesSzures();
    DbConnection& db = TCegesDM::Instance().ADOConnection1;
    products.SzerzodesTermekek = TUgyfelSzerzodesSzures::ReadProducts(db, c.WithContract);
    products.SzerzodesMind = c.WithContractAll;
    products.NincsSzerzodesTermekek = TUgyfelSzerzodesSzures::ReadProducts(db, c.WithoutContract);
    products.NincsSzerzodesMind = c.WithoutContractAll;
    showContractProducts();
    SetDate(SzerzodesLejarattolPicker, c.ExpiryFrom);
    SetDate(SzerzodesLejaratigPicker, c.ExpiryTo);
    (c.Purchased ? rbLastPurchase : rbNoPurchase)->setChecked(true);
    AlapitasTolEdit->setText(textOf(c.FoundedFrom));
    AlapitasIgEdit->setText(textOf(c.FoundedTo));
    BeveteltolEdit->setText(textOf(c.RevenueFrom));
    BeveteligEdit->setText(textOf(c.RevenueTo));
    LetszamtolEdit->setText(textOf(c.HeadcountFrom));
    LetszamigEdit->setText(textOf(c.HeadcountTo));
}

// Writes straight into the caller's object, overwriting the earlier criteria with no way back, so
// it should run only once the user has confirmed. Texts are taken exactly as typed, without
// trimming.
void TUgyfelSzuresForm::StoreToCriteria() {
    CustomerFilterCriteria& c = m_criteria;
    c.Name = NevEdit->text();
    c.PostalCode = IrszamEdit->text();
    c.City = VarosEdit->text();
    c.Contact = UgyintezoEdit->text();
    c.Street = UtcaEdit->text();
    c.Email = EMailEdit->text();
    c.Remark = MegjegyzesEdit->text();
    c.CustomerCode = UgyfelKodEdit->text();
    // Grey has to be tested before isChecked(), because Qt reports a partially checked box as
    // checked too. Testing in the other order would store 1 instead of 2.
    c.Activity = ToroltCb->checkState() == Qt::PartiallyChecked ? 2 : (ToroltCb->isChecked() ? 1 : 0);
    c.MandatoryPayment =
        KFizmodCb->checkState() == Qt::PartiallyChecked ? 2 : (KFizmodCb->isChecked() ? 1 : 0);
    // Here grey is 0 and unchecked is 2, the reverse of the two criteria above, matching what
    // LoadFromCriteria expects.
    c.Newsletter = HirlevelCB->checkState() == Qt::PartiallyChecked ? 0 : (HirlevelCB->isChecked() ? 1 : 2);
    c.PaymentMode = comboValue(FizmodCombo);
    // The name is stored along with the code and is emptied whenever no mode is chosen, so the two
    // cannot disagree.
    c.PaymentModeName = c.PaymentMode.isEmpty() ? QString() : FizmodCombo->currentText();
    c.BuyerAccountFrom = comboValue(cbVevofokszamTol);
    c.BuyerAccountTo = comboValue(cbVevofokszamIg);
    c.SupplierAccountFrom = comboValue(cbSzallfokszamTol);
    c.SupplierAccountTo = comboValue(cbSzallfokszamIg);
    ReadGroupCheckStates(c.Groups, Csoport1Box, Csoport2Box, Csoport3Box);
    ReadCheckListStates(c.ActivityAreas, TevkorokBox);
    ReadCheckListStates(c.CompanyForms, CegformaBox);
    ReadCheckListStates(c.Satisfaction, ELEGEDETTSEGBox);
    ReadCheckListStates(c.Sources, FORRASBox);
    ReadCheckListStates(c.Departments, KapcsolattartoReszlegBox);
    ReadCheckListStates(c.Contacts, KapcsolattartoBox);
    c.ShowDelivery = CBSzallcim->isChecked();
    c.ShowBilling = CBSzlaCim->isChecked();
    c.ShowPostal = CBPostaCim->isChecked();
    c.HideBase = CBAlapcimNegal->isChecked();
    c.RegisteredFrom = DateOf(BeiktatastolPicker);
    c.RegisteredTo = DateOf(BeiktatasigPicker);
    c.ModifiedFrom = DateOf(UmodositastolPicker);
    c.ModifiedTo = DateOf(Umodositasigpicker);
    c.PurchaseFrom = DateOf(UVasarlastolPicker);
    c.PurchaseTo = DateOf(UVasarlasigPicker);
    // The chosen products are in the shared dialog and not in this form's controls. They are
    // reduced to their keys here, which is the form LoadFromCriteria passes to ReadProducts.
    const TUgyfelSzerzodesSzures& products = UgyfelSzerzodesSzures();
    c.WithContract = TUgyfelSzerzodesSzures::Codes(products.SzerzodesTermekek);
    c.WithContractAll = products.SzerzodesMind;
    c.WithoutContract = TUgyfelSzerzodesSzures::Codes(products.NincsSzerzodesTermekek);
    c.WithoutContractAll = products.NincsSzerzodesMind;
    c.ExpiryFrom = DateOf(SzerzodesLejarattolPicker);
    c.ExpiryTo = DateOf(SzerzodesLejaratigPicker);
    c.Purchased = rbLastPurchase->isChecked();
    // An empty or unreadable bound becomes 0. The two ends of a range are stored as typed; they
    // are not compared or swapped here.
    c.FoundedFrom = numberOf(AlapitasTolEdit);
    c.FoundedTo = numberOf(AlapitasIgEdit);
    c.RevenueFrom = numberOf(BeveteltolEdit);
    c.RevenueTo = numberOf(BeveteligEdit);
    c.HeadcountFrom = numberOf(LetszamtolEdit);
    c.HeadcountTo = numberOf(LetszamigEdit);
}

// The result of Run is not needed: Escape leaves the shared dialog's lists unchanged, so
// refreshing the fields then shows the same names as before. The choice reaches the criteria only
// when this form is confirmed with OK.
void TUgyfelSzuresForm::ChooseContractProducts(bool withContract) {
    TUgyfelSzerzodesSzures& products = UgyfelSzerzodesSzures();
    if (withContract)
        products.SetContractMode(true);
    else
        products.SetProgramMode(true);
    products.Run();
    showContractProducts();
}

// Each field shows just the first product's name, even if the list holds several: with three
// products chosen, the other two are not visible here. An empty list clears the field, which also
// removes the name of a product that has just been deleted.
void TUgyfelSzuresForm::showContractProducts() {
    const TUgyfelSzerzodesSzures& products = UgyfelSzerzodesSzures();
    HozzaadMegnevezesCombo->setText(
        products.SzerzodesTermekek.isEmpty() ? QString() : products.SzerzodesTermekek.first().nev);
    KivonMegnevezesCombo->setText(
        products.NincsSzerzodesTermekek.isEmpty() ? QString() : products.NincsSzerzodesTermekek.first().nev);
}

// Moving the focus to the button first makes the field being edited finish its input, for example
// a half-typed date. Without it, pressing Enter in a field could store the value from before that
// edit. The criteria are written before the dialog ends, so they are complete when Run returns.
void TUgyfelSzuresForm::OKBtnClick() {
    OKBtn->setFocus();
    StoreToCriteria();
    QDialog::done(mrOk);
}

void TUgyfelSzuresForm::done(int result) {
    AblakParamRoutines().PutLayout(kLayoutKey, this, nullptr);
    QDialog::done(result);
}

} // namespace cv
