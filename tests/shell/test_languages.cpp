// SPDX-License-Identifier: LicenseRef-Corvantis
// Every window built so far in Hungarian, English and German from the program's own language file,
// on an installation the first run made: each window is opened in one language after the other
// (Hungarian, English, German, Hungarian) and no text it shows is left in another language (names,
// numbers and the texts that read the same in the languages aside); back in Hungarian it shows what
// it showed at first. The main window switches in place.
#include "StartupFixture.h"
#include "common/DataGrid.h"
#include "common/LangSource.h"
#include "common/Language.h"
#include "common/LanguageFormats.h"
#include "common/MessageLoader.h"
#include "common/ModuleLanguage.h"
#include "common/RibbonPage.h"
#include "common/RibbonPager.h"
#include "common/RibbonToolBar.h"
#include "common/SettingsStore.h"
#include "common/TGyorsSzuresForm.h"
#include "common/TGyorskeresesForm.h"
#include "common/TKotegelesProgress.h"
#include "common/TNevjegyForm.h"
#include "common/TParagraphForm.h"
#include "common/TProgressBarForm.h"
#include "common/TSaPwdForm.h"
#include "common/TTallozForm.h"
#include "common/TTallozSzallitoForm.h"
#include "common/TUzenetForm.h"
#include "common/Translation.h"
#include "core/companies/TAlapadatok.h"
#include "core/companies/TCegekCegModositasForm.h"
#include "core/companies/TCegekEvModositasForm.h"
#include "core/companies/TCegekEvekForm.h"
#include "core/companies/TCegekForm.h"
#include "core/companies/TCegekUjCegForm.h"
#include "core/companies/TCegekUjCegProgressForm.h"
#include "core/companies/TCegvalasztasAblak.h"
#include "core/companies/TFSzerviz.h"
#include "invoicelists/InvoiceListTargets.h"
#include "invoicelists/list/TSzamlalekerdform.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/LibraryState.h"
#include "modules/gatekeeper/TBeallitasokJelszoForm.h"
#include "modules/gatekeeper/TDataModule1.h"
#include "modules/gatekeeper/TJelszoForm.h"
#include "modules/journal/TJournalProgressForm.h"
#include "modules/journal/TNaploBeallForm.h"
#include "modules/journal/TNaploKeresesForm.h"
#include "modules/journal/TNaploKivetitForm.h"
#include "modules/journal/TNaploSzuresForm.h"
#include "modules/sysinfo/TCvSysModulForm.h"
#include "platform/BuildConstants.h"
#include "platform/Registry.h"
#include "shell/TCegekElsoCegForm.h"
#include "shell/TMainFormStartup.h"
#include "shell/TModulHibaForm.h"
#include "shell/TProgressForm.h"
#include "shell/TSplashForm.h"
#include "support/TestMain.h"
#include "support/WindowTexts.h"
#include "tools/langbuild/CatalogueTexts.h"

#include <QDateEdit>
#include <QRegularExpression>
#include <functional>

using namespace cv;
using namespace cv::test;

