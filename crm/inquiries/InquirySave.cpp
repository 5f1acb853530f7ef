// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/inquiries/InquirySave.h"

#include "common/Dialogs.h"
#include "common/LockOrder.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SettingsStore.h"
#include "crm/shared/CrmPermissions.h"
#include "crm/shared/InquiryHistory.h"
#include "platform/DbBatch.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace cv {

namespace {

// Carries an inquiry from an empty or stored record through its checks into the database, as a map
// of column values with links and pending documents beside it. NewInquiry or Load fills the
// record, Validate judges the input without the database, Precheck asks about version, customer
// and rights, and Save repeats the version and customer checks under locks before it writes. The
// build number ties these together: it is read at loading, compared before writing and raised by a
// save. Inside the transaction a refusal is thrown, so that nothing is written, and Save turns it
// into a Result for Show.
struct SaveRefused {
    InquirySave::Outcome outcome;
};
// A failure while the typed subject was stored: its own sentence.
struct SubjectFailed {
    // The words of the caught exception, appended to the subject's own sentence in the message.
    QString error;
};

// The working record's defaults where a fresh record or a NULL column has one.
const QVariantMap& defaults() {
    // A column that is not listed here has no default: it starts as an invalid value in a new
    // record and stays NULL when loaded as NULL. The direction is the one default that is not
    // zero.
    static const QVariantMap d{{QStringLiteral("ugyfelkod"), 0}, {QStringLiteral("tipus"), 0},
                               {QStringLiteral("kozeg"), 0},     {QStringLiteral("projekt"), 0},
                               {QStringLiteral("statusz"), 0},   {QStringLiteral("ugyintezo"), 0},
                               {QStringLiteral("hivasszam"), 0}, {QStringLiteral("varhatobevetel"), 0.0},
                               {QStringLiteral("irany"), 1},     {QStringLiteral("torolt"), 0},
                               {QStringLiteral("emlekeztet"), 0}};
    return d;
}

// The columns the save writes: all but the key, which the server gives a new row.
QStringList writtenColumns() {
    // Works on a copy of the shared list and keeps its order. Save builds the column names, the
    // placeholders and the values from this one order, so they stay aligned.
    QStringList c = InquirySave::Columns();
    c.removeAll(QStringLiteral("kod"));
    return c;
}

// Compares a stored value with the one in the working record, which may hold another type for the
// same content. Two missing values are equal, while a missing one differs from any present one, so
// NULL and an empty text count as a change.
bool sameValue(const QVariant& stored, const QVariant& working) {
    const bool a = stored.isNull() || !stored.isValid();
    const bool b = working.isNull() || !working.isValid();
    if (a || b)
        return a == b;
    // The stored type decides how to compare. A stored number 5 equals a working text "5", which a
    // comparison of the variants themselves need not give.
    switch (stored.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Float: {
        // A working value that cannot be read as a number counts as different, even from a stored
        // 0; without the flag the failed conversion would give 0 and hide the change.
        bool ok = false;
        const double w = working.toDouble(&ok);
        return ok && w == stored.toDouble();
    }
    case QMetaType::QDateTime:
        return working.toDateTime() == stored.toDateTime();
    default:
        return working.toString() == stored.toString();
    }
}

// Ordered by key, which is the order in which Save numbered them, so the links come back in the
// order they were saved in.
QList<InquiryLink> readLinks(DbConnection& db, int code) {
    QList<InquiryLink> links;
    QSqlQuery q = db.exec(QStringLiteral("SELECT kod, hiperlink FROM crm_megkereses_hiperlinkek WHERE "
                                         "megkereseskod = ? ORDER BY kod"),
                          {code});
    while (q.next())
        links.append({q.value(0).toInt(), q.value(1).toString()});
    return links;
}

// Raises the build number without comparing it first. Save calls it after it has written the row
// in the same transaction, so the row is already held against other writers.
void bump(DbConnection& db, int code) {
    db.exec(QStringLiteral("UPDATE crm_megkereses SET buildno = coalesce(buildno, 0) + 1 WHERE kod = ?"),
            {code});
}

} // namespace

InquirySave::InquirySave(const CrmFormTexts& texts)
    : m_texts(texts) {}

