// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/ledgerpost/TftSzuroFrm.h"

#include "modules/ledgerpost/LedgerPostTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgerpost {

TftSzuroFrm::TftSzuroFrm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ftSzuroFrm"));
    setWindowTitle(Text(QStringLiteral("MSG_LP_FT_CAPTION")));
    auto* root = new QVBoxLayout(this);
    auto* note = new QLabel(Text(QStringLiteral("MSG_LP_FT_HELYORZO")), this);
    note->setWordWrap(true);
    root->addWidget(note);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKBtn = new QPushButton(Text(QStringLiteral("MSG_LP_FT_OK")), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(Text(QStringLiteral("MSG_LP_W_MEGSE")), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    TeljesBtn = new QPushButton(Text(QStringLiteral("MSG_LP_FT_TELJES")), this);
    TeljesBtn->setObjectName(QStringLiteral("TeljesBtn"));
    for (QPushButton* b : {OKBtn, CancelBtn, TeljesBtn})
        buttons->addWidget(b);
    root->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(TeljesBtn, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace ledgerpost
