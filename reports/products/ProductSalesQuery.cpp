// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/products/ProductSalesQuery.h"

#include "common/Messages.h"
#include "common/TextHelpers.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv {

namespace {

// Builds the grouped sales or purchases statement and sums its footer. Compose writes the
// description, then wraps one or two itemRows passes (invoices and receipts, or purchases) in an
// outer grouping and ordering. Each pass opens its own WHERE list, into which AddCriteria puts the
// shared conditions, and all passes write to the same statement through one ReportSql, so the
// order of calls is the order of the SQL text. Both Totals variants use the same expressions,
// whose order totalsOf relies on.
const QString kWindow = QStringLiteral("termekenkentlekerdform");

QString text(const char* key, const QString& hungarian) {
    return ReportText(kWindow, QString::fromLatin1(key), hungarian);
}

// Stands in the same place of the join as kAllProducts, so both have to offer kod, cikkszam and
// megnevezes.
const QString kActiveProducts = QStringLiteral("aru3");
// The product names of the products in use and of those in the recycle bin.
const QString kAllProducts = QStringLiteral(
    "(SELECT kod, cikkszam, megnevezes FROM aru3 UNION ALL SELECT kod, cikkszam, megnevezes FROM aru3p)");

// Gives an empty text for a state without a wording; AddCriteria asks only when the state is not
// ReportSettlementAll.
QString settlementText(quint8 state) {
    switch (state) {
    case ReportSettlementSettled:
        return text("msgFrKiegyenlitettTetelek", QStringLiteral("kiegyenlített tételek"));
    case ReportSettlementOutstanding:
        return text("msgFrKintlevosegek", QStringLiteral("kintlevőségek"));
    case ReportSettlementOverdue:
        return text("msgFrKesedelmesKintlevosegek", QStringLiteral("késedelmes kintlevőségek"));
    case ReportSettlementPaidLate:
        return text("msgFrKesedelmesFizetesek", QStringLiteral("késedelmes fizetések"));
    case ReportSettlementSettledLate:
        return text("msgFrKesedelmesTeljesitesek", QStringLiteral("késedelmes teljesítések"));
    default:
        return {};
    }
}

// The rows of one source, summed per product (or item text) and unit in one grouped pass over the
// items before the product's code and name are joined to the few sums.
void itemRows(ReportSql& c, const TSzallitoSzuroAdatok& f, ProductSalesQuery::Source source,
              const QDate& today) {
    using Source = ProductSalesQuery::Source;
    const bool byCode = f.KodSzerint;
    const bool receipts = source == Source::Receipts;
    const bool purchases = source == Source::Purchases;
    // The conditions name the header by this alias, so it has to match the alias in the joins
    // below: blokk for receipts, ki for both kinds of invoices.
    const QString header = receipts ? QStringLiteral("blokk") : QStringLiteral("ki");
    // Products in the recycle bin: always in purchases, in sales only when asked for (not on receipts).
    const bool recycled = purchases || (source == Source::Invoices && f.Lomtarazott);
    QStringList& sql = c.st.sql;
    // The eleven columns are matched by position when invoices and receipts are joined by UNION
    // ALL, so their number and order must also agree with the empty SELECT in Compose.
    sql << QStringLiteral(
               "SELECT g.kod, a1.arukod AS termekkod, a3.cikkszam, %1 AS megnevezes, g.mee, g.suly, "
               "g.mennyiseg, g.netto, g.arres, g.afaertek, g.brutto FROM (")
               .arg(byCode ? QStringLiteral("a3.megnevezes") : QStringLiteral("g.megnevezes"));
    sql << QStringLiteral("SELECT k.arukod AS kod, %1k.mee, sum(k.suly) AS suly, sum(k.mennyiseg) AS "
                          "mennyiseg, sum(k.netto) AS netto, sum(k.arres) AS arres, sum(k.afaertek) AS "
                          "afaertek, sum(k.brutto) AS brutto")
               .arg(byCode ? QString() : QStringLiteral("tx.megnevezes, "));
    sql << QStringLiteral("FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam");
    // The item row holds its document number as text. Receipts and incoming invoices are found by
    // a numeric key, hence the cast; outgoing invoices are matched by the invoice number itself.
    if (receipts)
        sql << QStringLiteral(
            "JOIN penztargep_blokk blokk ON k.bizonylatszam = CAST(blokk.sorszam AS varchar(20))");
    else if (purchases)
        sql << QStringLiteral("JOIN bejovo ki ON k.bizonylatszam = CAST(ki.kod AS varchar(20))");
    else
        sql << QStringLiteral("JOIN kimeno ki ON ki.szamlaszam = k.bizonylatszam");
    // Grouped by item text, the server takes the product and the text for independent and expects
    // the product of their distinct counts, about a group per item: one process would then sort and
    // group every item row, which more workers do not speed up. The text read as a one-row function
    // of the item (one-argument coalesce: the very value) carries no statistics of its own, so the
    // server expects about as many groups as products and every worker sums its share of the items.
    if (!byCode)
        sql << QStringLiteral("CROSS JOIN LATERAL coalesce(k2.arumegnevezes) AS tx(megnevezes)");
    sql << QStringLiteral("WHERE");
    if (receipts) {
        c.add(QStringLiteral("k.mozgaskod = 'P' AND blokk.rontott = 0 AND k2.rejtett = 0"));
        // A receipt counts while no valid invoice was made of it: one without an invoice number
        // (NULL or empty) matches none. A plain anti-join, with no OR around it, the server runs in
        // the workers and probes by the receipt's invoice number.
        c.add(QStringLiteral("NOT EXISTS (SELECT 1 FROM kimeno sk WHERE sk.szamlaszam = blokk.szamlaszam AND "
                             "sk.szamlaszam <> '' AND coalesce(sk.stornoszam, '') = '')"));
    } else if (purchases) {
        c.add(QStringLiteral("k.mozgaskod IN ('Q', 'D') AND ki.rontott = 0"));
    } else {
        c.add(QStringLiteral("k.mozgaskod IN ('S', 'E') AND ki.rontott = 0 AND k2.rejtett = 0"));
        // With all three kinds ticked no condition is needed. If the filter text comes back empty,
        // the false condition makes the source return no rows instead of all of them; it is pushed
        // as raw text and so brings its own AND.
        if (!(f.GepiSzamla && f.KeziSzamla && f.ElolegSzamla)) {
            const QString kinds = BuildInvoiceTypeFilter(header, f.GepiSzamla, f.KeziSzamla, f.ElolegSzamla);
            sql << (kinds.isEmpty() ? QStringLiteral("1 = 0 AND") : kinds);
        }
    }
    // A plain comparison (no NULL passes it either) the planner estimates from the column's
    // statistics.
    if (!byCode && !f.KodNelkul)
        c.add(QStringLiteral("k.arukod > 0"));
    // The product asked for: by its number or its item text in the pass, by its code or name after it.
    QString productCondition;
    // TermekKodSzerint decides whether code or name counts, and a product number wins over a typed
    // code: with the flag set, TermekSorszam 42 and TermekKod "AB" the condition is k.arukod = 42
    // and "AB" is not used. A typed code or master name waits in productCondition, because a1 and
    // a3 are joined only outside the grouped pass.
    if (f.TermekKodSzerint && f.TermekSorszam > 0)
        c.add(QStringLiteral("k.arukod = ") + c.bind(f.TermekSorszam));
    else if (f.TermekKodSzerint && !f.TermekKod.isEmpty())
        productCondition = c.beginsWithWildcards(QStringLiteral("a1.arukod"), f.TermekKod);
    else if (!f.TermekKodSzerint && !f.TermekNev.isEmpty() && byCode)
        productCondition = c.beginsWithWildcards(QStringLiteral("a3.megnevezes"), f.TermekNev);
    else if (!f.TermekKodSzerint && !f.TermekNev.isEmpty())
        c.add(c.beginsWithWildcards(QStringLiteral("k2.arumegnevezes"), f.TermekNev));
    // Conditions only, without description: a sales list can run this for invoices and again for
    // receipts, and the lines would appear twice.
    ProductSalesQuery::AddCriteria(c, f, source, header, today, false);
    c.finish();
    // The unit is part of the key, so quantities in different units are not added together: 5
    // pieces and 2 boxes of one product stay two rows.
    sql << (byCode ? QStringLiteral("GROUP BY k.arukod, k.mee) g")
                   : QStringLiteral("GROUP BY k.arukod, tx.megnevezes, k.mee) g"));
    // The recycle bin matters only by product, where the join decides which products appear; by
    // item text the name comes from the item.
    const QString products = byCode && recycled ? kAllProducts : kActiveProducts;
    // By product the inner joins drop sums whose product is not in the chosen tables, such as a
    // recycled one that was not asked for. By item text the left joins keep them, with an empty
    // code and article number.
    if (byCode)
        sql << QStringLiteral("JOIN aru1 a1 ON a1.kod = g.kod JOIN %1 a3 ON a3.kod = g.kod").arg(products);
    else
        sql << QStringLiteral("LEFT JOIN aru1 a1 ON a1.kod = g.kod LEFT JOIN aru3 a3 ON a3.kod = g.kod");
    if (!productCondition.isEmpty())
        sql << QStringLiteral("WHERE ") + productCondition;
}

// Writes the lines that belong to this list alone; those of the shared criteria come from
// AddCriteria. The conditions here have to follow the ones in itemRows, or the printed filter
// would differ from the rows.
void describe(ReportStatement& st, const TSzallitoSzuroAdatok& f, bool incoming) {
    QStringList& d = st.description;
    AddFilterDescriptionLine(
        d, text("msgFrCsoportositas", QStringLiteral("csoportosítás: %s"))
               .replace(QStringLiteral("%s"),
                        f.KodSzerint
                            ? text("msgFrTermekkodSzerint", QStringLiteral("termékkód szerint"))
                            : text("msgFrMegnevezesSzerint", QStringLiteral("termék megnevezés szerint"))));
    // Mentioned only where the flag changes the result: purchases include recycled products
    // regardless of it, and grouping by item text does not use it.
    if (f.KodSzerint && f.Lomtarazott && !incoming)
        AddFilterDescriptionLine(d, text("msgFrLomtarazottIs", QStringLiteral("lomtárazott termékek is")));
    if (!f.KodSzerint && f.KodNelkul)
        AddFilterDescriptionLine(d,
                                 text("msgFrKodNelkuliIs", QStringLiteral("termékkód nélküli termékek is")));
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
        AddFilterDescriptionLine(d, Msg::frSzamlak.format(kinds.join(QStringLiteral(", "))));
    }
    // Same precedence as in itemRows: the product number first, then the beginning of the code,
    // then that of the name. A number without a code is shown as the number.
    if (f.TermekKodSzerint && f.TermekSorszam > 0)
        AddFilterDescriptionLine(d, f.TermekKod.isEmpty()
                                        ? Msg::frAruSorszam.text() + QLatin1Char(' ') +
                                              QString::number(f.TermekSorszam)
                                        : Msg::frTermekKod.text() + QLatin1Char(' ') + f.TermekKod);
    else if (f.TermekKodSzerint && !f.TermekKod.isEmpty())
        AddFilterDescriptionLine(d, DescribeProductCodeStartsWith(f.TermekKod));
    else if (!f.TermekKodSzerint && !f.TermekNev.isEmpty())
        AddFilterDescriptionLine(d, DescribeProductNameStartsWith(f.TermekNev));
}

} // namespace