// Validate, refusal and Save look these texts up by key, so keys have to be changed in both
// places. The missing fields and the server's words are appended after the texts, on a new line.
QList<CrmFormText> InquirySave::FormTexts() {
    return {
        {"msgValtozasMiattMentes",
         "Bizonylatfelvitel hatására az adatok megváltoztak. Az adatok mentése megtörtént."},
        {"msgUgyfeletToroltek", "Az ügyfelet törölték!"},
        {"msgHibaATargyRogzKozben", "Hiba történt a megkeresés tárgy mentése közben! Eredeti hibaüzenet:"},
        {"msgHibaZaroKissebbNyitonal",
         "A megkeresés záró időpontja kisebb vagy egyenlő, mint a nyitó időpont. Kérem, javítsa!"},
        {"msgHibaAlabbiMezokKitolteseKotelezo", "Az alábbi mező(ke)t is ki kell töltenie:"},
    };
}

// This one list drives the empty record, the loading, the writing and the comparison in
// IsModified, so a column added here takes part in all four and must exist in the table. The
// columns buildno and uid stay out: the first is kept in loadedBuildNo, the second is given by the
// server on insert.
const QStringList& InquirySave::Columns() {
    static const QStringList columns = {QStringLiteral("kod"),
                                        QStringLiteral("ugyfelkod"),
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
                                        QStringLiteral("rogzito"),
                                        QStringLiteral("cimkod"),
                                        QStringLiteral("egyedicim"),
                                        QStringLiteral("riasztas"),
                                        QStringLiteral("sablonkod"),
                                        QStringLiteral("targykod"),
                                        QStringLiteral("targy"),
                                        QStringLiteral("torolt"),
                                        QStringLiteral("kapcstarto"),
                                        QStringLiteral("emlekeztet")};
    return columns;
}

// Builds the record in memory and stores nothing. Columns first get their general defaults, then
// the times, and then the preferences of the clerk who belongs to the login. Key 0 and isNew mark
// the record as not yet stored.
InquiryData InquirySave::NewInquiry(DbConnection& connection, const QString& login,
                                    const InquiryStart& start) const {
    InquiryData d;
    // Each column gets an entry, even without a default, so the later steps find the whole set of
    // keys in the row.
    for (const QString& c : Columns())
        d.row.insert(c, defaults().value(c));
    d.set(QStringLiteral("kod"), 0);
    // The milliseconds are cut off: 10:15:30.456 becomes 10:15:30.000. Start, end, alarm and
    // recording time are all derived from this value when no calendar times are given.
    const QDateTime now = start.now.addMSecs(-start.now.time().msec());
    const QDateTime from = start.calendarStart.value_or(now);
    // Without a calendar end the inquiry ends 60 seconds after now, because Validate refuses an
    // end that is not later than the start.
    const QDateTime to = start.calendarEnd.value_or(now.addSecs(60));
    d.set(QStringLiteral("kezdoidopont"), from);
    d.set(QStringLiteral("zaroidopont"), to);
    d.set(QStringLiteral("riasztas"), from);
    d.set(QStringLiteral("emlekeztet"), 0);
    d.set(QStringLiteral("rogzites_idopontja"), now);
    // The login is compared without regard to letter case. Should several clerks share it, the one
    // with the lowest kod supplies the preferences.
    QSqlQuery q = connection.exec(
        QStringLiteral(
            "SELECT kod, coalesce(alap_projekt, 0), coalesce(statusz, 0), coalesce(irany, 0), "
            "coalesce(kozeg, 0), coalesce(arukod, 0), coalesce(alap_megkertipus, 0) FROM crm_ugyintezo "
            "WHERE upper(loginname_id) = upper(?) ORDER BY kod LIMIT 1"),
        {login});
    const bool clerk = q.next();
    // The order matches the SELECT above: kod fills ugyintezo, alap_projekt fills projekt, and so
    // on to alap_megkertipus for tipus. A changed order on one side would put a value into the
    // wrong field.
    const QStringList fields{QStringLiteral("ugyintezo"), QStringLiteral("projekt"),
                             QStringLiteral("statusz"),   QStringLiteral("irany"),
                             QStringLiteral("kozeg"),     QStringLiteral("arukod"),
                             QStringLiteral("tipus")};
    // A login without a clerk leaves these fields at 0. This also replaces the general default 1
    // of the direction. Zero means not chosen, so Validate will ask for the clerk, direction,
    // medium and status before the record can be saved.
    for (int i = 0; i < fields.size(); ++i)
        d.set(fields.at(i), clerk ? q.value(i).toInt() : 0);
    for (const char* g : {"acsop1", "acsop2", "acsop3"})
        d.set(QLatin1String(g), 0);
    d.set(QStringLiteral("rogzito"), login);
    // The company's default template; 0 is passed as the value to use when the setting is absent.
    d.set(QStringLiteral("sablonkod"),
          ReadCompanySettingInt(QStringLiteral("Alapertelmezett megkereses sablon"), QStringLiteral("0")));
    d.isNew = true;
    return d;
}

