// SPDX-License-Identifier: LicenseRef-Corvantis
// Prints a text-mode invoice of 1,000 items through the text engine and the line printer into the
// file sink, and prints the time next to a baseline of the same run: the same bytes composed and
// written directly (the same item texts, amounts rounded in memory, the same page breaks, the same
// letter conversion), without the engine. Both make the item texts the same way, so the figure is the
// engine's own cost. The engine's file is compared with the direct one before the times count.
//   bench_textprint [items] [rounds]   (defaults 1000 15)
#include "BenchTargets.h"
#include "common/Amounts.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "core/datamodule/KerekitRounding.h"
#include "printing/textmode/TLinePrinterCV.h"
#include "printing/textmode/TTextPrintCV.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

using namespace cv;

struct Item {
    QString name;
    double quantity;
    double unitPrice;
    double vatRate;
};

struct Totals {
    double net = 0;
    double vat = 0;
};

QString pad(const QString& text, int width, bool right) {
    return right ? text.rightJustified(width, QLatin1Char(' '), true)
                 : text.leftJustified(width, QLatin1Char(' '), true);
}

// One item line of the invoice; the amounts are rounded in memory as the server's Kerekit rounds.
QString itemLine(const Item& item, Totals& totals) {
    const double net = RoundLikeKerekit(2, item.quantity * item.unitPrice);
    const double vat = RoundLikeKerekit(2, net * item.vatRate / 100.0);
    totals.net += net;
    totals.vat += vat;
    return pad(item.name, 28, false) + pad(FormatAmountPlain(2, item.quantity), 9, true) +
           pad(FormatAmountPlain(2, item.unitPrice), 12, true) +
           pad(QString::number(item.vatRate) + QStringLiteral("%"), 5, true) +
           pad(FormatAmountPlain(2, net), 13, true) + pad(FormatAmountPlain(2, net + vat), 13, true);
}

QString headerLine(int page) {
    return QStringLiteral("SZÁMLA  Sorszám: 2026/001234  %1. oldal").arg(page);
}

const QString kColumns =
    QStringLiteral("Megnevezés                   Mennyiség  Egységár ÁFA        Nettó       Bruttó");

QList<Item> makeItems(int n) {
    QList<Item> items;
    const double rates[] = {27, 18, 5};
    for (int i = 0; i < n; ++i)
        items.append({QStringLiteral("Csavar M%1 horganyzott, ötös").arg(i % 40 + 3), double(i % 7 + 1) * 1.5,
                      1234.567 + i * 0.37, rates[i % 3]});
    return items;
}

