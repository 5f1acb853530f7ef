// SPDX-License-Identifier: LicenseRef-Corvantis
// The delivery-note editor's print after its save, through the private print scheduler: the note goes
// to the printer with the copies typed in the confirmation and is recorded once, or into the PDF file
// chosen, without paper; a note made from a confirmation speaks the confirmation's language.
#include "../orders/OrderListFixture.h"
#include "PdfTools.h"

#include "common/DataModule.h"
#include "common/Language.h"
#include "common/SessionState.h"
#include "deliverynotes/editor/TSzallitolevelKeszitesConfirmForm.h"
#include "deliverynotes/editor/TSzallitolevelKeszitesForm.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "printing/PdfExport.h"
#include "printing/deliverynote/TDMSzallitoLevelNyomt.h"
#include "support/CupsTestQueue.h"
#include "support/LanguageSource.h"
#include "support/PdfSaveScript.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace cv;
using cv::test::ScriptedDialogs;

// Drives the delivery-note editor's SaveDocument with its confirmation window answered by a
// script, then checks what reached the print queue, the PDF file, the event log and the database.
// Each test prepares a form, installs confirm() before the save and afterwards verifies that the
// scripted dialogs were used up. One fixture and one print queue serve the whole run, while init()
// renews the data before each test and counts the jobs already finished.
class TestDeliveryNoteEditorPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<test::OrderListFixture> fx;
    std::unique_ptr<test::CupsTestQueue> queue;
    // Shared by the tests and deleted with this object, so each test writes a file name of its
    // own.
    QTemporaryDir dir;
    int customer = 0;
    // The queue outlives a single test, so jobs are judged against this count and not against
    // zero.
    int jobsBefore = 0;

    // Relies on init() having created the customer and SZEK with 10 in stock; the 2 chairs here,
    // and the 6 a later test raises them to, stay within that.
    std::unique_ptr<TSzallitolevelKeszitesForm> filled() {
        auto form = std::make_unique<TSzallitolevelKeszitesForm>(fx->shop().dm());
        form->PrepareDocument();
        form->SetCustomer(customer);
        form->AddLine(QStringLiteral("SZEK"), 2, 1000);
        return form;
    }
    // Opens nothing itself: it registers the answer that SaveDocument(false) meets later, so it
    // has to be called before the save. The copies are passed as text because they go into the
    // field as a user would type them.
    void confirm(ScriptedDialogs& dialogs, bool print, const QString& copies, bool pdf) {
        // The handler runs after confirm() has returned, so its arguments are captured by value;
        // references to them could dangle by then.
        dialogs.onWindow(QStringLiteral("SzallitolevelKeszitesConfirmForm"), [=](QDialog& d) {
            // The cast is unchecked and rests on the window name above belonging to this form
            // class.
            auto& c = static_cast<TSzallitolevelKeszitesConfirmForm&>(d);
            c.CheckBox1->setChecked(print);
            c.EditPeldszam->setText(copies);
            c.CheckBox2->setChecked(pdf);
            return int(QDialog::Accepted);
        });
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::OrderListFixture>();
        Session().HasRight = [](const QString&) { return true; };
        // The process id in the queue name keeps test processes running at the same time from
        // sharing a queue.
        queue = std::make_unique<test::CupsTestQueue>(
            QStringLiteral("cv_dneditor_%1").arg(QCoreApplication::applicationPid()),
            test::CupsTestQueue::Kind::Pdf);
        // No test picks a printer, so the print has to find this queue as the default one.
        queue->MakeDefault();
        TDMSzallitoLevelNyomt::Instance().IsAdministrator = [] { return true; };
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        queue.reset();
        fx.reset();
    }
    void init() {
        fx->reset();
        // With the notes emptied, the next one saved is number 1 again, which the printer test
        // reads back as "SZ1/" and the year.
        fx->shop().clear({"kszallito", "ugyfel1", "ugyfel2", "szallitotorzs"});
        fx->shop().insert("szallitotorzs",
                          {{"sorszam", 1}, {"megnevezes", "Alap"}, {"leiras", "Bútor Kft."}});
        // The printer test compares the complete list of events, so those logged before it must be
        // gone.
        fx->stock().clearEvents();
        customer = fx->shop().customer("Vevő Kft.");
        const int chair = fx->stock().product("SZEK", "Szék");
        fx->stock().stock(1, chair, 10);
        jobsBefore = int(queue->CompletedJobs().size());
    }

    void theSavedNoteGoesToThePrinterWithTheTypedCopies() {
        auto form = filled();
        ScriptedDialogs dialogs;
        confirm(dialogs, true, QStringLiteral("2"), false);
        const int serial = form->SaveDocument(false);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(serial > 0);
        QList<int> ids;
        for (const test::LoggedEvent& e : fx->events())
            ids << e.id;
        // The exact list also proves the absence of repeats: one event for the save, then one for
        // the print, although two copies were asked for.
        QCOMPARE(ids, (QList<int>{10007, 15004}));
        QCOMPARE(fx->events()[1].remark, QStringLiteral("Példányszám: 2"));
        // Skips the jobs finished before this test; what remains is one job for both copies, not
        // one per copy.
        const QList<QByteArray> jobs = queue->CompletedJobs().mid(jobsBefore);
        QCOMPARE(jobs.size(), 1);
        const QString file = dir.filePath(QStringLiteral("job.pdf"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(jobs[0]);
        // PdfText opens the file by its path, so the buffered bytes must be on disk first.
        f.close();
        const QString text = test::PdfText(file);
        QVERIFY2(text.contains(QStringLiteral("SZ1/%1").arg(QDate::currentDate().year())), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Szék")), qPrintable(text));
        // The window is ready for the next note.
        QCOMPARE(form->Tetelek->recordCount(), 0);
    }

    void theSavedNoteGoesIntoTheChosenPdfWithoutPaper() {
        auto form = filled();
        const QString file = dir.filePath(QStringLiteral("szallitolevel.pdf"));
        ScriptedDialogs dialogs;
        confirm(dialogs, false, QStringLiteral("1"), true);
        // Has to be in place before the save, since the file choice and the closing message both
        // come up while SaveDocument runs.
        test::SaveNextPdfAs(dialogs, file).saying(QStringLiteral("A PDF nyomtatás sikeresen befejeződött!"));
        QVERIFY(form->SaveDocument(false) > 0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QString text = test::PdfText(file);
        QVERIFY2(text.contains(QStringLiteral("Szék")), qPrintable(text));
        QCOMPARE(queue->CompletedJobs().size(), jobsBefore);
    }

    // A line changed in the item panel goes into the PDF with the gross of its new quantity at its
    // rate, as the saved note has it: 6 chairs of 1000 at 27 % are 7 620, not the bare 6 000.
    void aChangedLinePrintsTheGrossOfItsNewQuantity() {
        ScriptedDialogs dialogs;
        auto form = filled();
        form->ArralCheck->setChecked(true);
        form->Tetelek->first();
        // Called directly because the cursor may already stand on the only line. The panel must
        // show that line, as ModBtnClick refuses a change when no line is selected.
        form->TetelekAfterScroll();
        form->MennyisegEdit->setValue(6);
        QVERIFY(form->ModBtnClick());
        const QString file = dir.filePath(QStringLiteral("modositott.pdf"));
        confirm(dialogs, false, QStringLiteral("1"), true);
        test::SaveNextPdfAs(dialogs, file).saying(QStringLiteral("A PDF nyomtatás sikeresen befejeződött!"));
        QVERIFY(form->SaveDocument(false) > 0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QString text = test::Folded(test::PdfText(file));
        // Net 6 × 1000 = 6 000, tax 6 000 × 0.27 = 1 620, gross 7 620. Amounts left over from the
        // old quantity of 2 would give 2 000, 540 and 2 540. The row is matched as one string, so
        // the order of the columns counts too.
        QVERIFY2(text.contains(QStringLiteral("Szék 6,00 db 1 000,00 Ft 6 000 Ft 27% 1 620 Ft 7 620 Ft")),
                 qPrintable(text));
    }

    // In the English program, a note made from a Hungarian, an English or a German confirmation takes
    // the confirmation's language: its remark naming the confirmation, what it stores, and its print.
    void aNoteFromAConfirmationSpeaksTheConfirmationsLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<QStringList>("printed");
        // The numbers 0, 1 and 2 are the values put into the confirmation's "nyelv" field, and the
        // saved note must carry the same one.
        QTest::newRow("Hungarian") << 0 << "(Azonosítószám(ok): V-5)"
                                   << QStringList{"Szállítólevél Azonosító:",
                                                  "Szállító:",
                                                  "Vevő:",
                                                  "Megnevezés",
                                                  "Mennyiség",
                                                  "Rendelés",
                                                  "Kiállítva:",
                                                  "Átvétel:"};
        QTest::newRow("English") << 1 << "(Identifier(s): V-5)"
                                 << QStringList{"Delivery note Number:",
                                                "Supplier:",
                                                "Customer:",
                                                "Description",
                                                "Quantity",
                                                "Order",
                                                "Issued:",
                                                "Received:"};
        QTest::newRow("German") << 2 << "(Kennung(en): V-5)"
                                << QStringList{"Lieferschein Nummer:", "Lieferant:", "Kunde:",
                                               "Bezeichnung",          "Menge",      "Bestellung",
                                               "Ausgestellt:",         "Übernommen:"};
    }
    void aNoteFromAConfirmationSpeaksTheConfirmationsLanguage() {
        QFETCH(int, language);
        QFETCH(QString, remark);
        QFETCH(QStringList, printed);
        DbConnection& system = DataModule().SystemConnection();
        test::LoadLanguageRows(system, test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR)}));
        SetCurrentLanguage(QStringLiteral("LAN2"));
        // QVERIFY and QCOMPARE leave the function on failure, so the language and its rows are put
        // back by a scope guard; otherwise later tests would run in LAN2.
        const test::Finally restore([&] {
            SetCurrentLanguage(QStringLiteral("LAN1"));
            test::LoadLanguageRows(system, {});
        });
        const int chair = fx->value("SELECT kod FROM aru1 WHERE arukod = 'SZEK'").toInt();
        fx->confirmation(5, "Vevő Kft.", {{chair, 2}}, {{"ugyfelkod", customer}, {"nyelv", language}});
        // Fills just the amounts and tax fields that are still null on the confirmation's rows;
        // coalesce keeps a value already there.
        fx->db().exec(
            "UPDATE konyv SET afaertek = coalesce(afaertek, 0), valutaertek = coalesce(valutaertek, "
            "0), afakulcs = coalesce(afakulcs, 27), afakod = coalesce(afakod, '27') "
            "WHERE mozgaskod = 'R'");
        auto form = std::make_unique<TSzallitolevelKeszitesForm>(fx->shop().dm());
        // Both must be set before PrepareDocument, which otherwise starts an empty note, as in
        // filled().
        form->OrderCodes = {5};
        form->FromOrderList = true;
        QVERIFY(form->PrepareDocument());
        QCOMPARE(form->MegjegyzesEdit->toPlainText(), remark);
        const QString file = dir.filePath(QStringLiteral("nyelv%1.pdf").arg(language));
        ScriptedDialogs dialogs;
        confirm(dialogs, false, QStringLiteral("1"), true);
        test::SaveNextPdfAs(dialogs, file).saying(QStringLiteral("A PDF nyomtatás sikeresen befejeződött!"));
        const int serial = form->SaveDocument(false);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(serial > 0);
        // The program runs in LAN2 for every row, so a note storing the program's language instead
        // would fail on at least two of the three rows.
        QCOMPARE(fx->value("SELECT nyelv FROM kszallito WHERE sorszam = ?", {serial}).toInt(), language);
        QCOMPARE(fx->value("SELECT megjegyzes FROM kszallito WHERE sorszam = ?", {serial}).toString(),
                 remark);
        const QString text = test::Folded(test::PdfText(file));
        // The remark is searched for along with the labels, so it is checked in the editor, in the
        // table and on paper. A failure names the missing part and shows the whole text.
        for (const QString& part : printed + QStringList{remark})
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" | ") + text));
    }
};

// The .moc include after it is needed because the Q_OBJECT class is defined in a source file and
// not in a header.
CV_TEST_MAIN(TestDeliveryNoteEditorPrint)
#include "test_deliverynoteeditorprint.moc"
