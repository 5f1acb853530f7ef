// SPDX-License-Identifier: LicenseRef-Corvantis
// The receipt windows show their texts in Hungarian, English and German from the language source:
// every component that carries a text has its row in lang/receipts, the windows take them in each
// language, and the messages the receipts add read in each language. With CV_SCREENSHOT_DIR set, the
// windows are also saved as pictures per language.
#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/ShopFixture.h"
#include "common/TAblakParamRoutines.h"
#include "platform/AppPaths.h"
#include "receipts/editor/TpblokkesziteskonfirmForm.h"
#include "receipts/editor/Tpblokkkeszitesform.h"
#include "receipts/invoice/TfrmPGepSzamlaKeszit.h"
#include "receipts/list/TPblokkkivetitForm.h"
#include "receipts/list/TPblokkszuresform.h"
#include "receipts/list/TpblokklekerdezForm.h"
#include "receipts/register/TPgepER420MForm.h"
#include "receipts/register/TfrmPGepStatusz.h"
#include "support/LanguageSource.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/WindowTextChecks.h"
#include "support/WindowTexts.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace cv;

// Builds the receipt windows on a fixture database and compares their texts with the rows read
// from the language source. initTestCase loads those rows once; a case then picks a language with
// UseLanguage and builds its windows afterwards, so they come up in that language. Hungarian,
// LAN1, is the resting state that the cases return to. The window checks gather their findings in
// a string list and verify it at the end, so one run reports the problems of all windows together.
class TestReceiptTexts : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Holds the rows of lang/receipts alone, which the checks compare against; the database gets
    // the rows of the whole language folder.
    QList<test::LanguageRow> m_rows;
    QTemporaryDir folder;

    // Gives the caller a fresh set on each call, owned by the returned vector. The fixture must
    // exist by then, and a language has to be chosen before the call. A new receipt window belongs
    // in this list, or the row and text checks pass it by.
    std::vector<std::unique_ptr<QWidget>> windows() {
        std::vector<std::unique_ptr<QWidget>> w;
        w.push_back(std::make_unique<Tpblokkkeszitesform>());
        w.push_back(std::make_unique<TpblokkesziteskonfirmForm>());
        // Kept under its own type until InitList has run, because the vector only knows it as a
        // QWidget.
        auto list = std::make_unique<TpblokklekerdezForm>();
        list->InitList();
        w.push_back(std::move(list));
        w.push_back(std::make_unique<TPblokkszuresform>());
        w.push_back(std::make_unique<TPblokkkivetitForm>());
        w.push_back(std::make_unique<TfrmPGepSzamlaKeszit>());
        w.push_back(std::make_unique<TPgepER420MForm>());
        w.push_back(std::make_unique<TfrmPGepStatusz>());
        return w;
    }

