// SPDX-License-Identifier: LicenseRef-Corvantis
// The shell's small windows: the module-error list, the installer's password dialog with its new
// password, the first-company dialog, the about box and its links, the splash window's panels and
// the progress window's cancel flag.
#include "common/TNevjegyForm.h"
#include "common/TSaPwdForm.h"
#include "core/upgrade/UpgradeMessages.h"
#include "platform/BuildConstants.h"
#include "platform/MessageService.h"
#include "shell/TCegekElsoCegForm.h"
#include "shell/TModulHibaForm.h"
#include "shell/TProgressForm.h"
#include "shell/TSplashForm.h"
#include "support/FakeProcessRunner.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/WindowTextChecks.h"

#include <QAction>
#include <QFile>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

using namespace cv;
using namespace cv::test;

// Drives the shell's small windows as a user would and checks what they show and return. For the
// modal windows a test first registers its expected messages and a whenShown handler with
// ScriptedDialogs, then calls runModal; the handler clicks and types while the window is open, and
// the result is checked after it closes. The about box, splash and progress windows are shown
// directly and read through their public widgets.
class TestShellWindows : public QObject {
    Q_OBJECT
private slots:
    // The step test below measures wrapped text, and those measurements mean nothing without a
    // font.
    void theOffscreenWindowsHaveARealFont() { QVERIFY(!QFontDatabase::families().isEmpty()); }

