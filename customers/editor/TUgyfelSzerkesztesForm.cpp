// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/editor/TUgyfelSzerkesztesForm.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/LanguageFormats.h"
#include "common/LedgerAccounts.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/NumberEntry.h"
#include "common/Prices.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/CustomerErrors.h"
#include "customers/CustomerWidgets.h"
#include "customers/editor/CustomerSave.h"
#include "customers/editor/TCimvaltozasUzenetForm.h"
#include "customers/editor/TFRMugyfelkedvezmeny.h"
#include "customers/editor/TUgyfelTovabbiCimSzerkForm.h"
#include "customers/list/CustomerListQuery.h"
#include "customers/list/CustomerRoutines.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cv {

namespace {

// FormShow applies the window and grid layout under this key and FormClose stores it under the
// same one.
const QString kLayoutKey = QStringLiteral("ÜgyfélSzerkesztés");

// Adds one captioned row to a page. Object names are plain ASCII, while captions hold accented
// letters and are therefore read as UTF-8.
QLineEdit* addEdit(QFormLayout* form, QWidget* page, const char* name, const char* label, const char* caption,
                   int length) {
    QLineEdit* e = NewEdit(QString::fromLatin1(name), length, page);
    form->addRow(NewCaptionLabel(QString::fromLatin1(label), QString::fromUtf8(caption), page), e);
    return e;
}

// Gives the code held as item data, or 0 when nothing is selected. CollectCustomer stores that 0,
// and IsModified takes it as "no group chosen".
int valueOf(const QComboBox* c) {
    return c->currentIndex() >= 0 ? c->currentData().toInt() : 0;
}

} // namespace

// The pages are built once; FormShow fills them at each show. From there the input goes from
// OKBtnClick to SaveCustomer, which runs Validate, gathers the fields with CollectCustomer and
// hands them to CustomerSave::Save. Addresses and discounts are kept in two datasets meanwhile,
// not in the widgets.
TUgyfelSzerkesztesForm::TUgyfelSzerkesztesForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("UgyfelSzerkesztesForm"));
    DeclareTextKind(this, TextKind::None);
    // The discount list must exist with its columns before buildDiscountTab binds the grid to it.
    Kedvezmenyek = new MemDataSet(QStringLiteral("Kedvezmenyek"), this);
    DefineDiscountListFields(*Kedvezmenyek);

    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setUsesScrollButtons(false); // every page's tab in sight, in every language
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);
    buildBasicTab();
    buildMoreTab();
    buildAddressTab();
    buildLedgerTab();
    buildDiscountTab();

    auto* bottom = new QHBoxLayout;
    ElozoBtn = NewButton(QStringLiteral("ElozoBtn"), QStringLiteral("< &Előző"), this);
    KovetkezoBtn = NewButton(QStringLiteral("KovetkezoBtn"), QStringLiteral("Kö&vetkező >"), this);
    ElozoBtn->setEnabled(false);
    KovetkezoBtn->setEnabled(false);
    OKBtn = NewButton(QStringLiteral("OKBtn"), QStringLiteral("O&K"), this);
    CancelBtn = NewButton(QStringLiteral("CancelBtn"), QStringLiteral("Mégse"), this);
    bottom->addWidget(ElozoBtn);
    bottom->addWidget(KovetkezoBtn);
    bottom->addStretch();
    bottom->addWidget(OKBtn);
    bottom->addWidget(CancelBtn);
    layout->addLayout(bottom);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    // reject ends in the overridden done, so Cancel goes through the same close question as Esc
    // and the window's close button.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    InstallHelp(this, QStringLiteral("lapok_ugyfelekrogzitese.htm"));
}

void TUgyfelSzerkesztesForm::buildBasicTab() {
    tsAlapadatok = new QWidget;
    tsAlapadatok->setObjectName(QStringLiteral("tsAlapadatok"));
    DeclareTextKind(tsAlapadatok, TextKind::Caption);
    PageControl1->addTab(tsAlapadatok, QStringLiteral("&Alapadatok"));
    auto* form = new QFormLayout(tsAlapadatok);
    wwDBEdit1 = addEdit(form, tsAlapadatok, "wwDBEdit1", "lblUgyfelkod", "Ügyfélkód:", 30);
    wwDBEdit5 = addEdit(form, tsAlapadatok, "wwDBEdit5", "lblNev", "Név:", 45);
    wwDBEdit2 = addEdit(form, tsAlapadatok, "wwDBEdit2", "lblIrszam", "Ir. szám:", 16);
    wwDBEdit3 = addEdit(form, tsAlapadatok, "wwDBEdit3", "lblVaros", "Város:", 30);
    wwDBEdit4 = addEdit(form, tsAlapadatok, "wwDBEdit4", "lblUtca", "Utca:", 45);
    wwDBEdit6 = addEdit(form, tsAlapadatok, "wwDBEdit6", "lblUgyintezo", "Ügyintéző:", 45);
    wwDBEdit7 = addEdit(form, tsAlapadatok, "wwDBEdit7", "lblTelefon", "Telefon:", 30);
    wwDBEdit8 = addEdit(form, tsAlapadatok, "wwDBEdit8", "lblTelefax", "Telefax:", 50);
    wwDBEdit9 = addEdit(form, tsAlapadatok, "wwDBEdit9", "lblEmail", "E-mail:", 100);
    wwDBEdit10 = addEdit(form, tsAlapadatok, "wwDBEdit10", "lblWeb", "Web:", 40);
    // The arrays hold the addresses of the member pointers, so the loop assigns the members
    // themselves. The event filter on each box is what lets Backspace clear a group.
    QLabel** labels[] = {&lblCsoport1, &lblCsoport2, &lblCsoport3};
    QComboBox** combos[] = {&RxDBLookupCombo1, &RxDBLookupCombo2, &RxDBLookupCombo3};
    for (int i = 0; i < 3; ++i) {
        *labels[i] = new QLabel(tsAlapadatok);
        (*labels[i])->setObjectName(QStringLiteral("lblCsoport%1").arg(i + 1));
        *combos[i] = NewCombo(QStringLiteral("RxDBLookupCombo%1").arg(i + 1), tsAlapadatok);
        (*combos[i])->installEventFilter(this);
        form->addRow(*labels[i], *combos[i]);
    }
    DBCheckBox1 =
        NewCheckBox(QStringLiteral("DBCheckBox1"), QStringLiteral("Számlázás xmlben"), tsAlapadatok);
    form->addRow(DBCheckBox1);
    // Qt calls the slots in the order of connection, so for these two fields the missing city or
    // postal code is filled in before the billing address reminder can appear.
    connect(wwDBEdit2, &QLineEdit::editingFinished, this, [this] { wwDBEdit2Exit(); });
    connect(wwDBEdit3, &QLineEdit::editingFinished, this, [this] { wwDBEdit3Exit(); });
    // These are the base fields that a billing address holds a copy of, so only they can raise the
    // reminder.
    for (QLineEdit* e : {wwDBEdit5, wwDBEdit2, wwDBEdit3, wwDBEdit4})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { WarnOfBillingAddresses(e); });
}

