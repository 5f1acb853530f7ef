// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/archive/TCustomSFXGenerator.h"

namespace cv::archive {

void TCustomSFXGenerator::SetLanguage(TLanguage language) {
    m_language = language;
    LanguageChanged();
}

qint64 TCustomSFXGenerator::SFXCodeSize(const QString& /*archiveFile*/) const {
    return 0;
}

qint64 TCustomSFXGenerator::TagInfoSize(const QString& /*archiveFile*/) const {
    return 0;
}

} // namespace cv::archive
