// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/programs/TfrmSzupportElhatSzures.h"

#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SettingsStore.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/CustomerWidgets.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cv {

// Edits the criteria of the accrual list in a filter object owned by the caller. The constructor
// builds the widgets, FillLists loads the check lists from the database, and showing the dialog
// copies the filter into the widgets. OK checks the cutoff date, copies the widgets back and ends
// with mrOk; the other two buttons end with mrCancel or mrIgnore without copying. Codes picked in
// the customer and product browsers take a shorter way: they go straight into the filter, as the
// edits hold only names.
TfrmSzupportElhatSzures::TfrmSzupportElhatSzures(AccrualFilter& filter, QWidget* parent)
    : QDialog(parent)
    , m_filter(filter) {
    setObjectName(QStringLiteral("frmSzupportElhatSzures"));
    DeclareTextKind(this, TextKind::None);
    auto* top = new QGridLayout;
    // Next free grid row. The two date ranges take rows 0 and 1, the cutoff 2, the customer 3, the
    // product 4 and the settlement combo 5.
    int row = 0;
    // The widget pointers come in by reference because the members have no value yet and are
    // assigned here. Captions are read as UTF-8 for their accented letters, while object names are
    // plain ASCII.
    auto range = [&](QDateEdit*& from, QDateEdit*& to, QPushButton*& button, const char* fromName,
                     const char* toName, const char* buttonName, const char* box, const char* caption) {
        QGroupBox* g = NewGroupBox(QString::fromLatin1(box), QString::fromUtf8(caption), this);
        auto* h = new QHBoxLayout(g);
        from = NewDateEdit(QString::fromLatin1(fromName), g);
        to = NewDateEdit(QString::fromLatin1(toName), g);
        button = NewButton(QString::fromLatin1(buttonName), QStringLiteral("..."), g);
        DeclareTextKind(button, TextKind::None);
        // Called only after both edits exist, since the button is tied to that pair.
        AttachPeriodButton(button, from, to);
        h->addWidget(from);
        h->addWidget(to);
        h->addWidget(button);
        top->addWidget(g, row++, 0, 1, 2);
    };
    range(dtKeltTol, dtKeltIg, btnKeltIdoszak, "dtKeltTol", "dtKeltIg", "btnKeltIdoszak", "gbKelte",
          "Számla ke&lte");
    range(dtTeljTol, dtTeljIg, btnTeljIdoszak, "dtTeljTol", "dtTeljIg", "btnTeljIdoszak", "gbTeljesites",
          "Teljesítés i&dőpontja");
    dtFordulonap = NewDateEdit(QStringLiteral("dtFordulonap"), this);
    // Uses row without advancing it, so that the label and the edit share a row; the edit's line
    // moves on.
    top->addWidget(NewCaptionLabel(QStringLiteral("lblFordulonap"), QStringLiteral("Fordulónap:"), this), row,
                   0);
    top->addWidget(dtFordulonap, row++, 1);
    QGroupBox* customer = NewGroupBox(QStringLiteral("gbUgyfel"), QStringLiteral("Ügyfél"), this);
    auto* c = new QHBoxLayout(customer);
    edUgyfel = NewEdit(QStringLiteral("edUgyfel"), 45, customer);
    btnUgyfelTalloz = NewButton(QStringLiteral("btnUgyfelTalloz"), QStringLiteral("..."), customer);
    DeclareTextKind(btnUgyfelTalloz, TextKind::None);
    c->addWidget(edUgyfel);
    c->addWidget(btnUgyfelTalloz);
    top->addWidget(customer, row++, 0, 1, 2);
    QGroupBox* product = NewGroupBox(QStringLiteral("gbTermek"), QStringLiteral("Ter&mék"), this);
    auto* p = new QHBoxLayout(product);
    edAruNev = NewEdit(QStringLiteral("edAruNev"), 50, product);
    btnAruTalloz = NewButton(QStringLiteral("btnAruTalloz"), QStringLiteral("..."), product);
    DeclareTextKind(btnAruTalloz, TextKind::None);
    p->addWidget(edAruNev);
    p->addWidget(btnAruTalloz);
    top->addWidget(product, row++, 0, 1, 2);
    cbKiegyenlites = NewCombo(QStringLiteral("cbKiegyenlites"), this);
    top->addWidget(cbKiegyenlites, row++, 0, 1, 2);

    // Creates the six group lists and the tab widget in one call, so it has to precede listPage,
    // which adds its pages to PageControl1.
    PageControl1 = NewGroupTabs(this, {&UCsoport1Box, &UCsoport2Box, &UCsoport3Box},
                                {&ACsoport1Box, &ACsoport2Box, &ACsoport3Box});
    // Adds one page with one check list and hands the list back through box. Pages appear after
    // the group tabs, in the order of the calls.
    auto listPage = [&](QListWidget*& box, const char* pageName, const char* boxName, const char* caption) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(pageName));
        DeclareTextKind(w, TextKind::Caption);
        box = new QListWidget(w);
        box->setObjectName(QString::fromLatin1(boxName));
        (new QVBoxLayout(w))->addWidget(box);
        PageControl1->addTab(w, QString::fromUtf8(caption));
    };
    listPage(FizmodBox, "tsFizmod", "FizmodBox", "Fizetési mód");
    listPage(SzamlaTipusBox, "tsSzamlaTipus", "SzamlaTipusBox", "Számla típusa");
    listPage(ReszlegBox, "tsReszleg", "ReszlegBox", "Részleg");
    listPage(ReszlegszamBox, "tsReszlegszam", "ReszlegszamBox", "Részlegszám");
    listPage(MunkaszamBox, "tsMunkaszam", "MunkaszamBox", "Munkaszám");
    PageControl1->setMinimumHeight(150);

    OKBtn = NewButton(QStringLiteral("OKBtn"), QStringLiteral("O&K"), this);
    // Enter presses OK, which still goes through the cutoff check in OKBtnClick.
    OKBtn->setDefault(true);
    CancelBtn = NewButton(QStringLiteral("CancelBtn"), QStringLiteral("Mégse"), this);
    TeljesListaBtn = NewButton(QStringLiteral("TeljesListaBtn"), QStringLiteral("&Teljes lista"), this);
    QHBoxLayout* buttons = ButtonRow({}, {OKBtn, CancelBtn, TeljesListaBtn});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { QDialog::done(mrCancel); });
    // Skips both the cutoff check and StoreToFilter, as the caller answers mrIgnore by resetting
    // the whole filter.
    connect(TeljesListaBtn, &QPushButton::clicked, this, [this] { QDialog::done(mrIgnore); });
    connect(btnUgyfelTalloz, &QPushButton::clicked, this, [this] { UgyfelTallozClick(); });
    connect(btnAruTalloz, &QPushButton::clicked, this, [this] { AruTallozClick(); });
    // Typing drops the choice made in the browser.
    connect(edUgyfel, &QLineEdit::textEdited, this, [this] { m_filter.CustomerCode = 0; });
    // textEdited fires only for typing, not for setText. The browser handlers and LoadFromFilter
    // can therefore fill these edits without zeroing the code that belongs to the text.
    connect(edAruNev, &QLineEdit::textEdited, this, [this] { m_filter.ProductId = 0; });
}

