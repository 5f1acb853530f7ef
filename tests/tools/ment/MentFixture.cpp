// SPDX-License-Identifier: LicenseRef-Corvantis
#include "MentFixture.h"

#include "modules/gatekeeper/Installation.h"
#include "platform/LocalServer.h"
#include "platform/Registry.h"
#include "support/TestEnv.h"
#include "tools/ment/BackupCompanies.h"

#include "tools/ment/MentArchive.h"
#include <QSqlQuery>

#include <QBuffer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryFile>
#include <QtTest>

namespace cv::test {

// Gives backup and restore tests a registered program with a folder, databases and logins, and
// lets them look into archives and dumps. The constructor fills the program folder and registers
// it last, because the entry stores the folder's path; the destructor removes the entry. program()
// reads that entry back, and Backup() and RestoreOf() build their requests on it, so it has to be
// in place when they are called. Snapshot() turns the tables into lines that can be compared
// before and after. The free functions read and write archives through the program's own archiver
// settings and open dumps with pg_restore.
MentFixture::MentFixture(const QString& tag)
    : m_lifecycle(std::make_unique<LifecycleFixture>(tag)) {
    m_programFolder = Folder(QStringLiteral("program-") + tag);
    QDir().mkpath(m_programFolder + QStringLiteral("/Log/Exceptions"));
    QDir().mkpath(m_programFolder + QStringLiteral("/Adatok/Session"));
    QDir().mkpath(m_programFolder + QStringLiteral("/Adatok/pgdata"));
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(m_programFolder + QStringLiteral("/Log/Exceptions/hiba1.txt"), "Egy kivétel\r\n");
    write(m_programFolder + QStringLiteral("/Adatok/bizlek.ini"), "[Táblák]\r\n");
    write(m_programFolder + QStringLiteral("/Adatok/Session/GEP.1"), "");
    write(m_programFolder + QStringLiteral("/Adatok/pgdata/PG_VERSION"), "15\n");
    Register();
}

// Writes under the same key that the destructor removes and program() looks up; all three have to
// agree on MakerRoot() plus programId().
void MentFixture::Register() {
    Registry::writeValues(Hive::LocalMachine, InstalledPrograms::MakerRoot() + programId(),
                          {{QStringLiteral("Programnév"), QStringLiteral("Corvantis számlázó")},
                           {QStringLiteral("Kiszolgáló"), TestEnv::Instance().ServerName()},
                           {QStringLiteral("RendszerAdatbázis"), systemSchema()},
                           {QStringLiteral("Program verziója"), QStringLiteral("1.0.0.1000")},
                           {QStringLiteral("Program útvonal"), m_programFolder},
                           {QStringLiteral("Üresjelszó"), m_lifecycle->sharedPassword}});
}

MentFixture::~MentFixture() {
    Registry::removeKey(Hive::LocalMachine, InstalledPrograms::MakerRoot() + programId());
}

QString MentFixture::adminRole() const {
    return gatekeeper::AdminRole(prefix());
}

// The entry written by Register() must be present, since the result of Find is dereferenced
// straight away.
InstalledProgram MentFixture::program() const {
    return *InstalledPrograms::Find(InstalledPrograms::MakerRoot(), programId());
}

// The first call for a name creates the company, and a later one adds a year to it: 2025 and then
// 2026 for one name give one company with two years. The result is the schema of the year just
// made.
QString MentFixture::AddYear(const QString& company, int year) {
    CompanyCreation c;
    c.companyName = company;
    c.year = year;
    CompanyLifecycle& lc = m_lifecycle->lifecycle();
    return (lc.CompanyNameExists(company) ? lc.CreateYear(c) : lc.CreateCompany(c)).schema;
}

// Empties the folder if it exists, so asking for a name a second time discards what was there, an
// earlier backup included.
QString MentFixture::Folder(const QString& name) const {
    const QString folder = TestEnv::Instance().TempFolder() + QLatin1Char('/') + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

// The password is copied into the handler, which therefore does not need the fixture when the
// window appears.
void MentFixture::ExpectLogin(ScriptedDialogs& dialogs) const {
    const QString password = adminPassword();
    dialogs.whenShown(QStringLiteral("LoginForm"), [password](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("Username"))->setText(QStringLiteral("Rendszergazda"));
        d.findChild<QLineEdit*>(QStringLiteral("Password"))->setText(password);
        d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
}

ment::BackupOutcome MentFixture::Backup(const QStringList& companies, const QString& folder,
                                        const std::function<void(ment::BackupRun&)>& setUp) {
    ment::BackupRequest r;
    r.program = program();
    r.login = adminRole();
    r.password = adminPassword();
    r.companies = ment::BackupCompanies::Read(m_lifecycle->system());
    // Every company stays in the request and only the named ones are selected; a name that matches
    // none is passed over silently.
    for (ment::CompanyRecord& c : r.companies)
        c.selected = companies.contains(c.companyName);
    r.targetFolder = Folder(folder);
    ment::BackupRun run(r);
    // The caller's hook gets the run after it is built and before it starts, the one moment to
    // attach handlers or change settings.
    if (setUp)
        setUp(run);
    return run.Run();
}

ment::RestoreRequest MentFixture::RestoreOf(const QString& archive, const QStringList& companies,
                                            bool reinstall) {
    ment::RestoreRequest r;
    r.program = program();
    r.login = adminRole();
    r.password = adminPassword();
    MessageText error;
    // A failed read only warns, and the request is still returned, so a test sees the warning and
    // then whatever the restore makes of such a source.
    if (!r.source.Read(archive, error))
        qWarning("the backup cannot be read: %s", qPrintable(error.text()));
    r.companies = companies;
    r.reinstall = reinstall;
    return r;
}

// One line for each ordinary table of this fixture's schemas, sorted by schema and table, so two
// snapshots are equal when the same tables hold the same rows.
QStringList MentFixture::Snapshot() {
    QStringList lines;
    DbConnection& su = TestEnv::Instance().Admin();
    // starts_with takes the underscore literally. With the prefix ab, LIKE 'ab_%' would also match
    // abc_x, while this matches only names that begin with ab_.
    QSqlQuery tables =
        su.exec(QStringLiteral("SELECT n.nspname, c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = "
                               "c.relnamespace WHERE starts_with(n.nspname, ?) AND c.relkind = 'r' "
                               "ORDER BY 1, 2"),
                {prefix() + QLatin1Char('_')});
    QList<QPair<QString, QString>> names;
    while (tables.next())
        names.append({tables.value(0).toString(), tables.value(1).toString()});
    for (const auto& [schema, table] : names) {
        // The rows as text, in a fixed order: what the table holds, whatever its objects' numbers.
        const QString rows =
            su.scalar(QStringLiteral(
                          "SELECT coalesce(md5(string_agg(t::text, '|' ORDER BY t::text)), '-') || ' ' || "
                          "count(*) FROM ONLY %1.%2 t")
                          .arg(schema, table))
                .toString();
        lines << schema + QLatin1Char('.') + table + QLatin1Char(' ') + rows;
    }
    return lines;
}

QList<QPair<QString, qint64>> ArchiveEntries(const QString& archive) {
    QList<QPair<QString, qint64>> entries;
    archive::TArchiver reader;
    ment::ConfigureArchiver(reader);
    // The handler is set before EnumerateFiles(), which calls it for the entries; it fills the
    // local list by reference.
    reader.OnEnumeration = [&](archive::TArchiverRoot&, const archive::TFileEntry& e) {
        entries.append({e.Name, e.FileSize});
    };
    reader.SetFileName(archive);
    reader.EnumerateFiles();
    reader.Close();
    return entries;
}

QByteArray ArchiveEntry(const QString& archive, const QString& storedName) {
    archive::TArchiver reader;
    ment::ConfigureArchiver(reader);
    reader.SetFileName(archive);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    reader.ExtractToDevice(storedName, buffer);
    reader.Close();
    return buffer.data();
}

void WriteArchive(const QString& path, const QList<QPair<QString, QByteArray>>& entries,
                  const QString& programId, const QString& key) {
    // An archive already at this path is removed, so the entries given here are not added to old
    // ones.
    QFile::remove(path);
    archive::TArchiver writer;
    ment::ConfigureArchiver(writer);
    // With an empty key neither option is set and no key handler is attached, so the archive is
    // written plain.
    if (!key.isEmpty()) {
        writer.SetOptions(archive::TOptions(writer.Options())
                              .include(archive::oCreateSolidArchives)
                              .include(archive::oCrypt));
        writer.OnEnterCryptKey = [key](archive::TArchiverRoot&, QString& k) { k = key; };
    }
    writer.OnWriteUserData = [&](archive::TArchiverRoot&, archive::TUserData& data) {
        ment::WriteProgramId(data, programId);
    };
    writer.SetFileName(path);
    writer.Open();
    for (const auto& [name, data] : entries) {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        // The entries carry the present time, so two archives of the same contents need not be
        // equal byte for byte.
        writer.AddStream(name, buffer, QDateTime::currentDateTime(), 0x20);
    }
    writer.Close();
}

namespace {
// The caller owns both the process returned and the temporary file, which has to outlive the run
// because pg_restore reads it by name. The flush puts the whole dump on disk before the start; the
// wait ends after 60 seconds at the latest.
QProcess* restoreTool(const QByteArray& dump, const QStringList& args, QTemporaryFile& file) {
    file.open();
    file.write(dump);
    file.flush();
    auto* p = new QProcess;
    p->start(LocalServer::pgBinDir() + QStringLiteral("/pg_restore"), args + QStringList{file.fileName()});
    p->waitForFinished(60000);
    return p;
}
} // namespace

// On a non-zero exit code the text is pg_restore's error output instead of the list, so ok, which
// may be null, tells the two apart.
QString RestoreList(const QByteArray& dump, bool* ok) {
    QTemporaryFile file;
    std::unique_ptr<QProcess> p(restoreTool(dump, {QStringLiteral("--list")}, file));
    if (ok)
        *ok = p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
    return QString::fromUtf8(p->exitCode() == 0 ? p->readAllStandardOutput() : p->readAllStandardError());
}

QString DumpAsSql(const QByteArray& dump) {
    QTemporaryFile file;
    // Without a database to restore into, "-f -" makes pg_restore write the dump as SQL to its
    // standard output.
    std::unique_ptr<QProcess> p(restoreTool(dump, {QStringLiteral("-f"), QStringLiteral("-")}, file));
    return QString::fromUtf8(p->readAllStandardOutput());
}

} // namespace cv::test
