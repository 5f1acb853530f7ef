// SPDX-License-Identifier: LicenseRef-Corvantis
// The life of the installation's companies and their business years: creating a company with its
// first year, a further year (with or without the master data, stock and open documents of another
// year), renaming a company, hiding it or one of its years, and deleting a year or a whole company
// with all its year schemas. Each change is recorded in the event log (4001 to 4006).
//
// Works on a connection of the installation's administrator to the system schema (CEGEK, EVEK). A
// company year is a schema of the same database: CompanySchema::Create under the owner role, the
// grants of the ordinary-user role, then the company upgrade. A creation is listed in CEGEK and EVEK
// only once its schema is complete and upgraded, so neither a failure nor a killed program leaves a
// half-made company year (see CreateCompany).
#pragma once

#include "core/companies/MasterDataCopy.h"
#include "platform/BuildConstants.h"

#include <QDateTime>
#include <functional>
#include <optional>

namespace cv {

class TCegesDM;

// A refusal of the input or of the operation (the name is taken, the year exists, the company is in
// use): the caller shows it as a warning, nothing was changed.
class ECompanyRefused : public ECorvantis {
public:
    using ECorvantis::ECorvantis;
    const char* className() const noexcept override { return "ECompanyRefused"; }
};

// A creation that failed and was undone; the message says what and why.
class ECompanyCreationFailed : public ECorvantis {
public:
    using ECorvantis::ECorvantis;
    const char* className() const noexcept override { return "ECompanyCreationFailed"; }
};

struct CompanyCreation {
    QString companyName;
    int year = 0;
    // The source and the options of a copy; none creates the empty company year.
    std::optional<MasterDataChoice> copy;
    // The first company of the installation: no upgrade, no default footer texts, the event's remark
    // in the current language.
    bool silent = false;
};

struct CompanyYear {
    QString companyName;
    int year = 0;
    QString schema;
};

class CompanyLifecycle {
public:
    enum Event {
        NewCompany = 4001,
        CompanyChanged = 4002,
        CompanyDeleted = 4003,
        NewYear = 4004,
        YearChanged = 4005,
        YearDeleted = 4006,
    };
    // The window whose 'D' texts the remarks and the stock rows use.
    static constexpr const char* kWindowName = "CegekForm";

    // `system`: a connection of the administrator to the system schema. `prefix`: the installation's
    // database prefix, which names the company-year schemas and the roles that get them.
    explicit CompanyLifecycle(DbConnection& system, const QString& prefix = build::DatabasePrefix());

    DbConnection& system() const { return m_system; }
    const QString& prefix() const { return m_prefix; }

    // The status line of the progress window.
    std::function<void(const QString&)> Status;
    // Runs the company upgrade on a newly created schema (after it was committed); raises on failure.
    // Without it the new schema is left to the upgrade of its first connection.
    std::function<void(const QString& schema)> UpgradeDatabase;
    // The event log: event identifier and remark (type 0, no document number). The main window's
    // log when not set.
    std::function<void(int eventId, const QString& remark)> LogEvent;
    // The default invoice footers of a new company year (rich texts); plain texts without them.
    std::function<QString()> BuildThanksFooter;
    std::function<QString()> BuildThanksAndLatePaymentFooter;
    // The remarks of the opening receipts and of the delivery notes' compensating rows.
    QString OpeningRemark = QStringLiteral("Nyitó bevételezés");
    QString CompensationRemark = QStringLiteral("Szállítólevél-átvét: Technikai bevét");
    // The moment a copy judges the open documents by and dates its rows with; now when not set.
    QDateTime Now;

    // Names. The stem keeps the letters a to z of the lower-cased name, at most 11 ("ceg" when none);
    // the schema is <prefix>_<stem><counter>_<year>, the first counter that names no year and no
    // schema of the database.
    static QString NameStem(const QString& companyName);
    QString MakeDatabaseName(const QString& companyName, int year);
    // Company names compare without regard to case; the stored spelling of a name, empty when none.
    QString StoredCompanyName(const QString& name);
    bool CompanyNameExists(const QString& name, const QString& except = {});
    bool YearExists(const QString& companyName, int year);
    // The latest year of the company, 0 when it has none.
    int LatestYear(const QString& companyName);
    QString SchemaOf(const QString& companyName, int year);
    QStringList SchemasOf(const QString& companyName);
    // The company year a schema holds; empty when EVEK names it nowhere.
    CompanyYear YearOfSchema(const QString& schema);
    // The source's build number equals the open year's (DBBuildNo, "0" when missing).
    bool SameBuild(const QString& sourceSchema, const QString& openSchema);

