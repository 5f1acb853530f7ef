// SPDX-License-Identifier: LicenseRef-Corvantis
// The single-entry bookkeeping columns in CIMEK: forty unused columns on an empty table, the four
// built-in sets (after the question, in one transaction, one set left when two workstations reset at
// once), the rights of the reset and import entries, a caption and a flag edited in the grid, and a
// failed connection to the other program that changes nothing.
#include "common/SessionState.h"
#include "platform/DbConnection.h"
#include "reports/ReportRows.h"
#include "reports/singleentry/SingleEntryColumns.h"
#include "reports/singleentry/TOszlopAtvetPandorbolForm.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <thread>

using namespace cv;
using namespace cv::test;

// Drives the column form and the SingleEntryColumns functions against a company schema and checks
// both the grid and the rows left in cimek. One fixture serves all tests, but the table is emptied
// before each test and each data row, so a test fills it by opening the form, by EnsureColumns or
// by its own insert. The session's right check is global: it grants everything unless a test
// replaces it. Dialogs are scripted before the action that raises them, since the answer is needed
// while the action runs.
class TestSingleEntryColumns : public QObject {
    Q_OBJECT
    std::unique_ptr<ShopFixture> fx;

    // Reads the grid, not the table: column 0 holds the tick and column 1 the caption, so an
    // unused column gives "- (nem használt)". Only the side chosen by the radio buttons is listed.
    QStringList shown(const TOszlopAtvetPandorbolForm& form) {
        QStringList out;
        for (int i = 0; i < form.grdOszlopok->rowCount(); ++i)
            out << QStringLiteral("%1 %2").arg(
                form.grdOszlopok->item(i, 0)->checkState() == Qt::Checked ? "x" : "-",
                form.grdOszlopok->item(i, 1)->text());
        return out;
    }
    // Reads the table, not the grid. Sorting by nev puts the BEV_ income columns before the KIA_
    // expense columns, which the checks on the first and last row rely on.
    QStringList used() { return fx->rows("SELECT nev, szoveg FROM cimek WHERE lathato = 1 ORDER BY nev"); }

private slots:
    void initTestCase() {
        fx = std::make_unique<ShopFixture>();
        Session().HasRight = [](const QString&) { return true; };
    }
    void init() { fx->clear({"cimek"}); }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }

    // The first opening writes twenty unused income and twenty unused expense columns.
    void emptyTableGetsFortyUnusedColumns() {
        TOszlopAtvetPandorbolForm form;
        form.show();
        QCOMPARE(fx->rows("SELECT count(*), count(DISTINCT nev) FROM cimek"), QStringList{"40 40"});
        // Income is the side shown on opening; the expense side appears only after rbKiadas is
        // checked.
        QCOMPARE(shown(form), QStringList(20, "- (nem használt)"));
        form.rbKiadas->setChecked(true);
        QCOMPARE(shown(form).size(), 20);
        QCOMPARE(fx->rows("SELECT min(nev), max(nev) FROM cimek WHERE nev LIKE 'KIA%'"),
                 QStringList{"KIA_01 KIA_20"});
        form.close();
    }

    void builtInSetsReplaceTheColumns_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("income");
        QTest::addColumn<int>("expense");
        QTest::addColumn<QString>("firstIncome");
        QTest::addColumn<QString>("lastExpense");
        QTest::newRow("Pandor") << 1 << 4 << 9 << "Az értékesítés árbevétele és bevételek"
                                << "A jegyzet tőke és tőketartalék";
        QTest::newRow("Pénztárkönyv") << 2 << 3 << 7 << "Adóalapba beszámító értékesítési bevétel"
                                      << "Költségnek nem minősülő, egyéb";
        QTest::newRow("Alapítvány") << 3 << 5 << 11 << "Alapítványi bevétel"
                                    << "Saját tőke (induló tőke) tőkeváltozás";
        QTest::newRow("Társasház") << 4 << 3 << 4 << "Társtulajdonosok befizetései"
                                   << "A munkabér közterhei";
    }
    void builtInSetsReplaceTheColumns() {
        QFETCH(int, set);
        QFETCH(int, income);
        QFETCH(int, expense);
        QFETCH(QString, firstIncome);
        QFETCH(QString, lastExpense);
        // A column of the user's own stands in BEV_01, where each set puts its first income
        // caption, so the reset has to overwrite it.
        fx->insert("cimek", {{"nev", "BEV_01"}, {"szoveg", "Saját"}, {"lathato", 1}});
        TOszlopAtvetPandorbolForm form;
        form.show();
        // The order must follow the set numbers of the data rows, since set 1 takes actions[0].
        QAction* actions[] = {form.actPandor, form.actPenztarkonyv, form.actAlapitvany, form.actTarsashaz};
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "MSG_OSZLOPOK_VISSZAALLIT")
            .saying("Ha az oszlopokat visszaállítja alapértelmezettre, elvész az összes egyéni módosítás. "
                    "Folytatja?")
            .answer(mrYes);
        actions[set - 1]->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(fx->rows("SELECT count(*) FROM cimek"), QStringList{"40"});
        const QStringList rows = used();
        QCOMPARE(rows.size(), income + expense);
        QCOMPARE(rows.first(), "BEV_01 " + firstIncome);
        // The number is padded to two digits as in the table: 9 expense columns make "KIA_09 ".
        // The padding also keeps text order equal to number order.
        QCOMPARE(rows.last(), QStringLiteral("KIA_%1 ").arg(expense, 2, 10, QLatin1Char('0')) + lastExpense);
        QCOMPARE(shown(form).first(), "x " + firstIncome);
        // Grid rows count from 0, so after a set with 4 income columns index 4 is the fifth row,
        // the first unused one.
        QCOMPARE(shown(form)[income], QString("- (nem használt)"));
        form.close();
    }

    // No to the question changes nothing; without one of the three rights the sets are disabled, and
    // without the import right the import.
    void resetAsksAndNeedsItsRights() {
        TOszlopAtvetPandorbolForm form;
        form.show();
        // The forty rows exist only once the form has been shown, so the update has to follow
        // show().
        fx->db().exec("UPDATE cimek SET szoveg = 'Saját', lathato = 1 WHERE nev = 'BEV_02'");
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "MSG_OSZLOPOK_VISSZAALLIT").answer(mrNo);
        form.actTarsashaz->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(used(), QStringList{"BEV_02 Saját"});
        form.close();
        // A failing QCOMPARE returns from the function at once; the guard still gives all rights
        // back, so later tests do not run with one refused.
        const test::Finally rights([] { Session().HasRight = [](const QString&) { return true; }; });
        for (const char* refused : {"FOKONYV_SZAMOK_KIALLITAS", "FOKONYV_SZAMOK_MODOSITAS",
                                    "FOKONYV_SZAMOK_TORLES", "FOKONYV_SZAMOK_IMPORTALAS"}) {
            Session().HasRight = [refused](const QString& right) { return right != QLatin1String(refused); };
            TOszlopAtvetPandorbolForm limited;
            limited.show();
            // refused is a char pointer; the QByteArray makes this a comparison of text rather
            // than of addresses.
            const bool importOnly = QByteArray(refused) == "FOKONYV_SZAMOK_IMPORTALAS";
            QCOMPARE(limited.actPandor->isEnabled(), importOnly);
            QCOMPARE(limited.actTarsashaz->isEnabled(), importOnly);
            QCOMPARE(limited.actImport->isEnabled(), !importOnly);
            limited.close();
        }
    }

    // A caption typed in the grid is stored when the user moves to the radio buttons, a tick at once.
    void editsInTheGridAreStored() {
        TOszlopAtvetPandorbolForm form;
        form.show();
        // Keyboard focus needs an active window: without one, focusWidget() would not give the
        // cell editor below.
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.grdOszlopok->item(2, 0)->setCheckState(Qt::Checked);
        QCOMPARE(used(), QStringList{"BEV_03 (nem használt)"});
        form.grdOszlopok->setCurrentCell(0, 1);
        form.grdOszlopok->editItem(form.grdOszlopok->item(0, 1));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->setText("Árbevétel");
        // Taking the focus away closes the editor and commits its text, the step that has to store
        // the caption.
        form.rbKiadas->setFocus();
        QCOMPARE(fx->rows("SELECT szoveg FROM cimek WHERE nev = 'BEV_01'"), QStringList{"Árbevétel"});
        form.close();
    }

    // Two workstations resetting at once leave one whole set, not two.
    void workstationsResettingAtOnceLeaveOneSet() {
        // The forty rows are written before the threads start, so both stations only replace an
        // existing set.
        SingleEntryColumns::EnsureColumns(fx->db());
        const auto station = [this](SingleEntryColumns::Set set) {
            // Each thread opens its own connection, because a Qt database connection may be used
            // only in the thread that made it. The set number keeps the two names apart.
            DbConnection c(QStringLiteral("Workstation%1").arg(int(set)));
            c.setParams(ConnectionParams{TestEnv::Instance().ServerName(), fx->schema(),
                                         fx->company().login(), fx->company().password(), "tests"});
            c.open();
            // Ten rounds each make it likely that the two resets really overlap.
            for (int i = 0; i < 10; ++i)
                SingleEntryColumns::ApplySet(c, set);
        };
        std::thread a([&] { station(SingleEntryColumns::Pandor); });
        std::thread b([&] { station(SingleEntryColumns::Tarsashaz); });
        a.join();
        b.join();
        QCOMPARE(fx->rows("SELECT count(*), count(DISTINCT nev) FROM cimek"), QStringList{"40 40"});
        const int usedColumns = int(used().size());
        // Either station may finish last, so both totals are right: 4 + 9 = 13 for Pandor, 3 + 4 =
        // 7 for Tarsashaz. A mix of the two would show as 4 + 4 = 8 or 3 + 9 = 12.
        QVERIFY2(usedColumns == 13 || usedColumns == 7, qPrintable(used().join('\n')));
    }

    // Without the other program installed the import says so and leaves the columns as they were.
    void failedImportChangesNothing() {
        TOszlopAtvetPandorbolForm form;
        form.show();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString())
            .saying("Az egyszeres könyvviteli program nincs telepítve erre a gépre.");
        form.actImport->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The failure must not leave the window disabled.
        QVERIFY(form.isEnabled());
        QCOMPARE(fx->rows("SELECT count(*) FROM cimek WHERE lathato = 0"), QStringList{"40"});
        form.close();
    }
};

CV_TEST_MAIN(TestSingleEntryColumns)
#include "test_singleentrycolumns.moc"
