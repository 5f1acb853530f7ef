// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/rights/CrmRightsStore.h"

#include "common/DataModule.h"
#include "platform/DbBatch.h"
#include "platform/DbConnection.h"

#include <algorithm>

namespace cv {

namespace {

// Reads and writes the right row of one CRM subject, a user or a position, with its five lists of
// excluded codes, and supplies the choices offered for them. Load starts from no right and returns
// stored settings only when exactly one row matches. Save takes a lock, finds or inserts the main
// row, then rewrites the lists in one batch within the same transaction. Both use the same subject
// condition and the same table of lists, so reading and writing address the same rows. User names
// come from the system schema, everything else through the company connection.
struct ListTable {
    const char* table;
    const char* column;
    const char* source;
    const char* nameColumn;
};

// Indexed by CrmRightList, so the entries must stay in the order of that enum. The same index is
// the datatype selected in Load and the position in the excluded array; swapping two entries here
// would read and write codes under the wrong list.
const ListTable kLists[CrmRightListCount] = {
    {"crm_e_kapcs", "kapcsolattarto_kod", "crm_ugyintezo", "nev"},
    {"crm_e_projekt", "projekt_kod", "crm_projekt", "megnevezes"},
    {"crm_e_csoport", "csoport_kod", "crm_megkeresestipus", "megnevezes"},
    {"crm_e_irany", "irany_kod", "crm_irany", "megnevezes"},
    {"crm_e_kozeg", "kozeg_kod", "crm_kozeg", "megnevezes"}};

// Reads by column position: each query passed in must select the code first and the text second.
QList<CrmCodeItem> itemsOf(QSqlQuery q) {
    QList<CrmCodeItem> items;
    while (q.next())
        items << CrmCodeItem{q.value(0).toInt(), q.value(1).toString()};
    return items;
}

// The subject's row is found by the user's code as text or by the position.
QString subjectCondition(const CrmRightSubject& s) {
    return s.user ? QStringLiteral("felh_kod = ?") : QStringLiteral("csoport_kod = ?");
}

// The value must match the column chosen by subjectCondition: text for felh_kod, a number for
// csoport_kod.
QVariant subjectValue(const CrmRightSubject& s) {
    return s.user ? QVariant(QString::number(s.code)) : QVariant(s.code);
}

// N and S pass unchanged; every other text, an empty one included, becomes M. Used both on reading
// and on writing, so only these three letters get into the settings or the table. Load trims the
// text first, since a padded N would not compare equal.
QString flagOf(const QString& value) {
    return value == QLatin1String("N") || value == QLatin1String("S") ? value : QStringLiteral("M");
}

} // namespace

CrmRightsStore::CrmRightsStore(DbConnection& company)
    : m_db(company) {}

// The schema name becomes part of the SQL text, where it can't be a bound parameter, so it is
// checked first and an invalid name raises an error before any statement is built.
QString CrmRightsStore::systemTable() const {
    const QString schema = DataModule().SystemConnection().schema().toLower();
    if (!DbConnection::IsValidSchemaName(schema))
        throw ECorvantis(MessageText::keyed(QStringLiteral("MSG_ERVENYTELEN_AZONOSITO"), {schema}));
    return schema + QStringLiteral(".felhasznalok");
}

// The lateral join takes at most one clerk per login, the one with the lowest kod, so a user
// linked to several clerks is still listed once. The outer SELECT is needed because PostgreSQL
// accepts an output alias inside an ORDER BY expression such as upper(text) only when it comes
// from a subquery.
QList<CrmCodeItem> CrmRightsStore::Users() {
    return itemsOf(m_db.exec(
        QStringLiteral(
            "SELECT code, text FROM (SELECT f.kod AS code, coalesce(nullif(f.fullname, ''), f.username) || "
            "coalesce(' (' || u.nev || ')', '') AS text FROM %1 f\n"
            "LEFT JOIN LATERAL (SELECT nev FROM crm_ugyintezo WHERE upper(loginname_id) = upper(f.username) "
            "ORDER BY kod LIMIT 1) u ON TRUE WHERE f.kod IS NOT NULL) x\nORDER BY upper(text), code")
            .arg(systemTable())));
}

QList<CrmCodeItem> CrmRightsStore::Positions(const QString& noPositionText) {
    // Code 0 stands for having no position; UsersOfPosition maps a missing position to the same 0.
    QList<CrmCodeItem> items{{0, noPositionText}};
    items << itemsOf(
        m_db.exec(QStringLiteral("SELECT kod AS code, megnevezes AS text FROM crm_beosztas ORDER BY kod")));
    return items;
}

QList<CrmCodeItem> CrmRightsStore::Items(CrmRightList list) {
    const ListTable& t = kLists[list];
    return itemsOf(m_db.exec(QStringLiteral("SELECT kod AS code, %1 AS text FROM %2 ORDER BY upper(%1), kod")
                                 .arg(QLatin1String(t.nameColumn), QLatin1String(t.source))));
}

CrmRightSettings CrmRightsStore::Load(const CrmRightSubject& subject) {
    CrmRightSettings s = NoRight();
    QSqlQuery q =
        m_db.exec(QStringLiteral("SELECT kod, letrehozas, modositas, torles FROM crm_engedelyek WHERE ") +
                      subjectCondition(subject),
                  {subjectValue(subject)});
    // NoRight is returned here, not a default CrmRightSettings, whose defaults grant everything.
    if (!q.next())
        return s;
    CrmRightSettings row;
    row.rowCode = q.value(0).toInt();
    row.create = q.value(1).toString().trimmed() == QLatin1String("I");
    row.modify = flagOf(q.value(2).toString().trimmed());
    row.remove = flagOf(q.value(3).toString().trimmed());
    if (q.next())
        return s; // several rows: no right, as for none
    // One UNION ALL query fetches all five lists. The loop index is written in as datatype, so a
    // row (2, 14) means code 14 in GroupList. Each branch has its own placeholder, hence the row
    // code is bound once per list below.
    QStringList parts;
    for (int i = 0; i < CrmRightListCount; ++i)
        parts << QStringLiteral("SELECT %1 AS datatype, %2 AS code FROM %3 WHERE engedely_kod = ?")
                     .arg(i)
                     .arg(QLatin1String(kLists[i].column), QLatin1String(kLists[i].table));
    QVariantList params;
    for (int i = 0; i < CrmRightListCount; ++i)
        params << row.rowCode;
    QSqlQuery ex =
        m_db.exec(parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 2"), params);
    while (ex.next())
        row.excluded[size_t(ex.value(0).toInt())].insert(ex.value(1).toInt());
    return row;
}

// Picks the clerk as Users does, lowest kod first, so the position belongs to the clerk whose name
// is shown. The LEFT JOIN keeps users without a clerk; their position is null, becomes 0 and
// matches position 0.
QSet<int> CrmRightsStore::UsersOfPosition(int position) {
    QSet<int> users;
    QSqlQuery q = m_db.exec(
        QStringLiteral("SELECT f.kod FROM %1 f LEFT JOIN LATERAL (SELECT beosztas FROM crm_ugyintezo "
                       "WHERE upper(loginname_id) = upper(f.username) ORDER BY kod LIMIT 1) m ON TRUE "
                       "WHERE coalesce(m.beosztas, 0) = ?")
            .arg(systemTable()),
        {position});
    while (q.next())
        users.insert(q.value(0).toInt());
    return users;
}

CrmRightSettings CrmRightsStore::NoRight() {
    CrmRightSettings s;
    s.create = false;
    s.modify = QStringLiteral("N");
    s.remove = QStringLiteral("N");
    return s;
}

// The caller's settings change only after the commit, so a failed save leaves its row code as it
// was. ECrmRightsSaveError does not derive from std::exception, so callers must catch it by its
// own type.
void CrmRightsStore::Save(const CrmRightSubject& subject, CrmRightSettings& settings,
                          const QString& recorder) {
    // Stays -1 unless a batch statement fails, so errors from the lock, the main row or the commit
    // are reported as the main row.
    int part = -1;
    int rowCode = 0;
    // Outside the try block: if no transaction could be started, the error goes out unchanged and
    // nothing is rolled back.
    m_db.beginTrans();
    try {
        // Another administrator saving the same subject waits here and then finds this row.
        m_db.exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('CRM_ENGEDELYEK'), hashtext(?))"),
                  {QStringLiteral("%1:%2")
                       .arg(subject.user ? QLatin1Char('U') : QLatin1Char('B'))
                       .arg(subject.code)});
        // Must come after the lock; looked up earlier, two savers could both find no row and both
        // insert one. The lock is held until the transaction ends and needs no release of its own.
        rowCode = m_db.scalar(QStringLiteral("SELECT kod FROM crm_engedelyek WHERE ") +
                                  subjectCondition(subject) + QStringLiteral(" ORDER BY kod LIMIT 1"),
                              {subjectValue(subject)})
                      .toInt();
        DbBatch batch(m_db);
        const QString create = settings.create ? QStringLiteral("I") : QStringLiteral("N");
        if (rowCode > 0) {
            m_db.exec(QStringLiteral(
                          "UPDATE crm_engedelyek SET letrehozas = ?, modositas = ?, torles = ?, rogzito = ?, "
                          "rogz_datum = current_date WHERE kod = ?"),
                      {create, flagOf(settings.modify), flagOf(settings.remove), recorder.left(50), rowCode});
        } else {
            // The column that does not apply to the subject gets NULL. The new kod is needed at
            // once, because the list rows below refer to it.
            rowCode =
                m_db.scalar(QStringLiteral(
                                "INSERT INTO crm_engedelyek (csoport_kod, felh_kod, letrehozas, modositas, "
                                "torles, "
                                "rogzito, rogz_datum) VALUES (?, ?, ?, ?, ?, ?, current_date) RETURNING kod"),
                            {subject.user ? QVariant() : QVariant(subject.code),
                             subject.user ? QVariant(QString::number(subject.code)) : QVariant(), create,
                             flagOf(settings.modify), flagOf(settings.remove), recorder.left(50)})
                    .toInt();
        }
        // Each list: its old rows go, one row per excluded item comes.
        std::array<int, CrmRightListCount> firstOf{};
        // The position of each list's DELETE is kept, so that a failing statement can be traced
        // back to its list.
        for (int i = 0; i < CrmRightListCount; ++i) {
            const ListTable& t = kLists[i];
            firstOf[size_t(i)] =
                batch.add(QStringLiteral("DELETE FROM %1 WHERE engedely_kod = ?").arg(QLatin1String(t.table)),
                          {rowCode});
            QList<QVariantList> rows;
            QList<int> codes = settings.excluded[size_t(i)].values();
            // A QSet has no defined order; sorting makes the rows come in the same order for the
            // same settings.
            std::sort(codes.begin(), codes.end());
            for (int code : codes)
                rows << QVariantList{rowCode, code};
            if (!rows.isEmpty())
                batch.addRows(QString::fromLatin1(t.table),
                              {QStringLiteral("engedely_kod"), QString::fromLatin1(t.column)}, rows);
        }
        try {
            batch.run();
        } catch (const EDbBatchError& e) {
            // The last list starting at or before the failed statement is the culprit. With starts
            // 0, 2, 3, 5, 6 and a failure at statement 4, part ends as 2, GroupList.
            for (int i = 0; i < CrmRightListCount; ++i)
                if (e.statement() >= firstOf[size_t(i)])
                    part = i;
            throw;
        }
        m_db.commitTrans();
        settings.rowCode = rowCode;
    } catch (const std::exception& e) {
        if (m_db.inTransaction())
            m_db.rollbackTrans();
        const auto* db = dynamic_cast<const EDbError*>(&e);
        throw ECrmRightsSaveError{part, db && !db->nativeText().isEmpty() ? db->message()
                                                                          : QString::fromUtf8(e.what())};
    }
}

} // namespace cv
