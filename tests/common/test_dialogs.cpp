// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "platform/TInputQueryForm.h"
#include "platform/TMsgForm.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace cv;
using cv::test::ScriptedDialogs;

// Exercises the message boxes, the input query, the progress popup and the label measuring from
// two sides. Box functions that would block are answered by a ScriptedDialogs object, which the
// test loads with expected dialogs before each call and then asks what was shown. Other tests
// build TMsgForm directly and inspect its buttons, or run it with a click or key queued
// beforehand. Button sets are bit masks, and a button's number is its bit position, so 5 (1 + 4)
// means buttons 0 and 2.
class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void boxesCarryKindCaptionAndButtons() {
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_HIANYZO_MEZO")).answer(mrNo);
        // Mask 37 is 1 + 4 + 32, so the box offers buttons 0, 2 and 5. The empty caption makes the
        // box take the one belonging to its kind, checked below.
        QCOMPARE(ShowWarningButtons(Msg::MSG_HIANYZO_MEZO.arg(QStringLiteral("Név")), QString(), 37),
                 int(mrNo));
        QCOMPARE(dialogs.last().caption, QStringLiteral("Figyelmeztetés"));
        QCOMPARE(dialogs.last().buttons, quint16(37));
        QCOMPARE(dialogs.last().text, QStringLiteral("Nem töltötte ki a Név mezőt."));

        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        QCOMPARE(AskQuestion(QStringLiteral("Biztos?")), int(mrYes));
        QCOMPARE(dialogs.last().buttons, quint16(5));
        QCOMPARE(dialogs.last().caption, QStringLiteral("Kérdés"));

