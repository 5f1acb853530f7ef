// SPDX-License-Identifier: LicenseRef-Corvantis
// Printing an official form: fields at their millimetres from the margins, the boxed forms' cells,
// the refusal of a broken definition before any preview, and the form-issue window: its entries,
// its orientation, its options, its warning when everything was left out, and its preview and print.
#include "FormprintFixture.h"
#include "PdfTools.h"
#include "common/DataGrid.h"
#include "common/TGyorskeresesForm.h"
#include "modules/formprint/TKonfig.h"
#include "modules/formprint/TNyomtatvanyClass.h"
#include "modules/formprint/TNyomtatvanyDm.h"
#include "modules/formprint/TNyomtatvanyKiallitForm.h"
#include "modules/formprint/TNyomtatvanyNyomtatasForm.h"
#include "modules/formprint/TNyomtatvanySzamlakForm.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportEngine.h"
#include "printing/report/ReportOutput.h"
#include "support/CupsTestQueue.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace cv;
using namespace cv::test;
using namespace formprint;

namespace {

// Checks the printing of official forms at two depths: some tests lay a form out directly and read
// the generated pages or the PDF, others drive the form-issue window as a user would. Both start
// with a fixture that writes a definition file. On the direct path the host's table is collected
// into pages, the layout turns them into a report, and the report is generated and read. The
// window path goes through Prepare, usually FormShow, and then btnOKClick, with dialog handlers
// registered before the button. The factor here turns PDF points, 72 to an inch, into millimetres.
constexpr double kPointToMm = 25.4 / 72.0;

// Cells are counted from 1: the grid starts 10 mm across and 20 mm down inside the margins, and a
// cell is 5 mm wide and 8 mm high. X1, Y1 and W1 give a segment's first column, its row and its
// length, so the amount with X1=20 and W1=8 fills columns 20 to 27. NEV has a second segment in
// row 2. VAROS turns the boxes off for itself and is placed in millimetres.
const QString kBoxed = QStringLiteral("[Index]\n"
                                      "Nyomtatványok=KOCKAS\n"
                                      "[KOCKAS]\n"
                                      "Név=Postai csekk\n"
                                      "Mezők=NEV;OSSZEG;DATUM;JEL;URES;VAROS;\n"
                                      "Kockás=1\n"
                                      "Kocka-X=10\n"
                                      "Kocka-Y=20\n"
                                      "Kocka-X-W=5\n"
                                      "Kocka-Y-W=8\n"
                                      "Szélesség=200\n"
                                      "Magasság=120\n"
                                      "[KOCKAS.NEV]\n"
                                      "Típus=string\n"
                                      "Mező=UGYFEL_NEV\n"
                                      "X1=1\nY1=1\nW1=5\nX2=1\nY2=2\nW2=4\n"
                                      "[KOCKAS.OSSZEG]\n"
                                      "Típus=integer\n"
                                      "Mező=BRUTTO1\n"
                                      "Igazít=jobbra\n"
                                      "X1=20\nY1=1\nW1=8\n"
                                      "[KOCKAS.DATUM]\n"
                                      "Típus=date\n"
                                      "Mező=getdate()\n"
                                      "X1=1\nY1=3\nW1=8\n"
                                      "[KOCKAS.JEL]\n"
                                      "Típus=checkbox\n"
                                      "Név=Jelölés\n"
                                      "Alap=1\n"
                                      "X1=1\nY1=4\nW1=1\n"
                                      "[KOCKAS.URES]\n"
                                      "Típus=checkbox\n"
                                      "Név=Üres\n"
                                      "X1=3\nY1=4\nW1=1\n"
                                      "[KOCKAS.VAROS]\n"
                                      "Típus=string\n"
                                      "Mező=UGYFEL_VAROS\n"
                                      "Kockás=0\n"
                                      "X=120\nY=80\nS=10\n");

// The cell rows of a page as texts of 27 characters (a blank for an empty cell).
QStringList cellRows(const ReportDocument& doc, int page, double left, double top) {
    QStringList rows(8, QString(27, QLatin1Char(' ')));
    for (const ReportPageItem& item : doc.pages[page].items) {
        if (item.kind != ReportPageItem::Text || item.lines.isEmpty() || item.lines[0].isEmpty())
            continue;
        // Takes off the margin and then the grid's own start, the 10 and 20 of kBoxed; these and
        // the cell size of 5 by 8 have to change with it. The first amount cell, at 110 mm with a
        // 5 mm margin, gives x = 95 and so column index 19.
        const double x = DotsToMm(item.rect.left()) - left - 10;
        const double y = DotsToMm(item.rect.top()) - top - 20;
        const int c = int(std::lround(x / 5)), r = int(std::lround(y / 8));
        // A text that does not sit on a cell corner to within 0.01 mm is no cell and is passed
        // over. The city with Y=80 gives y = 60, which rounds to row 8 but lies 4 mm off it.
        if (std::fabs(x - c * 5) > 0.01 || std::fabs(y - r * 8) > 0.01 || c < 0 || c >= 27 || r < 0 || r >= 8)
            continue;
        rows[r][c] = item.lines[0][0];
    }
    return rows;
}

// The page setup holds texts, as the window's size boxes do; one margin serves all four sides.
FormPageSetup paper(const QString& width, const QString& height, const QString& margin) {
    FormPageSetup s;
    s.width = width;
    s.height = height;
    s.top = s.bottom = s.left = s.right = margin;
    return s;
}

QList<QVariantMap> collect(FormprintFixture& f, const QStringList& rows, bool envelope = false) {
    TNyomtatvanyDm dm(f.db());
    // A new document table is made on each call, so the pages come from the given rows alone. The
    // result is returned by value and outlives the data module that collected it.
    dm.SetTable(f.FillDocuments(rows));
    PrintRunOptions o;
    o.envelope = envelope;
    return dm.CollectPages(o);
}

// Looks only at temporary tables this session can see, so those of another session running at the
// same time do not count. The tests expect 0 while the host's document table still exists, so that
// one is not among the tables matched.
int workingTables(DbConnection& db) {
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM pg_class WHERE relname LIKE 'nyomtatvanytmp%' "
                               "AND relpersistence = 't' AND pg_table_is_visible(oid)"))
        .toInt();
}

} // namespace

