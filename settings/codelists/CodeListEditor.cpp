// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/codelists/CodeListEditor.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/ExceptionLog.h"
#include "platform/MessageService.h"
#include "platform/RunInTransaction.h"
#include "settings/frame/SettingsTexts.h"

#include <QDebug>
#include <QSqlQuery>
#include <QSqlRecord>

namespace cv {

namespace {

// Prepares, checks and stores one row of a code list, driven by its CodeListDef with special cases
// for the tables RAKTAR, FIZMOD and ARSZORZO. NewCodeListEdit or ModifyCodeListEdit makes the
// CodeListEdit, the caller changes its row map, and SaveCodeListRow runs CheckCodeListRow, fills
// gaps, writes in a transaction and logs the event. The old map has to keep the stored values
// until the end, because both the WHERE clause and the remark are built from it. The constant is
// the SQLSTATE of a unique violation, which turns a failed write into a refusal.
const QString kUniqueViolation = QStringLiteral("23505");

// In a multilingual list the name that is checked and logged is the one in the current language,
// so the column changes with the language of the program.
QString nameColumn(const CodeListDef& def) {
    return def.multilingual ? CurrentLanguageColumn(def.nameBase) : def.nameBase;
}

QString text(const QVariantMap& row, const QString& column) {
    return row.value(column).toString();
}

bool keyTaken(const CodeListEdit& e, CodeListContext& c) {
    return RereadCodeListRow(e.def, c, e.row.value(e.def.keyColumn)).has_value();
}

// In a grouped list the key alone does not identify the row, so the group goes in front: group 2
// and key 15 give "2/15".
QString documentNumber(const CodeListEdit& e, const CodeListContext& c) {
    const QString key = text(e.row, e.def.keyColumn);
    return e.def.grouped ? QStringLiteral("%1/%2").arg(c.group).arg(key) : key;
}

// Builds the event's remark from old and row, so it must run while old still holds the values from
// before the save. New rows are mostly logged as "label value" and modified ones through
// ChangeRemark; ARSZORZO uses ChangeRemark for both, with empty old values for a new row.
QString remarkOf(const CodeListEdit& e) {
    const QString label = SettingsBaseText(e.def.nameLabel);
    const QString column = nameColumn(e.def);
    if (e.def.table == QLatin1String("FIZMOD")) {
        // Gives seven lines, six names and the due value, whether or not a language is filled in.
        // Language 1 has the plain label, the others start with the company's name for the
        // language.
        QStringList lines;
        for (int n = 1; n <= 6; ++n) {
            const QString col = QStringLiteral("SZOVEG%1").arg(n);
            const QString lbl = n == 1 ? label
                                       : QStringLiteral("%1 %2").arg(
                                             CompanyLanguageName(n),
                                             SettingsBaseText(QStringLiteral("msgMegnevezesKisKBetuvel")));
            lines << (e.isNew ? QStringLiteral("%1 %2").arg(lbl, text(e.row, col))
                              : ChangeRemark(lbl + QLatin1Char(':'), text(e.old, col), text(e.row, col)));
        }
        const QString due = SettingsBaseText(QStringLiteral("msgEsedekesseg"));
        lines << (e.isNew ? QStringLiteral("%1 %2").arg(due, text(e.row, QStringLiteral("ESED")))
                          : ChangeRemark(due, text(e.old, QStringLiteral("ESED")),
                                         text(e.row, QStringLiteral("ESED"))));
        return lines.join(QStringLiteral("\r\n"));
    }
    if (e.def.table == QLatin1String("ARSZORZO"))
        return ChangeRemark(label, text(e.old, column), text(e.row, column)) + QStringLiteral("\r\n") +
               ChangeRemark(SettingsBaseText(QStringLiteral("msgSzazalek")),
                            text(e.old, QStringLiteral("SZAZALEK")),
                            text(e.row, QStringLiteral("SZAZALEK"))) +
               QStringLiteral("\r\n");
    if (e.isNew)
        return QStringLiteral("%1 %2").arg(label, text(e.row, column));
    return ChangeRemark(label, text(e.old, column), text(e.row, column));
}

// The partner names of the item rows that show the warehouse: receipts by their target, issues by
// their source, transfers by both.
void renameWarehouseInItems(DbConnection& db, int warehouse, const QString& name) {
    // Movement 'A' is in both lists: for a transfer from warehouse 1 to 2, renaming 2 changes
    // celnev and renaming 1 changes forrasnev.
    db.exec(QStringLiteral("UPDATE konyv SET celnev = ? WHERE cel = ? AND mozgaskod IN ('Q', 'D', 'B', 'A')"),
            {name, warehouse});
    db.exec(QStringLiteral("UPDATE konyv SET forrasnev = ? WHERE forras = ? AND mozgaskod IN "
                           "('S', 'E', 'Z', 'Y', 'V', 'K', 'R', 'J', 'M', 'A')"),
            {name, warehouse});
}

// Writes the whole row map, so its keys must be real columns of the table. Values are bound by
// position in the key list: KOD and NEV become :v0 and :v1, in both the INSERT and the UPDATE.
void writeRow(CodeListEdit& e, CodeListContext& c) {
    QStringList columns = e.row.keys();
    QVariantMap params;
    for (int i = 0; i < columns.size(); ++i)
        params.insert(QStringLiteral("v%1").arg(i), e.row.value(columns[i]));
    // Columns still null are inserted as explicit nulls, so a column default of the database does
    // not step in; defaults have to be in the map beforehand.
    if (e.isNew) {
        QStringList values;
        for (int i = 0; i < columns.size(); ++i)
            values << QStringLiteral(":v%1").arg(i);
        c.db.execNamed(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(e.def.table.toLower(), columns.join(QStringLiteral(", ")).toLower(),
                                values.join(QStringLiteral(", "))),
                       params);
        return;
    }
    QStringList sets;
    for (int i = 0; i < columns.size(); ++i)
        sets << QStringLiteral("%1 = :v%2").arg(columns[i].toLower()).arg(i);
    // The row is found by its old values, because the key may be among the edited fields: changing
    // code 5 to 7 gives SET kod = 7 WHERE kod = 5. Using the new value would miss the row.
    QString where;
    // A list without a key column is identified by its stored name instead.
    if (e.def.keyColumn.isEmpty()) {
        where = QStringLiteral("%1 = :oldkey").arg(e.def.nameBase.toLower());
        params.insert(QStringLiteral("oldkey"), e.old.value(e.def.nameBase));
    } else {
        where = QStringLiteral("%1 = :oldkey").arg(e.def.keyColumn.toLower());
        params.insert(QStringLiteral("oldkey"), e.old.value(e.def.keyColumn));
        if (e.def.grouped) {
            where += QStringLiteral(" AND csoport = :oldgroup");
            params.insert(QStringLiteral("oldgroup"), e.old.value(QStringLiteral("CSOPORT")));
        }
        // The type comes from the definition and not from old, as it is the same for the whole
        // list.
        if (!e.def.typeColumn.isEmpty()) {
            where += QStringLiteral(" AND %1 = :oldtype").arg(e.def.typeColumn.toLower());
            params.insert(QStringLiteral("oldtype"), e.def.typeValue);
        }
    }
    c.db.execNamed(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                       .arg(e.def.table.toLower(), sets.join(QStringLiteral(", ")), where),
                   params);
}

} // namespace

// Counts item rows, not invoices: an invoice with three matching items adds 3. Outgoing and
// incoming items are counted apart and summed, so 3 and 2 give 5. The invoice conditions sit in
// EXISTS, so an item is not multiplied by the number of invoice rows that match it.
int NomenclatureInvoicedCount(DbConnection& db, const QVariant& code, const QString& unit) {
    const QString items = QStringLiteral(
        "SELECT count(*) FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam JOIN aru1 a ON a.kod = "
        "k.arukod"
        " JOIN nomenklatura n ON n.kod = a.knkod WHERE n.kod = :kod AND n.mee IS NOT DISTINCT FROM :mee"
        " AND coalesce(k2.rejtett, 0) = 0 AND ");
    // An empty unit is bound as null, and IS NOT DISTINCT FROM lets null match null; with a plain
    // "=" a code without a unit would find nothing.
    const QVariantMap params{{QStringLiteral("kod"), code},
                             {QStringLiteral("mee"), unit.isEmpty() ? QVariant() : QVariant(unit)}};
    // An invoice with helyesbito = 1 counts whatever its storno fields hold; otherwise both storno
    // and stornoszam must be unset.
    QSqlQuery out = db.execNamed(
        items + QStringLiteral(
                    "k.mozgaskod IN ('S', 'E') AND k2.sablonszam IS NULL AND EXISTS (SELECT 1"
                    " FROM kimeno i WHERE i.szamlaszam = k.bizonylatszam AND coalesce(i.rontott, 0) = 0"
                    " AND coalesce(i.is_orszag, '') <> '' AND (i.helyesbito = 1 OR (coalesce(i.storno, 0) = 0"
                    " AND coalesce(i.stornoszam, '') = '')))"),
        params);
    // The incoming invoice's kod is cast to text because bizonylatszam is compared as text.
    QSqlQuery in = db.execNamed(
        items + QStringLiteral(
                    "k.mozgaskod IN ('Q', 'D') AND EXISTS (SELECT 1 FROM bejovo i WHERE CAST(i.kod AS"
                    " varchar) = k.bizonylatszam AND coalesce(i.rontott, 0) = 0 AND coalesce(i.is_orszag, '')"
                    " <> '')"),
        params);
    return (out.next() ? out.value(0).toInt() : 0) + (in.next() ? in.value(0).toInt() : 0);
}

// The inner coalesce calls keep one null quantity from making a row's sum null, and the outer one
// gives 0 for a warehouse without rows. Nothing on hand but 4 ordered gives 4, which counts as
// stock.
bool WarehouseHasStock(DbConnection& db, int warehouse) {
    const QVariant sum = db.scalar(
        QStringLiteral(
            "SELECT coalesce(sum(coalesce(mennyiseg, 0) + coalesce(foglalt, 0) + coalesce(beerkezo, 0)"
            " + coalesce(megrendelt, 0)), 0) FROM vwrakkesz WHERE rakkod = ?"),
        {warehouse});
    return sum.toDouble() != 0;
}

// The edit keeps a reference to def, so the definition must outlive it.
CodeListEdit NewCodeListEdit(const CodeListDef& def, CodeListContext& c) {
    CodeListEdit e{def};
    e.isNew = true;
    // WHERE false returns no rows but still describes the columns, so the map gets a null entry
    // for each column of the table, under its upper-case name.
    QSqlQuery q = c.db.exec(QStringLiteral("SELECT * FROM %1 WHERE false").arg(def.table.toLower()));
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        e.row.insert(r.fieldName(i).toUpper(), QVariant());
    // The group shown on the page takes precedence; a fixed group is stored for lists that are not
    // grouped but have one set.
    if (def.grouped)
        e.row.insert(QStringLiteral("CSOPORT"), c.group);
    else if (def.fixedGroup)
        e.row.insert(QStringLiteral("CSOPORT"), def.fixedGroup);
    if (!def.typeColumn.isEmpty())
        e.row.insert(def.typeColumn, def.typeValue);
    // Despite the column's name, 0 is the visible state: CheckCodeListRow treats a nonzero AKTIV
    // as hiding the warehouse.
    if (e.row.contains(QStringLiteral("AKTIV")))
        e.row.insert(QStringLiteral("AKTIV"), 0);
    return e;
}

// Reads the row afresh, so editing starts from what is stored now and not from what a list on
// screen shows. Both maps start equal; edits belong in row alone.
std::optional<CodeListEdit> ModifyCodeListEdit(const CodeListDef& def, CodeListContext& c,
                                               const QVariant& key) {
    std::optional<QVariantMap> row = RereadCodeListRow(def, c, key);
    if (!row)
        return std::nullopt;
    CodeListEdit e{def};
    e.isNew = false;
    e.row = *row;
    e.old = *row;
    // One use in an outgoing or incoming invoice is enough to set the lock. The key is passed
    // twice, once for each placeholder.
    if (def.table == QLatin1String("FIZMOD"))
        e.namesLocked =
            c.db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM kimeno WHERE fizetesimod = ?) OR "
                                       "EXISTS (SELECT 1 FROM bejovo WHERE fizetesimod = ?)"),
                        {key, key})
                .toBool();
    if (def.table == QLatin1String("ARSZORZO"))
        e.firstLevel =
            c.db.scalar(QStringLiteral("SELECT nev FROM arszorzo ORDER BY ctid LIMIT 1")).toString() ==
            key.toString();
    return e;
}

