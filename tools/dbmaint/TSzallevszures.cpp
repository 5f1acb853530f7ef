// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/dbmaint/TSzallevszures.h"

#include "common/Translation.h"
#include "tools/dbmaint/DbmaintTexts.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cv::dbmaint {

namespace {

// Builds the filter dialog and hands its content over as a TransferFilter. The constructor creates
// the fields under fixed object names, lays them out in a grid and has their texts translated;
// filter() reads the fields at the moment of the call, so the dialog must still exist then. "Not
// set" has no flag of its own: EmptyDateEdit makes the lowest date stand for it and DateOf turns
// that date into a null QDate, so the two must agree.
QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// A date edit whose lowest date shows empty: the date is not set.
QDateEdit* EmptyDateEdit(QWidget* parent, const char* name) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setMinimumDate(QDate(1900, 1, 1));
    // A single space, because Qt takes an empty special text as none at all and would then show
    // the lowest date.
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setDate(edit->minimumDate());
    edit->setDisplayFormat(QStringLiteral("yyyy.MM.dd."));
    return edit;
}

// 1900.01.01 itself gives a null date, while 1900.01.02 comes back as it is.
QDate DateOf(const QDateEdit* edit) {
    return edit->date() == edit->minimumDate() ? QDate() : edit->date();
}

} // namespace

TSzallevszures::TSzallevszures(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TSzallevszures"));
    setWindowTitle(QStringLiteral("Szállítólevelek szűrése"));
    UgyfelkodEdit = new QLineEdit(this);
    UgyfelkodEdit->setObjectName(QStringLiteral("UgyfelkodEdit"));
    // An empty field counts as unfinished input, and OK does not ask the validator, so filter()
    // can return an empty customerCode.
    UgyfelkodEdit->setValidator(new QIntValidator(0, 2147483647, UgyfelkodEdit));
    DatumTolPicker = EmptyDateEdit(this, "DatumTolPicker");
    DatumIgPicker = EmptyDateEdit(this, "DatumIgPicker");
    CheckBox1 = new QCheckBox(QStringLiteral("Rontott szállítólevelekkel:"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    // Puts the box behind its caption, in line with the labels that stand before their fields.
    CheckBox1->setLayoutDirection(Qt::RightToLeft);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(NamedLabel(this, "UgyfelkodLabel", QStringLiteral("Ügyfélkód:")), 0, 0);
    grid->addWidget(UgyfelkodEdit, 0, 1, 1, 4);
    grid->addWidget(NamedLabel(this, "KelteLabel", QStringLiteral("Kelte:")), 1, 0);
    grid->addWidget(DatumTolPicker, 1, 1);
    grid->addWidget(NamedLabel(this, "TolLabel", QStringLiteral("tól")), 1, 2);
    grid->addWidget(DatumIgPicker, 1, 3);
    grid->addWidget(NamedLabel(this, "IgLabel", QStringLiteral("ig")), 1, 4);
    grid->addWidget(CheckBox1, 2, 0, 1, 5, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    grid->addLayout(buttons, 3, 0, 1, 5);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    // In the wizard's language.
    for (const char* name : {"UgyfelkodLabel", "KelteLabel", "TolLabel", "IgLabel", "CheckBox1", "OKBtn"})
        DeclareTextKind(findChild<QObject*>(QLatin1String(name)), TextKind::Caption);
    // Comes after the text kinds are declared, and goes by the object name set at the top of the
    // constructor.
    DbmaintTexts().translate(this, objectName());
}

TransferFilter TSzallevszures::filter() const {
    TransferFilter f;
    f.customerCode = UgyfelkodEdit->text().trimmed();
    f.from = DateOf(DatumTolPicker);
    f.to = DateOf(DatumIgPicker);
    f.withVoided = CheckBox1->isChecked();
    return f;
}

} // namespace cv::dbmaint
