// SPDX-License-Identifier: LicenseRef-Corvantis
// The lookup browser over a product table of 100,000 rows: it opens on its first page, the quick
// search and the quick filter find rows on the server by what is typed, sorting runs on the server
// and is remembered, and the layouts of the browse keys survive a restart.
#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/TGyorsSzuresForm.h"
#include "common/TGyorskeresesForm.h"
#include "common/TTallozForm.h"
#include "common/WindowHelpers.h"
#include "platform/Timer.h"
#include "support/CompanyFixture.h"
#include "support/ManualTimers.h"
#include "support/ReadOnlyGridProbe.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace cv;
using cv::test::ManualTimers;
using cv::test::ScriptedDialogs;

namespace {

// The INSERT statements in initTestCase repeat this number as a literal, so both have to change
// together.
constexpr int kRows = 100000;
constexpr int kPage = 200;

// The order stands on a line of its own at the end, because the cases read it with sql.last().
// Each product is inserted with szolgaltatas 0, so the condition keeps all kRows rows.
const char* kProductSql = "SELECT a3.kod, a1.arukod, a3.cikkszam, a3.megnevezes, a2.mennyiseg, a2.mee,\n"
                          "  a2.szolgaltatas, a2.netto1, a2.brutto1, a2.kesztermek, a2.autogyart\n"
                          "FROM aru3 a3 JOIN aru2 a2 ON a2.kod = a3.kod JOIN aru1 a1 ON a1.kod = a3.kod\n"
                          "WHERE a2.szolgaltatas = 0\n"
                          "order by a3.megnevezes";
// Has no order line, so sql.last() is the WHERE line until the browser adds an order.
const char* kCustomerSql = "SELECT ugyfel1.* FROM ugyfel1\nWHERE ugyfel1.kod > 0";
// The customers in the order of their towns and of their names.
const QStringList kByTown = {QStringLiteral("Béta Zrt"), QStringLiteral("Alfa Bt"),
                             QStringLiteral("Zeta Kft")};
const QStringList kByName = {QStringLiteral("Alfa Bt"), QStringLiteral("Béta Zrt"),
                             QStringLiteral("Zeta Kft")};
// The dataset's name is appended to this path, which gives each dataset a sort memory of its own.
const QString kSortMemory = QStringLiteral("Beállítások\\Tallózás rendezettség\\");

} // namespace

// The cases share one company database, filled once, but each browser case creates its own form. A
// window's script is registered with whenShown before the window opens, and that script also has
// to close it, since Run() returns only then. Timers are fired by hand through ManualTimers, so no
// case waits for a real pause.
class TestLookupBrowser : public QObject {
    Q_OBJECT

    std::unique_ptr<test::CompanyFixture> m_company;
    // Holds a pointer to the connection of m_company, so it has to be destroyed before the
    // fixture. The order of the members and cleanupTestCase both see to that.
    std::unique_ptr<SqlDataSet> m_products;
    std::unique_ptr<TAblakParamRoutines> m_store;

    DbConnection& db() { return m_company->dm().ADOConnection1; }

    // Destroys the dataset of the previous call, so a reference taken earlier must not be used
    // afterwards. The new one carries the original query and is still closed. Joined on primary
    // keys, the query gives each a3.kod once, so the key passed to setPaged identifies a row.
    SqlDataSet& products() {
        m_products = std::make_unique<SqlDataSet>(QStringLiteral("TallozAru"), &db());
        m_products->setSql(QString::fromUtf8(kProductSql));
        m_products->setPaged(kPage, QStringLiteral("a3.kod"));
        return *m_products;
    }

    // A null result reads as 0, so callers that need real matches check that the count is above 0.
    int count(const QString& sql, const QVariantList& params = {}) {
        return db().scalar(sql, params).toInt();
    }

    // Opens the browser on the products and runs the handler while it is shown.
    int browse(TTallozForm& browser, ScriptedDialogs& dialogs, std::function<void(TTallozForm&)> whileShown,
               const QString& key = QStringLiteral("ÁruTallóz")) {
        // Expects products() to have been called first. A case that counts fetched rows resets the
        // counter before browse(), because the first page is fetched from here on.
        m_products->open();
        browser.wwDataSource1->setDataSet(m_products.get());
        browser.BrowseKey = key;
        // The handler has to close the browser by a choice or a cancel. Capturing by reference is
        // fine here, because Run() ends before browse() returns.
        dialogs.whenShown(QStringLiteral("TallozForm"), [&](QDialog&) { whileShown(browser); });
        return browser.Run();
    }

