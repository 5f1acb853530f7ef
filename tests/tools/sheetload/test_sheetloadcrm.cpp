// SPDX-License-Identifier: LicenseRef-Corvantis
// The imports that attach rows to existing customers: further addresses (unknown customers and bad
// address kinds refused row by row, repeated identifiers refused before the first row), contact
// persons (the default contact and its undoing with a failed row), and CRM inquiries (code lists
// by name, times of empty cells, a new subject added once, unknown customers refused).
#include "SheetloadFixture.h"

#include "support/TestMain.h"

#include <QTest>

using namespace cv;
using namespace cv::sheetload;
using cv::test::ScriptedDialogs;
using cv::test::SheetloadFixture;

// Drives the address, contact and inquiry imports against two customers that init creates anew for
// each test, with the codes ALMA and KORTE. Each slot writes a mapping file, runs a small workbook
// through the fixture and compares the stored rows, the log lines and the two outcome flags. The
// sheets mix good rows with rows that must be refused, so one run shows both that a bad row is
// left out and that the rows after it still go in. Row numbers in the log count the header as row
// 1. NINCS is the code used for a customer that does not exist.
class TestSheetloadCrm : public QObject {
    Q_OBJECT
    std::unique_ptr<SheetloadFixture> fx;
    // The server numbers of the two customers, set again by init before each test. Expected texts
    // are built from them with arg(), because the numbers themselves are not fixed.
    int alma = 0, korte = 0;

