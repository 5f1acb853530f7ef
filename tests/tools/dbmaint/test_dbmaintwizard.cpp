// SPDX-License-Identifier: LicenseRef-Corvantis
#include "LifecycleFixture.h"
#include "common/InstalledPrograms.h"
#include "platform/Registry.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WindowTexts.h"
#include "tools/dbmaint/DbmaintTexts.h"
#include "tools/dbmaint/TMainForm.h"
#include "tools/dbmaint/TSzallevszures.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSysInfo>
#include <QTreeWidget>

using namespace cv;
using namespace cv::dbmaint;
using cv::test::ScriptedDialogs;

namespace {

// Drives the maintenance wizard's main window from start to result page and checks its texts, the
// database, the repair log and the registry, with a script answering the dialogs. The first slot
// creates the companies, two registered installations and a folder with a repair list; the tests
// after it share these, and what they book into the company stays for the next one. Each test
// builds its own window in a fixed order: FormCreate with the start arguments, show, FormShow,
// then NextClick from page to page. Repairs go over pages 0, 1 and 2 to result page 4, server mode
// over 0, 1 and 5 to 6. An answer to a dialog has to be registered before the click that opens it.
const char* const kRepairs = "[Javitas]\n"
                             "Keszlet=1\n"
                             "SQLHianyzo=1\n"
                             "Ismeretlen=1\n"
                             "Karb=1\n"
                             "[Keszlet]\n"
                             "Programazonosito1=Szamlazo\n"
                             "Megnevezes=Raktárkészletek újraszámítása\n"
                             "Program=RakkeszUjraszamitas\n"
                             "PBar=VAN\n"
                             "[SQLHianyzo]\n"
                             "Programazonosito1=Szamlazo\n"
                             "Megnevezes=Nem létező script\n"
                             "Program=NincsIlyen\n"
                             "[Ismeretlen]\n"
                             "Programazonosito1=Szamlazo\n"
                             "Megnevezes=Újabb javítás\n"
                             "Program=JovobeliRutin\n"
                             "[Karb]\n"
                             "Programazonosito1=Szamlazo\n"
                             "Megnevezes=Adatbázis karbantartása\n"
                             "Program=Karbantartas\n";

// The registry key of one installed program: its id appended to the maker's root. The id has to be
// the one a repair section gives as Programazonosito1 ("Szamlazo" here) for the wizard to list the
// program.
QString Key(const QString& id) {
    return InstalledPrograms::MakerRoot() + id;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and once more for each data row
// where a slot has a "_data" partner. The helpers above the slots are not tests. Their checks
// return from the helper alone, so after a failed check in readPage or chooseRepair the calling
// test still runs its next line.
class TestDbmaintWizard : public QObject {
    Q_OBJECT
    std::unique_ptr<test::LifecycleFixture> fx;
    // The folder handed to the window: repair.ini is read from it and repairlog.txt is written
    // into it. Several tests use this one folder, so the log can hold blocks of earlier tests.
    QString scripts;
    // The database schema of "Próba Kft.", the company whose data the repairs work on. The tests
    // also open it directly, to book rows and to play a workstation.
    QString schema;

    // Registers the answer to the login window and returns at once; the window itself opens later,
    // inside NextClick from page 1. With another spelling of the user the same steps test how the
    // name is compared.
    void expectLogin(ScriptedDialogs& dialogs, const QString& user = QStringLiteral("Rendszergazda")) {
        // A copy the handler can keep: it runs after this function has returned, when references
        // to its locals would no longer be valid.
        const QString password = fx->adminPassword;
        dialogs.whenShown(QStringLiteral("LoginForm"), [password, user](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("Username"))->setText(user);
            d.findChild<QLineEdit*>(QStringLiteral("Password"))->setText(password);
            d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        });
    }
    // What the user reads on the page: sentences, nothing cut.
    void readPage(TMainForm& w) {
        // Pending layout and show events are handled first, so that the texts are measured against
        // the sizes the widgets have on the page now shown, not on the one before.
        QCoreApplication::processEvents();
        // Looks for texts that reached the screen raw, a message key or the server's own wording,
        // where the user should read a sentence. The failure message lists them one per line.
        const QStringList keys = test::KeysAndServerTexts(test::WindowTexts(&w).values());
        QVERIFY2(keys.isEmpty(), qPrintable(keys.join('\n')));
        const QStringList cut = test::CutTexts(&w);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    }
    // The wizard shown, logged in and on the company page with the test's company: the repairs listed.
    QStringList repairChoice(TMainForm& w, ScriptedDialogs& dialogs) {
        // FormShow is called by hand after show(), as in the tests that do not use this helper.
        // The first NextClick leads from the welcome page to the program list, the second opens
        // the login and, once it is accepted, leads to the company page.
        w.show();
        w.FormShow();
        w.NextClick();
        expectLogin(dialogs);
        w.NextClick();
        // A login that did not go through leaves the wizard on another page. The empty list
        // returned then fails the caller's comparison, and nothing is read from a company page
        // that was not reached.
        if (w.Page() != 2)
            return {};
        // The company has to be picked before the list is read. findText gives -1 for a name that
        // is not there, which would leave the box without a choice.
        w.CegnevCOmbo->setCurrentIndex(w.CegnevCOmbo->findText(QStringLiteral("Próba Kft.")));
        QStringList listed;
        // The texts are taken in the order of the rows, so a caller comparing the whole list also
        // checks the order of the repairs.
        for (int i = 0; i < w.LbJavitasok->count(); ++i)
            listed << w.LbJavitasok->item(i)->text();
        return listed;
    }
    // Selects a repair by the full text shown in the list, so the caller passes the name in the
    // language the list is showing.
    void chooseRepair(TMainForm& w, const QString& text) {
        const QList<QListWidgetItem*> items = w.LbJavitasok->findItems(text, Qt::MatchExactly);
        // Exactly one match is required: with none, items.first() would read from an empty list,
        // and with two the test could not tell which repair it runs.
        QCOMPARE(items.size(), 1);
        w.LbJavitasok->setCurrentItem(items.first());
    }

private slots:
    // Runs once before the tests. A failed check here makes Qt Test skip them all, since none
    // could work without the companies, the registry keys and the repair list.
    void initTestCase() {
        fx = std::make_unique<test::LifecycleFixture>(QStringLiteral("dbmw"));
        CompanyCreation c;
        c.companyName = QStringLiteral("Próba Kft.");
        c.year = 2026;
        // Only this company's schema is kept. The second company is needed just as a name in the
        // company box, and after the DELETE below as one that has no year to choose.
        schema = fx->lifecycle().CreateCompany(c).schema;
        CompanyCreation empty;
        empty.companyName = QStringLiteral("Alvó Bt.");
        empty.year = 2025;
        fx->lifecycle().CreateCompany(empty);
        // A company whose only year has lost its row.
        test::TestEnv::Instance().Admin().exec(
            QStringLiteral("DELETE FROM %1.evek WHERE cegnev = 'Alvó Bt.'").arg(fx->systemSchema()));
        const QString folder = test::TestEnv::Instance().TempFolder() + QStringLiteral("/dbmaint-program");
        QDir().mkpath(folder + QStringLiteral("/Adatok"));
        // The installation the wizard is to find. Its values serve the later checks: the name and
        // the version fill the two columns of the program list, and the server and the system
        // schema point the login at the test's own database.
        Registry::writeValues(Hive::LocalMachine, Key(QStringLiteral("Szamlazo")),
                              {{QStringLiteral("Programnév"), QStringLiteral("Corvantis számlázó")},
                               {QStringLiteral("Kiszolgáló"), test::TestEnv::Instance().ServerName()},
                               {QStringLiteral("RendszerAdatbázis"), fx->systemSchema()},
                               {QStringLiteral("Program verziója"), QStringLiteral("1.0.0.1005")},
                               {QStringLiteral("Program útvonal"), folder}});
        // An installation no repair names is not listed.
        Registry::writeValues(Hive::LocalMachine, Key(QStringLiteral("Idegen")),
                              {{QStringLiteral("Programnév"), QStringLiteral("Idegen program")},
                               {QStringLiteral("RendszerAdatbázis"), QStringLiteral("idegen_rendszer")},
                               {QStringLiteral("Program verziója"), QStringLiteral("1.0")}});
        // Kept apart from the program's folder, so the wizard finds the repair list by the path
        // given to its constructor.
        scripts = test::TestEnv::Instance().TempFolder() + QStringLiteral("/dbmaint-scripts");
        QDir().mkpath(scripts);
        QFile ini(scripts + QStringLiteral("/repair.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The list is written as the UTF-8 bytes of the literal, up to its closing zero. The file
        // is flushed and closed when `ini` goes out of scope at the end of this slot, before a
        // test opens a window on the folder.
        ini.write(kRepairs);
    }
    // A test that starts the wizard in another language leaves the next one Hungarian.
    void cleanup() { SetDbmaintLanguage({}); }
    // Runs once after the last test and takes both installations out of the registry again, so
    // that neither is found by what runs later.
    void cleanupTestCase() {
        Registry::removeKey(Hive::LocalMachine, Key(QStringLiteral("Szamlazo")));
        Registry::removeKey(Hive::LocalMachine, Key(QStringLiteral("Idegen")));
    }

    // One window goes through five attempts after a single login: a recount that succeeds, a
    // maintenance refused because of a session, a missing script, an unknown routine and a company
    // without a year. Each attempt starts from page 2, reached with BackClick after a result page.
    // The order matters to the log checks at the end, which expect the blocks of all the runs
    // before them.
    void aRepairRunsAndASecondOneNeedsNoNewLogin() {
        auto company = fx->OpenAsAdmin(schema);
        // The warehouse may be there already, because another test books the same one into this
        // company; the conflict clause lets either of them come first.
        company->exec(
            QStringLiteral("INSERT INTO raktar (kod, megnevezes) VALUES (3, 'Bolt') ON CONFLICT DO NOTHING"));
        // The key the database gives the product, needed by the product's other two rows, the
        // movement and the stock row, and later to find the stock again.
        const int product =
            company->scalar(QStringLiteral("INSERT INTO aru1 (arukod) VALUES ('A1') RETURNING kod")).toInt();
        company->exec(QStringLiteral("INSERT INTO aru2 (kod, afakod) VALUES (?, '27')"), {product});
        company->exec(QStringLiteral("INSERT INTO aru3 (kod, megnevezes) VALUES (?, 'Alma')"), {product});
        // Six pieces are booked as a movement, while the stock row below says 1. The recount has
        // to bring the stock to 6.
        company->exec(
            QStringLiteral("INSERT INTO konyv (afakod, mozgaskod, arukod, mennyiseg, cel, forras, rontott) "
                           "VALUES ('27', 'B', ?, 6, 3, 0, 0)"),
            {product});
        company->exec(QStringLiteral("INSERT INTO rakkesz (rakkod, arukod, mennyiseg) VALUES (3, ?, 1)"),
                      {product});
        // Ends this session before the wizard starts. An open session in the company makes the
        // wizard refuse the maintenance, so with this one left open the refusal further down would
        // not depend on the workstation opened for it.
        company.reset();

        ScriptedDialogs dialogs;
        TMainForm w(scripts);
        // With no arguments the window is the repair wizard in Hungarian; -J makes it the server
        // utility and -L2 or -L3 changes the language. The title checked next tells the two modes
        // apart.
        w.FormCreate({});
        QCOMPARE(w.windowTitle(), QStringLiteral("Adatbázis-karbantartó segédprogram"));
        w.show();
        w.FormShow();
        QCOMPARE(w.Page(), 0);
        readPage(w);
        QVERIFY(w.WelcomeHeading->text().startsWith(QStringLiteral("Üdvözöljük az adatbázis-karbantartó")));
        w.NextClick();
        QCOMPARE(w.Page(), 1);
        // Two installations are registered, but only "Szamlazo" is named by a repair, so "Idegen"
        // must not show up.
        QCOMPARE(w.ProgramokLista->topLevelItemCount(), 1);
        QCOMPARE(w.ProgramokLista->topLevelItem(0)->text(0), QStringLiteral("Corvantis számlázó"));
        QCOMPARE(w.ProgramokLista->topLevelItem(0)->text(1), QStringLiteral("1.0.0.1005"));
        readPage(w);
        expectLogin(dialogs);
        w.NextClick();
        QCOMPARE(w.Page(), 2);
        QCOMPARE(w.Label11->text(), QStringLiteral("Adja meg a cégnevet és évet!"));
        // Both companies are offered, also the one whose year row was deleted; it is refused only
        // when a repair is started on it.
        QCOMPARE(w.CegnevCOmbo->count(), 2);
        w.CegnevCOmbo->setCurrentIndex(w.CegnevCOmbo->findText(QStringLiteral("Próba Kft.")));
        // Choosing the company fills the year box, here with the one year it was created with.
        QCOMPARE(w.EvekCOmbo->currentText(), QStringLiteral("2026"));
        QCOMPARE(w.LbJavitasok->count(), 4);
        readPage(w);

        // Without a repair chosen the wizard stays.
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_DBM_NEM_ADTA_MEG_MUVELETET"))
            .saying(QStringLiteral("Nem adta meg, hogy mely műveletet kívánja elvégezni "));
        w.NextClick();
        QCOMPARE(w.Page(), 2);

        chooseRepair(w, QStringLiteral("Raktárkészletek újraszámítása"));
        w.NextClick();
        // The repair runs inside NextClick, so when the call returns the wizard already stands on
        // the result page and no waiting is needed.
        QCOMPARE(w.Page(), 4);
        QCOMPARE(w.EredmenyLabel->text(), QStringLiteral("A művelet hibátlanul befejeződött."));
        QCOMPARE(w.Label11->text(), QStringLiteral("A javítás befejeződött"));
        // With the run over there is nothing left to cancel, and the same button now offers to
        // quit.
        QCOMPARE(w.btnMegse->text(), QStringLiteral("Kilépés"));
        readPage(w);
        QVERIFY(
            w.LabelKimenet->text().startsWith(QStringLiteral("A folyamat naplóállománya megtekinthető: \n")));
        // Read straight from the table, so the result page's word is not taken for it: 1 was
        // stored, 6 were booked, 6 must stand there now.
        QCOMPARE(fx->Scalar(QStringLiteral("SELECT mennyiseg FROM %1.rakkesz WHERE arukod = %2")
                                .arg(schema)
                                .arg(product))
                     .toDouble(),
                 6.0);
        // The run's block of the log is closed at once.
        {
            QFile log(scripts + QStringLiteral("/repairlog.txt"));
            QVERIFY(log.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(log.readAll());
            // The search goes from the end, because an earlier run may have left a block with the
            // same heading. The heading is the name from the repair list; the routine writes a
            // header of its own with other wording, which this text does not match.
            const qsizetype header = text.lastIndexOf(QStringLiteral("* Raktárkészletek újraszámítása."));
            QVERIFY(header >= 0);
            // The closing line must come after that heading. If it were missing, indexOf would
            // give -1, which is not greater than the heading's position, and the check would fail.
            QVERIFY2(text.indexOf(QStringLiteral("\nBefejezve: "), header) > header, qPrintable(text));
        }

        // A session of a workstation in the company refuses the maintenance, naming the workstation
        // under a title that says the repair did not start.
        {
            // Stands for a workstation working in the company. It is opened before the click and
            // its session ends with this block, so the repairs after it run with the company free
            // again.
            auto workstation = fx->OpenAsAdmin(schema);
            w.BackClick();
            chooseRepair(w, QStringLiteral("Adatbázis karbantartása"));
            w.NextClick();
            QCOMPARE(w.Page(), 4);
            // The session was opened by this very process, so the workstation named in the message
            // is the computer the test runs on.
            QCOMPARE(w.EredmenyLabel->text(),
                     QStringLiteral("A választott cég adatbázisát a(z) %1 gépen használják. Lépjen ki ott a "
                                    "programból, és indítsa újra a műveletet!")
                         .arg(QSysInfo::machineHostName()));
            QCOMPARE(w.Label11->text(), QStringLiteral("A javítás nem indult el"));
        }

        // Back to the choice and a second repair, without a new login.
        w.BackClick();
        // Going back leads to the choice of company and repair, past the program list and the
        // login, which is why the next repair needs no password.
        QCOMPARE(w.Page(), 2);
        chooseRepair(w, QStringLiteral("Nem létező script"));
        w.NextClick();
        // The user gets only a general sentence. Which file was missing is written to the log:
        // Program=NincsIlyen is reported there as NINCSILYEN.SQL, checked at the end of this test.
        QCOMPARE(w.EredmenyLabel->text(),
                 QStringLiteral("Az inicializációs állomány hibás, kérjük, hívja ügyfélszolgálatunkat!"));

        w.BackClick();
        chooseRepair(w, QStringLiteral("Újabb javítás"));
        // An unknown routine is reported twice, in a warning while the run starts and again on the
        // result page.
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_DBM_HIANYZO_RUTIN"))
            .saying(QStringLiteral(
                "Hiányzó rutin! Az Ön által használt inicializációs állomány\nhibás, vagy újabb "
                "verziójú, mint a segédprogram."));
        w.NextClick();
        QVERIFY(w.EredmenyLabel->text().startsWith(QStringLiteral("Hiányzó rutin!")));

        // A company without a year is refused before anything connects.
        w.BackClick();
        w.CegnevCOmbo->setCurrentIndex(w.CegnevCOmbo->findText(QStringLiteral("Alvó Bt.")));
        // With no year to offer the box is disabled, but the repairs can still be chosen, so the
        // refusal comes from NextClick.
        QVERIFY(!w.EvekCOmbo->isEnabled());
        chooseRepair(w, QStringLiteral("Raktárkészletek újraszámítása"));
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_DBM_NINCS_EV"))
            .saying(QStringLiteral("A választott cégnek nincs üzleti éve, ezért nincs mit javítani."));
        w.NextClick();
        QCOMPARE(w.Page(), 2);
        w.close();

        QFile log(scripts + QStringLiteral("/repairlog.txt"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        // The heading also names the schema worked on. These checks look anywhere in the file,
        // since it holds one block after another and perhaps those of other tests.
        QVERIFY(
            text.contains(QStringLiteral("* Raktárkészletek újraszámítása. Adatbázisnév: ") + schema + "\n"));
        QVERIFY(text.contains(QStringLiteral("Sikertelen művelet - Hiányzó állomány: NINCSILYEN.SQL")));
        QVERIFY(text.contains(QStringLiteral("\nBefejezve: ")));
    }

    // The login window takes the administrator's name in any case, and so does the wizard.
    void theAdministratorsNameIsTakenInAnyCase() {
        ScriptedDialogs dialogs;
        TMainForm w(scripts);
        w.FormCreate({});
        w.show();
        w.FormShow();
        w.NextClick();
        QCOMPARE(w.Page(), 1);
        // Differs from the name the other tests log in with only in its first letter, which is
        // small here. Reaching page 2 shows that both the login window and the wizard's own check
        // accepted it.
        expectLogin(dialogs, QStringLiteral("rendszergazda"));
        w.NextClick();
        QCOMPARE(w.Page(), 2);
        QCOMPARE(w.Label11->text(), QStringLiteral("Adja meg a cégnevet és évet!"));
        w.close();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Started in English or German, the login window and the result page speak that language too: a
    // repair that went through and one that a workstation in the company keeps from starting.
    void theLoginAndTheResultsSpeakTheWizardsLanguage_data() {
        // The expected texts are read by position: 0 the login window's title, 1 its group box, 2
        // the success message, 3 the refusal with %1 for the computer's name, 4 the heading when
        // the repair did not start.
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("English") << "-L2"
                                 << QStringList{
                                        "Login", "Login information",
                                        "The operation finished without errors.",
                                        "The database of the chosen company is in use on the computer "
                                        "%1. Quit the program there and start the operation again!",
                                        "The repair did not start"};
        // The same five texts in the same order as in the row above; the test knows them by index
        // alone.
        QTest::newRow("German") << "-L3"
                                << QStringList{"Anmeldung", "Anmeldeinformationen",
                                               "Der Vorgang wurde fehlerfrei beendet.",
                                               "Die Datenbank der gewählten Firma wird auf dem Rechner %1 "
                                               "benutzt. Beenden Sie dort das Programm und starten Sie den "
                                               "Vorgang erneut!",
                                               "Die Reparatur wurde nicht gestartet"};
    }
    void theLoginAndTheResultsSpeakTheWizardsLanguage() {
        QFETCH(QString, argument);
        QFETCH(QStringList, texts);
        ScriptedDialogs dialogs;
        TMainForm w(scripts);
        w.FormCreate({argument});
        w.show();
        w.FormShow();
        w.NextClick();
        QCOMPARE(w.Page(), 1);
        QString title;
        QString group;
        const QString password = fx->adminPassword;
        // Written out here instead of using expectLogin, because the title and the group have to
        // be read while the login window is still open, before the click on OK closes it. Both are
        // caught by reference, which works as the handler runs during the NextClick below, while
        // these locals still exist.
        dialogs.whenShown(QStringLiteral("LoginForm"), [&title, &group, password](QDialog& d) {
            title = d.windowTitle();
            group = d.findChild<QGroupBox*>()->title();
            d.findChild<QLineEdit*>(QStringLiteral("Username"))->setText(QStringLiteral("Rendszergazda"));
            d.findChild<QLineEdit*>(QStringLiteral("Password"))->setText(password);
            d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        });
        w.NextClick();
        QCOMPARE(w.Page(), 2);
        QCOMPARE(title, texts[0]);
        QCOMPARE(group, texts[1]);
        w.CegnevCOmbo->setCurrentIndex(w.CegnevCOmbo->findText(QStringLiteral("Próba Kft.")));
        // Chosen by its Hungarian name although the wizard speaks another language: this folder's
        // list carries no translated names.
        chooseRepair(w, QStringLiteral("Raktárkészletek újraszámítása"));
        w.NextClick();
        QCOMPARE(w.Page(), 4);
        QCOMPARE(w.EredmenyLabel->text(), texts[2]);
        {
            // Opened only after the first repair has finished, so the same company gives one
            // success and one refusal in the same window.
            auto workstation = fx->OpenAsAdmin(schema);
            w.BackClick();
            chooseRepair(w, QStringLiteral("Adatbázis karbantartása"));
            w.NextClick();
            QCOMPARE(w.Page(), 4);
            QCOMPARE(w.EredmenyLabel->text(), texts[3].arg(QSysInfo::machineHostName()));
            QCOMPARE(w.Label11->text(), texts[4]);
        }
        w.close();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Goes through the server utility once per host with a new window each time. Before the valid
    // name is entered, the untouched prompt and a name with a semicolon are both tried, and each
    // must leave the wizard on page 5 with a warning.
    void serverModeWritesTheNetworkValueByTheHostExactly() {
        struct Case {
            const char* name;
            const char* network;
        };
        // The host as typed and the network value expected for it. Another computer's name gives
        // "2". The ways to name this computer give "1": "(local)", localhost with a port, the
        // loopback address, and a path, which PostgreSQL clients take as the folder of a local
        // socket.
        const Case cases[] = {{"pc2-server", "2"},
                              {"(local)", "1"},
                              {"localhost:5433", "1"},
                              {"127.0.0.1", "1"},
                              {"/run/postgresql", "1"}};
        for (const Case& c : cases) {
            ScriptedDialogs dialogs;
            TMainForm w(scripts);
            w.FormCreate({QStringLiteral("-J")});
            QCOMPARE(w.windowTitle(), QStringLiteral("Kiszolgáló karbantartó segédprogram"));
            w.show();
            w.FormShow();
            w.NextClick();
            QCOMPARE(w.Page(), 1);
            w.NextClick();
            QCOMPARE(w.Page(), 5);
            // Server mode goes from the program list straight to the server page. No login is
            // asked for and no connection is opened, so a server that cannot be reached can still
            // be replaced.
            QVERIFY(!w.RendszerConnection.isOpen());
            // The field starts with a prompt in angle brackets as its text. Pressing Next with the
            // prompt unchanged counts as no server given.
            QCOMPARE(w.edtUjSzerverNev->text(), QStringLiteral("<Kiszolgáló neve vagy IP száma>"));
            readPage(w);
            dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_DBM_ALLITSA_BE_SZERVERT"))
                .saying(QStringLiteral("Kérem, állítsa be a kiszolgálót!"));
            w.NextClick();
            QCOMPARE(w.Page(), 5);
            w.edtUjSzerverNev->setText(QStringLiteral("db;host=mas"));
            dialogs.expect(DialogKind::Warning, QString())
                .saying(QStringLiteral("A kiszolgáló neve nem tartalmazhatja a(z) \";\" jelet."));
            w.NextClick();
            QCOMPARE(w.Page(), 5);
            w.edtUjSzerverNev->setText(QString::fromLatin1(c.name));
            w.NextClick();
            // Server mode has a result page of its own, 6, where the repairs end on page 4.
            QCOMPARE(w.Page(), 6);
            QCOMPARE(w.EredmenyLabel->text(), QStringLiteral("A művelet hibátlanul befejeződött."));
            readPage(w);
            // Compared as an optional, so a value that is missing from the registry differs from
            // one that is there but empty.
            QCOMPARE(Registry::read(Hive::LocalMachine, Key(QStringLiteral("Szamlazo")),
                                    QStringLiteral("Hálózat")),
                     std::optional<QString>(QString::fromLatin1(c.network)));
            // The host is stored just as it was typed: "localhost:5433" keeps its port and
            // "(local)" its brackets.
            QCOMPARE(Registry::read(Hive::LocalMachine, Key(QStringLiteral("Szamlazo")),
                                    QStringLiteral("Kiszolgáló")),
                     std::optional<QString>(QString::fromLatin1(c.name)));
            w.close();
        }
        // The loop leaves its last host in the registry. The tests after this one log in through
        // that value, so the real server is put back.
        Registry::write(Hive::LocalMachine, Key(QStringLiteral("Szamlazo")), QStringLiteral("Kiszolgáló"),
                        test::TestEnv::Instance().ServerName());
    }

    // The repair list reads in the wizard's language: the shipped repairs by their rows of the
    // language source, a repair of the office's own by the names its list gives it, and one the
    // office named in Hungarian only by that name.
    void theRepairListSpeaksTheLanguageItIsStartedIn_data() {
        // Each row lists the whole repair list in order: the test's own two repairs first, then
        // the shipped ones as repair.ini has them. A repair added, removed or moved in the shipped
        // file therefore changes all three rows.
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QStringList>("repairs");
        QTest::newRow("Hungarian")
            << "-L1"
            << QStringList{"Vevőnkénti készletösszesítő",
                           "Saját ellenőrző lekérdezés",
                           "Raktárkészletek újraszámítása a tételsorokból",
                           "Gyári számok raktárankénti készletének újraszámítása",
                           "Megrendelések lekötött, beérkező és rendelt mennyiségeinek újraszámítása",
                           "Bizonylatkapcsolatok újraépítése",
                           "Árrés és beszerzési ár újraszámítása (FIFO)",
                           "Árrés és beszerzési ár újraszámítása (mérlegelt átlagár)",
                           "Árrés és beszerzési ár újraszámítása (elszámoló ár)",
                           "Nyitó bevételezések javítása az előző év záró készletéből",
                           "Szállítólevélből készült számlák stornóinak visszavét-javítása",
                           "Számlázott szállítólevelek hiányzó összetevő-visszavét sorainak pótlása",
                           "Szállítólevelek feladása másik cégnek (átadási állomány írása)",
                           "Szállítólevelek fogadása másik cégtől (bevételezés átadási állományból)",
                           "Termékek összkészletének újraszámítása a raktárkészletekből",
                           "Sztornó számlák tételdátumainak javítása",
                           "Számlázott szállítólevelek visszavét-sorainak előjeljavítása",
                           "Számlák árrésének összesítése a tételekből",
                           "Adatbázis ellenőrzése (csak jelentés, nem módosít)",
                           "Adatbázis karbantartása (VACUUM, ANALYZE)",
                           "Indexek újraépítése"};
        // The second name stays Hungarian here and in the German row, because the section [Sajat]
        // gives only Megnevezes. The first is translated by its MegnevezesEN and MegnevezesDE
        // lines.
        QTest::newRow("English")
            << "-L2"
            << QStringList{"Stock summary per customer",
                           "Saját ellenőrző lekérdezés",
                           "Recount the warehouse stocks from the item rows",
                           "Recount the stock of serial numbers per warehouse",
                           "Recount the reserved, incoming and ordered quantities of the orders",
                           "Rebuild the links between documents",
                           "Recount margins and purchase prices (FIFO)",
                           "Recount margins and purchase prices (weighted average price)",
                           "Recount margins and purchase prices (settlement price)",
                           "Repair the opening receipts from the previous year's closing stock",
                           "Repair the return rows of cancelled invoices made from delivery notes",
                           "Add the missing component return rows of invoiced delivery notes",
                           "Send delivery notes to another company (write a transfer file)",
                           "Receive delivery notes from another company (book a transfer file as receipts)",
                           "Recount the total stock of the products from the warehouse stocks",
                           "Repair the item dates of cancelling invoices",
                           "Repair the signs of the return rows of invoiced delivery notes",
                           "Total the invoices' margins from their items",
                           "Check the database (report only, changes nothing)",
                           "Maintain the database (VACUUM, ANALYZE)",
                           "Rebuild the indexes"};
        QTest::newRow("German")
            << "-L3"
            << QStringList{"Bestandsübersicht je Kunde",
                           "Saját ellenőrző lekérdezés",
                           "Lagerbestände aus den Positionszeilen neu berechnen",
                           "Bestand der Seriennummern je Lager neu berechnen",
                           "Reservierte, eingehende und bestellte Mengen der Aufträge neu berechnen",
                           "Belegverknüpfungen neu aufbauen",
                           "Handelsspannen und Einkaufspreise neu berechnen (FIFO)",
                           "Handelsspannen und Einkaufspreise neu berechnen (gewogener Durchschnittspreis)",
                           "Handelsspannen und Einkaufspreise neu berechnen (Verrechnungspreis)",
                           "Eröffnungszugänge aus dem Schlussbestand des Vorjahres reparieren",
                           "Rücknahmezeilen der Stornos von Rechnungen aus Lieferscheinen reparieren",
                           "Fehlende Komponenten-Rücknahmezeilen abgerechneter Lieferscheine ergänzen",
                           "Lieferscheine an eine andere Firma senden (Übergabedatei schreiben)",
                           "Lieferscheine einer anderen Firma empfangen (Übergabedatei als Zugang buchen)",
                           "Gesamtbestand der Artikel aus den Lagerbeständen neu berechnen",
                           "Positionsdaten der Stornorechnungen reparieren",
                           "Vorzeichen der Rücknahmezeilen abgerechneter Lieferscheine reparieren",
                           "Handelsspannen der Rechnungen aus ihren Positionen summieren",
                           "Datenbank prüfen (nur Bericht, ändert nichts)",
                           "Datenbank warten (VACUUM, ANALYZE)",
                           "Indizes neu aufbauen"};
    }
    void theRepairListSpeaksTheLanguageItIsStartedIn() {
        QFETCH(QString, argument);
        QFETCH(QStringList, repairs);
        // The shipped list with two repairs of the office's own at its head.
        QFile shippedIni(QStringLiteral(CV_DBMAINT_SCRIPTS "/repair.ini"));
        // The file is opened without text mode, so its line ends are compared as they are stored.
        QVERIFY(shippedIni.open(QIODevice::ReadOnly));
        QString ini = QString::fromUtf8(shippedIni.readAll());
        // Makes sure the replacement below finds its place. replace() changes nothing and reports
        // nothing when the text is not there, and the two extra repairs would then be missing
        // without a clear reason.
        QVERIFY(ini.contains(QStringLiteral("[Javitas]\n")));
        // The two keys go right after the section's heading, and that puts them at the head of the
        // list shown.
        ini.replace(QStringLiteral("[Javitas]\n"), QStringLiteral("[Javitas]\nVevokeszlet=1\nSajat=1\n"));
        // The sections themselves can stand at the end of the file. The leading line break keeps
        // the first heading on a line of its own even if the shipped file does not end with one.
        ini += QStringLiteral("\n[Vevokeszlet]\nProgramazonosito1=Szamlazo\n"
                              "Megnevezes=Vevőnkénti készletösszesítő\n"
                              "MegnevezesEN=Stock summary per customer\n"
                              "MegnevezesDE=Bestandsübersicht je Kunde\n"
                              "Program=RakkeszUjraszamitas\n"
                              "[Sajat]\nProgramazonosito1=Szamlazo\n"
                              "Megnevezes=Saját ellenőrző lekérdezés\n"
                              "Program=IntegritasEllenorzes\n");
        // One folder per language, for example "dbmaint-list-L2", so that no row of the test reads
        // the list written by another.
        const QString folder =
            test::TestEnv::Instance().TempFolder() + QStringLiteral("/dbmaint-list") + argument;
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/repair.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(ini.toUtf8());
        // Closed before the window is made: until then part of the text may still be in the file's
        // buffer, and the wizard would read a shorter list.
        file.close();

        ScriptedDialogs dialogs;
        TMainForm w(folder);
        w.FormCreate({argument});
        QCOMPARE(repairChoice(w, dialogs), repairs);
        readPage(w);
        w.close();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A repair's result reads in the wizard's language, and so does its block of the log the result
    // page points to: the repair's name as the list showed it, the routine's own header and lines and
    // the closing line. So do the refusal of a schema in use, with the workstation it names, and its
    // block of the log. A line given here ending in "%t" is followed by the time of the run.
    void aRepairsResultSpeaksTheLanguageItIsStartedIn_data() {
        // `repairs` holds the recount and then the maintenance, and `texts` the message and
        // heading of the first run followed by those of the refused one. The markers differ by
        // column: in `texts` %1 is the computer's name, while in the two log columns %1 is the
        // schema, %2 the product's key and %3 the computer.
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QStringList>("repairs");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QStringList>("refusalLog");
        // The log starts with two headers, the wizard's with the name from the list and then the
        // routine's own. The numbers follow from the booked rows: 1 in stock, 4 counted, and 1 - 4
        // = -3.
        QTest::newRow("Hungarian")
            << "-L1"
            << QStringList{"Raktárkészletek újraszámítása a tételsorokból",
                           "Adatbázis karbantartása (VACUUM, ANALYZE)"}
            << QStringList{"A művelet hibátlanul befejeződött.", "A javítás befejeződött",
                           "A választott cég adatbázisát a(z) %1 gépen használják. Lépjen ki ott a "
                           "programból, és indítsa újra a műveletet!",
                           "A javítás nem indult el"}
            << QStringList{"* Raktárkészletek újraszámítása a tételsorokból. Adatbázisnév: %1",
                           "* Időpont: %t",
                           "* ",
                           "* Raktárkészlet-újraszámítás. Adatbázisnév: %1",
                           "* Időpont: %t",
                           "* ",
                           "",
                           "Raktárkészlet rekord javítása. Árusorszám: %2; Raktárkód:3",
                           "    Eredeti készlet: 1; Számított készlet: 4",
                           "    Eredeti készlet - számított készlet= ",
                           "    -3",
                           "Befejezve: %t"}
            << QStringList{"* Adatbázis karbantartása (VACUUM, ANALYZE). Adatbázisnév: %1",
                           "* Időpont: %t",
                           "* ",
                           "* Adatbázis karbantartása (VACUUM, ANALYZE). Adatbázisnév: %1",
                           "* Időpont: %t",
                           "* ",
                           "",
                           "A választott cég adatbázisát a(z) %3 gépen használják. Lépjen ki ott a "
                           "programból, és indítsa újra a műveletet!",
                           "Megszakítva: %t"};
        // Here the two headers of the refused run differ, "Maintain the database" from the list
        // and "Database maintenance" from the routine, so the row shows that each is translated on
        // its own. In Hungarian both read alike.
        QTest::newRow("English")
            << "-L2"
            << QStringList{"Recount the warehouse stocks from the item rows",
                           "Maintain the database (VACUUM, ANALYZE)"}
            << QStringList{"The operation finished without errors.", "The repair has ended",
                           "The database of the chosen company is in use on the computer %1. Quit the "
                           "program there and start the operation again!",
                           "The repair did not start"}
            << QStringList{"* Recount the warehouse stocks from the item rows. Database name: %1",
                           "* Time: %t",
                           "* ",
                           "* Recount of the warehouse stocks. Database name: %1",
                           "* Time: %t",
                           "* ",
                           "",
                           "Stock row repaired. Product number: %2; warehouse code:3",
                           "    Original stock: 1; counted stock: 4",
                           "    Original stock - counted stock= ",
                           "    -3",
                           "Finished: %t"}
            << QStringList{"* Maintain the database (VACUUM, ANALYZE). Database name: %1",
                           "* Time: %t",
                           "* ",
                           "* Database maintenance (VACUUM, ANALYZE). Database name: %1",
                           "* Time: %t",
                           "* ",
                           "",
                           "The database of the chosen company is in use on the computer %3. Quit the "
                           "program there and start the operation again!",
                           "Cancelled: %t"};
        // Same numbers and same order of lines as in the other rows; only the wording around them
        // changes.
        QTest::newRow("German")
            << "-L3"
            << QStringList{"Lagerbestände aus den Positionszeilen neu berechnen",
                           "Datenbank warten (VACUUM, ANALYZE)"}
            << QStringList{"Der Vorgang wurde fehlerfrei beendet.", "Die Reparatur ist beendet",
                           "Die Datenbank der gewählten Firma wird auf dem Rechner %1 benutzt. Beenden Sie "
                           "dort das Programm und starten Sie den Vorgang erneut!",
                           "Die Reparatur wurde nicht gestartet"}
            << QStringList{"* Lagerbestände aus den Positionszeilen neu berechnen. Datenbankname: %1",
                           "* Zeitpunkt: %t",
                           "* ",
                           "* Neuberechnung der Lagerbestände. Datenbankname: %1",
                           "* Zeitpunkt: %t",
                           "* ",
                           "",
                           "Lagerbestandszeile repariert. Artikelnummer: %2; Lagercode:3",
                           "    Ursprünglicher Bestand: 1; berechneter Bestand: 4",
                           "    Ursprünglicher Bestand - berechneter Bestand= ",
                           "    -3",
                           "Beendet: %t"}
            << QStringList{"* Datenbank warten (VACUUM, ANALYZE). Datenbankname: %1",
                           "* Zeitpunkt: %t",
                           "* ",
                           "* Datenbankwartung (VACUUM, ANALYZE). Datenbankname: %1",
                           "* Zeitpunkt: %t",
                           "* ",
                           "",
                           "Die Datenbank der gewählten Firma wird auf dem Rechner %3 benutzt. Beenden Sie "
                           "dort das Programm und starten Sie den Vorgang erneut!",
                           "Abgebrochen: %t"};
    }
    // Runs the recount on a stock row that is wrong on purpose, then the maintenance while a
    // session holds the company, and compares each run's block of the log line by line. The two
    // blocks are told apart by the file's size between the runs.
    void aRepairsResultSpeaksTheLanguageItIsStartedIn() {
        QFETCH(QString, argument);
        QFETCH(QStringList, repairs);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, log);
        QFETCH(QStringList, refusalLog);
        const QString shipped =
            test::TestEnv::Instance().TempFolder() + QStringLiteral("/dbmaint-shipped") + argument;
        QDir().mkpath(shipped);
        // QFile::copy does not overwrite, so a list left from an earlier run would make it fail.
        // The old log goes too, because the first comparison starts at the file's first byte.
        // Removing a file that is not there does no harm.
        QFile::remove(shipped + QStringLiteral("/repair.ini"));
        QFile::remove(shipped + QStringLiteral("/repairlog.txt"));
        QVERIFY(QFile::copy(QStringLiteral(CV_DBMAINT_SCRIPTS "/repair.ini"),
                            shipped + QStringLiteral("/repair.ini")));

        // A balance the recount corrects, which its log names.
        auto company = fx->OpenAsAdmin(schema);
        company->exec(
            QStringLiteral("INSERT INTO raktar (kod, megnevezes) VALUES (3, 'Bolt') ON CONFLICT DO NOTHING"));
        // The start argument serves as the product's code, so each language row books a product of
        // its own into the shared company.
        const int product =
            company->scalar(QStringLiteral("INSERT INTO aru1 (arukod) VALUES (?) RETURNING kod"), {argument})
                .toInt();
        company->exec(QStringLiteral("INSERT INTO aru2 (kod, afakod) VALUES (?, '27')"), {product});
        company->exec(QStringLiteral("INSERT INTO aru3 (kod, megnevezes) VALUES (?, 'Körte')"), {product});
        // Four pieces are booked against a stock of 1, which gives the figures in the expected
        // log. The log may name no other product, which holds because the runs before have already
        // put their products' stocks right.
        company->exec(
            QStringLiteral("INSERT INTO konyv (afakod, mozgaskod, arukod, mennyiseg, cel, forras, rontott) "
                           "VALUES ('27', 'B', ?, 4, 3, 0, 0)"),
            {product});
        company->exec(QStringLiteral("INSERT INTO rakkesz (rakkod, arukod, mennyiseg) VALUES (3, ?, 1)"),
                      {product});
        company.reset();

        // The log from the offset on, each line against its expected text with the schema, the
        // product and the workstation filled in.
        const auto compareLog = [&](qint64 from, const QStringList& expected) {
            QFile file(shipped + QStringLiteral("/repairlog.txt"));
            QVERIFY(file.open(QIODevice::ReadOnly));
            // `from` is an offset in bytes, as QFileInfo gives it, so the seek comes before the
            // text is decoded: accented letters take more than one byte and would shift a count of
            // characters.
            QVERIFY(file.seek(from));
            const QString text = QString::fromUtf8(file.readAll());
            const QStringList lines = text.split(QLatin1Char('\n'));
            // Guards the indexing below. Lines beyond the expected ones are not compared, among
            // them the empty one that split() gives after a closing line break.
            QVERIFY2(lines.size() >= expected.size(), qPrintable(text));
            for (int i = 0; i < expected.size(); ++i) {
                // Replaced by name instead of with arg(), which fills the lowest number present: a
                // line holding only %3 would get the schema in place of the computer's name.
                const QString want = QString(expected[i])
                                         .replace(QStringLiteral("%1"), schema)
                                         .replace(QStringLiteral("%2"), QString::number(product))
                                         .replace(QStringLiteral("%3"), QSysInfo::machineHostName());
                // A line with a time is compared only up to it. "Befejezve: %t" has 13 characters
                // and its fixed part 11, so the logged line needs at least 14: the same beginning
                // and three or more characters of time.
                const bool same = want.endsWith(QStringLiteral("%t"))
                                      ? lines[i].startsWith(want.chopped(2)) && lines[i].size() > want.size()
                                      : lines[i] == want;
                // The number counts from 0 within the compared block. The line and the log are
                // filled in by one call, so a percent sign in the logged line is not taken for a
                // marker.
                QVERIFY2(same, qPrintable(QStringLiteral("line %1: %2\n%3").arg(i).arg(lines[i], text)));
            }
        };

        ScriptedDialogs dialogs;
        TMainForm w(shipped);
        w.FormCreate({argument});
        // Only the presence of the recount is asked for here; the full list is compared in the
        // test of the repair list.
        QVERIFY(repairChoice(w, dialogs).contains(repairs[0]));
        chooseRepair(w, repairs[0]);
        w.NextClick();
        QCOMPARE(w.Page(), 4);
        QCOMPARE(w.EredmenyLabel->text(), texts[0]);
        QCOMPARE(w.Label11->text(), texts[1]);
        readPage(w);
        compareLog(0, log);

        // Taken between the two runs: the first block is complete and the second not begun, so
        // this is where the refusal's block will start. A new QFileInfo is made for it, as an
        // existing one may hold a remembered size.
        const qint64 refusalFrom = QFileInfo(shipped + QStringLiteral("/repairlog.txt")).size();
        // Must be open before the click that starts the maintenance. It lasts to the end of the
        // test, as no run after this one needs the company free.
        auto workstation = fx->OpenAsAdmin(schema);
        w.BackClick();
        chooseRepair(w, repairs[1]);
        w.NextClick();
        QCOMPARE(w.Page(), 4);
        QCOMPARE(w.EredmenyLabel->text(), texts[2].arg(QSysInfo::machineHostName()));
        QCOMPARE(w.Label11->text(), texts[3]);
        readPage(w);
        compareLog(refusalFrom, refusalLog);
        w.close();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The login library's refusal reaches the wizard in the wizard's language too.
    void aRefusedLoginSpeaksTheWizardsLanguage() {
        ScriptedDialogs dialogs;
        TMainForm w(scripts);
        w.FormCreate({QStringLiteral("-L3")});
        w.show();
        w.FormShow();
        w.NextClick();
        // The first of two answers to the login window, this one with a wrong password. The
        // refusal and the second login both happen inside the single NextClick below, so all three
        // reactions are registered beforehand, in the order they are needed.
        dialogs.whenShown(QStringLiteral("LoginForm"), [](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("Username"))->setText(QStringLiteral("Rendszergazda"));
            d.findChild<QLineEdit*>(QStringLiteral("Password"))->setText(QStringLiteral("falsch"));
            d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        });
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_CONNECT_JELSZO_HIBA"))
            .saying(QStringLiteral("Das Verbindungskennwort des Rechners ist ungültig. Kontaktieren Sie den "
                                   "Administrator!"));
        expectLogin(dialogs);
        w.NextClick();
        // A refused password does not end the start: after the warning the login is asked for
        // again, and the right password leads on to the company page.
        QCOMPARE(w.Page(), 2);
        w.close();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A list the office wrote itself keeps its names in any language, and the run still finds the
    // repair by them.
    void anOfficesOwnRepairNamesStayAsWritten() {
        ScriptedDialogs dialogs;
        TMainForm w(scripts);
        w.FormCreate({QStringLiteral("-L2")});
        // The four names in the order of the [Javitas] keys, unchanged although the window was
        // started in English.
        QCOMPARE(
            repairChoice(w, dialogs),
            QStringList({QStringLiteral("Raktárkészletek újraszámítása"), QStringLiteral("Nem létező script"),
                         QStringLiteral("Újabb javítás"), QStringLiteral("Adatbázis karbantartása")}));
        chooseRepair(w, QStringLiteral("Nem létező script"));
        w.NextClick();
        QCOMPARE(w.Page(), 4);
        // The wizard's own sentence is in English while the repair's name stayed Hungarian. It is
        // also the message for a missing script, so the chosen name did lead to the section with
        // Program=NincsIlyen.
        QCOMPARE(w.EredmenyLabel->text(),
                 QStringLiteral("The initialisation file is faulty; please call our customer service!"));
        w.close();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Started with -L2 or -L3 (as the service window starts it for a user working in English or
    // German), the wizard's title, pages, buttons and messages speak that language.
    void wizardSpeaksTheLanguageItIsStartedIn_data() {
        // Read by position: 0 to 3 are the title, welcome, Next and Cancel, 4 and 5 the program
        // page, 6 to 8 the server page, 9 the warning for a server not set, and 10 and 11 the
        // delivery-note filter.
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("English") << "-L2"
                                 << QStringList{"Server maintenance utility",
                                                "Welcome to the server maintenance utility!",
                                                "&Next >",
                                                "Cancel",
                                                "Choose the program to maintain!",
                                                "Program",
                                                "Enter the server!",
                                                "The server set at present: ",
                                                "<Name or IP address of the server>",
                                                "Please set the server!",
                                                "Filtering delivery notes",
                                                "Customer code:"};
        // Must keep the order of the English row, since an exchanged pair would be compared with
        // the wrong widget.
        QTest::newRow("German") << "-L3"
                                << QStringList{"Server-Wartungsprogramm",
                                               "Willkommen im Server-Wartungsprogramm!",
                                               "&Weiter >",
                                               "Abbrechen",
                                               "Wählen Sie das zu pflegende Programm!",
                                               "Programm",
                                               "Geben Sie den Server an!",
                                               "Der derzeit eingestellte Server: ",
                                               "<Name oder IP-Adresse des Servers>",
                                               "Bitte stellen Sie den Server ein!",
                                               "Lieferscheine filtern",
                                               "Kundencode:"};
    }
    void wizardSpeaksTheLanguageItIsStartedIn() {
        QFETCH(QString, argument);
        QFETCH(QStringList, texts);
        ScriptedDialogs dialogs;
        TMainForm w(scripts);
        // Mode and language are given together: -J leads to the server page, so the whole walk
        // needs neither a login nor a company.
        w.FormCreate({QStringLiteral("-J"), argument});
        w.show();
        w.FormShow();
        QCOMPARE(w.windowTitle(), texts[0]);
        QCOMPARE(w.WelcomeHeading->text(), texts[1]);
        QCOMPARE(w.btnKovetkezo->text(), texts[2]);
        QCOMPARE(w.btnMegse->text(), texts[3]);
        w.NextClick();
        QCOMPARE(w.Page(), 1);
        QCOMPARE(w.Label11->text(), texts[4]);
        QCOMPARE(w.ProgramokLista->headerItem()->text(0), texts[5]);
        readPage(w);
        w.NextClick();
        QCOMPARE(w.Page(), 5);
        QCOMPARE(w.Label11->text(), texts[6]);
        // Found by its object name, which does not change with the language as its text does.
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("JelenlegiLabel"))->text(), texts[7]);
        QCOMPARE(w.edtUjSzerverNev->text(), texts[8]);
        readPage(w);
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_DBM_ALLITSA_BE_SZERVERT")).saying(texts[9]);
        w.NextClick();
        QCOMPARE(w.Page(), 5);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The delivery-note filter of the transfer too.
        TSzallevszures filter;
        // The filter window is given no language. It takes the one FormCreate set for the whole
        // program, so it has to be built after the wizard.
        QCOMPARE(filter.windowTitle(), texts[10]);
        QCOMPARE(filter.findChild<QLabel*>(QStringLiteral("UgyfelkodLabel"))->text(), texts[11]);
        w.close();
        // Without the switch it speaks Hungarian again.
        TMainForm hungarian(scripts);
        // The language is still the foreign one when this window is created, so Hungarian texts
        // here show that a start without -L sets the language back instead of keeping the last
        // one.
        hungarian.FormCreate({QStringLiteral("-J")});
        QCOMPARE(hungarian.windowTitle(), QStringLiteral("Kiszolgáló karbantartó segédprogram"));
        QCOMPARE(hungarian.btnKovetkezo->text(), QStringLiteral("Kö&vetkező >"));
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so the code moc generates for it is
// included below, after the class is complete; without it the program would not link.
CV_TEST_MAIN(TestDbmaintWizard)
#include "test_dbmaintwizard.moc"
