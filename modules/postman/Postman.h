// SPDX-License-Identifier: LicenseRef-Corvantis
// Sending one e-mail over SMTP (libcurl): an HTML body, To, Cc and Bcc recipients, file attachments,
// a priority and an optional login, without TLS. Every call makes and frees its own connection; the
// call blocks the caller until the server answered. A failure is told by its kind; the transfer
// library's words and the server's last reply go to the exception log.
#pragma once

#include "common/MailSendResult.h"

#include <QString>
#include <QStringList>

namespace cv::postman {

struct MailMessage {
    QString host;
    int port = 25;
    QString senderName, senderAddress;
    QStringList to, cc, bcc;
    QStringList toNames; // the names of the To recipients, by position; a missing or empty one: none
    QString subject;
    QStringList body;        // the lines of the HTML body
    QStringList attachments; // full paths; a path that names no file is left out
    int priority = 2;        // 0 lowest ... 4 highest
    int authKind = 0;        // 0 none, 1 user name and password, 2 the server's mechanisms
    QString user, password;
};

using SendResult = MailSendResult;

// The message as it goes to the server: headers (non-ASCII texts encoded as RFC 2047 words) and a
// multipart/mixed body of the HTML part and the attachments. Bcc recipients are in no header.
QByteArray ComposeMime(const MailMessage& message, const QByteArray& boundary = {});

// Sends the message and shows nothing; `refused` gets the address the server refused (or the unusable
// one) when it refused one.
SendResult SendMail(const MailMessage& message, QString* refused = nullptr);
// The user's sentence for the failed send of the message.
MessageText FailureMessage(const MailMessage& message, SendResult result, const QString& refused);
// Sends the message; a refused login shows "A hitelesítés nem sikerült!".
bool Postmanes(const MailMessage& message);

} // namespace cv::postman
