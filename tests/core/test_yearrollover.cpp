// SPDX-License-Identifier: LicenseRef-Corvantis
// The year rollover on a fixture year: receipts, issues, a transfer, a cash-register sale, serial
// numbers and services make the stock; open and closed supplier orders, confirmations, offers,
// delivery notes and CRM inquiries make the documents. The new year is checked row by row: the
// opening stock by each valuation method, the carried headers with their new numbers, their item
// rows, the moved order quantities, the inquiries, the copied master data and the reset settings.
#include "LifecycleFixture.h"
#include "support/TestMain.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace cv;
using cv::test::LifecycleFixture;
using cv::test::TestEnv;

namespace {

// The source year and the years rolled over from it share this name, so a year is told apart by
// its number and by the schema it was given.
const QString kCompany = QStringLiteral("Próba Kft.");
// The moment of the rollover: the open documents are judged by it and the new rows dated with it.
const QDateTime kNow(QDate(2026, 1, 15), QTime(10, 0));

// The fixture year. {s} is the schema; the day before the rollover is 2026-01-14.
const char* const kFixture = R"SQL(
INSERT INTO {s}.beallit (cim, ertek) VALUES
    ('Egysegarnal tizedesek', '2'), ('Mennyisegnel tizedesek', '3'), ('Netto erteknel tizedesek', '0'),
    ('Keszletertek szamitasa', 'FIFO'), ('Feladas fokonyvnek2', '1'), ('Nyito szamlaszam', '57'),
    ('DBBuildNo', '1000');
INSERT INTO {s}.ugyfel1 (kod, nev) VALUES (1, 'Első Vevő'), (2, 'Második Vevő'), (5, 'Ötödik Szállító');
INSERT INTO {s}.ugyfel2 (kod) VALUES (1), (2), (5);
INSERT INTO {s}.aru1 (kod, arukod) VALUES (1, 'CSAVAR'), (2, 'KABEL'), (3, 'SZERELES'), (4, 'DOBOZ'), (5, 'REGI');
INSERT INTO {s}.aru2 (kod, afakod, mee, vtsz, szolgaltatas, mennyiseg, merlegdb, merlegar, elszamoloar) VALUES
    (1, '4', 'db', '7318', 0, 10, 17, 1660, 95),
    (2, '4', 'm', '8544', 0, 1, 2, 1020, 505),
    (3, '4', 'óra', '', 1, 0, 0, 0, 0),
    (4, '4', 'db', '4819', 0, 17, 20, 200, 11),
    (5, '4', 'db', '', 0, 0, 0, 0, 0);
INSERT INTO {s}.aru3 (kod, megnevezes) VALUES
    (1, 'Csavar M6'), (2, 'Kábel'), (3, 'Szerelés'), (4, 'Doboz'), (5, 'Régi termék');
-- The ledger: sorszam, movement, product, from, to, quantity, unit price, voided, serial number.
INSERT INTO {s}.konyv (sorszam, mozgaskod, arukod, forras, cel, mennyiseg, egysegar, beszerzesiar, rontott,
                       afakod, kegysegar, kmennyiseg, datum, bizonylatszam, mee) VALUES
    (1, 'B', 1, 0, 1, 8, 90, 90, 0, '4', 2, 3, '2025-02-01', '1', 'db'),
    (2, 'B', 1, 0, 1, 5, 100, 100, 0, '4', 2, 3, '2025-03-01', '2', 'db'),
    (3, 'B', 1, 0, 1, 100, 1, 1, 1, '4', 2, 3, '2025-03-05', '3', 'db'),
    (4, 'Q', 1, 5, 1, 4, 110, 110, 0, '4', 2, 3, '2025-04-01', 'B-1', 'db'),
    (5, 'K', 1, 1, 0, 6, 90, 90, 0, '4', 2, 3, '2025-05-01', '4', 'db'),
    (6, 'P', 1, 1, 0, 1, 150, 90, 0, '4', 2, 3, '2025-05-02', 'P-1', 'db'),
    (7, 'A', 1, 1, 2, 3, 90, 90, 0, '4', 2, 3, '2025-05-03', '5', 'db'),
    (8, 'B', 2, 0, 1, 1, 500, 500, 0, '4', 2, 3, '2025-06-01', '6', 'm'),
    (9, 'B', 2, 0, 1, 1, 520, 520, 0, '4', 2, 3, '2025-06-02', '7', 'm'),
    (10, 'S', 2, 1, 1, 1, 700, 500, 0, '4', 2, 3, '2025-06-03', 'SZ-9', 'm'),
    (11, 'B', 3, 0, 1, 5, 50, 50, 0, '4', 2, 3, '2025-06-04', '8', 'óra'),
    (12, 'B', 4, 0, 1, 20, 10, 10, 0, '4', 2, 3, '2025-07-01', '9', 'db'),
    (13, 'A', 5, 2, 1, 2, 0, 0, 0, '4', 2, 3, '2025-07-02', '10', 'db'),
    (14, 'Z', 4, 1, 2, 1, 15, 10, 0, '4', 2, 3, '2025-08-01', 'SZL-41/2025', 'db'),
    (20, 'M', 1, 1, 5, 6, 100, 0, 0, '4', 2, 3, '2025-12-01', '10', 'db'),
    (21, 'M', 4, 1, 5, 5, 10, 0, 0, '4', 2, 3, '2025-12-02', '11', 'db'),
    (22, 'M', 1, 1, 5, 2, 100, 0, 0, '4', 2, 3, '2025-12-03', '13', 'db'),
    (23, 'R', 1, 1, 1, 3, 150, 0, 0, '4', 2, 3, '2025-12-04', '20', 'db'),
    (24, 'J', 4, 1, 2, 7, 14, 0, 0, '4', 2, 3, '2025-12-05', '30', 'db'),
    (25, 'J', 4, 1, 2, 9, 14, 0, 0, '4', 2, 3, '2025-12-06', '31', 'db'),
    (26, 'Z', 4, 1, 1, 2, 15, 10, 0, '4', 2, 3, '2026-01-14', 'SZL-40/2025', 'db');
INSERT INTO {s}.konyv2 (sorszam, arumegnevezes, gyariszam, megjegyzes)
SELECT k.sorszam, a.megnevezes, CASE k.sorszam WHEN 8 THEN 'SN-1' WHEN 9 THEN 'SN-2' WHEN 10 THEN 'SN-1' END,
       'sor ' || k.sorszam
FROM {s}.konyv k JOIN {s}.aru3 a ON a.kod = k.arukod;
SELECT setval(pg_get_serial_sequence('{s}.konyv', 'sorszam'), 26);
INSERT INTO {s}.rakkesz (rakkod, arukod, mennyiseg) VALUES (1, 1, 7), (2, 1, 3), (1, 2, 1), (1, 4, 17), (1, 5, 2),
    (2, 5, -2);
INSERT INTO {s}.rakkeszm (rakkod, arukod, foglalt, beerkezo, megrendelt, kmennyiseg) VALUES
    (1, 1, 3, 6, 2, 3), (1, 4, 0, 0, 5, 3);
-- Supplier orders: 10 open and activated, 11 open (its remainder was ordered as 12, invoiced), 13 closed,
-- 14 voided.
INSERT INTO {s}.szmegrendeles (kod, azonosito, evszam, ugyfelkod, kelt, aktivalas, szamlaszam, kulonbozeti, lezart,
                               rontott, netto, brutto, valutakod, szallitokod, felsoszoveg) VALUES
    (10, 'SZM-10/2025', 2025, 5, '2025-12-01', '2025-12-10', NULL, NULL, 0, 0, 600, 762, 1, 1, 'Felső 10'),
    (11, 'SZM-11/2025', 2025, 5, '2025-12-02', NULL, '', NULL, 0, 0, 50, 63.5, 1, 1, NULL),
    (12, 'SZM-12/2025', 2025, 5, '2025-12-02', NULL, 'SZ-1', 11, 0, 0, 10, 12.7, 1, 1, NULL),
    (13, 'SZM-13/2025', 2025, 5, '2025-12-03', NULL, NULL, NULL, 1, 0, 200, 254, 1, 1, NULL),
    (14, 'SZM-14/2025', 2025, 5, '2025-12-03', NULL, NULL, NULL, 0, 1, 200, 254, 1, 1, NULL);
-- Confirmations: 20 open, made from supplier order 10; 21 invoiced.
INSERT INTO {s}.vmegrendeles (kod, azonosito, evszam, ugyfelkod, bkelt, kkelt, megrendeles, szamlaszam, rontott,
                              netto, brutto, valutakod, szallitokod) VALUES
    (20, 'VM-20/2025', 2025, 1, '2025-12-04', '2025-12-04', 10, NULL, 0, 450, 571.5, 1, 1),
    (21, 'VM-21/2025', 2025, 1, '2025-12-04', '2025-12-04', 0, 'SZ-2', 0, 10, 12.7, 1, 1);
-- Offers: 30 valid, 31 expired, 32 ordered.
INSERT INTO {s}.arajanlat (kod, azonosito, evszam, ugyfelkod, kelt, ervenyes, megrendeles, rontott, netto, brutto,
                           valutakod, szallitokod, alsoszoveg) VALUES
    (30, 'AJ-30/2025', 2025, 2, '2025-12-05', '2026-01-25', 0, 0, 98, 124.46, 1, 1, 'Alsó 30'),
    (31, 'AJ-31/2025', 2025, 2, '2025-12-06', '2026-01-14', 0, 0, 126, 160.02, 1, 1, NULL),
    (32, 'AJ-32/2025', 2025, 2, '2025-12-06', '2026-02-01', 20, 0, 1, 1.27, 1, 1, NULL);
-- Delivery notes: 40 open, 41 invoiced, 42 named by an invoice.
INSERT INTO {s}.kszallito (sorszam, azonosito, evszam, szsorszam, datum, celkod, netto, brutto, szamla, rontott,
                           megjegyzes) VALUES
    (40, 'SZL-40/2025', 2025, 40, '2026-01-14', 1, 30.4, 38.6, '', 0, 'Sürgős'),
    (41, 'SZL-41/2025', 2025, 41, '2025-08-01', 2, 15, 19, 'SZ-3', 0, NULL),
    (42, 'SZL-42/2025', 2025, 42, '2025-08-02', 2, 15, 19, NULL, 0, NULL);
INSERT INTO {s}.kimeno (szamlaszam, szallito) VALUES ('SZ-4', 42);
-- Inquiries: 7 in a status that is carried over, 8 completed.
UPDATE {s}.crm_statusz SET atvet = 1 WHERE kod = 1;
INSERT INTO {s}.crm_dokumentum (kod, megnevezes, tipus, datum, eleres, archiv) VALUES
    (1, 'Ajánlatkérés', 1, '2025-12-01', 'ajanlat.pdf', 0), (2, 'Jegyzőkönyv', 1, '2025-12-02', 'jkv.pdf', 0);
INSERT INTO {s}.crm_megkereses (kod, ugyfelkod, kezdoidopont, zaroidopont, tipus, kozeg, irany, projekt, statusz,
                                ugyintezo, rogzites_idopontja, uid, megjegyzes) VALUES
    (7, 1, '2025-12-01 09:00', '2025-12-01 10:00', 1, 1, 1, 1, 1, 1, '2025-12-01', gen_random_uuid(), 'Hívjuk vissza'),
    (8, 2, '2025-12-02 09:00', '2025-12-02 10:00', 1, 1, 1, 1, 3, 1, '2025-12-02', gen_random_uuid(), 'Kész');
INSERT INTO {s}.crm_megkereses_log (megkereseskod, megjegyzes) VALUES (7, 'első'), (7, 'második'), (8, 'kész');
INSERT INTO {s}.crm_megkereses_dokumentum (megkereseskod, dokumentumkod) VALUES (7, 1), (8, 2);
)SQL";

} // namespace

