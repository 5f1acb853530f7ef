// SPDX-License-Identifier: LicenseRef-Corvantis
// The application object of the program: every exception that leaves an event handler, a slot or a
// timer reaches the application-wide handler here instead of ending the program.
#pragma once

#include <QApplication>
#include <exception>
#include <functional>

namespace cv {

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    using ExceptionHandler = std::function<void(const std::exception&)>;
    // The handler of the exceptions no window handles; none installed shows the exception's text.
    static void SetExceptionHandler(ExceptionHandler handler);
    // Hands an exception to the handler as if an event had raised it.
    static void HandleException(const std::exception& error);
    // A lost connection that an event met and that no statement could run again in place (a write
    // outside a transaction): the retry asks whether to connect again and connects; the event is not
    // sent again. A loss the user was asked about already asks nothing. A button whose press asked
    // the question (and whose release went to the question's window) is clicked once the press has
    // gone on after the reconnection. Without it the handler above takes the failure.
    using LostConnectionRetry = std::function<bool(const std::exception&)>;
    static void SetLostConnectionRetry(LostConnectionRetry retry);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace cv