namespace {

// Opens windows in LAN1, LAN2 and LAN3 on one running installation and compares the texts they
// show to find what was left untranslated. initTestCase reads the language rows, to know which
// texts may agree, and starts the program; the tests then share that session and its main window.
// checkWindow does the comparing: it calls an Opener for each language, keeps the text maps side
// by side and opens the first language once more. The tests of the living main window write the
// current language to the settings and then call ApplyLanguage, in that order. The language
// outlives a test, so each test sets the one it starts from.
const QStringList kLanguages = {QStringLiteral("LAN1"), QStringLiteral("LAN2"), QStringLiteral("LAN3")};

// How a window is opened in a language: made, shown or translated, its texts read.
using Opener = std::function<QMap<QString, QString>(const QString& language)>;

// Under $CV_SCREENSHOT_DIR the window's picture in the current language is kept, to look at.
void picture(QWidget* window) {
    // Without the variable the folder is empty and no file is written. A window with the object
    // name ProgressForm is kept in LAN2 as ProgressForm-LAN2.png. Saving a picture makes no
    // folder, so the folder has to exist.
    const QString folder = qEnvironmentVariable("CV_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        window->grab().save(
            QStringLiteral("%1/%2-%3.png").arg(folder, window->objectName(), CurrentLanguage()));
}

// Takes the window over and destroys it at the end, so each language gets a newly built one and
// the texts come from building it in that language, not from switching it. Texts that do not fit
// go into the map under a key of their own, which checkWindow reports as a failure.
template <class Window> QMap<QString, QString> shown(std::unique_ptr<Window> window) {
    window->show();
    // Layouts are worked out on events that are only queued so far. Before these have run, the
    // sizes that decide whether a text is cut may not be the final ones.
    QCoreApplication::processEvents();
    picture(window.get());
    const QStringList cut = CutTexts(window.get());
    for (const QString& c : cut)
        qWarning().noquote() << window->objectName() << CurrentLanguage() << c;
    QMap<QString, QString> texts = WindowTexts(window.get());
    // The entry is made only when something is cut, so its presence alone marks the failure.
    if (!cut.isEmpty())
        texts.insert(QStringLiteral("<cut>"), cut.join(QLatin1Char('\n')));
    window->hide();
    return texts;
}

// A window whose opener sets its texts: translated, to be shown as it is.
template <class Window> std::unique_ptr<Window> translatedWindow(std::unique_ptr<Window> window) {
    // The window is translated through its plain pointer and then handed back with its ownership,
    // so the call can stand directly inside shown.
    TranslateComponent(window.get());
    return window;
}

// Reads a window that is never shown, so it gets neither a picture nor the check for cut texts.
template <class Window> QMap<QString, QString> translated(std::unique_ptr<Window> window) {
    TranslateComponent(window.get());
    return WindowTexts(window.get());
}

} // namespace

// One object and one session serve all tests, which run in the order they are declared. What one
// leaves behind in the main window is still there for the next: once shown it stays shown, which
// is why the later tests ask isVisible before they show it and script the dialog that comes with
// it.
class TestLanguages : public QObject {
    Q_OBJECT
    std::unique_ptr<StartupFixture> fx;
    // Texts that read the same in Hungarian and the other language (language rows whose texts agree),
    // with the names and addresses the windows show.
    QSet<QString> sameInHungarian[3], sameInEnglishAndGerman;
    // Built on a connection that belongs to the fixture, so it must be gone before fx is.
    std::unique_ptr<ModuleLanguage> moduleLanguage;
    std::unique_ptr<gatekeeper::TDataModule1> gatekeeperData;

