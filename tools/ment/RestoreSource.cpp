// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/RestoreSource.h"

#include "modules/gatekeeper/Installation.h"
#include "platform/BuildConstants.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "tools/ment/DumpContents.h"
#include "tools/ment/DumpExtent.h"
#include "tools/ment/DumpTables.h"
#include "tools/ment/MentArchive.h"
#include "tools/ment/MentRoutines.h"
#include "tools/ment/MentTexts.h"
#include "tools/ment/PgTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>

namespace cv::ment {

using namespace archive;

namespace {

QString errorText(const std::exception& e) {
    if (const auto* own = dynamic_cast<const ECorvantis*>(&e))
        return own->message();
    return QString::fromLocal8Bit(e.what());
}

MessageText damaged(const QString& why) {
    return Message(QStringLiteral("MSG_MENTES_SERULT"), {why});
}

// The header of one archive file read alone; nothing when it is no archive file.
std::optional<TArchiveHeader> segmentHeader(const QString& file) {
    try {
        MentArchiver reader;
        ConfigureArchiver(reader);
        TOptions options = reader.Options();
        reader.SetOptions(options.include(oOpenSingleSegment));
        reader.SetFileName(file);
        reader.Open();
        const TArchiveHeader header = reader.Header();
        reader.Close();
        return header;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Why the archive's files do not add up to the size its information file records: a segment that is
// missing, or one that belongs to no segment of this archive (another archive's, or a link in its
// place), by its number; otherwise an archive shorter than recorded. Nothing when none of these is
// the reason.
std::optional<MessageText> sizeFault(const QString& archive, qint64 recorded) {
    const std::optional<TArchiveHeader> first = segmentHeader(archive);
    if (first && !(first->ArchiveFlags & ArchiveFlag::LastSegment)) {
        TArchiver names;
        names.SetFileName(archive);
        for (int segment = 2; segment < 10000; ++segment) {
            const QString file = names.GetSegmentFileName(segment);
            const QFileInfo info(file);
            if (!info.isSymLink() && !info.exists())
                return Message(QStringLiteral("MSG_MENTES_SZELET_HIANYZIK"), {segment, info.fileName()});
            const std::optional<TArchiveHeader> header =
                info.isSymLink() ? std::nullopt : segmentHeader(file);
            if (!header || header->ArchiveID != first->ArchiveID || header->Segment != segment)
                return Message(QStringLiteral("MSG_MENTES_SZELET_IDEGEN"), {segment, info.fileName()});
            if (header->ArchiveFlags & ArchiveFlag::LastSegment)
                break;
        }
    }
    const qint64 size = ArchiveFilesSize(archive);
    if (size < recorded)
        return Message(QStringLiteral("MSG_MENTES_ROVID"),
                       {QString::number(size), QString::number(recorded)});
    return std::nullopt;
}

// The server's restore program reading a dump from its standard input and listing its contents.
class ListingTool {
    // A list longer than this is no company's.
    static constexpr qsizetype kListLimit = 64 << 20;

public:
    explicit ListingTool(const PgTools& tools) {
        m_process.setProcessEnvironment(tools.Environment());
        m_process.start(PgTools::Program(QStringLiteral("pg_restore")), {QStringLiteral("--list")});
        m_process.waitForStarted(30000);
    }
    // A listing still running when the check stops early is ended with it.
    ~ListingTool() { end(); }
    void end() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    void write(const quint8* data, qsizetype n) {
        // The program may stop reading once it has the table of contents; the rest is still read
        // from the archive, for its checksums.
        m_size += n;
        if (m_process.state() != QProcess::Running)
            return;
        m_process.write(reinterpret_cast<const char*>(data), n);
        while (m_process.state() == QProcess::Running && m_process.bytesToWrite() > 1 << 20) {
            m_process.waitForBytesWritten(50);
            collect();
            QCoreApplication::processEvents();
        }
    }
    bool finish(QString& failure) {
        m_process.closeWriteChannel();
        while (m_process.state() != QProcess::NotRunning) {
            m_process.waitForFinished(50);
            collect();
            QCoreApplication::processEvents();
        }
        collect();
        if (m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0 &&
            m_list.size() < kListLimit)
            return true;
        failure = ToolFailureText(m_process);
        return false;
    }
    qint64 size() const { return m_size; }
    // The table of contents as the program listed it.
    const QByteArray& list() const { return m_list; }

private:
    void collect() {
        const QByteArray text = m_process.readAllStandardOutput();
        if (m_list.size() < kListLimit)
            m_list.append(text);
    }

    QProcess m_process;
    qint64 m_size = 0;
    QByteArray m_list;
};

} // namespace

QString CompanyKey(const QString& name) {
    return RemoveAccents(name.trimmed()).toCaseFolded();
}

QString RestoreSource::InfoFileOf(const QString& archivePath) {
    const QFileInfo archive(archivePath);
    const QDir folder = archive.dir();
    const QString stem = archive.completeBaseName();
    for (const QString& name : folder.entryList(QDir::Files))
        if (name.compare(stem + QStringLiteral(".ini"), Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    return {};
}

bool RestoreSource::NameAccepted(const QString& archivePath) {
    const qsizetype dot = archivePath.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? archivePath : archivePath.left(dot + 1);
    return stem.size() > 28 && (archivePath.contains(QStringLiteral("_mentes_")) ||
                                archivePath.contains(QStringLiteral("_mentés_")));
}

QList<const BackupSet*> RestoreSource::SetsOf(const QString& company) const {
    QList<const BackupSet*> sets;
    for (const BackupSet& set : manifest.sets)
        if (!set.system && CompanyKey(set.company) == CompanyKey(company))
            sets << &set;
    return sets;
}

void RestoreSource::Configure(MentArchiver& reader) const {
    ConfigureArchiver(reader);
    reader.ShareKey(key);
}

void RestoreSource::ForgetKey() const {
    key->fill(QLatin1Char('\0'));
    key->clear();
}

bool RestoreSource::Read(const QString& archive, MessageText& error) {
    archivePath = archive;
    key = std::make_shared<QString>();
    infoPath = InfoFileOf(archive);
    if (!QFileInfo(archive).isFile() || infoPath.isEmpty()) {
        error = Message(QStringLiteral("MSG_KIVALASZTOTT_MENTES_NEM_TALALHATO"));
        return false;
    }
    auto infoFailure = [&](const QString& why) {
        error =
            MessageText::keyedText(QStringLiteral("MSG_INFOFILE_HIBA"),
                                   Text(QStringLiteral("MSG_INFOFILE_HIBA")) + QStringLiteral(" (") + why +
                                       QStringLiteral("). ") + Text(QStringLiteral("MSG_KISERELJE_MEG")));
        return false;
    };
    IniText ini;
    QString why;
    if (!NameAccepted(archive) || !IniText::load(infoPath, ini, &why))
        return infoFailure(why.isEmpty() ? Text(QStringLiteral("MSG_INFOFILE_SERULT")) : why);
    info = BackupInfo::FromIni(ini);
    if (info.programId.isEmpty())
        return infoFailure(Text(QStringLiteral("MSG_INFOFILE_SERULT")));
    if (info.archiveSize != ArchiveFilesSize(archive)) {
        if (const std::optional<MessageText> fault = sizeFault(archive, info.archiveSize)) {
            error = *fault;
            return false;
        }
        return infoFailure(Text(QStringLiteral("MSG_INFOFILE_SERULT")));
    }

    QStringList entries;
    QByteArray list;
    try {
        MentArchiver reader;
        Configure(reader);
        reader.OnEnumeration = [&](TArchiverRoot&, const TFileEntry& e) { entries << e.Name; };
        reader.SetFileName(archive);
        reader.EnumerateFiles();
        programId = ReadProgramId(reader.Header().UserData);
        for (const QString& name : entries)
            if (name.endsWith(QStringLiteral("_Mentes.sets"), Qt::CaseInsensitive) &&
                !name.contains(QLatin1Char('\\')))
                reader.ReadEntries({name}, [&](const quint8* data, qsizetype n) {
                    if (list.size() + n > (1 << 20))
                        throw ECorvantis(MessageText(name));
                    list.append(reinterpret_cast<const char*>(data), n);
                });
        reader.Close();
    } catch (const std::exception& e) {
        // A wrong key is asked again when the source is read again.
        ForgetKey();
        error = damaged(errorText(e));
        return false;
    }
    // The identifier kept in the archive must be the one its information file names.
    if (programId.isEmpty() ||
        (programId != info.programId && programId != ToPlainLowerCase(info.programId))) {
        error = Message(QStringLiteral("MSG_MASIK_PROGRAM_MENTESE"), {programId});
        return false;
    }
    if (list.isEmpty()) {
        // An archive of the earlier edition holds one database backup file and no set list.
        bool earlier = false;
        for (const QString& name : entries)
            earlier = earlier || name.endsWith(QStringLiteral(".BKP"), Qt::CaseInsensitive);
        error =
            earlier ? Message(QStringLiteral("MSG_REGI_MENTES")) : damaged(QStringLiteral("*_Mentes.sets"));
        return false;
    }
    QString listError;
    if (!BackupManifest::FromIni(IniText::fromBytes(list), manifest, &listError)) {
        error = damaged(listError);
        return false;
    }
    const QSet<QString> present(entries.begin(), entries.end());
    for (const BackupSet& set : manifest.sets)
        for (const QString& part : set.entries)
            if (!present.contains(part)) {
                error = damaged(part);
                return false;
            }
    const int build = build::Version().build;
    for (const BackupSet& set : manifest.sets)
        if (set.buildNo.toInt() > build) {
            error = Message(QStringLiteral("MSG_UJABB_MENTES"),
                            {set.schema, set.buildNo, QString::number(build)});
            return false;
        }
    return true;
}

bool RestoreSource::CheckServer(DbConnection& system, MessageText& error) const {
    const QString server =
        system
            .scalar(QStringLiteral(
                "SELECT CASE WHEN datlocprovider = 'i' THEN 'icu:' || daticulocale ELSE "
                "'libc:' || datcollate END FROM pg_database WHERE datname = current_database()"))
            .toString();
    for (const BackupSet& set : manifest.sets) {
        // The database's own collation must be one the server has; the named ones too.
        const QString kind = set.collation.section(QLatin1Char(':'), 0, 0);
        const QString locale = set.collation.section(QLatin1Char(':'), 1);
        bool known = set.collation.isEmpty() || set.collation == server;
        if (!known && !locale.isEmpty())
            known = system
                        .scalar(QStringLiteral("SELECT count(*) FROM pg_collation WHERE (? = 'icu' AND "
                                               "collprovider = 'i' AND colliculocale = ?) OR (? = 'libc' AND "
                                               "collprovider = 'c' AND collcollate = ?)"),
                                {kind, locale, kind, locale})
                        .toInt() > 0;
        QString missing = known ? QString() : set.collation;
        for (const QString& name : set.collations)
            if (missing.isEmpty() &&
                system.scalar(QStringLiteral("SELECT count(*) FROM pg_collation WHERE collname = ?"), {name})
                        .toInt() == 0)
                missing = name;
        if (!missing.isEmpty()) {
            error = Message(QStringLiteral("MSG_DIFFERENT_SORT_ORDER_ID"), {missing, server});
            return false;
        }
    }
    return true;
}

bool RestoreSource::Verify(const PgTools& tools, MessageText& error, const std::function<bool()>& cancelled,
                           QList<DumpTables>* contents) const {
    // Which set each stored name is a part of; a name listed twice is no backup of this program.
    QHash<QString, int> partOf;
    for (int i = 0; i < manifest.sets.size(); ++i)
        for (const QString& part : manifest.sets[i].entries) {
            if (partOf.contains(part)) {
                error = damaged(part);
                return false;
            }
            partOf.insert(part, i);
        }
    QList<std::shared_ptr<ListingTool>> listings(manifest.sets.size());
    // Every listing is ended whatever way the check leaves.
    const auto endListings = qScopeGuard([&] {
        for (const std::shared_ptr<ListingTool>& listing : listings)
            if (listing)
                listing->end();
    });
    // Where each set's dump ends: a part with bytes after it, or a dump that ends before its last
    // part does, is damaged (the restore program would read the dump and pass over the rest).
    QList<std::shared_ptr<DumpExtent>> extents(manifest.sets.size());
    // What each dump holds, with the sizes of its tables' data.
    QList<std::shared_ptr<DumpTables>> tables(manifest.sets.size());
    QStringList trailingPart(manifest.sets.size());
    // The parts of each set as the archive stores them: the restore reads them in the listed order,
    // so the check reads the same bytes only when both orders agree.
    QList<QStringList> stored(manifest.sets.size());
    // What the sets' objects may belong to: the roles of the installation that made the backup.
    const QStringList owners = {gatekeeper::OwnerRole(manifest.prefix),
                                gatekeeper::AdminRole(manifest.prefix)};
    QString failure;
    try {
        MentArchiver reader;
        Configure(reader);
        reader.SetFileName(archivePath);
        reader.ReadAll([&](const TFileEntry& entry) -> MentArchiver::Sink {
            const auto it = partOf.constFind(entry.Name);
            if (it == partOf.constEnd())
                return [&](const quint8*, qsizetype) {
                    if (cancelled && cancelled())
                        throw EAbort(MessageText(QString()));
                };
            const int set = *it;
            stored[set] << entry.Name;
            if (!listings[set]) {
                listings[set] = std::make_shared<ListingTool>(tools);
                extents[set] = std::make_shared<DumpExtent>();
                tables[set] = std::make_shared<DumpTables>(manifest.sets[set].schema);
                DumpExtent& walk = *extents[set];
                auto dump = tables[set];
                auto block = std::make_shared<qint64>(0);
                walk.OnEntry = [dump](const DumpEntry& e) { dump->Add(e); };
                walk.OnBlockStart = [block](qint64 id, bool) { *block = id; };
                walk.OnBlockData = [dump, block](const char*, qsizetype n) { dump->AddDataSize(*block, n); };
            }
            auto tool = listings[set];
            auto extent = extents[set];
            QString& trailing = trailingPart[set];
            return [tool, extent, &trailing, name = entry.Name, &cancelled](const quint8* data, qsizetype n) {
                if (cancelled && cancelled())
                    throw EAbort(MessageText(QString()));
                tool->write(data, n);
                if (!extent->Trailing()) {
                    extent->Feed(data, n);
                    if (extent->Trailing())
                        trailing = name;
                }
            };
        });
        reader.Close();
        for (int i = 0; i < manifest.sets.size(); ++i) {
            const BackupSet& set = manifest.sets[i];
            if (!listings[i] || listings[i]->size() != set.size || stored[i] != set.entries) {
                error = damaged(set.entries.value(0));
                return false;
            }
            if (!listings[i]->finish(failure)) {
                error = damaged(set.entries.value(0) + QStringLiteral(": ") + failure);
                return false;
            }
            if (!extents[i]->Whole()) {
                error = damaged(trailingPart[i].isEmpty() ? set.entries.value(0) : trailingPart[i]);
                return false;
            }
            const QString foreign = DumpContents::Refusal(listings[i]->list(), set.schema, owners);
            if (!foreign.isEmpty()) {
                error =
                    Message(QStringLiteral("MSG_MENTES_IDEGEN_TARTALOM"), {set.entries.value(0), foreign});
                return false;
            }
        }
        if (contents) {
            contents->clear();
            for (const std::shared_ptr<DumpTables>& dump : tables)
                contents->append(*dump);
        }
    } catch (const EAbort&) {
        error = Message(QStringLiteral("MSG_VFELHASZNALOI_MEGSZAKITAS"));
        return false;
    } catch (const std::exception& e) {
        error = damaged(errorText(e));
        return false;
    }
    return true;
}

} // namespace cv::ment
