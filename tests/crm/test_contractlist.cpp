// SPDX-License-Identifier: LicenseRef-Corvantis
// The contract list's statement on a small fixture: the criteria against the contracts listed, a
// typed name matched literally, the description of a criterion, the footer total and the listed
// codes, and the deletion of a contract with its items and links.
#include "CrmFixture.h"
#include "common/SqlDataSet.h"
#include "crm/contracts/ContractListQuery.h"
#include "support/TestMain.h"

using namespace cv;

// Builds the contract list's SQL from a ContractFilter and runs it on four contracts that init()
// writes anew for each test. ContractListQuery::Build turns a filter, a sort index and the form
// texts into a Statement; listed() runs its SQL with its named parameters and returns the contract
// numbers in row order. The same Statement also feeds the footer total, the subquery of codes and
// the paged data set, so those tests check that they agree with the list. Deletion works on a
// contract code alone and is checked by counting rows and recorded events.
class TestContractList : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CrmFixture> fx;
    // The texts are built on this object, which carries the window's name in place of a real
    // window. It is declared before them and so destroyed after them.
    std::unique_ptr<QObject> window;
    std::unique_ptr<CrmFormTexts> texts;
    // Product codes handed out by the fixture, set again by init() before each test.
    int bolt = 0, gep = 0;

    DbConnection& db() { return fx->db(); }
    // Writes the contract and one item per product. Each item carries the full contract value, so
    // contract 2 with two products holds 2500 twice; a total summed over items would differ from
    // one over contracts. All items are named "Szerviz díj", whatever the product is called. The
    // conclusion date is stored as 10:00 on its day.
    void contract(int kod, int customer, int type, const QDate& kelt, const QDate& lejarat, double ertek,
                  const QList<int>& products) {
        fx->shop.insert(QStringLiteral("crm_szerzodes"), {{"kod", kod},
                                                          {"evszam", 2026},
                                                          {"ugyfelkod", customer},
                                                          {"tipus", type},
                                                          {"azonosito", QStringLiteral("%1/2026").arg(kod)},
                                                          {"ertek", ertek},
                                                          {"kelt", kelt.startOfDay().addSecs(36000)},
                                                          {"lejarat", lejarat}});
        for (int p : products)
            fx->shop.insert(QStringLiteral("crm_szerzodestetel"),
                            {{"szerzodeskod", kod},
                             {"arukod", p},
                             {"arumegnevezes", QStringLiteral("Szerviz díj")},
                             {"mennyiseg", 1},
                             {"mee", QStringLiteral("db")},
                             {"egysegar", ertek},
                             {"netto", ertek},
                             {"afakod", 1},
                             {"kegysegar", 2},
                             {"knetto", 0},
                             {"kmennyiseg", 0}});
    }
    // Runs the statement as built and keeps the order the database returns, so a comparison checks
    // the sort as well as the selection.
    QStringList listed(const ContractFilter& f, int sort = ContractListQuery::kDefaultSort) {
        const ContractListQuery::Statement s = ContractListQuery::Build(f, sort, *texts);
        QStringList out;
        for (QSqlQuery q = db().execNamed(s.sql(), s.params); q.next();)
            out << q.value(QStringLiteral("azonosito")).toString();
        return out;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::CrmFixture>(QStringLiteral("cv_crm_szerzlista_2026"));
        window = std::make_unique<QObject>();
        window->setObjectName(QStringLiteral("crm_szerzodeslekerd"));
        texts = std::make_unique<CrmFormTexts>(window.get(), ContractListQuery::FormTexts());
    }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        // The contracts and their items are emptied here too: the tables cleared next do not
        // include them, and codes 1 to 4 are inserted again for every test.
        fx->clearCrm();
        fx->shop.clear({QStringLiteral("crm_szerzodes_hiperlinkek"), QStringLiteral("crm_szerzodestipus"),
                        QStringLiteral("aru1"), QStringLiteral("aru2"), QStringLiteral("aru3")});
        fx->shop.insert(QStringLiteral("crm_szerzodestipus"),
                        {{"kod", 1}, {"megnevezes", QStringLiteral("Bérlet")}});
        fx->shop.insert(QStringLiteral("crm_szerzodestipus"),
                        {{"kod", 2}, {"megnevezes", QStringLiteral("Szerviz")}});
        bolt = fx->shop.product(QStringLiteral("BER-1"), QStringLiteral("Bérleti díj"));
        // This code holds a real underscore and the other one a hyphen in the same place. GEP_
        // must therefore find this product, while BER_ must not find BER-1.
        gep = fx->shop.product(QStringLiteral("GEP_2"), QStringLiteral("Gép"));
        const int a = fx->customer(QStringLiteral("O'Brien 100% Kft."));
        const int b = fx->customer(QStringLiteral("Obuda Zrt."));
        contract(1, a, 1, QDate(2026, 3, 2), QDate(2026, 12, 31), 1000, {bolt});
        contract(2, b, 2, QDate(2026, 3, 2), QDate(2027, 6, 30), 2500, {gep, bolt});
        contract(3, b, 2, QDate(2026, 4, 15), QDate(2026, 4, 30), 400, {gep});
        // A contract whose customer and type are gone is listed too.
        contract(4, 999, 9, QDate(2025, 1, 10), QDate(2025, 12, 31), 50, {});
    }

    void criteriaNarrowTheList_data() {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QStringList>("expected");
        const auto l = [](std::initializer_list<const char*> n) {
            QStringList out;
            for (const char* s : n)
                out << QString::fromLatin1(s);
            return out;
        };
        QTest::newRow("none") << "" << l({"1/2026", "2/2026", "3/2026", "4/2026"});
        // Both contracts were concluded at 10:00 on the day used as both bounds, so the upper
        // bound has to take in the whole day, not just its midnight.
        QTest::newRow("concluded on one day") << "kelt" << l({"1/2026", "2/2026"});
        // Contract 3 expires on the bound itself, 30 April 2026, and is still listed.
        QTest::newRow("expiry up to a day") << "lejaratig" << l({"3/2026", "4/2026"});
        QTest::newRow("type ticked") << "tipus" << l({"2/2026", "3/2026"});
        QTest::newRow("customer chosen, typed name ignored") << "vevokod" << l({"2/2026", "3/2026"});
        QTest::newRow("typed name with apostrophe and %") << "vevonev" << l({"1/2026"});
        // "?" stands for one character and "*" for a run of them: O?uda*Zrt fits "Obuda Zrt.",
        // with the closing full stop left over.
        QTest::newRow("typed name with wildcard") << "vevojoker" << l({"2/2026", "3/2026"});
        QTest::newRow("chosen product") << "termek" << l({"2/2026", "3/2026"});
        QTest::newRow("product code begins, _ literal") << "termekkod" << l({"2/2026", "3/2026"});
        // The text is looked for in the item's name, not the product's: contract 1 has only the
        // product "Bérleti díj". Contract 2 has two matching items and still appears once;
        // contract 4 has no items and drops out.
        QTest::newRow("typed item name") << "termeknev" << l({"1/2026", "2/2026", "3/2026"});
    }
    void criteriaNarrowTheList() {
        QFETCH(QString, criterion);
        QFETCH(QStringList, expected);
        ContractFilter f;
        // An empty criterion matches none of the branches and leaves the filter as constructed,
        // which lists all four contracts.
        if (criterion == QLatin1String("kelt"))
            f.keltTol = f.keltIg = QDate(2026, 3, 2);
        else if (criterion == QLatin1String("lejaratig"))
            f.lejaratIg = QDate(2026, 4, 30);
        else if (criterion == QLatin1String("tipus"))
            f.tipusok = {{1, QStringLiteral("Bérlet"), false}, {2, QStringLiteral("Szerviz"), true}};
        else if (criterion == QLatin1String("vevokod")) {
            f.vevoValasztott = true;
            // The customer's code is assigned by the fixture in init(), so it is looked up by
            // name.
            f.vevoKod =
                db().scalar(QStringLiteral("SELECT kod FROM ugyfel1 WHERE nev = 'Obuda Zrt.'")).toInt();
            // This text alone would select contract 1. Getting 2 and 3 shows that the chosen
            // customer wins over it.
            f.vevoNev = QStringLiteral("O'B");
        } else if (criterion == QLatin1String("vevonev"))
            f.vevoNev = QStringLiteral("o'brien 100%");
        else if (criterion == QLatin1String("vevojoker"))
            f.vevoNev = QStringLiteral("O?uda*Zrt");
        else if (criterion == QLatin1String("termek")) {
            f.termekKodSzerint = true;
            // A product chosen by its key needs no typed code; termekKod stays empty.
            f.termekSorszam = gep;
        } else if (criterion == QLatin1String("termekkod")) {
            f.termekKodSzerint = true;
            f.termekKod = QStringLiteral("GEP_");
        } else if (criterion == QLatin1String("termeknev"))
            f.termekNev = QStringLiteral("szerviz");
        QCOMPARE(listed(f), expected);
    }

    // A code typed with "_" does not stand for any character.
    void productCodeUnderscoreIsLiteral() {
        ContractFilter f;
        f.termekKodSzerint = true;
        f.termekKod = QStringLiteral("BER_");
        QCOMPARE(listed(f), QStringList());
    }

    void sortsOrderTheList() {
        ContractFilter f;
        // The sorts are addressed by index, here and in the other tests. Adding or moving one
        // changes what 3 and 5 mean.
        QCOMPARE(ContractListQuery::Sorts().size(), 7);
        // This order rises in expiry, from 31 December 2025 through 30 April and 31 December 2026
        // to 30 June 2027, and equally in value: 50, 400, 1000, 2500.
        QCOMPARE(listed(f, 5), (QStringList{QStringLiteral("4/2026"), QStringLiteral("3/2026"),
                                            QStringLiteral("1/2026"), QStringLiteral("2/2026")}));
        // Fits rising conclusion dates: January 2025, twice 2 March 2026, then 15 April. The two
        // contracts of the same day stand in number order.
        QCOMPARE(listed(f, 3), (QStringList{QStringLiteral("4/2026"), QStringLiteral("1/2026"),
                                            QStringLiteral("2/2026"), QStringLiteral("3/2026")}));
    }

    void criterionIsDescribed() {
        ContractFilter f;
        // Both existing types are ticked, and that is still described as a criterion, with the
        // names taken from the filter entries.
        f.tipusok = {{1, QStringLiteral("Bérlet"), true}, {2, QStringLiteral("Szerviz"), true}};
        const ContractListQuery::Statement s = ContractListQuery::Build(f, 0, *texts);
        QCOMPARE(s.description.size(), 1);
        QCOMPARE(s.description.first(), QStringLiteral("Szerződés típusok: Bérlet, Szerviz."));
    }

    // The footer is one aggregate over the listed contracts; the product pairs read the listed codes.
    void totalAndCodesFollowTheCriteria() {
        ContractFilter f;
        // Only a lower bound is set. Contract 4 from January 2025 falls out and three remain.
        f.keltTol = QDate(2026, 3, 1);
        const ContractListQuery::Statement s = ContractListQuery::Build(f, 0, *texts);
        const ContractListQuery::Totals totals = ContractListQuery::Total(db(), s);
        QCOMPARE(totals.count, 3);
        // 1000 + 2500 + 400. Contract 2 counts once although it has two items.
        QCOMPARE(totals.net, 3900.0);
        QStringList codes;
        // The subquery shares the statement's criteria, so it needs the same parameters. The order
        // is added here to make the comparison independent of how the database returns the rows.
        for (QSqlQuery q = db().execNamed(ContractListQuery::CodesSubquery(s) + QStringLiteral(" ORDER BY 1"),
                                          s.params);
             q.next();)
            codes << q.value(0).toString();
        QCOMPARE(codes, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    }

    // The paged list the window shows reads the statement page by page in its order.
    void pagedListReadsEveryRowInOrder() {
        const ContractListQuery::Statement s = ContractListQuery::Build({}, 5, *texts);
        SqlDataSet list(QStringLiteral("SzerzodesekLekQuery"), &db());
        list.sql = s.lines();
        // Four rows in pages of two, so the walk crosses a page boundary and ends exactly on a
        // full page. The sort order 4, 3, 1, 2 is not the order of the key sz.kod, so pages
        // fetched by the key alone would come out wrong.
        list.setPaged(2, QStringLiteral("sz.kod"));
        list.open();
        QStringList numbers;
        for (list.first(); !list.eof(); list.next())
            numbers << list.fieldByName(QStringLiteral("AZONOSITO")).asString();
        QCOMPARE(numbers, (QStringList{QStringLiteral("4/2026"), QStringLiteral("3/2026"),
                                       QStringLiteral("1/2026"), QStringLiteral("2/2026")}));
    }

    void deleteTakesItemsAndLinks() {
        fx->shop.insert(QStringLiteral("crm_szerzodes_hiperlinkek"),
                        {{"szerzodeskod", 2}, {"hiperlink", QStringLiteral("/srv/2.pdf")}});
        QCOMPARE(int(ContractListQuery::Delete(db(), 2).outcome),
                 int(ContractListQuery::DeleteOutcome::Deleted));
        // The counts come back as one line separated by spaces. The last one proves that the
        // deletion was limited to contract 2: of four items its two are gone and those of
        // contracts 1 and 3 remain.
        QCOMPARE(
            fx->shop.rows(QStringLiteral("SELECT (SELECT count(*) FROM crm_szerzodes WHERE kod = 2), (SELECT "
                                         "count(*) FROM crm_szerzodestetel WHERE szerzodeskod = 2), (SELECT "
                                         "count(*) FROM crm_szerzodes_hiperlinkek), (SELECT count(*) FROM "
                                         "crm_szerzodestetel)")),
            QStringList{QStringLiteral("0 0 0 2")});
        // A deletion records one event, which names the contract by its number instead of its
        // code.
        QCOMPARE(fx->events.size(), 1);
        QCOMPARE(fx->events.first().id, 22201);
        QCOMPARE(fx->events.first().document, QStringLiteral("2/2026"));
        // Deleting a contract that is already gone is reported as Missing with a message for the
        // user, and records no second event.
        const ContractListQuery::DeleteResult again = ContractListQuery::Delete(db(), 2);
        QCOMPARE(int(again.outcome), int(ContractListQuery::DeleteOutcome::Missing));
        QCOMPARE(
            again.message.text(),
            QStringLiteral("A szerkesztett adatok időközben megváltoztak, ezért nem lehetséges a rögzítés."));
        QCOMPARE(fx->events.size(), 1);
    }
};

CV_TEST_MAIN(TestContractList)
#include "test_contractlist.moc"
