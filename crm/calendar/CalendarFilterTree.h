// SPDX-License-Identifier: LicenseRef-Corvantis
// The calendar's filter tree: staff grouped by role, media, directions, types, statuses and subjects,
// each node with a caption, a kind, a code and a check. The tree is built from the code tables with
// the checks that suit the login (a clerk sees his role's staff checked), cascades a user's toggle
// to the node's branch and up to its parents, turns the checks into the calendar's filter, keeps the
// checks of the subjects over a reload and stores the whole tree per user in a file.
#pragma once

#include "crm/calendar/CalendarQuery.h"

#include <QList>
#include <QString>

namespace cv {

class DbConnection;

struct CalendarFilterNode {
    QString caption;
    QString kind; // the code table the node's code belongs to; empty for the top nodes and groups
    QString code;
    bool checked = false;
    int parent = -1;
    QList<int> children;
};

class CalendarFilterTree {
public:
    // Kinds of the nodes that carry codes.
    static const QString kRole, kClerk, kMedium, kDirection, kType, kStatus, kSubject;

    // The captions the window gives: the top nodes in their order (staff, medium, direction, type,
    // status, subject) and the groups of staff without a role, of inquiries without a type and of
    // inquiries without a subject.
    struct Captions {
        QString staff, medium, direction, type, status, subject;
        QString noRole, noType, noSubject;
    };

    // Builds the tree for the login: with no clerk of the login every role is checked; otherwise
    // only the clerk's role with its staff (a clerk without a role: the staff without one). Every
    // other node starts checked.
    void Build(DbConnection& connection, const QString& login, const Captions& captions);
    // Reads the subjects again; a subject keeps the check it had under the same caption.
    void ReloadSubjects(DbConnection& connection);

    // The user toggled the node: its branch takes the check, and its parent and grandparent are
    // checked exactly when all their children are.
    void Toggle(int node, bool checked);
    // The codes checked per column.
    CalendarFilter Filter() const;

    // The tree in a file of its own: every node with its depth, kind, code, check and caption.
    bool Save(const QString& path) const;
    // Gives each node of the built tree the check stored for the node of the same kind and code;
    // the nodes with children then follow them. A missing or unreadable file changes
    // nothing and says false.
    bool Restore(const QString& path);

    const QList<CalendarFilterNode>& Nodes() const { return m_nodes; }
    QList<int> TopNodes() const;
    // The node of that kind and code, -1 when there is none.
    int Find(const QString& kind, const QString& code) const;
    // The top node of the subjects.
    int SubjectRoot() const { return m_subjectRoot; }

private:
    int add(int parent, const QString& caption, const QString& kind, const QString& code, bool checked);
    void setBranch(int node, bool checked);
    void followChildren(int node);
    void addCodeRows(DbConnection& connection, int parent, const QString& table, const QString& kind);

    QList<CalendarFilterNode> m_nodes;
    Captions m_captions;
    int m_subjectRoot = -1;
};

} // namespace cv