    // Each result row comes back as one text with its columns joined by single spaces. An empty
    // column therefore shows as two spaces in a row or as a space at the end, and the expected
    // texts depend on those spaces.
    QStringList rows(const QString& sql) { return fx->shop.rows(sql); }
    int count(const char* table) {
        return fx->db().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    // Compares whole lines, not parts of them, and sees the last run only, because the fixture
    // replaces its lines on each run.
    bool logged(const QString& line) { return fx->lines.contains(line); }
    // Makes the customer in both tables under one number. The town, street, postal code and tax
    // number given here come back in the address text that the inquiry test expects, so changing
    // them changes that test.
    int customer(const QString& name, const QString& code) {
        const int kod = fx->shop
                            .insert("ugyfel1",
                                    {{"nev", name},
                                     {"ugyfeltermekkod", code},
                                     {"varos", "Eger"},
                                     {"utca", "Fő u. 1"},
                                     {"irszam", "3300"}},
                                    "kod")
                            .toInt();
        fx->shop.insert("ugyfel2", {{"kod", kod}, {"arszazalek", 100}, {"adoszam", "12345678-1-10"}});
        return kod;
    }

private slots:
    void initTestCase() { fx = std::make_unique<SheetloadFixture>(QStringLiteral("cv_sheetload_crm_2026")); }
    void cleanupTestCase() { fx.reset(); }

    void init() {
        // The code lists are emptied too, so a test that looks up a name finds only what it
        // inserted itself.
        fx->shop.clear({"ugyfel1", "ugyfel2", "ugyfel3", "crm_ugyfel_struktura", "crm_megkereses",
                        "crm_megkereses_targy", "crm_kozeg", "crm_irany", "crm_statusz", "crm_ugyintezo",
                        "crm_megkeresestipus", "crm_ugyfelstruktura_statusz"});
        alma = customer("Alma Kft.", "ALMA");
        korte = customer("Körte Bt.", "KORTE");
    }

    void addressesAttachToExistingCustomers() {
        fx->mapping(ImportMode::Addresses,
                    "[AZONOSITO]\nSORSZAM=\n[MEZOK]\nUGYFEL3.KOD=Ügyfélkód\n"
                    "UGYFEL3.CIMKOD=Címtípus\nUGYFEL3.NEV1=Név\nUGYFEL3.VAROS=Város\n");
        // Of the five data rows the first and the last are stored. NINCS has no customer, 4 is
        // outside the kinds 1 to 3, and the word in the fourth row is no number. The last row
        // leaves the kind empty.
        QVERIFY(fx->run(ImportMode::Addresses, fx->workbook({{"Ügyfélkód", "Címtípus", "Név", "Város"},
                                                             {"ALMA", "3", "Alma raktár", "Vác"},
                                                             {"NINCS", "1", "Senki", "Sehol"},
                                                             {"KORTE", "4", "Rossz", "Pécs"},
                                                             {"KORTE", "kettő", "Szavas", "Pécs"},
                                                             {"KORTE", "", "Alap", "Pécs"}})));
        // The empty kind became 1. The two spaces at the end of each text are the empty nev2 and
        // utca, which the mapping does not name.
        QCOMPARE(rows("SELECT kod, cimkod, nev1, varos, nev2, utca FROM ugyfel3 ORDER BY sorszam"),
                 (QStringList{QStringLiteral("%1 3 Alma raktár Vác  ").arg(alma),
                              QStringLiteral("%1 1 Alap Pécs  ").arg(korte)}));
        QVERIFY(logged(
            "Hibás adat(ok) az importálandó állományban: sorszam: 3, ügyfélkód: NINCS, címkód: 1, név: Senki"
            "\r\nNem létező ügyfélkód: a cím nem rögzíthető."));
        // This row and the next fail on the same column for different reasons: 4 is a number
        // outside the permitted kinds, while the word fails as a data type and gets no list of
        // possible values.
        QVERIFY(logged(
            "Hibás adat(ok) az importálandó állományban: sorszam: 4, ügyfélkód: KORTE, címkód: 4, név: Rossz"
            "\r\nSikertelen címrögzítés. Kérem, ellenőrizze a(z) Címtípus oszlop adatait. A címkód nem "
            "megfelelő. A kérdéses érték: \"4\" lehetséges értékek: 1 (számlázási cím), 2 (postázási cím), "
            "3 (szállítási cím)"));
        QVERIFY(logged(
            "Hibás adat(ok) az importálandó állományban: sorszam: 5, ügyfélkód: KORTE, címkód: kettő, név: "
            "Szavas\r\nSikertelen címrögzítés. Kérem, ellenőrizze a(z) Címtípus oszlop adatait. Az adattípus "
            "nem megfelelő. A kérdéses érték: \"kettő\""));
        // Refused rows do not stop the run: it counts as finished, and only the second flag says
        // that something was left out.
        QVERIFY(fx->finished);
        QVERIFY(!fx->everything);
    }

    void unmappedAddressKindIsTheInvoicingAddress() {
        // The name is the identifier here and no column feeds CIMKOD, so the kind has to come from
        // the import itself.
        fx->mapping(ImportMode::Addresses,
                    "[AZONOSITO]\nNEV1=Név\n[MEZOK]\nUGYFEL3.KOD=Ügyfélkód\nUGYFEL3.NEV1=Név\n");
        QVERIFY(fx->run(ImportMode::Addresses, fx->workbook({{"Ügyfélkód", "Név"}, {"ALMA", "Központ"}})));
        QCOMPARE(rows("SELECT cimkod, nev1, varos FROM ugyfel3"), QStringList{"1 Központ "});
        // The same identifier again edits the address and adds none.
        QVERIFY(fx->run(ImportMode::Addresses, fx->workbook({{"Ügyfélkód", "Név"}, {"KORTE", "Központ"}})));
        // The customer column is mapped as well, so the edit moves the address from the ALMA
        // customer to the KORTE one, and the table still holds a single row.
        QCOMPARE(rows("SELECT kod, nev1 FROM ugyfel3"), QStringList{QStringLiteral("%1 Központ").arg(korte)});
    }

    void repeatedIdentifiersStopTheModeBeforeItsFirstRow() {
        fx->mapping(ImportMode::Addresses,
                    "[AZONOSITO]\nNEV1=Név\n[MEZOK]\nUGYFEL3.KOD=Ügyfélkód\nUGYFEL3.NEV1=Név\n");
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "MSG_SL_AZONOSITO_ISMETLODIK")
            .containing("A következő azonosítók (Név oszlop) egynél többször szerepelnek a táblában.");
        // The repeated value is named in the log as well.
        QVERIFY(fx->run(ImportMode::Addresses, fx->workbook({{"Ügyfélkód", "Név"},
                                                             {"ALMA", "Központ"},
                                                             {"ALMA", ""},
                                                             {"KORTE", ""},
                                                             {"KORTE", "Központ"}})));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The two rows with an empty name repeat each other as well, but the line names only the
        // filled value: an empty identifier does not count as a repetition.
        QVERIFY(logged("Sikertelen importálás. (Központ)"));
        QCOMPARE(count("ugyfel3"), 0);
        QVERIFY(!fx->finished);
    }

