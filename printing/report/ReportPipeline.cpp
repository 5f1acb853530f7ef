// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/report/ReportPipeline.h"

#include "common/DataSet.h"

namespace cv {

// Serves a report's reads from a dataset by row number. The QPointer turns null when the dataset
// is deleted, so a deleted or inactive dataset yields no records and invalid values.
int DataSetPipeline::recordCount() const {
    if (!m_dataSet || !m_dataSet->isActive())
        return 0;
    if (m_currentOnly)
        return m_dataSet->currentRow() >= 0 ? 1 : 0;
    return m_dataSet->recordCount();
}

QVariant DataSetPipeline::value(int record, const QString& field) const {
    if (!m_dataSet || !m_dataSet->isActive())
        return {};
    const Field* f = m_dataSet->findField(field);
    if (!f)
        return {};
    // In current-record mode the record number is ignored: with the dataset on row 7, record 0
    // reads row 7.
    const int row = m_currentOnly ? m_dataSet->currentRow() : record;
    if (row < 0 || row >= m_dataSet->recordCount())
        return {};
    return m_dataSet->valueAt(row, *f);
}

bool DataSetPipeline::hasField(const QString& field) const {
    return m_dataSet && m_dataSet->findField(field);
}

} // namespace cv
