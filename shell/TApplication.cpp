// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/TApplication.h"

#include "common/Dialogs.h"
#include "platform/Errors.h"

namespace cv {

namespace {
TApplication::ExceptionHandler g_handler;
}

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

void TApplication::SetExceptionHandler(ExceptionHandler handler) {
    g_handler = std::move(handler);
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

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        HandleException(e);
    } catch (...) {
        HandleException(ECorvantis(MessageText(QStringLiteral("Unknown exception"))));
    }
    return false;
}

} // namespace cv
