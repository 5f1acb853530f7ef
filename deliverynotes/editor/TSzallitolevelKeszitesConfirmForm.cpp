// SPDX-License-Identifier: LicenseRef-Corvantis
#include "deliverynotes/editor/TSzallitolevelKeszitesConfirmForm.h"

#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "invoicing/editor/InvoiceWidgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cv {

TSzallitolevelKeszitesConfirmForm::TSzallitolevelKeszitesConfirmForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("SzallitolevelKeszitesConfirmForm"));
    setWindowTitle(QStringLiteral("Szállítólevél"));
    DeclareTextKind(this, TextKind::Caption);
    auto label = [this](const char* name, const QString& text) {
        return NewCaptionLabel(QLatin1String(name), text, this);
    };
    auto value = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    CimLabel = new QLabel(this);
    CimLabel->setObjectName(QStringLiteral("CimLabel"));
    QFont bold = CimLabel->font();
    bold.setBold(true);
    CimLabel->setFont(bold);
    Label2 = label("Label2", QStringLiteral("Nettó:"));
    NettoLabel = value("NettoLabel");
    Label3 = label("Label3", QStringLiteral("Áfa:"));
    AfaLabel = value("AfaLabel");
    Label4 = label("Label4", QStringLiteral("Bruttó:"));
    BruttoLabel = value("BruttoLabel");
    CheckBox1 =
        NewCaptionCheckBox(QStringLiteral("CheckBox1"), QStringLiteral("Szállítólevél &nyomtatása"), this);
    CheckBox1->setChecked(true);
    EditPeldszam = new QLineEdit(QStringLiteral("1"), this);
    EditPeldszam->setObjectName(QStringLiteral("EditPeldszam"));
    EditPeldszam->setMaxLength(3);
    EditPeldszam->setMaximumWidth(48);
    EditPeldszam->setValidator(new QIntValidator(0, 999, EditPeldszam));
    Label5 = label("Label5", QStringLiteral("példányban"));
    CheckBox2 = NewCaptionCheckBox(QStringLiteral("CheckBox2"), QStringLiteral("PDF készítése"), this);
    OkBtn = NewCaptionButton(QStringLiteral("OkBtn"), QStringLiteral("O&K"), this);
    OkBtn->setDefault(true);
    btnCancel = NewCaptionButton(QStringLiteral("btnCancel"), QStringLiteral("Mégse"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(CimLabel, 0, 0, 1, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(NettoLabel, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(AfaLabel, 2, 1);
    grid->addWidget(Label4, 3, 0);
    grid->addWidget(BruttoLabel, 3, 1);
    auto* copies = new QHBoxLayout;
    copies->setSpacing(2);
    copies->addWidget(CheckBox1);
    copies->addWidget(EditPeldszam);
    copies->addWidget(Label5);
    copies->addStretch();
    grid->addLayout(copies, 4, 0, 1, 2);
    grid->addWidget(CheckBox2, 5, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 6, 0, 1, 2);
    connect(CheckBox1, &QCheckBox::toggled, EditPeldszam, &QWidget::setEnabled);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TSzallitolevelKeszitesConfirmForm::ShowNote(const QString& caption, const QString& net,
                                                 const QString& vat, const QString& gross, bool priced) {
    CimLabel->setText(caption);
    NettoLabel->setText(net);
    AfaLabel->setText(vat);
    BruttoLabel->setText(gross);
    for (QWidget* w :
         {static_cast<QWidget*>(Label2), static_cast<QWidget*>(NettoLabel), static_cast<QWidget*>(Label3),
          static_cast<QWidget*>(AfaLabel), static_cast<QWidget*>(Label4), static_cast<QWidget*>(BruttoLabel)})
        w->setVisible(priced);
}

void TSzallitolevelKeszitesConfirmForm::showEvent(QShowEvent* event) {
    TranslateComponent(this);
    if (EditPeldszam->text().trimmed().isEmpty())
        EditPeldszam->setText(QStringLiteral("1"));
    EditPeldszam->setEnabled(CheckBox1->isChecked());
    QDialog::showEvent(event);
}

} // namespace cv
