// SPDX-License-Identifier: LicenseRef-Corvantis
// Damaged archives: a table of cut, flipped and forged headers, records and blocks, each refused with
// its sentence, and thousands of random mutations of a small valid archive that are read, listed and
// extracted without a crash and without a byte written outside the extraction folder. This test
// compiles the archive's sources with the address and undefined-behaviour sanitizers.
#include "ArchiveTestSupport.h"
#include "support/TestMain.h"
#include "tools/ment/archive/TArchiver.h"

#include <QBuffer>
#include <QDirIterator>
#include <QRandomGenerator>
#include <climits>
#include <zlib.h>

using namespace cv;
using namespace cv::archive;
using namespace cv::test;

namespace {

const QString kKey = QStringLiteral("titkos kulcs 2008");

// Offsets in the archive of writeSample (entries "a.txt", "Sub\.", "c.bin", "e.bin", "r.bin").
constexpr int kFirstRecord = 273;
// The first record is 50 bytes long: 4 for the name's length, 5 for "a.txt" and 41 fixed bytes.
// The block's length, its check and its payload follow.
constexpr int kFirstBlock = 273 + 50;

// Adds one entry from memory with a fixed date. A failing QVERIFY returns from this helper alone,
// not from the caller.
void addStream(TArchiver& writer, const QString& name, const QByteArray& content) {
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    QVERIFY(writer.AddStream(name, buffer, QDateTime(QDate(2008, 1, 1), QTime(0, 0)), 0x20));
}

// A small archive: a raw text, a folder entry, a compressed text, an encrypted file and a file of
// three blocks.
QByteArray writeSample(const QString& archive) {
    // The source folder lies beside the archive and stays there; the mutation test counts it among
    // the entries it expects.
    const QString folders = archive + QStringLiteral(".src");
    QDir().mkpath(folders + QStringLiteral("/Sub"));
    {
        // Close is not called: the writer's end of life at the closing brace has to finish the
        // file before its bytes are read below.
        TArchiver writer;
        writer.SetFileName(archive);
        writer.SetErrorAction(TErrorAction::eaAbort);
        // With blocks of 1024 bytes, the 3000 bytes of r.bin make blocks of 1024, 1024 and 952.
        writer.SetBlockSize(1024);
        writer.OnEnterCryptKey = [](TArchiverRoot&, QString& key) { key = kKey; };
        addStream(writer, QStringLiteral("a.txt"), "short text");
        writer.AddDirectory(folders);
        addStream(writer, QStringLiteral("c.bin"), QByteArray("Számla ").repeated(400));
        // The option is changed while the archive is being written and applies to the entries
        // added after it, so it is switched on for e.bin and off again for r.bin.
        writer.SetOptions(TOptions(writer.Options()).include(oEncryptFiles));
        addStream(writer, QStringLiteral("e.bin"), RandomBytes(40));
        writer.SetOptions(TOptions(writer.Options()).exclude(oEncryptFiles));
        // Three raw blocks: the archive is larger than a block buffer.
        addStream(writer, QStringLiteral("r.bin"), RandomBytes(3000));
    }
    return ReadBytes(archive);
}

// Opens, lists and extracts; the refusal's text, or empty when the archive reads whole.
QString readAll(const QString& archive, const QString& out) {
    return Refusal([&] {
        // Listing comes before extraction, so damage that both steps would notice is reported by
        // the listing. The first refusal ends the run and its text is returned.
        TArchiver reader;
        reader.SetFileName(archive);
        reader.SetExtractPath(out);
        reader.SetRestoreAction(TRestoreAction::raOverwrite);
        reader.SetErrorAction(TErrorAction::eaAbort);
        // The same key as in writeSample, so a bad-key refusal comes from the damage and not from
        // the setup.
        reader.OnRequestCryptKey = [](TArchiverRoot&, QString& key) { key = kKey; };
        reader.Open();
        reader.EnumerateFiles();
        reader.ExtractFiles();
        reader.Close();
    });
}

// Where the sample's structure lies: the positions of its int32 fields (header, records, block heads)
// and of its other bytes that are no payload (flags, dates, names), so that most mutations hit them.
struct Layout {
    // The first byte of each four-byte number; the mutations that write whole numbers choose from
    // these.
    QList<qsizetype> ints;
    // Single bytes, and also the four bytes of each number above, so that bit flips, byte changes
    // and cuts hit the numbers too.
    QList<qsizetype> bytes;
};

// Follows the archive's own lengths from record to record without checking them, so it may be
// given a valid archive only. The positions hold for the unchanged sample; after a cut some of
// them lie past the end.
Layout layoutOf(const QByteArray& a) {
    Layout l{{0, 4, 8, 12, 16, 20, 269}, {24}};
    const qsizetype end = GetInt32(a, 16);
    // The records begin at 273 because the comment's length, at 269, is the header's last field
    // when there is no comment.
    for (qsizetype pos = 273; pos < end;) {
        const qsizetype n = GetInt32(a, pos);
        // p is the first byte after the name: 273 + 4 + 5 = 282 for "a.txt". From p on the fields
        // have fixed distances: flags at 24, file size at 25, part size at 33, stored size at 37.
        const qsizetype p = pos + 4 + n;
        l.ints << pos << p + 10 << p + 16 << p + 20 << p + 25 << p + 29 << p + 33 << p + 37;
        for (qsizetype i = pos + 4; i < p + 10; ++i)
            l.bytes << i;
        l.bytes << p + 14 << p + 15 << p + 24;
        const qsizetype data = p + 41;
        const qsizetype stored = GetInt32(a, p + 37);
        // A block is a head of 8 bytes and its payload. The length's sign tells raw from
        // compressed, so the step takes its absolute value: "short text" is stored as -10 and
        // takes 18 bytes, from 323 to 341, where the next record begins.
        for (qsizetype q = data; q < data + stored; q += 8 + std::abs(GetInt32(a, q)))
            l.ints << q << q + 4;
        pos = data + stored;
    }
    for (qsizetype i : l.ints)
        for (int k = 0; k < 4; ++k)
            l.bytes << i + k;
    return l;
}

} // namespace

