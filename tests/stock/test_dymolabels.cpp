// SPDX-License-Identifier: LicenseRef-Corvantis
// The label-printer windows on a real company and a queue of the run's print server: the settings
// file read and written, customer address labels and the labels of a stock document's items, each run
// one job with a page per label, read back with pdftotext; a product code that is no EAN-13 code is
// named and nothing prints.
#include "PdfTools.h"
#include "StockFixture.h"

#include "printing/labels/TDymoAruEtikettForm.h"
#include "printing/labels/TDymoEtikettForm.h"

#include "common/DataModule.h"
#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/SessionState.h"
#include "support/CupsTestQueue.h"
#include "support/LanguageSource.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/WindowTextChecks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::StockFixture;

class TestDymoLabels : public QObject {
    Q_OBJECT
    std::unique_ptr<StockFixture> fx;
    std::unique_ptr<test::CupsTestQueue> queue;
    QTemporaryDir dir;
    int job = 0;
    int queues = 0;

    DbConnection& db() { return fx->db(); }
    // A settings file of the test's with the printer, the copies and the fields switched off.
    QString iniFile(int copies, const QStringList& off = {}) {
        const QString file = dir.filePath(QStringLiteral("dymo%1.ini").arg(++job));
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        QString text =
            QStringLiteral("[Alap]\r\nPrinterName=%1\r\nCopies=%2\r\nMarginTop=1\r\nMarginBottom=1\r\n"
                           "MarginLeft=2\r\nMarginRight=2\r\n")
                .arg(queue->PrinterName())
                .arg(copies);
        for (const QString& key : off)
            text += key + QStringLiteral("=0\r\n");
        f.write(text.toUtf8());
        return file;
    }
    // The pages of the one job the queue took.
    QStringList printedPages() {
        const QList<QByteArray> jobs = queue->CompletedJobs();
        if (jobs.size() != 1)
            return {QStringLiteral("jobs: %1").arg(jobs.size())};
        const QString file = dir.filePath(QStringLiteral("job%1.pdf").arg(job));
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(jobs.first());
        f.close();
        QStringList pages;
        for (const QString& page : test::PdfPageTexts(file))
            if (!page.trimmed().isEmpty())
                pages << test::Folded(page).trimmed();
        return pages;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<StockFixture>();
        Session().HasRight = [](const QString&) { return true; };
        Session().BaseCurrencyName = "Ft";
        Session().UnitPriceDecimals = 2;
    }
    void cleanupTestCase() {
        queue.reset();
        fx.reset();
    }
    void init() {
        fx->reset();
        queue = std::make_unique<test::CupsTestQueue>(
            QStringLiteral("cv_dymo_%1_%2").arg(QCoreApplication::applicationPid()).arg(++queues),
            test::CupsTestQueue::Kind::Pdf);
        queue->MakeDefault();
    }

    // A missing file gives the defaults; "Alapértelmezettnek beállít" writes what the window shows.
    void settingsAreReadAndWritten() {
        TDymoAruEtikettForm form;
        form.IniFile = dir.filePath(QStringLiteral("uj.ini"));
        form.IniBeolvas();
        QCOMPARE(form.seSzelesseg->value(), 89);
        QCOMPARE(form.seMagassag->value(), 27);
        QCOMPARE(form.seFelso->value(), 10);
        QCOMPARE(form.seBetumeret->value(), 10);
        QVERIFY(form.rbAllo->isChecked());
        QCOMPARE(form.cbNyomtato->currentText(), QStringLiteral("Alapértelmezett"));
        QStringList fields;
        for (int i = 0; i < form.lbMezok->count(); ++i)
            fields << form.lbMezok->item(i)->text() +
                          (form.lbMezok->item(i)->checkState() == Qt::Checked ? "+" : "-");
        QCOMPARE(fields, (QStringList{"Név+", "Vonalkód+", "Nettó egységár+", "Bruttó egységár+"}));
        form.seSzelesseg->setValue(54);
        form.rbFekvo->setChecked(true);
        form.seBetumeret->setValue(8);
        form.lbMezok->item(2)->setCheckState(Qt::Unchecked);
        form.IniKiir();
        TDymoAruEtikettForm again;
        again.IniFile = form.IniFile;
        again.IniBeolvas();
        QCOMPARE(again.seSzelesseg->value(), 54);
        QVERIFY(again.rbFekvo->isChecked());
        QCOMPARE(again.seBetumeret->value(), 8);
        QCOMPARE(again.lbMezok->item(2)->checkState(), Qt::Unchecked);
        QCOMPARE(again.lbMezok->item(3)->checkState(), Qt::Checked);
    }

