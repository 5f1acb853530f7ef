// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/gatekeeper/WindowCall.h"

#include "modules/gatekeeper/LibraryState.h"
#include "modules/gatekeeper/LibraryTexts.h"
#include "platform/MsgDlg.h"

namespace gatekeeper {

// Prepares the shared language state and the texts for one window export, and releases the log and
// connection when the export ends. The language codes live in the LibraryState singleton, so they
// outlast this object.
WindowCall::WindowCall(Installation installation, const QString& language, const QString& defaultLanguage,
                       CallKind kind)
    : m_installation(std::move(installation)) {
    LibraryState& st = LibraryState::instance();
    st.currentLanguage = language;
    st.defaultLanguage = defaultLanguage;
    if (kind == CallKind::Login)
        LoadMessageBoxCaptions(true);
    // The service login reads the translations before anybody has logged in; without it, or when the
    // server refuses it, the built-in tables and the library's own texts serve, and nothing is shown.
    if (!st.serviceLogin.isEmpty() && !st.servicePassword.isEmpty()) {
        try {
            dm.ConnectSystem(m_installation.system(st.serviceLogin, st.servicePassword));
            dm.LoadMessages();
            LoadMessageBoxCaptions(false);
            // A password-change call keeps the service connection open after loading; the other
            // kinds close it here.
            if (kind != CallKind::Password)
                dm.RendszerConnection.close();
        } catch (const cv::ECorvantis&) {
            // Also covers a failure after connecting, for instance in LoadMessages, so no
            // half-prepared connection stays open.
            dm.RendszerConnection.close();
        }
    }
}

WindowCall::~WindowCall() {
    // The log was given the address of dm.RendszerConnection, so it is released before that
    // connection closes.
    m_log.reset();
    dm.RendszerConnection.close();
}

QWidget* WindowCall::Owner() {
    return LibraryState::instance().hostWindow.data();
}

void WindowCall::CreateEventLog() {
    // The namespace qualifier is required: inside the class the member of the same name hides the
    // free function.
    m_log =
        gatekeeper::CreateEventLog({m_installation.server, m_installation.prefix, m_installation.programId,
                                    m_installation.systemDatabase(), &dm.RendszerConnection});
}

int QuestionBox(const cv::MessageText& message) {
    return cv::ShowMsgDlg(message, cv::DialogKind::Confirmation, cv::MsgButton::Yes | cv::MsgButton::No);
}

void WarningBox(const cv::MessageText& message) {
    cv::ShowMsgDlg(message, cv::DialogKind::Warning, cv::MsgButton::OK);
}

void ErrorBox(const cv::MessageText& message) {
    cv::ShowMsgDlg(message, cv::DialogKind::Error, cv::MsgButton::OK);
}

void InformationBox(const cv::MessageText& message) {
    cv::ShowMsgDlg(message, cv::DialogKind::Information, cv::MsgButton::OK);
}

} // namespace gatekeeper
