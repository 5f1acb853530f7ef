// SPDX-License-Identifier: LicenseRef-Corvantis
// The reminder letter by e-mail against a real SMTP server (aiosmtpd): one message with the letter as
// a readable PDF, the template's name as the subject, the customer's name in the To header; a fresh
// installation's default body; a failed send says what failed; a missing address, server or body
// file is refused before anything is sent; the password kept on this machine.
#include "DunningFixture.h"
#include "PdfTools.h"
#include "common/KeptPassword.h"
#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/SettingsStore.h"
#include "core/SchemaFixture.h"
#include "core/companies/TAlapadatok.h"
#include "modules/dunning/DunningMail.h"
#include "modules/dunning/TDunningNyomtatasForm.h"
#include "modules/dunning/TFizetesiFelszolitasokKiallitDm.h"
#include "modules/dunning/TKonfig.h"
#include "platform/AppPaths.h"
#include "platform/Registry.h"
#include "printing/preview/TSPreviewForm1.h"
#include "support/PythonServer.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>

using namespace cv;
using namespace cv::test;
using namespace dunning;

// Drives MailReminder through its dialogs and judges the result by what a real SMTP server wrote
// to its mailbox folder. The tests start from company(), which builds a schema with one issued
// reminder, stores the server's port there and points the global Konfig() at a data folder.
// initTestCase has to run first, because company() reads the port of the running server. The
// server, mailbox, m_data and registry sender are shared by all tests, so messages pile up and
// each test compares the mailbox with the count it took before sending. A test that changes the
// shared registry or language puts it back before the next one.
class TestDunningMail : public QObject {
    Q_OBJECT
    QTemporaryDir m_mailbox;
    // The data folder company() sets in Konfig(). An email.htm written by one test is still here
    // for the next, so a test that needs it missing has to remove it.
    QTemporaryDir m_data;
    std::unique_ptr<PythonServer> m_server;
    // Raised once for each data row of aFailedSendSaysWhatFailed, giving the schemas dm_failed1 to
    // dm_failed6, so no row meets the settings or letters of another.
    int m_round = 0;

    // Gives the state at the moment of the call, so it has to be called again after a send to see
    // the new message.
    QList<QJsonObject> received() const { return ReceivedMails(m_mailbox.path()); }

    // A company with one issued reminder to Alfa Kft. and the account of the test server.
    std::unique_ptr<DunningFixture> company(const QString& schema, const QString& email,
                                            const QString& customer = QStringLiteral("Alfa Kft.")) {
        auto fx = std::make_unique<DunningFixture>(schema);
        fx->LoadLanguage();
        // The database works out the due date as five days ago, so the invoice is overdue on
        // whatever day the test runs.
        const QString due =
            fx->db().scalar(QStringLiteral("SELECT to_char(current_date - 5, 'YYYY-MM-DD')")).toString();
        // The two-argument arg() fills %1 and %2 in one pass, so a percent sign in the customer's
        // name would not be taken for a placeholder. With the default name the row is
        // 1/2026;7;Alfa Kft.;(due date);1000.
        const QString input = fx->FillInput({QStringLiteral("1/2026;7;%1;%2;1000").arg(customer, due)});
        // The address goes in before IssueReminders, so the reminder is issued from a row that
        // already has it. A table name cannot be bound as a parameter, hence arg() for the name
        // and a bound value for the address.
        fx->db().exec(QStringLiteral("UPDATE %1 SET ugyfel_email = ?").arg(input), {email});
        TFizetesiFelszolitasokKiallitDm dm(fx->db());
        dm.SetInputTable(input);
        // The title of this first template is what theLetterGoesAsAPdf later expects as the
        // subject of the mail.
        const ReminderTemplate t = dm.Templates().first();
        dm.IssueReminders({t.number, t.title, t.upperText, t.lowerText}, false);
        // Only the server and port are stored here. A test that wants a login adds SMTP_USER
        // itself, and the failure tests change or delete these rows.
        fx->db().exec(QStringLiteral("INSERT INTO beallit VALUES ('MSERVERNEV', '127.0.0.1'), ('MPORT', ?)"),
                      {QString::number(m_server->port())});
        // Konfig() outlives the fixture, so a test with a data folder of its own has to set it
        // after calling company(), otherwise this line would overwrite it.
        Konfig().AdatokUtvonal = m_data.path();
        return fx;
    }

