// SPDX-License-Identifier: LicenseRef-Corvantis
// The choice of company and year on an installation's system schema: it decides alone when one
// company is visible, opens on the remembered company and year otherwise, follows the chosen company
// with its last year, keeps the highlighted choice when cancelled, translates itself from its own
// connection before the data module is connected, and reports a refused connection.
#include "common/DataGrid.h"
#include "common/Language.h"
#include "common/SqlDataSet.h"
#include "core/companies/TCegvalasztasAblak.h"
#include "core/datamodule/TCegesDM.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/SystemSchema.h"
#include "platform/BuildConstants.h"
#include "platform/ConnectionString.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::TestEnv;

// Each test calls SelectCompanyYear with a connection string and compares the returned flag and
// the company, database and year it passes back by reference. The rows behind the choice are
// written beforehand through the superuser's connection, into the cegek and evek tables of one
// installation made for the whole class. A window opened during the call is driven by
// ScriptedDialogs, so its script must be registered before the call. Rows stay from one test to
// the next, which is why tests that depend on them write their own first.
class TestCompanyChoice : public QObject {
    Q_OBJECT

    QString m_prefix;
    // Name of the system schema, and also the value put in place of %1 in the statements below.
    QString m_system;
    // The semicolon and the quotation marks have a meaning of their own in a connection string, so
    // each successful connection also shows that the password survives being built into one and
    // read back.
    const QString m_password = QStringLiteral("Gazda;\"jelszó\"9");

    DbConnection& admin() { return TestEnv::Instance().Admin(); }
    // An empty argument stands for the installation's real password; the test of the refused
    // connection passes a wrong one.
    QString connectionString(const QString& password = {}) const {
        return BuildConnectionString(TestEnv::Instance().ServerName(), m_system,
                                     gatekeeper::AdminRole(m_prefix),
                                     password.isEmpty() ? m_password : password, build::ProgramIdentifier());
    }
    // QString::arg replaces each occurrence of %1, so one text may hold several statements on the
    // same schema.
    void exec(const QString& sql) { admin().exec(sql.arg(m_system)); }

    // Companies and their years: name, visible, years as "year:visible".
    void setCompanies(const QList<std::tuple<QString, int, QStringList>>& companies) {
        // Years are deleted before companies and written after them, so no year row names a
        // company that is missing. An empty list just clears both tables.
        exec(QStringLiteral("DELETE FROM %1.evek; DELETE FROM %1.cegek"));
        for (const auto& [name, visible, years] : companies) {
            admin().exec(QStringLiteral("INSERT INTO %1.cegek (cegnev, lathato) VALUES (?, ?)").arg(m_system),
                         {name, visible});
            for (const QString& y : years) {
                // A year without a suffix is visible: "2025" gives ev 2025 and lathato 1, while
                // "2026:0" gives ev 2026 and lathato 0.
                const QStringList parts = y.split(QLatin1Char(':'));
                // The database name is made of the first three letters of the company in lower
                // case and the year, so "Béta Bt." with 2023 becomes db_bét_2023. Companies used
                // together need different beginnings for their databases to be told apart.
                admin().exec(
                    QStringLiteral("INSERT INTO %1.evek (cegnev, ev, lathato, adatbazis) VALUES (?, ?, ?, ?)")
                        .arg(m_system),
                    {name, parts[0].toInt(), parts.value(1, QStringLiteral("1")).toInt(),
                     QStringLiteral("db_%1_%2").arg(name.left(3).toLower(), parts[0])});
            }
        }
    }
    // Two visible companies, so that there is something to choose, and a hidden one that must not
    // be offered. The latest year of Béta Bt. is hidden too: its last year on offer is 2024, not
    // 2026.
    void twoCompanies() {
        setCompanies({{QStringLiteral("Alfa Kft."), 1, {QStringLiteral("2024"), QStringLiteral("2025")}},
                      {QStringLiteral("Béta Bt."),
                       1,
                       {QStringLiteral("2023"), QStringLiteral("2024"), QStringLiteral("2026:0")}},
                      {QStringLiteral("Rejtett Zrt."), 0, {QStringLiteral("2025")}}});
    }

private slots:
    void initTestCase() {
        m_prefix = TestEnv::Instance().DatabaseName() + QStringLiteral("_cv");
        m_system = m_prefix + QStringLiteral("_rendszer");
        // The prefix and the suffix given here must add up to m_system, as the tests address the
        // schema by that name.
        gatekeeper::SetupInstallation(admin(),
                                      {m_prefix, QStringLiteral("_rendszer"), QStringLiteral("Rendszergazda"),
                                       m_password, QStringLiteral("Közös-jelszó1")});
    }
    // The language is a setting of the process, and some tests switch it; without this the next
    // test would start in the language of the last.
    void init() { SetCurrentLanguage(QStringLiteral("LAN1")); }

