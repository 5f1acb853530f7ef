// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/vat/VatBreakdownQuery.h"

#include "common/ListFilters.h"
#include "common/Messages.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv {

namespace {

// Builds the SQL, bound values and description for a list with one row per document, and sums that
// list. Compose turns a filter, which Reset can fill, into an inner select of single items and an
// outer select that groups them by document. Totals wraps that SQL in one aggregate over the names
// from ValueColumns, so these must match the aliases made in Compose. Values are cast to numeric
// before rounding because PostgreSQL's two-argument round takes no floating-point value.
QString rounded(const QString& value, int decimals) {
    return QStringLiteral("round(CAST(%1 AS numeric), %2)").arg(value).arg(decimals);
}

} // namespace

void VatBreakdownFilter::Reset(DbConnection& db) {
    incoming = false;
    from = to = QDate();
    byPayment = false;
    machine = manual = advance = true;
    const QString first =
        db.scalar(QStringLiteral("SELECT kod FROM afakulcs WHERE sorszam = 1 ORDER BY kod LIMIT 1"))
            .toString();
    for (int i = 0; i < 4; ++i) {
        const QVariant code = db.scalar(
            QStringLiteral("SELECT kod FROM afakulcs WHERE sorszam = ? ORDER BY kod LIMIT 1"), {i + 1});
        // If afakulcs has only rows 1 and 2, slots 3 and 4 repeat the code of row 1. Their columns
        // then repeat its values.
        codes[size_t(i)] = code.isValid() ? code.toString() : first;
    }
}

// Gives 20 names, from afa1netto to bruttoosszesen. A name added here without a matching alias in
// Compose makes the query in Totals fail.
QStringList VatBreakdownQuery::ValueColumns() {
    QStringList columns;
    for (int i = 1; i <= 4; ++i)
        for (const char* part : {"netto", "afaertek", "szafaertek", "brutto"})
            columns << QStringLiteral("afa%1%2").arg(i).arg(QString::fromLatin1(part));
    columns << QStringLiteral("nettoosszesen") << QStringLiteral("afaosszesen")
            << QStringLiteral("szafaosszesen") << QStringLiteral("bruttoosszesen");
    return columns;
}

