// SPDX-License-Identifier: LicenseRef-Corvantis
// The limits every document holds to, checked by the editors at OK and again by each save routine
// before anything is written or a number is taken: amounts and quantities are finite numbers a
// column can hold, a line's gross stays within the limit, a discount within 100 %, the dates within
// the range the documents allow and a due date not before the issue date. Each check answers the
// sentence the user reads, or nothing.
#pragma once

#include "platform/MessageText.h"

#include <QDate>
#include <QVariant>
#include <initializer_list>
#include <optional>

namespace cv {

// A line's gross above this is refused (exactly the limit is allowed).
inline constexpr double kLineGrossLimit = 9e11;
// The dates a document may carry.
QDate FirstDocumentDate();
QDate LastDocumentDate();

std::optional<MessageText> RefuseUnstorable(std::initializer_list<double> values);
// Every number of a row (a header's values), whatever its column.
std::optional<MessageText> RefuseUnstorableValues(const QVariantMap& row);
std::optional<MessageText> RefuseLineGross(double gross);
std::optional<MessageText> RefuseDiscount(double percent);
// A document with a customer whose buyer block (EGYEDICIM: name and address as printed) holds
// nothing but blanks and line breaks would be printed and listed without its buyer.
std::optional<MessageText> RefuseEmptyBuyerBlock(int customer, const QString& block);
// A null or empty date passes; a date out of range, or a value that is no date, is refused.
std::optional<MessageText> RefuseDocumentDate(const QVariant& date);
// A due date before the issue date, and also before the fulfilment date where there is one (a due
// date counted from an earlier fulfilment, as the setting "Esedekesseg szamitasa" may ask, is no fault).
std::optional<MessageText> RefuseDueDate(const QVariant& issued, const QVariant& due,
                                         const QVariant& fulfilled = {});

} // namespace cv