    void oneVisibleCompanyDecidesAlone_data() {
        QTest::addColumn<QString>("company");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("chosenYear");
        // The remembered year when the company has it, else the row that is current (the first).
        QTest::newRow("remembered year") << QStringLiteral("ALFA kft.") << 2025 << 2025;
        // The company has no row for 2019, so the choice falls back to its first year, 2024.
        QTest::newRow("year it lacks") << QStringLiteral("Alfa Kft.") << 2019 << 2024;
        // The row for 2026 exists but is hidden, and counts as missing.
        QTest::newRow("hidden year") << QStringLiteral("Alfa Kft.") << 2026 << 2024;
        QTest::newRow("no remembered company") << QString() << 0 << 2024;
        // Béta Bt. is hidden in this test, so Alfa Kft. is chosen in its place. The remembered
        // year is still applied to it: 2025 is returned, not the first year.
        QTest::newRow("another company remembered") << QStringLiteral("Béta Bt.") << 2025 << 2025;
    }
    void oneVisibleCompanyDecidesAlone() {
        QFETCH(QString, company);
        QFETCH(int, year);
        QFETCH(int, chosenYear);
        // Two companies are stored but one is visible, so the decision must rest on the visible
        // ones, not on the number of rows.
        setCompanies({{QStringLiteral("Alfa Kft."),
                       1,
                       {QStringLiteral("2024"), QStringLiteral("2025"), QStringLiteral("2026:0")}},
                      {QStringLiteral("Béta Bt."), 0, {QStringLiteral("2025")}}});
        ScriptedDialogs dialogs; // any window would fail the test
        QString database;
        QVERIFY(SelectCompanyYear(connectionString(), company, database, year, false));
        // The name comes back as the table spells it, also when it was remembered as "ALFA kft."
        // or not at all.
        QCOMPARE(company, QStringLiteral("Alfa Kft."));
        QCOMPARE(year, chosenYear);
        QCOMPARE(database, QStringLiteral("db_alf_%1").arg(chosenYear));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void windowOpensOnTheRememberedChoiceAndFollowsTheCompany() {
        twoCompanies();
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("CegvalasztasAblak"), [](QDialog& d) {
            auto& w = static_cast<TCegvalasztasAblak&>(d);
            // Three companies are stored; the hidden one is not in the list.
            QCOMPARE(w.Cegek->recordCount(), 2);
            QCOMPARE(w.Cegek->fieldValue(QStringLiteral("CEGNEV")).toString(), QStringLiteral("Alfa Kft."));
            // The remembered 2024 wins over the last year of Alfa Kft., which is 2025.
            QCOMPARE(w.EvszamCombo->currentText(), QStringLiteral("2024"));
            QCOMPARE(w.EvszamCombo->count(), 2);
            // The list has to hold the focus from the start, as the user moves between companies
            // with the arrow keys, and so does the next step.
            QCOMPARE(w.focusWidget(), w.RxDBLookupList1);
            // The other company starts at its last visible year.
            QTest::keyClick(w.RxDBLookupList1, Qt::Key_Down);
            QCOMPARE(w.Cegek->fieldValue(QStringLiteral("CEGNEV")).toString(), QStringLiteral("Béta Bt."));
            // The box showed 2024 for the first company as well; the check of the name just before
            // proves that the company really changed. For Béta Bt. it is the last visible year,
            // 2026 being hidden.
            QCOMPARE(w.EvszamCombo->currentText(), QStringLiteral("2024"));
            QCOMPARE(w.ShownYear(), QStringLiteral("2024"));
            // The year box moves the years, so that the database follows it.
            w.EvszamCombo->setCurrentIndex(w.EvszamCombo->findText(QStringLiteral("2023")));
            // The database is read from the current row of the years, so choosing 2023 in the box
            // must move that row too.
            QCOMPARE(w.Evek->fieldValue(QStringLiteral("ADATBAZIS")).toString(),
                     QStringLiteral("db_bét_2023"));
            w.OKBtn->click();
        });
        QString company = QStringLiteral("Alfa Kft.");
        QString database;
        int year = 2024;
        QVERIFY(SelectCompanyYear(connectionString(), company, database, year, false));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The returned values are those chosen in the window, not the Alfa Kft. and 2024 that were
        // passed in.
        QCOMPARE(company, QStringLiteral("Béta Bt."));
        QCOMPARE(year, 2023);
        QCOMPARE(database, QStringLiteral("db_bét_2023"));
    }

