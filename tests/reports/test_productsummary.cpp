// SPDX-License-Identifier: LicenseRef-Corvantis
// The per-product summary on a company schema: opening, movements and closing of the worked example,
// the movement rules (delivery notes and cash-register receipts while they have no invoice, reversal
// and voided rows nowhere, transfers by warehouse), the criteria as one table (filter record ->
// rows), the job and department rows, two workstations building at once, the window from its filter
// with its question, and both prints read back from their PDF.
#include "PdfTools.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TUzenetForm.h"
#include "platform/DbConnection.h"
#include "printing/report/Report.h"
#include "printing/report/ReportEngine.h"
#include "printing/report/ReportOutput.h"
#include "reports/ReportRows.h"
#include "reports/summary/ProductSummaryQuery.h"
#include "reports/summary/ProductSummaryReport.h"
#include "reports/summary/TTermekenkentiOsszesitoLekerdForm.h"
#include "reports/summary/TTermekenkentiOsszesitoSzuresForm.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/ShippedLayouts.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <thread>

using namespace cv;
using namespace cv::test;

class TestProductSummary : public QObject {
    Q_OBJECT
    std::unique_ptr<ShopFixture> fx;
    int screw = 0, nut = 0, binned = 0, meter = 0;

    int line(const QString& code, int product, double quantity, double net, const QString& date,
             const QVariantMap& more = {}, const QVariantMap& second = {}) {
        QVariantMap columns{{"mozgaskod", code}, {"datum", date}, {"netto", net}, {"arres", 0.0}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            columns.insert(it.key(), it.value());
        return fx->ledger(code, product, quantity, quantity ? net / quantity : 0, columns, second);
    }
    TTermekOsszesitoSzuro filter() {
        TTermekOsszesitoSzuro f;
        f.Raktarak = {TSzuresCsoport{1, "Központ", false}, TSzuresCsoport{2, "Bolt", false}};
        f.Fokszamok = {TSzuresCsoport{261, "261, Áruk", false}};
        f.AruCsoportok[0] = {TSzuresCsoport{7, "Vasáru", false}};
        return f;
    }
    // "code job: opening/value +increase/value -decrease/value = closing/value", in the list's order.
    QStringList summary(DbConnection& db, const TTermekOsszesitoSzuro& f) {
        ProductSummaryQuery::Build(db, f, {2, 0});
        QSqlQuery q = db.exec(ProductSummaryQuery::ListSql(QStringLiteral("termekkod")));
        QStringList out;
        const auto n = [&q](const char* field) {
            const QVariant v = q.value(QString::fromLatin1(field));
            return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble());
        };
        while (q.next())
            out << QStringLiteral("%1 %2: %3/%4 +%5/%6 -%7/%8 = %9/%10")
                       .arg(q.value("termekkod").toString(), q.value("munkaszamkod").toString(), n("nyito"),
                            n("nyitoertek"), n("novekedes"), n("novekedesertek"), n("csokkenes"),
                            n("csokkenesertek"), n("zaro"), n("zaroertek"));
        return out;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<ShopFixture>();
        fx->forintBasics();
        fx->warehouse(2);
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        Session().BaseCurrencyName = "Ft";
        Session().BaseCurrencyCode = 1;
        Session().HasRight = [](const QString&) { return true; };
        fx->insert("arucsop", {{"kod", 7}, {"csoport", 1}, {"megnevezes", "Vasáru"}});
        fx->insert("munkaszam", {{"munkod", 2}, {"munmegnev", "Felújítás"}});
        screw = fx->product("CS-1", "Csavar",
                            {{"fokszambe", "261"},
                             {"fokszamkibelfold", "911"},
                             {"acsop1", 7},
                             {"beszerzesiar", 100},
                             {"netto1", 150}});
        nut = fx->product("AN_1", "Anyacsavar");
        meter = fx->product("MU-1", "Műszer", {{"fokszamkibelfold", "261"}});
        // A product in the recycle bin: only its copies in ARU2P and ARU3P.
        binned = fx->product("LOM-1", "Lomtári áru");
        fx->insert("aru2p", {{"kod", binned}, {"acsop1", 7}, {"afakod", "27"}, {"mee", "kg"}});
        fx->insert("aru3p", {{"kod", binned}, {"megnevezes", "Lomtári áru"}});
        fx->db().exec("DELETE FROM aru2 WHERE kod = ?", {binned});
        fx->db().exec("DELETE FROM aru3 WHERE kod = ?", {binned});
        fx->db().exec("UPDATE aru1 SET hely = 'L' WHERE kod = ?", {binned});
        line("B", binned, 1, 50, "2026-03-02", {{"cel", 1}});

        // The worked example: February receipt 10 at 1,000; in March a receipt 5 at 600, an issue 3
        // at cost 300, a delivery note without invoice 2 at cost 200 and an invoiced one.
        line("B", screw, 10, 1000, "2026-02-10", {{"cel", 1}});
        line("B", screw, 5, 600, "2026-03-05", {{"cel", 1}});
        line("K", screw, 3, 450, "2026-03-06", {{"forras", 1}, {"arres", 150}});
        fx->insert("kszallito", {{"sorszam", 1}, {"azonosito", "SZ-1"}});
        fx->insert("kszallito", {{"sorszam", 2}, {"azonosito", "SZ-2"}, {"szamla", "12/2026"}});
        line("Z", screw, 2, 260, "2026-03-07", {{"forras", 1}, {"arres", 60}, {"bizonylatszam", "SZ-1"}});
        line("Z", screw, 4, 400, "2026-03-08", {{"forras", 1}, {"bizonylatszam", "SZ-2"}});
        line("V", screw, 4, 400, "2026-03-08", {{"forras", 1}, {"bizonylatszam", "SZ-2"}});
        line("K", screw, 7, 700, "2026-03-09", {{"forras", 1}, {"rontott", 1}});

        // Warehouses, transfers, receipts and a job number: 8 in at job 2, 3 moved from 1 to 2, a
        // cash-register receipt without invoice and one with an invoice (and its reversal row).
        line("B", meter, 8, 800, "2026-03-02", {{"cel", 1}}, {{"munkaszam", 2}});
        line("A", meter, 3, 300, "2026-03-03", {{"forras", 1}, {"cel", 2}});
        const int open = ReportReceipt(*fx, "2026-03-04");
        const int invoiced = ReportReceipt(*fx, "2026-03-04", {{"szamlaszam", "13/2026"}});
        line("P", meter, 1, 100, "2026-03-04",
             {{"forras", 2}, {"arres", 20}, {"bizonylatszam", QString::number(open)}});
        line("P", meter, 2, 200, "2026-03-04", {{"forras", 2}, {"bizonylatszam", QString::number(invoiced)}});
        line("I", meter, 2, 200, "2026-03-04", {{"cel", 2}, {"bizonylatszam", QString::number(invoiced)}});
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }

