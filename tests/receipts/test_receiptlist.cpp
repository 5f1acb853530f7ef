// SPDX-License-Identifier: LicenseRef-Corvantis
// The receipt list on a company schema: the period and the not-invoiced option filter on the server
// with bound values and the totals agree with the rows; the list window pages its rows, the filter
// refuses a reversed period, the view shows a receipt with its items and steps through the list, and
// in the drill-down's mode reads the department and job from the receipt; the receipts an invoice
// may be made from.
#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/ListPrintRequest.h"
#include "common/SessionState.h"
#include "common/ShopFixture.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "receipts/invoice/TfrmPGepSzamlaKeszit.h"
#include "receipts/list/ReceiptListQuery.h"
#include "receipts/list/TPblokkkivetitForm.h"
#include "receipts/list/TPblokkszuresform.h"
#include "receipts/list/TpblokklekerdezForm.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/WindowTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

using namespace cv;
using cv::test::ScriptedDialogs;

// Drives the receipt list, its filter, its view and the receipt-invoice window against a schema
// built by one ShopFixture, which lives from initTestCase to cleanupTestCase. The receipt() helper
// writes a header and its ledger row directly in SQL, so these tests do not depend on the save.
// The forms then run as a user would run them, with ScriptedDialogs answering the message boxes
// and acting inside the modal windows. The receipt tables are emptied before each test, while
// Session() and the installed printer, invoicing and layout entries are global and must be put
// back by the test that changes them.
class TestReceiptList : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // The buyer that receipt() falls back to when its buyer argument is 0.
    int customer = 0;
    int company = 0; // a customer with a company's full name

    DbConnection& db() { return fx->db(); }
    // A receipt of the day with one item row.
    int receipt(const QDate& day, double net, const QString& invoice = {}, int voided = 0, int buyer = 0) {
        // The number is the highest one plus one, and 1 in an empty table. Since init() empties
        // the table, a test can count on its receipts being 1, 2, 3 in the order it makes them.
        const int number = db().scalar("SELECT coalesce(max(sorszam), 0) + 1 FROM penztargep_blokk").toInt();
        // The time is 23:00, so that a period ending on this day finds the receipt only if its
        // upper bound takes in the whole day and not just its midnight.
        fx->insert("penztargep_blokk", {{"sorszam", number},
                                        {"datum", day.startOfDay().addSecs(23 * 3600).toString(Qt::ISODate)},
                                        {"netto", net},
                                        {"afaertek", net * 0.27},
                                        {"brutto", net * 1.27},
                                        {"kpfizetve", net * 1.27},
                                        {"knetto", 0},
                                        {"kbrutto", 0},
                                        {"kafaertek", 0},
                                        {"rontott", voided},
                                        {"raktar", 1},
                                        {"ugyfelkod", buyer ? buyer : customer},
                                        {"szamlaszam", invoice},
                                        {"fizetesimod", 1},
                                        {"reszlegszam", 2},
                                        {"munkaszam", 3}});
        // The ledger row is tied to the receipt by the kind "P" and by the number written as text.
        // Its item text carries the number too, so a test can tell whose items a window shows.
        fx->ledger("P", 0, 1, net, {{"bizonylatszam", QString::number(number)}, {"netto", net}},
                   {{"arumegnevezes", QStringLiteral("Tétel %1").arg(number)}});
        return number;
    }
    // Runs the query as the server gets it and returns "number customer" for each row in the order
    // received, so one comparison checks both the filter and the sorting.
    QStringList listed(const ReceiptListCriteria& c, const QString& order = QStringLiteral("Sorszam")) {
        QVariantMap params;
        SqlDataSet q(QStringLiteral("q"), &db());
        // Sql() returns the text and fills params with the values that belong to it. They have to
        // be set on the data set before open(), because the text holds just their names.
        q.sql = ReceiptListQuery::Sql(c, order, params);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        QStringList rows;
        for (q.first(); !q.eof(); q.next())
            rows << QStringLiteral("%1 %2")
                        .arg(q.fieldValue("Sorszam").toInt())
                        .arg(q.fieldValue("CelSzoveg").toString());
        return rows;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        // The base currency must exist under the code given to Session() below. Its name is what
        // the totals and the view put after the amounts, as in "300 Ft".
        fx->currency(1, "Ft", 0, 0, 0, 0, 0);
        fx->warehouse(1);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Készpénz"}});
        // Department 2 and job 3 are the codes receipt() writes into each header. The view
        // resolves them to "Bolt (2)" and "Pult (3)".
        fx->insert("reszleg", {{"reszkod", 2}, {"resznev", "Bolt"}});
        fx->insert("munkaszam", {{"munkod", 3}, {"munmegnev", "Pult"}});
        customer = fx->customer("Vevő Kft.");
        company = fx->customer("Minta Vevő Kereskedelmi Kft.");
        Session().BaseCurrencyCode = 1;
        // Every right is granted by default, so an action found disabled in a test has another
        // cause, unless the test replaces this function.
        Session().HasRight = [](const QString&) { return true; };
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }
    // The buyers, the department and the job stay from initTestCase. Just the receipts and their
    // ledger rows go, which also starts the numbering at 1 again.
    void init() { fx->clear({"penztargep_blokk", "konyv", "konyv2"}); }

    void thePeriodAndTheOptionFilterOnTheServer() {
        receipt(QDate(2026, 3, 9), 100);
        receipt(QDate(2026, 3, 10), 200);           // issued at 23:00 of the last day
        receipt(QDate(2026, 3, 10), 300, "5/2026"); // invoiced
        receipt(QDate(2026, 3, 11), 400);
        ReceiptListCriteria c;
        // A period of one day: receipts 1 and 4 lie on the days next to it and must fall out on
        // either side.
        c.from = c.until = QDate(2026, 3, 10);
        // The criteria leave invoiced receipts out unless told otherwise, so receipt 3 is missing
        // here and appears once the option is switched off.
        QCOMPARE(listed(c), QStringList({"2 Vevő Kft."}));
        c.notInvoicedOnly = false;
        QCOMPARE(listed(c), QStringList({"2 Vevő Kft.", "3 Vevő Kft."}));
        // An order text that is no column of the list must not reach the SQL as it stands.
        // Followed literally, "Netto DESC" would put receipt 3 with 300 before receipt 2 with 200;
        // the rows come by number instead.
        QCOMPARE(listed(c, "Netto DESC; DROP TABLE konyv"), QStringList({"2 Vevő Kft.", "3 Vevő Kft."}));
        // The totals are read by a query of their own from the same criteria. Receipts 2 and 3
        // give a count of 2 and a net of 200 + 300 = 500.
        const ReceiptListQuery::Totals t = ReceiptListQuery::ReadTotals(db(), c);
        QCOMPARE(t.count, 2);
        QCOMPARE(t.net, 500.0);
        // Null dates leave the period open at both ends, so with the option off all four receipts
        // count.
        QCOMPARE(ReceiptListQuery::ReadTotals(db(), ReceiptListCriteria{QDate(), QDate(), false}).count, 4);
    }

    void voidedAndInvoicedReceiptsAreNotInvoiced_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        // An empty expected text stands for a successful Load, which returns the refusal sentence
        // or nothing.
        QTest::newRow("free") << ""
                              << "";
        QTest::newRow("voided") << "voided"
                                << "Rontott nyugtából nem készíthető számla!";
        QTest::newRow("invoiced") << "invoiced"
                                  << "A kiválasztott nyugtából már készült számla";
    }
    void voidedAndInvoicedReceiptsAreNotInvoiced() {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        // The acceptable receipt comes first in the list given to Load, so a refusal shows that
        // the receipts after the first are checked as well.
        const int free = receipt(QDate(2026, 3, 10), 100);
        const int other =
            receipt(QDate(2026, 3, 10), 100, kind == "invoiced" ? "7/2026" : "", kind == "voided");
        TfrmPGepSzamlaKeszit window;
        QCOMPARE(window.Load({free, other}), expected);
    }

    void theListShowsTheFilteredReceiptsWithTheirTotals() {
        for (int i = 0; i < 3; ++i)
            receipt(QDate::currentDate(), 100);
        // Yesterday's receipt has a net of 1000, so it would show in both the count and the sum if
        // the list's starting period let it in.
        receipt(QDate::currentDate().addDays(-1), 1000);
        TpblokklekerdezForm list;
        // InitList comes before RunQuery in each test that runs the query: it prepares the form,
        // and the query then fills the rows, the totals and the title.
        list.InitList();
        list.RunQuery();
        QCOMPARE(list.Totals.count, 3);
        QCOMPARE(list.windowTitle(), QStringLiteral("Pénztárgépes nyugták - 3 tétel listázva"));
        QCOMPARE(list.NettoOsszesen->text(), QStringLiteral("300 Ft"));
        // The invoice window's entry is not there: the action names it.
        QVERIFY(!list.BizonylatSzamlaz->isEnabled());
        QCOMPARE(list.BizonylatSzamlaz->property("cvWaitsFor").toString(),
                 QStringLiteral("TSzamlaKeszitesForm"));
        // The full list drops the starting period, so yesterday's receipt joins the three of
        // today.
        list.TeljesListaExecute();
        QCOMPARE(list.Totals.count, 4);
    }

    // A receipt's date with its time shows whole in the list ("2026.12.28. 23:00"), as do its
    // amounts and its customer's full company name.
    void theListShowsTheDateAndTimeWhole() {
        // One receipt has the short customer name and the other the long company name, so the
        // column is tested with the longer text too.
        receipt(QDate::currentDate(), 100);
        receipt(QDate::currentDate(), 100, {}, 0, company);
        TpblokklekerdezForm list;
        list.InitList();
        list.RunQuery();
        list.show();
        // The window has to be shown and its pending events handled before the cells have their
        // real widths to measure.
        QCoreApplication::processEvents();
        QStringList cut;
        for (const auto& [cell, text] : test::CutCells(&list))
            cut << cell;
        // On failure the message lists the cells that were cut, one on each line.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // The user's stored layout of the list wins over the list's own column widths; the columns it
    // does not name follow.
    void aStoredLayoutKeepsItsColumnWidths() {
        receipt(QDate::currentDate(), 100, {}, 0, company);
        TAblakParamRoutines store(QStringLiteral("cvNyugtaOszlopTeszt"));
        // The forms reach the layout store through this global pointer, which here points to a
        // local object. The guard clears it even when a comparison fails and leaves the test
        // early; being declared after the store, it runs before the store is destroyed.
        SetAblakParamRoutines(&store);
        const auto restore = qScopeGuard([] { SetAblakParamRoutines(nullptr); });
        TAblakParamSettings stored;
        stored.Width = 700;
        stored.Height = 400;
        stored.Fields = {"Sorszam", "CelSzoveg", "Brutto"};
        stored.Widths = {"9", "12", "14"};
        // The layout is filed under the list's name and must be there before InitList, because the
        // form is built after it and has to find it.
        store.PutSettings(QStringLiteral("Pénztárgépes nyugták"), stored);
        TpblokklekerdezForm list;
        list.InitList();
        list.show();
        QCoreApplication::processEvents();
        QStringList shown;
        // Just the first three columns are compared: they are the ones the layout names, in its
        // order and with its widths. The titles still come from the list itself.
        for (const GridColumn& c : list.wwDBGrid1->columns().mid(0, 3))
            shown << QStringLiteral("%1 %2 %3").arg(c.fieldName, c.title).arg(c.width);
        QCOMPARE(shown, QStringList({"Sorszam Sorszám 9", "CelSzoveg Vevő 12", "Brutto Bruttó 14"}));
    }

    // The list voids the current receipt after asking; an invoiced receipt cannot be voided, and a
    // receipt invoiced meanwhile by another workstation is refused with the sentence the user reads.
    void theListVoidsTheCurrentReceiptAfterAsking() {
        const int number = receipt(QDate::currentDate(), 100);
        TpblokklekerdezForm list;
        list.InitList();
        list.RunQuery();
        QVERIFY(list.Rontott->isEnabled());
        ScriptedDialogs dialogs;
        // The question must name the receipt's number, so the user can see which one is about to
        // be voided.
        dialogs.expect(DialogKind::Confirmation, "MSG_RONTJA_BIZONYLAT")
            .saying(QStringLiteral("Biztosan rontja a %1. számú bizonylatot?").arg(number))
            .answer(mrYes);
        list.RontottExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(db().scalar("SELECT rontott FROM penztargep_blokk WHERE sorszam = ?", {number}).toInt(), 1);
        // The action goes off without the test running the query again, so RontottExecute itself
        // brings the list up to date.
        QVERIFY(!list.Rontott->isEnabled());

        const int invoicedMeanwhile = receipt(QDate::currentDate(), 200);
        // The second receipt was written after the list was read, so the query has to run again
        // before locate() can make it the current row.
        list.RunQuery();
        QVERIFY(list.PblokkQuery->locate("sorszam", {invoicedMeanwhile}));
        QVERIFY(list.Rontott->isEnabled());
        // The change goes straight to the table, behind the open list. The list's row still looks
        // free, so the refusal has to come from what the voiding reads from the database.
        db().exec("UPDATE penztargep_blokk SET szamlaszam = '2026/00007' WHERE sorszam = ?",
                  {invoicedMeanwhile});
        ScriptedDialogs refused;
        refused.expect(DialogKind::Confirmation, "MSG_RONTJA_BIZONYLAT").answer(mrYes);
        // The warning follows the question: the user has already said yes when the voiding finds
        // the invoice number.
        refused.expect(DialogKind::Warning, "MSG_KISZAMLAZOTT_PBLOKK")
            .saying("A kiválasztott nyugtából már készült számla");
        list.RontottExecute();
        CV_VERIFY_DIALOGS_DONE(refused);
        QCOMPARE(db().scalar("SELECT rontott FROM penztargep_blokk WHERE sorszam = ?", {invoicedMeanwhile})
                     .toInt(),
                 0);
    }

    // Each right of the list governs its own action: without it the action is disabled while the
    // others stay enabled, a voiding started anyway asks nothing and voids nothing, and the view says
    // that the right is missing instead of opening.
    void eachActionFollowsItsOwnRight_data() {
        QTest::addColumn<QString>("denied");
        // No right has an empty name, so this row denies nothing and serves as the comparison for
        // the others.
        QTest::newRow("every right") << "";
        QTest::newRow("list print") << "PBLOKK_LISTANYOMTATAS";
        QTest::newRow("invoicing") << "PBLOKK_SZAMLAZAS";
        QTest::newRow("new receipt") << "PBLOKK_BLOKKKIALLIT";
        QTest::newRow("voiding") << "PBLOKK_RONTAS";
        QTest::newRow("view") << "PBLOKK_KIVETIT";
    }
    void eachActionFollowsItsOwnRight() {
        QFETCH(QString, denied);
        const int number = receipt(QDate::currentDate(), 100);
        // Grants every right but the denied one. The name is captured by value, so the function
        // does not refer to the test's local variable.
        Session().HasRight = [denied](const QString& right) { return right != denied; };
        const auto rights = qScopeGuard([] { Session().HasRight = [](const QString&) { return true; }; });
        // Printing and invoicing get functions that do nothing, so the rows of this test differ in
        // the right alone. Without an invoicing entry the action would stay disabled even with its
        // right.
        SetListPrinter([](const ListPrintRequest&) {});
        const auto printer = qScopeGuard([] { SetListPrinter({}); });
        // std::exchange puts in the new entry and hands back the earlier one, which the guard
        // below restores for the following tests.
        const auto installed = std::exchange(TpblokklekerdezForm::InvoiceFromReceipts(),
                                             [](const QList<int>&, std::function<void()>) {});
        const auto invoicing = qScopeGuard([&] { TpblokklekerdezForm::InvoiceFromReceipts() = installed; });
        TpblokklekerdezForm list;
        list.InitList();
        list.RunQuery();
        // The view's right is not in this table because its check is different: its action is
        // called below and has to answer with a warning.
        const QList<std::pair<QString, QAction*>> actions{{"PBLOKK_LISTANYOMTATAS", list.ActNyomt},
                                                          {"PBLOKK_SZAMLAZAS", list.BizonylatSzamlaz},
                                                          {"PBLOKK_BLOKKKIALLIT", list.ActUjNyugta},
                                                          {"PBLOKK_RONTAS", list.Rontott}};
        for (const auto& [right, action] : actions)
            QVERIFY2(action->isEnabled() == (right != denied), qPrintable(right));
        ScriptedDialogs dialogs;
        // The method is called directly, past the disabled action. No dialog is scripted for it,
        // so the missing right must stop it before the question.
        if (denied == "PBLOKK_RONTAS") {
            list.RontottExecute();
            QCOMPARE(db().scalar("SELECT rontott FROM penztargep_blokk WHERE sorszam = ?", {number}).toInt(),
                     0);
        }
        if (denied == "PBLOKK_KIVETIT") {
            dialogs.expect(DialogKind::Warning, "MSG_MUVELETHEZ_NINCS_ENGEDELY")
                .saying("A kiválasztott művelethez nincs engedélye. További információért, kérem lépjen "
                        "kapcsolatba a rendszergazdával!");
            list.ActMegtekintesExecute();
        }
        // In the rows that open nothing this confirms that no dialog was left waiting.
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void aReversedPeriodIsRefusedByTheFilter() {
        TPblokkszuresform filter;
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "msgKezdoNagyobbZaronal")
            .saying("A kezdő dátum nem lehet későbbi, mint a záró dátum!");
        // Run() blocks in the modal window, so the input has to come from this function, which is
        // called once the window is up.
        dialogs.whenShown("Pblokkszuresform", [&](QDialog&) {
            filter.DatumTol->setDate(QDate(2026, 3, 12));
            filter.DatumIg->setDate(QDate(2026, 3, 10));
            // The first OK has 12 March to 10 March: the warning comes and the window stays open
            // with its fields, ready for a correction.
            filter.OKBtn->click();
            QVERIFY(filter.isVisible());
            // Only the start date is corrected. The end date of 10 March must survive the refusal,
            // as the criteria read after Run() show.
            filter.DatumTol->setDate(QDate(2026, 3, 1));
            filter.cbSzamlazatlan->setChecked(false);
            filter.OKBtn->click();
        });
        QCOMPARE(filter.Run(), int(mrOk));
        QCOMPARE(filter.Criteria.from, QDate(2026, 3, 1));
        QCOMPARE(filter.Criteria.until, QDate(2026, 3, 10));
        QVERIFY(!filter.Criteria.notInvoicedOnly);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void theViewStepsThroughTheListAndShowsTheItems() {
        const int first = receipt(QDate::currentDate(), 100);
        const int second = receipt(QDate::currentDate(), 200);
        TpblokklekerdezForm list;
        list.InitList();
        list.RunQuery();
        // The view starts from the list's current row, so the list is put on the first receipt to
        // make the steps predictable.
        list.PblokkQuery->first();
        TPblokkkivetitForm& view = *list.Kivetit;
        ScriptedDialogs dialogs;
        dialogs.whenShown("PblokkkivetitForm", [&](QDialog&) {
            QCOMPARE(view.edtSorszam->text(), QString::number(first));
            QCOMPARE(view.edtVevo->text(), QStringLiteral("Vevő Kft."));
            QCOMPARE(view.edtReszleg->text(), QStringLiteral("Bolt (2)"));
            QCOMPARE(view.TetelQuery->fieldValue("Arumegnevezes").toString(),
                     QStringLiteral("Tétel %1").arg(first));
            // On the first row there is nothing before it, so the previous button is off.
            QVERIFY(!view.btnElozo->isEnabled());
            view.btnKovetkezo->click();
            QCOMPARE(view.edtSorszam->text(), QString::number(second));
            // The second receipt's net of 200 gives 200 * 1.27 = 254 gross, so the amounts have
            // moved along with the number.
            QCOMPARE(view.edtBrutto->text(), QStringLiteral("254 Ft"));
            view.btnBezar->click();
        });
        list.ActMegtekintesExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The drill-down's rows have no department or job: with the flag 1 the view reads them.
    void inTheDrillDownModeTheViewReadsTheDepartmentFromTheReceipt() {
        const int number = receipt(QDate::currentDate(), 100);
        // The stand-alone rows carry just the number and the customer, so a department or job
        // shown by the view cannot come from them.
        MemDataSet drill(QStringLiteral("BizQuery"));
        drill.addField(QStringLiteral("Sorszam"), FieldType::Integer);
        drill.addField(QStringLiteral("CelSzoveg"), FieldType::String, 45);
        drill.open();
        drill.append();
        drill.fieldByName(QStringLiteral("Sorszam")).setValue(number);
        drill.fieldByName(QStringLiteral("CelSzoveg")).setValue(QStringLiteral("Vevő Kft."));
        drill.post();
        DataSource source(QStringLiteral("BizDS"));
        source.setDataSet(&drill);
        TPblokkkivetitForm view;
        // With flag 0 the job stays empty, as the row has no such field. With flag 1 the same row
        // shows "Pult (3)", looked up through the receipt's number.
        for (const int flag : {0, 1}) {
            view.SetSource(&source, flag);
            view.LoadReceipt();
            QCOMPARE(view.edtMunkaszam->text(), flag == 1 ? QStringLiteral("Pult (3)") : QString());
        }
    }

    // In the drill-down mode previous and next step through the drill-down's rows, each receipt
    // showing its own department and job read from the receipt.
    void inTheDrillDownModeTheViewStepsThroughTheDrillDownsRows() {
        const int first = receipt(QDate::currentDate(), 100);
        const int second = receipt(QDate::currentDate(), 200);
        // The second receipt loses its job, so a text left over from the first one would be
        // noticed after the step.
        db().exec("UPDATE penztargep_blokk SET munkaszam = NULL WHERE sorszam = ?", {second});
        MemDataSet drill(QStringLiteral("BizQuery"));
        drill.addField(QStringLiteral("Sorszam"), FieldType::Integer);
        drill.open();
        for (const int number : {first, second}) {
            drill.append();
            drill.fieldByName(QStringLiteral("Sorszam")).setValue(number);
            drill.post();
        }
        // Appending leaves the data set on the last row. It goes back to the first before the view
        // is given it.
        drill.first();
        DataSource source(QStringLiteral("BizDS"));
        source.setDataSet(&drill);
        TPblokkkivetitForm view;
        view.SetSource(&source, 1);
        ScriptedDialogs dialogs;
        dialogs.whenShown("PblokkkivetitForm", [&](QDialog&) {
            QCOMPARE(view.edtSorszam->text(), QString::number(first));
            QCOMPARE(view.edtMunkaszam->text(), QStringLiteral("Pult (3)"));
            QVERIFY(!view.btnElozo->isEnabled());
            view.btnKovetkezo->click();
            QCOMPARE(view.edtSorszam->text(), QString::number(second));
            QCOMPARE(view.edtMunkaszam->text(), QString());
            QCOMPARE(view.TetelQuery->fieldValue("Arumegnevezes").toString(),
                     QStringLiteral("Tétel %1").arg(second));
            QVERIFY(!view.btnKovetkezo->isEnabled());
            // Stepping back from the last row shows that the view follows the data set both ways.
            view.btnElozo->click();
            QCOMPARE(view.edtSorszam->text(), QString::number(first));
            view.btnBezar->click();
        });
        view.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The receipt-invoice window holds the invoice of the receipts as the invoice print reads it.
    void theReceiptInvoiceWindowHoldsTheReceiptsAsAnInvoice() {
        const int first = receipt(QDate::currentDate(), 100);
        const int second = receipt(QDate::currentDate(), 200);
        TfrmPGepSzamlaKeszit window;
        QCOMPARE(window.Load({first, second}), QString());
        // The checks go through the interface the print uses, not through the window's own
        // members.
        IInvoicePrintSource& source = window;
        QCOMPARE(source.header().fieldValue("UGYFELKOD").toInt(), customer);
        // The header adds up both receipts: 127 + 254 = 381 gross.
        QCOMPARE(source.header().fieldValue("BRUTTO").toDouble(), 381.0);
        QVERIFY(source.header().fieldValue("EGYEDICIM").toString().startsWith(QStringLiteral("Vevő Kft.")));
        QCOMPARE(source.items(false).knownRecordCount(), 2);
        QCOMPARE(source.items(true).knownRecordCount(), 2);
        // The item set has a cursor of its own, so it is put on its first row before a field is
        // read.
        source.items(true).first();
        QCOMPARE(source.items(true).fieldValue("AruMegnevezes").toString(),
                 QStringLiteral("Tétel %1").arg(first));
        QCOMPARE(source.copiesText(), QStringLiteral("1"));
        QCOMPARE(source.invoiceLanguage(), 0);
        QVERIFY(source.isReceiptInvoiceWindow());
        // Until the invoice window's entry is there, issuing names it.
        window.show();
        QVERIFY(!window.btnSzamla->isEnabled());
        QCOMPARE(window.btnSzamla->property("cvWaitsFor").toString(), QStringLiteral("TSzamlaKeszitesForm"));
        // An invoiced receipt is refused.
        db().exec("UPDATE penztargep_blokk SET szamlaszam = '9/2026' WHERE sorszam = ?", {second});
        // The same window is loaded again. Load reads the receipts afresh, so the number written
        // just now is seen and the second receipt refuses the whole list.
        QCOMPARE(window.Load({first, second}), QStringLiteral("A kiválasztott nyugtából már készült számla"));
    }
};

// The class with Q_OBJECT is declared in this source file, so moc's output has to be included
// after it; without that the test slots are not found or linked.
CV_TEST_MAIN(TestReceiptList)
#include "test_receiptlist.moc"
