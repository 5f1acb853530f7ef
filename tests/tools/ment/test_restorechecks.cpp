// SPDX-License-Identifier: LicenseRef-Corvantis
// Archives the restore refuses before it changes anything: truncated, damaged, foreign, of the
// earlier edition, without their set list or a set, with a set the server's restore program cannot
// read, of a newer build or another collation, and random damage; in every case the installation's
// schemas and rows are as they were.
#include "MentFixture.h"
#include "modules/gatekeeper/Installation.h"
#include "platform/LocalServer.h"
#include "support/ScopeCleanup.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "tools/ment/IniText.h"
#include "tools/ment/MentArchive.h"
#include "tools/ment/MentTexts.h"
#include "tools/ment/RestoreSource.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlQuery>

using namespace cv;
using namespace cv::ment;
using namespace cv::test;

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The information file with its archive size set to the archive's.
void fitInfo(const QString& archive, const QString& info) {
    IniText ini = IniText::fromBytes(readFile(info));
    ini.setValue(QStringLiteral("Információ"), QStringLiteral("Fájlméret"),
                 QString::number(QFileInfo(archive).size()));
    writeFile(info, ini.toBytes(IniText::Encoding::Cp1250));
}

// A copy of the archive with its entries changed, left out or added, and the program identifier.
void rewrite(const QString& from, const QString& to,
             const std::function<QByteArray(const QString&, const QByteArray&)>& change,
             const QList<QPair<QString, QByteArray>>& extra = {},
             const QString& programId = QStringLiteral("Szamlazo")) {
    QList<QPair<QString, QByteArray>> entries;
    for (const auto& [name, size] : ArchiveEntries(from)) {
        Q_UNUSED(size);
        const QByteArray data = change(name, ArchiveEntry(from, name));
        if (!data.isNull())
            entries.append({name, data});
    }
    entries += extra;
    WriteArchive(to, entries, programId);
}

// A dump of one schema of the test's own database, as the backup's dump program makes a set.
QByteArray dumpOf(const QStringList& arguments) {
    QProcess dump;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGHOST"), qEnvironmentVariable("CV_TEST_PGHOST"));
    env.insert(QStringLiteral("PGPORT"), qEnvironmentVariable("CV_TEST_PGPORT", QStringLiteral("5432")));
    env.insert(QStringLiteral("PGUSER"), TestEnv::Superuser());
    env.insert(QStringLiteral("PGDATABASE"), TestEnv::Instance().DatabaseName());
    dump.setProcessEnvironment(env);
    dump.start(LocalServer::pgBinDir() + QStringLiteral("/pg_dump"),
               QStringList{QStringLiteral("-Fc")} + arguments);
    dump.waitForFinished(60000);
    if (dump.exitCode() != 0)
        qWarning("%s", dump.readAllStandardError().constData());
    return dump.readAllStandardOutput();
}

} // namespace

class TestRestoreChecks : public QObject {
    Q_OBJECT
    std::unique_ptr<MentFixture> fx;
    QString archive;
    QString info;
    QString beta;
    QString device;
    QStringList before;
    int round = 0;

    // A folder with a copy of the good backup under its own name.
    QString copy(QString* infoCopy, const QString& name = {}) {
        const QString folder = fx->Folder(QStringLiteral("eset%1").arg(++round));
        const QString stem = folder + QLatin1Char('/') + (name.isEmpty() ? device : name);
        QFile::copy(archive, stem + QStringLiteral(".mmm"));
        QFile::copy(info, stem + QStringLiteral(".INI"));
        *infoCopy = stem + QStringLiteral(".INI");
        return stem + QStringLiteral(".mmm");
    }