    // From 1 March: 10/1,000 on hand, +5/600, -5/500, 10/1,100 at the end; the product without
    // movements shows empty movements and nothing on hand.
    void workedExampleGivesOpeningMovementsAndClosing() {
        TTermekOsszesitoSzuro f = filter();
        f.DatumTol = QDate(2026, 3, 1);
        const QStringList rows = summary(fx->db(), f);
        QVERIFY(rows.contains("CS-1 0: 10/1000 +5/600 -5/500 = 10/1100"));
        QVERIFY(rows.contains("AN_1 0: 0/0 +-/- --/- = 0/0"));
        f.DatumTol = QDate();
        QVERIFY(summary(fx->db(), f).contains("CS-1 0: 0/0 +15/1600 -5/500 = 10/1100"));
    }

    void criteriaSelectTheirRows_data() {
        QTest::addColumn<int>("kase");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("everything") << 0
                                    << QStringList{"AN_1 0: 0/0 +-/- --/- = 0/0",
                                                   "CS-1 0: 0/0 +15/1600 -5/500 = 10/1100",
                                                   "LOM-1 0: 0/0 +1/50 -0/0 = 1/50",
                                                   "MU-1 0: 0/0 +0/0 -1/80 = -1/-80",
                                                   "MU-1 2: 0/0 +8/800 -0/0 = 8/800"};
        QTest::newRow("code with an underscore as typed") << 1 << QStringList{"AN_1 0: 0/0 +-/- --/- = 0/0"};
        QTest::newRow("name beginning") << 2 << QStringList{"CS-1 0: 0/0 +15/1600 -5/500 = 10/1100"};
        QTest::newRow("picked by code: the name is not compared")
            << 3 << QStringList{"AN_1 0: 0/0 +-/- --/- = 0/0"};
        QTest::newRow("ledger number, purchase or sales")
            << 4
            << QStringList{"CS-1 0: 0/0 +15/1600 -5/500 = 10/1100", "MU-1 0: 0/0 +0/0 -1/80 = -1/-80",
                           "MU-1 2: 0/0 +8/800 -0/0 = 8/800"};
        QTest::newRow("product group leaves the binned product out")
            << 5 << QStringList{"CS-1 0: 0/0 +15/1600 -5/500 = 10/1100"};
        QTest::newRow("binned product by its code") << 6 << QStringList{"LOM-1 0: 0/0 +1/50 -0/0 = 1/50"};
        QTest::newRow("period end") << 7 << QStringList{"CS-1 0: 0/0 +10/1000 -0/0 = 10/1000"};
        QTest::newRow("target warehouse of a transfer")
            << 8 << QStringList{"MU-1 0: 0/0 +3/300 -1/80 = 2/220"};
        QTest::newRow("transfer between ticked warehouses counts both ways")
            << 9 << QStringList{"MU-1 0: 0/0 +3/300 -4/380 = -1/-80", "MU-1 2: 0/0 +8/800 -0/0 = 8/800"};
        QTest::newRow("job number with an opening balance only")
            << 10 << QStringList{"MU-1 0: 0/0 +0/0 -1/80 = -1/-80", "MU-1 2: 8/800 +0/0 -0/0 = 8/800"};
    }
    void criteriaSelectTheirRows() {
        QFETCH(int, kase);
        QFETCH(QStringList, expected);
        TTermekOsszesitoSzuro f = filter();
        switch (kase) {
        case 1:
            f.TermekKod = "an_";
            break;
        case 2:
            f.TermekNev = "csav";
            break;
        case 3:
            f.TermekKod = "AN";
            f.TermekNev = "Csavar";
            f.PontosValasztas = true;
            break;
        case 4:
            f.Fokszamok[0].Kijelolt = true;
            break;
        case 5:
            f.AruCsoportok[0][0].Kijelolt = true;
            break;
        case 6:
            f.TermekKod = "lom";
            break;
        case 7:
            f.TermekKod = "CS";
            f.DatumIg = QDate(2026, 2, 28);
            break;
        case 8:
            f.TermekKod = "MU";
            f.Raktarak[1].Kijelolt = true;
            break;
        case 9:
            f.TermekKod = "MU";
            f.Raktarak[0].Kijelolt = f.Raktarak[1].Kijelolt = true;
            break;
        case 10:
            f.TermekKod = "MU";
            f.DatumTol = QDate(2026, 3, 3);
            break;
        }
        QCOMPARE(summary(fx->db(), f), expected);
    }

