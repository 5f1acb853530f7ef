// SPDX-License-Identifier: LicenseRef-Corvantis
// What the settings window loads and what its OK stores, without the window. Loading takes a copy of
// the company's BEALLIT (the snapshot the change log compares with); the pages read the company
// values from it and the user values from the user's settings. OK hands the model every value to
// write; Commit writes the company part in one transaction on the company connection (the keys, the
// work the pages add, such as the default currency's decimals and the logo, and the events 18001
// and 18002), and the system and user settings only after the commit. A failure rolls everything
// back and raises; Cancel simply never commits.
#pragma once

#include "platform/MessageText.h"
#include "platform/Registry.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

namespace cv {

class DbConnection;

class SettingsModel {
public:
    explicit SettingsModel(DbConnection& company);

    // The snapshot of the company's settings, read now.
    void Load();
    bool IsLoaded() const { return m_loaded; }
    // A company value of the snapshot: its default when the key is missing or its value empty. Keys
    // compare without regard to case, as BEALLIT does.
    QString Company(const QString& key, const QString& defaultValue) const;
    // Whether the snapshot holds the key at all.
    bool HasCompanyKey(const QString& key) const;
    // A user value, read from the user's settings now.
    QString User(const QString& subkey, const QString& name, const QString& defaultValue) const;

    // Forgets the values a previous OK handed over (a commit that failed).
    void ResetWrites();
    // Whether the last Commit got the company part through.
    bool CompanyCommitted() const { return m_committed; }

    // OK's values. A key written twice keeps its last value.
    void SetCompany(const QString& key, const QString& value);
    void SetUser(const QString& subkey, const QString& name, const QString& value,
                 Hive hive = Hive::CurrentUser);
    void SetSystem(const QString& key, const QString& value);
    // Work inside the company transaction, after the keys, in the order added. It may add notices.
    void AddCompanyWork(std::function<void(DbConnection&)> work);
    // Work after the commit (the main window's state that follows the stored values).
    void AddAfterCommit(std::function<void()> work);
    // A warning to show once the commit is done (a refused change; the rest is stored).
    void AddNotice(const MessageText& notice);

    const QList<QPair<QString, QString>>& CompanyWrites() const { return m_company; }
    // The value OK writes for a company key; empty when none.
    QString PendingCompany(const QString& key) const;
    bool HasPendingCompany(const QString& key) const;
    struct UserWrite {
        Hive hive;
        QString subkey;
        QString name;
        QString value;
    };
    const QList<UserWrite>& UserWrites() const { return m_user; }
    QString PendingUser(const QString& subkey, const QString& name) const;
    bool HasPendingUser(const QString& subkey, const QString& name) const;

    // The change log of event 18001: the header and, for a key whose caption replaces it in the log,
    // that caption (the rest of a line is "key: "old" -> "new"").
    QString ChangeLogHeader;
    QHash<QString, QString> ChangeLogCaptions;
    // The remark of event 18002 when the logo changed; empty: no event.
    QString LogoEventRemark;
    // The event log; without one nothing is recorded.
    std::function<void(int eventId, const QString& remark)> LogEvent;

    // The lines of the change log: for every current row whose key the snapshot holds with another
    // value (exact comparison), "key: "old" -> "new"" and CR LF, in the order of the rows given.
    QString ChangeLines(const QList<QPair<QString, QString>>& currentRows) const;

    // Writes OK's values; raises (after the rollback) when the company part failed, and then writes
    // nothing else. Returns the notices to show.
    QList<MessageText> Commit();

private:
    DbConnection& m_connection;
    bool m_loaded = false;
    bool m_committed = false;
    QHash<QString, QPair<QString, QString>> m_snapshot; // lower-case key -> key, value
    QList<QPair<QString, QString>> m_company;
    QList<UserWrite> m_user;
    QList<QPair<QString, QString>> m_system;
    QList<std::function<void(DbConnection&)>> m_work;
    QList<std::function<void()>> m_after;
    QList<MessageText> m_notices;
};

} // namespace cv