// The invoice through the engine: 210 x 297 mm, the head starting at the 10 mm margins, a three-line
// header, 14 mm footer, 30 mm summary, 16 mm kept free at the form feed.
QByteArray printThroughEngine(const QList<Item>& items, const QString& file) {
    QFile::remove(file);
    MemDataSet rows(QStringLiteral("Tetelek"));
    rows.addField(QStringLiteral("N"), FieldType::Integer);
    rows.open();
    for (int i = 0; i < items.size(); ++i) {
        rows.append();
        rows.fieldByName(QStringLiteral("N")).setValue(i);
        rows.post();
    }
    DataSource source(QStringLiteral("TetelekSource"));
    source.setDataSet(&rows);
    TLinePrinterCV lp;
    lp.SetConvert(TCodepage::cpCWI);
    lp.PrinterName = QStringLiteral("file:") + file;
    TTextPrintCV tp;
    tp.LinePrinter = &lp;
    tp.DataSource = &source;
    tp.UseDataSet = true;
    tp.UseExtraPrinterCodes = true;
    tp.PrintingType = 1;
    tp.Printer.HeadTopStart = 10;
    tp.Printer.HeadLeftStart = 10;
    tp.SpaceRequests.RequestFooterHeight = 14;
    tp.SpaceRequests.RequestSummaryHeight = 30;
    Totals totals;
    tp.OnHeaderGenerate = [&] {
        tp.PrintBytes(QByteArray("\x1B\x45", 2));
        tp.PrintString(headerLine(tp.PageNumber) + QStringLiteral("\r\n"));
        tp.PrintBytes(QByteArray("\x1B\x46", 2));
        tp.PrintString(kColumns + QStringLiteral("\r\n") + QString(80, QLatin1Char('-')) +
                       QStringLiteral("\r\n"));
    };
    tp.OnDetailGenerate = [&] {
        tp.PrintString(itemLine(items[rows.fieldValue(QStringLiteral("N")).toInt()], totals) +
                       QStringLiteral("\r\n"));
    };
    tp.OnSummaryGenerate = [&] {
        tp.PrintString(QString(80, QLatin1Char('=')) + QStringLiteral("\r\nNettó összesen: ") +
                       FormatAmountPlain(2, totals.net) + QStringLiteral("\r\nÁFA összesen: ") +
                       FormatAmountPlain(2, totals.vat) + QStringLiteral("\r\nBruttó összesen: ") +
                       FormatAmountPlain(2, totals.net + totals.vat) + QStringLiteral("\r\n\r\n"));
    };
    tp.OnFooterGenerate = [&] { tp.PrintString(QStringLiteral("Folytatás a következő oldalon")); };
    tp.InitTextPrinter();
    tp.DoGenerateReport();
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The same bytes composed and written directly.
QByteArray writeDirectly(const QList<Item>& items, const QString& file) {
    TLinePrinterCV lp;
    lp.SetConvert(TCodepage::cpCWI);
    const auto text = [&lp](const QString& s) { return lp.ConvertString(s); };
    const QByteArray pagePrefix("\x1B\x50\x1B\x44\x00\x1B\x50\x1B\x44\x00", 10);
    const QByteArray footerReset("\x1B\x50\x12\x1B\x77\x00\x1B\x57\x00\r", 10);
    QByteArray out;
    Totals totals;
    int page = 1;
    double y = 10;
    QByteArray buffer;
    const auto header = [&] {
        buffer +=
            QByteArray("\x1B\x45", 2) + text(headerLine(page) + QStringLiteral("\r\n")) +
            QByteArray("\x1B\x46", 2) +
            text(kColumns + QStringLiteral("\r\n") + QString(80, QLatin1Char('-')) + QStringLiteral("\r\n"));
        for (int line = 0; line < 3; ++line)
            y += 4.2;
    };
    const auto footer = [&] {
        const int feeds = int((297 - 16 - y - 10 - 14) / 4.2);
        buffer += footerReset + QByteArray(std::max(0, feeds), '\n') +
                  text(QStringLiteral("Folytatás a következő oldalon"));
        buffer += "\x0C\r";
        out += pagePrefix + buffer;
        buffer.clear();
        ++page;
        y = 10;
    };
    header();
    for (qsizetype i = 0; i < items.size(); ++i) {
        buffer += text(itemLine(items[i], totals) + QStringLiteral("\r\n"));
        y += 4.2;
        const bool last = i + 1 == items.size();
        if (!last && 297 - 16 < 10 + y + 14) {
            footer();
            header();
        } else if (last) {
            buffer += text(QString(80, QLatin1Char('=')) + QStringLiteral("\r\nNettó összesen: ") +
                           FormatAmountPlain(2, totals.net) + QStringLiteral("\r\nÁFA összesen: ") +
                           FormatAmountPlain(2, totals.vat) + QStringLiteral("\r\nBruttó összesen: ") +
                           FormatAmountPlain(2, totals.net + totals.vat) + QStringLiteral("\r\n\r\n"));
            for (int line = 0; line < 5; ++line)
                y += 4.2;
            footer();
        }
    }
    // Into a new file, as the engine's file sink gets one.
    QFile::remove(file);
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        f.write(out);
        f.flush();
    }
    return out;
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    // The engine measures its page with a widget's fonts; without a display it runs offscreen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    const QStringList args = app.arguments();
    const int itemCount = args.size() > 1 ? args[1].toInt() : 1000;
    const int rounds = args.size() > 2 ? args[2].toInt() : 15;
    QTemporaryDir dir;
    const QList<Item> items = makeItems(itemCount);
    const QString engineFile = dir.filePath(QStringLiteral("engine.prn"));
    const QString directFile = dir.filePath(QStringLiteral("direct.prn"));

    const QByteArray engineBytes = printThroughEngine(items, engineFile);
    const QByteArray directBytes = writeDirectly(items, directFile);
    if (engineBytes != directBytes || engineBytes.isEmpty()) {
        std::fprintf(stderr, "the engine's bytes (%lld) differ from the direct ones (%lld): no figure\n",
                     qlonglong(engineBytes.size()), qlonglong(directBytes.size()));
        return 1;
    }
    QList<double> engine;
    QList<double> direct;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        printThroughEngine(items, engineFile);
        engine << double(t.nsecsElapsed()) / 1e6;
        t.restart();
        writeDirectly(items, directFile);
        direct << double(t.nsecsElapsed()) / 1e6;
    }
    const double e = median(engine);
    const double d = median(direct);
    std::printf("text invoice of %d items, %lld bytes, %d pages\n", itemCount, qlonglong(engineBytes.size()),
                int(engineBytes.count('\x0C')));
    std::printf("engine into the file sink: %.2f ms   written directly: %.2f ms\n", e, d);
    bench::Targets targets;
    targets.atMost(QStringLiteral("the text engine / the same bytes written directly"), e / d, 3);
    return targets.report();
}
