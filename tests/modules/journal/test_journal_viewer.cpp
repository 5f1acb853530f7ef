// SPDX-License-Identifier: LicenseRef-Corvantis
// The event-log viewer, headless: what each selection gathers and for whom, the filter dialog and its
// conditions, sorting, the single entry, cancelling a long gathering, the purge and the settings.
#include "JournalFixture.h"
#include "PdfTools.h"
#include "common/DataGrid.h"
#include "common/SqlDataSet.h"
#include "common/TGyorskeresesForm.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/journal/JournalDb.h"
#include "modules/journal/JournalTexts.h"
#include "modules/journal/TJournalProgressForm.h"
#include "modules/journal/TNaploBeallForm.h"
#include "modules/journal/TNaploKeresesForm.h"
#include "modules/journal/TNaploKivetitForm.h"
#include "modules/journal/TNaploSzuresForm.h"
#include "modules/journal/TNaplozas.h"
#include "modules/journal/TNaplozasForm.h"
#include "platform/AppPaths.h"
#include "printing/list/TUgyfelListaNyomtForm.h"
#include "printing/preview/ReportViewer.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportOutput.h"
#include "support/FakeProcessRunner.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/ShippedLayouts.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace cv;
using namespace cv::test;
using journal::TNaplozasForm;

namespace {

// The list's column of a field, for every row.
QStringList column(TNaplozasForm& f, const char* field) {
    QStringList values;
    // Reads the text as the list shows it and not the stored value. A stored type of 0 comes back
    // as "Sikeres" and 1 as "Sikertelen", and a date as "2026.01.12. 10:00:00". The rows come in
    // the current sort order, so the result also proves the order.
    DataSet* ds = f.adsEnaplo;
    const Field& fld = ds->fieldByName(QString::fromLatin1(field));
    for (int r = 0; r < ds->recordCount(); ++r)
        values << ds->displayTextAt(r, fld);
    return values;
}

// Gives the names in the order of the grid's columns, so a comparison with a full list checks the
// order as well as the presence.
QStringList shownFields(TNaplozasForm& f) {
    QStringList names;
    for (const GridColumn& c : f.grdEnaplo->columns())
        names << c.fieldName;
    return names;
}

// Accepts the filter dialog without touching a control, so the list opens with its default
// conditions, the full list.
int okFilter(QDialog&) {
    return mrOk;
}

} // namespace

// The tests share one fixture and the rows written in initTestCase(), and several expect exact
// counts from them: 3 in the system log, 2 in Alfa 2025 and 3 in Alfa 2026. A test that adds or
// deletes rows should keep to gamma, as the purge tests do. Qt Test runs the slots in the order of
// declaration, and gamma is empty until those tests.
class TestJournalViewer : public QObject {
    Q_OBJECT
    std::unique_ptr<JournalFixture> fx;
    QUuid admin, anna, bela;
    // Schema names of the company years: Alfa 2025, Alfa 2026, Béta 2026 and Gamma 2026. b26
    // starts without a log table and gamma serves the purge tests.
    QString a25, a26, b26, gamma;

    // Configures a module as a host would, from the fixture's values. The login comes from
    // administrator and the person from user, two separate settings, so the caller has to pass a
    // pair that belongs together, such as true with admin or false with bela.
    journal::TNaplozas viewer(bool administrator, const QUuid& user) {
        journal::TNaplozas m;
        const journal::TKonfig k = fx->Konfig(administrator);
        m.SetSzamitogepnev(k.Szamitogepnev);
        m.SetDBID(k.DBID);
        m.SetRendszerDb(k.RendszerDb);
        m.SetProgramId(k.ProgramId);
        m.SetJelszo(k.Jelszo);
        m.SetFelhasznalo(user);
        return m;
    }

    // Opens the viewer over the selection; the filter dialog is answered by its handler, the list by
    // the other.
    void view(journal::TNaplozas& m, const QString& company, const QString& year, ScriptedDialogs& dialogs,
              const std::function<int(QDialog&)>& filter, const std::function<void(TNaplozasForm&)>& list) {
        // Both answers are registered before the viewer is opened, because the windows appear
        // inside NaplozasAblak() and ask for them there.
        dialogs.onWindow(QStringLiteral("TNaploSzuresForm"), filter);
        // An empty handler registers no answer for the list window, which is how a test states
        // that no list may open. Otherwise the handler does its checks and the list is closed with
        // mrCancel. A failed QCOMPARE in a handler leaves just the handler; the failure is
        // recorded and the window still closes.
        if (list)
            dialogs.onWindow(QStringLiteral("TNaplozasForm"), [list](QDialog& d) {
                list(static_cast<TNaplozasForm&>(d));
                return int(mrCancel);
            });
        m.NaplozasAblak(nullptr, company, year);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<JournalFixture>(QStringLiteral("v"));
        DbConnection& su = TestEnv::Instance().Admin();
        admin = QUuid::fromString(
            su.scalar(QStringLiteral("SELECT id FROM %1.felhasznalok WHERE username = 'Rendszergazda'")
                          .arg(fx->systemSchema()))
                .toString());
        anna = fx->gk.AddUser(QStringLiteral("Anna"), QStringLiteral("a"));
        bela = fx->gk.AddUser(QStringLiteral("Béla"), QStringLiteral("b"));
        a25 = fx->gk.AddCompanyYear(QStringLiteral("Alfa Kft."), 2025);
        a26 = fx->gk.AddCompanyYear(QStringLiteral("Alfa Kft."), 2026);
        b26 = fx->gk.AddCompanyYear(QStringLiteral("Béta Bt."), 2026);
        gamma = fx->gk.AddCompanyYear(QStringLiteral("Gamma Zrt."), 2026);
        // Béta's year is left out on purpose: allCompaniesSkipTheYearsWithoutTheRight() checks
        // that the viewer itself creates the missing log.
        for (const QString& s : {a25, a26, gamma})
            su.exec(QStringLiteral("SELECT %1.CegNaploLetrehoz(?)").arg(fx->systemSchema()), {s});
        const QString s = fx->systemSchema();
        // The number after the event's code is the outcome, 0 for success and 1 for failure. The
        // three rows of the system log lie a day apart, which makes the newest-first order
        // certain.
        fx->InsertRow(s, 1001, 0, QStringLiteral("PC-01"), anna, QString(),
                      QStringLiteral("2026-01-10 08:00:00"));
        fx->InsertRow(s, 1001, 1, QStringLiteral("PC-02"), bela, QString(),
                      QStringLiteral("2026-01-11 09:00:00"));
        // A row without a user, which the list has to show as "-".
        fx->InsertRow(s, 7001, 0, QStringLiteral("PC-01"), QUuid(), QString(),
                      QStringLiteral("2026-01-12 10:00:00"));
        fx->InsertRow(a25, 10001, 0, QStringLiteral("PC-01"), anna, QStringLiteral("1/2025"),
                      QStringLiteral("2025-03-01 12:00:00"));
        fx->InsertRow(a25, 11001, 1, QStringLiteral("PC-02"), bela, QStringLiteral("1/2025"),
                      QStringLiteral("2025-03-02 12:00:00"));
        // Half a second after midnight, so a "from 2026-02-01" filter has to take in the very
        // start of the day. The workstations of the three rows, PC-01, PC-012 and PC_01, are
        // chosen so that exact, prefix and one-character patterns each give a different result.
        fx->InsertRow(a26, 10001, 0, QStringLiteral("PC-01"), anna, QStringLiteral("5/2026"),
                      QStringLiteral("2026-02-01 00:00:00.500"));
        fx->InsertRow(a26, 10003, 0, QStringLiteral("PC-012"), bela, QStringLiteral("B-7"),
                      QStringLiteral("2026-02-02 12:00:00"));
        // The last second of the day: a "to 2026-02-03" filter that stopped at midnight would lose
        // this row.
        fx->InsertRow(a26, 11001, 1, QStringLiteral("PC_01"), anna, QStringLiteral("5/2026"),
                      QStringLiteral("2026-02-03 23:59:59"));
        // Béla may not see the 2025 log of Alfa.
        fx->gk.Deny(a25, bela, QStringLiteral("ENAPLO_MEGTEKINT"));
    }

