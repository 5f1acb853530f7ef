// SPDX-License-Identifier: LicenseRef-Corvantis
// A stored count sheet written into a workbook from the editor and read back with liborcus: the title
// row, the items in the grid's order, codes kept as text, the unit price under the price kind's name;
// a folder that cannot be written leaves no file and says so.
#include "StockFixture.h"

#include "stock/inventory/CountSheet.h"
#include "stock/inventory/CountSheetSpreadsheet.h"
#include "stock/inventory/TLeltarmodul_LeltarivForm.h"

#include "common/SessionState.h"
#include "common/TProgressBarForm.h"
#include "platform/XlsxWorkbook.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>
#include <orcus/spreadsheet/sheet.hpp>

#include <sstream>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::StockFixture;

class TestCountSheetXlsx : public QObject {
    Q_OBJECT
    std::unique_ptr<StockFixture> fx;
    QTemporaryDir dir;
    int alma = 0, korte = 0;

    DbConnection& db() { return fx->db(); }

private slots:
    void initTestCase() {
        fx = std::make_unique<StockFixture>();
        Session().HasRight = [](const QString&) { return true; };
        fx->reset();
        db().exec("DELETE FROM leltariv_tetel");
        db().exec("DELETE FROM leltariv_fejlec");
        alma = fx->product("007", "Alma", {{"netto1", 100.0}});
        korte = fx->product("KORTE", "Körte", {{"netto1", 50.0}});
        fx->post(StockKind::Receipt, 0, 1,
                 {StockFixture::line(alma, 3, 10), StockFixture::line(korte, 4, 10)});
    }
    void cleanupTestCase() { fx.reset(); }

