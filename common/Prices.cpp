// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/Prices.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/ExchangeRates.h"
#include "common/Language.h"
#include "common/ListFilters.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/TUzenetForm.h"

#include <algorithm>

namespace cv {

namespace {

// Works out selling prices and discounts from the company database, with session state and
// settings deciding the variants. Repricing runs in two steps: ConfirmPricesFromMargin decides and
// may ask, ApplyPricesFromMargin writes; UpdatePricesFromMargin chains them. The other functions
// are independent lookups, mostly a single query through scalarOf, where a missing row turns into
// 0 or an empty text. This name is shared by the question window, which stores the remembered
// answer under it, and by ResetApplyToAllChoice, which clears it.
const QString kApplyToAll = QStringLiteral("VálasztásomatAzÖsszesre");

DbConnection& company() {
    return DataModule().CompanyConnection();
}

QVariant scalarOf(const QString& sql, const QVariantList& params) {
    return company().scalar(sql, params);
}

// Without a stored setting the default "1" asks; with the question switched off the answer counts
// as yes, so the prices follow silently.
bool confirmRepricing(MarginPriceSource mode, const QString& productName) {
    if (!FlagTextToBool(ReadRegistryString(QStringLiteral("Beállítások\\"),
                                           QStringLiteral("EladArFrissHaszonkMegerősítőLátható"),
                                           QStringLiteral("1"))))
        return true;
    if (mode == MarginPriceSource::OpeningStock)
        return AskQuestion(Msg::MSG_ELADASI_ARAK_FRISSITESE_NYITO_BEVET) == mrYes;
    // One answer can cover every line of the document: the window remembers it under kApplyToAll.
    return UzenetForm().Ask(Msg::MSG_ELADASI_ARAK_FRISSITESE.arg(productName),
                            Msg::MSG_VALASZTASOMAT_AZ_OSSZESRE.text(), kApplyToAll, true) == mrYes;
}

// Percentages of price levels 2 to 4: the second to fourth rows of the price levels.
QList<double> levelPercentages() {
    QList<double> percent;
    QSqlQuery q = company().exec(QStringLiteral("SELECT szazalek FROM arszorzo"));
    while (q.next())
        percent << q.value(0).toDouble();
    // Callers index the list up to 3, so it is padded to four entries; a level without a row gets
    // 0 percent and therefore a price of 0.
    while (percent.size() < 4)
        percent << 0;
    return percent;
}

} // namespace

void UpdatePricesFromMargin(MarginPriceSource mode, int productId, const QString& productName,
                            const QString& documentText, double price) {
    if (ConfirmPricesFromMargin(mode, productId, productName, price))
        ApplyPricesFromMargin(mode, productId, documentText, price);
}

bool ConfirmPricesFromMargin(MarginPriceSource mode, int productId, const QString& productName,
                             double price) {
    if (price <= 0 || productId <= 0)
        return false;
    const QVariant margin =
        scalarOf(QStringLiteral("SELECT haszonkulcs FROM aru2 WHERE kod = ?"), {productId});
    // A margin of -1 marks a product whose prices do not follow the purchase price; a margin of 0
    // is a real one and sells at cost.
    if (margin.toDouble() == -1)
        return false;
    return confirmRepricing(mode, productName);
}

void ApplyPricesFromMargin(MarginPriceSource mode, int productId, const QString& documentText, double price) {
    // Repeated from the confirming half because this function can be called on its own.
    if (price <= 0 || productId <= 0)
        return;
    const QList<double> m = levelPercentages();
    const SessionState& s = Session();
    // The margin is checked again by the statement itself.
    QSqlQuery update =
        company().exec(QStringLiteral("UPDATE aru2 SET netto1 = CAST(? AS float8) * (100 + haszonkulcs) "
                                      "/ 100 WHERE kod = ? AND haszonkulcs <> -1"),
                       {FloatToSqlText(s.UnitPriceDecimals, price), productId});
    // No row changed means no margin to follow, so the other price levels and the event log stay
    // untouched.
    if (update.numRowsAffected() <= 0)
        return;
    // The net price is read back as the server stored it, together with the VAT percentage, so the
    // gross and the other levels build on the stored value.
    QSqlQuery row =
        company().exec(QStringLiteral("SELECT a3.megnevezes, a2.netto1, a.kulcs FROM aru3 a3, aru2 a2 "
                                      "JOIN afakulcs a ON a2.afakod = a.kod "
                                      "WHERE a3.kod = a2.kod AND a2.kod = ?"),
                       {productId});
    if (!row.next())
        return;
    const QString name = row.value(0).toString();
    const double net1 = row.value(1).toDouble();
    const double gross1 = RoundOnServer(s.UnitPriceDecimals, net1 * (1 + row.value(2).toDouble() / 100));
    // Levels 2 to 4 are percentages of level 1, and m[0] is not used because level 1 comes from
    // the margin. With net 250, VAT 27 and m[1] = 90, gross 1 is 317.5, net 2 is 225 and gross 2
    // is 285.75.
    company().exec(
        QStringLiteral("UPDATE aru2 SET brutto1 = ?, netto2 = ?, netto3 = ?, netto4 = ?, brutto2 = ?, "
                       "brutto3 = ?, brutto4 = ? WHERE kod = ?"),
        {gross1, net1 * m[1] / 100, net1 * m[2] / 100, net1 * m[3] / 100, gross1 * m[1] / 100,
         gross1 * m[2] / 100, gross1 * m[3] / 100, productId});
    // The log callback is optional; the prices are already written at this point.
    if (!s.LogEvent)
        return;
    QString remark = Msg::msgHKTermek.text() + QLatin1Char(' ') + name + QStringLiteral("\r\n");
    remark += (mode == MarginPriceSource::IncomingInvoice ? Msg::msgHKBSzamla.text()
                                                          : Msg::msgHKRBizonylat.text()) +
              QLatin1Char(' ') + documentText;
    s.LogEvent(20002, 0, remark, documentText);
}

void ResetApplyToAllChoice() {
    WriteRegistryString(QStringLiteral("Beállítások\\NoShow"), kApplyToAll, QStringLiteral("0"));
}

bool IsPriceFixedForUser(int productId) {
    const SessionState& s = Session();
    // The right is checked first: a user who holds it is not bound by the product's fixed-price
    // flag.
    if (s.HasRight && s.HasRight(QStringLiteral("FIXARAS_TERMEK_ENGEDMENYT_AD")))
        return false;
    return scalarOf(QStringLiteral("SELECT fixaras FROM aru2 WHERE kod = ?"), {productId}).toInt() != 0;
}

bool HasIndividualPrice(int productId) {
    return scalarOf(QStringLiteral("SELECT egyediaras FROM aru2 WHERE kod = ?"), {productId}).toInt() != 0;
}

bool CustomerHasOverdueInvoices(int customerId) {
    // The test is on the sum, so negative invoices offset positive ones. An invoice due today is
    // not overdue yet, and with no matching row the sum is NULL, which reads as 0 and gives false.
    return scalarOf(QStringLiteral("SELECT sum(netto) AS netto FROM kimeno WHERE ugyfelkod = ? "
                                   "AND coalesce(stornoszam, '') = '' AND rontott = 0 AND kifizetes IS NULL "
                                   "AND esedekesseg < ?"),
                    {customerId, QDate::currentDate().toString(Qt::ISODate)})
               .toDouble() > 0;
}

double GetProductNetPrice(int productId, double r, int documentCurrency) {
    const SessionState& s = Session();
    const bool baseCurrency = documentCurrency == s.BaseCurrencyCode;
    if (r == 0 && baseCurrency)
        r = 1;
    QString column = QStringLiteral("netto1");
    // The currency price applies when Fixaras is on, except in a base-currency document while
    // FixarSzamitas is off; otherwise the base price netto1 is used.
    if (ReadCompanySettingBool(QStringLiteral("Fixaras"), QStringLiteral("0")) &&
        !(baseCurrency && !ReadCompanySettingBool(QStringLiteral("FixarSzamitas"), QStringLiteral("0")))) {
        column = QStringLiteral("vnetto1");
        QDate today = QDate::currentDate();
        const double c = GetLastExchangeRate(
            scalarOf(QStringLiteral("SELECT valutakod1 FROM aru2 WHERE kod = ?"), {productId}).toInt(),
            today);
        // Turns the document rate into a rate between the two currencies. A price of 10 in a
        // currency at 400 gives r = 1/400 and 4000 in a base-currency document, or r = 0.5 and 20
        // in a document at rate 200. A rate of -1 or below is carried over in r and ends in the
        // price of 0 below.
        r = c > -1 ? r / c : c;
    }
    const QVariant value =
        scalarOf(QStringLiteral("SELECT %1 FROM aru2 WHERE kod = ?").arg(column), {productId});
    // A rate of 0 in a foreign currency has no price to give.
    if (!value.isValid() || r <= -1 || r == 0)
        return 0;
    return RoundOnServer(s.BaseUnitPriceDecimals, value.toDouble() / r);
}

void FillPriceColumnNames(QStringList& captions, QList<int>& values) {
    values.clear();
    // Runs before the price lists are added, so that only the fixed captions get their position as
    // value.
    for (int i = 0; i < captions.size(); ++i)
        values << i;
    const QString nameColumn = CurrentLanguageNumber() == 1 ? QStringLiteral("nev")
                                                            : QStringLiteral("nev") + CurrentLanguageSuffix();
    QSqlQuery q = company().exec(QStringLiteral("SELECT kod, %1 FROM arlista ORDER BY nev").arg(nameColumn));
    while (q.next()) {
        captions << q.value(1).toString();
        // The offset separates price lists from positions: the list with KOD 3 gets 13. The fixed
        // captions must stay few enough not to reach these values.
        values << q.value(0).toInt() + 10;
    }
}

int GetCustomerPriceKind(int customerId) {
    // -1 stands for no customer, which keeps it apart from price kind 0.
    if (customerId == 0)
        return -1;
    return scalarOf(QStringLiteral("SELECT hasznalandoar FROM ugyfel2 WHERE kod = ?"), {customerId}).toInt();
}

int GetCustomerPriceKind2(int customerId) {
    if (customerId == 0)
        return -1;
    return scalarOf(QStringLiteral("SELECT hasznalandoar2 FROM ugyfel2 WHERE kod = ?"), {customerId}).toInt();
}

double GetPriceListUnitPrice(int priceListId, int productId) {
    return scalarOf(QStringLiteral("SELECT egysegar FROM aruarlista WHERE arukod = ? AND arlistakod = ?"),
                    {productId, priceListId})
        .toDouble();
}

int GetPriceListCurrency(int priceListId) {
    return scalarOf(QStringLiteral("SELECT valutakod FROM arlista WHERE kod = ?"), {priceListId}).toInt();
}

double GetCustomerSpecialDiscount(int customerId, int productId, const QDate& date) {
    // Validity counts in whole days, both ends included.
    const QString valid = QStringLiteral("SELECT kedvezmeny FROM egyedi_engedmenyek WHERE ugyfelkod = ? "
                                         "AND CAST(idoponttol AS date) <= CAST(? AS date) "
                                         "AND CAST(idopontig AS date) >= CAST(? AS date) AND ");
    // The day is bound twice, once for each end of the validity period, ahead of the parameters
    // that the two variants append.
    const QString day = date.toString(Qt::ISODate);
    QVariant v = scalarOf(valid + QStringLiteral("arukod = ? LIMIT 1"), {customerId, day, day, productId});
    // Stops at the first row found, so a product discount of 0 still overrides any group discount.
    // The level serves both as the main group number and as the choice of the product's group
    // column.
    for (int level = 1; level <= 3 && !v.isValid(); ++level)
        v = scalarOf(valid + QStringLiteral("csoport = 1 AND focsoport = ? AND csoportkod = ? LIMIT 1"),
                     {customerId, day, day, level, GetProductGroupCode(productId, level)});
    return v.toDouble();
}

bool IsUnlimitedDiscount(const QString& code) {
    bool ok = false;
    const int kod = code.trimmed().toInt(&ok);
    if (code.isEmpty() || !ok)
        return false;
    QSqlQuery q = company().exec(
        QStringLiteral("SELECT kod, megjegyzes FROM aktualiskedvezmenyek WHERE lathato = 1 AND kod = ?"),
        {kod});
    if (!q.next())
        return false;
    const QString remark = q.value(1).toString();
    // Exactly one visible row must match; a second one makes the answer false. The remark is
    // upper-cased first, so the word counts in any letter case.
    return !q.next() && remark.toUpper().contains(QStringLiteral("KORLÁTLAN"));
}

QString GetProductReceiptPriceColumn(int productId) {
    return scalarOf(QStringLiteral("SELECT ebevet FROM aru2 WHERE kod = ?"), {productId}).toString();
}

QString GetProductIssuePriceColumn(int productId) {
    return scalarOf(QStringLiteral("SELECT ekivet FROM aru2 WHERE kod = ?"), {productId}).toString();
}

int GetProductGroupCode(int productId, int level) {
    // The level becomes part of the column name, so only 1 to 3 may pass.
    if (level < 1 || level > 3)
        return 0;
    return scalarOf(QStringLiteral("SELECT acsop%1 FROM aru2 WHERE kod = ?").arg(level), {productId}).toInt();
}

namespace {

const MessageConstant& currencyPriceDefault(int slot) {
    static const MessageConstant* const defaults[4] = {&Msg::rsValutasEladAr1, &Msg::rsValutasEladAr2,
                                                       &Msg::rsValutasEladAr3, &Msg::rsValutasEladAr4};
    // Slots outside 1 to 4 fall to the nearest end, so 0 reads the first name and 9 the fourth.
    return *defaults[std::clamp(slot, 1, 4) - 1];
}

} // namespace

QString DefaultCurrencyPriceName(int slot) {
    return Msg::rsValutasEladAr.text() + QLatin1Char(' ') + QString::number(std::clamp(slot, 1, 4));
}

QString CurrencyPriceName(int slot) {
    const QString stored =
        ReadCompanySetting(QStringLiteral("Valutas eladasi ar %1").arg(slot), QString()).trimmed();
    // A stored name counts as unchanged if it equals either Hungarian form, the slot's own default
    // or the common text with the number added; only then does the name follow the current
    // language.
    const QString hungarian = Msg::rsValutasEladAr.defaultText() + QLatin1Char(' ') + QString::number(slot);
    if (stored.isEmpty() || stored == currencyPriceDefault(slot).defaultText() || stored == hungarian)
        return DefaultCurrencyPriceName(slot);
    return stored;
}

} // namespace cv
