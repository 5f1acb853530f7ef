// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/ledgerpost/TftListafrm.h"

#include "common/Dialogs.h"
#include "modules/ledgerpost/LedgerPostTexts.h"
#include "modules/ledgerpost/TftSzuroFrm.h"
#include "platform/MessageService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgerpost {

TftListafrm::TftListafrm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ftListafrm"));
    setWindowTitle(Text(QStringLiteral("MSG_LP_FT_CAPTION")));
    resize(480, 320);
    auto* root = new QVBoxLayout(this);
    auto* note = new QLabel(Text(QStringLiteral("MSG_LP_FT_HELYORZO")), this);
    note->setWordWrap(true);
    root->addWidget(note, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Button1 = new QPushButton(Text(QStringLiteral("MSG_LP_FT_TESZT")), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(Text(QStringLiteral("MSG_LP_FT_SZURO")), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    root->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, [] {
        cv::ShowInformationWithCaption(Message(QStringLiteral("MSG_LP_FT_TESZT")),
                                       Text(QStringLiteral("MSG_LP_INFORMACIO")));
    });
    connect(Button2, &QPushButton::clicked, this, [this] {
        TftSzuroFrm filter(this);
        cv::modalRunner().runModal(filter);
    });
}

} // namespace ledgerpost
