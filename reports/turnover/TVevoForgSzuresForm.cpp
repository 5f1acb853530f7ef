// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/turnover/TVevoForgSzuresForm.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/NumberEntry.h"
#include "common/SettingsStore.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "platform/MessageService.h"
#include "reports/common/ReportSalesChoices.h"
#include "reports/common/ReportWindowParts.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

namespace {} // namespace

// Builds the turnover filter dialog and moves values between its controls and the record Szuro.
// LoadChoices fills the check lists, showEvent writes the record into the controls on each
// opening, and OK calls ReadControls, which checks the input before it changes the record. Closing
// in another way leaves the record alone, so abandoned edits are gone at the next opening.
// SetIncomingMode switches the texts between customers and suppliers and must run before
// LoadChoices, whose invoice groups depend on the mode.
TVevoForgSzuresForm::TVevoForgSzuresForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("VevoForgSzuresForm"));
    setWindowTitle(QStringLiteral("Vevő-forgalom szerinti lista lekérdezése - szűrés"));
    auto* layout = new QVBoxLayout(this);
    auto* dates = new QHBoxLayout;
    // The call fills in the two pickers and the button passed to it, so the shortcuts and
    // connections below can come only after it.
    dates->addWidget(ReportDatePair(this, "KelteGroup", QStringLiteral("Számla ke&lte"), "KeltetolPicker",
                                    "KelteigPicker", KeltetolPicker, KelteigPicker, IdoszakGomb1));
    dates->addWidget(ReportDatePair(this, "TeljesitesGroup", QStringLiteral("T&eljesítés időpontja"),
                                    "TeljesitestolPicker", "TeljesitesigPicker", TeljesitestolPicker,
                                    TeljesitesigPicker, IdoszakGomb2));
    IdoszakGomb1->setShortcut(QKeySequence(QStringLiteral("Alt+1")));
    IdoszakGomb2->setShortcut(QKeySequence(QStringLiteral("Alt+2")));
    layout->addLayout(dates);
    EgyebGroup = ReportGroup(this, "EgyebGroup", QStringLiteral("Eg&yéb"));
    auto* other = new QGridLayout(EgyebGroup);
    Csak1CB = ListCheckBox(EgyebGroup, "Csak1CB", QStringLiteral("Legnagyobb forgalmú vevők: az &első"));
    DeclareTextKind(Csak1CB, TextKind::None);
    Csak1Edit = new QLineEdit(EgyebGroup);
    Csak1Edit->setObjectName(QStringLiteral("Csak1Edit"));
    Csak1Edit->setAlignment(Qt::AlignRight);
    // Six characters cap the count at 999999, the upper limit named in the message of
    // ReadControls; changing one means changing the other.
    Csak1Edit->setMaxLength(6);
    Csak2CB = ListCheckBox(EgyebGroup, "Csak2CB",
                           QStringLiteral("Összesített forgalom &a következő összeg felett:"));
    Csak2Edit = new QLineEdit(EgyebGroup);
    Csak2Edit->setObjectName(QStringLiteral("Csak2Edit"));
    Csak2Edit->setAlignment(Qt::AlignRight);
    Csak2Edit->setMaxLength(10);
    other->addWidget(Csak1CB, 0, 0);
    other->addWidget(Csak1Edit, 0, 1);
    other->addWidget(Csak2CB, 1, 0);
    other->addWidget(Csak2Edit, 1, 1);
    layout->addWidget(EgyebGroup);
    connect(Csak1CB, &QCheckBox::toggled, Csak1Edit, &QWidget::setEnabled);
    connect(Csak2CB, &QCheckBox::toggled, Csak2Edit, &QWidget::setEnabled);
    // An emptied field becomes "0" when editing ends. For the amount that is a number like
    // another; for the count it is refused on OK if Csak1CB is ticked, because ReadCount starts at
    // 1.
    for (QLineEdit* e : {Csak1Edit, Csak2Edit})
        connect(e, &QLineEdit::editingFinished, e, [e] {
            if (e->text().trimmed().isEmpty())
                e->setText(QStringLiteral("0"));
        });

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* customers =
        new QHBoxLayout(ReportPage(PageControl1, "TabUgyfelCsoport", QStringLiteral("Ü&gyfél csoport")));
    for (int i = 0; i < 3; ++i) {
        // Object names count from 1 while the array counts from 0, so UgyfelCsoport[0] is named
        // "UgyfelCsoport1". The temporary byte array lives until the call returns, which keeps its
        // constData pointer valid that long.
        UgyfelCsoport[i] =
            ReportCheckList(this, QStringLiteral("UgyfelCsoport%1").arg(i + 1).toLatin1().constData());
        customers->addWidget(UgyfelCsoport[i]);
    }
    auto* kinds = new QHBoxLayout(ReportPage(PageControl1, "TabTipus", QStringLiteral("Tí&pus")));
    FizmodList = ReportCheckList(this, "FizmodList");
    SzamlaTipusList = ReportCheckList(this, "SzamlaTipusList");
    kinds->addWidget(FizmodList);
    kinds->addWidget(SzamlaTipusList);
    TabTermekcsoport = ReportPage(PageControl1, "TabTermekcsoport", QStringLiteral("Termék&csoport"));
    auto* products = new QHBoxLayout(TabTermekcsoport);
    for (int i = 0; i < 3; ++i) {
        AruCsoport[i] =
            ReportCheckList(this, QStringLiteral("AruCsoport%1").arg(i + 1).toLatin1().constData());
        products->addWidget(AruCsoport[i]);
    }
    auto* currencies = new QHBoxLayout(ReportPage(PageControl1, "TabValuta", QStringLiteral("Valuta")));
    ValutaList = ReportCheckList(this, "ValutaList");
    currencies->addWidget(ValutaList);
    layout->addWidget(PageControl1);

    auto* bottom = new QHBoxLayout;
    // The order of the names fixes the indexes used below: "GepiCB" is issuing[0] and "NyugtaCB"
    // issuing[3]. The members set from m_choices point to the same widgets, so either way reaches
    // the same control.
    m_choices = ReportSalesChoices::Make(this, "KiegyenlitesGroup",
                                         {"Kiegy1", "Kiegy2", "Kiegy3", "Kiegy4", "Kiegy5", "Kiegy6"},
                                         "KiallitasGroup", {"GepiCB", "KeziCB", "ElolegCB", "NyugtaCB"});
    KiegyenlitesGroup = m_choices.settlementGroup;
    // Kiegy has room for six buttons and std::copy does not check, so the names above must not
    // grow without it.
    std::copy(m_choices.settlement.begin(), m_choices.settlement.end(), Kiegy);
    KiallitasGroup = m_choices.issuingGroup;
    GepiCB = m_choices.issuing[0];
    KeziCB = m_choices.issuing[1];
    ElolegCB = m_choices.issuing[2];
    NyugtaCB = m_choices.issuing[3];
    bottom->addWidget(KiegyenlitesGroup);
    bottom->addWidget(KiallitasGroup);
    layout->addLayout(bottom);
    // OKBtn and CancelBtn get their values here; the period list and the OK connection below need
    // them.
    layout->addLayout(ReportFilterButtonRow(this, OKBtn, CancelBtn, TeljesListaBtn));
    Periods = new ReportPeriodList(this, OKBtn, CancelBtn);
    connect(IdoszakGomb1, &QToolButton::clicked, this,
            [this] { Periods->Open(1, KeltetolPicker, KelteigPicker, IdoszakGomb1, TeljesitestolPicker); });
    connect(IdoszakGomb2, &QToolButton::clicked, this,
            [this] { Periods->Open(2, TeljesitestolPicker, TeljesitesigPicker, IdoszakGomb2, Csak1CB); });
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // Taking the focus ends editing in the field that had it, for instance when OK is pressed
        // by keyboard, so an emptied field has become "0" before ReadControls looks at it.
        OKBtn->setFocus();
        // On refused input the dialog stays open for correction.
        if (ReadControls())
            done(1);
    });
}

