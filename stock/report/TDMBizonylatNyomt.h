// SPDX-License-Identifier: LicenseRef-Corvantis
// The report module of the stock documents: one print entry, PrintStockDocument, for the editor
// (right after a posting: to the printer, or as a PDF) and for the stock-document list (the print
// preview). The data of the print is StockDocumentReport; StockDocumentPrint lays it out on the band
// report engine.
#pragma once

#include "stock/report/StockDocumentReport.h"

#include <QObject>

namespace cv {

class TDMBizonylatNyomt : public QObject {
    Q_OBJECT
public:
    explicit TDMBizonylatNyomt(QObject* parent = nullptr);
    // The program's one module, created on first use and kept.
    static TDMBizonylatNyomt& Instance();

    // Set by the callers before PrintStockDocument.
    bool PrintFromEditor = false;
    bool MakePdf = false;
    int DocumentNumber = 0;
    int Copies = 1;
    // True for the whole run of PrintStockDocument; neither caller closes meanwhile.
    bool Printing = false;

    // The kind titles in the current language (msgCapBevBiz, msgCapKivBiz, msgCapAtadBiz).
    void LoadKindTitles();
    // Prints, previews or saves the document; false when the printer is asked for and no real printer
    // is installed (the callers say "Nincs nyomtató telepítve!"). A print from the editor records
    // event 15005, 15006 or 15007 with its copies.
    bool PrintStockDocument();
    // What the last run printed.
    StockDocumentReport Report;

private:
    StockDocumentReportBuilder m_builder;
};

} // namespace cv
