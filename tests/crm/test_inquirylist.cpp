// SPDX-License-Identifier: LicenseRef-Corvantis
// The inquiry list on a small fixture: the criteria against the inquiries listed (inquiries whose
// codes are gone are listed too), the description of the criteria, the sorts read page by page, the
// filter window's snapshot (a typed customer or product code is looked up, Cancel keeps the criteria)
// and its period list, the deletion of an inquiry with its links, items and documents, and on the list
// window the remark over the current row and the quick search a key typed on the grid starts.
#include "CrmFixture.h"
#include "CrmListKeys.h"
#include "common/DataGrid.h"
#include "common/Language.h"
#include "common/SqlDataSet.h"
#include "crm/inquiries/InquiryListQuery.h"
#include "crm/inquiries/Tcrm_megkereseslekerd.h"
#include "crm/inquiries/Tcrm_megkeresesszures.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>

using namespace cv;

// Runs the inquiry list's query builder and its two windows against four inquiries, A to D, which
// init() writes anew ahead of each test function and data row. Each inquiry carries its name in
// the remark column, so a result can be read as a string such as "BC". The criteria tests fill an
// InquiryFilter by hand, while the window tests let the filter window fill it; both send it
// through listed(), which builds the statement and runs it. The remaining tests open the list
// window itself or delete through InquiryListQuery. Expected values rest on the columns set in
// init(), so a change there reaches most tests.
class TestInquiryList : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CrmFixture> fx;
    // Stands in for the list window as the owner name of the texts. It is declared ahead of
    // `texts`, which got its raw pointer, so it is destroyed after them.
    std::unique_ptr<QObject> window;
    std::unique_ptr<CrmFormTexts> texts;
    // Keys of the two customers and two products. init() inserts those rows again each time and
    // refreshes the keys, so a test must read them from here and not assume numbers.
    int obrien = 0, obuda = 0, berlet = 0, gep = 0;

    // Usable between initTestCase() and cleanupTestCase(), while fx is set; outside that span it
    // would dereference a null pointer.
    DbConnection& db() { return fx->db(); }
    // An inquiry named by its remark; `columns` replace the plain ones.
    int inquiry(const QString& name, const QVariantMap& columns) {
        // The plain inquiry belongs to O'Brien and has code 1 in its coded columns, so a test row
        // names just what differs. `obrien` is read at the call, so the customers must be inserted
        // before the first inquiry.
        QVariantMap row{{"ugyfelkod", obrien},
                        {"kezdoidopont", QDateTime(QDate(2026, 3, 2), QTime(9, 0))},
                        {"zaroidopont", QDateTime(QDate(2026, 3, 2), QTime(9, 30))},
                        {"tipus", 1},
                        {"kozeg", 1},
                        {"irany", 1},
                        {"projekt", 1},
                        {"statusz", 1},
                        {"ugyintezo", 1},
                        {"megjegyzes", name},
                        {"rogzites_idopontja", QDateTime(QDate(2026, 3, 2), QTime(9, 0))},
                        {"rogzito", QStringLiteral("teszt")},
                        {"uid", QStringLiteral("{00000000-0000-0000-0000-000000000001}")}};
        // QVariantMap::insert replaces the value of a key already there, so {"kozeg", 9} overrides
        // the plain medium 1, and a column absent from the plain row is added.
        for (auto it = columns.begin(); it != columns.end(); ++it)
            row.insert(it.key(), it.value());
        // Returns the `kod` of the new row, the key by which links, items and documents refer to
        // an inquiry.
        return fx->shop.insert(QStringLiteral("crm_megkereses"), row, QStringLiteral("kod")).toInt();
    }
    // Runs the built statement with its named parameters and gathers the remarks in the order the
    // database returns them. The callers join the list, so a wrong order fails a comparison as
    // surely as a wrong row.
    QStringList listed(const InquiryFilter& f, int sort = 0) {
        const InquiryListQuery::Statement s = InquiryListQuery::Build(f, sort, false, *texts);
        QStringList out;
        for (QSqlQuery q = db().execNamed(s.sql(), s.params); q.next();)
            out << q.value(QStringLiteral("megjegyzes")).toString();
        return out;
    }
    // Builds a tick list as the filter holds it: all `codes` are offered, and those also in
    // `ticks` are ticked. ticked({1, 2}, {2}) gives "Elem 1" unticked and "Elem 2" ticked.
    static TSzuresCsoportList ticked(const QList<int>& codes, const QList<int>& ticks) {
        TSzuresCsoportList out;
        for (int c : codes)
            out.append({c, QStringLiteral("Elem %1").arg(c), ticks.contains(c)});
        return out;
    }
    // Numbers the names from 1 in list order. With two names the codes are 1 and 2, which is why
    // code 9 in an inquiry refers to nothing.
    void codes(const char* table, const QStringList& names) {
        for (int i = 0; i < names.size(); ++i)
            fx->shop.insert(QLatin1String(table), {{"kod", i + 1}, {"megnevezes", names.at(i)}});
    }