// Reads the row, its links and its build number, and gives nullopt when there is no such inquiry.
// IsModified uses it too, so the values it substitutes for NULL apply to both sides of that
// comparison.
std::optional<InquiryData> InquirySave::Load(DbConnection& connection, int code) {
    QSqlQuery q = connection.exec(QStringLiteral("SELECT * FROM crm_megkereses WHERE kod = ?"), {code});
    // Code 0 belongs to a record that was not saved yet, so it counts as not found whatever the
    // query returns.
    if (code == 0 || !q.next())
        return std::nullopt;
    InquiryData d;
    const QSqlRecord r = q.record();
    for (const QString& c : Columns()) {
        const QVariant v = q.value(r.indexOf(c));
        // NULL is replaced where a default exists: a NULL direction loads as 1, while a NULL
        // cimkod stays NULL. The next save then writes the default into the row.
        d.row.insert(c, v.isNull() && defaults().contains(c) ? defaults().value(c) : v);
    }
    // A NULL build number reads as 0, which agrees with the coalesce to 0 in Precheck and Save.
    // Otherwise an old row without a number could not be saved.
    d.loadedBuildNo = q.value(r.indexOf(QStringLiteral("buildno"))).toInt();
    d.links = readLinks(connection, code);
    d.isNew = false;
    return d;
}

// Lists the statuses with the allowed ones first, since true sorts before false in descending
// order, and by code within each half. Forbidden ones stay in the list, so an inquiry that already
// has such a status can still show its name.
QList<InquiryStatusChoice> InquirySave::Statuses(DbConnection& connection, const QString& login) {
    const QString position = ReadCrmClerkPosition(login);
    bool ok = false;
    const int beosztas = position.toInt(&ok);
    const QString name = CurrentLanguageColumn(QStringLiteral("megnevezes"));
    // A position that is not a number is bound as NULL. It equals no beosztas_kod, so no
    // prohibition applies and the statuses come back as allowed.
    QSqlQuery q = connection.exec(
        QStringLiteral(
            "SELECT s.kod, coalesce(nullif(s.%1, ''), s.megnevezes), "
            "NOT EXISTS (SELECT 1 FROM crm_tiltott_statusz t WHERE t.beosztas_kod = ? "
            "AND t.statusz_kod = s.kod) AS allowed FROM crm_statusz s ORDER BY allowed DESC, s.kod")
            .arg(name),
        {ok ? QVariant(beosztas) : QVariant()});
    QList<InquiryStatusChoice> out;
    while (q.next()) {
        InquiryStatusChoice c;
        c.code = q.value(0).toInt();
        c.allowed = q.value(2).toBool();
        // A forbidden status is shown in parentheses. Validate goes by the allowed flag and not by
        // this text.
        c.name = c.allowed ? q.value(1).toString() : QStringLiteral("(%1)").arg(q.value(1).toString());
        out << c;
    }
    return out;
}

