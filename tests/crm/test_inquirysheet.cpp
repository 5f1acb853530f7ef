// SPDX-License-Identifier: LicenseRef-Corvantis
// The inquiry entry sheet on a real schema: a saved inquiry to PDF read back with pdftotext, an unsaved
// one without its serial, the template's captions, flags and base texts, the customer's further
// address, and a print without an inquiry.
#include "CrmFixture.h"
#include "PdfTools.h"
#include "common/Language.h"
#include "crm/inquiries/InquirySave.h"
#include "crm/inquiries/TfrmCRMMegkeresesNyomt.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportEngine.h"
#include "support/PdfSaveScript.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QScopeGuard>
#include <QTemporaryDir>

using namespace cv;
using cv::test::ScriptedDialogs;

// Drives the inquiry entry sheet through its preview and its PDF output and checks the text that
// comes out. The fixture, the form texts and the save object are built once, while init() refills
// the tables before each test, so customer and contact hold the ids of the current rows. inquiry()
// builds an unsaved inquiry from those rows; a test then changes it, saves it or prints it as it
// is. page() prints through the preview and returns the first page as one string, and the PDF
// tests read the written file back instead. Both ways end in expectParts(), which looks for
// fragments and not for a layout.
class TestInquirySheet : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CrmFixture> fx;
    // texts is built from window and save from texts. Members are destroyed in reverse order of
    // declaration, so keep these three in this order.
    std::unique_ptr<QObject> window;
    std::unique_ptr<CrmFormTexts> texts;
    std::unique_ptr<InquirySave> save;
    QTemporaryDir dir;
    int customer = 0;
    int contact = 0;

    DbConnection& db() { return fx->db(); }
    // Needs the rows made by init() and the save object made by initTestCase(). The result is not
    // saved: a test that wants a serial calls Save() itself.
    InquiryData inquiry() {
        InquiryStart start;
        // The clock is fixed so that the printed start can be compared literally: 10:00 on 2 March
        // 2026 comes out as "2026.03.02. 10:00".
        start.now = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
        InquiryData d = save->NewInquiry(db(), QStringLiteral("teszt"), start);
        d.set(QStringLiteral("ugyfelkod"), customer);
        d.set(QStringLiteral("kapcstarto"), contact);
        d.set(QStringLiteral("zaroidopont"), QDateTime(QDate(2026, 3, 2), QTime(11, 30)));
        // The apostrophe is deliberate: the remark has to pass through the save and the print
        // unchanged, and a quote inside the text would show a broken SQL literal.
        d.set(QStringLiteral("megjegyzes"), QStringLiteral("Visszahívás O'Brien úrnak"));
        d.set(QStringLiteral("targy"), QStringLiteral("Karbantartás"));
        return d;
    }
    // The text stays empty if no preview opens, so the tests that look for a missing caption also
    // check that other parts are present.
    QString page(const InquiryData& d) {
        TfrmCRMMegkeresesNyomt sheet(db());
        sheet.SetSource(&d);
        ScriptedDialogs dialogs;
        QString text;
        // The handler runs while PrintEntrySheet() is still showing the preview, so the report is
        // read there, before mrCancel closes the window. The cast relies on the window name
        // matching the preview form.
        dialogs.onWindow("SPreviewForm1", [&text](QDialog& w) {
            auto& preview = static_cast<TSPreviewForm1&>(w);
            text = GenerateReport(*preview.Document().report).pageText(0).join(QLatin1Char(' '));
            return int(mrCancel);
        });
        sheet.PrintEntrySheet(false, true, false, 1);
        return text;
    }
    // QVERIFY2 returns only from this helper: the first missing part is recorded as a failure and
    // ends the loop, but the calling test goes on.
    static void expectParts(const QString& text, const QStringList& parts) {
        for (const QString& part : parts)
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" missing from:\n") + text));
    }
    // Stores an inquiry sheet template and returns its sorszam, the value a test puts into the
    // inquiry's sablonkod. Captions are separated by vertical bars and flags are one character per
    // caption, in the same order. The base text code 2 matches the row that templateCaptions()
    // inserts.
    int templateWith(const QString& captions, const QString& flags) {
        return fx->shop
            .insert(QStringLiteral("nyomtatasisablonok"),
                    {{"megnevezes", QStringLiteral("Lap")},
                     {"tipus", QStringLiteral("F")},
                     {"fejlecoszlopok", captions},
                     {"fejleclathatosag", flags},
                     {"tetellathatosag", QStringLiteral("0")},
                     {"betumeret", 12},
                     {"vonalak", 1},
                     {"alapszovegkod", 2},
                     {"nyelvkod", 0}},
                    QStringLiteral("sorszam"))
            .toInt();
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::CrmFixture>(QStringLiteral("cv_crm_felvlap_2026"));
        window = std::make_unique<QObject>();
        // The name is set before the form texts are built on this window, since they receive the
        // object in their constructor.
        window->setObjectName(QStringLiteral("crm_megkeresesszerk"));
        texts = std::make_unique<CrmFormTexts>(window.get(), InquirySave::FormTexts());
        save = std::make_unique<InquirySave>(*texts);
    }
    void cleanupTestCase() {
        // The save object goes before the fixture that owns the database connection it has worked
        // with.
        save.reset();
        fx.reset();
    }
    void init() {
        fx->clearCrm();
        fx->shop.clear({QStringLiteral("crm_megkereses"), QStringLiteral("crm_megkereses_targy"),
                        QStringLiteral("crm_ugyintezo"), QStringLiteral("crm_statusz"),
                        QStringLiteral("crm_projekt"), QStringLiteral("crm_irany"),
                        QStringLiteral("crm_kozeg"), QStringLiteral("crm_megkeresestipus"),
                        QStringLiteral("crm_ugyfel_struktura"), QStringLiteral("nyomtatasisablonok"),
                        QStringLiteral("crm_megkeresesalap"), QStringLiteral("beallit")});
        // The numbers 2, 3 and 4 come back below as the kod of the direction, medium and status
        // rows, and 5 and 6 as those of the project and the inquiry type. Change a code here and
        // its row must change too, or the sheet has no name to print for it.
        fx->clerk(1, QStringLiteral("TESZT"), 2, 3, 4);
        // No WHERE is needed, because the table was cleared above and holds just this clerk.
        db().exec(QStringLiteral("UPDATE crm_ugyintezo SET nev = 'Kovács Éva', alap_projekt = 5, "
                                 "alap_megkertipus = 6"));
        fx->shop.insert(QStringLiteral("crm_projekt"),
                        {{"kod", 5}, {"megnevezes", QStringLiteral("Szerviz 2026")}});
        fx->shop.insert(QStringLiteral("crm_megkeresestipus"),
                        {{"kod", 6}, {"megnevezes", QStringLiteral("Karbantartók")}});
        fx->shop.insert(QStringLiteral("crm_irany"), {{"kod", 2}, {"megnevezes", QStringLiteral("Bejövő")}});
        fx->shop.insert(QStringLiteral("crm_kozeg"), {{"kod", 3}, {"megnevezes", QStringLiteral("Telefon")}});
        fx->shop.insert(QStringLiteral("crm_statusz"),
                        {{"kod", 4}, {"megnevezes", QStringLiteral("Nyitott")}});
        customer = fx->customer(QStringLiteral("Vevő Kft."), {{"irszam", QStringLiteral("1051")},
                                                              {"varos", QStringLiteral("Budapest")},
                                                              {"utca", QStringLiteral("Sas utca 3.")}});
        contact =
            fx->shop
                .insert(
                    QStringLiteral("crm_ugyfel_struktura"),
                    {{"ugyfelkod", customer}, {"nev", QStringLiteral("Nagy Péter")}, {"alapertelmezett", 1}},
                    QStringLiteral("kod"))
                .toInt();
    }

    // A saved inquiry: every caption with the names behind the codes, the period to the minute, the
    // remark as stored; the PDF is named after the inquiry's serial.
    void savedInquiryToPdf() {
        // Not const, because Save() works on this object and d.code() is read from it afterwards
        // for the expected file name.
        InquiryData d = inquiry();
        QCOMPARE(int(save->Save(db(), d, QStringLiteral("Karbantartás")).outcome),
                 int(InquirySave::Outcome::Saved));
        TfrmCRMMegkeresesNyomt sheet(db());
        sheet.SetSource(&d);
        const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
        ScriptedDialogs dialogs;
        QString proposed;
        // Set up before the print call, since the file dialog opens inside it.
        test::SaveNextPdfAs(dialogs, file, &proposed);
        // The third flag leads to the PDF file; the preview tests set the second one instead.
        QVERIFY(sheet.PrintEntrySheet(false, false, true, 1));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY2(proposed.startsWith(
                     QStringLiteral("Megkeresés felviteli lap (%1. számú megkeresés)").arg(d.code())),
                 qPrintable(proposed));
        const QString text = test::PdfText(file);
        expectParts(text, {QStringLiteral("Megkeresés felviteli lap"),
                           QStringLiteral("Sorszám"),
                           QStringLiteral("Kapcsolattartó:"),
                           QStringLiteral("Kovács Éva"),
                           QStringLiteral("Rögzítő:"),
                           QStringLiteral("teszt"),
                           QStringLiteral("Ügyfél:"),
                           QStringLiteral("Vevő Kft."),
                           QStringLiteral("Ügyfélcím:"),
                           QStringLiteral("1051 Budapest Sas utca 3."),
                           QStringLiteral("Ügyintéző:"),
                           QStringLiteral("Nagy Péter"),
                           QStringLiteral("Tárgy"),
                           QStringLiteral("Karbantartás"),
                           QStringLiteral("Projekt"),
                           QStringLiteral("Szerviz 2026"),
                           QStringLiteral("Karbantartók"),
                           QStringLiteral("Bejövő"),
                           QStringLiteral("Telefon"),
                           QStringLiteral("Nyitott"),
                           QStringLiteral("2026.03.02. 10:00"),
                           QStringLiteral("2026.03.02. 11:30"),
                           QStringLiteral("Visszahívás O'Brien úrnak"),
                           QStringLiteral("1. oldal")});
    }

    // The sheet writes the inquiry's period in the program's notation.
    void theSheetWritesThePeriodInTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("period");
        // Day 2 and month 3 differ, so a swapped order would show: 02/03/2026 is 2 March here.
        QTest::newRow("English") << "LAN2" << QStringList{"02/03/2026 10:00", "02/03/2026 11:30"};
        QTest::newRow("Deutsch") << "LAN3" << QStringList{"02.03.2026 10:00", "02.03.2026 11:30"};
    }
    void theSheetWritesThePeriodInTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QStringList, period);
        SetCurrentLanguage(language);
        // The language outlives the test, and the other tests expect Hungarian captions. The guard
        // restores it even when a failed QVERIFY returns early.
        const auto hungarian = qScopeGuard([] { SetCurrentLanguage(QStringLiteral("LAN1")); });
        const InquiryData d = inquiry();
        TfrmCRMMegkeresesNyomt sheet(db());
        sheet.SetSource(&d);
        // Each language gets its own file, so one row cannot pass on the PDF left by the other.
        const QString file = dir.filePath(QStringLiteral("sheet-%1.pdf").arg(language));
        ScriptedDialogs dialogs;
        test::SaveNextPdfAs(dialogs, file, nullptr);
        QVERIFY(sheet.PrintEntrySheet(false, false, true, 1));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        expectParts(test::PdfText(file), period);
    }

    // An inquiry not saved yet prints without its serial; its title says so.
    void unsavedInquiryHasNoSerial() {
        const InquiryData d = inquiry();
        TfrmCRMMegkeresesNyomt sheet(db());
        sheet.SetSource(&d);
        ScriptedDialogs dialogs;
        dialogs.onWindow("SPreviewForm1", [](QDialog&) { return int(mrCancel); });
        // Closing the preview with mrCancel still counts as a successful print, so the result is
        // true.
        QVERIFY(sheet.PrintEntrySheet(false, true, false, 1));
        QCOMPARE(sheet.DocumentTitle(),
                 QStringLiteral("Megkeresés felviteli lap (Még nem mentett megkeresés)"));
        const QString text = page(d);
        // The caption itself has to be gone, not just the number next to it.
        QVERIFY2(!text.contains(QStringLiteral("Sorszám")), qPrintable(text));
        expectParts(text, {QStringLiteral("Vevő Kft."), QStringLiteral("Karbantartás")});
    }

    // The template's captions and flags (the subject prints even with its flag off) and its base texts;
    // a list of another length gives the default captions, all shown.
    void templateCaptions() {
        // Code 2 is the one templateWith() writes into alapszovegkod. The two texts are stored as
        // HTML, and the checks below look for their plain wording.
        fx->shop.insert(QStringLiteral("crm_megkeresesalap"),
                        {{"kod", 2},
                         {"megnevezes", QStringLiteral("Alap")},
                         {"felso", QStringLiteral("<p>Tisztelt Partnerünk!</p>")},
                         {"also", QStringLiteral("<p>Üdvözlettel</p>")},
                         {"nyelvkod", 0}});
        // The list needs exactly 16 captions, the length the sheet accepts as its own; the second
        // half of the test depends on that.
        QStringList captions = QStringList(16, QString());
        const QStringList names{
            "Híváslap", "Szám",  "Munkatárs:", "Rögzítette:", "Partner:", "Cím:",   "Kontakt:", "Projekt",
            "Csoport",  "Irány", "Közeg",      "Állapot",     "Téma",     "Termék", "Kezdet",   "Vég"};
        for (int i = 0; i < 16; ++i)
            captions[i] = names.at(i);
        InquiryData d = inquiry();
        // The flags are read by position: the zeros stand at index 7, "Projekt", and index 12,
        // "Téma". The project must therefore disappear, while the subject is expected in spite of
        // its zero.
        d.set(QStringLiteral("sablonkod"),
              templateWith(captions.join('|'), QStringLiteral("1111111011110111")));
        QString text = page(d);
        expectParts(text, {QStringLiteral("Híváslap"), QStringLiteral("Munkatárs:"),
                           QStringLiteral("Partner:"), QStringLiteral("Téma"), QStringLiteral("Karbantartás"),
                           QStringLiteral("Tisztelt Partnerünk!"), QStringLiteral("Üdvözlettel")});
        QVERIFY2(!text.contains(QStringLiteral("Projekt")), qPrintable(text));
        // A hidden caption takes its value along, so the project's name must be missing as well.
        QVERIFY2(!text.contains(QStringLiteral("Szerviz 2026")), qPrintable(text));

        // Fifteen captions with fifteen flags agree with each other but not with the 16 defaults,
        // so "Híváslap" gives way to the default title and the project is back.
        d.set(QStringLiteral("sablonkod"),
              templateWith(captions.mid(0, 15).join('|'), QStringLiteral("111111111111111")));
        text = page(d);
        expectParts(text, {QStringLiteral("Megkeresés felviteli lap"), QStringLiteral("Kapcsolattartó:"),
                           QStringLiteral("Projekt"), QStringLiteral("Szerviz 2026")});
    }

    // The inquiry's further address of the customer, else the main one.
    void furtherAddress() {
        // The row is tied to the customer through kod, but the inquiry refers to it by the sorszam
        // returned here.
        const int further = fx->shop
                                .insert(QStringLiteral("ugyfel3"),
                                        {{"kod", customer},
                                         {"irszam", QStringLiteral("6720")},
                                         {"varos", QStringLiteral("Szeged")},
                                         {"utca", QStringLiteral("Kárász utca 1.")}},
                                        QStringLiteral("sorszam"))
                                .toInt();
        InquiryData d = inquiry();
        d.set(QStringLiteral("cimkod"), further);
        QVERIFY(page(d).contains(QStringLiteral("6720 Szeged Kárász utca 1.")));
        // A number far above the one just issued stands for an address that is not found, and the
        // sheet falls back to the customer's own.
        d.set(QStringLiteral("cimkod"), further + 100);
        QVERIFY(page(d).contains(QStringLiteral("1051 Budapest Sas utca 3.")));
    }

    void noInquiryIsRefused() {
        // SetSource() is left out on purpose: the print must report the missing source and return
        // false before any preview opens.
        TfrmCRMMegkeresesNyomt sheet(db());
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("msgERR_SourceIsMissing"));
        QVERIFY(!sheet.PrintEntrySheet(false, true, false, 1));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it; without that the meta-object code is missing at link time.
CV_TEST_MAIN(TestInquirySheet)
#include "test_inquirysheet.moc"