private slots:
    // Runs once, ahead of the first init(). The object name is set before the texts are built,
    // since they are handed this object in place of a real window.
    void initTestCase() {
        fx = std::make_unique<test::CrmFixture>(QStringLiteral("cv_crm_megklista_2026"));
        window = std::make_unique<QObject>();
        window->setObjectName(QStringLiteral("crm_megkereseslekerd"));
        texts = std::make_unique<CrmFormTexts>(window.get(), InquiryListQuery::FormTexts());
    }
    void cleanupTestCase() { fx.reset(); }
    // Qt Test calls this before each test function and each data row, so a test may change or
    // delete inquiries without affecting the next. Code tables, clerks, products and customers
    // come first, because the inquiries refer to their keys.
    void init() {
        fx->clearCrm();
        fx->shop.clear({QStringLiteral("crm_megkereses"), QStringLiteral("crm_megkeresestetel"),
                        QStringLiteral("crm_megkereses_dokumentum"), QStringLiteral("crm_ugyintezo"),
                        QStringLiteral("crm_megkeresestipus"), QStringLiteral("crm_kozeg"),
                        QStringLiteral("crm_irany"), QStringLiteral("crm_statusz"),
                        QStringLiteral("crm_projekt"), QStringLiteral("crm_megkereses_eredmeny"),
                        QStringLiteral("crm_megkereses_targy"), QStringLiteral("crm_bizonylattipus"),
                        QStringLiteral("reszleg"), QStringLiteral("aru1"), QStringLiteral("aru2"),
                        QStringLiteral("aru3")});
        codes("crm_megkeresestipus", {QStringLiteral("Telefon"), QStringLiteral("Látogatás")});
        codes("crm_kozeg", {QStringLiteral("Telefon"), QStringLiteral("E-mail")});
        codes("crm_irany", {QStringLiteral("Bejövő"), QStringLiteral("Kimenő")});
        codes("crm_statusz", {QStringLiteral("Nyitott"), QStringLiteral("Lezárt")});
        codes("crm_projekt", {QStringLiteral("Alap"), QStringLiteral("Bővítés")});
        codes("crm_megkereses_eredmeny", {QStringLiteral("Sikeres")});
        codes("crm_megkereses_targy", {QStringLiteral("Ajanlatkeres"), QStringLiteral("Panasz")});
        // A document type has both a number, which the filter ticks, and a letter, which an
        // inquiry stores. Types 1 and 2 carry J and R, the letters used by inquiries A and C.
        fx->shop.insert(QStringLiteral("crm_bizonylattipus"), {{"sorszam", 1},
                                                               {"mozgas", QStringLiteral("J")},
                                                               {"megnevezes", QStringLiteral("Árajánlat")},
                                                               {"rejtett", 0}});
        fx->shop.insert(QStringLiteral("crm_bizonylattipus"),
                        {{"sorszam", 2},
                         {"mozgas", QStringLiteral("R")},
                         {"megnevezes", QStringLiteral("Visszaigazolás")},
                         {"rejtett", 0}});
        // The type with `rejtett` set to 1; the filter window is expected to leave it out of its
        // list.
        fx->shop.insert(QStringLiteral("crm_bizonylattipus"), {{"sorszam", 3},
                                                               {"mozgas", QStringLiteral("X")},
                                                               {"megnevezes", QStringLiteral("Rejtett")},
                                                               {"rejtett", 1}});
        fx->shop.insert(QStringLiteral("reszleg"),
                        {{"reszkod", 1}, {"resznev", QStringLiteral("Értékesítés")}});
        fx->shop.insert(QStringLiteral("reszleg"), {{"reszkod", 2}, {"resznev", QStringLiteral("Szerviz")}});
        fx->clerk(1, QStringLiteral("teszt"), 1, 1, 1);
        fx->clerk(2, QStringLiteral("masik"), 1, 1, 1);
        // Puts clerk 1 into department 1 and clerk 2 into department 2. The inquiries name a clerk
        // but no department, so the department criterion can be met through this column alone.
        db().exec(QStringLiteral("UPDATE crm_ugyintezo SET reszlegszam = kod"));
        berlet = fx->shop.product(QStringLiteral("BER-1"), QStringLiteral("Berleti dij"));
        gep = fx->shop.product(QStringLiteral("GEP_2"), QStringLiteral("Gep"));
        // The apostrophe would end an SQL string if the name were pasted into the statement, and
        // the percent sign is a LIKE wildcard; the typed name criterion uses both.
        obrien = fx->customer(QStringLiteral("O'Brien 100% Kft."));
        obuda = fx->customer(QStringLiteral("Obuda Zrt."));
        // The one inquiry with a result, and one of two with the alarm switched on. Customer,
        // clerk, medium, direction, status and project stay at the plain values.
        inquiry(QStringLiteral("A"), {{"arukod", berlet},
                                      {"targykod", 1},
                                      {"targy", QStringLiteral("Ajanlatkeres")},
                                      {"bizonylatszam", QStringLiteral("AJ-1")},
                                      {"bizonylattipus", QStringLiteral("J")},
                                      {"eredmeny", 1},
                                      {"emlekeztet", 1},
                                      {"riasztas", QDateTime(QDate(2026, 3, 5), QTime(8, 0))}});
        // Late on the same day; its alarm time is set but the alarm is off.
        inquiry(QStringLiteral("B"), {{"ugyfelkod", obuda},
                                      {"ugyintezo", 2},
                                      {"kezdoidopont", QDateTime(QDate(2026, 3, 2), QTime(23, 30))},
                                      {"zaroidopont", QDateTime(QDate(2026, 3, 3), QTime(0, 10))},
                                      {"rogzites_idopontja", QDateTime(QDate(2026, 3, 3), QTime(8, 0))},
                                      {"tipus", 2},
                                      {"kozeg", 2},
                                      {"irany", 2},
                                      {"statusz", 2},
                                      {"projekt", 2},
                                      {"arukod", gep},
                                      {"targykod", 2},
                                      {"targy", QStringLiteral("Panasz")},
                                      {"riasztas", QDateTime(QDate(2026, 3, 4), QTime(8, 0))}});
        // Its medium is gone.
        inquiry(QStringLiteral("C"), {{"ugyfelkod", obuda},
                                      {"kezdoidopont", QDateTime(QDate(2026, 3, 10), QTime(10, 0))},
                                      {"zaroidopont", QDateTime(QDate(2026, 3, 12), QTime(10, 0))},
                                      {"rogzites_idopontja", QDateTime(QDate(2026, 3, 10), QTime(8, 0))},
                                      {"kozeg", 9},
                                      {"bizonylatszam", QStringLiteral("VI-7")},
                                      {"bizonylattipus", QStringLiteral("R")},
                                      {"emlekeztet", 1},
                                      {"riasztas", QDateTime(QDate(2026, 3, 20), QTime(8, 0))}});
        // Its customer, direction and status are gone.
        inquiry(QStringLiteral("D"), {{"ugyfelkod", 999},
                                      {"ugyintezo", 2},
                                      {"irany", 9},
                                      {"statusz", 9},
                                      {"kezdoidopont", QDateTime(QDate(2025, 12, 31), QTime(10, 0))},
                                      {"zaroidopont", QDateTime(QDate(2025, 12, 31), QTime(11, 0))},
                                      {"rogzites_idopontja", QDateTime(QDate(2025, 12, 31), QTime(8, 0))}});
    }

    // Each row gives the criteria, joined by "+", and the remarks expected in list order. An empty
    // expectation means that no inquiry may be listed.
    void criteriaNarrowTheList_data() {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QString>("expected");
        // C has medium 9, and D has customer 999, direction 9 and status 9, none of which exist. A
        // join that demands a match would drop both from the list.
        QTest::newRow("none: gone codes listed too") << ""
                                                     << "ABCD";
        // Both bounds are 2 March. A starts at 09:00 and B at 23:30, so an upper bound taken as
        // midnight at the start of that day would lose both.
        QTest::newRow("start on one day, its whole day") << "kezdo"
                                                         << "AB";
        // Just the upper bound, 1 March 2026, is set. D, which started on 31 December 2025, is the
        // one inquiry before it.
        QTest::newRow("start up to a day") << "kezdoig"
                                           << "D";
        // From 3 March on: B ends that day at 00:10 and C on 12 March, while A ended on 2 March at
        // 09:30. B started the day before, so this also tells the end column from the start
        // column.
        QTest::newRow("end from a day") << "zaro"
                                        << "BC";
        QTest::newRow("recorded on one day") << "rogzites"
                                             << "B";
        // Up to 5 March: A's alarm is that day at 08:00, so the last day counts. B's alarm time of
        // 4 March lies in the range too but must not match, and C's alarm comes on 20 March.
        QTest::newRow("alarm up to a day, only switched on") << "riasztas"
                                                             << "A";
        QTest::newRow("clerk ticked") << "ugyintezo"
                                      << "AC";
        // Department 2 is that of clerk 2, who handles B and D.
        QTest::newRow("department ticked") << "reszleg"
                                           << "BD";
        // Clerk 1 has A and C, department 2 has B and D. The two criteria must both hold, and no
        // inquiry satisfies them together.
        QTest::newRow("clerk and department: both apply") << "ugyintezo+reszleg"
                                                          << "";
        // All offered statuses are ticked, yet D with its missing status 9 drops out. Ticking
        // everything is therefore not the same as ticking nothing, which lists ABCD.
        QTest::newRow("two statuses ticked") << "statusz"
                                             << "ABC";
        QTest::newRow("medium ticked") << "kozeg"
                                       << "B";
        QTest::newRow("direction ticked") << "irany"
                                          << "AC";
        QTest::newRow("project ticked") << "projekt"
                                        << "B";
        QTest::newRow("group ticked") << "csoport"
                                      << "B";
        QTest::newRow("result ticked") << "eredmeny"
                                       << "A";
        // Numbers 1 and 2 are ticked, but the inquiries hold letters: A has J and C has R. B and D
        // are given no document type and do not match.
        QTest::newRow("two document types by their letters") << "biztipus"
                                                             << "AC";
        // The filter also carries the name "O'B", which would fit O'Brien and so A. Getting B and
        // C shows that the chosen code wins over the name.
        QTest::newRow("customer chosen, typed name ignored") << "ugyfelkod"
                                                             << "BC";
        // "o'brien 100%" is typed in lower case and without "Kft.", so the match must ignore case
        // and accept part of the name.
        QTest::newRow("typed name with apostrophe and %") << "ugyfelnev"
                                                          << "A";
        QTest::newRow("chosen product") << "termek"
                                        << "B";
        QTest::newRow("typed product name") << "termeknev"
                                            << "A";
        // The filter asks for a product by code but holds -1, which no product has. The list must
        // come out empty instead of falling back to all inquiries.
        QTest::newRow("product code no product has") << "termekkod"
                                                     << "";
        // "pan" finds the stored subject "Panasz", so case is ignored here as well.
        QTest::newRow("subject begins") << "targy"
                                        << "B";
        QTest::newRow("document number exact") << "bizonylatszam"
                                               << "C";
    }
    // Translates the words of the data row into filter fields and compares the list. A new data
    // row needs a branch here for its word; a word without one sets no criterion.
    void criteriaNarrowTheList() {
        QFETCH(QString, criterion);
        QFETCH(QString, expected);
        InquiryFilter f;
        // Empty parts are skipped, so the row without criteria leaves the filter untouched, while
        // "ugyintezo+reszleg" passes through the loop twice and fills two fields of the same
        // filter.
        const QStringList parts = criterion.split(QLatin1Char('+'), Qt::SkipEmptyParts);
        for (const QString& c : parts) {
            if (c == QLatin1String("kezdo"))
                f.kezdoTol = f.kezdoIg = QDate(2026, 3, 2);
            else if (c == QLatin1String("kezdoig"))
                f.kezdoIg = QDate(2026, 3, 1);
            else if (c == QLatin1String("zaro"))
                f.zaroTol = QDate(2026, 3, 3);
            else if (c == QLatin1String("rogzites"))
                f.rogzitesTol = f.rogzitesIg = QDate(2026, 3, 3);
            else if (c == QLatin1String("riasztas"))
                f.riasztasIg = QDate(2026, 3, 5);
            else if (c == QLatin1String("ugyintezo"))
                f.ugyintezok = ticked({1, 2}, {1});
            else if (c == QLatin1String("reszleg"))
                f.reszlegek = ticked({1, 2}, {2});
            else if (c == QLatin1String("statusz"))
                f.statuszok = ticked({1, 2}, {1, 2});
            else if (c == QLatin1String("kozeg"))
                f.kozegek = ticked({1, 2}, {2});
            else if (c == QLatin1String("irany"))
                f.iranyok = ticked({1, 2}, {1});
            else if (c == QLatin1String("projekt"))
                f.projektek = ticked({1, 2}, {2});
            else if (c == QLatin1String("csoport"))
                f.csoportok = ticked({1, 2}, {2});
            else if (c == QLatin1String("eredmeny"))
                f.eredmenyek = ticked({1}, {1});
            else if (c == QLatin1String("biztipus"))
                f.bizonylatTipusok = ticked({1, 2}, {1, 2});
            else if (c == QLatin1String("ugyfelkod")) {
                // The flag says that a customer was chosen, so `ugyfelKod` is to count; the
                // differing name is set on purpose to prove that it is ignored.
                f.ugyfelValasztva = true;
                f.ugyfelKod = obuda;
                f.ugyfelNev = QStringLiteral("O'B");
            } else if (c == QLatin1String("ugyfelnev"))
                f.ugyfelNev = QStringLiteral("o'brien 100%");
            else if (c == QLatin1String("termek")) {
                // With this flag the product's key decides. The product name row leaves it unset
                // and fills `termekNev` instead.
                f.termekKodSzerint = true;
                f.termekSorszam = gep;
            } else if (c == QLatin1String("termeknev"))
                f.termekNev = QStringLiteral("berl");
            else if (c == QLatin1String("termekkod")) {
                f.termekKodSzerint = true;
                f.termekSorszam = -1;
            } else if (c == QLatin1String("targy"))
                f.targy = QStringLiteral("pan");
            else if (c == QLatin1String("bizonylatszam"))
                f.bizonylatszam = QStringLiteral("VI-7");
        }
        // An empty list joins to an empty string, the form in which the data rows expect no
        // result.
        QCOMPARE(listed(f).join(QString()), expected);
    }

    // Checks the readable account of the criteria: one line per criterion, the names of ticked
    // items joined by commas, a comma closing each line but the last, which ends with a full stop.
    void criteriaAreDescribed() {
        InquiryFilter f;
        // With the lower bound left empty, the line must give the one date followed by "dátumig"
        // and mention no starting date.
        f.kezdoIg = QDate(2026, 3, 1);
        f.ugyintezok = {{1, QStringLiteral("Kovács Anna"), true}, {2, QStringLiteral("Nagy Béla"), true}};
        f.targy = QStringLiteral("pan");
        const InquiryListQuery::Statement s = InquiryListQuery::Build(f, 0, false, *texts);
        // The first two lines are compared exactly; the third has a varying first word and is
        // checked apart. value(2) yields an empty string if that line is absent, so a short
        // description fails the check without an index error.
        QCOMPARE(s.description.mid(0, 2),
                 (QStringList{QStringLiteral("Megkeresés kezdő időpontja: 2026.03.01. dátumig,"),
                              QStringLiteral("kapcsolattartók: Kovács Anna, Nagy Béla,")}));
        // The last line is joined by either of the two words.
        QVERIFY2(s.description.value(2) == QStringLiteral("továbbá tárgy: pan.") ||
                     s.description.value(2) == QStringLiteral("valamint tárgy: pan."),
                 qPrintable(s.description.value(2)));
        // No criteria, no lines: the description is empty and not a sentence saying that
        // everything is listed.
        QVERIFY(InquiryListQuery::Build({}, 0, false, *texts).description.isEmpty());
    }

    // The paged list the window shows reads every inquiry in the order of the sort, also by a name
    // that is missing for one of them.
    void sortsReadPageByPage() {
        // Pins the number of sorts offered; adding or removing one means changing this figure.
        QCOMPARE(InquiryListQuery::Sorts().size(), 19);
        const InquiryListQuery::Statement s = InquiryListQuery::Build({}, 3, true, *texts);
        SqlDataSet list(QStringLiteral("MegkeresesLekQuery"), &db());
        list.sql = s.lines();
        // Pages of 2 rows make the four inquiries cross a page boundary. The key `m.kod` is
        // unique, so rows with equal or missing sort values still have a definite place and are
        // neither skipped nor read twice.
        list.setPaged(2, QStringLiteral("m.kod"));
        list.open();
        QString names;
        for (list.first(); !list.eof(); list.next())
            names += list.fieldByName(QStringLiteral("MEGJEGYZES")).asString();
        QCOMPARE(names, QStringLiteral("ABCD"));
        // The count is taken from the same kind of statement as the paged list and must agree with
        // the four rows just read.
        QCOMPARE(InquiryListQuery::Count(db(), InquiryListQuery::Build({}, 3, true, *texts)), 4);
    }

    // OK takes the boxes: a customer's code typed into the customer box and a product's code typed
    // into the code box select them; an unknown product code selects nothing.
    void filterWindowLooksUpTypedCodes() {
        Tcrm_megkeresesszures w;
        // Loads the code lists that the window offers for ticking. Of the three document types in
        // the fixture two must appear, as the third is hidden.
        w.LoadCodeLists();
        QCOMPARE(w.SzuroAdatok.bizonylatTipusok.size(), 2);
        // RestoreSnapShot() carries the criteria into the boxes and SaveSnapShot() carries the
        // boxes back into SzuroAdatok. Calling it after the typing would overwrite the typed text.
        w.RestoreSnapShot();
        w.UgyfelEdit->setText(QString::number(obuda));
        w.TermekKodEdit->setText(QStringLiteral("GEP_2"));
        w.SaveSnapShot();
        // C has the same customer but no product, so B alone shows that the customer's code and
        // the product's code were both recognised.
        QCOMPARE(listed(w.SzuroAdatok).join(QString()), QStringLiteral("B"));
        // The customer stays set. If the unknown code were just dropped, the list would be BC; it
        // has to be empty.
        w.TermekKodEdit->setText(QStringLiteral("NINCS"));
        w.SaveSnapShot();
        QCOMPARE(listed(w.SzuroAdatok).join(QString()), QString());
    }

    // Emptying the customer box and cancelling keeps the chosen customer.
    void cancelKeepsTheCriteria() {
        Tcrm_megkeresesszures w;
        w.SzuroAdatok.ugyfelValasztva = true;
        w.SzuroAdatok.ugyfelKod = obuda;
        w.SzuroAdatok.ugyfelNev = QStringLiteral("Obuda Zrt.");
        // Must follow the setting of the criteria, so that the boxes start out with the chosen
        // customer and clear() really changes something.
        w.RestoreSnapShot();
        w.UgyfelEdit->clear();
        // reject() is what Cancel calls on a dialog. SzuroAdatok must still hold the customer,
        // whose inquiries are B and C.
        w.reject();
        QCOMPARE(listed(w.SzuroAdatok).join(QString()), QStringLiteral("BC"));
    }

    // The period list of the end, on an empty range: it opens on this month and fills the range with
    // the quarter chosen, in this year.
    void thePeriodListFillsTheRange() {
        Tcrm_megkeresesszures w;
        w.RestoreSnapShot();
        static const char* const months[] = {"Január",     "Február", "Március",  "Április",
                                             "Május",      "Június",  "Július",   "Augusztus",
                                             "Szeptember", "Október", "November", "December"};
        // The button is found by its object name, so renaming it makes findChild() return null.
        // The helper returns the entry the list opened on and then chooses the second quarter.
        const QString offered = test::ChoosePeriod(w.findChild<QPushButton*>(QStringLiteral("ZaroIdoszak")),
                                                   QStringLiteral("2. negyedév"));
        // month() counts from 1 and the array from 0: in March, 3 - 1 = 2 gives "Március".
        QCOMPARE(offered, QString::fromUtf8(months[QDate::currentDate().month() - 1]));
        const int year = QDate::currentDate().year();
        QCOMPARE(w.ZaroTol->date(), QDate(year, 4, 1));
        QCOMPARE(w.ZaroIg->date(), QDate(year, 6, 30));
        // The start range stays at its minimum date, the value that means empty here, so the
        // button of the end fills its own pair of boxes alone.
        QCOMPARE(w.KezdoTol->date(), w.KezdoTol->minimumDate());
    }

    // Over the current row the grid's hint is the remark, its lines as stored on any workstation, or
    // "<nincs>"; over another row there is none.
    // The list writes its moments in the program's notation: its start, end, recording and alarm.
    void theListWritesItsMomentsInTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("moments");
        QTest::newRow("magyar") << "LAN1"
                                << QStringList{"2026.03.02. 09:00", "2026.03.02. 09:30", "2026.03.05. 08:00"};
        QTest::newRow("English") << "LAN2"
                                 << QStringList{"02/03/2026 09:00", "02/03/2026 09:30", "05/03/2026 08:00"};
        QTest::newRow("Deutsch") << "LAN3"
                                 << QStringList{"02.03.2026 09:00", "02.03.2026 09:30", "05.03.2026 08:00"};
    }
    // Opens the list window in each language and compares the text of the date fields as
    // displayed, not their stored values.
    void theListWritesItsMomentsInTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QStringList, moments);
        SetCurrentLanguage(language);
        // A failing QVERIFY or QCOMPARE returns from the function at once. The guard restores
        // Hungarian on that path too, so the Hungarian texts expected by later tests still hold.
        const auto hungarian = qScopeGuard([] { SetCurrentLanguage(QStringLiteral("LAN1")); });
        Tcrm_megkereseslekerd list;
        list.InitList();
        list.ResetFilter();
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Inquiry A, the one whose alarm is on.
        DataSet& rows = *list.MegkereseslekQuery;
        // `riasztasmutat` is null where no alarm is to be shown, even if an alarm time is stored,
        // as for B. C has its alarm on as well, so stopping at A depends on A coming earlier in
        // the order.
        for (rows.first(); !rows.eof() && rows.fieldByName(QStringLiteral("riasztasmutat")).isNull();)
            rows.next();
        QVERIFY(!rows.eof());
        QStringList shown;
        for (const char* field : {"kezdoidopont", "zaroidopont", "riasztasmutat"})
            shown << list.MegkereseslekQuery->fieldByName(QLatin1String(field)).displayText();
        QCOMPARE(shown, moments);
    }

    void theCurrentRowShowsItsRemark() {
        // The remark gets a real carriage return and line feed, as stored on a workstation with
        // such line ends; the hint is expected with the line feed alone. B's remark is emptied for
        // the second half.
        db().exec(QStringLiteral("UPDATE crm_megkereses SET megjegyzes = 'Visszahívni\r\nhétfőn' WHERE "
                                 "megjegyzes = 'A'"));
        db().exec(QStringLiteral("UPDATE crm_megkereses SET megjegyzes = '' WHERE megjegyzes = 'B'"));
        Tcrm_megkereseslekerd list;
        list.InitList();
        list.ResetFilter();
        list.resize(1200, 600);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Sends a mouse move straight to the grid's viewport, so the real pointer does not matter.
        // sendEvent() returns after the event is handled, so the hint read next belongs to the
        // given row.
        auto hover = [&](int row) {
            QWidget* viewport = list.dbgMain->viewport();
            const QPoint at = list.dbgMain->visualRect(list.dbgMain->model()->index(row, 1)).center();
            QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
            return list.dbgMain->toolTip();
        };
        QCOMPARE(hover(0), QStringLiteral("Megjegyzés: \nVisszahívni\nhétfőn"));
        // Row 1 is B, but A is still current, so the hint left by the previous hover has to be
        // cleared.
        QCOMPARE(hover(1), QString());
        // Makes B current. The same spot that gave no hint now gives one, with "<nincs>" in place
        // of the empty remark.
        list.MegkereseslekQuery->next();
        QCOMPARE(hover(1), QStringLiteral("Megjegyzés: \n<nincs>"));
        list.close();
    }

    // A letter typed on the customer's name sorts the list by the name and opens the quick search with
    // the letter, which finds the first inquiry of such a customer.
    void aKeyTypedOnTheGridSearchesItsColumn() {
        Tcrm_megkereseslekerd list;
        list.InitList();
        list.ResetFilter();
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Starts from the last row, so that ending on O'Brien must be the work of the search and
        // not of the position at opening.
        list.MegkereseslekQuery->last();
        list.dbgMain->setSelectedField(QStringLiteral("ugyfelnev"));
        QCOMPARE(test::TypeOnGrid(list.dbgMain, 'O'), QStringLiteral("O"));
        QCOMPARE(list.RendezettsegCombo->currentText(), QStringLiteral("Ügyfél neve"));
        // "O" fits Obuda as well; O'Brien is the first of the two in the order of names.
        QCOMPARE(list.MegkereseslekQuery->fieldValue(QStringLiteral("ugyfelnev")).toString(),
                 QStringLiteral("O'Brien 100% Kft."));
    }

    // The subject does not sort: a key typed on it opens no quick search and keeps the order.
    void aKeyTypedOnTheSubjectSearchesNothing() {
        Tcrm_megkereseslekerd list;
        list.InitList();
        list.ResetFilter();
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.dbgMain->setSelectedField(QStringLiteral("targy"));
        // Put in place before the key is pressed, because keyClick() delivers the key at once and
        // a dialog would open within that call. No answer is scripted, as none is expected.
        test::ScriptedDialogs dialogs;
        QTest::keyClick(list.dbgMain, 'P');
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // "Sorszám" is the order the list opens with, so the key has not changed the sort.
        QCOMPARE(list.RendezettsegCombo->currentText(), QStringLiteral("Sorszám"));
    }

    // Gives A and B the same dependent rows and deletes A alone; B serves as the control that the
    // deletion keeps to one inquiry's code.
    void deleteTakesLinksItemsAndDocuments() {
        const int a =
            db().scalar(QStringLiteral("SELECT kod FROM crm_megkereses WHERE megjegyzes = 'A'")).toInt();
        const int b =
            db().scalar(QStringLiteral("SELECT kod FROM crm_megkereses WHERE megjegyzes = 'B'")).toInt();
        for (int code : {a, b}) {
            fx->shop.insert(
                QStringLiteral("crm_megkereses_hiperlinkek"),
                {{"megkereseskod", code}, {"hiperlink", QStringLiteral("/srv/%1.pdf").arg(code)}});
            fx->shop.insert(QStringLiteral("crm_megkeresestetel"),
                            {{"megkereseskod", code}, {"arukod", gep}});
            fx->shop.insert(QStringLiteral("crm_megkereses_dokumentum"),
                            {{"megkereseskod", code}, {"dokumentumkod", code}});
        }
        QCOMPARE(int(InquiryListQuery::Delete(db(), a).outcome),
                 int(InquiryListQuery::DeleteOutcome::Deleted));
        // Counts, in one result row, the inquiry and its links, items and documents. arg()
        // replaces all occurrences of %1, so a single call fills the four conditions. "1 1 1 1"
        // means an inquiry with one of each.
        const auto left = [this](int code) {
            return fx->shop.rows(
                QStringLiteral("SELECT (SELECT count(*) FROM crm_megkereses WHERE kod = %1), "
                               "(SELECT count(*) FROM crm_megkereses_hiperlinkek WHERE megkereseskod "
                               "= %1), (SELECT count(*) FROM crm_megkeresestetel WHERE megkereseskod "
                               "= %1), (SELECT count(*) FROM crm_megkereses_dokumentum WHERE "
                               "megkereseskod = %1)")
                    .arg(code));
        };
        QCOMPARE(left(a), QStringList{QStringLiteral("0 0 0 0")});
        QCOMPARE(left(b), QStringList{QStringLiteral("1 1 1 1")});
        QCOMPARE(listed({}).join(QString()), QStringLiteral("BCD"));
        // Deleted meanwhile on another workstation.
        const InquiryListQuery::DeleteResult again = InquiryListQuery::Delete(db(), a);
        // A second deletion of the same code finds no inquiry. It must report this as its own
        // outcome, with a message for the user, and not as another success.
        QCOMPARE(int(again.outcome), int(InquiryListQuery::DeleteOutcome::Missing));
        QCOMPARE(
            again.message.text(),
            QStringLiteral("A szerkesztett adatok időközben megváltoztak, ezért nem lehetséges a rögzítés."));
    }
};

// Supplies the program's main. The class has Q_OBJECT inside a .cpp file, so the moc output must
// be included after it, in this same file.
CV_TEST_MAIN(TestInquiryList)
#include "test_inquirylist.moc"
