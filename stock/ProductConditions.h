// SPDX-License-Identifier: LicenseRef-Corvantis
// The product filter's criteria as conditions of the stock lists over ARU1 A1, ARU2 A2 and ARU3 A3,
// each a line ending in AND with every user value a bound parameter, and their description lines:
// product code (a whole pattern, "*" and "?" standing for any text and any one character), the
// beginnings of article number, name, unit and tariff number, VAT code, component, the three
// ledger-account ranges and the remark words. Stock, warehouses, period and groups are the caller's.
// The beginnings and the language columns serve the stock lists' own conditions too.
#pragma once

#include "products/list/ProductCriteria.h"

#include <QStringList>
#include <QVariantMap>

namespace cv {

// The text typed in a filter as the bound pattern of values beginning with it, in upper case.
QString BeginsWithPattern(const QString& text);
// The name column of a code list (RAKTAR, ARUCSOP) in the current language, the first language's
// where a translation is empty.
QString LanguageNameColumn(const QString& alias);
// Any name column ("rs.resznev") in the current language, the first language's where a translation is
// empty.
QString LanguageColumn(const QString& column);

void AppendBoundProductConditions(const products::TAruSzuroAdatok& criteria, QStringList& sql,
                                  QVariantMap& params, QStringList& description);

} // namespace cv
