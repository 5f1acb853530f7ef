// SPDX-License-Identifier: LicenseRef-Corvantis
// What the tests of the invoice saves build their documents from: the decimals of a forint company, a
// product in stock in warehouse 1, and a line as the invoice window leaves it (the quantity exit and
// the recalculation).
#pragma once

#include "common/SessionState.h"
#include "common/ShopFixture.h"
#include "invoicing/editor/InvoiceLineMath.h"

namespace cv::test {

// Whole units in every amount, quantity and weight of the session, in the document's and the base
// currency.
inline void WholeForintDecimals() {
    SessionState& s = Session();
    s.UnitPriceDecimals = s.QuantityDecimals = s.NetDecimals = s.VatDecimals = s.GrossDecimals = 0;
    s.GrandTotalDecimals = s.WeightDecimals = 0;
    s.BaseUnitPriceDecimals = s.BaseNetDecimals = s.BaseVatDecimals = s.BaseGrossDecimals = 0;
}

inline int StockedProduct(ShopFixture& fx, const QString& code, double onHand,
                          const QVariantMap& columns = {}) {
    QVariantMap all = columns;
    all.insert(QStringLiteral("mennyiseg"), onHand);
    const int id = fx.product(code, code, all);
    fx.insert(QStringLiteral("rakkesz"), {{"rakkod", 1}, {"arukod", id}, {"mennyiseg", onHand}});
    return id;
}

inline InvoiceLine EditorLine(DbConnection& db, int product, double quantity, double price,
                              double discount = 0, double rate = 1) {
    InvoiceLine l;
    l.Arukod = product;
    l.Raktar = 1;
    l.Mennyiseg = quantity;
    l.EgysegAr = price;
    l.EngedmenySzazalek = discount;
    l.Afakod = QStringLiteral("27");
    l.Afakulcs = 27;
    l.Mee = QStringLiteral("db");
    l.AruMegnevezes =
        db.scalar(QStringLiteral("SELECT megnevezes FROM aru3 WHERE kod = ?"), {product}).toString();
    l.ARFOLYAM = l.AFAARFOLYAM = rate;
    LineEntryContext ctx;
    ctx.documentRate = rate;
    InvoiceLineMath::QuantityLeft(l, ctx);
    InvoiceLineMath::RecalculateItemLine(l, ctx, {});
    return l;
}

} // namespace cv::test
