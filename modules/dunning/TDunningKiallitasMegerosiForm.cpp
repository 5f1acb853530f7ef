// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/TDunningKiallitasMegerosiForm.h"

#include "common/TypedNumberSpinBox.h"
#include "modules/dunning/DunningRoutines.h"
#include "modules/dunning/DunningWindowTexts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace dunning {

TDunningKiallitasMegerosiForm::TDunningKiallitasMegerosiForm(QWidget* parent)
    : QDialog(parent) {
    SetupCaption(this, QStringLiteral("TDunningKiallitasMegerosiForm"), QStringLiteral("Kiállítás"));
    InstallHelpTopic(this, QStringLiteral("lapok_dunningkeszites.htm"));
    cbSablonValtas = new QCheckBox(this);
    SetupCaption(cbSablonValtas, QStringLiteral("cbSablonValtas"),
                 QStringLiteral("Korábbi felszólítás esetén sablonváltás"));
    cbAzonnaliNyomtatas = new QCheckBox(this);
    SetupCaption(cbAzonnaliNyomtatas, QStringLiteral("cbAzonnaliNyomtatas"),
                 QStringLiteral("Azonnali nyomtatás"));
    sePeldanyszam = new cv::TypedCountSpinBox(this);
    sePeldanyszam->setObjectName(QStringLiteral("sePeldanyszam"));
    // Qt clamps values to this range: setValue(120) gives 99 and setValue(0) gives 1, so the count
    // is valid even while the box is disabled.
    sePeldanyszam->setRange(1, 99);
    sePeldanyszam->setValue(1);
    // Must match the unticked start of cbAzonnaliNyomtatas: toggled fires only on a change, so the
    // connection below wouldn't set this first state.
    sePeldanyszam->setEnabled(false);
    lblPeldanyban = new QLabel(this);
    SetupCaption(lblPeldanyban, QStringLiteral("lblPeldanyban"), QStringLiteral("példányban"));
    btnOK = new QPushButton(this);
    SetupCaption(btnOK, QStringLiteral("btnOK"), QStringLiteral("OK"));
    btnOK->setDefault(true);
    btnMegse = new QPushButton(this);
    SetupCaption(btnMegse, QStringLiteral("btnMegse"), QStringLiteral("Mégse"));

    auto* copies = new QHBoxLayout;
    copies->addSpacing(20);
    copies->addWidget(sePeldanyszam);
    copies->addWidget(lblPeldanyban);
    copies->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnMegse);
    // Passing the dialog makes this its top-level layout; the two rows get their parent when
    // addLayout takes them in.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cbSablonValtas);
    layout->addWidget(cbAzonnaliNyomtatas);
    layout->addLayout(copies);
    layout->addStretch();
    layout->addLayout(buttons);

    // Unticking only disables the box and keeps its number: 3 copies are still 3 after unticking
    // and ticking again. A reader of the count must therefore look at the check box too.
    connect(cbAzonnaliNyomtatas, &QCheckBox::toggled, sePeldanyszam, &QWidget::setEnabled);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    // Rejecting closes the dialog without putting the widgets back, so changed ticks and copies
    // remain in the object.
    connect(btnMegse, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs at each showing, not once in the constructor, so the translation must bear being repeated
// on the same widgets when the dialog is reopened.
void TDunningKiallitasMegerosiForm::showEvent(QShowEvent* event) {
    TranslateModuleForm(this);
    QDialog::showEvent(event);
}

} // namespace dunning
