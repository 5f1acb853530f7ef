// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/turnover/TurnoverQuery.h"

#include "common/Messages.h"
#include "common/TextHelpers.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv {

namespace {

// Builds the turnover list's SQL as text lines with bound values, and the readable description of
// the filter beside it. Compose is the entry point: it fills a derived table t with one row per
// invoice or receipt, groups t per customer or supplier, then adds the amount limit, the first-N
// wrap and the sort. The criteria methods append to the same ReportSql, so they belong after a
// WHERE line and before finish(). Both Totals overloads use one list of sum expressions over t, so
// the footer is rounded alike whether the server runs the statement again or rows already read are
// summed.
const QString kWindow = QStringLiteral("VevoForgLekerdForm");

QString text(const char* key, const QString& hungarian) {
    return ReportText(kWindow, QString::fromLatin1(key), hungarian);
}

// Both amounts are multiplied by the row's arfolyam: 100 at 400 gives 40000. The second counts up
// to and including its deadline; a day later, or with no deadline, the CASE has no ELSE and gives
// null instead of 0, which totalExpressions allows for. Today is bound as ISO text, hence the CAST
// around the placeholder.
QString retentions(const QString& a, ReportSql& c, const QDate& today) {
    return QStringLiteral("coalesce(%1.joteljesites, 0) * %1.arfolyam AS joteljesites_kedvezmeny, CASE WHEN "
                          "%1.garancialis_hatarido IS NOT NULL AND CAST(%1.garancialis_hatarido AS date) >= "
                          "CAST(%2 AS date) THEN coalesce(%1.garancialis, 0) * %1.arfolyam END AS "
                          "garancialis_kedvezmeny")
        .arg(a, c.bind(today.toString(Qt::ISODate)));
}

// Writes only st.description and leaves the SQL alone. The count and the amount are quoted as
// typed, merely trimmed, while Compose parses the same texts into numbers.
void describe(ReportStatement& st, const TVevoForgSzuroAdatok& f, bool incoming) {
    QStringList& d = st.description;
    const auto line = [&](const QString& s) { AddFilterDescriptionLine(d, s); };
    if (incoming && f.Csak1)
        line(text("msgFrCsakAzElsoXSzallito", QStringLiteral("csak a(z) első %s szállító"))
                 .replace(QStringLiteral("%s"), f.Csak1Szam.trimmed()));
    // The kinds are described for customers only, because the incoming branch of the query does
    // not look at these four flags.
    if (!incoming) {
        QStringList kinds;
        if (f.GepiSzamla)
            kinds << Msg::frGepi.text();
        if (f.KeziSzamla)
            kinds << Msg::frKezi.text();
        if (f.ElolegSzamla)
            kinds << Msg::frEloleg.text();
        if (f.Nyugta)
            kinds << Msg::frPBlokk.text();
        line(Msg::frSzamlak.format(kinds.join(QStringLiteral(", "))));
    }
    if (f.KeltTol.isValid() || f.KeltIg.isValid())
        line(Msg::frSzamlaKelte.text() + QLatin1Char(' ') + DescribeDateRange(f.KeltTol, f.KeltIg));
    if (f.TeljesitesTol.isValid() || f.TeljesitesIg.isValid())
        line(Msg::frSzamlaTeljesitese.text() + QLatin1Char(' ') +
             DescribeDateRange(f.TeljesitesTol, f.TeljesitesIg));
    // A list with nothing ticked gets no line, so the reader sees only what was chosen; the same
    // goes for the currencies and invoice groups below.
    if (!NoneChecked(f.Fizmodok[0]))
        line(Msg::frFizModok.text() + QLatin1Char(' ') + ReportSql::tickedNames(f.Fizmodok[0]));
    if (!NoneChecked(f.Valutak[0]))
        line(Msg::frValutanemek.text() + QLatin1Char(' ') + ReportSql::tickedNames(f.Valutak[0]));
    if (!NoneChecked(f.SzamlaTipusok[0]))
        line(Msg::frSzamlaTipusok.text() + QLatin1Char(' ') + ReportSql::tickedNames(f.SzamlaTipusok[0]));
    AddCheckedGroupsDescription(f.UgyfelCsoportok, d,
                                incoming ? text("msgFrSzallitoCsoportok",
                                                QStringLiteral("a szállító megfelel az alábbi csoportoknak:"))
                                         : Msg::msgFrVevoCsoportok.text());
    if (!incoming)
        AddCheckedGroupsDescription(f.AruCsoportok, d, Msg::frTermekcsoportok.text());
    line(Msg::frKiegyenlites.format(SettlementWord(f.Kiegyenlites, incoming)));
    if (!incoming && f.Csak1)
        line(text("msgFrCsakAzElsoXVasarlo", QStringLiteral("csak a(z) első %s vásárló"))
                 .replace(QStringLiteral("%s"), f.Csak1Szam.trimmed()));
    if (f.Csak2)
        line((incoming ? text("msgFrCsakAzXFtFelettSzallitok",
                              QStringLiteral("csak a(z) %s forint feletti szállítók"))
                       : text("msgFrCsakAzXFtFelettVasarlok",
                              QStringLiteral("csak a(z) %s forint feletti vásárlók")))
                 .replace(QStringLiteral("%s"), f.Csak2Osszeg.trimmed()));
    if (!incoming)
        FinishFilterDescription(d);
}

// One row per receipt: its item rows summed over the receipts and their items alone, then the
// customer's rows joined to the sums, once per receipt (joined to the item rows, the server looked
// the customer up once for every item row).
void receiptRows(ReportSql& c, const TVevoForgSzuroAdatok& f) {
    QStringList& sql = c.st.sql;
    // These columns must match the outgoing invoice SELECT in number and order, since UNION ALL
    // pairs them by position and takes the names from the first SELECT. Receipts bring no
    // retentions, so both columns are a typed 0, and the currency columns repeat the receipt's own
    // amounts.
    sql << QStringLiteral(
               "SELECT pb.ugyfelkod, u1.nev, u1.irszam, u1.varos, u1.utca, r.netto, r.brutto - r.netto AS "
               "afa, r.brutto, CASE WHEN pb.kpfizetve <> 0 THEN r.brutto ELSE 0 END AS kiegyenlitve, "
               "CAST(0 AS double precision) AS joteljesites_kedvezmeny, CAST(0 AS double precision) AS "
               "garancialis_kedvezmeny, r.netto AS valutanetto, r.brutto - r.netto AS valutaafaertek, "
               "r.brutto AS valutabrutto, r.brutto AS valutafennmarado")
        << QStringLiteral("FROM (SELECT pb.sorszam, sum(k.netto) AS netto, sum(k.brutto) AS brutto")
        << QStringLiteral(
               "FROM penztargep_blokk pb JOIN konyv k ON k.bizonylatszam = CAST(pb.sorszam AS varchar(20)) "
               "AND k.mozgaskod = 'P'")
        << QStringLiteral("WHERE");
    // Inside this subquery only pb and k exist, so just the item half of the criteria can go here;
    // the customer half waits for the outer WHERE, where u1 and u2 are joined.
    TurnoverQuery::AddReceiptItemCriteria(c, f);
    c.finish();
    sql << QStringLiteral("GROUP BY pb.sorszam) r")
        << QStringLiteral(
               "JOIN penztargep_blokk pb ON pb.sorszam = r.sorszam JOIN ugyfel1 u1 ON u1.kod = pb.ugyfelkod "
               "JOIN ugyfel2 u2 ON u2.kod = u1.kod")
        << QStringLiteral("WHERE");
    TurnoverQuery::AddReceiptCustomerCriteria(c, f);
    c.finish();
}

} // namespace

