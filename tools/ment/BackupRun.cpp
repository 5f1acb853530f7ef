// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/BackupRun.h"

#include "platform/Errors.h"
#include "platform/RunInTransaction.h"
#include "tools/ment/MentArchive.h"
#include "tools/ment/MentTexts.h"
#include "tools/ment/PgTools.h"
#include "tools/ment/RegistrySnapshot.h"
#include "tools/ment/archive/EArchiver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace cv::ment {

using namespace archive;

namespace {

// The attribute of a file that was written and not yet backed up.
constexpr qint32 kArchiveAttribute = 0x20;

// An ECorvantis is asked for its own message first; for other exceptions what() is read as text in
// the local encoding.
QString errorText(const std::exception& e) {
    if (const auto* own = dynamic_cast<const ECorvantis*>(&e))
        return own->message();
    return QString::fromLocal8Bit(e.what());
}

// The ".part" files of a run: removed unless the run committed them.
struct PartFiles {
    // Run() adds further segment files as they appear and empties the list after the final
    // renames, so any earlier return or exception removes what was written.
    QStringList paths;
    ~PartFiles() {
        for (const QString& path : paths)
            QFile::remove(path);
    }
};

} // namespace

// Failed leaves the switch and shares the last return.
QString BackupOutcome::resultKey() const {
    switch (result) {
    case BackupResult::Succeeded:
        return QStringLiteral("MSG_SIKERES_MENTES");
    case BackupResult::Cancelled:
        return QStringLiteral("MSG_FELHASZNALOI_MEGSZAKITAS");
    case BackupResult::NothingBackedUp:
        return QStringLiteral("MSG_NINCS_MENTETT_ADATBAZIS");
    case BackupResult::Failed:
        break;
    }
    return QStringLiteral("MSG_SIKERTELEN_MENTES");
}

BackupRun::BackupRun(BackupRequest request)
    : m_request(std::move(request)) {}

// Prefix AB and a start at 11:02:03.004 on 2026-12-31 give AB_mentes_20261231_110203_004. The
// milliseconds keep two runs in one second apart.
QString BackupRun::DeviceName(const QString& prefix, const QDateTime& start) {
    return prefix + QStringLiteral("_mentes_") + start.toString(QStringLiteral("yyyyMMdd_HHmmss_zzz"));
}

// The callbacks may be left unset; the run then goes on without messages.
void BackupRun::report(const MessageText& text) const {
    if (ReportMessage)
        ReportMessage(text);
}

void BackupRun::status(const QString& key) const {
    if (Status)
        Status(Text(key));
}

