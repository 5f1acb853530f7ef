// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/editor/TUgyfelTovabbiCimSzerkForm.h"

#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/CustomerWidgets.h"
#include "customers/list/CustomerRoutines.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace cv {

// Edits one address row through plain widgets that are not bound to the data. FormShow runs at
// each showing and copies the current row of AddressList into the fields; OKBtnClick copies them
// back, posts the row and raises the caller's AddressesChanged flag. Between the two, leaving the
// postal code or the city looks up the other one when it is still empty. Cancelling leaves the row
// as it is, insert or edit state included, so ending that state is up to the caller.
TUgyfelTovabbiCimSzerkForm::TUgyfelTovabbiCimSzerkForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("UgyfelTovabbiCimSzerkForm"));
    setWindowTitle(QStringLiteral("Új cím felvitele / Cím módosítása"));
    DeclareTextKind(this, TextKind::Caption);
    auto* form = new QFormLayout;
    CimkodCombo = NewCombo(QStringLiteral("CimkodCombo"), this);
    CimkodCombo->installEventFilter(this);
    CimkodCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    AddFormRow(form, this, "lblCimkod", "Cím típusa:", CimkodCombo, "Válassza ki a cím típusát!");
    Nev1Edit = NewEdit(QStringLiteral("Nev1Edit"), 50, this);
    AddFormRow(form, this, "lblNev1", "Név1:", Nev1Edit, "Írja be az új címhez tartozó név első sorát!");
    Nev2Edit = NewEdit(QStringLiteral("Nev2Edit"), 50, this);
    AddFormRow(form, this, "lblNev2", "Név2:", Nev2Edit, "Írja be az új címhez tartozó név második sorát!");
    IrszamEdit = NewEdit(QStringLiteral("IrszamEdit"), 16, this);
    AddFormRow(form, this, "lblIrszam", "Irányítószám:", IrszamEdit,
               "Írja be az új címhez tartozó irányítószámot!");
    VarosEdit = NewEdit(QStringLiteral("VarosEdit"), 30, this);
    AddFormRow(form, this, "lblVaros", "Város:", VarosEdit, "Írja be az új címhez tartozó város nevét!");
    UtcaEdit = NewEdit(QStringLiteral("UtcaEdit"), 45, this);
    AddFormRow(form, this, "lblUtca", "Utca:", UtcaEdit, "Írja be az új címhez tartozó címet!");
    OrszagEdit = NewEdit(QStringLiteral("OrszagEdit"), 30, this);
    AddFormRow(form, this, "lblOrszag", "Ország:", OrszagEdit, "Írja be az új címhez tartozó ország nevét!");
    UgyintezoEdit = NewEdit(QStringLiteral("UgyintezoEdit"), 45, this);
    AddFormRow(form, this, "lblUgyintezo", "Ügyintéző:", UgyintezoEdit,
               "Írja be az új címhez tartozó ügyintéző nevét!");
    QDialogButtonBox* buttons = NewOkCancelBox(this, OKBtn, CancelBtn, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(440);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // The page is read when F1 is pressed, not when the shortcut is made, because FormShow sets
    // the property later and can change it at each showing.
    connect(help, &QShortcut::activated, this, [this] { ShowHelpPage(property("helpPage").toString()); });
    // editingFinished comes on Enter as well as on leaving the field, so a handler can run twice
    // for one text; the remembered texts keep the second run from looking it up again.
    connect(IrszamEdit, &QLineEdit::editingFinished, this, [this] { IrszamEditExit(); });
    connect(VarosEdit, &QLineEdit::editingFinished, this, [this] { VarosEditExit(); });
}

int TUgyfelTovabbiCimSzerkForm::Run() {
    return modalRunner().runModal(*this);
}

void TUgyfelTovabbiCimSzerkForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

