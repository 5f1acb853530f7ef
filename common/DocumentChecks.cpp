// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/DocumentChecks.h"

#include "common/Messages.h"
#include "common/NumberEntry.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace cv {

namespace {

// Checks a document's amounts, dates and buyer block, each function returning the message to show
// or nullopt when the value passes. The date checks take variants holding a date, a date with time
// or ISO text; isEmptyDate sorts out missing values first, then dateOf reduces the rest to a plain
// date for comparison. The functions share no state and can be called in any order.
QDate dateOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString) {
        // Drops a time part: "2024-03-05T10:20:00" is read as 2024-03-05.
        return QDate::fromString(v.toString().trimmed().left(10), Qt::ISODate);
    }
    return v.toDate();
}

// No date at all: an empty variant or text, a null date.
bool isEmptyDate(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().trimmed().isEmpty();
    case QMetaType::QDate:
        return v.toDate().isNull();
    case QMetaType::QDateTime:
        return v.toDateTime().isNull();
    // A value of another type counts as present, so RefuseDocumentDate goes on to judge whether it
    // is a date.
    default:
        return false;
    }
}

QString shownDate(const QDate& d) {
    return QLocale().toString(d, QLocale::ShortFormat);
}

} // namespace

QDate FirstDocumentDate() {
    return {1980, 1, 1};
}

QDate LastDocumentDate() {
    return {2079, 6, 6};
}

std::optional<MessageText> RefuseUnstorable(std::initializer_list<double> values) {
    for (const double v : values)
        if (!IsStorableNumber(v))
            return Msg::MSG_BIZONYLAT_ERVENYTELEN_SZAM.arg(QString::number(v, 'g', 6));
    return std::nullopt;
}

std::optional<MessageText> RefuseUnstorableValues(const QVariantMap& row) {
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        const QVariant& v = it.value();
        // Only floating-point values are tested; integers and texts in the row pass.
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            if (std::optional<MessageText> refused = RefuseUnstorable({v.toDouble()}))
                return refused;
    }
    return std::nullopt;
}

std::optional<MessageText> RefuseLineGross(double gross) {
    if (std::fabs(gross) > kLineGrossLimit)
        return Msg::MSG_TUL_NAGY_SZAM2;
    return std::nullopt;
}

std::optional<MessageText> RefuseDiscount(double percent) {
    // Bounds both signs: 100 and -100 pass, 100.5 and -100.5 are refused.
    if (std::fabs(percent) > 100)
        return Msg::MSG_TUL_NAGY_ENGEDMENY;
    return std::nullopt;
}

std::optional<MessageText> RefuseEmptyBuyerBlock(int customer, const QString& block) {
    // A document without a customer code above 0 may have an empty block.
    if (customer > 0 && block.trimmed().isEmpty())
        return Msg::MSG_VEVO_ADATAI_HIANYOZNAK;
    return std::nullopt;
}

std::optional<MessageText> RefuseDocumentDate(const QVariant& date) {
    if (isEmptyDate(date))
        return std::nullopt;
    const QDate d = dateOf(date);
    // Text that cannot be read as a date, such as "2024-13-01", gets the same message as a date
    // that is too early.
    if (!d.isValid() || d < FirstDocumentDate())
        return Msg::MSG_ERVENYTELEN_DATUM_MIN.arg(shownDate(FirstDocumentDate()));
    if (d > LastDocumentDate())
        return Msg::MSG_ERVENYTELEN_DATUM_MAX.arg(shownDate(LastDocumentDate()));
    return std::nullopt;
}

std::optional<MessageText> RefuseDueDate(const QVariant& issued, const QVariant& due,
                                         const QVariant& fulfilled) {
    if (isEmptyDate(issued) || isEmptyDate(due))
        return std::nullopt;
    const QDate dueDate = dateOf(due);
    // Issued on 10 March and due on 5 March, a document passes if fulfilled on 1 March, but is
    // refused if fulfilled on 8 March or without a fulfilment date.
    if (dueDate < dateOf(issued) && (isEmptyDate(fulfilled) || dueDate < dateOf(fulfilled)))
        return Msg::MSG_ESEDEKESSEG_KELT_ELOTT;
    return std::nullopt;
}

} // namespace cv
