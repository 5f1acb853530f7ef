// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/summary/ProductSummaryQuery.h"

#include "common/LanguageFormats.h"
#include "common/TextHelpers.h"
#include "platform/DbConnection.h"
#include "reports/common/ReportWindowParts.h"

#include <QSqlQuery>

namespace cv {

namespace {

// Builds a temporary table with opening stock, increase, decrease and closing stock per product,
// job and department, then gives the statements that list and total it. Compose() turns the filter
// into one CREATE TABLE AS statement with its parameters and a readable description, without
// running anything. Build() drops the session's earlier table and runs that statement. The list,
// totals, product block and ledger statements all read the result, so they need an earlier Build()
// on the same connection.
const QString kWindow = QStringLiteral("TermekenkentiOsszesitoLekerdForm");

QString text(const char* key, const QString& hungarian) {
    return ReportText(kWindow, QString::fromLatin1(key), hungarian);
}

// The columns of the session's table with their types.
const QList<std::pair<const char*, const char*>> kColumns{{"arukod", "integer"},
                                                          {"termekkod", "varchar(14)"},
                                                          {"arumegnevezes", "varchar(140)"},
                                                          {"vtsz", "varchar(15)"},
                                                          {"mee", "varchar(5)"},
                                                          {"bfok", "varchar(10)"},
                                                          {"kfok", "varchar(10)"},
                                                          {"beszerzesiar", "double precision"},
                                                          {"eladasiar", "double precision"},
                                                          {"munkaszamkod", "integer"},
                                                          {"reszlegszamkod", "integer"},
                                                          {"munkaszam", "varchar(30)"},
                                                          {"reszlegszam", "varchar(30)"},
                                                          {"csokkenes", "double precision"},
                                                          {"csokkenesertek", "double precision"},
                                                          {"novekedes", "double precision"},
                                                          {"novekedesertek", "double precision"},
                                                          {"nyito", "double precision"},
                                                          {"nyitoertek", "double precision"},
                                                          {"zaro", "double precision"},
                                                          {"zaroertek", "double precision"}};

// The class of a line's movement code, as ClassifyMovementCode gives it.
const QString kClass = QStringLiteral(
    "CASE WHEN k.mozgaskod IN ('D', 'E', 'A', 'Y', 'V', 'J', 'M', 'R') THEN k.mozgaskod WHEN k.mozgaskod IN "
    "('B', 'Q', 'I') THEN 'B' ELSE 'K' END");

// An amount rounded as the server's Kerekit rounds it.
QString rounded(const QString& expression, int decimals) {
    // PostgreSQL's round with a digit count takes numeric, not double precision, hence the cast in
    // and the cast back. Halves round away from zero: 1.005 with two decimals gives 1.01. The
    // expression is filled in first, so it must not contain a %2 of its own, which the second arg
    // would replace.
    return QStringLiteral("CAST(round(CAST(%1 AS numeric(28, 6)), %2) AS double precision)")
        .arg(expression)
        .arg(decimals);
}

// A sort field is pasted into the SQL as text, because a column name cannot be bound. This list
// decides what may be pasted; its names are in lower case, as IsSortField() lowers the field
// before it looks.
const QStringList kSortFields{
    QStringLiteral("arukod"),    QStringLiteral("termekkod"),    QStringLiteral("arumegnevezes"),
    QStringLiteral("vtsz"),      QStringLiteral("mee"),          QStringLiteral("bfok"),
    QStringLiteral("kfok"),      QStringLiteral("beszerzesiar"), QStringLiteral("eladasiar"),
    QStringLiteral("munkaszam"), QStringLiteral("reszlegszam")};

} // namespace

// The entries of the choice lists stay and lose just their ticks, so the lists need not be loaded
// again. Invalid dates mean an open period.
void TTermekOsszesitoSzuro::Reset() {
    DatumTol = DatumIg = QDate();
    TermekKod.clear();
    TermekNev.clear();
    PontosValasztas = false;
    for (TSzuresCsoportList* list :
         {&Raktarak, &Fokszamok, &AruCsoportok[0], &AruCsoportok[1], &AruCsoportok[2]})
        for (TSzuresCsoport& item : *list)
            item.Kijelolt = false;
}

// The pg_temp prefix names the session's own table, so a permanent table of the same name could
// not be picked up instead.
QString ProductSummaryQuery::Table() {
    return QStringLiteral("pg_temp.termekosszesito");
}

// The placeholders from bind() and the description lines gather in the statement through q while
// the text is put together. The description therefore follows the order of the code: warehouses,
// period, product code, name, ledger numbers, groups.
ReportStatement ProductSummaryQuery::Compose(const TTermekOsszesitoSzuro& f,
                                             const ProductSummaryDecimals& d) {
    ReportStatement st;
    ReportSql q(st);
    const QString warehouses = ReportSql::ticked(f.Raktarak);
    // Ticked warehouses change which lines count, not just how many. Class A lines are then in as
    // a receipt at a ticked target and as an issue at a ticked source; when both are ticked, the
    // quantity cancels out in the opening and closing stock. With no warehouse ticked, class A
    // lines are left out.
    const bool byWarehouse = !warehouses.isEmpty();
    if (byWarehouse)
        q.describe(text("msgRaktarak", QStringLiteral("Raktárak:")) + QLatin1Char(' ') +
                   ReportSql::tickedNames(f.Raktarak));
    // An empty string stands for no limit on that side, and the SQL below then leaves the
    // condition out.
    const QString from = f.DatumTol.isValid() ? q.bind(f.DatumTol.toString(Qt::ISODate)) : QString();
    // The last day counts in full: the condition below is "before the next day", so with 31 March
    // a line stamped in the afternoon of that day is still included.
    const QString to = f.DatumIg.isValid() ? q.bind(f.DatumIg.toString(Qt::ISODate)) : QString();
    if (f.DatumTol.isValid())
        q.describe(text("msgIdoszakKezdete", QStringLiteral("Időszak kezdete:")) + QLatin1Char(' ') +
                   DateText(f.DatumTol));
    if (f.DatumIg.isValid())
        q.describe(text("msgIdoszakVege", QStringLiteral("Időszak vége:")) + QLatin1Char(' ') +
                   DateText(f.DatumIg));

    // The direction of a line's group: into stock (its target warehouse) or out of it (its source
    // warehouse); a delivery note or cash-register receipt goes out while it has no invoice.
    const QString receipt = QStringLiteral("(k.osztaly %1 AND k.mozgaskod NOT IN ('V', 'I')%2)")
                                .arg(byWarehouse ? QStringLiteral("IN ('B', 'A')") : QStringLiteral("= 'B'"),
                                     byWarehouse ? QStringLiteral(" AND k.celben") : QString());
    const QString issue =
        QStringLiteral("(k.osztaly %1%2 AND (coalesce(k.mozgaskod, '') NOT IN ('Z', 'P') OR k.nyitott))")
            .arg(byWarehouse ? QStringLiteral("IN ('K', 'A')") : QStringLiteral("= 'K'"),
                 byWarehouse ? QStringLiteral(" AND k.forrasban") : QString());
    // Lines before the first day are marked, not filtered out, because they make up the opening
    // stock. With no first day every line is in the period and the opening stock is 0.
    const QString inPeriod =
        from.isEmpty() ? QStringLiteral("true") : QStringLiteral("k.datum >= CAST(%1 AS date)").arg(from);
    // ELSE 0 keeps a sum from becoming NULL when no line of the group fits, which would otherwise
    // make the subtraction for the opening stock NULL too. A condition that is itself NULL also
    // falls to 0.
    const auto sum = [](const QString& when, const QString& what) {
        return QStringLiteral("sum(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(when, what);
    };

    // The pieces are appended in the order of the finished statement. The subqueries build on one
    // another: tetel marks the lines, csoport sums them, irany tells the direction, mozgas makes
    // the stock figures.
    QStringList& sql = st.sql;
    // The table is created from the statement (the server reads the items in parallel for that, not
    // for an insert into an existing table), each column cast to its type; the sources have the same
    // types, so no value is cut.
    sql << QStringLiteral("CREATE TEMP TABLE termekosszesito AS");
    // First one pass over the items, summed by product, job, department, period, movement code and
    // whatever the direction depends on besides: a few groups per product, whose direction is then
    // told once per group. Every test on a line is a column or a join, so that the server sums each
    // worker's share of the items in memory: a filter on the class of a code made it expect a
    // hundredth of the lines, and a subquery per line costed every plan so alike, that it walked
    // the items one by one through the product index and fetched each text row. Only the text rows
    // with a job or department are joined (the others fall into job 0, department 0 as before), and
    // a delivery note or receipt is looked up among those without an invoice.
    sql << QStringLiteral(
               "WITH tetel AS (SELECT k.arukod, coalesce(mk.munkaszam, 0) AS munkaszamkod, "
               "coalesce(mk.reszlegszam, 0) AS reszlegszamkod, %1 AS idoszakban, k.mozgaskod, "
               "(sz.azonosito IS NOT NULL OR pb.azonosito IS NOT NULL) AS nyitott%2, k.mennyiseg, k.netto, "
               "coalesce(k.netto, 0) - coalesce(k.arres, 0) AS bekerules")
               .arg(inPeriod, byWarehouse ? QStringLiteral(", k.cel IN (%1) AS celben, k.forras IN (%1) AS "
                                                           "forrasban")
                                                .arg(warehouses)
                                          : QString());
    // The test on job and department stands in the join and not in WHERE, so lines without either
    // are kept. The sums rely on at most one matching konyv2 row per sorszam; a second would count
    // the line twice.
    sql << QStringLiteral(
        "FROM konyv k LEFT JOIN konyv2 mk ON mk.sorszam = k.sorszam AND (mk.munkaszam <> 0 OR "
        "mk.reszlegszam <> 0)");
    // DISTINCT keeps a line from being multiplied: a delivery note with three rows lacking an
    // invoice would otherwise match three times and triple its quantity. A NULL and an empty
    // invoice number both count as none.
    sql << QStringLiteral(
        "LEFT JOIN (SELECT DISTINCT azonosito FROM kszallito WHERE coalesce(szamla, '') = '') sz ON "
        "k.mozgaskod = 'Z' AND sz.azonosito = k.bizonylatszam");
    // The receipt number is turned into text so that it can be compared with the document number
    // of the line.
    sql << QStringLiteral(
        "LEFT JOIN (SELECT DISTINCT CAST(sorszam AS varchar(20)) AS azonosito FROM penztargep_blokk WHERE "
        "coalesce(szamlaszam, '') = '') pb ON k.mozgaskod = 'P' AND pb.azonosito = k.bizonylatszam");
    // The voided flag tested as the column itself, which the server has statistics of.
    sql << QStringLiteral("WHERE (k.rontott IS NULL OR k.rontott = 0)%1),")
               .arg(to.isEmpty() ? QString() : QStringLiteral(" AND k.datum < CAST(%1 AS date) + 1").arg(to));
    // These columns serve as both the select list and the GROUP BY of csoport. Whatever the
    // receipt and issue conditions read has to be here, or irany could not see it: that is why the
    // two warehouse marks join the list when warehouses are ticked.
    const QString keys =
        QStringLiteral("arukod, munkaszamkod, reszlegszamkod, idoszakban, mozgaskod, nyitott%1")
            .arg(byWarehouse ? QStringLiteral(", celben, forrasban") : QString());
    // A missing quantity or net amount counts as 0, so the sums passed on are never NULL.
    sql << QStringLiteral(
               "csoport AS (SELECT %1, sum(coalesce(mennyiseg, 0)) AS mennyiseg, sum(coalesce(netto, 0)) AS "
               "netto, sum(bekerules) AS bekerules FROM tetel GROUP BY %1),")
               .arg(keys);
    // The class is worked out in an inner SELECT because the two direction conditions use it, and
    // a select list cannot refer to its own aliases.
    sql << QStringLiteral(
               "irany AS (SELECT k.*, %1 AS bevet, %2 AS kiadas FROM (SELECT k.*, %3 AS osztaly FROM "
               "csoport k) k),")
               .arg(receipt, issue, kClass);
    // Receipts are valued at the net amount, issues at net less margin: an issue of net 120 with
    // margin 30 takes 90 off the stock value. Earlier lines give the opening figures, lines in the
    // period the increase and decrease. With a start of 1 March, 10 received in February and 4
    // issued in March give nyito 10 and csokkenes 4, and later zaro 6.
    sql << QStringLiteral(
               "mozgas AS (SELECT arukod, munkaszamkod, reszlegszamkod, %1 AS csokkenes, %2 AS "
               "csokkenesertek, %3 AS novekedes, %4 AS novekedesertek, %5 - %6 AS nyito, %7 - %8 AS "
               "nyitoertek")
               .arg(sum(QStringLiteral("kiadas AND idoszakban"), QStringLiteral("mennyiseg")),
                    sum(QStringLiteral("kiadas AND idoszakban"), QStringLiteral("bekerules")),
                    sum(QStringLiteral("bevet AND idoszakban"), QStringLiteral("mennyiseg")),
                    sum(QStringLiteral("bevet AND idoszakban"), QStringLiteral("netto")),
                    sum(QStringLiteral("bevet AND NOT idoszakban"), QStringLiteral("mennyiseg")),
                    sum(QStringLiteral("kiadas AND NOT idoszakban"), QStringLiteral("mennyiseg")),
                    sum(QStringLiteral("bevet AND NOT idoszakban"), QStringLiteral("netto")),
                    sum(QStringLiteral("kiadas AND NOT idoszakban"), QStringLiteral("bekerules")));
    // A group whose lines neither come in nor go out has no row, as if its lines were not there.
    sql << QStringLiteral(
        "FROM irany GROUP BY arukod, munkaszamkod, reszlegszamkod HAVING bool_or(bevet OR kiadas))");
    // The closing figures are worked out in the outer SELECT, from the opening figures already
    // rounded inside. The coalesce is for products without movement, whose increase and decrease
    // are NULL after the left join. The keys must match the names in kColumns.
    const QHash<QString, QString> closing{
        {QStringLiteral("zaro"),
         rounded(QStringLiteral("x.nyito + coalesce(x.novekedes, 0) - coalesce(x.csokkenes, 0)"),
                 d.quantity)},
        {QStringLiteral("zaroertek"),
         rounded(
             QStringLiteral("x.nyitoertek + coalesce(x.novekedesertek, 0) - coalesce(x.csokkenesertek, 0)"),
             d.net)}};
    QStringList columns;
    // The table gets its columns in the order of kColumns. A name found in closing takes that
    // formula; any other is read from x under the same name, so arukod becomes CAST(x.arukod AS
    // integer) AS arukod. A new entry therefore needs an alias in the inner SELECT or a formula in
    // closing.
    for (const auto& [name, type] : kColumns) {
        const QString column = QString::fromLatin1(name);
        columns << QStringLiteral("CAST(%1 AS %2) AS %3")
                       .arg(closing.value(column, QStringLiteral("x.") + column), QString::fromLatin1(type),
                            column);
    }
    sql << QStringLiteral("SELECT %1 FROM (").arg(columns.join(QStringLiteral(", ")));
    // A product's details come from a2 and a3, and from a2p and a3p where those give NULL, as for
    // a product in the recycle bin. The opening figures become 0 for a product without movement,
    // while its increase and decrease stay NULL.
    sql << QStringLiteral(
               "SELECT a1.kod AS arukod, a1.arukod AS termekkod, coalesce(a3.megnevezes, a3p.megnevezes) AS "
               "arumegnevezes, coalesce(a2.vtsz, a2p.vtsz, '') AS vtsz, coalesce(a2.mee, a2p.mee) AS mee, "
               "coalesce(a2.fokszambe, a2p.fokszambe) AS bfok, coalesce(a2.fokszamkibelfold, "
               "a2p.fokszamkibelfold) "
               "AS kfok, coalesce(a2.beszerzesiar, a2p.beszerzesiar) AS beszerzesiar, coalesce(a2.netto1, "
               "a2p.netto1) AS eladasiar, coalesce(s.munkaszamkod, 0) AS munkaszamkod, "
               "coalesce(s.reszlegszamkod, "
               "0) AS reszlegszamkod, %1 AS munkaszam, %2 AS reszlegszam, s.csokkenes, s.csokkenesertek, "
               "s.novekedes, s.novekedesertek, %3 AS nyito, %4 AS nyitoertek")
               .arg(ReportNameColumn(QStringLiteral("m.munmegnev")),
                    ReportNameColumn(QStringLiteral("r.resznev")),
                    rounded(QStringLiteral("coalesce(s.nyito, 0)"), d.quantity),
                    rounded(QStringLiteral("coalesce(s.nyitoertek, 0)"), d.net));
    // Starting from aru1 keeps products without any movement in the list, with one row each. A
    // product with movements gets a row for each pair of job and department.
    sql << QStringLiteral(
        "FROM aru1 a1 LEFT JOIN mozgas s ON s.arukod = a1.kod LEFT JOIN aru2 a2 ON a2.kod = a1.kod LEFT JOIN "
        "aru2p a2p ON a2p.kod = a1.kod LEFT JOIN aru3 a3 ON a3.kod = a1.kod LEFT JOIN aru3p a3p ON a3p.kod = "
        "a1.kod LEFT JOIN munkaszam m ON m.munkod = s.munkaszamkod LEFT JOIN reszleg r ON r.reszkod = "
        "s.reszlegszamkod");

    // The conditions on the products; a product in the recycle bin has no ARU2 or ARU3 row, so only
    // its code can match.
    QStringList where;
    // A code of blanks alone sets no condition.
    const QString code = f.TermekKod.trimmed();
    if (!code.isEmpty()) {
        where << q.beginsWithWildcards(QStringLiteral("a1.arukod"), code);
        AddFilterDescriptionLine(st.description, DescribeProductCodeStartsWith(code));
    }
    // With PontosValasztas set, the name is neither a condition nor part of the description, and
    // the code alone narrows the products.
    const QString name = f.TermekNev.trimmed();
    if (!name.isEmpty() && !f.PontosValasztas) {
        where << q.beginsWithWildcards(QStringLiteral("a3.megnevezes"), name);
        AddFilterDescriptionLine(st.description, DescribeProductNameStartsWith(name));
    }
    // Two lists are filled side by side: placeholders for the SQL and quoted numbers for the
    // description. The numbers are bound as text.
    QStringList ledgers, quoted;
    for (const TSzuresCsoport& item : f.Fokszamok)
        if (item.Kijelolt) {
            ledgers << q.bind(QString::number(item.Kod));
            quoted << QStringLiteral("'%1'").arg(item.Kod);
        }
    // A product fits when either of its two ledger numbers is ticked. The same placeholders appear
    // in both IN lists, which works because the statement is run with named parameters.
    if (!ledgers.isEmpty()) {
        where << QStringLiteral("(a2.fokszambe IN (%1) OR a2.fokszamkibelfold IN (%1))")
                     .arg(ledgers.join(QStringLiteral(", ")));
        q.describe(text("msgFokonyviSzamok", QStringLiteral("Főkönyvi számok:")) + QLatin1Char(' ') +
                   quoted.join(QStringLiteral(", ")));
    }
    // The ticked groups are matched against a2, so with a group ticked, products without an aru2
    // row drop out.
    const QString groups = ReportSql::groupLevels(f.AruCsoportok, QStringLiteral("a2.acsop"));
    if (!groups.isEmpty()) {
        where << groups;
        AddCheckedGroupsDescription(
            f.AruCsoportok, st.description,
            text("msgTermekcsoportok", QStringLiteral("tételek megfelelnek az alábbi termékcsoportoknak:")));
    }
    if (!where.isEmpty())
        sql << QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND "));
    sql << QStringLiteral(") x");
    return st;
}

void ProductSummaryQuery::Drop(DbConnection& db) {
    // Asked first: before the session's first temporary table there is no pg_temp to drop from.
    if (!db.scalar(QStringLiteral("SELECT to_regclass('pg_temp.termekosszesito')")).isNull())
        db.exec(QStringLiteral("DROP TABLE pg_temp.termekosszesito"));
}

QStringList ProductSummaryQuery::Build(DbConnection& db, const TTermekOsszesitoSzuro& filter,
                                       const ProductSummaryDecimals& decimals) {
    const ReportStatement st = Compose(filter, decimals);
    // The old table has to go first, since CREATE TEMP TABLE fails when the name is taken in the
    // session.
    Drop(db);
    RunReportPass(db, ReportStatement::kLedgerPassWorkers, [&] { db.execNamed(st.text(), st.params); });
    return st.description;
}

bool ProductSummaryQuery::IsSortField(const QString& field) {
    return kSortFields.contains(field.toLower());
}

// An unknown field falls back to arukod. Product, job and department follow as tie-breakers, so
// rows with equal sort values keep the same order from one query to the next.
QString ProductSummaryQuery::ListSql(const QString& sortField) {
    const QString field = IsSortField(sortField) ? sortField.toLower() : QStringLiteral("arukod");
    return QStringLiteral("SELECT * FROM pg_temp.termekosszesito ORDER BY %1, arukod, munkaszamkod, "
                          "reszlegszamkod")
        .arg(field);
}

// Each row is rounded before it is added, so the total agrees with the sum of the rounded rows:
// three rows of 1.004 at two decimals give 3.00, not 3.01.
ProductSummaryTotals ProductSummaryQuery::Totals(DbConnection& db, int netDecimals) {
    const auto total = [netDecimals](const char* column) {
        return QStringLiteral("coalesce(sum(%1), 0)")
            .arg(rounded(QStringLiteral("coalesce(%1, 0)").arg(QLatin1String(column)), netDecimals));
    };
    // The values are read by position below, so the order here (opening, closing, increase,
    // decrease) must be kept in step with it.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT %1, %2, %3, %4 FROM pg_temp.termekosszesito")
            .arg(total("nyitoertek"), total("zaroertek"), total("novekedesertek"), total("csokkenesertek")));
    ProductSummaryTotals t;
    // An aggregate without GROUP BY returns a row even for an empty table, and the coalesce then
    // makes its totals 0.
    if (q.next()) {
        t.opening = VariantToFloat(q.value(0));
        t.closing = VariantToFloat(q.value(1));
        t.increase = VariantToFloat(q.value(2));
        t.decrease = VariantToFloat(q.value(3));
    }
    return t;
}

// Folds a product's job and department rows into one. The code, name and prices stand in the GROUP
// BY just so that they can be selected. The sums of increase and decrease are NULL for a product
// without movement.
QString ProductSummaryQuery::ProductBlocksSql() {
    return QStringLiteral(
        "SELECT arukod, termekkod, vtsz, bfok, arumegnevezes, beszerzesiar, eladasiar, sum(nyito) AS nyito, "
        "sum(novekedes) AS novekedes, sum(csokkenes) AS csokkenes, sum(zaro) AS zaro, sum(nyitoertek) AS "
        "nyitoertek, sum(novekedesertek) AS novekedesertek, sum(csokkenesertek) AS csokkenesertek, "
        "sum(zaroertek) AS zaroertek FROM pg_temp.termekosszesito GROUP BY arukod, termekkod, vtsz, bfok, "
        "arumegnevezes, beszerzesiar, eladasiar ORDER BY arukod");
}

// Products without a purchase ledger number share one group with those whose number is empty.
// Unless unchanged rows are asked for, a group needs a quantity total other than 0 on one side. A
// NULL total fails that test as well, so products that never moved drop out. The ORDER BY numbers
// mean ledger, job name, department name, then the two codes.
QString ProductSummaryQuery::LedgerSummarySql(bool unchanged) {
    return QStringLiteral(
               "SELECT coalesce(bfok, '') AS bfok, munkaszamkod, coalesce(munkaszam, '') AS munkaszam, "
               "reszlegszamkod, coalesce(reszlegszam, '') AS reszlegszam, sum(csokkenes) AS csokkenes, "
               "sum(csokkenesertek) AS csokkenesertek, sum(novekedes) AS novekedes, sum(novekedesertek) AS "
               "novekedesertek, sum(nyito) AS nyito, sum(nyitoertek) AS nyitoertek, sum(zaro) AS zaro, "
               "sum(zaroertek) AS zaroertek FROM pg_temp.termekosszesito GROUP BY coalesce(bfok, ''), "
               "munkaszamkod, coalesce(munkaszam, ''), reszlegszamkod, coalesce(reszlegszam, '')%1 ORDER BY "
               "1, "
               "3, 5, 2, 4")
        .arg(unchanged ? QString() : QStringLiteral(" HAVING sum(csokkenes) <> 0 OR sum(novekedes) <> 0"));
}

} // namespace cv
