// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/productfee/TfrmKTKimutatasSzures.h"

#include "common/ListWindowHelpers.h"
#include "common/SqlDataSet.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/MessageService.h"
#include "reports/common/ReportWindowParts.h"
#include "stock/StockWindowHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// Lets the user edit the criteria of the product-fee statement in a dialog. The accepted criteria
// live in Szuro, which the list window reads directly. Each time the dialog is shown,
// WriteControls() copies Szuro into the controls, and only the OK button copies them back through
// ReadControls(), so a cancelled edit leaves Szuro as it was. The fee code and the customer can be
// typed or picked from a browser; a picked customer is also remembered by code in m_customer and
// m_picked until the user types in that field.
QRadioButton* radio(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

TfrmKTKimutatasSzures::TfrmKTKimutatasSzures(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmKTKimutatasSzures"));
    setWindowTitle(QStringLiteral("Környezetvédelmi termékdíj lekérdezés - szűrés"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);

    QGroupBox* documents = ReportGroup(this, "gbBizonylatok", QStringLiteral("Bizonylatok köre"));
    auto* d = new QHBoxLayout(documents);
    // Radio buttons with the same parent exclude each other. The direction pair therefore belongs
    // to this group box and the date pair to the period box; under one common parent only one of
    // the four could be chosen.
    rbKimeno = radio(documents, "rbKimeno", QStringLiteral("Kimenő számla"));
    rbBejovo = radio(documents, "rbBejovo", QStringLiteral("Bejövő számla"));
    cbSzNormal = ListCheckBox(documents, "cbSzNormal", QStringLiteral("Normál"));
    cbSzKezi = ListCheckBox(documents, "cbSzKezi", QStringLiteral("Kézi"));
    d->addWidget(rbKimeno);
    d->addWidget(cbSzNormal);
    d->addWidget(cbSzKezi);
    d->addWidget(rbBejovo);
    layout->addWidget(documents);

    auto* middle = new QHBoxLayout;
    QGroupBox* period = ReportGroup(this, "gbIdoszak", QStringLiteral("Időszak"));
    auto* p = new QGridLayout(period);
    dtpDatumTol = ListDateEdit(period, "dtpDatumTol");
    dtpDatumIg = ListDateEdit(period, "dtpDatumIg");
    rbKelte = radio(period, "rbKelte", QStringLiteral("Számla kelte"));
    rbTeljesitese = radio(period, "rbTeljesitese", QStringLiteral("Teljesítés időpontja"));
    p->addWidget(dtpDatumTol, 0, 0);
    p->addWidget(dtpDatumIg, 0, 1);
    p->addWidget(rbKelte, 1, 0);
    p->addWidget(rbTeljesitese, 1, 1);
    middle->addWidget(period);
    QGroupBox* states = ReportGroup(this, "gbTipus", QStringLiteral("Típus s&zerint"));
    auto* s = new QVBoxLayout(states);
    cbNormal = ListCheckBox(states, "cbNormal", QStringLiteral("Normál"));
    cbRontott = ListCheckBox(states, "cbRontott", QStringLiteral("Rontott"));
    cbStorno = ListCheckBox(states, "cbStorno", QStringLiteral("Helyesbítő, stornó"));
    cbStornirozott = ListCheckBox(states, "cbStornirozott", QStringLiteral("Helyesbített, stornírozott"));
    for (QCheckBox* c : {cbNormal, cbRontott, cbStorno, cbStornirozott})
        s->addWidget(c);
    middle->addWidget(states);
    layout->addLayout(middle);

    auto* codes = new QHBoxLayout;
    QGroupBox* group = ReportGroup(this, "gbDijtetelTipus", QStringLiteral("Díjtétel típus"));
    cmbDijtetelTipus = new QComboBox(group);
    cmbDijtetelTipus->setObjectName(QStringLiteral("cmbDijtetelTipus"));
    // The first entry is empty and stands for any group. The chosen text itself becomes the
    // criterion, so these entries have to match the stored group names apart from case.
    cmbDijtetelTipus->addItems({QString(), QStringLiteral("Akt."), QStringLiteral("Cskt."),
                                QStringLiteral("Kkt."), QStringLiteral("Gkt."), QStringLiteral("Hkkt."),
                                QStringLiteral("Pkt."), QStringLiteral("Ekt.")});
    (new QHBoxLayout(group))->addWidget(cmbDijtetelTipus);
    codes->addWidget(group);
    QGroupBox* code = ReportGroup(this, "gbKTKod", QStringLiteral("KT-kód"));
    edtKTKod = StockButtonEdit(code, "edtKTKod", [this] { PickCode(); });
    edtKTKod->setMaxLength(11);
    (new QHBoxLayout(code))->addWidget(edtKTKod);
    codes->addWidget(code);
    layout->addLayout(codes);

    QGroupBox* customer = ReportGroup(this, "gbUgyfel", QStringLiteral("Ügyfél"));
    edtUgyfel = StockButtonEdit(customer, "edtUgyfel", [this] { PickCustomer(); });
    edtUgyfel->setMaxLength(50);
    (new QHBoxLayout(customer))->addWidget(edtUgyfel);
    layout->addWidget(customer);
    layout->addSpacing(15);
    // The three button members are set by this call, so naming them and connecting btnOK have to
    // come after it.
    layout->addLayout(ReportFilterButtonRow(this, btnOK, btnMegse, btnTeljesLista));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnMegse->setObjectName(QStringLiteral("btnMegse"));
    btnTeljesLista->setObjectName(QStringLiteral("btnTeljesLista"));

    // toggled is emitted both when the button is switched on and when it is switched off, so this
    // one connection also covers the choice of rbBejovo.
    connect(rbKimeno, &QRadioButton::toggled, this, [this] { UpdateOutgoingControls(); });
    KeepOneTicked({cbSzNormal, cbSzKezi});
    KeepOneTicked({cbNormal, cbRontott, cbStorno, cbStornirozott});
    // Typing a customer drops the pick; an empty text is no criterion.
    connect(edtUgyfel, &QLineEdit::textEdited, this, [this] {
        m_customer = 0;
        m_picked = false;
    });
    // When ReadControls() refuses the input, done() is not called and the dialog stays open for
    // correction.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (ReadControls())
            done(1);
    });
}

