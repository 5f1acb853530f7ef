// SPDX-License-Identifier: LicenseRef-Corvantis
// The Intrastat rows on a company schema: the mass, quantity and amount of a row, storno pairs left
// out and correctives kept, a foreign invoice without a rate on its day stopping the list, and the
// invoices the drill-down lists behind a row; the simplified statement's pages and the lists it refuses.
#include "PdfTools.h"
#include "common/SessionState.h"
#include "platform/Errors.h"
#include "printing/report/ReportEngine.h"
#include "printing/report/ReportOutput.h"
#include "reports/ReportRows.h"
#include "reports/drilldown/InvoiceDrillDownQuery.h"
#include "reports/intrastat/IntrastatQuery.h"
#include "reports/intrastat/IntrastatStatementReport.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>

#include <QSqlQuery>
#include <QSqlRecord>

using namespace cv;
using namespace cv::test;

class TestIntrastat : public QObject {
    Q_OBJECT
    std::unique_ptr<ShopFixture> fx;
    int product = 0;

    void invoice(const QString& number, const QString& country, const QString& currency, const QString& day,
                 const QVariantMap& more = {}) {
        QVariantMap row{{"is_orszag", country},  {"is_ugyletkod", 11},
                        {"is_szallmod", 3},      {"is_szallfelt", "EXW"},
                        {"valutanem", currency}, {"valutakod", currency == "EUR" ? 2 : 1},
                        {"teljesites", day}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row.insert(it.key(), it.value());
        InsertOutgoingInvoice(*fx, number, number.toInt(), 1, "Kunde GmbH", row);
    }
    void item(const QString& number, double value, double rate, double weight, double quantity) {
        ReportItem(*fx, number, product, quantity, value * rate,
                   {{"valutaertek", value}, {"arfolyam", rate}, {"suly", weight}});
    }
    QStringList rows(const IntrastatStatement& st) {
        QSqlQuery q = fx->db().execNamed(st.list.text(), st.list.params);
        QStringList out;
        while (q.next()) {
            const QSqlRecord r = q.record();
            out << QStringList{q.value(r.indexOf("knkod")).toString(),
                               q.value(r.indexOf("orszag")).toString(),
                               QString::number(q.value(r.indexOf("szummasuly")).toDouble()),
                               QString::number(q.value(r.indexOf("szummamennyiseg")).toDouble()),
                               QString::number(q.value(r.indexOf("szummanetto")).toDouble())}
                       .join(' ');
        }
        return out;
    }

    // Seven items of the dispatches of March 2026, the last one of Chinese origin.
    static IntrastatStatementData sevenItems() {
        IntrastatStatementData data;
        data.from = QDate(2026, 3, 1);
        const QStringList states{"DE", "AT", "SK", "RO", "FR", "IT", "PL"};
        for (int i = 0; i < states.size(); ++i) {
            IntrastatStatementItem item{"8471300" + QString::number(i),
                                        "Számítógép " + QString::number(i + 1),
                                        states[i],
                                        i == 6 ? "CN" : "",
                                        "EXW",
                                        "11",
                                        "3"};
            item.hasUnit = i != 1;
            item.mass = i == 0 ? 0.4 : 12.6 + i;
            item.quantity = 4 + i;
            item.amount = 50000 + 1000 * i;
            data.items << item;
        }
        return data;
    }
    // The statement printed into a PDF file in the folder.
    static QString printStatement(const IntrastatStatementData& data, const QTemporaryDir& dir) {
        IntrastatStatementReport statement;
        Report& report = statement.Build(data);
        const QString file = dir.filePath("intrastat.pdf");
        report.device = ReportDevice::PdfFile;
        ReportEngine engine(report);
        WriteReportPdf(engine.generate(), file);
        return file;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<ShopFixture>();
        fx->forintBasics();
        fx->currency(2, "EUR", 2, 2, 2, 2, 2);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Készpénz"}});
        Session().BaseCurrencyName = "Ft";
        fx->insert("nomenklatura", {{"kod", "84713000"}, {"mee", "db"}, {"megnevezes", "Számítógép"}});
        product = fx->product("PC", "Számítógép");
        fx->db().exec("UPDATE aru1 SET knkod = '84713000' WHERE kod = ?", {product});
        fx->customer("Kunde GmbH");
        fx->insert("arfolyam", {{"datum", "2026-03-05"}, {"valutakod", 2}, {"arfolyam", 400.0}});
        invoice("1", "DE", "EUR", "2026-03-05");
        item("1", 100, 400, 0.25, 1.2);
        invoice("2", "DE", "Ft", "2026-03-06");
        item("2", 10000, 1, 0.15, 2);
        // A storno pair is left out; a corrective invoice stays.
        invoice("3", "AT", "Ft", "2026-03-07", {{"stornoszam", "4"}});
        item("3", 5000, 1, 1, 1);
        invoice("4", "AT", "Ft", "2026-03-07", {{"storno", 1}, {"stornoszam", "3"}});
        item("4", -5000, 1, -1, -1);
        invoice("5", "AT", "Ft", "2026-03-08", {{"helyesbito", 1}, {"helyesbitoszam", "9"}});
        item("5", 700, 1, 12.6, 1);
        // No member state, empty or null: never listed; an empty storno number is none, as a null one.
        invoice("6", "", "Ft", "2026-03-08");
        item("6", 999, 1, 1, 1);
        invoice("8", "", "Ft", "2026-03-08", {{"is_orszag", QVariant()}});
        item("8", 888, 1, 1, 1);
        invoice("9", "SK", "Ft", "2026-03-09", {{"stornoszam", ""}});
        item("9", 300, 1, 2.5, 1);
        // April: a euro invoice without a rate on its day.
        invoice("7", "DE", "EUR", "2026-04-02");
        item("7", 10, 400, 1, 1);
    }
    void cleanupTestCase() { fx.reset(); }

    // A euro item of 100 at 400 (0.25 kg, 1.2 units) and a forint item of 10,000 (0.15 kg, 2 units)
    // give 0.4 kg, 4 units (rounded up) and 50,000 Ft; the corrective's 12.6 kg show as 13; the
    // invoice with an empty storno number is listed, those without a member state are not.
    void dispatchesSumPerRow() {
        const IntrastatStatement st =
            IntrastatQuery::Compose(fx->db(), IntrastatFilter{QDate(2026, 3, 1), QDate(2026, 3, 31)}, false);
        QVERIFY(st.gaps.isEmpty());
        QCOMPARE(rows(st),
                 (QStringList{"84713000 AT 13 1 700", "84713000 DE 0.4 4 50000", "84713000 SK 3 1 300"}));
    }

    void aMissingRateStopsTheList() {
        const IntrastatStatement st =
            IntrastatQuery::Compose(fx->db(), IntrastatFilter{QDate(2026, 4, 1), QDate(2026, 4, 30)}, false);
        QCOMPARE(rows(st), QStringList{});
        QCOMPARE(IntrastatQuery::GapText(st.gaps),
                 QString("Az intrastat jelentés nem kérhető le hiányzó árfolyam miatt!\n\rValutanem: EUR, "
                         "dátum: 2026.04.02."));
    }

    void drillDownListsTheRowsInvoices() {
        const IntrastatStatement st =
            IntrastatQuery::Compose(fx->db(), IntrastatFilter{QDate(2026, 3, 1), QDate(2026, 3, 31)}, false);
        const ReportStatement sel = IntrastatQuery::RowSelection(st, {"84713000", "DE", "", "EXW", 11, 3});
        InvoiceListStatement list = InvoiceDrillDownQuery::Selection(
            fx->db(), false, sel.text(), sel.params, "szamlaszam", QDate(2026, 12, 31), false);
        InvoiceListQuery::ResolvePostingLine(fx->db(), list.sql, false);
        QSqlQuery q = fx->db().execNamed(list.sql.join('\n'), list.params);
        QStringList numbers;
        while (q.next())
            numbers << q.value(q.record().indexOf("szamlaszam")).toString();
        QCOMPARE(numbers, (QStringList{"1", "2"}));
    }

    // Seven items print on two pages: five on the first, two and three blank items on the second,
    // "Első lap" crossed on page 1 and "Pótlap" on page 2, the item count 0 0 7 on both.
    void statementFillsItsPagesWithBlankItems() {
        QTemporaryDir dir;
        const QString file = printStatement(sevenItems(), dir);
        const QString actual = PdfPageTexts(file).join(QChar(0x0C));
        QFile expected(QStringLiteral(CV_REPORTS_GOLDEN "/intrastat_statement.txt"));
        QVERIFY(expected.open(QIODevice::ReadOnly));
        const QString golden = QString::fromUtf8(expected.readAll());
        if (actual != golden) {
            // The text as printed, beside the test, for comparing by hand.
            QFile out(QStringLiteral("intrastat_statement.actual.txt"));
            if (out.open(QIODevice::WriteOnly))
                out.write(actual.toUtf8());
        }
        QCOMPARE(actual, golden);
        QCOMPARE(PdfPageCount(file), 2);
    }

    // Every label of the form stands clear of its boxes and of its neighbours, on every page.
    void statementPrintsNoWordOverAnother() {
        QTemporaryDir dir;
        const QStringList overlaps = PdfOverlappingWords(printStatement(sevenItems(), dir));
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QLatin1Char('\n'))));
    }

    // The form has two boxes for the page count and three for the items: 495 items (99 pages) print,
    // 496 are refused naming the items and the pages.
    void statementRefusesAListTheFormCannotHold() {
        IntrastatStatementReport::CheckSize(495);
        try {
            IntrastatStatementReport::CheckSize(496);
            QFAIL("496 items were accepted");
        } catch (const ECorvantis& e) {
            QCOMPARE(e.message(),
                     QString("Az egyszerűsített jelentés nem készíthető el: a lista 496 tétele 100 lapra "
                             "kerülne, a nyomtatványon legfeljebb 999 tétel és 99 lap fér el."));
        }
    }
};

CV_TEST_MAIN(TestIntrastat)
#include "test_intrastat.moc"
