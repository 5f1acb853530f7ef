// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/frame/SettingsModel.h"

#include "common/SettingsStore.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"

#include <QMap>

namespace cv {

namespace {

// Keeps a snapshot of the company settings as they were loaded and queues of everything to be
// written, so that pages can hand over values without touching the store. Load comes first; pages
// read the snapshot and queue writes and work, and Commit carries them out: company settings,
// company work and event log in one transaction, then system settings, user settings and the
// follow-up work. The Pending functions look into the queues, the ordinary readers do not.
constexpr int kSettingsChangedEvent = 18001;
constexpr int kLogoChangedEvent = 18002;

const QString kCrLf = QStringLiteral("\r\n");

template <class List, class Key> int indexOfKey(const List& list, const Key& matches) {
    for (int i = 0; i < list.size(); ++i)
        if (matches(list.at(i)))
            return i;
    return -1;
}

QList<QPair<QString, QString>> readRows(DbConnection& connection) {
    QList<QPair<QString, QString>> rows;
    QSqlQuery q = connection.exec(QStringLiteral("select cim, ertek from beallit order by cim"));
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString()});
    return rows;
}

} // namespace

SettingsModel::SettingsModel(DbConnection& company)
    : m_connection(company) {}

void SettingsModel::Load() {
    m_snapshot.clear();
    // Lookup ignores case through the lowered key; of rows that differ only in case the later one
    // stays.
    for (const auto& [key, value] : readRows(m_connection))
        m_snapshot.insert(key.toLower(), {key, value});
    ResetWrites();
    m_loaded = true;
}

void SettingsModel::ResetWrites() {
    m_company.clear();
    m_user.clear();
    m_system.clear();
    m_work.clear();
    m_after.clear();
    m_notices.clear();
    LogoEventRemark.clear();
    m_committed = false;
}

QString SettingsModel::Company(const QString& key, const QString& defaultValue) const {
    const auto it = m_snapshot.constFind(key.toLower());
    // An empty value counts as missing here, while HasCompanyKey is true for it as well.
    return it == m_snapshot.cend() || it->second.isEmpty() ? defaultValue : it->second;
}

bool SettingsModel::HasCompanyKey(const QString& key) const {
    return m_snapshot.contains(key.toLower());
}

QString SettingsModel::User(const QString& subkey, const QString& name, const QString& defaultValue) const {
    return ReadRegistryString(subkey, name, defaultValue);
}

// A key set again replaces its earlier value and moves to the end of the queue, so each key is
// written once.
void SettingsModel::SetCompany(const QString& key, const QString& value) {
    const int at =
        indexOfKey(m_company, [&](const auto& w) { return w.first.compare(key, Qt::CaseInsensitive) == 0; });
    if (at >= 0)
        m_company.removeAt(at);
    m_company.append({key, value});
}

void SettingsModel::SetUser(const QString& subkey, const QString& name, const QString& value, Hive hive) {
    const int at = indexOfKey(
        m_user, [&](const UserWrite& w) { return w.hive == hive && w.subkey == subkey && w.name == name; });
    if (at >= 0)
        m_user.removeAt(at);
    m_user.append({hive, subkey, name, value});
}

void SettingsModel::SetSystem(const QString& key, const QString& value) {
    m_system.append({key, value});
}

void SettingsModel::AddCompanyWork(std::function<void(DbConnection&)> work) {
    m_work.append(std::move(work));
}

void SettingsModel::AddAfterCommit(std::function<void()> work) {
    m_after.append(std::move(work));
}

void SettingsModel::AddNotice(const MessageText& notice) {
    m_notices.append(notice);
}

QString SettingsModel::PendingCompany(const QString& key) const {
    const int at =
        indexOfKey(m_company, [&](const auto& w) { return w.first.compare(key, Qt::CaseInsensitive) == 0; });
    // An empty text can also be a queued value; HasPendingCompany tells the two apart.
    return at < 0 ? QString() : m_company.at(at).second;
}

bool SettingsModel::HasPendingCompany(const QString& key) const {
    return indexOfKey(m_company,
                      [&](const auto& w) { return w.first.compare(key, Qt::CaseInsensitive) == 0; }) >= 0;
}

QString SettingsModel::PendingUser(const QString& subkey, const QString& name) const {
    const int at =
        indexOfKey(m_user, [&](const UserWrite& w) { return w.subkey == subkey && w.name == name; });
    return at < 0 ? QString() : m_user.at(at).value;
}

bool SettingsModel::HasPendingUser(const QString& subkey, const QString& name) const {
    return indexOfKey(m_user, [&](const UserWrite& w) { return w.subkey == subkey && w.name == name; }) >= 0;
}

QString SettingsModel::ChangeLines(const QList<QPair<QString, QString>>& currentRows) const {
    QString lines;
    for (const auto& [key, value] : currentRows) {
        const auto it = m_snapshot.constFind(key.toLower());
        // Only keys already there at loading are logged, so a setting written for the first time
        // gives no line.
        if (it == m_snapshot.cend() || it->second == value)
            continue;
        // With no caption a change of key K from 1 to 2 reads K: "1" -> "2"; a caption has to
        // bring its own separator.
        const QString caption = ChangeLogCaptions.value(key);
        lines += (caption.isEmpty() ? key + QStringLiteral(": ") : caption) + QLatin1Char('"') + it->second +
                 QStringLiteral("\" -> \"") + value + QLatin1Char('"') + kCrLf;
    }
    return lines;
}

// The queues and the snapshot are left as they are, so Load or ResetWrites is needed before new
// writes are gathered; otherwise a second call would repeat the old ones.
QList<MessageText> SettingsModel::Commit() {
    // Stays false if the transaction throws, and then nothing below it runs.
    m_committed = false;
    RunInTransaction(m_connection, [&] {
        for (const auto& [key, value] : std::as_const(m_company))
            WriteCompanySetting(key, value);
        for (const auto& work : std::as_const(m_work))
            work(m_connection);
        // The rows are read again after the company writes and the queued work, so changes made by
        // that work are logged too.
        const QString lines = ChangeLines(readRows(m_connection));
        if (LogEvent && !lines.isEmpty())
            LogEvent(kSettingsChangedEvent, ChangeLogHeader + kCrLf + kCrLf + lines);
        if (LogEvent && !LogoEventRemark.isEmpty())
            LogEvent(kLogoChangedEvent, LogoEventRemark);
    });
    m_committed = true;
    for (const auto& [key, value] : std::as_const(m_system))
        WriteSystemSetting(key, value);
    // One rewrite of the settings file per key path.
    QMap<QPair<int, QString>, QList<QPair<QString, QString>>> byKey;
    // The map sorts its paths; this list keeps the order in which they were first queued.
    QList<QPair<int, QString>> order;
    for (const UserWrite& w : std::as_const(m_user)) {
        const QPair<int, QString> path{int(w.hive), RegistrySettingsPath(w.subkey)};
        if (!byKey.contains(path))
            order.append(path);
        byKey[path].append({w.name, w.value});
    }
    for (const auto& path : std::as_const(order))
        Registry::writeValues(Hive(path.first), path.second, byKey.value(path));
    // Runs last, when the settings above are already written.
    for (const auto& work : std::as_const(m_after))
        work();
    return m_notices;
}

} // namespace cv
