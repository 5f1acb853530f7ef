// SPDX-License-Identifier: LicenseRef-Corvantis
// The e-mail library against a real SMTP server (aiosmtpd) on the local host: the envelope and the
// headers of a message, its HTML part and attachment, the login, a refused login and a server that
// is not there.
#include "modules/postman/Postman.h"
#include "modules/postman/postman.h"
#include "support/PythonServer.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace cv;
using cv::test::PythonServer;
using cv::test::ScriptedDialogs;

class TestPostman : public QObject {
    Q_OBJECT
    QTemporaryDir m_mailbox;
    std::unique_ptr<PythonServer> m_server;

    QList<QJsonObject> received() const { return cv::test::ReceivedMails(m_mailbox.path()); }

    postman::MailMessage message() const {
        postman::MailMessage m;
        m.host = QStringLiteral("127.0.0.1");
        m.port = m_server->port();
        m.senderName = QStringLiteral("Kovács Árpád");
        m.senderAddress = QStringLiteral("arpad@example.hu");
        m.to = {m.senderAddress};
        m.subject = QStringLiteral("Ajánlat");
        m.body = {QStringLiteral("<p>Tisztelt Ügyfelünk!</p>")};
        return m;
    }

private slots:
    void init() {
        QDir dir(m_mailbox.path());
        for (const QString& name : dir.entryList(QDir::Files))
            dir.remove(name);
        if (!m_server)
            m_server =
                std::make_unique<PythonServer>(QStringLiteral(CV_SMTP_SERVER), QStringList{m_mailbox.path()});
        QVERIFY2(m_server->port() > 0, "the SMTP server did not start");
    }

    void messageGoesToTheSenderWithBlindCopies() {
        QTemporaryDir files;
        const QString attachment = files.filePath(QStringLiteral("árlista 2024.pdf"));
        QFile f(attachment);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(3000, 'x'));
        f.close();
        postman::MailMessage m = message();
        m.bcc = {QStringLiteral("elso@example.hu"), QStringLiteral("masodik@example.hu")};
        // Texts longer than 255 characters travel whole.
        m.subject = QStringLiteral("Őszi ajánlatunk: ") + QString(300, QLatin1Char('x'));
        const QString line = QStringLiteral("<p>") + QString(400, QChar(0x0171)) + QStringLiteral("</p>");
        m.body = {QStringLiteral("<h1>Árlista</h1>"), line};
        m.attachments = {attachment, files.filePath(QStringLiteral("nincs ilyen.pdf"))};
        m.priority = 2;
        QVERIFY(postman::Postmanes(m));

