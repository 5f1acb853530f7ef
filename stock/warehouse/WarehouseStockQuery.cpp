// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/warehouse/WarehouseStockQuery.h"

#include "stock/ProductConditions.h"

#include "common/Language.h"
#include "common/ListFilters.h"
#include "common/Messages.h"
#include "common/Stock.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv {

namespace {

// The result is spliced into SQL as an expression, so the alias passed must be one that the same
// statement joins: RAKT in the list, RF and RC in the card.
QString warehouseName(const QString& alias) {
    return LanguageNameColumn(alias);
}

// The movements of the one rule, as conditions on KONYV k for the product :arukod and the
// warehouse :rakkod: the rows that enter it (a delivery-note reversal 'V' and a receipt reversal 'I'
// copy the issue they take back, and return into its FORRAS) and those that leave it.
const char* const kEnters =
    "coalesce(k.RONTOTT, 0) = 0 AND k.ARUKOD = :arukod AND k.MOZGASKOD IN (SELECT m.MOZGAS FROM MOZGASKOD m "
    "WHERE m.ERTEK IN ('B', 'A')) AND CASE WHEN k.MOZGASKOD IN ('V', 'I') THEN k.FORRAS ELSE k.CEL END = "
    ":rakkod";
// A code whose ERTEK is 'A' passes both conditions, so one transfer from warehouse 1 to 2 counts
// as entering 2 and leaving 1. Both texts use the same :arukod and :rakkod, which lets one
// statement hold the two of them.
const char* const kLeaves =
    "coalesce(k.RONTOTT, 0) = 0 AND k.ARUKOD = :arukod AND k.MOZGASKOD IN (SELECT m.MOZGAS FROM MOZGASKOD m "
    "WHERE m.ERTEK IN ('K', 'A')) AND k.FORRAS = :rakkod";

// Fills the SQL conditions, their bound values and the readable filter lines in parallel. Each
// condition must end in " AND", because part() joins them as they stand and cuts that ending off
// the last one.
void conditions(const products::TAruSzuroAdatok& c, QStringList& sql, QVariantMap& params,
                QStringList& description) {
    if (!c.NullasKeszlet) {
        sql << QStringLiteral("R.MENNYISEG <> 0 AND");
        AddFilterDescriptionLine(description, Msg::frNullasTetelekNelkul.text());
    }
    // Only the description changes here; the extra rows come from the second SELECT that Sql()
    // appends for the same flag.
    if (c.Torolt)
        AddFilterDescriptionLine(description, Msg::frToroltTetelekkel.text());
    AppendBoundProductConditions(c, sql, params, description);
    // The dates add only a description line in this block. The stock in RAKKESZ is read as it
    // stands, and the end date reaches the query through PeriodEnd(), for the annomennyiseg
    // column.
    if (c.DatumTol.isValid() || c.DatumIg.isValid())
        AddFilterDescriptionLine(description, Msg::frKonyvelesKelte.text() + QLatin1Char(' ') +
                                                  DescribeDateRange(c.DatumTol, c.DatumIg));
    // With no warehouse checked the condition is left out, since an empty IN () is not valid SQL.
    // Warehouses 2 and 5 give "R.RAKKOD IN (2, 5) AND"; the codes are numbers, so they are written
    // in rather than bound.
    if (!NoneChecked(c.Raktarak)) {
        QStringList codes;
        for (const TSzuresCsoport& w : c.Raktarak)
            if (w.Kijelolt)
                codes << QString::number(w.Kod);
        sql << QStringLiteral("R.RAKKOD IN (%1) AND").arg(codes.join(QStringLiteral(", ")));
        AddCheckedItemsDescription(c.Raktarak, description, Msg::frKovetkezoRaktarakban.text());
    }
    AddGroupsCondition(c.Csoportok, sql, QStringLiteral("A2.ACSOP"), false);
    AddCheckedGroupsDescription(c.Csoportok, description, Msg::frCsoportok.text());
}

// Builds one SELECT over the given pair of product tables. Sql() may join two of these with UNION
// ALL, so the column list must stay the same whatever the arguments.
QString part(const QString& aru2, const QString& aru3, bool periodEnd, const QStringList& where) {
    // Without the period end the column stays as a typed zero, so the readers and the sum in
    // ReadTotals() find it either way. With it, the caller must bind :idoszakvege.
    const QString anno = periodEnd ? QStringLiteral("KartonRakkesz(R.ARUKOD, CAST(:idoszakvege AS "
                                                    "timestamp(0)), R.RAKKOD)")
                                   : QStringLiteral("CAST(0 AS double precision)");
    // The inner joins also select: a stock row appears only if its product is in the given tables
    // and its warehouse is in RAKTAR.
    QString text =
        QStringLiteral(
            "SELECT R.ARUKOD AS sorszam, A1.ARUKOD AS arukod, A3.MEGNEVEZES AS megnevezes, %1 AS "
            "raktarszoveg, "
            "R.MENNYISEG AS mennyiseg, A2.MEE AS mee, A3.CIKKSZAM AS cikkszam, %2 AS annomennyiseg, "
            "A2.BESZERZESIAR AS ubeszerzesiar, A2.SULY AS suly, A2.SULY * R.MENNYISEG AS osszsuly, A2.VTSZ "
            "AS "
            "vtsz, R.RAKKOD AS rakkod, A1.HELY AS hely, A2.MINMENNYISEG AS minmennyiseg, A2.ACSOP1 AS "
            "acsop1, "
            "A2.ACSOP2 AS acsop2, A2.ACSOP3 AS acsop3, A2.AUTOGYART AS autogyart\n"
            " FROM RAKKESZ R JOIN ARU1 A1 ON A1.KOD = R.ARUKOD JOIN %3 A2 ON A2.KOD = R.ARUKOD JOIN %4 A3 ON "
            "A3.KOD = R.ARUKOD JOIN RAKTAR RAKT ON RAKT.KOD = R.RAKKOD\n"
            " WHERE A2.SZOLGALTATAS = 0")
            .arg(warehouseName(QStringLiteral("RAKT")), anno, aru2, aru3);
    // The first "AND" ties the conditions to the fixed WHERE. With one condition the lines become
    // "AND", "R.MENNYISEG <> 0" after the cut; with none, chopping four characters from the three
    // of "AND" leaves an empty text.
    QStringList lines{QStringLiteral("AND")};
    lines << where;
    lines.last().chop(4); // the final " AND", or the lone "AND" without conditions
    return text + QLatin1Char(' ') + lines.join(QLatin1Char('\n'));
}

} // namespace

