// SPDX-License-Identifier: LicenseRef-Corvantis
// The bytes of the archive container: a new archive's header, the entry record and blocks of small
// files, the block checksum, the extended-precision dates, the names of segment files and the
// shortened paths of the dialogs.
#include "ArchiveTestSupport.h"
#include "support/TestMain.h"
#include "tools/ment/archive/ArchiverDialogs.h"
#include "tools/ment/archive/BlockChecksum.h"
#include "tools/ment/archive/Ext80.h"
#include "tools/ment/archive/FileStamps.h"
#include "tools/ment/archive/TArchiver.h"

#include <sys/stat.h>

using namespace cv;
using namespace cv::archive;
using namespace cv::test;

namespace {

// Spaces in the text only mark where one field ends and the next begins; they are dropped before
// decoding, so "0100 11010000" gives the six bytes 01 00 11 01 00 00.
QByteArray hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Uses the archive code's own PutInt32 on a four-byte array, so expected records can be joined
// with +; 273 becomes 11 01 00 00.
QByteArray littleEndian(quint32 v) {
    QByteArray out(4, '\0');
    PutInt32(out, 0, qint32(v));
    return out;
}

// A new archive of the given block size and options holding one file.
QByteArray archiveOf(const QString& folder, const QString& name, const QByteArray& content, int blockSize,
                     bool compress) {
    const QString source = folder + QStringLiteral("/src/") + name;
    // The date is fixed because the entry record stores it, and the expected record holds midnight
    // of this local day.
    WriteBytes(source, content, QDateTime(QDate(2008, 1, 1), QTime(0, 0), Qt::LocalTime));
    TArchiver archiver;
    archiver.SetBlockSize(blockSize);
    archiver.SetOptions(TOptions(archiver.Options()).set(oCompress, compress));
    archiver.SetFileName(folder + QStringLiteral("/a.mmm"));
    archiver.Open();
    archiver.AddFile(source);
    archiver.Close();
    return ReadBytes(folder + QStringLiteral("/a.mmm"));
}

} // namespace

// The offsets in these tests follow from three sizes: a header of 273 bytes, an entry record of 45
// bytes plus its name, and a block of 8 bytes (length and check) plus its payload. A record starts
// with the 4-byte name length and the name; in the 41 bytes behind them the date is at 0, the
// attributes at 10, the segment at 14, the file offset at 20, the flags at 24 and four sizes from
// 25 on.
class TestArchiveFormat : public QObject {
    Q_OBJECT

private slots:
    void newArchiveHeaderIsTheDocumentedBytes() {
        const auto dir = TmpfsFolder();
        TArchiver archiver;
        archiver.SetFileName(dir->filePath(QStringLiteral("new.mmm")));
        archiver.Open();
        // The identifier is read from the open archiver because the expected bytes must contain
        // whatever number this archive got. The other fields are fixed: block size 65536 at offset
        // 12, end offset 273 at 16, segment 1 at 20, flags at 24, then 248 zero bytes, which makes
        // 25 + 248 = 273.
        const quint32 id = archiver.Header().ArchiveID;
        archiver.Close();
        const QByteArray expected = hex("38120000 01000000") + littleEndian(id) +
                                    hex("00000100 11010000 01000000 12") + QByteArray(248, '\0');
        QCOMPARE(ReadBytes(dir->filePath(QStringLiteral("new.mmm"))), expected);
    }

    void blockChecksumIsNotCrc32_data() {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<quint32>("checksum");
        QTest::newRow("abc") << QByteArray("abc") << 0x6CD439F9u;
        QTest::newRow("empty") << QByteArray() << 0xFFFFFFFFu;
    }
    void blockChecksumIsNotCrc32() {
        QFETCH(QByteArray, payload);
        QFETCH(quint32, checksum);
        QCOMPARE(BlockChecksum(payload.constData(), payload.size()), checksum);
        // A block stores the complement: for "abc" it is ~6CD439F9 = 932BC606, which the test of
        // small files finds in the archive as 06 c6 2b 93.
        QCOMPARE(quint32(~BlockChecksum(payload.constData(), payload.size())), ~checksum);
    }

