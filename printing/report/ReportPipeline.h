// SPDX-License-Identifier: LicenseRef-Corvantis
// The data a report reads: records by number and their values by field name. The detail band runs once
// per record of the report's pipeline; data elements name a pipeline and a field. A pipeline over a
// dataset reads its rows where they stand, so the report never moves the cursor of a window's
// dataset; "current record only" reads the row the dataset stands on, as a header pipeline does.
#pragma once

#include "common/DataSet.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

namespace cv {

class IReportPipeline {
public:
    virtual ~IReportPipeline() = default;
    virtual int recordCount() const = 0;
    // An invalid value for a record or field that is not there.
    virtual QVariant value(int record, const QString& field) const = 0;
    virtual bool hasField(const QString& field) const = 0;
};

class DataSetPipeline : public IReportPipeline {
public:
    explicit DataSetPipeline(DataSet* dataSet = nullptr, bool currentRecordOnly = false)
        : m_dataSet(dataSet)
        , m_currentOnly(currentRecordOnly) {}
    void setDataSet(DataSet* dataSet) { m_dataSet = dataSet; }
    DataSet* dataSet() const { return m_dataSet; }
    void setCurrentRecordOnly(bool currentOnly) { m_currentOnly = currentOnly; }

    int recordCount() const override;
    QVariant value(int record, const QString& field) const override;
    bool hasField(const QString& field) const override;

private:
    QPointer<DataSet> m_dataSet;
    bool m_currentOnly;
};

// Records computed by the caller (the report modules' own lists).
class FunctionPipeline : public IReportPipeline {
public:
    std::function<int()> count;
    std::function<QVariant(int record, const QString& field)> read;
    std::function<bool(const QString& field)> has;

    int recordCount() const override { return count ? count() : 0; }
    QVariant value(int record, const QString& field) const override {
        return read ? read(record, field) : QVariant();
    }
    bool hasField(const QString& field) const override { return has ? has(field) : true; }
};

} // namespace cv
