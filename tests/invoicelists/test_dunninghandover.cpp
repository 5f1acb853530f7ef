// SPDX-License-Identifier: LicenseRef-Corvantis
// The listed invoices handed to the payment-reminder module: only what a reminder may name (overdue by
// the server's date and unpaid, neither voided nor a storno nor cancelled by one) goes into the
// module's input table; the rest of the list is named in issue order, and a long list is cut with the
// count of the rest.
#include "InvoiceRows.h"
#include "common/SessionState.h"
#include "common/ShopFixture.h"
#include "invoicelists/InvoiceListMessages.h"
#include "invoicelists/list/DunningHandOver.h"
#include "invoicelists/list/InvoiceListQuery.h"
#include "modules/dunning/TFizetesiFelszolitasokKiallitDm.h"
#include "support/TestMain.h"

using namespace cv;

class TestDunningHandOver : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;

    DbConnection& db() { return fx->db(); }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        fx->currency(1, "Ft", 2, 0, 0, 0, 0);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}});
        Session().BaseCurrencyCode = 1;
        Session().BaseCurrencyName = "Ft";
    }
    void cleanupTestCase() { fx.reset(); }

    void onlyOverdueUnpaidInvoicesGoToTheReminders() {
        const int alma = fx->customer("Alma Kft.");
        const QString past = QDate::currentDate().addDays(-10).toString(Qt::ISODate);
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const QString later = QDate::currentDate().addDays(5).toString(Qt::ISODate);
        const auto invoice = [&](const char* number, int serial, const QVariantMap& more) {
            QVariantMap row{{"esedekesseg", past}, {"arfolyam", 1.0}};
            for (auto it = more.cbegin(); it != more.cend(); ++it)
                row.insert(it.key(), it.value());
            test::InsertOutgoingInvoice(*fx, number, serial, alma, "Alma Kft.", row);
        };
        invoice("E1", 1, {});
        invoice("E2", 2, {{"kiegyenlitve", 1000.0}}); // 270 left
        invoice("F1", 3, {{"kifizetes", past}, {"kiegyenlitve", 1270.0}});
        invoice("F2", 4, {{"esedekesseg", today}});
        invoice("F3", 5, {{"esedekesseg", later}});
        invoice("F4", 6, {{"rontott", 1}});
        invoice("F5", 7, {{"stornoszam", "F6"}});
        invoice("F6", 8, {{"storno", 1}, {"brutto", -1270.0}, {"valutabrutto", -1270.0}});

        TSzamlaSzuroAdatok f;
        f.Reset();
        f.Rontott = true;
        InvoiceListStatement st =
            InvoiceListQuery::Outgoing(db(), f, "szamlaszam", false, QDate::currentDate());
        InvoiceListQuery::ResolvePostingLine(db(), st.sql, false);
        const QString table = dunning::TFizetesiFelszolitasokKiallitDm::CreateInputTable(db());
        const DunningHandOver handed = FillDunningInput(db(), table, st.sql, st.params);
        QCOMPARE(handed.written, 2);
        QCOMPARE(
            fx->rows(QStringLiteral("SELECT szamlaszam, fennmarado FROM %1 ORDER BY szamlaszam").arg(table)),
            (QStringList{"E1 1270", "E2 270"}));
        QCOMPARE(handed.leftOut, (QStringList{"F1", "F2", "F3", "F4", "F5", "F6"}));
        QCOMPARE(Msg::MSG_DUNNING_KIMARADT.arg(LeftOutInvoiceList(handed.leftOut)).text(),
                 QStringLiteral("Fizetési felszólítás csak lejárt, ki nem egyenlített számláról készül. "
                                "Kimaradt a listából: F1, F2, F3, F4, F5, F6"));
    }

    void aLongListOfLeftOutInvoicesIsCut() {
        QStringList numbers;
        for (int i = 1; i <= 23; ++i)
            numbers << QStringLiteral("%1/2026").arg(i);
        QCOMPARE(LeftOutInvoiceList(numbers, 2), QStringLiteral("1/2026, 2/2026 és még 21 számla"));
        QCOMPARE(LeftOutInvoiceList(numbers.mid(0, 2), 2), QStringLiteral("1/2026, 2/2026"));
    }
};

CV_TEST_MAIN(TestDunningHandOver)
#include "test_dunninghandover.moc"