    void moduleErrorWindowListsTheFailedModules() {
        TModulHibaForm form;
        // The handlers must be registered before runModal, which does not return until the window
        // closes. The first one expects an empty list, so the second run gets a handler of its
        // own.
        ScriptedDialogs dialogs;
        // Empty, it still opens; Bezár closes it with OK.
        dialogs.whenShown(QStringLiteral("ModulHibaForm"), [](QDialog& d) {
            QCOMPARE(d.findChild<QTreeWidget*>(QStringLiteral("liHibak"))->topLevelItemCount(), 0);
            d.findChild<QPushButton*>(QStringLiteral("btnBezar"))->click();
        });
        QCOMPARE(modalRunner().runModal(form), int(mrOk));
        form.AddError(QStringLiteral("Fizetési felszólítás modul"),
                      QStringLiteral("A modul nincs regisztrálva ({X})"));
        form.AddError(QStringLiteral("Nyomtatvány modul"), QStringLiteral("Modul verzió nem olvasható"));
        dialogs.whenShown(QStringLiteral("ModulHibaForm"), [](QDialog& d) {
            auto* list = d.findChild<QTreeWidget*>(QStringLiteral("liHibak"));
            QCOMPARE(list->topLevelItemCount(), 2);
            QCOMPARE(list->headerItem()->text(0), QStringLiteral("Modul neve"));
            QCOMPARE(list->headerItem()->text(1), QStringLiteral("Hibaüzenet"));
            QCOMPARE(list->columnWidth(0), 150);
            QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("Modul verzió nem olvasható"));
            d.reject(); // Escape closes with OK too
        });
        QCOMPARE(modalRunner().runModal(form), int(mrOk));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        form.Clear();
        QCOMPARE(form.ErrorCount(), 0);
    }

    void newPasswordMustBeTypedTwiceTheSame() {
        TSaPwdForm form;
        form.Prepare(QStringLiteral("Adja meg a jelszót"), QStringLiteral("Rendszergazda"));
        form.SetNewPasswordMode(true);
        ScriptedDialogs dialogs;
        // The two warnings are expected in this order: the first click finds both fields empty,
        // the second finds two different passwords.
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_TELEPITO_JELSZO_URES"));
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_TELEPITO_JELSZAVAK_ELTERNEK"));
        dialogs.whenShown(QStringLiteral("SaPwdForm"), [&form](QDialog& d) {
            QCOMPARE(form.UserNameEdit->text(), QStringLiteral("Rendszergazda"));
            QVERIFY(form.UserNameEdit->isReadOnly());
            QCOMPARE(form.PwdEdit->echoMode(), QLineEdit::Password);
            form.OKBtn->click();
            QVERIFY(d.isVisible());
            form.PwdEdit->setText(QStringLiteral("Első"));
            // Only the last letter differs, ő against o, so the comparison must not ignore
            // accents.
            form.PwdConfirmEdit->setText(QStringLiteral("Elso"));
            form.OKBtn->click();
            QVERIFY(d.isVisible());
            // A mismatch clears the confirmation alone. The first field keeps its text, which is
            // why retyping just the second one is enough for the last click to close the window.
            QVERIFY(form.PwdConfirmEdit->text().isEmpty());
            form.PwdConfirmEdit->setText(QStringLiteral("Első"));
            form.OKBtn->click();
        });
        QCOMPARE(modalRunner().runModal(form), int(mrOk));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form.Password(), QStringLiteral("Első"));
        // Asking for an existing password shows one field and takes any text.
        form.SetNewPasswordMode(false);
        // The form is closed by now, so isVisible() would be false for any field. isVisibleTo()
        // tells whether the field would appear if the form were shown.
        QVERIFY(!form.PwdConfirmEdit->isVisibleTo(&form));
    }

    void firstCompanyNeedsAName() {
        TCegekElsoCegForm form;
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_HIANYZO_MEZO"));
        dialogs.whenShown(QStringLiteral("CegekElsoCegForm"), [&form](QDialog& d) {
            // Blanks alone count as a missing name: the warning comes and the window stays open.
            TypeText(form.CegnevEdit, QStringLiteral("   "));
            form.OKBtn->click();
            QVERIFY(d.isVisible());
            // The blanks around the name are dropped on reading, so CompanyName() gives "Első
            // Kft." without them.
            form.CegnevEdit->setText(QStringLiteral("  Első Kft. "));
            form.OKBtn->click();
        });
        QCOMPARE(modalRunner().runModal(form), int(mrOk));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.shown().first().text, QStringLiteral("Nem töltötte ki a cégnév mezőt."));
        QCOMPARE(form.CompanyName(), QStringLiteral("Első Kft."));
        QCOMPARE(form.CegnevEdit->maxLength(), 50);
    }

    void aboutBoxOpensItsAddresses() {
        TNevjegyForm form;
        form.show();
        // The fake runner has to exist before the clicks: it records the addresses in openedUrls,
        // where the test can read them.
        FakeProcessRunner runner;
        form.lblEmailClick();
        form.lblWebClick();
        QCOMPARE(runner.openedUrls.size(), 2);
        QCOMPARE(runner.openedUrls[0], QUrl(QStringLiteral("mailto:") + TNevjegyForm::SupportEmail()));
        QCOMPARE(runner.openedUrls[1], QUrl(TNevjegyForm::SupportWeb() + QLatin1Char('/')));
        // This says something only because the form was shown above; on a hidden form every label
        // is invisible.
        QVERIFY(!form.lblTelefon->isVisible());
        // The module information opens only when that module exists.
        form.actModulVer->trigger();
        int shown = 0;
        form.ShowModuleWindow = [&shown](QWidget*) { ++shown; };
        QCOMPARE(form.actModulVer->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
        form.actModulVer->trigger();
        QCOMPARE(shown, 1);
    }

    void splashWindowSizesItsPanels() {
        TSplashForm splash;
        splash.show();
        const int picture = splash.imgPicture->pixmap().height();
        QCOMPARE(splash.height(), picture + 24 + 10);
        QCOMPARE(splash.width(), splash.imgPicture->pixmap().width());
        QVERIFY(!splash.aniProgress->movie()); // no animation file, no animation and no error
        splash.ShowProgressPanel(true);
        splash.SetProgressText(QStringLiteral("Adatbázis frissítése..."));
        // Opening the progress panel makes the window exactly 53 pixels higher: picture + 34
        // becomes picture + 87.
        QCOMPARE(splash.height(), picture + 53 + 24 + 10);
        QCOMPARE(splash.lblProgress->width(), splash.width() - 42 - 40);
        // The day of this build, in Hungarian.
        static const char* const months[] = {"január",     "február", "március",  "április",
                                             "május",      "június",  "július",   "augusztus",
                                             "szeptember", "október", "november", "december"};
        const QDate built = build::BuildDate();
        QVERIFY(built.isValid());
        // The build may be from today or yesterday, which allows for a run that passes midnight. A
        // program built on the 1st passes on the 2nd and fails on the 3rd.
        QVERIFY(built.daysTo(QDate::currentDate()) < 2);
        // The label holds the year and the month's name. QDate counts months from 1 and the array
        // from 0, so March 2026 reads index 2 and gives "2026. március".
        QCOMPARE(
            splash.lblVerzio->text(),
            QStringLiteral("%1. %2").arg(built.year()).arg(QString::fromUtf8(months[built.month() - 1])));
        splash.hide();
        // Hiding the window is enough for the panel to count as not visible; nobody called
        // ShowProgressPanel(false).
        QVERIFY(!splash.IsProgressPanelVisible());
    }

    // The upgrade's line (company, year, step of steps, time) and its bar sit under the caption, the
    // line whole in every language (the English and German forms as the language source has them).
    void splashShowsTheUpgradeStepsWithABar() {
        QStringList forms{Msg::MSG_FRISSITES_ALLASA.text()};
        QFile source(QStringLiteral(CV_LANG_FOLDER "/core/Upgrade.tsv"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        // section() counts from 0: the third column holds the message's name, the fifth and sixth
        // the two other languages.
        for (const QString& line : QString::fromUtf8(source.readAll()).split(QLatin1Char('\n')))
            if (line.section(QLatin1Char('\t'), 2, 2) == QLatin1String("MSG_FRISSITES_ALLASA"))
                forms << line.section(QLatin1Char('\t'), 4, 4) << line.section(QLatin1Char('\t'), 5, 5);
        // One text from the program and two from a single matching row. A missing row would give
        // 1, a doubled one 5.
        QCOMPARE(forms.size(), 3);
        for (const QString& form : forms) {
            // Each language gets a fresh window, so the height taken before the step line appears
            // is not already enlarged by the previous round.
            TSplashForm splash;
            splash.ShowProgressPanel(true);
            splash.show();
            const int before = splash.height();
            QString text = form;
            // Each replacement removes the first placeholder left, so the order of the values
            // matters: company, year and later the time for %s, step and then total for %d.
            for (const QString& value :
                 {QStringLiteral("Kovács és Társa Kereskedelmi Kft."), QStringLiteral("2026")})
                text.replace(text.indexOf(QLatin1String("%s")), 2, value);
            text.replace(text.indexOf(QLatin1String("%d")), 2, QStringLiteral("153"));
            text.replace(text.indexOf(QLatin1String("%d")), 2, QStringLiteral("230"));
            text.replace(text.indexOf(QLatin1String("%s")), 2, QStringLiteral("10:47"));
            splash.SetStepProgress(text, 153, 230);
            QVERIFY(splash.height() > before);
            QVERIFY(splash.lblLepes->isVisible() && splash.barLepes->isVisible());
            QCOMPARE(splash.lblLepes->text(), text);
            QCOMPARE(splash.barLepes->value(), 153);
            QCOMPARE(splash.barLepes->maximum(), 230);
            // Measures the text wrapped to the label's real width; the height of 1000 is only
            // ample room. If the result is higher than the label, part of the line would be cut
            // off.
            const QRect needed = splash.lblLepes->fontMetrics().boundingRect(
                QRect(0, 0, splash.lblLepes->width(), 1000), Qt::TextWordWrap, text);
            QVERIFY2(needed.height() <= splash.lblLepes->height(), qPrintable(text));
            QVERIFY(splash.barLepes->geometry().top() >= splash.lblLepes->geometry().bottom());
            // QRect::bottom() is the last row inside the rectangle, so a bar ending in row 99
            // still fits a panel 100 pixels high.
            QVERIFY(splash.barLepes->geometry().bottom() < splash.pnlProgress->height());
            // The position in the list names the picture: 0 for the program's own text, 1 and 2
            // for those read from the file.
            SavePictures(&splash, QStringLiteral("frissites_%1").arg(forms.indexOf(form)));
        }
    }

    void progressWindowCancelsOnEscape() {
        TProgressForm progress;
        progress.SetText(QStringLiteral("SQL szerver konfigurálása..."));
        progress.show();
        QVERIFY(!progress.Cancelled);
        QTest::keyClick(&progress, Qt::Key_Escape);
        // Escape only raises the flag; the window stays on screen until it is hidden.
        QVERIFY(progress.Cancelled);
        QVERIFY(progress.isVisible());
        progress.hide();
        progress.show();
        // Showing the window again clears the flag, so a cancelled operation does not cancel the
        // next one that uses the same window.
        QVERIFY(!progress.Cancelled);
        progress.ShowBulk(QStringLiteral("Frissítés"), QStringLiteral("Próba Kft"), QStringLiteral("2026"),
                          QStringLiteral("1/3"));
        QVERIFY(progress.IsBulkVisible());
        QCOMPARE(progress.lblSzamlalo->text(), QStringLiteral("1/3"));
        // The bulk display takes the place of Panel1; the two are not shown together.
        QVERIFY(!progress.Panel1->isVisible());
    }
};

CV_TEST_MAIN(TestShellWindows)
#include "test_shellwindows.moc"
