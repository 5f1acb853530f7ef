// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/documents/TKeszletkonyvconfirmForm.h"

#include "stock/StockWindowHelpers.h"
#include "stock/report/TDMBizonylatNyomt.h"

#include "common/DataModule.h"
#include "common/NumberEntry.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "core/companies/CompanyWindowHelpers.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>

namespace cv {

// Builds the dialog that stands between a finished stock document and its posting, and hands the
// user's choices back through its widgets. The caller sets Kind, FromOrders and Priceless and
// calls SetTotals first, then Run. Showing the dialog triggers FormShow, which reloads the base
// texts, the printing choice and the copy count, so those start afresh although the instance is
// reused. After an accepted Run the caller reads Copies, Remark and the two check boxes.
TKeszletkonyvconfirmForm::TKeszletkonyvconfirmForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("KeszletkonyvconfirmForm"));
    setWindowTitle(QStringLiteral("Bizonylat"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QGridLayout(this);
    GroupBox1 = new QGroupBox(QStringLiteral("Könyvelés végösszesen"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    DeclareTextKind(GroupBox1, TextKind::Caption);
    auto* totals = new QGridLayout(GroupBox1);
    m_netCaption = StockLabel(GroupBox1, "Label1", QStringLiteral("Nettó:"));
    m_vatCaption = StockLabel(GroupBox1, "Label2", QStringLiteral("ÁFA:"));
    m_grossCaption = StockLabel(GroupBox1, "Label3", QStringLiteral("Bruttó:"));
    NettoLabel = new QLabel(GroupBox1);
    NettoLabel->setObjectName(QStringLiteral("NettoLabel"));
    AFALabel = new QLabel(GroupBox1);
    AFALabel->setObjectName(QStringLiteral("AFALabel"));
    BruttoLabel = new QLabel(GroupBox1);
    BruttoLabel->setObjectName(QStringLiteral("BruttoLabel"));
    for (QLabel* l : {NettoLabel, AFALabel, BruttoLabel})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totals->addWidget(m_netCaption, 0, 0);
    totals->addWidget(NettoLabel, 0, 1);
    totals->addWidget(m_vatCaption, 1, 0);
    totals->addWidget(AFALabel, 1, 1);
    totals->addWidget(m_grossCaption, 2, 0);
    totals->addWidget(BruttoLabel, 2, 1);
    Label4 = StockLabel(this, "Label4", QStringLiteral("A bizonylatra nyomtatandó megjegyzés:"));
    wwDBLookupCombo1 = new QComboBox(this);
    wwDBLookupCombo1->setObjectName(QStringLiteral("wwDBLookupCombo1"));
    // A base text is picked from the list; nothing is typed into it.
    wwDBLookupCombo1->setEditable(false);
    EditBMegjegyzes = new QPlainTextEdit(this);
    EditBMegjegyzes->setObjectName(QStringLiteral("EditBMegjegyzes"));
    CheckBox1 = StockCheckBox(this, "CheckBox1", QStringLiteral("Bizonylat &nyomtatása"));
    EditPeldszam = new QLineEdit(this);
    EditPeldszam->setObjectName(QStringLiteral("EditPeldszam"));
    EditPeldszam->setMaxLength(2);
    EditPeldszam->setMaximumWidth(40);
    // 1 to 99 copies: a first digit of 1 to 9, a second of 0 to 9.
    EditPeldszam->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9][0-9]?")), EditPeldszam));
    Label5 = StockLabel(this, "Label5", QStringLiteral("példányban"));
    CheckBox2 = StockCheckBox(this, "CheckBox2", QStringLiteral("PDF készítése"));
    btnOK = StockButton(this, "btnOK", QStringLiteral("O&K"));
    btnOK->setDefault(true);
    btnCancel = StockButton(this, "btnCancel", QStringLiteral("Mégse"));
    layout->addWidget(GroupBox1, 0, 0, 1, 3);
    layout->addWidget(Label4, 1, 0, 1, 3);
    layout->addWidget(wwDBLookupCombo1, 2, 0, 1, 3);
    layout->addWidget(EditBMegjegyzes, 3, 0, 1, 3);
    auto* print = new QHBoxLayout;
    print->addWidget(CheckBox1);
    print->addWidget(EditPeldszam);
    print->addWidget(Label5);
    print->addStretch();
    layout->addLayout(print, 4, 0, 1, 3);
    layout->addWidget(CheckBox2, 5, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons, 6, 0, 1, 3);
    connect(btnOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    // activated reports a pick by the user and not a change made by code, so emptying and
    // refilling the list in FormShow does not overwrite the remark.
    connect(wwDBLookupCombo1, &QComboBox::activated, this, [this] { wwDBLookupCombo1Change(); });
    InstallHelpPage(this, QStringLiteral("lapok_konyvelesbizelfog.htm"));
    resize(420, 380);
}

int TKeszletkonyvconfirmForm::Run() {
    return modalRunner().runModal(*this);
}

// The list is read in the order net, VAT, gross. value() yields an empty text for a missing entry,
// so a shorter list leaves labels blank instead of reading past its end.
void TKeszletkonyvconfirmForm::SetTotals(const QStringList& t) {
    NettoLabel->setText(t.value(0));
    AFALabel->setText(t.value(1));
    BruttoLabel->setText(t.value(2));
}

// The range is checked again here because the validator does not cover everything: an emptied box
// is an unfinished entry to it, and setText in FormShow puts the company setting in without asking
// it. A "12" gives 12 copies, a "0" fails the test and gives 1.
int TKeszletkonyvconfirmForm::Copies() const {
    const int n = TypedWholeNumber(EditPeldszam->text(), 1);
    return n >= 1 && n <= 99 ? n : 1;
}

QString TKeszletkonyvconfirmForm::Remark() const {
    return EditBMegjegyzes->toPlainText();
}

void TKeszletkonyvconfirmForm::FormShow() {
    TranslateComponent(this);
    wwDBLookupCombo1->clear();
    // The blank first entry means that no base text looks chosen when the dialog opens. Picking it
    // later empties the remark, because its data is an empty text.
    wwDBLookupCombo1->addItem(QString(), QString());
    QSqlQuery q = DataModule().CompanyConnection().exec(
        QStringLiteral("SELECT megnevezes, szoveg FROM bizonylatalap ORDER BY megnevezes, kod"));
    // The name is what the list shows, the full text travels as the item's data.
    // wwDBLookupCombo1Change reads that data, so the two columns must stay in this order.
    while (q.next())
        wwDBLookupCombo1->addItem(q.value(0).toString(), q.value(1).toString());
    // For receipts and for documents made from orders the remark is kept: the editor writes the
    // order remark into this box before the dialog is shown, and clearing it here would lose it.
    // Other documents start with an empty remark at each showing, even after a cancelled one.
    if (Kind != StockKind::Receipt && !FromOrders)
        EditBMegjegyzes->clear();
    if (StockHasRight(QStringLiteral("BIZONYLAT_NYOMTATAS"))) {
        CheckBox1->setEnabled(true);
        // The user's right decides first, and the workstation's stored habit only fills in the
        // default below it. Without the right the box is unchecked as well as disabled, because
        // the editor looks at isChecked alone when it decides about printing.
        CheckBox1->setChecked(FlagTextToBool(
            ReadRegistryString(QStringLiteral("Beállítások\\"),
                               QStringLiteral("Azonnali bizonylat nyomtatás"), QStringLiteral("0"))));
        CheckBox2->setEnabled(true);
    } else {
        CheckBox1->setEnabled(false);
        CheckBox1->setChecked(false);
    }
    CheckBox2->setVisible(true);
    EditPeldszam->setText(ReadCompanySetting(QStringLiteral("Bizonylat peldany"), QStringLiteral("1")));
    // setChecked above does not emit clicked, so the slot is called by hand to bring the copies
    // box in line with the check box.
    CheckBox1Click();
    GroupBox1->setVisible(!Priceless);
}

void TKeszletkonyvconfirmForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Replaces the whole remark, including what was typed before. The result stays editable, so a base
// text can be picked first and completed by hand.
void TKeszletkonyvconfirmForm::wwDBLookupCombo1Change() {
    EditBMegjegyzes->setPlainText(wwDBLookupCombo1->currentData().toString());
}

void TKeszletkonyvconfirmForm::CheckBox1Click() {
    EditPeldszam->setEnabled(CheckBox1->isChecked());
}

} // namespace cv
