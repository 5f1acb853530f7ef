// SPDX-License-Identifier: LicenseRef-Corvantis
// The event writer: made for one EsemenyRogzit call. It writes on the host's company connection when
// that one is open (so the row belongs to the host's open transaction), otherwise on the host's open
// system connection, otherwise on a connection of its own under the ordinary-user login, always through the
// system schema's EsemenyRogzit (the ordinary login has no right on the log tables). Inside the host's
// transaction the write runs in a savepoint, so that a failing write never aborts the host's work. A failure
// never reaches the host: the exception log records the event's number and texts with the reason.
#pragma once

#include <QString>
#include <QUuid>

namespace cv {
class DbConnection;
}

namespace journal {

struct TKonfig;

class TCEsemeny {
public:
    explicit TCEsemeny(const TKonfig& konfig);

    // True when a row was written.
    bool WriteEvent(int code, int tipus, const QString& remark, const QString& reference) noexcept;

    cv::DbConnection* Connection;
    // The host's system connection, whose session the host logged in as its user.
    cv::DbConnection* RendszerConnection;
    QUuid Felhasznalo;
    QString RendszerDb;
    QString DBID;
    QString ProgramId;
    QString Szamitogepnev;
    QString FelhasznaloNev;
    bool UseFelhasznaloNev;

private:
    static void logFailure(int code, const QString& remark, const QString& reference,
                           const QString& error) noexcept;
    bool write(cv::DbConnection& working, bool company, int code, int tipus, const QString& remark,
               const QString& reference);
};

} // namespace journal
