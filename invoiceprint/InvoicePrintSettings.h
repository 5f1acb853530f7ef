// SPDX-License-Identifier: LicenseRef-Corvantis
// The company settings a print reads, taken in one statement when the print starts (the keys compare
// without regard to case, as BEALLIT's do); a print reads some sixty of them.
#pragma once

#include <QHash>
#include <QString>

namespace cv {

class DbConnection;

class InvoicePrintSettings {
public:
    void load(DbConnection& company);
    // The stored text, or the default when the key is missing or its value empty.
    QString text(const QString& key, const QString& defaultValue) const;
    bool flag(const QString& key, const QString& defaultValue) const;
    // A whole number; a text that is not one raises (MSG_NEM_EGESZ_SZAM).
    int number(const QString& key, const QString& defaultValue) const;

private:
    QHash<QString, QString> m_values;
};

} // namespace cv
