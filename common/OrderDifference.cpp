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
#include "common/Stock.h"
#include "platform/DbBatch.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlRecord>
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

QList<ComponentRow> componentRows(const QString& kind, int orderCode, int productId) {
    QList<ComponentRow> out;
    const QList<OrderRow> rows = readRows(company().exec(
        kOrderRows +
            QStringLiteral("AND k2.rejtett = 1 AND k.arukod IN (SELECT alkatreszkod FROM alkatreszek "
                           "WHERE kesztermekkod = ?) ORDER BY k.sorszam"),
        {kind, QString::number(orderCode), productId}));
    for (const OrderRow& row : rows) {
        ComponentRow c{row, std::nullopt};
        const QVariant perUnit = company().scalar(
            QStringLiteral("SELECT mennyiseg FROM alkatreszek WHERE kesztermekkod = ? AND alkatreszkod = ?"),
            {productId, row["arukod"].toInt()});
        if (perUnit.isValid())
            c.perUnit = perUnit.toDouble();
        out << c;
    }
    return out;
}

double componentQuantity(const ComponentRow& c, double quantity, int decimals) {
    return c.perUnit ? RoundOnServer(decimals, quantity * *c.perUnit) : quantity;
}

// A row of the difference order before it is written.
struct DifferenceRow {
    OrderRow source; // the order row it comes from (prices, texts, decimals)
    int product = 0;
    double quantity = 0;
    double correction = 0;
    bool hidden = false;
    double net = 0;
    double currencyValue = 0;
};

DifferenceRow differenceRow(const OrderRow& from, int product, double quantity, double correction,
                            bool hidden) {
    DifferenceRow d;
    d.source = from;
    d.product = product;
    d.quantity = quantity;
    d.correction = correction;
    d.hidden = hidden;
    d.net = CalcNetValue(from["egysegar"].toDouble(), quantity);
    d.currencyValue =
        CalcNetValueWithDecimals(from["kegysegar"].toInt(), from["kmennyiseg"].toInt(),
                                 from["knetto"].toInt(), from["valutaegysegar"].toDouble(), quantity);
    return d;
}

void deleteRow(int sorszam) {
    company().exec(QStringLiteral("DELETE FROM konyv2 WHERE sorszam = ?"), {sorszam});
    company().exec(QStringLiteral("DELETE FROM konyv WHERE sorszam = ?"), {sorszam});
}

// A kept quantity, and the row's values computed again from it on the server, in one statement: the
// net from the quantity, the VAT from that net, the currency value from the quantity.
void keepQuantity(int sorszam, double quantity) {
    company().exec(
        QStringLiteral(
            "UPDATE konyv SET mennyiseg = q.m, netto = kerekit(CAST(q.m * egysegar AS numeric), knetto), "
            "afaertek = kerekit(CAST(kerekit(CAST(q.m * egysegar AS numeric), knetto) * afakulcs / 100 AS "
            "numeric), kafa), valutaertek = kerekit(CAST(q.m * valutaegysegar AS numeric), knetto) "
            "FROM (SELECT CAST(? AS float8) AS m) q WHERE sorszam = ?"),
        {FloatToSqlText(Session().QuantityDecimals, quantity), sorszam});
}

