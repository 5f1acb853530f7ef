// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/DocumentNumbering.h"

#include "common/DataModule.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "platform/DbBatch.h"

#include <QDate>
#include <QStringList>

namespace cv {

namespace {

std::function<void(const QString&)>& openingSerialDialog() {
    static std::function<void(const QString&)> dialog;
    return dialog;
}

DbConnection& company() {
    return DataModule().CompanyConnection();
}

// The year's last serial of the ordinary and advance invoices (TIPUS 1 and 4), the year given twice.
// It runs under the numbering lock: the last invoice of all by the year-and-serial index is that one
// but at the turn of the year or when an invoice of another kind is the last, so it is read so and
// the year's invoices are searched only when it is not, since a plan made while the table was small
// (a new company, statistics not yet gathered) reads and sorts every invoice of the year for it.
const QString kLastInvoiceSerial = QStringLiteral(
    "SELECT CASE WHEN l.szamlaev = CAST(? AS integer) AND l.tipus IN ('1', '4') THEN l.szamlasorszam "
    "ELSE (SELECT szamlasorszam FROM kimeno WHERE szamlaev = CAST(? AS integer) AND tipus IN ('1', "
    "'4') ORDER BY szamlaev DESC, szamlasorszam DESC LIMIT 1) END FROM (SELECT szamlaev, "
    "szamlasorszam, tipus FROM kimeno ORDER BY szamlaev DESC, szamlasorszam DESC LIMIT 1) l");

int nextInvoiceSerial(DbConnection& connection, int year, int openingSerial) {
    const QVariant last = connection.scalar(kLastInvoiceSerial, {year, year});
    return last.isValid() && !last.isNull() ? last.toInt() + 1 : openingSerial;
}

int countDeliveryNotes(DbConnection& connection, int year) {
    return connection.scalar(QStringLiteral("SELECT count(*) FROM kszallito WHERE evszam = ?"), {year})
        .toInt();
}

const QString kNewestDeliveryNote =
    QStringLiteral("SELECT szsorszam FROM kszallito WHERE evszam = ? ORDER BY sorszam DESC LIMIT 1");

// The newest note of the year by row identity decides, not the highest serial: `last` is its serial,
// invalid without a note of the year.
int nextDeliveryNoteSerial(DbConnection& connection, int year, int openingSerial, const QVariant& last) {
    int n = last.isValid() ? last.toInt() + 1 : openingSerial;
    if (n == 1) {
        const int count = countDeliveryNotes(connection, year);
        n = (count == 0 ? countDeliveryNotes(connection, 0) : count) + openingSerial;
    }
    if (n == 1)
        n = openingSerial;
    return n;
}

// A lock per schema, document kind and year, held until the transaction's commit is written: the
// next number is read only after it, and a crash that loses this commit loses the later one too.
void lockNumbering(DbConnection& connection, const QString& kind, int year) {
    if (!connection.inTransaction())
        throw ECorvantis(Msg::MSG_SZAMOZAS_TRANZAKCIO_NELKUL.arg(kind));
    connection.exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(current_schema() || ?), ?), ") +
                        DbConnection::releaseLocksAtCommitStatement().mid(7),
                    {QLatin1Char('.') + kind, year});
    connection.locksReleasedAtCommit();
}

// The lock of a kind and year queued into the save's batch, for the statements after it.
void queueNumberingLock(DbConnection& connection, DbBatch& batch, const QString& kind, int year) {
    if (!connection.inTransaction())
        throw ECorvantis(Msg::MSG_SZAMOZAS_TRANZAKCIO_NELKUL.arg(kind));
    batch.add(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(current_schema() || ?), ?)"),
              {QLatin1Char('.') + kind, year});
    batch.releaseLocksAtCommit();
}

QString zeroFilled(int number, int width) {
    return QString::number(number).rightJustified(width, QLatin1Char('0'));
}

} // namespace

qint16 CurrentYear() {
    return qint16(QDate::currentDate().year());
}

QString FormatDocumentNumber(int serial, int year) {
    return QString::number(serial) + QLatin1Char('/') + QString::number(year);
}

QString LedgerRowNumbersStatement(const QString& count) {
    return QStringLiteral("SELECT nextval(s.sequence) FROM (SELECT CAST(pg_get_serial_sequence('konyv', "
                          "'sorszam') AS regclass) AS sequence OFFSET 0) AS s, generate_series(1, %1)")
        .arg(count);
}

void SetOpeningSerialDialog(std::function<void(const QString&)> dialog) {
    openingSerialDialog() = std::move(dialog);
}

int GetOpeningInvoiceSerial(bool ask, const QString& suffix) {
    if (ask && openingSerialDialog())
        openingSerialDialog()(suffix);
    return ReadCompanySettingInt(QStringLiteral("Nyito szamlaszam"), QStringLiteral("1"));
}

