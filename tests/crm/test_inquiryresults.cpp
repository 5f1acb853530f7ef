// SPDX-License-Identifier: LicenseRef-Corvantis
// The inquiry-result report on a small fixture (two clerks, three results, a voided and a missing
// invoice, an inquiry without result and a deleted one): the counts and incomes per clerk and per
// customer, with and without the inquiries without result and with two results checked; the
// drill-down of a row lists every inquiry the row counted; the layout written for the list printer and
// the print read back from its PDF; the sort menu, a key typed on the grid, the columns kept per mode
// and the period list of the filter.
#include "CrmFixture.h"
#include "CrmListKeys.h"
#include "ListPrintPdf.h"
#include "common/DataGrid.h"
#include "common/GridFooter.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "crm/reports/InquiryResultQuery.h"
#include "crm/reports/TfrmCRMMegkerEredmLista.h"
#include "crm/reports/TfrmCRMMegkerEredmSzures.h"
#include "crm/reports/TfrmMegkeresesKivetit.h"
#include "support/GridFooterChecks.h"
#include "support/ScriptedDialogs.h"
#include "support/ShippedLayouts.h"
#include "support/TestMain.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>

using namespace cv;

class TestInquiryResults : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CrmFixture> fx;
    int anna = 0, bela = 0;

    int inquiry(int customer, int clerkCode, const QVariant& result, const QString& kind,
                const QString& document, int deleted = 0) {
        const int kod = fx->inquiry(customer, QStringLiteral("teszt"), clerkCode);
        fx->db().exec(
            QStringLiteral("UPDATE crm_megkereses SET eredmeny = ?, bizonylattipus = ?, bizonylatszam = ?, "
                           "torolt = ? WHERE kod = ?"),
            {result, kind, document, deleted, kod});
        return kod;
    }
    void invoice(const QString& number, double net, double gross, int voided) {
        fx->db().exec(
            QStringLiteral("INSERT INTO kimeno (szamlaszam, netto, brutto, rontott) VALUES (?, ?, ?, ?)"),
            {number, net, gross, voided});
    }
    // Each row as "name: field=value ..." of the shown columns.
    QStringList rows(TfrmCRMMegkerEredmLista& report) {
        QStringList out;
        SqlDataSet& q = *report.qryMegkerEredm;
        for (int row = 1; row <= q.recordCount(); ++row) {
            q.setRecNo(row);
            QStringList cells;
            for (const InquiryResultColumn& c : report.Columns)
                if (c.visible && c.field != QLatin1String("code") && c.field != QLatin1String("name"))
                    cells << c.field + QLatin1Char('=') + QString::number(q.fieldValue(c.field).toDouble());
            out << q.fieldValue(QStringLiteral("name")).toString() + QStringLiteral(": ") +
                       cells.join(QLatin1Char(' '));
        }
        return out;
    }
    static QStringList names(TfrmCRMMegkerEredmLista& report) {
        QStringList out;
        SqlDataSet& q = *report.qryMegkerEredm;
        for (int row = 1; row <= q.recordCount(); ++row) {
            q.setRecNo(row);
            out << q.fieldValue(QStringLiteral("name")).toString();
        }
        return out;
    }
    // The column titles as the grid shows them, left to right.
    static QStringList titles(const TfrmCRMMegkerEredmLista& report) {
        QStringList out;
        for (const GridColumn& c : report.dbgMain->columns())
            out << c.title;
        return out;
    }
    void check(TfrmCRMMegkerEredmLista& report, const QList<int>& results) {
        for (TSzuresCsoport& r : report.Szures->SzuroAdatok.eredmenyek)
            r.Kijelolt = results.contains(r.Kod);
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::CrmFixture>(QStringLiteral("cv_crm_megkeredm_2026"));
        Session().HasRight = [](const QString&) { return true; };
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }
    void init() {
        fx->layouts = TAblakParamRoutines(QStringLiteral("Szamlazo"));
        fx->clearCrm();
        fx->shop.clear({QStringLiteral("crm_megkereses"), QStringLiteral("crm_ugyintezo"),
                        QStringLiteral("crm_megkereses_eredmeny"), QStringLiteral("kimeno")});
        for (const auto& [kod, name] : {std::pair{1, "Sikeres"}, {2, "Sikertelen"}, {3, "Folyamatban"}})
            fx->shop.insert(QStringLiteral("crm_megkereses_eredmeny"),
                            {{"kod", kod}, {"megnevezes", QString::fromUtf8(name)}});
        fx->clerk(1, QStringLiteral("anna"), 1, 1, 1);
        fx->clerk(2, QStringLiteral("bela"), 1, 1, 1);
        anna = fx->customer(QStringLiteral("Anna Kft."));
        bela = fx->customer(QStringLiteral("Béla Bt."));
        invoice(QStringLiteral("N1"), 1000, 1270, 0);
        invoice(QStringLiteral("N2"), 500, 635, 1);
        inquiry(anna, 1, 1, QStringLiteral("S"), QStringLiteral("N1"));
        inquiry(anna, 1, 1, QStringLiteral("S"), QStringLiteral("N2"));    // voided invoice
        inquiry(bela, 1, 2, QStringLiteral("S"), QStringLiteral("N9"));    // missing invoice
        inquiry(bela, 2, 3, QStringLiteral("J"), QStringLiteral("N1"));    // an offer, no income
        inquiry(anna, 2, QVariant(), QString(), QString());                // no result
        inquiry(anna, 2, 1, QStringLiteral("S"), QStringLiteral("N1"), 1); // deleted
    }

    void theCountsAndIncomes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("withoutResult");
        QTest::addColumn<QList<int>>("checked");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("per clerk")
            << 0 << true << QList<int>{}
            << QStringList{"Ügyintéző 1: me1=2 me2=1 me3=0 meegyeb=0 meossz=3 bevnetto=1000 bevbrutto=1270",
                           "Ügyintéző 2: me1=0 me2=0 me3=1 meegyeb=1 meossz=2 bevnetto=0 bevbrutto=0"};
        QTest::newRow("per customer")
            << 1 << true << QList<int>{}
            << QStringList{"Anna Kft.: me1=2 me2=0 me3=0 meegyeb=1 meossz=3 bevnetto=1000 bevbrutto=1270",
                           "Béla Bt.: me1=0 me2=1 me3=1 meegyeb=0 meossz=2 bevnetto=0 bevbrutto=0"};
        QTest::newRow("per clerk, only with a result")
            << 0 << false << QList<int>{}
            << QStringList{"Ügyintéző 1: me1=2 me2=1 me3=0 meossz=3 bevnetto=1000 bevbrutto=1270",
                           "Ügyintéző 2: me1=0 me2=0 me3=1 meossz=1 bevnetto=0 bevbrutto=0"};
        QTest::newRow("per customer, two results checked")
            << 1 << true << QList<int>{1, 2}
            << QStringList{"Anna Kft.: me1=2 me2=0 meegyeb=1 meossz=3 bevnetto=1000 bevbrutto=1270",
                           "Béla Bt.: me1=0 me2=1 meegyeb=0 meossz=1 bevnetto=0 bevbrutto=0"};
    }
    void theCountsAndIncomes() {
        QFETCH(int, mode);
        QFETCH(bool, withoutResult);
        QFETCH(QList<int>, checked);
        QFETCH(QStringList, expected);
        TfrmCRMMegkerEredmLista report;
        report.SetCustomerMode(InquiryResultMode(mode));
        report.Szures->SzuroAdatok.eredmenyNelkulIs = withoutResult;
        check(report, checked);
        report.SetFiltered(true);
        report.SetOrderBy(QStringLiteral("name"));
        QCOMPARE(rows(report), expected);
        QCOMPARE(
            report.windowTitle(),
            (mode ? QStringLiteral("Ügyfelenkénti megkeresések - 2 tétel listázva (Szűrt lista)")
                  : QStringLiteral("Kapcsolattartónkénti megkeresések - 2 tétel listázva (Szűrt lista)")));
        QCOMPARE(report.FooterOf(QStringLiteral("bevnetto")), 1000.0);
    }

    // Under the list each result column shown and "Eredmény (Egyéb)" have their total; a column the
    // filter hides has none.
    void theResultTotalsStandUnderTheList_data() {
        QTest::addColumn<bool>("withoutResult");
        QTest::addColumn<QList<int>>("checked");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("every result")
            << true << QList<int>{}
            << QStringList{"Eredmény ( Sikeres ): 2 db", "Eredmény ( Sikertelen ): 1 db",
                           "Eredmény ( Folyamatban ): 1 db", "Eredmény (Egyéb): 1 db"};
        QTest::newRow("two results, only with a result")
            << false << QList<int>{1, 3}
            << QStringList{"Eredmény ( Sikeres ): 2 db", "", "Eredmény ( Folyamatban ): 1 db", ""};
    }
    void theResultTotalsStandUnderTheList() {
        QFETCH(bool, withoutResult);
        QFETCH(QList<int>, checked);
        QFETCH(QStringList, expected);
        TfrmCRMMegkerEredmLista report;
        report.SetCustomerMode(InquiryResultMode::PerClerk);
        report.Szures->SzuroAdatok.eredmenyNelkulIs = withoutResult;
        check(report, checked);
        report.SetFiltered(true);
        report.SetOrderBy(QStringLiteral("name"));
        QStringList shown;
        for (const char* field : {"me1", "me2", "me3", "meegyeb"})
            shown << report.FooterText(QLatin1String(field));
        QCOMPARE(shown, expected);
    }

    // Each total stands in the grid's footer under the column it adds up: the counts in pieces, the
    // revenues in the base currency.
    void theTotalsStandUnderTheirColumns_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("total");
        QTest::newRow("a result") << "me1"
                                  << "2 db";
        QTest::newRow("every inquiry") << "meossz"
                                       << "5 db";
        QTest::newRow("net revenue") << "bevnetto"
                                     << "1 000 Ft";
        QTest::newRow("gross revenue") << "bevbrutto"
                                       << "1 270 Ft";
    }
    void theTotalsStandUnderTheirColumns() {
        QFETCH(QString, field);
        QFETCH(QString, total);
        // A Hungarian workstation: amounts show as "1 000".
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        const auto back = qScopeGuard([before] { QLocale::setDefault(before); });
        TfrmCRMMegkerEredmLista report;
        report.SetCustomerMode(InquiryResultMode::PerClerk);
        report.Szures->SzuroAdatok.eredmenyNelkulIs = true;
        report.SetFiltered(true);
        report.resize(1000, 500);
        report.show();
        QVERIFY(QTest::qWaitForWindowExposed(&report));
        report.SetOrderBy(QStringLiteral("name"));
        QCOMPARE(report.Footer->text(field).replace(QChar(0x00A0), QLatin1Char(' ')), total);
        QString title;
        for (const InquiryResultColumn& c : report.Columns)
            if (c.field == field)
                title = c.title;
        QTRY_COMPARE(test::FooterCellPlacement(report.dbgMain, report.Footer->cell(field), title), QString());
        report.close();
    }

    // Every inquiry the row counted, also one whose medium row is gone; the deleted one is not.
    void theDrillDownListsTheRowsInquiries() {
        fx->db().exec(QStringLiteral("UPDATE crm_megkereses SET kozeg = 99 WHERE bizonylatszam = 'N9'"));
        InquiryResultFilter f;
        for (int kod : {1, 2, 3})
            f.eredmenyek.append({kod, QString(), false});
        TfrmMegkeresesKivetit window;
        window.SetCriteria(InquiryResultMode::PerClerk, 1, f);
        window.SetOrderBy(QStringLiteral("kod"));
        QStringList documents;
        SqlDataSet& q = *window.MegkereseslekQuery;
        for (int row = 1; row <= q.recordCount(); ++row) {
            q.setRecNo(row);
            documents << q.fieldValue(QStringLiteral("bizonylatszam")).toString();
        }
        QCOMPARE(documents, (QStringList{"N1", "N2", "N9"}));
        QCOMPARE(window.windowTitle(),
                 QStringLiteral("Megkeresés kivetítések lekérdezése - 3 tétel listázva"));
        QVERIFY(window.actShowDetails->isEnabled());
    }

    // The drill-down names its criteria for the print in its own words and order: the recording day
    // before the start day, the inquiry types, a customer group, the clerks' departments.
    void theDrillDownDescribesItsCriteria() {
        InquiryResultFilter f;
        f.rogzitesTol = QDate(2026, 3, 1);
        f.rogzitesIg = QDate(2026, 3, 31);
        f.nyitoTol = QDate(2026, 3, 2);
        f.csoportok = {{1, QStringLiteral("Telefon"), true}, {2, QStringLiteral("Levél"), false}};
        f.ugyfelCsoportok[0] = {{4, QStringLiteral("Nagyker"), true}};
        f.reszlegek = {{2, QStringLiteral("Értékesítés"), true}};
        TfrmMegkeresesKivetit window;
        window.SetCriteria(InquiryResultMode::PerClerk, 1, f);
        window.SetOrderBy(QStringLiteral("kod"));
        QCOMPARE(window.FilterLines,
                 (QStringList{"Rögzítés időpontja: 2026.03.01. - 2026.03.31.",
                              "megkeresés kezdő időpontja: 2026.03.02. dátumtól", "Típusok: Telefon",
                              "Csoport 1: Nagyker", "Ügyintéző részlegek: Értékesítés"}));
    }

    // The layout of two of five results checked: the full scheme lists the shown columns numbered by
    // their index, only the gross income totalled; the simple one the name and both incomes.
    void theLayoutOfTheColumnsShown() {
        for (const auto& [kod, name] : {std::pair{4, "Visszahívás"}, {5, "Elutasítva"}})
            fx->shop.insert(QStringLiteral("crm_megkereses_eredmeny"),
                            {{"kod", kod}, {"megnevezes", QString::fromUtf8(name)}});
        TfrmCRMMegkerEredmLista report;
        report.SetCustomerMode(InquiryResultMode::PerClerk);
        check(report, {2, 4});
        report.SetOrderBy(QStringLiteral("name"));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("megkereseseredmenye.ini"));
        QVERIFY(QFile::copy(test::ShippedLayout(QStringLiteral("megkereseseredmenye.ini"), 1), file));
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        InquiryResultQuery::WriteListLayout(file, QStringLiteral("qryMegkerEredm"), report.Columns);
        InquiryResultQuery::WriteListLayout(file, QStringLiteral("qryMegkerEredm"), report.Columns);
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(in.readAll());
        auto section = [&](const QString& name) {
            const qsizetype from = text.indexOf(QLatin1Char('[') + name + QStringLiteral("]\r\n"));
            if (from < 0)
                return QString();
            const qsizetype start = from + name.size() + 4;
            const qsizetype end = text.indexOf(QLatin1Char('['), start);
            return text.mid(start, end < 0 ? -1 : end - start)
                .trimmed()
                .replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        };
        // code, name, me2 (index 3), me4 (index 5), meegyeb, meossz, bevnetto, bevbrutto.
        QCOMPARE(section(QStringLiteral("Teljes Adatok")),
                 QStringLiteral(
                     "Adat01=qryMegkerEredm.code Adat02=qryMegkerEredm.name Adat04=qryMegkerEredm.me2 "
                     "Adat06=qryMegkerEredm.me4 Adat08=qryMegkerEredm.meegyeb Adat09=qryMegkerEredm.meossz "
                     "Adat10=qryMegkerEredm.bevnetto Adat11=qryMegkerEredm.bevbrutto"));
        QCOMPARE(
            section(QStringLiteral("Teljes Összesen")),
            QStringLiteral("Összesen01=N Összesen02=N Összesen04=N Összesen06=N Összesen08=N Összesen09=N "
                           "Összesen10=N Összesen11=Y"));
        QCOMPARE(
            section(QStringLiteral("Egyszerű Adatok")),
            QStringLiteral(
                "Adat01=qryMegkerEredm.name Adat02=qryMegkerEredm.bevnetto Adat03=qryMegkerEredm.bevbrutto"));
        QCOMPARE(section(QStringLiteral("Egyszerű Összesen")),
                 QStringLiteral("Összesen01=N Összesen02=Y Összesen03=Y"));
        QVERIFY(section(QStringLiteral("Megnevezés"))
                    .contains(QStringLiteral("Megnevezés04=Eredmény ( Sikertelen )")));
    }

    // The print through the list printer, read back from its PDF.
    void theReportPrintsToPdf() {
        TfrmCRMMegkerEredmLista report;
        report.SetCustomerMode(InquiryResultMode::PerClerk);
        check(report, {1, 2});
        report.SetFiltered(true);
        report.SetOrderBy(QStringLiteral("name"));
        const QString text =
            test::PrintedListText(QStringLiteral("megkereseseredmenye.ini"), [&] { report.PrintList(); });
        QVERIFY2(text.contains(QStringLiteral("Ügyintéző 1")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Ügyintéző 2")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("eredmények: Sikeres,Sikertelen")), qPrintable(text));
    }

    // The pop-up menu's sort menu offers the shown columns by their titles; choosing one sorts by it,
    // and the order box and the menu show it.
    void theSortMenuSortsByAColumn() {
        TfrmCRMMegkerEredmLista report;
        report.SetCustomerMode(InquiryResultMode::PerCustomer);
        check(report, {1, 2});
        report.SetFiltered(true);
        report.SetOrderBy(QStringLiteral("name"));
        QStringList offered;
        for (QAction* a : report.mitPopSorrend->actions())
            if (a->isVisible())
                offered << a->text();
        QCOMPARE(offered,
                 (QStringList{"Ügyfél kód", "Ügyfél", "Eredmény ( Sikeres )", "Eredmény ( Sikertelen )",
                              "Eredmény (Egyéb)", "Eredmény összesen", "Nettó bevétel", "Bruttó bevétel"}));
        QAction* other = nullptr;
        for (QAction* a : report.mitPopSorrend->actions())
            if (a->text() == QStringLiteral("Eredmény (Egyéb)"))
                other = a;
        QVERIFY(other);
        other->trigger();
        QCOMPARE(names(report), (QStringList{"Béla Bt.", "Anna Kft."}));
        QCOMPARE(report.cbxRendezettseg->currentText(), QStringLiteral("Eredmény (Egyéb)"));
        QVERIFY(other->isChecked());
        QCOMPARE(report.mitPopSorrend->actions().at(1)->isChecked(), false);
    }

    // A letter typed on the name column sorts the report by the name and opens the quick search with
    // the letter; the search finds the row.
    void aKeyTypedOnTheGridSearchesItsColumn() {
        TfrmCRMMegkerEredmLista report;
        report.SetCustomerMode(InquiryResultMode::PerCustomer);
        report.SetOrderBy(QStringLiteral("meegyeb"));
        QCOMPARE(names(report), (QStringList{"Béla Bt.", "Anna Kft."}));
        report.dbgMain->setSelectedField(QStringLiteral("name"));
        QCOMPARE(test::TypeOnGrid(report.dbgMain, 'B'), QStringLiteral("B"));
        QCOMPARE(report.cbxRendezettseg->currentText(), QStringLiteral("Ügyfél"));
        QCOMPARE(report.qryMegkerEredm->fieldValue(QStringLiteral("name")).toString(),
                 QStringLiteral("Béla Bt."));
    }

    // A column the user moved stays where it was put when the report runs again, when the other mode
    // has shown meanwhile, and when the report opens again; the other mode keeps its own order.
    void theColumnsKeepTheirPlacesPerMode() {
        {
            TfrmCRMMegkerEredmLista report;
            report.SetCustomerMode(InquiryResultMode::PerClerk);
            report.SetOrderBy(QStringLiteral("name"));
            QHeaderView* header = report.dbgMain->horizontalHeader();
            header->moveSection(
                header->visualIndex(report.dbgMain->gridModel()->columnOf(QStringLiteral("bevbrutto"))), 0);
            report.RunQuery();
            QCOMPARE(titles(report).mid(0, 3),
                     (QStringList{"Bruttó bevétel", "Kapcsolattartó kód", "Kapcsolattartó"}));
            report.SaveListState();
            report.SetCustomerMode(InquiryResultMode::PerCustomer);
            report.SetOrderBy(QStringLiteral("name"));
            QCOMPARE(titles(report).mid(0, 2), (QStringList{"Ügyfél kód", "Ügyfél"}));
            report.close();
        }
        TfrmCRMMegkerEredmLista again;
        again.SetCustomerMode(InquiryResultMode::PerClerk);
        again.SetOrderBy(QStringLiteral("name"));
        QCOMPARE(titles(again).mid(0, 3),
                 (QStringList{"Bruttó bevétel", "Kapcsolattartó kód", "Kapcsolattartó"}));
        QCOMPARE(titles(again).size(), 9);
    }

    // The period list of the start: it opens on the month of the from date and fills the range with the
    // quarter chosen.
    void thePeriodListFillsTheRange() {
        TfrmCRMMegkerEredmSzures filter;
        filter.Dates[0]->setDate(QDate(2026, 3, 15));
        const QString offered = test::ChoosePeriod(
            filter.findChild<QPushButton*>(QStringLiteral("btnNyitoHonap")), QStringLiteral("2. negyedév"));
        QCOMPARE(offered, QStringLiteral("Március"));
        QCOMPARE(filter.Dates[0]->date(), QDate(2026, 4, 1));
        QCOMPARE(filter.Dates[1]->date(), QDate(2026, 6, 30));
    }
};

CV_TEST_MAIN(TestInquiryResults)
#include "test_inquiryresults.moc"
