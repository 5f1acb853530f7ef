// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/Lookups.h"

#include "common/DataModule.h"
#include "common/InvoiceDictionary.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"

namespace cv {

namespace {

// Answers small questions about products, customers, VAT, currencies and warehouses, mostly with
// one query on the company connection. The majority go through scalarOf and convert its value, so
// a missing row usually comes out as empty text, 0 or false. The variants that take a query run on
// the caller's own. Reading or raising a row version leaves its details in two variables shared by
// products and customers, so a caller has to fetch them before the next such call overwrites them.
int g_lastStatus = rvReadFailed;
// Stays 0 when the last read or bump found no row or failed. After a bump it holds the number from
// before it.
int g_lastVersion = 0;

DbConnection& company() {
    return DataModule().CompanyConnection();
}

QVariant scalarOf(const QString& sql, const QVariantList& params) {
    return company().scalar(sql, params);
}

QString textOf(const QString& sql, const QVariantList& params) {
    return scalarOf(sql, params).toString();
}

// A missing row, NULL and 0 all count as not set.
bool flagOf(const QVariant& v) {
    return v.isValid() && !v.isNull() && v.toInt() != 0;
}

// The first column of the first row on the caller's query, which stays open on the result.
QVariant queryValue(DbQuery& query, const QString& sql, int id) {
    query.setSql(sql);
    query.setParam(QStringLiteral("id"), id);
    query.open();
    return query.value(0);
}

// A column of one of the product tables, named by the program.
QVariant productColumn(const char* table, const char* column, int id) {
    // Table and column names cannot be bound as parameters, so they are written into the text and
    // must be fixed names of the program; only the id is bound.
    return scalarOf(
        QStringLiteral("SELECT %1 FROM %2 WHERE kod = ?").arg(QLatin1String(column), QLatin1String(table)),
        {id});
}

// A product whose hely is 'B' has its flag read from aru2p, any other from aru2. This way a
// product that ReadProductRowVersionQ reports as deleted or in the recycle bin can still be
// recognised as a service.
const QString kServiceSql = QStringLiteral(
    "SELECT CASE a1.hely WHEN 'B' THEN (SELECT szolgaltatas FROM aru2p WHERE kod = a1.kod) "
    "ELSE (SELECT szolgaltatas FROM aru2 WHERE kod = a1.kod) END FROM aru1 a1 WHERE a1.kod = :id");
const QString kAssembledSql = QStringLiteral("SELECT kesztermek FROM aru2 WHERE kod = :id");
const QString kProductVersionSql = QStringLiteral("SELECT hely, buildno FROM aru1 WHERE kod = :id");

// Reads a row version on the query: the flag column says whether the row is deleted or in the
// recycle bin. A failed read leaves status 4 without breaking the caller's transaction.
int readRowVersion(DbQuery& query, const QString& sql, int id,
                   const std::function<bool(const DbQuery&)>& gone) {
    int status = rvReadFailed;
    g_lastVersion = 0;
    // After an error PostgreSQL refuses every further statement of a transaction until it is
    // rolled back, at least to a savepoint; hence the read has one of its own.
    Savepoint savepoint(*query.connection());
    try {
        query.setSql(sql);
        query.setParam(QStringLiteral("id"), id);
        query.open();
        if (query.eof()) {
            status = rvMissing;
        } else {
            status = gone(query) ? rvDeletedOrInRecycleBin : rvPresent;
            // The version is noted for a row in the recycle bin as well; the status alone tells
            // the two cases apart.
            g_lastVersion = query.value(QStringLiteral("buildno")).toInt();
        }
        savepoint.release();
    } catch (const std::exception&) {
        status = rvReadFailed;
    }
    // Closed on every outcome, so a caller that lent its query finds no row on it and takes the
    // results from the status and LastRowVersion.
    query.close();
    g_lastStatus = status;
    return status;
}

// One statement raises the version, so that two workstations bumping at once both count.
bool bumpRowVersion(const char* table, int id) {
    g_lastVersion = 0;
    DbConnection& db = company();
    Savepoint savepoint(db);
    try {
        // The count lets the update through only when exactly one row has the key. RETURNING hands
        // back the new number in the same step, so no other workstation's bump can slip in between
        // writing and reading.
        QSqlQuery q =
            db.exec(QStringLiteral("UPDATE %1 SET buildno = coalesce(buildno, 0) + 1 WHERE kod = ? "
                                   "AND (SELECT count(*) FROM %1 WHERE kod = ?) = 1 RETURNING buildno")
                        .arg(QLatin1String(table)),
                    {id, id});
        if (!q.next())
            return false;
        // With buildno 4 the row now holds 5 and 4 is noted here; NULL counts as 0 and becomes 1.
        // A caller can compare the noted number with the version it read earlier: a difference
        // means the row was changed in between.
        g_lastVersion = q.value(0).toInt() - 1;
        savepoint.release();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The stem "megnevezes" and language 2 give "megnevezes2". The number is not checked here, so the
// callers limit it first.
QString languageColumn(const char* stem, int language) {
    return QLatin1String(stem) + QString::number(language);
}

// A negative language is looked up as 0, and the fallback is used when the dictionary has no text
// for the code.
QString dictionaryLabel(int code, int language, const QString& fallback) {
    const QString text = GetInvoiceDictionaryText(code, qMax(0, language), QString());
    return text.isEmpty() ? fallback : text;
}

} // namespace

int LastRowVersionStatus() {
    return g_lastStatus;
}

int LastRowVersion() {
    return g_lastVersion;
}

// A blank code gives 0 without a query, and so does an unknown one. When several products share a
// code, the lowest kod wins.
int GetProductIdByCode(const QString& code) {
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        return 0;
    // Product codes compare as the users type them: without regard to case or trailing blanks.
    return scalarOf(QStringLiteral(
                        "SELECT kod FROM aru1 WHERE lower(rtrim(arukod)) = lower(?) ORDER BY kod LIMIT 1"),
                    {trimmed})
        .toInt();
}

QString GetProductCode(int id) {
    return productColumn("aru1", "arukod", id).toString();
}

QString GetProductName(int id) {
    return productColumn("aru3", "megnevezes", id).toString();
}

QString GetProductNameQ(DbQuery& query, int id) {
    return queryValue(query, QStringLiteral("SELECT megnevezes FROM aru3 WHERE kod = :id"), id).toString();
}

// Unlike GetProductIdByCode, this strips only trailing blanks from the typed code; leading ones
// take part in the comparison. Both choose the lowest kod among equals, and the query stays open
// on the result.
QString GetProductNameByCode(DbQuery& query, const QString& code) {
    query.setSql(
        QStringLiteral("SELECT a3.megnevezes FROM aru1 a1 JOIN aru3 a3 ON a3.kod = a1.kod "
                       "WHERE lower(rtrim(a1.arukod)) = lower(rtrim(:code)) ORDER BY a1.kod LIMIT 1"));
    query.setParam(QStringLiteral("code"), code);
    query.open();
    return query.value(0).toString();
}

// The range check also keeps the built column name within megnevezes1 to megnevezes5. Any other
// number, 0 included, gives empty text rather than the name without a language.
QString GetProductNameInLanguage(int id, int language) {
    if (language < 1 || language > 5)
        return {};
    return textOf(
        QStringLiteral("SELECT %1 FROM aru3 WHERE kod = ?").arg(languageColumn("megnevezes", language)),
        {id});
}

QString GetProductUnitInLanguage(int id, int language) {
    if (language < 1 || language > 5)
        return {};
    return textOf(QStringLiteral("SELECT %1 FROM aru3 WHERE kod = ?").arg(languageColumn("mee", language)),
                  {id});
}

QString GetProductOrigin(int id) {
    return productColumn("aru3", "szarmazasiorszag", id).toString();
}

QString GetProductArticleNumber(int id) {
    return productColumn("aru3", "cikkszam", id).toString();
}

QString GetProductCustomsCode(int id) {
    return productColumn("aru2", "vtsz", id).toString();
}

// The column is read as text and trimmed before the conversion, so " 5 " gives 5 and a code that
// is not a number gives 0.
int GetProductVatCode(int id) {
    return productColumn("aru2", "afakod", id).toString().trimmed().toInt();
}

double GetProductWeight(int id) {
    return productColumn("aru2", "suly", id).toDouble();
}

int GetProductGroup1(int id) {
    return productColumn("aru2", "acsop1", id).toInt();
}

// aru2p is asked only when aru2 has no row for the product; an empty remark in aru2 is returned as
// it is.
QString GetProductRemark(int id) {
    const QVariant remark = productColumn("aru2", "megjegyzes", id);
    return remark.isValid() ? remark.toString() : productColumn("aru2p", "megjegyzes", id).toString();
}

bool IsServiceProduct(int id) {
    DbQuery query(QStringLiteral("SegedQuery"), &company());
    return IsServiceProductQ(query, id);
}

bool IsServiceProductQ(DbQuery& query, int id) {
    return flagOf(queryValue(query, kServiceSql, id));
}

bool IsAssembledProduct(int id) {
    return flagOf(productColumn("aru2", "kesztermek", id));
}

bool IsAssembledProductQ(DbQuery& query, int id) {
    return flagOf(queryValue(query, kAssembledSql, id));
}

bool IsAutoAssembled(int id) {
    return flagOf(productColumn("aru2", "autogyart", id));
}

int ReadProductRowVersion(int id) {
    DbQuery query(QStringLiteral("AruNet"), &company());
    return ReadProductRowVersionQ(query, id);
}

// Only 'B' in hely, blanks around it ignored, marks the product as gone; any other value counts as
// present.
int ReadProductRowVersionQ(DbQuery& query, int id) {
    return readRowVersion(query, kProductVersionSql, id, [](const DbQuery& q) {
        return q.value(QStringLiteral("hely")).toString().trimmed() == QLatin1String("B");
    });
}

bool BumpProductRowVersion(int id) {
    return bumpRowVersion("aru1", id);
}

double ReturnZero(double, double) {
    return 0;
}

double ReturnZero2(double) {
    return 0;
}

QString GetCustomerName(int id) {
    return textOf(QStringLiteral("SELECT nev FROM ugyfel1 WHERE kod = ?"), {id});
}

QString GetCustomerEmail(int id) {
    return textOf(QStringLiteral("SELECT email FROM ugyfel2 WHERE kod = ?"), {id});
}

// Address 0 is the customer's own, from ugyfel1; other numbers pick a row of ugyfel3, where the
// name column is nev1.
QString GetCustomerAddressText(int id, int addressNumber) {
    // Name, city, street and postcode, separated by carriage returns. Joining with NULL would make
    // the whole text NULL, so each part is coalesced; a missing street leaves an empty line
    // between city and postcode.
    const QString lines =
        QStringLiteral("coalesce(%1, '') || chr(13) || coalesce(varos, '') || chr(13) || "
                       "coalesce(utca, '') || chr(13) || coalesce(irszam, '') AS egyedicim");
    if (addressNumber == 0)
        return textOf(QStringLiteral("SELECT ") + lines.arg(QStringLiteral("nev")) +
                          QStringLiteral(" FROM ugyfel1 WHERE kod = ?"),
                      {id});
    return textOf(QStringLiteral("SELECT ") + lines.arg(QStringLiteral("nev1")) +
                      QStringLiteral(" FROM ugyfel3 WHERE kod = ? AND cimkod = ? LIMIT 1"),
                  {id, addressNumber});
}

int ReadCustomerRowVersion(int id) {
    DbQuery query(QStringLiteral("UgyfelNet"), &company());
    return readRowVersion(query, QStringLiteral("SELECT torolt, buildno FROM ugyfel1 WHERE kod = :id"), id,
                          [](const DbQuery& q) { return flagOf(q.value(QStringLiteral("torolt"))); });
}

bool BumpCustomerRowVersion(int id) {
    return bumpRowVersion("ugyfel1", id);
}

double GetVatRate(const QString& code) {
    return scalarOf(QStringLiteral("SELECT kulcs FROM afakulcs WHERE kod = ?"), {code}).toDouble();
}

double GetVatRateQ(DbQuery& query, const QString& code) {
    query.setSql(QStringLiteral("SELECT kulcs FROM afakulcs WHERE kod = :kod"));
    query.setParam(QStringLiteral("kod"), code);
    query.open();
    return query.value(0).toDouble();
}

// max over an empty table yields NULL, which comes out as 0.
int GetMaxVatSortNo() {
    return scalarOf(QStringLiteral("SELECT max(sorszam) AS maxsorszam FROM afakulcs"), {}).toInt();
}

// Hidden codes and those without a betukod are passed over. A NULL in either column excludes the
// row as well, since a comparison with NULL is not true.
QString GetFirstVatCode() {
    return textOf(
        QStringLiteral("SELECT kod FROM afakulcs WHERE rejtett = 0 AND betukod <> '' ORDER BY sorszam "
                       "LIMIT 1"),
        {});
}

// Takes the row number as text; anything that is not a whole number gives 0 without a query.
double GetStockLineVatRate(const QString& itemRowNumber) {
    bool ok = false;
    const int row = itemRowNumber.trimmed().toInt(&ok);
    if (!ok)
        return 0;
    QSqlQuery q = company().exec(QStringLiteral("SELECT afakulcs FROM konyv WHERE sorszam = ?"), {row});
    if (!q.next())
        return 0;
    const double rate = q.value(0).toDouble();
    // The rate counts only when the number names exactly one row; a second row turns the answer
    // into 0.
    return q.next() ? 0 : rate;
}

QString GetBaseCurrencyName() {
    return Session().BaseCurrencyName;
}

// A code missing from valuta is answered with the base currency's name, so the result does not
// show whether the code exists.
QString GetCurrencyName(int code) {
    const QVariant v = scalarOf(QStringLiteral("SELECT valutanem FROM valuta WHERE valutakod = ?"), {code});
    return v.isValid() ? v.toString() : Session().BaseCurrencyName;
}

QString GetCurrencyDescription(int code) {
    const QVariant v = scalarOf(QStringLiteral("SELECT leiras FROM valuta WHERE valutakod = ?"), {code});
    return v.isValid() ? v.toString() : Session().BaseCurrencyName;
}

// No fallback to the base currency here: an unknown code gives 0 decimals.
int GetCurrencyPriceDecimals(int code) {
    return scalarOf(QStringLiteral("SELECT kegysegar FROM valuta WHERE valutakod = ?"), {code}).toInt();
}

int GetMaxCurrencyPriceDecimals() {
    return scalarOf(QStringLiteral("SELECT MAX(kegysegar) FROM valuta"), {}).toInt();
}

int GetCurrencyIdByName(const QString& name) {
    return scalarOf(
               QStringLiteral("SELECT valutakod FROM valuta WHERE valutanem = ? ORDER BY valutakod LIMIT 1"),
               {name})
        .toInt();
}

// A failed read is answered as missing too, and the savepoint lets the caller's transaction go on
// after it.
bool IsWarehouseMissing(int code) {
    DbConnection& db = company();
    Savepoint savepoint(db);
    try {
        const bool missing =
            !db.scalar(QStringLiteral("SELECT kod FROM raktar WHERE kod = ?"), {code}).isValid();
        savepoint.release();
        return missing;
    } catch (const std::exception&) {
        return true;
    }
}

// An unknown warehouse and one with NULL in aktiv both count as inactive; IsWarehouseMissing tells
// the first case apart.
bool IsWarehouseInactive(int code) {
    const QVariant v = scalarOf(QStringLiteral("SELECT aktiv FROM raktar WHERE kod = ?"), {code});
    return !flagOf(v);
}

// A warehouse without a name in the current language is listed under MEGNEVEZES. The condition is
// given without the word WHERE and goes into the statement as written, with nothing bound.
QStringList WarehouseBrowseSql(const QString& where) {
    // The language column is one of the table's own name columns, never a typed text.
    const QString name = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"));
    QStringList sql{
        QStringLiteral("SELECT KOD, coalesce(nullif(%1, ''), MEGNEVEZES) AS NEV FROM RAKTAR").arg(name)};
    if (!where.isEmpty())
        sql << QStringLiteral("WHERE ") + where;
    sql << QStringLiteral("ORDER BY AKTIV, KOD");
    return sql;
}

// Has no fallback, unlike the other labels: without a dictionary text the result is empty.
QString GetEuTaxNumberLabel(int language) {
    return GetInvoiceDictionaryText(49, qMax(0, language), QString());
}

QString GetTaxNumberLabel(int language) {
    return dictionaryLabel(58, language, QStringLiteral("Adószám"));
}

QString GetPhoneLabel(int language) {
    return dictionaryLabel(59, language, QStringLiteral("Tel"));
}

QString GetCustomerCodeLabel(int language) {
    return dictionaryLabel(60, language, QStringLiteral("Ügyfélkód"));
}

// The stored name is compared with the untranslated default text, whatever language is in use. A
// match is shown in the current language; any other name comes back unchanged, its blanks
// included.
QString CashierName(const QString& stored) {
    return stored.trimmed() == Msg::rsFopenztaros.defaultText() ? Msg::rsFopenztaros.text() : stored;
}

} // namespace cv
