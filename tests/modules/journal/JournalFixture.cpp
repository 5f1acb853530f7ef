// SPDX-License-Identifier: LicenseRef-Corvantis
#include "JournalFixture.h"

#include "modules/gatekeeper/Installation.h"
#include "modules/journal/TNaplozas.h"
#include "platform/BuildConstants.h"
#include "platform/ModuleRegistry.h"
#include "support/TestEnv.h"

#include <QSqlQuery>
#include <QTest>

namespace cv::test {

// Puts the journal on top of a gatekeeper fixture and gives tests the means to drive it and look
// at the result. The constructor needs gk first, since its prefix and passwords feed the roles,
// connections and module settings here. It then registers the plugin and upgrades the system
// schema under the administrator role. Tests switch categories on or off, log through a module
// from CreateModule or insert rows directly, and read them back with Rows. Those switching,
// inserting and reading helpers use the shared TestEnv connection, not the two roles.
JournalFixture::JournalFixture(const QString& tag)
    : gk(tag) {
    // The login library writes into the module, not into the fixture's recorder.
    gatekeeper::SetEventLogFactory({});
    ModuleRegistry::selfRegister(PluginFile());
    auto admin = Admin();
    journal::TNaplozas module;
    module.SetDBID(gk.prefix);
    module.UpgradeRendszerDb(*admin);
}

// The macro must expand to a string literal, because QStringLiteral accepts nothing else.
QString JournalFixture::PluginFile() {
    return QStringLiteral(CV_JOURNAL_PLUGIN);
}

QString JournalFixture::adminRole() const {
    return gatekeeper::AdminRole(gk.prefix);
}

QString JournalFixture::userRole() const {
    return gatekeeper::UserRole(gk.prefix);
}

// Each call opens a new connection that the caller owns. An empty schema selects the system
// schema.
std::unique_ptr<DbConnection> JournalFixture::Admin(const QString& schema) {
    auto c = std::make_unique<DbConnection>(QStringLiteral("admin"));
    c->setParams({TestEnv::Instance().ServerName(), schema.isEmpty() ? systemSchema() : schema, adminRole(),
                  gk.adminPassword, build::ProgramIdentifier()});
    c->open();
    return c;
}

// Same rules as Admin, but under the ordinary-user role and the shared password, so statements run
// with that role's privileges.
std::unique_ptr<DbConnection> JournalFixture::User(const QString& schema) {
    auto c = std::make_unique<DbConnection>(QStringLiteral("user"));
    c->setParams({TestEnv::Instance().ServerName(), schema.isEmpty() ? systemSchema() : schema, userRole(),
                  gk.sharedPassword, build::ProgramIdentifier()});
    c->open();
    return c;
}

// Jelszo is filled in only for an administrator; otherwise it keeps the value a new TKonfig has.
journal::TKonfig JournalFixture::Konfig(bool administrator) const {
    journal::TKonfig k;
    k.Szamitogepnev = TestEnv::Instance().ServerName();
    k.DBID = gk.prefix;
    k.RendszerDb = systemSchema();
    k.ProgramId = build::ProgramIdentifier();
    if (administrator)
        k.Jelszo = gk.adminPassword;
    return k;
}

std::unique_ptr<INaplozas> JournalFixture::CreateModule() {
    // The same version is passed for both arguments, so the two cannot differ.
    auto module = journal::CreateNaplozas(build::Version(), build::Version());
    const journal::TKonfig k = Konfig(false);
    module->SetSzamitogepnev(k.Szamitogepnev);
    module->SetDBID(k.DBID);
    module->SetRendszerDb(k.RendszerDb);
    module->SetProgramId(k.ProgramId);
    return module;
}

// An empty list means every category with lathato = 1. Listed codes are switched on whatever their
// lathato value, and a code without a row changes nothing and raises no error.
void JournalFixture::SwitchOn(const QList<int>& categories) {
    DbConnection& su = TestEnv::Instance().Admin();
    if (categories.isEmpty()) {
        su.exec(QStringLiteral("UPDATE %1.enaplokategoria SET sikeres = 1 WHERE lathato = 1")
                    .arg(systemSchema()));
        return;
    }
    for (int k : categories)
        su.exec(QStringLiteral("UPDATE %1.enaplokategoria SET sikeres = 1 WHERE kod = ?").arg(systemSchema()),
                {k});
}

// An empty list does nothing here, unlike in SwitchOn.
void JournalFixture::SwitchOff(const QList<int>& categories) {
    for (int k : categories)
        TestEnv::Instance().Admin().exec(
            QStringLiteral("UPDATE %1.enaplokategoria SET sikeres = 0 WHERE kod = ?").arg(systemSchema()),
            {k});
}

// Returns the rows in id order. A schema without the log table gives an empty list instead of an
// SQL error, so tests can also ask before the table exists.
QList<LogRow> JournalFixture::Rows(const QString& schema) {
    QList<LogRow> rows;
    if (!HasLogTable(schema))
        return rows;
    QSqlQuery q = TestEnv::Instance().Admin().exec(
        QStringLiteral("SELECT kod, tipus, megjegyzes, bizonylatszam, felhasznaloid, felhasznalousername, "
                       "szamitogep FROM %1.enaplo ORDER BY id")
            .arg(schema));
    // Values are taken by position, so the SELECT list, these indexes and the member order of
    // LogRow have to change together.
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                     q.value(4).toString(), q.value(5).toString(), q.value(6).toString()});
    return rows;
}

// Reads all rows to count them; a missing table counts as 0.
int JournalFixture::RowCount(const QString& schema) {
    return int(Rows(schema).size());
}

bool JournalFixture::HasLogTable(const QString& schema) {
    // to_regclass yields NULL for an unknown name where a direct query would fail. For schema abc
    // it looks up abc.enaplo.
    return TestEnv::Instance()
        .Admin()
        .scalar(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"), {schema + QStringLiteral(".enaplo")})
        .toBool();
}

// Writes a log row without going through the module, so a test can choose the time, computer and
// user freely. The user name is looked up in the system schema even when the row goes into another
// one, and is NULL for an unknown id.
void JournalFixture::InsertRow(const QString& schema, int kod, int tipus, const QString& computer,
                               const QUuid& user, const QString& reference, const QString& when) {
    // Values are bound by position: tipus comes before kod, the reverse of the parameter list, and
    // the user id is bound twice. An empty when is sent as NULL, so coalesce falls back to the
    // current time in milliseconds.
    TestEnv::Instance().Admin().exec(
        QStringLiteral(
            "INSERT INTO %1.enaplo (datum, tipus, kod, bizonylatszam, felhasznaloid, felhasznalousername, "
            "szamitogep) VALUES (coalesce(CAST(? AS timestamp), localtimestamp(3)), ?, ?, ?, CAST(? AS "
            "uuid), (SELECT username FROM %2.felhasznalok WHERE id = CAST(? AS uuid)), ?)")
            .arg(schema, systemSchema()),
        {when.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(when), tipus, kod, reference,
         user.toString(QUuid::WithoutBraces), user.toString(QUuid::WithoutBraces), computer});
}

} // namespace cv::test
