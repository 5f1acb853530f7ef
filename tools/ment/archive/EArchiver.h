// SPDX-License-Identifier: LicenseRef-Corvantis
// The exceptions of the archive components. Each carries its text in the component's language with
// the text's key, so that a host and a test know which refusal it was.
#pragma once

#include "platform/Errors.h"
#include "tools/ment/archive/TMessages.h"

namespace cv::archive {

class EArchiver : public ECorvantis {
public:
    EArchiver(const TMessages& messages, TMsg key, const QVariantList& args = {})
        : ECorvantis(MessageText::keyedText(MessageKeyName(key), messages.Format(key, args)))
        , m_key(key) {}
    TMsg key() const noexcept { return m_key; }
    const char* className() const noexcept override { return "EArchiver"; }

private:
    TMsg m_key;
};

// A block whose checksum does not match its payload.
class EArchiverBadCRC : public EArchiver {
public:
    using EArchiver::EArchiver;
    const char* className() const noexcept override { return "EArchiverBadCRC"; }
};

// An encrypted block that the key does not open.
class EArchiverBadKey : public EArchiver {
public:
    using EArchiver::EArchiver;
    const char* className() const noexcept override { return "EArchiverBadKey"; }
};

class EArchiverUncompress : public EArchiver {
public:
    using EArchiver::EArchiver;
    const char* className() const noexcept override { return "EArchiverUncompress"; }
};

class EArchiverCompress : public EArchiver {
public:
    using EArchiver::EArchiver;
    const char* className() const noexcept override { return "EArchiverCompress"; }
};

} // namespace cv::archive