// Returns the code passed to done(). The widgets are not loaded here but in showEvent, so the
// caller may change the filter right up to this call.
int TfrmSzupportElhatSzures::Run() {
    return modalRunner().runModal(*this);
}

// Pairs each list of the filter with its box; LoadFromFilter and StoreToFilter must use the same
// pairs. The list window calls this once per Execute, after resetting the filter, so filtering
// again from the open list keeps the entries and only rewrites the ticks.
void TfrmSzupportElhatSzures::FillLists() {
    DbConnection& db = TCegesDM::Instance().ADOConnection1;
    // The name column depends on the current language, so the SQL is put together at each call.
    const QString name = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"));
    FillGroupCheckLists(db, QStringLiteral("ucsop"), m_filter.CustomerGroups,
                        {UCsoport1Box, UCsoport2Box, UCsoport3Box});
    FillGroupCheckLists(db, QStringLiteral("arucsop"), m_filter.ProductGroups,
                        {ACsoport1Box, ACsoport2Box, ACsoport3Box});
    // Each of these queries returns the code first and the text to show second, sorted by code.
    FillCheckList(db, QStringLiteral("SELECT kod, %1 FROM fizmod ORDER BY kod").arg(CurrentTextColumn()),
                  m_filter.PaymentModes, FizmodBox);
    FillCheckList(db, QStringLiteral("SELECT kod, %1 FROM kszcsop ORDER BY kod").arg(name),
                  m_filter.InvoiceTypes, SzamlaTipusBox);
    // The name column is fixed here, unlike in the other lists, whose column is chosen at run
    // time.
    FillCheckList(db, QStringLiteral("SELECT kod, reszlegnev FROM elesszamlacsop ORDER BY kod"),
                  m_filter.Departments, ReszlegBox);
    FillCheckList(db,
                  QStringLiteral("SELECT reszkod, %1 FROM reszleg ORDER BY reszkod")
                      .arg(CurrentLanguageColumn(QStringLiteral("RESZNEV"))),
                  m_filter.DepartmentNumbers, ReszlegszamBox);
    FillCheckList(db,
                  QStringLiteral("SELECT munkod, %1 FROM munkaszam ORDER BY munkod")
                      .arg(CurrentLanguageColumn(QStringLiteral("MUNMEGNEV"))),
                  m_filter.WorkNumbers, MunkaszamBox);
    // Starts on the second tab after a refill.
    PageControl1->setCurrentIndex(1);
}