        const QList<QJsonObject> mails = received();
        QCOMPARE(mails.size(), 1);
        const QJsonObject mail = mails.first();
        QCOMPARE(mail[QStringLiteral("from")].toString(), QStringLiteral("arpad@example.hu"));
        QCOMPARE(mail[QStringLiteral("rcpt")].toArray().toVariantList(),
                 (QVariantList{QStringLiteral("arpad@example.hu"), QStringLiteral("elso@example.hu"),
                               QStringLiteral("masodik@example.hu")}));
        QVERIFY(!mail[QStringLiteral("bcc")].toBool());
        QCOMPARE(mail[QStringLiteral("to")].toString(), QStringLiteral("arpad@example.hu"));
        QCOMPARE(mail[QStringLiteral("fromHeader")].toString(),
                 QStringLiteral("Kovács Árpád <arpad@example.hu>"));
        QCOMPARE(mail[QStringLiteral("subject")].toString(), m.subject);
        QCOMPARE(mail[QStringLiteral("priority")].toString(), QStringLiteral("3 (Normal)"));
        QCOMPARE(mail[QStringLiteral("html")].toArray().first().toString().trimmed(),
                 QStringLiteral("<h1>Árlista</h1>\r\n") + line);
        // The missing attachment is left out; the other arrives whole under its name.
        const QJsonArray attachments = mail[QStringLiteral("attachments")].toArray();
        QCOMPARE(attachments.size(), 1);
        QCOMPARE(attachments.first()[QStringLiteral("name")].toString(), QStringLiteral("árlista 2024.pdf"));
        QCOMPARE(attachments.first()[QStringLiteral("size")].toInt(), 3000);
    }

    // An attachment's name stays one quoted parameter of its Content-Type, whatever it holds.
    void theAttachmentsNameIsOneQuotedParameter_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("parameter");
        QTest::newRow("plain") << "plain.pdf"
                               << "name=\"plain.pdf\"";
        QTest::newRow("quote and semicolon") << "Level\"; filename=\"evil.exe 1.pdf"
                                             << "name=\"Level\\\"; filename=\\\"evil.exe 1.pdf\"";
        QTest::newRow("backslash") << "a\\b.pdf"
                                   << "name=\"a\\\\b.pdf\"";
    }
    void theAttachmentsNameIsOneQuotedParameter() {
        QFETCH(QString, file);
        QFETCH(QString, parameter);
        QTemporaryDir files;
        QFile f(files.filePath(file));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF");
        f.close();
        postman::MailMessage m = message();
        m.attachments = {f.fileName()};
        const QByteArray mime = postman::ComposeMime(m, "hatar");
        QVERIFY2(mime.contains("Content-Type: application/pdf; " + parameter.toLatin1() + "\r\n"),
                 mime.constData());
        QVERIFY(postman::Postmanes(m));
        const QJsonArray attachments = received().first()[QStringLiteral("attachments")].toArray();
        QCOMPARE(attachments.size(), 1);
        QCOMPARE(attachments.first()[QStringLiteral("name")].toString(), file);
    }

    // A line break in the sender's name would end the header: it is left out, and the message goes.
    void aLineBreakInTheSendersNameIsLeftOut_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fromHeader");
        QTest::newRow("plain text") << "Kiss Anna\r\nBcc evil"
                                    << "Kiss AnnaBcc evil <arpad@example.hu>";
        QTest::newRow("accented") << "Kovács\r\nÁrpád"
                                  << "KovácsÁrpád <arpad@example.hu>";
    }
    void aLineBreakInTheSendersNameIsLeftOut() {
        QFETCH(QString, name);
        QFETCH(QString, fromHeader);
        postman::MailMessage m = message();
        m.senderName = name;
        QVERIFY(postman::Postmanes(m));
        const QList<QJsonObject> mails = received();
        QCOMPARE(mails.size(), 1);
        QCOMPARE(mails.first()[QStringLiteral("fromHeader")].toString(), fromHeader);
        QCOMPARE(mails.first()[QStringLiteral("rcpt")].toArray().size(), 1);
    }

    void fiveHundredBlindCopiesGoInOneMessage() {
        postman::MailMessage m = message();
        for (int i = 0; i < 500; ++i)
            m.bcc << QStringLiteral("vevo%1@example.hu").arg(i);
        QVERIFY(postman::Postmanes(m));
        const QList<QJsonObject> mails = received();
        QCOMPARE(mails.size(), 1);
        QCOMPARE(mails.first()[QStringLiteral("rcpt")].toArray().size(), 501);
    }

    void loginKinds() {
        postman::MailMessage m = message();
        m.user = QStringLiteral("postas");
        m.password = QStringLiteral("titok");
        m.authKind = 0; // a user name without the login kind sends without logging in
        QVERIFY(postman::Postmanes(m));
        m.authKind = 1;
        QVERIFY(postman::Postmanes(m));
        const QList<QJsonObject> mails = received();
        QCOMPARE(mails.size(), 2);
        QVERIFY(!mails[0][QStringLiteral("authenticated")].toBool());
        QVERIFY(mails[1][QStringLiteral("authenticated")].toBool());
    }

    void refusedLoginSaysSoAndSendsNothing() {
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QString());
        postman::MailMessage m = message();
        m.authKind = 1;
        m.user = QStringLiteral("postas");
        m.password = QStringLiteral("rossz");
        QVERIFY(!postman::Postmanes(m));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text, QStringLiteral("A hitelesítés nem sikerült!"));
        QVERIFY(received().isEmpty());
    }

    void serverThatIsNotThereFailsWithoutMessage() {
        ScriptedDialogs dialogs;
        postman::MailMessage m = message();
        m.port = cv::test::UnusedLocalPort();
        QVERIFY(!postman::Postmanes(m));
        QVERIFY(dialogs.shown().isEmpty());
    }

    void exportedFunctionTakesUtf8Lists() {
        const QByteArray host = "127.0.0.1", name = "Kovács Árpád", from = "arpad@example.hu",
                         subject = "Ünnepi nyitvatartás";
        const char* to[] = {"arpad@example.hu"};
        const char* bcc[] = {"vevo@example.hu"};
        const char* body[] = {"<p>Zárva</p>"};
        QCOMPARE(Postmanes(host.constData(), m_server->port(), name.constData(), from.constData(), to, 1,
                           nullptr, 0, bcc, 1, subject.constData(), body, 1, nullptr, 0, 2, 0, "", ""),
                 uint8_t(1));
        const QList<QJsonObject> mails = received();
        QCOMPARE(mails.size(), 1);
        QCOMPARE(mails.first()[QStringLiteral("subject")].toString(), QStringLiteral("Ünnepi nyitvatartás"));
    }
};

CV_TEST_MAIN(TestPostman)
#include "test_postman.moc"
