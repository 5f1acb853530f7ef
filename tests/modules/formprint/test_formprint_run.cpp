// SPDX-License-Identifier: LicenseRef-Corvantis
// The data of a form run: the host's document table, the customers and documents the form-issue
// window shows and leaves out, and the pages of a print run with their sums and document numbers.
#include "FormprintFixture.h"
#include "modules/formprint/TNyomtatvanyClass.h"
#include "modules/formprint/TNyomtatvanyDm.h"
#include "platform/DbConnection.h"
#include "support/TestMain.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace cv;
using namespace cv::test;
using namespace formprint;

Q_DECLARE_METATYPE(formprint::PrintRunOptions)

namespace {

// "name sum1/sum2/sum3 numbers" per page.
QStringList pageTexts(const QList<QVariantMap>& pages) {
    QStringList out;
    for (const QVariantMap& p : pages) {
        const auto sum = [&](const char* c) {
            const QVariant v = p.value(QLatin1String(c));
            return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble());
        };
        out << QStringLiteral("%1 %2/%3/%4 %5")
                   .arg(p.value(QStringLiteral("UGYFEL_NEV")).toString(), sum("BRUTTO1"), sum("BRUTTO2"),
                        sum("BRUTTO3"), p.value(QStringLiteral("SZAMLASZAM")).toString());
    }
    return out;
}

int workingTables(DbConnection& db) {
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM pg_class WHERE relname LIKE 'nyomtatvanytmp%' "
                               "AND relpersistence = 't' AND pg_table_is_visible(oid)"))
        .toInt();
}

PrintRunOptions amountField(bool refund, bool remainder, const QString& condition = {}, bool ticked = true) {
    PrintRunOptions o;
    o.refund = refund;
    o.remainder = remainder;
    o.fields.append({QStringLiteral("BRUTTO1"), QStringLiteral("BRUTTO3"), condition});
    // A field without a column never counts.
    o.fields.append({QString(), QString(), QString()});
    if (!condition.isEmpty())
        o.ticks.insert(condition, ticked);
    return o;
}

} // namespace

class TestFormprintRun : public QObject {
    Q_OBJECT

private slots:
    void documentTableOfTheSession() {
        FormprintFixture f(QStringLiteral("fp_table"));
        TNyomtatvanyClass module;
        const QString first = module.TempTableLetrehoz();
        const QString second = module.TempTableLetrehoz();
        QVERIFY(first.startsWith(QStringLiteral("nyomtatvany")));
        QVERIFY(first != second);
        QSqlQuery q = f.db().exec(QStringLiteral("SELECT * FROM %1").arg(first));
        QCOMPARE(q.record().count(), 21);
        QCOMPARE(q.record().fieldName(0).toUpper(), QStringLiteral("ID"));
        QCOMPARE(q.record().fieldName(20).toUpper(), QStringLiteral("KIHAGYVA"));
        // The host inserts without ID and skip mark.
        f.db().exec(QStringLiteral("INSERT INTO %1 (ugyfel_kod, ugyfel_nev, szamlaszam) VALUES (1, 'A', 'X')")
                        .arg(first));
        QCOMPARE(f.Count(QStringLiteral("SELECT id * 10 + kihagyva FROM %1").arg(first)), 10);
    }

