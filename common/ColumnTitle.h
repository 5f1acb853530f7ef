// SPDX-License-Identifier: LicenseRef-Corvantis
// One column of a list as a named component of its window, so that the window's translation sets
// the column title from the column's caption row (kind DisplayLabel), as it sets a field's label.
#pragma once

#include <QObject>
#include <QPointer>

class QAbstractItemModel;

namespace cv {

class ColumnTitle : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString displayLabel READ displayLabel WRITE setDisplayLabel)
public:
    // Owned by the window (owner); names the column of the model's horizontal header.
    ColumnTitle(QAbstractItemModel* model, int column, const QString& componentName, QObject* owner);

    QString displayLabel() const;
    void setDisplayLabel(const QString& text);

private:
    QPointer<QAbstractItemModel> m_model;
    int m_column;
};

} // namespace cv