    // Lines fall into their job and department as their text rows give them: a line without a text
    // row, one with job and department 0 and one with none are the same row, a department alone is
    // a row of its own; a delivery note whose number two years' notes carry without an invoice goes
    // out once, and a job whose only line is an incoming invoice has no row.
    void linesFallIntoTheirJobAndDepartment() {
        const int tool = fx->product("SZ-9", "Szerszám");
        const test::Finally cleanup([&] {
            fx->db().exec("DELETE FROM konyv2 WHERE sorszam IN (SELECT sorszam FROM konyv WHERE arukod = ?)",
                          {tool});
            fx->db().exec("DELETE FROM konyv WHERE arukod = ?", {tool});
            fx->db().exec("DELETE FROM kszallito WHERE azonosito = 'SZ-9'");
            for (const char* table : {"aru3", "aru2", "aru1"})
                fx->db().exec(QStringLiteral("DELETE FROM %1 WHERE kod = ?").arg(QLatin1String(table)),
                              {tool});
        });
        line("B", tool, 4, 400, "2026-03-02", {{"cel", 1}});
        const int bare = line("B", tool, 1, 100, "2026-03-02", {{"cel", 1}});
        fx->db().exec("DELETE FROM konyv2 WHERE sorszam = ?", {bare});
        line("B", tool, 2, 200, "2026-03-02", {{"cel", 1}}, {{"munkaszam", 0}, {"reszlegszam", 0}});
        line("B", tool, 3, 300, "2026-03-02", {{"cel", 1}}, {{"reszlegszam", 3}});
        fx->insert("kszallito", {{"sorszam", 3}, {"azonosito", "SZ-9"}, {"evszam", 2025}});
        fx->insert("kszallito", {{"sorszam", 4}, {"azonosito", "SZ-9"}, {"evszam", 2026}});
        line("Z", tool, 1, 50, "2026-03-03", {{"forras", 1}, {"bizonylatszam", "SZ-9"}});
        line("D", tool, 5, 500, "2026-03-04", {{"cel", 1}}, {{"munkaszam", 2}});
        TTermekOsszesitoSzuro f = filter();
        f.TermekKod = "SZ-9";
        QCOMPARE(summary(fx->db(), f),
                 (QStringList{"SZ-9 0: 0/0 +7/700 -1/50 = 6/650", "SZ-9 0: 0/0 +3/300 -0/0 = 3/300"}));
    }

