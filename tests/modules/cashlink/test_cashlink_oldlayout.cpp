// SPDX-License-Identifier: LicenseRef-Corvantis
// A petty-cash schema of the old layout: no exchange-rate table, no English names of the code lists,
// no per-item departments. Rows get the old link codes and no rate, titles are added without the
// English name, and a department lands only in the row's own column.
#include "CashlinkFixture.h"
#include "modules/cashlink/TKapcsolatForm.h"
#include "modules/cashlink/TKonfig.h"
#include "support/TestMain.h"

#include <QSqlQuery>

using namespace cv;
using cashlink::CashItem;
using cv::test::CashlinkFixture;

namespace {

CashItem item(bool incoming, bool receipt) {
    CashItem i;
    i.Nev = QStringLiteral("Régi Partner Bt.");
    i.Szamlaszam = QStringLiteral("R-7");
    i.Szoveg = QStringLiteral("Kiegyenlítés");
    i.ValutaAzonosito = QStringLiteral("Ft");
    i.Mozgaskod = incoming ? QStringLiteral("'Q','D'") : QStringLiteral("'K'");
    i.Bizonylatszam = QStringLiteral("R-7");
    i.FizmodKod = 1;
    i.Datum = QDate(2026, 5, 4);
    i.Osszeg = 2500;
    i.Beveteli = receipt;
    i.BejovoSzamla = incoming;
    i.ReszlegszamNev = QStringLiteral("Bolt");
    return i;
}

} // namespace

class TestCashlinkOldLayout : public QObject {
    Q_OBJECT
    std::unique_ptr<CashlinkFixture> fx;

private slots:
    void initTestCase() {
        fx = std::make_unique<CashlinkFixture>(QStringLiteral("cv_szamla_regi_2026"),
                                               QStringLiteral("pettix32_regi_2026"), true);
    }
    void cleanupTestCase() { fx.reset(); }
    void init() { fx->Reset(); }

    // The link codes of the old title table: 34 for outgoing, 66 for incoming invoices, and no text key.
    void oldLinkCodesWithoutRate_data() {
        QTest::addColumn<bool>("incoming");
        QTest::addColumn<bool>("receipt");
        QTest::addColumn<QString>("expected");
        QTest::newRow("outgoing receipt") << false << true << "34|Kimenő számla kiegy.|BP000001";
        QTest::newRow("incoming payment") << true << false << "66|Bejövő számla kiegy.|KP000001";
    }
    void oldLinkCodesWithoutRate() {
        QFETCH(bool, incoming);
        QFETCH(bool, receipt);
        QFETCH(QString, expected);
        fx->pettyCash().exec(QStringLiteral("INSERT INTO nyito_egyenleg VALUES (1, 1, 10000)"));
        QVERIFY(cashlink::KapcsolatForm().RecordCashItem(item(incoming, receipt)));
        QCOMPARE(fx->PettyCashValue(
                       QStringLiteral("SELECT kapcsolat || '|' || jogcim1 || '|' || penztarbizonylat || "
                                      "'|' || coalesce(szovegkod1::text, 'none') FROM penztar"))
                     .toString(),
                 expected + QStringLiteral("|none"));
        QCOMPARE(fx->PettyCashCount(QStringLiteral("SELECT count(*) FROM torzsek WHERE tipus = 2")), 6);
        QStringList codes;
        for (const auto& e : fx->Log())
            codes << QString::number(e.kod);
        QCOMPARE(codes.count(QStringLiteral("100323")), 0);
        QCOMPARE(codes.last(), QStringLiteral("100000"));
    }

    // With departments switched on, the department is added once (named as in the host) and set on
    // the row only: the old layout has no per-item columns.
    void departmentOnTheRowOnly() {
        fx->SetPettyCashSetting(QStringLiteral("Részlegszám kezelés"), QStringLiteral("1"));
        fx->host().exec(
            QStringLiteral("INSERT INTO reszleg (reszkod, resznev, resznev2) VALUES (3, 'Bolt', 'Shop')"));
        QVERIFY(cashlink::KapcsolatForm().RecordCashItem(item(false, true)));
        QVERIFY(cashlink::KapcsolatForm().RecordCashItem(item(false, true)));
        QCOMPARE(fx->PettyCashValue(
                       QStringLiteral("SELECT string_agg(reszleg::text, ' ' ORDER BY kod) FROM penztar"))
                     .toString(),
                 QStringLiteral("1 1"));
        QCOMPARE(fx->PettyCashValue(QStringLiteral("SELECT string_agg(kod || ' ' || nev, ';') FROM reszleg"))
                     .toString(),
                 QStringLiteral("1 Bolt"));
    }
};

CV_TEST_MAIN(TestCashlinkOldLayout)
#include "test_cashlink_oldlayout.moc"
