// SPDX-License-Identifier: LicenseRef-Corvantis
// Writing and reading archives: the names a folder walk stores, a tree that comes back with its
// bytes, dates and modes, streams from and to pipes, what happens to existing targets, unsafe names,
// the refusals of opening, the operation bracket and the error protocol, and the texts.
#include "ArchiveTestSupport.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "tools/ment/archive/TArchiver.h"

#include <QBuffer>
#include <QLocale>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <memory>
#include <sys/stat.h>
#include <vector>

using namespace cv;
using namespace cv::archive;
using namespace cv::test;

namespace {

// The date given to the stream entries, and the point from which the tests of existing targets
// count a year back and a year forward.
const QDateTime kJanuary = QDateTime(QDate(2008, 1, 1), QTime(10, 30), Qt::LocalTime);

// The stored names an archive lists, folder entries included.
QStringList listedNames(const QString& archive) {
    // Errors are not handled here: an exception from opening or from a segment that cannot be
    // found passes to the caller, which may wrap the call in Refusal. The reader is closed by its
    // destructor.
    TArchiver reader;
    reader.SetFileName(archive);
    // Without this option folder entries such as "Empty\." would not be reported, and the lists
    // compared by the tests would lack them.
    reader.SetOptions(TOptions(reader.Options()).include(oShowEmptyFolders));
    QStringList names;
    reader.OnEnumeration = [&](TArchiverRoot&, const TFileEntry& e) { names << e.Name; };
    reader.Open();
    reader.EnumerateFiles();
    return names;
}

// Extracts an archive into a folder with the reader's defaults of the backup tool.
void extractAll(const QString& archive, const QString& folder,
                TRestoreAction action = TRestoreAction::raOverwrite, bool restorePath = true) {
    TArchiver reader;
    reader.SetFileName(archive);
    reader.SetExtractPath(folder);
    reader.SetRestoreAction(action);
    // Together with an explicit restore action this keeps the extraction free of questions: an
    // existing target is settled by the action, and the first error is raised as an exception that
    // the test can catch.
    reader.SetErrorAction(TErrorAction::eaAbort);
    reader.SetOptions(TOptions(reader.Options()).set(oRestorePath, restorePath));
    reader.Open();
    reader.ExtractFiles();
    reader.Close();
}

// An archive holding streams of the given stored names and contents, the writer set up first.
void writeStreams(const QString& archive, const QList<QPair<QString, QByteArray>>& entries,
                  const std::function<void(TArchiver&)>& setUp = {}) {
    TArchiver writer;
    writer.SetFileName(archive);
    writer.SetErrorAction(TErrorAction::eaAbort);
    // The caller's settings come before Open, so that block size, segment size, solid mode and the
    // handlers that ask for a key hold from the first byte written. An archive that already exists
    // is opened and added to, which the test of solid archives uses.
    if (setUp)
        setUp(writer);
    writer.Open();
    for (const auto& [name, content] : entries) {
        QBuffer buffer;
        buffer.setData(content);
        buffer.open(QIODevice::ReadOnly);
        // The helper returns void because QVERIFY leaves the function without a value when it
        // fails.
        QVERIFY(writer.AddStream(name, buffer, kJanuary, 0x20));
    }
    writer.Close();
}

// The offset of the first block's payload of the first entry of a stored name of n bytes.
qsizetype firstPayload(qsizetype nameLength) {
    // Header, fixed part of the record, name, then the length and check of the block. A name of
    // five bytes gives 273 + 45 + 5 + 8 = 331. The length counts stored bytes, not characters.
    return 273 + 45 + nameLength + 8;
}

} // namespace

// The tests share no archive: each takes a folder of its own from TmpfsFolder. What they do share
// is the process itself, that is the default locale, the umask, the temporary folder and the
// dialog texts, so a test that changes one of these must allow for the tests after it.
class TestArchiveReadWrite : public QObject {
    Q_OBJECT