// Called by the list window on a change of mode and again from showEvent. It sets texts and
// visibility but loads no choices, so a new mode also needs LoadChoices.
void TVevoForgSzuresForm::SetIncomingMode(bool incoming) {
    m_incoming = incoming;
    const auto t = [this](const char* key, const QString& hungarian) {
        return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
    };
    setWindowTitle(incoming ? t("msgCapSzallitoForgListaSzures",
                                QStringLiteral("Szállító-forgalom szerinti lista lekérdezése - szűrés"))
                            : t("msgCapVevoForgListaSzures",
                                QStringLiteral("Vevő-forgalom szerinti lista lekérdezése - szűrés")));
    m_choices.setIncoming(incoming);
    Csak1CB->setText(
        incoming ? t("msgLegnagyobbForgSzallitok", QStringLiteral("Legnagyobb forgalmú szállítók: az &első"))
                 : t("msgLegnagyobbForgVevok", QStringLiteral("Legnagyobb forgalmú vevők: az &első")));
    // Suppliers have no product group page. It is hidden rather than removed, so its lists still
    // exist and are written and read as usual.
    PageControl1->setTabVisible(PageControl1->indexOf(TabTermekcsoport), !incoming);
}

// Fills the record's lists and the matching list widgets together. The payment modes, invoice
// types and currencies sit in element 0 of their arrays, the same one Reset clears and the
// controls read.
void TVevoForgSzuresForm::LoadChoices() {
    DbConnection& db = DataModule().CompanyConnection();
    LoadReportGroups(db, QStringLiteral("ucsop"), Szuro.UgyfelCsoportok, UgyfelCsoport);
    LoadReportGroups(db, QStringLiteral("arucsop"), Szuro.AruCsoportok, AruCsoport);
    LoadReportChoices(db, ReportSalesChoices::PaymentModesSql(), Szuro.Fizmodok[0], FizmodList);
    LoadReportChoices(db, ReportSalesChoices::InvoiceGroupsSql(m_incoming), Szuro.SzamlaTipusok[0],
                      SzamlaTipusList);
    LoadReportChoices(db, QStringLiteral("SELECT valutakod, valutanem FROM valuta ORDER BY valutakod"),
                      Szuro.Valutak[0], ValutaList);
}

