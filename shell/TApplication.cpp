// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/TApplication.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "platform/ConnectionLoss.h"
#include "platform/Errors.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>

namespace cv {

namespace {
TApplication::ExceptionHandler g_handler;
TApplication::LostConnectionRetry g_retry;

// A button's press whose work (the focus leaving a field, whose check read the server) asked whether
// to connect again: the user let the button go while the question stood, so the release went to the
// question and the button never saw it. Once the press has gone on, the click the user made is done,
// once; a button still held gets its own release.
void clickLostToTheQuestion(QAbstractButton* button, Qt::MouseButton held) {
    if (!button || (QGuiApplication::mouseButtons() & held) || !button->isEnabled() || !button->isVisible())
        return;
    button->setDown(false);
    button->click();
}
} // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

void TApplication::SetExceptionHandler(ExceptionHandler handler) {
    g_handler = std::move(handler);
}

void TApplication::SetLostConnectionRetry(LostConnectionRetry retry) {
    g_retry = std::move(retry);
}

void TApplication::HandleException(const std::exception& error) {
    try {
        if (g_handler) {
            g_handler(error);
            return;
        }
        ShowError(MessageText(LoggedUserMessageText(error)));
    } catch (...) {
        // The handler is the last stop: nothing may leave it.
    }
}

// An event runs once. A statement that reads runs again in place in the data layer after the
// reconnection, so the event's work goes on there; what reaches this point is work that cannot run
// again by itself (a write outside a transaction, the reconnection declined): the user is asked
// once whether to connect again, and the event is not sent again.
bool TApplication::notify(QObject* receiver, QEvent* event) {
    QPointer<QAbstractButton> pressed;
    Qt::MouseButton held = Qt::NoButton;
    quint64 rounds = 0;
    if (event->type() == QEvent::MouseButtonPress) {
        pressed = qobject_cast<QAbstractButton*>(receiver);
        held = static_cast<const QMouseEvent*>(event)->button();
        rounds = ReconnectionsDone();
    }
    try {
        const bool handled = QApplication::notify(receiver, event);
        if (pressed && held == Qt::LeftButton && ReconnectionsDone() != rounds)
            clickLostToTheQuestion(pressed, held);
        return handled;
    } catch (const std::exception& e) {
        if (!IsConnectionLost(e) || !g_retry) {
            HandleException(e);
            return false;
        }
        // The connection is back, but the work did not go on: the user reads so instead of taking
        // the silence for the work done.
        if (IsWorkNotResumed(e)) {
            ShowInformation(Msg::MSG_KAPCSOLAT_MUVELET_NEM_FOLYTATODOTT);
            return false;
        }
        // Asked about already, or being asked about now: no second question for one loss.
        if (IsAnsweredLoss(e) || ReconnectionRound::Open())
            return false;
        bool back = false;
        try {
            back = g_retry(e);
        } catch (...) {
        }
        if (back)
            ShowInformation(Msg::MSG_KAPCSOLAT_MUVELET_NEM_FOLYTATODOTT);
        return false;
    } catch (...) {
        HandleException(ECorvantis(MessageText(QStringLiteral("Unknown exception"))));
        return false;
    }
}

} // namespace cv