// The order of the checks decides which message the user sees and which field gets the focus.
// Cheap tests on the map come first, those that query the database last.
std::optional<CodeListRefusal> CheckCodeListRow(CodeListEdit& e, CodeListContext& c) {
    const CodeListDef& d = e.def;
    const QString name = nameColumn(d);
    const bool warehouse = d.table == QLatin1String("RAKTAR");
    const bool paymentMode = d.table == QLatin1String("FIZMOD");
    // Trimming serves the test alone: a key of spaces is refused, but the value in the row is not
    // changed.
    if (!d.keyColumn.isEmpty()) {
        const QString key = text(e.row, d.keyColumn).trimmed();
        if (key.isEmpty())
            return CodeListRefusal{d.msgNoKey, d.keyColumn};
        // toInt gives 0 for "0" and "000" and also for text that is not a number, so these are
        // refused, while "007" gives 7 and passes. A list without a zero-key message skips the
        // test.
        if (d.keyDigits && key.toInt() == 0 && !d.msgZeroKey.isEmpty())
            return CodeListRefusal{d.msgZeroKey, d.keyColumn};
    }
    if (text(e.row, name).trimmed().isEmpty())
        return CodeListRefusal{d.msgNoName, name};
    if (d.table == QLatin1String("ARSZORZO") && text(e.row, QStringLiteral("SZAZALEK")).trimmed().isEmpty())
        return CodeListRefusal{QStringLiteral("msgSzazalekHianyzik"), QStringLiteral("SZAZALEK")};
    // Emptiness is tested before the sign, because an empty value converts to 0 and would pass the
    // next check. A due value of 0 is accepted.
    if (paymentMode && text(e.row, QStringLiteral("ESED")).trimmed().isEmpty())
        return CodeListRefusal{QStringLiteral("msgEsedekessegHianyzik"), QStringLiteral("ESED")};
    if (paymentMode && e.row.value(QStringLiteral("ESED")).toInt() < 0)
        return CodeListRefusal{QStringLiteral("msgEsedekessegNegativ"), QStringLiteral("ESED")};
    // Runs when the warehouse is to be hidden: it must hold and expect no stock and must not be
    // the default one.
    if (warehouse && e.row.value(QStringLiteral("AKTIV")).toInt() != 0) {
        const int code = e.row.value(d.keyColumn).toInt();
        if (WarehouseHasStock(c.db, code))
            return CodeListRefusal{QStringLiteral("msgRaktarNemInaktivalhato"), QStringLiteral("AKTIV")};
        if (code == c.defaultWarehouse)
            return CodeListRefusal{QStringLiteral("MSG_ALAPRAKTAR_NEM_LEHET_REJTETT"),
                                   QStringLiteral("AKTIV")};
    }
    // A new row's key (also a hidden new warehouse's) must be free.
    if (e.isNew && !d.keyColumn.isEmpty() && keyTaken(e, c))
        return CodeListRefusal{d.msgDuplicate, d.keyColumn};
    return std::nullopt;
}

