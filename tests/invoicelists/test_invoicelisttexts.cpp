// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice list, its filter and the invoice view show their texts in Hungarian, English and German
// from the language source: every component that carries a text has its row in lang/invoicelists, the
// windows take them in each language, and the list's caption and filter lines read in each language.
// With CV_SCREENSHOT_DIR set, the windows are also saved as pictures per language.
#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/ShopFixture.h"
#include "common/Translation.h"
#include "invoicelists/filter/Tszamlaszuresform.h"
#include "invoicelists/list/InvoiceListQuery.h"
#include "invoicelists/list/TKotegeltNyomtatasForm.h"
#include "invoicelists/list/TSzamlalekerdform.h"
#include "invoicelists/receivables/TfrmKesedelmes.h"
#include "invoicelists/settlement/InvoicePayments.h"
#include "invoicelists/settlement/TKiegyenlitesForm.h"
#include "invoicelists/settlement/TReszKiegyenlitesForm.h"
#include "invoicelists/storno/TSzamlaStornozas.h"
#include "invoicelists/vat/TKbontform.h"
#include "invoicelists/view/TSzamlakivetitForm.h"
#include "printing/report/ReportEngine.h"
#include "support/LanguageSource.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/WindowTextChecks.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>

using namespace cv;
using cv::test::LanguageRow;

namespace {

// The components whose text the windows set from code: the list's caption with its row count, the
// filter's caption, partner box, settlement captions and group boxes by mode and settings.
const QStringList kCaptionedByCode = {QStringLiteral("Kbontform"),
                                      QStringLiteral("SzamlaStornozas"),
                                      QStringLiteral("SzamlakivetitForm"),
                                      QStringLiteral("KiegyenlitesForm"),
                                      QStringLiteral("BejovoKiegyenlitesForm"),
                                      QStringLiteral("Szamlalekerdform"),
                                      QStringLiteral("szamlaszuresform"),
                                      QStringLiteral("VevoBox"),
                                      QStringLiteral("Kiegy3"),
                                      QStringLiteral("Kiegy5"),
                                      QStringLiteral("SzamlaCsoportBox"),
                                      QStringLiteral("UgyfelCsoport1Box"),
                                      QStringLiteral("UgyfelCsoport2Box"),
                                      QStringLiteral("UgyfelCsoport3Box"),
                                      QStringLiteral("RendezettsegNevre"),
                                      QStringLiteral("RendezettsegCsoport1"),
                                      QStringLiteral("RendezettsegCsoport2"),
                                      QStringLiteral("RendezettsegCsoport3"),
                                      QStringLiteral("AruCsoport1Box"),
                                      QStringLiteral("AruCsoport2Box"),
                                      QStringLiteral("AruCsoport3Box"),
                                      QStringLiteral("Label17"),
                                      QStringLiteral("Label20"),
                                      QStringLiteral("shtKTInfo")};

} // namespace

// The tests share one fixture that initTestCase fills, and no init() resets it, so a test must
// leave the rows as it found them. Texts are checked from two sides: the window's components must
// have rows in m_rows, and a window opened after UseLanguage must show the text of its language's
// column. The language is state of the whole process, so a test that changes it goes back to LAN1
// at its end.
class TestInvoiceListTexts : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // The rows of lang/invoicelists alone, read once in initTestCase and then only compared with.
    // The windows do not read this list: they are served by the rows loaded into the database.
    QList<LanguageRow> m_rows;

