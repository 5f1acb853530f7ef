// SPDX-License-Identifier: LicenseRef-Corvantis
// The history report of one inquiry: one block per logged event in the order of the rows given (the
// history list's), each with the staff member, the customer with address and contact, the subject and
// up to three rows of caption/value pairs. The value widths are fitted over all rows (the widest text
// plus 2 mm, at most 50 mm); a row of pairs wider than the page continues on a second line; a row
// whose values are all empty in an event is left out and what follows moves up; an event's block
// does not break across pages. The project, group, remark and document pairs print only in
// all-columns mode.
#pragma once

#include "printing/report/Report.h"
#include "printing/report/ReportPipeline.h"
#include "printing/schemes/PrinterSchemes.h"

#include <memory>

namespace cv {

class DataSet;

// The report's words in the current language.
struct InquiryHistoryReportTexts {
    QString title, serial, clerk, customer, contact, subject;
    QString project, group, direction, medium, status, from, to;
    QString product, remark;
    QString result, document, documentNumber, operationTime, recorder;
    QString pageWord;
};

// The customer box of an event: the inquiry's own address text when it has one, else the customer's
// name on the first line over the postcode, city and street.
QString InquiryHistoryCustomerText(const QString& ownAddress, const QString& name, const QString& postcode,
                                   const QString& city, const QString& street);

class InquiryHistoryReport {
public:
    // `rows` must stay open while the report is generated.
    InquiryHistoryReport(DataSet& rows, bool allColumns, const TNyomtatoSema& scheme,
                         const InquiryHistoryReportTexts& texts);
    ~InquiryHistoryReport();
    Report& report() { return *m_report; }
    // Text width in millimetres in the font (the layout's own measure).
    static double TextWidth(const QString& text, const ReportFont& font);

private:
    void build();

    DataSet& m_rows;
    bool m_all;
    TNyomtatoSema m_scheme;
    InquiryHistoryReportTexts m_t;
    DataSetPipeline m_pipeline;
    std::unique_ptr<Report> m_report;
};

} // namespace cv
