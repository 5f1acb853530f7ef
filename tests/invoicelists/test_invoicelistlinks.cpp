// SPDX-License-Identifier: LicenseRef-Corvantis
// What the invoice list hands over, on a company schema: the statement of outstanding receivables of
// the listed invoices with its delay bands and its printed report, the product labels of their items,
// the post list, the XML export of one invoice and of the rest of the list through the converter, the
// customer labels with their right; the invoice-number choice of the invoice window; the view's
// Intrastat box, product-fee page and links page.
#include "InvoiceRows.h"
#include "common/ActionRegistry.h"
#include "common/DataGrid.h"
#include "common/IUtanvetKitoltoClass.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/CustomerTargets.h"
#include "customers/links/TfrmHiperlink.h"
#include "invoicelists/filter/Tszamlaszuresform.h"
#include "invoicelists/links/InvoiceListLinks.h"
#include "invoicelists/list/InvoiceListQuery.h"
#include "invoicelists/list/TSzamlalekerdform.h"
#include "invoicelists/receivables/ReceivablesQuery.h"
#include "invoicelists/receivables/TfrmKesedelmes.h"
#include "invoicelists/view/TSzamlakivetitForm.h"
#include "invoicing/dialogs/TSzamlaszamForm.h"
#include "platform/AppPaths.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportEngine.h"
#include "support/FakeProcessRunner.h"
#include "support/QuietMainWindowServices.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/ShippedLayouts.h"
#include "support/TestMain.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace cv;
using cv::test::FakeProcessRunner;
using cv::test::ScriptedDialogs;
using cv::test::ShippedLayoutCapture;

namespace {

// Fixed reference day for the delays, so the expected values don't move with the clock. Due
// 2025-11-30 gives 31 + 31 + 28 + 10 = 100 days late on this day.
const QDate kToday(2026, 3, 10);

// Takes the first argument that begins with the prefix and returns the rest of it: "-I=123/2024"
// with "-I=" gives "123/2024". A missing argument and one with nothing after the prefix both give
// an empty string.
QString argument(const QStringList& args, const QString& prefix) {
    for (const QString& a : args)
        if (a.startsWith(prefix))
            return a.mid(prefix.size());
    return {};
}

// The stand-in converter: writes the lines into the log named by -L= and ends with the code.
std::function<int(const FakeProcessRunner::Call&)> converter(const QStringList& lines, int code) {
    // Captures by value, because the returned function runs long after the arguments of this call
    // are gone.
    return [lines, code](const FakeProcessRunner::Call& call) {
        QFile log(argument(call.arguments, "-L="));
        // Truncate makes a later run replace the lines of an earlier one, so a log that holds
        // several runs must have been gathered by the caller.
        if (log.open(QIODevice::WriteOnly | QIODevice::Truncate))
            log.write(lines.join("\r\n").toUtf8());
        return code;
    };
}

// A cash-on-delivery form filler that keeps what it was handed.
struct RecordingFiller : IUtanvetKitoltoClass {
    QStringList numbers;
    QString schema, program;
    // Starts as true so that a check for false passes only when the filler was really called and
    // saw a connection without an open transaction.
    bool inTransaction = true;
    int calls = 0;
    void FillCashOnDeliveryForms(QWidget*, DbConnection& connection, const QString& companySchema,
                                 const QString& programIdentifier,
                                 const QStringList& invoiceNumbers) override {
        ++calls;
        numbers = invoiceNumbers;
        schema = companySchema;
        program = programIdentifier;
        // Sampled during the call, since the state of the connection after the action has returned
        // would prove nothing.
        inTransaction = connection.inTransaction();
    }
};

// The main window with a form filler installed.
struct FillerServices : test::QuietMainWindowServices {
    RecordingFiller filler;
    // Hands out a pointer to a member, so the services object must outlive the list window. The
    // tests declare it before the form, which makes it go last.
    IUtanvetKitoltoClass* UtanvetKitolto() override { return &filler; }
};

// Collects the texts of the visible entries, so a hidden action counts as not offered. A menu that
// isn't found gives an empty list.
QStringList menuTexts(const QWidget& window, const char* name) {
    QStringList texts;
    if (auto* menu = window.findChild<QMenu*>(QString::fromLatin1(name)))
        for (QAction* a : menu->actions())
            if (a->isVisible())
                texts << a->text();
    return texts;
}

} // namespace

