// SPDX-License-Identifier: LicenseRef-Corvantis
// The import program's connections: the installation's system schema and the chosen company-year
// schema, both under the administrator's server login, and the companies with their years. It is the
// data module the shared routines reach (translation, settings).
#pragma once

#include "common/DataModule.h"
#include "common/InstalledPrograms.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"

#include <QList>
#include <QString>

namespace cv::sheetload {

struct CompanyYear {
    int year = 0;
    QString schema; // EVEK.ADATBAZIS
};

struct Company {
    QString name;             // CEGEK.CEGNEV
    QList<CompanyYear> years; // in the order of EV
};

class TDMRendszer : public IDataModule {
public:
    TDMRendszer();
    ~TDMRendszer() override;

    DbConnection RendszerConnection{QStringLiteral("RendszerConnection")};
    DbConnection bit32ADOConnection1{QStringLiteral("bit32ADOConnection1")};

    // Opens the system schema of the installation; raises EConnectError.
    void ConnectSystem(const InstalledProgram& program, const QString& login, const QString& password);
    // Opens the company-year schema; raises EConnectError.
    void ConnectCompany(const QString& schema);
    // The visible companies (CEGEK.LATHATO) by name, each with its years.
    QList<Company> Companies();

    DbConnection& CompanyConnection() override { return bit32ADOConnection1; }
    DbConnection& SystemConnection() override { return RendszerConnection; }
    DbQuery& ScratchQuery() override { return EmptyQuery; }
    DbCommand& ScratchCommand() override { return m_command; }
    DbQuery& CompanySettingQuery() override { return m_companySettings; }
    DbQuery& SystemSettingQuery() override { return m_systemSettings; }
    DbQuery& LanguageMessageQuery() override { return m_messages; }
    DbQuery& LanguageFormQuery() override { return m_forms; }
    DbQuery& SystemScratchQuery() override { return m_systemScratch; }
    QString LoginUserName() const override { return m_userName; }
    void WriteExceptionLog(const std::exception&) override {}
    void setLoginUserName(const QString& name) { m_userName = name; }

    DbQuery EmptyQuery{QStringLiteral("EmptyQuery"), &bit32ADOConnection1};

private:
    InstalledProgram m_program;
    QString m_login, m_password, m_userName;
    DbCommand m_command{QStringLiteral("EmptyCommand"), &bit32ADOConnection1};
    DbQuery m_companySettings{QStringLiteral("Beallit"), &bit32ADOConnection1};
    DbQuery m_systemSettings{QStringLiteral("qryRendszer"), &RendszerConnection};
    DbQuery m_messages{QStringLiteral("MessageLanguageQuery"), &RendszerConnection};
    DbQuery m_forms{QStringLiteral("DynamicLanguageQuery"), &RendszerConnection};
    DbQuery m_systemScratch{QStringLiteral("EmptyRendszerQuery"), &RendszerConnection};
};

} // namespace cv::sheetload
