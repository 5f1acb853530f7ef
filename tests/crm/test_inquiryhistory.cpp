// SPDX-License-Identifier: LicenseRef-Corvantis
// The history of an inquiry on a small fixture: the snapshot rows its saves left as the list shows
// them (names behind the codes, a code that is gone, the duration with its days, the expected revenue
// of the inquiry's current document), the sorts and column modes, the column layout kept between two
// windows, the list print, and the history report printed to PDF and read back with pdftotext.
#include "CrmFixture.h"
#include "ListPrintPdf.h"
#include "common/DataGrid.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/TGyorskeresesForm.h"
#include "crm/inquiries/InquirySave.h"
#include "crm/inquiries/TfrmCRMMegkeresesNyomt.h"
#include "support/PdfSaveScript.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace cv;
using cv::test::ScriptedDialogs;

class TestInquiryHistory : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CrmFixture> fx;
    std::unique_ptr<QObject> editorName;
    std::unique_ptr<CrmFormTexts> texts;
    std::unique_ptr<InquirySave> save;
    QTemporaryDir dir;
    int customer = 0;

    DbConnection& db() { return fx->db(); }

    // An inquiry saved twice: first open, then closed with an offer and a longer period.
    int savedTwice() {
        InquiryStart start;
        start.now = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
        InquiryData d = save->NewInquiry(db(), QStringLiteral("teszt"), start);
        d.set(QStringLiteral("ugyfelkod"), customer);
        d.set(QStringLiteral("zaroidopont"), QDateTime(QDate(2026, 3, 2), QTime(11, 30)));
        d.set(QStringLiteral("megjegyzes"), QStringLiteral("Első hívás"));
        if (save->Save(db(), d, QStringLiteral("Karbantartás")).outcome != InquirySave::Outcome::Saved)
            return 0;
        d.set(QStringLiteral("statusz"), 5);
        d.set(QStringLiteral("zaroidopont"), QDateTime(QDate(2026, 3, 3), QTime(12, 45, 10)));
        d.set(QStringLiteral("bizonylattipus"), QStringLiteral("J"));
        d.set(QStringLiteral("bizonylatszam"), QStringLiteral("A-17"));
        d.set(QStringLiteral("megjegyzes"), QStringLiteral("Ajánlat elküldve"));
        if (save->Save(db(), d, QStringLiteral("Karbantartás")).outcome != InquirySave::Outcome::Saved)
            return 0;
        return d.code();
    }
    // The grid's rows as the user reads them: the shown columns' titles, then one line a row.
    static QStringList gridText(const TfrmCRMMegkeresesNyomt& w) {
        QStringList out;
        const QAbstractItemModel* m = w.dbgMain->model();
        QStringList titles;
        for (int c = 0; c < m->columnCount(); ++c)
            titles << m->headerData(c, Qt::Horizontal).toString();
        out << titles.join(QLatin1Char('|'));
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    static QString column(const TfrmCRMMegkeresesNyomt& w, const QString& title) {
        const QAbstractItemModel* m = w.dbgMain->model();
        QStringList values;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == title)
                for (int r = 0; r < m->rowCount(); ++r)
                    values << m->index(r, c).data().toString();
        return values.join(QLatin1Char('|'));
    }
    static void expectParts(const QString& text, const QStringList& parts, bool present = true) {
        for (const QString& part : parts)
            QVERIFY2(text.contains(part) == present, qPrintable(part +
                                                                (present ? QStringLiteral(" missing from:\n")
                                                                         : QStringLiteral(" found in:\n")) +
                                                                text));
    }
    QString historyPdf(TfrmCRMMegkeresesNyomt& w, const QString& name, QString* proposed = nullptr) {
        const QString file = dir.filePath(name);
        ScriptedDialogs dialogs;
        test::SaveNextPdfAs(dialogs, file, proposed);
        if (!w.PrintHistoryReport(false, false, true))
            return QString();
        dialogs.verifyDone(__FILE__, __LINE__);
        return test::PdfText(file);
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::CrmFixture>(QStringLiteral("cv_crm_tortenet_2026"));
        editorName = std::make_unique<QObject>();
        editorName->setObjectName(QStringLiteral("crm_megkeresesszerk"));
        texts = std::make_unique<CrmFormTexts>(editorName.get(), InquirySave::FormTexts());
        save = std::make_unique<InquirySave>(*texts);
        Session().HasRight = [](const QString&) { return true; };
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        save.reset();
        fx.reset();
    }
    void init() {
        fx->clearCrm();
        fx->shop.clear({QStringLiteral("crm_megkereses"), QStringLiteral("crm_megkereses_targy"),
                        QStringLiteral("crm_ugyintezo"), QStringLiteral("crm_statusz"),
                        QStringLiteral("crm_projekt"), QStringLiteral("crm_irany"),
                        QStringLiteral("crm_kozeg"), QStringLiteral("crm_megkeresestipus"),
                        QStringLiteral("crm_ugyfel_struktura"), QStringLiteral("konyv")});
        fx->clerk(1, QStringLiteral("TESZT"), 2, 3, 4);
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
        fx->shop.insert(QStringLiteral("crm_statusz"),
                        {{"kod", 5}, {"megnevezes", QStringLiteral("Lezárt")}});
        customer = fx->customer(QStringLiteral("Vevő Kft."), {{"irszam", QStringLiteral("1051")},
                                                              {"varos", QStringLiteral("Budapest")},
                                                              {"utca", QStringLiteral("Sas utca 3.")}});
        AblakParamRoutines().ResetAll();
    }

    // Each save's snapshot in the order of the operations, with the names behind its codes, the
    // period with its whole days in the duration, and the same expected revenue on every row: that
    // of the offer the inquiry names now (an invoice with the same number does not count).
    void historyRowsShowEachSave() {
        const int code = savedTwice();
        QVERIFY(code != 0);
        for (const auto& [kind, net] : {std::pair{"J", 1000.0}, {"J", 234.5}, {"S", 99999.0}})
            fx->shop.insert(QStringLiteral("konyv"), {{"bizonylatszam", QStringLiteral("A-17")},
                                                      {"mozgaskod", QLatin1String(kind)},
                                                      {"netto", net},
                                                      {"afakod", QStringLiteral("27")}});
        TfrmCRMMegkeresesNyomt w(db());
        w.OpenHistory(QString::number(code), true);
        QCOMPARE(
            w.windowTitle(),
            QStringLiteral("Megkeresés történet lekérdezése - 2 tétel listázva (Sorszám: %1)").arg(code));
        const QStringList rows = gridText(w);
        QCOMPARE(rows.value(0),
                 QStringLiteral("Művelet időpontja|Kapcsolattartó|Projekt|Csoport|Irány|Közeg|"
                                "Státusz|Tárgy|Időponttól|Időpontig|Ügyfél neve|Irányítószám|Város|"
                                "Utca|Ügyintéző|Termék|Eredmény|Bizonylat száma|Bizonylattípus|"
                                "Várható bevétel|Időtartam|Rögzítő"));
        QCOMPARE(rows.size(), 3);
        expectParts(rows.at(1),
                    {QStringLiteral("|Kovács Éva|Szerviz 2026|Karbantartók|Bejövő|Telefon|Nyitott|"
                                    "Karbantartás|2026.03.02. 10:00|2026.03.02. 11:30|Vevő Kft.|1051|"
                                    "Budapest|Sas utca 3.|"),
                     QStringLiteral("|01:30:00|teszt")});
        expectParts(rows.at(2), {QStringLiteral("|Lezárt|Karbantartás|2026.03.02. 10:00|2026.03.03. 12:45|"),
                                 QStringLiteral("|A-17|Árajánlat|"), QStringLiteral("|26:45:10|teszt")});
        const QString revenue = column(w, QStringLiteral("Várható bevétel"));
        const QStringList amounts = revenue.split(QLatin1Char('|'));
        QVERIFY2(amounts.size() == 2 && amounts.at(0) == amounts.at(1) &&
                     amounts.at(0).contains(QStringLiteral("235")) &&
                     amounts.at(0).endsWith(QStringLiteral(" Ft")) && !revenue.contains(QStringLiteral("99")),
                 qPrintable(revenue));
    }

    // A code whose row is gone leaves its name empty; the snapshot is still listed.
    void aVanishedCodeStillListsTheRow() {
        const int code = savedTwice();
        QVERIFY(code != 0);
        db().exec(QStringLiteral("DELETE FROM crm_statusz WHERE kod = 5"));
        db().exec(QStringLiteral("DELETE FROM crm_kozeg"));
        db().exec(QStringLiteral("UPDATE ugyfel1 SET kod = kod + 1000 WHERE kod = ?"), {customer});
        TfrmCRMMegkeresesNyomt w(db());
        w.OpenHistory(QString::number(code), false);
        QCOMPARE(column(w, QStringLiteral("Státusz")), QStringLiteral("Nyitott|"));
        QCOMPARE(column(w, QStringLiteral("Közeg")), QStringLiteral("|"));
        QCOMPARE(column(w, QStringLiteral("Ügyfél neve")), QStringLiteral("|"));
    }

    // The sorts: a column ascending, the expected revenue descending; leaving all columns while
    // sorted by an extra one sorts by the list's first column; the column modes show 22 or 12.
    void sortsAndColumnModes() {
        const int code = savedTwice();
        QVERIFY(code != 0);
        TfrmCRMMegkeresesNyomt w(db());
        w.OpenHistory(QString::number(code), true);
        QCOMPARE(w.dbgMain->model()->columnCount(), 22);
        QVERIFY(!w.actAllCols->isEnabled() && w.actDefCols->isEnabled());
        w.SetSortField(QStringLiteral("statuszmegnev"));
        QCOMPARE(column(w, QStringLiteral("Státusz")), QStringLiteral("Lezárt|Nyitott"));
        QVERIFY(w.LastStatement().lines.last().endsWith(QStringLiteral("h.statuszmegnev")));
        w.SetSortField(QStringLiteral("varhatobevetel"));
        QVERIFY(w.LastStatement().lines.last().endsWith(QStringLiteral("h.varhatobevetel DESC")));
        w.actDefCols->trigger();
        QCOMPARE(w.dbgMain->model()->columnCount(), 12);
        QVERIFY(w.actAllCols->isEnabled() && !w.actDefCols->isEnabled());
        QCOMPARE(w.SortField(), QStringLiteral("idopont"));
        QCOMPARE(column(w, QStringLiteral("Státusz")), QStringLiteral("Nyitott|Lezárt"));
        // An extra column cannot be chosen in the default columns.
        w.SetSortField(QStringLiteral("projektmegnev"));
        QCOMPARE(w.SortField(), QStringLiteral("idopont"));
    }

    // A letter typed on the grid sorts by the selected column and opens the quick search with it; a
    // lower-case accented letter starts nothing.
    void typingStartsTheQuickSearch() {
        const int code = savedTwice();
        QVERIFY(code != 0);
        TfrmCRMMegkeresesNyomt w(db());
        w.OpenHistory(QString::number(code), false);
        w.dbgMain->setSelectedField(QStringLiteral("statuszmegnev"));
        ScriptedDialogs dialogs;
        QString searched;
        dialogs.whenShown(QStringLiteral("GyorskeresesForm"), [&](QDialog&) {
            searched = GyorskeresesForm().wwIncrementalSearch1->text();
            GyorskeresesForm().CloseBtn->click();
        });
        QTest::keyClick(w.dbgMain, Qt::Key_A);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(searched, QStringLiteral("a"));
        QCOMPARE(column(w, QStringLiteral("Státusz")), QStringLiteral("Lezárt|Nyitott"));
        ScriptedDialogs none;
        QTest::sendKeyEvent(QTest::Click, w.dbgMain, Qt::Key_unknown, QStringLiteral("á"), Qt::NoModifier);
        CV_VERIFY_DIALOGS_DONE(none);
    }

    // The column order and widths the user left are the next window's.
    void theColumnLayoutIsKept() {
        const int code = savedTwice();
        QVERIFY(code != 0);
        {
            TfrmCRMMegkeresesNyomt w(db());
            w.OpenHistory(QString::number(code), false);
            w.show();
            QHeaderView* header = w.dbgMain->horizontalHeader();
            for (int c = 0; c < w.dbgMain->model()->columnCount(); ++c)
                if (w.dbgMain->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Státusz"))
                    header->moveSection(header->visualIndex(c), 0);
            w.close();
        }
        TfrmCRMMegkeresesNyomt again(db());
        again.OpenHistory(QString::number(code), false);
        QCOMPARE(again.dbgMain->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Státusz"));
        QCOMPARE(again.dbgMain->model()->columnCount(), 12);
    }

    // The list print through the list printer with the default columns' layout.
    void theListPrints() {
        const int code = savedTwice();
        QVERIFY(code != 0);
        TfrmCRMMegkeresesNyomt w(db());
        w.OpenHistory(QString::number(code), false);
        const QString text =
            test::PrintedListText(QStringLiteral("megkeresestortenet2.ini"), [&] { w.PrintList(); });
        expectParts(text, {QStringLiteral("Művelet időpontja"), QStringLiteral("Kovács Éva"),
                           QStringLiteral("Nyitott"), QStringLiteral("Lezárt"), QStringLiteral("Vevő Kft.")});
    }

    // The report in all columns: one block per event with the staff member, the customer's name
    // over the address, the subject and the pairs of the three rows; the PDF is named after the
    // inquiry's serial.
    void historyReportInAllColumns() {
        const int code = savedTwice();
        QVERIFY(code != 0);
        TfrmCRMMegkeresesNyomt w(db());
        w.OpenHistory(QString::number(code), true);
        QString proposed;
        const QString text = historyPdf(w, QStringLiteral("all.pdf"), &proposed);
        QVERIFY2(proposed.startsWith(QStringLiteral("Megkeresés történet (%1. számú megkeresés)").arg(code)),
                 qPrintable(proposed));
        expectParts(text, {QStringLiteral("Megkeresés történet"),
                           QStringLiteral("Sorszám:"),
                           QString::number(code),
                           QStringLiteral("Kapcsolattartó:"),
                           QStringLiteral("Kovács Éva"),
                           QStringLiteral("Ügyfél:"),
                           QStringLiteral("Vevő Kft."),
                           QStringLiteral("1051 Budapest Sas utca 3."),
                           QStringLiteral("Tárgy:"),
                           QStringLiteral("Karbantartás"),
                           QStringLiteral("Projekt"),
                           QStringLiteral("Szerviz 2026"),
                           QStringLiteral("Csoport"),
                           QStringLiteral("Karbantartók"),
                           QStringLiteral("Nyitott"),
                           QStringLiteral("Lezárt"),
                           QStringLiteral("2026.03.03. 12:45"),
                           QStringLiteral("Esemény megjegyzései"),
                           QStringLiteral("Első hívás"),
                           QStringLiteral("Ajánlat elküldve"),
                           QStringLiteral("Bizonylatszám"),
                           QStringLiteral("A-17"),
                           QStringLiteral("Árajánlat"),
                           QStringLiteral("1. oldal")});
    }

    // In the default columns the project, group, remark and document pairs do not print.
    void historyReportInDefaultColumns() {
        const int code = savedTwice();
        QVERIFY(code != 0);
        TfrmCRMMegkeresesNyomt w(db());
        w.OpenHistory(QString::number(code), false);
        const QString text = historyPdf(w, QStringLiteral("default.pdf"));
        expectParts(text, {QStringLiteral("Kovács Éva"), QStringLiteral("Bejövő"), QStringLiteral("Lezárt"),
                           QStringLiteral("Művelet időpontja")});
        expectParts(text,
                    {QStringLiteral("Szerviz 2026"), QStringLiteral("Karbantartók"),
                     QStringLiteral("Esemény megjegyzései"), QStringLiteral("Ajánlat elküldve"),
                     QStringLiteral("A-17")},
                    false);
    }

    // The inquiry's own address text replaces the customer's address in the block.
    void theInquirysOwnAddressPrints() {
        const int code = savedTwice();
        QVERIFY(code != 0);
        db().exec(QStringLiteral("UPDATE crm_megkereses SET egyedicim = ? WHERE kod = ?"),
                  {QStringLiteral("Vevő Kft. telephely\r\n2040 Budaörs Gyár utca 1."), code});
        TfrmCRMMegkeresesNyomt w(db());
        w.OpenHistory(QString::number(code), true);
        const QString text = historyPdf(w, QStringLiteral("address.pdf"));
        expectParts(text,
                    {QStringLiteral("Vevő Kft. telephely"), QStringLiteral("2040 Budaörs Gyár utca 1.")});
        expectParts(text, {QStringLiteral("Sas utca 3.")}, false);
    }

    // Without the right to print the history both print commands are disabled; the list stays.
    void withoutTheRightNothingPrints() {
        const int code = savedTwice();
        QVERIFY(code != 0);
        Session().HasRight = [](const QString& right) {
            return right != QLatin1String("MEGKERESESTORTENET_NYOMTATAS");
        };
        const test::Finally rights([] { Session().HasRight = [](const QString&) { return true; }; });
        TfrmCRMMegkeresesNyomt w(db());
        w.OpenHistory(QString::number(code), true);
        w.show();
        const bool printList = w.actPrintList->isEnabled();
        const bool printHistory = w.actPrintHistory->isEnabled();
        const int rows = w.dbgMain->model()->rowCount();
        w.close();
        QVERIFY(!printList && !printHistory);
        QCOMPARE(rows, 2);
    }

    // A window without an inquiry says so when shown and closes.
    void withoutAnInquiryTheWindowCloses() {
        TfrmCRMMegkeresesNyomt w(db());
        w.OpenHistory(QStringLiteral("  "), true);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("msgERR_IdIsMissing")).answer(mrOk);
        w.show();
        QTRY_VERIFY(!w.isVisible());
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

CV_TEST_MAIN(TestInquiryHistory)
#include "test_inquiryhistory.moc"
