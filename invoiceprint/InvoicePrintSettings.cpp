// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoiceprint/InvoicePrintSettings.h"

#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv {

// Copies the settings table into a hash keyed by lower-cased name, which text looks up and flag
// and number convert. Later changes in the table show only after another load, which first drops
// the old values.
void InvoicePrintSettings::load(DbConnection& company) {
    m_values.clear();
    QSqlQuery q = company.exec(QStringLiteral("SELECT cim, ertek FROM beallit"));
    while (q.next())
        m_values.insert(q.value(0).toString().toLower(), q.value(1).toString());
}

QString InvoicePrintSettings::text(const QString& key, const QString& defaultValue) const {
    const QString value = m_values.value(key.toLower());
    return value.isEmpty() ? defaultValue : value;
}

bool InvoicePrintSettings::flag(const QString& key, const QString& defaultValue) const {
    return FlagTextToBool(text(key, defaultValue));
}

int InvoicePrintSettings::number(const QString& key, const QString& defaultValue) const {
    const QString value = text(key, defaultValue).trimmed();
    bool ok = false;
    const int n = value.toInt(&ok);
    // The default goes through the same parse, so an empty or non-numeric default raises as well.
    if (!ok)
        throw ECorvantis(Msg::MSG_NEM_EGESZ_SZAM.arg(value));
    return n;
}

} // namespace cv
