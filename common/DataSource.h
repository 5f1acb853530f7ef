// SPDX-License-Identifier: LicenseRef-Corvantis
// The link between a dataset and the controls that show it. Switching a data source off empties
// its grids without closing the dataset (the browser shows an empty list this way while it waits).
#pragma once

#include "common/DataSet.h"

#include <QObject>
#include <QPointer>

namespace cv {

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(const QString& name, QObject* parent = nullptr)
        : QObject(parent) {
        setObjectName(name);
    }

    DataSet* dataSet() const { return m_dataSet; }
    void setDataSet(DataSet* dataSet) {
        if (m_dataSet == dataSet)
            return;
        m_dataSet = dataSet;
        emit changed();
    }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) {
        if (m_enabled == enabled)
            return;
        m_enabled = enabled;
        emit changed();
    }
    // The dataset when it is set, open and the source is enabled.
    DataSet* activeDataSet() const {
        return m_dataSet && m_enabled && m_dataSet->isActive() ? m_dataSet : nullptr;
    }

signals:
    void changed();

private:
    QPointer<DataSet> m_dataSet;
    bool m_enabled = true;
};

} // namespace cv