void TVevoForgSzuresForm::WriteControls() {
    const TVevoForgSzuroAdatok& f = Szuro;
    SetListDate(KeltetolPicker, f.KeltTol);
    SetListDate(KelteigPicker, f.KeltIg);
    SetListDate(TeljesitestolPicker, f.TeljesitesTol);
    SetListDate(TeljesitesigPicker, f.TeljesitesIg);
    Csak1CB->setChecked(f.Csak1);
    Csak2CB->setChecked(f.Csak2);
    Csak1Edit->setText(f.Csak1Szam);
    Csak2Edit->setText(f.Csak2Osszeg);
    // toggled fires only when the tick changes, so the connections in the constructor would miss a
    // box that already has the right state; the fields are therefore enabled or disabled here
    // explicitly.
    Csak1Edit->setEnabled(f.Csak1);
    Csak2Edit->setEnabled(f.Csak2);
    WriteGroupCheckStates(f.UgyfelCsoportok, UgyfelCsoport[0], UgyfelCsoport[1], UgyfelCsoport[2]);
    WriteGroupCheckStates(f.AruCsoportok, AruCsoport[0], AruCsoport[1], AruCsoport[2]);
    WriteCheckListStates(f.Fizmodok[0], FizmodList);
    WriteCheckListStates(f.SzamlaTipusok[0], SzamlaTipusList);
    WriteCheckListStates(f.Valutak[0], ValutaList);
    m_choices.write(f);
}

