// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/settings/CrmCodeLists.h"

#include "platform/DbConnection.h"
#include "platform/ExceptionLog.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>

namespace cv {

namespace {

using W = CrmUseWarning;
using R = CrmDependentRights;

// Describes the code tables of the CRM as data and deletes a row from any of them by one shared
// routine. build() puts the entries together from small helpers, CrmCodeLists() keeps them and
// FindCrmCodeList() picks one by its node key. DeleteCrmCodeRow() follows the entry: in one
// transaction it locks the row, counts its uses, removes the dependent rights and last the row
// itself. Table names, column names and conditions go into the SQL text as they stand, so they
// must be fixed strings of the program, while keys, languages and users are bound as parameters.
CrmCodeList list(const char* node, const char* table, const char* key,
                 std::initializer_list<const char*> uses, W warning, R rights = R::None, int event = 0,
                 const char* failure = "msgNemLehetTorolni") {
    CrmCodeList l;
    l.nodeKey = QLatin1String(node);
    l.table = QLatin1String(table);
    l.keyColumn = QLatin1String(key);
    for (const char* use : uses)
        l.uses << QLatin1String(use);
    l.warning = warning;
    l.rights = rights;
    l.event = event;
    // QLatin1String takes a null pointer as an empty string, so entries built with nullptr get an
    // empty failure key.
    l.failureKey = failure;
    return l;
}

// The three customer groups share the table ucsop and differ by the group number, which
// rowCondition adds to the WHERE clause. Each has its own column of use: group 2 becomes node
// UCSOPHELY2 with the use ugyfel2.ucsop2. The node key passed to list() is overwritten below.
CrmCodeList customerGroup(int group) {
    CrmCodeList l = list("UCSOPHELY1", "ucsop", "kod", {}, W::CannotDelete, R::None, 12032);
    l.uses = {QStringLiteral("ugyfel2.ucsop%1").arg(group)};
    l.nodeKey = QStringLiteral("UCSOPHELY%1").arg(group);
    l.group = group;
    return l;
}

// A condition marks the entry as a base text, which may then be deleted for a single language. It
// also narrows the count of uses: both base text tables are referenced through
// nyomtatasisablonok.alapszovegkod, and only tipus tells which of them a code belongs to.
CrmCodeList referenced(const char* node, const char* table, const char* use, const char* failure,
                       const QString& condition = {}) {
    CrmCodeList l = list(node, table, "kod", {use}, W::ReferenceCount, R::None, 0, failure);
    l.useCondition = condition;
    l.errorWithServerText = true;
    l.baseText = !condition.isEmpty();
    return l;
}

// A new entry needs every column that refers to its table in uses, since a column left out does
// not stop the deletion. The postal codes list none, so their count is 0. The key column is not
// kod everywhere: irszam, reszkod and munkod occur too.
QList<CrmCodeList> build() {
    QList<CrmCodeList> l{
        customerGroup(1),
        customerGroup(2),
        customerGroup(3),
        list("CRM_TEVEKENYSEGIKOROK", "crm_tevekenysegikorok", "kod", {"crm_ugyfel.tevekenysegikor"},
             W::CannotDelete),
        list("IRSZAM", "irszam", "irszam", {}, W::None, R::None, 12037, "msgNemLehetTorolniAzIrszt"),
        // The contact persons of the customers keep their type: a type in use stays.
        list("CRM_UGYFELSTRUKTURA_STATUSZ", "crm_ugyfelstruktura_statusz", "kod",
             {"crm_ugyfel_struktura.statuszkod"}, W::CannotDelete, R::None, 0,
             "msgNemLehetTorolniAStrukturat"),
        list("CRM_ELEGEDETTSEG", "crm_elegedettseg", "kod", {"crm_ugyfel.elegedettseg"}, W::CannotDelete),
        list("CRM_FORRAS", "crm_forras", "kod", {"crm_ugyfel.forras"}, W::CannotDelete),
        list("CRM_CEGFORMA", "crm_cegforma", "kod", {"crm_ugyfel.cegforma"}, W::CannotDelete),
        list("CRM_KOZEG", "crm_kozeg", "kod",
             {"crm_forras.kozeg", "crm_megkereses.kozeg", "crm_ugyintezo.kozeg"}, W::CannotDelete, R::Medium),
        list("CRM_MEGKERESESTIPUS", "crm_megkeresestipus", "kod",
             {"crm_megkereses.tipus", "crm_ugyintezo.alap_megkertipus"}, W::CannotDelete, R::Group),
        list("CRM_MEGKERESES_EREDMENY", "crm_megkereses_eredmeny", "kod", {"crm_megkereses.eredmeny"},
             W::CannotDelete),
        list("CRM_PROJEKTCSOPORT", "crm_projektcsoport", "kod", {"crm_projekt.csoport"}, W::CannotDelete),
        list("CRM_PROJEKT", "crm_projekt", "kod", {"crm_megkereses.projekt", "crm_ugyintezo.alap_projekt"},
             W::CannotDelete, R::Project),
        list("CRM_STATUSZ", "crm_statusz", "kod", {"crm_megkereses.statusz", "crm_ugyintezo.statusz"},
             W::CannotDelete, R::Status),
        list("CRM_SZERZODESTIPUS", "crm_szerzodestipus", "kod", {"crm_szerzodes.tipus"}, W::CannotDelete),
        list("KSZCSOP", "kszcsop", "kod", {"kimeno.csopkod"}, W::CannotDelete, R::None, 12034),
        list("RESZLEG", "reszleg", "reszkod",
             {"konyv2.reszlegszam", "crm_beosztas.reszlegszam", "crm_ugyintezo.reszlegszam"}, W::Department,
             R::None, 12041, nullptr),
        list("MUNKASZAM", "munkaszam", "munkod",
             {"konyv2.munkaszam", "crm_beosztas.munkaszam", "crm_ugyintezo.munkaszam"}, W::WorkNumber,
             R::None, 12042, nullptr),
        list("CRM_UGYINTEZO", "crm_ugyintezo", "kod",
             {"crm_ugyfel.alap_kapcsolattarto", "crm_megkereses.ugyintezo"}, W::CannotDelete, R::Clerk, 0,
             nullptr),
        list("CRM_BEOSZTAS", "crm_beosztas", "kod", {"crm_ugyintezo.beosztas"}, W::CannotDelete, R::Role, 0,
             nullptr),
        referenced("CRM_MEGKERESES_TARGY", "crm_megkereses_targy", "crm_megkereses.targykod",
                   "msgHibaTargyTorlesekor"),
        referenced("CRM_MEGKERESESALAP", "crm_megkeresesalap", "nyomtatasisablonok.alapszovegkod",
                   "msgHibaAlapszovegTorlesekor", QStringLiteral("tipus = 'F'")),
        referenced("CRM_SZERZODESALAP", "crm_szerzodesalap", "nyomtatasisablonok.alapszovegkod",
                   "msgHibaAlapszovegTorlesekor", QStringLiteral("tipus = 'C'")),
        referenced("CRM_UGYFEL_KAPCSTIPUS", "crm_ugyfel_kapcstipus", "crm_ugyfel_kapcsolatok.kapcstipuskod",
                   "msgHibaUgyfelkapcsTorlesekor"),
    };
    // The role's failure is the server's own words in an error box.
    for (CrmCodeList& c : l)
        if (c.table == QLatin1String("crm_beosztas"))
            c.errorWithServerText = true;
    return l;
}

// The placeholder is :kod whatever the key column is called, as in "irszam = :kod". The caller
// must bind :csoport and :nyelvkod under the same conditions as they are added here.
QString rowCondition(const CrmCodeList& list, bool language) {
    QString where = list.keyColumn + QStringLiteral(" = :kod");
    if (list.group)
        where += QStringLiteral(" AND csoport = :csoport");
    if (language)
        where += QStringLiteral(" AND nyelvkod = :nyelvkod");
    return where;
}

// The access rows of a role (by CSOPORT_KOD) or a user (by FELH_KOD) with their narrowing lists.
void deleteAccessRows(DbConnection& db, const QString& subjectColumn, const QVariant& subject) {
    // The narrowing lists are found through the rows of crm_engedelyek, so these rows have to be
    // deleted last; without them the subquery would find nothing and the lists would stay behind.
    const QString rows = QStringLiteral("SELECT kod FROM crm_engedelyek WHERE %1 = ?").arg(subjectColumn);
    for (const char* table : {"crm_e_csoport", "crm_e_irany", "crm_e_kapcs", "crm_e_kozeg", "crm_e_projekt"})
        db.exec(QStringLiteral("DELETE FROM %1 WHERE engedely_kod IN (%2)").arg(QLatin1String(table), rows),
                {subject});
    db.exec(QStringLiteral("DELETE FROM crm_engedelyek WHERE %1 = ?").arg(subjectColumn), {subject});
}

// Opens no transaction of its own and works within that of DeleteCrmCodeRow.
void deleteDependentRights(DbConnection& db, CrmDependentRights kind, const QVariant& key,
                           const QString& user) {
    switch (kind) {
    case R::None:
        return;
    case R::Role:
        db.exec(QStringLiteral("DELETE FROM crm_tiltott_statusz WHERE beosztas_kod = ?"), {key});
        deleteAccessRows(db, QStringLiteral("csoport_kod"), key);
        return;
    case R::Clerk:
        // A clerk's access rows hang on the system user and not on the clerk's key. With an empty
        // user nothing is deleted here.
        if (!user.isEmpty())
            deleteAccessRows(db, QStringLiteral("felh_kod"), user);
        return;
    case R::Project:
        db.exec(QStringLiteral("DELETE FROM crm_e_projekt WHERE projekt_kod = ?"), {key});
        return;
    case R::Group:
        // Here csoport_kod is the code of the deleted inquiry type, while the column of the same
        // name in crm_engedelyek holds a role.
        db.exec(QStringLiteral("DELETE FROM crm_e_csoport WHERE csoport_kod = ?"), {key});
        return;
    case R::Medium:
        db.exec(QStringLiteral("DELETE FROM crm_e_kozeg WHERE kozeg_kod = ?"), {key});
        return;
    case R::Status:
        db.exec(QStringLiteral("DELETE FROM crm_tiltott_statusz WHERE statusz_kod = ?"), {key});
        return;
    }
}

} // namespace

// Built at the first call and kept until the program ends, so the pointers given out by
// FindCrmCodeList stay valid.
const QList<CrmCodeList>& CrmCodeLists() {
    static const QList<CrmCodeList> lists = build();
    return lists;
}

// Upper and lower case do not matter in the node key; an unknown key gives a null pointer, which
// the caller has to check.
const CrmCodeList* FindCrmCodeList(const QString& nodeKey) {
    for (const CrmCodeList& l : CrmCodeLists())
        if (l.nodeKey.compare(nodeKey, Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

// Gives the largest count of any one column, not the sum: 3 uses in one and 5 in another give 5.
// It is 0 only when none of the listed columns holds the key, and that is what the deletion
// depends on.
int CountCrmCodeUses(DbConnection& db, const CrmCodeList& list, const QVariant& key) {
    int most = 0;
    for (const QString& use : list.uses) {
        // Each use is written as "table.column" and split at the dot.
        const QString table = use.section(QLatin1Char('.'), 0, 0);
        const QString column = use.section(QLatin1Char('.'), 1, 1);
        QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, column);
        if (!list.useCondition.isEmpty())
            sql += QStringLiteral(" AND ") + list.useCondition;
        most = std::max(most, db.scalar(sql, {key}).toInt());
    }
    return most;
}

CrmDeleteResult DeleteCrmCodeRow(DbConnection& db, const CrmCodeList& list, const QVariant& key,
                                 const QVariant& language, const QString& clerkUser) {
    CrmDeleteResult result;
    // Only base texts are told apart by language. Without a valid language the condition names the
    // code alone.
    const bool byLanguage = list.baseText && language.isValid();
    QVariantMap params{{QStringLiteral("kod"), key}};
    if (list.group)
        params.insert(QStringLiteral("csoport"), list.group);
    if (byLanguage)
        params.insert(QStringLiteral("nyelvkod"), language);
    try {
        RunInTransaction(db, [&] {
            // FOR UPDATE keeps the row locked until the transaction ends, so another deletion of
            // the same row has to wait for this one.
            QSqlQuery row = db.execNamed(QStringLiteral("SELECT 1 FROM %1 WHERE %2 FOR UPDATE")
                                             .arg(list.table, rowCondition(list, byLanguage)),
                                         params);
            // Nothing has been written at this point or at the next return, so leaving early
            // changes no data.
            if (!row.next()) {
                result.outcome = CrmDeleteOutcome::Missing;
                return;
            }
            result.references = CountCrmCodeUses(db, list, key);
            if (result.references > 0) {
                result.outcome = CrmDeleteOutcome::InUse;
                return;
            }
            // The rights go before the row, but only once it is certain that the row is not in
            // use.
            deleteDependentRights(db, list.rights, key, clerkUser);
            db.execNamed(
                QStringLiteral("DELETE FROM %1 WHERE %2").arg(list.table, rowCondition(list, byLanguage)),
                params);
            result.outcome = CrmDeleteOutcome::Deleted;
        });
    } catch (const std::exception& e) {
        // Overwrites an outcome already set inside the transaction, so an exception after the last
        // DELETE is not reported as Deleted.
        result.outcome = CrmDeleteOutcome::Failed;
        result.serverText = ExceptionMessage(e);
    }
    return result;
}

} // namespace cv
