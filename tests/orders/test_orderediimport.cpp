// SPDX-License-Identifier: LicenseRef-Corvantis
// The EDI import of orders with the fake process runner and a stand-in converter that writes the log
// the real one writes: success by exit code and the last "sikeresen" line, the password in a file of
// its own, the lines the user sees, the folder import with edi.log, its summary and its cancel.
#include "OfferFixture.h"

#include "orders/offers/OrderEdiImport.h"

#include "common/SettingsStore.h"
#include "platform/AppPaths.h"
#include "support/FakeProcessRunner.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace cv;
using cv::test::FakeProcessRunner;
using cv::test::OfferFixture;
using cv::test::ScriptedDialogs;

class TestOrderEdiImport : public QObject {
    Q_OBJECT
    std::unique_ptr<OfferFixture> fx;
    // Held as a member so that the folder lasts as long as the tests do; QTemporaryDir deletes it
    // when destroyed.
    QTemporaryDir data;

    // Gives what follows the prefix in the first argument that starts with it, or an empty string
    // if none does: "-L=/tmp/x.log" gives "/tmp/x.log". Since the match is at the start, "-F="
    // doesn't pick up a "-PF=" argument.
    static QString argument(const QStringList& args, const QString& prefix) {
        for (const QString& a : args)
            if (a.startsWith(prefix))
                return a.mid(prefix.size());
        return {};
    }
    // The stand-in converter: writes `lines` to the log named by -L= and ends with `code`.
    static std::function<int(const FakeProcessRunner::Call&)>
    converter(QMap<QString, QPair<QStringList, int>> byFile) {
        // The table is captured by value, because the returned function is called after this one
        // has ended.
        return [byFile](const FakeProcessRunner::Call& call) {
            // Looked up by bare file name, with upper and lower case told apart. A file missing
            // from the table gets an empty log and exit code 0, so each file a test depends on
            // should be listed.
            const auto outcome = byFile.value(QFileInfo(argument(call.arguments, "-F=")).fileName());
            QFile log(argument(call.arguments, "-L="));
            if (log.open(QIODevice::WriteOnly | QIODevice::Truncate))
                log.write(outcome.first.join("\r\n").toUtf8());
            return outcome.second;
        };
    }
    QString file(const QString& name) {
        const QString path = fx->dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("<order/>");
        return path;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<OfferFixture>();
        AppPaths::setDataFolder(data.path());
    }
    void cleanupTestCase() { fx.reset(); }

