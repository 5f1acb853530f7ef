// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/orderlist/ProductOrderQuery.h"

#include "common/Messages.h"

namespace cv {

namespace {

// The LIKE pattern of a "starts with" filter: "abc" becomes "ABC%". The columns it is matched with
// are wrapped in upper(), so the pattern has to be upper case as well. The text is escaped before
// the percent sign is added, so that sign stays a wildcard.
QString prefix(const QString& text) {
    return EscapeSqlText(text, false, true).toUpper() + QLatin1Char('%');
}

// Joins the lines of a group condition into one term of the WHERE list. The list is later joined
// with " AND ", so a trailing AND has to go or the statement would hold two in a row: "(x) AND"
// becomes "(x)".
QString fragment(QStringList lines) {
    QString text = lines.join(QLatin1Char('\n')).trimmed();
    // Works only on trimmed text: a line break or a space after the AND would hide it from this
    // test.
    if (text.endsWith(QLatin1String("AND")))
        text.chop(3);
    return text.trimmed();
}

// What tells the three kinds of item rows apart: their header, its columns and its closed state.
struct ItemSource {
    // Bound as :mozgaskod. Item rows of all kinds lie in one table, so the join alone does not
    // tell a confirmation with the key 12 from a supplier order with the key 12.
    QString movementCode;
    QString join;     // the header joined to the item row k as vm
    QString issued;   // the issue date column
    QString deadline; // the deadline (an invoice's fulfilment date)
    // Used both as it stands and after NOT, so an expression with OR must carry its own brackets.
    QString closed;   // the closed condition; empty: the status does not apply
    QString number;   // the document's number as shown
    QString kod;      // its KOD, NULL for invoices
    QString year;     // its year, NULL for invoices
    QString order;    // the documents' order within a product
};

// Builds the statement as four lines, SELECT, FROM, WHERE and ORDER BY, with src giving what
// differs by kind. Each placeholder is added together with its value in p, so the two agree only
// if they are changed together. d may be null; the conditions are the same with or without it.
QStringList itemsSql(const ItemSource& src, const ProductOrderCriteria& k, QVariantMap& p, QStringList* d) {
    // The caller's map may hold the values of an earlier query, whose placeholders this statement
    // need not have.
    p.clear();
    const QString& issued = src.issued;
    const QString& closed = src.closed;
    QStringList w{QStringLiteral("k.mozgaskod = :mozgaskod"), QStringLiteral("coalesce(k2.rejtett, 0) = 0")};
    p.insert(QStringLiteral("mozgaskod"), src.movementCode);
    // Leaving out one kind asks for the other. With both flags off the two conditions contradict
    // each other and the query gives no rows; the open and closed flags below work the same way.
    if (!k.IncludeNormal)
        w << QStringLiteral("vm.rontott = 1");
    if (!k.IncludeVoided)
        w << QStringLiteral("vm.rontott = 0");
    if (!closed.isEmpty() && !k.IncludeOpen)
        w << closed;
    // NOT covers the whole condition: in SQL it binds more loosely than the equals sign, and the
    // condition with OR is bracketed.
    if (!closed.isEmpty() && !k.IncludeClosed)
        w << QStringLiteral("NOT ") + closed;
    if (k.IssueDateFrom.isValid()) {
        w << issued + QStringLiteral(" >= CAST(:kelttol AS date)");
        p.insert(QStringLiteral("kelttol"), k.IssueDateFrom.toString(Qt::ISODate));
    }
    if (k.IssueDateTo.isValid()) {
        // The upper bound is the start of the next day, so a time within the last day still
        // counts: up to 2024-03-31 means before 2024-04-01, which keeps 2024-03-31 15:40.
        w << issued + QStringLiteral(" < CAST(:keltig AS date) + 1");
        p.insert(QStringLiteral("keltig"), k.IssueDateTo.toString(Qt::ISODate));
    }
    // One description line covers both ends of the range, hence a test of its own after the two
    // conditions.
    if (d && (k.IssueDateFrom.isValid() || k.IssueDateTo.isValid()))
        AddFilterDescriptionLine(*d,
                                 OrderListText("msgVisszaigKelt", QStringLiteral("Visszaigazolás kelte: ")) +
                                     DescribeDateRange(k.IssueDateFrom, k.IssueDateTo));
    if (k.DeadlineFrom.isValid()) {
        w << src.deadline + QStringLiteral(" >= CAST(:szallitastol AS date)");
        p.insert(QStringLiteral("szallitastol"), k.DeadlineFrom.toString(Qt::ISODate));
    }
    if (k.DeadlineTo.isValid()) {
        w << src.deadline + QStringLiteral(" < CAST(:szallitasig AS date) + 1");
        p.insert(QStringLiteral("szallitasig"), k.DeadlineTo.toString(Qt::ISODate));
    }
    if (d && (k.DeadlineFrom.isValid() || k.DeadlineTo.isValid()))
        AddFilterDescriptionLine(*d,
                                 OrderListText("msgSzallHatIdo", QStringLiteral("Szállítási határidő: ")) +
                                     DescribeDateRange(k.DeadlineFrom, k.DeadlineTo));
    // A product picked from the list is matched by its key alone and the typed texts do not narrow
    // the rows further. Without a key the code and the name each work as a prefix, and both must
    // match when both are given.
    if (k.ProductChosen && k.ProductKod != 0) {
        w << QStringLiteral("k.arukod = :arukod");
        p.insert(QStringLiteral("arukod"), k.ProductKod);
    } else {
        if (!k.ProductCodeText.isEmpty()) {
            w << QStringLiteral("upper(a1.arukod) LIKE :termekkod");
            p.insert(QStringLiteral("termekkod"), prefix(k.ProductCodeText));
        }
        if (!k.ProductNameText.isEmpty()) {
            w << QStringLiteral("upper(k2.arumegnevezes) LIKE :termeknev");
            p.insert(QStringLiteral("termeknev"), prefix(k.ProductNameText));
        }
    }
    if (d && !k.ProductCodeText.isEmpty())
        AddFilterDescriptionLine(*d, DescribeProductCodeStartsWith(k.ProductCodeText));
    if (d && !k.ProductNameText.isEmpty())
        AddFilterDescriptionLine(*d, DescribeProductNameStartsWith(k.ProductNameText));
    if (!k.TariffNumberText.isEmpty()) {
        w << QStringLiteral("upper(k2.vtsz) LIKE :vtsz");
        p.insert(QStringLiteral("vtsz"), prefix(k.TariffNumberText));
        if (d)
            AddFilterDescriptionLine(*d, DescribeTariffNumberStartsWith(k.TariffNumberText));
    }
    // No group checked means no filter at all, not an empty result.
    if (!NoneCheckedInGroups(k.ProductGroups)) {
        QStringList sql;
        AddGroupsCondition(k.ProductGroups, sql, QStringLiteral("a2.acsop"), false);
        w << fragment(sql);
        if (d)
            AddCheckedGroupsDescription(k.ProductGroups, *d, Msg::frTermekcsoportok.text());
    }
    if (!NoneCheckedInGroups(k.CustomerGroups)) {
        QStringList sql;
        AddGroupsCondition(k.CustomerGroups, sql, QStringLiteral("u2.ucsop"), false);
        w << fragment(sql);
        if (d)
            AddCheckedGroupsDescription(k.CustomerGroups, *d, Msg::frUgyfelcsoportok.text());
    }
    // The partner is the first line of the header's address text, cut at the carriage return. The
    // product and customer tables are joined with LEFT JOIN, so an item without a matching record
    // stays in the list unless a filter asks for that record's columns.
    return {
        QStringLiteral(
            "SELECT k.sorszam AS SORSZAM, %1 AS KOD, %2 AS AZONOSITO, %3 AS EVSZAM, CAST(%4 AS "
            "date) AS KKELT, CAST(%5 AS date) AS SZALLITAS, split_part(coalesce(vm.egyedicim, ''), "
            "chr(13), 1) AS UGYFEL, vm.ugyfelkod AS UGYFELKOD, a1.arukod AS TERMEKKOD, k2.arumegnevezes AS "
            "ARUMEGNEVEZES, "
            "k.mennyiseg AS MENNYISEG, k.mee AS MEE, k.netto AS NETTO, vm.rontott AS RONTOTT")
            .arg(src.kod, src.number, src.year, issued, src.deadline),
        QStringLiteral("FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam ") + src.join +
            QStringLiteral(" LEFT JOIN aru1 a1 ON a1.kod = k.arukod LEFT JOIN aru2 a2 ON a2.kod = k.arukod "
                           "LEFT JOIN ugyfel2 u2 ON u2.kod = vm.ugyfelkod"),
        QStringLiteral("WHERE ") + w.join(QStringLiteral(" AND ")),
        QStringLiteral("ORDER BY a1.arukod, ") + src.order};
}

} // namespace

// Fills the source for the two kinds of orders. Their headers share most column names, so only the
// table, the movement code, the issue date and the closed condition depend on the mode.
QStringList ProductOrderQuery::Sql(OrderListMode mode, const ProductOrderCriteria& k, QVariantMap& p,
                                   QStringList* d) {
    const bool c = mode == OrderListMode::Confirmations;
    ItemSource src;
    src.movementCode = OrderListQuery::ItemKind(mode);
    // The item row holds its document's number as text, so the numeric header key is cast to text
    // for the match.
    src.join = QStringLiteral("JOIN %1 vm ON CAST(vm.kod AS varchar(20)) = k.bizonylatszam")
                   .arg(OrderListQuery::HeaderTable(mode));
    src.issued = c ? QStringLiteral("vm.kkelt") : QStringLiteral("vm.kelt");
    src.deadline = QStringLiteral("vm.szallitas");
    // A confirmation has no closed flag in this condition: it counts as closed once it has an
    // invoice number or a document number. The brackets keep the OR together under NOT and between
    // the ANDs.
    src.closed =
        c ? QStringLiteral("(coalesce(vm.szamlaszam, '') <> '' OR coalesce(vm.bizonylatszam, 0) <> 0)")
          : QStringLiteral("vm.lezart = 1");
    src.number = QStringLiteral("vm.azonosito");
    src.kod = QStringLiteral("vm.kod");
    src.year = QStringLiteral("vm.evszam");
    src.order = QStringLiteral("vm.kod");
    return itemsSql(src, k, p, d);
}

// Invoices are joined by their number, which is text already. src.closed stays empty, so neither
// status flag adds a condition.
QStringList ProductOrderQuery::InvoiceSql(const ProductOrderCriteria& k, QVariantMap& p, QStringList* d) {
    ItemSource src;
    src.movementCode = QStringLiteral("S");
    src.join = QStringLiteral("JOIN kimeno vm ON vm.szamlaszam = k.bizonylatszam");
    src.issued = QStringLiteral("vm.kelt");
    src.deadline = QStringLiteral("vm.teljesites");
    src.number = QStringLiteral("vm.szamlaszam");
    // Typed NULLs keep KOD and EVSZAM in the result as integer columns, so the rows have the same
    // columns as those of the orders.
    src.kod = QStringLiteral("CAST(NULL AS integer)");
    src.year = QStringLiteral("CAST(NULL AS integer)");
    src.order = QStringLiteral("vm.szamlaszam");
    return itemsSql(src, k, p, d);
}

} // namespace cv