// One 2025 source year is built once and shared by the test slots, which Qt Test runs in the order
// they are declared. The full rollover changes that source: it marks the carried headers and takes
// their reserved and ordered quantities out. The later slots therefore rest on what stays put, the
// ledger, the warehouse stock and the product master. Every rollover targets a year of its own,
// 2026 or one of 2031 to 2037, and a new case needs another unused one.
class TestRollover : public QObject {
    Q_OBJECT
    std::unique_ptr<LifecycleFixture> fx;
    // Schema of the 2025 year, known once initTestCase has created the company. The SQL texts name
    // it through the {s} placeholder.
    QString source;

    // Valid between initTestCase and cleanupTestCase, because the fixture owns the object.
    CompanyLifecycle& lc() { return fx->lifecycle(); }
    // The administrator's connection reads and writes source and target schemas alike, since the
    // SQL names the schema in front of each table.
    DbConnection& su() { return TestEnv::Instance().Admin(); }
    // Runs SQL whose result doesn't matter, a single statement or the whole fixture batch. Every
    // {s} is replaced as plain text because a schema name can't be a bound parameter.
    void exec(const QString& sql, const QString& schema) {
        su().exec(QString(sql).replace(QStringLiteral("{s}"), schema));
    }
    // The rows of a query on a schema, each as its values joined by "|".
    QStringList rows(const QString& sql, const QString& schema) {
        // The text is copied first, since replace() changes a string in place and the caller's is
        // const.
        QSqlQuery q = su().exec(QString(sql).replace(QStringLiteral("{s}"), schema));
        QStringList out;
        // A query that finds nothing gives an empty list, so a comparison with expected rows fails
        // instead of passing unnoticed.
        while (q.next()) {
            QStringList values;
            // A null is spelled out to keep it apart from an empty string. In the expected item
            // rows, "V||4" has an empty document number, while the "NULL" at its end is a real
            // null.
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }
    // First row of the result, meant for queries with one column. value(0) gives an empty string
    // when there is no row, which differs from the "0" that a count returns.
    QString value(const QString& sql, const QString& schema) { return rows(sql, schema).value(0); }

    // Creates the given year of the test company from its 2025 year and returns the record with
    // the new schema's name. carryDocuments is the answer to the question about the numbered
    // documents; with false they stay behind even when their options are in the list.
    CompanyYear rollOver(int year, const QList<CopyOption>& options, bool carryDocuments = true) {
        CompanyCreation c;
        c.companyName = kCompany;
        c.year = year;
        MasterDataChoice choice;
        choice.sourceCompany = kCompany;
        choice.sourceYear = 2025;
        choice.options = options;
        choice.carryDocuments = carryDocuments;
        c.copy = choice;
        return lc().CreateYear(c);
    }
    // Changes the valuation method in the source year, which is where the rollover takes it from.
    // The schema is put into the text and the method is bound as a value.
    void setValuation(const QString& method) {
        su().exec(QStringLiteral("UPDATE %1.beallit SET ertek = ? WHERE cim = 'Keszletertek szamitasa'")
                      .arg(source),
                  {method});
    }

private slots:
    // Runs once before the other slots. The clock is set before the first company is created, and
    // the fixture rows go in last because they need the schema that CreateCompany makes.
    void initTestCase() {
        fx = std::make_unique<LifecycleFixture>(QStringLiteral("r"));
        // A fixed clock decides which offers are still valid: offer 30 runs to 2026-01-25 and is
        // carried, offer 31 ended on 2026-01-14, one day before, and is not. The opening stock
        // rows bear this date as well.
        lc().Now = kNow;
        CompanyCreation c;
        c.companyName = kCompany;
        c.year = 2025;
        source = lc().CreateCompany(c).schema;
        // The fixture is a narrow string with accented names in it, so it is decoded as UTF-8
        // before it goes to the database.
        exec(QString::fromUtf8(kFixture), source);
    }
    void cleanupTestCase() { fx.reset(); }

    // Everything at once, as a year-end rollover does it.
    void rolloverCarriesStockAndDocuments() {
        // Ledger size of the source before the rollover, compared again further down: carrying a
        // year over must not add or remove ledger rows in the old one.
        const QString before = value(QStringLiteral("SELECT count(*) FROM {s}.konyv"), source);
        // Drops whatever the creation of the first company recorded, so that the count checked
        // below belongs to this rollover alone.
        fx->events.clear();
        const CompanyYear made =
            rollOver(2026, {CopyOption::BasicMasterData, CopyOption::Customers, CopyOption::Products,
                            CopyOption::Settings, CopyOption::ProductsWithStock, CopyOption::OpenOffers,
                            CopyOption::OpenConfirmations, CopyOption::OpenSupplierOrders,
                            CopyOption::OpenDeliveryNotes, CopyOption::OpenInquiries});
        const QString s = made.schema;
        QCOMPARE(made.companyName, kCompany);
        QCOMPARE(fx->events.size(), 1);
        // An event is a pair of number and text. The text is checked for a part of it, the source
        // year and the start of the list of chosen options, so the wording around that part may
        // change freely.
        QCOMPARE(fx->events[0].first, 4004);
        QVERIFY2(fx->events[0].second.contains(QStringLiteral(
                     "Törzsadatok átvétele: Igen (Próba Kft. / 2025)\r\nÁtvételre kijelölt törzsadatok: "
                     "\r\n  - Alap törzsadatok\r\n  - Ügyfelek\r\n")),
                 qPrintable(fx->events[0].second));

        // The opening stock, FIFO: 10 pieces of the screw from the newest receipts back, 4 x 110,
        // 5 x 100 and 1 x 90, make 103; the cash-register sale counts as an issue, the voided
        // receipt and the service do not. A serial number sold out keeps its row (quantity 0) for
        // its price; a product without receipts gets none.
        const QString stockRows = QStringLiteral(
            "SELECT k.mozgaskod, k.arukod, k.forras, k.cel, k.mennyiseg, k.egysegar, k.beszerzesiar, "
            "k.netto, "
            "k.valutaertek, k.afakod, k.valutanem, k.bizonylatszam, k.kegysegar, k.kmennyiseg, k.knetto, "
            "to_char(k.datum, 'YYYY-MM-DD HH24:MI'), k2.arumegnevezes, k2.vtsz, k2.gyariszam, k2.megjegyzes, "
            "k2.engedmenyszazalek, k2.knetto FROM {s}.konyv k JOIN {s}.konyv2 k2 ON k2.sorszam = k.sorszam "
            "WHERE k.mozgaskod = 'B' ORDER BY k.sorszam");
        // The screw's quantity is 8 + 5 + 4 received, less 6 issued and 1 sold, which leaves 10;
        // the transfer of 3 splits it into 7 and 3. The price is (440 + 500 + 90) / 10 = 103, so
        // the values are 721 and 309. The Q movement counts as a receipt here, being the newest
        // layer at 110. The box has 20 - 1 - 2 = 17 left at 10, worth 170. Product 5 stands at 2
        // and -2 but was never received, hence no row.
        QCOMPARE(
            rows(stockRows, s),
            (QStringList{
                "B|1|0|1|7|103|103|721|721|4|Ft||2|3|0|2026-01-15 00:00|Csavar M6|7318||Nyitó "
                "bevételezés|100|0",
                "B|1|0|2|3|103|103|309|309|4|Ft||2|3|0|2026-01-15 00:00|Csavar M6|7318||Nyitó "
                "bevételezés|100|0",
                "B|2|0|1|0|500|500|0|0|4|Ft||2|3|0|2026-01-15 00:00|Kábel|8544|SN-1|Nyitó bevételezés|100|0",
                "B|2|0|1|1|520|520|520|520|4|Ft||2|3|0|2026-01-15 00:00|Kábel|8544|SN-2|Nyitó "
                "bevételezés|100|0",
                "B|4|0|1|17|10|10|170|170|4|Ft||2|3|0|2026-01-15 00:00|Doboz|4819||Nyitó "
                "bevételezés|100|0"}));

        // The headers with their new numbers; the sources know where they went.
        QCOMPARE(rows(QStringLiteral(
                          "SELECT kod, azonosito, evszam, ugyfelkod, to_char(kelt, 'YYYY-MM-DD'), "
                          "to_char(aktivalas, 'YYYY-MM-DD'), netto, felsoszoveg, kulonbozeti, atvezetve, "
                          "lezart FROM {s}.szmegrendeles ORDER BY kod"),
                      s),
                 (QStringList{"1|SZM-10/2025|2025|5|2025-12-01|2025-12-10|600|Felső 10|0|NULL|0",
                              "2|SZM-12/2025|2025|5|2025-12-02|NULL|50|NULL|0|NULL|0"}));
        // The mark holds the number the order got in the new year: 10 became 1 and 11 became 2.
        // New order 2 has the net 50 of order 11 but the identifier of order 12, which was split
        // off from it. The invoiced, the closed and the voided order keep a null mark.
        QCOMPARE(rows(QStringLiteral("SELECT kod, atvezetve FROM {s}.szmegrendeles ORDER BY kod"), source),
                 (QStringList{"10|1", "11|2", "12|NULL", "13|NULL", "14|NULL"}));
        // The link to the supplier order is renumbered too: confirmation 20 pointed to order 10,
        // which is 1 in the new year. A link left at 10 would name an order that doesn't exist
        // there. Confirmation 21 stays because it is invoiced.
        QCOMPARE(
            rows(QStringLiteral("SELECT kod, azonosito, megrendeles, to_char(bkelt, 'YYYY-MM-DD'), netto, "
                                "kulonbozeti, atvezetve FROM {s}.vmegrendeles"),
                 s),
            QStringList{"1|VM-20/2025|1|2025-12-04|450|0|NULL"});
        // Offer 32 is still valid by its date but names an order, so it stays behind like the
        // expired 31. The query needs no ordering, since a second row would fail the comparison
        // anyway.
        QCOMPARE(
            rows(QStringLiteral("SELECT kod, azonosito, to_char(ervenyes, 'YYYY-MM-DD'), megrendeles, netto, "
                                "alsoszoveg, atvezetve FROM {s}.arajanlat"),
                 s),
            QStringList{"1|AJ-30/2025|2026-01-25|0|98|Alsó 30|NULL"});
        // Note 41 is excluded by its own invoice number. Note 42 has none and is excluded because
        // an outgoing invoice names it. The amounts 30.4 and 38.6 arrive as whole numbers, 30 and
        // 39.
        QCOMPARE(rows(QStringLiteral(
                          "SELECT sorszam, azonosito, evszam, szsorszam, to_char(datum, 'YYYY-MM-DD'), "
                          "celkod, netto, brutto, megjegyzes, kulonbozetiszam, kulonbozetikod, atvezetve "
                          "FROM {s}.kszallito"),
                      s),
                 QStringList{"1|SZL-40/2025|2025|40|2026-01-14|1|30|39|Sürgős||0|NULL"});
        // Delivery notes are marked in the same way as orders: note 40 has become number 1.
        QCOMPARE(value(QStringLiteral("SELECT atvezetve FROM {s}.kszallito WHERE sorszam = 40"), source),
                 QStringLiteral("1"));

        // The item rows of exactly the carried headers, in their order, naming the new numbers; the
        // delivery note's row comes after the row that takes its goods back into the warehouse.
        QCOMPARE(
            rows(
                QStringLiteral("SELECT k.mozgaskod, k.bizonylatszam, k.arukod, k.forras, k.cel, k.mennyiseg, "
                               "k.egysegar, k.beszerzesiar, to_char(k.datum, 'YYYY-MM-DD'), k2.megjegyzes, "
                               "k2.hosszumegjegyzes, k2.orderitemid FROM {s}.konyv k JOIN {s}.konyv2 k2 "
                               "ON k2.sorszam = k.sorszam WHERE k.mozgaskod <> 'B' ORDER BY k.sorszam"),
                s),
            (QStringList{
                "M|1|1|1|5|6|100|0|2025-12-01|sor 20|NULL|0", "M|2|4|1|5|5|10|0|2025-12-02|sor 21|NULL|0",
                "R|1|1|1|1|3|150|0|2025-12-04|sor 23|NULL|0", "J|1|4|1|2|7|14|0|2025-12-05|sor 24|NULL|0",
                "V||4|1|1|2|15|10|2026-01-15|Szállítólevél-átvét: Technikai|Szállítólevél-átvét: "
                "Technikai bevét|NULL",
                "Z|SZL-40/2025|4|1|1|2|15|10|2026-01-14|sor 26|NULL|0"}));
        // The new year's ledger gives the stock it took over.
        QCOMPARE(value(QStringLiteral("SELECT {s}.kartonrakkesz(4, '2026-12-31', 1)"), s),
                 QStringLiteral("17"));
        // Product 4, checked just above, comes to 17 + 2 - 2: the technical V row puts back the
        // two pieces that the carried delivery note takes out again. Without that row the stock
        // would be short by two. The screw stays at its opening 7, so the carried order rows of 6
        // and 3 pieces do not count as movements of stock.
        QCOMPARE(value(QStringLiteral("SELECT {s}.kartonrakkesz(1, '2026-12-31', 1)"), s),
                 QStringLiteral("7"));
        // Compared with the count taken before the rollover.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM {s}.konyv"), source), before);

        // Reserved, incoming and ordered quantities move with their documents.
        QCOMPARE(rows(QStringLiteral("SELECT rakkod, arukod, foglalt, beerkezo, megrendelt, kmennyiseg FROM "
                                     "{s}.rakkeszm ORDER BY arukod"),
                      s),
                 (QStringList{"1|1|3|6|0|3", "1|4|0|0|5|3"}));
        // What left the source is what the carried documents stand for: 3 reserved by confirmation
        // 20, 6 incoming from the activated order 10, 5 ordered by order 11. The 2 screws that
        // remain ordered match the item of order 13, which was closed and not carried. Moving
        // whole rows instead of these shares would take them along by mistake.
        QCOMPARE(rows(QStringLiteral("SELECT rakkod, arukod, foglalt, beerkezo, megrendelt FROM {s}.rakkeszm "
                                     "ORDER BY arukod"),
                      source),
                 (QStringList{"1|1|0|0|2", "1|4|0|0|0"}));

        // The inquiries keep their codes, with their history and exactly their document links.
        QCOMPARE(
            rows(QStringLiteral("SELECT kod, ugyfelkod, statusz, megjegyzes FROM {s}.crm_megkereses"), s),
            QStringList{"7|1|1|Hívjuk vissza"});
        // The history is read in the order of its own codes, so the entries must also arrive in
        // their old sequence. The entry of inquiry 8 stays behind with its inquiry.
        QCOMPARE(
            rows(QStringLiteral("SELECT megkereseskod, megjegyzes FROM {s}.crm_megkereses_log ORDER BY kod"),
                 s),
            (QStringList{"7|első", "7|második"}));
        // The link of inquiry 8 to document 2 must not come along, as it would point to an inquiry
        // missing from the new year.
        QCOMPARE(
            rows(QStringLiteral("SELECT megkereseskod, dokumentumkod FROM {s}.crm_megkereses_dokumentum"), s),
            QStringList{"7|1"});

        // Master data keep their codes, gaps included, and new rows continue after them.
        QCOMPARE(rows(QStringLiteral("SELECT kod, nev FROM {s}.ugyfel1 ORDER BY kod"), s),
                 (QStringList{"1|Első Vevő", "2|Második Vevő", "5|Ötödik Szállító"}));
        // Inserting without a code draws the next one from the sequence. Copied rows bring their
        // codes with them and don't advance it, so the rollover has to set it past 5; otherwise
        // this insert would run into a code already taken.
        su().exec(QStringLiteral("INSERT INTO %1.ugyfel1 (nev) VALUES ('Új')").arg(s));
        QCOMPARE(value(QStringLiteral("SELECT max(kod) FROM {s}.ugyfel1"), s), QStringLiteral("6"));
        // Warehouse stock is copied as it is, the negative quantity of product 5 included. Both
        // sides are ordered by the same two columns, because SQL promises no order by itself.
        QCOMPARE(
            rows(QStringLiteral("SELECT rakkod, arukod, mennyiseg FROM {s}.rakkesz ORDER BY arukod, rakkod"),
                 s),
            rows(QStringLiteral("SELECT rakkod, arukod, mennyiseg FROM {s}.rakkesz ORDER BY arukod, rakkod"),
                 source));
        // The total in the product row comes along with the stock; without the stock option it is
        // expected to be 0, as productsWithoutStock checks.
        QCOMPARE(value(QStringLiteral("SELECT mennyiseg FROM {s}.aru2 WHERE kod = 1"), s),
                 QStringLiteral("10"));

        // The settings start a fresh year.
        QCOMPARE(rows(QStringLiteral(
                          "SELECT cim, ertek FROM {s}.beallit WHERE cim IN ('DBBuildNo', 'Nyito szamlaszam', "
                          "'Feladas fokonyvnek2', 'Uj ev', 'Keszletertek szamitasa') ORDER BY cim"),
                      s),
                 (QStringList{"Keszletertek szamitasa|FIFO", "Nyito szamlaszam|1", "Uj ev|1"}));
    }

    // The valuation methods of the opening stock: the unit price of the screw and of the sold-out
    // serial number, and which rows a method writes.
    void valuation_data() {
        // The exact text of the valuation setting, written into the source year before the
        // rollover.
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("year");
        // Expected opening rows as product, warehouse, quantity and unit price, in ledger order.
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("FIFO") << QStringLiteral("FIFO") << 2031
                              << QStringList{"1|1|7|103", "1|2|3|103", "2|1|0|500", "2|1|1|520", "4|1|17|10"};
        // The average is value over quantity from the product row: 1660 / 17 = 97.647 for the
        // screw, 1020 / 2 = 510 for the cable, 200 / 20 = 10 for the box. Serial numbers are not
        // kept apart, so the cable has one row, and product 5 gets its 2 and -2 at price 0.
        QTest::newRow("weighted average")
            << QStringLiteral("Mérlegelt átlagár") << 2032 << QStringList{"1|1|7|97.6470588235294",
                                                                          "1|2|3|97.6470588235294",
                                                                          "2|1|1|510",
                                                                          "4|1|17|10",
                                                                          "5|1|2|0",
                                                                          "5|2|-2|0"};
        // The price is the settlement price stored with the product, 95, 505 and 11; product 5 has
        // 0 there and still gets its rows.
        QTest::newRow("settlement price")
            << QStringLiteral("Elszámoló ár") << 2033
            << QStringList{"1|1|7|95", "1|2|3|95", "2|1|1|505", "4|1|17|11", "5|1|2|0", "5|2|-2|0"};
        // Without valuation the same quantities are written with price 0, so the stock itself is
        // not lost.
        QTest::newRow("none") << QStringLiteral("Nem számol") << 2034
                              << QStringList{"1|1|7|0",  "1|2|3|0", "2|1|1|0",
                                             "4|1|17|0", "5|1|2|0", "5|2|-2|0"};
    }
    void valuation() {
        QFETCH(QString, method);
        QFETCH(int, year);
        QFETCH(QStringList, expected);
        // Must come before the rollover, which reads the method from the source year; the settings
        // are not among the options here.
        setValuation(method);
        const QString s = rollOver(year, {CopyOption::ProductsWithStock}).schema;
        // Put back before the comparison, because a failing QCOMPARE leaves the slot at once and
        // the later slots would then roll over with another method.
        setValuation(QStringLiteral("FIFO"));
        QStringList found;
        // The query has no filter on the movement, so a stray row of another kind would show up as
        // a difference too.
        for (const QString& row :
             rows(QStringLiteral("SELECT arukod, cel, mennyiseg, egysegar FROM {s}.konyv ORDER BY sorszam"),
                  s)) {
            QStringList parts = row.split(QLatin1Char('|'));
            // Index 3 is the unit price, the fourth column of the query. Fifteen significant
            // digits make a quotient such as 1660 / 17 comparable as text, 97.6470588235294,
            // however many digits the database returns.
            parts[3] = QString::number(parts[3].toDouble(), 'g', 15);
            found << parts.join(QLatin1Char('|'));
        }
        QCOMPARE(found, expected);
    }

    // Products alone, or the cash register's settings without any product option, bring the products
    // without stock; the new year is marked as such also without the settings.
    void productsWithoutStock_data() {
        // The option travels as a plain int, which Qt's test data can hold without registering the
        // enum, and is cast back in the test.
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("year");
        QTest::newRow("products") << int(CopyOption::Products) << 2035;
        // 2036 is left out because answerNoCarriesOnlyInquiries creates that year.
        QTest::newRow("cash register") << int(CopyOption::CashRegisterSettings) << 2037;
    }
    void productsWithoutStock() {
        QFETCH(int, option);
        QFETCH(int, year);
        const QString s = rollOver(year, {CopyOption(option)}).schema;
        // All five products arrive with their codes, the service included, but their quantities
        // are cleared: the source has 10, 1 and 17 for products 1, 2 and 4.
        QCOMPARE(rows(QStringLiteral("SELECT kod, mennyiseg FROM {s}.aru2 ORDER BY kod"), s),
                 (QStringList{"1|0", "2|0", "3|0", "4|0", "5|0"}));
        // No stock means no opening rows either, and below no warehouse quantities; a quantity in
        // one place without the other would make ledger and stock disagree.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM {s}.konyv"), s), QStringLiteral("0"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM {s}.rakkesz"), s), QStringLiteral("0"));
        // Customers were not chosen, so neither option may bring them along.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM {s}.ugyfel1"), s), QStringLiteral("0"));
        QCOMPARE(value(QStringLiteral("SELECT ertek FROM {s}.beallit WHERE cim = 'Uj ev'"), s),
                 QStringLiteral("1"));
        // The source holds this setting, yet it is expected to be missing here, just as in the
        // full rollover that does copy the settings.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM {s}.beallit WHERE cim = 'DBBuildNo'"), s),
                 QStringLiteral("0"));
    }

