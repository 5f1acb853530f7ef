// SPDX-License-Identifier: LicenseRef-Corvantis
// The product labels of the documents an offer or order list shows: one row per product of their
// item rows of the kind (kod), with one label per whole unit of those items (etikettpeldanyszam).
// The lists give their documents as a statement over their own filter, never as a composed list of
// numbers, so an empty list gives no labels.
#pragma once

#include "orders/OrderKind.h"

#include <QStringList>
#include <QVariantMap>

namespace cv {

// `documents` selects the listed documents' KOD as text; voided and hidden items count too.
QStringList OrderItemLabelsSql(OrderKind kind, const QString& documents);
// Opens the product label window (TAruEtikettForm) on the labels of the statement with its values.
void OpenOrderItemLabels(const QStringList& sql, const QVariantMap& params);

} // namespace cv
