// SPDX-License-Identifier: LicenseRef-Corvantis
// A band report: its page, its bands and groups, the pipelines its data elements read and the
// handlers that change its elements at print time. The layout comes from a layout text
// (ReportLayout.h); ReportEngine lays it out into pages, which go to a PDF file, a printer or the
// preview. With two passes the engine lays the report out twice, so that every page knows the page
// count; the handlers see which pass runs.
#pragma once

#include "printing/PageRange.h"
#include "printing/report/ReportBand.h"
#include "printing/report/ReportElement.h"
#include "printing/report/ReportPipeline.h"

#include <QDateTime>
#include <QHash>
#include <QObject>

namespace cv {

// Where the next generation goes; the handlers read it (the invoice marks its copies by it).
enum class ReportDevice { Screen, Printer, PdfFile };

// The printer settings of a report, as the printer-setup dialog leaves them.
struct ReportPrinterSetup {
    QString printerName = QStringLiteral("Default");
    int copies = 1;
    // Pages to print, from 1.
    PageSelection pages;
};

class Report : public QObject {
    Q_OBJECT
public:
    explicit Report(const QString& name, QObject* parent = nullptr);
    ~Report() override;

    QString documentName;
    // Millimetres; the paper is landscape when it is wider than high.
    double pageWidth = 210;
    double pageHeight = 297;
    double marginLeft = 5;
    double marginTop = 5;
    double marginRight = 5;
    double marginBottom = 5;
    bool isLandscape() const { return pageWidth > pageHeight; }
    double printableWidth() const { return pageWidth - marginLeft - marginRight; }
    int passes = 2;
    // Only the page header and footer print the page count (or anything of the pass), so the second
    // pass generates them alone and keeps the pages of the first.
    bool secondPassPageBandsOnly = false;

    ReportBand* titleBand = nullptr;
    ReportBand* headerBand = nullptr;
    ReportBand* detailBand = nullptr;
    ReportBand* footerBand = nullptr;
    ReportBand* summaryBand = nullptr;
    // Outermost first.
    QList<ReportGroup*> groups;

    // The pipeline of the detail band and the pipelines the data elements name.
    QString pipelineName;
    void setPipeline(const QString& name, IReportPipeline* pipeline);
    IReportPipeline* pipeline(const QString& name) const;
    IReportPipeline* mainPipeline() const { return pipeline(pipelineName); }

    ReportDevice device = ReportDevice::Screen;
    ReportPrinterSetup printerSetup;

    // Look-ups by documented name; element() and band() raise ECorvantis for a missing name.
    ReportElement* findElement(const QString& name) const;
    ReportElement& element(const QString& name) const;
    ReportBand* findBand(const QString& name) const;
    ReportBand& band(const QString& name) const;
    ReportGroup* findGroup(const QString& name) const;
    // Every element of the report, those in regions and sub-reports included, in layout order.
    QList<ReportElement*> allElements() const;
    void registerElement(ReportElement* element);

    // Handlers of the report as a whole.
    std::function<void()> beforePrint;
    std::function<void()> afterPrint;
    std::function<void()> startFirstPass;
    std::function<void()> startSecondPass;

    // The state of a running generation, for the handlers.
    int pass() const { return m_pass; }
    bool isLastPass() const { return m_pass >= passes; }
    // The page number within the pages of a group that restarts the numbering (else of the report).
    int pageNumber() const { return m_pageNumber - m_pageSetStart + 1; }
    // The page count of the previous pass; 0 in the first of two passes.
    int pageCount() const { return m_pageCount; }
    // The record of the pipeline the band being generated stands on (0-based, -1 before the first).
    int currentRecord(const QString& pipeline) const;
    int recordNumber() const { return m_currentRecords.value(m_mainKey, -1); }
    // The page header being generated continues a header that did not fit on the page before.
    bool headerOverflow() const { return m_headerOverflow; }
    QDateTime printDateTime() const { return m_printTime; }
    // The text of a data field on the current record of its pipeline.
    QVariant fieldValue(const QString& pipeline, const QString& field) const;

private:
    friend class ReportEngine;
    QHash<QString, IReportPipeline*> m_pipelines;
    QHash<QString, ReportElement*> m_elements;
    QList<ReportElement*> m_elementOrder;
    QHash<QString, int> m_currentRecords;
    QString m_mainKey; // the detail pipeline's name as the records are kept
    int m_pass = 0;
    int m_pageNumber = 0;
    int m_pageSetStart = 1;
    int m_pageCount = 0;
    bool m_headerOverflow = false;
    QDateTime m_printTime;
};

} // namespace cv