    void pagesOfARun_data() {
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QStringList>("skipped");
        QTest::addColumn<PrintRunOptions>("options");
        QTest::addColumn<QStringList>("pages");
        const QStringList two = {FormDocumentRow("A/1", 1, "Alfa Kft.", 1000, 900, 400),
                                 FormDocumentRow("A/2", 1, "Alfa Kft.", 500, 500, 0),
                                 FormDocumentRow("B/1", 2, "Béta Bt.", 300, 300, 300)};
        QTest::newRow("a page per customer with the sums and numbers")
            << two << QStringList{} << amountField(false, false)
            << QStringList{"Alfa Kft. 1500/1400/400 A/1,A/2", "Béta Bt. 300/300/300 B/1"};
        QTest::newRow("one document left out: its sum and number go")
            << two << QStringList{"A/2"} << amountField(false, false)
            << QStringList{"Alfa Kft. 1000/900/400 A/1", "Béta Bt. 300/300/300 B/1"};
        QTest::newRow("every document of a customer left out: no page")
            << two << QStringList{"B/1"} << amountField(false, false)
            << QStringList{"Alfa Kft. 1500/1400/400 A/1,A/2"};
        QTest::newRow("the remainder: a customer with nothing outstanding prints no page")
            << QStringList{FormDocumentRow("A/1", 1, "Alfa Kft.", 500, 500, 0),
                           FormDocumentRow("B/1", 2, "Béta Bt.", 300, 300, 100)}
            << QStringList{} << amountField(false, true) << QStringList{"Béta Bt. 300/300/100 B/1"};
        const QStringList credits = {FormDocumentRow("C/1", 3, "Gamma Zrt.", -200, -200, -200),
                                     FormDocumentRow("C/2", 3, "Gamma Zrt.", -100, -100, -100)};
        QTest::newRow("all negative: no page")
            << credits << QStringList{} << amountField(false, false) << QStringList{};
        QTest::newRow("all negative for a refund: positive sums")
            << credits << QStringList{} << amountField(true, false)
            << QStringList{"Gamma Zrt. 300/300/300 C/1,C/2"};
        const QStringList zero = {FormDocumentRow("D/1", 4, "Delta Kft.", 0, 0, 0)};
        QTest::newRow("a zero sum prints no page")
            << zero << QStringList{} << amountField(false, false, "ATUTAL", true) << QStringList{};
        QTest::newRow("an unticked condition box prints zero sums")
            << zero << QStringList{} << amountField(false, false, "ATUTAL", false)
            << QStringList{"Delta Kft. 0/0/0 D/1"};
        QTest::newRow("a condition box the window does not have keeps the requirement") << zero
                                                                                        << QStringList{} <<
            [] {
                PrintRunOptions o = amountField(false, false, "NINCS", false);
                o.ticks.clear();
                return o;
            }() << QStringList{};
        PrintRunOptions envelopes;
        envelopes.envelope = true;
        QTest::newRow("envelopes: a page per document in the host's order, no sums")
            << QStringList{FormDocumentRow("Z/9", 1, "Alfa Kft.", 10, 10, 10),
                           FormDocumentRow("B/1", 2, "Béta Bt.", -5, -5, -5),
                           FormDocumentRow("A/1", 1, "Alfa Kft.", 20, 20, 20)}
            << QStringList{} << envelopes
            << QStringList{"Alfa Kft. -/-/- Z/9,A/1", "Béta Bt. -/-/- B/1", "Alfa Kft. -/-/- Z/9,A/1"};
        QTest::newRow("customers without a code are told apart by name")
            << QStringList{FormDocumentRow("K/1", 0, "Kis Pál", 10, 10, 10),
                           FormDocumentRow("N/1", 0, "Nagy Éva", 20, 20, 20),
                           FormDocumentRow("K/2", 0, "Kis Pál", 30, 30, 30)}
            << QStringList{} << amountField(false, false)
            << QStringList{"Kis Pál 40/40/40 K/1,K/2", "Nagy Éva 20/20/20 N/1"};
    }
    void pagesOfARun() {
        QFETCH(QStringList, documents);
        QFETCH(QStringList, skipped);
        QFETCH(PrintRunOptions, options);
        QFETCH(QStringList, pages);
        FormprintFixture f(QStringLiteral("fp_pages"));
        const QString table = f.FillDocuments(documents);
        for (const QString& number : skipped)
            f.db().exec(QStringLiteral("UPDATE %1 SET kihagyva = 1 WHERE szamlaszam = ?").arg(table),
                        {number});
        TNyomtatvanyDm dm(f.db());
        dm.SetTable(table);
        QCOMPARE(pageTexts(dm.CollectPages(options)), pages);
        QCOMPARE(workingTables(f.db()), 0);
    }

    void manyNumbersOfOneCustomerAreKept() {
        FormprintFixture f(QStringLiteral("fp_numbers"));
        QStringList rows;
        QStringList numbers;
        for (int i = 1; i <= 12; ++i) {
            numbers << QStringLiteral("2026/%1").arg(i, 6, 10, QLatin1Char('0'));
            rows << FormDocumentRow(numbers.last(), 7, "Omega Kft.", 100, 100, 100);
        }
        TNyomtatvanyDm dm(f.db());
        dm.SetTable(f.FillDocuments(rows));
        const QList<QVariantMap> pages = dm.CollectPages(amountField(false, false));
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0].value(QStringLiteral("SZAMLASZAM")).toString(), numbers.join(QLatin1Char(',')));
    }

    void customersAndDocumentsLeftOutAndBack() {
        FormprintFixture f(QStringLiteral("fp_skip"));
        TNyomtatvanyDm dm(f.db());
        dm.SetTable(f.FillDocuments({FormDocumentRow("A/1", 1, "Alfa Kft.", 10, 10, 10),
                                     FormDocumentRow("A/2", 1, "Alfa Kft.", 20, 20, 20),
                                     FormDocumentRow("B/1", 2, "Béta Bt.", 30, 30, 30)}));
        QList<FormCustomer> customers = dm.Customers();
        QCOMPARE(customers.size(), 2);
        QCOMPARE(customers[0].name, QStringLiteral("Alfa Kft."));
        QCOMPARE(customers[0].documents, 2);
        // One document out, then the customer: all out; once more: all back.
        const QList<FormDocument> docs = dm.Documents(1, QStringLiteral("Alfa Kft."));
        QCOMPARE(docs.size(), 2);
        dm.SetDocumentSkipped(docs[1].id, true);
        QCOMPARE(dm.Customers()[0].skipped, 1);
        dm.ToggleCustomer(1, QStringLiteral("Alfa Kft."));
        QCOMPARE(dm.Customers()[0].skipped, 2);
        dm.ToggleCustomer(1, QStringLiteral("Alfa Kft."));
        QCOMPARE(dm.Customers()[0].skipped, 0);
        QCOMPARE(dm.Customers(QStringLiteral("UGYFEL_NEV"), false)[0].name, QStringLiteral("Béta Bt."));
        QVERIFY(dm.Documents(1, QStringLiteral("Alfa Kft."), QStringLiteral("SZAMLASZAM"), false)[0].number ==
                QStringLiteral("A/2"));
    }
};

CV_TEST_MAIN(TestFormprintRun)
#include "test_formprint_run.moc"
