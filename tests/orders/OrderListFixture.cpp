// SPDX-License-Identifier: LicenseRef-Corvantis
#include "OrderListFixture.h"

#include "common/Stock.h"

namespace cv::test {

// Writes orders straight into the tables and keeps the stock figures in step with them. Each
// public builder stores a header, then its ledger rows, then adds the quantities to the figures of
// warehouse 1, which `reserved`, `ordered` and `incoming` read back. Header and rows are linked
// only by the KOD as text and the movement code, R for confirmations and M for supplier orders.
OrderListFixture::OrderListFixture() = default;

void OrderListFixture::reset() {
    m_stock.reset();
    shop().clear({QStringLiteral("vmegrendeles"), QStringLiteral("arajanlat"), QStringLiteral("kimeno"),
                  QStringLiteral("bejovo"), QStringLiteral("kszallito"), QStringLiteral("aamrcsop"),
                  QStringLiteral("munkaszam")});
}

// Writes ledger rows only; the caller must adjust the stock figures itself, as both builders do.
void OrderListFixture::items(const QString& kind, int kod, const Lines& lines) {
    for (const auto& [product, quantity] : lines)
        shop().ledger(kind, product, quantity, 100,
                      {{"bizonylatszam", QString::number(kod)},
                       {"forras", 1},
                       {"kmennyiseg", 2},
                       {"kegysegar", 2},
                       {"knetto", 0},
                       {"mee", "db"}},
                      {{"arumegnevezes", QStringLiteral("Termék %1").arg(product)}});
}

// The partner is stored as the first line of the address block and not as a customer code.
void OrderListFixture::header(const QString& table, int kod, const QString& partner, const QVariantMap& own,
                              const QVariantMap& columns) {
    QVariantMap row{
        {"kod", kod},       {"evszam", 2026},   {"szallitas", "2026-03-20"},
        {"netto", 1000.0},  {"brutto", 1270.0}, {"valutakod", 1},
        {"szallitokod", 1}, {"raktarkod", 1},   {"egyedicim", partner + QStringLiteral("\r\nFő utca 1.")}};
    // The order gives precedence: the kind's own columns replace the defaults, and the test's
    // columns come last and replace both. Keys must be in lower case to hit the same entry.
    for (const QVariantMap* m : {&own, &columns})
        for (auto it = m->cbegin(); it != m->cend(); ++it)
            row.insert(it.key(), it.value());
    shop().insert(table, row);
}

void OrderListFixture::confirmation(int kod, const QString& partner, const Lines& lines,
                                    const QVariantMap& columns) {
    header(QStringLiteral("vmegrendeles"), kod, partner,
           {{"azonosito", QStringLiteral("V-%1").arg(kod)}, {"kkelt", "2026-03-02"}, {"bkelt", "2026-03-01"}},
           columns);
    items(QStringLiteral("R"), kod, lines);
    // The last three arguments are reserved, incoming and ordered, as the supplier order below
    // shows, so this raises the reservation alone.
    for (const auto& [product, quantity] : lines)
        AdjustOrderQuantities(product, 1, quantity, 0, 0);
}

void OrderListFixture::supplierOrder(int kod, const QString& partner, const Lines& lines,
                                     const QVariantMap& columns) {
    header(QStringLiteral("szmegrendeles"), kod, partner,
           {{"azonosito", QStringLiteral("SZ-%1").arg(kod)}, {"kelt", "2026-03-02"}}, columns);
    items(QStringLiteral("M"), kod, lines);
    // The presence of the `aktivalas` key makes the order active, whatever its value. Four pieces
    // then count as incoming 4 and ordered 0; without the key it is the other way round.
    const bool active = columns.contains(QStringLiteral("aktivalas"));
    for (const auto& [product, quantity] : lines)
        AdjustOrderQuantities(product, 1, 0, active ? quantity : 0, active ? 0 : quantity);
}

QVariant OrderListFixture::value(const QString& sql, const QVariantList& params) {
    return db().scalar(sql, params);
}

// The sum with `coalesce` gives 0 for a product that has no row yet, so a test can ask before
// anything was booked.
double OrderListFixture::reserved(int product) {
    return value(QStringLiteral(
                     "SELECT coalesce(sum(foglalt), 0) FROM rakkeszm WHERE rakkod = 1 AND arukod = ?"),
                 {product})
        .toDouble();
}

double OrderListFixture::ordered(int product) {
    return value(QStringLiteral(
                     "SELECT coalesce(sum(megrendelt), 0) FROM rakkeszm WHERE rakkod = 1 AND arukod = ?"),
                 {product})
        .toDouble();
}

double OrderListFixture::incoming(int product) {
    return value(QStringLiteral(
                     "SELECT coalesce(sum(beerkezo), 0) FROM rakkeszm WHERE rakkod = 1 AND arukod = ?"),
                 {product})
        .toDouble();
}

} // namespace cv::test
