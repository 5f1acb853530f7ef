// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice window and its dialogs show their texts in Hungarian, English and German from the
// language source (lang/): every component that carries a text has its row,
// the windows take them, and the messages the invoice windows add read in each language. With
// CV_SCREENSHOT_DIR set, the windows are also saved as pictures per language.
#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "common/Translation.h"
#include "invoicing/confirm/TOsszesitettEngedmenyKonfirmForm.h"
#include "invoicing/confirm/TSzamlaKeszitesConfirmForm.h"
#include "invoicing/dialogs/TAfaValtas.h"
#include "invoicing/dialogs/TGyorsszamlaForm.h"
#include "invoicing/dialogs/TReszlMunkSzamForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesTetelMegjegyzesForm.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "support/LanguageSource.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QDir>
#include <QTabWidget>

using namespace cv;
using cv::test::LanguageRow;

class TestInvoicingTexts : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    QList<LanguageRow> m_rows;

    void useLanguage(const QString& language) {
        SetCurrentLanguage(language);
        LoadTranslatedMessages();
    }
    // The invoice window with every dialog it opens, made anew; the confirmation works on the window.
    std::vector<std::unique_ptr<QWidget>> windows() {
        std::vector<std::unique_ptr<QWidget>> w;
        auto editor = std::make_unique<TSzamlaKeszitesForm>(fx->dm());
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        auto confirm = std::make_unique<TSzamlaKeszitesConfirmForm>();
        confirm->Editor = editor.get();
        w.push_back(std::move(editor));
        w.push_back(std::move(confirm));
        w.push_back(std::make_unique<TOsszesitettEngedmenyKonfirmForm>());
        w.push_back(std::make_unique<TAfaValtas>());
        w.push_back(std::make_unique<TGyorsszamlaForm>());
        w.push_back(std::make_unique<TReszlMunkSzamForm>());
        w.push_back(std::make_unique<TSzamlaKeszitesTetelMegjegyzesForm>());
        return w;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        fx->currency(1, "Ft", 0, 0, 0, 0, 0);
        fx->vat("27", 27);
        fx->warehouse(1);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        SessionState& s = Session();
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
        // The whole language source, as the installation loads it: the windows also show texts of
        // the shared routines and of other folders' messages.
        QStringList folders;
        for (const QString& folder :
             QDir(QStringLiteral(CV_LANG_DIR)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            folders << QStringLiteral(CV_LANG_DIR "/") + folder;
        m_rows = test::ReadLanguageSource(folders);
        QVERIFY(!m_rows.isEmpty());
        test::LoadLanguageSource(fx->dm().RendszerConnection, m_rows);
        // Closing a fresh invoice asks nothing.
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Megerősítés számla kilépéskor"),
                            QStringLiteral("0"));
    }
    void cleanupTestCase() {
        useLanguage(QStringLiteral("LAN1"));
        fx.reset();
    }

    void everyTextOfEveryWindowHasItsRows() {
        // A control left for a later window names it in the message "not available", which reads in
        // the language of the moment.
        const QString later =
            Msg::MSG_FUNKCIO_NEM_ELERHETO.format(QStringLiteral("\x01")).section(QChar(1), 0, 0);
        QStringList missing;
        for (const auto& w : windows())
            for (const QString& line : test::MissingTexts(w.get(), m_rows))
                if (!line.section(QLatin1Char('\t'), 2).startsWith(later))
                    missing << line;
        // CV_DUMP_TEXTS names a file for the rows still missing.
        if (const QString dump = qEnvironmentVariable("CV_DUMP_TEXTS"); !dump.isEmpty()) {
            QFile f(dump);
            if (f.open(QIODevice::WriteOnly))
                f.write(missing.join(QLatin1Char('\n')).toUtf8());
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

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
            << "The invoice was issued with a serial number other than the one proposed.\r\n\r\n"
               "The old serial number: 1/2026, the new serial number: 2/2026.";
        QTest::newRow("Deutsch")
            << "LAN3"
            << "Die Rechnungsnummer (SZ-000000000001/V) ist länger als 14 Zeichen, daher kann "
               "die Rechnung nicht ausgestellt werden. Kürzen Sie das Präfix oder Suffix der "
               "Rechnungsnummer!"
            << "Die Rechnung wurde mit einer anderen als der vorgeschlagenen laufenden Nummer "
               "ausgestellt.\r\n\r\nDie alte laufende Nummer: 1/2026, die neue laufende Nummer: "
               "2/2026.";
    }
    void theInvoiceMessagesReadInEachLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, tooLong);
        QFETCH(QString, newSerial);
        useLanguage(language);
        QCOMPARE(Msg::MSG_SZAMLASZAM_TUL_HOSSZU.format(QStringLiteral("SZ-000000000001/V"), 14), tooLong);
        QCOMPARE(Msg::MSG_SZAMLA_UJ_SORSZAM.format(QStringLiteral("1/2026"), QStringLiteral("2/2026")),
                 newSerial);
        useLanguage(QStringLiteral("LAN1"));
    }

    void windowsShowTheirTextsInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("editorTitle");
        QTest::newRow("magyar") << "LAN1"
                                << "1/%1 sorszámú számla kiállítása";
        QTest::newRow("English") << "LAN2"
                                 << "Issuing invoice no. 1/%1";
        QTest::newRow("Deutsch") << "LAN3"
                                 << "Ausstellung der Rechnung Nr. 1/%1";
    }
    void windowsShowTheirTextsInEachLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, editorTitle);
        useLanguage(language);
        test::ScriptedDialogs dialogs;
        for (const auto& w : windows()) {
            w->show();
            QCoreApplication::processEvents();
            // The invoice window's caption names the number it proposes, the first of the year.
            if (qobject_cast<TSzamlaKeszitesForm*>(w.get()))
                QCOMPARE(w->windowTitle(), editorTitle.arg(QDate::currentDate().year()));
            else
                for (const LanguageRow& r : m_rows)
                    if (r.type == QLatin1String("N") && r.form == w->objectName() && r.key == w->objectName())
                        QCOMPARE(w->windowTitle(), r.text(language));
            test::SavePictures(w.get(), language);
            w->close();
        }
        useLanguage(QStringLiteral("LAN1"));
    }
};

CV_TEST_MAIN(TestInvoicingTexts)
#include "test_invoicingtexts.moc"
