// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/TApplication.h"

#include "common/Dialogs.h"
#include "platform/ConnectionLoss.h"
#include "platform/Errors.h"

namespace cv {

namespace {
TApplication::ExceptionHandler g_handler;
TApplication::LostConnectionRetry g_retry;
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
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        if (!IsConnectionLost(e) || !g_retry) {
            HandleException(e);
            return false;
        }
        // Asked about already, or being asked about now: no second question for one loss.
        if (IsAnsweredLoss(e) || ReconnectionRound::Open())
            return false;
        try {
            g_retry(e);
        } catch (...) {
        }
        return false;
    } catch (...) {
        HandleException(ECorvantis(MessageText(QStringLiteral("Unknown exception"))));
        return false;
    }
}

} // namespace cv
