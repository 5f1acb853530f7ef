// SPDX-License-Identifier: LicenseRef-Corvantis
// The set-up and tear-down that every window export performs: language codes, the host window as
// owner, a fresh data module, the service login that reads the translated texts, the event-log
// object; and the library's message boxes.
#pragma once

#include "modules/gatekeeper/EventLog.h"
#include "modules/gatekeeper/LoginCheck.h"
#include "modules/gatekeeper/TDataModule1.h"
#include "platform/MessageText.h"

#include <memory>

class QWidget;

namespace gatekeeper {

enum class CallKind { Login, Settings, Password };

class WindowCall {
public:
    WindowCall(Installation installation, const QString& language, const QString& defaultLanguage,
               CallKind kind);
    ~WindowCall();
    WindowCall(const WindowCall&) = delete;
    WindowCall& operator=(const WindowCall&) = delete;

    const Installation& installation() const { return m_installation; }
    // The owner of the library's windows: the host's application window, when it gave one.
    static QWidget* Owner();

    // Creates the event-log object; without a module the call goes on without event logging.
    void CreateEventLog();
    IEventLog* log() const { return m_log.get(); }

    TDataModule1 dm;

private:
    Installation m_installation;
    std::unique_ptr<IEventLog> m_log;
};

// The library's message boxes, captioned from its loaded texts. The question box has Yes and No.
int QuestionBox(const cv::MessageText& message);
void WarningBox(const cv::MessageText& message);
void ErrorBox(const cv::MessageText& message);
void InformationBox(const cv::MessageText& message);

} // namespace gatekeeper
