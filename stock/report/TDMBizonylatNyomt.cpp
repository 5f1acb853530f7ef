// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/report/TDMBizonylatNyomt.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/BuildConstants.h"
#include "platform/Errors.h"
#include "platform/MessageService.h"
#include "printing/PdfExport.h"
#include "printing/PrintHelpers.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportOutput.h"
#include "printing/schemes/PrinterSchemes.h"
#include "stock/report/StockDocumentPrint.h"

#include <QCoreApplication>
#include <QPointer>

namespace cv {

// Turns a stock document into a print, a PDF or a preview. Callers set the public fields and then
// call PrintStockDocument, which loads titles, INI file and page settings into the builder, builds
// Report and lays it out as a band report. MakePdf wins over PrintFromEditor, and with neither set
// the preview opens. Callers of Instance share one object, so the fields keep their values from
// run to run and have to be set each time.
TDMBizonylatNyomt::TDMBizonylatNyomt(QObject* parent)
    : QObject(parent) {
    setObjectName(QStringLiteral("DMBizonylatNyomt"));
}

// The application object owns the module and deletes it; the QPointer then becomes null instead of
// dangling.
TDMBizonylatNyomt& TDMBizonylatNyomt::Instance() {
    static QPointer<TDMBizonylatNyomt> module;
    if (!module)
        module = new TDMBizonylatNyomt(QCoreApplication::instance());
    return *module;
}

void TDMBizonylatNyomt::LoadKindTitles() {
    m_builder.receiptTitle = GetComponentFormTextOr(QStringLiteral("msgCapBevBiz"), this,
                                                    QStringLiteral("Bevételezési bizonylat"));
    m_builder.issueTitle =
        GetComponentFormTextOr(QStringLiteral("msgCapKivBiz"), this, QStringLiteral("Kiadási bizonylat"));
    m_builder.transferTitle =
        GetComponentFormTextOr(QStringLiteral("msgCapAtadBiz"), this, QStringLiteral("Raktárközi bizonylat"));
}

bool TDMBizonylatNyomt::PrintStockDocument() {
    Printing = true;
    // The destructor clears Printing on every way out, including the early returns and exceptions
    // that aren't caught here.
    struct Done {
        bool& printing;
        ~Done() { printing = false; }
    } done{Printing};
    TranslateComponent(this);
    LoadKindTitles();
    m_builder.iniFile = ResolveIniFileForLanguage(QStringLiteral("\\beallit.ini"));
    // The page and the printer of the stock documents' scheme.
    const TNyomtatoSema scheme = ReadDocumentPrinterScheme(build::ProgramIdentifier(), SchemeKind::Bizonylat);
    // The builder is kept between runs, so page, margins, titles and INI file are set again before
    // each Build, which copies or reads them.
    m_builder.pageWidth = scheme.Laptipus != 0 ? 216 : 210;
    m_builder.pageHeight = scheme.Laptipus != 0 ? 305 : 297;
    m_builder.marginLeft = scheme.BalMargo;
    m_builder.marginTop = scheme.FelsoMargo;
    m_builder.marginRight = scheme.JobbMargo;
    m_builder.marginBottom = scheme.AlsoMargo;
    // Only the printer needs a real one; the PDF and the preview are made without.
    if (PrintFromEditor && !MakePdf && !HasRealPrinter(ReportPrinterNames()))
        return false;
    Report = m_builder.Build(DocumentNumber);
    // The print keeps a reference to the Report member, so Report must not be rebuilt while
    // `print` is in use.
    StockDocumentPrint print(Report, [this](const QString& key, const QString& hungarian) {
        return GetComponentFormTextOr(key, this, hungarian);
    });
    cv::Report& report = print.report();
    report.printerSetup.printerName = SchemePrinterName(scheme);
    const QString number = QString::number(Report.number);
    if (MakePdf) {
        // A document that wasn't found has an empty movement, so no file is saved for it.
        if (Report.movement == QLatin1String("B") || Report.movement == QLatin1String("K") ||
            Report.movement == QLatin1String("A"))
            SaveReportAsPdf(report, Report.PdfTitle(), nullptr);
        return true;
    }
    if (PrintFromEditor) {
        ReportPrinterSetup setup = report.printerSetup;
        setup.copies = std::max(1, Copies);
        try {
            // A failed print returns before RecordPrintEvent, so no event is recorded for it. The
            // result is still true, because false is kept for the missing printer.
            PrintReport(report, setup);
        } catch (const ECorvantis& e) {
            ShowError(e.message());
            return true;
        }
        RecordPrintEvent(Report.PrintedEvent(), number,
                         Msg::rsPeldanyszam.defaultText() + QLatin1Char(' ') + QString::number(setup.copies));
        return true;
    }
    report.printerSetup.copies =
        std::max(1, ReadCompanySettingInt(QStringLiteral("Utolagos bizonylat peldany"), QStringLiteral("1")));
    // The preview gets a pointer to the report inside `print`, which lives only until this method
    // returns.
    PreviewDocument doc;
    doc.report = &report;
    doc.printEnabled = true;
    doc.helpPage = QStringLiteral("lapok_konyvelesbiznyomtatas.htm");
    doc.printEvent = Report.PrintedEvent();
    doc.documentNumber = number;
    SPreviewForm1().SetTextMode(false);
    SPreviewForm1().ShowDocument(doc);
    return true;
}

} // namespace cv