        // No answer is scripted here because ShowErrorWithCaption's result is not used. The
        // caption passed in replaces the one of the kind.
        dialogs.expect(DialogKind::Error, QString());
        ShowErrorWithCaption(QStringLiteral("x"), QStringLiteral("Saját"));
        QCOMPARE(dialogs.last().caption, QStringLiteral("Saját"));
        QCOMPARE(dialogs.last().buttons, quint16(16));

        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_MUVELETHEZ_NINCS_ENGEDELY"));
        ShowNoRightMessage();
        // The kind is Warning, yet the caption is not the usual one for warnings:
        // ShowNoRightMessage brings its own.
        QCOMPARE(dialogs.last().caption, QStringLiteral("Hozzáférés megtagadva"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The changed texts are shared by the whole process, so the inner block restores them before
    // the checks after it run.
    void captionsFollowTheLanguage() {
        {
            Msg::sMsgYes.setText(QStringLiteral("&Yes"));
            Msg::sMsgWarning.setText(QStringLiteral("Warning"));
            // The cleanup also runs when a failing QCOMPARE returns early, so later tests still
            // see the original captions. It applies the captions again after the resets, as the
            // caption tables are filled by that call.
            const test::Finally shipped([] {
                Msg::sMsgYes.reset();
                Msg::sMsgWarning.reset();
                ApplyDialogCaptions();
            });
            ApplyDialogCaptions();
            QCOMPARE(MsgDlgButtonCaption(0), QStringLiteral("&Yes"));
            QCOMPARE(MsgDlgKindCaption(DialogKind::Warning), QStringLiteral("Warning"));
            TMsgForm form(QStringLiteral("m"), QString(), DialogKind::Confirmation, 37);
            QCOMPARE(form.button(0)->text(), QStringLiteral("&Yes"));
            QCOMPARE(form.defaultButton(), form.button(0));
            QCOMPARE(form.cancelButton(), form.button(5));
        }
        QCOMPARE(MsgDlgButtonCaption(0), QStringLiteral("&Igen"));
        // The Hungarian caption the language sets keeps its accent.
        QCOMPARE(MsgDlgKindCaption(DialogKind::Warning), QStringLiteral("Figyelmeztetés"));
        // An empty caption keeps its slot; lists of different length change nothing.
        SetMsgDlgButtonCaptions({4}, {QString()});
        QCOMPARE(MsgDlgButtonCaption(4), QStringLiteral("OK"));
        // Two slots against one caption: not even the pair that would match is applied, so slot 4
        // stays "OK" instead of becoming "x".
        SetMsgDlgButtonCaptions({4, 5}, {QStringLiteral("x")});
        QCOMPARE(MsgDlgButtonCaption(4), QStringLiteral("OK"));
    }

    void dialogEscapesDataAndOpensOnlyWebLinks() {
        const MessageText keyed = Msg::MSG_HIANYZO_MEZO.arg(QStringLiteral("<b>x</b>"));
        QVERIFY(MessageHtml(keyed).contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt;")));
        // Markup in plain text is escaped, and the pair \r\n becomes a single line break, not two.
        QCOMPARE(MessageHtml(MessageText(QStringLiteral("a<script>\r\nb"))),
                 QStringLiteral("a&lt;script&gt;<br>b"));
        QVERIFY(!TMsgForm::OpenMessageLink(QStringLiteral("file:///etc/passwd")));
        QVERIFY(!TMsgForm::OpenMessageLink(QStringLiteral("javascript:alert(1)")));
        // The mask sets bits 4, 5 and 7. Button 4 becomes the default and button 5 the one for
        // cancelling.
        TMsgForm form(QStringLiteral("m"), QStringLiteral("c"), DialogKind::Error, 16 | 32 | 128);
        QCOMPARE(form.defaultButton(), form.button(4));
        QCOMPARE(form.cancelButton(), form.button(5));
        QVERIFY(form.findChild<QLabel*>(QStringLiteral("imgIcon")));
        QCOMPARE(form.windowTitle(), QStringLiteral("c"));
    }

    void aModulesMessageShowsItsOwnText() {
        // The login library's texts are not the catalogue's: the dialog shows the text that came
        // with the key, escaped, and never the key.
        TMsgForm form(MessageText::keyedText(QStringLiteral("rsGatekeeper_MSG_FIOK_TILTOTT"),
                                             QStringLiteral("A fiók tiltott. <Kérem> lépjen kapcsolatba!")),
                      QString(), DialogKind::Warning, 16);
        // The label holds HTML, so the expected text below has its angle brackets in escaped form.
        const QString shown = form.findChild<QLabel*>(QStringLiteral("labMsg"))->text();
        QVERIFY2(shown.contains(QStringLiteral("A fiók tiltott. &lt;Kérem&gt; lépjen kapcsolatba!")),
                 qPrintable(shown));
        QVERIFY(!shown.contains(QStringLiteral("rsGatekeeper")));
    }

    void realDialogReturnsThePressedButton() {
        TMsgForm form(QStringLiteral("m"), QString(), DialogKind::Confirmation, 5);
        // The click must be queued before exec(), which blocks; the zero timer fires once the
        // dialog's own event loop runs. Button 2 ends the dialog with mrNo.
        QTimer::singleShot(0, form.button(2), &QPushButton::click);
        QCOMPARE(form.exec(), int(mrNo));
    }

    void aQuestionThatDestroysDataAnswersNoOnEnter() {
        TMsgForm form(QStringLiteral("Biztosan törli?"), QString(), DialogKind::Confirmation,
                      MsgButton::Yes | MsgButton::No);
        QCOMPARE(form.defaultButton(), form.button(0));
        // Without this call button 0 is the default, and Enter would answer yes.
        form.setDefaultButtonKind(2);
        QCOMPARE(form.defaultButton(), form.button(2));
        QVERIFY(!form.button(0)->isDefault());
        // The key goes to the form, not to a button, so the result depends on which button QDialog
        // treats as default.
        QTimer::singleShot(0, &form, [&form] { QTest::keyClick(&form, Qt::Key_Return); });
        QCOMPARE(form.exec(), int(mrNo));
    }

    void inputQuery() {
        ScriptedDialogs dialogs;
        // Builds a handler that fills in the open dialog and returns the result to close it with.
        // The field is cleared first, since it may already hold the starting value. Text is
        // captured by value because the handler runs after this call has returned.
        auto type = [](const QString& text, int result) {
            return [text, result](QDialog& d) {
                auto* edit = d.findChild<QLineEdit*>(QStringLiteral("Edit"));
                edit->clear();
                cv::test::TypeText(edit, text);
                return result;
            };
        };
        // One variable is passed through all the calls, so each check also shows that the previous
        // value was replaced.
        QString value = QStringLiteral("1");
        dialogs.onWindow(QStringLiteral("TInputQueryForm"), type(QStringLiteral("12a"), mrOk));
        QVERIFY(ShowInputQuery(QStringLiteral("c"), QStringLiteral("p"), value, false, 10));
        // With the flag false, "12a" is accepted but comes back as "0", while "007" below keeps
        // its leading zeros: the value stays text and is not rewritten as a number.
        QCOMPARE(value, QStringLiteral("0"));
        dialogs.onWindow(QStringLiteral("TInputQueryForm"), type(QStringLiteral("007"), mrOk));
        QVERIFY(ShowInputQuery(QStringLiteral("c"), QStringLiteral("p"), value, false, 10));
        QCOMPARE(value, QStringLiteral("007"));
        dialogs.onWindow(QStringLiteral("TInputQueryForm"), type(QStringLiteral("árvíztűrő"), mrOk));
        QVERIFY(ShowInputQuery(QStringLiteral("c"), QStringLiteral("p"), value, true, 50));
        QCOMPARE(value, QStringLiteral("árvíztűrő"));
        dialogs.onWindow(QStringLiteral("TInputQueryForm"), type(QStringLiteral("x"), mrCancel));
        ShowInputBox(QStringLiteral("c"), QStringLiteral("p"), QStringLiteral("def"), value, true, 50,
                     QStringLiteral("fb"));
        // On cancel the result is the last argument, neither the typed "x" nor the default "def".
        QCOMPARE(value, QStringLiteral("fb"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void progressPopupAndLabelHeight() {
        QWidget owner;
        owner.resize(600, 400);
        QWidget* popup = ShowProgressPopup(&owner);
        QCOMPARE(popup->objectName(), QStringLiteral("frmProgress"));
        SetProgressPopupPercent(popup, QStringLiteral("40"));
        QCOMPARE(popup->findChild<QLabel*>(QStringLiteral("panMsg"))->text(),
                 QStringLiteral("Gyári számok felvitele folyamatban... 40 % kész"));
        // A null popup must be tolerated; the call does nothing the test has to undo.
        SetProgressPopupPercent(nullptr, QStringLiteral("1"));
        CloseProgressPopup(popup);

        QLabel label;
        label.resize(400, 20);
        label.setText(QStringLiteral("egy sor\nmásik sor"));
        // Heights are compared in lines of the label's own font, so the checks do not depend on
        // the font installed.
        const int line = QFontMetrics(label.font()).height();
        QCOMPARE(CalcLabelWrappedHeight(&label), 2 * line);
        label.setText(QStringLiteral("rövid"));
        QCOMPARE(CalcLabelWrappedHeight(&label), line);
        label.resize(60, 20);
        label.setText(QStringLiteral("ez egy jóval hosszabb szöveg több szóval"));
        // At 60 pixels the text has to wrap, but where it breaks varies with the font, so only a
        // lower bound is checked.
        QVERIFY(CalcLabelWrappedHeight(&label) >= 3 * line);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so moc's output has to be included here, after
// the class.
CV_TEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
