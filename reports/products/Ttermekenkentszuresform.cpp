// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/products/Ttermekenkentszuresform.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/ListWindowHelpers.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "reports/common/ReportSalesChoices.h"
#include "reports/common/ReportWindowParts.h"
#include "stock/StockWindowHelpers.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// Asks the data module for the connection on each use instead of keeping a reference in the
// dialog.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

} // namespace

// Builds the controls and connects them, but fills in neither choices nor filter values:
// LoadChoices reads the lists from the database and showEvent copies Szuro into the controls. The
// object names matter, as the translation and layout routines receive the dialog as a whole.
Ttermekenkentszuresform::Ttermekenkentszuresform(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("termekenkentszuresform"));
    setWindowTitle(Msg::MSG_TERMEKENKENTSZURES_KIMENO.text());
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    KelteGroup = ReportDatePair(this, "KelteGroup", QStringLiteral("Számla ke&lte"), "KeltetolPicker",
                                "KelteigPicker", KeltetolPicker, KelteigPicker, IdoszakGomb1);
    TeljesitesGroup = ReportDatePair(this, "TeljesitesGroup", QStringLiteral("Teljesítés i&dőpontja"),
                                     "TeljesitestolPicker", "TeljesitesigPicker", TeljesitestolPicker,
                                     TeljesitesigPicker, IdoszakGomb2);
    IdoszakGomb1->setShortcut(QKeySequence(QStringLiteral("Alt+1")));
    IdoszakGomb2->setShortcut(QKeySequence(QStringLiteral("Alt+2")));
    top->addWidget(KelteGroup, 0, 0);
    top->addWidget(TeljesitesGroup, 0, 1);
    VevoGroup = ReportGroup(this, "VevoGroup", QStringLiteral("&Vevő"));
    VevoCombo = StockButtonEdit(VevoGroup, "VevoCombo", [this] { pickPartner(); });
    VevoCombo->setMaxLength(50);
    (new QVBoxLayout(VevoGroup))->addWidget(VevoCombo);
    VtszGroup = ReportGroup(this, "VtszGroup", Msg::rsVTSZ_SZJ.text());
    EditVtsz = new QLineEdit(VtszGroup);
    EditVtsz->setObjectName(QStringLiteral("EditVtsz"));
    EditVtsz->setMaxLength(15);
    (new QVBoxLayout(VtszGroup))->addWidget(EditVtsz);
    top->addWidget(VevoGroup, 1, 0);
    top->addWidget(VtszGroup, 1, 1);
    auto* codeGroup = ReportGroup(this, "TermekKodGroup", QStringLiteral("Termékk&ód"));
    TermekKodCombo = StockButtonEdit(codeGroup, "TermekKodCombo", [this] { pickProduct(false); });
    TermekKodCombo->setMaxLength(14);
    (new QVBoxLayout(codeGroup))->addWidget(TermekKodCombo);
    auto* nameGroup = ReportGroup(this, "TermekGroup", QStringLiteral("T&ermék"));
    TermekCombo = StockButtonEdit(nameGroup, "TermekCombo", [this] { pickProduct(true); });
    TermekCombo->setMaxLength(50);
    (new QVBoxLayout(nameGroup))->addWidget(TermekCombo);
    top->addWidget(codeGroup, 2, 0);
    top->addWidget(nameGroup, 2, 1);
    layout->addLayout(top);
    // These three boxes can hold a picked record as well as typed text. eventFilter watches their
    // keys so that typing drops the link to the picked record.
    for (QLineEdit* e : {VevoCombo, TermekKodCombo, TermekCombo})
        e->installEventFilter(this);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* groups = new QHBoxLayout(ReportPage(PageControl1, "TabCsoport", QStringLiteral("C&soport")));
    for (int i = 0; i < 3; ++i) {
        CsoportBox[i] =
            ReportCheckList(this, QStringLiteral("Csoport%1Box").arg(i + 1).toLatin1().constData());
        groups->addWidget(CsoportBox[i]);
    }
    auto* kinds = new QHBoxLayout(ReportPage(PageControl1, "TabTipus", QStringLiteral("Tí&pus")));
    CsoportFBox = ReportCheckList(this, "CsoportFBox");
    CsoportSZTBox = ReportCheckList(this, "CsoportSZTBox");
    kinds->addWidget(CsoportFBox);
    kinds->addWidget(CsoportSZTBox);
    auto* customers =
        new QHBoxLayout(ReportPage(PageControl1, "TabUgyfelCsoport", QStringLiteral("Üg&yfél csoport")));
    for (int i = 0; i < 3; ++i) {
        CheckListBox[i] =
            ReportCheckList(this, QStringLiteral("CheckListBox%1").arg(i + 1).toLatin1().constData());
        customers->addWidget(CheckListBox[i]);
    }
    auto* jobs =
        new QHBoxLayout(ReportPage(PageControl1, "TabReszleg", QStringLiteral("R&észleg-Munkaszám")));
    Reszlegszambox = ReportCheckList(this, "Reszlegszambox");
    munkaszambox = ReportCheckList(this, "munkaszambox");
    jobs->addWidget(Reszlegszambox);
    jobs->addWidget(munkaszambox);
    layout->addWidget(PageControl1);

    auto* bottom = new QHBoxLayout;
    m_choices = ReportSalesChoices::Make(
        this, "KiegyenlitesGroup", {"kiegy1", "kiegy2", "kiegy3", "kiegy4", "kiegy5", "Kiegy6"},
        "KiallitasGroup", {"CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"});
    // The members below point to the same widgets as m_choices, which does the reading, writing
    // and mode switching for them. The index order follows the names given to Make.
    KiegyenlitesGroup = m_choices.settlementGroup;
    std::copy(m_choices.settlement.begin(), m_choices.settlement.end(), kiegy);
    KiallitasGroup = m_choices.issuingGroup;
    CheckBox2 = m_choices.issuing[0];
    CheckBox3 = m_choices.issuing[1];
    CheckBox4 = m_choices.issuing[2];
    CheckBox5 = m_choices.issuing[3];
    bottom->addWidget(KiegyenlitesGroup);
    bottom->addWidget(KiallitasGroup);
    RGcsop = ReportGroup(this, "RGcsop", QStringLiteral("&Csoportosítás"));
    auto* grouping = new QVBoxLayout(RGcsop);
    RGcsopKod = ReportRadio(RGcsop, "RGcsopKod", QStringLiteral("Termékkód szerint"));
    RGcsopNev = ReportRadio(RGcsop, "RGcsopNev", QStringLiteral("Megnevezés szerint"));
    // Their texts are the window's own (msgTermekkodSzerint, msgMegnevezesSzerint).
    DeclareTextKind(RGcsopKod, TextKind::None);
    DeclareTextKind(RGcsopNev, TextKind::None);
    // Checked before its toggled signal is connected, so the visibility that depends on it is set
    // by the explicit groupingChanged at the end of the constructor.
    RGcsopKod->setChecked(true);
    CheckBox1 = ListCheckBox(RGcsop, "CheckBox1", QStringLiteral("Termékkód nélk&üli áru"));
    cbLomtarazott = ListCheckBox(RGcsop, "cbLomtarazott", QStringLiteral("Lomtárazott termékek"));
    for (QWidget* w : std::initializer_list<QWidget*>{RGcsopKod, RGcsopNev, CheckBox1, cbLomtarazott})
        grouping->addWidget(w);
    bottom->addWidget(RGcsop);
    layout->addLayout(bottom);

    layout->addLayout(ReportFilterButtonRow(this, OKBtn, CancelBtn, TeljesListaBtn));
    Periods = new ReportPeriodList(this, OKBtn, CancelBtn);

    connect(IdoszakGomb1, &QToolButton::clicked, this,
            [this] { Periods->Open(1, KeltetolPicker, KelteigPicker, IdoszakGomb1, TeljesitestolPicker); });
    connect(IdoszakGomb2, &QToolButton::clicked, this,
            [this] { Periods->Open(2, TeljesitestolPicker, TeljesitesigPicker, IdoszakGomb2, VevoCombo); });
    connect(RGcsopKod, &QRadioButton::toggled, this, [this] { groupingChanged(); });
    // Only clearing the tick can contradict a chosen product, so ticking the box needs no check.
    connect(cbLomtarazott, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            recycleBinUnticked();
    });
    // After the code box is left, the name is brought into line with it: a picked product gets its
    // name looked up again by serial, while a typed code has serial 0 and leaves the name empty.
    // An empty code box is skipped, so a typed name survives.
    connect(TermekKodCombo, &QLineEdit::editingFinished, this, [this] {
        if (!TermekKodCombo->text().trimmed().isEmpty())
            TermekCombo->setText(m_serial > 0 ? GetProductName(m_serial) : QString());
    });
    // Moving the focus to the button first makes an edit box that is still active finish its
    // editing, which matters when OK is triggered from the keyboard. If the dates are refused,
    // done is not called and the dialog stays open with its entries.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        OKBtn->setFocus();
        if (ReadControls())
            done(1);
    });
    // Connected to finished rather than to OK, so the two product flags are kept however the
    // dialog is closed.
    connect(this, &QDialog::finished, this, [this] { keepFlags(); });
    groupingChanged();
}

