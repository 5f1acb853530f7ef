// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/gatekeeper/RightsCatalogue.h"

#include "platform/DbBatch.h"
#include "platform/Errors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace gatekeeper {

namespace {

// Compiles one list of groups and rights into two constant arrays and writes chosen entries of it
// to the database. A builder picks the entries by build and by requested ids or names, packs them
// into Rows as a JSON parameter and composes the SQL; the Insert functions run that SQL and return
// its count. Rights enter either along with a newly inserted group or by their own name, and
// InsertWholeCatalogue uses both routes. SetCatalogueTexts instead updates rows that exist. Schema
// names pass through prefixOf before they reach SQL text.
#define CV_RIGHT_GROUP(id, name, english, german, all) {id, name, english, german, all},
#define CV_RIGHT(name, description, english, german, group, bringing, all)
const CatalogueGroup kGroups[] = {
#include "modules/gatekeeper/RightsCatalogue.inc"
};
#undef CV_RIGHT_GROUP
#undef CV_RIGHT

// The same list is included a second time, now with the group macro expanding to nothing, so that
// only rights remain. The values must follow the field order of CatalogueRight, since the array is
// initialised by position.
#define CV_RIGHT_GROUP(id, name, english, german, all)
#define CV_RIGHT(name, description, english, german, group, bringing, all)                                   \
    {name, description, english, german, group, bringing, all},
const CatalogueRight kRights[] = {
#include "modules/gatekeeper/RightsCatalogue.inc"
};
#undef CV_RIGHT_GROUP
#undef CV_RIGHT

// The name is spliced into SQL text and cannot be a bound value, so one that fails the check
// raises 42602. "Abc" becomes "abc."; an empty schema gives no prefix and leaves the tables to the
// connection's search_path.
QString prefixOf(const QString& schema) {
    if (schema.isEmpty())
        return {};
    if (!cv::DbConnection::IsValidSchemaName(schema))
        throw cv::EDbError(cv::MessageText(schema), QStringLiteral("42602"));
    return schema.toLower() + QLatin1Char('.');
}

CatalogueTextColumns textColumnsOf(cv::DbConnection& c, const QString& schema,
                                   const CatalogueTextColumns* known) {
    return known ? *known : ReadCatalogueTextColumns(c, schema);
}

// A caller's condition in front of a WHERE clause's own ones.
QString conditionOf(const QString& condition) {
    // The parentheses keep an OR inside the condition together: "a OR b" becomes "(a OR b) AND ",
    // not a OR (b AND ...).
    return condition.isEmpty() ? QString() : QStringLiteral("(%1) AND ").arg(condition);
}

QString text(const char* value) {
    return QString::fromUtf8(value);
}

// The rows as one JSON array bound as one value, which the server reads as rows of the columns'
// types: the statement's text, and so its plan, is the same however many rows it carries.
struct Rows {
    QJsonArray rows;
    // Empty until the first row is added, and values() needs it filled, so the insert builders
    // test isEmpty() first. Each add sets it anew, so one Rows holds groups or rights, not both.
    QString columns; // the names and types
    bool isEmpty() const { return rows.isEmpty(); }
    void addRight(const CatalogueRight& r) {
        // json_to_recordset matches these names to the JSON keys below, and a key spelled
        // differently would arrive as null. The order counts too: the statements rename the
        // columns by position in r(nev, megjegyzes, ...).
        columns = QStringLiteral("nev varchar, megjegyzes varchar, csoportid integer, lan2 varchar, lan3 "
                                 "varchar, hozza integer");
        rows.append(QJsonObject{{QStringLiteral("nev"), text(r.name)},
                                {QStringLiteral("megjegyzes"), text(r.description)},
                                {QStringLiteral("csoportid"), r.group},
                                {QStringLiteral("lan2"), text(r.english)},
                                {QStringLiteral("lan3"), text(r.german)},
                                {QStringLiteral("hozza"), r.bringingGroup}});
    }
    void addGroup(const CatalogueGroup& g) {
        columns = QStringLiteral("id integer, megnevezes varchar, lan2 varchar, lan3 varchar");
        rows.append(QJsonObject{{QStringLiteral("id"), g.id},
                                {QStringLiteral("megnevezes"), text(g.name)},
                                {QStringLiteral("lan2"), text(g.english)},
                                {QStringLiteral("lan3"), text(g.german)}});
    }
    QString values() const {
        return QStringLiteral("SELECT * FROM json_to_recordset(CAST(? AS json)) AS j(%1)").arg(columns);
    }
    QVariantList params() const {
        // Exactly one value for the single placeholder in values(), however many rows there are.
        return {QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))};
    }
};

