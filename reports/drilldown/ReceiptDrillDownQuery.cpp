// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/drilldown/ReceiptDrillDownQuery.h"

#include "common/Language.h"
#include "platform/DbConnection.h"
#include "reports/products/ProductSalesQuery.h"
#include "reports/turnover/TurnoverQuery.h"

#include <QSqlQuery>

namespace cv {

namespace {

// Builds the statements that list the till receipts behind one report row, and the totals of such
// a list. ForProduct and ForCustomer share one shape: head() writes the columns, joins and an open
// WHERE, a subselect picks the receipt numbers by the report's criteria, and order() closes the
// statement. That sequence is fixed, because head() ends in an AND that needs a condition after
// it. Totals() takes a finished statement, wraps it without its ordering and runs one aggregate
// with the same bound values.
QString named(const QString& alias, const QString& column) {
    const int n = CurrentLanguageNumber();
    // For alias r, column megnevezes and language 2 this gives coalesce(nullif(r.megnevezes2, ''),
    // r.megnevezes); language 1 gives plain r.megnevezes.
    return n <= 1 ? alias + QLatin1Char('.') + column
                  : QStringLiteral("coalesce(nullif(%1.%2%3, ''), %1.%2)").arg(alias, column).arg(n);
}

void head(ReportStatement& st) {
    const int n = CurrentLanguageNumber();
    // The payment texts are numbered from 1, so the base column is szoveg1 and named() does not
    // fit. Language 3 reads szoveg3 and falls back to szoveg1 if that is empty; numbers above 6
    // use szoveg1 directly.
    const QString payment = n > 1 && n <= 6
                                ? QStringLiteral("coalesce(nullif(f1.szoveg%1, ''), f1.szoveg1)").arg(n)
                                : QStringLiteral("f1.szoveg1");
    // The LEFT JOINs keep receipts that have no customer, till, cashier, payment mode, reszleg or
    // munkaszam row; the inner join on raktar drops a receipt without a match there. The last two
    // texts put the number behind the name, as in "Bar (3)", and are empty when the base name is
    // NULL.
    st.sql
        << QStringLiteral(
               "SELECT %1 AS forrasszoveg, u.nev AS celszoveg, b.sorszam, b.rontott, b.kbrutto, b.knetto, "
               "b.kafaertek, b.datum, b.netto, b.brutto, b.megjegyzes, b.raktar, b.ugyfelkod, "
               "b.szamlaszam, b.fizetesimod, b.penztaroskod, b.kasszakod, b.reszlegszam, b.munkaszam,")
               .arg(named(QStringLiteral("r"), QStringLiteral("megnevezes")))
        << QStringLiteral("  %1 AS kasszanev, p1.nev AS penztarosnev, %2 AS fizmodszoveg,")
               .arg(named(QStringLiteral("k1"), QStringLiteral("megnevezes")), payment)
        << QStringLiteral(
               "  CASE WHEN rs.resznev IS NOT NULL THEN %1 || ' (' || b.reszlegszam || ')' ELSE '' END AS "
               "reszlegszamszoveg,")
               .arg(named(QStringLiteral("rs"), QStringLiteral("resznev")))
        << QStringLiteral(
               "  CASE WHEN mu.munmegnev IS NOT NULL THEN %1 || ' (' || b.munkaszam || ')' ELSE '' END AS "
               "munkaszamszoveg")
               .arg(named(QStringLiteral("mu"), QStringLiteral("munmegnev")))
        << QStringLiteral(
               "FROM penztargep_blokk b JOIN raktar r ON r.kod = b.raktar LEFT JOIN ugyfel1 u ON u.kod = "
               "b.ugyfelkod")
        << QStringLiteral(
               "LEFT JOIN penztargep_kassza k1 ON k1.id = b.kasszakod LEFT JOIN penztargep_penztaros p1 ON "
               "p1.id = b.penztaroskod LEFT JOIN fizmod f1 ON f1.kod = b.fizetesimod")
        << QStringLiteral(
               "LEFT JOIN reszleg rs ON rs.reszkod = b.reszlegszam LEFT JOIN munkaszam mu ON mu.munkod = "
               "b.munkaszam")
        << QStringLiteral("WHERE b.rontott = 0 AND");
}

// The field name becomes part of the SQL text, so only the three listed names get through. "Netto"
// gives ORDER BY b.netto, b.sorszam, where the receipt number settles equal amounts; anything else
// sorts by number alone.
QString order(const QString& sortField) {
    static const QStringList fields{QStringLiteral("datum"), QStringLiteral("netto"),
                                    QStringLiteral("brutto")};
    const QString f = sortField.toLower();
    return fields.contains(f) ? QStringLiteral("ORDER BY b.%1, b.sorszam").arg(f)
                              : QStringLiteral("ORDER BY b.sorszam");
}

} // namespace

ReportStatement ReceiptDrillDownQuery::ForProduct(int productCode, const QString& itemText,
                                                  const QString& unit, const TSzallitoSzuroAdatok& f,
                                                  const QString& sortField, const QDate& today) {
    ReportStatement st;
    // Conditions added through c land in st.sql together with the lines written to it directly, so
    // the order of the calls below is the order of the SQL.
    ReportSql c(st);
    head(st);
    // Without grouping by code the product code is set to 0, which sends the match to the item
    // text further down.
    const int code = f.KodSzerint ? productCode : 0;
    // The receipts whose items the per-product row summed.
    st.sql << QStringLiteral(
        "b.sorszam IN (SELECT blokk.sorszam FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam "
        "JOIN penztargep_blokk blokk ON k.bizonylatszam = CAST(blokk.sorszam AS varchar(20)) WHERE");
    c.add(QStringLiteral("k.mozgaskod = 'P' AND blokk.rontott = 0 AND k2.rejtett = 0"));
    // A receipt without an invoice number stays in. One with a number is left out if kimeno has
    // that invoice with an empty stornoszam; if the invoice is missing or its stornoszam is
    // filled, the receipt is listed.
    c.add(QStringLiteral("(coalesce(blokk.szamlaszam, '') = '' OR NOT EXISTS (SELECT 1 FROM kimeno sk WHERE "
                         "sk.szamlaszam = blokk.szamlaszam AND coalesce(sk.stornoszam, '') = ''))"));
    if (code > 0)
        c.add(QStringLiteral("k.arukod = ") + c.bind(code));
    else
        c.add(QStringLiteral("k2.arumegnevezes = ") + c.bind(itemText));
    // The NULL unit of a posting counts as empty, so it is found under a row with an empty unit.
    c.add(QStringLiteral("coalesce(k.mee, '') = ") + c.bind(unit));
    // The alias passed must be the subselect's blokk, not the outer b, because the criteria are
    // placed inside the bracket.
    ProductSalesQuery::AddCriteria(c, f, ProductSalesQuery::Source::Receipts, QStringLiteral("blokk"), today,
                                   false);
    // Ends the conditions before the bracket closes. No AND follows the bracket, since the ORDER
    // BY comes next.
    c.finish();
    st.sql << QStringLiteral(")") << order(sortField);
    return st;
}

// The join to konyv yields a receipt once per posting, but the IN test ignores repeats, so each
// receipt is listed once. Joining ugyfel1 and ugyfel2 leaves out receipts whose customer is
// missing from either table.
ReportStatement ReceiptDrillDownQuery::ForCustomer(int customerCode, const TVevoForgSzuroAdatok& f,
                                                   const QString& sortField) {
    ReportStatement st;
    ReportSql c(st);
    head(st);
    // The receipts the turnover row summed.
    st.sql << QStringLiteral(
        "b.sorszam IN (SELECT pb.sorszam FROM penztargep_blokk pb JOIN konyv k ON k.bizonylatszam = "
        "CAST(pb.sorszam AS varchar(20)) AND k.mozgaskod = 'P' JOIN ugyfel1 u1 ON u1.kod = "
        "pb.ugyfelkod JOIN ugyfel2 u2 ON u2.kod = u1.kod WHERE");
    c.add(QStringLiteral("pb.ugyfelkod = ") + c.bind(customerCode));
    TurnoverQuery::AddReceiptCriteria(c, f);
    c.finish();
    st.sql << QStringLiteral(")") << order(sortField);
    return st;
}

ReceiptDrillDownTotals ReceiptDrillDownQuery::Totals(DbConnection& db, const ReportStatement& st,
                                                     int netDecimals, int grossDecimals) {
    // Amounts are rounded per receipt and then summed: 10.4 and 10.4 with 0 decimals give 20, not
    // 21. The cast to numeric is there because PostgreSQL's round with a number of decimals takes
    // numeric. The statement is filled in last, so a percent sign inside it is not mistaken for a
    // placeholder of the decimals.
    QSqlQuery q =
        db.execNamed(QStringLiteral("SELECT count(*), coalesce(sum(round(CAST(t.netto AS numeric), %1)), 0), "
                                    "coalesce(sum(round(CAST(t.brutto AS numeric), %2)), 0) FROM (\n%3\n) t")
                         .arg(netDecimals)
                         .arg(grossDecimals)
                         .arg(ReportSql::Unordered(st)),
                     st.params);
    ReceiptDrillDownTotals t;
    // An aggregate without GROUP BY returns one row even for an empty list, with count 0 and sums
    // of 0 through coalesce.
    if (q.next()) {
        t.rows = q.value(0).toInt();
        t.net = q.value(1).toDouble();
        t.gross = q.value(2).toDouble();
    }
    return t;
}

} // namespace cv
