// SPDX-License-Identifier: LicenseRef-Corvantis
// The application-wide exception handler: the program's own messages for the typical database and
// control errors, the network failure with its reconnection, the exception-log file with its name,
// lines and masked secrets, a log that cannot be written, and an exception raised in an event
// handler reaching the handler through the application object.
#include "common/Messages.h"
#include "platform/AppPaths.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/MessageService.h"
#include "shell/IMainFormHost.h"
#include "shell/TAppExceptionHandler.h"
#include "shell/TApplication.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

using namespace cv;
using namespace cv::test;

namespace {

// The main window as far as the handler asks it: only whether an editor keeps it busy.
class BusyHost : public IMainFormHost {
public:
    // Set directly by the tests or through SetBusy, and handed back by IsBusy.
    bool busy = false;
    QWidget* HostWindow() override { return nullptr; }
    void LogEvent(int, const QString&, const QString&, int) override {}
    void ApplyLanguage() override {}
    // Knows one key and answers every other with "Mappa:", so the two texts can be told apart when
    // the log failure message is put together as "Naplózási hiba: Mappa: ...".
    QString Text(const QString& key) const override {
        return key == QLatin1String("msgHibaANaplozasKozben") ? QStringLiteral("Naplózási hiba:")
                                                              : QStringLiteral("Mappa:");
    }
    void SetStatusText(int, const QString&) override {}
    void SetModuleErrorPanelVisible(bool) override {}
    void SetModuleFlags(bool, bool, bool) override {}
    void SetActionVisible(const QString&, bool) override {}
    void SetCaption(const QString&) override {}
    void SetBusy(bool b) override { busy = b; }
    bool IsBusy() const override { return busy; }
    void CloseAllTabs() override {}
    void BuildQuickButtons() override {}
    void ApplyRibbonState() override {}
    void ActivateRibbonPage(int) override {}
    int ActiveRibbonPage() const override { return 0; }
};

// Sorted by name, so among files of the same user and computer an earlier time stamp comes first,
// and within one second number 1 comes before 2. A folder that does not exist gives an empty list.
QStringList logFiles() {
    return QDir(AppPaths::exceptionLogFolder()).entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name);
}

} // namespace

// The host is one member shared by all tests, and the handlers built in them get its address.
// State that one test leaves in it, in the log folder or in the terminate request would reach the
// next, so init resets all three.
class TestExceptionHandler : public QObject {
    Q_OBJECT
    BusyHost host;

private slots:
    void init() {
        // Runs before every test and every data row, so the later counts of log files cover just
        // the row that is running.
        QDir(AppPaths::exceptionLogFolder()).removeRecursively();
        host.busy = false;
        // The request is global to the process; one left over would fail the later checks that no
        // termination was asked for.
        ClearTerminateRequest();
    }

