// SPDX-License-Identifier: LicenseRef-Corvantis
// The product pairs of the listed contracts as the window shows them: the connections of one
// customer's contracts counted over the listed ones and totalled over all, a pair of a product with
// itself and a main product whose connections sum to zero shown "-", the product filter's criteria
// narrowing the main product, the sort by share, and the list print handed the pairs.
#include "CrmFixture.h"
#include "common/Field.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "crm/contracts/ContractListQuery.h"
#include "crm/contracts/Tcrm_szerzodeslekerd.h"
#include "crm/contracts/Tcrm_szerzodesszures.h"
#include "crm/contracts/TfrmTermekPar.h"
#include "support/ScriptedDialogs.h"
#include "support/ShippedLayouts.h"
#include "support/TestMain.h"

#include <QAction>

using namespace cv;

// Drives the pairs window through the real contract list query against a small set of three
// contracts. Before each test, init rebuilds the products, customers and contracts, so the totals
// in the expected rows can be worked out from the quantities written there. Most tests call
// pairs() to open the window for a customer name and shown() to turn its grid into text lines,
// then compare whole lines, order included. The last two tests start from the contract list window
// instead and follow its print and pairs actions.
class TestProductPairs : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CrmFixture> fx;
    // Product codes as the database gave them in init. They change from test to test, so the
    // expected rows name the products by their printed codes such as A-100.
    int a = 0, b = 0, c = 0, d = 0;

    DbConnection& db() { return fx->db(); }
    // The caller picks kod, which lets a test address a contract in SQL as 1, 2 or 3. Quantity is
    // what the pairs are weighted by; the item name and price are the same throughout, so they
    // cannot tell two products apart.
    void contract(int kod, int customer, const QList<QPair<int, double>>& items) {
        fx->shop.insert(QStringLiteral("crm_szerzodes"),
                        {{"kod", kod},
                         {"evszam", 2026},
                         {"ugyfelkod", customer},
                         {"tipus", 1},
                         {"azonosito", QStringLiteral("%1/2026").arg(kod)},
                         {"ertek", 100},
                         {"kelt", QDateTime(QDate(2026, 3, 2), QTime(10, 0))},
                         {"lejarat", QDate(2026, 12, 31)}});
        for (const auto& [product, quantity] : items)
            fx->shop.insert(QStringLiteral("crm_szerzodestetel"), {{"szerzodeskod", kod},
                                                                   {"arukod", product},
                                                                   {"arumegnevezes", QStringLiteral("Tétel")},
                                                                   {"mennyiseg", quantity},
                                                                   {"mee", QStringLiteral("db")},
                                                                   {"egysegar", 100},
                                                                   {"netto", 100},
                                                                   {"afakod", 1},
                                                                   {"kegysegar", 2},
                                                                   {"knetto", 0},
                                                                   {"kmennyiseg", 0}});
    }
    // The pairs window over the contracts the contract list shows for the customer's name.
    std::unique_ptr<TfrmTermekPar> pairs(const QString& customerName) {
        // The same query builder that serves the contract list picks the contracts here, so the
        // window gets its subquery and bound values in the form the application uses, without a
        // list window being opened.
        ContractFilter f;
        f.vevoNev = customerName;
        QObject listWindow;
        // A bare object under this name takes the list window's place for the form texts. It lives
        // only inside this function, while the returned window goes on living with the subquery
        // and values given to it.
        listWindow.setObjectName(QStringLiteral("crm_szerzodeslekerd"));
        const CrmFormTexts texts(&listWindow, ContractListQuery::FormTexts());
        const ContractListQuery::Statement s = ContractListQuery::Build(f, 0, texts);
        auto w = std::make_unique<TfrmTermekPar>();
        // The subquery and its parameters belong together: the subquery carries the placeholders
        // that s.params fills. They are handed over before InitForm, so the contracts are known
        // when the window is set up.
        w->SetContracts(ContractListQuery::CodesSubquery(s), s.params);
        w->InitForm();
        return w;
    }
    // The rows as the grid shows them: main code, other code, total, count, share.
    static QStringList shown(TfrmTermekPar& w) {
        // Uses the display text and not the raw value, because the "-" and the "100,00 %" of the
        // expected rows are what the user reads in the grid. An empty set is at its end straight
        // after first(), so it yields an empty list. The walk leaves the data set at its end.
        QStringList rows;
        SqlDataSet& q = *w.TermekParQuery;
        for (q.first(); !q.eof(); q.next()) {
            QStringList cells;
            for (const char* f : {"fotermekkod", "altermekkod", "osszkapcsolatszam", "kapcsolatok_szama",
                                  "relativ_gyakorisag"})
                cells << q.fieldByName(QLatin1String(f)).displayText();
            rows << cells.join(QStringLiteral(" | "));
        }
        return rows;
    }