    // Each workstation's summary is its own: two building different lists at once read their own rows.
    void workstationsBuildTheirOwnSummaries() {
        const auto station = [this](const QString& code, QStringList& out) {
            DbConnection c(QStringLiteral("Workstation") + code);
            c.setParams(ConnectionParams{TestEnv::Instance().ServerName(), fx->schema(),
                                         fx->company().login(), fx->company().password(), "tests"});
            c.open();
            TTermekOsszesitoSzuro f = filter();
            f.TermekKod = code;
            for (int i = 0; i < 5; ++i)
                out = summary(c, f);
        };
        QStringList screws, nuts;
        std::thread a([&] { station("CS", screws); });
        std::thread b([&] { station("AN", nuts); });
        a.join();
        b.join();
        QCOMPARE(screws, QStringList{"CS-1 0: 0/0 +15/1600 -5/500 = 10/1100"});
        QCOMPARE(nuts, QStringList{"AN_1 0: 0/0 +-/- --/- = 0/0"});
    }

    // The first showing lists everything; a start date asks first, and once the box is ticked no
    // more; the caption counts and marks the filtered list, the footer sums the values, the list
    // print hands over the shipped layout.
    void windowRunsFromItsFilter() {
        WriteRegistryString(QStringLiteral("Beállítások\\"),
                            QStringLiteral("TermekenkentiOsszesitoFigyelmeztetes"), QStringLiteral("0"));
        ShippedLayoutCapture printer;
        TTermekenkentiOsszesitoLekerdForm form(fx->dm());
        form.InitList();
        form.show();
        QCOMPARE(form.windowTitle(), QString("Termékenkénti összesítő lekérdezése - 5 tétel listázva"));
        QVERIFY(!form.TeljesLista->isEnabled());

        const auto filterWith = [&](ScriptedDialogs& dialogs, const QString& code) {
            dialogs.onWindow("TermekenkentiOsszesitoSzuresForm", [code](QDialog& d) {
                auto& filter = static_cast<TTermekenkentiOsszesitoSzuresForm&>(d);
                filter.DatumtolPicker->setDate(QDate(2026, 3, 1));
                filter.TermekKodCombo->setText(code);
                filter.OKBtn->click();
                return filter.result();
            });
        };
        QString asked;
        {
            // No leaves the filter open; Yes with the box ticked goes on and keeps the tick.
            ScriptedDialogs dialogs;
            dialogs.onWindow("TermekenkentiOsszesitoSzuresForm", [&](QDialog& d) {
                auto& filter = static_cast<TTermekenkentiOsszesitoSzuresForm&>(d);
                filter.DatumtolPicker->setDate(QDate(2026, 3, 1));
                filter.TermekKodCombo->setText("CS");
                dialogs.onWindow("UzenetForm", [&asked](QDialog& q) {
                    asked = static_cast<TUzenetForm&>(q).lblMsg->text().trimmed();
                    return int(mrNo);
                });
                filter.OKBtn->click();
                if (filter.result() == 0) {
                    dialogs.onWindow("UzenetForm", [](QDialog& q) {
                        static_cast<TUzenetForm&>(q).cbNoshow->setChecked(true);
                        return int(mrYes);
                    });
                    filter.OKBtn->click();
                }
                return filter.result();
            });
            form.ActSzures->trigger();
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
        QCOMPARE(asked, QString("A lista elkészítése percekig is eltarthat, ha kezdődátumra is szűr.\n"
                                "Biztosan folytatja?"));
        QCOMPARE(ReadRegistryString(QStringLiteral("Beállítások\\"),
                                    QStringLiteral("TermekenkentiOsszesitoFigyelmeztetes"), QString()),
                 QString("1"));
        QCOMPARE(form.windowTitle(),
                 QString("Termékenkénti összesítő lekérdezése - 1 tétel listázva (Szűrt lista)"));
        QCOMPARE(form.lblNyitoErtek->text(), QString("1\u00A0000 Ft"));
        QCOMPARE(form.lblZaroErtek->text(), QString("1\u00A0100 Ft"));
        QCOMPARE(form.lblCsokkenesErtek->text(), QString("500 Ft"));
        {
            // The question is not asked again.
            ScriptedDialogs dialogs;
            filterWith(dialogs, "MU");
            form.ActSzures->trigger();
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
        QCOMPARE(form.windowTitle(),
                 QString("Termékenkénti összesítő lekérdezése - 2 tétel listázva (Szűrt lista)"));
        form.ActNyomt->trigger();
        QCOMPARE(printer.requests.size(), 1);
        QVERIFY2(printer.problems.isEmpty(), qPrintable(printer.problems.join('\n')));
        QVERIFY(printer.requests[0].filterDescription.join(' ').contains("Időszak kezdete: 2026.03.01."));
        form.TeljesLista->trigger();
        QCOMPARE(form.windowTitle(), QString("Termékenkénti összesítő lekérdezése - 5 tétel listázva"));
        form.close();
        // The session's table goes with the window.
        QVERIFY(fx->db().scalar("SELECT to_regclass('pg_temp.termekosszesito')").isNull());
    }

    // Without the print right the prints refuse with the no-right message and print nothing.
    void printsNeedTheirRight() {
        TTermekenkentiOsszesitoLekerdForm form(fx->dm());
        form.InitList();
        form.show();
        Session().HasRight = [](const QString& right) {
            return right != "TERMEKENKENTOSSZESITO_LISTANYOMTATAS";
        };
        const test::Finally rights([] { Session().HasRight = [](const QString&) { return true; }; });
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "MSG_MUVELETHEZ_NINCS_ENGEDELY")
            .saying("A kiválasztott művelethez nincs engedélye. További információért, kérem lépjen "
                    "kapcsolatba a "
                    "rendszergazdával!");
        form.ActTermekenkentNyomtat->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!form.LastReport());
        form.close();
    }