// The counters of an order row's warehouse: a confirmation reserves, a supplier order is incoming.
void adjustCounter(const QString& kind, int product, int warehouse, double quantity) {
    if (kind == QLatin1String("R"))
        AdjustOrderQuantities(product, warehouse, quantity, 0, 0);
    else
        AdjustOrderQuantities(product, warehouse, 0, quantity, 0);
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

void recalcHeader(const QString& kind, int orderCode) {
    const QString table = headerTable(kind);
    const QString items = QStringLiteral(
        "(SELECT %1 FROM konyv k JOIN konyv2 k2 ON k.sorszam = k2.sorszam WHERE k2.rejtett = 0 "
        "AND k.bizonylatszam = CAST(h.kod AS varchar) AND k.mozgaskod = '%2')");
    DbConnection& db = company();
    db.exec(QStringLiteral("UPDATE %1 h SET netto = coalesce(%2, 0), brutto = coalesce(%3, 0) WHERE kod = ?")
                .arg(table, items.arg(QStringLiteral("sum(k.netto)"), kind),
                     items.arg(QStringLiteral("sum(k.netto) + sum(k.afaertek)"), kind)),
            {orderCode});
    db.exec(
        QStringLiteral("UPDATE %1 SET valutanetto = kerekit(CAST(netto / arfolyam AS numeric), knetto), "
                       "valutabrutto = kerekit(CAST(brutto / arfolyam AS numeric), kbrutto) WHERE kod = ?")
            .arg(table),
        {orderCode});
}

int writeDifferenceOrder(const QString& kind, int orderCode, const QList<DifferenceRow>& rows) {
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
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // The rows go to the server together, in one round trip.
    DbBatch batch(db);
    for (const DifferenceRow& d : rows) {
        const OrderRow& s = d.source;
        // The item and its text row in one statement; the VAT rounded on the server as the other
        // amounts of the row are.
        batch.add(
            QStringLiteral(
                "WITH k AS (INSERT INTO konyv (datum, arukod, forras, cel, mennyiseg, mee, netto, afakod, "
                "afakulcs, "
                "mozgaskod, bizonylatszam, valutanem, valutaertek, egyebkoltseg, egysegar, eredetiegysegar, "
                "valutaeredetiegysegar, beszerzesiar, arres, rontott, kegysegar, kmennyiseg, knetto, "
                "arfolyam, "
                "valutakod, valutaegysegar, kbrutto, kafa, afaertek) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, "
                "?, ?, ?, ?, 0, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, kerekit(CAST(? AS numeric), CAST(? AS "
                "integer))) "
                "RETURNING sorszam) "
                "INSERT INTO konyv2 (sorszam, arumegnevezes, vtsz, gyariszam, engedmenyszazalek, "
                "engedmenyar, "
                "reszlegszam, munkaszam, megjegyzes, knetto, orderitemid, rejtett) VALUES ((SELECT sorszam "
                "FROM k), "
                "?, ?, ?, ?, 0, ?, ?, ?, ?, NULL, ?)"),
            {today,
             d.product,
             warehouse,
             customer,
             d.quantity,
             s["mee"],
             d.net,
             s["afakod"],
             s["afakulcs"],
             kind,
             QString::number(newCode),
             s["valutanem"],
             d.currencyValue,
             s["egyebkoltseg"].toDouble(),
             s["egysegar"].toDouble(),
             s["eredetiegysegar"].toDouble(),
             s["valutaeredetiegysegar"].toDouble(),
             s["kegysegar"],
             s["kmennyiseg"],
             s["knetto"],
             s["arfolyam"].isNull() ? QVariant(1.0) : s["arfolyam"],
             s["valutakod"].isNull() ? QVariant(1) : s["valutakod"],
             s["valutaegysegar"].toDouble(),
             s["kbrutto"].toInt(),
             s["kafa"].toInt(),
             QString::number(d.net * s["afakulcs"].toDouble() / 100, 'g', 17),
             s["kafa"].toInt(),
             text(s["arumegnevezes"]),
             s["vtsz"],
             s["gyariszam"],
             s["engedmenyszazalek"].toDouble(),
             s["reszlegszam"].toInt(),
             s["munkaszam"].toInt(),
             s["megjegyzes"],
             s["knetto"],
             d.hidden ? 1 : 0});
        if (d.correction > 0)
            adjustCounter(kind, d.product, warehouse,
                          RoundOnServer(Session().QuantityDecimals, d.correction));
    }
    batch.run();
    return newCode;
}

} // namespace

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
    QStringList productIds;
    for (const OrderRow& row : orderRows)
        productIds << QString::number(row["arukod"].toInt());
    QSet<int> assembledProducts;
    if (!productIds.isEmpty()) {
        QSqlQuery q = company().exec(
            QStringLiteral(
                "SELECT kod FROM aru2 WHERE coalesce(kesztermek, 0) <> 0 AND kod = ANY(CAST(? AS int[]))"),
            {QLatin1Char('{') + productIds.join(QLatin1Char(',')) + QLatin1Char('}')});
        while (q.next())
            assembledProducts.insert(q.value(0).toInt());
    }
    QSet<QString> corrected;
    QList<DifferenceRow> differences;
    for (const OrderRow& row : orderRows) {
        const QString key = keyText(row.key(), rules);
        const int product = row["arukod"].toInt();
        const int decimals = row["kmennyiseg"].toInt();
        const bool assembled = assembledProducts.contains(product);
        const QList<ComponentRow> components =
            assembled ? componentRows(kind, orderCode, product) : QList<ComponentRow>{};
        if (!ordered.contains(key)) {
            // An earlier row of the same key settled the key: this row goes, with its components.
            for (const ComponentRow& c : components)
                deleteRow(c.row.sorszam());
            deleteRow(row.sorszam());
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
                        adjustCounter(kind, c.row["arukod"].toInt(), c.row["forras"].toInt(),
                                      componentQuantity(c, d, decimals));
                } else {
                    adjustCounter(kind, product, row["forras"].toInt(), d);
                }
            }
            continue;
        }
        const double rest = total - (taken ? takenQuantity : 0);
        const double correction =
            taken ? 0 : documentQuantityByItemId(document, QString::number(row.sorszam()));
        differences << differenceRow(row, product, rest, correction, false);
        for (const ComponentRow& c : components)
            differences << differenceRow(c.row, c.row["arukod"].toInt(), componentQuantity(c, rest, decimals),
                                         componentQuantity(c, correction, decimals), true);
        // What the order keeps is judged by the product's own row (also for an assembled product).
        const double kept = RoundOnServer(quantityDecimals, total - rest);
        if (taken && kept != 0) {
            keepQuantity(row.sorszam(), kept);
            for (const ComponentRow& c : components)
                keepQuantity(c.row.sorszam(), componentQuantity(c, kept, decimals));
        } else {
            for (const ComponentRow& c : components)
                deleteRow(c.row.sorszam());
            deleteRow(row.sorszam());
        }
        ordered.remove(key);
    }
    recalcHeader(kind, orderCode);
    if (!differences.isEmpty()) {
        result.newCode = writeDifferenceOrder(kind, orderCode, differences);
        result.made = true;
    }
    return result;
}

} // namespace cv
