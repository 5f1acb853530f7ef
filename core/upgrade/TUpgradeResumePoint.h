// SPDX-License-Identifier: LicenseRef-Corvantis
// Where a run of the upgrade steps stands, kept in the company's settings (BEALLIT row
// DBUpgradeStep) beside the build number: the last step whose transaction committed, for the
// program's build and its list of steps. The row changes in the step's own transaction, in the round
// trip of its commit, so it never tells more than the schema holds. A run that did not reach its end
// (killed, the server or the power gone) leaves it, and the next run of the same program begins after
// that step instead of probing every step before it again; the row goes with the build number.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace cv {

class DbConnection;
struct TUpgradeStep;

class TUpgradeResumePoint {
public:
    // The settings key of the row.
    static QString Key() { return QStringLiteral("DBUpgradeStep"); }

    // A point for this list of steps and this build of the program; nothing is known done yet.
    void Reset(const QList<TUpgradeStep>& steps, int programBuild);
    // Takes the value the row holds (empty when there is none): the place in the list of the first
    // step to run, 0 when the row belongs to another build or list of steps.
    qsizetype Take(const QString& stored);
    // Inside the transaction of the steps up to the place `position` of the list, before its commit:
    // the row is moved on to that step with the commit's round trip, when the transaction sent
    // anything (a transaction that reached the server commits anyway; one that did not sends no
    // commit) and the step lies beyond what the row holds.
    void Send(DbConnection& connection, qsizetype position, bool transactionSent);
    // Inside a transaction of its own, before a group of steps that runs in one transaction: the row
    // is moved on to the step before the group (every step before it has run) unless it stands
    // there, so that a run killed inside the group is known as one begun again at the group.
    void Write(DbConnection& connection, qsizetype position);
    // The last place known committed (-1: none).
    qsizetype done() const { return m_done; }
    // The commit of the transaction came back (what was sent holds) or it failed (it does not).
    void Committed();
    void Dropped() { m_sent = -1; }
    // Inside the transaction that writes the build number at the run's end: the row goes with it
    // (whichever run left it).
    void SendRemoval(DbConnection& connection);

private:
    QString valueFor(qsizetype position) const;
    // The statement that moves the row to the place.
    QByteArray moveStatement(qsizetype position) const;

    QList<int> m_numbers;  // the step numbers of the list, in order
    QString m_prefix;      // "<build> <the list's signature> "
    qsizetype m_done = -1; // the last place known committed, as the row holds it
    qsizetype m_sent = -1; // the place sent with the running transaction
};

} // namespace cv