    void defaultContactTakesTheCustomersContactField() {
        // ALMA starts with a default contact, so the import has one to take the mark from. KORTE
        // starts with none.
        fx->shop.insert("crm_ugyfel_struktura",
                        {{"ugyfelkod", alma}, {"nev", "Régi Rita"}, {"alapertelmezett", 1}});
        fx->mapping(ImportMode::Contacts,
                    "[AZONOSITO]\nKOD=\n[MEZOK]\nCRM_UGYFEL_STRUKTURA.UGYFELKOD=Ügyfélkód\n"
                    "CRM_UGYFEL_STRUKTURA.NEV=Név\nCRM_UGYFEL_STRUKTURA.ALAPERTELMEZETT=Alap\n");
        // The rows cover four cases: a new default replacing an old one, two contacts without a
        // mark for a customer who has none yet, an unknown customer, and a row that asks for the
        // default mark but fails because its name is empty.
        QVERIFY(fx->run(ImportMode::Contacts, fx->workbook({{"Ügyfélkód", "Név", "Alap"},
                                                            {"ALMA", "Új Ubul", "I"},
                                                            {"KORTE", "Első Edit", ""},
                                                            {"KORTE", "Második Máté", ""},
                                                            {"NINCS", "Senki", "I"},
                                                            {"ALMA", "", "I"}})));
        // The first ALMA row takes the mark from the old contact. The first KORTE row gets it
        // unasked, being that customer's first contact, and the second does not. The last ALMA row
        // failed, so the mark it asked for was not taken from the contact that holds it.
        QCOMPARE(rows("SELECT nev, alapertelmezett FROM crm_ugyfel_struktura ORDER BY kod"),
                 (QStringList{"Régi Rita 0", "Új Ubul 1", "Első Edit 1", "Második Máté 0"}));
        QCOMPARE(rows("SELECT ugyintezo FROM ugyfel2 ORDER BY kod"), (QStringList{"Új Ubul", ""}));
        QVERIFY(logged("\"Ügyfélkód\" oszlop helytelen érték: \"NINCS\""));
        QVERIFY(
            logged("Sikertelen ügyintézőrögzítés. Hibás adat(ok) az importálandó állományban: sorszam: 5, "
                   "ügyfélkód: NINCS, név: Senki"));
        QVERIFY(logged("\"Név\" oszlop helytelen érték: \"\""));
    }

    void contactsWithoutADefaultColumnMakeTheFirstOneDefault() {
        fx->mapping(ImportMode::Contacts,
                    "[AZONOSITO]\nKOD=\n[MEZOK]\nCRM_UGYFEL_STRUKTURA.UGYFELKOD=Ügyfélkód\n"
                    "CRM_UGYFEL_STRUKTURA.NEV=Név\nCRM_UGYFEL_STRUKTURA.CIMKOD=Cím\n");
        QVERIFY(fx->run(
            ImportMode::Contacts,
            fx->workbook({{"Ügyfélkód", "Név", "Cím"}, {"ALMA", "Egy", ""}, {"ALMA", "Kettő", "2"}})));
        // With no column for the mark, the first contact of the customer gets 1 and the second 0.
        // The empty address kind is stored as 0 here, not as the 1 that an address row would get.
        QCOMPARE(rows("SELECT nev, alapertelmezett, cimkod FROM crm_ugyfel_struktura ORDER BY kod"),
                 (QStringList{"Egy 1 0", "Kettő 0 2"}));
        QVERIFY(fx->everything);
    }

