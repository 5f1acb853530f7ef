// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/filter/Tszamlaszuresform.h"

#include "invoicelists/InvoiceListHelpers.h"

#include "common/DataModule.h"
#include "common/DocumentRoutines.h"
#include "common/Language.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/PeriodList.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "products/ProductCommon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// The name arrives as a plain C string and goes through fromLatin1, so object names passed here
// have to stay within Latin-1; the visible caption is a QString and may hold any Hungarian letter.
QGroupBox* groupBox(QWidget* parent, const char* name, const QString& caption) {
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(QString::fromLatin1(name));
    DeclareTextKind(g, TextKind::Caption);
    return g;
}

QLineEdit* lineEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QListWidget* checkList(QWidget* parent, const QString& name) {
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    return l;
}

// Builds an SQL expression, not a value: the result is pasted into the select list as it stands,
// so the column has to be a fixed name from this code and never text typed by a user.
QString languageColumn(const QString& column) {
    const int n = CurrentLanguageNumber();
    // Languages 0 and 1 read the base column itself. For language 2 and the column megnevezes the
    // result is coalesce(nullif(megnevezes2, ''), megnevezes), so a translation that is null or
    // empty falls back to the base text and no row of a list is left without a name.
    return n <= 1 ? column : QStringLiteral("coalesce(nullif(%1%2, ''), %1)").arg(column).arg(n);
}

// A box whose text is not a whole number is emptied when the user leaves it.
void wholeNumberBox(QLineEdit* edit) {
    // The edit is also the context object of the connection, so the handler goes away together
    // with the box. Qt raises editingFinished on Enter or on loss of focus, but not for setText;
    // OKBtnClick therefore makes the same test again before it reads the boxes.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] {
        bool ok = false;
        // Surrounding blanks are tolerated: " 12 " stays in the box, "12a" is cleared. An empty
        // text fails the conversion too, and clearing it again changes nothing.
        edit->text().trimmed().toLongLong(&ok);
        if (!ok)
            edit->clear();
    });
}

} // namespace

