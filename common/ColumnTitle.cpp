// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ColumnTitle.h"

#include "common/Translation.h"

#include <QAbstractItemModel>

namespace cv {

// Passes the displayLabel property through to the model's horizontal header and keeps no copy of
// the text. The QPointer turns null when the model is destroyed, after which reading gives an
// empty string and writing does nothing.
ColumnTitle::ColumnTitle(QAbstractItemModel* model, int column, const QString& componentName, QObject* owner)
    : QObject(owner)
    , m_model(model)
    , m_column(column) {
    setObjectName(componentName);
    DeclareTextKind(this, TextKind::DisplayLabel);
}

QString ColumnTitle::displayLabel() const {
    return m_model ? m_model->headerData(m_column, Qt::Horizontal).toString() : QString();
}

void ColumnTitle::setDisplayLabel(const QString& text) {
    if (m_model)
        m_model->setHeaderData(m_column, Qt::Horizontal, text);
}

} // namespace cv