// Compose looks these names up in lower case, so a new field also needs an entry in its map of
// orders; without one the list would be sorted by net value.
QStringList ProductSalesQuery::SortFields() {
    return {QStringLiteral("kod"),         QStringLiteral("Termekkod"),
            QStringLiteral("Megnevezes"),  QStringLiteral("SzummaMennyiseg"),
            QStringLiteral("SzummaNetto"), QStringLiteral("Cikkszam")};
}

// Expects an open WHERE list in a statement that has the aliases k and k2 and the header alias
// passed in `a`. The conditions are added whatever withText says; the flag governs only the
// description.
void ProductSalesQuery::AddCriteria(ReportSql& c, const TSzallitoSzuroAdatok& f, Source source,
                                    const QString& a, const QDate& today, bool withText) {
    const bool receipts = source == Source::Receipts;
    const bool purchases = source == Source::Purchases;
    const auto line = [&](const QString& s) {
        if (withText)
            c.describe(s);
    };
    // The returned text serves only the description; the call itself adds the date condition, so
    // it must also run when withText is false.
    const QString issued = c.dateRange(receipts ? a + QStringLiteral(".datum") : a + QStringLiteral(".kelt"),
                                       f.KeltTol, f.KeltIg);
    if (!issued.isEmpty())
        line(Msg::frSzamlaKelte.text() + QLatin1Char(' ') + issued);
    if (!receipts) {
        const QString fulfilled =
            c.dateRange(a + QStringLiteral(".teljesites"), f.TeljesitesTol, f.TeljesitesIg);
        if (!fulfilled.isEmpty())
            line(Msg::frTeljesitesDatuma.text() + QLatin1Char(' ') + fulfilled);
    }
    if (c.tickedIn(f.Fizmodok[0], a + QStringLiteral(".fizetesimod")))
        line(Msg::frFizModok.text() + QLatin1Char(' ') + ReportSql::tickedNames(f.Fizmodok[0]));
    // The test for receipts stands before tickedIn on purpose: tickedIn adds its condition as it
    // runs, and for receipts it must not be reached.
    if (!receipts && c.tickedIn(f.SzamlaTipusok[0], a + QStringLiteral(".csopkod")))
        line(Msg::frSzamlaTipusok.text() + QLatin1Char(' ') + ReportSql::tickedNames(f.SzamlaTipusok[0]));
    if (c.tickedIn(f.Reszlegszamok[0], a + QStringLiteral(".reszlegszam")))
        line(text("msgFrSzamlaReszlegszamok", QStringLiteral("Számla részlegszámok: %s"))
                 .replace(QStringLiteral("%s"), ReportSql::tickedNames(f.Reszlegszamok[0])));
    if (c.tickedIn(f.Munkaszamok[0], a + QStringLiteral(".munkaszam")))
        line(text("msgFrSzamlaMunkaszamok", QStringLiteral("Számla munkaszámok: %s"))
                 .replace(QStringLiteral("%s"), ReportSql::tickedNames(f.Munkaszamok[0])));
    // Trimmed first, so a field holding only spaces does not filter.
    if (!f.Vtsz.trimmed().isEmpty()) {
        c.add(c.beginsWith(QStringLiteral("k2.vtsz"), f.Vtsz.trimmed()));
        line(DescribeTariffNumberStartsWith(f.Vtsz.trimmed()));
    }
    // The only criterion that depends on `today`. It is left out for receipts, as are the
    // fulfilment dates and the invoice types above.
    if (!receipts && f.Kiegyenlites != ReportSettlementAll) {
        c.settlement(f.Kiegyenlites, a, today);
        line(settlementText(f.Kiegyenlites));
    }
    // Unlike dateRange and tickedIn, this only returns the condition, and so does groupLevels
    // below; both have to be added here, and an empty text means no restriction.
    const QString products = ReportSql::productGroups(f.AruCsoportok, QStringLiteral("k.arukod"));
    if (!products.isEmpty()) {
        c.add(products);
        if (withText)
            AddCheckedGroupsDescription(f.AruCsoportok, c.st.description, Msg::frTermekcsoportok.text());
    }
    const QString customers = ReportSql::groupLevels(f.UgyfelCsoportok, QStringLiteral("ug.ucsop"));
    if (!customers.isEmpty()) {
        // A subquery instead of a join: an item is counted once however many rows of ugyfel2
        // match.
        c.add(QStringLiteral("%1.ugyfelkod IN (SELECT ug.kod FROM ugyfel2 ug WHERE %2)").arg(a, customers));
        if (withText)
            AddCheckedGroupsDescription(f.UgyfelCsoportok, c.st.description, Msg::frUgyfelcsoportok.text());
    }
    // The name switches the criterion on. After a reset VevoKod still holds the old partner, but
    // with Vevo empty it has no effect.
    if (!f.Vevo.isEmpty()) {
        // Goods come from the supplier and go to the buyer, so the partner is the source of the
        // item row in purchases and its target in sales.
        const QString partner = purchases ? QStringLiteral("k.forras") : QStringLiteral("k.cel");
        if (f.VevoValasztott) {
            c.add(QStringLiteral("%1 = %2").arg(partner, c.bind(f.VevoKod)));
            line((purchases ? Msg::msgFrSzallitoNeve.text() : Msg::frVevoNeve.text() + QLatin1Char(' ')) +
                 f.Vevo);
        } else {
            // The typed name is the beginning of the invoice's address (a receipt: of its item's partner).
            c.add(QStringLiteral("EXISTS (SELECT 1 FROM ugyfel1 u1 WHERE u1.kod = %1)").arg(partner));
            c.add(c.beginsWith(receipts ? QStringLiteral("k.celnev") : AddressNameSql(a), f.Vevo));
            line(purchases ? DescribeSupplierStartsWith(f.Vevo) : DescribeBuyerStartsWith(f.Vevo));
        }
    }
}

