// SPDX-License-Identifier: LicenseRef-Corvantis
// The reminder list window: the filter dialog first (both "Kelt" bounds today), the caption with the
// rows listed and the filtered mark, Cancel showing no list; spoiling a reminder from the list; the
// preview of all listed reminders (each letter numbered from 1) after which the list shows the new
// printing date on the same row; the list printer with the shipped layout, whose file print records
// event 14008.
#include "DunningFixture.h"
#include "PdfTools.h"
#include "common/DataGrid.h"
#include "common/DataSetTableModel.h"
#include "common/SqlDataSet.h"
#include "common/TGyorskeresesForm.h"
#include "modules/dunning/TBeallitFormDm.h"
#include "modules/dunning/TBeallitKamatSzerkesztForm.h"
#include "modules/dunning/TBeallitSablonSzerkesztForm.h"
#include "modules/dunning/TDunningBeallitForm.h"
#include "modules/dunning/TDunningKiallitasMegerosiForm.h"
#include "modules/dunning/TDunningListaSzurForm.h"
#include "modules/dunning/TDunningolitasokKiallitForm.h"
#include "modules/dunning/TFizetesiFelszolitasSzamlakForm.h"
#include "modules/dunning/TFizetesiFelszolitasokKiallitDm.h"
#include "modules/dunning/TFizetesiFelszolitasokListaForm.h"
#include "modules/dunning/TFormFFSablonNev.h"
#include "modules/dunning/TKonfig.h"
#include "printing/list/ListExports.h"
#include "printing/list/TUgyfelListaNyomtForm.h"
#include "printing/preview/ReportViewer.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportEngine.h"
#include "printing/report/ReportOutput.h"
#include "support/FakeProcessRunner.h"
#include "support/ScriptedDialogs.h"
#include "support/ShippedLayouts.h"
#include "support/TestMain.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

using namespace cv;
using namespace cv::test;
using namespace dunning;

namespace {

// The first sheet of a workbook as the texts of its cells, row by row (a shared string as its text,
// anything else as stored), read with the system's Python so that no reader of ours judges our writer.
QList<QStringList> WorkbookRows(const QString& file) {
    QProcess python;
    // The script takes the shared strings if the workbook has any, joining the text runs of each
    // entry, then walks the rows of sheet1. Column letters are read as a base-26 number, so "AB"
    // is 1*26+2 = 28 and is kept at index 27. Cells absent from the file are filled with empty
    // texts, which keeps a column at the same index in every row that reaches it. The cells of a
    // row are parted by tabs.
    python.start(
        QStringLiteral(CV_SYSTEM_PYTHON),
        {QStringLiteral("-c"),
         QStringLiteral(
             "import sys,zipfile,re,xml.etree.ElementTree as E\n"
             "z=zipfile.ZipFile(sys.argv[1]);n='{http://schemas.openxmlformats.org/spreadsheetml/"
             "2006/main}'\n"
             "s=[''.join(t.text or '' for t in i.iter(n+'t')) for i in E.fromstring(z.read("
             "'xl/sharedStrings.xml')).iter(n+'si')] if 'xl/sharedStrings.xml' in z.namelist() else []\n"
             "for r in E.fromstring(z.read('xl/worksheets/sheet1.xml')).iter(n+'row'):\n"
             " o={}\n"
             " for c in r.iter(n+'c'):\n"
             "  col=0\n"
             "  for ch in re.match('[A-Z]+',c.get('r')).group(0): col=col*26+ord(ch)-64\n"
             "  v=c.find(n+'v');t=c.find(n+'is')\n"
             "  o[col-1]=s[int(v.text)] if c.get('t')=='s' else (''.join(x.text or '' for x in "
             "t.iter(n+'t')) if t is not None else (v.text if v is not None else ''))\n"
             " print('\\t'.join(o.get(i,'') for i in range(max(o)+1)) if o else '')"),
         file});
    python.waitForFinished(20000);
    QList<QStringList> rows;
    // The newline after the last row yields one more row holding a single empty text, so callers
    // have to tolerate short rows.
    for (const QString& line : QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n')))
        rows << line.split(QLatin1Char('\t'));
    return rows;
}

} // namespace

// Drives the real windows without a user. A test builds its own company in a schema of its own,
// queues handlers for the dialogs it expects, and only then triggers the action, because the
// action does not return until its dialogs are closed. Results are collected inside the handlers
// and compared afterwards. The temporary folder serves as the program's data folder and receives
// the exported files.
class TestDunningListWindow : public QObject {
    Q_OBJECT
    QTemporaryDir m_data;

