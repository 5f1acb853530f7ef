// SPDX-License-Identifier: LicenseRef-Corvantis
// Every delivery-note window opens offscreen and shows its texts in English and German from the
// language source (lang/deliverynotes): each component that carries a text has its row and the window
// takes it, and nothing is cut. With CV_SCREENSHOT_DIR set, the windows are saved as pictures per
// language.
#include "../orders/OrderListFixture.h"

#include "common/DataModule.h"
#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/SessionState.h"
#include "common/Translation.h"
#include "deliverynotes/editor/TSzallitolevelKeszitesConfirmForm.h"
#include "deliverynotes/editor/TSzallitolevelKeszitesForm.h"
#include "deliverynotes/list/TSzallitolevelkivetitform.h"
#include "deliverynotes/list/TSzallitolevellekerdform.h"
#include "deliverynotes/list/TSzallitolevelszuresform.h"
#include "support/LanguageSource.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/WindowTextChecks.h"
#include "support/WindowTexts.h"

using namespace cv;
using cv::test::LanguageRow;

namespace {

// The list's caption carries the row count; the sort actions take the shared column captions.
bool setByCode(const QString& line) {
    // The first two tab-separated fields are joined without the tab, so a mark is looked for in
    // both together and a match in a later field does not count.
    const QString path = line.section(QLatin1Char('\t'), 0, 0) + line.section(QLatin1Char('\t'), 1, 1);
    return path.contains(QLatin1String("Szallitolevellekerdform/Szallitolevellekerdform")) ||
           path.contains(QLatin1String("/Rendezettseg"));
}

// Keeps the order of the findings and drops the ones whose text the program sets itself; an empty
// result means that nothing is wrong.
QStringList kept(const QStringList& lines) {
    QStringList result;
    for (const QString& l : lines)
        if (!setByCode(l))
            result << l;
    return result;
}

} // namespace

// One delivery note is saved once in initTestCase and every test reads it. The tests build fresh
// windows under the language they need, collect the findings of all windows and compare at the
// end, so one run reports every faulty text. The chosen language is shared by the whole process,
// so tests that change it set LAN1 again.
class TestDeliveryNoteTexts : public QObject {
    Q_OBJECT
    std::unique_ptr<test::OrderListFixture> fx;
    // The rows of the deliverynotes directory alone, which the window checks compare against; the
    // database gets the rows of the whole language directory.
    QList<LanguageRow> m_rows;
    // Serial of the note saved in initTestCase; the view window needs it, so windows() may run
    // only after that.
    int serial = 0;

    // Builds new windows on every call and hands their ownership to the caller. They are created
    // under the language in use at that moment, so the language has to be chosen before the call.
    std::vector<std::unique_ptr<QWidget>> windows() {
        std::vector<std::unique_ptr<QWidget>> w;
        auto editor = std::make_unique<TSzallitolevelKeszitesForm>(fx->shop().dm());
        editor->PrepareDocument();
        w.push_back(std::move(editor));
        w.push_back(std::make_unique<TSzallitolevelKeszitesConfirmForm>());
        auto list = std::make_unique<TSzallitolevellekerdform>();
        list->InitList();
        w.push_back(std::move(list));
        w.push_back(std::make_unique<TSzallitolevelszuresform>());
        auto view = std::make_unique<TSzallitolevelkivetitform>();
        view->ShowNote(serial);
        w.push_back(std::move(view));
        return w;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::OrderListFixture>();
        // Every right is granted, so no window hides or disables something for lack of one;
        // cleanupTestCase takes the handler away again.
        Session().HasRight = [](const QString&) { return true; };
        fx->reset();
        const int customer = fx->shop().customer(QStringLiteral("Vevő Kft."));
        fx->stock().product(QStringLiteral("SZEK"), QStringLiteral("Szék"));
        // The product's code is read back by its article number, because the stock is booked by
        // code.
        fx->stock().stock(1, fx->value("SELECT kod FROM aru1 WHERE arukod = 'SZEK'").toInt(), 5);
        TSzallitolevelKeszitesForm editor(fx->shop().dm());
        editor.PrepareDocument();
        editor.SetCustomer(customer);
        editor.AddLine(QStringLiteral("SZEK"), 2, 1000);
        serial = editor.SaveDocument(true);
        // Without a saved note the view and the list would have nothing to show. A failure here in
        // initTestCase makes Qt Test skip all the test functions.
        QVERIFY(serial > 0);
        m_rows = test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR "/deliverynotes")});
        QVERIFY(!m_rows.isEmpty());
        test::LoadLanguageRows(DataModule().SystemConnection(),
                               test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR)}));
    }
    void cleanupTestCase() {
        test::UseLanguage(QStringLiteral("LAN1"));
        Session().HasRight = nullptr;
        fx.reset();
    }

    void everyTextOfEveryWindowHasItsRows() {
        test::ScriptedDialogs dialogs;
        QStringList missing;
        test::ForEachShownWindow(windows(),
                                 [&](QWidget* w) { missing << kept(test::MissingLanguageRows(w, m_rows)); });
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    void theListSpeaksEnglish() {
        test::UseLanguage(QStringLiteral("LAN2"));
        {
            TSzallitolevellekerdform w;
            w.InitList();
            w.show();
            QCoreApplication::processEvents();
            // The count 1 is the single note of initTestCase, so another saved note would change
            // this caption. The trailing space belongs to the expected text.
            QCOMPARE(w.windowTitle(), QStringLiteral("Delivery notes - 1 delivery notes listed "));
            QCOMPARE(w.Rontott->text(), QStringLiteral("Void the delivery note"));
            w.close();
        }
        test::UseLanguage(QStringLiteral("LAN1"));
    }

    void windowsShowTheirTextsInEachLanguage_data() { test::AddLanguageRows(); }
    void windowsShowTheirTextsInEachLanguage() {
        QFETCH(int, language);
        test::UseLanguage(language);
        test::ScriptedDialogs dialogs;
        QStringList wrong;
        test::ForEachShownWindow(
            windows(),
            [&](QWidget* w) {
                wrong << kept(test::UntranslatedComponents(w, m_rows, language));
                // These findings are not filtered by kept(), so captions set by code are checked
                // here too.
                wrong << test::KeysAndServerTexts(test::WindowTexts(w).values());
            },
            true);
        // The language is set back before the check, because a failing QVERIFY2 returns at once
        // and would leave the next test in the wrong language.
        test::UseLanguage(QStringLiteral("LAN1"));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }
};

CV_TEST_MAIN(TestDeliveryNoteTexts)
#include "test_deliverynotetexts.moc"