void TUgyfelSzerkesztesForm::buildMoreTab() {
    tsTovabbiAdatok = new QWidget;
    tsTovabbiAdatok->setObjectName(QStringLiteral("tsTovabbiAdatok"));
    DeclareTextKind(tsTovabbiAdatok, TextKind::Caption);
    PageControl1->addTab(tsTovabbiAdatok, QStringLiteral("T&ovábbi adatok"));
    auto* form = new QFormLayout(tsTovabbiAdatok);
    QWidget* p = tsTovabbiAdatok;
    wwDBEdit11 = addEdit(form, p, "wwDBEdit11", "lblAdoszam", "Adószám:", 13);
    wwDBEdit15 = NewEdit(QStringLiteral("wwDBEdit15"), 20, p);
    DBCheckBox2 = NewCheckBox(QStringLiteral("DBCheckBox2"), QStringLiteral("Számlán"), p);
    auto* eu = new QHBoxLayout;
    eu->addWidget(wwDBEdit15);
    eu->addWidget(DBCheckBox2);
    form->addRow(NewCaptionLabel(QStringLiteral("lblEuAdoszam"), QStringLiteral("EU Adószám"), p), eu);
    wwDBEdit12 = addEdit(form, p, "wwDBEdit12", "lblBankszamla", "Ügyfél bankszámla száma:", 30);
    wwDBEdit16 = NewEdit(QStringLiteral("wwDBEdit16"), 30, p);
    wwDBEdit17 = NewEdit(QStringLiteral("wwDBEdit17"), 2, p);
    auto* country = new QHBoxLayout;
    country->addWidget(wwDBEdit16);
    country->addWidget(NewCaptionLabel(QStringLiteral("lblIso"), QStringLiteral("ISO:"), p));
    country->addWidget(wwDBEdit17);
    form->addRow(NewCaptionLabel(QStringLiteral("lblOrszag"), QStringLiteral("Ország:"), p), country);
    RxDBLookupCombo4 = NewCombo(QStringLiteral("RxDBLookupCombo4"), p);
    DBCheckBox3 = NewCheckBox(QStringLiteral("DBCheckBox3"), QStringLiteral("Kötelező fizetési mód"), p);
    auto* payment = new QHBoxLayout;
    payment->addWidget(RxDBLookupCombo4);
    payment->addWidget(DBCheckBox3);
    form->addRow(NewCaptionLabel(QStringLiteral("lblFizmod"), QStringLiteral("Fizetési mód:"), p), payment);
    wwDBEdit13 = NewEdit(QStringLiteral("wwDBEdit13"), 3, p);
    AcceptOnly(wwDBEdit13, QString());
    auto* due = new QHBoxLayout;
    due->addWidget(wwDBEdit13);
    due->addWidget(NewCaptionLabel(QStringLiteral("lblNap"), QStringLiteral("nap"), p));
    due->addStretch();
    form->addRow(NewCaptionLabel(QStringLiteral("lblEsedekesseg"), QStringLiteral("Esedékesség:"), p), due);
    cbElsodlegesAr = NewCombo(QStringLiteral("cbElsodlegesAr"), p);
    cbMasodlagosAr = NewCombo(QStringLiteral("cbMasodlagosAr"), p);
    form->addRow(NewCaptionLabel(QStringLiteral("lblElsodlegesAr"), QStringLiteral("Elsődleges ár:"), p),
                 cbElsodlegesAr);
    form->addRow(NewCaptionLabel(QStringLiteral("lblMasodlagosAr"), QStringLiteral("Másodlagos ár:"), p),
                 cbMasodlagosAr);
    wwDBEdit14 = NewEdit(QStringLiteral("wwDBEdit14"), 6, p);
    AcceptOnly(wwDBEdit14, QStringLiteral("-,."));
    auto* discount = new QHBoxLayout;
    discount->addWidget(wwDBEdit14);
    discount->addWidget(new QLabel(QStringLiteral("%"), p));
    discount->addStretch();
    form->addRow(NewCaptionLabel(QStringLiteral("lblEngedmeny"), QStringLiteral("Engedmény/felár:"), p),
                 discount);
    wwDBDateTimePicker1 = NewDateEdit(QStringLiteral("wwDBDateTimePicker1"), p);
    form->addRow(NewCaptionLabel(QStringLiteral("lblBeiktatas"), QStringLiteral("Beiktatás dátuma:"), p),
                 wwDBDateTimePicker1);
    DBMemo1 = new QPlainTextEdit(p);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    // The filter catches Esc in the remark; see eventFilter.
    DBMemo1->installEventFilter(this);
    form->addRow(NewCaptionLabel(QStringLiteral("lblMegjegyzes"), QStringLiteral("Megjegyzés:"), p), DBMemo1);
    // Only a choice by the user copies the payment mode's days. LoadCustomer selects the mode in
    // code and therefore sets the days itself.
    connect(RxDBLookupCombo4, &QComboBox::activated, this, [this] { RxDBLookupCombo4Change(); });
    connect(wwDBEdit13, &QLineEdit::editingFinished, this, [this] { wwDBEdit13Exit(); });
    connect(wwDBEdit14, &QLineEdit::editingFinished, this, [this] { wwDBEdit14Exit(); });
    connect(wwDBDateTimePicker1, &QDateEdit::editingFinished, this, [this] { wwDBDateTimePicker1Exit(); });
    // textChanged also reports text set by code, so the classification follows LoadCustomer as
    // well as typing.
    connect(wwDBEdit16, &QLineEdit::textChanged, this, [this] { UpdateClassification(); });
    connect(wwDBEdit17, &QLineEdit::textChanged, this, [this] { UpdateClassification(); });
}

void TUgyfelSzerkesztesForm::buildAddressTab() {
    tsTovabbiCimek = new QWidget;
    tsTovabbiCimek->setObjectName(QStringLiteral("tsTovabbiCimek"));
    DeclareTextKind(tsTovabbiCimek, TextKind::Caption);
    PageControl1->addTab(tsTovabbiCimek, QStringLiteral("További &címek"));
    auto* v = new QVBoxLayout(tsTovabbiCimek);
    // The address dataset belongs to the data module; the window only binds its grid to it and
    // reaches it through addresses().
    dsUgyfel3m = new DataSource(QStringLiteral("dsUgyfel3m"), this);
    dsUgyfel3m->setDataSet(&TCegesDM::Instance().Ugyfel3m);
    wwDBGrid1 = new DataGrid(QStringLiteral("wwDBGrid1"), tsTovabbiCimek);
    wwDBGrid1->setUseFields(false); // the window sets its columns
    wwDBGrid1->setDataSource(dsUgyfel3m);
    wwDBGrid1->setGridReadOnly(true);
    v->addWidget(wwDBGrid1);
    btnUjCim = NewButton(QStringLiteral("btnUjCim"), QStringLiteral("Ú&j..."), tsTovabbiCimek);
    btnCimModositas =
        NewButton(QStringLiteral("btnCimModositas"), QStringLiteral("&Módosítás..."), tsTovabbiCimek);
    btnCimTorles = NewButton(QStringLiteral("btnCimTorles"), QStringLiteral("&Törlés"), tsTovabbiCimek);
    v->addLayout(ButtonRow({btnUjCim, btnCimModositas, btnCimTorles}));
    CimPopup = new QMenu(this);
    CimPopup->setObjectName(QStringLiteral("CimPopup"));
    // The menu takes its texts from the buttons and calls the same methods. Modify is the default
    // action because a double click in the grid does the same.
    QAction* modify = CimPopup->addAction(btnCimModositas->text(), this, [this] { CimModositasExecute(); });
    CimPopup->setDefaultAction(modify);
    CimPopup->addAction(btnUjCim->text(), this, [this] { UjCimExecute(); });
    CimPopup->addAction(btnCimTorles->text(), this, [this] { CimTorlesExecute(); });
    // For a scroll area Qt gives the menu position in viewport coordinates, so it is mapped
    // through the viewport and not through the grid itself.
    wwDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(wwDBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { CimPopup->popup(wwDBGrid1->viewport()->mapToGlobal(pos)); });
    connect(wwDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { CimModositasExecute(); });
    connect(btnUjCim, &QPushButton::clicked, this, [this] { UjCimExecute(); });
    connect(btnCimModositas, &QPushButton::clicked, this, [this] { CimModositasExecute(); });
    connect(btnCimTorles, &QPushButton::clicked, this, [this] { CimTorlesExecute(); });
}