    // An empty company and year select the system log. The columns for company and year are absent
    // there and the year can't be chosen.
    void theAdministratorSeesTheSystemLog() {
        auto m = viewer(true, admin);
        ScriptedDialogs dialogs;
        view(m, QString(), QString(), dialogs, okFilter, [](TNaplozasForm& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Eseménynapló - 3 tétel listázva"));
            QCOMPARE(f.cbCeg->currentText(), QStringLiteral("(Rendszernapló)"));
            QVERIFY(!f.cbEv->isEnabled());
            QCOMPARE(shownFields(f), (QStringList{"TIPUS", "DATUM", "MEGNEVEZES", "XFELHASZNALONEV",
                                                  "BIZONYLATSZAM", "SZAMITOGEP"}));
            QCOMPARE(f.grdEnaplo->gridModel()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                     QStringLiteral("Típus"));
            // Newest first.
            QCOMPARE(column(f, "MEGNEVEZES"),
                     (QStringList{"Program indítása", "Fiók bejelentkezés", "Fiók bejelentkezés"}));
            // The row of 12 January comes first, then the failed one of 11 January, then the one
            // of 10 January. The failed row is therefore at index 1, which the colour check below
            // uses.
            QCOMPARE(column(f, "TIPUS"), (QStringList{"Sikeres", "Sikertelen", "Sikeres"}));
            QCOMPARE(column(f, "XFELHASZNALONEV"), (QStringList{"-", "Béla", "Anna"}));
            QCOMPARE(column(f, "DATUM")[0], QStringLiteral("2026.01.12. 10:00:00"));
            QVERIFY(f.actNaploTorles->isEnabled());
            QVERIFY(f.actBeallitasok->isEnabled());
            // Going back to the full list is offered only while a filter is in force.
            QVERIFY(!f.actTeljesLista->isEnabled());
            QVERIFY(f.actNyomtatas->isEnabled());
            // A failed row is red with black text.
            const QModelIndex failed = f.grdEnaplo->gridModel()->index(1, 0);
            QCOMPARE(f.grdEnaplo->gridModel()->data(failed, Qt::BackgroundRole).value<QColor>(),
                     QColor(255, 128, 128));
            QCOMPARE(f.grdEnaplo->gridModel()->data(failed, Qt::ForegroundRole).value<QColor>(),
                     QColor(Qt::black));
        });
    }

