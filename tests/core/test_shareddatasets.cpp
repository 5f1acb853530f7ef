// SPDX-License-Identifier: LicenseRef-Corvantis
// The shared datasets of the data module on a company schema in its current form: every one opens
// with its design-time SQL, the product browses follow the negative-stock rule, prices and captions
// are shown as the module says, the code lists handle failed posts, the customer datasets follow their
// master, and the handlers of currencies, cash-register lists and delivery profiles work.
#include "SchemaFixture.h"
#include "common/DataSource.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/TGyorsSzuresForm.h"
#include "common/TTallozForm.h"
#include "core/datamodule/KerekitRounding.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QLineEdit>
#include <QRegularExpression>

using namespace cv;
using cv::test::SchemaFixture;
using cv::test::ScriptedDialogs;

namespace {

// Collects one field of all rows as text, in the order the dataset holds them, so that a browse
// can be compared with a list of codes. It reads by row number and leaves the current row alone;
// customerDataSetsFollowTheirMaster relies on that when it reads the master's first row straight
// afterwards. An empty dataset gives an empty list.
QStringList ids(DataSet& ds, const QString& field = QStringLiteral("kod")) {
    QStringList out;
    const Field& f = ds.fieldByName(field);
    for (int row = 0; row < ds.recordCount(); ++row)
        out << ds.valueAt(row, f).toString();
    return out;
}

} // namespace

// The tests share the one schema and data module that initTestCase builds, and Qt Test runs the
// slots in the order they are declared. Rows, settings and query texts changed by one test are
// seen by the tests after it, so a test that depends on a setting writes it itself. A further row
// in aru1, aru2 or aru3 would change the lists of codes that several tests expect.
class TestSharedDataSets : public QObject {
    Q_OBJECT

    std::unique_ptr<SchemaFixture> fx;
    TCegesDM& dm() { return fx->company->dm(); }
    DbConnection& db() { return fx->db(); }

private slots:
    void initTestCase() {
        // Later tests come back to these numbers: product 1 has stock both in aru2 and in
        // warehouse 1, product 2 has 0 in both places, and service 3 has quantity 0 too. Currency
        // 2 brings its 3 price decimals in kegysegar, and product 1 has a price in it.
        fx = std::make_unique<SchemaFixture>(QStringLiteral("cv_szamla_kozos_2026"));
        // Products: one on stock in warehouse 1, one without stock, one service.
        db().exec(QStringLiteral(
            "INSERT INTO aru1 (kod, arukod) VALUES (1, 'T1'), (2, 'T2'), (3, 'SZ1');"
            "INSERT INTO aru3 (kod, megnevezes) VALUES (1, 'Alma'), (2, 'Barack'), (3, 'Szerelés');"
            "INSERT INTO aru2 (kod, afakod, mee, szolgaltatas, mennyiseg, netto1, brutto1, valutakod1, "
            "vnetto1,"
            "  valutakod2, vnetto2) VALUES (1, '27', 'db', 0, 5, 100, 127, 2, 12.34567, 0, 7.5),"
            "  (2, '27', 'db', 0, 0, 200, 254, 0, 0, 0, 0), (3, '27', 'óra', 1, 0, 5000, 6350, 0, 0, 0, 0);"
            "INSERT INTO rakkesz (rakkod, arukod, mennyiseg) VALUES (1, 1, 5), (1, 2, 0);"
            "INSERT INTO valuta (valutakod, valutanem, arfolyam, leiras, kegysegar, kafa, knetto, afanelkul, "
            "nyelv,"
            "  kbrutto, kvbrutto) VALUES (2, 'EUR', 400, 'Euró', 3, 2, 2, 0, 2, 2, 2),"
            "  (20001, 'XXX', 1, 'Távoli', 1, 0, 0, 0, 0, 0, 0)"));
    }
    void cleanupTestCase() { fx.reset(); }