void TUgyfelSzerkesztesForm::buildLedgerTab() {
    tsAdatatado = new QWidget;
    tsAdatatado->setObjectName(QStringLiteral("tsAdatatado"));
    DeclareTextKind(tsAdatatado, TextKind::Caption);
    PageControl1->addTab(tsAdatatado, QStringLiteral("Adat&átadó rendszer"));
    auto* v = new QVBoxLayout(tsAdatatado);
    QGroupBox* kind =
        NewGroupBox(QStringLiteral("gbBesorolas"), QStringLiteral(" Ügyfél besorolása "), tsAdatatado);
    auto* kindLayout = new QVBoxLayout(kind);
    // The label stays empty until UpdateClassification writes the text that belongs to the
    // country.
    lblBesorolas = new QLabel(kind);
    lblBesorolas->setObjectName(QStringLiteral("lblBesorolas"));
    kindLayout->addWidget(lblBesorolas);
    v->addWidget(kind);
    QGroupBox* accounts =
        NewGroupBox(QStringLiteral("gbFokszamok"), QStringLiteral(" Főkönyvi számok "), tsAdatatado);
    auto* form = new QFormLayout(accounts);
    cbFokszamVevo = NewCombo(QStringLiteral("cbFokszamVevo"), accounts);
    cbFokszamSzallito = NewCombo(QStringLiteral("cbFokszamSzallito"), accounts);
    form->addRow(
        NewCaptionLabel(QStringLiteral("lblFokszamVevo"), QStringLiteral("Vevői számlaszám:"), accounts),
        cbFokszamVevo);
    form->addRow(NewCaptionLabel(QStringLiteral("lblFokszamSzallito"),
                                 QStringLiteral("Szállítói számlaszám:"), accounts),
                 cbFokszamSzallito);
    v->addWidget(accounts);
    btnINTM_FokszamBetolt =
        NewButton(QStringLiteral("btnINTM_FokszamBetolt"), QStringLiteral("Alap&helyzet"), tsAdatatado);
    btnFokUgyfelParTorlese = NewButton(QStringLiteral("btnFokUgyfelParTorlese"),
                                       QStringLiteral("Ügyfél párosítás törlése"), tsAdatatado);
    v->addLayout(ButtonRow({btnINTM_FokszamBetolt, btnFokUgyfelParTorlese}));
    v->addStretch();
    connect(btnINTM_FokszamBetolt, &QPushButton::clicked, this, [this] { btnINTM_FokszamBetoltClick(); });
    connect(btnFokUgyfelParTorlese, &QPushButton::clicked, this, [this] { btnFokUgyfelParTorleseClick(); });
}

void TUgyfelSzerkesztesForm::buildDiscountTab() {
    tsEgyediEngedmenyek = new QWidget;
    tsEgyediEngedmenyek->setObjectName(QStringLiteral("tsEgyediEngedmenyek"));
    DeclareTextKind(tsEgyediEngedmenyek, TextKind::Caption);
    PageControl1->addTab(tsEgyediEngedmenyek, QStringLiteral("Egye&di engedmények"));
    auto* v = new QVBoxLayout(tsEgyediEngedmenyek);
    dsKedvezmenyek = new DataSource(QStringLiteral("dsKedvezmenyek"), this);
    dsKedvezmenyek->setDataSet(Kedvezmenyek);
    wwDBGrid2 = new DataGrid(QStringLiteral("wwDBGrid2"), tsEgyediEngedmenyek);
    wwDBGrid2->setUseFields(false); // the window sets its columns
    wwDBGrid2->setDataSource(dsKedvezmenyek);
    wwDBGrid2->setGridReadOnly(true);
    // The filter gives the grid its keys (Enter and the point) and takes the default role from OK
    // while the grid has the focus.
    wwDBGrid2->installEventFilter(this);
    v->addWidget(wwDBGrid2);
    Button5 = NewButton(QStringLiteral("Button5"), QStringLiteral("Ú&j"), tsEgyediEngedmenyek);
    Button6 = NewButton(QStringLiteral("Button6"), QStringLiteral("&Módosít"), tsEgyediEngedmenyek);
    Button7 = NewButton(QStringLiteral("Button7"), QStringLiteral("&Töröl"), tsEgyediEngedmenyek);
    v->addLayout(ButtonRow({Button5, Button6, Button7}));
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(wwDBGrid2, &QAbstractItemView::doubleClicked, this, [this] { Button6Click(); });
}

int TUgyfelSzerkesztesForm::Run() {
    return modalRunner().runModal(*this);
}

// Returns the data module's own dataset, not a copy: closing, opening or editing it here affects
// whatever else is bound to it.
DataSet& TUgyfelSzerkesztesForm::addresses() const {
    return TCegesDM::Instance().Ugyfel3m;
}

// HasRight is a function that may not be set; without it nobody may edit and the window is
// read-only.
bool TUgyfelSzerkesztesForm::CanEdit() const {
    return Session().HasRight && Session().HasRight(QStringLiteral("UGYFEL_FELVITEL"));
}

void TUgyfelSzerkesztesForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Serves the three group boxes, the remark and the discount grid. Returning true ends the handling
// of a key, so neither the widget nor the dialog's default button sees it; everything else goes on
// to the base class.
bool TUgyfelSzerkesztesForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Backspace clears a group.
        for (QComboBox* c : {RxDBLookupCombo1, RxDBLookupCombo2, RxDBLookupCombo3})
            if (watched == c && key->key() == Qt::Key_Backspace) {
                // Without a selection valueOf gives 0, which is how "no group" is stored.
                c->setCurrentIndex(-1);
                return true;
            }
        // Esc in the remark closes the window through the close question.
        if (watched == DBMemo1 && key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (watched == wwDBGrid2) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Enter starts a new discount in an empty list and otherwise opens the current
                // one.
                Kedvezmenyek->isEmpty() ? Button5Click() : Button6Click();
                return true;
            }
            // The typed text is compared and not the key code, so the main keyboard and the number
            // pad both work, as long as the key yields a point.
            if (key->text() == QLatin1String(".")) {
                Button7Click();
                return true;
            }
        }
    }
    // While the discount grid has the focus, Enter belongs to it, not to OK.
    if (watched == wwDBGrid2 && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        OKBtn->setDefault(event->type() == QEvent::FocusOut);
    return QDialog::eventFilter(watched, event);
}

