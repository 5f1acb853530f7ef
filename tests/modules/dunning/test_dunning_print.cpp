// SPDX-License-Identifier: LicenseRef-Corvantis
// The issue window and the reminder letter: no template, skipping and putting back, everything
// skipped, a failed issue that keeps the window open, the preview that leaves nothing behind, issuing
// with printing at once, the column layout of the letter, and the letters read back from the PDF
// (three letters numbered from 1, mixed currencies, the letter's own language, the status words).
#include "DunningFixture.h"
#include "PdfTools.h"
#include "common/DataGrid.h"
#include "common/SettingsStore.h"
#include "common/TGyorskeresesForm.h"
#include "modules/dunning/TDBUpgradeFormDM.h"
#include "modules/dunning/TDunningKiallitasMegerosiForm.h"
#include "modules/dunning/TDunningNyomtatasForm.h"
#include "modules/dunning/TDunningolitasokKiallitForm.h"
#include "modules/dunning/TFizetesiFelszolitasSzamlakForm.h"
#include "modules/dunning/TKonfig.h"
#include "platform/Registry.h"
#include "printing/report/ReportEngine.h"
#include "printing/report/ReportOutput.h"
#include "support/CupsTestQueue.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace cv;
using namespace cv::test;
using namespace dunning;

namespace {

// The date comes from the database's own current_date, so a due date and the server's idea of
// today cannot disagree around midnight. A negative offset lies in the past: on 2026-03-03 an
// offset of -5 gives 2026-02-26, and an invoice with that due date is five days overdue. The cast
// to integer makes the bound value count as a number of days.
QString day(DbConnection& db, int offset) {
    return db.scalar(QStringLiteral("SELECT to_char(current_date + ?::integer, 'YYYY-MM-DD')"), {offset})
        .toString();
}

// Reads the display text of one model column from the top row down, so the list shows the order
// the grid has at this moment. The tests compare it before and after a sort. An empty grid gives
// an empty list.
QStringList rowTexts(DataGrid* grid, int column) {
    QStringList v;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        v << grid->model()->index(r, column).data().toString();
    return v;
}

// Asks the model for the colour rather than looking at painted pixels, so the grid need not be
// visible. Column 1 is the customer's name in the customer grid. A row without a background of its
// own gives an invalid QColor, which equals none of the expected colours.
QColor rowBackground(DataGrid* grid, int row) {
    return grid->model()->index(row, 1).data(Qt::BackgroundRole).value<QColor>();
}

// The letters written into a PDF file, as the PDF command of the preview writes them.
QString pdfOf(Report& report, const QString& file) {
    // The caller's report object is itself switched to the PDF device before the engine generates
    // from it. Afterwards it is set to Screen, not to whatever it held before. The file name is
    // handed back so that the call can be nested inside PdfPageTexts.
    report.device = ReportDevice::PdfFile;
    ReportEngine engine(report);
    WriteReportPdf(engine.generate(), file);
    report.device = ReportDevice::Screen;
    return file;
}

} // namespace

// Qt Test runs the private slots one by one. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once for each row. The tests that need a database
// build a DunningFixture of their own. What they share is the temporary directory, where a later
// row may overwrite the PDF of an earlier one, and which is removed together with this object.
class TestDunningPrint : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // One letter of 90 invoices to Alfa Kft. (several pages), issued and read back from its PDF.
    QStringList longLetterPages(DunningFixture& fx, const QString& file, QList<int>& numbers) {
        // The invoices 1/2026 to 90/2026 belong to the same customer, 7, and share a due date five
        // days back, so they end up in a single letter. That letter is long enough to need page
        // breaks, which is what both callers examine.
        const QString due = day(fx.db(), -5);
        QStringList invoices;
        for (int i = 1; i <= 90; ++i)
            invoices << QStringLiteral("%1/2026;7;Alfa Kft.;%2;1000").arg(i).arg(due);
        TFizetesiFelszolitasokKiallitDm dm(fx.db());
        dm.SetInputTable(fx.FillInput(invoices));
        // The letter takes its number from the first template but brings its own title, greeting
        // and closing. The page checks search for exactly these words, so they must not depend on
        // the wording stored in the template.
        ReminderLetter letter{dm.Templates().first().number, QStringLiteral("Fizetési felszólítás"),
                              QStringLiteral("Tisztelt Partnerünk!"), QStringLiteral("Üdvözlettel")};
        // The issued numbers go back through the reference parameter as well as into the print
        // form. A caller needs numbers[0] to find the reference number on the pages.
        numbers = dm.IssueReminders(letter, false);
        TDunningNyomtatasForm print(fx.db());
        print.Load(QStringLiteral("dunning_fejlec"), QStringLiteral("dunning_tetel"), numbers, true);
        return PdfPageTexts(pdfOf(print.report(), dir.filePath(file)));
    }

