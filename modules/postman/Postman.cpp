// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/postman/Postman.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "platform/ExceptionLog.h"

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

// What the SMTP dialogue last did, followed through the transfer library's trace: the last command
// (its verb, and the address of a MAIL FROM or RCPT TO) and the server's last reply. The lines of a
// login are never kept, so no password reaches the log.
struct Dialogue {
    QByteArray command;
    QString address;
    QByteArray reply;
    bool refused = false; // the server refused the command: what follows (the QUIT) changes nothing
};

int followDialogue(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    auto* d = static_cast<Dialogue*>(user);
    if (d->refused)
        return 0;
    const QByteArray line = QByteArray(data, qsizetype(size)).trimmed();
    if (type == CURLINFO_HEADER_OUT) {
        // A line that is no command is a login's continuation (a user name or password): it changes
        // nothing.
        static const QByteArrayList verbs{"EHLO", "HELO", "AUTH", "MAIL", "RCPT", "DATA", "RSET", "QUIT"};
        const QByteArray verb = line.left(line.indexOf(' ')).toUpper();
        if (!verbs.contains(verb))
            return 0;
        d->command = verb;
        d->address.clear();
        if (verb == "MAIL" || verb == "RCPT") {
            const qsizetype open = line.indexOf('<'), close = line.indexOf('>');
            if (open >= 0 && close > open)
                d->address = QString::fromUtf8(line.mid(open + 1, close - open - 1));
        }
    } else if (type == CURLINFO_HEADER_IN) {
        d->reply = line.left(400);
        d->refused = d->reply.startsWith('4') || d->reply.startsWith('5');
    }
    return 0;
}

SendResult resultOf(CURLcode rc, const Dialogue& d) {
    switch (rc) {
    case CURLE_LOGIN_DENIED:
        return SendResult::LoginRefused;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
        return SendResult::NotReached;
    case CURLE_OPERATION_TIMEDOUT:
        return SendResult::TimedOut;
    default:
        break;
    }
    // A refusal of the server is its reply (4xx or 5xx) to the last command.
    const bool refusal = d.reply.startsWith('4') || d.reply.startsWith('5');
    if (refusal && d.command == "MAIL")
        return SendResult::SenderRefused;
    if (refusal && d.command == "RCPT")
        return SendResult::RecipientRefused;
    if (refusal && d.command == "AUTH")
        return SendResult::LoginRefused;
    return SendResult::Failed;
}

// The transfer library's and the server's own words go to the exception log only.
void logFailure(const MailMessage& m, CURLcode rc, const char* errorBuffer, const Dialogue& d) {
    const QString detail =
        QStringLiteral("SMTP %1:%2: %3 (%4)%5")
            .arg(m.host)
            .arg(m.port)
            .arg(QString::fromUtf8(*errorBuffer ? errorBuffer : curl_easy_strerror(rc)))
            .arg(int(rc))
            .arg(d.reply.isEmpty() ? QString()
                                   : QStringLiteral("; ") + QString::fromLatin1(d.command) +
                                         QStringLiteral(" → ") + QString::fromUtf8(d.reply));
    try {
        WriteExceptionLogFile(QStringLiteral("EMailSend"), detail);
    } catch (const std::exception&) {
        // A log that cannot be written does not change what the user is told.
    }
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
    auto list = [](const QStringList& addresses, const QStringList& names) {
        QByteArrayList parts;
        for (qsizetype i = 0; i < addresses.size(); ++i)
            parts << mailbox(names.value(i), addresses.at(i));
        return parts.join(",\r\n ");
    };
    if (!m.to.isEmpty())
        h += "To: " + list(m.to, m.toNames) + "\r\n";
    if (!m.cc.isEmpty())
        h += "Cc: " + list(m.cc, {}) + "\r\n";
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

SendResult SendMail(const MailMessage& m, QString* refused) {
    auto unusable = [&](const QString& address) {
        if (refused)
            *refused = address;
        return SendResult::InvalidAddress;
    };
    if (!validAddress(m.senderAddress))
        return unusable(m.senderAddress);
    QStringList recipients = m.to + m.cc + m.bcc;
    for (const QString& r : recipients)
        if (!validAddress(r))
            return unusable(r);
    if (recipients.isEmpty())
        return unusable(QString());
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
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Dialogue dialogue;
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, followDialogue);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &dialogue);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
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
    if (rc == CURLE_OK)
        return SendResult::Sent;
    const SendResult result = resultOf(rc, dialogue);
    if (refused && (result == SendResult::SenderRefused || result == SendResult::RecipientRefused))
        *refused = dialogue.address;
    logFailure(m, rc, errorBuffer, dialogue);
    return result;
}

MessageText FailureMessage(const MailMessage& message, SendResult result, const QString& refused) {
    return MailSendFailureMessage(result, message.host, message.port, refused);
}

bool Postmanes(const MailMessage& message) {
    try {
        const SendResult result = SendMail(message);
        if (result == SendResult::LoginRefused)
            ShowError(Msg::MSG_HITELESITES_NEM_SIKERULT);
        return result == SendResult::Sent;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace cv::postman
