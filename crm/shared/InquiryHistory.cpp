// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/shared/InquiryHistory.h"

#include "common/CrmRoutines.h"
#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"

#include <QDateTime>
#include <QUuid>

namespace cv {

namespace {

// Writes the history rows of inquiries and makes a quick inquiry for a customer. Both log
// functions copy the row from crm_megkereses inside the database, so the inquiry has to be visible
// on the connection used before they run. Their two statements share loggedColumns, which fixes
// the copied columns and their order. CreateQuickInquiry inserts its row and releases its
// savepoint first, then logs the new row and raises its version.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

// The inquiry's columns the log keeps, in the log table's order.
const QStringList& loggedColumns() {
    // A name added here goes into both INSERT statements and into the comparison, so the column
    // has to exist in crm_megkereses and in crm_megkereses_log alike.
    static const QStringList columns = {QStringLiteral("ugyfelkod"),
                                        QStringLiteral("kezdoidopont"),
                                        QStringLiteral("zaroidopont"),
                                        QStringLiteral("tipus"),
                                        QStringLiteral("kozeg"),
                                        QStringLiteral("irany"),
                                        QStringLiteral("projekt"),
                                        QStringLiteral("bizonylatszam"),
                                        QStringLiteral("bizonylattipus"),
                                        QStringLiteral("eredmeny"),
                                        QStringLiteral("megjegyzes"),
                                        QStringLiteral("statusz"),
                                        QStringLiteral("ugyintezo"),
                                        QStringLiteral("idotartam"),
                                        QStringLiteral("hivasszam"),
                                        QStringLiteral("varhatobevetel"),
                                        QStringLiteral("arukod"),
                                        QStringLiteral("acsop1"),
                                        QStringLiteral("acsop2"),
                                        QStringLiteral("acsop3"),
                                        QStringLiteral("rogzites_idopontja"),
                                        QStringLiteral("targy"),
                                        QStringLiteral("targykod"),
                                        QStringLiteral("cimkod"),
                                        QStringLiteral("egyedicim"),
                                        QStringLiteral("torolt"),
                                        QStringLiteral("kapcstarto")};
    return columns;
}

// Puts the alias before each name: alias "m" with tipus and kozeg gives "m.tipus, m.kozeg".
QString prefixed(const QString& alias, const QStringList& columns) {
    QStringList out;
    for (const QString& c : columns)
        out << alias + QLatin1Char('.') + c;
    return out.join(QStringLiteral(", "));
}

// One statement: the log row is written only when a column (as text, a null as empty) or the
// hyperlinks (one per line, each ended by CR LF) differ from the newest log row.
QString historySql() {
    // One condition per logged column, joined with OR below, so a single difference is enough. The
    // coalesce is needed because a plain <> with a null is neither true nor false, and a change
    // from null to a value would go unnoticed.
    QStringList differs;
    for (const QString& c : loggedColumns())
        differs
            << QStringLiteral("coalesce(CAST(m.%1 AS text), '') <> coalesce(CAST(l.%1 AS text), '')").arg(c);
    // Without an earlier log row all of l is null and compares as empty text, so an inquiry with
    // any filled column gets its first log row.
    differs << QStringLiteral("h.links <> coalesce(l.hiperlinkek, '')");
    // The three-argument arg() fills %1, %2 and %3 in one pass. The first placeholder is the user
    // and the second the inquiry's code. LEFT JOIN ... ON TRUE keeps the inquiry when it has no
    // log row yet, and RETURNING gives a row only when one was inserted.
    return QStringLiteral(
               "INSERT INTO crm_megkereses_log (megkereseskod, idopont, rogzito, %1, hiperlinkek)\n"
               "SELECT m.kod, localtimestamp(0), ?, %2, h.links FROM crm_megkereses m\n"
               "CROSS JOIN LATERAL (SELECT coalesce(string_agg(hiperlink || E'\\r\\n', '' ORDER BY kod), '') "
               "AS links FROM crm_megkereses_hiperlinkek WHERE megkereseskod = m.kod) h\n"
               "LEFT JOIN LATERAL (SELECT * FROM crm_megkereses_log WHERE megkereseskod = m.kod "
               "ORDER BY kod DESC LIMIT 1) l ON TRUE\n"
               "WHERE m.kod = ? AND (%3)\nRETURNING kod")
        .arg(loggedColumns().join(QStringLiteral(", ")), prefixed(QStringLiteral("m"), loggedColumns()),
             differs.join(QStringLiteral("\n  OR ")));
}

// Copies the inquiry unconditionally, but takes bizonylatszam and bizonylattipus from parameters
// instead of the inquiry. The placeholders follow loggedColumns, where the number stands before
// the type; swapping the two there would swap the bound values. This row becomes the newest one,
// so the next LogInquiryHistory compares against its number and type.
QString changeSql() {
    QStringList columns = loggedColumns();
    QStringList values;
    for (const QString& c : columns)
        values << (c == QLatin1String("bizonylatszam") || c == QLatin1String("bizonylattipus")
                       ? QStringLiteral("?")
                       : QStringLiteral("m.") + c);
    return QStringLiteral("INSERT INTO crm_megkereses_log (megkereseskod, idopont, rogzito, %1)\n"
                          "SELECT m.kod, localtimestamp(0), ?, %2 FROM crm_megkereses m WHERE m.kod = ?")
        .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

// A local time as the wall-clock text the timestamp columns store, whatever the session's zone.
QString atMinute(const QDateTime& moment) {
    // The seconds are cut, not rounded: 14:05:42 becomes 14:05:00.
    return moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:00"));
}

} // namespace

bool LogInquiryHistory(int inquiryCode) {
    return LogInquiryHistory(company(), inquiryCode);
}

bool LogInquiryHistory(DbConnection& db, int inquiryCode) {
    Savepoint savepoint(db);
    try {
        QSqlQuery q = db.exec(historySql(), {DataModule().LoginUserName(), inquiryCode});
        // The statement returns a row only when it inserted one, so this tells a written log row
        // from an unchanged inquiry.
        const bool written = q.next();
        savepoint.release();
        return written;
    } catch (const std::exception& e) {
        // PostgreSQL refuses further statements in a transaction after an error until it is rolled
        // back to a savepoint, so this comes before anything else.
        savepoint.rollback();
        ShowError(Msg::MSG_ERR_ADDCALLLOG.arg(QString::fromUtf8(e.what())));
        return true;
    }
}

bool LogInquiryChange(int inquiryCode, const QString& documentNumber, const QString& documentType) {
    return LogInquiryChange(company(), inquiryCode, documentNumber, documentType);
}

bool LogInquiryChange(DbConnection& db, int inquiryCode, const QString& documentNumber,
                      const QString& documentType) {
    if (documentNumber.isEmpty() || documentType.isEmpty())
        return true;
    // Opened only after the check for empty arguments, so a call with nothing to log does not
    // touch the database.
    Savepoint savepoint(db);
    try {
        // The placeholders in the order of the text: the user, the number and type, the inquiry.
        db.exec(changeSql(),
                {DataModule().LoginUserName(), documentNumber, documentType.left(1), inquiryCode});
        savepoint.release();
        return true;
    } catch (const std::exception& e) {
        savepoint.rollback();
        ShowError(Msg::MSG_ERR_ADDCALLLOG.arg(QString::fromUtf8(e.what())));
        return false;
    }
}

bool CreateQuickInquiry(int customerCode, int subjectCode) {
    if (customerCode <= 0)
        return true;
    ClerkDefaults clerk;
    // On failure `clerk` still holds what was read, and a code below 1 counts as not set. The
    // names of the unset ones are listed in the warning.
    if (!ReadClerkDefaultsChecked(0, clerk)) {
        QStringList missing;
        if (clerk.direction < 1)
            missing << Msg::rsIranyKisKBetuvel.text();
        if (clerk.medium < 1)
            missing << Msg::rsKozegKisKBetuvel.text();
        if (clerk.status < 1)
            missing << Msg::rsStatuszKisKBetuvel.text();
        ShowWarning(MessageText::keyedText(Msg::MSG_HIANYOS_KAPCSOLATTARTO_BEALLITASOK.key(),
                                           Msg::MSG_HIANYOS_KAPCSOLATTARTO_BEALLITASOK.text() +
                                               QStringLiteral("\r\n") + missing.join(QStringLiteral(", "))));
        return false;
    }
    // Taken once, so that the start, the end and the recording time all come from the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    const QString start = atMinute(now);
    // A thousandth of a day after now, at its minute.
    const QString end = atMinute(now.addMSecs(86400));
    // SessionIdentifier is a callable that may be unset. The text is cast to uuid in the INSERT,
    // so anything that does not parse is replaced by the null UUID in braces, which the cast
    // accepts.
    QString uid = Session().SessionIdentifier ? Session().SessionIdentifier() : QString();
    if (QUuid::fromString(uid).isNull())
        uid = QUuid().toString(QUuid::WithBraces);
    DbConnection& db = company();
    Savepoint savepoint(db);
    try {
        // The values follow the question marks, not the column list, because several columns are
        // literals. After the project come the status, clerk and product, since the document,
        // result and remark columns between them are fixed. `start` is bound twice: as the
        // beginning and as riasztas.
        QSqlQuery q = db.exec(
            QStringLiteral(
                "INSERT INTO crm_megkereses (ugyfelkod, kezdoidopont, zaroidopont, tipus, kozeg, irany, "
                "projekt, "
                "bizonylatszam, bizonylattipus, eredmeny, megjegyzes, statusz, ugyintezo, idotartam, "
                "hivasszam, "
                "varhatobevetel, arukod, acsop1, acsop2, acsop3, rogzites_idopontja, rogzito, cimkod, "
                "egyedicim, "
                "uid, buildno, riasztas, sablonkod, targykod, targy, torolt, kapcstarto, emlekeztet) VALUES "
                "(?, ?, ?, ?, ?, ?, ?, '', '', 0, '', ?, ?, 0, 0, 0.0, ?, 0, 0, 0, ?, ?, 0, ?, CAST(? AS "
                "uuid), 1, "
                "?, ?, ?, ?, 0, 0, 0) RETURNING kod"),
            {customerCode, start, end, clerk.inquiryType, clerk.medium, clerk.direction, clerk.project,
             clerk.status, clerk.clerk, clerk.product, now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
             DataModule().LoginUserName(), ReadCustomerAddressBlock(customerCode), uid, start,
             ReadCompanySetting(QStringLiteral("Alapertelmezett megkereses sablon"), QStringLiteral("0"))
                 .toInt(),
             subjectCode, ReadInquirySubjectName(subjectCode)});
        // No returned code means there is nothing to log; the caller gets false without a message.
        if (!q.next()) {
            savepoint.rollback();
            return false;
        }
        const int code = q.value(0).toInt();
        // Released before logging, which opens a savepoint of its own, so a failed log write does
        // not undo the new inquiry.
        savepoint.release();
        // A failed log write also gives true here, so the version is raised in that case as well.
        if (LogInquiryHistory(code))
            BumpInquiryBuildNo(code);
        return true;
    } catch (const std::exception& e) {
        savepoint.rollback();
        ShowError(MessageText::keyedText(Msg::MSG_HIBA_MEGKERESES_ELKESZITESE_KOZBEN.key(),
                                         Msg::MSG_HIBA_MEGKERESES_ELKESZITESE_KOZBEN.text() +
                                             QStringLiteral("\r\n") + QString::fromUtf8(e.what())));
        return false;
    }
}

} // namespace cv
