// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/gatekeeper/DialogParts.h"

#include "modules/gatekeeper/LibraryTexts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace gatekeeper {

namespace {
QVBoxLayout* dialogLayout(QDialog* dialog, QPushButton* ok, QPushButton* cancel) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return layout;
}
} // namespace

QLabel* OwnLabel(QWidget* parent, const char* name, const char* key) {
    auto* l = new QLabel(OwnText(QString::fromLatin1(key)), parent);
    l->setObjectName(QString::fromLatin1(name));
    SetComponentKind(l, "TLabel");
    return l;
}

QLineEdit* NewPasswordEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setEchoMode(QLineEdit::Password);
    SetComponentKind(e, "TEdit");
    return e;
}

void AddOkCancel(QDialog* dialog, const QString& form, QPushButton*& ok, QPushButton*& cancel) {
    ok = new QPushButton(OwnText(form + QStringLiteral(".OKBtn")), dialog);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    cancel = new QPushButton(OwnText(form + QStringLiteral(".CancelBtn")), dialog);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    SetComponentKind(ok, "TButton");
    SetComponentKind(cancel, "TButton");
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

void LayOutDialog(QDialog* dialog, QLayout* content, QPushButton* ok, QPushButton* cancel) {
    dialogLayout(dialog, ok, cancel)->insertLayout(0, content);
}

void LayOutDialog(QDialog* dialog, QWidget* content, QPushButton* ok, QPushButton* cancel) {
    dialogLayout(dialog, ok, cancel)->insertWidget(0, content);
}

} // namespace gatekeeper