VatBreakdownStatement VatBreakdownQuery::Compose(const VatBreakdownFilter& f, int net, int vat, int gross,
                                                 const VatBreakdownTexts& texts) {
    VatBreakdownStatement st;
    for (int i = 0; i < 4; ++i)
        st.params.insert(QStringLiteral("c%1").arg(i + 1), f.codes[size_t(i)]);
    const QString codes = QStringLiteral("k.afakod IN (:c1, :c2, :c3, :c4)");
    QString dates;
    QString receiptDates;
    // This choice affects invoices alone; receipts are filtered by fej.datum either way. Once
    // either bound is set, an invoice with a null in the chosen column drops out.
    const QString column = f.byPayment ? QStringLiteral("fej.kifizetes") : QStringLiteral("fej.teljesites");
    if (f.from.isValid()) {
        st.params.insert(QStringLiteral("d1"), f.from.toString(Qt::ISODate));
        dates += QStringLiteral(" AND %1 >= CAST(:d1 AS date)").arg(column);
        receiptDates += QStringLiteral(" AND fej.datum >= CAST(:d1 AS date)");
    }
    if (f.to.isValid()) {
        st.params.insert(QStringLiteral("d2"), f.to.toString(Qt::ISODate));
        // Comparing with the following day keeps the whole last day even if the column holds a
        // time: up to 31 March means before 1 April, so 31 March 23:30 still counts.
        dates += QStringLiteral(" AND %1 < CAST(:d2 AS date) + 1").arg(column);
        receiptDates += QStringLiteral(" AND fej.datum < CAST(:d2 AS date) + 1");
    }
    const QString visible =
        QStringLiteral("JOIN konyv2 k2 ON k2.sorszam = k.sorszam AND coalesce(k2.rejtett, 0) = 0");
    QStringList items;
    if (f.incoming) {
        // Incoming items carry the stored afaertek and a second VAT value computed from
        // valutaertek, the rate and afaarfolyam. The outgoing selects repeat afaertek instead, so
        // the sums below find the same columns in both cases.
        items
            << QStringLiteral(
                   "SELECT 'B' AS forras, CAST(fej.kod AS varchar(20)) AS kod, k.afakod, k.afaertek, "
                   "k.valutaertek * (k.afakulcs / 100) * k.afaarfolyam AS szafaertek, k.netto, k.brutto")
            << QStringLiteral(
                   "FROM konyv k %1 JOIN bejovo fej ON CAST(fej.kod AS varchar(20)) = k.bizonylatszam")
                   .arg(visible)
            << QStringLiteral("WHERE k.rontott = 0 AND k.mozgaskod IN ('Q', 'D') AND %1%2").arg(codes, dates);
    } else {
        QString kinds = BuildInvoiceTypeFilter(QStringLiteral("fej"), f.machine, f.manual, f.advance);
        // The last four characters are cut because the WHERE below adds its own AND. An empty text
        // becomes 1 = 0, which leaves out every invoice but not the receipts, whose select does
        // not use kinds.
        kinds = kinds.isEmpty() ? QStringLiteral("1 = 0") : kinds.left(kinds.size() - 4);
        // The letter in forras keeps an invoice and a receipt with equal numbers in separate
        // groups. UNION ALL matters: a plain UNION would merge two items with identical values and
        // lose one from the sums.
        items << QStringLiteral(
                     "SELECT 'K' AS forras, k.bizonylatszam AS kod, k.afakod, k.afaertek, k.afaertek AS "
                     "szafaertek, k.netto, k.netto + k.afaertek AS brutto")
              << QStringLiteral("FROM konyv k %1 JOIN kimeno fej ON fej.szamlaszam = k.bizonylatszam")
                     .arg(visible)
              << QStringLiteral("WHERE k.rontott = 0 AND k.mozgaskod IN ('S', 'E') AND %1 AND %2%3")
                     .arg(kinds, codes, dates)
              << QStringLiteral("UNION ALL")
              << QStringLiteral(
                     "SELECT 'P', k.bizonylatszam, k.afakod, k.afaertek, k.afaertek, k.netto, k.netto + "
                     "k.afaertek")
              << QStringLiteral(
                     "FROM konyv k %1 JOIN penztargep_blokk fej ON CAST(fej.sorszam AS varchar(14)) = "
                     "k.bizonylatszam")
                     .arg(visible)
              << QStringLiteral(
                     "WHERE k.rontott = 0 AND k.mozgaskod = 'P' AND coalesce(fej.szamlaszam, '') = '' AND "
                     "%1%2")
                     .arg(codes, receiptDates);
    }
    QStringList sums;
    for (int i = 1; i <= 4; ++i) {
        // For i = 1 and netto this gives afa1netto, the sum of the items whose code equals :c1, or
        // 0 if the document has none.
        const auto part = [i](const char* value, int decimals) {
            return QStringLiteral("%1 AS afa%2%3")
                .arg(rounded(QStringLiteral("coalesce(sum(i.%1) FILTER (WHERE i.afakod = :c%2), 0)")
                                 .arg(QString::fromLatin1(value))
                                 .arg(i),
                             decimals))
                .arg(i)
                .arg(QString::fromLatin1(value));
        };
        // Rounding comes after summing, and the row totals start again from the unrounded items.
        // With 0 decimals, two rates of 10.4 show 10 and 10, but the row total is 21.
        sums << part("netto", net) << part("afaertek", vat) << part("szafaertek", vat)
             << part("brutto", gross);
    }
    // Each item counts once in the row's totals, whichever columns its code stands in.
    sums << rounded(QStringLiteral("sum(i.netto)"), net) + QStringLiteral(" AS nettoosszesen")
         << rounded(QStringLiteral("sum(i.afaertek)"), vat) + QStringLiteral(" AS afaosszesen")
         << rounded(QStringLiteral("sum(i.szafaertek)"), vat) + QStringLiteral(" AS szafaosszesen")
         << rounded(QStringLiteral("sum(i.brutto)"), gross) + QStringLiteral(" AS bruttoosszesen");
    // Keeps the text before the first carriage return, or all of it if there is none.
    const QString name = QStringLiteral("split_part(coalesce(%1.egyedicim, ''), chr(13), 1)");
    if (f.incoming) {
        // The header's fields go through max because the grouping is by i.kod alone. That code is
        // text, so the sort uses b.kod itself, which puts 9 before 10.
        st.sql << QStringLiteral(
                      "SELECT i.kod, max(b.szamlaszam) AS szamlaszam, max(%1) AS nev, 0 AS storno, '' AS "
                      "stornoszam, i.kod AS iktato,")
                      .arg(name.arg(QStringLiteral("b")))
               << sums.join(QStringLiteral(",\n")) << QStringLiteral("FROM (") << items
               << QStringLiteral(") i")
               << QStringLiteral("JOIN bejovo b ON CAST(b.kod AS varchar(20)) = i.kod")
               << QStringLiteral("GROUP BY i.kod") << QStringLiteral("ORDER BY max(b.kod)");
    } else {
        // The 2 in the ORDER BY is the position of szamlaszam, so a column inserted before it
        // would change the sort. As in the incoming case, the whole ORDER BY must stay one entry
        // at the end of the list, because Totals removes exactly the last entry.
        st.sql << QStringLiteral(
                      "SELECT i.kod, coalesce(max(a.szamlaszam), max(p.azonosito)) AS szamlaszam, "
                      "coalesce(max(%1), max(u.nev)) AS nev, coalesce(max(a.storno), 0) AS storno, "
                      "coalesce(max(a.stornoszam), '') AS stornoszam, '' AS iktato,")
                      .arg(name.arg(QStringLiteral("a")))
               << sums.join(QStringLiteral(",\n")) << QStringLiteral("FROM (") << items
               << QStringLiteral(") i")
               << QStringLiteral("LEFT JOIN kimeno a ON i.forras = 'K' AND a.szamlaszam = i.kod")
               << QStringLiteral(
                      "LEFT JOIN penztargep_blokk p ON i.forras = 'P' AND CAST(p.sorszam AS varchar(14)) = "
                      "i.kod LEFT JOIN ugyfel1 u ON u.kod = p.ugyfelkod")
               << QStringLiteral("GROUP BY i.forras, i.kod")
               << QStringLiteral(
                      "ORDER BY coalesce(max(a.kelt), max(p.datum)), coalesce(max(a.szamlasorszam), 0), "
                      "2");
    }
    // The description: the dates and the direction.
    const QString range = DescribeDateRange(f.from, f.to);
    if (!range.isEmpty())
        AddFilterDescriptionLine(
            st.description, (f.byPayment ? Msg::frSzamlaKifizetese.text() : Msg::frSzamlaTeljesitese.text()) +
                                QLatin1Char(' ') + range);
    if (f.incoming) {
        AddFilterDescriptionLine(st.description, texts.incoming);
    } else {
        QStringList kinds;
        if (f.machine)
            kinds << Msg::frGepi.text();
        if (f.manual)
            kinds << Msg::frKezi.text();
        if (f.advance)
            kinds << Msg::frEloleg.text();
        AddFilterDescriptionLine(st.description,
                                 texts.outgoing + (kinds.isEmpty() ? QString()
                                                                   : QStringLiteral(" (") +
                                                                         kinds.join(QStringLiteral(", ")) +
                                                                         QLatin1Char(')')));
    }
    FinishFilterDescription(st.description);
    return st;
}

QList<double> VatBreakdownQuery::Totals(DbConnection& db, const VatBreakdownStatement& st) {
    QStringList inner = st.sql;
    // Drops the ORDER BY, which a sum does not need. The inner rows are already rounded, so the
    // list total agrees with them: two rows of 10.4 at 0 decimals add up to 20, not 21.
    inner.removeLast();
    QStringList sums;
    for (const QString& column : ValueColumns())
        sums << QStringLiteral("coalesce(sum(t.%1), 0)").arg(column);
    QSqlQuery q = db.execNamed(QStringLiteral("SELECT ") + sums.join(QStringLiteral(", ")) +
                                   QStringLiteral(" FROM (\n") + inner.join(QLatin1Char('\n')) +
                                   QStringLiteral("\n) t"),
                               st.params);
    QList<double> out;
    // With no documents the aggregate still returns one row, which coalesce turns into 20 zeros.
    // The result is empty only if no row can be read.
    if (q.next())
        for (int i = 0; i < sums.size(); ++i)
            out << q.value(i).toDouble();
    return out;
}

} // namespace cv
