// SPDX-License-Identifier: LicenseRef-Corvantis
#include "receipts/list/ReceiptListQuery.h"

#include "common/Language.h"
#include "common/LanguageFormats.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv {

namespace {

// Builds the receipt list's SELECT, its totals and the printed description from the same criteria.
// Sql and ReadTotals share one WHERE helper, which also puts the bound values into params, so rows
// and totals cover the same receipts. Both statements must keep the alias b for the receipt table,
// because the helper's conditions use it. Description reads the criteria on its own, so a new
// filter needs a line there too.
QString conditions(const ReceiptListCriteria& c, QVariantMap& params) {
    QString where = QStringLiteral("WHERE 1 = 1");
    if (c.from.isValid()) {
        where += QStringLiteral(" AND b.datum >= CAST(:datumtol AS timestamp)");
        params.insert(QStringLiteral("datumtol"), c.from.toString(Qt::ISODate));
    }
    if (c.until.isValid()) {
        // The whole last day: a receipt issued late on it is in.
        where += QStringLiteral(" AND b.datum < CAST(:datumig AS timestamp)");
        // An end date of 31 March is bound as 1 April: with the < above, 31 March 23:59 is in and
        // 1 April 00:00 is out.
        params.insert(QStringLiteral("datumig"), c.until.addDays(1).toString(Qt::ISODate));
    }
    if (c.notInvoicedOnly)
        where += QStringLiteral(" AND coalesce(b.szamlaszam, '') = ''");
    return where;
}

} // namespace

// Gives back four lines, SELECT, FROM, WHERE and ORDER BY. The text is of use only together with
// the values added to params.
QStringList ReceiptListQuery::Sql(const ReceiptListCriteria& c, const QString& order, QVariantMap& params) {
    static const QStringList orders{QStringLiteral("Sorszam"),   QStringLiteral("Datum"),
                                    QStringLiteral("Netto"),     QStringLiteral("Brutto"),
                                    QStringLiteral("CelSzoveg"), QStringLiteral("ForrasSzoveg")};
    // A column name can't be bound as a value, so only names from the list reach the text. The
    // comparison is case-sensitive: "datum" sorts by Sorszam.
    const QString by = orders.contains(order) ? order : QStringLiteral("Sorszam");
    const QString name = CurrentLanguageColumn(QStringLiteral("megnevezes"));
    // Keeps the column name within szoveg1 to szoveg3: 0 becomes 1, 5 becomes 3.
    const int language = qBound(1, CurrentLanguageNumber(), 3);
    // The single arg call fills all places in one pass, so a % in an inserted text isn't taken for
    // another place.
    return QStringLiteral(
               "SELECT coalesce(r.%1, r.megnevezes) AS ForrasSzoveg, u.nev AS CelSzoveg, b.sorszam AS "
               "Sorszam, "
               "b.rontott AS Rontott, b.kbrutto AS KBrutto, b.knetto AS KNetto, b.kafaertek AS KAFAERTEK, "
               "b.datum AS Datum, b.netto AS Netto, b.afaertek AS Afaertek, b.brutto AS Brutto, "
               "b.kpfizetve AS Kpfizetve, b.megjegyzes AS Megjegyzes, b.raktar AS Raktar, b.ugyfelkod AS "
               "Ugyfelkod, "
               "b.szamlaszam AS Szamlaszam, b.fizetesimod AS Fizetesimod, b.penztaroskod AS Penztaroskod, "
               "b.kasszakod AS Kasszakod, b.reszlegszam AS RESZLEGSZAM, b.munkaszam AS MUNKASZAM, "
               "b.azonosito AS Azonosito, coalesce(k1.%1, k1.megnevezes) AS kasszanev, p1.nev AS "
               "penztarosnev, "
               "f1.szoveg%2 AS fizmodszoveg\n"
               "FROM penztargep_blokk b LEFT JOIN ugyfel1 u ON b.ugyfelkod = u.kod "
               "LEFT JOIN penztargep_kassza k1 ON b.kasszakod = k1.id "
               "LEFT JOIN penztargep_penztaros p1 ON b.penztaroskod = p1.id "
               "LEFT JOIN fizmod f1 ON b.fizetesimod = f1.kod LEFT JOIN raktar r ON b.raktar = r.kod\n"
               "%3\n"
               "ORDER BY %4")
        .arg(name, QString::number(language), conditions(c, params), by)
        .split(QLatin1Char('\n'));
}

ReceiptListQuery::Totals ReceiptListQuery::ReadTotals(DbConnection& db, const ReceiptListCriteria& c) {
    QVariantMap params;
    // Voided receipts are counted but not summed: 100, 200 and 300 with the 200 voided give a
    // count of 3 and a sum of 400. Without rows sum is null, and coalesce makes it 0.
    const QString sql =
        QStringLiteral("SELECT count(*), coalesce(sum(b.netto) FILTER (WHERE b.rontott = 0), 0), "
                       "coalesce(sum(b.brutto) FILTER (WHERE b.rontott = 0), 0) FROM penztargep_blokk b ") +
        conditions(c, params);
    QSqlQuery q = db.execNamed(sql, params);
    Totals t;
    if (q.next()) {
        t.count = q.value(0).toInt();
        t.net = q.value(1).toDouble();
        t.gross = q.value(2).toDouble();
    }
    return t;
}

// The end date is shown as chosen, not as the following day that the query binds.
QStringList ReceiptListQuery::Description(const ReceiptListCriteria& c, const QString& notInvoicedText) {
    QStringList lines;
    if (c.from.isValid())
        lines << DateText(c.from) + QLatin1Char(' ') + Msg::frDatumTol.text();
    if (c.until.isValid())
        lines << DateText(c.until) + QLatin1Char(' ') + Msg::frDatumIg.text();
    if (c.notInvoicedOnly)
        lines << notInvoicedText;
    return lines;
}

} // namespace cv
