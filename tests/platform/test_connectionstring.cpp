// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/ConnectionString.h"
#include "platform/ExceptionLog.h"
#include "platform/ServerConfig.h"
#include "support/TestMain.h"

using namespace cv;

// Checks the connection text in both directions: BuildConnectionString turns five values into
// named items, ParseConnectionString reads them back, and SetConnectionItem replaces one item in a
// finished text. The rules for server names and the masking of passwords are checked beside them.
// No test opens a connection or leaves state for another. Each _data slot supplies the rows for
// the slot of the same name, which Qt Test runs once per row.
class TestConnectionString : public QObject {
    Q_OBJECT
private slots:
    void buildsTemplateInOrder() {
        const QString cs = BuildConnectionString(
            QStringLiteral("srv:5433"), QStringLiteral("cv_szamla_ceg1_2026"),
            QStringLiteral("cv_szamla_felhasznalo"), QStringLiteral("titok"), QStringLiteral("Szamlazo"));
        // The items come in the template's order, not in that of the arguments, and the password
        // is quoted even when it holds nothing special. These seven items are the count that
        // valuesCannotAddItems expects.
        QCOMPARE(cs, QStringLiteral("Provider=QPSQL;Password=\"titok\";Persist Security Info=True;"
                                    "User ID=cv_szamla_felhasznalo;Initial Catalog=cv_szamla_ceg1_2026;"
                                    "Data Source=srv:5433;Application Name=Szamlazo"));
    }

    void placeholdersIgnoreCase() {
        // The template decides which items appear and in what order; the quotes around the
        // password are its own, and the plain values add none.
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
        // Holds both the quote that encloses the value and the separator, so the quotes inside
        // must be escaped on the way in and restored on the way out.
        QTest::newRow("double quote") << QStringLiteral("say \"hi\";");
        QTest::newRow("accents") << QStringLiteral("Üresjelszó árvíztűrő");
        // A null QString comes back equal because Qt's comparison treats null and empty strings as
        // the same.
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
        // The open quote swallows the rest, User ID included, so the end of the text comes before
        // the value's end.
        QTest::newRow("unterminated quote") << QStringLiteral("Password=\"abc;User ID=x");
        // The items around the bad one are well formed, which shows that one bad item refuses the
        // whole text.
        QTest::newRow("item without equals") << QStringLiteral("Provider=QPSQL;garbage;User ID=x");
        QTest::newRow("text after quote") << QStringLiteral("Password=\"abc\"x;User ID=y");
        QTest::newRow("empty name") << QStringLiteral("=value");
    }
    void malformedTextsAreRefused() {
        QFETCH(QString, text);
        ConnectionParams p;
        // A mark that must survive: the second and third texts hold a readable User ID, so a
        // parser that filled the result as it went along could overwrite it before failing.
        p.userName = QStringLiteral("kept");
        QVERIFY(!ParseConnectionString(text, p));
        QCOMPARE(p.userName, QStringLiteral("kept"));
    }

    // No value can add or change an item: one holding ";", "=", a quote, blanks at its ends or the
    // text of a placeholder is quoted and comes back as it was, with every other value unchanged.
    void valuesCannotAddItems_data() {
        // An index into the fields array of the test below: 0 server, 1 database, 2 user, 3
        // password, 4 program. Both must keep the same order.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("server with a password item") << 0 << QStringLiteral("x;Password=hijack");
        QTest::newRow("database with a catalogue item") << 1 << QStringLiteral("a;Initial Catalog=master");
        QTest::newRow("user with an equals sign") << 2 << QStringLiteral("anna=admin");
        QTest::newRow("user with quotes") << 2 << QStringLiteral("\"anna\" 'b'");
        // Put between quotes without escaping, this would read as Password="p";Initial
        // Catalog=evil;x="" and make nine items out of seven.
        QTest::newRow("password with a catalogue item")
            << 3 << QStringLiteral("p\";Initial Catalog=evil;x=\"");
        QTest::newRow("program with blanks at its ends") << 4 << QStringLiteral("  Szamlazo ");
        // If the placeholders were filled one after another over the whole text, a later pass
        // could put the password into the server name.
        QTest::newRow("server with a placeholder's text") << 0 << QStringLiteral("++password++");
    }
    void valuesCannotAddItems() {
        QFETCH(int, field);
        QFETCH(QString, value);
        ConnectionParams in{QStringLiteral("srv"), QStringLiteral("cv_x"), QStringLiteral("user"),
                            QStringLiteral("titok"), QStringLiteral("Szamlazo")};
        // The pointers lead into the input itself, so the write below changes the very value that
        // the comparisons at the end use.
        QString* fields[] = {&in.server, &in.database, &in.userName, &in.password, &in.applicationName};
        *fields[field] = value;
        const QString text = BuildConnectionString(in);
        QList<QPair<QString, QString>> items;
        QVERIFY(ParseConnectionItems(text, items));
        // Counted on the raw items, because an added item could go unnoticed in the five parsed
        // values.
        QCOMPARE(items.size(), 7);
        ConnectionParams out;
        QVERIFY(ParseConnectionString(text, out));
        QCOMPARE(out.server, in.server);
        QCOMPARE(out.database, in.database);
        QCOMPARE(out.userName, in.userName);
        QCOMPARE(out.password, in.password);
        QCOMPARE(out.applicationName, in.applicationName);
    }