// The rights' insert: the rows of r whose names are missing, optionally only those whose bringing
// group is in the CTE `ins`, and only while `condition` holds.
QString insertRights(const QString& p, bool texts, bool onlyBrought, const QString& condition) {
    // The comparison through lower() agrees with the unique index on lower(NEV), so a name
    // differing only in case counts as present. All arguments go to one arg() call, which
    // substitutes in a single pass; a percent sign within the condition is therefore not taken for
    // a placeholder.
    return QStringLiteral(
               "INSERT INTO %1engedelyek (nev, megjegyzes, csoportid%2) SELECT r.nev, r.megjegyzes, "
               "r.csoportid%3 FROM r WHERE %4%5NOT EXISTS (SELECT 1 FROM %1engedelyek e WHERE "
               "lower(e.nev) = lower(r.nev)) RETURNING 1")
        .arg(p, texts ? QStringLiteral(", lan2, lan3") : QString(),
             texts ? QStringLiteral(", r.lan2, r.lan3") : QString(),
             onlyBrought ? QStringLiteral("r.hozza IN (SELECT id FROM ins) AND ") : QString(),
             conditionOf(condition));
}

// The rights of the catalogue named in `names` (compared in capitals) that the build holds.
Rows namedRights(bool hungarianBuild, const QStringList& names) {
    Rows r;
    // Only the requested names are raised to capitals, so the list itself must hold its names in
    // capitals to be found here. Repeated names collapse in the set, and unknown ones are ignored
    // without an error.
    QSet<QString> wanted;
    for (const QString& n : names)
        wanted.insert(n.toUpper());
    for (const CatalogueRight& right : kRights)
        if (wanted.contains(QString::fromLatin1(right.name)) && (right.allBuilds || hungarianBuild))
            r.addRight(right);
    return r;
}

} // namespace

const QList<CatalogueGroup>& CatalogueGroups() {
    static const QList<CatalogueGroup> groups(std::begin(kGroups), std::end(kGroups));
    return groups;
}

const QList<CatalogueRight>& CatalogueRights() {
    static const QList<CatalogueRight> rights(std::begin(kRights), std::end(kRights));
    return rights;
}

