// SPDX-License-Identifier: LicenseRef-Corvantis
// The order list hands its orders to the offer and order editor: the current order modified in place,
// copied into a new order of its kind, and confirmations made into one supplier order, with the
// refusals and questions before the editor opens and the list refreshed after the save.
#include "common/DataSource.h"
#include "common/SessionState.h"
#include "common/ShopFixture.h"
#include "common/SqlDataSet.h"
#include "orders/editor/TAjanlatKeszitesForm.h"
#include "orders/orderlist/TMegrendeleslekerdform.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>

using namespace cv;
using cv::test::ScriptedDialogs;

class TestOrderEditing : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    int customer = 0;
    int supplier = 0;

    DbConnection& db() { return fx->db(); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }

    // A document saved by the editor: chairs at 1000 for the customer (a supplier order: the supplier).
    int save(OrderKind kind, double chairs) {
        TAjanlatKeszitesForm form(fx->dm());
        form.SetConfirmationMode(kind == OrderKind::Confirmation);
        form.SetSupplierOrderMode(kind == OrderKind::SupplierOrder);
        form.SelectCurrency(1);
        form.PrepareDocument(false);
        form.SetCustomer(kind == OrderKind::SupplierOrder ? supplier : customer);
        form.AddLine(QStringLiteral("SZEK"), chairs, 1000);
        return form.SaveDocument(true);
    }
    std::unique_ptr<TMegrendeleslekerdform> list(bool confirmations, int current = 0) {
        auto w = std::make_unique<TMegrendeleslekerdform>();
        w->SetConfirmationMode(confirmations);
        w->InitList();
        w->RunQuery();
        if (current)
            w->MEgrendelesLekerd->locate(QStringLiteral("KOD"), {current});
        return w;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>(QStringLiteral("cv_rendeles_szerk_2026"));
        fx->forintBasics();
        fx->movementCodes();
        customer = fx->customer("Vevő Kft.");
        supplier = fx->customer("Szállító Bt.");
        SessionState& s = Session();
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
        s.HasRight = [](const QString&) { return true; };
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }
    void init() {
        fx->clear({"arajanlat", "vmegrendeles", "szmegrendeles", "konyv", "konyv2", "rakkeszm", "aru1",
                   "aru2", "aru3", "alkatreszek", "beallit"});
        fx->product("SZEK", "Szék", {{"afakod", "27"}, {"mee", "db"}});
        fx->product("ASZTAL", "Asztal", {{"afakod", "27"}, {"mee", "db"}});
    }

    // Modify opens the stored confirmation with its partner locked; the save changes it in place and
    // the list shows the new total.
    void modifyingSavesTheOrderInPlace() {
        const int kod = save(OrderKind::Confirmation, 2);
        auto w = list(true, kod);
        QVERIFY(w->ActModositas->isEnabled());
        ScriptedDialogs dialogs;
        QString caption;
        int lines = 0;
        bool listEnabled = true;
        dialogs.onWindow("AjanlatKeszitesForm", [&](QDialog& d) {
            auto& editor = static_cast<TAjanlatKeszitesForm&>(d);
            caption = editor.windowTitle();
            lines = editor.Tetelek->recordCount();
            listEnabled = w->isEnabled();
            editor.AddLine(QStringLiteral("ASZTAL"), 1, 5000);
            return editor.SaveDocument(true) ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        w->ActModositasExecute();
        QCOMPARE(caption, QString("Visszaigazolás módosítása"));
        QCOMPARE(lines, 1);
        QVERIFY(!listEnabled);
        QVERIFY(w->isEnabled());
        QCOMPARE(value("SELECT count(*) FROM vmegrendeles").toInt(), 1);
        QCOMPARE(w->MEgrendelesLekerd->fieldValue("KOD").toInt(), kod);
        QCOMPARE(w->MEgrendelesLekerd->fieldValue("NETTO").toDouble(), 7000.0);
    }

    // A voided or carried-over order is not modified; the warning names the reason.
    void modifyingIsRefusedForVoidedAndCarriedOverOrders_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("voided") << "rontott"
                                << "Rontott bizonylat esetén a művelet nem végrehajtható";
        QTest::newRow("carried over") << "atvezetve"
                                      << "Lezárt bizonylat esetén a művelet nem végrehajtható";
    }
    void modifyingIsRefusedForVoidedAndCarriedOverOrders() {
        QFETCH(QString, column);
        QFETCH(QString, sentence);
        const int kod = save(OrderKind::SupplierOrder, 2);
        auto w = list(false, kod);
        db().exec(QStringLiteral("UPDATE szmegrendeles SET %1 = 1").arg(column));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, {}).saying(sentence);
        w->ActModositasExecute();
    }

    // A confirmation whose supplier order was made is modified only after the user agrees.
    void modifyingAnOrderedConfirmationAsksFirst() {
        const int kod = save(OrderKind::Confirmation, 2);
        db().exec("UPDATE vmegrendeles SET megrendeles = 9");
        auto w = list(true, kod);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, {})
            .saying("A visszaigazoláshoz már társított szállítói megrendelést. Biztosan folytatja?")
            .answer(mrNo);
        w->ActModositasExecute();
        QCOMPARE(value("SELECT netto FROM vmegrendeles").toDouble(), 2000.0);
    }

    // Copy starts a new supplier order with the current one's partner and items, also from a closed one.
    void copyingMakesANewOrderOfTheKind() {
        const int kod = save(OrderKind::SupplierOrder, 3);
        db().exec("UPDATE szmegrendeles SET lezart = 1");
        auto w = list(false, kod);
        ScriptedDialogs dialogs;
        QString caption;
        dialogs.onWindow("AjanlatKeszitesForm", [&](QDialog& d) {
            auto& editor = static_cast<TAjanlatKeszitesForm&>(d);
            caption = editor.windowTitle();
            return editor.SaveDocument(true) ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        w->ActMasolasExecute();
        QCOMPARE(caption, QString("Szállítói megrendelés készítése"));
        QCOMPARE(
            value("SELECT count(*) FROM szmegrendeles WHERE ugyfelkod = ? AND netto = 3000 AND lezart = 0",
                  {supplier})
                .toInt(),
            1);
        QCOMPARE(w->MEgrendelesLekerd->recordCount(), 2);
    }

    // One supplier order from every listed confirmation: the editor holds the items of both, and the
    // saved order is written into each confirmation, whose action is then off.
    void aSupplierOrderFromTheWholeList() {
        const int first = save(OrderKind::Confirmation, 2);
        const int second = save(OrderKind::Confirmation, 5);
        auto w = list(true, first);
        QVERIFY(w->ActListabolMegrendeles->isEnabled());
        ScriptedDialogs dialogs;
        double quantity = 0;
        dialogs.onWindow("AjanlatKeszitesForm", [&](QDialog& d) {
            auto& editor = static_cast<TAjanlatKeszitesForm&>(d);
            for (const InvoiceLine& l : editor.Document().lines)
                quantity += l.Mennyiseg;
            editor.SetCustomer(supplier);
            return editor.SaveDocument(true) ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        w->ActVisszaigbolMEgrendelesExecute(true);
        QCOMPARE(quantity, 7.0);
        const int order = value("SELECT kod FROM szmegrendeles").toInt();
        QVERIFY(order > 0);
        QCOMPARE(value("SELECT megrendeles FROM vmegrendeles WHERE kod = ?", {first}).toInt(), order);
        QCOMPARE(value("SELECT megrendeles FROM vmegrendeles WHERE kod = ?", {second}).toInt(), order);
        QVERIFY(!w->ActVisszaigbolMEgrendeles->isEnabled());
    }

    // The walk over the list refuses before the editor opens.
    void aSupplierOrderFromTheListIsRefused_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("ordered") << "megrendeles = 9"
                                 << "A lista tartalmaz olyan visszaigazolásokat, melyekből készült "
                                    "szállítói rendelés!";
        QTest::newRow("currencies") << "valutakod = 2"
                                    << "A listát szűrje be egy valutanem szerint!";
        QTest::newRow("voided") << "rontott = 1"
                                << "A lista nem tartalmazhat rontott tételt!";
    }
    void aSupplierOrderFromTheListIsRefused() {
        QFETCH(QString, change);
        QFETCH(QString, sentence);
        const int first = save(OrderKind::Confirmation, 2);
        const int second = save(OrderKind::Confirmation, 5);
        db().exec(QStringLiteral("UPDATE vmegrendeles SET %1 WHERE kod = ?").arg(change), {second});
        auto w = list(true, first);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, {}).saying(sentence);
        w->ActVisszaigbolMEgrendelesExecute(true);
        QCOMPARE(value("SELECT count(*) FROM szmegrendeles").toInt(), 0);
    }

    // A confirmation already invoiced is named in a question; No leaves everything as it was.
    void anInvoicedConfirmationIsNamedFirst() {
        const int kod = save(OrderKind::Confirmation, 2);
        db().exec("UPDATE vmegrendeles SET szamlaszam = 'SZ-1'");
        auto w = list(true, kod);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, {})
            .saying(QStringLiteral("A 1/%1 visszaigazolás(ok)ból már készült számla/szállítólevél. Biztosan "
                                   "folytatja?")
                        .arg(QDate::currentDate().year()))
            .answer(mrNo);
        w->ActVisszaigbolMEgrendelesExecute(false);
        QCOMPARE(value("SELECT count(*) FROM szmegrendeles").toInt(), 0);
    }
};

CV_TEST_MAIN(TestOrderEditing)
#include "test_orderediting.moc"
