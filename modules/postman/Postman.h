// SPDX-License-Identifier: LicenseRef-Corvantis
// Sending one e-mail over SMTP (libcurl): an HTML body, To, Cc and Bcc recipients, file attachments,
// a priority and an optional login, without TLS. Every call makes and frees its own connection; the
// call blocks the caller until the server answered.
#pragma once

#include <QString>
#include <QStringList>

namespace cv::postman {

struct MailMessage {
    QString host;
    int port = 25;
    QString senderName, senderAddress;
    QStringList to, cc, bcc;
    QString subject;
    QStringList body;        // the lines of the HTML body
    QStringList attachments; // full paths; a path that names no file is left out
    int priority = 2;        // 0 lowest ... 4 highest
    int authKind = 0;        // 0 none, 1 user name and password, 2 the server's mechanisms
    QString user, password;
};

enum class SendResult { Sent, LoginRefused, Failed };

// The message as it goes to the server: headers (non-ASCII texts encoded as RFC 2047 words) and a
// multipart/mixed body of the HTML part and the attachments. Bcc recipients are in no header.
QByteArray ComposeMime(const MailMessage& message, const QByteArray& boundary = {});

// Sends the message; a refused login shows "A hitelesítés nem sikerült!".
SendResult SendMail(const MailMessage& message);
bool Postmanes(const MailMessage& message);

} // namespace cv::postman