// The order of the stages matters: check the request, dump the chosen year schemas and then the
// system schema into .part files, add the set list, settings, logs and data, close the archive,
// write the information file, rename everything, and last note the date with the companies.
// Nothing bears its final name before all content is written.
BackupOutcome BackupRun::Run() {
    BackupOutcome outcome;
    const BackupRequest& r = m_request;
    // Taken once, so that the file names, the information file, the dump entries and the date in
    // cegek agree however long the run takes.
    const QDateTime start = r.start.isValid() ? r.start : QDateTime::currentDateTime();
    const QString prefix = r.program.prefix();
    // One step for each listed company, chosen or not, and one for the system schema: three
    // companies make 4 steps, reported as 0, 1, 2 and then 3.
    const int steps = int(r.companies.size()) + 1;
    status(QStringLiteral("rsMentesElokeszitese"));
    if (Progress)
        Progress(0, steps);
    if (prefix.isEmpty() || !DbConnection::IsValidSchemaName(r.program.systemDatabase)) {
        report(Message(QStringLiteral("MSG_NEM_TALALHATO_RENDSZERADAT")));
        return outcome;
    }
    const QString target = QDir::cleanPath(r.targetFolder);
    if (r.targetFolder.trimmed().isEmpty() || !QFileInfo(target).isDir()) {
        report(Message(QStringLiteral("MSG_HELYTELEN_CEL_UTVONAL")));
        return outcome;
    }
    // The run's own folder (0700), gone at the end in every case.
    QTemporaryDir work;
    const QString device = DeviceName(prefix, start);
    // A subfolder, because all of it goes into the archive later, while PgTools is given the work
    // folder itself.
    const QString dumpFolder = work.path() + QLatin1Char('/') + prefix;
    if (!work.isValid() || !QDir().mkpath(dumpFolder)) {
        report(MessageWith(QStringLiteral("MSG_MENTES_ELOKESZITES_HIBA"), work.errorString()));
        return outcome;
    }
    // In the target folder already, so that the renames at the end stay on one volume and need no
    // copying.
    const QString archivePart = target + QLatin1Char('/') + device + QStringLiteral(".mmm.part");
    const QString infoPart = target + QLatin1Char('/') + device + QStringLiteral(".INI.part");
    outcome.archivePath = target + QLatin1Char('/') + device + QStringLiteral(".mmm");
    outcome.infoPath = target + QLatin1Char('/') + device + QStringLiteral(".INI");
    // Declared outside the try block, so it is destroyed after the archiver inside it, and the
    // files are removed when the archiver is gone.
    PartFiles parts{{archivePart, infoPart}};

    // Refers into outcome, as does manifest below, so a return halfway still hands over what was
    // filled in.
    BackupInfo& info = outcome.info;
    info.programName = r.program.programName;
    info.programId = r.program.programId;
    info.programVersion = r.program.version;
    info.backupDate = BackupInfo::FormatBackupDate(start);
    info.comment = r.comment.left(50);
    BackupManifest& manifest = outcome.manifest;
    manifest.prefix = prefix;

    try {
        DbConnection system(QStringLiteral("MentesRendszer"));
        system.setParams(
            {r.program.server, r.program.systemDatabase, r.login, r.password, OwnApplicationName()});
        system.open();
        // One snapshot for every set: the dump program of each set takes it over, so that what
        // another workstation commits meanwhile is in none of them.
        system.beginTrans();
        // PostgreSQL accepts this only before the first query of the transaction. It also keeps
        // this connection's own queries on years, collations and build numbers at the same state
        // as the dumps.
        system.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
        // Other sessions can take the snapshot over only while this transaction is open, so it
        // must not end before the last dump.
        const QString snapshot = system.scalar(QStringLiteral("SELECT pg_export_snapshot()")).toString();
        const QString collation =
            system
                .scalar(
                    QStringLiteral("SELECT CASE WHEN datlocprovider = 'i' THEN 'icu:' || daticulocale ELSE "
                                   "'libc:' || datcollate END FROM pg_database WHERE datname = "
                                   "current_database()"))
                .toString();
        PgTools tools({r.program.server, r.login, r.password}, work.path());
        const QString dumpVersion = PgTools::Version(QStringLiteral("pg_dump"));

        TArchiver archiver;
        ConfigureArchiver(archiver);
        archiver.OnWriteUserData = [&](TArchiverRoot&, TUserData& data) {
            WriteProgramId(data, r.program.programId);
        };
        archiver.OnDisplayMessage = [this](TArchiverRoot&, const QString& text) {
            if (Status)
                Status(text);
        };
        // An archive that would pass the format's 2 GiB goes on in further segment files.
        archiver.SetOptions(TOptions(archiver.Options()).exclude(oNoSpanning));
        // Without a positive limit the archiver keeps its own segment size.
        if (SegmentLimit > 0)
            archiver.SetMaxSegmentSize(SegmentLimit);
        QStringList segmentParts;
        // The first file and segments already known are passed over. The list keeps the order of
        // appearance, on which the numbering at the renames rests.
        archiver.OnSegmentChanged = [&](TArchiverRoot& sender) {
            const QString name = sender.FileName();
            if (name != archivePart && !segmentParts.contains(name)) {
                segmentParts << name;
                parts.paths << name;
            }
        };
        archiver.SetFileName(archivePart);
        archiver.Open();

        // One set: the dump program's output into the archive, in parts below the limit. False with
        // the reason when the dump failed; the set's entries are then listed nowhere.
        auto dumpSet = [&](BackupSet& set, QString& failure) {
            // The name comes from the evek table and is later put into SQL text, where a schema
            // cannot be a bound value, so anything but a valid name stops here. The reason given
            // is the name itself.
            if (!DbConnection::IsValidSchemaName(set.schema)) {
                failure = set.schema;
                return false;
            }
            QProcess dump;
            dump.setProcessEnvironment(tools.Environment());
            // -Fc is pg_dump's own packed format, -n limits the dump to this schema, and -w
            // forbids a password prompt, which nobody could answer here and which would hold up
            // the run.
            dump.start(PgTools::Program(QStringLiteral("pg_dump")),
                       {QStringLiteral("-Fc"), QStringLiteral("-w"), QStringLiteral("-n"), set.schema,
                        QStringLiteral("--snapshot=") + snapshot});
            // One object serves all parts of the set, so its total and its end state stand for the
            // whole dump.
            ToolOutput output(dump, PartLimit);
            output.Cancelled = Cancelled;
            const QString first = BackupManifest::SetEntryName(prefix, set.number);
            // Packed by the dump program already: the blocks are stored as they are.
            archiver.SetCompressionLevel(TCompressionLevel::clNone);
            // A dump of two and a half parts gives three entries: after the first two PartFull()
            // is true and the next part begins, after the third the loop ends.
            for (int part = 1;; ++part) {
                const QString name = BackupManifest::PartEntryName(first, part);
                bool added = false;
                try {
                    added = archiver.AddStream(name, output, start, kArchiveAttribute);
                } catch (const std::exception&) {
                    // Not the dump program's failure: the archive could not take the data (a full
                    // disk), and the whole run fails.
                    if (output.Failure().isEmpty() && !output.WasCancelled()) {
                        // Nobody reads the output any more, so the dump program could wait on a
                        // full pipe for good; it is killed and given up to 10 seconds to end.
                        if (dump.state() != QProcess::NotRunning) {
                            dump.kill();
                            dump.waitForFinished(10000);
                        }
                        throw;
                    }
                }
                // Also reached when an exception was caught above because the dump failed or was
                // cancelled; the reason is taken from output after the loop.
                if (!added)
                    break;
                set.entries << name;
                if (!output.PartFull())
                    break;
                output.NextPart();
            }
            // Set back after a failed dump too, as the files added later are to be packed. Only
            // the rethrow above skips this, and that ends the run.
            archiver.SetCompressionLevel(TCompressionLevel::clNormal);
            // Leaving the loop does not prove a complete dump: the set counts only if the output
            // was finished.
            if (!output.Finished()) {
                if (dump.state() != QProcess::NotRunning) {
                    dump.kill();
                    dump.waitForFinished(10000);
                }
                if (failure.isEmpty())
                    failure = output.Failure();
                return false;
            }
            set.size = output.Total();
            set.dumpVersion = dumpVersion;
            set.collation = collation;
            // Positive attnum leaves out the system columns, and dropped columns still have a row
            // in pg_attribute. The default collation is already in set.collation.
            QSqlQuery c = system.exec(
                QStringLiteral(
                    "SELECT DISTINCT c.collname FROM pg_attribute a JOIN pg_class r ON r.oid = a.attrelid "
                    "JOIN pg_namespace n ON n.oid = r.relnamespace JOIN pg_collation c ON c.oid = "
                    "a.attcollation WHERE n.nspname = ? AND a.attnum > 0 AND NOT a.attisdropped AND "
                    "c.collname <> 'default' ORDER BY 1"),
                {set.schema});
            while (c.next())
                set.collations << c.value(0).toString();
            set.buildNo = QStringLiteral("0");
            // The table is looked for first because a query on a missing one would abort the whole
            // transaction, and with it the snapshot that later sets need. Without the table, the
            // row or a value the number stays "0".
            if (system
                    .scalar(
                        QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = ? AND tablename = "
                                       "'beallit'"),
                        {set.schema})
                    .toInt() > 0) {
                const QVariant build = system.scalar(
                    QStringLiteral("SELECT ertek FROM %1.beallit WHERE lower(cim) = 'dbbuildno'")
                        .arg(set.schema));
                if (build.isValid() && !build.toString().trimmed().isEmpty())
                    set.buildNo = build.toString().trimmed();
            }
            return true;
        };

        status(QStringLiteral("rsMentesFolyamatban"));
        // A failed year does not stop the run: the other years and the system schema are still
        // saved and the files get their names, but the result is Failed.
        bool yearFailed = false;
        QStringList backedUp;
        int number = 0;
        for (int i = 0; i < r.companies.size(); ++i) {
            if (Progress)
                Progress(i, steps);
            const CompanyRecord& company = r.companies[i];
            if (!company.selected)
                continue;
            int years = 0;
            for (const auto& [year, schema] : BackupCompanies::Years(system, company.companyName)) {
                if (cancelled()) {
                    outcome.result = BackupResult::Cancelled;
                    return outcome;
                }
                BackupSet set;
                // Only a successful set uses up its number. If the second of three years fails,
                // the third gets number 2, so the numbers match the positions that BackupManifest
                // writes.
                set.number = number + 1;
                set.schema = schema;
                set.year = year;
                set.company = company.companyName;
                QString failure;
                if (dumpSet(set, failure)) {
                    manifest.sets << set;
                    ++number;
                    ++years;
                    continue;
                }
                // A cancel also comes back from dumpSet as a failure; asking here keeps it from
                // being reported as a database error.
                if (cancelled()) {
                    outcome.result = BackupResult::Cancelled;
                    return outcome;
                }
                yearFailed = true;
                report(MessageWith(QStringLiteral("MSG_ADATBAZIS_BACKUP_ERROR"),
                                   QStringLiteral(" (") + failure + QLatin1Char(')'),
                                   {company.companyName, year}));
            }
            // A company with no saved year appears neither in the information file nor among the
            // dates updated at the end. The lastBackup stored here is the one from before this
            // run.
            if (years > 0) {
                info.companies.append({company.companyName, years, company.lastBackup});
                backedUp << company.companyName;
            }
        }
        if (Progress)
            Progress(steps - 1, steps);
        // The system schema always comes last: a restore after a reinstallation needs it.
        BackupSet systemSet;
        systemSet.number = number + 1;
        systemSet.schema = r.program.systemDatabase.toLower();
        systemSet.system = true;
        QString failure;
        // Unlike a failed year this ends the run, and the .part files are removed.
        if (!dumpSet(systemSet, failure)) {
            if (cancelled()) {
                outcome.result = BackupResult::Cancelled;
                return outcome;
            }
            report(MessageWith(QStringLiteral("MSG_MENTES_ELOKESZITES_HIBA"), failure));
            return outcome;
        }
        manifest.sets << systemSet;
        // The snapshot has served all dumps. The transaction only read, so nothing is lost, and it
        // must end before the same connection starts the one that writes the dates.
        system.rollbackTrans();

        // The set list and the settings snapshot, then the program's logs and data files.
        QString error;
        // Possible only now, since the list needs the entries and sizes of all sets.
        if (!manifest.ToIni().save(dumpFolder + QLatin1Char('/') + BackupManifest::FileName(prefix),
                                   IniText::Encoding::Utf8, &error))
            throw ECorvantis(MessageText(error));
        RegistrySnapshot::Save(r.program.root, dumpFolder);
        TOptions options = archiver.Options();
        archiver.SetOptions(options.include(oRecurseFolders).exclude(oIncludeStartingDirectory));
        // This folder holds the set list, so a failure is an error; for the two program folders
        // below the result is not looked at.
        if (!archiver.AddDirectory(dumpFolder))
            throw ECorvantis(MessageText(dumpFolder));
        if (!r.program.programFolder.isEmpty()) {
            const QString folder = QDir::fromNativeSeparators(r.program.programFolder);
            archiver.SetOptions(options.include(oIncludeStartingDirectory).include(oRecurseFolders));
            if (QFileInfo(folder + QStringLiteral("/Log")).isDir())
                archiver.AddDirectory(folder + QStringLiteral("/Log"));
            // The data folder's own files; the server's data and the session files stay out.
            archiver.SetOptions(options.include(oIncludeStartingDirectory).exclude(oRecurseFolders));
            if (QFileInfo(folder + QStringLiteral("/Adatok")).isDir())
                archiver.AddDirectory(folder + QStringLiteral("/Adatok"));
        }
        // Must come before the sizes are read and the files renamed, as the archiver is still
        // writing until then.
        archiver.Close();
        // The last point where a cancel stops the run; after it the files get their final names.
        if (cancelled()) {
            outcome.result = BackupResult::Cancelled;
            return outcome;
        }

        for (const BackupSet& set : manifest.sets)
            info.dumpSize += set.size;
        // The first file and all further segments together, known only after closing, which is why
        // the information file is written after this.
        info.archiveSize = QFileInfo(archivePart).size();
        for (const QString& segment : segmentParts)
            info.archiveSize += QFileInfo(segment).size();
        if (!info.ToIni().save(infoPart, IniText::Encoding::Cp1250, &error))
            throw ECorvantis(MessageText(error));
        // Every file under its name, the information file last; a rename that fails takes back the
        // ones before it.
        TArchiver names;
        // Never opened; it serves only to derive the segment names that belong to the final
        // archive name.
        names.SetFileName(outcome.archivePath);
        QList<QPair<QString, QString>> renames{{archivePart, outcome.archivePath}};
        for (int i = 0; i < segmentParts.size(); ++i) {
            // The archive itself is segment 1, so index 0 of the list is segment 2.
            outcome.segmentPaths << names.GetSegmentFileName(i + 2);
            renames.append({segmentParts[i], outcome.segmentPaths.last()});
        }
        // Once the information file can be seen under its name, the archive and its segments are
        // already in place.
        renames.append({infoPart, outcome.infoPath});
        QStringList renamed;
        for (const auto& [from, to] : renames) {
            QFile file(from);
            // QFile::rename does not overwrite, so a file already at the target makes the run fail
            // and stays as it is. Files not yet renamed are still listed in parts and go with it.
            if (!file.rename(to)) {
                for (const QString& done : renamed)
                    QFile::remove(done);
                throw ECorvantis(
                    MessageText(file.errorString() + QStringLiteral(" (") + to + QLatin1Char(')')));
            }
            renamed << to;
        }
        // From here on the files belong to the finished backup, and the destructor has nothing
        // left to remove.
        parts.paths.clear();

        // The last backup of the companies, now that the backup is complete.
        try {
            // In a try block of its own: the backup is complete by now, so a failure here is
            // reported but does not change the result.
            RunInTransaction(system, [&] {
                for (const QString& name : backedUp) {
                    QSqlQuery q = system.exec(
                        QStringLiteral(
                            "UPDATE cegek SET utolsomentes = CAST(? AS timestamp(0)) WHERE cegnev = ?"),
                        {start.date().toString(Qt::ISODate), name});
                    // No row means that the company is gone, several that the name is not unique;
                    // the exception breaks off the update for all companies.
                    if (q.numRowsAffected() != 1)
                        throw ECorvantis(MessageText(name));
                }
            });
        } catch (const std::exception&) {
            report(Message(QStringLiteral("MSG_FRISSITES_KOZBEN_HIBA")));
        }
        outcome.result = yearFailed ? BackupResult::Failed : BackupResult::Succeeded;
    } catch (const EAbort&) {
        // Ends without a message, unlike the general handler below.
        outcome.result = cancelled() ? BackupResult::Cancelled : BackupResult::Failed;
    } catch (const std::exception& e) {
        // A cancel can surface as any exception from the step it interrupts, so it is asked for
        // before an error is reported.
        if (cancelled()) {
            outcome.result = BackupResult::Cancelled;
        } else {
            report(MessageWith(QStringLiteral("MSG_MENTES_ELOKESZITES_HIBA"), errorText(e)));
            outcome.result = BackupResult::Failed;
        }
    }
    return outcome;
}

} // namespace cv::ment