    void cancelKeepsTheHighlightedChoice() {
        twoCompanies();
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("CegvalasztasAblak"), [](QDialog& d) {
            auto& w = static_cast<TCegvalasztasAblak&>(d);
            QCOMPARE(w.Cegek->fieldValue(QStringLiteral("CEGNEV")).toString(), QStringLiteral("Béta Bt."));
            w.CancelBtn->click();
        });
        // Written in lower case on purpose: the remembered company is found regardless of case,
        // and the stored spelling is returned.
        QString company = QStringLiteral("béta bt.");
        QString database;
        int year = 0;
        // False tells the caller that the choice was cancelled, yet the three values are still
        // filled from the highlighted rows.
        QVERIFY(!SelectCompanyYear(connectionString(), company, database, year, false));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(company, QStringLiteral("Béta Bt."));
        // Moving to the remembered company took it to its last year.
        QCOMPARE(year, 2024);
        QCOMPARE(database, QStringLiteral("db_bét_2024"));
    }

    void whenTheWindowIsShown_data() {
        QTest::addColumn<int>("companies");
        QTest::addColumn<bool>("alwaysShow");
        QTest::addColumn<bool>("withoutDialog");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("result");
        // A single company would be decided without a window; alwaysShow turns that shortcut off.
        QTest::newRow("one company, asked for") << 1 << true << false << true << true;
        // With nothing to choose the window is still shown, and accepting it returns true with
        // empty values.
        QTest::newRow("no company") << 0 << false << false << true << true;
        // On a reconnection the window still appears when two companies leave the choice open.
        QTest::newRow("two companies, reconnection") << 2 << false << true << false << true;
        // With no company and withoutDialog set, the call returns false and shows nothing.
        QTest::newRow("no company, reconnection") << 0 << false << true << false << false;
    }
    void whenTheWindowIsShown() {
        QFETCH(int, companies);
        QFETCH(bool, alwaysShow);
        QFETCH(bool, withoutDialog);
        QFETCH(bool, shown);
        QFETCH(bool, result);
        if (companies == 0)
            setCompanies({});
        else if (companies == 1)
            setCompanies({{QStringLiteral("Alfa Kft."), 1, {QStringLiteral("2025")}}});
        else
            twoCompanies();
        ScriptedDialogs dialogs;
        // The script is registered just for the rows that expect a window; in the others a window
        // would have no script and the test would fail.
        if (shown)
            dialogs.onWindow(QStringLiteral("CegvalasztasAblak"), [](QDialog&) { return int(mrOk); });
        QString company = QStringLiteral("Alfa Kft.");
        QString database;
        int year = 2025;
        QCOMPARE(SelectCompanyYear(connectionString(), company, database, year, alwaysShow, withoutDialog),
                 result);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The call started with Alfa Kft. and 2025. Without companies these must be cleared,
        // whether the result is true or false, so that no stale choice is left with the caller.
        if (companies == 0) {
            QVERIFY(company.isEmpty());
            QVERIFY(database.isEmpty());
            QCOMPARE(year, 0);
        }
    }

    void builtInTextsWithoutTranslationTable_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("yearLabel");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("Hungarian") << QStringLiteral("LAN1") << QStringLiteral("Cégek")
                                   << QStringLiteral("É&v:") << QStringLiteral("Mégse");
        // LAN3 has no built-in texts for this window, so the Hungarian ones are shown.
        QTest::newRow("German uses the Hungarian ones") << QStringLiteral("LAN3") << QStringLiteral("Cégek")
                                                        << QStringLiteral("É&v:") << QStringLiteral("Mégse");
        QTest::newRow("English") << QStringLiteral("LAN2") << QStringLiteral("Companies")
                                 << QStringLiteral("&Year:") << QStringLiteral("Cancel");
    }
    void builtInTextsWithoutTranslationTable() {
        QFETCH(QString, language);
        QFETCH(QString, caption);
        QFETCH(QString, yearLabel);
        QFETCH(QString, cancel);
        twoCompanies();
        // A table left in the schema could supply translations; dropping it leaves just the texts
        // built into the window.
        exec(QStringLiteral("DROP TABLE IF EXISTS %1.language"));
        // Set after init() has chosen LAN1 and before the call, since the window is created and
        // translated inside it.
        SetCurrentLanguage(language);
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("CegvalasztasAblak"), [&](QDialog& d) {
            auto& w = static_cast<TCegvalasztasAblak&>(d);
            QCOMPARE(w.windowTitle(), caption);
            QCOMPARE(w.Label2->text(), yearLabel);
            QCOMPARE(w.CancelBtn->text(), cancel);
            w.OKBtn->click();
        });
        QString company, database;
        int year = 0;
        QVERIFY(SelectCompanyYear(connectionString(), company, database, year, false));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void translatesFromItsOwnConnectionBeforeTheDataModuleConnects() {
        twoCompanies();
        // The statement also empties the table, so the two rows added below are its whole content
        // even if it already existed.
        exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS %1.language (id int GENERATED BY DEFAULT AS IDENTITY, "
            "str_key varchar(50), o_type char(1), frm varchar(50), lan1 text, lan2 text, lan3 text, "
            "lan4 text, lan5 text, lan6 text); DELETE FROM %1.language"));
        // Registered as soon as the table exists, so that a failing check further down does not
        // leave it to the other tests.
        const test::Finally dropped([this] { exec(QStringLiteral("DROP TABLE IF EXISTS %1.language")); });
        // The superuser created the table, so the administrator's role, which the window connects
        // with, needs the right to read it.
        exec(QStringLiteral("GRANT SELECT ON %1.language TO ") + gatekeeper::AdminRole(m_prefix));
        // A row is found by the window in frm and the component in str_key; the window's title is
        // stored under the window's own name. With LAN3 chosen the texts come from the lan3
        // column: Firmen and &Jahr:.
        exec(QStringLiteral("INSERT INTO %1.language (str_key, o_type, frm, lan1, lan3) VALUES "
                            "('CegvalasztasAblak', 'N', 'CegvalasztasAblak', 'Cégek', 'Firmen'), "
                            "('Label2', 'N', 'CegvalasztasAblak', 'É&v:', '&Jahr:')"));
        SetCurrentLanguage(QStringLiteral("LAN3"));
        TCegesDM dm; // not connected: its translation queries borrow the window's connection
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("CegvalasztasAblak"), [](QDialog& d) {
            auto& w = static_cast<TCegvalasztasAblak&>(d);
            QCOMPARE(w.windowTitle(), QStringLiteral("Firmen"));
            QCOMPARE(w.Label2->text(), QStringLiteral("&Jahr:"));
            w.OKBtn->click();
        });
        QString company, database;
        int year = 0;
        // The data module outlives this call, so the connection its queries borrowed must be
        // handed back by the time it returns, as the last checks confirm.
        QVERIFY(SelectCompanyYear(connectionString(), company, database, year, false));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The queries belong to the data module's system connection again.
        QCOMPARE(dm.DynamicLanguageQuery.connection(), &dm.RendszerConnection);
        QCOMPARE(dm.MessageLanguageQuery.connection(), &dm.RendszerConnection);
        QCOMPARE(dm.EmptyRendszerQuery.connection(), &dm.RendszerConnection);
    }

    void refusedConnectionIsShownAndRaised() {
        ScriptedDialogs dialogs;
        // One error dialog is expected and no script is given for the window: the refusal comes
        // before any choice is offered, so this test needs no companies.
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_CONNECT_HIBA"));
        QString company, database;
        int year = 0;
        // The error is both shown to the user and passed on to the caller as an exception.
        QVERIFY_THROWS_EXCEPTION(EConnectError, SelectCompanyYear(connectionString(QStringLiteral("rossz")),
                                                                  company, database, year, false));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The program's sentence with the server, the login and the database it tried; the server's
        // description is in the exception log, the password nowhere.
        const QStringList lines = dialogs.last().text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.first(),
                 QStringLiteral("Az adatbázis-kiszolgáló elutasította a bejelentkezést: a "
                                "felhasználónév vagy a jelszó nem megfelelő. A hiba részleteit "
                                "a program a hibanaplóba írta."));
        QVERIFY(cv::test::ExceptionLogsText().contains(QStringLiteral("password authentication failed")));
        QVERIFY(lines.contains(QStringLiteral("Kiszolgáló (szerver): ") + TestEnv::Instance().ServerName()));
        QVERIFY(lines.contains(QStringLiteral("Felhasználónév: ") + gatekeeper::AdminRole(m_prefix)));
        // The last line names the system schema, since that is what the connection string asked
        // for; no company database has been chosen yet.
        QCOMPARE(lines.last(), QStringLiteral("Adatbázis: ") + m_system);
        QVERIFY(!dialogs.last().text.contains(QStringLiteral("rossz")));
    }
};

CV_TEST_MAIN(TestCompanyChoice)
#include "test_companychoice.moc"
