// SPDX-License-Identifier: LicenseRef-Corvantis
// The server's own maintenance of a company schema, offered in the repair list as built-in routines:
// "Karbantartas" vacuums and analyses the schema's tables, "Ujraindexeles" rebuilds its indexes,
// "IntegritasEllenorzes" reports what does not hold together (and changes nothing). Each holds the
// installation's active.lck and the schema's use lock exclusively, so no program works in the schema
// meanwhile; a session found refuses the run and names its workstation.
#pragma once

#include <QString>
#include <QStringList>

namespace cv::dbmaint {

struct RepairContext;

class SchemaMaintenance {
public:
    // The session folder of the installation, whose active.lck keeps the programs from starting.
    explicit SchemaMaintenance(QString sessionFolder);

    // False when refused (the result text says why) or cancelled.
    bool Karbantartas(RepairContext& context);
    bool Ujraindexeles(RepairContext& context);
    bool IntegritasEllenorzes(RepairContext& context);

    // The findings of the last integrity check, one sentence each (also written to the log).
    const QStringList& Findings() const { return m_findings; }

private:
    template <typename Work> bool exclusive(RepairContext& context, const QString& title, Work&& work);
    void find(RepairContext& context, const QString& sentence);

    QString m_sessionFolder;
    QStringList m_findings;
};

} // namespace cv::dbmaint
