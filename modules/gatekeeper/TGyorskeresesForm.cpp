// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/gatekeeper/TGyorskeresesForm.h"

#include "modules/gatekeeper/LibraryTexts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace gatekeeper {

// Builds a frameless one-line search box in which OK accepts the dialog and Cancel rejects it. It
// does no searching itself: the typed text stays in KeresoEdit for the code that opened the
// window.
TGyorskeresesForm::TGyorskeresesForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("GyorskeresesForm"));
    setWindowFlag(Qt::FramelessWindowHint);
    KeresoEdit = new QLineEdit(this);
    KeresoEdit->setObjectName(QStringLiteral("KeresoEdit"));
    OKBtn = new QPushButton(OwnText(QStringLiteral("LoginForm.OKBtn")), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // As the default button, OK also answers Enter typed in KeresoEdit, so a search needs no
    // mouse.
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(OwnText(QStringLiteral("LoginForm.CancelBtn")), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(KeresoEdit);
    layout->addWidget(OKBtn);
    layout->addWidget(CancelBtn);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace gatekeeper
