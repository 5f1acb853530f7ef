// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice window and its dialogs show their texts in Hungarian, English and German from the
// language source: every component that carries a text has its row in lang/invoicing, the windows take
// them in each language, and the messages the invoice windows add read in each language. With
// CV_SCREENSHOT_DIR set, the windows are also saved as pictures per language.
#include "common/DataGrid.h"
#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "invoicing/confirm/TOsszesitettEngedmenyKonfirmForm.h"
#include "invoicing/confirm/TSzamlaKeszitesConfirmForm.h"
#include "invoicing/confirm/TSzamlaKeszitesKotegeltConfirmForm.h"
#include "invoicing/currency/TUjArfolyamForm.h"
#include "invoicing/currency/TValutaValasztForm.h"
#include "invoicing/dialogs/TAfaValtas.h"
#include "invoicing/dialogs/TGyorsszamlaForm.h"
#include "invoicing/dialogs/TNyitoSorszamForm.h"
#include "invoicing/dialogs/TReszlMunkSzamForm.h"
#include "invoicing/dialogs/TSzamlaElolegekForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesTetelMegjegyzesForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesVevocimForm.h"
#include "invoicing/dialogs/TSzamlaszamForm.h"
#include "invoicing/dialogs/TfrmRaktarkeszlet_receptura.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "support/LanguageSource.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/WindowTextChecks.h"

#include <QLabel>

using namespace cv;
using cv::test::LanguageRow;

namespace {

// The components whose text the invoice window sets from code after it translated itself (by the
// invoice's kind, from a setting, or its caption, the proposed number).
const QStringList kCaptionedByCode = {QStringLiteral("SzamlaKeszitesForm"), QStringLiteral("lblVevo"),
                                      QStringLiteral("lblVevokod"),         QStringLiteral("lblVtsz"),
                                      QStringLiteral("lblHasznalandoAr"),   QStringLiteral("lblTermek"),
                                      QStringLiteral("cbKivetelez"),        QStringLiteral("lblIsOrszag"),
                                      QStringLiteral("lblIsNeuOrszag")};

} // namespace