// Runs at each show before LoadCustomer, which selects entries by index and so needs filled lists.
// Each box is cleared first, otherwise a second show would double its entries.
void TUgyfelSzerkesztesForm::fillLookups() {
    DbConnection& db = TCegesDM::Instance().ADOConnection1;
    // The column name depends on the language and is put into the SQL text, while the group level
    // is bound as a value.
    const QString name = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"));
    QComboBox* groups[] = {RxDBLookupCombo1, RxDBLookupCombo2, RxDBLookupCombo3};
    QLabel* labels[] = {lblCsoport1, lblCsoport2, lblCsoport3};
    for (int level = 1; level <= 3; ++level) {
        QComboBox* c = groups[level - 1];
        c->clear();
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT kod, %1 FROM ucsop WHERE csoport = ? ORDER BY kod").arg(name), {level});
        while (q.next())
            c->addItem(q.value(1).toString(), q.value(0).toInt());
        labels[level - 1]->setText(CustomerGroupCaption(level) + QLatin1Char(':'));
    }
    RxDBLookupCombo4->clear();
    QSqlQuery modes =
        db.exec(QStringLiteral("SELECT kod, %1, esed FROM fizmod ORDER BY kod").arg(CurrentTextColumn()));
    while (modes.next()) {
        RxDBLookupCombo4->addItem(modes.value(1).toString(), modes.value(0).toInt());
        // Each payment mode carries two values: its code in the usual item data and its days until
        // due one role higher. LoadCustomer and RxDBLookupCombo4Change read the days from there
        // without another query.
        RxDBLookupCombo4->setItemData(RxDBLookupCombo4->count() - 1, modes.value(2).toInt(),
                                      Qt::UserRole + 1);
    }
    QStringList kinds;
    // Captions and values come as parallel lists: entry i of m_priceValues belongs to caption i.
    // Both price boxes offer the same choices.
    PriceKindChoices(kinds, m_priceValues);
    for (QComboBox* c : {cbElsodlegesAr, cbMasodlagosAr}) {
        c->clear();
        for (int i = 0; i < kinds.size(); ++i)
            c->addItem(kinds[i], m_priceValues.value(i));
    }
    FillLedgerAccountCombos(db, {cbFokszamVevo, cbFokszamSzallito});
}

// The order matters: the lookups are filled before LoadCustomer selects from them, and applyRights
// comes after LoadCustomer because it looks at the address rows and at m_fokUgyfelKod.
void TUgyfelSzerkesztesForm::FormShow() {
    TranslateComponent(this);
    setWindowTitle(Msg::rsAlapCaptionFelvitel.format(Msg::rsUjUgyfel.text()));
    fillLookups();
    TCegesDM::Instance().UCimkod.close();
    TCegesDM::Instance().UCimkod.open();
    QList<GridColumn> discountColumns;
    // The titles are references to message constants, and their text is fetched at each show, so
    // the headings follow the language in use. The width is worked out from the given number and
    // the title together.
    const struct {
        const char* field;
        const MessageConstant& title;
        int width;
    } cols[] = {{"IDOPONTTOL", Msg::msgGDLKezdete, 11},    {"IDOPONTIG", Msg::msgGDLVege, 11},
                {"KEDVEZMENY", Msg::msgGDLKedvezmeny, 10}, {"Termeknev", Msg::msgGDLTermeknev, 30},
                {"CSOPORTNEV", Msg::msgGDLCsoportnev, 15}, {"ALCSOPORT", Msg::msgGDLCsoport, 20}};
    for (const auto& c : cols)
        discountColumns << GridColumn{QString::fromLatin1(c.field), ColumnWidthFor(c.width, c.title.text()),
                                      c.title.text(), true};
    wwDBGrid2->setColumns(discountColumns);
    PageControl1->setCurrentIndex(0);
    // On request the customer list is set to the full list ordered by name and opened before the
    // user starts.
    if (ResetListOnShow) {
        SqlDataSet& list = TCegesDM::Instance().Ugyfel1;
        CustomerListQuery::Apply(list, CustomerListQuery::FullList(false, QStringLiteral("NEV")));
        list.open();
    }
    // An earlier OK leaves this true. If it stayed so, the next closing would skip the question
    // about unsaved input.
    m_closingByOk = false;
    LoadCustomer();
    applyRights();
    // The stored layout is applied after applyRights, because refreshAddressGrid may set the
    // grid's columns there and would otherwise override it.
    AblakParamRoutines().ApplyLayout(kLayoutKey, this, wwDBGrid1);
    wwDBEdit1->setFocus();
}

// Sets each widget on four pages by the general right and then narrows single ones. The narrower
// rules must come after the loop, which would otherwise enable those widgets again.
void TUgyfelSzerkesztesForm::applyRights() {
    const bool edit = CanEdit();
    for (QWidget* page : {tsAlapadatok, tsTovabbiAdatok, tsAdatatado, tsEgyediEngedmenyek})
        for (QWidget* w : page->findChildren<QWidget*>())
            if (!qobject_cast<QLabel*>(w) && w != DBMemo1)
                w->setEnabled(edit);
    // The remark is made read-only and not disabled, so a user without the right can still scroll
    // and copy a long text.
    DBMemo1->setReadOnly(!edit);
    btnUjCim->setEnabled(edit);
    OKBtn->setEnabled(edit);
    // Without the right to edit, Enter closes the window through Cancel.
    OKBtn->setDefault(edit);
    CancelBtn->setDefault(!edit);
    // The address page is left out of the loop above; its buttons depend on the rows as well as on
    // the right.
    refreshAddressGrid();
    const bool mandatoryRight =
        Session().HasRight && Session().HasRight(QStringLiteral("UGYFEL_KOTELEZO_FIZMOD_VALT"));
    // Changing the mandatory payment mode needs its own right on top of the general one. The tool
    // tip names the reason when that right is missing.
    DBCheckBox3->setEnabled(edit && mandatoryRight);
    DBCheckBox3->setToolTip(mandatoryRight ? QString() : Msg::MSG_MUVELETHEZ_NINCS_ENGEDELY.text());
    btnFokUgyfelParTorlese->setEnabled(edit && m_fokUgyfelKod > 0);
}