    // The restore of the copy: the message that refused it (empty when it went through).
    QString refusal(const QString& path) {
        RestoreRequest request = fx->RestoreOf(path, {QStringLiteral("Alfa Kft")});
        MessageText error;
        RestoreSource source;
        if (!source.Read(path, error))
            return error.text();
        RestoreRun run(request);
        const RestoreOutcome outcome = run.Run();
        return outcome.result == RestoreResult::Succeeded ? QString() : outcome.error.text();
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<MentFixture>(QStringLiteral("x"));
        const QString alfa = fx->AddYear(QStringLiteral("Alfa Kft"), 2026);
        TestEnv::Instance().Admin().exec(
            QStringLiteral("INSERT INTO %1.beallit (cim, ertek) VALUES ('Jel', 'eredeti')").arg(alfa));
        // Another company, whose rows a crafted set goes for.
        beta = fx->AddYear(QStringLiteral("Béta Bt"), 2026);
        TestEnv::Instance().Admin().exec(
            QStringLiteral("INSERT INTO %1.beallit (cim, ertek) VALUES ('Jel', 'beta')").arg(beta));
        const BackupOutcome backup = fx->Backup({QStringLiteral("Alfa Kft")}, QStringLiteral("jo-mentes"));
        QCOMPARE(backup.result, BackupResult::Succeeded);
        archive = backup.archivePath;
        info = backup.infoPath;
        device = QFileInfo(archive).completeBaseName();
        before = fx->Snapshot();
    }
    void cleanup() { QCOMPARE(fx->Snapshot(), before); }
    QString markOfBeta() {
        return TestEnv::Instance()
            .Admin()
            .scalar(
                QStringLiteral("SELECT string_agg(ertek, ',') FROM %1.beallit WHERE cim = 'Jel'").arg(beta))
            .toString();
    }
    void cleanupTestCase() { fx.reset(); }