bool IsNewYearWithoutInvoices() {
    if (company().scalar(QStringLiteral("SELECT count(*) FROM kimeno")).toInt() != 0)
        return false;
    return ReadCompanySetting(QStringLiteral("Uj ev"), QStringLiteral("0")) == QLatin1String("1");
}

std::pair<int, int> GetNextInvoiceSerials(int previousYear, int currentYear) {
    const int opening = GetOpeningInvoiceSerial(false, QString());
    return {nextInvoiceSerial(company(), previousYear, opening),
            nextInvoiceSerial(company(), currentYear, opening)};
}

int GetOpeningDeliveryNoteSerial() {
    return ReadCompanySettingInt(QStringLiteral("Nyito szallitolevel"), QStringLiteral("1"));
}

int GetNextDeliveryNoteSerial() {
    const int year = CurrentYear();
    return nextDeliveryNoteSerial(company(), year, GetOpeningDeliveryNoteSerial(),
                                  company().scalar(kNewestDeliveryNote, {year}));
}

QString FormatOrderNumber(bool isCustomerOrder, bool isOffer, int number) {
    QString prefix;
    if (isOffer)
        prefix = ReadCompanySetting(QStringLiteral("Arajanlat elotag"), QStringLiteral("AA"));
    else if (isCustomerOrder)
        prefix = ReadCompanySetting(QStringLiteral("Vevoi megrendeles elotag"), QStringLiteral("BM"));
    else
        prefix = ReadCompanySetting(QStringLiteral("Szallitoi megrendeles elotag"), QStringLiteral("KM"));
    return prefix + zeroFilled(number, 8);
}

int NextReceiptNumber() {
    return company()
        .scalar(QStringLiteral("SELECT coalesce(max(sorszam), 0) + 1 FROM penztargep_blokk"))
        .toInt();
}

QString FormatReceiptNumber(int number, bool withPrefix) {
    return (withPrefix ? QStringLiteral("F_") : QString()) + zeroFilled(number, 6);
}

bool ReceiptNumberExists(int number) {
    return company()
        .scalar(QStringLiteral("SELECT sorszam FROM penztargep_blokk WHERE sorszam = ?"), {number})
        .isValid();
}

QString StripFPrefix(const QString& number, bool manualInvoice) {
    if (manualInvoice && number.startsWith(QLatin1String("F_")))
        return number.mid(2);
    return number;
}

int AllocateInvoiceSerial(DbConnection& connection, int year, int openingSerial) {
    lockNumbering(connection, QStringLiteral("kimeno"), year);
    return nextInvoiceSerial(connection, year, openingSerial);
}

void LockInvoiceNumbering(DbConnection& connection, int year) {
    lockNumbering(connection, QStringLiteral("kimeno"), year);
}

// The number statements read what the lock's last holder committed, being statements of their own
// after the lock; a refusal divides by zero (SQLSTATE 22012), which no other part of them can.
int QueueInvoiceNumber(DbConnection& connection, DbBatch& batch, int year, int openingSerial,
                       const QString& prefix, const QString& suffix, int maxLength) {
    queueNumberingLock(connection, batch, QStringLiteral("kimeno"), year);
    return batch.add(
        QStringLiteral(
            "SELECT n.serial, n.number, 1 / CAST(length(n.number) <= CAST(? AS integer) AS integer) "
            "FROM (SELECT s.serial, coalesce(CAST(? AS text), '') || s.serial || '/' || CAST(? AS integer) "
            "AS event, coalesce(CAST(? AS text), '') AS suffix FROM (SELECT coalesce((") +
            kLastInvoiceSerial +
            QStringLiteral(
                ") + 1, CAST(? AS integer)) AS serial) s) e, LATERAL (SELECT e.serial, e.event || "
                "e.suffix AS number) n, LATERAL set_config('cv.szamlaszam', n.number, true) a, LATERAL "
                "set_config('cv.szamlasorszam', CAST(n.serial AS text), true) b, LATERAL "
                "set_config('cv.szamla_esemeny', e.event, true) c"),
        {maxLength, prefix, year, suffix, year, year, openingSerial});
}

int QueueManualInvoiceNumber(DbConnection& connection, DbBatch& batch, int year, const QString& number) {
    queueNumberingLock(connection, batch, QStringLiteral("kimeno"), year);
    return batch.add(
        QStringLiteral(
            "SELECT n.number, 1 / CAST(NOT EXISTS (SELECT 1 FROM kimeno k WHERE k.szamlaszam = "
            "n.number) AS integer) FROM (SELECT CAST(? AS text) AS number) n, LATERAL "
            "set_config('cv.szamlaszam', n.number, true) a, LATERAL set_config('cv.szamlasorszam', "
            "'', true) b, LATERAL set_config('cv.szamla_esemeny', n.number, true) c"),
        {number});
}