// Puts the window into the state of a blank new customer. IsModified judges the input against
// these starting values, so a default changed here has to be looked at there too.
void TUgyfelSzerkesztesForm::LoadCustomer() {
    DataSet& a = addresses();
    a.close();
    a.open();
    Kedvezmenyek->close();
    Kedvezmenyek->open();
    AddressesChanged = false;
    for (QLineEdit* e : {wwDBEdit1, wwDBEdit5, wwDBEdit2, wwDBEdit3, wwDBEdit4, wwDBEdit6, wwDBEdit7,
                         wwDBEdit8, wwDBEdit9, wwDBEdit10, wwDBEdit11, wwDBEdit15, wwDBEdit12})
        e->clear();
    for (QComboBox* c : {RxDBLookupCombo1, RxDBLookupCombo2, RxDBLookupCombo3})
        c->setCurrentIndex(-1);
    DBCheckBox1->setChecked(false);
    DBCheckBox2->setChecked(false);
    DBCheckBox3->setChecked(false);
    // The country is set before the classification and the ledger accounts further down, since
    // both are derived from it.
    wwDBEdit16->setText(Session().HomeCountryName);
    wwDBEdit17->setText(QStringLiteral("HU"));
    RxDBLookupCombo4->setCurrentIndex(RxDBLookupCombo4->count() > 0 ? 0 : -1);
    // The first payment mode is preselected and its days are taken from the item; with no payment
    // modes the days are 0.
    wwDBEdit13->setText(QString::number(
        RxDBLookupCombo4->count() > 0 ? RxDBLookupCombo4->itemData(0, Qt::UserRole + 1).toInt() : 0));
    wwDBEdit14->setText(NumberText(0, 2));
    SetDate(wwDBDateTimePicker1, QDate::currentDate());
    DBMemo1->clear();
    cbElsodlegesAr->setCurrentIndex(cbElsodlegesAr->count() > 0 ? 0 : -1);
    cbMasodlagosAr->setCurrentIndex(cbMasodlagosAr->count() > 0 ? 0 : -1);
    m_fokUgyfelKod = 0;
    // Called directly as well, because setText sends no signal when the country's name was already
    // in the field.
    UpdateClassification();
    // Loads the default accounts for the country set above; for a user who may not edit it does
    // nothing.
    btnINTM_FokszamBetoltClick();
    m_lastPostalCode.clear();
    m_lastCity.clear();
    // Kept for IsModified, which compares the chosen mode with it.
    m_initialPaymentMode = valueOf(RxDBLookupCombo4);
    // A field without an entry counts as empty, which matches the fields just cleared, so leaving
    // an untouched field raises no reminder.
    m_addressTexts.clear();
}

// Remembers the last seen text of each field and reacts only to a new one. If the name is changed
// from "A" to "B", leaving the field raises the reminder once; leaving it again with "B" does not.
void TUgyfelSzerkesztesForm::WarnOfBillingAddresses(QLineEdit* edit) {
    if (m_addressTexts.value(edit) == edit->text())
        return;
    // The text is recorded before the window opens and also when no reminder follows, because one
    // change can be signalled twice, by Enter and then by leaving the field.
    m_addressTexts.insert(edit, edit->text());
    const DataSet& a = addresses();
    const Field& kind = a.fieldByName(QStringLiteral("CIMKOD"));
    bool billing = false;
    // One address of kind 1 (billing) is enough, so the search stops at the first.
    for (int row = 0; row < a.recordCount() && !billing; ++row)
        billing = a.valueAt(row, kind).toInt() == 1;
    if (!billing || !TCimvaltozasUzenetForm::IsSwitchedOn())
        return;
    TCimvaltozasUzenetForm warning(this);
    warning.Run();
}

// Works from the present contents and not from a flag, so text that was typed and removed again
// does not count. When it gives false, OKBtnClick closes without saving and FormCloseQuery asks
// nothing.
bool TUgyfelSzerkesztesForm::IsModified() const {
    for (QLineEdit* e : {wwDBEdit1, wwDBEdit5, wwDBEdit2, wwDBEdit3, wwDBEdit4, wwDBEdit6, wwDBEdit7,
                         wwDBEdit8, wwDBEdit9, wwDBEdit10})
        if (!e->text().isEmpty())
            return true;
    for (QComboBox* c : {RxDBLookupCombo1, RxDBLookupCombo2, RxDBLookupCombo3})
        if (valueOf(c) != 0)
            return true;
    // Index 0 is the preselected entry of the price boxes, so only a later one counts as a choice.
    // One address or one discount is enough to make the customer modified.
    return cbElsodlegesAr->currentIndex() > 0 || cbMasodlagosAr->currentIndex() > 0 ||
           wwDBEdit16->text() != Session().HomeCountryName || !wwDBEdit12->text().isEmpty() ||
           !wwDBEdit11->text().isEmpty() || NumberOf(wwDBEdit14->text()) != 0 ||
           NumberOf(wwDBEdit13->text()) != 0 || !addresses().isEmpty() ||
           valueOf(RxDBLookupCombo4) != m_initialPaymentMode || RxDBLookupCombo4->currentIndex() > 0 ||
           DateOf(wwDBDateTimePicker1) != QDate::currentDate() || !DBMemo1->toPlainText().isEmpty() ||
           !Kedvezmenyek->isEmpty();
}

// Reports the first failing check only: it brings up the page, warns and puts the focus on the
// field. The tests are functions run one after the other, so the query for a taken code is reached
// only when a name was given.
bool TUgyfelSzerkesztesForm::Validate() {
    struct Check {
        std::function<bool()> fails;
        MessageText message;
        QWidget* tab;
        QWidget* field;
    };
    DbConnection& db = TCegesDM::Instance().ADOConnection1;
    const QList<DiscountRow> discounts = DiscountRowsOf(*Kedvezmenyek);
    // Worked out before the list because the test and the message both need it. Messages are built
    // at once, even for checks that pass, so the overlap message must not index the list with -1.
    const int overlap = FindOverlappingDiscount(discounts);
    const QLocale locale;
    const QList<Check> checks = {
        {[&] { return wwDBEdit5->text().isEmpty(); }, Msg::MSG_HIANYZO_MEZO.arg(Msg::rsNev.text()),
         tsAlapadatok, wwDBEdit5},
        {[&] { return CustomerSave::CodeTaken(db, wwDBEdit1->text()); }, Msg::MSG_MAR_LETEZO_UGYFELTERMEKKOD,
         tsAlapadatok, wwDBEdit1},
        {[&] { return wwDBEdit13->text().isEmpty(); }, Msg::MSG_HIANYZO_MEZO.arg(Msg::rsEsedekesseg.text()),
         tsTovabbiAdatok, wwDBEdit13},
        {[&] { return wwDBEdit14->text().isEmpty(); },
         Msg::MSG_HIANYZO_MEZO.arg(Msg::rsArengedmenyFelar.text()), tsTovabbiAdatok, wwDBEdit14},
        {[&] { return overlap >= 0; },
         overlap >= 0 ? Msg::msgEngedmenyTobbszor.arg(DateText(discounts[overlap].from),
                                                      DateText(discounts[overlap].to))
                      : MessageText(),
         tsEgyediEngedmenyek, wwDBGrid2},
    };
    for (const Check& c : checks) {
        if (!c.fails())
            continue;
        // The page has to be in front before the focus is set, since a field on a hidden page
        // cannot receive it.
        PageControl1->setCurrentWidget(c.tab);
        ShowWarning(c.message);
        c.field->setFocus();
        return false;
    }
    // A name that starts with a space is not refused but asked about; any answer other than yes
    // returns to the window.
    if (wwDBEdit5->text().startsWith(QLatin1Char(' ')))
        return AskQuestion(Msg::MSG_UGYFEL_URES_ELSO_BETU) == mrYes;
    return true;
}

