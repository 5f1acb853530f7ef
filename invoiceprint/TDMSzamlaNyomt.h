// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice print module: one instance for the program, created by the first window that prints
// an invoice. The caller describes the print in the request members (which invoice, from where, of
// which kind, to which output) and calls PrintInvoice: the invoice's copies go to the printer, to the
// preview, to an informational PDF copy or to the electronic PDF of the XML export, through the report
// (printing/layouts/szamla.layout) or, for dot-matrix schemes, as text. Each print (not each copy) is
// recorded once in the event log with its copies, and an outgoing invoice's printed copies are
// counted in KIMENO.PELDANYSZAM in the same transaction, after the output succeeded.
#pragma once

#include "invoiceprint/InvoiceCaptions.h"
#include "invoiceprint/InvoiceItem.h"
#include "invoiceprint/InvoicePrintSettings.h"
#include "invoiceprint/InvoiceProductFees.h"
#include "invoiceprint/InvoiceVatBreakdown.h"
#include "printing/IInvoicePrintSource.h"
#include "printing/report/Report.h"
#include "printing/schemes/PrinterSchemes.h"

#include <QDate>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace cv {

class DataSet;
class SqlDataSet;
class TCegesDM;
class InvoiceReportBands;
class InvoiceTextPrint;
class TLinePrinterCV;
class TTextPrintCV;

class TDMSzamlaNyomt : public QObject {
    Q_OBJECT
public:
    explicit TDMSzamlaNyomt(TCegesDM& dm, QObject* parent = nullptr);
    ~TDMSzamlaNyomt() override;

    // The program's module, created on first use.
    static TDMSzamlaNyomt& Instance();

    // ---- the print request -------------------------------------------------------------------
    bool PrintFromEditor = false;
    bool IncomingInvoice = false;
    bool WithStockReceipt = false;
    bool PrintFromList = false;
    bool PrintFromReceiptInvoice = false;
    bool PrintImage = false;
    bool StornoOrCorrective = false;
    bool SimplifiedInvoice = false;
    bool ElectronicCopy = false;
    bool PdfCopy = false;
    // The scheme of this print; an empty key (Azonosito) prints with the user's invoice scheme.
    TNyomtatoSema PrinterScheme;
    // The window of a print from an editor (the invoice editor or the receipt-invoice window).
    IInvoicePrintSource* Source = nullptr;
    // The electronic copy's PDF file, set by the XML export.
    QString ElectronicFileName;
    // The decimals of a print from a list; read from the settings and the currency when not set.
    std::optional<InvoicePrintDecimals> Decimals;

    // ---- what the print works with -----------------------------------------------------------
    bool AdvanceInvoice = false;
    int InvoiceLanguage = 0;
    bool Bilingual = false;
    bool MultiLanguageNames = false;
    int CopiesToPrint = 1;
    int CurrentCopy = 1;
    int BoundSheets = 0;
    bool Printing = false;
    QString PrintEventRemark;
    QString LegalTextSuffix;
    bool TextRuleLines = true;
    bool ItemSeparatorLine = true;
    bool PrintProductCode = false;
    bool VatFreeInvoice = false;
    bool TwoRowItems = false;
    double PrintableWidth = 200;
    bool KtInfo = false;
    bool KtItemised = false;
    InvoicePrintDecimals Dec;
    // The company settings as the print started.
    InvoicePrintSettings Settings;
    InvoicePrintTexts Texts;
    InvoiceDictionary Dictionary;
    InvoiceVatBreakdown Breakdown;
    InvoiceProductFees Fees;
    QVector<InvoiceItem> Items;

    // ---- components ----------------------------------------------------------------------------
    Report* ppReport1;
    // Text mode: the text printer and its line printer.
    TTextPrintCV* TextPrint1;
    TLinePrinterCV* LinePrinter1;
    SqlDataSet* wwKonyvQuery;
    SqlDataSet* SzamlaKimenoQuery;

