// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceNumbering.h"

#include "common/CompanySettingsSnapshot.h"
#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/DocumentNumbering.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"

namespace cv {

// Works out the next outgoing invoice number from the prefix and suffix settings and the last row
// in kimeno. Read supplies the parts, and Propose fills the proposal's year and serial and joins
// them with those parts into the final text. Nothing is stored here, so the result stays a
// proposal.
InvoiceNumberParts InvoiceNumberParts::Read(bool foreignCurrency) {
    const CompanySettingsSnapshot settings(
        {QStringLiteral("Szamlaszam elotag"), QStringLiteral("Szamlaszam utotag")});
    InvoiceNumberParts parts;
    parts.prefix = ReadCompanySetting(QStringLiteral("Szamlaszam elotag"), QString());
    if (foreignCurrency)
        parts.suffix = ReadCompanySetting(QStringLiteral("Szamlaszam utotag"), QStringLiteral("/V"));
    return parts;
}

QString InvoiceNumberParts::number(int serial, int year) const {
    return prefix + FormatDocumentNumber(serial, year) + suffix;
}

bool InvoiceNumbering::Propose(bool showMessages, bool dateGuard, bool incomingOrManual,
                               const InvoiceNumberParts& parts, const QDate& today,
                               InvoiceNumberProposal& proposal) {
    DbConnection& db = DataModule().CompanyConnection();
    // On a refusal serialYear stays empty, while year, serial and number keep their earlier
    // values, so the caller has to heed the returned false.
    proposal.serialYear.clear();
    if (dateGuard) {
        // The invoice checked is the one with the highest year and serial, not the one with the
        // latest date. One dated today passes; only a later date refuses.
        QSqlQuery last =
            db.exec(QStringLiteral("SELECT kelt FROM kimeno WHERE rontott = 0 AND tipus IN ('1', '4') "
                                   "ORDER BY szamlaev DESC, szamlasorszam DESC LIMIT 1"));
        if (last.next() && !last.value(0).isNull() && last.value(0).toDateTime().date() > today) {
            if (showMessages)
                ShowWarning(Msg::MSG_SZAMLA_ROSSZ_DATUM);
            return false;
        }
    }
    // Unlike the query above, this one does not filter on rontott, so the serials of such rows
    // count as used and are not proposed again.
    QSqlQuery last =
        db.exec(QStringLiteral("SELECT szamlasorszam, szamlaev FROM kimeno WHERE tipus IN ('1', '4') "
                               "ORDER BY szamlaev DESC, szamlasorszam DESC LIMIT 1"));
    const bool askOpening = showMessages && !incomingOrManual;
    if (!last.next()) {
        proposal.year = today.year();
        proposal.serial = GetOpeningInvoiceSerial(askOpening && IsNewYearWithoutInvoices(), parts.suffix);
    } else if (last.value(1).toInt() < today.year()) {
        proposal.year = today.year();
        proposal.serial = GetOpeningInvoiceSerial(askOpening, parts.suffix);
    } else {
        // The year comes from the last invoice, not from today: after serial 41 of that year the
        // proposal is 42 of the same year.
        proposal.year = last.value(1).toInt();
        proposal.serial = last.value(0).toInt() + 1;
    }
    proposal.serialYear = FormatDocumentNumber(proposal.serial, proposal.year);
    proposal.number = parts.prefix + proposal.serialYear + parts.suffix;
    return true;
}

} // namespace cv
