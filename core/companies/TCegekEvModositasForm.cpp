// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/companies/TCegekEvModositasForm.h"

#include "common/Translation.h"
#include "core/companies/CompanyWindowHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cv {

// Dialog for showing or hiding one business year; the year itself is displayed but cannot be
// edited. Edit must run before the dialog is shown, because FormShow decides from the values it
// stores whether the box may be changed. OK passes the box's state to Save and closes, Cancel
// closes without saving.
TCegekEvModositasForm::TCegekEvModositasForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("CegekEvModositasForm"));
    setWindowTitle(QStringLiteral("Év módosítása"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QGridLayout(this);
    Label1 = CompanyLabel(this, QStringLiteral("Label1"), QStringLiteral("Évszám:"));
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setEnabled(false);
    DBEdit1->installEventFilter(this);
    DBCheckBox1 = new QCheckBox(QStringLiteral("&Látható"), this);
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    DeclareTextKind(DBCheckBox1, TextKind::Caption);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(DBEdit1, 0, 1);
    layout->addWidget(DBCheckBox1, 1, 1);
    AddOkCancelRow(this, layout, 2, OKBtn, CancelBtn);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    InstallHelpPage(this, QStringLiteral("lapok_evek.htm"));
}

void TCegekEvModositasForm::Edit(int year, bool visible, bool onlyVisibleYear) {
    DBEdit1->setText(QString::number(year));
    DBCheckBox1->setChecked(visible);
    OldVisible = visible;
    m_onlyVisibleYear = onlyVisibleYear;
}

void TCegekEvModositasForm::FormShow() {
    TranslateComponent(this);
    // The box is locked only when both conditions hold. If 2024 is the one visible year,
    // Edit(2024, true, true) disables it, while Edit(2023, false, true) for a hidden year leaves
    // it enabled so that year can be shown again.
    DBCheckBox1->setEnabled(!(m_onlyVisibleYear && OldVisible));
}

void TCegekEvModositasForm::OKBtnClick() {
    // Save returns nothing, so the dialog closes whatever the outcome; the callback has to report
    // its own failures.
    if (Save)
        Save(DBCheckBox1->isChecked());
    accept();
}

void TCegekEvModositasForm::CancelBtnClick() {
    reject();
}

void TCegekEvModositasForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

bool TCegekEvModositasForm::eventFilter(QObject* watched, QEvent* event) {
    // DBEdit1KeyPress: the year's edit swallows "e" and "E".
    if (watched == DBEdit1 && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Only a key whose whole text is "e" or "E" is swallowed; keys with other or no text reach
        // the edit.
        if (text.compare(QLatin1String("e"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cv