// For a query that has the receipt, its items and its customer in one FROM. receiptRows calls the
// halves separately, because its two WHERE lists see different tables.
void TurnoverQuery::AddReceiptCriteria(ReportSql& c, const TVevoForgSzuroAdatok& f) {
    AddReceiptItemCriteria(c, f);
    AddReceiptCustomerCriteria(c, f);
}

// The fulfilment dates and the invoice groups of the filter are not applied to receipts; they are
// narrowed by issue date, payment mode, product group, currency and settlement.
void TurnoverQuery::AddReceiptItemCriteria(ReportSql& c, const TVevoForgSzuroAdatok& f) {
    // Added unconditionally, so the WHERE list is never empty. The coalesce lets a null invoice
    // number pass; a bare comparison with null would drop the receipt.
    c.add(QStringLiteral("coalesce(pb.szamlaszam, '') = '' AND pb.rontott = 0"));
    c.dateRange(QStringLiteral("pb.datum"), f.KeltTol, f.KeltIg);
    c.tickedIn(f.Fizmodok[0], QStringLiteral("pb.fizetesimod"));
    const QString products = ReportSql::productGroups(f.AruCsoportok, QStringLiteral("k.arukod"));
    if (!products.isEmpty())
        c.add(products);
    c.tickedIn(f.Valutak[0], QStringLiteral("k.valutakod"));
    // A receipt is either paid or not, so every state other than settled and all selects the
    // unpaid ones.
    if (f.Kiegyenlites == ReportSettlementSettled)
        c.add(QStringLiteral("pb.kpfizetve <> 0"));
    else if (f.Kiegyenlites != ReportSettlementAll)
        c.add(QStringLiteral("pb.kpfizetve = 0"));
}