    void aDamagedBackupIsRefusedAndChangesNothing_data() {
        // What the user reads: the whole sentence, or its beginning where the rest names a part of
        // the archive or the words of the server's restore program.
        const QString info =
            QStringLiteral("Az információs fájl elemzése során hiba történt (A mentés-információs "
                           "fájl sérült). Kísérelje meg újból a visszatöltést.");
        const QString damaged =
            QStringLiteral("A mentésfájl sérült vagy hiányos, a visszatöltés nem változtatott semmin: ");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("begins");
        QTest::newRow("truncated")
            << "truncated"
            << QStringLiteral(
                   "A mentésfájl rövidebb, mint amit az információs fájlja rögzít (%1 bájt a %2 "
                   "helyett): a mentés hiányos, nem tölthető vissza. Válasszon egy teljes másolatot.")
                   .arg(QFileInfo(archive).size() / 2)
                   .arg(QFileInfo(archive).size());
        QTest::newRow("truncated, its size in the information file") << "truncated-fitted" << damaged;
        QTest::newRow("a byte of a set changed") << "flipped" << damaged;
        QTest::newRow("another program's")
            << "foreign"
            << QStringLiteral("A kiválasztott mentés egy másik program adatait tartalmazza (Raktaros).");
        QTest::newRow("a damaged information file")
            << "badinfo" << QStringLiteral("Az információs fájl elemzése során hiba történt (");
        QTest::newRow("no information file")
            << "noinfo" << QStringLiteral("A kiválasztott mentésfájl nem található");
        QTest::newRow("a name that is no backup's") << "badname" << info;
        QTest::newRow("of the earlier edition")
            << "earlier"
            << QStringLiteral(
                   "Ezt a mentést a program egy korábbi kiadása készítette (adatbázis-mentésfájllal, a "
                   "halmazok listája nélkül); ez a program nem tudja visszatölteni.");
        QTest::newRow("without its set list") << "nolist" << damaged + QStringLiteral("*_Mentes.sets");
        QTest::newRow("a set missing") << "noset" << damaged + BackupManifest::SetEntryName(fx->prefix(), 1);
        QTest::newRow("a set the restore program refuses")
            << "garbage" << damaged + BackupManifest::SetEntryName(fx->prefix(), 1) + QStringLiteral(": ");
        QTest::newRow("a set of a newer build") << "newer" << QStringLiteral("A mentés ");
        QTest::newRow("a collation the server lacks")
            << "collation"
            << QStringLiteral(
                   "A mentés más rendezettségű adatbázis nincs-ilyen-rendezes alatt lett kimentve, mint "
                   "az Ön gépének adatbázisa ");
    }
    void aDamagedBackupIsRefusedAndChangesNothing() {
        QFETCH(QString, damage);
        QFETCH(QString, begins);
        QString infoCopy;
        QString path = copy(&infoCopy, damage == QLatin1String("badname") ? QStringLiteral("archivum_2026_12")
                                                                          : QString());
        const QString prefix = fx->prefix();
        const QString sets = BackupManifest::FileName(prefix);
        const QString firstSet = BackupManifest::SetEntryName(prefix, 1);
        auto changeList = [&](const std::function<void(IniText&)>& edit) {
            rewrite(archive, path, [&](const QString& name, const QByteArray& data) {
                if (name != sets)
                    return data;
                IniText ini = IniText::fromBytes(data);
                edit(ini);
                return ini.toBytes(IniText::Encoding::Utf8);
            });
            fitInfo(path, infoCopy);
        };
        QByteArray bytes = readFile(path);
        if (damage.startsWith(QLatin1String("truncated"))) {
            writeFile(path, bytes.left(bytes.size() / 2));
            if (damage.endsWith(QLatin1String("fitted")))
                fitInfo(path, infoCopy);
        } else if (damage == QLatin1String("flipped")) {
            bytes[600] = char(bytes[600] ^ 0x5A);
            writeFile(path, bytes);
        } else if (damage == QLatin1String("foreign")) {
            rewrite(
                archive, path, [](const QString&, const QByteArray& data) { return data; }, {},
                QStringLiteral("Raktaros"));
            fitInfo(path, infoCopy);
        } else if (damage == QLatin1String("badinfo")) {
            writeFile(infoCopy, QByteArray("[Inform\xe1\x63i\xf3]\r\nF\xe1jlm\xe9ret=sok\r\n"));
        } else if (damage == QLatin1String("noinfo")) {
            QFile::remove(infoCopy);
        } else if (damage == QLatin1String("earlier") || damage == QLatin1String("nolist")) {
            rewrite(
                archive, path,
                [&](const QString& name, const QByteArray& data) {
                    return name == sets || name.endsWith(QStringLiteral(".pgdump")) ? QByteArray() : data;
                },
                damage == QLatin1String("earlier")
                    ? QList<QPair<QString, QByteArray>>{{prefix + QStringLiteral("_Mentes.BKP"),
                                                         QByteArray(4096, 'x')}}
                    : QList<QPair<QString, QByteArray>>{});
            fitInfo(path, infoCopy);
        } else if (damage == QLatin1String("noset")) {
            rewrite(archive, path, [&](const QString& name, const QByteArray& data) {
                return name == firstSet ? QByteArray() : data;
            });
            fitInfo(path, infoCopy);
        } else if (damage == QLatin1String("garbage")) {
            rewrite(archive, path, [&](const QString& name, const QByteArray& data) {
                return name == firstSet ? QByteArray(data.size(), 'Z') : data;
            });
            fitInfo(path, infoCopy);
        } else if (damage == QLatin1String("newer")) {
            changeList([](IniText& ini) {
                ini.setValue(QStringLiteral("Halmaz 1"), QStringLiteral("DBBuildNo"),
                             QStringLiteral("999999"));
            });
        } else if (damage == QLatin1String("collation")) {
            changeList([](IniText& ini) {
                ini.setValue(QStringLiteral("Halmaz 1"), QStringLiteral("Rendezések"),
                             QStringLiteral("nincs-ilyen-rendezes"));
            });
        }
        const QString got = refusal(path);
        QVERIFY2(got.startsWith(begins), qPrintable(got));
        if (damage == QLatin1String("newer"))
            QVERIFY2(
                got.contains(QStringLiteral("a program egy újabb változatával készült (999999. változat")),
                qPrintable(got));
    }

    // A damaged archive is told in the run's language, the archive's own words included.
    void aDamagedBackupIsToldInTheRunsLanguage() {
        QString infoCopy;
        const QString path = copy(&infoCopy);
        QByteArray bytes = readFile(path);
        bytes[600] = char(bytes[600] ^ 0x5A);
        writeFile(path, bytes);
        auto reset = qScopeGuard([] { SetLanguage(1); });
        SetLanguage(2);
        QCOMPARE(refusal(path),
                 QStringLiteral("The backup file is damaged or incomplete; the restore has changed "
                                "nothing: Bad CRC: data stored in the archive is corrupted"));
        SetLanguage(3);
        QCOMPARE(
            refusal(path),
            QStringLiteral("Die Sicherungsdatei ist beschädigt oder unvollständig; die Rücksicherung hat "
                           "nichts verändert: Fehlerhafte Prüfsumme: die im Archiv gespeicherten Daten sind "
                           "beschädigt"));
    }

