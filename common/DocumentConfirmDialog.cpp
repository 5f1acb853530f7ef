// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/DocumentConfirmDialog.h"

#include "common/Translation.h"
#include "common/WindowHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cv {

namespace {

// Builds the confirmation window's labels, print and PDF options and buttons, and lays out all but
// the buttons in a grid. The constructor creates the widgets as children of the dialog, so Qt
// frees them with it; captions are declared as such through DeclareTextKind or made by
// NewCaptionLabel, while the totals stay empty for the caller to fill. A derived window adds its
// rows to Grid and then calls AddButtonRow.
template <typename T> T* captioned(T* widget, const QString& name) {
    widget->setObjectName(name);
    DeclareTextKind(widget, TextKind::Caption);
    return widget;
}

} // namespace

QLabel* NewTotalValueLabel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

DocumentConfirmDialog::DocumentConfirmDialog(const QString& objectName, const QString& title,
                                             const QString& printCaption, QWidget* parent)
    : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(title);
    DeclareTextKind(this, TextKind::Caption);
    auto label = [this](const char* name, const QString& text) {
        return NewCaptionLabel(QLatin1String(name), text, this);
    };
    auto value = [this](const char* name) { return NewTotalValueLabel(QLatin1String(name), this); };
    CimLabel = new QLabel(this);
    CimLabel->setObjectName(QStringLiteral("CimLabel"));
    // Starts from the label's own font so that only the weight changes.
    QFont bold = CimLabel->font();
    bold.setBold(true);
    CimLabel->setFont(bold);
    Label2 = label("Label2", QStringLiteral("Nettó:"));
    NettoLabel = value("NettoLabel");
    Label3 = label("Label3", QStringLiteral("Áfa:"));
    AfaLabel = value("AfaLabel");
    Label4 = label("Label4", QStringLiteral("Bruttó:"));
    BruttoLabel = value("BruttoLabel");
    CheckBox1 = captioned(new QCheckBox(printCaption, this), QStringLiteral("CheckBox1"));
    EditPeldszam = new QLineEdit(this);
    EditPeldszam->setObjectName(QStringLiteral("EditPeldszam"));
    EditPeldszam->setMaxLength(3);
    EditPeldszam->setMaximumWidth(48);
    // Letters and numbers outside 0 to 999 cannot be typed, but the field can be left empty, so
    // whoever reads it must expect empty text as well as 0.
    EditPeldszam->setValidator(new QIntValidator(0, 999, EditPeldszam));
    Label5 = label("Label5", QStringLiteral("példányban"));
    CheckBox2 = captioned(new QCheckBox(QStringLiteral("PDF készítése"), this), QStringLiteral("CheckBox2"));
    OkBtn = captioned(new QPushButton(QStringLiteral("O&K"), this), QStringLiteral("OkBtn"));
    // Enter presses this button unless another one takes the default role.
    OkBtn->setDefault(true);
    btnCancel = captioned(new QPushButton(QStringLiteral("Mégse"), this), QStringLiteral("btnCancel"));

    // Constructed with the dialog as parent, the grid becomes its layout.
    Grid = new QGridLayout(this);
    Grid->addWidget(CimLabel, 0, 0, 1, 2);
    Grid->addWidget(Label2, 1, 0);
    Grid->addWidget(NettoLabel, 1, 1);
    Grid->addWidget(Label3, 2, 0);
    Grid->addWidget(AfaLabel, 2, 1);
    Grid->addWidget(Label4, 3, 0);
    Grid->addWidget(BruttoLabel, 3, 1);
    // A row of its own keeps the checkbox, the count and its caption together; the stretch takes
    // the spare width, and Grid takes ownership of the row when it is added.
    auto* copies = new QHBoxLayout;
    copies->setSpacing(2);
    copies->addWidget(CheckBox1);
    copies->addWidget(EditPeldszam);
    copies->addWidget(Label5);
    copies->addStretch();
    Grid->addLayout(copies, 4, 0, 1, 2);
    Grid->addWidget(CheckBox2, 5, 0, 1, 2);
}

// Until this is called the buttons exist but stand in no layout. A window with two rows of its own
// in 6 and 7 passes 8.
void DocumentConfirmDialog::AddButtonRow(int row) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(btnCancel);
    Grid->addLayout(buttons, row, 0, 1, 2);
}

} // namespace cv