    // The language is kept in two places, the common codes and the gatekeeper library's own state,
    // and both must be set together or the windows of one would lag behind. Nothing is written to
    // the settings here, unlike in the tests of the main window.
    void useLanguage(const QString& code) {
        ApplyLanguageCodes(code, QStringLiteral("LAN1"), true);
        gatekeeper::LibraryState::instance().currentLanguage = code;
    }
    // Says whether a text may read the same in two languages. The ampersands of the shortcut keys
    // are taken out before the look-up, so "&OK" is found where the rows hold "OK"; the text as it
    // stands is looked up too, for rows that have the ampersand themselves.
    bool neutral(const QString& text, const QSet<QString>& same) const {
        // A double negation: a word character that is neither a digit nor an underscore, which
        // leaves letters. "2026" and "1/3" have no match, so they are neutral in every language.
        static const QRegularExpression letter(QStringLiteral("[^\\W\\d_]"));
        const QString plain = QString(text).remove(QLatin1Char('&')).trimmed();
        // The company's name is looked for inside the text, so a caption that contains it is
        // passed over as a whole. The user's name must be the whole text, so a sentence that
        // mentions the user is still checked.
        return !plain.contains(letter) || same.contains(text) || same.contains(plain) ||
               plain.contains(QLatin1Char('@')) || plain.contains(QStringLiteral("://")) ||
               plain.contains(QStringLiteral("Corvantis")) || plain.contains(QStringLiteral("Próba Kft")) ||
               plain == QLatin1String("Rendszergazda"); // the user's name
    }
    // Opens the window in every language and back, and names every text left in another language. A
    // window that switches itself is handed the language only.
    void checkWindow(const QString& name, const Opener& open, bool switchesItself = false) {
        // The maps stand in the order of kLanguages: 0 Hungarian, 1 English, 2 German. A key names
        // a place in the window and not a text, so the same key leads to the same label in each
        // map.
        QMap<QString, QString> texts[3];
        for (int i = 0; i < 3; ++i) {
            // A window that switches itself has to do it on its own inside the opener. Setting the
            // language for it here could hide a switch that does not work.
            if (!switchesItself)
                useLanguage(kLanguages[i]);
            texts[i] = open(kLanguages[i]);
        }
        if (!switchesItself)
            useLanguage(QStringLiteral("LAN1"));
        // The fourth opening comes after the German one. If anything German stayed behind in
        // shared state, this map would differ from the first Hungarian one.
        const QMap<QString, QString> again = open(QStringLiteral("LAN1"));
        // The findings are collected and not checked one by one, so a single run names every text
        // left over in the window and not just the first.
        QStringList left;
        for (int i = 1; i < 3; ++i)
            for (auto it = texts[i].cbegin(); it != texts[i].cend(); ++it) {
                // The names of the company's print templates are data.
                static const QRegularExpression templateItem(QStringLiteral("Sablon(ok)?\\d+$"));
                // The pattern is tied to the end of the key: one that ends in Sablon3 or
                // Sablonok12 is passed over, while one that merely has such a name in the middle
                // is still checked.
                if (templateItem.match(it.key()).hasMatch())
                    continue;
                // Qt's own texts follow Qt's translator, which the tests do not load.
                if (it.key().contains(QLatin1String("qt_tabwidget_tabbar")))
                    continue;
                // The Hungarian text at the same place is the yardstick. If "Mégse" stood there
                // and English showed "Mégse" too, it would be reported, unless a language row has
                // the same text for both; "1/3" at both is passed over for want of a letter.
                const QString hungarian = texts[0].value(it.key());
                if (*it == hungarian && !neutral(*it, sameInHungarian[i]))
                    left << QStringLiteral("%1 %2: \"%3\" is Hungarian").arg(kLanguages[i], it.key(), *it);
                // Only German is held against English. A text that is the same in all three
                // languages is left out here, as the check above has already judged it against the
                // Hungarian one.
                if (i == 2 && *it == texts[1].value(it.key()) && *it != hungarian &&
                    !neutral(*it, sameInEnglishAndGerman))
                    left << QStringLiteral("LAN3 %1: \"%2\" is English").arg(it.key(), *it);
            }
        // A shown window shows its texts whole in every language.
        for (int i = 0; i < 3; ++i)
            if (texts[i].contains(QStringLiteral("<cut>")))
                left << QStringLiteral("%1 cuts: %2")
                            .arg(kLanguages[i], texts[i].value(QStringLiteral("<cut>")));
        for (const QString& l : std::as_const(left))
            qWarning().noquote() << name << l;
        QVERIFY2(left.isEmpty(), qPrintable(name));
        QCOMPARE(again, texts[0]);
        // Empty maps agree with each other and leave nothing to report, so without this line a
        // window that gave no texts at all would pass.
        QVERIFY2(!texts[0].isEmpty(), qPrintable(name));
    }

private slots:
    void initTestCase() {
        lang::LangSource source;
        QVERIFY(source.addFolder(QStringLiteral(CV_LANG_FOLDER)));
        // Texts are filled in from the catalogue by their key. This has to come before the loop,
        // which compares the texts of each row and would otherwise judge rows not yet filled.
        source.fillFromCatalogue([](const QString& key) { return lang::CatalogueTexts().value(key); });
        // The sets follow the numbering of kLanguages, 1 for English and 2 for German; place 0
        // stays empty, as Hungarian is not compared with itself. A row with "OK" in all three
        // languages goes into all three sets.
        for (const lang::LangRow& r : source.rows()) {
            if (r.en == r.hu)
                sameInHungarian[1] << r.hu;
            if (r.de == r.hu)
                sameInHungarian[2] << r.hu;
            if (r.en == r.de)
                sameInEnglishAndGerman << r.en;
        }
        fx = std::make_unique<StartupFixture>();
        fx->SetUpInstallation(QStringLiteral("t"));
        // The answers must be laid down before Start, because the login dialog comes up while
        // Start is running and waits there for its answer.
        ScriptedDialogs dialogs;
        fx->ExpectLogin(dialogs, QStringLiteral("Rendszergazda"), fx->adminPassword);
        fx->Start();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(fx->form->Startup()->SessionStarted());
        // Takes the address of the fixture's system connection, so it can be made only now that
        // the session has started.
        moduleLanguage = std::make_unique<ModuleLanguage>(&fx->dm->RendszerConnection);
        gatekeeperData = std::make_unique<gatekeeper::TDataModule1>();
        // The server and prefix are those of the fixture's installation, so the gatekeeper windows
        // work on the same system as the running program, over a connection of their own.
        const gatekeeper::Installation inst{TestEnv::Instance().ServerName(), fx->Prefix(),
                                            build::ProgramIdentifier()};
        gatekeeperData->ConnectSystem(inst.system(gatekeeper::AdminRole(fx->Prefix()), fx->adminPassword));
    }
    void cleanupTestCase() {
        // Hungarian is set while everything still stands. Then the objects go in the reverse order
        // of their making, the fixture last, since moduleLanguage was built on its connection.
        useLanguage(QStringLiteral("LAN1"));
        gatekeeperData.reset();
        moduleLanguage.reset();
        fx.reset();
    }

