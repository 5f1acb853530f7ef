// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/sheetload/StartTexts.h"

namespace cv::sheetload {

// Builds the start texts from four embedded resources on the first call; later calls return the
// same object, so callers share one instance.
BuiltInTexts& StartTexts() {
    static BuiltInTexts texts({QStringLiteral(":/sheetload/lang/CommonMessages.tsv"),
                               QStringLiteral(":/sheetload/lang/frmTermek.tsv"),
                               QStringLiteral(":/sheetload/lang/TMainForm.tsv"),
                               QStringLiteral(":/sheetload/lang/Messages.tsv")});
    return texts;
}

} // namespace cv::sheetload
