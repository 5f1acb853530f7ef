// SPDX-License-Identifier: LicenseRef-Corvantis
// Scripted answers for message dialogs and modal windows, so that no test waits on a window. A
// message or window that the test did not expect fails the test and is answered with Cancel, and so
// does a keyed message whose text, as the dialog would show it, is empty or shows its own key. An
// expected message or window that never came fails the test when the helper goes (or earlier, at
// CV_VERIFY_DIALOGS_DONE).
//
//   ScriptedDialogs dialogs;                       // installs itself, uninstalls on destruction
//   dialogs.expect(DialogKind::Confirmation, "MSG_TORLES").answer(mrYes);
//   dialogs.expect(DialogKind::Warning, "MSG_X").saying("The sentence the user reads.");
//   dialogs.onWindow("TInputQueryForm", [](QDialog& d) { ...; return mrOk; });
//   dialogs.whenShown("TallozForm", [](QDialog& d) { QTest::keyClick(...); ... });
#pragma once

#include "platform/MessageService.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

namespace cv::test {

struct ShownMessage {
    QString key;
    QString text;
    QString caption;
    DialogKind kind;
    quint16 buttons;
    int defaultButton = -1; // the kind of the button Enter presses, -1 for the dialog's own rule
};

class ScriptedDialogs : public IMessagePresenter, public IModalRunner {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    class Expectation {
    public:
        explicit Expectation(ScriptedDialogs& owner, int index)
            : m_owner(owner)
            , m_index(index) {}
        Expectation& answer(int modalResult);
        // The message's text must be this sentence, or contain this part of it.
        Expectation& saying(const QString& sentence);
        Expectation& containing(const QString& part);

    private:
        ScriptedDialogs& m_owner;
        int m_index;
    };

    // The next message must have this kind and key (an empty key accepts any message of the kind).
    Expectation expect(DialogKind kind, const QString& key);
    // Any number of messages of this key are answered with the result.
    void allow(const QString& key, int modalResult);

    using WindowHandler = std::function<int(QDialog&)>;
    // The next modal run of a window with this objectName calls the handler (after showing it).
    void onWindow(const QString& objectName, WindowHandler handler);
    // The same for an action that works the window (clicks, typing, checks); the run's result is the
    // window's own result when the action closed it, else Cancel.
    void whenShown(const QString& objectName, std::function<void(QDialog&)> action);

    const QList<ShownMessage>& shown() const { return m_shown; }
    const ShownMessage& last() const { return m_shown.last(); }
    bool allAnswered() const { return m_expected.isEmpty() && m_windows.isEmpty(); }
    // Fails the current test when expected messages or windows did not come; the destructor does the
    // same.
    void verifyDone(const char* file, int line);

    int present(const MessageRequest& request) override;
    int runModal(QDialog& dialog) override;

private:
    struct Expected {
        DialogKind kind;
        QString key;
        int result = mrOk;
        QString text;
        bool wholeText = false;
    };
    QList<Expected> m_expected;
    QList<QPair<QString, int>> m_allowed;
    QList<QPair<QString, WindowHandler>> m_windows;
    QList<ShownMessage> m_shown;
};

#define CV_VERIFY_DIALOGS_DONE(d) (d).verifyDone(__FILE__, __LINE__)

// Types text into a widget one character at a time (accented letters included).
void TypeText(QWidget* widget, const QString& text);

// The text a message dialog shows, as the user reads it (markup taken away, line breaks as "\n").
QString DisplayedText(const MessageText& message);

} // namespace cv::test
