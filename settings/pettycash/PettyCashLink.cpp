// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/pettycash/PettyCashLink.h"

#include "common/Messages.h"
#include "common/PettyCashLogin.h"
#include "common/SettingsStore.h"
#include "core/datamodule/TCegesDM.h"
#include "modules/gatekeeper/Installation.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"

namespace cv {

namespace {

const QString kLinked = QStringLiteral("HaziKapcsolat(Van kapcsolat)");
const QString kManual = QStringLiteral("HaziKapcsolat(Kezi kapcsolat)");
const QString kPrintAtOnce = QStringLiteral("HáziKapcsolat(Azonnali bizonylatnyomtatás)");
const QString kPrinter = QStringLiteral("HáziKapcsolat(Nyomtató neve)");
const QString kLocal = QStringLiteral("HáziKapcsolat(Helyi)");
const QString kServer = QStringLiteral("HáziKapcsolat(SQL server name)");
const QString kCompany = QStringLiteral("HáziKapcsolat(Cég neve)");
const QString kYear = QStringLiteral("HáziKapcsolat(Cég éve)");
const QString kDatabase = QStringLiteral("HáziKapcsolat(Cég DB neve)");
const QString kCashDesk = QStringLiteral("HáziKapcsolat(Cég pénztára)");
const QString kCashDeskName = QStringLiteral("HáziKapcsolat(Cég pénztára)Neve");

} // namespace

const QString PettyCashLink::ProgramIdentifier = QStringLiteral("Pettix32");
const QString PettyCashLink::SystemDatabase = QStringLiteral("pettix32_rendszer");
const QString PettyCashLink::Login = QStringLiteral("pettix32_felhasznalo");
const QString PettyCashLink::ApplicationName = QStringLiteral("Tarvix32");

PettyCashLinkSettings PettyCashLinkSettings::Read() {
    PettyCashLinkSettings s;
    s.linked = FlagTextToBool(ReadCompanySetting(kLinked, QStringLiteral("0")));
    s.manualInvoices = FlagTextToBool(ReadCompanySetting(kManual, QStringLiteral("1")));
    s.printAtOnce = FlagTextToBool(ReadCompanySetting(kPrintAtOnce, QStringLiteral("0")));
    s.printer = ReadCompanySetting(kPrinter, QStringLiteral("Alapértelmezett"));
    s.local = FlagTextToBool(ReadCompanySetting(kLocal, QStringLiteral("1")));
    s.server = ReadCompanySetting(kServer, QString());
    s.company = ReadCompanySetting(kCompany, QString());
    s.year = ReadCompanySetting(kYear, QString());
    s.database = ReadCompanySetting(kDatabase, QString());
    s.cashDesk = ReadCompanySetting(kCashDesk, QStringLiteral("1"));
    return s;
}

PettyCashLink::PettyCashLink(TCegesDM& dm)
    : LinkPassword([this](int attempt) { return GetLinkPassword(attempt, m_dm.ADOConnection1.schema()); })
    , m_dm(dm) {}

QString PettyCashLink::GetLinkPassword(int attempt, const QString& companySchema) {
    if (attempt == 1) {
        QString password;
        return gatekeeper::GetSharedPassword(ProgramIdentifier, password) ? password : QString();
    }
    return PettyCashLogin::FallbackPassword(companySchema);
}

QString PettyCashLink::ServerFor(bool local, const QString& remoteServer) const {
    return local ? m_dm.GetConnectionParams().server : remoteServer.trimmed();
}

bool PettyCashLink::connect(DbConnection& connection, const QString& server, const QString& database,
                            const std::function<bool(DbConnection&)>& check) {
    return PettyCashLogin::Connect(connection, server, database, Login, LinkPassword, check);
}

bool PettyCashLink::ConnectSystemDatabase(const QString& server, MessageText& error) {
    error = MessageText();
    if (connect(m_dm.HaziRendszerConnection, server, SystemDatabase, {}))
        return true;
    error = Msg::MSG_HAZIPASSWORD_ERROR;
    return false;
}

bool PettyCashLink::SystemConnected() const {
    return m_dm.HaziRendszerConnection.isOpen();
}

QStringList PettyCashLink::LoadCompanies() {
    QStringList names;
    QSqlQuery q = m_dm.HaziRendszerConnection.exec(
        QStringLiteral("SELECT cegnev FROM evek WHERE lathato = 1 ORDER BY cegnev, ev"));
    while (q.next())
        if (const QString name = q.value(0).toString(); !names.contains(name))
            names.append(name);
    return names;
}

QStringList PettyCashLink::LoadYears(const QString& company) {
    QStringList years;
    QSqlQuery q = m_dm.HaziRendszerConnection.exec(
        QStringLiteral("SELECT ev FROM evek WHERE lathato = 1 AND cegnev = ? ORDER BY cegnev, ev"),
        {company});
    while (q.next())
        years.append(q.value(0).toString());
    return years;
}

QString PettyCashLink::DatabaseOf(const QString& company, const QString& year) {
    bool ok = false;
    const int y = year.toInt(&ok);
    if (!ok)
        return QString();
    return m_dm.HaziRendszerConnection
        .scalar(QStringLiteral("SELECT adatbazis FROM evek WHERE cegnev = ? AND ev = ?"), {company, y})
        .toString()
        .trimmed();
}

bool PettyCashLink::ConnectCompanyDatabase(const QString& server, const QString& database) {
    if (database.isEmpty() || !DbConnection::IsValidSchemaName(database)) {
        m_dm.HaziConnection.close();
        return false;
    }
    return connect(m_dm.HaziConnection, server, database,
                   [](DbConnection& c) { return PettyCashLogin::HasCashDeskTable(c); });
}

QList<QPair<QString, QString>> PettyCashLink::LoadCashDesks() {
    QList<QPair<QString, QString>> desks;
    QSqlQuery q =
        m_dm.HaziConnection.exec(QStringLiteral("SELECT kod, megnevezes FROM penztaraktorzs ORDER BY kod"));
    while (q.next())
        desks.append({q.value(0).toString(), q.value(1).toString()});
    return desks;
}

void PettyCashLink::Disconnect() {
    m_dm.HaziRendszerConnection.close();
    m_dm.HaziConnection.close();
}

QList<PettyCashPaymentMode> PettyCashLink::LoadPaymentModes() {
    QList<PettyCashPaymentMode> modes;
    QSqlQuery q = m_dm.ADOConnection1.exec(
        QStringLiteral("SELECT kod, szoveg1, hazibe, haziki FROM fizmod ORDER BY kod"));
    while (q.next())
        modes.append(
            {q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt() != 0, q.value(3).toInt() != 0});
    return modes;
}

void PettyCashLink::Save(const PettyCashLinkSettings& s, const QList<PettyCashPaymentMode>& modes,
                         bool cashDesksListed) {
    DbConnection& db = m_dm.ADOConnection1;
    RunInTransaction(db, [&] {
        for (const PettyCashPaymentMode& m : modes)
            db.exec(QStringLiteral("UPDATE fizmod SET hazibe = ?, haziki = ? WHERE kod = ? AND "
                                   "(hazibe IS DISTINCT FROM ? OR haziki IS DISTINCT FROM ?)"),
                    {int(m.incoming), int(m.outgoing), m.code, int(m.incoming), int(m.outgoing)});
        WriteCompanySetting(kLinked, BoolToFlagText(s.linked));
        WriteCompanySetting(kManual, BoolToFlagText(s.manualInvoices));
        WriteCompanySetting(kPrintAtOnce, BoolToFlagText(s.printAtOnce));
        WriteCompanySetting(kPrinter, s.printer);
        WriteCompanySetting(kLocal, BoolToFlagText(s.local));
        WriteCompanySetting(kServer, s.server);
        WriteCompanySetting(kCompany, s.company);
        WriteCompanySetting(kYear, s.year);
        WriteCompanySetting(kDatabase, s.database);
        if (cashDesksListed) {
            WriteCompanySetting(kCashDesk, s.cashDesk);
            WriteCompanySetting(kCashDeskName, s.cashDeskName);
        }
    });
}

} // namespace cv