QString InvoiceNumberValue() {
    return QStringLiteral("current_setting('cv.szamlaszam')");
}

QString InvoiceNumberSetting() {
    return QStringLiteral("cv.szamlaszam");
}

QString InvoiceEventNumberSetting() {
    return QStringLiteral("cv.szamla_esemeny");
}

QString InvoiceEventNumberValue() {
    return QStringLiteral("current_setting('cv.szamla_esemeny')");
}

QString DeliveryNoteKeySetting() {
    return QStringLiteral("cv.kszallito_sorszam");
}

QString DeliveryNoteSerialSetting() {
    return QStringLiteral("cv.kszallito_szsorszam");
}

QString InvoiceSerialValue() {
    return QStringLiteral("CAST(nullif(current_setting('cv.szamlasorszam'), '') AS integer)");
}

bool NumberRefused(const EDbBatchError& error, int statement) {
    return error.statement() == statement && error.sqlState() == QLatin1String("22012");
}

int NextInvoiceSerial(DbConnection& connection, int year, int openingSerial) {
    return nextInvoiceSerial(connection, year, openingSerial);
}

int AllocateIncomingInvoiceKey(DbConnection& connection) {
    lockNumbering(connection, QStringLiteral("bejovo"), 0);
    return connection.scalar(QStringLiteral("SELECT coalesce(max(kod), 0) + 1 FROM bejovo")).toInt();
}

int QueueIncomingInvoiceKey(DbConnection& connection, DbBatch& batch) {
    queueNumberingLock(connection, batch, QStringLiteral("bejovo"), 0);
    return batch.add(QStringLiteral("SELECT n.key, set_config('cv.bejovo_kod', CAST(n.key AS text), true) "
                                    "FROM (SELECT coalesce(max(kod), 0) + 1 AS key FROM bejovo) n"));
}

QString IncomingInvoiceKeyValue() {
    return QStringLiteral("CAST(current_setting('cv.bejovo_kod') AS integer)");
}

QString IncomingInvoiceNumberValue() {
    return QStringLiteral("current_setting('cv.bejovo_kod')");
}

QString IncomingInvoiceKeySetting() {
    return QStringLiteral("cv.bejovo_kod");
}

DeliveryNoteNumbers AllocateDeliveryNoteNumbers(DbConnection& connection, int year, int openingSerial) {
    // The lock and the reads after it in one round trip, each read a statement of its own so that it
    // sees the commit of the lock's last holder.
    DbBatch batch(connection);
    queueNumberingLock(connection, batch, QStringLiteral("kszallito"), year);
    const int newest = batch.add(kNewestDeliveryNote, {year});
    const int highest = batch.add(QStringLiteral("SELECT max(sorszam) FROM kszallito"));
    batch.run();
    QSqlQuery last = batch.result(newest);
    QSqlQuery key = batch.result(highest);
    DeliveryNoteNumbers numbers;
    numbers.serial =
        nextDeliveryNoteSerial(connection, year, openingSerial, last.next() ? last.value(0) : QVariant());
    numbers.highestKey = key.next() ? key.value(0) : QVariant();
    return numbers;
}

// The yearly serial as nextDeliveryNoteSerial takes it, and the key, on the server. The statement
// runs under the numbering lock, so it is kept cheap to plan and to run: each level is fenced
// (OFFSET 0) so that the planner does not copy the look-ups into every place that uses them, the
// last key and the year's last serial come from the key's index, and the count of the year's notes
// (for notes written without a yearly serial) is made only when that last serial says so. The year's
// last note is the last note of all but at the turn of the year: read so, by the key's index alone,
// and searched for among the notes of the year only when the last is of another year, since a plan
// made while the table was small (a new company, statistics not yet gathered) scans and sorts the
// whole table for it.
int QueueDeliveryNoteNumber(DbConnection& connection, DbBatch& batch, int year, int openingSerial,
                            const QString& prefix) {
    queueNumberingLock(connection, batch, QStringLiteral("kszallito"), year);
    return batch.add(
        QStringLiteral(
            "SELECT t.key, t.yearly, t.identifier, set_config('cv.kszallito_sorszam', CAST(t.key AS text), "
            "true), set_config('cv.kszallito_szsorszam', CAST(t.yearly AS text), true), "
            "set_config('cv.kszallito_azonosito', t.identifier, true) FROM (SELECT m.key, m.yearly, "
            "coalesce(CAST(? AS text), '') || m.yearly || '/' || CAST(? AS integer) AS identifier FROM "
            "(SELECT f.key, CASE WHEN f.n <> 1 THEN f.n ELSE coalesce(nullif((SELECT CASE WHEN c.y = 0 "
            "THEN c.z ELSE c.y END FROM (SELECT count(*) FILTER (WHERE evszam = CAST(? AS integer)) AS "
            "y, count(*) FILTER (WHERE evszam = 0) AS z FROM kszallito) c) + CAST(? AS integer), 1), "
            "CAST(? AS integer)) END AS yearly FROM (SELECT coalesce((SELECT max(sorszam) FROM "
            "kszallito) + 1, CAST(? AS integer)) AS key, coalesce((SELECT CASE WHEN l.evszam = CAST(? AS "
            "integer) THEN coalesce(l.szsorszam, 0) + 1 ELSE (SELECT coalesce(szsorszam, 0) + 1 FROM "
            "kszallito WHERE evszam = CAST(? AS integer) ORDER BY sorszam DESC LIMIT 1) END FROM (SELECT "
            "evszam, szsorszam FROM kszallito ORDER BY sorszam DESC LIMIT 1) l), CAST(? AS integer)) AS n "
            "OFFSET 0) f OFFSET 0) m OFFSET 0) t"),
        {prefix, year, year, openingSerial, openingSerial, openingSerial, year, year, openingSerial});
}

