// SPDX-License-Identifier: LicenseRef-Corvantis
// The VAT balance on a company schema: the outgoing invoices and the receipts not invoiced against
// the incoming invoices (a foreign line's supplier VAT at its VAT exchange rate), voided invoices out,
// the rates, groups and payment dates narrowing it; and the window's lines and print.
#include "common/SessionState.h"
#include "reports/ReportRows.h"
#include "reports/common/ReportSql.h"
#include "reports/vat/TAfaEgyenlegForm.h"
#include "reports/vat/VatBalanceQuery.h"
#include "support/QuietMainWindowServices.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/ShippedLayouts.h"
#include "support/TestMain.h"

#include <QAction>
#include <QLineEdit>
#include <QScopeGuard>

using namespace cv;
using namespace cv::test;

class TestVatBalance : public QObject {
    Q_OBJECT
    std::unique_ptr<ShopFixture> fx;

    void line(const QString& document, const char* movement, const char* code, double net, double vat,
              const QVariantMap& more = {}, const QVariantMap& text = {}) {
        QVariantMap row{
            {"mozgaskod", movement}, {"afakod", code},      {"afakulcs", QString(code).toDouble()},
            {"afaertek", vat},       {"brutto", net + vat}, {"valutaertek", net},
            {"afaarfolyam", 1.0}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row.insert(it.key(), it.value());
        ReportItem(*fx, document, 1, 1, net, row, text);
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<ShopFixture>();
        fx->forintBasics();
        fx->vat("5", 5, 2, "5%");
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Készpénz"}});
        Session().BaseCurrencyName = "Ft";
        Session().HasRight = [](const QString&) { return true; };
        fx->product("P1", "Termék");
        const int customer = fx->customer("Alma Kft.");
        InsertOutgoingInvoice(*fx, "1", 1, customer, "Alma Kft.",
                              {{"teljesites", "2026-03-05"}, {"kifizetes", "2026-03-06"}});
        line("1", "S", "27", 10000, 2700);
        // A hidden line (its text row's flag) is no line of the invoice, outgoing or incoming.
        line("1", "S", "27", 5555, 1500, {}, {{"rejtett", 1}});
        InsertOutgoingInvoice(*fx, "2", 2, customer, "Alma Kft.",
                              {{"teljesites", "2026-03-06"}, {"csopkod", 2}});
        line("2", "S", "5", 2000, 100);
        InsertOutgoingInvoice(*fx, "3", 3, customer, "Alma Kft.", {{"rontott", 1}});
        line("3", "S", "27", 9999, 2700);
        const int receipt = ReportReceipt(*fx, "2026-03-07");
        line(QString::number(receipt), "P", "27", 1000, 270);
        InsertIncomingInvoice(*fx, 100, customer, {{"teljesites", "2026-03-04"}});
        line("100", "Q", "27", 4000, 1080);
        line("100", "Q", "27", 20000, 5400, {{"valutaertek", 50.0}, {"afaarfolyam", 410.0}});
        line("100", "Q", "27", 3333, 900, {}, {{"rejtett", 1}});
        InsertIncomingInvoice(*fx, 101, customer, {{"rontott", 1}});
        line("101", "Q", "27", 7777, 2000);
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }

    // Outgoing 10,000 + 2,700 and 2,000 + 100 and a receipt of 1,000 + 270; incoming 4,000 + 1,080 and
    // a line of 50 EUR at 27 % and the VAT rate 410 (20,000 + 5,400); the voided invoices and the
    // hidden line left out.
    void balanceSetsOutgoingAgainstIncoming() {
        const VatBalance b = VatBalanceQuery::Run(fx->db(), VatBalanceFilter{});
        QCOMPARE(b.net(), -11000.0);
        QCOMPARE(b.vat(), -3410.0);
        QCOMPARE(b.inSupplierVat, 6615.0);
        QCOMPARE(b.supplierVat(), -3545.0);
        QCOMPARE(b.gross(), -14410.0);
    }

    void criteriaNarrowTheBalance_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<double>("outgoingNet");
        QTest::addColumn<double>("incomingNet");
        QTest::newRow("the 5 % rate only") << "rate" << 2000.0 << 0.0;
        QTest::newRow("outgoing group 2 keeps the receipts") << "group" << 3000.0 << 24000.0;
        QTest::newRow("paid from the 6th: unpaid invoices drop out, receipts by their date")
            << "payment" << 1000.0 << 0.0;
        QTest::newRow("fulfilled from the 5th") << "fulfilled" << 13000.0 << 0.0;
    }
    void criteriaNarrowTheBalance() {
        QFETCH(QString, change);
        QFETCH(double, outgoingNet);
        QFETCH(double, incomingNet);
        VatBalanceFilter f;
        f.rates = {{27, "27%", false}, {5, "5%", false}};
        f.outgoingGroups = {{1, "Normál", false}, {2, "Egyéb", false}};
        if (change == "rate")
            f.rates[1].Kijelolt = true;
        else if (change == "group")
            f.outgoingGroups[1].Kijelolt = true;
        else if (change == "payment") {
            f.byPayment = true;
            f.from = QDate(2026, 3, 7);
        } else if (change == "fulfilled")
            f.from = QDate(2026, 3, 5);
        const VatBalance b = VatBalanceQuery::Run(fx->db(), f);
        QCOMPARE(b.outNet, outgoingNet);
        QCOMPARE(b.inNet, incomingNet);
    }

