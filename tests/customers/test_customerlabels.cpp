// SPDX-License-Identifier: LicenseRef-Corvantis
// Customer address labels without a printer: the settings of etikett.ini, the highest start
// position, the layout of the lines, the label query of the listed customers and the label window's
// orientation switch and its refusal of an empty list.
#include "CustomersFixture.h"
#include "PdfTools.h"
#include "customers/labels/CustomerLabelReport.h"
#include "customers/labels/LabelSheet.h"
#include "customers/labels/TEtikettForm.h"
#include "customers/list/CustomerListQuery.h"
#include "customers/list/CustomerRoutines.h"
#include "printing/report/ReportEngine.h"
#include "printing/report/ReportOutput.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace cv;
using cv::test::ScriptedDialogs;

// One fixture with its database serves the whole run and init() empties it before each test, so a
// test sees just the customers it creates itself. The tests climb from plain arithmetic through
// the label query to the window and the finished PDF. Those that use the window give it an ini
// file name of their own.
class TestCustomerLabels : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CustomersFixture> fx;
    // Shared by all tests until the object is destroyed, so file names must stay distinct: a
    // second test using "etikett.ini" could read the two columns saved by settingsOfTheIniFile()
    // in place of the defaults.
    QTemporaryDir m_dir;
    DbConnection& db() { return fx->db(); }

    // Flattens each row of the label query to "ures|nev1|nev2", in the order the server returns
    // them, so a comparison checks the sorting too. ures is 0 for a blank label and 1 for a
    // customer's: "0||" is an empty position.
    QStringList labels(const LabelQuery& q) {
        QSqlQuery r = db().execNamed(q.sql, q.params);
        QStringList out;
        while (r.next())
            out << QStringLiteral("%1|%2|%3")
                       .arg(r.value(QStringLiteral("ures")).toString(),
                            r.value(QStringLiteral("nev1")).toString(),
                            r.value(QStringLiteral("nev2")).toString());
        return out;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::CustomersFixture>(QStringLiteral("cv_szamla_etikett_2026"));
    }
    void cleanupTestCase() { fx.reset(); }
    void init() { fx->clear(); }

    void settingsOfTheIniFile() {
        const QString file = m_dir.filePath(QStringLiteral("etikett.ini"));
        // The file does not exist yet, so these values are what missing keys give.
        LabelSettings s = LoadLabelSettings(file);
        QCOMPARE(s.deviceType, QStringLiteral("Screen"));
        QCOMPARE(s.paperWidth, 210);
        QCOMPARE(s.columns, 3);
        QCOMPARE(s.detailHeight, 10.0); // the missing height 5 is raised to the lowest 10
        QVERIFY(s.verticalAlign);
        s.columns = 2;
        // The height makes the round trip as a whole number: 37.6 comes back as 38.0.
        s.detailHeight = 37.6;
        s.printerName = QStringLiteral("Címke nyomtató");
        s.verticalAlign = false;
        SaveLabelSettings(file, s);
        const LabelSettings back = LoadLabelSettings(file);
        QCOMPARE(back.columns, 2);
        QCOMPARE(back.detailHeight, 38.0);
        QCOMPARE(back.printerName, QStringLiteral("Címke nyomtató"));
        QVERIFY(!back.verticalAlign);
    }

    void sheetArithmetic() {
        LabelSettings a4;
        a4.detailHeight = 26;
        // 297 less 20 leaves 277, just as the orientation test has 190 left of 210. 277 / 26 =
        // 10.65 is cut to 10 full rows, times 3 columns gives 30.
        QCOMPARE(StartPositionLimit(a4), 30);
        QCOMPARE(LabelLineWidth(a4), 61.0);
        // A height of 0 must not become a divisor; it counts as the lowest height 10, so 27.7 rows
        // are cut to 27.
        a4.detailHeight = 0;
        QCOMPARE(StartPositionLimit(a4), 27 * 3);
        const QList<LabelLine> lines = StackLines();
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[1].top, 10.996);
        QVERIFY(qAbs(lines.last().top + 3.969 - 39.81) < 1e-9);
        // The stack of lines ends at 39.81, so a label of 39 has no room to spare and the first
        // line stays at 1. A label of 50 has 10.19 to spare, half of which moves the first line
        // down to 6.095.
        QCOMPARE(CentreLinesVertically(lines, 39).first().top, 1.0);
        QVERIFY(qAbs(CentreLinesVertically(lines, 50).first().top - (1 + (50 - 39.81) / 2)) < 1e-9);
    }

    void addressAndCountryOfALabel() {
        QVERIFY(UsesMainAddress(QString()));
        QVERIFY(!UsesMainAddress(QStringLiteral("Posta")));
        // The home country is recognised whatever its case, the accented letter included.
        QVERIFY(!PrintsCountry(QStringLiteral("MAGYARORSZÁG"), QStringLiteral("Magyarország")));
        QVERIFY(PrintsCountry(QStringLiteral("Ausztria"), QStringLiteral("Magyarország")));
        // The list's field NEV is called nev1 in the label query, so the sort field has to be
        // translated; VAROS changes in case alone.
        QCOMPARE(AcceptedLabelSortField(QStringLiteral("NEV")), QStringLiteral("nev1"));
        QCOMPARE(AcceptedLabelSortField(QStringLiteral("VAROS")), QStringLiteral("varos"));
    }

    void labelsOfTheListedCustomers() {
        const int b = fx->customer(QStringLiteral("Béta"));
        fx->customer(QStringLiteral("Alfa"));
        fx->address(b, 3, QStringLiteral("Béta posta 1"));
        fx->address(b, 3, QStringLiteral("Béta posta 2"));
        // An address of kind 2 gives no label; kind 3 is the mailing address.
        fx->address(b, 2, QStringLiteral("Béta raktár"));
        fx->customer(QStringLiteral("Nem listázott"), {{"torolt", 1}});
        SqlDataSet& list = fx->dm().Ugyfel1;
        CustomerListQuery::Apply(list, CustomerListQuery::FullList(false, QStringLiteral("NEV")));
        list.open();
        // Alfa has no mailing address and gets one label with nev2 empty. Béta gets one label for
        // each of its two mailing addresses and none for its main address. Béta was created first,
        // so Alfa in front shows the sorting.
        QCOMPARE(labels(BuildLabelQuery(list, 1, QStringLiteral("NEV"))),
                 (QStringList{QStringLiteral("1|Alfa|"), QStringLiteral("1|Béta|Béta posta 1"),
                              QStringLiteral("1|Béta|Béta posta 2")}));
        // Start position 5 on a sheet: four blank labels come first.
        const QStringList withBlanks = labels(BuildLabelQuery(list, 5, QStringLiteral("NEV")));
        QCOMPARE(withBlanks.size(), 7);
        QCOMPARE(withBlanks.mid(0, 4), QStringList(4, QStringLiteral("0||")));
    }

    // The label-printer labels of the list: every customer once, in the list's order, also when
    // the list shows a customer's further addresses on rows of their own.
    void labelPrinterTakesTheListedCustomersInOrder() {
        const int b = fx->customer(QStringLiteral("Béta"));
        const int a = fx->customer(QStringLiteral("Alfa"));
        const int g = fx->customer(QStringLiteral("Gamma"));
        fx->address(b, 3, QStringLiteral("Béta posta 1"));
        fx->address(b, 2, QStringLiteral("Béta raktár"));
        fx->customer(QStringLiteral("Nem listázott"), {{"torolt", 1}});
        SqlDataSet& list = fx->dm().Ugyfel1;
        CustomerListQuery::Apply(list, CustomerListQuery::FullList(true, QStringLiteral("NEV")));
        list.open();
        // Béta was created before Alfa, so codes in order of creation would fail here.
        QCOMPARE(ListedCustomerCodes(fx->db(), list), (QList<int>{a, b, g}));
    }

    // The report of a run: a blank first position, the main address of a customer without a mailing
    // address, the mailing address of one with it; the home country is left out, another is printed.
    void labelSheetPrintsTheAddresses() {
        fx->customer(QStringLiteral("Alfa Kft."),
                     {{"varos", QStringLiteral("Szeged")},
                      {"utca", QStringLiteral("Fő utca 1.")},
                      {"irszam", QStringLiteral("6720")}},
                     {{"orszag", QStringLiteral("MAGYARORSZÁG")}});
        const int b = fx->customer(QStringLiteral("Béta Bt."));
        fx->address(b, 3, QStringLiteral("Béta posta"),
                    {{"varos", QStringLiteral("Wien")}, {"orszag", QStringLiteral("Ausztria")}});
        SqlDataSet& list = fx->dm().Ugyfel1;
        CustomerListQuery::Apply(list, CustomerListQuery::FullList(false, QStringLiteral("NEV")));
        list.open();
        TEtikettForm form;
        form.IniFileName = m_dir.filePath(QStringLiteral("lap.ini"));
        form.FormShow();
        form.Xmagassag->setValue(40); // the seven lines take 39 mm
        // Start position 2 puts one blank label in front, which is why labels()[0] is empty.
        form.Xkezdo->setValue(2);
        LabelJob job;
        QVERIFY(form.BuildJob(job));
        CustomerLabelReport report(job);
        QCOMPARE(report.labels().size(), 3);
        QVERIFY(report.labels()[0].isEmpty());
        // A label keeps seven entries, one for each line of StackLines(); an empty field holds its
        // place, so the settlement is at index 3 and the country at 6 on both labels.
        QCOMPARE(report.labels()[1], (QStringList{"Alfa Kft.", "", "", "Szeged", "Fő utca 1.", "6720", ""}));
        QCOMPARE(report.labels()[2], (QStringList{"Béta posta", "", "", "Wien", "", "", "Ausztria"}));
        const QString file = m_dir.filePath(QStringLiteral("etikett.pdf"));
        WriteReportPdf(GenerateReport(report.report()), file);
        const QString text = test::Folded(test::PdfText(file));
        // The blank label and the two addresses fill the three columns of one row, and the text is
        // read across it. The two names therefore come first, then the two settlements, then the
        // lines just one label has.
        QVERIFY2(text.contains(QStringLiteral("Alfa Kft. Béta posta Szeged Wien Fő utca 1. 6720 Ausztria")),
                 qPrintable(text));
    }

    void emptyListIsRefused() {
        SqlDataSet& list = fx->dm().Ugyfel1;
        CustomerListQuery::Apply(list, CustomerListQuery::FullList(false, QStringLiteral("NEV")));
        list.open();
        QVERIFY(list.isEmpty());
        // With no customer listed there is no statement to run, and the empty SQL tells the caller
        // so.
        QVERIFY(BuildLabelQuery(list, 1, QString()).sql.isEmpty());
        TEtikettForm form;
        form.IniFileName = m_dir.filePath(QStringLiteral("ures.ini"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString());
        LabelJob job;
        QVERIFY(!form.BuildJob(job));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("A lista nem tartalmaz ügyfelet, ezért nem készül etikett."));
    }

    void orientationSwapsThePaperOnce() {
        TEtikettForm form;
        form.IniFileName = m_dir.filePath(QStringLiteral("tajolas.ini"));
        ScriptedDialogs dialogs;
        // Registered before Run() because it acts while the window is open; its last click, on
        // MegsenBtn, closes the window and lets Run() return.
        dialogs.whenShown(QStringLiteral("EtikettForm"), [&](QDialog&) {
            QVERIFY(form.TajolasAllo->isChecked());
            form.Tajolasfekvo->click();
            QCOMPARE(form.XOszlop->value(), 297);
            QCOMPARE(form.XHossz->value(), 210);
            // A second click on the chosen orientation must change nothing; swapping on every
            // click would turn the paper back to 210 by 297.
            form.Tajolasfekvo->click();
            QCOMPARE(form.XOszlop->value(), 297);
            // The start position is bounded by the sheet.
            form.Xmagassag->setValue(26);
            // 190 / 26 = 7.3 is cut to 7 rows, so the highest start position is 21.
            QCOMPARE(form.Xkezdo->maximum(), int(190 / 26) * 3);
            form.MegsenBtn->click();
        });
        form.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included after
// it; without that the link fails.
CV_TEST_MAIN(TestCustomerLabels)
#include "test_customerlabels.moc"
