// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/ConnectionString.h"
#include "support/TestMain.h"

using namespace cv;

class TestConnectionString : public QObject {
    Q_OBJECT
private slots:
    void buildsTemplateInOrder() {
        const QString cs = BuildConnectionString(
            QStringLiteral("srv:5433"), QStringLiteral("cv_szamla_ceg1_2026"),
            QStringLiteral("cv_szamla_felhasznalo"), QStringLiteral("titok"), QStringLiteral("Szamlazo"));
        QCOMPARE(cs, QStringLiteral("Provider=QPSQL;Password=\"titok\";Persist Security Info=True;"
                                    "User ID=cv_szamla_felhasznalo;Initial Catalog=cv_szamla_ceg1_2026;"
                                    "Data Source=srv:5433;Application Name=Szamlazo"));
    }

    void placeholdersIgnoreCase() {
        const QString filled = FillConnectionTemplate(
            QStringLiteral("Data Source=++ComputerName++;Initial Catalog=++DATABASE++;User ID=++UserName++;"
                           "Password=\"++Password++\";Application Name=++AppId++"),
            ConnectionParams{QStringLiteral("s"), QStringLiteral("d"), QStringLiteral("u"),
                             QStringLiteral("p"), QStringLiteral("a")});
        QCOMPARE(filled, QStringLiteral(
                             "Data Source=s;Initial Catalog=d;User ID=u;Password=\"p\";Application Name=a"));
    }

    void roundTrip_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << QStringLiteral("abc");
        QTest::newRow("semicolon") << QStringLiteral("a;b=c");
        QTest::newRow("double quote") << QStringLiteral("say \"hi\";");
        QTest::newRow("accents") << QStringLiteral("Üresjelszó árvíztűrő");
        QTest::newRow("empty") << QString();
    }
    void roundTrip() {
        QFETCH(QString, password);
        const ConnectionParams in{QStringLiteral("(local)"), QStringLiteral("cv_x"), QStringLiteral("user"),
                                  password, QStringLiteral("Szamlazo")};
        ConnectionParams out;
        QVERIFY(ParseConnectionString(BuildConnectionString(in), out));
        QCOMPARE(out.password, password);
        QCOMPARE(out.server, in.server);
        QCOMPARE(out.database, in.database);
        QCOMPARE(out.userName, in.userName);
        QCOMPARE(out.applicationName, in.applicationName);
    }

    void malformedTextsAreRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("unterminated quote") << QStringLiteral("Password=\"abc;User ID=x");
        QTest::newRow("item without equals") << QStringLiteral("Provider=QPSQL;garbage;User ID=x");
        QTest::newRow("text after quote") << QStringLiteral("Password=\"abc\"x;User ID=y");
        QTest::newRow("empty name") << QStringLiteral("=value");
    }
    void malformedTextsAreRefused() {
        QFETCH(QString, text);
        ConnectionParams p;
        p.userName = QStringLiteral("kept");
        QVERIFY(!ParseConnectionString(text, p));
        QCOMPARE(p.userName, QStringLiteral("kept"));
    }
};

CV_TEST_MAIN(TestConnectionString)
#include "test_connectionstring.moc"
