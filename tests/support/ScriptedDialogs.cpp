// SPDX-License-Identifier: LicenseRef-Corvantis
#include "support/ScriptedDialogs.h"

#include "platform/MsgDlg.h"

#include <QTextDocumentFragment>
#include <QtTest>
#include <exception>

namespace cv::test {

// Takes over the program's message dialogs and modal windows while the object lives: a message
// ends up in present(), a window in runModal(), and both answer from lists the test filled
// beforehand. Expected messages are consumed strictly from the front, whereas a window handler is
// found by name wherever it stands in its list. A request that matches nothing records a failure
// and gets mrCancel, so the code under test goes on instead of blocking. What is left in the lists
// at the end is reported by verifyDone().
ScriptedDialogs::ScriptedDialogs() {
    setMessagePresenter(this);
    setModalRunner(this);
}

// Both hooks are set to null, not back to an earlier presenter, so the lifetimes of two such
// objects must not overlap.
ScriptedDialogs::~ScriptedDialogs() {
    setMessagePresenter(nullptr);
    setModalRunner(nullptr);
    // A message or window the test expected and never saw fails the test, so that a test cannot pass
    // with the behaviour it expects taken out. A test that failed already, or is being left by an
    // exception, has its own failure.
    if (QTest::currentTestFunction() && !QTest::currentTestFailed() && std::uncaught_exceptions() == 0)
        verifyDone(__FILE__, __LINE__);
}

ScriptedDialogs::Expectation& ScriptedDialogs::Expectation::answer(int modalResult) {
    m_owner.m_expected[m_index].result = modalResult;
    return *this;
}

ScriptedDialogs::Expectation& ScriptedDialogs::Expectation::saying(const QString& sentence) {
    m_owner.m_expected[m_index].text = sentence;
    m_owner.m_expected[m_index].wholeText = true;
    return *this;
}

ScriptedDialogs::Expectation& ScriptedDialogs::Expectation::containing(const QString& part) {
    m_owner.m_expected[m_index].text = part;
    m_owner.m_expected[m_index].wholeText = false;
    return *this;
}

// The returned handle holds an index, since a later append may move the entries: the first
// expectation gets 0, the second 1. Set answer() and the wording at once, because present()
// removes from the front and shifts the indexes. Without a wording, only kind and key are checked.
ScriptedDialogs::Expectation ScriptedDialogs::expect(DialogKind kind, const QString& key) {
    m_expected.append(Expected{kind, key, mrOk});
    return Expectation(*this, int(m_expected.size()) - 1);
}

void ScriptedDialogs::allow(const QString& key, int modalResult) {
    m_allowed.append({key, modalResult});
}

void ScriptedDialogs::onWindow(const QString& objectName, WindowHandler handler) {
    m_windows.append({objectName, std::move(handler)});
}

void ScriptedDialogs::whenShown(const QString& objectName, std::function<void(QDialog&)> action) {
    // runModal() has shown the dialog before this runs, so a dialog no longer visible was closed
    // by the action and holds its own result. One still open counts as cancelled.
    onWindow(objectName, [action = std::move(action)](QDialog& d) {
        action(d);
        return d.isVisible() ? int(mrCancel) : d.result();
    });
}

void ScriptedDialogs::verifyDone(const char* file, int line) {
    // Only the first leftover is named, messages before windows.
    if (!m_expected.isEmpty())
        QTest::qFail(
            qPrintable(QStringLiteral("expected message did not come: %1").arg(m_expected.first().key)), file,
            line);
    else if (!m_windows.isEmpty())
        QTest::qFail(
            qPrintable(QStringLiteral("expected window did not open: %1").arg(m_windows.first().first)), file,
            line);
}

int ScriptedDialogs::present(const MessageRequest& request) {
    const ShownMessage shown{request.message.key(), request.message.text(), request.caption,
                             request.kind,          request.buttons,        request.defaultButton};
    // Recorded before any check, so shown() also holds allowed and unexpected messages.
    m_shown.append(shown);
    // What the dialog would show: a keyed message must read as a sentence, never as its key.
    if (shown.key.size() > 0) {
        const QString displayed = DisplayedText(request.message);
        if (displayed.trimmed().isEmpty() || displayed.contains(shown.key) || shown.text.contains(shown.key))
            QTest::qFail(
                qPrintable(
                    QStringLiteral("the message %1 shows no sentence: \"%2\"").arg(shown.key, displayed)),
                __FILE__, __LINE__);
    }
    // Allowed keys are looked up first and leave m_expected untouched: an expectation for a key
    // that is also allowed is never consumed. With two entries for one key, the earlier wins.
    for (const auto& [key, result] : m_allowed)
        if (key == shown.key)
            return result;
    if (!m_expected.isEmpty()) {
        const Expected e = m_expected.first();
        // Only the front entry is compared. If a Warning is expected first and a Confirmation
        // comes, the entry stays and the message counts as unexpected, even when a later entry
        // would fit.
        if (e.kind == request.kind && (e.key.isEmpty() || e.key == shown.key)) {
            m_expected.removeFirst();
            const QString displayed = DisplayedText(request.message);
            // For a displayed "A b", containing("b") passes and saying("b") fails. A wrong wording
            // fails the test, but the scripted answer is still returned.
            const bool readsRight = e.wholeText ? displayed == e.text : displayed.contains(e.text);
            if (!e.text.isEmpty() && !readsRight)
                QTest::qFail(qPrintable(QStringLiteral("the message %1 reads \"%2\", not \"%3\"")
                                            .arg(shown.key, displayed, e.text)),
                             __FILE__, __LINE__);
            return e.result;
        }
    }
    QTest::qFail(qPrintable(QStringLiteral("unexpected message %1 (kind %2): %3")
                                .arg(shown.key)
                                .arg(int(shown.kind))
                                .arg(shown.text)),
                 __FILE__, __LINE__);
    return mrCancel;
}

int ScriptedDialogs::runModal(QDialog& dialog) {
    for (int i = 0; i < m_windows.size(); ++i) {
        if (m_windows[i].first == dialog.objectName()) {
            // Copied and removed before the call, because the handler may itself open a window or
            // register another one, which changes m_windows under the index.
            const WindowHandler handler = m_windows[i].second;
            m_windows.removeAt(i);
            dialog.show();
            const int result = handler(dialog);
            dialog.hide();
            return result;
        }
    }
    QTest::qFail(qPrintable(QStringLiteral("unexpected modal window %1").arg(dialog.objectName())), __FILE__,
                 __LINE__);
    return mrCancel;
}

QString DisplayedText(const MessageText& message) {
    // Expected wordings are compared with this result, so the special separators and no-break
    // spaces become characters a test can simply type.
    QString text = QTextDocumentFragment::fromHtml(MessageHtml(message)).toPlainText();
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    return text;
}

void TypeText(QWidget* widget, const QString& text) {
    // The character travels as the event's text with no real key code, so code that looks at the
    // key sees Qt::Key_unknown.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

} // namespace cv::test