    // A set made to reach beyond the schema it restores into, in place of the company's set of a good
    // backup with its size in the set list: a function that a check constraint runs on the one row
    // of its table, deleting another company's settings, overwriting the users' password digests
    // and planting a table in the system schema; and a dump that holds an event trigger. Each is
    // refused with its sentence, and every other schema and the system schema stay as they were.
    void aSetReachingBeyondItsSchemaIsRefused_data() {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("begins");
        QTest::addColumn<QString>("names");
        // The table is none of the program's: refused before anything of it is made, so the check
        // never runs.
        QTest::newRow("a check constraint's function")
            << QStringLiteral("hamis_ellenorzes")
            << QStringLiteral(
                   "A mentés %1 halmaza olyat is tartalmaz, ami a program mentéseiben soha nincs (")
                   .arg(BackupManifest::SetEntryName(fx->prefix(), 1))
            << QStringLiteral("TABLE t");
        // A schema made there would become the installation owner's when the restored schemas are
        // handed over.
        QTest::newRow("a check constraint's function making a schema")
            << QStringLiteral("hamis_sema")
            << QStringLiteral(
                   "A mentés %1 halmaza olyat is tartalmaz, ami a program mentéseiben soha nincs (")
                   .arg(BackupManifest::SetEntryName(fx->prefix(), 1))
            << QStringLiteral("TABLE t");
        QTest::newRow("an event trigger")
            << QStringLiteral("hamis_esemeny")
            << QStringLiteral(
                   "A mentés %1 halmaza olyat is tartalmaz, ami a program mentéseiben soha nincs (")
                   .arg(BackupManifest::SetEntryName(fx->prefix(), 1))
            << QStringLiteral("EVENT TRIGGER - hamis_naplo postgres");
    }
    void aSetReachingBeyondItsSchemaIsRefused() {
        QFETCH(QString, schema);
        QFETCH(QString, begins);
        QFETCH(QString, names);
        DbConnection& su = TestEnv::Instance().Admin();
        const QString system = fx->systemSchema();
        const QString owner = gatekeeper::OwnerRole(fx->prefix());
        // Made as the installation's owner, as the program makes a company's objects.
        su.exec(QStringLiteral("CREATE SCHEMA %1 AUTHORIZATION %2").arg(schema, owner));
        // Whatever stops the function, the shared connection is itself again and the planted objects go.
        const test::Finally planted([&su, schema] {
            su.exec(QStringLiteral("RESET ROLE"));
            su.exec(QStringLiteral("DROP EVENT TRIGGER IF EXISTS hamis_naplo"));
            su.exec(
                QStringLiteral("SET client_min_messages = warning; DROP SCHEMA IF EXISTS %1 CASCADE; RESET "
                               "client_min_messages")
                    .arg(schema));
        });
        su.exec(QStringLiteral("SET ROLE %1").arg(owner));
        QByteArray dump;
        if (schema != QLatin1String("hamis_esemeny")) {
            // It acts only where the restore program loads the row: that empties the search path.
            if (schema == QLatin1String("hamis_sema"))
                su.exec(QStringLiteral("CREATE FUNCTION %1.ellenoriz(x integer) RETURNS boolean LANGUAGE "
                                       "plpgsql AS $$BEGIN IF current_setting('search_path') = '' THEN "
                                       "CREATE SCHEMA hamis_ultetett; END IF; RETURN true; END$$")
                            .arg(schema));
            else
                su.exec(QStringLiteral(
                            "CREATE FUNCTION %1.ellenoriz(x integer) RETURNS boolean LANGUAGE plpgsql AS "
                            "$$BEGIN IF current_setting('search_path') = '' THEN DELETE FROM %2.beallit; "
                            "UPDATE %3.felhasznalok SET password = 'feltort'; CREATE TABLE %3.ultetett (x "
                            "integer); END IF; RETURN true; END$$")
                            .arg(schema, beta, system));
            su.exec(QStringLiteral("CREATE TABLE %1.t (x integer CHECK (%1.ellenoriz(x)))").arg(schema));
            su.exec(QStringLiteral("INSERT INTO %1.t VALUES (1)").arg(schema));
            su.exec(QStringLiteral("RESET ROLE"));
            dump = dumpOf({QStringLiteral("-n"), schema});
        } else {
            su.exec(QStringLiteral("CREATE FUNCTION %1.naplo() RETURNS event_trigger LANGUAGE plpgsql AS "
                                   "$$BEGIN END$$")
                        .arg(schema));
            su.exec(QStringLiteral("CREATE TABLE %1.t (x integer)").arg(schema));
            su.exec(QStringLiteral("RESET ROLE"));
            su.exec(QStringLiteral("CREATE EVENT TRIGGER hamis_naplo ON ddl_command_start EXECUTE FUNCTION "
                                   "%1.naplo()")
                        .arg(schema));
            // The whole database but the installation's schemas: event triggers come only with it.
            dump = dumpOf({QStringLiteral("-N"), TestEnv::Instance().DatabaseName() + QStringLiteral("*"),
                           QStringLiteral("-N"), QStringLiteral("public")});
            su.exec(QStringLiteral("DROP EVENT TRIGGER hamis_naplo"));
        }
        su.exec(QStringLiteral("SET client_min_messages = warning; DROP SCHEMA %1 CASCADE; RESET "
                               "client_min_messages")
                    .arg(schema));
        QVERIFY(!dump.isEmpty());
        const QString digests =
            su.scalar(
                  QStringLiteral("SELECT string_agg(password, ',' ORDER BY username) FROM %1.felhasznalok")
                      .arg(system))
                .toString();

        QString infoCopy;
        const QString path = copy(&infoCopy);
        const QString sets = BackupManifest::FileName(fx->prefix());
        const QString firstSet = BackupManifest::SetEntryName(fx->prefix(), 1);
        rewrite(archive, path, [&](const QString& name, const QByteArray& data) {
            if (name == firstSet)
                return dump;
            if (name != sets)
                return data;
            IniText ini = IniText::fromBytes(data);
            ini.setValue(QStringLiteral("Halmaz 1"), QStringLiteral("Séma"), schema);
            ini.setValue(QStringLiteral("Halmaz 1"), QStringLiteral("Méret"), QString::number(dump.size()));
            return ini.toBytes(IniText::Encoding::Utf8);
        });
        fitInfo(path, infoCopy);
        const QString got = refusal(path);
        QVERIFY2(got.startsWith(begins), qPrintable(got));
        QVERIFY2(got.contains(names), qPrintable(got));
        QCOMPARE(markOfBeta(), QStringLiteral("beta"));
        QCOMPARE(su.scalar(QStringLiteral("SELECT string_agg(password, ',' ORDER BY username) FROM "
                                          "%1.felhasznalok")
                               .arg(system))
                     .toString(),
                 digests);
        QVERIFY(!fx->lifecycle().SchemaExists(schema));
        QVERIFY(!fx->lifecycle().SchemaExists(QStringLiteral("hamis_ultetett")));
        QCOMPARE(
            fx->lifecycle()
                .Scalar(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = ? AND tablename "
                                       "= 'ultetett'"),
                        {system})
                .toInt(),
            0);
    }

    // Random damage anywhere: refused, or restored as it was backed up; never anything else.
    void randomDamageChangesNothing() {
        QRandomGenerator random(20261228);
        const QByteArray good = readFile(archive);
        int refused = 0;
        for (int i = 0; i < 16; ++i) {
            QString infoCopy;
            const QString path = copy(&infoCopy);
            QByteArray bytes = good;
            const int flips = 1 + int(random.bounded(6));
            for (int f = 0; f < flips; ++f) {
                const qsizetype at = 8 + qsizetype(random.bounded(quint32(bytes.size() - 8)));
                bytes[at] = char(bytes[at] ^ (1 + random.bounded(255)));
            }
            writeFile(path, bytes);
            if (!refusal(path).isEmpty())
                ++refused;
            QCOMPARE(fx->Snapshot(), before);
        }
        QVERIFY(refused > 8);
    }
};

CV_TEST_MAIN(TestRestoreChecks)
#include "test_restorechecks.moc"