    // "No" to the question leaves the numbered documents where they are; the inquiries still go.
    void answerNoCarriesOnlyInquiries() {
        // Taken from the source as it stands instead of from fixed text: after the full rollover
        // orders 10 and 11 are already marked, but when this slot runs alone they are not.
        const QString marks =
            rows(QStringLiteral("SELECT kod, atvezetve FROM {s}.szmegrendeles ORDER BY kod"), source)
                .join(QLatin1Char(','));
        const QString s =
            rollOver(2036,
                     {CopyOption::OpenOffers, CopyOption::OpenSupplierOrders, CopyOption::OpenInquiries},
                     false)
                .schema;
        // The option for supplier orders was chosen, so an empty table shows that the answer
        // overrides the choice.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM {s}.szmegrendeles"), s), QStringLiteral("0"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM {s}.arajanlat"), s), QStringLiteral("0"));
        // An order that was not carried must not be marked as carried, since the mark names its
        // number in another year.
        QCOMPARE(rows(QStringLiteral("SELECT kod, atvezetve FROM {s}.szmegrendeles ORDER BY kod"), source)
                     .join(QLatin1Char(',')),
                 marks);
        // Inquiry 7 can be taken over again because an earlier rollover copies it and leaves it in
        // the source. Inquiry 8 stays out here as well, by its status.
        QCOMPARE(rows(QStringLiteral("SELECT kod FROM {s}.crm_megkereses"), s), QStringList{"7"});
        // The stock comes along for the chosen documents' sake.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM {s}.konyv WHERE mozgaskod <> 'B'"), s),
                 QStringLiteral("0"));
    }
};

// The test class is declared in a .cpp file, so the code that moc generates for it is included
// after the class; without that include its meta-object would be missing when the program is
// linked.
CV_TEST_MAIN(TestRollover)
#include "test_yearrollover.moc"
