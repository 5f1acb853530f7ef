// SPDX-License-Identifier: LicenseRef-Corvantis
// The print module of price offers, customer order confirmations and supplier orders: one report,
// shaped at print time by the document kind, the document's print template, the company settings,
// the offers' printer scheme and the document's language, to the preview, a printer or a PDF file.
// The document comes either from the tables (the lists: kind and KOD) or from the editor's header
// and item datasets. A print to the printer is recorded in the event log (15008 to 15010).
//
// Callers that only need one stored document printed use PrintOrderDocument below.
#pragma once

#include "orders/OrderKind.h"
#include "orders/offers/OrderPrintData.h"
#include "printing/report/Report.h"
#include "printing/schemes/PrinterSchemes.h"

#include <QImage>
#include <QObject>
#include <memory>

namespace cv {

class DataSet;
class DbConnection;
struct OrderDocument;

class TDMAjanlatNyomt : public QObject {
    Q_OBJECT
public:
    explicit TDMAjanlatNyomt(DbConnection& company, QObject* parent = nullptr);
    ~TDMAjanlatNyomt() override;

    // The program's module, created on first use on the company connection; Free drops it (the lists
    // and the editor free it when they are destroyed).
    static TDMAjanlatNyomt& Instance();
    static void Free();
    // The program's module exists and is printing.
    static bool Running();

    // ---- what the caller sets -----------------------------------------------------------------------
    void SetOfferLayout(bool on);
    void SetConfirmationLayout(bool on);
    void SetSupplierOrderLayout(bool on);
    bool IsOfferLayout() const { return m_offer; }
    bool IsConfirmationLayout() const { return m_confirmation; }
    bool IsSupplierOrderLayout() const { return m_supplierOrder; }
    // The kind the flags give: the offer flag first, then the confirmation flag, else a supplier order.
    OrderKind Kind() const;

    // The document of a print from a list (its KOD in the kind's header table).
    int DocumentKod = 0;
    // Take header and items from the editor's datasets instead.
    bool FromEditor = false;
    DataSet* EditorHeader = nullptr;
    DataSet* EditorItems = nullptr;
    // Or the editor's document as it stands, not yet saved (its preview); it wins over the datasets.
    const OrderDocument* EditorDocument = nullptr;
    // The copies typed in the editor's save confirmation (a print from the editor to the printer).
    int EditorCopies = 1;
    // Copies a caller asks for (0: the kind's setting for later prints, "Utolagos arajanlat peldany").
    int RequestedCopies = 0;
    // Save a PDF instead of printing; the caller clears it afterwards. With PdfFileName set the PDF is
    // written there without asking; otherwise the save dialog asks for the file.
    bool PdfOutput = false;
    QString PdfFileName;
    // True while PrintDocument runs.
    bool Busy = false;

    // ---- what the print works with --------------------------------------------------------------------
    TNyomtatoSema PrinterScheme;
    int Language = 0;
    OrderPrintTemplate Template;
    OrderPrintHeader Header;
    QVector<OrderPrintItem> Items;
    OrderPrintTotals Totals;
    bool ShowDiscount = true;
    bool ItemSeparatorLine = false;
    bool TwoLineItems = false;
    double PrintableWidth = 190;
    int Copies = 1;
    // The company logo when the setting "Szamla logo" shows it.
    QImage Logo;

    // Prints the current document: to the printer (toPrinter), else to the preview or, with
    // PdfOutput, into a PDF. False, having done nothing, when the printer is asked for and none is
    // installed; the caller then says "Nincs nyomtató telepítve!". Raises ECorvantis when the
    // document does not exist.
    bool PrintDocument(bool toPrinter);

    // The report of the last print (the preview shows it; the tests read its pages).
    Report* ppReport1() const { return m_report.get(); }
    // The title of the document's PDF: the title caption, " - " and the identifier with "-" for "/".
    QString PdfTitle() const;
    // The credit line of the footer in the current language.
    QString FooterText() const;

private:
    void loadDocument();
    void readScheme();
    void buildReport();
    void recordPrint();
    QString schemePrinter() const;

    DbConnection& m_company;
    std::unique_ptr<Report> m_report;
    std::unique_ptr<class OrderReportBuilder> m_builder;
    bool m_offer = false;
    bool m_confirmation = false;
    bool m_supplierOrder = false;
};

// Where PrintOrderDocument sends the document.
enum class OrderPrintTarget { Preview, Printer, Pdf };

// Prints one stored offer, customer order confirmation or supplier order through the program's
// module: the preview, `copies` copies to the printer of the offers' scheme (0: the kind's setting
// for later prints, "Utolagos arajanlat peldany" and its sisters; the print event is recorded), or a PDF
// (into pdfFile, or the file the save dialog asks for when it is empty). False when the printer is asked for
// and none is installed (the message "Nincs nyomtató telepítve!" has been shown) or when the PDF was not
// written.
bool PrintOrderDocument(OrderKind kind, int kod, OrderPrintTarget target, int copies = 0,
                        const QString& pdfFile = {});

} // namespace cv
