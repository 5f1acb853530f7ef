// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/sheet/TfrmUgyfelKapcs.h"

#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/MultilingualFields.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "crm/shared/TCRM_CEGESDM.h"
#include "customers/CustomerWidgets.h"
#include "platform/MessageService.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

TfrmUgyfelKapcs::TfrmUgyfelKapcs(QWidget* parent)
    : QDialog(parent)
    , m_texts(this, {{"msgLetezoUgyfelkapcsolat", "Az ügyfélkapcsolat már létezik!"},
                     {"msgHibaBetoltesKozben",
                      "Hiba történt az adatok betöltése közben. Az adatforrás nem található!"},
                     {"msgHianyzoKapcsolat", "A kapcsolat kitöltése kötelező!"},
                     {"msgHianyzoTipus", "A kapcsolt típus kitöltése kötelező!"}}) {
    setObjectName(QStringLiteral("frmUgyfelKapcs"));
    setWindowTitle(QStringLiteral("Ügyfél kapcsolat"));
    DeclareTextKind(this, TextKind::Caption);
    memKapcs.setParent(this);
    for (const char* f : {"UGYFELKOD", "KAPCSUGYFELKOD", "KAPCSTIPUSKOD"})
        memKapcs.addField(QString::fromLatin1(f), FieldType::Integer);
    memKapcs.addField(QStringLiteral("KAPCSUGYFEL"), FieldType::String, 45);
    memKapcs.addField(QStringLiteral("KAPCSTIPUS"), FieldType::String, 50);
    memKapcs.addField(QStringLiteral("MEGJEGYZES"), FieldType::String, 50);

    auto* customer = new QWidget(this);
    auto* customerRow = new QHBoxLayout(customer);
    customerRow->setContentsMargins(0, 0, 0, 0);
    edtKapcsUgyfel = NewEdit(QStringLiteral("edtKapcsUgyfel"), 50, customer);
    SetHint(edtKapcsUgyfel, QStringLiteral("Írja be a vevő nevének kezdetét, vagy válassza ki a listából"));
    edtKapcsUgyfel->installEventFilter(this);
    btnKapcsUgyfel = new QToolButton(customer);
    btnKapcsUgyfel->setObjectName(QStringLiteral("btnKapcsUgyfel"));
    btnKapcsUgyfel->setText(QStringLiteral("..."));
    customerRow->addWidget(edtKapcsUgyfel, 1);
    customerRow->addWidget(btnKapcsUgyfel);
    cbxKapcsTipus = NewCombo(QStringLiteral("cbxKapcsTipus"), this);
    cbxKapcsTipus->installEventFilter(this);
    edtMegjegyzes = NewEdit(QStringLiteral("edtMegjegyzes"), 50, this);
    auto* form = new QFormLayout;
    lblKapcsolat =
        NewFieldLabel(QStringLiteral("lblKapcsolat"), QStringLiteral("&Kapcsolat:"), edtKapcsUgyfel);
    lblKapcsTipus =
        NewFieldLabel(QStringLiteral("lblKapcsTipus"), QStringLiteral("Kapcsolat &típusa:"), cbxKapcsTipus);
    lblMegjegyzes =
        NewFieldLabel(QStringLiteral("lblMegjegyzes"), QStringLiteral("&Megjegyzés:"), edtMegjegyzes);
    form->addRow(lblKapcsolat, customer);
    form->addRow(lblKapcsTipus, cbxKapcsTipus);
    form->addRow(lblMegjegyzes, edtMegjegyzes);
    btnOk = NewButton(QStringLiteral("btnOk"), QStringLiteral("OK"), this);
    btnOk->setDefault(true);
    btnCancel = NewButton(QStringLiteral("btnCancel"), QStringLiteral("Mégse"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ButtonRow({}, {btnOk, btnCancel}));
    setMinimumWidth(420);
    connect(btnKapcsUgyfel, &QToolButton::clicked, this, [this] { edtKapcsUgyfelButtonClick(); });
    // Typing does not choose a customer: it empties the box.
    connect(edtKapcsUgyfel, &QLineEdit::textEdited, this, [this] {
        if (m_programChange)
            return;
        showCustomer(QString());
        if (!memKapcs.isEditing())
            memKapcs.edit();
        memKapcs.fieldByName(QStringLiteral("KAPCSUGYFEL")).clear();
        memKapcs.fieldByName(QStringLiteral("KAPCSUGYFELKOD")).clear();
    });
    connect(cbxKapcsTipus, &QComboBox::currentIndexChanged, this, [this] { cbxKapcsTipusChange(); });
    connect(edtMegjegyzes, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!memKapcs.isEditing())
            memKapcs.edit();
        memKapcs.fieldByName(QStringLiteral("MEGJEGYZES")).setValue(text);
    });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

