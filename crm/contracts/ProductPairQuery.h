// SPDX-License-Identifier: LicenseRef-Corvantis
// The product pairs of the listed contracts: for every main product and every other product that
// one customer's listed contracts hold, the other product's summed quantity ("Kapcsolatszám"), the
// main product's connections to other products over all contracts ("Főtermék összes kapcsolatai")
// and the pair's share of them in per cent. A connection is a pair of items of two contracts (the
// same one too) of one customer. The listed contracts enter as the contract list's own statement, a
// subquery with its bound parameters; the product filter's criteria narrow the main product, every
// typed value bound. A pair of a product with itself has no count or share, and a main product whose
// connections sum to zero no share: both NULL, which the window shows as "-".
#pragma once

#include "crm/shared/CrmFormTexts.h"
#include "products/list/ProductCriteria.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace cv {

class ProductPairQuery {
public:
    enum class Sort { Code, Name, Frequency };
    struct SortInfo {
        QString caption;
        QString orderBy;
        QString field;
    };
    static QList<SortInfo> Sorts();

    // The window's texts (window "frmTermekPar").
    static QList<CrmFormText> FormTexts();

    struct Statement {
        QString sql;
        QVariantMap params;
        QStringList description;
        QStringList lines() const { return sql.split(QLatin1Char('\n')); }
    };
    // The pairs of the contracts that `codesSubquery` (with `params`) lists, for the criteria, sorted.
    static Statement Build(const QString& codesSubquery, const QVariantMap& params,
                           const products::TAruSzuroAdatok& criteria, Sort sort, const CrmFormTexts& texts);
    // The description line of a text condition on the main product (kind 0 code, 1 article number,
    // 2 name, 3 tariff number): "betűvel" for one letter, "betűkkel" for more.
    static QString DescribeTextCondition(int kind, const QString& text, const CrmFormTexts& texts);
};

} // namespace cv