bool TUgyfelTovabbiCimSzerkForm::eventFilter(QObject* watched, QEvent* event) {
    // Backspace clears the kind.
    if (watched == CimkodCombo && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
        // With nothing selected OKBtnClick stores 0 as CIMKOD, and FormShow turns a stored 0 into
        // the first kind when the row is opened again.
        CimkodCombo->setCurrentIndex(-1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TUgyfelTovabbiCimSzerkForm::FormShow() {
    TranslateComponent(this);
    // Cleared rather than set to the loaded texts, so a loaded row that has a postal code but no
    // city gets its city when the postal code is first left.
    m_lastPostalCode.clear();
    m_lastCity.clear();
    // FormShow can run again on the same dialog; without this the kinds would be added a second
    // time.
    CimkodCombo->clear();
    QSqlQuery kinds = TCegesDM::Instance().ADOConnection1.exec(
        QStringLiteral("SELECT kod, %1 FROM ucimkod ORDER BY kod")
            .arg(CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"))));
    while (kinds.next())
        CimkodCombo->addItem(kinds.value(1).toString().trimmed(), kinds.value(0).toInt());
    if (!AddressList)
        return;
    DataSet& a = *AddressList;
    // A row without a kind is offered the lowest code, as the query sorts by kod: with kinds 1, 2
    // and 3, a CIMKOD of 0 shows kind 1.
    int kind = a.fieldByName(QStringLiteral("CIMKOD")).asInteger();
    if (kind == 0 && CimkodCombo->count() > 0)
        kind = CimkodCombo->itemData(0).toInt();
    // A code that the table does not have gives -1 here, which leaves the combo without a
    // selection.
    CimkodCombo->setCurrentIndex(CimkodCombo->findData(kind));
    auto text = [&](const char* f) { return a.fieldByName(QString::fromLatin1(f)).asString(); };
    Nev1Edit->setText(text("NEV1"));
    Nev2Edit->setText(text("NEV2"));
    IrszamEdit->setText(text("IRSZAM"));
    VarosEdit->setText(text("VAROS"));
    UtcaEdit->setText(text("UTCA"));
    OrszagEdit->setText(text("ORSZAG"));
    UgyintezoEdit->setText(text("UGYINTEZO"));
    // A delivery address, and an address a delivery note uses, keep their kind.
    CimkodCombo->setEnabled(!AddressInUse && kind != 2);
    CimkodCombo->setFocus();
    setProperty("helpPage", ExistingCustomer ? QStringLiteral("lapok_ugyfelekmodositasa.htm")
                                             : QStringLiteral("lapok_ugyfelekrogzitese.htm"));
}

void TUgyfelTovabbiCimSzerkForm::OKBtnClick() {
    // Taking the focus away ends the editing of the current field, so its postal code or city
    // lookup runs before the texts are read below.
    OKBtn->setFocus();
    // Checked before the first setValue, so a refused OK leaves the row untouched.
    if (Nev1Edit->text().isEmpty()) {
        ShowWarning(Msg::MSG_HIANYZO_MEZO.arg(Msg::rsNev.text()));
        Nev1Edit->setFocus();
        return;
    }
    if (AddressList) {
        DataSet& a = *AddressList;
        a.fieldByName(QStringLiteral("CIMKOD"))
            .setValue(CimkodCombo->currentIndex() >= 0 ? CimkodCombo->currentData() : QVariant(0));
        a.fieldByName(QStringLiteral("NEV1")).setValue(Nev1Edit->text());
        a.fieldByName(QStringLiteral("NEV2")).setValue(Nev2Edit->text());
        a.fieldByName(QStringLiteral("IRSZAM")).setValue(IrszamEdit->text());
        a.fieldByName(QStringLiteral("VAROS")).setValue(VarosEdit->text());
        a.fieldByName(QStringLiteral("UTCA")).setValue(UtcaEdit->text());
        a.fieldByName(QStringLiteral("ORSZAG")).setValue(OrszagEdit->text());
        a.fieldByName(QStringLiteral("UGYINTEZO")).setValue(UgyintezoEdit->text());
        // When the post is refused the dialog stays open with the typed texts, and the caller's
        // flag is not raised.
        if (!a.post())
            return;
    }
    // The flag is only ever raised here, so a change reported by an earlier dialog is not lost.
    if (AddressesChanged)
        *AddressesChanged = true;
    accept();
}

// Fills the city only into an empty field, so a typed city is not overwritten. The code is
// remembered even when no lookup ran: clearing the city later and leaving the same code again does
// not bring the city back. setText does not emit editingFinished, so the filled city starts no
// lookup in return.
void TUgyfelTovabbiCimSzerkForm::IrszamEditExit() {
    const QString code = IrszamEdit->text();
    if (code != m_lastPostalCode && !code.isEmpty() && VarosEdit->text().isEmpty())
        VarosEdit->setText(CityFromPostalCode(TCegesDM::Instance().ADOConnection1, code));
    m_lastPostalCode = code;
}

// The counterpart of IrszamEditExit. An empty city that was never filled equals the cleared
// m_lastCity, so passing through the field looks nothing up.
void TUgyfelTovabbiCimSzerkForm::VarosEditExit() {
    const QString city = VarosEdit->text();
    if (city != m_lastCity && IrszamEdit->text().isEmpty())
        IrszamEdit->setText(PostalCodeFromCity(TCegesDM::Instance().ADOConnection1, city));
    m_lastCity = city;
}

} // namespace cv
