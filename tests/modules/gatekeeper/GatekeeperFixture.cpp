// SPDX-License-Identifier: LicenseRef-Corvantis
#include "GatekeeperFixture.h"

#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/LibraryState.h"
#include "modules/gatekeeper/PasswordDigest.h"
#include "modules/gatekeeper/SystemSchema.h"
#include "platform/BuildConstants.h"
#include "platform/Registry.h"
#include "support/TestEnv.h"

namespace cv::test {

namespace {
// Collects events in a list that belongs to the fixture. The user id and name set on the recorder
// are remembered and copied into each event recorded after that, so an event written before they
// are set carries a null id and an empty name.
class Recorder final : public gatekeeper::IEventLog {
public:
    explicit Recorder(QList<RecordedEvent>& events)
        : m_events(events) {}
    void SetFelhasznalo(const QUuid& id) override { m_user = id; }
    void SetFelhasznaloNev(bool useName, const QString& name) override {
        // With useName off, a name remembered earlier is cleared too, so it can't stick to later
        // events.
        m_name = useName ? name : QString();
    }
    void EsemenyRogzit(QWidget*, int code, const QString&, const QString& remark, int type) override {
        // The braces fill RecordedEvent by position, in the order code, type, remark, user, name.
        // The type comes last among this method's parameters but second in the struct; both are
        // int, so swapping them would still compile.
        m_events.append({code, type, remark, m_user, m_name});
    }

private:
    // A reference, so the events outlive the recorder, but the list must exist for as long as a
    // recorder writes to it.
    QList<RecordedEvent>& m_events;
    QUuid m_user;
    QString m_name;
};
} // namespace

// Builds one installation from the ground up: it fills in inst, clears the library's shared state,
// creates the installation in the database, stores the workstation's shared password and redirects
// the events into the list. The prefix joins the database's name and the tag, so two fixtures with
// different tags in one test program don't collide.
GatekeeperFixture::GatekeeperFixture(const QString& tag, const QString& admin)
    : prefix(TestEnv::Instance().DatabaseName() + QLatin1Char('_') + tag)
    , adminPassword(admin.isEmpty() ? QStringLiteral("Rendszer-Gazda\"7") : admin) {
    inst = gatekeeper::Installation{TestEnv::Instance().ServerName(), prefix, build::ProgramIdentifier()};
    // This state is a single instance for the whole process. What an earlier fixture or test left
    // in it would otherwise leak into this installation.
    gatekeeper::LibraryState& st = gatekeeper::LibraryState::instance();
    st.currentLanguage.clear();
    st.defaultLanguage.clear();
    st.registryRoot.clear();
    st.serviceLogin.clear();
    st.servicePassword.clear();
    gatekeeper::SetupInstallation(TestEnv::Instance().Admin(),
                                  {prefix, QStringLiteral("_rendszer"), QStringLiteral("Rendszergazda"),
                                   adminPassword, sharedPassword});
    // The same password goes to the installation and to the workstation's settings. A test can
    // overwrite the workstation's side alone to make the two differ. It needs inst.programId, so
    // inst must be filled by now.
    SetWorkstationSharedPassword(sharedPassword);
    // The factory makes a new recorder on each call, all of them appending to the same list. It
    // holds this fixture's address, and a second fixture would replace it.
    gatekeeper::SetEventLogFactory(
        [this](const gatekeeper::EventLogSettings&) { return std::make_unique<Recorder>(events); });
}

GatekeeperFixture::~GatekeeperFixture() {
    // The factory refers to this object, so it must be gone before the events list is destroyed.
    gatekeeper::SetEventLogFactory({});
}

void GatekeeperFixture::SetWorkstationSharedPassword(const QString& password) {
    Registry::write(Hive::LocalMachine, QStringLiteral("Software\\Corvantis\\") + inst.programId,
                    QStringLiteral("Üresjelszó"), password);
}

QUuid GatekeeperFixture::AddUser(const QString& name, const QString& password, bool canLogin,
                                 const QDate& expires) {
    // The schema name can't be a bound parameter, so it is put into the text, while the values are
    // bound. RETURNING hands back the id of the new row in the same statement.
    const QVariant id = TestEnv::Instance().Admin().scalar(
        QStringLiteral("INSERT INTO %1.felhasznalok (username, password, canlogin, expires) VALUES (?, ?, ?, "
                       "CAST(? AS timestamp)) RETURNING id")
            .arg(systemSchema()),
        {name, gatekeeper::StoredPasswordDigest(password), canLogin ? 1 : 0,
         expires.isValid() ? QVariant(expires.toString(Qt::ISODate))
                           : QVariant(QMetaType::fromType<QString>())});
    return QUuid::fromString(id.toString());
}

int GatekeeperFixture::FailCount(const QString& name) {
    return TestEnv::Instance()
        .Admin()
        .scalar(
            QStringLiteral("SELECT failcount FROM %1.felhasznalok WHERE username = ?").arg(systemSchema()),
            {name})
        .toInt();
}

QString GatekeeperFixture::AddCompanyYear(const QString& company, int year) {
    DbConnection& su = TestEnv::Instance().Admin();
    // The number of rows already in evek keeps the names apart: with prefix p the first call for
    // 2025 gives p_ceg0_2025 and the next one for 2026 gives p_ceg1_2026. PostgreSQL folds
    // unquoted names to lower case, so the name is lowered here to equal the one the server
    // stores.
    const QString schema =
        QStringLiteral("%1_ceg%2_%3")
            .arg(prefix)
            .arg(su.scalar(QStringLiteral("SELECT count(*) FROM %1.evek").arg(systemSchema())).toInt())
            .arg(year)
            .toLower();
    su.exec(QStringLiteral("CREATE SCHEMA %1 AUTHORIZATION %2").arg(schema, gatekeeper::OwnerRole(prefix)));
    // The key covers user and right together, so denying the same right twice to one user in one
    // schema is an error.
    su.exec(QStringLiteral("CREATE TABLE %1.ENGEDELYEK (UID uuid NOT NULL, ENGEDELY varchar(100) NOT NULL, "
                           "CONSTRAINT PK_ENGEDELYEK PRIMARY KEY (UID, ENGEDELY))")
                .arg(schema));
    // The administrator's connection created the table and would otherwise remain its owner.
    su.exec(
        QStringLiteral("ALTER TABLE %1.ENGEDELYEK OWNER TO %2").arg(schema, gatekeeper::OwnerRole(prefix)));
    gatekeeper::GrantCompanyRights(su, prefix, schema);
    // A second year of the same company finds its row and adds none. The name is bound twice, once
    // for each question mark.
    su.exec(
        QStringLiteral("INSERT INTO %1.cegek (cegnev, lathato) SELECT ?, 1 WHERE NOT EXISTS (SELECT 1 FROM "
                       "%1.cegek WHERE cegnev = ?)")
            .arg(systemSchema()),
        {company, company});
    su.exec(QStringLiteral("INSERT INTO %1.evek (cegnev, ev, lathato, adatbazis) VALUES (?, ?, 1, ?)")
                .arg(systemSchema()),
            {company, year, schema});
    return schema;
}

// A row means that the right is denied; a right without a row is granted. The table's name in
// lower case is the same table as ENGEDELYEK above, because neither is quoted.
void GatekeeperFixture::Deny(const QString& schema, const QUuid& user, const QString& right) {
    TestEnv::Instance().Admin().exec(
        QStringLiteral("INSERT INTO %1.engedelyek (uid, engedely) VALUES (?, ?)").arg(schema),
        {user.toString(QUuid::WithoutBraces), right});
}

} // namespace cv::test
