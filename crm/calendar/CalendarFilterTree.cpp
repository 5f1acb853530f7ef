// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/calendar/CalendarFilterTree.h"

#include "common/MultilingualFields.h"
#include "platform/DbConnection.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>

namespace cv {

// Holds the calendar's filter as a flat list of nodes linked by parent and child indexes, and
// turns their checks into the code lists of a CalendarFilter. Build fills the list from the code
// tables with the subjects last, so that ReloadSubjects can cut off and refill that branch alone.
// Toggle carries a check down to the children and up to the parents. Save and Restore pass the
// checks through a text file, matched by kind and code, so Restore needs a tree that is already
// built.
const QString CalendarFilterTree::kRole = QStringLiteral("reszleg");
const QString CalendarFilterTree::kClerk = QStringLiteral("crm_ugyintezo");
const QString CalendarFilterTree::kMedium = QStringLiteral("crm_Kozeg");
const QString CalendarFilterTree::kDirection = QStringLiteral("crm_Irany");
const QString CalendarFilterTree::kType = QStringLiteral("CRM_MEGKERESESTIPUS");
const QString CalendarFilterTree::kStatus = QStringLiteral("CRM_STATUSZ");
const QString CalendarFilterTree::kSubject = QStringLiteral("CRM_TARGY");

namespace {

// The name of a code-table row in the program's language, the Hungarian one where that is empty.
QString nameColumn() {
    const QString n = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES")).toLower();
    // nullif turns an empty translation into NULL, so coalesce falls back to megnevezes for a
    // missing name as well as an empty one.
    return QStringLiteral("coalesce(nullif(%1, ''), megnevezes)").arg(n);
}

// Save separates fields with tabs and nodes with line ends, so either one inside a caption would
// break the record apart for Restore.
QString oneLine(QString text) {
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

// Appends the node, so a child's index is higher than its parent's; Restore's backward pass relies
// on this. Parent -1 makes a top node.
int CalendarFilterTree::add(int parent, const QString& caption, const QString& kind, const QString& code,
                            bool checked) {
    CalendarFilterNode node;
    node.caption = caption;
    node.kind = kind;
    node.code = code;
    node.checked = checked;
    node.parent = parent;
    m_nodes << node;
    const int index = int(m_nodes.size()) - 1;
    if (parent >= 0)
        m_nodes[parent].children << index;
    return index;
}

// The table name goes into the SQL text itself, not into a bound parameter, so it has to be a
// fixed name from the code.
void CalendarFilterTree::addCodeRows(DbConnection& connection, int parent, const QString& table,
                                     const QString& kind) {
    QSqlQuery q = connection.exec(
        QStringLiteral("SELECT kod, %1 AS nev FROM %2 ORDER BY kod").arg(nameColumn(), table));
    while (q.next())
        add(parent, q.value(1).toString(), kind, q.value(0).toString(), true);
}

void CalendarFilterTree::Build(DbConnection& connection, const QString& login, const Captions& captions) {
    m_nodes.clear();
    // Kept because ReloadSubjects needs the no-subject caption again later, without a new Build.
    m_captions = captions;
    // The login's clerk and role; a clerk with no role has none (NULL).
    bool hasClerk = false;
    QVariant ownRole;
    {
        // The login matches in any letter case; where several clerks share it, the one with the
        // lowest kod decides.
        QSqlQuery q = connection.exec(QStringLiteral("SELECT beosztas FROM crm_ugyintezo WHERE "
                                                     "upper(loginname_id) = upper(?) ORDER BY kod LIMIT 1"),
                                      {login});
        if (q.next()) {
            hasClerk = true;
            ownRole = q.value(0);
        }
    }
    const int staff = add(-1, captions.staff, QString(), QString(), false);
    QList<std::pair<int, QString>> roles;
    for (QSqlQuery q = connection.exec(
             QStringLiteral("SELECT kod, %1 AS nev FROM crm_beosztas ORDER BY kod").arg(nameColumn()));
         q.next();)
        roles.append({q.value(0).toInt(), q.value(1).toString()});
    struct Clerk {
        QString code, name;
        int role;
    };
    // A NULL role is read as 0, which puts the clerk among the unassigned unless a role with code
    // 0 exists.
    QList<Clerk> clerks;
    for (QSqlQuery q = connection.exec(
             QStringLiteral("SELECT kod, nev, coalesce(beosztas, 0) FROM crm_ugyintezo ORDER BY kod"));
         q.next();)
        clerks.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt()});
    bool ownRoleListed = false;
    QList<int> roleCodes;
    for (const auto& [code, name] : roles) {
        // The NULL test comes first, since toInt would turn a missing role into 0 and could match
        // a role of that code.
        const bool own = !ownRole.isNull() && ownRole.toInt() == code;
        ownRoleListed = ownRoleListed || own;
        // A login without a clerk starts with every role checked; a clerk of role 3 starts with
        // role 3 and its clerks alone.
        const bool checked = !hasClerk || own;
        const int node = add(staff, name, kRole, QString::number(code), checked);
        roleCodes << code;
        for (const Clerk& c : clerks)
            if (c.role == code)
                add(node, c.name, kClerk, c.code, checked);
    }
    // Staff without a role, or with a role the roles' table no longer has.
    QList<const Clerk*> unassigned;
    for (const Clerk& c : clerks)
        if (!roleCodes.contains(c.role))
            unassigned << &c;
    if (!unassigned.isEmpty()) {
        // Starts checked when no listed role is the login's own: the login has no clerk, its clerk
        // has no role, or the role is gone from the table.
        const bool checked = !ownRoleListed;
        const int group = add(staff, captions.noRole, QString(), QString(), checked);
        for (const Clerk* c : unassigned)
            add(group, c->name, kClerk, c->code, checked);
    }
    // Goes by the number of children: none or one gives checked, two or more unchecked. The node
    // has no kind, so Filter passes over it either way.
    m_nodes[staff].checked = m_nodes[staff].children.size() <= 1;