    // ---- operations ----------------------------------------------------------------------------
    // ToPrinter: the copies to the printer (or the PDF copy, the electronic copy); otherwise the
    // preview. False, having printed nothing, only for printer output without an installed printer.
    // Copies outside 1 to 999 are refused (ECorvantis, MSG_HIBAS_PELDANYSZAM) before any output.
    bool PrintInvoice(bool ToPrinter);
    void OpenOutgoingItems();
    void OpenIncomingItems();
    void PrepareInvoiceData();
    void SetupPageAndSeller();
    QString ReadCurrencyDescription(int currencyCode);
    static int SplitAtLastSpace(const QString& text);
    static int AfakodKeres(const QString& text, const QStringList& list);
    int GetCopyCount(bool fromEditor, bool printedBefore, bool incoming);
    int GetPrintedCopies(const QString& invoiceNumber);
    void ResetPaperSize();
    bool IsItemRemarkPrinted() const;
    // An item whose remark prints whatever the setting: a deducted advance, and the VAT codes whose
    // legal note lives in the remark (12, 14, 16, 17, 18). One rule for the report and the text mode.
    static bool IsItemRemarkForced(int vatCode, int advanceNumber);
    QString GetInvoiceTitle() const;
    double SumNormalRows(int group, int kind) const;
    double SumAdvanceRows(int group, int kind) const;
    // One text-mode copy (schemes that are not graphic): to the printer, or into the text view of the
    // preview. False when the copy did not go out whole.
    bool PrintTextMode(bool ToPrinter);

    // ---- the invoice being printed -------------------------------------------------------------
    // The header row: the window's header, or the list's row (SzamlaLekQuery, BejovoSzamlaLekQuery).
    DataSet* Header() const;
    QVariant HeaderValue(const QString& field) const;
    QString HeaderText(const QString& field) const { return HeaderValue(field).toString(); }
    double HeaderNumber(const QString& field) const { return HeaderValue(field).toDouble(); }
    bool HeaderFlag(const QString& field) const;
    QDate HeaderDate(const QString& field) const;
    // The texts of the invoice (SzamlaKiPipeLine): ALSOSZOVEG, FELSOSZOVEG, EGYEDICIM, ...
    QVariant TextValue(const QString& field) const;
    QString InvoiceNumber() const;
    InvoiceTitleKind Kind() const;
    // The language column of the texts: LAN1 for Hungarian and bilingual invoices.
    QString LanguageColumn() const;
    bool HungarianResidence() const { return m_hungarianResidence; }
    QString BaseCurrencyName() const;
    InvoiceRounding Rounding() const { return InvoiceRounding{Dec}; }
    // The invoice's currency as written after amounts.
    QString Currency() const { return HeaderText(QStringLiteral("VALUTANEM")); }

    // Hooks: the printing user is the administrator (no "printed by" line); the dates the compliance
    // texts change on (the settings of the footer-change dates).
    std::function<bool()> IsAdministrator;

    TCegesDM& DM() const { return m_dm; }
    InvoiceReportBands& Bands() const { return *m_bands; }
    InvoiceTextPrint& TextMode() const { return *m_text; }

private:
    void preparePrint(bool toPrinter);
    void loadLanguage();
    void readScheme();
    void openDataSources();
    void readComplianceTexts();
    void readCopies(bool toPrinter);
    void prepareProductFees();
    bool readSimplified();
    void printCopies();
    // The event and the count of copies printed to the printer.
    void recordCopies(int printedBefore, int copies);
    QString schemePrinter() const;
    void showPreview();
    void recordPrint(int eventId, const QString& remark, int copies, bool count);
    void reprintFromPreview(const ReportPrinterSetup& setup);
    void closeDataSources();
    InvoicePrintDecimals readDecimals();
    // The invoice's kind and number; with programLanguage the kind in the program's language (the
    // name a PDF copy is proposed under), else as the invoice prints it.
    QString pdfTitle(bool programLanguage) const;

    TCegesDM& m_dm;
    std::unique_ptr<InvoiceReportBands> m_bands;
    std::unique_ptr<InvoiceTextPrint> m_text;
    FunctionPipeline m_headerPipeline;
    FunctionPipeline m_textsPipeline;
    FunctionPipeline m_itemsPipeline;
    FunctionPipeline m_logoPipeline;
    bool m_hungarianResidence = true;
    bool m_toPrinter = false;
    QByteArray m_logo;
};

} // namespace cv
