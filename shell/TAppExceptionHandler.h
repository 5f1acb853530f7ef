// SPDX-License-Identifier: LicenseRef-Corvantis
// The application-wide handler of the exceptions that no window handles (TMainForm.AppException): the
// typical messages of the database and the data controls become the program's own messages, a lost
// connection is logged and offers the reconnection that keeps every window and document (and the
// application object then runs the action again), and every other exception is written to a file of
// its own in the program folder's Log/Exceptions before it is shown.
#pragma once

#include "platform/MessageText.h"

#include <exception>
#include <functional>

namespace cv {

class IMainFormHost;
class MessageConstant;

class TAppExceptionHandler {
public:
    explicit TAppExceptionHandler(IMainFormHost* host = nullptr);

    // What a message is taken for, the first matching rule deciding.
    struct Translation {
        enum Kind { OwnMessage, NetworkFailure, Other };
        Kind kind = Other;
        MessageText message;
    };
    static Translation Translate(const std::exception& error);
    static Translation TranslateText(const QString& message, const QString& sqlState = QString());

    // The handler; it never lets an exception escape.
    void AppException(const std::exception& error);
    // Writes one exception-log file; a failure is shown as msgHibaANaplozasKozben, never raised.
    void WriteExceptionLog(const std::exception& error);
    // Makes this the handler of the application object.
    void Install();
    static void Uninstall();

    // A document window's save that met a lost connection (HandleLostConnection): the server's words
    // go to the exception log, the user reads that nothing was saved and is asked whether to connect
    // again; Retry opens the connections again in place (ReconnectInPlace), the windows and their
    // documents stay, and the document can be saved again. A reconnection that fails asks again.
    void LostConnectionInWindow(const std::exception& error);
    // A lost connection met outside a save (a right check, ReconnectAfterLoss; any action of a
    // window, through the application object): logged, the user is told that the connection was
    // lost and asked the same way; true once the connections are back, so that the caller runs again
    // what failed. Cancel leaves everything as it is, to be saved once the server is back.
    bool LostConnectionOutsideSave(const std::exception& error);
    std::function<void()> ReconnectInPlace;

private:
    // Asks whether to connect again, with `what` before the question, until a reconnection succeeds
    // (true) or the user cancels.
    bool askToReconnect(const MessageConstant& what);
    QString text(const QString& key) const;

    IMainFormHost* m_host;
};

} // namespace cv
