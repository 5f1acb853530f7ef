// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/DunningMail.h"

#include "common/Dialogs.h"
#include "common/KeptPassword.h"
#include "common/MailSendResult.h"
#include "common/ModuleSettings.h"
#include "common/SettingsStore.h"
#include "modules/dunning/DunningTexts.h"
#include "modules/dunning/ModuleTransaction.h"
#include "modules/dunning/TDunningNyomtatasForm.h"
#include "modules/dunning/TKonfig.h"
#include "platform/AppPaths.h"
#include "platform/DbConnection.h"
#include "printing/report/ReportEngine.h"
#include "printing/report/ReportOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <vector>

namespace dunning {

namespace {

// Takes connection and schema from Konfig(), so ReadMailAccount needs no parameters;
// WriteMailAccount is handed its connection by the caller.
QString setting(const QString& key, const QString& defaultValue) {
    return cv::ReadModuleSetting(Konfig().ADOConnection, Konfig().DBID, key, defaultValue);
}

// The letter of the office's language (email_LAN2.htm), else email.htm, the Hungarian one and that
// of every language without a letter of its own.
QString bodyFile() {
    const QDir data(Konfig().AdatokUtvonal);
    const QString language = Konfig().ProgramLanguage;
    // LAN1 goes straight to email.htm. LAN2 first tries email_LAN2.htm and takes it only if it is
    // an existing file.
    if (language != QLatin1String("LAN1")) {
        const QString own = data.filePath(QStringLiteral("email_%1.htm").arg(language));
        if (QFileInfo(own).isFile())
            return own;
    }
    // Returned without a check that it exists; MailReminder tests the path and names it in its
    // warning.
    return data.filePath(QStringLiteral("email.htm"));
}

} // namespace

// Server, port and user come from the company's settings, the sender from the registry. Absent
// texts come back empty, and MailReminder decides which of them it cannot do without.
MailAccount ReadMailAccount() {
    MailAccount a;
    a.server = setting(QStringLiteral("MSERVERNEV"), QString()).trimmed();
    bool ok = false;
    // Text that is no number, as well as 0 or a negative number, falls back to 587; "465" or " 465
    // " gives 465.
    const int port = setting(QStringLiteral("MPORT"), QStringLiteral("587")).trimmed().toInt(&ok);
    a.port = ok && port > 0 ? port : 587;
    a.user = setting(QStringLiteral("SMTP_USER"), QString());
    // The lambda gives ReadKeptPassword a way to the settings row SMTP_PWD, the row
    // WriteMailAccount deletes once the machine keeps the password.
    a.password = cv::ReadKeptPassword(Konfig().DBID, QStringLiteral("SMTP_PWD"),
                                      [] { return setting(QStringLiteral("SMTP_PWD"), QString()); });
    a.senderName =
        cv::ReadRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("MFELADO"), QString());
    a.senderAddress =
        cv::ReadRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("MADDR"), QString()).trimmed();
    return a;
}

void WriteMailAccount(cv::DbConnection& connection, const MailAccount& a) {
    const QString schema = Konfig().DBID;
    // The machine keeps the password before an older version's row goes.
    cv::WriteKeptPassword(schema, QStringLiteral("SMTP_PWD"), a.password);
    // The settings rows and the deletion belong together, so they share one transaction. The kept
    // password before it and the registry values after it lie outside the database, and a rollback
    // does not undo them.
    InModuleTransaction(connection, [&] {
        cv::WriteModuleSetting(&connection, schema, QStringLiteral("MSERVERNEV"), a.server);
        cv::WriteModuleSetting(&connection, schema, QStringLiteral("MPORT"), QString::number(a.port));
        // Derived, not entered: an empty user stores "0", any other "1". MailReminder makes the
        // same choice from the user name itself when it sends.
        cv::WriteModuleSetting(&connection, schema, QStringLiteral("SMTP_AUTH"),
                               a.user.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
        cv::WriteModuleSetting(&connection, schema, QStringLiteral("SMTP_USER"), a.user);
        // The key is compared in lower case on both sides, so the row goes whatever the case it
        // was stored in.
        connection.exec(QStringLiteral("DELETE FROM beallit WHERE lower(cim) = lower('SMTP_PWD')"));
    });
    cv::WriteRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("MFELADO"), a.senderName);
    cv::WriteRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("MADDR"), a.senderAddress);
}

