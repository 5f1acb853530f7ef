// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/FileVersion.h"
#include "platform/ModuleRegistry.h"
#include "support/TestMain.h"
#include "testmodule/ITestModule.h"

using namespace cv;

// Checks how a module library is identified, registered, created and refused, using the library
// named by CV_TESTMODULE_FILE. Its class id and version are read from the file first, then the id
// is registered to that file, and only then can create hand out an ITestModule if the version lies
// within the caller's range. Registrations are shared through ModuleRegistry's static calls, so a
// test that needs the valid entry makes it itself.
class TestModules : public QObject {
    Q_OBJECT
    const QString file = QStringLiteral(CV_TESTMODULE_FILE);
    const QString classId = QStringLiteral("{6F1C2A9E-3B7D-4E21-9C4A-1D2E3F405162}");
private slots:
    void versionIsReadWithoutCreatingTheModule() {
        const auto meta = ModuleRegistry::readMetaData(file);
        QVERIFY(meta);
        QCOMPARE(meta->classId, classId);
        QCOMPARE(meta->version, build::Version());
        QCOMPARE(ReadFileVersion(file), std::optional<ProgramVersion>(build::Version()));
        QCOMPARE(SplitVersionBuild(build::Version().toString()), QString::number(build::Version().build));
        // An absent file gives an empty result from both readers, not an exception.
        QVERIFY(!ModuleRegistry::readMetaData(file + QStringLiteral(".missing")));
        QVERIFY(!ReadFileVersion(file + QStringLiteral(".missing")));
    }

    void registeredModuleIsCreated() {
        QCOMPARE(ModuleRegistry::selfRegister(file), classId);
        // The lookup takes the id in lower case though it was registered in upper case, and gives
        // back an absolute path.
        QCOMPARE(ModuleRegistry::moduleFile(classId.toLower()), QFileInfo(file).absoluteFilePath());
        ITestModule* module = ModuleRegistry::create<ITestModule>(classId, ProgramVersion{1, 0, 0, 0},
                                                                  ProgramVersion{99, 0, 0, 0});
        QVERIFY(module);
        QCOMPARE(module->Greet(QStringLiteral("Éva")), QStringLiteral("Szia, Éva"));
    }

    void refusals_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("minMajor");
        QTest::addColumn<int>("maxMajor");
        QTest::addColumn<QString>("key");
        QTest::newRow("too old") << classId << 2 << 99 << QStringLiteral("MSG_MODUL_VERZIO_HIBA");
        QTest::newRow("too new") << classId << 0 << 0 << QStringLiteral("MSG_MODUL_VERZIO_HIBA");
        // The range is wide, so only the absent registration can cause the refusal.
        QTest::newRow("not registered") << QStringLiteral("{00000000-0000-0000-0000-000000000001}") << 0 << 99
                                        << QStringLiteral("MSG_MODUL_NINCS_REGISZTRALVA");
    }
    void refusals() {
        QFETCH(QString, id);
        QFETCH(int, minMajor);
        QFETCH(int, maxMajor);
        QFETCH(QString, key);
        // Without a valid entry the version rows would fail with another key before their range
        // mattered.
        ModuleRegistry::selfRegister(file);
        try {
            ModuleRegistry::create<ITestModule>(id, ProgramVersion{minMajor, 0, 0, 0},
                                                ProgramVersion{maxMajor, 99, 99, 99999});
            QFAIL("module accepted");
        } catch (const EModuleError& e) {
            QCOMPARE(e.messageText().key(), key);
        }
    }

    void missingFileIsRefused() {
        // Registering accepts a path that does not exist; the refusal comes from create. The id
        // now points at the missing file, so a test added after this one must register the real
        // file again.
        ModuleRegistry::registerModule(classId, file + QStringLiteral(".gone"));
        QVERIFY_THROWS_EXCEPTION(EModuleError, ModuleRegistry::create<ITestModule>(
                                                   classId, ProgramVersion{}, ProgramVersion{99, 0, 0, 0}));
    }
};

CV_TEST_MAIN(TestModules)
#include "test_modules.moc"
