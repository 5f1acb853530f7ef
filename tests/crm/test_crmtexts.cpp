// SPDX-License-Identifier: LicenseRef-Corvantis
// Every CRM window opens offscreen and shows its texts in English and German from the language source
// (lang/crm and the customer windows it shares): each component that carries a text has its row, the
// window takes it, and the window's own texts set from code come in the language. With
// CV_SCREENSHOT_DIR set, the windows and the data sheet's pages are saved as pictures per language.
#include "CrmFixture.h"
#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "crm/calendar/Tcrm_naptar.h"
#include "crm/contracts/TCRM_Szerzodesrogzites.h"
#include "crm/contracts/Tcrm_szerzodeslekerd.h"
#include "crm/contracts/Tcrm_szerzodesszures.h"
#include "crm/contracts/TfrmCRMNyomtSablon.h"
#include "crm/contracts/TfrmTermekPar.h"
#include "crm/inquiries/TCRM_Bizonylatbongesz.h"
#include "crm/inquiries/Tcrm_megkeresesszerk.h"
#include "crm/inquiries/TfrmCRMMegkeresesNyomt.h"
#include "crm/inquiries/TfrmMegkeresesConfirm.h"
#include "crm/reports/TfrmCRMMegkerEredmLista.h"
#include "crm/reports/TfrmCRMMegkerEredmSzures.h"
#include "crm/reports/TfrmCRMSzerzTetelesLekerd.h"
#include "crm/reports/TfrmCRMSzerzTetelesSzures.h"
#include "crm/reports/TfrmMegkeresesKivetit.h"
#include "crm/rights/TBCsopEngedelyForm.h"
#include "crm/rights/TfrmCrmRights.h"
#include "crm/settings/Tcrm_beallit.h"
#include "crm/settings/TfrmAvailableStatus.h"
#include "crm/sheet/Tcrm_ugyfelszerk.h"
#include "crm/sheet/TfrmUgyfelKapcs.h"
#include "support/LanguageSource.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/WindowTextChecks.h"
#include "support/WindowTexts.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace cv;

class TestCrmTexts : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CrmFixture> fx;
    QList<test::LanguageRow> m_rows;
    QTemporaryDir m_data;

    std::vector<std::unique_ptr<QWidget>> windows() {
        std::vector<std::unique_ptr<QWidget>> w;
        w.push_back(std::make_unique<Tcrm_ugyfelszerk>());
        w.push_back(std::make_unique<TfrmCrmRights>());
        w.push_back(std::make_unique<TBCsopEngedelyForm>());
        w.push_back(std::make_unique<TfrmUgyfelKapcs>());
        w.push_back(std::make_unique<TCRM_Szerzodesrogzites>());
        w.push_back(std::make_unique<Tcrm_szerzodeslekerd>());
        w.push_back(std::make_unique<Tcrm_szerzodesszures>());
        w.push_back(std::make_unique<TfrmTermekPar>());
        w.push_back(std::make_unique<Tcrm_megkeresesszerk>());
        w.push_back(std::make_unique<TfrmMegkeresesConfirm>(nullptr));
        w.push_back(std::make_unique<TCRM_Bizonylatbongesz>());
        auto templates = std::make_unique<TfrmCRMNyomtSablon>();
        templates->SetTemplateKind(1);
        w.push_back(std::move(templates));
        w.push_back(std::make_unique<Tcrm_beallit>());
        auto statuses = std::make_unique<TfrmAvailableStatus>();
        statuses->RoleCode = QStringLiteral("1");
        w.push_back(std::move(statuses));
        auto itemFilter = std::make_unique<TfrmCRMSzerzTetelesSzures>();
        auto items = std::make_unique<TfrmCRMSzerzTetelesLekerd>(itemFilter.get());
        w.push_back(std::move(itemFilter));
        w.push_back(std::move(items));
        w.push_back(std::make_unique<TfrmCRMMegkerEredmLista>());
        w.push_back(std::make_unique<TfrmCRMMegkerEredmSzures>());
        w.push_back(std::make_unique<TfrmMegkeresesKivetit>());
        auto history = std::make_unique<TfrmCRMMegkeresesNyomt>(fx->db());
        history->OpenHistory(QStringLiteral("1"), true);
        w.push_back(std::move(history));
        w.push_back(std::make_unique<Tcrm_naptar>());
        return w;
    }

