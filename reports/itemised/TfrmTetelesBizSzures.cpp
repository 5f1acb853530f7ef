// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/itemised/TfrmTetelesBizSzures.h"

#include "common/DataModule.h"
#include "common/ListWindowHelpers.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "reports/common/ReportWindowParts.h"
#include "stock/StockWindowHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// Edits the criteria of the itemised list in a modal dialog and returns how it was closed. Prepare
// fills the lists, showEvent copies Szuro into the controls, and OK copies them back through
// ReadControls, so a cancelled run leaves the criteria as they were. The picked product and
// customer have numbers no control shows; they live in members beside the text boxes. Typing,
// emptying a box and the pick windows change those members, so the order in which texts and
// members are set matters. Prepare must run before the dialog is shown, or a stored department or
// job number finds no entry to select.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

// The length limit is also a range guard for the number bounds: nine digits reach 999999999, which
// fits an int.
QLineEdit* edit(QWidget* parent, const char* name, int length) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(length);
    return e;
}

// A code list with an empty first item (no criterion); the code as the item's data.
void fillCodes(QComboBox* box, const QString& sql) {
    box->clear();
    // Index 0 has to stay the empty item: selectCode goes there for a null code, and ReadControls
    // takes only an index above 0 as a criterion.
    box->addItem(QString());
    // The query must give the code in its first column and the shown text in its second.
    QSqlQuery q = company().exec(sql);
    while (q.next())
        box->addItem(q.value(1).toString(), q.value(0));
}

// Selects the entry whose data is the code. A null or invalid code goes to the empty item; a code
// no longer in the list leaves the present choice alone.
void selectCode(QComboBox* box, const QVariant& code) {
    if (code.isNull() || !code.isValid()) {
        box->setCurrentIndex(0);
        return;
    }
    const int i = box->findData(code.toInt());
    if (i >= 0)
        box->setCurrentIndex(i);
}

} // namespace

