// SPDX-License-Identifier: LicenseRef-Corvantis
#include "receipts/register/TfrmPGepStatusz.h"

#include "common/Messages.h"
#include "common/Translation.h"
#include "receipts/ReceiptWindowTexts.h"
#include "receipts/register/TPgepER420MForm.h"

#include <QLabel>
#include <QVBoxLayout>

namespace cv {

// Shows two lines of text about an attached link window: its connection and whether a receipt is
// open. Signals from that window only trigger showState, which asks it for the current state
// instead of keeping a copy. The busy flag is the exception, as it arrives only with the signal.
TfrmPGepStatusz::TfrmPGepStatusz(QWidget* parent)
    : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("frmPGepStatusz"));
    setWindowTitle(QStringLiteral("Pénztárgép állapota"));
    DeclareTextKind(this, TextKind::Caption);
    lblAllapot = new QLabel(this);
    lblAllapot->setObjectName(QStringLiteral("lblAllapot"));
    lblAllapot->setWordWrap(true);
    lblNyugta = new QLabel(this);
    lblNyugta->setObjectName(QStringLiteral("lblNyugta"));
    lblNyugta->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblAllapot);
    layout->addWidget(lblNyugta);
    setMinimumWidth(320);
    showState();
}

void TfrmPGepStatusz::AttachRegister(TPgepER420MForm* link) {
    // Removes only the connections from the old link to this window, so its later signals no
    // longer change the display.
    if (m_link)
        disconnect(m_link, nullptr, this, nullptr);
    m_link = link;
    if (link) {
        connect(link, &TPgepER420MForm::connectionChanged, this, [this] { showState(); });
        connect(link, &TPgepER420MForm::saleChanged, this, [this] { showState(); });
        connect(link, &TPgepER420MForm::portActivity, this, [this](bool busy) {
            m_busy = busy;
            showState();
        });
        connect(link, &QObject::destroyed, this, [this] { showState(); });
    }
    showState();
}

void TfrmPGepStatusz::showState() {
    // Having no link counts as not connected, and that outranks the busy flag: while a port is
    // still being opened, the text stays "no connection" even though activity was signalled.
    const bool connected = m_link && m_link->IsConnected();
    lblAllapot->setText(!connected ? Msg::MSG_PGEP_ALLAPOT_NINCS_KAPCSOLAT.text()
                        : m_busy   ? Msg::MSG_PGEP_ALLAPOT_FOLYAMATOS_ES_ADAT.text()
                                   : Msg::MSG_PGEP_ALLAPOT_FOLYAMATOS.text());
    lblNyugta->setText(
        m_link && m_link->ReceiptInProgress()
            ? ReceiptWindowText(this, "NyugtaFolyamatban", QStringLiteral("Nyugta kiállítása folyamatban."))
            : QString());
}

void TfrmPGepStatusz::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    TranslateComponent(this);
    // Runs after the translation, so the current state is what is written last.
    showState();
}

} // namespace cv