private slots:
    void noTemplateShowsNoWindow() {
        DunningFixture fx(QStringLiteral("dp_notemplate"));
        // Without this delete the window would find a template and Prepare would succeed. The
        // invoice is still supplied, so the missing template is the one reason left for the
        // refusal.
        fx.db().exec(QStringLiteral("DELETE FROM dunning_sablon"));
        const QString input =
            fx.FillInput({QStringLiteral("1/2026;7;Alfa Kft.;%1;1000").arg(day(fx.db(), -5))});
        // The expected message has to be scripted before Prepare is called, because the warning
        // comes up inside that call. Prepare then returns false, the signal to the caller that
        // there is no window to show.
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("msgNincsFizSablon"))
            .saying(QStringLiteral("Nincs fizetési felszólítás sablon beállítva."));
        TDunningolitasokKiallitForm form(fx.db(), input);
        QVERIFY(!form.Prepare());
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void skippingAndPuttingBack() {
        DunningFixture fx(QStringLiteral("dp_skip"));
        // Three invoices go to customer 7 and one to customer 8. The counts below build on this: 3
        // db and 1 db in the grid, then 1 or 4 invoices included.
        const QString due = day(fx.db(), -5);
        const QString input = fx.FillInput({QStringLiteral("1/2026;7;Alfa Kft.;%1;1000").arg(due),
                                            QStringLiteral("2/2026;7;Alfa Kft.;%1;1000").arg(due),
                                            QStringLiteral("3/2026;7;Alfa Kft.;%1;1000").arg(due),
                                            QStringLiteral("4/2026;8;Béta Kft.;%1;1000").arg(due)});
        ScriptedDialogs dialogs;
        TDunningolitasokKiallitForm form(fx.db(), input);
        QVERIFY(form.Prepare());
        QCOMPARE(rowTexts(form.grdUgyfelek, 1), (QStringList{"Alfa Kft.", "Béta Kft."}));
        QCOMPARE(rowTexts(form.grdUgyfelek, 2), (QStringList{"3 db", "1 db"}));
        // One invoice skipped in the invoices window: the customer turns light orange.
        dialogs.whenShown(QStringLiteral("TFizetesiFelszolitasSzamlakForm"), [](QDialog& d) {
            auto& invoices = static_cast<TFizetesiFelszolitasSzamlakForm&>(d);
            // Record numbers start at 1, unlike grid rows, which start at 0. Record 2 is therefore
            // the middle one of Alfa's three invoices, and record 1 of the customers, chosen
            // below, is the row whose colour is read as row 0.
            invoices.grdSzamlak->dataSet()->setRecNo(2);
            // The caption names what the next press will do, so it has to turn from Kihagy to
            // Visszatesz as soon as the invoice is skipped. Checking it on both sides of the call
            // shows that the action follows the state of the current invoice.
            QCOMPARE(invoices.actSzamlaKihagy->text(), QStringLiteral("Kihagy"));
            invoices.actSzamlaKihagyExecute();
            QCOMPARE(invoices.actSzamlaKihagy->text(), QStringLiteral("Visszatesz"));
        });
        // The invoices window opens for the current customer, so the record is set first. The
        // callback registered above runs while actKivetiExecute has that window open, and the
        // colour is read after it has closed.
        form.grdUgyfelek->dataSet()->setRecNo(1);
        form.actKivetiExecute();
        QCOMPARE(rowBackground(form.grdUgyfelek, 0), QColor(254, 207, 175));
        // A customer with some invoices skipped still offers Kihagy, not Visszatesz. The caption
        // turns only when the whole customer is out, and the colour changes with it from light
        // orange to red.
        QCOMPARE(form.actFejlecKihagy->text(), QStringLiteral("Kihagy"));
        form.actFejlecKihagyExecute();
        QCOMPARE(rowBackground(form.grdUgyfelek, 0), QColor(255, 128, 128));
        QCOMPARE(form.actFejlecKihagy->text(), QStringLiteral("Visszatesz"));
        // With Alfa skipped as a whole, Béta's single invoice is what remains. Putting Alfa back
        // brings the count to 4 and not to 3: the invoice skipped on its own in the invoices
        // window returns along with the other two.
        QCOMPARE(form.Engine().CountIncluded(), 1);
        form.actFejlecKihagyExecute();
        QCOMPARE(form.Engine().CountIncluded(), 4);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void customerSortKeepsTheCurrentCustomer() {
        DunningFixture fx(QStringLiteral("dp_sort"));
        const QString due = day(fx.db(), -5);
        const QString input = fx.FillInput({QStringLiteral("1/2026;7;Ödön Bt.;%1;1000").arg(due),
                                            QStringLiteral("2/2026;8;Alfa Kft.;%1;1000").arg(due),
                                            QStringLiteral("3/2026;8;Alfa Kft.;%1;1000").arg(due),
                                            QStringLiteral("4/2026;9;Zeta Zrt.;%1;1000").arg(due)});
        TDunningolitasokKiallitForm form(fx.db(), input);
        QVERIFY(form.Prepare());
        // By name at first, Hungarian order: Ö after O, before Z.
        QCOMPARE(rowTexts(form.grdUgyfelek, 1), (QStringList{"Alfa Kft.", "Ödön Bt.", "Zeta Zrt."}));
        // Record 3 is Zeta, the last row in name order. Making it current before the sort lets the
        // test tell whether the grid follows the customer or merely stays at a position or jumps
        // to the first row.
        form.grdUgyfelek->dataSet()->setRecNo(3);
        // The menu entry is looked up by its caption. If no entry has that caption the pointer
        // stays null, and the check after the loop ends the test before trigger is called on it.
        QAction* byInvoicesDown = nullptr;
        for (QAction* a : form.pmSorrend->actions())
            if (a->text() == QStringLiteral("Számlák (Csökkenő)"))
                byInvoicesDown = a;
        QVERIFY(byInvoicesDown);
        byInvoicesDown->trigger();
        // Alfa has two invoices and the others one each, so descending order must start with 2 db.
        // Ödön and Zeta are tied, and their order is left open here; the next check asks just for
        // the current record, which must still be Zeta.
        QCOMPARE(rowTexts(form.grdUgyfelek, 2), (QStringList{"2 db", "1 db", "1 db"}));
        QCOMPARE(form.grdUgyfelek->dataSet()->fieldValue(QStringLiteral("UGYFEL_NEV")).toString(),
                 QStringLiteral("Zeta Zrt."));
        QVERIFY(byInvoicesDown->isChecked());
        // The order was chosen in pmSorrend, while the ticks are counted in mnuSorrend, so the two
        // menus have to agree. Exactly one tick means that the earlier order lost its mark when
        // the new one was set.
        int ticked = 0;
        for (QAction* a : form.mnuSorrend->actions())
            ticked += a->isChecked() ? 1 : 0;
        QCOMPARE(ticked, 1);
        // A title click sorts by that column, a second one turns the direction.
        form.grdUgyfelek->horizontalHeader()->sectionClicked(1);
        // The list was sorted by invoice count, so the first click on the name title starts
        // ascending and this second one makes it descending: Zeta, Ödön, Alfa. The header's signal
        // is emitted directly, without a mouse event.
        form.grdUgyfelek->horizontalHeader()->sectionClicked(1);
        QCOMPARE(rowTexts(form.grdUgyfelek, 1), (QStringList{"Zeta Zrt.", "Ödön Bt.", "Alfa Kft."}));
    }

    // A typed character sorts the customers by the current column ascending and finds the first
    // customer starting with it (an accented capital as well).
    void aTypedLetterFindsTheCustomer_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        // Both rows type a small letter although the names start with a capital, so the search
        // must ignore case. The second row adds an accented letter, which has to find Ödön and not
        // be lost on its way from the keyboard.
        QTest::newRow("z") << QStringLiteral("z") << QStringLiteral("Zeta Zrt.");
        QTest::newRow("ö") << QStringLiteral("ö") << QStringLiteral("Ödön Bt.");
    }
    void aTypedLetterFindsTheCustomer() {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        DunningFixture fx(QStringLiteral("dp_typed"));
        fx.LoadLanguage();
        const QString due = day(fx.db(), -5);
        const QString input = fx.FillInput({QStringLiteral("1/2026;7;Ödön Bt.;%1;1000").arg(due),
                                            QStringLiteral("2/2026;8;Alfa Kft.;%1;1000").arg(due),
                                            QStringLiteral("3/2026;8;Alfa Kft.;%1;1000").arg(due),
                                            QStringLiteral("4/2026;9;Zeta Zrt.;%1;1000").arg(due)});
        TDunningolitasokKiallitForm form(fx.db(), input);
        QVERIFY(form.Prepare());
        // The list is deliberately put into another order first, by invoice count descending.
        // Otherwise the later checks for name order and ascending direction would pass even if
        // typing changed nothing.
        form.SortCustomers(QStringLiteral("SZAMLAK"), false);
        // Typing sorts by the selected column, so the name column is selected here. The sort field
        // and the selected column are separate things: up to this point the list is sorted by
        // SZAMLAK while UGYFEL_NEV is selected.
        form.grdUgyfelek->setSelectedField(QStringLiteral("UGYFEL_NEV"));
        ScriptedDialogs dialogs;
        QString searched;
        // The search window must open with the typed character already in its box. The callback
        // notes that text, runs the search as the user would and closes the window with mrOk. The
        // text is compared after the window is gone, since QCOMPARE leaves its function with a
        // plain return, which a lambda that returns an int cannot have.
        dialogs.onWindow(QStringLiteral("GyorskeresesForm"), [&](QDialog& d) {
            auto& search = static_cast<TGyorskeresesForm&>(d);
            searched = search.wwIncrementalSearch1->text();
            search.Search();
            return int(mrOk);
        });
        TypeText(form.grdUgyfelek, typed);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(searched, typed);
        QCOMPARE(form.SortField(), QStringLiteral("UGYFEL_NEV"));
        QVERIFY(form.SortAscending());
        QCOMPARE(rowTexts(form.grdUgyfelek, 1), (QStringList{"Alfa Kft.", "Ödön Bt.", "Zeta Zrt."}));
        // The current record is what the search moves. For z it has to be Zeta, the third row of
        // the sorted list, and for ö it has to be Ödön, the second.
        QCOMPARE(form.grdUgyfelek->dataSet()->fieldValue(QStringLiteral("UGYFEL_NEV")).toString(), found);
    }

    // The invoices window sorts by a title click, the invoice number in issue order (9/2026 before
    // 10/2026), a second click turns the direction; the current invoice stays current.
    void invoiceTitlesSortTheInvoices() {
        DunningFixture fx(QStringLiteral("dp_invsort"));
        // The numbers and amounts are chosen so that the possible orders differ. Compared as text,
        // 9/2026 would come after 10/2026 and 11/2026, so the expected first list proves that the
        // numeric part is compared as a number.
        const QString due = day(fx.db(), -5);
        const QString input = fx.FillInput({QStringLiteral("9/2026;7;Alfa Kft.;%1;3000").arg(due),
                                            QStringLiteral("10/2026;7;Alfa Kft.;%1;1000").arg(due),
                                            QStringLiteral("11/2026;7;Alfa Kft.;%1;2000").arg(due)});
        TFizetesiFelszolitasokKiallitDm dm(fx.db());
        // The window works on the data module it is given, so the input table is set before the
        // window is built, and Setup then picks the customer. This tests the invoices window
        // without going through the customer window.
        dm.SetInputTable(input);
        TFizetesiFelszolitasSzamlakForm invoices(dm);
        invoices.Setup(7, QStringLiteral("Alfa Kft."));
        QCOMPARE(rowTexts(invoices.grdSzamlak, 0), (QStringList{"9/2026", "10/2026", "11/2026"}));
        // The list already stands in ascending order of invoice number, so the very first click on
        // that title turns it to descending.
        invoices.grdSzamlak->horizontalHeader()->sectionClicked(0);
        QCOMPARE(rowTexts(invoices.grdSzamlak, 0), (QStringList{"11/2026", "10/2026", "9/2026"}));
        // In the descending list, record 3 is 9/2026. Column 5 has not been sorted by yet, so its
        // first click is ascending: 1000, 2000, 3000 gives 10/2026, 11/2026, 9/2026. The next
        // check reads the data set rather than the grid rows, to show that 9/2026 is still the
        // current record.
        invoices.grdSzamlak->dataSet()->setRecNo(3);
        invoices.grdSzamlak->horizontalHeader()->sectionClicked(5);
        QCOMPARE(rowTexts(invoices.grdSzamlak, 0), (QStringList{"10/2026", "11/2026", "9/2026"}));
        QCOMPARE(invoices.grdSzamlak->dataSet()->fieldValue(QStringLiteral("SZAMLASZAM")).toString(),
                 QStringLiteral("9/2026"));
        invoices.grdSzamlak->horizontalHeader()->sectionClicked(5);
        QCOMPARE(rowTexts(invoices.grdSzamlak, 0), (QStringList{"9/2026", "11/2026", "10/2026"}));
    }

    void everythingSkippedIssuesNothing() {
        DunningFixture fx(QStringLiteral("dp_allskip"));
        const QString input =
            fx.FillInput({QStringLiteral("1/2026;7;Alfa Kft.;%1;1000").arg(day(fx.db(), -5))});
        ScriptedDialogs dialogs;
        TDunningolitasokKiallitForm form(fx.db(), input);
        QVERIFY(form.Prepare());
        // The input holds a single customer with a single invoice, so one press leaves nothing to
        // issue. The list is not empty in itself, which makes this a different case from having no
        // input.
        form.actFejlecKihagyExecute();
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_OSSZES_SZAMLA_KIHAGYVA"))
            .saying(QStringLiteral("Az összes számla ki lett hagyva."));
        // The same warning is expected twice, once from OK and once from the preview, because both
        // have to refuse when nothing is included. No confirmation window is scripted, so the
        // refusal must come before one would open.
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_OSSZES_SZAMLA_KIHAGYVA"));
        form.btnOKClick();
        form.actPreviewExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(fx.Count(QStringLiteral("SELECT count(*) FROM dunning_fejlec")), 0);
    }

    void failedIssueKeepsTheWindowAndTheLetter() {
        DunningFixture fx(QStringLiteral("dp_failed"));
        const QString input =
            fx.FillInput({QStringLiteral("1/2026;7;Alfa Kft.;%1;1000").arg(day(fx.db(), -5))});
        ScriptedDialogs dialogs;
        TDunningolitasokKiallitForm form(fx.db(), input);
        QVERIFY(form.Prepare());
        // The title is changed by hand before the failure, so that the later comparison shows the
        // user's own text surviving, not just the default being loaded again.
        form.edCim->setText(QStringLiteral("Sürgős felszólítás"));
        // Dropping a column of the input table after Prepare has succeeded makes the statements of
        // the issue fail inside the database. The failure therefore comes late, after the user has
        // accepted the confirmation, which is why that window is scripted before the error
        // message.
        fx.db().exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN fizmod").arg(input));
        dialogs.onWindow(QStringLiteral("TDunningKiallitasMegerosiForm"),
                         [](QDialog&) { return int(QDialog::Accepted); });
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_DUNNING_KIALLITAS_HIBA"))
            .containing(QStringLiteral(
                "A fizetési felszólítások kiállítása nem sikerült, egyetlen felszólítás sem készült el"));
        // The window has to be shown first, or the later check that it is still visible would say
        // nothing about whether the failed issue closed it.
        form.show();
        form.btnOKClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(form.isVisible());
        // Accepting the dialog would leave 1 here. Together with the visible window and the empty
        // dunning_fejlec table, this shows that the failed run neither finished the dialog nor
        // left part of a letter behind.
        QCOMPARE(form.result(), 0);
        QCOMPARE(form.edCim->text(), QStringLiteral("Sürgős felszólítás"));
        QCOMPARE(fx.Count(QStringLiteral("SELECT count(*) FROM dunning_fejlec")), 0);
    }

    void previewLeavesNoRowAndNoTable() {
        DunningFixture fx(QStringLiteral("dp_preview"));
        fx.LoadLanguage();
        const QString input =
            fx.FillInput({QStringLiteral("1/2026;7;Alfa Kft.;%1;1000").arg(day(fx.db(), -5)),
                          QStringLiteral("2/2026;8;Béta Kft.;%1;1000").arg(day(fx.db(), -5))});
        ScriptedDialogs dialogs;
        TDunningolitasokKiallitForm form(fx.db(), input);
        QVERIFY(form.Prepare());
        // Counts ordinary tables with temporary persistence in pg_class whose names begin like the
        // preview's two work tables. The same count serves during and after the preview. It is a
        // lambda so that the catalogue is queried afresh at each call.
        auto tempTables = [&] {
            return fx.Count(QStringLiteral(
                "SELECT count(*) FROM pg_class WHERE relpersistence = 't' AND relkind = 'r' AND "
                "(relname LIKE 'tmp_fejlec%' OR relname LIKE 'tmp_tetel%')"));
        };
        // The starting value -1 can never be a row count, so a callback that did not run cannot be
        // mistaken for a preview without tables. While the window is open the count must be 2, one
        // table for letter heads and one for lines. Once it has closed the count must be 0.
        int during = -1;
        dialogs.onWindow(QStringLiteral("SPreviewForm1"), [&](QDialog&) {
            during = tempTables();
            return int(QDialog::Rejected);
        });
        form.actPreviewExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(during, 2);
        QCOMPARE(tempTables(), 0);
        QCOMPARE(fx.Count(QStringLiteral("SELECT count(*) FROM dunning_fejlec")), 0);
        // A preview is not a printing, so besides leaving no row in dunning_fejlec it must not
        // record any event in the journal either.
        QVERIFY(fx.journal.events.isEmpty());
    }

    void issuingWithPrintingAtOnce() {
        DunningFixture fx(QStringLiteral("dp_printnow"));
        // A test queue is made the default printer before the window exists, so that printing at
        // once has somewhere to send the letters without a real device. It produces PDF, and its
        // list of completed jobs is checked at the end.
        CupsTestQueue queue(QStringLiteral("dunning_level"), CupsTestQueue::Kind::Pdf);
        queue.MakeDefault();
        const QString input =
            fx.FillInput({QStringLiteral("1/2026;7;Alfa Kft.;%1;1000").arg(day(fx.db(), -5)),
                          QStringLiteral("2/2026;8;Béta Kft.;%1;1000").arg(day(fx.db(), -5))});
        ScriptedDialogs dialogs;
        TDunningolitasokKiallitForm form(fx.db(), input);
        QVERIFY(form.Prepare());
        // The copies box must stay disabled until immediate printing is ticked, so its state is
        // read before the tick is set. The value is kept and verified outside, because the lambda
        // has to return the dialog's answer and cannot hold a QVERIFY.
        bool copiesFirstDisabled = false;
        dialogs.onWindow(QStringLiteral("TDunningKiallitasMegerosiForm"), [&](QDialog& d) {
            auto& c = static_cast<TDunningKiallitasMegerosiForm&>(d);
            copiesFirstDisabled = !c.sePeldanyszam->isEnabled();
            c.cbAzonnaliNyomtatas->setChecked(true);
            c.sePeldanyszam->setValue(3);
            return int(QDialog::Accepted);
        });
        form.btnOKClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(copiesFirstDisabled);
        QCOMPARE(form.Issued().size(), 2);
        // Printing marks the letters themselves: both rows must carry today's date in nyomtatva,
        // compared with the database's own current_date.
        QCOMPARE(
            fx.Count(QStringLiteral("SELECT count(*) FROM dunning_fejlec WHERE nyomtatva = current_date")),
            2);
        // The journal may hold events of other kinds too, so those with id 15011 are picked out.
        // There must be one for each letter and not one for each copy: two events, in the order of
        // Issued(), both with 3 as the number of copies in the remark.
        QStringList printed;
        for (const RecordedEvent& e : fx.journal.events)
            if (e.id == 15011)
                printed << e.documentNumber + QLatin1Char(' ') + e.remark;
        QCOMPARE(printed, (QStringList{QStringLiteral("%1 Példányszám: 3").arg(form.Issued()[0]),
                                       QStringLiteral("%1 Példányszám: 3").arg(form.Issued()[1])}));
        // The database and the journal could be updated without anything reaching a printer, so
        // this last check asks the queue itself for a finished job.
        QVERIFY(!queue.CompletedJobs().isEmpty());
    }

    void columnLayout_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<double>("invoiceWidth");
        QTest::addColumn<double>("free");
        // An empty column list asks for the default choice, and a negative free value means that
        // the free space is not checked in that row.
        QTest::newRow("A4, the seven default columns fit") << 196.3 << QStringList() << 21.431 << -1.0;
        // With nine columns on the same width the invoice number column shrinks from 21.431 to
        // 15.431, by exactly 6 mm. On the 100 mm page it ends at 4.431, which is 17 mm less than
        // the default.
        QTest::newRow("all nine narrowed till 34 mm stay free")
            << 196.3 << QStringList{"SZAMLASZAM", "KELT",       "TELJESITES", "ESEDEKESSEG", "FIZMOD",
                                    "OSSZEG",     "FENNMARADO", "KAMAT",      "FIZETENDO"}
            << 15.431 << 34.0;
        QTest::newRow("a narrow page stops at 5 mm")
            << 100.0 << QStringList{"SZAMLASZAM", "KELT",       "TELJESITES", "ESEDEKESSEG", "FIZMOD",
                                    "OSSZEG",     "FENNMARADO", "KAMAT",      "FIZETENDO"}
            << 4.431 << -1.0;
    }
    void columnLayout() {
        QFETCH(double, width);
        QFETCH(QStringList, columns);
        QFETCH(double, invoiceWidth);
        QFETCH(double, free);
        const LetterColumnLayout layout = LayoutLetterColumns(width, columns);
        // The widths are added up for visible columns only, since the layout also returns hidden
        // ones, and those take no room on the page.
        double sum = 0;
        QStringList shown;
        for (const LetterColumn& c : layout.columns)
            if (c.visible) {
                sum += c.width;
                shown << c.field;
            }
        // The widths are sums and differences of floating point numbers, so they are compared
        // within a millionth of a millimetre and not for equality.
        QVERIFY(qAbs(layout.column(QStringLiteral("SZAMLASZAM"))->width - invoiceWidth) < 1e-6);
        // The free space is bounded on both sides. For 196.3 and 34 the columns may take at most
        // 162.3 mm and must take more than 157.3 mm, so the test also fails when the layout
        // narrows the columns further than needed.
        if (free >= 0)
            QVERIFY2(width - sum >= free && width - sum < free + 5, qPrintable(QString::number(width - sum)));
        // Of the nine possible columns the default leaves out TELJESITES and FIZMOD. The order
        // matters as well, because the list is filled from left to right as the layout returns the
        // columns.
        if (columns.isEmpty())
            QCOMPARE(shown, (QStringList{"SZAMLASZAM", "KELT", "ESEDEKESSEG", "OSSZEG", "FENNMARADO", "KAMAT",
                                         "FIZETENDO"}));
        // Centred: the frame's middle is the page's, the titles 3 mm apart.
        QVERIFY(qAbs(layout.frameLeft + layout.frameWidth / 2 - width / 2) < 1e-6);
        // The first visible column starts 5 mm inside the left edge of the frame, which itself is
        // centred: on a width of 196.3 the middle lies at 98.15. A hidden column must not be taken
        // for the first one, so the name comes from the shown list.
        const LetterColumn* first = layout.column(shown.first());
        QVERIFY(qAbs(first->left - (layout.frameLeft + 5)) < 1e-6);
    }

    void longLetterRepeatsItsColumnTitlesOnEveryPage() {
        DunningFixture fx(QStringLiteral("dp_longletter"));
        fx.LoadLanguage();
        QList<int> numbers;
        const QStringList pages = longLetterPages(fx, QStringLiteral("hosszu.pdf"), numbers);
        // A letter that fitted on one page would make the checks on repeated titles pass without
        // testing anything, so the page count is secured first and printed if it fails.
        QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
        const QString titles =
            QStringLiteral("Számlaszám Kelt Esedékesség Bruttó Fennmaradó Kamat Fizetendő");
        for (int p = 0; p < pages.size(); ++p) {
            const QString page = Folded(pages[p]);
            // The titles are demanded only on pages that hold invoice lines, because a last page
            // may carry nothing but the closing text. Where they are due they must appear exactly
            // once. The page number is checked on every page, with or without invoices.
            if (page.contains(QStringLiteral("/2026")))
                QVERIFY2(page.count(titles) == 1,
                         qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(page)));
            QVERIFY2(page.contains(QStringLiteral("%1. oldal").arg(p + 1)), qPrintable(page));
        }
        // Every invoice once, none lost at a page break.
        const QString all = Folded(pages.join(QLatin1Char(' ')));
        QVERIFY(all.contains(QStringLiteral("1/2026 ")));
        QVERIFY(all.contains(QStringLiteral("90/2026 ")));
        // The greeting belongs to the start of the letter and the closing to its end. Looking for
        // the greeting on the last page as well shows that it is not repeated with the column
        // titles.
        QVERIFY(Folded(pages.first()).contains(QStringLiteral("Tisztelt Partnerünk!")));
        QVERIFY(!Folded(pages.last()).contains(QStringLiteral("Tisztelt Partnerünk!")));
        QVERIFY(Folded(pages.last()).contains(QStringLiteral("Üdvözlettel")));
    }

    void laterPagesRepeatTheSenderReferenceAndTitle() {
        DunningFixture fx(QStringLiteral("dp_laterpages"));
        fx.LoadLanguage();
        // The sender's address is a setting, read from the beallit table, so it is inserted before
        // the letter is issued and printed. The E prefix makes PostgreSQL turn the backslash
        // sequences into a real line break between name and street.
        fx.db().exec(QStringLiteral("INSERT INTO beallit VALUES ('Fizetési felszólítás szállítócím', "
                                    "E'Küldő Kft.\\r\\n1051 Budapest, Sas utca 3.')"));
        QList<int> numbers;
        const QStringList pages = longLetterPages(fx, QStringLiteral("lapok.pdf"), numbers);
        QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
        for (int p = 0; p < pages.size(); ++p) {
            const QString page = Folded(pages[p]);
            // The two lines of the address are found as one string with a space between them,
            // because Folded evens out the line breaks. Counting exactly 1 catches both a later
            // page that lacks the sender and a first page that prints it twice, once as itself and
            // once as a repeated heading.
            QVERIFY2(page.count(QStringLiteral("Küldő Kft. 1051 Budapest, Sas utca 3.")) == 1,
                     qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(page)));
            QVERIFY2(page.count(QStringLiteral("Hivatkozási szám: %1").arg(numbers[0])) == 1,
                     qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(page)));
            QVERIFY2(page.count(QStringLiteral("Fizetési felszólítás")) == 1,
                     qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(page)));
        }
        // The recipient and the upper text stand on the first page only.
        QVERIFY2(Folded(pages[0]).contains(QStringLiteral("Fő utca 1.")), qPrintable(pages[0]));
        QVERIFY2(Folded(pages[0]).contains(QStringLiteral("Tisztelt Partnerünk!")), qPrintable(pages[0]));
        // The second page is where a repeated heading would first bring the recipient or the
        // greeting along, so it is the page examined for their absence.
        const QString second = Folded(pages[1]);
        QVERIFY2(!second.contains(QStringLiteral("Fő utca 1.")), qPrintable(second));
        QVERIFY2(!second.contains(QStringLiteral("Tisztelt Partnerünk!")), qPrintable(second));
    }

    void threeLettersReadBackFromThePdf() {
        DunningFixture fx(QStringLiteral("dp_letters"));
        fx.LoadLanguage();
        // The tax number is read from a table this test creates itself, as the fixture does not
        // bring it. Only customer 7 gets a row, so the tax number is looked for in Alfa's letter.
        fx.db().exec(QStringLiteral("CREATE TABLE ugyfel2 (kod integer PRIMARY KEY, adoszam varchar(20))"));
        fx.db().exec(QStringLiteral("INSERT INTO ugyfel2 VALUES (7, '12345678-2-41')"));
        fx.db().exec(QStringLiteral("INSERT INTO beallit VALUES ('Fizetési felszólítás szállítócím', "
                                    "E'Küldő Kft.\\r\\n1051 Budapest, Sas utca 3.')"));
        // The amounts are set up for the sums: Alfa has 1000 + 2000 = 3000 in one currency, Béta
        // 3000 and 500, which will differ in currency, and Gamma a single 700. Three customers
        // make three letters.
        const QString due = day(fx.db(), -5);
        const QString input = fx.FillInput({QStringLiteral("1/2026;7;Alfa Kft.;%1;1000").arg(due),
                                            QStringLiteral("2/2026;7;Alfa Kft.;%1;2000").arg(due),
                                            QStringLiteral("3/2026;8;Béta Kft.;%1;3000").arg(due),
                                            QStringLiteral("4/2026;8;Béta Kft.;%1;500").arg(due),
                                            QStringLiteral("5/2026;9;Gamma Kft.;%1;700").arg(due)});
        // Béta's second invoice is in euros; Gamma's letter is English.
        fx.db().exec(
            QStringLiteral("UPDATE %1 SET valutanem = 'EUR', kerekites = 2 WHERE szamlaszam = '4/2026'")
                .arg(input));
        // The new template is not the default (0), so it is not used unless chosen. The language
        // number 2 makes its letters English, and the bracketed word in the closing is a
        // placeholder that is filled in at printing.
        fx.db().exec(
            QStringLiteral("INSERT INTO dunning_sablon (megnevezes, cim, alsoszoveg, alapertelmezett, nyelv) "
                           "VALUES ('English', 'Payment reminder', 'Yours, [ÜGYINTÉZŐ]', 0, 2)"));
        TFizetesiFelszolitasokKiallitDm dm(fx.db());
        dm.SetInputTable(input);
        ReminderLetter letter{dm.Templates().first().number, QStringLiteral("Fizetési felszólítás"),
                              QStringLiteral("Tisztelt Partnerünk!"), QStringLiteral("Üdvözlettel")};
        const QList<int> numbers = dm.IssueReminders(letter, false);
        // IssueReminders gives the same letter to all customers, so Gamma's is turned into an
        // English one afterwards, in the stored row. The print reads title, closing, contact and
        // status from there. The flags rontott = 1 and ervenyben = 0 are what yields the two
        // status words after the title.
        fx.db().exec(QStringLiteral(
            "UPDATE dunning_fejlec SET sablon = (SELECT sorszam FROM dunning_sablon WHERE "
            "megnevezes = 'English'), sabloncim = 'Payment reminder', alsoszoveg = "
            "'Yours, [ÜGYINTÉZŐ]', cimzett_ugyintezo = 'Tom Smith', rontott = 1, ervenyben = 0 "
            "WHERE cimzett_nev = 'Gamma Kft.'"));
        // The status words are printed only on request, and the request is a registry value of the
        // current user. It is set before the letters are generated.
        Registry::write(Hive::CurrentUser,
                        RegistrySettingsPath(QStringLiteral("Beállítások\\Nyomtatás\\Fizetési felszólítás")),
                        QStringLiteral("ÁllapotCímke"), QStringLiteral("1"));

        TDunningNyomtatasForm print(fx.db());
        print.Load(QStringLiteral("dunning_fejlec"), QStringLiteral("dunning_tetel"), numbers, true);
        const QStringList pages =
            PdfPageTexts(pdfOf(print.report(), dir.filePath(QStringLiteral("levelek.pdf"))));
        // The value is removed before the first check and not at the end of the test. A failing
        // QVERIFY returns at once, and the setting would then stay behind and change the titles in
        // later tests.
        Registry::removeValue(
            Hive::CurrentUser,
            RegistrySettingsPath(QStringLiteral("Beállítások\\Nyomtatás\\Fizetési felszólítás")),
            QStringLiteral("ÁllapotCímke"));
        // One page for each letter. The page number must begin again at 1 in each of them, which
        // is why 1. oldal or 1. page is looked for three times below and never a second or third
        // page.
        QCOMPARE(pages.size(), 3);
        const QString alfa = Folded(pages[0]);
        const QString beta = Folded(pages[1]);
        const QString gamma = Folded(pages[2]);
        QVERIFY2(alfa.contains(QStringLiteral("Küldő Kft.")), qPrintable(alfa));
        QVERIFY2(alfa.contains(QStringLiteral("Hivatkozási szám: %1").arg(numbers[0])), qPrintable(alfa));
        QVERIFY2(alfa.contains(QStringLiteral("Adószám: 12345678-2-41")), qPrintable(alfa));
        QVERIFY2(
            alfa.contains(QStringLiteral("Számlaszám Kelt Esedékesség Bruttó Fennmaradó Kamat Fizetendő")),
            qPrintable(alfa));
        // The Hungarian letters write their amounts as Hungarian readers do.
        QVERIFY2(alfa.contains(QStringLiteral("3 000 Ft 3 000 Ft")), qPrintable(alfa));
        QVERIFY2(alfa.contains(QStringLiteral("1. oldal")), qPrintable(alfa));
        // Mixed currencies: the amounts keep their own, no sum prints.
        QVERIFY2(beta.contains(QStringLiteral("500,00 EUR")), qPrintable(beta));
        // 3000 + 500 is the sum that would appear if the currencies were ignored, so this figure
        // must not occur anywhere on Béta's page.
        QVERIFY2(!beta.contains(QStringLiteral("3 500")), qPrintable(beta));
        QVERIFY2(beta.contains(QStringLiteral("1. oldal")), qPrintable(beta));
        // The status words follow the letter's language, not the program's: Gamma's stand in
        // English although the other two letters of the same run are Hungarian.
        QVERIFY2(gamma.contains(QStringLiteral("Payment reminder (Spoiled, Invalid)")), qPrintable(gamma));
        QVERIFY2(gamma.contains(QStringLiteral("Invoice no.")), qPrintable(gamma));
        QVERIFY2(gamma.contains(QStringLiteral("Yours, Tom Smith")), qPrintable(gamma));
        QVERIFY2(gamma.contains(QStringLiteral("1. page")), qPrintable(gamma));
        // Written into a PDF file: printed, once each.
        QCOMPARE(
            fx.Count(QStringLiteral("SELECT count(*) FROM dunning_fejlec WHERE nyomtatva = current_date")),
            3);
        // The last journal event must be the print event, and writing to a PDF file counts there
        // as one copy.
        QCOMPARE(fx.journal.events.last().id, 15011);
        QCOMPARE(fx.journal.events.last().remark, QStringLiteral("Példányszám: 1"));
    }

    // A letter in English writes its dates and amounts as English readers write them, whatever the
    // program's language.
    void anEnglishLetterWritesDatesAndAmountsInEnglish() {
        DunningFixture fx(QStringLiteral("dp_english"));
        fx.LoadLanguage();
        // The date is taken from Qt here, because the same day has to be written in three ways: in
        // ISO form for the input, as dd/MM/yyyy for the expected text and as yyyy.MM.dd. for the
        // form that must not appear. For 2 March 2026 these are 2026-03-02, 02/03/2026 and
        // 2026.03.02.
        const QDate due = QDate::currentDate().addDays(-5);
        const QString input = fx.FillInput(
            {QStringLiteral("1/2026;9;Gamma Ltd.;%1;1700").arg(due.toString(QStringLiteral("yyyy-MM-dd")))});
        fx.db().exec(
            QStringLiteral("INSERT INTO dunning_sablon (megnevezes, cim, alsoszoveg, alapertelmezett, nyelv) "
                           "VALUES ('English', 'Payment reminder', 'Yours', 0, 2)"));
        TFizetesiFelszolitasokKiallitDm dm(fx.db());
        dm.SetInputTable(input);
        ReminderLetter letter{dm.Templates().first().number, QStringLiteral("Fizetési felszólítás"),
                              QStringLiteral("Tisztelt Partnerünk!"), QStringLiteral("Üdvözlettel")};
        const QList<int> numbers = dm.IssueReminders(letter, false);
        // The letter is issued with the first template and then moved to the English one. No
        // condition is needed, as there is just one letter in the table.
        fx.db().exec(QStringLiteral("UPDATE dunning_fejlec SET sablon = (SELECT sorszam FROM dunning_sablon "
                                    "WHERE megnevezes = 'English'), sabloncim = 'Payment reminder'"));
        TDunningNyomtatasForm print(fx.db());
        print.Load(QStringLiteral("dunning_fejlec"), QStringLiteral("dunning_tetel"), numbers, true);
        const QString text = Folded(
            PdfPageTexts(pdfOf(print.report(), dir.filePath(QStringLiteral("english.pdf")))).join(' '));
        QVERIFY2(text.contains(QStringLiteral("Payment reminder")), qPrintable(text));
        QVERIFY2(text.contains(due.toString(QStringLiteral("dd/MM/yyyy"))), qPrintable(text));
        QVERIFY2(!text.contains(due.toString(QStringLiteral("yyyy.MM.dd."))), qPrintable(text));
        // The thousands are separated by a comma as in English, but the currency keeps its
        // Hungarian sign, since it belongs to the amount and not to the language.
        QVERIFY2(text.contains(QStringLiteral("1,700 Ft")), qPrintable(text));
    }

    // The words of a letter (reference, tax number, column titles, page) are in the letter's own
    // language, whatever the program shows; its title and texts stay as the office wrote them.
    void aLetterPrintsItsWordsInItsOwnLanguage_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("letter");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("notWords");
        // These short lists hold the tell-tale words of each language. A row forbids the words of
        // both other languages, so it fails if the program's language slips into the letter and
        // also if a word falls back to a third language.
        const QStringList hungarian = {QStringLiteral("Hivatkozási szám"), QStringLiteral("Adószám:"),
                                       QStringLiteral("Számlaszám"), QStringLiteral("oldal")};
        const QStringList english = {QStringLiteral("Reference number"), QStringLiteral("Tax number:"),
                                     QStringLiteral("Invoice no."), QStringLiteral("page")};
        const QStringList german = {QStringLiteral("Referenznummer"), QStringLiteral("Steuernummer:"),
                                    QStringLiteral("Rechnungsnr."), QStringLiteral("Seite")};
        // The program's language is given as a code and the letter's as a number: LAN2 and 2 are
        // English, LAN3 and 3 German, while 1 is Hungarian. The two differ in all three rows. The
        // %1 in the first expected word stands for the reference number, which is not known until
        // the letter has been issued.
        QTest::newRow("English letter, German program")
            << QStringLiteral("LAN3") << 2
            << QStringList{QStringLiteral("Reference number: %1"),
                           QStringLiteral("Tax number: 12345678-2-41"),
                           QStringLiteral("Invoice no. Issued Due date Gross Outstanding Interest Payable"),
                           QStringLiteral("1. page")}
            << german + hungarian;
        QTest::newRow("German letter, English program")
            << QStringLiteral("LAN2") << 3
            << QStringList{QStringLiteral("Referenznummer: %1"),
                           QStringLiteral("Steuernummer: 12345678-2-41"),
                           QStringLiteral("Rechnungsnr. Datum Fällig Brutto Offen Zinsen Zu zahlen"),
                           QStringLiteral("1. Seite")}
            << english + hungarian;
        QTest::newRow("Hungarian letter, English program")
            << QStringLiteral("LAN2") << 1
            << QStringList{QStringLiteral("Hivatkozási szám: %1"), QStringLiteral("Adószám: 12345678-2-41"),
                           QStringLiteral("Számlaszám Kelt Esedékesség Bruttó Fennmaradó Kamat Fizetendő"),
                           QStringLiteral("1. oldal")}
            << english + german;
    }
    void aLetterPrintsItsWordsInItsOwnLanguage() {
        QFETCH(QString, program);
        QFETCH(int, letter);
        QFETCH(QStringList, words);
        QFETCH(QStringList, notWords);
        DunningFixture fx(QStringLiteral("dp_own%1%2").arg(letter).arg(program.right(1)));
        fx.LoadLanguage();
        // The program's language is set after the texts have been loaded and before the letter is
        // issued, so it is in force during both issuing and printing.
        Konfig().ProgramLanguage = program;
        fx.db().exec(QStringLiteral("CREATE TABLE ugyfel2 (kod integer PRIMARY KEY, adoszam varchar(20))"));
        fx.db().exec(QStringLiteral("INSERT INTO ugyfel2 VALUES (9, '12345678-2-41')"));
        fx.db().exec(
            QStringLiteral("INSERT INTO dunning_sablon (megnevezes, cim, alsoszoveg, alapertelmezett, "
                           "nyelv) VALUES ('Office letter', 'Levél címe', 'Levél vége', 0, ?)"),
            {letter});
        TFizetesiFelszolitasokKiallitDm dm(fx.db());
        dm.SetInputTable(fx.FillInput({QStringLiteral("1/2026;9;Gamma Ltd.;%1;1700").arg(day(fx.db(), -5))}));
        // The database assigns the template's number, so it is looked up by name after the insert.
        // The letter is issued with this template from the start, and its language comes from
        // there.
        const int office = fx.db()
                               .scalar(QStringLiteral(
                                   "SELECT sorszam FROM dunning_sablon WHERE megnevezes = 'Office letter'"))
                               .toInt();
        const QList<int> numbers =
            dm.IssueReminders({office, QStringLiteral("Levél címe"), QStringLiteral("Levél eleje"),
                               QStringLiteral("Levél vége")},
                              false);
        TDunningNyomtatasForm print(fx.db());
        print.Load(QStringLiteral("dunning_fejlec"), QStringLiteral("dunning_tetel"), numbers, true);
        const QString text =
            Folded(PdfPageTexts(pdfOf(print.report(), dir.filePath(QStringLiteral("own.pdf")))).join(' '));
        // Only the words with a %1 are given the reference number, because calling arg on a string
        // without a placeholder makes Qt print a warning. On failure the message shows the missing
        // word together with the whole text of the letter.
        for (const QString& w : words)
            QVERIFY2(text.contains(w.contains(QStringLiteral("%1")) ? w.arg(numbers.first()) : w),
                     qPrintable(w + QStringLiteral(" / ") + text));
        for (const QString& w : notWords)
            QVERIFY2(!text.contains(w), qPrintable(w + QStringLiteral(" / ") + text));
        // The office's own texts, in the language it wrote them.
        for (const QString& own :
             {QStringLiteral("Levél címe"), QStringLiteral("Levél eleje"), QStringLiteral("Levél vége")})
            QVERIFY2(text.contains(own), qPrintable(own + QStringLiteral(" / ") + text));
        // The preview around it keeps the program's language.
        QCOMPARE(Konfig().ProgramLanguage, program);
    }

    // The recipient block starts with the customer's name, once, in larger type than the address,
    // whether the address handed over holds the name or not.
    void theRecipientBlockStartsWithTheCustomersName_data() {
        QTest::addColumn<QString>("address");
        // The three addresses cover a missing name, a name written the same way, and one in
        // capitals with plain line feeds. The last shows that the comparison with the customer's
        // name must ignore case and accept both kinds of line break.
        QTest::newRow("address without the name") << QStringLiteral("1111 Budapest\r\nFő utca 1.");
        QTest::newRow("address starting with the name")
            << QStringLiteral("Alfa Kft.\r\n1111 Budapest\r\nFő utca 1.");
        QTest::newRow("name in other case, LF only")
            << QStringLiteral("ALFA KFT.\n1111 Budapest\nFő utca 1.");
    }
    void theRecipientBlockStartsWithTheCustomersName() {
        QFETCH(QString, address);
        // The lengths of the three addresses are 25, 36 and 34 characters, so each row gets a
        // fixture name of its own.
        DunningFixture fx(QStringLiteral("dp_recipient%1").arg(address.size()));
        fx.LoadLanguage();
        TFizetesiFelszolitasokKiallitDm dm(fx.db());
        const QString input =
            fx.FillInput({QStringLiteral("1/2026;7;Alfa Kft.;%1;1000").arg(day(fx.db(), -5))});
        // The address is written over the one in the input table before the table is handed to the
        // module, so the letter is issued with it. It is bound as a parameter, which carries the
        // line breaks over unchanged.
        fx.db().exec(QStringLiteral("UPDATE %1 SET ugyfel_cim = ?").arg(input), {address});
        dm.SetInputTable(input);
        const QList<int> numbers =
            dm.IssueReminders({dm.Templates().first().number, QStringLiteral("Fizetési felszólítás"),
                               QStringLiteral("Tisztelt Partnerünk!"), QStringLiteral("Üdvözlettel")},
                              false);
        TDunningNyomtatasForm print(fx.db());
        print.Load(QStringLiteral("dunning_fejlec"), QStringLiteral("dunning_tetel"), numbers, true);
        const QString file = pdfOf(print.report(), dir.filePath(QStringLiteral("recipient.pdf")));
        const QString text = Folded(PdfPageTexts(file).join(' '));
        // Case is ignored because the third row may print the name in either spelling. A count of
        // 1 rules out a name added above an address that already has it.
        QCOMPARE(text.count(QStringLiteral("Alfa Kft."), Qt::CaseInsensitive), 1);
        const qsizetype name = text.indexOf(QStringLiteral("Alfa Kft."), 0, Qt::CaseInsensitive);
        // If the address is missing, its indexOf gives -1 and the comparison fails too, so this
        // line checks both the order and the presence of the address.
        QVERIFY2(name >= 0 && name < text.indexOf(QStringLiteral("1111 Budapest Fő utca 1.")),
                 qPrintable(text));
        // The heights start at 0, which stands for a word not found. The last comparison needs the
        // address above 0 and the name above the address, so it fails when either word is missing
        // from the first page.
        double nameHeight = 0, addressHeight = 0;
        for (const PdfWord& w : PdfFirstPageWords(file)) {
            if (w.text.compare(QStringLiteral("Alfa"), Qt::CaseInsensitive) == 0)
                nameHeight = w.height;
            if (w.text == QLatin1String("Budapest"))
                addressHeight = w.height;
        }
        QVERIFY2(nameHeight > addressHeight && addressHeight > 0,
                 qPrintable(QStringLiteral("%1 / %2").arg(nameHeight).arg(addressHeight)));
    }

    // A new office whose default language is English or German gets its default letters in that
    // language, and they print their words in it.
    void aNewOfficesDefaultLetterSpeaksItsLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("English") << QStringLiteral("LAN2")
                                 << QStringList{QStringLiteral("Reference number:"),
                                                QStringLiteral("Payment reminder"),
                                                QStringLiteral("Dear Managing Director,"),
                                                QStringLiteral("Invoice no. Issued Due date"),
                                                QStringLiteral("1. page")};
        QTest::newRow("German") << QStringLiteral("LAN3")
                                << QStringList{QStringLiteral("Referenznummer:"),
                                               QStringLiteral("Zahlungserinnerung"),
                                               QStringLiteral("Sehr geehrte Geschäftsführung,"),
                                               QStringLiteral("Rechnungsnr. Datum Fällig"),
                                               QStringLiteral("1. Seite")};
    }
    void aNewOfficesDefaultLetterSpeaksItsLanguage() {
        QFETCH(QString, language);
        QFETCH(QStringList, words);
        // This fixture is created with false, and the templates come from RunUpgrade below. The
        // default language must therefore be set before that call, since the upgrade writes the
        // default letters in it.
        DunningFixture fx(QStringLiteral("dp_newoffice%1").arg(language.right(1)), false);
        fx.LoadLanguage();
        Konfig().ProgramDEFLanguage = language;
        // This workstation shows the program in Hungarian; the letter keeps the office's language.
        Konfig().ProgramLanguage = QStringLiteral("LAN1");
        TDBUpgradeFormDM(fx.db()).RunUpgrade();
        TFizetesiFelszolitasokKiallitDm dm(fx.db());
        dm.SetInputTable(fx.FillInput({QStringLiteral("1/2026;7;Alfa Kft.;%1;1000").arg(day(fx.db(), -5))}));
        // The texts of the template are passed on unchanged, in contrast to the other tests, which
        // bring their own. The greeting and title found in the PDF are thus the ones the upgrade
        // wrote.
        const ReminderTemplate t = dm.Templates().first();
        const QList<int> numbers = dm.IssueReminders({t.number, t.title, t.upperText, t.lowerText}, false);
        TDunningNyomtatasForm print(fx.db());
        print.Load(QStringLiteral("dunning_fejlec"), QStringLiteral("dunning_tetel"), numbers, true);
        const QString text =
            Folded(PdfPageTexts(pdfOf(print.report(), dir.filePath(QStringLiteral("new.pdf")))).join(' '));
        for (const QString& w : words)
            QVERIFY2(text.contains(w), qPrintable(w + QStringLiteral(" / ") + text));
        // The program runs in Hungarian here, so this word would show up if the printing took its
        // words from the program's language and not from the template's.
        QVERIFY2(!text.contains(QStringLiteral("Hivatkozási szám")), qPrintable(text));
    }
};

// Q_OBJECT is used in a .cpp file, so the moc file has to be included after the class definition;
// without it the class's meta-object would be missing at link time.
CV_TEST_MAIN(TestDunningPrint)
#include "test_dunning_print.moc"
