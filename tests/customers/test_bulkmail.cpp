// SPDX-License-Identifier: LicenseRef-Corvantis
// Bulk e-mail to the listed customers through a real SMTP server (aiosmtpd): the messages of at
// most the configured number of blind copies, each to the sender, a missing attachment, a failed
// send saying what failed, and the settings the sending and the settings window write.
#include "CustomersFixture.h"
#include "common/SettingsStore.h"
#include "customers/list/CustomerListQuery.h"
#include "customers/mail/TEmailBeallitasForm.h"
#include "customers/mail/TPostmanesForm.h"
#include "support/PythonServer.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace cv;
using cv::test::PythonServer;
using cv::test::ScriptedDialogs;

// Sends real messages from the bulk mail window to a local SMTP server, which files them in a
// temporary mailbox folder. A test lists its customers, opens the form, queues the answers to the
// dialogs and starts the send, then checks the last dialog's text against what the mailbox holds.
// init empties the tables and the mailbox and writes the mail settings anew, so a test may change
// the port, the login or the limit without touching the next one.
class TestBulkMail : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CustomersFixture> fx;
    // Declared before the server, so it is destroyed after it: the folder must exist for as long
    // as the server may write there.
    QTemporaryDir m_mailbox;
    std::unique_ptr<PythonServer> m_server;

    DbConnection& db() { return fx->db(); }

    QList<QJsonObject> received() const { return cv::test::ReceivedMails(m_mailbox.path()); }

    // n customers with one address each, listed in the shared customer list.
    void listCustomers(int n) {
        // The codes run from 1 to n, which works only on an empty table. They are fixed so that
        // each address can be told from the customer's number.
        db().exec(QStringLiteral("INSERT INTO ugyfel1 (kod, nev) SELECT g, 'Vevő ' || CAST(g AS text) FROM "
                                 "generate_series(1, ?) g"),
                  {n});
        db().exec(QStringLiteral("INSERT INTO ugyfel2 (kod, arszazalek, email) SELECT kod, 100, 'vevo' || "
                                 "lpad(CAST(kod AS text), 3, "
                                 "'0') || '@example.hu' FROM ugyfel1"));
        SqlDataSet& list = fx->dm().Ugyfel1;
        // Ordered by code, which makes the recipients' order predictable for the test that checks
        // each message's addresses.
        CustomerListQuery::Apply(list, CustomerListQuery::FullList(false, QStringLiteral("KOD")));
        list.open();
    }

    static QStringList recipientsOf(const QJsonObject& mail) {
        QStringList r;
        for (const QJsonValue& v : mail[QStringLiteral("rcpt")].toArray())
            r << v.toString();
        return r;
    }

    QString lastText(const ScriptedDialogs& d) {
        // Without a dialog the text is empty, so the comparison fails with a readable message,
        // where last() on an empty list would stop the program.
        return d.shown().isEmpty() ? QString() : d.shown().last().text;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::CustomersFixture>(QStringLiteral("cv_szamla_korlevel_2026"));
        // The server gets the mailbox path as its argument and chooses its port itself, so the
        // port is asked for afterwards. If the check below fails, Qt Test runs none of the test
        // functions.
        m_server =
            std::make_unique<PythonServer>(QStringLiteral(CV_SMTP_SERVER), QStringList{m_mailbox.path()});
        QVERIFY2(m_server->port() > 0, "the SMTP server did not start");
    }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->clear();
        // The server keeps running through all tests, so its files from the test before are
        // removed here; otherwise received() would count them too.
        QDir dir(m_mailbox.path());
        for (const QString& name : dir.entryList(QDir::Files))
            dir.remove(name);
        // Written before each test because some tests change the port, the limit or the login. The
        // values here describe a working setup without login, at most 100 blind copies to a
        // message.
        WriteCompanySetting(QStringLiteral("MSERVERNEV"), QStringLiteral("127.0.0.1"));
        WriteCompanySetting(QStringLiteral("MPORT"), QString::number(m_server->port()));
        WriteCompanySetting(QStringLiteral("MMAXCIM"), QStringLiteral("100"));
        WriteCompanySetting(QStringLiteral("SMTP_AUTH"), QStringLiteral("0"));
        WriteSenderSettings(QStringLiteral("Értékesítés"), QStringLiteral("ertekesites@ceg.hu"));
    }

    void recipientsGoInChunksAsBlindCopiesToTheSender_data() {
        QTest::addColumn<int>("customers");
        QTest::addColumn<QList<int>>("chunks");
        // A remainder gets a message of its own: 250 = 100 + 100 + 50.
        QTest::newRow("250 by 100") << 250 << QList<int>{100, 100, 50};
        // An exact multiple must not leave an empty third message behind.
        QTest::newRow("200 by 100") << 200 << QList<int>{100, 100};
    }
    void recipientsGoInChunksAsBlindCopiesToTheSender() {
        QFETCH(int, customers);
        QFETCH(QList<int>, chunks);
        listCustomers(customers);
        ScriptedDialogs dialogs;
        TPostmanesForm form;
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("%1 ügyfél kiválasztva").arg(customers));
        QCOMPARE(form.edFeladoNev->text(), QStringLiteral("Értékesítés"));
        form.edTargy->setText(QStringLiteral("Őszi akció"));
        form.memoUzenet->setPlainText(QStringLiteral("<p>Kedves Vevőnk!</p>"));
        // The dialogs open inside KuldesClick(), so their answers have to be queued before it:
        // first the question, then the report.
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        dialogs.expect(DialogKind::Information, QString());
        form.KuldesClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Counts the customers and not the messages: 250 customers are reported as 250, although
        // only three messages went out.
        QCOMPARE(lastText(dialogs), QStringLiteral("%1 levél elküldve!").arg(customers));
        QVERIFY(form.isHidden());
        const QList<QJsonObject> mails = received();
        QCOMPARE(mails.size(), chunks.size());
        // Runs on across the messages, so no customer may be skipped or written to twice: the
        // first message takes 1 to 100, the second 101 to 200, the third 201 to 250.
        int next = 1;
        for (int i = 0; i < chunks.size(); ++i) {
            // The sender is the first recipient of each message and does not count towards the
            // limit: a full message has 101 recipients, 100 of them blind copies.
            QStringList expected{QStringLiteral("ertekesites@ceg.hu")};
            for (int k = 0; k < chunks[i]; ++k, ++next)
                expected << QStringLiteral("vevo%1@example.hu").arg(next, 3, 10, QLatin1Char('0'));
            QCOMPARE(recipientsOf(mails[i]), expected);
            // The visible addressee is the sender alone, so the customers do not learn each
            // other's addresses.
            QCOMPARE(mails[i][QStringLiteral("to")].toString(),
                     QStringLiteral("Értékesítés <ertekesites@ceg.hu>"));
            QCOMPARE(mails[i][QStringLiteral("subject")].toString(), QStringLiteral("Őszi akció"));
        }
    }

    void missingAttachmentSendsNothing() {
        listCustomers(3);
        ScriptedDialogs dialogs;
        TPostmanesForm form;
        // Takes the place of the file chooser and returns a path that does not exist. It has to be
        // set before the browse button is clicked.
        form.ChooseFile = [](QWidget*) { return QStringLiteral("/nincs/ilyen/arlista.pdf"); };
        form.show();
        form.btnTallozas->click();
        // The question is still asked; the missing file is reported after it has been answered
        // with yes.
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        dialogs.expect(DialogKind::Warning, QString());
        form.KuldesClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(lastText(dialogs),
                 QStringLiteral("A(z) /nincs/ilyen/arlista.pdf nevű csatolt fájl nem található!"));
        // The window stays open, so the user can choose another file, and not even part of the
        // mail has gone out.
        QVERIFY(form.isVisible());
        QVERIFY(received().isEmpty());
    }

    // The count, then what failed; a refused recipient fails its own message only, a server that
    // cannot be reached or a refused login stops the rest.
    void aFailedSendSaysWhatFailed_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("delivered");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("nothing listening")
            << "port" << 0
            << "A 3 darab levélből 0 darabot sikerült elküldeni!\nAz SMTP-kiszolgáló nem érhető el "
               "(127.0.0.1:%PORT%). Ellenőrizze a kiszolgáló nevét és portját a levelezési beállításokban!";
        QTest::newRow("a refused login")
            << "login" << 0
            << "A 3 darab levélből 0 darabot sikerült elküldeni!\nAz SMTP-kiszolgáló (127.0.0.1:%PORT%) "
               "visszautasította a bejelentkezést. Ellenőrizze a felhasználónevet és a jelszót!";
        // The refused address is customer 1's. With two to a message, customers 1 and 2 share the
        // failing one and customer 3 is alone in the next, so 1 of 3 letters gets through and the
        // mailbox holds one message.
        QTest::newRow("a refused recipient")
            << "recipient" << 1
            << "A 3 darab levélből 1 darabot sikerült elküldeni!\nAz SMTP-kiszolgáló (127.0.0.1:%PORT%) "
               "visszautasította a címzett címét: vevo001@elutasit.test.";
    }
    void aFailedSendSaysWhatFailed() {
        QFETCH(QString, failure);
        QFETCH(int, delivered);
        QFETCH(QString, sentence);
        listCustomers(3);
        // Splits the three customers into messages of 2 and 1, so that one can fail while the
        // other is delivered.
        WriteCompanySetting(QStringLiteral("MMAXCIM"), QStringLiteral("2"));
        int port = m_server->port();
        if (failure == QLatin1String("port")) {
            // A port nobody listens on, so the connection itself fails and no message is tried
            // with success.
            port = cv::test::UnusedLocalPort();
            WriteCompanySetting(QStringLiteral("MPORT"), QString::number(port));
        } else if (failure == QLatin1String("login")) {
            // Login is switched on with a password the server turns down, which ends the send
            // before the first message.
            WriteCompanySetting(QStringLiteral("SMTP_AUTH"), QStringLiteral("1"));
            WriteCompanySetting(QStringLiteral("SMTP_USER"), QStringLiteral("postas"));
            WriteCompanySetting(QStringLiteral("SMTP_PWD"), QStringLiteral("rossz"));
        } else {
            // The customer list is already open at this point. The expected sentence names the new
            // address, so the send has to work with what the database holds now.
            db().exec(QStringLiteral("UPDATE ugyfel2 SET email = 'vevo001@elutasit.test' WHERE kod = 1"));
        }
        ScriptedDialogs dialogs;
        TPostmanesForm form;
        form.show();
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        dialogs.expect(DialogKind::Warning, QString());
        form.KuldesClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The port is known only at run time, so the data rows carry a placeholder. For the
        // unreachable server it is the unused port, otherwise the running server's.
        QCOMPARE(lastText(dialogs), sentence.replace(QStringLiteral("%PORT%"), QString::number(port)));
        // After a failure the window stays open, unlike after a full success, where it is hidden.
        QVERIFY(form.isVisible());
        QCOMPARE(int(received().size()), delivered);
        WriteCompanySetting(QStringLiteral("SMTP_AUTH"), QStringLiteral("0"));
    }

    void sendingStoresOnlyTheSender() {
        listCustomers(1);
        ScriptedDialogs dialogs;
        TPostmanesForm form;
        // Typed into the settings window but not confirmed there. The message must go to the
        // stored server, and the typed name must not be saved along with the sender.
        form.show();
        // The settings window shows a server, never confirmed.
        form.EmailBeallitas->edKiszolgalo->setText(QStringLiteral("rossz.kiszolgalo"));
        form.edFeladoNev->setText(QStringLiteral("Kiss Éva"));
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        dialogs.expect(DialogKind::Information, QString());
        form.KuldesClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Arrival proves that the stored server was used, since the typed name leads nowhere.
        QCOMPARE(received().size(), 1);
        QCOMPARE(ReadCompanySetting(QStringLiteral("MSERVERNEV"), QString()), QStringLiteral("127.0.0.1"));
        // The sender's name is kept in the registry settings and not among the company settings,
        // and sending updates it.
        QCOMPARE(ReadRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("MFELADO"), QString()),
                 QStringLiteral("Kiss Éva"));
    }

    void settingsWindowStoresTheCompanySettingsButNoPassword() {
        TPostmanesForm form;
        form.show();
        TEmailBeallitasForm& settings = *form.EmailBeallitas;
        // Fills the fields from the stored settings, so it must come before the edits below, which
        // it would overwrite.
        settings.LoadSettings();
        QCOMPARE(settings.edPort->text(), QString::number(m_server->port()));
        // init stored the login as switched off, so the user name is disabled until the box is
        // ticked, and the password field follows the same box.
        QVERIFY(!settings.edFelhasznalo->isEnabled());
        settings.cbHitelesites->setChecked(true);
        QVERIFY(settings.edJelszo->isEnabled());
        settings.edMaxCim->setText(QStringLiteral("50"));
        settings.edFelhasznalo->setText(QStringLiteral("postas"));
        settings.edJelszo->setText(QStringLiteral("titok"));
        settings.RendbenBtn->click();
        QCOMPARE(ReadCompanySetting(QStringLiteral("MMAXCIM"), QString()), QStringLiteral("50"));
        QCOMPARE(ReadCompanySetting(QStringLiteral("SMTP_AUTH"), QString()), QStringLiteral("1"));
        QCOMPARE(ReadCompanySetting(QStringLiteral("SMTP_USER"), QString()), QStringLiteral("postas"));
        // Looks for the value in the whole settings table and not under one key, so a password
        // saved under any name would be found.
        QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM beallit WHERE ertek = 'titok'")).toInt(),
                 0);
        // The session keeps the password for sending.
        QCOMPARE(form.Settings.password, QStringLiteral("titok"));
        QCOMPARE(form.Settings.maxRecipients, 50);
    }
};

CV_TEST_MAIN(TestBulkMail)
#include "test_bulkmail.moc"
