// SPDX-License-Identifier: LicenseRef-Corvantis
// The per-product summary and the single-entry columns show their texts in Hungarian, English and
// German from the language source: every component that carries a text has its row in lang/reports,
// the windows take them in each language with no key and nothing cut, and the messages of the reports
// folder translate their constants. With CV_SCREENSHOT_DIR set, the windows are also saved as
// pictures per language.
#include "common/SessionState.h"
#include "common/ShopFixture.h"
#include "platform/AppPaths.h"
#include "reports/ReportMessages.h"
#include "reports/singleentry/TOszlopAtvetPandorbolForm.h"
#include "reports/summary/TTermekenkentiOsszesitoLekerdForm.h"
#include "reports/summary/TTermekenkentiOsszesitoSzuresForm.h"
#include "support/LanguageSource.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/WindowTextChecks.h"
#include "support/WindowTexts.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>

#include <algorithm>

using namespace cv;

// Checks that the report windows and messages carry their texts in each language. initTestCase
// keeps the language rows of the reports folder in m_rows as the yardstick and loads the rows of
// the whole language folder into the database. windows() builds a fresh set of windows for each
// caller, so a test that switches the language first gets windows made in that language. The
// chosen language is shared by all tests, so those that change it set LAN1 again, and
// cleanupTestCase does so once more.
class TestReportTexts : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Holds only the rows under lang/reports, so a text whose row stands elsewhere in the language
    // folder still counts as missing in everyTextOfEveryWindowHasItsRows.
    QList<test::LanguageRow> m_rows;
    QTemporaryDir folder;

    // The caller owns the windows and they are destroyed with its vector. The list works through
    // fx->dm(), so the vector must not outlive fx. InitList and LoadGroups run here so that the
    // checks see the windows prepared as they are for use.
    std::vector<std::unique_ptr<QWidget>> windows() {
        std::vector<std::unique_ptr<QWidget>> w;
        auto list = std::make_unique<TTermekenkentiOsszesitoLekerdForm>(fx->dm());
        list->InitList();
        w.push_back(std::move(list));
        auto filter = std::make_unique<TTermekenkentiOsszesitoSzuresForm>();
        filter->LoadGroups();
        w.push_back(std::move(filter));
        w.push_back(std::make_unique<TOszlopAtvetPandorbolForm>());
        return w;
    }