// An order's number is its position plus one, so inserting or moving an entry renumbers the
// others. Each sort goes on to sorszam and rakkod, so rows with equal names or quantities keep a
// steady sequence. The prefix u is the alias that Sql() gives the inner query.
const std::array<WarehouseStockQuery::Order, 7>& WarehouseStockQuery::Orders() {
    static const std::array<Order, 7> orders{{
        {&Msg::rvSorszam, "SORSZAM", "u.sorszam, u.rakkod", "RendezettsegSorszam"},
        {&Msg::rvMegnevezes, "MEGNEVEZES", "u.megnevezes, u.sorszam, u.rakkod", "RendezettsegMegnevezes"},
        {&Msg::rvTermekkod, "ARUKOD", "u.arukod, u.sorszam, u.rakkod", "RendezettsegTermekkod"},
        {&Msg::rvCikkszam, "CIKKSZAM", "u.cikkszam, u.sorszam, u.rakkod", "RendezettsegCikkszam"},
        {&Msg::rvRaktar, "RAKTARSZOVEG", "u.raktarszoveg, u.sorszam, u.rakkod", "RendezettsegRaktar"},
        {&Msg::rvMennyiseg, "MENNYISEG", "u.mennyiseg DESC, u.sorszam, u.rakkod", "RendezettsegMennyiseg"},
        {&Msg::rvMee, "MEE", "u.mee, u.sorszam, u.rakkod", "RendezettsegMee"},
    }};
    return orders;
}