// Fills one statement with description, SQL and parameters. The sources are summed on their own
// first and merged by the outer grouping, so a product sold on invoices and on receipts ends up in
// one row.
ReportStatement ProductSalesQuery::Compose(const TSzallitoSzuroAdatok& f, bool incoming,
                                           const QString& sortField, const QDate& today) {
    ReportStatement st;
    ReportSql c(st);
    describe(st, f, incoming);
    // Grouped by product or by item text, every worker sums its share of the items.
    st.workers = ReportStatement::kItemPassWorkers;
    // The description of the shared criteria, once.
    {
        // A throwaway statement: its conditions and parameters are dropped and only the
        // description is copied. Writing into `st` here would put conditions in front of the
        // SELECT.
        ReportStatement scratch;
        ReportSql d(scratch, QStringLiteral("d"));
        AddCriteria(d, f, incoming ? Source::Purchases : Source::Invoices, QStringLiteral("ki"), today, true);
        st.description << scratch.description;
    }
    st.sql << QStringLiteral(
                  "SELECT t.kod, t.termekkod, t.cikkszam, t.megnevezes, t.mee, sum(t.suly) AS szummasuly, "
                  "sum(t.mennyiseg) AS szummamennyiseg, sum(t.arres) AS szummaarres, sum(t.netto) AS "
                  "szummanetto, sum(t.afaertek) AS szummaafa, sum(t.brutto) AS szummabrutto")
           << QStringLiteral("FROM (");
    if (incoming) {
        itemRows(c, f, Source::Purchases, today);
    } else {
        const bool invoices = f.GepiSzamla || f.KeziSzamla || f.ElolegSzamla;
        if (invoices)
            itemRows(c, f, Source::Invoices, today);
        // UNION ALL keeps equal rows. If a product has 5 pieces on invoices and 5 on receipts at
        // the same values, the two rows add up to 10; a plain UNION would merge them and give 5.
        if (invoices && f.Nyugta)
            st.sql << QStringLiteral("UNION ALL");
        if (f.Nyugta)
            itemRows(c, f, Source::Receipts, today);
        // With no kind ticked the subquery would be empty and the SQL invalid; this SELECT has the
        // right columns and returns no rows.
        if (!invoices && !f.Nyugta)
            st.sql << QStringLiteral(
                "SELECT k.arukod AS kod, '' AS termekkod, '' AS cikkszam, '' AS megnevezes, "
                "k.mee, k.suly, k.mennyiseg, k.netto, k.arres, k.afaertek, k.brutto FROM "
                "konyv k WHERE 1 = 0");
    }
    st.sql << QStringLiteral(") t")
           << QStringLiteral("GROUP BY t.kod, t.termekkod, t.cikkszam, t.megnevezes, t.mee");
    // Only these expressions reach the ORDER BY, not the caller's text. Quantity and net value
    // sort from the largest, the others ascending.
    static const QHash<QString, QString> orders{
        {QStringLiteral("kod"), QStringLiteral("t.kod")},
        {QStringLiteral("termekkod"), QStringLiteral("t.termekkod")},
        {QStringLiteral("megnevezes"), QStringLiteral("t.megnevezes")},
        {QStringLiteral("szummamennyiseg"), QStringLiteral("sum(t.mennyiseg) DESC")},
        {QStringLiteral("szummanetto"), QStringLiteral("sum(t.netto) DESC")},
        {QStringLiteral("cikkszam"), QStringLiteral("t.cikkszam")}};
    const QString order = orders.value(sortField.toLower(), QStringLiteral("sum(t.netto) DESC"));
    // The further keys settle ties, so rows with equal values keep the same order from one run to
    // the next.
    st.sql << QStringLiteral("ORDER BY %1, t.kod, t.megnevezes, t.mee").arg(order);
    FinishFilterDescription(st.description);
    return st;
}