private slots:
    void initTestCase() {
        // Comes before the fixture and the windows, so that whatever asks for the data folder gets
        // the temporary one from the start.
        AppPaths::setDataFolder(folder.path());
        fx = std::make_unique<test::ShopFixture>();
        fx->forintBasics();
        // The one product of the schema. The summary also lists products without movements, which
        // is why the list captions below count 1 item.
        fx->product("CS-1", "Csavar");
        Session().BaseCurrencyCode = 1;
        Session().BaseCurrencyName = QStringLiteral("Ft");
        Session().HasRight = [](const QString&) { return true; };
        m_rows = test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR "/reports")});
        // With no rows read, messageRowsTranslateTheirConstants would have nothing to compare. A
        // failure here makes Qt Test skip the test functions altogether.
        QVERIFY(!m_rows.isEmpty());
        test::LoadLanguageRows(fx->dm().RendszerConnection,
                               test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR)}));
    }
    void cleanupTestCase() {
        test::UseLanguage(QStringLiteral("LAN1"));
        Session().HasRight = nullptr;
        fx.reset();
    }

    void everyTextOfEveryWindowHasItsRows() {
        QStringList missing;
        // The gaps of all windows are gathered before the verdict, so one run names every missing
        // row and not just those of the first window.
        for (const auto& w : windows())
            missing << test::MissingLanguageRows(w.get(), m_rows);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    void messageRowsTranslateTheirConstants() {
        const QStringList wrong = test::UntranslatedMessageRows(m_rows);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // A filter's period reads as a phrase of its language: the words after the dates in Hungarian,
    // before them in English and German.
    void thePeriodReadsInTheLanguagesOrder_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("magyar") << "LAN1"
                                << "[date] -tól [date] -ig";
        QTest::newRow("English") << "LAN2"
                                 << "from [date] to [date]";
        QTest::newRow("Deutsch") << "LAN3"
                                 << "von [date] bis [date]";
    }
    void thePeriodReadsInTheLanguagesOrder() {
        QFETCH(QString, language);
        QFETCH(QString, phrase);
        test::UseLanguage(language);
        // QVERIFY and QCOMPARE return from the function when they fail; the guard sets Hungarian
        // again on that way out too.
        const test::Finally hungarian([] { test::UseLanguage(QStringLiteral("LAN1")); });
        TTermekenkentiOsszesitoSzuresForm filter;
        filter.LoadGroups();
        filter.show();
        QCoreApplication::processEvents();
        auto* period = filter.findChild<QGroupBox*>(QStringLiteral("DatumGroup"));
        QVERIFY(period);
        QList<QWidget*> parts;
        // isVisible() is true only once the window is shown, so this must follow show(). Taking
        // direct children only keeps out the inner widgets of the date edits, and hidden labels do
        // not count as part of the phrase.
        for (QWidget* w : period->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if ((qobject_cast<QLabel*>(w) || qobject_cast<QDateEdit*>(w)) && w->isVisible())
                parts << w;
        // findChildren returns the widgets in the order they were added, which need not be the
        // order on screen. Sorted by x they read from left to right, so the English row gives
        // label, date, label, date: "from [date] to [date]".
        std::sort(parts.begin(), parts.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        QStringList read;
        for (QWidget* w : parts)
            read << (qobject_cast<QLabel*>(w) ? static_cast<QLabel*>(w)->text() : QStringLiteral("[date]"));
        QCOMPARE(read.join(QLatin1Char(' ')), phrase);
    }

    void windowsShowTheirTextsInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        // The language's position among the translations, handed to UntranslatedComponents: LAN1
        // goes with 0, LAN2 with 1 and LAN3 with 2. The two values of a row must be kept in step.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("listTitle");
        QTest::addColumn<QString>("question");
        QTest::newRow("magyar")
            << "LAN1" << 0 << "Termékenkénti összesítő lekérdezése - 1 tétel listázva"
            << "Ha az oszlopokat visszaállítja alapértelmezettre, elvész az összes egyéni "
               "módosítás. Folytatja?";
        QTest::newRow("English")
            << "LAN2" << 1 << "Per-product summary - 1 item(s) listed"
            << "If you reset the columns to the defaults, all your own changes are lost. "
               "Go on?";
        QTest::newRow("Deutsch")
            << "LAN3" << 2 << "Zusammenfassung nach Artikel - 1 Posten aufgelistet"
            << "Wenn Sie die Spalten auf die Standardwerte zurücksetzen, gehen alle eigenen "
               "Änderungen verloren. Fortfahren?";
    }
    void windowsShowTheirTextsInEachLanguage() {
        QFETCH(QString, language);
        QFETCH(int, column);
        QFETCH(QString, listTitle);
        QFETCH(QString, question);
        // Must come before windows() is called, because the windows are to be created in the
        // language under test.
        test::UseLanguage(language);
        QCOMPARE(Msg::MSG_OSZLOPOK_VISSZAALLIT.text(), question);
        test::ScriptedDialogs dialogs;
        QStringList wrong;
        for (const auto& w : windows()) {
            w->show();
            // Lets the pending layout and paint events run, so that the search for cut texts
            // measures the final sizes.
            QCoreApplication::processEvents();
            // The list captions itself with its count; the grid's titles are its own texts.
            wrong << test::UntranslatedComponents(w.get(), m_rows, column,
                                                  {QStringLiteral("TermekenkentiOsszesitoLekerdForm")});
            wrong << test::KeysAndServerTexts(test::WindowTexts(w.get()).values());
            // The summary's nineteen columns scroll sideways in its grid; every other text must fit.
            for (const QString& cut : test::CutTexts(w.get()))
                if (!cut.startsWith(QLatin1String("wwDBGrid1/QHeaderView: its columns need")))
                    wrong << cut;
            // The list is exempt from the caption check above, so its title is compared here in
            // full, count included.
            if (auto* list = qobject_cast<TTermekenkentiOsszesitoLekerdForm*>(w.get()))
                QCOMPARE(list->windowTitle(), listTitle);
            test::SavePictures(w.get(), language);
            w->close();
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        test::UseLanguage(QStringLiteral("LAN1"));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output has to be included below for the
// program to link.
CV_TEST_MAIN(TestReportTexts)
#include "test_reporttexts.moc"
