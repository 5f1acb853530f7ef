// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/Dialogs.h"

#include "common/Messages.h"
#include "platform/ConnectionLoss.h"
#include "platform/DbBatch.h"
#include "platform/Errors.h"
#include "platform/ExceptionLog.h"
#include "platform/TInputQueryForm.h"
#include "platform/TlsRefusal.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace cv {

namespace {

// Shows the program's message boxes, input queries and progress popup, and turns exceptions into
// text for the user. The question, warning, error and information helpers go through show, which
// takes the caption from here when none is given; AskQuestionDefaultNo alone calls its own dialog
// function. For exceptions, UserMessage picks the text, LoggedUserMessageText adds the log entry,
// and ConnectFailureMessage builds on both.
const MessageConstant& kindCaption(DialogKind kind) {
    switch (kind) {
    case DialogKind::Warning:
        return Msg::MSG_FIGYELMEZTETES;
    case DialogKind::Error:
        return Msg::MSG_HIBA;
    case DialogKind::Information:
        return Msg::MSG_INFORMACIO;
    case DialogKind::Confirmation:
    case DialogKind::Custom:
        break;
    }
    return Msg::MSG_KERDES;
}

// An empty caption stands for the one that belongs to the kind.
int show(const MessageText& message, const QString& caption, DialogKind kind, quint16 buttons) {
    return ShowMsgDlgCaption(message, caption.isEmpty() ? kindCaption(kind).text() : caption, kind, buttons);
}

constexpr quint16 kYesNo = MsgButton::Yes | MsgButton::No;
constexpr quint16 kOk = MsgButton::OK;

} // namespace

int AskQuestion(const MessageText& m) {
    return show(m, {}, DialogKind::Confirmation, kYesNo);
}
int AskQuestionWithCaption(const MessageText& m, const QString& c) {
    return show(m, c, DialogKind::Confirmation, kYesNo);
}
int AskQuestionButtons(const MessageText& m, const QString& c, quint16 b) {
    return show(m, c, DialogKind::Confirmation, b);
}
// Calls ShowMsgDlgDefault itself because show cannot pass a default button, and so repeats the
// rule for an empty caption.
int AskQuestionDefaultNo(const MessageText& m, const QString& c) {
    return ShowMsgDlgDefault(m, c.isEmpty() ? kindCaption(DialogKind::Confirmation).text() : c,
                             DialogKind::Confirmation, kYesNo, 2);
}
int ShowWarning(const MessageText& m) {
    return show(m, {}, DialogKind::Warning, kOk);
}
int ShowWarningWithCaption(const MessageText& m, const QString& c) {
    return show(m, c, DialogKind::Warning, kOk);
}
int ShowWarningButtons(const MessageText& m, const QString& c, quint16 b) {
    return show(m, c, DialogKind::Warning, b);
}
int ShowError(const MessageText& m) {
    return show(m, {}, DialogKind::Error, kOk);
}
int ShowErrorWithCaption(const MessageText& m, const QString& c) {
    return show(m, c, DialogKind::Error, kOk);
}
int ShowErrorButtons(const MessageText& m, const QString& c, quint16 b) {
    return show(m, c, DialogKind::Error, b);
}
int ShowInformation(const MessageText& m) {
    return show(m, {}, DialogKind::Information, kOk);
}
int ShowInformationWithCaption(const MessageText& m, const QString& c) {
    return show(m, c, DialogKind::Information, kOk);
}
int ShowInformationButtons(const MessageText& m, const QString& c, quint16 b) {
    return show(m, c, DialogKind::Information, b);
}

void ShowNoRightMessage() {
    ShowWarningButtons(Msg::MSG_MUVELETHEZ_NINCS_ENGEDELY, Msg::MSG_HOZZAFERES_MEGTAGADVA.text(), kOk);
}