// Everything that depends on the language is renewed when the dialog is shown, and the filter is
// loaded last, once the widgets are ready for it.
void TfrmSzupportElhatSzures::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    setWindowTitle(Msg::msgCapSzupportElhatSzures.text());
    // Emptied first, or every further showing would add the six texts again.
    cbKiegyenlites->clear();
    // The position in this list is the value stored in Settlement: 0 is msgOsszesSzamla, 2 is
    // msgKintlevoseg and 5 is msgKesedelmesTeljesites. Changing the order changes the meaning of a
    // stored value.
    for (const MessageConstant* c :
         {&Msg::msgOsszesSzamla, &Msg::msgKiegyenlitett, &Msg::msgKintlevoseg, &Msg::msgKesedelmesKintlevoseg,
          &Msg::msgKesedelmesFizetes, &Msg::msgKesedelmesTeljesites})
        cbKiegyenlites->addItem(c->text());
    ShowGroupTitles(this, QStringLiteral("gbU%1"), CustomerGroupCaption);
    ShowGroupTitles(this, QStringLiteral("gbA%1"), ProductGroupCaption);
    // Must follow the refill of cbKiegyenlites, because clear() drops the selection that this
    // sets.
    LoadFromFilter();
}

// The inverse of StoreToFilter: a criterion added to one has to be added to the other. The
// customer and product codes have no widget, so they simply stay in the filter.
void TfrmSzupportElhatSzures::LoadFromFilter() {
    const AccrualFilter& f = m_filter;
    SetDate(dtKeltTol, f.InvoiceFrom);
    SetDate(dtKeltIg, f.InvoiceTo);
    SetDate(dtTeljTol, f.PerformanceFrom);
    SetDate(dtTeljIg, f.PerformanceTo);
    SetDate(dtFordulonap, f.Cutoff);
    edUgyfel->setText(f.CustomerText);
    edAruNev->setText(f.ProductName);
    // Kept within the six entries: -1 becomes 0 and 7 becomes 5.
    cbKiegyenlites->setCurrentIndex(qBound(0, f.Settlement, 5));
    WriteGroupCheckStates(f.CustomerGroups, UCsoport1Box, UCsoport2Box, UCsoport3Box);
    WriteGroupCheckStates(f.ProductGroups, ACsoport1Box, ACsoport2Box, ACsoport3Box);
    WriteCheckListStates(f.PaymentModes, FizmodBox);
    WriteCheckListStates(f.InvoiceTypes, SzamlaTipusBox);
    WriteCheckListStates(f.Departments, ReszlegBox);
    WriteCheckListStates(f.DepartmentNumbers, ReszlegszamBox);
    WriteCheckListStates(f.WorkNumbers, MunkaszamBox);
}