bool Ttermekenkentszuresform::GroupByCode() const {
    return RGcsopKod->isChecked();
}

// Changes the partner caption, hints, title and sales choices to the mode. Call it before
// LoadChoices, whose invoice groups depend on m_incoming. The mnemonic is put before the
// translated word, so "Vevő" becomes "&Vevő" and answers to Alt+V.
void Ttermekenkentszuresform::SetIncomingMode(bool incoming) {
    m_incoming = incoming;
    m_choices.setIncoming(incoming);
    VevoGroup->setTitle(QLatin1Char('&') + (incoming ? Msg::rsSzallito.text() : Msg::rsVevo.text()));
    VevoCombo->setToolTip(incoming ? Msg::MSG_SZURES_SZALLITO_HINT.text() : Msg::MSG_SZURES_VEVO_HINT.text());
    setWindowTitle(incoming ? Msg::MSG_TERMEKENKENTSZURES_BEJOVO.text()
                            : Msg::MSG_TERMEKENKENTSZURES_KIMENO.text());
    groupingChanged();
}

// Reads the selectable values into the filter and shows them in the list boxes. The filter has to
// be loaded before WriteControls or ReadControls can carry ticks between the two, since both work
// on these same lists.
void Ttermekenkentszuresform::LoadChoices() {
    DbConnection& db = company();
    LoadReportChoices(db, ReportSalesChoices::PaymentModesSql(), Szuro.Fizmodok[0], CsoportFBox);
    LoadReportChoices(db, ReportSalesChoices::InvoiceGroupsSql(m_incoming), Szuro.SzamlaTipusok[0],
                      CsoportSZTBox);
    // No list box is passed here: these values are loaded into the filter, but the dialog offers
    // no control for them.
    LoadReportChoices(db, QStringLiteral("SELECT kod, reszlegnev FROM elesszamlacsop ORDER BY kod"),
                      Szuro.Reszlegek[0], nullptr);
    LoadReportChoices(db,
                      QStringLiteral("SELECT reszkod, %1 FROM reszleg ORDER BY reszkod")
                          .arg(ReportNameColumn(QStringLiteral("resznev"))),
                      Szuro.Reszlegszamok[0], Reszlegszambox);
    LoadReportChoices(db,
                      QStringLiteral("SELECT munkod, %1 FROM munkaszam ORDER BY munkod")
                          .arg(ReportNameColumn(QStringLiteral("munmegnev"))),
                      Szuro.Munkaszamok[0], munkaszambox);
    LoadReportGroups(db, QStringLiteral("arucsop"), Szuro.AruCsoportok, CsoportBox);
    LoadReportGroups(db, QStringLiteral("ucsop"), Szuro.UgyfelCsoportok, CheckListBox);
}