// Only success is remembered. After a failed search the pointer is still null, so the next call
// goes through the candidates again and finds a library installed in the meantime.
PostmanesFunction LoadPostmanes() {
    // The library lies beside the program (the installed folder, else the running executable's
    // folder), else on the library path; once loaded it stays loaded.
    static PostmanesFunction function = nullptr;
    if (function)
        return function;
    const QString name = QStringLiteral("libpostman.so");
    QStringList candidates;
    for (const QString& folder : {cv::AppPaths::programFolder(), QCoreApplication::applicationDirPath()}) {
        const QString beside = QDir(folder).filePath(name);
        if (QFileInfo::exists(beside))
            candidates << beside;
    }
    // The bare name comes last: QLibrary adds the platform's prefix and suffix itself and leaves
    // the search to the system loader.
    candidates << QStringLiteral("postman");
    for (const QString& path : candidates) {
        // The QLibrary object ends with each pass, but its destructor does not unload the library,
        // so the resolved address stays valid.
        QLibrary library(path);
        if (library.load()) {
            // A library that loads but lacks the export leaves the pointer null, and the next
            // candidate is tried.
            function = reinterpret_cast<PostmanesFunction>(library.resolve("PostmanesEredmeny"));
            if (function)
                break;
        }
    }
    return function;
}

