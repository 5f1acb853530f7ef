// SPDX-License-Identifier: LicenseRef-Corvantis
// The report windows on a company schema: the key that starts a search, the per-product list with
// its caption, footer, print and the two modes keeping their own state, the turnover list with its
// filter's refusals, and the drill-downs opened from a row.
#include "common/DataGrid.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"
#include "reports/ReportRows.h"
#include "reports/common/ReportSql.h"
#include "reports/common/ReportWindowParts.h"
#include "reports/drilldown/TTermekenkentBlokkokForm.h"
#include "reports/drilldown/TTermekenkentSzamlakForm.h"
#include "reports/products/Ttermekenkentlekerdform.h"
#include "reports/products/Ttermekenkentszuresform.h"
#include "reports/turnover/TVevoForgLekerdForm.h"
#include "reports/turnover/TVevoForgSzuresForm.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/ShippedLayouts.h"
#include "support/TestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>

using namespace cv;
using namespace cv::test;

// Drives the sales, purchase and turnover report windows against one small set of documents and
// compares captions, footers, prints and refusals. initTestCase writes two outgoing invoices and a
// receipt for one customer and an incoming invoice from one supplier; the expected figures below
// come from these. Dialogs are answered by ScriptedDialogs, whose handlers run while the dialog is
// open, and prints are caught by ShippedLayoutCapture. Session() and the workstation settings are
// shared by all tests, so a test that takes a right away gives it back through a guard.
class TestReportWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<ShopFixture> fx;
    // Codes returned by the fixture for the two partners and the two products. They are set once
    // in initTestCase, and the later tests only read them.
    int alma = 0, korte = 0, p1 = 0, p2 = 0;