// Builds the invoice window and its dialogs against one fixture database and compares what they
// show with the rows read from the language folder. initTestCase fills m_rows and the LANGUAGE
// table once, and the tests after it read both without changing them. windows() hands a fresh set
// of forms to the two tests that look at components, while the message tests need no window. The
// selected language is shared by the whole process, so the tests that switch it go back to LAN1 at
// their end.
class TestInvoicingTexts : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Holds the rows of lang/invoicing alone, so a text of these windows that is translated only
    // in another folder still counts as missing here. The LANGUAGE table gets the wider set.
    QList<LanguageRow> m_rows;

    // The invoice window with every dialog it opens, made anew; the confirmation works on the window.
    std::vector<std::unique_ptr<QWidget>> windows() {
        // The vector owns the forms. The caller keeps it alive as long as it uses a window,
        // because the two confirmation forms hold a plain pointer to the first editor.
        std::vector<std::unique_ptr<QWidget>> w;
        auto editor = std::make_unique<TSzamlaKeszitesForm>(fx->dm());
        // With WA_DeleteOnClose on, close() would delete a form that the unique_ptr deletes again
        // later.
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        auto confirm = std::make_unique<TSzamlaKeszitesConfirmForm>();
        // Taken before the editor is moved into the vector. The move passes on ownership but
        // leaves the form at its address, so this pointer and the one in batch stay valid.
        confirm->Editor = editor.get();
        auto batch = std::make_unique<TSzamlaKeszitesKotegeltConfirmForm>();
        batch->Editor = editor.get();
        w.push_back(std::move(editor));
        w.push_back(std::move(confirm));
        w.push_back(std::move(batch));
        w.push_back(std::make_unique<TSzamlaElolegekForm>());
        w.push_back(std::make_unique<TOsszesitettEngedmenyKonfirmForm>());
        w.push_back(std::make_unique<TAfaValtas>());
        w.push_back(std::make_unique<TGyorsszamlaForm>());
        w.push_back(std::make_unique<TReszlMunkSzamForm>());
        w.push_back(std::make_unique<TSzamlaszamForm>());
        w.push_back(std::make_unique<TNyitoSorszamForm>());
        w.push_back(std::make_unique<TSzamlaKeszitesTetelMegjegyzesForm>());
        w.push_back(std::make_unique<TSzamlaKeszitesVevocimForm>());
        w.push_back(std::make_unique<TfrmRaktarkeszlet_receptura>());
        w.push_back(std::make_unique<TValutaValasztForm>(fx->db()));
        w.push_back(std::make_unique<TUjArfolyamForm>());
        // The manual and the incoming invoice show the window's other components.
        for (const bool incoming : {false, true}) {
            auto other = std::make_unique<TSzamlaKeszitesForm>(fx->dm());
            other->setAttribute(Qt::WA_DeleteOnClose, false);
            // The false pass makes the manual invoice and the true pass the incoming one. Together
            // with the ordinary editor above, the list holds three forms of this class.
            incoming ? other->SetIncomingInvoice(true) : other->SetManualInvoice(true);
            w.push_back(std::move(other));
        }
        return w;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        fx->forintBasics();
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        SessionState& s = Session();
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
        m_rows = test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR "/invoicing")});
        // A failure in initTestCase makes Qt Test skip the test functions, so a wrong language
        // folder is reported here and not as a long list of missing texts.
        QVERIFY(!m_rows.isEmpty());
        // LANGUAGE holds the whole source, as in an installation: the windows also show texts that
        // other folders translate.
        test::LoadLanguageRows(fx->dm().RendszerConnection,
                               test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR)}));
        // Closing a fresh invoice asks nothing.
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Megerősítés számla kilépéskor"),
                            QStringLiteral("0"));
    }
    void cleanupTestCase() {
        // A failed QCOMPARE or QVERIFY leaves its test at once and skips the reset at the end, so
        // the language is set back here too, while the fixture still exists.
        test::UseLanguage(QStringLiteral("LAN1"));
        fx.reset();
    }

    void everyTextOfEveryWindowHasItsRows() {
        QStringList missing;
        // The temporary vector lives until the loop ends, so all windows exist side by side during
        // the check. Gaps are collected over every window and reported together, one per line.
        for (const auto& w : windows())
            missing << test::MissingLanguageRows(w.get(), m_rows);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    // The message rows name constants of the catalogue, which take their texts once loaded.
    void messageRowsTranslateTheirConstants() {
        const QStringList wrong = test::UntranslatedMessageRows(m_rows);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // Each row runs the test once under its tag. The expected texts are complete, with the values
    // filled in and the line breaks as \r\n, because QCOMPARE accepts no difference.
    void theInvoiceMessagesReadInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("tooLong");
        QTest::addColumn<QString>("newSerial");
        QTest::newRow("magyar")
            << "LAN1"
            << "A számla száma (SZ-000000000001/V) hosszabb 14 karakternél, ezért a számla "
               "nem állítható ki. Rövidítse a számlaszám előtagját vagy utótagját!"
            << "A számla az előre jelzetthez képest más sorszámmal lett kiállítva.\r\n\r\n"
               "A régi sorszám: 1/2026, az új sorszám: 2/2026.";
        QTest::newRow("English")
            << "LAN2"
            << "The invoice number (SZ-000000000001/V) is longer than 14 characters, so the "
               "invoice cannot be issued. Shorten the prefix or suffix of the invoice number!"
            << "The invoice was issued with a number other than the one shown beforehand.\r\n\r\n"
               "The old number: 1/2026, the new number: 2/2026.";
        QTest::newRow("Deutsch")
            << "LAN3"
            << "Die Rechnungsnummer (SZ-000000000001/V) ist länger als 14 Zeichen, daher kann "
               "die Rechnung nicht ausgestellt werden. Kürzen Sie das Präfix oder Suffix der "
               "Rechnungsnummer!"
            << "Die Rechnung wurde mit einer anderen als der vorher angezeigten Nummer ausgestellt.\r\n\r\n"
               "Die alte Nummer: 1/2026, die neue Nummer: 2/2026.";
    }
    void theInvoiceMessagesReadInEachLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, tooLong);
        QFETCH(QString, newSerial);
        test::UseLanguage(language);
        // The number has 17 characters, three over the limit of 14 named in the text. Both values
        // are passed in by the test, so this checks the wording and the order of the arguments,
        // not the length rule.
        QCOMPARE(Msg::MSG_SZAMLASZAM_TUL_HOSSZU.format(QStringLiteral("SZ-000000000001/V"), 14), tooLong);
        QCOMPARE(Msg::MSG_SZAMLA_UJ_SORSZAM.format(QStringLiteral("1/2026"), QStringLiteral("2/2026")),
                 newSerial);
        test::UseLanguage(QStringLiteral("LAN1"));
    }

    void windowsShowTheirTextsInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        // Index of the language among the texts of a source row, counted from zero: LAN1 goes with
        // 0, LAN2 with 1 and LAN3 with 2. It must match the language column, or the windows are
        // compared with another language's texts.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("editorTitle");
        QTest::addColumn<QString>("customerLabel");
        QTest::addColumn<QString>("componentTitle");
        // The title keeps %1 for the year, which the test fills in: in 2026 it expects 1/2026. The
        // ampersand in the customer label marks the shortcut key and is part of what text()
        // returns.
        QTest::newRow("magyar") << "LAN1" << 0 << "1/%1 sorszámú számla kiállítása"
                                << "&Vevő:"
                                << "Hiányzó mennyiség";
        QTest::newRow("English") << "LAN2" << 1 << "Issuing invoice no. 1/%1"
                                 << "&Customer:"
                                 << "Quantity missing";
        QTest::newRow("Deutsch") << "LAN3" << 2 << "Ausstellung der Rechnung Nr. 1/%1"
                                 << "&Kunde:"
                                 << "Fehlende Menge";
    }
    void windowsShowTheirTextsInEachLanguage() {
        QFETCH(QString, language);
        QFETCH(int, column);
        QFETCH(QString, editorTitle);
        QFETCH(QString, customerLabel);
        QFETCH(QString, componentTitle);
        // Must come before windows(), since the forms take their texts while the chosen language
        // is in force.
        test::UseLanguage(language);
        test::ScriptedDialogs dialogs;
        QStringList wrong;
        for (const auto& w : windows()) {
            w->show();
            // Lets the events queued by show() run, so the texts are read from a window that has
            // finished opening.
            QCoreApplication::processEvents();
            // The components in kCaptionedByCode are left out, as their text rightly differs from
            // their row. Two of them, the caption and the customer label, are compared separately
            // below for the ordinary invoice.
            wrong << test::UntranslatedComponents(w.get(), m_rows, column, kCaptionedByCode);
            // The invoice window's caption names the number it proposes, the first of the year; its
            // customer label follows the kind.
            if (auto* editor = qobject_cast<TSzamlaKeszitesForm*>(w.get());
                editor && editor->IsOrdinaryOutgoingInvoice()) {
                // No test here saves an invoice, so the proposed number stays 1 in every language.
                QCOMPARE(editor->windowTitle(), editorTitle.arg(QDate::currentDate().year()));
                QCOMPARE(editor->lblVevo->text(), customerLabel);
            }
            // The component stock's column titles are the window's own texts.
            if (auto* components = qobject_cast<TfrmRaktarkeszlet_receptura*>(w.get()))
                QCOMPARE(components->DBGrid1->columns().value(3).title, componentTitle);
            // The manual and incoming forms get names of their own just before the pictures are
            // taken. The renaming has to follow the text check, whose exceptions list the form as
            // SzamlaKeszitesForm.
            if (auto* editor = qobject_cast<TSzamlaKeszitesForm*>(w.get());
                editor && !editor->IsOrdinaryOutgoingInvoice())
                editor->setObjectName(editor->IsIncomingInvoice()
                                          ? QStringLiteral("SzamlaKeszitesForm_bejovo")
                                          : QStringLiteral("SzamlaKeszitesForm_kezi"));
            test::SavePictures(w.get(), language);
            w->close();
        }
        // Checked after the loop, so one run names the wrong texts of all windows in this
        // language.
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        test::UseLanguage(QStringLiteral("LAN1"));
    }
};

// The class carries Q_OBJECT inside a .cpp file, so the generated .moc has to be included after
// it; without that its meta-object code would be missing at link time.
CV_TEST_MAIN(TestInvoicingTexts)
#include "test_invoicingtexts.moc"