    // The list prints through the module's own list printer: its four targets, the shipped layout
    // of the data folder, and the preview of the listed rows under the layout's list name.
    void theListPrintsThroughTheModulesOwnPrinter() {
        // The data folder is a setting of the whole program, so it is pointed at a temporary
        // folder and put back when the test ends, also after a failed check. The guard is declared
        // after the folder and so runs before the folder is deleted.
        QTemporaryDir data;
        const QString previousData = AppPaths::dataFolder();
        AppPaths::setDataFolder(data.path());
        const test::Finally dataFolder([previousData] { AppPaths::setDataFolder(previousData); });
        QVERIFY(
            QFile::copy(ShippedLayout(QStringLiteral("enaplolek.ini"), 1), data.filePath("enaplolek.ini")));
        // QFile::copy takes over the permissions of its source, which may be read-only. The copy
        // is made writable for its owner.
        QFile::setPermissions(data.filePath("enaplolek.ini"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        auto m = viewer(true, admin);
        ScriptedDialogs dialogs;
        QStringList targets, problems;
        QString text;
        // Drives the printer window while it is open: notes the targets, picks the first one, the
        // screen, prints and closes the window. The findings go into local variables and are
        // compared once view() has returned.
        dialogs.whenShown(QStringLiteral("UgyfelListaNyomtForm"), [&](QDialog& d) {
            auto& printer = static_cast<TUgyfelListaNyomtForm&>(d);
            for (int i = 0; i < printer.NyomtHelyeCombo->count(); ++i)
                targets << printer.NyomtHelyeCombo->itemText(i);
            printer.SetTargetIndex(0);
            printer.NyomtatClick();
            printer.reject();
        });
        // The preview's document is written to a PDF and read back as text, so the checks below
        // see what a page contains and not just that a window appeared.
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), [&](QDialog&) {
            const QString file = data.filePath(QStringLiteral("naplo.pdf"));
            WriteReportPdf(SPreviewForm1().Viewer()->document(), file);
            text = Folded(PdfText(file));
            SPreviewForm1().reject();
        });
        view(m, QString(), QString(), dialogs, okFilter, [&](TNaplozasForm& f) {
            // The shipped layout is compared with the fields of the live request, so a column
            // renamed on one side only is reported here.
            problems = ShippedLayoutProblems(f.ListPrintRequest());
            f.actNyomtatas->trigger();
        });
        QCOMPARE(problems, QStringList());
        QCOMPARE(targets, (QStringList{"Képernyőre", "Nyomtatóra", "Excel-fájlba", "Szöveges fájlba"}));
        QVERIFY2(text.contains(QStringLiteral("Eseménynapló (Teljes lista)")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Időpont Esemény Felhasználó Hiv. szám Munkaállomás")),
                 qPrintable(text));
        // The dash is the user column of the row without a user. Its reference number is empty, so
        // the workstation follows directly after it.
        QVERIFY2(text.contains(QStringLiteral("Program indítása - PC-01")), qPrintable(text));
    }

    // Inside the program the list prints through the program's list printer, as every list does.
    void theListPrintsThroughTheProgramsPrinterWhenOneIsInstalled() {
        // The installed printer is shared by the whole program and its function writes into
        // printed. The guard is declared after printed and so removes the function before the list
        // it refers to is gone.
        QList<cv::ListPrintRequest> printed;
        cv::SetListPrinter([&](const cv::ListPrintRequest& r) { printed << r; });
        const auto restore = qScopeGuard([] { cv::SetListPrinter({}); });
        auto m = viewer(true, admin);
        ScriptedDialogs dialogs;
        QString caption;
        view(m, QString(), QString(), dialogs, okFilter, [&](TNaplozasForm& f) {
            caption = f.windowTitle();
            f.actNyomtatas->trigger();
        });
        QCOMPARE(printed.size(), 1);
        QVERIFY2(caption.startsWith(QStringLiteral("Eseménynapló")), qPrintable(caption));
        // The request carries the title of the window as its caption, including the count of the
        // listed entries.
        QCOMPARE(printed[0].caption, caption);
    }

    // The refusal does not stop the window from opening: it comes up with a warning, an empty list
    // and its actions disabled, so the user can still choose a company.
    void anOrdinaryUserIsRefusedTheSystemLog() {
        auto m = viewer(false, bela);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_RENDSZERNAPLO_NINCSENGEDELY")).answer(mrOk);
        view(m, QString(), QString(), dialogs, okFilter, [](TNaplozasForm& f) {
            QCOMPARE(f.adsEnaplo->recordCount(), 0);
            QVERIFY(!f.actSzures->isEnabled());
            QVERIFY(!f.actNaploTorles->isEnabled());
            QVERIFY(!f.actBeallitasok->isEnabled());
        });
        QCOMPARE(dialogs.shown()[0].caption, QStringLiteral("Hozzáférés megtagadva"));
        // The server refuses the system log to the ordinary-user login as well.
        auto user = fx->User();
        // Goes past the viewer and asks the server directly. The empty list above must not rest on
        // the user interface alone: the ordinary-user role has no right to read this table.
        QVERIFY_THROWS_EXCEPTION(EDbError, user->exec(QStringLiteral("SELECT * FROM enaplo")));
    }

    // Béla has no right to the log of Alfa 2025. When all companies are chosen, that year is
    // passed over and counted and the rest is still gathered, unlike the refusal in
    // oneYearWithoutTheRightIsRefused().
    void allCompaniesSkipTheYearsWithoutTheRight() {
        // A precondition for the last two checks: the log of Béta must not exist yet, or its
        // creation by the gathering would prove nothing.
        QVERIFY(!fx->HasLogTable(b26));
        auto m = viewer(false, bela);
        ScriptedDialogs dialogs;
        view(m, QStringLiteral("Alfa Kft."), QStringLiteral("2026"), dialogs, okFilter,
             [&](TNaplozasForm& f) {
                 QCOMPARE(f.cbEv->currentText(), QStringLiteral("2026"));
                 QCOMPARE(f.adsEnaplo->recordCount(), 3);
                 QVERIFY(!shownFields(f).contains(QStringLiteral("CEG")));
                 dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_KOTEGELT_NINCSENGEDELY"))
                     .answer(mrOk);
                 f.cbCeg->setCurrentIndex(1);
                 // The one year skipped is Alfa 2025. The 3 rows are those of Alfa 2026, as the
                 // logs of Béta and Gamma are still empty.
                 QCOMPARE(f.SkippedYears(), 1);
                 QCOMPARE(f.adsEnaplo->recordCount(), 3);
                 QVERIFY(shownFields(f).contains(QStringLiteral("CEG")));
                 QVERIFY(shownFields(f).contains(QStringLiteral("EV")));
                 const QStringList years = column(f, "EV");
                 QCOMPARE(QSet<QString>(years.begin(), years.end()), QSet<QString>{QStringLiteral("2026")});
                 // Deleting needs a single year.
                 QVERIFY(!f.PurgeTarget());
             });
        // The message names the number of skipped years, so the text changes with the count.
        QCOMPARE(dialogs.shown().last().text,
                 QStringLiteral("Összesen 1 év adatainak gyűjtése nem történt meg, mivel az adott év "
                                "eseménynaplójának megtekintéséhez nincs engedélye."));
        // The gathering made the log of the year that had none.
        QVERIFY(fx->HasLogTable(b26));
        QCOMPARE(fx->RowCount(b26), 0);
    }

    // Selecting the forbidden year by itself brings a different message from the one for a batch,
    // and none of the two rows of that log may reach the list.
    void oneYearWithoutTheRightIsRefused() {
        auto m = viewer(false, bela);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_CEGNAPLO_NINCSENGEDELY")).answer(mrOk);
        view(m, QStringLiteral("Alfa Kft."), QStringLiteral("2025"), dialogs, okFilter,
             [](TNaplozasForm& f) { QCOMPARE(f.adsEnaplo->recordCount(), 0); });
    }

    // Each row sets one control of the filter dialog. The references are expected newest first,
    // and the description is the text the viewer must give for that condition. All rows use Alfa
    // 2026, whose three entries read 5/2026, B-7, 5/2026 from the newest to the oldest.
    void theFilterSelectsTheRows_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("references");
        QTest::addColumn<QString>("description");
        // The control named is the one that gets unticked: clearing "successful" leaves the failed
        // entries, and the other way round in the next row.
        QTest::newRow("failed only") << "cbSikeres"
                                     << "" << QStringList{"5/2026"} << "Esemény típus: sikertelen,";
        QTest::newRow("successful only") << "cbSikertelen"
                                         << "" << QStringList{"B-7", "5/2026"} << "Esemény típus: sikeres,";
        // Without a wildcard the whole name must match, so PC-012 is left out although it begins
        // with the same characters.
        QTest::newRow("workstation exactly") << "edtMunkaallomas"
                                             << "PC-01" << QStringList{"5/2026"} << "Munkaállomás: PC-01,";
        // The star stands for any run of characters, an empty one included: PC-01 and PC-012
        // match, PC_01 does not.
        QTest::newRow("workstation beginning with")
            << "edtMunkaallomas"
            << "PC-01*" << QStringList{"B-7", "5/2026"} << "Munkaállomás: PC-01*,";
        // The question mark stands for exactly one character. PC-01 and PC_01 match, while PC-012
        // is one character too long.
        QTest::newRow("one character")
            << "edtMunkaallomas"
            << "PC?01" << QStringList{"5/2026", "5/2026"} << "Munkaállomás: PC?01,";
        // In SQL's LIKE an underscore matches any character. If it reached the query unescaped,
        // PC-01 would match too and this row would give two entries instead of one.
        QTest::newRow("underscore is no wildcard")
            << "edtMunkaallomas"
            << "PC_01" << QStringList{"5/2026"} << "Munkaállomás: PC_01,";
        QTest::newRow("reference, any case") << "edtHivSzam"
                                             << "b-*" << QStringList{"B-7"} << "Hivatkozási szám: b-*,";
        QTest::newRow("user") << "cbFelhasznalo"
                              << "Béla" << QStringList{"B-7"} << "Felhasználónév: Béla,";
        QTest::newRow("event") << "clbEsemenyek"
                               << "Kimenő számla rontása" << QStringList{"5/2026"}
                               << "Események: Kimenő számla rontása,";
        // The oldest entry lies at 00:00:00.500 of this day and must be in the result, so all
        // three rows are expected.
        QTest::newRow("from date, the whole first day")
            << "dtNyito"
            << "2026-02-01" << QStringList{"5/2026", "B-7", "5/2026"} << "Időpont: 2026.02.01. dátumtól,";
        // The newest entry lies at 23:59:59 of this day. Comparing with the bare date, which means
        // midnight, would drop it and give two rows.
        QTest::newRow("to date, the whole last day")
            << "dtZaro"
            << "2026-02-03" << QStringList{"5/2026", "B-7", "5/2026"} << "Időpont: 2026.02.03. dátumig,";
    }
    void theFilterSelectsTheRows() {
        QFETCH(QString, control);
        QFETCH(QString, value);
        QFETCH(QStringList, references);
        QFETCH(QString, description);
        auto m = viewer(true, admin);
        ScriptedDialogs dialogs;
        // Answers the dialog the way a user does: it sets the control and clicks the real OK
        // button, then returns the result the dialog itself arrived at. The conditions are thus
        // gathered by the dialog's own code and not by the test.
        auto filter = [&](QDialog& d) {
            auto& f = static_cast<journal::TNaploSzuresForm&>(d);
            if (control == QLatin1String("cbSikeres"))
                f.cbSikeres->setChecked(false);
            else if (control == QLatin1String("cbSikertelen"))
                f.cbSikertelen->setChecked(false);
            else if (control == QLatin1String("edtMunkaallomas"))
                f.edtMunkaallomas->setText(value);
            else if (control == QLatin1String("edtHivSzam"))
                f.edtHivSzam->setText(value);
            else if (control == QLatin1String("cbFelhasznalo"))
                f.cbFelhasznalo->setCurrentIndex(f.cbFelhasznalo->findText(value));
            else if (control == QLatin1String("clbEsemenyek"))
                f.clbEsemenyek->findItems(value, Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
            else if (control == QLatin1String("dtNyito"))
                f.dtNyito->setDate(QDate::fromString(value, Qt::ISODate));
            else if (control == QLatin1String("dtZaro"))
                f.dtZaro->setDate(QDate::fromString(value, Qt::ISODate));
            f.btnOK->click();
            return d.result();
        };
        view(m, QStringLiteral("Alfa Kft."), QStringLiteral("2026"), dialogs, filter, [&](TNaplozasForm& f) {
            QStringList refs = column(f, "BIZONYLATSZAM");
            QCOMPARE(refs, references);
            QVERIFY(f.windowTitle().endsWith(QStringLiteral(" (Szűrt lista)")));
            QVERIFY(f.actTeljesLista->isEnabled());
            QVERIFY(f.Session().Descriptions().contains(description));
            // The full list forgets the filter.
            f.actTeljesLista->trigger();
            // All three entries are back, although the filter dialog was not opened again.
            QCOMPARE(f.adsEnaplo->recordCount(), 3);
            QVERIFY(!f.actTeljesLista->isEnabled());
        });
    }

    // Follows a filter there and back: from the controls into the record, from the record into a
    // newly opened dialog, and then to an empty record through the full-list button.
    void theFilterDialogShowsTheRecordAgain() {
        auto m = viewer(true, admin);
        ScriptedDialogs dialogs;
        auto tick = [](QDialog& d) {
            auto& f = static_cast<journal::TNaploSzuresForm&>(d);
            f.clbEsemenyek->findItems(QStringLiteral("Kimenő számla rontása"), Qt::MatchExactly)
                .value(0)
                ->setCheckState(Qt::Checked);
            f.cbSikertelen->setChecked(false);
            f.btnOK->click();
            return d.result();
        };
        view(m, QStringLiteral("Alfa Kft."), QStringLiteral("2026"), dialogs, tick, [&](TNaplozasForm& f) {
            // The codes are stored in brackets. They keep one code from being found inside
            // another: the text 1001 occurs in 11001, but (1001) does not occur in (11001).
            QCOMPARE(f.Session().Szuro.EsemenyLista, QStringLiteral("(11001)"));
            // Registered while the list is open, because the action triggered below opens the
            // filter dialog a second time. QVERIFY ends in a return without a value, so a handler
            // that returns int can't use it; it reports a mismatch by answering mrCancel, and the
            // count and the record checked afterwards then show it.
            dialogs.onWindow(QStringLiteral("TNaploSzuresForm"), [](QDialog& d) {
                auto& s = static_cast<journal::TNaploSzuresForm&>(d);
                QStringList ticked;
                for (int i = 0; i < s.clbEsemenyek->count(); ++i)
                    if (s.clbEsemenyek->item(i)->checkState() == Qt::Checked)
                        ticked << s.clbEsemenyek->item(i)->text();
                // 11001 only, not 1001.
                if (ticked != QStringList{QStringLiteral("Kimenő számla rontása")} ||
                    s.cbSikertelen->isChecked() || !s.cbSikeres->isChecked())
                    return int(mrCancel);
                // The last ticked type cannot be cleared.
                s.cbSikeres->setChecked(false);
                // With both types cleared nothing could be listed, so the dialog has to tick this
                // box again by itself.
                if (!s.cbSikeres->isChecked())
                    return int(mrCancel);
                s.btnTeljesLista->click();
                return s.result();
            });
            f.actSzures->trigger();
            QCOMPARE(f.adsEnaplo->recordCount(), 3);
            QCOMPARE(f.Session().Szuro.EsemenyLista, QString());
        });
    }

    // The empty handler at the end registers no answer for a list window. The filter's handler
    // answers mrCancel only if the button really rejected the dialog, so a button that did nothing
    // would let the list open.
    void cancellingTheFilterDialogOpensNoList() {
        auto m = viewer(true, admin);
        ScriptedDialogs dialogs;
        view(m, QString(), QString(), dialogs,
             [](QDialog& d) {
                 static_cast<journal::TNaploSzuresForm&>(d).btnMegse->click();
                 return d.result() == QDialog::Rejected ? int(mrCancel) : int(mrOk);
             },
             {});
    }

    void theListSortsByChoiceAndByTitle() {
        auto m = viewer(true, admin);
        ScriptedDialogs dialogs;
        view(m, QStringLiteral("Alfa Kft."), QStringLiteral("2026"), dialogs, okFilter,
             [&](TNaplozasForm& f) {
                 QCOMPARE(f.cbRendezes->currentText(), QStringLiteral("Időpont (Csökkenő)"));
                 // Six columns with two directions each give 12 choices, ascending before
                 // descending, in the order of the columns.
                 QCOMPARE(f.SortChoices().size(), 12);
                 QCOMPARE(f.SortChoices().first(), QStringLiteral("Típus (Növekvő)"));
                 QCOMPARE(f.mnuSorrend->actions().size(), 12);
                 // The ampersand marks the keyboard shortcut in the menu texts. The choice has to
                 // be recognised with it, although the combo box shows the same text without it.
                 f.SetSortByChoice(QStringLiteral("&Hivatkozási szám (Növekvő)"));
                 QCOMPARE(column(f, "BIZONYLATSZAM"), (QStringList{"5/2026", "5/2026", "B-7"}));
                 QCOMPARE(f.SortField(), QStringLiteral("BIZONYLATSZAM"));
                 // The reference number is the fifth column, so four pairs come before it: 4 * 2 =
                 // 8 is its ascending choice and 9 the descending one.
                 QVERIFY(f.pmnuSorrend->actions()[8]->isChecked());
                 // A click on the sorted column's title turns the direction.
                 emit f.grdEnaplo->titleButtonClick(QStringLiteral("BIZONYLATSZAM"));
                 QCOMPARE(f.SortDirection(), QStringLiteral("DESC"));
                 QCOMPARE(column(f, "BIZONYLATSZAM").first(), QStringLiteral("B-7"));
                 QCOMPARE(f.cbRendezes->currentText(), QStringLiteral("Hivatkozási szám (Csökkenő)"));
                 // Another column keeps the direction.
                 emit f.grdEnaplo->titleButtonClick(QStringLiteral("SZAMITOGEP"));
                 QCOMPARE(f.SortField(), QStringLiteral("SZAMITOGEP"));
                 QCOMPARE(f.SortDirection(), QStringLiteral("DESC"));
                 const QStringList computers = column(f, "SZAMITOGEP");
                 // In descending order the longer name stands before the one it begins with, so
                 // PC-012 precedes PC-01.
                 QVERIFY(computers.indexOf(QStringLiteral("PC-012")) <
                         computers.indexOf(QStringLiteral("PC-01")));
             });
    }

    // A key pressed in the grid opens the quick search on the selected column. The list is then
    // sorted by that column, ascending, since the search looks for the beginning of the texts.
    void typingSearchesTheCurrentColumn() {
        auto m = viewer(true, admin);
        ScriptedDialogs dialogs;
        view(m, QStringLiteral("Alfa Kft."), QStringLiteral("2026"), dialogs, okFilter,
             [&](TNaplozasForm& f) {
                 f.grdEnaplo->setSelectedField(QStringLiteral("MEGNEVEZES"));
                 // The shared quick search, bound to the list and the column, with the character.
                 dialogs.onWindow(QStringLiteral("GyorskeresesForm"), [](QDialog& d) {
                     auto& s = static_cast<TGyorskeresesForm&>(d);
                     // The key that opened the window must already be in its box, otherwise the
                     // first character typed would be lost.
                     if (s.wwIncrementalSearch1->text() != QLatin1String("k"))
                         return int(mrCancel);
                     s.Search();
                     return int(mrOk);
                 });
                 QTest::keyClick(f.grdEnaplo, Qt::Key_K, Qt::NoModifier);
                 QCOMPARE(f.SortField(), QStringLiteral("MEGNEVEZES"));
                 QCOMPARE(f.SortDirection(), QStringLiteral("ASC"));
                 // A lower-case k finds the name beginning with a capital K, so the case of the
                 // typed character doesn't matter.
                 QCOMPARE(f.adsEnaplo->fieldValue(QStringLiteral("MEGNEVEZES")).toString(),
                          QStringLiteral("Kimenő számla rontása"));
             });
    }

    void theSearchFindsTheNextRowOfTheColumn() {
        auto m = viewer(true, admin);
        ScriptedDialogs dialogs;
        view(m, QStringLiteral("Alfa Kft."), QStringLiteral("2026"), dialogs, okFilter,
             [&](TNaplozasForm& f) {
                 f.grdEnaplo->setSelectedField(QStringLiteral("BIZONYLATSZAM"));
                 // The place where the search starts decides the result, so the list is set to its
                 // first row explicitly.
                 f.adsEnaplo->first();
                 QList<int> found;
                 dialogs.onWindow(QStringLiteral("TNaploKeresesForm"), [&](QDialog& d) {
                     auto& s = static_cast<journal::TNaploKeresesForm&>(d);
                     s.edtMit->setText(QStringLiteral("5/"));
                     // From the row after the current one to the end.
                     for (int i = 0; i < 3; ++i) {
                         s.btnKovetkezo->click();
                         found << f.adsEnaplo->recNo();
                     }
                     return int(mrOk);
                 });
                 f.actKereses->trigger();
                 // The rows are 5/2026, B-7, 5/2026. From row 1 the first click goes to row 3,
                 // because the search begins after the current row. The next two find nothing
                 // further and stay there; a search that started over from the top would give 1 as
                 // well.
                 QCOMPARE(found, (QList<int>{3, 3, 3}));
             });
    }

    // The window for a single entry has no list of its own: its Next button moves the current row
    // of the list behind it, and the row stays moved after the window is closed.
    void theSingleEntryWindowWalksTheList() {
        auto m = viewer(true, admin);
        ScriptedDialogs dialogs;
        view(m, QString(), QString(), dialogs, okFilter, [&](TNaplozasForm& f) {
            f.cbCeg->setCurrentIndex(1);
            // All companies together: 2 entries of Alfa 2025 and 3 of Alfa 2026. The logs of Béta
            // and Gamma add nothing at this point.
            QCOMPARE(f.adsEnaplo->recordCount(), 5);
            f.adsEnaplo->first();
            // These are read before the window opens, because its title must name the entry it
            // starts on and the walk changes the current row.
            const QString id = f.adsEnaplo->fieldValue(QStringLiteral("ID")).toString();
            const QString year = f.adsEnaplo->fieldValue(QStringLiteral("EV")).toString();
            const QString company = f.adsEnaplo->fieldValue(QStringLiteral("CEG")).toString();
            dialogs.onWindow(QStringLiteral("TNaploKivetitForm"), [&](QDialog& d) {
                auto& k = static_cast<journal::TNaploKivetitForm&>(d);
                if (k.windowTitle() !=
                        QStringLiteral("Esemény megtekintése - [%1/%2/%3]").arg(id, year, company) ||
                    k.btnElozo->isEnabled())
                    return int(mrCancel);
                k.btnKovetkezo->click();
                // After the step the fields must be filled from the second entry. The answer
                // mrCancel stands for a mismatch.
                return k.edtFelhasznalonev->text().isEmpty() ? int(mrCancel) : int(mrOk);
            });
            QTest::keyClick(f.grdEnaplo, Qt::Key_Return);
            QCOMPARE(f.adsEnaplo->recNo(), 2);
        });
    }

    void cancellingStopsTheGatheringAndKeepsWhatWasGathered() {
        auto m = viewer(true, admin);
        ScriptedDialogs dialogs;
        view(m, QStringLiteral("Alfa Kft."), QStringLiteral("2026"), dialogs, okFilter,
             [&](TNaplozasForm& f) {
                 // Another session holds the 2026 log: its gathering waits until it is cancelled.
                 DbConnection lock(QStringLiteral("lock"));
                 lock.setParams({TestEnv::Instance().ServerName(), a26, TestEnv::Superuser(), QString(),
                                 QStringLiteral("tests")});
                 lock.open();
                 lock.beginTrans();
                 // This is the one lock mode of PostgreSQL that a plain SELECT waits for; a weaker
                 // one would let the gathering run through. LOCK TABLE holds until the end of a
                 // transaction, so one was begun first.
                 lock.exec(QStringLiteral("LOCK TABLE enaplo IN ACCESS EXCLUSIVE MODE"));
                 // The timer has to be started before the choice below, which returns only when
                 // the gathering is over. The click arrives meanwhile, so the gathering must keep
                 // handling events while the server makes it wait.
                 QTimer::singleShot(500, f.ProgressForm.get(), [&f] { f.ProgressForm->btnMegse->click(); });
                 f.cbCeg->setCurrentIndex(1);
                 // Frees the log at once, before the checks, so that a failed one can't leave the
                 // other tests waiting for it.
                 lock.rollbackTrans();
                 QVERIFY(f.Cancelled());
                 QVERIFY(f.windowTitle().endsWith(QStringLiteral(" (MEGSZAKÍTVA)")));
                 // The 2025 log came before the one that waited.
                 QCOMPARE(column(f, "EV"), (QStringList{"2025", "2025"}));
                 // The list has to be usable again after a cancelled run, with the progress window
                 // gone.
                 QVERIFY(f.isEnabled());
                 QVERIFY(!f.ProgressForm->isVisible());
             });
    }

    void theSettingsSwitchCategoriesOnlyWithOk_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Mégse") << false;
    }
    void theSettingsSwitchCategoriesOnlyWithOk() {
        QFETCH(bool, ok);
        // Sets a known start for both rows of the data: the OK row leaves the category switched
        // on, and the Mégse row would otherwise read 1 without having changed anything.
        fx->SwitchOff({10});
        auto m = viewer(true, admin);
        ScriptedDialogs dialogs;
        view(m, QString(), QString(), dialogs, okFilter, [&](TNaplozasForm& f) {
            dialogs.onWindow(QStringLiteral("TNaploBeallForm"), [ok](QDialog& d) {
                auto& b = static_cast<journal::TNaploBeallForm&>(d);
                // Only visible categories, system ones in navy.
                if (b.grdKategoriak->rowCount() != 18)
                    return int(mrCancel);
                for (int r = 0; r < b.grdKategoriak->rowCount(); ++r)
                    if (b.grdKategoriak->item(r, 0)->text() == QStringLiteral("Bizonylat rögzítése")) {
                        // The click goes to a position in the viewport and not to an item. The
                        // cell has to be scrolled into view first, or its rectangle would lie
                        // outside and the click would miss it.
                        b.grdKategoriak->scrollToItem(b.grdKategoriak->item(r, 1));
                        const QRect cell = b.grdKategoriak->visualItemRect(b.grdKategoriak->item(r, 1));
                        QTest::mouseClick(b.grdKategoriak->viewport(), Qt::LeftButton, {}, cell.center());
                    }
                (ok ? b.btnOK : b.btnMegse)->click();
                return b.result() == QDialog::Accepted ? int(mrOk) : int(mrCancel);
            });
            f.actBeallitasok->trigger();
        });
        // Read from the database after the windows are closed, so a switch that was shown but not
        // stored, or stored in spite of Mégse, is caught.
        QCOMPARE(TestEnv::Instance()
                     .Admin()
                     .scalar(QStringLiteral("SELECT sikeres FROM %1.enaplokategoria WHERE kod = 10")
                                 .arg(fx->systemSchema()))
                     .toInt(),
                 ok ? 1 : 0);
    }

