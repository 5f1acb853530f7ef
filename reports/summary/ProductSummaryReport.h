// SPDX-License-Identifier: LicenseRef-Corvantis
// The two prints of the per-product summary beside its list print, built on the band engine from the
// session's summary table: the per-product statement ("Termékenkénti összesítő", A4 landscape, one
// block per product with its sums over its job numbers and departments, the whole list's values in
// the summary) and the ledger summary ("Főkönyvi összesítő", A4 portrait, a line per purchase ledger
// number, job number and department, a total per ledger number and one for the report). Both print
// the filter's description under "Szűrő feltételek:" when the list is filtered.
#pragma once

#include "printing/report/ReportPipeline.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

namespace cv {

class DbConnection;
class Report;

struct ProductSummaryPrintData {
    QStringList description;
    bool filtered = false;
    int quantityDecimals = 2;
    int netDecimals = 0;
    int unitPriceDecimals = 2;
    QString currency;
};

class ProductSummaryReport {
public:
    ProductSummaryReport();
    ~ProductSummaryReport();

    Report& BuildProductStatement(DbConnection& db, const ProductSummaryPrintData& data);
    // `unchanged`: also the lines without an increase or a decrease in the period.
    Report& BuildLedgerSummary(DbConnection& db, bool unchanged, const ProductSummaryPrintData& data);
    // The built print in the print preview, modally.
    void Preview();
    Report* report() const { return m_report.get(); }
    int rowCount() const { return int(m_rows.size()); }

private:
    void load(DbConnection& db, const QString& sql);
    Report& start(const QString& name, const QString& title, bool landscape);

    ProductSummaryPrintData m_data;
    QList<QVariantMap> m_rows;
    std::unique_ptr<Report> m_report;
    FunctionPipeline m_pipeline;
};

} // namespace cv
