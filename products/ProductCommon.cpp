// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/ProductCommon.h"

#include "common/DataSource.h"
#include "common/Language.h"
#include "common/MessageConstant.h"
#include "common/Messages.h"
#include "common/Prices.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>

#include <algorithm>

namespace cv::products {

namespace {

// The class key of the product-code locks (pg_advisory_xact_lock(int, int)).
constexpr int kProductCodeLockClass = 0x43560012;

} // namespace

// Gathers the session, settings and database work that product windows have in common. Rights and
// event logging go through session callbacks that may be unset, while titles and price levels fall
// back to a substitute when nothing is stored. For a lookup, NarrowBrowse edits the query text
// first, then BrowseFor reopens the dataset so the edit takes effect. LockProductCode belongs
// inside the transaction that saves the code, because its lock ends with that transaction.
DbConnection& CompanyDb() {
    return TCegesDM::Instance().ADOConnection1;
}

bool HasProductRight(const QString& right) {
    const SessionState& s = Session();
    return s.HasRight && s.HasRight(right);
}

void LogProductEvent(int eventId, const QString& documentNumber, const QString& remark) {
    const SessionState& s = Session();
    if (s.LogEvent)
        s.LogEvent(eventId, 0, remark, documentNumber);
}

QString BaseLanguageText(const MessageConstant& message) {
    const QString text = GetBaseLanguageMessageText(message.key());
    return text.isEmpty() ? message.defaultText() : text;
}

QString ProductGroupTitle(int group) {
    static const MessageConstant* const defaults[3] = {&Msg::rsCsoport1, &Msg::rsCsoport2, &Msg::rsCsoport3};
    // Only the default's index is clamped: group 5 still looks up its own setting key, but falls
    // back to the third title.
    return ReadCompanyLanguageSetting(QStringLiteral("Aru %1.csoport").arg(group),
                                      defaults[std::clamp(group, 1, 3) - 1]->text());
}

std::array<PriceLevel, 4> PriceLevels() {
    const QString column =
        CurrentLanguageNumber() == 1
            ? QStringLiteral("nev")
            : QStringLiteral("COALESCE(NULLIF(nev%1, ''), nev)").arg(CurrentLanguageSuffix());
    std::array<PriceLevel, 4> levels;
    int n = 0;
    QSqlQuery q = CompanyDb().exec(QStringLiteral("SELECT %1, szazalek FROM arszorzo").arg(column));
    while (n < 4 && q.next())
        levels[size_t(n++)] = {q.value(0).toString(), q.value(1).toDouble()};
    // Starting at 1 or later keeps i - 1 in range. With two rows, levels 2 and 3 both become
    // copies of level 1; with no rows, all four stay unnamed at 0 percent.
    for (int i = std::max(n, 1); i < 4; ++i)
        levels[size_t(i)] = levels[size_t(i - 1)];
    return levels;
}

QString TariffNumberTitle() {
    return ReadCompanySetting(QStringLiteral("VTSZ fejlec"), Msg::rsVTSZ_SZJ.text());
}

QString CurrencyPriceTitle(int slot) {
    return CurrencyPriceName(slot);
}

bool IsLockConflict(const std::exception& error) {
    if (const auto* db = dynamic_cast<const EDbError*>(&error)) {
        if (db->isDeadlock() || db->isSerializationFailure() ||
            db->nativeText().contains(QLatin1String("DEADLOCK"), Qt::CaseInsensitive))
            return true;
    }
    // Reached by other exception types too, so a deadlock reported only in the message text still
    // counts.
    return QString::fromUtf8(error.what()).contains(QLatin1String("DEADLOCK"), Qt::CaseInsensitive);
}

QString ErrorText(const std::exception& error) {
    // A database error without server text falls through to the tests below.
    if (const auto* db = dynamic_cast<const EDbError*>(&error); db && !db->nativeText().isEmpty())
        return db->nativeText();
    if (const auto* own = dynamic_cast<const ECorvantis*>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

void NarrowBrowse(SqlDataSet& browse, const QString& condition) {
    for (qsizetype i = browse.sql.size() - 1; i >= 0; --i) {
        // The match is case-sensitive and needs WHERE at the start of a line; without such a line
        // the query stays unchanged. The brackets keep an OR inside the condition together.
        if (browse.sql[i].trimmed().startsWith(QLatin1String("WHERE"))) {
            browse.sql[i] += QStringLiteral(" AND (%1)").arg(condition);
            return;
        }
    }
}

bool BrowseFor(SqlDataSet& ds, const QString& browseKey, int preferredColumn, const QString& helpPage) {
    ds.close();
    ds.open();
    TTallozForm& browser = TallozForm();
    browser.wwDataSource1->setDataSet(&ds);
    browser.BrowseKey = browseKey;
    browser.PreferredColumn = preferredColumn;
    if (!helpPage.isEmpty())
        browser.HelpPage = helpPage;
    return browser.Run() == 1 && ds.isActive() && !ds.isEmpty();
}

// The key joins the schema with the trimmed, upper-cased code, so " ab1" and "AB1" in one schema
// wait for each other. Codes whose hashes happen to collide merely wait as well.
void LockProductCode(DbConnection& db, const QString& code) {
    db.exec(QStringLiteral("SELECT pg_advisory_xact_lock(CAST(? AS integer), "
                           "hashtext(current_schema() || ':' || upper(CAST(? AS text))))"),
            {kProductCodeLockClass, code.trimmed()});
}

} // namespace cv::products
