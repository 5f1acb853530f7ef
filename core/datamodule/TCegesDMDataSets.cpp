// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/datamodule/TCegesDMDataSets.h"

#include "common/Dialogs.h"
#include "common/DisplayFormat.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SettingsStore.h"
#include "common/SqlHelpers.h"
#include "common/Translation.h"
#include "core/datamodule/KerekitRounding.h"

#include <QSqlQuery>

namespace cv {

namespace {

// The page size handed to setPaged for the long lists. Code lists and small look-ups in this class
// are not paged, so they do not use it. Changing the number changes how many rows each paged list
// fetches at a time, for customers, products, stock and documents alike.
constexpr int kBrowsePage = 200;

// The column list the four product browse queries share (read without locks in the original; the
// server's row versions give the same view here).
const char* const kBrowseColumns =
    "a3.kod, a1.arukod, a3.cikkszam, a3.megnevezes, %1, a2.mee, a2.szolgaltatas, a2.afakod, a2.vtsz,\n"
    "  a2.elszamoloar, a2.merlegar, a2.merlegdb, a2.beszerzesiar, a2.netto1, a2.netto2, a2.netto3, "
    "a2.netto4,\n"
    "  a2.brutto1, a2.brutto2, a2.brutto3, a2.brutto4, a2.valutakod1, a2.valutakod2, a2.valutakod3,\n"
    "  a2.valutakod4, a2.vnetto1, a2.vnetto2, a2.vnetto3, a2.vnetto4, a2.kesztermek, a2.autogyart";
// These are inner joins on kod, so a product shows up in a browse only when it has a row in aru1,
// aru2 and aru3. The aliases a1, a2 and a3 are relied on by the column list, by the WHERE and
// ORDER BY lines added later and by the paging keys in defineProductDataSets; renaming one here
// breaks those texts.
const char* const kBrowseFrom =
    "FROM aru3 a3 JOIN aru2 a2 ON a2.kod = a3.kod JOIN aru1 a1 ON a1.kod = a3.kod";

// Fills the %1 of the shared column list with the caller's quantity expression, since the quantity
// comes from a2 for the whole company and from rk for one warehouse. The expression has to yield a
// column called mennyiseg, which is why the COALESCE variant carries its own alias. The extra text
// is appended after arg() has run, begins with its own comma and lands behind the last shared
// column.
QString browseSelect(const QString& quantity, const QString& extra = {}) {
    return QStringLiteral("SELECT ") + QString::fromLatin1(kBrowseColumns).arg(quantity) + extra;
}

// The rows of one warehouse: only those with stock (restricted) or every product (open). The quick
// filter adds its condition to the lines that name WHERE in capitals, so the inner selection of the
// warehouse's stock keeps its lower-case "where".
QString warehouseRows(bool open) {
    // The stock row's product code is renamed to raktararukod because arukod is already taken by
    // a1.arukod in the shared list. In the open variant both columns are NULL for a product that
    // has no stock row in the warehouse.
    const QString columns = QStringLiteral(", rk.rakkod, rk.arukod AS raktararukod");
    // The warehouse condition sits inside the joined subquery, not in the outer WHERE. There it
    // would throw out the products whose rk columns are NULL, and the outer join would act as an
    // inner one. For example, a product with no rakkesz row for warehouse 2 stays in the list with
    // quantity 0 through COALESCE.
    if (open)
        return browseSelect(QStringLiteral("COALESCE(rk.mennyiseg, 0) AS mennyiseg"), columns) +
               QStringLiteral("\n") + QString::fromLatin1(kBrowseFrom) +
               QStringLiteral(
                   "\nLEFT OUTER JOIN (select * from rakkesz where rakkod = :rakkod) rk ON a1.kod = rk.arukod"
                   "\nWHERE a2.szolgaltatas = 0");
    // The restricted variant joins the stock rows directly, so a product unknown to the warehouse
    // drops out. The test is <> 0 and not > 0: a stock of -3 is still listed, while 0 and NULL are
    // not.
    return browseSelect(QStringLiteral("rk.mennyiseg"), columns) + QStringLiteral("\n") +
           QString::fromLatin1(kBrowseFrom) +
           QStringLiteral("\nJOIN rakkesz rk ON rk.arukod = a1.kod"
                          "\nWHERE a2.szolgaltatas = 0 AND rk.rakkod = :rakkod AND rk.mennyiseg <> 0");
}

// Builds the second half of the union in warehouseProductServiceBrowseSql. UNION ALL matches
// columns by position, so this select needs the same number and order of columns as warehouseRows.
// Services have no warehouse stock; the two typed NULLs stand in for rakkod and raktararukod. A
// column added to warehouseRows must be added here too.
QString serviceRows() {
    return browseSelect(
               QStringLiteral("a2.mennyiseg"),
               QStringLiteral(", CAST(NULL AS smallint) AS rakkod, CAST(NULL AS integer) AS raktararukod")) +
           QStringLiteral("\n") + QString::fromLatin1(kBrowseFrom) +
           QStringLiteral("\nWHERE a2.szolgaltatas = 1");
}

// Lists goods without services, by company-wide quantity. In the restricted form a NULL quantity
// makes the comparison unknown, so that product is left out just like one with 0, while a negative
// quantity stays visible. The open form drops the quantity test but keeps the service test.
QString productBrowseSql(bool open) {
    return browseSelect(QStringLiteral("a2.mennyiseg")) + QStringLiteral("\n") +
           QString::fromLatin1(kBrowseFrom) +
           (open ? QStringLiteral("\nWHERE a2.szolgaltatas = 0")
                 : QStringLiteral("\nWHERE a2.szolgaltatas = 0 AND a2.mennyiseg <> 0")) +
           QStringLiteral("\norder by a3.megnevezes");
}

// The sort line is added here and not in warehouseRows, because the union needs the same rows
// without an ORDER BY in its first half.
QString warehouseStockBrowseSql(bool open) {
    return warehouseRows(open) + QStringLiteral("\norder by a3.megnevezes");
}

// Lists goods and services together, with goods first because szolgaltatas is 0 for them and 1 for
// services. The restricted form lets services through whatever their quantity. The open form has
// nothing to restrict, yet keeps WHERE TRUE so that the quick filter still finds a line with WHERE
// in capitals to extend.
QString productServiceBrowseSql(bool open) {
    return browseSelect(QStringLiteral("a2.mennyiseg")) + QStringLiteral("\n") +
           QString::fromLatin1(kBrowseFrom) +
           (open ? QStringLiteral("\nWHERE TRUE")
                 : QStringLiteral("\nWHERE (COALESCE(a2.mennyiseg, 0) <> 0 OR a2.szolgaltatas = 1)")) +
           QStringLiteral("\norder by a2.szolgaltatas, a3.megnevezes");
}

// Products and services are disjoint, so the union keeps every row; the outer query lets the list be
// numbered and paged like the others.
QString warehouseProductServiceBrowseSql(bool open) {
    // Both halves carry their own WHERE in capitals, so a quick filter reaches goods and services
    // alike. Outside the parentheses only the alias u exists, so the sort line and the paging key
    // must say u.kod and not a3.kod.
    return QStringLiteral("SELECT * FROM (\n") + warehouseRows(open) + QStringLiteral("\nUNION ALL\n") +
           serviceRows() + QStringLiteral("\n) u\norder by u.szolgaltatas, u.megnevezes");
}

// The name of a customer's or a document's address block: its first line.
const char* const kNameOfAddress = "split_part(COALESCE(%1.egyedicim, ''), chr(13), 1) AS nev";

// Pairs a dataset's name with its SQL. DesignSql compares the name exactly, including upper and
// lower case, so an entry such as MEgrendelesLekerd must be spelled just like the name it is asked
// for. The texts are UTF-8, because some contain accented letters.
struct DesignText {
    const char* name;
    const char* sql;
};

// The design-time SQL of the shared datasets whose text is longer than a line.
const DesignText kDesign[] = {
    // The customer list's columns; the list window replaces the inner query (filters, further
    // addresses as rows of their own, numbered by SORSZAM; 0 on base rows) and the sort line.
    {"Ugyfel1",
     "SELECT * FROM (\n"
     "SELECT a.kod, a.torolt, a.buildno, a.ugyfeltermekkod, a.nev, a.irszam, a.varos, a.utca,\n"
     "  b.ugyintezo, CAST('Alapcím' AS varchar(30)) AS cimtipus, c1.megnevezes AS csoport1,\n"
     "  c2.megnevezes AS csoport2, c3.megnevezes AS csoport3, b.orszag,\n"
     "  CAST('' AS varchar(100)) AS alapugyint, b.felviteldatuma, c1.szin AS szin1, c2.szin AS szin2,\n"
     "  CAST('' AS varchar(4)) AS telefon_orszag, CAST('' AS varchar(4)) AS telefon_korzet,\n"
     "  CAST('' AS varchar(10)) AS telefon_szam, CAST('' AS varchar(6)) AS telefon_mellek,\n"
     "  CAST('' AS varchar(4)) AS fax_orszag, CAST('' AS varchar(4)) AS fax_korzet,\n"
     "  CAST('' AS varchar(10)) AS fax_szam, CAST('' AS varchar(6)) AS fax_mellek,\n"
     "  CAST(100 - COALESCE(b.arszazalek, 100) AS double precision) AS arengedmeny,\n"
     "  CAST('' AS text) AS megjegyzes,\n"
     "  CASE WHEN EXISTS (SELECT 1 FROM hiperlinkek h WHERE h.tipus = 'Ugyfel'\n"
     "    AND h.azonosito = CAST(a.kod AS varchar(100))) THEN 56 ELSE -1 END AS hiperlink,\n"
     "  0 AS sorszam\n"
     "FROM ugyfel1 a\n"
     "LEFT OUTER JOIN ugyfel2 b ON b.kod = a.kod\n"
     "LEFT OUTER JOIN ucsop c1 ON c1.csoport = 1 AND c1.kod = b.ucsop1\n"
     "LEFT OUTER JOIN ucsop c2 ON c2.csoport = 2 AND c2.kod = b.ucsop2\n"
     "LEFT OUTER JOIN ucsop c3 ON c3.csoport = 3 AND c3.kod = b.ucsop3\n"
     "WHERE (a.torolt IS NULL OR a.torolt = 0)\n"
     ") l\n"
     "ORDER BY l.nev"},
    {"TallozUgyfel",
     "SELECT ugyfel1.*, ugyfel2.adoszam, ugyfel2.orszag, ugyfel2.hasznalandoar, ugyfel2.hasznalandoar2,\n"
     "  ugyfel2.euadoszam, ugyfel2.eunyomtathat, ugyfel2.telefon, ugyfel2.ucsop1, ugyfel2.ucsop2\n"
     "FROM ugyfel1 JOIN ugyfel2 ON ugyfel2.kod = ugyfel1.kod\n"
     "WHERE (ugyfel1.torolt = 0 OR ugyfel1.torolt IS NULL)\n"
     "ORDER BY UGYFEL1.nev"},
    {"TallozTUgyfel",
     "SELECT ugyfel1.*, ugyfel2.ucsop1, ugyfel2.ucsop2, ugyfel2.hasznalandoar, ugyfel2.hasznalandoar2\n"
     "FROM ugyfel1 JOIN ugyfel2 ON ugyfel2.kod = ugyfel1.kod\n"
     "ORDER BY UGYFEL1.nev"},
    {"AruLekQuery",
     "SELECT a1.kod, a1.arukod, a1.hely, a3.cikkszam, a3.megnevezes, a3.megnevezes1, a3.megnevezes2,\n"
     "  a3.megnevezes3, a3.megnevezes4, a3.megnevezes5, a2.mee, a2.vtsz, a2.szolgaltatas, a2.afakod,\n"
     "  a2.mennyiseg, a2.minmennyiseg, a2.optmennyiseg, a2.netto1, a2.netto2, a2.netto3, a2.netto4,\n"
     "  a2.brutto1, a2.brutto2, a2.brutto3, a2.brutto4, a2.valutakod1, a2.vnetto1, a2.valutakod2, "
     "a2.vnetto2,\n"
     "  a2.valutakod3, a2.vnetto3, a2.valutakod4, a2.vnetto4, a2.elszamoloar, a2.merlegdb, a2.merlegar,\n"
     "  a2.beszerzesiar, a2.acsop1, a2.acsop2, a2.acsop3, a2.suly, a2.kesztermek, a2.autogyart, a2.fixaras,\n"
     "  a2.fokszamkibelfold, a2.fokszamkikulfold, a2.fokszambe, a2.megjegyzes,\n"
     "  a2.mennyiseg * a2.netto1 AS ossznetto1, a2.mennyiseg * a2.netto2 AS ossznetto2,\n"
     "  a2.mennyiseg * a2.netto3 AS ossznetto3, a2.mennyiseg * a2.netto4 AS ossznetto4,\n"
     "  CASE WHEN a2.haszonkulcs < 0 THEN 0 ELSE a2.haszonkulcs END AS haszonkulcs\n"
     "FROM aru1 a1 JOIN aru2 a2 ON a2.kod = a1.kod JOIN aru3 a3 ON a3.kod = a1.kod\n"
     "ORDER BY a3.megnevezes"},
    {"AruPLekQuery",
     "SELECT a1.kod, a1.arukod, a1.hely, a3.cikkszam, a3.megnevezes, a2.mee, a2.vtsz, a2.szolgaltatas,\n"
     "  a2.afakod, a2.mennyiseg, a2.netto1, a2.netto2, a2.netto3, a2.netto4, a2.brutto1, a2.brutto2,\n"
     "  a2.brutto3, a2.brutto4, a2.valutakod1, a2.vnetto1, a2.valutakod2, a2.vnetto2, a2.valutakod3,\n"
     "  a2.vnetto3, a2.valutakod4, a2.vnetto4, a2.elszamoloar, a2.merlegdb, a2.merlegar, a2.beszerzesiar,\n"
     "  a2.acsop1, a2.acsop2, a2.acsop3, a2.suly, a2.kesztermek, a2.autogyart\n"
     "FROM aru1 a1 JOIN aru2p a2 ON a2.kod = a1.kod JOIN aru3p a3 ON a3.kod = a1.kod\n"
     "ORDER BY a3.megnevezes"},
    {"TallozSzolg", "SELECT a3.kod, a1.arukod, a3.cikkszam, a3.megnevezes, a2.mennyiseg, a2.mee, "
                    "a2.szolgaltatas, a2.afakod,\n"
                    "  a2.vtsz, a2.netto1, a2.netto2, a2.netto3, a2.netto4, a2.brutto1, a2.brutto2, "
                    "a2.brutto3, a2.brutto4,\n"
                    "  a2.kesztermek, a2.autogyart\n"
                    "FROM aru3 a3 JOIN aru2 a2 ON a2.kod = a3.kod JOIN aru1 a1 ON a1.kod = a3.kod\n"
                    "WHERE a2.szolgaltatas = 1\n"
                    "order by a3.megnevezes"},
    {"Alkatreszek",
     "SELECT al.alkatreszkod, al.mennyiseg, al.raktar, a3.megnevezes, a2.elszamoloar, a2.mee, a2.netto1,\n"
     "  a2.afakod, a2.szolgaltatas, a2.merlegdb, a2.merlegar, a2.vtsz\n"
     "FROM alkatreszek al JOIN aru2 a2 ON a2.kod = al.alkatreszkod JOIN aru3 a3 ON a3.kod = al.alkatreszkod\n"
     "WHERE al.kesztermekkod = :paramkesztermekkod\n"
     "ORDER BY a3.megnevezes"},
    {"MinQuery", "SELECT a2.kod, a1.arukod, a3.megnevezes, a2.mee, a2.mennyiseg, a2.minmennyiseg,\n"
                 "  a2.minmennyiseg - a2.mennyiseg AS hiany\n"
                 "FROM aru2 a2 JOIN aru1 a1 ON a1.kod = a2.kod JOIN aru3 a3 ON a3.kod = a2.kod\n"
                 "WHERE a2.szolgaltatas = 0 AND a2.minmennyiseg > 0 AND a2.mennyiseg < a2.minmennyiseg\n"
                 "ORDER BY a3.megnevezes"},
    {"UtolsoBeszarQuery",
     "SELECT k.egysegar, k.datum, k.bizonylatszam, k.mozgaskod\n"
     "FROM konyv k\n"
     "WHERE k.arukod = :arukod AND k.mozgaskod IN ('B', 'Q') AND COALESCE(k.rontott, 0) = 0\n"
     "ORDER BY k.datum DESC, k.sorszam DESC LIMIT 1"},
    {"GyariszamLekQuery", "SELECT g.id, g.arukod, g.raktarkod, g.gyariszam, g.mennyiseg, a3.megnevezes\n"
                          "FROM gyariszam g JOIN aru3 a3 ON a3.kod = g.arukod\n"
                          "ORDER BY g.gyariszam, g.id"},
    {"KeszletLekQuery",
     "SELECT k.*, k2.arumegnevezes, k2.vtsz, k2.gyariszam, k2.engedmenyszazalek, k2.engedmenyar, "
     "k2.megjegyzes,\n"
     "  k2.reszlegszam, k2.munkaszam, k2.rejtett, k2.aktmennyiseg, af.megnevezes AS afanev,\n"
     "  a1.arukod AS termekkod, a2.netto1 AS arszint1, a2.szolgaltatas\n"
     "FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam\n"
     "LEFT OUTER JOIN afakulcs af ON af.kod = k.afakod\n"
     "LEFT OUTER JOIN aru1 a1 ON a1.kod = k.arukod\n"
     "LEFT OUTER JOIN aru2 a2 ON a2.kod = k.arukod\n"
     "ORDER BY k.sorszam"},
    {"KeszletErtekQuery",
     "SELECT a2.kod, a1.arukod, a3.megnevezes, a2.mennyiseg, a2.mee, af.kulcs, a2.merlegdb, a2.merlegar,\n"
     "  a2.elszamoloar\n"
     "FROM aru2 a2 JOIN aru1 a1 ON a1.kod = a2.kod JOIN aru3 a3 ON a3.kod = a2.kod\n"
     "LEFT OUTER JOIN afakulcs af ON af.kod = a2.afakod\n"
     "WHERE a2.szolgaltatas = 0\n"
     "ORDER BY a3.megnevezes"},
    {"RaktarkeszletLekQuery",
     "SELECT * FROM (\n"
     "SELECT rk.rakkod, rk.arukod AS sorszam, rk.mennyiseg, a1.arukod, a3.megnevezes, a3.cikkszam, a2.mee,\n"
     "  a2.afakod, a2.netto1, a2.acsop1, a2.acsop2, a2.acsop3, a1.hely\n"
     "FROM rakkesz rk JOIN aru1 a1 ON a1.kod = rk.arukod JOIN aru2 a2 ON a2.kod = rk.arukod\n"
     "JOIN aru3 a3 ON a3.kod = rk.arukod\n"
     "WHERE a2.szolgaltatas = 0\n"
     "UNION ALL\n"
     "SELECT rk.rakkod, rk.arukod AS sorszam, rk.mennyiseg, a1.arukod, a3.megnevezes, a3.cikkszam, a2.mee,\n"
     "  a2.afakod, a2.netto1, a2.acsop1, a2.acsop2, a2.acsop3, a1.hely\n"
     "FROM rakkesz rk JOIN aru1 a1 ON a1.kod = rk.arukod JOIN aru2p a2 ON a2.kod = rk.arukod\n"
     "JOIN aru3p a3 ON a3.kod = rk.arukod\n"
     "WHERE a2.szolgaltatas = 0\n"
     ") u\n"
     "ORDER BY u.megnevezes, u.rakkod"},
    {"TermekenkentLekQuery",
     "SELECT k.arukod, a1.arukod AS termekkod, a3.megnevezes, a2.mee, k.mozgaskod,\n"
     "  sum(k.mennyiseg) AS mennyiseg, sum(k.netto) AS netto, sum(k.brutto) AS brutto\n"
     "FROM konyv k JOIN aru1 a1 ON a1.kod = k.arukod JOIN aru2 a2 ON a2.kod = k.arukod\n"
     "JOIN aru3 a3 ON a3.kod = k.arukod\n"
     "WHERE COALESCE(k.rontott, 0) = 0\n"
     "GROUP BY k.arukod, a1.arukod, a3.megnevezes, a2.mee, k.mozgaskod\n"
     "ORDER BY a3.megnevezes, k.mozgaskod"},
    {"TermekenkentRendelLekerd",
     "SELECT r.arukod, r.rakkod, a1.arukod AS termekkod, a3.megnevezes, a2.mee, a2.szolgaltatas,\n"
     "  r.konyvmennyiseg, r.ertek, COALESCE(v.mennyiseg, 0) AS mennyiseg, COALESCE(v.foglalt, 0) AS "
     "foglalt,\n"
     "  COALESCE(v.beerkezo, 0) AS beerkezo, COALESCE(v.megrendelt, 0) AS megrendelt\n"
     "FROM (SELECT k.arukod, k.forras AS rakkod, sum(k.mennyiseg) AS konyvmennyiseg, sum(k.netto) AS ertek\n"
     "      FROM konyv k WHERE k.mozgaskod IN ('R', 'M') AND COALESCE(k.rontott, 0) = 0\n"
     "      GROUP BY k.arukod, k.forras) r\n"
     "JOIN aru1 a1 ON a1.kod = r.arukod JOIN aru2 a2 ON a2.kod = r.arukod JOIN aru3 a3 ON a3.kod = r.arukod\n"
     "LEFT OUTER JOIN vwrakkesz v ON v.arukod = r.arukod AND v.rakkod = r.rakkod\n"
     "ORDER BY a3.megnevezes, r.rakkod"},
    {"Arfolyam", "SELECT * FROM arfolyam\nORDER BY valutakod ASC, datum DESC"},
    {"UtolsoArfolyamQuery",
     "SELECT * FROM arfolyam WHERE valutakod = :valutakod AND datum <= CAST(:datum AS timestamp)\n"
     "ORDER BY datum DESC LIMIT 1"},
    {"ISTermekenkentlekquery",
     "SELECT a1.kod, a1.arukod, a3.megnevezes, a2.vtsz, a2.suly, a2.mee, n.megnevezes AS nomenklatura\n"
     "FROM aru1 a1 JOIN aru2 a2 ON a2.kod = a1.kod JOIN aru3 a3 ON a3.kod = a1.kod\n"
     "LEFT OUTER JOIN nomenklatura n ON n.kod = a2.vtsz\n"
     "WHERE a2.szolgaltatas = 0\n"
     "ORDER BY a3.megnevezes"},
    {"CheckVarakozoMegrendeles",
     "SELECT v.kod, v.azonosito, v.evszam, v.ugyfelkod, k.sorszam, k.arukod, k.mennyiseg, k.forras\n"
     "FROM vmegrendeles v JOIN konyv k ON k.bizonylatszam = CAST(v.kod AS varchar(20)) AND k.mozgaskod = "
     "'R'\n"
     "WHERE COALESCE(v.rontott, 0) = 0 AND COALESCE(v.szamlaszam, '') = '' AND COALESCE(v.bizonylatszam, 0) "
     "= 0\n"
     "ORDER BY v.kod, k.sorszam"},
    {"MegrendelesCheckBizonylat",
     "SELECT k.* FROM konyv k JOIN szmegrendeles s ON k.bizonylatszam = CAST(s.kod AS varchar(20))\n"
     "WHERE k.mozgaskod = 'M' AND s.bizonylatszam = :bizonylatszam"},
    {"MegrendelesCheckSzallito",
     "SELECT k.* FROM konyv k JOIN vmegrendeles v ON k.bizonylatszam = CAST(v.kod AS varchar(20))\n"
     "WHERE k.mozgaskod = 'R' AND v.bizonylatszam = :bizonylatszam"},
    {"MegrendelesCheckSzamla",
     "SELECT k.* FROM konyv k JOIN vmegrendeles v ON k.bizonylatszam = CAST(v.kod AS varchar(20))\n"
     "WHERE k.mozgaskod = 'R' AND v.szamlaszam = :szamlaszam"},
    {"MegrendelesCheckBejovoszamla",
     "SELECT k.* FROM konyv k JOIN szmegrendeles s ON k.bizonylatszam = CAST(s.kod AS varchar(20))\n"
     "WHERE k.mozgaskod = 'M' AND s.szamlaszam = :szamlaszam"},
    {"qrySupportElhat",
     "SELECT k.sorszam, k.arukod, k.bizonylatszam, k2.arumegnevezes, k2.idoszaktol, k2.idoszakig\n"
     "FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam\n"
     "WHERE k.mozgaskod IN ('S', 'E') AND COALESCE(k.rontott, 0) = 0 AND k2.idoszaktol IS NOT NULL\n"
     "  AND k.arukod = :arukod\n"
     "ORDER BY k2.idoszakig DESC"},
    {"Calckonyv", "SELECT * FROM konyv\n"
                  "WHERE arukod = :arukod AND mozgaskod IN ('B', 'Q', 'I') AND COALESCE(rontott, 0) = 0\n"
                  "ORDER BY datum, sorszam"},
    {"SablonTetelQuery",
     "SELECT k.*, k2.arumegnevezes, k2.arumegnevezes2, k2.vtsz, k2.gyariszam, k2.engedmenyszazalek,\n"
     "  k2.engedmenyar, k2.megjegyzes, k2.hosszumegjegyzes, k2.reszlegszam, k2.munkaszam, k2.rejtett,\n"
     "  k2.idoszaktol, k2.idoszakig, k2.ebevet, k2.ekivet\n"
     "FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam\n"
     "WHERE k.bizonylatszam = :BizID AND k.mozgaskod = :MozgasID\n"
     "ORDER BY k.sorszam"},
    {"SzallitoKonyvQuery",
     "SELECT k.*, k2.arumegnevezes, k2.arumegnevezes2, k2.vtsz, k2.gyariszam, k2.engedmenyszazalek,\n"
     "  k2.engedmenyar, k2.megjegyzes, k2.reszlegszam, k2.munkaszam\n"
     "FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam\n"
     "WHERE k.bizonylatszam = :szamlaszam AND k.mozgaskod = 'S' AND k2.rejtett = 0\n"
     "ORDER BY k.sorszam"},
    {"SzallitoLekQuery", "SELECT k.*, u.nev\n"
                         "FROM kszallito k LEFT OUTER JOIN ugyfel1 u ON u.kod = k.celkod\n"
                         "ORDER BY k.datum, k.sorszam"},
    {"AjanlatLekerd", "SELECT a.*, cs.megnevezes AS csoportnev, sz.leiras AS szallitoleiras,\n"
                      "  split_part(COALESCE(a.egyedicim, ''), chr(13), 1) AS nev,\n"
                      "  a.valutabrutto - a.valutanetto AS valutaafaertek, a.brutto - a.netto AS afaertek\n"
                      "FROM arajanlat a\n"
                      "LEFT OUTER JOIN aamrcsop cs ON cs.tipus = 0 AND cs.kod = a.csopkod\n"
                      "LEFT OUTER JOIN szallitotorzs sz ON sz.sorszam = a.szallitokod\n"
                      "ORDER BY a.evszam, a.kod"},
    {"MEgrendelesLekerd",
     "SELECT m.kod, m.azonosito, m.evszam, m.ugyfelkod, m.ugyfelcimkod, m.raktarkod, m.bkelt, m.kkelt,\n"
     "  m.szallitas, m.kkelt AS aktivalas, m.szamlaszam, m.bizonylatszam, m.megrendeles, m.kulonbozeti,\n"
     "  m.csopkod, m.rontott, m.netto, m.brutto, m.egyedicim, m.kegysegar, m.kmennyiseg, m.valutakod,\n"
     "  m.arfolyam, m.szallitokod, m.valutanem, m.nyelv, m.knetto, m.kafa, m.kbrutto, m.kvbrutto,\n"
     "  m.valutanetto, m.valutabrutto, m.atvezetve, m.sablonkod, m.afanelkul, m.reszlegszam, m.munkaszam,\n"
     "  CAST(0 AS smallint) AS lezart, cs.megnevezes AS csoportnev, r.megnevezes AS raktarnev,\n"
     "  split_part(COALESCE(m.egyedicim, ''), chr(13), 1) AS nev,\n"
     "  m.valutabrutto - m.valutanetto AS valutaafaertek, m.brutto - m.netto AS afaertek\n"
     "FROM vmegrendeles m\n"
     "LEFT OUTER JOIN aamrcsop cs ON cs.tipus = 1 AND cs.kod = m.csopkod\n"
     "LEFT OUTER JOIN raktar r ON r.kod = m.raktarkod\n"
     "ORDER BY m.evszam, m.kod"},
    {"qryTetelesBizLekerd",
     "SELECT k.*, k2.arumegnevezes, k2.vtsz, k2.megjegyzes, k2.reszlegszam, k2.munkaszam,\n"
     "  a1.arukod AS termekkod, a2.mee AS termekmee, a2.acsop1, a2.acsop2, a2.acsop3\n"
     "FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam\n"
     "LEFT OUTER JOIN aru1 a1 ON a1.kod = k.arukod LEFT OUTER JOIN aru2 a2 ON a2.kod = k.arukod\n"
     "WHERE COALESCE(k.rontott, 0) = 0\n"
     "ORDER BY k.datum, k.sorszam"},
    {"qryKTKimutatas", "SELECT kt.*, k.bizonylatszam, k.mozgaskod, k.datum, k.arukod, k2.arumegnevezes\n"
                       "FROM konyv_ktkod kt JOIN konyv k ON k.sorszam = kt.konyvsorszam JOIN konyv2 k2 ON "
                       "k2.sorszam = k.sorszam\n"
                       "WHERE COALESCE(k.rontott, 0) = 0\n"
                       "ORDER BY kt.ktkod, k.datum, kt.kod"},
    {"TermekParQuery",
     "SELECT p.arukod1, n1.megnevezes AS megnevezes1, p.arukod2, n2.megnevezes AS megnevezes2,\n"
     "  p.kapcsolatok_szama, o.osszkapcsolatszam,\n"
     "  CASE WHEN o.osszkapcsolatszam = 0 THEN 0 ELSE 100.0 * p.kapcsolatok_szama / o.osszkapcsolatszam END\n"
     "    AS relativ_gyakorisag\n"
     "FROM (SELECT t1.arukod AS arukod1, t2.arukod AS arukod2, sum(t2.mennyiseg) AS kapcsolatok_szama\n"
     "      FROM crm_szerzodestetel t1 JOIN crm_szerzodes s1 ON s1.kod = t1.szerzodeskod\n"
     "      JOIN crm_szerzodes s2 ON s2.ugyfelkod = s1.ugyfelkod\n"
     "      JOIN crm_szerzodestetel t2 ON t2.szerzodeskod = s2.kod\n"
     "      GROUP BY t1.arukod, t2.arukod) p\n"
     "JOIN (SELECT arukod, sum(mennyiseg) AS osszkapcsolatszam FROM crm_szerzodestetel GROUP BY arukod) o\n"
     "  ON o.arukod = p.arukod1\n"
     "LEFT OUTER JOIN aru3 n1 ON n1.kod = p.arukod1 LEFT OUTER JOIN aru3 n2 ON n2.kod = p.arukod2\n"
     "ORDER BY n1.megnevezes, p.kapcsolatok_szama DESC, p.arukod2"},
};

// The line of the design-time invoice lists that names the ledger posting of the invoice.
const char* const kLedgerPostingMarker = "  @feladid@,";
// The subtypes of ledger postings and the column their number is in, per invoice list.
const char* const kOutgoingPosted = "'KIMENO SZAMLA', 'KEZI SZAMLA'";
// The text goes between the parentheses of an SQL IN, so the quotes belong to the value, and
// several subtypes are parted by commas as in the outgoing list.
const char* const kIncomingPosted = "'BEJOVO SZAMLA'";

// The invoice lists: the document's columns, the customer's town, code, contact and groups, the
// payment mode's text, the amounts the list computes and the posting to the ledger.
QString invoiceListSql(bool outgoing) {
    // With SELECT DISTINCT, PostgreSQL accepts in ORDER BY only expressions that are also
    // selected. The incoming list sorts by a.kelt and a.szamlaszam, which a.* brings in; sorting
    // it by a column of a joined table would need that column in the select list as well.
    const QString head = outgoing ? QStringLiteral("SELECT a.*, ") : QStringLiteral("SELECT DISTINCT a.*, ");
    // Outgoing invoices store their VAT amounts, so those columns are just renamed. For incoming
    // ones the VAT is the difference of gross and net: with brutto 1270 and netto 1000,
    // CalcAfaertek is 270. Both variants give the same two column names, so whatever reads the
    // lists can treat them alike.
    const QString vat =
        outgoing ? QStringLiteral("a.afaertek AS CalcAfaertek, a.valutaafaertek AS CalcValutaafaertek,\n")
                 : QStringLiteral("a.brutto - a.netto AS CalcAfaertek,\n  a.valutabrutto - a.valutanetto AS "
                                  "CalcValutaafaertek,\n");
    // Typed constants fill in columns for one list or the other: two discount amounts for outgoing
    // invoices, three correction and simplification columns for incoming ones. This piece ends the
    // select list, so its last column has no comma; a new column goes before it, not after.
    const QString own =
        outgoing ? QStringLiteral("  CAST(0 AS double precision) AS nettokedvezmeny, CAST(0 AS double "
                                  "precision) AS bruttokedvezmeny\n")
                 : QStringLiteral(
                       "  CAST(0 AS smallint) AS helyesbito, CAST('' AS varchar(14)) AS helyesbitoszam,\n"
                       "  CAST(0 AS smallint) AS egyszerusitett\n");
    // Adds up the extra costs of the ledger rows that belong to an incoming invoice. The rows
    // refer to it by its kod written as text, hence the cast to varchar. An invoice without such
    // rows gets NULL, not 0. Being a subquery, it does not multiply the invoice rows as a join
    // would.
    const QString costs = outgoing ? QString()
                                   : QStringLiteral("  (SELECT sum(k.egyebkoltseg) FROM konyv k WHERE "
                                                    "k.bizonylatszam = CAST(a.kod AS varchar(20))\n"
                                                    "     AND k.mozgaskod IN ('Q', 'D')) AS egyebkoltseg,\n");
    // The posting marker must stay alone on its line, since setLedgerPostingLine compares whole
    // lines. The inner join on fizmod drops an invoice whose payment mode is unknown, while the
    // outer joins keep one without customer or groups. An invoice of 40000 with 10000 paid at a
    // rate of 400 has 30000 as fennmarado and 75 as valutasfennmarado. The delay is in days: 5
    // when the due date was five days ago, negative before it.
    return head +
           QStringLiteral(
               "u.varos, u.ugyfeltermekkod, u2.ugyintezo,\n"
               "  c1.megnevezes AS ucsop1nev, c2.megnevezes AS ucsop2nev, c3.megnevezes AS ucsop3nev,\n"
               "  f.szoveg1 AS FizetesiModSzoveg, ") +
           vat +
           QStringLiteral("  (a.brutto - COALESCE(a.kiegyenlitve, 0)) / a.arfolyam AS valutasfennmarado,\n"
                          "  split_part(COALESCE(a.egyedicim, ''), chr(13), 1) AS nev,\n") +
           costs + QString::fromLatin1(kLedgerPostingMarker) +
           QStringLiteral("\n  (CURRENT_DATE - CAST(a.esedekesseg AS date)) AS kesedelem,\n"
                          "  a.brutto - COALESCE(a.kiegyenlitve, 0) AS fennmarado,\n") +
           own + (outgoing ? QStringLiteral("FROM kimeno a\n") : QStringLiteral("FROM bejovo a\n")) +
           QStringLiteral("INNER JOIN fizmod f ON f.kod = a.fizetesimod\n"
                          "LEFT OUTER JOIN ugyfel1 u ON u.kod = a.ugyfelkod\n"
                          "LEFT OUTER JOIN ugyfel2 u2 ON u2.kod = a.ugyfelkod\n"
                          "LEFT OUTER JOIN ucsop c1 ON c1.csoport = 1 AND c1.kod = u2.ucsop1\n"
                          "LEFT OUTER JOIN ucsop c2 ON c2.csoport = 2 AND c2.kod = u2.ucsop2\n"
                          "LEFT OUTER JOIN ucsop c3 ON c3.csoport = 3 AND c3.kod = u2.ucsop3\n") +
           (outgoing ? QStringLiteral("ORDER BY a.kelt, a.szamlasorszam")
                     : QStringLiteral("ORDER BY a.kelt, a.szamlaszam"));
}

// For tables that are read whole and edited in place. The select has no ORDER BY, so the row order
// is up to the server; lists that need an order or a filter set their SQL themselves. Several key
// columns are parted by semicolons, as in CSOPORT;KOD.
void setTable(SqlDataSet& ds, const QString& table, const QString& keys) {
    ds.setSql(QStringLiteral("SELECT * FROM ") + table);
    ds.setUpdateTable(table, keys);
}

} // namespace

// Gives back the starting SQL of a dataset by its name. The table of fixed texts is searched
// first, then come the names whose SQL is put together by the builder functions above. The text is
// only a start: the browse methods replace it and the invoice lists rewrite one of its lines
// before opening.
QString TCegesDMDataSets::DesignSql(const QString& dataSetName) {
    // A linear search is enough, as it runs while datasets are being defined, not for each row.
    // The conversion must be from UTF-8; read as Latin-1, a word such as Alapcím in the customer
    // list would come out garbled.
    for (const DesignText& d : kDesign)
        if (dataSetName == QLatin1String(d.name))
            return QString::fromUtf8(d.sql);
    // One builder serves both invoice lists, and the comparison repeated as its argument picks the
    // outgoing variant. The result still contains the posting marker, which is not valid SQL, so
    // it cannot be run before setLedgerPostingLine has replaced that line.
    if (dataSetName == QLatin1String("SzamlaLekQuery") ||
        dataSetName == QLatin1String("BejovoSzamlaLekQuery"))
        return invoiceListSql(dataSetName == QLatin1String("SzamlaLekQuery"));
    // The four browse queries start in their restricted form, without products that have no stock.
    // ApplyNegativeStockBrowseRule and the Set...BrowseSql methods switch them later.
    if (dataSetName == QLatin1String("TallozAru"))
        return productBrowseSql(false);
    if (dataSetName == QLatin1String("TallozAruCalc"))
        return warehouseStockBrowseSql(false);
    if (dataSetName == QLatin1String("TallozAruSzolg"))
        return productServiceBrowseSql(false);
    if (dataSetName == QLatin1String("TallozAruCalcSzolg"))
        return warehouseProductServiceBrowseSql(false);
    // Uses the same builder as TallozAru but in the open form, so products with no stock are
    // listed too. None of the methods that switch the browse SQL touch qryAru, so it keeps this
    // form.
    if (dataSetName == QLatin1String("qryAru"))
        return productBrowseSql(true);
    // An unknown name gives an empty text and no error. Several define methods pass objectName(),
    // so a dataset whose object name differs from the names above would end up without SQL, and
    // that shows only when it is opened.
    return {};
}

// The methods from defineCustomerDataSets to defineOtherDataSets record SQL, keys, fields and
// handlers but open nothing, so they can run before InitDataSets supplies a connection. They may
// refer to each other's datasets by address, as the currency look-ups do, because such a reference
// is used only once data is read.
TCegesDMDataSets::TCegesDMDataSets() {
    defineCustomerDataSets();
    defineProductDataSets();
    defineStockDataSets();
    defineCodeListDataSets();
    defineDocumentDataSets();
    defineOtherDataSets();
    defineListFields();
}

TCegesDMDataSets::~TCegesDMDataSets() = default;

// InitDataSets walks this list to hand out the parent and the connection. A dataset added to the
// class but not here would have no connection and could not be opened. Ugyfel3m is not in it, as
// it has fields but no SQL, and the DbQuery statements are connected separately.
QList<SqlDataSet*> TCegesDMDataSets::AllSqlDataSets() {
    QList<SqlDataSet*> all;
    for (SqlDataSet* ds : {&Ugyfel1,
                           &Ugyfel2,
                           &Ugyfel3,
                           &UCimkod,
                           &Irszam,
                           &TallozUgyfel,
                           &TallozTUgyfel,
                           &UgyfelNet,
                           &UgyfelCheckQuery,
                           &KotegeltUgyfel2Query,
                           &GetUgyfelcimQ,
                           &GetUgyfeltelefonszam,
                           &UCsop,
                           &UCsop1Q,
                           &UCsop2Q,
                           &UCsop3Q,
                           &Aru1,
                           &Aru2,
                           &Aru3,
                           &Aru3p,
                           &AruNet,
                           &AruLekQuery,
                           &AruPLekQuery,
                           &TallozAru,
                           &TallozAruCalc,
                           &TallozAruSzolg,
                           &TallozAruCalcSzolg,
                           &TallozSzolg,
                           &qryAru,
                           &Arucsop,
                           &AruCsopQuery,
                           &AruCsop1Q,
                           &AruCsop2Q,
                           &AruCsop3Q,
                           &GyartasCsop,
                           &Arszorzo,
                           &Arlista,
                           &AruarlistaKeresQuery,
                           &Alkatreszek,
                           &GetAruKesztermekQuery,
                           &MinQuery,
                           &UtolsoBeszarQuery,
                           &GyariszamLekQuery,
                           &Raktar,
                           &Raktar2,
                           &RaktarT,
                           &RaktarTable,
                           &RaktarNet,
                           &Rakkesz,
                           &GetAruRakkeszQuery,
                           &QGetFoglaltMennyiseg,
                           &QGetBeerkezomennyiseg,
                           &QGetMegrendeltMennyiseg,
                           &KeszletLekQuery,
                           &KeszletErtekQuery,
                           &RaktarkeszletLekQuery,
                           &TermekenkentLekQuery,
                           &TermekenkentRendelLekerd,
                           &Afakulcs,
                           &Fizmod,
                           &Valuta,
                           &tbValuta,
                           &ValutaA,
                           &Arfolyam,
                           &ArfolyamKeresQuery,
                           &UtolsoArfolyamQuery,
                           &Logo,
                           &Szoalap,
                           &AjanlatAlap,
                           &Szamlaszotar,
                           &SzallitoTorzs,
                           &Tallozszallito,
                           &Munkaszam,
                           &Reszlegszam,
                           &ReszlegszamLekQ,
                           &MunkaszamLekQ,
                           &aqTorzs,
                           &SzamlaTukorQuery,
                           &addSZAMLATUKOR,
                           &VudCsop,
                           &BszCsop,
                           &ElesVudCsopok,
                           &ArajanlatCsop,
                           &VMegrendCsop,
                           &SZMegrendCsop,
                           &IS_SZALLFELT,
                           &IS_SZALLMOD,
                           &IS_UGYLETKOD,
                           &IS_ORSZAG,
                           &IS_NEUORSZAG,
                           &IS_ORSZAG_OSSZES,
                           &Nomenklatura,
                           &ISTermekenkentlekquery,
                           &AktualisKedvezmenyek,
                           &addKedvezmenyek,
                           &Kimeno,
                           &Kszallito,
                           &Bizonylat,
                           &SzamlaCheckQuery,
                           &BejovoSzamlaCheckQuery,
                           &BejovoSzamlaszam,
                           &SzallitoNet,
                           &MaxSorszam,
                           &CheckVarakozoMegrendeles,
                           &MegrendelesCheckBizonylat,
                           &MegrendelesCheckSzallito,
                           &MegrendelesCheckSzamla,
                           &MegrendelesCheckBejovoszamla,
                           &qrySupportElhat,
                           &konyv,
                           &Konyv2,
                           &Calckonyv,
                           &SablonTetelQuery,
                           &SablonTetelQueryBejovo,
                           &SzallitoKonyvQuery,
                           &SzamlaLekQuery,
                           &BejovoSzamlaLekQuery,
                           &SzallitoLekQuery,
                           &AjanlatLekerd,
                           &MEgrendelesLekerd,
                           &VevoForgLekQuery,
                           &qryTetelesBizLekerd,
                           &qryKTKimutatas,
                           &Penztargep_Kassza,
                           &Penztargep_Penztaros,
                           &Penztargep_Tetelgyujto,
                           &qrySzerzodesAlap,
                           &TermekParQuery})
        all.append(ds);
    return all;
}

// Must run before any dataset is opened. The datasets and statements all work on the company
// connection. The pointer is also kept in m_company, for the direct queries in
// ReadMaxCurrencyPriceDecimals and Penztargep_TetelgyujtoCalcFields and for the table check in
// setLedgerPostingLine.
void TCegesDMDataSets::InitDataSets(QObject* owner, DbConnection* company, DbConnection* system) {
    Q_UNUSED(system);
    m_company = company;
    for (SqlDataSet* ds : AllSqlDataSets()) {
        ds->setParent(owner);
        ds->setConnection(company);
    }
    // Ugyfel3m holds its rows without a query of its own, so it gets a parent but no connection.
    Ugyfel3m.setParent(owner);
    // Plain statements rather than datasets: they need only the connection. A new DbQuery member
    // has to be added to this list by hand, just like a dataset to AllSqlDataSets.
    for (DbQuery* q :
         {&SetMegrendelesRakkesz, &SpKartonRakkesz, &SzallitoKonyv2Query, &SegedQuery, &spKerekit})
        q->setConnection(company);
    cmdUpgradeKonyv.setConnection(company);
}

// Ties a detail query to the current row of its master in two ways: a move in the master reopens
// an open detail, and a detail opened on its own fetches the key first. It takes over the detail's
// beforeOpen hook, so a detail can follow one master and must not set another beforeOpen. The
// lambdas keep references, so both datasets have to outlive the link.
void TCegesDMDataSets::followMaster(SqlDataSet& master, SqlDataSet& detail, const QString& param,
                                    const QString& masterField) {
    // A detail reopens on the master's current row whenever the master moves or opens.
    QObject::connect(&master, &DataSet::afterScroll, &detail, [&master, &detail, param, masterField] {
        // A closed detail stays closed while the user scrolls through the master, which saves a
        // query per row. It catches up when it is opened, through the beforeOpen hook below.
        if (!detail.isActive())
            return;
        // The parameter is read when the query opens, so the detail has to be closed and opened
        // again to show the new master row.
        detail.close();
        // A closed or empty master has no current row, so the parameter becomes NULL. A condition
        // like kod = NULL is true for no row, and the detail comes up empty instead of showing the
        // previous customer's data.
        detail.setParam(param,
                        master.isActive() && !master.isEmpty() ? master.fieldValue(masterField) : QVariant());
        // Opening runs the beforeOpen hook, which sets the same value once more.
        detail.open();
    });
    // Covers the case where the detail is opened directly, as SetCustomerDatasetsActive does. The
    // master should be open by then; otherwise the parameter is NULL and the detail opens without
    // rows.
    detail.beforeOpen = [&master, param, masterField](DataSet& ds) {
        // The hook receives the base class, but it is installed only on a SqlDataSet, so the cast
        // is valid. setParam needs the derived type.
        auto& d = static_cast<SqlDataSet&>(ds);
        d.setParam(param,
                   master.isActive() && !master.isEmpty() ? master.fieldValue(masterField) : QVariant());
    };
}

void TCegesDMDataSets::defineCustomerDataSets() {
    Ugyfel1.setSql(DesignSql(QStringLiteral("Ugyfel1")));
    // The customer's kod alone does not identify a row here, since the list window can add further
    // addresses as rows with the same kod. Sorszam tells them apart, and the alias l is the one
    // visible outside the inner query.
    Ugyfel1.setPaged(kBrowsePage, QStringLiteral("l.kod, l.sorszam"));
    // The fields declared below cover only part of the select list. With this setting the query's
    // other columns, such as csoport1 or szin1, remain available beside them.
    Ugyfel1.setKeepAllColumns(true);
    // Field name, Hungarian caption, type and length for the columns of the customer list. The
    // length matters for text fields and is 0 for numbers and dates. The names are plain ASCII,
    // but the captions have accents, so the loop below converts them from UTF-8.
    const struct {
        const char* field;
        const char* label;
        FieldType type;
        int size;
    } labels[] = {{"KOD", "Sorszám", FieldType::Integer, 0},
                  {"UGYFELTERMEKKOD", "Ügyfélkód", FieldType::String, 30},
                  {"NEV", "Név", FieldType::String, 45},
                  {"IRSZAM", "Ir.szám", FieldType::String, 16},
                  {"VAROS", "Város", FieldType::String, 30},
                  {"UTCA", "Utca", FieldType::String, 45},
                  {"ugyintezo", "Ügyintéző", FieldType::String, 45},
                  {"cimtipus", "Cím típusa", FieldType::String, 30},
                  {"alapugyint", "Alapért. ügyintéző", FieldType::String, 45},
                  {"felviteldatuma", "Beiktatás dátuma", FieldType::DateTime, 0}};
    for (const auto& l : labels)
        Ugyfel1.addField(QString::fromLatin1(l.field), l.type, l.size).displayLabel =
            QString::fromUtf8(l.label);

    Ugyfel2.setSql(QStringLiteral("select u2.* from ugyfel2 u2 where u2.kod=:kod"));
    Ugyfel2.setUpdateTable(QStringLiteral("UGYFEL2"), QStringLiteral("KOD"));
    Ugyfel2.setKeepAllColumns(true);
    Ugyfel2.addField(QStringLiteral("KOD"), FieldType::Integer);
    // Holds the percentage of the price the customer pays, not the reduction itself, so 90 here
    // means a reduction of 10. CalcEngedmeny, worked out in Ugyfel2CalcFields, shows it the other
    // way round.
    Field& discount = Ugyfel2.addField(QStringLiteral("ARSZAZALEK"), FieldType::Float);
    discount.displayLabel = QStringLiteral("Engedmény");
    Field& calcDiscount = Ugyfel2.addCalcField(QStringLiteral("CalcEngedmeny"), FieldType::Float);
    calcDiscount.displayFormat = QStringLiteral("##0.00 %");
    Ugyfel2.onCalcFields = [this](DataSet& ds) { Ugyfel2CalcFields(ds); };
    // From here on Ugyfel2 shows the row of whichever customer Ugyfel1 stands on. This also takes
    // up the beforeOpen hook of Ugyfel2.
    followMaster(Ugyfel1, Ugyfel2, QStringLiteral("kod"), QStringLiteral("KOD"));

    Ugyfel3.setSql(QStringLiteral("select * from ugyfel3 where kod=:kod"));
    // Rows are fetched by the customer's kod but saved by SORSZAM, because one customer can have
    // several rows in this table. With KOD as the key, saving one address would touch the others.
    Ugyfel3.setUpdateTable(QStringLiteral("UGYFEL3"), QStringLiteral("SORSZAM"));
    followMaster(Ugyfel1, Ugyfel3, QStringLiteral("kod"), QStringLiteral("KOD"));

    for (const char* f : {"KOD", "CIMKOD", "SORSZAM"})
        Ugyfel3m.addField(QString::fromLatin1(f), FieldType::Integer);
    for (const char* f : {"NEV1", "NEV2", "IRSZAM", "VAROS", "UTCA", "ORSZAG", "UGYINTEZO"})
        Ugyfel3m.addField(QString::fromLatin1(f), FieldType::String, 50);
    // The address type's name is taken from the UCimkod row whose KOD equals CIMKOD. Only the
    // address of UCimkod is needed now, which is why its SQL may be set on the following line, but
    // it has to be open when the names are to appear; SetCustomerDatasetsActive opens it with the
    // customer datasets.
    Ugyfel3m.addLookupField(QStringLiteral("CIMTIPUS"), FieldType::String, 30, &UCimkod,
                            QStringLiteral("CIMKOD"), QStringLiteral("KOD"), QStringLiteral("MEGNEVEZES"));

    setTable(UCimkod, QStringLiteral("UCIMKOD"), QStringLiteral("KOD"));
    Irszam.setSql(QStringLiteral("select * from irszam where irszam=:irszam order by irszam"));
    Irszam.setUpdateTable(QStringLiteral("IRSZAM"), QStringLiteral("IRSZAM"));

    TallozUgyfel.setSql(DesignSql(QStringLiteral("TallozUgyfel")));
    TallozUgyfel.setPaged(kBrowsePage, QStringLiteral("ugyfel1.kod"));
    // Unlike TallozUgyfel, this query has no condition on torolt, so customers marked as deleted
    // are listed here as well.
    TallozTUgyfel.setSql(DesignSql(QStringLiteral("TallozTUgyfel")));
    TallozTUgyfel.setPaged(kBrowsePage, QStringLiteral("ugyfel1.kod"));
    UgyfelNet.setSql(QStringLiteral("select * from Ugyfel1 where Kod=:UgyfelSorszamParam"));
    UgyfelCheckQuery.setSql(QStringLiteral("select kod, nev, torolt from ugyfel1 where kod=:kod"));
    KotegeltUgyfel2Query.setSql(QStringLiteral(
        "select adoszam, euadoszam, eunyomtathat, telefon, hasznalandoar, kod from ugyfel2 where kod=:kod"));
    // An address is found by customer and address type together, because one customer may have an
    // address for several types.
    GetUgyfelcimQ.setSql(QStringLiteral("select nev1, nev2, irszam, varos, utca, orszag, ugyintezo from "
                                        "ugyfel3 where kod=:kod and cimkod=:cimkod"));
    // The server function does the work; the alias gives its result a fixed column name to read it
    // by.
    GetUgyfeltelefonszam.setSql(QStringLiteral("select GetUgyfelTelefonszam(:kod) AS telefonszam"));

    // The key has two parts because the same KOD can occur in more than one group; the customer
    // list joins this table three times by csoport and kod for the same reason.
    setTable(UCsop, QStringLiteral("UCSOP"), QStringLiteral("CSOPORT;KOD"));
    // One table serves three groupings. Separate datasets let the three lists be open at the same
    // time, each at its own position.
    UCsop1Q.setSql(QStringLiteral("select * from UCSOP where Csoport=1"));
    UCsop2Q.setSql(QStringLiteral("select * from UCSOP where Csoport=2"));
    UCsop3Q.setSql(QStringLiteral("select * from UCSOP where Csoport=3"));
}

void TCegesDMDataSets::defineProductDataSets() {
    // A product is spread over ARU1, ARU2 and ARU3 under the same KOD. Each table has its own
    // dataset, so a change that concerns several of them has to be posted in each one.
    setTable(Aru1, QStringLiteral("ARU1"), QStringLiteral("KOD"));
    setTable(Aru2, QStringLiteral("ARU2"), QStringLiteral("KOD"));
    setTable(Aru3, QStringLiteral("ARU3"), QStringLiteral("KOD"));
    setTable(Aru3p, QStringLiteral("ARU3P"), QStringLiteral("KOD"));
    AruNet.setSql(QStringLiteral("select * from Aru1 where Kod=:AruSorszamParam"));

    AruLekQuery.setSql(DesignSql(QStringLiteral("AruLekQuery")));
    AruLekQuery.setPaged(kBrowsePage, QStringLiteral("a1.kod"));
    // The hook loads what the rows need before the first one is shown: the product groups, the VAT
    // rates, the currency tables and the weight unit.
    AruLekQuery.beforeOpen = [this](DataSet& ds) { AruLekQueryBeforeOpen(ds); };
    AruPLekQuery.setSql(DesignSql(QStringLiteral("AruPLekQuery")));
    AruPLekQuery.setPaged(kBrowsePage, QStringLiteral("a1.kod"));

    // The SQL is looked up by objectName(), so each of these datasets must bear exactly the name
    // DesignSql knows.
    for (SqlDataSet* q : {&TallozAru, &TallozAruCalc, &TallozAruSzolg, &TallozAruCalcSzolg, &qryAru})
        q->setSql(DesignSql(q->objectName()));
    TallozAru.setPaged(kBrowsePage, QStringLiteral("a3.kod"));
    TallozAruCalc.setPaged(kBrowsePage, QStringLiteral("a3.kod"));
    TallozAruSzolg.setPaged(kBrowsePage, QStringLiteral("a3.kod"));
    // The union is wrapped in an outer select, so its key goes by the alias u. The paging keys
    // survive a change of SQL only as long as the builder functions keep these aliases.
    TallozAruCalcSzolg.setPaged(kBrowsePage, QStringLiteral("u.kod"));
    qryAru.setPaged(kBrowsePage, QStringLiteral("a3.kod"));
    // Each browse reloads the currency tables before it opens, because the price columns show the
    // currency's name and decimals. qryAru shares the handler of TallozAru.
    TallozAru.beforeOpen = [this](DataSet& ds) { TallozAruBeforeOpen(ds); };
    qryAru.beforeOpen = [this](DataSet& ds) { TallozAruBeforeOpen(ds); };
    TallozAruCalc.beforeOpen = [this](DataSet& ds) { TallozAruCalcBeforeOpen(ds); };
    TallozAruSzolg.beforeOpen = [this](DataSet& ds) { TallozAruSzolgBeforeOpen(ds); };
    TallozAruCalcSzolg.beforeOpen = [this](DataSet& ds) { TallozAruCalcSzolgBeforeOpen(ds); };
    TallozSzolg.setSql(DesignSql(QStringLiteral("TallozSzolg")));
    TallozSzolg.setPaged(kBrowsePage, QStringLiteral("a3.kod"));
    // The foreign-currency prices of the browse queries with their currencies' decimals and names.
    // The captions of the price and tariff columns stay on their fields while the queries are closed.
    for (SqlDataSet* q :
         {&TallozAru, &TallozAruCalc, &TallozAruSzolg, &TallozAruCalcSzolg, &qryAru, &TallozSzolg}) {
        q->setKeepAllColumns(true);
        q->addField(QStringLiteral("vtsz"), FieldType::String, 15);
        // The four price levels are declared by hand so that their fields exist before a query is
        // opened. ApplyPriceFieldLabels looks them up by these names to set the captions.
        for (int n = 1; n <= 4; ++n) {
            q->addField(QStringLiteral("netto%1").arg(n), FieldType::Float);
            q->addField(QStringLiteral("brutto%1").arg(n), FieldType::Float);
        }
        // TallozSzolg selects no foreign-currency prices, so a vnetto field there would have no
        // column behind it.
        if (q == &TallozSzolg)
            continue;
        // One handler serves the four fields. It works out from the last character of the field's
        // name which currency column belongs to the price.
        for (int n = 1; n <= 4; ++n)
            q->addField(QStringLiteral("vnetto%1").arg(n), FieldType::Float).onGetText =
                [this](const Field& f, const QVariant& v) { return TallozAruvnetto1GetText(f, v); };
    }

    setTable(Arucsop, QStringLiteral("ARUCSOP"), QStringLiteral("CSOPORT;KOD"));
    AruCsopQuery.setSql(QStringLiteral("select * from ARUCSOP order by Csoport, Kod"));
    AruCsop1Q.setSql(QStringLiteral("select * from ARUCSOP where Csoport=1"));
    AruCsop2Q.setSql(QStringLiteral("select * from ARUCSOP where Csoport=2"));
    AruCsop3Q.setSql(QStringLiteral("select * from ARUCSOP where Csoport=3"));
    GyartasCsop.setSql(QStringLiteral("select * from GYARTASCSOP order by kod"));
    GyartasCsop.setUpdateTable(QStringLiteral("GYARTASCSOP"), QStringLiteral("KOD"));
    Arszorzo.setSql(QStringLiteral("select * from Arszorzo"));
    Arlista.setSql(QStringLiteral("select * from ARLISTA order by nev"));
    // Price lists are shown by name but saved by KOD. VALUTANEM does not exist in the table:
    // ArlistaCalcFields fills it from the currency code.
    Arlista.setUpdateTable(QStringLiteral("ARLISTA"), QStringLiteral("KOD"));
    Arlista.setKeepAllColumns(true);
    Arlista.addField(QStringLiteral("VALUTAKOD"), FieldType::Integer);
    Arlista.addCalcField(QStringLiteral("VALUTANEM"), FieldType::String, 4);
    Arlista.onCalcFields = [this](DataSet& ds) { ArlistaCalcFields(ds); };
    // Finds one product's price in one price list. No row means the product has no price of its
    // own there, which is not the same as a price of 0.
    AruarlistaKeresQuery.setSql(
        QStringLiteral("select egysegar from aruarlista where arukod=:arukod and arlistakod=:arlistakod"));
    Alkatreszek.setSql(DesignSql(QStringLiteral("Alkatreszek")));
    GetAruKesztermekQuery.setSql(QStringLiteral("select KOD from ARU2 where KESZTERMEK=1"));
    MinQuery.setSql(DesignSql(QStringLiteral("MinQuery")));
    // The query sorts the purchases by date and then by sorszam, both descending, and keeps one
    // row. Of two purchases on the same day the one with the higher sorszam wins. Rows marked
    // rontott are skipped, and a product without purchases gives an empty result.
    UtolsoBeszarQuery.setSql(DesignSql(QStringLiteral("UtolsoBeszarQuery")));
    GyariszamLekQuery.setSql(DesignSql(QStringLiteral("GyariszamLekQuery")));
}

void TCegesDMDataSets::defineStockDataSets() {
    // Raktar and Raktar2 take the rows where AKTIV is 0, so mind the value when writing similar
    // conditions. RaktarT and RaktarTable read the table without that condition. Only Raktar and
    // RaktarTable have an update table set here.
    Raktar.setSql(QStringLiteral("SELECT * FROM RAKTAR\nWHERE AKTIV = 0\nORDER BY KOD"));
    Raktar.setUpdateTable(QStringLiteral("RAKTAR"), QStringLiteral("KOD"));
    Raktar2.setSql(QStringLiteral("SELECT * FROM RAKTAR\nWHERE AKTIV = 0"));
    RaktarT.setSql(QStringLiteral("SELECT * FROM RAKTAR\nORDER BY AKTIV"));
    setTable(RaktarTable, QStringLiteral("RAKTAR"), QStringLiteral("KOD"));
    RaktarNet.setSql(QStringLiteral("SELECT * FROM RAKTAR WHERE KOD=:kod"));
    // A stock row is identified by warehouse and product together; either one alone would match
    // many rows.
    setTable(Rakkesz, QStringLiteral("RAKKESZ"), QStringLiteral("RAKKOD;ARUKOD"));
    GetAruRakkeszQuery.setSql(
        QStringLiteral("select mennyiseg from rakkesz where arukod=:arukod and rakkod=:rakkod"));
    // The quantity in stock comes from rakkesz, but the three order counters, foglalt, beerkezo
    // and megrendelt, are kept in rakkeszm. These queries read the same rows that
    // SetMegrendelesRakkesz changes. A pair of product and warehouse without a row gives an empty
    // result and not 0.
    QGetFoglaltMennyiseg.setSql(
        QStringLiteral("select foglalt from rakkeszm where arukod=:arukod and rakkod=:rakkod"));
    QGetBeerkezomennyiseg.setSql(
        QStringLiteral("select beerkezo from rakkeszm where arukod=:arukod and rakkod=:rakkod"));
    QGetMegrendeltMennyiseg.setSql(
        QStringLiteral("select megrendelt from rakkeszm where arukod=:arukod and rakkod=:rakkod"));
    // The order counters change only by signed deltas, so that two workstations both take effect.
    SetMegrendelesRakkesz.setSql(QStringLiteral(
        "UPDATE rakkeszm SET foglalt = foglalt + :foglalt, beerkezo = beerkezo + :beerkezo,\n"
        "  megrendelt = megrendelt + :megrendelt WHERE rakkod = :rakkod AND arukod = :arukod"));
    // The cast gives the date parameter a definite type, so that the server can match the call to
    // the function. The result is read under the name xrakkesz.
    SpKartonRakkesz.setSql(
        QStringLiteral("SELECT KartonRakkesz(:arukod, CAST(:datum AS timestamp), :rakkod) AS xrakkesz"));

    KeszletLekQuery.setSql(DesignSql(QStringLiteral("KeszletLekQuery")));
    KeszletLekQuery.setPaged(kBrowsePage, QStringLiteral("k.sorszam"));
    KeszletErtekQuery.setSql(DesignSql(QStringLiteral("KeszletErtekQuery")));
    KeszletErtekQuery.setPaged(kBrowsePage, QStringLiteral("a2.kod"));
    // In this query sorszam is an alias for the product's code, not a row number, and u is the
    // alias of the union over the normal and the p tables. A product occurs once per warehouse,
    // and the sort line tells those rows apart by rakkod.
    RaktarkeszletLekQuery.setSql(DesignSql(QStringLiteral("RaktarkeszletLekQuery")));
    RaktarkeszletLekQuery.setPaged(kBrowsePage, QStringLiteral("u.sorszam"));
    // The two lists per product are grouped totals and are not paged.
    TermekenkentLekQuery.setSql(DesignSql(QStringLiteral("TermekenkentLekQuery")));
    TermekenkentRendelLekerd.setSql(DesignSql(QStringLiteral("TermekenkentRendelLekerd")));
}

void TCegesDMDataSets::defineCodeListDataSets() {
    // The VAT rates are shown in the order of sorszam, while edits find their row by KOD.
    Afakulcs.setSql(QStringLiteral("select * from AFAKULCS order by sorszam"));
    Afakulcs.setUpdateTable(QStringLiteral("AFAKULCS"), QStringLiteral("KOD"));
    setTable(Fizmod, QStringLiteral("FIZMOD"), QStringLiteral("KOD"));
    Valuta.setSql(QStringLiteral("select * from valuta"));
    Valuta.setUpdateTable(QStringLiteral("VALUTA"), QStringLiteral("VALUTAKOD"));
    // Valuta shows its table columns plus two calculated ones: the invoice language as text, and a
    // remark on the default currency. Both are filled in ValutaCalcFields and never saved.
    Valuta.setKeepAllColumns(true);
    Valuta.addField(QStringLiteral("VALUTAKOD"), FieldType::Integer);
    Valuta.addField(QStringLiteral("NYELV"), FieldType::Integer);
    Valuta.addCalcField(QStringLiteral("CalcValutaNyelv"), FieldType::String, 30).displayLabel =
        QStringLiteral("Számlanyelv");
    Valuta.addCalcField(QStringLiteral("Megjegyzes"), FieldType::String, 40).displayLabel =
        QStringLiteral("Megjegyzés");
    Valuta.onCalcFields = [this](DataSet& ds) { ValutaCalcFields(ds); };
    QObject::connect(&Valuta, &DataSet::afterPost, &Valuta, [this] { ValutaAfterPost(); });
    // Reads the same table as Valuta. LoadCurrencyTables closes and opens it freely, which would
    // lose the user's position if it were done on Valuta itself.
    setTable(tbValuta, QStringLiteral("VALUTA"), QStringLiteral("VALUTAKOD"));
    // A third reader of the currency table, for look-ups only: the exchange rates and the price
    // lists take the currency's name from it.
    ValutaA.setSql(QStringLiteral("SELECT * FROM VALUTA"));
    Arfolyam.setSql(DesignSql(QStringLiteral("Arfolyam")));
    // A rate is identified by its currency and its date, so a currency has at most one rate for a
    // given moment.
    Arfolyam.setUpdateTable(QStringLiteral("ARFOLYAM"), QStringLiteral("VALUTAKOD;DATUM"));
    Arfolyam.setKeepAllColumns(true);
    Arfolyam.addField(QStringLiteral("VALUTAKOD"), FieldType::Integer);
    // Both look-ups find the ValutaA row with the same VALUTAKOD, one taking its short name and
    // the other its description. The query itself selects only the columns of arfolyam.
    Arfolyam
        .addLookupField(QStringLiteral("VALUTANEM"), FieldType::String, 4, &ValutaA,
                        QStringLiteral("VALUTAKOD"), QStringLiteral("VALUTAKOD"), QStringLiteral("VALUTANEM"))
        .displayLabel = QStringLiteral("Betűkód");
    Arfolyam
        .addLookupField(QStringLiteral("LEIRAS"), FieldType::String, 20, &ValutaA,
                        QStringLiteral("VALUTAKOD"), QStringLiteral("VALUTAKOD"), QStringLiteral("LEIRAS"))
        .displayLabel = QStringLiteral("Megnevezés");
    // Finds a rate only for exactly the given moment. UtolsoArfolyamQuery takes the latest one not
    // after it. With rates for 1 and 5 March, asking for 4 March gives no row here and the rate of
    // 1 March there.
    ArfolyamKeresQuery.setSql(QStringLiteral(
        "select arfolyam from arfolyam where valutakod=:valutakod and datum=CAST(:datum AS timestamp)"));
    UtolsoArfolyamQuery.setSql(DesignSql(QStringLiteral("UtolsoArfolyamQuery")));

    setTable(Logo, QStringLiteral("LOGO"), QStringLiteral("SORSZAM"));
    // A text is fetched by its code and language together, so two parameters must be set before
    // opening.
    Szoalap.setSql(QStringLiteral("select * from szoalap where kod=:kod and nyelvkod=:nyelvkod"));
    Szoalap.setUpdateTable(QStringLiteral("SZOALAP"), QStringLiteral("KOD;NYELVKOD"));
    AjanlatAlap.setSql(QStringLiteral("select * from ajanlatalap order by tipus, kod, nyelvkod"));
    AjanlatAlap.setUpdateTable(QStringLiteral("AJANLATALAP"), QStringLiteral("TIPUS;KOD;NYELVKOD"));
    // Both text tables show the language's name in a calculated field, made from NYELVKOD. They
    // have separate handlers because their fallback words differ: one is translated, the other
    // fixed.
    for (SqlDataSet* q : {&Szoalap, &AjanlatAlap}) {
        q->setKeepAllColumns(true);
        q->addField(QStringLiteral("NYELVKOD"), FieldType::Integer);
        q->addCalcField(QStringLiteral("CalcNyelv"), FieldType::String, 30);
    }
    Szoalap.onCalcFields = [this](DataSet& ds) { SzoalapCalcFields(ds); };
    AjanlatAlap.onCalcFields = [this](DataSet& ds) { AjanlatAlapCalcFields(ds); };
    Szamlaszotar.setSql(QStringLiteral("select * from SZAMLASZOTAR order by kod"));
    Szamlaszotar.setUpdateTable(QStringLiteral("SZAMLASZOTAR"), QStringLiteral("KOD"));
    SzallitoTorzs.setSql(QStringLiteral("select * from szallitotorzs"));
    SzallitoTorzs.setUpdateTable(QStringLiteral("SZALLITOTORZS"), QStringLiteral("SORSZAM"));
    QObject::connect(&SzallitoTorzs, &DataSet::afterPost, &SzallitoTorzs,
                     [this] { SzallitoTorzsAfterPost(); });
    // This has to run before the deletion, while the row's SORSZAM can still be read and compared
    // with the default profile.
    SzallitoTorzs.beforeDelete = [this](DataSet& ds) { SzallitoTorzsBeforeDelete(ds); };
    // A second reader of the delivery profiles, used for choosing one. It does not see changes
    // made through SzallitoTorzs until reopenDeliveryProfiles opens it again.
    Tallozszallito.setSql(QStringLiteral("select * from szallitotorzs"));
    setTable(Munkaszam, QStringLiteral("MUNKASZAM"), QStringLiteral("MUNKOD"));
    QObject::connect(&Munkaszam, &DataSet::afterOpen, &Munkaszam, [this] { MunkaszamAfterOpen(); });
    setTable(Reszlegszam, QStringLiteral("RESZLEG"), QStringLiteral("RESZKOD"));
    ReszlegszamLekQ.setSql(QStringLiteral("select * from RESZLEG order by reszkod"));
    MunkaszamLekQ.setSql(QStringLiteral("select * from MUNKASZAM order by munkod"));
    // Starts on the jogcim table, but aqTorzsAfterOpen also handles the columns of the chart of
    // accounts, so the dataset can be pointed at another table. Whoever does that has to change
    // the update table and key as well.
    aqTorzs.setSql(QStringLiteral("select * from jogcim"));
    aqTorzs.setUpdateTable(QStringLiteral("JOGCIM"), QStringLiteral("KOD"));
    QObject::connect(&aqTorzs, &DataSet::afterOpen, &aqTorzs, [this] { aqTorzsAfterOpen(); });
    // Kept out of the shared list of handlers below, because here the user gets a message and
    // keeps the edit.
    aqTorzs.onPostError = [this](DataSet& ds, const std::exception&) { aqTorzsPostError(ds); };
    SzamlaTukorQuery.setSql(QStringLiteral("select * from SZAMLATUKOR order by FOKSZAM"));
    // Only the accounts of the lowest level can be chosen: no other account starts with their number.
    addSZAMLATUKOR.setSql(QStringLiteral("select sz.* from SZAMLATUKOR sz\n"
                                         "where (select count(*) from SZAMLATUKOR s where left(s.FOKSZAM, "
                                         "length(sz.FOKSZAM)) = sz.FOKSZAM) = 1\n"
                                         "order by sz.FOKSZAM"));
    // As an example of the query above, take the accounts 31, 311 and 312. Three numbers start
    // with 31, so its count is 3 and it is left out; 311 and 312 match only themselves and are
    // offered. Edits find their row by FOKSZAM.
    addSZAMLATUKOR.setUpdateTable(QStringLiteral("SZAMLATUKOR"), QStringLiteral("FOKSZAM"));

    setTable(VudCsop, QStringLiteral("KSZCSOP"), QStringLiteral("CSOPORT;KOD"));
    setTable(BszCsop, QStringLiteral("BSZCSOP"), QStringLiteral("CSOPORT;KOD"));
    setTable(ElesVudCsopok, QStringLiteral("ELESSZAMLACSOP"), QStringLiteral("KOD"));
    // The position in the array is the tipus value in the table: 0 for quotations, 1 for customer
    // orders, 2 for supplier orders. The document lists join the same table with tipus = 0 and
    // tipus = 1, so the order must not change. The const_cast is valid because the datasets are
    // non-const members; only the array calls them const.
    const SqlDataSet* groups[3] = {&ArajanlatCsop, &VMegrendCsop, &SZMegrendCsop};
    for (int tipus = 0; tipus < 3; ++tipus) {
        auto* q = const_cast<SqlDataSet*>(groups[tipus]);
        q->setSql(QStringLiteral("Select * from Aamrcsop where tipus=%1\norder by kod").arg(tipus));
        q->setUpdateTable(QStringLiteral("AAMRCSOP"), QStringLiteral("TIPUS;KOD"));
    }
    setTable(IS_SZALLFELT, QStringLiteral("INTRASTAT_SZALLFELT"), QStringLiteral("KOD"));
    setTable(IS_SZALLMOD, QStringLiteral("INTRASTAT_SZALLMOD"), QStringLiteral("KOD"));
    setTable(IS_UGYLETKOD, QStringLiteral("INTRASTAT_UGYLETKOD"), QStringLiteral("KOD"));
    // The EU list and the non-EU list divide the countries by the eu flag, and the second also
    // leaves out the codes EU and XX. IS_ORSZAG_OSSZES applies no condition, so those codes appear
    // there.
    IS_ORSZAG.setSql(QStringLiteral("select * from INTRASTAT_ORSZAG where eu=1\norder by megnevezes"));
    IS_NEUORSZAG.setSql(QStringLiteral(
        "select * from INTRASTAT_ORSZAG where eu=0 and kod not in ('EU', 'XX')\norder by megnevezes"));
    IS_ORSZAG_OSSZES.setSql(QStringLiteral("select * from INTRASTAT_ORSZAG\norder by megnevezes"));
    Nomenklatura.setSql(QStringLiteral("select * from NOMENKLATURA\norder by kod"));
    Nomenklatura.setPaged(kBrowsePage, QStringLiteral("kod"));
    ISTermekenkentlekquery.setSql(DesignSql(QStringLiteral("ISTermekenkentlekquery")));
    // Shows just the discounts marked lathato, in order of their starting time. addKedvezmenyek
    // reads the same table without that condition and is the one that can be edited, so hidden
    // rows can still be reached.
    AktualisKedvezmenyek.setSql(
        QStringLiteral("select * from AKTUALISKEDVEZMENYEK where lathato=1 order by idoponttol, megjegyzes"));
    addKedvezmenyek.setSql(QStringLiteral("select * from AKTUALISKEDVEZMENYEK"));
    addKedvezmenyek.setUpdateTable(QStringLiteral("AKTUALISKEDVEZMENYEK"), QStringLiteral("KOD"));

    // A failed post of a shared code list cancels the edit without a message.
    for (SqlDataSet* q :
         {&Irszam,        &Fizmod,        &Raktar,       &RaktarTable,   &Arszorzo,    &Szoalap,
          &AjanlatAlap,   &UCsop,         &UCimkod,      &Arucsop,       &GyartasCsop, &VudCsop,
          &ElesVudCsopok, &ArajanlatCsop, &VMegrendCsop, &SZMegrendCsop, &Munkaszam,   &Reszlegszam,
          &IS_SZALLFELT,  &IS_SZALLMOD,   &IS_UGYLETKOD})
        q->onPostError = [this](DataSet& ds, const std::exception&) { TorzsPostError(ds); };
    // BszCsop has a handler of its own, with the same effect as the shared one.
    BszCsop.onPostError = [this](DataSet& ds, const std::exception&) { BszCsopPostError(ds); };
}

// Call this before each opening of an invoice list, as the two beforeOpen handlers do. It decides
// anew each time, because the answer depends on the open company's schema. A missing or closed
// connection counts as a schema without the table.
void TCegesDMDataSets::setLedgerPostingLine(SqlDataSet& list, const QString& subtypes,
                                            const QString& numberColumn) const {
    // The ledger-posting tables belong to their module; a schema without them has nothing posted, so
    // the design-time line of the posting's id reads the table only where it exists.
    const bool posted = m_company && m_company->isOpen() &&
                        DatabaseObjectExists(QStringLiteral("FELADVA2"), QStringLiteral("U"), *m_company);
    // The smallest id stands for the invoice when it was posted more than once, and an invoice
    // without posting gets NULL. For the outgoing list the condition becomes altipus IN ('KIMENO
    // SZAMLA', 'KEZI SZAMLA') AND fd.feladbizonylatszam = a.szamlaszam. A join in place of the
    // subquery would repeat an invoice for each of its postings.
    const QString withTable = QStringLiteral("  (SELECT min(fd.id) FROM feladva2 fd WHERE fd.altipus IN (%1) "
                                             "AND fd.%2 = a.szamlaszam) AS feladid,")
                                  .arg(subtypes, numberColumn);
    // The column keeps its name and integer type even without the table, so the list's fields are
    // the same in both cases.
    const QString withoutTable = QStringLiteral("  CAST(NULL AS integer) AS feladid,");
    // The line is recognised in three forms: the marker, and either text from an earlier opening.
    // That lets the same list switch both ways when another company is opened. Filters or sort
    // lines changed by a list window are left alone, but a change to the spacing of this line
    // would stop it from being found.
    for (QString& line : list.sql)
        if (line == QLatin1String(kLedgerPostingMarker) || line == withTable || line == withoutTable)
            line = posted ? withTable : withoutTable;
}

// Sets up the documents in three groups: the tables themselves, the small queries that check a
// number or a state, and the paged lists. The lists with a fixed text take it by object name.
void TCegesDMDataSets::defineDocumentDataSets() {
    setTable(Kimeno, QStringLiteral("KIMENO"), QStringLiteral("SZAMLASZAM"));
    setTable(Kszallito, QStringLiteral("KSZALLITO"), QStringLiteral("SORSZAM"));
    setTable(Bizonylat, QStringLiteral("BIZONYLAT"), QStringLiteral("SORSZAM"));
    SzamlaCheckQuery.setSql(QStringLiteral("select * from kimeno where Szamlaszam=:ParamSzamlaszam"));
    // An incoming invoice number is given by the supplier, so it is checked together with the
    // partner's code: two suppliers may use the same number.
    BejovoSzamlaCheckQuery.setSql(
        QStringLiteral("select * from bejovo where ugyfelkod=:ugyfelkod and szamlaszam=:szamlaszam"));
    BejovoSzamlaszam.setSql(QStringLiteral("select kod, szamlaszam from bejovo where kod=:kod"));
    SzallitoNet.setSql(
        QStringLiteral("select Sorszam, Rontott, Szamla from kszallito where Sorszam=:ParamSorszam"));
    // Takes szsorszam from the delivery note with the highest sorszam of the year. A year without
    // delivery notes gives an empty result, which is how the first number of a new year has to be
    // recognised.
    MaxSorszam.setSql(QStringLiteral(
        "select szsorszam from kszallito where evszam=:EVSZAM\norder by sorszam desc limit 1"));
    for (SqlDataSet* q : {&CheckVarakozoMegrendeles, &MegrendelesCheckBizonylat, &MegrendelesCheckSzallito,
                          &MegrendelesCheckSzamla, &MegrendelesCheckBejovoszamla, &qrySupportElhat,
                          &Calckonyv, &SablonTetelQuery, &SzallitoKonyvQuery})
        q->setSql(DesignSql(q->objectName()));
    // Has the same text as SablonTetelQuery but is asked for under that name, since DesignSql does
    // not know SablonTetelQueryBejovo. With two datasets, the items of two documents can be open
    // side by side with different values for BizID and MozgasID.
    SablonTetelQueryBejovo.setSql(DesignSql(QStringLiteral("SablonTetelQuery")));
    // A ledger row is split between konyv and konyv2, which share the same sorszam. Most item
    // queries join them with an inner join, so a konyv row without its konyv2 partner would be
    // missing from those lists.
    setTable(konyv, QStringLiteral("KONYV"), QStringLiteral("SORSZAM"));
    setTable(Konyv2, QStringLiteral("KONYV2"), QStringLiteral("SORSZAM"));
    // Writes the konyv2 half of a ledger row. The sorszam must be that of the matching konyv row,
    // as that is the link between the two tables.
    SzallitoKonyv2Query.setSql(QStringLiteral(
        "INSERT INTO konyv2 (arumegnevezes, sorszam, vtsz, gyariszam, engedmenyszazalek, engedmenyar, "
        "megjegyzes,\n"
        "  knetto) VALUES (:arumegnevezes, :sorszam, :vtsz, :gyariszam, :engedmenyszazalek, :engedmenyar,\n"
        "  :megjegyzes, :knetto)"));

    // This SQL still contains the posting marker, so the beforeOpen handler on the next line is
    // not optional: without it the server would reject the query.
    SzamlaLekQuery.setSql(DesignSql(QStringLiteral("SzamlaLekQuery")));
    SzamlaLekQuery.beforeOpen = [this](DataSet& ds) { SzamlaLekQueryBeforeOpen(ds); };
    BejovoSzamlaLekQuery.setSql(DesignSql(QStringLiteral("BejovoSzamlaLekQuery")));
    BejovoSzamlaLekQuery.beforeOpen = [this](DataSet& ds) { BejovoSzamlaLekQueryBeforeOpen(ds); };
    // Closes the group list that the beforeOpen handler opened, so that BszCsop is open only as
    // long as the invoice list needs it.
    QObject::connect(&BejovoSzamlaLekQuery, &DataSet::afterClose, &BejovoSzamlaLekQuery,
                     [this] { BejovoSzamlaLekQueryAfterClose(); });
    for (SqlDataSet* q :
         {&SzallitoLekQuery, &AjanlatLekerd, &MEgrendelesLekerd, &qryTetelesBizLekerd, &qryKTKimutatas})
        q->setSql(DesignSql(q->objectName()));
    VevoForgLekQuery.setSql(QStringLiteral("select * from view1\norder by view1.nev"));
    // The keys carry the table aliases used inside each query. A changed alias in the SQL means a
    // changed key here.
    SzamlaLekQuery.setPaged(kBrowsePage, QStringLiteral("a.szamlaszam"));
    BejovoSzamlaLekQuery.setPaged(kBrowsePage, QStringLiteral("a.kod"));
    SzallitoLekQuery.setPaged(kBrowsePage, QStringLiteral("k.sorszam"));
    AjanlatLekerd.setPaged(kBrowsePage, QStringLiteral("a.kod"));
    MEgrendelesLekerd.setPaged(kBrowsePage, QStringLiteral("m.kod"));
    qryTetelesBizLekerd.setPaged(kBrowsePage, QStringLiteral("k.sorszam"));
}

// The cash register tables share a pattern: ID is the key, and onNewRecord fills the starting
// values of a new row.
void TCegesDMDataSets::defineOtherDataSets() {
    setTable(Penztargep_Kassza, QStringLiteral("PENZTARGEP_KASSZA"), QStringLiteral("ID"));
    Penztargep_Kassza.onNewRecord = [this](DataSet& ds) { Penztargep_KasszaNewRecord(ds); };
    setTable(Penztargep_Penztaros, QStringLiteral("PENZTARGEP_PENZTAROS"), QStringLiteral("ID"));
    Penztargep_Penztaros.onNewRecord = [this](DataSet& ds) { Penztargep_PenztarosNewRecord(ds); };
    setTable(Penztargep_Tetelgyujto, QStringLiteral("PENZTARGEP_TETELGYUJTO"), QStringLiteral("ID"));
    Penztargep_Tetelgyujto.onNewRecord = [this](DataSet& ds) { Penztargep_TetelgyujtoNewRecord(ds); };
    Penztargep_Tetelgyujto.setKeepAllColumns(true);
    Penztargep_Tetelgyujto.addField(QStringLiteral("ARUKOD"), FieldType::Integer);
    // The product's name is not stored in this table. It is fetched by ARUKOD for display, in
    // Penztargep_TetelgyujtoCalcFields.
    Penztargep_Tetelgyujto.addCalcField(QStringLiteral("ARUNEV"), FieldType::String, 140).displayLabel =
        QStringLiteral("Kapcsolt termék");
    Penztargep_Tetelgyujto.onCalcFields = [this](DataSet& ds) { Penztargep_TetelgyujtoCalcFields(ds); };
    qrySzerzodesAlap.setSql(QStringLiteral("select * from crm_szerzodesalap order by kod"));
    TermekParQuery.setSql(DesignSql(QStringLiteral("TermekParQuery")));
    // Asks the server to round an amount to a number of decimals. RoundLikeKerekit is the rounding
    // used on the client when prices are shown.
    spKerekit.setSql(QStringLiteral("SELECT Kerekit(:osszeg, :tizedes) AS ertek"));
}

// ---------------------------------------------------------------------------------------------
// Service methods

void TCegesDMDataSets::SetCustomerDatasetsActive(bool active) {
    // The display format of the percentage is set only while Ugyfel2 is closed, that is, before it
    // opens on the first call.
    if (!Ugyfel2.isActive())
        if (Field* f = Ugyfel2.findField(QStringLiteral("ARSZAZALEK")))
            f->displayFormat = DecimalDisplayFormat(2);
    // The order matters when opening: the group lists come first, and Ugyfel1 precedes Ugyfel2 and
    // Ugyfel3, whose beforeOpen hooks read the customer's KOD from it. Opened before their master,
    // the two would get NULL and show nothing.
    for (SqlDataSet* ds : {&UCsop1Q, &UCsop2Q, &UCsop3Q, &Ugyfel1, &Ugyfel2, &Ugyfel3, &UCimkod})
        ds->setActive(active);
    CustomerDatasetsActive = active;
}

// Rebuilds the maps from currency code to name and to price decimals. They are emptied first, so a
// currency deleted since the last call disappears from them. It runs before each product browse
// opens, so changed currencies take effect at the next opening.
void TCegesDMDataSets::LoadCurrencyTables() {
    m_currencyNames.clear();
    m_currencyDecimals.clear();
    // Closing first makes sure the rows are read afresh, even if something left the table open.
    tbValuta.close();
    tbValuta.open();
    const Field& code = tbValuta.fieldByName(QStringLiteral("VALUTAKOD"));
    const Field& name = tbValuta.fieldByName(QStringLiteral("VALUTANEM"));
    const Field& decimals = tbValuta.fieldByName(QStringLiteral("KEGYSEGAR"));
    // The rows are read by index, without moving the cursor.
    for (int row = 0; row < tbValuta.recordCount(); ++row) {
        const int c = tbValuta.valueAt(row, code).toInt();
        // Codes outside 1 to 10000 are passed over. Code 0 is therefore never in the maps, which
        // fits TallozAruvnetto1GetText, where 0 means a price without a currency.
        if (c < 1 || c > 10000)
            continue;
        // Names are cut to three characters, so a longer entry such as EURO would be shown as EUR.
        m_currencyNames.insert(c, tbValuta.valueAt(row, name).toString().left(3));
        m_currencyDecimals.insert(c, tbValuta.valueAt(row, decimals).toInt());
    }
    tbValuta.close();
}

// Without an open company the previous value stays. An empty currency table makes MAX return NULL,
// which toInt turns into 0.
void TCegesDMDataSets::ReadMaxCurrencyPriceDecimals() {
    if (!m_company || !m_company->isOpen())
        return;
    MaxCurrencyPriceDecimals =
        m_company->scalar(QStringLiteral("SELECT MAX(KEGYSEGAR) KEGY FROM VALUTA")).toInt();
}

// The query is closed before its text changes and is left closed, so the caller has to open it
// again. Keys, fields and captions set up earlier are not repeated here, so the new SQL must have
// the same aliases and columns.
void TCegesDMDataSets::setBrowseSql(SqlDataSet& query, const QString& sql) {
    query.close();
    query.setSql(sql);
}

// The default counts only when the company has no stored value for the setting, and the callers
// differ on it: ApplyNegativeStockBrowseRule passes 0, the Set...BrowseSql methods pass 1. With
// nothing stored, the former gives the restricted lists and the latter the open ones.
bool TCegesDMDataSets::negativeStockAllowed(const QString& defaultValue) const {
    return FlagTextToBool(ReadCompanySetting(QStringLiteral("Raktarkeszlet mehet minuszba"), defaultValue));
}

// Puts the four browse queries into the same form according to the company's setting: when stock
// may go below zero, products without stock must be selectable too. The queries are closed by
// this. qryAru and TallozSzolg are not touched.
void TCegesDMDataSets::ApplyNegativeStockBrowseRule() {
    const bool open = negativeStockAllowed(QStringLiteral("0"));
    setBrowseSql(TallozAru, productBrowseSql(open));
    setBrowseSql(TallozAruCalc, warehouseStockBrowseSql(open));
    setBrowseSql(TallozAruSzolg, productServiceBrowseSql(open));
    setBrowseSql(TallozAruCalcSzolg, warehouseProductServiceBrowseSql(open));
}

// Either reason is enough for the open list: the user asked for everything, or the company allows
// negative stock. When showAll is true, the setting is not read at all.
void TCegesDMDataSets::SetProductBrowseSql(bool showAll) {
    setBrowseSql(TallozAru, productBrowseSql(showAll || negativeStockAllowed(QStringLiteral("1"))));
}

// Follows the same rule as SetProductBrowseSql, but for one warehouse. Both forms of the SQL
// contain :rakkod, which has to have a value when the query is opened.
void TCegesDMDataSets::SetWarehouseStockBrowseSql(bool showAll) {
    setBrowseSql(TallozAruCalc,
                 warehouseStockBrowseSql(showAll || negativeStockAllowed(QStringLiteral("1"))));
}

// The unnamed parameter keeps the signature in line with the other three methods, and its value
// has no effect.
void TCegesDMDataSets::SetProductServiceBrowseSql(bool) {
    // The product-and-service browse always lists every product.
    setBrowseSql(TallozAruSzolg, productServiceBrowseSql(true));
}

// Here showAll affects only the goods half of the union; services are listed in either form.
void TCegesDMDataSets::SetWarehouseProductServiceBrowseSql(bool showAll) {
    setBrowseSql(TallozAruCalcSzolg,
                 warehouseProductServiceBrowseSql(showAll || negativeStockAllowed(QStringLiteral("1"))));
}

// Switches the four browse queries in one go and leaves them closed.
void TCegesDMDataSets::SetProductBrowseQueries(bool showAll) {
    SetProductBrowseSql(showAll);
    SetWarehouseStockBrowseSql(showAll);
    SetProductServiceBrowseSql(showAll);
    SetWarehouseProductServiceBrowseSql(showAll);
}

// Writes the company's own names into the column captions of the browse queries. It relies on the
// fields declared in defineProductDataSets, so the captions can be set while the queries are
// closed, and they stay when the SQL is replaced.
void TCegesDMDataSets::ApplyPriceFieldLabels() {
    const QList<SqlDataSet*> browses{&TallozAru, &TallozAruCalc, &TallozAruCalcSzolg, &TallozAruSzolg,
                                     &TallozSzolg};
    const QString vtsz = ReadCompanySetting(QStringLiteral("VTSZ fejlec"), QStringLiteral("VTSZ/SZJ"));
    for (SqlDataSet* q : browses)
        if (Field* f = q->findField(QStringLiteral("vtsz")))
            f->displayLabel = vtsz;
    // Reopened so that renamed price levels are picked up, and closed again at the end.
    Arszorzo.close();
    Arszorzo.open();
    const int language = CurrentLanguageNumber();
    // Language 1 and below use the column NEV, and the others NEV with the number, for example
    // NEV2 for language 2. If the table has no such column, the names fall back to NEV.
    const QString nameColumn = language <= 1 ? QStringLiteral("NEV") : QStringLiteral("NEV%1").arg(language);
    const Field* name = Arszorzo.findField(nameColumn);
    if (!name)
        name = &Arszorzo.fieldByName(QStringLiteral("NEV"));
    // n counts the price levels along with the rows: the first row names netto1 and brutto1, the
    // second netto2 and brutto2. A row beyond the fourth finds no field and changes nothing.
    int n = 1;
    for (Arszorzo.first(); !Arszorzo.eof(); Arszorzo.next(), ++n) {
        // name points to the field, not to a copied value, so it gives the text of the row the
        // loop has reached.
        const QString level = name->asString();
        for (SqlDataSet* q : browses) {
            if (Field* f = q->findField(QStringLiteral("NETTO%1").arg(n)))
                f->displayLabel = level + QLatin1Char(' ') + Msg::rvNetto.text();
            if (Field* f = q->findField(QStringLiteral("BRUTTO%1").arg(n)))
                f->displayLabel = level + QLatin1Char(' ') + Msg::rvBrutto.text();
        }
    }
    Arszorzo.close();
}

// Turns a foreign-currency price into text with the decimals and the name of its own currency. If
// vnetto3 is 12.5 and valutakod3 belongs to a currency with two decimals called EUR, the text
// shows the amount with two decimals, then a space and EUR. It reads the row's currency code
// through the field's dataset, so one handler works for all the browse queries that have these
// fields.
QString TCegesDMDataSets::TallozAruvnetto1GetText(const Field& field, const QVariant& value) const {
    const double amount = value.toDouble();
    const QString name = field.fieldName().toUpper();
    // Accepts exactly VNETTO1 to VNETTO4. The length is tested first, so reading the character at
    // index 6 stays within the name. Upper case makes the test independent of how the field was
    // declared.
    if (name.size() == 7 && name.startsWith(QLatin1String("VNETTO")) && name.at(6) >= QLatin1Char('1') &&
        name.at(6) <= QLatin1Char('4')) {
        // The price's number is carried over to the currency column, so VNETTO2 goes with
        // VALUTAKOD2. A missing column counts as code 0, that is, no currency.
        const Field* codeField = field.dataSet().findField(QStringLiteral("VALUTAKOD") + name.at(6));
        const int code = codeField ? codeField->asInteger() : 0;
        const int decimals = CurrencyPriceDecimalsByCode(code);
        // The amount is rounded by the Kerekit rule before it is formatted, so the digits shown
        // follow that rule rather than the formatter's own rounding.
        QString text = FormatFloat(DecimalDisplayFormat(decimals), RoundLikeKerekit(decimals, amount));
        const QString currency = CurrencyNameByCode(code).trimmed();
        // No name is added for code 0 or for a currency whose name is empty, so the text never
        // ends in a stray space.
        if (code != 0 && !currency.isEmpty())
            text += QLatin1Char(' ') + currency;
        return text;
    }
    // Any other field gets two decimals and no currency name.
    return FormatFloat(DecimalDisplayFormat(2), RoundLikeKerekit(2, amount));
}

// ---------------------------------------------------------------------------------------------
// Handlers

void TCegesDMDataSets::TorzsPostError(DataSet& ds) {
    // The edit is given up before Abort is called, so the record does not stay in edit mode after
    // the failed save.
    ds.cancel();
    Abort();
}

void TCegesDMDataSets::BszCsopPostError(DataSet& ds) {
    ds.cancel();
    Abort();
}

// Unlike TorzsPostError, this does not cancel: the user sees the warning, and the values typed
// stay in the record to be corrected.
void TCegesDMDataSets::aqTorzsPostError(DataSet&) {
    ShowWarning(Msg::MSG_ROGZITES_HIBA2);
    Abort();
}

// Adjusts visibility, required marks and captions to the table the dataset was opened on. It has
// to run after opening, since only then are the columns known.
void TCegesDMDataSets::aqTorzsAfterOpen() {
    // Fields that the current table lacks are skipped, so the calls below may name columns of
    // either table. An empty label leaves the caption as it is.
    auto set = [this](const char* name, bool visible, bool required, const QString& label = {}) {
        if (Field* f = aqTorzs.findField(QString::fromLatin1(name))) {
            f->visible = visible;
            f->required = required;
            if (!label.isEmpty())
                f->displayLabel = label;
        }
    };
    // A column called MEGNEVEZES marks a simple code list of code and name. The chart of accounts
    // has MEGNEVEZES1 and its numbered siblings instead.
    if (aqTorzs.findField(QStringLiteral("MEGNEVEZES"))) {
        set("KOD", true, true, Msg::rvKod.text());
        set("MEGNEVEZES", true, true, Msg::rvMegnevezes.text());
    } else {
        // The chart of accounts.
        set("FOKSZAM", true, true, Msg::msgKokonyviSzam.text());
        set("MEGNEVEZES1", true, true, Msg::rvMegnevezes.text());
        // The other name columns and the two markers are hidden and not required; a required field
        // that cannot be seen could not be filled in by the user.
        for (const char* hidden : {"MEGNEVEZES2", "MEGNEVEZES3", "MEGNEVEZES4", "CSOPJEL", "FA"})
            set(hidden, false, false);
    }
    set("KATEGORIA", false, false);
    if (Field* f = aqTorzs.findField(QStringLiteral("MEGJEGYZES"))) {
        f->visible = false;
        f->displayLabel = Msg::rvMegjegyzes.text();
        f->tag = 1;
    }
}

namespace {

// "Nyelv" followed by the language number, in the current interface language.
QString languageWord() {
    // Falls back to the Hungarian word when the translation is empty, so a language label never
    // consists of a bare number.
    const QString word = Msg::rsNyelvekNyelv.text();
    return word.isEmpty() ? QStringLiteral("Nyelv") : word;
}

} // namespace

// Fills the two calculated columns of the currency list. The settings window, when there is one,
// supplies the language's name; without it, or for language 0, the company setting is read. With
// nothing stored for language 2, the text is the translated word followed by 2.
void TCegesDMDataSets::ValutaCalcFields(DataSet& ds) {
    const QString number = ds.fieldByName(QStringLiteral("NYELV")).asString();
    QString language;
    if (SettingsWindow && number != QLatin1String("0"))
        language = SettingsWindow->languageNameText(number.toInt());
    else
        language = ReadCompanySetting(QStringLiteral("Nyelv") + number, languageWord() + number);
    ds.fieldByName(QStringLiteral("CalcValutaNyelv")).setValue(language);
    // Exactly the row whose code equals the company's default currency gets the remark; the others
    // get an empty text. Without a stored setting, currency 1 is the default.
    const int defaultCode =
        ReadCompanySetting(QStringLiteral("Alapertelmezett valuta"), QStringLiteral("1")).toInt();
    ds.fieldByName(QStringLiteral("Megjegyzes"))
        .setValue(ds.fieldByName(QStringLiteral("VALUTAKOD")).asInteger() == defaultCode
                      ? Msg::msgAlapertelmezettValuta.text()
                      : QString());
}

// Tells the settings window about a saved currency, but only while it is on the screen. The row is
// already stored at this point, so an exception from refreshing the window is dropped and does not
// make the save look failed.
void TCegesDMDataSets::ValutaAfterPost() {
    if (!SettingsWindow || !SettingsWindow->isShown())
        return;
    try {
        SettingsWindow->currencySaved();
    } catch (const std::exception&) {
    }
}

// Names the language from the company setting Nyelv plus the number, for instance Nyelv2. If
// nothing is stored there, the translated word with the number is shown.
void TCegesDMDataSets::SzoalapCalcFields(DataSet& ds) {
    const QString code = ds.fieldByName(QStringLiteral("NYELVKOD")).asString();
    ds.fieldByName(QStringLiteral("CalcNyelv"))
        .setValue(ReadCompanySetting(QStringLiteral("Nyelv") + code, languageWord() + code));
}

// Differs from SzoalapCalcFields only in its fallback, which is the fixed word Nyelv whatever the
// interface language.
void TCegesDMDataSets::AjanlatAlapCalcFields(DataSet& ds) {
    const QString code = ds.fieldByName(QStringLiteral("NYELVKOD")).asString();
    ds.fieldByName(QStringLiteral("CalcNyelv"))
        .setValue(ReadCompanySetting(QStringLiteral("Nyelv") + code, QStringLiteral("Nyelv") + code));
}

// Opens ValutaA when first needed and leaves it open, because this runs for each calculated row
// and reopening it each time would cost a query.
void TCegesDMDataSets::ArlistaCalcFields(DataSet& ds) {
    if (!ValutaA.isActive())
        ValutaA.open();
    ds.fieldByName(QStringLiteral("VALUTANEM"))
        .setValue(ValutaA.lookup(QStringLiteral("VALUTAKOD"),
                                 {ds.fieldByName(QStringLiteral("VALUTAKOD")).value()},
                                 QStringLiteral("VALUTANEM")));
}

// Turns the percentage to be paid into the reduction: 90 gives 10, and 100 gives 0. A value above
// 100 comes out negative, meaning a surcharge.
void TCegesDMDataSets::Ugyfel2CalcFields(DataSet& ds) {
    ds.fieldByName(QStringLiteral("CalcEngedmeny"))
        .setValue(100 - ds.fieldByName(QStringLiteral("ARSZAZALEK")).asFloat());
}

// The table is read without an ORDER BY, so the sort by name is applied after each opening.
void TCegesDMDataSets::MunkaszamAfterOpen() {
    Munkaszam.setSort(QStringLiteral("MUNMEGNEV"));
}

// Brings the browse of delivery profiles up to date after one was saved, and moves it to that
// profile. While the browse is closed there is nothing to refresh, and the settings window is not
// informed either.
void TCegesDMDataSets::SzallitoTorzsAfterPost() {
    if (!Tallozszallito.isActive())
        return;
    reopenDeliveryProfiles(SzallitoTorzs.fieldValue(QStringLiteral("SORSZAM")));
}

// Besides rereading the rows and returning to the given profile, this hands its number to the
// settings window as the default. The company setting is not written here;
// SzallitoTorzsBeforeDelete does that itself.
void TCegesDMDataSets::reopenDeliveryProfiles(const QVariant& sorszam) {
    Tallozszallito.close();
    Tallozszallito.open();
    Tallozszallito.locate(QStringLiteral("SORSZAM"), {sorszam});
    if (SettingsWindow)
        SettingsWindow->setDefaultProfile(sorszam.toInt());
}

void TCegesDMDataSets::SzallitoTorzsBeforeDelete(DataSet& ds) {
    // With the browse closed or empty there is no current default to replace, so the deletion goes
    // ahead without further steps.
    if (!Tallozszallito.isActive() || Tallozszallito.isEmpty())
        return;
    const QVariant deleted = ds.fieldValue(QStringLiteral("SORSZAM"));
    // The profile the browse stands on is treated as the default. Deleting any other one leaves
    // the default as it is.
    if (Tallozszallito.fieldValue(QStringLiteral("SORSZAM")) != deleted)
        return;
    // The default profile goes: the browse moves on to the profile that becomes the default.
    if (Tallozszallito.eof()) {
        Tallozszallito.prior();
    } else {
        Tallozszallito.next();
        if (Tallozszallito.eof())
            Tallozszallito.prior();
        else
            Tallozszallito.next();
    }
    // The number is copied before the reopening, because that closes the browse and loses its
    // position.
    const QVariant reached = Tallozszallito.fieldValue(QStringLiteral("SORSZAM"));
    reopenDeliveryProfiles(reached);
    // Stores the new default for the company, as text, so that it does not go on naming the
    // deleted profile.
    WriteCompanySetting(QStringLiteral("Alapprofil"), reached.toString());
}

// A new cash register starts with an amount of 0 and not closed, so that neither column is left
// NULL.
void TCegesDMDataSets::Penztargep_KasszaNewRecord(DataSet& ds) {
    ds.fieldByName(QStringLiteral("OSSZEG")).setValue(0);
    ds.fieldByName(QStringLiteral("LEZARVA")).setValue(0);
}

// New cashiers are visible from the start, as are new item groups in the next method.
void TCegesDMDataSets::Penztargep_PenztarosNewRecord(DataSet& ds) {
    ds.fieldByName(QStringLiteral("LATHATO")).setValue(1);
}

void TCegesDMDataSets::Penztargep_TetelgyujtoNewRecord(DataSet& ds) {
    ds.fieldByName(QStringLiteral("LATHATO")).setValue(1);
}

// Looks up the name of the linked product with one query for each row calculated. It uses
// m_company directly, so InitDataSets must have run before rows are shown.
void TCegesDMDataSets::Penztargep_TetelgyujtoCalcFields(DataSet& ds) {
    const Field& code = ds.fieldByName(QStringLiteral("ARUKOD"));
    // Handled apart, because a NULL code would be read as the number 0 and looked up for nothing.
    // The name is cleared explicitly for such a row.
    if (code.isNull()) {
        ds.fieldByName(QStringLiteral("ARUNEV")).setValue(QString());
        return;
    }
    ds.fieldByName(QStringLiteral("ARUNEV"))
        .setValue(
            m_company->scalar(QStringLiteral("SELECT MEGNEVEZES FROM ARU3 WHERE KOD = ?"), {code.asInteger()})
                .toString());
}

// The setting is turned round: when it is switched on, PostsToLedger is false, and without a
// stored value it is true. Both invoice lists refresh it each time they open.
void TCegesDMDataSets::readPostsToLedger() {
    PostsToLedger =
        !FlagTextToBool(ReadCompanySetting(QStringLiteral("Feladas pandornek"), QStringLiteral("0")));
}

// Prepares the outgoing invoice list before each opening: it reads the settings again, then puts
// the line of the posting's id into the SQL. The second part has to happen here, since the text
// cannot run with the marker in it.
void TCegesDMDataSets::SzamlaLekQueryBeforeOpen(DataSet& ds) {
    readPostsToLedger();
    DailyInterestRate = ReadCompanySetting(QStringLiteral("Napi kamatlab"), QStringLiteral("0"))
                            .replace(QLatin1Char(','), QLatin1Char('.'))
                            .toDouble();
    setLedgerPostingLine(static_cast<SqlDataSet&>(ds), QString::fromLatin1(kOutgoingPosted),
                         QStringLiteral("feladbizonylatszam"));
}

// Differs from the outgoing handler in opening the invoice groups, in not reading the interest
// rate, and in the column that holds the posted number. BejovoSzamlaLekQueryAfterClose closes the
// groups again.
void TCegesDMDataSets::BejovoSzamlaLekQueryBeforeOpen(DataSet& ds) {
    readPostsToLedger();
    BszCsop.open();
    setLedgerPostingLine(static_cast<SqlDataSet&>(ds), QString::fromLatin1(kIncomingPosted),
                         QStringLiteral("bizonylatszam"));
}

void TCegesDMDataSets::BejovoSzamlaLekQueryAfterClose() {
    BszCsop.close();
}

// Loads what the product list needs beside its rows. The look-ups opened here are not closed by
// this class when the list closes.
void TCegesDMDataSets::AruLekQueryBeforeOpen(DataSet&) {
    // The look-ups of the product groups and VAT rates read these.
    for (SqlDataSet* lookup : {&AruCsop1Q, &AruCsop2Q, &AruCsop3Q, &Afakulcs})
        lookup->open();
    LoadCurrencyTables();
    ReadMaxCurrencyPriceDecimals();
    // The unit shown with weights, kg unless the company has set another.
    WeightUnit = ReadCompanySetting(QStringLiteral("SulyMee"), QStringLiteral("kg"));
}

// The currency maps have to be ready before the first row is drawn, because
// TallozAruvnetto1GetText needs the name and the decimals of each price's currency. It also serves
// qryAru.
void TCegesDMDataSets::TallozAruBeforeOpen(DataSet&) {
    LoadCurrencyTables();
}

// Loads just the currencies. The warehouse parameter :rakkod is not set here and has to be given
// by whoever opens the query.
void TCegesDMDataSets::TallozAruCalcBeforeOpen(DataSet&) {
    LoadCurrencyTables();
}

void TCegesDMDataSets::TallozAruSzolgBeforeOpen(DataSet&) {
    LoadCurrencyTables();
}

// As for the warehouse browse, :rakkod must be set beforehand; it is used by the goods half of the
// union, while the services half has no parameter.
void TCegesDMDataSets::TallozAruCalcSzolgBeforeOpen(DataSet&) {
    LoadCurrencyTables();
}

} // namespace cv