    // With a folder given by the host the pages come from there. With an empty setting they come
    // from the Help folder beside the program.
    void helpShowsEachWindowsTopic_data() {
        QTest::addColumn<bool>("hostFolder");
        QTest::newRow("the host's help folder") << true;
        QTest::newRow("the program's help pages") << false;
    }
    void helpShowsEachWindowsTopic() {
        QFETCH(bool, hostFolder);
        const QString folder = TestEnv::Instance().TempFolder() + QStringLiteral("/sugo");
        QDir().mkpath(folder);
        // Takes the place of the real runner for the length of the test: the addresses are
        // recorded in openedUrls and can be compared at the end.
        FakeProcessRunner runner;
        auto m = viewer(true, admin);
        m.SetProgramHelp(hostFolder ? folder : QString());
        ScriptedDialogs dialogs;
        view(m, QString(), QString(), dialogs, okFilter, [&](TNaplozasForm& f) {
            for (QWidget* window : {static_cast<QWidget*>(&f), static_cast<QWidget*>(f.SzuresForm)}) {
                // The search is limited to the direct children, so that each window is found with
                // its own help action and not with one of a window beneath it.
                QAction* help =
                    window->findChild<QAction*>(QStringLiteral("actSugo"), Qt::FindDirectChildrenOnly);
                QVERIFY(help && help->shortcut() == QKeySequence(QKeySequence::HelpContents));
                help->trigger();
            }
        });
        const QString base = hostFolder ? folder : AppPaths::programFolder() + QStringLiteral("/Help");
        // The order matters: the list's page was asked for first, then the filter's.
        QCOMPARE(runner.openedUrls,
                 (QList<QUrl>{QUrl::fromLocalFile(base + QStringLiteral("/Lapok/Esemenynaplo.htm")),
                              QUrl::fromLocalFile(base + QStringLiteral("/Lapok/EsemenynaploSzures.htm"))}));
    }

