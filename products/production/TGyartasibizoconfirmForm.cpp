// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/production/TGyartasibizoconfirmForm.h"

#include "common/NumberEntry.h"
#include "common/Translation.h"
#include "platform/MessageService.h"
#include "products/ProductWidgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv::products {

// Builds a modal dialog that shows a cost text and collects a remark, the wish to print with a
// number of copies, and the wish for a PDF. The constructor creates and wires the widgets, Run
// fills in the cost and blocks until a button ends the dialog through done(), and each show
// translates the texts again. The answers are not copied anywhere: the getters read the widgets,
// so the caller asks them after Run returns and while the dialog object still exists.
TGyartasibizoconfirmForm::TGyartasibizoconfirmForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("GyartasibizoconfirmForm"));
    setWindowTitle(QStringLiteral("Bizonylat"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QVBoxLayout(this);
    Label3 = NewLabel(this, QStringLiteral("Label3"), QStringLiteral("Önköltség összesen:"));
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);
    layout->addWidget(Label3);
    auto* total = new QHBoxLayout;
    lblOnkoltseg = NewLabel(this, QStringLiteral("lblOnkoltseg"), QStringLiteral("Önköltség:"));
    BruttoLabel = new QLabel(this);
    BruttoLabel->setObjectName(QStringLiteral("BruttoLabel"));
    BruttoLabel->setFont(bold);
    total->addWidget(lblOnkoltseg);
    total->addWidget(BruttoLabel, 1);
    layout->addLayout(total);
    Label1 =
        NewLabel(this, QStringLiteral("Label1"), QStringLiteral("A bizonylatra nyomtatandó megjegyzés:"));
    layout->addWidget(Label1);
    EditBMegjegyzes = NewEdit(this, QStringLiteral("EditBMegjegyzes"), 50);
    layout->addWidget(EditBMegjegyzes);
    auto* print = new QHBoxLayout;
    chkNyomtatas = NewCheckBox(this, QStringLiteral("chkNyomtatas"), QStringLiteral("Bizonylat &nyomtatása"));
    // Set before the toggled signal is connected, so this does not reach chkNyomtatasClick;
    // FormShow makes the first call.
    chkNyomtatas->setChecked(true);
    EditPeldszam = NewEdit(this, QStringLiteral("EditPeldszam"), 2);
    // The validator keeps out letters and numbers above 99, but an empty field still counts as
    // unfinished input and can stay, so Copies has to cope with text that is no number.
    EditPeldszam->setValidator(new QIntValidator(0, 99, EditPeldszam));
    EditPeldszam->setText(QStringLiteral("1"));
    EditPeldszam->setMaximumWidth(40);
    Label7 = NewLabel(this, QStringLiteral("Label7"), QStringLiteral("példányban"));
    print->addWidget(chkNyomtatas);
    print->addWidget(EditPeldszam);
    print->addWidget(Label7);
    print->addStretch();
    layout->addLayout(print);
    chkPDFNyomtatas = NewCheckBox(this, QStringLiteral("chkPDFNyomtatas"), QStringLiteral("PDF készítése"));
    layout->addWidget(chkPDFNyomtatas);
    QHBoxLayout* buttons = NewOkCancelRow(this, OKBtn, CancelBtn);
    layout->addLayout(buttons);
    connect(chkNyomtatas, &QCheckBox::toggled, this, [this] { chkNyomtatasClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    InstallHelp(this, QStringLiteral("lapok_gyartas_bizkiall.htm"));
}

int TGyartasibizoconfirmForm::Run(const QString& totalCost) {
    // Only the cost is set here; remark, boxes and copies keep what an earlier run of the same
    // dialog left in them.
    BruttoLabel->setText(totalCost);
    return modalRunner().runModal(*this);
}

QString TGyartasibizoconfirmForm::Remark() const {
    return EditBMegjegyzes->text().left(50);
}

bool TGyartasibizoconfirmForm::PrintChecked() const {
    return chkNyomtatas->isChecked();
}

int TGyartasibizoconfirmForm::Copies() const {
    // The number is returned whether or not printing is checked, because a disabled field keeps
    // its text; PrintChecked decides whether it counts.
    return TypedWholeNumber(EditPeldszam->text(), 0);
}

bool TGyartasibizoconfirmForm::PdfChecked() const {
    return chkPDFNyomtatas->isChecked();
}

void TGyartasibizoconfirmForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TGyartasibizoconfirmForm::FormShow() {
    TranslateComponent(this);
    // toggled fires only on a change, so the copies field is brought in line with the box at each
    // show.
    chkNyomtatasClick();
    // Comes after the translation, since the texts of another language can need a different width.
    adjustSize();
}

void TGyartasibizoconfirmForm::chkNyomtatasClick() {
    EditPeldszam->setEnabled(chkNyomtatas->isChecked());
}

} // namespace cv::products
