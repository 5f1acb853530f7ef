// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/mail/BulkMail.h"

#include "common/DataModule.h"
#include "common/KeptPassword.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "customers/list/CustomerListQuery.h"
#include "platform/DbConnection.h"

#include <QFileInfo>

namespace cv {

namespace {

// The password typed into the settings window in this session.
QString& sessionPassword() {
    static QString password;
    return password;
}

QString companySchema() {
    return DataModule().CompanyConnection().schema();
}

int intSetting(const char* key, int fallback) {
    bool ok = false;
    const int v = ReadCompanySetting(QString::fromLatin1(key), QString::number(fallback)).toInt(&ok);
    return ok ? v : fallback;
}

} // namespace

MailSettings ReadMailSettings() {
    MailSettings s;
    s.server = ReadCompanySetting(QStringLiteral("MSERVERNEV"), QString());
    s.port = intSetting("MPORT", 25);
    s.timeout = intSetting("MTIMEOUT", 600);
    s.maxRecipients = intSetting("MMAXCIM", 100);
    s.auth = ReadCompanySettingBool(QStringLiteral("SMTP_AUTH"), QStringLiteral("0"));
    s.user = ReadCompanySetting(QStringLiteral("SMTP_USER"), QString());
    // The password typed in this session, else the kept one (an older version's settings row while
    // the machine keeps none).
    s.password =
        sessionPassword().isEmpty()
            ? ReadKeptPassword(companySchema(), QStringLiteral("SMTP_PWD"),
                               [] { return ReadCompanySetting(QStringLiteral("SMTP_PWD"), QString()); })
            : sessionPassword();
    s.senderName = ReadRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("MFELADO"), QString());
    s.senderAddress = ReadRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("MADDR"), QString());
    return s;
}

void WriteCompanyMailSettings(const MailSettings& s) {
    WriteCompanySetting(QStringLiteral("MSERVERNEV"), s.server);
    WriteCompanySetting(QStringLiteral("MPORT"), QString::number(s.port));
    WriteCompanySetting(QStringLiteral("MTIMEOUT"), QString::number(s.timeout));
    WriteCompanySetting(QStringLiteral("MMAXCIM"), QString::number(s.maxRecipients));
    WriteCompanySetting(QStringLiteral("SMTP_AUTH"), BoolToFlagText(s.auth));
    WriteCompanySetting(QStringLiteral("SMTP_USER"), s.user);
    sessionPassword() = s.password;
    // The password is kept on this machine only; an older version's row goes.
    WriteKeptPassword(companySchema(), QStringLiteral("SMTP_PWD"), s.password);
    DataModule().CompanyConnection().exec(
        QStringLiteral("DELETE FROM beallit WHERE lower(cim) = lower('SMTP_PWD')"));
}

void WriteSenderSettings(const QString& senderName, const QString& senderAddress) {
    WriteRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("MFELADO"), senderName);
    WriteRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("MADDR"), senderAddress);
}

MailRecipients LoadRecipients(DbConnection& db, const SqlDataSet& customerList) {
    MailRecipients r;
    if (!customerList.isActive() || customerList.isEmpty())
        return r;
    const QString sql = QStringLiteral("SELECT u2.email FROM ugyfel2 u2 WHERE u2.kod IN (%1) ORDER BY u2.kod")
                            .arg(CustomerListQuery::CodesSubquery(customerList));
    const QVariantMap params = CustomerListQuery::ParamsFor(sql, customerList.params());
    QSqlQuery q = params.isEmpty() ? db.exec(sql) : db.execNamed(sql, params);
    while (q.next()) {
        ++r.customers;
        QString email = q.value(0).toString();
        email.remove(QLatin1Char(' '));
        for (const QString& part : email.split(QLatin1Char(','), Qt::SkipEmptyParts))
            r.addresses << part;
    }
    return r;
}

QString FirstMissingAttachment(const QStringList& attachments) {
    for (const QString& path : attachments)
        if (!path.isEmpty() && !QFileInfo(path).isFile())
            return path;
    return {};
}

SendOutcome SendAll(const QStringList& recipients, const MailSettings& s, const QString& subject,
                    const QStringList& body, const QStringList& attachments, const MailSender& send,
                    const std::function<void(int, int)>& progress) {
    SendOutcome outcome;
    const int k = s.maxRecipients;
    if (k <= 0 || recipients.isEmpty())
        return outcome;
    const int n = int(recipients.size());
    const int total = n / k + (n % k != 0 ? 1 : 0);
    for (int first = 0; first < n; first += k) {
        postman::MailMessage m;
        m.host = s.server;
        m.port = s.port;
        m.senderName = s.senderName;
        m.senderAddress = s.senderAddress;
        m.to = QStringList{s.senderAddress};
        m.toNames = QStringList{s.senderName};
        m.bcc = recipients.mid(first, k);
        m.subject = subject;
        m.body = body;
        m.attachments = attachments;
        m.priority = 2;
        m.authKind = s.auth ? 1 : 0;
        m.user = s.user;
        m.password = s.password;
        QString refused;
        const postman::SendResult result = send(m, &refused);
        if (result == postman::SendResult::Sent)
            outcome.reached += int(m.bcc.size());
        else if (!outcome.failure.isKeyed())
            outcome.failure = postman::FailureMessage(m, result, refused);
        ++outcome.messages;
        if (progress)
            progress(outcome.messages, total);
        if (result != postman::SendResult::Sent && result != postman::SendResult::RecipientRefused &&
            result != postman::SendResult::InvalidAddress)
            break;
    }
    return outcome;
}

} // namespace cv