    void inquiriesTranslateTheirCodeLists() {
        // The lists use different numbers, 2, 1, 5 and 9, so the expected "2 1 5 9" also shows
        // that each name was looked up in its own list. Equal numbers would hide a mix-up.
        fx->shop.insert("crm_kozeg", {{"kod", 2}, {"megnevezes", "Telefon"}});
        fx->shop.insert("crm_irany", {{"kod", 1}, {"megnevezes", "Bejövő"}});
        fx->shop.insert("crm_statusz", {{"kod", 5}, {"megnevezes", "Nyitott"}});
        fx->shop.insert("crm_ugyintezo", {{"kod", 9},
                                          {"nev", "Kovács Béla"},
                                          {"mobiltelefon", ""},
                                          {"telefon", ""},
                                          {"beosztas", 0},
                                          {"email", ""},
                                          {"alap_megkertipus", 0},
                                          {"aktiv", 1}});
        // An existing subject with number 4 fixes the next one at 5. It has no megnevezes6, which
        // shows below as an empty last column.
        fx->shop.insert("crm_megkereses_targy", {{"kod", 4}, {"megnevezes", "PANASZ"}});
        fx->mapping(
            ImportMode::Inquiries,
            "[AZONOSITO]\nKOD=\n[MEZOK]\nCRM_MEGKERESES.UGYFELKOD=Ügyfélkód\nCRM_MEGKERESES.KOZEG=Közeg\n"
            "CRM_MEGKERESES.IRANY=Irány\nCRM_MEGKERESES.STATUSZ=Státusz\nCRM_MEGKERESES.UGYINTEZO="
            "Kapcsolattartó\n"
            "CRM_MEGKERESES.TARGY=Tárgy\nCRM_MEGKERESES.KEZDOIDOPONT=Kezdés\n");
        const QStringList header{"Ügyfélkód",      "Közeg", "Irány", "Státusz",
                                 "Kapcsolattartó", "Tárgy", "Kezdés"};
        // Three of the six rows are stored. Fax is not among the media, NINCS is no customer, and
        // the fifth row names a contact person missing from the list.
        QVERIFY(fx->run(
            ImportMode::Inquiries,
            fx->workbook(
                {header,
                 {"ALMA", "Telefon", "Bejövő", "Nyitott", "Kovács Béla", "Ajánlat", ""},
                 {"KORTE", "Telefon", "Bejövő", "Nyitott", "Kovács Béla", "ajánlat", "2026-04-01 09:00"},
                 {"KORTE", "Fax", "Bejövő", "Nyitott", "Kovács Béla", "Harmadik", ""},
                 {"NINCS", "Telefon", "Bejövő", "Nyitott", "Kovács Béla", "Negyedik", ""},
                 {"ALMA", "Telefon", "Bejövő", "Nyitott", "Nagy Géza", "Ötödik", ""},
                 {"ALMA", "Telefon", "Bejövő", "Nyitott", "Kovács Béla", "panasz", ""}})));
        // An empty start takes the fixture's clock, 2026-05-04 10:00:00, while a given one is
        // kept. The end is 1 minute 26 seconds after the start in both cases. The two spellings of
        // the new subject share number 5, and the last row finds number 4 in spite of its small
        // letters, yet targy keeps each sheet's own spelling.
        QCOMPARE(
            rows("SELECT ugyfelkod, kozeg, irany, statusz, ugyintezo, targykod, targy, to_char(kezdoidopont, "
                 "'YYYY-MM-DD HH24:MI:SS'), "
                 "to_char(zaroidopont, 'YYYY-MM-DD HH24:MI:SS'), rogzito, buildno, torolt FROM "
                 "crm_megkereses ORDER BY kod"),
            (QStringList{QStringLiteral(
                             "%1 2 1 5 9 5 Ajánlat 2026-05-04 10:00:00 2026-05-04 10:01:26 Rendszergazda 1 0")
                             .arg(alma),
                         QStringLiteral(
                             "%1 2 1 5 9 5 ajánlat 2026-04-01 09:00:00 2026-04-01 09:01:26 Rendszergazda 1 0")
                             .arg(korte),
                         QStringLiteral(
                             "%1 2 1 5 9 4 panasz 2026-05-04 10:00:00 2026-05-04 10:01:26 Rendszergazda 1 0")
                             .arg(alma)}));
        // The new subject was added once, in capitals and in both name columns. The existing one
        // was only referred to, so its second name column is still empty.
        QCOMPARE(rows("SELECT kod, megnevezes, megnevezes6 FROM crm_megkereses_targy ORDER BY kod"),
                 (QStringList{"4 PANASZ ", "5 AJÁNLAT AJÁNLAT"}));
        // The address text is put together from the customer's own data in the order name, town,
        // street, postal code and tax number, one per line with CR LF between them.
        QCOMPARE(rows("SELECT egyedicim FROM crm_megkereses ORDER BY kod LIMIT 1"),
                 QStringList{"Alma Kft.\r\nEger\r\nFő u. 1\r\n3300\r\n12345678-1-10"});
        QVERIFY(logged("\"KOZEG\" oszlop helytelen érték: Fax"));
        QVERIFY(logged("Nem létező ügyfélkódra történik hivatkozás!"));
        QVERIFY(logged("Nem létező kapcsolattartóra történik hivatkozás!"));
        QVERIFY(
            logged("Sikertelen megkeresésrögzítés. Hibás adat(ok) az importálandó állományban: sorszam: 5, "
                   "ügyfélkód: NINCS, közeg: Telefon, irány: Bejövő, státusz: Nyitott, kapcsolattartó: "
                   "Kovács Béla"));
        // A failed row's subject is not added.
        QCOMPARE(fx->db()
                     .scalar("SELECT count(*) FROM crm_megkereses_targy WHERE megnevezes IN ('HARMADIK', "
                             "'NEGYEDIK', 'ÖTÖDIK')")
                     .toInt(),
                 0);
        QVERIFY(!fx->everything);
        QVERIFY(fx->finished);
    }

    void repeatedInquiryIdentifiersStopTheMode() {
        fx->mapping(ImportMode::Inquiries,
                    "[AZONOSITO]\nBIZONYLATSZAM=Szám\n[MEZOK]\nCRM_MEGKERESES.UGYFELKOD=Ügyfélkód\n"
                    "CRM_MEGKERESES.BIZONYLATSZAM=Szám\n");
        // Both data rows carry B1. As with the addresses, the staging succeeds and the mode then
        // stops, so the first of the two rows is not stored either.
        QVERIFY(fx->run(ImportMode::Inquiries,
                        fx->workbook({{"Ügyfélkód", "Szám"}, {"ALMA", "B1"}, {"ALMA", "B1"}})));
        QVERIFY(logged("Sikertelen importálás. (B1)"));
        QCOMPARE(count("crm_megkereses"), 0);
        QVERIFY(!fx->finished);
    }
};

CV_TEST_MAIN(TestSheetloadCrm)
#include "test_sheetloadcrm.moc"