    // A receipt that was invoiced is the invoice's; when that invoice was stornoed, the receipt counts
    // again.
    void aReceiptCountsAgainWhenItsInvoiceWasStornoed_data() {
        QTest::addColumn<QString>("storno");
        QTest::addColumn<double>("outgoingNet");
        QTest::newRow("its invoice stands") << "" << 13000.0;
        QTest::newRow("its invoice was stornoed") << "S-1/2026" << 13500.0;
    }
    void aReceiptCountsAgainWhenItsInvoiceWasStornoed() {
        QFETCH(QString, storno);
        QFETCH(double, outgoingNet);
        const int customer = fx->db().scalar(QStringLiteral("SELECT min(kod) FROM ugyfel1")).toInt();
        InsertOutgoingInvoice(*fx, "10/2026", 10, customer, "Alma Kft.",
                              {{"teljesites", "2026-03-08"}, {"stornoszam", storno}});
        const int receipt = ReportReceipt(*fx, "2026-03-08", {{"szamlaszam", "10/2026"}});
        line(QString::number(receipt), "P", "27", 500, 135);
        const test::Finally cleanup([&] {
            fx->db().exec(QStringLiteral("DELETE FROM konyv WHERE bizonylatszam = ? AND mozgaskod = 'P'"),
                          {QString::number(receipt)});
            fx->db().exec(QStringLiteral("DELETE FROM penztargep_blokk WHERE sorszam = ?"), {receipt});
            fx->db().exec(QStringLiteral("DELETE FROM kimeno WHERE szamlaszam = '10/2026'"));
        });
        QCOMPARE(VatBalanceQuery::Run(fx->db(), VatBalanceFilter{}).outNet, outgoingNet);
    }

    // A voided receipt keeps its ledger rows as they were (movement P): only its voided header leaves
    // it out of the balance, which stays as it was without it.
    void aVoidedReceiptChangesNothing() {
        const int receipt = ReportReceipt(*fx, "2026-03-07", {{"rontott", 1}});
        line(QString::number(receipt), "P", "27", 700, 189);
        const test::Finally cleanup([&] {
            fx->db().exec(QStringLiteral("DELETE FROM konyv WHERE bizonylatszam = ? AND mozgaskod = 'P'"),
                          {QString::number(receipt)});
            fx->db().exec(QStringLiteral("DELETE FROM penztargep_blokk WHERE sorszam = ?"), {receipt});
        });
        const VatBalance b = VatBalanceQuery::Run(fx->db(), VatBalanceFilter{});
        QCOMPARE(b.outNet, 13000.0);
        QCOMPARE(b.vat(), -3410.0);
    }

    // The balance opens as a window of its own, which marks the main window busy: closing it ends that,
    // so the ribbon's other actions work again.
    void windowShowsTheLinesAndPrints() {
        struct Services : QuietMainWindowServices {
            bool busy = true;
            void SetBusy(bool on) override { busy = on; }
        } services;
        ShippedLayoutCapture printer;
        TAfaEgyenlegForm form;
        form.InitList();
        form.show();
        QCOMPARE(form.ENetto->text(), QString("-11\u00A0000 Ft"));
        QCOMPARE(form.ESzAfa->text(), QString("-3\u00A0545 Ft"));
        form.ActNyomtatas->trigger();
        QCOMPARE(printer.problems, QStringList());
        form.close();
        QVERIFY(!services.busy);
    }
};

CV_TEST_MAIN(TestVatBalance)
#include "test_vatbalance.moc"
