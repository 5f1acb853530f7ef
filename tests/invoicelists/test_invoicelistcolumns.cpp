// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice list's columns and totals as the user reads them: the columns of each mode in their
// order and with their titles (the further columns by the switch, the guarantees by the company's
// setting), the cells of the payable, delay, margin, rate and the department, job and group names,
// and the totals of the whole list (payable, delay, margin, estimated interest, the discounts, the
// supplier's VAT, the one chosen currency's amounts), read by one aggregate on the server while the
// grid reads only its first page.
#include "InvoiceRows.h"
#include "common/DataGrid.h"
#include "common/ExchangeRates.h"
#include "common/GridFooter.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"
#include "invoicelists/filter/Tszamlaszuresform.h"
#include "invoicelists/list/InvoiceListQuery.h"
#include "invoicelists/list/TSzamlalekerdform.h"
#include "support/GridFooterChecks.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QTest>

using namespace cv;

namespace {

QString plain(QString text) {
    return text.replace(QChar(0x00A0), QLatin1Char(' '));
}

} // namespace

class TestInvoiceListColumns : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    int customer = 0, supplier = 0;

    DbConnection& db() { return fx->db(); }

    static QStringList shownTitles(TSzamlalekerdform& form) {
        QStringList titles;
        DataGrid* grid = form.wwDBGrid1;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                titles << grid->model()->headerData(c, Qt::Horizontal).toString();
        return titles;
    }
    // The current row's cell under the column of that title.
    static QString cell(TSzamlalekerdform& form, const QString& title) {
        DataGrid* grid = form.wwDBGrid1;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == title)
                return plain(grid->model()->index(form.List().recNo() - 1, c).data().toString());
        return QStringLiteral("<no column %1>").arg(title);
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx->currency(1, "Ft", 0, 0, 0, 0, 0);
        fx->currency(2, "EUR", 2, 2, 2, 2, 2);
        fx->currency(3, "USD", 2, 2, 2, 2, 2);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}});
        fx->insert("reszleg", {{"reszkod", 3}, {"resznev", "Bolt részleg"}});
        fx->insert("munkaszam", {{"munkod", 4}, {"munmegnev", "Tavaszi akció"}});
        fx->insert("kszcsop", {{"csoport", 1}, {"kod", 7}, {"megnevezes", "Belföld"}});
        Session().BaseCurrencyCode = 1;
        Session().BaseCurrencyName = "Ft";
        Session().HasRight = [](const QString&) { return true; };
        SetExchangeRatePrecision(4);
        customer = fx->customer("Oszlop Kft.");
        supplier = fx->customer("Beszállító Bt.");
        const QDate today = QDate::currentDate();
        // Unpaid and ten days late; paid four days late; paid before its due date; not due yet and
        // rounded to five on payment.
        test::InsertOutgoingInvoice(*fx, "C1", 1, customer, "Oszlop Kft.",
                                    {{"esedekesseg", today.addDays(-10)},
                                     {"arres", 100.0},
                                     {"reszlegszam", 3},
                                     {"munkaszam", 4},
                                     {"csopkod", 7}});
        test::InsertOutgoingInvoice(*fx, "C2", 2, customer, "Oszlop Kft.",
                                    {{"esedekesseg", "2026-03-01"},
                                     {"kifizetes", "2026-03-05"},
                                     {"brutto", 1000.0},
                                     {"kiegyenlitve", 1000.0},
                                     {"arres", 200.0}});
        test::InsertOutgoingInvoice(*fx, "C3", 3, customer, "Oszlop Kft.",
                                    {{"esedekesseg", "2026-03-20"},
                                     {"kifizetes", "2026-03-10"},
                                     {"kiegyenlitve", 1270.0},
                                     {"arres", 300.0}});
        test::InsertOutgoingInvoice(
            *fx, "C4", 4, customer, "Oszlop Kft.",
            {{"esedekesseg", today.addDays(5)}, {"brutto", 1272.0}, {"kerekit05", 1}, {"arres", -50.0}});
        // The items of C1 were sold 100 below their list price (127 with the VAT).
        const int product = fx->product("P1", "Termék");
        fx->ledger("S", product, 1, 1000,
                   {{"bizonylatszam", "C1"},
                    {"netto", 1000.0},
                    {"eredetiegysegar", 1100.0},
                    {"valutaeredetiegysegar", 1100.0},
                    {"valutaertek", 1000.0},
                    {"afakulcs", 27.0},
                    {"arfolyam", 1.0},
                    {"knetto", 0},
                    {"kbrutto", 0}},
                   {{"rejtett", 0}});
        // Two euro invoices at 400 and one in dollars.
        const QVariantMap euro{{"valutakod", 2},   {"valutanem", "EUR"}, {"arfolyam", 400.0},
                               {"kbrutto", 2},     {"knetto", 2},        {"netto", 5000.0},
                               {"brutto", 6350.0}, {"afaertek", 1350.0}};
        QVariantMap e1 = euro;
        e1.insert({{"valutanetto", 12.5}, {"valutaafaertek", 3.38}, {"valutabrutto", 15.88}});
        test::InsertOutgoingInvoice(*fx, "E1", 5, customer, "Euró Kft.", e1);
        QVariantMap e2 = euro;
        e2.insert({{"valutanetto", 10.0}, {"valutaafaertek", 2.7}, {"valutabrutto", 12.7}});
        test::InsertOutgoingInvoice(*fx, "E2", 6, customer, "Euró Kft.", e2);
        test::InsertOutgoingInvoice(*fx, "D1", 7, customer, "Dollár Kft.",
                                    {{"valutakod", 3}, {"valutanem", "USD"}, {"arfolyam", 300.0}});
        // Incoming invoices in euros whose VAT is taken at the VAT rate: 3,375 and 2,7 euros at 399,7.
        test::InsertIncomingInvoice(
            *fx, 1, supplier,
            {{"valutanem", "EUR"}, {"valutakod", 2}, {"valutaafaertek", 3.375}, {"afaarfolyam", 399.7}});
        test::InsertIncomingInvoice(
            *fx, 2, supplier,
            {{"valutanem", "EUR"}, {"valutakod", 2}, {"valutaafaertek", 2.7}, {"afaarfolyam", 399.7}});
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }
    void init() {
        WriteRegistryString("Beállítások\\", "Számlalista további oszlopok", "0");
        fx->setting("Garancialis visszatartas", "0");
        fx->setting("Napi kamatlab", "0");
    }

    // Each mode's columns in their order and with their titles; the further columns and the
    // guarantees only when asked for.
    void gridShowsTheColumnsOfTheMode_data() {
        QTest::addColumn<bool>("incoming");
        QTest::addColumn<bool>("further");
        QTest::addColumn<bool>("guarantees");
        QTest::addColumn<QStringList>("titles");
        const QStringList currency{"Árfolyam", "Valutás nettó érték", "Valutás áfaérték",
                                   "Valutás bruttó érték", "Fennmaradó valuta"};
        const QStringList guarantee{"Jóteljesítési garancia", "Garanciális visszatartás",
                                    "Garanciális időszak vége"};
        const QStringList outgoingHead{"Számlaszám",      "Vevő neve",        "Számla kelte", "Nettó",
                                       "Áfaérték",        "Bruttó",           "Fizetendő",    "Fennmaradó",
                                       "Árrés",           "Esedékesség",      "Teljesítés",   "Kifizetés",
                                       "Késedelem (nap)", "Becsült kamat",    "Fizetési mód", "Megjegyzés",
                                       "Csoport",         "Fennmaradó előleg"};
        const QStringList jobs{"Részlegszám", "Munkaszám"};
        QTest::newRow("outgoing") << false << false << false << outgoingHead + currency + jobs;
        QStringList further = outgoingHead;
        further.insert(1, "Ügyfélkód");
        QTest::newRow("outgoing with the further columns and the guarantees")
            << false << true << true
            << further + currency +
                   QStringList{"1. csoport", "2. csoport", "3. csoport", "Ügyintéző", "Város"} + guarantee +
                   QStringList{"Nettó kedvezmény", "Bruttó kedvezmény"} + jobs;
        QTest::newRow("incoming") << true << false << false
                                  << QStringList{"Iktatószám", "Számlaszám",  "Szállító neve", "Számla kelte",
                                                 "Nettó",      "Áfaérték",    "Szállítói áfa", "Bruttó",
                                                 "Fizetendő",  "Fennmaradó",  "Esedékesség",   "Teljesítés",
                                                 "Kifizetés",  "Kézhezvétel", "Fizetési mód",  "Megjegyzés",
                                                 "Csoport"} +
                                         currency + QStringList{"Egyéb költség"} + jobs;
        QTest::newRow("incoming with the guarantees")
            << true << false << true
            << QStringList{"Iktatószám",  "Számlaszám",    "Szállító neve", "Számla kelte", "Nettó",
                           "Áfaérték",    "Szállítói áfa", "Bruttó",        "Fizetendő",    "Fennmaradó",
                           "Esedékesség", "Teljesítés",    "Kifizetés",     "Kézhezvétel",  "Fizetési mód",
                           "Megjegyzés",  "Csoport"} +
                   currency + QStringList{"Egyéb költség"} + guarantee + jobs;
    }
    void gridShowsTheColumnsOfTheMode() {
        QFETCH(bool, incoming);
        QFETCH(bool, further);
        QFETCH(bool, guarantees);
        QFETCH(QStringList, titles);
        WriteRegistryString("Beállítások\\", "Számlalista további oszlopok", further ? "1" : "0");
        fx->setting("Garancialis visszatartas", guarantees ? "1" : "0");
        TSzamlalekerdform form(fx->dm());
        form.SetIncomingMode(incoming);
        form.InitList();
        form.show();
        QCOMPARE(shownTitles(form), titles);
        form.close();
    }

    // The cells of the new columns: the payable rounded to five, the days late, the margin, the rate
    // in its decimals and the names of the department, the job and the invoice group.
    void cellsShowWhatTheInvoiceHolds() {
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.show();
        QVERIFY(form.LocateInvoice("C1"));
        QCOMPARE(cell(form, "Késedelem (nap)"), QString("10 nap"));
        QCOMPARE(cell(form, "Árrés"), QString("100 Ft"));
        QCOMPARE(cell(form, "Részlegszám"), QString("Bolt részleg"));
        QCOMPARE(cell(form, "Munkaszám"), QString("Tavaszi akció"));
        QCOMPARE(cell(form, "Csoport"), QString("Belföld"));
        QCOMPARE(cell(form, "Fizetési mód"), QString("Átutalás"));
        QVERIFY(form.LocateInvoice("C4"));
        QCOMPARE(cell(form, "Fizetendő"), QString("1 270 Ft"));
        QCOMPARE(cell(form, "Késedelem (nap)"), QString("0 nap"));
        QVERIFY(form.LocateInvoice("E1"));
        QCOMPARE(cell(form, "Árfolyam"), QString("400,0000 Ft"));
        QCOMPARE(cell(form, "Valutás nettó érték"), QString("12,50 EUR"));
        form.close();
    }

    // A euro invoice's forint columns are written alike: its net, VAT and gross in forints, as a forint
    // invoice's are.
    void aEuroInvoicesForintColumnsShareOneNotation() {
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.show();
        for (const char* invoice : {"E1", "C1"}) {
            QVERIFY(form.LocateInvoice(QLatin1String(invoice)));
            const QStringList figures{cell(form, "Nettó"), cell(form, "Áfaérték"), cell(form, "Bruttó")};
            if (QLatin1String(invoice) == QLatin1String("E1"))
                QCOMPARE(figures, QStringList({"5 000 Ft", "1 350 Ft", "6 350 Ft"}));
            for (const QString& figure : figures)
                QVERIFY2(figure.endsWith(QStringLiteral(" Ft")) && !figure.contains(QLatin1Char(',')),
                         qPrintable(invoice + QStringLiteral(": ") + figures.join(QStringLiteral(" / "))));
        }
        form.close();
    }

    // The base currency's totals of the customer's invoices: the payable, the days late of the late
    // ones alone, the margin, the interest of the late ones at the daily rate, and with the further
    // columns the discounts.
    void footerTotalsTheWholeList() {
        WriteRegistryString("Beállítások\\", "Számlalista további oszlopok", "1");
        fx->setting("Napi kamatlab", "0,1");
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.Szures->Szuro.Vevo = "Oszlop";
        form.show();
        QTRY_COMPARE(plain(form.FizetendoOsszesen->text()), QString("4 810 Ft"));
        // Ten days of C1 and four of C2; the early payment and the invoice not due yet add nothing.
        QCOMPARE(form.KesedelemOsszesen->text(), QString("14 nap"));
        QCOMPARE(plain(form.ArresOsszesen->text()), QString("550 Ft"));
        // 10 days x 0,1 % x 1 270 = 12,7, and 4 days x 0,1 % x 1 000 = 4.
        QCOMPARE(plain(form.KamatOsszesen->text()), QString("17 Ft"));
        QCOMPARE(plain(form.NettoKedvezmenyOsszesen->text()), QString("100 Ft"));
        QCOMPARE(plain(form.BruttoKedvezmenyOsszesen->text()), QString("127 Ft"));
        // The list's cells give the same interest.
        QVERIFY(form.LocateInvoice("C1"));
        QCOMPARE(cell(form, "Becsült kamat"), QString("13 Ft"));
        // No supplier VAT in the outgoing list, no currency totals for forints.
        QVERIFY(form.SzallitoiAfaOsszesen->isHidden());
        QVERIFY(form.ValutaOsszesen->isHidden());
        form.close();
    }

    // Each total stands in the grid's footer under the column it adds up, also once the grid is
    // scrolled to that column.
    void eachTotalStandsUnderItsColumn_data() {
        QTest::addColumn<bool>("incoming");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("title");
        QTest::newRow("net") << false << "NettoOsszesen"
                             << "Nettó";
        QTest::newRow("payable") << false << "FizetendoOsszesen"
                                 << "Fizetendő";
        QTest::newRow("margin") << false << "ArresOsszesen"
                                << "Árrés";
        QTest::newRow("delay") << false << "KesedelemOsszesen"
                               << "Késedelem (nap)";
        QTest::newRow("interest") << false << "KamatOsszesen"
                                  << "Becsült kamat";
        QTest::newRow("net discount") << false << "NettoKedvezmenyOsszesen"
                                      << "Nettó kedvezmény";
        QTest::newRow("gross discount") << false << "BruttoKedvezmenyOsszesen"
                                        << "Bruttó kedvezmény";
        QTest::newRow("supplier VAT") << true << "SzallitoiAfaOsszesen"
                                      << "Szállítói áfa";
        QTest::newRow("remaining of an incoming invoice") << true << "FennmaradoOsszesen"
                                                          << "Fennmaradó";
    }
    void eachTotalStandsUnderItsColumn() {
        QFETCH(bool, incoming);
        QFETCH(QString, total);
        QFETCH(QString, title);
        WriteRegistryString("Beállítások\\", "Számlalista további oszlopok", "1");
        TSzamlalekerdform form(fx->dm());
        form.SetIncomingMode(incoming);
        form.InitList();
        form.resize(900, 500);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* label = form.findChild<QLabel*>(total);
        QVERIFY(label);
        QTRY_VERIFY(!label->text().isEmpty());
        QTRY_COMPARE(test::FooterCellPlacement(form.wwDBGrid1, label, title), QString());
        form.close();
    }

    // The footer takes the user's footer colours each time the list shows.
    void footerTakesTheUsersColours() {
        WriteRegistryString("Beállítások\\", "GridFooterColor", "255");
        WriteRegistryString("Beállítások\\", "GridFooterFontColor", "65280");
        struct Undo {
            ~Undo() {
                WriteRegistryString("Beállítások\\", "GridFooterColor", "16750336");
                WriteRegistryString("Beállítások\\", "GridFooterFontColor", "16775664");
            }
        } undo;
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.show();
        QTRY_VERIFY(!form.NettoOsszesen->text().isEmpty());
        QCOMPARE(form.Footer->palette().color(QPalette::Window), QColor(Qt::red));
        QCOMPARE(form.NettoOsszesen->palette().color(QPalette::Window), QColor(Qt::green));
        form.close();
    }

    // The title of the column the list is sorted by carries the sort mark, and only that one.
    void sortedColumnTitleIsMarked_data() {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("title");
        QTest::newRow("number") << "Számlaszám"
                                << "Számlaszám";
        QTest::newRow("net, descending") << "Nettó"
                                         << "Nettó";
        QTest::newRow("issue date") << "Kelte"
                                    << "Számla kelte";
        QTest::newRow("group") << "Csoport"
                               << "Csoport";
    }
    void sortedColumnTitleIsMarked() {
        QFETCH(QString, order);
        QFETCH(QString, title);
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.show();
        form.SetOrderBy(order);
        QStringList marked;
        DataGrid* grid = form.wwDBGrid1;
        QHeaderView* header = grid->horizontalHeader();
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->model()->headerData(c, Qt::Horizontal, Qt::DecorationRole).isNull()) {
                marked << grid->model()->headerData(c, Qt::Horizontal).toString();
                // The title shows whole beside its mark.
                QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c), qPrintable(marked.last()));
            }
        QCOMPARE(marked, QStringList{title});
        form.close();
    }

    // The incoming list adds the supplier's VAT of each invoice rounded to the VAT decimals, and
    // shows no margin, delay or interest.
    void incomingFooterAddsTheSupplierVat() {
        TSzamlalekerdform form(fx->dm());
        form.SetIncomingMode(true);
        form.InitList();
        form.show();
        // 3,375 x 399,7 = 1 348,9875 and 2,7 x 399,7 = 1 079,19, each to whole forints.
        QTRY_COMPARE(plain(form.SzallitoiAfaOsszesen->text()), QString("2 428 Ft"));
        QVERIFY(!form.SzallitoiAfaOsszesen->isHidden());
        QVERIFY(form.ArresOsszesen->isHidden());
        QVERIFY(form.KesedelemOsszesen->isHidden());
        QVERIFY(form.KamatOsszesen->isHidden());
        form.close();
    }

    // The currency totals show for one chosen currency in its decimals and name, and for two
    // currencies not at all.
    void currencyFootersFollowTheChosenCurrency_data() {
        QTest::addColumn<QStringList>("currencies");
        QTest::addColumn<QStringList>("footers");
        QTest::newRow("euros") << QStringList{"EUR"}
                               << QStringList{"22,50 EUR", "6,08 EUR", "28,58 EUR", "28,58 EUR"};
        QTest::newRow("euros and dollars") << QStringList{"EUR", "USD"} << QStringList{"", "", "", ""};
    }
    void currencyFootersFollowTheChosenCurrency() {
        QFETCH(QStringList, currencies);
        QFETCH(QStringList, footers);
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        for (TSzuresCsoport& c : form.Szures->Szuro.Valutanemek)
            c.Kijelolt = currencies.contains(c.Megnevezes);
        form.Szures->Szuro.CountCurrencies();
        form.SetFiltered(true);
        form.show();
        QTRY_VERIFY(!form.NettoOsszesen->text().isEmpty());
        QTRY_COMPARE(
            (QStringList{plain(form.ValutaNettoOsszesen->text()), plain(form.ValutaAfaOsszesen->text()),
                         plain(form.ValutaOsszesen->text()), plain(form.ValutaFennmaradoOsszesen->text())}),
            footers);
        QCOMPARE(form.ValutaNettoOsszesen->isHidden(), currencies.size() != 1);
        form.close();
    }

    // A list of many pages is totalled by the server: the grid reads its first page alone.
    void totalsOfManyPagesReadOnePage() {
        struct Undo {
            DbConnection& c;
            ~Undo() { c.exec("DELETE FROM kimeno WHERE szamlaszam LIKE 'M%'"); }
        } undo{db()};
        for (int i = 1; i <= 250; ++i)
            test::InsertOutgoingInvoice(*fx, QStringLiteral("M%1").arg(i), 1000 + i, customer, "Sok Kft.",
                                        {{"arres", 2.0}});
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.Szures->Szuro.Vevo = "Sok";
        form.List().resetFetchStats();
        form.show();
        QTRY_COMPARE(plain(form.ArresOsszesen->text()), QString("500 Ft"));
        QCOMPARE(plain(form.FizetendoOsszesen->text()), QString("317 500 Ft"));
        QVERIFY2(form.List().rowsFetched() <= 101, qPrintable(QString::number(form.List().rowsFetched())));
        form.close();
    }
};

CV_TEST_MAIN(TestInvoiceListColumns)
#include "test_invoicelistcolumns.moc"