namespace {

// The footer's sums over the rows t of the list, each row's value rounded to the column's decimals.
QStringList totalExpressions(int quantityDecimals, int weightDecimals, int netDecimals, int vatDecimals,
                             int grossDecimals) {
    // Rounding comes before summing so that the footer agrees with the displayed rows: at 0
    // decimals two rows of 10.4 give 10 + 10 = 20, while rounding their sum of 20.8 would give 21.
    // The cast is there because round with a number of decimals takes a numeric, and coalesce
    // turns the NULL sum of an empty list into 0.
    const auto r = [](const char* column, int decimals) {
        return QStringLiteral("coalesce(sum(round(CAST(t.%1 AS numeric), %2)), 0)")
            .arg(QString::fromLatin1(column))
            .arg(decimals);
    };
    // The order is fixed by totalsOf, which reads these by position after the row count. The
    // margin takes the decimals of the net value.
    return {r("szummamennyiseg", quantityDecimals), r("szummasuly", weightDecimals),
            r("szummanetto", netDecimals),          r("szummaafa", vatDecimals),
            r("szummabrutto", grossDecimals),       r("szummaarres", netDecimals)};
}

// Expects the row count followed by the six sums. A shorter list, as after a query without a
// result row, gives totals of zero.
ProductSalesTotals totalsOf(const QVariantList& v) {
    ProductSalesTotals t;
    if (v.size() < 7)
        return t;
    t.rows = v[0].toInt();
    t.quantity = VariantToFloat(v[1]);
    t.weight = VariantToFloat(v[2]);
    t.net = VariantToFloat(v[3]);
    t.vat = VariantToFloat(v[4]);
    t.gross = VariantToFloat(v[5]);
    t.margin = VariantToFloat(v[6]);
    return t;
}

} // namespace

