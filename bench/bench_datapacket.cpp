// SPDX-License-Identifier: LicenseRef-Corvantis
// Loading a delivery-note transfer file of 100,000 items (the export's 69 fields, texts with accented
// letters) into the in-memory table the import checks, against reading the file's bytes and decoding
// every base64 value in it. Target: within 3 times.
//   bench_datapacket [rounds]   (default 3)
#include "BenchTiming.h"
#include "common/DataSet.h"
#include "common/XmlDatapacket.h"
#include "tools/dbmaint/DeliveryNoteTransfer.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using namespace cv;

constexpr int kItems = 100000;
constexpr double kTarget = 3.0;

// Values of every kind the export writes, varied by the row.
QVariant sample(const Field& f, int row) {
    switch (f.dataType()) {
    case FieldType::Integer:
        return row % 7 == 0 ? QVariant() : QVariant(row * 3 + 1);
    case FieldType::Float:
        return row * 0.25 + 1;
    case FieldType::Boolean:
        return row % 5 == 0;
    case FieldType::DateTime:
        return QDate(2026, 1, 1).addDays(row % 365).startOfDay();
    case FieldType::Memo:
        return row % 3 == 0 ? QStringLiteral("Megjegyzés a %1. szállítólevélhez").arg(row / 20) : QString();
    default:
        break;
    }
    const QString text = QStringLiteral("Árvíztűrő tükörfúrógép %1").arg(row);
    return f.size() > 0 ? text.left(f.size()) : text;
}

QString writeFile(const QString& folder) {
    MemDataSet items(QStringLiteral("SzallevQ"));
    XmlDatapacket packet;
    dbmaint::DeliveryNoteTransfer::DefineFields(items, packet);
    items.open();
    const QList<Field*> fields = items.fields();
    for (int row = 0; row < kItems; ++row) {
        items.append();
        for (Field* f : fields) {
            const QVariant v = sample(*f, row);
            if (v.isNull())
                f->clear();
            else
                f->setValue(v);
        }
        items.post();
    }
    packet.setDataSet(&items);
    const QString file = folder + QStringLiteral("/szallev.xml");
    packet.saveToFile(file);
    return file;
}

// What no reader can skip: the file's bytes and the base64 of its values decoded.
qint64 readAndDecode(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file));
    const QByteArray bytes = f.readAll();
    const QByteArrayView all(bytes);
    qint64 decoded = 0;
    for (qsizetype at = all.indexOf("<![CDATA["); at >= 0; at = all.indexOf("<![CDATA[", at)) {
        const qsizetype end = all.indexOf("]]>", at);
        if (const std::optional<QByteArray> value = DecodeBase64(all.sliced(at + 9, end - at - 9)))
            decoded += value->size();
        at = end;
    }
    return decoded;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir folder;
    const QString file = writeFile(folder.path());
    std::printf("transfer file: %d items, %.1f MB\n", kItems, double(QFile(file).size()) / 1e6);

    QList<double> baseline, load;
    for (int round = 0; round < rounds; ++round) {
        baseline << bench::Milliseconds([&] { readAndDecode(file); });
        // The table is made before and freed after the timing: the load is what is measured.
        MemDataSet rows(QStringLiteral("RxMemoryData1"));
        XmlDatapacket reader;
        reader.setDataSet(&rows);
        load << bench::Milliseconds([&] { reader.loadFromFile(file); });
        if (rows.recordCount() != kItems)
            qFatal("read %d rows", rows.recordCount());
    }
    const double base = bench::Median(baseline), loaded = bench::Median(load);
    std::printf("read and decode base64: %.0f ms\n", base);
    std::printf("load into the table:    %.0f ms (%.2fx, target %.1fx) %s\n", loaded, loaded / base, kTarget,
                loaded <= kTarget * base ? "OK" : "MISSED");
    return 0;
}
