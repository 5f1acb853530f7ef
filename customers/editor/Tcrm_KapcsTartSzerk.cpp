// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/editor/Tcrm_KapcsTartSzerk.h"

#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/CustomerWidgets.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

// Loads the current row of the sheet's contact list into plain widgets at each showing, and on OK
// writes them back, posts the row and settles with the sheet which contact is the default. The
// address is held as a code in m_addressCode; the address field merely displays it and is filled
// by takeAddress from the address list's current row. A refused OK clears m_mayClose, which done()
// checks before it lets the dialog close. Closing without a confirmed OK also cancels a row that
// is still being edited.
Tcrm_KapcsTartSzerk::Tcrm_KapcsTartSzerk(IContactSheet& sheet, QWidget* parent)
    : QDialog(parent)
    , m_sheet(sheet) {
    setObjectName(QStringLiteral("crm_KapcsTartSzerk"));
    setWindowTitle(QStringLiteral("Ügyintéző szerkesztése"));
    DeclareTextKind(this, TextKind::Caption);
    auto* form = new QFormLayout;
    edNev = NewEdit(QStringLiteral("edNev"), 50, this);
    AddFormRow(form, this, "lblNev", "Név:", edNev, "Adja meg az ügyintéző nevét!");
    edTelefon = NewEdit(QStringLiteral("edTelefon"), 50, this);
    AddFormRow(form, this, "lblTelefon", "Telefon:", edTelefon, "Adja meg az ügyintéző telefonszámát!");
    edFax = NewEdit(QStringLiteral("edFax"), 50, this);
    AddFormRow(form, this, "lblFax", "Fax:", edFax, "Adja meg az ügyintéző fax számát!");
    edMobil = NewEdit(QStringLiteral("edMobil"), 50, this);
    AddFormRow(form, this, "lblMobil", "Mobiltelefon:", edMobil,
               "Adja meg az ügyintéző mobil telefonszámát!");
    edEmail = NewEdit(QStringLiteral("edEmail"), 50, this);
    AddFormRow(form, this, "lblEmail", "Email:", edEmail, "Adja meg az ügyintéző e-mail címét!");
    auto* address = new QWidget(this);
    auto* addressRow = new QHBoxLayout(address);
    addressRow->setContentsMargins(0, 0, 0, 0);
    edCim = NewEdit(QStringLiteral("edCim"), 0, address);
    // Typing is barred because only m_addressCode is saved; typed text would be lost.
    edCim->setReadOnly(true);
    // A read-only field still receives key presses, so the filter can offer Backspace to remove
    // the address and Alt+Down to browse.
    edCim->installEventFilter(this);
    btnCimTalloz = NewButton(QStringLiteral("btnCimTalloz"), QStringLiteral("..."), address);
    btnUjCim = NewButton(QStringLiteral("btnUjCim"), QStringLiteral("+"), address);
    DeclareTextKind(btnCimTalloz, TextKind::None);
    DeclareTextKind(btnUjCim, TextKind::None);
    addressRow->addWidget(edCim, 1);
    addressRow->addWidget(btnCimTalloz);
    addressRow->addWidget(btnUjCim);
    form->addRow(NewCaptionLabel(QStringLiteral("lblCim"), QStringLiteral("Cím:"), this), address);
    cbTipus = NewCombo(QStringLiteral("cbTipus"), this);
    cbTipus->installEventFilter(this);
    AddFormRow(form, this, "lblTipus", "Ügyintéző típusa:", cbTipus, "Válassza ki az ügyintéző típusát!");
    dtSzuletesnap = NewDateEdit(QStringLiteral("dtSzuletesnap"), this, QDate(1900, 1, 1), QDate(2079, 1, 1));
    AddFormRow(form, this, "lblSzuletesnap", "Születésnap:", dtSzuletesnap,
               "Adja meg az ügyintéző születésnapját!");
    cbAlapertelmezett =
        NewCheckBox(QStringLiteral("cbAlapertelmezett"), QStringLiteral("Alapértelmezett"), this);
    SetHint(cbAlapertelmezett, QStringLiteral("Határozza meg, hogy alapértelmezett legyen-e az ügyintéző!"));
    form->addRow(cbAlapertelmezett);
    QDialogButtonBox* buttons = NewOkCancelBox(this, OKBtn, CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(btnCimTalloz, &QPushButton::clicked, this, [this] { CimTallozClick(); });
    connect(btnUjCim, &QPushButton::clicked, this, [this] { UjCimClick(); });
    // Passes each change of the tick on to the sheet at once, before OK; FormShow therefore blocks
    // the signal while it loads the row.
    connect(cbAlapertelmezett, &QCheckBox::toggled, this,
            [this](bool on) { m_sheet.SetDefaultContactChanged(on); });
}

int Tcrm_KapcsTartSzerk::Run() {
    return modalRunner().runModal(*this);
}

void Tcrm_KapcsTartSzerk::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

bool Tcrm_KapcsTartSzerk::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == edCim && key->key() == Qt::Key_Backspace) {
            // The code must go together with the text, or OK would still store the address that is
            // no longer displayed.
            m_addressCode = 0;
            edCim->clear();
            return true;
        }
        if (watched == edCim && key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier) {
            CimTallozClick();
            return true;
        }
        if (watched == cbTipus && key->key() == Qt::Key_Backspace) {
            // An empty selection is saved as STATUSZKOD 0 with an empty TIPUS.
            cbTipus->setCurrentIndex(-1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tcrm_KapcsTartSzerk::FormShow() {
    TranslateComponent(this);
    // The dialog can be shown again, and the kinds would otherwise pile up.
    cbTipus->clear();
    QSqlQuery kinds = TCegesDM::Instance().ADOConnection1.exec(
        QStringLiteral("SELECT kod, megnevezes FROM crm_ugyfelstruktura_statusz ORDER BY kod"));
    while (kinds.next())
        cbTipus->addItem(kinds.value(1).toString(), kinds.value(0).toInt());
    DataSet& c = m_sheet.ContactList();
    auto text = [&](const char* f) { return c.fieldByName(QString::fromLatin1(f)).asString(); };
    edNev->setText(text("NEV"));
    edTelefon->setText(text("TELEFON"));
    edFax->setText(text("FAX"));
    edMobil->setText(text("MOBILTELEFON"));
    edEmail->setText(text("EMAIL"));
    // A status code that is not among the kinds gives -1, so the combo shows no selection.
    cbTipus->setCurrentIndex(cbTipus->findData(c.fieldByName(QStringLiteral("STATUSZKOD")).asInteger()));
    SetDate(dtSzuletesnap, c.fieldByName(QStringLiteral("SZULETESNAP")).asDate());
    {
        // Without the blocker, loading a contact whose flag differs from the box's present state
        // would be reported to the sheet as a change by the user.
        const QSignalBlocker block(cbAlapertelmezett);
        cbAlapertelmezett->setChecked(c.fieldByName(QStringLiteral("ALAPERTELMEZETT")).asBoolean());
    }
    m_addressCode = c.fieldByName(QStringLiteral("CIMKOD")).asInteger();
    edCim->clear();
    DataSet& a = m_sheet.AddressList();
    // locate moves the address list to the row that takeAddress then reads. When the code is not
    // found the field stays empty but m_addressCode keeps its value, so OK writes the same code
    // back.
    if (m_addressCode > 0 && a.locate(QStringLiteral("Memoid"), {m_addressCode}))
        takeAddress();
    edNev->setFocus();
    m_mayClose = true;
}

// Takes whatever row is current in the address list, so callers must position the list first:
// FormShow by locate, the other two through the browser or the new address. Postal code 1011, city
// Budapest and street Fő utca 1 show as "1011, Budapest, Fő utca 1".
void Tcrm_KapcsTartSzerk::takeAddress() {
    DataSet& a = m_sheet.AddressList();
    m_addressCode = a.fieldByName(QStringLiteral("Memoid")).asInteger();
    edCim->setText(QStringLiteral("%1, %2, %3")
                       .arg(a.fieldByName(QStringLiteral("IRSZAM")).asString(),
                            a.fieldByName(QStringLiteral("VAROS")).asString(),
                            a.fieldByName(QStringLiteral("UTCA")).asString()));
}

void Tcrm_KapcsTartSzerk::CimTallozClick() {
    TTallozForm& browser = TallozForm();
    // The browser works directly on the sheet's address list, so the row chosen there is the
    // list's current row afterwards.
    browser.wwDataSource1->setDataSet(&m_sheet.AddressList());
    browser.BrowseKey = QStringLiteral("CímkódTallóz");
    // An empty list has no row to take, even when the browser was confirmed.
    if (browser.Run() == 1 && !m_sheet.AddressList().isEmpty())
        takeAddress();
}

void Tcrm_KapcsTartSzerk::UjCimClick() {
    // When no address was recorded, the contact keeps the one it had.
    if (m_sheet.NewFurtherAddress())
        takeAddress();
}

void Tcrm_KapcsTartSzerk::OKBtnClick() {
    // Tested before the row is written, so a missing name changes nothing in it.
    if (edNev->text().isEmpty()) {
        ShowWarning(Msg::msgHianyzoNev);
        edNev->setFocus();
        m_mayClose = false;
        return;
    }
    DataSet& c = m_sheet.ContactList();
    c.fieldByName(QStringLiteral("NEV")).setValue(edNev->text());
    c.fieldByName(QStringLiteral("TELEFON")).setValue(edTelefon->text());
    c.fieldByName(QStringLiteral("FAX")).setValue(edFax->text());
    c.fieldByName(QStringLiteral("MOBILTELEFON")).setValue(edMobil->text());
    c.fieldByName(QStringLiteral("EMAIL")).setValue(edEmail->text());
    c.fieldByName(QStringLiteral("CIMKOD")).setValue(m_addressCode);
    c.fieldByName(QStringLiteral("STATUSZKOD"))
        .setValue(cbTipus->currentIndex() >= 0 ? cbTipus->currentData() : QVariant(0));
    // TIPUS repeats the text of the chosen kind beside its code, so the two have to be written
    // together.
    c.fieldByName(QStringLiteral("TIPUS")).setValue(cbTipus->currentText());
    c.fieldByName(QStringLiteral("SZULETESNAP")).setValue(DateOf(dtSzuletesnap));
    c.fieldByName(QStringLiteral("ALAPERTELMEZETT")).setValue(cbAlapertelmezett->isChecked());
    // A refused post ends here, before the sheet's default contact code and name are touched.
    if (!c.post()) {
        m_mayClose = false;
        return;
    }
    const int code = c.fieldByName(QStringLiteral("KOD")).asInteger();
    // Only a ticked contact that is not the default yet needs a decision. With default 7, saving
    // contact 7 asks nothing and saving a ticked contact 9 asks; with default 0, contact 9 becomes
    // the default without a question.
    if (cbAlapertelmezett->isChecked() && code != m_sheet.DefaultContactCode()) {
        if (m_sheet.DefaultContactCode() <= 0) {
            m_sheet.SetDefaultContactCode(code);
            m_sheet.SetCustomerContactName(edNev->text());
        } else {
            const int answer =
                AskQuestionButtons(Msg::msgMegvaltoztatjaAzAlapertUgyintezot, Msg::MSG_KERDES.text(),
                                   MsgButton::Yes | MsgButton::No | MsgButton::Cancel);
            if (answer == mrYes) {
                // The former default's own row is not changed here; the sheet is told of the
                // change by the flag.
                m_sheet.SetDefaultContactCode(code);
                m_sheet.SetCustomerContactName(edNev->text());
                m_sheet.SetDefaultContactChanged(true);
            } else if (answer == mrNo) {
                m_sheet.SetDefaultContactChanged(false);
                // The row was posted with the tick set, so it is reopened to take just the tick
                // back; the other data of the contact stay saved.
                c.edit();
                c.fieldByName(QStringLiteral("ALAPERTELMEZETT")).setValue(false);
                c.post();
            } else {
                // Any other answer returns to the dialog. The post has ended the edit state, so
                // the row is reopened for the next OK to write to.
                c.edit();
                m_mayClose = false;
                return;
            }
        }
    }
    m_mayClose = true;
    // Calls the base class directly: the row is posted, so there is nothing left for this class's
    // done() to hold back or cancel.
    QDialog::done(QDialog::Accepted);
}

void Tcrm_KapcsTartSzerk::CancelBtnClick() {
    // Set before reject, which ends in done(); after a refused OK the flag is still false and
    // Cancel would be ignored.
    m_mayClose = true;
    reject();
}

void Tcrm_KapcsTartSzerk::done(int result) {
    // Holds back one close request after a refused OK and then sets the flag again, so the next
    // request goes through.
    if (!m_mayClose) {
        m_mayClose = true;
        return;
    }
    // Covers Escape and the window's close button as well as Cancel, since QDialog sends them all
    // through reject.
    if (result != QDialog::Accepted && m_sheet.ContactList().isEditing())
        m_sheet.ContactList().cancel();
    QDialog::done(result);
}

} // namespace cv