TfrmTetelesBizSzures::TfrmTetelesBizSzures(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmTetelesBizSzures"));
    setWindowTitle(QStringLiteral("Bizonylatok tételes lekérdezése - szűrés"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ReportDatePair(this, "gbxKelt", QStringLiteral("Könyvelés kelte"), "dtpKeltDatumTol",
                                     "dtpKeltDatumIg", dtpKeltDatumTol, dtpKeltDatumIg, btnKeltHonap));
    QGroupBox* serials = ReportGroup(this, "gbxSorszam", QStringLiteral("Könyvelés sorszáma"));
    auto* sl = new QHBoxLayout(serials);
    // Both bounds stay text in the filter, so an empty box can mean an open end.
    edtSorszamTol = edit(serials, "edtSorszamTol", 9);
    edtSorszamIg = edit(serials, "edtSorszamIg", 9);
    edtSorszamTol->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    sl->addWidget(edtSorszamTol);
    sl->addWidget(edtSorszamIg);
    layout->addWidget(serials);

    auto* kinds = new QHBoxLayout;
    QGroupBox* types = ReportGroup(this, "gbxTipusok", QStringLiteral("Bizonylat típusok"));
    auto* tl = new QVBoxLayout(types);
    chkBejovoSz = ListCheckBox(types, "chkBejovoSz", QStringLiteral("Bejövő számla"));
    chkSzamla = ListCheckBox(types, "chkSzamla", QStringLiteral("Kimenő számla"));
    chkKeziSzamla = ListCheckBox(types, "chkKeziSzamla", QStringLiteral("Kézi számla"));
    chkAjanlat = ListCheckBox(types, "chkAjanlat", QStringLiteral("Árajánlat"));
    chkVisszaig = ListCheckBox(types, "chkVisszaig", QStringLiteral("Visszaigazolás"));
    for (QCheckBox* c : {chkBejovoSz, chkSzamla, chkKeziSzamla, chkAjanlat, chkVisszaig})
        tl->addWidget(c);
    kinds->addWidget(types);
    QGroupBox* state = ReportGroup(this, "gbxAllapot", QStringLiteral("Állapot"));
    auto* al = new QVBoxLayout(state);
    rbNormal = ReportRadio(state, "msgNormal", QStringLiteral("Normál"));
    rbRontott = ReportRadio(state, "msgRontott", QStringLiteral("Rontott"));
    rbOsszes = ReportRadio(state, "msgOsszes", QStringLiteral("Összes"));
    for (QRadioButton* r : {rbNormal, rbRontott, rbOsszes})
        al->addWidget(r);
    kinds->addWidget(state);
    layout->addLayout(kinds);

    QGroupBox* customer = ReportGroup(this, "gbxUgyfel", QStringLiteral("Ügyfél"));
    auto* cl = new QHBoxLayout(customer);
    // The two customer boxes open the same pick window; the flag only tells which box receives the
    // result, false for the code and true for the name.
    edtVevoKod = StockButtonEdit(customer, "edtVevoKod", [this] { PickCustomer(false); });
    edtVevoKod->setMaxLength(14);
    edtVevo = StockButtonEdit(customer, "edtVevo", [this] { PickCustomer(true); });
    edtVevo->setMaxLength(50);
    cl->addWidget(edtVevoKod, 1);
    cl->addWidget(edtVevo, 3);
    layout->addWidget(customer);

    QGroupBox* product = ReportGroup(this, "gbxTermek", QStringLiteral("Termék"));
    auto* pl = new QGridLayout(product);
    edtTermekKod = StockButtonEdit(product, "edtTermekKod", [this] { PickProduct(false); });
    edtTermekKod->setMaxLength(14);
    edtTermek = StockButtonEdit(product, "edtTermek", [this] { PickProduct(true); });
    edtTermek->setMaxLength(50);
    pl->addWidget(edtTermekKod, 0, 0);
    pl->addWidget(edtTermek, 0, 1, 1, 2);
    lblGyariszam = ListLabel(product, "lblGyariszam", QStringLiteral("&Gyári szám:"));
    edtGyariszam = edit(product, "edtGyariszam", 20);
    lblGyariszam->setBuddy(edtGyariszam);
    // The completer reads from this model, so RefreshSerialNumbers only has to replace its strings
    // to change what is offered.
    m_serials = new QStringListModel(this);
    auto* completer = new QCompleter(m_serials, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    edtGyariszam->setCompleter(completer);
    pl->addWidget(lblGyariszam, 1, 0);
    pl->addWidget(edtGyariszam, 1, 1, 1, 2);
    for (int i = 0; i < 3; ++i) {
        // The object names count from 1 while the array counts from 0: lbxTermekCsop[0] is named
        // "lbxTermekCsop1".
        lbxTermekCsop[i] =
            ReportCheckList(product, ("lbxTermekCsop" + QByteArray::number(i + 1)).constData());
        pl->addWidget(lbxTermekCsop[i], 2, i);
    }
    layout->addWidget(product);

    QGroupBox* note = ReportGroup(this, "gbxMegjegyzes", QStringLiteral("Megjegyzés"));
    edtMegjegyzes = edit(note, "edtMegjegyzes", 30);
    (new QHBoxLayout(note))->addWidget(edtMegjegyzes);
    layout->addWidget(note);
    auto* codes = new QHBoxLayout;
    QGroupBox* department = ReportGroup(this, "gbxReszleg", QStringLiteral("Részlegszám"));
    cbxReszlegszam = new QComboBox(department);
    cbxReszlegszam->setObjectName(QStringLiteral("cbxReszlegszam"));
    (new QHBoxLayout(department))->addWidget(cbxReszlegszam);
    QGroupBox* job = ReportGroup(this, "gbxMunkaszam", QStringLiteral("Munkaszám"));
    cbxMunkaszam = new QComboBox(job);
    cbxMunkaszam->setObjectName(QStringLiteral("cbxMunkaszam"));
    (new QHBoxLayout(job))->addWidget(cbxMunkaszam);
    codes->addWidget(department);
    codes->addWidget(job);
    layout->addLayout(codes);
    layout->addLayout(ReportFilterButtonRow(this, btnOK, btnMegse, btnTeljesLista));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnMegse->setObjectName(QStringLiteral("btnMegse"));
    btnTeljesLista->setObjectName(QStringLiteral("btnTeljesLista"));
    // Built after the button row, because it takes the OK and cancel buttons created there.
    Periods = new ReportPeriodList(this, btnOK, btnMegse);
    connect(btnKeltHonap, &QToolButton::clicked, this,
            [this] { Periods->Open(1, dtpKeltDatumTol, dtpKeltDatumIg, btnKeltHonap, edtSorszamTol); });
    for (QLineEdit* bound : {edtSorszamTol, edtSorszamIg})
        connect(bound, &QLineEdit::editingFinished, this, [bound] { ClearIfNotInteger(bound); });
    for (QLineEdit* e : {edtVevoKod, edtVevo, edtTermekKod, edtTermek})
        e->installEventFilter(this);
    // Emptying a customer box drops the pick.
    for (QLineEdit* e : {edtVevo, edtVevoKod})
        connect(e, &QLineEdit::textChanged, this, [this](const QString& t) {
            // This also covers emptying without a key press, such as cutting with the mouse, which
            // eventFilter does not see. It fires for setText too, so code that fills these boxes
            // has to set the pick after the text.
            if (t.isEmpty()) {
                m_customerPicked = false;
                m_customer = 0;
            }
        });
    // textEdited reports only the user's typing, so filling the box in WriteControls runs no
    // query.
    connect(edtGyariszam, &QLineEdit::textEdited, this, [this] { RefreshSerialNumbers(); });
    // The dialog closes with 1 only when the controls could be read; otherwise it stays open for
    // correction.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (ReadControls())
            done(1);
    });
}

