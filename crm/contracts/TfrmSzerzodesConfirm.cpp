// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/contracts/TfrmSzerzodesConfirm.h"

#include <QCheckBox>

namespace cv {

TfrmSzerzodesConfirm::TfrmSzerzodesConfirm(QWidget* parent)
    : CrmConfirmDialog(QStringLiteral("frmSzerzodesConfirm"), QStringLiteral("Szerződés"),
                       QStringLiteral("Szerződés"), parent) {
    CheckBox1->setText(QStringLiteral("Szerződés &nyomtatása"));
}

} // namespace cv
