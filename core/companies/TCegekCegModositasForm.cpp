// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/companies/TCegekCegModositasForm.h"

#include "common/Translation.h"
#include "core/companies/CompanyWindowHelpers.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cv {

// Dialog for changing a company's name and its visible flag, without touching the database itself.
// Edit fills the fields before the dialog is shown, each showing runs FormShow, and OK hands the
// typed values to the Save callback, whose answer decides whether the dialog closes. Cancel
// rejects without calling Save.
TCegekCegModositasForm::TCegekCegModositasForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("CegekCegModositasForm"));
    setWindowTitle(QStringLiteral("Cég módosítása"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QGridLayout(this);
    Label1 = CompanyLabel(this, QStringLiteral("Label1"), QStringLiteral("&Cégnév:"));
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setMaxLength(50);
    Label1->setBuddy(DBEdit1);
    DBCheckBox1 = new QCheckBox(this);
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    Label2 = CompanyLabel(this, QStringLiteral("Label2"), QStringLiteral("Látható"));
    // A QLabel has no clicked signal, so its mouse events are routed through eventFilter, which
    // makes the caption act as part of the box.
    Label2->installEventFilter(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(DBEdit1, 0, 1);
    auto* visible = new QHBoxLayout;
    visible->addWidget(DBCheckBox1);
    visible->addWidget(Label2, 1);
    layout->addLayout(visible, 1, 1);
    AddOkCancelRow(this, layout, 2, OKBtn, CancelBtn);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    InstallHelpPage(this, QStringLiteral("lapok_cegek.htm"));
}

void TCegekCegModositasForm::Edit(const QString& name, bool visible) {
    OldName = name;
    OldVisible = visible;
    DBEdit1->setText(name);
    DBCheckBox1->setChecked(visible);
}

void TCegekCegModositasForm::FormShow() {
    TranslateComponent(this);
    DBEdit1->setFocus();
}

void TCegekCegModositasForm::OKBtnClick() {
    // Without a Save callback the left side is already true and OK just accepts; with one, only a
    // true result closes the dialog.
    if (!Save || Save(DBEdit1->text(), DBCheckBox1->isChecked()))
        accept();
}

void TCegekCegModositasForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

bool TCegekCegModositasForm::eventFilter(QObject* watched, QEvent* event) {
    // A click on the label toggles the box.
    if (watched == Label2 && event->type() == QEvent::MouseButtonRelease && DBCheckBox1->isEnabled()) {
        DBCheckBox1->toggle();
        // Returning true consumes the release, so the label does not handle it as well; other
        // events go on to the base class.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cv
