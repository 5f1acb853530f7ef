// SPDX-License-Identifier: LicenseRef-Corvantis
// One set streamed into a fresh schema: the dump's bytes into the server's restore program
// ("pg_restore -O -x -f -", no owners, no grants), its SQL text through the schema renamer, into the
// command-line client ("psql -X -v ON_ERROR_STOP=1 --single-transaction") logged in as the restore's
// own role, which owns the staging schema made for it and has no right anywhere else: whatever the
// archive's SQL says, it changes nothing outside that schema. The client's one transaction makes the
// schema whole or not at all; its last statement marks it as a restore's staging schema. Single-threaded:
// writing pumps both programs while window events are handled, holding only a few blocks.
#pragma once

#include "tools/ment/SchemaRenamer.h"

#include <QProcess>
#include <QString>
#include <QTimer>
#include <functional>

namespace cv::ment {

class PgTools;

class RestorePipeline {
public:
    // The comment of a staging schema: a killed run leaves such schemas for the next to drop.
    static QString StagingMark() { return QStringLiteral("cv: restore staging"); }

    // The tools connect as the restore's role.
    RestorePipeline(const PgTools& tools, const QString& fromSchema, const QString& stagingSchema);
    ~RestorePipeline();

    // Raises ECorvantis when a program cannot start.
    void Start();
    // Raises ECorvantis with the programs' words when one of them failed meanwhile, EAbort on a cancel.
    void Write(const char* data, qint64 size);
    // Ends the input and waits for both programs; raises as Write does.
    void Finish();
    // Ends both programs (a failure elsewhere, a cancel).
    void Kill();

    std::function<bool()> Cancelled;

private:
    void pump(bool draining);
    void forward();
    void check();
    void toClient(const QByteArray& text);

    const PgTools& m_tools;
    QString m_staging;
    SchemaRenamer m_renamer;
    QProcess m_restore;
    QProcess m_client;
    QByteArray m_clientErrors;
    QTimer m_tick;
};

} // namespace cv::ment