    // The temporary folder of this program alone: the tests count the temporary files a solid
    // archive leaves, which other programs running at the same time do not add to.
    QTemporaryDir m_temporary;

private slots:
    void initTestCase() {
        QVERIFY(m_temporary.isValid());
        // QDir::tempPath reads TMPDIR when it is called, so the setting works for the rest of the
        // run, and programs started by the tests inherit it. The path is compared in canonical
        // form because tempPath resolves links.
        qputenv("TMPDIR", QFile::encodeName(m_temporary.path()));
        QCOMPARE(QDir::tempPath(), QDir(m_temporary.path()).canonicalPath());
    }
    // Runs before each test and undoes the Hungarian locale that some of them set; without it the
    // digit grouping in later status texts would depend on the order of the tests.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void folderWalkStoresTheDocumentedNames_data() {
        QTest::addColumn<TPathStorage>("storage");
        QTest::addColumn<bool>("includeStart");
        QTest::addColumn<bool>("recurse");
        QTest::addColumn<bool>("storeEmpty");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("relative") << TPathStorage::psRelative << false << true << true
                                  << QStringList{"a.txt", "Empty\\.", "Sub\\b.txt"};
        QTest::newRow("with the starting folder")
            << TPathStorage::psRelative << true << true << true
            << QStringList{"Log\\a.txt", "Log\\Empty\\.", "Log\\Sub\\b.txt"};
        // The empty folder is left out here although empty folders are to be stored: without
        // recursion the walk does not go into subfolders at all.
        QTest::newRow("no subfolders")
            << TPathStorage::psRelative << false << false << true << QStringList{"a.txt"};
        QTest::newRow("no empty folders")
            << TPathStorage::psRelative << false << true << false << QStringList{"a.txt", "Sub\\b.txt"};
        // With names alone the folder entry shrinks to ".", and files of different folders are no
        // longer told apart.
        QTest::newRow("name only") << TPathStorage::psNone << false << true << true
                                   << QStringList{"a.txt", ".", "b.txt"};
        // "@" stands for the path of Prog, known only at run time. With whole paths the starting
        // folder Log is part of the names even though the option for it is off.
        QTest::newRow("whole path") << TPathStorage::psWhole << false << true << true
                                    << QStringList{"@\\Log\\a.txt", "@\\Log\\Empty\\.", "@\\Log\\Sub\\b.txt"};
    }
    void folderWalkStoresTheDocumentedNames() {
        QFETCH(TPathStorage, storage);
        QFETCH(bool, includeStart);
        QFETCH(bool, recurse);
        QFETCH(bool, storeEmpty);
        QFETCH(QStringList, names);
        const auto dir = TmpfsFolder();
        WriteBytes(dir->filePath(QStringLiteral("Prog/Log/a.txt")), "a");
        WriteBytes(dir->filePath(QStringLiteral("Prog/Log/Sub/b.txt")), "b");
        QVERIFY(QDir().mkpath(dir->filePath(QStringLiteral("Prog/Log/Empty"))));
        TArchiver writer;
        writer.SetFileName(dir->filePath(QStringLiteral("a.mmm")));
        writer.SetPathStorage(storage);
        // The set is copied, changed and given back, so options that are not named here keep the
        // writer's defaults.
        writer.SetOptions(TOptions(writer.Options())
                              .set(oIncludeStartingDirectory, includeStart)
                              .set(oRecurseFolders, recurse)
                              .set(oStoreEmptyFolders, storeEmpty));
        QVERIFY(writer.AddDirectory(dir->filePath(QStringLiteral("Prog/Log"))));
        writer.Close();
        const QString prog =
            QString(dir->filePath(QStringLiteral("Prog"))).replace(QLatin1Char('/'), QLatin1Char('\\'));
        // The separators of the temporary path are turned to backslashes first, because stored
        // names use them. The rows without "@" are not changed by this.
        names.replaceInStrings(QStringLiteral("@"), prog);
        QCOMPARE(listedNames(dir->filePath(QStringLiteral("a.mmm"))), names);
    }

    // Neither the archive itself nor a pipe, which would never end, is read into the archive.
    void archiveAndPipesAreNotAdded() {
        const auto dir = TmpfsFolder();
        WriteBytes(dir->filePath(QStringLiteral("dump.bkp")), "dump");
        // Opening a pipe that has no writer for reading would block, so the walk has to recognise
        // it before it tries to read it.
        QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {dir->filePath(QStringLiteral("cso"))}), 0);
        TArchiver writer;
        // The "./" makes the archive's name differ from the path the walk finds in the same
        // folder, so comparing the two texts as they stand would not notice that they are one
        // file.
        writer.SetFileName(dir->filePath(QStringLiteral("./mentes.mmm")));
        QVERIFY(writer.AddDirectory(dir->path()));
        writer.Close();
        QCOMPARE(listedNames(dir->filePath(QStringLiteral("mentes.mmm"))), QStringList{"dump.bkp"});
    }

    void missingFolderOrFileAddsNothing() {
        const auto dir = TmpfsFolder();
        TArchiver writer;
        writer.SetFileName(dir->filePath(QStringLiteral("a.mmm")));
        // A source that does not exist is reported by the return value, not by an exception. The
        // archive is created all the same and consists of its 273-byte header.
        QVERIFY(!writer.AddDirectory(dir->filePath(QStringLiteral("nincs"))));
        QVERIFY(!writer.AddFile(dir->filePath(QStringLiteral("nincs.txt"))));
        writer.Close();
        QCOMPARE(QFileInfo(dir->filePath(QStringLiteral("a.mmm"))).size(), 273);
    }

    void treeComesBackWithBytesDatesAndModes() {
        const auto dir = TmpfsFolder();
        const QString src = dir->filePath(QStringLiteral("src"));
        // The quarter of a second checks that a date survives its way through a day number with a
        // fraction, where a millisecond is about 1.16e-8 of a day.
        const QDateTime in1980(QDate(1980, 3, 1), QTime(8, 15, 30, 250), Qt::LocalTime);
        // 5 MiB are 80 blocks of the default 64 KiB, and random bytes do not compress; the next
        // file has no bytes at all, so both ends of the block loop are covered.
        WriteBytes(src + QStringLiteral("/big.bin"), RandomBytes(5 * 1024 * 1024), kJanuary);
        WriteBytes(src + QStringLiteral("/üres.txt"), QByteArray(), kJanuary);
        WriteBytes(src + QStringLiteral("/Ügyfelek/árvíztűrő tükörfúrógép.txt"), QByteArray(200000, 'a'),
                   in1980);
        WriteBytes(src + QStringLiteral("/Ügyfelek/írásvédett.txt"), "csak olvasható", in1980);
        // Set after the content and the date have been written, since the file can no longer be
        // opened for writing by an ordinary user afterwards.
        QVERIFY(QFile::setPermissions(src + QStringLiteral("/Ügyfelek/írásvédett.txt"),
                                      QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        QVERIFY(QDir().mkpath(src + QStringLiteral("/Üres mappa")));
        TArchiver writer;
        writer.SetFileName(dir->filePath(QStringLiteral("a.mmm")));
        writer.SetErrorAction(TErrorAction::eaAbort);
        QVERIFY(writer.AddDirectory(src));
        writer.Close();

        const QString out = dir->filePath(QStringLiteral("out"));
        extractAll(dir->filePath(QStringLiteral("a.mmm")), out);
        for (const QString& name : {QStringLiteral("big.bin"), QStringLiteral("üres.txt"),
                                    QStringLiteral("Ügyfelek/árvíztűrő tükörfúrógép.txt"),
                                    QStringLiteral("Ügyfelek/írásvédett.txt")}) {
            const QFileInfo back(out + QLatin1Char('/') + name);
            const QFileInfo original(src + QLatin1Char('/') + name);
            QVERIFY2(back.exists(), qPrintable(name));
            QCOMPARE(ReadBytes(back.filePath()), ReadBytes(original.filePath()));
            QCOMPARE(back.lastModified(), original.lastModified());
            // Only the owner's write permission is compared, because the read-only attribute is
            // all that the record keeps of the mode.
            QCOMPARE(bool(back.permissions() & QFileDevice::WriteOwner),
                     bool(original.permissions() & QFileDevice::WriteOwner));
        }
        QVERIFY(QFileInfo(out + QStringLiteral("/Üres mappa")).isDir());
        // Compared with the fixed date itself: the loop above compares with the source file and
        // would also accept a date that was never set there. A read-only target is the hard case,
        // as its date must be set although it may not be written.
        QCOMPARE(QFileInfo(out + QStringLiteral("/Ügyfelek/írásvédett.txt")).lastModified(), in1980);
    }

    void streamsArePackedFromAPipeAndReadIntoOne() {
        const auto dir = TmpfsFolder();
        // 300000 bytes that do not compress followed by 400000 that do. In blocks of 4096 bytes
        // that makes 171 blocks, raw and compressed ones within a single entry.
        const QByteArray dump = RandomBytes(300000) + QByteArray(400000, 'z');
        WriteBytes(dir->filePath(QStringLiteral("dump.bin")), dump);
        QProcess producer;
        producer.start(QStringLiteral("cat"), {dir->filePath(QStringLiteral("dump.bin"))});
        QVERIFY(producer.waitForStarted());
        TArchiver writer;
        writer.SetFileName(dir->filePath(QStringLiteral("a.mmm")));
        writer.SetErrorAction(TErrorAction::eaAbort);
        writer.SetBlockSize(4096);
        // The process is read as a sequential device: its size is unknown until its end, and it
        // cannot be rewound. The name is given with a slash and listed below with a backslash.
        QVERIFY(writer.AddStream(QStringLiteral("Adatok/ceg_2008.dump"), producer, kJanuary, 0x20));
        // The result is not checked: the process may have ended while the stream was being packed,
        // and waitForFinished returns false then. The exit code below is what counts.
        producer.waitForFinished();
        QCOMPARE(producer.exitCode(), 0);
        writer.Close();
        QCOMPARE(listedNames(dir->filePath(QStringLiteral("a.mmm"))), QStringList{"Adatok\\ceg_2008.dump"});

        QProcess consumer;
        consumer.start(QStringLiteral("sh"),
                       {QStringLiteral("-c"),
                        QStringLiteral("cat > '%1'").arg(dir->filePath(QStringLiteral("back.bin")))});
        QVERIFY(consumer.waitForStarted());
        TArchiver reader;
        reader.SetFileName(dir->filePath(QStringLiteral("a.mmm")));
        QVERIFY(reader.ExtractToDevice(QStringLiteral("Adatok\\ceg_2008.dump"), consumer));
        // A name that the archive does not hold gives false and writes nothing to the device; the
        // comparison of back.bin at the end would show stray bytes.
        QVERIFY(!reader.ExtractToDevice(QStringLiteral("Adatok\\other.dump"), consumer));
        // Closing the channel gives cat the end of its input. Without it cat would go on reading,
        // and waitForFinished would run into its time limit.
        consumer.closeWriteChannel();
        QVERIFY(consumer.waitForFinished());
        QCOMPARE(ReadBytes(dir->filePath(QStringLiteral("back.bin"))), dump);
    }

    void compressionLevelMayChangeBetweenEntries() {
        const auto dir = TmpfsFolder();
        const QByteArray text = QByteArray("Számla sor, nettó, áfa, bruttó\n").repeated(3000);
        WriteBytes(dir->filePath(QStringLiteral("src/a.txt")), text);
        WriteBytes(dir->filePath(QStringLiteral("src/b.txt")), text);
        TArchiver writer;
        writer.SetFileName(dir->filePath(QStringLiteral("a.mmm")));
        QList<qint32> stored;
        writer.OnFileAdded = [&](TArchiverRoot&, const TFileEntry& e) { stored << e.StoredSize; };
        // The level is read when an entry is added, so the archive stays open between the two
        // calls and holds one raw and one compressed entry.
        writer.SetCompressionLevel(TCompressionLevel::clNone);
        QVERIFY(writer.AddFile(dir->filePath(QStringLiteral("src/a.txt"))));
        writer.SetCompressionLevel(TCompressionLevel::clMaximum);
        QVERIFY(writer.AddFile(dir->filePath(QStringLiteral("src/b.txt"))));
        writer.Close();
        QCOMPARE(stored.size(), 2);
        // The text is longer than one block of 65536 bytes and shorter than two, hence two blocks;
        // the stored size counts the 8 bytes at the head of each.
        QCOMPARE(stored[0], qint32(text.size() + 8 * 2)); // two raw blocks
        QVERIFY2(stored[1] < text.size() / 10, "the second entry is compressed");
        extractAll(dir->filePath(QStringLiteral("a.mmm")), dir->filePath(QStringLiteral("out")));
        QCOMPARE(ReadBytes(dir->filePath(QStringLiteral("out/a.txt"))), text);
        QCOMPARE(ReadBytes(dir->filePath(QStringLiteral("out/b.txt"))), text);
    }

    void commentIsSetOnlyOnAnEmptyArchive() {
        const auto dir = TmpfsFolder();
        const QString archive = dir->filePath(QStringLiteral("a.mmm"));
        WriteBytes(dir->filePath(QStringLiteral("a.txt")), "a");
        {
            TArchiver writer;
            writer.SetFileName(archive);
            writer.SetComment(QStringLiteral("Éves zárás"));
            QVERIFY(writer.AddFile(dir->filePath(QStringLiteral("a.txt"))));
            // An entry exists by now, so this second comment is dropped without an error. There is
            // no Close here: the writer's destructor finishes the file at the end of the scope.
            writer.SetComment(QStringLiteral("Másik"));
        }
        TArchiver reader;
        reader.SetFileName(archive);
        QString shown;
        // Set before Open, because the comment is shown while the archive is being opened.
        reader.OnShowComment = [&](TArchiverRoot&, const QString& c) { shown = c; };
        reader.Open();
        QCOMPARE(shown, QStringLiteral("Éves zárás"));
        // The end offset includes the comment, so the entry behind it still begins where the
        // reader looks for it.
        QCOMPARE(reader.Header().EndOffset, qint32(QFileInfo(archive).size()));
        QCOMPARE(listedNames(archive), QStringList{"a.txt"});
    }

    void readOnlyArchiveRefusesNewEntries() {
        const auto dir = TmpfsFolder();
        const QString archive = dir->filePath(QStringLiteral("a.mmm"));
        WriteBytes(dir->filePath(QStringLiteral("a.txt")), "a");
        TArchiver writer;
        writer.SetFileName(archive);
        writer.SetErrorAction(TErrorAction::eaAbort);
        // The mark acts from the next opening on: the first AddFile, which creates the archive,
        // still succeeds, and the second one fails after Close and Open.
        writer.SetOptions(TOptions(writer.Options()).include(oCreateReadOnly));
        QVERIFY(writer.AddFile(dir->filePath(QStringLiteral("a.txt"))));
        writer.Close();
        writer.Open();
        // Refusal gives the text of the exception that the call raises, and an empty text when it
        // raises none. With eaAbort the error is raised instead of being put to the user as a
        // question.
        QCOMPARE(Refusal([&] { writer.AddFile(dir->filePath(QStringLiteral("a.txt"))); }),
                 QStringLiteral("Archive is ReadOnly"));
        writer.Close();
        QCOMPARE(listedNames(archive), QStringList{"a.txt"});
    }

    void openingRefusesWhatItCannotUse_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("badSignature");
        QTest::addColumn<QString>("refusal");
        // The counterpart of the refusals: the same rewriting of the bytes with the valid version
        // must leave an archive that opens, which shows that the other rows fail because of their
        // number.
        QTest::newRow("version 1") << 1 << false << QString();
        QTest::newRow("version 2") << 2 << false << "Unknown version";
        QTest::newRow("version 0") << 0 << false << "Unknown version";
        QTest::newRow("version -1") << -1 << false << "Unknown version";
        QTest::newRow("no signature") << 1 << true << "Bad signature: file \"@\" is not a valid archive";
    }
    void openingRefusesWhatItCannotUse() {
        QFETCH(int, version);
        QFETCH(bool, badSignature);
        QFETCH(QString, refusal);
        const auto dir = TmpfsFolder();
        const QString archive = dir->filePath(QStringLiteral("a.mmm"));
        {
            TArchiver writer;
            writer.SetFileName(archive);
            writer.Open();
        }
        QByteArray bytes = ReadBytes(archive);
        // The version is at offset 4 and the signature at 0. The version is left at 1 in the row
        // without signature, so that the refusal there can only come from the signature.
        PutInt32(bytes, 4, version);
        if (badSignature)
            PutInt32(bytes, 0, 0x4B50);
        WriteBytes(archive, bytes);
        TArchiver reader;
        reader.SetFileName(archive);
        QCOMPARE(Refusal([&] { reader.Open(); }), refusal.replace(QLatin1Char('@'), archive));
        // A refused archive must not stay half open. The text replaced in the comparison above is
        // still empty exactly for the row that opens.
        QCOMPARE(reader.IsOpen(), refusal.isEmpty());
    }

    void openingKeepsTheFileDirectory() {
        const auto dir = TmpfsFolder();
        const QString archive = dir->filePath(QStringLiteral("a.mmm"));
        writeStreams(archive, {{"a.txt", "a"}, {"Sub\\b.txt", "bb"}});
        TArchiver reader;
        reader.SetFileName(archive);
        // With this option Open itself reads the entries into FileList; no EnumerateFiles is
        // needed before the loop.
        reader.SetOptions(TOptions(reader.Options()).include(oMaintainFileDirectory));
        int cleared = 0;
        reader.OnClearFileList = [&](TArchiverRoot&) { ++cleared; };
        reader.Open();
        QStringList names;
        QList<qint32> sizes;
        for (const TFileObject& o : reader.FileList()) {
            names << o.FileEntry.Name;
            sizes << o.FileEntry.FileSize;
        }
        QCOMPARE(names, QStringList({"a.txt", "Sub\\b.txt"}));
        QCOMPARE(sizes, QList<qint32>({1, 2}));
        reader.Close();
        QVERIFY(reader.FileList().isEmpty());
        // Opening and closing both empty the list, and the host is told so. The test asks for at
        // least two calls and leaves the exact number open.
        QVERIFY(cleared >= 2);
    }

    void hostMayRefuseTheArchive() {
        const auto dir = TmpfsFolder();
        const QString archive = dir->filePath(QStringLiteral("a.mmm"));
        TArchiver writer;
        writer.SetFileName(archive);
        writer.OnWriteUserData = [](TArchiverRoot&, TUserData& data) {
            // The user data is a plain byte area that the host fills. Here it holds a counted
            // text: the length 3 at index 63 and the letters from 64 on, which the reader's
            // handler takes apart in the same way.
            data[63] = 3;
            data[64] = 'c';
            data[65] = 'e';
            data[66] = 'g';
        };
        writer.Open();
        writer.Close();
        TArchiver reader;
        reader.SetFileName(archive);
        QByteArray seen;
        reader.OnAcceptArchive = [&](TArchiverRoot&, const TArchiveHeader& h, bool& accept) {
            seen = QByteArray(reinterpret_cast<const char*>(h.UserData.data()) + 64, h.UserData[63]);
            // The handler sees the header before the archive counts as open. Its refusal becomes
            // an exception, and IsOpen stays false.
            accept = false;
        };
        QCOMPARE(Refusal([&] { reader.Open(); }), QStringLiteral("This archive can not be used"));
        QCOMPARE(seen, QByteArray("ceg"));
        QVERIFY(!reader.IsOpen());
    }

    void readerCannotCreateAndWriterNeedsAFolder() {
        const auto dir = TmpfsFolder();
        // The extracting class alone: for a file that does not exist it has nothing to open and
        // refuses, where a TArchiver would create it.
        TCustomExtractor reader;
        reader.SetFileName(dir->filePath(QStringLiteral("nincs.mmm")));
        QCOMPARE(Refusal([&] { reader.Open(); }), QStringLiteral("This component can not create an archive"));
        TArchiver writer;
        // A name without a folder is refused even though the current folder would do; an archive
        // has to be named with its path. The next case shows that folders which do not exist yet
        // are created, several levels deep.
        writer.SetFileName(QStringLiteral("bare.mmm"));
        QCOMPARE(Refusal([&] { writer.Open(); }), QStringLiteral("Can not create directory"));
        TArchiver nested;
        nested.SetFileName(dir->filePath(QStringLiteral("a/b/c/n.mmm")));
        nested.Open();
        QVERIFY(nested.IsOpen());
        QVERIFY(QFileInfo::exists(dir->filePath(QStringLiteral("a/b/c/n.mmm"))));
        TArchiver unnamed;
        QCOMPARE(Refusal([&] { unnamed.Open(); }),
                 QStringLiteral("\"Archiver\" needs property \"FileName\""));
    }

    void reentryFromAProgressEventIsRefused() {
        const auto dir = TmpfsFolder();
        writeStreams(dir->filePath(QStringLiteral("a.mmm")), {{"a.txt", "a"}, {"b.txt", "b"}});
        ScriptedDialogs dialogs;
        // Allowed, not expected: the busy message may come any number of times, each answered with
        // OK, and the count is checked afterwards.
        dialogs.allow(QStringLiteral("ArchiverBusy"), mrOk);
        TArchiver reader;
        reader.SetFileName(dir->filePath(QStringLiteral("a.mmm")));
        reader.SetExtractPath(dir->filePath(QStringLiteral("out")));
        reader.SetRestoreAction(TRestoreAction::raOverwrite);
        int calls = 0;
        bool busySeen = false;
        reader.OnFileProgress = [&](TArchiverRoot& sender, int) {
            busySeen = busySeen || sender.IsBusy();
            // Acts once, in the middle of the extraction. The counter goes on rising, so later
            // progress events do not start the calls again.
            if (++calls == 2) {
                sender.Close();
                sender.Open();
                reader.EnumerateFiles();
                reader.ExtractFiles();
            }
        };
        reader.Open();
        reader.ExtractFiles();
        QVERIFY(busySeen);
        QVERIFY(reader.IsOpen());
        // Three messages for four calls, so one of the calls passes in silence. None of them may
        // disturb the running extraction: the archive is still open afterwards, and b.txt has been
        // written to its end.
        QCOMPARE(dialogs.shown().size(), 3);
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("Component TArchiver is busy. Abort current operation and try again"));
        QCOMPARE(ReadBytes(dir->filePath(QStringLiteral("out/b.txt"))), QByteArray("b"));
        QVERIFY(!reader.IsBusy());
    }

    void damagedBlockFollowsTheErrorAction_data() {
        QTest::addColumn<TErrorAction>("action");
        // The handler's choice wins over the property, in both directions. An abort chosen by the
        // handler is silent, whereas eaAbort without a handler raises the error with its text.
        QTest::addColumn<int>("handlerAction"); // -1: no OnError handler
        QTest::addColumn<QString>("refusal");   // "abort": a silent abort
        QTest::addColumn<bool>("secondExtracted");
        QTest::newRow("abort raises")
            << TErrorAction::eaAbort << -1 << "Bad CRC: data stored in the archive is corrupted" << false;
        QTest::newRow("continue skips") << TErrorAction::eaContinue << -1 << QString() << true;
        QTest::newRow("handler continues")
            << TErrorAction::eaAbort << int(TErrorAction::eaContinue) << QString() << true;
        QTest::newRow("handler aborts silently")
            << TErrorAction::eaContinue << int(TErrorAction::eaAbort) << "abort" << false;
    }
    void damagedBlockFollowsTheErrorAction() {
        QFETCH(TErrorAction, action);
        QFETCH(int, handlerAction);
        QFETCH(QString, refusal);
        QFETCH(bool, secondExtracted);
        const auto dir = TmpfsFolder();
        const QString archive = dir->filePath(QStringLiteral("a.mmm"));
        writeStreams(archive, {{"a.txt", "aaaaaaaaaa"}, {"b.txt", "bbb"}});
        QByteArray bytes = ReadBytes(archive);
        // Changes the third byte of the first payload and leaves the stored check as it was, so
        // the block can still be read but no longer matches it.
        bytes[firstPayload(5) + 2] = 'X';
        WriteBytes(archive, bytes);
        TArchiver reader;
        reader.SetFileName(archive);
        reader.SetExtractPath(dir->filePath(QStringLiteral("out")));
        reader.SetRestoreAction(TRestoreAction::raOverwrite);
        reader.SetErrorAction(action);
        QString failedFile;
        if (handlerAction >= 0)
            reader.OnError = [&](TArchiverRoot&, const std::exception&, const TFileEntry& e,
                                 TErrorAction& a) {
                failedFile = e.Name;
                a = TErrorAction(handlerAction);
            };
        reader.Open();
        bool aborted = false;
        QString text;
        try {
            reader.ExtractFiles();
        } catch (const EAbort&) {
            aborted = true;
        } catch (const ECorvantis& e) {
            text = e.message();
        }
        // The two kinds of exception and the undisturbed run are folded into one text: "abort",
        // the message, or nothing.
        QCOMPARE(aborted ? QStringLiteral("abort") : text, refusal);
        // Whatever the action, the damaged file must not remain in the folder, not even with the
        // part read so far.
        QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("out/a.txt"))));
        QCOMPARE(QFileInfo::exists(dir->filePath(QStringLiteral("out/b.txt"))), secondExtracted);
        if (handlerAction >= 0)
            QCOMPARE(failedFile, QStringLiteral("a.txt"));
    }

    void askedErrorYesToAllStopsAskingForTheOperation() {
        const auto dir = TmpfsFolder();
        const QString archive = dir->filePath(QStringLiteral("a.mmm"));
        writeStreams(archive, {{"a.txt", "aaaa"}, {"b.txt", "bbbb"}, {"c.txt", "cccc"}});
        QByteArray bytes = ReadBytes(archive);
        bytes[firstPayload(5)] = 'X';
        // The first payload of the second entry: the 4 bytes of the first payload, then a record
        // of 45 + 5 bytes and a block head of 8 lead from 331 to 393. Two of the three entries are
        // damaged this way.
        bytes[firstPayload(5) + 4 + 45 + 5 + 8] = 'X';
        WriteBytes(archive, bytes);
        ScriptedDialogs dialogs;
        TArchiver reader;
        reader.SetFileName(archive);
        reader.SetExtractPath(dir->filePath(QStringLiteral("out")));
        reader.SetRestoreAction(TRestoreAction::raOverwrite);
        // One expected question for two damaged entries: the answer "yes to all" has to cover the
        // second. No error action is set, since asking is the default.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("CanContinue"))
            .containing(QStringLiteral("Bad CRC: data stored in the archive is corrupted"))
            .answer(mrYesToAll);
        reader.ExtractFiles();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(ReadBytes(dir->filePath(QStringLiteral("out/c.txt"))), QByteArray("cccc"));
        // The next operation asks again; No stops it.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("CanContinue")).answer(mrNo);
        // "Yes to all" was valid for the previous extraction only. The same reader meets the
        // damage in a.txt again, asks, and turns No into a silent abort.
        QVERIFY_THROWS_EXCEPTION(EAbort, reader.ExtractFiles());
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void existingTargetsFollowTheRestoreAction_data() {
        QTest::addColumn<TRestoreAction>("action");
        QTest::addColumn<QByteArray>("older");    // an existing target older than the entry
        QTest::addColumn<QByteArray>("newer");    // an existing target newer than the entry
        QTest::addColumn<bool>("missingCreated"); // a target that does not exist
        QTest::newRow("overwrite") << TRestoreAction::raOverwrite << QByteArray("archived")
                                   << QByteArray("archived") << true;
        QTest::newRow("skip") << TRestoreAction::raSkip << QByteArray("old") << QByteArray("new") << true;
        // Update compares dates: the target from 2007 gives way to the entry from 2008, the one
        // from 2009 is kept, and a file that is not there yet is created.
        QTest::newRow("update") << TRestoreAction::raUpdate << QByteArray("archived") << QByteArray("new")
                                << true;
        // Here the dates do not matter and both targets are replaced; what differs from
        // overwriting is that missing.txt is not created.
        QTest::newRow("existing only")
            << TRestoreAction::raExistingOnly << QByteArray("archived") << QByteArray("archived") << false;
        QTest::newRow("update existing")
            << TRestoreAction::raUpdateExisting << QByteArray("archived") << QByteArray("new") << false;
    }
    void existingTargetsFollowTheRestoreAction() {
        QFETCH(TRestoreAction, action);
        QFETCH(QByteArray, older);
        QFETCH(QByteArray, newer);
        QFETCH(bool, missingCreated);
        const auto dir = TmpfsFolder();
        const QString archive = dir->filePath(QStringLiteral("a.mmm"));
        writeStreams(archive,
                     {{"older.txt", "archived"}, {"newer.txt", "archived"}, {"missing.txt", "archived"}});
        const QString out = dir->filePath(QStringLiteral("out"));
        WriteBytes(out + QStringLiteral("/older.txt"), "old", kJanuary.addYears(-1));
        WriteBytes(out + QStringLiteral("/newer.txt"), "new", kJanuary.addYears(1));
        // The helper aborts at the first error, so a target that is passed over must not count as
        // one, or the later entries would not be reached.
        extractAll(archive, out, action);
        QCOMPARE(ReadBytes(out + QStringLiteral("/older.txt")), older);
        QCOMPARE(ReadBytes(out + QStringLiteral("/newer.txt")), newer);
        QCOMPARE(QFileInfo::exists(out + QStringLiteral("/missing.txt")), missingCreated);
    }

    void overwriteQuestionAsksForExistingTargets() {
        const auto dir = TmpfsFolder();
        const QString archive = dir->filePath(QStringLiteral("a.mmm"));
        writeStreams(archive, {{"a.txt", "archived"}, {"b.txt", "archived"}, {"c.txt", "archived"}});
        const QString out = dir->filePath(QStringLiteral("out"));
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            WriteBytes(out + QLatin1Char('/') + QLatin1String(name), "old");
        ScriptedDialogs dialogs;
        // The question shows the full path of the target and the size of the file that would be
        // lost, 3 bytes for "old". Asking is the default; this reader is given no restore action.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("ConfirmFileOverwrite"))
            .containing(QStringLiteral("Replace File :\n") + out + QStringLiteral("/a.txt\n3 bytes"))
            .answer(mrNo);
        // The second question is about b.txt, and its answer also covers c.txt, which is why three
        // existing files lead to two questions. The No for a.txt applied to that file alone.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("ConfirmFileOverwrite")).answer(mrYesToAll);
        TArchiver reader;
        reader.SetFileName(archive);
        reader.SetExtractPath(out);
        reader.ExtractFiles();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(ReadBytes(out + QStringLiteral("/a.txt")), QByteArray("old"));
        QCOMPARE(ReadBytes(out + QStringLiteral("/b.txt")), QByteArray("archived"));
        QCOMPARE(ReadBytes(out + QStringLiteral("/c.txt")), QByteArray("archived"));
    }

    void storedFoldersLandBelowTheExtractPath_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("restorePath");
        QTest::addColumn<QString>("target");
        QTest::newRow("folder restored") << "Sub\\a.txt" << true << "Sub/a.txt";
        QTest::newRow("folder dropped") << "Sub\\a.txt" << false << "a.txt";
        // A drive or a server with its share is cut off, and the rest is placed below the extract
        // path. Only a colon after a drive letter counts as a drive; the last row keeps its colons
        // as parts of the names.
        QTest::newRow("drive dropped") << "C:\\Windows\\a.txt" << true << "Windows/a.txt";
        QTest::newRow("server dropped") << "\\\\szerver\\megosztas\\Adatok\\a.txt" << true << "Adatok/a.txt";
        QTest::newRow("root dropped") << "\\etc\\a.txt" << true << "etc/a.txt";
        QTest::newRow("slash separates") << "Sub/Deep/a.txt" << true << "Sub/Deep/a.txt";
        QTest::newRow("colon in front") << ":Sub\\:a.txt" << true << ":Sub/:a.txt";
    }
    void storedFoldersLandBelowTheExtractPath() {
        QFETCH(QString, stored);
        QFETCH(bool, restorePath);
        QFETCH(QString, target);
        const auto dir = TmpfsFolder();
        const QString archive = dir->filePath(QStringLiteral("a.mmm"));
        TArchiver writer;
        writer.SetFileName(archive);
        // The handler replaces the name in the entry before it is written. That puts names into
        // the archive which the path rules of AddFile would not produce from a file in this
        // folder.
        writer.OnAddFile = [&](TArchiverRoot&, TFileEntry& e, bool&) { e.Name = stored; };
        WriteBytes(dir->filePath(QStringLiteral("a.txt")), "a");
        QVERIFY(writer.AddFile(dir->filePath(QStringLiteral("a.txt"))));
        writer.Close();
        const QString out = dir->filePath(QStringLiteral("Vissza"));
        extractAll(archive, out, TRestoreAction::raOverwrite, restorePath);
        QCOMPARE(ReadBytes(out + QLatin1Char('/') + target), QByteArray("a"));
    }

    void namesLeavingTheExtractPathAreRefused_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("parent") << "..\\kint.txt";
        // One folder down and two up: the name begins inside but ends one level above the extract
        // path, so looking at its first part is not enough.
        QTest::newRow("parent inside") << "a\\..\\..\\kint.txt";
        QTest::newRow("parent with slashes") << "a/../../kint.txt";
        // Dropping the drive leaves "..\kint.txt". The check for parent folders therefore has to
        // look at what remains after the drive has gone.
        QTest::newRow("parent after a drive") << "C:..\\kint.txt";
        QTest::newRow("control character") << QStringLiteral("a\x01.txt");
        QTest::newRow("no name") << "Sub\\";
    }
    void namesLeavingTheExtractPathAreRefused() {
        QFETCH(QString, stored);
        const auto dir = TmpfsFolder();
        const QString archive = dir->filePath(QStringLiteral("a.mmm"));
        writeStreams(archive, {{stored, "kint"}});
        // Two levels deep, so that a file written one level too high would still land below the
        // test's folder, where the listing at the end finds it.
        const QString out = dir->filePath(QStringLiteral("box/out"));
        // The writer accepts such names, and the refusal comes when they are extracted. The
        // message shows the name with backslashes, also when it was stored with slashes.
        QCOMPARE(Refusal([&] { extractAll(archive, out); }),
                 QStringLiteral(
                     "The archive holds the name \"%1\", which leads outside the folder of the extraction")
                     .arg(QString(stored).replace(QLatin1Char('/'), QLatin1Char('\\'))));
        // Nothing was written, in the extraction folder or beside it.
        QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"a.mmm"});
    }

    void linksInsideTheExtractPathAreNotFollowed() {
        const auto dir = TmpfsFolder();
        const QString archive = dir->filePath(QStringLiteral("a.mmm"));
        writeStreams(archive, {{"Link\\a.txt", "kint"}, {"fajl.txt", "kint"}});
        const QString out = dir->filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(dir->filePath(QStringLiteral("elsewhere"))));
        QVERIFY(QDir().mkpath(out));
        // Both links lie inside the extract path and point out of it, one to a folder and one to a
        // file. The stored names themselves are harmless, so a check of the text alone would let
        // them pass; the folders on disk have to be looked at.
        QVERIFY(QFile::link(dir->filePath(QStringLiteral("elsewhere")), out + QStringLiteral("/Link")));
        WriteBytes(dir->filePath(QStringLiteral("elsewhere/target.txt")), "bent");
        QVERIFY(QFile::link(dir->filePath(QStringLiteral("elsewhere/target.txt")),
                            out + QStringLiteral("/fajl.txt")));
        TArchiver reader;
        reader.SetFileName(archive);
        reader.SetExtractPath(out);
        reader.SetRestoreAction(TRestoreAction::raOverwrite);
        // The handler only records the message and leaves the action as it is, so the extraction
        // goes on and reaches the second link as well.
        reader.SetErrorAction(TErrorAction::eaContinue);
        QStringList refused;
        reader.OnError = [&](TArchiverRoot&, const std::exception& e, const TFileEntry&, TErrorAction&) {
            refused << QString::fromUtf8(e.what());
        };
        reader.ExtractFiles();
        QCOMPARE(refused, QStringList({"The archive holds the name \"Link\\a.txt\", which leads outside the "
                                       "folder of the extraction",
                                       "The archive holds the name \"fajl.txt\", which leads outside the "
                                       "folder of the extraction"}));
        QCOMPARE(QDir(dir->filePath(QStringLiteral("elsewhere"))).entryList(QDir::Files),
                 QStringList{"target.txt"});
        // Overwriting was allowed, so without the refusal fajl.txt would have been written through
        // the link into this file.
        QCOMPARE(ReadBytes(dir->filePath(QStringLiteral("elsewhere/target.txt"))), QByteArray("bent"));
    }

    void filesOf2GiBAreRefusedBeforeTheirRecord() {
        const auto dir = TmpfsFolder();
        const QString big = dir->filePath(QStringLiteral("nagy.bkp"));
        {
            QFile f(big);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 2147483648 bytes, one more than a qint32 can hold, the type of the sizes and offsets
            // in the archive.
            QVERIFY(f.resize(qint64(1) << 31)); // sparse: nothing of it is written
        }
        TArchiver writer;
        writer.SetFileName(dir->filePath(QStringLiteral("a.mmm")));
        writer.SetErrorAction(TErrorAction::eaAbort);
        QCOMPARE(Refusal([&] { writer.AddFile(big); }),
                 big + QStringLiteral(" is too large: a file and its archive must stay below 2 GiB"));
        writer.Close();
        // The size is checked before anything is written: the archive holds its header and no
        // record without blocks.
        QCOMPARE(QFileInfo(dir->filePath(QStringLiteral("a.mmm"))).size(), 273);
    }

    void refusedFilesLeaveTheArchiveAndProgressReachesTheEnd() {
        const auto dir = TmpfsFolder();
        WriteBytes(dir->filePath(QStringLiteral("src/a.txt")), QByteArray(3000, 'a'));
        WriteBytes(dir->filePath(QStringLiteral("src/b.txt")), QByteArray(1000, 'b'));
        TArchiver writer;
        writer.SetFileName(dir->filePath(QStringLiteral("a.mmm")));
        // The host turns down both files. That is not an error: AddDirectory still returns true,
        // and the archive stays empty.
        writer.OnAddFile = [](TArchiverRoot&, TFileEntry&, bool& accept) { accept = false; };
        QList<int> percents;
        writer.OnFileProgress = [&](TArchiverRoot&, int p) { percents << p; };
        QVERIFY(writer.AddDirectory(dir->filePath(QStringLiteral("src"))));
        writer.Close();
        QCOMPARE(percents.value(0), 0);
        // Refused files have to count towards the progress too, or it would stop short of 100
        // although the work is done.
        QCOMPARE(percents.last(), 100);
        QCOMPARE(QFileInfo(dir->filePath(QStringLiteral("a.mmm"))).size(), 273);
    }

    void statusAndTimingAreReported() {
        const auto dir = TmpfsFolder();
        WriteBytes(dir->filePath(QStringLiteral("src/szamla.txt")), QByteArray(1234567, 's'));
        TArchiver writer;
        writer.SetFileName(dir->filePath(QStringLiteral("a.mmm")));
        QStringList status, log;
        int timings = 0;
        writer.OnDisplayMessage = [&](TArchiverRoot&, const QString& m) { status << m; };
        writer.OnAddToLog = [&](TArchiverRoot&, const QString& m) { log << m; };
        writer.OnShowTiming = [&](TArchiverRoot&, std::chrono::milliseconds elapsed,
                                  std::chrono::milliseconds) {
            QVERIFY(elapsed.count() >= 0);
            ++timings;
        };
        QVERIFY(writer.AddDirectory(dir->filePath(QStringLiteral("src"))));
        writer.Close();
        QCOMPARE(status, QStringList{"Adding szamla.txt (1,234,567)"});
        QCOMPARE(log, QStringList{dir->filePath(QStringLiteral("src/szamla.txt"))});
        // 1234567 bytes in blocks of 65536 are 18 full blocks and a part, so 19.
        QVERIFY(timings >= 19); // one per block
        writer.Messages().LoadBackupToolTexts(1);
        // Language and number format are separate: the loaded texts give the Hungarian words, the
        // default locale the non-breaking spaces between the digits. The init function sets the
        // locale back for the next test.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        status.clear();
        // The archive was closed above; AddFile opens it again and adds to it.
        QVERIFY(writer.AddFile(dir->filePath(QStringLiteral("src/szamla.txt"))));
        QCOMPARE(status, QStringList{QStringLiteral("Fájl hozzáadása: szamla.txt (1\u00a0234\u00a0567)")});
    }

    // The component speaks English by default; the backup tool's run gives it every text in
    // Hungarian, English or German, the segment refusals and the dialogs' words included.
    void textsAreEnglishByDefaultAndTheBackupToolsInItsLanguage() {
        // A Hungarian locale is set on purpose: it must not influence the language of the texts,
        // which changes only when texts are loaded.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        TArchiver archiver;
        QCOMPARE(archiver.Messages().Language(), TLanguage::lgEnglish);
        struct Row {
            TMsg key;
            QVariantList args;
            const char* english;
            const char* hungarian;
            const char* german;
        };
        // The rows mix plain texts with texts that take numbers and names, so a translation that
        // loses an argument fails here. They are kept as UTF-8 and decoded when compared.
        const Row rows[] = {
            {TMsg::BadCRC,
             {},
             "Bad CRC: data stored in the archive is corrupted",
             "Hibás CRC: az archívban tárolt adat megsérült",
             "Fehlerhafte Prüfsumme: die im Archiv gespeicherten Daten sind beschädigt"},
            {TMsg::ExtractingFile,
             {QStringLiteral("ceg.bkp"), 42},
             "Extracting ceg.bkp (42)",
             "Fájl kibontása: ceg.bkp (42)",
             "Datei wird entpackt: ceg.bkp (42)"},
            {TMsg::KeyTooShort,
             {10},
             "The key is too short. It must contain 10 chars at least.",
             "A kulcs túl rövid. Legalább 10 karakterből kell állnia.",
             "Der Schlüssel ist zu kurz. Er muss mindestens 10 Zeichen enthalten."},
            {TMsg::WrongSegment,
             {2, QStringLiteral("Ceg")},
             "This was not the segment #2 of Archive Ceg !",
             "Ez nem a 2. szelet volt (Ceg archív)!",
             "Dies war nicht Teil 2 des Archivs Ceg!"},
            {TMsg::EnterDecryptKey,
             {},
             "Enter the decrypt key:",
             "Adja meg a visszafejtés kulcsát:",
             "Geben Sie den Schlüssel der Entschlüsselung ein:"},
            {TMsg::BadKey,
             {},
             "The file could not be decrypted. You entered a bad key",
             "A fájlt nem sikerült visszafejteni. Hibás kulcsot adott meg.",
             "Die Datei konnte nicht entschlüsselt werden. Sie haben einen falschen Schlüssel eingegeben."},
            {TMsg::CannotOpenFile,
             {QStringLiteral("x.mmm")},
             "Can not open x.mmm",
             "A fájl nem nyitható meg: x.mmm",
             "Die Datei kann nicht geöffnet werden: x.mmm"},
        };
        for (const Row& r : rows)
            QCOMPARE(archiver.Messages().Format(r.key, r.args), QString::fromUtf8(r.english));
        archiver.Messages().LoadBackupToolTexts(1);
        for (const Row& r : rows)
            QCOMPARE(archiver.Messages().Format(r.key, r.args), QString::fromUtf8(r.hungarian));
        // Loading the texts through one archiver also changes what the free function DialogTexts
        // returns, so this part is shared and not the archiver's own. The English texts loaded
        // last leave it in English.
        QCOMPARE(DialogTexts().Cancel, QStringLiteral("Mégse"));
        QCOMPARE(DialogTexts().Error, QStringLiteral("Hiba"));
        archiver.Messages().LoadBackupToolTexts(3);
        for (const Row& r : rows)
            QCOMPARE(archiver.Messages().Format(r.key, r.args), QString::fromUtf8(r.german));
        QCOMPARE(DialogTexts().Cancel, QStringLiteral("Abbrechen"));
        QCOMPARE(archiver.Messages().Text(TMsg::SystemMessage), QStringLiteral("Systemmeldung"));
        archiver.Messages().LoadBackupToolTexts(2);
        for (const Row& r : rows)
            QCOMPARE(archiver.Messages().Format(r.key, r.args), QString::fromUtf8(r.english));
        QCOMPARE(DialogTexts().Cancel, QStringLiteral("Cancel"));
        // A reader holds no texts of the writer.
        TCustomExtractor reader;
        // The extracting class has the texts for reading only: asking for one of the writer's
        // gives an empty text, not an error.
        QVERIFY(reader.Messages().Text(TMsg::AddingFile).isEmpty());
        QCOMPARE(reader.Messages().Text(TMsg::BadCRC),
                 QStringLiteral("Bad CRC: data stored in the archive is corrupted"));
    }

    void maxSegmentSizeMustHoldThreeBlocks() {
        TArchiver writer;
        QCOMPARE(Refusal([&] { writer.SetMaxSegmentSize(100000); }),
                 QStringLiteral("Maximum size of a Segment is too small (property MaxSegmentSize)"));
        // 196608 is 3 × 65536, the smallest size accepted with the default blocks; 100000 would
        // not even hold two.
        writer.SetMaxSegmentSize(196608);
        QCOMPARE(writer.MaxSegmentSize(), 196608);
    }

    // An archive cut into segments of at most MaxSegmentSize bytes: every segment a whole archive
    // file of its own with the archive's identifier and its number, the last alone marked so, a
    // file that crosses a boundary continued there by a record of its own; read back whole from the
    // first segment, also through the host when a segment was moved, and refused when a segment
    // continues another file or is missing.
    void anArchiveSplitIntoSegmentsReadsBack() {
        const auto dir = TmpfsFolder();
        const QString first = dir->filePath(QStringLiteral("Ceg.mmm"));
        const QList<QPair<QString, QByteArray>> entries = {
            {QStringLiteral("a.txt"), "short text"},
            {QStringLiteral("Sub\\r.bin"), RandomBytes(9000, 3)},
            {QStringLiteral("b.txt"), QByteArray("Számla ").repeated(300)},
            {QStringLiteral("z.bin"), RandomBytes(5000, 4)}};
        int changes = 0;
        writeStreams(first, entries, [&](TArchiver& writer) {
            // The block size comes first because the segment limit is measured against it: 4096
            // holds three blocks of 1024 bytes but would be refused with blocks of 65536.
            writer.SetBlockSize(1024);
            writer.SetMaxSegmentSize(4096);
            writer.OnSegmentChanged = [&](TArchiverRoot&) { ++changes; };
        });
        const QStringList files = QDir(dir->path()).entryList(QDir::Files, QDir::Name);
        QVERIFY2(files.size() >= 5, qPrintable(files.join(u',')));
        // Each new segment, and the first again at the end for the archive's totals.
        QCOMPARE(changes, files.size());
        const QByteArray head = ReadBytes(first);
        bool continued = false;
        for (int k = 1; k <= files.size(); ++k) {
            // The first segment keeps the plain name and the others get three digits, so the
            // second file is Ceg-002.mmm.
            const QString name =
                k == 1 ? first : dir->filePath(QStringLiteral("Ceg-%1.mmm").arg(k, 3, 10, QLatin1Char('0')));
            const QByteArray bytes = ReadBytes(name);
            QVERIFY2(bytes.size() <= 4096, qPrintable(name));
            QCOMPARE(GetInt32(bytes, 0), 4664);
            QCOMPARE(GetInt32(bytes, 8), GetInt32(head, 8));
            QCOMPARE(GetInt32(bytes, 20), k);
            QCOMPARE(bool(bytes[24] & ArchiveFlag::LastSegment), k == files.size());
            // The end offset counts within the segment's own file, not across the whole archive.
            QCOMPARE(qsizetype(GetInt32(bytes, 16)), bytes.size());
            // The first record of a segment after the first continues a file: its offset in the file.
            const qint32 nameLength = GetInt32(bytes, 273);
            // 20 bytes into the fixed part of the record is the offset in the file. A value above
            // 0 means that the record carries on a file begun earlier; it is enough that one
            // segment starts this way, as a boundary may also fall between two files.
            continued = continued || (k > 1 && GetInt32(bytes, 273 + 4 + nameLength + 20) > 0);
        }
        QVERIFY(continued);
        QStringList expected;
        for (const auto& [name, content] : entries)
            expected << name;
        // A file cut across segments has several records but is listed once, under its first.
        QCOMPARE(listedNames(first), expected);
        const QString out = dir->filePath(QStringLiteral("out"));
        extractAll(first, out);
        QCOMPARE(ReadBytes(out + QStringLiteral("/Sub/r.bin")), entries[1].second);
        QCOMPARE(ReadBytes(out + QStringLiteral("/b.txt")), entries[2].second);
        QCOMPARE(ReadBytes(out + QStringLiteral("/z.bin")), entries[3].second);
        {
            TArchiver reader;
            reader.SetFileName(first);
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            // The parts of the file are joined on the way into the device, across the segment
            // boundaries, without a file on disk.
            QVERIFY(reader.ExtractToDevice(QStringLiteral("Sub\\r.bin"), buffer));
            QCOMPARE(buffer.data(), entries[1].second);
        }

        // The third segment moved elsewhere: the host names it, and the rest is looked for there.
        const QString moved = dir->filePath(QStringLiteral("mashol"));
        QDir().mkpath(moved);
        // Segments 1 and 2 stay in place, so reading starts as usual and stops at the third.
        // Without a handler the search ends in a refusal that names the segment.
        for (int k = 3; k <= files.size(); ++k) {
            const QString name = QStringLiteral("Ceg-%1.mmm").arg(k, 3, 10, QLatin1Char('0'));
            QVERIFY(QFile::rename(dir->filePath(name), moved + QLatin1Char('/') + name));
        }
        QCOMPARE(Refusal([&] { listedNames(first); }), QStringLiteral("Locate segment #3 of Archive Ceg"));
        {
            TArchiver reader;
            reader.SetFileName(first);
            QList<int> asked;
            reader.OnLocateSegment = [&](TArchiverRoot&, int segment, QString& name) {
                asked << segment;
                // The handler gives the third segment's path whatever it is asked for. The full
                // listing therefore shows that the segments after it were found in the same new
                // folder without its help.
                name = moved + QStringLiteral("/Ceg-003.mmm");
            };
            QStringList names;
            reader.OnEnumeration = [&](TArchiverRoot&, const TFileEntry& e) { names << e.Name; };
            reader.EnumerateFiles();
            QCOMPARE(names, expected);
            QCOMPARE(asked.first(), 3);
        }

        // A second segment whose first record names another file.
        for (int k = 3; k <= files.size(); ++k) {
            const QString name = QStringLiteral("Ceg-%1.mmm").arg(k, 3, 10, QLatin1Char('0'));
            QFile::rename(moved + QLatin1Char('/') + name, dir->filePath(name));
        }
        const QString second = dir->filePath(QStringLiteral("Ceg-002.mmm"));
        QByteArray bytes = ReadBytes(second);
        const qint32 nameLength = GetInt32(bytes, 273);
        // Makes sure that the damage hits a continuation. If the segment began with a new file, a
        // different name there would be perfectly valid.
        QVERIFY(GetInt32(bytes, 273 + 4 + nameLength + 20) > 0);
        // The 9000 bytes of "Sub\r.bin" cannot end in the first segment, so the second goes on
        // with them, and flipping the lowest bit turns the S into an R. Header, identifier and
        // number stay right; only the name tells that this is not the continuation.
        bytes[273 + 4] = char(bytes[273 + 4] ^ 0x01);
        WriteBytes(second, bytes);
        QCOMPARE(Refusal([&] { extractAll(first, dir->filePath(QStringLiteral("out2"))); }),
                 QStringLiteral("This segment is not the next in the sequence"));
    }

    // A solid archive: one entry, the inner archive of the files, packed by the outer archive's
    // own compression; the files list and extract from it; adding a file later packs it again, and
    // no temporary file is left.
    void aSolidArchiveKeepsItsFilesInOneInnerArchive() {
        const auto dir = TmpfsFolder();
        const QString path = dir->filePath(QStringLiteral("Szilard.mmm"));
        // Taken before the first solid archive is written, so the comparison at the end shows what
        // this test left behind.
        const QStringList before =
            QDir(QDir::tempPath()).entryList({QStringLiteral("~Archiv-*.tmp")}, QDir::Files);
        const QList<QPair<QString, QByteArray>> entries = {
            {QStringLiteral("a.txt"), "short text"},
            {QStringLiteral("Sub\\b.txt"), QByteArray("Számla ").repeated(400)},
            {QStringLiteral("c.bin"), RandomBytes(3000, 5)}};
        auto write = [&](const QList<QPair<QString, QByteArray>>& add) {
            writeStreams(path, add, [](TArchiver& writer) {
                // The option is given for the second write as well, when the archive already
                // exists.
                writer.SetOptions(TOptions(writer.Options()).include(oCreateSolidArchives));
            });
        };
        write(entries);
        const QByteArray bytes = ReadBytes(path);
        QCOMPARE(bytes[24] & (ArchiveFlag::Solid | ArchiveFlag::Compressed),
                 ArchiveFlag::Solid | ArchiveFlag::Compressed);
        // The number of entries at offset 25 counts the inner archive alone, not the three files
        // in it.
        QCOMPARE(GetInt32(bytes, 25), 1);
        // The one entry holds the inner archive: its blocks are compressed (a positive length).
        const qint32 nameLength = GetInt32(bytes, 273);
        // 273 + 45 + the name's length is the head of the first block, and its length is negative
        // for raw bytes.
        QVERIFY(GetInt32(bytes, 273 + 45 + nameLength) > 0);
        QCOMPARE(qsizetype(GetInt32(bytes, 16)), bytes.size());
        QStringList expected;
        for (const auto& [name, content] : entries)
            expected << name;
        // The listing shows the files of the inner archive, and the single outer entry does not
        // appear.
        QCOMPARE(listedNames(path), expected);
        const QString out = dir->filePath(QStringLiteral("out"));
        extractAll(path, out);
        QCOMPARE(ReadBytes(out + QStringLiteral("/Sub/b.txt")), entries[1].second);
        QCOMPARE(ReadBytes(out + QStringLiteral("/c.bin")), entries[2].second);

        write({{QStringLiteral("d.txt"), "added later"}});
        QCOMPARE(listedNames(path), expected + QStringList{QStringLiteral("d.txt")});
        // The new file went into the inner archive, not beside it as a second outer entry.
        QCOMPARE(GetInt32(ReadBytes(path), 25), 1);
        QCOMPARE(QDir(QDir::tempPath()).entryList({QStringLiteral("~Archiv-*.tmp")}, QDir::Files), before);
    }

    // Solid archives made by several programs at the same moment (other users of the computer)
    // each take a temporary inner file of their own: none refuses, none reads another's, each
    // keeps its own file, and no temporary file is left.
    void solidArchivesMadeAtOnceEachKeepTheirFiles() {
        const auto dir = TmpfsFolder();
        constexpr int kArchives = 8;
        // The same moment is handed to all eight programs. It lies 1.5 seconds ahead so that they
        // have time to start and can then work at once instead of one after another.
        const qint64 start = QDateTime::currentMSecsSinceEpoch() + 1500;
        std::vector<std::unique_ptr<QProcess>> writers;
        for (int i = 0; i < kArchives; ++i) {
            // A QProcess can be neither copied nor moved, so the vector holds pointers. The
            // reference is used only within this round, since the next emplace_back may move the
            // pointers.
            auto& writer = writers.emplace_back(std::make_unique<QProcess>());
            // Output and errors come through one channel, so the text collected from a failed
            // writer contains both.
            writer->setProcessChannelMode(QProcess::MergedChannels);
            writer->start(QStringLiteral(CV_SOLID_ARCHIVE_WRITER),
                          {dir->filePath(QStringLiteral("Szilard%1.mmm").arg(i)),
                           QStringLiteral("own%1.txt").arg(i), QStringLiteral("archive %1").arg(i),
                           QString::number(start)});
        }
        QStringList failures;
        for (auto& writer : writers) {
            QVERIFY(writer->waitForFinished(60000));
            // The exit code means something only after a normal exit, so a crash is tested for
            // first. Failures are gathered, not checked one by one, so that the comparison below
            // shows the messages of every writer that failed.
            if (writer->exitStatus() != QProcess::NormalExit || writer->exitCode() != 0)
                failures << QString::fromUtf8(writer->readAll()).trimmed();
        }
        QCOMPARE(failures, QStringList());
        for (int i = 0; i < kArchives; ++i) {
            const QString path = dir->filePath(QStringLiteral("Szilard%1.mmm").arg(i));
            // A writer that had picked up another's inner file would show a foreign name here or
            // foreign content below.
            QCOMPARE(listedNames(path), QStringList{QStringLiteral("own%1.txt").arg(i)});
            const QString out = dir->filePath(QStringLiteral("out%1").arg(i));
            extractAll(path, out);
            QCOMPARE(ReadBytes(out + QStringLiteral("/own%1.txt").arg(i)),
                     QStringLiteral("archive %1").arg(i).toUtf8());
        }
        // Compared with an empty list, as the temporary folder belongs to this run: the writers
        // inherited it, and the tests before this one must have cleaned up too.
        QCOMPARE(QDir(QDir::tempPath()).entryList({QStringLiteral("~Archiv-*.tmp")}, QDir::Files),
                 QStringList());
    }

    // The inner file a solid archive is unpacked into holds business data: its owner alone reads and
    // writes it, also under a umask that would leave it read-only.
    void aSolidArchivesInnerFileIsItsOwnersAloneWhateverTheUmask() {
        const auto dir = TmpfsFolder();
        const QString path = dir->filePath(QStringLiteral("Szilard.mmm"));
        writeStreams(path, {{QStringLiteral("a.txt"), "short text"}}, [](TArchiver& writer) {
            writer.SetOptions(TOptions(writer.Options()).include(oCreateSolidArchives));
        });
        // This umask takes the owner's write permission as well: a file created with 0600 would
        // end up as 0600 & ~0277 = 0400. The mode therefore has to be set on the file after it is
        // created. The archive itself was written before, under the usual umask.
        const mode_t umaskBefore = ::umask(0277);
        // A guard, because each failing check below leaves the function at once and the umask
        // belongs to the whole process.
        const auto restore = qScopeGuard([&] { ::umask(umaskBefore); });
        TArchiver reader;
        reader.SetFileName(path);
        // Open already unpacks the inner archive, so its file can be examined for as long as the
        // reader is open.
        reader.Open();
        const QStringList inner =
            QDir(QDir::tempPath()).entryList({QStringLiteral("~Archiv-*.tmp")}, QDir::Files);
        // Exactly one: the file of this reader and none left by another test.
        QCOMPARE(inner.size(), 1);
        struct stat info {};
        QCOMPARE(
            ::stat(QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + inner.first()).constData(), &info),
            0);
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
        QStringList names;
        reader.OnEnumeration = [&](TArchiverRoot&, const TFileEntry& e) { names << e.Name; };
        // Reading through the inner file must work under this umask too, not just its creation.
        reader.EnumerateFiles();
        QCOMPARE(names, QStringList{QStringLiteral("a.txt")});
        reader.Close();
    }

    // An encrypted solid archive: its key is asked once when it is made, the inner archive is
    // packed encrypted, and it reads back with the key; a wrong key is refused.
    void anEncryptedSolidArchiveAsksItsKeyOnce() {
        const auto dir = TmpfsFolder();
        const QString path = dir->filePath(QStringLiteral("Titkos.mmm"));
        const QString key = QStringLiteral("titkos kulcs 2008");
        int asked = 0;
        writeStreams(
            path, {{QStringLiteral("a.txt"), "short text"}, {QStringLiteral("b.bin"), RandomBytes(3000, 6)}},
            [&](TArchiver& writer) {
                writer.SetOptions(TOptions(writer.Options()).include(oCreateSolidArchives).include(oCrypt));
                writer.OnEnterCryptKey = [&](TArchiverRoot&, QString& k) {
                    // Counted because there are several occasions to ask: two files are added, and
                    // the inner archive is packed into the outer one afterwards.
                    ++asked;
                    k = key;
                };
            });
        QCOMPARE(asked, 1);
        const QByteArray bytes = ReadBytes(path);
        QCOMPARE(bytes[24] & (ArchiveFlag::Solid | ArchiveFlag::Encrypted),
                 ArchiveFlag::Solid | ArchiveFlag::Encrypted);
        // The inner archive's signature is nowhere in the clear.
        QCOMPARE(bytes.indexOf(QByteArray::fromHex("38120000"), 4), -1);
        auto read = [&](const QString& given) {
            TArchiver reader;
            reader.SetFileName(path);
            reader.SetExtractPath(dir->filePath(QStringLiteral("out")));
            reader.SetRestoreAction(TRestoreAction::raOverwrite);
            reader.SetErrorAction(TErrorAction::eaAbort);
            // Reading asks through another event than writing does. Opening, extracting and
            // closing all lie within Refusal, so the test does not depend on which of them finds
            // the key to be wrong.
            reader.OnRequestCryptKey = [&](TArchiverRoot&, QString& k) { k = given; };
            return Refusal([&] {
                reader.Open();
                reader.ExtractFiles();
                reader.Close();
            });
        };
        QCOMPARE(read(key), QString());
        // RandomBytes gives the same bytes for the same arguments, so the expected content is
        // simply made again.
        QCOMPARE(ReadBytes(dir->filePath(QStringLiteral("out/b.bin"))), RandomBytes(3000, 6));
        // This key is long enough, so it is refused for being the wrong one and not for its
        // length. The files of the first extraction are still there, which the overwrite action
        // settles without a question.
        QCOMPARE(read(QStringLiteral("masik kulcs 2008")),
                 QStringLiteral("The file could not be decrypted. You entered a bad key"));
    }

    void exeArchiveWithoutGeneratorStartsAtZero() {
        const auto dir = TmpfsFolder();
        WriteBytes(dir->filePath(QStringLiteral("a.txt")), "a");
        TArchiver writer;
        writer.SetFileName(dir->filePath(QStringLiteral("Ceg.exe")));
        QVERIFY(writer.AddFile(dir->filePath(QStringLiteral("a.txt"))));
        // The offset at which the archive begins within its file. The name ends in .exe, but no
        // program is put in front here, so the archive's signature is at byte 0 and the reader
        // must find it there despite the extension.
        QCOMPARE(writer.ArchiveStart(), 0);
        writer.Close();
        QCOMPARE(ReadBytes(dir->filePath(QStringLiteral("Ceg.exe"))).left(4).toHex(), QByteArray("38120000"));
        QCOMPARE(listedNames(dir->filePath(QStringLiteral("Ceg.exe"))), QStringList{"a.txt"});
    }
};

CV_TEST_MAIN(TestArchiveReadWrite)
#include "test_archive_readwrite.moc"
