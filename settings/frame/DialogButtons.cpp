// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/frame/DialogButtons.h"

#include "common/Translation.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace cv {

// Puts a stretch and then the two buttons in a row at the end of the given layout and hands the
// buttons back through the reference parameters. Neither is connected here, so the caller wires
// their clicks.
void AddOkCancelButtons(QWidget* dialog, QBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok = new QPushButton(QStringLiteral("O&K"), dialog);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("Mégse"), dialog);
    cancel->setObjectName(QStringLiteral("btnMegse"));
    for (QPushButton* b : {ok, cancel}) {
        DeclareTextKind(b, TextKind::Caption);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
}

} // namespace cv
