// SPDX-License-Identifier: LicenseRef-Corvantis
// The contract-item list: the support fee by article number and the months between the contract's
// dates; the items the criteria list (the item's own status, a typed product code, valid contracts
// only) with the caption and total the user reads; the list printed to PDF; the sort menus and a key
// typed on the grid.
#include "CrmFixture.h"
#include "CrmListKeys.h"
#include "ListPrintPdf.h"
#include "common/DataGrid.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "crm/reports/ContractItemList.h"
#include "crm/reports/TfrmCRMSzerzTetelesLekerd.h"
#include "crm/reports/TfrmCRMSzerzTetelesSzures.h"
#include "support/ScriptedDialogs.h"
#include "support/ShippedLayouts.h"
#include "support/TestMain.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace cv;

// Drives the filter and list windows against tables refilled before each test: init() writes two
// contracts of one customer, a valid one with two items and an invalidated one with a single item.
// A window test makes the filter, then the list on top of it, calls InitList, puts its criteria
// into filter.SzuroAdatok and reads the rows back through listedNames. SetSortField already leaves
// a loaded result; criteria changed after it take effect with RunQuery. The fee test reads no rows
// and calls ContractItemList directly with its own numbers.
class TestContractItems : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CrmFixture> fx;
    // Neither member is read or written by the tests; the products are known by the fixed codes 10
    // and 11 that init() passes.
    int ber = 0, konyv = 0;

    // One product is three rows that share kod. The code (KONYV-01) is what a user types into the
    // filter, while the article number (KONYV) picks the fee rule. The percent goes into suly and
    // the net price into netto1, the two product values the fee is worked out from. The product's
    // own name, "Termék KONYV-01", differs from the item names on purpose of comparison: the list
    // is expected to show the item's name.
    void product(int kod, const QString& code, const QString& article, double price, double percent) {
        fx->shop.insert(QStringLiteral("aru1"), {{"kod", kod}, {"arukod", code}});
        fx->shop.insert(QStringLiteral("aru2"), {{"kod", kod},
                                                 {"afakod", QStringLiteral("27")},
                                                 {"netto1", price},
                                                 {"brutto1", price * 1.27},
                                                 {"suly", percent},
                                                 {"szolgaltatas", 1}});
        fx->shop.insert(
            QStringLiteral("aru3"),
            {{"kod", kod}, {"megnevezes", QStringLiteral("Termék ") + code}, {"cikkszam", article}});
    }
    // The conclusion date is stored with a time, 15:00 on the given day, while the expiry is a
    // plain date. Companies and machines are kept on the contract, so all its items share them in
    // the fee. The contract's value stays 0.
    void contract(int kod, int customer, const QDate& kelt, const QDate& lejarat, int companies, int machines,
                  bool invalidated, int contractStatus) {
        QVariantMap row{{"kod", kod},
                        {"evszam", 2026},
                        {"ugyfelkod", customer},
                        {"tipus", 1},
                        {"azonosito", QStringLiteral("SZ-%1").arg(kod)},
                        {"ertek", 0},
                        {"kelt", kelt.startOfDay().addSecs(3600 * 15)},
                        {"lejarat", lejarat},
                        {"ceggep", companies},
                        {"gepszam", machines},
                        {"statuszkod", contractStatus}};
        // Only an invalidated contract gets a date in this column; for a valid one the column is
        // left out of the insert. This date is what the validity criterion tells the two contracts
        // apart by.
        if (invalidated)
            row.insert(QStringLiteral("ervenytelenites"), kelt);
        fx->shop.insert(QStringLiteral("crm_szerzodes"), row);
    }
    // The item's own prices are all 0, so a fee of 2880 in the list can only come from the
    // product's price and percent together with the contract's dates and counts.
    void item(int contract, int product, const QString& name, int status) {
        fx->shop.insert(QStringLiteral("crm_szerzodestetel"), {{"szerzodeskod", contract},
                                                               {"arukod", product},
                                                               {"arumegnevezes", name},
                                                               {"mennyiseg", 1},
                                                               {"mee", QStringLiteral("db")},
                                                               {"egysegar", 0},
                                                               {"netto", 0},
                                                               {"afakod", 27},
                                                               {"kegysegar", 2},
                                                               {"knetto", 0},
                                                               {"kmennyiseg", 0},
                                                               {"statuszkod", status}});
    }
    // Returns the item names in the order of the open result. Record numbers start at 1, and an
    // empty result gives an empty list. The walk moves the data set's cursor and leaves it on the
    // last row, so a test that checks the current row must read it before calling this, or rely on
    // there being one row.
    QStringList listedNames(TfrmCRMSzerzTetelesLekerd& list) {
        QStringList names;
        SqlDataSet& q = *list.qrySzerzTetelesLista;
        for (int row = 1; row <= q.recordCount(); ++row) {
            q.setRecNo(row);
            names << q.fieldValue(QStringLiteral("megnevezes")).toString();
        }
        return names;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::CrmFixture>(QStringLiteral("cv_crm_szerztetel_2026"));
        // Every right is granted, so no test here depends on a user's rights.
        Session().HasRight = [](const QString&) { return true; };
    }
    void cleanupTestCase() {
        // The session outlives this test object, so the function put into it is taken out again.
        Session().HasRight = nullptr;
        fx.reset();
    }
    void init() {
        // Each test starts from the same rows. The products and contracts have fixed codes, so
        // rows left by an earlier test would collide with them or show up in the lists.
        fx->clearCrm();
        fx->shop.clear({QStringLiteral("crm_szerzodes"), QStringLiteral("crm_szerzodestetel"),
                        QStringLiteral("crm_szerzodes_tetel_statusz"), QStringLiteral("crm_ugyfel"),
                        QStringLiteral("aru1"), QStringLiteral("aru2"), QStringLiteral("aru3")});
        fx->shop.insert(QStringLiteral("crm_szerzodes_tetel_statusz"), {{"kod", 1}, {"megnevezes", "Aktív"}});
        fx->shop.insert(QStringLiteral("crm_szerzodes_tetel_statusz"),
                        {{"kod", 2}, {"megnevezes", "Felmondott"}});
        // With contract 1's 12 months at 10 %, its two machines and three companies, this
        // product's fee is 1000 * 1.5 * 1.2 = 1800 and the next one's is 2000 * 1.2 * 1.2 = 2880.
        product(10, QStringLiteral("BER-01"), QStringLiteral("BER"), 1000, 10);
        product(11, QStringLiteral("KONYV-01"), QStringLiteral("KONYV"), 2000, 10);
        const int customer = fx->customer(QStringLiteral("O'Brien Kft."));
        fx->shop.insert(QStringLiteral("crm_ugyfel"), {{"kod", customer},
                                                       {"telefon_orszag", "36"},
                                                       {"telefon_korzet", "1"},
                                                       {"telefon_szam", "2345678"},
                                                       {"telefon_mellek", "12"}});
        // Valid, 12 months: its items are listed; the item statuses differ from the contract's.
        contract(1, customer, QDate(2026, 1, 15), QDate(2027, 1, 14), 3, 2, false, 2);
        item(1, 10, QStringLiteral("Bérleti díj"), 1);
        item(1, 11, QStringLiteral("Könyvelés"), 2);
        // Invalidated: left out of the valid list.
        contract(2, customer, QDate(2026, 1, 15), QDate(2027, 1, 14), 1, 1, true, 1);
        item(2, 10, QStringLiteral("Régi bérlet"), 1);
    }

    // In the rows other than 9900 the expected fee is price * a factor for machines or companies *
    // percent / 100 * months. The months follow from year and month alone, not the day: 15 January
    // 2005 to 14 January 2006 counts as 12, although the last month is a day short. At 10 % that
    // gives a multiplier of 1.2.
    void theSupportFee_data() {
        QTest::addColumn<QString>("article");
        QTest::addColumn<double>("price");
        QTest::addColumn<int>("companies");
        QTest::addColumn<int>("machines");
        QTest::addColumn<double>("percent");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<double>("fee");
        // Every machine beyond the first adds half the price.
        QTest::newRow("rental, three machines")
            << "XBERX" << 1000.0 << 1 << 3 << 10.0 << QDate(2005, 1, 15) << QDate(2006, 1, 14) << 2400.0;
        // No machine is one fewer than the first, so the price is halved instead of staying whole:
        // 1000 * 0.5 * 10 % * 11 months = 550.
        QTest::newRow("rental, no machine")
            << "BER" << 1000.0 << 1 << 0 << 10.0 << QDate(2005, 1, 15) << QDate(2005, 12, 31) << 550.0;
        // Each company beyond the first adds a tenth here: 1000 * (1 + 2 * 0.1) * 1.2 = 1440.
        QTest::newRow("bookkeeping, three companies")
            << "KONYV" << 1000.0 << 3 << 1 << 10.0 << QDate(2005, 1, 15) << QDate(2006, 1, 14) << 1440.0;
        // Neither the percent nor the months enter: 4 * 1000 = 4000, where the usual multiplier
        // would have made it 4800.
        QTest::newRow("9900: companies times the price")
            << "A9900" << 1000.0 << 4 << 1 << 10.0 << QDate(2005, 1, 15) << QDate(2006, 1, 14) << 4000.0;
        // For other articles each further company adds 70 %: 1000 * 1.7 * 1.2 = 2040.
        QTest::newRow("other, two companies")
            << "PROG" << 1000.0 << 2 << 1 << 10.0 << QDate(2005, 1, 15) << QDate(2006, 1, 14) << 2040.0;
        // Zero companies cost the same as one. Unlike the rental's machines, the count does not
        // pull the price below its full amount; counting it as minus one company would give 360.
        QTest::newRow("other, no company")
            << "PROG" << 1000.0 << 0 << 1 << 10.0 << QDate(2005, 1, 15) << QDate(2006, 1, 14) << 1200.0;
        // Fourteen months, the years counted.
        QTest::newRow("across a year and two months")
            << "PROG" << 1000.0 << 1 << 1 << 10.0 << QDate(2005, 3, 1) << QDate(2006, 5, 1) << 1400.0;
        // The month count would be negative here, and the fee is expected to stop at 0 instead of
        // turning negative.
        QTest::newRow("an end before the start")
            << "PROG" << 1000.0 << 1 << 1 << 10.0 << QDate(2006, 5, 1) << QDate(2005, 3, 1) << 0.0;
        // BER is found inside XBERX, but KONYV after another letter falls under the rule for other
        // articles: 1000 * (1 + 2 * 0.7) * 1.2 = 2880, not 1440.
        QTest::newRow("bookkeeping is not a contained word")
            << "XKONYV" << 1000.0 << 3 << 1 << 10.0 << QDate(2005, 1, 15) << QDate(2006, 1, 14) << 2880.0;
    }
    void theSupportFee() {
        QFETCH(QString, article);
        QFETCH(double, price);
        QFETCH(int, companies);
        QFETCH(int, machines);
        QFETCH(double, percent);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(double, fee);
        const int months = ContractItemList::MonthsBetween(from, to);
        // QCOMPARE compares doubles with a relative tolerance, so rounding in the percentages does
        // not fail a row. Against an expected 0.0 that tolerance vanishes and the result has to be
        // exactly zero.
        QCOMPARE(ContractItemList::SupportFee(article, price, companies, machines, percent, months), fee);
    }

    // The item's own status decides, the invalidated contract stays out; the caption, the fees and
    // their total are as the user reads them.
    void theListOfValidItemsOfAStatus() {
        TfrmCRMSzerzTetelesSzures filter;
        // The list keeps working with the filter it is given, so the filter is declared first and
        // destroyed last.
        TfrmCRMSzerzTetelesLekerd list(&filter);
        list.InitList();
        list.SetFiltered(true);
        list.SetSortField(QStringLiteral("nev"));
        QCOMPARE(listedNames(list),
                 (QStringList{QStringLiteral("Bérleti díj"), QStringLiteral("Könyvelés")}));
        // Ticks are set on the filter's own entries, hence the reference. Contract 1 itself has
        // status 2, so a query that looked at the contract's status would still list both of its
        // items.
        for (TSzuresCsoport& s : filter.SzuroAdatok.statuszok)
            s.Kijelolt = s.Kod == 2;
        list.RunQuery();
        QCOMPARE(listedNames(list), QStringList{QStringLiteral("Könyvelés")});
        QCOMPARE(list.windowTitle(),
                 QStringLiteral("Szerződések tételes lekérdezése - 1 tétel listázva (Szűrt lista)"));
        // 12 months at 10 %: (2000 + 2000 * 0.1 * 2) * 1.2.
        QCOMPARE(list.qrySzerzTetelesLista->fieldValue(QStringLiteral("supportdij")).toDouble(), 2880.0);
        // Spaces, separators and the currency are stripped before the comparison. Only the
        // beginning is checked because digits of a decimal part may follow 2880.
        QString total = list.SupportdijOsszesen->text();
        total.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        QVERIFY2(total.startsWith(QStringLiteral("2880")), qPrintable(list.SupportdijOsszesen->text()));
        QCOMPARE(list.qrySzerzTetelesLista->fieldValue(QStringLiteral("telefonuj")).toString(),
                 QStringLiteral("+36-1/2345678/12"));
        QVERIFY(list.FilterLines.contains(QStringLiteral("Státusz: Felmondott")));
    }

    // The sort menus offer the shown columns but the support fee; choosing the unit price sorts the
    // dearest first.
    void theSortMenuSortsByAColumn() {
        TfrmCRMSzerzTetelesSzures filter;
        TfrmCRMSzerzTetelesLekerd list(&filter);
        list.InitList();
        // Of the two contracts, 1 keeps the valid one, 0 the invalidated one and 2 both, as the
        // typed-code test shows.
        filter.SzuroAdatok.ervenyesseg = 1;
        list.SetSortField(QStringLiteral("nev"));
        QStringList offered;
        QAction* price = nullptr;
        // Sorts that are not offered stay in the menu as hidden actions, so only visible ones are
        // collected. The combo box has to hold just as many entries.
        for (QAction* a : list.mitSorrend->actions()) {
            if (a->isVisible())
                offered << a->text();
            if (a->text() == QStringLiteral("Egységár"))
                price = a;
        }
        QVERIFY(offered.contains(QStringLiteral("Ügyfél neve")));
        QVERIFY(!offered.contains(QStringLiteral("Supportdíj")));
        QCOMPARE(offered.size(), list.cbxRendezettseg->count());
        QVERIFY(price);
        price->trigger();
        // 2000 comes before 1000, the reverse of the order that sorting by "nev" gives for the
        // same two items.
        QCOMPARE(listedNames(list),
                 (QStringList{QStringLiteral("Könyvelés"), QStringLiteral("Bérleti díj")}));
        QCOMPARE(list.cbxRendezettseg->currentText(), QStringLiteral("Egységár"));
        QVERIFY(price->isChecked());
    }

    // A letter typed on the product name sorts the list by it and opens the quick search with the
    // letter, which finds the item.
    void aKeyTypedOnTheGridSearchesItsColumn() {
        TfrmCRMSzerzTetelesSzures filter;
        TfrmCRMSzerzTetelesLekerd list(&filter);
        list.InitList();
        filter.SzuroAdatok.ervenyesseg = 1;
        // Sorted by price, Könyvelés stands first and Bérleti díj last. The cursor is then put on
        // the last row, so ending on Könyvelés shows that the search moved it.
        list.SetSortField(QStringLiteral("netto1"));
        list.dbgMain->setSelectedField(QStringLiteral("megnevezes"));
        list.qrySzerzTetelesLista->last();
        QCOMPARE(test::TypeOnGrid(list.dbgMain, 'K'), QStringLiteral("K"));
        QCOMPARE(list.cbxRendezettseg->currentText(), QStringLiteral("Terméknév"));
        // Read before listedNames, which moves the cursor.
        QCOMPARE(list.qrySzerzTetelesLista->fieldValue(QStringLiteral("megnevezes")).toString(),
                 QStringLiteral("Könyvelés"));
        QCOMPARE(listedNames(list),
                 (QStringList{QStringLiteral("Bérleti díj"), QStringLiteral("Könyvelés")}));
    }

    // A product code typed by hand is looked up; a customer name with an apostrophe matches as typed.
    void aTypedCodeAndAName() {
        TfrmCRMSzerzTetelesSzures filter;
        TfrmCRMSzerzTetelesLekerd list(&filter);
        list.InitList();
        filter.SzuroAdatok.termekKodSzerint = true;
        // The stored code is KONYV-01 and the stored name O'Brien Kft., so both criteria also have
        // to match regardless of case, and the name without its ending.
        filter.SzuroAdatok.termekKod = QStringLiteral("konyv-01");
        filter.SzuroAdatok.ugyfelNev = QStringLiteral("o'brien");
        filter.SzuroAdatok.ervenyesseg = 2;
        list.SetSortField(QStringLiteral("nev"));
        QCOMPARE(listedNames(list), QStringList{QStringLiteral("Könyvelés")});
        // Both contracts hold product 10, so with validity 2 the item of the invalidated contract
        // appears beside the valid one.
        filter.SzuroAdatok.termekKod = QStringLiteral("BER-01");
        list.RunQuery();
        QCOMPARE(listedNames(list),
                 (QStringList{QStringLiteral("Bérleti díj"), QStringLiteral("Régi bérlet")}));
        filter.SzuroAdatok.ervenyesseg = 0;
        list.RunQuery();
        QCOMPARE(listedNames(list), QStringList{QStringLiteral("Régi bérlet")});
    }

    // The list prints through the list printer with its shipped layout; the PDF holds the items, the
    // fees and their total.
    void theListPrintsToPdf() {
        TfrmCRMSzerzTetelesSzures filter;
        TfrmCRMSzerzTetelesLekerd list(&filter);
        list.InitList();
        list.SetFiltered(true);
        list.SetSortField(QStringLiteral("nev"));
        // No criterion was touched, yet the heading names valid contracts: that is the filter's
        // starting state. The callback does the printing, and the text of the PDF comes back.
        // Spaces and commas are removed before looking for the total, so its digit grouping does
        // not matter.
        const QString text =
            test::PrintedListText(QStringLiteral("szerzodesteteleslekerd.ini"), [&] { list.PrintList(); });
        QVERIFY2(text.contains(
                     QStringLiteral("Szerződések tételei (Szűrt lista) Szűrő feltételek: Aktív szerződések")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("O'Brien Kft.")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Könyvelés")), qPrintable(text));
        // 1800 + 2880.
        QVERIFY2(
            QString(text).remove(QLatin1Char(' ')).remove(QLatin1Char(',')).contains(QStringLiteral("4680")),
            qPrintable(text));
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// below it.
CV_TEST_MAIN(TestContractItems)
#include "test_contractitems.moc"