private slots:
    void initTestCase() {
        // The calendar keeps its tree in the user's data folder: one of the test's own.
        qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
        fx = std::make_unique<test::CrmFixture>(QStringLiteral("cv_crm_szoveg_2026"));
        // The login is a user of the system, as the inquiry editor expects.
        fx->loginIsSystemUser();
        DbConnection& sys = fx->dm().RendszerConnection;
        // The whole language source, as an installation loads it.
        m_rows = test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR)});
        QVERIFY(!m_rows.isEmpty());
        test::LoadLanguageRows(sys, m_rows);
    }
    void cleanupTestCase() {
        test::UseLanguage(QStringLiteral("LAN1"));
        fx.reset();
    }

    void everyTextOfEveryWindowHasItsRows() {
        QStringList missing;
        for (const auto& w : windows())
            missing << test::MissingLanguageRows(w.get(), m_rows);
        // The data module's columns, which the sheet's lists show with the module's titles.
        QSet<QString> names;
        for (const test::LanguageRow& r : m_rows)
            if (r.type == QLatin1String("N") && r.form == fx->crm.objectName() && !r.en.isEmpty() &&
                !r.de.isEmpty())
                names.insert(r.key);
        for (Field* f : fx->crm.findChildren<Field*>())
            if (!f->objectName().isEmpty() && DeclaredTextKind(f) != TextKind::None &&
                f->displayLabel != f->fieldName() && !f->displayLabel.isEmpty() &&
                !names.contains(f->objectName()))
                missing << QStringLiteral("N\t") + fx->crm.objectName() + QLatin1Char('/') + f->objectName() +
                               QLatin1Char('\t') + f->displayLabel;
        if (const QString dump = qEnvironmentVariable("CV_DUMP_TEXTS"); !dump.isEmpty()) {
            QFile f(dump);
            f.open(QIODevice::WriteOnly);
            f.write(missing.join(QLatin1Char('\n')).toUtf8());
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    // The pages of the windows' tabs carry their captions in each language: a tab without its row
    // stays Hungarian in English and German.
    void everyTabShowsItsPageInEachLanguage_data() { windowsShowTheirTextsInEachLanguage_data(); }
    void everyTabShowsItsPageInEachLanguage() {
        QFETCH(QString, language);
        test::UseLanguage(language);
        const int column = language == QLatin1String("LAN2") ? 1 : language == QLatin1String("LAN3") ? 2 : 0;
        test::ScriptedDialogs dialogs;
        dialogs.allow(QStringLiteral("msgHibaBetoltesKozben"), mrOk);
        dialogs.allow(QStringLiteral("MSG_SZERZODES_ABLAK_BEZARAS"), mrYes);
        dialogs.allow(QStringLiteral("MSG_MEGKERESES_ABLAK_BEZARAS"), mrYes);
        QStringList wrong;
        for (const auto& w : windows()) {
            w->show();
            QCoreApplication::processEvents();
            for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
                // Pages chosen from a list of their own show no tabs; a window inside another has
                // its own rows.
                if (tabs->window() != w.get() || !tabs->tabBar()->isVisible())
                    continue;
                for (int i = 0; i < tabs->count(); ++i) {
                    const QString page = tabs->widget(i)->objectName();
                    QString expected;
                    for (const test::LanguageRow& r : m_rows)
                        if (r.type == QLatin1String("N") && r.form == w->objectName() && r.key == page)
                            expected = column == 1 ? r.en : column == 2 ? r.de : r.hu;
                    if (expected.isEmpty() || tabs->tabText(i) != expected)
                        wrong << QStringLiteral("%1/%2: \"%3\"").arg(w->objectName(), page, tabs->tabText(i));
                }
            }
            w->close();
        }
        dialogs.verifyDone(__FILE__, __LINE__);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // The texts the windows set from code have their English and German rows.
    void everyTextSetFromCodeHasItsRows() {
        QSet<QString> present;
        for (const test::LanguageRow& r : m_rows)
            if (r.type == QLatin1String("D") && !r.en.isEmpty() && !r.de.isEmpty())
                present.insert(r.form + QLatin1Char('/') + r.key);
        QStringList missing;
        Tcrm_ugyfelszerk sheet;
        for (const char* key : {"msgNemTortent", "msgHibaMentesKozben", "msgHianyzoMezok", "msgHianyzoAdatok",
                                "msgBizMinden", "msgBizKimeno", "msgBizKiegy", "msgVisszaigLezarasa"})
            if (!present.contains(sheet.objectName() + QLatin1Char('/') + QLatin1String(key)))
                missing << QString::fromLatin1(key);
        for (const char* key :
             {"msgRontottArajanlat", "msgLezartArajanlat", "msgLezartVisszaigSzamlaNagyKBetuvel"})
            if (!present.contains(fx->crm.objectName() + QLatin1Char('/') + QLatin1String(key)))
                missing << QString::fromLatin1(key);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
    }

    void windowsShowTheirTextsInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("magyar") << "LAN1";
        QTest::newRow("English") << "LAN2";
        QTest::newRow("Deutsch") << "LAN3";
    }
    void windowsShowTheirTextsInEachLanguage() {
        QFETCH(QString, language);
        test::UseLanguage(language);
        fx->crm.Prepare();
        const int column = language == QLatin1String("LAN2") ? 1 : language == QLatin1String("LAN3") ? 2 : 0;
        const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR");
        test::ScriptedDialogs dialogs;
        // The relation dialog shown on its own has no relation list of a sheet to load.
        dialogs.allow(QStringLiteral("msgHibaBetoltesKozben"), mrOk);
        // The contract editor asks before an unsaved contract goes.
        dialogs.allow(QStringLiteral("MSG_SZERZODES_ABLAK_BEZARAS"), mrYes);
        // The inquiry editor asks before an unsaved inquiry goes.
        dialogs.allow(QStringLiteral("MSG_MEGKERESES_ABLAK_BEZARAS"), mrYes);
        for (const auto& w : windows()) {
            for (DataGrid* grid : w->findChildren<DataGrid*>())
                grid->setUseFields(true);
            w->show();
            QCoreApplication::processEvents();
            for (const test::LanguageRow& r : m_rows)
                if (r.type == QLatin1String("N") && r.form == w->objectName() && r.key == w->objectName())
                    QCOMPARE(w->windowTitle(), column == 1 ? r.en : column == 2 ? r.de : r.hu);
            if (!shots.isEmpty()) {
                w->grab().save(QDir(shots).filePath(w->objectName() + QLatin1Char('_') + language +
                                                    QStringLiteral(".png")));
                if (auto* settings = qobject_cast<Tcrm_beallit*>(w.get()))
                    for (const char* node :
                         {"CRM_KOZEG", "UGYFELCSOP", "KOTELEZO", "CRM_BEOSZTAS", "FELHFUGGOMODULOK"}) {
                        settings->SelectNode(QLatin1String(node));
                        QCoreApplication::processEvents();
                        w->grab().save(
                            QDir(shots).filePath(QStringLiteral("%1_%2_%3.png")
                                                     .arg(w->objectName(), language, QLatin1String(node))));
                    }
                if (auto* sheet = qobject_cast<Tcrm_ugyfelszerk*>(w.get()))
                    for (int page = 1; page < sheet->PageCtrl->count(); ++page) {
                        sheet->ShowPage(sheet->PageCtrl->widget(page));
                        QCoreApplication::processEvents();
                        w->grab().save(QDir(shots).filePath(
                            QStringLiteral("%1_%2_%3.png").arg(w->objectName(), language).arg(page)));
                    }
            }
            w->close();
        }
        dialogs.verifyDone(__FILE__, __LINE__);
    }

    // The contract editor opened at its own size shows the captions of its items page whole beside
    // its tools panel, in each language.
    void theContractItemsShowTheirCaptionsWhole_data() { windowsShowTheirTextsInEachLanguage_data(); }
    void theContractItemsShowTheirCaptionsWhole() {
        QFETCH(QString, language);
        test::UseLanguage(language);
        fx->crm.Prepare();
        // No size kept from an earlier opening: the editor opens at its own.
        AblakParamRoutines().ResetAll();
        test::ScriptedDialogs dialogs;
        dialogs.allow(QStringLiteral("MSG_SZERZODES_ABLAK_BEZARAS"), mrYes);
        TCRM_Szerzodesrogzites editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QCoreApplication::processEvents();
        // The item grid scrolls sideways as a list does; a caption cut is a fault.
        QStringList cut = test::CutTexts(&editor).filter(QStringLiteral("tsTetelek"));
        cut.removeIf([](const QString& line) { return line.contains(QLatin1String(": its columns need ")); });
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        editor.close();
        test::UseLanguage(QStringLiteral("LAN1"));
    }

    // The sheet's own sentences set from code reach the user in his language: a save the server
    // refuses is told with the sheet's sentence before the server's words.
    void aFailedSaveIsToldInTheUsersLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("saveFailed");
        QTest::newRow("magyar") << "LAN1"
                                << "Az ügyféladatok mentése közben hiba lépett fel, az eredeti hibaüzenet a "
                                   "következő volt: ";
        QTest::newRow("English") << "LAN2"
                                 << "An error occurred while saving the customer data; the original error "
                                    "message was: ";
        QTest::newRow("Deutsch")
            << "LAN3"
            << "Beim Speichern der Kundendaten ist ein Fehler aufgetreten, die ursprüngliche "
               "Fehlermeldung lautete: ";
    }
    void aFailedSaveIsToldInTheUsersLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, saveFailed);
        test::UseLanguage(language);
        fx->crm.Prepare();
        DbConnection& db = fx->db();
        db.exec(
            QStringLiteral("ALTER TABLE ugyfel1 ADD CONSTRAINT cv_teszt_nyelv CHECK (nev <> 'Hibás Kft.')"));
        const test::Finally dropped(
            [&db] { db.exec(QStringLiteral("ALTER TABLE ugyfel1 DROP CONSTRAINT cv_teszt_nyelv")); });
        Tcrm_ugyfelszerk sheet;
        sheet.CustomerCode = 0;
        QVERIFY(sheet.LoadUgyfel(true));
        DataSet& customer = sheet.Model().MemoUgyfel;
        if (!customer.isEditing())
            customer.edit();
        customer.fieldByName(QStringLiteral("NEV")).setValue(QStringLiteral("Hibás Kft."));
        test::ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("msgHibaMentesKozben"));
        const bool saved = sheet.SaveCustomer();
        QVERIFY(!saved);
        QVERIFY2(dialogs.last().text.startsWith(saveFailed), qPrintable(dialogs.last().text));
        dialogs.verifyDone(__FILE__, __LINE__);
    }
};

CV_TEST_MAIN(TestCrmTexts)
#include "test_crmtexts.moc"