// Keeps the boxes in line with the direction. The two invoice types and the cancelling and
// cancelled states apply to outgoing invoices only, so for incoming ones they are disabled.
void TfrmKTKimutatasSzures::UpdateOutgoingControls() {
    const bool outgoing = rbKimeno->isChecked();
    for (QCheckBox* c : {cbSzNormal, cbSzKezi, cbStorno, cbStornirozott})
        c->setEnabled(outgoing);
    // A disabled box would still keep its tick, so the two states are cleared as well. If neither
    // remaining state is then ticked, Normal is ticked, because with no state at all the query
    // would get no state condition. Going back to outgoing enables the boxes but does not restore
    // their ticks.
    if (!outgoing) {
        cbStorno->setChecked(false);
        cbStornirozott->setChecked(false);
        if (!cbNormal->isChecked() && !cbRontott->isChecked())
            cbNormal->setChecked(true);
    }
}

void TfrmKTKimutatasSzures::WriteControls() {
    const KTKimutatasSzuro& f = Szuro;
    (f.Bejovo ? rbBejovo : rbKimeno)->setChecked(true);
    cbSzNormal->setChecked(f.SzNormal);
    cbSzKezi->setChecked(f.SzKezi);
    SetListDate(dtpDatumTol, f.DatumTol);
    SetListDate(dtpDatumIg, f.DatumIg);
    (f.Kelte ? rbKelte : rbTeljesitese)->setChecked(true);
    cbNormal->setChecked(f.Normal);
    cbRontott->setChecked(f.Rontott);
    cbStorno->setChecked(f.Storno);
    cbStornirozott->setChecked(f.Stornirozott);
    // findText() gives -1 for a text that is not in the list, which becomes 0, the empty entry.
    const int group = cmbDijtetelTipus->findText(f.DijtetelTipus);
    cmbDijtetelTipus->setCurrentIndex(std::max(0, group));
    edtKTKod->setText(f.KTKod);
    edtUgyfel->setText(f.Ugyfel);
    // The pick is restored along with the name, so accepting the dialog again without typing still
    // searches by code.
    m_customer = f.UgyfelKod;
    m_picked = f.UgyfelValasztott;
    // Called directly because toggled is not emitted when the direction button already had the
    // right state. It comes last, so that it works on the ticks just written.
    UpdateOutgoingControls();
}

