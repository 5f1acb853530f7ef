// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/sheetload/TDMRendszer.h"

#include <QSqlQuery>

namespace cv::sheetload {

namespace {

// Keeps two connections under one login. ConnectSystem stores the program and the credentials and
// opens the system schema; ConnectCompany reuses them for a company-year schema, so ConnectSystem
// has to run first. Companies reads its list over the system connection and needs it open as well.
const QString kApplicationName = QStringLiteral("cv_Sheetload");

} // namespace

TDMRendszer::TDMRendszer() {
    RendszerConnection.setCommandTimeout(60);
    bit32ADOConnection1.setConnectionTimeout(60);
    RegisterDataModule(this);
}

TDMRendszer::~TDMRendszer() {
    UnregisterDataModule(this);
}

void TDMRendszer::ConnectSystem(const InstalledProgram& program, const QString& login,
                                const QString& password) {
    m_program = program;
    m_login = login;
    m_password = password;
    RendszerConnection.close();
    RendszerConnection.setParams({program.server, program.systemDatabase, login, password, kApplicationName});
    RendszerConnection.open();
}

void TDMRendszer::ConnectCompany(const QString& schema) {
    bit32ADOConnection1.close();
    bit32ADOConnection1.setParams({m_program.server, schema, m_login, m_password, kApplicationName});
    bit32ADOConnection1.open();
}

QList<Company> TDMRendszer::Companies() {
    QList<Company> out;
    QSqlQuery q = RendszerConnection.exec(QStringLiteral(
        "SELECT c.cegnev, e.ev, e.adatbazis FROM cegek c LEFT JOIN evek e ON e.cegnev = c.cegnev "
        "WHERE c.lathato <> 0 ORDER BY c.cegnev, e.ev"));
    // The grouping relies on the ORDER BY: a new Company starts when the name differs from the
    // last one. Rows (A, 2023), (A, 2024), (B, null) give A with two years and B, from the left
    // join, with none.
    while (q.next()) {
        if (out.isEmpty() || out.last().name != q.value(0).toString())
            out << Company{q.value(0).toString(), {}};
        if (!q.value(1).isNull())
            out.last().years << CompanyYear{q.value(1).toInt(), q.value(2).toString()};
    }
    return out;
}

} // namespace cv::sheetload