// Both the table and the random rounds damage the archive that writeSample makes and judge it by
// the text readAll returns. The offsets in the table are those of its first entry, so a change to
// that entry's name or content moves or breaks the rows.
class TestArchiveDamage : public QObject {
    Q_OBJECT

private slots:
    void damagedArchivesAreRefusedWithTheirSentence_data() {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<QString>("refusal");
        const auto dir = TmpfsFolder();
        const QByteArray sample = writeSample(dir->filePath(QStringLiteral("s.mmm")));
        // The at sign stands for the archive's path, which is not known until the test writes the
        // row's bytes into its own folder.
        const QString corrupt = QStringLiteral("The archive \"@\" is damaged and can not be read");
        const QString badSignature = QStringLiteral("Bad signature: file \"@\" is not a valid archive");
        const QString badCrc = QStringLiteral("Bad CRC: data stored in the archive is corrupted");
        // Works on a copy, so each row carries its one change and the sample stays whole for the
        // next.
        auto patched = [&](qsizetype at, qint32 value) {
            QByteArray b = sample;
            PutInt32(b, at, value);
            return b;
        };
        // The undamaged sample must read without refusal; otherwise the rows below would prove
        // nothing.
        QTest::newRow("whole") << sample << QString();
        QTest::newRow("empty file") << QByteArray() << badSignature;
        // Fewer than 4 bytes cannot hold the signature, so the file is not taken for an archive at
        // all. With 6 bytes the signature is whole, and the archive counts as damaged.
        QTest::newRow("cut in the signature") << sample.left(3) << badSignature;
        QTest::newRow("cut in the version") << sample.left(6) << corrupt;
        QTest::newRow("cut in the header") << sample.left(200) << corrupt;
        QTest::newRow("cut after the header") << sample.left(273) << corrupt;
        QTest::newRow("cut in a record") << sample.left(kFirstRecord + 20) << corrupt;
        QTest::newRow("cut in a block") << sample.left(kFirstBlock + 5) << corrupt;
        QTest::newRow("cut at the end") << sample.chopped(1) << corrupt;
        QTest::newRow("other signature") << patched(0, 0x04034B50) << badSignature;
        QTest::newRow("version 2") << patched(4, 2) << "Unknown version";
        QTest::newRow("version 0") << patched(4, 0) << "Unknown version";
        QTest::newRow("block size 0") << patched(12, 0) << corrupt;
        QTest::newRow("block size above 16 MiB") << patched(12, 16 * 1024 * 1024 + 1) << corrupt;
        QTest::newRow("end beyond the file") << patched(16, sample.size() + 1) << corrupt;
        QTest::newRow("end inside the header") << patched(16, 100) << corrupt;
        QTest::newRow("comment beyond the file") << patched(269, 100000) << corrupt;
        QTest::newRow("comment length negative") << patched(269, -5) << corrupt;
        QByteArray spanned = sample;
        // The flag of the last segment is missing, so the reader looks for a second segment and
        // finds none.
        spanned[24] = char(ArchiveFlag::Compressed);
        QTest::newRow("not the last segment, no segment beside")
            << spanned << "Locate segment #2 of Archive a";
        QTest::newRow("another segment's number")
            << patched(20, 3) << "This was not the segment #1 of Archive a !";
        // A solid archive whose one entry is no archive.
        QByteArray solid = sample;
        solid[24] = char(ArchiveFlag::Compressed | ArchiveFlag::LastSegment | ArchiveFlag::Solid);
        QTest::newRow("solid, its entry no archive") << solid << corrupt;
        QTest::newRow("name length negative") << patched(kFirstRecord, -1) << corrupt;
        QTest::newRow("name length beyond the end") << patched(kFirstRecord, 100000) << corrupt;
        QByteArray noKind = sample;
        noKind[kFirstRecord + 4 + 5 + 24] = char(EntryFlag::LastPart);
        QTest::newRow("entry neither file nor folder") << noKind << corrupt;
        QByteArray notLast = sample;
        notLast[kFirstRecord + 4 + 5 + 24] = char(EntryFlag::File);
        QTest::newRow("entry continued elsewhere") << notLast << corrupt;
        // The file size stands at 273 + 9 + 25 = 307. "short text" has 10 bytes, so 11 disagrees
        // with the part size and the blocks.
        QTest::newRow("file size differs") << patched(kFirstRecord + 9 + 25, 11) << corrupt;
        QTest::newRow("file size negative") << patched(kFirstRecord + 9 + 25, -10) << corrupt;
        // The record says a byte more than its blocks hold, its file and part sizes alike.
        QByteArray longer = patched(kFirstRecord + 9 + 25, 11);
        PutInt32(longer, kFirstRecord + 9 + 33, 11);
        QTest::newRow("file and part sizes beyond the blocks") << longer << corrupt;
        QTest::newRow("part beyond the end") << patched(kFirstRecord + 9 + 37, 100000000) << corrupt;
        // The stored size counts the block heads too, 18 bytes here, so 10 ends inside the
        // payload.
        QTest::newRow("part stored size short") << patched(kFirstRecord + 9 + 37, 10) << corrupt;
        // INT_MIN has no positive counterpart in 32 bits, so the reader must refuse it before it
        // changes the sign.
        QTest::newRow("length INT_MIN") << patched(kFirstBlock, INT_MIN) << corrupt;
        // After the head the part holds 10 bytes, one fewer than this length asks for.
        QTest::newRow("length beyond the part") << patched(kFirstBlock, -11) << corrupt;
        // Goes from the name back over its length to the record's start, then on by 50, which fits
        // because "r.bin" also has five characters.
        const qsizetype threeBlocks = sample.indexOf("r.bin") - 4 + 50;
        // 2000 bytes still fit in this part, which stores 3000 bytes and three heads, so the
        // part's limit does not catch the length; the 1024-byte block size has to.
        QTest::newRow("length beyond the buffer") << patched(threeBlocks, -2000) << corrupt;
        QTest::newRow("compressed length beyond the buffer") << patched(threeBlocks, 2000) << corrupt;
        // Nine bytes lie within the part, so the length itself passes; the check was made over ten
        // and no longer agrees.
        QTest::newRow("length shorter") << patched(kFirstBlock, -9) << badCrc;
        QByteArray flipped = sample;
        flipped[kFirstBlock + 8] = char(flipped[kFirstBlock + 8] ^ 0x20);
        QTest::newRow("flipped payload") << flipped << badCrc;
        // The inverted CRC-32 of the same ten bytes is not the value the archive keeps, so the
        // check must refuse it.
        QTest::newRow("check of CRC-32")
            << patched(kFirstBlock + 4, qint32(~crc32(0, reinterpret_cast<const Bytef*>("short text"), 10)))
            << badCrc;
        // A positive length marks the block as compressed. Its bytes and check are unchanged, so
        // it is the inflation that fails.
        QTest::newRow("compressed flag on a raw block")
            << patched(kFirstBlock, 10) << "Could not uncompress Block";
    }
    void damagedArchivesAreRefusedWithTheirSentence() {
        QFETCH(QByteArray, archive);
        QFETCH(QString, refusal);
        const auto dir = TmpfsFolder();
        // The segment refusals speak of "Archive a", which comes from this file name.
        const QString path = dir->filePath(QStringLiteral("a.mmm"));
        WriteBytes(path, archive);
        QCOMPARE(readAll(path, dir->filePath(QStringLiteral("out"))),
                 refusal.replace(QLatin1Char('@'), path));
    }