void TurnoverQuery::AddReceiptCustomerCriteria(ReportSql& c, const TVevoForgSzuroAdatok& f) {
    c.add(QStringLiteral("u1.torolt = 0"));
    // An empty text means there is no group condition, and it must not be added as a criterion.
    const QString customers = ReportSql::groupLevels(f.UgyfelCsoportok, QStringLiteral("u2.ucsop"));
    if (!customers.isEmpty())
        c.add(customers);
}

// Compose lowercases the chosen field before looking it up, so the mixed case does not matter. A
// field added here also needs an entry in Compose's table of orders, or the list falls back to the
// order of ugyfelkod.
QStringList TurnoverQuery::SortFields() {
    return {QStringLiteral("ugyfelkod"), QStringLiteral("nev"), QStringLiteral("Netto"),
            QStringLiteral("Afa"), QStringLiteral("Brutto")};
}

// For outgoing invoices the conditions on k act on item rows before they are grouped, so only
// matching items enter the sums: of two items with net 600 and 400, a product group matching the
// first leaves 600.
void TurnoverQuery::AddInvoiceCriteria(ReportSql& c, const TVevoForgSzuroAdatok& f, bool incoming,
                                       const QDate& today) {
    // With all three kinds ticked there is nothing to exclude, so no condition is written.
    if (!incoming && !(f.GepiSzamla && f.KeziSzamla && f.ElolegSzamla)) {
        const QString kinds =
            BuildInvoiceTypeFilter(QStringLiteral("a"), f.GepiSzamla, f.KeziSzamla, f.ElolegSzamla);
        // An empty text from the builder must not read as no restriction, so a false condition
        // takes its place and the invoice branch yields no rows; receipts are not affected. The
        // fragment bypasses add() and therefore carries its own AND.
        c.st.sql << (kinds.isEmpty() ? QStringLiteral("1 = 2 AND") : kinds);
    }
    c.dateRange(QStringLiteral("a.kelt"), f.KeltTol, f.KeltIg);
    c.dateRange(QStringLiteral("a.teljesites"), f.TeljesitesTol, f.TeljesitesIg);
    c.tickedIn(f.Fizmodok[0], QStringLiteral("a.fizetesimod"));
    // Outgoing: the currency of the items; incoming: of the header.
    c.tickedIn(f.Valutak[0], incoming ? QStringLiteral("a.valutakod") : QStringLiteral("k.valutakod"));
    c.tickedIn(f.SzamlaTipusok[0], QStringLiteral("a.csopkod"));
    const QString customers = ReportSql::groupLevels(f.UgyfelCsoportok, QStringLiteral("u2.ucsop"));
    if (!customers.isEmpty())
        c.add(customers);
    // Incoming invoices are read from their headers alone, so there is no k for a product
    // condition to refer to.
    if (!incoming) {
        const QString products = ReportSql::productGroups(f.AruCsoportok, QStringLiteral("k.arukod"));
        if (!products.isEmpty())
            c.add(products);
    }
    c.settlement(f.Kiegyenlites, QStringLiteral("a"), today);
}