    void storedSheetGoesIntoTheWorkbook() {
        CountSheetHeader h;
        h.fordulonap = QDate(2026, 3, 31);
        h.raktarkod = 1;
        h.raktarnev = "R1";
        QList<CountSheetItem> items = CountSheet::BookItems(db(), 1, {alma, korte}, 0);
        items[0].mennyisegTalalt = 2;
        const CountSheetHeader saved = CountSheet::Save(db(), h, items, 2, 2);
        TLeltarmodul_LeltarivForm f;
        f.LoadSheet(saved.sorszam, saved.evszam, false);
        QVERIFY(f.actExport->isEnabled());
        const QString file =
            dir.filePath(CountSheetSpreadsheet::ProposedFileName(f.windowTitle(), saved.key()) + ".xlsx");
        QVERIFY(file.endsWith("Leltári kitöltő ív 1_2026.xlsx"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("msgExcelMegjelenites"))
            .saying("Kívánja, hogy megjelenjen az Excel fájl?")
            .answer(mrNo);
        QVERIFY(f.ExportToExcel(file));
        CV_VERIFY_DIALOGS_DONE(dialogs);

        orcus::spreadsheet::document doc{orcus::spreadsheet::range_size_t{1048576, 16384}};
        orcus::spreadsheet::import_factory factory{doc};
        orcus::orcus_xlsx reader(&factory);
        reader.read_file(QFile::encodeName(file).toStdString());
        std::ostringstream dump;
        doc.get_sheet(0)->dump_check(dump, "S");
        const QString cells = QString::fromStdString(dump.str());
        for (const char* expected :
             {"S/0/0:string:\"Kód\"", "S/0/1:string:\"Termékkód\"", "S/0/3:string:\"Megnevezés\"",
              "S/0/8:string:\"Utolsó beszerzési ár\"", "S/1/1:string:\"007\"", "S/1/3:string:\"Alma\"",
              "S/1/4:numeric:3", "S/1/5:numeric:2", "S/1/6:numeric:-1", "S/2/1:string:\"KORTE\""})
            QVERIFY2(cells.contains(QString::fromUtf8(expected)),
                     qPrintable(expected + QStringLiteral("\n") + cells));
    }

    // The counted quantity and the price come back by product code; a row of no item and rows with a
    // negative or no finite quantity are logged and change nothing.
    void workbookIsReadBack() {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(CountSheetSpreadsheet::LogFileName());
        TLeltarmodul_LeltarivForm f;
        f.NewSheet({alma, korte}, false);
        const QString file = dir.filePath("visszaolvas.xlsx");
        {
            XlsxWorkbook book(file);
            const QList<QList<QVariant>> rows{{alma, "007", "", "Alma", 3, 7, 4, "", 55},
                                              {999, "X", "", "Nincs", 1, 1, 0, "", 1},
                                              {korte, "KORTE", "", "Körte", 4, -2, -6, "", 10},
                                              {alma, "007", "", "Alma", 3, "NaN", 4, "", 55}};
            book.writeText(0, 0, "Kód");
            for (int r = 0; r < rows.size(); ++r)
                for (int c = 0; c < rows[r].size(); ++c)
                    rows[r][c].typeId() == QMetaType::QString
                        ? book.writeText(r + 1, c, rows[r][c].toString())
                        : book.writeNumber(r + 1, c, rows[r][c].toDouble());
            book.close();
        }
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QString())
            .answer(mrNo)
            .saying(
                "Hiba történt az Excel adatok betöltése közben. Szeretné megjeleníteni a napló állományt?");
        QVERIFY(!f.ImportFromExcel(file));
        QCOMPARE(f.Work.items[0].mennyisegTalalt, 7.0);
        QCOMPARE(f.Work.items[0].egysegar, 55.0);
        QCOMPARE(f.Work.items[1].mennyisegTalalt, 0.0);
        QFile log(CountSheetSpreadsheet::LogFileName());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        for (const QString& line :
             {QStringLiteral("Importálás indítása"),
              QStringLiteral("A 3 sor adatai nem találhatóak az aktuális leltárív tételei között."),
              QStringLiteral(
                  "Hiba történt a 4 sor importálása közben. Eredeti hibaüzenet:\r\nA mennyiségek és az "
                  "egységárak 0 és 99 999 999 között lehetnek."),
              QStringLiteral(
                  "Hiba történt a 5 sor importálása közben. Eredeti hibaüzenet:\r\nA mennyiségek és az "
                  "egységárak 0 és 99 999 999 között lehetnek."),
              QStringLiteral("Sikeres betöltések: 1"), QStringLiteral("Sikertelen betöltések: 3")})
            QVERIFY2(text.contains(line), qPrintable(line + "\n" + text));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // An import that cannot be logged reads nothing and says why.
    void anImportThatCannotBeLoggedReadsNothing() {
        QStandardPaths::setTestModeEnabled(true);
        const QString log = CountSheetSpreadsheet::LogFileName();
        QFile::remove(log);
        QVERIFY(QDir().mkpath(log)); // a folder where the log should be
        auto cleanup = qScopeGuard([&] { QDir().rmdir(log); });
        TLeltarmodul_LeltarivForm f;
        f.NewSheet({alma}, false);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("msgHibaLogMegnyitaskor"))
            .containing("Hiba történt a napló állomány megnyitása közben. Eredeti hibaüzenet:\n");
        QVERIFY(!f.ImportFromExcel(dir.filePath("visszaolvas.xlsx")));
        QVERIFY(!dialogs.last().text.endsWith('\n')); // the reason follows
        QCOMPARE(f.Work.items[0].mennyisegTalalt, 0.0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // An existing workbook is overwritten only after the question.
    void anExistingFileIsKeptUnlessTheUserOverwritesIt() {
        TLeltarmodul_LeltarivForm f;
        f.NewSheet({alma}, false);
        const QString file = dir.filePath("meglevo.xlsx");
        {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("régi");
        }
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("msgFajlLetezik"))
            .saying("A fájl már létezik! Biztos benne, hogy felülírja a kiválasztott fájlt?")
            .answer(mrNo);
        QVERIFY(!f.ExportToExcel(file));
        QCOMPARE(QFileInfo(file).size(), qint64(QByteArray("régi").size()));
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("msgFajlLetezik")).answer(mrYes);
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("msgExcelMegjelenites")).answer(mrNo);
        QVERIFY(f.ExportToExcel(file));
        QVERIFY(QFileInfo(file).size() > 100);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A workbook that cannot be written says why in the user's words and leaves no file.
    void unwritableFolderLeavesNoFile() {
        TLeltarmodul_LeltarivForm f;
        f.NewSheet({alma}, false);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("msgHibaAzExcelKeszitesekor"));
        const QString file = dir.filePath("nincs/ilyen/ív.xlsx");
        QVERIFY(!f.ExportToExcel(file));
        QVERIFY(!QFile::exists(file));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // "Mégse" in the progress window stops the export: its caption showed the share done, no
    // question follows and no file is left.
    void aCancelledExportLeavesNoFile() {
        TLeltarmodul_LeltarivForm f;
        f.NewSheet({alma, korte}, false);
        const QString file = dir.filePath("megszakitott.xlsx");
        QString caption;
        QTimer::singleShot(0, [&] {
            caption = ProgressBarForm().windowTitle();
            ProgressBarForm().Button1->click();
        });
        ScriptedDialogs dialogs;
        QVERIFY(!f.ExportToExcel(file));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The first title cell of the two items' workbook: 1 of 12 steps.
        QCOMPARE(caption, QStringLiteral("Excel export folyamatban (8,33 %)..."));
        QVERIFY(!QFile::exists(file));
        QVERIFY(f.isEnabled());
        QVERIFY(!ProgressBarForm().isVisible());
    }