bool TfrmKTKimutatasSzures::ReadControls() {
    // The dates are checked before anything is stored, so on failure Szuro keeps its previous
    // content completely.
    if (!ReportDatesInOrder(dtpDatumTol, dtpDatumIg))
        return false;
    KTKimutatasSzuro& f = Szuro;
    f.Bejovo = rbBejovo->isChecked();
    f.SzNormal = cbSzNormal->isChecked();
    f.SzKezi = cbSzKezi->isChecked();
    f.DatumTol = ListDateOf(dtpDatumTol);
    f.DatumIg = ListDateOf(dtpDatumIg);
    f.Kelte = rbKelte->isChecked();
    f.Normal = cbNormal->isChecked();
    f.Rontott = cbRontott->isChecked();
    // The two states are stored as false for incoming invoices, whatever the boxes show.
    f.Storno = !f.Bejovo && cbStorno->isChecked();
    f.Stornirozott = !f.Bejovo && cbStornirozott->isChecked();
    f.DijtetelTipus = cmbDijtetelTipus->currentText();
    f.KTKod = edtKTKod->text().trimmed();
    f.Ugyfel = edtUgyfel->text().trimmed();
    // The code counts only together with a name. A picked customer with code 42 gives UgyfelKod 42
    // and UgyfelValasztott true, and the query compares codes. A typed name gives 0 and false, and
    // the query searches for names that begin with it.
    f.UgyfelKod = f.Ugyfel.isEmpty() ? 0 : m_customer;
    f.UgyfelValasztott = !f.Ugyfel.isEmpty() && m_picked && m_customer > 0;
    return true;
}

// Reduces the result to three values: 1 and 5 pass through, and everything else becomes 2. Closing
// the dialog with Escape, which gives 0 in Qt, is therefore also reported as 2.
int TfrmKTKimutatasSzures::Run() {
    const int result = modalRunner().runModal(*this);
    return result == 1 || result == 5 ? result : 2;
}

void TfrmKTKimutatasSzures::PickCode() {
    // The data set exists only during this call, while the browser form is obtained from outside
    // and remains afterwards.
    SqlDataSet data(QStringLiteral("qryKTKodTalloz"), nullptr);
    data.setConnection(&TCegesDM::Instance().ADOConnection1);
    // Joining texts with a NULL gives NULL, so each part is coalesced first: the parts '12', NULL,
    // '6' and NULL give '126'. ORDER BY 1 sorts by this joined code.
    data.sql = {QStringLiteral(
        "SELECT DISTINCT coalesce(o.kt1, '') || coalesce(o.kt2, '') || coalesce(o.kt3, '') || "
        "coalesce(o.kt4, '') "
        "AS ktkod, o.kod, o.kt1, o.kt2, o.kt3, o.kt4, o.megnevezes, o.tipus, o.beszamolooldal, o.szervezet "
        "FROM kt_osszetevo o ORDER BY 1")};
    data.open();
    TTallozForm& browser = TallozForm();
    browser.wwDataSource1->setDataSet(&data);
    browser.BrowseKey = QStringLiteral("KTKodTallóz");
    browser.HelpPage = QStringLiteral("lapok_ktkimutatas.htm");
    // Accepting the browser on an empty list leaves the field as it was, as there is no row to
    // read.
    if (browser.Run() == 1 && !data.isEmpty())
        edtKTKod->setText(data.fieldValue(QStringLiteral("ktkod")).toString());
    browser.RestoreBrowseSql();
    // The browser has to let go of the data set before it is destroyed at the end of this method,
    // or it would keep a pointer to a dead object.
    browser.wwDataSource1->setDataSet(nullptr);
}

// Uses the data module's customer data set rather than one of its own.
void TfrmKTKimutatasSzures::PickCustomer() {
    SqlDataSet& data = TCegesDM::Instance().TallozTUgyfel;
    TTallozForm& browser = TallozForm();
    // Closing before opening makes the data set run its query again, so customers changed since
    // the last pick are included.
    data.close();
    data.open();
    browser.wwDataSource1->setDataSet(&data);
    browser.BrowseKey = QStringLiteral("ÜgyfélTTallóz");
    if (browser.Run() == 1 && !data.isEmpty()) {
        edtUgyfel->setText(data.fieldValue(QStringLiteral("NEV")).toString());
        // The code is stored next to the name, and ReadControls() accepts the pick only if the
        // code is above 0.
        m_customer = data.fieldValue(QStringLiteral("KOD")).toInt();
        m_picked = true;
    }
    data.close();
    browser.RestoreBrowseSql();
}

// Runs at every showing, so the controls start from the accepted criteria and not from an
// abandoned edit. The title is set after the general translation, so that its own text is the one
// that stays.
void TfrmKTKimutatasSzures::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    setWindowTitle(GetComponentFormTextOr(QStringLiteral("msgCapKtKimutatasSzures"), this,
                                          QStringLiteral("Környezetvédelmi termékdíj lekérdezés - szűrés")));
    WriteControls();
    dtpDatumTol->setFocus();
}

} // namespace cv
