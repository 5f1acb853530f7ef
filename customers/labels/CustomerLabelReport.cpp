// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/labels/CustomerLabelReport.h"

#include "common/Dialogs.h"
#include "common/SessionState.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/Errors.h"
#include "printing/PrintHelpers.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportOutput.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace cv {

// Runs the job's query, turns each record into a list of text lines, and lays out one detail band
// that stands for a row of labels side by side. The elements are created once per column and line
// and fetch their text from m_labels while the report is printed. They call back into this object,
// so it has to outlive the printing or preview of its report. RenderCustomerLabels builds it and
// sends it to the printer or the preview.
CustomerLabelReport::CustomerLabelReport(const LabelJob& job)
    : m_report(QStringLiteral("repEtikett")) {
    build(job);
}

void CustomerLabelReport::build(const LabelJob& job) {
    const LabelSettings& s = job.settings;
    QSqlQuery q = TCegesDM::Instance().ADOConnection1.execNamed(job.query.sql, job.query.params);
    const QString home = Session().HomeCountryName;
    while (q.next()) {
        // Such a record still takes up a label position; its empty list prints nothing there.
        if (q.value(QStringLiteral("ures")).toInt() == 0) {
            m_labels << QStringList();
            continue;
        }
        const bool main = UsesMainAddress(q.value(QStringLiteral("nev2")).toString());
        // The second address is read from the same field names with a 2 added, so varos becomes
        // varos2.
        const QString suffix = main ? QString() : QStringLiteral("2");
        auto text = [&](const char* field) {
            return q.value(QString::fromLatin1(field) + suffix).toString();
        };
        // The names do not follow the suffix rule: nev1 with a 2 added is nev12, the second name
        // line of the main address. The order of the entries must match job.lines, as both are
        // read by the same line index.
        QStringList lines{
            main ? q.value(QStringLiteral("nev1")).toString() : q.value(QStringLiteral("nev2")).toString(),
            main ? q.value(QStringLiteral("nev12")).toString() : q.value(QStringLiteral("nev22")).toString(),
            text("ugyintezo"),
            text("varos"),
            text("utca"),
            text("irszam")};
        const QString country = text("orszag");
        lines << (PrintsCountry(country, home) ? country : QString());
        m_labels << lines;
    }

    // At least one column, since the count divides below.
    m_columns = std::max(1, s.columns);
    m_report.documentName = job.documentName;
    m_report.pageWidth = s.paperWidth;
    m_report.pageHeight = s.paperHeight;
    m_report.marginLeft = s.marginLeft;
    m_report.marginRight = s.marginRight;
    m_report.marginTop = s.marginTop;
    m_report.marginBottom = s.marginBottom;
    m_report.passes = 1;
    m_report.printerSetup.printerName = s.printerName;
    m_report.printerSetup.copies = std::max(1, s.copies);
    // Rounds up so that a part-filled last row is printed: 10 labels in 3 columns give (10 + 2) /
    // 3 = 4 rows, and no labels give 0.
    const qsizetype rows = (m_labels.size() + m_columns - 1) / m_columns;
    m_rows.count = [rows] { return int(rows); };
    m_report.pipelineName = QStringLiteral("dbdEtikett");
    m_report.setPipeline(m_report.pipelineName, &m_rows);
    auto* band = new ReportBand(ReportBandKind::Detail, QStringLiteral("DetailBand1"), &m_report);
    band->height = s.detailHeight;
    m_report.detailBand = band;
    // Read after the paper size and margins are set above. Column c starts at c times this width.
    const double pitch = m_report.printableWidth() / m_columns;
    for (int c = 0; c < m_columns; ++c)
        for (int line = 0; line < job.lines.size() && line < 7; ++line) {
            auto* e = new ReportElement(ReportElementKind::Label,
                                        QStringLiteral("Sor%1_%2").arg(c + 1).arg(line + 1), band);
            e->band = band;
            e->setBounds(c * pitch, job.lines[line].top, job.lineWidth, job.lines[line].height);
            e->font.family = s.fontName;
            e->font.pointSize = s.fontSize;
            e->wordWrap = line == 0;
            e->onPrint = [this, c, line](ReportElement& el) {
                // With 3 columns, record 2 and column 1 give index 7. Past the last label value()
                // returns an empty list, and then an empty text, so unused positions are hidden
                // without a range check.
                const int index = m_report.recordNumber() * m_columns + c;
                const QStringList label = m_labels.value(index);
                el.visible = !label.value(line).isEmpty();
                el.setCaption(label.value(line));
            };
            band->elements << e;
            m_report.registerElement(e);
        }
}

void RenderCustomerLabels(const LabelJob& job) {
    CustomerLabelReport labels(job);
    Report& report = labels.report();
    // Any other device type goes to the preview.
    if (job.settings.deviceType == QLatin1String("Printer")) {
        try {
            PrintReport(report, report.printerSetup);
        } catch (const ECorvantis& e) {
            ShowError(e.message());
            return;
        }
    } else {
        PreviewDocument doc;
        doc.report = &report;
        doc.helpPage = QStringLiteral("lapok_ugyfeleketikett.htm");
        SPreviewForm1().SetTextMode(false);
        SPreviewForm1().ShowDocument(doc);
    }
}

} // namespace cv