// Makes every check before the first assignment to Szuro, so a false result leaves the record
// exactly as it was.
bool TVevoForgSzuresForm::ReadControls() {
    if (!ReportDatesInOrder(KeltetolPicker, KelteigPicker) ||
        !ReportDatesInOrder(TeljesitestolPicker, TeljesitesigPicker))
        return false;
    // Serves the check alone; the record keeps the trimmed text, not this number. So "25" passes
    // and is stored as "25", while "0" or "-3" is refused.
    int count = 0;
    // A field whose box is not ticked is not checked, though its text is still stored and comes
    // back at the next opening.
    if (Csak1CB->isChecked() && !TVevoForgSzuroAdatok::ReadCount(Csak1Edit->text(), count)) {
        RefuseTypedNumberAt(Csak1Edit, Msg::MSG_ERVENYTELEN_MEZOERTEK_HATAR.arg(QStringLiteral("1"),
                                                                                QStringLiteral("999999")));
        return false;
    }
    double amount = 0;
    if (Csak2CB->isChecked() && !TakeTypedNumber(Csak2Edit, amount))
        return false;
    TVevoForgSzuroAdatok& f = Szuro;
    f.KeltTol = ListDateOf(KeltetolPicker);
    f.KeltIg = ListDateOf(KelteigPicker);
    f.TeljesitesTol = ListDateOf(TeljesitestolPicker);
    f.TeljesitesIg = ListDateOf(TeljesitesigPicker);
    f.Csak1 = Csak1CB->isChecked();
    f.Csak2 = Csak2CB->isChecked();
    f.Csak1Szam = Csak1Edit->text().trimmed();
    f.Csak2Osszeg = Csak2Edit->text().trimmed();
    ReadGroupCheckStates(f.UgyfelCsoportok, UgyfelCsoport[0], UgyfelCsoport[1], UgyfelCsoport[2]);
    ReadGroupCheckStates(f.AruCsoportok, AruCsoport[0], AruCsoport[1], AruCsoport[2]);
    ReadCheckListStates(f.Fizmodok[0], FizmodList);
    ReadCheckListStates(f.SzamlaTipusok[0], SzamlaTipusList);
    ReadCheckListStates(f.Valutak[0], ValutaList);
    m_choices.read(f);
    return true;
}

// Maps other results to 2, so callers need to know three values. Closing with Esc gives Qt's 0,
// which becomes 2 here.
int TVevoForgSzuresForm::Run() {
    const int result = modalRunner().runModal(*this);
    return result == 1 || result == 5 ? result : 2;
}

void TVevoForgSzuresForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    Periods->Retranslate();
    // Follows the general translation so that the title and the first-N caption of the current
    // mode are the ones that stand.
    SetIncomingMode(m_incoming);
    // Starts from the record each time, so ticks and texts left by a cancelled round are
    // overwritten.
    WriteControls();
    for (int i = 0; i < 3; ++i) {
        UgyfelCsoport[i]->setToolTip(ReportGroupCaption(QStringLiteral("Ugyfel"), i + 1));
        AruCsoport[i]->setToolTip(ReportGroupCaption(QStringLiteral("Aru"), i + 1));
    }
    // Each mode has its own setting for the date offered first. "Számla kelte" puts the focus on
    // the invoice date, another value on the completion date.
    const QString offered = ReadCompanySetting(m_incoming ? QStringLiteral("Bejovo Datum felajanlas")
                                                          : QStringLiteral("Datum felajanlas"),
                                               QStringLiteral("Számla kelte"));
    (offered == QLatin1String("Számla kelte") ? KeltetolPicker : TeljesitestolPicker)->setFocus();
    AblakParamRoutines().ApplyLayout(QStringLiteral("VevőforgalomSzűrés"), this);
}

} // namespace cv
