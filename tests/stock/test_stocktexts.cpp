// SPDX-License-Identifier: LicenseRef-Corvantis
// Every window of the stock documents opens offscreen and shows its texts in English and German from
// the language source (lang/stock): each component that carries a text has its row, the window takes
// it, and the new messages take theirs. With CV_SCREENSHOT_DIR set, the windows are also saved as
// pictures per language.
#include "StockFixture.h"

#include "stock/documents/TKeszletkonyvconfirmForm.h"
#include "stock/documents/Tkeszletkonyvelesform.h"
#include "stock/inventory/TLeltarmodul_LeltarivForm.h"
#include "stock/inventory/TLeltarmodul_LeltarivLezarasForm.h"
#include "stock/inventory/TLeltarmodul_LeltarivOszlopValasztForm.h"
#include "stock/inventory/TLeltarmodul_LeltarivekListaForm.h"
#include "stock/inventory/TLeltarmodul_LeltarivekListaSzuresForm.h"
#include "stock/inventory/TLeltarmodul_OsszesitoivForm.h"
#include "stock/inventory/TLeltarmodul_osszesitoivekListaForm.h"
#include "stock/ledger/TKeszletLekerdForm.h"
#include "stock/ledger/TKeszletLekerdSzuresForm.h"
#include "stock/ledger/TfrmAktMennyConfirm.h"
#include "stock/list/TBizonylatKivetitForm.h"
#include "stock/list/TBizonylatLekerdForm.h"
#include "stock/list/TBizonylatszuresform.h"
#include "stock/minimum/Tminkeszletform.h"
#include "stock/serials/TfrmGyariszamLekerd.h"
#include "stock/serials/TfrmGyariszamSzures.h"
#include "stock/serials/TfrmProdCode.h"
#include "stock/valuation/Tkeszletertekszamitasform.h"
#include "stock/warehouse/TRaktarKeszletForm.h"

#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/Translation.h"
#include "support/LanguageSource.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/WindowTextChecks.h"
#include "support/WindowTexts.h"

#include <QFile>

using namespace cv;
using cv::test::LanguageRow;

namespace {

// The components whose texts the windows set at run time, from messages or 'D' rows: the editor's
// caption and party labels by the document's kind, the lists' captions with their row counts, the
// stock-ledger filter's party labels and hints by the movement kind.
const QStringList kCaptionedByCode{
    QStringLiteral("keszletkonyvelesform/keszletkonyvelesform"),
    QStringLiteral("keszletkonyvelesform/LabelForras"),
    QStringLiteral("keszletkonyvelesform/LabelCel"),
    QStringLiteral("BizonylatLekerdForm/BizonylatLekerdForm"),
    QStringLiteral("minkeszletform/minkeszletform"),
    QStringLiteral("KeszletLekerdForm/KeszletLekerdForm"),
    QStringLiteral("keszletertekszamitasform/keszletertekszamitasform"),
    QStringLiteral("RaktarKeszletForm/RaktarKeszletForm"),
    QStringLiteral("frmGyariszamLekerd/frmGyariszamLekerd"),
    QStringLiteral("Leltarmodul_LeltarivekListaForm/Leltarmodul_LeltarivekListaForm"),
    QStringLiteral("Leltarmodul_osszesitoivekListaForm/Leltarmodul_osszesitoivekListaForm"),
    QStringLiteral("KeszletLekerdSzuresForm/Label3"),
    QStringLiteral("KeszletLekerdSzuresForm/Label4"),
    QStringLiteral("KeszletLekerdSzuresForm/ForrasCombo"),
    QStringLiteral("KeszletLekerdSzuresForm/CelCombo")};

} // namespace

// The fixture, the rows and the product are made once in initTestCase and shared by all slots,
// while the windows are built anew for each check that needs them. The language is a setting of
// the whole process, so a slot that changes it must put LAN1 back on every way out, or the slots
// after it run in the wrong language.
class TestStockTexts : public QObject {
    Q_OBJECT
    std::unique_ptr<test::StockFixture> fx;
    // The rows of lang/stock only, the ones under check. The database gets the rows of the whole
    // source, so a text can be found there that is not in this list.
    QList<LanguageRow> m_rows;
    // The one product of the test. The serial number window and the count sheet are opened on it,
    // so it must exist before windows() is called.
    int m_product = 0;

