// SPDX-License-Identifier: LicenseRef-Corvantis
// The address labels of a label run on the band engine: the label query read once, one detail band per
// row of labels, the labels of a row side by side in the columns of the sheet. A label shows the seven
// lines of the customer's main address, or of its mailing address when that has a first name line; a
// country equal to the home country (any case) is left out; a blank label prints nothing.
#pragma once

#include "customers/labels/LabelPrinting.h"
#include "printing/report/Report.h"

#include <QList>
#include <QStringList>

namespace cv {

class CustomerLabelReport {
public:
    explicit CustomerLabelReport(const LabelJob& job);
    CustomerLabelReport(const CustomerLabelReport&) = delete;
    CustomerLabelReport& operator=(const CustomerLabelReport&) = delete;

    Report& report() { return m_report; }
    // The seven lines of each label position, in print order; empty for a blank label.
    const QList<QStringList>& labels() const { return m_labels; }

private:
    void build(const LabelJob& job);

    QList<QStringList> m_labels;
    Report m_report;
    FunctionPipeline m_rows;
    int m_columns = 1;
};

// Prints the run: to the printer with its copies, or into the preview (the label window records the
// print).
void RenderCustomerLabels(const LabelJob& job);

} // namespace cv
