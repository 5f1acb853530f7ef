// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/reports/ContractItemList.h"

#include "common/Messages.h"
#include "common/SqlDataSet.h"

#include <cmath>

namespace cv {

namespace {

// The composed number: "+country-area/number/extension" of the parts present.
QString composedPhone(const QString& prefix) {
    // In SQL, joining NULL with || gives NULL, so one missing part would blank the whole number.
    // The coalesce turns it into an empty string, which the CASE tests below can compare.
    const QString c = QStringLiteral("coalesce(CAST(ui.%1_orszag AS varchar(4)), '')").arg(prefix);
    const QString a = QStringLiteral("coalesce(CAST(ui.%1_korzet AS varchar(4)), '')").arg(prefix);
    const QString n = QStringLiteral("coalesce(CAST(ui.%1_szam AS varchar(12)), '')").arg(prefix);
    const QString e = QStringLiteral("coalesce(CAST(ui.%1_mellek AS varchar(4)), '')").arg(prefix);
    // With country 36, area 1, number 2345678 and extension 12 this gives "+36-1/2345678/12";
    // without country and extension it gives "1/2345678". The four-argument arg() fills every
    // repeat of a marker, so each part can stand both in its test and in the output.
    return QStringLiteral("CASE WHEN %1 <> '' THEN '+' ELSE '' END || %1 || "
                          "CASE WHEN %1 <> '' AND %2 <> '' THEN '-' ELSE '' END || %2 || "
                          "CASE WHEN %1 = '' AND %3 = '' THEN '' ELSE '/' END || %3 || "
                          "CASE WHEN %4 <> '' THEN '/' ELSE '' END || %4")
        .arg(c, a, n, e);
}

// Writes the checked codes as a PostgreSQL array literal, for example "{3,7}", so that a list of
// any length binds as one text parameter that the statement casts to integer[]. With nothing
// checked it gives "{}", which = ANY never matches; Build therefore tests NoneChecked before using
// it.
QString checkedCodes(const TSzuresCsoportList& list) {
    QStringList codes;
    for (const TSzuresCsoport& g : list)
        if (g.Kijelolt)
            codes << QString::number(g.Kod);
    return QLatin1Char('{') + codes.join(QLatin1Char(',')) + QLatin1Char('}');
}

// The readable counterpart of checkedCodes for the description lines: the same entries in the same
// order, separated by commas without spaces.
QString checkedNames(const TSzuresCsoportList& list) {
    QStringList names;
    for (const TSzuresCsoport& g : list)
        if (g.Kijelolt)
            names << g.Megnevezes;
    return names.join(QLatin1Char(','));
}

// A table standing as itself, or as a derived table of its rows that meet the conditions.
QString tableOrDerived(const QString& table, const QString& alias, const QStringList& conditions) {
    // The inner alias is not needed here, because Build gives the table its outer alias (s, u1, u2
    // or a2) in either case.
    if (conditions.isEmpty())
        return table;
    // The conditions must use the alias passed in. For example, "um1.kod = :ugyfelkod" with the
    // alias um1 gives "(SELECT * FROM ugyfel1 um1 WHERE um1.kod = :ugyfelkod)", which the
    // statement then calls u1.
    return QStringLiteral("(SELECT * FROM %1 %2 WHERE %3)")
        .arg(table, alias, conditions.join(QStringLiteral(" AND ")));
}

} // namespace

// The field names must equal the output names of the statement in Build, which also checks the
// sort field against this list. The exception is supportdij, which the statement does not select.
// The two numbers are the width and the size, and the last value is whether the column is visible.
QList<ContractItemList::Column> ContractItemList::Columns() {
    using K = Kind;
    return {
        {QStringLiteral("kod"), QStringLiteral("Szerződéskód"), 5, 10, K::AutoIncrement, false},
        {QStringLiteral("tetelkod"), QStringLiteral("Szerződés tételkód"), 5, 10, K::AutoIncrement, false},
        {QStringLiteral("kelt"), QStringLiteral("Kelt"), 12, 20, K::DateTime, false},
        {QStringLiteral("lejarat"), QStringLiteral("Lejárat"), 12, 20, K::DateTime, true},
        {QStringLiteral("ugyfelkod"), QStringLiteral("Ügyfélkód"), 5, 10, K::AutoIncrement, false},
        {QStringLiteral("nev"), QStringLiteral("Ügyfél neve"), 45, 45, K::String, true},
        {QStringLiteral("irszam"), QStringLiteral("Ir. szám"), 5, 10, K::String, true},
        {QStringLiteral("varos"), QStringLiteral("Város"), 30, 30, K::String, true},
        {QStringLiteral("utca"), QStringLiteral("Utca"), 30, 45, K::String, true},
        {QStringLiteral("telefon"), QStringLiteral("Telefon (régi)"), 12, 30, K::String, true},
        {QStringLiteral("telefonuj"), QStringLiteral("Telefon (új)"), 15, 30, K::String, true},
        {QStringLiteral("fax"), QStringLiteral("Fax (régi)"), 12, 50, K::String, true},
        {QStringLiteral("faxuj"), QStringLiteral("Fax (új)"), 15, 30, K::String, true},
        {QStringLiteral("email"), QStringLiteral("Email"), 30, 100, K::String, true},
        {QStringLiteral("csoportkod"), QStringLiteral("Csoportkód"), 5, 10, K::Integer, false},
        {QStringLiteral("csoport"), QStringLiteral("Csoport"), 15, 50, K::String, true},
        {QStringLiteral("megnevezes"), QStringLiteral("Terméknév"), 40, 140, K::String, true},
        {QStringLiteral("termek"), QStringLiteral("Terméktípus"), 10, 20, K::String, true},
        {QStringLiteral("tetelmegjegyzes"), QStringLiteral("Tételmegjegyzés"), 30, 100, K::String, true},
        {QStringLiteral("netto1"), QStringLiteral("Egységár"), 10, 20, K::Float, true},
        {QStringLiteral("brutto1"), QStringLiteral("Bruttó egységár"), 10, 20, K::Float, false},
        {QStringLiteral("ceggep"), QStringLiteral("Cégek/fők"), 5, 10, K::Integer, true},
        {QStringLiteral("gepszam"), QStringLiteral("Gépek száma"), 5, 10, K::Integer, true},
        {QStringLiteral("supportdij"), QStringLiteral("Supportdíj"), 10, 20, K::Calculated, true},
        {QStringLiteral("supporttipus"), QStringLiteral("Supporttípus"), 10, 20, K::String, true},
        {QStringLiteral("ervenytelen"), QStringLiteral("Érvénytelen"), 5, 10, K::String, true},
        {QStringLiteral("statusz"), QStringLiteral("Státusz"), 10, 20, K::String, true},
        {QStringLiteral("cikkszam"), QStringLiteral("Cikkszám"), 10, 20, K::String, false},
        {QStringLiteral("szazalek"), QStringLiteral("Százalék"), 10, 20, K::Float, false},
        {QStringLiteral("statuszmegjegyzes"), QStringLiteral("Státuszmegjegyzés"), 30, 200, K::String, true},
    };
}

// Pairs each text key with its built-in wording. Build finds the msgFr labels by these keys, so a
// renamed key must change in both places. The col_ keys are "col_" plus the field name from
// Columns, and their wordings repeat its captions; a column added or renamed there needs its entry
// here.
QList<CrmFormText> ContractItemList::FormTexts() {
    return {
        {"msgCapSzerzTetelesLekerd", "Szerződések tételes lekérdezése - %d tétel listázva %s"},
        {"msgFrSzerzKelte", "Szerződés kelte:"},
        {"msgFrSzerzZaro", "Szerződés záró időpontja:"},
        {"msgFrStatusz", "Státusz:"},
        {"msgFrTipus", "Típus:"},
        {"msgFrSupportTipus", "Support típus:"},
        {"msgInaktivSzerz", "Inaktív szerződések"},
        {"msgAktivSzerz", "Aktív szerződések"},
        {"msgAktivInaktivSzerz", "Aktív/Inaktív szerződések"},
        {"msgFrUgyfelKodja", "Ügyfél kódja:"},
        {"msgFrUgyfelNevben", "Ügyfél nevében szerepel:"},
        {"msgFrUgyfelCsoport", "Ügyfél csoport %s:"},
        {"msgFrTermekCsoport", "Termék csoport %s:"},
        {"msgFrAruKodja", "Áru kódja:"},
        {"msgFrTermekNeve", "A termék megnevezésének kezdete:"},
        // The column titles.
        {"col_kod", "Szerződéskód"},
        {"col_tetelkod", "Szerződés tételkód"},
        {"col_kelt", "Kelt"},
        {"col_lejarat", "Lejárat"},
        {"col_ugyfelkod", "Ügyfélkód"},
        {"col_nev", "Ügyfél neve"},
        {"col_irszam", "Ir. szám"},
        {"col_varos", "Város"},
        {"col_utca", "Utca"},
        {"col_telefon", "Telefon (régi)"},
        {"col_telefonuj", "Telefon (új)"},
        {"col_fax", "Fax (régi)"},
        {"col_faxuj", "Fax (új)"},
        {"col_email", "Email"},
        {"col_csoportkod", "Csoportkód"},
        {"col_csoport", "Csoport"},
        {"col_megnevezes", "Terméknév"},
        {"col_termek", "Terméktípus"},
        {"col_tetelmegjegyzes", "Tételmegjegyzés"},
        {"col_netto1", "Egységár"},
        {"col_brutto1", "Bruttó egységár"},
        {"col_ceggep", "Cégek/fők"},
        {"col_gepszam", "Gépek száma"},
        {"col_supportdij", "Supportdíj"},
        {"col_supporttipus", "Supporttípus"},
        {"col_ervenytelen", "Érvénytelen"},
        {"col_statusz", "Státusz"},
        {"col_cikkszam", "Cikkszám"},
        {"col_szazalek", "Százalék"},
        {"col_statuszmegjegyzes", "Státuszmegjegyzés"},
    };
}

// Each criterion that applies adds up to three things together: a condition, its bound parameter
// and a description line. The conditions are collected per table and wrapped by tableOrDerived;
// since those tables are inner joined, a contract, customer or product that fails its conditions
// removes the whole item row. The description lines appear in the order the criteria are handled
// here.
ContractItemList::Statement ContractItemList::Build(const ContractItemFilter& f, const QString& sortField,
                                                    const CrmFormTexts& texts) {
    Statement s;
    auto describe = [&](const char* label, const QString& value) {
        s.description << texts.text(label) + QLatin1Char(' ') + value;
    };
    // The contract.
    QStringList contract;
    // Adds the bounds of one date criterion. An invalid date leaves that end open, and the name
    // becomes the stem of the parameters: "kelt" gives :kelttol and :keltig.
    auto dayRange = [&](const QDate& from, const QDate& to, const char* column, const char* name,
                        const char* label) {
        // The comparison is by day, so both ends are included: a contract dated 14:30 on the
        // closing day still counts, which a comparison with the bare date would exclude.
        const QString day = QStringLiteral("CAST(ss.%1 AS date)").arg(QLatin1String(column));
        if (from.isValid()) {
            contract << QStringLiteral("%1 >= :%2tol").arg(day, QLatin1String(name));
            s.params.insert(QLatin1String(name) + QStringLiteral("tol"), from);
        }
        if (to.isValid()) {
            contract << QStringLiteral("%1 <= :%2ig").arg(day, QLatin1String(name));
            s.params.insert(QLatin1String(name) + QStringLiteral("ig"), to);
        }
        const QString range = DescribeDateRange(from, to);
        if (!range.trimmed().isEmpty())
            describe(label, range);
    };
    dayRange(f.keltTol, f.keltIg, "kelt", "kelt", "msgFrSzerzKelte");
    dayRange(f.lejaratTol, f.lejaratIg, "lejarat", "lejarat", "msgFrSzerzZaro");
    // A list with nothing checked means no restriction rather than an empty result; the other code
    // lists below follow the same rule.
    if (!NoneChecked(f.szerzodesTipusok)) {
        contract << QStringLiteral("ss.tipus = ANY (CAST(:tipusok AS integer[]))");
        s.params.insert(QStringLiteral("tipusok"), checkedCodes(f.szerzodesTipusok));
        describe("msgFrTipus", checkedNames(f.szerzodesTipusok));
    }
    if (!NoneChecked(f.supportTipusok)) {
        contract << QStringLiteral("ss.supporttipus = ANY (CAST(:supporttipusok AS integer[]))");
        s.params.insert(QStringLiteral("supporttipusok"), checkedCodes(f.supportTipusok));
        describe("msgFrSupportTipus", checkedNames(f.supportTipusok));
    }
    // Validity rests on whether ervenytelenites is filled, the same test that yields the
    // ervenytelen column. A value other than 0 or 1 adds no condition, only the line that says
    // both kinds are listed.
    if (f.ervenyesseg == 0) {
        contract << QStringLiteral("ss.ervenytelenites IS NOT NULL");
        s.description << texts.text("msgInaktivSzerz");
    } else if (f.ervenyesseg == 1) {
        contract << QStringLiteral("ss.ervenytelenites IS NULL");
        s.description << texts.text("msgAktivSzerz");
    } else {
        s.description << texts.text("msgAktivInaktivSzerz");
    }
    // The customer.
    QStringList customer;
    // The customer is given either by code or by name, never both. When a customer counts as
    // chosen but the code is 0, neither branch applies: the name is ignored and the list is not
    // restricted by customer.
    if (f.ugyfelValasztva && f.ugyfelKod != 0) {
        customer << QStringLiteral("um1.kod = :ugyfelkod");
        s.params.insert(QStringLiteral("ugyfelkod"), f.ugyfelKod);
        describe("msgFrUgyfelKodja", QString::number(f.ugyfelKod));
    } else if (!f.ugyfelValasztva && !f.ugyfelNev.isEmpty()) {
        // Taking upper() of both sides makes the match ignore case.
        customer << QStringLiteral("upper(um1.nev) LIKE upper(:ugyfelnev)");
        s.params.insert(QStringLiteral("ugyfelnev"), SqlDataSet::PrefixPattern(f.ugyfelNev));
        describe("msgFrUgyfelNevben", f.ugyfelNev);
    }
    QStringList customerGroups;
    // Group n is at index n - 1 and is stored in the column ucsop followed by n. Codes within one
    // group are alternatives, while the groups must all match: 4 and 9 checked in group 1 and 2 in
    // group 3 require ucsop1 to be 4 or 9 and ucsop3 to be 2.
    for (int n = 1; n <= 3; ++n) {
        const TSzuresCsoportList& g = f.ugyfelCsoportok[size_t(n - 1)];
        if (NoneChecked(g))
            continue;
        customerGroups << QStringLiteral("um2.ucsop%1 = ANY (CAST(:ucsop%1 AS integer[]))").arg(n);
        s.params.insert(QStringLiteral("ucsop%1").arg(n), checkedCodes(g));
        s.description << texts.format("msgFrUgyfelCsoport", {n}) + QLatin1Char(' ') + checkedNames(g);
    }
    // The product.
    QStringList product;
    // These conditions share one list with the product choice below because both test aru2, so a
    // picked product must also belong to the checked groups.
    for (int n = 1; n <= 3; ++n) {
        const TSzuresCsoportList& g = f.termekCsoportok[size_t(n - 1)];
        if (NoneChecked(g))
            continue;
        product << QStringLiteral("am2.acsop%1 = ANY (CAST(:acsop%1 AS integer[]))").arg(n);
        s.params.insert(QStringLiteral("acsop%1").arg(n), checkedCodes(g));
        s.description << texts.format("msgFrTermekCsoport", {n}) + QLatin1Char(' ') + checkedNames(g);
    }
    // The number picked in the browser wins over a typed code. With neither present, the choice by
    // code restricts nothing, and a name left in the filter is ignored.
    if (f.termekKodSzerint && f.termekSorszam != 0) {
        product << QStringLiteral("am2.kod = :termek");
        s.params.insert(QStringLiteral("termek"), f.termekSorszam);
        describe("msgFrAruKodja", QString::number(f.termekSorszam));
    } else if (f.termekKodSzerint && !f.termekKod.trimmed().isEmpty()) {
        // A code typed by hand is looked up.
        product << QStringLiteral(
            "am2.kod IN (SELECT kod FROM aru1 WHERE upper(arukod) = upper(:termekkod))");
        s.params.insert(QStringLiteral("termekkod"), f.termekKod.trimmed());
        describe("msgFrAruKodja", f.termekKod.trimmed());
    } else if (!f.termekKodSzerint && !f.termekNev.isEmpty()) {
        // The percent sign appended to the bound text makes this a match on the start of the name:
        // "abc" finds "ABC Plus" but not "New ABC".
        product << QStringLiteral(
            "am2.kod IN (SELECT kod FROM aru3 WHERE upper(megnevezes) LIKE upper(:termeknev))");
        // The user's wildcards count as such.
        s.params.insert(QStringLiteral("termeknev"),
                        EscapeSqlText(f.termekNev, false, true) + QLatin1Char('%'));
        describe("msgFrTermekNeve", f.termekNev);
    }
    // The item's status.
    QString itemStatus;
    // This condition is not wrapped in a derived table but follows "WHERE true" directly in the
    // statement, hence the leading " AND ". Without checked statuses it stays empty and the WHERE
    // remains valid.
    if (!NoneChecked(f.statuszok)) {
        itemStatus = QStringLiteral(" AND st.statuszkod = ANY (CAST(:statuszok AS integer[]))");
        s.params.insert(QStringLiteral("statuszok"), checkedCodes(f.statuszok));
        describe("msgFrStatusz", checkedNames(f.statuszok));
    }
    // The words for yes and no are bound whatever the criteria are, because the ervenytelen column
    // uses them in every statement.
    s.params.insert(QStringLiteral("igen"), Msg::rsIgen.text());
    s.params.insert(QStringLiteral("nem"), Msg::rsNem.text());
    // The inner joins demand an item, the customer's rows in all three customer tables and the
    // product's rows in aru2 and aru3; the LEFT JOINs keep an item whose type, support type,
    // status or product group has no name. The outer select turns the output names into columns of
    // m, so that computed columns such as telefonuj can be sorted by name. The composed phone fits
    // its 30 characters: 4 + 4 + 12 + 4 for the parts and up to 4 signs make 28.
    s.sql =
        QStringLiteral(
            "SELECT * FROM (SELECT s.kod, st.kod AS tetelkod, s.kelt, s.lejarat, s.ugyfelkod, u1.nev, "
            "u1.irszam, "
            "u1.varos, u1.utca, u2.telefon, u2.fax, u2.email, st.arumegnevezes AS megnevezes, s.tipus AS "
            "csoportkod, "
            "t.megnevezes AS csoport, ac.megnevezes AS termek, st.megjegyzes AS tetelmegjegyzes, a2.netto1, "
            "a2.brutto1, s.ceggep, s.gepszam, sp.megnevezes AS supporttipus, "
            "CAST(CASE WHEN s.ervenytelenites IS NOT NULL THEN :igen ELSE :nem END AS varchar(10)) AS "
            "ervenytelen, "
            "ts.megnevezes AS statusz, a3.cikkszam, a2.suly AS szazalek, st.statuszmegjegyzes, "
            "CAST(%1 AS varchar(30)) AS telefonuj, CAST(%2 AS varchar(30)) AS faxuj "
            "FROM %3 s JOIN crm_szerzodestetel st ON st.szerzodeskod = s.kod "
            "JOIN %4 u1 ON u1.kod = s.ugyfelkod JOIN %5 u2 ON u2.kod = s.ugyfelkod "
            "JOIN crm_ugyfel ui ON ui.kod = s.ugyfelkod JOIN %6 a2 ON a2.kod = st.arukod "
            "JOIN aru3 a3 ON a3.kod = st.arukod "
            "LEFT JOIN crm_szerzodestipus t ON t.kod = s.tipus "
            "LEFT JOIN arucsop ac ON ac.kod = a2.acsop3 AND ac.csoport = 3 "
            "LEFT JOIN crm_szerzodes_support_tipus sp ON sp.kod = s.supporttipus "
            "LEFT JOIN crm_szerzodes_tetel_statusz ts ON ts.kod = st.statuszkod WHERE true%7) m WHERE 1=1")
            .arg(composedPhone(QStringLiteral("telefon")), composedPhone(QStringLiteral("fax")),
                 tableOrDerived(QStringLiteral("crm_szerzodes"), QStringLiteral("ss"), contract),
                 tableOrDerived(QStringLiteral("ugyfel1"), QStringLiteral("um1"), customer),
                 tableOrDerived(QStringLiteral("ugyfel2"), QStringLiteral("um2"), customerGroups),
                 tableOrDerived(QStringLiteral("aru2"), QStringLiteral("am2"), product), itemStatus);
    // The support fee is not a column of the statement, so sorting by it cannot be done here and
    // the statement is returned unsorted.
    const QString sort = sortField.toLower();
    if (sort.isEmpty() || sort == QLatin1String("supportdij"))
        return s;
    // A column name cannot be bound as a parameter, so the sort field becomes part of the SQL
    // text. Only names found in Columns get that far; an unknown one leaves the statement
    // unsorted.
    bool known = false;
    for (const Column& c : Columns())
        known = known || c.field == sort;
    if (!known)
        return s;
    // Prices run from the highest down, the other columns ascend. The contract and item codes
    // settle ties, so rows with equal values keep a fixed order between two readings.
    if (sort == QLatin1String("netto1") || sort == QLatin1String("brutto1"))
        s.sql += QStringLiteral("\nORDER BY m.%1 DESC, m.kod, m.tetelkod").arg(sort);
    else
        s.sql += QStringLiteral("\nORDER BY m.%1, m.kod, m.tetelkod").arg(sort);
    return s;
}

int ContractItemList::MonthsBetween(const QDate& from, const QDate& to) {
    // A missing date gives 0 months, which also makes the fees that depend on the rate 0.
    if (!from.isValid() || !to.isValid())
        return 0;
    // From 30 November 2023 to 1 February 2024 the result is 12 * 1 + 2 - 11 = 3. An end in an
    // earlier month would give a negative number, which max raises to 0.
    return std::max(0, 12 * (to.year() - from.year()) + to.month() - from.month());
}

// The article number chooses the formula, and the first match wins, so the order of the tests
// matters: a number containing both "BER" and "9900" is charged by machines.
double ContractItemList::SupportFee(const QString& article, double price, int companies, int machines,
                                    double percent, int months) {
    // The percentage applies per month: 1.5 percent over 12 months gives a rate of 0.18.
    const double rate = percent / 100.0 * months;
    // Each machine after the first adds half the price. With a price of 1000, 3 machines and a
    // rate of 0.18 the fee is (1000 + 1000) * 0.18 = 360.
    if (article.contains(QLatin1String("BER")))
        return (price + price * 0.5 * (machines - 1)) * rate;
    // This is an exact match, unlike its neighbours. Each company after the first adds a tenth:
    // 1000 for 3 companies at 0.18 gives 1200 * 0.18 = 216. Zero companies are charged as one.
    if (article == QLatin1String("KONYV"))
        return (price + (companies > 0 ? price * 0.1 * (companies - 1) : 0.0)) * rate;
    // Here the percentage and the months play no part: 1000 for 3 companies is 3000, and zero
    // companies give 0.
    if (article.contains(QLatin1String("9900")))
        return price * companies;
    // In the general case each further company adds 70 percent of the price: 1000 for 3 companies
    // at 0.18 gives 2400 * 0.18 = 432. Without the test, zero companies would subtract 700 from
    // the price instead of leaving it whole.
    return (price + (companies > 0 ? price * 0.7 * (companies - 1) : 0.0)) * rate;
}

} // namespace cv