    void everyDataSetOpensWithItsSql() {
        static const QRegularExpression param(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
        for (SqlDataSet* ds : dm().AllSqlDataSets()) {
            ds->close();
            // Each parameter found in the text gets a null value: the server still has to resolve
            // the names in the SQL, while the rows that come back do not matter.
            for (auto it = param.globalMatch(ds->sqlText()); it.hasNext();)
                ds->setParam(it.next().captured(1), QVariant());
            // The exception is caught so that the failure names the dataset beside the error text.
            // QFAIL then returns, so the first dataset that cannot open ends the loop.
            try {
                ds->open();
            } catch (const std::exception& e) {
                QFAIL(qPrintable(ds->objectName() + QStringLiteral(": ") + QString::fromUtf8(e.what())));
            }
            ds->close();
        }
    }

    void productBrowsesFollowTheNegativeStockRule_data() {
        QTest::addColumn<QString>("allowed");
        QTest::addColumn<QStringList>("products");
        QTest::addColumn<QStringList>("warehouse");
        QTest::addColumn<QStringList>("withServices");
        QTest::addColumn<QStringList>("warehouseWithServices");
        // Product 2 has no stock and drops out of all four browses. Service 3 has quantity 0 as
        // well but stays in the two browses with services, so the stock condition must not be
        // applied to services.
        QTest::newRow("not allowed") << QStringLiteral("0") << QStringList{"1"} << QStringList{"1"}
                                     << QStringList{"1", "3"} << QStringList{"1", "3"};
        QTest::newRow("allowed") << QStringLiteral("1") << QStringList{"1", "2"} << QStringList{"1", "2"}
                                 << QStringList{"1", "2", "3"} << QStringList{"1", "2", "3"};
    }
    void productBrowsesFollowTheNegativeStockRule() {
        QFETCH(QString, allowed);
        QFETCH(QStringList, products);
        QFETCH(QStringList, warehouse);
        QFETCH(QStringList, withServices);
        QFETCH(QStringList, warehouseWithServices);
        // The setting has to be stored before ApplyNegativeStockBrowseRule, which chooses the form
        // of the queries by it, and both have to come before the browses are opened.
        WriteCompanySetting(QStringLiteral("Raktarkeszlet mehet minuszba"), allowed);
        dm().ApplyNegativeStockBrowseRule();
        dm().TallozAru.open();
        QCOMPARE(ids(dm().TallozAru), products);
        // The Calc browses list the stock of one warehouse, so rakkod has to be bound before they
        // open; 1 is the warehouse of the seed rows.
        dm().TallozAruCalc.setParam(QStringLiteral("rakkod"), 1);
        dm().TallozAruCalc.open();
        QCOMPARE(ids(dm().TallozAruCalc), warehouse);
        dm().TallozAruSzolg.open();
        QCOMPARE(ids(dm().TallozAruSzolg), withServices);
        dm().TallozAruCalcSzolg.setParam(QStringLiteral("rakkod"), 1);
        dm().TallozAruCalcSzolg.open();
        QCOMPARE(ids(dm().TallozAruCalcSzolg), warehouseWithServices);
        // The browses find rows on the server, also the one over the union.
        QVERIFY(dm().TallozAruCalcSzolg.locate(QStringLiteral("megnevezes"), {QStringLiteral("szer")},
                                               {true, true}));
        // The text "szer" is in lower case and only the beginning of "Szerelés", so the search has
        // to allow for both differences. A hit leaves the browse on the row found, here code 3.
        QCOMPARE(dm().TallozAruCalcSzolg.fieldValue(QStringLiteral("kod")).toInt(), 3);
        for (SqlDataSet* q :
             {&dm().TallozAru, &dm().TallozAruCalc, &dm().TallozAruSzolg, &dm().TallozAruCalcSzolg})
            q->close();
    }

    // The lookup browser's quick filter narrows every product browse, in both forms, by the name.
    void quickFilterNarrowsEveryBrowse_data() {
        QTest::addColumn<QString>("allowed");
        QTest::newRow("restricted") << QStringLiteral("0");
        QTest::newRow("open") << QStringLiteral("1");
    }
    void quickFilterNarrowsEveryBrowse() {
        QFETCH(QString, allowed);
        WriteCompanySetting(QStringLiteral("Raktarkeszlet mehet minuszba"), allowed);
        dm().ApplyNegativeStockBrowseRule();
        for (SqlDataSet* q :
             {&dm().TallozAru, &dm().TallozAruCalc, &dm().TallozAruSzolg, &dm().TallozAruCalcSzolg}) {
            // The filter loads the query again with a changed text, and these queries belong to
            // the shared data module. Without the saved text the condition on the name would stay
            // in them for later tests.
            const QString base = q->sqlText();
            q->setParam(QStringLiteral("rakkod"), 1);
            // The forms are never shown. The filter finds its query through the browser, and the
            // browser through wwDataSource1, so this chain has to be in place before Keres is
            // called.
            TTallozForm browser;
            browser.wwDataSource1->setDataSet(q);
            browser.BrowseKey = QStringLiteral("ÁruTallózSzolg");
            TGyorsSzuresForm filter;
            filter.Browser = &browser;
            filter.FilterColumn = QStringLiteral("Megnevezes");
            filter.ReloadSql = true;
            filter.SText->setText(QStringLiteral("a"));
            filter.Keres();
            QVERIFY2(q->isActive(), qPrintable(q->objectName()));
            // Typing "a" leaves only "Alma". In the open form "Barack" is listed too and has an a
            // inside, so the single hit shows that the filter compares the beginning of the name,
            // without regard to case.
            QCOMPARE(ids(*q), QStringList{"1"});
            q->close();
            q->setSql(base);
        }
    }

    void showingAllProductsOverridesTheSetting() {
        WriteCompanySetting(QStringLiteral("Raktarkeszlet mehet minuszba"), QStringLiteral("0"));
        dm().SetProductBrowseQueries(true);
        // The guard runs on every way out, also when a failed QCOMPARE returns early, and puts the
        // browses back under the setting. It also closes TallozAruSzolg, which the end of the test
        // leaves open.
        const test::Finally restore([this] {
            dm().TallozAru.close();
            dm().TallozAruSzolg.close();
            dm().SetProductBrowseQueries(false);
        });
        dm().TallozAru.open();
        QCOMPARE(ids(dm().TallozAru), (QStringList{"1", "2"}));
        dm().TallozAru.close();
        dm().SetProductBrowseQueries(false);
        dm().TallozAru.open();
        QCOMPARE(ids(dm().TallozAru), QStringList{"1"});
        dm().TallozAru.close();
        // The product-and-service browse always lists every product.
        dm().TallozAruSzolg.open();
        // The setting is still 0 here, yet product 2 without stock is in the list, while TallozAru
        // has just left it out.
        QCOMPARE(ids(dm().TallozAruSzolg), (QStringList{"1", "2", "3"}));
    }

    void foreignPricesWithTheirCurrencies() {
        dm().ApplyNegativeStockBrowseRule();
        dm().TallozAru.open();
        QCOMPARE(dm().CurrencyNameByCode(2), QStringLiteral("EUR"));
        QCOMPARE(dm().CurrencyPriceDecimalsByCode(2), 3);
        // A code outside the table's range is not kept.
        QCOMPARE(dm().CurrencyNameByCode(20001), QString());
        QVERIFY(dm().TallozAru.locate(QStringLiteral("kod"), {1}));
        const QString v1 = dm().TallozAru.fieldByName(QStringLiteral("vnetto1")).displayText();
        QVERIFY2(v1.endsWith(QStringLiteral(" EUR")), qPrintable(v1));
        // 12.34567 at three decimals is 12.346, which contains 346; at four it would be 12.3457
        // and contain 3457. Looking only at digits after the decimal sign keeps the check
        // independent of which sign is used.
        QVERIFY2(v1.contains(QStringLiteral("346")) && !v1.contains(QStringLiteral("3457")), qPrintable(v1));
        // Currency code 0: the number alone.
        const QString v2 = dm().TallozAru.fieldByName(QStringLiteral("vnetto2")).displayText();
        QVERIFY2(!v2.contains(QStringLiteral("EUR")) && !v2.contains(QStringLiteral("Ft")), qPrintable(v2));
        dm().TallozAru.close();
    }

    void priceLevelCaptions() {
        // The levels are the rows in table order (an update would move a row to the end of the heap).
        db().exec(QStringLiteral("DELETE FROM arszorzo; INSERT INTO arszorzo (nev, szazalek, nev2) VALUES "
                                 "('Kisker', 100, 'Retail'), ('Nagyker', 90, 'Wholesale')"));
        // The tariff caption is the invoice dictionary's word 47.
        db().exec(QStringLiteral("UPDATE szamlaszotar SET nyelv0 = 'SZJ kód' WHERE kod = 47"));
        // Has to be called after both the price levels and the dictionary word were changed, since
        // it takes the captions from them. The first row of arszorzo names the fields of level 1:
        // "Kisker" and "Nettó" give "Kisker Nettó".
        dm().ApplyPriceFieldLabels();
        for (SqlDataSet* q : {&dm().TallozAru, &dm().TallozAruCalc, &dm().TallozAruCalcSzolg,
                              &dm().TallozAruSzolg, &dm().TallozSzolg}) {
            QCOMPARE(q->fieldByName(QStringLiteral("NETTO1")).displayLabel, QStringLiteral("Kisker Nettó"));
            QCOMPARE(q->fieldByName(QStringLiteral("BRUTTO1")).displayLabel, QStringLiteral("Kisker Bruttó"));
            QCOMPARE(q->fieldByName(QStringLiteral("vtsz")).displayLabel, QStringLiteral("SZJ kód"));
        }
        // The labels stay with the fields when the query opens.
        dm().TallozAru.open();
        QCOMPARE(dm().TallozAru.fieldByName(QStringLiteral("NETTO1")).displayLabel,
                 QStringLiteral("Kisker Nettó"));
        dm().TallozAru.close();
    }

    void failedPostsOfCodeLists() {
        // A shared code list cancels the failed edit silently.
        ScriptedDialogs dialogs;
        dm().Fizmod.open();
        const int modes = dm().Fizmod.recordCount();
        dm().Fizmod.append();
        dm().Fizmod.fieldByName(QStringLiteral("KOD")).setValue(9);
        // The name of 28 characters is there to make the post fail, which is reported by a false
        // result and not by an exception.
        dm().Fizmod.fieldByName(QStringLiteral("SZOVEG1"))
            .setValue(QStringLiteral("Túl hosszú fizetési mód neve"));
        QVERIFY(!dm().Fizmod.post());
        QVERIFY(!dm().Fizmod.isEditing());
        QCOMPARE(dm().Fizmod.recordCount(), modes);
        QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM fizmod")).toInt(), modes);
        dm().Fizmod.close();
        // The generic code list says so and keeps the row in editing.
        db().exec(
            QStringLiteral("INSERT INTO jogcim (kod, megnevezes) VALUES (1, 'Első') ON CONFLICT DO NOTHING"));
        // Code 1 is taken either by the insert above or by a row that was there before, which ON
        // CONFLICT leaves alone, so appending the same code below must collide.
        const int kod = 1;
        dm().aqTorzs.open();
        QCOMPARE(dm().aqTorzs.fieldByName(QStringLiteral("KOD")).displayLabel, QStringLiteral("Kód"));
        QVERIFY(dm().aqTorzs.fieldByName(QStringLiteral("MEGNEVEZES")).required);
        dm().aqTorzs.append();
        dm().aqTorzs.fieldByName(QStringLiteral("KOD")).setValue(kod);
        dm().aqTorzs.fieldByName(QStringLiteral("MEGNEVEZES")).setValue(QStringLiteral("Másik"));
        // Announced before the post, because the warning comes up inside that call.
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_ROGZITES_HIBA2"));
        QVERIFY(!dm().aqTorzs.post());
        QVERIFY(dm().aqTorzs.isEditing());
        CV_VERIFY_DIALOGS_DONE(dialogs);
        dm().aqTorzs.cancel();
        dm().aqTorzs.close();
    }

    void customerDataSetsFollowTheirMaster() {
        db().exec(QStringLiteral(
            "INSERT INTO ugyfel1 (kod, nev) VALUES (10, 'Első Kft.'), (11, 'Második Bt.'), (12, 'Törölt "
            "Zrt.');"
            "UPDATE ugyfel1 SET torolt = 1 WHERE kod = 12;"
            "INSERT INTO ugyfel2 (kod, arszazalek, ucsop1) VALUES (10, 12.5, 1), (11, 0, 0), (12, 0, 0);"
            "INSERT INTO ucsop (csoport, kod, megnevezes) VALUES (1, 1, 'Nagyker');"
            "INSERT INTO ugyfel3 (kod, cimkod, nev1) VALUES (11, 2, 'Raktár'), (11, 3, 'Posta');"
            "INSERT INTO hiperlinkek (azonosito, tipus, hiperlink) VALUES ('11', 'Ugyfel', "
            "'https://example.org')"));
        dm().SetCustomerDatasetsActive(true);
        const test::Finally inactive([this] { dm().SetCustomerDatasetsActive(false); });
        QVERIFY(dm().CustomerDatasetsActive);
        QCOMPARE(dm().Ugyfel2.fieldByName(QStringLiteral("ARSZAZALEK")).displayFormat,
                 QStringLiteral("###,###0.00"));
        // Customer 12 is missing because its torolt is 1.
        QCOMPARE(ids(dm().Ugyfel1), (QStringList{"10", "11"}));
        QCOMPARE(dm().Ugyfel1.fieldValue(QStringLiteral("csoport1")).toString(), QStringLiteral("Nagyker"));
        // Customer 10 has no row in hiperlinkek and gets -1. Customer 11, whose code is stored
        // there as the text '11' with the type 'Ugyfel', gets 56 further down.
        QCOMPARE(dm().Ugyfel1.fieldValue(QStringLiteral("hiperlink")).toInt(), -1);
        QCOMPARE(dm().Ugyfel1.fieldByName(QStringLiteral("NEV")).displayLabel, QStringLiteral("Név"));
        // The percentage is taken from 100: 100 - 12.5 = 87.5.
        QCOMPARE(dm().Ugyfel2.fieldValue(QStringLiteral("CalcEngedmeny")).toDouble(), 87.5);
        QVERIFY(dm().Ugyfel3.isEmpty());
        // Only the master is moved. Ugyfel2 has to come along to code 11 and Ugyfel3 to that
        // customer's two addresses, without being reopened by the test.
        dm().Ugyfel1.next();
        QCOMPARE(dm().Ugyfel1.fieldValue(QStringLiteral("hiperlink")).toInt(), 56);
        QCOMPARE(dm().Ugyfel2.fieldValue(QStringLiteral("KOD")).toInt(), 11);
        QCOMPARE(dm().Ugyfel3.recordCount(), 2);
        dm().SetCustomerDatasetsActive(false);
        QVERIFY(!dm().Ugyfel1.isActive() && !dm().Ugyfel2.isActive() && !dm().UCimkod.isActive());
    }

    void currencyRemarksAndLanguages() {
        // Both settings lead to the seed row of currency 2: its code is the default currency, and
        // its nyelv value 2 leads to the name stored under 'Nyelv2'.
        db().exec(QStringLiteral("INSERT INTO beallit (cim, ertek) VALUES ('Alapertelmezett valuta', '2'),"
                                 " ('Nyelv2', 'Angol')"));
        const test::Finally undo([this] {
            dm().Valuta.close();
            db().exec(
                QStringLiteral("DELETE FROM beallit WHERE cim IN ('Alapertelmezett valuta', 'Nyelv2')"));
        });
        dm().Valuta.open();
        QVERIFY(dm().Valuta.locate(QStringLiteral("VALUTAKOD"), {2}));
        QCOMPARE(dm().Valuta.fieldValue(QStringLiteral("Megjegyzes")).toString(),
                 QStringLiteral("Alapértelmezett valuta"));
        QCOMPARE(dm().Valuta.fieldValue(QStringLiteral("CalcValutaNyelv")).toString(),
                 QStringLiteral("Angol"));
        // Currency 1 is not the default and gets no remark. Its language is shown as "Nyelv0",
        // which has the form of a setting's key and not of a stored name like "Angol".
        QVERIFY(dm().Valuta.locate(QStringLiteral("VALUTAKOD"), {1}));
        QCOMPARE(dm().Valuta.fieldValue(QStringLiteral("Megjegyzes")).toString(), QString());
        QCOMPARE(dm().Valuta.fieldValue(QStringLiteral("CalcValutaNyelv")).toString(),
                 QStringLiteral("Nyelv0"));
    }

    void cashRegisterListsStartTheirRows() {
        dm().Penztargep_Kassza.open();
        // The append alone has to fill in the starting values, as the test sets nothing before
        // reading them. The row is then cancelled and never stored.
        dm().Penztargep_Kassza.append();
        QCOMPARE(dm().Penztargep_Kassza.fieldValue(QStringLiteral("OSSZEG")).toDouble(), 0.0);
        QCOMPARE(dm().Penztargep_Kassza.fieldValue(QStringLiteral("LEZARVA")).toInt(), 0);
        dm().Penztargep_Kassza.cancel();
        dm().Penztargep_Kassza.close();
        db().exec(
            QStringLiteral("INSERT INTO penztargep_tetelgyujto (megnevezes, arukod) VALUES ('Gyümölcs', 1), "
                           "('Üres', NULL)"));
        dm().Penztargep_Tetelgyujto.open();
        QVERIFY(
            dm().Penztargep_Tetelgyujto.locate(QStringLiteral("MEGNEVEZES"), {QStringLiteral("Gyümölcs")}));
        QCOMPARE(dm().Penztargep_Tetelgyujto.fieldValue(QStringLiteral("ARUNEV")).toString(),
                 QStringLiteral("Alma"));
        QVERIFY(dm().Penztargep_Tetelgyujto.locate(QStringLiteral("MEGNEVEZES"), {QStringLiteral("Üres")}));
        // A collector with a NULL product code shows an empty name, not an error.
        QCOMPARE(dm().Penztargep_Tetelgyujto.fieldValue(QStringLiteral("ARUNEV")).toString(), QString());
        dm().Penztargep_Tetelgyujto.append();
        QCOMPARE(dm().Penztargep_Tetelgyujto.fieldValue(QStringLiteral("LATHATO")).toInt(), 1);
        dm().Penztargep_Tetelgyujto.cancel();
        dm().Penztargep_Tetelgyujto.close();
    }

    void deletingTheDefaultProfileMovesTheDefaultOn() {
        db().exec(QStringLiteral(
            "DELETE FROM szallitotorzs;"
            "INSERT INTO szallitotorzs (sorszam, megnevezes) VALUES (1, 'A'), (2, 'B'), (3, 'C'),"
            " (4, 'D')"));
        // Two datasets work on the profiles: this one is the browse whose row is watched, and
        // SzallitoTorzs is the one that deletes and saves.
        dm().Tallozszallito.open();
        QVERIFY(dm().Tallozszallito.locate(QStringLiteral("SORSZAM"), {2}));
        dm().SzallitoTorzs.open();
        QVERIFY(dm().SzallitoTorzs.locate(QStringLiteral("SORSZAM"), {2}));
        QVERIFY(dm().SzallitoTorzs.deleteRecord());
        // Of the two profiles after it, the second becomes the default.
        QCOMPARE(dm().Tallozszallito.fieldValue(QStringLiteral("SORSZAM")).toInt(), 4);
        QCOMPARE(ReadCompanySetting(QStringLiteral("Alapprofil"), QString()), QStringLiteral("4"));
        // Saving a profile reopens the browse on it.
        QVERIFY(dm().SzallitoTorzs.locate(QStringLiteral("SORSZAM"), {1}));
        dm().SzallitoTorzs.edit();
        dm().SzallitoTorzs.fieldByName(QStringLiteral("MEGNEVEZES")).setValue(QStringLiteral("Első"));
        QVERIFY(dm().SzallitoTorzs.post());
        // Three of the four profiles remain. The browse stood on 4 before the save and is now on 1
        // with the new name, so its rows were read anew.
        QCOMPARE(dm().Tallozszallito.recordCount(), 3);
        QCOMPARE(dm().Tallozszallito.fieldValue(QStringLiteral("MEGNEVEZES")).toString(),
                 QStringLiteral("Első"));
        dm().SzallitoTorzs.close();
        dm().Tallozszallito.close();
    }

    void ledgerPostingTargetFollowsTheSetting_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("toLedger");
        // Setting and flag are opposed: 0 means that invoices are posted to the general ledger, 1
        // that they are not.
        QTest::newRow("general ledger") << QStringLiteral("0") << true;
        QTest::newRow("single-entry bookkeeping") << QStringLiteral("1") << false;
    }
    void ledgerPostingTargetFollowsTheSetting() {
        QFETCH(QString, setting);
        QFETCH(bool, toLedger);
        WriteCompanySetting(QStringLiteral("Feladas pandornek"), setting);
        // Opening the query is what takes the setting over into PostsToLedger, so the flag is read
        // only after it.
        dm().SzamlaLekQuery.open();
        QCOMPARE(dm().PostsToLedger, toLedger);
        dm().SzamlaLekQuery.close();
        dm().BejovoSzamlaLekQuery.open();
        // The test never opens or closes BszCsop itself; it has to follow BejovoSzamlaLekQuery
        // both ways.
        QVERIFY(dm().BszCsop.isActive());
        dm().BejovoSzamlaLekQuery.close();
        QVERIFY(!dm().BszCsop.isActive());
    }

