// SPDX-License-Identifier: LicenseRef-Corvantis
// The reminder letter by e-mail against a real SMTP server (aiosmtpd): one message with the letter as
// a readable PDF, the template's name as the subject; a refused login says so; a missing address,
// server or body file is refused before anything is sent; the password kept on this machine.
#include "DunningFixture.h"
#include "PdfTools.h"
#include "common/KeptPassword.h"
#include "common/SettingsStore.h"
#include "modules/dunning/DunningMail.h"
#include "modules/dunning/TDunningNyomtatasForm.h"
#include "modules/dunning/TFizetesiFelszolitasokKiallitDm.h"
#include "modules/dunning/TKonfig.h"
#include "printing/preview/TSPreviewForm1.h"
#include "support/PythonServer.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>

using namespace cv;
using namespace cv::test;
using namespace dunning;

class TestDunningMail : public QObject {
    Q_OBJECT
    QTemporaryDir m_mailbox;
    QTemporaryDir m_data;
    std::unique_ptr<PythonServer> m_server;

    QList<QJsonObject> received() const { return ReceivedMails(m_mailbox.path()); }

    // A company with one issued reminder to Alfa Kft. and the account of the test server.
    std::unique_ptr<DunningFixture> company(const QString& schema, const QString& email) {
        auto fx = std::make_unique<DunningFixture>(schema);
        fx->LoadLanguage();
        const QString due =
            fx->db().scalar(QStringLiteral("SELECT to_char(current_date - 5, 'YYYY-MM-DD')")).toString();
        const QString input = fx->FillInput({QStringLiteral("1/2026;7;Alfa Kft.;%1;1000").arg(due)});
        fx->db().exec(QStringLiteral("UPDATE %1 SET ugyfel_email = ?").arg(input), {email});
        TFizetesiFelszolitasokKiallitDm dm(fx->db());
        dm.SetInputTable(input);
        const ReminderTemplate t = dm.Templates().first();
        dm.IssueReminders({t.number, t.title, t.upperText, t.lowerText}, false);
        fx->db().exec(QStringLiteral("INSERT INTO beallit VALUES ('MSERVERNEV', '127.0.0.1'), ('MPORT', ?)"),
                      {QString::number(m_server->port())});
        Konfig().AdatokUtvonal = m_data.path();
        return fx;
    }

    void writeBody() {
        QFile body(m_data.filePath(QStringLiteral("email.htm")));
        QVERIFY(body.open(QIODevice::WriteOnly | QIODevice::Truncate));
        body.write("<html><body><p>Mellékelten küldjük fizetési felszólításunkat.</p></body></html>\n");
    }