// Turns the widgets and the two working lists into the structure that CustomerSave::Save expects,
// without changing them. The map keys are column names and go into the INSERT. KOD is absent
// because Save adds it once the number is known.
NewCustomer TUgyfelSzerkesztesForm::CollectCustomer() const {
    NewCustomer c;
    // An empty text becomes NULL for these columns. For the customer's own code this means that
    // customers without one never match each other in CodeTaken.
    auto orNull = [](const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); };
    c.ugyfel1 = {{QStringLiteral("UGYFELTERMEKKOD"), orNull(wwDBEdit1->text())},
                 {QStringLiteral("NEV"), wwDBEdit5->text()},
                 {QStringLiteral("IRSZAM"), wwDBEdit2->text()},
                 {QStringLiteral("VAROS"), wwDBEdit3->text()},
                 {QStringLiteral("UTCA"), wwDBEdit4->text()},
                 {QStringLiteral("TOROLT"), 0},
                 {QStringLiteral("BUILDNO"), 1}};
    // The field holds a discount, but ARSZAZALEK stores the share of the price that remains: a
    // discount of 10 is stored as 90, a surcharge typed as -25 as 125, and 0 as 100.
    const double discount = NumberOf(wwDBEdit14->text());
    c.ugyfel2 = {
        {QStringLiteral("UGYINTEZO"), wwDBEdit6->text()},
        {QStringLiteral("TELEFON"), wwDBEdit7->text()},
        {QStringLiteral("FAX"), wwDBEdit8->text()},
        {QStringLiteral("EMAIL"), wwDBEdit9->text()},
        {QStringLiteral("WEB"), wwDBEdit10->text()},
        {QStringLiteral("UCSOP1"), valueOf(RxDBLookupCombo1)},
        {QStringLiteral("UCSOP2"), valueOf(RxDBLookupCombo2)},
        {QStringLiteral("UCSOP3"), valueOf(RxDBLookupCombo3)},
        {QStringLiteral("XMLKESZIT"), DBCheckBox1->isChecked() ? 1 : 0},
        {QStringLiteral("ADOSZAM"), wwDBEdit11->text()},
        {QStringLiteral("EUADOSZAM"), orNull(wwDBEdit15->text())},
        {QStringLiteral("EUNYOMTATHAT"), DBCheckBox2->isChecked() ? 1 : 0},
        {QStringLiteral("BANKSZAMLA"), wwDBEdit12->text()},
        {QStringLiteral("ORSZAG"), wwDBEdit16->text()},
        {QStringLiteral("ISOKOD"), orNull(wwDBEdit17->text())},
        {QStringLiteral("FIZETESIMOD"), valueOf(RxDBLookupCombo4)},
        {QStringLiteral("KFIZETESIMOD"), DBCheckBox3->isChecked() ? 1 : 0},
        {QStringLiteral("FIZETESESEDEKESSEG"), wwDBEdit13->text().toInt()},
        {QStringLiteral("HASZNALANDOAR"), valueOf(cbElsodlegesAr)},
        {QStringLiteral("HASZNALANDOAR2"), valueOf(cbMasodlagosAr)},
        {QStringLiteral("ARSZAZALEK"), 100 - discount},
        {QStringLiteral("FELVITELDATUMA"), DateOf(wwDBDateTimePicker1)},
        {QStringLiteral("MEGJEGYZES"), DBMemo1->toPlainText()},
        {QStringLiteral("FOKSZAMVEVO"), orNull(cbFokszamVevo->currentData().toString())},
        {QStringLiteral("FOKSZAMSZALLITO"), orNull(cbFokszamSzallito->currentData().toString())},
        {QStringLiteral("FOKUGYFELKOD"), m_fokUgyfelKod > 0 ? QVariant(m_fokUgyfelKod) : QVariant()}};
    // The addresses are copied in row order, and SaveCustomer relies on that order to bring the
    // numbers back to the same rows. Their own number stays 0 until Save fills it in.
    DataSet& a = addresses();
    for (int r = 0; r < a.recordCount(); ++r) {
        auto v = [&](const char* f) { return a.valueAt(r, a.fieldByName(QString::fromLatin1(f))); };
        CustomerAddress ad;
        ad.kind = v("CIMKOD").toInt();
        ad.nev1 = v("NEV1").toString();
        ad.nev2 = v("NEV2").toString();
        ad.irszam = v("IRSZAM").toString();
        ad.varos = v("VAROS").toString();
        ad.utca = v("UTCA").toString();
        ad.orszag = v("ORSZAG").toString();
        ad.ugyintezo = v("UGYINTEZO").toString();
        c.addresses << ad;
    }
    c.discounts = DiscountRowsOf(*Kedvezmenyek);
    return c;
}

// Returns true only when the customer is stored; on false the window stays open with the input
// intact. OKBtnClick and the "yes" of the close question both come here, so the rights are checked
// here as well.
bool TUgyfelSzerkesztesForm::SaveCustomer() {
    if (!CanEdit() || !OKBtn->isEnabled())
        return false;
    double discount = 0;
    // The limits differ in kind: a discount of exactly 100 is allowed, while a surcharge has to
    // stay below 100, so -99.99 passes and -100 does not.
    if (!ParseTypedNumber(wwDBEdit14->text(), discount) || discount > 100 || discount < -99.99) {
        PageControl1->setCurrentWidget(tsTovabbiAdatok);
        // Depending on RefusedAsItStands the field just gets the focus back, or its exit handler
        // runs and deals with the text.
        if (RefusedAsItStands(wwDBEdit14))
            wwDBEdit14->setFocus();
        else
            wwDBEdit14Exit();
        return false;
    }
    if (!Validate())
        return false;
    // The structure is not const because Save writes the new address numbers into it.
    NewCustomer customer = CollectCustomer();
    DbConnection& db = TCegesDM::Instance().ADOConnection1;
    int code = 0;
    try {
        code = CustomerSave::Save(db, customer);
    } catch (const ECorvantis& e) {
        // Validate has already looked for the code, but another workstation can store it before
        // the transaction takes its lock. The user then gets the same message at the same field as
        // from Validate.
        if (e.messageText().key() == Msg::MSG_MAR_LETEZO_UGYFELTERMEKKOD.key()) {
            PageControl1->setCurrentWidget(tsAlapadatok);
            ShowWarning(Msg::MSG_MAR_LETEZO_UGYFELTERMEKKOD);
            wwDBEdit1->setFocus();
        } else {
            ReportCustomerFailure(e, Msg::MSG_ADATOK_MAS2, Msg::MSG_UGYFEL_SZERKESZTESI_HIBA,
                                  QStringLiteral(": "));
        }
        return false;
    } catch (const std::exception& e) {
        ReportCustomerFailure(e, Msg::MSG_ADATOK_MAS2, Msg::MSG_UGYFEL_SZERKESZTESI_HIBA,
                              QStringLiteral(": "));
        return false;
    }
    // Set only after the transaction has succeeded, so after a failed save they still hold the
    // earlier values.
    LastSavedCode = code;
    LastSavedName = wwDBEdit5->text();
    DataSet& a = addresses();
    // Writes the stored numbers and the customer's code back to the address rows. Record numbers
    // start at 1 and the list at 0, so address 0 belongs to record 1. The second limit keeps the
    // index inside the list.
    for (int r = 0; r < a.recordCount() && r < customer.addresses.size(); ++r) {
        a.setRecNo(r + 1);
        a.edit();
        a.fieldByName(QStringLiteral("SORSZAM")).setValue(customer.addresses[r].sorszam);
        a.fieldByName(QStringLiteral("KOD")).setValue(code);
        a.post();
    }
    // Logging is optional: LogEvent is a function that may not be set. The new code is passed as
    // text.
    if (Session().LogEvent)
        Session().LogEvent(12001, 0, QString(), QString::number(code));
    return true;
}

