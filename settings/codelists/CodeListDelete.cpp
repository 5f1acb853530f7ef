// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/codelists/CodeListDelete.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "platform/DbConnection.h"
#include "platform/ExceptionLog.h"
#include "platform/MessageService.h"
#include "platform/RunInTransaction.h"
#include "settings/frame/SettingsTexts.h"

#include <QDebug>
#include <QSqlQuery>

namespace cv {

namespace {

// Deletes one row of a code list as its CodeListDef describes, after a series of gates that can
// stop it before anything is written. The map made by bound, with the second key added, serves the
// use checks, the count, the delete and the follow-up statements; boundFor cuts it down to fit the
// statement at hand. The gates run from the reread of the row to the question put to the user. The
// write follows in a single transaction, and the event is recorded after it.
QVariantMap bound(const CodeListDef& def, const CodeListContext& c, const QVariant& key) {
    return {{QStringLiteral("kod"), key},
            {QStringLiteral("csoport"), c.group},
            {QStringLiteral("tipus"), def.typeValue}};
}

// Only the names a statement uses may be bound.
QVariantMap boundFor(const QString& sql, const QVariantMap& all) {
    // For "DELETE FROM t WHERE kod = :kod" the map keeps kod and drops csoport and tipus, whose
    // placeholders the statement does not have.
    QVariantMap params;
    for (auto it = all.begin(); it != all.end(); ++it)
        if (sql.contains(QLatin1Char(':') + it.key()))
            params.insert(it.key(), it.value());
    return params;
}

// A result without a row, or with a null in it, counts as false. Errors pass on to the two
// callers, and both treat them as "in use".
bool exists(DbConnection& db, const QString& sql, const QVariantMap& params) {
    QSqlQuery q = db.execNamed(sql, boundFor(sql, params));
    return q.next() && q.value(0).toBool();
}

// The warnings come in a fixed order: the last warehouse, then one with postings, then the default
// one. A warehouse that breaks several rules gets the first of these warnings.
bool warehouseRules(const CodeListDef& def, CodeListContext& c, const QVariant& key) {
    const int count = c.db.scalar(QStringLiteral("SELECT count(*) FROM raktar")).toInt();
    if (count <= 1) {
        ShowWarning(CodeListMessage(QStringLiteral("msgLegalabbEgyRaktar")));
        return false;
    }
    if (WarehouseHasPostings(c.db, key.toInt())) {
        ShowWarning(CodeListMessage(QStringLiteral("msgHibaNemTorolhetoRaktarKonyveles")));
        return false;
    }
    if (key.toInt() == c.defaultWarehouse) {
        ShowWarning(CodeListMessage(QStringLiteral("msgAzAlapertRaktarNemTorolheto")));
        return false;
    }
    Q_UNUSED(def);
    return true;
}

} // namespace

bool WarehouseHasPostings(DbConnection& db, int warehouse) {
    try {
        // Movement 'A' is accepted on both sides, so a transfer from warehouse 1 to 2 blocks both.
        // Other movements count on one side: by target when their ertek is 'B', by source when it
        // is 'K'.
        return exists(db,
                      QStringLiteral("SELECT EXISTS (SELECT 1 FROM konyv k WHERE"
                                     " (k.cel = :kod AND (k.mozgaskod = 'A' OR k.mozgaskod IN"
                                     " (SELECT mozgas FROM mozgaskod WHERE ertek = 'B')))"
                                     " OR (k.forras = :kod AND (k.mozgaskod = 'A' OR k.mozgaskod IN"
                                     " (SELECT mozgas FROM mozgaskod WHERE ertek = 'K'))))"),
                      {{QStringLiteral("kod"), warehouse}});
    } catch (const std::exception& e) {
        qWarning("%s", qPrintable(ExceptionMessage(e)));
        return true;
    }
}

bool DeleteCodeListRow(const CodeListDef& def, CodeListContext& c, const QVariant& key,
                       const QVariant& secondKey) {
    // A null or blank key returns without a warning; the refusals further down show one.
    if (key.isNull() || key.toString().trimmed().isEmpty())
        return false;
    QVariantMap params = bound(def, c, key);
    params.insert(QStringLiteral("kod2"), secondKey);
    if (!RereadCodeListRow(def, c, key, secondKey)) {
        ShowWarning(Msg::MSG_NEM_LEHET_TOROLNI);
        return false;
    }
    if (def.del.lastRowKept &&
        c.db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(def.table.toLower())).toInt() <= 1) {
        ShowWarning(CodeListMessage(def.del.lastRowMessage));
        return false;
    }
    if (def.del.warehouse && !warehouseRules(def, c, key))
        return false;
    for (const UseCheck& check : def.del.checks) {
        // Starts as true so that a check whose statement throws still blocks the delete, with the
        // same warning as a real use.
        bool used = true;
        try {
            used = exists(c.db, check.sql, params);
        } catch (const std::exception& e) {
            qWarning("%s", qPrintable(ExceptionMessage(e)));
        }
        if (used) {
            ShowWarning(check.argument.isEmpty()
                            ? CodeListMessage(check.message)
                            : CodeListMessage(check.message, {SettingsText(check.argument)}));
            return false;
        }
    }
    QString question = Msg::KERDES_CONFIRMDELETE.text();
    QString questionKey = Msg::KERDES_CONFIRMDELETE.key();
    if (!def.del.countSql.isEmpty()) {
        // With a count of 3 the count line is put above the usual question and the message key
        // changes with it; with 0, or no result row, the plain question is asked.
        QSqlQuery q = c.db.execNamed(def.del.countSql, boundFor(def.del.countSql, params));
        const int count = q.next() ? q.value(0).toInt() : 0;
        if (count > 0) {
            question =
                CodeListMessage(def.del.countQuestion, {count}).text() + QStringLiteral("\r\n") + question;
            questionKey = def.del.countQuestion;
        }
    }
    // Asked before the transaction opens, so no lock is held while the user thinks. An answer
    // other than mrYes leaves the row alone.
    if (AskQuestion(MessageText::keyedText(questionKey, question)) != mrYes)
        return false;
    try {
        RunInTransaction(c.db, [&] {
            // Table and column names cannot be bound and come from the definition; the values are
            // bound. The added conditions matter where a code is unique just within its group or
            // type: without them the same code elsewhere would go too.
            QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = :kod")
                              .arg(def.table.toLower(), def.keyColumn.toLower());
            if (def.grouped)
                sql += QStringLiteral(" AND csoport = :csoport");
            if (!def.typeColumn.isEmpty())
                sql += QStringLiteral(" AND %1 = :tipus").arg(def.typeColumn.toLower());
            if (!def.secondKeyColumn.isEmpty())
                sql += QStringLiteral(" AND %1 = :kod2").arg(def.secondKeyColumn.toLower());
            c.db.execNamed(sql, boundFor(sql, params));
            // These run after the row itself is gone, so they must not depend on reading it; an
            // error in one undoes the row's delete as well.
            for (const QString& also : def.del.alsoDelete)
                c.db.execNamed(also, boundFor(also, params));
        });
    } catch (const std::exception& e) {
        qWarning("%s", qPrintable(ExceptionMessage(e)));
        ShowWarning(CodeListMessage(def.del.failure));
        return false;
    }
    // Recorded outside the transaction, so a rolled-back delete leaves no event. Event number 0 or
    // an unset logEvent skips it.
    if (def.del.event && c.logEvent)
        c.logEvent(def.del.event, key.toString(), QString());
    return true;
}

} // namespace cv