    // All three prints of the list ask for the same right: the list itself, the per-product statement
    // and the per-account one refuse without it, and nothing is printed.
    void everyPrintOfTheListNeedsTheRight_data() {
        QTest::addColumn<QString>("print");
        QTest::newRow("the list") << "ActNyomt";
        QTest::newRow("per product") << "ActTermekenkentNyomtat";
        QTest::newRow("per account") << "ActFokszamonkentNyomtat";
    }
    void everyPrintOfTheListNeedsTheRight() {
        QFETCH(QString, print);
        ShippedLayoutCapture printer;
        TTermekenkentiOsszesitoLekerdForm form(fx->dm());
        form.InitList();
        form.show();
        const auto restore = qScopeGuard([] { Session().HasRight = [](const QString&) { return true; }; });
        Session().HasRight = [](const QString& right) {
            return right != "TERMEKENKENTOSSZESITO_LISTANYOMTATAS";
        };
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "MSG_MUVELETHEZ_NINCS_ENGEDELY")
            .saying("A kiválasztott művelethez nincs engedélye. További információért, kérem lépjen "
                    "kapcsolatba a rendszergazdával!");
        QAction* action = print == "ActNyomt"                 ? form.ActNyomt
                          : print == "ActTermekenkentNyomtat" ? form.ActTermekenkentNyomtat
                                                              : form.ActFokszamonkentNyomtat;
        QVERIFY(action && action->isEnabled());
        action->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(printer.requests.size(), 0);
        QVERIFY(!form.LastReport());
        form.close();
    }

    // The per-product statement: one block per product with its sums over its jobs, the filter under
    // "Szűrő feltételek:", the whole list's values at the end.
    void productStatementPrintsABlockPerProduct() {
        TTermekOsszesitoSzuro f = filter();
        f.TermekKod = "MU";
        f.DatumTol = QDate(2026, 3, 3);
        const QStringList description = ProductSummaryQuery::Build(fx->db(), f, {2, 0});
        ProductSummaryReport print;
        Report& r = print.BuildProductStatement(fx->db(), {description, true, 2, 0, 2, "Ft"});
        QCOMPARE(print.rowCount(), 1);
        QTemporaryDir dir;
        const QString file = dir.filePath("termek.pdf");
        r.device = ReportDevice::PdfFile;
        ReportEngine engine(r);
        WriteReportPdf(engine.generate(), file);
        const QString text = PdfText(file);
        QVERIFY2(text.contains("Termékenkénti összesítő Szűrő feltételek:"), qPrintable(text));
        QVERIFY2(text.contains("Időszak kezdete: 2026.03.03."), qPrintable(text));
        QVERIFY2(text.contains("Termékkód: MU-1"), qPrintable(text));
        QVERIFY2(text.contains("Időszaki nyitó menny.: 8,00"), qPrintable(text));
        QVERIFY2(text.contains("Csökkenés: 1,00"), qPrintable(text));
        QVERIFY2(text.contains("Záró érték: 720 Ft"), qPrintable(text));
        QVERIFY2(text.contains("Összesen: 800 Ft 0 Ft 80 Ft 720 Ft"), qPrintable(text));
    }

    // The ledger summary: a line per ledger number, job and department, a total per ledger number;
    // answering No leaves out the lines without a movement in the period, opening balance or not.
    void ledgerSummaryTotalsPerLedgerNumber() {
        TTermekOsszesitoSzuro f = filter();
        f.DatumTol = QDate(2026, 3, 3);
        ProductSummaryQuery::Build(fx->db(), f, {2, 0});
        QTemporaryDir dir;
        const auto printed = [&](bool unchanged) {
            ProductSummaryReport print;
            Report& r = print.BuildLedgerSummary(fx->db(), unchanged, {{}, false, 2, 0, 2, "Ft"});
            const QString file = dir.filePath(unchanged ? "all.pdf" : "moved.pdf");
            r.device = ReportDevice::PdfFile;
            ReportEngine engine(r);
            WriteReportPdf(engine.generate(), file);
            return PdfText(file);
        };
        const QString all = printed(true);
        QVERIFY2(!all.contains("Szűrő feltételek:"), qPrintable(all));
        QVERIFY2(
            all.contains("261 500 Ft 600 Ft 1 000 Ft 1 100 Ft 261 BFOK szám összesen: 500 Ft 600 Ft 1 000 Ft "
                         "1 100 Ft"),
            qPrintable(all));
        QVERIFY2(all.contains("Felújítás 0 Ft 0 Ft 800 Ft 800 Ft"), qPrintable(all));
        const QString moved = printed(false);
        QVERIFY2(!moved.contains("Felújítás"), qPrintable(moved));
        QVERIFY2(moved.contains("261 500 Ft 600 Ft 1 000 Ft 1 100 Ft"), qPrintable(moved));
    }
};

CV_TEST_MAIN(TestProductSummary)
#include "test_productsummary.moc"
