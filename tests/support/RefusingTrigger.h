// SPDX-License-Identifier: LicenseRef-Corvantis
// A trigger that makes the server refuse every new row of a table in its own words, as a site's own
// rule would, for as long as the object lives: a save then fails with an error that is no lost
// connection and no message of the program.
#pragma once

#include "platform/DbConnection.h"

namespace cv::test {

class RefusingTrigger {
public:
    static QString Words() { return QStringLiteral("a kiszolgáló saját szavai"); }

    RefusingTrigger(DbConnection& db, const QString& table)
        : m_db(db) {
        m_db.exec(QStringLiteral("CREATE FUNCTION cv_teszt_tiltas() RETURNS trigger LANGUAGE plpgsql AS "
                                 "$$BEGIN RAISE EXCEPTION '%1'; END$$")
                      .arg(Words()));
        m_db.exec(QStringLiteral("CREATE TRIGGER cv_teszt_tiltas BEFORE INSERT ON %1 FOR EACH ROW "
                                 "EXECUTE FUNCTION cv_teszt_tiltas()")
                      .arg(table));
    }
    ~RefusingTrigger() { m_db.exec(QStringLiteral("DROP FUNCTION cv_teszt_tiltas() CASCADE")); }
    RefusingTrigger(const RefusingTrigger&) = delete;
    RefusingTrigger& operator=(const RefusingTrigger&) = delete;

private:
    DbConnection& m_db;
};

} // namespace cv::test