private slots:
    void initTestCase() {
        AppPaths::setDataFolder(folder.path());
        fx = std::make_unique<test::ShopFixture>();
        fx->forintBasics();
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Készpénz"}});
        Session().BaseCurrencyCode = 1;
        Session().BaseCurrencyName = QStringLiteral("Ft");
        m_rows = test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR "/receipts")});
        // A failure in initTestCase makes Qt Test skip the cases, so none of them runs against an
        // empty row list.
        QVERIFY(!m_rows.isEmpty());
        test::LoadLanguageRows(fx->dm().RendszerConnection,
                               test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR)}));
    }
    // The language goes back to Hungarian while the fixture and its database connection are still
    // there.
    void cleanupTestCase() {
        test::UseLanguage(QStringLiteral("LAN1"));
        fx.reset();
    }

    void everyTextOfEveryWindowHasItsRows() {
        QStringList missing;
        for (const auto& w : windows())
            missing << test::MissingLanguageRows(w.get(), m_rows);
        // The missing rows are joined one per line into the failure message.
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    void messageRowsTranslateTheirConstants() {
        const QStringList wrong = test::UntranslatedMessageRows(m_rows);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    void theReceiptMessagesReadInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("connect");
        // The connection text carries COM1 because the case passes that port name to format(); the
        // stock text takes no argument and is read with text().
        QTest::newRow("magyar")
            << "LAN1"
            << "A nyugta nem állítható ki, mert egy vagy több termék raktármennyisége mínuszba "
               "menne."
            << "Nem sikerült kapcsolódni a pénztárgéphez (COM1)!";
        QTest::newRow("English")
            << "LAN2"
            << "The receipt cannot be issued because the stock of one or more products would "
               "go below zero."
            << "The cash register could not be connected (COM1)!";
        QTest::newRow("Deutsch")
            << "LAN3"
            << "Der Beleg kann nicht ausgestellt werden, da der Lagerbestand eines oder "
               "mehrerer Produkte unter null fallen würde."
            << "Die Verbindung zur Registrierkasse konnte nicht hergestellt werden (COM1)!";
    }
    void theReceiptMessagesReadInEachLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, stock);
        QFETCH(QString, connect);
        test::UseLanguage(language);
        QCOMPARE(Msg::MSG_NYUGTA_RAKTAR_MINUSZ.text(), stock);
        // Checks two things at once: that the sentence is in the chosen language and that the port
        // name ends up in its place within it.
        QCOMPARE(Msg::MSG_PGEP_KAPCSOLODAS_HIBA.format(QStringLiteral("COM1")), connect);
        test::UseLanguage(QStringLiteral("LAN1"));
    }

    // The cashier every new company starts with reads in the program's language in the receipt
    // window; a cashier the office named keeps the name.
    void theMainCashierReadsInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("cashiers");
        // Only the first name changes from row to row. The second is the office's own and must
        // come through untouched in all three languages.
        QTest::newRow("magyar") << "LAN1" << QStringList{"Főpénztáros", "Kiss Anna"};
        QTest::newRow("English") << "LAN2" << QStringList{"Main cashier", "Kiss Anna"};
        QTest::newRow("Deutsch") << "LAN3" << QStringList{"Hauptkassierer", "Kiss Anna"};
    }
    void theMainCashierReadsInEachLanguage() {
        QFETCH(QString, language);
        QFETCH(QStringList, cashiers);
        // Emptied first, so that the combo box can be compared with exactly the two cashiers
        // inserted here.
        fx->db().exec("DELETE FROM penztargep_penztaros");
        // Stored in Hungarian whatever the language under test, so "Main cashier" or
        // "Hauptkassierer" can only appear if the name is translated on its way to the combo box.
        fx->insert("penztargep_penztaros", {{"nev", "Főpénztáros"}, {"lathato", 1}});
        fx->insert("penztargep_penztaros", {{"nev", "Kiss Anna"}, {"lathato", 1}});
        const test::Finally cashiersGone([this] { fx->db().exec("DELETE FROM penztargep_penztaros"); });
        test::UseLanguage(language);
        // Guards run in reverse order after the form is destroyed: first the language goes back,
        // then the cashiers are deleted.
        const test::Finally hungarian([] { test::UseLanguage(QStringLiteral("LAN1")); });
        Tpblokkkeszitesform form;
        form.show();
        QStringList shown;
        for (int i = 0; i < form.PenztarosCombo->count(); ++i)
            shown << form.PenztarosCombo->itemText(i);
        // Both lists are sorted because the order is not under test and translation shifts it:
        // "Főpénztáros" sorts ahead of the second name, which begins with K, while "Main cashier"
        // sorts behind it.
        shown.sort();
        QStringList expected = cashiers;
        expected.sort();
        QCOMPARE(shown, expected);
    }

    void windowsShowTheirTextsInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        // Index of the language's text within a language row, handed to UntranslatedComponents: 0
        // for LAN1, 1 for LAN2, 2 for LAN3. It must stay in step with the language beside it.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("listTitle");
        QTest::newRow("magyar") << "LAN1" << 0 << "Pénztárgépes nyugták - 0 tétel listázva";
        QTest::newRow("English") << "LAN2" << 1 << "Cash register receipts - 0 item(s) listed";
        QTest::newRow("Deutsch") << "LAN3" << 2 << "Registrierkassenbelege - 0 Posten aufgelistet";
    }
    void windowsShowTheirTextsInEachLanguage() {
        QFETCH(QString, language);
        QFETCH(int, column);
        QFETCH(QString, listTitle);
        test::UseLanguage(language);
        const test::Finally hungarian([] { test::UseLanguage(QStringLiteral("LAN1")); });
        // Each language starts as a new user: no window layout stored in another language.
        TAblakParamRoutines layouts(QStringLiteral("cvNyugtaSzovegTeszt"));
        SetAblakParamRoutines(&layouts);
        // Declared after layouts, so it clears the global pointer before the object it points to
        // is destroyed, also when a failed check returns early.
        const auto restore = qScopeGuard([] { SetAblakParamRoutines(nullptr); });
        test::ScriptedDialogs dialogs;
        QStringList wrong;
        // The whole set is built before the first window is shown and lives until the loop ends,
        // so every window is created under the language chosen above.
        for (const auto& w : windows()) {
            w->show();
            // Lets the pending show and layout events run, so that the texts are checked at the
            // sizes the windows really take.
            QCoreApplication::processEvents();
            wrong << test::UntranslatedComponents(w.get(), m_rows, column,
                                                  {QStringLiteral("pblokklekerdezForm")});
            wrong << test::KeysAndServerTexts(test::WindowTexts(w.get()).values());
            wrong << test::CutTexts(w.get());
            // The cast gives null for the other windows, so only the list's title is compared. It
            // is compared whole because it includes the item count, which is 0 here.
            if (auto* list = qobject_cast<TpblokklekerdezForm*>(w.get()))
                QCOMPARE(list->windowTitle(), listTitle);
            // Taken before close(), while the window is still on screen with its texts in the
            // current language.
            test::SavePictures(w.get(), language);
            w->close();
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }
};

CV_TEST_MAIN(TestReceiptTexts)
#include "test_receipttexts.moc"