ReportStatement TurnoverQuery::Compose(const TVevoForgSzuroAdatok& f, bool incoming, const QString& sortField,
                                       const QDate& today) {
    ReportStatement st;
    ReportSql c(st);
    describe(st, f, incoming);
    QStringList& sql = st.sql;
    sql << QStringLiteral(
               "SELECT t.ugyfelkod, t.nev, t.irszam, t.varos, t.utca, sum(t.netto) AS netto, sum(t.afa) AS "
               "afa, sum(t.brutto) AS brutto, sum(t.kiegyenlitve) AS kiegyenlitett, "
               "sum(t.joteljesites_kedvezmeny) AS joteljesites_kedvezmeny, "
               "sum(t.garancialis_kedvezmeny) AS garancialis_kedvezmeny, sum(t.valutanetto) AS valutanetto, "
               "sum(t.valutaafaertek) AS valutaafaertek, sum(t.valutabrutto) AS valutabrutto, "
               "sum(t.valutafennmarado) AS valutafennmarado")
        << QStringLiteral("FROM (");
    if (incoming) {
        sql << QStringLiteral(
                   "SELECT a.ugyfelkod, u1.nev, u1.irszam, u1.varos, u1.utca, a.netto, a.brutto - a.netto "
                   "AS afa, a.brutto, a.kiegyenlitve, %1, a.valutanetto, a.valutaafaertek, a.valutabrutto, "
                   "a.fennmaradovaluta AS valutafennmarado")
                   .arg(retentions(QStringLiteral("a"), c, today))
            << QStringLiteral(
                   "FROM bejovo a LEFT JOIN ugyfel1 u1 ON u1.kod = a.ugyfelkod JOIN ugyfel2 u2 ON u2.kod = "
                   "u1.kod")
            << QStringLiteral("WHERE");
        c.add(QStringLiteral("a.rontott = 0"));
        AddInvoiceCriteria(c, f, true, today);
        c.finish();
    } else {
        // The items summed per invoice in one grouped pass, every worker its share; the header's
        // amounts and the customer's name joined to the sums.
        st.workers = ReportStatement::kItemPassWorkers;
        // Items are summed in s before the header is joined back, so each header amount enters t
        // once. Joined directly to three item rows, a settled amount of 1270 would add up to 3810.
        // The header's own columns follow s by szamlaszam, and an invoice with no item passing the
        // criteria has no row in s and drops out.
        sql << QStringLiteral(
                   "SELECT a.ugyfelkod, u1.nev, u1.irszam, u1.varos, u1.utca, s.netto, s.brutto - s.netto "
                   "AS afa, s.brutto, a.kiegyenlitve, %1, a.valutanetto, a.valutaafaertek, a.valutabrutto, "
                   "a.fennmaradovaluta AS valutafennmarado")
                   .arg(retentions(QStringLiteral("a"), c, today))
            << QStringLiteral("FROM (SELECT a.szamlaszam, sum(k.netto) AS netto, sum(k.brutto) AS brutto")
            << QStringLiteral(
                   "FROM kimeno a JOIN ugyfel1 u1 ON u1.kod = a.ugyfelkod JOIN ugyfel2 u2 ON u2.kod = u1.kod")
            << QStringLiteral(
                   "JOIN konyv k ON k.bizonylatszam = a.szamlaszam JOIN konyv2 k2 ON k2.sorszam = k.sorszam")
            << QStringLiteral("WHERE");
        c.add(QStringLiteral(
            "k.mozgaskod IN ('S', 'E') AND k2.rejtett = 0 AND u1.torolt = 0 AND a.rontott = 0"));
        AddInvoiceCriteria(c, f, false, today);
        c.finish();
        sql << QStringLiteral("GROUP BY a.szamlaszam) s")
            << QStringLiteral(
                   "JOIN kimeno a ON a.szamlaszam = s.szamlaszam JOIN ugyfel1 u1 ON u1.kod = a.ugyfelkod");
        // UNION ALL keeps equal rows. Two receipts of one customer with the same amounts are
        // identical here, and a plain UNION would merge them, counting 1270 where 2540 is due.
        if (f.Nyugta) {
            sql << QStringLiteral("UNION ALL");
            receiptRows(c, f);
        }
    }
    // Name and address are grouped only because they are selected. Both branches take them from
    // ugyfel1, so a customer's invoices and receipts meet in one row.
    sql << QStringLiteral(") t") << QStringLiteral("GROUP BY t.ugyfelkod, t.nev, t.irszam, t.varos, t.utca");
    double amount = 0;
    // The limit is strict and tests the whole sum of a customer: with 1000 typed, a gross of
    // exactly 1000 is left out. A text that does not parse adds no limit.
    if (f.Csak2 && TVevoForgSzuroAdatok::ReadAmount(f.Csak2Osszeg, amount))
        sql << QStringLiteral("HAVING sum(t.brutto) > ") + c.bind(amount);
    // Only these fixed texts reach the ORDER BY. The ugyfelkod at the end settles ties, so equal
    // names or amounts keep a stable order.
    static const QHash<QString, QString> orders{
        {QStringLiteral("ugyfelkod"), QStringLiteral("ugyfelkod")},
        {QStringLiteral("nev"), QStringLiteral("nev, ugyfelkod")},
        {QStringLiteral("netto"), QStringLiteral("netto DESC, ugyfelkod")},
        {QStringLiteral("afa"), QStringLiteral("afa DESC, ugyfelkod")},
        {QStringLiteral("brutto"), QStringLiteral("brutto DESC, ugyfelkod")}};
    const QString order = orders.value(sortField.toLower(), QStringLiteral("ugyfelkod"));
    int first = 0;
    // The wrap comes after the HAVING, so the first N are picked among those above the amount
    // limit. With 20 and sorting by name, the inner query keeps the 20 largest nets and the outer
    // ORDER BY lists them alphabetically.
    if (f.Csak1 && TVevoForgSzuroAdatok::ReadCount(f.Csak1Szam, first)) {
        // The largest net turnovers first, then the list in its own order.
        sql.prepend(QStringLiteral("SELECT * FROM ("));
        sql << QStringLiteral("ORDER BY sum(t.netto) DESC, t.ugyfelkod LIMIT ") + c.bind(first)
            << QStringLiteral(") f");
    }
    // The bare names are output columns, so netto here means the customer's sum and not a single
    // row of t.
    sql << QStringLiteral("ORDER BY ") + order;
    return st;
}