// Spaces around the number are accepted and left in the box; ReadControls trims them. "12a" is
// cleared, and so is a number too large for an int. An empty box fails the conversion as well, but
// clearing it changes nothing.
void TfrmTetelesBizSzures::ClearIfNotInteger(QLineEdit* edit) {
    bool ok = false;
    edit->text().trimmed().toInt(&ok);
    if (!ok)
        edit->clear();
}

// Reloads everything the dialog offers from the company's data. The group items go into Szuro
// itself, which later carries their ticks, so this has to come before WriteControls.
void TfrmTetelesBizSzures::Prepare() {
    QListWidget* boxes[3] = {lbxTermekCsop[0], lbxTermekCsop[1], lbxTermekCsop[2]};
    LoadReportGroups(company(), QStringLiteral("arucsop"), Szuro.TermekCsoportok, boxes);
    for (int i = 0; i < 3; ++i)
        lbxTermekCsop[i]->setToolTip(ReportGroupCaption(QStringLiteral("Aru"), i + 1));
    // The code is selected first and the name second, as fillCodes expects.
    fillCodes(cbxReszlegszam, QStringLiteral("SELECT reszkod, %1 FROM reszleg ORDER BY reszkod ASC")
                                  .arg(ReportNameColumn(QStringLiteral("resznev"))));
    fillCodes(cbxMunkaszam, QStringLiteral("SELECT munkod, %1 FROM munkaszam ORDER BY munkod")
                                .arg(ReportNameColumn(QStringLiteral("munmegnev"))));
}