void ApplyDialogCaptions() {
    // Both calls pair a number with the caption at the same position, so an entry added to or
    // moved in one list needs the same change in the other.
    SetMsgDlgCaptions({0, 1, 2, 3, 4}, {Msg::sMsgWarning, Msg::sMsgError, Msg::sMsgInformation,
                                        Msg::sMsgConfirm, Msg::sMsgCustom});
    SetMsgDlgButtonCaptions({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
                            {Msg::sMsgYes, Msg::sMsgAlwaysYes, Msg::sMsgNo, Msg::sMsgAlwaysNo, Msg::sMsgOK,
                             Msg::sMsgCancel, Msg::sMsgAbort, Msg::sMsgRetry, Msg::sMsgIgnore, Msg::sMsgAll,
                             Msg::sMsgNoToAll, Msg::sMsgYesToAll, Msg::sMsgHelp, Msg::sAccept});
}

// The value goes in as the starting text and is replaced only on OK; after a cancel it is
// unchanged and the result is false.
bool ShowInputQuery(const QString& caption, const QString& prompt, QString& value, bool textMode,
                    int maxLength) {
    TInputQueryForm form(caption, prompt, value, textMode, maxLength);
    form.setButtonCaptions(Msg::rsO_K.text(), Msg::rsMegse.text());
    if (modalRunner().runModal(form) != mrOk)
        return false;
    value = form.value();
    return true;
}

// A cancel yields fallback, not defaultValue. Nothing is returned, so a caller that must tell a
// cancel from an entry should use ShowInputQuery.
void ShowInputBox(const QString& caption, const QString& prompt, const QString& defaultValue, QString& value,
                  bool textMode, int maxLength, const QString& fallback) {
    value = defaultValue;
    if (!ShowInputQuery(caption, prompt, value, textMode, maxLength))
        value = fallback;
}

// Does not block: the caller updates the popup with SetProgressPopupPercent and ends it with
// CloseProgressPopup. With an owner it is also deleted along with that owner.
QWidget* ShowProgressPopup(QWidget* owner) {
    auto* popup = new QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    popup->setObjectName(QStringLiteral("frmProgress"));
    popup->resize(380, 40);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panMsg = new QLabel(popup);
    panMsg->setObjectName(QStringLiteral("panMsg"));
    panMsg->setAlignment(Qt::AlignCenter);
    panMsg->setFrameShape(QFrame::Panel);
    layout->addWidget(panMsg);
    if (owner) {
        const QRect g = owner->frameGeometry();
        // 190 and 20 are half of the 380 by 40 size and must change with it. An owner at left 100
        // and 1000 wide puts the popup's left edge at 410.
        popup->move(g.left() + g.width() / 2 - 190, g.top() + g.height() / 2 - 20);
    }
    popup->show();
    return popup;
}

void SetProgressPopupPercent(QWidget* popup, const QString& percentText) {
    if (!popup)
        return;
    auto* panMsg = popup->findChild<QLabel*>(QStringLiteral("panMsg"));
    if (!panMsg)
        return;
    panMsg->setText(Msg::rsGyariszamokFelviteleFolyamatban.format(percentText + QStringLiteral(" %")));
    // Paints at once, so the percentage shows even while the caller's work keeps the event loop
    // from running.
    panMsg->repaint();
}

// Null does nothing. The pointer must not be used again, nor passed here once the owner has been
// destroyed, since that already deleted the popup.
void CloseProgressPopup(QWidget* popup) {
    delete popup;
}

QString ChooseString(bool flag, const QString& first, const QString& second) {
    return flag ? first : second;
}

// Wraps the text word by word within the label's current width and returns the number of lines
// times the font height. Empty text counts as one line.
int CalcLabelWrappedHeight(const QLabel* label) {
    const QFontMetrics fm(label->font());
    const int lineHeight = fm.height();
    const int width = label->width();
    // Words keep their trailing space; every line break starts a new line.
    int lines = 1;
    QString line;
    const QString text = label->text();
    int i = 0;
    while (i < text.size()) {
        int j = i;
        while (j < text.size() && text[j] != QLatin1Char(' ') && text[j] != QLatin1Char('\n') &&
               text[j] != QLatin1Char('\r'))
            ++j;
        if (j < text.size() && text[j] == QLatin1Char(' '))
            ++j;
        const QString word = text.mid(i, j - i);
        // At width 100 a line of 70 and a word of 40 make 110, so the word starts a new line. The
        // test for an empty line keeps a word wider than the label from adding a blank line before
        // it.
        if (!line.isEmpty() && fm.horizontalAdvance(line + word) > width) {
            ++lines;
            line = word;
        } else {
            line += word;
        }
        i = j;
        if (i < text.size() && (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n'))) {
            // A carriage return with its line feed is one break; taken singly they would add two
            // lines.
            if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            ++i;
            ++lines;
            line.clear();
        }
    }
    return lineHeight * lines;
}

namespace {

// A server's error in its own words: an EDbError whose message is no message of the program, or the
// failure of a save's statement in a batch, whose message quotes the server.
const EDbError* serverWords(const std::exception& error) {
    const auto* db = dynamic_cast<const EDbError*>(&error);
    return db && (!db->messageText().isKeyed() || dynamic_cast<const EDbBatchError*>(db)) ? db : nullptr;
}

} // namespace

MessageText UserMessage(const std::exception& error) {
    if (const EDbError* db = serverWords(error)) {
        // SQLSTATE class 28 is a refused login, for example 28000. It is tested in both branches,
        // so a refusal while connecting is not reported as an unreachable database.
        const QString& state = db->sqlState();
        // A session the server ended is a lost connection as much as a broken line is.
        if (dynamic_cast<const EConnectError*>(db) || IsConnectionLossState(state))
            return state.startsWith(QLatin1String("28")) ? Msg::MSG_ADATBAZIS_BEJELENTKEZES_ELUTASITVA
                                                         : Msg::MSG_ADATBAZIS_NEM_ELERHETO;
        return state.startsWith(QLatin1String("28")) ? Msg::MSG_ADATBAZIS_BEJELENTKEZES_ELUTASITVA
                                                     : Msg::MSG_ADATBAZIS_HIBA_NAPLOZVA;
    }
    if (const auto* own = dynamic_cast<const ECorvantis*>(&error))
        return own->messageText();
    return MessageText(ExceptionMessage(error));
}

// UserMessage only picks the text; this one writes the log first, so calling it twice for one
// server error logs it twice.
QString LoggedUserMessageText(const std::exception& error) {
    if (CarriesServerWords(error)) {
        try {
            WriteExceptionLogFile(error);
        } catch (const std::exception&) {
            // The message is shown even when the log cannot be written.
        }
    }
    return UserMessage(error).text();
}

MessageText ConnectFailureMessage(const std::exception& error, const QString& server, const QString& userName,
                                  const QString& database) {
    // Runs before the TLS test so that a TLS refusal goes through the logging step too, though its
    // message then leaves out server, user and database.
    const QString cause = LoggedUserMessageText(error);
    if (IsTlsRefusal(error))
        return UserMessage(error);
    return Msg::MSG_CONNECT_HIBA.arg(cause, server, userName, database);
}

} // namespace cv
