// SPDX-License-Identifier: LicenseRef-Corvantis
// The backup run with the server's own dump program: the sets of the ticked companies' years in list
// order and the system schema last, each readable by the restore program; the information file as
// the restore reads it; one snapshot for all sets; a cancel or a failure leaves no file behind.
#include "MentFixture.h"
#include "platform/Cp1250.h"
#include "platform/PgSession.h"
#include "platform/Registry.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "tools/ment/BackupCompanies.h"
#include "tools/ment/BackupRun.h"
#include "tools/ment/IniText.h"
#include "tools/ment/MentArchive.h"
#include "tools/ment/MentTexts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>
#include <sys/stat.h>

using namespace cv;
using namespace cv::ment;
using namespace cv::test;

namespace {

// The fixed start keeps names and dates predictable: 14:30:05.123 on 2026-12-28 appears as
// 20261228_143005_123 in the file names, as "2026. 12. 28. 14:30" in the information file and as
// 2026-12-28 in utolsomentes.
const QDateTime kStart(QDate(2026, 12, 28), QTime(14, 30, 5, 123));

// Reads the company list from the system schema and ticks the companies by exact name. A name that
// is not in the list is passed over without a word. The list is a copy of the moment, so the years
// have to be added before this is called.
QList<CompanyRecord> ticked(DbConnection& system, const QStringList& names) {
    QList<CompanyRecord> companies = BackupCompanies::Read(system);
    // The reference matters: a loop over copies would leave the returned list unticked.
    for (CompanyRecord& c : companies)
        c.selected = names.contains(c.companyName);
    return companies;
}

// Builds the request as the administrator of the fixture's installation. The comment is accented,
// so that its way through the CP1250 information file is tested too, and the start is fixed
// instead of being taken from the clock.
BackupRequest request(MentFixture& fx, const QList<CompanyRecord>& companies, const QString& target) {
    BackupRequest r;
    r.program = fx.program();
    r.login = fx.adminRole();
    r.password = fx.adminPassword();
    r.companies = companies;
    r.targetFolder = target;
    r.comment = QStringLiteral("Havi mentés");
    r.start = kStart;
    return r;
}

// Hidden files are listed as well, so that a leftover with a leading dot would also fail a check
// for an empty folder. A folder that does not exist gives an empty list, which the missing target
// relies on.
QStringList files(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Reads the manifest back out of the written archive instead of taking it from the run's outcome,
// so the checks see what a restore would find. The prefix is part of the entry's name.
BackupManifest manifestOf(const QString& archive, const QString& prefix) {
    BackupManifest manifest;
    BackupManifest::FromIni(IniText::fromBytes(ArchiveEntry(archive, BackupManifest::FileName(prefix))),
                            manifest);
    return manifest;
}

// Whether a mount of a small file system works here (it needs the administrator).
bool mountTmpfs(const QString& folder, const QString& options) {
    QProcess mount;
    // A size-limited tmpfs gives a target that is really full or really read-only; permission bits
    // would not do, since the administrator passes over them.
    mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                          options, QStringLiteral("tmpfs"), folder});
    // The wait is false when mount cannot be started or has not ended in 10 seconds, and the exit
    // code is nonzero when the mount is refused. The caller skips its test in each case.
    return mount.waitForFinished(10000) && mount.exitCode() == 0;
}

// Waits until umount has ended. Its result is not looked at, so a failed unmount does not change
// the outcome of the test.
void unmount(const QString& folder) {
    QProcess::execute(QStringLiteral("umount"), {folder});
}

} // namespace

