// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/ledgerpost/TftSzuroFrm.h"

#include "common/Dialogs.h"
#include "common/WindowHelpers.h"
#include "modules/ledgerpost/LedgerPostHelpers.h"
#include "modules/ledgerpost/LedgerPostTexts.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgerpost {

namespace {
QString T(const char* key) {
    return Text(QString::fromLatin1(key));
}
} // namespace

TftSzuroFrm::TftSzuroFrm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ftSzuroFrm"));
    setWindowTitle(T("MSG_LP_FT_CAPTION"));
    auto* root = new QVBoxLayout(this);
    root->setSizeConstraint(QLayout::SetFixedSize);
    auto* note = new QLabel(T("MSG_LP_FT_SZURO_SZOVEG"), this);
    note->setWordWrap(true);
    note->setMinimumWidth(360);
    root->addWidget(note);

    auto* g = new QGridLayout;
    dtNyito = OptionalDateEdit(QStringLiteral("dtNyito"), this);
    dtZaro = OptionalDateEdit(QStringLiteral("dtZaro"), this);
    auto* dateLabel = new QLabel(T("MSG_LP_FT_DATUM"), this);
    dateLabel->setBuddy(dtNyito);
    g->addWidget(dateLabel, 0, 0);
    cv::AddRangeToGrid(g, 0, 1, dtNyito, new QLabel(T("MSG_LP_W_TOL"), this), dtZaro,
                       new QLabel(T("MSG_LP_W_IG"), this), TextsLanguageNumber() != 1);
    edSzam = new QLineEdit(this);
    edSzam->setObjectName(QStringLiteral("edSzam"));
    edSzam->setMaxLength(30);
    auto* numberLabel = new QLabel(T("MSG_LP_FT_SZAM"), this);
    numberLabel->setBuddy(edSzam);
    g->addWidget(numberLabel, 1, 0);
    g->addWidget(edSzam, 1, 1, 1, 4);
    root->addLayout(g);

    auto* kinds = new QGroupBox(T("MSG_LP_FT_TIPUSOK"), this);
    auto* kl = new QVBoxLayout(kinds);
    cbGepi = new QCheckBox(T("MSG_LP_W_CB_GEPI"), kinds);
    cbGepi->setObjectName(QStringLiteral("cbGepi"));
    cbKezi = new QCheckBox(T("MSG_LP_W_CB_KEZI"), kinds);
    cbKezi->setObjectName(QStringLiteral("cbKezi"));
    cbBejovo = new QCheckBox(T("MSG_LP_W_CB_BEJOVO"), kinds);
    cbBejovo->setObjectName(QStringLiteral("cbBejovo"));
    for (QCheckBox* c : {cbGepi, cbKezi, cbBejovo}) {
        c->setChecked(true);
        kl->addWidget(c);
    }
    root->addWidget(kinds);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKBtn = new QPushButton(T("MSG_LP_FT_OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(T("MSG_LP_W_MEGSE"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    TeljesBtn = new QPushButton(T("MSG_LP_FT_TELJES"), this);
    TeljesBtn->setObjectName(QStringLiteral("TeljesBtn"));
    for (QPushButton* b : {OKBtn, CancelBtn, TeljesBtn})
        buttons->addWidget(b);
    root->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(TeljesBtn, &QPushButton::clicked, this, [this] { done(cv::mrAll); });
}

void TftSzuroFrm::accept() {
    if (!cbGepi->isChecked() && !cbKezi->isChecked() && !cbBejovo->isChecked()) {
        cv::ShowWarningWithCaption(Message(QStringLiteral("MSG_LP_NINCS_TIPUS")), T("MSG_LP_FIGYELMEZTETES"));
        return;
    }
    QDialog::accept();
}

PostedItemsFilter TftSzuroFrm::Filter() const {
    PostedItemsFilter f;
    f.from = DateOf(dtNyito);
    f.to = DateOf(dtZaro);
    const std::pair<QCheckBox*, InvoiceKind> kinds[] = {
        {cbGepi, InvoiceKind::Kim}, {cbKezi, InvoiceKind::Kezi}, {cbBejovo, InvoiceKind::Bej}};
    for (const auto& [box, kind] : kinds)
        if (box->isChecked())
            f.kinds << kind;
    if (f.kinds.size() == 3)
        f.kinds.clear();
    f.number = edSzam->text().trimmed();
    return f;
}

void TftSzuroFrm::SetFilter(const PostedItemsFilter& f) {
    SetDate(dtNyito, f.from);
    SetDate(dtZaro, f.to);
    cbGepi->setChecked(f.kinds.isEmpty() || f.kinds.contains(InvoiceKind::Kim));
    cbKezi->setChecked(f.kinds.isEmpty() || f.kinds.contains(InvoiceKind::Kezi));
    cbBejovo->setChecked(f.kinds.isEmpty() || f.kinds.contains(InvoiceKind::Bej));
    edSzam->setText(f.number);
}

} // namespace ledgerpost