class TestFormprintPrint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Texts are laid out and read back from a PDF, which needs a real font. A failure here
        // keeps Qt Test from running the other slots.
        QVERIFY2(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")),
                 "no real font is installed");
    }

    void fieldLandsAtItsMillimetresFromTheMargins() {
        FormprintFixture f(QStringLiteral("fp_place"));
        f.WriteDefinition(SampleDefinition());
        const FormDefinition d = FormDefinition::Load(DefinitionFilePath());
        const QList<QVariantMap> pages =
            collect(f, {FormDocumentRow("A/1", 1, "Alfa Kft.", 1500, 1500, 1500)});
        // The amount hangs on the ATUTAL tick, and KOZLEMENY has no column, so its text must come
        // from the entries.
        FormEntries entries;
        entries.ticks.insert(QStringLiteral("ATUTAL"), true);
        entries.texts.insert(QStringLiteral("KOZLEMENY"), QStringLiteral("Tagdíj"));
        TNyomtatvanyNyomtatasForm print;
        print.Layout(d, QStringLiteral("UTALAS"), d.Fields(QStringLiteral("UTALAS")),
                     paper("200", "100", "10"), entries, pages, QDate(2026, 3, 10));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("utalas.pdf"));
        WriteReportPdf(GenerateReport(print.report()), file);
        QCOMPARE(PdfPageCount(file), 1);
        const QList<PdfWord> words = PdfFirstPageWords(file);
        // Returns the first word that matches exactly, or an empty one, so a missing word shows as
        // an empty text and must be checked before its position is used.
        const auto word = [&](const QString& text) {
            for (const PdfWord& w : words)
                if (w.text == text)
                    return w;
            return PdfWord{};
        };
        const PdfWord amount = word(QStringLiteral("1500"));
        QVERIFY2(!amount.text.isEmpty(), qPrintable(PdfText(file)));
        // The field stands at X=20 and Y=30 and the margins are 10, so it is expected 30 mm across
        // and 40 mm down, about 85 and 113 points. One millimetre is allowed, as the word's box in
        // the PDF need not begin just where the field does.
        QVERIFY(std::fabs(amount.left * kPointToMm - 30) <= 1);
        QVERIFY(std::fabs(amount.top * kPointToMm - 40) <= 1);
        const QString text = PdfText(file);
        QVERIFY(text.contains(QStringLiteral("Egyezer-ötszáz")));
        QVERIFY(text.contains(QStringLiteral("Tagdíj")));
        // The egysor subtype puts name and address together on one line.
        QVERIFY(text.contains(QStringLiteral("Alfa Kft. 1111 Budapest Fő utca 1.")));
        // The tick box is created but never printed.
        QVERIFY(!text.contains(QLatin1Char('X')));
    }

    // Every form the installation ships, upright and lying, passes the checks of a print run and
    // prints the document's customer, sender and amount where it has them.
    void theShippedFormsPrintTheirDocuments() {
        FormprintFixture f(QStringLiteral("fp_shipped"));
        QFile shipped(QStringLiteral(CV_SHIPPED_FORMS));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        // The shipped file is read as UTF-8 and goes to the module in code page 1250, like the
        // tests' own definitions.
        f.WriteDefinition(QString::fromUtf8(shipped.readAll()));
        const FormDefinition d = FormDefinition::Load(DefinitionFilePath());
        // Pins the number of shipped forms; a form added to or taken from the installation's file
        // changes it.
        QCOMPARE(d.Forms().size(), 7);
        QTemporaryDir dir;
        for (const QString& form : d.Forms()) {
            const QStringList fields = d.Fields(form);
            QVERIFY2(!fields.isEmpty(), qPrintable(form));
            // The lying variant is a section of its own with its own sizes and field descriptions,
            // while the list of fields is taken from the upright form.
            QStringList sections{form};
            if (!d.LandscapeVariant(form).isEmpty())
                sections << d.LandscapeVariant(form);
            for (const QString& section : sections) {
                TNyomtatvanyNyomtatasForm::Validate(d, form, section, fields, true);
                const QList<QVariantMap> pages =
                    collect(f, {FormDocumentRow("A/1", 1, "Alfa Kft.", 1500, 1500, 1500)},
                            TNyomtatvanyDm::IsEnvelope(form));
                FormEntries entries;
                // Ticks every box of the form, so that a field hanging on a condition is printed
                // and its text can be looked for.
                for (const QString& name : fields)
                    if (d.Field(section, name).type == QLatin1String("checkbox"))
                        entries.ticks.insert(name, true);
                TNyomtatvanyNyomtatasForm print;
                print.Layout(d, section, fields,
                             paper(d.Text(section, QStringLiteral("Szélesség")),
                                   d.Text(section, QStringLiteral("Magasság")), QStringLiteral("5")),
                             entries, pages, QDate(2026, 3, 10));
                const QString file = dir.filePath(section + QStringLiteral(".pdf"));
                WriteReportPdf(GenerateReport(print.report()), file);
                QCOMPARE(PdfPageCount(file), 1);
                const QString text = PdfText(file);
                QVERIFY2(text.contains(QStringLiteral("Alfa Kft.")), qPrintable(section + ": " + text));
                QVERIFY2(text.contains(QStringLiteral("Minta Kft.")), qPrintable(section + ": " + text));
                if (fields.contains(QStringLiteral("OSSZEG")))
                    QVERIFY2(text.contains(QStringLiteral("1500")) &&
                                 text.contains(QStringLiteral("Egyezer-ötszáz")),
                             qPrintable(section + ": " + text));
            }
        }
    }

    // The shipped forms are named in the program's language in the lists' menus, the window's
    // caption and its entries; a form the office named itself keeps its name.
    void theShippedFormsAreNamedInTheProgramsLanguage_data() {
        // The names stand in the order they are checked: the transfer form, the renamed
        // cash-on-delivery slip, the tick box's caption, and the window title, which is the
        // printed document's name as well. The second is the same in all three rows, because it is
        // no shipped name and is not translated.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("magyar") << "LAN1"
                                << QStringList{"Átutalási megbízás", "Saját utalás", "Utánvéttel",
                                               "Könyvelt küldemény és távmegbízás"};
        QTest::newRow("English") << "LAN2"
                                 << QStringList{"Transfer order", "Saját utalás", "With cash on delivery",
                                                "Registered item with cash on delivery"};
        QTest::newRow("Deutsch") << "LAN3"
                                 << QStringList{"Überweisungsauftrag", "Saját utalás", "Mit Nachnahme",
                                                "Einschreiben mit Nachnahme"};
    }
    void theShippedFormsAreNamedInTheProgramsLanguage() {
        QFETCH(QString, language);
        QFETCH(QStringList, names);
        FormprintFixture f(QStringLiteral("fp_names"));
        QFile shipped(QStringLiteral(CV_SHIPPED_FORMS));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        // The office renamed its cash-on-delivery slip.
        QString text = QString::fromUtf8(shipped.readAll());
        // The shipped name has to match exactly: otherwise nothing is replaced and the comparison
        // with the second name fails.
        text.replace(QStringLiteral("Név=Utánvételi lap"), QStringLiteral("Név=Saját utalás"));
        f.WriteDefinition(text);
        f.LoadLanguage();
        const QString before = Konfig().ProgramLanguage;
        Konfig().ProgramLanguage = language;
        QStringList got, ids;
        // Fills two lists that run in step, names and form keys. A key that is missing gives index
        // -1, for which value returns an empty text, so the comparison fails instead of reading
        // outside the list.
        FormNames(DefinitionFilePath(), got, ids, false, true, false);
        QCOMPARE(got.value(int(ids.indexOf(QStringLiteral("UTALAS")))), names[0]);
        QCOMPARE(got.value(int(ids.indexOf(QStringLiteral("UTANVETEL")))), names[1]);
        const QString table = f.FillDocuments({FormDocumentRow("A/1", 1, "Alfa Kft.", 100, 100, 100)});
        TNyomtatvanyKiallitForm window(f.db(), table, QStringLiteral("KONYVELT_KULD_ES_TAVM"),
                                       QStringLiteral("CVZ/Kimenő számlalista"));
        window.Prepare();
        window.FormShow();
        // An entry is found by its object name, a prefix for its kind followed by the field's key:
        // sbcb for a tick box, sblb for a label, sbed for a text box and sbdt for a date.
        auto* box = window.findChild<QCheckBox*>(QStringLiteral("sbcbUTANVET"));
        // The printed document, which the print queue and the PDF are named after.
        const FormDefinition d = FormDefinition::Load(DefinitionFilePath());
        TNyomtatvanyNyomtatasForm print;
        print.Layout(d, QStringLiteral("KONYVELT_KULD_ES_TAVM"),
                     d.Fields(QStringLiteral("KONYVELT_KULD_ES_TAVM")),
                     paper(QStringLiteral("210"), QStringLiteral("148"), QStringLiteral("5")), FormEntries(),
                     collect(f, {FormDocumentRow("A/1", 1, "Alfa Kft.", 100, 100, 100)}), QDate(2026, 3, 10));
        // Restored once the window and the report exist, as the texts compared below were set
        // while those were built. A comparison above that fails returns earlier, and then the
        // fixture's destructor resets the whole configuration.
        Konfig().ProgramLanguage = before;
        QVERIFY(box);
        QCOMPARE(box->text(), names[2]);
        QCOMPARE(window.windowTitle(), names[3]);
        QCOMPARE(print.report().documentName, names[3]);
    }

    void conditionBoxUntickedHidesItsField() {
        FormprintFixture f(QStringLiteral("fp_cond"));
        f.WriteDefinition(SampleDefinition());
        const FormDefinition d = FormDefinition::Load(DefinitionFilePath());
        const QList<QVariantMap> pages = collect(f, {FormDocumentRow("A/1", 1, "Alfa Kft.", 2500, 2500, 0)});
        FormEntries entries;
        // The figure has Feltétel=ATUTAL and goes with the tick; the amount in words has no
        // condition, so the same 2500 must still be there in words.
        entries.ticks.insert(QStringLiteral("ATUTAL"), false);
        TNyomtatvanyNyomtatasForm print;
        print.Layout(d, QStringLiteral("UTALAS"), d.Fields(QStringLiteral("UTALAS")),
                     paper("200", "100", "10"), entries, pages, QDate(2026, 3, 10));
        const QString text = GenerateReport(print.report()).pageText(0).join(QLatin1Char(' '));
        QVERIFY(!text.contains(QStringLiteral("2500")));
        QVERIFY(text.contains(QStringLiteral("Kettőezer-ötszáz")));
    }

    void boxedFormFillsItsCellsPerPage() {
        FormprintFixture f(QStringLiteral("fp_boxed"));
        f.WriteDefinition(kBoxed);
        const FormDefinition d = FormDefinition::Load(DefinitionFilePath());
        // Two customers give two pages, the second with shorter values, so that characters left
        // over from the first would be seen.
        const QList<QVariantMap> pages = collect(f, {FormDocumentRow("A/1", 1, "Alfa Kft.", 1234, 1234, 0),
                                                     FormDocumentRow("Z/1", 2, "Zéta", 56, 56, 0)});
        FormEntries entries;
        entries.ticks.insert(QStringLiteral("JEL"), true);
        entries.ticks.insert(QStringLiteral("URES"), false);
        TNyomtatvanyNyomtatasForm print;
        print.Layout(d, QStringLiteral("KOCKAS"), d.Fields(QStringLiteral("KOCKAS")),
                     paper("200", "120", "5"), entries, pages, QDate(2024, 5, 6));
        const ReportDocument doc = GenerateReport(print.report());
        QCOMPARE(doc.pageCount(), 2);
        // A row adds up to 27: five name cells, the 14 unused columns 6 to 19, and eight amount
        // cells. ALFA and the blank after it take the whole first segment, and KFT. exactly fills
        // the four cells of the second.
        const QStringList first = cellRows(doc, 0, 5, 5);
        // The name flows from its first segment into the second, upper-cased; the right-aligned
        // amount leaves the first cells of its eight blank; the date is eight digits; only the ticked
        // box shows its "X".
        QCOMPARE(first[0],
                 QStringLiteral("ALFA ") + QString(14, QLatin1Char(' ')) + QStringLiteral("    1234"));
        QCOMPARE(first[1], QStringLiteral("KFT.") + QString(23, QLatin1Char(' ')));
        QCOMPARE(first[2], QStringLiteral("20240506") + QString(19, QLatin1Char(' ')));
        QCOMPARE(first[3], QStringLiteral("X") + QString(26, QLatin1Char(' ')));
        const QStringList second = cellRows(doc, 1, 5, 5);
        // ZÉTA and a blank fill the first segment, so the second stays empty; 56 leaves six of the
        // eight amount cells blank.
        QCOMPARE(second[0],
                 QStringLiteral("ZÉTA ") + QString(14, QLatin1Char(' ')) + QStringLiteral("      56"));
        QCOMPARE(second[1], QString(27, QLatin1Char(' ')));
        // A field that is not boxed prints at its own place.
        QVERIFY(doc.pageText(0).join(QLatin1Char(' ')).contains(QStringLiteral("Budapest")));
    }

    void brokenDefinitionIsRefusedBeforeAnyPreview_data() {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("message");
        // Each row breaks a single rule, so the message can be compared as a whole, with the names
        // and values the definition used.
        QTest::newRow("font size no whole number")
            << "[Index]\nNyomtatványok=F;\n[F]\nMezők=A;\n[F.A]\nTípus=string\nMező=UGYFEL_NEV\nS=8.5\n"
            << "F"
            << "A(z) „F” nyomtatvány „A” mezőjének S betűmérete nem egész szám: „8.5”.";
        QTest::newRow("column the table does not have")
            << "[Index]\nNyomtatványok=F;\n[F]\nMezők=A;\n[F.A]\nTípus=integer\nMező=NETTO\n"
            << "F"
            << "A(z) „F” nyomtatvány „A” mezőjének Mező kulcsa ismeretlen oszlopot nevez meg: „NETTO”.";
        QTest::newRow("form without its section")
            << "[Index]\nNyomtatványok=F;\n"
            << "F"
            << "A(z) „F” nyomtatvány nincs leírva a nyomtatvany.ini fájlban.";
    }
    void brokenDefinitionIsRefusedBeforeAnyPreview() {
        QFETCH(QString, definition);
        QFETCH(QString, form);
        QFETCH(QString, message);
        FormprintFixture f(QStringLiteral("fp_broken"));
        f.WriteDefinition(definition);
        const QString table = f.FillDocuments({FormDocumentRow("A/1", 1, "Alfa Kft.", 100, 100, 100)});
        ScriptedDialogs dialogs;
        TNyomtatvanyKiallitForm window(f.db(), table, form, QStringLiteral("CVZ/Kimenő számlalista"));
        // Prepare accepts the broken definition; the refusal comes when the print is asked for, so
        // the expected error is registered between the two.
        window.Prepare();
        dialogs.expect(DialogKind::Error, QString()).saying(message);
        window.btnOKClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(workingTables(f.db()), 0);
    }

    void entriesAndOptionsFromTheDefinition() {
        FormprintFixture f(QStringLiteral("fp_entries"));
        f.WriteDefinition(SampleDefinition());
        const QString table = f.FillDocuments({FormDocumentRow("A/1", 1, "Alfa Kft.", 100, 100, 100)});
        TNyomtatvanyKiallitForm window(f.db(), table, QStringLiteral("UTALAS"),
                                       QStringLiteral("CVZ/Kimenő számlalista"));
        window.Prepare();
        window.FormShow();
        auto* tick = window.sbPanel->findChild<QCheckBox*>(QStringLiteral("sbcbATUTAL"));
        QVERIFY(tick);
        QCOMPARE(tick->text(), QStringLiteral("Összeg nyomtatása"));
        // Ticked from the start because the definition has Alap=1 for this field.
        QVERIFY(tick->isChecked());
        auto* label = window.sbPanel->findChild<QLabel*>(QStringLiteral("sblbKOZLEMENY"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Közlemény:"));
        QVERIFY(window.sbPanel->findChild<QLineEdit*>(QStringLiteral("sbedKOZLEMENY")));
        // Fields with a column and address items get no entry.
        QVERIFY(!window.sbPanel->findChild<QWidget*>(QStringLiteral("sbedOSSZEG")));
        QVERIFY(!window.sbPanel->findChild<QWidget*>(QStringLiteral("sbedCIMZETT")));
        QVERIFY(window.cbOsszegAlt->isEnabled());
        QVERIFY(window.cbOsszegVissza->isEnabled());
        QCOMPARE(window.windowTitle(), QStringLiteral("Átutalási megbízás"));

        // The same definition opened from the incoming list: ÖsszegVissza=1 no longer enables its
        // option, while ÖsszegAlt=1 still does. FormShow is not called here, so these states do
        // not depend on it.
        TNyomtatvanyKiallitForm incoming(f.db(), table, QStringLiteral("UTALAS"),
                                         QStringLiteral("CVZ/Bejövő számlalista"));
        incoming.Prepare();
        QVERIFY(incoming.cbOsszegAlt->isEnabled());
        QVERIFY(!incoming.cbOsszegVissza->isEnabled());
    }

    void orientationSwapsThePaperAndTakesTheVariant() {
        FormprintFixture f(QStringLiteral("fp_orient"));
        f.WriteDefinition(SampleDefinition());
        const QString table = f.FillDocuments({FormDocumentRow("A/1", 1, "Alfa Kft.", 100, 100, 100)});
        TNyomtatvanyKiallitForm plain(f.db(), table, QStringLiteral("UTALAS"),
                                      QStringLiteral("CVZ/Kimenő számlalista"));
        plain.Prepare();
        plain.FormShow();
        QVERIFY(plain.TajolasAllo->isChecked());
        // UTALAS has no section for lying paper, so its 200 by 100 is turned into 100 by 200 and
        // the section stays.
        plain.TajolasfekvoClick();
        QCOMPARE(plain.edPWidth->text(), QStringLiteral("100"));
        QCOMPARE(plain.edPHeight->text(), QStringLiteral("200"));
        QCOMPARE(plain.CurrentSection(), QStringLiteral("UTALAS"));

        TNyomtatvanyKiallitForm variant(f.db(), table, QStringLiteral("AJANLOTT"),
                                        QStringLiteral("CVZ/Kimenő számlalista"));
        variant.Prepare();
        variant.FormShow();
        // Opened in landscape by the file, without switching the section.
        QVERIFY(variant.Tajolasfekvo->isChecked());
        QCOMPARE(variant.CurrentSection(), QStringLiteral("AJANLOTT"));
        // The window already lies, so it is stood up first: the variant is taken by the switch to
        // lying, not by the opening. The variant's own 300 by 150 is then used instead of a swap.
        variant.TajolasAlloClick();
        variant.TajolasfekvoClick();
        QCOMPARE(variant.CurrentSection(), QStringLiteral("FEKVOAJANLOTT"));
        QCOMPARE(variant.edPWidth->text(), QStringLiteral("300"));
        QCOMPARE(variant.edPHeight->text(), QStringLiteral("150"));
        QCOMPARE(variant.windowTitle(), QStringLiteral("Ajánlott küldemény (fekvő)"));
        QCOMPARE(variant.HelpPage(), QStringLiteral("lapok_KonyveltKuld.htm"));
    }

    void unreadablePaperTakesTheDefaults() {
        // An empty or unreadable size falls back to its default, 254 for the width and 10 for the
        // top margin, while a comma and a point both serve as the decimal sign: 12,5 is read as
        // 12.5.
        FormPageSetup s = paper("", "12,5", "x");
        s.bottom = QStringLiteral("7.5");
        const FormPaper p = ReadPaper(s);
        QCOMPARE(p.width, 254.0);
        QCOMPARE(p.height, 12.5);
        QCOMPARE(p.top, 10.0);
        QCOMPARE(p.bottom, 7.5);
    }

    void everythingLeftOutWarns() {
        FormprintFixture f(QStringLiteral("fp_allout"));
        f.WriteDefinition(SampleDefinition());
        const QString table = f.FillDocuments({FormDocumentRow("A/1", 1, "Alfa Kft.", 100, 100, 100),
                                               FormDocumentRow("B/1", 2, "Béta Bt.", 100, 100, 100)});
        ScriptedDialogs dialogs;
        TNyomtatvanyKiallitForm window(f.db(), table, QStringLiteral("UTALAS"),
                                       QStringLiteral("CVZ/Kimenő számlalista"));
        window.Prepare();
        window.FormShow();
        window.PageControl1->setCurrentWidget(window.tsUgyfelek);
        QVERIFY(window.actFejlecKihagy->isEnabled());
        // Leaves out the current customer as a whole; the action's text then turns to putting
        // back.
        window.actFejlecKihagyExecute();
        QCOMPARE(window.actFejlecKihagy->text(), QStringLiteral("Visszatesz"));
        // The handler must be there before actKivetiExecute opens the window. It leaves out the
        // customer's one document and closes with Rejected, and the document still counts as left
        // out.
        dialogs.onWindow(QStringLiteral("TNyomtatvanySzamlakForm"), [](QDialog& d) {
            auto& documents = static_cast<TNyomtatvanySzamlakForm&>(d);
            documents.wwDBGrid1->dataSet()->setRecNo(1);
            documents.actKihagyExecute();
            return int(QDialog::Rejected);
        });
        // The second customer is left out by its document instead, so the two ways together leave
        // nothing to print.
        window.wwDBGrid1->dataSet()->setRecNo(2);
        window.actKivetiExecute();
        dialogs.expect(DialogKind::Warning, QString())
            .saying(QStringLiteral("Az összes számla ki lett hagyva."));
        window.btnOKClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(workingTables(f.db()), 0);
    }

    // A typed letter sorts the customers by the current column ascending and the quick search stands
    // on the first customer starting with it.
    void aTypedLetterFindsTheCustomer() {
        FormprintFixture f(QStringLiteral("fp_typed"));
        f.WriteDefinition(SampleDefinition());
        f.LoadLanguage();
        // Customer 2 has two documents but is one row in the customers' list, which is why three
        // names come out of four rows.
        const QString table = f.FillDocuments({FormDocumentRow("A/1", 1, "Alfa Kft.", 100, 100, 100),
                                               FormDocumentRow("B/1", 2, "Béta Bt.", 100, 100, 100),
                                               FormDocumentRow("B/2", 2, "Béta Bt.", 100, 100, 100),
                                               FormDocumentRow("C/1", 3, "Cédrus Zrt.", 100, 100, 100)});
        TNyomtatvanyKiallitForm window(f.db(), table, QStringLiteral("UTALAS"),
                                       QStringLiteral("CVZ/Kimenő számlalista"));
        window.Prepare();
        window.FormShow();
        window.PageControl1->setCurrentWidget(window.tsUgyfelek);
        window.MenuRendezettsegClick(2, false);
        // The letter works on the current column, so the name column is chosen before typing.
        window.wwDBGrid1->setSelectedField(QStringLiteral("UGYFEL_NEV"));
        ScriptedDialogs dialogs;
        QString searched;
        dialogs.onWindow(QStringLiteral("GyorskeresesForm"), [&](QDialog& d) {
            auto& search = static_cast<TGyorskeresesForm&>(d);
            // The typed letter is already in the search box when the window opens. It is copied
            // out here, because the comparison comes after the window has closed.
            searched = search.wwIncrementalSearch1->text();
            search.Search();
            return int(QDialog::Accepted);
        });
        TypeText(window.wwDBGrid1, QStringLiteral("c"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(searched, QStringLiteral("c"));
        QStringList names;
        for (int r = 0; r < window.wwDBGrid1->model()->rowCount(); ++r)
            names << window.wwDBGrid1->model()->index(r, 1).data().toString();
        QCOMPARE(names, (QStringList{"Alfa Kft.", "Béta Bt.", "Cédrus Zrt."}));
        QCOMPARE(window.wwDBGrid1->dataSet()->fieldValue(QStringLiteral("UGYFEL_NEV")).toString(),
                 QStringLiteral("Cédrus Zrt."));
        // The action's text follows the current row: Cédrus is not left out, so the action offers
        // leaving out.
        QCOMPARE(window.actFejlecKihagy->text(), QStringLiteral("Kihagy"));
    }

    // The documents of a customer sort by a title click, a second one turns the direction; the
    // current document stays current.
    void documentTitlesSortTheDocuments() {
        FormprintFixture f(QStringLiteral("fp_docsort"));
        f.WriteDefinition(SampleDefinition());
        // All three amounts of a row are the same, so any amount column gives the order 100, 200,
        // 300, which is A/2, A/3, A/1; turned round it is A/1, A/3, A/2.
        const QString table = f.FillDocuments({FormDocumentRow("A/1", 1, "Alfa Kft.", 300, 300, 300),
                                               FormDocumentRow("A/2", 1, "Alfa Kft.", 100, 100, 100),
                                               FormDocumentRow("A/3", 1, "Alfa Kft.", 200, 200, 200)});
        TNyomtatvanyDm dm(f.db());
        dm.SetTable(table);
        TNyomtatvanySzamlakForm documents(dm, QStringLiteral("CVZ/Kimenő számlalista"));
        documents.Setup(1, QStringLiteral("Alfa Kft."));
        auto numbers = [&] {
            QStringList v;
            for (int r = 0; r < documents.wwDBGrid1->model()->rowCount(); ++r)
                v << documents.wwDBGrid1->model()->index(r, 0).data().toString();
            return v;
        };
        QCOMPARE(numbers(), (QStringList{"A/1", "A/2", "A/3"}));
        // A/1 is current in the first row and moves to the last one; the check after the click
        // shows that the current document is kept by what it is, not by its row number.
        documents.wwDBGrid1->dataSet()->setRecNo(1);
        documents.wwDBGrid1->horizontalHeader()->sectionClicked(4);
        QCOMPARE(numbers(), (QStringList{"A/2", "A/3", "A/1"}));
        QCOMPARE(documents.wwDBGrid1->dataSet()->fieldValue(QStringLiteral("SZAMLASZAM")).toString(),
                 QStringLiteral("A/1"));
        documents.wwDBGrid1->horizontalHeader()->sectionClicked(4);
        QCOMPARE(numbers(), (QStringList{"A/1", "A/3", "A/2"}));
    }

    // The date entry reads as the form prints the date.
    void theDateEntryReadsAsTheFormPrintsIt() {
        FormprintFixture f(QStringLiteral("fp_dateentry"));
        f.WriteDefinition(SampleDefinition());
        const QString table = f.FillDocuments({FormDocumentRow("A/1", 1, "Alfa Kft.", 100, 100, 100)});
        TNyomtatvanyKiallitForm window(f.db(), table, QStringLiteral("AJANLOTT"),
                                       QStringLiteral("CVZ/Kimenő számlalista"));
        window.Prepare();
        auto* date = window.sbPanel->findChild<QDateEdit*>(QStringLiteral("sbdtKELT"));
        QVERIFY(date);
        // Month and day differ, so a text with the day before the month would show.
        date->setDate(QDate(2026, 5, 6));
        QCOMPARE(date->text(), QStringLiteral("2026.05.06"));
    }

    void customersPageHiddenLeavesNothingOut() {
        FormprintFixture f(QStringLiteral("fp_hidden"));
        f.WriteDefinition(SampleDefinition());
        // Set before the window is built and prepared. The fixture's destructor puts the default
        // back, so the hidden page does not reach the next test.
        Konfig().UgyfelekFulLatszik = false;
        const QString table = f.FillDocuments({FormDocumentRow("A/1", 1, "Alfa Kft.", 100, 100, 100)});
        TNyomtatvanyKiallitForm window(f.db(), table, QStringLiteral("UTALAS"),
                                       QStringLiteral("CVZ/Kimenő számlalista"));
        window.Prepare();
        window.FormShow();
        // Called directly, though the page is hidden: it must change nothing, which the sum of 0
        // over the host's table shows below.
        window.actFejlecKihagyExecute();
        QVERIFY(!window.actKiveti->isEnabled());
        QCOMPARE(f.Count(QStringLiteral("SELECT sum(kihagyva) FROM %1").arg(table)), 0);
    }

    void previewShowsThePagesAndPrintsOnTheQueue() {
        FormprintFixture f(QStringLiteral("fp_preview"));
        f.WriteDefinition(SampleDefinition());
        // The preview translates itself from the program's language table.
        f.LoadLanguage();
        CupsTestQueue queue(QStringLiteral("formprint_slip"), CupsTestQueue::Kind::Pdf);
        // With the test queue as the default, a print started without choosing a printer lands on
        // it.
        queue.MakeDefault();
        const QString table = f.FillDocuments({FormDocumentRow("A/1", 1, "Alfa Kft.", 100, 100, 100),
                                               FormDocumentRow("B/1", 2, "Béta Bt.", 200, 200, 200)});
        ScriptedDialogs dialogs;
        TNyomtatvanyKiallitForm window(f.db(), table, QStringLiteral("UTALAS"),
                                       QStringLiteral("CVZ/Kimenő számlalista"));
        window.Prepare();
        window.FormShow();
        QString indicator, afterNext;
        // Starts as true, so the check below cannot pass unless the handler ran and read the
        // button.
        bool pdfShown = true;
        dialogs.onWindow(QStringLiteral("SPreviewForm1"), [&](QDialog& d) {
            auto& preview = static_cast<TSPreviewForm1&>(d);
            indicator = preview.lblOldal->text();
            preview.NextPage();
            afterNext = preview.lblOldal->text();
            // Read while the preview stands, as a button of a closed window is not visible in any
            // case.
            pdfShown = preview.PDFNyomtBtn->isVisible();
            preview.Print();
            return int(QDialog::Accepted);
        });
        window.btnOKClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The two customers have a page each, so the count is 2 and one step forward reaches the
        // last page.
        QCOMPARE(indicator, QStringLiteral("1 / 2"));
        QCOMPARE(afterNext, QStringLiteral("2 / 2"));
        QVERIFY(!pdfShown);
        // The working tables behind the preview and its print are gone by the time the button's
        // call has returned.
        QCOMPARE(workingTables(f.db()), 0);
        QVERIFY(!queue.CompletedJobs().isEmpty());
    }
};

CV_TEST_MAIN(TestFormprintPrint)
#include "test_formprint_print.moc"
