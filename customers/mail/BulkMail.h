// SPDX-License-Identifier: LicenseRef-Corvantis
// Bulk e-mail to the customers of the customer list: the SMTP settings of the company and the sender
// of the user, the recipients read from the listed customers' e-mail addresses, and the sending in
// messages of at most a configured number of recipients, each addressed to the sender with the
// recipients as blind copies.
#pragma once

#include "modules/postman/Postman.h"

#include <QStringList>
#include <functional>

namespace cv {

class DbConnection;
class SqlDataSet;

struct MailSettings {
    QString server;
    int port = 25;
    int timeout = 600; // stored and shown; the sending has no time-out of its own
    int maxRecipients = 100;
    bool auth = false;
    QString user, password;
    QString senderName, senderAddress;
};

// The company's SMTP settings (MSERVERNEV, MPORT, MTIMEOUT, MMAXCIM, SMTP_AUTH, SMTP_USER, SMTP_PWD)
// and the user's sender (MFELADO, MADDR); the password typed in this session stands for a stored one.
MailSettings ReadMailSettings();
// The company's SMTP settings; the password is kept for this session only and never stored as
// written (its protected form comes with the payment reminders' sending).
void WriteCompanyMailSettings(const MailSettings& settings);
void WriteSenderSettings(const QString& senderName, const QString& senderAddress);

struct MailRecipients {
    int customers = 0;     // the listed customers read
    QStringList addresses; // in the customers' order, blanks removed, duplicates kept
};
// The addresses of the customers the list holds (UGYFEL2.EMAIL split at commas).
MailRecipients LoadRecipients(DbConnection& db, const SqlDataSet& customerList);

// The first attachment that names no file; empty when every one exists.
QString FirstMissingAttachment(const QStringList& attachments);

// Sends one message; `refused` gets the address the server refused.
using MailSender = std::function<postman::SendResult(const postman::MailMessage&, QString* refused)>;

struct SendOutcome {
    int reached = 0;
    int messages = 0;
    MessageText failure; // what failed first, in the user's words; unkeyed when every message went
};
// Sends the chunks in list order; `progress` is told after each message (and may process window
// messages). A maximum of 0 recipients sends nothing. An exception of the sender stops the rest. A
// server that cannot be reached, a refused login or sender and a time-out stop the rest too (every
// further message would fail the same way); a refused recipient fails its own message only.
SendOutcome SendAll(const QStringList& recipients, const MailSettings& settings, const QString& subject,
                    const QStringList& body, const QStringList& attachments, const MailSender& send,
                    const std::function<void(int sent, int total)>& progress = {});

} // namespace cv
