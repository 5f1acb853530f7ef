// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/companies/TCegekUjCegProgressForm.h"

#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/companies/CompanyWindowHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

namespace cv {

// Builds the please-wait dialog once in the constructor and centres it each time it is shown. Qt
// calls showEvent, which lets QDialog handle the event first and then runs FormShow. Nothing here
// measures progress: the status label starts empty and waits for text from outside, while the bar
// moves by itself.
TCegekUjCegProgressForm::TCegekUjCegProgressForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("CegekUjCegProgressForm"));
    // CustomizeWindowHint switches off the default title bar elements, so only the title named
    // here remains, without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setMinimumSize(420, 87);

    auto* layout = new QGridLayout(this);
    Label1 =
        CompanyLabel(this, QStringLiteral("Label1"),
                     QStringLiteral("Kérem várjon, amíg a program létrehozza az új céget. Ez több percet is "
                                    "igénybe vehet..."));
    Label1->setWordWrap(true);
    Label2 = CompanyLabel(this, QStringLiteral("Label2"), QStringLiteral("Állapot:"));
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    Animate1 = new QProgressBar(this);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    // Equal limits of 0 put QProgressBar into its busy state, which needs no setValue calls.
    Animate1->setRange(0, 0);
    Animate1->setTextVisible(false);
    layout->addWidget(Label1, 0, 0, 1, 2);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(StatusLabel, 1, 1);
    layout->addWidget(Animate1, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    InstallHelpPage(this, QStringLiteral("lapok_cegek.htm"));
}

void TCegekUjCegProgressForm::FormShow() {
    CenterOnScreen(this);
}

void TCegekUjCegProgressForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

} // namespace cv