    // The content type of the message's attachment.
    QString attachmentTypeOf(int message) {
        const QString eml =
            QDir(m_mailbox.path()).filePath(QStringLiteral("%1.eml").arg(message, 3, 10, QLatin1Char('0')));
        QProcess python;
        python.start(QStringLiteral(CV_SYSTEM_PYTHON),
                     {QStringLiteral("-c"),
                      QStringLiteral("import email,email.policy,sys\nm=email.message_from_binary_file(open("
                                     "sys.argv[1],'rb'),policy=email.policy.default)\n"
                                     "print(' '.join(p.get_content_type() for p in m.iter_attachments()))"),
                      eml});
        python.waitForFinished(20000);
        return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
    }
    // The attachment of the message as a file.
    QString attachmentOf(int message) {
        const QString eml =
            QDir(m_mailbox.path()).filePath(QStringLiteral("%1.eml").arg(message, 3, 10, QLatin1Char('0')));
        const QString pdf = m_data.filePath(QStringLiteral("melleklet%1.pdf").arg(message));
        QProcess python;
        python.start(
            QStringLiteral(CV_SYSTEM_PYTHON),
            {QStringLiteral("-c"),
             QStringLiteral(
                 "import "
                 "email,email.policy,sys\nm=email.message_from_binary_file(open(sys.argv[1],'rb'),policy="
                 "email.policy.default)\n"
                 "for p in m.iter_attachments(): open(sys.argv[2],'wb').write(p.get_payload(decode=True))"),
             eml, pdf});
        python.waitForFinished(20000);
        return pdf;
    }

private slots:
    void initTestCase() {
        m_server =
            std::make_unique<PythonServer>(QStringLiteral(CV_SMTP_SERVER), QStringList{m_mailbox.path()});
        QVERIFY2(m_server->port() > 0, "the SMTP server did not start");
        WriteRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("MFELADO"),
                            QStringLiteral("Pénzügy"));
        WriteRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("MADDR"),
                            QStringLiteral("penzugy@kuldo.hu"));
    }

    void theLetterGoesAsAPdf() {
        auto fx = company(QStringLiteral("dm_sent"), QStringLiteral("konyveles@alfa.hu"));
        writeBody();
        const int before = int(received().size());
        TDunningNyomtatasForm print(fx->db());
        print.Load(QStringLiteral("dunning_fejlec"), QStringLiteral("dunning_tetel"), {}, true);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("KERDES_MAIL")).answer(mrYes);
        dialogs.expect(DialogKind::Information, QStringLiteral("MSG_DUNNING_EMAIL_ELKULDVE"))
            .saying(QStringLiteral("A levélküldés sikeresen befejeződött (konyveles@alfa.hu)"));
        QVERIFY(MailReminder(print));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QList<QJsonObject> mails = received();
        QCOMPARE(mails.size(), before + 1);
        const QJsonObject mail = mails.last();
        QCOMPARE(mail.value(QStringLiteral("rcpt")).toArray().first().toString(),
                 QStringLiteral("konyveles@alfa.hu"));
        QCOMPARE(mail.value(QStringLiteral("subject")).toString(), QStringLiteral("Első felszólítás"));
        QVERIFY(mail.value(QStringLiteral("html"))
                    .toArray()
                    .first()
                    .toString()
                    .contains(QStringLiteral("Mellékelten küldjük")));
        QCOMPARE(attachmentTypeOf(int(mails.size())), QStringLiteral("application/pdf"));
        const QString text = PdfText(attachmentOf(int(mails.size())));
        QVERIFY2(text.contains(QStringLiteral("Hivatkozási szám:")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("1/2026")), qPrintable(text));
        // Sent as a PDF: the letter counts as printed.
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM dunning_fejlec WHERE nyomtatva IS NOT NULL")),
                 1);
    }

    void aRefusedLoginSaysSo() {
        auto fx = company(QStringLiteral("dm_refused"), QStringLiteral("konyveles@alfa.hu"));
        writeBody();
        fx->db().exec(QStringLiteral("INSERT INTO beallit VALUES ('SMTP_USER', 'postas')"));
        WriteKeptPassword(fx->schema(), QStringLiteral("SMTP_PWD"), QStringLiteral("rossz"));
        const int before = int(received().size());
        TDunningNyomtatasForm print(fx->db());
        print.Load(QStringLiteral("dunning_fejlec"), QStringLiteral("dunning_tetel"), {}, true);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("KERDES_MAIL")).answer(mrYes);
        dialogs.allow(QStringLiteral("MSG_HITELESITES_NEM_SIKERULT"), mrOk);
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_DUNNING_EMAIL_HIBA_CIM"))
            .saying(QStringLiteral("A levélküldés sikertelen a következő címre: konyveles@alfa.hu"));
        QVERIFY(!MailReminder(print));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(int(received().size()), before);
        // The right password, kept on this machine, goes through.
        WriteKeptPassword(fx->schema(), QStringLiteral("SMTP_PWD"), QStringLiteral("titok"));
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("KERDES_MAIL")).answer(mrYes);
        dialogs.expect(DialogKind::Information, QStringLiteral("MSG_DUNNING_EMAIL_ELKULDVE"));
        QVERIFY(MailReminder(print));
        QVERIFY(received().last().value(QStringLiteral("authenticated")).toBool());
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM beallit WHERE ertek IN ('rossz', 'titok')")),
                 0);
    }

    // The preview of one issued reminder offers the e-mail; the preview stays open after it.
    void thePreviewSendsOneReminder() {
        auto fx = company(QStringLiteral("dm_preview"), QStringLiteral("konyveles@alfa.hu"));
        writeBody();
        const int before = int(received().size());
        TDunningNyomtatasForm print(fx->db());
        print.Load(QStringLiteral("dunning_fejlec"), QStringLiteral("dunning_tetel"), {}, true);
        ScriptedDialogs dialogs;
        bool offered = false, stillOpen = false;
        dialogs.onWindow(QStringLiteral("SPreviewForm1"), [&](QDialog& d) {
            auto& preview = static_cast<TSPreviewForm1&>(d);
            offered = !preview.EmailBtn->isHidden();
            preview.EmailBtn->click();
            stillOpen = preview.isVisible();
            return int(QDialog::Rejected);
        });
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("KERDES_MAIL")).answer(mrYes);
        dialogs.expect(DialogKind::Information, QStringLiteral("MSG_DUNNING_EMAIL_ELKULDVE"));
        print.ShowPreview(nullptr, true);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(offered);
        QVERIFY(stillOpen);
        QCOMPARE(int(received().size()), before + 1);
    }

    void whatIsMissingIsNamedBeforeSending() {
        auto fx = company(QStringLiteral("dm_missing"), QString());
        QFile::remove(m_data.filePath(QStringLiteral("email.htm")));
        fx->db().exec(QStringLiteral("DELETE FROM beallit WHERE cim = 'MSERVERNEV'"));
        const int before = int(received().size());
        TDunningNyomtatasForm print(fx->db());
        print.Load(QStringLiteral("dunning_fejlec"), QStringLiteral("dunning_tetel"), {}, true);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("KERDES_MAIL")).answer(mrYes);
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_DUNNING_EMAIL_HIANYZIK"))
            .saying(QStringLiteral(
                        "Az e-mail nem küldhető el, hiányzik: a címzett e-mail címe, az SMTP-kiszolgáló "
                        "(Programműködés › Fizetési felszólítás beállítása › E-mail küldés), "
                        "a levél szövege (%1).")
                        .arg(QDir::toNativeSeparators(m_data.filePath(QStringLiteral("email.htm")))));
        QVERIFY(!MailReminder(print));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(int(received().size()), before);
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM dunning_fejlec WHERE nyomtatva IS NOT NULL")),
                 0);
    }
};

CV_TEST_MAIN(TestDunningMail)
#include "test_dunning_mail.moc"