// Returns the order number counted from 1, or 0 for a column that has no order: "cikkszam" is at
// index 3 and gives 4. Case is ignored because the query's aliases are in lower case and the
// table's names in upper case.
int WarehouseStockQuery::OrderOfField(const QString& field) {
    for (size_t i = 0; i < Orders().size(); ++i)
        if (field.compare(QLatin1String(Orders()[i].field), Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    return 0;
}

QDate WarehouseStockQuery::PeriodEnd(const products::TAruSzuroAdatok& criteria) {
    return criteria.DatumIg.isValid() ? criteria.DatumIg : QDate::currentDate();
}

// Returns four pieces with the ORDER BY last; ReadTotals() relies on that position to drop it. The
// values to bind are added to params, and the description is written only when a list is passed.
QStringList WarehouseStockQuery::Sql(const products::TAruSzuroAdatok& criteria, int order, bool periodEnd,
                                     QVariantMap& params, QStringList* description) {
    QStringList where, lines;
    conditions(criteria, where, params, lines);
    // Bound only when part() writes the placeholder, so the values match the statement.
    if (periodEnd)
        params.insert(QStringLiteral("idoszakvege"), PeriodEnd(criteria).toString(Qt::ISODate));
    QString inner = part(QStringLiteral("ARU2"), QStringLiteral("ARU3"), periodEnd, where);
    // Both halves use the same conditions and placeholders, so one set of bound values serves
    // them.
    if (criteria.Torolt)
        inner += QStringLiteral("\nUNION ALL\n") +
                 part(QStringLiteral("ARU2P"), QStringLiteral("ARU3P"), periodEnd, where);
    if (description) {
        FinishFilterDescription(lines);
        *description = lines;
    }
    // An order outside 1 to 7, such as the 0 from OrderOfField(), falls back to the first one.
    const int o = order >= 1 && order <= int(Orders().size()) ? order : 1;
    return {QStringLiteral("SELECT * FROM ("), inner, QStringLiteral(") u"),
            QStringLiteral("ORDER BY ") + QLatin1String(Orders()[size_t(o - 1)].sql)};
}

// Sums over the same statement as the list, so the totals cover exactly the rows that these
// criteria select. When periodEnd is false, the period-end total is 0.
WarehouseStockQuery::Totals WarehouseStockQuery::ReadTotals(DbConnection& connection,
                                                            const products::TAruSzuroAdatok& criteria,
                                                            bool periodEnd) {
    QVariantMap params;
    QStringList lines = Sql(criteria, 1, periodEnd, params);
    lines.removeLast(); // the order
    // A sum over no rows is NULL in SQL; coalesce turns it into 0 for an empty list.
    QSqlQuery q = connection.execNamed(
        QStringLiteral("SELECT count(*), coalesce(sum(x.mennyiseg), 0), coalesce(sum(x.osszsuly), 0), "
                       "coalesce(sum(x.annomennyiseg), 0) FROM (%1) x")
            .arg(lines.join(QLatin1Char('\n'))),
        params);
    Totals t;
    if (q.next()) {
        t.count = q.value(0).toInt();
        t.quantity = q.value(1).toDouble();
        t.weight = q.value(2).toDouble();
        t.periodEnd = q.value(3).toDouble();
    }
    return t;
}

// The stock just before the period: all that entered before the day from, less all that left. If
// 120 came in and 45 went out, it is 75. Without a start date the card begins at the first
// movement, so the balance is 0.
double WarehouseStockQuery::OpeningBalance(DbConnection& connection, int product, int warehouse,
                                           const QDate& from) {
    if (!from.isValid())
        return 0;
    const QVariantMap params{{QStringLiteral("arukod"), product},
                             {QStringLiteral("rakkod"), warehouse},
                             {QStringLiteral("tol"), from.toString(Qt::ISODate)}};
    // Each sum has its own coalesce, since a NULL on one side would make the whole difference
    // NULL. The strict "<" meets the ">=" in Card(), so a movement on the first day is counted
    // once.
    QSqlQuery q = connection.execNamed(
        QStringLiteral("SELECT coalesce((SELECT sum(k.MENNYISEG) FROM KONYV k WHERE %1 AND k.DATUM < "
                       "CAST(:tol AS date)), 0) - coalesce((SELECT sum(k.MENNYISEG) FROM KONYV k WHERE "
                       "%2 AND k.DATUM < CAST(:tol AS date)), 0)")
            .arg(QLatin1String(kEnters), QLatin1String(kLeaves)),
        params);
    return q.next() ? q.value(0).toDouble() : 0;
}

// Both dates are included, and an invalid one leaves that end open. The opening must be the
// OpeningBalance() of the same product, warehouse and start date, or every running balance is
// shifted.
QList<WarehouseStockQuery::CardRow> WarehouseStockQuery::Card(DbConnection& connection, int product,
                                                              int warehouse, const QDate& from,
                                                              const QDate& to, double opening,
                                                              bool unitPriceForReceipts) {
    QVariantMap params{{QStringLiteral("arukod"), product}, {QStringLiteral("rakkod"), warehouse}};
    QString dates;
    if (from.isValid()) {
        dates += QStringLiteral(" AND k.DATUM >= CAST(:tol AS date)");
        params.insert(QStringLiteral("tol"), from.toString(Qt::ISODate));
    }
    if (to.isValid()) {
        // Comparing with the following midnight keeps the whole last day, including a movement
        // stored with an afternoon time.
        dates += QStringLiteral(" AND k.DATUM < CAST(:ig AS date) + 1");
        params.insert(QStringLiteral("ig"), to.toString(Qt::ISODate));
    }
    // Always bound, because the placeholder is in the statement either way. It affects only the
    // entering half, and there not the code 'Q'.
    params.insert(QStringLiteral("egysegar"), unitPriceForReceipts ? 1 : 0);
    // Entering rows name their source (a warehouse for transfers and reversals), leaving rows their
    // target; an incoming invoice shows its own number.
    const QString source = warehouseName(QStringLiteral("RF"));
    const QString target = warehouseName(QStringLiteral("RC"));
    // The common head of both halves. For 'Q' the number is looked up in BEJOVO, comparing as text
    // so that a document number which is not numeric raises no error; if nothing is found, the
    // movement's own number stays.
    const QString select =
        QStringLiteral("SELECT k.SORSZAM, CAST(k.DATUM AS date) AS datum, CASE WHEN k.MOZGASKOD = 'Q' THEN "
                       "coalesce((SELECT b.SZAMLASZAM FROM BEJOVO b WHERE CAST(b.KOD AS varchar) = "
                       "k.BIZONYLATSZAM LIMIT 1), "
                       "k.BIZONYLATSZAM) ELSE k.BIZONYLATSZAM END AS bizonylatszam, k.MOZGASKOD, "
                       "coalesce(k.KMENNYISEG, 0) AS kmennyiseg, coalesce(k.KNETTO, 0) AS knetto, "
                       "coalesce(k.KEGYSEGAR, 0) AS "
                       "kegysegar, ");
    // UNION ALL matches columns by position, so the second half must keep the order decrease,
    // increase, irany. A transfer within one warehouse gives two rows with the same SORSZAM, and
    // irany puts the entering one first.
    const QString sql =
        QStringLiteral(
            "SELECT * FROM (%1 CASE WHEN :egysegar = 1 AND k.MOZGASKOD <> 'Q' THEN k.EGYSEGAR ELSE "
            "k.BESZERZESIAR END AS beszerzesiar, CASE WHEN k.MOZGASKOD IN ('V', 'A') THEN %2 ELSE "
            "k.FORRASNEV END "
            "AS szoveg, 0 AS csokkenes, k.MENNYISEG AS novekedes, 0 AS irany FROM KONYV k LEFT JOIN RAKTAR "
            "RF ON "
            "RF.KOD = k.FORRAS WHERE %3%5\n"
            "UNION ALL\n"
            "%1 k.BESZERZESIAR, CASE WHEN k.MOZGASKOD = 'A' THEN %4 ELSE k.CELNEV END, k.MENNYISEG, 0, 1 "
            "FROM "
            "KONYV k LEFT JOIN RAKTAR RC ON RC.KOD = k.CEL WHERE %6%5) c ORDER BY c.SORSZAM, c.irany")
            .arg(select, source, QLatin1String(kEnters), target, dates, QLatin1String(kLeaves));
    QSqlQuery q = connection.execNamed(sql, params);
    QList<CardRow> rows;
    // The balance follows the query's order: from an opening of 75, an increase of 20 gives 95 and
    // then a decrease of 30 gives 65. Sorting the rows afterwards would make the stored balances
    // meaningless.
    double balance = opening;
    while (q.next()) {
        CardRow r;
        r.serial = q.value(QStringLiteral("sorszam")).toInt();
        r.date = q.value(QStringLiteral("datum")).toDate();
        r.document = q.value(QStringLiteral("bizonylatszam")).toString();
        r.code = q.value(QStringLiteral("mozgaskod")).toString();
        r.price = q.value(QStringLiteral("beszerzesiar")).toDouble();
        r.text = q.value(QStringLiteral("szoveg")).toString();
        r.decrease = q.value(QStringLiteral("csokkenes")).toDouble();
        r.increase = q.value(QStringLiteral("novekedes")).toDouble();
        r.quantityDecimals = q.value(QStringLiteral("kmennyiseg")).toInt();
        r.netDecimals = q.value(QStringLiteral("knetto")).toInt();
        r.unitPriceDecimals = q.value(QStringLiteral("kegysegar")).toInt();
        balance += r.increase - r.decrease;
        r.balance = balance;
        rows << r;
    }
    return rows;
}

// Chooses by the class of the code, not the code itself; 'V' shares the word of 'B', and a class
// not listed gives an empty text.
QString WarehouseStockQuery::MovementWord(const QString& code) {
    switch (ClassifyMovementCode(code).toLatin1()) {
    case 'A':
        return Msg::rsAtadas.text();
    case 'B':
    case 'V':
        return Msg::rsBevet.text();
    case 'K':
        return Msg::rsKivet.text();
    default:
        return {};
    }
}

} // namespace cv