QString DeliveryNoteKeyValue() {
    return QStringLiteral("CAST(current_setting('cv.kszallito_sorszam') AS integer)");
}

QString DeliveryNoteSerialValue() {
    return QStringLiteral("CAST(current_setting('cv.kszallito_szsorszam') AS integer)");
}

QString DeliveryNoteIdentifierValue() {
    return QStringLiteral("current_setting('cv.kszallito_azonosito')");
}

int AllocateDeliveryNoteSerial(DbConnection& connection, int year, int openingSerial) {
    return AllocateDeliveryNoteNumbers(connection, year, openingSerial).serial;
}

int AllocateOrderCode(DbConnection& connection, bool customerOrder) {
    const QString table = customerOrder ? QStringLiteral("vmegrendeles") : QStringLiteral("szmegrendeles");
    lockNumbering(connection, table, 0);
    return connection.scalar(QStringLiteral("SELECT coalesce(max(kod), 0) + 1 FROM %1").arg(table)).toInt();
}

int AllocateOfferCode(DbConnection& connection) {
    lockNumbering(connection, QStringLiteral("arajanlat"), 0);
    return connection.scalar(QStringLiteral("SELECT coalesce(max(kod), 0) + 1 FROM arajanlat")).toInt();
}

int AllocateContractCode(DbConnection& connection) {
    lockNumbering(connection, QStringLiteral("crm_szerzodes"), 0);
    return connection.scalar(QStringLiteral("SELECT coalesce(max(kod), 0) + 1 FROM crm_szerzodes")).toInt();
}

QStringList StockDocumentNumberStatements() {
    // The column's own sequence is kept past the number, so that a row inserted without a number (an
    // older program, a tool) never takes one that is used. The number is read by a statement of its
    // own after the lock, so that it sees the commit of the lock's last holder.
    return {
        QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(current_schema() || '.bizonylat'), 0), ") +
            DbConnection::releaseLocksAtCommitStatement().mid(7),
        QStringLiteral("SELECT n FROM (SELECT coalesce(max(sorszam), 0) + 1 AS n, pg_get_serial_sequence("
                       "'bizonylat', 'sorszam') AS s FROM bizonylat) t, LATERAL setval(t.s, greatest(t.n, "
                       "coalesce(pg_sequence_last_value(t.s), 0))), LATERAL set_config('cv.bizonylat', "
                       "CAST(t.n AS text), true)")};
}

QString StockDocumentNumberValue() {
    return QStringLiteral("CAST(current_setting('cv.bizonylat') AS integer)");
}

QString StockDocumentNumberSetting() {
    return QStringLiteral("cv.bizonylat");
}

int AllocateStockDocumentNumber(DbConnection& connection) {
    if (!connection.inTransaction())
        throw ECorvantis(Msg::MSG_SZAMOZAS_TRANZAKCIO_NELKUL.arg(QStringLiteral("bizonylat")));
    const QStringList statements = StockDocumentNumberStatements();
    connection.exec(statements[0]);
    connection.locksReleasedAtCommit();
    return connection.scalar(statements[1]).toInt();
}

int AllocateReceiptNumber(DbConnection& connection) {
    lockNumbering(connection, QStringLiteral("penztargep_blokk"), 0);
    return connection.scalar(QStringLiteral("SELECT coalesce(max(sorszam), 0) + 1 FROM penztargep_blokk"))
        .toInt();
}

} // namespace cv