    void oneFileSucceedsByExitCodeAndLastLine() {
        FakeProcessRunner runner;
        QString password;
        // The password file can only be read during the call, as it has to be gone once the import
        // returns, which is checked further down.
        runner.standIn = [&](const FakeProcessRunner::Call& call) {
            QFile pf(argument(call.arguments, "-PF="));
            if (pf.open(QIODevice::ReadOnly))
                password = QString::fromUtf8(pf.readAll());
            // Of the three log lines, the one starting with "#" must not reach the user; the other
            // two appear in the dialog, each followed by an empty line.
            return converter(
                {{"a.xml",
                  {{"# belső sor", "Hiányzó cikkszám a 2. tételen", "Az 1. rendelés sikeresen beolvasva"},
                   0}}})(call);
        };
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Information, QStringLiteral("MSG_EDI_IMPORT_SIKERES"))
            .saying(QStringLiteral(
                "Az importálás sikeresen befejeződött. \n\nHiányzó cikkszám a 2. tételen\n\nAz 1. "
                "rendelés sikeresen beolvasva\n\n"));
        QVERIFY(OrderEdiImport::ImportFile(file("a.xml")));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(runner.calls.size(), 1);
        QVERIFY(runner.calls[0].program.endsWith(QStringLiteral("/OrderImportfromXML")));
        // The password is read from its file and stands nowhere on the command line.
        QCOMPARE(password, fx->db().params().password);
        for (const QString& a : runner.calls[0].arguments)
            QVERIFY(password.isEmpty() || !a.contains(password));
        QVERIFY(!QFile::exists(argument(runner.calls[0].arguments, "-PF=")));
        QCOMPARE(OrderEdiImport::LastFolder(), QDir::toNativeSeparators(fx->dir.path()) + QDir::separator());
    }

    void failedExitCodeIsAFailureWhateverTheLogSays() {
        FakeProcessRunner runner;
        // The log's last line has the word of success, but exit code 3 outweighs it.
        runner.standIn = converter({{"b.xml", {{"Adatbázis hiba", "sikeresen"}, 3}}});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_EDI_IMPORT_HIBA"))
            .containing(
                QStringLiteral("Az importálás közben hiba lépett fel. A hibaüzenet a következő volt:"));
        QVERIFY(!OrderEdiImport::ImportFile(file("b.xml")));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void converterWithoutLogFails() {
        FakeProcessRunner runner;
        // The process never starts, so no log is written, and the user is told that the file can't
        // be read.
        runner.startSucceeds = false;
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_EDI_IMPORT_HIBA"))
            .containing(QStringLiteral("A fájl nem olvasható"));
        QVERIFY(!OrderEdiImport::ImportFile(file("c.xml")));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void folderImportCountsWritesItsLogAndSummary() {
        QTemporaryDir folder;
        // Four files but three expected calls: the extension counts in either case, so "2.XML" is
        // imported, and "leiras.txt" is passed over.
        for (const char* name : {"1.xml", "2.XML", "3.xml", "leiras.txt"}) {
            QFile f(folder.filePath(QString::fromLatin1(name)));
            f.open(QIODevice::WriteOnly);
        }
        FakeProcessRunner runner;
        runner.standIn = converter({{"1.xml", {{"Rendelés sikeresen beolvasva"}, 0}},
                                    {"2.XML", {{"Ismeretlen vevő"}, 1}},
                                    {"3.xml", {{"Rendelés sikeresen beolvasva"}, 0}}});
        const OrderEdiImport::FolderResult r = OrderEdiImport::ImportFolder(folder.path());
        QCOMPARE(r.received, 2);
        QCOMPARE(r.failed, 1);
        QCOMPARE(runner.calls.size(), 3);
        QFile log(QDir(data.path()).filePath("edi.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        // A failed file stands in edi.log with its full path, followed by the converter's own
        // lines, so the log tells which file the message belongs to.
        QVERIFY2(text.contains(folder.filePath("2.XML") + "\r\nIsmeretlen vevő\r\n"), qPrintable(text));
        QCOMPARE(OrderEdiImport::Summary(r),
                 QStringLiteral(
                     "<p>Az importálás befejeződött.</p><p>2 állomány fogadása sikeres</p><p>1 állomány "
                     "fogadása sikertelen</p><p></p><p>A folyamat naplóállománya megtekinthető itt: <a "
                     "href=\"file://%1/edi.log\" >Napló megtekintése</a></p>")
                     .arg(data.path()));
        QCOMPARE(OrderEdiImport::LastFolder(), QDir::toNativeSeparators(folder.path()) + QDir::separator());
    }

    void folderWithoutXmlAndCancelledFolder() {
        QTemporaryDir empty;
        FakeProcessRunner runner;
        const OrderEdiImport::FolderResult none = OrderEdiImport::ImportFolder(empty.path());
        QCOMPARE(none.received + none.failed, 0);
        QFile log(QDir(data.path()).filePath("edi.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The log is started afresh even when there is nothing to import. Qt Test runs the slots
        // in the order of declaration, so the text of the folder import above would still be here
        // if the file were only appended to.
        QVERIFY(log.readAll().isEmpty());
        log.close();
        QTemporaryDir two;
        for (const char* name : {"a.xml", "b.xml"}) {
            QFile f(two.filePath(QString::fromLatin1(name)));
            f.open(QIODevice::WriteOnly);
        }
        runner.standIn = converter({{"a.xml", {{"sikeresen"}, 0}}, {"b.xml", {{"sikeresen"}, 0}}});
        // The callback asks for a cancel every time, yet one of the two files is still imported:
        // the cancel takes effect after a file is finished, not before the first, and that file
        // stays in the count.
        const OrderEdiImport::FolderResult cut =
            OrderEdiImport::ImportFolder(two.path(), [] { return true; });
        QCOMPARE(cut.received, 1);
        QCOMPARE(runner.calls.size(), 1);
    }
};

CV_TEST_MAIN(TestOrderEdiImport)
#include "test_orderediimport.moc"
