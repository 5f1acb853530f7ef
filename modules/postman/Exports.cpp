// SPDX-License-Identifier: LicenseRef-Corvantis
// The C exports of the e-mail library over SendMail.
#include "modules/postman/Postman.h"
#include "modules/postman/postman.h"

#include <cstring>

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

cv::postman::MailMessage message(const char* host, int32_t port, const char* senderName,
                                 const char* senderAddress, const char* const* to, int32_t toCount,
                                 const char* const* cc, int32_t ccCount, const char* const* bcc,
                                 int32_t bccCount, const char* subject, const char* const* body,
                                 int32_t bodyCount, const char* const* attachments, int32_t attachmentCount,
                                 uint8_t priority, uint8_t authKind, const char* user, const char* password) {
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
    return m;
}

} // namespace

extern "C" uint8_t Postmanes(const char* host, int32_t port, const char* senderName,
                             const char* senderAddress, const char* const* to, int32_t toCount,
                             const char* const* cc, int32_t ccCount, const char* const* bcc, int32_t bccCount,
                             const char* subject, const char* const* body, int32_t bodyCount,
                             const char* const* attachments, int32_t attachmentCount, uint8_t priority,
                             uint8_t authKind, const char* user, const char* password) {
    return cv::postman::Postmanes(message(host, port, senderName, senderAddress, to, toCount, cc, ccCount,
                                          bcc, bccCount, subject, body, bodyCount, attachments,
                                          attachmentCount, priority, authKind, user, password))
               ? 1
               : 0;
}

extern "C" int32_t PostmanesEredmeny(const char* host, int32_t port, const char* senderName,
                                     const char* senderAddress, const char* const* to,
                                     const char* const* toNames, int32_t toCount, const char* const* cc,
                                     int32_t ccCount, const char* const* bcc, int32_t bccCount,
                                     const char* subject, const char* const* body, int32_t bodyCount,
                                     const char* const* attachments, int32_t attachmentCount,
                                     uint8_t priority, uint8_t authKind, const char* user,
                                     const char* password, char* refused, int32_t refusedSize) {
    cv::postman::MailMessage m =
        message(host, port, senderName, senderAddress, to, toCount, cc, ccCount, bcc, bccCount, subject, body,
                bodyCount, attachments, attachmentCount, priority, authKind, user, password);
    m.toNames = list(toNames, toNames ? toCount : 0);
    QString address;
    cv::postman::SendResult result = cv::postman::SendResult::Failed;
    try {
        result = cv::postman::SendMail(m, &address);
    } catch (const std::exception&) {
        // Anything the sending raised is a failure of its own kind; nothing crosses the C boundary.
    }
    if (refused && refusedSize > 0) {
        // Whole characters only, so that the caller reads valid UTF-8.
        QByteArray bytes = address.toUtf8();
        while (bytes.size() >= refusedSize) {
            address.chop(address.size() >= 2 && address.back().isLowSurrogate() ? 2 : 1);
            bytes = address.toUtf8();
        }
        std::memcpy(refused, bytes.constData(), size_t(bytes.size()));
        refused[bytes.size()] = 0;
    }
    return int32_t(result);
}
