// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/upgrade/TUpgradeResumePoint.h"

#include "core/upgrade/TUpgradeContext.h"
#include "platform/DbConnection.h"
#include "platform/PgSession.h"

#include <QCryptographicHash>

namespace cv {

// Must run before the other calls, which rely on the numbers and the prefix built here. A step 700
// with its own transaction and foldThrough 705 adds "700o:705," to the hashed text, so a change in
// any of the three gives another prefix and old points no longer fit.
void TUpgradeResumePoint::Reset(const QList<TUpgradeStep>& steps, int programBuild) {
    // The list is known by its numbers and by how its steps run: another list (a program's own, a
    // test's) never takes a point of this one.
    QByteArray list;
    m_numbers.clear();
    for (const TUpgradeStep& step : steps) {
        m_numbers << step.number;
        list += QByteArray::number(step.number) + (step.ownTransaction ? "o" : "") + ':' +
                QByteArray::number(step.foldThrough) + ',';
    }
    m_prefix = QStringLiteral("%1 %2 ")
                   .arg(programBuild)
                   .arg(QString::fromLatin1(
                       QCryptographicHash::hash(list, QCryptographicHash::Md5).toHex().left(12)));
    m_done = -1;
    m_sent = -1;
}

// With steps 698, 699, 700 and a stored 700, the place is 2 and the run begins at 3, the end of
// the list. A foreign prefix, an unreadable number or a number not in the list gives 0.
qsizetype TUpgradeResumePoint::Take(const QString& stored) {
    m_done = -1;
    if (!stored.startsWith(m_prefix))
        return 0;
    bool numeric = false;
    const int number = stored.mid(m_prefix.size()).toInt(&numeric);
    if (numeric)
        m_done = m_numbers.indexOf(number);
    return m_done + 1;
}

QString TUpgradeResumePoint::valueFor(qsizetype position) const {
    return m_prefix + QString::number(m_numbers.value(position));
}

void TUpgradeResumePoint::Send(DbConnection& connection, qsizetype position, bool transactionSent) {
    m_sent = -1;
    // The pending place was cleared above, so a later Committed() cannot confirm a move that was
    // not sent.
    if (!transactionSent || position <= m_done || position >= m_numbers.size())
        return;
    connection.session().sendWithNext(moveStatement(position));
    m_sent = position;
}

void TUpgradeResumePoint::Write(DbConnection& connection, qsizetype position) {
    m_sent = -1;
    // A group at the head of the list passes -1, which is never beyond m_done, so nothing is
    // written.
    if (position <= m_done || position >= m_numbers.size())
        return;
    connection.exec(QString::fromUtf8(moveStatement(position)));
    m_sent = position;
}

// Updates the row and inserts it only when the update touched none, in one statement.
QByteArray TUpgradeResumePoint::moveStatement(qsizetype position) const {
    // The value is the program's build, a hexadecimal signature and a step number: no quote in it.
    return QStringLiteral("WITH moved AS (UPDATE beallit SET ertek = '%1' WHERE lower(cim) = lower('%2') "
                          "RETURNING 1) INSERT INTO beallit (cim, ertek) SELECT '%2', '%1' WHERE NOT EXISTS "
                          "(SELECT 1 FROM moved)")
        .arg(valueFor(position), Key())
        .toUtf8();
}

// Only now does the place count as done; Dropped() forgets it instead.
void TUpgradeResumePoint::Committed() {
    if (m_sent < 0)
        return;
    m_done = m_sent;
    m_sent = -1;
}

void TUpgradeResumePoint::SendRemoval(DbConnection& connection) {
    connection.session().sendWithNext(
        QStringLiteral("DELETE FROM beallit WHERE lower(cim) = lower('%1')").arg(Key()).toUtf8());
}

} // namespace cv
