// SPDX-License-Identifier: LicenseRef-Corvantis
// The breakdown of invoices by VAT rate on a company schema: which documents it lists (invoices with
// items of the chosen codes, receipts not yet invoiced, incoming invoices), their values by rate, a
// code chosen twice counted once in the row totals, and the window's caption, filter and totals.
#include "common/DataGrid.h"
#include "common/PeriodList.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "common/SqlDataSet.h"
#include "invoicelists/vat/TKbontform.h"
#include "invoicelists/vat/VatBreakdownQuery.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/ShippedLayouts.h"
#include "support/TestMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::ShippedLayoutCapture;

// Checks the VAT breakdown at two levels: the composed statement run straight against the
// database, and the list and filter windows driven as a user would. initTestCase builds one
// company with three invoices and two receipts, and the test slots share it without adding
// documents. It also sets the session's currency and rights before a window is made. The tests
// that list rows in a window call InitShow, narrow the filter through Szures, show the form and
// then call RunQuery, in that order.
class TestVatBreakdown : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;

    DbConnection& db() { return fx->db(); }

    // Adds one ledger row for a document. Gross is derived, so 1000 net with 270 VAT is stored as
    // 1270; the entries of more are inserted last and replace a column of the same name. For a
    // receipt the document is its serial number as text.
    void item(const QString& document, const char* movement, const char* code, double net, double vat,
              const QVariantMap& more = {}) {
        QVariantMap columns{{"bizonylatszam", document}, {"afakod", code},      {"netto", net},
                            {"afaertek", vat},           {"brutto", net + vat}, {"rontott", 0}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            columns.insert(it.key(), it.value());
        fx->ledger(movement, 1, 1, net, columns, {{"rejtett", 0}});
    }

    // "number: net by rate 1..4 | net total" for every listed row.
    QStringList listed(const VatBreakdownFilter& f) {
        const VatBreakdownStatement st = VatBreakdownQuery::Compose(f, 0, 0, 0);
        QSqlQuery q = db().execNamed(st.sql.join('\n'), st.params);
        QStringList out;
        while (q.next()) {
            const QSqlRecord r = q.record();
            // The placeholders are not the localized kind, so 1000 prints without a group
            // separator even under the Hungarian default locale.
            out << QStringLiteral("%1: %2 %3 %4 %5 | %6")
                       .arg(q.value(r.indexOf("szamlaszam")).toString())
                       .arg(q.value(r.indexOf("afa1netto")).toDouble())
                       .arg(q.value(r.indexOf("afa2netto")).toDouble())
                       .arg(q.value(r.indexOf("afa3netto")).toDouble())
                       .arg(q.value(r.indexOf("afa4netto")).toDouble())
                       .arg(q.value(r.indexOf("nettoosszesen")).toDouble());
        }
        return out;
    }

    // The first data row uses this filter unchanged, so it pins down what Reset chooses: the codes
    // 27, 5, 18 and 0 in that order, with machine and manual invoices both included.
    VatBreakdownFilter outgoing() {
        VatBreakdownFilter f;
        f.Reset(db());
        return f;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx->currency(1, "Ft", 0, 0, 0, 0, 0);
        // The third argument numbers the codes 1 to 4, and the expected columns follow it: afa1 is
        // 27, afa2 is 5, afa3 is 18 and afa4 is 0.
        fx->vat("27", 27, 1, "27%");
        fx->vat("5", 5, 2, "5%");
        fx->vat("18", 18, 3, "18%");
        fx->vat("0", 0, 4, "0%");
        Session().BaseCurrencyCode = 1;
        Session().BaseCurrencyName = "Ft";
        Session().HasRight = [](const QString&) { return true; };
        fx->product("P1", "Termék");
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Készpénz"}});
        const int customer = fx->customer("Alma Kft.");
        // Kinds 1 and 2 differ in the filter: with machine and advance switched off, the documents
        // of kind 1 drop out and A2 of kind 2 stays.
        const auto invoice = [&](const char* number, int serial, const char* kind, const char* fulfilled) {
            fx->insert("kimeno", {{"szamlaszam", number},
                                  {"szamlasorszam", serial},
                                  {"szamlaev", 2026},
                                  {"kelt", fulfilled},
                                  {"teljesites", fulfilled},
                                  {"fizetesimod", 1},
                                  {"ugyfelkod", customer},
                                  {"tipus", kind},
                                  {"egyedicim", "Alma Kft.\r\nBudapest"}});
        };
        invoice("A1", 1, "1", "2026-03-01");
        item("A1", "S", "27", 1000, 270);
        item("A1", "S", "5", 200, 10);
        invoice("A2", 2, "2", "2026-03-02");
        item("A2", "S", "18", 100, 18);
        // An invoice whose only item has a rate not chosen is not listed.
        invoice("A3", 3, "1", "2026-03-02");
        item("A3", "S", "0", 50, 0);
        // A receipt not invoiced yet, and one that became an invoice.
        const auto receiptRow = [](const char* number) {
            // The receipt's own amounts stay 0, while the breakdown expects 300 for NY-7, so the
            // figures have to come from the ledger items.
            return QVariantMap{{"datum", "2026-03-02"}, {"azonosito", number}, {"netto", 0.0},
                               {"afaertek", 0.0},       {"brutto", 0.0},       {"kpfizetve", 0.0},
                               {"knetto", 0},           {"kbrutto", 0},        {"kafaertek", 0},
                               {"raktar", 1},           {"fizetesimod", 1}};
        };
        // The ledger refers to a receipt by the sorszam the insert returns, not by its printed
        // number NY-7, which the list shows.
        const int receipt = fx->insert("penztargep_blokk", receiptRow("NY-7"), "sorszam").toInt();
        item(QString::number(receipt), "P", "27", 300, 81);
        QVariantMap invoicedRow = receiptRow("NY-8");
        // With an invoice number the receipt counts as invoiced: its 400 must appear neither as a
        // row of its own nor inside A1, which stays at 1000 for code 27.
        invoicedRow.insert("szamlaszam", "A1");
        const int invoiced = fx->insert("penztargep_blokk", invoicedRow, "sorszam").toInt();
        item(QString::number(invoiced), "P", "27", 400, 108);
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }

    void documentsByRate_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("rows");
        // In date order; a receipt, numbered 0, before the invoices of its day.
        QTest::newRow("the first four rates")
            << ""
            << QStringList{"A1: 1000 200 0 0 | 1200", "NY-7: 300 0 0 0 | 300", "A2: 0 0 100 0 | 100",
                           "A3: 0 0 0 50 | 50"};
        // The codes 27, 5, 27, 5 fill columns 1 and 3 alike and 2 and 4 alike, yet the row total
        // of A1 stays 1200 and not 2400. A2 and A3 drop out, as their only rates are not among the
        // codes.
        QTest::newRow("a rate chosen twice counts once")
            << "twice" << QStringList{"A1: 1000 200 1000 200 | 1200", "NY-7: 300 0 300 0 | 300"};
        QTest::newRow("manual invoices")
            << "manual" << QStringList{"NY-7: 300 0 0 0 | 300", "A2: 0 0 100 0 | 100"};
        QTest::newRow("fulfilled on one day, receipts by their date")
            << "day" << QStringList{"NY-7: 300 0 0 0 | 300", "A2: 0 0 100 0 | 100", "A3: 0 0 0 50 | 50"};
    }
    void documentsByRate() {
        QFETCH(QString, change);
        QFETCH(QStringList, rows);
        VatBreakdownFilter f = outgoing();
        if (change == "twice") {
            f.codes = {"27", "5", "27", "5"};
        } else if (change == "manual") {
            // manual keeps the value from Reset. The receipt NY-7 is still expected, so these
            // switches must not touch receipts.
            f.machine = f.advance = false;
        } else if (change == "day") {
            f.from = f.to = QDate(2026, 3, 2);
        }
        QCOMPARE(listed(f), rows);
    }

    void windowShowsCaptionAndTotals() {
        TKbontform form;
        form.InitShow();
        form.Szures->Filter.from = form.Szures->Filter.to = QDate(2026, 3, 1);
        form.Filtered = true;
        form.OsszesenSor->setChecked(true);
        form.show();
        // Setting it again changes nothing if the box is still ticked; it ensures the total row is
        // on when RunQuery runs, whatever show() did to the box.
        form.OsszesenSor->setChecked(true);
        form.RunQuery();
        QCOMPARE(form.windowTitle(),
                 QString("Számlák kulcsonkénti bontása - 1 tétel listázva (Szűrt lista)"));
        // The total row adds up every value column the grid shows, by rate and in all.
        QCOMPARE(form.OsszesenLabel->text().replace(QChar(0x00A0), QLatin1Char(' ')),
                 QString("27 nettó: 1 000 Ft   27 áfaérték: 270 Ft   27 bruttó: 1 270 Ft   "
                         "5 nettó: 200 Ft   5 áfaérték: 10 Ft   5 bruttó: 210 Ft   "
                         "18 nettó: 0 Ft   18 áfaérték: 0 Ft   18 bruttó: 0 Ft   "
                         "0 nettó: 0 Ft   0 áfaérték: 0 Ft   0 bruttó: 0 Ft   "
                         "Nettó összesen: 1 200 Ft   Bruttó összesen: 1 480 Ft   Áfa összesen: 280 Ft"));
        form.close();
    }

    // "Nyomtatás" hands the list printer the breakdown with its shipped layout, whose columns are
    // fields of the list in all three languages.
    void listPrintUsesItsShippedLayout() {
        // Has to exist before the print action is triggered, because it collects the request the
        // list would send to the printer.
        ShippedLayoutCapture printer;
        TKbontform form;
        form.InitShow();
        form.Szures->Filter.from = form.Szures->Filter.to = QDate(2026, 3, 1);
        form.Filtered = true;
        form.show();
        form.RunQuery();
        form.ActNyomtatas->trigger();
        QCOMPARE(printer.requests.size(), 1);
        QVERIFY(printer.requests[0].layoutFile.endsWith(QStringLiteral("kbontlek.ini")));
        QCOMPARE(printer.problems, QStringList());
        form.close();
    }

    void gridPopupOffersTheListActions() {
        TKbontform form;
        form.InitShow();
        form.show();
        auto* popup = form.findChild<QMenu*>("PopupMenu1");
        QVERIFY(popup);
        QStringList texts;
        for (QAction* a : popup->actions())
            texts << (a->isSeparator() ? QString("-") : a->text());
        QCOMPARE(texts, (QStringList{"&Teljes lista", "&Szűrés", "Keresés", "Frissítés", "-", "Nyomtatás"}));
        form.close();
    }

    void ctrlCCopiesTheCurrentCell() {
        TKbontform form;
        form.InitShow();
        form.Szures->Filter.from = form.Szures->Filter.to = QDate(2026, 3, 1);
        form.show();
        form.RunQuery();
        form.wwDBGrid1->setSelectedField("nev");
        QTest::keyClick(form.wwDBGrid1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("Alma Kft."));
        form.close();
    }

    void filterKeepsOneKindTicked() {
        TKbontSzuresForm filter;
        filter.Filter.Reset(db());
        ScriptedDialogs dialogs;
        // Registered before Run, which is modal: the steps run inside that call and end it by
        // clicking OK.
        dialogs.onWindow("KbontSzuresForm", [&](QDialog&) {
            // All three kinds start ticked after Reset. The first two clicks clear manual and
            // advance, and the third must leave machine on, so that one kind remains chosen.
            filter.cbxKezi->click();
            filter.cbxEloleg->click();
            filter.cbxGepi->click(); // the last ticked kind stays ticked
            filter.OKBtn->click();
            return filter.result();
        });
        QCOMPARE(filter.Run(), 1);
        QVERIFY(filter.Filter.machine);
        QVERIFY(!filter.Filter.manual);
        QVERIFY(!filter.Filter.advance);
    }

    // The period button and Alt+1 open the list of periods on the month of the "from" date; the
    // chosen period's year is the date's, or the business year when the user's "Időszakfelajánlás"
    // says so; the empty item opens the range on both ends.
    void periodListFillsTheDates_data() {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QString>("offer");
        // The row to choose in the period list. Row 0 is the empty item and the months follow from
        // 1, so May is 5; the third quarter is 12 + 3 = 15 and the first half year 12 + 4 + 1 =
        // 17.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("fromText");
        QTest::addColumn<QString>("toText");
        QTest::newRow("button, 3rd quarter") << false << "Rendszerdátum szerint" << 15 << "2026.07.01."
                                             << "2026.09.30.";
        QTest::newRow("Alt+1, 1st half year") << true << "Rendszerdátum szerint" << 17 << "2026.01.01."
                                              << "2026.06.30.";
        QTest::newRow("business year, May") << false << "Cégválasztás szerint" << 5 << "2023.05.01."
                                            << "2023.05.31.";
        QTest::newRow("empty item") << true << "Rendszerdátum szerint" << 0 << ""
                                    << "";
    }
    void periodListFillsTheDates() {
        QFETCH(bool, byKey);
        QFETCH(QString, offer);
        QFETCH(int, kind);
        QFETCH(QString, fromText);
        QFETCH(QString, toText);
        WriteRegistryString("Beállítások\\", "Időszakfelajánlás", offer);
        // Restores the setting when the test function ends, also when a failed check returns
        // early; otherwise this row's offer would outlast the test.
        const test::Finally period(
            [] { WriteRegistryString("Beállítások\\", "Időszakfelajánlás", "Rendszerdátum szerint"); });
        // Differs from the year 2026 of the dates below, so the result shows which year was used:
        // May gives 2023.05.01 with the business year, while the third quarter gives 2026.07.01 by
        // the date.
        Session().CompanyYear = 2023;
        TKbontSzuresForm filter;
        filter.Filter.Reset(db());
        filter.Filter.from = QDate(2026, 8, 12);
        filter.Filter.to = QDate(2026, 8, 12);
        // The window is shown directly here and not through Run, so the dates set above are put
        // into the controls by hand before it appears.
        filter.WriteControls();
        filter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&filter));
        if (byKey)
            QTest::keyClick(&filter, Qt::Key_1, Qt::AltModifier);
        else
            filter.SpeedButton1->click();
        QListWidget* periods = filter.Idoszak->HonapokCOmbo;
        QVERIFY(periods->isVisible());
        QCOMPARE(periods->currentItem()->text(), QString("Augusztus"));
        periods->setCurrentRow(kind);
        QTest::keyClick(periods, Qt::Key_Return);
        QVERIFY(!periods->isVisible());
        QCOMPARE(filter.DatumtolPicker->text().trimmed(), fromText);
        QCOMPARE(filter.DatumigPicker->text().trimmed(), toText);
        filter.close();
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output is included after it;
// without that include the meta-object code would be missing at link time.
CV_TEST_MAIN(TestVatBreakdown)
#include "test_vatbreakdown.moc"