// Copies the criteria into the controls and the pick members; it is the counterpart of
// ReadControls, and a new criterion needs a line in both.
void TfrmTetelesBizSzures::WriteControls() {
    const TTetelesBizSzuro& f = Szuro;
    WriteGroupCheckStates(f.TermekCsoportok, lbxTermekCsop[0], lbxTermekCsop[1], lbxTermekCsop[2]);
    SetListDate(dtpKeltDatumTol, f.DatumTol);
    SetListDate(dtpKeltDatumIg, f.DatumIg);
    edtTermekKod->setText(f.TermekKod);
    edtTermek->setText(f.TermekNev);
    edtMegjegyzes->setText(f.Megjegyzes);
    edtVevo->setText(f.UgyfelNev);
    edtVevoKod->setText(f.UgyfelKod);
    edtSorszamTol->setText(f.SorszamTol);
    edtSorszamIg->setText(f.SorszamIg);
    chkBejovoSz->setChecked(f.BejovoSzamla);
    chkSzamla->setChecked(f.Szamla);
    chkKeziSzamla->setChecked(f.KeziSzamla);
    chkAjanlat->setChecked(f.Ajanlat);
    chkVisszaig->setChecked(f.Visszaig);
    (f.Allapot == 0 ? rbNormal : f.Allapot == 1 ? rbRontott : rbOsszes)->setChecked(true);
    edtGyariszam->setText(f.Gyariszam);
    selectCode(cbxReszlegszam, f.Reszleg);
    selectCode(cbxMunkaszam, f.Munkaszam);
    // The members are restored after the texts on purpose: setting a customer box to empty fires
    // textChanged, which would wipe a pick restored earlier. A customer picked by name, for
    // instance, can have an empty code box.
    m_product = f.TermekSzam;
    m_byCode = f.TermekKodSzerint;
    m_customer = f.UgyfelSzam;
    m_customerPicked = f.UgyfelValasztott;
}

// Copies the controls into Szuro and returns true. Dates in the wrong order return false before
// anything is written, so the earlier criteria stay whole.
bool TfrmTetelesBizSzures::ReadControls() {
    if (!ReportDatesInOrder(dtpKeltDatumTol, dtpKeltDatumIg))
        return false;
    // Checked again here, so that whatever way OK was reached, the bounds stored below are whole
    // numbers or empty.
    ClearIfNotInteger(edtSorszamTol);
    ClearIfNotInteger(edtSorszamIg);
    TTetelesBizSzuro& f = Szuro;
    ReadGroupCheckStates(f.TermekCsoportok, lbxTermekCsop[0], lbxTermekCsop[1], lbxTermekCsop[2]);
    f.DatumTol = ListDateOf(dtpKeltDatumTol);
    f.DatumIg = ListDateOf(dtpKeltDatumIg);
    f.TermekKod = edtTermekKod->text().trimmed();
    f.TermekNev = edtTermek->text().trimmed();
    // The note is taken as typed, without the trimming the other texts get.
    f.Megjegyzes = edtMegjegyzes->text();
    f.UgyfelNev = edtVevo->text().trimmed();
    f.UgyfelKod = edtVevoKod->text().trimmed();
    f.SorszamTol = edtSorszamTol->text().trimmed();
    f.SorszamIg = edtSorszamIg->text().trimmed();
    f.BejovoSzamla = chkBejovoSz->isChecked();
    f.Szamla = chkSzamla->isChecked();
    f.KeziSzamla = chkKeziSzamla->isChecked();
    f.Ajanlat = chkAjanlat->isChecked();
    f.Visszaig = chkVisszaig->isChecked();
    // No type ticked restricts nothing.
    if (!f.BejovoSzamla && !f.Szamla && !f.KeziSzamla && !f.Ajanlat && !f.Visszaig)
        f.BejovoSzamla = f.Szamla = f.KeziSzamla = f.Ajanlat = f.Visszaig = true;
    f.Allapot = rbNormal->isChecked() ? 0 : rbRontott->isChecked() ? 1 : 2;
    // A hidden serial number box gives no criterion, so a text left in it cannot narrow the list
    // unseen.
    f.Gyariszam = edtGyariszam->isHidden() ? QString() : edtGyariszam->text().trimmed();
    // The empty first item, like no selection at all, becomes a null value, which means any
    // department.
    f.Reszleg = cbxReszlegszam->currentIndex() > 0 ? cbxReszlegszam->currentData() : QVariant();
    f.Munkaszam = cbxMunkaszam->currentIndex() > 0 ? cbxMunkaszam->currentData() : QVariant();
    f.TermekSzam = m_product;
    f.TermekKodSzerint = m_byCode;
    // Typing drops only the picked flag and leaves the old number in m_customer. After picking
    // customer 42 and typing a letter, the flag is false, so 0 is stored here and not 42.
    f.UgyfelSzam = m_customerPicked ? m_customer : 0;
    f.UgyfelValasztott = m_customerPicked && m_customer > 0;
    return true;
}