// Shows the option that fits the grouping: goods without a code when grouped by name, the recycle
// bin when grouped by code, and the latter in sales only. Hiding a box does not clear its tick, so
// it reappears as it was when the grouping is switched back.
void Ttermekenkentszuresform::groupingChanged() {
    const bool byCode = RGcsopKod->isChecked();
    CheckBox1->setVisible(!byCode);
    cbLomtarazott->setVisible(byCode && !m_incoming);
}

void Ttermekenkentszuresform::keepFlags() {
    Szuro.KodNelkul = CheckBox1->isChecked();
    Szuro.Lomtarazott = cbLomtarazott->isChecked();
}

// Warns when the picked product is itself in the recycle bin, because the query would then return
// nothing. It stays silent if the criterion is not the code, if no product was picked, or if the
// serial is not found in aru2p. The tick is not put back; the user decides.
void Ttermekenkentszuresform::recycleBinUnticked() {
    if (!Szuro.TermekKodSzerint || m_serial <= 0 ||
        !company().scalar(QStringLiteral("SELECT kod FROM aru2p WHERE kod = ?"), {m_serial}).isValid())
        return;
    ShowWarning(MessageText::keyedText(
        QStringLiteral("msgLomtarazottTermekASzurofeltetelben"),
        GetComponentFormTextOr(
            QStringLiteral("msgLomtarazottTermekASzurofeltetelben"), this,
            QStringLiteral("A szűrőfeltételben kiválasztott termék lomtárazott, ezért a lekérdezés "
                           "nem fog eredményt adni."))));
}