// The tests share one schema, built once in initTestCase. Qt Test calls init before each test,
// which empties the invoice tables, so numbers such as N1 can be used again. Customers, products
// and settings stay, and a test that changes a setting has to put it back itself.
class TestInvoiceListLinks : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Serves as the application's data folder, as the target of the exports and as the place of
    // the linked file. Its contents stay from test to test until the object is destroyed.
    QTemporaryDir data;
    // Customer codes, filled in once by initTestCase. init leaves the customers alone, so the
    // codes hold for the whole run.
    int alma = 0, obrien = 0, korte = 0;
    // Rights granted at the moment; "*" grants all of them. The session's check reads this list at
    // the time of asking, so a test can change it while a window is open.
    QStringList rights;

    DbConnection& db() { return fx->db(); }

    // Entries in more name columns of the invoice. Whatever a test leaves out comes from the row
    // helper: an invoice without brutto shows up as 1270 in the expected receivables.
    void invoice(const QString& number, int serial, int customer, const QString& name,
                 const QVariantMap& more = {}) {
        test::InsertOutgoingInvoice(*fx, number, serial, customer, name, more);
    }

    // The outgoing list's statement for the filter, as the list window runs it.
    InvoiceListStatement statement(const TSzamlaSzuroAdatok& f) {
        // The filter's values travel in st.params beside the text in st.sql, so a query built on
        // this statement has to be run with both.
        InvoiceListStatement st = InvoiceListQuery::Outgoing(db(), f, "szamlaszam", false, kToday);
        InvoiceListQuery::ResolvePostingLine(db(), st.sql, false);
        return st;
    }
    // Gives a fresh filter at each call, so a test can narrow one field without touching another
    // test's filter.
    TSzamlaSzuroAdatok all() {
        TSzamlaSzuroAdatok f;
        f.Reset();
        return f;
    }

    // The receivables fixture: due today, due tomorrow, 45 days late and partly settled, 100 days
    // late in euro; paid, voided, cancelling and cancelled invoices.
    void receivables() {
        // Due on kToday itself: delay 0, which is the lower edge of the first band.
        invoice("A1", 1, alma, "Alma Kft.", {{"esedekesseg", "2026-03-10"}});
        invoice("A2", 2, alma, "Alma Kft.", {{"esedekesseg", "2026-03-11"}, {"brutto", 500.0}});
        // Open debt is 2000 - 500 = 1500. From January 24 to March 10 there are 7 + 28 + 10 = 45
        // days, which falls in the 31-60 band.
        invoice("B1", 3, obrien, "O'Brien Bt.",
                {{"teljesites", "2026-01-20"},
                 {"esedekesseg", "2026-01-24"},
                 {"brutto", 2000.0},
                 {"kiegyenlitve", 500.0}});
        // 40000 at a rate of 400 is a debt of 100 EUR, so the currency amount and the base amount
        // can't be mistaken for each other.
        invoice(
            "E1", 4, korte, "Körte Zrt.",
            {{"esedekesseg", "2025-11-30"}, {"brutto", 40000.0}, {"valutanem", "EUR"}, {"arfolyam", 400.0}});
        // This invoice and the next three must stay out of the statement. All four were due on
        // 2026-01-01, 68 days before kToday, so one that slipped in would show up in the 61-90
        // band, which the tests expect to be 0.
        invoice("P1", 5, korte, "Körte Zrt.", {{"esedekesseg", "2026-01-01"}, {"kifizetes", "2026-01-05"}});
        invoice("R1", 6, korte, "Körte Zrt.", {{"esedekesseg", "2026-01-01"}, {"rontott", 1}});
        // S1 and C1 name each other in stornoszam, and only S1 carries the storno flag. Both
        // halves of the pair have to be left out.
        invoice("S1", 7, korte, "Körte Zrt.",
                {{"esedekesseg", "2026-01-01"}, {"storno", 1}, {"stornoszam", "C1"}});
        invoice("C1", 8, korte, "Körte Zrt.", {{"esedekesseg", "2026-01-01"}, {"stornoszam", "S1"}});
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        // Pins the default locale, so text formatted through it doesn't depend on the machine. The
        // report test expects Hungarian forms such as 1,00 and a no-break space between thousands.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        // Keeps files written to the data folder inside the temporary directory; the batch export
        // test reads ediexport.log from there.
        AppPaths::setDataFolder(data.path());
        fx->currency(1, "Ft", 2, 0, 0, 0, 0);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Készpénz"}});
        // Must match the code of the currency inserted above, so that the Ft invoices count as
        // base currency.
        Session().BaseCurrencyCode = 1;
        Session().BaseCurrencyName = "Ft";
        // Captures this and reads rights afresh at each question. The session outlives the test
        // object, so cleanupTestCase has to take the function out again.
        Session().HasRight = [this](const QString& r) { return rights.contains(r) || rights.contains("*"); };
        alma = fx->customer("Alma Kft.");
        obrien = fx->customer("O'Brien Bt.");
        korte = fx->customer("Körte Zrt.");
        // Only this customer gets a main address. The post list test expects it for N1, as Alma
        // Kft. has no row in ugyfel3.
        db().exec("UPDATE ugyfel1 SET irszam = '1111', varos = 'Budapest', utca = 'Fő utca 1.' WHERE kod = ?",
                  {alma});
        RegisterCustomerTargets();
    }
    void cleanupTestCase() {
        // Removed before the fixture goes, because the function refers to this test object.
        Session().HasRight = nullptr;
        fx.reset();
    }
    void init() {
        // Back to full rights, since customerLabelsNeedTheirRight narrows them.
        rights = {"*"};
        // The incoming invoices in bejovo are not among these tables; the test that needs them
        // clears them before and after its own run.
        fx->clear({"kimeno", "konyv2", "konyv", "ugyfel3", "hiperlinkek", "konyv_ktkod"});
    }

    void receivablesListUnpaidInvoicesWithTheirDelay() {
        receivables();
        const InvoiceListStatement st = statement(all());
        const Receivables r = ReceivablesQuery::Read(db(), st.sql, st.params, kToday);
        QStringList rows;
        // Puts each row into one string, so a single comparison covers order, number of rows and
        // values.
        for (const ReceivableRow& row : r.rows)
            rows << QString("%1|%2|%3|%4|%5|%6")
                        .arg(row.partner, row.number)
                        .arg(row.delay)
                        .arg(row.currency)
                        .arg(row.currencyDebt)
                        .arg(row.baseDebt);
        // Rows come ordered by partner and not by invoice number: E1 of Körte stands before B1 of
        // O'Brien. An invoice not yet due is listed too, with a negative delay: A2, due tomorrow,
        // has -1.
        QCOMPARE(rows, (QStringList{"Alma Kft.|A1|0|Ft|1270|1270", "Alma Kft.|A2|-1|Ft|500|500",
                                    "Körte Zrt.|E1|100|EUR|100|40000", "O'Brien Bt.|B1|45|Ft|1500|1500"}));
        // Due today counts in the first band, due tomorrow in none.
        QCOMPARE(r.bands[0].baseDebt, 1270.0);
        // Bands 0 to 3 stand for 0-30, 31-60, 61-90 and 91 days upwards. B1 with 45 days lands in
        // band 1, E1 with 100 days in band 3.
        QCOMPARE(r.bands[1].baseDebt, 1500.0);
        // Stays 0 because P1, R1, S1 and C1, each 68 days late, were left out.
        QCOMPARE(r.bands[2].baseDebt, 0.0);
        QCOMPARE(r.bands[3].baseDebt, 40000.0);
        QCOMPARE(r.bands[3].currencyDebt, 100.0);
    }

    void receivablesTakeOnlyTheListedInvoices() {
        receivables();
        TSzamlaSzuroAdatok f = all();
        // Lower case on purpose: the filter has to find "Alma Kft." all the same.
        f.Vevo = "alma";
        InvoiceListStatement st = statement(f);
        Receivables r = ReceivablesQuery::Read(db(), st.sql, st.params, kToday);
        QCOMPARE(r.rows.size(), 2);
        // B1 of O'Brien would add 1500 here if the receivables were read from all invoices instead
        // of the filtered list.
        QCOMPARE(r.bands[1].baseDebt, 0.0);
        // A list without rows gives an empty statement, not a failing one.
        f.Vevo = "nincs ilyen";
        // Text and parameters are built from the filter, so the statement has to be made again
        // after the filter changes.
        st = statement(f);
        r = ReceivablesQuery::Read(db(), st.sql, st.params, kToday);
        QVERIFY(r.rows.isEmpty());
        QCOMPARE(r.bands[0].baseDebt, 0.0);
    }

    void receivablesReportPrintsRowsAndBands() {
        receivables();
        const InvoiceListStatement st = statement(all());
        TfrmKesedelmes report;
        const ReportDocument doc =
            GenerateReport(report.Build(ReceivablesQuery::Read(db(), st.sql, st.params, kToday), kToday));
        // The texts of the first page as a list, one entry per printed text. The checks below rely
        // on the order of this list.
        const QStringList page = doc.pageText(0);
        const QString text = page.join('\n');
        QVERIFY2(text.contains("Mai dátum:"), qPrintable(text));
        QVERIFY(text.contains("2026.03.10."));
        QVERIFY(text.contains("Biz.szám"));
        QVERIFY(text.contains("Összesítés:"));
        // The texts that follow a caption on the page, in reading order (an empty one prints nothing).
        const auto after = [&page](const QString& caption, int count) {
            // indexOf compares whole entries, so the caption must match a printed text exactly. A
            // caption that isn't there gives an empty list, which fails the comparison instead of
            // reading texts from elsewhere.
            const int at = int(page.indexOf(caption));
            return at < 0 ? QStringList() : page.mid(at + 1, count);
        };
        // The two texts are the currency sum and the base sum of the band. Thousands are parted by
        // a no-break space, so a plain space in the expected text would not match.
        QCOMPARE(after("Késedelmes fizetés 0-30 napig", 2), (QStringList{"1\u00A0270", "1\u00A0270"}));
        QCOMPARE(after("Késedelmes fizetés 31-60 napig", 2), (QStringList{"1\u00A0500", "1\u00A0500"}));
        QCOMPARE(after("Késedelmes fizetés 61-90 napig", 2), (QStringList{"0", "0"}));
        // Here the two sums differ: E1 owes 100 in its own currency and 40 000 in base currency.
        QCOMPARE(after("Késedelmes fizetés 91-", 2), (QStringList{"100", "40\u00A0000"}));
        // The row of B1 as printed: number, fulfilment date, due date, 45 days, currency, then the
        // amounts. The debt is the unsettled 1 500, not the gross 2 000.
        QCOMPARE(after("O'Brien Bt.", 10), (QStringList{"B1", "2026.01.20.", "2026.01.24.", "45", "Ft",
                                                        "1\u00A0500", "0", "1,00", "1\u00A0500", "0"}));
    }

    void receivablesActionShowsTheListedInvoicesInThePreview() {
        receivables();
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        // The apostrophe matters: put into the SQL text unescaped, it would end the string literal
        // and break the statement.
        form.Szures->Szuro.Vevo = "o'brien";
        form.SetFiltered(true);
        form.show();
        QVERIFY(form.actKintlevoseg->isEnabled());
        ScriptedDialogs dialogs;
        QStringList page;
        QString help;
        // The handler copies the help page and the printed texts into locals, because the checks
        // run after the preview has been left. The cast holds as long as the window of this name
        // is a TSPreviewForm1.
        dialogs.onWindow("SPreviewForm1", [&](QDialog& d) {
            auto& preview = static_cast<TSPreviewForm1&>(d);
            help = preview.Document().helpPage;
            page = GenerateReport(*preview.Document().report).pageText(0);
            return int(mrCancel);
        });
        form.actKintlevosegExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(help, QString("lapok_kintlevosegkimutatas.htm"));
        QVERIFY(page.contains("Kintlévőség kimutatás"));
        QVERIFY(page.contains("B1"));
        QVERIFY(!page.contains("A1"));
        // Reading the receivables must not move the list off its row.
        QCOMPARE(form.CurrentKey(), QString("B1"));
        form.close();
    }

    void productLabelsCountWholeUnitsOfTheListedItems() {
        const int p1 = fx->product("P1", "Alma"), p2 = fx->product("P2", "Körte");
        invoice("N1", 1, alma, "Alma Kft.");
        invoice("N2", 2, obrien, "O'Brien Bt.");
        // P1 is sold as 2.5 on N1 and 3 on N2. The expected count of 5 shows that the half is
        // dropped and not rounded up. The "B" row with 50 pieces on the same number must not
        // count.
        fx->ledger("S", p1, 2.5, 100, {{"bizonylatszam", "N1"}});
        fx->ledger("S", p2, 1, 100, {{"bizonylatszam", "N1"}});
        fx->ledger("S", p1, 3, 100, {{"bizonylatszam", "N2"}});
        fx->ledger("B", p1, 50, 100, {{"bizonylatszam", "N1"}});
        const auto labels = [&](const TSzamlaSzuroAdatok& f) {
            const InvoiceListStatement st = statement(f);
            // The label query is built around the list's statement, so it needs that statement's
            // parameters to run.
            QSqlQuery q =
                db().execNamed(InvoiceListLinks::ProductLabelSql(st.sql, false).join('\n'), st.params);
            QStringList out;
            while (q.next())
                out << QString("%1:%2").arg(q.value(0).toInt() == p1 ? "P1" : "P2").arg(q.value(1).toInt());
            return out;
        };
        QCOMPARE(labels(all()), (QStringList{"P1:5", "P2:1"}));
        TSzamlaSzuroAdatok f = all();
        f.Vevo = "o'brien";
        // With the filter on O'Brien only N2 is left: 3 pieces of P1, and P2 disappears because it
        // was sold on N1 alone.
        QCOMPARE(labels(f), QStringList{"P1:3"});
    }

    void postListGivesOneRowPerAddressWithoutPostage() {
        const int postage = fx->product("POSTAKTG", "Postaköltség");
        // Two addresses for one customer, so the single invoice N2 has to give two rows. Their
        // nev1 and nev2 take the place of the customer's own name.
        db().exec("INSERT INTO ugyfel3 (kod, cimkod, nev1, nev2, irszam, varos, utca) VALUES "
                  "(?, 1, 'Körte', 'Raktár', '6720', 'Szeged', 'Kikötő 2.'), "
                  "(?, 2, 'Körte', 'Iroda', '6721', 'Szeged', 'Tisza 9.')",
                  {korte, korte});
        invoice("N1", 1, alma, "Alma Kft.", {{"kelt", "2026-03-01"}, {"brutto", 20000.0}});
        // The postage line is part of the invoice's gross: 20000 - 1500 = 18500 is expected as the
        // value without postage, next to the full 20000.
        fx->ledger("S", postage, 1, 1500, {{"bizonylatszam", "N1"}, {"brutto", 1500.0}});
        // Issued in the afternoon of the last day asked for. It must be found, so the upper limit
        // has to cover the whole day and not just its midnight.
        invoice("N2", 2, korte, "Körte Zrt.", {{"kelt", "2026-03-04 15:30"}, {"brutto", 1000.0}});
        // Voided, and inside the period, so only the rontott flag can keep it out.
        invoice("N3", 3, alma, "Alma Kft.", {{"kelt", "2026-03-02"}, {"rontott", 1}});
        // One day before the period begins, which tests the lower limit.
        invoice("N4", 4, alma, "Alma Kft.", {{"kelt", "2026-02-28"}});
        QSqlQuery q = db().execNamed(InvoiceListLinks::PostListSql().join('\n'),
                                     InvoiceListLinks::PostListParams(QDate(2026, 3, 1), QDate(2026, 3, 4)));
        QStringList rows;
        while (q.next())
            rows << QString("%1|%2|%3|%4|%5")
                        .arg(q.value(5).toString(), q.value(0).toString(), q.value(1).toString())
                        .arg(q.value(2).toDouble())
                        .arg(q.value(3).toDouble());
        // The two rows of N2 repeat the same amounts. Iroda comes before Raktár although its
        // cimkod is the higher one.
        QCOMPARE(rows, (QStringList{"N1|Alma Kft.|1111 Budapest Fő utca 1.|18500|20000",
                                    "N2|Körte Iroda|6721 Szeged Tisza 9.|1000|1000",
                                    "N2|Körte Raktár|6720 Szeged Kikötő 2.|1000|1000"}));
    }

    // Without a form filler neither the cash-on-delivery forms nor the post list are offered.
    void theCashOnDeliveryFormsNeedAFiller() {
        invoice("N1", 1, alma, "Alma Kft.");
        {
            // The block ends the life of these services, and of the window that uses them, before
            // the ones with a filler are set up.
            test::QuietMainWindowServices none;
            TSzamlalekerdform form(fx->dm());
            form.InitList();
            form.show();
            QVERIFY(!form.ActFeladojegyzek->isVisible());
            // Without a filler the action isn't merely hidden, it doesn't exist in the window.
            QVERIFY(!form.findChild<QAction*>(QStringLiteral("actEgyediUtanvet")));
            QVERIFY(!menuTexts(form, "Egyeb1").contains(QStringLiteral("Utánvét nyomtatása")));
            form.close();
        }
        FillerServices services;
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.show();
        QVERIFY(form.ActFeladojegyzek->isVisible());
        QVERIFY(menuTexts(form, "Egyeb1").contains(QStringLiteral("Utánvét nyomtatása")));
        // Shown again, the menu keeps one entry.
        form.hide();
        form.show();
        // The entry is tied to showing the window, so a second show must not add it again.
        QCOMPARE(menuTexts(form, "Egyeb1").count(QStringLiteral("Utánvét nyomtatása")), 1);
        form.close();
    }

    // The filler gets the listed invoices' numbers in the list's order, the open company and the
    // program; the list stays on its row. An empty list calls nothing.
    void theFillerGetsTheListedInvoices() {
        invoice("N1", 1, alma, "Alma Kft.", {{"kelt", "2026-03-01"}});
        // The apostrophe in the number has to come through unchanged, both when the row is looked
        // up and when the number reaches the filler.
        invoice("N'2", 2, obrien, "O'Brien Bt.", {{"kelt", "2026-03-02"}});
        invoice("N3", 3, korte, "Körte Zrt.", {{"kelt", "2026-03-04"}});
        FillerServices services;
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.show();
        // Standing on the middle row makes the later check of the current key meaningful: a walk
        // through the list that didn't return would end on another row.
        QVERIFY(form.LocateInvoice("N'2"));
        auto* action = form.findChild<QAction*>(QStringLiteral("actEgyediUtanvet"));
        QVERIFY(action);
        action->trigger();
        QCOMPARE(services.filler.calls, 1);
        QCOMPARE(services.filler.numbers, (QStringList{"N1", "N'2", "N3"}));
        QCOMPARE(services.filler.schema, fx->schema());
        QCOMPARE(services.filler.program, build::ProgramIdentifier());
        // Nothing may be left open on the connection while the filler works with it.
        QVERIFY(!services.filler.inTransaction);
        QCOMPARE(form.CurrentKey(), QString("N'2"));
        form.Szures->Szuro.Vevo = "nincs ilyen";
        form.SetFiltered(true);
        form.Refresh();
        QVERIFY(!form.HasRows());
        // The same action is triggered on an empty list. The count below stays at 1, so the filler
        // wasn't called with an empty set of numbers.
        action->trigger();
        QCOMPARE(services.filler.calls, 1);
        form.close();
    }

    void postListGoesToTheListPrinterWithItsLayout() {
        invoice("N1", 1, alma, "Alma Kft.");
        // The filler is never called here, but without one the post list action would not be
        // visible.
        FillerServices services;
        ShippedLayoutCapture printer;
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        // Both ends of the issue date on one day: a period of a single day.
        form.Szures->Szuro.KeltTol = form.Szures->Szuro.KeltIg = QDate(2026, 3, 3);
        form.SetFiltered(true);
        form.show();
        QVERIFY(form.ActFeladojegyzek->isVisible());
        form.ActFeladojegyzek->trigger();
        QCOMPARE(printer.requests.size(), 1);
        QCOMPARE(printer.requests[0].caption, QString("Postai küldemények feladójegyzéke"));
        QVERIFY(printer.requests[0].layoutFile.endsWith("feladojegyzek.ini"));
        QCOMPARE(printer.problems, QStringList());
        // The incoming list has no post list.
        form.SetIncomingMode(true);
        // Hidden although the filler is still installed, so the mode of the list decides as well.
        QVERIFY(!form.ActFeladojegyzek->isVisible());
        form.close();
    }

    void exportFileNameKeepsLettersAndDigits_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("file");
        // The slash can't stand in a file name. It is dropped and not replaced: "123/2024" becomes
        // 1232024.
        QTest::newRow("serial and year") << "123/2024"
                                         << "1232024.xml";
        QTest::newRow("prefix and dash") << "SZ-2026/15"
                                         << "SZ202615.xml";
        // The accented Á goes the same way as the blank, so "ÁRU 7" keeps just RU7.
        QTest::newRow("accented letters") << "ÁRU 7"
                                          << "RU7.xml";
    }
    void exportFileNameKeepsLettersAndDigits() {
        QFETCH(QString, number);
        QFETCH(QString, file);
        QCOMPARE(QFileInfo(InvoiceListLinks::ExportFileName(data.path(), number)).fileName(), file);
    }

    void exportOfOneInvoiceTellsHowItWent() {
        FakeProcessRunner runner;
        // The line that begins with # stands for one the user must not see. The failing case below
        // uses it again and expects a message without it.
        runner.standIn = converter({"# belső sor", "A 123/2024 számla exportálása sikeresen megtörtént"}, 0);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Information, "MSG_EDI_EXPORT_SIKERES")
            .saying("A művelet sikeresen befejeződött");
        QVERIFY(InvoiceListLinks::ExportInvoice("123/2024", data.path()));
        // The number goes to the converter in two forms: reduced to letters and digits in the file
        // name after -F=, unchanged after -I=.
        QCOMPARE(QFileInfo(argument(runner.calls[0].arguments, "-F=")).fileName(), QString("1232024.xml"));
        QCOMPARE(argument(runner.calls[0].arguments, "-I="), QString("123/2024"));
        // A non-zero exit code makes the export fail, and the remaining log line becomes the text
        // of the warning.
        runner.standIn = converter({"# belső sor", "Hiányzó vevő adószám"}, 2);
        dialogs.expect(DialogKind::Warning, "MSG_EDI_IMPORT_HIBA")
            .saying("Az importálás közben hiba lépett fel. A hibaüzenet a következő volt: \n\nHiányzó vevő "
                    "adószám\n\n");
        QVERIFY(!InvoiceListLinks::ExportInvoice("124/2024", data.path()));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The folder comes back with native separators and one at its end, so a file name can be
        // appended directly.
        QCOMPARE(InvoiceListLinks::ExportFolder(), QDir::toNativeSeparators(data.path()) + QDir::separator());
    }

    void batchExportRunsFromTheCurrentInvoiceAndReturnsToIt() {
        for (int i = 1; i <= 5; ++i)
            invoice(QString("N%1").arg(i), i, alma, "Alma Kft.");
        FakeProcessRunner runner;
        // For N4 the log line reports success while the exit code is 1. The summary must count it
        // as failed, so the code decides and not the text.
        runner.standIn = [](const FakeProcessRunner::Call& call) {
            const QString number = argument(call.arguments, "-I=");
            return converter({"A(z) " + number + " számla exportálása sikeresen megtörtént"},
                             number == "N4" ? 1 : 0)(call);
        };
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        // The order defines what comes after the current invoice: from N3 these are N4 and N5.
        form.Rendezes = "szamlaszam";
        form.show();
        QVERIFY(form.LocateInvoice("N3"));
        QVERIFY(form.actEdiKotegelt->isEnabled());
        ScriptedDialogs dialogs;
        const QString folder = data.path();
        // Stands in for the user's choice of folder. The path is captured by value and set both as
        // directory and as selection before the dialog is accepted.
        dialogs.onWindow("EdiExportFolderDialog", [folder](QDialog& d) {
            auto& files = static_cast<QFileDialog&>(d);
            files.setDirectory(folder);
            files.selectFile(folder);
            return int(QDialog::Accepted);
        });
        // Three runs, N3 to N5, of which N4 fails: 2 successful and 1 failed.
        dialogs.expect(DialogKind::Information, "MSG_EDI_EXPORT_OSSZEGZES")
            .containing("2 számla exportálása sikeres")
            .containing("1 számla exportálása sikertelen");
        form.actEdiKotegeltExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(runner.calls.size(), 3);
        QCOMPARE(form.CurrentKey(), QString("N3"));
        QFile log(QDir(data.path()).filePath("ediexport.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(log.readAll()).split("\r\n", Qt::SkipEmptyParts),
                 (QStringList{"A(z) N3 számla exportálása sikeresen megtörtént",
                              "A(z) N4 számla exportálása sikeresen megtörtént",
                              "A(z) N5 számla exportálása sikeresen megtörtént"}));
        form.close();
    }

    void batchPrintAsksAndPrintsEveryMachineNumberedInvoice() {
        invoice("N1", 1, alma, "Alma Kft.");
        invoice("N2", 2, alma, "Alma Kft.");
        // tipus 2 marks the manual invoice, and its serial number is 0.
        invoice("F_3", 0, alma, "Alma Kft.", {{"tipus", "2"}});
        invoice("N4", 4, alma, "Alma Kft.");
        QList<int> events;
        Session().LogEvent = [&events](int id, int, const QString&, const QString&) { events << id; };
        // Clears the callback however the test ends, since a failing QVERIFY returns at once. The
        // callback refers to the local list events, which is declared earlier and so still exists
        // when this guard runs.
        const test::Finally logged([] { Session().LogEvent = nullptr; });
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.Rendezes = "szamlaszam";
        form.show();
        // Not from a manual invoice.
        QVERIFY(form.LocateInvoice("F_3"));
        QVERIFY(!form.ActionKotegeltNyomtatas->isEnabled());
        QVERIFY(form.LocateInvoice("N2"));
        QVERIFY(form.ActionKotegeltNyomtatas->isEnabled());
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "MSG_KOTEGELTNYOMTATAS").answer(mrNo);
        form.ActionKotegeltNyomtatasExecute();
        // After No the event must be missing; it appears once the run is confirmed.
        QVERIFY(!events.contains(15003));
        // Without a printer every printed invoice says so; the manual invoice is not printed.
        dialogs.expect(DialogKind::Confirmation, "MSG_KOTEGELTNYOMTATAS")
            .saying("Biztosan elindítja a kötegelt nyomtatást?")
            .answer(mrYes);
        // One warning each for N1, N2 and N4. The run covers the whole list although it is started
        // on N2, unlike the batch export, which begins at the current row.
        for (int i = 0; i < 3; ++i)
            dialogs.expect(DialogKind::Warning, "MSG_NINCS_NYOMTATO").saying("Nincs nyomtató telepítve!");
        form.ActionKotegeltNyomtatasExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(events.contains(15003));
        QCOMPARE(form.CurrentKey(), QString("N2"));
        // The window must be usable again when the run is over.
        QVERIFY(form.isEnabled());
        form.close();
    }

    void customerLabelsNeedTheirRight() {
        invoice("N1", 1, alma, "Alma Kft.");
        invoice("N2", 2, obrien, "O'Brien Bt.");
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.show();
        QVERIFY(form.EtikettAction->isEnabled());
        // Narrowed while the window is open. The right is asked for when the action runs, so the
        // refusal comes without a refresh of the list.
        rights = {"SZAMLA_KIVETIT"};
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "MSG_MUVELETHEZ_NINCS_ENGEDELY")
            .saying("A kiválasztott művelethez nincs engedélye. További információért, kérem lépjen "
                    "kapcsolatba a "
                    "rendszergazdával!");
        form.EtikettActionExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        rights = {"*"};
        QStringList customers;
        // The customers are read while the label window is open, from the data set in the shared
        // data module. Cancel then leaves without printing.
        dialogs.onWindow("EtikettForm", [&customers](QDialog&) {
            SqlDataSet& list = TCegesDM::Instance().Ugyfel1;
            for (list.first(); !list.eof(); list.next())
                customers << list.fieldValue("nev").toString();
            return int(mrCancel);
        });
        form.EtikettActionExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Sorted here because the order of the data set isn't part of what is tested. Körte Zrt.
        // has no invoice in the list and must be missing.
        customers.sort();
        QCOMPARE(customers, (QStringList{"Alma Kft.", "O'Brien Bt."}));
        form.close();
    }

    void numberChoiceGivesTheChosenNumbering() {
        const QStringList items{"Folyó évi sorszámozás", "Előző évi sorszámozás"};
        ScriptedDialogs dialogs;
        // The last argument of ChooseInvoiceNumbering preselects an entry, here 1. The handler
        // switches to 0 and presses OK, so the result has to be the new choice and not the initial
        // one.
        dialogs.whenShown("SzamlaszamForm", [](QDialog& d) {
            auto* box = d.findChild<QComboBox*>("cbSzamlaszam");
            QCOMPARE(box->currentIndex(), 1);
            QCOMPARE(d.windowTitle(), QString("Számlaszám"));
            box->setCurrentIndex(0);
            d.findChild<QPushButton*>("OKBtn")->click();
        });
        QCOMPARE(ChooseInvoiceNumbering(nullptr, items, 1), 0);
        dialogs.whenShown("SzamlaszamForm",
                          [](QDialog& d) { d.findChild<QPushButton*>("CancelBtn")->click(); });
        // Cancel gives -1, which keeps it apart from the valid choice 0 that was preselected.
        // Escape below must give the same.
        QCOMPARE(ChooseInvoiceNumbering(nullptr, items, 0), -1);
        dialogs.whenShown("SzamlaszamForm", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
        QCOMPARE(ChooseInvoiceNumbering(nullptr, items, 0), -1);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void viewStoresIntrastatDataWhenAsked() {
        // Settings outlast a test, so the box is switched off again at the end.
        fx->setting("Intrastat megadasa", "1");
        // init doesn't empty the code tables, so the insert has to bear rows that are already
        // there.
        db().exec("INSERT INTO intrastat_ugyletkod (kod, leiras) VALUES (11, 'Eladás'), (91, 'Indirekt') ON "
                  "CONFLICT DO NOTHING");
        db().exec("INSERT INTO intrastat_orszag (kod, megnevezes, eu) VALUES ('AT', 'Ausztria', 1), ('RS', "
                  "'Szerbia', 0) "
                  "ON CONFLICT DO NOTHING");
        invoice("N1", 1, alma, "Alma Kft.", {{"is_ugyletkod", 11}, {"is_orszag", "AT"}});
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.show();
        QVERIFY(form.LocateInvoice("N1"));
        TSzamlakivetitForm& view = *form.Kivetit;
        ScriptedDialogs dialogs;
        dialogs.whenShown("SzamlakivetitForm", [&view](QDialog& d) {
            QVERIFY(!view.IntraPanel->isHidden());
            QCOMPARE(view.Label17->text(), QString("EUCO:"));
            // Outside transaction code 91 no non-EU country is given.
            QVERIFY(!view.wwDBLookupCombo5->isEnabled());
            // Selected by code and not by position, so the test doesn't depend on the order of the
            // entries in the box.
            view.wwDBLookupCombo3->setCurrentIndex(view.wwDBLookupCombo3->findData(91));
            // Called directly, so the check that follows doesn't depend on which signals a
            // selection made in code sends out.
            view.TransactionCodeChanged();
            QVERIFY(view.wwDBLookupCombo5->isEnabled());
            view.wwDBLookupCombo5->setCurrentIndex(view.wwDBLookupCombo5->findData(QString("RS")));
            d.accept();
        });
        // Set up before the view is opened, because the question comes while
        // SzamlaMegtekintesExecute is still running.
        dialogs.expect(DialogKind::Confirmation, "MSG_MENTI_A_VALTOZASOKAT").answer(mrYes);
        form.SzamlaMegtekintesExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Read back from the table and not from the window, so the values were really stored: the
        // code went from 11 to 91 and RS was added, while AT stayed.
        QSqlQuery q =
            db().exec("SELECT is_ugyletkod, is_orszag, is_neuorszag FROM kimeno WHERE szamlaszam = 'N1'");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 91);
        QCOMPARE(q.value(1).toString(), QString("AT"));
        QCOMPARE(q.value(2).toString(), QString("RS"));
        // No leaves the stored data as it was.
        dialogs.whenShown("SzamlakivetitForm", [&view](QDialog& d) {
            // Backspace empties a box.
            QTest::keyClick(view.wwDBLookupCombo4, Qt::Key_Backspace);
            // Proves that the box was really emptied. Otherwise an unchanged AT in the table below
            // would say nothing about the answer No.
            QCOMPARE(view.wwDBLookupCombo4->currentData().toString(), QString());
            d.accept();
        });
        dialogs.expect(DialogKind::Confirmation, "MSG_MENTI_A_VALTOZASOKAT").answer(mrNo);
        form.SzamlaMegtekintesExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(db().scalar("SELECT is_orszag FROM kimeno WHERE szamlaszam = 'N1'").toString(),
                 QString("AT"));
        fx->setting("Intrastat megadasa", "0");
        form.close();
    }

    void incomingViewNamesItsIntrastatCountries() {
        fx->setting("Intrastat megadasa", "1");
        // init leaves the incoming invoices alone, so the test makes sure that its own is the only
        // one.
        fx->clear({"bejovo"});
        test::InsertIncomingInvoice(*fx, 1, korte);
        TSzamlalekerdform form(fx->dm());
        // Set before InitList, so the list is built for incoming invoices from the start.
        form.SetIncomingMode(true);
        form.InitList();
        form.show();
        TSzamlakivetitForm& view = *form.Kivetit;
        ScriptedDialogs dialogs;
        dialogs.whenShown("SzamlakivetitForm", [&view](QDialog& d) {
            QCOMPARE(view.Label17->text(), QString("Feladó t.:"));
            QCOMPARE(view.wwDBLookupCombo4->toolTip(),
                     QString("Hiányzó feladó tagállam megadás esetén a számla nem kerül bele az intrastat "
                             "jelentésbe!"));
            QCOMPARE(view.Label20->text(), QString("Szárm. o.:"));
            QCOMPARE(view.wwDBLookupCombo5->toolTip(), QString("A származási ország kötelezően kitöltendő!"));
            // The country of origin is asked whatever the transaction code.
            QVERIFY(view.wwDBLookupCombo5->isEnabled());
            d.accept();
        });
        form.SzamlaMegtekintesExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        fx->setting("Intrastat megadasa", "0");
        fx->clear({"bejovo"});
        form.close();
    }

    void viewShowsProductFeePageOnlyWithFeeLines() {
        const int product = fx->product("D", "Doboz");
        invoice("N1", 1, alma, "Alma Kft.", {{"kt_info", 1}});
        invoice("N2", 2, alma, "Alma Kft.");
        // Returns the key of the ledger row, which ties the fee line below to this item of N1.
        const int item = fx->ledger("S", product, 2, 100, {{"bizonylatszam", "N1"}});
        const int component = fx->productFeeComponent(1, "2", "3", "4", "Papír doboz");
        const int rate = fx->productFeeRate(component, 1, 19, 1);
        // The fee line joins the sold item, its component and the rate. N2 gets no such line, and
        // its kt_info isn't set either.
        fx->insert("konyv_ktkod", {{"konyvsorszam", item},
                                   {"kt_osszetevokod", component},
                                   {"dijtetel_tipus", 1},
                                   {"kt_osszetevo_dijtetelkod", rate},
                                   {"ktkod", "1234567890"},
                                   {"megnevezes", "Papír doboz"},
                                   {"kod", item}});
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        // Sorted by number, so that stepping on from N1 inside the view arrives at N2.
        form.Rendezes = "szamlaszam";
        form.show();
        TSzamlakivetitForm& view = *form.Kivetit;
        QVERIFY(form.LocateInvoice("N1"));
        ScriptedDialogs dialogs;
        dialogs.whenShown("SzamlakivetitForm", [&view](QDialog& d) {
            // indexOf gives -1 for a page that isn't in the tab control. The page object itself
            // stays, which is why it can still be asked for after the step to N2.
            QVERIFY(view.PageControl1->indexOf(view.shtKTInfo) >= 0);
            QCOMPARE(view.PageControl1->tabText(view.PageControl1->indexOf(view.shtKTInfo)),
                     QString("Környezetvédelmi termékdíj"));
            QCOMPARE(view.qryKTInfo->recordCount(), 1);
            QCOMPARE(view.qryKTInfo->fieldValue("megnevezes").toString(), QString("Papír doboz"));
            QCOMPARE(view.dbgKTInfo->columns()[3].title, QString("H díjtétel"));
            // Steps to N2 while the window stays open, so the page has to be taken out at a change
            // of invoice and not just left out at opening.
            view.Next();
            QCOMPARE(view.PageControl1->indexOf(view.shtKTInfo), -1);
            d.accept();
        });
        form.SzamlaMegtekintesExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        form.close();
    }

    void viewStoresEditedLinksOfTheInvoice() {
        // A manual invoice, and its links are stored under the kind KeziSzamla.
        invoice("K1", 0, alma, "Alma Kft.", {{"tipus", "2"}});
        const QString file = QDir(data.path()).filePath("k1.pdf");
        QFile pdf(file);
        // Creates an empty file, so the link points at something that exists.
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.close();
        TSzamlalekerdform form(fx->dm());
        form.InitList();
        form.show();
        QVERIFY(form.LocateInvoice("K1"));
        TSzamlakivetitForm& view = *form.Kivetit;
        ScriptedDialogs dialogs;
        dialogs.whenShown("SzamlakivetitForm", [&view, file](QDialog& d) {
            // The links page is brought to the front before its frame is used.
            view.PageControl1->setCurrentWidget(view.tsHiperlink);
            QVERIFY(view.Hiperlink);
            QCOMPARE(view.Hiperlink->LinkKind, QString("KeziSzamla"));
            // Replaces the file dialog, so btnUjClick gets the path at once and no window opens in
            // between.
            view.Hiperlink->ChooseFile = [file](QWidget*, const QString&, const QString&) { return file; };
            view.Hiperlink->btnUjClick();
            d.accept();
        });
        dialogs.expect(DialogKind::Confirmation, "MSG_MENTI_A_VALTOZASOKAT").answer(mrYes);
        form.SzamlaMegtekintesExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // init emptied the table, so the first row can only be the link added in this test.
        QSqlQuery q = db().exec("SELECT tipus, azonosito, hiperlink FROM hiperlinkek");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("KeziSzamla"));
        QCOMPARE(q.value(1).toString(), QString("K1"));
        // The path is stored with the platform's separators, whatever form the file choice
        // returned.
        QCOMPARE(q.value(2).toString(), QDir::toNativeSeparators(file));
        form.close();
    }
};

// Because the class with Q_OBJECT is defined in this .cpp, the moc output has to be included
// below; without it the meta-object code would be missing at link time.
CV_TEST_MAIN(TestInvoiceListLinks)
#include "test_invoicelistlinks.moc"