    addCodeRows(connection, add(-1, captions.medium, QString(), QString(), true), QStringLiteral("crm_kozeg"),
                kMedium);
    addCodeRows(connection, add(-1, captions.direction, QString(), QString(), true),
                QStringLiteral("crm_irany"), kDirection);
    const int types = add(-1, captions.type, QString(), QString(), true);
    addCodeRows(connection, types, QStringLiteral("crm_megkeresestipus"), kType);
    add(types, captions.noType, kType, QStringLiteral("0"), true);
    addCodeRows(connection, add(-1, captions.status, QString(), QString(), true),
                QStringLiteral("crm_statusz"), kStatus);
    // Must stay the last branch added, because ReloadSubjects treats each node after this index as
    // a subject.
    m_subjectRoot = add(-1, captions.subject, QString(), QString(), true);
    ReloadSubjects(connection);
}

void CalendarFilterTree::ReloadSubjects(DbConnection& connection) {
    if (m_subjectRoot < 0)
        return;
    // The subjects are the tree's last branch: its nodes follow the subject root.
    QHash<QString, bool> before;
    // Checks are remembered by caption. Walking backwards lets the first of several equal captions
    // win, since a later insert replaces the earlier one.
    for (int i = int(m_nodes.size()) - 1; i > m_subjectRoot; --i)
        before.insert(m_nodes.at(i).caption, m_nodes.at(i).checked);
    m_nodes.resize(m_subjectRoot + 1);
    // The old child indexes point at nodes just removed, so they have to go before new ones are
    // added.
    m_nodes[m_subjectRoot].children.clear();
    addCodeRows(connection, m_subjectRoot, QStringLiteral("crm_megkereses_targy"), kSubject);
    add(m_subjectRoot, m_captions.noSubject, kSubject, QString(), true);
    // A subject whose caption was not there before, a renamed one included, starts checked.
    for (int child : m_nodes.at(m_subjectRoot).children)
        m_nodes[child].checked = before.value(m_nodes.at(child).caption, true);
}

void CalendarFilterTree::setBranch(int node, bool checked) {
    m_nodes[node].checked = checked;
    for (int child : m_nodes.at(node).children)
        setBranch(child, checked);
}

// A parent is checked exactly when all its direct children are. A leaf returns early and keeps its
// own check, as all_of over no children would yield true.
void CalendarFilterTree::followChildren(int node) {
    const QList<int>& children = m_nodes.at(node).children;
    if (children.isEmpty())
        return;
    m_nodes[node].checked =
        std::all_of(children.begin(), children.end(), [this](int c) { return m_nodes.at(c).checked; });
}

void CalendarFilterTree::Toggle(int node, bool checked) {
    if (node < 0 || node >= m_nodes.size())
        return;
    setBranch(node, checked);
    const int parent = m_nodes.at(node).parent;
    if (parent < 0)
        return;
    // The parent comes before the grandparent, which reads the parent's new check. Two steps reach
    // the top, since Build nests no deeper than staff, role and clerk.
    followChildren(parent);
    if (const int grand = m_nodes.at(parent).parent; grand >= 0)
        followChildren(grand);
}

CalendarFilter CalendarFilterTree::Filter() const {
    CalendarFilter f;
    // Roles have no entry here, so a checked role adds nothing by itself; its checked clerks bring
    // their own codes.
    const std::pair<const QString*, QList<int>*> columns[] = {
        {&kClerk, &f.clerks}, {&kMedium, &f.media},    {&kDirection, &f.directions},
        {&kType, &f.types},   {&kStatus, &f.statuses}, {&kSubject, &f.subjects}};
    for (const CalendarFilterNode& node : m_nodes) {
        if (!node.checked || node.kind.isEmpty())
            continue;
        for (const auto& [kind, codes] : columns) {
            if (node.kind.compare(*kind, Qt::CaseInsensitive) != 0)
                continue;
            // The no-subject node has an empty code, which toInt would turn into 0, so it sets a
            // flag instead of adding to the list.
            if (kind == &kSubject && node.code.isEmpty())
                f.withoutSubject = true;
            else
                *codes << node.code.toInt();
        }
    }
    return f;
}

QList<int> CalendarFilterTree::TopNodes() const {
    QList<int> top;
    for (int i = 0; i < m_nodes.size(); ++i)
        if (m_nodes.at(i).parent < 0)
            top << i;
    return top;
}

// Compares kind and code exactly, letter case included, and returns the last match, or -1 when
// there is none.
int CalendarFilterTree::Find(const QString& kind, const QString& code) const {
    for (int i = int(m_nodes.size()) - 1; i >= 0; --i)
        if (m_nodes.at(i).kind == kind && m_nodes.at(i).code == code)
            return i;
    return -1;
}

bool CalendarFilterTree::Save(const QString& path) const {
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed save
    // leaves the earlier file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    for (const CalendarFilterNode& node : m_nodes) {
        // Top nodes have depth 0, roles 1 and their clerks 2. Restore just checks that this field
        // is a number.
        int depth = 0;
        for (int p = node.parent; p >= 0; p = m_nodes.at(p).parent)
            ++depth;
        out << depth << '\t' << oneLine(node.kind) << '\t' << oneLine(node.code) << '\t'
            << (node.checked ? 1 : 0) << '\t' << oneLine(node.caption) << '\n';
    }
    // Text still in the stream's buffer has to reach the file before commit closes it.
    out.flush();
    return file.commit();
}