    // Reminders 1 to 3 issued today to Alfa Kft., Béta Kft. and O'Brien Bt.; reminder 4 to Gamma
    // Zrt. twenty days ago.
    std::unique_ptr<DunningFixture> company(const QString& schema) {
        // The caller keeps the returned fixture alive for as long as its windows use the
        // connection; declaring it before them ensures this, since locals are destroyed in reverse
        // order.
        auto fx = std::make_unique<DunningFixture>(schema);
        fx->LoadLanguage();
        const QString due =
            fx->db().scalar(QStringLiteral("SELECT to_char(current_date - 30, 'YYYY-MM-DD')")).toString();
        TFizetesiFelszolitasokKiallitDm dm(fx->db());
        const ReminderTemplate t = dm.Templates().first();
        const ReminderLetter letter{t.number, t.title, t.upperText, t.lowerText};
        // Four customers in one issuing run give four reminders, numbered in the order of the
        // rows.
        QStringList rows;
        for (const QString& r :
             {QStringLiteral("1/2026;1;Alfa Kft."), QStringLiteral("2/2026;2;Béta Kft."),
              QStringLiteral("3/2026;3;O'Brien Bt."), QStringLiteral("4/2026;4;Gamma Zrt.")})
            rows << r + QLatin1Char(';') + due + QStringLiteral(";1000");
        dm.SetInputTable(fx->FillInput(rows));
        dm.IssueReminders(letter, false);
        // Moves reminder 4 outside a filter on today, which is how the tests tell a filtered list
        // (3 rows) from the full one (4 rows).
        fx->db().exec(
            QStringLiteral("UPDATE dunning_fejlec SET datum = current_date - 20 WHERE sorszam = 4"));
        // The configuration is global, so each company points it at the temporary folder before a
        // window can look for its layout there.
        Konfig().AdatokUtvonal = m_data.path();
        // Issuing has recorded events by now. Clearing them last lets the tests count from zero.
        fx->journal.events.clear();
        return fx;
    }