    // Builds a fresh set on each call and shows none of them; the checks do that. A caller sets
    // the language and the scripted dialogs first, so that the windows are built under them. The
    // vector owns the windows, and they are gone when it goes. A new stock window has to be added
    // here to be covered by the row and language checks.
    std::vector<std::unique_ptr<QWidget>> windows() {
        std::vector<std::unique_ptr<QWidget>> w;
        // The editor's caption and party labels depend on the document's kind, so the same class
        // goes in once for each of the three kinds. Tag carries the kind and is set before the
        // window is shown.
        for (StockKind kind : {StockKind::Receipt, StockKind::Issue, StockKind::Transfer}) {
            auto editor = std::make_unique<Tkeszletkonyvelesform>();
            editor->Tag = int(kind);
            // A unique_ptr can only be moved. It turns into a pointer to QWidget here, whose
            // virtual destructor still destroys the whole editor.
            w.push_back(std::move(editor));
        }
        w.push_back(std::make_unique<TKeszletkonyvconfirmForm>());
        auto serials = std::make_unique<TfrmProdCode>();
        // The product goes in as text here, unlike the count sheet below, which takes a list of
        // numbers.
        serials->EnterSerialNumbers(QString::number(m_product), 3);
        w.push_back(std::move(serials));
        w.push_back(std::make_unique<TBizonylatLekerdForm>());
        w.push_back(std::make_unique<TBizonylatszuresform>());
        w.push_back(std::make_unique<TBizonylatKivetitForm>());
        w.push_back(std::make_unique<Tminkeszletform>());
        w.push_back(std::make_unique<TKeszletLekerdSzuresForm>());
        auto ledger = std::make_unique<TKeszletLekerdForm>();
        // InitList is called by hand before the window is handed over, the same order in which the
        // valuation tests open their list.
        ledger->InitList();
        w.push_back(std::move(ledger));
        auto valuation = std::make_unique<Tkeszletertekszamitasform>();
        valuation->InitList();
        w.push_back(std::move(valuation));
        auto warehouseStock = std::make_unique<TRaktarKeszletForm>();
        warehouseStock->InitList();
        w.push_back(std::move(warehouseStock));
        auto inStock = std::make_unique<TfrmGyariszamLekerd>();
        inStock->InitList();
        w.push_back(std::move(inStock));
        auto serialFilter = std::make_unique<TfrmGyariszamSzures>();
        serialFilter->LoadLookups();
        w.push_back(std::move(serialFilter));
        w.push_back(std::make_unique<TfrmAktMennyConfirm>());
        auto sheet = std::make_unique<TLeltarmodul_LeltarivForm>();
        // The sheet is opened on a single product, so it is shown as a new sheet with an item and
        // not as a bare window.
        sheet->NewSheet({m_product}, true);
        w.push_back(std::move(sheet));
        auto sheets = std::make_unique<TLeltarmodul_LeltarivekListaForm>();
        sheets->InitList();
        w.push_back(std::move(sheets));
        auto sheetFilter = std::make_unique<TLeltarmodul_LeltarivekListaSzuresForm>();
        sheetFilter->ShowCriteria();
        w.push_back(std::move(sheetFilter));
        w.push_back(std::make_unique<TLeltarmodul_LeltarivLezarasForm>());
        auto columns = std::make_unique<TLeltarmodul_LeltarivOszlopValasztForm>();
        columns->Prepare();
        w.push_back(std::move(columns));
        auto differenceColumns = std::make_unique<TLeltarmodul_LeltarKulonbsegOszlopValasztForm>();
        differenceColumns->Prepare();
        w.push_back(std::move(differenceColumns));
        auto summaryColumns = std::make_unique<TLeltarmodul_oiLeltarivOszlopValasztForm>();
        summaryColumns->Prepare();
        w.push_back(std::move(summaryColumns));
        auto summaryDifferenceColumns = std::make_unique<TLeltarmodul_oiLeltarKulonbsegOszlopValasztForm>();
        summaryDifferenceColumns->Prepare();
        w.push_back(std::move(summaryDifferenceColumns));
        w.push_back(std::make_unique<TLeltarmodul_OsszesitoivForm>());
        w.push_back(std::make_unique<TLeltarmodul_osszesitoivekListaForm>());
        auto summaryFilter = std::make_unique<TLeltarmodul_osszesitoivekListaSzuresForm>();
        summaryFilter->ShowCriteria();
        w.push_back(std::move(summaryFilter));
        return w;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::StockFixture>();
        // Every right asked for is granted, so what the windows show does not hang on a user's
        // rights.
        Session().HasRight = [](const QString&) { return true; };
        fx->reset();
        m_product = fx->product(QStringLiteral("ALMA"), QStringLiteral("Alma"));
        // CV_LANG_DIR is a string literal given at build time, which the compiler joins with the
        // folder name beside it.
        m_rows = test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR "/stock")});
        // Without rows the loop over the 'D' rows would pass having compared nothing. A failure
        // here makes Qt Test skip the test slots.
        QVERIFY(!m_rows.isEmpty());
        // The installation loads the whole language source: the stock windows find the texts of
        // other folders' messages too.
        test::LoadLanguageRows(DataModule().SystemConnection(),
                               test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR)}));
    }
    // fx.reset() destroys the fixture through its smart pointer, unlike fx->reset() in
    // initTestCase, which calls the fixture's own method. The language is put back first, while
    // the fixture still lives.
    void cleanupTestCase() {
        test::UseLanguage(QStringLiteral("LAN1"));
        fx.reset();
    }

    void everyTextOfEveryWindowHasItsRows() {
        test::ScriptedDialogs dialogs;
        // The question is answered with mrYes if it comes up, so that it cannot hold up the run.
        // The script is declared before the windows are built and outlives them, as they are
        // temporaries of the next statement.
        dialogs.allow(QStringLiteral("MSG_KESZLETKONYVELES_ABLAK_BEZARAS"), mrYes);
        const QStringList missing = test::MissingRowsOfShownWindows(windows(), m_rows, kCaptionedByCode);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    // The message rows name constants of the catalogue, which take their texts once loaded.
    void messageRowsTranslateTheirConstants() {
        // The helper writes the number of message rows it looked at here. The check below wants
        // more than 100 of them, since an empty list of wrong rows would also come from finding no
        // message rows at all.
        int rows = 0;
        const QStringList wrong = test::UntranslatedMessageRows(m_rows, &rows);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        QVERIFY(rows > 100);
    }

    // The texts the windows set from code come from their rows too.
    void windowTextsHaveTheirRows() {
        // QVERIFY2 and QCOMPARE return from the slot when they fail, even from within the loop, so
        // the language is put back by a scope guard and not by a last line.
        const test::Finally hungarian([] { SetCurrentLanguage(QStringLiteral("LAN1")); });
        for (const LanguageRow& r : m_rows) {
            if (r.type != QLatin1String("D"))
                continue;
            // All three languages must be filled in, but only the English text is read back below.
            // For German this slot checks no more than that it is there.
            QVERIFY2(!r.hu.isEmpty() && !r.en.isEmpty() && !r.de.isEmpty(), qPrintable(r.form + "/" + r.key));
            SetCurrentLanguage(QStringLiteral("LAN2"));
            QCOMPARE(GetFormTextInColumn(r.form, r.key, QStringLiteral("LAN2")), r.en);
        }
    }

    // Qt Test finds this slot by its name, the test's name with _data added, and runs the test
    // once for each language row it adds.
    void windowsShowTheirTextsInEachLanguage_data() { test::AddLanguageRows(); }
    void windowsShowTheirTextsInEachLanguage() {
        QFETCH(int, language);
        // The language comes before windows() so that the windows are built in it. This call takes
        // the language's number, the one further down its code.
        test::UseLanguage(language);
        test::ScriptedDialogs dialogs;
        dialogs.allow(QStringLiteral("MSG_KESZLETKONYVELES_ABLAK_BEZARAS"), mrYes);
        const QStringList wrong =
            test::UntranslatedComponentsOfShownWindows(windows(), m_rows, language, kCaptionedByCode);
        // The result is already held as plain strings, so the language can go back before the
        // check, which leaves the slot when it fails.
        test::UseLanguage(QStringLiteral("LAN1"));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // The count sheet's columns each show their whole title in each language, however long
    // ("Felleltározott menny.", "Counted quantity", "Gezählte Menge").
    void theCountSheetShowsItsColumnTitlesWhole_data() { test::AddLanguageRows(); }
    // Only the count sheet is looked at. Cut texts elsewhere in the window do not fail this test,
    // since the loop keeps just the entries that speak of a column title.
    void theCountSheetShowsItsColumnTitlesWhole() {
        QFETCH(int, language);
        test::UseLanguage(language);
        TLeltarmodul_LeltarivForm sheet;
        sheet.NewSheet({m_product}, true);
        sheet.show();
        // Showing a window leaves layout and resize events waiting. They are handled here so that
        // the columns have their real widths when the texts are measured.
        QCoreApplication::processEvents();
        QStringList cut;
        for (const QString& text : test::CutTexts(&sheet))
            if (text.contains(QLatin1String("column title")))
                cut << text;
        // Put back ahead of the check for the same reason as above; the sheet is still open, but
        // the cut titles have been collected.
        test::UseLanguage(QStringLiteral("LAN1"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }
};

// The moc file has to be included after this, because the class with Q_OBJECT is defined in a
// source file and not in a header.
CV_TEST_MAIN(TestStockTexts)
#include "test_stocktexts.moc"