    // The sort memory of a dataset: field components, empty for none.
    static void rememberSort(const QString& dataSet, const QString& primary, const QString& secondary) {
        // A stored component is the dataset's name followed directly by the field's name: for
        // TallozTUgyfel and nev it is TallozTUgyfelnev.
        WriteRegistryString(kSortMemory + dataSet, QStringLiteral("RendezettségElsődleges"), primary);
        WriteRegistryString(kSortMemory + dataSet, QStringLiteral("RendezettségMásodlagos"), secondary);
    }
    static QString storedPrimary(const QString& dataSet) {
        return ReadRegistryString(kSortMemory + dataSet, QStringLiteral("RendezettségElsődleges"), QString());
    }
    static void offerCustomerColumn(const QString& column) {
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Ügyfél oszlop felajánlás"),
                            column);
    }
    // Reads the rows in the order the query gave them, so the result shows the sort the server
    // applied.
    static QStringList customerNames(const SqlDataSet& customers) {
        QStringList names;
        const Field& name = customers.fieldByName(QStringLiteral("NEV"));
        for (int row = 0; row < customers.recordCount(); ++row)
            names << customers.valueAt(row, name).toString();
        return names;
    }

private slots:
    // The settings tables come first and the layout store is registered before the first browser
    // is created. The product and customer tables are filled only once, as no case changes their
    // rows.
    void initTestCase() {
        m_company = std::make_unique<test::CompanyFixture>();
        m_company->CreateSettingsTables();
        m_company->CreateLanguageTable();
        m_store = std::make_unique<TAblakParamRoutines>(QStringLiteral("Szamlazo"));
        SetAblakParamRoutines(m_store.get());
        // The cases compute with these values. The quantity is g % 50, so the largest is 49. The
        // name starts with two letters taken from g: for g = 26 they are chr(65 + 0) and chr(97 +
        // 1), giving "Ab termék 26". Product 777 gets a name with an apostrophe, a percent sign
        // and underscores, for the filter on special characters.
        const QString setup = QStringLiteral(
            "CREATE TABLE ARU1 (KOD int PRIMARY KEY, ARUKOD varchar(25));"
            "CREATE TABLE ARU2 (KOD int PRIMARY KEY, MENNYISEG double precision, MEE varchar(5), "
            "  SZOLGALTATAS smallint, NETTO1 double precision, BRUTTO1 double precision, "
            "  KESZTERMEK smallint, AUTOGYART smallint);"
            "CREATE TABLE ARU3 (KOD int PRIMARY KEY, CIKKSZAM varchar(25), MEGNEVEZES varchar(80));"
            "CREATE TABLE ARSZORZO (KOD int PRIMARY KEY, NEV varchar(20), NEV2 varchar(20));"
            "INSERT INTO ARSZORZO VALUES (1, 'Kisker', 'Retail');"
            "INSERT INTO ARU1 SELECT g, 'K' || lpad(g::text, 6, '0') FROM generate_series(1, 100000) g;"
            "INSERT INTO ARU2 SELECT g, (g % 50), 'db', 0, g * 1.5, g * 1.905, (g % 97 = 0)::int, 0 "
            "  FROM generate_series(1, 100000) g;"
            "INSERT INTO ARU3 SELECT g, 'C' || g, "
            "  chr(65 + g % 26) || chr(97 + (g / 26) % 26) || ' termék ' || g "
            "  FROM generate_series(1, 100000) g;"
            "UPDATE ARU3 SET MEGNEVEZES = 'O''Brien 50% _x_' WHERE KOD = 777;"
            "CREATE INDEX ARU3_NEV ON ARU3 (MEGNEVEZES, KOD);"
            "ANALYZE aru1; ANALYZE aru2; ANALYZE aru3;"
            "CREATE TABLE RAKTAR (KOD smallint PRIMARY KEY, NEV varchar(30), NEV2 varchar(30), "
            "  AKTIV smallint, CIM varchar(50));"
            "INSERT INTO RAKTAR VALUES (2, 'Fő raktár', 'Main', 0, 'x'), (1, 'Bolt', 'Shop', 1, 'y');"
            "CREATE TABLE UGYFEL1 (KOD int PRIMARY KEY, NEV varchar(40), VAROS varchar(30), TOROLT smallint);"
            "INSERT INTO UGYFEL1 VALUES (1, 'Zeta Kft', 'Pécs', 0), (2, 'Alfa Bt', 'Győr', 1), "
            "  (3, 'Béta Zrt', 'Budapest', 0)");
        // Splitting at each semicolon works only while no string literal contains one. The text
        // must also not end with a semicolon, or an empty statement would be executed.
        for (const QString& statement : setup.split(QLatin1Char(';')))
            db().exec(statement);
    }

    // The registered pointer is cleared while m_store still exists, and the dataset goes while its
    // connection still does.
    void cleanupTestCase() {
        SetAblakParamRoutines(nullptr);
        m_products.reset();
    }

    // Qt Test calls this before each case and each data row, so what one case writes into BEALLIT
    // does not reach the next. The tables filled in initTestCase stay.
    void init() { db().exec(QStringLiteral("DELETE FROM BEALLIT")); }

    // The browser's list is for choosing: a click, a right click, F2 or a space on a cell of any
    // column opens no editor and no menu (only a column title opens the sort menu). Under a browse key
    // of its own, so that the column it leaves selected is no other case's layout.
    void noCellOfTheListOpensAnEditorOrAMenu() {
        ManualTimers timers;
        ScriptedDialogs dialogs;
        TTallozForm browser;
        products();
        QStringList opened;
        int columns = 0;
        browse(
            browser, dialogs,
            [&](TTallozForm& b) {
                columns = b.wwDBGrid1->model()->columnCount();
                // The result is only collected here and compared after the browser has closed. A
                // failing QCOMPARE returns from the lambda it stands in, which would skip the
                // cancel below and leave the window open.
                opened = test::ProbeReadOnlyCells(b.wwDBGrid1, 1,
                                                  [&b] { return b.RendezettsegPopup->isVisible(); });
                b.MegsemBtnClick();
            },
            QStringLiteral("PróbaTallóz"));
        m_products->close();
        // A key typed on a column sorts by it, and the browser remembers that sort.
        rememberSort(QStringLiteral("TallozAru"), QString(), QString());
        // Guards against a probe that passes merely because the grid had no columns to try.
        QVERIFY(columns > 3);
        QCOMPARE(opened, QStringList());
    }

    void bigListOpensOnFirstPageAndQuickSearchFindsOnServer() {
        ManualTimers timers;
        ScriptedDialogs dialogs;
        TTallozForm browser;
        products();
        // Runs on an early return from a failed check too. It is declared after browser, so it is
        // executed while the form still exists; the dataset is a member and outlives both.
        const test::Finally restore([&] {
            m_products->close();
            browser.RestoreBrowseSql();
        });
        // Reset before browse() opens the dataset, so that the first page is included in
        // fetchedAtOpen.
        m_products->resetFetchStats();
        const QString wanted = QStringLiteral("Zk");
        // The number of names before 'Zk' plus one is the position of the first match, counted
        // from 1 like recNo(). The server does the comparing, so its own collation decides, as it
        // does for the order of the list.
        const int firstMatch = count(QStringLiteral("SELECT count(*) + 1 FROM aru3 WHERE megnevezes < 'Zk'"));
        int fetchedAtOpen = -1;
        int fetchedAfterSearch = -1;
        // The letter typed in the list is already in the search box when the window appears, so
        // typing k completes "Zk".
        dialogs.whenShown(QStringLiteral("GyorskeresesForm"), [&](QDialog& d) {
            auto& search = static_cast<TGyorskeresesForm&>(d);
            QCOMPARE(search.wwIncrementalSearch1->text(), QStringLiteral("Z"));
            test::TypeText(search.wwIncrementalSearch1, QStringLiteral("k"));
            // The window cannot be closed with its button while a search is still waiting for the
            // timer. Firing the timer runs the search and enables the button again.
            QVERIFY(!search.CloseBtn->isEnabled());
            QVERIFY(ManualTimers::Fire(&search, "SearchTimer"));
            QVERIFY(search.CloseBtn->isEnabled());
            search.CloseBtn->click();
        });
        const int tag = browse(browser, dialogs, [&](TTallozForm& b) {
            QCOMPARE(b.windowTitle(), QStringLiteral("Keresés - Termékek (összes termék)"));
            // The first page shows before the list is counted; the count follows.
            QCOMPARE(b.wwDBGrid1->gridModel()->rowCount(), kPage + 1);
            // The count arrives later through the event loop, so the check is repeated until it
            // holds or times out.
            QTRY_COMPARE(b.wwDBGrid1->gridModel()->rowCount(), kRows);
            QCOMPARE(b.wwDBGrid1->selectedField(), QStringLiteral("megnevezes"));
            // The two costs are measured separately: the value for opening is saved, then the
            // counter starts again for the search.
            fetchedAtOpen = m_products->rowsFetched();
            m_products->resetFetchStats();
            // A space opens nothing (no window is expected for it); the letter opens the quick search.
            QTest::keyClick(b.wwDBGrid1, ' ');
            QTest::keyClick(b.wwDBGrid1, 'Z');
            fetchedAfterSearch = m_products->rowsFetched();
            QTest::keyClick(b.wwDBGrid1, Qt::Key_Return);
        });
        // Enter chooses the current row, for which Run() returns 1.
        QCOMPARE(tag, 1);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Nothing close to the whole table came over: the first page, then the page of the match.
        QVERIFY2(fetchedAtOpen <= 2 * kPage, qPrintable(QString::number(fetchedAtOpen)));
        QVERIFY2(fetchedAfterSearch <= 2 * kPage, qPrintable(QString::number(fetchedAfterSearch)));
        // The match is at the same position as in the full list, although only the page around it
        // was fetched.
        QCOMPARE(m_products->recNo(), firstMatch);
        QVERIFY(m_products->fieldByName(QStringLiteral("MEGNEVEZES")).asString().startsWith(wanted));
    }

    // The quick search is one window shared by every list: a list closed while a search waits for
    // its pause (the user typed and closed the list at once) leaves the search nothing to do.
    void quickSearchOfAClosedListDoesNothing() {
        ManualTimers timers;
        auto& search = GyorskeresesForm();
        products().open();
        // Created on the heap so that it can be deleted while the search window is still bound to
        // it.
        auto* source = new DataSource(QStringLiteral("ClosedListSource"));
        source->setDataSet(m_products.get());
        search.Bind(source, QStringLiteral("MEGNEVEZES"), QStringLiteral("Zk"));
        // The deletion has to fall between Bind and the firing of the timer, as that is the
        // situation under test.
        delete source;
        // Fire has to succeed, which shows that the search was still pending after its source had
        // gone.
        QVERIFY(ManualTimers::Fire(&search, "SearchTimer"));
        // Still on the first row: a search that had run would have moved the dataset to the names
        // starting with "Zk".
        QCOMPARE(m_products->recNo(), 1);
        // The button has to come back even when there was nothing to search, because the next list
        // uses the same window.
        QVERIFY(search.CloseBtn->isEnabled());
        m_products->close();
    }

    // The rules behind the rows: a percent sign is added at the end, a single asterisk becomes a
    // percent sign and a question mark an underscore. A doubled asterisk stands for one plain
    // asterisk, and percent signs, underscores and backslashes that were typed get a backslash in
    // front. An apostrophe stays as it is. In C++ notation "50\\%\\_%" is the pattern 50\%\_%.
    void quickFilterPatterns_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("plain") << "ab"
                               << "ab%";
        QTest::newRow("apostrophe") << "O'B"
                                    << "O'B%";
        QTest::newRow("sql wildcards are plain") << "50%_"
                                                 << "50\\%\\_%";
        QTest::newRow("user wildcards") << "a*b?c"
                                        << "a%b_c%";
        QTest::newRow("double asterisk") << "a**b"
                                         << "a*b%";
        QTest::newRow("backslash") << "a\\b"
                                   << "a\\\\b%";
    }
    void quickFilterPatterns() {
        QFETCH(QString, typed);
        QFETCH(QString, pattern);
        QCOMPARE(TGyorsSzuresForm::FilterPattern(typed), pattern);
    }

    // Every product column the quick filter offers narrows the browse on the server, the numeric key
    // too, whose digits are searched as typed.
    void eachProductColumnOfTheQuickFilterNarrowsOnTheServer_data() {
        // The expected count comes from a query on the single table, independent of the form's own
        // expression. For the key 777 it finds 777, 7770 to 7779 and 77700 to 77799, which is 1 +
        // 10 + 100 = 111 rows. For k0012 it finds the codes K001200 to K001299, 100 rows, although
        // the letter was typed in lower case.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("key") << "KOD"
                             << "777"
                             << "SELECT count(*) FROM aru3 WHERE CAST(kod AS text) LIKE '777%'";
        QTest::newRow("name") << "MEGNEVEZES"
                              << "ab"
                              << "SELECT count(*) FROM aru3 WHERE megnevezes ILIKE 'ab%'";
        QTest::newRow("code") << "ARUKOD"
                              << "k0012"
                              << "SELECT count(*) FROM aru1 WHERE arukod ILIKE 'K0012%'";
    }
    void eachProductColumnOfTheQuickFilterNarrowsOnTheServer() {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        const QString condition = TGyorsSzuresForm::FilterExpressionFor(QStringLiteral("ÁruTallóz"), column);
        // The condition is put straight into the WHERE clause below, where an empty one would give
        // a malformed query.
        QVERIFY(!condition.isEmpty());
        const int rows = count(expected);
        // Both bounds matter: with 0 rows a condition that matches nothing would pass, and with
        // kRows one that ignores the pattern would.
        QVERIFY(rows > 0 && rows < kRows);
        // The condition may use only the aliases a3 and a1, as no other table is joined here. The
        // pattern is bound as a parameter, so an apostrophe in it needs no doubling.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM aru3 a3 JOIN aru1 a1 ON a1.kod = a3.kod WHERE ") +
                           condition + QStringLiteral(" ILIKE ?"),
                       {TGyorsSzuresForm::FilterPattern(typed)}),
                 rows);
    }

    void delayedFilterOpensEmptyAndFiltersOnTheServer() {
        // Has to be stored before the browser runs, as the setting decides whether the list opens
        // empty.
        WriteCompanySetting(QStringLiteral("Kesleltetett szures"), QStringLiteral("1"));
        ManualTimers timers;
        ScriptedDialogs dialogs;
        TTallozForm browser;
        products();
        const test::Finally restore([&] {
            m_products->close();
            browser.RestoreBrowseSql();
        });
        // The names starting with "Ab" belong to g = 26, 702, 1378 and so on in steps of 676,
        // which makes 148 rows up to 100,000. That is fewer than kPage, so the filtered list fits
        // on one page.
        const int abRows = count(QStringLiteral("SELECT count(*) FROM aru3 WHERE megnevezes ILIKE 'ab%'"));
        QVERIFY(abRows > 0);
        // Two scripts are registered for the same window and used in turn: this one for the window
        // opened by typing a, the next for the one opened by O.
        dialogs.whenShown(QStringLiteral("GyorsSzuresForm"), [&](QDialog& d) {
            auto& filter = static_cast<TGyorsSzuresForm&>(d);
            QCOMPARE(filter.SText->text(), QStringLiteral("a"));
            const int starts = filter.Timer1->startCount();
            test::TypeText(filter.SText, QStringLiteral("B"));
            // Typing starts the pause again, so the filter runs once typing has stopped.
            QVERIFY(filter.Timer1->startCount() > starts);
            m_products->resetFetchStats();
            QVERIFY(ManualTimers::Fire(&filter, "Timer1"));
            // The typed text is now "aB", yet the count equals that of 'ab%', so the filter
            // ignores case.
            QCOMPARE(m_products->recordCount(), abRows);
            QVERIFY(m_products->rowsFetched() <= kPage);
            filter.Button1->click();
        });
        // setText replaces the whole text, including the O that opened the window. The wildcards
        // are escaped, so product 777 is the only row that fits.
        dialogs.whenShown(QStringLiteral("GyorsSzuresForm"), [&](QDialog& d) {
            auto& filter = static_cast<TGyorsSzuresForm&>(d);
            // The apostrophe, the percent sign and the underscore are searched for as typed.
            filter.SText->setText(QStringLiteral("O'Brien 50% _"));
            QVERIFY(ManualTimers::Fire(&filter, "Timer1"));
            QCOMPARE(m_products->recordCount(), 1);
            QCOMPARE(m_products->fieldByName(QStringLiteral("KOD")).asInteger(), 777);
            filter.Button1->click();
        });
        browse(browser, dialogs, [&](TTallozForm& b) {
            QVERIFY(b.DelayedFilter);
            // With the delayed filter the list opens without rows, while Timer1 counts down to
            // loading all of them.
            QCOMPARE(b.wwDBGrid1->gridModel()->rowCount(), 0);
            QVERIFY(b.Timer1->isActive());
            QTest::keyClick(b.wwDBGrid1, 'a');
            // The first typed letter has to stop the timer, or the full list would later replace
            // the filtered one.
            QVERIFY(!b.Timer1->isActive());
            QCOMPARE(b.wwDBGrid1->gridModel()->rowCount(), abRows);
            QTest::keyClick(b.wwDBGrid1, 'O');
            QTest::keyClick(b.wwDBGrid1, Qt::Key_Escape);
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Escape leaves the browser without a choice, which Tag reports as 0.
        QCOMPARE(browser.Tag, 0);
        // The caller gets the unfiltered query back.
        m_products->close();
        // Closed first, then restored. The checks after it show that the filter condition is gone
        // from the text and that the reopened query returns all the rows again.
        browser.RestoreBrowseSql();
        QVERIFY(!m_products->sqlText().contains(QLatin1String("ILIKE")));
        m_products->open();
        QCOMPARE(m_products->recordCount(), kRows);
        m_products->close();

        // Without typing the full list shows when the browser's timer fires.
        browse(browser, dialogs, [&](TTallozForm& b) {
            QCOMPARE(b.wwDBGrid1->gridModel()->rowCount(), 0);
            // Firing the timer loads the full list. Its row count again arrives later, hence the
            // repeated check on the next line.
            QVERIFY(ManualTimers::Fire(&b, "Timer1"));
            QTRY_COMPARE(b.wwDBGrid1->gridModel()->rowCount(), kRows);
            QVERIFY(!b.Timer1->isActive());
            b.MegsemBtn->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void sortingRunsOnTheServerAndIsRemembered() {
        ManualTimers timers;
        ScriptedDialogs dialogs;
        TTallozForm browser;
        // Declared before restore, so it runs after it, once the case is over. It sets the memory
        // back to the name column, because this case leaves the quantity there and later cases
        // would open with it. The secondary value names no field of the dataset.
        const test::Finally sorting([] {
            WriteRegistryString(QStringLiteral("Beállítások\\Tallózás rendezettség\\TallozAru"),
                                QStringLiteral("RendezettségElsődleges"),
                                QStringLiteral("TallozArumegnevezes"));
            WriteRegistryString(QStringLiteral("Beállítások\\Tallózás rendezettség\\TallozAru"),
                                QStringLiteral("RendezettségMásodlagos"), QStringLiteral("nincs ilyen"));
        });
        products();
        const test::Finally restore([&] {
            m_products->close();
            browser.RestoreBrowseSql();
        });
        browse(browser, dialogs, [&](TTallozForm& b) {
            QCOMPARE(b.PrimarySortField, QStringLiteral("megnevezes"));
            // Quantity as primary sorts descending, the name follows as secondary.
            b.wwDBGrid1TitleButtonClick(QStringLiteral("mennyiseg"));
            QVERIFY(!b.Elsodleges->isChecked());
            b.Elsodleges->trigger();
            b.RendezettsegPopup->hide();
            b.wwDBGrid1TitleButtonClick(QStringLiteral("megnevezes"));
            QVERIFY(!b.Masodlagos->isChecked());
            b.Masodlagos->trigger();
            b.RendezettsegPopup->hide();
            // The field names are qualified with the aliases of the product query. The new order
            // takes the place of the query's last line.
            QCOMPARE(b.OrderByText, QStringLiteral("a2.mennyiseg DESC, a3.megnevezes"));
            QCOMPARE(m_products->sql.last(), QStringLiteral("order by a2.mennyiseg DESC, a3.megnevezes"));
            const Field& qty = m_products->fieldByName(QStringLiteral("mennyiseg"));
            const Field& name = m_products->fieldByName(QStringLiteral("megnevezes"));
            // 49 is the largest value of g % 50. Finding it in the first row shows that the whole
            // table was sorted and not just the page already loaded.
            QCOMPARE(m_products->valueAt(0, qty).toInt(), 49);
            // The names are compared only if both rows have the quantity 49, as the secondary
            // column orders rows within equal quantities.
            QVERIFY(m_products->valueAt(0, name).toString() <= m_products->valueAt(1, name).toString() ||
                    m_products->valueAt(1, qty).toInt() != 49);
            // The price column carries the price category's name.
            bool labelled = false;
            // The title is put together from the category's name in ARSZORZO, here Kisker, and the
            // word for the net price.
            for (const GridColumn& c : b.wwDBGrid1->columns())
                labelled = labelled || c.title == QStringLiteral("Kisker nettó");
            QVERIFY(labelled);
            b.MegsemBtn->click();
        });
        // Closing the browser stored the primary column as dataset name plus field name, even
        // though the browser was cancelled.
        QCOMPARE(ReadRegistryString(QStringLiteral("Beállítások\\Tallózás rendezettség\\TallozAru"),
                                    QStringLiteral("RendezettségElsődleges"), QString()),
                 QStringLiteral("TallozArumennyiseg"));
        m_products->close();
        browser.RestoreBrowseSql();

        // The next browse of the dataset opens sorted by the remembered columns.
        products();
        browse(browser, dialogs, [&](TTallozForm& b) {
            QCOMPARE(b.PrimarySortField, QStringLiteral("mennyiseg"));
            QCOMPARE(b.SecondarySortField, QStringLiteral("megnevezes"));
            QVERIFY(m_products->sql.last().contains(QLatin1String("a2.mennyiseg DESC")));
            b.MegsemBtn->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void layoutsOfBrowseKeysSurviveARestart() {
        ManualTimers timers;
        ScriptedDialogs dialogs;
        TTallozForm browser;
        products();
        browse(browser, dialogs, [&](TTallozForm& b) {
            QCOMPARE(b.size(), QSize(480, 360));
            // The user keeps the code and the name columns only, in this order.
            b.wwDBGrid1->setColumns({{QStringLiteral("arukod"), 14, QStringLiteral("Kód")},
                                     {QStringLiteral("megnevezes"), 33, QStringLiteral("Név")}});
            b.MegsemBtn->click();
        });
        m_products->close();
        // Writes out the layouts, so that the second store below has something to load.
        m_store->Save();

        // A new run of the program reads the layout back from the user's settings.
        TAblakParamRoutines restarted(QStringLiteral("Szamlazo"));
        restarted.Load();
        SetAblakParamRoutines(&restarted);
        // Declared after restarted and before again. The new form is destroyed first, then m_store
        // is registered again, and only then does the restarted store go, so the registered
        // pointer stays valid throughout.
        const test::Finally shared([this] { SetAblakParamRoutines(m_store.get()); });
        // A new form, so the columns cannot simply have stayed in the old one.
        TTallozForm again;
        products();
        browse(again, dialogs, [&](TTallozForm& b) {
            const QList<GridColumn> columns = b.wwDBGrid1->columns();
            // The query has eleven columns, so two can only come from the stored layout.
            QCOMPARE(columns.size(), 2);
            QCOMPARE(columns[0].fieldName, QStringLiteral("arukod"));
            QCOMPARE(columns[0].width, 14);
            QCOMPARE(columns[1].width, 33);
            // Whatever was stored, the browser opens at its own size.
            QCOMPARE(b.size(), QSize(480, 360));
            b.MegsemBtn->click();
        });
        m_products->close();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // One shared browser: the warehouse browse before leaves nothing in the customer browse, which
    // opens sorted by the offered column; the column the user sorts by is remembered and wins at the
    // next opening.
    void warehousesThenCustomersInOneBrowser() {
        ManualTimers timers;
        ScriptedDialogs dialogs;
        // With nothing remembered, the offered column decides the sort of the first customer
        // browse.
        rememberSort(QStringLiteral("TallozTUgyfel"), QString(), QString());
        offerCustomerColumn(QStringLiteral("VAROS"));
        TTallozForm browser;
        SqlDataSet raktar(QStringLiteral("RaktarT"), &db());
        // AKTIV puts warehouse 2 first, with 0 before 1. The double click then chooses the first
        // row, which is why KOD is 2 afterwards.
        raktar.setSql(QStringLiteral("SELECT * FROM RAKTAR\nORDER BY AKTIV"));
        raktar.open();
        browser.wwDataSource1->setDataSet(&raktar);
        browser.BrowseKey = QStringLiteral("RaktárTallóz");
        dialogs.whenShown(QStringLiteral("TallozForm"), [&](QDialog& d) {
            QCOMPARE(d.size(), QSize(295, 200));
            QCOMPARE(d.windowTitle(), QStringLiteral("Keresés - Raktárak"));
            const QList<GridColumn> columns = browser.wwDBGrid1->columns();
            QCOMPARE(columns.size(), 2);
            QCOMPARE(columns[1].fieldName, QStringLiteral("nev"));
            browser.wwDBGrid1DblClick();
        });
        QCOMPARE(browser.Run(), 1);
        // Closing gives the full warehouse list its own order back and stays on the chosen one.
        QCOMPARE(raktar.sql, (QStringList{QStringLiteral("SELECT * FROM RAKTAR"),
                                          QStringLiteral("ORDER BY AKTIV, KOD")}));
        QCOMPARE(raktar.fieldByName(QStringLiteral("KOD")).asInteger(), 2);

        // The same browser now gets another dataset and another browse key, so a title, filter or
        // order left over from the warehouses would show up here.
        SqlDataSet customers(QStringLiteral("TallozTUgyfel"), &db());
        customers.setSql(QString::fromUtf8(kCustomerSql));
        customers.open();
        browser.wwDataSource1->setDataSet(&customers);
        browser.BrowseKey = QStringLiteral("ÜgyfélTTallóz");
        // Filled while the window is shown and compared after Run(), so that a failed check cannot
        // keep the script from closing the browser.
        QString order, primary;
        QStringList names;
        QColor deletedRow, activeRow;
        dialogs.whenShown(QStringLiteral("TallozForm"), [&](QDialog&) {
            order = customers.sql.last();
            primary = browser.PrimarySortField;
            names = customerNames(customers);
            // Alfa Bt, the deleted customer, stands second in the order of the towns.
            deletedRow = browser.wwDBGrid1->gridModel()->index(1, 0).data(Qt::BackgroundRole).value<QColor>();
            activeRow = browser.wwDBGrid1->gridModel()->index(0, 0).data(Qt::BackgroundRole).value<QColor>();
            // The user makes the name the primary sort column.
            browser.wwDBGrid1TitleButtonClick(QStringLiteral("nev"));
            browser.Elsodleges->trigger();
            browser.RendezettsegPopup->hide();
            browser.MegsemBtn->click();
        });
        browser.Run();
        QCOMPARE(order, QStringLiteral("order by UGYFEL1.VAROS"));
        QCOMPARE(primary, QStringLiteral("varos"));
        QCOMPARE(names, kByTown);
        QCOMPARE(deletedRow, WindowsColor(8421631));
        QVERIFY(activeRow != WindowsColor(8421631));
        QCOMPARE(storedPrimary(QStringLiteral("TallozTUgyfel")), QStringLiteral("TallozTUgyfelnev"));

        // Opened anew while VAROS is still the offered column, so the next browse has to choose
        // between the offer and the memory.
        customers.close();
        customers.open();
        dialogs.whenShown(QStringLiteral("TallozForm"), [&](QDialog&) {
            order = customers.sql.last();
            primary = browser.PrimarySortField;
            names = customerNames(customers);
            browser.MegsemBtn->click();
        });
        browser.Run();
        // The remembered column is written without a table name for this dataset, whereas the
        // offered one is qualified with UGYFEL1.
        QCOMPARE(order, QStringLiteral("order by nev"));
        QCOMPARE(primary, QStringLiteral("nev"));
        QCOMPARE(names, kByName);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The sort a customer browse opens with: the offered column, unless sort columns of the dataset
    // are remembered; then the remembered ones. Whatever it is, the primary sort field, the selected
    // column and the query's order agree, and closing remembers that field.
    void customerSortAtOpening_data() {
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("rememberedPrimary");
        QTest::addColumn<QString>("rememberedSecondary");
        QTest::addColumn<QString>("orderLine");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QStringList>("names"); // empty: the server's order, not checked

        const QString all = QStringLiteral("TallozTUgyfel");
        const QString active = QStringLiteral("TallozUgyfel");
        const QString town = QStringLiteral("VAROS");
        const QString byTown = QStringLiteral("order by UGYFEL1.VAROS");
        QTest::newRow("offered column, nothing remembered")
            << all << town << QString() << QString() << byTown << "varos" << kByTown;
        QTest::newRow("remembered column wins over the offered one")
            << all << town << "TallozTUgyfelnev" << QString() << "order by nev"
            << "nev" << kByName;
        QTest::newRow("remembered column is the offered one")
            << all << town << "TallozTUgyfelvaros" << QString() << byTown << "varos" << kByTown;
        // Customers that are not deleted come first, in order of name: Béta Zrt and Zeta Kft with
        // 0, then Alfa Bt with 1.
        QTest::newRow("remembered primary and secondary")
            << all << town << "TallozTUgyfeltorolt"
            << "TallozTUgyfelnev"
            << "order by torolt, nev"
            << "torolt"
            << QStringList{QStringLiteral("Béta Zrt"), QStringLiteral("Zeta Kft"), QStringLiteral("Alfa Bt")};
        // A remembered name that is no field of the query is passed over, and the offered column
        // is used as if nothing were remembered.
        QTest::newRow("remembered field that is no field")
            << all << town << "TallozTUgyfelnincs" << QString() << byTown << "varos" << kByTown;
        // The dataset's name makes the difference: TallozUgyfel qualifies the remembered field
        // with ugyfel1, while TallozTUgyfel leaves it bare.
        QTest::newRow("active customers qualify the remembered column")
            << active << town << "TallozUgyfelnev" << QString() << "order by ugyfel1.nev"
            << "nev" << kByName;
        // The offered text matches no column, so no order line is added and the WHERE line stays
        // last. The primary field is then kod, the first column of the table.
        QTest::newRow("offered setting that is no column")
            << all << "nev; DROP TABLE ugyfel1" << QString() << QString() << "WHERE ugyfel1.kod > 0"
            << "kod" << QStringList();
    }
    void customerSortAtOpening() {
        QFETCH(QString, dataSet);
        QFETCH(QString, offered);
        QFETCH(QString, rememberedPrimary);
        QFETCH(QString, rememberedSecondary);
        QFETCH(QString, orderLine);
        QFETCH(QString, primary);
        QFETCH(QStringList, names);
        ManualTimers timers;
        ScriptedDialogs dialogs;
        // Both parts are written even if they are empty, which also removes what the previous data
        // row left in the memory.
        rememberSort(dataSet, rememberedPrimary, rememberedSecondary);
        offerCustomerColumn(offered);
        TTallozForm browser;
        SqlDataSet customers(dataSet, &db());
        customers.setSql(QString::fromUtf8(kCustomerSql));
        customers.open();
        browser.wwDataSource1->setDataSet(&customers);
        browser.BrowseKey = QStringLiteral("ÜgyfélTTallóz");
        QString order, primaryAtOpening, selected;
        QStringList namesAtOpening;
        dialogs.whenShown(QStringLiteral("TallozForm"), [&](QDialog&) {
            order = customers.sql.last();
            primaryAtOpening = browser.PrimarySortField;
            selected = browser.wwDBGrid1->selectedField();
            namesAtOpening = customerNames(customers);
            browser.MegsemBtn->click();
        });
        browser.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(order, orderLine);
        QCOMPARE(primaryAtOpening, primary);
        QCOMPARE(selected, primary);
        // Without an order line the server may return the rows in any order, so there is nothing
        // fixed to compare.
        if (!names.isEmpty())
            QCOMPARE(namesAtOpening, names);
        // Text from the setting must not get into the query unless it names a column.
        QVERIFY(!customers.sqlText().contains(QLatin1String("DROP")));
        // The field in use is remembered at closing, even if nothing usable was stored before: in
        // the last data row it is TallozTUgyfelkod.
        QCOMPARE(storedPrimary(dataSet), dataSet + primary);
    }
};

CV_TEST_MAIN(TestLookupBrowser)
#include "test_lookupbrowser.moc"