    // The list printer's layout file as the installation ships it, in the data folder.
    bool useShippedLayout() {
        const QString target = m_data.filePath(QStringLiteral("dunninglek.ini"));
        // QFile::copy does not overwrite, and more than one test puts the layout into the same
        // folder.
        QFile::remove(target);
        if (!QFile::copy(ShippedLayout(QStringLiteral("dunninglek.ini"), 1), target))
            return false;
        // The copy takes over the permissions of its source, so a read-only shipped file would
        // otherwise stay read-only here.
        return QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // The list printer's next run writes to the target of that index, into the file chosen in the
    // save dialog of that name.
    static void printInto(ScriptedDialogs& dialogs, int target, const char* saveDialog, const QString& file) {
        // Only queues the handlers; they run when the print action opens the dialogs. For that
        // reason the target and the file name are captured by value: the arguments are gone by
        // then.
        dialogs.whenShown(QStringLiteral("UgyfelListaNyomtForm"), [target](QDialog& d) {
            auto& printer = static_cast<TUgyfelListaNyomtForm&>(d);
            printer.SetTargetIndex(target);
            printer.NyomtatClick();
        });
        // The file dialog is never operated by hand: the name is set on it and the handler's
        // return value stands for its result.
        dialogs.onWindow(QString::fromLatin1(saveDialog), [file](QDialog& d) {
            static_cast<QFileDialog&>(d).selectFile(file);
            return int(QDialog::Accepted);
        });
    }

private slots:
    void theFilterComesFirstWithTodaysBounds() {
        auto fx = company(QStringLiteral("dlw_filter"));
        // Asked of the database, because the reminders were dated by its clock as well.
        const QDate today = fx->db().scalar(QStringLiteral("SELECT current_date")).toDate();
        ScriptedDialogs dialogs;
        QDate from, to;
        QString caption;
        // The handler copies the two bounds before pressing OK; after that the dialog closes and
        // the list window follows.
        dialogs.whenShown(QStringLiteral("TDunningListaSzurForm"), [&](QDialog& d) {
            auto& filter = static_cast<TDunningListaSzurForm&>(d);
            from = OptionalDate(filter.deKeltTol);
            to = OptionalDate(filter.deKeltIg);
            filter.btnOK->click();
        });
        // Reads the caption and closes the list at once, so that Execute can return.
        dialogs.onWindow(QStringLiteral("TFizetesiFelszolitasokListaForm"), [&](QDialog& d) {
            caption = d.windowTitle();
            return int(QDialog::Rejected);
        });
        TFizetesiFelszolitasokListaForm::Execute(nullptr);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(from, today);
        QCOMPARE(to, today);
        // Reminder 4 is twenty days old and falls outside the bounds, which leaves 3 of the 4.
        QCOMPARE(caption, QStringLiteral("Fizetési felszólítások - 3 tétel listázva (Szűrt lista)"));
        QCOMPARE(fx->journal.events.size(), 1);
        // Opening the list records this event, a fact the Cancel case below relies on.
        QCOMPARE(fx->journal.events[0].id, 13015);

        // "Teljes lista" lists everything, without the filtered mark.
        dialogs.whenShown(QStringLiteral("TDunningListaSzurForm"),
                          [](QDialog& d) { static_cast<TDunningListaSzurForm&>(d).btnTeljesLista->click(); });
        dialogs.onWindow(QStringLiteral("TFizetesiFelszolitasokListaForm"), [&](QDialog& d) {
            caption = d.windowTitle();
            return int(QDialog::Rejected);
        });
        TFizetesiFelszolitasokListaForm::Execute(nullptr);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The count now includes the old reminder, and the mark in brackets is gone.
        QCOMPARE(caption, QStringLiteral("Fizetési felszólítások - 4 tétel listázva"));

        // Cancel shows no list.
        fx->journal.events.clear();
        // No handler is queued for the list window this time, as it must not open.
        dialogs.whenShown(QStringLiteral("TDunningListaSzurForm"),
                          [](QDialog& d) { static_cast<TDunningListaSzurForm&>(d).btnMegse->click(); });
        TFizetesiFelszolitasokListaForm::Execute(nullptr);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // An opened list would have left its event, as in the first run.
        QVERIFY(fx->journal.events.isEmpty());
    }

    void spoilingFromTheList() {
        auto fx = company(QStringLiteral("dlw_spoil"));
        TFizetesiFelszolitasokListaForm form(fx->db());
        // The window is built directly and not through Execute, so the query has to be run by hand
        // before a row can be located.
        form.RunQuery();
        QVERIFY(form.LocateNumber(2));
        ScriptedDialogs dialogs;
        // The first round answers No, and the database must be left unchanged.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_RONTOTTNAK_JELOLI_FELSZOLITAST"))
            .saying(QStringLiteral("Rontottnak jelöli meg a kijelölt felszólítást?"))
            .answer(mrNo);
        form.actRontas->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM dunning_fejlec WHERE rontott = 1")), 0);

        // The second round confirms the same question for the same row.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_RONTOTTNAK_JELOLI_FELSZOLITAST"))
            .answer(mrYes);
        form.actRontas->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The list shows new values after the spoiling, yet it must still stand on reminder 2.
        QCOMPARE(form.CurrentNumber(), 2);
        SqlDataSet& list = form.Reminders();
        // The flags are compared as displayed, as words and not as the stored 1 and 0.
        QCOMPARE(list.displayTextAt(list.currentRow(), list.fieldByName(QStringLiteral("RONTOTT"))),
                 QStringLiteral("Igen"));
        QCOMPARE(list.displayTextAt(list.currentRow(), list.fieldByName(QStringLiteral("ERVENYBEN"))),
                 QStringLiteral("Nem"));
        // The grid's model has the same row numbers as the data set, so the current row serves for
        // both.
        const QModelIndex row = form.grdFejlecek->gridModel()->index(list.currentRow(), 0);
        QCOMPARE(form.grdFejlecek->gridModel()->data(row, Qt::BackgroundRole).value<QColor>(),
                 QColor(255, 128, 128));
        // One event for two questions: the refused one recorded nothing.
        QCOMPARE(fx->journal.events.size(), 1);
        QCOMPARE(fx->journal.events[0].id, 11021);
        QCOMPARE(fx->journal.events[0].documentNumber, QStringLiteral("2"));
        // A spoiled reminder is not asked about again.
        form.actRontas->trigger();
        // No dialog was queued for this third trigger, so the action must end without asking.
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void sortMenusSortTheWholeListOnTheServer() {
        auto fx = company(QStringLiteral("dlw_sort"));
        TFizetesiFelszolitasokListaForm form(fx->db());
        form.RunQuery();
        QVERIFY(form.LocateNumber(2));
        // Turns a menu into a list of texts, with " *" after a ticked entry, so that order,
        // wording and tick are compared in one step.
        auto captions = [](QMenu* menu) {
            QStringList texts;
            for (QAction* a : menu->actions())
                texts << a->text() + (a->isChecked() ? QStringLiteral(" *") : QString());
            return texts;
        };
        // Each sortable column has an ascending and a descending entry. The reminder number,
        // ascending, is ticked at the start.
        const QStringList expected = {"Sorszám (Növekvő) *", "Sorszám (Csökkenő)",   "Kelt (Növekvő)",
                                      "Kelt (Csökkenő)",     "Ügyfél (Növekvő)",     "Ügyfél (Csökkenő)",
                                      "Nyomtatva (Növekvő)", "Nyomtatva (Csökkenő)", "Érvényes (Növekvő)",
                                      "Érvényes (Csökkenő)", "Rontott (Növekvő)",    "Rontott (Csökkenő)"};
        QCOMPARE(captions(form.mnuSorrend), expected);
        QCOMPARE(captions(form.pmSorrend), expected);

        // The pop-up's entry sorts the list by the customer, last first; both menus tick it.
        for (QAction* a : form.pmSorrend->actions())
            if (a->text() == QStringLiteral("Ügyfél (Csökkenő)"))
                a->trigger();
        SqlDataSet& list = form.Reminders();
        QStringList names;
        // Walks the whole data set, not just the visible part, to prove the order of the full
        // list.
        for (int r = 0; r < list.recordCount(); ++r)
            names << list.displayTextAt(r, list.fieldByName(QStringLiteral("CIMZETT_NEV")));
        QCOMPARE(names, (QStringList{"O'Brien Bt.", "Gamma Zrt.", "Béta Kft.", "Alfa Kft."}));
        // The position follows the reminder and not the row: number 2 stood second before the sort
        // and stands third after it.
        QCOMPARE(form.CurrentNumber(), 2);
        QVERIFY(captions(form.mnuSorrend).contains(QStringLiteral("Ügyfél (Csökkenő) *")));
        // Exactly one tick is left, so the earlier one on the number was removed.
        QCOMPARE(captions(form.mnuSorrend).filter(QStringLiteral(" *")).size(), 1);
        // The combo box shows the same order as the menus, although the sort was chosen in the
        // pop-up.
        QCOMPARE(form.cbRendezettseg->currentText(), QStringLiteral("Ügyfél (Csökkenő)"));
    }

    // A typed letter sorts the list by the current column ascending on the server and the quick
    // search finds the first reminder of the customer starting with it.
    void aTypedLetterFindsTheReminder() {
        auto fx = company(QStringLiteral("dlw_typed"));
        TFizetesiFelszolitasokListaForm form(fx->db());
        form.RunQuery();
        // The search works on the current column, so the customer column has to be selected before
        // typing.
        form.grdFejlecek->setSelectedField(QStringLiteral("CIMZETT_NEV"));
        ScriptedDialogs dialogs;
        // Queued before the typing, since the key press itself opens the search window.
        dialogs.onWindow(QStringLiteral("GyorskeresesForm"), [](QDialog& d) {
            auto& search = static_cast<TGyorskeresesForm&>(d);
            // The letter that opened the window must already be in its search field. Otherwise the
            // handler cancels without searching.
            if (search.wwIncrementalSearch1->text() != QLatin1String("g"))
                return int(mrCancel);
            search.Search();
            return int(mrOk);
        });
        TypeText(form.grdFejlecek, QStringLiteral("g"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        SqlDataSet& list = form.Reminders();
        QStringList names;
        for (int r = 0; r < list.recordCount(); ++r)
            names << list.displayTextAt(r, list.fieldByName(QStringLiteral("CIMZETT_NEV")));
        QCOMPARE(names, (QStringList{"Alfa Kft.", "Béta Kft.", "Gamma Zrt.", "O'Brien Bt."}));
        // The current row is the first customer with "g", the third row of the sorted list; the
        // lower case letter finds the capital one.
        QCOMPARE(list.fieldValue(QStringLiteral("CIMZETT_NEV")).toString(), QStringLiteral("Gamma Zrt."));
        QCOMPARE(form.cbRendezettseg->currentText(), QStringLiteral("Ügyfél (Növekvő)"));
    }

    void helpShowsEachWindowsTopic() {
        auto fx = company(QStringLiteral("dlw_help"));
        const QString folder = m_data.filePath(QStringLiteral("sugo"));
        QDir().mkpath(folder);
        // This setting is global too, so it is cleared again below, before the topics are
        // compared.
        Konfig().ProgramHelp = folder;
        // Must exist before the help actions are triggered: it keeps the addresses to be opened,
        // and the test reads them from it.
        FakeProcessRunner runner;
        TFizetesiFelszolitasokListaForm list(fx->db());
        TDunningolitasokKiallitForm issue(fx->db(), fx->FillInput({}));
        TDunningBeallitForm settings(fx->db());
        TBeallitFormDm dm(fx->db());
        TBeallitSablonSzerkesztForm editor(dm, TemplateTable::Reminder);
        TFormFFSablonNev names;
        // The order matters, since the expected topics further down are listed window by window in
        // the same sequence.
        const QList<QWidget*> windows = {&list,
                                         &list.FilterDialog(),
                                         &issue,
                                         &issue.Confirmation(),
                                         &issue.InvoicesWindow(),
                                         &settings,
                                         settings.KamatForm,
                                         &editor,
                                         &names};
        for (QWidget* window : windows) {
            // Looks only among the window's own children. A recursive search could find the action
            // of a dialog that the window owns, and a window without help of its own would pass
            // unnoticed.
            QAction* help =
                window->findChild<QAction*>(QStringLiteral("actSugo"), Qt::FindDirectChildrenOnly);
            // The pointer is tested first, so a window without the action fails with its name in
            // the message instead of crashing.
            QVERIFY2(help && help->shortcut() == QKeySequence(QKeySequence::HelpContents),
                     qPrintable(window->objectName()));
            help->trigger();
        }
        Konfig().ProgramHelp.clear();
        QStringList opened;
        // Paths relative to the help folder make the result independent of where the temporary
        // folder lies.
        for (const QUrl& url : runner.openedUrls)
            opened << QDir(folder).relativeFilePath(url.toLocalFile());
        // Nine windows share three topics: the list and its filter, the issuing window with its
        // two dialogs, and the settings with its three editors.
        QCOMPARE(opened, (QStringList{"lapok_dunningmegtekintes.htm", "lapok_dunningmegtekintes.htm",
                                      "lapok_dunningkeszites.htm", "lapok_dunningkeszites.htm",
                                      "lapok_dunningkeszites.htm", "lapok_dunningbeallitas.htm",
                                      "lapok_dunningbeallitas.htm", "lapok_dunningbeallitas.htm",
                                      "lapok_dunningbeallitas.htm"}));
    }

    void printingAllListedShowsThePrintingDate() {
        auto fx = company(QStringLiteral("dlw_printall"));
        TFizetesiFelszolitasokListaForm form(fx->db());
        // An opening bound alone is enough to leave out reminder 4, so reminders 1 to 3 are
        // listed.
        form.FilterRecord().KeltNyito = fx->db().scalar(QStringLiteral("SELECT current_date")).toDate();
        form.RunQuery();
        // Stands on a middle row, so that a jump to the first or last row after printing would be
        // noticed.
        QVERIFY(form.LocateNumber(2));
        ScriptedDialogs dialogs;
        QString text;
        dialogs.onWindow(QStringLiteral("SPreviewForm1"), [&](QDialog& d) {
            // The PDF command of the preview: the letters of the three listed reminders.
            auto& preview = static_cast<TSPreviewForm1&>(d);
            Report& report = *preview.Document().report;
            // The device is switched before the pages are generated and set to the screen again
            // before the preview closes.
            report.device = ReportDevice::PdfFile;
            const QString file = m_data.filePath(QStringLiteral("harom.pdf"));
            ReportEngine engine(report);
            WriteReportPdf(engine.generate(), file);
            report.device = ReportDevice::Screen;
            // The text is taken while the preview is open, because the report belongs to its
            // document.
            text = PdfText(file);
            return int(QDialog::Rejected);
        });
        form.actNyomatSok->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Each invoice number appears in one letter only, so the three present and the one absent
        // identify the letters printed.
        QVERIFY2(text.contains(QStringLiteral("1/2026")) && text.contains(QStringLiteral("2/2026")) &&
                     text.contains(QStringLiteral("3/2026")) && !text.contains(QStringLiteral("4/2026")),
                 qPrintable(text));
        // Each letter starts its page numbers anew. With numbers running through all of them, page
        // 1 would appear once and not three times.
        QCOMPARE(text.count(QStringLiteral("1. oldal")), 3);
        QCOMPARE(form.CurrentNumber(), 2);
        SqlDataSet& list = form.Reminders();
        const QString today =
            fx->db().scalar(QStringLiteral("SELECT to_char(current_date, 'YYYY.MM.DD.')")).toString();
        // The list was queried before the printing, so today's date here proves that the row was
        // read again.
        QCOMPARE(list.displayTextAt(list.currentRow(), list.fieldByName(QStringLiteral("NYOMTATVA"))), today);
    }

    // The Excel export writes the valid and spoiled flags as the print and the text export show them.
    void theExcelExportWritesTheFlagsAsWords() {
        auto fx = company(QStringLiteral("dlw_excel"));
        QVERIFY(useShippedLayout());
        // Written straight to the table, so that the list holds one row with the flags the other
        // way round.
        fx->db().exec(
            QStringLiteral("UPDATE dunning_fejlec SET rontott = 1, ervenyben = 0 WHERE sorszam = 2"));
        TFizetesiFelszolitasokListaForm form(fx->db());
        // Neither 0 nor 1, so the list is not narrowed to one of the two states and the spoiled
        // reminder can appear beside the others.
        form.FilterRecord().Rontott = 2;
        form.RunQuery();
        const QString file = m_data.filePath(QStringLiteral("felszolitasok.xlsx"));
        ScriptedDialogs dialogs;
        // The target index and the name of the save dialog belong together: 2 goes with the Excel
        // export.
        printInto(dialogs, 2, kExcelSaveDialogName, file);
        // After the export the program asks whether to show the workbook; No keeps the test from
        // opening it.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_XLS_MEGJELENITESE")).answer(mrNo);
        form.actNyomtat->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QList<QStringList> sheet = WorkbookRows(file);
        // -1 means not found, both for the row and for the columns.
        int captions = -1, valid = -1, spoiled = -1;
        // Other rows may stand above the captions, so the first row holding both is searched for.
        // The column numbers are overwritten on every pass and the loop stops at the match, which
        // leaves them at the right columns.
        for (int r = 0; r < sheet.size() && captions < 0; ++r) {
            valid = int(sheet[r].indexOf(QStringLiteral("Érvényes")));
            spoiled = int(sheet[r].indexOf(QStringLiteral("Rontott")));
            if (valid >= 0 && spoiled >= 0)
                captions = r;
        }
        QVERIFY2(captions >= 0, "the flag columns are not in the workbook");
        QStringList flags;
        // Rows without a text in the validity column are no reminders and are passed over, as is
        // the short last row; value() returns an empty text beyond the end of a row.
        for (int r = captions + 1; r < sheet.size(); ++r)
            if (!sheet[r].value(valid).isEmpty())
                flags << sheet[r].value(valid) + QLatin1Char('/') + sheet[r].value(spoiled);
        QVERIFY2(!flags.isEmpty(), "no reminder rows in the workbook");
        // This pair comes from reminder 2, not valid and spoiled, and shows that both flags were
        // written.
        QVERIFY2(flags.contains(QStringLiteral("Nem/Igen")), qPrintable(flags.join(QLatin1Char(' '))));
        // Stored numbers in place of words fail here, and so does "Igen/Igen", since a spoiled
        // reminder is not valid.
        for (const QString& f : flags)
            QVERIFY2(f == QLatin1String("Igen/Nem") || f == QLatin1String("Nem/Igen") ||
                         f == QLatin1String("Nem/Nem"),
                     qPrintable(f));
    }

    void theListPrintsAndRecordsItsFilePrint() {
        auto fx = company(QStringLiteral("dlw_listprint"));
        QVERIFY(useShippedLayout());
        TFizetesiFelszolitasokListaForm form(fx->db());
        // Keeps only reminders that are not spoiled. None is spoiled here, so all four are
        // printed, including the old one.
        form.FilterRecord().Rontott = 0;
        form.RunQuery();
        // Compares the layout with the list's own print request first, so that a mismatch is
        // reported by itself and not as a failed export.
        QCOMPARE(ShippedLayoutProblems(form.ListPrintRequest()), QStringList());
        const QString file = m_data.filePath(QStringLiteral("felszolitasok.txt"));
        ScriptedDialogs dialogs;
        // Index 3 goes with the text export and its own save dialog.
        printInto(dialogs, 3, kTextSaveDialogName, file);
        // The export ends with an information message, which has to be answered before the action
        // returns.
        dialogs.expect(DialogKind::Information, QString()).answer(mrOk);
        form.actNyomtat->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(QFile::exists(file));
        // The event count also shows that running the query directly recorded nothing.
        QCOMPARE(fx->journal.events.size(), 1);
        QCOMPARE(fx->journal.events[0].id, 14008);
        // The remark must name the file written, so the print can be traced to it.
        QVERIFY2(fx->journal.events[0].remark.contains(file), qPrintable(fx->journal.events[0].remark));
        QFile exported(file);
        QVERIFY(exported.open(QIODevice::ReadOnly));
        const QByteArray bytes = exported.readAll();
        // The two names have only ASCII letters, so the raw bytes can be searched whatever
        // encoding the export uses for accented ones. They are also the first and the last
        // reminder issued.
        QVERIFY2(bytes.contains("Alfa Kft.") && bytes.contains("Gamma Zrt."), bytes.constData());
    }
};

CV_TEST_MAIN(TestDunningListWindow)
#include "test_dunning_listwindow.moc"