    void theViewerSpeaksTheHostsLanguage() {
        const QString s = fx->systemSchema();
        DbConnection& su = TestEnv::Instance().Admin();
        su.exec(QStringLiteral(
                    "CREATE TABLE %1.language (id int GENERATED BY DEFAULT AS IDENTITY, str_key varchar(50), "
                    "o_type char(1), frm varchar(50), lan1 text, lan2 text, lan3 text, lan4 text, lan5 text, "
                    "lan6 text)")
                    .arg(s));
        su.exec(QStringLiteral("GRANT SELECT ON %1.language TO %2").arg(s, fx->adminRole()));
        // The fixture is shared, so the translation, the table and the loaded texts all have to be
        // taken back, also after a failed check. Otherwise the later tests would see English
        // names.
        const test::Finally shipped([&su, s] {
            su.exec(QStringLiteral("UPDATE %1.enaploesemenyek SET lan2 = NULL WHERE kod = 7001").arg(s));
            su.exec(QStringLiteral("DROP TABLE %1.language").arg(s));
            journal::ResetLanguageState();
        });
        // A text belongs either to the whole module, with an empty frm, or to one window, named in
        // frm. One of each kind is translated, and a title with a place for the count.
        su.exec(
            QStringLiteral(
                "INSERT INTO %1.language (str_key, o_type, frm, lan2) VALUES ('rvTip', 'M', NULL, 'Type'), "
                "('msgCapEsemenynaploTetelek', 'D', 'TNaplozasForm', 'Event log - %s items'), "
                "('lblCeg', 'N', 'TNaplozasForm', 'Com&pany: ')")
                .arg(s));
        su.exec(
            QStringLiteral("UPDATE %1.enaploesemenyek SET lan2 = 'Program start' WHERE kod = 7001").arg(s));
        auto host = fx->Admin();
        auto m = viewer(true, admin);
        m.SetRendszerConnection(host.get());
        // Loads the texts through the host's connection. The language is still the default one, so
        // the next check expects the Hungarian text even though a translation was just added;
        // SetProgramLanguage() then switches over.
        m.InitLang();
        QCOMPARE(journal::Text(QStringLiteral("rvTip")), QStringLiteral("Típus"));
        m.SetProgramLanguage(QStringLiteral("LAN2"));
        ScriptedDialogs dialogs;
        view(m, QString(), QString(), dialogs, okFilter, [](TNaplozasForm& f) {
            // The translated pattern is "Event log - %s items", and the count 3 takes the place of
            // %s.
            QCOMPARE(f.windowTitle(), QStringLiteral("Event log - 3 items"));
            QCOMPARE(f.lblCeg->text(), QStringLiteral("Com&pany: "));
            QCOMPARE(f.grdEnaplo->gridModel()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                     QStringLiteral("Type"));
            // An event without a translation keeps its Hungarian name.
            QCOMPARE(column(f, "MEGNEVEZES"),
                     (QStringList{"Program start", "Fiók bejelentkezés", "Fiók bejelentkezés"}));
        });
        QVERIFY(journal::TextsLoaded());
        // The connection was lent by the host, so the viewer must not close it when its window
        // closes.
        QVERIFY(host->isOpen());
    }

