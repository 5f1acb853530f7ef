// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/LedgerAccounts.h"

#include "common/DataModule.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"

namespace cv {

namespace {

// Looks up general-ledger account numbers: stored ones by key in the partner, product and VAT
// tables, defaults in the company settings, and proposed ones through the rules in arufokszam. The
// lookups go through the company connection. A proposal walks the rules from the highest pontszam
// down and takes the first whose conditions all hold, falling back to a company default.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

// The key is bound as a parameter, and a null result becomes an empty text.
QString account(const QString& sql, const QVariant& key) {
    return company().scalar(sql, {key}).toString();
}

// The two words form the setting's name, so "Belfoldi" and "vevo" read "Belfoldi vevo fokonyvi
// szam". Changing a word here would look up a different setting.
QString defaultAccount(const char* first, const char* second) {
    return ReadCompanySetting(
        QStringLiteral("%1 %2 fokonyvi szam").arg(QLatin1String(first), QLatin1String(second)), QString());
}

// A rule's condition holds when it is null or equal to the product's value; an empty value of the
// product never equals a condition that is set.
bool numberMatches(const QVariant& condition, const QString& value) {
    if (condition.isNull())
        return true;
    bool ok = false;
    // A failed conversion yields 0, so ok is needed to keep a text like "abc" from matching a
    // condition of 0.
    const int number = value.trimmed().toInt(&ok);
    return ok && number == condition.toInt();
}

// Unlike the numeric test, this compares the texts exactly, including case and spaces.
bool textMatches(const QVariant& condition, const QString& value) {
    return condition.isNull() || (!value.isEmpty() && condition.toString() == value);
}

} // namespace

QString GetPartnerLedgerAccount(bool isCustomer, int partnerId) {
    return account(isCustomer ? QStringLiteral("SELECT fokszamvevo FROM ugyfel2 WHERE kod = ?")
                              : QStringLiteral("SELECT fokszamszallito FROM ugyfel2 WHERE kod = ?"),
                   partnerId);
}

QString GetProductLedgerAccount(bool domestic, bool purchase, int productId) {
    // A purchase has one account column whatever the value of domestic; only sales are split into
    // home and foreign. The column name comes from these literals, as a name cannot be bound like
    // the id.
    const char* column = purchase ? "fokszambe" : (domestic ? "fokszamkibelfold" : "fokszamkikulfold");
    return account(QStringLiteral("SELECT %1 FROM aru2 WHERE kod = ?").arg(QLatin1String(column)), productId);
}

QString GetVatRateLedgerAccount(bool outgoing, const QString& vatCode) {
    return account(outgoing ? QStringLiteral("SELECT fokszamkimeno FROM afakulcs WHERE kod = ?")
                            : QStringLiteral("SELECT fokszambejovo FROM afakulcs WHERE kod = ?"),
                   vatCode);
}

QString GetDefaultPartnerLedgerAccount(bool isCustomer, bool domestic) {
    return defaultAccount(domestic ? "Belfoldi" : "Kulfoldi", isCustomer ? "vevo" : "szallito");
}

bool IsHomeCountry(const QString& country) {
    return country.isEmpty() || country.compare(Session().HomeCountryName, Qt::CaseInsensitive) == 0;
}

QString FindProductLedgerAccount(bool isService, bool domestic, bool purchase, const QString& group1,
                                 const QString& group2, const QString& group3, const QString& customsCode) {
    // For a purchase the default depends on goods or service, for a sale also on home or foreign:
    // a service sold at home reads "Belfoldi szolgaltatas fokonyvi szam".
    const QString fallback =
        purchase ? defaultAccount(isService ? "Szolgaltatas" : "Aru", "beszerzes")
                 : defaultAccount(domestic ? "Belfoldi" : "Kulfoldi", isService ? "szolgaltatas" : "aru");
    QSqlQuery q =
        company().exec(QStringLiteral("SELECT szolgaltatas, arucsop1, arucsop2, arucsop3, knkod, fokszambe, "
                                      "fokszamkibelfold, fokszamkikulfold FROM arufokszam "
                                      "ORDER BY pontszam DESC, id"));
    while (q.next()) {
        const QVariant service = q.value(0);
        // A null kind lets the rule serve both goods and services; otherwise any non-zero value
        // means service.
        if (!service.isNull() && (service.toInt() != 0) != isService)
            continue;
        if (!numberMatches(q.value(1), group1) || !numberMatches(q.value(2), group2) ||
            !numberMatches(q.value(3), group3) || !textMatches(q.value(4), customsCode))
            continue;
        // The indexes follow the column order of the SELECT above: 5 purchase, 6 home sale, 7
        // foreign sale. The first match ends the search, with equal pontszam decided by the lower
        // id.
        return q.value(purchase ? 5 : (domestic ? 6 : 7)).toString();
    }
    return fallback;
}

} // namespace cv