private slots:
    void initTestCase() {
        fx = std::make_unique<ShopFixture>();
        // The expected amounts and dates are in Hungarian form, so the default locale is fixed
        // here and not taken from the machine.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx->forintBasics();
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Készpénz"}});
        Session().BaseCurrencyCode = 1;
        Session().BaseCurrencyName = "Ft";
        Session().HasRight = [](const QString&) { return true; };
        // Fixes the day the reports take as today, so the results do not depend on when the tests
        // run; cleanupTestCase hands back an empty date.
        SetReportToday(QDate(2026, 3, 20));
        alma = fx->customer("Alma Kft.");
        korte = fx->customer("Körte Zrt.");
        p1 = fx->product("CS-1", "Csavar");
        p2 = fx->product("AN-2", "Anya");
        InsertOutgoingInvoice(*fx, "1", 1, alma, "Alma Kft.");
        // Net sales by product: CS-1 has 2,000 and 3,000 on the invoices and 1,000 on the receipt,
        // 6,000 in all; AN-2 has 500. The footers that expect 6,500 Ft rest on these four lines,
        // so a new sales line here changes several tests.
        ReportItem(*fx, "1", p1, 2, 2000, {{"cel", alma}}, {{"arumegnevezes", "Csavar"}});
        ReportItem(*fx, "1", p2, 1, 500, {{"cel", alma}}, {{"arumegnevezes", "Anya"}});
        InsertOutgoingInvoice(*fx, "2", 2, alma, "Alma Kft.");
        ReportItem(*fx, "2", p1, 3, 3000, {{"cel", alma}}, {{"arumegnevezes", "Csavar"}});
        // The receipt's number links its line to it, as the invoice numbers do for theirs. The
        // line has movement code P, and the drill-down counts it among the receipts, not the
        // invoices.
        const int receipt = ReportReceipt(*fx, "2026-03-03", {{"ugyfelkod", alma}});
        ReportItem(*fx, QString::number(receipt), p1, 1, 1000, {{"mozgaskod", "P"}, {"cel", alma}},
                   {{"arumegnevezes", "Csavar"}});
        InsertIncomingInvoice(*fx, 100, korte);
        // The only purchase: 4,000 net from the supplier. It must not show up in the sales
        // figures, and it is the single row of the lists in incoming mode.
        ReportItem(*fx, "100", p1, 10, 4000, {{"mozgaskod", "Q"}, {"forras", korte}},
                   {{"arumegnevezes", "Csavar"}});
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        SetReportToday({});
        fx.reset();
    }

    void searchStartsOnTheKeysOfTheRule_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("starts");
        QTest::newRow("a lower-case letter") << "a" << true;
        QTest::newRow("a capital accented letter") << "Á" << true;
        QTest::newRow("a digit") << "7" << true;
        // Together with the capital Á above, this row shows that the rule tells the two cases
        // apart; a rule that folded the case first would fail one of them.
        QTest::newRow("a lower-case accented letter") << "á" << false;
        QTest::newRow("a space") << " " << false;
        // A brace starts a search and the tilde below does not, so the rule is not simply letters
        // and digits.
        QTest::newRow("a brace") << "{" << true;
        QTest::newRow("a tilde") << "~" << false;
    }
    void searchStartsOnTheKeysOfTheRule() {
        QFETCH(QString, typed);
        QFETCH(bool, starts);
        QCOMPARE(IsReportSearchText(typed), starts);
    }

    // Sales sum the invoices and the receipt; the caption counts the rows and names the grouping; the
    // footer adds up the rows; the print hands over a layout whose columns are the list's fields.
    void productListShowsTheSalesAndPrints() {
        ShippedLayoutCapture printer;
        Ttermekenkentlekerdform form(fx->dm());
        form.InitList();
        // The filter record is filled directly, without opening the filter window. SetFiltered
        // then marks the list as filtered, which the caption shows as "(Szűrt lista)".
        form.Szures->Szuro.KeltTol = QDate(2026, 3, 1);
        form.SetFiltered(true);
        form.show();
        QCOMPARE(form.windowTitle(),
                 QString("Termékenkénti eladások - 2 tétel listázva (Szűrt lista) (Termékkód szerint)"));
        QCOMPARE(form.NettoOsszesen->text(), QString("6\u00A0500 Ft"));
        // The current row after opening is AN-2 although CS-1 was inserted first, as an order by
        // product code gives it.
        QCOMPARE(form.List().fieldValue("Termekkod").toString(), QString("AN-2"));
        form.ActNyomt->trigger();
        QCOMPARE(printer.requests.size(), 1);
        QCOMPARE(printer.problems, QStringList());
        QVERIFY(printer.requests[0].filterDescription.join(' ').contains("2026.03.01."));
        form.close();
    }

    // Sales, then purchases, then sales again: the sales rows, filter, order and row come back.
    void productListKeepsEachModesState() {
        Ttermekenkentlekerdform form(fx->dm());
        form.InitList();
        form.show();
        // The order is chosen by the column's title, but Rendezes holds the field name, hence
        // "SzummaNetto" in the check at the end.
        form.SetSortOrder("Nettó");
        form.List().locate("Termekkod", {"AN-2"});
        form.Szures->Szuro.Vtsz = "";
        // The state has to be saved while the window is still in sales mode; after the switch, the
        // rows, order and current row would be those of the purchases.
        form.SaveListState();
        form.SetIncomingMode(true);
        form.InitList();
        // The window is already on screen, so the test runs the query of the new mode itself.
        form.RunQuery();
        QCOMPARE(form.windowTitle(),
                 QString("Termékenkénti vásárlások - 1 tétel listázva (Termékkód szerint)"));
        QCOMPARE(form.List().fieldValue("SzummaNetto").toDouble(), 4000.0);
        form.SaveListState();
        form.SetIncomingMode(false);
        // No InitList or RunQuery follows this time: the two sales rows, the order and the current
        // row must all come back from the saved state.
        form.RestoreListState();
        QCOMPARE(form.Rendezes, QString("SzummaNetto"));
        QCOMPARE(form.List().fieldValue("Termekkod").toString(), QString("AN-2"));
        QCOMPARE(form.List().recordCount(), 2);
        form.close();
    }

    // A row's invoices and receipts are those the row summed.
    void productRowDrillsDownToItsDocuments() {
        Ttermekenkentlekerdform form(fx->dm());
        form.InitList();
        form.show();
        form.List().locate("Termekkod", {"CS-1"});
        ScriptedDialogs dialogs;
        QString invoices, receipts;
        // The caption is read inside the handler, while the drill-down is open. The handler's
        // return value closes the dialog in place of a user.
        dialogs.onWindow("TermekenkentSzamlakForm", [&](QDialog& d) {
            invoices = d.windowTitle();
            return 2;
        });
        form.SzamlaLista->trigger();
        dialogs.onWindow("TermekenkentBlokkokForm", [&](QDialog& d) {
            receipts = d.windowTitle();
            return 2;
        });
        form.BlokkLista->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // CS-1 is on invoices 1 and 2 and on the one receipt, hence 2 and 1. The supplier's
        // invoice has CS-1 as well but must not be counted, because the row comes from the sales
        // list.
        QCOMPARE(invoices, QString("Számlák - 2 tétel listázva"));
        QCOMPARE(receipts, QString("Pénztárgépes nyugták - 1 tétel listázva"));
        // The list form keeps the drill-down in Szamlak, so its footer can still be read after the
        // dialog has closed.
        QCOMPARE(form.Szamlak->BruttoOsszesen->text(), QString("2\u00A0540 Ft"));
        form.close();
    }

    // With the further columns of the invoice lists switched on, the per-product drill-down shows the
    // customer's code and the discounts, and sums the discounts in its footer; switched off, neither.
    // The footer's values wear the workstation's footer colours.
    void furtherColumnsShowTheCustomerAndTheDiscounts() {
        // Sets the original unit price of each line to the price really charged, so that at first
        // no line has a discount. The changes stay for the tests that follow, but netto and
        // mennyiseg are left alone, so their sums hold.
        fx->db().exec("UPDATE konyv SET eredetiegysegar = netto / mennyiseg, valutaeredetiegysegar = netto / "
                      "mennyiseg, valutaertek = netto, afakulcs = 27 WHERE bizonylatszam IN ('1', '2') AND "
                      "mozgaskod = 'S'");
        // Now only the CS-1 line of invoice 1 has a discount: 2 pieces at 1,100 originally and
        // 1,000 charged make 200 net, and with 27 percent VAT 254 gross. These are the two footer
        // values expected below.
        fx->db().exec("UPDATE konyv SET eredetiegysegar = 1100, valutaeredetiegysegar = 1100 WHERE "
                      "bizonylatszam = '1' AND arukod = ?",
                      {p1});
        // The colour number has red in its lowest byte, so 255 must come out as #ff0000 in the
        // style sheet; read as plain RGB it would be blue.
        WriteRegistryString("Beállítások\\", "GridFooterColor", "255");
        const test::Finally footer(
            [] { WriteRegistryString("Beállítások\\", "GridFooterColor", "16750336"); });
        Ttermekenkentlekerdform form(fx->dm());
        form.InitList();
        form.show();
        form.List().locate("Termekkod", {"CS-1"});
        for (const bool further : {true, false}) {
            // The setting changes while the list window is open, so the drill-down has to follow
            // it each time it opens. The second pass leaves it at "0".
            WriteRegistryString("Beállítások\\", "Számlalista további oszlopok", further ? "1" : "0");
            ScriptedDialogs dialogs;
            QStringList titles;
            QString net, gross, style;
            bool shown = false;
            dialogs.onWindow("TermekenkentSzamlakForm", [&](QDialog& d) {
                auto& w = static_cast<TTermekenkentSzamlakForm&>(d);
                for (const GridColumn& c : w.wwDBGrid1->columns())
                    titles << c.title;
                // Has to be read in the handler: once the dialog is closed, isVisible() is false
                // whatever the setting says.
                shown = w.NettoKedvezmenyOsszesen->isVisible();
                net = w.NettoKedvezmenyOsszesen->text();
                gross = w.BruttoKedvezmenyOsszesen->text();
                style = w.NettoOsszesen->styleSheet();
                return 2;
            });
            form.SzamlaLista->trigger();
            CV_VERIFY_DIALOGS_DONE(dialogs);
            // The customer's code is expected as the second column. value(1) gives an empty text
            // if there are fewer columns, so the check fails instead of crashing.
            QCOMPARE(titles.value(1) == "Ügyfélkód", further);
            QCOMPARE(titles.contains("Nettó kedvezmény"), further);
            QCOMPARE(shown, further);
            QVERIFY2(style.contains("#ff0000"), qPrintable(style));
            if (further) {
                QCOMPARE(net, QString("200 Ft"));
                QCOMPARE(gross, QString("254 Ft"));
            }
        }
        form.close();
    }

    void turnoverListShowsCustomersAndPrints() {
        ShippedLayoutCapture printer;
        TVevoForgLekerdForm form(fx->dm());
        form.InitList();
        form.show();
        QCOMPARE(form.windowTitle(), QString("Vevő-forgalom szerinti lista - 1 tétel listázva"));
        // One customer has all the sales: 2,500 on invoice 1, 3,000 on invoice 2 and 1,000 on the
        // receipt.
        QCOMPARE(form.NettoOsszesen->text(), QString("6\u00A0500 Ft"));
        form.ActNyomt->trigger();
        QCOMPARE(printer.problems, QStringList());
        // The same window turns into the supplier list. InitList and RunQuery must follow the
        // switch, or the caption and the print would still be those of the customers.
        form.SetIncomingMode(true);
        form.InitList();
        form.RunQuery();
        QCOMPARE(form.windowTitle(), QString("Szállító-forgalom szerinti lista - 1 tétel listázva"));
        form.ActNyomt->trigger();
        QCOMPARE(printer.problems, QStringList());
        form.close();
    }

    // Each report list prints only for a user holding its print right: without it the action is off
    // and nothing reaches the list printer.
    void eachListPrintFollowsItsRight_data() {
        QTest::addColumn<QString>("report"); // "products" or "turnover"
        QTest::addColumn<bool>("incoming");
        // Each mode of each window has a right of its own. A window that asked for the sales right
        // in purchase mode would keep its print action enabled in the second pass and fail there.
        QTest::addColumn<QString>("right");
        QTest::newRow("sales") << "products" << false << "TERMEKENKENTIE_LISTANYOMTATAS";
        QTest::newRow("purchases") << "products" << true << "BTERMEKENKENTIE_LISTANYOMTATAS";
        QTest::newRow("customer turnover") << "turnover" << false << "VEVOFORGALOM_NYOMTATAS";
        QTest::newRow("supplier turnover") << "turnover" << true << "BVEVOFORGALOM_NYOMTATAS";
    }
    void eachListPrintFollowsItsRight() {
        QFETCH(QString, report);
        QFETCH(bool, incoming);
        QFETCH(QString, right);
        const auto restore = qScopeGuard([] { Session().HasRight = [](const QString&) { return true; }; });
        for (const bool held : {true, false}) {
            // Denies just the right under test and grants the rest. The values are captured by
            // copy because the function stays in Session() after this pass has ended.
            Session().HasRight = [right, held](const QString& r) { return held || r != right; };
            // Made anew in each pass, so the number of requests starts from zero.
            ShippedLayoutCapture printer;
            // Only one of the two is created, depending on the row. Both are declared outside the
            // branches so that the window, and with it the action print points to, lives until the
            // checks are done.
            std::unique_ptr<Ttermekenkentlekerdform> products;
            std::unique_ptr<TVevoForgLekerdForm> turnover;
            QAction* print = nullptr;
            if (report == QLatin1String("products")) {
                products = std::make_unique<Ttermekenkentlekerdform>(fx->dm());
                // The mode is set before InitList, so the window is prepared as a sales or
                // purchase list from the start.
                products->SetIncomingMode(incoming);
                products->InitList();
                products->show();
                print = products->ActNyomt;
            } else {
                turnover = std::make_unique<TVevoForgLekerdForm>(fx->dm());
                turnover->SetIncomingMode(incoming);
                turnover->InitList();
                turnover->show();
                print = turnover->ActNyomt;
            }
            QCOMPARE(print->isEnabled(), held);
            // Triggered in the second pass too, when the action is disabled: no request may reach
            // the printer by this way either.
            print->trigger();
            QCOMPARE(printer.requests.size(), held ? 1 : 0);
        }
    }

    // The turnover list's customer labels ask for the labels' right: without it the refusal is shown.
    void theTurnoversLabelsNeedTheirRight() {
        const auto restore = qScopeGuard([] { Session().HasRight = [](const QString&) { return true; }; });
        TVevoForgLekerdForm form(fx->dm());
        form.InitList();
        form.show();
        // The right is withdrawn only after the window is open, so the refusal shows that it is
        // asked for when the action is triggered. Unlike the list print above, the action answers
        // with a message.
        Session().HasRight = [](const QString& r) { return r != "UGYFEL_LISTAETIKETT"; };
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "MSG_MUVELETHEZ_NINCS_ENGEDELY")
            .saying("A kiválasztott művelethez nincs engedélye. További információért, kérem lépjen "
                    "kapcsolatba a rendszergazdával!");
        form.EtikettAction->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        form.close();
    }

    // The drill-down's list print asks for the invoice list's print right: without it the refusal is
    // shown and nothing is printed.
    void theDrillDownsListPrintNeedsItsRight() {
        const auto restore = qScopeGuard([] { Session().HasRight = [](const QString&) { return true; }; });
        Ttermekenkentlekerdform form(fx->dm());
        form.InitList();
        form.show();
        form.List().locate("Termekkod", {"CS-1"});
        ShippedLayoutCapture printer;
        ScriptedDialogs dialogs;
        dialogs.onWindow("TermekenkentSzamlakForm", [&](QDialog&) {
            // The drill-down opens with all rights and loses this one while it is on screen. The
            // print is then triggered from inside the handler, so the warning appears on top of
            // the open drill-down.
            Session().HasRight = [](const QString& r) { return r != "SZAMLA_LISTANYOMTATAS"; };
            form.Szamlak->ActLNyomt->trigger();
            return 2;
        });
        dialogs.expect(DialogKind::Warning, "MSG_MUVELETHEZ_NINCS_ENGEDELY")
            .saying("A kiválasztott művelethez nincs engedélye. További információért, kérem lépjen "
                    "kapcsolatba a rendszergazdával!");
        form.SzamlaLista->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The warning alone would not prove that the print stopped; the empty request list does.
        QCOMPARE(printer.requests.size(), 0);
        form.close();
    }

    // "az első" takes a whole number from 1: "2,5" is refused at OK and the edit keeps it.
    void turnoverFilterRefusesAFractionalCount() {
        TVevoForgSzuresForm filter;
        filter.LoadChoices();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "MSG_ERVENYTELEN_MEZOERTEK_HATAR")
            .saying(
                "Érvénytelen adatot írt be a beviteli mezőbe. Adjon meg egy 1 és 999999 közötti értéket!");
        // Takes the dialog's own result right after the click on OK. It has to be read inside the
        // handler, because Run() later returns the 2 that the handler gives back.
        int result = 0;
        dialogs.onWindow("VevoForgSzuresForm", [&](QDialog&) {
            filter.Csak1CB->setChecked(true);
            filter.Csak1Edit->setText("2,5");
            filter.OKBtn->click();
            result = filter.result();
            return 2;
        });
        QCOMPARE(filter.Run(), 2);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Still 0, so OK did not accept the dialog and the user can correct the number.
        QCOMPARE(result, 0);
        QCOMPARE(filter.Csak1Edit->text(), QString("2,5"));
        // The box is ticked on the window, but the filter record has not taken it over: a refused
        // OK leaves Szuro as it was.
        QVERIFY(!filter.Szuro.Csak1);
    }

    void filterRefusesDatesRunningBackwards() {
        Ttermekenkentszuresform filter;
        filter.LoadChoices();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "msgKezdoNagyobbZaronal")
            .saying("A kezdő dátum nem lehet későbbi, mint a záró dátum!");
        dialogs.onWindow("termekenkentszuresform", [&](QDialog&) {
            // The start, 31 March, lies after the end, 1 March. Both dates are valid on their own,
            // so only the comparison of the two can refuse them.
            filter.KeltetolPicker->setDate(QDate(2026, 3, 31));
            filter.KelteigPicker->setDate(QDate(2026, 3, 1));
            filter.OKBtn->click();
            return 2;
        });
        QCOMPARE(filter.Run(), 2);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The start date was set on the window, yet the record has none: the refusal comes before
        // anything is stored in Szuro.
        QVERIFY(!filter.Szuro.KeltTol.isValid());
    }

    void turnoverRowDrillsDownToItsInvoices() {
        TVevoForgLekerdForm form(fx->dm());
        form.InitList();
        form.show();
        ScriptedDialogs dialogs;
        QString caption;
        dialogs.onWindow("TermekenkentSzamlakForm", [&](QDialog& d) {
            caption = d.windowTitle();
            return 2;
        });
        // No row is looked up first, since the list has a single customer and that row is the
        // current one. Both of that customer's invoices are expected; the receipt is not an
        // invoice and is left out.
        form.SzamlaLista->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(caption, QString("Számlák - 2 tétel listázva"));
        form.close();
    }
};

CV_TEST_MAIN(TestReportWindows)
#include "test_reportwindows.moc"