    void thePurgeAsksAndEmptiesTheLogShown_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("no") << int(mrNo);
        QTest::newRow("yes") << int(mrYes);
    }
    void thePurgeAsksAndEmptiesTheLogShown() {
        QFETCH(int, answer);
        // The "no" row of the data leaves its two entries behind, so the log is emptied first and
        // both rows begin with exactly 2.
        TestEnv::Instance().Admin().exec(QStringLiteral("DELETE FROM %1.enaplo").arg(gamma));
        fx->InsertRow(gamma, 10001, 0, QStringLiteral("PC-09"), anna);
        fx->InsertRow(gamma, 10002, 0, QStringLiteral("PC-09"), anna);
        // Kept to show at the end that the purge emptied the log of Gamma alone.
        const int system = fx->RowCount(fx->systemSchema());
        const int other = fx->RowCount(a26);
        auto m = viewer(true, admin);
        ScriptedDialogs dialogs;
        view(m, QStringLiteral("Gamma Zrt."), QStringLiteral("2026"), dialogs, okFilter,
             [&](TNaplozasForm& f) {
                 // A single company and year yield the schema to be purged. With several years
                 // chosen there is no target, and the action answers with a warning instead of a
                 // question.
                 QCOMPARE(f.PurgeTarget(), std::optional<QString>(gamma));
                 // A company with all its years is refused.
                 f.cbEv->setCurrentIndex(0);
                 dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_NAPLOLISTA_TOROL_TOBB_EV"))
                     .answer(mrOk);
                 f.actNaploTorles->trigger();
                 QCOMPARE(fx->RowCount(gamma), 2);
                 f.cbEv->setCurrentIndex(1);
                 dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_NAPLOLISTA_TOROL"))
                     .answer(answer);
                 f.actNaploTorles->trigger();
                 // After "yes" the list is gathered again and is empty, and an empty log offers
                 // nothing to delete, so the action is switched off. After "no" both stay as they
                 // were.
                 QCOMPARE(f.adsEnaplo->recordCount(), answer == mrYes ? 0 : 2);
                 QCOMPARE(f.actNaploTorles->isEnabled(), answer != mrYes);
             });
        QCOMPARE(fx->RowCount(gamma), answer == mrYes ? 0 : 2);
        QCOMPARE(fx->RowCount(fx->systemSchema()), system);
        QCOMPARE(fx->RowCount(a26), other);
    }

    // The logs lose rows only through the purge, and the purge checks its caller itself: an ordinary
    // login refused, also where somebody gave it the right to call the purge; only a log of the
    // installation is purged.
    void thePurgeIsTheAdministratorsOnly() {
        const QString s = fx->systemSchema();
        DbConnection& su = TestEnv::Instance().Admin();
        fx->InsertRow(gamma, 10001, 0, QStringLiteral("PC-09"), anna);
        const int rows = fx->RowCount(gamma);
        // The right to call the function is granted deliberately. Without it the server would
        // refuse the call before the function began, and its own check of the caller would not be
        // reached.
        su.exec(
            QStringLiteral("GRANT EXECUTE ON FUNCTION %1.NaploTorles(varchar) TO %2").arg(s, fx->userRole()));
        auto user = fx->User(gamma);
        try {
            user->exec(QStringLiteral("SELECT %1.NaploTorles(?)").arg(s), {gamma});
            QFAIL("the ordinary login purged a log");
        } catch (const EDbError& e) {
            // 42501 is the SQLSTATE for insufficient privilege, which the server also gives when
            // EXECUTE itself is missing. The text with the function's name tells the two apart and
            // proves that the refusal came from inside.
            QCOMPARE(e.sqlState(), QStringLiteral("42501"));
            QVERIFY2(e.message().contains(QLatin1String("NaploTorles: permission denied")),
                     qPrintable(e.message()));
        }
        // The extra right is taken back because the fixture is shared.
        su.exec(QStringLiteral("REVOKE EXECUTE ON FUNCTION %1.NaploTorles(varchar) FROM %2")
                    .arg(s, fx->userRole()));
        QCOMPARE(fx->RowCount(gamma), rows);
        auto administrator = fx->Admin();
        // The right caller with the wrong target: pg_catalog is a real schema but no log of the
        // installation, so the function must refuse it.
        QVERIFY_THROWS_EXCEPTION(
            EDbError, administrator->exec(QStringLiteral("SELECT %1.NaploTorles('pg_catalog')").arg(s)));
        // The function returns the number of deleted entries, which must equal the count taken
        // before the refused attempts.
        QCOMPARE(administrator->scalar(QStringLiteral("SELECT %1.NaploTorles(?)").arg(s), {gamma}).toInt(),
                 rows);
        QCOMPARE(fx->RowCount(gamma), 0);
    }
};

// As in the other test program, the moc output must follow the class, because the Q_OBJECT class
// is declared in the .cpp itself.
CV_TEST_MAIN(TestJournalViewer)
#include "test_journal_viewer.moc"