// Stops at the first kind of problem, in the order times, missing fields, status, and names the
// field to go to. It works on the record and the given statuses alone and does not query the
// database.
std::optional<InquirySave::Refusal> InquirySave::Validate(const InquiryData& inquiry,
                                                          const QList<InquiryStatusChoice>& statuses,
                                                          bool fromCustomerSheet, bool statusReadOnly) const {
    // Equal times are refused as well: 10:00 to 10:00 fails, while 10:00 to 10:01 passes. Writing
    // the test as a negated greater-than covers both the equal and the earlier end.
    if (!(inquiry.time(QStringLiteral("zaroidopont")) > inquiry.time(QStringLiteral("kezdoidopont"))))
        return Refusal{m_texts.message("msgHibaZaroKissebbNyitonal"), Field::End};
    QStringList missing;
    // A code of 0 means that nothing was chosen. The caption beside each column is what the
    // message names.
    const QList<std::pair<const char*, const MessageConstant*>> required{{"ugyintezo", &Msg::rvUGYINTEZO},
                                                                         {"irany", &Msg::rvIRANY},
                                                                         {"kozeg", &Msg::rvKOZEG},
                                                                         {"statusz", &Msg::rvSTATUSZ}};
    for (const auto& [column, caption] : required)
        if (inquiry.number(QLatin1String(column)) == 0)
            missing << caption->text();
    // An inquiry entered from the customer's sheet may still be without a customer code here;
    // Precheck and Save look at the customer again.
    if (!fromCustomerSheet && inquiry.number(QStringLiteral("ugyfelkod")) == 0)
        missing << Msg::rvUgyfel.text();
    // The missing fields are reported together, so with clerk and medium both at 0 one message
    // names the two captions, separated by a comma.
    if (!missing.isEmpty())
        return Refusal{MessageText::keyedText(QStringLiteral("msgHibaAlabbiMezokKitolteseKotelezo"),
                                              m_texts.text("msgHibaAlabbiMezokKitolteseKotelezo") +
                                                  QStringLiteral("\r\n") +
                                                  missing.join(QStringLiteral(", "))),
                       Field::Missing};
    // A status the user cannot change is not held against them, so an inquiry that already has a
    // forbidden status can still be saved with its other changes.
    if (statusReadOnly)
        return std::nullopt;
    const int status = inquiry.number(QStringLiteral("statusz"));
    for (const InquiryStatusChoice& c : statuses)
        if (c.code == status && !c.allowed)
            return Refusal{Msg::MSG_NINCS_JOGA_MEGKERT_ROGZITENI, Field::Status};
    return std::nullopt;
}

// Gives each refusal its message in one place, so Precheck and Save say the same thing for the
// same outcome.
InquirySave::Result InquirySave::refusal(Outcome outcome) const {
    Result r;
    r.outcome = outcome;
    r.hasMessage = true;
    switch (outcome) {
    case Outcome::ChangedElsewhere:
        r.message = Msg::MSG_ADATOK_MAS;
        break;
    case Outcome::CustomerDeleted:
        r.message = m_texts.message("msgUgyfeletToroltek");
        break;
    case Outcome::NoRight:
        r.message = Msg::MSG_NINCS_JOGA_MEGKERT_ROGZITENI;
        break;
    // The remaining outcomes, NoCustomer among them, carry no message. Show then stays silent and
    // the caller has to act on the outcome itself.
    default:
        r.hasMessage = false;
        break;
    }
    return r;
}

// Answers early and without row locks, so its findings can be outdated by the time Save runs; Save
// therefore repeats the version and customer checks. The rights are asked here and not in Save, so
// this has to come first. An empty Result means that nothing stands in the way.
InquirySave::Result InquirySave::Precheck(DbConnection& connection, const InquiryData& inquiry,
                                          const QString& login) const {
    const int customer = inquiry.number(QStringLiteral("ugyfelkod"));
    // Both questions are subqueries of one SELECT without a FROM, so one row comes back even when
    // the inquiry or the customer does not exist.
    QSqlQuery q = connection.exec(
        QStringLiteral("SELECT (SELECT coalesce(buildno, 0) FROM crm_megkereses WHERE kod = ?), "
                       "EXISTS (SELECT 1 FROM ugyfel1 WHERE kod = ? AND coalesce(torolt, 0) = 0)"),
        {inquiry.code(), customer});
    q.next();
    // NULL means that the stored inquiry is gone, and another number means that someone has saved
    // it since it was loaded. A new inquiry has no stored version to compare.
    if (!inquiry.isNew && (q.value(0).isNull() || q.value(0).toInt() != inquiry.loadedBuildNo))
        return refusal(Outcome::ChangedElsewhere);
    // A customer counts as missing when the row is absent or marked with torolt. Code 0 means that
    // none was chosen, which is a different outcome from one that was deleted.
    if (!q.value(1).toBool())
        return refusal(customer == 0 ? Outcome::NoCustomer : Outcome::CustomerDeleted);
    CrmInquiryDimensions dims;
    dims.clerk = inquiry.text(QStringLiteral("ugyintezo"));
    dims.project = inquiry.text(QStringLiteral("projekt"));
    dims.group = inquiry.text(QStringLiteral("tipus"));
    dims.direction = inquiry.text(QStringLiteral("irany"));
    dims.medium = inquiry.text(QStringLiteral("kozeg"));
    // The inquiry counts as the user's own when the recorder is the same login in any letter case.
    // NewInquiry puts the login there, so a new inquiry is normally the user's own.
    const bool own = login.compare(inquiry.text(QStringLiteral("rogzito")), Qt::CaseInsensitive) == 0;
    if (!SaveCrmInquiryWithRightsCheck(ReadSystemUserCode(login), ReadCrmClerkPosition(login), dims,
                                       inquiry.isNew ? CrmOperation::Create : CrmOperation::Modify, own))
        return refusal(Outcome::NoRight);
    return {};
}