// Copies every widget into the filter. It checks nothing itself; OKBtnClick tests the cutoff
// beforehand.
void TfrmSzupportElhatSzures::StoreToFilter() {
    AccrualFilter& f = m_filter;
    f.InvoiceFrom = DateOf(dtKeltTol);
    f.InvoiceTo = DateOf(dtKeltIg);
    f.PerformanceFrom = DateOf(dtTeljTol);
    f.PerformanceTo = DateOf(dtTeljIg);
    f.Cutoff = DateOf(dtFordulonap);
    f.CustomerText = edUgyfel->text();
    // An emptied edit must not leave a customer code behind. Text that was typed and not picked is
    // stored with code 0, because typing has already cleared it.
    if (f.CustomerText.isEmpty())
        f.CustomerCode = 0;
    f.ProductName = edAruNev->text();
    if (f.ProductName.isEmpty())
        f.ProductId = 0;
    // Stored as the plain index, which LoadFromFilter turns back into the selection.
    f.Settlement = cbKiegyenlites->currentIndex();
    // The three boxes have to be given in the same order as in FillLists and LoadFromFilter, or
    // ticks would land in another group level.
    ReadGroupCheckStates(f.CustomerGroups, UCsoport1Box, UCsoport2Box, UCsoport3Box);
    ReadGroupCheckStates(f.ProductGroups, ACsoport1Box, ACsoport2Box, ACsoport3Box);
    ReadCheckListStates(f.PaymentModes, FizmodBox);
    ReadCheckListStates(f.InvoiceTypes, SzamlaTipusBox);
    ReadCheckListStates(f.Departments, ReszlegBox);
    ReadCheckListStates(f.DepartmentNumbers, ReszlegszamBox);
    ReadCheckListStates(f.WorkNumbers, MunkaszamBox);
}

void TfrmSzupportElhatSzures::OKBtnClick() {
    // Tested before anything is stored, so a refused OK keeps the dialog open with its entries and
    // puts the focus on the missing date.
    if (!DateOf(dtFordulonap).isValid()) {
        ShowWarning(Msg::msgFordulonapKotelezo);
        dtFordulonap->setFocus();
        return;
    }
    StoreToFilter();
    QDialog::done(mrOk);
}

// Lets the user pick a customer in the shared browser window. If nothing is picked, the text and
// the code stay as they were.
void TfrmSzupportElhatSzures::UgyfelTallozClick() {
    SqlDataSet& customers = TCegesDM::Instance().TallozTUgyfel;
    TTallozForm& browser = TallozForm();
    customers.open();
    browser.wwDataSource1->setDataSet(&customers);
    browser.BrowseKey = QStringLiteral("ÜgyfélTTallóz");
    // The second test prevents reading fields when the browser was accepted over a set without
    // rows.
    if (browser.Run() == 1 && !customers.isEmpty()) {
        edUgyfel->setText(customers.fieldValue(QStringLiteral("NEV")).toString());
        // Written at once because the edit keeps only the name. The setText above does not clear
        // it, as it fires no textEdited.
        m_filter.CustomerCode = customers.fieldValue(QStringLiteral("KOD")).toInt();
    }
    // Closed only after both values have been read from the current row. This and the restore
    // below run after a cancelled choice too, since the data set and the browser are shared.
    customers.close();
    browser.RestoreBrowseSql();
}

// The same sequence as for the customer, over the TallozSzolg data set and with a browse key of
// its own.
void TfrmSzupportElhatSzures::AruTallozClick() {
    SqlDataSet& products = TCegesDM::Instance().TallozSzolg;
    TTallozForm& browser = TallozForm();
    products.open();
    browser.wwDataSource1->setDataSet(&products);
    browser.BrowseKey = QStringLiteral("ÁruTallózSzolg");
    if (browser.Run() == 1 && !products.isEmpty()) {
        // The name goes into the edit and the code into the filter, so the two stay a pair until
        // the user types in the edit.
        edAruNev->setText(products.fieldValue(QStringLiteral("MEGNEVEZES")).toString());
        m_filter.ProductId = products.fieldValue(QStringLiteral("KOD")).toInt();
    }
    products.close();
    // Comes last, when the browser is no longer needed here.
    browser.RestoreBrowseSql();
}

} // namespace cv