    // A block whose zlib stream holds more than a block's bytes is refused, however its check reads.
    void streamInflatingPastTheBlockIsRefused() {
        const auto dir = TmpfsFolder();
        const QString path = dir->filePath(QStringLiteral("a.mmm"));
        {
            TArchiver writer;
            writer.SetFileName(path);
            writer.SetBlockSize(1024);
            // Replaces the writer's compression with a valid stream of 4096 zeros, four times the
            // block size, whatever the block holds. size brings in the room at dest and takes out
            // the length written.
            writer.OnCompressBlock = [](TArchiverRoot&, quint8* dest, int& size, const quint8*, int,
                                        TCompressionLevel) {
                const QByteArray zeros(4096, '\0');
                uLongf length = uLongf(size);
                const bool ok = compress2(dest, &length, reinterpret_cast<const Bytef*>(zeros.constData()),
                                          uLong(zeros.size()), 9) == Z_OK;
                size = int(length);
                return ok;
            };
            addStream(writer, QStringLiteral("bomba.bin"), QByteArray(1024, 'x'));
        }
        QCOMPARE(readAll(path, dir->filePath(QStringLiteral("out"))),
                 QStringLiteral("Could not uncompress Block"));
        QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("out/bomba.bin"))));
    }

    void randomMutationsNeverCrashOrLeaveTheFolder() {
        const auto dir = TmpfsFolder();
        const QByteArray sample = writeSample(dir->filePath(QStringLiteral("sample.mmm")));
        QVERIFY(sample.size() > 500);
        // A refusal may begin only in one of these ways; any other text, such as one from a failed
        // file operation, fails the round.
        const QStringList allowed = {QStringLiteral("Bad signature: file "),
                                     QStringLiteral("The archive \""),
                                     QStringLiteral("Unknown version"),
                                     QStringLiteral("Bad CRC: data stored in the archive is corrupted"),
                                     QStringLiteral("Could not uncompress Block"),
                                     QStringLiteral("The file could not be decrypted. You entered a bad key"),
                                     QStringLiteral("The archive holds the name \""),
                                     QStringLiteral("Locate segment #"),
                                     QStringLiteral("This was not the segment #"),
                                     QStringLiteral("This segment is not the next in the sequence")};
        const Layout layout = layoutOf(sample);
        // Relative paths would land here, where the check below sees them.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir->path());
        // The fixed seed gives the same series of numbers on each run.
        QRandomGenerator random(20080101);
        const QString box = dir->filePath(QStringLiteral("box"));
        const QString path = box + QStringLiteral("/m.mmm");
        const QString out = box + QStringLiteral("/out");
        QMap<QString, int> outcomes;
        for (int round = 0; round < 4000; ++round) {
            QByteArray bytes = sample;
            const int mutations = 1 + int(random.bounded(4));
            for (int m = 0; m < mutations && !bytes.isEmpty(); ++m) {
                const int kind = int(random.bounded(5));
                // Eight of ten mutations aim at the structure; the rest fall on any byte, payloads
                // included.
                const bool structural = random.bounded(10) < 8;
                qsizetype at = qsizetype(random.bounded(quint32(bytes.size())));
                if (structural && kind >= 3)
                    at = layout.ints[random.bounded(qsizetype(layout.ints.size()))];
                else if (structural)
                    at = layout.bytes[random.bounded(qsizetype(layout.bytes.size()))];
                // An earlier cut in the same round may have removed the chosen position; that
                // mutation is then dropped.
                if (at >= bytes.size())
                    continue;
                switch (kind) {
                case 0:
                    bytes[at] = char(bytes[at] ^ (1 << random.bounded(8)));
                    break;
                case 1:
                    bytes[at] = char(random.bounded(256));
                    break;
                case 2:
                    bytes.truncate(at);
                    break;
                case 3: {
                    const qint32 extremes[] = {0,    -1,    1,     INT_MIN, INT_MAX, qint32(sample.size()),
                                               1024, -1024, -2000, 2000,    5000,    -100000};
                    if (at + 4 <= bytes.size())
                        PutInt32(bytes, at, extremes[random.bounded(12)]);
                    break;
                }
                default:
                    // Moves a number by -32 to +31, to sizes and offsets that are nearly right.
                    // The sum is unsigned so that it wraps near the limits instead of overflowing,
                    // which the sanitizer would report.
                    if (at + 4 <= bytes.size())
                        PutInt32(bytes, at, qint32(quint32(GetInt32(bytes, at)) + random.bounded(64) - 32));
                }
            }
            // Each round starts without the box, so files extracted by an earlier round cannot
            // hide or cause a finding.
            QDir(box).removeRecursively();
            WriteBytes(path, bytes);
            const QString refusal = readAll(path, out);
            bool known = refusal.isEmpty();
            for (const QString& start : allowed)
                known = known || refusal.startsWith(start);
            QVERIFY2(known, qPrintable(QStringLiteral("round %1: %2").arg(round).arg(refusal)));
            ++outcomes[refusal.isEmpty() ? QStringLiteral("read") : refusal.left(20)];
            // Nothing lies beside the archive and the extraction folder.
            QStringList beside = QDir(box).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            beside.removeAll(QStringLiteral("m.mmm"));
            beside.removeAll(QStringLiteral("out"));
            QVERIFY2(beside.isEmpty(),
                     qPrintable(QStringLiteral("round %1: %2").arg(round).arg(beside.join(u','))));
            // The second ring of the check: a name that climbs out of the box, or a path relative
            // to the current folder, would add an entry here.
            QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                     QStringList({"box", "sample.mmm", "sample.mmm.src"}));
        }
        QDir::setCurrent(previous);
        qInfo() << outcomes;
        // At least five different outcomes must occur, otherwise the mutations would all be
        // stopping at the same few early checks.
        QVERIFY(outcomes.size() >= 5);
    }
};

CV_TEST_MAIN(TestArchiveDamage)
#include "test_archive_damage.moc"