    // Each name must be a key of the openers in the test function. A name without an opener would
    // give an empty function there, and calling that throws, so a new window has to be entered in
    // both places.
    void everyWindowSpeaksEveryLanguage_data() {
        QTest::addColumn<QString>("window");
        for (const char* name : {"CegekElsoCegForm",
                                 "ModulHibaForm",
                                 "NevjegyForm",
                                 "ProgressForm",
                                 "SaPwdForm",
                                 "SplashForm",
                                 "KotegelesProgress",
                                 "FSzerviz",
                                 "CegekUjCegProgressForm",
                                 "CegekCegModositasForm",
                                 "CegekEvModositasForm",
                                 "CegvalasztasAblak",
                                 "Alapadatok",
                                 "CegekForm",
                                 "CegekUjCegForm",
                                 "CegekEvekForm",
                                 "GyorsSzuresForm",
                                 "GyorskeresesForm",
                                 "ParagraphForm",
                                 "ProgressBarForm",
                                 "TallozForm",
                                 "TallozSzallitoForm",
                                 "TNaploSzuresForm",
                                 "TNaploKivetitForm",
                                 "TNaploBeallForm",
                                 "TJournalProgressForm",
                                 "TNaploKeresesForm",
                                 "TCvSysModulForm",
                                 "JelszoForm",
                                 "BeallitasokJelszoForm"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everyWindowSpeaksEveryLanguage() {
        QFETCH(QString, window);
        TCegesDM& dm = *fx->dm;
        // The openers refer to this object and to dm, which is sound because they are called only
        // inside checkWindow, before this function ends.
        CompanyLifecycle lifecycle(dm.RendszerConnection, fx->Prefix());
        ModuleLanguage& ml = *moduleLanguage;
        // The table is built anew for each row, but only the chosen opener is called, so building
        // it opens no window. The windows get their language in different ways: some while they
        // are built, some from the opener by TranslateComponent, and those of the modules from
        // ModuleLanguage, which is handed the code.
        const QHash<QString, Opener> openers = {
            {QStringLiteral("CegekElsoCegForm"),
             [](const QString&) { return shown(std::make_unique<TCegekElsoCegForm>()); }},
            {QStringLiteral("ModulHibaForm"),
             [](const QString&) { return shown(std::make_unique<TModulHibaForm>()); }},
            {QStringLiteral("NevjegyForm"),
             [](const QString&) { return shown(std::make_unique<TNevjegyForm>()); }},
            {QStringLiteral("ProgressForm"),
             [](const QString&) {
                 // The all-databases upgrade's panel: "Cég:" and "Év:" with the company and year.
                 auto w = std::make_unique<TProgressForm>();
                 // The company, the year and the count are neutral: the first by its name, "2026"
                 // and "1/3" because they hold no letter. That leaves the captions beside them to
                 // be compared.
                 w->ShowBulk(QString(), QStringLiteral("Próba Kft"), QStringLiteral("2026"),
                             QStringLiteral("1/3"));
                 return shown(std::move(w));
             }},
            {QStringLiteral("SaPwdForm"),
             [](const QString&) { return shown(std::make_unique<TSaPwdForm>()); }},
            {QStringLiteral("SplashForm"),
             [](const QString&) { return shown(std::make_unique<TSplashForm>()); }},
            {QStringLiteral("KotegelesProgress"),
             [](const QString&) { return shown(std::make_unique<TKotegelesProgress>()); }},
            {QStringLiteral("FSzerviz"), [](const QString&) { return shown(std::make_unique<TFSzerviz>()); }},
            {QStringLiteral("CegekUjCegProgressForm"),
             [](const QString&) {
                 return shown(translatedWindow(std::make_unique<TCegekUjCegProgressForm>()));
             }},
            {QStringLiteral("CegekCegModositasForm"),
             [](const QString&) { return shown(std::make_unique<TCegekCegModositasForm>()); }},
            {QStringLiteral("CegekEvModositasForm"),
             [](const QString&) { return shown(std::make_unique<TCegekEvModositasForm>()); }},
            {QStringLiteral("CegvalasztasAblak"),
             [](const QString&) { return translated(std::make_unique<TCegvalasztasAblak>()); }},
            {QStringLiteral("Alapadatok"),
             [&dm](const QString&) { return translated(std::make_unique<TAlapadatok>(dm)); }},
            {QStringLiteral("CegekForm"),
             [&dm, this](const QString&) { return shown(std::make_unique<TCegekForm>(dm, fx->Prefix())); }},
            {QStringLiteral("CegekUjCegForm"),
             [&lifecycle](const QString&) { return shown(std::make_unique<TCegekUjCegForm>(lifecycle)); }},
            {QStringLiteral("CegekEvekForm"),
             [&lifecycle, this](const QString&) {
                 // The company and its schema are given before shown is called, which shows the
                 // window and reads its texts at once, with no later chance to fill them in.
                 auto w = std::make_unique<TCegekEvekForm>(lifecycle);
                 w->CompanyName = QStringLiteral("Próba Kft");
                 w->OpenSchema = fx->FirstCompanySchema(QStringLiteral("prbakft1"));
                 return shown(std::move(w));
             }},
            {QStringLiteral("GyorsSzuresForm"),
             [](const QString&) { return shown(std::make_unique<TGyorsSzuresForm>()); }},
            {QStringLiteral("GyorskeresesForm"),
             [](const QString&) { return shown(std::make_unique<TGyorskeresesForm>()); }},
            {QStringLiteral("ParagraphForm"),
             [](const QString&) { return shown(std::make_unique<TParagraphForm>()); }},
            {QStringLiteral("ProgressBarForm"),
             [](const QString&) { return shown(std::make_unique<TProgressBarForm>()); }},
            {QStringLiteral("TallozForm"),
             [](const QString&) { return translated(std::make_unique<TTallozForm>()); }},
            {QStringLiteral("TallozSzallitoForm"),
             [](const QString&) { return shown(std::make_unique<TTallozSzallitoForm>()); }},
            {QStringLiteral("TNaploSzuresForm"),
             [&ml](const QString& code) {
                 // Translation comes before shown, since the texts are read only once. The code is
                 // passed on explicitly; the other windows filled through ModuleLanguage below
                 // follow the same pattern.
                 auto w = std::make_unique<journal::TNaploSzuresForm>();
                 ml.TranslateForm(w.get(), code);
                 return shown(std::move(w));
             }},
            {QStringLiteral("TNaploKivetitForm"),
             [&ml](const QString& code) {
                 auto w = std::make_unique<journal::TNaploKivetitForm>();
                 ml.TranslateForm(w.get(), code);
                 return shown(std::move(w));
             }},
            {QStringLiteral("TNaploBeallForm"),
             [&ml](const QString& code) {
                 auto w = std::make_unique<journal::TNaploBeallForm>();
                 ml.TranslateForm(w.get(), code);
                 return shown(std::move(w));
             }},
            {QStringLiteral("TJournalProgressForm"),
             [&ml](const QString& code) {
                 auto w = std::make_unique<journal::TJournalProgressForm>();
                 ml.TranslateForm(w.get(), code);
                 return shown(std::move(w));
             }},
            {QStringLiteral("TNaploKeresesForm"),
             [&ml](const QString& code) {
                 auto w = std::make_unique<journal::TNaploKeresesForm>();
                 ml.TranslateForm(w.get(), code);
                 return shown(std::move(w));
             }},
            {QStringLiteral("TCvSysModulForm"),
             [&ml](const QString& code) {
                 // This window gets the module language and the code when it is built, so no
                 // TranslateForm call follows.
                 auto w = std::make_unique<sysinfo::TCvSysModulForm>(ml, code);
                 // Rows as the installation registers them: every column shows whole.
                 w->Fill(
                     {{QStringLiteral("cv_gatekeeper.so"),
                       QStringLiteral("/opt/corvantis/lib/modules/cv_gatekeeper.so"),
                       QStringLiteral("Corvantis bejelentkeztető modul"), QStringLiteral("1.0.0.1000")},
                      {QStringLiteral("cv_journal.so"),
                       QStringLiteral("/opt/corvantis/lib/modules/cv_journal.so"), QString(), QString()}});
                 // The second row has neither a description nor a version, so empty cells are
                 // shown as well. The rows are the same in every language, so a name with letters
                 // in it must count as neutral or it would be reported as Hungarian.
                 return shown(std::move(w));
             }},
            {QStringLiteral("JelszoForm"),
             [this](const QString&) {
                 // The values are the ones initTestCase connected gatekeeperData with, so the
                 // window and the data module it is given speak of the same installation.
                 const gatekeeper::Installation inst{TestEnv::Instance().ServerName(), fx->Prefix(),
                                                     build::ProgramIdentifier()};
                 return shown(std::make_unique<gatekeeper::TJelszoForm>(*gatekeeperData, inst,
                                                                        QStringLiteral("Rendszergazda")));
             }},
            {QStringLiteral("BeallitasokJelszoForm"),
             [](const QString&) {
                 return shown(std::make_unique<gatekeeper::TBeallitasokJelszoForm>(true));
             }},
        };
        ScriptedDialogs dialogs;
        checkWindow(window, openers.value(window));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The main window switches where it stands: its actions, ribbon, menus and status bar.
    void theMainWindowSwitchesInPlace() {
        TMainForm& form = *fx->form;
        // The last argument, true, keeps checkWindow from setting the language. The opener does it
        // by way of the settings, and the same form is read all four times instead of a new one
        // for each language.
        checkWindow(
            QStringLiteral("MainForm"),
            [&form](const QString& code) {
                // ApplyLanguage takes no argument, so the setting has to be written first; the
                // other way round the form would apply the language of the call before.
                WriteRegistryString(QStringLiteral("Beállítások\\Nyelv"), QStringLiteral("Aktuális nyelv"),
                                    code);
                form.ApplyLanguage();
                const QString folder = qEnvironmentVariable("CV_SCREENSHOT_DIR");
                // The texts can be read from a hidden form, so it is shown only when pictures are
                // wanted, and only once. Its first showing brings up Alapadatok, and the script
                // that presses btnMegsem there has to be in place before show.
                if (!folder.isEmpty() && !form.isVisible()) {
                    ScriptedDialogs wizard;
                    wizard.whenShown(QStringLiteral("Alapadatok"),
                                     [](QDialog& d) { ClickButton(d, "btnMegsem"); });
                    form.show();
                    if (!QTest::qWaitForWindowExposed(&form))
                        qWarning("the main window was not exposed for its screenshots");
                    // The test platform's screen is 800 pixels wide; the pictures show a desktop's.
                    form.resize(1120, 720);
                }
                // The folder is part of the loop's condition, so without pictures the loop ends at
                // once. Pages count from 0: the second page in German is kept as
                // MainForm1-LAN3.png.
                for (int page = 0; !folder.isEmpty() && page < form.AdvToolBarPager1->count(); ++page) {
                    form.AdvToolBarPager1->setCurrentIndex(page);
                    // The newly chosen page is laid out and painted on queued events, so these
                    // have to run before the picture is taken.
                    QCoreApplication::processEvents();
                    form.grab().save(QStringLiteral("%1/MainForm%2-%3.png").arg(folder).arg(page).arg(code));
                }
                // Each call reads the texts with the first page in front, whether or not pictures
                // were made. The last Hungarian reading must equal the first one, so the form has
                // to be in the same state for both.
                form.AdvToolBarPager1->setCurrentIndex(0);
                return WindowTexts(&form);
            },
            true);
    }

    // The welcome tab's sentence shows whole in every language the main window switches to.
    void theWelcomeSentenceShowsWholeInEachLanguage() {
        TMainForm& form = *fx->form;
        ScriptedDialogs dialogs;
        // An earlier test may have shown the form already. The dialog is scripted only when this
        // test does the showing, as a scripted dialog that never came up would be left over at the
        // end.
        if (!form.isVisible()) {
            dialogs.whenShown(QStringLiteral("Alapadatok"), [](QDialog& d) { ClickButton(d, "btnMegsem"); });
            form.show();
        }
        // Whether the sentence fits depends on the width, so the width is set here and not left to
        // what an earlier test made of it; the pictures, for one, use 1120.
        form.resize(990, 720);
        // The loop ends in English, so a test after this one cannot count on finding the form in
        // Hungarian.
        for (const QString& code : {QStringLiteral("LAN1"), QStringLiteral("LAN3"), QStringLiteral("LAN2")}) {
            WriteRegistryString(QStringLiteral("Beállítások\\Nyelv"), QStringLiteral("Aktuális nyelv"), code);
            form.ApplyLanguage();
            // The new texts change the layout, and it has to be settled before CutTexts looks at
            // what fits.
            QCoreApplication::processEvents();
            QStringList welcome;
            // CutTexts looks at the whole form, while this test is about one tab, so only the
            // entries that name UdvozloTabsheet are kept.
            for (const QString& cut : CutTexts(&form))
                if (cut.contains(QLatin1String("UdvozloTabsheet")))
                    welcome << cut;
            QCOMPARE(welcome, QStringList());
        }
    }

    // Qt's own dialogs (the file dialog of a PDF save, the standard buttons) follow the language the
    // main window switches to, not the one the program started in.
    void qtsOwnDialogsSwitchWithTheMainWindow() {
        TMainForm& form = *fx->form;
        // German comes first on purpose of the check: "Cancel" is also the text Qt gives without
        // any translation, so the English case after it shows that the German translation was
        // really taken away again.
        const QList<QPair<QString, QString>> cases = {{QStringLiteral("LAN3"), QStringLiteral("Abbrechen")},
                                                      {QStringLiteral("LAN2"), QStringLiteral("Cancel")},
                                                      {QStringLiteral("LAN1"), QStringLiteral("Mégse")}};
        for (const auto& [code, cancel] : cases) {
            WriteRegistryString(QStringLiteral("Beállítások\\Nyelv"), QStringLiteral("Aktuális nyelv"), code);
            form.ApplyLanguage();
            // Qt keeps the words of its standard buttons under the context QPlatformTheme. Asking
            // for the translation directly gives the word a dialog would show, without opening
            // one.
            QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
        }
    }

    // A date field that an open window built in Hungarian shows the new language's notation after the
    // switch; a field with a notation of its own keeps it.
    void openDateFieldsFollowTheLanguageSwitch() {
        TMainForm& form = *fx->form;
        auto switchTo = [&form](const QString& code) {
            WriteRegistryString(QStringLiteral("Beállítások\\Nyelv"), QStringLiteral("Aktuális nyelv"), code);
            form.ApplyLanguage();
        };
        // The fields must be made in Hungarian, whatever language the test before left, because
        // the change away from that notation is what is checked.
        switchTo(QStringLiteral("LAN1"));
        QWidget window;
        // Both fields are children of the window on the stack and go with it. Day 29 cannot be a
        // month, so a notation with day and month in the wrong order would be seen at once.
        auto* recorded = new QDateEdit(QDate(2026, 12, 29), &window);
        SetDateEditFormat(recorded);
        auto* own = new QDateEdit(QDate(2026, 12, 29), &window);
        // This format is set on the field itself and not through SetDateEditFormat, so the switch
        // has to pass the field over.
        own->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        window.show();
        // The notation before the first switch is checked too; otherwise a field that had the
        // wrong one from the start would go unnoticed until Hungarian comes round again.
        QCOMPARE(recorded->text(), QStringLiteral("2026.12.29."));
        const QList<QPair<QString, QString>> cases = {
            {QStringLiteral("LAN2"), QStringLiteral("29/12/2026")},
            {QStringLiteral("LAN3"), QStringLiteral("29.12.2026")},
            {QStringLiteral("LAN1"), QStringLiteral("2026.12.29.")}};
        // Both fields are checked after every switch. On 29 December 2026 the first shows
        // 29/12/2026, then 29.12.2026, then 2026.12.29. again, while the second shows 2026-12-29
        // all three times.
        for (const auto& [code, text] : cases) {
            switchTo(code);
            QCOMPARE(recorded->text(), text);
            QCOMPARE(own->text(), QStringLiteral("2026-12-29"));
        }
    }

    // An open list tab switches with the main window: its tab, its column titles, its ribbon page and
    // the status line speak the new language at once, and the first one again on the way back.
    void anOpenListSwitchesWithTheMainWindow() {
        TMainForm& form = *fx->form;
        // Has to come before the action is triggered below, which opens the invoice list.
        RegisterInvoiceListTargets();
        // Runs the queued events after the switch, so the titles and captions are read only when
        // the form has finished what it put off.
        auto switchTo = [&form](const QString& code) {
            WriteRegistryString(QStringLiteral("Beállítások\\Nyelv"), QStringLiteral("Aktuális nyelv"), code);
            form.ApplyLanguage();
            QCoreApplication::processEvents();
        };
        switchTo(QStringLiteral("LAN1"));
        form.ApplyRibbonState();
        ScriptedDialogs dialogs;
        // A docked list shows itself with the main window.
        if (!form.isVisible()) {
            dialogs.whenShown(QStringLiteral("Alapadatok"), [](QDialog& d) { ClickButton(d, "btnMegsem"); });
            form.show();
        }
        QCOMPARE(form.Trigger(QStringLiteral("SzamlalekerdMeghiv")), ActionOutcome::Done);
        // The list is looked for among the children of the main window. findChild gives null when
        // there is none, and the check stops the test before the pointer is used in the reading
        // below.
        auto* list = form.findChild<TSzamlalekerdform*>();
        QVERIFY(list);
        // Reads the open list afresh at each call. Place 0 is the title of the current tab, 1 to 3
        // are the first three column titles, and from 4 on come the captions of the ribbon page's
        // bars; the checks below count on these places.
        auto texts = [&form, list] {
            QStringList t{form.PageControl1->tabText(form.PageControl1->currentIndex())};
            const QAbstractItemModel* m = list->wwDBGrid1->model();
            for (int c = 0; c < 3; ++c)
                t << m->headerData(c, Qt::Horizontal).toString();
            for (RibbonToolBar* bar : form.advPageListaEszkozok->toolBars())
                t << bar->caption();
            return t;
        };
        // Kept for the whole test: the yardstick for the English texts and for the way back.
        const QStringList hungarian = texts();
        QCOMPARE(hungarian.mid(0, 4),
                 (QStringList{QStringLiteral("Számlák listája"), QStringLiteral("Számlaszám"),
                              QStringLiteral("Vevő neve"), QStringLiteral("Számla kelte")}));
        switchTo(QStringLiteral("LAN2"));
        const QStringList english = texts();
        // The tab and the first column are held against fixed words, so a text that changed to
        // something other than English would be caught here.
        QCOMPARE(english.mid(0, 2),
                 (QStringList{QStringLiteral("Invoice list"), QStringLiteral("Invoice number")}));
        // The loop below reads both lists by the same index, so their lengths must agree first.
        QCOMPARE(english.size(), hungarian.size());
        // Starts at the bar captions, each of which has to differ from its Hungarian one. A bar
        // whose caption reads the same in both languages would fail here and would need an
        // exception.
        for (int i = 4; i < english.size(); ++i)
            QVERIFY2(english[i] != hungarian[i], qPrintable(english[i]));
        // On the way back the whole reading is compared, so the second and third column titles,
        // not looked at in English, have to be the Hungarian ones again too.
        switchTo(QStringLiteral("LAN1"));
        QCOMPARE(texts(), hungarian);
        form.Bezrs1->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

// The generated code included after this line defines members of TestLanguages, a class known only
// in this source file, so it has to be compiled here and after the class.
CV_TEST_MAIN(TestLanguages)
#include "test_languages.moc"
