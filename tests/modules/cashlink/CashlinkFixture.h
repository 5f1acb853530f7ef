// SPDX-License-Identifier: LicenseRef-Corvantis
// A host company schema with the tables the petty-cash link reads (settings, payment modes, the
// invoice items, VAT rates, departments and work numbers), lent to the module as the host lends its
// connections; and a petty-cash installation on the same server, as the petty-cash program leaves it:
// its ordinary login, its system schema with the event-log tables and the link's events, and a
// company-year schema in the new layout (exchange rates, English names, per-item departments) or in
// the old one.
#pragma once

#include "support/CompanyFixture.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>

namespace cv::test {

struct LogEntry {
    int kod;
    QString bizonylatszam;
    QString megjegyzes;
};

class CashlinkFixture {
public:
    static QString Password(); // the petty-cash login's password

    // host: the host's company schema; pettyCash: the petty-cash company-year schema made for it.
    CashlinkFixture(const QString& host, const QString& pettyCash, bool oldLayout = false);
    ~CashlinkFixture();

    DbConnection& host() { return m_company->dm().ADOConnection1; }
    TCegesDM& dm() { return m_company->dm(); }
    const QString& pettyCashSchema() const { return m_pettyCash; }
    // A superuser connection to the petty-cash schema.
    DbConnection& pettyCash() { return *m_pettyCashAdmin; }

    // Empties both sides and puts the link's settings, the payment modes, one cash desk (1, "Főpénztár")
    // with the currencies HUF (base, rounding to 5, prefix "P"), EUR (prefix "E") and the VAT rates back.
    void Reset();
    void SetHostSetting(const QString& key, const QString& value);
    void SetPettyCashSetting(const QString& key, const QString& value);
    // One invoice item in the host: document number, movement, VAT code and rate, net in the currency,
    // gross in the base currency.
    void AddInvoiceItem(const QString& document, const QString& movement, const QString& vatCode, double rate,
                        double currencyNet, double gross, bool hidden = false);
    QVariant PettyCashValue(const QString& sql, const QVariantList& params = {});
    int PettyCashCount(const QString& sql);
    // LANGUAGE of the host's system schema holds the module's and the shared rows of the language source.
    void LoadLanguage();
    // The petty-cash program's event log, in the order written.
    QList<LogEntry> Log();
    // The written rows' document numbers in order.
    QStringList DocumentNumbers();

private:
    std::unique_ptr<CompanyFixture> m_company;
    std::unique_ptr<DbConnection> m_pettyCashAdmin;
    QString m_pettyCash;
    bool m_old;
};

} // namespace cv::test
