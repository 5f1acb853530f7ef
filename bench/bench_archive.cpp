// SPDX-License-Identifier: LicenseRef-Corvantis
// Packs and unpacks a file of 256 MB (half random bytes, half text of invoice lines) through the
// archive component, and prints each time next to a baseline of the same run: bare zlib over the same
// 64 KiB blocks (compressed, or stored where that is not shorter) with the same file reads and writes,
// without the archive's records, checksums and events. The files lie on a tmpfs.
//   bench_archive [megabytes] [rounds]   (defaults 256 3)
#include "BenchTargets.h"
#include "tools/ment/archive/TArchiver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <zlib.h>

namespace {

using namespace cv::archive;

// The bare baseline reads its input in units of this size, and the random half of the source is
// written in them. It must stay equal to the archive's own block size, or the two sides no longer
// compress alike.
constexpr qint64 kBlock = 65536;

// Wall time in milliseconds with the fraction kept, from a nanosecond reading: 1,500,000 ns gives
// 1.5.
double msOf(const std::function<void()>& work) {
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

// Sorts its own copy, so the caller's list keeps the order of the rounds. An even count gives the
// upper of the two middle values (of four, the third). The list must hold at least one value.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The generator starts from a fixed seed, so each run packs the same bytes. The random half does
// not shrink under zlib and takes the stored path; the text half takes the compressed one.
void makeSource(const QString& path, qint64 bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray chunk(int(kBlock), '\0');
    quint64 x = 88172645463325252ull;
    qint64 written = 0;
    for (; written < bytes / 2; written += chunk.size()) {
        for (auto& c : chunk) {
            // A xorshift step: the state must not be zero, since zero would only yield zeros.
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            c = char(x >> 24);
        }
        f.write(chunk);
    }
    // Whole lines are written, so the file can end up to one line past the requested size. Later
    // checks therefore compare with the file's real size.
    for (int line = 0; written < bytes; ++line) {
        const QByteArray text = QStringLiteral("%1;Termék %2;%3 db;nettó %4,%5 Ft;áfa 27%;Ügyfél %6 Kft.\n")
                                    .arg(line)
                                    .arg(line % 977)
                                    .arg(line % 13 + 1)
                                    .arg((line * 7919) % 100000)
                                    .arg(line % 100, 2, 10, QLatin1Char('0'))
                                    .arg(line % 311)
                                    .toUtf8();
        f.write(text);
        written += text.size();
    }
}

// The baseline: the same blocks through zlib and the same file I/O, a length in front of each block.
void barePack(const QString& source, const QString& target) {
    QFile in(source), out(target);
    in.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    // 65536 + 655 bytes leaves room for zlib's small overhead on a block that does not shrink.
    std::vector<Bytef> raw(kBlock), packed(kBlock + kBlock / 100);
    for (;;) {
        const qint64 n = in.read(reinterpret_cast<char*>(raw.data()), kBlock);
        // The end of the file (0) and a read error (-1) both end the loop.
        if (n <= 0)
            break;
        // Set anew for each block: compress2 takes the buffer's capacity here and replaces it with
        // the packed length.
        uLongf length = uLongf(packed.size());
        const int rc = compress2(packed.data(), &length, raw.data(), uLong(n), Z_DEFAULT_COMPRESSION);
        const bool compressed = rc == Z_OK && qint64(length) < n;
        // The sign tells the form: a block packed to 20000 bytes writes 20000, a full stored one
        // -65536. The second number is always 0 and bareUnpack ignores it.
        const qint32 head[2] = {compressed ? qint32(length) : -qint32(n), 0};
        out.write(reinterpret_cast<const char*>(head), sizeof head);
        out.write(reinterpret_cast<const char*>(compressed ? packed.data() : raw.data()),
                  compressed ? qint64(length) : n);
    }
}

// Reverses barePack: reads eight bytes of head, then as many payload bytes as its first number
// says, and inflates or copies them by its sign. A head that cannot be read whole ends the loop.
void bareUnpack(const QString& source, const QString& target) {
    QFile in(source), out(target);
    in.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    std::vector<Bytef> payload(kBlock + kBlock / 100), plain(kBlock);
    qint32 head[2];
    while (in.read(reinterpret_cast<char*>(head), sizeof head) == sizeof head) {
        const qint64 stored = std::abs(qint64(head[0]));
        in.read(reinterpret_cast<char*>(payload.data()), stored);
        if (head[0] >= 0) {
            uLongf length = uLongf(plain.size());
            uncompress(plain.data(), &length, payload.data(), uLong(stored));
            out.write(reinterpret_cast<const char*>(plain.data()), qint64(length));
        } else {
            out.write(reinterpret_cast<const char*>(payload.data()), stored);
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 256;
    const int rounds = argc > 2 ? QByteArray(argv[2]).toInt() : 3;
    // Without a writable /dev/shm the files go to the temporary folder, and the times then include
    // that medium's cost.
    const QString base =
        QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    // The folder and what is left in it go when main returns, on the early return too.
    QTemporaryDir dir(base + QStringLiteral("/bench-archive-XXXXXX"));
    const QString source = dir.filePath(QStringLiteral("dump.bkp"));
    makeSource(source, megabytes * 1024 * 1024);

    std::vector<double> pack, unpack, barePackMs, bareUnpackMs;
    for (int round = 0; round < rounds; ++round) {
        const QString archive = dir.filePath(QStringLiteral("a.mmm"));
        const QString out = dir.filePath(QStringLiteral("out"));
        QFile::remove(archive);
        QDir(out).removeRecursively();
        // Close is inside the timed part, so finishing the archive counts as packing.
        pack.push_back(msOf([&] {
            TArchiver writer;
            writer.SetFileName(archive);
            writer.SetErrorAction(TErrorAction::eaAbort);
            writer.AddFile(source);
            writer.Close();
        }));
        unpack.push_back(msOf([&] {
            TArchiver reader;
            reader.SetFileName(archive);
            reader.SetExtractPath(out);
            reader.SetRestoreAction(TRestoreAction::raOverwrite);
            reader.SetErrorAction(TErrorAction::eaAbort);
            reader.ExtractFiles();
        }));
        // Compares sizes only, not contents. A missing file reports size 0.
        if (QFileInfo(out + QStringLiteral("/dump.bkp")).size() != QFileInfo(source).size()) {
            std::fprintf(stderr, "the unpacked file differs in size\n");
            return 1;
        }
        const QString bare = dir.filePath(QStringLiteral("bare.z"));
        const QString bareOut = dir.filePath(QStringLiteral("bare.out"));
        // The baseline runs in the same round as the archive, so a slow spell of the machine tends
        // to touch both.
        barePackMs.push_back(msOf([&] { barePack(source, bare); }));
        bareUnpackMs.push_back(msOf([&] { bareUnpack(bare, bareOut); }));
        // Deleted outside the timing to free space: with 256 MB the source and both unpacked
        // copies alone take 768 MB at the peak.
        QFile::remove(bare);
        QFile::remove(bareOut);
        QDir(out).removeRecursively();
        // The size is read from the file, so this must come before the removal below.
        if (round == rounds - 1)
            std::printf("archive %lld bytes of %lld\n", QFileInfo(archive).size(), QFileInfo(source).size());
        QFile::remove(archive);
    }
    const double p = median(pack), u = median(unpack), bp = median(barePackMs), bu = median(bareUnpackMs);
    std::printf("packing   %lld MB: archive %8.1f ms, bare zlib %8.1f ms\n", megabytes, p, bp);
    std::printf("unpacking %lld MB: archive %8.1f ms, bare zlib %8.1f ms\n", megabytes, u, bu);
    cv::bench::Targets targets;
    // The ratio is taken between the medians, not per round: 900 ms against 800 ms gives 1.125,
    // within the limit of 1.2.
    targets.atMost(QStringLiteral("packing into the archive / bare zlib"), p / bp, 1.2);
    targets.atMost(QStringLiteral("unpacking the archive / bare zlib"), u / bu, 1.2);
    return targets.report();
}
