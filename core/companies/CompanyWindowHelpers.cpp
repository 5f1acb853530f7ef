// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/companies/CompanyWindowHelpers.h"

#include "common/Translation.h"
#include "common/WindowHelpers.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

namespace cv {

QPushButton* CompanyButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    DeclareTextKind(button, TextKind::Caption);
    return button;
}

QLabel* CompanyLabel(QWidget* parent, const QString& name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    DeclareTextKind(label, TextKind::Caption);
    return label;
}

void AddOkCancelRow(QDialog* dialog, QGridLayout* layout, int row, QPushButton*& ok, QPushButton*& cancel) {
    ok = CompanyButton(dialog, QStringLiteral("OKBtn"), QStringLiteral("O&K"));
    ok->setDefault(true);
    cancel = CompanyButton(dialog, QStringLiteral("CancelBtn"), QStringLiteral("Mégse"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, row, 0, 1, layout->columnCount());
}

QString CompanyFormText(const QObject* window, const QString& key, const QString& hungarian) {
    const QString text = GetComponentFormText(key, window);
    return text.isEmpty() ? hungarian : text;
}

void InstallHelpPage(QWidget* window, const QString& page) {
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), window);
    help->setContext(Qt::WindowShortcut);
    QObject::connect(help, &QShortcut::activated, window, [page] { ShowHelpPage(page); });
}

} // namespace cv