// Runs in a fixed order: confirm, find the recipient, check what is needed, write the PDF, send.
// Each step before the send can end the call with false, so no letter goes out half prepared.
bool MailReminder(TDunningNyomtatasForm& print) {
    if (print.ReminderCount() == 0)
        return false;
    if (cv::AskQuestion(Message(QStringLiteral("KERDES_MAIL"))) != cv::mrYes)
        return false;
    const TDunningNyomtatasForm::Reminder& r = print.Reminders().first();
    cv::DbConnection& db = CompanyConnection();
    QString name = r.name;
    QString address = r.email.trimmed();
    // to_regclass gives null for a relation that does not exist instead of raising an error. A
    // database without ugyfelview, or a reminder without a customer code, thus keeps the name and
    // address stored with the reminder.
    if (!r.customerCode.isNull() &&
        db.scalar(QStringLiteral("SELECT to_regclass('ugyfelview') IS NOT NULL")).toBool()) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT nev, email FROM ugyfelview WHERE kod = ?"),
                              {r.customerCode.toInt()});
        if (q.next()) {
            // Name and address are judged separately. A customer row with a name but a blank
            // e-mail gives the new name together with the reminder's own address.
            if (!q.value(0).toString().trimmed().isEmpty())
                name = q.value(0).toString().trimmed();
            if (!q.value(1).toString().trimmed().isEmpty())
                address = q.value(1).toString().trimmed();
        }
    }
    const MailAccount account = ReadMailAccount();
    const QString body = bodyFile();
    // Gathered first and shown together, so that the user sees everything missing in one message.
    QStringList missing;
    if (address.isEmpty())
        missing << Text(QStringLiteral("rsCimzettEmail"));
    if (account.server.isEmpty())
        missing << Text(QStringLiteral("rsSmtpKiszolgalo"));
    if (account.senderAddress.isEmpty())
        missing << Text(QStringLiteral("rsFeladoCim"));
    if (!QFileInfo(body).isFile())
        missing << Text(QStringLiteral("rsLevelTorzs"), {QDir::toNativeSeparators(body)});
    if (!missing.isEmpty()) {
        cv::ShowWarning(
            Message(QStringLiteral("MSG_DUNNING_EMAIL_HIANYZIK"), {missing.join(QStringLiteral(", "))}));
        return false;
    }
    QFile bodyText(body);
    // The file was found above, but opening it can still fail, for example for lack of read
    // permission; the user gets the same message.
    if (!bodyText.open(QIODevice::ReadOnly)) {
        cv::ShowWarning(Message(QStringLiteral("MSG_DUNNING_EMAIL_HIANYZIK"),
                                {Text(QStringLiteral("rsLevelTorzs"), {QDir::toNativeSeparators(body)})}));
        return false;
    }
    // An empty file still splits into one empty line, so the pointer array built from these lines
    // below is never empty.
    const QStringList bodyLines = QString::fromUtf8(bodyText.readAll()).split(QLatin1Char('\n'));
    const QString subject = r.templateTitle.trimmed().isEmpty() ? r.title : r.templateTitle;

    // The letter as a PDF in a folder of its own, removed afterwards.
    QTemporaryDir folder;
    QString title = r.title.isEmpty() ? DefaultText(QStringLiteral("rsfizetesifelszolitas")) : r.title;
    // A slash in the title would be read as a folder separator in the path. The title "A/B" of
    // reminder 12 gives "A-B 12.pdf".
    title.replace(QLatin1Char('/'), QLatin1Char('-'));
    const QString pdf = folder.filePath(QStringLiteral("%1 %2.pdf").arg(title).arg(r.number));
    try {
        cv::Report& report = print.report();
        report.device = cv::ReportDevice::PdfFile;
        // The report belongs to the print form, so its device must go back to the screen. The
        // destructor does this on leaving the try block, also when generating or writing throws.
        struct Reset {
            cv::Report& r;
            ~Reset() { r.device = cv::ReportDevice::Screen; }
        } reset{report};
        cv::ReportEngine engine(report);
        cv::WriteReportPdf(engine.generate(), pdf);
    } catch (const std::exception& e) {
        cv::ShowWarning(cv::MessageText::keyedText(QStringLiteral("MSG_PDF_SIKERTELEN"),
                                                   Text(QStringLiteral("MSG_PDF_SIKERTELEN")) +
                                                       QLatin1Char(' ') + cv::UserMessage(e).text()));
        return false;
    }

    const PostmanesFunction send = LoadPostmanes();
    // Stays Failed when the library could not be loaded, since the send is then skipped.
    cv::MailSendResult result = cv::MailSendResult::Failed;
    QString refused;
    if (send) {
        // The library takes plain char pointers. These named arrays own the bytes until the call
        // returns; a pointer taken from a temporary toUtf8() result would dangle.
        const QByteArray host = account.server.toUtf8(), sender = account.senderName.toUtf8(),
                         from = account.senderAddress.toUtf8(), to = address.toUtf8(), toName = name.toUtf8(),
                         subj = subject.toUtf8(), user = account.user.toUtf8(),
                         password = account.password.toUtf8(), attachment = pdf.toUtf8();
        // One vector owns the lines, the other points into them; both must outlive the call, and
        // the owning one must not change once the pointers are taken.
        std::vector<QByteArray> lines;
        for (const QString& l : bodyLines)
            lines.push_back(l.toUtf8());
        std::vector<const char*> bodyPointers;
        for (const QByteArray& l : lines)
            bodyPointers.push_back(l.constData());
        const char* toList[] = {to.constData()};
        const char* toNames[] = {toName.constData()};
        const char* attachments[] = {attachment.constData()};
        // Zeroed beforehand, so refused is an empty string when the library writes nothing. Its
        // size goes along as the last argument.
        char refusedAddress[512] = {};
        // The arguments are positional and each list is followed by its count: one recipient with
        // a name, two empty lists, the body lines, one attachment. User and password are passed
        // even when the login flag is 0.
        result = cv::MailSendResultOf(
            send(host.constData(), account.port, sender.constData(), from.constData(), toList, toNames, 1,
                 nullptr, 0, nullptr, 0, subj.constData(), bodyPointers.data(), int(bodyPointers.size()),
                 attachments, 1, 2, account.user.isEmpty() ? 0 : 1, user.constData(), password.constData(),
                 refusedAddress, int(sizeof refusedAddress)));
        refused = QString::fromUtf8(refusedAddress);
    }
    const bool sent = result == cv::MailSendResult::Sent;
    // A missing library is tested before the general failure, because the result is Failed there
    // too and would otherwise give a message about the server.
    if (sent)
        cv::ShowInformation(Message(QStringLiteral("MSG_DUNNING_EMAIL_ELKULDVE"), {address}));
    else if (!send)
        cv::ShowError(Message(QStringLiteral("MSG_DUNNING_EMAIL_KONYVTAR")));
    else
        cv::ShowError(cv::MailSendFailureMessage(result, account.server, account.port, refused));
    return sent;
}

} // namespace dunning