    // The installer run as the set-up runs it on a new office's settings and data folder.
    static void install(const QString& settings, const QString& data) {
        QProcess install;
        // setProcessEnvironment replaces the child's whole environment, so the copy starts from
        // the system's and only adds the two folders. The test process keeps its own settings
        // root.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CORVANTIS_SETTINGS_ROOT"), settings);
        env.insert(QStringLiteral("CORVANTIS_DATA_FOLDER"), data);
        install.setProcessEnvironment(env);
        install.start(QStringLiteral(CV_INSTALLER), QStringList{});
        // A failing QVERIFY returns from this helper only. The calling test is marked as failed
        // but goes on with its next line.
        QVERIFY(install.waitForFinished(30000));
        QCOMPARE(install.exitCode(), 0);
    }
    // Sends the print form's reminder, answering the question; `html` gets the body received.
    void mailReminder(DunningFixture& fx, QString& html) {
        const int before = int(received().size());
        TDunningNyomtatasForm print(fx.db());
        print.Load(QStringLiteral("dunning_fejlec"), QStringLiteral("dunning_tetel"), {}, true);
        // The answers must be queued before MailReminder is called, since it shows its dialogs and
        // returns only after them.
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("KERDES_MAIL")).answer(mrYes);
        dialogs.expect(DialogKind::Information, QStringLiteral("MSG_DUNNING_EMAIL_ELKULDVE"));
        // The check macros leave with a plain return, so this function has to be void and hands
        // the body back through the reference. After a failure html stays as the caller passed it.
        QVERIFY(MailReminder(print));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QList<QJsonObject> mails = received();
        // Exactly one more message than before; this also makes sure that last() below is this
        // mail and not one from an earlier test.
        QCOMPARE(mails.size(), before + 1);
        html = mails.last().value(QStringLiteral("html")).toArray().first().toString();
    }

    // The QFile closes when the function ends, so the text is on disk before the mail is built.
    // Truncate replaces whatever body an earlier test left.
    void writeBody() {
        QFile body(m_data.filePath(QStringLiteral("email.htm")));
        QVERIFY(body.open(QIODevice::WriteOnly | QIODevice::Truncate));
        body.write("<html><body><p>Mellékelten küldjük fizetési felszólításunkat.</p></body></html>\n");
    }

    // The content type of the message's attachment.
    QString attachmentTypeOf(int message) {
        // The mailbox numbers its files from one with at least three digits: message 7 is 007.eml,
        // message 12 is 012.eml. The size of received() is therefore the number of the newest
        // message.
        const QString eml =
            QDir(m_mailbox.path()).filePath(QStringLiteral("%1.eml").arg(message, 3, 10, QLatin1Char('0')));
        QProcess python;
        // With -c the first argument after the script is sys.argv[1], here the .eml path. The
        // default policy is needed because the parser's older message class has no
        // iter_attachments. The types are joined with spaces, so a comparison with a single type
        // also proves that there is just one attachment.
        python.start(QStringLiteral(CV_SYSTEM_PYTHON),
                     {QStringLiteral("-c"),
                      QStringLiteral("import email,email.policy,sys\nm=email.message_from_binary_file(open("
                                     "sys.argv[1],'rb'),policy=email.policy.default)\n"
                                     "print(' '.join(p.get_content_type() for p in m.iter_attachments()))"),
                      eml});
        // If the script fails or runs out of time the output is empty, and the caller's comparison
        // with the expected type fails.
        python.waitForFinished(20000);
        return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
    }
    // The attachment of the message as a file.
    QString attachmentOf(int message) {
        const QString eml =
            QDir(m_mailbox.path()).filePath(QStringLiteral("%1.eml").arg(message, 3, 10, QLatin1Char('0')));
        // The message number in the name keeps the PDFs of different messages apart; they go away
        // with the temporary folder.
        const QString pdf = m_data.filePath(QStringLiteral("melleklet%1.pdf").arg(message));
        QProcess python;
        // decode=True undoes the transfer encoding, so the file holds the PDF's own bytes. The
        // script writes to one target path and so counts on a single attachment, which
        // attachmentTypeOf checks beforehand.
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
        // When initTestCase fails, Qt Test skips the test functions, so company() can use the port
        // without checking it.
        QVERIFY2(m_server->port() > 0, "the SMTP server did not start");
        // The sender lives in the registry, not in the company's schema, so it applies to every
        // later test until the settings root or the value is changed.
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
        // This comes before the text is read, because attachmentOf relies on there being one
        // attachment.
        QCOMPARE(attachmentTypeOf(int(mails.size())), QStringLiteral("application/pdf"));
        const QString text = PdfText(attachmentOf(int(mails.size())));
        // Finding the accented label shows that the PDF holds real text that maps back to its
        // letters, not just a picture of the page.
        QVERIFY2(text.contains(QStringLiteral("Hivatkozási szám:")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("1/2026")), qPrintable(text));
        // Sent as a PDF: the letter counts as printed.
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM dunning_fejlec WHERE nyomtatva IS NOT NULL")),
                 1);
    }

    // Runs two sends on the same form, first with a wrong password and then with the right one,
    // which also shows that a refused send leaves the form usable.
    void aRefusedLoginSaysSo() {
        auto fx = company(QStringLiteral("dm_refused"), QStringLiteral("konyveles@alfa.hu"));
        writeBody();
        fx->db().exec(QStringLiteral("INSERT INTO beallit VALUES ('SMTP_USER', 'postas')"));
        // The password is kept under the schema's name, so it does not reach the other tests'
        // companies.
        WriteKeptPassword(fx->schema(), QStringLiteral("SMTP_PWD"), QStringLiteral("rossz"));
        const int before = int(received().size());
        TDunningNyomtatasForm print(fx->db());
        print.Load(QStringLiteral("dunning_fejlec"), QStringLiteral("dunning_tetel"), {}, true);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("KERDES_MAIL")).answer(mrYes);
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_SMTP_BEJELENTKEZES_ELUTASITVA"))
            .saying(QStringLiteral("Az SMTP-kiszolgáló (127.0.0.1:%1) visszautasította a bejelentkezést. "
                                   "Ellenőrizze a felhasználónevet és a jelszót!")
                        .arg(m_server->port()));
        QVERIFY(!MailReminder(print));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Compared with the count from before the send: a refused login must not leave a message
        // behind.
        QCOMPARE(int(received().size()), before);
        // The right password, kept on this machine, goes through.
        WriteKeptPassword(fx->schema(), QStringLiteral("SMTP_PWD"), QStringLiteral("titok"));
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("KERDES_MAIL")).answer(mrYes);
        dialogs.expect(DialogKind::Information, QStringLiteral("MSG_DUNNING_EMAIL_ELKULDVE"));
        QVERIFY(MailReminder(print));
        // The flag comes from the server's record of the message, so it proves that a login took
        // place and not merely that the mail arrived.
        QVERIFY(received().last().value(QStringLiteral("authenticated")).toBool());
        // Both passwords are looked for by value in any row, so one stored under an unexpected
        // name would be found too. Only the user name belongs in this table.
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
        // Noted in the handler and checked after it, because QVERIFY's plain return does not
        // compile in a lambda that returns int.
        bool offered = false, stillOpen = false;
        // Runs while the preview is open, so it must be registered before ShowPreview. The cast
        // relies on the window of this name being a TSPreviewForm1.
        dialogs.onWindow(QStringLiteral("SPreviewForm1"), [&](QDialog& d) {
            auto& preview = static_cast<TSPreviewForm1&>(d);
            offered = !preview.EmailBtn->isHidden();
            // click() returns only after the slot has finished, with the question and the message
            // answered from the queue below. The visibility read next is therefore the state after
            // sending.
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
        // The result of the send is not available through the button, so the mailbox count is the
        // proof that one mail went out.
        QCOMPARE(int(received().size()), before + 1);
    }

    // A fresh installation: the installer put the default letter into the data folder, the customer's
    // name goes encoded in the To header.
    void aFreshInstallationSendsTheDefaultLetter() {
        auto fx = company(QStringLiteral("dm_fresh"), QStringLiteral("arviz@example.test"),
                          QStringLiteral("Árvíztűrő Tükörfúró Kft."));
        // A folder of its own, because m_data may still hold an email.htm from writeBody().
        QTemporaryDir installation;
        const QString data = installation.filePath(QStringLiteral("Adatok"));
        install(installation.filePath(QStringLiteral("settings")), data);
        // Has to follow company(), which has just pointed the setting at m_data.
        Konfig().AdatokUtvonal = data;
        QString html;
        mailReminder(*fx, html);
        // writeBody() uses the same phrase, so this proves the installer's letter only because the
        // data folder was empty before the installation.
        QVERIFY2(html.contains(QStringLiteral("Mellékelten küldjük fizetési felszólításunkat")),
                 qPrintable(html));
        const QList<QJsonObject> mails = received();
        // The mailbox record has the name decoded; the raw file is read below to see how it really
        // travelled.
        QCOMPARE(mails.last().value(QStringLiteral("to")).toString(),
                 QStringLiteral("\"Árvíztűrő Tükörfúró Kft.\" <arviz@example.test>"));
        QFile eml(QDir(m_mailbox.path())
                      .filePath(QStringLiteral("%1.eml").arg(mails.size(), 3, 10, QLatin1Char('0'))));
        QVERIFY(eml.open(QIODevice::ReadOnly));
        const QByteArray raw = eml.readAll();
        // The leading line break ties the match to the start of a header line, so a header that
        // merely ends in To: cannot satisfy it. After it comes the mark of a UTF-8 word in base64,
        // needed because plain mail headers carry ASCII only.
        QVERIFY(raw.contains("\r\nTo: =?UTF-8?B?"));
    }

    // A new office in its real order: the installation (no language chosen yet), the first start's
    // initial data choosing English or German, then a reminder by e-mail: its body is the letter of
    // the language chosen.
    void aNewOfficeMailsTheLetterOfTheLanguageChosenAtTheFirstStart_data() {
        QTest::addColumn<int>("language"); // the row of the initial data's language list
        QTest::addColumn<QString>("letter");
        QTest::newRow("English") << 1 << "Please find attached our payment reminder";
        QTest::newRow("German") << 2 << "anbei erhalten Sie unsere Zahlungserinnerung";
    }
    // Moves the whole process to the new office's settings root for the length of the test.
    // company() is called before the move, so the reminder is issued under the usual settings.
    void aNewOfficeMailsTheLetterOfTheLanguageChosenAtTheFirstStart() {
        QFETCH(int, language);
        QFETCH(QString, letter);
        auto fx = company(QStringLiteral("dm_first%1").arg(language), QStringLiteral("first@example.test"));
        QTemporaryDir office;
        const QString data = office.filePath(QStringLiteral("Adatok"));
        const QString settings = office.filePath(QStringLiteral("settings"));
        install(settings, data);
        const QString previousRoot = Registry::settingsRoot();
        // Set up before the root is changed, so a check that fails and returns early still
        // restores it. The guard is declared after the temporary folder and is destroyed before
        // it, so the root has moved back by the time the folder is deleted.
        const auto restore = qScopeGuard([previousRoot] {
            Registry::setSettingsRoot(previousRoot);
            Konfig().ProgramLanguage = QStringLiteral("LAN1");
        });
        Registry::setSettingsRoot(settings);
        // The sender from initTestCase was written under the previous root and is not seen here,
        // so it is written again.
        WriteRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("MFELADO"),
                            QStringLiteral("Pénzügy"));
        WriteRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("MADDR"),
                            QStringLiteral("penzugy@kuldo.hu"));
        // The first start: the initial data window of the office's company, with the rights of the
        // administrator.
        SchemaFixture first(QStringLiteral("dm_first_company%1").arg(language));
        first.company->CreateSettingsTables();
        first.company->dm().RendszerConnection.exec(
            QStringLiteral("CREATE TABLE IF NOT EXISTS evek (adatbazis varchar(250))"));
        // These entries fill the window's language list and must exist before it is built. Row 2
        // of the test data picks Nyelv2, Német, and so expects the German letter.
        WriteSystemSetting(QStringLiteral("Nyelv0"), QStringLiteral("Magyar"));
        WriteSystemSetting(QStringLiteral("Nyelv1"), QStringLiteral("Angol"));
        WriteSystemSetting(QStringLiteral("Nyelv2"), QStringLiteral("Német"));
        {
            TAlapadatok wizard(first.company->dm());
            // Nobody is logged in during the test, so both questions about rights are answered
            // with yes here.
            wizard.HasRight = [](const QString&) { return true; };
            wizard.IsAdministrator = [] { return true; };
            ScriptedDialogs dialogs;
            // runModal does not return until the window closes, so the choice and the OK click are
            // registered beforehand and run once it is shown. The language has to be chosen before
            // the click, as OK ends the window.
            dialogs.whenShown(QStringLiteral("Alapadatok"), [&](QDialog&) {
                wizard.cbxNyelv->setCurrentIndex(language);
                wizard.btnRendben->click();
            });
            QCOMPARE(modalRunner().runModal(wizard), int(mrOk));
        }
        // The main window then hands the chosen language to the modules.
        Konfig().AdatokUtvonal = data;
        // If the window had not stored the choice, the fallback LAN1 would stand for Hungarian and
        // neither expected letter would be found.
        Konfig().ProgramLanguage = ReadRegistryString(
            QStringLiteral("Beállítások\\Nyelv"), QStringLiteral("Aktuális nyelv"), QStringLiteral("LAN1"));
        QString html;
        mailReminder(*fx, html);
        QVERIFY2(html.contains(letter), qPrintable(html));
    }

    // What failed, in the user's language; the transfer library's words stay in the exception log.
    void aFailedSendSaysWhatFailed_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("sender");
        // False sends to a local port that nobody is using, true to the running test server.
        QTest::addColumn<bool>("listening");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("key");
        // The port is known only when the row runs, so %PORT% stands in its place and is replaced
        // in the test.
        QTest::addColumn<QString>("sentence");
        QTest::newRow("nothing listening")
            << "LAN1"
            << "konyveles@alfa.hu"
            << "penzugy@kuldo.hu" << false << "127.0.0.1"
            << "MSG_SMTP_NEM_ELERHETO"
            << "Az SMTP-kiszolgáló nem érhető el (127.0.0.1:%PORT%). Ellenőrizze "
               "a kiszolgáló nevét és portját a levelezési beállításokban!";
        QTest::newRow("nothing listening, English")
            << "LAN2"
            << "konyveles@alfa.hu"
            << "penzugy@kuldo.hu" << false << "127.0.0.1"
            << "MSG_SMTP_NEM_ELERHETO"
            << "The SMTP server cannot be reached (127.0.0.1:%PORT%). Check the server's name and port in "
               "the "
               "mail settings!";
        // The top-level name .invalid is reserved and never resolves, so this row does not depend
        // on the network. It expects the same key as a closed port, with the host name in the
        // sentence.
        QTest::newRow("a server name that does not resolve")
            << "LAN1"
            << "konyveles@alfa.hu"
            << "penzugy@kuldo.hu" << false << "nincs-ilyen-kiszolgalo.invalid"
            << "MSG_SMTP_NEM_ELERHETO"
            << "Az SMTP-kiszolgáló nem érhető el (nincs-ilyen-kiszolgalo.invalid:%PORT%). Ellenőrizze "
               "a kiszolgáló nevét és portját a levelezési beállításokban!";
        // The server is running and reachable here; the refusal depends on the recipient's domain,
        // which the last row uses for the sender instead.
        QTest::newRow("a refused recipient") << "LAN1"
                                             << "konyveles@elutasit.test"
                                             << "penzugy@kuldo.hu" << true << "127.0.0.1"
                                             << "MSG_SMTP_CIMZETT_ELUTASITVA"
                                             << "Az SMTP-kiszolgáló (127.0.0.1:%PORT%) visszautasította a "
                                                "címzett címét: konyveles@elutasit.test.";
        QTest::newRow("a refused recipient, German")
            << "LAN3"
            << "konyveles@elutasit.test"
            << "penzugy@kuldo.hu" << true << "127.0.0.1"
            << "MSG_SMTP_CIMZETT_ELUTASITVA"
            << "Der SMTP-Server (127.0.0.1:%PORT%) hat die Empfängeradresse abgelehnt: "
               "konyveles@elutasit.test.";
        QTest::newRow("a refused sender") << "LAN1"
                                          << "konyveles@alfa.hu"
                                          << "penzugy@elutasit.test" << true << "127.0.0.1"
                                          << "MSG_SMTP_FELADO_ELUTASITVA"
                                          << "Az SMTP-kiszolgáló (127.0.0.1:%PORT%) visszautasította a "
                                             "feladó címét: penzugy@elutasit.test.";
    }
    void aFailedSendSaysWhatFailed() {
        QFETCH(QString, language);
        QFETCH(QString, recipient);
        QFETCH(QString, sender);
        QFETCH(bool, listening);
        QFETCH(QString, host);
        QFETCH(QString, key);
        QFETCH(QString, sentence);
        auto fx = company(QStringLiteral("dm_failed%1").arg(++m_round), recipient);
        writeBody();
        // Kept in a variable because the stored setting, the expected sentence and the log check
        // must all name the same port.
        const int port = listening ? m_server->port() : UnusedLocalPort();
        fx->db().exec(QStringLiteral("UPDATE beallit SET ertek = ? WHERE cim = 'MPORT'"),
                      {QString::number(port)});
        fx->db().exec(QStringLiteral("UPDATE beallit SET ertek = ? WHERE cim = 'MSERVERNEV'"), {host});
        WriteRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("MADDR"), sender);
        const QDir log(AppPaths::exceptionLogFolder());
        // The folder may already hold logs from other runs, so the names are noted now and only
        // files that appear later are read.
        const QStringList logsBefore = log.entryList(QDir::Files);
        // The language must be set before the messages are loaded, since they are loaded for the
        // current language.
        SetCurrentLanguage(language);
        LoadBuiltInMessages();
        // The destructor also runs when a check returns early. Without it the later tests would
        // meet German or English messages and a refused sender address.
        struct Restore {
            ~Restore() {
                SetCurrentLanguage(QStringLiteral("LAN1"));
                LoadBuiltInMessages();
                WriteRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("MADDR"),
                                    QStringLiteral("penzugy@kuldo.hu"));
            }
        } restore;
        const int before = int(received().size());
        TDunningNyomtatasForm print(fx->db());
        print.Load(QStringLiteral("dunning_fejlec"), QStringLiteral("dunning_tetel"), {}, true);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("KERDES_MAIL")).answer(mrYes);
        // replace() changes the string in place, so it works on a copy of the sentence.
        dialogs.expect(DialogKind::Error, key)
            .saying(QString(sentence).replace(QStringLiteral("%PORT%"), QString::number(port)));
        QVERIFY(!MailReminder(print));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(int(received().size()), before);
        // The transfer library's own words are in a new file of the exception log.
        QString logged;
        for (const QString& name : log.entryList(QDir::Files))
            if (!logsBefore.contains(name)) {
                QFile f(log.filePath(name));
                if (f.open(QIODevice::ReadOnly))
                    logged += QString::fromUtf8(f.readAll());
            }
        // The entry has to name the host and port that were tried, so the log can be matched with
        // the sentence the user saw.
        QVERIFY2(logged.contains(QStringLiteral("SMTP %1:%2").arg(host).arg(port)), qPrintable(logged));
    }

    void whatIsMissingIsNamedBeforeSending() {
        auto fx = company(QStringLiteral("dm_missing"), QString());
        // Earlier tests may have left the file in the shared folder. The result is not checked,
        // because the file need not exist.
        QFile::remove(m_data.filePath(QStringLiteral("email.htm")));
        // Removes the row company() has just added and leaves the port, so only the server's name
        // is missing.
        fx->db().exec(QStringLiteral("DELETE FROM beallit WHERE cim = 'MSERVERNEV'"));
        const int before = int(received().size());
        TDunningNyomtatasForm print(fx->db());
        print.Load(QStringLiteral("dunning_fejlec"), QStringLiteral("dunning_tetel"), {}, true);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("KERDES_MAIL")).answer(mrYes);
        // One warning names all three gaps in a fixed order: address, server, body file. The
        // question still comes first, so the check happens after the user has agreed to send.
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_DUNNING_EMAIL_HIANYZIK"))
            .saying(QStringLiteral(
                        "Az e-mail nem küldhető el, hiányzik: a címzett e-mail címe, az SMTP-kiszolgáló "
                        "(Programműködés › Fizetési felszólítás beállítása › E-mail küldés), "
                        "a levél szövege: a(z) %1 HTML-levél (a telepítés alaplevelet tesz ide, az iroda "
                        "a sajátjára cserélheti).")
                        .arg(QDir::toNativeSeparators(m_data.filePath(QStringLiteral("email.htm")))));
        QVERIFY(!MailReminder(print));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(int(received().size()), before);
        // The counterpart of the check in theLetterGoesAsAPdf: a letter that was not sent must not
        // count as printed.
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM dunning_fejlec WHERE nyomtatva IS NOT NULL")),
                 0);
    }
};

// The Q_OBJECT class is declared in a .cpp file, so the generated moc code is included after it;
// without that include its meta-object would be undefined at link time.
CV_TEST_MAIN(TestDunningMail)
#include "test_dunning_mail.moc"
