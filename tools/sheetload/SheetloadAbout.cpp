// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/sheetload/SheetloadAbout.h"

#include "common/TNevjegyForm.h"
#include "platform/BuildConstants.h"
#include "platform/MessageService.h"

#include <QLabel>

namespace cv::sheetload {

// Fills the program's name and its release, with the build version in brackets, into a form on the
// stack, then runs it modally over the owner.
void ShowAboutBox(QWidget* owner) {
    TNevjegyForm about(owner);
    about.lblProgram->setText(QStringLiteral("Sheetload"));
    about.lblVerzio->setText(QStringLiteral("2007. december (%1)").arg(build::Version().toString()));
    modalRunner().runModal(about);
}

} // namespace cv::sheetload