private slots:
    void initTestCase() {
        // The expected shares have a decimal comma, as Hungarian number formatting writes them, so
        // the result must not depend on the locale of the machine running the tests.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::CrmFixture>(QStringLiteral("cv_crm_termekpar_2026"));
        Session().HasRight = [](const QString&) { return true; };
    }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->clearCrm();
        // The products go too, since a test would otherwise meet those of the test before it under
        // the same printed codes.
        fx->shop.clear({QStringLiteral("crm_szerzodestipus"), QStringLiteral("aru1"), QStringLiteral("aru2"),
                        QStringLiteral("aru3")});
        a = fx->shop.product(QStringLiteral("A-100"), QStringLiteral("Alap gép"));
        b = fx->shop.product(QStringLiteral("B-200"), QStringLiteral("Bővítő kártya"));
        c = fx->shop.product(QStringLiteral("C-300"), QStringLiteral("Csomag"));
        d = fx->shop.product(QStringLiteral("D-400"), QStringLiteral("Díj"));
        // The three names begin differently, so the filter text "Listás" or "Nulla" picks the
        // contracts of a single customer.
        const int listed = fx->customer(QStringLiteral("Listás Kft."));
        const int other = fx->customer(QStringLiteral("Más Bt."));
        const int zero = fx->customer(QStringLiteral("Nulla Kft."));
        // Main A meets B with quantity 2, and main B meets A with quantity 1. The count is the
        // quantity of the other product, so the two directions of one pair differ.
        contract(1, listed, {{a, 1}, {b, 2}});
        // B stands alone with another customer here, so it makes no pair. One test moves this
        // contract to the listed customer to raise the totals.
        contract(2, other, {{b, 3}});
        // D has quantity 0: it is still a product of the contract and gets its rows, but what main
        // C is connected to sums to 0.
        contract(3, zero, {{c, 1}, {d, 0}});
    }

    void pairsCountTheListedContractsAgainstAllConnections() {
        auto w = pairs(QStringLiteral("Listás"));
        // Two products give four rows, each product with itself and with the other. For main A the
        // count 2 over the total 2 makes 100 %. The 3 pieces of B in contract 2 are left out
        // because they belong to another customer.
        QCOMPARE(shown(*w), (QStringList{QStringLiteral("A-100 | A-100 | 2 | - | -"),
                                         QStringLiteral("A-100 | B-200 | 2 | 2 | 100,00 %"),
                                         QStringLiteral("B-200 | A-100 | 1 | 1 | 100,00 %"),
                                         QStringLiteral("B-200 | B-200 | 1 | - | -")}));
        // The number in the title is that of the rows, pairs of a product with itself included.
        // The text ends in a space, which the comparison needs.
        QCOMPARE(w->windowTitle(), QStringLiteral("Leggyakoribb termékpárosítások - 4 termék listázva "));
        QVERIFY(w->ActKeres->isEnabled());
    }

    // A further contract of the same customer, which the list does not show, adds to the main
    // product's total only; the sort by share lists the highest first.
    void anUnlistedContractOfTheCustomerRaisesTheTotal() {
        // The customer's code is local to init, so it is read back by name.
        const int listed =
            db().scalar(QStringLiteral("SELECT kod FROM ugyfel1 WHERE nev = 'Listás Kft.'")).toInt();
        db().exec(QStringLiteral("UPDATE crm_szerzodes SET ugyfelkod = ? WHERE kod = 2"), {listed});
        // The list shows contract 1 only.
        QObject listWindow;
        listWindow.setObjectName(QStringLiteral("crm_szerzodeslekerd"));
        const CrmFormTexts texts(&listWindow, ContractListQuery::FormTexts());
        // An empty filter lists the contracts of all customers; the condition added next cuts them
        // down to one.
        ContractListQuery::Statement s = ContractListQuery::Build({}, 0, texts);
        // Added before CodesSubquery wraps the statement. Plain appending works only while the
        // select text ends inside its WHERE clause and names the contract table sz. The number is
        // written into the text, so s.params needs no further value.
        s.select += QStringLiteral(" AND sz.kod = 1");
        auto w = pairs(QStringLiteral("Listás"));
        // Replaces the contracts that pairs() had set, which by now would be both 1 and 2 of this
        // customer. The rows read below are those of the new set in the new order.
        w->SetContracts(ContractListQuery::CodesSubquery(s), s.params);
        w->SetOrderBy(ProductPairQuery::Sort::Frequency);
        // Counts come from contract 1, totals from both contracts of the customer. Main A meets B
        // with 2 and 3, total 5, and 2 / 5 is 40 %. Main B has an item in each contract and each
        // meets the single A, total 1 + 1 = 2, and 1 / 2 is 50 %. Rows without a share come last.
        QCOMPARE(shown(*w), (QStringList{QStringLiteral("B-200 | A-100 | 2 | 1 | 50,00 %"),
                                         QStringLiteral("A-100 | B-200 | 5 | 2 | 40,00 %"),
                                         QStringLiteral("A-100 | A-100 | 5 | - | -"),
                                         QStringLiteral("B-200 | B-200 | 2 | - | -")}));
    }

    // Connections that sum to zero give no share instead of a division error.
    void aMainProductWhoseConnectionsSumToZeroHasNoShare() {
        auto w = pairs(QStringLiteral("Nulla"));
        // Main C meets only D with quantity 0, so 0 would be divided by 0; the count still shows 0
        // and only the share turns into "-". The other direction is ordinary: D meets C with 1 out
        // of 1.
        QCOMPARE(shown(*w), (QStringList{QStringLiteral("C-300 | C-300 | 0 | - | -"),
                                         QStringLiteral("C-300 | D-400 | 0 | 0 | -"),
                                         QStringLiteral("D-400 | C-300 | 1 | 1 | 100,00 %"),
                                         QStringLiteral("D-400 | D-400 | 1 | - | -")}));
    }

    void noListedContractGivesNoRows() {
        // No customer has this name, so the contract subquery is empty. The window must still
        // open, with search and print disabled.
        auto w = pairs(QStringLiteral("Senki"));
        QCOMPARE(shown(*w), QStringList());
        QVERIFY(!w->ActKeres->isEnabled());
        QVERIFY(!w->ActNyomt->isEnabled());
    }

    // The product filter's criteria narrow the main product, typed text bound and described.
    void productCriteriaNarrowTheMainProduct_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("mains");
        QTest::addColumn<QString>("description");
        // A small "b" finds "Bővítő kártya", so case does not count. B-200 is expected twice
        // because the filter applies to the main product alone: its pairs with A and with itself
        // both stay. The description has a singular ending for one letter and a plural one for
        // more.
        QTest::newRow("one letter") << "b" << QStringList{"B-200", "B-200"}
                                    << "A főtermék megnevezése \"b\" betűvel kezdődik.";
        QTest::newRow("several letters") << "alap" << QStringList{"A-100", "A-100"}
                                         << "A főtermék megnevezése \"alap\" betűkkel kezdődik.";
        // Pasted into the SQL text, the apostrophe would end the string literal and break the
        // statement. As a bound value it is an ordinary character that no product name here begins
        // with, so the list is empty and the description still quotes it.
        QTest::newRow("an apostrophe matches itself")
            << "o'" << QStringList{} << "A főtermék megnevezése \"o'\" betűkkel kezdődik.";
    }
    void productCriteriaNarrowTheMainProduct() {
        QFETCH(QString, name);
        QFETCH(QStringList, mains);
        QFETCH(QString, description);
        auto w = pairs(QStringLiteral("Listás"));
        // The criteria are complete before the filter is switched on, and the query is run last,
        // so the rows, FilterLines and the title all reflect the same filter.
        w->Criteria.Megnevezes = name;
        w->SetFiltered(true);
        w->RunQuery();
        QStringList shownMains;
        for (const QString& row : shown(*w))
            shownMains << row.section(QStringLiteral(" | "), 0, 0);
        QCOMPARE(shownMains, mains);
        QCOMPARE(w->FilterLines, QStringList{description});
        QVERIFY(w->windowTitle().endsWith(QStringLiteral("(Szűrt lista)")));
        // Going back to the full list has to undo both effects of the filter: the four rows return
        // and the title loses its ending.
        w->TeljesLista->trigger();
        QCOMPARE(shown(*w).size(), 4);
        QVERIFY(!w->windowTitle().endsWith(QStringLiteral("(Szűrt lista)")));
    }

    void listPrintHandsThePairs() {
        // Declared outside the block so that it outlives the window. The requests are checked
        // after the window is gone, by the plain values they recorded.
        test::ShippedLayoutCapture printer;
        {
            auto w = pairs(QStringLiteral("Listás"));
            QVERIFY(w->ActNyomt->isEnabled());
            w->ActNyomt->trigger();
        }
        QCOMPARE(printer.requests.size(), 1);
        QCOMPARE(printer.requests[0].dataSetName, QStringLiteral("TermekParQuery"));
        QCOMPARE(printer.requests[0].title, QStringLiteral("Leggyakoribb termékpárosítások nyomtatása"));
        // The key under which the print settings are kept. A change to this text would part users
        // from the settings they already stored.
        QCOMPARE(printer.requests[0].registryKey,
                 QStringLiteral("Nyomtatás\\Leggyakoribb termékpárosítások"));
        QCOMPARE(printer.problems, QStringList());
    }

    // The contract list hands the list printer its rows and filter, after event 22204.
    void contractListPrintHandsItsList() {
        test::ShippedLayoutCapture printer;
        {
            Tcrm_szerzodeslekerd list;
            list.InitList();
            // Starts from an empty filter so that the name set next is the only criterion.
            list.Szures->Criteria = ContractFilter{};
            list.Szures->Criteria.vevoNev = QStringLiteral("Listás");
            list.SetFiltered(true);
            list.show();
            QVERIFY(list.ActNyomt->isEnabled());
            // Forgets what was logged while the list was opened and filtered, so the single event
            // expected below can only come from printing and closing.
            fx->events.clear();
            list.ActNyomt->trigger();
            list.close();
        }
        QCOMPARE(printer.requests.size(), 1);
        QCOMPARE(printer.requests[0].dataSetName, QStringLiteral("SzerzodesekLekQuery"));
        QCOMPARE(printer.requests[0].registryKey, QStringLiteral("Nyomtatás\\szerzodeslekérdezés"));
        QVERIFY(printer.requests[0].filtered);
        QCOMPARE(printer.problems, QStringList());
        QCOMPARE(fx->events.size(), 1);
        QCOMPARE(fx->events.first().id, 22204);
    }

    // "Termékpárosítások gyakorisága" shows the pairs of the contracts the list shows.
    void contractListOpensThePairsOfItsContracts() {
        Tcrm_szerzodeslekerd list;
        list.InitList();
        list.Szures->Criteria = ContractFilter{};
        list.Szures->Criteria.vevoNev = QStringLiteral("Nulla");
        list.SetFiltered(true);
        list.show();
        test::ScriptedDialogs dialogs;
        QStringList rows;
        // Must be registered before the action is triggered. The rows are copied while the dialog
        // is open, and reject() then closes it so that the test can go on. The cast relies on the
        // object name frmTermekPar belonging to a TfrmTermekPar.
        dialogs.whenShown(QStringLiteral("frmTermekPar"), [&](QDialog& d) {
            rows = shown(static_cast<TfrmTermekPar&>(d));
            d.reject();
        });
        QVERIFY(list.ActTermekParLeker->isEnabled());
        list.ActTermekParLeker->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Contract 3 has two products, hence four rows. With those of contract 1 included there
        // would be eight, so the number shows that the list's filter reached the pairs window.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.first().section(QStringLiteral(" | "), 0, 1), QStringLiteral("C-300 | C-300"));
        list.close();
    }
};

// The moc file is included after the class because a Q_OBJECT class defined in a .cpp file needs
// its generated code in the same translation unit.
CV_TEST_MAIN(TestProductPairs)
#include "test_productpairs.moc"
