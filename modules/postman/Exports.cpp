// SPDX-License-Identifier: LicenseRef-Corvantis
// The C export of the e-mail library over SendMail.
#include "modules/postman/Postman.h"
#include "modules/postman/postman.h"

namespace {

QString text(const char* s) {
    return s ? QString::fromUtf8(s) : QString();
}

QStringList list(const char* const* items, int32_t count) {
    QStringList l;
    for (int32_t i = 0; items && i < count; ++i)
        l << text(items[i]);
    return l;
}

} // namespace

extern "C" uint8_t Postmanes(const char* host, int32_t port, const char* senderName,
                             const char* senderAddress, const char* const* to, int32_t toCount,
                             const char* const* cc, int32_t ccCount, const char* const* bcc, int32_t bccCount,
                             const char* subject, const char* const* body, int32_t bodyCount,
                             const char* const* attachments, int32_t attachmentCount, uint8_t priority,
                             uint8_t authKind, const char* user, const char* password) {
    cv::postman::MailMessage m;
    m.host = text(host);
    m.port = port;
    m.senderName = text(senderName);
    m.senderAddress = text(senderAddress);
    m.to = list(to, toCount);
    m.cc = list(cc, ccCount);
    m.bcc = list(bcc, bccCount);
    m.subject = text(subject);
    m.body = list(body, bodyCount);
    m.attachments = list(attachments, attachmentCount);
    m.priority = priority;
    m.authKind = authKind;
    m.user = text(user);
    m.password = text(password);
    return cv::postman::Postmanes(m) ? 1 : 0;
}
