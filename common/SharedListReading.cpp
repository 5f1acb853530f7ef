// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/SharedListReading.h"

#include "common/DataSet.h"

#include <QStringList>

namespace cv {

void ReadSharedListAgain(DataSet& list) {
    if (!list.isActive()) {
        list.open();
        return;
    }
    if (list.isEditing())
        return;
    const Field* key = list.findField(QStringLiteral("kod"));
    const QVariant current = key && !list.isEmpty() ? key->value() : QVariant();
    list.refresh();
    if (current.isValid() && !current.isNull())
        list.locate(QStringLiteral("kod"), {current});
}

namespace {

// The row the list stands on has the keys (a list read in pages finds a row on the server, and a
// page read before a save may hold another row at its place).
bool standsOn(const DataSet& list, const QString& keyFields, const QVariantList& values) {
    const QStringList names = keyFields.split(QLatin1Char(';'));
    for (int i = 0; i < names.size() && i < values.size(); ++i) {
        const Field* f = list.findField(names[i].trimmed());
        if (!f || f->value().toString() != values[i].toString())
            return false;
    }
    return true;
}

} // namespace

bool LocateInSharedList(DataSet& list, const QString& keyFields, const QVariantList& values) {
    if (!list.isActive())
        list.open();
    if (list.locate(keyFields, values) && standsOn(list, keyFields, values))
        return true;
    if (list.isEditing())
        return false;
    list.refresh();
    return list.locate(keyFields, values) && standsOn(list, keyFields, values);
}

} // namespace cv
