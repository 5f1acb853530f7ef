// SPDX-License-Identifier: LicenseRef-Corvantis
#include "deliverynotes/editor/TSzallitolevelKeszitesConfirmForm.h"

#include "common/Translation.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cv {

// Sets up the print question of the delivery-note confirmation and fills in the note's figures.
// The editor calls ShowNote before running the dialog, and showEvent then puts the copy count in
// order. The count field can be edited only while the print box is ticked, both on each toggle and
// on each showing.
TSzallitolevelKeszitesConfirmForm::TSzallitolevelKeszitesConfirmForm(QWidget* parent)
    : DocumentConfirmDialog(QStringLiteral("SzallitolevelKeszitesConfirmForm"),
                            QStringLiteral("Szállítólevél"), QStringLiteral("Szállítólevél &nyomtatása"),
                            parent) {
    CheckBox1->setChecked(true);
    EditPeldszam->setText(QStringLiteral("1"));
    AddButtonRow(6);
    connect(CheckBox1, &QCheckBox::toggled, EditPeldszam, &QWidget::setEnabled);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TSzallitolevelKeszitesConfirmForm::ShowNote(const QString& caption, const QString& net,
                                                 const QString& vat, const QString& gross, bool priced) {
    // An unpriced note still gets its amounts written; the captions and amounts are then hidden
    // together.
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
    // A count left blank or as spaces at the last showing comes back as "1".
    if (EditPeldszam->text().trimmed().isEmpty())
        EditPeldszam->setText(QStringLiteral("1"));
    EditPeldszam->setEnabled(CheckBox1->isChecked());
    QDialog::showEvent(event);
}

} // namespace cv