// Works on a copy and hands it back after the transaction has succeeded. After a refusal or an
// error the caller's record still has its old subject, link keys, pending documents and build
// number, so the save can be tried again.
InquirySave::Result InquirySave::Save(DbConnection& connection, InquiryData& inquiry, const QString& subject,
                                      const QString& customerText, const QString& addressText) const {
    InquiryData d = inquiry;
    // With a customer text given, the inquiry gets its own address text, with the customer on the
    // first line and the address below. An empty text leaves the egyedicim of the record as it
    // was.
    if (!customerText.isEmpty())
        d.set(QStringLiteral("egyedicim"), customerText + QStringLiteral("\r\n") + addressText);
    const QString typed = subject.trimmed();
    int buildNo = 0;
    try {
        buildNo = RunInTransaction(connection, [&] {
            // The rows in the house's lock order: the customer (it must stay), the stored inquiry,
            // then the subjects' numbering.
            const int customer = d.number(QStringLiteral("ugyfelkod"));
            DbBatch partner(connection);
            // The call puts the lock query into the batch and returns its place there, so the
            // result can be fetched only after run.
            const int partnerRow = QueuePartnerLock(partner, customer, RowLock::Share);
            partner.run();
            QSqlQuery p = partner.result(partnerRow);
            // No row, or a value other than 0 in the first column, stops the save. Throwing leaves
            // the transaction before anything has been written.
            if (!p.next() || p.value(0).toInt() != 0)
                throw SaveRefused{customer == 0 ? Outcome::NoCustomer : Outcome::CustomerDeleted};
            if (!d.isNew) {
                // The lock makes a parallel save of the same inquiry wait until this transaction
                // ends. The waiting one then reads the raised number: loaded at 4 and now stored
                // as 6, it is refused instead of overwriting the other's changes.
                const QVariant version = connection.scalar(
                    QStringLiteral(
                        "SELECT coalesce(buildno, 0) FROM crm_megkereses WHERE kod = ? FOR UPDATE"),
                    {d.code()});
                if (version.isNull() || version.toInt() != d.loadedBuildNo)
                    throw SaveRefused{Outcome::ChangedElsewhere};
            }
            // The subject: a stored one of the same text in any letter case, else a new one numbered
            // under the subjects' lock, so two workstations never take one code.
            if (typed.isEmpty()) {
                // An emptied subject clears the code and the text together, so neither is left
                // pointing to the former subject.
                d.set(QStringLiteral("targykod"), QVariant());
                d.set(QStringLiteral("targy"), QVariant());
            } else {
                // An inner handler of its own, so that a failure here is reported as one of the
                // subject and not as a general save error. SubjectFailed is not a std::exception
                // and passes the outer handlers up to its own.
                try {
                    QVariant code = connection.scalar(
                        QStringLiteral(
                            "SELECT kod FROM crm_megkereses_targy WHERE upper(megnevezes) = upper(?) "
                            "ORDER BY kod LIMIT 1"),
                        {typed});
                    // A subject that is already stored needs no lock. The advisory lock lasts
                    // until the transaction ends, so the next code, the highest plus 1, stays
                    // reserved until the new row is visible to others. With 41 as the highest code
                    // the new one is 42, and an empty table starts at 1.
                    if (code.isNull()) {
                        connection.exec(
                            QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('crm_megkereses_targy'))"));
                        code = connection.scalar(
                            QStringLiteral(
                                "INSERT INTO crm_megkereses_targy (kod, megnevezes) SELECT "
                                "coalesce(max(kod), 0) + 1, ? FROM crm_megkereses_targy RETURNING kod"),
                            {typed});
                    }
                    // When the code stays the same, the text in the record stays as well: typing
                    // offer for an inquiry with the stored subject Offer does not change its
                    // spelling. A different code, or none before, takes over the text as typed.
                    if (code.toInt() != d.number(QStringLiteral("targykod")) ||
                        d.row.value(QStringLiteral("targykod")).isNull()) {
                        d.set(QStringLiteral("targykod"), code.toInt());
                        d.set(QStringLiteral("targy"), typed);
                    }
                } catch (const std::exception& e) {
                    throw SubjectFailed{QString::fromUtf8(e.what())};
                }
            }
            const QStringList columns = writtenColumns();
            // Holds one value for each name in columns, in the same order. A new row gets torolt 0
            // whatever the record says.
            QVariantList values;
            for (const QString& c : columns)
                values << (c == QLatin1String("torolt") && d.isNew ? QVariant(0) : d.row.value(c));
            int code = 0;
            if (d.isNew) {
                // One placeholder for each column. The names come from the fixed list in Columns
                // and the values are bound; uid and buildno follow as expressions, so they need no
                // value.
                QStringList marks(columns.size(), QStringLiteral("?"));
                QSqlQuery q = connection.exec(
                    QStringLiteral(
                        "INSERT INTO crm_megkereses (%1, uid, buildno) VALUES (%2, gen_random_uuid(), 1) "
                        "RETURNING kod")
                        .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                    values);
                q.next();
                code = q.value(0).toInt();
            } else {
                // An update leaves torolt out, so saving does not change the deletion mark of the
                // stored row.
                QStringList sets;
                for (const QString& c : columns)
                    if (c != QLatin1String("torolt"))
                        sets << c + QStringLiteral(" = ?");
                // Skips the same column as the loop above. If the two loops differed, the values
                // would move against their placeholders and land in the wrong columns.
                QVariantList updated;
                for (int i = 0; i < columns.size(); ++i)
                    if (columns.at(i) != QLatin1String("torolt"))
                        updated << values.at(i);
                // The condition on the build number repeats the check made under the lock, so the
                // statement itself cannot write over another version. The key and the loaded
                // number are bound last, as they stand behind the SET part.
                QSqlQuery q = connection.exec(
                    QStringLiteral("UPDATE crm_megkereses SET %1, buildno = coalesce(buildno, 0) + 1 "
                                   "WHERE kod = ? AND coalesce(buildno, 0) = ? RETURNING kod")
                        .arg(sets.join(QStringLiteral(", "))),
                    updated + QVariantList{d.code(), d.loadedBuildNo});
                // No returned row means that no row matched both the key and the version.
                if (!q.next())
                    throw SaveRefused{Outcome::ChangedElsewhere};
                code = q.value(0).toInt();
            }
            d.set(QStringLiteral("kod"), code);
            // Draws as many keys from the links' sequence as there are links, in one query. With
            // the keys known in advance, the record can carry them after the save without reading
            // the links again. With no links generate_series is empty and array_agg gives NULL,
            // which becomes an empty text.
            QSqlQuery keys = connection.exec(
                QStringLiteral(
                    "SELECT array_agg(nextval(pg_get_serial_sequence('crm_megkereses_hiperlinkek', "
                    "'kod'))) FROM generate_series(1, ?)"),
                {int(d.links.size())});
            keys.next();
            QString text = keys.value(0).toString();
            text.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
            // The array arrives as text: {12,13} loses its braces and splits into 12 and 13.
            // Skipping empty parts makes the empty text give no keys instead of one blank key.
            const QStringList linkKeys = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
            DbBatch batch(connection);
            // The links are replaced as a whole, so removed and changed ones need no tracking. The
            // deletion must run before the new rows are added, or it would remove those too.
            batch.add(QStringLiteral("DELETE FROM crm_megkereses_hiperlinkek WHERE megkereseskod = ?"),
                      {code});
            QList<QVariantList> rows;
            for (int n = 0; n < d.links.size(); ++n) {
                // The new key is kept in the record as well, because IsModified compares links by
                // key and text. With the old keys the record would look changed right after
                // saving.
                d.links[n].kod = linkKeys.value(n).toInt();
                rows << QVariantList{d.links[n].kod, code, d.links[n].hiperlink};
            }
            if (!rows.isEmpty())
                batch.addRows(
                    QStringLiteral("crm_megkereses_hiperlinkek"),
                    {QStringLiteral("kod"), QStringLiteral("megkereseskod"), QStringLiteral("hiperlink")},
                    rows);
            batch.run();
            // The documents made before the last one get a history row each; the saved row holds the
            // last one, which the inquiry's own history row records.
            for (int n = 0; n + 1 < d.pending.size(); ++n)
                if (LogInquiryChange(connection, code, d.pending.at(n).number, d.pending.at(n).type))
                    bump(connection, code);
            // Follows the history rows of the earlier documents, so the inquiry's own row is the
            // latest. A true answer raises the build number, here and in the loop above.
            if (LogInquiryHistory(connection, code))
                bump(connection, code);
            // The number is read back and not calculated, since it depends on how many history
            // calls answered true. A new inquiry starts at 1; with two of them it ends at 3, and
            // the record must remember 3 for its next save.
            return connection
                .scalar(QStringLiteral("SELECT buildno FROM crm_megkereses WHERE kod = ?"), {code})
                .toInt();
        });
    } catch (const SaveRefused& refused) {
        return refusal(refused.outcome);
    } catch (const SubjectFailed& failed) {
        // Built by hand instead of through refusal, because the message carries the error text of
        // this one failure below the fixed sentence.
        Result r;
        r.outcome = Outcome::Failed;
        r.hasMessage = true;
        r.message = MessageText::keyedText(QStringLiteral("msgHibaATargyRogzKozben"),
                                           m_texts.text("msgHibaATargyRogzKozben") + QStringLiteral("\r\n") +
                                               failed.error);
        return r;
    } catch (const std::exception& e) {
        // What else went wrong inside the transaction ends here, with the words of the exception
        // put into the general save message.
        Result r;
        r.outcome = Outcome::Failed;
        r.hasMessage = true;
        r.message = Msg::MSG_HIBA_AZ_ADATOK_MENTESE_KOZBEN.arg(QString::fromUtf8(e.what()));
        return r;
    }
    // Reached only when the transaction has returned normally. The record now counts as stored,
    // its number matches the row so that it can be saved again, and the pending documents are
    // cleared so that the next save does not log them a second time.
    d.isNew = false;
    d.loadedBuildNo = buildNo;
    d.pending.clear();
    inquiry = d;
    return {};
}

