// SPDX-License-Identifier: LicenseRef-Corvantis
#include "LifecycleFixture.h"
#include "common/InstalledPrograms.h"
#include "platform/MsgDlg.h"
#include "platform/Registry.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "tools/purger/Purger.h"

using namespace cv;
using cv::test::ScriptedDialogs;

namespace {

QString Key(const QString& id) {
    return InstalledPrograms::MakerRoot() + id;
}

} // namespace

class TestPurger : public QObject {
    Q_OBJECT
    struct Installation {
        std::unique_ptr<test::LifecycleFixture> fx;
        QString id;
        QString company;
    };

    Installation install(const QString& tag, const QString& network = QStringLiteral("1")) {
        Installation i;
        i.fx = std::make_unique<test::LifecycleFixture>(tag);
        CompanyCreation c;
        c.companyName = QStringLiteral("Cég ") + tag;
        c.year = 2026;
        i.company = i.fx->lifecycle().CreateCompany(c).schema;
        i.id = QStringLiteral("Purg") + tag;
        Registry::writeValues(Hive::LocalMachine, Key(i.id),
                              {{QStringLiteral("Hálózat"), network},
                               {QStringLiteral("Programnév"), QStringLiteral("Program ") + tag},
                               {QStringLiteral("Kiszolgáló"), test::TestEnv::Instance().ServerName()},
                               {QStringLiteral("RendszerAdatbázis"), i.fx->systemSchema()}});
        return i;
    }
    int roles(const test::LifecycleFixture& fx) {
        return test::TestEnv::Instance()
            .Admin()
            .scalar(QStringLiteral("SELECT count(*) FROM pg_roles WHERE starts_with(rolname, ?)"),
                    {fx.prefix + "_"})
            .toInt();
    }
    bool schema(const QString& name) {
        return test::TestEnv::Instance()
                   .Admin()
                   .scalar(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = ?"), {name})
                   .toInt() > 0;
    }
    int run(const QStringList& args) {
        purger::Purger p;
        p.ShowWaitWindow = false;
        return p.StartRemoval(args);
    }

private slots:
    void removesOneInstallationAndLeavesAnotherUntouched() {
        Installation a = install(QStringLiteral("a"));
        Installation b = install(QStringLiteral("b"));
        const test::Finally keys([&a, &b] {
            Registry::removeKey(Hive::LocalMachine, Key(a.id));
            Registry::removeKey(Hive::LocalMachine, Key(b.id));
        });
        QCOMPARE(roles(*a.fx), 4);
        // A session of the installation is ended, not waited for.
        auto working = a.fx->OpenAsUser(a.company);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("rsUninstallKerdes"))
            .saying(QStringLiteral(
                "Kívánja, hogy a programon kívül az adatbázisa is el legyen távolítva?\n\n"
                "VIGYÁZAT: Az adatbázis eltávolításával a telepítő törli a számítógépen telepített "
                "összes cég adatait!"))
            .answer(mrYes);
        QCOMPARE(run({a.id}), 0);
        QCOMPARE(dialogs.last().caption, QStringLiteral("Adatok törlése (Program a)"));
        QCOMPARE(dialogs.last().defaultButton, 2);
        QVERIFY(!schema(a.fx->systemSchema()));
        QVERIFY(!schema(a.company));
        QCOMPARE(roles(*a.fx), 0);
        QVERIFY(schema(b.fx->systemSchema()));
        QVERIFY(schema(b.company));
        QCOMPARE(roles(*b.fx), 4);
        QCOMPARE(b.fx->system().scalar(QStringLiteral("SELECT count(*) FROM evek")).toInt(), 1);
    }

    void noAndANetworkInstallationLeaveEverything() {
        Installation a = install(QStringLiteral("c"));
        Installation far = install(QStringLiteral("d"), QStringLiteral("2"));
        const test::Finally keys([&a, &far] {
            Registry::removeKey(Hive::LocalMachine, Key(a.id));
            Registry::removeKey(Hive::LocalMachine, Key(far.id));
        });
        {
            ScriptedDialogs dialogs;
            dialogs.expect(DialogKind::Confirmation, QStringLiteral("rsUninstallKerdes"))
                .saying(QStringLiteral(
                    "Wollen Sie nicht nur das Programm sondern auch die Datenbank löschen?\n\n"
                    "Achtung: zufolge des Löschens werden auch Daten von allen auf Ihren Rechner "
                    "installierten Mandanten gelöscht!"))
                .answer(mrNo);
            QCOMPARE(run({a.id, QStringLiteral("-L3")}), 0);
            // The question's buttons speak German too.
            QCOMPARE(MsgDlgButtonCaption(0), QStringLiteral("&Ja"));
            QCOMPARE(MsgDlgButtonCaption(2), QStringLiteral("&Nein"));
        }
        {
            ScriptedDialogs dialogs; // no question at all
            QCOMPARE(run({far.id}), 0);
        }
        QVERIFY(schema(a.company));
        QVERIFY(schema(far.company));
        QCOMPARE(roles(*a.fx) + roles(*far.fx), 8);
    }

