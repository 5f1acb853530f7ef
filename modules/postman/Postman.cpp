// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/postman/Postman.h"

#include "common/Dialogs.h"
#include "common/Messages.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTimeZone>
#include <QUrl>
#include <QUuid>

#include <curl/curl.h>
#include <mutex>

namespace cv::postman {

namespace {

bool isAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() > 126 || c.unicode() < 32)
            return false;
    return true;
}

// A header text as RFC 2047 encoded words of UTF-8 (each at most 75 characters, characters never split),
// or as it stands when it is plain printable ASCII.
QByteArray encodeWords(const QString& text) {
    if (isAscii(text) && text.size() <= 900)
        return text.toLatin1();
    QByteArray out;
    QByteArray chunk;
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        QString ch = text.mid(i, text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1);
        i += int(ch.size()) - 1;
        // 45 bytes of UTF-8 give 60 characters of base64: the word stays within 75.
        const QByteArray bytes = ch.toUtf8();
        if (chunk.size() + bytes.size() > 45)
            flush();
        chunk += bytes;
    }
    flush();
    return out;
}

// A plain ASCII text as the inside of a quoted string: its backslashes and quotes escaped.
QByteArray quotedText(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return quoted.toLatin1();
}

QByteArray mailbox(const QString& givenName, const QString& address) {
    const QByteArray addr = "<" + address.toUtf8() + ">";
    // A line break in the name would come back out of its encoding and end the header.
    QString name = givenName;
    name.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    if (name.isEmpty())
        return addr;
    if (isAscii(name))
        return "\"" + quotedText(name) + "\" " + addr;
    return encodeWords(name) + " " + addr;
}

// The content type of an attachment by its name: a PDF as such, so that mail programs open it as a
// document; anything else as plain bytes.
QByteArray attachmentType(const QString& fileName) {
    if (fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return "application/pdf";
    return "application/octet-stream";
}

QByteArray base64Lines(const QByteArray& data) {
    const QByteArray b64 = data.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < b64.size(); i += 76)
        out += b64.mid(i, 76) + "\r\n";
    return out;
}

QByteArray rfc2822Date() {
    const QDateTime now = QDateTime::currentDateTime();
    const int offset = now.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
    return (QLocale::c().toString(now, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")) + zone).toLatin1();
}

// An address that could change the SMTP dialogue or a header is refused.
bool validAddress(const QString& address) {
    if (address.trimmed().isEmpty())
        return false;
    for (const QChar c : address)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('<') ||
            c == QLatin1Char('>') || c == QLatin1Char(',') || c.unicode() < 32)
            return false;
    return true;
}

struct Upload {
    QByteArray data;
    qsizetype pos = 0;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* user) {
    auto* u = static_cast<Upload*>(user);
    const qsizetype room = qsizetype(size * count);
    const qsizetype n = qMin(room, u->data.size() - u->pos);
    if (n <= 0)
        return 0;
    memcpy(buffer, u->data.constData() + u->pos, size_t(n));
    u->pos += n;
    return size_t(n);
}

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

QByteArray ComposeMime(const MailMessage& m, const QByteArray& givenBoundary) {
    const QByteArray boundary =
        givenBoundary.isEmpty() ? "=_cv_" + QUuid::createUuid().toByteArray(QUuid::Id128) : givenBoundary;
    QByteArray h;
    h += "Date: " + rfc2822Date() + "\r\n";
    h += "From: " + mailbox(m.senderName, m.senderAddress) + "\r\n";
    auto list = [](const QStringList& addresses) {
        QByteArrayList parts;
        for (const QString& a : addresses)
            parts << "<" + a.toUtf8() + ">";
        return parts.join(",\r\n ");
    };
    if (!m.to.isEmpty())
        h += "To: " + list(m.to) + "\r\n";
    if (!m.cc.isEmpty())
        h += "Cc: " + list(m.cc) + "\r\n";
    h += "Subject: " + encodeWords(m.subject) + "\r\n";
    static const char* const xPriority[] = {"5 (Lowest)", "4 (Low)", "3 (Normal)", "2 (High)", "1 (Highest)"};
    static const char* const importance[] = {"low", "low", "normal", "high", "high"};
    if (m.priority >= 0 && m.priority <= 4) {
        h += QByteArray("X-Priority: ") + xPriority[m.priority] + "\r\n";
        h += QByteArray("Importance: ") + importance[m.priority] + "\r\n";
    }
    h += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@corvantis>\r\n";
    h += "MIME-Version: 1.0\r\n";
    h += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    QByteArray body = "This is a multi-part message in MIME format.\r\n";
    body += "--" + boundary + "\r\n";
    body += "Content-Type: text/html; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    body += base64Lines(m.body.join(QStringLiteral("\r\n")).toUtf8());
    for (const QString& path : m.attachments) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString name = QFileInfo(path).fileName();
        const QByteArray encoded = QUrl::toPercentEncoding(name);
        body += "--" + boundary + "\r\n";
        // The name stays one quoted parameter whatever it holds.
        body += "Content-Type: " + attachmentType(name) + "; name=\"" +
                (isAscii(name) ? quotedText(name) : encodeWords(name)) + "\"\r\n";
        body += "Content-Transfer-Encoding: base64\r\n";
        body += "Content-Disposition: attachment; filename*=UTF-8''" + encoded + "\r\n\r\n";
        body += base64Lines(file.readAll());
    }
    body += "--" + boundary + "--\r\n";
    return h + body;
}

SendResult SendMail(const MailMessage& m) {
    if (!validAddress(m.senderAddress))
        return SendResult::Failed;
    QStringList recipients = m.to + m.cc + m.bcc;
    for (const QString& r : recipients)
        if (!validAddress(r))
            return SendResult::Failed;
    if (recipients.isEmpty())
        return SendResult::Failed;
    globalInit();
    CURL* curl = curl_easy_init();
    if (!curl)
        return SendResult::Failed;
    Upload upload{ComposeMime(m)};
    const QByteArray url = "smtp://" + QUrl::toAce(m.host) + ":" + QByteArray::number(m.port);
    const QByteArray from = "<" + m.senderAddress.toUtf8() + ">";
    curl_slist* rcpt = nullptr;
    for (const QString& r : recipients)
        rcpt = curl_slist_append(rcpt, ("<" + r.toUtf8() + ">").constData());
    const QByteArray user = m.user.toUtf8(), password = m.password.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_NONE));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // A server that stops answering ends the call after a minute without progress.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    if (m.authKind == 1 || m.authKind == 2) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
        curl_easy_setopt(curl, CURLOPT_LOGIN_OPTIONS, "AUTH=*");
    }
    const CURLcode rc = curl_easy_perform(curl);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    if (rc == CURLE_LOGIN_DENIED) {
        ShowError(Msg::MSG_HITELESITES_NEM_SIKERULT);
        return SendResult::LoginRefused;
    }
    return rc == CURLE_OK ? SendResult::Sent : SendResult::Failed;
}

bool Postmanes(const MailMessage& message) {
    try {
        return SendMail(message) == SendResult::Sent;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace cv::postman