// Copies the filter into the controls, the counterpart of ReadControls. Setting the texts from
// code produces neither key events nor editingFinished, so the restored product serial is not
// dropped by the handlers that react to typing.
void Ttermekenkentszuresform::WriteControls() {
    SetListDate(KeltetolPicker, Szuro.KeltTol);
    SetListDate(KelteigPicker, Szuro.KeltIg);
    SetListDate(TeljesitestolPicker, Szuro.TeljesitesTol);
    SetListDate(TeljesitesigPicker, Szuro.TeljesitesIg);
    VevoCombo->setText(Szuro.Vevo);
    EditVtsz->setText(Szuro.Vtsz);
    TermekKodCombo->setText(Szuro.TermekKod);
    TermekCombo->setText(Szuro.TermekNev);
    m_serial = Szuro.TermekSorszam;
    WriteCheckListStates(Szuro.Fizmodok[0], CsoportFBox);
    WriteCheckListStates(Szuro.SzamlaTipusok[0], CsoportSZTBox);
    WriteCheckListStates(Szuro.Reszlegszamok[0], Reszlegszambox);
    WriteCheckListStates(Szuro.Munkaszamok[0], munkaszambox);
    WriteGroupCheckStates(Szuro.AruCsoportok, CsoportBox[0], CsoportBox[1], CsoportBox[2]);
    WriteGroupCheckStates(Szuro.UgyfelCsoportok, CheckListBox[0], CheckListBox[1], CheckListBox[2]);
    m_choices.write(Szuro);
    (Szuro.KodSzerint ? RGcsopKod : RGcsopNev)->setChecked(true);
    // Unticking the box from here would otherwise call recycleBinUnticked and could show its
    // warning while the dialog is opening. The block lasts until the method returns.
    const QSignalBlocker block(cbLomtarazott);
    CheckBox1->setChecked(Szuro.KodNelkul);
    cbLomtarazott->setChecked(Szuro.Lomtarazott);
    // Called explicitly because the radio button's toggled signal fires only on a change; a filter
    // with the same grouping as before would leave the visibility unrefreshed.
    groupingChanged();
}

// Copies the controls into the filter and returns false if either date pair is out of order.
// Partner code, the partner-picked flag and the product criterion are not read here, because the
// pickers and eventFilter write them to Szuro directly.
bool Ttermekenkentszuresform::ReadControls() {
    // Both date pairs are checked before the first assignment, so a refused entry leaves the
    // filter as it was.
    if (!ReportDatesInOrder(KeltetolPicker, KelteigPicker) ||
        !ReportDatesInOrder(TeljesitestolPicker, TeljesitesigPicker))
        return false;
    TSzallitoSzuroAdatok& f = Szuro;
    f.Megjegyzes.clear();
    f.Vevo = VevoCombo->text();
    f.TermekKod = TermekKodCombo->text();
    f.TermekNev = TermekCombo->text();
    f.TermekSorszam = m_serial;
    f.KeltTol = ListDateOf(KeltetolPicker);
    f.KeltIg = ListDateOf(KelteigPicker);
    f.TeljesitesTol = ListDateOf(TeljesitestolPicker);
    f.TeljesitesIg = ListDateOf(TeljesitesigPicker);
    ReadCheckListStates(f.Fizmodok[0], CsoportFBox);
    ReadCheckListStates(f.SzamlaTipusok[0], CsoportSZTBox);
    ReadCheckListStates(f.Reszlegszamok[0], Reszlegszambox);
    ReadCheckListStates(f.Munkaszamok[0], munkaszambox);
    m_choices.read(f);
    f.KodSzerint = RGcsopKod->isChecked();
    f.Vtsz = EditVtsz->text().left(20);
    ReadGroupCheckStates(f.AruCsoportok, CsoportBox[0], CsoportBox[1], CsoportBox[2]);
    ReadGroupCheckStates(f.UgyfelCsoportok, CheckListBox[0], CheckListBox[1], CheckListBox[2]);
    f.KodNelkul = !f.KodSzerint && CheckBox1->isChecked();
    f.Lomtarazott = f.KodSzerint && cbLomtarazott->isChecked();
    return true;
}

// Reduces the dialog's result to three values: 1 and 5 pass unchanged and anything else becomes 2.
// Closing with Esc gives Qt's result 0, which the caller receives as 2.
int Ttermekenkentszuresform::Run() {
    const int result = modalRunner().runModal(*this);
    return result == 1 || result == 5 ? result : 2;
}