    void aRefusedPasswordIsAskedForAgain_data() {
        QTest::addColumn<QStringList>("typed"); // what the user types, in turn; "" is Cancel
        QTest::addColumn<bool>("removed");
        QTest::newRow("wrong, then right") << QStringList{"rossz", "Jo-Jelszo-1"} << true;
        QTest::newRow("wrong, then Cancel") << QStringList{"rossz", ""} << false;
    }
    void aRefusedPasswordIsAskedForAgain() {
        QFETCH(QStringList, typed);
        QFETCH(bool, removed);
        // A shared server's administrator with a password of its own, none in the environment.
        const QByteArray configured = qgetenv("CORVANTIS_SERVER_ADMIN_PASSWORD");
        qunsetenv("CORVANTIS_SERVER_ADMIN_PASSWORD");
        const test::Finally environment([configured] {
            if (!configured.isEmpty())
                qputenv("CORVANTIS_SERVER_ADMIN_PASSWORD", configured);
        });
        const QString admin = QStringLiteral("purger_adm_%1").arg(removed ? 1 : 2);
        DbConnection& su = test::TestEnv::Instance().Admin();
        su.exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(admin));
        su.exec(QStringLiteral("CREATE ROLE %1 LOGIN SUPERUSER PASSWORD 'Jo-Jelszo-1'").arg(admin));
        const test::Finally role(
            [&su, admin] { su.exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(admin)); });
        Installation a = install(removed ? QStringLiteral("e") : QStringLiteral("f"));
        const test::Finally key([&a] { Registry::removeKey(Hive::LocalMachine, Key(a.id)); });
        Registry::write(Hive::LocalMachine, Key(a.id), QStringLiteral("Kiszolgáló rendszergazda"), admin);

        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("rsUninstallKerdes")).answer(mrYes);
        QStringList asked;
        purger::Purger p;
        p.ShowWaitWindow = false;
        p.AskPassword = [&](const QString& user, QString& password) {
            asked << user;
            if (asked.size() > typed.size() || typed[asked.size() - 1].isEmpty())
                return false;
            password = typed[asked.size() - 1];
            return true;
        };
        QCOMPARE(p.StartRemoval({a.id}), 0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Asked once per refused try, always for the administrator's login; nothing else said.
        QCOMPARE(asked, (QStringList{admin, admin}));
        QCOMPARE(schema(a.fx->systemSchema()), !removed);
        QCOMPARE(schema(a.company), !removed);
        QCOMPARE(roles(*a.fx), removed ? 0 : 4);
    }

    void badArgumentsAreEachTold_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("none") << QStringList() << "MSG_HASZNALAT_HIBA"
                              << "Használat: purger <regid>";
        QTest::newRow("unknown key in English")
            << QStringList{QStringLiteral("Nincsilyen"), QStringLiteral("-L2")} << "MSG_REG_HIBA"
            << "Registry key is missing";
        QTest::newRow("unknown switch")
            << QStringList{QStringLiteral("Nincsilyen"), QStringLiteral("-X")} << "MSG_ISMERETLEN_KAPCSOLO"
            << "Ismeretlen kapcsoló: -X\nHasználat: purger <regid> [-I<azonosító>] "
               "[-L<nyelv>]";
        QTest::newRow("language 7 is no language")
            << QStringList{QStringLiteral("Nincsilyen"), QStringLiteral("-L7")} << "MSG_REG_HIBA"
            << "Hiányzó registry kulcs";
    }
    void badArgumentsAreEachTold() {
        QFETCH(QStringList, args);
        QFETCH(QString, key);
        QFETCH(QString, sentence);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, key).saying(sentence);
        QCOMPARE(run(args), 0);
    }
};

CV_TEST_MAIN(TestPurger)
#include "test_purger.moc"
