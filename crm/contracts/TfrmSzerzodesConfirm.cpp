// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/contracts/TfrmSzerzodesConfirm.h"

#include "common/WindowHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace cv {

// Sets up the save confirmation on the shared dialog: words the print check box for a contract and
// stacks the total's caption under the title line.
TfrmSzerzodesConfirm::TfrmSzerzodesConfirm(QWidget* parent)
    : CrmConfirmDialog(QStringLiteral("frmSzerzodesConfirm"), QStringLiteral("Szerződés"),
                       QStringLiteral("Szerződés"), parent) {
    CheckBox1->setText(QStringLiteral("Szerződés &nyomtatása"));
    lblTitle = NewCaptionLabel(QStringLiteral("lblTitle"), QStringLiteral("Szerződés végösszesen:"), this);
    // A widget sits in one layout at a time, so the label leaves the grid before the box takes it.
    Grid->removeWidget(CimLabel);
    auto* title = new QVBoxLayout;
    title->addWidget(CimLabel);
    title->addWidget(lblTitle);
    Grid->addLayout(title, 0, 0, 1, 2);
}

} // namespace cv