    // An item is changed by its name, never by searching the text: a password that holds another
    // item's name keeps it.
    void valuesAreEditedByKey_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("the catalogue") << QStringLiteral("Initial Catalog") << QStringLiteral("cv_rendszer");
        // Written in lower case to show that the item is found whatever the case of its name.
        QTest::newRow("the program, any case") << QStringLiteral("application name") << QStringLiteral("Mas");
        QTest::newRow("a value that must be quoted")
            << QStringLiteral("Initial Catalog") << QStringLiteral("a;b");
    }
    void valuesAreEditedByKey() {
        QFETCH(QString, name);
        QFETCH(QString, value);
        // The password comes before the catalogue and the program in the text, so a plain search
        // for either name would hit the password's content first.
        const ConnectionParams in{
            QStringLiteral("srv"), QStringLiteral("cv_ceg1_2026"), QStringLiteral("anna"),
            QStringLiteral("Initial Catalog=evil;Application Name=x"), QStringLiteral("Szamlazo")};
        const QString changed = SetConnectionItem(BuildConnectionString(in), name, value);
        ConnectionParams out;
        QVERIFY(ParseConnectionString(changed, out));
        QCOMPARE(out.password, in.password);
        QCOMPARE(out.server, in.server);
        QCOMPARE(out.userName, in.userName);
        if (name == QLatin1String("Initial Catalog"))
            QCOMPARE(out.database, value);
        else
            QCOMPARE(out.applicationName, value);
        // A name the text does not hold gives an empty string; the item is not appended.
        QCOMPARE(SetConnectionItem(BuildConnectionString(in), QStringLiteral("Workstation ID"), value),
                 QString());
    }

    void serverNamesHoldingItemSignsAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        // The one accepted row, so that a parser refusing everything would fail too.
        QTest::newRow("host and port") << QStringLiteral("dbhost:5433") << true;
        QTest::newRow("a password item") << QStringLiteral("dbhost;Password=x") << false;
        QTest::newRow("an equals sign") << QStringLiteral("db=host") << false;
        QTest::newRow("a double quote") << QStringLiteral("db\"host") << false;
        QTest::newRow("an apostrophe") << QStringLiteral("db'host") << false;
    }
    void serverNamesHoldingItemSignsAreRefused() {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        ServerEndpoint endpoint;
        QCOMPARE(ServerConfig::parse(name, endpoint), accepted);
    }

    // Masking reads the text once, whatever the length of the password.
    void passwordsOfAnyLengthAreMasked_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("masked");
        // The doubled quote after the long run is part of the value, so the mask must go on
        // through the y to the closing quote.
        QTest::newRow("quoted, 50,000 characters")
            << QStringLiteral("Password=\"") + QString(50000, QLatin1Char('x')) + QStringLiteral("\"\"y\"")
            << QStringLiteral("Password=***");
        // Without quotes the value ends at the next semicolon, which the test adds after the item.
        QTest::newRow("unquoted, 200,000 characters")
            << QStringLiteral("Password=") + QString(200000, QLatin1Char('x'))
            << QStringLiteral("Password=***");
        // Here the semicolon and the doubled apostrophe belong to the value, and the blanks around
        // the equals sign stay as they were.
        QTest::newRow("apostrophes") << QStringLiteral("pwd = 'a;b''c'") << QStringLiteral("pwd = ***");
        QTest::newRow("Hungarian name") << QStringLiteral("Jelszó=titok") << QStringLiteral("Jelszó=***");
    }
    void passwordsOfAnyLengthAreMasked() {
        QFETCH(QString, item);
        QFETCH(QString, masked);
        // The items on both sides show that the mask begins and ends with the password: User
        // ID=anna must still be readable after it.
        QCOMPARE(MaskSecrets(QStringLiteral("Provider=QPSQL;") + item + QStringLiteral(";User ID=anna")),
                 QStringLiteral("Provider=QPSQL;") + masked + QStringLiteral(";User ID=anna"));
    }
};

CV_TEST_MAIN(TestConnectionString)
#include "test_connectionstring.moc"
