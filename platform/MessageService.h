// SPDX-License-Identifier: LicenseRef-Corvantis
// The seams through which business code shows messages and runs modal windows. Production code shows
// real dialogs; tests install scripted stand-ins so that no test ever waits on a window.
#pragma once

#include "platform/MessageText.h"

#include <QString>

class QDialog;
class QWidget;

namespace cv {

// Dialog kinds of the in-house message dialog, numbered as callers and stored answers use them.
enum class DialogKind { Warning = 0, Error = 1, Information = 2, Confirmation = 3, Custom = 4 };

// Modal results, numbered as stored answers ("don't show again") and window results depend on them.
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
    mrAlwaysNo = 11,
    mrAlwaysYes = 12,
};

// Button bits of the in-house dialog, bit n selects button kind n.
namespace MsgButton {
enum : quint16 {
    Yes = 1u << 0,
    AlwaysYes = 1u << 1,
    No = 1u << 2,
    AlwaysNo = 1u << 3,
    OK = 1u << 4,
    Cancel = 1u << 5,
    Abort = 1u << 6,
    Retry = 1u << 7,
    Ignore = 1u << 8,
    All = 1u << 9,
    NoToAll = 1u << 10,
    YesToAll = 1u << 11,
    Help = 1u << 12,
    Accept = 1u << 13,
};
constexpr int Count = 14;
} // namespace MsgButton

// The modal result of button kind 0..13.
int ButtonModalResult(int buttonKind);

struct MessageRequest {
    MessageText message;
    QString caption; // as shown: the caller's caption or the kind's caption
    DialogKind kind = DialogKind::Information;
    quint16 buttons = MsgButton::OK;
    int helpContext = 0;
    // The kind of the button that Enter presses (MsgButton bit number); -1 leaves the dialog's rule.
    int defaultButton = -1;
};

class IMessagePresenter {
public:
    virtual ~IMessagePresenter() = default;
    virtual int present(const MessageRequest& request) = 0;
};

// The presenter in use; the built-in one shows the in-house dialog modally.
IMessagePresenter& messagePresenter();
// Installs a presenter (nullptr restores the built-in one). The caller keeps ownership.
void setMessagePresenter(IMessagePresenter* presenter);

class IModalRunner {
public:
    virtual ~IModalRunner() = default;
    // Runs the window modally and returns its result (QDialog::exec() in production).
    virtual int runModal(QDialog& dialog) = 0;
};

IModalRunner& modalRunner();
void setModalRunner(IModalRunner* runner);

// "Tell the program to end": honoured by the start-up sequence and the modal runner, because
// before the event loop runs QCoreApplication::exit() does nothing.
void RequestTerminate();
bool TerminateRequested();
void ClearTerminateRequest();

} // namespace cv
