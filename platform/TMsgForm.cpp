// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/TMsgForm.h"

#include "platform/MsgDlg.h"
#include "platform/ProcessRunner.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QUrl>
#include <cmath>

namespace cv {

namespace {

// Builds a modal message box from a message, a kind and a bit set of buttons: a white panel with
// icon and rich text above a grey panel with the buttons. The constructor creates the widgets,
// picks the default and Escape buttons and then has layoutDialog compute positions and the fixed
// size. A click on a button other than Help ends the dialog with that button's modal result, and
// the key handler works through the same buttons.
void paint(QWidget* w, const QColor& color) {
    // A child widget does not fill its own background by default, so the colour would not show
    // without this.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
}

// The icon spans 12 to 44, which leaves a gap of 12 before the text. The text starts here even
// when there is no icon.
constexpr int kLabelLeft = 56;
constexpr int kTop = 18;
constexpr int kBottomHeight = 44;
constexpr int kMinClientHeight = 110;

} // namespace

TMsgForm::TMsgForm(const MessageText& message, const QString& caption, DialogKind kind, quint16 buttons,
                   QWidget* parent)
    : QDialog(parent)
    , m_kind(kind)
    , m_buttons(buttons)
    , m_html(MessageHtml(message)) {
    setObjectName(QStringLiteral("TMsgForm"));
    setWindowTitle(caption);
    // The customize hint is what lets the close button be taken out of the title bar.
    setWindowFlags(
        (windowFlags() | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
        ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    setModal(true);
    setFont(QApplication::font("QMessageBox"));

    panTop = new QWidget(this);
    panTop->setObjectName(QStringLiteral("panTop"));
    paint(panTop, Qt::white);
    panBottom = new QWidget(this);
    panBottom->setObjectName(QStringLiteral("panBottom"));
    paint(panBottom, QColor(0xF0, 0xF0, 0xF0));
    panLine = new QWidget(panBottom);
    panLine->setObjectName(QStringLiteral("panLine"));
    paint(panLine, QColor(0xDF, 0xDF, 0xDF));
    panLine->setEnabled(false);

    QIcon icon;
    if (MsgDlgKindIcon(kind, icon)) {
        imgIcon = new QLabel(panTop);
        imgIcon->setObjectName(QStringLiteral("imgIcon"));
        imgIcon->setPixmap(icon.pixmap(32, 32));
        imgIcon->setGeometry(12, kTop, 32, 32);
    }
    labMsg = new QLabel(panTop);
    labMsg->setObjectName(QStringLiteral("labMsg"));
    labMsg->setTextFormat(Qt::RichText);
    labMsg->setText(m_html);
    labMsg->setWordWrap(true);
    labMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labMsg->setOpenExternalLinks(false);
    labMsg->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    connect(labMsg, &QLabel::linkActivated, this, [](const QString& link) { OpenMessageLink(link); });

    // One common width: the widest caption of the set (measured once per kind), at least 75.
    for (int k = 0; k < MsgButton::Count; ++k)
        if (buttons & (1u << k))
            m_buttonWidth = std::max(m_buttonWidth, MsgDlgButtonWidth(k, fontMetrics()));
    QPushButton** byKind = m_byKind;
    // Bit k stands for button kind k, so the buttons are created, tabbed through and laid out in
    // rising order of kind.
    for (int k = 0; k < MsgButton::Count; ++k) {
        if (!(buttons & (1u << k)))
            continue;
        auto* b = new QPushButton(MsgDlgButtonCaption(k), panBottom);
        b->setObjectName(QStringLiteral("btnBtn%1").arg(k));
        // Otherwise a button would take over the default role on gaining focus, and Enter would
        // follow the focus instead of m_default.
        b->setAutoDefault(false);
        const int result = ButtonModalResult(k);
        if (k == 12) {
            // Help shows the help of the dialog's context and leaves the dialog open.
            connect(b, &QPushButton::clicked, this, [this] { ShowHelpContext(m_helpContext); });
        } else {
            connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        }
        byKind[k] = b;
        m_buttonsShown.append(b);
    }
    for (int i = 1; i < m_buttonsShown.size(); ++i)
        setTabOrder(m_buttonsShown[i - 1], m_buttonsShown[i]);

    // Default: Accept, OK, Yes, Retry. Escape: Cancel, No, OK.
    for (int k : {13, 4, 0, 7})
        if (!m_default && byKind[k])
            m_default = byKind[k];
    for (int k : {5, 2, 4})
        if (!m_cancel && byKind[k])
            m_cancel = byKind[k];
    if (m_default)
        m_default->setDefault(true);
    layoutDialog();
}

// A kind out of range or not shown is ignored and the present default stays. Call it before
// showing the dialog, because showEvent gives the focus to the default button; the Escape button
// is not affected.
void TMsgForm::setDefaultButtonKind(int kind) {
    if (kind < 0 || kind >= MsgButton::Count || !m_byKind[kind])
        return;
    if (m_default)
        m_default->setDefault(false);
    m_default = m_byKind[kind];
    m_default->setDefault(true);
}

// Needs the label, the button list and the common button width, so it runs last in the
// constructor.
void TMsgForm::layoutDialog() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    // The label takes the width its text needs, up to half the screen, and wraps beyond it.
    const int maxLabelWidth = std::max(screenWidth / 2 - 66, 120);
    // A separate document measures the text's natural width without wrapping; the margin is zeroed
    // so that it adds nothing.
    QTextDocument doc;
    doc.setDefaultFont(labMsg->font());
    doc.setDocumentMargin(0);
    doc.setHtml(m_html);
    const int labelWidth = std::min(int(std::ceil(doc.idealWidth())) + 2, maxLabelWidth);
    // At least one line high, even when the label reports no usable height.
    const int labelHeight = std::max(labMsg->heightForWidth(labelWidth), labMsg->fontMetrics().height());
    const int buttonCount = int(m_buttonsShown.size());
    const int clientWidth = std::max(labelWidth + 66, 15 + (m_buttonWidth + 5) * buttonCount);
    // The 80 is 18 above the text, 18 below it and 44 for the button panel.
    const int clientHeight = std::max(kMinClientHeight, labelHeight + 80);

    labMsg->setGeometry(kLabelLeft, kTop, labelWidth, labelHeight);
    panTop->setGeometry(0, 0, clientWidth, clientHeight - kBottomHeight);
    panBottom->setGeometry(0, clientHeight - kBottomHeight, clientWidth, kBottomHeight);
    panLine->setGeometry(0, 0, clientWidth, 1);
    // From the last kind to the first, each button left of the one before it.
    int left = clientWidth - m_buttonWidth - 15;
    for (int i = buttonCount - 1; i >= 0; --i) {
        m_buttonsShown[i]->setGeometry(left, 11, m_buttonWidth, 23);
        left -= m_buttonWidth + 5;
    }
    setFixedSize(clientWidth, clientHeight);
}

// Gives the HTML source rather than the visible text; this is what the copy key puts on the
// clipboard.
QString TMsgForm::labelSource() const {
    return QStringLiteral("<font size=0>") + m_html + QStringLiteral("</font>");
}

// Finds the button by the object name the constructor gave it, so that name must keep its form.
// Null when the kind is not in the set.
QPushButton* TMsgForm::button(int buttonKind) const {
    return findChild<QPushButton*>(QStringLiteral("btnBtn%1").arg(buttonKind));
}

// Web and mail links are handed on; others, such as file links, are dropped and give false. True
// means the link was passed on, not that it opened.
bool TMsgForm::OpenMessageLink(const QString& link) {
    const QUrl url(link);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
                           scheme != QLatin1String("mailto")))
        return false;
    // A failure to open is not reported.
    processRunner().openUrl(url);
    return true;
}

void TMsgForm::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(labelSource());
        return;
    }
    // Escape goes no further than here, so without an Escape button the dialog stays open instead
    // of being rejected by the base class.
    if (event->key() == Qt::Key_Escape) {
        if (m_cancel)
            m_cancel->click();
        return;
    }
    // With no default button Enter clicks the focused button; if the focus is on something else,
    // nothing happens.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !m_default) {
        QPushButton* focused = qobject_cast<QPushButton*>(focusWidget());
        if (focused)
            focused->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TMsgForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterDialogOnScreen(this);
    if (m_default)
        m_default->setFocus();
}

} // namespace cv