    // The record and blocks of one small file, byte for byte.
    void smallFilesAreStoredAsDocumented_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("blockSize");
        QTest::addColumn<bool>("compress");
        // Per block: the stored Length (negative for raw bytes).
        QTest::addColumn<QList<qint32>>("lengths");
        QTest::newRow("abc raw, Check 932BC606") << QByteArray("abc") << 65536 << true << QList<qint32>{-3};
        QTest::newRow("ten bytes of text stay raw")
            << QByteArray("ten bytes!") << 65536 << true << QList<qint32>{-10};
        QTest::newRow("exactly one block") << RandomBytes(1024) << 1024 << false << QList<qint32>{-1024};
        // With blocks of 1024 bytes the last byte needs a block of its own, so 1025 bytes take (8
        // + 1024) + (8 + 1) = 1041 bytes in the archive.
        QTest::newRow("one byte more, two blocks")
            << RandomBytes(1025) << 1024 << false << QList<qint32>{-1024, -1};
        // An empty list marks the compressed row: its exact length depends on the compressor, so
        // the test checks a range instead.
        QTest::newRow("text compresses") << QByteArray(5000, 'x') << 65536 << true << QList<qint32>{};
    }
    void smallFilesAreStoredAsDocumented() {
        QFETCH(QByteArray, content);
        QFETCH(int, blockSize);
        QFETCH(bool, compress);
        QFETCH(QList<qint32>, lengths);
        const auto dir = TmpfsFolder();
        const QByteArray bytes =
            archiveOf(dir->path(), QStringLiteral("f.bin"), content, blockSize, compress);
        // The record: counted name, the date 2008-01-01 00:00 as ext80 (day 39448), attributes
        // (archive), segment 1, its offset 273, file offset 0, flags 5, sizes.
        const qint32 stored = lengths.isEmpty() ? GetInt32(bytes, 273 + 4 + 5 + 37) : [&] {
            qint32 sum = 0;
            for (qint32 l : lengths)
                sum += 8 + std::abs(l);
            return sum;
        }();
        QByteArray record = hex("05000000") + QByteArray("f.bin") + hex("0000 0000 0000 189A 0E40") +
                            hex("20000000 0100 11010000 00000000 05");
        record += littleEndian(quint32(content.size())) + littleEndian(quint32(stored)) +
                  littleEndian(quint32(content.size())) + littleEndian(quint32(stored));
        QCOMPARE(bytes.mid(273, 50).toHex(' '), record.toHex(' '));
        QCOMPARE(bytes.size(), 273 + 50 + stored);
        QCOMPARE(GetInt32(bytes, 16), bytes.size()); // EndOffset
        if (lengths.isEmpty()) {
            const qint32 length = GetInt32(bytes, 323);
            QVERIFY2(length > 0 && length < content.size(),
                     "a compressed block has a positive, shorter length");
            return;
        }
        // 323 is 273 + 50, the first byte after the record of a five-letter name. The sign of a
        // length only tells raw from compressed, so the step to the next block uses its absolute
        // value.
        qsizetype at = 323;
        for (qint32 length : lengths) {
            QCOMPARE(GetInt32(bytes, at), length);
            at += 8 + std::abs(length);
        }
        if (content == "abc") {
            QCOMPARE(bytes.mid(327, 4).toHex(), QByteArray("06c62b93"));
            QCOMPARE(bytes.mid(331, 3), QByteArray("abc"));
        }
    }

    void folderEntryHasNoBlocks() {
        const auto dir = TmpfsFolder();
        QVERIFY(QDir().mkpath(dir->filePath(QStringLiteral("src/Sub"))));
        TArchiver archiver;
        archiver.SetFileName(dir->filePath(QStringLiteral("a.mmm")));
        // No Open comes first: AddDirectory opens the archive itself. The starting folder src gets
        // no entry, only the empty folder below it, under the name "Sub\." of five bytes.
        archiver.AddDirectory(dir->filePath(QStringLiteral("src")));
        archiver.Close();
        const QByteArray bytes = ReadBytes(dir->filePath(QStringLiteral("a.mmm")));
        QCOMPARE(bytes.size(), 273 + 45 + 5);
        QCOMPARE(bytes.mid(277, 5), QByteArray("Sub\\."));
        QCOMPARE(int(quint8(bytes[273 + 4 + 5 + 24])), 6);               // Flags
        QCOMPARE(GetInt32(bytes, 273 + 4 + 5 + 10), 0x10);               // Attr: directory
        QCOMPARE(bytes.mid(273 + 4 + 5 + 25, 16), QByteArray(16, '\0')); // sizes
    }

    void extendedDatesAreConvertedByHand_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("zero") << 0.0 << hex("00000000000000000000");
        QTest::newRow("one") << 1.0 << hex("0000000000000080FF3F");
        // Eight bytes of mantissa, lowest first, then sign and exponent. 39448 is 9A18 in hex and
        // has 16 bits, so the mantissa starts with 9A 18 and the exponent is 16383 + 15 = 400E.
        QTest::newRow("2008-01-01") << 39448.0 << hex("000000000000189A0E40");
        QTest::newRow("2008-01-01 noon") << 39448.5 << hex("000000000080189A0E40");
        // The fraction is the time of day and counts forward even before day zero: 06:00 on day -1
        // is written -1.25, not -0.75.
        QTest::newRow("1899-12-29 06:00") << -1.25 << hex("00000000000000A0FFBF");
    }
    void extendedDatesAreConvertedByHand() {
        QFETCH(double, value);
        QFETCH(QByteArray, bytes);
        const Ext80 written = Ext80FromDouble(value);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(written.data()), 10).toHex(), bytes.toHex());
        QCOMPARE(DoubleFromExt80(reinterpret_cast<const quint8*>(bytes.constData())), value);
    }

    void dayNumbersCountLocalDaysAndTime_data() {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<double>("day");
        QTest::newRow("noon 2008-01-01")
            << QDateTime(QDate(2008, 1, 1), QTime(12, 0), Qt::LocalTime) << 39448.5;
        QTest::newRow("the first day") << QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::LocalTime) << 0.0;
        QTest::newRow("a day before it")
            << QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::LocalTime) << -1.25;
        // A date that falls in summer time in many zones: the fraction must come from the local
        // clock, 18/24 = 0.75, and not from elapsed hours, which could be one short.
        QTest::newRow("summer 1980") << QDateTime(QDate(1980, 6, 15), QTime(18, 0), Qt::LocalTime)
                                     << 29387.75;
    }
    void dayNumbersCountLocalDaysAndTime() {
        QFETCH(QDateTime, time);
        QFETCH(double, day);
        QCOMPARE(DayNumberFromDateTime(time), day);
        QCOMPARE(DateTimeFromDayNumber(day), time);
    }

    void damagedDayNumbersGiveNoDate() {
        // Not a number, the infinities and 1e300 fit no integer, and converting them to one is
        // undefined in C++, so they have to be caught before that. -1e9 would fit but is refused
        // as well.
        for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e9})
            QVERIFY(!DateTimeFromDayNumber(bad).isValid());
    }

    void attributesFollowThePosixFile() {
        const auto dir = TmpfsFolder();
        const QString path = dir->filePath(QStringLiteral("f.txt"));
        WriteBytes(path, "x");
        QCOMPARE(DosAttributesOf(QFileInfo(path)), 0x20);
        QVERIFY(ApplyDosAttributes(path, 0x21));
        // A new QFileInfo is made for each check because an existing one may answer from its
        // cache. The 1 in 0x21 is the read-only attribute, which shows on disk as the loss of the
        // write permissions.
        QCOMPARE(DosAttributesOf(QFileInfo(path)), 0x21);
        QVERIFY(!(QFile::permissions(path) & (QFileDevice::WriteOwner | QFileDevice::WriteGroup)));
        QVERIFY(ApplyDosAttributes(path, 0x20));
        QVERIFY(QFile::permissions(path) & QFileDevice::WriteOwner);
        QCOMPARE(DosAttributesOf(QFileInfo(dir->path())), 0x10);
    }

    // A new archive and the folders made for it are their owner's alone, whatever the umask.
    void aNewArchiveAndItsFoldersAreTheOwnersAlone() {
        const auto dir = TmpfsFolder();
        const QString path = dir->filePath(QStringLiteral("uj/mentes/a.mmm"));
        // With a umask of 0 the modes asked for reach the disk unchanged, so a file created with
        // 0666 would show. The old umask is put back before the first check, because a failing
        // QCOMPARE leaves the function at once.
        const mode_t umaskBefore = ::umask(0);
        {
            TArchiver writer;
            writer.SetFileName(path);
            writer.Open();
            writer.Close();
        }
        ::umask(umaskBefore);
        // Both folders are checked, the outer one too, since the writer had to make the two of
        // them on the way.
        for (const auto& [file, mode] :
             {std::pair{path, 0600}, std::pair{dir->filePath(QStringLiteral("uj/mentes")), 0700},
              std::pair{dir->filePath(QStringLiteral("uj")), 0700}}) {
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
            QCOMPARE(int(st.st_mode & 0777), mode);
        }
    }

    void segmentFilesAreNamedFromTheFirst_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("segment");
        QTest::addColumn<QString>("name");
        // The number is padded to three digits but not cut, so 1234 keeps four. The archive is not
        // opened here; the name alone is worked out.
        QTest::newRow("segment 12") << "/mentes/Ceg.mmm" << 12 << "/mentes/Ceg-012.mmm";
        QTest::newRow("segment 1234") << "/mentes/Ceg.mmm" << 1234 << "/mentes/Ceg-1234.mmm";
        QTest::newRow("other extension") << "/mentes/Ceg.bak" << 2 << "/mentes/Ceg-002.mmm";
        // A name that already carries a number is first taken back to the name of the first
        // segment, which has none.
        QTest::newRow("from a later segment") << "/mentes/Ceg-003.mmm" << 1 << "/mentes/Ceg.mmm";
    }
    void segmentFilesAreNamedFromTheFirst() {
        QFETCH(QString, first);
        QFETCH(int, segment);
        QFETCH(QString, name);
        TArchiver archiver;
        archiver.SetFileName(first);
        QCOMPARE(archiver.GetSegmentFileName(segment), name);
    }

    void blockSizeBelow1024IsIgnored() {
        TArchiver archiver;
        // A size that is too small is ignored, not raised to 1024: the default of 65536 stays.
        archiver.SetBlockSize(512);
        QCOMPARE(archiver.BlockSize(), 65536);
        archiver.SetBlockSize(1024);
        QCOMPARE(archiver.BlockSize(), 1024);
    }

    void pathsAreShortenedForDialogs_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        // The limit is 50 characters: this path has 61, and with the middle folders replaced by
        // "..." it has 47.
        QTest::newRow("first and last folder")
            << "C:\\Programok\\Mentes\\Adatok\\Ceg\\2008\\nagyon_hosszu_fajlnev.mdf"
            << "C:\\Programok\\...\\2008\\nagyon_hosszu_fajlnev.mdf";
        // Without a folder to drop, the name itself is cut: 47 characters and three dots make
        // exactly 50.
        QTest::newRow("long name") << QString(60, QLatin1Char('n')) << QString(47, QLatin1Char('n')) + "...";
        QTest::newRow("short path") << "C:\\a\\b.txt"
                                    << "C:\\a\\b.txt";
        // One folder is kept before the name even when there is room for another: the result has
        // 40 characters, and "Ceg/" would have fitted.
        QTest::newRow("posix path") << "/home/iroda/Mentes/Adatok/Ceg/2008/nagyon_hosszu_fajlnev.mdf"
                                    << "/home/.../2008/nagyon_hosszu_fajlnev.mdf";
    }
    void pathsAreShortenedForDialogs() {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        QCOMPARE(ShortenPathForDisplay(path, 50), shown);
    }
};

CV_TEST_MAIN(TestArchiveFormat)
#include "test_archive_format.moc"