ProductSalesTotals ProductSalesQuery::Totals(DbConnection& db, const ReportStatement& st,
                                             int quantityDecimals, int weightDecimals, int netDecimals,
                                             int vatDecimals, int grossDecimals) {
    // Both texts go in with a single arg call, so a percent sign within the statement is not taken
    // for a placeholder. The statement's own parameters are bound again, since its SQL is embedded
    // whole.
    QSqlQuery q = db.execNamed(
        QStringLiteral("SELECT count(*), %1 FROM (\n%2\n) t")
            .arg(totalExpressions(quantityDecimals, weightDecimals, netDecimals, vatDecimals, grossDecimals)
                     .join(QStringLiteral(", ")),
                 ReportSql::Unordered(st)),
        st.params);
    QVariantList v;
    if (q.next())
        for (int i = 0; i < 7; ++i)
            v << q.value(i);
    return totalsOf(v);
}

// Names the columns that totalExpressions reads, as Compose calls them; a renamed sum has to be
// changed in all three places.
QStringList ProductSalesQuery::TotalColumns() {
    return {QStringLiteral("szummamennyiseg"), QStringLiteral("szummasuly"),   QStringLiteral("szummanetto"),
            QStringLiteral("szummaafa"),       QStringLiteral("szummabrutto"), QStringLiteral("szummaarres")};
}

// Applies the same expressions to the rows already read, so both footers round alike. The result
// must also start with the row count, as totalsOf expects.
ProductSalesTotals ProductSalesQuery::Totals(DbConnection& db, const ReportRows& rows, int quantityDecimals,
                                             int weightDecimals, int netDecimals, int vatDecimals,
                                             int grossDecimals) {
    return totalsOf(ReportRowTotals(
        db, rows,
        totalExpressions(quantityDecimals, weightDecimals, netDecimals, vatDecimals, grossDecimals)));
}

} // namespace cv
