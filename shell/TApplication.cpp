// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/TApplication.h"

#include "common/Dialogs.h"
#include "platform/ConnectionLoss.h"
#include "platform/Errors.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalBlocker>

namespace cv {

namespace {
TApplication::ExceptionHandler g_handler;
TApplication::LostConnectionRetry g_retry;

// How an event that met a lost connection runs again once the connection is back.
enum class Again { Event, Click, Nothing };

Again howToRunAgain(QObject* receiver, const QEvent* event) {
    const QEvent::Type type = event->type();
    const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
    if (qobject_cast<QAbstractButton*>(receiver)) {
        // The button has taken its click: sending the release again would do nothing.
        if (type == QEvent::MouseButtonRelease || key)
            return Again::Click;
    }
    if (key || type == QEvent::ShortcutOverride) {
        // A key that typed its text has typed it; only a key that moves or confirms runs again.
        const QString text = static_cast<const QKeyEvent*>(event)->text();
        if (!text.isEmpty() && text.at(0).isPrint())
            return Again::Nothing;
    }
    return Again::Event;
}

// The button's click as the user made it, a check box ending in the state the user gave it.
void clickAgain(QAbstractButton* button) {
    if (!button || !button->isEnabled())
        return;
    if (button->isCheckable()) {
        const QSignalBlocker quiet(button);
        button->setChecked(!button->isChecked());
    }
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

bool TApplication::notify(QObject* receiver, QEvent* event) {
    const QPointer<QObject> target(receiver);
    bool click = false;
    for (;;) {
        try {
            if (!click)
                return QApplication::notify(receiver, event);
            clickAgain(qobject_cast<QAbstractButton*>(target.data()));
            return true;
        } catch (const std::exception& e) {
            if (!IsConnectionLost(e) || !g_retry) {
                HandleException(e);
                return false;
            }
            bool back = false;
            try {
                back = g_retry(e);
            } catch (...) {
            }
            if (!back || !target)
                return false;
            const Again again = howToRunAgain(target, event);
            if (again == Again::Nothing)
                return false;
            click = again == Again::Click;
        } catch (...) {
            HandleException(ECorvantis(MessageText(QStringLiteral("Unknown exception"))));
            return false;
        }
    }
}

} // namespace cv
