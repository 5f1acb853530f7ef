// SPDX-License-Identifier: LicenseRef-Corvantis
// The hook through which a self-extracting archive gets an extractor program in front of its first
// segment. This class writes nothing and both its sizes are 0; no extractor program exists here, so
// an archive whose name ends in ".EXE" starts at byte 0 unless a descendant says otherwise.
#pragma once

#include "tools/ment/archive/ArchiverTypes.h"

class QIODevice;

namespace cv::archive {

class TCustomSFXGenerator {
public:
    virtual ~TCustomSFXGenerator() = default;

    TLanguage Language() const { return m_language; }
    void SetLanguage(TLanguage language);

    // The size of the extractor program and of its tag information in front of archive F. A
    // descendant that writes a program reads them back from it; these are the defaults.
    virtual qint64 SFXCodeSize(const QString& archiveFile) const;
    virtual qint64 TagInfoSize(const QString& archiveFile) const;

    virtual void LanguageChanged() {}
    // Writes the extractor program from byte 0 of the archive's file.
    virtual void WriteSFXCode(QIODevice& /*stream*/) {}
    // Brings the tag information up to date after a header was written.
    virtual void UpdateTagInfo(QIODevice& /*stream*/) {}

private:
    TLanguage m_language = TLanguage::lgAutomatic;
};

} // namespace cv::archive