// Each test makes a fixture under a letter of its own and a target folder named after it, runs a
// BackupRun built from request() and ticked(), then looks at the outcome, at the files in the
// target and, where it matters, inside the archive. The run's callbacks (Progress, Status,
// Cancelled, ReportMessage) are also the means by which a test steps in while the backup works.
class TestBackup : public QObject {
    Q_OBJECT

private slots:
    void backsUpTheTickedCompaniesInListOrderThenTheSystemSchema() {
        MentFixture fx(QStringLiteral("a"));
        const QString alfa25 = fx.AddYear(QStringLiteral("Alfa Kft"), 2025);
        const QString alfa26 = fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        const QString beta = fx.AddYear(QStringLiteral("Béta Bt"), 2026);
        // This company is never ticked: it has to be missing from the sets and from the
        // information file, and its utolsomentes has to stay null.
        fx.AddYear(QStringLiteral("Gamma Zrt"), 2026);
        DbConnection& system = fx.lifecycle().system();
        // An earlier backup of one company only. The information file has to show this old date
        // under the previous backups and an empty value for Alfa Kft, although the run itself then
        // sets both to the new date.
        system.exec(QStringLiteral("UPDATE cegek SET utolsomentes = '2026-01-05' WHERE cegnev = 'Béta Bt'"));
        const QString target = fx.Folder(QStringLiteral("cel-a"));

        BackupRun run(
            request(fx, ticked(system, {QStringLiteral("Alfa Kft"), QStringLiteral("Béta Bt")}), target));
        QStringList reported;
        run.ReportMessage = [&](const MessageText& m) { reported << m.text(); };
        const BackupOutcome outcome = run.Run();
        // Compared before the result, so that a failing run shows its messages in the test's
        // output and not just a result code.
        QCOMPARE(reported, QStringList());
        QCOMPARE(outcome.result, BackupResult::Succeeded);

        const QString device = fx.prefix() + QStringLiteral("_mentes_20261228_143005_123");
        QCOMPARE(files(target),
                 (QStringList{device + QStringLiteral(".INI"), device + QStringLiteral(".mmm")}));
        const QString archive = target + QLatin1Char('/') + device + QStringLiteral(".mmm");
        const auto entries = ArchiveEntries(archive);
        QStringList names;
        for (const auto& e : entries)
            names << e.first;
        const QString p = fx.prefix();
        // Three years and the system schema make four sets, and they come first in the archive,
        // numbered in the order in which they were written.
        QCOMPARE(
            names.mid(0, 4),
            (QStringList{p + QStringLiteral("_Mentes_1.pgdump"), p + QStringLiteral("_Mentes_2.pgdump"),
                         p + QStringLiteral("_Mentes_3.pgdump"), p + QStringLiteral("_Mentes_4.pgdump")}));
        // The order of the other entries is not fixed here, so they are compared as a set. The
        // offset of 4 is valid because the comparison before it ends the test when there are fewer
        // than four names.
        QCOMPARE(QSet<QString>(names.begin() + 4, names.end()),
                 (QSet<QString>{p + QStringLiteral("_Mentes.sets"), QStringLiteral("MACHINE.REG"),
                                QStringLiteral("USERS.REG"), QStringLiteral("Log\\Exceptions\\hiba1.txt"),
                                QStringLiteral("Adatok\\bizlek.ini")}));

        // The sets in their order, each a dump the restore program reads.
        const BackupManifest manifest = manifestOf(archive, p);
        QStringList schemas;
        // Adds up the sizes of the dumps before compression; the information file has to give the
        // same sum as its uncompressed size.
        qint64 dumped = 0;
        for (const BackupSet& set : manifest.sets) {
            schemas << set.schema;
            // Each set is small enough here to lie in one entry, so the first entry is the whole
            // dump. A set in parts would need them joined, as in aLargeSetIsStoredInParts.
            const QByteArray dump = ArchiveEntry(archive, set.entries.first());
            dumped += dump.size();
            bool ok = false;
            const QString list = RestoreList(dump, &ok);
            QVERIFY2(ok, qPrintable(list));
            QVERIFY2(list.contains(QStringLiteral("SCHEMA - ") + set.schema), qPrintable(list));
        }
        QCOMPARE(schemas, (QStringList{alfa25, alfa26, beta, fx.systemSchema()}));
        // The system schema belongs to no company, so its set carries an empty name.
        QCOMPARE(manifest.sets.last().company, QString());
        QCOMPARE(manifest.sets[2].company, QStringLiteral("Béta Bt"));
        QCOMPARE(manifest.sets[2].year, 2026);

        // The archive names the program it belongs to.
        archive::TArchiver reader;
        ConfigureArchiver(reader);
        reader.SetFileName(archive);
        reader.Open();
        QCOMPARE(ReadProgramId(reader.Header().UserData), QStringLiteral("Szamlazo"));
        reader.Close();

        QFile ini(target + QLatin1Char('/') + device + QStringLiteral(".INI"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // The whole file is compared byte for byte, with its CRLF line ends and its CP1250
        // accents. %1 is the size of the archive on disk and %2 the sum of the dumps. Under the
        // companies' years stands the number of years, so Alfa Kft with 2025 and 2026 gives 2.
        const QString expected =
            QStringLiteral(
                "[Információ]\r\nFejlesztő=Corvantis Kft.\r\nProgramnév=Corvantis számlázó\r\n"
                "Programazonosító=Szamlazo\r\nProgramverzió=1.0.0.1000\r\nMentés dátuma=2026. 12. 28. "
                "14:30\r\nFájlméret=%1\r\nTömörítetlen fájlméret=%2\r\nMegjegyzés=Havi "
                "mentés\r\nCégek száma=2\r\n\r\n[Cégek-évek]\r\nAlfa Kft=2\r\nBéta Bt=1\r\n\r\n[Előző "
                "mentések]\r\nAlfa Kft=\r\nBéta Bt=2026. 01. 05.\r\n\r\n[Cégek]\r\n1=Alfa Kft\r\n2=Béta "
                "Bt\r\n\r\n")
                .arg(QFileInfo(archive).size())
                .arg(dumped);
        QCOMPARE(ini.readAll(), EncodeCp1250(expected));

        // The settings go along, without the passwords they keep.
        const QString machine = DecodeCp1250(ArchiveEntry(archive, QStringLiteral("MACHINE.REG")));
        QVERIFY(machine.startsWith(QStringLiteral("REGEDIT4\r\n")));
        QVERIFY(machine.contains(QStringLiteral("[HKEY_LOCAL_MACHINE\\Software\\Corvantis\\Szamlazo]\r\n")));
        // The value is the schema name of this fixture, which shows that the settings come from
        // the installation in the request.
        QVERIFY(machine.contains(QStringLiteral("\"RendszerAdatbázis\"=\"%1\"\r\n").arg(fx.systemSchema())));
        QVERIFY(!machine.contains(QStringLiteral("jelszó")));

        // The companies backed up have their last backup now; the other keeps none.
        QSqlQuery q = system.exec(
            QStringLiteral("SELECT cegnev, to_char(utolsomentes, 'YYYY-MM-DD') FROM cegek ORDER BY cegnev"));
        QStringList last;
        // A null date reads as an empty string, so a company without a backup gives "Gamma Zrt="
        // with nothing after the sign.
        while (q.next())
            last << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        QCOMPARE(last, (QStringList{QStringLiteral("Alfa Kft=2026-12-28"),
                                    QStringLiteral("Béta Bt=2026-12-28"), QStringLiteral("Gamma Zrt=")}));
    }

    // One snapshot for the whole backup: what another workstation commits while the run works is in
    // no set, what it committed before is.
    void aRowCommittedDuringTheRunIsInNoSet() {
        MentFixture fx(QStringLiteral("b"));
        fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        const QString beta = fx.AddYear(QStringLiteral("Béta Bt"), 2026);
        DbConnection& system = fx.lifecycle().system();
        auto other = fx.lifecycle().OpenAsAdmin(beta, QStringLiteral("Masik"));
        // The early row is the counterpart of the late one: it has to be in the dump, which shows
        // that the search looks in the right set and that the late row's absence means something.
        other->exec(QStringLiteral("INSERT INTO beallit (cim, ertek) VALUES ('Korai', 'korai-ertek-41')"));
        const QString target = fx.Folder(QStringLiteral("cel-b"));
        BackupRun run(
            request(fx, ticked(system, {QStringLiteral("Alfa Kft"), QStringLiteral("Béta Bt")}), target));
        bool inserted = false;
        // The callback is the way into the middle of the run. Position 1 comes after the first set
        // and before the second, so both inserts precede the dumps in which they are looked for.
        run.Progress = [&](int position, int) {
            // Before the second company's set is dumped.
            if (position == 1 && !inserted) {
                other->exec(
                    QStringLiteral("INSERT INTO beallit (cim, ertek) VALUES ('Kesoi', 'kesoi-ertek-42')"));
                // The system schema is dumped last, long after this insert. The new company can be
                // missing from its set only if that dump still uses the snapshot taken at the
                // start.
                TestEnv::Instance().Admin().exec(
                    QStringLiteral("INSERT INTO %1.cegek (cegnev, lathato) VALUES ('Késői Kft', 1)")
                        .arg(fx.systemSchema()));
                // Progress may be called again with the same position; the flag keeps the rows
                // from being inserted twice.
                inserted = true;
            }
        };
        const BackupOutcome outcome = run.Run();
        // Had position 1 never been reported, nothing would have been inserted and the checks for
        // missing rows would pass without proof.
        QVERIFY(inserted);
        QCOMPARE(outcome.result, BackupResult::Succeeded);
        // The sets follow the list: 0 is Alfa Kft, 1 is Béta Bt and the last is the system schema.
        // The dump is turned into SQL text so that the row values can be searched for.
        const QString sql =
            DumpAsSql(ArchiveEntry(outcome.archivePath, outcome.manifest.sets[1].entries.first()));
        QVERIFY(sql.contains(QStringLiteral("korai-ertek-41")));
        QVERIFY(!sql.contains(QStringLiteral("kesoi-ertek-42")));
        const QString systemSql =
            DumpAsSql(ArchiveEntry(outcome.archivePath, outcome.manifest.sets.last().entries.first()));
        QVERIFY(systemSql.contains(QStringLiteral("Béta Bt")));
        QVERIFY(!systemSql.contains(QStringLiteral("Késői Kft")));
    }

    // The archive and its information file, and their .part files while the run writes them, are
    // readable by their owner alone, whatever the umask.
    void theBackupsFilesAreTheOwnersAlone() {
        MentFixture fx(QStringLiteral("m"));
        fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        const QString target = fx.Folder(QStringLiteral("cel-m"));
        BackupRun run(request(fx, ticked(fx.lifecycle().system(), {QStringLiteral("Alfa Kft")}), target));
        QStringList seen;
        // Notes the ending and the octal permissions of each file now in the target. The name is
        // cut at its first dot, so an archive being written gives "mmm.part 600". A file that is
        // gone again between the listing and the stat call is passed over.
        auto modes = [&] {
            for (const QString& name : files(target)) {
                struct stat st {};
                if (::stat(QFile::encodeName(target + QLatin1Char('/') + name).constData(), &st) == 0)
                    seen << name.section(QLatin1Char('.'), 1) +
                                QStringLiteral(" %1").arg(st.st_mode & 0777, 0, 8);
            }
        };
        run.Progress = [&](int, int) { modes(); };
        // With an umask of 0 the system takes no permission away, so 600 can only come from the
        // run itself. The umask belongs to the whole process, so the old one is put back before
        // the first check, which would leave the function on failure.
        const mode_t umaskBefore = ::umask(0);
        const BackupOutcome outcome = run.Run();
        ::umask(umaskBefore);
        QCOMPARE(outcome.result, BackupResult::Succeeded);
        modes();
        // Progress comes several times, so the same state is seen repeatedly. What remains is in
        // order of first sight: the .part file during the run, then the two finished files in the
        // order of their names.
        seen.removeDuplicates();
        QCOMPARE(seen, (QStringList{QStringLiteral("mmm.part 600"), QStringLiteral("INI 600"),
                                    QStringLiteral("mmm 600")}));
    }

    // A large set goes into parts below the limit; the parts one after another are the dump.
    void aLargeSetIsStoredInParts() {
        MentFixture fx(QStringLiteral("c"));
        fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        const QString target = fx.Folder(QStringLiteral("cel-c"));
        BackupRun run(request(fx, ticked(fx.lifecycle().system(), {QStringLiteral("Alfa Kft")}), target));
        // A limit of 20000 bytes makes the dump of a single small year go into several parts, with
        // no need for a large database.
        run.PartLimit = 20000;
        const BackupOutcome outcome = run.Run();
        QCOMPARE(outcome.result, BackupResult::Succeeded);
        const BackupSet& set = outcome.manifest.sets.first();
        QVERIFY(set.entries.size() >= 2);
        // The first part keeps the plain name of the set and the numbering starts with .002 at the
        // second.
        QCOMPARE(set.entries[1], fx.prefix() + QStringLiteral("_Mentes_1.pgdump.002"));
        QByteArray whole;
        for (const QString& part : set.entries) {
            const QByteArray bytes = ArchiveEntry(outcome.archivePath, part);
            QVERIFY(bytes.size() <= 20000);
            whole += bytes;
        }
        // The size in the manifest is that of the whole dump, not of a part, so the joined parts
        // have to match it exactly.
        QCOMPARE(qint64(whole.size()), set.size);
        bool ok = false;
        QVERIFY2(RestoreList(whole, &ok).contains(set.schema), "the parts make the dump");
        QVERIFY(ok);
    }

    // A year whose dump fails is reported and left out; the system schema is still backed up, and
    // the run says that the backup is to be repeated.
    void aYearThatCannotBeDumpedIsReportedAndTheSystemSetStillWritten() {
        MentFixture fx(QStringLiteral("d"));
        fx.AddYear(QStringLiteral("Alfa Kft"), 2025);
        const QString alfa26 = fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        // The schema goes but the year stays registered, so the run still tries to dump it and
        // fails there. The raised message level keeps the notices of the cascade out of the
        // output.
        TestEnv::Instance().Admin().exec(
            QStringLiteral("SET client_min_messages = warning; DROP SCHEMA %1 CASCADE").arg(alfa26));
        const QString target = fx.Folder(QStringLiteral("cel-d"));
        BackupRun run(request(fx, ticked(fx.lifecycle().system(), {QStringLiteral("Alfa Kft")}), target));
        QList<MessageText> reported;
        run.ReportMessage = [&](const MessageText& m) { reported << m; };
        const BackupOutcome outcome = run.Run();
        QCOMPARE(outcome.result, BackupResult::Failed);
        QCOMPARE(
            Message(outcome.resultKey()).text(),
            QStringLiteral(
                "A mentés elkészítése során hiba lépett fel ! Kérem ismételje meg a biztonsági mentést !"));
        QCOMPARE(reported.size(), 1);
        // Only the beginning is compared: the reason in the brackets is not fixed by this test.
        QVERIFY2(reported[0].text().startsWith(
                     QStringLiteral("A(z) Alfa Kft 2026. évi adatbázisának mentésekor hiba lépett fel. (")),
                 qPrintable(reported[0].text()));
        // Two sets remain of three, Alfa Kft 2025 and the system schema. The result is Failed all
        // the same, and unlike after a cancel the archive is kept.
        QCOMPARE(outcome.manifest.sets.size(), 2);
        QVERIFY(outcome.manifest.sets.last().system);
        QVERIFY(QFile::exists(outcome.archivePath));
        IniText ini;
        QVERIFY(IniText::load(outcome.infoPath, ini));
        // The information file counts the years that were really dumped, 1 here, and not the 2
        // that were asked for.
        QCOMPARE(ini.value(QStringLiteral("Cégek-évek"), QStringLiteral("Alfa Kft")), QStringLiteral("1"));
    }

    // The progress window's cancel ends the running dump program; nothing stays in the target.
    void aCancelEndsTheDumpAndLeavesNoFile() {
        MentFixture fx(QStringLiteral("e"));
        fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        const QString target = fx.Folder(QStringLiteral("cel-e"));
        BackupRun run(request(fx, ticked(fx.lifecycle().system(), {QStringLiteral("Alfa Kft")}), target));
        int asked = 0;
        bool dumping = false;
        // Once a status text has named a dump file the flag stays set, whatever texts follow.
        run.Status = [&](const QString& text) {
            dumping = dumping || text.contains(QStringLiteral(".pgdump"));
        };
        // Until a dump is under way the second half is not evaluated and asked stays 0. After that
        // the first three questions are answered with no and the fourth with yes, so the cancel
        // arrives while the dump program is at work and not before it.
        run.Cancelled = [&] { return dumping && ++asked > 3; };
        const BackupOutcome outcome = run.Run();
        QCOMPARE(outcome.result, BackupResult::Cancelled);
        QCOMPARE(Message(outcome.resultKey()).text(),
                 QStringLiteral("Felhasználói megszakítás miatt a mentés sikertelen !"));
        QCOMPARE(files(target), QStringList());
        // The dump program's session is gone with it (on a busy server its end can take some
        // seconds). The tool's own connection of a moment ago is kept for the next one of the same
        // login: it closes first, so that only the dump program's sessions are counted.
        ForgetKeptSessions();
        // Starts at -1 so that the loop runs at least once. 300 rounds with a pause of 100 ms wait
        // about 30 seconds for the session to end. The count covers the whole server, so another
        // session with the same application name would be counted too.
        int left = -1;
        for (int i = 0; i < 300 && left != 0; ++i) {
            left = TestEnv::Instance()
                       .Admin()
                       .scalar(QStringLiteral(
                           "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'Mentes'"))
                       .toInt();
            if (left != 0)
                QThread::msleep(100);
        }
        QCOMPARE(left, 0);
    }

    // A target that is missing, read-only or full: the run says why and leaves nothing there.
    void aTargetThatCannotTakeTheBackupLeavesNoFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("key");
        QTest::newRow("missing") << "missing"
                                 << "MSG_HELYTELEN_CEL_UTVONAL";
        QTest::newRow("read-only") << "ro"
                                   << "MSG_MENTES_ELOKESZITES_HIBA";
        QTest::newRow("full") << "full"
                              << "MSG_MENTES_ELOKESZITES_HIBA";
    }
    void aTargetThatCannotTakeTheBackupLeavesNoFile() {
        QFETCH(QString, kind);
        QFETCH(QString, key);
        // The first letter of the kind is added to the fixture's name, giving fm, fr and ff, so
        // the three rows do not share an installation.
        MentFixture fx(QStringLiteral("f") + kind.left(1));
        fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        QString target = fx.Folder(QStringLiteral("cel-f") + kind);
        bool mounted = false;
        if (kind == QLatin1String("missing")) {
            QDir(target).removeRecursively();
        } else {
            // The read-only mount fails whatever its size; the other can be written to, but its 48
            // KB are too few for the backup. Both end in the same message key.
            mounted = mountTmpfs(target, kind == QLatin1String("ro") ? QStringLiteral("ro,size=1m")
                                                                     : QStringLiteral("size=48k"));
            // The skip ends this row only; the missing folder needs no mount and is tested in any
            // case.
            if (!mounted)
                QSKIP("mounting a small file system needs the administrator");
        }
        BackupRun run(request(fx, ticked(fx.lifecycle().system(), {QStringLiteral("Alfa Kft")}), target));
        QList<MessageText> reported;
        run.ReportMessage = [&](const MessageText& m) { reported << m; };
        const BackupOutcome outcome = run.Run();
        // The order matters: the files are listed while the file system is still mounted, since
        // afterwards the bare folder beneath it would be seen. The unmount comes before the first
        // check, because a failing check returns and would leave the mount behind.
        const QStringList left = files(target);
        if (mounted)
            unmount(target);
        QCOMPARE(outcome.result, BackupResult::Failed);
        QCOMPARE(reported.size(), 1);
        QCOMPARE(reported[0].key(), key);
        QVERIFY(!reported[0].text().isEmpty());
        QCOMPARE(left, QStringList());
        // Nothing was recorded as backed up.
        QVERIFY(fx.lifecycle().system().scalar(QStringLiteral("SELECT utolsomentes FROM cegek")).isNull());
    }
};

// The class is declared in this source file and not in a header, so its generated moc code has to
// be included at the end.
CV_TEST_MAIN(TestBackup)
#include "test_backup.moc"