private slots:
    // Sets up the state the expected texts are written for: one base currency, one payment mode,
    // one customer and exactly one invoice. Everything here stays until cleanupTestCase.
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        fx->currency(1, "Ft", 0, 0, 0, 0, 0);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}});
        Session().BaseCurrencyCode = 1;
        Session().BaseCurrencyName = QStringLiteral("Ft");
        Session().HasRight = [](const QString&) { return true; };
        const int customer = fx->customer("Alma Kft.");
        // The "1" in the expected list captions counts this row, and the window captions name its
        // number, so a second invoice in the fixture would break both. The dates follow the day of
        // the run, so no expected text may contain them.
        fx->insert("kimeno", {{"szamlaszam", "1/2026"},
                              {"szamlaev", 2026},
                              {"szamlasorszam", 1},
                              {"kelt", QDate::currentDate()},
                              {"esedekesseg", QDate::currentDate()},
                              {"fizetesimod", 1},
                              {"ugyfelkod", customer},
                              {"valutanem", "Ft"},
                              {"netto", 1000.0},
                              {"brutto", 1270.0},
                              {"tipus", "1"},
                              {"egyedicim", "Alma Kft.\r\nBudapest"}});
        // The view shows its Intrastat box.
        fx->setting(QStringLiteral("Intrastat megadasa"), QStringLiteral("1"));
        // The path ends in invoicelists, so a text whose row stands in another folder of the
        // language source is not found in m_rows.
        m_rows = test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR "/invoicelists")});
        // With no rows, messageRowsTranslateTheirConstants would have nothing to go through. A
        // failure in initTestCase keeps the tests from running, so the cause is reported once,
        // here.
        QVERIFY(!m_rows.isEmpty());
        // The database takes the rows of the whole language source, a wider set than m_rows.
        test::LoadLanguageRows(fx->dm().RendszerConnection,
                               test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR)}));
    }
    // Undoes what outlives the fixture: the language and the session's HasRight hook belong to the
    // process, not to fx.
    void cleanupTestCase() {
        // Needed although the tests do this themselves: a failed QCOMPARE or QVERIFY returns from
        // its test before the closing UseLanguage is reached.
        test::UseLanguage(QStringLiteral("LAN1"));
        Session().HasRight = nullptr;
        fx.reset();
    }

    // Needs no language and shows no window: it constructs each one and looks its components up in
    // m_rows. Windows held by another window (the filters, the view, the part dialog) are passed
    // on their own. The gaps are gathered and judged once at the end, so one run names the gaps of
    // all the windows here.
    void everyTextOfEveryWindowHasItsRows() {
        TSzamlalekerdform list(fx->dm());
        QStringList missing = test::MissingLanguageRows(&list, m_rows);
        missing << test::MissingLanguageRows(list.Szures, m_rows);
        missing << test::MissingLanguageRows(list.Kivetit, m_rows);
        // The batch window is built on the list window, so the list has to outlive it. Being
        // declared later, it is destroyed first.
        TKotegeltNyomtatasForm batch(list);
        missing << test::MissingLanguageRows(&batch, m_rows);
        TKbontform breakdown;
        missing << test::MissingLanguageRows(&breakdown, m_rows);
        missing << test::MissingLanguageRows(breakdown.Szures, m_rows);
        TSzamlaStornozas storno;
        missing << test::MissingLanguageRows(&storno, m_rows);
        TKiegyenlitesForm settlement(fx->db());
        missing << test::MissingLanguageRows(&settlement, m_rows);
        missing << test::MissingLanguageRows(settlement.Reszlet, m_rows);
        TBejovoKiegyenlitesForm incomingSettlement(fx->db());
        missing << test::MissingLanguageRows(&incomingSettlement, m_rows);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    // Works on the rows alone, with no window and no database, and reports the wrong rows
    // together, one to a line.
    void messageRowsTranslateTheirConstants() {
        const QStringList wrong = test::UntranslatedMessageRows(m_rows);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // LAN1, LAN2 and LAN3 are Hungarian, English and German, and the row's tag only names the case
    // in the test output. The caption counts the fixture's single invoice; kinds is the first line
    // of the filter's description, its closing comma included.
    void listCaptionAndFilterLinesReadInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("kinds");
        QTest::newRow("magyar") << "LAN1"
                                << "Számlák lekérdezése - 1 tétel listázva"
                                << "összes számlafaj,";
        QTest::newRow("English") << "LAN2"
                                 << "Invoices - 1 item(s) listed"
                                 << "All invoice kinds,";
        QTest::newRow("Deutsch") << "LAN3"
                                 << "Rechnungen - 1 Posten aufgelistet"
                                 << "Alle Rechnungsarten,";
    }
    // The language is switched before the list is constructed and filled, so the caption and the
    // filter lines read here were made in that language.
    void listCaptionAndFilterLinesReadInEachLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, caption);
        QFETCH(QString, kinds);
        test::UseLanguage(language);
        test::ScriptedDialogs dialogs;
        TSzamlalekerdform list(fx->dm());
        list.InitList();
        list.show();
        QCOMPARE(list.windowTitle(), caption);
        // value(0) gives an empty string when there is no filter line, so a missing description
        // fails as a comparison and does not read past the end of the list.
        QCOMPARE(list.SzuresLeiras.value(0), kinds);
        list.close();
        // Not reached when a comparison above fails. The later tests that read texts call
        // UseLanguage first, so they do not inherit the language left behind.
        test::UseLanguage(QStringLiteral("LAN1"));
    }

    // The remaining column is the text expected on Label2 of the settlement window. The caption
    // names invoice 1/2026, the only row the list can stand on.
    void settlementWindowCaptionReadsInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("remaining");
        QTest::newRow("magyar") << "LAN1"
                                << "Kiegyenlítések  -  1/2026 számú számla"
                                << "Fennmaradó összeg:";
        QTest::newRow("English") << "LAN2"
                                 << "Settlements  -  invoice 1/2026"
                                 << "Remaining amount:";
        QTest::newRow("Deutsch") << "LAN3"
                                 << "Begleichungen  -  Rechnung 1/2026"
                                 << "Restbetrag:";
    }
    // Opens the settlement window the way a user does, through the list's action, and takes its
    // texts while it is open. They are compared after the window is gone.
    void settlementWindowCaptionReadsInEachLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, caption);
        QFETCH(QString, remaining);
        test::UseLanguage(language);
        test::ScriptedDialogs dialogs;
        TSzamlalekerdform list(fx->dm());
        list.InitList();
        list.show();
        // Both stay empty if the window never opens, and the comparisons at the end then fail.
        QString shownCaption, shownLabel;
        // The handler has to be registered before the action is triggered, because the texts are
        // taken while the window is open. reject() closes it as soon as both are copied.
        dialogs.whenShown("KiegyenlitesForm", [&](QDialog& d) {
            shownCaption = d.windowTitle();
            // The cast is unchecked: it rests on the name given to whenShown belonging to a
            // TKiegyenlitesForm.
            shownLabel = static_cast<TKiegyenlitesForm&>(d).Label2->text();
            d.reject();
        });
        list.Kiegyenlitesek->trigger();
        list.close();
        test::UseLanguage(QStringLiteral("LAN1"));
        // Compared only after the list is closed and the language is back, so a mismatch leaves
        // neither behind for the next test.
        QCOMPARE(shownCaption, caption);
        QCOMPARE(shownLabel, remaining);
    }

    // A selection of the report's texts, not the whole page: title, date label, a column heading,
    // the summary's heading and one of its bands. The band of 31-60 days is the one the test's
    // row, 40 days late, falls in.
    void receivablesReportReadsInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("magyar") << "LAN1"
                                << QStringList{"Kintlévőség kimutatás", "Mai dátum:", "Késedelem",
                                               "Összesítés:", "Késedelmes fizetés 31-60 napig"};
        QTest::newRow("English") << "LAN2"
                                 << QStringList{"Receivables report", "Today:", "Delay",
                                                "Summary:", "Late payment 31-60 days"};
        QTest::newRow("Deutsch") << "LAN3"
                                 << QStringList{"Forderungsaufstellung", "Heutiges Datum:", "Verzug",
                                                "Zusammenfassung:", "Zahlungsverzug 31-60 Tage"};
    }
    // The report is built from a Receivables value filled here, so the fixture's invoice plays no
    // part and the day it is drawn up for is fixed. The language must be set before Build and
    // GenerateReport, since the page's texts are read from the finished document.
    void receivablesReportReadsInEachLanguage() {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        test::UseLanguage(language);
        Receivables data;
        ReceivableRow row;
        row.partner = QStringLiteral("Alma Kft.");
        row.number = QStringLiteral("1/2026");
        row.delay = 40;
        data.rows << row;
        TfrmKesedelmes report;
        const ReportDocument doc = GenerateReport(report.Build(data, QDate(2026, 3, 10)));
        const QStringList page = doc.pageText(0);
        if (const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR"); !shots.isEmpty()) {
            // 1123 by 794 pixels is a landscape A4 sheet at 96 dots per inch: 297 / 25.4 * 96 =
            // 1122.5 and 210 / 25.4 * 96 = 793.7.
            QImage image(1123, 794, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            doc.drawPage(painter, 0, 96);
            // The painter is closed before the image is saved, so the picture is complete when it
            // is written.
            painter.end();
            image.save(QDir(shots).filePath(QStringLiteral("frmKesedelmes_%1.png").arg(language)));
        }
        // contains() on a string list compares whole entries, so "Today:" must stand on the page
        // as a text of its own and not inside a longer one. On a failure the page's texts are
        // printed, separated by bars.
        for (const QString& text : texts)
            QVERIFY2(page.contains(text),
                     qPrintable(text + QStringLiteral(" in ") + page.join(QLatin1Char('|'))));
        test::UseLanguage(QStringLiteral("LAN1"));
    }

    // column is the place of the language among a row's texts: 0 Hungarian, 1 English, 2 German.
    // The test also uses it to pick the expected window captions.
    void windowsShowTheirTextsInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("column");
        QTest::newRow("magyar") << "LAN1" << 0;
        QTest::newRow("English") << "LAN2" << 1;
        QTest::newRow("Deutsch") << "LAN3" << 2;
    }
    // Takes the windows one after the other through the same steps: prepare, show, let the events
    // run, compare with m_rows, save a picture, hide. Wrong texts are collected in one list and
    // reported at the end, while a wrong window caption stops the test at once.
    void windowsShowTheirTextsInEachLanguage() {
        QFETCH(QString, language);
        QFETCH(int, column);
        test::UseLanguage(language);
        test::ScriptedDialogs dialogs;
        TSzamlalekerdform list(fx->dm());
        list.InitList();
        list.resize(1100, 600);
        list.show();
        // show() only posts part of its work. Running the waiting events lets layout and painting
        // happen before the texts are read and the picture is taken; the same holds after each
        // show() below.
        QCoreApplication::processEvents();
        // kCaptionedByCode goes along because the texts of those components are put together in
        // code and need not equal their rows.
        QStringList wrong = test::UntranslatedComponents(&list, m_rows, column, kCaptionedByCode);
        test::SavePictures(&list, language);
        // The filter gets its controls written before it appears. It is opened with show(), which
        // returns at once, so the test can go on reading while the window is up.
        list.Szures->WriteControls();
        list.Szures->show();
        QCoreApplication::processEvents();
        wrong << test::UntranslatedComponents(list.Szures, m_rows, column, kCaptionedByCode);
        test::SavePictures(list.Szures, language);
        list.Szures->hide();
        // The test opens the view itself, so it also translates it. This comes before LoadInvoice
        // because the caption compared below names the invoice, and a later translation could
        // write over it.
        TranslateComponent(list.Kivetit);
        list.Kivetit->LoadInvoice();
        list.Kivetit->show();
        QCoreApplication::processEvents();
        wrong << test::UntranslatedComponents(list.Kivetit, m_rows, column, kCaptionedByCode);
        // The view's caption names the invoice.
        QCOMPARE(
            list.Kivetit->windowTitle(),
            (QStringList{"Számla megtekintése - 1/2026", "Invoice view - 1/2026", "Rechnungsansicht - 1/2026"}
                 .value(column)));
        test::SavePictures(list.Kivetit, language);
        list.Kivetit->hide();
        list.close();
        TKbontform breakdown;
        breakdown.InitShow();
        breakdown.resize(1000, 400);
        breakdown.show();
        QCoreApplication::processEvents();
        wrong << test::UntranslatedComponents(&breakdown, m_rows, column, kCaptionedByCode);
        test::SavePictures(&breakdown, language);
        // The breakdown's filter is opened directly too, and so is translated here before its
        // controls are written.
        TranslateComponent(breakdown.Szures);
        breakdown.Szures->WriteControls();
        breakdown.Szures->show();
        QCoreApplication::processEvents();
        wrong << test::UntranslatedComponents(breakdown.Szures, m_rows, column, kCaptionedByCode);
        test::SavePictures(breakdown.Szures, language);
        breakdown.Szures->hide();
        breakdown.close();
        TSzamlaStornozas storno;
        // The number handed over here is the one the caption below has to name.
        storno.Prepare(QStringLiteral("1/2026"), QDate::currentDate());
        storno.show();
        QCoreApplication::processEvents();
        wrong << test::UntranslatedComponents(&storno, m_rows, column, kCaptionedByCode);
        QCOMPARE(storno.windowTitle(),
                 (QStringList{"Stornírozás  -  1/2026 számú számla", "Cancellation  -  invoice 1/2026",
                              "Stornierung  -  Rechnung 1/2026"}
                      .value(column)));
        test::SavePictures(&storno, language);
        storno.hide();
        // The settlement window in its part-payment layout, with the part dialog.
        TKiegyenlitesForm settlement(fx->db());
        // Invoice and PartialMode are set before show(), so the window already opens for this
        // invoice and in that layout.
        settlement.Invoice = InvoicePayments::Load(fx->db(), false, QStringLiteral("1/2026"), 1);
        settlement.PartialMode = true;
        settlement.show();
        QCoreApplication::processEvents();
        wrong << test::UntranslatedComponents(&settlement, m_rows, column, kCaptionedByCode);
        test::SavePictures(&settlement, language);
        settlement.Reszlet->show();
        QCoreApplication::processEvents();
        wrong << test::UntranslatedComponents(settlement.Reszlet, m_rows, column, kCaptionedByCode);
        test::SavePictures(settlement.Reszlet, language);
        settlement.Reszlet->hide();
        settlement.hide();
        // Last check of the test: the texts that differed in any of the windows above, one to a
        // line.
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        test::UseLanguage(QStringLiteral("LAN1"));
    }
};

CV_TEST_MAIN(TestInvoiceListTexts)
#include "test_invoicelisttexts.moc"