// Refreshes the dialog on showing, since language, mode, company settings and filter may have
// changed while it was hidden. The general translation runs first; the texts that depend on mode
// or settings are set after it so that it cannot overwrite them.
void Ttermekenkentszuresform::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    // These two captions are excluded from the general translation by DeclareTextKind in the
    // constructor, so they are fetched here by their own message keys.
    RGcsopKod->setText(GetComponentFormTextOr(QStringLiteral("msgTermekkodSzerint"), this,
                                              QStringLiteral("Termékkód szerint")));
    RGcsopNev->setText(GetComponentFormTextOr(QStringLiteral("msgMegnevezesSzerint"), this,
                                              QStringLiteral("Megnevezés szerint")));
    Periods->Retranslate();
    // Repeats the current mode to put back the title and partner caption after the translation.
    SetIncomingMode(m_incoming);
    WriteControls();
    for (int i = 0; i < 3; ++i) {
        CsoportBox[i]->setToolTip(ReportGroupCaption(QStringLiteral("Aru"), i + 1));
        CheckListBox[i]->setToolTip(ReportGroupCaption(QStringLiteral("Ugyfel"), i + 1));
    }
    QString vtsz = ReadCompanySetting(QStringLiteral("VTSZ fejlec"), QString());
    // A company may name this code field itself; without such a setting the standard caption is
    // used.
    VtszGroup->setTitle(vtsz.isEmpty() ? Msg::rsVTSZ_SZJ.text() : vtsz);
    // The setting, separate for sales and purchases, chooses the starting date box. With no
    // setting, or with "Számla kelte", it is the invoice date; another value leads to the date of
    // fulfilment.
    const QString offered = ReadCompanySetting(m_incoming ? QStringLiteral("Bejovo Datum felajanlas")
                                                          : QStringLiteral("Datum felajanlas"),
                                               QStringLiteral("Számla kelte"));
    (offered == QLatin1String("Számla kelte") ? KeltetolPicker : TeljesitestolPicker)->setFocus();
    AblakParamRoutines().ApplyLayout(QStringLiteral("TermékenkéntSzűrés"), this);
}

// Sees the key before the edit box does and only updates the related state. It ends in the base
// class call, so the key still reaches the box and is typed as usual.
bool Ttermekenkentszuresform::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Delete and Backspace count as changes too, since removing a character also means that
        // the text no longer matches the picked product.
        const bool changes = IsReportSearchText(key->text()) || key->key() == Qt::Key_Backspace ||
                             key->key() == Qt::Key_Delete || key->key() == Qt::Key_Clear ||
                             key->key() == Qt::Key_Space || !key->text().isEmpty();
        // A key pressed with Alt alone is a mnemonic such as Alt+1 and does not edit the text, so
        // it must not clear the other product box.
        const bool altOnly = key->modifiers() == Qt::AltModifier;
        if ((watched == TermekKodCombo || watched == TermekCombo) && changes && !altOnly &&
            key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter && key->key() != Qt::Key_Tab) {
            // Typing into one product box makes it the criterion: the other box and the pick go.
            (watched == TermekKodCombo ? TermekCombo : TermekKodCombo)->clear();
            // Code or name becomes the criterion according to the box typed into. After picking
            // the product with serial 57, typing in TermekCombo clears the code box, sets this to
            // false and the serial to 0, so the typed name counts instead of the pick.
            Szuro.TermekKodSzerint = watched == TermekKodCombo;
            m_serial = 0;
        }
        if ((watched == VevoCombo || watched == TermekCombo) && key->key() != Qt::Key_Return &&
            key->key() != Qt::Key_Enter && !key->text().isEmpty())
            Szuro.VevoValasztott = false;
    }
    return QDialog::eventFilter(watched, event);
}

// byName only tells the picker which way to search. Once a product is picked, both boxes and the
// serial are filled and the criterion becomes the code, even if the name box opened the picker. If
// nothing is picked, the earlier criterion stays.
void Ttermekenkentszuresform::pickProduct(bool byName) {
    ReportPick picked;
    if (PickReportProduct(byName, QStringLiteral("lapok_termekenkentieladasok.htm"), picked)) {
        TermekKodCombo->setText(picked.code);
        TermekCombo->setText(picked.name);
        m_serial = picked.kod;
        Szuro.TermekKodSzerint = true;
    }
}

// Stores the partner's code next to the visible name and marks it as picked, so the filter can
// tell a chosen partner from typed text. Typing in the box later takes the mark away in
// eventFilter.
void Ttermekenkentszuresform::pickPartner() {
    ReportPick picked;
    if (PickReportCustomer(picked)) {
        VevoCombo->setText(picked.name);
        Szuro.VevoKod = picked.kod;
        Szuro.VevoValasztott = true;
    }
}

} // namespace cv