// Returns Refused for what the user can correct, with the field to focus in refusal when the
// caller passed one, and Failed for other errors. The row map may have been completed by then, so
// the caller's edit can differ from what was typed even if the write fails.
CodeListSaveResult SaveCodeListRow(CodeListEdit& e, CodeListContext& c, CodeListRefusal* refusal) {
    auto refuse = [&](const CodeListRefusal& r) {
        ShowWarning(CodeListMessage(r.message));
        if (refusal)
            *refusal = r;
        return CodeListSaveResult::Refused;
    };
    if (std::optional<CodeListRefusal> r = CheckCodeListRow(e, c))
        return refuse(*r);
    const CodeListDef& d = e.def;
    // Comes after the check, which has made sure that the current language's name is there to fill
    // the empty ones from. It runs for modified rows as well as new ones.
    if (d.multilingual)
        FillEmptyTranslations(e.row, d.nameBase);
    // Flags left null become 0, since writeRow would otherwise store the nulls; flags already set
    // are kept.
    if (d.table == QLatin1String("FIZMOD")) {
        for (const char* flag : {"HAZIKI", "HAZIBE", "KIEGYENLITHETO", "KEREKIT05"})
            if (e.row.value(QLatin1String(flag)).isNull())
                e.row.insert(QLatin1String(flag), 0);
    }
    try {
        // The item rows and the warehouse row change together or not at all; an error in writeRow
        // also takes back the names already copied into konyv.
        RunInTransaction(c.db, [&] {
            if (d.table == QLatin1String("RAKTAR") && !e.isNew)
                renameWarehouseInItems(c.db, e.row.value(d.keyColumn).toInt(), text(e.row, d.nameBase));
            writeRow(e, c);
        });
    } catch (const EDbError& error) {
        qWarning("%s", qPrintable(ExceptionMessage(error)));
        // The key can still collide after the check, when another workstation stored it in between
        // or a modified row was given a key in use, which the check does not test. Without a key
        // column the name is reported as the duplicate.
        if (error.sqlState() == kUniqueViolation)
            return refuse({d.keyColumn.isEmpty() ? QStringLiteral("msgLetezoMegnevezes") : d.msgDuplicate,
                           d.keyColumn.isEmpty() ? nameColumn(d) : d.keyColumn});
        ShowWarning(Msg::MSG_MENTES_HIBA_ADATOK_MEGVALTOZTAK);
        return CodeListSaveResult::Failed;
    } catch (const std::exception& error) {
        // Ends a transaction that is still open, so the next save on this connection does not
        // start inside it.
        if (c.db.inTransaction())
            c.db.rollbackTrans();
        qWarning("%s", qPrintable(ExceptionMessage(error)));
        ShowWarning(Msg::MSG_MENTES_HIBA_ADATOK_MEGVALTOZTAK);
        return CodeListSaveResult::Failed;
    }
    // Logged after the commit, so a refused or failed save leaves no event. An event number of 0
    // or an unset logEvent skips it.
    const int event = e.isNew ? d.eventNew : d.eventModified;
    if (event && c.logEvent)
        c.logEvent(event, documentNumber(e, c), remarkOf(e));
    return CodeListSaveResult::Saved;
}

} // namespace cv