    void roundingAsTheServerDoes() {
        // The amounts sit where two ways of rounding may part: exact halves such as 0.5 and 2.5,
        // decimals such as 1.005 and 2.675 that a double holds slightly too low, negative values,
        // very small ones and 1e15.
        const QList<double> amounts{0.5,       1.5,   2.5,       -2.5, 0.125,
                                    1.005,     2.675, -1.005,    1e-7, 4.9999995,
                                    12345.675, 0.285, 1234567.5, 1e15, 123.4449999,
                                    99.995,    -0.49, 0.0000005, 7.0,  1.23456789012345678};
        for (int decimals : {0, 1, 2, 3, -1, -2}) {
            QStringList calls;
            // At 17 significant digits the text of a double leads back to the same double, so the
            // server starts from the value that RoundLikeKerekit gets.
            for (double a : amounts)
                calls << QStringLiteral("kerekit(%1, %2)").arg(QString::number(a, 'g', 17)).arg(decimals);
            QSqlQuery q = db().exec(QStringLiteral("SELECT ") + calls.join(QStringLiteral(", ")));
            QVERIFY(q.next());
            // Column i of the single result row belongs to amounts[i]. QCOMPARE on doubles accepts
            // a relative difference of about one in 10^12, but where one side is zero the other
            // has to be zero as well.
            for (int i = 0; i < amounts.size(); ++i)
                QCOMPARE(RoundLikeKerekit(decimals, amounts[i]), q.value(i).toDouble());
        }
    }
};

CV_TEST_MAIN(TestSharedDataSets)
#include "test_shareddatasets.moc"
