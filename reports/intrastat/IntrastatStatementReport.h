// SPDX-License-Identifier: LicenseRef-Corvantis
// The simplified Intrastat statement ("/egyszerűsített/"): the paper form of the statistical office,
// five items a page, the last page filled up with blank items, "Első lap" crossed on the first page
// and "Pótlap" on the others, the period, the page number, the page count and the item count in the
// form's digit boxes. The form is the office's own Hungarian form, so it prints in Hungarian in
// every interface language. The form has two digit boxes for the page count and three for the item
// count: a list that does not fit (over 99 pages or 999 items) is refused before anything prints.
#pragma once

#include "printing/report/ReportPipeline.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

namespace cv {

class Report;
class DataSet;

struct IntrastatStatementItem {
    QString commodityCode, description, memberState, nonEuCountry, deliveryTerms;
    QString transactionCode, transportMode; // as stored, empty when the row has none
    bool hasUnit = false;                   // the commodity code has a supplementary unit
    double mass = 0, quantity = 0, amount = 0;
};

struct IntrastatStatementData {
    bool arrivals = false;
    QDate from; // the filter's "from" date; null leaves the period empty
    QList<IntrastatStatementItem> items;
};

class IntrastatStatementReport {
public:
    static constexpr int ItemsPerPage = 5;
    static constexpr int MaxItems = 999;
    static constexpr int MaxPages = 99;

    IntrastatStatementReport();
    ~IntrastatStatementReport();

    static int PageCount(int items);
    // Raises ECorvantis naming the item and page counts when the form cannot hold them.
    static void CheckSize(int items);
    // The items of the list rows as they stand (ISTermekenkentlekquery's fields).
    static QList<IntrastatStatementItem> ItemsOf(const DataSet& list);

    Report& Build(const IntrastatStatementData& data);
    // The built statement in the print preview, modally.
    void Preview();
    Report* report() const { return m_report.get(); }

private:
    const IntrastatStatementItem* item(int record) const;

    IntrastatStatementData m_data;
    std::unique_ptr<Report> m_report;
    FunctionPipeline m_rows;
};

} // namespace cv