void TUgyfelSzerkesztesForm::OKBtnClick() {
    // Taking the focus from the current field makes it finish its input, so its exit handler has
    // completed or corrected the value before IsModified and Validate look at it.
    OKBtn->setFocus();
    // With nothing entered the window closes as accepted, but no customer is written and
    // LastSavedCode does not change.
    if (!IsModified()) {
        m_closingByOk = true;
        QDialog::done(QDialog::Accepted);
        return;
    }
    if (!SaveCustomer())
        return;
    m_closingByOk = true;
    QDialog::done(QDialog::Accepted);
}

// Returns whether the window may close. OK takes the focus first for the same reason as in
// OKBtnClick; a disabled button could not receive it.
bool TUgyfelSzerkesztesForm::FormCloseQuery() {
    if (OKBtn->isEnabled())
        OKBtn->setFocus();
    if (m_closingByOk || !IsModified())
        return true;
    // Yes closes only if the save succeeds, No closes and drops the input, and Cancel keeps the
    // window open.
    const int answer = AskQuestionButtons(Msg::MSG_UGYFEL_VALTOZOTT, Msg::MSG_FIGYELMEZTETES.text(),
                                          MsgButton::Yes | MsgButton::No | MsgButton::Cancel);
    if (answer == mrYes)
        return SaveCustomer();
    return answer == mrNo;
}

// Every way out through reject passes here. Returning before QDialog::done is what keeps the
// window open when the question is cancelled or the save fails.
void TUgyfelSzerkesztesForm::done(int result) {
    if (!m_closingByOk) {
        const bool modified = IsModified();
        if (!FormCloseQuery())
            return;
        // After the question the window always ends with OK.
        if (modified)
            result = QDialog::Accepted;
    }
    // The layout is stored and the datasets are closed while the window is still there, before the
    // base class hides it.
    FormClose();
    QDialog::done(result);
}

void TUgyfelSzerkesztesForm::FormClose() {
    // The layout is taken before the datasets are closed, while the grid still shows its rows.
    AblakParamRoutines().PutLayout(kLayoutKey, this, wwDBGrid1);
    Kedvezmenyek->close();
    addresses().close();
    if (ResetListOnShow) {
        CustomerListQuery::Apply(TCegesDM::Instance().Ugyfel1,
                                 CustomerListQuery::FullList(false, QStringLiteral("NEV")));
        ResetListOnShow = false;
    }
}

// The days of the chosen mode replace whatever was typed; the user can change them again
// afterwards.
void TUgyfelSzerkesztesForm::RxDBLookupCombo4Change() {
    if (RxDBLookupCombo4->currentIndex() >= 0)
        wwDBEdit13->setText(QString::number(RxDBLookupCombo4->currentData(Qt::UserRole + 1).toInt()));
}

// Looks the city up only when the code is new and the city is still empty, so a typed city is
// never overwritten. The first four characters are used: "1051-2" is looked up as "1051". setText
// sends no editingFinished, so the counterpart below is not triggered in turn.
void TUgyfelSzerkesztesForm::wwDBEdit2Exit() {
    const QString code = wwDBEdit2->text();
    if (code != m_lastPostalCode && !code.isEmpty() && wwDBEdit3->text().isEmpty())
        wwDBEdit3->setText(CityFromPostalCode(TCegesDM::Instance().ADOConnection1, code.left(4)));
    m_lastPostalCode = code;
}

// The reverse of the lookup above: a changed city fills an empty postal code and leaves a typed
// one alone.
void TUgyfelSzerkesztesForm::wwDBEdit3Exit() {
    const QString city = wwDBEdit3->text();
    if (city != m_lastCity && wwDBEdit2->text().isEmpty())
        wwDBEdit2->setText(PostalCodeFromCity(TCegesDM::Instance().ADOConnection1, city));
    m_lastCity = city;
}

// An emptied field turns into 0 days when it is left.
void TUgyfelSzerkesztesForm::wwDBEdit13Exit() {
    if (wwDBEdit13->text().isEmpty())
        wwDBEdit13->setText(QStringLiteral("0"));
}

// Gives false when the text was refused and leaves it as it is. An accepted number is rounded to
// two decimals and written back, so the field shows the value that will be saved.
bool TUgyfelSzerkesztesForm::wwDBEdit14Exit() {
    // A discount that is no number, or beyond 100 % (a surcharge below 100 %), is refused at the field.
    double v = 0;
    if (!TakeTypedDiscount(wwDBEdit14, v, -99.99))
        return false;
    wwDBEdit14->setText(NumberText(RoundOnServer(2, v), 2));
    return true;
}

// A date that is missing or invalid becomes today's when the field is left.
void TUgyfelSzerkesztesForm::wwDBDateTimePicker1Exit() {
    if (!DateOf(wwDBDateTimePicker1).isValid())
        SetDate(wwDBDateTimePicker1, QDate::currentDate());
}

// The country's name alone decides between the domestic and the foreign text. The ledger accounts
// do not follow a later change of country; the button for the defaults has to be pressed for that.
void TUgyfelSzerkesztesForm::UpdateClassification() {
    lblBesorolas->setText(IsHomeCountry(wwDBEdit16->text()) ? Msg::rsBelfoldiVevoSzallito.text()
                                                            : Msg::rsKulfoldiVevoSzallito.text());
}

// Serves both the button and LoadCustomer. The default accounts depend on whether the country in
// the field is the home country at this moment.
void TUgyfelSzerkesztesForm::btnINTM_FokszamBetoltClick() {
    if (!CanEdit())
        return;
    const bool domestic = IsHomeCountry(wwDBEdit16->text());
    auto set = [](QComboBox* c, const QString& account) {
        int i = c->findData(account);
        // A default account that is not among the offered ones is added at the end and selected:
        // with 5 entries the new one gets index 5. Without this the box would lose its selection.
        if (i < 0) {
            c->addItem(account, account);
            i = c->count() - 1;
        }
        c->setCurrentIndex(i);
    };
    set(cbFokszamVevo, GetDefaultPartnerLedgerAccount(true, domestic));
    set(cbFokszamSzallito, GetDefaultPartnerLedgerAccount(false, domestic));
}

// The change is only in memory: with 0 here CollectCustomer writes NULL to FOKUGYFELKOD at the
// next save.
void TUgyfelSzerkesztesForm::btnFokUgyfelParTorleseClick() {
    m_fokUgyfelKod = 0;
    btnFokUgyfelParTorlese->setEnabled(false);
}

