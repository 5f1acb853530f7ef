// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/dbmaint/DbmaintTexts.h"

namespace cv::dbmaint {

BuiltInTexts& DbmaintTexts() {
    static BuiltInTexts texts({QStringLiteral(":/dbmaint/lang/TMainForm.tsv"),
                               QStringLiteral(":/dbmaint/lang/TSzallevszures.tsv"),
                               QStringLiteral(":/dbmaint/lang/Messages.tsv")});
    return texts;
}

} // namespace cv::dbmaint