namespace {

// The footer's sums over the rows t of the list, each row's value rounded to the column's decimals.
QStringList totalExpressions(int netDecimals, int vatDecimals, int grossDecimals) {
    // Rounding comes before summing so that the footer agrees with the rows: 10.4 twice at 0
    // decimals gives 20, not the 21 of a sum rounded at the end. The cast is there because
    // two-argument round takes numeric, and coalesce turns the null sum of an empty list into 0.
    const auto r = [](const QString& value, int decimals) {
        return QStringLiteral("coalesce(sum(round(CAST(%1 AS numeric), %2)), 0)").arg(value).arg(decimals);
    };
    // The order is the one totalsOf reads. The settled and retention sums may be null, and an
    // unguarded null would make that row's whole remainder null, so the sum would skip it.
    return {r(QStringLiteral("t.netto"), netDecimals), r(QStringLiteral("t.afa"), vatDecimals),
            r(QStringLiteral("t.brutto"), grossDecimals),
            r(QStringLiteral("t.brutto - coalesce(t.kiegyenlitett, 0) + coalesce(t.joteljesites_kedvezmeny, "
                             "0) + coalesce(t.garancialis_kedvezmeny, 0)"),
              grossDecimals)};
}

// Expects the row count first and then the four sums of totalExpressions. A shorter list, as after
// a failed read, gives zeros throughout.
TurnoverTotals totalsOf(const QVariantList& v) {
    TurnoverTotals t;
    if (v.size() < 5)
        return t;
    t.rows = v[0].toInt();
    t.net = VariantToFloat(v[1]);
    t.vat = VariantToFloat(v[2]);
    t.gross = VariantToFloat(v[3]);
    t.remaining = VariantToFloat(v[4]);
    return t;
}

} // namespace

TurnoverTotals TurnoverQuery::Totals(DbConnection& db, const ReportStatement& st, int netDecimals,
                                     int vatDecimals, int grossDecimals) {
    // The expressions refer to t, so the statement is wrapped under that alias, and its
    // placeholders still need st.params. One arg call fills both places, so a percent sign with a
    // digit inside the statement is not mistaken for a place marker.
    QSqlQuery q = db.execNamed(
        QStringLiteral("SELECT count(*), %1 FROM (\n%2\n) t")
            .arg(totalExpressions(netDecimals, vatDecimals, grossDecimals).join(QStringLiteral(", ")),
                 ReportSql::Unordered(st)),
        st.params);
    QVariantList v;
    // An aggregate without GROUP BY returns one row even for an empty list. If none arrives, v
    // stays empty and the totals are zero.
    if (q.next())
        for (int i = 0; i < 5; ++i)
            v << q.value(i);
    return totalsOf(v);
}

// Must name every column that totalExpressions reads from t, spelled as Compose aliases them; an
// expression using a further column needs it added here.
QStringList TurnoverQuery::TotalColumns() {
    return {QStringLiteral("netto"),
            QStringLiteral("afa"),
            QStringLiteral("brutto"),
            QStringLiteral("kiegyenlitett"),
            QStringLiteral("joteljesites_kedvezmeny"),
            QStringLiteral("garancialis_kedvezmeny")};
}

TurnoverTotals TurnoverQuery::Totals(DbConnection& db, const ReportRows& rows, int netDecimals,
                                     int vatDecimals, int grossDecimals) {
    return totalsOf(ReportRowTotals(db, rows, totalExpressions(netDecimals, vatDecimals, grossDecimals)));
}

} // namespace cv
