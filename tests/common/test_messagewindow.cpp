// SPDX-License-Identifier: LicenseRef-Corvantis
// The in-house message dialog (button order, default and cancel buttons, sizes, help, copying,
// escaping and links) and the message window with its remembered answers.
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/TUzenetForm.h"
#include "platform/TMsgForm.h"
#include "support/FakeProcessRunner.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>

using namespace cv;
using cv::test::ScriptedDialogs;

namespace {

// Lists the button kinds in screen order. findChildren does not return them by position, so they
// are sorted by x first. The kind is the number that follows a six-character prefix in the object
// name.
QList<int> kindsLeftToRight(const TMsgForm& form) {
    QList<QPushButton*> buttons = form.findChildren<QPushButton*>();
    std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    QList<int> kinds;
    for (QPushButton* b : buttons)
        kinds << b->objectName().mid(6).toInt();
    return kinds;
}

// Gives -1 for a null pointer, so a dialog without a default or cancel button can be compared in
// the same table as the others.
int kindOf(const QPushButton* b) {
    return b ? b->objectName().mid(6).toInt() : -1;
}

// Settings section that holds the remembered answers, one value for each message key.
const QString kNoShow = QStringLiteral("Beállítások\\NoShow");

} // namespace

// Drives two dialogs: TMsgForm, which is built directly and inspected, and the shared TUzenetForm
// window, which blocks until it is answered. For the second, a handler is registered with
// ScriptedDialogs before the call; it checks the window once it is shown and clicks a button,
// which lets the call return. Captions, remembered answers and the help handler outlive a single
// dialog, so slots that change captions or the handler put them back. CV_VERIFY_DIALOGS_DONE
// closes the scripted slots by checking that the expected dialogs did appear.
class TestMessageWindow : public QObject {
    Q_OBJECT
private slots:
    // The set is a bit mask in which bit n stands for button kind n. For example 37 = 1 + 4 + 32
    // gives kinds 0, 2 and 5, and 160 = 32 + 128 gives 5 and 7. The expected kinds are listed from
    // left to right.
    void buttonSets_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<int>("defaultKind");
        QTest::addColumn<int>("cancelKind");
        QTest::newRow("yes no cancel") << 37 << QList<int>{0, 2, 5} << 0 << 5;
        QTest::newRow("cancel retry") << 160 << QList<int>{5, 7} << 7 << 5;
        // The default is not simply the leftmost button: here it is kind 13, while OK, the other
        // button, takes the part of Cancel.
        QTest::newRow("ok and accept") << (16 | 8192) << QList<int>{4, 13} << 13 << 4;
        // Without a Cancel button, No is what closing the dialog by Escape amounts to.
        QTest::newRow("yes no") << 5 << QList<int>{0, 2} << 0 << 2;
        // Help does not answer the question, so a dialog with nothing else has neither a default
        // nor a cancel button.
        QTest::newRow("help only") << 4096 << QList<int>{12} << -1 << -1;
    }
    void buttonSets() {
        QFETCH(int, set);
        QFETCH(QList<int>, kinds);
        QFETCH(int, defaultKind);
        QFETCH(int, cancelKind);
        TMsgForm form(QStringLiteral("m"), QString(), DialogKind::Warning, quint16(set));
        QCOMPARE(kindsLeftToRight(form), kinds);
        QCOMPARE(kindOf(form.defaultButton()), defaultKind);
        QCOMPARE(kindOf(form.cancelButton()), cancelKind);
        // The buttons of a dialog share one width, whatever the length of their captions.
        for (QPushButton* b : form.findChildren<QPushButton*>())
            QCOMPARE(b->width(), form.buttonWidth());
    }

    void sizesAndMeasuredWidths() {
        // An empty message still gives a dialog of at least 110 pixels; carriage returns break lines.
        TMsgForm empty(QString(), QString(), DialogKind::Custom, 16);
        QVERIFY(empty.height() >= 110);
        // The Custom kind has no icon, so the label for it is not created at all.
        QVERIFY(!empty.findChild<QLabel*>(QStringLiteral("imgIcon")));
        TMsgForm lines(QStringLiteral("első\rmásodik\r\nharmadik"), QString(), DialogKind::Information, 16);
        // A lone carriage return and a CR LF pair both become a single <br>. Replacing the two
        // characters separately would leave an empty line between the second and third words.
        QCOMPARE(lines.messageHtml(), QStringLiteral("első<br>második<br>harmadik"));
        QVERIFY(lines.messageLabel()->height() >= 3 * lines.messageLabel()->fontMetrics().height());
        // A button's width is measured once; a longer caption later keeps the width.
        TMsgForm first(QStringLiteral("m"), QString(), DialogKind::Information, MsgButton::Abort);
        // Abort is used because the dialogs built earlier in this class do not contain it, so its
        // width is first measured here with the short caption.
        const int width = first.buttonWidth();
        SetMsgDlgButtonCaptions({6}, {QStringLiteral("Egy nagyon hosszú megszakítás felirat")});
        TMsgForm second(QStringLiteral("m"), QString(), DialogKind::Information, MsgButton::Abort);
        QCOMPARE(second.buttonWidth(), width);
        // Captions are shared by the dialogs created later, so the long text must not stay behind.
        SetMsgDlgButtonCaptions({6}, {QStringLiteral("&Megszakít")});
    }

    void helpStaysOpenAndCopyGivesTheSource() {
        int shownContext = 0;
        // The handler is global and holds a reference to a local variable. The cleanup object is
        // declared after that variable and so is destroyed before it, which removes the handler
        // while the reference is still valid.
        SetHelpContextHandler([&](int context) { shownContext = context; });
        const test::Finally handler([] { SetHelpContextHandler(nullptr); });
        TMsgForm form(QStringLiteral("a\rb"), QString(), DialogKind::Information,
                      MsgButton::OK | MsgButton::Help);
        form.setHelpContext(1042);
        form.show();
        // Help calls the handler with the form's context number and leaves the dialog open, so the
        // user can still answer it.
        form.button(12)->click();
        QVERIFY(form.isVisible());
        QCOMPARE(shownContext, 1042);
        QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier);
        // Ctrl+C copies the message as HTML source, with the font wrapper and the converted line
        // breaks, not as the plain text that was passed in.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("<font size=0>a<br>b</font>"));
        // Escape presses the cancel button. With OK and Help that is OK, so the result is mrOk.
        QTest::keyClick(&form, Qt::Key_Escape);
        QCOMPARE(form.result(), int(mrOk));
    }

    void dataIsEscapedAndOnlyWebLinksOpen() {
        // Stands in for the real launcher and records the addresses, so no browser or mail program
        // starts during the test.
        test::FakeProcessRunner runner;
        // A customer's name that holds markup is shown as text, not as a link.
        const MessageText m =
            Msg::MSG_HIANYZO_MEZO.arg(QStringLiteral("<a href=\"file:///etc/passwd\">Kft</a>"));
        TMsgForm form(m, QString(), DialogKind::Warning, 16);
        // The escaping applies to the inserted argument. The raw tag must be absent and its
        // escaped form present; checking just one of them would also pass if the name were
        // dropped.
        QVERIFY(!form.messageLabel()->text().contains(QLatin1String("<a ")));
        QVERIFY(form.messageLabel()->text().contains(QLatin1String("&lt;a href")));
        // Emitting the signal takes the place of a click on a link. The https and mailto addresses
        // reach the runner, while the file and javascript ones are ignored, which leaves two
        // records.
        emit form.messageLabel()->linkActivated(QStringLiteral("https://example.org/help"));
        emit form.messageLabel()->linkActivated(QStringLiteral("mailto:iroda@example.org"));
        emit form.messageLabel()->linkActivated(QStringLiteral("file:///etc/passwd"));
        emit form.messageLabel()->linkActivated(QStringLiteral("javascript:alert(1)"));
        QCOMPARE(runner.openedUrls.size(), 2);
        QCOMPARE(runner.openedUrls[0].scheme(), QStringLiteral("https"));
        QCOMPARE(runner.openedUrls[1].scheme(), QStringLiteral("mailto"));
    }

    void captionsInTheCurrentLanguage() {
        Msg::sMsgYes.setText(QStringLiteral("&Yes"));
        Msg::sMsgNo.setText(QStringLiteral("&No"));
        Msg::MSG_KERDES.setText(QStringLiteral("Question"));
        // Changing the texts is not enough: this call carries them over to the dialog captions.
        // The cleanup repeats it after the reset for the same reason, or later slots would see
        // English buttons.
        ApplyDialogCaptions();
        const test::Finally shipped([] {
            Msg::sMsgYes.reset();
            Msg::sMsgNo.reset();
            Msg::MSG_KERDES.reset();
            ApplyDialogCaptions();
        });
        ScriptedDialogs dialogs;
        // Registered before Ask, because Ask does not return until the window is closed. The cast
        // in the handler relies on the object name belonging to TUzenetForm.
        dialogs.whenShown(QStringLiteral("UzenetForm"), [](QDialog& d) {
            auto& w = static_cast<TUzenetForm&>(d);
            QCOMPARE(w.windowTitle(), QStringLiteral("Question"));
            QCOMPARE(w.Button1->text(), QStringLiteral("&Yes"));
            QCOMPARE(w.Button2->text(), QStringLiteral("&No"));
            QVERIFY(w.Button3->isHidden());
            // Two buttons stand 2 pixels left and right of the centre.
            QCOMPARE(w.Button1->geometry().right() + 1, w.width() / 2 - 2);
            // QRect::right() is the last pixel inside, hence the + 1 in the line before. In a
            // window 400 wide, Button1 ends at 198 and Button2 begins at 202, a gap of 4 pixels.
            QCOMPARE(w.Button2->x(), w.width() / 2 + 2);
            w.Button2->click();
        });
        // The empty key means that no answer is looked up or kept, so this call cannot influence
        // the test of remembered answers.
        QCOMPARE(UzenetForm().Ask(QStringLiteral("Töröl?"), QStringLiteral("Ne kérdezze"), QString(), true),
                 int(mrNo));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The repricing question's long check box is shown whole: the window grows to it.
    void aLongCheckBoxCaptionIsShownWhole() {
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("UzenetForm"), [](QDialog& d) {
            auto& w = static_cast<TUzenetForm&>(d);
            QCOMPARE(w.cbNoshow->text(), Msg::MSG_VALASZTASOMAT_AZ_OSSZESRE.text());
            // sizeHint() is the width the caption needs. The check box could satisfy this and
            // still run past the window's edge, which is why its right side is compared with the
            // window as well.
            QVERIFY(w.cbNoshow->width() >= w.cbNoshow->sizeHint().width());
            QVERIFY(w.cbNoshow->geometry().right() < w.width());
            w.Button2->click();
        });
        UzenetForm().Ask(Msg::MSG_ELADASI_ARAK_FRISSITESE.arg(QStringLiteral("Szék")),
                         Msg::MSG_VALASZTASOMAT_AZ_OSSZESRE.text(), QString(), true);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A remembered answer is stored as the number of the dialog result: 7 for No, 6 for Yes and 1
    // for OK, while "0" means ask again. The steps build on each other, as each starts from the
    // value the previous one left under the key.
    void rememberedAnswers() {
        ScriptedDialogs dialogs;
        TUzenetForm& w = UzenetForm();
        const QString key = QStringLiteral("MSG_KESZLET_NEGATIV");
        // Puts the key into a known state, since a value kept from an earlier run could answer the
        // question without showing the window.
        WriteRegistryString(kNoShow, key, QStringLiteral("0"));
        // The user ticks the box and answers No: the answer is kept and the question not asked again.
        dialogs.whenShown(QStringLiteral("UzenetForm"), [](QDialog& d) {
            auto& f = static_cast<TUzenetForm&>(d);
            QVERIFY(!f.cbNoshow->isChecked());
            f.cbNoshow->setChecked(true);
            f.Button2->click();
        });
        QCOMPARE(w.Ask(QStringLiteral("Mehet mínuszba?"), QStringLiteral("Ne kérdezze"), key, true),
                 int(mrNo));
        QCOMPARE(TUzenetForm::ReadNoShow(key), QStringLiteral("7"));
        // No handler is registered for this call. It has to return the stored 7 as mrNo without
        // opening the window.
        QCOMPARE(w.Ask(QStringLiteral("Mehet mínuszba?"), QStringLiteral("Ne kérdezze"), key, true),
                 int(mrNo));
        // Set back to "0", the question is asked again; a stored number outside 1 to 9 asks as well.
        WriteRegistryString(kNoShow, key, QStringLiteral("0"));
        dialogs.whenShown(QStringLiteral("UzenetForm"),
                          [](QDialog& d) { static_cast<TUzenetForm&>(d).Button1->click(); });
        QCOMPARE(w.Ask(QStringLiteral("Mehet?"), QStringLiteral("x"), key, true), int(mrYes));
        // The box was left clear, so the Yes is returned but not remembered.
        QCOMPARE(TUzenetForm::ReadNoShow(key), QStringLiteral("0"));
        WriteRegistryString(kNoShow, key, QStringLiteral("12"));
        dialogs.whenShown(QStringLiteral("UzenetForm"), [](QDialog& d) {
            auto& f = static_cast<TUzenetForm&>(d);
            // The box starts ticked because the stored value is not "0", although 12 is no usable
            // answer. As it stays ticked, the click on Yes replaces 12 with 6.
            QVERIFY(f.cbNoshow->isChecked());
            f.Button1->click();
        });
        QCOMPARE(w.Ask(QStringLiteral("Mehet?"), QStringLiteral("x"), key, true), int(mrYes));
        QCOMPARE(TUzenetForm::ReadNoShow(key), QStringLiteral("6"));

        // Without remembering, a ticked OK stores "1" and later calls return OK unseen.
        const QString info = QStringLiteral("MSG_UJ_VERZIO INFO");
        // An information window has just the OK button and shows its icon. It uses its own key, so
        // it is independent of the question above.
        dialogs.whenShown(QStringLiteral("UzenetForm"), [](QDialog& d) {
            auto& f = static_cast<TUzenetForm&>(d);
            QVERIFY(f.imgIcon->isVisibleTo(&f));
            QVERIFY(f.Button2->isHidden());
            f.cbNoshow->setChecked(true);
            f.Button1->click();
        });
        QCOMPARE(
            w.ShowInfo(QStringLiteral("Új verzió"), QStringLiteral("Info"), QStringLiteral("x"), info, 0),
            int(mrOk));
        QCOMPARE(TUzenetForm::ReadNoShow(info), QStringLiteral("1"));
        // Returns OK from the stored "1" without a window; a window here would find no handler
        // waiting for it.
        QCOMPARE(
            w.ShowInfo(QStringLiteral("Új verzió"), QStringLiteral("Info"), QStringLiteral("x"), info, 0),
            int(mrOk));

        // Without a key the box starts clear and nothing is stored; Cancel only closes.
        const QStringList storedBefore =
            Registry::valueNames(Hive::CurrentUser, RegistrySettingsPath(kNoShow));
        // The box is ticked and the window cancelled with no key given. The list of value names
        // taken beforehand must come out unchanged, which shows that no entry was created, not
        // even one with an empty name.
        dialogs.whenShown(QStringLiteral("UzenetForm"), [](QDialog& d) {
            auto& f = static_cast<TUzenetForm&>(d);
            QVERIFY(!f.cbNoshow->isChecked());
            QVERIFY(!f.Button3->isHidden());
            // Three buttons stand at one, two and three quarters.
            QCOMPARE(f.Button2->x() + f.Button2->width() / 2, f.width() / 2);
            f.cbNoshow->setChecked(true);
            f.Button3->click();
        });
        QCOMPARE(w.ShowMessageBox(QStringLiteral("Menti?"), QStringLiteral("Kérdés"), QStringLiteral("x"),
                                  QString(), 3, false, 0),
                 int(mrCancel));
        // The same window showed the icon for the information message before, so it has to be
        // hidden again for a question that has none.
        QCOMPARE(w.imgIcon->isHidden(), true);
        QCOMPARE(Registry::valueNames(Hive::CurrentUser, RegistrySettingsPath(kNoShow)), storedBefore);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

CV_TEST_MAIN(TestMessageWindow)
#include "test_messagewindow.moc"