    // With an upgrade (UpgradeDatabase set, not silent) the new schema is made and committed first,
    // marked and listed nowhere, then upgraded, and the rows that list it are committed with the copy
    // at the end; without one everything is one transaction. Either way a creation that stops at any
    // point leaves the whole company year or nothing that is listed.
    CompanyYear CreateCompany(const CompanyCreation& creation);
    // A further year of an existing company; with a copy this is the year rollover.
    CompanyYear CreateYear(const CompanyCreation& creation);
    // Drops the schemas of creations that were stopped before their rows were committed (killed
    // while upgrading), unless a running creation holds them; returns how many. Every creation
    // runs it first.
    int DropInterruptedCreations();

    // Renames the company (its years follow) and sets whether it is offered for choice. Returns
    // true when hiding was refused because it is the last visible company (it stays visible).
    bool ChangeCompany(const QString& oldName, const QString& newName, bool visible);
    // Returns true when hiding was refused: the last visible year of the only visible company.
    bool SetYearVisible(const QString& companyName, int year, bool visible);

    // The refusals before the question: the open company (or year), the last year of a company, a
    // schema in use by a session. Raise ECompanyRefused.
    void CheckCompanyDeletable(const QString& companyName, const QString& openSchema);
    void CheckYearDeletable(const QString& companyName, int year, const QString& openSchema);
    // Deletes in one transaction; a schema that a session entered meanwhile stops it.
    void DeleteCompany(const QString& companyName, const QString& openSchema);
    void DeleteYear(const QString& companyName, int year, const QString& openSchema);
    // The workstations of the sessions working in the schema, each once, joined by ", "; empty when
    // none does.
    QString SessionHost(const QString& schema);
    // The other sessions that hold the schema's use lock, by process number; those of the application
    // name given (a tool's own connections) are left out.
    struct SchemaSession {
        int pid = 0;
        QString host;
        QString application;
        QString login;
    };
    static QList<SchemaSession> SchemaSessions(DbConnection& connection, const QString& schema,
                                               const QString& exceptApplication = {});

    // The company upgrade of a new schema through the data module: its company connection is
    // connected to the schema (which runs the upgrade) and then back to the company it had open.
    // Raises when the upgrade did not succeed; a request to end the program that the failed upgrade
    // made is withdrawn, since the open company is not affected.
    static void UpgradeThroughDataModule(TCegesDM& dm, const QString& schema);

    // The two texts of a copy in the event's remark: "Igen (company / year)" and the chosen options
    // one per line, or "-" and "-" without a copy.
    static QPair<QString, QString> DescribeCopyChoice(const std::optional<MasterDataChoice>& copy);
    // What the ordinary users' role needs in a company-year schema: its tables, sequences and
    // routines, also those the upgrades add later.
    void GrantCompanyUserRights(const QString& schema);

private:
    CompanyYear create(const CompanyCreation& creation, bool newCompany);
    // Refuses a name that is taken (a new company) or a year that exists; fills the stored name.
    void checkName(const QString& name, bool newCompany, CompanyYear& made);
    void insertRows(const CompanyYear& made, bool newCompany);
    void countYear(const CompanyYear& made, bool newCompany);
    void makeSchema(const QString& schema, const CompanyCreation& creation, bool newCompany);
    void copyInto(const QString& schema, const CompanyCreation& creation, bool newCompany);
    void addDefaultFooterTexts(const QString& schema);
    // Drops a new schema that no row lists yet; one that cannot be dropped now stays marked.
    void undoUnlisted(const QString& schema);
    void logCreated(const CompanyYear& made, const CompanyCreation& creation, bool newCompany);
    void status(const MessageConstant& text) const;
    void log(int eventId, const QString& remark) const;
    void lockCompanies();
    void dropSchema(const QString& schema, const MessageConstant& inUse);

    DbConnection& m_system;
    QString m_prefix;
};

} // namespace cv
