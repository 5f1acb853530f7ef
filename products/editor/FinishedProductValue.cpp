// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/editor/FinishedProductValue.h"

#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/Stock.h"
#include "platform/DbConnection.h"
#include "products/ProductCommon.h"

#include <cmath>

namespace cv::products {

namespace {

// Values the stock of a product assembled from components. The company's valuation setting picks
// the method and the caption, the free stock of the components gives the number of units that can
// be built, and a pass over the components adds up the cost of one unit and of all those units.
// Service components count in neither step. When the setting names none of the three known
// methods, the unit costs stay 0 and so do the amounts.
enum class Valuation { None, Fifo, Average, Settlement };

// The quantity of the product its components allow: per component that is not a service and has a
// quantity per unit, the whole number of units its free stock covers; 0 without such a component.
double buildableUnits(const QList<ProductComponent>& components) {
    bool any = false;
    double units = 0;
    for (const ProductComponent& c : components) {
        // The quantity is the divisor below, so a component with 0 sets no limit.
        if (c.quantity == 0)
            continue;
        QSqlQuery q = CompanyDb().exec(
            QStringLiteral(
                "SELECT COALESCE(a2.szolgaltatas, a2p.szolgaltatas, 0), "
                "COALESCE((SELECT sum(COALESCE(v.mennyiseg, 0) - COALESCE(v.foglalt, 0)) "
                "FROM vwrakkesz v WHERE v.arukod = a1.kod), 0) "
                "FROM aru1 a1 LEFT OUTER JOIN aru2 a2 ON a2.kod = a1.kod AND a1.hely <> 'B' "
                "LEFT OUTER JOIN aru2p a2p ON a2p.kod = a1.kod AND a1.hely = 'B' WHERE a1.kod = ?"),
            {c.componentId});
        // A component without an aru1 row, or flagged as a service, leaves the limit untouched.
        // The flag comes from aru2p when hely is 'B', otherwise from aru2.
        if (!q.next() || q.value(0).toInt() != 0)
            continue;
        const double n = std::floor(q.value(1).toDouble() / c.quantity);
        // The scarcest component decides. With free stocks of 7 and 7 and needs of 2 and 3 per
        // unit, the floors are 3 and 2, so 2 units. The first component seeds the minimum, because
        // starting from 0 would hold the result at 0.
        units = any ? std::min(units, n) : n;
        any = true;
    }
    return any ? units : 0;
}

} // namespace

FinishedProductValue ComputeFinishedProductValue(const QList<ProductComponent>& components, double vatRate) {
    FinishedProductValue v;
    const QString method =
        ReadCompanySetting(QStringLiteral("Keszletertek szamitasa"), QStringLiteral("Nem számol"));
    Valuation valuation = Valuation::None;
    if (method == QLatin1String("FIFO")) {
        valuation = Valuation::Fifo;
        v.caption = Msg::msgCapKesztermKEByFIFO.text();
    } else if (method == QStringLiteral("Mérlegelt átlagár")) {
        valuation = Valuation::Average;
        v.caption = Msg::msgCapKesztermKEByMAA.text();
    } else if (method == QStringLiteral("Elszámoló ár")) {
        valuation = Valuation::Settlement;
        v.caption = Msg::msgCapKesztermKEByEA.text();
    } else {
        v.caption = Msg::msgCapKesztermKE.text();
    }
    const double units = buildableUnits(components);
    for (const ProductComponent& c : components) {
        QSqlQuery row = CompanyDb().exec(
            QStringLiteral(
                "SELECT merlegdb, merlegar, elszamoloar, mennyiseg, szolgaltatas FROM aru2 WHERE kod = ?"),
            {c.componentId});
        if (!row.next() || row.value(4).toInt() != 0)
            continue;
        double unitCost = 0;
        TCostOfSale cost;
        switch (valuation) {
        case Valuation::Fifo:
            CalcFifoCost(QStringLiteral("K"), c.componentId, cost, row.value(3).toDouble(), 0,
                         row.value(3).toDouble());
            unitCost = cost.UnitCost;
            break;
        case Valuation::Average:
            // merlegar goes in together with merlegdb because it holds the value of the whole
            // balance, as SaveOpeningStock writes it, not a price per unit.
            CalcAverageCost(QStringLiteral("K"), cost, row.value(1).toDouble(), row.value(0).toDouble(), 0);
            unitCost = cost.UnitCost;
            break;
        case Valuation::Settlement:
            unitCost = row.value(2).toDouble();
            break;
        case Valuation::None:
            break;
        }
        // With 2 pieces per unit at a cost of 50 and 3 buildable units, net grows by 300 and
        // averageNet by 100.
        v.net += c.quantity * unitCost * units;
        v.averageNet += c.quantity * unitCost;
    }
    v.gross = v.net * (1 + vatRate / 100);
    v.averageGross = v.averageNet * (1 + vatRate / 100);
    return v;
}

} // namespace cv::products
