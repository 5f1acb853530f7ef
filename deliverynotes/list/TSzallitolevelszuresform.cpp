// SPDX-License-Identifier: LicenseRef-Corvantis
#include "deliverynotes/list/TSzallitolevelszuresform.h"

#include "common/DataSource.h"
#include "common/ListWindowHelpers.h"
#include "common/SqlDataSet.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "common/TypedNumberSpinBox.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/MessageService.h"
#include "stock/StockWindowHelpers.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace cv {

// Lets the user edit a copy of the delivery-note criteria and decides which way of closing keeps
// the edits. Each showing fills the controls from Criteria through LoadCriteria, and only OK
// writes them back, through SaveCriteria, before the dialog closes. The customer is held twice, as
// text in UgyfelEdit and as a code in m_chosenCustomer, and the two must change together: picking
// from the browser sets both, while typing keeps the text and zeroes the code.
TSzallitolevelszuresform::TSzallitolevelszuresform(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Szallitolevelszuresform"));
    setWindowTitle(QStringLiteral("Szállítólevelek szűrése"));
    DeclareTextKind(this, TextKind::Caption);
    DatumTolPicker = ListDateEdit(this, "DatumTolPicker");
    DatumIgPicker = ListDateEdit(this, "DatumIgPicker");
    AtvetTolPicker = ListDateEdit(this, "AtvetTolPicker");
    AtvetIgPicker = ListDateEdit(this, "AtvetIgPicker");
    UgyfelCb = ListCheckBox(this, "UgyfelCb", QStringLiteral("Ügyfél:"));
    UgyfelEdit = StockButtonEdit(this, "UgyfelEdit", [this] { UgyfelEditButtonClick(); });
    UgyfelEdit->setMinimumWidth(240);
    auto spin = [this](const char* name) {
        auto* s = new TypedCountSpinBox(this);
        s->setObjectName(QLatin1String(name));
        s->setRange(0, 999999999);
        // At the minimum, 0, the box shows a blank instead of the number, so an unused serial
        // bound looks empty but reads back as 0. The text is one space because Qt takes an empty
        // string as no special text.
        s->setSpecialValueText(QStringLiteral(" "));
        return s;
    };
    SorszamTolEdit = spin("SorszamTolEdit");
    SorszamIgEdit = spin("SorszamIgEdit");
    RontottCb = ListCheckBox(this, "RontottCb", QStringLiteral("Rontott szállítólevelek is"));
    SzamlazottCb = ListCheckBox(this, "SzamlazottCb", QStringLiteral("Számlázott szállítólevelek is"));
    OKBtn = ListButton(this, "OKBtn", QStringLiteral("O&K"));
    OKBtn->setDefault(true);
    TeljesListaBtn = ListButton(this, "TeljesListaBtn", QStringLiteral("&Teljes lista"));
    CancelBtn = ListButton(this, "CancelBtn", QStringLiteral("Mégse"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(ListLabel(this, "lblDatum", QStringLiteral("Kelte:")), 0, 0);
    grid->addWidget(DatumTolPicker, 0, 1);
    grid->addWidget(ListLabel(this, "lblDatumKotojel", QStringLiteral("-")), 0, 2);
    grid->addWidget(DatumIgPicker, 0, 3);
    grid->addWidget(ListLabel(this, "lblAtvet", QStringLiteral("Átvétel dátuma:")), 1, 0);
    grid->addWidget(AtvetTolPicker, 1, 1);
    grid->addWidget(ListLabel(this, "lblAtvetKotojel", QStringLiteral("-")), 1, 2);
    grid->addWidget(AtvetIgPicker, 1, 3);
    grid->addWidget(UgyfelCb, 2, 0);
    grid->addWidget(UgyfelEdit, 2, 1, 1, 3);
    grid->addWidget(ListLabel(this, "lblSorszam", QStringLiteral("Sorszám:")), 3, 0);
    grid->addWidget(SorszamTolEdit, 3, 1);
    grid->addWidget(ListLabel(this, "lblSorszamKotojel", QStringLiteral("-")), 3, 2);
    grid->addWidget(SorszamIgEdit, 3, 3);
    grid->addWidget(RontottCb, 4, 0, 1, 4);
    grid->addWidget(SzamlazottCb, 5, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(TeljesListaBtn);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    grid->addLayout(buttons, 6, 0, 1, 4);

    connect(UgyfelCb, &QCheckBox::toggled, UgyfelEdit, &QWidget::setEnabled);
    // Typing turns a chosen customer back into a filter by the words of the name.
    connect(UgyfelEdit, &QLineEdit::textEdited, this, [this] { m_chosenCustomer = 0; });
    // The criteria must be stored before accept(), since whoever called Run() reads Criteria once
    // the dialog has ended.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        SaveCriteria();
        LastFullList = false;
        accept();
    });
    // Criteria is left untouched here. The result 5 differs from QDialog's Accepted (1) and
    // Rejected (0), so the caller can tell the full list from OK and cancel.
    connect(TeljesListaBtn, &QPushButton::clicked, this, [this] {
        LastFullList = true;
        done(kFullListResult);
    });
    // Cancelling needs no undo: the edits live only in the controls, and the next showing
    // overwrites them from Criteria.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

int TSzallitolevelszuresform::Run() {
    return modalRunner().runModal(*this);
}

void TSzallitolevelszuresform::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    LoadCriteria();
    DatumTolPicker->setFocus();
}

void TSzallitolevelszuresform::LoadCriteria() {
    const DeliveryNoteCriteria& c = Criteria;
    SetListDate(DatumTolPicker, c.issuedFrom);
    SetListDate(DatumIgPicker, c.issuedTo);
    SetListDate(AtvetTolPicker, c.handoverFrom);
    SetListDate(AtvetIgPicker, c.handoverTo);
    UgyfelCb->setChecked(c.customerFilter);
    // Set explicitly because toggled fires only on a change: if the box was already unticked,
    // setChecked(false) emits nothing and the edit would stay enabled.
    UgyfelEdit->setEnabled(c.customerFilter);
    UgyfelEdit->setText(c.customerName);
    m_chosenCustomer = c.customerCode;
    SorszamTolEdit->setValue(c.serialFrom);
    SorszamIgEdit->setValue(c.serialTo);
    RontottCb->setChecked(c.includeVoided);
    SzamlazottCb->setChecked(c.includeInvoiced);
}

void TSzallitolevelszuresform::SaveCriteria() {
    DeliveryNoteCriteria& c = Criteria;
    c.issuedFrom = ListDateOf(DatumTolPicker);
    c.issuedTo = ListDateOf(DatumIgPicker);
    c.handoverFrom = ListDateOf(AtvetTolPicker);
    c.handoverTo = ListDateOf(AtvetIgPicker);
    c.customerFilter = UgyfelCb->isChecked();
    c.customerName = UgyfelEdit->text().trimmed();
    // Without the customer filter the code is dropped but the name is kept. For example, code 42
    // saved with the box unticked becomes 0, so ticking the box at a later showing filters by the
    // remaining name, not by customer 42.
    c.customerCode = c.customerFilter ? m_chosenCustomer : 0;
    c.serialFrom = SorszamTolEdit->value();
    c.serialTo = SorszamIgEdit->value();
    c.includeVoided = RontottCb->isChecked();
    c.includeInvoiced = SzamlazottCb->isChecked();
}

// Takes the customer from the current row of the data module's TallozUgyfel list, which is opened
// on first need and left open. The controls change only if the browser returns 1 and the list has
// a row; otherwise the earlier choice stands.
void TSzallitolevelszuresform::UgyfelEditButtonClick() {
    SqlDataSet& list = TCegesDM::Instance().TallozUgyfel;
    if (!list.isActive())
        list.open();
    TTallozForm& browser = TallozForm();
    browser.wwDataSource1->setDataSet(&list);
    browser.BrowseKey = QStringLiteral("ÜgyfélTallóz");
    browser.IncomingDocument = false;
    if (browser.Run() == 1 && !list.isEmpty()) {
        // Ticking the box also enables UgyfelEdit through the toggled connection.
        UgyfelCb->setChecked(true);
        m_chosenCustomer = list.fieldValue(QStringLiteral("kod")).toInt();
        // setText does not emit textEdited, so the handler that clears m_chosenCustomer stays
        // quiet and the code just stored survives.
        UgyfelEdit->setText(list.fieldValue(QStringLiteral("nev")).toString());
    }
}

} // namespace cv
