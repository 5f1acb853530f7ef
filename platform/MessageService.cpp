// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/MessageService.h"

#include "platform/MsgDlg.h"

#include <QCoreApplication>
#include <QDialog>
#include <QVariant>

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

// A shared library or plugin that links this layer statically has a copy of its own. The installed
// seams are also kept on the application object, so that every copy in the process reaches the same
// presenter and runner (a test's scripted answers reach the login library's windows too).
const char* const kPresenterProperty = "cv_messagePresenter";
const char* const kRunnerProperty = "cv_modalRunner";

void publish(const char* property, void* seam) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty(property, QVariant::fromValue(reinterpret_cast<quintptr>(seam)));
}

void* published(const char* property, void* local) {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        const QVariant v = app->property(property);
        if (v.isValid())
            return reinterpret_cast<void*>(v.value<quintptr>());
    }
    return local;
}

} // namespace

IMessagePresenter& messagePresenter() {
    auto* p = static_cast<IMessagePresenter*>(published(kPresenterProperty, g_presenter));
    return p ? *p : g_dialogPresenter;
}
void setMessagePresenter(IMessagePresenter* presenter) {
    g_presenter = presenter;
    publish(kPresenterProperty, presenter);
}

IModalRunner& modalRunner() {
    auto* r = static_cast<IModalRunner*>(published(kRunnerProperty, g_runner));
    return r ? *r : g_execRunner;
}
void setModalRunner(IModalRunner* runner) {
    g_runner = runner;
    publish(kRunnerProperty, runner);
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