    // Two copies each: one job of four pages, a customer's further address before its main one, the
    // phone left off when unticked.
    void customerLabelsPrintAsOneJob() {
        const int kovacs =
            fx->shop().customer("Kovács Kft.", {{"ugyintezo", "Kiss Anna"}, {"telefon", "06-1-111"}});
        db().exec("UPDATE ugyfel1 SET irszam = '1111', varos = 'Budapest', utca = 'Fő utca 1.' WHERE kod = ?",
                  {kovacs});
        const int szabo =
            fx->shop().customer("Szabó Bt.", {{"ugyintezo", "Nagy Péter"}, {"telefon", "06-2-222"}});
        db().exec("INSERT INTO ugyfel3 (kod, cimkod, nev1, nev2, irszam, varos, utca, ugyintezo) VALUES "
                  "(?, 3, 'Szabó', 'Raktár', '9021', 'Győr', 'Ipar út 5.', 'Tóth Éva')",
                  {szabo});
        TDymoEtikettForm form;
        form.IniFile = iniFile(2, {"Telefonszam"});
        form.Customers = {kovacs, szabo};
        form.IniBeolvas();
        ScriptedDialogs dialogs;
        form.RendbenBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form.result(), int(mrOk));
        const QString kovacsLabel = "Kovács Kft. Kiss Anna 1111 Budapest Fő utca 1.";
        const QString szaboLabel = "Szabó Raktár Tóth Éva 9021 Győr Ipar út 5.";
        QCOMPARE(printedPages(), (QStringList{kovacsLabel, kovacsLabel, szaboLabel, szaboLabel}));
    }

    // An item of 3.6 units with two copies gives six labels of the name, the barcode's digits and the
    // prices; with only the name ticked the name prints alone.
    void stockDocumentItemsPrintByQuantity() {
        const int alma = fx->product("5901234123457", "Alma", {{"netto1", 100.0}, {"brutto1", 127.0}});
        const int number = fx->post(StockKind::Receipt, 0, 1, {StockFixture::line(alma, 3.6, 10)});
        db().exec(
            "UPDATE konyv2 SET arumegnevezes = 'Alma' WHERE sorszam IN (SELECT sorszam FROM konyv WHERE "
            "bizonylatszam = CAST(? AS varchar))",
            {number});
        TDymoAruEtikettForm form;
        form.IniFile = iniFile(2);
        form.DocumentNumber = QString::number(number);
        form.IniBeolvas();
        ScriptedDialogs dialogs;
        form.RendbenBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QStringList pages = printedPages();
        QCOMPARE(pages.size(), 6);
        QVERIFY2(pages.first().contains("Alma"), qPrintable(pages.first()));
        QVERIFY2(pages.first().contains("5901234123457"), qPrintable(pages.first()));
        QVERIFY2(pages.first().contains("Nettó: 100,00 Ft Bruttó: 127,00 Ft"), qPrintable(pages.first()));

        queue = std::make_unique<test::CupsTestQueue>(
            QStringLiteral("cv_dymo_nev_%1").arg(QCoreApplication::applicationPid()),
            test::CupsTestQueue::Kind::Pdf);
        queue->MakeDefault();
        TDymoAruEtikettForm nameOnly;
        nameOnly.IniFile = iniFile(1, {"Vonalkod", "NettoEgysegar", "BruttoEgysegar"});
        nameOnly.ProductKey = alma;
        nameOnly.IniBeolvas();
        nameOnly.RendbenBtnClick();
        QCOMPARE(printedPages(), QStringList{"Alma"});
    }

    // A product code that is no EAN-13 code is named and nothing prints.
    void codeThatIsNoBarcodeIsRefused() {
        const int korte = fx->product("KORTE", "Körte", {{"netto1", 50.0}});
        TDymoAruEtikettForm form;
        form.IniFile = iniFile(1);
        form.ProductKey = korte;
        form.IniBeolvas();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QString()).containing("KORTE");
        form.RendbenBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(form.result() != int(mrOk));
        QVERIFY(queue->CompletedJobs().isEmpty());
    }

    void windowsShowTheirTextsInEachLanguage_data() { test::AddLanguageRows(); }
    // Both windows have a row for every text in the three languages and show it. With
    // CV_SCREENSHOT_DIR set, they are also saved as pictures per language.
    void windowsShowTheirTextsInEachLanguage() {
        QFETCH(int, language);
        const QList<test::LanguageRow> rows =
            test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR "/printing")});
        test::LoadLanguageRows(DataModule().SystemConnection(),
                               test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR)}));
        test::UseLanguage(language);
        TDymoEtikettForm customers;
        customers.IniFile = dir.filePath(QStringLiteral("nyelv.ini"));
        TDymoAruEtikettForm products;
        products.IniFile = customers.IniFile;
        QStringList wrong;
        for (QDialog* w : {static_cast<QDialog*>(&customers), static_cast<QDialog*>(&products)}) {
            w->show();
            QCoreApplication::processEvents();
            wrong << test::MissingLanguageRows(w, rows) << test::UntranslatedComponents(w, rows, language);
            test::SavePictures(w, CurrentLanguage());
            w->close();
        }
        test::UseLanguage(QStringLiteral("LAN1"));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }
};

CV_TEST_MAIN(TestDymoLabels)
#include "test_dymolabels.moc"
