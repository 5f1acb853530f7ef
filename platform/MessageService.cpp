// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/MessageService.h"

#include "platform/MsgDlg.h"

#include <QCoreApplication>
#include <QDialog>

namespace cv {

int ButtonModalResult(int buttonKind) {
    static const int results[MsgButton::Count] = {mrYes,     mrAlwaysYes, mrNo,    mrAlwaysNo, mrOk,
                                                  mrCancel,  mrAbort,     mrRetry, mrIgnore,   mrAll,
                                                  mrNoToAll, mrYesToAll,  mrNone,  mrOk};
    return buttonKind >= 0 && buttonKind < MsgButton::Count ? results[buttonKind] : mrNone;
}

namespace {

class DialogPresenter final : public IMessagePresenter {
public:
    int present(const MessageRequest& request) override { return RunMsgDialog(request); }
};

class ExecRunner final : public IModalRunner {
public:
    int runModal(QDialog& dialog) override {
        if (TerminateRequested())
            return mrCancel;
        return dialog.exec();
    }
};

DialogPresenter g_dialogPresenter;
IMessagePresenter* g_presenter = nullptr;
ExecRunner g_execRunner;
IModalRunner* g_runner = nullptr;
bool g_terminate = false;

} // namespace

IMessagePresenter& messagePresenter() {
    return g_presenter ? *g_presenter : g_dialogPresenter;
}
void setMessagePresenter(IMessagePresenter* presenter) {
    g_presenter = presenter;
}

IModalRunner& modalRunner() {
    return g_runner ? *g_runner : g_execRunner;
}
void setModalRunner(IModalRunner* runner) {
    g_runner = runner;
}

void RequestTerminate() {
    g_terminate = true;
    QCoreApplication::exit(1);
}
bool TerminateRequested() {
    return g_terminate;
}
void ClearTerminateRequest() {
    g_terminate = false;
}

} // namespace cv