// A failure is shown as an error and a refusal as a warning. Results without a message, success
// included, show nothing.
void InquirySave::Show(const Result& result) {
    if (!result.hasMessage)
        return;
    if (result.outcome == Outcome::Failed)
        ShowError(result.message);
    else
        ShowWarning(result.message);
}

// Tells whether the record differs from what the database holds at this moment, not from what was
// loaded. A new inquiry, or one whose stored row is gone, counts as modified. A change made
// elsewhere therefore shows as a difference too.
bool InquirySave::IsModified(DbConnection& connection, const InquiryData& inquiry) {
    if (inquiry.isNew || inquiry.code() == 0)
        return true;
    const std::optional<InquiryData> stored = Load(connection, inquiry.code());
    if (!stored)
        return true;
    for (const QString& c : Columns())
        if (!sameValue(stored->row.value(c), inquiry.row.value(c)))
            return true;
    // The counts must be compared first, because the loop below searches in one direction: with
    // equal numbers of distinct links, finding each working link among the stored ones is enough.
    if (stored->links.size() != inquiry.links.size())
        return true;
    for (const InquiryLink& l : inquiry.links) {
        // The position of a link does not matter, but its key and its text must both match.
        bool found = false;
        for (const InquiryLink& s : stored->links)
            found = found || (s.kod == l.kod && s.hiperlink == l.hiperlink);
        if (!found)
            return true;
    }
    return false;
}

// Gives the result that belongs to the document type with this movement code, but only if there is
// exactly one. With none, or with more than one to choose from, it gives 0, which stands for no
// result.
int InquirySave::FindResultForDocumentType(DbConnection& connection, const QString& movementCode) {
    // Two rows are enough to tell a single match from an ambiguous one, so the query does not
    // fetch more.
    QSqlQuery q = connection.exec(
        QStringLiteral("SELECT e.kod FROM crm_megkereses_eredmeny e JOIN crm_bizonylattipus b "
                       "ON b.sorszam = e.alap_bizonylattipus WHERE b.mozgas = ? LIMIT 2"),
        {movementCode});
    int code = 0;
    int rows = 0;
    while (q.next()) {
        code = q.value(0).toInt();
        ++rows;
    }
    return rows == 1 ? code : 0;
}

} // namespace cv