// Has to be called after every change of the address list: an empty list hides the grid and
// disables Modify and Delete. The columns are set again each time there are rows.
void TUgyfelSzerkesztesForm::refreshAddressGrid() {
    const bool rows = !addresses().isEmpty();
    wwDBGrid1->setVisible(rows);
    btnCimModositas->setEnabled(rows && CanEdit());
    btnCimTorles->setEnabled(rows && CanEdit());
    if (rows) {
        QList<GridColumn> columns;
        const struct {
            const char* field;
            const MessageConstant& title;
            int width;
        } cols[] = {{"SORSZAM", Msg::rvSorszam, 8},
                    {"CIMTIPUS", Msg::msgGDLCimTipusa, 16},
                    {"NEV1", Msg::msgGDLNev1Sora, 25},
                    {"NEV2", Msg::msgGDLNev2Sora, 20},
                    {"IRSZAM", Msg::msgGDLIrsz, 8},
                    {"VAROS", Msg::rvVaros, 15},
                    {"UTCA", Msg::rvUtca, 25},
                    {"ORSZAG", Msg::msgGDLOrszag, 12},
                    {"UGYINTEZO", Msg::msgGDLUgyintezo, 15}};
        for (const auto& c : cols)
            columns << GridColumn{QString::fromLatin1(c.field), ColumnWidthFor(c.width, c.title.text()),
                                  c.title.text(), true};
        wwDBGrid1->setColumns(columns);
    }
}

// The new row starts with the name and address from the basic page, so the user changes only what
// differs. CIMKOD 0 is none of the three kinds, which means that no kind has been chosen yet.
void TUgyfelSzerkesztesForm::UjCimExecute() {
    DataSet& a = addresses();
    a.append();
    a.fieldByName(QStringLiteral("NEV1")).setValue(wwDBEdit5->text());
    a.fieldByName(QStringLiteral("NEV2")).setValue(QString());
    a.fieldByName(QStringLiteral("IRSZAM")).setValue(wwDBEdit2->text());
    a.fieldByName(QStringLiteral("VAROS")).setValue(wwDBEdit3->text());
    a.fieldByName(QStringLiteral("UTCA")).setValue(wwDBEdit4->text());
    a.fieldByName(QStringLiteral("ORSZAG")).setValue(wwDBEdit16->text());
    a.fieldByName(QStringLiteral("UGYINTEZO")).setValue(wwDBEdit6->text());
    a.fieldByName(QStringLiteral("CIMKOD")).setValue(0);
    AddressInUse = false;
    auto& dialog = SharedWindow<TUgyfelTovabbiCimSzerkForm>();
    // The dialog is a shared window that keeps its settings from the last use, so all of them are
    // set before each Run. It works directly on the row that is being inserted.
    dialog.AddressList = &a;
    dialog.AddressInUse = false;
    dialog.ExistingCustomer = CustomerCode != 0;
    // The dialog gets a pointer to this window's flag, so it can report a change without knowing
    // the window.
    dialog.AddressesChanged = &AddressesChanged;
    // A row still open after a dialog that was not accepted is dropped, so no half-filled address
    // stays in the list.
    if (dialog.Run() != QDialog::Accepted && a.isEditing())
        a.cancel();
    refreshAddressGrid();
}

// Double click and the menu also lead here, so the right and the empty list are checked again and
// not left to the disabled button.
void TUgyfelSzerkesztesForm::CimModositasExecute() {
    DataSet& a = addresses();
    if (!CanEdit() || a.isEmpty())
        return;
    const int number = a.fieldByName(QStringLiteral("SORSZAM")).asInteger();
    // An address without a number has not been stored yet, so nothing can refer to it and no query
    // is made. Otherwise one row in kszallito with this number marks it as in use.
    AddressInUse = number > 0 && TCegesDM::Instance()
                                         .ADOConnection1
                                         .scalar(QStringLiteral("SELECT count(*) FROM kszallito WHERE "
                                                                "ugyfelcimkod = ?"),
                                                 {number})
                                         .toInt() > 0;
    // The row goes into edit state before the dialog opens, and cancel below restores the old
    // values when the dialog is not accepted.
    a.edit();
    auto& dialog = SharedWindow<TUgyfelTovabbiCimSzerkForm>();
    dialog.AddressList = &a;
    dialog.AddressInUse = AddressInUse;
    dialog.ExistingCustomer = CustomerCode != 0;
    dialog.AddressesChanged = &AddressesChanged;
    if (dialog.Run() != QDialog::Accepted && a.isEditing())
        a.cancel();
    refreshAddressGrid();
}

void TUgyfelSzerkesztesForm::CimTorlesExecute() {
    DataSet& a = addresses();
    if (a.isEmpty())
        return;
    const int number = a.fieldByName(QStringLiteral("SORSZAM")).asInteger();
    // A stored address that kszallito refers to is kept, with a warning; one without a number is
    // removed from the list without a query.
    if (number > 0 &&
        TCegesDM::Instance()
                .ADOConnection1
                .scalar(QStringLiteral("SELECT count(*) FROM kszallito WHERE ugyfelcimkod = ?"), {number})
                .toInt() > 0) {
        ShowWarning(Msg::msgSzallCimNemTorolheto);
        return;
    }
    a.deleteRecord();
    AddressesChanged = true;
    refreshAddressGrid();
}

// Serves both New and Modify. The difference reaches the dialog through the state of the dataset:
// after append it offers defaults, after edit it loads the row.
void TUgyfelSzerkesztesForm::editDiscount(bool isNew) {
    auto& dialog = SharedWindow<TFRMugyfelkedvezmeny>();
    if (isNew) {
        DiscountRow d;
        d.from = QDate::currentDate();
        Kedvezmenyek->append();
        Kedvezmenyek->fieldByName(QStringLiteral("CSOPORT")).setValue(false);
        Kedvezmenyek->fieldByName(QStringLiteral("IDOPONTTOL")).setValue(d.from);
        // The numeric columns start at 0, so no field of the new row is empty when the dialog
        // reads it. The customer's code is not known yet; Save passes it on when the discounts are
        // stored.
        for (const char* f : {"KEDVEZMENY", "ARUKOD", "FOCSOPORT", "CSOPORTKOD", "UGYFELKOD"})
            Kedvezmenyek->fieldByName(QString::fromLatin1(f)).setValue(0);
    } else {
        if (Kedvezmenyek->isEmpty())
            return;
        Kedvezmenyek->edit();
    }
    // The dialog is shared and may have served another list or group mode before, so both settings
    // are made each time. Outside group mode it posts the row on OK and drops the edit on any
    // other closing.
    dialog.DiscountList = Kedvezmenyek;
    dialog.GroupMode = false;
    dialog.Run();
    // Normally the dialog has already posted or cancelled the row. If it is still open, a new row
    // is dropped and an existing one is posted. The cast to void gives both branches the same
    // type.
    if (Kedvezmenyek->isEditing())
        isNew ? Kedvezmenyek->cancel() : void(Kedvezmenyek->post());
    Kedvezmenyek->fieldByName(QStringLiteral("KEDVEZMENY")).displayFormat = QStringLiteral("###,###0.00 %");
}

void TUgyfelSzerkesztesForm::Button5Click() {
    editDiscount(true);
}

void TUgyfelSzerkesztesForm::Button6Click() {
    editDiscount(false);
}

// The row leaves the working list only after a yes; as the list is stored as a whole, the database
// sees nothing of it before the customer is saved.
void TUgyfelSzerkesztesForm::Button7Click() {
    if (Kedvezmenyek->isEmpty())
        return;
    if (AskQuestionWithCaption(Msg::msgBiztosanTorli, Msg::MSG_KERDES.text()) == mrYes)
        Kedvezmenyek->deleteRecord();
}

} // namespace cv