void TfrmUgyfelKapcs::SetDataSource(DataSource* source) {
    m_source = source;
}

DataSet* TfrmUgyfelKapcs::list() const {
    return m_source ? m_source->dataSet() : nullptr;
}

int TfrmUgyfelKapcs::Run() {
    return modalRunner().runModal(*this);
}

void TfrmUgyfelKapcs::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

bool TfrmUgyfelKapcs::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == edtKapcsUgyfel && key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier) {
            edtKapcsUgyfelButtonClick();
            return true;
        }
        if (watched == cbxKapcsTipus && key->key() == Qt::Key_Backspace) {
            cbxKapcsTipus->setCurrentIndex(-1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmUgyfelKapcs::showCustomer(const QString& name) {
    m_programChange = true;
    edtKapcsUgyfel->setText(name);
    m_programChange = false;
}

void TfrmUgyfelKapcs::FormShow() {
    TranslateComponent(this);
    m_texts.Load();
    DataSet* rows = list();
    if (!rows || !rows->isActive()) {
        ShowError(m_texts.message("msgHibaBetoltesKozben"));
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    m_failed = false;
    memKapcs.close();
    memKapcs.open();
    // The kinds of relations in the current language.
    SqlDataSet& kinds = TCRM_CEGESDM::Instance().tblKapcsTipus;
    kinds.close();
    kinds.open();
    {
        const QSignalBlocker block(cbxKapcsTipus);
        cbxKapcsTipus->clear();
        const QString column = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"));
        const Field* name =
            kinds.findField(column) ? kinds.findField(column) : kinds.findField(QStringLiteral("MEGNEVEZES"));
        for (int r = 0; r < kinds.recordCount(); ++r) {
            QString text = kinds.valueAt(r, *name).toString();
            if (text.isEmpty())
                text = kinds.valueAt(r, kinds.fieldByName(QStringLiteral("MEGNEVEZES"))).toString();
            cbxKapcsTipus->addItem(text, kinds.valueAt(r, kinds.fieldByName(QStringLiteral("KOD"))));
        }
        cbxKapcsTipus->setCurrentIndex(-1);
    }
    memKapcs.append();
    m_row = 0;
    if (RelationCode != -1 && !rows->isEmpty()) {
        m_row = rows->bookmark();
        for (Field* f : memKapcs.fields())
            if (const Field* source = rows->findField(f->fieldName()))
                f->setValue(source->value());
        memKapcs.post();
        const QSignalBlocker block(cbxKapcsTipus);
        cbxKapcsTipus->setCurrentIndex(
            cbxKapcsTipus->findData(memKapcs.fieldByName(QStringLiteral("KAPCSTIPUSKOD")).value()));
    }
    showCustomer(memKapcs.fieldByName(QStringLiteral("KAPCSUGYFEL")).asString());
    edtMegjegyzes->setText(memKapcs.fieldByName(QStringLiteral("MEGJEGYZES")).asString());
    edtKapcsUgyfel->setFocus();
}

void TfrmUgyfelKapcs::edtKapcsUgyfelButtonClick() {
    SqlDataSet& customers = TCRM_CEGESDM::Instance().qryUgyfelSzurt;
    TTallozForm& browser = TallozForm();
    customers.close();
    customers.setParam(QStringLiteral("paramid"), CustomerCode);
    customers.open();
    browser.wwDataSource1->setDataSet(&customers);
    browser.BrowseKey = QStringLiteral("ÜgyfélTTallózSzűrt");
    if (browser.Run() == 1 && !customers.isEmpty()) {
        if (!memKapcs.isEditing())
            memKapcs.edit();
        const QString name = customers.fieldValue(QStringLiteral("NEV")).toString();
        showCustomer(name);
        memKapcs.fieldByName(QStringLiteral("KAPCSUGYFEL")).setValue(name);
        memKapcs.fieldByName(QStringLiteral("KAPCSUGYFELKOD"))
            .setValue(customers.fieldValue(QStringLiteral("KOD")));
    }
    customers.close();
    browser.RestoreBrowseSql();
}

void TfrmUgyfelKapcs::cbxKapcsTipusChange() {
    if (!memKapcs.isActive())
        return;
    if (!memKapcs.isEditing())
        memKapcs.edit();
    const bool chosen = cbxKapcsTipus->currentIndex() >= 0;
    memKapcs.fieldByName(QStringLiteral("KAPCSTIPUS"))
        .setValue(chosen ? QVariant(cbxKapcsTipus->currentText()) : QVariant());
    memKapcs.fieldByName(QStringLiteral("KAPCSTIPUSKOD"))
        .setValue(chosen ? cbxKapcsTipus->currentData() : QVariant());
}

bool TfrmUgyfelKapcs::CheckFilled() {
    if (edtKapcsUgyfel->text().trimmed().isEmpty() ||
        memKapcs.fieldByName(QStringLiteral("KAPCSUGYFELKOD")).isNull()) {
        ShowWarning(m_texts.message("msgHianyzoKapcsolat"));
        edtKapcsUgyfel->setFocus();
        return false;
    }
    if (cbxKapcsTipus->currentIndex() < 0) {
        ShowWarning(m_texts.message("msgHianyzoTipus"));
        cbxKapcsTipus->setFocus();
        return false;
    }
    return true;
}

bool TfrmUgyfelKapcs::IsUnique() {
    DataSet* rows = list();
    if (!rows || rows->isEmpty())
        return true;
    const int other = memKapcs.fieldByName(QStringLiteral("KAPCSUGYFELKOD")).asInteger();
    const Bookmark current = rows->bookmark();
    bool unique = true;
    rows->disableControls();
    // Rows marked for deletion count too; the kind does not matter.
    for (int r = 1; r <= rows->recordCount() && unique; ++r) {
        rows->setRecNo(r);
        if (RelationCode != -1 && rows->bookmark() == m_row)
            continue;
        unique = rows->fieldByName(QStringLiteral("KAPCSUGYFELKOD")).asInteger() != other;
    }
    rows->gotoBookmark(current);
    rows->enableControls();
    if (!unique)
        ShowWarning(m_texts.message("msgLetezoUgyfelkapcsolat"));
    return unique;
}

void TfrmUgyfelKapcs::WriteBack() {
    DataSet& rows = *list();
    if (memKapcs.isEditing())
        memKapcs.post();
    if (RelationCode == -1) {
        rows.append();
    } else {
        rows.gotoBookmark(m_row);
        rows.edit();
    }
    for (Field* f : memKapcs.fields())
        if (Field* target = rows.findField(f->fieldName()))
            target->setValue(f->value());
    rows.fieldByName(QStringLiteral("UGYFELKOD")).setValue(CustomerCode);
    rows.fieldByName(QStringLiteral("TOROLT")).setValue(false);
    rows.post();
}

void TfrmUgyfelKapcs::btnOkClick() {
    btnOk->setFocus();
    if (!CheckFilled() || !IsUnique()) {
        m_failed = true;
        return;
    }
    m_failed = false;
    WriteBack();
    accept();
}

void TfrmUgyfelKapcs::btnCancelClick() {
    m_failed = false;
    reject();
}

void TfrmUgyfelKapcs::closeEvent(QCloseEvent* event) {
    // After a refused OK the window stays until "Mégse" or Escape.
    if (m_failed) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfrmUgyfelKapcs::done(int result) {
    m_failed = false;
    memKapcs.close();
    QDialog::done(result);
}

} // namespace cv
