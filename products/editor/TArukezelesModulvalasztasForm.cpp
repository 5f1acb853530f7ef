// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/editor/TArukezelesModulvalasztasForm.h"

#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/MessageService.h"
#include "platform/MsgDlg.h"
#include "products/ProductWidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace cv::products {

// Asks one question with two radio buttons and returns the answer purely as the modal result,
// without storing it. Run preselects the manufacturing choice and shows the dialog, the OK handler
// turns the checked button into a result code, and done converts a plain close into mrAbort. A
// caller therefore has to tell three codes apart, and mrCancel is a real answer here, not a
// withdrawal.
TArukezelesModulvalasztasForm::TArukezelesModulvalasztasForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ArukezelesModulvalasztasForm"));
    setWindowTitle(QStringLiteral("Modul választás"));
    DeclareTextKind(this, TextKind::Caption);
    SetDialogFrameWithoutButtons(this);
    auto* layout = new QGridLayout(this);
    lblKerdes = NewLabel(this, QStringLiteral("lblKerdes"),
                         QStringLiteral("Melyik modullal kívánja a terméket használni?"));
    QFont bold = lblKerdes->font();
    bold.setBold(true);
    lblKerdes->setFont(bold);
    rbReceptura = NewRadioButton(this, QStringLiteral("rbReceptura"), QStringLiteral("Receptúra modul"));
    lblReceptura =
        NewLabel(this, QStringLiteral("lblReceptura"),
                 QStringLiteral("A késztermék számlázásakor a program gyártási folyamatot\r\nszimulál az "
                                "összetevők kivételezésével, gyártási bizonylat\r\nkiállítása nélkül. \r\n"
                                "A készterméknek ebben az esetben nincs raktárkészlete."));
    rbGyartas = NewRadioButton(this, QStringLiteral("rbGyartas"), QStringLiteral("Gyártás modul"));
    lblGyartas =
        NewLabel(this, QStringLiteral("lblGyartas"),
                 QStringLiteral("Kézi bizonylatolt gyártási folyamat, melynek során a program \r\na "
                                "készterméket bevételezi a raktárba (a gyártás önköltségét \r\nkiszámolja), "
                                "így az a szokásos módon számlázható."));
    rbGyartas->setChecked(true);
    OKBtn = NewButton(this, QStringLiteral("OKBtn"), QStringLiteral("OK"));
    MegseBtn = NewButton(this, QStringLiteral("MegseBtn"), QStringLiteral("Mégse"));
    OKBtn->setDefault(true);
    layout->addWidget(lblKerdes, 0, 0, 1, 2);
    layout->addWidget(rbReceptura, 1, 0, 1, 2);
    layout->addWidget(lblReceptura, 2, 1);
    layout->addWidget(rbGyartas, 3, 0, 1, 2);
    layout->addWidget(lblGyartas, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(MegseBtn);
    layout->addLayout(buttons, 5, 0, 1, 2);
    // The recipe choice deliberately shares the OK button but leaves with mrCancel. Swapping these
    // codes would change the product kind a caller reads from the dialog.
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(rbGyartas->isChecked() ? mrOk : mrCancel); });
    connect(MegseBtn, &QPushButton::clicked, this, [this] { done(mrAbort); });
}

// The choice is reset on each run, so an instance shown again doesn't start with the previous
// answer.
int TArukezelesModulvalasztasForm::Run() {
    rbGyartas->setChecked(true);
    return modalRunner().runModal(*this);
}

// Only Rejected is converted; the codes from the two buttons pass through unchanged. Without the
// conversion a closed window would return a code that is none of the three answers.
void TArukezelesModulvalasztasForm::done(int result) {
    // Escape and the window's own close give "Mégse".
    QDialog::done(result == QDialog::Rejected ? int(mrAbort) : result);
}

void TArukezelesModulvalasztasForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
}

} // namespace cv::products
