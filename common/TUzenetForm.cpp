// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/TUzenetForm.h"

#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/WindowHelpers.h"
#include "platform/MsgDlg.h"

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace cv {

namespace {
// Shows a message with one to three buttons and a check box that can suppress it next time.
// Execute lays the window out, sets up the buttons, reads the setting stored under the message
// key, and then either returns an answer at once or runs the window modally. A click that is to be
// recorded goes through Button1Click, which writes the setting under the same key. Two modes share
// that storage: the plain one keeps a 1 or 0 flag, the remembering one keeps the number of the
// button pressed. An instance can serve many calls, so the key, the mode and the buttons last from
// one Execute to the next.
const QString kNoShowKey = QStringLiteral("Beállítások\\NoShow");
constexpr int kClientWidth = 420;
// Name of the dynamic property in which a button carries its modal result; the click handlers and
// the early return in Execute read it from there.
const char* kResult = "modalResult";
} // namespace

TUzenetForm::TUzenetForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("UzenetForm"));
    setWindowTitle(QStringLiteral("Üzenet"));
    setWindowFlags(
        (windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
        ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(font().pointSizeF());
    setFont(f);

    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setGeometry(12, 12, 32, 32);
    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setTextFormat(Qt::PlainText);
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cbNoshow = new QCheckBox(QStringLiteral("Ne jelenjen meg többet ez a kérdés"), this);
    cbNoshow->setObjectName(QStringLiteral("cbNoshow"));
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->hide();
    setButton(Button1, QStringLiteral("OK"), mrOk);
    setButton(Button2, QStringLiteral("Cancel"), mrCancel);
    setButton(Button3, QString(), mrCancel);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
    for (QPushButton* b : {Button2, Button3})
        connect(b, &QPushButton::clicked, this, [this, b] {
            // Without remembering, these buttons close the window and write nothing: a ticked box
            // followed by Cancel is not recorded, and the question appears again next time.
            if (m_remember)
                Button1Click(b);
            else
                done(b->property(kResult).toInt());
        });
    resize(kClientWidth, 140);
}

void TUzenetForm::setButton(QPushButton* button, const QString& caption, int result) {
    button->setText(caption);
    button->setProperty(kResult, result);
}

int TUzenetForm::Execute(const MessageText& message, const QString& caption, const QString& checkCaption,
                         const QString& messageKey, int buttonKind, bool showIcon, int iconKind,
                         bool rememberAnswer) {
    m_remember = rememberAnswer;
    QIcon icon;
    const bool hasIcon = showIcon && MsgDlgKindIcon(DialogKind(iconKind), icon);
    imgIcon->setVisible(hasIcon);
    if (hasIcon)
        imgIcon->setPixmap(icon.pixmap(32, 32));
    // With an icon the text starts at 12 + 32 + 15 = 59, without one at 12, where the icon would
    // have been.
    const int labelLeft = hasIcon ? imgIcon->x() + imgIcon->width() + 15 : imgIcon->x();
    // The window is as wide as its check box needs (its caption is one line), at least its own
    // width and never wider than the screen; the label wraps at the width left of it.
    cbNoshow->setText(checkCaption);
    // The size hint depends on the final style and font, which a widget not yet shown may still
    // lack.
    cbNoshow->ensurePolished();
    int clientWidth = std::max(kClientWidth, labelLeft + cbNoshow->sizeHint().width() + 8);
    if (const QScreen* screen = this->screen())
        clientWidth = std::min(clientWidth, screen->availableGeometry().width() - 40);
    // The minimum is applied last and so wins over the screen limit: an available width of 440
    // gives 400 above and 420 here.
    clientWidth = std::max(clientWidth, kClientWidth);
    lblMsg->clear();
    lblMsg->setText(message.text());
    const int labelWidth = clientWidth - labelLeft - 8;
    lblMsg->setText(message.text() + QLatin1Char(' '));
    lblMsg->setGeometry(labelLeft, 12, labelWidth, lblMsg->heightForWidth(labelWidth));
    setWindowTitle(caption);
    // Takes the lower edge of text and icon, so a one-line message does not pull the check box up
    // beside the icon. The icon's bottom is 12 + 32 - 1 = 43, which puts the box at 51 or lower.
    const int below = std::max(lblMsg->geometry().bottom(), hasIcon ? imgIcon->geometry().bottom() : 0);
    cbNoshow->setGeometry(lblMsg->x(), below + 8, clientWidth - lblMsg->x() - 8,
                          cbNoshow->sizeHint().height());
    const int buttonTop = cbNoshow->geometry().bottom() + 8;
    const int buttonHeight = std::max(25, Button1->sizeHint().height());
    for (QPushButton* b : {Button1, Button2, Button3})
        b->setGeometry(b->x(), buttonTop, std::max(80, b->sizeHint().width()), buttonHeight);
    setFixedSize(clientWidth, buttonTop + buttonHeight + 8);

    // Caption, result and visibility are set anew for each known kind, because the previous call
    // may have left others. FormShow later places whichever buttons are not hidden.
    switch (buttonKind) {
    case 0:
        setButton(Button1, Msg::sMsgOK, mrOk);
        Button2->hide();
        Button3->hide();
        break;
    case 1:
        setButton(Button1, Msg::sMsgOK, mrOk);
        setButton(Button2, Msg::sMsgCancel, mrCancel);
        Button2->show();
        Button3->hide();
        break;
    case 3:
        setButton(Button1, Msg::sMsgYes, mrYes);
        setButton(Button2, Msg::sMsgNo, mrNo);
        setButton(Button3, Msg::sMsgCancel, mrCancel);
        Button2->show();
        Button3->show();
        break;
    case 4:
        setButton(Button1, Msg::sMsgYes, mrYes);
        setButton(Button2, Msg::sMsgNo, mrNo);
        Button2->show();
        Button3->hide();
        break;
    default:
        break; // the buttons stay as the previous call left them
    }

    m_messageKey = messageKey;
    // Without a key there is nothing to look up, so the box starts unticked and the window is
    // shown. With a key, the false argument makes StoreNoShow read the setting into the box and
    // write nothing.
    if (messageKey.isEmpty())
        cbNoshow->setChecked(false);
    else
        StoreNoShow(messageKey, false);
    if (!cbNoshow->isChecked())
        return modalRunner().runModal(*this);
    // A suppressed message counts as answered with the first button: for kind 4 that is mrYes, for
    // kinds 0 and 1 mrOk.
    if (!rememberAnswer)
        return Button1->property(kResult).toInt();
    bool ok = false;
    const int stored = ReadNoShow(messageKey).toInt(&ok);
    // Only 1 to 9 is accepted as a remembered answer. A stored 12 ticks the box, being above 0,
    // but fails here, so the user is asked again.
    if (ok && stored >= 1 && stored <= 9)
        return stored;
    return modalRunner().runModal(*this);
}

int TUzenetForm::ShowInfo(const MessageText& message, const QString& caption, const QString& checkCaption,
                          const QString& messageKey, int buttonKind) {
    return Execute(message, caption, checkCaption, messageKey, buttonKind, true, int(DialogKind::Information),
                   false);
}

int TUzenetForm::ShowMessageBox(const MessageText& message, const QString& caption,
                                const QString& checkCaption, const QString& messageKey, int buttonKind,
                                bool showIcon, int iconKind) {
    return Execute(message, caption, checkCaption, messageKey, buttonKind, showIcon, iconKind, false);
}

int TUzenetForm::Ask(const MessageText& message, const QString& checkCaption, const QString& messageKey,
                     bool rememberAnswer) {
    return Execute(message, Msg::MSG_KERDES, checkCaption, messageKey, 4, true, int(DialogKind::Confirmation),
                   rememberAnswer);
}

QString TUzenetForm::ReadNoShow(const QString& messageKey) {
    // A missing entry reads as 0, which means not suppressed.
    return ReadRegistryString(kNoShowKey, messageKey, QStringLiteral("0"));
}

void TUzenetForm::StoreNoShow(const QString& messageKey, bool write) {
    if (!write) {
        bool ok = false;
        const int stored = ReadNoShow(messageKey).toInt(&ok);
        // Text that is not a number, zero and negative values all leave the box unticked.
        cbNoshow->setChecked(ok && stored > 0);
        return;
    }
    QString value;
    // Here the number of the button is stored in place of a flag. A key should stay with one mode,
    // since a 1 written by the plain mode would be returned as the answer by a remembering call.
    // Unticking writes 0 and clears the earlier choice.
    if (m_remember)
        value = cbNoshow->isChecked() ? QString::number(result()) : QStringLiteral("0");
    else
        value = cbNoshow->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    WriteRegistryString(kNoShowKey, messageKey, value);
}

void TUzenetForm::Button1Click(QPushButton* clicked) {
    // The result has to be set before storing, because StoreNoShow reads result() when answers are
    // remembered.
    setResult(clicked->property(kResult).toInt());
    if (!m_messageKey.isEmpty())
        StoreNoShow(m_messageKey, true);
    done(result());
}

void TUzenetForm::FormShow() {
    QList<QPushButton*> shown;
    for (QPushButton* b : {Button1, Button2, Button3})
        if (!b->isHidden())
            shown.append(b);
    const int w = width();
    if (shown.size() == 3) {
        // Centres the buttons on the quarter points: in a window 420 wide, buttons of 80 start at
        // 65, 170 and 275.
        for (int i = 0; i < 3; ++i)
            shown[i]->move(w * (i + 1) / 4 - shown[i]->width() / 2, shown[i]->y());
    } else if (shown.size() == 2) {
        // Two buttons stand either side of the middle with 4 pixels between them: at width 420,
        // one of 80 starts at 128 and the other at 212.
        shown[0]->move(w / 2 - 2 - shown[0]->width(), shown[0]->y());
        shown[1]->move(w / 2 + 2, shown[1]->y());
    } else if (shown.size() == 1) {
        shown[0]->move((w - shown[0]->width()) / 2, shown[0]->y());
    }
    CenterDialogOnScreen(this);
    // Brings the focus back to the first button, as an earlier use of the window may have left it
    // on another.
    Button1->setFocus();
}

void TUzenetForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

TUzenetForm& UzenetForm() {
    return SharedWindow<TUzenetForm>();
}

} // namespace cv