    // A cell the workbook cannot hold stops the export with the sentence of the title row or of the
    // data rows, and no file is left.
    void aRefusedCellNamesTheRowItStoppedAt_data() {
        QTest::addColumn<bool>("inTitle");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("title row")
            << true << "Hiba történt az oszlopmegnevezések kiírása közben! Eredeti hibaüzenet:\n";
        QTest::newRow("data rows") << false << "Hiba történt az adatok kiírása közben! Eredeti hibaüzenet\n";
    }
    void aRefusedCellNamesTheRowItStoppedAt() {
        QFETCH(bool, inTitle);
        QFETCH(QString, sentence);
        TLeltarmodul_LeltarivForm f;
        f.NewSheet({alma, korte}, false);
        // A cell holds at most 32,767 characters.
        const QString tooLong(40000, QLatin1Char('x'));
        if (inTitle)
            f.cbHasznalandoAr->setItemText(f.cbHasznalandoAr->currentIndex(), tooLong);
        else
            f.Work.items[1].megnevezes = tooLong;
        const QString file = dir.filePath(inTitle ? "cim.xlsx" : "adat.xlsx");
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QString()).containing(sentence);
        QVERIFY(!f.ExportToExcel(file));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!dialogs.last().text.endsWith('\n')); // the reason follows
        QVERIFY(!QFile::exists(file));
    }

    // "Mégse" during an import: the log says so, the items keep their values and, with no failed
    // row, no question about the log follows.
    void aCancelledImportIsLogged() {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(CountSheetSpreadsheet::LogFileName());
        TLeltarmodul_LeltarivForm f;
        f.NewSheet({alma}, false);
        const QString file = dir.filePath("megszakitott-import.xlsx");
        {
            XlsxWorkbook book(file);
            book.writeText(0, 0, "Kód");
            for (int c = 0; c < 9; ++c)
                c == 1 || c == 3 ? book.writeText(1, c, c == 1 ? "007" : "Alma") : book.writeNumber(1, c, 5);
            book.close();
        }
        QTimer::singleShot(0, [] { ProgressBarForm().Button1->click(); });
        ScriptedDialogs dialogs;
        QVERIFY(f.ImportFromExcel(file));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(f.Work.items[0].mennyisegTalalt, 0.0);
        QFile log(CountSheetSpreadsheet::LogFileName());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        for (const QString& line :
             {QStringLiteral("Felhasználói megszakítás"), QStringLiteral("Sikeres betöltések: 0")})
            QVERIFY2(text.contains(line), qPrintable(line + "\n" + text));
    }
};

CV_TEST_MAIN(TestCountSheetXlsx)
#include "test_countsheetxlsx.moc"
