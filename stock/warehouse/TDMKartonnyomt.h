// SPDX-License-Identifier: LicenseRef-Corvantis
// The print of the stock card ("Raktári nyilvántartó karton") of one product in one warehouse: the
// product's and the warehouse's data in the page header, one line per movement with its running
// stock, the opening balance on the first page, the carried-over increases and decreases ("Áthozat:")
// from page 2 on, "Átvitel:" at the foot of every page but the last and "Összesen:" at the end. The
// report is built in code on the band engine and shown in the preview.
#pragma once

#include "stock/warehouse/WarehouseStockQuery.h"

#include <QDate>
#include <QObject>
#include <QPair>
#include <memory>

namespace cv {

class FunctionPipeline;
class Report;
class TRaktarKeszletForm;

struct StockCardPrint {
    QString productName;
    QString productCode;
    int productNumber = 0;
    QString warehouseName;
    double minimumStock = 0;
    QString unit;
    double opening = 0;
    QList<WarehouseStockQuery::CardRow> rows;
    // From the company settings.
    QString companyLine1;
    QString companyLine2;
    bool printCompany = true;
    bool printDate = true;
    // The scheme's margins (mm) and paper: not 0 prints on 216 × 305 mm.
    int paperType = 0;
    double marginLeft = 6.35, marginTop = 6.35, marginRight = 6.35, marginBottom = 6.35;
    QString printerName;
    // At least the program's own decimals.
    int quantityDecimals = 0;
    int unitPriceDecimals = 0;
};

class TDMKartonnyomt : public QObject {
    Q_OBJECT
public:
    explicit TDMKartonnyomt(QObject* parent = nullptr);
    ~TDMKartonnyomt() override;

    // What the window's current list row and card give, with the settings and the printer scheme
    // "KartonNyomtatásSéma".
    static StockCardPrint FromWindow(const TRaktarKeszletForm& window);
    // The largest stored decimals of the card's rows, at least the given ones.
    static void ScanDecimals(StockCardPrint& card);
    // The report of the card, ready to generate.
    Report& Build(const StockCardPrint& card);
    // Builds the card of the window and shows it in the preview; true.
    bool PrintCard(const TRaktarKeszletForm& window);

    // The running sums of increases and decreases at the end of each page.
    QList<QPair<double, double>> PageTotals;

private:
    std::unique_ptr<Report> m_report;
    std::unique_ptr<FunctionPipeline> m_pipeline;
    StockCardPrint m_card;
    double m_increase = 0;
    double m_decrease = 0;
    bool m_printing = false;
};

} // namespace cv
