// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/shared/CrmWidgets.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace cv {

QHBoxLayout* EditWithBrowseButton(QWidget* parent, QLineEdit* edit, const char* buttonName,
                                  const std::function<void()>& click) {
    auto* row = new QHBoxLayout;
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(buttonName));
    button->setText(QStringLiteral("..."));
    QObject::connect(button, &QToolButton::clicked, parent, click);
    row->addWidget(edit, 1);
    row->addWidget(button);
    return row;
}

} // namespace cv