// Builds all pages and controls once, for both modes. The lists and combo boxes stay empty until
// PrepareFilterForm reads them from the database, and the captions that depend on the mode are set
// later by SetIncomingMode. A caller therefore sets the mode first, then calls PrepareFilterForm,
// then Run.
Tszamlaszuresform::Tszamlaszuresform(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("szamlaszuresform"));
    setWindowTitle(QStringLiteral("Számlák lekérdezése - szűrés"));
    DeclareTextKind(this, TextKind::Caption);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);

    // The general page: dates, numbers, partner, states, kinds and settlement.
    auto* general = new QWidget(PageControl1);
    general->setObjectName(QStringLiteral("TabSheet1"));
    DeclareTextKind(general, TextKind::Caption);
    PageControl1->addTab(general, QStringLiteral("Általános"));
    auto* grid = new QGridLayout(general);
    // Each pair has its period button (IdoszakGomb1..5, in the order of the pairs).
    const auto datePair = [&](int row, const char* box, const QString& caption, QDateEdit*& from,
                              QDateEdit*& to, const char* fromName, const char* toName) {
        // from and to are references to the member pointers, so this call is what fills
        // KeltetolPicker and its companions; before it they must not be used. The group box
        // becomes the parent of both date boxes and of the button.
        QGroupBox* g = groupBox(general, box, caption);
        auto* h = new QHBoxLayout(g);
        from = InvoiceListDateEdit(g, fromName);
        to = InvoiceListDateEdit(g, toName);
        h->addWidget(from);
        h->addWidget(new QLabel(QStringLiteral("-"), g));
        h->addWidget(to);
        auto* period = new QToolButton(g);
        period->setObjectName(QStringLiteral("IdoszakGomb%1").arg(row + 1));
        period->setText(QStringLiteral("..."));
        period->setToolTip(QStringLiteral("Időszak"));
        DeclareTextKind(period, TextKind::None);
        // The row is captured by value because the handler runs long after the constructor, and
        // with it this local lambda, has ended. Rows count from 0 and pairs from 1: row 0 makes
        // IdoszakGomb1, which calls IdoszakGombClick(1).
        connect(period, &QToolButton::clicked, this, [this, row] { IdoszakGombClick(row + 1); });
        IdoszakGomb[row] = period;
        h->addWidget(period);
        grid->addWidget(g, row, 0);
    };
    // The row numbers 0 to 4 given here fix the numbering of the pairs. The arrays in
    // IdoszakGombClick list the same pairs in the same order, so a pair moved or added here has to
    // be moved or added there as well.
    datePair(0, "KeltBox", QStringLiteral("Számla &kelte"), KeltetolPicker, KelteigPicker, "KeltetolPicker",
             "KelteigPicker");
    datePair(1, "TeljesitesBox", QStringLiteral("&Teljesítés"), TeljesitestolPicker, TeljesitesigPicker,
             "TeljesitestolPicker", "TeljesitesigPicker");
    datePair(2, "EsedekessegBox", QStringLiteral("&Esedékesség"), EsedekessegtolPicker, EsedekessegigPicker,
             "EsedekessegtolPicker", "EsedekessegigPicker");
    datePair(3, "KifizetesBox", QStringLiteral("Ki&fizetés"), KifizetestolPicker, KifizetesigPicker,
             "KifizetestolPicker", "KifizetesigPicker");
    datePair(4, "IktatasBox", QStringLiteral("Ügyfél iktatása"), IktatastolPicker, IktatasigPicker,
             "IktatastolPicker", "IktatasigPicker");

    // Outgoing invoices use all four boxes as serial / year - serial / year, for example 12 / 2024
    // - 40 / 2024. For incoming ones SetIncomingMode hides the two serial boxes and the slashes,
    // and the two year boxes then take the registration numbers.
    SzamlaszamBox = groupBox(general, "SzamlaszamBox", QStringLiteral("Számlaszám&ok"));
    auto* numbers = new QGridLayout(SzamlaszamBox);
    SzamlaszamtolEdit = lineEdit(SzamlaszamBox, "SzamlaszamtolEdit");
    SzamlaEvtolEdit = lineEdit(SzamlaszamBox, "SzamlaEvtolEdit");
    SzamlaszamigEdit = lineEdit(SzamlaszamBox, "SzamlaszamigEdit");
    SzamlaEvigEdit = lineEdit(SzamlaszamBox, "SzamlaEvigEdit");
    for (QLineEdit* e : {SzamlaszamtolEdit, SzamlaEvtolEdit, SzamlaszamigEdit, SzamlaEvigEdit})
        wholeNumberBox(e);
    // One validator owned by the dialog serves both year boxes; SetIncomingMode attaches it and
    // takes it off again. The star in the pattern lets the empty text pass, so a box can still be
    // emptied.
    m_digitsOnly = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    numbers->addWidget(SzamlaszamtolEdit, 0, 0);
    numbers->addWidget(new QLabel(QStringLiteral("/"), SzamlaszamBox), 0, 1);
    numbers->addWidget(SzamlaEvtolEdit, 0, 2);
    numbers->addWidget(new QLabel(QStringLiteral("-"), SzamlaszamBox), 0, 3);
    numbers->addWidget(SzamlaszamigEdit, 0, 4);
    numbers->addWidget(new QLabel(QStringLiteral("/"), SzamlaszamBox), 0, 5);
    numbers->addWidget(SzamlaEvigEdit, 0, 6);
    grid->addWidget(SzamlaszamBox, 5, 0);

    VevoBox = groupBox(general, "VevoBox", QStringLiteral("&Vevő:"));
    auto* partner = new QHBoxLayout(VevoBox);
    VevoCombo = lineEdit(VevoBox, "VevoCombo");
    partner->addWidget(VevoCombo);
    VevoGomb = new QToolButton(VevoBox);
    VevoGomb->setObjectName(QStringLiteral("VevoGomb"));
    VevoGomb->setText(QStringLiteral("..."));
    VevoGomb->setToolTip(QStringLiteral("Ügyfél választása"));
    DeclareTextKind(VevoGomb, TextKind::None);
    partner->addWidget(VevoGomb);
    // The picked customer lives in two members, m_customerPicked and m_customerCode, beside the
    // visible name. Qt raises textEdited only for the user's typing and not for setText, so the
    // name written by VevoGombClick or WriteControls does not cancel the pick.
    connect(VevoGomb, &QToolButton::clicked, this, [this] { VevoGombClick(); });
    // A typed name is a prefix; the code of a customer picked in the browser no longer applies.
    connect(VevoCombo, &QLineEdit::textEdited, this, [this] { m_customerPicked = false; });
    grid->addWidget(VevoBox, 6, 0);

    QGroupBox* departments = groupBox(general, "ReszlegBox", QStringLiteral("Részleg, munkaszám"));
    auto* dj = new QHBoxLayout(departments);
    cbReszlegszam = new QComboBox(departments);
    cbReszlegszam->setObjectName(QStringLiteral("cbReszlegszam"));
    cbMunkaszam = new QComboBox(departments);
    cbMunkaszam->setObjectName(QStringLiteral("cbMunkaszam"));
    dj->addWidget(cbReszlegszam);
    dj->addWidget(cbMunkaszam);
    grid->addWidget(departments, 7, 0);

    GyariSzamBox = groupBox(general, "GyariSzamBox", QStringLiteral("&Gyári szám"));
    auto* s = new QVBoxLayout(GyariSzamBox);
    GyariSzamEdit = lineEdit(GyariSzamBox, "GyariSzamEdit");
    s->addWidget(GyariSzamEdit);
    grid->addWidget(GyariSzamBox, 8, 0);

    QGroupBox* types = groupBox(general, "TipusBox", QStringLiteral("Típus"));
    auto* t = new QVBoxLayout(types);
    NormalCB = InvoiceListCheckBox(types, "NormalCB", QStringLiteral("Normál"));
    RontottCB = InvoiceListCheckBox(types, "RontottCB", QStringLiteral("Rontott"));
    StornoCB = InvoiceListCheckBox(types, "StornoCB", QStringLiteral("Helyesbítő, stornó"));
    StornozottCB = InvoiceListCheckBox(types, "StornozottCB", QStringLiteral("Helyesbített, stornírozott"));
    for (QCheckBox* b : {NormalCB, RontottCB, StornoCB, StornozottCB})
        t->addWidget(b);
    // The four kinds form one group, so the rule of the helper is applied across all of them.
    // settlementChosen also unticks RontottCB from code and sees to it that another kind remains
    // ticked.
    KeepOneBoxTicked({NormalCB, RontottCB, StornoCB, StornozottCB});
    // The right column is laid out against the rows of the left one: this box spans rows 0 and 1,
    // the outgoing kinds rows 2 and 3, the settlement states rows 4 to 8.
    grid->addWidget(types, 0, 1, 2, 1);

    SzamlafajBox = groupBox(general, "SzamlafajBox", QStringLiteral("K&imenő számlafajok"));
    auto* k = new QVBoxLayout(SzamlafajBox);
    GepiCB = InvoiceListCheckBox(SzamlafajBox, "GepiCB", QStringLiteral("Gépi számla"));
    KeziCB = InvoiceListCheckBox(SzamlafajBox, "KeziCB", QStringLiteral("Kézi számla"));
    ElolegCB = InvoiceListCheckBox(SzamlafajBox, "ElolegCB", QStringLiteral("Előlegszámla"));
    NyomtatottCB = InvoiceListCheckBox(SzamlafajBox, "NyomtatottCB", QStringLiteral("Nyomtatott"));
    NemNyomtatottCB = InvoiceListCheckBox(SzamlafajBox, "NemNyomtatottCB", QStringLiteral("Nem nyomtatott"));
    for (QCheckBox* b : {GepiCB, KeziCB, ElolegCB, NyomtatottCB, NemNyomtatottCB})
        k->addWidget(b);
    // The kind of invoice and its printed state are independent conditions, so they are handed
    // over as two groups although they share one box. In a single group a tick under the printed
    // state would count as a tick for the kind.
    KeepOneBoxTicked({GepiCB, KeziCB, ElolegCB});
    KeepOneBoxTicked({NyomtatottCB, NemNyomtatottCB});
    grid->addWidget(SzamlafajBox, 2, 1, 2, 1);

    KiegyenlitesBox = groupBox(general, "KiegyenlitesBox", QStringLiteral("K&iegyenlítés szerint"));
    auto* settle = new QVBoxLayout(KiegyenlitesBox);
    const char* names[8] = {"Kiegy1", "Kiegy2", "Kiegy3", "Kiegy4", "Kiegy5", "Kiegy6", "Kiegy7", "Kiegy8"};
    const QString captions[8] = {
        QStringLiteral("Összes számla"),         QStringLiteral("Kiegyenlített"),
        QStringLiteral("Kintlevőség"),           QStringLiteral("Késedelmes kintlevőség"),
        QStringLiteral("Késedelmes fizetés"),    QStringLiteral("Késedelmes teljesítés"),
        QStringLiteral("Részben kiegyenlített"), QStringLiteral("Túlfizetett")};
    // The position in these arrays is the meaning of the button: index i stands for settlement
    // state i + 1, the number stored in Szuro.Kiegyenlites. Reordering the captions would change
    // what stored filters select.
    for (int i = 0; i < 8; ++i) {
        Kiegy[i] = new QRadioButton(captions[i], KiegyenlitesBox);
        Kiegy[i]->setObjectName(QString::fromLatin1(names[i]));
        DeclareTextKind(Kiegy[i], TextKind::Caption);
        settle->addWidget(Kiegy[i]);
        // The signal is clicked and not toggled, so only a choice by the user runs
        // settlementChosen. setChecked in WriteControls does not raise it, which is why
        // WriteControls sets the enabled state of RontottCB itself.
        connect(Kiegy[i], &QRadioButton::clicked, this, [this, i] { settlementChosen(i + 1); });
    }
    grid->addWidget(KiegyenlitesBox, 4, 1, 5, 1);

    // Currencies, payment modes and invoice groups.
    auto* lists = new QWidget(PageControl1);
    lists->setObjectName(QStringLiteral("TabSheet2"));
    DeclareTextKind(lists, TextKind::Caption);
    PageControl1->addTab(lists, QStringLiteral("Valuta, fizetési mód"));
    auto* lh = new QHBoxLayout(lists);
    // Makes a captioned box with a list in it and returns the list. The optional last argument
    // receives the box itself, for the callers whose title is replaced later in PrepareFilterForm;
    // for currencies and payment modes it is left null and the title stays as given here.
    const auto listBox = [&](QWidget* page, QBoxLayout* into, const char* name, const QString& caption,
                             const QString& listName, QGroupBox** box = nullptr) {
        QGroupBox* g = groupBox(page, name, caption);
        auto* v = new QVBoxLayout(g);
        QListWidget* l = checkList(g, listName);
        v->addWidget(l);
        into->addWidget(g);
        if (box)
            *box = g;
        return l;
    };
    ValutaList = listBox(lists, lh, "ValutaBox", QStringLiteral("Valutanemek"), QStringLiteral("ValutaList"));
    FizmodList =
        listBox(lists, lh, "FizmodBox", QStringLiteral("Fizetési módok"), QStringLiteral("FizmodList"));
    SzamlaCsoportList = listBox(lists, lh, "SzamlaCsoportBox", QStringLiteral("Számla csoportja"),
                                QStringLiteral("SzamlaCsoportList"), &SzamlaCsoportBox);

    // Customer and product groups.
    auto* groups = new QWidget(PageControl1);
    groups->setObjectName(QStringLiteral("TabSheet3"));
    DeclareTextKind(groups, TextKind::Caption);
    PageControl1->addTab(groups, QStringLiteral("Csoportok"));
    auto* gv = new QVBoxLayout(groups);
    auto* customerRow = new QHBoxLayout;
    auto* productRow = new QHBoxLayout;
    gv->addLayout(customerRow);
    gv->addLayout(productRow);
    const char* customerBoxes[3] = {"UgyfelCsoport1Box", "UgyfelCsoport2Box", "UgyfelCsoport3Box"};
    const char* productBoxes[3] = {"AruCsoport1Box", "AruCsoport2Box", "AruCsoport3Box"};
    for (int i = 0; i < 3; ++i) {
        // These captions ("1. csoport" to "3. csoport") are placeholders: PrepareFilterForm
        // replaces them with the names the company has given to its groups.
        const QString caption = QStringLiteral("%1. csoport").arg(i + 1);
        UgyfelCsoport[i] = listBox(groups, customerRow, customerBoxes[i], caption,
                                   QStringLiteral("UgyfelCsoport%1").arg(i + 1), &UgyfelCsoportBox[i]);
        AruCsoport[i] = listBox(groups, productRow, productBoxes[i], caption,
                                QStringLiteral("AruCsoport%1").arg(i + 1), &AruCsoportBox[i]);
    }

    // Advance invoices.
    ElolegSheet = new QWidget(PageControl1);
    ElolegSheet->setObjectName(QStringLiteral("ElolegSheet"));
    DeclareTextKind(ElolegSheet, TextKind::Caption);
    PageControl1->addTab(ElolegSheet, QStringLiteral("El&őlegek"));
    auto* av = new QVBoxLayout(ElolegSheet);
    ElolegUresCB = InvoiceListCheckBox(ElolegSheet, "ElolegUresCB", QStringLiteral("Teljesen felhasznált"));
    ElolegNemUresCB =
        InvoiceListCheckBox(ElolegSheet, "ElolegNemUresCB", QStringLiteral("Részben felhasznált"));
    ElolegTeliCB = InvoiceListCheckBox(ElolegSheet, "ElolegTeliCB", QStringLiteral("Még fel nem használt"));
    for (QCheckBox* b : {ElolegUresCB, ElolegNemUresCB, ElolegTeliCB})
        av->addWidget(b);
    av->addStretch();
    KeepOneBoxTicked({ElolegUresCB, ElolegNemUresCB, ElolegTeliCB});

    // The posting to the ledger, in both modes while the ledger link is active.
    FeladasSheet = new QWidget(PageControl1);
    FeladasSheet->setObjectName(QStringLiteral("FeladasSheet"));
    DeclareTextKind(FeladasSheet, TextKind::Caption);
    PageControl1->addTab(FeladasSheet, QStringLiteral("Felad&ás"));
    auto* pv = new QVBoxLayout(FeladasSheet);
    FeladottCB =
        InvoiceListCheckBox(FeladasSheet, "FeladottCB", QStringLiteral("Feladásban szereplő tételek"));
    NemFeladottCB =
        InvoiceListCheckBox(FeladasSheet, "NemFeladottCB", QStringLiteral("Feladásban nem szereplő tételek"));
    for (QCheckBox* b : {FeladottCB, NemFeladottCB})
        pv->addWidget(b);
    pv->addStretch();
    KeepOneBoxTicked({FeladottCB, NemFeladottCB});

    auto* buttons = new QHBoxLayout;
    OKBtn = new QPushButton(QStringLiteral("O&K"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = new QPushButton(QStringLiteral("Mégse"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    TeljesListaBtn = new QPushButton(QStringLiteral("&Teljes lista"), this);
    TeljesListaBtn->setObjectName(QStringLiteral("TeljesListaBtn"));
    for (QPushButton* b : {OKBtn, CancelBtn, TeljesListaBtn})
        DeclareTextKind(b, TextKind::Caption);
    OKBtn->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(TeljesListaBtn);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    // The controls have to be read into Szuro before done() ends the modal run, since the caller
    // of Run looks at Szuro as soon as it has the result. The other two buttons close without
    // reading, so what the user changed is dropped and Szuro keeps its earlier content.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        OKBtnClick();
        done(kOkResult);
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(kCancelResult); });
    connect(TeljesListaBtn, &QPushButton::clicked, this, [this] { done(kFullListResult); });
    // toggled also fires when code changes the tick, so the page follows both the user and
    // WriteControls. It stays silent when setChecked brings no change, hence the explicit calls of
    // showAdvancesPage elsewhere.
    connect(ElolegCB, &QCheckBox::toggled, this, [this](bool on) { showAdvancesPage(on); });
    // Created after the buttons because it is given both of them; moved further up it would
    // receive pointers that are not yet set.
    Idoszak = new PeriodList(this, OKBtn, CancelBtn);
    // Invoices whose guarantee retention lapsed while not paid in full are outstanding again.
    if (DataModule().CompanyConnection().isOpen())
        ClearOverdueGuaranteePayments();
}

void Tszamlaszuresform::showAdvancesPage(bool shown) {
    // The tab is looked up by its widget, so pages can be added or reordered without touching this
    // line. Incoming invoices never show the page, even while ElolegCB is ticked, so m_incoming
    // has to be current when this is called.
    PageControl1->setTabVisible(PageControl1->indexOf(ElolegSheet), shown && !m_incoming);
}

void Tszamlaszuresform::IdoszakGombClick(int pair) {
    // The arrays are indexed by pair - 1. Pair 3, for example, opens on the due dates
    // EsedekessegtolPicker and EsedekessegigPicker, and the focus then goes on to
    // KifizetestolPicker.
    QDateEdit* const from[5] = {KeltetolPicker, TeljesitestolPicker, EsedekessegtolPicker, KifizetestolPicker,
                                IktatastolPicker};
    QDateEdit* const to[5] = {KelteigPicker, TeljesitesigPicker, EsedekessegigPicker, KifizetesigPicker,
                              IktatasigPicker};
    // The focus goes on as the user fills the dates: issue date, fulfilment, due date, payment, the
    // customer's registration, OK.
    QWidget* const next[5] = {TeljesitestolPicker, EsedekessegtolPicker, KifizetestolPicker, IktatastolPicker,
                              OKBtn};
    // Pairs are numbered 1 to 5; anything else would index outside the arrays, so it is ignored.
    if (pair < 1 || pair > 5)
        return;
    Idoszak->Open(pair, from[pair - 1], to[pair - 1], IdoszakGomb[pair - 1], next[pair - 1]);
}

void Tszamlaszuresform::VevoGombClick() {
    // The dataset is a reference to the one kept by the company data module, not a copy. It is
    // therefore closed and the browse SQL restored whether or not a customer was picked.
    SqlDataSet& customers = TCegesDM::Instance().TallozTUgyfel;
    if (products::BrowseFor(customers, QStringLiteral("ÜgyfélTTallóz"), 1)) {
        // The fields have to be read here, while the dataset is still open. When the browser is
        // left without a choice, the name, the code and the picked flag all stay as they were.
        VevoCombo->setText(customers.fieldValue(QStringLiteral("NEV")).toString().trimmed());
        m_customerCode = customers.fieldValue(QStringLiteral("KOD")).toInt();
        m_customerPicked = true;
    }
    customers.close();
    TallozForm().RestoreBrowseSql();
    VevoCombo->setFocus();
}

// Switches the texts, the visible boxes and the input rules between outgoing and incoming
// invoices. It may be called repeatedly with the same mode, as showEvent does; the filter values
// themselves are written by WriteControls.
void Tszamlaszuresform::SetIncomingMode(bool incoming) {
    m_incoming = incoming;
    StornoCB->setHidden(incoming);
    StornozottCB->setHidden(incoming);
    // Hiding a box does not untick it. Both are cleared so that a storno tick left from the
    // outgoing mode has no effect on incoming invoices; WriteControls and OKBtnClick keep to the
    // same rule.
    if (incoming) {
        StornoCB->setChecked(false);
        StornozottCB->setChecked(false);
    }
    SzamlafajBox->setHidden(incoming);
    SzamlaszamtolEdit->setHidden(incoming);
    SzamlaszamigEdit->setHidden(incoming);
    // The slashes are plain labels without members, so they are found by their text. The dash
    // between the two ends of the range fails the comparison and stays visible in both modes.
    for (QLabel* l : SzamlaszamBox->findChildren<QLabel*>())
        l->setHidden(incoming && l->text() == QLatin1String("/"));
    setWindowTitle(incoming ? Msg::MSG_BEJOVOSZAMLA_LEKERDEZ_FEJLEC.text()
                            : Msg::MSG_SZAMLALEKERDEZ_FEJLEC.text());
    // The ampersand in front of the outgoing caption makes its first letter the keyboard shortcut;
    // the supplier caption is used just as its message text gives it.
    VevoBox->setTitle(incoming ? Msg::rsSzallito.text() : QStringLiteral("&") + Msg::rsVevo.text());
    VevoCombo->setToolTip(incoming ? Msg::MSG_SZURES_SZALLITO_HINT.text() : Msg::MSG_SZURES_VEVO_HINT.text());
    // The number boxes: the registration numbers of incoming invoices (up to six digits), the invoice
    // numbers and years of outgoing ones; the serial boxes take the hints of the year boxes.
    const auto text = [this](const char* key, const char* hungarian) {
        return GetComponentFormTextOr(QLatin1String(key), this, QString::fromUtf8(hungarian));
    };
    SzamlaszamBox->setTitle(incoming ? text("msgIktatoszamok", "I&ktatószámok")
                                     : text("msgSzamlaszamok", "Számlaszám&ok"));
    for (QLineEdit* e : {SzamlaEvtolEdit, SzamlaEvigEdit}) {
        // Qt cuts a text that exceeds a new limit: 123456 entered as a registration number becomes
        // 1234 on the switch to outgoing. The mode therefore has to be set before WriteControls
        // fills the boxes, otherwise a six-digit number would be shortened.
        e->setMaxLength(incoming ? 6 : 4);
        // A registration number takes digits only.
        e->setValidator(incoming ? m_digitsOnly : nullptr);
    }
    SzamlaEvtolEdit->setToolTip(
        incoming
            ? text("msgIktatoszamtol",
                   "Adja meg, hogy melyik iktatószámtól szeretné szerepeltetni a listában a számlákat!")
            : text("msgSzamlaszamtol",
                   "Adja meg, hogy melyik számlaszámtól szeretné szerepeltetni a listában a számlákat!"));
    SzamlaEvigEdit->setToolTip(
        incoming ? text("msgIktatoszamig",
                        "Adja meg, hogy melyik iktatószámig szeretné szerepeltetni a listában a számlákat!")
                 : text("msgSzamlaszamig",
                        "Adja meg, hogy melyik számlaszámig szeretné szerepeltetni a listában a számlákat!"));
    SzamlaszamtolEdit->setToolTip(SzamlaEvtolEdit->toolTip());
    SzamlaszamigEdit->setToolTip(SzamlaEvigEdit->toolTip());
    // Indexes 2 and 4 are settlement states 3 and 5. Only their wording changes, to debt instead
    // of receivable; the stored numbers are the same in both modes.
    Kiegy[2]->setText(incoming ? Msg::rsTartozas.text() : Msg::rsKintlevoseg.text());
    Kiegy[4]->setText(incoming ? Msg::rsKesedelmesTartozas.text() : Msg::msgKesedelmesFizetes.text());
    // ElolegCB itself has not changed, so its toggled signal does not fire; the page has to be
    // judged again because m_incoming, the other half of the condition, may have.
    showAdvancesPage(ElolegCB->isChecked());
}

// Fills the filter list and the visible list in step, so that row i of the box is entry i of the
// list; the two are later handed over together to carry the ticks across. The query must give the
// code first and the name second. All earlier ticks are lost, and a query without rows leaves both
// empty.
void Tszamlaszuresform::loadList(QListWidget* box, TSzuresCsoportList& list, const QString& sql) {
    list.clear();
    box->clear();
    QSqlQuery q = DataModule().CompanyConnection().exec(sql);
    while (q.next()) {
        list << TSzuresCsoport{q.value(0).toInt(), q.value(1).toString().trimmed(), false};
        // An item constructed with the list as its parent appends itself and is owned by it, so
        // nothing has to be added or deleted here.
        auto* item = new QListWidgetItem(list.last().Megnevezes, box);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A list item shows its box only once it has a check state; the checkable flag alone is
        // not enough.
        item->setCheckState(Qt::Unchecked);
    }
}

// Reads everything that comes from settings and tables. It has to run after SetIncomingMode, since
// the invoice groups come from a different table in each mode, and before Run, since WriteControls
// can only select codes that are already loaded. The lists in Szuro are rebuilt with no entry
// ticked.
void Tszamlaszuresform::PrepareFilterForm() {
    DbConnection& c = DataModule().CompanyConnection();
    const int n = CurrentLanguageNumber();
    GyariSzamBox->setVisible(
        ReadCompanySettingBool(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0")));
    // Without main window services there is no ledger link to ask about, so the posting page is
    // hidden as it is for an inactive link.
    IMainWindowServices* services = MainWindowServices();
    PageControl1->setTabVisible(PageControl1->indexOf(FeladasSheet),
                                services && services->LedgerLinkActive());
    cbReszlegszam->clear();
    cbMunkaszam->clear();
    // The first row of both combo boxes is empty and carries code 0, which OKBtnClick takes as no
    // choice. It has to stay at index 0, because WriteControls falls back to that index.
    cbReszlegszam->addItem(QString(), 0);
    cbMunkaszam->addItem(QString(), 0);
    QSqlQuery d = c.exec(QStringLiteral("SELECT reszkod, %1 FROM reszleg ORDER BY reszkod")
                             .arg(languageColumn(QStringLiteral("resznev"))));
    while (d.next())
        cbReszlegszam->addItem(d.value(1).toString(), d.value(0).toInt());
    QSqlQuery j = c.exec(QStringLiteral("SELECT munkod, %1 FROM munkaszam ORDER BY munkod")
                             .arg(languageColumn(QStringLiteral("munmegnev"))));
    while (j.next())
        cbMunkaszam->addItem(j.value(1).toString(), j.value(0).toInt());
    loadList(ValutaList, Szuro.Valutanemek,
             QStringLiteral("SELECT valutakod, valutanem FROM valuta ORDER BY valutakod"));
    // The payment modes have numbered text columns, szoveg1 to szoveg6, with no unnumbered one, so
    // languageColumn does not fit here. A language number outside 1 to 6 reads szoveg1.
    loadList(FizmodList, Szuro.FizetesiModok,
             QStringLiteral("SELECT kod, szoveg%1 FROM fizmod ORDER BY kod").arg(n >= 1 && n <= 6 ? n : 1));
    loadList(SzamlaCsoportList, Szuro.SzamlaCsoportok,
             QStringLiteral("SELECT kod, %1 FROM %2 ORDER BY kod")
                 .arg(languageColumn(QStringLiteral("megnevezes")),
                      m_incoming ? QStringLiteral("bszcsop") : QStringLiteral("kszcsop")));
    // The level counts from 1 because it is compared with the csoport column, while the arrays
    // count from 0: level 1 fills UgyfelCsoport[0] and AruCsoport[0].
    for (int level = 1; level <= 3; ++level) {
        loadList(UgyfelCsoport[level - 1], Szuro.VevoCsoportok[level - 1],
                 QStringLiteral("SELECT kod, %1 FROM ucsop WHERE csoport = %2 ORDER BY kod")
                     .arg(languageColumn(QStringLiteral("megnevezes")))
                     .arg(level));
        loadList(AruCsoport[level - 1], Szuro.TermekCsoportok[level - 1],
                 QStringLiteral("SELECT kod, %1 FROM arucsop WHERE csoport = %2 ORDER BY kod")
                     .arg(languageColumn(QStringLiteral("megnevezes")))
                     .arg(level));
    }
    SzamlaCsoportBox->setTitle(Msg::msgSzamlaCsop.text());
    // The same three default names serve the customer and the product groups; they apply where the
    // company has no name of its own stored for the group.
    const MessageConstant* defaults[3] = {&Msg::rsCsoport1, &Msg::rsCsoport2, &Msg::rsCsoport3};
    for (int i = 0; i < 3; ++i) {
        UgyfelCsoportBox[i]->setTitle(
            ReadCompanyLanguageSetting(QStringLiteral("Ugyfel %1.csoport").arg(i + 1), defaults[i]->text()));
        AruCsoportBox[i]->setTitle(
            ReadCompanyLanguageSetting(QStringLiteral("Aru %1.csoport").arg(i + 1), defaults[i]->text()));
    }
}

// Keeps the kinds in line with the chosen settlement state, which is the button number from 1 to
// 8. In the range tested below voided invoices cannot be asked for, so their box is unticked and
// locked; choosing all invoices unlocks it but does not tick it again.
void Tszamlaszuresform::settlementChosen(int state) {
    if (state >= SettlementSettled && state <= SettlementFulfilledLate) {
        RontottCB->setChecked(false);
        RontottCB->setEnabled(false);
        // With only RontottCB ticked before, no kind would remain, so NormalCB is ticked in its
        // place. A tick counts only on a box that is offered; isHidden is asked rather than
        // isVisible, since the latter is also false while the whole dialog or page is not shown.
        if (!NormalCB->isChecked() && !(StornoCB->isChecked() && !StornoCB->isHidden()) &&
            !(StornozottCB->isChecked() && !StornozottCB->isHidden()))
            NormalCB->setChecked(true);
    } else if (state == SettlementAll) {
        RontottCB->setEnabled(true);
    }
}

// Puts the filter into the controls and is the counterpart of OKBtnClick; a new filter field needs
// a line in both. Run calls it on each opening, so edits abandoned by an earlier cancel do not
// reappear.
void Tszamlaszuresform::WriteControls() {
    const TSzamlaSzuroAdatok& f = Szuro;
    // findData gives -1 for a code that is no longer in the table; the maximum turns that into
    // index 0, the empty row, instead of a combo box with no selection.
    cbReszlegszam->setCurrentIndex(std::max(0, cbReszlegszam->findData(f.Reszlegszam)));
    cbMunkaszam->setCurrentIndex(std::max(0, cbMunkaszam->findData(f.Munkaszam)));
    SetInvoiceListDate(KeltetolPicker, f.KeltTol);
    SetInvoiceListDate(KelteigPicker, f.KeltIg);
    SetInvoiceListDate(TeljesitestolPicker, f.TeljesitesTol);
    SetInvoiceListDate(TeljesitesigPicker, f.TeljesitesIg);
    SetInvoiceListDate(EsedekessegtolPicker, f.EsedekessegTol);
    SetInvoiceListDate(EsedekessegigPicker, f.EsedekessegIg);
    SetInvoiceListDate(KifizetestolPicker, f.KifizetesTol);
    SetInvoiceListDate(KifizetesigPicker, f.KifizetesIg);
    SetInvoiceListDate(IktatastolPicker, f.IktatasTol);
    SetInvoiceListDate(IktatasigPicker, f.IktatasIg);
    SzamlaszamtolEdit->setText(f.SzamlaszamTol);
    SzamlaszamigEdit->setText(f.SzamlaszamIg);
    SzamlaEvtolEdit->setText(f.SzamlaEvTol);
    SzamlaEvigEdit->setText(f.SzamlaEvIg);
    VevoCombo->setText(f.Vevo);
    // The flag and the code are restored with the name, so that OK without touching the customer
    // box keeps the filter on the exact customer and does not turn it into a name prefix.
    m_customerPicked = f.VevoValasztott;
    m_customerCode = f.VevoKod;
    GyariSzamEdit->setText(f.Gyariszam);
    NormalCB->setChecked(f.Normal);
    RontottCB->setChecked(f.Rontott);
    StornoCB->setChecked(f.Storno && !m_incoming);
    StornozottCB->setChecked(f.Stornirozott && !m_incoming);
    GepiCB->setChecked(f.Gepi);
    KeziCB->setChecked(f.Kezi);
    ElolegCB->setChecked(f.Eloleg);
    NyomtatottCB->setChecked(f.Nyomtatott);
    NemNyomtatottCB->setChecked(f.NemNyomtatott);
    ElolegUresCB->setChecked(f.ElolegUres);
    ElolegNemUresCB->setChecked(f.ElolegNemUres);
    ElolegTeliCB->setChecked(f.ElolegTeli);
    FeladottCB->setChecked(f.Feladott);
    NemFeladottCB->setChecked(f.NemFeladott);
    // A number outside 1 to 8 is shown as 1, all invoices: both 0 and 9 would otherwise index
    // outside Kiegy. The buttons share one parent, so checking one releases the rest.
    const int state = f.Kiegyenlites >= 1 && f.Kiegyenlites <= 8 ? f.Kiegyenlites : 1;
    Kiegy[state - 1]->setChecked(true);
    RontottCB->setEnabled(!(state >= SettlementSettled && state <= SettlementFulfilledLate));
    WriteCheckListStates(f.Valutanemek, ValutaList);
    WriteCheckListStates(f.FizetesiModok, FizmodList);
    WriteCheckListStates(f.SzamlaCsoportok, SzamlaCsoportList);
    WriteGroupCheckStates(f.VevoCsoportok, UgyfelCsoport[0], UgyfelCsoport[1], UgyfelCsoport[2]);
    WriteGroupCheckStates(f.TermekCsoportok, AruCsoport[0], AruCsoport[1], AruCsoport[2]);
    // Needed although ElolegCB has a handler: if the box already had the wanted state, toggled was
    // not raised and the page would not have been adjusted.
    showAdvancesPage(f.Eloleg);
    PageControl1->setCurrentIndex(0);
}

// Copies the controls into Szuro, field by field, and overwrites what was there. It neither closes
// the dialog nor refuses input; a number box with unusable text is emptied and so sets no limit.
void Tszamlaszuresform::OKBtnClick() {
    TSzamlaSzuroAdatok& f = Szuro;
    for (QLineEdit* e : {SzamlaszamtolEdit, SzamlaszamigEdit, SzamlaEvtolEdit, SzamlaEvigEdit}) {
        bool ok = false;
        e->text().trimmed().toLongLong(&ok);
        if (!ok)
            e->clear();
    }
    f.Reszlegszam = cbReszlegszam->currentData().toInt();
    // The name is stored only beside a real code, so that code 0 goes with an empty name.
    f.ReszlegNev = f.Reszlegszam ? cbReszlegszam->currentText() : QString();
    f.Munkaszam = cbMunkaszam->currentData().toInt();
    f.MunkaszamNev = f.Munkaszam ? cbMunkaszam->currentText() : QString();
    f.KeltTol = InvoiceListDateOf(KeltetolPicker);
    f.KeltIg = InvoiceListDateOf(KelteigPicker);
    f.TeljesitesTol = InvoiceListDateOf(TeljesitestolPicker);
    f.TeljesitesIg = InvoiceListDateOf(TeljesitesigPicker);
    f.EsedekessegTol = InvoiceListDateOf(EsedekessegtolPicker);
    f.EsedekessegIg = InvoiceListDateOf(EsedekessegigPicker);
    f.KifizetesTol = InvoiceListDateOf(KifizetestolPicker);
    f.KifizetesIg = InvoiceListDateOf(KifizetesigPicker);
    f.IktatasTol = InvoiceListDateOf(IktatastolPicker);
    f.IktatasIg = InvoiceListDateOf(IktatasigPicker);
    f.SzamlaszamTol = SzamlaszamtolEdit->text().trimmed();
    f.SzamlaszamIg = SzamlaszamigEdit->text().trimmed();
    f.SzamlaEvTol = SzamlaEvtolEdit->text().trimmed();
    f.SzamlaEvIg = SzamlaEvigEdit->text().trimmed();
    f.Vevo = VevoCombo->text();
    // With customer 42 picked and the name untouched this stores true and 42. One typed letter
    // resets the flag, and the result is false and 0, with the text left as a name prefix. An
    // empty name never counts as picked.
    f.VevoValasztott = m_customerPicked && !f.Vevo.isEmpty();
    f.VevoKod = f.VevoValasztott ? m_customerCode : 0;
    // The serial number counts only while its box is offered.
    f.Gyariszam = GyariSzamBox->isHidden() ? QString() : GyariSzamEdit->text().trimmed();
    // No control of this dialog shows this field, so a value set earlier is removed; left in place
    // it would go on in the filter without the user seeing it here.
    f.Megjegyzes.clear();
    f.Normal = NormalCB->isChecked();
    f.Rontott = RontottCB->isChecked();
    f.Storno = StornoCB->isChecked() && !m_incoming;
    f.Stornirozott = StornozottCB->isChecked() && !m_incoming;
    f.Gepi = GepiCB->isChecked();
    f.Kezi = KeziCB->isChecked();
    f.Eloleg = ElolegCB->isChecked();
    f.Nyomtatott = NyomtatottCB->isChecked();
    f.NemNyomtatott = NemNyomtatottCB->isChecked();
    f.ElolegUres = ElolegUresCB->isChecked();
    f.ElolegNemUres = ElolegNemUresCB->isChecked();
    f.ElolegTeli = ElolegTeliCB->isChecked();
    f.Feladott = FeladottCB->isChecked();
    f.NemFeladott = NemFeladottCB->isChecked();
    // All invoices is the starting value, so the field is valid even if no button is checked.
    f.Kiegyenlites = SettlementAll;
    for (int i = 0; i < 8; ++i)
        if (Kiegy[i]->isChecked()) {
            f.Kiegyenlites = quint8(i + 1);
            break;
        }
    // Each list is paired with the box that loadList filled from it, as the ticks are carried over
    // between the two; the pairs must be the same here as in WriteControls. CountCurrencies comes
    // last, when the currency ticks have been read.
    ReadCheckListStates(f.Valutanemek, ValutaList);
    ReadCheckListStates(f.FizetesiModok, FizmodList);
    ReadCheckListStates(f.SzamlaCsoportok, SzamlaCsoportList);
    ReadGroupCheckStates(f.VevoCsoportok, UgyfelCsoport[0], UgyfelCsoport[1], UgyfelCsoport[2]);
    ReadGroupCheckStates(f.TermekCsoportok, AruCsoport[0], AruCsoport[1], AruCsoport[2]);
    f.CountCurrencies();
}

void Tszamlaszuresform::showEvent(QShowEvent* event) {
    // The order matters: the translation treats the controls without regard to the mode, so
    // SetIncomingMode runs after it and puts the mode's own captions, hints and hidden boxes back.
    // Both come before the base class handler, so the dialog appears with its final texts.
    TranslateComponent(this);
    Idoszak->Retranslate();
    SetIncomingMode(m_incoming);
    QDialog::showEvent(event);
}

// Shows the dialog modally and returns one of three results; the filter itself is left in Szuro.
// SetIncomingMode and PrepareFilterForm have to be called beforehand.
int Tszamlaszuresform::Run() {
    WriteControls();
    const QString focusSetting =
        m_incoming ? QStringLiteral("Bejovo Datum felajanlas") : QStringLiteral("Datum felajanlas");
    if (ReadCompanySetting(focusSetting, QStringLiteral("Számla kelte")) != QLatin1String("Számla kelte"))
        TeljesitestolPicker->setFocus();
    else
        KeltetolPicker->setFocus();
    PageControl1->setCurrentIndex(0);
    // The layout is applied before the modal run and stored after it, under the same key,
    // whichever way the dialog was closed. Both modes share that key.
    AblakParamRoutines().ApplyLayout(QStringLiteral("SzámlaSzűrés"), this);
    const int result = modalRunner().runModal(*this);
    AblakParamRoutines().PutLayout(QStringLiteral("SzámlaSzűrés"), this);
    // Escape or the window's close button ends a QDialog with its own rejected code and not
    // through CancelBtn; whatever is neither OK nor the full list is returned as a cancel, so the
    // caller has only three cases to handle.
    return result == kOkResult || result == kFullListResult ? result : kCancelResult;
}

} // namespace cv
