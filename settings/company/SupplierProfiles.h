// SPDX-License-Identifier: LicenseRef-Corvantis
// The company's supplier profiles (SZALLITOTORZS): a number 1..99, a name in every language and the
// supplier block of at most seven lines printed on documents. The checks run in order (number given,
// free for a new profile, not 0, a name, a new name not taken in any letter case); the save fills the
// empty translations, writes at once and records its event with the names and descriptions. A profile
// that an invoice, a delivery note, an offer, an order confirmation or a supplier order names, or the
// last one, stays.
#pragma once

#include "platform/MessageText.h"

#include <QVariantMap>
#include <functional>
#include <optional>

namespace cv {

class DbConnection;

struct SupplierProfile {
    bool isNew = true;
    QVariant number;
    QVariantMap names; // MEGNEVEZES .. MEGNEVEZES6
    QString description;
    QString oldName; // the stored values of a modified profile, for the event
    QString oldDescription;
};

struct SupplierProfileRefusal {
    MessageText message;
    enum Field { Number, Name } field;
};

using SupplierProfileEventLog =
    std::function<void(int eventId, const QString& document, const QString& remark)>;

std::optional<SupplierProfile> ReadSupplierProfile(DbConnection& db, int number);
// Keeps the first seven lines: an empty line among them goes first, else the eighth.
QString LimitToSevenLines(const QString& text);
std::optional<SupplierProfileRefusal> CheckSupplierProfile(DbConnection& db, const SupplierProfile& p);
// Checks and writes; a failed write throws and stores nothing.
std::optional<SupplierProfileRefusal> SaveSupplierProfile(DbConnection& db, SupplierProfile& p,
                                                          const SupplierProfileEventLog& logEvent);
// The delete with its checks and question; true when the profile went.
bool DeleteSupplierProfile(DbConnection& db, int number, const SupplierProfileEventLog& logEvent);

} // namespace cv
