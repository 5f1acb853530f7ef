// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/OrderDifference.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/DocumentNumbering.h"
#include "common/ListFilters.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlHelpers.h"
#include "common/Stock.h"
#include "platform/RunInTransaction.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlRecord>
#include <array>
#include <cmath>
#include <optional>

namespace cv {

namespace {

DbConnection& company() {
    return DataModule().CompanyConnection();
}

QString headerTable(const QString& kind) {
    return kind == QLatin1String("R") ? QStringLiteral("vmegrendeles") : QStringLiteral("szmegrendeles");
}

// One item row as the comparison sees it.
struct ItemKey {
    QString itemId; // the order item's identifier (KONYV.SORSZAM as text); part of the key in one case
    QString product, unit, customs, name, serial;
    double discount = 0;
    int warehouse = 0;
};

struct KeyRules {
    bool byItemId = false;   // price-less delivery notes
    bool byDiscount = false; // the discount setting of the kind
};

QString keyText(const ItemKey& k, const KeyRules& rules) {
    QStringList parts{k.product, k.unit, k.customs, k.name, k.serial, QString::number(k.warehouse)};
    if (rules.byItemId)
        parts.prepend(k.itemId);
    else if (rules.byDiscount)
        parts << QString::number(k.discount, 'g', 15);
    return parts.join(QChar(0x1f));
}

QString text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// A row of the order (KONYV with KONYV2), by column name.
struct OrderRow {
    QHash<QString, QVariant> v;
    QVariant operator[](const char* column) const { return v.value(QString::fromLatin1(column)); }
    int sorszam() const { return (*this)["sorszam"].toInt(); }
    ItemKey key() const {
        ItemKey k;
        k.itemId = QString::number(sorszam());
        k.product = text((*this)["arukod"]);
        k.unit = text((*this)["mee"]);
        k.customs = text((*this)["vtsz"]);
        k.name = text((*this)["arumegnevezes"]);
        k.serial = text((*this)["gyariszam"]);
        k.discount = (*this)["engedmenyszazalek"].toDouble();
        k.warehouse = (*this)["forras"].toInt();
        return k;
    }
};

QList<OrderRow> readRows(QSqlQuery q) {
    QList<OrderRow> rows;
    while (q.next()) {
        OrderRow row;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            row.v.insert(r.fieldName(i).toLower(), q.value(i));
        rows << row;
    }
    return rows;
}

const QString kOrderRows = QStringLiteral(
    "SELECT k.*, k2.arumegnevezes, k2.vtsz, k2.gyariszam, k2.engedmenyszazalek, k2.megjegyzes, "
    "k2.reszlegszam, k2.munkaszam, k2.rejtett FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam "
    "WHERE k.mozgaskod = ? AND k.bizonylatszam = ? ");

// The hidden component rows of an assembled product in the order, with their quantity per unit of
// the product (none when the component is not in ALKATRESZEK any more).
struct ComponentRow {
    OrderRow row;
    std::optional<double> perUnit;
};

// The server's rounding of an amount (what kerekit does) written out, so that a statement over many
// rows is planned once instead of calling the function for each row.
QString rounded(const QString& amount, const QString& decimals) {
    return QStringLiteral("CAST(round(CAST(%1 AS numeric(28, 6)), %2) AS numeric(28, 6))")
        .arg(amount, decimals);
}

// The component rows of every assembled product of the order, read at once: the hidden rows and the
// products' component lists in one statement each.
QHash<int, QList<ComponentRow>> componentRows(const QString& kind, int orderCode,
                                              const QSet<int>& assembled) {
    QHash<int, QList<ComponentRow>> out;
    if (assembled.isEmpty())
        return out;
    const QString products = SqlIntArray(assembled.values());
    const QList<OrderRow> rows = readRows(company().exec(
        kOrderRows +
            QStringLiteral("AND k2.rejtett = 1 AND k.arukod IN (SELECT alkatreszkod FROM alkatreszek "
                           "WHERE kesztermekkod = ANY(CAST(? AS int[]))) ORDER BY k.sorszam"),
        {kind, QString::number(orderCode), products}));
    QHash<QPair<int, int>, double> perUnit;
    QSqlQuery q =
        company().exec(QStringLiteral("SELECT kesztermekkod, alkatreszkod, mennyiseg FROM alkatreszek "
                                      "WHERE kesztermekkod = ANY(CAST(? AS int[]))"),
                       {products});
    while (q.next()) {
        const QPair<int, int> key{q.value(0).toInt(), q.value(1).toInt()};
        if (!perUnit.contains(key))
            perUnit.insert(key, q.value(2).toDouble());
    }
    for (int product : assembled)
        for (const OrderRow& row : rows) {
            const QPair<int, int> key{product, row["arukod"].toInt()};
            if (perUnit.contains(key))
                out[product] << ComponentRow{row, perUnit.value(key)};
        }
    return out;
}

// Many amounts rounded on the server in one round trip: add() gives the slot, run() fills them all.
class RoundingBatch {
public:
    int add(int decimals, double amount) {
        m_requests.append({decimals, amount});
        return int(m_requests.size()) - 1;
    }
    void run() { m_results = RoundEachOnServer(company(), m_requests); }
    double at(int slot) const { return m_results.value(slot); }

private:
    QList<RoundingRequest> m_requests;
    QList<double> m_results;
};

// A component's quantity for the product's: per unit of the product, rounded on the row's decimals.
// Its slot in the batch, or -1 when the quantity stands as it is.
struct PendingQuantity {
    double raw = 0;
    int slot = -1;
    double value(const RoundingBatch& batch) const { return slot < 0 ? raw : batch.at(slot); }
};

PendingQuantity componentQuantity(RoundingBatch& batch, const ComponentRow& c, double quantity,
                                  int decimals) {
    if (!c.perUnit)
        return {quantity, -1};
    return {quantity, batch.add(decimals, quantity * *c.perUnit)};
}

// A row of the difference order before it is written.
struct DifferenceRow {
    OrderRow source; // the order row it comes from (prices, texts, decimals)
    int product = 0;
    PendingQuantity quantity;
    PendingQuantity correction;
    bool hidden = false;
    double net = 0;
    double currencyValue = 0;
};

// A counter change of a product in a warehouse: a confirmation reserves, a supplier order is incoming.
struct CounterChange {
    int product = 0;
    int warehouse = 0;
    PendingQuantity quantity;
};

// Every counter change in two statements: the missing counter rows, then the sums per row.
void adjustCounters(const QString& kind, const QList<CounterChange>& changes, const RoundingBatch& batch) {
    if (changes.isEmpty())
        return;
    QList<int> products, warehouses;
    QList<double> quantities;
    for (const CounterChange& c : changes) {
        products << c.product;
        warehouses << c.warehouse;
        quantities << c.quantity.value(batch);
    }
    DbConnection& db = company();
    const QVariantList arrays{SqlIntArray(products), SqlIntArray(warehouses), SqlFloatArray(quantities)};
    const QString changed = QStringLiteral(
        "SELECT u.p, u.w, sum(u.q) AS q FROM unnest(CAST(? AS int[]), CAST(? AS int[]), CAST(? AS float8[])) "
        "AS u(p, w, q) GROUP BY u.p, u.w");
    db.exec(
        QStringLiteral("INSERT INTO rakkeszm (arukod, rakkod, foglalt, beerkezo, megrendelt, kmennyiseg) "
                       "SELECT c.p, c.w, 0, 0, 0, ? FROM (%1) c WHERE NOT EXISTS (SELECT 1 FROM rakkeszm r "
                       "WHERE r.arukod = c.p AND r.rakkod = c.w) ON CONFLICT DO NOTHING")
            .arg(changed),
        QVariantList{int(Session().QuantityDecimals)} + arrays);
    const QString column =
        kind == QLatin1String("R") ? QStringLiteral("foglalt") : QStringLiteral("beerkezo");
    db.exec(QStringLiteral("UPDATE rakkeszm r SET %1 = r.%1 + c.q FROM (%2) c WHERE r.arukod = c.p AND "
                           "r.rakkod = c.w")
                .arg(column, changed),
            arrays);
}

// The order's rows that go, with their text rows, in two statements.
void deleteRows(const QList<int>& sorszams) {
    if (sorszams.isEmpty())
        return;
    const QString ids = SqlIntArray(sorszams);
    company().exec(QStringLiteral("DELETE FROM konyv2 WHERE sorszam = ANY(CAST(? AS int[]))"), {ids});
    company().exec(QStringLiteral("DELETE FROM konyv WHERE sorszam = ANY(CAST(? AS int[]))"), {ids});
}

// The kept quantities, and each row's values computed again from it on the server, in one statement:
// the net from the quantity, the VAT from that net, the currency value from the quantity.
void keepQuantities(const QList<QPair<int, double>>& kept) {
    if (kept.isEmpty())
        return;
    QList<int> sorszams;
    QStringList quantities;
    for (const auto& [sorszam, quantity] : kept) {
        sorszams << sorszam;
        quantities << FloatToSqlText(Session().QuantityDecimals, quantity);
    }
    const QString net = rounded(QStringLiteral("q.m * k.egysegar"), QStringLiteral("k.knetto"));
    company().exec(
        QStringLiteral("UPDATE konyv k SET mennyiseg = q.m, netto = %1, afaertek = %2, valutaertek = %3 "
                       "FROM unnest(CAST(? AS int[]), CAST(? AS float8[])) AS q(s, m) WHERE k.sorszam = q.s")
            .arg(net, rounded(net + QStringLiteral(" * k.afakulcs / 100"), QStringLiteral("k.kafa")),
                 rounded(QStringLiteral("q.m * k.valutaegysegar"), QStringLiteral("k.knetto"))),
        {SqlIntArray(sorszams), QLatin1Char('{') + quantities.join(QLatin1Char(',')) + QLatin1Char('}')});
}

// The document's items by key, with the order item a row of each key was made from.
struct DocumentSide {
    QHash<QString, double> quantity;
    QHash<QString, QString> itemId;
};

Field* anyField(DataSet& items, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (Field* f = items.findField(QString::fromLatin1(n)))
            return f;
    return nullptr;
}

DocumentSide readDocument(DataSet& items, const KeyRules& rules) {
    DocumentSide side;
    Field& product = items.fieldByName(QStringLiteral("ARUKOD"));
    Field& quantity = items.fieldByName(QStringLiteral("MENNYISEG"));
    Field* unit = items.findField(QStringLiteral("MEE"));
    Field* customs = items.findField(QStringLiteral("VTSZ"));
    Field* name = items.findField(QStringLiteral("ARUMEGNEVEZES"));
    Field* serial = items.findField(QStringLiteral("GYARISZAM"));
    Field* discount = items.findField(QStringLiteral("ENGEDMENYSZAZALEK"));
    Field* itemId = items.findField(QStringLiteral("BIZTETELAZON"));
    Field* warehouse = anyField(items, {"CELKOD", "RAKTAR", "FORRAS"});
    const Bookmark mark = items.bookmark();
    for (bool more = items.first(); more && !items.eof(); more = items.next()) {
        ItemKey k;
        k.itemId = itemId ? itemId->asString() : QString();
        k.product = text(product.value());
        k.unit = unit ? unit->asString() : QString();
        k.customs = customs ? customs->asString() : QString();
        k.name = name ? name->asString() : QString();
        k.serial = serial ? serial->asString() : QString();
        k.discount = discount ? discount->asFloat() : 0;
        k.warehouse = warehouse ? warehouse->asInteger() : 0;
        const QString key = keyText(k, rules);
        if (!side.quantity.contains(key))
            side.itemId.insert(key, k.itemId);
        side.quantity[key] += quantity.asFloat();
    }
    if (mark)
        items.gotoBookmark(mark);
    return side;
}

// The quantity of the one document key made from this order item; 0 unless exactly one.
double documentQuantityByItemId(const DocumentSide& side, const QString& itemId) {
    QString found;
    int count = 0;
    for (auto it = side.itemId.cbegin(); it != side.itemId.cend(); ++it)
        if (!itemId.isEmpty() && it.value() == itemId) {
            found = it.key();
            ++count;
        }
    return count == 1 ? side.quantity.value(found) : 0;
}

// The header totals of orders from their items that are not hidden: the net, the gross as the net and
// the VAT of the items, the currency totals from them at the order's rate.
void recalcHeaders(const QString& kind, const QList<int>& orderCodes) {
    if (orderCodes.isEmpty())
        return;
    const QString table = headerTable(kind);
    const QString items = QStringLiteral(
        "(SELECT %1 FROM konyv k JOIN konyv2 k2 ON k.sorszam = k2.sorszam WHERE k2.rejtett = 0 "
        "AND k.bizonylatszam = CAST(h.kod AS varchar) AND k.mozgaskod = '%2')");
    DbConnection& db = company();
    const QString codes = SqlIntArray(orderCodes);
    db.exec(QStringLiteral("UPDATE %1 h SET netto = coalesce(%2, 0), brutto = coalesce(%3, 0) "
                           "WHERE kod = ANY(CAST(? AS int[]))")
                .arg(table, items.arg(QStringLiteral("sum(k.netto)"), kind),
                     items.arg(QStringLiteral("sum(k.netto) + sum(k.afaertek)"), kind)),
            {codes});
    db.exec(QStringLiteral("UPDATE %1 SET valutanetto = kerekit(CAST(netto / arfolyam AS numeric), knetto), "
                           "valutabrutto = kerekit(CAST(brutto / arfolyam AS numeric), kbrutto) "
                           "WHERE kod = ANY(CAST(? AS int[]))")
                .arg(table),
            {codes});
}

// The rows' net and currency value from their quantities, as the line arithmetic works them out (the
// price and the quantity rounded, then their product), in two round trips for all rows.
void valueRows(QList<DifferenceRow>& rows, const RoundingBatch& quantities) {
    const SessionState& session = Session();
    RoundingBatch factors;
    QList<std::array<int, 4>> factorSlots;
    for (const DifferenceRow& d : rows) {
        const OrderRow& s = d.source;
        const double quantity = d.quantity.value(quantities);
        factorSlots.append(
            std::array<int, 4>{factors.add(session.UnitPriceDecimals, s["egysegar"].toDouble()),
                               factors.add(session.QuantityDecimals, quantity),
                               factors.add(s["kegysegar"].toInt(), s["valutaegysegar"].toDouble()),
                               factors.add(s["kmennyiseg"].toInt(), quantity)});
    }
    factors.run();
    RoundingBatch products;
    QList<QPair<int, int>> productSlots;
    for (int i = 0; i < rows.size(); ++i) {
        const auto& f = factorSlots[i];
        productSlots.append(
            {products.add(session.NetDecimals, factors.at(f[0]) * factors.at(f[1])),
             products.add(rows[i].source["knetto"].toInt(), factors.at(f[2]) * factors.at(f[3]))});
    }
    products.run();
    for (int i = 0; i < rows.size(); ++i) {
        rows[i].net = products.at(productSlots[i].first);
        rows[i].currencyValue = products.at(productSlots[i].second);
    }
}

int writeDifferenceOrder(const QString& kind, int orderCode, const QList<DifferenceRow>& rows,
                         const RoundingBatch& quantities, QList<CounterChange>& counters) {
    DbConnection& db = company();
    const QString table = headerTable(kind);
    double net = 0, gross = 0, currencyNet = 0, currencyGross = 0;
    for (const DifferenceRow& d : rows) {
        if (d.hidden)
            continue;
        const double rate = d.source["afakulcs"].toDouble();
        net += d.net;
        gross += d.net * (1 + rate / 100);
        currencyNet += d.currencyValue;
        currencyGross += d.currencyValue * (1 + rate / 100);
    }
    const QVariant identifier =
        db.scalar(QStringLiteral("SELECT azonosito FROM %1 WHERE kod = ?").arg(table), {orderCode});
    const int newCode = AllocateOrderCode(db, kind == QLatin1String("R"));
    const QString copied = kind == QLatin1String("R")
                               ? QStringLiteral("bkelt, kkelt, szallitas, megrendeles, aktivalas")
                               : QStringLiteral("kelt, szallitas, aktivalas");
    const QString copiedValues = kind == QLatin1String("R")
                                     ? QStringLiteral("bkelt, kkelt, szallitas, 0, NULL")
                                     : QStringLiteral("kelt, szallitas, aktivalas");
    const QString common = QStringLiteral(
        "evszam, afanelkul, ugyfelkod, ugyfelcimkod, raktarkod, csopkod, felsoszoveg, alsoszoveg, egyedicim, "
        "kegysegar, kmennyiseg, valutakod, arfolyam, szallitokod, valutanem, nyelv, knetto, kafa, kbrutto, "
        "kvbrutto, reszlegszam, munkaszam, sablonkod");
    db.exec(QStringLiteral(
                "INSERT INTO %1 (kod, azonosito, netto, brutto, valutanetto, valutabrutto, szamlaszam, "
                "bizonylatszam, kulonbozeti, rontott, atvezetve, %2, %3) "
                "SELECT ?, ?, ?, ?, ?, ?, '', 0, 0, 0, NULL, %4, %3 FROM %1 WHERE kod = ?")
                .arg(table, copied, common, copiedValues),
            {newCode, DifferenceOrderIdentifier(kind, orderCode, identifier.toString()), net, gross,
             currencyNet, currencyGross, orderCode});
    db.exec(QStringLiteral("UPDATE %1 SET kulonbozeti = ? WHERE kod = ?").arg(table), {newCode, orderCode});
    QSqlQuery header =
        db.exec(QStringLiteral("SELECT raktarkod, ugyfelkod FROM %1 WHERE kod = ?").arg(table), {newCode});
    header.next();
    const int warehouse = header.value(0).toInt();
    const int customer = header.value(1).toInt();
    // The rows, each with its text row, in one statement: the values of the order rows they come from,
    // their own quantities and amounts as arrays in the rows' order, the VAT rounded on the server as
    // the other amounts of the row are.
    QList<int> sources, products, hidden;
    QList<double> amounts, nets, currencyValues, vat;
    for (const DifferenceRow& d : rows) {
        sources << d.source.sorszam();
        products << d.product;
        amounts << d.quantity.value(quantities);
        nets << d.net;
        currencyValues << d.currencyValue;
        vat << d.net * d.source["afakulcs"].toDouble() / 100;
        hidden << (d.hidden ? 1 : 0);
        if (d.correction.raw > 0)
            counters.append({d.product, warehouse, d.correction});
    }
    db.exec(
        QStringLiteral(
            "WITH u AS (SELECT nextval(pg_get_serial_sequence('konyv', 'sorszam')) AS sorszam, x.* FROM "
            "(SELECT * FROM unnest(CAST(? AS int[]), CAST(? AS int[]), CAST(? AS float8[]), CAST(? AS "
            "float8[]), CAST(? AS float8[]), CAST(? AS numeric[]), CAST(? AS int[])) WITH ORDINALITY AS "
            "a(src, product, m, net, cur, vat, hidden, n) ORDER BY a.n) x), "
            "k AS (INSERT INTO konyv (sorszam, datum, arukod, forras, cel, mennyiseg, mee, netto, afakod, "
            "afakulcs, mozgaskod, bizonylatszam, valutanem, valutaertek, egyebkoltseg, egysegar, "
            "eredetiegysegar, valutaeredetiegysegar, beszerzesiar, arres, rontott, kegysegar, kmennyiseg, "
            "knetto, arfolyam, valutakod, valutaegysegar, kbrutto, kafa, afaertek) "
            "SELECT u.sorszam, CAST(? AS date), u.product, ?, ?, u.m, s.mee, u.net, s.afakod, s.afakulcs, ?, "
            "?, "
            "s.valutanem, u.cur, coalesce(s.egyebkoltseg, 0), coalesce(s.egysegar, 0), "
            "coalesce(s.eredetiegysegar, 0), coalesce(s.valutaeredetiegysegar, 0), 0, 0, 0, s.kegysegar, "
            "s.kmennyiseg, s.knetto, coalesce(s.arfolyam, 1), coalesce(s.valutakod, 1), "
            "coalesce(s.valutaegysegar, 0), coalesce(s.kbrutto, 0), coalesce(s.kafa, 0), "
            "%1 FROM u JOIN konyv s ON s.sorszam = u.src "
            "ORDER BY u.n "
            "RETURNING sorszam) "
            "INSERT INTO konyv2 (sorszam, arumegnevezes, vtsz, gyariszam, engedmenyszazalek, engedmenyar, "
            "reszlegszam, munkaszam, megjegyzes, knetto, orderitemid, rejtett) "
            "SELECT u.sorszam, coalesce(s2.arumegnevezes, ''), s2.vtsz, s2.gyariszam, "
            "coalesce(s2.engedmenyszazalek, 0), 0, coalesce(s2.reszlegszam, 0), coalesce(s2.munkaszam, 0), "
            "s2.megjegyzes, s.knetto, NULL, u.hidden FROM u JOIN k ON k.sorszam = u.sorszam "
            "JOIN konyv s ON s.sorszam = u.src "
            "JOIN konyv2 s2 ON s2.sorszam = u.src ORDER BY u.n")
            .arg(rounded(QStringLiteral("u.vat"), QStringLiteral("coalesce(s.kafa, 0)"))),
        {SqlIntArray(sources), SqlIntArray(products), SqlFloatArray(amounts), SqlFloatArray(nets),
         SqlFloatArray(currencyValues), SqlFloatArray(vat), SqlIntArray(hidden),
         QDate::currentDate().toString(Qt::ISODate), warehouse, customer, kind, QString::number(newCode)});
    return newCode;
}

} // namespace

QHash<int, int> DifferenceOrdersOf(const QString& kind, const QList<int>& orderCodes) {
    QHash<int, int> out;
    if (orderCodes.isEmpty())
        return out;
    QSqlQuery q = company().exec(
        QStringLiteral("SELECT kod, coalesce(kulonbozeti, 0) FROM %1 WHERE kod = ANY(CAST(? AS int[]))")
            .arg(headerTable(kind)),
        {SqlIntArray(orderCodes)});
    while (q.next())
        out.insert(q.value(0).toInt(), q.value(1).toInt());
    return out;
}

void RecalcDifferenceOrderTotals(const QString& kind, const QList<int>& orderCodes) {
    QList<int> differenceOrders;
    for (int code : DifferenceOrdersOf(kind, orderCodes))
        if (code != 0)
            differenceOrders << code;
    if (differenceOrders.isEmpty())
        return;
    DbConnection& db = company();
    // Inside the caller's transaction the headers go with it.
    if (db.inTransaction())
        recalcHeaders(kind, differenceOrders);
    else
        RunInTransaction(db, [&] { recalcHeaders(kind, differenceOrders); });
}

QString DifferenceOrderIdentifier(const QString& kind, int orderCode, const QString& orderIdentifier) {
    DbConnection& db = company();
    const QString table = headerTable(kind);
    // Back to the first order of the chain; data in which two orders name the same difference order
    // (or a loop) ends the walk where it stands.
    QString first = orderIdentifier;
    int current = orderCode;
    QSet<int> seen{current};
    for (;;) {
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT azonosito, kod FROM %1 WHERE kulonbozeti = ?").arg(table), {current});
        QList<QPair<QString, int>> found;
        while (q.next())
            found.append({q.value(0).toString(), q.value(1).toInt()});
        if (found.size() != 1 || seen.contains(found.first().second))
            break;
        first = found.first().first;
        current = found.first().second;
        seen.insert(current);
    }
    // Forward, counting the orders of the chain.
    int n = 1;
    QVariant next =
        db.scalar(QStringLiteral("SELECT kulonbozeti FROM %1 WHERE kod = ?").arg(table), {current});
    seen = {current};
    while (next.isValid() && !next.isNull() && next.toInt() != 0 && !seen.contains(next.toInt())) {
        const int code = next.toInt();
        seen.insert(code);
        next = db.scalar(QStringLiteral("SELECT kulonbozeti FROM %1 WHERE kod = ?").arg(table), {code});
        if (!next.isValid())
            break;
        ++n;
    }
    const QString suffix = QLatin1Char('/') + QString::number(n);
    return first.left(14 - suffix.size()) + suffix;
}

DifferenceOrderResult CreateDifferenceOrder(int orderCode, const QString& kind, const QString& documentNumber,
                                            const QString& documentCode, DataSet& items,
                                            const DifferenceOrderOptions& options) {
    Q_UNUSED(documentNumber);
    DifferenceOrderResult result;
    const bool confirmation = kind == QLatin1String("R");
    if (options.suppress ||
        !ReadCompanySettingBool(confirmation ? QStringLiteral("Kulonbozeti visszaigazolas keszitese")
                                             : QStringLiteral("Kulonbozeti megrendeles keszitese"),
                                QStringLiteral("1")))
        return result;
    if (!company().inTransaction())
        throw ECorvantis(Msg::MSG_SZAMOZAS_TRANZAKCIO_NELKUL.arg(headerTable(kind)));
    KeyRules rules;
    rules.byItemId = documentCode == QLatin1String("Z") &&
                     ReadCompanySettingBool(QStringLiteral("Szallitolevel arnelkul"), QStringLiteral("0"));
    rules.byDiscount =
        ReadCompanySettingBool(confirmation ? QStringLiteral("Visszaigen kulonbozeti ismerv az engedmeny")
                                            : QStringLiteral("Megrendelesen kulonbozeti ismerv az engedmeny"),
                               QStringLiteral("0"));

    const QList<OrderRow> orderRows =
        readRows(company().exec(kOrderRows + QStringLiteral("AND k2.rejtett = 0 ORDER BY k.sorszam"),
                                {kind, QString::number(orderCode)}));
    QHash<QString, double> ordered;
    for (const OrderRow& row : orderRows)
        ordered[keyText(row.key(), rules)] += row["mennyiseg"].toDouble();
    const DocumentSide document = readDocument(items, rules);

    const int quantityDecimals = Session().QuantityDecimals;
    // The assembled products among the order's, read at once.
    QList<int> productIds;
    for (const OrderRow& row : orderRows)
        productIds << row["arukod"].toInt();
    QSet<int> assembledProducts;
    if (!productIds.isEmpty()) {
        QSqlQuery q = company().exec(
            QStringLiteral(
                "SELECT kod FROM aru2 WHERE coalesce(kesztermek, 0) <> 0 AND kod = ANY(CAST(? AS int[]))"),
            {SqlIntArray(productIds)});
        while (q.next())
            assembledProducts.insert(q.value(0).toInt());
    }
    const QHash<int, QList<ComponentRow>> componentsOf = componentRows(kind, orderCode, assembledProducts);

    // What becomes of each row is decided first; the quantities are rounded together afterwards and
    // every change is written in one statement per step.
    struct Rest {
        int sorszam = 0;
        int decimals = 0;
        QList<ComponentRow> components;
        bool taken = false;
        int keptSlot = -1;
    };
    RoundingBatch quantities;
    QList<int> deleted;
    QList<CounterChange> counters;
    QList<Rest> rests;
    QSet<QString> corrected;
    QList<DifferenceRow> differences;
    for (const OrderRow& row : orderRows) {
        const QString key = keyText(row.key(), rules);
        const int product = row["arukod"].toInt();
        const int decimals = row["kmennyiseg"].toInt();
        const bool assembled = assembledProducts.contains(product);
        const QList<ComponentRow> components = componentsOf.value(product);
        if (!ordered.contains(key)) {
            // An earlier row of the same key settled the key: this row goes, with its components.
            for (const ComponentRow& c : components)
                deleted << c.row.sorszam();
            deleted << row.sorszam();
            continue;
        }
        const double total = ordered.value(key);
        const bool taken = document.quantity.contains(key);
        const double takenQuantity = document.quantity.value(key);
        if (taken && std::fabs(total) <= std::fabs(takenQuantity)) {
            // Taken over whole: the over-delivered quantity goes onto the counters once per key.
            if (!corrected.contains(key)) {
                corrected.insert(key);
                const double d = std::fabs(total - takenQuantity);
                if (assembled) {
                    for (const ComponentRow& c : components)
                        counters.append({c.row["arukod"].toInt(), c.row["forras"].toInt(),
                                         componentQuantity(quantities, c, d, decimals)});
                } else {
                    counters.append({product, row["forras"].toInt(), {d, -1}});
                }
            }
            continue;
        }
        const double rest = total - (taken ? takenQuantity : 0);
        const double correction =
            taken ? 0 : documentQuantityByItemId(document, QString::number(row.sorszam()));
        differences.append({row, product, {rest, -1}, {correction, -1}, false, 0, 0});
        for (const ComponentRow& c : components)
            differences.append({c.row, c.row["arukod"].toInt(),
                                componentQuantity(quantities, c, rest, decimals),
                                componentQuantity(quantities, c, correction, decimals), true, 0, 0});
        // What the order keeps is judged by the product's own row (also for an assembled product).
        rests.append(
            {row.sorszam(), decimals, components, taken, quantities.add(quantityDecimals, total - rest)});
        ordered.remove(key);
    }
    quantities.run();

    // The kept rows, their components' kept quantities rounded together.
    RoundingBatch keptComponents;
    QList<QPair<int, double>> kept;
    QList<QPair<int, PendingQuantity>> keptPending;
    for (const Rest& r : rests) {
        const double keep = quantities.at(r.keptSlot);
        if (r.taken && keep != 0) {
            kept.append({r.sorszam, keep});
            for (const ComponentRow& c : r.components)
                keptPending.append({c.row.sorszam(), componentQuantity(keptComponents, c, keep, r.decimals)});
        } else {
            for (const ComponentRow& c : r.components)
                deleted << c.row.sorszam();
            deleted << r.sorszam;
        }
    }
    // The corrections go onto the counters rounded on the quantity decimals.
    for (DifferenceRow& d : differences)
        if (d.correction.value(quantities) > 0)
            d.correction = {d.correction.value(quantities),
                            keptComponents.add(quantityDecimals, d.correction.value(quantities))};
        else
            d.correction = {0, -1};
    keptComponents.run();
    for (const auto& [sorszam, quantity] : keptPending)
        kept.append({sorszam, quantity.value(keptComponents)});
    for (CounterChange& c : counters)
        c.quantity = {c.quantity.value(quantities), -1};
    QList<CounterChange> corrections;
    if (!differences.isEmpty()) {
        valueRows(differences, quantities);
        result.newCode = writeDifferenceOrder(kind, orderCode, differences, quantities, corrections);
        result.made = true;
    }
    for (CounterChange& c : corrections)
        c.quantity = {c.quantity.value(keptComponents), -1};
    deleteRows(deleted);
    keepQuantities(kept);
    adjustCounters(kind, counters + corrections, quantities);
    // The order and its difference order carry the totals of their visible rows.
    recalcHeaders(kind, result.made ? QList<int>{orderCode, result.newCode} : QList<int>{orderCode});
    return result;
}

} // namespace cv
