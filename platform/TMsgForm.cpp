// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/TMsgForm.h"

#include "platform/MsgDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace cv {

namespace {
QStyle::StandardPixmap iconOf(DialogKind kind, bool& has) {
    has = true;
    switch (kind) {
    case DialogKind::Warning:
        return QStyle::SP_MessageBoxWarning;
    case DialogKind::Error:
        return QStyle::SP_MessageBoxCritical;
    case DialogKind::Information:
        return QStyle::SP_MessageBoxInformation;
    case DialogKind::Confirmation:
        return QStyle::SP_MessageBoxQuestion;
    case DialogKind::Custom:
        break;
    }
    has = false;
    return QStyle::SP_MessageBoxInformation;
}
} // namespace

TMsgForm::TMsgForm(const MessageText& message, const QString& caption, DialogKind kind, quint16 buttons,
                   QWidget* parent)
    : QDialog(parent)
    , m_kind(kind)
    , m_buttons(buttons)
    , m_html(MessageHtml(message)) {
    setObjectName(QStringLiteral("TMsgForm"));
    setWindowTitle(caption);
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* panTop = new QFrame(this);
    panTop->setObjectName(QStringLiteral("panTop"));
    panTop->setAutoFillBackground(true);
    QPalette pal = panTop->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panTop->setPalette(pal);
    auto* top = new QHBoxLayout(panTop);
    top->setContentsMargins(12, 18, 10, 18);
    top->setSpacing(12);
    bool hasIcon = false;
    const QStyle::StandardPixmap sp = iconOf(kind, hasIcon);
    if (hasIcon) {
        auto* imgIcon = new QLabel(panTop);
        imgIcon->setObjectName(QStringLiteral("imgIcon"));
        imgIcon->setPixmap(style()->standardIcon(sp).pixmap(32, 32));
        imgIcon->setAlignment(Qt::AlignTop);
        top->addWidget(imgIcon, 0, Qt::AlignTop);
    }
    labMsg = new QLabel(panTop);
    labMsg->setObjectName(QStringLiteral("labMsg"));
    labMsg->setTextFormat(Qt::RichText);
    labMsg->setText(m_html);
    labMsg->setWordWrap(true);
    labMsg->setOpenExternalLinks(false);
    labMsg->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    labMsg->setMinimumWidth(260);
    connect(labMsg, &QLabel::linkActivated, this, [](const QString& link) { OpenMessageLink(link); });
    top->addWidget(labMsg, 1);
    outer->addWidget(panTop, 1);

    auto* panLine = new QFrame(this);
    panLine->setObjectName(QStringLiteral("panLine"));
    panLine->setFrameShape(QFrame::HLine);
    outer->addWidget(panLine);

    auto* panBottom = new QWidget(this);
    panBottom->setObjectName(QStringLiteral("panBottom"));
    auto* bottom = new QHBoxLayout(panBottom);
    bottom->setContentsMargins(15, 11, 15, 10);
    bottom->addStretch(1);

    QPushButton* byKind[MsgButton::Count] = {};
    for (int k = 0; k < MsgButton::Count; ++k) {
        if (!(buttons & (1u << k)))
            continue;
        auto* b = new QPushButton(MsgDlgButtonCaption(k), panBottom);
        b->setObjectName(QStringLiteral("btnBtn%1").arg(k));
        b->setMinimumWidth(75);
        b->setAutoDefault(false);
        const int result = ButtonModalResult(k);
        if (k == 12) {
            // Help shows the help of the dialog and leaves it open.
            connect(b, &QPushButton::clicked, this, [] {});
        } else {
            connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        }
        bottom->addWidget(b);
        byKind[k] = b;
    }
    outer->addWidget(panBottom);

    // Default: Accept, OK, Yes, Retry. Escape: Cancel, No, OK.
    for (int k : {13, 4, 0, 7})
        if (!m_default && byKind[k])
            m_default = byKind[k];
    for (int k : {5, 2, 4})
        if (!m_cancel && byKind[k])
            m_cancel = byKind[k];
    if (m_default)
        m_default->setDefault(true);
}

QPushButton* TMsgForm::button(int buttonKind) const {
    return findChild<QPushButton*>(QStringLiteral("btnBtn%1").arg(buttonKind));
}

bool TMsgForm::OpenMessageLink(const QString& link) {
    const QUrl url(link);
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
        scheme != QLatin1String("mailto"))
        return false;
    QDesktopServices::openUrl(url);
    return true;
}

void TMsgForm::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(m_html);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        if (m_cancel)
            m_cancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TMsgForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_default)
        m_default->setFocus();
}

} // namespace cv
