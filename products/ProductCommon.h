// SPDX-License-Identifier: LicenseRef-Corvantis
// What the product windows and their companions share: the company connection, the user's rights
// and the event log of the session, the test for a lock conflict, and a refusal that carries the
// message the user reads.
#pragma once

#include "platform/Errors.h"

#include <QString>

#include <array>

namespace cv {

class DbConnection;
class MessageConstant;
class SqlDataSet;

namespace products {

// The open company year's connection (the data module's ADOConnection1).
DbConnection& CompanyDb();
// The session user's right; none without a right checker.
bool HasProductRight(const QString& right);
// An event of the session's event log (type 0); nothing without a log.
void LogProductEvent(int eventId, const QString& documentNumber, const QString& remark = {});
// The Hungarian text of a message as the base language holds it (the event log's remarks).
QString BaseLanguageText(const MessageConstant& message);
// The title of a product group (1 to 3) in the current language: the company setting "Aru n.csoport"
// (for a language other than the first the key gets " LAN" and its number), "n. csoport" without it.
QString ProductGroupTitle(int group);
// The four price levels from the rows of ARSZORZO in their order: the name in the current language
// (NEV, for a language n other than the first NEVn, NEV where that is empty) and the percentage; the
// levels past the last row take its name and percentage.
struct PriceLevel {
    QString name;
    double percent = 0;
};
std::array<PriceLevel, 4> PriceLevels();
// The title of the customs tariff number: the company setting "VTSZ fejlec", else "VTSZ/SZJ".
QString TariffNumberTitle();
// The title of a currency price (1 to 4): the company setting "Valutas eladasi ar n", else
// "Valutás eladási ár n" in the current language.
QString CurrencyPriceTitle(int slot);
// A deadlock or serialization failure of the server, or an error whose text names a deadlock.
bool IsLockConflict(const std::exception& error);
// The text of an error as the user reads it (the server's own text for a database error).
QString ErrorText(const std::exception& error);

// A save or move that the data refused: the message is shown by whoever catches it.
class ERefused : public ECorvantis {
public:
    using ECorvantis::ECorvantis;
    const char* className() const noexcept override { return "ERefused"; }
};

// Narrows a shared browse query: its last WHERE line gets the condition (written by the program).
void NarrowBrowse(SqlDataSet& browse, const QString& condition);
// Opens the dataset in the shared lookup browser; true when the user chose a row (the dataset's
// current row). The caller closes the dataset and restores its query.
bool BrowseFor(SqlDataSet& dataSet, const QString& browseKey, int preferredColumn,
               const QString& helpPage = {});

// Takes a transaction-level advisory lock on a product code of the open schema (case ignored), so
// that two workstations saving the same code wait for each other and the second sees the first.
void LockProductCode(DbConnection& db, const QString& code);

} // namespace products
} // namespace cv