// Passes on 1 (OK) and 5 (full list) and turns every other result into 2, the cancel. Escape, for
// example, ends a dialog with 0, so callers see 2.
int TfrmTetelesBizSzures::Run() {
    const int result = modalRunner().runModal(*this);
    return result == 1 || result == 5 ? result : 2;
}

// Offers the serial numbers that begin with the typed text. With m_product at 0 no product is
// given, so the search is not tied to one; the query's default limit keeps the offer to 50.
void TfrmTetelesBizSzures::RefreshSerialNumbers() {
    m_serials->setStringList(ItemisedListQuery::SerialNumbers(company(), edtGyariszam->text(), m_product));
}

void TfrmTetelesBizSzures::PickProduct(bool byName) {
    ReportPick picked;
    if (PickReportProduct(byName, QStringLiteral("lapok_bizonylatokteteleslek.htm"), picked)) {
        // setText sends no key press, so eventFilter does not clear the other box or the number
        // while both boxes are filled.
        edtTermekKod->setText(picked.code);
        edtTermek->setText(picked.name);
        m_product = picked.kod;
        // Follows the change of m_product, which the lookup reads.
        RefreshSerialNumbers();
    }
    // Picked or not, the product is then given by its code.
    m_byCode = true;
}

void TfrmTetelesBizSzures::PickCustomer(bool byName) {
    ReportPick picked;
    if (!PickReportCustomer(picked))
        return;
    (byName ? edtVevo : edtVevoKod)->setText(byName ? picked.name : picked.code);
    // Set after the text, because an empty name or code would fire textChanged and reset both
    // members.
    m_customer = picked.kod;
    m_customerPicked = true;
}

// Sees the keys of the four customer and product boxes before the boxes do, and drops a pick the
// typing makes out of date. The key is then passed on, so it still edits the text.
bool TfrmTetelesBizSzures::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enterOrTab =
            key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab;
        // Enter and Tab carry a text but only leave or confirm the box, so they keep the pick;
        // arrow keys have no text and keep it too.
        if ((watched == edtVevo || watched == edtVevoKod) && !enterOrTab && !key->text().isEmpty())
            m_customerPicked = false;
        // Deleting keys are named one by one, since they need not carry a text. The left arrow
        // matches none of these, so moving the cursor leaves the product as it is.
        const bool changes = !key->text().isEmpty() || key->key() == Qt::Key_Backspace ||
                             key->key() == Qt::Key_Delete || key->key() == Qt::Key_Clear;
        if ((watched == edtTermek || watched == edtTermekKod) && changes && !enterOrTab &&
            key->modifiers() != Qt::AltModifier) {
            // Typing into one product box makes it the criterion: the other box and the pick go.
            (watched == edtTermek ? edtTermekKod : edtTermek)->clear();
            // Tells the filter whether the typed text is a code or a name.
            m_byCode = watched == edtTermekKod;
            // Cleared before the refresh below, so the serial numbers are no longer tied to the
            // dropped product.
            m_product = 0;
            RefreshSerialNumbers();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Runs at each showing, so the texts follow the present language and the controls start from
// Szuro, not from what a cancelled run left in them.
void TfrmTetelesBizSzures::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    Periods->Retranslate();
    setWindowTitle(GetComponentFormTextOr(QStringLiteral("msgCaption"), this,
                                          QStringLiteral("Bizonylatok tételes lekérdezése - szűrés")));
    // The serial number box appears only when the company setting is on; a missing setting counts
    // as "0", off.
    const bool serials =
        FlagTextToBool(ReadCompanySetting(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0")));
    lblGyariszam->setVisible(serials);
    edtGyariszam->setVisible(serials);
    WriteControls();
    dtpKeltDatumTol->setFocus();
}

} // namespace cv