// The result points into the constant array, so it stays valid for the whole run and the caller
// must not delete it.
const CatalogueRight* FindCatalogueRight(const QString& name) {
    for (const CatalogueRight& r : kRights)
        if (name.compare(QLatin1String(r.name), Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

// lan3 stands for the pair: the insertions write lan2 and lan3 together on the strength of this
// one column. to_regclass yields null for a missing table, which makes the answer false instead of
// raising an error.
CatalogueTextColumns ReadCatalogueTextColumns(cv::DbConnection& c, const QString& schema) {
    const QString p = prefixOf(schema);
    QSqlQuery q = c.exec(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_attribute WHERE attrelid = to_regclass(?) AND "
                       "attname = 'lan3' AND NOT attisdropped), EXISTS (SELECT 1 FROM pg_attribute WHERE "
                       "attrelid = to_regclass(?) AND attname = 'lan3' AND NOT attisdropped)"),
        {p + QStringLiteral("engedelycsoportok"), p + QStringLiteral("engedelyek")});
    if (!q.next())
        return {};
    return {q.value(0).toBool(), q.value(1).toBool()};
}

// One statement inserts the missing groups and then the rights they bring. The condition guards
// only the groups; when it fails, `ins` returns no ids and so no right passes either. A group that
// is already there brings nothing. For one missing group bringing three rights, one of them
// present, the count is 1 + 2 = 3.
CatalogueStatement CatalogueGroupsStatement(bool hungarianBuild, const QList<int>& groups,
                                            const CatalogueTextColumns& texts, const QString& schema,
                                            const QString& condition) {
    const QString p = prefixOf(schema);
    Rows g, r;
    for (const CatalogueGroup& group : kGroups)
        if (groups.contains(group.id) && (group.allBuilds || hungarianBuild))
            g.addGroup(group);
    if (g.isEmpty())
        return {};
    // Chosen by the bringing group, which may differ from the group the right is filed under. A
    // right whose bringing group was left out for this build can still be picked here, but the
    // test against `ins` drops it.
    for (const CatalogueRight& right : kRights)
        if (groups.contains(right.bringingGroup) && (right.allBuilds || hungarianBuild))
            r.addRight(right);
    const bool groupTexts = texts.groups;
    const bool rightTexts = texts.rights;
    QString sql =
        QStringLiteral("WITH g(id, megnevezes, lan2, lan3) AS (%1),\n"
                       "ins AS (INSERT INTO %2engedelycsoportok (id, megnevezes%3) SELECT g.id, "
                       "g.megnevezes%4 FROM g WHERE %5NOT EXISTS (SELECT 1 FROM %2engedelycsoportok x "
                       "WHERE x.id = g.id) RETURNING id)")
            .arg(g.values(), p, groupTexts ? QStringLiteral(", lan2, lan3") : QString(),
                 groupTexts ? QStringLiteral(", g.lan2, g.lan3") : QString(), conditionOf(condition));
    // The values follow the order of the placeholders in the text, groups before rights. They hold
    // nothing for the condition, which must therefore contain no placeholder of its own.
    QVariantList params = g.params();
    if (r.isEmpty()) {
        sql += QStringLiteral("\nSELECT count(*) FROM ins");
    } else {
        sql += QStringLiteral(",\nr(nev, megjegyzes, csoportid, lan2, lan3, hozza) AS (%1),\nri AS (%2)\n"
                              "SELECT (SELECT count(*) FROM ins) + (SELECT count(*) FROM ri)")
                   .arg(r.values(), insertRights(p, rightTexts, true, QString()));
        params += r.params();
    }
    return {sql, params};
}

// Here the condition guards the rights' insert directly, as no group insertion stands in front of
// it.
CatalogueStatement CatalogueRightsStatement(bool hungarianBuild, const QStringList& names,
                                            const CatalogueTextColumns& texts, const QString& schema,
                                            const QString& condition) {
    const QString p = prefixOf(schema);
    const Rows r = namedRights(hungarianBuild, names);
    if (r.isEmpty())
        return {};
    return {QStringLiteral("WITH r(nev, megjegyzes, csoportid, lan2, lan3, hozza) AS (%1),\nri AS (%2)\n"
                           "SELECT count(*) FROM ri")
                .arg(r.values(), insertRights(p, texts.rights, false, condition)),
            r.params()};
}

int InsertCatalogueGroups(cv::DbConnection& c, bool hungarianBuild, const QList<int>& groups,
                          const QString& schema, const CatalogueTextColumns* known) {
    // Called for its check alone: a malformed schema name raises even when there is nothing to
    // insert.
    prefixOf(schema);
    // Tested ahead of the builder so that an empty selection costs no query for the language
    // columns and no empty statement is run.
    const bool any = std::any_of(std::begin(kGroups), std::end(kGroups), [&](const CatalogueGroup& g) {
        return groups.contains(g.id) && (g.allBuilds || hungarianBuild);
    });
    if (!any)
        return 0;
    const CatalogueStatement statement =
        CatalogueGroupsStatement(hungarianBuild, groups, textColumnsOf(c, schema, known), schema);
    return c.scalar(statement.sql, statement.params).toInt();
}

int InsertCatalogueRights(cv::DbConnection& c, bool hungarianBuild, const QStringList& names,
                          const QString& schema, const CatalogueTextColumns* known) {
    prefixOf(schema);
    if (namedRights(hungarianBuild, names).isEmpty())
        return 0;
    const CatalogueStatement statement =
        CatalogueRightsStatement(hungarianBuild, names, textColumnsOf(c, schema, known), schema);
    return c.scalar(statement.sql, statement.params).toInt();
}

void InsertWholeCatalogue(cv::DbConnection& c, bool hungarianBuild, const QString& schema) {
    QList<int> groups;
    // Every id is passed, whatever the build; the filtering happens in the insertion.
    for (const CatalogueGroup& g : kGroups)
        groups << g.id;
    InsertCatalogueGroups(c, hungarianBuild, groups, schema);
    QStringList names;
    // Rights with a bringing group are left to the call above, which adds them only together with
    // a new group row. Naming them here would also add them to a group that already exists.
    for (const CatalogueRight& r : kRights)
        if (r.bringingGroup == 0)
            names << QString::fromLatin1(r.name);
    InsertCatalogueRights(c, hungarianBuild, names, schema);
}

void SetCatalogueTexts(cv::DbConnection& c, const QString& schema) {
    const QString p = prefixOf(schema);
    Rows g, r;
    // No filter by build is needed: an entry without a row in the table matches nothing in the
    // update.
    for (const CatalogueGroup& group : kGroups)
        g.addGroup(group);
    for (const CatalogueRight& right : kRights)
        r.addRight(right);
    // Both updates in one round trip.
    cv::DbBatch batch(c);
    // IS DISTINCT FROM treats null as a value, so a language column that is still null gets its
    // text, where <> would skip it. Rows that already hold both texts are not rewritten.
    batch.add(
        QStringLiteral("UPDATE %1engedelycsoportok x SET lan2 = g.lan2, lan3 = g.lan3 FROM (%2) AS "
                       "g(id, megnevezes, lan2, lan3) WHERE x.id = g.id AND (x.lan2 IS DISTINCT FROM g.lan2 "
                       "OR x.lan3 IS DISTINCT FROM g.lan3)")
            .arg(p, g.values()),
        g.params());
    batch.add(
        QStringLiteral("UPDATE %1engedelyek x SET lan2 = r.lan2, lan3 = r.lan3 FROM (%2) AS "
                       "r(nev, megjegyzes, csoportid, lan2, lan3, hozza) WHERE lower(x.nev) = lower(r.nev) "
                       "AND (x.lan2 IS DISTINCT FROM r.lan2 OR x.lan3 IS DISTINCT FROM r.lan3)")
            .arg(p, r.values()),
        r.params());
    batch.run();
}

} // namespace gatekeeper