bool CalendarFilterTree::Restore(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    struct Stored {
        QString kind, code;
        bool checked;
    };
    // The whole file is read before any check changes, so a bad line in the middle cannot leave
    // the tree half restored.
    QList<Stored> stored;
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(QLatin1Char('\t'));
        bool depthOk = false;
        if (parts.size() < 5 || (parts.at(0).toInt(&depthOk), !depthOk) ||
            (parts.at(3) != QLatin1String("0") && parts.at(3) != QLatin1String("1")))
            return false; // not a file of the calendar: the built checks stay
        stored.append({parts.at(1), parts.at(2), parts.at(3) == QLatin1String("1")});
    }
    for (const Stored& s : stored) {
        // Headings are stored without kind or code, so they cannot be told apart; the pass at the
        // end works out their checks from their children.
        if (s.kind.isEmpty())
            continue;
        // A stored node that has since left the tables is skipped, and a node the file does not
        // name keeps its check from Build.
        if (const int node = Find(s.kind, s.code); node >= 0)
            m_nodes[node].checked = s.checked;
    }
    // Roles, groups and top nodes follow their children; a child stands after its parent, so the
    // deepest come first.
    for (int i = int(m_nodes.size()) - 1; i >= 0; --i)
        followChildren(i);
    return true;
}

} // namespace cv