    // A row gives the message and SQL state that go in, and the kind, message key and arguments
    // that must come out. Where the state is empty, the text alone has to be enough to recognise
    // the error.
    void translate_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("sqlState");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("args");
        using T = TAppExceptionHandler::Translation;
        QTest::newRow("record locked")
            << "Record locked by another session. User: Kovács Anna"
            << "" << int(T::OwnMessage) << "MSG_ZAROLT_REKORD" << QStringList{"Kovács Anna"};
        // Two arguments, and their order matters: the lower bound first, then the upper one, here
        // 0 and 100.
        QTest::newRow("range") << "Invalid value. The allowed range is 0 to 100"
                               << "" << int(T::OwnMessage) << "MSG_ERVENYTELEN_MEZOERTEK_HATAR"
                               << QStringList{"0", "100"};
        // Just the quoted value is passed on: 12,3x becomes the argument, while the field name AR,
        // also in quotes, is dropped.
        QTest::newRow("invalid number")
            << "'12,3x' is not a valid floating point value for field 'AR'"
            << "" << int(T::OwnMessage) << "MSG_ERVENYTELEN_MEZOERTEK_LEBEGO" << QStringList{"12,3x"};
        QTest::newRow("invalid integer")
            << "'abc' is not a valid integer value for field 'DB'"
            << "" << int(T::OwnMessage) << "MSG_ERVENYTELEN_MEZOERTEK_LEBEGO" << QStringList{"abc"};
        QTest::newRow("overflow")
            << "The conversion of the varchar value '99999' overflowed an INT2 column. Use a "
               "larger integer column."
            << "" << int(T::OwnMessage) << "MSG_ERVENYTELEN_MEZOERTEK_LEBEGO" << QStringList{"99999"};
        // A smallint ends at 32767, so 70000 does not fit. The server puts the value in double
        // quotes, unlike the single quotes of the rows above, and it must be found all the same.
        QTest::newRow("server out of range")
            << "value \"70000\" is out of range for type smallint"
            << "22003" << int(T::OwnMessage) << "MSG_ERVENYTELEN_MEZOERTEK_LEBEGO" << QStringList{"70000"};
        QTest::newRow("server not a number")
            << "invalid input syntax for type integer: \"öt\""
            << "22P02" << int(T::OwnMessage) << "MSG_ERVENYTELEN_MEZOERTEK_LEBEGO" << QStringList{"öt"};
        // The argument comes from the constraint's name, not from a value: ck_veges_mennyiseg
        // loses its ck_veges_ prefix and leaves mennyiseg. The relation's name, quoted earlier in
        // the text, must not be taken instead.
        QTest::newRow("not a finite number")
            << "new row for relation \"konyv\" violates check constraint \"ck_veges_mennyiseg\""
            << "23514" << int(T::OwnMessage) << "MSG_BIZONYLAT_ERVENYTELEN_SZAM" << QStringList{"mennyiseg"};
        // Has the same state, 22003, as the smallint row, but the text names no value. The state
        // alone therefore cannot choose the message, and this one has no arguments.
        QTest::newRow("numeric field overflow")
            << "numeric field overflow"
            << "22003" << int(T::OwnMessage) << "MSG_TUL_NAGY_SZAM" << QStringList{};
        QTest::newRow("invalid input")
            << "Invalid input value.  Use escape key to abandon changes"
            << "" << int(T::OwnMessage) << "MSG_ERVENYTELEN_BEVITEL_ESC" << QStringList{};
        QTest::newRow("out of range, Hungarian")
            << "A jelenlegi tartományon kívül van."
            << "" << int(T::OwnMessage) << "MSG_ERVENYTELEN_BEVITEL_ESC" << QStringList{};
        // The date is passed on as the text it was, 1900.01.01, without being turned into a date
        // and formatted again.
        QTest::newRow("date minimum")
            << "Date is less than minimum of 1900.01.01"
            << "" << int(T::OwnMessage) << "MSG_ERVENYTELEN_DATUM_MIN" << QStringList{"1900.01.01"};
        QTest::newRow("date maximum")
            << "Date exceeds maximum of 2099.12.31"
            << "" << int(T::OwnMessage) << "MSG_ERVENYTELEN_DATUM_MAX" << QStringList{"2099.12.31"};
        // There is no SQL state here, so the wording has to mark it as a connection failure.
        // Network failures and the Other kind carry no message key and no arguments.
        QTest::newRow("connection failure text") << "Kapcsolathiba: a kiszolgáló nem válaszol"
                                                 << "" << int(T::NetworkFailure) << "" << QStringList{};
        QTest::newRow("connection class 08") << "could not connect"
                                             << "08006" << int(T::NetworkFailure) << "" << QStringList{};
        QTest::newRow("connection dropped by the driver")
            << "Nincs megnyitott adatbázis-kapcsolat (ADOConnection1)."
            << "08003" << int(T::NetworkFailure) << "" << QStringList{};
        // The server writes its messages in its own language, here German, so state 57P01 has to
        // decide and not the words.
        QTest::newRow("session ended by the server")
            << "Verbindung wird wegen Anweisung des Administrators beendet"
            << "57P01" << int(T::NetworkFailure) << "" << QStringList{};
        QTest::newRow("anything else") << "division by zero"
                                       << "22012" << int(T::Other) << "" << QStringList{};
    }
    void translate() {
        QFETCH(QString, message);
        QFETCH(QString, sqlState);
        QFETCH(int, kind);
        QFETCH(QString, key);
        QFETCH(QStringList, args);
        // The same text is given as the message and as the third argument, so a row does not
        // depend on which of the two is read.
        const auto t = TAppExceptionHandler::Translate(EDbError(MessageText(message), sqlState, message));
        QCOMPARE(int(t.kind), kind);
        QCOMPARE(t.message.key(), key);
        QStringList got;
        // Arguments are held as QVariant; comparing their text lets a row list plain strings
        // whatever type is stored.
        for (const QVariant& a : t.message.args())
            got << a.toString();
        QCOMPARE(got, args);
    }

    void ownMessagesAreShownWithoutALog() {
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_ZAROLT_REKORD"));
        // AppException is called directly, so the handler need not be installed and can be a
        // temporary.
        TAppExceptionHandler(&host).AppException(
            ECorvantis(MessageText(QStringLiteral("Record locked. User: Béla"))));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(dialogs.last().text.contains(QStringLiteral("(Béla)")));
        // The folder was emptied in init, so an empty list proves that this call wrote nothing.
        QVERIFY(logFiles().isEmpty());
    }

    void otherExceptionsGoToANewLogFileEachAndAreShown() {
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_ERVENYTELEN_AZONOSITO"));
        dialogs.expect(DialogKind::Error, QString());
        TAppExceptionHandler handler(&host);
        // This message already has a key of its own and is shown under it, yet it is logged too:
        // the count of two files below includes it. Only the second exception carries a secret.
        handler.AppException(
            EDbError(Msg::MSG_ERVENYTELEN_AZONOSITO.arg(QStringLiteral("a b")), QStringLiteral("42602")));
        // The password is quoted and contains a semicolon and a doubled quote. Masking that
        // stopped at the first semicolon would leave its tail, ""1", in the text; the whole quoted
        // value must turn into *** while User ID and Data Source stay readable.
        handler.AppException(ECorvantis(MessageText(QStringLiteral(
            "Provider=QPSQL;Password=\"Titok;\"\"1\";User ID=anna;Data Source=szerver\r\nmásodik sor"))));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The dialog masks the password as the log does.
        QCOMPARE(
            dialogs.last().text,
            QStringLiteral("Provider=QPSQL;Password=***;User ID=anna;Data Source=szerver\r\nmásodik sor"));

        const QStringList files = logFiles();
        QCOMPARE(files.size(), 2);
        // Group 3 is the time stamp to the second and group 4 the running number. The first two
        // groups may contain hyphens themselves, because the digit groups at the end fix where
        // they stop.
        static const QRegularExpression name(QStringLiteral("^(.+)-(.+)-(\\d{8}-\\d{6})-(\\d+)\\.log$"));
        const auto first = name.match(files[0]);
        const auto second = name.match(files[1]);
        QVERIFY2(first.hasMatch() && second.hasMatch(), qPrintable(files.join(QLatin1Char(' '))));
        // The number is checked only when both files fall in the same second. If the clock moved
        // on between the two exceptions, the stamps differ and already keep the names apart.
        if (first.captured(3) == second.captured(3)) {
            QCOMPARE(first.captured(4), QStringLiteral("1"));
            QCOMPARE(second.captured(4), QStringLiteral("2"));
        }

        // By the sort order the second file belongs to the second exception, the one with the
        // password.
        QFile f(AppPaths::exceptionLogFolder() + QLatin1Char('/') + files[1]);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString log = QString::fromUtf8(f.readAll());
        // Searches the whole file, so the secret may not turn up outside the message block either.
        QVERIFY(!log.contains(QLatin1String("Titok")));
        const QStringList lines = log.split(QStringLiteral("\r\n"));
        QVERIFY(lines[0].startsWith(QLatin1String("Username: ")));
        QVERIFY(lines[1].startsWith(QLatin1String("Computer: ")));
        QVERIFY(lines[2].startsWith(QLatin1String("Time: ")));
        QCOMPARE(lines[3], QStringLiteral("Exception: ECorvantis"));
        QCOMPARE(lines[4], QStringLiteral("--- Message start ---"));
        QCOMPARE(lines[5], QStringLiteral("Provider=QPSQL;Password=***;User ID=anna;Data Source=szerver"));
        QCOMPARE(lines[6], QStringLiteral("második sor"));
        QCOMPARE(lines[7], QStringLiteral("--- Message end ---"));
    }

    void aLogThatCannotBeWrittenIsReportedAndTheExceptionStillShown() {
        const QString program = AppPaths::programFolder();
        // A plain file takes the place of the program folder. No folder can be created beneath a
        // file, whatever rights the user running the test has, so writing the log has to fail.
        const QString blocked = TestEnv::Instance().TempFolder() + QStringLiteral("/programfajl");
        QFile f(blocked);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        AppPaths::setProgramFolder(blocked);
        ScriptedDialogs dialogs;
        // The order is part of the test: first the report that logging failed, then the exception
        // itself.
        dialogs.expect(DialogKind::Error, QStringLiteral("msgHibaANaplozasKozben"));
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_NINCS_KAPCSOLAT"));
        TAppExceptionHandler(&host).AppException(
            ECorvantis(Msg::MSG_NINCS_KAPCSOLAT.arg(QStringLiteral("RendszerConnection"))));
        // Put back before the checks, because a failing check returns from the test at once and
        // would leave the blocked path to the tests after it.
        AppPaths::setProgramFolder(program);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(dialogs.shown()[0].text.startsWith(QStringLiteral("Naplózási hiba: Mappa: ")));
    }

    // A lost connection keeps the program and every window, an open editor's too: the user reads
    // that the connection was lost and is asked once; Retry connects again in place, Cancel leaves
    // everything as it is. The failure is in the exception log either way.
    void aLostConnectionAsksAndKeepsTheProgram_data() {
        // Both answers are tried with and without an open editor. The last column follows the
        // answer alone: being busy must change nothing.
        QTest::addColumn<bool>("busy");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("reconnected");
        QTest::newRow("retry reconnects") << false << int(mrRetry) << true;
        QTest::newRow("cancel keeps everything") << false << int(mrCancel) << false;
        QTest::newRow("an open editor is kept and reconnected") << true << int(mrRetry) << true;
        QTest::newRow("an open editor is kept on cancel") << true << int(mrCancel) << false;
    }
    void aLostConnectionAsksAndKeepsTheProgram() {
        QFETCH(bool, busy);
        QFETCH(int, answer);
        QFETCH(bool, reconnected);
        host.busy = busy;
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_KAPCSOLAT_MEGSZAKADT"))
            .saying(QStringLiteral("Megszakadt a kapcsolat az adatbázis-kiszolgálóval.\nMegkísérli az "
                                   "újracsatlakozást?"))
            .answer(answer);
        TAppExceptionHandler handler(&host);
        bool called = false;
        // A flag takes the place of the real reconnection, so this test needs no database and sees
        // just whether the handler asked for it.
        handler.ReconnectInPlace = [&called] { called = true; };
        handler.AppException(
            EDbError(MessageText(QStringLiteral("no connection to the server")), QStringLiteral("08006")));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().buttons, quint16(MsgButton::Retry | MsgButton::Cancel));
        QCOMPARE(called, reconnected);
        QVERIFY(!TerminateRequested());
        // One file for either answer: Cancel does not keep the failure out of the log, and Retry
        // does not write it twice.
        QCOMPARE(logFiles().size(), 1);
    }

    // A session the server ended reaches the handler as a lost connection, by its state alone.
    void aSessionTheServerEndedIsALostConnection() {
        DbConnection c(QStringLiteral("ADOConnection1"));
        c.setParams({TestEnv::Instance().ServerName(), QStringLiteral("master"), TestEnv::Superuser(),
                     QString(), QStringLiteral("Szamlazo")});
        c.open();
        // Has to be asked while the session still lives; afterwards this connection can no longer
        // tell its process id.
        const int pid = c.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
        // Sent over the separate Admin connection. The call signals the backend and does not by
        // itself wait for its end, hence the polling of pg_stat_activity below.
        TestEnv::Instance().Admin().exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
        // Gone on the server; the program learns it from its next statement.
        QTRY_COMPARE(TestEnv::Instance()
                         .Admin()
                         .scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"), {pid})
                         .toInt(),
                     0);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_KAPCSOLAT_MEGSZAKADT")).answer(mrCancel);
        TAppExceptionHandler handler(&host);
        // If the statement did not throw, no dialog would appear and the expected warning would
        // stay unanswered, so the test fails in that case too.
        try {
            c.exec(QStringLiteral("SELECT 1"));
        } catch (const std::exception& e) {
            handler.AppException(e);
        }
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!TerminateRequested());
        QCOMPARE(logFiles().size(), 1);
    }

    // An action whose read meets a lost connection goes on once Retry has connected again: the read
    // runs again in place and the action ends, once, with no event sent twice: a button's handler, a
    // check box's (in the state the user clicked it to), a key that confirms a field. An action whose
    // statement writes is not run again: it stops after the one question. Cancel stops the action.
    void anActionGoesOnOnceAfterTheReconnection_data() {
        // The last column says whether the action reaches its end. With Cancel it does not; with
        // Retry it depends on whether the statement may be run a second time.
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("finished");
        const QString read = QStringLiteral("SELECT 1");
        const QString write = QStringLiteral("CREATE TEMP TABLE probe_written (a int)");
        QTest::newRow("button, retry") << "button" << read << int(mrRetry) << true;
        QTest::newRow("button, cancel") << "button" << read << int(mrCancel) << false;
        QTest::newRow("check box, retry") << "check" << read << int(mrRetry) << true;
        QTest::newRow("Return in a field, retry") << "field" << read << int(mrRetry) << true;
        QTest::newRow("a button's write, retry") << "button" << write << int(mrRetry) << false;
        // Looks like a read but advances the sequence, so running it again could count twice. It
        // must be treated as a write, which the leading SELECT does not reveal.
        QTest::newRow("a button's read that writes, retry")
            << "button" << QStringLiteral("SELECT nextval('public.probe_resumed')") << int(mrRetry) << false;
    }
    void anActionGoesOnOnceAfterTheReconnection() {
        QFETCH(QString, widget);
        QFETCH(QString, statement);
        QFETCH(int, answer);
        QFETCH(bool, finished);
        DbConnection c(QStringLiteral("ADOConnection1"));
        c.setParams({TestEnv::Instance().ServerName(), QStringLiteral("master"), TestEnv::Superuser(),
                     QString(), QStringLiteral("Szamlazo")});
        c.open();
        // Created before the session is ended, since the nextval row needs it. IF NOT EXISTS
        // accepts one left by an interrupted run.
        c.exec(QStringLiteral("CREATE SEQUENCE IF NOT EXISTS public.probe_resumed"));
        // Drops the sequence however the test returns, a failed check included. After Cancel the
        // connection is closed, so it is opened first. Declared after c, the guard runs before c
        // is destroyed.
        const auto dropped = qScopeGuard([&c] {
            if (!c.isOpen())
                c.open();
            c.exec(QStringLiteral("DROP SEQUENCE IF EXISTS public.probe_resumed"));
        });
        TAppExceptionHandler handler(&host);
        // Closes and opens the same object, so the action that holds a reference to c can go on
        // with it after the reconnection.
        handler.ReconnectInPlace = [&c] {
            c.close();
            c.open();
        };
        // Needed here, unlike in the direct calls above: the failure arises inside a widget's
        // event, and the test never passes it to the handler itself.
        handler.Install();
        const auto endTheSession = [&c] {
            const int pid = c.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
            TestEnv::Instance().Admin().exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
            QTRY_COMPARE(
                TestEnv::Instance()
                    .Admin()
                    .scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"), {pid})
                    .toInt(),
                0);
        };
        QWidget window;
        auto* button = new QPushButton(QStringLiteral("OK"), &window);
        auto* check = new QCheckBox(QStringLiteral("Számla nyomtatása"), &window);
        // Starts ticked, so the user's click turns it off and the action must see "off".
        check->setChecked(true);
        auto* field = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w :
             {static_cast<QWidget*>(button), static_cast<QWidget*>(check), static_cast<QWidget*>(field)})
            layout->addWidget(w);
        window.show();
        // ran counts entries into the action and ended counts its completions. A read resumed in
        // place gives 1 and 1, a stopped action 1 and 0; sending the click again would make ran 2.
        int ran = 0, ended = 0;
        QStringList states;
        const auto action = [&] {
            ++ran;
            states << (check->isChecked() ? QStringLiteral("on") : QStringLiteral("off"));
            c.exec(statement);
            ++ended;
        };
        QObject::connect(button, &QPushButton::clicked, action);
        QObject::connect(check, &QCheckBox::clicked, action);
        QObject::connect(field, &QLineEdit::returnPressed, action);
        // Done last, so the action's own statement is the first to meet the lost session.
        endTheSession();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_KAPCSOLAT_MEGSZAKADT")).answer(answer);
        // Work that could not go on after the reconnection says so, instead of a silence the user
        // would take for the work done.
        if (answer == mrRetry && !finished)
            dialogs.expect(DialogKind::Information, QStringLiteral("MSG_KAPCSOLAT_MUVELET_NEM_FOLYTATODOTT"))
                .saying(QStringLiteral(
                    "A kapcsolat az adatbázis-kiszolgálóval helyreállt, de a megszakadt művelet "
                    "nem folytatódott: ellenőrizze, mit végzett el, és ha kell, indítsa el újra."));
        // The simulated events are delivered synchronously: the question, the reconnection and the
        // rest of the action are over when the call returns.
        if (widget == QLatin1String("button"))
            QTest::mouseClick(button, Qt::LeftButton);
        else if (widget == QLatin1String("check"))
            QTest::mouseClick(check, Qt::LeftButton);
        else
            QTest::keyClick(field, Qt::Key_Return);
        // Comes before the checks, as a failing one returns at once and the handler, a local
        // object, would be destroyed while still installed.
        TAppExceptionHandler::Uninstall();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(ran, 1);
        QCOMPARE(ended, finished ? 1 : 0);
        QVERIFY(window.isVisible());
        QVERIFY(!TerminateRequested());
        // A single "off" shows both that the action ran once and that the box was not set back
        // before it.
        if (widget == QLatin1String("check"))
            QCOMPARE(states, QStringList{QStringLiteral("off")});
        // Retry leaves the connection open even where the write was not repeated; after Cancel it
        // stays closed.
        QCOMPARE(c.isOpen(), answer == mrRetry);
    }

    void anExceptionOfAnEventHandlerReachesTheHandler() {
        TAppExceptionHandler handler(&host);
        handler.Install();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_ERVENYTELEN_DATUM_MAX"));
        // A zero timer fires once the event loop runs, here inside the QTRY_VERIFY below. The
        // exception is thus thrown during event delivery and not in the test's own call, where no
        // handler would see it.
        QTimer::singleShot(
            0, [] { throw ECorvantis(MessageText(QStringLiteral("Date exceeds maximum of 2099.12.31"))); });
        QTRY_VERIFY(dialogs.allAnswered());
        TAppExceptionHandler::Uninstall();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

// The application object of the program, so that exceptions of event handlers reach the handler.
int main(int argc, char* argv[]) {
    // Qt reads its platform settings while the application object is built, so preparing the
    // process can affect them only if it comes first.
    cv::test::TestEnv::PrepareProcess();
    cv::TApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    return cv::test::RunTestProgram<TestExceptionHandler>(QStringLiteral("TestExceptionHandler"), argc, argv);
}

#include "test_exceptionhandler.moc"
